/*
 * Holds the one table of functions the program lends to reports. addFunction() works out the
 * upper-cased name and the parameter count from the Pascal declaration once, and findFunction()
 * later matches on that name. declare() copies the table's declarations and handlers into a
 * script, so a function has to be registered before that to be known there.
 */
#include "Oxal_ReportScriptHost.h"

#include <Oxal_Script.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The names of the parameter list: CaseID, Mode and Delim are three.
int parameterCountOf(const QString &declaration)
{
    const qsizetype open = declaration.indexOf(u'(');
    const qsizetype close = declaration.indexOf(u')', open);
    if (open < 0 || close < 0)
        return 0;
    int count = 0;
    // Names before a colon share its type, so commas tell their number: "CaseID,Mode" has one
    // comma and gives 2, "Delim" has none and gives 1. A modifier such as "var" does not disturb
    // the count.
    for (const QString &group : declaration.mid(open + 1, close - open - 1).split(u';', Qt::SkipEmptyParts)) {
        const QString names = group.section(u':', 0, 0).trimmed();
        if (!names.isEmpty())
            count += int(names.count(u',')) + 1;
    }
    return count;
}

} // namespace

QString OxalReportFunctionName(const QString &declaration)
{
    // Drops the first word, the kind, so a declaration must begin with one: "procedure Beep;"
    // leaves "Beep;", cut at the semicolon to BEEP.
    const QString afterKind = declaration.simplified().section(u' ', 1);
    return afterKind.section(QRegularExpression(u"[(:;]"_s), 0, 0).trimmed().toUpper();
}

TOxalReportScriptHost &TOxalReportScriptHost::instance()
{
    static TOxalReportScriptHost host;
    return host;
}

void TOxalReportScriptHost::addFunction(const QString &declaration, const QString &category,
                                        TOxalScriptHandler handler)
{
    TOxalReportHostFunction function{declaration, category, std::move(handler), OxalReportFunctionName(declaration),
                                     parameterCountOf(declaration)};
    // Replacing in place keeps the function's position in the list and its name unique, on which
    // findFunction() relies.
    for (TOxalReportHostFunction &known : m_functions) {
        if (known.upperName == function.upperName) {
            known = std::move(function);
            return;
        }
    }
    m_functions << std::move(function);
}

// The pointer leads into m_functions: use it before the next addFunction(), which may move or
// replace the entry.
const TOxalReportHostFunction *TOxalReportScriptHost::findFunction(const QString &name) const
{
    const QString upper = name.toUpper();
    for (const TOxalReportHostFunction &function : m_functions) {
        if (function.upperName == upper)
            return &function;
    }
    return nullptr;
}

const QList<TOxalReportScriptVariable> &TOxalReportScriptHost::variables()
{
    static const QList<TOxalReportScriptVariable> list = {
        {u"RepIni_FName"_s, u"string"_s},       {u"RepIni_Section"_s, u"string"_s},
        {u"Var_RestCust_Cnt"_s, u"Integer"_s}, {u"Var_RestAnti_Cnt"_s, u"Integer"_s},
        {u"Var_Energ_Cnt"_s, u"Integer"_s},    {u"Var_Custom1_Cnt"_s, u"Integer"_s},
    };
    return list;
}

bool TOxalReportScriptHost::isVariable(const QString &name)
{
    for (const TOxalReportScriptVariable &variable : variables()) {
        if (variable.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TOxalReportScriptHost::declare(TOxalScript &script) const
{
    for (const TOxalReportHostFunction &function : m_functions)
        script.addFunction(function.declaration, function.handler);
}
