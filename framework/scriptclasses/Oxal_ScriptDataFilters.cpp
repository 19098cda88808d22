// A script's filters on a dataset: the filter text with its options, the
// OnFilterRecord procedure, and the Find… walk over the rows they accept.
#include "Oxal_ScriptData.h"

#include "Oxal_ScriptObjects.h"

#include <Oxal_DataSet.h>
#include <Oxal_DataSetFilterText.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptHost.h>

#include <utility>

namespace {

using TDataFiltersValue = TOxalScriptValue;

// The filters of one dataset, kept as its child. The text's predicate
// reads fields by position, so it is made again whenever the fields change.
class TDataFiltersState : public QObject
{
public:
    explicit TDataFiltersState(TOxalDataSet &dataSet) : QObject(&dataSet) {}

    QString text;
    TOxalFilterOptions options;
    TOxalDataSet::Filter recordFilter;

    // Throws TOxalFilterTextError. A dataset without fields yet is parsed
    // once it has them.
    void parse(const TOxalDataSet &dataSet)
    {
        if (dataSet.fieldCount() == 0) {
            m_parsed = false;
            return;
        }
        m_textFilter = text.trimmed().isEmpty() ? TOxalDataSet::Filter() : Oxal_FilterFromText(dataSet, text, options);
        m_parsedFields = dataSet.fieldListGeneration();
        m_parsed = true;
    }

    bool accepts(const TOxalDataSet &dataSet)
    {
        if (!m_parsed || m_parsedFields != dataSet.fieldListGeneration()) {
            try {
                parse(dataSet);
            } catch (const TOxalFilterTextError &error) {
                m_textFilter = {};
                OxalScriptData::keepError(QString::fromUtf8(error.what()), QStringLiteral("EDatabaseError"));
            }
        }
        if (m_textFilter && !m_textFilter(dataSet))
            return false;
        return !recordFilter || recordFilter(dataSet);
    }

private:
    TOxalDataSet::Filter m_textFilter;
    quint64 m_parsedFields = 0;
    bool m_parsed = false;
};

TDataFiltersState &dataFiltersOf(TOxalDataSet &dataSet)
{
    for (QObject *child : dataSet.children()) {
        if (auto *state = dynamic_cast<TDataFiltersState *>(child))
            return *state;
    }
    auto *state = new TDataFiltersState(dataSet);
    dataSet.setFilter([state](const TOxalDataSet &d) { return state->accepts(d); });
    return *state;
}

// A new text or new options take effect only when they parse; the old ones stay otherwise.
void dataFiltersChange(TOxalDataSet &dataSet, QString text, TOxalFilterOptions options)
{
    TDataFiltersState &state = dataFiltersOf(dataSet);
    std::swap(state.text, text);
    std::swap(state.options, options);
    try {
        state.parse(dataSet);
    } catch (const TOxalFilterTextError &error) {
        state.text = text;
        state.options = options;
        state.parse(dataSet);
        OxalScriptData::databaseError(QString::fromUtf8(error.what()));
    }
    if (dataSet.isFiltered())
        OxalScriptData::run([&] { dataSet.refreshFilter(); });
}

// The first row from `from` on, in steps of `step`, that the filters
// accept, made current with one scroll; false, and no move, when none.
bool dataFiltersFind(TOxalDataSet &dataSet, int from, int step)
{
    TDataFiltersState &state = dataFiltersOf(dataSet);
    const TOxalBookmark start = dataSet.bookmark();
    TOxalBookmark found;
    {
        // The walk itself is no scroll of the script's.
        auto before = std::exchange(dataSet.beforeScroll, {});
        auto after = std::exchange(dataSet.afterScroll, {});
        dataSet.disableControls();
        for (int position = from; position >= 0 && position < dataSet.recordCount(); position += step) {
            if (dataSet.setPosition(position) && state.accepts(dataSet)) {
                found = dataSet.bookmark();
                break;
            }
        }
        if (start.isValid())
            dataSet.gotoBookmark(start);
        dataSet.enableControls();
        dataSet.beforeScroll = std::move(before);
        dataSet.afterScroll = std::move(after);
    }
    return found.isValid() && dataSet.gotoBookmark(found);
}

void dataFiltersFindMethod(TOxalScriptClass &cls, const char *name, int (*from)(const TOxalDataSet &), int step)
{
    cls.addMethod(QStringLiteral("function %1: Boolean").arg(QLatin1StringView(name)), [from, step](TOxalScriptCall &call) {
        TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
        if (!dataSet.isActive())
            OxalScriptData::databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
        bool found = false;
        OxalScriptData::run([&] { found = dataFiltersFind(dataSet, from(dataSet), step); });
        return TDataFiltersValue(found);
    });
}

TOxalFilterOptions dataFiltersOptions(quint64 bits)
{
    TOxalFilterOptions options;
    if (bits & 1)
        options |= TOxalFilterOption::CaseInsensitive;
    if (bits & 2)
        options |= TOxalFilterOption::NoPartialCompare;
    return options;
}

void declareFilterProperties(TOxalScriptClass &cls)
{
    cls.addProperty(
           QStringLiteral("property Filter: string"),
           [](TOxalScriptCall &call) { return TDataFiltersValue(dataFiltersOf(OxalScriptData::dataSetOf(call)).text); },
           [](TOxalScriptCall &call) {
               TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
               dataFiltersChange(dataSet, call.arg(0).toString(), dataFiltersOf(dataSet).options);
               return TDataFiltersValue();
           })
        .addProperty(
            QStringLiteral("property FilterOptions: TFilterOptions"),
            [](TOxalScriptCall &call) {
                return TDataFiltersValue::set(quint64(dataFiltersOf(OxalScriptData::dataSetOf(call)).options.toInt()));
            },
            [](TOxalScriptCall &call) {
                TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
                const TOxalScriptValue &value = call.arg(0);
                const quint64 bits = value.kind() == TOxalScriptValue::Kind::Set ? value.mask() : quint64(value.toInteger());
                dataFiltersChange(dataSet, dataFiltersOf(dataSet).text, dataFiltersOptions(bits));
                return TDataFiltersValue();
            })
        .addProperty(
            QStringLiteral("property Filtered: Boolean"),
            [](TOxalScriptCall &call) { return TDataFiltersValue(OxalScriptData::dataSetOf(call).isFiltered()); },
            [](TOxalScriptCall &call) {
                TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
                dataFiltersOf(dataSet);
                const bool filtered = call.arg(0).toBoolean();
                OxalScriptData::run([&] { dataSet.setFiltered(filtered); });
                return TDataFiltersValue();
            });
}

} // namespace

