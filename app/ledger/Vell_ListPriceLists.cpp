// The list actions of the price-list window: new, copy of prices, rename and
// delete, and the cached lists they keep in step.

#include "Vell_ListPriceF.h"

#include "Vell_SelectPriceListF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <VellGlobals.h>
#include <Vell_Lookups.h>

#include <QAction>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString listsCancel = u"Ά&κυρο"_s;
// The length quoted in this note must stay the same as listsNameLength below, which is the limit
// handed to the input field.
const QString listsNameNote = u"(Μέγιστο μήκος Ονομασίας: 80 χαρ/ρες)"_s;
constexpr int listsNameLength = 80;
const QPoint listsCopyPickerOffset(200, 20);

// Gives null when there is no application info or when its globals form is of another class, so
// each caller tests the result before use.
TVellGlobF *listsGlobals()
{
    return Appl_Info ? qobject_cast<TVellGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
}

QVariant listsUser()
{
    return User_Info ? User_Info->User_id : 0;
}

QVariant listsMagicDate()
{
    return Oxal_ToQDateTime(MagicDate);
}

// The name typed into the input dialog, or none when it was cancelled.
std::optional<QString> listsAskName(const QString &title, const QString &current)
{
    // The dialog takes its field as one text split by bars: the caption, the starting value and
    // the greatest length, here 80.
    const QString field = u"LSTR|!Ονομασία:|%1|%2|"_s.arg(current).arg(listsNameLength);
    if (!OxalInputDlg(-1, -1, title, listsNameNote, field) || !Appl_Info)
        return std::nullopt;
    return Appl_Info->Inp_Arr[1].toString().trimmed();
}

QPoint listsMainWindowCorner()
{
    return Appl_Info && Appl_Info->MainForm ? Appl_Info->MainForm->pos() : QPoint();
}

} // namespace

// Updates the cached row when the id is already there and adds one otherwise, so the same call
// serves both a new and a renamed list. The id is set only on an added row; the name is set in
// both cases. A closed cache is left alone.
void Vell_CachePriceList(int id, const QString &name)
{
    TVellGlobF *globals = listsGlobals();
    if (!globals || !globals->PriceListsT->isActive())
        return;
    TOxalDataSet &lists = *globals->PriceListsT;
    if (lists.locate(u"PRILI_ID"_s, id)) {
        lists.edit();
    } else {
        lists.append();
        lists.fieldByName(u"PRILI_ID"_s).setInteger(id);
    }
    lists.fieldByName(u"PRILI_DESCR"_s).setString(name);
    lists.post();
}

void Vell_UncachePriceList(int id)
{
    TVellGlobF *globals = listsGlobals();
    if (!globals)
        return;
    if (globals->PriceListsT->isActive() && globals->PriceListsT->locate(u"PRILI_ID"_s, id))
        globals->PriceListsT->deleteRecord();
    TOxalDataSet &rows = *globals->PriceListsDetT;
    // The search starts afresh after each deletion and the loop ends when no row of the list is
    // found, so a list with 40 cached prices takes 40 deletions and one last failed search.
    while (rows.isActive() && rows.locate(u"PRILIDET_PRICELIST"_s, id))
        rows.deleteRecord();
}

// The values are bound to the question marks in order, so their number and sequence must match the
// statement. ChangesStored is set only after the statement has run.
void TVell_ListPriceF::execute(const QString &sql, const QVariantList &params)
{
    ExecQ->close();
    ExecQ->setSQL(sql);
    ExecQ->setParams(params);
    ExecQ->ExecSQL();
    ChangesStored = true;
}

// Borrows ExecQ, as the other list actions do, so whatever it held before is gone afterwards. The
// count is read before the query is closed.
int TVell_ListPriceF::usingCustomers(int list)
{
    ExecQ->close();
    ExecQ->setSQL(u"select Count(SY_ID) from T_SYNALL where SY_KIND=1 and SY_PRICELIST=%1"_s.arg(list));
    ExecQ->setParams({});
    ExecQ->OxalOpen();
    const int count = ExecQ->isEmpty() ? 0 : ExecQ->field(0)->asInteger();
    ExecQ->close();
    return count;
}

