#include "Oxal_ScriptAlign.h"
#include "Oxal_ScriptObjects.h"
#include "Oxal_StdClassesParts.h"

#include <Oxal_ControlColors.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QAction>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

namespace {

using TComponentValue = TOxalScriptValue;

const char *const componentOwnerProperty = "oxalOwner";
const char *const componentTagProperty = "oxalTag";
const char *const componentHiddenProperty = "oxalHidden";
const char *const componentColorProperty = "oxalColor";
const char *const componentFontColorProperty = "oxalFontColor";

QWidget *componentWidget(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<QWidget>(call);
}

bool componentListed(const QObject *object)
{
    if (object->objectName().startsWith(QLatin1String("qt_")))
        return false;
    return object->property(componentOwnerProperty).isValid() || object->isWidgetType()
        || qobject_cast<const QAction *>(object);
}

QList<QObject *> componentsOf(QObject *owner)
{
    QList<QObject *> owned;
    for (QObject *object : owner->findChildren<QObject *>()) {
        if (OxalStdClasses::ownerOf(object) == owner && componentListed(object))
            owned << object;
    }
    return owned;
}

void declareComponentClass(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TComponent"), QStringLiteral("TPersistent"));
    OxalStdClasses::addCreate(cls, objects, [](QWidget *) { return new QObject; });
    cls.addProperty(
           QStringLiteral("property Name: string"),
           [](TOxalScriptCall &call) { return TComponentValue(OxalScriptObjects::targetOf(call)->objectName()); },
           [](TOxalScriptCall &call) {
               OxalScriptObjects::targetOf(call)->setObjectName(call.arg(0).toString());
               return TComponentValue();
           })
        .addProperty(
            QStringLiteral("property Tag: Integer"),
            [](TOxalScriptCall &call) {
                return TComponentValue(OxalScriptObjects::targetOf(call)->property(componentTagProperty).toLongLong());
            },
            [](TOxalScriptCall &call) {
                OxalScriptObjects::targetOf(call)->setProperty(componentTagProperty, call.arg(0).toInteger());
                return TComponentValue();
            })
        .addProperty(QStringLiteral("property Owner: TComponent"),
                     [objects](TOxalScriptCall &call) {
                         return objects->wrap(OxalStdClasses::ownerOf(OxalScriptObjects::targetOf(call)));
                     })
        .addProperty(QStringLiteral("property ComponentCount: Integer"),
                     [](TOxalScriptCall &call) {
                         return TComponentValue(componentsOf(OxalScriptObjects::targetOf(call)).size());
                     })
        .addProperty(QStringLiteral("property Components[Index: Integer]: TComponent"),
                     [objects](TOxalScriptCall &call) {
                         const QList<QObject *> owned = componentsOf(OxalScriptObjects::targetOf(call));
                         const qint64 index = call.arg(0).toInteger();
                         if (index < 0 || index >= owned.size())
                             throw TOxalScriptRuntimeError(QStringLiteral("List index out of bounds (%1)").arg(index),
                                                           QStringLiteral("EListError"));
                         return objects->wrap(owned[index]);
                     })
        .addMethod(QStringLiteral("function FindComponent(AName: string): TComponent"),
                   [objects](TOxalScriptCall &call) {
                       const QString name = call.arg(0).toString();
                       for (QObject *object : componentsOf(OxalScriptObjects::targetOf(call))) {
                           if (!name.isEmpty() && object->objectName().compare(name, Qt::CaseInsensitive) == 0)
                               return objects->wrap(object);
                       }
                       return objects->wrap(nullptr);
                   })
        .addMethod(QStringLiteral("procedure Free"), [objects](TOxalScriptCall &call) {
            OxalScriptObjects::targetOf(call);
            objects->free(OxalScriptObjects::guardOf(call), OxalScriptObjects::memberName(call));
            return TComponentValue();
        });
}

// A widget property of one integer, written through `write`.
void addGeometry(TOxalScriptClass &cls, const char *name, int (*read)(const QWidget *),
                 void (*write)(QWidget *, int))
{
    cls.addProperty(
        QStringLiteral("property %1: Integer").arg(QLatin1String(name)),
        [read](TOxalScriptCall &call) { return TComponentValue(read(componentWidget(call))); },
        [write](TOxalScriptCall &call) {
            QWidget *widget = componentWidget(call);
            write(widget, int(call.arg(0).toInteger()));
            OxalScriptAlign::realign(OxalStdClasses::containerOf(widget));
            if (!widget->isWindow())
                OxalScriptAlign::realign(widget->parentWidget());
            return TComponentValue();
        });
}

void declareControlGeometry(TOxalScriptClass &cls)
{
    addGeometry(cls, "Left", [](const QWidget *w) { return w->x(); }, [](QWidget *w, int v) { w->move(v, w->y()); });
    addGeometry(cls, "Top", [](const QWidget *w) { return w->y(); }, [](QWidget *w, int v) { w->move(w->x(), v); });
    addGeometry(cls, "Width", [](const QWidget *w) { return w->width(); },
                [](QWidget *w, int v) { w->resize(v, w->height()); });
    addGeometry(cls, "Height", [](const QWidget *w) { return w->height(); },
                [](QWidget *w, int v) { w->resize(w->width(), v); });
    addGeometry(cls, "ClientWidth", [](const QWidget *w) { return w->contentsRect().width(); },
                [](QWidget *w, int v) { w->resize(w->width() + v - w->contentsRect().width(), w->height()); });
    addGeometry(cls, "ClientHeight", [](const QWidget *w) { return w->contentsRect().height(); },
                [](QWidget *w, int v) { w->resize(w->width(), w->height() + v - w->contentsRect().height()); });
    cls.addProperty(QStringLiteral("property Align: TAlign"),
                    [](TOxalScriptCall &call) { return TComponentValue(OxalScriptAlign::alignOf(componentWidget(call))); },
                    [](TOxalScriptCall &call) {
                        OxalScriptAlign::setAlign(componentWidget(call), int(call.arg(0).toInteger()));
                        return TComponentValue();
                    });
    cls.addMethod(QStringLiteral("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)"),
                  [](TOxalScriptCall &call) {
                      QWidget *widget = componentWidget(call);
                      widget->setGeometry(int(call.arg(0).toInteger()), int(call.arg(1).toInteger()),
                                          int(call.arg(2).toInteger()), int(call.arg(3).toInteger()));
                      OxalScriptAlign::realign(OxalStdClasses::containerOf(widget));
                      return TComponentValue();
                  });
}

void setControlVisible(QWidget *widget, bool visible)
{
    widget->setProperty(componentHiddenProperty, !visible);
    widget->setVisible(visible);
    if (!widget->isWindow())
        OxalScriptAlign::realign(widget->parentWidget());
}

void declareControlState(TOxalScriptClass &cls, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    cls.addProperty(QStringLiteral("property Visible: Boolean"),
                    [](TOxalScriptCall &call) { return TComponentValue(!componentWidget(call)->isHidden()); },
                    [](TOxalScriptCall &call) {
                        setControlVisible(componentWidget(call), call.arg(0).toBoolean());
                        return TComponentValue();
                    })
        .addProperty(QStringLiteral("property Enabled: Boolean"),
                     [](TOxalScriptCall &call) { return TComponentValue(componentWidget(call)->isEnabled()); },
                     [](TOxalScriptCall &call) {
                         componentWidget(call)->setEnabled(call.arg(0).toBoolean());
                         return TComponentValue();
                     })
        .addProperty(QStringLiteral("property Hint: string"),
                     [](TOxalScriptCall &call) { return TComponentValue(componentWidget(call)->toolTip()); },
                     [](TOxalScriptCall &call) {
                         componentWidget(call)->setToolTip(call.arg(0).toString());
                         return TComponentValue();
                     })
        .addProperty(
            QStringLiteral("property Parent: TWinControl"),
            [objects](TOxalScriptCall &call) {
                QWidget *parent = componentWidget(call)->parentWidget();
                if (parent && parent->objectName() == QLatin1String("qt_oxal_scrollcontents"))
                    parent = parent->parentWidget() ? parent->parentWidget()->parentWidget() : nullptr;
                return objects->wrap(parent);
            },
            [](TOxalScriptCall &call) {
                auto *parent = qobject_cast<QWidget *>(OxalScriptObjects::argumentObject(call, 0));
                if (!parent && OxalScriptObjects::argumentObject(call, 0))
                    throw TOxalScriptRuntimeError(QStringLiteral("A control's parent must be a control"),
                                                  QStringLiteral("EInvalidOperation"));
                OxalStdClasses::placeInParent(componentWidget(call), parent);
                return TComponentValue();
            })
        .addMethod(QStringLiteral("procedure Show"), [](TOxalScriptCall &call) {
            setControlVisible(componentWidget(call), true);
            return TComponentValue();
        })
        .addMethod(QStringLiteral("procedure Hide"), [](TOxalScriptCall &call) {
            setControlVisible(componentWidget(call), false);
            return TComponentValue();
        });
}

void applyControlColor(QWidget *widget, TColor color)
{
    widget->setProperty(componentColorProperty, qint64(color));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Oxal_ToQColor(color));
    palette.setColor(QPalette::Base, Oxal_ToQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

TColor controlColor(const QWidget *widget)
{
    const QVariant stored = widget->property(componentColorProperty);
    return stored.isValid() ? TColor(stored.toLongLong()) : Oxal_FromQColor(widget->palette().color(QPalette::Window));
}

// What a script's TFont value points to: the font of one control.
struct TOxalScriptFontRef
{
    QPointer<QWidget> widget;
};

QWidget *fontWidget(const TOxalScriptCall &call)
{
    QWidget *widget = static_cast<TOxalScriptFontRef *>(call.self)->widget;
    if (!widget)
        OxalScriptObjects::accessViolation(call);
    return widget;
}

void changeFont(const TOxalScriptCall &call, const std::function<void(QFont &)> &change)
{
    QWidget *widget = fontWidget(call);
    QFont font = widget->font();
    change(font);
    widget->setFont(font);
}

quint64 fontStyleMask(const QFont &font)
{
    return (font.bold() ? 1u : 0u) | (font.italic() ? 2u : 0u) | (font.underline() ? 4u : 0u)
        | (font.strikeOut() ? 8u : 0u);
}

void declareFontClass(TOxalScript &script)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TFont"), QStringLiteral("TPersistent"));
    cls.addProperty(QStringLiteral("property Name: string"),
                    [](TOxalScriptCall &call) { return TComponentValue(fontWidget(call)->font().family()); },
                    [](TOxalScriptCall &call) {
                        changeFont(call, [&call](QFont &font) { font.setFamily(call.arg(0).toString()); });
                        return TComponentValue();
                    })
        .addProperty(QStringLiteral("property Size: Integer"),
                     [](TOxalScriptCall &call) { return TComponentValue(fontWidget(call)->font().pointSize()); },
                     [](TOxalScriptCall &call) {
                         changeFont(call, [&call](QFont &font) { font.setPointSize(int(call.arg(0).toInteger())); });
                         return TComponentValue();
                     })
        .addProperty(QStringLiteral("property Style: TFontStyles"),
                     [](TOxalScriptCall &call) { return TComponentValue::set(fontStyleMask(fontWidget(call)->font())); },
                     [](TOxalScriptCall &call) {
                         const quint64 mask = call.arg(0).mask();
                         changeFont(call, [mask](QFont &font) {
                             font.setBold(mask & 1);
                             font.setItalic(mask & 2);
                             font.setUnderline(mask & 4);
                             font.setStrikeOut(mask & 8);
                         });
                         return TComponentValue();
                     })
        .addProperty(
            QStringLiteral("property Color: TColor"),
            [](TOxalScriptCall &call) {
                QWidget *widget = fontWidget(call);
                const QVariant stored = widget->property(componentFontColorProperty);
                return TComponentValue(stored.isValid() ? stored.toLongLong()
                                                        : qint64(Oxal_FromQColor(widget->palette().color(QPalette::WindowText))));
            },
            [](TOxalScriptCall &call) {
                QWidget *widget = fontWidget(call);
                const TColor color = TColor(call.arg(0).toInteger());
                widget->setProperty(componentFontColorProperty, qint64(color));
                QPalette palette = widget->palette();
                for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                    palette.setColor(role, Oxal_ToQColor(color));
                widget->setPalette(palette);
                return TComponentValue();
            });
}

void declareControlLook(TOxalScriptClass &cls, const TOxalScript &script)
{
    const TOxalScriptClass *fontClass = script.findClass(QStringLiteral("TFont"));
    cls.addProperty(QStringLiteral("property Font: TFont"),
                    [fontClass](TOxalScriptCall &call) {
                        auto font = std::make_shared<TOxalScriptFontRef>();
                        font->widget = componentWidget(call);
                        void *pointer = font.get();
                        return TComponentValue::object(pointer, fontClass, std::move(font));
                    })
        .addProperty(QStringLiteral("property Color: TColor"),
                     [](TOxalScriptCall &call) { return TComponentValue(qint64(controlColor(componentWidget(call)))); },
                     [](TOxalScriptCall &call) {
                         applyControlColor(componentWidget(call), TColor(call.arg(0).toInteger()));
                         return TComponentValue();
                     });
}

} // namespace

