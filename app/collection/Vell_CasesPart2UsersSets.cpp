// The distribution window's case list, its working sets and members, and
// the two ways the sets leave the window: the assignment and the record sets.
#include "Vell_CasesPart2Users.h"
#include "Vell_CasesPartBusy.h"
#include "Vell_CollUserPick.h"
#include "Vell_CollCaseList.h"
#include "Vell_CasesPartSets.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_ClientParamByName.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_Types.h>
#include <Vell_Fields.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableView>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The cap counts comma-separated pieces, blank and repeated ones included, not the sets that come
// out of them.
constexpr int MaxTypedHandlers = 100;

void partMessage(const QString &text)
{
    OxalMessageDlg(text, mkInformation, {Oxal_MsgOKCaption()}, 1);
}

QString partLine(const QStringList &parts)
{
    return parts.join(QString());
}

} // namespace

// The three columns put before the case list start empty for every case. The '|' has to stay equal
// to Vell_NoSetList, because Add2Set and AssignFrom compare the whole text with it to tell a case
// that is in no set.
QString TVellCasesPartF::caseListSql() const
{
    return Vell_CollCaseListSql(u"select \n"
                                "0 TEMP_SEL, cast('|' as blob sub_type text) TEMP_SET, cast(0.0 as EMONEY_TYPE) YP_VALUE,"_s,
                                QString(), u"CURRENT_CCC_USER"_s, TheSet.SetID);
}

bool TVellCasesPartF::DisplaySet()
{
    bool dropSets = true;
    // With no sets there is nothing to ask, and dropSets stays true, which also clears the focused
    // set number.
    if (!SumMT->isEmpty()) {
        const int answer =
            OxalMessageDlg(u"Τα υπάρχοντα επιμέρους Set θέλετε να διαγραφούν ή απλώς νά μηδενιστούν;"_s, mkQuestion,
                           {Oxal_MsgCancelCaption(), u"Μηδενισμός"_s, u"^Διαγραφή"_s}, 1);
        // Buttons count from 1 in the order given: 2 zeroes the sets, 3 deletes them. Any other
        // answer leaves before the case list or a set is touched.
        if (answer != 2 && answer != 3)
            return false;
        dropSets = answer == 3;
    }
    CaseQ->close();
    // Members go whichever answer was given, since the rows about to be loaded all start in no
    // set. Members kept from before would disagree with them.
    dropMembers(dropSets);
    CaseQ->setSQL(caseListSql());
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->GetMulti({CaseQ});
    // Only this mode needs values from a second query, and they are written into the rows of
    // CaseQ, so the list has to be loaded first.
    if (ValueModeNow() == ValueAction)
        readCaseValues();
    makeCaseColumns();
    return true;
}

// Fills YP_VALUE with debit minus credit of the chosen category for each case: debits of 300 and
// 120 against a credit of 100 give 320. A case without such entries brings no row and keeps the 0
// from the list query. The loop moves the current row of CaseQ.
void TVellCasesPartF::readCaseValues()
{
    ValueQ->close();
    ValueQ->setSQL(u"select EN_YPOTH,coalesce(sum(EN_DEBIT),0)-coalesce(sum(EN_CREDIT),0) CASE_VALUE from T_ECONOM "
                   "join T_RECSET_DET on RSD_REC=EN_YPOTH where RSD_RECSET=%1 and EN_CATEG=%2 group by EN_YPOTH"_s
                       .arg(TheSet.SetID)
                       .arg(EntypeB->IntValue));
    ValueQ->OxalOpen();
    TVell_CasesPartBusy busy(*this, u"Εύρεση Αξίας"_s, ValueQ->recordCount());
    for (ValueQ->first(); !ValueQ->eof(); ValueQ->next()) {
        busy.Step();
        if (!locateCase(ValueQ->fieldByName(u"EN_YPOTH"_s).asInteger()))
            continue;
        CaseQ->edit();
        CaseQ->fieldByName(u"YP_VALUE"_s).setFloat(ValueQ->fieldByName(u"CASE_VALUE"_s).asFloat());
        CaseQ->post();
    }
    ValueQ->close();
}

