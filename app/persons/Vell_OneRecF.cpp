/*
 * Carries a record's card from opening through editing to closing, leaving the table's own steps
 * to virtual methods. Init_RecCard sets rec_id and the mode; Open_Card then locks or frees the
 * fields and calls Read_Data, which opens RQ and fills the controls. Trap_changes is off during
 * that filling; once it is on, Field_Edited lets the first change set is_changed and offer the
 * store action. EnterEditMode takes the server's lock and notes it in LockWritten, by which
 * releaseLock, called from LeaveEditMode and FormClose, knows whether there is anything to free.
 */
#include "Vell_OneRecF.h"

#include "Vell_LovedRecs.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WrappingToolBar.h>

#include <QKeySequence>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr int OneRecLockDescrLength = 80;

} // namespace

TVell_OneRecF::TVell_OneRecF(QWidget *parent)
    : TVell_FormF(parent)
    , RecActionList(new TOxalActionList(this))
    , RecToolBar(new TOxalWrappingToolBar(this))
    , RQ(new TOxalKbmClientQuery(this))
    , m_clientArea(new QWidget(this))
{
    RecActionList->setObjectName(u"RecActionList"_s);
    RecToolBar->setObjectName(u"RecToolBar"_s);
    m_clientArea->setObjectName(u"ClientArea"_s);
    RQ->setObjectName(u"RQ"_s);
    // Every card writes its own statement in Prepare_Read.
    RQ->setSQL(u"select * from T_ROLES"_s);
    buildActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RecToolBar);
    layout->addWidget(m_clientArea, 1);
    connectActions();
}

TVell_OneRecF::~TVell_OneRecF() = default;

TOxalAction *TVell_OneRecF::addRecAction(const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The keys work while the card or any of its controls has the focus.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut in this context acts through the widgets holding the action. Without this call
    // only focus inside the tool bar would reach it.
    addAction(action);
    RecActionList->Add(action);
    return action;
}

void TVell_OneRecF::buildActions()
{
    DoRefreshL = addRecAction(u"DoRefreshL"_s, u"Ανανέωση από την Βάση"_s, QKeySequence(Qt::Key_F5));
    DoRefreshL->setToolTip(DoRefreshL->text());
    DoExitL = addRecAction(u"DoExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    DoPrintL = addRecAction(u"DoPrintL"_s, u"Εκτύπωση"_s, QKeySequence(Qt::ALT | Qt::Key_P));
    DoDeleteL = addRecAction(u"DoDeleteL"_s, u"Διαγραφή"_s, {});
    DoDeleteL->setToolTip(u"Οριστική Διαγραφή Εγγραφής"_s);
    DoEnterEditL = addRecAction(u"DoEnterEditL"_s, u"Μεταβολή"_s, QKeySequence(Qt::Key_F4));
    DorecInfoL = addRecAction(u"DorecInfoL"_s, u"Ιστορικό Εγγραφής"_s, {});
    DoStoreRecL = addRecAction(u"DoStoreRecL"_s, u"Καταχώρηση"_s, QKeySequence(Qt::Key_F12));
    DoSaveLoved = addRecAction(u"DoSaveLoved"_s, u"Καταγραφή στις Εγγραφές 1ης Ζήτησης"_s, {});
    // The commands the card's state shows and hides keep their places, so a
    // store never moves the next button under the pointer; Μεταβολή and
    // Καταχώρηση, offered in turn, take turns in one.
    TOxalWrappingToolBar::SharePlace({DoRefreshL});
    TOxalWrappingToolBar::SharePlace({DoEnterEditL, DoStoreRecL});
    RecToolBar->addActions(RecActionList->Actions());
}

void TVell_OneRecF::runGuarded(TOxalAction *action, void (TVell_OneRecF::*handler)())
{
    // The caption is read at each click, so the history action, renamed in Init_RecCard, passes
    // its current text. Calling through the member pointer still dispatches virtually: a card's
    // override of DoDeleteLExecute runs although the pointer names the base.
    connect(action, &QAction::triggered, this, [this, action, handler] {
        Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); });
    });
}

