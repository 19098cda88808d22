// The condition lines of the case search's criteria and the joins of its
// user-defined category fields. Values reach the text only through the
// shared quoting and pattern helpers, or rebuilt from numbers.
#include "Vell_GetCasesClass.h"
#include "Vell_SqlValueLists.h"

#include <Oxal_NumberFormats.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_SqlQuote.h>
#include <Vell_Lookups.h>

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// caseRange puts this in as the upper end when only the lower one is given.
constexpr int highestCaseID = 200000000;
// Make_WhereSQL writes the same number as a literal in its own CROSS_USERS line, so the two must
// change together.
constexpr int handlerKind = 512;

// What a value that cannot be read gives: no case, rather than a search
// wider than the one asked for.
const QString noCase = u"(1=0)"_s;

// User-defined field IDs: group * 1000 + type * 100 + the field's number
// (1 to 99); groups 1 customers, 2 opponents, 10 cases.
enum class FieldType { None, Text, Flag, Number, Category, Date };

// Splits an ID by its digits and gives None for what does not fit. 1305 is group 1, type 3, number
// 5, so a customer category; 10203 is group 10, type 2, number 3, so a case number. The -1 of
// named criteria falls in group 0 and gives None as well.
FieldType fieldType(int id)
{
    const int group = id / 1000;
    const int number = id % 100;
    // Number 0 is refused because the columns count from 1: 1300 has a valid group and type but
    // names no field.
    if ((group != 1 && group != 2 && group != 10) || number == 0)
        return FieldType::None;
    switch ((id % 1000) / 100) {
    case 0: return FieldType::Text;
    case 1: return FieldType::Flag;
    case 2: return FieldType::Number;
    case 3: return FieldType::Category;
    case 4: return FieldType::Date;
    default: return FieldType::None;
    }
}

// The callers set the code between single quotes, so it goes through the quoting helper here, once
// for all of them.
QString rootCode(const QVariant &categoryID)
{
    return Oxal_SqlDoubleQuotes(Get_VC_RootSQLTreeCodeByID(categoryID.toInt()));
}

QString upperPattern(const QVariant &text)
{
    return Oxal_LikePatternUpper(text.toString());
}

QString plainPattern(const QVariant &text)
{
    return Oxal_LikePattern(text.toString());
}

QString amount(const QVariant &value)
{
    return Oxal_FormatAmount(2, value.toDouble());
}

// The kind tells the helper whether the column holds a plain date or a date with time, so callers
// must choose it to match the column.
QString dateRange(const QString &column, int kind, const TCaseCriterio &c)
{
    return SqlDateConditionIncl(diFirebird, column, kind, c.V1.toDouble(), c.V2.toDouble(), false);
}

// The flag goes into the text as it came, so it must pass Vell_IsSignFlag first; anything else
// finds no case.
QString flagTest(const QString &column, const QVariant &flag)
{
    return Vell_IsSignFlag(flag) ? u"(%1='%2')"_s.arg(column, flag.toString()) : noCase;
}

// An empty value means the criterion is not set and gives no line. A value that is there but
// cannot be read as whole numbers gives noCase, so a bad list does not widen the search.
QString statusList(const QVariant &value)
{
    if (value.toString().trimmed().isEmpty())
        return {};
    const std::optional<QString> statuses = Vell_WholeNumberList(value);
    return statuses ? u"(YP_STATUS in (%1))"_s.arg(*statuses) : noCase;
}

QString caseRange(const TCaseCriterio &c)
{
    const int from = c.V1.toInt();
    int upTo = c.V2.toInt();
    // An open upper end is filled in: 500 and 0 become "between 500 and 200000000". With both at 0
    // the range stays 0 to 0.
    if (upTo == 0 && from > 0)
        upTo = highestCaseID;
    return u"(Yp_id between %1 and %2)"_s.arg(from).arg(upTo);
}

