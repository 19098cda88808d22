/*
 * Holds what the ledger document cards share: the queries, the actions, the record lock, the
 * change tracking and the refusals, while each subclass supplies its fields. Init_Form connects
 * the queries to the data module, then Init_Key decides from the key's sign whether the card is
 * new. Customise_by_LDCateg turns the kind in ld_categ into the switches for the lines and moves.
 * The edit action asks changeRefusal first and then takes the record lock in EnterEditMode, and
 * FormClose gives the lock back.
 */
#include "Vell_BaseLGDocF.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_OneRecF.h>
#include <Oxal_WrappingToolBar.h>

#include <QKeySequence>
#include <QToolBar>
#include <QVBoxLayout>


using namespace Qt::StringLiterals;

namespace {

const QString TransferKindRefusal =
    u"Το παραστατικό δε μπορεί να μεταβληθεί γιατί αφορά\rποσά εις/από μεταφορά που υπολογίζονται αυτόματα απο "
    "το σύστημα\rβάσει των λοιπών παραστατικών!"_s;
const QString LockedPeriodRefusal = u"Το παραστατικό δε μπορεί να μεταβληθεί γιατί ανήκει σε οριστικοποιημένη περίοδο!"_s;
const QString LockNotReleased = u"Η προστασία εγγραφής δεν διεγράφη!!!"_s;

// The switches of each kind: balancing, case moves, one case.
bool isBalancingKind(int kind)
{
    return (kind >= 3001 && kind <= 3003) || kind == 4000 || kind == 5000 || kind == 9101;
}

bool hasCaseMoves(int kind)
{
    return (kind >= 3001 && kind <= 3003) || kind == 4000 || kind == 10001;
}

bool concernsOneCase(int kind)
{
    return (kind >= 3001 && kind <= 3003) || kind == 4000 || kind == 9201;
}

TOxalKbmClientQuery *newQuery(QObject *owner, const QString &name, const QString &table, const QString &key)
{
    // The owner is the Qt parent, so the query is deleted with the card.
    auto *query = new TOxalKbmClientQuery(owner);
    query->setObjectName(name);
    query->setTableName(table);
    query->setKeyFields(key);
    return query;
}

} // namespace

TBaseLGDocF::TBaseLGDocF(QWidget *parent)
    : TVell_FormF(parent)
    , LGDocActionList(new TOxalActionList(this))
    , LGDocToolBar(new TOxalWrappingToolBar(this))
    , RQ(newQuery(this, u"RQ"_s, u"T_LGDOCS"_s, u"LD_ID"_s))
    , RDQ(newQuery(this, u"RDQ"_s, u"T_LGMOVES"_s, u"LM_ID"_s))
    , RDQ2(newQuery(this, u"RDQ2"_s, u"T_LGMOVES"_s, u"LM_ID"_s))
    , RECQ(newQuery(this, u"RECQ"_s, u"T_ECONOM"_s, u"EN_ID"_s))
    , HelpQ(newQuery(this, u"HelpQ"_s, u"T_SYNALL"_s, u"SY_ID"_s))
    , CaseQ(newQuery(this, u"CaseQ"_s, u"T_YPOTHES"_s, u"YP_ID"_s))
    , PaidCasesQ(newQuery(this, u"PaidCasesQ"_s, u"T_YPOTHES"_s, u"YP_ID"_s))
    , EcoMT(new TOxalDataSet(this))
    , m_clientArea(new QWidget(this))
{
    LGDocToolBar->setObjectName(u"LGDocToolBar"_s);
    m_clientArea->setObjectName(u"ClientArea"_s);
    EcoMT->setObjectName(u"EcoMT"_s);
    // The toolbar must exist before this call, which fills it, and the actions must exist before
    // connectActions ties them to their handlers.
    buildActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LGDocToolBar);
    layout->addWidget(m_clientArea, 1);
    connectActions();
}

TBaseLGDocF::~TBaseLGDocF() = default;

const TVell_LGInfo *TBaseLGDocF::LedgerInfo()
{
    return Vell_ApplInfo ? Vell_ApplInfo->LG_Info.get() : nullptr;
}

int TBaseLGDocF::VatAccount()
{
    const TVell_LGInfo *info = LedgerInfo();
    // 0 stands for no account when the ledger settings are not there yet.
    return info ? info->Vat_Update_Account : 0;
}

