#include "Oxal_ScriptObjects.h"
#include "Oxal_StdClassesParts.h"

#include <Oxal_ImageList.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QVariant>

namespace {

using TMenuValue = TOxalScriptValue;

const char *const menuBarRootName = "qt_oxal_menubar_items";

QAction *menuAction(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<QAction>(call);
}

// The items under a menu item: its sub-menu's, or the menu bar's for the
// root item of a main menu.
QList<QAction *> menuChildren(const QAction *item)
{
    if (auto *bar = qobject_cast<QMenuBar *>(item->parent()); bar && item->objectName() == QLatin1String(menuBarRootName))
        return bar->actions();
    return item->menu() ? item->menu()->actions() : QList<QAction *>();
}

void menuAdd(QAction *item, QAction *child)
{
    if (auto *bar = qobject_cast<QMenuBar *>(item->parent()); bar && item->objectName() == QLatin1String(menuBarRootName)) {
        bar->addAction(child);
        return;
    }
    QMenu *menu = item->menu();
    if (!menu) {
        menu = new QMenu(item->text());
        menu->setParent(qobject_cast<QWidget *>(item->parent()), menu->windowFlags());
        item->setMenu(menu);
    }
    menu->addAction(child);
}

QAction *menuBarRoot(QMenuBar *bar)
{
    if (auto *root = bar->findChild<QAction *>(QLatin1String(menuBarRootName), Qt::FindDirectChildrenOnly))
        return root;
    auto *root = new QAction(bar);
    root->setObjectName(QLatin1String(menuBarRootName));
    return root;
}

void addActionFlag(TOxalScriptClass &cls, const char *name, bool (QAction::*read)() const, void (QAction::*write)(bool))
{
    cls.addProperty(QStringLiteral("property %1: Boolean").arg(QLatin1String(name)),
                    [read](TOxalScriptCall &call) { return TMenuValue((menuAction(call)->*read)()); },
                    [write](TOxalScriptCall &call) {
                        (menuAction(call)->*write)(call.arg(0).toBoolean());
                        return TMenuValue();
                    });
}

void declareMenuItem(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TMenuItem"), QStringLiteral("TComponent"));
    OxalStdClasses::addCreate(cls, objects, [](QWidget *) { return new QAction; });
    cls.addProperty(QStringLiteral("property Caption: string"),
                    [](TOxalScriptCall &call) { return TMenuValue(menuAction(call)->text()); },
                    [](TOxalScriptCall &call) {
                        menuAction(call)->setText(call.arg(0).toString());
                        return TMenuValue();
                    })
        .addProperty(QStringLiteral("property Count: Integer"),
                     [](TOxalScriptCall &call) { return TMenuValue(menuChildren(menuAction(call)).size()); })
        .addProperty(QStringLiteral("property Items[Index: Integer]: TMenuItem; default"),
                     [objects](TOxalScriptCall &call) {
                         const QList<QAction *> items = menuChildren(menuAction(call));
                         const qint64 index = call.arg(0).toInteger();
                         if (index < 0 || index >= items.size())
                             throw TOxalScriptRuntimeError(QStringLiteral("Menu index out of range (%1)").arg(index),
                                                           QStringLiteral("EMenuError"));
                         return objects->wrap(items[index]);
                     })
        .addMethod(QStringLiteral("procedure Add(Item: TMenuItem)"), [](TOxalScriptCall &call) {
            auto *child = qobject_cast<QAction *>(OxalScriptObjects::argumentObject(call, 0));
            if (!child)
                throw TOxalScriptRuntimeError(QStringLiteral("Only a menu item can be added to a menu"),
                                              QStringLiteral("EMenuError"));
            menuAdd(menuAction(call), child);
            return TMenuValue();
        });
    cls.addProperty(QStringLiteral("property Checked: Boolean"),
                    [](TOxalScriptCall &call) { return TMenuValue(menuAction(call)->isChecked()); },
                    [](TOxalScriptCall &call) {
                        QAction *item = menuAction(call);
                        item->setCheckable(true);
                        item->setChecked(call.arg(0).toBoolean());
                        return TMenuValue();
                    });
    addActionFlag(cls, "Enabled", &QAction::isEnabled, &QAction::setEnabled);
    addActionFlag(cls, "Visible", &QAction::isVisible, &QAction::setVisible);
    OxalStdClasses::addEvent(cls, QStringLiteral("OnClick"), QStringLiteral("TNotifyEvent"),
                             [](QObject *target, TOxalScriptGuard &guard) {
                                 QObject::connect(static_cast<QAction *>(target), &QAction::triggered, &guard,
                                                  [&guard] { guard.fire(QStringLiteral("ONCLICK")); });
                             });
    objects->mapClass(&QAction::staticMetaObject, QStringLiteral("TMenuItem"));
}

void declareMenuBars(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    script.addClass(QStringLiteral("TMenu"), QStringLiteral("TComponent"));
    TOxalScriptClass &popup = script.addClass(QStringLiteral("TPopupMenu"), QStringLiteral("TMenu"));
    OxalStdClasses::addCreate(popup, objects, [](QWidget *owner) { return new QMenu(owner); });
    popup.addProperty(QStringLiteral("property Items: TMenuItem"),
                      [objects](TOxalScriptCall &call) {
                          return objects->wrap(OxalScriptObjects::target<QMenu>(call)->menuAction());
                      })
        .addMethod(QStringLiteral("procedure Popup(X, Y: Integer)"), [](TOxalScriptCall &call) {
            OxalScriptObjects::target<QMenu>(call)->popup(QPoint(int(call.arg(0).toInteger()), int(call.arg(1).toInteger())));
            return TMenuValue();
        });
    TOxalScriptClass &main = script.addClass(QStringLiteral("TMainMenu"), QStringLiteral("TMenu"));
    OxalStdClasses::addCreate(main, objects, [](QWidget *owner) { return new QMenuBar(owner); });
    main.addProperty(QStringLiteral("property Items: TMenuItem"), [objects](TOxalScriptCall &call) {
        return objects->wrap(menuBarRoot(OxalScriptObjects::target<QMenuBar>(call)));
    });
    objects->mapClass(&QMenu::staticMetaObject, QStringLiteral("TPopupMenu"));
    objects->mapClass(&QMenuBar::staticMetaObject, QStringLiteral("TMainMenu"));
}

void declareImageLists(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    TOxalScriptClass &custom = script.addClass(QStringLiteral("TCustomImageList"), QStringLiteral("TComponent"));
    custom.addProperty(QStringLiteral("property Width: Integer"),
                       [](TOxalScriptCall &call) { return TMenuValue(OxalScriptObjects::target<TOxalImageList>(call)->Width()); })
        .addProperty(QStringLiteral("property Height: Integer"),
                     [](TOxalScriptCall &call) { return TMenuValue(OxalScriptObjects::target<TOxalImageList>(call)->Height()); })
        .addProperty(QStringLiteral("property Count: Integer"),
                     [](TOxalScriptCall &call) { return TMenuValue(OxalScriptObjects::target<TOxalImageList>(call)->Count()); })
        .addMethod(QStringLiteral("procedure Clear"), [](TOxalScriptCall &call) {
            OxalScriptObjects::target<TOxalImageList>(call)->Clear();
            return TMenuValue();
        });
    TOxalScriptClass &list = script.addClass(QStringLiteral("TImageList"), QStringLiteral("TCustomImageList"));
    OxalStdClasses::addCreate(list, objects, [](QWidget *) { return new TOxalImageList(16, 16); });
    objects->mapClass(&TOxalImageList::staticMetaObject, QStringLiteral("TImageList"));
}

} // namespace

namespace OxalStdClasses {

void declareMenus(TOxalScript &script, const TScriptObjectsPtr &objects)
{
    declareMenuItem(script, objects);
    declareMenuBars(script, objects);
    declareImageLists(script, objects);
}

} // namespace OxalStdClasses
