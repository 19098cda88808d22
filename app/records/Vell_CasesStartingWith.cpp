/*
 * Builds SQL conditions that match tree codes by their beginning, and sorts action types by the
 * table that holds them. Action-type IDs are first turned into their root codes; the codes then
 * pass through one joining routine, which differs between callers only in the test and the
 * connecting word.
 */
#include "Vell_CasesStartingWith.h"

#include <Oxal_SqlQuote.h>
#include <Oxal_Strings.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// The opening quote comes with the test and the closing one is added here, so a test must end in a
// quote: field F and code 12 give "( F starting with '12') ".
QString element(const QString &field, const QString &test, const QString &code)
{
    return u"( "_s + field + test + Oxal_SqlDoubleQuotes(code) + u"'"_s + u") "_s;
}

QString joined(const QStringList &codes, const QString &field, const QString &test, const QString &glue)
{
    // No codes give no condition at all, not an empty pair of brackets, so callers must check
    // before they add an "and".
    if (codes.isEmpty())
        return {};
    QStringList elements;
    for (const QString &code : codes)
        elements << element(field, test, code);
    return u"( "_s + elements.join(glue) + u" ) "_s;
}

QString anyOf(const QStringList &codes, const QString &field)
{
    return joined(codes, field, u" starting with '"_s, u" OR "_s);
}

} // namespace

QString Vell_EnTypesStartingWith(const QList<int> &IDs, const QString &Field)
{
    QStringList codes;
    for (int id : IDs)
        if (id != 0)
            codes << Get_ET_RootSQLTreeCodeByID(id);
    return anyOf(codes, Field);
}

QString Vell_EnTypesStartingWithList(const TOxalStrings &List, const QString &Field)
{
    QStringList codes;
    for (qsizetype i = 0; i < List.Count(); ++i)
        codes << Get_ET_RootSQLTreeCodeByID(int(List.Objects(i)));
    return anyOf(codes, Field);
}

QString Vell_CodesStartingWith(const QStringList &Codes, const QString &Field)
{
    return anyOf(Codes, Field);
}

QString Vell_CodesNotStartingWith(const QStringList &Codes, const QString &Field)
{
    // The parts need AND: a code has to lie outside every listed subtree, and with OR two separate
    // subtrees would exclude nothing.
    return joined(Codes, Field, u" not starting with '"_s, u" AND "_s);
}

void Vell_SplitEnTypesByTable(const TOxalStrings &IDs, QStringList &Rest, QStringList &Econom, QStringList &RelFiles)
{
    Rest.clear();
    Econom.clear();
    RelFiles.clear();
    for (qsizetype i = 0; i < IDs.Count(); ++i) {
        const QString code = Get_ET_RootSQLTreeCodeByID(int(IDs.Objects(i)));
        // The first test that holds decides, so each code lands in exactly one list.
        if (Is_EcoType(code))
            Econom << code;
        else if (Is_Sxetika(code))
            RelFiles << code;
        else
            Rest << code;
    }
}