// The answers are numbered from 1 in button order: 1 cancels, 2 drops the edits, 3 stores them.
bool TVell_ListPriceF::settleChangesForNewList()
{
    if (!is_changed)
        return true;
    const QString question = u"Έχετε προβεί σε αλλαγές στην Βάση οι οποίες παραμένουν ακαταχώρητες!<br>Θέλετε να τις "
                             u"καταγράψετε, πριν συνεχίσετε;"_s;
    switch (OxalMessageDlg(question, mkQuestion, {listsCancel, u"Ας χαθούν!"_s, u"Να καταγραφούν"_s}, 1)) {
    case 2:
        markChanged(false);
        // Reading again puts the stored prices back in the grid in place of the dropped ones.
        Get_Data();
        return true;
    case 3:
        StoreLExecute();
        // The flag still set after storing means the edits were not written, and the new list is
        // then not begun.
        return !is_changed;
    default:
        return false;
    }
}

void TVell_ListPriceF::NewListLExecute()
{
    TOxal_ClientKbm_DM *dm = dataModule();
    // The tests run from left to right, so the lock is held before the user is asked about
    // unwritten changes, and a refused lock ends the action without a question.
    if (!NewListL->isEnabled() || !dm || !TakeLock() || !settleChangesForNewList())
        return;
    const std::optional<QString> name = listsAskName(u"Δημιουργία Νέου Τιμοκαταλόγου"_s, QString());
    if (!name)
        return;
    const int id = dm->Get_NewRec_ID(u"GEN_PRILI_ID"_s, 1);
    if (id <= 0)
        return;
    execute(u"insert into T_PRICELISTS (PRILI_ID,PRILI_DESCR,PRILI_USER_INS,PRILI_USER_UPD,PRILI_WHEN_LUPD) values "
            u"(?,?,?,?,?)"_s,
            {id, *name, listsUser(), listsUser(), listsMagicDate()});
    Vell_CachePriceList(id, *name);
    // The list is already written and cached here; the answer only decides whether the window
    // switches to it.
    if (OxalMessageDlg(u"Θέλετε να επεξεργασθείτε τον νεοδημιουργηθέντα τιμοκατάλογο;"_s, mkQuestion,
                       {u"Όχ&ι"_s, u"^&Ναί"_s}, 1) != 2)
        return;
    ShowList(id);
    Get_Data();
}

// Unlike the question before a new list, this one offers no way to drop the edits: agreeing stores
// them first, and the copy then goes on top of them.
bool TVell_ListPriceF::settleChangesForCopy()
{
    if (!is_changed)
        return true;
    const QString question = u"Όλες οι τιμές αυτού του τιμοκαταλόγου θα αντικατασταθούν<br>από αυτές του τιμοκαταλόγου "
                             u"που θα επιλέξετε. Θέλετε να συνεχίσετε;"_s;
    if (OxalMessageDlg(question, mkQuestion, {listsCancel, u"Ναι"_s}, 1) != 2)
        return false;
    StoreLExecute();
    return !is_changed;
}

void TVell_ListPriceF::CopyPricesLExecute()
{
    if (!CopyPricesL->isEnabled() || !TakeLock() || !settleChangesForCopy())
        return;
    const int source = Vell_PickPriceList(listsMainWindowCorner() + listsCopyPickerOffset, 0,
                                          u"Επιλογή Τιμοκ/γου γιά Λήψη Τιμών"_s);
    if (source <= 0)
        return;
    // Copied prices are edits like typed ones: stamped, marked and stored by "Καταχώρηση στην Βάση".
    if (!IsInEdit)
        enterEditMode();
    // copyPricesFrom looks up its target rows in ListQ, so the grid's data must be open by now.
    if (!ListQ->isActive())
        Get_Data();
    copyPricesFrom(source);
}

