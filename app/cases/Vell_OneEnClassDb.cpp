/*
 * Loads one action straight from its database table, saves it back, and runs single statements on
 * its row. Loading gathers the row, its stamp moves, invoicing state, threads, opponents and case
 * through one GetMulti call, then spreads them over EData, EDisp and the memory tables before the
 * undo copies are taken. Saving reads the row again, fills the fresh datasets from the members,
 * and hands them to SmartResolve together. The invoicing query opened by the load is kept for the
 * save, which leaves that state alone when the query is absent or closed.
 */
#include "Vell_OneEnClass.h"

#include "Vell_EnergSelects.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FieldLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

const QString OneEnInvoiced = u"Η Εγγραφή στο μεσοδιάστημα αφότου την ανοίξατε πέρασε σε στάδιο τιμολόγισης!<br>"
                              "Η Καταχώρηση Μεταβολής δεν Επιτρέπεται!!"_s;
const QString OneEnNotFound = u"Η Ενέργεια δεν υπάρχει πλέον στη Βάση Δεδομένων!"_s;

// Status of a move in the memory table. The load's select gives every move read from the database
// a constant 2, and writeStamps acts on the other three. The values are compared whole, never
// combined as flags.
enum TOneEnStampStatus { StampNew = 1, StampStored = 2, StampDeleted = 4, StampChanged = 8 };

int oneEnInt(const TOxalDataSet &row, const char *column)
{
    return row.fieldByName(QString::fromLatin1(column)).asInteger();
}

double oneEnFloat(const TOxalDataSet &row, const char *column)
{
    return row.fieldByName(QString::fromLatin1(column)).asFloat();
}

QString oneEnText(const TOxalDataSet &row, const char *column)
{
    return row.fieldByName(QString::fromLatin1(column)).asString();
}

// A null column becomes 0, so 0 is the record's mark for a date that is not set.
TDateTime oneEnWhen(const TOxalDataSet &row, const char *column)
{
    const TOxalField &field = row.fieldByName(QString::fromLatin1(column));
    return field.isNull() ? 0 : Oxal_FromQDateTime(field.asDateTime());
}

void oneEnSet(TOxalDataSet &row, const char *column, const QVariant &value)
{
    row.fieldByName(QString::fromLatin1(column)).setValue(value);
}

void oneEnSetWhen(TOxalDataSet &row, const char *column, TDateTime value)
{
    Oxal_SetFieldDateOrNull(row.fieldByName(QString::fromLatin1(column)), value);
}

// Yields 0 when no user information is present, and that 0 is then what the user columns receive.
int currentUser()
{
    return User_Info ? User_Info->User_id : 0;
}

} // namespace

// Table name and key fields matter for queries whose changes go back through SmartResolve; the
// read-only ones are made without arguments. The caller owns the result.
std::unique_ptr<TOxalKbmClientQuery> TOneEnClass::newQuery(const QString &table, const QString &keys)
{
    std::unique_ptr<TOxalKbmClientQuery> query(m_dm.NewQuery());
    query->setTableName(table);
    query->setKeyFields(keys);
    return query;
}