QString handlerCondition(const TCaseCriterio &c)
{
    const int user = c.V1.toInt();
    // User 0 asks for cases without a handler. That is read from the case's own column, because a
    // test on CROSS_USERS needs a link row to exist.
    if (user == 0)
        return u"(YP_USER=0)"_s;
    const QString line = u"(CROSS_USERS.cry_person=%1) and (CROSS_USERS.cry_kind=%2) "_s.arg(user).arg(handlerKind);
    // Kind 1 asks for the main handler, 2 for the others; with other kinds the link alone decides.
    if (c.Kind == 1)
        return line + u"and (CROSS_USERS.cry_main='+')"_s;
    if (c.Kind == 2)
        return line + u"and (CROSS_USERS.cry_main='-')"_s;
    return line;
}

// The test is tied to the joined opponent through anti.sy_id. With exists, an opponent with
// several matching rows still counts once, where a join would repeat the case.
QString collectionTypes(const QVariant &codes)
{
    const QString list = Vell_QuotedCodeList(codes.toString());
    if (list.isEmpty())
        return {};
    return u"exists (select * from T_SYNALL_COLL where sco_Synall=anti.sy_id and sco_typestr in (%1))"_s.arg(list);
}

} // namespace

// Appends to C_WhereSQLSH in a fixed order: the base line, the link kinds, one line for each
// criterion, then the two extra blocks. FLastCritUsed is a count, so the last criterion read is at
// FLastCritUsed - 1.
void TGet_ZephCases_Class::Make_WhereSQL()
{
    C_WhereSQLSH << u"(YP_ID>0)"_s;
    // The three flags go with the joined link tables; each line holds its table to one kind of
    // link, or links of other kinds would add rows.
    if (FNeed_User)
        C_WhereSQLSH << u"(CROSS_USERS.CRY_KIND=512)"_s;
    if (FNeed_Cust)
        C_WhereSQLSH << u"(CROSS_CUST.CRY_KIND=1)"_s;
    if (FNeed_Anti)
        C_WhereSQLSH << u"(CROSS_ANTI.CRY_KIND=2)"_s;
    for (int i = 0; i < FLastCritUsed; ++i) {
        const TCaseCriterio &c = FCrit[i];
        // UsrDefID -1 marks a criterion known by its field name. An empty line means the criterion
        // sets no limit, and it is left out.
        const QString line = c.UsrDefID == -1 ? namedCondition(c) : userFieldCondition(c);
        if (!line.isEmpty())
            C_WhereSQLSH << line;
    }
    // Create_SQL must run on both before SQLCode is read below.
    CAEN_Info.Create_SQL();
    CACOLL_Info.Create_SQL();
    C_WhereSQLSH << CAEN_Info.SQLCode << CACOLL_Info.SQLCode;
}