void TVellCasesPartF::makeCaseColumns()
{
    const QStringList unwanted{u"CUST_ISFP"_s, u"ANTI_ISFP"_s, u"EDIK_ISFP"_s, u"ADIK_ISFP"_s, u"SYMB_ISFP"_s,
                               u"TEMP_SEL"_s};
    // Columns are created, and the stored layout restored, for the first set only. Later sets
    // reuse them, and only visibility and order are applied again.
    if (!m_columnsMade) {
        Create_cxView_Fields(View1, &unwanted, {u"YP_ID|1"_s}, true);
        SetCaption_byFieldName(View1, {u"YP_VALUE"_s, u"TEMP_SET"_s}, {u"Aξία Υπόθ."_s, u"Set Ανάθεσης"_s});
        Add2ViewArray({View1});
        Add2ViewNameArray({u"VIEW1"_s});
        // The index is that of the view registered just above, the last one in ViewArr.
        Custom_ReStore_AView(int(ViewArr.size()) - 1);
        m_columnsMade = true;
    }
    SetHidden_cxView_Fields(View1, {u"YP_VALUE"_s}, ValueModeNow() != ValueAction);
    // Comes after the restore, so these leading places win over the stored layout.
    orderCaseColumns();
}

// The case, its sets and the value being divided come first.
void TVellCasesPartF::orderCaseColumns()
{
    QStringList first{u"YP_ID"_s, u"TEMP_SET"_s};
    if (const QString value = caseValueColumn(); !value.isEmpty())
        first << value;
    // Places are filled from the left, so a later move does not disturb a column already placed.
    // With a value column the order is YP_ID 0, TEMP_SET 1, value 2.
    for (int place = 0; place < first.size(); ++place)
        if (TOxalGridColumn *column = View1->columnByFieldName(first.at(place)))
            View1->moveColumn(View1->indexOfColumn(column), place);
    View1->columnsChanged();
}

// Either deletes the sets, or keeps their numbers and handlers and zeroes their totals to match
// the emptied members. MaxSumID and MaxDetID are left alone, so new rows go on from the last
// numbers instead of reusing them.
void TVellCasesPartF::dropMembers(bool dropSets)
{
    DetMT->emptyTable();
    if (dropSets) {
        SumMT->emptyTable();
        // A focused number of 0 makes Add2Set and RemFromSetLExecute do nothing until a set is
        // focused again.
        CurrSUMID = 0;
        return;
    }
    for (SumMT->first(); !SumMT->eof(); SumMT->next()) {
        SumMT->edit();
        SumMT->fieldByName(u"SUM_CNT"_s).setInteger(0);
        SumMT->fieldByName(u"SUM_VALUE"_s).setFloat(0);
        SumMT->post();
    }
}

// Despite being const it moves CaseQ to the case, and callers count on that: setCaseList,
// caseValue and addMember all work on the current row. A closed list simply gives false.
bool TVellCasesPartF::locateCase(int caseID) const
{
    return CaseQ->isActive() && CaseQ->locate(u"YP_ID"_s, caseID);
}

// A case outside the list gives an empty text, which differs from the "|" of a listed case in no
// set. The current row of CaseQ moves.
QString TVellCasesPartF::SetListOf(int caseID) const
{
    return locateCase(caseID) ? CaseQ->fieldByName(u"TEMP_SET"_s).asString() : QString();
}

// Writes to the current row, so locateCase must have succeeded, or the caller must be walking the
// rows itself.
void TVellCasesPartF::setCaseList(const QString &list)
{
    CaseQ->edit();
    CaseQ->fieldByName(u"TEMP_SET"_s).setString(list);
    CaseQ->post();
}

QString TVellCasesPartF::caseValueColumn() const
{
    switch (ValueModeNow()) {
    // The first entry of the combo box stands for no field, so index 0, like no selection at all
    // (-1), gives an empty name.
    case ValueField: return FieldsCB->currentIndex() > 0 ? Vell_UsrFieldName(FieldsCB->currentData().toInt(), 0) : QString();
    case ValueAction: return u"YP_VALUE"_s;
    default: return {};
    }
}

// Of the current case.
double TVellCasesPartF::caseValue() const
{
    const QString column = caseValueColumn();
    const TOxalField *field = column.isEmpty() ? nullptr : CaseQ->findField(column);
    // Without a value column, or when the list lacks it, cases count as 0 and the sets show only
    // their number of cases.
    return field ? field->asFloat() : 0.0;
}

void TVellCasesPartF::note(const QString &kind, const QString &text)
{
    RemarksMemo->appendPlainText(kind + u"> "_s + text);
}

// User 0 marks a set without a handler and is never reported as taken, so several such sets can
// exist side by side. For a real user the answer keeps handlers to one set each.
bool TVellCasesPartF::userIsAHandler(int user) const
{
    return user != 0 && !SumMT->lookup(u"SUM_USER"_s, {user}, u"SUM_ID"_s).isNull();
}

