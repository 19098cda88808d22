#pragma once

#include <Oxal_ScriptHost.h>

#include <QList>
#include <QString>

class TOxalScript;

// A function the program offers every report: its Pascal declaration as
// the templates know it, the category it is listed under, and its handler.
struct TOxalReportHostFunction
{
    QString declaration;
    QString category;
    TOxalScriptHandler handler;
    QString upperName;
    int parameterCount = 0;
};

// The upper-cased name a declaration declares:
// "function Get_CaseUsers(CaseID,Mode:Integer; Delim:string):string" is
// GET_CASEUSERS, the name handlers are called by.
QString OxalReportFunctionName(const QString &declaration);

// A variable every report script has, which the print windows set.
struct TOxalReportScriptVariable
{
    QString name;
    QString typeName;
};

// What every report's script and expressions reach beyond the template's
// own code: the functions the program registers at start-up (in a report's
// script as declared; in its expressions called with the arguments given)
// and the variables the print windows hand over: "RepIni_FName" and
// "RepIni_Section" (the report's settings file and section) and the counts
// of a case's detail rows the print of cases sets at every case.
// Main thread only.
class TOxalReportScriptHost
{
public:
    static TOxalReportScriptHost &instance();

    // A later function of the same name takes the place of the earlier one.
    void addFunction(const QString &declaration, const QString &category, TOxalScriptHandler handler);
    const QList<TOxalReportHostFunction> &functions() const { return m_functions; }
    // Without regard to case; null when none is registered.
    const TOxalReportHostFunction *findFunction(const QString &name) const;

    static const QList<TOxalReportScriptVariable> &variables();
    static bool isVariable(const QString &name);

    // Declares the functions in a report's script.
    void declare(TOxalScript &script) const;

private:
    QList<TOxalReportHostFunction> m_functions;
};
