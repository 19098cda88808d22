/*
 * Copies the open case into a new one in the database and opens a card on it. The case row is read
 * again from the database, so unsaved edits of it stay out, while the persons come from the rows
 * CryQ holds in memory. Both are copied by field name into appended rows, given new keys and sent
 * in one call; the new card opens when that call succeeds.
 */
#include "Vell_BaseYpRec.h"

#include "Vell_YpRec.h"

#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// The empty date the copy's last client update takes.
const QDate BaseYpCloneEmptyDate(1900, 10, 1);

// Every field of `target` that `source` has, by name.
void baseYpCopyByName(const TOxalDataSet &source, TOxalDataSet &target)
{
    // The target decides what is copied: a column that only the source has, such as one kept for
    // display, is passed over.
    for (int i = 0; i < target.fieldCount(); ++i) {
        TOxalField &field = *target.field(i);
        if (const TOxalField *from = source.findField(field.name()))
            field.setValue(from->value());
    }
}

} // namespace

// The copy takes the case row as stored and the persons as the card shows
// them, and opens on its own card; the actions, ratings and periods stay.
void TBaseYpRecF::CloneCaseLExecute()
{
    if (rec_id.toInt() < 1 || !DataModule())
        return;
    if (OxalMessageDlg(u"Πρόκειται να δημιουργήσετε «κλώνο» της εμφανιζομένης υπόθεσης<br>βάσει των ΗΔΗ καταχωρημένων "
                       "δεδομένων της!(<br>(Θα αντιγραφούν και οι Χειριστές/Πελάτες/Αντίδικοι<br>όχι όμως και οι "
                       "Κινήσεις)<br>Θα προχωρήσετε;"_s,
                       mkQuestion, {OxalCap_DefCancel, OxalCap_Yes}, 1)
        != 2)
        return;
    // The two selects on -1000 serve to bring the columns; the rows of the copy are appended to
    // them below.
    CloneRQ->setSQL(u"select * from T_YPOTHES where YP_ID=-1000"_s);
    HelpQ->setSQL(u"select * from T_YPOTHES where YP_ID=%1"_s.arg(rec_id.toInt()));
    HelpQ->setParams({});
    CloneCryQ->setSQL(u"select * from T_CROSSYP where CRY_YP=-1000"_s);
    const int newID = DataModule()->Get_NewRec_ID(u"GEN_YP_ID"_s, 1);
    if (newID < 1)
        return;
    DataModule()->GetMulti({CloneRQ, HelpQ, CloneCryQ});
    DataModule()->DataSetsFieldsAsNoRequired({CloneRQ, CloneCryQ});
    if (HelpQ->isEmpty())
        return;
    HelpQ->first();
    CloneRQ->append();
    baseYpCopyByName(*HelpQ, *CloneRQ);
    const int user = DataModule()->LoggedInUserID();
    // The copy by name has also brought the old key and users, so these values must be set after
    // it.
    CloneRQ->fieldByName(u"YP_ID"_s).setInteger(newID);
    CloneRQ->fieldByName(u"YP_USER_INS"_s).setInteger(user);
    CloneRQ->fieldByName(u"YP_USER_UPD"_s).setInteger(user);
    CloneRQ->fieldByName(u"YP_WHEN_LUPD"_s).setDateTime(QDateTime(BaseYpCloneEmptyDate, {}));
    CloneRQ->post();
    for (CryQ->first(); !CryQ->eof(); CryQ->next()) {
        CloneCryQ->append();
        baseYpCopyByName(*CryQ, *CloneCryQ);
        // As with the case row, the owner and key copied from the old person are replaced before
        // the post.
        CloneCryQ->fieldByName(u"CRY_YP"_s).setInteger(newID);
        CloneCryQ->fieldByName(u"CRY_ID"_s).setInteger(Get_NextNegRecID_ByForm());
        CloneCryQ->post();
    }
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*CloneRQ, u"T_YPOTHES"_s, u"YP_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*CloneCryQ, u"T_CROSSYP"_s, u"CRY_"_s);
    if (DataModule()->SmartResolve_WOrigin({CloneRQ, CloneCryQ}))
        Vell_ShowCaseCard(newID);
}
