// The action record and the windows it belongs to: filled from and written
// back into the memory tables of a case's actions window, prepared as a new
// action of that window or of the diary's new task or event window, and its
// information box.
#include "Vell_OneEnClass.h"

#include "Vell_NewTaskEventForm.h"
#include "Vell_YpEnF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FieldLib.h>
#include <Oxal_FormF.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>
#include <Vell_OneRecF.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The window kind that FillClass_FromBaseForm and AddNew_FromBaseForm treat as a case's actions
// window.
constexpr int WinCaseActions = 301;
// These two are special values of the NewEnerg_DefUser setting, not user IDs: -102 picks the
// current user, -101 the handler of the case.
constexpr int WinHandlerUser = -102;
constexpr int WinHandlerCase = -101;
// Used both for ENCALC_MEMSTATUS of the window's actions and for ENSHMOVECALC_STATUS of its stamp
// moves. A row holds exactly one of the values at a time.
enum TOneEnRowState { WinRowNew = 1, WinRowStored = 2, WinRowDeleted = 4, WinRowChanged = 8 };
const QString WinInfoIndent = u"<IND x=\"120\">"_s;

int winUser()
{
    return User_Info ? User_Info->User_id : 0;
}

bool winStampsFollowHandler()
{
    return Vell_ApplInfo && Vell_ApplInfo->Enshma_Info.EnshEnerg_User_Same;
}

void winSet(TOxalDataSet &row, const char *field, const QVariant &value)
{
    row.fieldByName(QString::fromLatin1(field)).setValue(value);
}

void winSetDate(TOxalDataSet &row, const char *field, TDateTime value)
{
    Oxal_SetFieldDateOrNull(row.fieldByName(QString::fromLatin1(field)), value);
}

// Columns that the window's select has only in some settings (the stamps).
void winSetIfPresent(TOxalDataSet &row, const QString &field, const QVariant &value)
{
    if (TOxalField *found = row.findField(field))
        found->setValue(value);
}

// An absent column and a null both read as 0, so callers cannot tell them from a stored 0.
int winInt(const TOxalDataSet &row, const char *field)
{
    const TOxalField *found = row.findField(QString::fromLatin1(field));
    return found && !found->isNull() ? found->asInteger() : 0;
}

// The stamp columns of a window read while stamps were not tracked are absent.
QString winStampMark(const TOxalDataSet &row)
{
    const TOxalField *found = row.findField(u"HAS_ENSHMOVES"_s);
    return found ? found->asString() : u"-"_s;
}

double winStampValue(const TOxalDataSet &row)
{
    const TOxalField *found = row.findField(u"ENCALC_ENSHMAVAL"_s);
    return found ? found->asFloat() : 0;
}

QString winID(int id)
{
    return Oxal_FormatFloat(u"###,###,##0"_s, id, TOxalNumberSeparators());
}

// Turns a refused post into an exception, so that no caller goes on with a half-written row.
void winPost(TOxalDataSet &rows)
{
    if (!rows.post())
        throw TOxalDataSetError(rows.lastError());
}

} // namespace

// With given 7 and case handler 12, the setting -101 returns 12, -102 the current user, and any
// other value 7. Without application settings the 0 used instead also leads to 7.
int Vell_NewEnergHandler(int given, int caseHandler)
{
    switch (Vell_ApplInfo ? Vell_ApplInfo->DefUV.NewEnerg_DefUser : 0) {
    case WinHandlerUser: return winUser();
    case WinHandlerCase: return caseHandler;
    default: return given;
    }
}

// Only the case's actions window fills the record. For another kind the undo copies are taken of
// the record as it stands.
void TOneEnClass::FillClass_FromBaseForm(TOxalFormF *AFormF, TOxalDataSet *ADataSet)
{
    BaseForm = AFormF;
    BaseForm_IntWindKind = AFormF ? AFormF->internWindKind : 0;
    if (BaseForm_IntWindKind == WinCaseActions)
        Fill_EnClass_From_OneCaseEnerg_Form(AFormF, ADataSet);
    makeUndoCopies();
}

