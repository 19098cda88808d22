// The window of a case's actions: the case's threads, made, changed and
// deleted in memory under the window's thread lock and written with the
// actions by the window's store.
#include "Vell_YpEnF.h"

#include "Vell_CaseThreadTexts.h"
#include "Vell_YpEnFields.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Strings.h>
#include <Vell_ApplInfo.h>

#include <QDateTime>
#include <QMap>

#include <QKeySequence>
#include <QSplitter>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// ThreadLock passes this pair to SpecialEnterEditMode; neither value depends on the case or on a
// thread.
constexpr int YpEnThreadTable = 10000;
constexpr int YpEnThreadLockID = -1000;
// Descriptions are cut to this length before they are written. The input labels spell out the 80
// as text, so a change here has to be made there too.
constexpr int YpEnThreadDescrLength = 80;
// When its thread changes, an action in state 2 moves to 8; an action in another state keeps it.
constexpr int YpEnThrRowStored = 2;
constexpr int YpEnThrRowChanged = 8;
// These two are keys into CollCust.CustomerIDs, not customer IDs themselves.
constexpr int YpEnCorvaneCreditor = 143;
constexpr int YpEnTarnwellCorvaneCreditor = 144;

const QString YpEnThreadNumberTaken = u"Υπάρχει ήδη Νήμα στην υπόθεση με τον αριθμό που δώσατε!"_s;

void ypEnThreadRefusal(const QString &text)
{
    OxalMessageDlg(text, mkWarning, {u"Ά&κυρο"_s}, 1);
}

// Whether a thread other than `except` carries the number.
bool ypEnNumberTaken(const TOxalDataSet &threads, int number, int except = 0)
{
    const int id = threads.fieldIndex(u"THR_ID"_s);
    const int num = threads.fieldIndex(u"THR_CASENUM"_s);
    // Reads by row index, so the table's current row need not move. The `except` ID lets an
    // amended thread keep its own number; new threads pass none.
    for (int i = 0; i < threads.recordCount(); ++i)
        if (threads.valueAt(i, num).toInt() == number && threads.valueAt(i, id).toInt() != except)
            return true;
    return false;
}

// Reads the ID attached to the selected entry of a combo. A widget that is no combo, or a combo
// without a selection, gives 0, the same value that stands for the basic thread, so callers treat
// these cases alike.
int ypEnChosenThread(QWidget *row)
{
    auto *list = qobject_cast<TOxalComboBox *>(row);
    return list && list->currentIndex() >= 0 ? list->ItemObject(list->currentIndex()) : 0;
}

// The creditors whose cases offer threads also for debtors the creditor
// dated without a number of its own.
bool ypEnCorvaneCustomer(int customer)
{
    if (!Vell_ApplInfo || customer <= 0)
        return false;
    const QMap<qint32, qint32> &ids = Vell_ApplInfo->CollCust.CustomerIDs;
    // A key missing from the map yields 0. Since customers of 0 or below were turned away above, a
    // missing creditor cannot match by accident.
    return customer == ids.value(YpEnCorvaneCreditor) || customer == ids.value(YpEnTarnwellCorvaneCreditor);
}

bool ypEnCreditorUnnumbered(const TOxalDataSet &opponents, int row)
{
    const QVariant dated = opponents.valueAt(row, opponents.fieldIndex(u"CRY_DATE1"_s));
    // A date in 1899 or earlier counts as no date: 30-12-1899 is treated as empty, 1-1-1900 as
    // set.
    const bool hasDate = !dated.isNull() && dated.toDateTime().isValid() && dated.toDateTime().date().year() > 1899;
    return hasDate && opponents.valueAt(row, opponents.fieldIndex(u"CRY_NUM1"_s)).toInt() == 0;
}

