#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_FormF.h>

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;
class TEditorFrame;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
class TVellGlobF;

// The office-wide stamp settings (how the stamps of an action follow it and
// its economic move, and the age after which stamp moves are kept from
// change) and the stored script that proposes an action's stamps. Opened
// read-only; the script can be written only by a role that may write the
// stored scripts, the others store the settings alone.
class TEnshmaSettF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_EnshmaSettings;
    static constexpr int ScriptID = 2001;
    static constexpr int ScriptsTable = 200;
    // The right of the script editor, which the stored scripts' table follows.
    static constexpr int ScriptsRight = 100042;

    TEnshmaSettF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent = nullptr);

    void Open_Settings();
    bool ScriptWritable() const;
    void DoEnterEditLExecute();
    // False when the server refused (the refusal was shown).
    bool DoSaveLExecute();
    void DoRefreshLExecute();
    void Control_Edited(QObject *Sender) override;
    void FormClose(TOxalCloseAction &Action) override;

    TOxalKbmClientQuery *IniQ;
    TOxalKbmClientQuery *ScriptQ;
    QTabWidget *Pages;
    QCheckBox *UserSameCB;
    QCheckBox *AmountSameCB;
    QCheckBox *UseAgeCB;
    QDoubleSpinBox *AgeE;
    TEditorFrame *ScriptE;
    QLabel *ScriptHint;
    QAction *DoEnterEditL;
    QAction *DoSaveL;
    QAction *DoRefreshL;
    QAction *ExitL;

private:
    void buildActions();
    QWidget *buildGeneralPage();
    QWidget *buildScriptPage();
    void trapChanges();
    void showSettings();
    void loadScript();
    void lockControls(bool locked);
    void takeSettings();
    bool storeScript();
    void markStored();

    TOxal_ClientKbm_DM &m_dm;
    TVellGlobF &m_globals;
    bool m_scriptStored = false;
};

// Brings the open settings forward, or opens them on the given session.
TEnshmaSettF *Vell_OpenEnshmaSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals);
// The main window's action, on the program's session.
void Vell_ShowEnshmaSettings();
