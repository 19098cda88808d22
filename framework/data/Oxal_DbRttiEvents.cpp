// The events of the direct SQL module: the connection's and the
// transaction's notify events and the plain query's dataset events. The
// script's routine runs after the program's own handler; a Before… routine
// that raises stops its operation.
#include "Oxal_DbConnection.h"
#include "Oxal_DbRttiParts.h"
#include "Oxal_Query.h"
#include "Oxal_Transaction.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_StdClassesParts.h>

#include <utility>

namespace {

using TDbEventsValue = TOxalScriptValue;
using TDbEventsObjects = std::weak_ptr<TOxalScriptObjects>;

// TDataAction, as the script's error routine leaves it.
enum TDbEventsAction { daFail, daAbort, daRetry };

// What the last error routine asked of the refused operation now running.
thread_local int dbEventsAction = daFail;

// The error the script's routine raised, as an exception that stops the
// program's operation; a script's operation raises the routine's own
// exception in its place (OxalScriptData::run).
[[noreturn]] void dbEventsStop(const TDbEventsObjects &objects)
{
    const std::shared_ptr<TOxalScriptObjects> live = objects.lock();
    if (!live)
        throw TOxalScriptRuntimeError(QString());
    const TOxalScriptError &error = live->script().error();
    throw TOxalScriptRuntimeError(error.message, error.className);
}

// A notify event of T (std::function<void(T *)>): the routine gets the
// object itself as Sender.
template <class T>
void dbEventsNotify(TOxalScriptClass &cls, const char *eventName, typename T::Event T::*member,
                    const TDbEventsObjects &objects, bool stops)
{
    const QString name = QLatin1StringView(eventName);
    OxalStdClasses::addEvent(cls, name, QStringLiteral("TNotifyEvent"),
                             [member, name, objects, stops](QObject *target, TOxalScriptGuard &guard) {
                                 auto *object = qobject_cast<T *>(target);
                                 if (!object)
                                     return;
                                 const auto fire = OxalScriptData::eventFire(guard, objects.lock(), name);
                                 object->*member = [previous = object->*member, fire, objects, stops](T *sender) {
                                     if (previous)
                                         previous(sender);
                                     QList<TOxalScriptValue> none;
                                     if (!fire(none, nullptr) && stops)
                                         dbEventsStop(objects);
                                 };
                             });
}

// The query's own event handlers, which it hands to its rows whenever they
// raise one; the routine gets the rows as its DataSet.
template <class Hook, class Chain>
void dbEventsDataSet(TOxalScriptClass &cls, const char *eventName, Hook TOxalQuery::*member,
                     const TDbEventsObjects &objects, Chain chain)
{
    const QString name = QLatin1StringView(eventName);
    OxalStdClasses::addEvent(cls, name, QStringLiteral("TDataSetNotifyEvent"),
                             [member, name, objects, chain](QObject *target, TOxalScriptGuard &guard) {
                                 if (auto *query = qobject_cast<TOxalQuery *>(target))
                                     query->*member = chain(query->*member,
                                                            OxalScriptData::eventFire(guard, objects.lock(), name));
                             });
}

// An EDatabaseError object of the script with that message, made as the
// script's own EDatabaseError.Create makes one.
TDbEventsValue dbEventsErrorObject(TOxalScript &script, const QString &message)
{
    const TOxalScriptClass *cls = script.findClass(QStringLiteral("EDatabaseError"));
    const TOxalScriptMember *create = cls ? cls->findMember(QStringLiteral("CREATE")) : nullptr;
    if (!create)
        return TDbEventsValue();
    TDbEventsValue text(message);
    TOxalScriptCall call{QStringLiteral("CREATE"), nullptr, cls, std::span<TOxalScriptValue>(&text, 1), &script};
    return create->handler(call);
}

// The refusal of a delete, edit or post: the routine gets the rows, the
// error and the action, which the script's operation then follows.
void dbEventsError(TOxalScriptClass &cls, const char *eventName, TOxalQuery::ErrorEvent TOxalQuery::*member,
                   const TDbEventsObjects &objects)
{
    const QString name = QLatin1StringView(eventName);
    OxalStdClasses::addEvent(cls, name, QStringLiteral("TDataSetErrorEvent"),
                             [member, name, objects](QObject *target, TOxalScriptGuard &guard) {
                                 auto *query = qobject_cast<TOxalQuery *>(target);
                                 if (!query)
                                     return;
                                 const auto fire = OxalScriptData::eventFire(guard, objects.lock(), name);
                                 query->*member = [previous = query->*member, fire, objects](TOxalDataSet &rows,
                                                                                             const QString &error) {
                                     if (previous)
                                         previous(rows, error);
                                     const std::shared_ptr<TOxalScriptObjects> live = objects.lock();
                                     if (!live)
                                         return;
                                     QList<TOxalScriptValue> args{dbEventsErrorObject(live->script(), error),
                                                                  TDbEventsValue(int(daFail))};
                                     if (fire(args, &rows))
                                         dbEventsAction = int(args.at(1).toInteger());
                                 };
                             });
}

void declareDbEventsQueryNotify(TOxalScriptClass &cls, const TDbEventsObjects &objects)
{
    using Query = TOxalQuery;
    for (const auto &[name, member] :
         {std::pair{"BeforeOpen", &Query::BeforeOpen}, std::pair{"AfterOpen", &Query::AfterOpen},
          std::pair{"BeforeClose", &Query::BeforeClose}, std::pair{"AfterClose", &Query::AfterClose},
          std::pair{"AfterInsert", &Query::AfterInsert}, std::pair{"AfterEdit", &Query::AfterEdit},
          std::pair{"AfterPost", &Query::AfterPost}, std::pair{"AfterCancel", &Query::AfterCancel},
          std::pair{"AfterDelete", &Query::AfterDelete}, std::pair{"AfterScroll", &Query::AfterScroll},
          std::pair{"BeforeRefresh", &Query::BeforeRefresh}, std::pair{"AfterRefresh", &Query::AfterRefresh},
          std::pair{"OnCalcFields", &Query::OnCalcFields}, std::pair{"OnNewRecord", &Query::OnNewRecord}})
        dbEventsDataSet(cls, name, member, objects, OxalScriptData::chainAfter);
    for (const auto &[name, member] :
         {std::pair{"BeforeInsert", &Query::BeforeInsert}, std::pair{"BeforeEdit", &Query::BeforeEdit},
          std::pair{"BeforePost", &Query::BeforePost}, std::pair{"BeforeCancel", &Query::BeforeCancel},
          std::pair{"BeforeDelete", &Query::BeforeDelete}})
        dbEventsDataSet(cls, name, member, objects, OxalScriptData::chainBefore);
    // The query raises no before-scroll: a routine bound to it is kept and never called.
    OxalStdClasses::addEvent(cls, QStringLiteral("BeforeScroll"), QStringLiteral("TDataSetNotifyEvent"),
                             [](QObject *, TOxalScriptGuard &) {});
}

void declareDbEventsQueryFilter(TOxalScriptClass &cls, const TDbEventsObjects &objects)
{
    const QString filterEvent = QStringLiteral("OnFilterRecord");
    OxalStdClasses::addEvent(cls, filterEvent, QStringLiteral("TFilterRecordEvent"),
                             [objects, filterEvent](QObject *target, TOxalScriptGuard &guard) {
                                 auto *query = qobject_cast<TOxalQuery *>(target);
                                 if (!query)
                                     return;
                                 const auto fire = OxalScriptData::eventFire(guard, objects.lock(), filterEvent);
                                 // The routine gets the rows it filters, as the other events do.
                                 query->OnFilterRecord = [fire](const TOxalDataSet &rows) {
                                     QList<TOxalScriptValue> accept {TOxalScriptValue(true)};
                                     return fire(accept, const_cast<TOxalDataSet *>(&rows))
                                         && accept.constFirst().toBoolean();
                                 };
                             });
}

} // namespace

