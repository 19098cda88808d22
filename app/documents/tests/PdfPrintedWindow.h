#pragma once

// A print window whose print is written to a PDF file instead of reaching
// a printer, for the tests to read back.

#include <Oxal_Report.h>

#include <QString>

template <class Window>
class TPdfPrintedWindow : public Window
{
public:
    using Window::Window;
    QString PdfFile;

protected:
    bool Print_Report(TOxalReport &report) override { return report.ExportToPdf(PdfFile, QString(), QString()); }
};
