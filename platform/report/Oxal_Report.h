#pragma once

#include "Oxal_ReportDataSource.h"
#include "Oxal_ReportExportFormat.h"
#include "Oxal_ReportLayout.h"
#include "Oxal_ReportPrepared.h"
#include "Oxal_ReportTemplate.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;
class TOxalDataSet;
class TOxalReportScriptRun;

// A report: a template loaded from its file, the data sets and values it
// reads, and its prepared pages, previewed, printed or written out.
//
//     TOxalReport report;
//     if (!report.LoadFromFile(file)) show(report.ErrorText());
//     report.AddDataSet("FRSet", &rows);
//     report.OnGetValue = [&](const QString &name, QVariant &value) { ... };
//     if (!report.ExportToPdf(output, author, subject)) show(report.ErrorText());
//
// The template's script runs before the report is prepared; its expressions
// may call the script's functions and those of TOxalReportScriptHost.
//
// Operations that can fail answer false and leave the reason in ErrorText().
class TOxalReport
{
public:
    using GetValue = std::function<void(const QString &name, QVariant &value)>;

    TOxalReport();
    ~TOxalReport();

    // Reads only the report element, for lists of templates.
    static bool ReadInfo(const QString &fileName, QString &name, QStringList &description,
                         QString *error = nullptr);

    // `pictureFolder`: where picture objects may take their files from;
    // empty, the template's own folder.
    bool LoadFromFile(const QString &fileName, const QString &pictureFolder = QString());
    const QString &ErrorText() const { return m_error; }
    // A template made elsewhere (the designer's), in place of a file.
    void SetTemplate(const TOxalReportTemplate &report);

    // The run-time model.
    QString Name() const { return m_template.name; }
    void SetName(const QString &name) { m_template.name = name; }
    const QString &Description() const { return m_template.description; }
    const QString &ScriptText() const { return m_template.script; }
    TOxalReportObject *FindObject(const QString &name);
    // Every object of every band, to change before the report is prepared.
    void ForEachObject(const std::function<void(TOxalReportObject &)> &change);
    TOxalReportBand *FindBand(const QString &name);
    TOxalReportPage *FindPage(const QString &name);
    bool SetText(const QString &objectName, const QString &text);
    bool SetGroupCondition(const QString &bandName, const QString &condition);
    bool SetVisible(const QString &objectOrPageName, bool visible);
    bool SetPageSize(const QString &pageName, double widthMm, double heightMm);
    bool SetPageMargins(const QString &pageName, double left, double top, double right, double bottom);
    bool SetBandColumns(const QString &bandName, int columns, double columnWidth, double columnGap);
    // "Default" or empty: the system's default printer.
    void SetPrinterName(const QString &name) { m_printerName = name; }
    const QString &PrinterName() const { return m_printerName; }

    // Data sets by name, without regard to case.
    void AddDataSet(const QString &name, TOxalDataSet *dataSet);
    void AddUserDataSet(const QString &name, TOxalReportUserDataSet callbacks);
    // Answers the variables the templates name; a value left null prints empty.
    GetValue OnGetValue;
    // The variables every report script has (TOxalReportScriptHost), before
    // the run or while it runs; false for any other name.
    bool SetScriptVariable(const QString &name, const QVariant &value);

    bool PrepareReport();
    const QList<TOxalPreparedPage> &PreparedPages() const { return m_prepared; }
    void PaintPage(QPainter &painter, int index) const;

    // Each prepares the report first.
    bool Export(TOxalReportExportKind kind, const QString &fileName,
                const TOxalReportExportOptions &options = TOxalReportExportOptions());
    bool ExportToPdf(const QString &fileName, const QString &author, const QString &subject);
    // One picture per page; `fileName` carries "%1" for the page number.
    bool ExportToPng(const QString &fileName, int dotsPerInch = 96);
    bool ExportToCsv(const QString &fileName);
    bool ExportToText(const QString &fileName);
    // The pages already prepared, as the preview shows them.
    bool ExportPrepared(TOxalReportExportKind kind, const QString &fileName,
                        const TOxalReportExportOptions &options = TOxalReportExportOptions());
    // On the printer PrinterName() names; fails when it is not installed.
    bool Print();
    // On a printer set up by the caller (a file, a printer chosen elsewhere).
    bool Print(QPrinter &printer);
    // Sets the printer's name from PrinterName() and its pages to full paper.
    void SetUpPrinter(QPrinter &printer) const;
    // The prepared report in a preview that views, prints and exports; when
    // `printed` is given it tells whether the user printed from it. Without
    // `canPrint` the preview only views.
    bool ShowPreview(QWidget *parent = nullptr, bool *printed = nullptr, bool canPrint = true);

private:
    bool fail(const QString &message);
    QString printerToUse() const;
    bool printPages(QPrinter &printer);
    bool writePdf(const QString &fileName, const TOxalReportExportOptions &options);

    TOxalReportTemplate m_template;
    QString m_error;
    QString m_printerName;
    TOxalReportSources m_sources;
    QList<TOxalPreparedPage> m_prepared;
    QMap<QString, QVariant> m_scriptVariables; // keys upper-cased
    std::unique_ptr<TOxalReportScriptRun> m_run;
};
