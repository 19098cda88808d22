/*
 * Turns a caller's list of search criteria into up to three SQL statements, one per action table,
 * and has the server keep the hits as record sets. Apply_External_Criteria sorts the criteria into
 * numbered places; a search then runs prepareSearch, which drops unusable criteria and decides
 * which tables are needed, and composes a statement for those tables. Conditions are built before
 * the joins, because they decide which joins are required. The statements are run one after
 * another with a union at the end, handed over in a single request, or sent asynchronously for the
 * diary.
 */
#include "Vell_GetEnergClass.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_Strings.h>
#include <OxalStrHlder.h>
#include <Vell_DataMod.h>
#include <Vell_DeptAccess.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int lastFixedCriterion = 60;
constexpr int amoibesRight = 100003;
constexpr int amoibesLevel = 10;
constexpr int personalEventsType = 981;
constexpr int personalTasksType = 982;
const QString searchCancel = u"Ά&κυρο"_s;
const QString logStart = u"== Start of Trans Search ====\r"_s;
const QString logEnd = u"================== End of Trans Search =="_s;

const QString noTableMessage =
    u"Μη αποδεκτό ερώτημα!:<br>Έχετε ενεργοποιήσει κριτήρια που <b>δεν υπάρχουν ταυτόχρονα</b> σε κανένα είδος ενέργειας!"_s;

void showSearchFailure(const QString &text)
{
    OxalMessageDlgNoEsc(text, mkInformation, {searchCancel});
}

void logSql(const QString &text)
{
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(text);
}

// "(ET_KODID starting with 'prefix')", the prefix quoted like any text.
QString typeCondition(int typeID)
{
    // Both values go into one arg() call, which fills the markers in a single pass, so a percent
    // sign and digit inside the tree code would not be taken for another marker.
    return u"(%1 starting with '%2')"_s.arg(u"ET_KODID"_s, Oxal_SqlDoubleQuotes(Get_ET_RootSQLTreeCodeByID(typeID)));
}

TFindSetRecv2 actionTable(const QString &name, int kind)
{
    TFindSetRecv2 table;
    table.tableName = name;
    table.RecType = kind;
    return table;
}

void addTypeCondition(TFindSetRecv2 &table, const QString &condition)
{
    table.Needed = true;
    table.TreeCodesSQL += (table.TreeCodesSQL.isEmpty() ? QString() : u" OR "_s) + condition;
}

} // namespace

// EnTypesList is set either way once the body has run, so FUseOwnEnTypesList is what tells the
// destructor whether the list is the builder's to delete.
TGet_ZephEnerg_Info::TGet_ZephEnerg_Info(TOxalStrings *types)
    : EnTypesList(types), FUseOwnEnTypesList(types == nullptr)
{
    if (FUseOwnEnTypesList)
        EnTypesList = new TOxalStrings;
    AlsoAmoibes = Perm_QueryLevel(amoibesRight) == amoibesLevel;
    for (int place = 1; place <= LastPlace; ++place)
        FUseCriteria[place] = {};
    FUseCriteria[0].Crit_Act = false;
}

TGet_ZephEnerg_Info::~TGet_ZephEnerg_Info()
{
    if (FUseOwnEnTypesList)
        delete EnTypesList;
}

void TGet_ZephEnerg_Info::Zero_IntCriteria()
{
    if (EnTypesList->Count() == 0)
        FUseCriteria[0].Crit_Act = false;
    for (int place = 1; place <= LastPlace; ++place)
        FUseCriteria[place] = {0, -1, false};
}

void TGet_ZephEnerg_Info::Apply_External_Criteria(const TExtCriteria &criteria)
{
    Zero_IntCriteria();
    ExtCriteria = criteria;
    int nextUserPlace = FirstUserFieldPlace;
    // Example: the IDs 5, 1003, 0 and 2101 get the places 5, 61, 0 and 62. When a fixed ID comes
    // twice, the later entry takes over the place.
    for (qsizetype i = 0; i < ExtCriteria.size(); ++i) {
        TOneExtCriterio_Rec &c = ExtCriteria[i];
        int place = 0;
        if (c.ID >= 1 && c.ID <= lastFixedCriterion)
            place = c.ID;
        else if (c.ID > lastFixedCriterion && nextUserPlace <= LastPlace)
            place = nextUserPlace++;
        c.InsideIdx = place;
        if (place > 0)
            FUseCriteria[place] = {c.ID, int(i), c.ToBeUSed};
    }
}

