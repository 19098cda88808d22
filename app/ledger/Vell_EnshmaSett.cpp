/*
 * Shows and stores the office's stamp settings together with one stored script. The window opens
 * locked, with Trap_changes off while values are loaded; DoEnterEditL unlocks the controls and
 * starts the trapping, and the first edit brings out the save action. A save writes the script
 * through ScriptQ, then copies the controls into the shared Vell_ApplInfo and from there through
 * IniQ to the database. Open_Settings must run after construction, since the constructor only
 * builds the controls and loads nothing.
 */
#include "Vell_EnshmaSett.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSave.h>
#include <Vell_DbIniSettings.h>
#include <Vell_EditorFrame.h>
#include <Vell_HelpTableReloads.h>
#include <Oxal_WrappingToolBar.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString StampSettingsSection = u"ENSHMA_MAIN"_s;
constexpr int StampNoticeUpdated = 8;

// The box alone: its caption, a long sentence, is a label that wraps.
QCheckBox *stampCheck(QWidget *parent, const QString &name)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

QLabel *stampWrapped(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order matters: the tool bar takes actions that buildActions makes, and trapChanges connects
// controls that the two page builders make. DoRefreshL is left off the bar and is reached by its
// F5 key.
TEnshmaSettF::TEnshmaSettF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent)
    : TVell_FormF(parent), m_dm(dm), m_globals(globals)
{
    IniQ = m_dm.NewFormQuery(this);
    IniQ->setObjectName(u"IniQ"_s);
    ScriptQ = m_dm.NewFormQuery(this);
    ScriptQ->setObjectName(u"ScriptQ"_s);
    buildActions();
    auto *tools = new TOxalWrappingToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({DoEnterEditL, DoSaveL, ExitL});
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildGeneralPage(), u"Γενικές Ρυθμίσεις"_s);
    Pages->addTab(buildScriptPage(), u"Script Αυτόματης Συμπλήρωσης"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(Pages, 1);
    trapChanges();
    SetClientSize(720, 520);
}

void TEnshmaSettF::buildActions()
{
    const auto add = [this](const char *name, const QString &caption, QKeySequence key, std::function<void()> work) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // The shortcut acts while the focus is inside this window, so another window may use the
        // same F4, F12 or Escape without the keys becoming ambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [action, work] { Oxal_GuardedRun(action->text(), work); });
        return action;
    };
    DoEnterEditL = add("DoEnterEditL", u"Έναρξη Μεταβολής"_s, QKeySequence(Qt::Key_F4), [this] { DoEnterEditLExecute(); });
    DoSaveL = add("DoSaveL", u"Καταγραφή"_s, QKeySequence(Qt::Key_F12), [this] { DoSaveLExecute(); });
    DoRefreshL = add("DoRefreshL", u"Ανανέωση από την Βάση"_s, QKeySequence(Qt::Key_F5), [this] { DoRefreshLExecute(); });
    ExitL = add("ExitL", u"Έξοδος"_s, QKeySequence(Qt::Key_Escape), [this] { CloseWindow(); });
    DoSaveL->setVisible(false);
}

