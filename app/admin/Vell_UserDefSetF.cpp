/*
 * Edits alternative sets of field descriptions on two local copies, SetQ for the sets and DetQ for
 * their entries, and sends them to the database only on DoKataxLExecute. The copies are filled
 * from the program's global tables; DetQ is filtered by m_setId, which follows the current row of
 * SetQ. New rows carry negative keys until storing, when giveNewKeys replaces them with generated
 * ones. Trap_changes tells the user's changes from the window's own filling, and m_storing keeps
 * the panel still while rows are renumbered. Opening must run Init_Form, Init_Tables and
 * FinishOpening in that order, and the table lock taken by the first change is held until
 * FormClose.
 */
#include "Vell_UserDefSetF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <VellGlobals.h>
#include <Vell_ControlsPause.h>
#include <Vell_GroupTree.h>
#include <Vell_HelpTableReloads.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString udsNewSetDescr = u"Nέο Εναλλακτικό Σετ Περιγραφών"_s; // with a Latin N, as offices know it
const QString udsGenerator = u"GEN_UDS_ID"_s;
const QDateTime udsEmptyDate(QDate(1900, 10, 1), QTime(0, 0));
// Serves both as the tree node's group number and as the base of the label IDs that AddNewSet
// copies.
constexpr int udsCaseFieldsGroup = 10000;
constexpr int udsMaxDescr = 80;

int udsInt(const TOxalDataSet &rows, const QString &name)
{
    return rows.fieldByName(name).asInteger();
}

} // namespace

TVell_UserDefSetF::TVell_UserDefSetF(QWidget *parent)
    : TVell_FormF(parent)
    , SetQ(new TOxalKbmClientQuery(this))
    , DetQ(new TOxalKbmClientQuery(this))
{
    SetQ->setObjectName(u"SetQ"_s);
    DetQ->setObjectName(u"DetQ"_s);
    buildActions();
    buildWidgets();
    IniSection = u"USERDEF_SET_FIELDS"_s;
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"UsrDefSetsGrid_Restr.dat"_s : QString();
    can_be_maxed = true;
}

TVell_UserDefSetF::~TVell_UserDefSetF() = default;

void TVell_UserDefSetF::buildActions()
{
    // Makes an action that runs a method of this window. One with a key is also added to the
    // window, since a shortcut works only on a widget that holds the action, and its context keeps
    // it from firing while the focus is in another window.
    const auto action = [this](const char *name, const QString &text, QKeySequence key, void (TVell_UserDefSetF::*run)()) {
        auto *made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(name));
        // Trimmed because a caption may end in a space, as the one of DoEditL does.
        made->setToolTip(text.trimmed());
        if (!key.isEmpty()) {
            made->setShortcut(key);
            made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(made);
        }
        connect(made, &QAction::triggered, this, run);
        return made;
    };
    DoNewL = action("DoNewL", u"Δημιουργία Νέου Set Περιγραφών"_s, QKeySequence(Qt::Key_Insert),
                    &TVell_UserDefSetF::DoNewLExecute);
    DoEditL = action("DoEditL", u"Έναρξη Μεταβολής "_s, QKeySequence(Qt::Key_F2), &TVell_UserDefSetF::DoEditLExecute);
    DoDelL = action("DoDelL", u"Διαγραφή τρἐχοντος Set Περιγραφών"_s, {}, &TVell_UserDefSetF::DoDelLExecute);
    DoKataxL = action("DoKataxL", u"Καταχώρηση στην Βάση"_s, QKeySequence(Qt::Key_F12),
                      &TVell_UserDefSetF::DoKataxLExecute);
    DoExitL = new QAction(u"Κλείσιμο Παραθύρου"_s, this);
    DoExitL->setObjectName(u"DoExitL"_s);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DoExitL);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    OKL = action("OKL", u"OK"_s, {}, &TVell_UserDefSetF::OKLExecute);
    CancelL = action("CancelL", u"Άκυρο"_s, {}, &TVell_UserDefSetF::CancelLExecute);
}

