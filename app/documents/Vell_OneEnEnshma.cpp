/*
 * Edits a private copy of an action's stamp lines and gives it back only on a store. Init_Form
 * copies the action's lines into LocalT, builds the grid on them and locks it; DoEnterEditLExecute
 * unlocks it when the card's rights and the age of the oldest line allow. From then on a posted
 * line passes LocalTBeforePost, which fills its users, times, amount and state, while a deletion
 * of a loaded line stays in the copy as a hidden state. DoSaveLExecute replaces the action's lines
 * with the whole copy; leaving the window by DoExitLExecute hands nothing back.
 */
#include "Vell_OneEnEnshma.h"

#include "Vell_FocusAfterShow.h"
#include "Vell_SelectEnshType.h"
#include "Vell_WindowAction.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Durations.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SafeConvert.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_FormScript.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Oxal_WrappingToolBar.h>

#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString StampsSection = u"ONE_EN_ENSHMA"_s;
const QString StampsLayoutName = u"ONE_EN_ENSHMA_GRID"_s;
const QString StampsViewName = u"View1"_s;
const QString StampsState = u"ENSHMOVECALC_STATUS"_s;
const QString StampsPieces = u"ENSHMOVE_PIECES"_s;
const QString StampsCancel = u"Ά&κυρο"_s;
const QString StampsYes = u"&Ναί"_s;
const QString StampsAgeRefused = u"Η περιορισμένη σας πρόσβαση στην Διαχείριση Ενσήμων<br>δεν επιτρέπει την "
                                 "μεταβολή ενσήμων<br>με «ηλικία καταχώρησης» μεγαλύτερη από: "_s;
const QString StampsDeleteQuestion = u"Είσθε σίγουροι για την διαγραφή της επιλεγμένης γραμμής Ενσήμων;"_s;
const QString StampsRefreshQuestion = u"Έχετε προβεί σε αλλαγές στα ένσημα της κίνησης!<br>Αν προβείτε σε "
                                      "ανανέωση, οι αλλαγές αυτές θα ακυρωθούν...<br>Το θέλετε;"_s;
const QString StampsZeroPieces = u"Μη αποδεκτή γραμμή: Έχει Νο τεμαχίων ΜΗΔΕΝ!!!"_s;

// The columns of a stamp line, for an action whose stamps were never read.
const TOxalFieldDef StampFields[] = {
    {u"ENSHMOVECALC_STATUS"_s}, {u"ENSHMOVE_ID"_s},       {u"ENSHMOVE_DOC"_s},
    {u"ENSHMOVE_ENID"_s},       {u"ENSHMOVE_ENTABLE"_s},  {u"ENSHMOVE_ENSHTYPE"_s},
    {u"ENSHMOVE_PIECES"_s},     {u"ENSHMOVE_INOUT"_s},    {u"ENSHMOVE_USER"_s},
    {u"ENSHMOVE_USER_INS"_s},   {u"ENSHMOVE_USER_UPD"_s}, {u"ENSHMOVE_WHEN_INS"_s, TOxalFieldType::DateTime},
    {u"ENSHMOVE_WHEN_UPD"_s, TOxalFieldType::DateTime},   {u"ENSHMOVE_WHEN_LUPD"_s, TOxalFieldType::DateTime},
    {u"ENSHTY_VALUE"_s, TOxalFieldType::Float},           {u"ENSHTY_CATEG"_s},
    {u"AMOUNT"_s, TOxalFieldType::Float},
};

// Gives a dataset the structure of `source` (or of a stamp line when that
// has none) and the rows of `source`, without running its events.
void replaceRows(TOxalDataSet &target, const TOxalDataSet &source)
{
    // The fields are set up once per dataset, so LocalT keeps its own on a refresh. On a store the
    // roles turn round: an action whose lines were never read takes its fields from LocalT.
    if (target.fieldCount() == 0) {
        if (source.fieldCount() > 0)
            target.copyStructureFrom(source);
        else
            for (const TOxalFieldDef &field : StampFields)
                target.addField(field);
    }
    if (!target.isActive())
        target.open();
    // The old rows go before the source is tested, so a source that is not open leaves the target
    // open and empty.
    target.emptyTable();
    if (source.isActive())
        target.appendRowsFrom(source);
}

// Gives 0 without User_Info; LocalTBeforePost treats a stored 0 as not filled in, so a later post
// with a known user still completes the line.
int currentUser()
{
    return User_Info ? User_Info->User_id : 0;
}

