/*
 * Lists the real estate of a record set, with figures added up over the properties of each, and
 * derives the set of those properties. Loading, reloading and the real-estate card come from the
 * base window, which reads REAS_ID from the focused row.
 */
#include "Vell_AllReasF.h"

#include "Vell_AllPropF.h"


#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

TVell_PropSetListKind allReasKind()
{
    return {u"ALLREALESTATE_GRID"_s, u"AllRealEstate_Grid"_s, u"Κατάλογος Ακινήτων"_s, 65, u"REAS_ID"_s,
            {u"REAS_ID"_s}};
}

} // namespace

// The subqueries reach the encumbrances through the properties: two properties, one with amounts
// 100 and 50, the other with 30, give PROPBARH_CNT 3, PROPBARH_SUM 180 and PROP_CNT 2. Without
// encumbrances the count is 0 and the sum null.
QStringList Vell_ReasListSQL(int setID, int rowLimit)
{
    return {u"select first %1 0 TEMP_SEL,"_s.arg(rowLimit),
            u"REAS_ID,REAS_TYPE"_s,
            u",REAS_CITY, REAS_STREET||' '||REAS_STREETNUM REAS_ADDR, REAS_HOME_M2,REAS_LAND_M2, REAS_ANCILLARY, REAS_WHEN_INS,REAS_WHEN_UPD"_s,
            u", (select count(PROPBA_ID) from T_PROP_BARH join T_PROPERTIES on PROP_ID=PROPBA_PROPERTY where REAS_ID=PROP_REAS) PROPBARH_CNT"_s,
            u", (select sum(PROPBA_AMOUNT) from T_PROP_BARH join T_PROPERTIES on PROP_ID=PROPBA_PROPERTY where REAS_ID=PROP_REAS) PROPBARH_SUM"_s,
            u", (select count(PROP_ID) from T_PROPERTIES where PROP_REAS=REAS_ID) PROP_CNT "_s,
            u",REAS_CV_CODE"_s,
            u" from T_REAL_ESTATE"_s,
            u" join T_RECSET_DET on RSD_REC=REAS_ID"_s,
            u"where"_s,
            u"(RSD_ATTR=1) and (RSD_RECSET=%1)"_s.arg(setID)};
}

TVell_AllReasF::TVell_AllReasF(QWidget *parent)
    : TVell_BasePropSetListF(allReasKind(), parent)
{
    connect(RelatedPopup->addAction(u"=> Ιδιοκτησίες"_s), &QAction::triggered, this,
            &TVell_AllReasF::PropertiesSetExecute);
}

QStringList TVell_AllReasF::ListSQL(int setID, int rowLimit) const
{
    return Vell_ReasListSQL(setID, rowLimit);
}

void TVell_AllReasF::OpenRowCard()
{
    RealEstateCardLExecute();
}

// The set members are REAS_ID values here, so RSD_REC joins T_REAL_ESTATE while the new set
// collects PROP_ID. Real estate without properties adds nothing.
void TVell_AllReasF::PropertiesSetExecute()
{
    int recs = 0;
    const int setID = MakeRelatedSet(PropertySetKind,
                                     u"select distinct PROP_ID from T_PROPERTIES join T_REAL_ESTATE on REAS_ID=PROP_REAS "
                                     "join T_RECSET_DET on RSD_REC=REAS_ID "_s,
                                     recs);
    if (setID > 0)
        Vell_ShowAllProp(setID, recs, QString(), nullptr);
}

void Vell_ShowAllRealEstate(int setID, int count, const QString &caption, TOxalFormF *caller)
{
    Vell_ShowPropSetList<TVell_AllReasF>(setID, count, caption, caller);
}