void TVell_UserDefSetF::buildWidgets()
{
    ActionsBar = new TOxalWrappingToolBar(this);
    ActionsBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ActionsBar->addActions({DoNewL, DoEditL, DoDelL, DoKataxL, DoExitL});

    Tr1 = new QTreeWidget(this);
    Tr1->setObjectName(u"Tr1"_s);
    Vell_StyleGroupTree(*Tr1);
    auto *cases = new QTreeWidgetItem(Tr1);
    cases->setText(0, u"Υποθέσεις"_s);
    cases->setData(0, Qt::UserRole, udsCaseFieldsGroup);
    BandL = new QLabel(this);
    BandL->setObjectName(u"BandL"_s);
    Vell_StyleGroupBand(*BandL);
    connect(Tr1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // A node without a group keeps the one in effect.
        if (node && node->data(0, Qt::UserRole).toInt() != 0)
            BandL->setText(Vell_GroupBandText(*node));
    });

    SetsGrid = new TOxalGrid(this);
    SetsGrid->setObjectName(u"SetsGrid"_s);
    SetsView = new TOxalGridDBTableView;
    SetsView->setObjectName(u"SetsView"_s);
    SetsGrid->addView(SetsView);
    DetGrid = new TOxalGrid(this);
    DetGrid->setObjectName(u"DetGrid"_s);
    DetView = new TOxalGridDBTableView;
    DetView->setObjectName(u"DetView"_s);
    DetGrid->addView(DetView);

    DescrP = new QWidget(this);
    DescrP->setObjectName(u"DescrP"_s);
    DescrEd = new QLineEdit(DescrP);
    DescrEd->setObjectName(u"DescrEd"_s);
    DescrEd->setMaxLength(udsMaxDescr);
    // QLineEdit emits textEdited for typing but not for setText, so showing another set's
    // description does not count as a change.
    connect(DescrEd, &QLineEdit::textEdited, this, [this] {
        if (Trap_changes && m_mode != Browse)
            markChanged();
    });
    connect(DescrEd, &QLineEdit::returnPressed, this, &TVell_UserDefSetF::OKLExecute);
    OKB = new QPushButton(OKL->text(), DescrP);
    OKB->setObjectName(u"OKB"_s);
    connect(OKB, &QPushButton::clicked, OKL, &QAction::trigger);
    CancelB = new QPushButton(CancelL->text(), DescrP);
    CancelB->setObjectName(u"CancelB"_s);
    connect(CancelB, &QPushButton::clicked, CancelL, &QAction::trigger);
    auto *panel = new QHBoxLayout(DescrP);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(u"Περιγραφή:"_s, DescrP));
    panel->addWidget(DescrEd, 1);
    panel->addWidget(OKB);
    panel->addWidget(CancelB);

    auto *right = new QVBoxLayout;
    right->addWidget(SetsGrid, 1);
    right->addWidget(DescrP);
    right->addWidget(BandL);
    right->addWidget(DetGrid, 2);
    auto *body = new QHBoxLayout;
    body->addWidget(Tr1, 1);
    body->addLayout(right, 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(ActionsBar);
    layout->addLayout(body, 1);
    resize(980, 600);
}

void TVell_UserDefSetF::Init_Form()
{
    // The copies must be bound before Init_Tables opens and fills them.
    bindCopies();
    SetBasCaption(u"Εναλλακτικές Ονομασίες γιά Οριζόμενα Πεδία"_s);
    Allow_Change = Perm_QueryAllowed(DefineRight);
}

