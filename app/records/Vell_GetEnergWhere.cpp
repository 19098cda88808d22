// The checks of the criteria and the condition and join lines that they give.
// Values reach the text only through the shared quoting and pattern helpers,
// or rebuilt from parsed numbers.
#include "Vell_GetEnergClass.h"
#include "Vell_SqlValueLists.h"

#include <Oxal_LangLib.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_SqlQuote.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseRestrict.h>
#include <Vell_Lookups.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {


// User-defined field numbers: group * 1000 + type * 100 + the field's number;
// types 0 text, 1 yes/no, 2 number, 3 category, 4 date.
enum class UserFieldType { None, Text, Flag, Number, Category, Date };

// Example: 10305 gives 305 within its group, so it is a category, field 5 of group 10. The group
// isn't checked here, and remainders outside the ranges, such as 0, 100 or 500, give None.
UserFieldType userFieldType(int id)
{
    if (id < 1001 || id > 19999)
        return UserFieldType::None;
    const int inGroup = id % 1000;
    if (inGroup >= 1 && inGroup <= 99)
        return UserFieldType::Text;
    if (inGroup >= 101 && inGroup <= 199)
        return UserFieldType::Flag;
    if (inGroup >= 201 && inGroup <= 299)
        return UserFieldType::Number;
    if (inGroup >= 301 && inGroup <= 399)
        return UserFieldType::Category;
    if (inGroup >= 401 && inGroup <= 499)
        return UserFieldType::Date;
    return UserFieldType::None;
}

// A high end of 0 counts as open, so 45000 to 0 passes, as does 0 to 45000; two zeros or a
// reversed range are rejected.
bool dateRangeRejected(double low, double high)
{
    return (low == 0 && high == 0) || (high != 0 && low > high);
}

// Amounts have no open end, because they are written as "between": 100 to 0 is rejected here,
// though a date range like it would pass, while -50 to 0 is accepted.
bool amountRangeRejected(double low, double high)
{
    return (low == 0 && high == 0) || low > high;
}

QString dateRange(const QString &field, int kind, const TOneExtCriterio_Rec &c)
{
    return u" ( %1 ) "_s.arg(
        SqlDateCondition(diFirebird, field, true, kind, c.VLow.toDouble(), c.VHigh.toDouble(), false));
}

// Going through a double means that text which isn't a number becomes 0 rather than reaching the
// statement.
QString sqlAmount(const QVariant &value)
{
    return Oxal_FloatToSQLStrDec(2, diFirebird, value.toDouble());
}

// Compares by the start of the tree code, so entries below the chosen category match along with
// it. The alias has to be one that Calc_Common_JoinSQL or addUserCategoryJoins joins under the
// same name, and list must be the VC_CATEG that the chosen entry belongs to.
QString categoryTest(const QString &alias, const TOneExtCriterio_Rec &c, int list)
{
    return u" ((%1.%2 starting with '%3') and (%1.VC_CATEG=%4))"_s.arg(
        alias, u"VC_KOD"_s, Oxal_SqlDoubleQuotes(Get_VC_RootSQLTreeCodeByID(c.VLow.toInt())), QString::number(list));
}

// The patterns are in the search form (Uni_UpperCase), and so must be what
// they are compared with: these columns keep no search form of their own, so
// the database makes it as it compares.
QString searchForm(const QString &column)
{
    return u"F_SEARCH_FORM(%1)"_s.arg(column);
}

// The database's search form takes at most 255 characters; the remarks run
// to 300, so they are compared as their first 255 characters and the rest,
// each in the search form, joined again.
QString longSearchForm(const QString &column)
{
    return u"(F_SEARCH_FORM(substring(%1 from 1 for 255)) || F_SEARCH_FORM(substring(%1 from 256)))"_s.arg(column);
}

QString pattern(const TOneExtCriterio_Rec &c)
{
    return Oxal_LikePatternUpper(c.VLow.toString());
}

