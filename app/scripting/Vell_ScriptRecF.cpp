/*
 * Loads one stored script into the editor and writes its text back. A pick in the menu sets
 * Rec_ID, Read_Data fetches the row into ScriptQ and the editor, and the text stays locked until
 * DoEnterEditLExecute. Storing posts to ScriptQ, resolves through the data module, and only then
 * refreshes the caches and publishes the notice. A Rec_ID of 0 means that nothing is loaded and
 * blocks storing. Trap_changes is off while a script is put into the editor, so that loading does
 * not count as an edit.
 */
#include "Vell_ScriptRecF.h"

#include "Vell_EditorFrame.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeySequence>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString scriptRecCaption = u"Μεταβολή Script Εφαρμογής"_s;
constexpr int FormScriptCategoryBase = 100000;
constexpr int PopupMinWidth = 200;
constexpr int SectionHeadingValue = 2048;

// A form script is the row of window kind + 100000 whose ID is its category.
int formScriptKindOf(int scriptId, int categ, const QString &code)
{
    // ID and category 100112 with code DEFAULT give kind 112. The comparison is strict, so 100000
    // itself gives 0, the answer for a row that is no form script.
    return scriptId == categ && scriptId > FormScriptCategoryBase && code == u"DEFAULT"_s
        ? scriptId - FormScriptCategoryBase
        : 0;
}

} // namespace

TVell_ScriptRecF::TVell_ScriptRecF(QWidget *parent)
    : TVellBaseScriptFormF(parent), ScriptQ(new TOxalKbmClientQuery(this)), DbScriptsPopup(new TOxalPopupMenu(this))
{
    ScriptQ->setObjectName(u"ScriptQ"_s);
    ScriptQ->setTableName(u"T_RT_SCRIPTS"_s);
    DbScriptsPopup->setObjectName(u"DbScriptsPopup"_s);
    auto *title = new TOxalMenuItem(u"Διαθέσιμα Scripts"_s, DbScriptsPopup);
    title->IntValue = SectionHeadingValue;
    // Disabled, so the heading can be read but not chosen.
    title->setEnabled(false);
    DbScriptsPopup->addAction(title);
    buildRecActions();
}

void TVell_ScriptRecF::buildRecActions()
{
    auto newRecAction = [this](const char *name, const QString &text, const QString &hint, const QKeySequence &key) {
        auto *action = new TOxalAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        action->setShortcut(key);
        // The shortcut works while the focus is in this window or one of its children, such as the
        // editor. It needs the action to be added to the window, which addAction does below.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        return action;
    };
    DisplayRecScriptsL = newRecAction("DisplayRecScriptsL", u"Scripts"_s, u"Διαθέσιμα Scripts"_s, {});
    DoEnterEditL = newRecAction("DoEnterEditL", u"Μεταβολή"_s, u"Έναρξη Μεταβολής"_s, {});
    DoStoreRecL = newRecAction("DoStoreRecL", u"Καταχώρηση"_s, u"Καταχώρηση στην Βάση"_s, QKeySequence(Qt::Key_F12));
    DoRefreshL = newRecAction("DoRefreshL", u"Ανανέωση"_s, u"Ανανέωση από την Βάση"_s, {});
    connect(DisplayRecScriptsL, &QAction::triggered, this, &TVell_ScriptRecF::DisplayRecScriptsLExecute);
    connect(DoEnterEditL, &QAction::triggered, this, &TVell_ScriptRecF::DoEnterEditLExecute);
    connect(DoStoreRecL, &QAction::triggered, this, [this] { DoStoreRecLExecute(); });
    connect(DoRefreshL, &QAction::triggered, this, &TVell_ScriptRecF::DoRefreshLExecute);
    // On an empty tool bar this is null, and the actions are then appended. Otherwise the four go
    // to the front, with the separator between them and the former first action.
    QAction *before = RunToolBar->actions().value(0);
    RunToolBar->insertActions(before, {DisplayRecScriptsL, DoEnterEditL, DoStoreRecL, DoRefreshL});
    RunToolBar->insertSeparator(before);
    // Nothing is loaded yet, so there is nothing to edit; Read_Data shows the action after a
    // successful load.
    showEnterEdit(false);
}