void setWhen(TOxalDataSet &lines, const QString &field, TDateTime when)
{
    lines.fieldByName(field).setDateTime(Oxal_ToQDateTime(when));
}

} // namespace

TOneEnEnshmaF::TOneEnEnshmaF(QWidget *parent)
    : TVell_FormF(parent)
    , LocalT(new TOxalDataSet(this))
    , ToolBar1(new TOxalWrappingToolBar(this))
    , InfoLab(new QLabel(this))
    , HeaderHTM(new TOxalHTMLabel(this))
    , Gr1(new TOxalGrid(this))
    , View1(new TOxalGridDBTableView)
    , BaseValLab(new QLabel(this))
{
    bool_FreeAfterUse = true;
    LocalT->setObjectName(u"LocalT"_s);
    InfoLab->setObjectName(u"InfoLab"_s);
    HeaderHTM->setObjectName(u"HeaderHTM"_s);
    Gr1->setObjectName(u"Gr1"_s);
    View1->setObjectName(u"View1"_s);
    BaseValLab->setObjectName(u"BaseValLab"_s);
    Gr1->addView(View1);
    DoEnterEditL = Vell_AddWindowAction(this, "DoEnterEditL", u"Μεταβολή"_s, QKeySequence(Qt::Key_F4));
    DoAddL = Vell_AddWindowAction(this, "DoAddL", u"Προσθήκη Νέας Γραμμής"_s, QKeySequence(Qt::ALT | Qt::Key_Insert));
    DoDeleteL = Vell_AddWindowAction(this, "DoDeleteL", u"Διαγραφή Γραμμής"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DoRefreshL = Vell_AddWindowAction(this, "DoRefreshL", u"Ανανέωση"_s, QKeySequence(Qt::Key_F5));
    DoProposeL = Vell_AddWindowAction(this, "DoProposeL", u"Αυτόματη Συμπλήρωση"_s, QKeySequence(Qt::Key_F8));
    DoSaveL = Vell_AddWindowAction(this, "DoSaveL", u"Καταχώρηση"_s, QKeySequence(Qt::Key_F12));
    DoExitL = Vell_AddWindowAction(this, "DoExitL", u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    for (QAction *action : {DoEnterEditL, DoAddL, DoDeleteL, DoRefreshL, DoProposeL, DoSaveL, DoExitL})
        ToolBar1->addAction(action);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(InfoLab);
    layout->addWidget(HeaderHTM);
    layout->addWidget(Gr1, 1);
    layout->addWidget(BaseValLab);
    connect(DoEnterEditL, &QAction::triggered, this, &TOneEnEnshmaF::DoEnterEditLExecute);
    connect(DoAddL, &QAction::triggered, this, &TOneEnEnshmaF::DoAddLExecute);
    connect(DoDeleteL, &QAction::triggered, this, &TOneEnEnshmaF::DoDeleteLExecute);
    connect(DoRefreshL, &QAction::triggered, this, &TOneEnEnshmaF::DoRefreshLExecute);
    connect(DoProposeL, &QAction::triggered, this, &TOneEnEnshmaF::DoProposeLExecute);
    connect(DoSaveL, &QAction::triggered, this, &TOneEnEnshmaF::DoSaveLExecute);
    connect(DoExitL, &QAction::triggered, this, &TOneEnEnshmaF::DoExitLExecute);
    // Set once for the window's lifetime: posts from the grid, the picker and the proposal script
    // all get the same bookkeeping.
    LocalT->beforePost = [this](TOxalDataSet &lines) { return LocalTBeforePost(lines); };
    resize(760, 480);
}

TOneEnEnshmaF::~TOneEnEnshmaF() = default;

// The opener as an action card, or null when it is another kind of window or there is none;
// callers must test the result.
TOneEnCustomF *TOneEnEnshmaF::card() const
{
    return qobject_cast<TOneEnCustomF *>(CallBackWind.data());
}

// Read from the card at each call and not kept here. Without a card both rights are false, so the
// lines can be looked at but not unlocked.
bool TOneEnEnshmaF::canFullEdit() const
{
    return card() && card()->CanFullEditEnshma;
}

bool TOneEnEnshmaF::canLimitEdit() const
{
    return card() && card()->CanLimitEditEnshma;
}

// Can run again on a window already open, so it resets the change flags and locks the grid anew.
// Only the address of Action is kept: the action must outlive the window.
void TOneEnEnshmaF::Init_Form(TOneEnClass &Action, TOxalFormF *Card)
{
    BaseEnClass = &Action;
    CallBackWind = Card;
    IniSection = StampsSection;
    ReadPosSize_FromIni();
    DoEnterEditL->setEnabled(canFullEdit() || canLimitEdit());
    SetBasCaption(u"Καταχώρηση Ενσήμων"_s);
    InfoLab->setText(Get_ET_FullDescr(Action.EData.En_Categ));
    InfoLab->setToolTip(InfoLab->text());
    showHeader();
    // Off until DoEnterEditLExecute, which makes LocalTBeforePost let posts through without
    // stamping them.
    Trap_changes = false;
    is_changed = false;
    // The order matters: the age and the columns are both taken from the loaded lines, and
    // LockFields needs the PIECES_COL that buildColumns finds.
    loadLines();
    OldestEnshmaWhen = oldestLineTime();
    buildColumns();
    LockFields(true);
    DoSaveL->setEnabled(false);
    Update_Caption();
    Vell_FocusAfterShow(View1->table());
}

void TOneEnEnshmaF::showHeader()
{
    const TOneEnClassDisp &shown = BaseEnClass->EDisp;
    // Names are escaped because the label reads HTML. In each chain the name goes in with the last
    // arg(), so a "%1" inside a name is not taken for a placeholder.
    HeaderHTM->SetHTMLText({
        u"Υπόθεση: <b>%1</b>  ΚΦ Α: <b>%2</b><br>"_s.arg(shown.CaseID).arg(OxalHTMLEscape(shown.CaseARc1)),
        u"Πελάτης: %1<br>"_s.arg(OxalHTMLEscape(shown.CaseCustName)),
        u"Βασ.Αντίδικος: %1 %2<br>"_s.arg(shown.CaseAntiID).arg(OxalHTMLEscape(shown.CaseAntiName)),
        u"<font color=\"CLRED\">Αντίδικος Νήματος: %1 %2</font><br>"_s.arg(shown.Thr_Anti)
            .arg(OxalHTMLEscape(shown.ThreadAntiName)),
    });
}

// Serves both the first load and a refresh; the source is the action's own lines in memory, not
// the database.
void TOneEnEnshmaF::loadLines()
{
    LocalT->setFiltered(false);
    replaceRows(*LocalT, BaseEnClass->EnshmaMT());
    // The index is looked up after replaceRows, since before the first load LocalT may have no
    // fields. The filter keeps the number, so the field order must not change while it is in use.
    const int state = LocalT->fieldIndex(StampsState);
    LocalT->setFilter([state](const TOxalDataSet &lines) {
        return lines.field(state)->asInteger() != LineDeleted;
    });
    LocalT->setFiltered(true);
    LocalT->first();
}

// The oldest insertion time of the lines shown: a line added later must not
// open the older ones to a user whose stamp rights are limited by age.
TDateTime TOneEnEnshmaF::oldestLineTime() const
{
    const int when = LocalT->fieldIndex(u"ENSHMOVE_WHEN_INS"_s);
    // 0 means that no line has an insertion time yet, and DoEnterEditLExecute then takes the age
    // as 0.
    TDateTime oldest = 0;
    for (int row = 0; row < LocalT->recordCount(); ++row) {
        const TDateTime inserted = Oxal_SafeVarToDate(LocalT->valueAt(row, when));
        // Lines without a time are passed over. With times 45000.5, 0 and 45000.25 the result is
        // 45000.25.
        if (inserted > 0 && (oldest == 0 || inserted < oldest))
            oldest = inserted;
    }
    return oldest;
}

void TOneEnEnshmaF::buildColumns()
{
    Set_GridIniName(StampsLayoutName);
    Init_CxGrids({Gr1}, false);
    View1->setDataSet(LocalT);
    // Keys and bookkeeping stay in the dataset for the action but are kept out of the user's
    // sight.
    const QStringList hidden{u"ENSHMOVE_ID"_s,    StampsState,          u"ENSHMOVE_ENTABLE"_s,
                             u"ENSHMOVE_ENID"_s,  u"ENSHMOVE_DOC"_s,    u"ENSHMOVE_INOUT"_s};
    Create_cxView_Fields(View1, &hidden, {u"ENSHMOVE_PIECES|5"_s, u"AMOUNT|5"_s}, true);
    if (TOxalGridColumn *amount = View1->columnByFieldName(u"AMOUNT"_s))
        amount->caption = u"Αξία"_s;
    PIECES_COL = View1->columnByFieldName(StampsPieces);
    // The number of pieces is the one value typed by hand; the amount follows from it when the
    // line is posted.
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->editing = View1->column(i) == PIECES_COL;
    // The grid itself may not add or remove rows: that goes through the window's actions, which
    // keep the line states right.
    View1->setAppending(false);
    View1->setInserting(false);
    View1->setDeleting(false);
    View1->setGroupByBoxVisible(false);
    // Comes last, as a stored layout can only be applied to columns that exist.
    ReStore_TableViewLayout(View1, TheGridIniName, StampsViewName);
}

// Editing stays on for the view as a whole; the lock works through cell selection, the pieces
// column and the three actions that change the list. DoSaveL is left out because it follows
// is_changed.
void TOneEnEnshmaF::LockFields(bool Locked)
{
    View1->setEditing(true);
    View1->setCellSelection(!Locked);
    DoAddL->setEnabled(!Locked);
    DoDeleteL->setEnabled(!Locked);
    DoProposeL->setEnabled(!Locked);
    if (PIECES_COL) {
        PIECES_COL->focusing = !Locked;
        PIECES_COL->editing = !Locked;
    }
}

void TOneEnEnshmaF::DoEnterEditLExecute()
{
    // The slot is public and may be called without the action, so the enabled state is tested here
    // too.
    if (!DoEnterEditL->isEnabled())
        return;
    // Uses the oldest time taken when the window was set up, so lines added since do not count.
    const double age = OldestEnshmaWhen > 0 ? Oxal_Now() - OldestEnshmaWhen : 0;
    const double period = Vell_ApplInfo ? Vell_ApplInfo->Enshma_Info.Enshma_Controlled_AccessPeriod : 0.6;
    // Only a user with the limited right alone is held back. With a period of 0.6, an oldest line
    // aged 0.7 is refused, while one aged exactly 0.6 still passes.
    if (canLimitEdit() && !canFullEdit() && age > period) {
        OxalInfoMessage(StampsAgeRefused + Oxal_ChronoText(period));
        return;
    }
    // From here on posts are stamped and counted as changes; set before the fields open so that no
    // edit slips by unmarked.
    Trap_changes = true;
    LockFields(false);
    DoEnterEditL->setEnabled(false);
}

bool TOneEnEnshmaF::LocalTBeforePost(TOxalDataSet &Lines)
{
    TOxalField &state = Lines.fieldByName(StampsState);
    // A line being marked as deleted must keep that state and its earlier users and times, so it
    // is posted as it stands.
    if (!Trap_changes || state.asInteger() == LineDeleted)
        return true;
    const TDateTime now = Oxal_Now();
    TOxalField &inserter = Lines.fieldByName(u"ENSHMOVE_USER_INS"_s);
    if (inserter.isNull() || inserter.asInteger() == 0)
        inserter.setInteger(currentUser());
    // With EnshEnerg_User_Same the line follows the user of the action at each post, even over an
    // earlier value; otherwise a user already booked is kept.
    TOxalField &bookedTo = Lines.fieldByName(u"ENSHMOVE_USER"_s);
    if (Vell_ApplInfo && Vell_ApplInfo->Enshma_Info.EnshEnerg_User_Same)
        bookedTo.setInteger(BaseEnClass->EData.En_User);
    else if (bookedTo.isNull() || bookedTo.asInteger() == 0)
        bookedTo.setInteger(currentUser());
    Lines.fieldByName(u"ENSHMOVE_USER_UPD"_s).setInteger(currentUser());
    // The insertion time is written once, whereas the two update times move with each post.
    if (Lines.fieldByName(u"ENSHMOVE_WHEN_INS"_s).isNull())
        setWhen(Lines, u"ENSHMOVE_WHEN_INS"_s, now);
    setWhen(Lines, u"ENSHMOVE_WHEN_UPD"_s, now);
    setWhen(Lines, u"ENSHMOVE_WHEN_LUPD"_s, now);
    // The amount is derived and not typed: 3 pieces of value 1.50 give 4.50. A change of pieces
    // therefore shows in the amount only after the post.
    Lines.fieldByName(u"AMOUNT"_s)
        .setFloat(Lines.fieldByName(StampsPieces).asInteger() * Lines.fieldByName(u"ENSHTY_VALUE"_s).asFloat());
    // A line without a state becomes new and a loaded one (2) changed (8). A new line (1) that is
    // edited again stays new, since it has nothing stored to change.
    if (state.isNull() || state.asInteger() == 0)
        state.setInteger(LineNew);
    else if (state.asInteger() == LineLoaded)
        state.setInteger(LineChanged);
    Control_Edited(LocalT);
    return true;
}

// The store action follows is_changed, so it opens with the first change that the base class
// records.
void TOneEnEnshmaF::Control_Edited(QObject *Sender)
{
    TVell_FormF::Control_Edited(Sender);
    DoSaveL->setEnabled(is_changed);
}

// The picker gets this window as its receiver; the chosen type comes back through CallBack.
void TOneEnEnshmaF::DoAddLExecute()
{
    if (DoAddL->isEnabled())
        Vell_ShowSelEnshTypeModal(u"Επιλογή Είδους Ενσήμου..."_s, this);
}

// Appl_Info is needed because the picker leaves its choice in Var_Arr: type, value and category,
// in that order.
void TOneEnEnshmaF::CallBack(TOxalFormF *W, int What, void *)
{
    if (What != TSelEnshTypeF::WindowKind || !Appl_Info)
        return;
    // A line still being edited is posted first, so that its pieces are kept before the new line
    // opens.
    if (LocalT->state() != TOxalDataSetState::Browse)
        LocalT->post();
    LocalT->append();
    // The line starts with 0 pieces, which DoSaveLExecute refuses until the user types a number.
    setLine(Appl_Info->Var_Arr[0].toInt(), Appl_Info->Var_Arr[1].toDouble(), Appl_Info->Var_Arr[2].toInt(), 0);
    LocalT->fieldByName(StampsState).setInteger(LineNew);
    LocalT->post();
    if (W)
        W->CloseWindow();
}

// The line being appended or inserted, of the action and of the stamp type.
void TOneEnEnshmaF::setLine(int TypeID, double Value, int Category, int Pieces)
{
    const TOneEnClassData &action = BaseEnClass->EData;
    // The line gets an id from the application's counter, or -1 without Appl_Info. The amount and
    // users are not set here: the caller must post, and LocalTBeforePost fills them.
    LocalT->fieldByName(u"ENSHMOVE_ID"_s).setInteger(Appl_Info ? Appl_Info->Appl_NextNeg_ID() : -1);
    LocalT->fieldByName(u"ENSHMOVE_DOC"_s).setInteger(0);
    LocalT->fieldByName(u"ENSHMOVE_ENID"_s).setInteger(action.En_ID);
    LocalT->fieldByName(u"ENSHMOVE_ENTABLE"_s).setInteger(action.DbTblID);
    LocalT->fieldByName(u"ENSHMOVE_ENSHTYPE"_s).setInteger(TypeID);
    LocalT->fieldByName(u"ENSHTY_VALUE"_s).setFloat(Value);
    LocalT->fieldByName(u"ENSHTY_CATEG"_s).setInteger(Category);
    LocalT->fieldByName(StampsPieces).setInteger(Pieces);
}

void TOneEnEnshmaF::markLineDeleted()
{
    // A line added in this window is unknown to the action, so it simply goes. Any other is kept
    // with state 4, which tells the action about the deletion when the lines are handed back.
    if (LocalT->fieldByName(StampsState).asInteger() == LineNew) {
        LocalT->deleteRecord();
        return;
    }
    LocalT->edit();
    LocalT->fieldByName(StampsState).setInteger(LineDeleted);
    LocalT->post();
}

void TOneEnEnshmaF::DoDeleteLExecute()
{
    if (!DoDeleteL->isEnabled() || LocalT->isEmpty())
        return;
    // The answer is the position of the button: 2 is the yes, and anything else leaves the line
    // alone.
    if (OxalMessageDlg(StampsDeleteQuestion, mkQuestion, {StampsCancel, StampsYes}, 1) != 2)
        return;
    // A half-typed edit is dropped, not posted, before the line is marked.
    if (LocalT->state() != TOxalDataSetState::Browse)
        LocalT->cancel();
    markLineDeleted();
    // Makes the filter look at the changed state again, so that the marked line leaves the list.
    LocalT->refreshFilter();
    Control_Edited(LocalT);
}

void TOneEnEnshmaF::DoRefreshLExecute()
{
    // Asked only when there is something to lose; without changes the lines are reloaded at once.
    if (is_changed
        && OxalMessageDlg(StampsRefreshQuestion, mkQuestion, {u"Όχ&ι"_s, u"Ναί, Να Ακυρωθούν"_s}, 1) != 2)
        return;
    if (LocalT->state() != TOxalDataSetState::Browse)
        LocalT->cancel();
    View1->beginUpdate();
    loadLines();
    View1->endUpdate();
    is_changed = false;
    DoSaveL->setEnabled(false);
    Update_Caption();
}

// Runs over the filtered list, so a deleted line with 0 pieces does not block a store.
bool TOneEnEnshmaF::zeroPiecesListed() const
{
    const int pieces = LocalT->fieldIndex(StampsPieces);
    for (int row = 0; row < LocalT->recordCount(); ++row)
        if (LocalT->valueAt(row, pieces).toInt() == 0)
            return true;
    return false;
}

// Summed under the filter as well: with 4.50 and 2.00 listed and 3.00 deleted, the result is 6.50.
double TOneEnEnshmaF::listedSum() const
{
    const int amount = LocalT->fieldIndex(u"AMOUNT"_s);
    double sum = 0;
    for (int row = 0; row < LocalT->recordCount(); ++row)
        sum += LocalT->valueAt(row, amount).toDouble();
    return sum;
}

// A sum of 0 leaves the action's amounts as they were, so deleting the last line does not wipe a
// debit. The edits of a visible card are set along with the data, to keep the two from differing.
void TOneEnEnshmaF::takeEconomicAmount(double Sum)
{
    TOneEnClassData &action = BaseEnClass->EData;
    if (Sum == 0 || !Is_EcoType(action.En_TreeCode))
        return;
    action.En_Debit = Sum;
    action.En_Credit = 0;
    if (TOneEnCustomF *shownIn = card(); shownIn && shownIn->isVisible()) {
        shownIn->DebitEd->SetValue(Sum);
        shownIn->CreditEd->SetValue(0);
    }
}

void TOneEnEnshmaF::DoSaveLExecute()
{
    // A line in edit is posted first, so that it takes part in the checks and the sum; if the post
    // fails the window stays open.
    if (LocalT->state() != TOxalDataSetState::Browse && !LocalT->post())
        return;
    if (zeroPiecesListed()) {
        OxalInfoMessage(StampsZeroPieces);
        return;
    }
    takeEconomicAmount(listedSum());
    // The filter comes off only after the check and the sum, and must be off for the copy: the
    // action needs the deleted lines too.
    LocalT->setFiltered(false);
    replaceRows(BaseEnClass->EnshmaMT(), *LocalT);
    is_changed = false;
    ModalResult = ResultOk;
    CloseWindow();
}

void TOneEnEnshmaF::DoExitLExecute()
{
    if (LocalT->state() != TOxalDataSetState::Browse)
        LocalT->cancel();
    ModalResult = ResultCancel;
    CloseWindow();
}

void TOneEnEnshmaF::FormClose(TOxalCloseAction &Action)
{
    // Closing by any way other than a store counts as a cancel, whatever value ModalResult had.
    if (ModalResult != ResultOk)
        ModalResult = ResultCancel;
    if (Appl_Info)
        Appl_Info->ModalResultInt = ModalResult;
    // Position and grid layout are kept after a cancel too, as they do not belong to the lines.
    WritePosSize_ToIni();
    Store_TableViewLayout(View1, TheGridIniName, StampsViewName);
    TVell_FormF::FormClose(Action);
}

int Vell_ShowOneEnEnshma(TOneEnClass &Action, TOxalFormF *Card)
{
    // Only one such window exists at a time. One already open is set up for this action and the
    // call returns at once with a cancel, without waiting for the user.
    if (auto *open = qobject_cast<TOneEnEnshmaF *>(Find_WindowForm(TOneEnEnshmaF::WindowKind, 0))) {
        open->Init_Form(Action, Card);
        return TOneEnEnshmaF::ResultCancel;
    }
    auto *window = TOxalFormF::CreateSDI<TOneEnEnshmaF>(TOneEnEnshmaF::WindowKind, 0, false);
    if (!window)
        return TOneEnEnshmaF::ResultCancel;
    window->Init_Form(Action, Card);
    window->SetDialogFrame();
    const int result = window->ShowModal();
    if (Appl_Info)
        Appl_Info->ModalResultInt = result;
    return result;
}
