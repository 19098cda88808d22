#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TOxalDataSet;

// What a window hands the report layer: the report file, its title, the data
// it prints (the report's data set: a statement, or rows the window holds in
// memory), the pages to leave out, the values the report asks for by name,
// and whether it is previewed or printed straight away.
struct TVell_ReportRequest
{
    QString ReportFile;   // the report folder + the file's name
    QString Title;
    QString SQL;
    TOxalDataSet *Rows = nullptr; // in place of SQL, positioned on its first row
    // The name the report's data bands read the rows by.
    QString DataSetName = QStringLiteral("FRSet");
    // Further rows in memory, each under the name the report reads it by.
    QList<std::pair<QString, TOxalDataSet *>> MoreRows;
    QStringList HiddenPages;
    // Texts the window gives objects of the template, by their names: a
    // barcode bound to a column of its rows.
    QMap<QString, QString> ObjectTexts;
    std::function<QVariant(const QString &name)> GetValue;
    // The report script's variables the window hands over ("RepIni_FName",
    // "RepIni_Section", the counts of a case's details).
    QMap<QString, QVariant> ScriptVariables;
    bool Preview = true;
};

// What a window hands the spreadsheet layer: the template, the file to write,
// the named tables (each a statement) and the named values.
struct TVell_SheetReportRequest
{
    QString Template;
    QString OutputFile;
    QMap<QString, QString> Tables;
    QMap<QString, QVariant> Values;
    bool RegisterProductFunctions = true;
    // Opened with the shell's "open" once it exists.
    bool OpenWhenMade = true;
};

// The report folder + the file's name: what a request's ReportFile holds.
QString Vell_ReportPath(const QString &fileName);

// Through the application information's holders; without one the user is
// told that the feature is not implemented (Vell_NotImplemented). False when
// nothing ran.
bool Vell_ShowReport(const TVell_ReportRequest &request);
// Opens the request's report template (a ".fr3" file) in the report
// designer, with the request's data and values for its data sets' pane and
// its preview.
bool Vell_DesignReport(const TVell_ReportRequest &request);
bool Vell_MakeSheetReport(const TVell_SheetReportRequest &request);