// Set numbers run downwards: from a MaxSumID of 0, three calls give -1, -2 and -3. The newest set
// gets the focus, so cases added next go into it. Callers check for a handler who already has a
// set; this method does not.
void TVellCasesPartF::appendSet(int user)
{
    SumMT->append();
    SumMT->fieldByName(u"SUM_ID"_s).setInteger(--MaxSumID);
    SumMT->fieldByName(u"SUM_CNT"_s).setInteger(0);
    SumMT->fieldByName(u"SUM_VALUE"_s).setFloat(0);
    SumMT->fieldByName(u"SUM_USER"_s).setInteger(user);
    SumMT->post();
    FocusSet(MaxSumID);
}

void TVellCasesPartF::FocusSet(int setNumber)
{
    // An unknown number keeps the earlier focus.
    if (SumMT->locate(u"SUM_ID"_s, setNumber))
        CurrSUMID = setNumber;
    // Has to follow the change of CurrSUMID, because RemoveFromSet and RemoveAllFromSet take the
    // visible members to be those of the focused set.
    DetMT->refreshFilter();
}

// Works with differences, so no members are counted again: a set of 2 cases worth 500 that loses
// one worth 200 gets -1 and -200 and ends at 1 and 300.
void TVellCasesPartF::changeSetTotals(int setNumber, int countChange, double valueChange)
{
    // The set changed may not be the focused one, as when a case leaves all its sets, so the
    // current row is put back afterwards.
    const TOxalBookmark focused = SumMT->bookmark();
    if (SumMT->locate(u"SUM_ID"_s, setNumber)) {
        SumMT->edit();
        SumMT->fieldByName(u"SUM_CNT"_s).setInteger(SumMT->fieldByName(u"SUM_CNT"_s).asInteger() + countChange);
        SumMT->fieldByName(u"SUM_VALUE"_s).setFloat(SumMT->fieldByName(u"SUM_VALUE"_s).asFloat() + valueChange);
        SumMT->post();
    }
    SumMT->gotoBookmark(focused);
}

// The sets start without a handler and the last one stays focused. A count of 0 or less adds none.
void TVellCasesPartF::AddSets(int count)
{
    for (int i = 0; i < count; ++i)
        appendSet(0);
}

// Each typed entry that names a user gets a set of its own; the entries that
// name no user, and the users who have a set already, are named together in
// one message, so that a slip in one entry loses none of the others.
bool TVellCasesPartF::AddUsers(const QString &ids)
{
    // Without the user table no entry can be confirmed, so every entry that isn't blank is
    // reported as naming no user.
    TOxalDataSet *known = Oxal_GlobalsForm() ? Oxal_GlobalsForm()->UserT : nullptr;
    QStringList noUsers;
    QStringList withSets;
    bool added = false;
    const QStringList entries = ids.split(u',');
    for (const QString &typed : entries.first(std::min<qsizetype>(entries.size(), MaxTypedHandlers))) {
        const QString entry = typed.trimmed();
        qint32 user = 0;
        if (entry.isEmpty())
            continue;
        // Each entry is tested against the sets already made in this loop. With a known user 7,
        // "7, 7, x" gives one set, lists the second 7 as having a set and x as naming no user.
        if (!Oxal_TryStrToInt(entry, user) || user <= 0 || !known
            || known->lookup(u"USR_ID"_s, {user}, u"USR_ID"_s).isNull())
            noUsers.append(entry);
        else if (userIsAHandler(user))
            withSets.append(entry);
        else {
            appendSet(user);
            added = true;
        }
    }
    tellSkippedEntries(noUsers, withSets);
    return added;
}

void TVellCasesPartF::tellSkippedEntries(const QStringList &noUsers, const QStringList &withSets)
{
    QStringList lines;
    // These entries are raw typed text placed in an HTML message, hence the escaping. The entries
    // of the other list have already been read as integers.
    if (!noUsers.isEmpty())
        lines.append(u"Δεν αντιστοιχούν σε Χειριστή: <b>%1</b>"_s.arg(OxalHTMLEscape(noUsers.join(u", "_s))));
    if (!withSets.isEmpty())
        lines.append(u"Έχουν ήδη Set: <b>%1</b>"_s.arg(withSets.join(u", "_s)));
    if (!lines.isEmpty())
        OxalMessageDlg(lines.join(u"<br>"_s), mkWarning, {Oxal_MsgOKCaption()}, 1);
}