// Tries the names group by group and returns at the first match. What is left goes to
// categoryCondition, which gives an empty line for a name it does not know either.
QString TGet_ZephCases_Class::namedCondition(const TCaseCriterio &c) const
{
    const QString &f = c.FldName;
    if (f == u"YP_ID"_s)
        return caseRange(c);
    static const QHash<QString, QString> upperTexts{{u"YP_ARC1"_s, u"(yp_uarc1 like '%1')"_s},
                                                   {u"YP_ARC2"_s, u"(yp_uarc2 like '%1')"_s},
                                                   {u"YP_THEMA"_s, u"(YP_UTHEMA like '%1')"_s},
                                                   // The role keeps no search form of its own, so the
                                                   // database makes it as it compares.
                                                   {u"USER__CRY_KINDDESCR"_s,
                                                    u"(F_SEARCH_FORM(CROSS_USERS.CRY_KINDDESCR) like '%1')"_s},
                                                   {u"CUST__NAME"_s, u"(CUST.SY_SNAME like '%1')"_s},
                                                   {u"ANTI__NAME"_s, u"(ANTI.SY_SNAME like '%1')"_s}};
    if (const auto text = upperTexts.constFind(f); text != upperTexts.cend())
        return text->arg(upperPattern(c.V1));
    // The field name itself becomes the column in the text, which is why it is compared with these
    // two fixed names first.
    if (f == u"YP_PARAT"_s || f == u"YP_INTERNMEMO"_s)
        return u"(%1 like '%2')"_s.arg(f, plainPattern(c.V1));
    if (f == u"YP_STATUS"_s)
        return statusList(c.V1);
    if (f == u"YP_BEGDATE"_s || f == u"YP_ENDDATE"_s)
        return dateRange(f, sdkDate, c);
    if (f == u"YP_WHEN_INS"_s || f == u"YP_WHEN_UPD"_s || f == u"YP_WHEN_LUPD"_s)
        return dateRange(f, sdkDateTime, c);
    static const QHash<QString, QString> numbers{{u"YP_DIKAST"_s, u"(yp_dikast=%1)"_s},
                                                {u"YP_EDIK"_s, u"(YP_EDIK=%1)"_s},
                                                {u"YP_ADIK"_s, u"(YP_ADIK=%1)"_s},
                                                {u"CASE_RECSET"_s, u"((RSD_RECSET=%1) and (RSD_ATTR>0))"_s},
                                                {u"CUST__PRICELIST"_s, u"(CUST.SY_PRICELIST=%1)"_s}};
    // A value that is not a number becomes 0 here, so the line then looks for 0 instead of being
    // dropped.
    if (const auto number = numbers.constFind(f); number != numbers.cend())
        return number->arg(c.V1.toInt());
    if (f == u"YP_USER"_s)
        return handlerCondition(c);
    if (f == u"ANTI__COLL__STRTYPE"_s)
        return collectionTypes(c.V1);
    if (f == u"CUST__CRY_PERSON"_s || f == u"ANTI__CRY_PERSON"_s)
        return personCondition(c);
    return categoryCondition(c);
}

// One method serves customers and opponents by swapping the table, the link table and the link
// kind. For customer 42 with Kind 0 it gives ((CUST.SY_ID=42) and (CROSS_CUST.CRY_KIND=1) and
// (CROSS_CUST.CRY_MAIN='+')).
QString TGet_ZephCases_Class::personCondition(const TCaseCriterio &c) const
{
    const bool customer = c.FldName == u"CUST__CRY_PERSON"_s;
    const QString person = customer ? u"CUST"_s : u"ANTI"_s;
    const QString link = customer ? u"CROSS_CUST"_s : u"CROSS_ANTI"_s;
    const int kind = customer ? 1 : 2;
    const int id = c.V1.toInt();
    switch (c.Kind) {
    case 0:
    case 1:
        return u"((%1.SY_ID=%2) and (%3.CRY_KIND=%4) and (%3.CRY_MAIN='%5'))"_s.arg(person)
            .arg(id)
            .arg(link)
            .arg(kind)
            .arg(c.Kind == 0 ? u"+"_s : u"-"_s);
    case 2:
        return u"(%1.SY_ID=%2)"_s.arg(person).arg(id) + (customer ? u" "_s : QString());
    // Kind 3 also takes persons whose SY_sysxid points to the chosen one, besides the person
    // itself.
    case 3:
        return u"((%1.SY_sysxid=%2) or (%1.SY_id=%2))"_s.arg(person).arg(id);
    default:
        return {};
    }
}