// Posts an edit or insert still open in the threads, so that the number checks and locates that
// follow work on finished rows and a new append or edit does not start inside an old one.
void ypEnPostPending(TOxalDataSet &threads)
{
    if (threads.state() != TOxalDataSetState::Browse)
        threads.post();
}

} // namespace

// Creates the thread commands, wires them to their methods and adds them to the tools popup under
// a disabled heading. ThreadGrid and ToolsPopup must exist before this runs. The grid starts
// hidden, in step with the unchecked display action.
void TYpEnF::buildThreadActions()
{
    DisplayThreadL = newAction("DisplayThreadL", u"Εμφάνιση Νημάτων"_s);
    DisplayThreadL->setCheckable(true);
    // The second sequence is the Greek capital on the same key, here Delta for D, so the shortcut
    // also works with a Greek keyboard layout. The other shortcuts pair Nu with N, Alpha with A
    // and Mu with M.
    DisplayThreadL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_D), QKeySequence(Qt::ALT | Qt::Key(0x0394))});
    connect(DisplayThreadL, &QAction::triggered, this, &TYpEnF::DisplayThreadLExecute);
    AddNewThreadL = newAction("AddNewThreadL", u"Νέο Νήμα"_s);
    AddNewThreadL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key(0x039D))});
    connect(AddNewThreadL, &QAction::triggered, this, [this] { Create_New_Thread(); });
    MultiAddThreadL = newAction("MultiAddThreadL", u"Πρόσθεση Ενός Νήματος για κάθε Οφειλέτη"_s);
    connect(MultiAddThreadL, &QAction::triggered, this, &TYpEnF::Multi_Add_Threads_for_Each_Anti);
    DelThreadL = newAction("DelThreadL", u"Διαγραφή Νήματος"_s);
    connect(DelThreadL, &QAction::triggered, this, &TYpEnF::DelThreadLExecute);
    ApplyThreadL = newAction("ApplyThreadL", u"Ανάθεση σε Νήμα"_s);
    ApplyThreadL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_A), QKeySequence(Qt::ALT | Qt::Key(0x0391))});
    connect(ApplyThreadL, &QAction::triggered, this, &TYpEnF::ApplyThreadLExecute);
    AmendThreadL = newAction("AmendThreadL", u"Μεταβολή Νήματος"_s);
    AmendThreadL->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_M), QKeySequence(Qt::ALT | Qt::Key(0x039C))});
    connect(AmendThreadL, &QAction::triggered, this, [this] { AmendThreadLExecute(false); });
    // Double clicks are taken from the table views inside the grid, and pass true so that the
    // amend dialog offers the thread under the grid's cursor instead of that of the selected
    // action.
    for (QTableView *body : ThreadGrid->findChildren<QTableView *>())
        connect(body, &QTableView::doubleClicked, this, [this] { AmendThreadLExecute(true); });
    auto *heading = new TOxalMenuItem(u"Νήματα Υπόθεσης"_s, ToolsPopup);
    heading->IntValue = 2048;
    heading->setEnabled(false);
    ToolsPopup->addAction(heading);
    for (QAction *action : {DisplayThreadL, AddNewThreadL, MultiAddThreadL, DelThreadL, ApplyThreadL, AmendThreadL})
        ToolsPopup->addAction(action);
    ThreadGrid->setVisible(false);
}

// Commands that change threads or assign actions to them ask for this before changing anything,
// and stop when it returns false. Showing or hiding the grid does not need it.
bool TYpEnF::ThreadLock()
{
    return SpecialEnterEditMode(YpEnThreadTable, YpEnThreadLockID);
}

// Skips the first character and reads the next three, so "(012) text" gives 12. The number must be
// padded to three digits: "(7) text" would read "7) " and give 0, as does other text that is no
// number.
int TYpEnF::ThreadNumberOfText(const QString &Text)
{
    return Text.mid(1, 3).toInt();
}