namespace OxalDbRtti {

void declareEventTypes(TOxalScript &script)
{
    script.addType(QStringLiteral("TDataAction = (daFail, daAbort, daRetry)"));
    script.addType(
        QStringLiteral("TDataSetErrorEvent = procedure(DataSet: TDataSet; E: EDatabaseError; var Action: TDataAction)"));
}

void declareConnectionEvents(TOxalScriptClass &cls, const TObjectsPtr &objects)
{
    using Connection = TOxalDbConnection;
    for (const auto &[name, member, stops] :
         {std::tuple{"AfterConnect", &Connection::AfterConnect, false},
          std::tuple{"BeforeConnect", &Connection::BeforeConnect, true},
          std::tuple{"AfterDisconnect", &Connection::AfterDisconnect, false},
          // Disconnecting is also how a connection is freed: it goes on, and
          // the routine's exception reaches the script after it.
          std::tuple{"BeforeDisconnect", &Connection::BeforeDisconnect, false}})
        dbEventsNotify<Connection>(cls, name, member, objects, stops);
}

void declareTransactionEvents(TOxalScriptClass &cls, const TObjectsPtr &objects)
{
    using Transaction = TOxalTransaction;
    for (const auto &[name, member, stops] :
         {std::tuple{"OnBeforeStart", &Transaction::OnBeforeStart, true},
          std::tuple{"OnAfterCommit", &Transaction::OnAfterCommit, false},
          std::tuple{"OnAfterRollBack", &Transaction::OnAfterRollBack, false}})
        dbEventsNotify<Transaction>(cls, name, member, objects, stops);
}

void declareQueryEvents(TOxalScriptClass &cls, const TObjectsPtr &objects)
{
    const TDbEventsObjects weak = objects;
    declareDbEventsQueryNotify(cls, weak);
    declareDbEventsQueryFilter(cls, weak);
    for (const auto &[name, member] :
         {std::pair{"OnDeleteError", &TOxalQuery::OnDeleteError}, std::pair{"OnEditError", &TOxalQuery::OnEditError},
          std::pair{"OnPostError", &TOxalQuery::OnPostError}})
        dbEventsError(cls, name, member, weak);
}

void runRefusable(TOxalQuery &query, bool (TOxalQuery::*operation)())
{
    for (;;) {
        dbEventsAction = daFail;
        if ((query.*operation)() || !query.DataSet())
            return;
        const int action = std::exchange(dbEventsAction, int(daFail));
        if (action == daRetry)
            continue;
        if (action == daAbort)
            OxalScriptData::raise(QStringLiteral("Operation aborted"), QStringLiteral("EAbort"));
        OxalScriptData::check(*query.DataSet(), false);
    }
}

} // namespace OxalDbRtti