// Picks the preparation by the window's kind. An unknown kind returns before the undo copies, with
// only BaseForm and its kind changed.
void TOneEnClass::AddNew_FromBaseForm(TOxalFormF *AFormF, TOxalDataSet *ADataSet)
{
    BaseForm = AFormF;
    BaseForm_IntWindKind = AFormF ? AFormF->internWindKind : 0;
    if (BaseForm_IntWindKind == TVell_NewTaskEventForm::WindowKind)
        AddNew_EnClass_From_NewTaskEvent_Form(AFormF);
    else if (BaseForm_IntWindKind == WinCaseActions)
        AddNew_EnClass_From_OneCaseEnerg_Form(AFormF, ADataSet);
    else
        return;
    makeUndoCopies();
}

void TOneEnClass::Fill_EnClass_From_OneCaseEnerg_Form(TOxalFormF *AFormF, TOxalDataSet *ADataSet)
{
    // A form of another class or a missing dataset ends the call with the record unchanged.
    auto *window = qobject_cast<TYpEnF *>(AFormF);
    if (!window || !ADataSet)
        return;
    const TOxalDataSet &row = *ADataSet;
    // This record goes back into the window's memory tables and not straight to the database.
    DirectDbUpd = false;
    NewInsertedRec = false;
    // Type code and user-defined fields come before takeRow, which branches on the table code and
    // loops over UserDefObjArr.
    SetTreeCode(row.fieldByName(u"ET_KODID"_s).asString());
    CreateUpd_UserDefObjArr();
    UserCanBeChanged = true;
    takeThreadsAndOpponents(window->ThreadQ, window->AntiQ);
    // The diary subject is not a column of the window's rows.
    takeRow(row, false);
    takeCaseWindow(*window);
    Get_Disp_Info();
    if (stampsTracked()) {
        EDisp.En_Has_Enshma = winStampMark(row);
        EDisp.EnshmaVal = winStampValue(row);
        // Must follow takeRow, because the moves are picked by the ID and table code it has put in
        // EData.
        takeWindowStamps(*window->CaseEnshmaQ);
    }
}

// The dataset is optional here, unlike when filling from a row: it serves only for the stamp
// marks.
void TOneEnClass::AddNew_EnClass_From_OneCaseEnerg_Form(TOxalFormF *AFormF, TOxalDataSet *ADataSet)
{
    auto *window = qobject_cast<TYpEnF *>(AFormF);
    if (!window)
        return;
    DirectDbUpd = false;
    // Gives the record its temporary ID and its user-defined fields before the case's values are
    // laid over it.
    prepareNew();
    EData.En_User = Vell_NewEnergHandler(EData.En_User, window->Case_MainUser);
    const TDefValues defaults = Vell_ApplInfo ? Vell_ApplInfo->DefUV : TDefValues();
    if (defaults.NewEnerg_AutoDate)
        EData.En_Date = Oxal_Today();
    if (defaults.NewEnerg_AutoTime) {
        const TDateTime now = Oxal_Now();
        // Dates count in days, so taking off the whole part leaves the time: 45000.75 becomes
        // 0.75, which is 18:00.
        EData.En_Time = now - std::floor(now);
    }
    EData.En_Ypoth = window->rec_id.toInt();
    EData.En_user_Ins = winUser();
    // The new action starts with the case's own values for these columns.
    EData.En_Dikast = window->yp_dikastid;
    EData.En_CustSt = window->yp_custst;
    EData.En_Edik = window->Yp_Edik;
    takeCaseWindow(*window);
    // takeCaseWindow leaves this name alone, since a stored action brings its own from its row; a
    // new one has to get it here.
    EDisp.EDIKName = window->yp_edikname;
    Get_Disp_Info();
    if (stampsTracked()) {
        const bool fromRow = ADataSet && ADataSet->isActive() && !ADataSet->isEmpty();
        EDisp.En_Has_Enshma = fromRow ? winStampMark(*ADataSet) : u"-"_s;
        EDisp.EnshmaVal = fromRow ? winStampValue(*ADataSet) : 0;
        takeWindowStamps(*window->CaseEnshmaQ);
    }
    takeThreadsAndOpponents(window->ThreadQ, window->AntiQ);
    makeUndoCopies();
}