// Returns false, after telling the user, when the main row is gone. By then EData already carries
// the requested IDs and m_extAEIQ has been replaced, so a failed load does not leave the previous
// record intact.
bool TOneEnClass::LoadDirectly_FromDb(int SubTableID, int EnID)
{
    DirectDbUpd = true;
    EData.En_ID = EnID;
    EData.DbTblID = SubTableID;
    // Asked once, so that the selected columns, the list of queries to run and the final
    // takeStamps call agree. takeStamps reads columns that are in the row only if this was true
    // when the SQL was built.
    const bool stamps = stampsTracked();
    // Has to run before the loop below, which turns each entry of UserDefObjArr into a piece such
    // as ", FLD1". The leading comma continues the column list in front of it.
    CreateUpd_UserDefObjArr();
    QString userColumns;
    for (const TOneEnUserDefField &field : UserDefObjArr)
        userColumns += u", "_s + field.fld;
    const QString table = Vell_EnTableName(SubTableID);
    const QString id = QString::number(EnID);
    const QString code = QString::number(SubTableID);
    auto row = newQuery();
    // The table code and the status 2 are selected as constants, so a row read here has the same
    // two columns as a row of the actions window. For table 2048 the invoice is joined by the
    // action's ID; for the other tables -1 stands in its place, so an invoice of a 2048 action
    // with the same number is not picked up.
    row->setSQL(QStringList{
        u"select %1 PHYS_TABLEID, 2 ENCALC_MEMSTATUS,"_s.arg(code), Vell_EnergSelect_Cols(),
        Vell_EnergSelect_OwnCols(SubTableID) + (stamps ? Vell_EnergSelect_StampCols(SubTableID) : QString()),
        userColumns, u"from %1 "_s.arg(table), Vell_EnergSelect_Joins(),
        SubTableID == 2048 ? u"left join T_EXT_INVOICES on EINV_LAWENID=En_ID"_s
                           : u"left join T_EXT_INVOICES on EINV_LAWENID=-1"_s,
        u"left join t_ext_allen_info on En_ID=extaei_enid and extaei_subtable=%1"_s.arg(code),
        u"where En_ID=%1"_s.arg(id)});
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(row->SqlText());
    // AMOUNT is the type's value times the pieces: a value of 2.5 with 4 pieces gives 10. The
    // query is built in any case but only runs if it is put in the list of reads below.
    auto stampRows = newQuery();
    stampRows->setSQL(QStringList{
        u"select 2 ENSHMOVECALC_STATUS,"_s,
        u"t_ensh_moves.*, ENSHTY_VALUE, ENSHTY_CATEG, ENSHTY_VALUE*ENSHMOVE_PIECES AMOUNT "_s,
        u"from t_ensh_moves join T_ENSHMA_TYPES on ENSHTY_ID=ENSHMOVE_ENSHTYPE "_s,
        u"join %1 on En_ID=ENSHMOVE_ENID "_s.arg(table),
        u"where En_ID=%1 and ENSHMOVE_ENTABLE=%2"_s.arg(id, code)});
    // A member with table name and keys, unlike the local reads around it, because
    // writeInvoicingState later edits this same dataset and the save resolves it.
    m_extAEIQ = newQuery(u"T_EXT_ALLEN_INFO"_s, u"EXTAEI_ENID;EXTAEI_SUBTABLE"_s);
    m_extAEIQ->setSQL(QStringList{
        u"select extaei_enid,extaei_subtable,extaei_invstate,extaei_when_ins,extaei_when_upd,extaei_when_lupd"_s,
        u"from T_EXT_ALLEN_INFO where EXTAEI_ENID=%1 and EXTAEI_SUBTABLE=%2"_s.arg(id, code)});
    // Joined through the action's case, so this brings all threads of the case and not just the
    // one the action belongs to.
    auto threads = newQuery();
    threads->setSQL(QStringList{
        u"select THR_ID,THR_CASE,THR_DESCR,THR_CASENUM, Thr_Anti, THR_WHEN_INS, "_s,
        u"THR_WHEN_UPD, THR_USER_INS, THR_USER_UPD from T_THREADS join %1 on En_Ypoth=THR_CASE"_s.arg(table),
        u" where En_ID=%1"_s.arg(id)});
    auto opponents = newQuery();
    opponents->setSQL(QStringList{
        u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME, SY_PNAME, CRY_MAIN from T_SYNALL"_s,
        u"join T_CROSSYP on CRY_PERSON=SY_ID join %1 on En_Ypoth=CRY_YP"_s.arg(table),
        u" where En_ID=%1 and CRY_KIND=2"_s.arg(id)});
    // T_SYNALL is joined twice under two aliases, once for the opponent and once for the client.
    // Left joins keep the case row when either is missing.
    auto caseRow = newQuery();
    caseRow->setSQL(QStringList{
        u"select ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME,"_s, u"CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, "_s,
        u"YP_ARC1,YP_ARC2,YP_THEMA, YP_DIKAST,YP_USER,YP_STATUS,YP_CUST,YP_ANTI"_s, u",YP_PLACE"_s,
        u" from T_ypothes join %1 on En_Ypoth=YP_ID left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s.arg(table),
        u" left join T_SYNALL CUST on YP_CUST=CUST.SY_ID"_s, u"where En_ID=%1"_s.arg(id)});
    // The list holds plain pointers; the local queries stay owned by their unique_ptrs, which live
    // until the method returns, and m_extAEIQ by the record.
    QList<TOxalKbmClientQuery *> reads{row.get()};
    if (stamps)
        reads.append(stampRows.get());
    reads << m_extAEIQ.get() << threads.get() << opponents.get() << caseRow.get();
    m_dm.GetMulti(reads);
    // Only the action's own row decides whether the load succeeded. Empty threads, opponents or
    // stamps are ordinary results.
    if (row->isEmpty()) {
        OxalInfoMessage(OneEnNotFound);
        return false;
    }
    NewInsertedRec = false;
    UserCanBeChanged = true;
    SetTreeCode(oneEnText(*row, "ET_KODID"));
    m_threadMT->copyFrom(*threads);
    m_antiMT->copyFrom(*opponents);
    // Goes before takeCase, which takes the case ID from EData.En_Ypoth.
    takeRow(*row);
    takeCase(*caseRow);
    if (stamps)
        takeStamps(*row, *stampRows);
    makeUndoCopies();
    return true;
}

