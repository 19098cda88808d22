#pragma once

#include "Vell_ScriptFormF.h"

// The product layer of the script window: the settings section "RUN_SCRIPTS",
// the editor (attribute 255) or run-only screen (any other attribute), the
// sizes of the product's data-set sets, and the product's window classes that
// a run declares.
class TVellBaseScriptFormF : public TScriptFormF
{
    Q_OBJECT
public:
    explicit TVellBaseScriptFormF(QWidget *parent = nullptr);

    // Opens the window as Perm_Attr says; false when it had to close again.
    virtual bool Init_Form();

protected:
    void Declare_ProductClasses() override;

private:
    // What the run-only screen hides: the editor and what edits or saves files.
    void hideEditing();
};