int TBaseLGDocF::newDocumentKey()
{
    // The fallback of -1 still makes a new document, because Init_Key looks only at the sign.
    return Appl_Info ? Appl_Info->Appl_NextNeg_ID() : -1;
}

TOxalAction *TBaseLGDocF::addAction(const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The shortcut answers only while the focus is in this card or one of its children, so several
    // open cards can carry the same keys.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The qualified name is needed because this class's own addAction hides the one of QWidget.
    // Attaching the action to the card lets its shortcut work from anywhere inside the card, not
    // just from the toolbar.
    QWidget::addAction(action);
    LGDocActionList->Add(action);
    return action;
}

void TBaseLGDocF::buildActions()
{
    DoStoreRecL = addAction(u"DoStoreRecL"_s, u"Καταχώρηση"_s, QKeySequence(Qt::Key_F12));
    DoEnterEditL = addAction(u"DoEnterEditL"_s, u"Μεταβολή"_s, QKeySequence(Qt::Key_F4));
    DoRefreshL = addAction(u"DoRefreshL"_s, u"Ανανέωση"_s, QKeySequence(Qt::Key_F5));
    DoDeleteL = addAction(u"DoDeleteL"_s, u"Διαγραφή"_s, {});
    DorecInfoL = addAction(u"DorecInfoL"_s, u"Εμφάνιση Ιστορικού Εγγραφής"_s, {});
    DoExitL = addAction(u"DoExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    LGDocToolBar->addActions(LGDocActionList->Actions());
}

void TBaseLGDocF::connectActions()
{
    // Runs each handler through Oxal_GuardedRun under the action's caption. The call through the
    // member pointer is still virtual, so a card's override of DoStoreRecLExecute is the one that
    // runs.
    const auto guarded = [this](TOxalAction *action, void (TBaseLGDocF::*handler)()) {
        connect(action, &QAction::triggered, this, [this, action, handler] {
            Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); });
        });
    };
    guarded(DoStoreRecL, &TBaseLGDocF::DoStoreRecLExecute);
    guarded(DoEnterEditL, &TBaseLGDocF::DoEnterEditLExecute);
    guarded(DoRefreshL, &TBaseLGDocF::DoRefreshLExecute);
    guarded(DoDeleteL, &TBaseLGDocF::DoDeleteLExecute);
    guarded(DorecInfoL, &TBaseLGDocF::DorecInfoLExecute);
    guarded(DoExitL, &TBaseLGDocF::DoExitLExecute);
}

void TBaseLGDocF::Init_Form()
{
    m_dataModule = Oxal_ApplDataModule();
    const QList<TOxalKbmClientQuery *> queries{RQ, RDQ, RDQ2, RECQ, HelpQ, CaseQ, PaidCasesQ};
    // Without a data module the queries stay unassigned and m_dataModule stays null, which
    // writeAccessLog tests before using it.
    if (m_dataModule)
        m_dataModule->Assign_Queries_WOrigin(queries);
    table_id = LedgerDocsTable;
    Can_Do_Edit = true;
}

void TBaseLGDocF::Init_Key(int Key)
{
    rec_id = Key;
    LockWritten = false;
    // Only the sign counts: -5 gives a new card and 120 an existing one, and 0 is taken as
    // existing.
    open_mode = Key < 0 ? ModeNew : ModeExisting;
    NewWritten_ID = rec_id;
    DoRefreshL->setVisible(open_mode == ModeExisting);
    // A new card needs no step into editing, so that action is hidden. The store action is hidden
    // as well until other code shows it, and Field_Edited enables it only when it is visible.
    if (open_mode == ModeNew) {
        DoDeleteL->setVisible(true);
        DoEnterEditL->setVisible(false);
        DoStoreRecL->setVisible(false);
    }
}

// Reads ld_categ, so the kind must be set first and this run again if it changes. The sets overlap
// without being equal: 4000 turns on the balance check, the case moves and the single case, while
// 5000 turns on only the balance check, 10001 only the case moves and 9201 only the single case.
void TBaseLGDocF::Customise_by_LDCateg()
{
    Use_LGMoves = true;
    Use_HiddenVat = ld_categ == 1013 || ld_categ == 1014;
    Check_balance = isBalancingKind(ld_categ);
    Use_Econom = hasCaseMoves(ld_categ);
    Use_Ypothes = concernsOneCase(ld_categ);
}