// Criteria 22 and 29: like, not like or empty, by the text-test mode.
QString textTest(const QString &column, const QString &form, const TOneExtCriterio_Rec &c)
{
    // The emptiness test uses the plain column and needs no pattern. An unset mode converts to 0
    // and means "like"; other numbers give an empty line.
    switch (c.VPlus.toInt()) {
    case 0:
        return u" (%1 like '%2')"_s.arg(form, pattern(c));
    case 2:
        return u" (%1 not like '%2')"_s.arg(form, pattern(c));
    case 4:
        return u" ((%1 ='') or (%1 is null)) "_s.arg(column);
    default:
        return {};
    }
}

QString sentFlag(const QString &column, const TOneExtCriterio_Rec &c)
{
    const QString flag = c.VLow.toString();
    if (flag == u"+"_s)
        return u" ( %1='+' ) "_s.arg(column);
    if (flag == u"-"_s)
        return u" ( %1<>'+' ) "_s.arg(column);
    return {};
}

// Latin letters a to z only, as the file names are compared.
QString latinUpper(QString text)
{
    for (QChar &ch : text)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - u'a' + u'A');
    return text;
}

// The two values hold a date together with a time of day, and each is written as separate date and
// time literals. An action without a time, or with 00:00:00, is matched by its date alone.
QString dateAndTime(const TOneExtCriterio_Rec &c)
{
    const double low = c.VLow.toDouble();
    const double high = c.VHigh.toDouble();
    const QString lowDate = Oxal_SQLDateLiteral(diFirebird, low);
    const QString highDate = Oxal_SQLDateLiteral(diFirebird, high);
    const QString timed = u"((EN_DATE>=%1) and (EN_TIME>=%2) and (EN_DATE<=%3) and (EN_TIME<=%4))"_s.arg(
        lowDate, Oxal_SQLTimeLiteral(diFirebird, low), highDate, Oxal_SQLTimeLiteral(diFirebird, high));
    const QString untimed =
        u"((EN_DATE>=%1) and (EN_DATE<=%2) and ((EN_TIME is null) or (EN_TIME='00:00:00')))"_s.arg(lowDate, highDate);
    return u" ( %1 ) "_s.arg(timed + u" or "_s + untimed);
}

} // namespace

// Tells whether a criterion can give a usable condition; on false the caller switches it off. It
// also has side effects that the rest of the search relies on: it sets the flags that narrow the
// tables and rewrites the file name pattern, so it must run before the tables are chosen and the
// lines composed.
bool TGet_ZephEnerg_Info::checkCriterion(int place)
{
    TOneExtCriterio_Rec &c = criterion(place);
    const int id = FUseCriteria[place].Crit_ID;
    const UserFieldType userType = place >= FirstUserFieldPlace ? userFieldType(id) : UserFieldType::None;
    const double low = c.VLow.toDouble();
    const double high = c.VHigh.toDouble();
    if (userType == UserFieldType::Text || (place < FirstUserFieldPlace && QList<int>{21, 22, 23, 30}.contains(id)))
        return !c.VLow.toString().trimmed().isEmpty();
    // These flags are later written between quotes just as they stand, by addFixedLines and
    // addUserFieldLine, so this check has to come first.
    if (userType == UserFieldType::Flag || (place < FirstUserFieldPlace && id == 6))
        return Vell_IsSignFlag(c.VLow);
    if (userType == UserFieldType::Date)
        return !dateRangeRejected(low, high);
    if (userType == UserFieldType::Number)
        return !amountRangeRejected(low, high);
    // Category fields, and numbers that fit no field type, pass unchecked; the latter give no
    // condition line later.
    if (place >= FirstUserFieldPlace)
        return true;
    switch (id) {
    // addFixedLines takes the parsed list out of the optional without testing it, which holds only
    // because a value that doesn't parse is rejected here.
    case 8:
    case 9:
        return Vell_WholeNumberList(c.VLow).has_value();
    case 1: case 2: case 17: case 18: case 37: case 43: case 44: case 45: case 46: case 47:
    // Ranges that the checks of old left alone, where two open ends would
    // write an empty condition "( )" and fail the whole search.
    case 35: case 39: case 41: case 51:
        return !dateRangeRejected(low, high);
    case 24:
    case 25:
        // The flag is raised only for a range that is accepted; a rejected one must not confine
        // the search to the economic table.
        if (amountRangeRejected(low, high))
            return false;
        EcoValues_In_Criteria = true;
        return true;
    case 34: {
        QString name = c.VLow.toString().trimmed();
        if (name.isEmpty())
            return false;
        // Example: "inv*.pd?" becomes "inv%.pd_". The result is stored back in the criterion,
        // where addLaterLines reads it; a second search finds no * or ? left and changes nothing.
        name.replace(u'*', u'%').replace(u'?', u'_');
        c.VLow = name;
        FileName_In_Criteria = true;
        return true;
    }
    default:
        return true;
    }
}

