/*
 * Lets the user name a set and marks its header row in T_RECSETS as saved. The dialog comes first,
 * then the header is read, edited, posted and passed to SmartResolve, and only after that succeeds
 * is the description handed back and the success message shown. The caller's query is reused for
 * this, so whatever it held before is closed and replaced.
 */
#include "Vell_RecSetSave.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int recSetSavedAttr = 1;
constexpr int recSetDescrMaxLength = 255;

// Reads the one header row by its ID and changes it. The counts are handed out before the row is
// posted, so they may already be overwritten when false is returned.
bool recSetWriteHeader(TOxalKbmClientQuery &query, int setID, const QString &descr, int &recs, int &recsAct)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    try {
        query.close();
        query.setSQL(u"select * from T_RECSETS where rst_id=?"_s);
        query.setParams({setID});
        query.setTableName(u"T_RECSETS"_s);
        query.setKeyFields(u"RST_ID"_s);
        query.OxalOpen();
        if (query.isEmpty()) {
            OxalMessageDlg(u"Σφάλμα κατά την Ενημέρωση του Set!"_s, mtaError, {u"Ά&κυρο"_s}, 1);
            return false;
        }
        // The server keeps the member counts; a list's own may be stale or
        // never read, so only the name and the mark of a saved set change.
        recs = query.fieldByName(u"RST_NUMOFRECS"_s).asInteger();
        recsAct = query.fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger();
        query.edit();
        query.fieldByName(u"RST_DESCR"_s).setValue(descr);
        query.fieldByName(u"RST_ATTR"_s).setValue(recSetSavedAttr);
        query.post();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    // Posting alone does not decide the outcome: the result is whatever SmartResolve answers for
    // the posted row.
    return dm->SmartResolve({&query});
}

} // namespace

bool Vell_SaveShownRecSet(TOxalKbmClientQuery &query, int setID, int &recs, int &recsAct, QString &descr)
{
    QString typed;
    const int answer = OxalMessageDlgWithMemo(
        u"Πρόκειται να καταγράψετε τις συγκεκριμένες εγγραφές ως Σετ.<br>Συμπληρώστε την περιγραφή του και πατήστε το "
        "<b>«Εντάξει»</b>για να συνεχίσετε<br>ή το <b>«Άκυρο»</b> για να ακυρώστε την διαδικασία..."_s,
        mtaConfirmation, {u"Ά&κυρο"_s, u"^&ΟΚ"_s}, 1, typed, recSetDescrMaxLength);
    // Answer 2 is the second button, OK. Any other answer ends here before the header is touched,
    // as the second test is then skipped.
    if (answer != 2 || !recSetWriteHeader(query, setID, typed, recs, recsAct))
        return false;
    descr = typed;
    OxalMessageDlg(u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>%2</b>!<br>"
                   "Μπορείτε να δείτε ή να τυπώσετε τις εγγραφές του επιλέγοντας το για εμφάνιση ή εκτύπωση..."_s
                       .arg(setID)
                       .arg(recsAct),
                   mtaInformation, {Oxal_MsgOKCaption()}, 1);
    return true;
}
