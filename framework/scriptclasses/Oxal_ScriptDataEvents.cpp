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

TOxalDataSet *dataEventsDataSet(QObject *target)
{
    return qobject_cast<TOxalDataSet *>(target);
}

} // namespace

namespace OxalScriptData {

TOxalDataEventFire eventFire(TOxalScriptGuard &guard, const std::shared_ptr<TOxalScriptObjects> &objects,
                             const QString &name)
{
    QPointer<TOxalScriptGuard> guarded(&guard);
    std::weak_ptr<TOxalScriptObjects> weakObjects = objects;
    const QString upper = name.toUpper();
    return [guarded, weakObjects, upper](QList<TOxalScriptValue> &args) {
        const std::shared_ptr<TOxalScriptObjects> live = weakObjects.lock();
        if (!live || !guarded || !guarded->fire(upper, args))
            return true;
        const TOxalScriptError &error = live->script().error();
        if (error.isEmpty())
            return true;
        keepError(error.message);
        return false;
    };
}

void declareEvents(TOxalScriptClass &cls, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    const QString type = QStringLiteral("TDataSetNotifyEvent");
    std::weak_ptr<TOxalScriptObjects> weakObjects = objects;
    for (const TDataEventsBefore &event : dataEventsBefore) {
        const QString name = QLatin1StringView(event.name);
        OxalStdClasses::addEvent(cls, name, type, [event, name, weakObjects](QObject *target, TOxalScriptGuard &guard) {
            TOxalDataSet *dataSet = dataEventsDataSet(target);
            if (!dataSet)
                return;
            const TOxalDataEventFire fire = eventFire(guard, weakObjects.lock(), name);
            TOxalDataSet::Guard previous = dataSet->*event.member;
            dataSet->*event.member = [previous, fire](TOxalDataSet &d) {
                if (previous && !previous(d))
                    return false;
                QList<TOxalScriptValue> none;
                return fire(none);
            };
        });
    }
    for (const TDataEventsAfter &event : dataEventsAfter) {
        const QString name = QLatin1StringView(event.name);
        OxalStdClasses::addEvent(cls, name, type, [event, name, weakObjects](QObject *target, TOxalScriptGuard &guard) {
            TOxalDataSet *dataSet = dataEventsDataSet(target);
            if (!dataSet)
                return;
            const TOxalDataEventFire fire = eventFire(guard, weakObjects.lock(), name);
            TOxalDataSet::Event previous = dataSet->*event.member;
            dataSet->*event.member = [previous, fire](TOxalDataSet &d) {
                if (previous)
                    previous(d);
                QList<TOxalScriptValue> none;
                fire(none);
            };
        });
    }
}

} // namespace OxalScriptData