// Builds the conditions shared by the three tables once per search; later tables reuse the list.
// The helpers only switch FNeed_ flags on, so those are cleared first, otherwise joins from an
// earlier search would remain.
void TGet_ZephEnerg_Info::Calc_Common_WhereSQL()
{
    if (FCommon_WhereSQL_AlreadyCalced)
        return;
    FNeed_Cust = FNeed_Anti = FNeed_User = FNeed_Dikast = false;
    FNeed_Cust_Epag = FNeed_Cust_Area = FNeed_Anti_Epag = FNeed_Anti_Area = false;
    C_Temp_WhereSQL.clear();
    addFixedLines(C_Temp_WhereSQL);
    addPartyLines(C_Temp_WhereSQL);
    addLaterLines(C_Temp_WhereSQL);
    addUserFieldLines(C_Temp_WhereSQL);
    C_Temp_WhereSQL << Additional_CaseWhere;
    // A profession or area of a person needs the person himself.
    FNeed_Cust = FNeed_Cust || FNeed_Cust_Epag || FNeed_Cust_Area;
    FNeed_Anti = FNeed_Anti || FNeed_Anti_Epag || FNeed_Anti_Area;
    FCommon_WhereSQL_AlreadyCalced = true;
}

// The action's own criteria, up to its court and the court's categories.
void TGet_ZephEnerg_Info::addFixedLines(QStringList &lines)
{
    // The smart option also asks for ET_HASSTATUS, so actions of types without a status don't
    // count as matches.
    if (active(6)) {
        const QString status = criterion(6).VLow.toString();
        lines << (FSmart_EnStatus_Use ? u" ((MV.en_status = '%1') and (ET_HASSTATUS='+'))"_s.arg(status)
                                      : u" (MV.en_status = '%1') "_s.arg(status));
    }
    if (active(8))
        lines << u" ( YP_STATUS in (%1) ) "_s.arg(*Vell_WholeNumberList(criterion(8).VLow));
    // With the option set and both dates active, one of the two ranges is enough. Otherwise each
    // active date gives a line of its own.
    if (active(1) && active(2) && FEnLimDate_OR_Use) {
        lines << u" (( %1 ) or ( %2)) "_s.arg(dateRange(u"MV.EN_DATE"_s, 1, criterion(1)),
                                             dateRange(u"MV.EN_LIMDATE"_s, 1, criterion(2)));
    } else {
        if (active(1))
            lines << dateRange(u"MV.EN_DATE"_s, 1, criterion(1));
        if (active(2))
            lines << dateRange(u"MV.EN_LIMDATE"_s, 1, criterion(2));
    }
    if (active(35))
        lines << dateRange(u"MV.EN_TIME"_s, 4, criterion(35));
    if (active(36))
        lines << dateAndTime(criterion(36));
    if (active(17))
        lines << dateRange(u"MV.CR_DATE"_s, 3, criterion(17));
    if (active(18))
        lines << dateRange(u"MV.UPD_DATE"_s, 3, criterion(18));
    if (active(9))
        lines << u" (THR_CASENUM in (%1))"_s.arg(*Vell_WholeNumberList(criterion(9).VLow));
    // Conversion to int means text that isn't a number turns into 0; the same goes for the other
    // ID criteria below.
    if (active(5))
        lines << u" (MV.en_user = %1)"_s.arg(criterion(5).VLow.toInt());
}

