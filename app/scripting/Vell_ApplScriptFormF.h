#pragma once

#include "Vell_ScriptingKinds.h"
#include "Vell_VellBaseScriptFormF.h"

// The application's script window (kind 119, key 0): the script editor for
// attribute 255, the run-only screen for attribute 0.
class TApplScriptFormF : public TVellBaseScriptFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_ApplScript;

    explicit TApplScriptFormF(QWidget *parent = nullptr);

protected:
    void Declare_ProductClasses() override;
};

// Brings the open script window forward, else opens one with the attribute.
void Vell_ShowApplScript(int attribute);
