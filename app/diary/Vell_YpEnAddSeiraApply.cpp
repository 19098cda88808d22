// Applying a series: the checks, then one new action per row of the series
// in serial order, each dated from its base action, handed to the window of
// the case's actions as a new, unsaved action.
#include "Vell_YpEnAddSeira.h"

#include "Vell_CalcDateLimits.h"
#include "Vell_DefASeira.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <OxalGlobals.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_YpEnF.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStringList>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The pseudo-action whose lock opens the case window for the whole series.
constexpr int SeiraLockTable = 10000;
constexpr int SeiraLockAction = -1000;
// Table number that marks an action as one with amounts; applyRowAmounts leaves the debit and
// credit of any other action untouched.
constexpr int EconomTable = 2048;

const QString NoThreadText = u"Δεν έχετε επιλέξει Νήμα!"_s;
const QString NoDateText = u"Δεν έχετε ορίσει καμμία Ημερομηνία!"_s;
const QString NoRegionQuestion =
    u"Δεν έχετε ορίσει Δικαστήριο ή στην κάρτα Δικαστήριου δεν έχετε ορίσει το πεδίο Χώρα/Περιοχή.<br>Χωρίς τον "
    "προσδιορισμό Περιοχής πιθανόν να υπάρξει λάθος υπολογισμός τών ημερομηνιών!"_s;
const QString NoBaseText = u"Σφάλμα στον υπολογισμό Στοιχείων Ενέργειας"_s;
// The actions window refuses to store an action without a date.
const QString UndatedStepsText =
    u"Οι παρακάτω Ενέργειες της Σειράς προστέθηκαν χωρίς Ημερομηνίες, γιατί η Ενέργεια από την οποία εξαρτώνται δεν "
    "έχει την ημερομηνία από την οποία μετράει η προθεσμία. Ορίστε τις πριν από την Καταχώρηση:<br>%1"_s;
const QString DoneQuestion =
    u"Η εισαγωγή των ενεργειών ολοκληρώθηκε!<br>Θέλετε να κλείσει η παρούσα φόρμα;"_s;

int seiraInt(const TOxalDataSet &rows, const QString &field)
{
    return rows.fieldByName(field).asInteger();
}

// A cell of the case window's table by row position.
QVariant baseCell(const TOxalDataSet &rows, int row, const QString &field)
{
    return rows.valueAt(row, rows.fieldIndex(field));
}

// The base's date, or none when it has no date to count from.
QDate baseDate(const TOxalDataSet &rows, int row, const QString &field)
{
    const int index = rows.fieldIndex(field);
    if (rows.isNullAt(row, index))
        return {};
    const QVariant value = rows.valueAt(row, index);
    // The column may arrive as a date with a time or as a plain date; the time is dropped because
    // the limit is counted from a whole day.
    const QDate day = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    // A day up to the end of 1900 counts as no date: 1900-12-31 gives none, 1901-01-01 is kept.
    return day.isValid() && day.year() > 1900 ? day : QDate();
}

// Searches row by row and returns the first match, or -1. To applyBaseAction -1 means the base
// action is missing, to freeTemporaryID it means the ID can be used.
int rowOfActionID(const TOxalDataSet &rows, int enId)
{
    const int id = rows.fieldIndex(u"EN_ID"_s);
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, id).toInt() == enId)
            return row;
    return -1;
}

} // namespace

// The case window must have entered edit mode before applyRows runs, since the new actions go into
// that window. Each early return comes before that point, so it leaves no action behind.
void TYpEnAddSeiraF::UpDateDbLExecute()
{
    if (!m_template || !Oxal_TypedDatesReadable(this) || !checksPass())
        return;
    Oxal_GuardedRun(UpDateDbL->text(), [this] {
        readSeiraRows();
        // Closes the rows on every way out, also when the case window is missing or refuses edit
        // mode.
        const auto closeRows = qScopeGuard([this] { SeiraRowsQ->close(); });
        TYpEnF *window = caseWindow();
        if (!window || !window->SpecialEnterEditMode(SeiraLockTable, SeiraLockAction))
            return;
        const QStringList undated = applyRows(*window);
        if (!undated.isEmpty())
            OxalInfoMessage(UndatedStepsText.arg(undated.join(u"<br>"_s)));
        askToClose();
    });
}