void TVell_UserDefSetF::bindCopies()
{
    // Asks for a key that is not expected in the table, to get its columns without rows; the rows
    // themselves come from the global tables in Init_Tables. Table name and key field are given
    // for the later resolve.
    SetQ->setSQL(u"select * from T_USERDEF_SETS where UDS_ID=-1"_s);
    SetQ->setTableName(u"T_USERDEF_SETS"_s);
    SetQ->setKeyFields(u"UDS_ID"_s);
    DetQ->setSQL(u"select * from T_USERDEF_SETDET where UDSD_ID=-1"_s);
    DetQ->setTableName(u"T_USERDEF_SETDET"_s);
    DetQ->setKeyFields(u"UDSD_ID"_s);
    // The filter reads m_setId at the time it runs, so whoever changes m_setId must call
    // refreshFilter, as showCurrentSet does.
    DetQ->setFilter([this](const TOxalDataSet &rows) { return udsInt(rows, u"UDSD_SET"_s) == m_setId; });
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    dm->Assign_Queries({SetQ, DetQ});
    dm->GetMulti({SetQ, DetQ});
    // While the window fills its tables neither flag is set and scrolling is ignored. During
    // storing it is let through, so that m_setId keeps up with the row.
    SetQ->afterScroll = [this](TOxalDataSet &) {
        if (Trap_changes || m_storing)
            showCurrentSet();
    };
    // Returning true lets the post go on. Entries edited in the grid reach markChanged by this
    // way, and so do those appended for a new set.
    DetQ->beforePost = [this](TOxalDataSet &) {
        if (Trap_changes)
            markChanged();
        return true;
    };
}

void TVell_UserDefSetF::Init_Tables()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    // Filling must not look like the user's work. The guard puts the former value back on every
    // way out.
    const bool trapping = std::exchange(Trap_changes, false);
    const auto restore = qScopeGuard([this, trapping] { Trap_changes = trapping; });
    {
        const TVell_ControlsPause pauseSets(*SetQ);
        const TVell_ControlsPause pauseEntries(*DetQ);
        if (!SetQ->isActive())
            SetQ->open();
        if (!DetQ->isActive())
            DetQ->open();
        SetQ->emptyTable();
        DetQ->emptyTable();
        if (globals) {
            SetQ->appendRowsFrom(*globals->UDSetsT);
            DetQ->appendRowsFrom(*globals->UDSetDetT);
        }
        // The appended rows are already in the database. With the change log cleared, a later
        // resolve sends only what was changed after this point.
        SetQ->clearChangeLog();
        DetQ->clearChangeLog();
        // Filtering starts after the filling, when the rows of all the sets are in place.
        DetQ->setFiltered(true);
    }
    // Columns are made from the open data sets and only once, so a second filling keeps the user's
    // layout.
    if (!m_columnsMade)
        setupColumns();
    SetQ->first();
    // Called directly because scrolling is not trapped here and first() alone would leave m_setId
    // as it was.
    showCurrentSet();
}

void TVell_UserDefSetF::setupColumns()
{
    m_columnsMade = true;
    SetsView->setDataSet(SetQ);
    Create_cxView_Fields(SetsView, nullptr, {}, true);
    DetView->setDataSet(DetQ);
    const QStringList unwanted{u"UDSD_SET"_s, u"UDSD_ID"_s, u"UDSD_RESTRICTED"_s};
    Create_cxView_Fields(DetView, &unwanted, {}, true);
    const std::pair<const char *, const char *> captions[] = {
        {"UDS_ID", "ID"},          {"UDS_DESCR", "Περιγραφή Σετ"},          {"UDSD_UDEF", "ID Πεδίου"},
        {"UDSD_DESCR", "Περιγραφή"}, {"UDSD_EDESCR", "Περιγραφή (Αγγλικά)"}, {"UDSD_USED", "Σε Χρήση"}};
    // Both views are asked for each field, and the one without it answers null and is passed over.
    // UDS_ID, for example, is found in SetsView only, since DetView is made from the UDSD fields.
    for (const auto &[field, caption] : captions) {
        for (TOxalGridDBTableView *view : {SetsView, DetView}) {
            if (TOxalGridColumn *column = view->columnByFieldName(QString::fromLatin1(field)))
                column->caption = QString::fromUtf8(caption);
        }
    }
    if (TOxalGridColumn *used = DetView->columnByFieldName(u"UDSD_USED"_s))
        Oxal_cxUseItem(*used, u"LogicalEd"_s);
    // An entry's field ID links it to a label, so it stays fixed even while the descriptions are
    // being edited.
    if (TOxalGridColumn *field = DetView->columnByFieldName(u"UDSD_UDEF"_s))
        field->editing = false;
    // A set's description is changed in the panel below the list. DetView, by contrast, is opened
    // for editing by SetEditMode.
    SetsView->setEditing(false);
    for (TOxalGridDBTableView *view : {SetsView, DetView}) {
        view->setAppending(false);
        view->setInserting(false);
        view->setDeleting(false);
    }
    // The two arrays go by position: "V1" is DetView and "V2" is SetsView. Changing the order of
    // one alone would exchange the stored layouts. Restoring comes last because it needs the
    // columns.
    SetViewArray({DetView, SetsView});
    SetViewNameArray({u"V1"_s, u"V2"_s});
    Custom_ReStore_Views();
}

