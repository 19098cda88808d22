// The property card's form script: compiled once from the cache of the
// card's window kind, run for the property's classification or for the
// focused encumbrance's items, and applying what the script's objects hold.
#include "Vell_APropertyF.h"

#include "Vell_CorvaneObjects.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_Types.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_FormScript.h>

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

const QString CardScriptClass = u"TVell_APropertyF"_s;

// Adds the card's class and its two callable methods to the engine. compileFormScript registers
// the modules first, since the ancestor is TVell_FormF when the engine already knows that class
// and plain TForm when it does not.
void declareCardClass(TOxalScript &script)
{
    const auto objects = TOxalScriptObjects::of(script);
    const QString ancestor = script.findClass(u"TVell_FormF"_s) ? u"TVell_FormF"_s : u"TForm"_s;
    script.addClass(CardScriptClass, ancestor)
        .addMethod(u"procedure Apply_APROP_Changes;"_s,
                   [](TOxalScriptCall &call) {
                       OxalScriptObjects::target<TVell_APropertyF>(call)->Apply_AProp_Changes();
                       return TOxalScriptValue();
                   })
        .addMethod(u"procedure APPLY_ABAROS_CHANGES;"_s, [](TOxalScriptCall &call) {
            OxalScriptObjects::target<TVell_APropertyF>(call)->Apply_ABaros_Changes();
            return TOxalScriptValue();
        });
    objects->mapClass(&TVell_APropertyF::staticMetaObject, CardScriptClass);
}

} // namespace

void TVell_APropertyF::CodedInfoLExecute()
{
    if (!m_locked)
        runFormScript(true);
}

void TVell_APropertyF::EncumbranceScriptExecute()
{
    // postPendingEncumbrance() stands last, so it runs just for an unlocked card with a focused
    // row. The script then reads the row's posted text, and a refused post stops the run.
    if (m_locked || !BarhQ->isActive() || BarhQ->isEmpty() || !postPendingEncumbrance())
        return;
    runFormScript(false);
}

bool TVell_APropertyF::PrepareFormScript()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    // The script is fetched on first use and again when its tag asks for a reread. Without the
    // globals form a script already held goes on serving; with none held the method answers false.
    if (globals && (!m_formScript || m_formScript->Tag == TVell_FormScript::MustReread))
        m_formScript = globals->Get_Needed_FormScript(WindowKind);
    return m_formScript && compileFormScript();
}

// Fills the classification object from text, hands over the variables and executes. False comes
// from a script that could not be had or compiled, from text that does not convert, or from the
// execution itself.
bool TVell_APropertyF::runFormScript(bool forProperty)
{
    if (!PrepareFormScript())
        return false;
    try {
        if (forProperty)
            CorvanePlus_PropObj().data.ReadFromtext(Notes2M->toPlainText(), true);
        else
            CorvanePlus_barosObj().data.ReadFromtext(BarhQ->fieldByName(u"PROPBA_VARADD"_s).asString(), false);
    } catch (const EOxalConvertError &error) {
        OxalInfoMessage(error.message());
        return false;
    }
    // Set at each run, because a script tagged Compiled skips the compilation while the card's
    // place and the mode may have changed. It has to follow PrepareFormScript, which declares the
    // names.
    setFormScriptVariables(forProperty);
    return m_formScript->Script.execute();
}

// A script that does not compile is compiled again at the next run.
bool TVell_APropertyF::compileFormScript()
{
    if (m_formScript->Tag == TVell_FormScript::Compiled)
        return true;
    TOxalScript &engine = m_formScript->Script;
    // Emptied first, because after a failed compilation the modules, the class and the variables
    // are declared again on the same engine.
    engine.clear();
    m_formScript->Objects = TOxalScriptObjects::of(engine);
    Oxal_AddRegisteredModules(engine);
    declareCardClass(engine);
    for (const char *name : {"FormLeft", "FormTop", "HOSTFORM_ADDR"})
        engine.addVariable(QString::fromLatin1(name), u"Integer"_s);
    engine.addVariable(u"Is4property"_s, u"Boolean"_s);
    engine.addVariable(u"CorvanePlus_PropObj"_s, u"TCorvanePlus_Prop_Class"_s);
    engine.addVariable(u"CorvanePlus_barosObj"_s, u"TCorvanePlus_Baros_Class"_s);
    if (!engine.compile()) {
        OxalInfoMessage(engine.error().message + u"\rΘέση: "_s + engine.error().position());
        return false;
    }
    m_formScript->Tag = TVell_FormScript::Compiled;
    return true;
}

void TVell_APropertyF::setFormScriptVariables(bool forProperty)
{
    TOxalScript &engine = m_formScript->Script;
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(engine);
    const QWidget *main = Appl_Info ? Appl_Info->MainForm : nullptr;
    const QPoint mainAt = main ? main->pos() : QPoint();
    engine.setVariable(u"FormLeft"_s, x() + mainAt.x());
    // With the card at (30, 40) and the main form at (100, 200), FormLeft is 130 and FormTop is
    // 290. Without a main form the offset is (0, 0).
    engine.setVariable(u"FormTop"_s, y() + mainAt.y() + 50);
    // The object itself: an integer variable takes an object as its full
    // reference, where a number would be cut to 32 bits.
    engine.setVariable(u"HOSTFORM_ADDR"_s, objects->wrap(this));
    engine.setVariable(u"Is4property"_s, forProperty);
    // Both objects are handed over in either mode; Is4property tells the script which of them this
    // run has filled.
    engine.setVariable(u"CorvanePlus_PropObj"_s, objects->wrap(&CorvanePlus_PropObj()));
    engine.setVariable(u"CorvanePlus_barosObj"_s, objects->wrap(&CorvanePlus_barosObj()));
}

void TVell_APropertyF::Apply_AProp_Changes()
{
    // Called from the script. The text goes to the notes box and the card is marked as edited, so
    // it reaches the base when the card is stored.
    Notes2M->setPlainText(CorvanePlus_PropObj().data.FClassText);
    Field_Edited(Notes2M);
}

void TVell_APropertyF::Apply_ABaros_Changes()
{
    // The lock and the focused row are checked here again, since the script decides when this
    // method is called.
    if (m_locked || !BarhQ->isActive() || BarhQ->isEmpty())
        return;
    if (BarhQ->state() == TOxalDataSetState::Browse)
        BarhQ->edit();
    BarhQ->fieldByName(u"PROPBA_VARADD"_s).setString(CorvanePlus_barosObj().data.FClassText);
    BarhQ->post();
}

int TVell_APropertyF::FS_EAP_CallMethod(const QString &)
{
    return 0;
}
