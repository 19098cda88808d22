// The set list's changes of whole sets: a new description, deleting one set
// or the checked ones, and restoring or purging the members removed from a set.
#include "Vell_BaseSetSelect.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DInput.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QAction>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString editsCancel = u"Ά&κυρο"_s;
const QString editsOk = u"&ΟΚ"_s;

// Builds the inside of an SQL "in (...)" list: the IDs 4 and 9 give "4,9". An empty list gives an
// empty text and so a broken "in ()", which is why RemoveNotedLExecute returns before it gets that
// far. The items are integers, so they need no quoting.
QString editsIdList(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(u',');
}

} // namespace

// Asks for a new description, starting from the current one, and writes it straight to the table.
// Cancelling the dialog leaves the row and the table as they were.
void TVell_BaseSetSelectF::RenameLExecute()
{
    if (listEmpty() || !RenameL->isEnabled() || !Appl_Info)
        return;
    const QString fields = u"LSTR|!Περιγραφή|"_s + rowString(u"RST_DESCR"_s) + u"|255|"_s;
    if (!OxalInputDlg(-1, -1, u"Αλλαγή Περιγραφής Set Εγγραφών"_s, u"(Μέγιστο Μήκος: 255 χαρ/ρες)"_s, fields))
        return;
    // The dialog hands its answer back through the shared Inp_Arr, so it is read at once, before
    // another dialog can overwrite it.
    const QString description = Appl_Info->Inp_Arr[1].toString();
    // The text goes in as a bound parameter, so quotes in it need no escaping. The row in the list
    // is changed only after the statement succeeded; that spares a reload and keeps the user's
    // place.
    if (runStatement(*UpSetQ, u"update T_RECSETS set RST_DESCR=? where RST_ID=?"_s, {description, rowInt(u"RST_ID"_s)}))
        setRowValue(u"RST_DESCR"_s, description);
}

void TVell_BaseSetSelectF::DeDelLExecute()
{
    if (listEmpty() || !DeDelL->isEnabled())
        return;
    const int setID = rowInt(u"RST_ID"_s);
    const QString question = u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου Set; (ID: %1)"_s.arg(setID);
    // The answer is the number of the button counted from 1, so 2 is the OK button and anything
    // else leaves the set alone.
    if (OxalMessageDlg(question, mtaConfirmation, {editsCancel, editsOk}, 1) != 2)
        return;
    if (runStatement(*UpSetQ, u"delete from T_RECSETS where RST_ID=?"_s, {setID}))
        DoReloadLExecute();
}

// Walks the whole loaded list and collects the checked sets that this user may delete: with
// Has_Permition_To_Delete every checked one, otherwise those the user created. With three checked,
// one of them created by somebody else, it returns two IDs and sets refused to 1.
QList<int> TVell_BaseSetSelectF::deletableCheckedSets(int &refused)
{
    refused = 0;
    QList<int> ids;
    const int me = User_Info ? User_Info->User_id : 0;
    TOxalDataSet &rows = *GYQ;
    // The controls are switched off so that the grid does not follow the cursor through the loop;
    // they must be switched on again before returning.
    rows.disableControls();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(u"TEMP_SEL"_s).asInteger() == 0)
            continue;
        if (!Has_Permition_To_Delete && rows.fieldByName(u"RST_USER_INS"_s).asInteger() != me) {
            // A refused row loses its check mark, so the marks left in the grid match the IDs that
            // are returned.
            rows.edit();
            rows.fieldByName(u"TEMP_SEL"_s).setValue(0);
            rows.post();
            ++refused;
            continue;
        }
        ids.append(rows.fieldByName(u"RST_ID"_s).asInteger());
    }
    // Unchecking is a change of the list alone; clearing the log keeps it from standing there as a
    // pending change of the rows.
    rows.clearChangeLog();
    rows.first();
    rows.enableControls();
    return ids;
}

// Deletes the checked sets in one go. The counts are tested and the question asked first; the
// rights are applied after that, so a user who cancels finds the check marks untouched.
void TVell_BaseSetSelectF::RemoveNotedLExecute()
{
    if (listEmpty())
        return;
    int checked = 0;
    int unchecked = 0;
    TempSel_Get_Checked_UnChecked(View1, u"RST_ID"_s, checked, unchecked, nullptr, nullptr);
    if (checked == 0) {
        OxalMessageDlg(u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s, mtaInformation, {editsCancel}, 1);
        return;
    }
    // Checking the entire list is turned down: with 5 of 5 checked nothing is deleted, with 4 of 5
    // the question follows.
    if (unchecked == 0) {
        OxalMessageDlg(u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s, mtaWarning, {editsCancel}, 1);
        return;
    }
    const QString question =
        u"Θέλετε να διαγράψετε τα <b>%1</b> τσεκαρισμένα Set;<br>(από Σύνολο: <b>%2</b>)"_s.arg(checked).arg(checked + unchecked);
    if (OxalMessageDlg(question, mtaConfirmation, {u"^Ά&κυρο"_s, editsOk}, 1) != 2)
        return;
    int refused = 0;
    const QList<int> ids = deletableCheckedSets(refused);
    if (ids.isEmpty()) {
        OxalMessageDlg(u"Δεν έχετε δικαίωμα διαγραφής για κανένα απο τα τσεκαρισμένα Set!"_s, mtaWarning,
                       {editsCancel}, 1);
        return;
    }
    deleteSets(ids, refused);
}

