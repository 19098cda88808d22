#include "Oxal_ScriptObjects.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QCloseEvent>
#include <QMetaObject>
#include <QMutex>

namespace {

using TScriptObjectsIndex = QHash<const TOxalScript *, std::weak_ptr<TOxalScriptObjects>>;

QMutex &scriptObjectsIndexLock()
{
    static QMutex lock;
    return lock;
}

// Scripts by address; an entry outlives its objects only as an expired link.
TScriptObjectsIndex &scriptObjectsIndex()
{
    static TScriptObjectsIndex index;
    return index;
}

} // namespace

TOxalScriptGuard::TOxalScriptGuard(QObject *target, std::weak_ptr<TOxalScriptObjects> objects)
    : m_target(target), m_objects(std::move(objects))
{
}

bool TOxalScriptGuard::fire(const QString &name)
{
    QList<TOxalScriptValue> senderOnly;
    return fire(name, senderOnly);
}

bool TOxalScriptGuard::bindEvent(const QString &name, const TOxalScriptValue &routine)
{
    bool first = !m_events.contains(name);
    m_events.insert(name, routine);
    return first;
}

bool TOxalScriptGuard::fire(const QString &name, QList<TOxalScriptValue> &args, QObject *sender)
{
    std::shared_ptr<TOxalScriptObjects> objects = m_objects.lock();
    TOxalScriptValue routine = m_events.value(name);
    if (!objects || !m_target || routine.kind() != TOxalScriptValue::Kind::Routine || !routine.routinePointer()
        || !objects->script().isCompiled())
        return false;
    args.prepend(objects->wrap(sender ? sender : m_target.data()));
    objects->script().callRoutine(routine, args);
    args.removeFirst();
    return true;
}

void TOxalScriptGuard::watchTargetEvents()
{
    if (m_watching || !m_target)
        return;
    m_watching = true;
    m_target->installEventFilter(this);
}

bool TOxalScriptGuard::closeQuery()
{
    QList<TOxalScriptValue> canClose {TOxalScriptValue(true)};
    fire(QStringLiteral("ONCLOSEQUERY"), canClose);
    if (!canClose.constFirst().toBoolean())
        return false;
    constexpr int caNone = 0;
    constexpr int caHide = 1;
    QList<TOxalScriptValue> action {TOxalScriptValue(caHide)};
    fire(QStringLiteral("ONCLOSE"), action);
    return action.constFirst().toInteger() != caNone;
}

bool TOxalScriptGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        fire(QStringLiteral("ONSHOW"));
        break;
    case QEvent::FocusIn:
        fire(QStringLiteral("ONENTER"));
        break;
    case QEvent::FocusOut:
        fire(QStringLiteral("ONEXIT"));
        break;
    case QEvent::Close:
        if (!closeQuery()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

TOxalScriptObjects::TOxalScriptObjects(TOxalScript &script) : m_script(script)
{
}

TOxalScriptObjects::~TOxalScriptObjects()
{
    {
        QMutexLocker locker(&scriptObjectsIndexLock());
        auto it = scriptObjectsIndex().find(&m_script);
        if (it != scriptObjectsIndex().end() && it->expired())
            scriptObjectsIndex().erase(it);
    }
    const QList<QPointer<QObject>> owned = std::exchange(m_owned, {});
    for (const QPointer<QObject> &object : owned)
        delete object.data();
}

std::shared_ptr<TOxalScriptObjects> TOxalScriptObjects::of(TOxalScript &script)
{
    QMutexLocker locker(&scriptObjectsIndexLock());
    std::weak_ptr<TOxalScriptObjects> &entry = scriptObjectsIndex()[&script];
    std::shared_ptr<TOxalScriptObjects> objects = entry.lock();
    if (!objects) {
        objects = std::make_shared<TOxalScriptObjects>(script);
        entry = objects;
    }
    return objects;
}

void TOxalScriptObjects::mapClass(const QMetaObject *meta, const QString &className)
{
    for (auto &entry : m_classMap) {
        if (entry.first == meta) {
            entry.second = className;
            return;
        }
    }
    m_classMap.emplace_back(meta, className);
}

const TOxalScriptClass *TOxalScriptObjects::classOf(const QObject *object) const
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        for (const auto &entry : m_classMap) {
            if (entry.first == meta) {
                if (const TOxalScriptClass *cls = m_script.findClass(entry.second))
                    return cls;
            }
        }
    }
    return m_script.findClass(QStringLiteral("TComponent"));
}