bool TVellCasesPartF::AddHandlerSet(int user)
{
    // The check on the number lets AddUserLExecute hand over the result of the user picker as it
    // is.
    if (user <= 0 || userIsAHandler(user))
        return false;
    appendSet(user);
    return true;
}

// Changes the current row of SumMT; members and totals stay as they are. A user who has a set,
// even this one, is refused, which keeps one set to a handler.
void TVellCasesPartF::SetHandler(int user)
{
    if (SumMT->isEmpty() || user <= 0 || userIsAHandler(user))
        return;
    SumMT->edit();
    SumMT->fieldByName(u"SUM_USER"_s).setInteger(user);
    SumMT->post();
}

void TVellCasesPartF::Add2Set(const QList<int> &caseIDs)
{
    if (CurrSUMID == 0 || !CaseQ->isActive())
        return;
    RemarksMemo->clear();
    TVell_CasesPartBusy busy(*this, u"Προσθήκη"_s, caseIDs.size());
    for (int caseID : caseIDs) {
        busy.Step();
        if (!locateCase(caseID)) {
            note(u"Err"_s, u"CaseID %1 not found!"_s.arg(caseID));
            continue;
        }
        const QString list = CaseQ->fieldByName(u"TEMP_SET"_s).asString();
        if (list != Vell_NoSetList) {
            // Tested before the multiple-set option, so a case already in the focused set gets its
            // own remark whether the option is on or off.
            if (Vell_SetListHas(list, CurrSUMID)) {
                note(u"Wrn"_s, u"CaseID %1 ήταν ήδη Ανατεθειμένο στο ίδιο Set!"_s.arg(caseID));
                continue;
            }
            // With the option off, a case of set -1 is refused by set -2. With it on, the case
            // joins both, and AssignFrom later goes by the first set in its list.
            if (!MultiSetOn->isChecked()) {
                note(u"Wrn"_s, u"CaseID %1 ήταν ήδη Ανατεθειμένο στά Set "_s.arg(caseID) + list + u"!"_s);
                continue;
            }
        }
        // A second check, on the member rows themselves: if the list and the members ever
        // disagreed, the case would otherwise be counted twice in the set.
        if (!DetMT->lookup(u"DET_SUM;YP_ID"_s, {CurrSUMID, caseID}, u"DET_ID"_s).isNull()) {
            note(u"Err"_s, u"CaseID %1 υπήρχε ήδη στό Set/Χειριστή!"_s.arg(caseID));
            continue;
        }
        addMember(caseID, list);
    }
}

// The current case joins the focused set.
void TVellCasesPartF::addMember(int caseID, const QString &list)
{
    const double value = caseValue();
    DetMT->append();
    DetMT->fieldByName(u"DET_ID"_s).setInteger(--MaxDetID);
    DetMT->fieldByName(u"DET_SUM"_s).setInteger(CurrSUMID);
    DetMT->fieldByName(u"YP_ID"_s).setInteger(caseID);
    // The value is kept in the member row, so a later removal subtracts exactly what was added,
    // even if the value mode has been changed in between.
    DetMT->fieldByName(u"YP_VALUE"_s).setFloat(value);
    DetMT->fieldByName(u"YP_ARC1"_s).setString(CaseQ->fieldByName(u"YP_ARC1"_s).asString());
    DetMT->post();
    changeSetTotals(CurrSUMID, 1, value);
    setCaseList(Vell_SetListAdd(list, CurrSUMID));
}

// Takes each case out of all its sets, not just the focused one.
void TVellCasesPartF::UndoAdd(const QList<int> &caseIDs)
{
    RemarksMemo->clear();
    TVell_CasesPartBusy busy(*this, u"Αναίρεση"_s, caseIDs.size());
    // With the filter on, dropCaseMembers would find only the visible members, and rows in other
    // sets would survive the emptied set list.
    DetMT->setFiltered(false);
    for (int caseID : caseIDs) {
        busy.Step();
        if (!locateCase(caseID)) {
            note(u"Err"_s, u"CaseID %1 not found!"_s.arg(caseID));
            continue;
        }
        setCaseList(Vell_NoSetList);
        dropCaseMembers(caseID);
    }
    DetMT->setFiltered(true);
}

// Every member row of the case, in every set; the members unfiltered.
void TVellCasesPartF::dropCaseMembers(int caseID)
{
    // A case has one row for each set it is in, so the search repeats until none is left.
    while (DetMT->locate(u"YP_ID"_s, caseID)) {
        // Set number and value come from the member row, so the totals must be changed before it
        // is deleted.
        changeSetTotals(DetMT->fieldByName(u"DET_SUM"_s).asInteger(), -1, -DetMT->fieldByName(u"YP_VALUE"_s).asFloat());
        DetMT->deleteRecord();
    }
}

