/*
 * Turns stored collection settings into checked values that can be put into SQL.
 * Vell_ReadCollActionLists reads four keys through one parser and picks the debt column by the
 * caller's rule. Vell_InListCondition then writes such a list of numbers as a condition.
 */
#include "Vell_CollActionLists.h"

#include <Oxal_DbIni.h>
#include <Oxal_TextSplit.h>
#include <Oxal_Types.h>
#include <Vell_Fields.h>

#include <QStringList>

#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString collListsSection = u"COLL_SETTINGS"_s;
// A case field of the number type.
constexpr int collListsCaseGroup = 10000;
constexpr int collListsNumberType = 200;

QList<int> collListOfKey(TOxalDataSet &dbIni, const QString &key)
{
    try {
        return Vell_CommaIntList(DbReadString(dbIni, collListsSection, key, QString()));
    } catch (const EOxalConvertError &error) {
        // The parser knows only the text, so the key is put in front here to show which setting
        // has to be corrected.
        throw EOxalConvertError(key + u": "_s + error.message());
    }
}

QString collDebtColumn(TOxalDataSet &dbIni, TVell_DebtFieldRule rule)
{
    // A missing switch reads as false, so under this rule the debt column stays empty until the
    // switch is stored as on.
    if (rule == TVell_DebtFieldRule::WhenSwitchedOn && !DbReadBool(dbIni, collListsSection, u"OFEILH_FIELD_USE"_s, false))
        return {};
    const int field = DbReadInteger(dbIni, collListsSection, u"OFEILH_FIELD"_s, 0);
    // A missing field number reads as 0 and stops here; a field of another group or type also
    // counts as no debt field.
    if (field < 1 || Vell_UsrFieldGroup(field) != collListsCaseGroup || Vell_UsrFieldType(field) != collListsNumberType)
        return {};
    return Vell_UsrFieldName(field, 0);
}

} // namespace

QList<int> Vell_CommaIntList(const QString &text)
{
    // Marks slots the parser did not fill. "12, 40" has one comma and so gets two slots; slots
    // still holding the marker are dropped below, which means the lowest 32-bit number cannot
    // itself be an ID.
    constexpr qint32 unused = std::numeric_limits<qint32>::min();
    std::vector<qint32> numbers(std::size_t(text.count(u',') + 1), unused);
    Oxal_DelimStrToIntArray(text.trimmed(), u","_s, numbers);
    QList<int> ids;
    for (qint32 id : numbers)
        if (id != unused)
            ids.append(id);
    return ids;
}

QString Vell_InListCondition(const QString &field, const QList<int> &ids)
{
    if (ids.isEmpty())
        return u"(1=0)"_s;
    QStringList numbers;
    for (int id : ids)
        numbers.append(QString::number(id));
    return u"(%1 in (%2))"_s.arg(field, numbers.join(u','));
}

TVell_CollActionLists Vell_ReadCollActionLists(TOxalDataSet &dbIni, TVell_DebtFieldRule rule)
{
    TVell_CollActionLists lists;
    lists.Payments = collListOfKey(dbIni, u"PAYMENTS"_s);
    lists.Promises = collListOfKey(dbIni, u"YPOSXESEIS"_s);
    lists.Conversations = collListOfKey(dbIni, u"COMM_WITH_SAME"_s);
    lists.InitialDebts = collListOfKey(dbIni, u"OFEILES"_s);
    lists.DebtColumn = collDebtColumn(dbIni, rule);
    return lists;
}
