/*
 * Collects case criteria and turns them into one SQL statement that selects the IDs of the
 * matching cases. Adding a criterion stores it in the next free place and switches on flags for
 * the tables it has to read. Make_Query completes those flags, has the criteria written as where
 * lines and turns the flags into joins, with the user's case restriction put in first where one
 * applies. All of this state lives in one shared object, so a search has to begin with ZeroAll and
 * be finished before the next one starts. The result is left in C_Query for the caller to run.
 */
#include "Vell_GetCasesClass.h"

#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>
#include <OxalStrHlder.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseRestrict.h>
#include <Vell_DeptAccess.h>

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString placesExhausted = u"Criteria Places excausted!"_s;

// User-defined fields of the customers (1001-1999) and of the opponents
// (2001-2999) are read on the joined person.
constexpr int firstCustomerField = 1001;
constexpr int lastCustomerField = 1999;
constexpr int firstOpponentField = 2001;
constexpr int lastOpponentField = 2999;

} // namespace

TGet_ZephCases_Class &Vell_ZephCases()
{
    // Built on the first call and kept until the program ends, so whatever a search leaves in the
    // two part objects is still there for the next one.
    static TGet_ZephCases_Class builder;
    return builder;
}

// All places exist from the start: adding a criterion overwrites a place, and FLastCritUsed tells
// how many are in use.
TGet_ZephCases_Class::TGet_ZephCases_Class()
    : FCrit(CritPlaces)
{
    ZeroAll();
}

void TGet_ZephCases_Class::Zero_Needs()
{
    FCriterio_Dept = false;
    FNeed_User = FNeed_Cust = FNeed_Cust_Status = FNeed_Cust_Epag = FNeed_Cust_Area = false;
    FNeed_Anti = FNeed_Anti_Epag = FNeed_Anti_Area = false;
    FNeed_Dikast = FNeed_Dikast_Level = FNeed_Dikast_Area = false;
    FNeed_Dept = FNeed_BasicCateg = FNeed_AnotherSet = false;
}

void TGet_ZephCases_Class::ZeroAll()
{
    // Make_Query starts only C_Query afresh and appends to C_JoinSQL, so without this reset a
    // second search would repeat the first one's joins. Old criteria stay in FCrit, out of use
    // once the count is 0.
    Zero_Needs();
    C_WhereSQLSH.clear();
    C_Query.clear();
    C_JoinSQL.clear();
    FLastCritUsed = 0;
}

// The last of the places is never used.
bool TGet_ZephCases_Class::placeLeft() const
{
    // With 200 places, a count of 198 still passes and fills index 198; at 199 the criterion is
    // refused.
    if (FLastCritUsed < CritPlaces - 1)
        return true;
    // The Add methods return nothing: after a refusal the caller can tell only by FLastCritUsed
    // not having moved.
    OxalMessageDlg(placesExhausted, mkNoIcon, {Oxal_MsgOKCaption()}, 1);
    return false;
}

void TGet_ZephCases_Class::Add_Crit(const QString &AFldName, const QVariant &AVal1, int AKind, const QVariant &AVal2)
{
    if (!placeLeft())
        return;
    FCrit[FLastCritUsed] = {AFldName.toUpper(), -1, AVal1, AVal2, AKind};
    // The lookup takes the upper-cased name from the place just filled, not the caller's spelling:
    // "yp_place" is found as YP_PLACE and switches on FNeed_Dept.
    switchOnNeed(FCrit[FLastCritUsed].FldName, AVal1);
    ++FLastCritUsed;
}

void TGet_ZephCases_Class::Add_CritWithID(int aid, const QVariant &AVal1, int AKind, const QVariant &AVal2)
{
    if (!placeLeft())
        return;
    FCrit[FLastCritUsed] = {QString(), aid, AVal1, AVal2, AKind};
    // Field 1500 brings in the customer and field 2500 the opponent; an ID outside both ranges,
    // such as 2000, switches on neither person.
    if (aid >= firstCustomerField && aid <= lastCustomerField)
        FNeed_Cust = true;
    if (aid >= firstOpponentField && aid <= lastOpponentField)
        FNeed_Anti = true;
    ++FLastCritUsed;
}