// Only the first change of a filled card counts.
void TBaseLGDocF::Field_Edited(QObject *)
{
    // While Trap_changes is off, as it has to be when code fills the fields, changes leave no
    // mark. Once is_changed is set, later edits return here until it is cleared.
    if (!Trap_changes || is_changed)
        return;
    is_changed = true;
    Update_Caption();
    if (DoStoreRecL->isVisible())
        DoStoreRecL->setEnabled(true);
    DoRefreshL->setVisible(true);
}

// A deletion changes the balances as much as an edit does, so the refusals
// that keep a document from being edited keep it from being deleted too.
bool TBaseLGDocF::IsDeletionPermitted()
{
    const QString refusal = changeRefusal();
    if (refusal.isEmpty())
        return true;
    // Can_Do_Edit is left alone here, so each further attempt to delete shows the reason again.
    OxalMessageDlg(refusal, mkInformation, {OxalCap_Ok}, 1);
    return false;
}

QString TBaseLGDocF::changeRefusal() const
{
    // The kind is tested before the period, so a document of kind 1002 in a locked period gives
    // the transfer reason. The second test relies on UseDateLimits already holding the document's
    // period.
    if (ld_categ == 1002 || ld_categ == 1003)
        return TransferKindRefusal;
    if (UseDateLimits.Locked)
        return LockedPeriodRefusal;
    return {};
}

void TBaseLGDocF::Write_MoreLocks() {}

bool TBaseLGDocF::AreAll_Ok()
{
    return true;
}

bool TBaseLGDocF::EnterEditMode()
{
    // The lock comes before any change to the card, so when it is refused the fields and actions
    // stay as they were.
    if (!Vell_LockCardRecord(m_dataModule, table_id, rec_id, LockRec_Descr))
        return false;
    // Tells releaseLock that there is a lock to give back.
    LockWritten = true;
    DoEnterEditL->setVisible(false);
    DoEnterEditL->setEnabled(false);
    LockFields(false);
    IsInEdit = true;
    return true;
}

// The transfers between periods are the database's, and a locked period's
// documents stay as they are: both refusals hold for the card's life.
void TBaseLGDocF::DoEnterEditLExecute()
{
    if (!Can_Do_Edit)
        return;
    if (const QString refusal = changeRefusal(); !refusal.isEmpty()) {
        // Later presses now stop at the first test, so the message is shown once and not at every
        // press.
        Can_Do_Edit = false;
        OxalMessageDlg(refusal, mkInformation, {OxalCap_Ok}, 1);
        return;
    }
    EnterEditMode();
}

void TBaseLGDocF::DoExitLExecute()
{
    CloseWindow();
}

void TBaseLGDocF::DoRefreshLExecute()
{
    Reload_Rec();
}

void TBaseLGDocF::DoStoreRecLExecute()
{
    Store_LGDoc();
}

void TBaseLGDocF::Write_Local_OpenLog()
{
    writeAccessLog(false);
}

void TBaseLGDocF::Write_Local_UpdateLog()
{
    writeAccessLog(true);
}

void TBaseLGDocF::writeAccessLog(bool Edited)
{
    const TUserLog_Info *log = Vell_ApplInfo ? &Vell_ApplInfo->UserLogInfo : nullptr;
    // Both log settings must be on and the document must have a positive key. A new card still
    // under its negative key is therefore not logged.
    if (log && log->User_DbLog_Enabled && log->Last_LGDocsLog && rec_id >= 1 && m_dataModule)
        m_dataModule->UpdDb_for_LastOpenRec(LedgerDocsTable, rec_id, log->Max_LastLGDocs, Edited);
}

void TBaseLGDocF::FormClose(TOxalCloseAction &Action)
{
    // The log entry is written while rec_id still names the document that was edited.
    if (IsEdited)
        Write_Local_UpdateLog();
    // The lists hold plain pointers, so clearing them deletes no query.
    LGDocReadTables.clear();
    LGDocUpdTables.clear();
    releaseLock();
    TVell_FormF::FormClose(Action);
}

void TBaseLGDocF::releaseLock()
{
    if (!LockWritten)
        return;
    // Cleared before the call, so the release is tried once: a second call returns above even if
    // the first one failed.
    LockWritten = false;
    Vell_ReleaseCardRecord(m_dataModule, table_id, rec_id, LockNotReleased, mkInformation);
}
