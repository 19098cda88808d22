#include "Oxal_ScriptForm.h"
#include "Oxal_ScriptObjects.h"
#include "Oxal_StdClassesParts.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>

namespace {

using TFormValue = TOxalScriptValue;

const char *const formPositionProperty = "oxalPosition";
const char *const formBorderStyleProperty = "oxalBorderStyle";
const char *const formBorderIconsProperty = "oxalBorderIcons";

enum TFormPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                     poMainFormCenter, poOwnerFormCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

QWidget *formWidget(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<QWidget>(call);
}

QDialog *formDialog(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<QDialog>(call);
}

// A stored integer of the form, given back as the script set it.
void addFormSetting(TOxalScriptClass &cls, const char *declaration, const char *property, int initial)
{
    cls.addProperty(
        QLatin1String(declaration),
        [property, initial](TOxalScriptCall &call) {
            const QVariant stored = formWidget(call)->property(property);
            return stored.isValid() ? TFormValue(stored.toLongLong()) : TFormValue(initial);
        },
        [property](TOxalScriptCall &call) {
            const TOxalScriptValue &value = call.arg(0);
            formWidget(call)->setProperty(property, value.kind() == TOxalScriptValue::Kind::Set ? qint64(value.mask())
                                                                                              : value.toInteger());
            return TFormValue();
        });
}

Qt::WindowFlags formWindowFlags(int borderStyle, quint64 icons)
{
    Qt::WindowFlags flags = (borderStyle == bsToolWindow || borderStyle == bsSizeToolWin) ? Qt::Tool : Qt::Dialog;
    if (borderStyle == bsNone)
        return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & 1)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & 2)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & 4)
        flags |= Qt::WindowMaximizeButtonHint;
    if (icons & 8)
        flags |= Qt::WindowContextHelpButtonHint;
    return flags;
}

void centreForm(QWidget *form, const QWidget *over)
{
    const QRect area = over ? over->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame = form->frameGeometry();
    frame.moveCenter(area.center());
    form->move(frame.topLeft());
}

// Borders and place as the script set them, just before the form shows.
void prepareFormShow(QWidget *form)
{
    const QVariant style = form->property(formBorderStyleProperty);
    const QVariant icons = form->property(formBorderIconsProperty);
    if (style.isValid() || icons.isValid())
        form->setWindowFlags(formWindowFlags(style.isValid() ? style.toInt() : bsSizeable,
                                             icons.isValid() ? icons.toULongLong() : 7));
    const int position = form->property(formPositionProperty).toInt();
    if (position == poScreenCenter || position == poDesktopCenter)
        centreForm(form, nullptr);
    else if (position == poMainFormCenter || position == poOwnerFormCenter)
        centreForm(form, form->parentWidget() ? form->parentWidget()->window() : nullptr);
}

int showFormModal(QDialog *dialog)
{
    prepareFormShow(dialog);
    const bool ours = dynamic_cast<TOxalScriptForm *>(dialog) != nullptr;
    QPointer<QDialog> alive(dialog);
    const int result = dialog->exec();
    if (ours || !alive)
        return alive ? result : TOxalScriptForm::mrCancel;
    return result == QDialog::Rejected ? TOxalScriptForm::mrCancel : result;
}

void declareFormMembers(TOxalScriptClass &cls)
{
    cls.addProperty(QStringLiteral("property Caption: string"),
                    [](TOxalScriptCall &call) { return TFormValue(formWidget(call)->windowTitle()); },
                    [](TOxalScriptCall &call) {
                        formWidget(call)->setWindowTitle(call.arg(0).toString());
                        return TFormValue();
                    })
        .addProperty(
            QStringLiteral("property ModalResult: Integer"),
            [](TOxalScriptCall &call) { return TFormValue(formDialog(call)->result()); },
            [](TOxalScriptCall &call) {
                QDialog *dialog = formDialog(call);
                const int result = int(call.arg(0).toInteger());
                if (result != 0 && dialog->isVisible())
                    dialog->done(result);
                else
                    dialog->setResult(result);
                return TFormValue();
            })
        .addMethod(QStringLiteral("function ShowModal: Integer"),
                   [](TOxalScriptCall &call) { return TFormValue(showFormModal(formDialog(call))); })
        .addMethod(QStringLiteral("procedure Close"), [](TOxalScriptCall &call) {
            formWidget(call)->close();
            return TFormValue();
        });
    addFormSetting(cls, "property Position: TPosition", formPositionProperty, poDesigned);
    addFormSetting(cls, "property BorderStyle: TFormBorderStyle", formBorderStyleProperty, bsSizeable);
    addFormSetting(cls, "property BorderIcons: TBorderIcons", formBorderIconsProperty, 7);
    cls.addProperty(QStringLiteral("property KeyPreview: Boolean"),
                    [](TOxalScriptCall &call) { return TFormValue(formWidget(call)->property("oxalKeyPreview").toBool()); },
                    [](TOxalScriptCall &call) {
                        formWidget(call)->setProperty("oxalKeyPreview", call.arg(0).toBoolean());
                        return TFormValue();
                    });
    OxalStdClasses::addEvent(cls, QStringLiteral("OnShow"), QStringLiteral("TNotifyEvent"));
    OxalStdClasses::addEvent(cls, QStringLiteral("OnClose"), QStringLiteral("TCloseEvent"));
    OxalStdClasses::addEvent(cls, QStringLiteral("OnCloseQuery"), QStringLiteral("TCloseQueryEvent"));
}

} // namespace

namespace OxalStdClasses {

void declareForms(TOxalScript &script, const TScriptObjectsPtr &objects)
{
    script.addClass(QStringLiteral("TScrollingWinControl"), QStringLiteral("TWinControl"));
    script.addClass(QStringLiteral("TCustomForm"), QStringLiteral("TScrollingWinControl"));
    TOxalScriptClass &form = script.addClass(QStringLiteral("TForm"), QStringLiteral("TCustomForm"));
    addCreate(form, objects, [](QWidget *owner) { return new TOxalScriptForm(owner); });
    declareFormMembers(form);
    objects->mapClass(&QDialog::staticMetaObject, QStringLiteral("TForm"));
}

} // namespace OxalStdClasses