// Shared by the database load and by the actions window, so both selects must deliver these column
// names. A column added here usually needs its counterpart in writeRow and writeWindowRow too.
void TOneEnClass::takeRow(const TOxalDataSet &row, bool withSubject)
{
    TOneEnClassData &d = EData;
    d.En_ID = oneEnInt(row, "EN_ID");
    d.En_User = oneEnInt(row, "EN_USER");
    d.En_Categ = oneEnInt(row, "EN_CATEG");
    d.En_Thread = oneEnInt(row, "EN_THREAD");
    d.En_Dikast = oneEnInt(row, "EN_DIKAST");
    d.En_Ypoth = oneEnInt(row, "EN_YPOTH");
    d.En_Dep = oneEnInt(row, "EN_DEP");
    d.En_Edik = oneEnInt(row, "EN_EDIK");
    d.En_Symb = oneEnInt(row, "EN_SYMB");
    d.En_CustSt = oneEnInt(row, "EN_CUSTST");
    d.En_LandReg = oneEnInt(row, "EN_LANDREG");
    d.En_Int1 = oneEnInt(row, "EN_INT1");
    d.En_Int2 = oneEnInt(row, "EN_INT2");
    d.En_Int3 = oneEnInt(row, "EN_INT3");
    d.En_Int4 = oneEnInt(row, "EN_INT4");
    d.En_LG = oneEnInt(row, "EN_LG");
    d.En_user_Ins = oneEnInt(row, "CR_USER");
    d.En_User_Upd = oneEnInt(row, "UPD_USER");
    d.En_Date = oneEnWhen(row, "EN_DATE");
    d.En_Date2 = oneEnWhen(row, "EN_DATE2");
    d.En_LimDate = oneEnWhen(row, "EN_LIMDATE");
    // The column is stored with the action's date worked in (see Vell_StoredActionTime in
    // writeRow), while the member keeps only the time of day.
    d.En_Time = Vell_TimeOfDay(oneEnWhen(row, "EN_TIME"));
    d.En_When_Ins = oneEnWhen(row, "CR_DATE");
    d.En_When_Upd = oneEnWhen(row, "UPD_DATE");
    d.En_When_LUpd = oneEnWhen(row, "EN_WHEN_LUPD");
    d.En_Status = oneEnText(row, "EN_STATUS");
    d.En_Memo = oneEnText(row, "EN_MEMO");
    d.En_UsrStr1 = oneEnText(row, "EN_USRSTR1");
    // One column holds the whole duration and the record keeps it in two parts. Both writers put
    // the parts together again with Vell_JoinDuration, so the parts must be changed as a pair.
    Vell_SplitDuration(oneEnFloat(row, "EN_DURATION"), d.Duration_Days_OverADay, d.En_Duration);
    Vell_SplitDuration(oneEnFloat(row, "EN_DURATION_CONF"), d.Duration_Conf_Days_OverADay, d.En_Duration_Conf);
    // Only table 1024 has a subject, and the window's rows lack the column, hence the extra flag.
    if (d.DbTblID == 1024 && withSubject)
        d.En_Di_Subject = oneEnText(row, "EN_DI_SUBJECT");
    d.En_Credit = oneEnFloat(row, "EN_CREDIT");
    d.En_Debit = oneEnFloat(row, "EN_DEBIT");
    d.En_FName = oneEnText(row, "EN_FNAME");
    // Columns this record never writes.
    d.En_UsrStr2 = u"SKIP_FIELD"_s;
    d.En_Private = 0;
    d.En_Coll_Sent = oneEnText(row, "COLL_SENT");
    d.En_External_Sent = oneEnText(row, "EXT_SENT");
    d.En_Coll_SentDate = oneEnWhen(row, "COLL_SENTDATE");
    d.En_External_SentDate = oneEnWhen(row, "EXT_SENTDATE");
    d.En_CollMgr_SentDate = oneEnWhen(row, "MGR_SENTDATE");
    // A field the row lacks (not selected for the user) stays empty.
    for (int i = 0; i < UserDefObjArr.size(); ++i) {
        const TOxalField *value = row.findField(UserDefObjArr[i].fld);
        // UserDefValArr runs parallel to UserDefObjArr: the value at index i belongs to the field
        // at index i, and the writers rely on that.
        d.UserDefValArr[i] = value ? value->value() : QVariant();
    }
    EDisp.En_Has_Status = oneEnText(row, "ET_HASSTATUS");
    EDisp.DEPName = oneEnText(row, "DEP_NAME");
    EDisp.SymbName = oneEnText(row, "SYMB_NAME");
    EDisp.EDIKName = oneEnText(row, "EDIK_NAME");
    EDisp.En_ExtInvID = oneEnText(row, "ENCALC_EXTINVID");
    EDisp.En_ExtAEI_InvState = oneEnInt(row, "EXTAEI_INVSTATE");
}