// The persons, courts and texts of the case and the action.
void TGet_ZephEnerg_Info::addPartyLines(QStringList &lines)
{
    // VT_CUST exists in the statement only when its join is asked for, so a line that names it has
    // to set the flag. The same pairing holds for VT_ANTI and VT_USER_CROSSYP.
    if (active(3)) {
        lines << u" (VT_CUST.SY_ID = %1)"_s.arg(criterion(3).VLow.toInt());
        FNeed_Cust = true;
    }
    if (active(4)) {
        lines << u" (VT_ANTI.SY_ID = %1)"_s.arg(criterion(4).VLow.toInt());
        FNeed_Anti = true;
    }
    if (active(10)) {
        lines << categoryTest(u"CUSTIDIOT"_s, criterion(10), 3);
        FNeed_Cust = true;
    }
    if (active(48))
        lines << categoryTest(u"CASE_CUSTIDIOT"_s, criterion(48), 3);
    const QList<QPair<int, QString>> numbered{{20, u" (MV.en_dikast = %1)"_s}, {33, u" (MV.en_landReg = %1)"_s},
                                              {26, u" (MV.en_DEP = %1)"_s},    {27, u" (MV.En_EDIK = %1)"_s},
                                              {28, u" (MV.en_Symb = %1)"_s}};
    for (const auto &[id, line] : numbered)
        if (active(id))
            lines << line.arg(criterion(id).VLow.toInt());
    // These aliases are joined through the court row VT_DIKAST, hence the flag. The last number is
    // the category list to search.
    const QList<std::tuple<int, QString, int>> courts{
        {14, u"VT_DIKLEVEL"_s, 6}, {15, u"VT_DIKCATEG"_s, 13}, {16, u"VT_DIKAREA"_s, 1}};
    for (const auto &[id, alias, list] : courts) {
        if (active(id)) {
            lines << categoryTest(alias, criterion(id), list);
            FNeed_Dikast = true;
        }
    }
    // Added without a test, so the list of conditions is never empty even when no criterion is
    // active.
    lines << u" (MV.EN_ID>0)"_s;
    if (active(11))
        lines << categoryTest(u"YPCAT"_s, criterion(11), 10300);
    if (active(22))
        lines << textTest(u"MV.EN_USRSTR1"_s, searchForm(u"MV.EN_USRSTR1"_s), criterion(22));
    if (active(23))
        lines << u" (%1 like '%2')"_s.arg(searchForm(u"MV.EN_USRSTR2"_s), pattern(criterion(23)));
    if (active(29))
        lines << textTest(u"MV.EN_MEMO"_s, longSearchForm(u"MV.EN_MEMO"_s), criterion(29));
    if (active(21))
        lines << u" (%1 like '%2')"_s.arg(searchForm(u"T_YPOTHES.YP_THEMA"_s), pattern(criterion(21)));
    if (active(30)) {
        lines << u"(%1 like '%2')"_s.arg(searchForm(u"VT_USER_CROSSYP.CRY_KINDDESCR"_s), pattern(criterion(30)));
        FNeed_User = true;
    }
    // Criteria 30 and 42 use the same VT_USER_CROSSYP join, so when both are active one handler
    // row must satisfy both.
    if (active(42)) {
        lines << u"(VT_USER_CROSSYP.CRY_PERSON = %1 )"_s.arg(criterion(42).VLow.toInt());
        FNeed_User = true;
    }
    if (active(37))
        lines << dateRange(u"MV.EN_WHEN_LUPD"_s, 3, criterion(37));
}