// The diary stores the action itself; its own handler stays unless the
// workstation's rule gives another, and an action without one stays without.
void TOneEnClass::AddNew_EnClass_From_NewTaskEvent_Form(TOxalFormF *AFormF)
{
    const auto *diary = dynamic_cast<const TVell_NewTaskEventForm *>(AFormF);
    if (!diary)
        return;
    const TVell_NewTaskEventCase chosen = diary->NewTaskEventCase();
    // No actions window stands behind this record, so it is marked for direct saving.
    DirectDbUpd = true;
    // Replaces the kind that AddNew_FromBaseForm took from the form, so later checks see the
    // diary's own kind.
    BaseForm_IntWindKind = DiaryWindowKind;
    prepareNew();
    // With the setting -102 and current user 5, a handler 9 becomes 5, while 0 remains 0.
    if (EData.En_User != 0)
        EData.En_User = Vell_NewEnergHandler(EData.En_User, chosen.Case_User_ID);
    EData.En_Ypoth = chosen.yp_id;
    EData.En_user_Ins = winUser();
    EData.En_Dikast = chosen.Case_Dikast_ID;
    EData.En_CustSt = chosen.Case_CustSt;
    EData.En_Edik = chosen.Case_EDIK_ID;
    takeDiaryCase(chosen);
    Get_Disp_Info();
    if (stampsTracked()) {
        EDisp.En_Has_Enshma = u"-"_s;
        EDisp.EnshmaVal = 0;
        // The diary may come without a stamp table; the memory table is then left as it is.
        if (chosen.CaseEnshmaQ)
            takeWindowStamps(*chosen.CaseEnshmaQ);
    }
    takeThreadsAndOpponents(chosen.ThreadQ, chosen.AntiQ);
    makeUndoCopies();
}

// The type is set already; the status follows whether the type keeps one.
void TOneEnClass::prepareNew()
{
    NewInsertedRec = true;
    // A type that keeps a status starts with "-"; for the others the status is "*".
    // EDisp.En_Has_Status must therefore be right before this method is called.
    EData.En_Status = EDisp.En_Has_Status == u"+"_s ? u"-"_s : u"*"_s;
    SetTreeCode(EData.En_TreeCode);
    CreateUpd_UserDefObjArr();
    UserCanBeChanged = true;
    // A negative ID is the mark of an action not yet stored: SaveDirectly2Db exchanges it for a
    // real one, and En_RecInfoText has nothing to show for it.
    EData.En_ID = Appl_Info ? Appl_Info->Appl_NextNeg_ID() : -1;
}

// Takes the case's details from the open window's members, which spares the case query that the
// direct load needs.
void TOneEnClass::takeCaseWindow(const TYpEnF &window)
{
    EDisp.CaseAntiID = window.yp_antiid;
    EDisp.CaseAntiName = window.yp_antiname;
    EDisp.CaseCustID = window.yp_custid;
    EDisp.CaseCustName = window.yp_custname;
    EDisp.CaseARc1 = window.yp_arc1;
    EDisp.CaseArc2 = window.yp_arc2;
    EDisp.CaseID = window.rec_id.toInt();
}

// The diary's counterpart of takeCaseWindow. It sets EDIKName too, as there is no row or window to
// supply it.
void TOneEnClass::takeDiaryCase(const TVell_NewTaskEventCase &diary)
{
    EDisp.EDIKName = diary.edik_name;
    EDisp.CaseAntiID = diary.anti_id;
    EDisp.CaseAntiName = diary.anti_name;
    EDisp.CaseCustID = diary.cust_id;
    EDisp.CaseCustName = diary.cust_name;
    EDisp.CaseARc1 = diary.yp_arc1;
    EDisp.CaseArc2 = diary.yp_arc2;
    EDisp.CaseID = diary.yp_id;
}

// The window's moves of this action; the window's table is left unfiltered
// however the copy ends.
void TOneEnClass::takeWindowStamps(TOxalDataSet &caseStamps)
{
    if (!caseStamps.isActive())
        return;
    // Copied into locals because the filter stays attached to the window's table, switched off,
    // after this method ends. Capturing by value leaves it with no reference to this record.
    const int id = EData.En_ID;
    const int table = EData.DbTblID;
    caseStamps.setFilter([id, table](const TOxalDataSet &rows) {
        return rows.fieldByName(u"ENSHMOVE_ENID"_s).asInteger() == id
               && rows.fieldByName(u"ENSHMOVE_ENTABLE"_s).asInteger() == table;
    });
    // Set up before the filter is switched on, so an exception in copyFrom also passes through it.
    const auto unfilter = qScopeGuard([&caseStamps] { caseStamps.setFiltered(false); });
    caseStamps.setFiltered(true);
    m_enshmaMT->copyFrom(caseStamps);
}

