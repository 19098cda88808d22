// The plain query's parameter lists as scripts reach them: Params, the
// statement's parameters, and Parameters, the list of the Access road,
// which has no engine here and so stays empty.
#include "Oxal_DbRttiParts.h"
#include "Oxal_DbConnection.h"
#include "Oxal_Query.h"
#include "Oxal_Transaction.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptHost.h>

namespace {

using TDbParamsValue = TOxalScriptValue;

// What a script's TOxalDbParams points to: one list of one query.
struct TDbParamsList
{
    // Turns null when the program deletes the query, so a list the script still holds is caught on
    // its next use.
    QPointer<TOxalQuery> query;
    bool accessList = false;
};

// For a list handed over as an argument, where dbParamsSelf serves the list the call was made on.
// The cast is unchecked, so the value must be one that dbParamsValue built.
const TDbParamsList &dbParamsListOf(const TOxalScriptCall &call, const TOxalScriptValue &value)
{
    const auto *list = static_cast<const TDbParamsList *>(value.objectPointer());
    if (!list || !list->query)
        OxalScriptObjects::accessViolation(call);
    return *list;
}

const TDbParamsList &dbParamsSelf(const TOxalScriptCall &call)
{
    const auto *list = static_cast<const TDbParamsList *>(call.self);
    if (!list || !list->query)
        OxalScriptObjects::accessViolation(call);
    return *list;
}

// Read from the query at each call, so nothing is cached between two uses of the same list. For
// Parameters the result is empty: Count gives 0 and every index or name is refused.
QList<TOxalDbParam> dbParamsItems(const TDbParamsList &list)
{
    return list.accessList ? QList<TOxalDbParam>() : list.query->Params();
}

TDbParamsValue dbParamsValue(const TOxalScriptCall &call, TOxalQuery &query, bool accessList)
{
    auto list = std::make_shared<TDbParamsList>(TDbParamsList{&query, accessList});
    // Taken before the move below: arguments are evaluated in no fixed order, so calling
    // list.get() inside that call could find the pointer already emptied.
    void *pointer = list.get();
    return TDbParamsValue::object(pointer, call.script->findClass(QStringLiteral("TOxalDbParams")), std::move(list));
}

// Hands the item out by name, not by address, because the lists here are temporary copies. Two
// items of the same name therefore lead to the same parameter.
TDbParamsValue dbParamsItem(const TOxalScriptCall &call, const TDbParamsList &list, const QString &name)
{
    return OxalDbRtti::paramValue(call, list.query, OxalDbRtti::paramFinder(*list.query, name));
}

void declareDbParamsItems(TOxalScriptClass &cls)
{
    cls.addProperty(QStringLiteral("property Count: Integer"),
                    [](TOxalScriptCall &call) { return TDbParamsValue(dbParamsItems(dbParamsSelf(call)).size()); });
    cls.addProperty(QStringLiteral("property Items[Index: Integer]: TOxalDbParam; default"), [](TOxalScriptCall &call) {
        const TDbParamsList &list = dbParamsSelf(call);
        const QList<TOxalDbParam> items = dbParamsItems(list);
        const qint64 index = call.arg(0).toInteger();
        // With three parameters, indexes 0 to 2 pass, while -1 and 3 raise the error.
        if (index < 0 || index >= items.size())
            OxalScriptData::databaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
        return dbParamsItem(call, list, items.at(index).Name());
    });
    cls.addMethod(QStringLiteral("function ParamByName(const Value: string): TOxalDbParam"), [](TOxalScriptCall &call) {
        const TDbParamsList &list = dbParamsSelf(call);
        const QString name = call.arg(0).toString();
        // Case is ignored, and the item goes on under the list's own spelling, not the script's.
        for (const TOxalDbParam &item : dbParamsItems(list))
            if (item.Name().compare(name, Qt::CaseInsensitive) == 0)
                return dbParamsItem(call, list, item.Name());
        OxalScriptData::databaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    });
}

} // namespace

namespace OxalDbRtti {

void declareParamLists(TOxalScript &script)
{
    // Values look this class up by name when Params or Parameters is read, so it must be declared
    // on the script by then.
    declareDbParamsItems(script.addClass(QStringLiteral("TOxalDbParams"), QStringLiteral("TCollection")));
}

// Assigning a list copies its values by name; assigning Parameters does nothing.
void declareQueryParamLists(TOxalScriptClass &cls)
{
    cls.addProperty(
        QStringLiteral("property Params: TOxalDbParams"),
        [](TOxalScriptCall &call) { return dbParamsValue(call, self<TOxalQuery>(call), false); },
        [](TOxalScriptCall &call) {
            TOxalQuery &query = self<TOxalQuery>(call);
            // Assigning nil leaves the parameters as they are; any other value must be a list
            // whose query still lives.
            if (!call.arg(0).isNil())
                query.setParams(dbParamsItems(dbParamsListOf(call, call.arg(0))));
            return TDbParamsValue();
        });
    cls.addProperty(
        QStringLiteral("property Parameters: TOxalDbParams"),
        [](TOxalScriptCall &call) { return dbParamsValue(call, self<TOxalQuery>(call), true); },
        [](TOxalScriptCall &call) {
            // Called only for its check of the target object; the result is dropped.
            self<TOxalQuery>(call);
            return TDbParamsValue();
        });
}

} // namespace OxalDbRtti
