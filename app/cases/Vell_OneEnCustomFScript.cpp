// The action card's common script: its calls at set-up and at store, the
// buttons and menus it makes on the card, and the card's method it reaches.
#include "Vell_OneEnCustomF.h"

#include "Vell_CommonScript.h"
#include "Vell_OneEnClass.h"

#include <Oxal_Menus.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString CardScriptClass = u"TOneEnCustomF"_s;
const QString CardCalledByHost = u"Called_by_Host"_s;
const QString ActionRecordClass = u"TOneEnClass"_s;

// The card a call of the shared script is for: the one HOSTFORM_ADDR names,
// which every card sets before it calls the script.
TOneEnCustomF &callingCard(const TOxalScriptCall &call)
{
    TOxalScript &script = *call.script;
    const TOxalScriptValue host = script.objectFromInteger(script.variable(u"HOSTFORM_ADDR"_s).toInteger());
    const auto objects = TOxalScriptObjects::of(script);
    if (objects->isGuard(host.objectPointer())) {
        if (auto *card = qobject_cast<TOneEnCustomF *>(static_cast<TOxalScriptGuard *>(host.objectPointer())->target()))
            return *card;
    }
    throw TOxalScriptRuntimeError(u"HOSTFORM_ADDR: no action card"_s, u"EAccessViolation"_s);
}

} // namespace

void TOneEnCustomF::Declare_CardScript(TOxalScript &script)
{
    Declare_ScriptClass(script);
    // The owner of a menu item comes as an optional second argument.
    script.addFunction(u"function CreateUserDefControl(TypeStr:string; AOwner:TComponent=nil):TControl;"_s,
                       [](TOxalScriptCall &call) {
                           TOneEnCustomF &card = callingCard(call);
                           QObject *owner = call.count() > 1 ? OxalScriptObjects::argumentObject(call, 1) : nullptr;
                           QObject *made = card.CreateUserDefControl(call.arg(0).toString(), owner);
                           return made ? TOxalScriptObjects::of(*call.script)->wrap(made) : TOxalScriptValue::null();
                       });
}

void TOneEnCustomF::Declare_ScriptClass(TOxalScript &script)
{
    const auto objects = TOxalScriptObjects::of(script);
    const QString ancestor = script.findClass(u"TVell_FormF"_s) ? u"TVell_FormF"_s : u"TForm"_s;
    TOxalScriptClass &card = script.addClass(CardScriptClass, ancestor);
    card.addMethod(u"procedure Apply_Changes(New_Memo:string);"_s, [](TOxalScriptCall &call) {
        OxalScriptObjects::target<TOneEnCustomF>(call)->Apply_Changes(call.arg(0).toString());
        return TOxalScriptValue();
    });
    // The action shown, its values as the store copied them, and the empty
    // record the card keeps for scripts.
    script.addClass(ActionRecordClass, u"TObject"_s);
    using TRecordField = std::shared_ptr<TOneEnClass> TOneEnCustomF::*;
    const std::pair<const char *, TRecordField> records[] = {{"BaseEnClass", &TOneEnCustomF::BaseEnClass},
                                                             {"RT_EnClass", &TOneEnCustomF::RT_EnClass}};
    for (const auto &[name, field] : records)
        card.addProperty(u"property %1: %2"_s.arg(QLatin1String(name), ActionRecordClass),
                         [field](TOxalScriptCall &call) {
                             const std::shared_ptr<TOneEnClass> &record =
                                 OxalScriptObjects::target<TOneEnCustomF>(call)->*field;
                             return TOxalScriptValue::object(record.get(), call.script->findClass(ActionRecordClass),
                                                             record);
                         });
    objects->mapClass(&TOneEnCustomF::staticMetaObject, CardScriptClass);
}

QObject *TOneEnCustomF::CreateUserDefControl(const QString &TypeStr, QObject *Owner)
{
    const QString type = TypeStr.toUpper();
    if (type == u"TBUTTON"_s) {
        auto *button = new QPushButton(UsrDefPanel);
        UsrDefScriptButtons.append(button);
        placeScriptButtons();
        button->show();
        connect(button, &QPushButton::clicked, this, [this, button] { calledByHost(button); });
        return button;
    }
    if (type == u"TPOPUPMENU"_s)
        return new TOxalPopupMenu(this);
    if (type == u"TMENUITEM"_s) {
        auto *item = new TOxalMenuItem(Owner ? Owner : this);
        if (auto *menu = qobject_cast<QWidget *>(Owner))
            menu->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { calledByHost(item); });
        return item;
    }
    return nullptr;
}

void TOneEnCustomF::calledByHost(QObject *control)
{
    if (!CommonScript || !CommonScript->Load_and_Run_CommonScript())
        return;
    // An object handed to an integer parameter arrives as its full reference.
    TOxalScript &script = *CommonScript->script();
    CommonScript->call(CardCalledByHost, {TOxalScriptObjects::of(script)->wrap(control), control->objectName()});
}

void TOneEnCustomF::Apply_Changes(const QString &New_Memo)
{
    EnMemoEd->setPlainText(New_Memo);
    Control_Edited(EnMemoEd);
}

void TOneEnCustomF::prepareCommonScript()
{
    CommonScript = std::make_unique<TVell_CommonScript>(CommonScriptKind, *this);
    CommonScript->OnDeclare = [](TOxalScript &script) { Declare_CardScript(script); };
    if (!CommonScript->exists())
        return;
    CommonScript->call(u"RT_Prepare_EnForm"_s);
    // The script gives its buttons their captions after making them.
    placeScriptButtons();
}

bool TOneEnCustomF::commonScriptAllowsStore()
{
    // A script that does not check the store (or failed to compile) lets it go on.
    if (!CommonScript || !CommonScript->hasRoutine(u"RT_EnFormData_IsOk"_s))
        return true;
    return CommonScript->call(u"RT_EnFormData_IsOk"_s).toInteger() == 1;
}