void TOneEnClass::takeThreadsAndOpponents(const TOxalDataSet *threads, const TOxalDataSet *opponents)
{
    // A null or closed source leaves the memory table's present contents in place.
    if (threads && threads->isActive())
        m_threadMT->copyFrom(*threads);
    if (opponents && opponents->isActive())
        m_antiMT->copyFrom(*opponents);
}

// A new action whose table or type code is unknown takes them from its type.
void TOneEnClass::lookUpMissingType()
{
    // All three must be known to skip the lookup; a single missing one fetches the type again.
    if (EData.DbTblID != 0 && !EData.DbTblName.isEmpty() && !EData.En_TreeCode.isEmpty())
        return;
    // The answer comes back through the shared Var_Arr, the type code at index 2 and the status
    // flag at 3. Read both before any other lookup is made.
    Get_ET_Descr(EData.En_Categ);
    const QString treeCode = Appl_Info ? Appl_Info->Var_Arr[2].toString() : QString();
    const bool hasStatus = Appl_Info && Appl_Info->Var_Arr[3].toBool();
    EDisp.En_Has_Status = hasStatus ? u"+"_s : u"-"_s;
    // A status already given is kept; only an empty one gets the type's starting value.
    if (EData.En_Status.isEmpty())
        EData.En_Status = hasStatus ? u"-"_s : u"*"_s;
    SetTreeCode(treeCode);
}

// A new action sent again before the window was stored finds the row it
// made the first time (by its temporary ID) and stays new.
int TOneEnClass::Send_EnClass_2_OneCaseEnerg_Form(TOxalFormF *AFormF)
{
    // Returns 1 when the row has been written, and -1 when the form is no actions window or the
    // row to update is missing.
    auto *window = qobject_cast<TYpEnF *>(AFormF);
    if (!window)
        return -1;
    TOxalDataSet &rows = *window->DispAllEnT;
    // Has to come before the key is built, as it may supply the table code.
    if (NewInsertedRec)
        lookUpMissingType();
    // The window's table mixes actions of several database tables, so an ID identifies a row only
    // together with its table code.
    const QVariantList key{EData.DbTblID, EData.En_ID};
    int state = WinRowNew;
    if (rows.locate(u"PHYS_TABLEID;EN_ID"_s, key)) {
        const int held = rows.fieldByName(u"ENCALC_MEMSTATUS"_s).asInteger();
        // Statuses 2 and 4 both become 8, so sending a row marked as deleted brings it back as
        // changed. 1 stays 1, because the row does not exist in the database yet and still has to
        // be inserted.
        state = held == WinRowStored || held == WinRowDeleted ? WinRowChanged : held;
        rows.edit();
    } else if (NewInsertedRec) {
        rows.append();
        winSet(rows, "EN_ID", EData.En_ID);
        winSet(rows, "PHYS_TABLEID", EData.DbTblID);
    } else {
        // A stored action must already have its row in the window. Appending one here would pass
        // it off as new, so the user is told and nothing is written.
        OxalMessageDlgNoEsc(u"Σφάλμα στην Ενημέρωση του Πίνακα Ενεργειών AllEnT!<br>Η ενέργεια με TblID/ID: %1 / %2 δεν "
                            "βρέθηκε για ενημέρωση!"_s.arg(EData.DbTblID)
                                .arg(EData.En_ID),
                            mkStop, {u"Ά&κυρο"_s});
        return -1;
    }
    writeWindowRow(rows, state);
    if (stampsTracked()) {
        winSetIfPresent(rows, u"HAS_ENSHMOVES"_s, EDisp.En_Has_Enshma);
        winSetIfPresent(rows, u"ENCALC_ENSHMAVAL"_s, EDisp.EnshmaVal);
    }
    winPost(rows);
    // Merging needs both tables open; otherwise the window's moves stay as they are.
    if (stampsTracked() && m_enshmaMT->isActive() && window->CaseEnshmaQ->isActive())
        mergeStamps(*window->CaseEnshmaQ);
    window->Field_Edited(nullptr);
    return 1;
}

