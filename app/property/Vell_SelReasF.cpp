/*
 * Builds the real-estate search on the same base as the property search, with areas, a count of
 * properties and the encumbrances of a single property as number pairs. The statement joins
 * properties and persons from the outside, so real estate without any property still takes part.
 */
#include "Vell_SelReasF.h"

#include "Vell_AllReasF.h"
#include "Vell_SelPropF.h"

#include <Oxal_SqlDateCondition.h>

using namespace Qt::StringLiterals;

namespace {

// The properties of the real estate under their own alias, apart from the
// outer join of the statement.
const QString reasOfProperty = u"RP.PROP_REAS=T_REAL_ESTATE.REAS_ID"_s;

// Both limits are included, and 0 has no special meaning here, unlike in the counting condition.
QString reasAreaCondition(const QString &column, double from, double to)
{
    return u"(%1 between %2 and %3)"_s.arg(column, Oxal_AmountToSQLStr(diFirebird, from),
                                          Oxal_AmountToSQLStr(diFirebird, to));
}

QString reasPropertiesCondition(double from, double to)
{
    if (from == 0 && to == 0)
        return u"(not exists (select 1 from T_PROPERTIES RP where %1))"_s.arg(reasOfProperty);
    // A count is whole, so the limits are rounded first: 1.6 to 3 asks for between 2 and 3.
    return u"((select count(*) from T_PROPERTIES RP where %1) between %2 and %3)"_s.arg(reasOfProperty)
        .arg(qRound(from))
        .arg(qRound(to));
}

} // namespace

TVell_SelReasF::TVell_SelReasF(QWidget *parent)
    : TVell_BaseSelPropF({u"SELECT_REALESTATE"_s, u"Select_RealEstate.ini"_s, u"SEL_REAS"_s, 65}, parent)
{
    StreetE = addText(u"Street"_s, u"Δ/νση:"_s, u"FKESH_ANSI_GR_UPPERCASE(REAS_STREET)"_s);
    CityE = addText(u"City"_s, u"Πόλη:"_s, u"FKESH_ANSI_GR_UPPERCASE(REAS_CITY)"_s);
    ZipE = addText(u"Zip"_s, u"TK:"_s, u"FKESH_ANSI_GR_UPPERCASE(REAS_ZIP)"_s);
    KaekE = addText(u"Kaek"_s, u"KAEK:"_s, u"FKESH_ANSI_GR_UPPERCASE(REAS_KAEK)"_s);
    InsDFT = addRange(u"Ins"_s, u"Εισαγωγή:"_s, u"REAS_WHEN_INS"_s);
    UpdDFT = addRange(u"Upd"_s, u"Τελ.Τροποπ/ση:"_s, u"REAS_WHEN_LUPD"_s);
    KindB = addCategory(u"Kind"_s, u"Είδος Ακινήτου:"_s, KindList, u"REAS_TYPE"_s);
    std::tie(HomeFromE, HomeToE) = addPair(u"HomeM2"_s, u"M2 Οικίας:"_s, 2, [](double from, double to) {
        return reasAreaCondition(u"REAS_HOME_M2"_s, from, to);
    });
    std::tie(LandFromE, LandToE) = addPair(u"LandM2"_s, u"M2 Οικοπέδου:"_s, 2, [](double from, double to) {
        return reasAreaCondition(u"REAS_LAND_M2"_s, from, to);
    });
    // The PROP_ID tested comes from the statement's outer join. Real estate without properties has
    // a null there, so with both limits 0 it matches as well.
    std::tie(BarhFromE, BarhToE) = addPair(u"Barh"_s, u"Μέ Βάρη:"_s, 0, [](double from, double to) {
        // Each property of the real estate on its own, as the property search tests it.
        return Vell_EncumbranceCondition(QString(), u"PROPBA_PROPERTY=T_PROPERTIES.PROP_ID"_s, from, to);
    });
    std::tie(PropsFromE, PropsToE) = addPair(u"Props"_s, u"Αριθμός Ιδιοκτησιών:"_s, 0, &reasPropertiesCondition);
}

QStringList TVell_SelReasF::Make_Join() const
{
    // The join repeats a real estate once for each of its properties, and distinct brings that
    // back to one ID.
    return {u"select distinct REAS_ID from T_REAL_ESTATE"_s, u"left join T_PROPERTIES on PROP_REAS=REAS_ID"_s,
            u"left join T_SYNALL on PROP_SYNALL=SY_ID"_s};
}

void TVell_SelReasF::showList(int setID, int count)
{
    Vell_ShowAllRealEstate(setID, count, Message, CallBackWind);
}

void Vell_ShowSelRealEstate(const QString &message, TOxalFormF *caller)
{
    Vell_ShowPropSearch<TVell_SelReasF>(message, caller);
}
