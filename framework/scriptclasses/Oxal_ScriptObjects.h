#pragma once

#include <Oxal_ScriptValue.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class TOxalScript;
class TOxalScriptClass;
class TOxalScriptObjects;
struct TOxalScriptCall;
struct QMetaObject;

// What a script holds of one program object: a guarded pointer, so that a
// member used after the object was deleted (by the script, its owner or the
// program) is a script error instead of a crash, and the routines the script
// bound to the object's events. One guard per object and script.
class TOxalScriptGuard : public QObject
{
    Q_OBJECT
public:
    TOxalScriptGuard(QObject *target, std::weak_ptr<TOxalScriptObjects> objects);

    QObject *target() const { return m_target; }
    // Created by the script: only such objects may be freed by it.
    bool createdByScript() const { return m_createdByScript; }
    void markCreatedByScript() { m_createdByScript = true; }

    TOxalScriptValue eventRoutine(const QString &name) const { return m_events.value(name); }
    // Stores the routine; true the first time the event is bound, so that the
    // caller connects the object's signal once.
    bool bindEvent(const QString &name, const TOxalScriptValue &routine);
    // Calls the routine bound to the event with Sender first (the target, or
    // `sender` when given: the dataset a query raises its events from), then
    // `args` (var arguments written back). False when nothing is bound or the
    // script is gone.
    bool fire(const QString &name, QList<TOxalScriptValue> &args, QObject *sender = nullptr);
    bool fire(const QString &name);
    // Show, close and focus events of the target reach the script's OnShow,
    // OnCloseQuery, OnClose, OnEnter and OnExit once one of them is bound.
    void watchTargetEvents();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool closeQuery();

    QPointer<QObject> m_target;
    std::weak_ptr<TOxalScriptObjects> m_objects;
    QHash<QString, TOxalScriptValue> m_events;
    bool m_createdByScript = false;
    bool m_watching = false;
};

// The program objects one script reaches: their guards, the objects the
// script owns (created with a nil owner; deleted with the script unless it
// freed them first) and the table that gives a Qt class its script class.
// It lives as long as the script's declarations: clearing or destroying the
// script ends it.
class TOxalScriptObjects : public std::enable_shared_from_this<TOxalScriptObjects>
{
public:
    explicit TOxalScriptObjects(TOxalScript &script);
    ~TOxalScriptObjects();
    TOxalScriptObjects(const TOxalScriptObjects &) = delete;
    TOxalScriptObjects &operator=(const TOxalScriptObjects &) = delete;

    // The script's objects; made on first use. Handlers keep the answer so
    // that it lives with the declarations.
    static std::shared_ptr<TOxalScriptObjects> of(TOxalScript &script);

    TOxalScript &script() const { return m_script; }
    // Objects of `meta` and its descendants are of script class `className`
    // unless a nearer Qt class is mapped too.
    void mapClass(const QMetaObject *meta, const QString &className);
    const TOxalScriptClass *classOf(const QObject *object) const;

    TOxalScriptValue wrap(QObject *object);
    TOxalScriptGuard *guardOf(QObject *object);
    // Whether an object value of this script points to one of its guards;
    // other modules' classes may descend from TComponent with objects of
    // their own.
    bool isGuard(const void *pointer) const { return m_guardPointers.contains(pointer); }
    // An object the script made: with no owner the script owns it.
    TOxalScriptValue adopt(QObject *object, bool ownedByScript);
    // Deletes an object the script made; refuses program objects.
    void free(TOxalScriptGuard &guard, const QString &member);

private:
    TOxalScript &m_script;
    std::vector<std::pair<const QMetaObject *, QString>> m_classMap;
    QHash<const QObject *, std::shared_ptr<TOxalScriptGuard>> m_guards;
    QSet<const void *> m_guardPointers;
    QList<QPointer<QObject>> m_owned;
};

namespace OxalScriptObjects {

// The guard of a method's or property's object.
TOxalScriptGuard &guardOf(const TOxalScriptCall &call);
// The live object of a call, as T; a deleted object raises EAccessViolation
// naming the member, an object of another kind EInvalidCast.
QObject *targetOf(const TOxalScriptCall &call);
[[noreturn]] void wrongKind(const TOxalScriptCall &call, const QObject *object);
template <class T>
T *target(const TOxalScriptCall &call)
{
    QObject *object = targetOf(call);
    if (T *typed = qobject_cast<T *>(object))
        return typed;
    wrongKind(call, object);
}
// The object an argument names (nil allowed); deleted ones raise EAccessViolation.
QObject *argumentObject(const TOxalScriptCall &call, int index);
QString memberName(const TOxalScriptCall &call);
[[noreturn]] void accessViolation(const TOxalScriptCall &call);

} // namespace OxalScriptObjects
