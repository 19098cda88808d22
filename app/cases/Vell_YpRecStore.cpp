/*
 * Stores the case card in three stages: questions and checks, filling the case's row and its
 * details in memory, then one write of the card's queries to the database. DoStoreRecLExecute
 * leads them and uses Update_res to tell whether to go on. The ID a new case draws waits in
 * NewWritten_ID and becomes rec_id only when the write succeeds, so a refused write leaves the
 * card's identity as it was. Only then does afterStore settle the caption, mode and buttons and
 * announce the change.
 */
#include "Vell_YpRec.h"

#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Vell_ApplInfo.h>
#include <Vell_DeptAccess.h>
#include <Vell_Lookups.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Announced through Publish_NeedUpdMsg_ARec at the end of afterStore: 1 for a case this store
// created, 8 for one that existed before.
constexpr int YpStoreInserted = 1;
constexpr int YpStoreUpdated = 8;
constexpr double YpStoreMaxPercent = 100.0;

// Returns 0 so that a check can show its message and refuse in one return statement: the 0 turns
// into false in checkRequired and into the failure result of Fill_KBMRec.
int ypStoreInfo(const QString &text)
{
    OxalMessageDlg(text, mkInformation, {OxalCap_Ok}, 1);
    return 0;
}

// An empty file code is stored as one blank.
QString ypStoreCode(const QLineEdit &edit)
{
    const QString code = edit.text().trimmed();
    return code.isEmpty() ? u" "_s : code;
}

void ypStoreDate(TOxalKbmClientQuery &query, const char *field, TDateTime date)
{
    TOxalField &target = query.fieldByName(QString::fromLatin1(field));
    // A date of 0 stands for no date and clears the field, so it is never converted into a
    // calendar day.
    if (date == 0)
        target.clear();
    else
        target.setDate(Oxal_ToQDate(date));
}

void ypStoreInt(TOxalKbmClientQuery &query, const char *field, int value)
{
    // There is no empty case as in ypStoreDate: an ID of 0, such as a court not chosen, goes into
    // the row as the number 0.
    query.fieldByName(QString::fromLatin1(field)).setInteger(value);
}

} // namespace

bool TYpRecF::askDuplicateArc1()
{
    QString customer;
    QString subject;
    // Gives the number of another case with the same code, or 0 for none, and fills the customer
    // and subject for the question.
    const int other = ExistYpSameArc1(ArcLekt1->text(), customer, subject);
    if (other == 0)
        return true;
    // The number goes in first, then both texts in one arg call, so a "%3" typed inside the
    // customer's text is not taken for a place to fill.
    const QString question = u"Ο Κωδ.Φακέλου Α' χρησιμοποιείται ήδη τουλάχιστον στην Υπόθεση με Α/Α: <b>%1\r</b>%2\r%3\r"
                             "Επιθυμείτε να συνεχίσετε;"_s.arg(other).arg(customer, subject);
    // The result is the button's place in the list, counted from 1. Yes stands second here but
    // first in Is_Okay_WithDept, so changing the order of the captions means changing the number
    // too.
    return OxalMessageDlg(question, mkWarning, {OxalCap_Cancel, OxalCap_Yes}, 1) == 2;
}

bool TYpRecF::Is_Okay_WithDept()
{
    // A missing department is refused outright where it is required; the question further down can
    // be answered with Yes.
    if (Vell_ApplInfo && Vell_ApplInfo->Required.CaseDept && Dept_ID == 0) {
        ypStoreInfo(u"Δεν έχετε ορίσει το τμήμα της Υπόθεσης!"_s);
        return false;
    }
    if (!Vell_IsDeptRestricted_Cases() || !User_Info)
        return true;
    // Tree codes are compared by prefix: with a root of 0102, a department coded 010205 passes at
    // once, while 0103 leads to the question. An empty root is a prefix of any code.
    if (Get_VC_RootSQLTreeCodeByID(Dept_ID).startsWith(User_Info->User_OmasRootSQL))
        return true;
    return OxalMessageDlg(u"Η υπόθεση έχει ανατεθεί σε τέτοιο τμήμα<br>ώστε με βάση τα ισχύοντα δικαιώματα σας,<br>δεν "
                          "θα έχετε, πιθανότατα, μετά την καταχώρηση της, δυνατότητα πρόσβασης σε αυτήν!<br>Θέλετε να "
                          "συνεχίσετε;"_s,
                          mkWarning, {OxalCap_Yes, OxalCap_DefCancel}, 2)
        == 1;
}