TOxalScriptGuard *TOxalScriptObjects::guardOf(QObject *object)
{
    std::shared_ptr<TOxalScriptGuard> &guard = m_guards[object];
    if (!guard || guard->target() != object) { // a new object at a freed one's address
        if (guard)
            m_guardPointers.remove(guard.get());
        guard = std::make_shared<TOxalScriptGuard>(object, weak_from_this());
        m_guardPointers.insert(guard.get());
    }
    return guard.get();
}

TOxalScriptValue TOxalScriptObjects::wrap(QObject *object)
{
    if (!object)
        return TOxalScriptValue::object(nullptr, m_script.findClass(QStringLiteral("TComponent")));
    guardOf(object);
    const std::shared_ptr<TOxalScriptGuard> &guard = m_guards[object];
    return TOxalScriptValue::object(guard.get(), classOf(object), guard);
}

TOxalScriptValue TOxalScriptObjects::adopt(QObject *object, bool ownedByScript)
{
    guardOf(object)->markCreatedByScript();
    if (ownedByScript)
        m_owned.append(object);
    return wrap(object);
}

void TOxalScriptObjects::free(TOxalScriptGuard &guard, const QString &member)
{
    QObject *object = guard.target();
    if (!guard.createdByScript())
        throw TOxalScriptRuntimeError(
            QStringLiteral("Cannot %1 '%2': the object belongs to the program").arg(member, object->objectName()),
            QStringLiteral("EInvalidOperation"));
    m_owned.removeAll(object);
    delete object;
}

namespace OxalScriptObjects {

// The member as its declaration spells it ("property Caption: string").
QString memberName(const TOxalScriptCall &call)
{
    const TOxalScriptMember *member = call.cls ? call.cls->findMember(call.name) : nullptr;
    if (!member)
        return call.name;
    const QString declaration = member->declaration.trimmed();
    const qsizetype start = declaration.indexOf(QLatin1Char(' ')) + 1;
    qsizetype end = start;
    while (end < declaration.size() && (declaration[end].isLetterOrNumber() || declaration[end] == QLatin1Char('_')))
        ++end;
    return end > start ? declaration.mid(start, end - start) : call.name;
}

void accessViolation(const TOxalScriptCall &call)
{
    throw TOxalScriptRuntimeError(
        QStringLiteral("Access violation: the object of '%1' no longer exists").arg(memberName(call)),
        QStringLiteral("EAccessViolation"));
}

TOxalScriptGuard &guardOf(const TOxalScriptCall &call)
{
    if (!call.self || !TOxalScriptObjects::of(*call.script)->isGuard(call.self))
        throw TOxalScriptRuntimeError(
            QStringLiteral("'%1' is not a member of this object").arg(memberName(call)), QStringLiteral("EInvalidCast"));
    return *static_cast<TOxalScriptGuard *>(call.self);
}

QObject *targetOf(const TOxalScriptCall &call)
{
    QObject *object = guardOf(call).target();
    if (!object)
        accessViolation(call);
    return object;
}

void wrongKind(const TOxalScriptCall &call, const QObject *object)
{
    throw TOxalScriptRuntimeError(QStringLiteral("'%1' does not apply to an object of class %2")
                                      .arg(memberName(call), QString::fromLatin1(object->metaObject()->className())),
                                  QStringLiteral("EInvalidCast"));
}

QObject *argumentObject(const TOxalScriptCall &call, int index)
{
    if (index >= call.count())
        return nullptr;
    const TOxalScriptValue &value = call.arg(index);
    void *pointer = value.objectPointer();
    if (!pointer)
        return nullptr;
    if (!TOxalScriptObjects::of(*call.script)->isGuard(pointer))
        throw TOxalScriptRuntimeError(
            QStringLiteral("Argument %1 of '%2' is no component").arg(index + 1).arg(memberName(call)),
            QStringLiteral("EInvalidCast"));
    QObject *object = static_cast<TOxalScriptGuard *>(pointer)->target();
    if (!object)
        throw TOxalScriptRuntimeError(
            QStringLiteral("Access violation: argument %1 of '%2' no longer exists").arg(index + 1).arg(memberName(call)),
            QStringLiteral("EAccessViolation"));
    return object;
}

} // namespace OxalScriptObjects
