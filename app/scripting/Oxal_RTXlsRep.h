#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class TOxalDataSet;

// What a spreadsheet report of a script hands to the workbook layer: the
// template to fill, the workbook to write, the report variables (numbers as
// doubles, texts as strings) and the data sets under their names in the
// template.
struct TOxalXlsReportJob
{
    QString templateFileName;
    QString workbookFileName;
    QList<std::pair<QString, QVariant>> values;
    QList<std::pair<QString, QPointer<TOxalDataSet>>> tables;
};

// Fills a template into a workbook; a failure is thrown as std::exception
// with its message. The documents subsystem's workbook layer installs it.
using TOxalXlsTemplateFiller = std::function<void(const TOxalXlsReportJob &job)>;

// Installs the filler and returns the one it replaces (none at start).
TOxalXlsTemplateFiller Oxal_SetXlsTemplateFiller(TOxalXlsTemplateFiller filler);

// The spreadsheet report object that a script creates and frees.
class TOxalRT_XlsRep : public QObject
{
    Q_OBJECT
public:
    // A variable set again keeps its place and takes the new value.
    void SetValue(const QString &name, const QVariant &value);
    void AddTable(const QString &nameInTemplate, TOxalDataSet *dataSet);
    // Without a filler nothing is written and the user is told the feature
    // is not available.
    void Run(const QString &templateFileName, const QString &workbookFileName) const;

    const TOxalXlsReportJob &Job() const { return m_job; }

private:
    TOxalXlsReportJob m_job;
};