// Shortens a name to its first word and the initial of the second: "Alpha Beta" has its blank at
// 5, so seven characters are kept and the result is "Alpha B.". The locate moves the current row
// of AntiQ, so a caller walking that table has to read it by index.
QString TYpEnF::AntiShortName(int AntiID) const
{
    if (!AntiQ->isActive() || !AntiQ->locate(u"SY_ID"_s, AntiID))
        return u"Δεν_βρέθηκε"_s;
    const QString name = AntiQ->fieldByName(u"SY_NAME"_s).asString();
    const qsizetype blank = name.indexOf(u' ');
    if (blank < 0)
        return name;
    return name.left(blank + 2) + u'.';
}

// The lists hold an entry for ID 0 too, so an empty text means "not there".
QString TYpEnF::ThreadColumnText(const QVariant &ThreadID) const
{
    // A null ID leaves the cell blank, while 0 goes on to the list, which has an entry for it.
    if (ThreadID.isNull())
        return {};
    const QString text = Vell_ThreadListText(*NhmaList, ThreadID.toInt());
    return text.isEmpty() ? u"???"_s : text;
}

// Works in two steps: from the thread's ID to its opponent in ThreadClonedT, then from the
// opponent to its text in AntiList. An ID that is null or 0 gets the fixed text; a null opponent
// or an empty list text shows question marks.
QString TYpEnF::ThreadAntiColumnText(const QVariant &ThreadID) const
{
    if (ThreadID.toInt() == 0)
        return u"Μ.Ο."_s;
    const QVariant anti = ThreadClonedT->lookup(u"THR_ID"_s, {ThreadID.toInt()}, u"THR_ANTI"_s);
    const QString text = anti.isNull() ? QString() : Vell_ThreadListText(*AntiList, anti.toInt());
    return text.isEmpty() ? u"???"_s : text;
}

QString TYpEnF::ThreadGridAntiText(const QVariant &AntiID) const
{
    bool number = false;
    // Going through text accepts numbers and strings alike. A null becomes an empty string, fails
    // the conversion and is shown as not set, like 0.
    const int anti = AntiID.toString().toInt(&number);
    if (!number || anti == 0)
        return u"Δεν έχει Ορισθεί"_s;
    if (AntiQ->isActive() && AntiQ->locate(u"SY_ID"_s, anti))
        return u"(%1) "_s.arg(anti) + AntiQ->fieldByName(u"SY_NAME"_s).asString();
    return u"(%1) Δεν βρέθηκε!"_s.arg(anti);
}

void TYpEnF::DisplayThreadLExecute()
{
    const bool show = DisplayThreadL->isChecked();
    // The saved layout is restored only on the first showing; later toggles keep the columns as
    // the user has them.
    if (show && !ThreadsShown) {
        ThreadsShown = true;
        ReStore_TableViewLayout(ThreadView, TheGridIniName, u"THREADS"_s);
    }
    ThreadGrid->setVisible(show);
}

// Adds one thread to ThreadQ in memory. The ID is drawn before the append, so a failed draw leaves
// no half-made row; nothing is reported, and a caller that needs to know compares the record
// count.
void TYpEnF::addThreadRow(int Number, const QString &Descr, int AntiID)
{
    const int id = DataModule()->Get_NewRec_ID(u"GEN_THR_ID"_s, 1);
    if (id <= 0)
        return;
    const int user = DataModule()->LoggedInUserID();
    ThreadQ->append();
    ThreadQ->fieldByName(u"THR_ID"_s).setInteger(id);
    ThreadQ->fieldByName(u"THR_CASE"_s).setInteger(rec_id.toInt());
    ThreadQ->fieldByName(u"THR_DESCR"_s).setString(Descr.left(YpEnThreadDescrLength));
    ThreadQ->fieldByName(u"THR_CASENUM"_s).setInteger(Number);
    ThreadQ->fieldByName(u"THR_USER_INS"_s).setInteger(user);
    ThreadQ->fieldByName(u"THR_USER_UPD"_s).setInteger(user);
    ThreadQ->fieldByName(u"THR_ANTI"_s).setInteger(AntiID);
    ThreadQ->post();
}