void TVell_UserDefSetF::FinishOpening()
{
    ReadPosSize_FromIni();
    Tr1->expandAll();
    Tr1->setCurrentItem(Tr1->topLevelItem(0));
    // The mode is set and the changed mark cleared before trapping starts, so the window opens
    // unchanged and in browsing mode.
    SetEditMode(Browse);
    is_changed = false;
    Update_Caption();
    Trap_changes = true;
    updateActions();
    show();
    BringToFront();
    SetsView->table()->setFocus();
}

void TVell_UserDefSetF::showCurrentSet()
{
    // With no sets left the number falls to 0, the same as for the built-in set, and updateActions
    // then disables edit and delete.
    m_setId = SetQ->isEmpty() ? 0 : udsInt(*SetQ, u"UDS_ID"_s);
    // Only the filter follows the row during storing; the text and the buttons are brought up to
    // date by the call that DoKataxLExecute makes afterwards.
    if (m_storing) {
        DetQ->refreshFilter();
        return;
    }
    DetQ->refreshFilter();
    DescrEd->setText(SetQ->isEmpty() ? QString() : SetQ->fieldByName(u"UDS_DESCR"_s).asString());
    updateActions();
}

void TVell_UserDefSetF::SetEditMode(int mode)
{
    m_mode = mode;
    DescrP->setVisible(mode != Browse);
    // The list of sets is closed during editing, so the row whose description is in the panel
    // stays the current one until OK or cancel.
    SetsGrid->setEnabled(mode == Browse);
    DetView->setEditing(mode != Browse);
    DetView->setCellSelection(mode != Browse);
    if (mode != Browse)
        DescrEd->setFocus();
    updateActions();
}

// The built-in set stands for the fields' own labels and has no row to edit.
void TVell_UserDefSetF::updateActions()
{
    const bool browsing = m_mode == Browse;
    const bool ownSet = !SetQ->isEmpty() && m_setId != 0;
    DoNewL->setEnabled(browsing && Allow_Change);
    DoEditL->setEnabled(browsing && Allow_Change && ownSet);
    DoDelL->setEnabled(browsing && Allow_Change && ownSet);
    // Storing is offered only while browsing, so a description or entry still being edited must
    // first be confirmed or given up.
    const bool storable = is_changed && browsing;
    DoKataxL->setVisible(storable);
    DoKataxL->setEnabled(storable);
}

void TVell_UserDefSetF::markChanged()
{
    if (!is_changed) {
        is_changed = true;
        Update_Caption();
    }
    updateActions();
}

bool TVell_UserDefSetF::takeLock()
{
    // A lock already held is enough. It is kept over several edits and stores, and FormClose gives
    // it back.
    if (LockWritten)
        return true;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // Only the answer 1 counts as a lock obtained. Without the right to change, the server is not
    // asked at all.
    LockWritten = Allow_Change && dm && dm->Lock_OneLogicTable(SetsTable) == 1;
    return LockWritten;
}

void TVell_UserDefSetF::DoNewLExecute()
{
    if (!DoNewL->isEnabled() || !takeLock())
        return;
    AddNewSet();
    SetEditMode(NewSet);
}

void TVell_UserDefSetF::DoEditLExecute()
{
    if (!DoEditL->isEnabled() || !takeLock())
        return;
    SetEditMode(EditSet);
}