void TVellCasesPartF::MasterSetRemove(const QList<int> &caseIDs)
{
    TVell_CasesPartBusy busy(*this, u"Αφαίρεση"_s, caseIDs.size());
    DetMT->setFiltered(false);
    for (int caseID : caseIDs) {
        busy.Step();
        // Members are dropped even when the case is no longer in the list, so no set goes on
        // counting it.
        dropCaseMembers(caseID);
        if (locateCase(caseID))
            CaseQ->deleteRecord();
    }
    DetMT->setFiltered(true);
}

// The sets as the stored assignments valid on the date make them: one set a
// handler, every case with a valid assignment its member.
void TVellCasesPartF::RecoverFrom(TDateTime date)
{
    ValueQ->close();
    ValueQ->setSQL(u"select CCC_CASE, CCC_USER from T_YPOTHES join t_recset_det on RSD_REC=YP_ID join "
                   "t_crosscase_coll on CCC_CASE=YP_ID where (RSD_RECSET=%1) and (RSD_ATTR>0) and "
                   "(:ADATE between CCC_BEGDATE and CCC_RENDDATE) order by CCC_USER"_s.arg(TheSet.SetID));
    ValueQ->setParams({});
    // The time of day is cut off, so the validity check works on whole days.
    Oxal_SetClientParamByName(*ValueQ, u"ADATE"_s, Oxal_ToQDate(std::floor(date)));
    ValueQ->OxalOpen();
    TVell_CasesPartBusy busy(*this, u"Αρχικοποίηση"_s, CaseQ->isActive() ? CaseQ->recordCount() : 0);
    SumMT->emptyTable();
    DetMT->emptyTable();
    // Numbering can start again at -1 because both tables were just emptied and every set list is
    // reset below.
    MaxSumID = 0;
    MaxDetID = 0;
    CurrSUMID = 0;
    for (CaseQ->first(); CaseQ->isActive() && !CaseQ->eof(); CaseQ->next()) {
        busy.Step();
        setCaseList(Vell_NoSetList);
    }
    busy.Phase(u"Ανάθεση Τιμών"_s, ValueQ->recordCount());
    // Starts without a value, so the first row opens a set whatever its user, 0 included.
    std::optional<int> handler;
    for (ValueQ->first(); !ValueQ->eof(); ValueQ->next()) {
        busy.Step();
        const int user = ValueQ->fieldByName(u"CCC_USER"_s).asInteger();
        // The query's order by CCC_USER keeps a handler's rows together, so a change of user is
        // enough to start a new set: users 5, 5, 9 give set -1 for 5 and set -2 for 9.
        if (handler != user)
            appendSet(user);
        handler = user;
        const int caseID = ValueQ->fieldByName(u"CCC_CASE"_s).asInteger();
        // A case missing from the list is skipped, though its handler's set has been made by then.
        // A case valid for two handlers joins both sets, whatever the multiple-set option says.
        if (locateCase(caseID))
            addMember(caseID, CaseQ->fieldByName(u"TEMP_SET"_s).asString());
    }
    ValueQ->close();
}

// Counts on the filter to show only members of the focused set, and on SumMT standing on that set,
// whose totals are zeroed in one step at the end. The cases keep their places in other sets.
void TVellCasesPartF::RemoveAllFromSet()
{
    RemarksMemo->clear();
    TVell_CasesPartBusy busy(*this, u"Αφαίρεση Όλων"_s, DetMT->recordCount());
    while (!DetMT->isEmpty()) {
        busy.Step();
        // Each deletion shortens the filtered rows, so the loop takes the first one again until
        // none is left.
        DetMT->first();
        if (locateCase(DetMT->fieldByName(u"YP_ID"_s).asInteger()))
            setCaseList(Vell_SetListRemove(CaseQ->fieldByName(u"TEMP_SET"_s).asString(), CurrSUMID));
        DetMT->deleteRecord();
    }
    SumMT->edit();
    SumMT->fieldByName(u"SUM_CNT"_s).setInteger(0);
    SumMT->fieldByName(u"SUM_VALUE"_s).setFloat(0);
    SumMT->post();
}

