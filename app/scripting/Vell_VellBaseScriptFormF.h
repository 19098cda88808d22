#pragma once

#include "Vell_ScriptFormF.h"

// The product layer of the script window: the settings section "RUN_SCRIPTS",
// the editor (attribute 255) or run-only screen (any other attribute), the
// sizes of the product's data-set sets, the product's window classes that a
// run declares, and the product's data sets of the database roads: on the
// office database directly (RTC_ names, on the installation's account, not
// the user's session) and through the application server (the client
// queries, in the user's session).
class TVellBaseScriptFormF : public TScriptFormF
{
    Q_OBJECT
public:
    explicit TVellBaseScriptFormF(QWidget *parent = nullptr);

    // Opens the window as Perm_Attr says; false when it had to close again.
    virtual bool Init_Form();

    bool ApplDb_Init_ConnInfo() override;
    void ApplDb_CreateDataSets() override;
    void ApplDb_Expose() override;
    void IntDb_CreateDataSets() override;
    void IntDb_Expose() override;

protected:
    void Declare_ProductClasses() override;

private:
    // The user and password of the installation's settings for the direct connection.
    void readDirectDbLogin();
    // What the run-only screen hides: the editor and what edits or saves files.
    void hideEditing();
};