// Called after the threads have changed. The list texts are rebuilt first because the action
// columns are drawn from them; the window is then marked as edited and the view told to refresh.
void TYpEnF::threadsChanged()
{
    Vell_Fill_ThreadTexts(*NhmaList, *ThreadClonedT);
    Field_Edited(nullptr);
    EnView->columnsChanged();
}

// Returns the ID of the new thread, or -1 when the lock is refused, the dialog is cancelled or no
// ID could be drawn.
int TYpEnF::Create_New_Thread()
{
    if (!DataModule() || !ThreadQ->isActive() || !ThreadLock())
        return -1;
    ypEnPostPending(*ThreadQ);
    // The number offered is one above the highest found in the list texts: with 3 and 12 present,
    // 13 is offered. Gaps are not filled, but the user may type a free number.
    int highest = 0;
    for (qsizetype i = 0; i < NhmaList->Count(); ++i)
        highest = std::max(highest, ThreadNumberOfText(NhmaList->Strings(i)));
    // Inputs are separated by carriage returns, and their answers come back in Inp_Arr in the same
    // order, counted from 1.
    const QString fields = u"INT|Νο Νήματος|%1|1|999\rLSTR|Περιγραφή (max 80 χαρ/ρες)|||\rCOMBO|Σχετίζεται με:|0||\r"
                           "CHECKBOX|Προσθήκη Ονόματος Αντιδίκου στην περιγραφή|0|0|"_s.arg(highest + 1);
    // Given to the dialog as its check. It shows the refusal itself and answers false for a taken
    // number, which is why the number is not tested again afterwards.
    const auto numberFree = [this](void *) {
        if (!ypEnNumberTaken(*ThreadQ, Appl_Info->Inp_Arr[1].toInt()))
            return true;
        ypEnThreadRefusal(YpEnThreadNumberTaken);
        return false;
    };
    if (!OxalInputDlgExt(-1, -1, u"Προσθήκη Νέου Νήματος"_s, u"Συμπληρώστε τα στοιχεία του: Νο καί Περιγραφή..."_s,
                         fields, {Vell_YpEnInputItems(*AntiList)}, numberFree, nullptr, this))
        return -1;
    const int number = Appl_Info->Inp_Arr[1].toInt();
    QString descr = Appl_Info->Inp_Arr[2].toString().left(YpEnThreadDescrLength);
    const int anti = Appl_Info->Inp_Arr[3].toInt();
    // The opponent is put in front, as in "{15-Alpha B.} text", and the whole is cut to 80
    // characters, so a long description loses its end and not the prefix. Name and description are
    // filled in by one arg call, so a percent sign in the name is not taken for a place marker.
    if (Appl_Info->Inp_Arr[4].toInt() == 1 && anti != 0)
        descr = u"{%1-%2} %3"_s.arg(anti).arg(AntiShortName(anti), descr).left(YpEnThreadDescrLength);
    // addThreadRow returns nothing, so an unchanged count is the sign that no ID was drawn.
    const int before = ThreadQ->recordCount();
    addThreadRow(number, descr, anti);
    if (ThreadQ->recordCount() == before)
        return -1;
    threadsChanged();
    // ThreadQ still stands on the row just posted, which is where the ID is read from.
    return ThreadQ->fieldByName(u"THR_ID"_s).asInteger();
}