void TYpRecF::DoStoreRecLExecute()
{
    Update_res = 0;
    // The checks run from left to right and the first refusal ends the store with Update_res still
    // 0, so later questions are not asked.
    if (!askDuplicateArc1() || !Control_CrossColl_Logic() || !Is_Okay_WithDept() || !Update_MTR_beforeSave())
        return;
    TBaseYpRecF::DoStoreRecLExecute();
    if (Update_res != 1)
        return;
    // Remembered now because afterStore switches open_mode to ModeExisting before it needs the
    // answer for the last time.
    const bool inserted = open_mode == ModeNew;
    // The 1 that let the store come this far must not outlive a failed write: -1 stays behind when
    // Do_DbUpdate returns false.
    Update_res = -1;
    if (!Do_DbUpdate())
        return;
    Update_res = 1;
    afterStore(inserted);
}

// Stops at the first thing missing, so the user gets one message per attempt.
bool TYpRecF::checkRequired()
{
    if (ThemaEd->text().trimmed().isEmpty())
        return ypStoreInfo(u"Συμπληρώστε τη Συνοπτική Περιγραφή Υπόθεσης!"_s);
    if (BegDateEd->Date() == 0)
        return ypStoreInfo(u"Συμπληρώστε την Ημερομηνία Έναρξης!"_s);
    if (MainCust_ID == 0)
        return ypStoreInfo(u"Πρέπει να Ορίσετε ΤΟΥΛΑΧΙΣΤΟΝ\rτον βασικό Πελάτη της Υπόθεσης!..."_s);
    if (Vell_ApplInfo && Vell_ApplInfo->Required.CaseCateg && Categ_ID == 0)
        return ypStoreInfo(u"Δεν έχετε ορίσει Βασική Κατηγ/ση Υπόθεσης!"_s);
    // A row still being edited is posted first, so that the loop reads the share the user has just
    // typed.
    if (UserV->state() != TOxalDataSetState::Browse)
        UserV->post();
    // Summed in hundredths, so that shares such as 33.33 + 33.33 + 33.34 make exactly 100.
    qint64 hundredths = 0;
    int handlers = 0;
    for (UserV->first(); !UserV->eof(); UserV->next()) {
        hundredths += qRound64(UserV->fieldByName(u"CRY_PCENT1"_s).asFloat() * 100);
        // A row with RECSTAT equal to RowMarked is no handler, so a list of such rows alone fails
        // where a handler is required.
        if (UserV->fieldByName(u"RECSTAT"_s).asInteger() != RowMarked)
            ++handlers;
    }
    // Exactly 100 passes: 33.33 + 33.33 + 33.35 gives 10001 hundredths against a limit of 10000
    // and is refused.
    if (hundredths > qRound64(YpStoreMaxPercent * 100))
        return ypStoreInfo(u"Το άθροισμα των ποσοστών υπερβαίνει το 100%!!!"_s);
    if (handlers == 0 && Vell_ApplInfo && Vell_ApplInfo->Required.CaseUser)
        return ypStoreInfo(u"Δεν έχετε ορίσει έναν τουλάχιστον χειριστή για την υπόθεση!"_s);
    return true;
}

// A new case whose write the database refused keeps its row and its drawn
// ID: the repeated store fills the same row and draws nothing again.
int TYpRecF::Fill_KBMRec()
{
    // An existing case keeps this value through the whole store; a new one replaces it below with
    // the drawn ID.
    NewWritten_ID = rec_id;
    if (!checkRequired())
        return 0;
    if (open_mode == ModeNew && RQ->isEmpty()) {
        RQ->append();
        // Set only when the row is appended, so later stores leave the user who created the case
        // alone.
        ypStoreInt(*RQ, "YP_USER_INS", DataModule()->LoggedInUserID());
    } else {
        RQ->first();
        RQ->edit();
    }
    QString empty;
    // Runs before fillRow, and a refusal cancels the edit begun above, so the next attempt starts
    // it again.
    if (!FillRec_UserDeff(empty)) {
        RQ->cancel();
        return ypStoreInfo(u"Τα παρακάτω υποχρεωτικά συμπληρώσιμα πεδία είναι κενά!"_s + empty);
    }
    fillRow();
    if (open_mode == ModeNew) {
        const int id = DrawnRecordID(u"GEN_YP_ID"_s);
        // Without an ID of at least 1 the row cannot be stored; this branch cancels it and shows
        // no message of its own.
        if (id < 1) {
            RQ->cancel();
            return 0;
        }
        ypStoreInt(*RQ, "YP_ID", id);
        NewWritten_ID = id;
    }
    if (!RQ->post())
        return 0;
    return Write_Details();
}