// The restriction, departments, amounts, files, sending and the case's dates.
void TGet_ZephEnerg_Info::addLaterLines(QStringList &lines)
{
    // The flag comes from prepareSearch and also makes Calc_Common_JoinSQL add the joins for the
    // restriction, so the two must stay in step.
    if (FCriterio_Dept) {
        QString restriction;
        Vell_MakeEnergRestrictWhere(restriction);
        lines << restriction;
    }
    if (active(12))
        lines << categoryTest(u"VT_CASEDEPT"_s, criterion(12), 7);
    if (active(13))
        lines << categoryTest(u"VT_USERDEPT"_s, criterion(13), 7);
    if (active(24))
        lines << u" (MV.EN_DEBIT between %1 and %2) "_s.arg(sqlAmount(criterion(24).VLow), sqlAmount(criterion(24).VHigh));
    if (active(25))
        lines << u" (MV.EN_CREDIT between %1 and %2) "_s.arg(sqlAmount(criterion(25).VLow), sqlAmount(criterion(25).VHigh));
    // Both sides are in capitals: upper() for the column and latinUpper for the pattern. The
    // wildcards were already translated by checkCriterion.
    if (active(34))
        lines << u"(upper(MV.EN_fname) like '%1')"_s.arg(latinUpper(Oxal_LikePattern(criterion(34).VLow.toString())));
    if (active(31))
        lines << u"(EN_INT2=%1)"_s.arg(criterion(31).VLow.toInt());
    // The criterion carries a text, not a flag: one that contains ΦΥΣΙΚΟ once in capitals asks for
    // '+', and any other text for '-'.
    if (active(32)) {
        const bool natural = Uni_UpperCase(criterion(32).VLow.toString()).contains(u"ΦΥΣΙΚΟ"_s);
        lines << (natural ? u"(VT_ANTI.SY_ISFP='+')"_s : u"(VT_ANTI.SY_ISFP='-')"_s);
        FNeed_Anti = true;
    }
    if (active(7))
        lines << u"(RSD_RECSET=%1) and (RSD_ATTR<>0)"_s.arg(criterion(7).VLow.toInt());
    const QList<QPair<int, QString>> sentDates{
        {39, u"MV.EN_COLL_SENTDATE"_s}, {41, u"MV.EN_EXTERNAL_SENTDATE"_s}, {51, u"MV.EN_MGR_SENTDATE"_s}};
    for (const auto &[id, field] : sentDates)
        if (active(id))
            lines << dateRange(field, 1, criterion(id));
    if (active(38))
        lines << sentFlag(u"EN_COLL_SENT"_s, criterion(38));
    if (active(40))
        lines << sentFlag(u"EN_EXTERNAL_SENT"_s, criterion(40));
    const QList<std::tuple<int, QString, int>> caseDates{{43, u"YP_BEGDATE"_s, 1},   {44, u"YP_ENDDATE"_s, 1},
                                                        {45, u"YP_WHEN_INS"_s, 3},  {46, u"YP_WHEN_UPD"_s, 3},
                                                        {47, u"YP_WHEN_LUPD"_s, 3}};
    for (const auto &[id, field, kind] : caseDates)
        if (active(id))
            lines << dateRange(field, kind, criterion(id));
    if (active(49))
        lines << u" (MV.CR_USER = %1)"_s.arg(criterion(49).VLow.toInt());
    if (active(50))
        lines << u" (MV.UPD_USER = %1)"_s.arg(criterion(50).VLow.toInt());
    if (active(56)) {
        lines << u" (VT_CUST.SY_PRICELIST = %1)"_s.arg(criterion(56).VLow.toInt());
        FNeed_Cust = true;
    }
    // The pointer lets the loop switch on the flag of the matching category join;
    // Calc_Common_WhereSQL then derives the person join from it.
    const QList<std::tuple<int, QString, int, bool *>> personCategories{
        {52, u"CUST_EPAG"_s, 4, &FNeed_Cust_Epag}, {53, u"CUST_COUNTRY"_s, 1, &FNeed_Cust_Area},
        {54, u"ANTI_EPAG"_s, 4, &FNeed_Anti_Epag}, {55, u"ANTI_COUNTRY"_s, 1, &FNeed_Anti_Area}};
    for (const auto &[id, alias, list, need] : personCategories) {
        if (active(id)) {
            lines << categoryTest(alias, criterion(id), list);
            *need = true;
        }
    }
}