namespace OxalScriptData {

void declareFilters(TOxalScriptClass &cls, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    declareFilterProperties(cls);
    dataFiltersFindMethod(cls, "FindFirst", [](const TOxalDataSet &) { return 0; }, 1);
    dataFiltersFindMethod(cls, "FindLast", [](const TOxalDataSet &d) { return d.recordCount() - 1; }, -1);
    dataFiltersFindMethod(cls, "FindNext", [](const TOxalDataSet &d) { return d.position() + 1; }, 1);
    dataFiltersFindMethod(cls, "FindPrior", [](const TOxalDataSet &d) { return d.position() - 1; }, -1);
    const QString event = QStringLiteral("ONFILTERRECORD");
    std::weak_ptr<TOxalScriptObjects> weakObjects = objects;
    cls.addProperty(
        QStringLiteral("property OnFilterRecord: TFilterRecordEvent"),
        [event](TOxalScriptCall &call) {
            OxalScriptData::dataSetOf(call);
            return OxalScriptObjects::guardOf(call).eventRoutine(event);
        },
        [event, weakObjects](TOxalScriptCall &call) {
            TOxalDataSet &dataSet = OxalScriptData::dataSetOf(call);
            TOxalScriptGuard &guard = OxalScriptObjects::guardOf(call);
            if (guard.bindEvent(event, call.arg(0))) {
                const TOxalDataEventFire fire = eventFire(guard, weakObjects.lock(), event);
                dataFiltersOf(dataSet).recordFilter = [fire](const TOxalDataSet &) {
                    QList<TOxalScriptValue> accept {TOxalScriptValue(true)};
                    return fire(accept, nullptr) && accept.constFirst().toBoolean();
                };
            }
            if (dataSet.isFiltered())
                OxalScriptData::run([&] { dataSet.refreshFilter(); });
            return TDataFiltersValue();
        });
}

} // namespace OxalScriptData