void TVellCasesPartF::RemoveFromSet(const QList<int> &caseIDs)
{
    RemarksMemo->clear();
    TVell_CasesPartBusy busy(*this, u"Αφαίρεση"_s, caseIDs.size());
    for (int caseID : caseIDs) {
        busy.Step();
        // The search sees only the filtered members, so a case that is in other sets alone is
        // noted as not found.
        if (!DetMT->locate(u"YP_ID"_s, caseID)) {
            note(u"Err"_s, u"CaseID %1 not found in Set: %2!"_s.arg(caseID).arg(CurrSUMID));
            continue;
        }
        // Reads the value from the member row, so it must come before the deletion.
        changeSetTotals(CurrSUMID, -1, -DetMT->fieldByName(u"YP_VALUE"_s).asFloat());
        DetMT->deleteRecord();
        if (!locateCase(caseID)) {
            note(u"Err"_s, u"CaseID %1 not found!"_s.arg(caseID));
            continue;
        }
        setCaseList(Vell_SetListRemove(CaseQ->fieldByName(u"TEMP_SET"_s).asString(), CurrSUMID));
    }
}

// Every case to its first set's handler, in one transaction: a refusal
// changes no case and keeps the sets.
bool TVellCasesPartF::AssignFrom(TDateTime date)
{
    QList<TVell_CaseHandler> cases;
    int unassigned = 0;
    for (CaseQ->first(); CaseQ->isActive() && !CaseQ->eof(); CaseQ->next()) {
        const QString list = CaseQ->fieldByName(u"TEMP_SET"_s).asString();
        // A set without a handler yields 0, which is not null, so its cases are passed on with
        // handler 0.
        const QVariant handler = SumMT->lookup(u"SUM_ID"_s, {Vell_SetListFirst(list)}, u"SUM_USER"_s);
        if (list == Vell_NoSetList)
            ++unassigned;
        else if (!handler.isNull())
            cases << TVell_CaseHandler{CaseQ->fieldByName(u"YP_ID"_s).asInteger(), handler.toInt()};
    }
    // One case in no set is enough to refuse the whole assignment, before anything is sent to the
    // server.
    if (unassigned > 0) {
        partMessage(u"Υπάρχουν %1 μη ανατεθειμένες υποθέσεις!<br>Η ενέργεια δεν μπορεί να προχωρήσει!"_s.arg(unassigned));
        return false;
    }
    try {
        // Lives inside the try block, so the busy state has ended before either message appears.
        TVell_CasesPartBusy busy(*this, u"Ανάθεση σε Χειριστή"_s, 1);
        Vell_AssignCaseHandlers(*BatchQ, cases, date, User_Info ? User_Info->User_id : 0);
    } catch (const EOxalServerError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Oxal_MsgCancelCaption()});
        return false;
    }
    partMessage(u"Η ανάθεση πραγματοποιήθηκε!"_s);
    return true;
}