void TGet_ZephEnerg_Info::addUserFieldLines(QStringList &lines)
{
    for (int place = FirstUserFieldPlace; place <= LastPlace; ++place)
        if (active(place))
            addUserFieldLine(lines, place);
}

// Example: 2103 has group 2, type yes/no and field 3, and with the value "+" gives
// "(VT_ANTI.SY_USRBOOL3 = '+')". Groups other than 1, 2 and 10 add nothing, even when the number
// has a valid type.
void TGet_ZephEnerg_Info::addUserFieldLine(QStringList &lines, int place)
{
    const TOneExtCriterio_Rec &c = criterion(place);
    const int id = FUseCriteria[place].Crit_ID;
    const int group = id / 1000;
    const QString n = QString::number(id % 100);
    QString prefix;
    QString categoryAlias;
    if (group == 1) {
        prefix = u"VT_CUST.SY_"_s;
        categoryAlias = u"VT_CUST_VCKOD"_s;
        FNeed_Cust = true;
    } else if (group == 2) {
        prefix = u"VT_ANTI.SY_"_s;
        categoryAlias = u"VT_ANTI_VCKOD"_s;
        FNeed_Anti = true;
    } else if (group == 10) {
        prefix = u"YP_"_s;
        categoryAlias = u"VT_YPOTH_VCKOD"_s;
    } else {
        return;
    }
    switch (userFieldType(id)) {
    case UserFieldType::Text:
        // A case text criterion joins the case's customers too, so it finds
        // only cases that have a customer.
        if (group == 10)
            FNeed_Cust = true;
        lines << u"(%1UUSRSTR%2 like '%3')"_s.arg(prefix, n, pattern(c));
        break;
    case UserFieldType::Flag:
        lines << u"(%1USRBOOL%2 = '%3')"_s.arg(prefix, n, c.VLow.toString());
        break;
    case UserFieldType::Number:
        lines << u"(%1USRNUM%2 between %3 and %4)"_s.arg(prefix, n, sqlAmount(c.VLow), sqlAmount(c.VHigh));
        break;
    // The category list has the field's own full number: 1305 tests VT_CUST_VCKOD5 with
    // VC_CATEG=1305. The alias must be spelled as in addUserCategoryJoins.
    case UserFieldType::Category:
        lines << categoryTest(categoryAlias + n, c, id);
        break;
    case UserFieldType::Date:
        lines << dateRange(prefix + u"USRDATE"_s + n, 1, c);
        break;
    case UserFieldType::None:
        break;
    }
}

// Joins the category row behind the active category fields of groups 1, 2 and 10; 10302 gives
// "join T_VARCATEG VT_YPOTH_VCKOD2 on VT_YPOTH_VCKOD2.VC_ID=YP_USRCAT2". The joins of groups 1 and
// 2 refer to VT_CUST and VT_ANTI, so they have to come after the person joins.
void TGet_ZephEnerg_Info::addUserCategoryJoins(QStringList &joins) const
{
    for (int place = FirstUserFieldPlace; place <= LastPlace; ++place) {
        if (!active(place) || userFieldType(FUseCriteria[place].Crit_ID) != UserFieldType::Category)
            continue;
        const int id = FUseCriteria[place].Crit_ID;
        const int n = id % 100;
        const int group = id / 1000;
        if (group == 1)
            joins << u"join T_VARCATEG VT_CUST_VCKOD%1 on VT_CUST_VCKOD%1.VC_ID=VT_CUST.SY_USRCAT%1"_s.arg(n);
        else if (group == 2)
            joins << u"join T_VARCATEG VT_ANTI_VCKOD%1 on VT_ANTI_VCKOD%1.VC_ID=VT_ANTI.SY_USRCAT%1"_s.arg(n);
        else if (group == 10)
            joins << u"join T_VARCATEG VT_YPOTH_VCKOD%1 on VT_YPOTH_VCKOD%1.VC_ID=YP_USRCAT%1"_s.arg(n);
    }
}