QWidget *TEnshmaSettF::buildGeneralPage()
{
    auto *page = new QWidget(this);
    UserSameCB = stampCheck(page, u"UserSameCB"_s);
    AmountSameCB = stampCheck(page, u"AmountSameCB"_s);
    UseAgeCB = stampCheck(page, u"UseAgeCB"_s);
    AgeE = new QDoubleSpinBox(page);
    AgeE->setObjectName(u"AgeE"_s);
    AgeE->setDecimals(2);
    // The caption counts the age in days, so 0.50 stands for twelve hours. The box rounds a loaded
    // value to two decimals and holds it between 0 and 9999.
    AgeE->setRange(0, 9999);
    const std::pair<QCheckBox *, QString> rows[] = {
        {UserSameCB, u"Ο Χειριστής των Ενσήμων ενημερώνεται αυτόματα ώστε να ταυτίζεται με τον χειριστή της Ενέργειας"_s},
        {AmountSameCB, u"Εφόσον υπάρχουν Κινήσεις Ενσήμων σε Οικονομική Κίνηση, το ποσό της Οικονομικής Κίνησης "
                       "προσαρμόζεται αυτόματα στο Σύνολο της Αξίας των Ενσήμων"_s},
        {UseAgeCB, u"Δεν επιτρέπεται η μεταβολή Κινήσεων Ενσήμων με Ηλικία (Τρέχουσα Στιγμή - Χρόνο Εισαγωγής) "
                   "μεγαλύτερη της (εκφρασμένη σε Ημέρες):"_s}};
    auto *layout = new QVBoxLayout(page);
    for (const auto &[box, caption] : rows) {
        auto *row = new QHBoxLayout;
        QLabel *label = stampWrapped(page, caption);
        // The box has no text of its own; the buddy ties the caption to it.
        label->setBuddy(box);
        row->addWidget(box, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        layout->addLayout(row);
    }
    // Placed right under the last row, because that caption ends in a colon and reads on into this
    // number.
    layout->addWidget(AgeE, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget *TEnshmaSettF::buildScriptPage()
{
    auto *page = new QWidget(this);
    ScriptE = new TEditorFrame(page);
    ScriptE->setObjectName(u"ScriptE"_s);
    ScriptHint = stampWrapped(page, u"Το script αλλάζει μόνο από ρόλο με πλήρη δικαιώματα"_s);
    ScriptHint->setObjectName(u"ScriptHint"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(ScriptHint);
    layout->addWidget(ScriptE, 1);
    return page;
}

// Connected once, at construction. Loading values also fires these signals, which is why
// showSettings and loadScript switch Trap_changes off around their work.
void TEnshmaSettF::trapChanges()
{
    for (QCheckBox *box : {UserSameCB, AmountSameCB, UseAgeCB})
        connect(box, &QCheckBox::toggled, this, [this, box] { Control_Edited(box); });
    connect(AgeE, &QDoubleSpinBox::valueChanged, this, [this] { Control_Edited(AgeE); });
    connect(ScriptE, &QPlainTextEdit::textChanged, this, [this] { Control_Edited(ScriptE); });
}

// As the server grants the stored scripts' table: every right to the roles
// of full rights, otherwise by the script editor's insert and update rights.
bool TEnshmaSettF::ScriptWritable() const
{
    const bool fullRights = User_Info && (User_Info->User_Role == 1 || User_Info->User_Role == -2);
    // Both rights are asked for because storeScript may either add the row or change it, and which
    // of the two is known only once the row has been looked up.
    return fullRights || (Perm_InsertAllowed(ScriptsRight) && Perm_UpdateAllowed(ScriptsRight));
}

void TEnshmaSettF::Open_Settings()
{
    IniQ->setSQL(u"select * from T_DBINI where INI_ID=-1"_s);
    IniQ->OxalOpen();
    Vell_DbIni_OpenSections(*m_globals.DbIniT, *IniQ);
    // ScriptQ gets its table, key and statement here but is not opened; storeScript opens it at
    // the save. The text on show comes from loadScript instead.
    ScriptQ->setTableName(u"T_RT_SCRIPTS"_s);
    ScriptQ->setKeyFields(u"RSCR_ID"_s);
    ScriptQ->setSQL(u"select * from T_RT_SCRIPTS where RSCR_ID=%1"_s.arg(ScriptID));
    ScriptHint->setVisible(!ScriptWritable());
    showSettings();
    loadScript();
    // Locked last, so the window starts read-only whatever the loading did.
    lockControls(true);
}

void TEnshmaSettF::showSettings()
{
    // The previous state is put back rather than simply set to true: at opening it stays off,
    // while a refresh during editing goes on trapping afterwards. Without the pause, a setChecked
    // that changes a box would count as the user's edit.
    const bool trapping = Trap_changes;
    Trap_changes = false;
    // Without Vell_ApplInfo the controls show the values of a default TVell_EnshmaInfo.
    const TVell_EnshmaInfo stamps = Vell_ApplInfo ? Vell_ApplInfo->Enshma_Info : TVell_EnshmaInfo();
    UserSameCB->setChecked(stamps.EnshEnerg_User_Same);
    AmountSameCB->setChecked(stamps.EnshEconom_Amount_Same);
    UseAgeCB->setChecked(stamps.Use_EnshAccessPeriod);
    AgeE->setValue(stamps.Enshma_Controlled_AccessPeriod);
    Trap_changes = trapping;
}

void TEnshmaSettF::loadScript()
{
    // The same pause as in showSettings, here for the textChanged signal that filling the editor
    // sends.
    const bool trapping = Trap_changes;
    Trap_changes = false;
    ScriptE->LoadFromRec(m_globals.StoredScriptSource(Vell_StampProposalCategory, Vell_StampProposalCode),
                         u"Script Αυτόματης Συμπλήρωσης"_s);
    Trap_changes = trapping;
}

void TEnshmaSettF::lockControls(bool locked)
{
    for (QWidget *control : std::initializer_list<QWidget *>{UserSameCB, AmountSameCB, UseAgeCB, AgeE})
        control->setEnabled(!locked);
    // Unlocking frees the four settings for everyone, but the script stays read-only for a role
    // without the right to write it.
    ScriptE->SetReadOnly(locked || !ScriptWritable());
    DoEnterEditL->setEnabled(locked);
}

void TEnshmaSettF::DoEnterEditLExecute()
{
    // Unlocked before setFocus, since a disabled box cannot take the focus.
    lockControls(false);
    Trap_changes = true;
    UserSameCB->setFocus();
}

void TEnshmaSettF::Control_Edited(QObject *Sender)
{
    // Signals that come while values are loaded, or before editing was started, end here and do
    // not bring out the save action.
    if (!Trap_changes)
        return;
    TVell_FormF::Control_Edited(Sender);
    DoSaveL->setVisible(true);
}

// Writes straight into the shared Vell_ApplInfo, so the new values hold for the running program at
// once. The pointer is not tested here; DoSaveLExecute does that first.
void TEnshmaSettF::takeSettings()
{
    TVell_EnshmaInfo &stamps = Vell_ApplInfo->Enshma_Info;
    stamps.EnshEnerg_User_Same = UserSameCB->isChecked();
    stamps.EnshEconom_Amount_Same = AmountSameCB->isChecked();
    stamps.Use_EnshAccessPeriod = UseAgeCB->isChecked();
    stamps.Enshma_Controlled_AccessPeriod = AgeE->value();
}

// The script first: a refused script leaves the settings as they were too.
bool TEnshmaSettF::DoSaveLExecute()
{
    if (!Vell_ApplInfo)
        return false;
    // Asked once, so that storing the script and reloading it later in the same save follow one
    // answer.
    const bool withScript = ScriptWritable();
    if (withScript && !storeScript())
        return false;
    // The controls go into Vell_ApplInfo first, because Store_DbIni_ENSHMA_MAIN takes the values
    // from there and not from the controls.
    takeSettings();
    Store_DbIni_ENSHMA_MAIN(*Vell_ApplInfo, *IniQ);
    if (!Vell_DbIni_SaveSections(m_globals, m_dm, {StampSettingsSection}, *IniQ))
        return false;
    // The copy takes the rows as stored, so that a second store updates them.
    Vell_DbIni_OpenSections(*m_globals.DbIniT, *IniQ);
    if (withScript) {
        // The cache takes the row as stored, and the proposal compiles it anew.
        Vell_ReLoad_OneScript(m_globals, m_dm, ScriptID);
        m_scriptStored = true;
    }
    markStored();
    return true;
}

// The row of the stamp proposal, added when the office has none yet.
bool TEnshmaSettF::storeScript()
{
    // Opened at each save, so that isEmpty decides between the two ways: with no row 2001 one is
    // appended with its key, category and code, otherwise the row found is edited.
    ScriptQ->OxalOpen();
    const int user = m_dm.LoggedInUserID();
    if (ScriptQ->isEmpty()) {
        ScriptQ->append();
        ScriptQ->fieldByName(u"RSCR_ID"_s).setInteger(ScriptID);
        ScriptQ->fieldByName(u"RSCR_CATEG"_s).setInteger(Vell_StampProposalCategory);
        ScriptQ->fieldByName(u"RSCR_CODE"_s).setString(Vell_StampProposalCode);
        ScriptQ->fieldByName(u"RSCR_DESCR"_s).setString(u"Πρόταση ενσήμων ενέργειας"_s);
        ScriptQ->fieldByName(u"RSCR_LANG"_s).setInteger(1);
        // The inserting user is written only with a new row; the updating user and time below are
        // written at each save.
        ScriptQ->fieldByName(u"RSCR_USER_INS"_s).setInteger(user);
    } else {
        ScriptQ->edit();
    }
    ScriptQ->fieldByName(u"RSCR_MEMO"_s).setString(ScriptE->toPlainText());
    ScriptQ->fieldByName(u"RSCR_USER_UPD"_s).setInteger(user);
    ScriptQ->fieldByName(u"RSCR_WHEN_UPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now()));
    if (!ScriptQ->post()) {
        OxalMessageDlg(ScriptQ->lastError(), mkWarning, {OxalCap_Ok}, 1);
        // The refused row is dropped from the query, so no half-made record is left pending for
        // the next save.
        ScriptQ->cancel();
        return false;
    }
    // The post changes the query's own row; the answer of this method is whether SmartResolve then
    // passed it on.
    return m_dm.SmartResolve({ScriptQ});
}

// Neither locks the controls nor stops the trapping: after a save the user can go on editing, and
// the next change brings the save action back.
void TEnshmaSettF::markStored()
{
    is_changed = false;
    DoSaveL->setVisible(false);
    Update_Caption();
}

void TEnshmaSettF::DoRefreshLExecute()
{
    // Asks only when there are changes to lose. Answer 2 is the second button, the one that agrees
    // to drop them; with another answer the edits stay.
    if (is_changed
        && OxalMessageDlg(u"Έχετε προβεί στις Παραμέτρους!<br>Αν προβείτε σε ανανέωση, οι αλλαγές αυτές θα "
                          "ακυρωθούν...<br>Το θέλετε;"_s,
                          mkQuestion, {u"Όχ&ι"_s, u"Ναί, Να Ακυρωθούν"_s}, 1) != 2)
        return;
    showSettings();
    loadScript();
    markStored();
}

void TEnshmaSettF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // Published once at closing, however many times the script was saved, and not at all when only
    // settings were stored.
    if (m_scriptStored)
        m_dm.Publish_NeedUpdMsg_ARec(ScriptsTable, ScriptID, StampNoticeUpdated);
    TVell_FormF::FormClose(Action);
}

TEnshmaSettF *Vell_OpenEnshmaSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TEnshmaSettF::WindowKind, 0, open))
        return qobject_cast<TEnshmaSettF *>(open);
    auto *window = TOxalFormF::CreateMDI<TEnshmaSettF>(TEnshmaSettF::WindowKind, 0, true, false, dm, globals);
    if (!window)
        return nullptr;
    // The section names are set before ReadPosSize_FromIni, which reads the window's place.
    window->IniSection = u"ENSHMA_SETTINGS"_s;
    window->DbIniSection = StampSettingsSection;
    window->ReadPosSize_FromIni();
    window->SetBasCaption(u"Παράμετροι Ένσήμων"_s);
    window->Open_Settings();
    window->show();
    // The focus is set once the event loop runs again, after the window is shown. Pages is the
    // timer's context, so if the window is destroyed before that, the call is dropped and the
    // captured pointer is not used.
    QTimer::singleShot(0, window->Pages, [window] { window->Pages->setFocus(); });
    return window;
}

void Vell_ShowEnshmaSettings()
{
    auto *dm = Oxal_ApplDataModule();
    TVellGlobF *globals = Vell_GlobalsForm();
    if (dm && globals)
        Vell_OpenEnshmaSettings(*dm, *globals);
}
