#pragma once

#include "Oxal_ReportExportFormat.h"

#include <QObject>

class QAction;
class QToolBar;
class QWidget;
class TOxalReport;

// The preview's "Εξαγωγή": a tool-bar button (Ctrl+E) whose menu lists every
// format, and the file dialog that asks where, proposing the report's name.
class TOxalReportExportCommand : public QObject
{
    Q_OBJECT

public:
    TOxalReportExportCommand(TOxalReport &report, QToolBar &toolBar, QWidget &window);

    // Asks for the file with `format` chosen and writes the report there
    // once the user has named it.
    void exportAs(const TOxalReportExportFormat &format);

private:
    static const TOxalReportExportFormat *formatOfFilter(const QString &filter);
    void write(const TOxalReportExportFormat &format, const QString &fileName);
    QString proposedFileName(const TOxalReportExportFormat &format) const;
    TOxalReportExportOptions options() const;

    TOxalReport &m_report;
    QWidget &m_window;
    QAction *m_onePicture;
};