bool TVellCasesPartF::StoreSets(const QString &baseName, bool addHandler, bool handlerOwns, bool isPublic)
{
    int filled = 0;
    // Counts the sets that have cases, which is the number of IDs to reserve. The test must stay
    // the same as the one that skips empty sets further down, or the IDs would not match the sets.
    for (SumMT->first(); !SumMT->eof(); SumMT->next())
        filled += SumMT->fieldByName(u"SUM_CNT"_s).asInteger() > 0;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (filled == 0 || !dm)
        return false;
    // Held in an optional so that it can be ended before the closing message; an early return ends
    // it too.
    std::optional<TVell_CasesPartBusy> busy;
    busy.emplace(*this, u"Προετοιμασία Βάσης"_s, 1);
    RecSetQ->close();
    // Both queries ask for ID -1, as they are opened only to have new rows appended.
    RecSetQ->setSQL(u"select * from T_RECSETS where RST_ID=-1"_s);
    RecDetQ->close();
    RecDetQ->setSQL(u"select * from T_RECSET_DET where RSD_ID=-1"_s);
    dm->GetMulti({RecSetQ, RecDetQ});
    // One call reserves the IDs for all filled sets, which are then handed out in turn: with 3
    // sets and a first ID of 501 they get 501, 502 and 503.
    int nextID = dm->Get_NewRec_ID(u"GEN_RST_ID"_s, filled);
    if (nextID < 0)
        return false;
    const int user = User_Info ? User_Info->User_id : 0;
    busy->Phase(u"Ανάθεση Τιμών"_s, SumMT->recordCount());
    // The members of every set are needed, not just the focused one's, so the inner loop compares
    // DET_SUM itself.
    DetMT->setFiltered(false);
    for (SumMT->first(); !SumMT->eof(); SumMT->next()) {
        busy->Step();
        const int count = SumMT->fieldByName(u"SUM_CNT"_s).asInteger();
        if (count <= 0)
            continue;
        const int handler = SumMT->fieldByName(u"SUM_USER"_s).asInteger();
        const QString name = partLine({baseName, addHandler ? u" "_s + Get_UserName(handler) : QString(),
                                       isPublic ? u" (PUBLIC)"_s : QString()});
        const int setID = nextID++;
        RecSetQ->append();
        // The handler becomes owner only if asked for and present; otherwise the current user
        // does. The name is cut to 128 characters after its suffixes have been added.
        const QList<std::pair<QString, QVariant>> values{
            {u"RST_ID"_s, setID}, {u"RST_USER_INS"_s, user}, {u"RST_USER_UPD"_s, user},
            {u"RST_USER"_s, handlerOwns && handler != 0 ? handler : user}, {u"RST_NUMOFRECS"_s, count},
            {u"RST_NUMOFRECS_ACT"_s, count}, {u"RST_DESCR"_s, name.left(128)}, {u"RST_ATTR"_s, 1},
            {u"RST_CATEG"_s, 0}, {u"RST_DEPT"_s, 0}, {u"RST_RECTYPE"_s, 34}};
        for (const auto &[field, value] : values)
            RecSetQ->fieldByName(field).setValue(value);
        RecSetQ->post();
        const int setNumber = SumMT->fieldByName(u"SUM_ID"_s).asInteger();
        for (DetMT->first(); !DetMT->eof(); DetMT->next()) {
            if (DetMT->fieldByName(u"DET_SUM"_s).asInteger() != setNumber)
                continue;
            RecDetQ->append();
            RecDetQ->fieldByName(u"RSD_RECSET"_s).setInteger(setID);
            // Each member took its own number from MaxDetID, so the detail rows differ from one
            // another in this batch.
            RecDetQ->fieldByName(u"RSD_ID"_s).setInteger(DetMT->fieldByName(u"DET_ID"_s).asInteger());
            RecDetQ->fieldByName(u"RSD_REC"_s).setInteger(DetMT->fieldByName(u"YP_ID"_s).asInteger());
            RecDetQ->fieldByName(u"RSD_ATTR"_s).setInteger(1);
            RecDetQ->fieldByName(u"RSD_RECTYPE"_s).setInteger(34);
            RecDetQ->post();
        }
    }
    DetMT->setFiltered(true);
    busy->Phase(u"Καταγραφή σε Βάση"_s, 1);
    // Heads and details go in the same call, because the details refer to the set IDs given above.
    // The working sets stay in the window whatever the result.
    const bool stored = dm->OxalSmartResolve({RecSetQ, RecDetQ}, false);
    busy.reset();
    partMessage(stored ? u"Τά Set δημιουργήθηκαν με επιτυχία"_s : u"H λειτουργία ΑΠΕΤΥΧΕ!"_s);
    return stored;
}

// Returns case IDs rather than row positions, so the caller may clear the selection or delete rows
// while working through them.
QList<int> TVellCasesPartF::selectedIDs(TOxalGridDBTableView *view, TOxalDataSet *data) const
{
    QList<int> ids;
    const int field = data->fieldIndex(u"YP_ID"_s);
    for (int row : view->selectedSourceRows())
        ids << data->valueAt(row, field).toInt();
    return ids;
}

void TVellCasesPartF::AddSetsLExecute()
{
    // Answers are read from Inp_Arr starting at 1, in the order of the fields. Text that isn't a
    // number turns into 0 and adds no set.
    if (OxalInputDlg(-1, -1, u"Προσθήκη Set"_s, u"Δώστε τόν Αριθμό τών Set"_s, u"INT|!Αριθμός||"_s))
        AddSets(Appl_Info->Inp_Arr[1].toInt());
}

void TVellCasesPartF::AddUsersLExecute()
{
    if (OxalInputDlg(-1, -1, u"Προσθήκη Set/Χειριστών"_s, u"Δώστε τα ID των Χειριστών χωρισμένα με ,"_s,
                     u"LSTR|!IDs||"_s))
        AddUsers(Appl_Info->Inp_Arr[1].toString());
}

void TVellCasesPartF::AddUserLExecute()
{
    AddHandlerSet(Vell_CollPickUser(AddUserL->text(), this, u"Επιλογή Χειριστή"_s));
}

void TVellCasesPartF::Add2SetLExecute()
{
    Add2Set(selectedIDs(View1, CaseQ));
    View1->table()->clearSelection();
}