// Nothing is made when any number of the range is taken.
void TYpEnF::Multi_Add_Threads_for_Each_Anti()
{
    if (!DataModule() || !ThreadQ->isActive() || !AntiQ->isActive() || !ThreadLock())
        return;
    ypEnPostPending(*ThreadQ);
    // The extra checkbox exists only for these creditors, so the third answer may be read only
    // when this is true.
    const bool creditorBox = ypEnCorvaneCustomer(yp_custid);
    QString fields = u"INT|Νο Νήματος|201|1|999\rCHECKBOX|Και γιά όσους έχουν ήδη Νήμα;|0|0|0|"_s;
    if (creditorBox)
        fields += u"\rCHECKBOX|Και γιά όσους έχουν CrossID=0;|0|0|0|"_s;
    if (!OxalInputDlgExt(-1, -1, u"Πολλαπλή Προσθήκη Νέων Νημάτων"_s,
                         u"Θα προστεθεί ένα Νήμα για κάθε Οφειλέτη με Νο που θα ξεκινα απο το δοθέν και θα αύξάνεται "
                         "κατά 1..."_s,
                         fields, {}, nullptr, nullptr, this))
        return;
    const int start = Appl_Info->Inp_Arr[1].toInt();
    const bool evenWithThread = Appl_Info->Inp_Arr[2].toInt() == 1;
    const bool skipUnnumbered = creditorBox && Appl_Info->Inp_Arr[3].toInt() != 1;
    ThreadView->setDataSet(nullptr);
    // The destructor attaches the view again on each way out, including the return on a taken
    // number, and refreshes the texts after that. The view is detached meanwhile so that it does
    // not follow each added row.
    struct Reattach {
        TYpEnF *w;
        ~Reattach()
        {
            w->ThreadView->setDataSet(w->ThreadQ);
            w->threadsChanged();
        }
    } reattach{this};
    const int opponents = AntiQ->recordCount();
    // The range is tested in full before the first thread is made, one number per opponent, even
    // for those skipped later: a start of 201 with three opponents tests 201 to 203.
    for (int n = start; n < start + opponents; ++n)
        if (ypEnNumberTaken(*ThreadQ, n)) {
            OxalMessageDlgNoEsc(u"Υπάρχει ήδη Νήμα με No: %1<br>H διαδικασία διακόπτεται!"_s.arg(n), mkStop,
                                {u"Ά&κυρο"_s});
            return;
        }
    const int idField = AntiQ->fieldIndex(u"SY_ID"_s);
    const int antiField = ThreadQ->fieldIndex(u"THR_ANTI"_s);
    int next = start;
    for (int i = 0; i < opponents; ++i) {
        const int anti = AntiQ->valueAt(i, idField).toInt();
        bool hasThread = false;
        // The scan also sees threads added earlier in this loop, so an opponent listed twice gets
        // one thread unless threads for those who already have one were asked for.
        for (int t = 0; t < ThreadQ->recordCount(); ++t)
            hasThread = hasThread || ThreadQ->valueAt(t, antiField).toInt() == anti;
        if (hasThread && !evenWithThread)
            continue;
        if (skipUnnumbered && ypEnCreditorUnnumbered(*AntiQ, i))
            continue;
        // The number advances only for opponents not skipped: if the second of three is passed
        // over, the first gets 201 and the third 202. AntiShortName moves the current row of
        // AntiQ, which does no harm here because the loop reads by index.
        addThreadRow(next++, u"{%1-%2}"_s.arg(anti).arg(AntiShortName(anti)), anti);
    }
}

QList<int> TYpEnF::selectedActionRows() const
{
    return EnView->selectedSourceRows();
}

namespace {

// The thread of the first selected action, 0 when none is selected.
int ypEnFirstSelectedThread(TYpEnF &w)
{
    // The selected rows are indexes into the current page's table, so they must be read from that
    // table and not from AllEnT.
    const QList<int> rows = w.selectedActionRows();
    TOxalDataSet *table = w.PageTable(w.CurrentPage());
    if (rows.isEmpty() || !table)
        return 0;
    return table->valueAt(rows.first(), table->fieldIndex(u"EN_THREAD"_s)).toInt();
}

} // namespace

