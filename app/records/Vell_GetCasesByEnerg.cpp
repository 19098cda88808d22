// The case search's conditions on the case's actions.
#include "Vell_CasesStartingWith.h"
#include "Vell_GetCasesParts.h"

#include <Oxal_SqlDateCondition.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_Strings.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString typeCodeField = u"ET_KODID"_s;
// The index into this array is also the index into TableCodes, so the order here must match the
// one in reasonCodes, excludeCodes and addEachListedKindMissing. Otherwise a table would be
// searched for another table's kinds.
const std::array<QString, 3> actionTables{u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s};

QString subSelect(const QString &table)
{
    // The where clause is left open at its end: callers add their kind and date tests and then the
    // closing bracket. YP_ID comes from the outer statement and ties the sub-select to the case
    // being tested.
    return u"select * from %1 join T_ENTYPES on EN_CATEG=ET_ID where EN_YPOTH=YP_ID"_s.arg(table);
}

// The range on the column of the date kind; empty for kind 0 or no dates.
QString dateCondition(int kind, const TDatePair &range)
{
    QString column;
    // UPD_DATE and EN_WHEN_LUPD keep this kind; EN_DATE is the one compared as sdkDate.
    int rangeKind = sdkDateTimeByDay;
    switch (kind) {
    case 1:
        column = u"EN_DATE"_s;
        rangeKind = sdkDate;
        break;
    case 2:
        column = u"UPD_DATE"_s;
        break;
    case 3:
        column = u"EN_WHEN_LUPD"_s;
        break;
    default:
        return {};
    }
    const QString condition = SqlDateConditionIncl(diFirebird, column, rangeKind, range.DateFrom, range.DateUpTo, false);
    return condition.trimmed().isEmpty() ? QString() : condition;
}

bool hasItems(const TOxalStrings *list)
{
    return list && list->Count() > 0;
}

} // namespace

TGet_ZephCases_ByEnerg::TableCodes TGet_ZephCases_ByEnerg::reasonCodes() const
{
    // These are pointers to the object's own lists, not copies, so Create_SQL must split the
    // action types before anything reads them.
    return {&FReasonRootTreeCodes_Rest, &FReasonRootTreeCodes_Econom, &FReasonRootTreeCodes_RelFiles};
}

TGet_ZephCases_ByEnerg::TableCodes TGet_ZephCases_ByEnerg::excludeCodes() const
{
    return {&FExcludeRootTreeCodes_Rest, &FExcludeRootTreeCodes_Econom, &FExcludeRootTreeCodes_RelFiles};
}

void TGet_ZephCases_ByEnerg::Create_SQL()
{
    SQLCode.clear();
    // Both lists must be lent, even for a search by dates alone: with either one null, SQLCode
    // stays empty.
    if (!FEnCategListIncl || !FEnCategListExcl)
        return;
    // The flag is switched off in the object itself and stays off after the call. Left on with an
    // empty list, it would make addInclusion skip the tables that have no kinds.
    if (!hasItems(FEnCategListIncl))
        FListInclon = false;
    if (!hasItems(FEnCategListExcl))
        FListExclOn = false;
    Vell_SplitEnTypesByTable(*FEnCategListIncl, FReasonRootTreeCodes_Rest, FReasonRootTreeCodes_Econom,
                             FReasonRootTreeCodes_RelFiles);
    Vell_SplitEnTypesByTable(*FEnCategListExcl, FExcludeRootTreeCodes_Rest, FExcludeRootTreeCodes_Econom,
                             FExcludeRootTreeCodes_RelFiles);
    // A date kind is enough by itself: with an empty list, an action of any kind within the dates,
    // in one of the three tables, satisfies the condition.
    if (FListInclon || FDateKindIncl != 0)
        addInclusion();
    // With exist way 2 no exclusion is written, whatever the exclusion list holds.
    if (((hasItems(FEnCategListExcl) && FListExclOn) || FDateKindExcl != 0) && FYpen_ExistWay != 2)
        addExclusion();
}

