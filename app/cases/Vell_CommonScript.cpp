/*
 * Connects one window to a form script shared through the globals form. The constructor fetches
 * the shared object without compiling it; routine calls, lookups and notifications then pass
 * through Load_and_Run_CommonScript. HOSTFORM_ADDR lives in the shared engine, so it is set again
 * before each call, or a script could act on another window of the same kind.
 */
#include "Vell_CommonScript.h"

#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <VellGlobals.h>
#include <Vell_FormScript.h>

#include <QAction>
#include <QObject>

using namespace Qt::StringLiterals;

namespace {

const QString HostFormVariable = u"HOSTFORM_ADDR"_s;

} // namespace

TVell_CommonScript::TVell_CommonScript(int windowKind, QObject &host) : m_windowKind(windowKind), m_host(host)
{
    if (TVellGlobF *globals = Vell_GlobalsForm())
        m_object = globals->Get_Needed_FormScript(windowKind);
}

TVell_CommonScript::~TVell_CommonScript() = default;

TOxalScript *TVell_CommonScript::script() const
{
    return m_object ? &m_object->Script : nullptr;
}

TOxalScriptValue TVell_CommonScript::hostObject() const
{
    return m_object ? TOxalScriptObjects::of(m_object->Script)->wrap(&m_host) : TOxalScriptValue();
}

bool TVell_CommonScript::Load_and_Run_CommonScript()
{
    // A marked object is swapped before its Tag is tested below, so the compile check looks at the
    // fresh one.
    if (m_object && m_object->Tag == TVell_FormScript::MustReread) {
        TVellGlobF *globals = Vell_GlobalsForm();
        m_object = globals ? globals->Get_Needed_FormScript(m_windowKind) : nullptr;
    }
    if (!m_object)
        return false;
    if (m_object->Tag != TVell_FormScript::Compiled && !compile())
        return false;
    // The object itself: an integer variable takes an object as its full
    // reference, where a number would be cut to 32 bits.
    m_object->Script.setVariable(HostFormVariable, hostObject());
    return true;
}

bool TVell_CommonScript::compile()
{
    TOxalScript &engine = m_object->Script;
    // The engine is emptied, then modules, host declarations and HOSTFORM_ADDR are added before
    // compile(), since the script's text may refer to them.
    engine.clear();
    m_object->Objects = TOxalScriptObjects::of(engine);
    Oxal_AddRegisteredModules(engine);
    if (OnDeclare)
        OnDeclare(engine);
    engine.addVariable(HostFormVariable, u"Integer"_s, 0);
    // On failure the Tag is not set to Compiled, so another window holding the object tries for
    // itself.
    if (!engine.compile()) {
        OxalInfoMessage(engine.error().message + u"\n"_s + u"Θέση: "_s + engine.error().position());
        // Told once; this window goes on without the script.
        m_object.reset();
        return false;
    }
    m_object->Tag = TVell_FormScript::Compiled;
    return true;
}

namespace {

// Controls made by a script carry the Tag -1 (a menu item in its data).
bool isScriptControl(const QObject &control)
{
    if (const auto *action = qobject_cast<const QAction *>(&control))
        return action->data().toInt() == -1;
    return control.property("Tag").toInt() == -1;
}

} // namespace

void TVell_CommonScript::Notify(QObject *Sender)
{
    // The Tag is tested before loading, so a signal from an ordinary control doesn't compile the
    // script.
    if (!Sender || !isScriptControl(*Sender) || !Load_and_Run_CommonScript())
        return;
    m_object->Script.call(u"RT_Notify"_s, {TOxalScriptObjects::of(m_object->Script)->wrap(Sender)});
}

bool TVell_CommonScript::hasRoutine(const QString &name)
{
    return Load_and_Run_CommonScript() && m_object->Script.hasRoutine(name);
}

TOxalScriptValue TVell_CommonScript::call(const QString &name, const QList<TOxalScriptValue> &args)
{
    if (!Load_and_Run_CommonScript())
        return {};
    return m_object->Script.call(name, args);
}
