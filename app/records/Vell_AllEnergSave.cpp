// The list's own set actions: showing the picked set, switching the thread
// opponents, and saving the shown set under a description.
#include "Vell_AllEnerg.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

constexpr int allEnergDescrMaxLength = 255;
constexpr int allEnergSavedAttr = 1;

} // namespace

// Picking a set changes only SelectedSet. It becomes DispSet here, and that is the one Make_SQL
// and DoSaveSetLExecute work on.
void TVell_AllEnergF::DisplayTheSetLExecute()
{
    if (SelectedSet.SetID <= 0) {
        OxalMessageDlgNoEsc(u"Δεν έχετε επιλέξει ακόμη Set!"_s, mtaInformation, {u"&ΟΚ"_s});
        return;
    }
    DispSet = SelectedSet;
    Display_A_Set();
}

void TVell_AllEnergF::DisplayThreadsLExecute()
{
    // The action has toggled itself; the columns follow at the next reading.
    if (DispSet.SetID < 1)
        return;
    const int answer = OxalMessageDlg(
        u"Θέλετε την Άμεση Εφαρμογή της Επιλογής σας, δηλ. την Επαναφόρτωση του Καταλόγου;<br>(Διαφορετικά η επιλογή "
        "σας θα ισχύει από το επόμενο άνοιγμα του παραθύρου)"_s,
        mtaConfirmation, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1);
    // Answers count the buttons from 1, so 2 is "Ναί". Any other answer leaves the shown list
    // alone, while the action keeps its new state for the next statement.
    if (answer == 2)
        Force_Reset_And_ReLoad();
}

// The text comes back through descr; the caller may use it only when the result is true.
bool TVell_AllEnergF::askSetDescription(QString &descr) const
{
    const int answer = OxalMessageDlgWithMemo(
        u"Πρόκειται να καταγράψετε τις συγκεκριμένες εγγραφές ως Σετ.<br>Συμπληρώστε την περιγραφή του και πατήστε το "
        "<b>«Εντάξει»</b>για να συνεχίσετε<br>ή το <b>«Άκυρο»</b> για να ακυρώστε την διαδικασία..."_s,
        mtaConfirmation, {u"Ά&κυρο"_s, u"^&ΟΚ"_s}, 1, descr, allEnergDescrMaxLength);
    return answer == 2;
}

// The set already has its row in T_RECSETS, so saving means giving that row a description and the
// saved mark; its records are not copied. The change is posted to GQ1 first and then handed to
// SmartResolve.
void TVell_AllEnergF::DoSaveSetLExecute()
{
    QString descr;
    if (!askSetDescription(descr))
        return;
    // Checked before GQ1 is touched, as nothing could be resolved without this client.
    auto *dm = qobject_cast<TOxal_ClientKbm_DM *>(GQ1->Client());
    if (!dm)
        return;
    try {
        // GQ1 is reused, so its former result is closed before the statement, table and key are
        // replaced.
        GQ1->close();
        GQ1->setSQL(u"select * from T_RECSETS where rst_id=%1"_s.arg(DispSet.SetID));
        GQ1->setTableName(u"T_RECSETS"_s);
        GQ1->setKeyFields(u"RST_ID"_s);
        GQ1->OxalOpen();
        // A set removed meanwhile by another workstation cannot be saved.
        if (GQ1->isEmpty()) {
            OxalMessageDlg(u"Σφάλμα κατά την Ενημέρωση του Set!"_s, mtaError, {u"&ΟΚ"_s}, 1);
            return;
        }
        // Taken from the stored row, so that the closing message reports the count the server
        // holds and not one remembered from the search.
        DispSet.Recs_Act = GQ1->fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger();
        DispSet.Recs = GQ1->fieldByName(u"RST_NUMOFRECS"_s).asInteger();
        // Only two fields are written below; the others should not stop the post by being empty.
        GQ1->SetAllFieldsAsNoRequired();
        GQ1->edit();
        GQ1->fieldByName(u"RST_DESCR"_s).setValue(descr);
        GQ1->fieldByName(u"RST_ATTR"_s).setValue(allEnergSavedAttr);
        GQ1->post();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"&ΟΚ"_s}, 1);
        return;
    }
    if (!dm->SmartResolve({GQ1}))
        return;
    // The shown set takes the description only after SmartResolve has succeeded, so a refused save
    // leaves DispSet.Descr as it was.
    DispSet.Descr = descr;
    OxalMessageDlg(u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>%2</b>!<br>"
                   "Μπορείτε να δείτε ή να τυπώσετε τις εγγραφές του επιλέγοντας το για εμφάνιση ή εκτύπωση..."_s
                       .arg(DispSet.SetID)
                       .arg(DispSet.Recs_Act),
                   mtaInformation, {u"&ΟΚ"_s}, 1);
}
