// The window of a case's actions: adding through the pickers, opening,
// deleting, finding and re-reading actions, the work timers, and the action
// locks under the case's server lock.
#include "Vell_YpEnF.h"

#include "Vell_DurationQuestion.h"
#include "Vell_GetEnTypeF.h"
#include "Vell_OneEnClass.h"
#include "Vell_ShowEnCard.h"
#include "Vell_YpEnFields.h"

#include <Oxal_ActionLocks.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Strings.h>
#include <Vell_ApplInfo.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_EnTypeRights.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>
#include <Vell_TelInfo.h>

#include <QKeySequence>
#include <QTabWidget>
#include <QToolBar>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int YpEnActEnerg = 1024;
constexpr int YpEnActEconom = 2048;
constexpr int YpEnActRelFiles = 4096;
constexpr int YpEnExpiredStatus = 1980;
constexpr int YpEnFeesRestricted = 3;
constexpr int YpEnTreePicker = 293;
constexpr int YpEnQuickPicker = 295;
constexpr int YpEnRowNew = 1;
constexpr int YpEnRowDeleted = 4;
constexpr int YpEnRowChanged = 8;
constexpr int YpEnSeriesMode = 1;

const QString YpEnCancel = u"Ά&κυρο"_s;
const QString YpEnFeesLocked = u"Έχετε Περιορισμένη Πρόσβαση στις Κινήσεις Αμοιβών!<br>"_s;

// True means refused, and the user has then already been told, so callers simply return. Three
// things must hold together: restricted access to fees, a fee type, and a row that is not new. A
// row added in this window and not yet stored stays open to the user who entered it.
bool ypEnFeesRefused(int seeWay, const TOxalDataSet &row, const QString &what)
{
    if (seeWay != YpEnFeesRestricted || !Is_Eco_Amoibes(Vell_YpEnText(row, "ET_KODID"))
        || Vell_YpEnInt(row, "ENCALC_MEMSTATUS") == YpEnRowNew)
        return false;
    OxalMessageDlg(YpEnFeesLocked + what, mkWarning, {YpEnCancel}, 1);
    return true;
}

// An expired case is asked about first; "Ά&κυρο" stops.
bool ypEnMayAddTo(int caseStatus)
{
    // The dialog answers with the button's number counted from 1, so 2 is the "Ναί" button. A
    // status below 1980 goes through without a question.
    return caseStatus < YpEnExpiredStatus
           || OxalMessageDlg(u"Πρόκειται να καταχωρήσετε ενέργεια σε μία Λήξασα Υπόθεση!<br>Είσθε Σίγουροι;"_s,
                             mkWarning, {YpEnCancel, u"^&Ναί"_s}, 1)
                  == 2;
}

} // namespace

void TYpEnF::buildEditActions()
{
    // Enter on the grid is taken in FormKeyDown, so that it leaves group rows alone.
    OpenEnergeiaL = newAction("OpenEnergeiaL", u"Εμφάνιση Ενέργειας"_s);
    connect(OpenEnergeiaL, &QAction::triggered, this, &TYpEnF::WhenPressEdit);
    // Connects the table views that exist under the grid at this moment; one created later would
    // not open an action on a double click.
    for (QTableView *body : EnGrid->findChildren<QTableView *>())
        connect(body, &QTableView::doubleClicked, this, &TYpEnF::WhenPressEdit);
    AddByTreeCodeL = newAction("AddByTreeCodeL", u"Νέα Ενέργεια"_s);
    AddByTreeCodeL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(AddByTreeCodeL, &QAction::triggered, this, &TYpEnF::AddByTreeCodeLExecute);
    AddQ1L = newAction("AddQ1L", u"Νέα Ενέργεια (μέσω Κωδικού)"_s);
    AddQ1L->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Insert), QKeySequence(Qt::Key_F3)});
    connect(AddQ1L, &QAction::triggered, this, &TYpEnF::AddQ1LExecute);
    DelEnergeiaL = newAction("DelEnergeiaL", u"Διαγραφή Ενέργειας / Κίνησης"_s);
    connect(DelEnergeiaL, &QAction::triggered, this, &TYpEnF::DelEnergeiaLExecute);
    AddSeiraEnL = newAction("AddSeiraEnL", u"Πρόσθεση Σειράς Ενεργειών"_s);
    connect(AddSeiraEnL, &QAction::triggered, this, &TYpEnF::AddSeiraEnLExecute);
    FindEnByIDL = newAction("FindEnByIDL", u"Εύρεση Ενέργειας βάσει ID"_s);
    FindEnByIDL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_F), QKeySequence(Qt::ALT | Qt::Key(0x03A6))});
    connect(FindEnByIDL, &QAction::triggered, this, &TYpEnF::FindEnByIDLExecute);
    DoRefreshL->setVisible(true);
    const QList<QAction *> before = RecToolBar->actions();
    // With an empty toolbar this is null, and Qt then appends. Otherwise the new buttons go ahead
    // of the present ones, with the separator between the two groups.
    QAction *first = before.isEmpty() ? nullptr : before.first();
    RecToolBar->insertActions(first, {AddByTreeCodeL, AddQ1L, AddSeiraEnL, OpenEnergeiaL, DelEnergeiaL, FindEnByIDL});
    RecToolBar->insertSeparator(first);
}

