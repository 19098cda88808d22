/*
 * Turns the ID in a report cell into the name it stands for, choosing the lookup by the field's
 * name. The upper-cased name runs through an ordered table of tests; the first that matches
 * rewrites the value in place and decides the answer. A name that no test matches leaves the value
 * untouched and answers false, the same answer as a converted user name.
 */
#include "Vell_XlsCellValue.h"

#include "Vell_ReportFunctions.h"

#include <OxalGlobals.h>
#include <Vell_Lookups.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

enum class TMatch { BeginsWith, EndsWithin, AfterDataSet };

// One test of the conversion: how the marker is found, what the value becomes
// and whether that is final.
struct TCellConversion
{
    TMatch match;
    QString marker;
    int within; // for EndsWithin: the marker lies in this many last characters
    std::function<QString(int id)> convert;
    bool final;
};

bool matches(const TCellConversion &test, const QString &field)
{
    switch (test.match) {
    case TMatch::BeginsWith:
        return field.startsWith(test.marker);
    case TMatch::EndsWithin:
        return Vell_FieldNameEndsWith(test.marker, test.within, field);
    case TMatch::AfterDataSet:
        // At least one character must stand before the marker: "Q##SY_COUNTRY" gives 1 and
        // matches, "##SY_COUNTRY" gives 0 and does not, and a missing marker gives -1. What
        // follows the marker is not looked at.
        return field.indexOf(test.marker) >= 1;
    }
    return false;
}

const QList<TCellConversion> &conversions()
{
    const auto category = [](int id) { return Get_VC_Descr(id); };
    const auto user = [](int id) { return Get_UserName(id); };
    const auto place = [](int id) { return Get_MPL_Descr(id); };
    const auto actionType = [](int id) { return Get_ET_Descr(id); };
    // The order counts, because the caller stops at the first match. The list is built on the
    // first call and kept.
    static const QList<TCellConversion> tests = {
        {TMatch::BeginsWith, u"YP_STATUS"_s, 0, category, true},
        {TMatch::EndsWithin, u"_USER"_s, 5, user, false},
        {TMatch::EndsWithin, u"_USER_INS"_s, 9, user, false},
        {TMatch::EndsWithin, u"_USER_UPD"_s, 9, user, false},
        {TMatch::EndsWithin, u"_DIKAST"_s, 7, place, true},
        {TMatch::EndsWithin, u"_DOY"_s, 4, place, true},
        {TMatch::BeginsWith, u"YP_CATEG"_s, 0, category, true},
        {TMatch::EndsWithin, u"_USRCAT"_s, 8, category, true},
        {TMatch::AfterDataSet, u"##SY_COUNTRY"_s, 0, category, true},
        {TMatch::EndsWithin, u"_CUSTST"_s, 7, category, true},
        {TMatch::AfterDataSet, u"##SY_EPAGID"_s, 0, category, true},
        {TMatch::AfterDataSet, u"##EN_CATEG"_s, 0, actionType, true},
        // A field of no dataset: the marker stands at the very start.
        {TMatch::BeginsWith, u"##SY_COMPTYPEID"_s, 0, category, true},
        {TMatch::AfterDataSet, u"##YP_PLACE"_s, 0, category, true},
        {TMatch::AfterDataSet, u"##YP_STATUS"_s, 0, category, true},
    };
    return tests;
}

} // namespace

bool Vell_ConvertXlsCellValue(const QString &field, QVariant &value)
{
    const QString upper = field.toUpper();
    for (const TCellConversion &test : conversions()) {
        if (!matches(test, upper))
            continue;
        // The ID is replaced by text, so converting the same value twice would look up whatever
        // number the name reads as, usually 0.
        value = test.convert(value.toInt());
        return test.final;
    }
    return false;
}