bool TGet_ZephEnerg_Info::active(int place) const
{
    const TIntCriterioRec &p = FUseCriteria[place];
    return p.Crit_Act && p.Crit_Idx >= 0 && p.Crit_Idx < ExtCriteria.size();
}

TOneExtCriterio_Rec &TGet_ZephEnerg_Info::criterion(int place) const
{
    return ExtCriteria[FUseCriteria[place].Crit_Idx];
}

// Crit_Idx is kept, so the rejected criterion can still be read; the role lines in
// Calc_Common_JoinSQL depend on that.
void TGet_ZephEnerg_Info::reject(int place)
{
    FUseCriteria[place].Crit_Act = false;
    criterion(place).ToBeUSed = false;
}

void TGet_ZephEnerg_Info::Check_AndDisableIfNeeded_Criteria()
{
    // With the switch on and no types listed, Analyse_AndCheck_NeededRecSets would mark the three
    // tables as not needed, and the search would stop unless personal events or tasks were asked
    // for.
    if (EnTypesList->Count() == 0)
        FUseCriteria[0].Crit_Act = false;
    for (int place = 1; place <= LastPlace; ++place)
        if (active(place) && !checkCriterion(place))
            reject(place);
}

bool TGet_ZephEnerg_Info::Analyse_AndCheck_NeededRecSets()
{
    // Starts from fresh table records, so set IDs and row counts of an earlier search are gone.
    // The three kinds add up to 7168, the value of MixedSetKind.
    RecSetArr = {actionTable(u"T_ENERG"_s, 1024), actionTable(u"T_ECONOM"_s, 2048),
                 actionTable(u"T_RELFILES"_s, 4096)};
    if (FUseCriteria[0].Crit_Act) {
        for (TFindSetRecv2 &table : RecSetArr)
            table.Needed = false;
        for (qsizetype i = 0; i < EnTypesList->Count(); ++i) {
            const int typeID = int(EnTypesList->Objects(i));
            const QString prefix = Get_ET_RootSQLTreeCodeByID(typeID);
            const int table = Is_EcoType(prefix) ? EconomicTable : Is_Sxetika(prefix) ? RelatedFilesTable : ProgressTable;
            addTypeCondition(RecSetArr[table], typeCondition(typeID));
        }
        if (AlsoPersonalEvents)
            addTypeCondition(RecSetArr[ProgressTable], typeCondition(personalEventsType));
        if (AlsoPersonalTasks)
            addTypeCondition(RecSetArr[ProgressTable], typeCondition(personalTasksType));
    }
    // Amounts are looked for in the economic table alone and file names in the related files
    // alone. The remaining table isn't switched on here: when the type list left it out, or both
    // kinds of criteria are active, no table is left and the search stops with the message.
    if (EcoValues_In_Criteria)
        RecSetArr[ProgressTable].Needed = RecSetArr[RelatedFilesTable].Needed = false;
    if (FileName_In_Criteria)
        RecSetArr[ProgressTable].Needed = RecSetArr[EconomicTable].Needed = false;
    for (const TFindSetRecv2 &table : RecSetArr)
        if (table.Needed)
            return true;
    OxalMessageDlg(noTableMessage, mkWarning, {searchCancel}, 0);
    return false;
}