// Gives the dataset of the present page only when it stands on a real row; a null first field
// counts as no row. Callers can therefore read fields without further checks once the pointer is
// not null.
TOxalDataSet *TYpEnF::currentRowTable() const
{
    TOxalDataSet *table = PageTable(m_page);
    if (!table || !table->isActive() || table->isEmpty() || table->fieldCount() == 0 || table->field(0)->isNull())
        return nullptr;
    return table;
}

// An action is identified by its table and its ID together. A hit also moves AllEnT to that row,
// and the callers rely on this when they edit, delete or read the current record afterwards.
bool TYpEnF::locateAction(int TableID, int EnID)
{
    return AllEnT->isActive() && AllEnT->locate(u"PHYS_TABLEID;EN_ID"_s, {TableID, EnID});
}

void TYpEnF::WhenPressEdit()
{
    if (PageControl->currentWidget() != ActionsSheet || !DataModule())
        return;
    TOxalDataSet *row = currentRowTable();
    if (!row || ypEnFeesRefused(Amoibes_See_Way, *row, u"Η μεταβολή/διαγραφή Ενέργειας δεν επιτρέπεται!"_s))
        return;
    // The record is filled from the page's row and then handed over to the card; it must not be
    // used here after the move.
    auto record = std::make_unique<TOneEnClass>(*DataModule());
    record->FillClass_FromBaseForm(this, row);
    Vell_ShowEnCard(std::move(record));
}

void TYpEnF::AddByTreeCodeLExecute()
{
    if (!ypEnMayAddTo(Case_Status))
        return;
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, 1, this, u"Επιλογή Είδους Νέας Κίνησης"_s, 0);
    Vell_ShowEnTypePicker(params);
}

void TYpEnF::AddQ1LExecute()
{
    if (!ypEnMayAddTo(Case_Status))
        return;
    Vell_Routes().Persons.Vell_QuickSelectEnType.Run(AddQ1L->text(), u"Πρόσθεση Ενέργειας (ΑΑ Υπόθ: %1)"_s.arg(rec_id.toInt()), this, 0);
}

// A type the user may not insert keeps the picker open for another choice.
void TYpEnF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    if ((What != YpEnTreePicker && What != YpEnQuickPicker) || !Appl_Info)
        return;
    const int typeId = Appl_Info->Var_Arr[0].toInt();
    // The returned text is dropped: the call is made for the tree code it leaves in Var_Arr[2].
    // The picker's answer in Var_Arr[0] is read first because the lookup writes to the same array.
    Get_ET_Descr(typeId);
    const QString code = Appl_Info->Var_Arr[2].toString();
    if (!Vell_EnType_InsAllowed(code, User_Info ? User_Info->User_id : 0, QDateTime())) {
        OxalInfoMessage(u"Ανεπαρκή Δικαιώματα για την Εισαγωγή αυτού του Είδους Ενέργειας!"_s);
        return;
    }
    // Reached only once the insert right is granted, so a refusal leaves the picker open. The
    // quick picker is not closed from here.
    if (W && What == YpEnTreePicker)
        W->CloseWindow();
    startNewAction(typeId);
}

