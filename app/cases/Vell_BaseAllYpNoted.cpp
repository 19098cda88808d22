#include "Vell_BaseAllYp.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_ShowRoutines.h>

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The check-marks count a case once even when it shows on a row per person.
const QString notedCaseKey = u"YP_ID;SY_ID"_s;
constexpr int notedCopyCategory = -1;
constexpr int notedCopyVisibility = 1;
constexpr int notedFailed = -1;
constexpr int notedSetUpdateFailed = -21;

const QString notedCancel = u"^Ά&κυρο"_s;

TOxal_ClientKbm_DM *notedDM()
{
    return Appl_Info ? qobject_cast<TOxal_ClientKbm_DM *>(Appl_Info->Appl_DataModule) : nullptr;
}

void notedError(const QString &text)
{
    OxalMessageDlg(text, mtaError, {u"&ΟΚ"_s}, 1);
}

void notedInfo(const QString &text)
{
    OxalMessageDlg(text, mtaInformation, {u"&ΟΚ"_s}, 1);
}

// The message of a failed attribute change; none for another answer.
void notedShowAttrFailure(int answer)
{
    if (answer == notedFailed)
        notedError(u"Σφάλμα κατά την Εκτέλεση!"_s);
    else if (answer == notedSetUpdateFailed)
        notedError(u"Σφάλμα κατά την Ενημέρωση του Set!"_s);
}

} // namespace

void TVell_BaseAllYpF::showIDs(const QStringList &ids, const QString &caption)
{
    Vell_RunShowRoutine(u"Vell_ShowIDs"_s, {caption, ids}, caption);
}

void TVell_BaseAllYpF::GetNotedIDsLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(YpView, Temp_Selection_PK, noted, unnoted, &NotedSH, nullptr);
    showIDs(NotedSH, u"IDs Υποθέσεων (Τσεκαρισμένα)"_s);
}

void TVell_BaseAllYpF::GetUnNotedIDSLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(YpView, Temp_Selection_PK, noted, unnoted, nullptr, &UnNotedSH);
    showIDs(UnNotedSH, u"IDs Υποθέσεων (Ατσεκάριστα)"_s);
}

void TVell_BaseAllYpF::RemoveNotedLExecute()
{
    changeNoted(false);
}

void TVell_BaseAllYpF::KeepOnlyNotedLExecute()
{
    changeNoted(true);
}

bool TVell_BaseAllYpF::askNotedChange(bool keep, int &noted, int &unnoted)
{
    TempSel_Get_Checked_UnChecked(YpView, notedCaseKey, noted, unnoted, &NotedSH, &UnNotedSH);
    if (noted == 0) {
        notedInfo(u"Δεν έχετε τσεκάρει καμμία εγγραφή!"_s);
        return false;
    }
    if (unnoted == 0) {
        notedInfo(keep ? u"Δεν έχει νόημα να κρατήσετε ΟΛΕΣ τις εγγραφές!"_s
                       : u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s);
        return false;
    }
    const QString question = keep ? u"Θέλετε να κρατήσετε μόνο τις <b>%1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>%2</b>)"_s
                                  : u"Θέλετε να αφαιρέσετε τις <b>%1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>%2</b>)"_s;
    return OxalMessageDlg(question.arg(noted).arg(noted + unnoted), mtaConfirmation, {notedCancel, u"&ΟΚ"_s}, 1) == 2;
}

int TVell_BaseAllYpF::readSetAttr(QString &descr)
{
    descr.clear();
    try {
        GQ1->close();
        GQ1->setSQL(u"select RST_ATTR,RST_DESCR from T_RECSETS where RST_id=%1"_s.arg(DispSet.SetID));
        GQ1->OxalOpen();
    } catch (const EOxalServerError &) {
        return 0;
    }
    if (GQ1->recordCount() != 1)
        return 0;
    descr = GQ1->fieldByName(u"RST_DESCR"_s).asString();
    return GQ1->fieldByName(u"RST_ATTR"_s).asInteger();
}