void TGet_ZephCases_Class::switchOnNeed(const QString &fieldName, const QVariant &value)
{
    // Each name switches on just its own flag, and Derive_Needs adds the joins which that one
    // builds on. A name not listed here brings no join, so a new criterion that reads a joined
    // table needs an entry.
    static const QHash<QString, bool TGet_ZephCases_Class::*> needs{
        {u"USER__CRY_KINDDESCR"_s, &TGet_ZephCases_Class::FNeed_User},
        {u"YP_USER"_s, &TGet_ZephCases_Class::FNeed_User},
        {u"YP_PLACE"_s, &TGet_ZephCases_Class::FNeed_Dept},
        {u"YP_DIKAST"_s, &TGet_ZephCases_Class::FNeed_Dikast},
        {u"MPL_LEVEL"_s, &TGet_ZephCases_Class::FNeed_Dikast_Level},
        {u"MPL_COUNTRY"_s, &TGet_ZephCases_Class::FNeed_Dikast_Area},
        {u"CUST__CRY_PERSON"_s, &TGet_ZephCases_Class::FNeed_Cust},
        {u"CUST__PRICELIST"_s, &TGet_ZephCases_Class::FNeed_Cust},
        {u"CUST__NAME"_s, &TGet_ZephCases_Class::FNeed_Cust},
        {u"ANTI__CRY_PERSON"_s, &TGet_ZephCases_Class::FNeed_Anti},
        {u"ANTI__NAME"_s, &TGet_ZephCases_Class::FNeed_Anti},
        {u"ANTI__COLL__STRTYPE"_s, &TGet_ZephCases_Class::FNeed_Anti},
        {u"YP_CUSTST"_s, &TGet_ZephCases_Class::FNeed_Cust_Status},
        {u"YP_CATEG"_s, &TGet_ZephCases_Class::FNeed_BasicCateg},
        {u"ANTI__PLACE"_s, &TGet_ZephCases_Class::FNeed_Anti_Area},
        {u"ANTI__EPAG"_s, &TGet_ZephCases_Class::FNeed_Anti_Epag},
        {u"CUST__PLACE"_s, &TGet_ZephCases_Class::FNeed_Cust_Area},
        {u"CUST__EPAG"_s, &TGet_ZephCases_Class::FNeed_Cust_Epag},
        {u"CASE_RECSET"_s, &TGet_ZephCases_Class::FNeed_AnotherSet},
    };
    // Cases without a handler have no handler rows to join: only the case's
    // own column can find them.
    if (fieldName == u"YP_USER"_s && value.toInt() == 0)
        return;
    if (const auto need = needs.constFind(fieldName); need != needs.cend())
        this->*(*need) = true;
}

// A court's level or area needs the court, a person's profession or area the
// person.
void TGet_ZephCases_Class::Derive_Needs()
{
    // ANTI__EPAG, for example, sets only FNeed_Anti_Epag, but the join it brings reads
    // ANTI.SY_EPAGID. Without FNeed_Anti the statement would name an alias that no join defines.
    FNeed_Dikast = FNeed_Dikast || FNeed_Dikast_Level || FNeed_Dikast_Area;
    FNeed_Cust = FNeed_Cust || FNeed_Cust_Epag || FNeed_Cust_Area;
    FNeed_Anti = FNeed_Anti || FNeed_Anti_Epag || FNeed_Anti_Area;
}

void TGet_ZephCases_Class::addRestriction()
{
    // A case without a department has no category row: the rule that lets
    // such cases through ("or YP_PLACE=0") needs them kept by the join.
    C_JoinSQL << u"left JOIN T_VARCATEG VT_RESTRICT_CASEDEPT on VT_RESTRICT_CASEDEPT.VC_ID=YP_PLACE"_s;
    // The kind test stands in the join's "on" part, so a case without such a link row is kept with
    // nulls; in the where clause the same test would drop it.
    if (Vell_ApplInfo && Vell_ApplInfo->Vell_DeptAccessSettings.CasesByCaseUser != 0)
        C_JoinSQL << u"left join T_CROSSYP VT_CROSS_CASEDEPTUSER_RESTRICT on YP_ID=VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_YP"
                     " and VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_KIND=512 "_s;
    QString restriction;
    Vell_MakeCaseRestrictWhere(restriction);
    C_WhereSQLSH.prepend(restriction);
}