void TVellCasesPartF::MasterSetRemoveRecsLExecute()
{
    // The IDs are collected first, since clearing the selection would leave nothing to remove.
    const QList<int> ids = selectedIDs(View1, CaseQ);
    View1->table()->clearSelection();
    MasterSetRemove(ids);
}

void TVellCasesPartF::RecoverCCCUserLExecute()
{
    // Today is offered as the date. Once accepted, RecoverFrom replaces all working sets without a
    // further question.
    if (OxalInputDlg(-1, -1, u"Ανάγνωση από Βάση Ανάθεσης σε Χειριστές"_s, u"Δώστε την ημερομηνία Ελέγχου"_s,
                     u"DATE|!Ημερομηνία|"_s + Oxal_FormatDateTime(u"dd/mm/yyyy"_s, Oxal_Today()) + u"|"_s))
        RecoverFrom(Appl_Info->Inp_Arr[1].toDouble());
}

void TVellCasesPartF::UndoAdd2SetLExecute()
{
    UndoAdd(selectedIDs(View1, CaseQ));
    View1->table()->clearSelection();
}

void TVellCasesPartF::RemFromSetLExecute()
{
    if (CurrSUMID == 0)
        return;
    // On the first page the whole focused set is emptied, after a question; on the others only the
    // selected members go, without one.
    if (Pages->currentIndex() != 0) {
        const QList<int> ids = selectedIDs(View3, DetMT);
        View3->table()->clearSelection();
        RemoveFromSet(ids);
        return;
    }
    const int handler = SumMT->fieldByName(u"SUM_USER"_s).asInteger();
    const QString question = u"Εϊσθε σίγουροι γιά την αφαίρεση όλων των εγγραφών<br>Set/Χειριστή :  %1 / %2 - %3"_s.arg(
        QString::number(CurrSUMID), QString::number(handler), Get_UserName(handler));
    if (OxalMessageDlg(question, mkQuestion, {Oxal_MsgCancelCaption(), OxalCap_Yes}, 1) == 2)
        RemoveAllFromSet();
}

void TVellCasesPartF::DoAssignCase2UserLExecute()
{
    const TDateTime today = std::floor(Oxal_Today());
    if (!OxalInputDlg(-1, -1, u"Ανάθεση σε Χειριστές"_s, u"Δώστε την ημερομηνία Ανάθεσης,"_s,
                      u"DATE|!Ημερομηνία|"_s + Oxal_FormatDateTime(u"dd/mm/yyyy"_s, today) + u"|"_s))
        return;
    // Cut to a whole day, so that ConfirmDate compares day with day and today itself needs no
    // question.
    const TDateTime date = std::floor(Appl_Info->Inp_Arr[1].toDouble());
    if (ConfirmDate(date))
        AssignFrom(date);
}

bool TVellCasesPartF::ConfirmDate(TDateTime date)
{
    // For today or later the second half is never evaluated, so no dialog opens. For an earlier
    // date only the second button, Yes, lets the assignment go on.
    return date >= std::floor(Oxal_Today())
           || OxalMessageDlg(u"Ορίσατε σαν Ημερομηνία Ανάθεσης Προγενέστερη Ημερομηνία<br><b>"_s
                              + Oxal_FormatDateTime(u"dddd, dd.mm.yyyy"_s, date)
                              + u"</b><br>Τυχόν Προϋπάρχουσες Αναθέσεις με προγενέστερη ημερομηνία<br>θα διαγραφούν!"
                                "<br>Θέλετε νά συνεχίσετε;"_s,
                             mkQuestion, {Oxal_MsgCancelCaption(), OxalCap_Yes}, 1)
                  == 2;
}

void TVellCasesPartF::UpdateSetsLExecute()
{
    // The four answers are passed by position, so the order of the fields in this text must match
    // the parameters of StoreSets.
    if (OxalInputDlg(-1, -1, u"Δημιουργία Set Εγγραφών"_s, u"Συμπληρώστε τις Παρακάτω Επιλογές...,"_s,
                     u"LSTR|!Βασικό Μέρος Ονόματος Set (max 40 χαρ/ρες)||\rCHECKBOX|Προσθήκη Χειριστή στό Όνομα|1|\r"
                     "CHECKBOX|Εφόσον υπάρχει Χειριστής γίνεται Κάτοχος|1|\rCHECKBOX|Public RecordSet (Ορατό σε "
                     "Όλους)|0|"_s))
        StoreSets(Appl_Info->Inp_Arr[1].toString(), Appl_Info->Inp_Arr[2].toBool(), Appl_Info->Inp_Arr[3].toBool(),
                  Appl_Info->Inp_Arr[4].toBool());
}
