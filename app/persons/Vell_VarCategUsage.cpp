/*
 * Tells whether a category is still referred to, by counting the rows that hold its ID.
 * Vell_VarCategUsageQueries chooses the SQL by list number: fixed lists have their own case, and
 * other numbers go to usageOfUserField, which derives the column from the number.
 * Vell_VarCategUsageCount then runs those queries one by one. Table and column names come from
 * literals and checked ranges, while the category ID is bound as a parameter.
 */
#include "Vell_VarCategUsage.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageUserFieldFirst = 301;
constexpr int UsageUserFieldLast = 399;
constexpr int UsageCaseUserFieldBase = 10300;

QString usageCount(const char16_t *key, const char16_t *table, const QString &column)
{
    // For example YP_ID, T_YPOTHES and YP_PLACE give "select count(YP_ID) from T_YPOTHES where
    // YP_PLACE=?".
    return u"select count(%1) from %2 where %3=?"_s.arg(QString::fromUtf16(key), QString::fromUtf16(table), column);
}

QString usageCount(const char16_t *key, const char16_t *table, const char16_t *column)
{
    return usageCount(key, table, QString::fromUtf16(column));
}

// The categorisation user fields of persons (groups 1000 to 7000) and of
// cases: the n-th field's values are kept in the n-th category column.
QStringList usageOfUserField(int subCategory)
{
    const int group = subCategory / 1000;
    const int field = subCategory % 1000;
    // List 10305 gives column YP_USRCAT5. The range is 10301 to 10399; 10300 itself is a fixed
    // list with its own case in the switch.
    if (subCategory > UsageCaseUserFieldBase && subCategory <= UsageCaseUserFieldBase + 99)
        return {usageCount(u"YP_ID", u"T_YPOTHES", u"YP_USRCAT%1"_s.arg(subCategory - UsageCaseUserFieldBase))};
    // List 3312 splits into group 3 and field 312, which gives SY_USRCAT12. The group is checked
    // but does not enter the query, so 1312 and 3312 count the same column.
    if (group >= 1 && group <= 7 && field >= UsageUserFieldFirst && field <= UsageUserFieldLast)
        return {usageCount(u"SY_ID", u"T_SYNALL", u"SY_USRCAT%1"_s.arg(field - 300))};
    return {};
}

} // namespace

QStringList Vell_VarCategUsageQueries(int subCategory)
{
    switch (subCategory) {
    case 1:
        return {usageCount(u"SY_ID", u"T_SYNALL", u"SY_COUNTRY"), usageCount(u"MPL_ID", u"T_MPL", u"MPL_COUNTRY")};
    case 2:
        return {usageCount(u"SY_COMPTYPEID", u"T_SYNALL", u"SY_COMPTYPEID")};
    case 3:
        return {usageCount(u"YP_ID", u"T_YPOTHES", u"YP_CUSTST"), usageCount(u"EN_ID", u"T_ENERG", u"EN_CUSTST"),
                usageCount(u"EN_ID", u"T_RELFILES", u"EN_CUSTST"), usageCount(u"EN_ID", u"T_ECONOM", u"EN_CUSTST")};
    case 4:
        return {usageCount(u"SY_EPAGID", u"T_SYNALL", u"SY_EPAGID")};
    case 5:
        return {usageCount(u"RFI_CATEG", u"T_RELFILES_INFO", u"RFI_CATEG")};
    case 6:
        return {usageCount(u"MPL_LEVEL", u"T_MPL", u"MPL_LEVEL")};
    case 7:
        return {usageCount(u"YP_ID", u"T_YPOTHES", u"YP_PLACE"), usageCount(u"RFI_ID", u"T_RELFILES_INFO", u"RFI_INT1")};
    case 8: // the statuses of the cases are category IDs of this list
        return {usageCount(u"YP_STATUS", u"T_YPOTHES", u"YP_STATUS")};
    case 10:
        // The second query is written out because it has a further condition on SY_KIND, which
        // usageCount can't express.
        return {usageCount(u"YP_ID", u"T_YPOTHES", u"YP_DEBITWAY"),
                u"select count(SY_ID) from T_SYNALL where SY_KIND=1 and SY_DEBITWAY=?"_s};
    case 11:
        return {usageCount(u"RST_CATEG", u"T_RECSETS", u"RST_CATEG")};
    case 12:
    case 13:
        // Both lists keep their IDs in the same column, so they share one query.
        return {usageCount(u"MPL_CATEG", u"T_MPL", u"MPL_CATEG")};
    case 14:
        return {usageCount(u"PROP_OWNTYPE", u"T_PROPERTIES", u"PROP_OWNTYPE")};
    case 15:
        return {usageCount(u"PROP_TYPE", u"T_PROPERTIES", u"PROP_TYPE")};
    case 16:
        return {usageCount(u"PROPBA_TYPE", u"T_PROP_BARH", u"PROPBA_TYPE")};
    case 17:
        return {usageCount(u"PROPBA_BYTYPE", u"T_PROP_BARH", u"PROPBA_BYTYPE")};
    case UsageCaseUserFieldBase:
        return {usageCount(u"YP_CATEG", u"T_YPOTHES", u"YP_CATEG")};
    default:
        return usageOfUserField(subCategory);
    }
}

int Vell_VarCategUsageCount(TOxal_ClientKbm_DM &dm, int subCategory, int categoryID)
{
    TOxalKbmClientQuery query;
    // The query is tied to the data module before the loop and reused, closed after each count so
    // that the next SQL can be set.
    dm.Assign_Queries({&query});
    for (const QString &sql : Vell_VarCategUsageQueries(subCategory)) {
        query.setSQL(sql);
        query.setParams({categoryID});
        query.OxalOpen();
        const int count = query.isEmpty() ? 0 : query.field(0)->asInteger();
        query.close();
        // The answer is one query's count, not a total: if list 3 finds 0 rows in T_YPOTHES and 4
        // in T_ENERG, it is 4 and the last two queries don't run.
        if (count > 0)
            return count;
    }
    return 0;
}