// Changes number, description and opponent of one thread. A double click in the threads grid
// offers that grid's current thread; otherwise the thread of the first selected action is offered.
// The user can still pick another in the dialog.
void TYpEnF::AmendThreadLExecute(bool FromThreadsGrid)
{
    if (!ThreadQ->isActive() || !ThreadLock())
        return;
    ypEnPostPending(*ThreadQ);
    const int offered = FromThreadsGrid && !ThreadQ->isEmpty() ? Vell_YpEnInt(*ThreadQ, "THR_ID")
                                                                 : ypEnFirstSelectedThread(*this);
    int number = 0;
    QString descr = u"Βασικό Νήμα"_s;
    int anti = 0;
    // With no thread offered, or one no longer found, the dialog opens on the basic thread's
    // values set above.
    if (offered != 0 && ThreadQ->locate(u"THR_ID"_s, offered)) {
        number = Vell_YpEnInt(*ThreadQ, "THR_CASENUM");
        descr = ThreadQ->fieldByName(u"THR_DESCR"_s).asString();
        anti = Vell_YpEnInt(*ThreadQ, "THR_ANTI");
    }
    // Fills the number, description and opponent inputs from the thread chosen in the first one,
    // or with the basic thread's values when none is found. It searches ThreadClonedT, which
    // leaves the current row of ThreadQ alone.
    OxalInputDlg_AmendThreadHook = [this](QWidget *row1, QWidget *row2, QWidget *row3, QWidget *row4, TOxalFormF *) {
        const int id = ypEnChosenThread(row1);
        const bool found = id != 0 && ThreadClonedT->locate(u"THR_ID"_s, id);
        if (auto *numberEd = qobject_cast<TOxalNumEdit *>(row2))
            numberEd->SetValue(found ? Vell_YpEnInt(*ThreadClonedT, "THR_CASENUM") : 0);
        if (auto *descrEd = qobject_cast<TOxalEdit *>(row3))
            descrEd->setText(found ? ThreadClonedT->fieldByName(u"THR_DESCR"_s).asString() : u"Βασικό Νήμα"_s);
        if (auto *antiCB = qobject_cast<TOxalComboBox *>(row4))
            antiCB->SelectByObjAsInt(found ? Vell_YpEnInt(*ThreadClonedT, "THR_ANTI") : 0, true);
    };
    const QString fields = u"COMBO|Επιλογή Νήματος|%1||\rINT|Νο Νήματος|%2|1|999\r"
                           "LSTR|Περιγραφή (max 80 χαρ/ρες)|%3||\rCOMBO2|Σχετίζεται με:|%4||"_s.arg(offered)
                               .arg(number)
                               .arg(descr)
                               .arg(anti);
    if (!OxalInputDlgExt(-1, -1, u"<AMEND_THREAD>Μεταβολή Νήματος"_s,
                         u"Επιλέγξτε το Νήμα το οποίο θα μεταβάλετε..."_s, fields,
                         {Vell_YpEnInputItems(*NhmaList), Vell_YpEnInputItems(*AntiList)}, nullptr, nullptr, this))
        return;
    const int thread = Appl_Info->Inp_Arr[1].toInt();
    const int newNumber = Appl_Info->Inp_Arr[2].toInt();
    // The basic thread can be picked in the list, but 0 is refused here.
    if (thread == 0) {
        ypEnThreadRefusal(u"Δεν επιτρέπεται η μεταβολή του Βασικού Νήματος!"_s);
        return;
    }
    // The thread itself is left out of the test: thread 57 with number 12 may be saved again with
    // 12, but not with a number another thread carries.
    if (ypEnNumberTaken(*ThreadQ, newNumber, thread)) {
        ypEnThreadRefusal(YpEnThreadNumberTaken);
        return;
    }
    // The dialog may have returned a thread other than the one offered, so its row has to be found
    // before editing.
    if (!ThreadQ->locate(u"THR_ID"_s, thread))
        return;
    ThreadQ->edit();
    ThreadQ->fieldByName(u"THR_CASENUM"_s).setInteger(newNumber);
    ThreadQ->fieldByName(u"THR_DESCR"_s).setString(Appl_Info->Inp_Arr[3].toString().left(YpEnThreadDescrLength));
    ThreadQ->fieldByName(u"THR_ANTI"_s).setInteger(Appl_Info->Inp_Arr[4].toInt());
    // Only the updating user is written; the one who made the thread stays as it was.
    ThreadQ->fieldByName(u"THR_USER_UPD"_s).setInteger(DataModule() ? DataModule()->LoggedInUserID() : 0);
    ThreadQ->post();
    threadsChanged();
}

