#include "Vell_BasePropSetListF.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_NotedSetChange.h>
#include <Vell_RecTypes.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr int propListSavedAttr = 1;
constexpr int propListDescrMaxLength = 255;

} // namespace

bool TVell_BasePropSetListF::writeSetRow(const QString &descr)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    try {
        GQ1->close();
        GQ1->setSQL(u"select * from T_RECSETS where rst_id=?"_s);
        GQ1->setParams({DispSet.SetID});
        GQ1->setTableName(u"T_RECSETS"_s);
        GQ1->setKeyFields(u"RST_ID"_s);
        GQ1->OxalOpen();
        if (GQ1->isEmpty())
            return false;
        // The server keeps the member counts; the message shows its own.
        DispSet.Recs = GQ1->fieldByName(u"RST_NUMOFRECS"_s).asInteger();
        DispSet.Recs_Act = GQ1->fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger();
        GQ1->edit();
        GQ1->fieldByName(u"RST_DESCR"_s).setValue(descr);
        GQ1->fieldByName(u"RST_ATTR"_s).setValue(propListSavedAttr);
        GQ1->post();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    return dm->SmartResolve({GQ1});
}

void TVell_BasePropSetListF::DoSaveSetLExecute()
{
    if (!DoSaveSetL->isEnabled() || DispSet.SetID <= 0)
        return;
    QString descr;
    const int answer = OxalMessageDlgWithMemo(
        u"Πρόκειται να καταγράψετε τις συγκεκριμένες εγγραφές ως Σετ.<br>Συμπληρώστε την περιγραφή του και πατήστε το "
        "<b>«Εντάξει»</b>για να συνεχίσετε<br>ή το <b>«Άκυρο»</b> για να ακυρώστε την διαδικασία..."_s,
        mtaConfirmation, {u"Ά&κυρο"_s, u"^&ΟΚ"_s}, 1, descr, propListDescrMaxLength);
    if (answer != 2 || !writeSetRow(descr))
        return;
    DispSet.Descr = descr;
    OxalMessageDlg(u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>%2</b>!<br>"
                   "Μπορείτε να δείτε ή να τυπώσετε τις εγγραφές του επιλέγοντας το για εμφάνιση ή εκτύπωση..."_s
                       .arg(DispSet.SetID)
                       .arg(DispSet.Recs_Act),
                   mtaInformation, {Oxal_MsgOKCaption()}, 1);
}

void TVell_BasePropSetListF::changeNoted(bool keep)
{
    TVell_NotedSetChange change;
    change.Form = this;
    change.View = View1;
    change.KeyField = Kind.KeyField;
    change.Query = GQ1;
    change.SetID = DispSet.SetID;
    change.NotedIDs = &NotedSH;
    change.UnNotedIDs = &UnNotedSH;
    change.FollowIn(DispSet, SelectedSet, SetEdit, [this] { DoReloadLExecute(); }, [this] { DoReloadLExecute(); });
    change.Run(keep);
}

void TVell_BasePropSetListF::RemoveNotedLExecute()
{
    changeNoted(false);
}

void TVell_BasePropSetListF::KeepOnlyNotedLExecute()
{
    changeNoted(true);
}

void TVell_BasePropSetListF::showIDs(bool noted)
{
    int notedCount = 0;
    int unnotedCount = 0;
    TempSel_Get_Checked_UnChecked(View1, Kind.KeyField, notedCount, unnotedCount, &NotedSH, &UnNotedSH);
    QString recType;
    Vell_Get_RecTypeCaption(Kind.RecType, recType);
    const QString caption = u"IDs "_s + recType + u" ("_s + (noted ? u"Τσεκαρισμένα"_s : u"Ατσεκάριστα"_s) + u")"_s;
    Vell_Routes().Records.Vell_ShowIDs.Run(caption, caption, noted ? NotedSH : UnNotedSH);
}

void TVell_BasePropSetListF::GetNotedIDsLExecute()
{
    showIDs(true);
}

void TVell_BasePropSetListF::GetUnNotedIDSLExecute()
{
    showIDs(false);
}
