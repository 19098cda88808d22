/*
 * Builds the property search from text, date-range, category and number-pair criteria, each bound
 * to a column or to a function that makes its SQL condition. Make_Join supplies the head of the
 * statement, and showList passes the resulting set to the property list.
 */
#include "Vell_SelPropF.h"

#include "Vell_AllPropF.h"

#include <Oxal_HTMLCheckBox.h>
#include <Oxal_SqlDateCondition.h>

using namespace Qt::StringLiterals;

QString Vell_EncumbranceCondition(const QString &barhJoin, const QString &owner, double from, double to)
{
    // Nothing to add up gives a null sum, which no between accepts, so "none at all" needs its own
    // test. Limits 0 and 5000 therefore find sums up to 5000 but not properties without
    // encumbrances.
    if (from == 0 && to == 0)
        return u"(not exists (select 1 from T_PROP_BARH %1 where %2))"_s.arg(barhJoin, owner);
    return u"((select sum(PROPBA_AMOUNT) from T_PROP_BARH %1 where %2) between %3 and %4)"_s.arg(
        barhJoin, owner, Oxal_AmountToSQLStr(diFirebird, from), Oxal_AmountToSQLStr(diFirebird, to));
}

TVell_SelPropF::TVell_SelPropF(QWidget *parent)
    : TVell_BaseSelPropF({u"SELECT_PROPERTIES"_s, u"Select_Properties.ini"_s, u"SEL_PROP"_s, 63}, parent)
{
    // SY_SNAME belongs to T_SYNALL, so this criterion works only with the join that Make_Join adds
    // when Owner is checked.
    OwnerE = addText(u"Owner"_s, u"Ονομ/μο Ιδιοκτήτη:"_s, u"SY_SNAME"_s);
    StreetE = addText(u"Street"_s, u"Δ/νση:"_s, u"FKESH_ANSI_GR_UPPERCASE(PROP_STREET)"_s);
    CityE = addText(u"City"_s, u"Πόλη:"_s, u"FKESH_ANSI_GR_UPPERCASE(PROP_CITY)"_s);
    ZipE = addText(u"Zip"_s, u"TK:"_s, u"FKESH_ANSI_GR_UPPERCASE(PROP_ZIP)"_s);
    DateDFT = addRange(u"Date"_s, u"Ημερ:"_s, u"PROP_DATE"_s);
    InsDFT = addRange(u"Ins"_s, u"Εισαγωγή:"_s, u"PROP_WHEN_INS"_s);
    UpdDFT = addRange(u"Upd"_s, u"Τελ.Τροποπ/ση:"_s, u"PROP_WHEN_LUPD"_s);
    KindB = addCategory(u"Kind"_s, u"Είδος Ακινήτου:"_s, KindList, u"PROP_TYPE"_s);
    OwnTypeB = addCategory(u"OwnType"_s, u"Είδος Κυριότητας:"_s, OwnTypeList, u"PROP_OWNTYPE"_s);
    std::tie(BarhFromE, BarhToE) = addPair(u"Barh"_s, u"Μέ Βάρη:"_s, 0, [](double from, double to) {
        return Vell_EncumbranceCondition(QString(), u"PROPBA_PROPERTY=T_PROPERTIES.PROP_ID"_s, from, to);
    });
}

QStringList TVell_SelPropF::Make_Join() const
{
    QStringList lines{u"select distinct PROP_ID from T_PROPERTIES"_s};
    if (checkOf(u"Owner"_s)->Checked())
        lines << u"join T_SYNALL on PROP_SYNALL=SY_ID"_s;
    return lines;
}

void TVell_SelPropF::showList(int setID, int count)
{
    // The message and the caller travel on to the list.
    Vell_ShowAllProp(setID, count, Message, CallBackWind);
}

void Vell_ShowSelProp(const QString &message, TOxalFormF *caller)
{
    Vell_ShowPropSearch<TVell_SelPropF>(message, caller);
}