void TVell_BaseAllYpF::changeNoted(bool keep)
{
    int noted = 0;
    int unnoted = 0;
    if (!askNotedChange(keep, noted, unnoted))
        return;
    // What the list's rows lose: the checked rows when removing, the others when keeping.
    const QString ids = (keep ? UnNotedSH : NotedSH).join(QString());
    QString descr;
    bool intoNewSet = false;
    if (readSetAttr(descr) != 0) {
        const QString question =
            keep ? u"Θέλετε οι εγγραφές να αφαιρεθούν οι μη τσεκαρισμένες από το τρέχον Set<br>ή να δημιουργηθεί ένα νέο "
                   "αφήνοντας το αρχικό ανέπαφο;"_s
                 : u"Θέλετε οι εγγραφές να αφαιρεθούν απο το τρέχον Set<br>ή να δημιουργηθεί ένα νέο αφήνοντας το "
                   "αρχικό ανέπαφο;"_s;
        const int answer = OxalMessageDlg(question, mtaConfirmation, {notedCancel, u"στό &Ίδιο"_s, u"Νέο Set"_s}, 1);
        if (answer != 2 && answer != 3)
            return;
        intoNewSet = answer == 3;
    }
    if (intoNewSet)
        changeIntoNewSet(keep, ids, descr);
    else
        changeSameSet(ids, descr);
}

int TVell_BaseAllYpF::setRecsAttr(int setId, const QString &descr, const QString &ids, int &recs, int &recsAct)
{
    TOxal_ClientKbm_DM *dm = notedDM();
    if (!dm)
        return notedFailed;
    try {
        return dm->RecSet_Set_RecsAttr(setId, 0, 0, descr, ids, recs, recsAct);
    } catch (const EOxalServerError &) {
        return notedFailed;
    }
}

void TVell_BaseAllYpF::changeSameSet(const QString &ids, const QString &descr)
{
    int recs = 0;
    int recsAct = 0;
    const int answer = setRecsAttr(DispSet.SetID, descr, ids, recs, recsAct);
    if (answer <= 0) {
        notedShowAttrFailure(answer);
        return;
    }
    DoReloadLExecute();
    DispSet.Recs = recs;
    DispSet.Recs_Act = recsAct;
    SelectedSet = DispSet;
    showSelectedSet();
}

void TVell_BaseAllYpF::changeIntoNewSet(bool keep, const QString &ids, const QString &descr)
{
    if (!OxalInputDlg(-1, -1, u"Όνομα Νέου Set Εγγραφών"_s, u"(Μέγιστο Μήκος: 255 χαρ/ρες)"_s,
                      u"LSTR|!Περιγραφή|"_s + descr + u"|255|"_s))
        return;
    const QString name = Appl_Info->Inp_Arr[1].toString();
    int newId = 0;
    int recs = 0;
    int recsAct = 0;
    try {
        if (TOxal_ClientKbm_DM *dm = notedDM())
            dm->RecSet_Copy_Plus(DispSet.SetID, notedCopyCategory, notedCopyVisibility, true, name, newId, recs, recsAct);
    } catch (const EOxalServerError &) {
        newId = notedFailed;
    }
    if (newId <= 0) {
        notedError(u"Σφάλμα κατά την Λειτουργία!"_s);
        return;
    }
    const int answer = setRecsAttr(newId, name, ids, recs, recsAct);
    if (answer <= 0) {
        if (keep)
            notedShowAttrFailure(answer);
        else
            notedError(u"Σφάλμα κατά την Λειτουργία!"_s);
        return;
    }
    const QString question = u"Δημιουργήθηκε το Set<br>«%1»<br>μέ ID %2 και %3/%4 εγγραφές<br>Θέλετε να εργασθείτε με το "
                             "Νέο Set;"_s.arg(name).arg(newId).arg(recsAct).arg(recs);
    if (OxalMessageDlg(question, mtaConfirmation, {u"Οχι"_s, u"Ναι, Εμφάνισε το Νέο"_s}, 1) != 2)
        return;
    DispSet.SetID = newId;
    DispSet.Recs = recs;
    DispSet.Recs_Act = recsAct;
    SelectedSet.SetID = newId;
    SelectedSet.Recs = recs;
    SelectedSet.Recs_Act = recsAct;
    SelectedSet.Descr = name;
    SetEdit->setText(SetEditText(SelectedSet));
    SetEdit->setToolTip(u"ID: %1 Εγγραφές: %2/%3\r%4"_s.arg(newId).arg(recsAct).arg(recs).arg(name));
    Display_A_Set();
}