bool TVell_ScriptRecF::Init_Form()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({ScriptQ});
    IsInEdit = false;
    DoRunL->setVisible(false);
    DoRunL->setEnabled(false);

    IniSection = u"A_REC_SCRIPT"_s;
    RestoreSettings();
    MakeSureRightIniIsClosed();

    Init_PopUpMenu(DbScriptsPopup);
    ScriptQ->setKeyFields(u"RSCR_ID"_s);

    Fill_DbScriptsPopup();

    // The counts give the number of data sets on each road. This card takes none, and says so
    // before Init_ScriptForm.
    CNSVar_ApplDb_UDataSets_Cnt = 0;
    CNSVar_ApplDb_GDataSets_Cnt = 0;
    CNSVar_ApplDb_RDataSets_Cnt = 0;
    CNSVar_OtherDb_UDataSets_Cnt = 0;
    CNSVar_OtherDb_GDataSets_Cnt = 0;
    CNSVar_OtherDb_RDataSets_Cnt = 0;
    CNSVar_IntDb_UDataSets_Cnt = 0;
    CNSVar_IntDb_DataSets_Cnt = 0;
    Init_ScriptForm();
    // Set after Init_ScriptForm, so that the card's own caption is the one Update_Caption works
    // with.
    BaseCaption = scriptRecCaption;
    Update_Caption();
    if (TEditorFrame *frame = CurrentFrame())
        frame->clear();
    // Turned on last, after the editor has been cleared, so that the clearing is not taken for a
    // user's change.
    Trap_changes = true;
    return true;
}

void TVell_ScriptRecF::Fill_DbScriptsPopup()
{
    const TVellGlobF *globals = Vell_GlobalsForm();
    // Without the globals the menu keeps just its title.
    if (!globals)
        return;
    const TOxalDataSet &scripts = *globals->RTScriptsT;
    const int idColumn = scripts.fieldIndex(u"SCRIPT_ID"_s);
    const int descrColumn = scripts.fieldIndex(u"SCRIPT_DESCR"_s);
    const QFontMetrics metrics(QApplication::font("QMenu"));
    int width = PopupMinWidth;
    for (int row = 0; row < scripts.recordCount(); ++row) {
        auto *item = new TOxalMenuItem(scripts.stringAt(row, descrColumn), DbScriptsPopup);
        item->SetTag(scripts.valueAt(row, idColumn).toInt());
        connect(item, &QAction::triggered, this, [this, item] { LoadScriptItem(item->Tag()); });
        DbScriptsPopup->addAction(item);
        // The menu is as wide as its longest text but at least PopupMinWidth: texts of 150 and 260
        // pixels give 260, a lone text of 150 gives 200.
        width = std::max(width, metrics.horizontalAdvance(item->text()));
    }
    DbScriptsPopup->setMinimumWidth(width);
}

void TVell_ScriptRecF::DisplayRecScriptsLExecute()
{
    DbScriptsPopup->popup(QCursor::pos());
}

void TVell_ScriptRecF::LoadScriptItem(int scriptId)
{
    // Answer 2 is the second button, Yes; with another answer the loaded script and its changes
    // stay as they are.
    if (is_changed
        && OxalMessageDlg(u"Έχετε Ακαταχώρητες Αλλαγές στο Φορτωμένο Κώδικα!<br>Αν φορτώσετε το επιλεγμένο αρχείο θα "
                          "χαθούν!!<br>Θέλετε να συνεχίσετε;"_s,
                          mtaConfirmation, {u"^Ά&κυρο"_s, u"&Ναί"_s}, 1)
               != 2)
        return;
    // Read_Data takes the row to load from Rec_ID, so this comes first. The editor is locked
    // afterwards whether or not the read succeeded.
    Rec_ID = scriptId;
    Read_Data();
    lockEditor(true);
}

void TVell_ScriptRecF::Read_Data()
{
    try {
        ScriptQ->close();
        ScriptQ->setSQL(u"Select * from T_RT_SCRIPTS where %1=%2"_s.arg(u"RSCR_ID"_s).arg(Rec_ID));
        ScriptQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        OxalInfoMessage(OxalHTMLEscape(error.message()));
        // The editor still shows the former text after a failed read or a missing row. With Rec_ID
        // at 0, DoStoreRecLExecute answers NothingLoaded and does not write that text to a row.
        Rec_ID = 0;
        return;
    }
    if (ScriptQ->isEmpty()) {
        Rec_ID = 0;
        return;
    }
    Script_Categ = ScriptQ->fieldByName(u"RSCR_CATEG"_s).asInteger();
    Script_Code = ScriptQ->fieldByName(u"RSCR_CODE"_s).asString();
    const QString descr = ScriptQ->fieldByName(u"RSCR_DESCR"_s).asString();
    if (TEditorFrame *frame = CurrentFrame()) {
        // The former value is kept and put back, so that loading leaves change tracking as it
        // found it.
        const bool trapping = Trap_changes;
        Trap_changes = false;
        frame->DbRecID = Rec_ID;
        frame->LoadFromRec(ScriptQ->fieldByName(u"RSCR_MEMO"_s).asString(), descr);
        Trap_changes = trapping;
    }
    // Cleared once the new text is in, so the next pick does not ask about changes.
    is_changed = false;
    BaseCaption = u"%1 [Script ID:%2 - %3]"_s.arg(scriptRecCaption).arg(Rec_ID).arg(descr);
    showEnterEdit(true);
    Update_Caption();
}

