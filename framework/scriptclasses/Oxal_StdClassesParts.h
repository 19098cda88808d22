#pragma once

#include <Oxal_ScriptValue.h>

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;
class TOxalScript;
class TOxalScriptClass;
class TOxalScriptGuard;
class TOxalScriptObjects;
struct TOxalScriptCall;

// The groups of the standard classes, declared in this order by the module.
namespace OxalStdClasses {

using TScriptObjectsPtr = std::shared_ptr<TOxalScriptObjects>;

void declareTypes(TOxalScript &script);
void declareComponents(TOxalScript &script, const TScriptObjectsPtr &objects);
void declareForms(TOxalScript &script, const TScriptObjectsPtr &objects);
void declareStdCtrls(TOxalScript &script, const TScriptObjectsPtr &objects);
void declareMenus(TOxalScript &script, const TScriptObjectsPtr &objects);

// An event property. The routine lives in the object's guard; `connect` runs
// when the script first binds the event and links the object's signal to
// the guard's fire().
using TEventConnect = std::function<void(QObject *target, TOxalScriptGuard &guard)>;
void addEvent(TOxalScriptClass &cls, const QString &name, const QString &type, const TEventConnect &connect = {});

// "constructor Create(AOwner: TComponent)": `make` builds the Qt object on
// the owner when that is a control (a form stays a window of its own); the
// owner becomes its parent, and with a nil owner the script owns it.
using TComponentMaker = std::function<QObject *(QWidget *ownerWidget)>;
void addCreate(TOxalScriptClass &cls, const TScriptObjectsPtr &objects, TComponentMaker make);

// The component that owns an object: the owner it was created with while
// that lives, else its parent.
QObject *ownerOf(const QObject *object);
// Where controls whose Parent is `widget` go: a scroll box's contents.
QWidget *containerOf(QWidget *widget);
// A widget placed into a new parent shows with it unless the script hid it.
void placeInParent(QWidget *widget, QWidget *parent);

} // namespace OxalStdClasses