// Needs EData.En_Ypoth in place. Get_Disp_Info comes last, when the case fields of EDisp have been
// filled.
void TOneEnClass::takeCase(const TOxalDataSet &caseRow)
{
    EDisp.CaseAntiID = oneEnInt(caseRow, "YP_ANTI");
    EDisp.CaseAntiName = oneEnText(caseRow, "ANTI_NAME");
    EDisp.CaseCustID = oneEnInt(caseRow, "YP_CUST");
    EDisp.CaseCustName = oneEnText(caseRow, "CUST_NAME");
    EDisp.CaseARc1 = oneEnText(caseRow, "YP_ARC1");
    EDisp.CaseArc2 = oneEnText(caseRow, "YP_ARC2");
    EDisp.CaseID = EData.En_Ypoth;
    Get_Disp_Info();
}

// To be called only for a row selected with the stamp columns.
void TOneEnClass::takeStamps(const TOxalDataSet &row, const TOxalDataSet &stamps)
{
    EDisp.En_Has_Enshma = oneEnText(row, "HAS_ENSHMOVES");
    EDisp.EnshmaVal = oneEnFloat(row, "ENCALC_ENSHMAVAL");
    m_enshmaMT->copyFrom(stamps);
}

// A negative ID marks an action not yet stored, which no invoice can refer to, so the query is
// spared. Otherwise a single invoice row is enough to answer true.
bool TOneEnClass::reachedInvoicing()
{
    if (SkipExternalLG_DbUpd || EData.En_ID < 0)
        return false;
    auto invoices = newQuery();
    invoices->setSQL(u"select * from T_EXT_INVOICES where EINV_LAWENID=%1"_s.arg(EData.En_ID));
    invoices->OxalOpen();
    return !invoices->isEmpty();
}