// One of the two dates is enough, so a form with just a limit date passes. The missing region is
// the one point the user may override; a series ID of 0 stops the run without a message.
bool TYpEnAddSeiraF::checksPass()
{
    if (NhmaCB->currentIndex() < 0) {
        OxalInfoMessage(NoThreadText);
        return false;
    }
    if (DateE->Date() == 0 && LimDateE->Date() == 0) {
        OxalInfoMessage(NoDateText);
        return false;
    }
    // The answer 2 is the second button, «Συνέχισε»; any other answer stops the series.
    if (m_courtRegion == 0
        && OxalMessageDlg(NoRegionQuestion, mkWarning, {u"^Ά&κυρο"_s, u"Συνέχισε"_s}, 1) != 2)
        return false;
    return m_seiraId != 0;
}

// The order by PRODET_SERIAL matters to applyBaseAction: a row finds its base only if the base's
// row was handled earlier in the same run.
void TYpEnAddSeiraF::readSeiraRows()
{
    SeiraRowsQ->close();
    SeiraRowsQ->setSQL(u"select * from T_PROCESS_DET where PRODET_PROCESS=? order by PRODET_SERIAL"_s);
    SeiraRowsQ->setParams({m_seiraId});
    SeiraRowsQ->OxalOpen();
}

// Returns one HTML-escaped line for each row whose base had no date to count from. The rows build
// on one another, so each action is finished and sent to the window before the next row is
// prepared.
QStringList TYpEnAddSeiraF::applyRows(TYpEnF &window)
{
    QStringList undated;
    window.EnView->beginUpdate();
    // Also thaws the view if a row throws; otherwise the window would stay frozen.
    const auto unfreeze = qScopeGuard([&window] { window.EnView->endUpdate(); });
    takeFormIntoTemplate();
    // Serials left from an earlier run would lead to that run's actions.
    m_serialMap.clear();
    bool first = true;
    for (SeiraRowsQ->first(); !SeiraRowsQ->eof(); SeiraRowsQ->next()) {
        const TOxalDataSet &row = *SeiraRowsQ;
        prepareWorkingAction(window, row);
        // The first row keeps the form's dates and texts and its PRODET_BASE is not looked at. A
        // base that cannot be found reports itself and returns true, so it does not enter this
        // list.
        if (!first && !applyBaseAction(window, row))
            undated << u"Νο %1: «%2»"_s.arg(seiraInt(row, u"PRODET_SERIAL"_s))
                           .arg(OxalHTMLEscape(Get_ET_Descr(m_working->EData.En_Categ)));
        applyRowStatus(row);
        applyRowAmounts(row);
        // Sent last, with status, amounts and dates in place. Later rows look for their base in
        // the window's table, not in m_working, which the next row overwrites.
        m_working->Send_EnClass_2_OneCaseEnerg_Form(&window);
        first = false;
    }
    return undated;
}

// Runs once before the loop, so every working action starts with the form's values;
// applyBaseAction then clears them for the rows after the first.
void TYpEnAddSeiraF::takeFormIntoTemplate()
{
    TOneEnClassData &data = m_template->EData;
    data.En_Memo = MemoE->toPlainText();
    data.En_UsrStr1 = LektikoE->text();
    data.En_Date = DateE->Date();
    data.En_LimDate = LimDateE->Date();
}

