#pragma once

#include "Vell_ExtCriteria.h"

#include <QString>
#include <QStringList>

#include <array>

class TOxalStrings;

// One place of the builder's criteria table.
struct TIntCriterioRec {
    int Crit_ID = 0;
    int Crit_Idx = -1; // index in the caller's array; -1 empty
    bool Crit_Act = false;
};
// Place 0 is the action-type switch, 1 to 60 the fixed criteria, 61 to 150
// the user-defined field criteria in order of arrival.
using TIntCriteria = std::array<TIntCriterioRec, 151>;

// One action table and the set a search made of it.
struct TFindSetRecv2 {
    bool Needed = true;
    QString tableName;
    int RecType = 0;
    int SetID = -1;
    int RecNum = 0;
    QString TreeCodesSQL; // the action-type condition for this table
};

// Turns action criteria into one statement per action table (progress
// actions, economic moves, related files) and has the server store the hits
// as record sets, united into one when more than one table gives rows.
// Every value goes into the statements through the shared quoting helpers
// or rebuilt from a number, since the statements travel as text.
//
// Use: create once per window, set the options and the type switch, fill
// EnTypesList and the additional lines when needed, Apply_External_Criteria,
// then Get_ResultSet (or Get_ResultSetAtOnce).
class TGet_ZephEnerg_Info
{
public:
    static constexpr int NoTableLeft = -100;
    static constexpr int MixedSetKind = 7168;
    static constexpr int ProgressTable = 0;
    static constexpr int EconomicTable = 1;
    static constexpr int RelatedFilesTable = 2;
    static constexpr int FirstUserFieldPlace = 61;
    static constexpr int LastPlace = 150;

    // With a list, the caller owns it and fills it (type IDs as the items'
    // objects); without, the builder keeps an empty one of its own.
    explicit TGet_ZephEnerg_Info(TOxalStrings *types = nullptr);
    ~TGet_ZephEnerg_Info();
    TGet_ZephEnerg_Info(const TGet_ZephEnerg_Info &) = delete;
    TGet_ZephEnerg_Info &operator=(const TGet_ZephEnerg_Info &) = delete;

    // Numbers below 1, and user-field criteria past the 90 places, get no
    // place: they take no part (InsideIdx 0).
    void Apply_External_Criteria(const TExtCriteria &criteria);
    // The resulting set's ID, 0 when nothing was found, the server's negative
    // number on a failure, NoTableLeft when the criteria exclude every table.
    int Get_ResultSet(int &Recs);
    // The same search as one request that makes one set; 0 on failure.
    int Get_ResultSetAtOnce(int &Recs, int &SetKind);

    // Search steps 1 to 3 and the statements of the needed tables (empty for
    // the others), in table order, for the diary's asynchronous requests;
    // false when the search stopped.
    bool Compose_Statements(std::array<QString, 3> &statements);
    // The last search's log text, as it went to the log of executed SQL.
    const QString &SearchLog() const { return m_log; }

    // The caller's options.
    bool FSmart_EnStatus_Use = false;
    bool FEnLimDate_OR_Use = false;
    bool AlsoPersonalEvents = false;
    bool AlsoPersonalTasks = false;
    bool AlsoAmoibes = false;
    QStringList Additional_CaseWhere;
    QStringList Additional_CaseJoin;
    TOxalStrings *EnTypesList = nullptr;
    TIntCriteria FUseCriteria;

    // The last search's results.
    int RecSetID = 0;
    int RecSetRecs = 0;
    int RecSetKind = 0;
    std::array<TFindSetRecv2, 3> RecSetArr;

    // The statement of one table, as the last search composed it.
    const QString &C_Query() const { return m_query; }

private:
    void Zero_IntCriteria();
    void Check_AndDisableIfNeeded_Criteria();
    bool Analyse_AndCheck_NeededRecSets();
    void Compose_EachRecSet_FinalSQL(int table);
    void Calc_EachRecSet_WhereSQL(int table);
    void Calc_Common_WhereSQL();
    void Calc_Common_JoinSQL();
    // Search steps 1 to 3; false when no table is left.
    bool prepareSearch();
    bool unite(const QList<int> &withRows);

    // Criteria lookups (Vell_GetEnergWhere.cpp).
    bool active(int place) const;
    TOneExtCriterio_Rec &criterion(int place) const;
    void reject(int place);
    bool checkCriterion(int place);
    void addFixedLines(QStringList &lines);
    void addPartyLines(QStringList &lines);
    void addLaterLines(QStringList &lines);
    void addUserFieldLines(QStringList &lines);
    void addUserFieldLine(QStringList &lines, int place);
    void addUserCategoryJoins(QStringList &joins) const;

    TExtCriteria ExtCriteria;
    bool FUseOwnEnTypesList = false;
    bool FCriterio_Dept = false;
    bool FNeed_Cust = false;
    bool FNeed_Anti = false;
    bool FNeed_User = false;
    bool FNeed_Dikast = false;
    bool FNeed_Cust_Epag = false;
    bool FNeed_Cust_Area = false;
    bool FNeed_Anti_Epag = false;
    bool FNeed_Anti_Area = false;
    bool EcoValues_In_Criteria = false;
    bool FileName_In_Criteria = false;
    bool FCommon_WhereSQL_AlreadyCalced = false;
    bool FCommon_JoinSQL_AlreadyCalced = false;
    QStringList C_Temp_WhereSQL;
    QStringList C_JoinSQL;
    QStringList C_WhereSQLSH;
    QString m_query;
    QString m_log;
};

// Composes the statements of both builders (each prepared with its criteria)
// and sends the diary's two asynchronous requests, events first; nothing is
// sent when either search stops. The request IDs go to the last two
// arguments (-1 when nothing was sent).
void Vell_AskDiaryEnergData(TGet_ZephEnerg_Info &Events, TGet_ZephEnerg_Info &Tasks, const QString &EventsLoadSql,
                            const QString &TasksLoadSql, qint64 &EventsRequestID, qint64 &TasksRequestID);