// Needs Appl_Info, which CallBack has checked. The type is looked up again so that Var_Arr holds
// this type's code and status flag whatever was looked up before. The fields go in after
// InitNewEmpty, which would otherwise clear them, and the finished record passes to the card.
void TYpEnF::startNewAction(int TypeID)
{
    if (!DataModule())
        return;
    Get_ET_Descr(TypeID);
    auto record = std::make_unique<TOneEnClass>(*DataModule());
    record->InitNewEmpty();
    record->EData.En_Categ = TypeID;
    record->EData.En_TreeCode = Appl_Info->Var_Arr[2].toString();
    record->EDisp.En_Has_Status = Appl_Info->Var_Arr[3].toBool() ? u"+"_s : u"-"_s;
    record->AddNew_FromBaseForm(this, AllEnT);
    const TTelephony_Info *tel = Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr;
    if (tel && tel->UseTelServer) {
        // An empty answer leaves the memo as it was, which is the case for types that are not
        // phone calls.
        const QString called = Get_CalledPhoneNr(TypeID, record->EData.En_TreeCode, true);
        if (!called.isEmpty())
            record->EData.En_Memo = called;
    }
    Vell_ShowEnCard(std::move(record));
}

// Builds the memo text for a phone call from the last person called. The type must lie under one
// of the roots for successful or failed calls, and the person must be found in AntiQ; otherwise
// the text is empty. The phone part comes first, then the person.
QString TYpEnF::Get_CalledPhoneNr(int, const QString &TreeCode, bool AllOnFail)
{
    const TTelephony_Info *tel = Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr;
    if (!tel || !tel->LastPersonTelCalls)
        return {};
    const auto under = [&TreeCode](const QList<qint32> &roots) {
        for (qint32 root : roots)
            if (Is_TreeCode_UnderID(TreeCode, root, VellTreeActionTypes))
                return true;
        return false;
    };
    const bool success = under(tel->TelSuccRootID_Arr);
    if (!success && !under(tel->TelFailRootID_Arr))
        return {};
    const int person = tel->LastPersonTelCalls->LastCalledPersonID();
    // The lookup also places AntiQ on the person's row, from which the name and father's name are
    // read just below.
    if (!AntiQ->isActive() || !AntiQ->locate(u"SY_ID"_s, person))
        return {};
    const QString who = u"{{Κληθείς: "_s
                        + u"[%1] %2 (Πατρ: %3) }}"_s.arg(person).arg(Vell_YpEnText(*AntiQ, "SY_NAME"),
                                                                      Vell_YpEnText(*AntiQ, "SY_PNAME"));
    const QList<TToAPersonCall> calls = tel->LastPersonTelCalls->Calls();
    QString phones;
    if (!calls.isEmpty()) {
        // A successful call names the last number tried, a failed one all of them if AllOnFail is
        // set. With calls to 11 and then 22, success gives "22" and failure "11,22".
        if (success || !AllOnFail) {
            phones = calls.constLast().CTE_PhoneNr;
        } else {
            QStringList all;
            for (const TToAPersonCall &call : calls)
                all << call.CTE_PhoneNr;
            phones = all.join(u',');
        }
    }
    if (!phones.isEmpty())
        phones = u"{{Τηλ: "_s + phones + u" }}"_s;
    return phones + u' ' + who;
}

// A new row leaves at once; a stored one is marked under the window's lock
// and leaves with the next store.
void TYpEnF::DelEnergeiaLExecute()
{
    TOxalDataSet *row = currentRowTable();
    if (!row || ypEnFeesRefused(Amoibes_See_Way, *row, u"Η διαγραφή Ενέργειας δεν επιτρέπεται!"_s))
        return;
    if (OxalMessageDlg(u"Θέλετε την διαγραφή της επιλεγμένης ενέργειας;"_s, mkQuestion, {u"&Ναί"_s, u"^Ά&κυρο"_s}, 2)
        != 1)
        return;
    // These values are copied before locateAction, since the change below is made through AllEnT
    // while the row read here belongs to the page's dataset.
    const int enId = Vell_YpEnInt(*row, "EN_ID");
    const int table = Vell_YpEnInt(*row, "PHYS_TABLEID");
    const int state = Vell_YpEnInt(*row, "ENCALC_MEMSTATUS");
    // The delete right depends on the type, the creator and the creation time. It is asked only
    // for an action with a positive ID.
    if (enId > 0
        && !Vell_EnType_DelAllowed(Vell_YpEnText(*row, "ET_KODID"), Vell_YpEnInt(*row, "CR_USER"),
                                   row->fieldByName(u"CR_DATE"_s).asDateTime())) {
        OxalInfoMessage(u"Ανεπαρκή Δικαιώματα για την Διαγραφή Ενέργειας αυτού του Είδους!"_s);
        return;
    }
    // Such a movement was made through another act, as the message tells the user, and has to be
    // changed there. The test comes before the split by state, so it holds for new rows too.
    if (Vell_YpEnInt(*row, "EN_INT1") >= 1) {
        OxalMessageDlg(u"Η κίνηση αυτή έχει δημιουργηθεί μέσω Πράξης και δεν μπορεί να μεταβληθεί / διαγραφεί "
                       "απευθείας!"_s,
                       mkWarning, {YpEnCancel}, 1);
        return;
    }
    if (!locateAction(table, enId))
        return;
    // A new row has nothing stored to delete, so it is dropped from the dataset without a lock and
    // without a deletion mark.
    if (state == YpEnRowNew) {
        AllEnT->deleteRecord();
        return;
    }
    if (!SpecialLockWritten && !SpecialEnterEditMode(table, enId))
        return;
    AllEnT->edit();
    // The row is marked instead of removed so that the next store still finds it and knows which
    // action to delete.
    AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).setInteger(YpEnRowDeleted);
    AllEnT->post();
    Field_Edited(nullptr);
    Update_Caption();
}

