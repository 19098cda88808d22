#pragma once

#include <Oxal_ScriptValue.h>

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class TOxalScript;
struct TVell_FormScript;

// One window's hold on the form script of its kind: the object shared by
// every open window of that kind, compiled by the first window that needs it.
// A window whose script does not compile has been told and runs without it.
class TVell_CommonScript
{
public:
    TVell_CommonScript(int windowKind, QObject &host);
    ~TVell_CommonScript();

    // What the window declares to the script besides the product's modules:
    // its host functions and classes; run each time the script is compiled.
    std::function<void(TOxalScript &)> OnDeclare;

    bool exists() const { return bool(m_object); }
    // Made ready before each call: reread when the cache marked it, compiled
    // when not yet, and HOSTFORM_ADDR set to this window.
    bool Load_and_Run_CommonScript();
    // Calls a routine of the script; Unassigned without a script or routine.
    TOxalScriptValue call(const QString &name, const QList<TOxalScriptValue> &args = {});
    bool hasRoutine(const QString &name);
    // RT_Notify with the control, when the script made it (its Tag is -1).
    void Notify(QObject *Sender);
    // The engine of the script, or null without one.
    TOxalScript *script() const;
    // The window as the script sees it (an object of its class).
    TOxalScriptValue hostObject() const;

private:
    bool compile();

    int m_windowKind;
    QObject &m_host;
    std::shared_ptr<TVell_FormScript> m_object;
};
