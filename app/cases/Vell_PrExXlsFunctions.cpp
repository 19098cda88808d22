/*
 * Registers named functions on a sheet report, through which an Excel template turns values of its
 * rows into names, texts and case data. A call usually names a dataset and a field; TFunctionData
 * resolves the pair to a value, and a helper hands it to a lookup, searches a dataset for it or
 * runs a query with it. The handlers keep copies of TFunctionData, which itself holds only
 * references, so the report and the window must outlive every call. Bad parameters and missing
 * data give an empty result, not an error.
 */
#include "Vell_PrExXlsFunctions.h"

#include "Vell_CIMemo.h"
#include "Vell_PrExF.h"
#include "Vell_ReportFunctions.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Types.h>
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
    TFunctionData(const TOxalSheetReport &report, TVell_PrExF &window) : m_report(report), m_window(window) {}

    TVell_PrExF &window() const { return m_window; }

    // Finds the dataset by its Qt object name among the window's children at any depth, so
    // renaming a dataset object breaks the templates that mention it.
    TOxalDataSet *dataSet(const QVariant &name) const
    {
        return m_window.findChild<TOxalDataSet *>(name.toString());
    }

    bool known(const QVariant &name) const { return m_report.hasTable(name.toString()) || dataSet(name); }

    // A table of the run wins over a window dataset of the same name. An unknown dataset, an empty
    // one or an unknown field gives an invalid QVariant, which callers see as null or, through
    // toInt(), as 0.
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
    TVell_PrExF &m_window;
};

// Wraps a lookup by ID as a function of two parameters, dataset and field. The lambda copies both
// `data` and `lookup`, since it runs long after this call has returned. A missing value reaches
// the lookup as ID 0.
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
    // The parameters come in the order A, keyA, B, fieldB, fieldA. For ("Users", "ID", "Cases",
    // "Owner", "Name") the current Owner of Cases is sought in the ID field of Users, and the Name
    // on that row is returned.
    if (parameters.size() != 5 || !data.dataSet(parameters[2]))
        return {};
    const TOxalDataSet *source = data.dataSet(parameters[0]);
    if (!source)
        return {};
    const int key = source->fieldIndex(parameters[1].toString());
    const int wanted = source->fieldIndex(parameters[4].toString());
    const QVariant sought = data.value(parameters[2], parameters[3]);
    // A null value stops here, so that it cannot match a row whose key is null too.
    if (key < 0 || wanted < 0 || sought.isNull())
        return {};
    // The first matching row wins; later duplicates are not looked at.
    for (int row = 0; row < source->recordCount(); ++row)
        if (source->valueAt(row, key) == sought)
            return source->valueAt(row, wanted);
    return {};
}

// Any field of a dataset as text; a stored password is never given out.
QVariant recordField(const TFunctionData &data, const QVariantList &parameters)
{
    // The field name is upper-cased first, so the test holds however the template spells it. This
    // function answers with an empty string, where its neighbours give an invalid value.
    if (parameters.size() != 2 || parameters[1].toString().toUpper() == u"USR_PASSW"_s)
        return QString();
    const QVariant value = data.value(parameters[0], parameters[1]);
    return value.isNull() ? QString() : value.toString();
}

// The persons or users of the case whose ID the field holds, through the
// application's case hook.
QVariant caseUsers(const TFunctionData &data, const QVariantList &parameters)
{
    if (parameters.size() != 4)
        return {};
    const int caseId = data.value(parameters[0], parameters[1]).toInt();
    return Get_CaseUsers(caseId, parameters[2].toInt(), parameters[3].toString());
}

// A typed value of the internal memo of the case whose ID the field holds,
// the case read from the window's cases.
QVariant caseInternalMemoValue(const TFunctionData &data, const QVariantList &parameters)
{
    // The parameters are the dataset and field that give the case ID, then four texts passed
    // unchanged to Vell_GetFromCIMemo.
    const TOxalDataSet *cases = data.window().Internal_Case_DataSet;
    if (parameters.size() != 6 || !cases || !data.known(parameters[0]))
        return {};
    const QVariant caseId = data.value(parameters[0], parameters[1]);
    const int idField = cases->fieldIndex(u"YP_ID"_s);
    const int memoField = cases->fieldIndex(u"YP_INTERNMEMO"_s);
    // Null has to be caught before the loop, where toInt() would turn it into 0 and could match a
    // case with ID 0.
    if (caseId.isNull() || idField < 0 || memoField < 0)
        return {};
    for (int row = 0; row < cases->recordCount(); ++row) {
        if (cases->valueAt(row, idField).toInt() != caseId.toInt())
            continue;
        // A memo value that does not convert to the wanted type leaves the cell empty instead of
        // ending the run. Other exceptions pass through.
        try {
            return Vell_GetFromCIMemo(cases->valueAt(row, memoField).toString(), parameters[2].toString(),
                                      parameters[3].toString(), parameters[4].toString(), parameters[5].toString());
        } catch (const EOxalConvertError &) {
            return {};
        }
    }
    return {};
}

