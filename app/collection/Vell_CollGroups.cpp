#include "Vell_CollGroups.h"

#include <Oxal_TextSplit.h>
#include <Oxal_Types.h>

#include <array>

using namespace Qt::StringLiterals;

bool Vell_CollGroupIsEconomic(int group)
{
    return (group >= 7 && group <= 10) || group == 31 || group == 32;
}

bool Vell_CollGroupIsDerived(int group)
{
    return group == 3 || group == 6;
}

bool Vell_CollGroupIsFree(int group)
{
    return (group >= 21 && group <= 23) || group == 31 || group == 32;
}

QString Vell_CollGroupInfo(int group)
{
    if (!Vell_CollGroupIsFree(group))
        return u"Προκαθορισμένο Σύνολο"_s;
    return Vell_CollGroupIsEconomic(group) ? u"Πρόσθετο Σύνολο Κιν.Οικονομικών"_s
                                           : u"Πρόσθετο Σύνολο Κιν.Εξέλιξης και Λοιπών"_s;
}

QString Vell_CollDerivedInfo(int group)
{
    if (group == 3)
        return u"Υπολογίζεται από τις ομάδες 1 και 2"_s;
    if (group == 6)
        return u"Υπολογίζεται από τις ομάδες 4 και 5"_s;
    return {};
}

QStringList Vell_CollKindCaptions()
{
    return {u"Δεν Χρησιμοποιείται"_s, u"Αριθμός Κινήσεων"_s, u"Τελ.Ημερ.Κίνησης"_s, u"1η Ημερ.Κίνησης"_s,
            u"Σύνολο Αξίας Κινήσεων"_s};
}

QList<int> Vell_CollGroupTypes(const QString &stored)
{
    std::array<qint32, Vell_CollGroupMaxTypes> places;
    places.fill(-1);
    // A part that is no number ends the list where it stands.
    try {
        Oxal_DelimStrToIntArray(stored.trimmed(), u","_s, places);
    } catch (const EOxalConvertError &) {
    }
    QList<int> types;
    for (qint32 id : places) {
        if (id <= 0)
            break;
        types.append(id);
    }
    return types;
}

QString Vell_CollGroupTypesText(const QList<int> &types)
{
    QStringList ids;
    for (int id : types)
        ids.append(QString::number(id));
    return ids.join(u',');
}
