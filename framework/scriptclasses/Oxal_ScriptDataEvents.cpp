// The dataset events a script binds to its own procedures.
#include "Oxal_ScriptData.h"

#include "Oxal_ScriptObjects.h"
#include "Oxal_StdClassesParts.h"

#include <Oxal_DataSet.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptHost.h>

#include <QPointer>

namespace {

using TDataEventsGuard = TOxalDataSet::Guard TOxalDataSet::*;
using TDataEventsNotify = TOxalDataSet::Event TOxalDataSet::*;

// A Before… event stops its operation when the script's procedure raises;
// the operation's caller then raises the same exception.
struct TDataEventsBefore
{
    const char *name;
    TDataEventsGuard member;
};

struct TDataEventsAfter
{
    const char *name;
    TDataEventsNotify member;
};

const TDataEventsBefore dataEventsBefore[] = {
    {"BeforeOpen", &TOxalDataSet::beforeOpen},     {"BeforeClose", &TOxalDataSet::beforeClose},
    {"BeforeInsert", &TOxalDataSet::beforeInsert}, {"BeforeEdit", &TOxalDataSet::beforeEdit},
    {"BeforePost", &TOxalDataSet::beforePost},     {"BeforeCancel", &TOxalDataSet::beforeCancel},
    {"BeforeDelete", &TOxalDataSet::beforeDelete}, {"BeforeScroll", &TOxalDataSet::beforeScroll},
};

const TDataEventsAfter dataEventsAfter[] = {
    {"AfterOpen", &TOxalDataSet::afterOpen},     {"AfterClose", &TOxalDataSet::afterClose},
    {"AfterInsert", &TOxalDataSet::afterInsert}, {"AfterEdit", &TOxalDataSet::afterEdit},
    {"AfterPost", &TOxalDataSet::afterPost},     {"AfterCancel", &TOxalDataSet::afterCancel},
    {"AfterDelete", &TOxalDataSet::afterDelete}, {"AfterScroll", &TOxalDataSet::afterScroll},
    {"OnCalcFields", &TOxalDataSet::onCalcFields}, {"OnNewRecord", &TOxalDataSet::onNewRecord},
};

// Binding the event's routine the first time chains the dataset's hook
// after the program's own one.
template <class Hook, class Chain>
void dataEventsAdd(TOxalScriptClass &cls, const char *eventName, Hook TOxalDataSet::*member,
                   const std::weak_ptr<TOxalScriptObjects> &objects, Chain chain)
{
    const QString name = QLatin1StringView(eventName);
    OxalStdClasses::addEvent(cls, name, QStringLiteral("TDataSetNotifyEvent"),
                             [member, name, objects, chain](QObject *target, TOxalScriptGuard &guard) {
                                 auto *dataSet = qobject_cast<TOxalDataSet *>(target);
                                 if (!dataSet)
                                     return;
                                 dataSet->*member = chain(dataSet->*member,
                                                          OxalScriptData::eventFire(guard, objects.lock(), name));
                             });
}

} // namespace

namespace OxalScriptData {

TOxalDataEventFire eventFire(TOxalScriptGuard &guard, const std::shared_ptr<TOxalScriptObjects> &objects,
                             const QString &name)
{
    QPointer<TOxalScriptGuard> guarded(&guard);
    std::weak_ptr<TOxalScriptObjects> weakObjects = objects;
    const QString upper = name.toUpper();
    return [guarded, weakObjects, upper](QList<TOxalScriptValue> &args, QObject *sender) {
        const std::shared_ptr<TOxalScriptObjects> live = weakObjects.lock();
        if (!live || !guarded || !guarded->fire(upper, args, sender))
            return true;
        const TOxalScriptError &error = live->script().error();
        if (error.isEmpty())
            return true;
        keepError(error.message, error.className);
        return false;
    };
}

void declareEvents(TOxalScriptClass &cls, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    const std::weak_ptr<TOxalScriptObjects> weakObjects = objects;
    for (const TDataEventsBefore &event : dataEventsBefore)
        dataEventsAdd(cls, event.name, event.member, weakObjects, chainBefore);
    for (const TDataEventsAfter &event : dataEventsAfter)
        dataEventsAdd(cls, event.name, event.member, weakObjects, chainAfter);
}

TOxalDataSet::Guard chainBefore(TOxalDataSet::Guard previous, TOxalDataEventFire fire)
{
    return [previous = std::move(previous), fire = std::move(fire)](TOxalDataSet &d) {
        QList<TOxalScriptValue> none;
        return (!previous || previous(d)) && fire(none, &d);
    };
}

TOxalDataSet::Event chainAfter(TOxalDataSet::Event previous, TOxalDataEventFire fire)
{
    return [previous = std::move(previous), fire = std::move(fire)](TOxalDataSet &d) {
        if (previous)
            previous(d);
        QList<TOxalScriptValue> none;
        fire(none, &d);
    };
}

} // namespace OxalScriptData