// The argument is ignored. False means that the action has been invoiced, that no new ID was
// obtained, or that SmartResolve failed; a dataset that refuses a post raises TOxalDataSetError
// instead, before anything is resolved.
bool TOneEnClass::SaveDirectly2Db(int)
{
    // Asked again at each save, because the invoice may have been made while the action was open.
    if (reachedInvoicing()) {
        OxalMessageDlgNoEsc(OneEnInvoiced, mkWarning, {u"Ά&κυρο"_s});
        return false;
    }
    const bool stamps = stampsTracked() && !SkipEnshmaDbUpd;
    // The update queries are created on the first save that needs them and then kept, so each
    // later save only gives them new SQL.
    if (!m_dbUpdQ)
        m_dbUpdQ = newQuery(EData.DbTblName, u"EN_ID"_s);
    if (stamps && !m_dbEnshmaQ)
        m_dbEnshmaQ = newQuery(u"T_ENSH_MOVES"_s, u"ENSHMOVE_ID"_s);
    m_dbUpdQ->close();
    // The temporary ID must give way before the SQL is built and before stamps and invoicing state
    // copy it. With -3 and a generator answer of 5120, the select looks for 5120, finds nothing,
    // and writeRow appends. If a later step fails, 5120 stays in EData and the next attempt uses
    // it without drawing another.
    if (EData.En_ID < 0) {
        const int id = m_dm.Get_NewRec_ID(Vell_EnTableGenerator(EData.DbTblID), 1);
        if (id < 0)
            return false;
        EData.En_ID = id;
    }
    m_dbUpdQ->setSQL(u"select * from %1 where En_ID=%2"_s.arg(EData.DbTblName).arg(EData.En_ID));
    if (stamps) {
        m_dbEnshmaQ->setSQL(QStringList{u"select"_s, u"t_ensh_moves.*"_s, u"from t_ensh_moves "_s,
                                        u"where ENSHMOVE_ENID=%1 and ENSHMOVE_ENTABLE=%2"_s.arg(EData.En_ID)
                                            .arg(EData.DbTblID)});
        m_dm.GetMulti({m_dbUpdQ.get(), m_dbEnshmaQ.get()});
    } else {
        m_dbUpdQ->OxalOpen();
    }
    // These calls only fill and post the datasets; the changes are handed over by SmartResolve at
    // the end, in one list.
    writeRow(*m_dbUpdQ);
    if (stamps)
        writeStamps(*m_dbEnshmaQ);
    writeInvoicingState();
    QList<TOxalKbmClientQuery *> writes{m_dbUpdQ.get()};
    if (m_dbEnshmaQ)
        writes.append(m_dbEnshmaQ.get());
    if (m_extAEIQ)
        writes.append(m_extAEIQ.get());
    return m_dm.SmartResolve(writes);
}