void TGet_ZephCases_Class::Make_Query()
{
    FCriterio_Dept = Vell_IsDeptRestricted_Cases();
    // A case can have several link rows in T_CROSSYP, and the joins then return it once for each;
    // "distinct" brings that back to one row.
    C_Query = QStringList{u"select distinct YP_ID from T_YPOTHES"_s};
    if (FCriterio_Dept)
        addRestriction();
    // The kind lines of the persons' links follow the needs that the
    // professions and areas bring: without them every person linked to the
    // case would meet those criteria, opponents and handlers too.
    Derive_Needs();
    Make_WhereSQL();
    // The where lines are finished before they are copied into C_Query, and the joins go in ahead
    // of them, as SQL requires.
    Oxal_MakeItWhereSQL(C_WhereSQLSH);
    Make_JoinSQL();
    C_Query << C_JoinSQL << C_WhereSQLSH;
    // The finished text is handed over only where both objects exist; C_Query is complete by then
    // either way.
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(QueryText());
}

void TGet_ZephCases_Class::Make_JoinSQL()
{
    // The order of the entries is the order of the joins: one that reads another's alias must come
    // after it, as CUST_EPAG after CUST and VT_DIKLEVEL after T_MPL. These are inner joins, so a
    // case without the joined row drops out, and a flag switched on needlessly would narrow the
    // result.
    const QList<QPair<bool, QStringList>> joins{
        {FNeed_Cust_Status, {u"JOIN T_VARCATEG CUST_STATUS_CAT on CUST_STATUS_CAT.VC_ID=YP_CUSTST"_s}},
        {FNeed_AnotherSet, {u"join t_recset_det on RSD_REC=YP_ID"_s}},
        {FNeed_Dept, {u"JOIN T_VARCATEG VT_SIMPLE_CASEDEPT on VT_SIMPLE_CASEDEPT.VC_ID=YP_PLACE"_s}},
        {FNeed_User, {u"join T_CROSSYP CROSS_USERS on YP_ID=CROSS_USERS.CRY_YP"_s}},
        {FNeed_Cust,
         {u"join T_CROSSYP CROSS_CUST on YP_ID = CROSS_CUST.CRY_YP"_s, u"join T_SYNALL CUST on CROSS_CUST.CRY_PERSON=CUST.SY_ID"_s}},
        {FNeed_Cust_Epag, {u"join T_VARCATEG CUST_EPAG on CUST.SY_EPAGID=CUST_EPAG.VC_ID"_s}},
        {FNeed_Cust_Area, {u"JOIN T_VARCATEG CUST_COUNTRY on CUST.SY_COUNTRY=CUST_COUNTRY.VC_ID"_s}},
        {FNeed_Anti,
         {u"join T_CROSSYP CROSS_ANTI on YP_ID = CROSS_ANTI.CRY_YP"_s, u"join T_SYNALL ANTI on CROSS_ANTI.CRY_PERSON=ANTI.SY_ID"_s}},
        {FNeed_Anti_Epag, {u"join T_VARCATEG ANTI_EPAG on ANTI.SY_EPAGID=ANTI_EPAG.VC_ID"_s}},
        {FNeed_Anti_Area, {u"join T_VARCATEG ANTI_COUNTRY on ANTI.SY_COUNTRY=ANTI_COUNTRY.VC_ID"_s}},
        {FNeed_BasicCateg, {u"join T_VARCATEG YPOTH_CAT0 on YP_CATEG=YPOTH_CAT0.VC_ID"_s}},
        {FNeed_Dikast, {u"join T_MPL on YP_DIKAST=MPL_ID"_s}},
        {FNeed_Dikast_Level, {u"join T_VARCATEG VT_DIKLEVEL on VT_DIKLEVEL.VC_ID=MPL_LEVEL"_s}},
        {FNeed_Dikast_Area, {u"join T_VARCATEG VT_DIKAREA on VT_DIKAREA.VC_ID=MPL_COUNTRY"_s}},
    };
    for (const auto &[needed, lines] : joins)
        if (needed)
            C_JoinSQL << lines;
    addUserCategoryJoins();
}