// The reverse of takeRow for the window's columns, plus the ones derived for display. The caller
// has put the row in edit or append mode and posts it afterwards.
void TOneEnClass::writeWindowRow(TOxalDataSet &row, int state) const
{
    const TOneEnClassData &d = EData;
    winSet(row, "ET_KODID", d.En_TreeCode);
    // The first five characters of the code, filled up with zeros to twelve: "0102030405" gives
    // "01020" and then "010200000000".
    winSet(row, "LEV2CATEG", d.En_TreeCode.left(5).leftJustified(12, u'0'));
    // EN_LG is taken over only for a row that is not new; a new one always starts at 0.
    const std::pair<const char *, int> numbers[] = {
        {"EN_USER", d.En_User},     {"EN_CATEG", d.En_Categ},     {"EN_THREAD", d.En_Thread}, {"EN_DIKAST", d.En_Dikast},
        {"EN_YPOTH", d.En_Ypoth},   {"EN_DEP", d.En_Dep},         {"EN_EDIK", d.En_Edik},     {"EN_SYMB", d.En_Symb},
        {"EN_LANDREG", d.En_LandReg}, {"EN_INT1", d.En_Int1},     {"EN_INT2", d.En_Int2},     {"EN_INT3", d.En_Int3},
        {"EN_INT4", d.En_Int4},     {"EN_LG", state == WinRowNew ? 0 : d.En_LG}, {"EN_CUSTST", d.En_CustSt},
        {"CR_USER", d.En_user_Ins}, {"UPD_USER", d.En_User_Upd},  {"THR_ANTI", d.En_Thread}};
    for (const auto &[column, value] : numbers)
        winSet(row, column, value);
    // EN_WHEN_LUPD gets the present moment instead of the record's own value, and EN_TIME is
    // joined with the action's date as in writeRow.
    const std::pair<const char *, TDateTime> dates[] = {
        {"EN_DATE", d.En_Date},       {"EN_DATE2", d.En_Date2},        {"EN_LIMDATE", d.En_LimDate},
        {"EN_TIME", Vell_StoredActionTime(d.En_Date, d.En_Time)}, {"CR_DATE", d.En_When_Ins},      {"UPD_DATE", d.En_When_Upd},
        {"EN_WHEN_LUPD", Oxal_Now()}, {"COLL_SENTDATE", d.En_Coll_SentDate}, {"MGR_SENTDATE", d.En_CollMgr_SentDate},
        {"EXT_SENTDATE", d.En_External_SentDate}};
    for (const auto &[column, value] : dates)
        winSetDate(row, column, value);
    winSet(row, "EN_STATUS", d.En_Status);
    winSet(row, "EN_MEMO", d.En_Memo);
    winSet(row, "EN_USRSTR1", d.En_UsrStr1);
    winSet(row, "EN_DURATION", Vell_JoinDuration(d.Duration_Days_OverADay, d.En_Duration));
    winSet(row, "EN_DURATION_CONF", Vell_JoinDuration(d.Duration_Conf_Days_OverADay, d.En_Duration_Conf));
    if (d.DbTblID == 2048) {
        winSet(row, "EN_CREDIT", d.En_Credit);
        winSet(row, "EN_DEBIT", d.En_Debit);
    } else if (d.DbTblID == 4096) {
        winSet(row, "EN_FNAME", d.En_FName);
    }
    winSet(row, "COLL_SENT", d.En_Coll_Sent);
    winSet(row, "EXT_SENT", d.En_External_Sent);
    for (int i = 0; i < UserDefObjArr.size(); ++i)
        winSetIfPresent(row, UserDefObjArr[i].fld, d.UserDefValArr.value(i));
    winSet(row, "ET_HASSTATUS", EDisp.En_Has_Status);
    winSet(row, "DEP_NAME", EDisp.DEPName);
    winSet(row, "SYMB_NAME", EDisp.SymbName);
    winSet(row, "EDIK_NAME", EDisp.EDIKName);
    // The status is shown only where the type keeps one; otherwise the column shows "*", whatever
    // En_Status holds.
    winSet(row, "ENCALC_DISPSTATUS", EDisp.En_Has_Status == u"+"_s ? d.En_Status : u"*"_s);
    // Reduces the number to a two-way mark: 0 and negative values give "0", while 1 or 3 gives
    // "1".
    winSet(row, "ENCALC_DISPINT1", d.En_Int1 < 1 ? u"0"_s : u"1"_s);
    winSet(row, "ENCALC_MEMSTATUS", state);
    if (state == WinRowNew)
        winSet(row, "ENCALC_EXTINVID", u"0"_s);
    winSet(row, "EXTAEI_INVSTATE", EDisp.En_ExtAEI_InvState);
}