// An empty dataset means a new action and is appended; otherwise the row found is edited. Creator
// and ID are set only on append, so later saves keep them. The sent marks are not written here.
void TOneEnClass::writeRow(TOxalDataSet &row) const
{
    const TOneEnClassData &d = EData;
    if (!row.isEmpty()) {
        row.first();
        row.edit();
    } else {
        row.append();
        oneEnSet(row, "CR_USER", currentUser());
        oneEnSet(row, "EN_ID", d.En_ID);
    }
    oneEnSetWhen(row, "EN_WHEN_LUPD", Oxal_Now());
    oneEnSet(row, "UPD_USER", currentUser());
    oneEnSetWhen(row, "EN_DATE", d.En_Date);
    oneEnSetWhen(row, "EN_LIMDATE", d.En_LimDate);
    oneEnSetWhen(row, "EN_DATE2", d.En_Date2);
    // The time goes in together with the action's date, so a changed date also changes this
    // column.
    oneEnSetWhen(row, "EN_TIME", Vell_StoredActionTime(d.En_Date, d.En_Time));
    oneEnSet(row, "EN_DURATION", Vell_JoinDuration(d.Duration_Days_OverADay, d.En_Duration));
    oneEnSet(row, "EN_DURATION_CONF", Vell_JoinDuration(d.Duration_Conf_Days_OverADay, d.En_Duration_Conf));
    const std::pair<const char *, int> numbers[] = {
        {"EN_USER", d.En_User},     {"EN_CATEG", d.En_Categ},   {"EN_YPOTH", d.En_Ypoth},  {"EN_SYMB", d.En_Symb},
        {"EN_EDIK", d.En_Edik},     {"EN_DEP", d.En_Dep},       {"EN_DIKAST", d.En_Dikast}, {"EN_THREAD", d.En_Thread},
        {"EN_INT1", d.En_Int1},     {"EN_INT2", d.En_Int2},     {"EN_INT3", d.En_Int3},    {"EN_INT4", d.En_Int4},
        {"EN_CUSTST", d.En_CustSt}, {"EN_LANDREG", d.En_LandReg}, {"EN_LG", d.En_LG}};
    for (const auto &[column, value] : numbers)
        oneEnSet(row, column, value);
    oneEnSet(row, "EN_MEMO", d.En_Memo);
    oneEnSet(row, "EN_USRSTR1", d.En_UsrStr1);
    oneEnSet(row, "EN_STATUS", d.En_Status);
    // Subject, amounts and EN_FNAME are written only for the tables 1024, 2048 and 4096
    // respectively.
    if (d.DbTblID == 1024)
        oneEnSet(row, "EN_DI_SUBJECT", d.En_Di_Subject);
    if (d.DbTblID == 2048) {
        oneEnSet(row, "EN_CREDIT", d.En_Credit);
        oneEnSet(row, "EN_DEBIT", d.En_Debit);
        oneEnSet(row, "EN_CURRENCY", 0);
    }
    if (d.DbTblID == 4096)
        oneEnSet(row, "EN_FNAME", d.En_FName);
    for (int i = 0; i < UserDefObjArr.size(); ++i) {
        // Only fields of type 200 are written back, as numbers. An empty value turns into 0 here,
        // not into null.
        if (UserDefObjArr[i].typos == 200)
            row.fieldByName(UserDefObjArr[i].fld).setFloat(d.UserDefValArr.value(i).toDouble());
    }
    if (!row.post())
        throw TOxalDataSetError(row.lastError());
}

// Replays the memory table's moves on the freshly read rows: status 1 appends, 8 edits the row
// with the same ID, 4 deletes it, and 2 is passed over. EData.En_ID must be the final ID by now,
// since new moves copy it.
void TOneEnClass::writeStamps(TOxalDataSet &stamps) const
{
    TOxalDataSet &moves = *m_enshmaMT;
    if (!moves.isActive())
        return;
    // New moves go without an ID: the database keys them.
    stamps.fieldByName(u"ENSHMOVE_ID"_s).setRequired(false);
    for (int position = 0; position < moves.recordCount(); ++position) {
        // Reads a move by its position, so the loop does not step the memory table's own cursor.
        const auto value = [&moves, position](const char *column) {
            return moves.valueAt(position, moves.fieldByName(QString::fromLatin1(column)).index());
        };
        const int status = value("ENSHMOVECALC_STATUS").toInt();
        if (status == StampNew) {
            stamps.append();
            oneEnSet(stamps, "ENSHMOVE_USER_INS", EData.En_User_Upd);
            oneEnSet(stamps, "ENSHMOVE_ENID", EData.En_ID);
            oneEnSet(stamps, "ENSHMOVE_ENTABLE", EData.DbTblID);
            oneEnSet(stamps, "ENSHMOVE_INOUT", -1);
        } else if ((status == StampDeleted || status == StampChanged)
                   && stamps.locate(u"ENSHMOVE_ID"_s, value("ENSHMOVE_ID"))) {
            if (status == StampDeleted) {
                stamps.deleteRecord();
                continue;
            }
            stamps.edit();
        } else {
            // Reached by unchanged moves, and by changed or deleted ones whose row is no longer in
            // the table.
            continue;
        }
        oneEnSet(stamps, "ENSHMOVE_USER", currentUser());
        oneEnSet(stamps, "ENSHMOVE_USER_UPD", EData.En_User_Upd);
        oneEnSetWhen(stamps, "ENSHMOVE_WHEN_LUPD", MagicDate);
        oneEnSet(stamps, "ENSHMOVE_PIECES", value("ENSHMOVE_PIECES"));
        oneEnSet(stamps, "ENSHMOVE_ENSHTYPE", value("ENSHMOVE_ENSHTYPE"));
        oneEnSet(stamps, "ENSHMOVE_DOC", 0);
        if (!stamps.post())
            throw TOxalDataSetError(stamps.lastError());
    }
}