// The category and everything below it.
QString TGet_ZephCases_Class::categoryCondition(const TCaseCriterio &c) const
{
    // Maps the field to the alias of its joined category table. The match is by prefix: were the
    // root code 12, both 12 and 1204 would be found.
    static const QHash<QString, QString> startingWith{{u"MPL_LEVEL"_s, u"VT_DIKLEVEL"_s},
                                                     {u"MPL_COUNTRY"_s, u"VT_DIKAREA"_s},
                                                     {u"YP_PLACE"_s, u"VT_SIMPLE_CASEDEPT"_s},
                                                     {u"CUST__EPAG"_s, u"CUST_EPAG"_s},
                                                     {u"ANTI__EPAG"_s, u"ANTI_EPAG"_s},
                                                     {u"CUST__PLACE"_s, u"CUST_COUNTRY"_s},
                                                     {u"ANTI__PLACE"_s, u"ANTI_COUNTRY"_s}};
    if (const auto alias = startingWith.constFind(c.FldName); alias != startingWith.cend()) {
        const QString line = u"(%1.%2 starting with '%3')"_s.arg(*alias, u"VC_KOD"_s, rootCode(c.V1));
        return c.FldName == u"YP_PLACE"_s ? line + u" "_s : line;
    }
    // The first % belongs to the placeholder and the last one stays in the text as the SQL
    // wildcard.
    if (c.FldName == u"YP_CUSTST"_s)
        return u"(CUST_STATUS_CAT.%1 like '%2%')"_s.arg(u"VC_KOD"_s, rootCode(c.V1));
    if (c.FldName == u"YP_CATEG"_s)
        return u"(YPOTH_CAT0.VC_KOD like '%1%')"_s.arg(rootCode(c.V1));
    return {};
}

QString TGet_ZephCases_Class::userFieldCondition(const TCaseCriterio &c) const
{
    const int id = c.UsrDefID;
    const int group = id / 1000;
    const QString n = QString::number(id % 100);
    // The case's own columns, or the joined customer's or opponent's.
    const QString columns = group == 1 ? u"CUST.SY_"_s : group == 2 ? u"ANTI.SY_"_s : u"YP_"_s;
    switch (fieldType(id)) {
    case FieldType::Text:
        return u"(%1UUSRSTR%2 like '%3')"_s.arg(columns, n, upperPattern(c.V1));
    case FieldType::Flag:
        return flagTest(columns + u"USRBOOL"_s + n, c.V1);
    case FieldType::Number:
        // Both ends are written, so an end left empty counts as 0.
        return u"(%1USRNUM%2 between %3 and %4) "_s.arg(columns, n, amount(c.V1), amount(c.V2));
    case FieldType::Category: {
        // These aliases must be spelled as addUserCategoryJoins spells them, or the condition
        // names a table that is not joined.
        if (group == 10)
            return u"(YPOTH_CAT%1.%2 starting '%3')"_s.arg(n, u"VC_KOD"_s, rootCode(c.V1));
        const QString alias = group == 1 ? u"CUST_CAT"_s : u"ANTI_CAT"_s;
        return u"(%1%2.%3 starting with '%4')"_s.arg(alias, n, u"VC_KOD"_s, rootCode(c.V1));
    }
    case FieldType::Date:
        return dateRange(columns + u"USRDATE"_s + n, sdkDate, c);
    case FieldType::None:
        break;
    }
    return {};
}

// Gives the category conditions of userFieldCondition the tables they name. 1304 yields "join
// T_VARCATEG CUST_CAT4 on CUST.SY_USRCAT4=CUST_CAT4.VC_ID", as one arg call fills each %1.
void TGet_ZephCases_Class::addUserCategoryJoins()
{
    for (int i = 0; i < FLastCritUsed; ++i) {
        const int id = FCrit[i].UsrDefID;
        if (FCrit[i].FldName.isEmpty() && fieldType(id) == FieldType::Category) {
            const int n = id % 100;
            const QString join = id / 1000 == 1    ? u"join T_VARCATEG CUST_CAT%1 on CUST.SY_USRCAT%1=CUST_CAT%1.VC_ID"_s
                                 : id / 1000 == 2 ? u"join T_VARCATEG ANTI_CAT%1 on ANTI.SY_USRCAT%1=ANTI_CAT%1.VC_ID"_s
                                                  : u"join T_VARCATEG YPOTH_CAT%1 on YP_USRCAT%1=YPOTH_CAT%1.VC_ID"_s;
            // A field asked twice is joined once: its alias may appear only once.
            if (!C_JoinSQL.contains(join.arg(n)))
                C_JoinSQL << join.arg(n);
        }
    }
}