// The file number of the case that the earlier office system's case of the
// field's value (kept negated) was carried over into.
QVariant earlierCaseArc1(const TFunctionData &data, const QVariantList &parameters)
{
    if (parameters.size() != 2 || !data.known(parameters[0]))
        return {};
    const int earlier = data.value(parameters[0], parameters[1]).toInt();
    // This query belongs to the window and is shared, so it is closed before its SQL is replaced
    // and again once the value has been copied out.
    TOxalKbmClientQuery &query = *data.window().LocalSnapQ;
    query.close();
    query.setSQL(u"select YP_ARC1 from T_YPOTHES where YP_NEWCORVANECASE_ID = ?"_s);
    // A field value of 123 looks for -123 in YP_NEWCORVANECASE_ID.
    query.setParams({-earlier});
    QVariant arc1;
    Oxal_GuardedRun(u"XGet_OldOmbrel_Arc1"_s, [&query, &arc1] {
        query.OxalOpen();
        // With no matching row `arc1` stays invalid, and that is the result.
        if (!query.isEmpty())
            arc1 = query.fieldByName(u"YP_ARC1"_s).value();
    });
    query.close();
    return arc1;
}

} // namespace

void Vell_RegisterPrExFunctions(TOxalSheetReport &report, TVell_PrExF &window)
{
    // A local is enough here, because each handler that needs it captures its own copy.
    const TFunctionData data(report, window);
    addIdFunction(report, data, u"XGet_UserName"_s, [](int id) { return Get_UserName(id); });
    // These five names share one lookup, Get_MPL_Descr; they differ only in how a template spells
    // the call.
    for (const QString &name : {u"XGet_DoyName"_s, u"XGet_TaxOfName"_s, u"XGet_DikastName"_s, u"XGet_CourtName"_s,
                                u"XGet_LandRegName"_s})
        addIdFunction(report, data, name, [](int id) { return Get_MPL_Descr(id); });
    addIdFunction(report, data, u"XGet_VC_Descr"_s, [](int id) { return Get_VC_Descr(id); });
    addIdFunction(report, data, u"XGet_VC_FullDescr"_s, [](int id) { return Get_VC_FullDescr(id); });
    addIdFunction(report, data, u"XGet_ET_Descr"_s, [](int id) { return Get_ET_Descr(id); });
    addIdFunction(report, data, u"XGet_ET_4LevDescr"_s, [](int id) { return GET_ET_4LevDESCR(id); });
    addIdFunction(report, data, u"XGet_DocDirection"_s, [](int code) { return Get_DocDirection(code); });
    // Takes the ID itself as its single parameter, not a dataset and field, and so needs no
    // TFunctionData.
    report.setFunction(u"XGet_UsrDefName"_s, [](const QVariantList &parameters) {
        return parameters.size() == 1 ? QVariant(Get_UserDefName(parameters[0].toInt())) : QVariant();
    });
    report.setFunction(u"XGet_SyRecFldValue"_s,
                       [data](const QVariantList &parameters) { return syRecFieldValue(data, parameters); });
    report.setFunction(u"XGet_CaseUsers"_s,
                       [data](const QVariantList &parameters) { return caseUsers(data, parameters); });
    report.setFunction(u"XGet_CaseIntMemo_Data"_s,
                       [data](const QVariantList &parameters) { return caseInternalMemoValue(data, parameters); });
    report.setFunction(u"XGet_OldOmbrel_Arc1"_s,
                       [data](const QVariantList &parameters) { return earlierCaseArc1(data, parameters); });
    report.setFunction(u"XGet_UsrRecField"_s,
                       [data](const QVariantList &parameters) { return recordField(data, parameters); });
}