// The window's new moves of the action give way to the record's; a stored
// move deleted in the record is marked so until the window is stored, a new
// one just goes.
void TOneEnClass::mergeStamps(TOxalDataSet &caseStamps) const
{
    const int handler = EData.En_User;
    const bool followHandler = winStampsFollowHandler();
    // Writes only if the setting is on and the handler differs. The row must already be in edit or
    // append mode, and the caller posts it.
    const auto giveHandler = [&caseStamps, handler, followHandler] {
        if (followHandler && winInt(caseStamps, "ENSHMOVE_USER") != handler)
            winSet(caseStamps, "ENSHMOVE_USER", handler);
    };
    // The rows are collected first and deleted afterwards. Deleting inside the loop would move the
    // next row into the freed position, and the loop would step over it.
    QList<TOxalBookmark> ownNew;
    for (int i = 0; i < caseStamps.recordCount(); ++i) {
        caseStamps.setPosition(i);
        // Both ID and table code are compared, so new moves of the case's other actions survive.
        if (winInt(caseStamps, "ENSHMOVE_ENID") == EData.En_ID && winInt(caseStamps, "ENSHMOVE_ENTABLE") == EData.DbTblID
            && winInt(caseStamps, "ENSHMOVECALC_STATUS") == WinRowNew)
            ownNew.append(caseStamps.bookmark());
    }
    for (const TOxalBookmark &mark : std::as_const(ownNew))
        if (caseStamps.gotoBookmark(mark))
            caseStamps.deleteRecord();
    TOxalDataSet &moves = *m_enshmaMT;
    for (moves.first(); !moves.eof(); moves.next()) {
        const int state = winInt(moves, "ENSHMOVECALC_STATUS");
        const int id = winInt(moves, "ENSHMOVE_ID");
        const bool found = caseStamps.locate(u"ENSHMOVE_ID"_s, id);
        // New moves are appended, as the window's earlier copies were removed above; a changed
        // move overwrites the row with its ID. If the record holds a new move and a changed stored
        // one, the result is one append and one edit.
        if (state == WinRowNew || (state == WinRowChanged && found)) {
            if (found)
                caseStamps.edit();
            else
                caseStamps.append();
            Oxal_CopyRecordFields(moves, caseStamps, {});
            // Comes after the copy, which would otherwise put the move's old user back.
            giveHandler();
            winPost(caseStamps);
        } else if (state == WinRowStored && found && followHandler) {
            // The move itself is unchanged, but the action's handler may have been changed, and
            // with this setting its stamps go along.
            caseStamps.edit();
            giveHandler();
            winPost(caseStamps);
        } else if (state == WinRowDeleted && found) {
            // A row the window still holds as new has nothing behind it in the database, so it is
            // removed outright instead of being marked.
            if (winInt(caseStamps, "ENSHMOVECALC_STATUS") == WinRowNew) {
                caseStamps.deleteRecord();
            } else {
                caseStamps.edit();
                winSet(caseStamps, "ENSHMOVECALC_STATUS", WinRowDeleted);
                winPost(caseStamps);
            }
        } else if (state == WinRowDeleted && id > 0) {
            // A move never stored has gone with the window's new moves above.
            OxalInfoMessage(u"Πρόβλημα στην Λογική Διαγραφή Εγγραφής στον Πίνακα CaseEnshmaQ!!"_s);
        } else if (state == WinRowChanged) {
            // A changed move that the window no longer has is only reported; it is not added
            // again.
            OxalInfoMessage(u"Πρόβλημα στην Ενημέρωση Εγγραφής στον Πίνακα CaseEnshmaQ!!"_s);
        }
    }
}