void TVell_ScriptRecF::DoEnterEditLExecute()
{
    // The action hides itself once editing is on; loading another script brings it back and locks
    // the editor again.
    showEnterEdit(false);
    lockEditor(false);
    Trap_changes = true;
}

int TVell_ScriptRecF::DoStoreRecLExecute()
{
    if (IsError_InDate_ActControl())
        return InvalidDate;
    TEditorFrame *frame = CurrentFrame();
    // ScriptQ must also be open on a row, because edit below works on its current record.
    if (Rec_ID == 0 || !frame || !ScriptQ->isActive() || ScriptQ->isEmpty())
        return NothingLoaded;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return NotStored;
    const QString source = frame->toPlainText();
    try {
        ScriptQ->edit();
        ScriptQ->fieldByName(u"RSCR_MEMO"_s).setString(source);
        ScriptQ->post();
        // Posting changes ScriptQ; SmartResolve carries the change on to the database. If it
        // answers false or throws, is_changed and the caches stay untouched and no notice goes
        // out.
        if (!dm->SmartResolve({ScriptQ}))
            return NotStored;
    } catch (const EOxalServerError &error) {
        OxalInfoMessage(OxalHTMLEscape(error.message()));
        return NotStored;
    }
    changeDone();
    updateCaches(source);
    // Comes after the store has succeeded, so that a workstation rereading the script on this
    // notice finds the new text.
    dm->Publish_NeedUpdMsg_ARec(ScriptsNoticeTable, Rec_ID, ScriptChangedNotice);
    return Stored;
}

void TVell_ScriptRecF::changeDone()
{
    if (TEditorFrame *frame = CurrentFrame())
        frame->SetModified(false);
    // LoadScriptItem looks at this flag; left set, it would ask about changes that are already
    // stored.
    is_changed = false;
    Update_Caption();
}

void TVell_ScriptRecF::updateCaches(const QString &source)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals)
        return;
    // Any stored row may be a creditor's script, whatever its code says today.
    globals->CreditorScripts_AreChanged();
    globals->OneEnEnshmaScript_IsChanged();
    TOxalDataSet &scripts = *globals->RTScriptsT;
    // A script that is not in the cached table is not added to it; only an existing row takes the
    // new text.
    if (scripts.locate(u"SCRIPT_ID"_s, Rec_ID)) {
        scripts.edit();
        scripts.fieldByName(u"SCRIPT_SOURCE"_s).setString(source);
        scripts.post();
    }
    // Category and code are those read when the script was loaded. Kind 0 means no form script,
    // and no form cache is told.
    if (const int kind = formScriptKindOf(Rec_ID, Script_Categ, Script_Code))
        globals->FormScript_IsChanged(kind);
}

void TVell_ScriptRecF::lockEditor(bool locked)
{
    if (TEditorFrame *frame = CurrentFrame())
        frame->SetReadOnly(locked);
}

void TVell_ScriptRecF::showEnterEdit(bool shown)
{
    DoEnterEditL->setVisible(shown);
    DoEnterEditL->setEnabled(shown);
}

void Vell_ShowScriptRec()
{
    TOxalFormF *open = nullptr;
    // A card that is already open keeps its script and edit state, as none of the set-up below
    // runs for it.
    if (ShowOpenWindow(TVell_ScriptRecF::WindowKind, 0, open))
        return;
    auto *form = TOxalFormF::CreateMDI<TVell_ScriptRecF>(TVell_ScriptRecF::WindowKind, 0, true, false);
    if (!form)
        return;
    form->Rec_ID = 0;
    form->Init_Form();
    form->show();
    // Init_Form leaves the editor unlocked, so it is locked here until a script is loaded and edit
    // mode entered.
    if (TEditorFrame *frame = form->CurrentFrame())
        frame->SetReadOnly(true);
}
