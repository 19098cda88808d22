#pragma once

#include "ReportTestSupport.h"

#include <Oxal_Report.h>

#include <QString>

// The text of every page of a printed PDF, its blanks folded.
inline QString Admin_PdfText(const QString &pdf)
{
    QString text;
    for (int page = 1; page <= ReportTest::pdfPageCount(pdf); ++page)
        text += ReportTest::pdfPageText(pdf, page);
    return text.simplified();
}

// A rights print captured as PDF instead of reaching a printer or a preview.
template <class Print>
class TAdminCapturedPrint : public Print
{
public:
    using Print::FRepGetValue;
    QString PdfFile;
    int Printed = 0;

protected:
    bool Print_Report(TOxalReport &report) override
    {
        ++Printed;
        return report.ExportToPdf(PdfFile, QString(), QString());
    }
};