// An action without a stored row yields an empty text, and then no box opens.
void TOneEnClass::Show_En_RecInfo()
{
    const QString text = En_RecInfoText();
    if (!text.isEmpty())
        OxalMessageDlgNoEsc(text, mkInformation, {u"&ΟΚ"_s});
}

QString TOneEnClass::En_RecInfoText()
{
    const TOneEnClassData &d = EData;
    if (d.En_ID < 0)
        return {};
    // Passing both values in one arg call fills the places in a single pass, so a percent sign
    // inside an inserted text is not taken for another place.
    const QString where = u"Πίνακας: <b>%1</b> ● ID Εγγραφής: <b>%2</b><hr><br>ID Υπόθεσης / Νήματος<br>όπου ανήκει"_s
                              .arg(d.DbTblName, winID(d.En_ID))
        + WinInfoIndent + u": <b>%1</b> / <b>%2</b><br><br>"_s.arg(winID(d.En_Ypoth), winID(d.En_Thread));
    // A last update of 0 means none is recorded and shows as "-".
    const QString history = Vell_RecordHistoryText(
        {Vell_RecordHistoryTime(d.En_When_Ins), Get_UserName(d.En_user_Ins), Vell_RecordHistoryTime(d.En_When_Upd),
         d.En_When_LUpd == 0 ? u"-"_s : Vell_RecordHistoryTime(d.En_When_LUpd), Get_UserName(d.En_User_Upd)});
    const QString type = u"<hr><br>ID Είδους Ενέργειας "_s + WinInfoIndent
        + u":  <b>%1</b><br>Ιεραρχ.Κωδ.Ενέργειας "_s.arg(winID(d.En_Categ)) + WinInfoIndent
        + u":  %1"_s.arg(Vell_TreeCodeDisplay(d.En_TreeCode));
    return where + history + type + invoiceInfo();
}

// Only economic actions have an external invoice.
QString TOneEnClass::invoiceInfo()
{
    if (!Is_EcoType(EData.En_TreeCode))
        return {};
    auto invoice = newQuery();
    invoice->setSQL(u"select * from T_EXT_INVOICES where EINV_LAWENID=?"_s);
    invoice->setParams({EData.En_ID});
    invoice->OxalOpen();
    if (invoice->isEmpty())
        return {};
    const TOxalField &date = invoice->fieldByName(u"EINV_EXT_DATE"_s);
    // A null date becomes 0 here and an empty text below, so the box shows no made-up date.
    const TDateTime when = date.isNull() ? 0 : Oxal_FromQDateTime(date.asDateTime());
    const QString kind = EDisp.En_ExtInvID == u"2"_s ? u"Λογιστικοποίησης"_s : u"Αναφοράς σε Λογ/ριο"_s;
    // The description is free text. It goes in with the other values in one arg call, so something
    // like "%1" in it is shown as written.
    return u"<br><hr><br><b>Στοιχεία %1:</b><br><br>Νο: <b>%2</b> Ημερ: <b>%3</b><br><u>Περιγραφή:</u><br>  %4"_s.arg(
        kind, invoice->fieldByName(u"EINV_EXT_TYPENUM"_s).asString(),
        when == 0 ? QString() : Oxal_FormatDateTime(u"dd.mm.yyyy"_s, when),
        invoice->fieldByName(u"EINV_DESCR"_s).asString());
}

void TOneEnClass::Ask_For_Copy_2Other_Cases()
{
    // Uses the undo copies and not EData or EDisp, so changes made to the record since those were
    // taken do not affect which action and case are passed on.
    Vell_Routes().Cases.Vell_ShowCopyEn2OtherCases.Run(u"Αντιγραφή Ενέργειας σε Άλλες Υποθέσεις"_s, OrgEData.DbTblID, OrgEData.En_ID, OrgEData.En_Ypoth, OrgEDisp.CaseAntiID, OrgEDisp.CaseCustID);
}