// Depends on the FNeed_ flags, so Calc_Common_WhereSQL must have run for the same search. The
// order of the lines matters: a join may name only aliases that are joined above it. The result is
// kept for the remaining tables of the search.
void TGet_ZephEnerg_Info::Calc_Common_JoinSQL()
{
    if (FCommon_JoinSQL_AlreadyCalced)
        return;
    QStringList &joins = C_JoinSQL;
    joins.clear();
    // Free events and tasks name case 0, which is no case row: when they are
    // searched for, an action without a case still comes out.
    const bool freeActions = AlsoPersonalEvents || AlsoPersonalTasks;
    joins << u"join T_ENTYPES on ET_ID = MV.EN_CATEG"_s
          << (freeActions ? u"left join T_YPOTHES on EN_YPOTH=YP_ID"_s : u"Join T_YPOTHES on EN_YPOTH=YP_ID"_s);
    if (active(9))
        joins << u"Join T_THREADS on EN_THREAD=THR_ID"_s;
    if (active(10))
        joins << u"join T_VARCATEG CUSTIDIOT on CUSTIDIOT.VC_ID=MV.EN_CUSTST"_s;
    if (active(48))
        joins << u"join T_VARCATEG CASE_CUSTIDIOT on CASE_CUSTIDIOT.VC_ID=T_YPOTHES.YP_CUSTST"_s;
    if (active(11))
        joins << u"join T_VARCATEG YPCAT on YPCAT.VC_ID=YP_CATEG"_s;
    if (FCriterio_Dept) {
        // A case without a department has no category row, and one without
        // handlers no handler row: the rules that let such cases through
        // ("or YP_PLACE=0", or by department alone) need them kept by the joins.
        joins << u"left join T_VARCATEG VT_RESTRICT_CASEDEPT on VT_RESTRICT_CASEDEPT.VC_ID=T_YPOTHES.YP_PLACE"_s;
        if (Vell_ApplInfo && Vell_ApplInfo->Vell_DeptAccessSettings.CasesByCaseUser != 0)
            joins << u"left join T_CROSSYP VT_CROSS_CASEDEPTUSER_RESTRICT on T_YPOTHES.YP_ID="
                     "VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_YP and VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_KIND=512"_s;
    }
    if (active(12))
        joins << u"join T_VARCATEG VT_CASEDEPT on VT_CASEDEPT.VC_ID=T_YPOTHES.YP_PLACE"_s;
    // The role lines follow the loaded criterion even when it is not active:
    // the role chosen beside the person limits every person criterion.
    const auto roleLine = [this](int place, const QString &alias) -> QString {
        if (FUseCriteria[place].Crit_Idx < 0)
            return {};
        // VHigh carries the role here: 0, which is also what an unset value converts to, keeps the
        // main persons, 1 the others, and further values set no limit. The line starts with "and"
        // because it continues the "on" part of the join above it.
        switch (criterion(place).VHigh.toInt()) {
        case 0:
            return u"and %1.CRY_MAIN='+'"_s.arg(alias);
        case 1:
            return u"and %1.CRY_MAIN='-'"_s.arg(alias);
        default:
            return {};
        }
    };
    // CRY_KIND selects the part a person has in the case: 1 for customers, 2 for the VT_ANTI side
    // and 512 for handlers.
    if (FNeed_Cust) {
        joins << u"join T_CROSSYP VT_CUST_CROSSYP on VT_CUST_CROSSYP.CRY_YP=YP_ID and VT_CUST_CROSSYP.CRY_KIND=1"_s
              << roleLine(3, u"VT_CUST_CROSSYP"_s)
              << u"join T_SYNALL VT_CUST on VT_CUST.SY_ID =  VT_CUST_CROSSYP.CRY_PERSON"_s;
    }
    if (FNeed_Anti) {
        joins << u"join T_CROSSYP VT_ANTI_CROSSYP on VT_ANTI_CROSSYP.CRY_YP=YP_ID and VT_ANTI_CROSSYP.CRY_KIND=2"_s
              << roleLine(4, u"VT_ANTI_CROSSYP"_s)
              << u"join T_SYNALL VT_ANTI on VT_ANTI.SY_ID =  VT_ANTI_CROSSYP.CRY_PERSON"_s;
    }
    // The person's own row isn't joined, because criteria 30 and 42 test columns of the T_CROSSYP
    // row itself.
    if (FNeed_User) {
        joins << u"join T_CROSSYP VT_USER_CROSSYP on VT_USER_CROSSYP.CRY_YP=YP_ID and VT_USER_CROSSYP.CRY_KIND=512"_s
              << roleLine(42, u"VT_USER_CROSSYP"_s);
    }
    // Must stay above the category joins for criteria 14 to 16, which depend on this row.
    if (FNeed_Dikast)
        joins << u"join T_MPL VT_DIKAST on EN_DIKAST=VT_DIKAST.MPL_ID"_s;
    if (active(13))
        joins << u"join V_USERS_SHARED on EN_USER=USR_ID"_s << u"join T_VARCATEG VT_USERDEPT on VT_USERDEPT.VC_ID=V_USERS_SHARED.USR_GROUP"_s;
    if (active(7))
        joins << u"join T_RECSET_DET on RSD_REC=EN_YPOTH"_s;
    if (active(14))
        joins << u"join T_VARCATEG VT_DIKLEVEL on VT_DIKAST.MPL_LEVEL=VT_DIKLEVEL.VC_ID"_s;
    if (active(15))
        joins << u"join T_VARCATEG VT_DIKCATEG on VT_DIKAST.MPL_CATEG=VT_DIKCATEG.VC_ID"_s;
    if (active(16))
        joins << u"join T_VARCATEG VT_DIKAREA on MPL_COUNTRY=VT_DIKAREA.VC_ID"_s;
    // Criterion 19 has no condition line; the inner join does the work, keeping only actions that
    // have a T_RELFILES_INFO row.
    if (active(19))
        joins << u"join T_RELFILES_INFO on RFI_ID=MV.EN_INT3"_s;
    // VT_CUST is sure to be joined above, since Calc_Common_WhereSQL turns FNeed_Cust on with this
    // flag; FNeed_Anti follows the two VT_ANTI flags in the same way.
    if (FNeed_Cust_Epag)
        joins << u"join T_VARCATEG CUST_EPAG on VT_CUST.SY_EPAGID=CUST_EPAG.VC_ID"_s;
    if (FNeed_Cust_Area)
        joins << u"join T_VARCATEG CUST_COUNTRY on VT_CUST.SY_COUNTRY=CUST_COUNTRY.VC_ID"_s;
    if (FNeed_Anti_Epag)
        joins << u"join T_VARCATEG ANTI_EPAG on VT_ANTI.SY_EPAGID=ANTI_EPAG.VC_ID"_s;
    if (FNeed_Anti_Area)
        joins << u"join T_VARCATEG ANTI_COUNTRY on VT_ANTI.SY_COUNTRY=ANTI_COUNTRY.VC_ID"_s;
    addUserCategoryJoins(joins);
    joins << Additional_CaseJoin;
    // Drops the empty strings that roleLine returns when there is no role limit.
    joins.removeAll(QString());
    FCommon_JoinSQL_AlreadyCalced = true;
}