// Print, Edit and the favourites are each card's own.
void TVell_OneRecF::connectActions()
{
    runGuarded(DoRefreshL, &TVell_OneRecF::DorefreshLExecute);
    runGuarded(DoExitL, &TVell_OneRecF::DoExitLExecute);
    runGuarded(DoDeleteL, &TVell_OneRecF::DoDeleteLExecute);
    runGuarded(DorecInfoL, &TVell_OneRecF::DorecInfoLExecute);
    runGuarded(DoStoreRecL, &TVell_OneRecF::DoStoreRecLExecute);
}

void TVell_OneRecF::Init_RecCard(const QVariant &RecID)
{
    m_dataModule = Oxal_ApplDataModule();
    if (m_dataModule)
        m_dataModule->Assign_Queries({RQ});
    DetExist = false;
    DoubleConfirm_for_Delete = false;
    Need_MoreLocks = false;
    Rec_Updated_InDb = false;
    LockWritten = false;
    rec_id = RecID;
    // Only -1 counts as new here; a temporary key such as -100 starts as existing until
    // TakeTemporaryIDAsNew changes the mode.
    open_mode = RecID.toInt() == NewRecordID ? ModeNew : ModeExisting;
    if (open_mode == ModeNew) {
        DoDeleteL->setVisible(true);
        DoEnterEditL->setVisible(false);
        DoStoreRecL->setVisible(false);
    } else {
        NewWritten_ID = rec_id;
    }
    const TOxalCommonTexts &texts = Oxal_Texts.common;
    Del_integrity_message = texts.integrityViolationOnDelete;
    Empty_Field_message = texts.requiredFieldEmpty;
    AddEdit_DuplKey_mess = texts.duplicateKey;
    Confirm_DelRec = texts.confirmFinalDelete;
    DoRefreshL->setVisible(open_mode == ModeExisting);
    DorecInfoL->setText(texts.recordHistory);
    DorecInfoL->setToolTip(texts.recordHistory);
}

void TVell_OneRecF::Open_Card_Guarded()
{
    Oxal_GuardedRun(bas_caption, [this] { Open_Card(); });
}

void TVell_OneRecF::TakeTemporaryIDAsNew()
{
    // -100 is the first key taken as new; -99 is left as it is, and -1 already got its mode in
    // Init_RecCard. The call belongs between Init_RecCard, which would reset the mode, and
    // Open_Card, which branches on it.
    if (rec_id.toInt() >= -99)
        return;
    open_mode = ModeNew;
    DoEnterEditL->setVisible(false);
    DoStoreRecL->setVisible(false);
}

void TVell_OneRecF::Open_Card()
{
    // CanUpdate and CanDelete start false, so a card that has not set its rights before this point
    // gets both actions disabled.
    DoEnterEditL->setEnabled(CanUpdate);
    DoDeleteL->setEnabled(CanDelete);
    if (open_mode == ModeNew) {
        LockFields(false);
        Read_Data();
        Update_Caption();
        Trap_changes = true;
    } else {
        Update_Caption();
        // Locked before the read, so that a read that throws leaves the controls read-only.
        LockFields(true);
        Read_Data();
    }
}

void TVell_OneRecF::Read_Data()
{
    const TOxalSqlCursor cursor;
    RQ->close();
    if (!ReadPrepared) {
        Prepare_Read();
        // Set after the call, so a Prepare_Read that throws is tried again at the next read, while
        // a successful one is not repeated on reloads.
        ReadPrepared = true;
    }
    // Filling the controls may fire the same change signals as typing; with the trap off
    // Field_Edited ignores them.
    Trap_changes = false;
    Open_Record();
    if (DetExist)
        Read_Details();
    Fill_Form();
    immed_exit = false;
    Trap_changes = true;
    is_changed = false;
    DoStoreRecL->setVisible(false);
}

void TVell_OneRecF::Open_Record()
{
    RQ->OxalOpen();
}

// Only the first change of a filled card counts.
void TVell_OneRecF::Field_Edited(QObject *)
{
    if (!Trap_changes || is_changed)
        return;
    is_changed = true;
    Update_Caption();
    DoStoreRecL->setVisible(true);
    // A new card hides this action on opening; its first change brings it out.
    DoRefreshL->setVisible(true);
}