void TGet_ZephEnerg_Info::Calc_EachRecSet_WhereSQL(int table)
{
    C_WhereSQLSH.clear();
    if (table == EconomicTable && !AlsoAmoibes)
        C_WhereSQLSH << u"(%1 not starting with '%2')"_s.arg(
            u"ET_KODID"_s, Oxal_SqlDoubleQuotes(Get_FirstTreeCodePart_ByLevel(Vell_FeesGroupCode, 2)));
    // With neither option, tree codes starting with 9 are left out; with one, the other's type is
    // excluded by its ID, so events without tasks gives "ET_ID <> 982"; with both there is no
    // condition here.
    if (table == ProgressTable) {
        if (!AlsoPersonalEvents && !AlsoPersonalTasks)
            C_WhereSQLSH << u"%1 not starting with '9'"_s.arg(u"ET_KODID"_s);
        else if (AlsoPersonalEvents && !AlsoPersonalTasks)
            C_WhereSQLSH << u"ET_ID <> %1"_s.arg(personalTasksType);
        else if (AlsoPersonalTasks && !AlsoPersonalEvents)
            C_WhereSQLSH << u"ET_ID <> %1"_s.arg(personalEventsType);
    }
    if (!RecSetArr[table].TreeCodesSQL.isEmpty())
        C_WhereSQLSH << u"("_s + RecSetArr[table].TreeCodesSQL + u")"_s;
    Calc_Common_WhereSQL();
    C_WhereSQLSH << C_Temp_WhereSQL;
    Oxal_MakeItWhereSQL(C_WhereSQLSH);
}

// The conditions must come before the joins: composing them sets the FNeed_ flags that
// Calc_Common_JoinSQL reads. A join may give several rows for one action, for instance with two
// customers on its case, and "distinct" brings those back to one EN_ID.
void TGet_ZephEnerg_Info::Compose_EachRecSet_FinalSQL(int table)
{
    const QString select = u"select distinct EN_ID from %1 MV "_s.arg(RecSetArr[table].tableName);
    Calc_EachRecSet_WhereSQL(table);
    Calc_Common_JoinSQL();
    m_query = (QStringList{select} + C_JoinSQL + C_WhereSQLSH).join(u'\n');
}

// The resets must precede the check, which sets the two _In_Criteria flags again, and the table
// analysis must follow it, because it reads them. Clearing the two AlreadyCalced flags makes the
// common conditions and joins be rebuilt instead of reused from the last search.
bool TGet_ZephEnerg_Info::prepareSearch()
{
    EcoValues_In_Criteria = false;
    FileName_In_Criteria = false;
    FCommon_WhereSQL_AlreadyCalced = false;
    FCommon_JoinSQL_AlreadyCalced = false;
    FCriterio_Dept = Vell_IsDeptRestricted_Cases();
    Check_AndDisableIfNeeded_Criteria();
    return Analyse_AndCheck_NeededRecSets();
}

// The log is left without its closing line, so that callers can append to it: Get_ResultSetAtOnce
// adds logEnd, Vell_AskDiaryEnergData the load statement.
bool TGet_ZephEnerg_Info::Compose_Statements(std::array<QString, 3> &statements)
{
    m_log.clear();
    if (!prepareSearch())
        return false;
    m_log = logStart;
    for (int table = 0; table < 3; ++table) {
        statements[table].clear();
        if (!RecSetArr[table].Needed)
            continue;
        Compose_EachRecSet_FinalSQL(table);
        statements[table] = m_query;
        m_log += m_query + u"\r"_s;
    }
    return true;
}

int TGet_ZephEnerg_Info::Get_ResultSet(int &Recs)
{
    Recs = 0;
    RecSetID = RecSetRecs = RecSetKind = 0;
    m_log.clear();
    if (!prepareSearch())
        return NoTableLeft;
    // Sets are made by any workstation's data module, the product's or not.
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    int failure = 0;
    m_log = logStart;
    for (int index = 0; index < 3 && !failure; ++index) {
        TFindSetRecv2 &table = RecSetArr[index];
        if (!table.Needed)
            continue;
        Compose_EachRecSet_FinalSQL(index);
        m_log += m_query + u"\r"_s;
        // A missing data module and a server exception both end as SetID -1, so the test below
        // handles them like a negative ID from the server.
        try {
            if (!dm)
                throw EOxalServerError(u"no data module"_s);
            dm->RecSet_make(table.RecType, 0, u"-"_s, m_query, table.SetID, table.RecNum);
        } catch (const EOxalServerError &) {
            table.SetID = -1;
        }
        if (table.SetID < 0) {
            failure = table.SetID;
            m_log += u"@@@@@ ErrorHappened: %1 @@@@@@@@\r"_s.arg(failure);
        }
    }
    m_log += logEnd;
    logSql(m_log);
    if (failure) {
        showSearchFailure(u"Σφάλμα κατά την Αναζήτηση!"_s);
        return failure;
    }
    // Sets without rows are ignored. With no set left RecSetID stays 0, the "nothing found"
    // answer; a lone set is returned as it is, with no union.
    QList<int> withRows;
    for (int table = 0; table < 3; ++table)
        if (RecSetArr[table].Needed && RecSetArr[table].RecNum > 0)
            withRows << table;
    if (withRows.size() == 1) {
        const TFindSetRecv2 &only = RecSetArr[withRows.first()];
        RecSetID = only.SetID;
        RecSetRecs = only.RecNum;
        RecSetKind = only.RecType;
    } else if (withRows.size() > 1 && !unite(withRows)) {
        showSearchFailure(u"Σφάλμα κατά την Συγχώνευση των Set!"_s);
        return -1;
    }
    Recs = RecSetRecs;
    return RecSetID;
}