// Deletes the given sets with a single statement. On a server error the list is not reloaded and
// its rows stay; refused only chooses the closing message. The list of IDs must not be empty.
void TVell_BaseSetSelectF::deleteSets(const QList<int> &ids, int refused)
{
    UpSetQ->setSQL(u"delete from T_RECSETS where RST_ID in ("_s + editsIdList(ids) + u')');
    // The same query object serves the rename and the single delete, which bind values; this
    // statement has no placeholders, so the parameters are emptied.
    UpSetQ->setParams({});
    try {
        UpSetQ->ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {editsCancel}, 1);
        OxalMessageDlg(u"Σφάλμα κατά την Λειτουργία!"_s, mtaError, {editsCancel}, 1);
        return;
    }
    DoReloadLExecute();
    if (refused == 0)
        OxalMessageDlg(u"H Διαγραφή ολοκληρώθηκε κανονικά!"_s, mtaInformation, {editsOk}, 1);
    else
        OxalMessageDlg(u"Απο τα επιλεγμένα Set για %1 δεν είχατε το δικαίωμα διαγραφής τους!<br>H Διαγραφή των "
                       "λοιπών ολοκληρώθηκε κανονικά!"_s.arg(refused),
                       mtaInformation, {editsOk}, 1);
}

// Runs the lines as one batch and, only when the server accepted it, puts newCount into the
// current row, so that the list shows the new count without a reload. countField must be the
// column that the batch itself changes.
void TVell_BaseSetSelectF::runMembersBatch(const QStringList &lines, const QString &countField, int newCount)
{
    UpdSetQ->setSQL(lines);
    UpdSetQ->setParams({});
    try {
        UpdSetQ->ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {editsCancel}, 1);
        return;
    }
    setRowValue(countField, newCount);
    OxalMessageDlg(u"Η επεξεργασία ολοκληρώθηκε επιτυχώς!"_s, mtaInformation, {editsOk}, 1);
}

// Brings the removed members of a set back or deletes them for good. The removed ones are the
// difference of the two counts: with 50 members of which 47 are active, 3 are hidden; restoring
// makes the active count 50, purging makes the total 47.
void TVell_BaseSetSelectF::DoInactiveRecsLExecute()
{
    if (listEmpty() || !DoInactiveRecsL->isEnabled())
        return;
    const int setID = rowInt(u"RST_ID"_s);
    const int total = rowInt(u"RST_NUMOFRECS"_s);
    const int active = rowInt(u"RST_NUMOFRECS_ACT"_s);
    if (total == active) {
        OxalMessageDlg(u"Το Σύνολο των Εγγραφών του Set είναι Ενεργές!<br>Δεν έχει νόημα η επεξεργασία..."_s,
                       mtaWarning, {editsCancel}, 1);
        return;
    }
    // The message is shown as HTML, so the description is escaped; a "<" in it would otherwise be
    // read as markup.
    const QString question =
        u"Set ID: <b>%1</b><br>Περιγραφή: <b>%2</b><br>Σύνολο Εγγραφών:<b>%3</b> (Ενεργές: <b>%4</b>, Αφαιρεθείσες "
        "(Κρυφές): <b>%5</b>)"_s.arg(setID).arg(OxalHTMLEscape(rowString(u"RST_DESCR"_s))).arg(total).arg(active).arg(total - active)
        + u"<br>Μπορείτε να επαναφέρετε τις αφαιρεθείσες εγγραφές ή να τις διαγράψετε Οριστικά απο το Set"_s
        + u"<br>Επιλέγξτε την Επιθυμητή Ενέργεια...<br>"_s;
    const int answer = OxalMessageDlg(question, mtaConfirmation, {editsCancel, u"Επαναφορά"_s, u"^Διαγραφή "_s}, 1);
    // Answer 2 restores and 3 purges; any other does nothing. The member rows (RSD_ATTR 0 is
    // removed, 1 active) change first, then one count column is copied over the other, so that
    // both are equal afterwards.
    if (answer == 2)
        runMembersBatch({u"!update T_RECSET_DET set RSD_ATTR=1 where RSD_ATTR=0 and RSD_RECSET=%1;"_s.arg(setID),
                         u"!update T_RECSETS set %1=%2 where RST_ID=%3;"_s.arg(u"RST_NUMOFRECS_ACT"_s,
                                                                             u"RST_NUMOFRECS"_s).arg(setID)},
                        u"RST_NUMOFRECS_ACT"_s, total);
    else if (answer == 3)
        runMembersBatch({u"!delete from T_RECSET_DET where RSD_ATTR=0 and RSD_RECSET=%1;"_s.arg(setID),
                         u"!update T_RECSETS set %1=%2 where RST_ID=%3;"_s.arg(u"RST_NUMOFRECS"_s,
                                                                             u"RST_NUMOFRECS_ACT"_s).arg(setID)},
                        u"RST_NUMOFRECS"_s, active);
}
