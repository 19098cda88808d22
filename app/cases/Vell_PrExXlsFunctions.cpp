#include "Vell_PrExXlsFunctions.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_SheetReport.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using TIdLookup = std::function<QString(int id)>;

// Where the functions read their values: the run's tables, else the
// window's datasets at their current rows.
class TFunctionData
{
public:
    TFunctionData(const TOxalSheetReport &report, QObject &window) : m_report(report), m_window(window) {}

    TOxalDataSet *dataSet(const QVariant &name) const
    {
        return m_window.findChild<TOxalDataSet *>(name.toString());
    }

    bool known(const QVariant &name) const { return m_report.hasTable(name.toString()) || dataSet(name); }

    QVariant value(const QVariant &name, const QVariant &field) const
    {
        if (m_report.hasTable(name.toString()))
            return m_report.currentValue(name.toString(), field.toString());
        const TOxalDataSet *source = dataSet(name);
        const TOxalField *found = source && !source->isEmpty() ? source->findField(field.toString()) : nullptr;
        return found ? found->value() : QVariant();
    }

private:
    const TOxalSheetReport &m_report;
    QObject &m_window;
};

void addIdFunction(TOxalSheetReport &report, const TFunctionData &data, const QString &name, TIdLookup lookup)
{
    report.setFunction(name, [data, lookup](const QVariantList &parameters) {
        if (parameters.size() != 2)
            return QVariant();
        return QVariant(lookup(data.value(parameters[0], parameters[1]).toInt()));
    });
}

// Dataset A's `fieldA` on the row whose `keyA` holds the value of B's `fieldB`.
QVariant syRecFieldValue(const TFunctionData &data, const QVariantList &parameters)
{
    if (parameters.size() != 5 || !data.dataSet(parameters[2]))
        return {};
    const TOxalDataSet *source = data.dataSet(parameters[0]);
    if (!source)
        return {};
    const int key = source->fieldIndex(parameters[1].toString());
    const int wanted = source->fieldIndex(parameters[4].toString());
    const QVariant sought = data.value(parameters[2], parameters[3]);
    if (key < 0 || wanted < 0 || sought.isNull())
        return {};
    for (int row = 0; row < source->recordCount(); ++row)
        if (source->valueAt(row, key) == sought)
            return source->valueAt(row, wanted);
    return {};
}

// Any field of a dataset as text; a stored password is never given out.
QVariant recordField(const TFunctionData &data, const QVariantList &parameters)
{
    if (parameters.size() != 2 || parameters[1].toString().toUpper() == u"USR_PASSW"_s)
        return QString();
    const QVariant value = data.value(parameters[0], parameters[1]);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

void Vell_RegisterPrExFunctions(TOxalSheetReport &report, QObject &window)
{
    const TFunctionData data(report, window);
    addIdFunction(report, data, u"XGet_UserName"_s, [](int id) { return Get_UserName(id); });
    for (const QString &name : {u"XGet_DoyName"_s, u"XGet_TaxOfName"_s, u"XGet_DikastName"_s, u"XGet_CourtName"_s,
                                u"XGet_LandRegName"_s})
        addIdFunction(report, data, name, [](int id) { return Get_MPL_Descr(id); });
    addIdFunction(report, data, u"XGet_VC_Descr"_s, [](int id) { return Get_VC_Descr(id); });
    addIdFunction(report, data, u"XGet_VC_FullDescr"_s, [](int id) { return Get_VC_FullDescr(id); });
    addIdFunction(report, data, u"XGet_ET_Descr"_s, [](int id) { return Get_ET_Descr(id); });
    addIdFunction(report, data, u"XGet_ET_4LevDescr"_s, [](int id) { return GET_ET_4LevDESCR(id); });
    addIdFunction(report, data, u"XGet_DocDirection"_s, [](int code) { return Get_DocDirection(code); });
    report.setFunction(u"XGet_UsrDefName"_s, [](const QVariantList &parameters) {
        return parameters.size() == 1 ? QVariant(Get_UserDefName(parameters[0].toInt())) : QVariant();
    });
    report.setFunction(u"XGet_SyRecFldValue"_s,
                       [data](const QVariantList &parameters) { return syRecFieldValue(data, parameters); });
    report.setFunction(u"XGet_UsrRecField"_s,
                       [data](const QVariantList &parameters) { return recordField(data, parameters); });
}
