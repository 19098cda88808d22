/*
 * Lists the properties of a record set and leads on from them to cards and derived sets. The base
 * window loads the rows through ListSQL, and the handlers here read columns of that statement by
 * name from the focused row, so PROP_ID and PROP_SYNALL must stay in the select list. The two
 * entries of the related-records menu have the server build a new set from the shown one and open
 * it in its own list.
 */
#include "Vell_AllPropF.h"

#include "Vell_APropertyF.h"
#include "Vell_AllReasF.h"
#include "Vell_PropertyDragSource.h"

#include <Vell_ApplInfo.h>
#include <Vell_PersonCards.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// Record type 63 equals TVell_AllReasF::PropertySetKind, the type of the sets derived there;
// change both together.
TVell_PropSetListKind allPropKind()
{
    return {u"ALLPROPERTIES_GRID"_s, u"AllProperties_Grid"_s, u"Κατάλογος Ιδιοκτησιών"_s, 63, u"PROP_ID"_s,
            {u"PROP_ID"_s, u"PROP_DATE"_s}};
}

} // namespace

QStringList Vell_PropListSQL(int setID, int rowLimit)
{
    TVell_CollCust columns;
    if (Vell_ApplInfo)
        columns = Vell_ApplInfo->CollCust;
    // The settings name the columns, so a column F1 is selected as F1 ANTI__F1. Real estate and
    // T_CV_RP are outer-joined and give nulls when a property has none, while a property without
    // its T_SYNALL row drops out. Without encumbrances PROPBARH_CNT is 0 but PROPBARH_SUM is null.
    const QString &code = columns.Corvane_QAntiID_UsrFldName;
    const QString &cif = columns.Corvane_CIF_UsrFldName;
    // Members are joined, not outer-joined: a member whose property is gone
    // shows no empty row.
    return {u"select first %1 0 TEMP_SEL,"_s.arg(rowLimit),
            u"PROP_ID,REAS_ID,PROP_SYNALL, SY_LNAME||' '||SY_FNAME SY_NAME, SY_PNAME, PROP_DATE,PROP_TYPE,PROP_OWNTYPE "_s,
            u",PROP_CITY, PROP_STREET||' '||PROP_STREETNUM PROP_ADDR, PROP_HOME_M2,PROP_LAND_M2, PROP_WHEN_INS,PROP_WHEN_UPD"_s,
            u",PROP_OWNPC, PROP_LANDPC"_s,
            u", (select count(PROPBA_ID) from T_PROP_BARH where PROP_ID=PROPBA_PROPERTY) PROPBARH_CNT"_s,
            u", (select sum(PROPBA_AMOUNT) from T_PROP_BARH where PROP_ID=PROPBA_PROPERTY) PROPBARH_SUM"_s,
            u",%1 ANTI__%1,%2 ANTI__%2 ,PROP_CV_ID,PROP_CV_CODE, CVRP_ID, PROP_CVRP, REAS_CV_ID, REAS_CV_CODE"_s.arg(code, cif),
            u" from T_PROPERTIES"_s,
            u" join T_SYNALL on SY_ID=PROP_SYNALL"_s,
            u" left join T_REAL_ESTATE on PROP_REAS=REAS_ID"_s,
            u" left join T_CV_RP on CVRP_ID=PROP_CVRP"_s,
            u" join T_RECSET_DET on RSD_REC=PROP_ID"_s,
            u"where"_s,
            u"(RSD_ATTR=1) and (RSD_RECSET=%1)"_s.arg(setID)};
}

// The base constructor has already made the toolbar, View1 and the menu. The cards end up as
// property, real estate, owner, since ChooseL directly follows RealEstateCardL.
TVell_AllPropF::TVell_AllPropF(QWidget *parent)
    : TVell_BasePropSetListF(allPropKind(), parent)
{
    PropertyCardL = listAction(u"PropertyCardL"_s, u"Κάρτα Ιδιοκτησίας"_s);
    OwnerCardL = listAction(u"OwnerCardL"_s, u"Κάρτα Κατόχου"_s);
    addCards({PropertyCardL});
    ToolBar->insertAction(ChooseL, OwnerCardL);
    connect(PropertyCardL, &QAction::triggered, this, &TVell_AllPropF::PropertyCardLExecute);
    connect(OwnerCardL, &QAction::triggered, this, &TVell_AllPropF::OwnerCardLExecute);
    connect(RelatedPopup->addAction(u"=> Ακίνητα"_s), &QAction::triggered, this, &TVell_AllPropF::RealEstateSetExecute);
    connect(RelatedPopup->addAction(u"=> Άτομα (Ιδιοκτήτες)"_s), &QAction::triggered, this,
            &TVell_AllPropF::OwnersSetExecute);
    new TVell_PropertyDragSource(View1, u"PROP_ID"_s);
}

QStringList TVell_AllPropF::ListSQL(int setID, int rowLimit) const
{
    return Vell_PropListSQL(setID, rowLimit);
}

void TVell_AllPropF::PropertyCardLExecute()
{
    if (const int property = FocusedInt(u"PROP_ID"_s); property > 0)
        Vell_OpenPropertyCard(FocusedInt(u"PROP_SYNALL"_s), property, 0);
}

void TVell_AllPropF::OwnerCardLExecute()
{
    if (const int owner = FocusedInt(u"PROP_SYNALL"_s); owner > 0)
        Vell_OpenPersonCard(owner);
}

void TVell_AllPropF::OpenRowCard()
{
    PropertyCardLExecute();
}

// An owner of three properties in the set becomes one member through distinct. The statement ends
// in a space because MakeRelatedSet appends its where clause directly, and a failed or empty
// search has already been reported there.
void TVell_AllPropF::OwnersSetExecute()
{
    int recs = 0;
    const int setID = MakeRelatedSet(
        OwnersSetKind, u"select distinct PROP_SYNALL from T_PROPERTIES join T_RECSET_DET on RSD_REC=PROP_ID "_s, recs);
    if (setID > 0)
        Vell_Routes().Records.Vell_ShowAntiListOfSet.Run(u"=> Άτομα (Ιδιοκτήτες)"_s, setID);
}

// Properties without real estate name none.
void TVell_AllPropF::RealEstateSetExecute()
{
    int recs = 0;
    const int setID = MakeRelatedSet(
        RealEstateSetKind,
        u"select distinct PROP_REAS from T_PROPERTIES join T_RECSET_DET on RSD_REC=PROP_ID and PROP_REAS>0 "_s, recs);
    if (setID > 0)
        Vell_ShowAllRealEstate(setID, recs, QString(), nullptr);
}

void Vell_ShowAllProp(int setID, int count, const QString &caption, TOxalFormF *caller)
{
    Vell_ShowPropSetList<TVell_AllPropF>(setID, count, caption, caller);
}