// Asks the server for a lock on one action of this case. Zero or less means it was not given; the
// flag is then left alone and the caller must not edit. Delete_YpEn_Lock undoes both the lock and
// the flag.
bool TYpEnF::SpecialEnterEditMode(int TableID, int EnID)
{
    if (!DataModule())
        return false;
    const int result = DataModule()->ActionLocks().Lock_YpEnRec(rec_id.toInt(), TableID, EnID, QString(),
                                                                TOxalActionLocks::InActionsWindow);
    if (result <= 0)
        return false;
    SpecialLockWritten = true;
    return true;
}

void TYpEnF::Delete_YpEn_Lock()
{
    if (DataModule())
        DataModule()->ActionLocks().Release_WindowRows(rec_id.toInt());
    SpecialLockWritten = false;
}

// A user who keeps his unsaved changes keeps the locks that guard them:
// released, another user could change the same actions meanwhile.
void TYpEnF::DorefreshLExecute()
{
    // The present action is remembered by table and ID because the reload replaces the rows. With
    // no rows both stay 0, the search at the end finds nothing, and the first row is taken.
    SP_table = 0;
    SP_enid = 0;
    if (AllEnT->isActive() && !AllEnT->isEmpty()) {
        SP_table = Vell_YpEnInt(*AllEnT, "PHYS_TABLEID");
        SP_enid = Vell_YpEnInt(*AllEnT, "EN_ID");
    }
    // Copied before the reload, so the page the user was on can be chosen again whatever the
    // reload does to m_page.
    const int page = m_page;
    if (!Reload_Rec())
        return;
    if (page >= 0)
        SelectPage(page);
    Delete_YpEn_Lock();
    if (!locateAction(SP_table, SP_enid))
        AllEnT->first();
}

void TYpEnF::FindEnByIDLExecute()
{
    if (!AllEnT->isActive())
        return;
    // The question opens with the table that fits the present page: 2048 on page 2, 4096 on page
    // 3, and 1024 on the others.
    const int defaultTable = m_page == 2 ? YpEnActEconom : m_page == 3 ? YpEnActRelFiles : YpEnActEnerg;
    const TOxalInputItems tables = Vell_YpEnInputItems(*TableList);
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    if (!OxalInputDlgExt(corner.x(), corner.y(), u"Εύρεση Ενέργειας βάσει ID"_s,
                         u"(Η αναζήτηση γίνεται ανεξάρτητα τρέχουσας σελίδας)"_s,
                         u"INT|!ID|0||\rCOMBO|Είδος Εγγραφής|%1||"_s.arg(defaultTable), {tables}, nullptr, nullptr,
                         this))
        return;
    // The answers are numbered from 1 in the order of the questions: first the ID, then the table.
    const int enId = Appl_Info->Inp_Arr[1].toInt();
    const int table = Appl_Info->Inp_Arr[2].toInt();
    if (!locateAction(table, enId)) {
        QString tableText;
        for (const auto &[text, id] : std::as_const(tables))
            if (id == table)
                tableText = text;
        OxalInfoMessage(u"Η ενέργεια με ID <b>%1</b><br>καί Είδους: <b>%2</b> ΔΕΝ βρέθηκε!"_s.arg(enId).arg(tableText));
        return;
    }
    // Page 0 is left as it is. From another page the window moves to the action's own page, unless
    // PageOfAction knows none and answers -1.
    if (m_page != 0) {
        const int page = PageOfAction(table, Vell_YpEnText(*AllEnT, "ET_KODID"));
        if (page > 0 && page != m_page)
            SelectPage(page);
    }
    // The search so far has moved only AllEnT; the page's dataset needs its own locate to show the
    // row. It runs after SelectPage, which settles which page that is.
    if (TOxalDataSet *shown = PageTable(m_page))
        shown->locate(u"PHYS_TABLEID;EN_ID"_s, {table, enId});
}