// A copy of the template as a new action of the row's type, with its table,
// its user fields, the case's names and the chosen thread.
void TYpEnAddSeiraF::prepareWorkingAction(TYpEnF &window, const TOxalDataSet &row)
{
    // One object serves all rows; assigning the template again replaces what the previous row left
    // in it.
    TOneEnClass &action = *m_working;
    action.EData.Assign(m_template->EData);
    action.EDisp.Assign(m_template->EDisp);
    action.NewInsertedRec = true;
    action.DirectDbUpd = false;
    action.BaseForm = &window;
    action.BaseForm_IntWindKind = CaseActionsKind;
    action.EData.En_ID = freeTemporaryID(window);
    action.EData.En_Categ = seiraInt(row, u"PRODET_ENTYPE"_s);
    const bool known = Get_ET_Descr(action.EData.En_Categ) != u"???"_s;
    const QString treeCode = known ? Appl_Info->Var_Arr[2].toString() : QString();
    m_typeHasStatus = known && Appl_Info->Var_Arr[3].toBool();
    action.EDisp.En_Has_Status = m_typeHasStatus ? u"+"_s : u"-"_s;
    action.SetTreeCode(treeCode);
    action.CreateUpd_UserDefObjArr();
    action.EData.UserDefValArr.clear();
    TOneEnClassDisp &disp = action.EDisp;
    disp.CaseAntiID = window.yp_antiid;
    disp.CaseAntiName = window.yp_antiname;
    disp.CaseCustID = window.yp_custid;
    disp.CaseCustName = window.yp_custname;
    disp.CaseARc1 = window.yp_arc1;
    disp.CaseArc2 = window.yp_arc2;
    disp.CaseID = window.rec_id.toInt();
    action.EData.En_user_Ins = User_Info ? User_Info->User_id : 0;
    // Lets later rows find this action: if serial 3 was made with ID -12, a later PRODET_BASE of 3
    // leads to -12. A repeated serial replaces the earlier entry.
    m_serialMap.insert(seiraInt(row, u"PRODET_SERIAL"_s), action.EData.En_ID);
    action.EData.En_Thread = NhmaCB->currentData().toInt();
    action.Get_Disp_Info();
}

// Every action follows the row's status rule, the first one too.
void TYpEnAddSeiraF::applyRowStatus(const TOxalDataSet &row)
{
    TOneEnClassData &data = m_working->EData;
    // m_typeHasStatus belongs to the row prepareWorkingAction handled last, so that call must come
    // first. A type without a status gets "*"; otherwise the SeiraRowPending bit gives "-" and its
    // absence "+".
    if (!m_typeHasStatus)
        data.En_Status = u"*"_s;
    else
        data.En_Status = seiraInt(row, u"PRODET_ATTR"_s) & SeiraRowPending ? u"-"_s : u"+"_s;
}

void TYpEnAddSeiraF::applyRowAmounts(const TOxalDataSet &row)
{
    TOneEnClassData &data = m_working->EData;
    if (data.DbTblID != EconomTable)
        return;
    data.En_Debit = row.fieldByName(u"PRODET_DEBIT"_s).asFloat();
    data.En_Credit = row.fieldByName(u"PRODET_CREDIT"_s).asFloat();
}

// A further action starts empty of the first one's own values and takes its
// dates and persons from its base action, the one made for PRODET_BASE.
bool TYpEnAddSeiraF::applyBaseAction(TYpEnF &window, const TOxalDataSet &row)
{
    TOneEnClassData &data = m_working->EData;
    TOneEnClassDisp &disp = m_working->EDisp;
    data.En_Dep = 0;
    data.En_Edik = 0;
    data.En_Symb = 0;
    // The names are reset with the IDs, or the first action's persons would still show beside an
    // ID of 0.
    disp.DEPName = NoPersonText;
    disp.EDIKName = NoPersonText;
    disp.SymbName = NoPersonText;
    data.En_UsrStr1.clear();
    data.En_Memo.clear();
    data.En_Date = 0;
    data.En_LimDate = 0;
    // Two steps, from serial to temporary ID and from ID to table row. If either fails the user is
    // told and the action goes on undated; true keeps it out of the list of undated steps, whose
    // message gives a different reason.
    const auto base = m_serialMap.constFind(seiraInt(row, u"PRODET_BASE"_s));
    const int baseRow = base == m_serialMap.cend() ? -1 : rowOfActionID(*window.AllEnT, *base);
    if (baseRow < 0) {
        OxalInfoMessage(NoBaseText);
        return true;
    }
    // The copying follows even when no date could be counted, so an undated action still gets its
    // texts and persons.
    const bool dated = countFromBase(row, *window.AllEnT, baseRow);
    copyFromBase(row, *window.AllEnT, baseRow, window);
    return dated;
}

