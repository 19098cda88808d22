#pragma once

#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_ScriptValue.h>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>

class QObject;
class TOxalDbParam;
class TOxalQuery;
class TOxalScript;

// The groups of the direct SQL module and the helpers they share. Every
// object reaches a script through its guard (Oxal_ScriptObjects), so that
// a script can hand back only what it was given, and an object deleted by
// the program is a script error.
namespace OxalDbRtti {

using TObjectsPtr = std::shared_ptr<TOxalScriptObjects>;

void declareTables(TOxalScript &script, const TObjectsPtr &objects);
void declareConnection(TOxalScript &script, const TObjectsPtr &objects);
void declareParam(TOxalScript &script);
void declareQueryUpd(TOxalScript &script, const TObjectsPtr &objects);
void declareQuery(TOxalScript &script, const TObjectsPtr &objects);
void declareTransaction(TOxalScript &script, const TObjectsPtr &objects);
// TOxalDbParams: the plain query's Params and Parameters lists.
void declareParamLists(TOxalScript &script);
void declareQueryParamLists(TOxalScriptClass &cls);

// TDataAction and TDataSetErrorEvent.
void declareEventTypes(TOxalScript &script);
void declareConnectionEvents(TOxalScriptClass &cls, const TObjectsPtr &objects);
void declareTransactionEvents(TOxalScriptClass &cls, const TObjectsPtr &objects);
// The plain query's events, the refusals of delete, edit and post among them.
void declareQueryEvents(TOxalScriptClass &cls, const TObjectsPtr &objects);
// The plain query's delete, edit or post for a script, inside
// OxalScriptData::run: a refusal goes
// the way the script's error routine chose (daFail raises EDatabaseError
// with the refusal's message, daAbort EAbort, daRetry runs it again).
void runRefusable(TOxalQuery &query, bool (TOxalQuery::*operation)());

template <class T>
T &self(const TOxalScriptCall &call)
{
    return *OxalScriptObjects::target<T>(call);
}

// A program object as a script value: nil for none.
TOxalScriptValue objectValue(const TOxalScriptCall &call, QObject *object);
// The object argument `index` as T: nil gives none, another kind EInvalidCast.
template <class T>
T *objectArgument(const TOxalScriptCall &call, int index)
{
    QObject *object = OxalScriptObjects::argumentObject(call, index);
    if (!object)
        return nullptr;
    if (T *typed = qobject_cast<T *>(object))
        return typed;
    OxalScriptObjects::wrongKind(call, object);
}

// A parameter of `owner` as a TOxalDbParam value: each use finds it again
// through `find`, so that a statement re-read since does not leave the
// script holding a parameter that is gone.
using TParamFind = std::function<TOxalDbParam *()>;
TOxalScriptValue paramValue(const TOxalScriptCall &call, QObject *owner, TParamFind find);
// The parameter `name` of `query` while the query lives and its statement has one.
template <class T>
TParamFind paramFinder(T &query, const QString &name)
{
    QPointer<T> guarded(&query);
    return [guarded, name]() -> TOxalDbParam * {
        try {
            return guarded ? guarded->ParamByName(name) : nullptr;
        } catch (const std::exception &) {
            return nullptr;
        }
    };
}

template <class V>
V argumentAs(const TOxalScriptValue &value)
{
    if constexpr (std::is_same_v<V, QString>)
        return value.toString();
    else if constexpr (std::is_same_v<V, bool>)
        return value.toBoolean();
    else
        return V(value.toInteger());
}

template <class V>
TOxalScriptValue valueOf(const V &value)
{
    if constexpr (std::is_enum_v<V>)
        return TOxalScriptValue(int(value));
    else
        return TOxalScriptValue(value);
}

// A property of T served by its getter and, when given, its setter.
template <class T, class R, class A>
void property(TOxalScriptClass &cls, const QString &declaration, R (T::*read)() const, void (T::*write)(A))
{
    using Value = std::remove_cvref_t<A>;
    cls.addProperty(
        declaration, [read](TOxalScriptCall &call) { return valueOf((self<T>(call).*read)()); },
        [write](TOxalScriptCall &call) {
            T &object = self<T>(call);
            (object.*write)(argumentAs<Value>(call.arg(0)));
            return TOxalScriptValue();
        });
}

template <class T, class R>
void readOnly(TOxalScriptClass &cls, const QString &declaration, R (T::*read)() const)
{
    cls.addProperty(declaration, [read](TOxalScriptCall &call) { return valueOf((self<T>(call).*read)()); });
}

} // namespace OxalDbRtti