// With sets 12 and 15 from the progress and economic tables this passes "12,15" and the kind 1024
// + 2048 = 3072, while RecSetKind becomes MixedSetKind whatever the mixture. The result members
// are written only after success, so a failure leaves them at the zeros set by Get_ResultSet.
bool TGet_ZephEnerg_Info::unite(const QList<int> &withRows)
{
    QStringList ids;
    int kind = 0;
    for (int table : withRows) {
        ids << QString::number(RecSetArr[table].SetID);
        kind += RecSetArr[table].RecType;
    }
    int setID = -1;
    int recs = 0;
    int active = 0;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return false;
    try {
        dm->RecSet_Union(ids.join(u','), u"-"_s, kind, 0, setID, recs, active);
    } catch (const EOxalServerError &) {
        return false;
    }
    if (setID < 0)
        return false;
    RecSetID = setID;
    RecSetRecs = recs;
    RecSetKind = MixedSetKind;
    return true;
}

int TGet_ZephEnerg_Info::Get_ResultSetAtOnce(int &Recs, int &SetKind)
{
    Recs = 0;
    RecSetID = RecSetRecs = RecSetKind = 0;
    std::array<QString, 3> statements;
    if (!Compose_Statements(statements))
        return NoTableLeft;
    m_log += logEnd;
    logSql(m_log);
    int setID = -1;
    try {
        if (TVell_DM *dm = Vell_DM())
            dm->RecSetEnerg_make(0, u"Diary"_s, statements[0], statements[1], statements[2], setID, Recs, RecSetKind);
    } catch (const EOxalServerError &) {
        setID = -1;
    }
    if (setID < 0) {
        Recs = 0;
        RecSetKind = 0;
        SetKind = 0;
        showSearchFailure(u"Σφάλμα κατά την Αναζήτηση!"_s);
        return 0;
    }
    RecSetID = setID;
    RecSetRecs = Recs;
    SetKind = RecSetKind;
    return RecSetID;
}

void Vell_AskDiaryEnergData(TGet_ZephEnerg_Info &Events, TGet_ZephEnerg_Info &Tasks, const QString &EventsLoadSql,
                            const QString &TasksLoadSql, qint64 &EventsRequestID, qint64 &TasksRequestID)
{
    EventsRequestID = TasksRequestID = -1;
    std::array<QString, 3> events;
    std::array<QString, 3> tasks;
    if (!Events.Compose_Statements(events) || !Tasks.Compose_Statements(tasks))
        return;
    // Written before the data module is asked for, so the statements are in the log even when no
    // request goes out.
    logSql(Events.SearchLog() + u"================== Εvents Load Data ==\r"_s + EventsLoadSql
           + u"\r================== End of Events =="_s);
    logSql(Tasks.SearchLog() + u"================== Tasks Load Data ==\r"_s + TasksLoadSql
           + u"\r================== End of Tasks =="_s);
    TVell_DM *dm = Vell_DM();
    if (!dm)
        return;
    EventsRequestID = dm->Ask_Async_EnergSetData(0, u"Diary"_s, events[0], events[1], events[2], EventsLoadSql);
    TasksRequestID = dm->Ask_Async_EnergSetData(0, u"Diary"_s, tasks[0], tasks[1], tasks[2], TasksLoadSql);
}