// Keeps a row only for a state other than 0. State 1 with no row appends one, state 1 with a row
// edits it, state 0 with a row deletes it, and state 0 without one does nothing.
void TOneEnClass::writeInvoicingState()
{
    if (SkipExternalLG_DbUpd || !m_extAEIQ || !m_extAEIQ->isActive())
        return;
    TOxalDataSet &state = *m_extAEIQ;
    if (EDisp.En_ExtAEI_InvState != 0) {
        if (state.isEmpty()) {
            state.append();
            // The two key columns are filled on append only; an existing row was selected by them.
            oneEnSet(state, "EXTAEI_ENID", EData.En_ID);
            oneEnSet(state, "EXTAEI_SUBTABLE", EData.DbTblID);
        } else {
            state.first();
            state.edit();
        }
        oneEnSet(state, "EXTAEI_INVSTATE", EDisp.En_ExtAEI_InvState);
        oneEnSetWhen(state, "EXTAEI_WHEN_LUPD", MagicDate);
        if (!state.post())
            throw TOxalDataSetError(state.lastError());
    } else if (state.recordCount() == 1) {
        state.first();
        state.deleteRecord();
    }
}

// Fills %1 with the table name and %2 with the ID and executes at once, outside SmartResolve.
// EData is not touched, so a record in memory keeps its old values.
void TOneEnClass::runOnTheRow(const QString &statement)
{
    auto query = newQuery();
    query->setSQL(statement.arg(EData.DbTblName).arg(EData.En_ID));
    query->ExecSQL();
}

// True means that the statement raised no error. An exception is caught here and its text shown to
// the user, so callers need only test the result. The statement names the action's own table
// alone.
bool TOneEnClass::TryDeleteDirectly_fromDb()
{
    try {
        runOnTheRow(u"delete from %1 where En_ID=%2"_s);
        return true;
    } catch (const std::exception &failure) {
        OxalInfoMessage(QString::fromUtf8(failure.what()));
        return false;
    }
}

// Flag and date are reset in one statement so that they cannot disagree. It uses the table's own
// column names; takeRow reads them as EXT_SENT and EXT_SENTDATE.
void TOneEnClass::Remove_ExternalSent_Indication()
{
    runOnTheRow(u"update %1 set En_External_Sent='-', En_External_SentDate=null where En_ID=%2"_s);
}

void TOneEnClass::Remove_CollSent_Indication()
{
    runOnTheRow(u"update %1 set En_Coll_Sent='-', En_Coll_SentDate=null where En_ID=%2"_s);
}

// This mark consists of a date only, so there is no '-' flag to reset.
void TOneEnClass::Remove_CollSentMGR_Indication()
{
    runOnTheRow(u"update %1 set EN_MGR_SENTDATE=null where En_ID=%2"_s);
}