void TVell_UserDefSetF::AddNewSet()
{
    // A negative key marks a row the database has not yet numbered. The entries get theirs from
    // the same source, and giveNewKeys finds both by the sign.
    const int setId = Get_NextNegRecID_ByForm();
    const int user = User_Info ? User_Info->User_id : 0;
    {
        const TVell_ControlsPause pause(*DetQ);
        SetQ->append();
        SetQ->fieldByName(u"UDS_ID"_s).setInteger(setId);
        SetQ->fieldByName(u"UDS_DESCR"_s).setString(udsNewSetDescr);
        SetQ->fieldByName(u"UDS_USER_INS"_s).setInteger(user);
        SetQ->fieldByName(u"UDS_USER_UPD"_s).setInteger(user);
        SetQ->post();
        if (TVellGlobF *globals = Vell_GlobalsForm()) {
            TOxalDataSet &labels = *globals->UsrLekT;
            for (labels.first(); !labels.eof(); labels.next()) {
                const int id = udsInt(labels, u"UL_ID"_s);
                // Both ends are excluded: of the labels' IDs, 10001 to 10999 are copied, while
                // 10000, the group's own number, and 11000 are not.
                if (id > udsCaseFieldsGroup && id < udsCaseFieldsGroup + 1000)
                    appendEntry(labels, setId);
            }
        }
    }
    // Goes back to the new set by its key, and the direct call then sets the filter and the panel
    // without depending on a scroll event.
    SetQ->locate(u"UDS_ID"_s, setId);
    showCurrentSet();
    markChanged();
}