// Moves the actions of one thread to another and then deletes the thread, all in memory. The
// refusals come before the first change, so a rejected choice leaves actions and threads
// untouched.
void TYpEnF::DelThreadLExecute()
{
    // The list counts the basic thread as an entry, so a count of 1 means there is nothing to
    // delete. This is tested before the lock is asked for.
    if (NhmaList->Count() <= 1) {
        ypEnThreadRefusal(u"Υπάρχει μόνο το Βασικό Νήμα.<br>Δεν υπάρχει Νήμα διαθέσιμο για διαγραφή στην υπόθεση "
                          "αυτή!"_s);
        return;
    }
    if (!ThreadQ->isActive() || !ThreadLock())
        return;
    ypEnPostPending(*ThreadQ);
    const TOxalInputItems threads = Vell_YpEnInputItems(*NhmaList);
    if (!OxalInputDlgExt(-1, -1, u"Διαγραφή Νήματος"_s,
                         u"Επιλέγξτε το Νήμα που θα διαγράψετε και αυτό στο οποίο θα μεταφερθούν οι κινήσεις του..."_s,
                         u"COMBO|Νήματος προς Διαγραφή|%1||\rCOMBO2|Νήμα Αντικατάστασης|0||"_s.arg(
                             ypEnFirstSelectedThread(*this)),
                         {threads, threads}, nullptr, nullptr, this))
        return;
    const int gone = Appl_Info->Inp_Arr[1].toInt();
    const int replacement = Appl_Info->Inp_Arr[2].toInt();
    // The basic thread cannot be deleted, but 0 is accepted as the replacement, which sends the
    // actions back to the basic thread.
    if (gone == 0) {
        ypEnThreadRefusal(u"To Βασικό Νήμα της υπόθεσης δεν μπορεί να διαγραφεί!"_s);
        return;
    }
    if (gone == replacement) {
        ypEnThreadRefusal(u"Έχετε επιλέξει το ίδιο Νήμα για διαγραφή και Αντικατάσταση!"_s);
        return;
    }
    const int thread = AllEnT->fieldIndex(u"EN_THREAD"_s);
    // In AllEnT this field receives a thread's ID below, whereas in ThreadQ the field of the same
    // name holds an opponent's ID. It may be absent from the table, hence the test before writing.
    const int antiOf = AllEnT->fieldIndex(u"THR_ANTI"_s);
    const int state = AllEnT->fieldIndex(u"ENCALC_MEMSTATUS"_s);
    const TOxalBookmark current = AllEnT->bookmark();
    // The loop moves through the whole table, so controls are held off until the earlier row is
    // current again.
    AllEnT->disableControls();
    for (AllEnT->first(); !AllEnT->eof(); AllEnT->next()) {
        if (AllEnT->field(thread)->asInteger() != gone)
            continue;
        AllEnT->edit();
        AllEnT->field(thread)->setInteger(replacement);
        if (antiOf >= 0)
            AllEnT->field(antiOf)->setInteger(replacement);
        // Only a row in the stored state becomes changed; a row in another state must not lose it
        // by being moved.
        if (AllEnT->field(state)->asInteger() == YpEnThrRowStored)
            AllEnT->field(state)->setInteger(YpEnThrRowChanged);
        AllEnT->post();
    }
    if (AllEnT->bookmarkValid(current))
        AllEnT->gotoBookmark(current);
    AllEnT->enableControls();
    // The thread goes only after its actions have been moved, so none is left pointing to a
    // missing thread.
    if (ThreadQ->locate(u"THR_ID"_s, gone))
        ThreadQ->deleteRecord();
    threadsChanged();
}

