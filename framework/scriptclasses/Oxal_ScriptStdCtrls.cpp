#include "Oxal_ScriptObjects.h"
#include "Oxal_ScriptStrings.h"
#include "Oxal_StdClassesParts.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVariant>

namespace {

using TCtrlValue = TOxalScriptValue;

const char *const ctrlModalResultProperty = "oxalModalResult";
const char *const ctrlCancelProperty = "oxalCancel";
const char *const ctrlMaxLengthProperty = "oxalMaxLength";
const char *const ctrlStyleProperty = "oxalStyle";
constexpr int ctrlLineEditNoLimit = 32767;

template <class T>
T *ctrl(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<T>(call);
}

void fireOnClick(TOxalScriptGuard &guard)
{
    guard.fire(QStringLiteral("ONCLICK"));
}

void connectClick(QObject *target, TOxalScriptGuard &guard)
{
    QObject::connect(static_cast<QAbstractButton *>(target), &QAbstractButton::clicked, &guard,
                     [&guard] { fireOnClick(guard); });
}

void addCaption(TOxalScriptClass &cls, QString (*read)(QObject *), void (*write)(QObject *, const QString &))
{
    cls.addProperty(QStringLiteral("property Caption: string"),
                    [read](TOxalScriptCall &call) { return TCtrlValue(read(OxalScriptObjects::targetOf(call))); },
                    [write](TOxalScriptCall &call) {
                        write(OxalScriptObjects::targetOf(call), call.arg(0).toString());
                        return TCtrlValue();
                    });
}

void addButtonCaption(TOxalScriptClass &cls)
{
    addCaption(
        cls, [](QObject *o) { return static_cast<QAbstractButton *>(o)->text(); },
        [](QObject *o, const QString &text) { static_cast<QAbstractButton *>(o)->setText(text); });
}

void addChecked(TOxalScriptClass &cls)
{
    cls.addProperty(QStringLiteral("property Checked: Boolean"),
                    [](TOxalScriptCall &call) { return TCtrlValue(ctrl<QAbstractButton>(call)->isChecked()); },
                    [](TOxalScriptCall &call) {
                        ctrl<QAbstractButton>(call)->setChecked(call.arg(0).toBoolean());
                        return TCtrlValue();
                    });
    OxalStdClasses::addEvent(cls, QStringLiteral("OnClick"), QStringLiteral("TNotifyEvent"), connectClick);
}

// A button's modal result closes the modal form it stands on.
void closeFormWithResult(QPushButton *button)
{
    const int result = button->property(ctrlModalResultProperty).toInt();
    if (auto *dialog = qobject_cast<QDialog *>(button->window()); dialog && result != 0)
        dialog->done(result);
}

void declareButton(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    script.addClass(QStringLiteral("TButtonControl"), QStringLiteral("TWinControl"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TButton"), QStringLiteral("TButtonControl"));
    OxalStdClasses::addCreate(cls, objects, [](QWidget *owner) {
        auto *button = new QPushButton(owner);
        button->setAutoDefault(false);
        return button;
    });
    addButtonCaption(cls);
    cls.addProperty(QStringLiteral("property ModalResult: Integer"),
                    [](TOxalScriptCall &call) {
                        return TCtrlValue(ctrl<QPushButton>(call)->property(ctrlModalResultProperty).toLongLong());
                    },
                    [](TOxalScriptCall &call) {
                        QPushButton *button = ctrl<QPushButton>(call);
                        if (!button->property(ctrlModalResultProperty).isValid()) // queued: OnClick runs first
                            QObject::connect(button, &QPushButton::clicked, button,
                                             [button] { closeFormWithResult(button); }, Qt::QueuedConnection);
                        button->setProperty(ctrlModalResultProperty, call.arg(0).toInteger());
                        return TCtrlValue();
                    })
        .addProperty(QStringLiteral("property Default: Boolean"),
                     [](TOxalScriptCall &call) { return TCtrlValue(ctrl<QPushButton>(call)->isDefault()); },
                     [](TOxalScriptCall &call) {
                         ctrl<QPushButton>(call)->setDefault(call.arg(0).toBoolean());
                         return TCtrlValue();
                     })
        .addProperty(QStringLiteral("property Cancel: Boolean"),
                     [](TOxalScriptCall &call) {
                         return TCtrlValue(ctrl<QPushButton>(call)->property(ctrlCancelProperty).toBool());
                     },
                     [](TOxalScriptCall &call) {
                         ctrl<QPushButton>(call)->setProperty(ctrlCancelProperty, call.arg(0).toBoolean());
                         return TCtrlValue();
                     })
        .addMethod(QStringLiteral("procedure Click"), [](TOxalScriptCall &call) {
            ctrl<QPushButton>(call)->click();
            return TCtrlValue();
        });
    OxalStdClasses::addEvent(cls, QStringLiteral("OnClick"), QStringLiteral("TNotifyEvent"), connectClick);
    objects->mapClass(&QPushButton::staticMetaObject, QStringLiteral("TButton"));
}

void declareChecks(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    script.addClass(QStringLiteral("TCustomCheckBox"), QStringLiteral("TButtonControl"));
    TOxalScriptClass &check = script.addClass(QStringLiteral("TCheckBox"), QStringLiteral("TCustomCheckBox"));
    OxalStdClasses::addCreate(check, objects, [](QWidget *owner) { return new QCheckBox(owner); });
    addButtonCaption(check);
    addChecked(check);
    TOxalScriptClass &radio = script.addClass(QStringLiteral("TRadioButton"), QStringLiteral("TButtonControl"));
    OxalStdClasses::addCreate(radio, objects, [](QWidget *owner) { return new QRadioButton(owner); });
    addButtonCaption(radio);
    addChecked(radio);
    objects->mapClass(&QCheckBox::staticMetaObject, QStringLiteral("TCheckBox"));
    objects->mapClass(&QRadioButton::staticMetaObject, QStringLiteral("TRadioButton"));
}

void declareLabel(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    script.addClass(QStringLiteral("TGraphicControl"), QStringLiteral("TControl"));
    script.addClass(QStringLiteral("TCustomLabel"), QStringLiteral("TGraphicControl"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TLabel"), QStringLiteral("TCustomLabel"));
    OxalStdClasses::addCreate(cls, objects, [](QWidget *owner) { return new QLabel(owner); });
    addCaption(
        cls, [](QObject *o) { return static_cast<QLabel *>(o)->text(); },
        [](QObject *o, const QString &text) { static_cast<QLabel *>(o)->setText(text); });
    cls.addProperty(QStringLiteral("property WordWrap: Boolean"),
                    [](TOxalScriptCall &call) { return TCtrlValue(ctrl<QLabel>(call)->wordWrap()); },
                    [](TOxalScriptCall &call) {
                        ctrl<QLabel>(call)->setWordWrap(call.arg(0).toBoolean());
                        return TCtrlValue();
                    });
    objects->mapClass(&QLabel::staticMetaObject, QStringLiteral("TLabel"));
}

// Text of a one-line or a many-line edit; a memo's lines end with CR LF.
QString editText(QObject *edit)
{
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        return line->text();
    return static_cast<QPlainTextEdit *>(edit)->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QObject *editOf(const TOxalScriptCall &call)
{
    QObject *edit = OxalScriptObjects::targetOf(call);
    if (!qobject_cast<QLineEdit *>(edit) && !qobject_cast<QPlainTextEdit *>(edit))
        OxalScriptObjects::wrongKind(call, edit);
    return edit;
}

void connectEditChange(QObject *target, TOxalScriptGuard &guard)
{
    auto fire = [&guard] { guard.fire(QStringLiteral("ONCHANGE")); };
    if (auto *line = qobject_cast<QLineEdit *>(target))
        QObject::connect(line, &QLineEdit::textChanged, &guard, fire);
    else
        QObject::connect(static_cast<QPlainTextEdit *>(target), &QPlainTextEdit::textChanged, &guard, fire);
}

void declareEditMembers(TOxalScriptClass &cls)
{
    cls.addProperty(QStringLiteral("property Text: string"),
                    [](TOxalScriptCall &call) { return TCtrlValue(editText(editOf(call))); },
                    [](TOxalScriptCall &call) {
                        QObject *edit = editOf(call);
                        if (auto *line = qobject_cast<QLineEdit *>(edit))
                            line->setText(call.arg(0).toString());
                        else
                            static_cast<QPlainTextEdit *>(edit)->setPlainText(
                                OxalScriptStrings::splitLines(call.arg(0).toString()).join(QLatin1Char('\n')));
                        return TCtrlValue();
                    })
        .addProperty(QStringLiteral("property ReadOnly: Boolean"),
                     [](TOxalScriptCall &call) { return TCtrlValue(editOf(call)->property("readOnly").toBool()); },
                     [](TOxalScriptCall &call) {
                         editOf(call)->setProperty("readOnly", call.arg(0).toBoolean());
                         return TCtrlValue();
                     })
        .addProperty(
            QStringLiteral("property MaxLength: Integer"),
            [](TOxalScriptCall &call) {
                QObject *edit = editOf(call);
                if (auto *line = qobject_cast<QLineEdit *>(edit))
                    return TCtrlValue(line->maxLength() == ctrlLineEditNoLimit ? 0 : line->maxLength());
                return TCtrlValue(edit->property(ctrlMaxLengthProperty).toLongLong());
            },
            [](TOxalScriptCall &call) {
                QObject *edit = editOf(call);
                const int length = int(call.arg(0).toInteger());
                if (auto *line = qobject_cast<QLineEdit *>(edit))
                    line->setMaxLength(length > 0 ? length : ctrlLineEditNoLimit);
                else
                    edit->setProperty(ctrlMaxLengthProperty, length);
                return TCtrlValue();
            });
    OxalStdClasses::addEvent(cls, QStringLiteral("OnChange"), QStringLiteral("TNotifyEvent"), connectEditChange);
    OxalStdClasses::addEvent(cls, QStringLiteral("OnEnter"), QStringLiteral("TNotifyEvent"));
    OxalStdClasses::addEvent(cls, QStringLiteral("OnExit"), QStringLiteral("TNotifyEvent"));
}

void declareMemoMembers(TOxalScriptClass &cls)
{
    cls.addProperty(QStringLiteral("property Lines: TStrings"),
                    [](TOxalScriptCall &call) {
                        return TOxalScriptStrings::memoLines(*call.script, ctrl<QPlainTextEdit>(call));
                    })
        .addProperty(
            QStringLiteral("property ScrollBars: TScrollStyle"),
            [](TOxalScriptCall &call) {
                QPlainTextEdit *memo = ctrl<QPlainTextEdit>(call);
                return TCtrlValue((memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? 1 : 0)
                                  | (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? 2 : 0));
            },
            [](TOxalScriptCall &call) {
                QPlainTextEdit *memo = ctrl<QPlainTextEdit>(call);
                const qint64 bars = call.arg(0).toInteger(); // ssNone, ssHorizontal, ssVertical, ssBoth
                memo->setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                memo->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                return TCtrlValue();
            })
        .addProperty(QStringLiteral("property WordWrap: Boolean"),
                     [](TOxalScriptCall &call) {
                         return TCtrlValue(ctrl<QPlainTextEdit>(call)->lineWrapMode() != QPlainTextEdit::NoWrap);
                     },
                     [](TOxalScriptCall &call) {
                         ctrl<QPlainTextEdit>(call)->setLineWrapMode(call.arg(0).toBoolean() ? QPlainTextEdit::WidgetWidth
                                                                                             : QPlainTextEdit::NoWrap);
                         return TCtrlValue();
                     });
}

void declareEdits(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    TOxalScriptClass &custom = script.addClass(QStringLiteral("TCustomEdit"), QStringLiteral("TWinControl"));
    declareEditMembers(custom);
    TOxalScriptClass &edit = script.addClass(QStringLiteral("TEdit"), QStringLiteral("TCustomEdit"));
    OxalStdClasses::addCreate(edit, objects, [](QWidget *owner) { return new QLineEdit(owner); });
    script.addClass(QStringLiteral("TCustomMemo"), QStringLiteral("TCustomEdit"));
    TOxalScriptClass &memo = script.addClass(QStringLiteral("TMemo"), QStringLiteral("TCustomMemo"));
    OxalStdClasses::addCreate(memo, objects, [](QWidget *owner) { return new QPlainTextEdit(owner); });
    declareMemoMembers(memo);
    objects->mapClass(&QLineEdit::staticMetaObject, QStringLiteral("TEdit"));
    objects->mapClass(&QPlainTextEdit::staticMetaObject, QStringLiteral("TMemo"));
}

void connectComboChange(QObject *target, TOxalScriptGuard &guard)
{
    auto *combo = static_cast<QComboBox *>(target);
    auto fire = [&guard] { guard.fire(QStringLiteral("ONCHANGE")); };
    QObject::connect(combo, &QComboBox::activated, &guard, fire);
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, &guard, fire);
}

void declareCombo(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    script.addClass(QStringLiteral("TCustomComboBox"), QStringLiteral("TWinControl"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TComboBox"), QStringLiteral("TCustomComboBox"));
    OxalStdClasses::addCreate(cls, objects, [](QWidget *owner) {
        auto *combo = new QComboBox(owner);
        combo->setEditable(true); // csDropDown, as a new combo box starts
        return combo;
    });
    cls.addProperty(QStringLiteral("property Items: TStrings"),
                    [](TOxalScriptCall &call) { return TOxalScriptStrings::comboItems(*call.script, ctrl<QComboBox>(call)); })
        .addProperty(QStringLiteral("property ItemIndex: Integer"),
                     [](TOxalScriptCall &call) { return TCtrlValue(ctrl<QComboBox>(call)->currentIndex()); },
                     [](TOxalScriptCall &call) {
                         QComboBox *combo = ctrl<QComboBox>(call);
                         const qint64 index = call.arg(0).toInteger();
                         combo->setCurrentIndex(index >= 0 && index < combo->count() ? int(index) : -1);
                         return TCtrlValue();
                     })
        .addProperty(QStringLiteral("property Text: string"),
                     [](TOxalScriptCall &call) { return TCtrlValue(ctrl<QComboBox>(call)->currentText()); },
                     [](TOxalScriptCall &call) {
                         QComboBox *combo = ctrl<QComboBox>(call);
                         if (combo->isEditable())
                             combo->setEditText(call.arg(0).toString());
                         else
                             combo->setCurrentIndex(combo->findText(call.arg(0).toString()));
                         return TCtrlValue();
                     })
        .addProperty(
            QStringLiteral("property Style: TComboBoxStyle"),
            [](TOxalScriptCall &call) {
                QComboBox *combo = ctrl<QComboBox>(call);
                const QVariant stored = combo->property(ctrlStyleProperty);
                return TCtrlValue(stored.isValid() ? stored.toLongLong() : (combo->isEditable() ? 0 : 2));
            },
            [](TOxalScriptCall &call) {
                QComboBox *combo = ctrl<QComboBox>(call);
                const qint64 style = call.arg(0).toInteger(); // csDropDown, csSimple, csDropDownList, owner-drawn
                combo->setProperty(ctrlStyleProperty, style);
                combo->setEditable(style == 0 || style == 1);
                return TCtrlValue();
            });
    OxalStdClasses::addEvent(cls, QStringLiteral("OnChange"), QStringLiteral("TNotifyEvent"), connectComboChange);
    objects->mapClass(&QComboBox::staticMetaObject, QStringLiteral("TComboBox"));
}

void declareContainers(TOxalScript &script, const OxalStdClasses::TScriptObjectsPtr &objects)
{
    script.addClass(QStringLiteral("TCustomControl"), QStringLiteral("TWinControl"));
    script.addClass(QStringLiteral("TCustomPanel"), QStringLiteral("TCustomControl"));
    TOxalScriptClass &panel = script.addClass(QStringLiteral("TPanel"), QStringLiteral("TCustomPanel"));
    OxalStdClasses::addCreate(panel, objects, [](QWidget *owner) {
        auto *frame = new QFrame(owner);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        return frame;
    });
    TOxalScriptClass &scrollBox = script.addClass(QStringLiteral("TScrollBox"), QStringLiteral("TScrollingWinControl"));
    OxalStdClasses::addCreate(scrollBox, objects, [](QWidget *owner) {
        auto *area = new QScrollArea(owner);
        auto *contents = new QWidget;
        contents->setObjectName(QStringLiteral("qt_oxal_scrollcontents"));
        area->setWidget(contents);
        area->setWidgetResizable(true);
        return area;
    });
    objects->mapClass(&QFrame::staticMetaObject, QStringLiteral("TPanel"));
    objects->mapClass(&QScrollArea::staticMetaObject, QStringLiteral("TScrollBox"));
}

} // namespace

namespace OxalStdClasses {

void declareStdCtrls(TOxalScript &script, const TScriptObjectsPtr &objects)
{
    declareButton(script, objects);
    declareChecks(script, objects);
    declareLabel(script, objects);
    declareEdits(script, objects);
    declareCombo(script, objects);
    declareContainers(script, objects);
}

} // namespace OxalStdClasses