void TVell_UserDefSetF::appendEntry(TOxalDataSet &labels, int setId)
{
    DetQ->append();
    DetQ->fieldByName(u"UDSD_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    DetQ->fieldByName(u"UDSD_SET"_s).setInteger(setId);
    // Copied as values and not through a typed getter, so an empty label field can stay empty in
    // the entry.
    DetQ->fieldByName(u"UDSD_UDEF"_s).setValue(labels.fieldByName(u"UL_ID"_s).value());
    DetQ->fieldByName(u"UDSD_DESCR"_s).setValue(labels.fieldByName(u"UL_DESCR"_s).value());
    DetQ->fieldByName(u"UDSD_EDESCR"_s).setValue(labels.fieldByName(u"UL_EDESCR"_s).value());
    DetQ->fieldByName(u"UDSD_USED"_s).setValue(labels.fieldByName(u"UL_USED"_s).value());
    DetQ->fieldByName(u"UDSD_RESTRICTED"_s).setValue(labels.fieldByName(u"UL_RESTRICTED"_s).value());
    DetQ->post();
}

void TVell_UserDefSetF::OKLExecute()
{
    if (m_mode == Browse)
        return;
    const QString descr = DescrEd->text().trimmed();
    // Spaces alone count as empty, since the text is trimmed first. The window stays in edit mode
    // for another try.
    if (descr.isEmpty()) {
        OxalMessageDlg(u"Κενή Περιγραφή!"_s, mkInformation, {OxalCap_Ok}, 1);
        return;
    }
    // An unchanged description is not posted, so pressing OK alone adds no change of the set's row
    // to the log.
    if (SetQ->fieldByName(u"UDS_DESCR"_s).asString() != descr) {
        SetQ->edit();
        SetQ->fieldByName(u"UDS_DESCR"_s).setString(descr);
        SetQ->post();
        markChanged();
    }
    // An entry row still open in the grid would otherwise remain unposted after editing is
    // switched off.
    if (DetQ->state() != TOxalDataSetState::Browse)
        DetQ->post();
    SetEditMode(Browse);
    // Shows the trimmed text, which may differ from what was typed.
    DescrEd->setText(descr);
}

void TVell_UserDefSetF::CancelLExecute()
{
    // Takes back the entry row still being edited; entries posted earlier stay as they are. The
    // panel's text is then read again from the set's row.
    if (DetQ->state() != TOxalDataSetState::Browse)
        DetQ->cancel();
    SetEditMode(Browse);
    showCurrentSet();
}

// Deleting takes the lock as new and edit do, so that no other client is
// storing the set meanwhile. The database removes a stored set's entries
// with it; the entries of a set never stored go from the copy here.
void TVell_UserDefSetF::DoDelLExecute()
{
    if (!DoDelL->isEnabled() || SetQ->isEmpty())
        return;
    const QString descr = SetQ->fieldByName(u"UDS_DESCR"_s).asString();
    const QString question =
        u"Είσθε σίγουροι γιά την διαγραφή του<br>Σετ Εναλλακτικών Ονομασιών: %1 ;"_s.arg(OxalHTMLEscape(descr));
    // The lock is asked for only after a Yes, the second caption, so a question that is declined
    // takes none.
    if (OxalMessageDlg(question, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) != 2 || !takeLock())
        return;
    const int setId = m_setId;
    // The sign tells a set that never reached the database. Its entries must go now, because
    // nothing else would remove them from the copy.
    if (setId < 0)
        dropNewEntriesOf(setId);
    SetQ->deleteRecord();
    showCurrentSet();
    markChanged();
}

void TVell_UserDefSetF::dropNewEntriesOf(int setId)
{
    const TVell_ControlsPause pause(*DetQ);
    DetQ->setFiltered(false);
    // Each deletion moves the cursor, so the search starts anew until no entry of the set is
    // found. The filter is off meanwhile, so the search does not depend on m_setId.
    while (DetQ->locate(u"UDSD_SET"_s, setId))
        DetQ->deleteRecord();
    DetQ->setFiltered(true);
}

QList<TOxalBookmark> TVell_UserDefSetF::entriesOf(int setId) const
{
    // Collects bookmarks before anything is changed: renumbering alters UDSD_SET, the very field
    // tested here, and would disturb a walk over the live rows. The cursor of DetQ is moved and
    // not put back, and with the filter on only the current set's rows would be seen.
    QList<TOxalBookmark> rows;
    for (DetQ->first(); !DetQ->eof(); DetQ->next()) {
        if (udsInt(*DetQ, u"UDSD_SET"_s) == setId)
            rows.append(DetQ->bookmark());
    }
    return rows;
}

int TVell_UserDefSetF::newEntriesOf(int setId) const
{
    int count = 0;
    for (const TOxalBookmark &row : entriesOf(setId)) {
        DetQ->gotoBookmark(row);
        count += udsInt(*DetQ, u"UDSD_ID"_s) < 0 ? 1 : 0;
    }
    return count;
}

// Runs with the entries unfiltered. Every key is drawn before any row
// changes, so that a refusal leaves the copies as they were.
bool TVell_UserDefSetF::giveNewKeys()
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    struct Renumbering
    {
        int oldSet, newSet, firstEntry;
    };
    // First the whole plan is made, then it is applied. Writing new keys inside the walk over SetQ
    // would change the rows while they are being read.
    QList<Renumbering> plan;
    for (SetQ->first(); !SetQ->eof(); SetQ->next()) {
        const int oldSet = udsInt(*SetQ, u"UDS_ID"_s);
        const int entries = newEntriesOf(oldSet);
        // A stored set without new entries already has its final keys and draws no number.
        if (oldSet >= 0 && entries == 0)
            continue;
        const int newSet = oldSet < 0 ? dm->Get_NewRec_ID(udsGenerator, 1) : oldSet;
        if (newSet < 0)
            return false;
        // One call draws a run of numbers for the set's new entries. With three entries and a
        // first number of 52, renumberEntries gives them 52, 53 and 54. Sets and entries share the
        // same generator.
        const int firstEntry = entries > 0 ? dm->Get_NewRec_ID(udsGenerator, entries) : 0;
        if (firstEntry < 0)
            return false;
        plan.append({oldSet, newSet, firstEntry});
    }
    const int user = User_Info ? User_Info->User_id : 0;
    for (const Renumbering &step : plan) {
        // A set that keeps its key is not edited here, though its new entries are still numbered
        // below.
        if (step.oldSet != step.newSet && SetQ->locate(u"UDS_ID"_s, step.oldSet)) {
            SetQ->edit();
            SetQ->fieldByName(u"UDS_ID"_s).setInteger(step.newSet);
            SetQ->fieldByName(u"UDS_USER_UPD"_s).setInteger(user);
            SetQ->fieldByName(u"UDS_WHEN_LUPD"_s).setDateTime(udsEmptyDate);
            SetQ->post();
        }
        renumberEntries(step.oldSet, step.newSet, step.firstEntry);
    }
    return true;
}