// Assigns the selected actions to a chosen thread. The selection is read from the current page's
// table, but the changes are written to AllEnT.
void TYpEnF::ApplyThreadLExecute()
{
    TOxalDataSet *table = PageTable(m_page);
    if (!table || !table->isActive() || !ThreadQ->isActive() || !ThreadLock())
        return;
    const int offered = ypEnFirstSelectedThread(*this);
    int anti = 0;
    if (offered != 0 && ThreadQ->locate(u"THR_ID"_s, offered))
        anti = Vell_YpEnInt(*ThreadQ, "THR_ANTI");
    // Shows the opponent of the chosen thread in the second input. That input is for information
    // only: its answer is not read after the dialog.
    OxalInputDlg_ApplyThreadHook = [this](QWidget *row1, QWidget *row2, TOxalFormF *) {
        const int id = ypEnChosenThread(row1);
        const bool found = id != 0 && ThreadClonedT->locate(u"THR_ID"_s, id);
        if (auto *antiCB = qobject_cast<TOxalComboBox *>(row2))
            antiCB->SelectByObjAsInt(found ? Vell_YpEnInt(*ThreadClonedT, "THR_ANTI") : 0, true);
    };
    if (!OxalInputDlgExt(-1, -1, u"<APPLY_THREAD>Ανάθεση Κινήσεων σε Νήμα"_s,
                         u"Επιλέγξτε το Νήμα στο οποίο θα αναθέσετε τις επιλεγμένες κινήσεις"_s,
                         u"COMBO|Επιλογή Νήματος|%1||\rCOMBO2|@αφορά:|%2||"_s.arg(offered).arg(anti),
                         {Vell_YpEnInputItems(*NhmaList), Vell_YpEnInputItems(*AntiList)}, nullptr, nullptr, this))
        return;
    // Here 0 is a valid choice and puts the actions back in the basic thread.
    const int chosen = Appl_Info->Inp_Arr[1].toInt();
    const int idField = table->fieldIndex(u"EN_ID"_s);
    const int groupField = table->fieldIndex(u"LEV2CATEG"_s);
    // The keys are collected before the first write, so the edits below do not depend on row
    // indexes or a selection that could shift meanwhile.
    QList<std::pair<QVariant, QVariant>> actions;
    for (int row : selectedActionRows())
        actions.append({table->valueAt(row, idField), table->valueAt(row, groupField)});
    const TOxalBookmark current = AllEnT->bookmark();
    for (const auto &[id, group] : std::as_const(actions)) {
        // An action is found by its ID and group together; one that AllEnT does not hold is passed
        // over.
        if (!AllEnT->locate(u"EN_ID;LEV2CATEG"_s, {id, group}))
            continue;
        AllEnT->edit();
        AllEnT->fieldByName(u"EN_THREAD"_s).setInteger(chosen);
        if (TOxalField *antiOf = AllEnT->findField(u"THR_ANTI"_s))
            antiOf->setInteger(chosen);
        if (Vell_YpEnInt(*AllEnT, "ENCALC_MEMSTATUS") == YpEnThrRowStored)
            AllEnT->fieldByName(u"ENCALC_MEMSTATUS"_s).setInteger(YpEnThrRowChanged);
        AllEnT->post();
    }
    if (AllEnT->bookmarkValid(current))
        AllEnT->gotoBookmark(current);
    // The threads themselves are unchanged, so the window is only marked as edited and the list
    // texts are not rebuilt.
    Field_Edited(nullptr);
}