bool TVell_OneRecF::EnterEditMode()
{
    // Cleared first, so that after a refusal closing does not try to release a lock this card was
    // not granted.
    LockWritten = false;
    if (!Vell_LockCardRecord(m_dataModule, table_id, rec_id.toInt(), LockRec_Descr))
        return false;
    // Held from here on, so that closing releases it even when a further lock fails.
    LockWritten = true;
    try {
        if (Need_MoreLocks)
            Write_MoreLocks();
    } catch (const std::exception &error) {
        // The dialog shows markup, so a < in the error text is escaped to appear literally.
        OxalMessageDlg(OxalHTMLEscape(QString::fromUtf8(error.what())), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
    DoEnterEditL->setVisible(false);
    DoEnterEditL->setEnabled(false);
    LockFields(false);
    IsInEdit = true;
    return true;
}

void TVell_OneRecF::LeaveEditMode()
{
    releaseLock();
    LockFields(true);
    // The right decides again, because EnterEditMode disabled the action.
    DoEnterEditL->setEnabled(CanUpdate);
    DoEnterEditL->setVisible(true);
}

bool TVell_OneRecF::IsDeletionPermitted()
{
    return true;
}

void TVell_OneRecF::Read_Details() {}

void TVell_OneRecF::Write_MoreLocks() {}

// Cards without detail tables have nothing more to write.
int TVell_OneRecF::Write_Details()
{
    return 1;
}

void TVell_OneRecF::Make_UserWhen_Fld()
{
    // PhysTable_prefix must be set before: SY_ gives SY_USER_INS, SY_USER_UPD and so on.
    FldUserInsID = PhysTable_prefix + u"USER_INS"_s;
    FldUserUpdID = PhysTable_prefix + u"USER_UPD"_s;
    FldWhenIns = PhysTable_prefix + u"WHEN_INS"_s;
    FldWhenUpd = PhysTable_prefix + u"WHEN_UPD"_s;
    FldWhenLUpd = PhysTable_prefix + u"WHEN_LUPD"_s;
}

void TVell_OneRecF::DoExitLExecute()
{
    CloseWindow();
}

void TVell_OneRecF::DorefreshLExecute()
{
    Reload_Rec();
}

bool TVell_OneRecF::Reload_Rec()
{
    // Answer 2, No, keeps the edits and skips the read; an unchanged card reloads without asking.
    if (is_changed
        && OxalMessageDlg(Oxal_Texts.common.reloadCardQuestion, mkQuestion, {OxalCap_Yes, OxalCap_DefNo}, 2) == 2)
        return false;
    Read_Data();
    Update_Caption();
    return true;
}

void TVell_OneRecF::SaveLovedRec(int TableID, int RecID)
{
    if (m_dataModule)
        Vell_SaveLovedRec(*m_dataModule, TableID, RecID, m_dataModule->LoggedInUserID());
}

void TVell_OneRecF::FormClose(TOxalCloseAction &Action)
{
    releaseLock();
    TVell_FormF::FormClose(Action);
}

void TVell_OneRecF::releaseLock()
{
    if (!LockWritten)
        return;
    // Cleared before the request, so a failed release is reported once and not tried again when
    // the card closes.
    LockWritten = false;
    Vell_ReleaseCardRecord(m_dataModule, table_id, rec_id.toInt(), Oxal_Texts.common.lockNotDeleted, mkWarning);
}

bool Vell_LockCardRecord(TOxal_ClientKbm_DM *dm, int TableID, int RecID, const QString &Descr)
{
    try {
        // Only an answer of 1 counts as granted. A 95-character description is sent as its first
        // 80; without a data module the result is false and no message appears.
        return dm && dm->Lock_OneRec(TableID, RecID, Descr.left(OneRecLockDescrLength)) == 1;
    } catch (const std::exception &error) {
        OxalMessageDlg(OxalHTMLEscape(QString::fromUtf8(error.what())), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
}

// A release the server did not confirm (0, or -1 for a request that failed)
// leaves the lock behind: the user is told.
void Vell_ReleaseCardRecord(TOxal_ClientKbm_DM *dm, int TableID, int RecID, const QString &NotReleased, int Kind)
{
    if (dm && dm->Release_OneLock(TableID, RecID) <= 0)
        OxalMessageDlg(NotReleased, Kind, {OxalCap_Ok}, 1);
}