void TGet_ZephCases_ByEnerg::addInclusion()
{
    const QString dates = dateCondition(FDateKindIncl, FDateIncl);
    const TableCodes codes = reasonCodes();
    SQLCode << u"("_s;
    bool first = true;
    for (size_t table = 0; table < actionTables.size(); ++table) {
        const QString kinds = Vell_CodesStartingWith(*codes[table], typeCodeField);
        // While the kind list is in use, a table without listed kinds is left out, because its
        // sub-select would accept actions of any kind.
        if (kinds.isEmpty() && FListInclon)
            continue;
        // The first table written need not be T_ENERG, hence the separate flag. With kinds in
        // T_ECONOM and T_RELFILES only, T_ECONOM opens with "#exists (" and T_RELFILES follows
        // with "or exists (".
        SQLCode << (first ? u"#exists ("_s : u"or exists ("_s) << subSelect(actionTables[table]);
        first = false;
        if (!kinds.isEmpty())
            SQLCode << u"("_s + kinds + u")"_s;
        if (!dates.isEmpty())
            SQLCode << dates;
        SQLCode << u")"_s;
    }
    SQLCode << u")"_s;
    // This adds a second group after the first one is closed: way 2 wants an action of a listed
    // kind present and the other kinds absent.
    if (FYpen_ExistWay == 2)
        addOnlyListedKinds(dates);
}

// No action of a kind outside the list: a table without listed kinds thus
// forbids every action of its own within the dates.
void TGet_ZephCases_ByEnerg::addOnlyListedKinds(const QString &dates)
{
    const TableCodes codes = reasonCodes();
    SQLCode << u" ("_s;
    for (size_t table = 0; table < actionTables.size(); ++table) {
        // No table is skipped in this loop, so the index alone decides which line opens the group.
        SQLCode << (table == 0 ? u"# not exists ("_s : u"and not exists ("_s) << subSelect(actionTables[table]);
        const QString others = Vell_CodesNotStartingWith(*codes[table], typeCodeField);
        if (!others.isEmpty())
            SQLCode << u"("_s + others + u")"_s;
        if (!dates.isEmpty())
            SQLCode << dates;
        SQLCode << u")"_s;
    }
    SQLCode << u")"_s;
}

void TGet_ZephCases_ByEnerg::addExclusion()
{
    // Create_SQL also comes here for a date kind alone; without listed kinds no line is written.
    if (!hasItems(FEnCategListExcl) || !FListExclOn)
        return;
    const QString dates = dateCondition(FDateKindExcl, FDateExcl);
    SQLCode << u"("_s;
    if (FYpen_NoExistWay == 1) {
        const TableCodes codes = excludeCodes();
        bool first = true;
        for (size_t table = 0; table < actionTables.size(); ++table) {
            const QString kinds = Vell_CodesStartingWith(*codes[table], typeCodeField);
            // Without a kind test the sub-select would forbid all of this table's actions within
            // the dates, so the table is left out.
            if (kinds.isEmpty())
                continue;
            SQLCode << (first ? u"# not exists ("_s : u"and not exists ("_s) << subSelect(actionTables[table])
                    << u"("_s + kinds + u")"_s;
            first = false;
            if (!dates.isEmpty())
                SQLCode << dates;
            SQLCode << u")"_s;
        }
    } else {
        addEachListedKindMissing(dates);
    }
    SQLCode << u")"_s;
}

// At least one listed kind is missing: one "not exists" per kind, joined by
// "or".
void TGet_ZephCases_ByEnerg::addEachListedKindMissing(const QString &dates)
{
    Vell_SplitEnTypesByTable(*FEnCategListExcl, EnergR, EcoR, RelR);
    const TableCodes codes{&EnergR, &EcoR, &RelR};
    bool first = true;
    for (size_t table = 0; table < actionTables.size(); ++table) {
        for (const QString &code : *codes[table]) {
            // With codes 01 and 02 listed and a case that has only an action of 01, the test for
            // 02 holds and the case is found. It drops out once each listed code has an action
            // within the dates. The arg call fills its three markers in one pass, so a percent
            // sign inside a code is not taken for a marker.
            QString line = u"(Not exists (select * from %1 join T_ENTYPES on EN_CATEG=ET_ID  where EN_YPOTH=YP_ID and "
                           "%2 starting with '%3'"_s.arg(actionTables[table], typeCodeField, Oxal_SqlDoubleQuotes(code));
            if (!dates.isEmpty())
                line += u" and "_s + dates;
            SQLCode << (first ? u"# "_s : u"or "_s) + line + u" ))"_s;
            first = false;
        }
    }
}