void TYpRecF::fillRow()
{
    // Taken anew at each fill, since the members may still hold values from before the lists were
    // changed.
    MainAnti_ID = Get_1stAnti();
    MainUser_ID = Get_1stUser();
    ypStoreInt(*RQ, "YP_CUST", MainCust_ID);
    ypStoreInt(*RQ, "YP_ANTI", MainAnti_ID);
    RQ->fieldByName(u"YP_THEMA"_s).setString(ThemaEd->text().trimmed());
    ypStoreInt(*RQ, "YP_CATEG", Categ_ID);
    ypStoreInt(*RQ, "YP_ADIK", Adik_ID);
    ypStoreInt(*RQ, "YP_EDIK", Edik_ID);
    ypStoreInt(*RQ, "YP_STATUS", Status_ID);
    RQ->fieldByName(u"YP_ARC1"_s).setString(ypStoreCode(*ArcLekt1));
    RQ->fieldByName(u"YP_ARC2"_s).setString(ypStoreCode(*ArcLekt2));
    ypStoreDate(*RQ, "YP_BEGDATE", BegDateEd->Date());
    ypStoreDate(*RQ, "YP_ENDDATE", EndDateEd->Date());
    ypStoreInt(*RQ, "YP_CUSTST", CustSt_ID);
    ypStoreInt(*RQ, "YP_USER", MainUser_ID);
    ypStoreInt(*RQ, "YP_DIKAST", Court_ID);
    ypStoreInt(*RQ, "YP_USER_UPD", DataModule()->LoggedInUserID());
    ypStoreInt(*RQ, "YP_PLACE", Dept_ID);
    // The correction is added to the clock's time; without Appl_Info it is 0 and the time is
    // stored as read.
    const TDateTime delta = Appl_Info ? Appl_Info->DeltaTime : 0;
    RQ->fieldByName(u"YP_WHEN_LUPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now() + delta));
    // Otherwise the column is left untouched and keeps its value.
    if (EconomicPerCase)
        ypStoreInt(*RQ, "YP_DEBITWAY", DebitWay_ID);
    RQ->fieldByName(u"YP_PARAT"_s).setString(ParatMemo->toPlainText());
    RQ->fieldByName(u"YP_INTERNMEMO"_s).setString(InternMemo->toPlainText());
    ypStoreDate(*RQ, "YP_COLL_NEXTCALL", NextCallEd->Date());
    ypStoreDate(*RQ, "YP_COLL_NOTCALL_UPTO", NotCallEd->Date());
}

int TYpRecF::Write_Details()
{
    // Needs the written ID, which a new case has only since Fill_KBMRec drew it; on failure the
    // remaining details are not written.
    if (!Correct_CrossYp_FromNegative(NewWritten_ID.toInt()))
        return 0;
    Write_Case_CollPlus_info();
    return 1;
}

bool TYpRecF::Do_DbUpdate()
{
    // The origins tell the resolve which table each column belongs to, for example YP_THEMA to
    // T_YPOTHES, so they are set before it.
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_YPOTHES"_s, u"YP_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*CryQ, u"T_CROSSYP"_s, u"CRY_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*CrossCollQ, u"T_CROSSCASE_COLL"_s, u"CCC_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RateQ, u"T_CASERATES"_s, u"CAR_"_s);
    // Asked before the write, while the new rows can still be told apart.
    const bool newDetails = HasNewCollPlusRows();
    if (!DataModule()->SmartResolve_WOrigin(WriteQueries()))
        return false;
    rec_id = NewWritten_ID;
    CrossColl_Changed = false;
    if (newDetails)
        Reread_CollPlus();
    return true;
}

QString TYpRecF::storedCaption() const
{
    // Case 57 with the codes "A-1" and "" reads "Υπόθεση: [57]  [Κ.Φ: A-1  •  ]".
    return u"Υπόθεση: [%1]  [Κ.Φ: %2  •  %3]"_s.arg(rec_id.toInt()).arg(ArcLekt1->text().trimmed(),
                                                                       ArcLekt2->text().trimmed());
}

// A new case becomes a stored one: the registry finds it by its ID, the next
// read is prepared for it, and the user goes on editing it under its lock.
void TYpRecF::afterStore(bool inserted)
{
    is_changed = false;
    Read_ServerSetColumns();
    if (inserted) {
        SetRecID_InWindArray(rec_id);
        open_mode = ModeExisting;
        ReadPrepared = false;
        EnterEditMode();
        Trap_changes = true;
    }
    bas_caption = storedCaption();
    Update_Caption();
    DoStoreRecL->setVisible(false);
    DoRefreshL->setVisible(true);
    if (Vell_ApplInfo && Vell_ApplInfo->UserLogInfo.User_DbLog_Enabled && Vell_ApplInfo->UserLogInfo.Last_CasesLOg)
        DataModule()->UpdDb_for_LastOpenRec(CaseTable, rec_id.toInt(), Vell_ApplInfo->UserLogInfo.Max_LastCases, true);
    // Stands outside the condition above, so the change is announced even when the list of last
    // cases is not kept.
    DataModule()->Publish_NeedUpdMsg_ARec(CaseTable, rec_id.toInt(), inserted ? YpStoreInserted : YpStoreUpdated);
}