// Prices are matched by action type. If the source holds type 3 at 50 and type 8 at 70 while the
// grid has types 3 and 5, type 3 becomes 50, type 8 is skipped and type 5 keeps its price.
void TVell_ListPriceF::copyPricesFrom(int source)
{
    ExecQ->close();
    ExecQ->setSQL(u"select * from T_PRICELISTS_DET where PRILIDET_PRICELIST=%1 "_s.arg(source));
    ExecQ->setParams({});
    ExecQ->OxalOpen();
    const int typeField = ExecQ->fieldIndex(u"PRILIDET_ENTYPE"_s);
    const int valueField = ExecQ->fieldIndex(u"PRILIDET_VALUE"_s);
    // Each locate moves the cursor of ListQ, so the user's row is remembered here and restored
    // after the loop, with the controls switched off in between.
    const TOxalBookmark kept = ListQ->bookmark();
    ListQ->disableControls();
    for (int row = 0; row < ExecQ->recordCount(); ++row) {
        if (!ListQ->locate(u"PRILIDET_ENTYPE"_s, ExecQ->valueAt(row, typeField)))
            continue;
        ListQ->edit();
        ListQ->fieldByName(u"PRILIDET_VALUE"_s).setValue(ExecQ->valueAt(row, valueField));
        ListQ->post();
    }
    ListQ->enableControls();
    if (ListQ->bookmarkValid(kept))
        ListQ->gotoBookmark(kept);
    ExecQ->close();
}

void TVell_ListPriceF::RenameListLExecute()
{
    if (!RenameListL->isEnabled() || !TakeLock())
        return;
    // The id is taken once, before the dialog, so that the statement and the cache are sure to
    // concern the same list.
    const int id = m_priceList;
    const std::optional<QString> name = listsAskName(u"Αλλαγή Ονόματος Τιμοκαταλόγου"_s, Get_PRILI_Descr(id));
    if (!name)
        return;
    execute(u"update T_PRICELISTS set PRILI_DESCR=?, PRILI_USER_UPD=?, PRILI_WHEN_LUPD=? where PRILI_ID=?"_s,
            {*name, listsUser(), listsMagicDate(), id});
    Vell_CachePriceList(id, *name);
    ShowChoiceOnButton();
}

void TVell_ListPriceF::DeleteListLExecute()
{
    if (!DeleteListL->isEnabled() || !TakeLock())
        return;
    const int id = m_priceList;
    const QString question =
        u"Πρόκειται να διαγράψετε τον τιμοκατάλογο:<br><b>%1</b><br>Είσθε σίγουροι;"_s.arg(Get_PRILI_Descr(id));
    if (OxalMessageDlg(question, mkQuestion, {listsCancel, u"&Ναί"_s}, 1) != 2)
        return;
    // Counted only after the user has agreed, just before the deletion. With 3 customers on the
    // list the message shows 3 and nothing is deleted.
    if (const int customers = usingCustomers(id); customers > 0) {
        OxalMessageDlgNoEsc(u"Αδύνατη η διαγραφή: Ο τιμοκατάλογος χρησιμοποιείται από %1 πελάτες!"_s.arg(customers),
                            mkStop, {Oxal_MsgOKCaption()});
        return;
    }
    execute(u"delete from T_PRICELISTS where PRILI_ID=?"_s, {id});
    // The picker and the look-ups stop offering it at once, not at closing.
    Vell_UncachePriceList(id);
    OxalMessageDlg(u"Η διαγραφή ολοκληρώθηκε κανονικά!"_s, mkInformation, {Oxal_MsgOKCaption()}, 1);
    // Unwritten prices belonged to the list just deleted, so the changed mark is cleared before
    // the window moves to no list (id 0) and reads again.
    markChanged(false);
    ShowList(0);
    Get_Data();
}