// The table decides first and the tree code only for the rest: table 2048 gives page 2 even with a
// code that starts with "01". In table 1024 a code "0103" gives page 1, "1002" page 4, and "05"
// gives -1, no page of its own.
int TYpEnF::PageOfAction(int TableID, const QString &TreeCode)
{
    if (TableID == YpEnActEconom)
        return 2;
    if (TableID == YpEnActRelFiles)
        return 3;
    if (TreeCode.startsWith(u"01"_s))
        return 1;
    if (TreeCode.startsWith(u"10"_s))
        return 4;
    return -1;
}

int TYpEnF::TableOfTreeCode(const QString &TreeCode)
{
    if (Is_EcoType(TreeCode))
        return YpEnActEconom;
    if (Is_Sxetika(TreeCode))
        return YpEnActRelFiles;
    return YpEnActEnerg;
}

void TYpEnF::AddSeiraEnLExecute()
{
    // Without a current row the series is still offered, with -1 for both the action and its type.
    TOxalDataSet *row = currentRowTable();
    Vell_Routes().Diary.Vell_ShowYpEnAddSeira.Run(AddSeiraEnL->text(), YpEnSeriesMode, rec_id.toInt(), row ? Vell_YpEnInt(*row, "EN_ID") : -1, this, row ? Vell_YpEnInt(*row, "EN_CATEG") : -1);
}

// A new row must keep its mark, because deletion and the fee check both treat it differently from
// a stored one. The dataset has to be in edit mode already, and the caller posts.
void TYpEnF::markRowChanged(TOxalDataSet &Rows)
{
    if (Vell_YpEnInt(Rows, "ENCALC_MEMSTATUS") != YpEnRowNew)
        Rows.fieldByName(u"ENCALC_MEMSTATUS"_s).setInteger(YpEnRowChanged);
}

// A type no longer in the catalogue cannot tell the action's table: the
// time is not applied, and the answer says so, so that the timer is kept.
int TYpEnF::Update_with_Chrono(int EnTypeID, int EnID, double Duration)
{
    if (!Appl_Info || Get_ET_Descr(EnTypeID) == u"???"_s)
        return -1;
    const int table = TableOfTreeCode(Appl_Info->Var_Arr[2].toString());
    EnView->beginUpdate();
    // Ends the grid's update on every way out of the method, including the early returns; without
    // it a failed search or a cancelled question would leave the grid frozen.
    struct Restore {
        TYpEnF *w;
        ~Restore() { w->EnView->endUpdate(); }
    } restore{this};
    if (!locateAction(table, EnID)) {
        OxalMessageDlgNoEsc(u"Σφάλμα διόρθωσης"_s, mkStop, {YpEnCancel});
        return -1;
    }
    const double present = AllEnT->fieldByName(u"EN_DURATION"_s).asFloat();
    // Replacing is the preset answer, so an action with no duration yet takes the timer's without
    // a question.
    int answer = 2;
    if (present > 0) {
        answer = OxalMessageDlg(Vell_DurationChargedQuestion(present, Duration), mkQuestion,
                                {u"^Πρόσθεση"_s, u"Αντικατάσταση"_s, u"^"_s + YpEnCancel}, 3);
        if (answer != 1 && answer != 2)
            return -1;
    }
    // The lock comes before the edit. When it is refused nothing has been changed, and -1 tells
    // the caller that the time was not applied.
    if (!SpecialEnterEditMode(table, EnID))
        return -1;
    AllEnT->edit();
    // With 1.5 present and 0.5 from the timer, adding stores 2.0 and replacing stores 0.5.
    AllEnT->fieldByName(u"EN_DURATION"_s).setFloat(answer == 1 ? present + Duration : Duration);
    markRowChanged(*AllEnT);
    AllEnT->post();
    Field_Edited(nullptr);
    return 0;
}