// Counts PRODET_DATEDIF from one of the base's two dates and writes the result into either, both
// or neither of the action's dates, as the row's bits say. False means the base had no usable
// date, and both dates stay 0.
bool TYpEnAddSeiraF::countFromBase(const TOxalDataSet &row, const TOxalDataSet &base, int baseRow)
{
    const int attr = seiraInt(row, u"PRODET_ATTR"_s);
    const QDate start =
        baseDate(base, baseRow, attr & SeiraRowFromLimDate ? u"EN_LIMDATE"_s : u"EN_DATE"_s);
    if (!start.isValid())
        return false;
    int flags = row.fieldByName(u"PRODET_USEHOL"_s).asString() == u"+"_s ? DateLimit_WorkingDays : 0;
    int count = seiraInt(row, u"PRODET_DATEDIF"_s);
    // The sign gives only the direction: -15 with PRODET_USEHOL "+" becomes a count of 15 with
    // DateLimit_WorkingDays and DateLimit_Backwards set. A count of 0 stays a forward one.
    if (count < 0) {
        count = std::abs(count);
        flags |= DateLimit_Backwards;
    }
    if (attr & SeiraRowSkipAugust)
        flags |= DateLimit_NoAugust;
    const TDateTime result = Oxal_FromQDate(Calc_DateLimit(*HolidaysQ, count, m_courtRegion, nullptr, flags, start));
    if (attr & SeiraRowIntoDate)
        m_working->EData.En_Date = result;
    if (attr & SeiraRowIntoLimDate)
        m_working->EData.En_LimDate = result;
    return true;
}

// Memo, court and user have a second source, the row or the case window, when their bit is off.
// Wording, bailiff and lawyer then stay cleared, and En_CustSt stays as the template gave it.
void TYpEnAddSeiraF::copyFromBase(const TOxalDataSet &row, const TOxalDataSet &base, int baseRow,
                                  const TYpEnF &window)
{
    const int attr = seiraInt(row, u"PRODET_ATTR"_s);
    TOneEnClassData &data = m_working->EData;
    TOneEnClassDisp &disp = m_working->EDisp;
    const auto cellInt = [&](const QString &field) { return baseCell(base, baseRow, field).toInt(); };
    const auto cellText = [&](const QString &field) { return baseCell(base, baseRow, field).toString(); };
    data.En_Memo = attr & SeiraRowCopyMemo ? cellText(u"EN_MEMO"_s) : row.fieldByName(u"PRODET_INFO"_s).asString();
    if (attr & SeiraRowCopyWording)
        data.En_UsrStr1 = cellText(u"EN_USRSTR1"_s);
    data.En_Dikast = attr & SeiraRowCopyCourt ? cellInt(u"EN_DIKAST"_s) : window.yp_dikastid;
    data.En_User = attr & SeiraRowCopyUser ? cellInt(u"EN_USER"_s) : window.Case_MainUser;
    if (attr & SeiraRowCopyBailiff) {
        data.En_Dep = cellInt(u"EN_DEP"_s);
        disp.DEPName = PersonText(data.En_Dep, cellText(u"DEP_NAME"_s));
    }
    if (attr & SeiraRowCopyLawyer) {
        data.En_Edik = cellInt(u"EN_EDIK"_s);
        disp.EDIKName = PersonText(data.En_Edik, cellText(u"EDIK_NAME"_s));
    }
    if (attr & SeiraRowCopyCustSt)
        data.En_CustSt = cellInt(u"EN_CUSTST"_s);
    // Called again because the court, user and persons set here came after the call in
    // prepareWorkingAction.
    m_working->Get_Disp_Info();
}

// The case window's counter gives the ID; one its table already holds (a new
// action made there by another road) is passed over, so that no new action
// is written over another.
int TYpEnAddSeiraF::freeTemporaryID(TYpEnF &window) const
{
    int id = window.Get_NextNegRecID_ByForm();
    // The loop relies on each call of the counter giving another number.
    while (rowOfActionID(*window.AllEnT, id) >= 0)
        id = window.Get_NextNegRecID_ByForm();
    return id;
}

// Any answer but the second button leaves the form open, and the series can be applied again, with
// its rows read anew.
void TYpEnAddSeiraF::askToClose()
{
    if (OxalMessageDlg(DoneQuestion, mkQuestion, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1) == 2)
        CloseWindow();
}