void TVell_UserDefSetF::renumberEntries(int oldSet, int newSet, int firstId)
{
    int next = firstId;
    for (const TOxalBookmark &row : entriesOf(oldSet)) {
        DetQ->gotoBookmark(row);
        DetQ->edit();
        // Only negative keys use up a number, which agrees with the count made by newEntriesOf.
        // The link to the set is written for every entry, because the set's own key may have
        // changed.
        if (udsInt(*DetQ, u"UDSD_ID"_s) < 0)
            DetQ->fieldByName(u"UDSD_ID"_s).setInteger(next++);
        DetQ->fieldByName(u"UDSD_SET"_s).setInteger(newSet);
        DetQ->post();
    }
}

void TVell_UserDefSetF::DoKataxLExecute()
{
    if (m_mode != Browse || !is_changed)
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    bool stored = false;
    {
        // Declared ahead of the guard, so the pauses end after it: the filter and the flags are
        // back in place before the controls follow the data again.
        const TVell_ControlsPause pauseSets(*SetQ);
        const TVell_ControlsPause pauseEntries(*DetQ);
        const TOxalWaitCursor cursor;
        m_storing = true;
        const bool trapping = std::exchange(Trap_changes, false);
        const auto restore = qScopeGuard([this, trapping] {
            DetQ->setFiltered(true);
            m_storing = false;
            Trap_changes = trapping;
        });
        // The new entries of every set must be visible, not just those of the current one.
        DetQ->setFiltered(false);
        try {
            // The resolve runs only if every key could be drawn. If the server then refuses it,
            // the rows keep their positive keys, so the next attempt finds nothing negative and
            // draws no second set of numbers.
            stored = giveNewKeys() && dm->OxalSmartResolve({SetQ, DetQ}, false);
        } catch (const EOxalServerError &failure) {
            OxalMessageDlg(failure.message(), mkStop, {OxalCap_Ok}, 1);
        }
    }
    // The text and the filter were left behind during storing, and the current set may have a new
    // key by now. This is needed after a failure too.
    showCurrentSet();
    if (!stored)
        return;
    // Reached only after a successful store; otherwise the changed mark stays and storing can be
    // tried again.
    is_changed = false;
    m_stored = true;
    Update_Caption();
    updateActions();
}

void TVell_UserDefSetF::FormClose(TOxalCloseAction &Action)
{
    // The filter comes off before the views are stored and the base class closes the window.
    DetQ->setFiltered(false);
    Custom_Store_Views();
    WritePosSize_ToIni();
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (LockWritten && dm)
        dm->Release_OneLogicTable(SetsTable);
    LockWritten = false;
    // The program's own tables are loaded again only if something was stored, and only at closing;
    // until then other windows keep using the former descriptions. The notice for the table
    // follows the reload.
    if (m_stored && dm) {
        if (TVellGlobF *globals = Vell_GlobalsForm())
            Vell_ReLoad_AllUserDefSets(*globals, *dm);
        dm->Publish_NeedUpdMsg_ATable(SetsTable);
    }
    TVell_FormF::FormClose(Action);
}

void Vell_ShowUserDefSets()
{
    // Only one such window is kept, under key 0, so edits not yet stored are met again and not
    // loaded over.
    if (TOxalFormF *open = Find_WindowForm(TVell_UserDefSetF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TVell_UserDefSetF>(TVell_UserDefSetF::WindowKind, 0, false, false);
    if (!form)
        return;
    form->Init_Form();
    form->Init_Tables();
    form->FinishOpening();
}