namespace OxalStdClasses {

QObject *ownerOf(const QObject *object)
{
    const QVariant owner = object->property(componentOwnerProperty);
    if (owner.isValid())
        return qvariant_cast<QPointer<QObject>>(owner).data();
    return object->parent();
}

QWidget *containerOf(QWidget *widget)
{
    if (auto *scrollBox = qobject_cast<QScrollArea *>(widget); scrollBox && scrollBox->widget())
        return scrollBox->widget();
    return widget;
}

void placeInParent(QWidget *widget, QWidget *parent)
{
    QWidget *old = widget->parentWidget();
    widget->setParent(parent ? containerOf(parent) : nullptr);
    if (parent && !widget->property(componentHiddenProperty).toBool())
        widget->show();
    if (old && !widget->isWindow())
        OxalScriptAlign::realign(old);
    if (parent && OxalScriptAlign::alignOf(widget))
        OxalScriptAlign::setAlign(widget, OxalScriptAlign::alignOf(widget));
}

void addCreate(TOxalScriptClass &cls, const TScriptObjectsPtr &objects, TComponentMaker make)
{
    cls.addMethod(QStringLiteral("constructor Create(AOwner: TComponent)"), [objects, make](TOxalScriptCall &call) {
        QObject *owner = OxalScriptObjects::argumentObject(call, 0);
        auto *ownerWidget = qobject_cast<QWidget *>(owner);
        QObject *made = make(ownerWidget);
        if (owner) {
            made->setProperty(componentOwnerProperty, QVariant::fromValue(QPointer<QObject>(owner)));
            if (!made->parent())
                made->setParent(owner);
        }
        if (auto *widget = qobject_cast<QWidget *>(made); widget && !widget->isWindow())
            widget->show(); // a control shows with its parent, also one already on screen
        return objects->adopt(made, !made->parent());
    });
}

void addEvent(TOxalScriptClass &cls, const QString &name, const QString &type, const TEventConnect &connect)
{
    const QString upper = name.toUpper();
    cls.addProperty(
        QStringLiteral("property %1: %2").arg(name, type),
        [upper](TOxalScriptCall &call) {
            OxalScriptObjects::targetOf(call);
            return OxalScriptObjects::guardOf(call).eventRoutine(upper);
        },
        [upper, connect](TOxalScriptCall &call) {
            QObject *target = OxalScriptObjects::targetOf(call);
            TOxalScriptGuard &guard = OxalScriptObjects::guardOf(call);
            if (guard.bindEvent(upper, call.arg(0))) {
                if (connect)
                    connect(target, guard);
                else
                    guard.watchTargetEvents();
            }
            return TComponentValue();
        });
}

void declareComponents(TOxalScript &script, const TScriptObjectsPtr &objects)
{
    declareComponentClass(script, objects);
    declareFontClass(script);
    TOxalScriptClass &control = script.addClass(QStringLiteral("TControl"), QStringLiteral("TComponent"));
    declareControlGeometry(control);
    declareControlState(control, objects);
    declareControlLook(control, script);
    script.addClass(QStringLiteral("TWinControl"), QStringLiteral("TControl"))
        .addMethod(QStringLiteral("procedure SetFocus"),
                   [](TOxalScriptCall &call) {
                       componentWidget(call)->setFocus(Qt::OtherFocusReason);
                       return TComponentValue();
                   })
        .addMethod(QStringLiteral("function Focused: Boolean"),
                   [](TOxalScriptCall &call) { return TComponentValue(componentWidget(call)->hasFocus()); });
    objects->mapClass(&QObject::staticMetaObject, QStringLiteral("TComponent"));
    objects->mapClass(&QWidget::staticMetaObject, QStringLiteral("TWinControl"));
}

} // namespace OxalStdClasses
