#pragma once

#include "Vell_ScriptingKinds.h"
#include "Vell_VellBaseScriptFormF.h"

#include <QString>

class TOxalKbmClientQuery;
class TOxalPopupMenu;

// The card of the scripts kept in T_RT_SCRIPTS (kind 112, key 0): an
// administrator picks a stored script, reads it in a locked editor and,
// after entering edit mode, stores its text back. Only RSCR_MEMO of an
// existing row ever changes; the caches of this workstation follow at once,
// those of the others through the change notice the store publishes.
class TVell_ScriptRecF : public TVellBaseScriptFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_ScriptRec;
    // The change notice the other workstations reload the stored script on.
    static constexpr int ScriptsNoticeTable = 200;
    static constexpr int ScriptChangedNotice = 8;
    // What DoStoreRecLExecute answers.
    enum { Stored = 1, NothingLoaded = 0, NotStored = -1, InvalidDate = -1000 };

    explicit TVell_ScriptRecF(QWidget *parent = nullptr);

    bool Init_Form() override;
    // The pop-up's title, then one item a cached script, tagged with its ID.
    void Fill_DbScriptsPopup();
    // Loads the chosen script after asking about unsaved changes.
    void LoadScriptItem(int scriptId);
    void Read_Data();

    void DisplayRecScriptsLExecute();
    void DoEnterEditLExecute();
    int DoStoreRecLExecute();
    // Offered as on the other cards; the loaded text is reread only by choosing it again.
    void DoRefreshLExecute() {}

    TOxalKbmClientQuery *ScriptQ;
    TOxalPopupMenu *DbScriptsPopup;
    TOxalAction *DisplayRecScriptsL;
    TOxalAction *DoEnterEditL;
    TOxalAction *DoStoreRecL;
    TOxalAction *DoRefreshL;
    int Rec_ID = 0;
    int Script_Categ = 0;
    QString Script_Code;

private:
    void buildRecActions();
    void lockEditor(bool locked);
    void showEnterEdit(bool shown);
    void changeDone();
    void updateCaches(const QString &source);
};

// Brings the open card forward, else opens it with no script loaded.
void Vell_ShowScriptRec();
