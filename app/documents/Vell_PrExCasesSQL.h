#pragma once

#include "Vell_SqlText.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The statements of the print of cases, apart from its window. The case and
// person statements travel together in one multi-query request, which takes
// no bound values: the set ID is a number written into them; every column
// comes from the field dictionary or the fixed lists here.

// The text an unwanted memo column holds instead of its value.
inline constexpr auto PrExCasesExcludedMemo = u"(Εξαιρέθη!)";

// What the case and person statements of one fetch ask for.
struct TVell_PrExCasesAsk
{
    int SetID = 0;
    bool CaseMemo = true;
    bool CaseIntMemo = true;
    bool CustMemo = false;
    bool AntiMemo = false;
    // The base case and person columns, and the user-defined columns of the cases,
    // customers and opponents the user may see, each a plain list or empty.
    QString CaseColumns;
    QString PersonColumns;
    QString CaseUserColumns;
    QString CustUserColumns;
    QString AntiUserColumns;
    QString OrderBy;
    // Labels: no opponents' count; with an ID condition, the cases it names
    // instead of the set's.
    bool ForLabels = false;
    QString IDCondition;
};

// The cases of the set with their main customer, main opponent, external
// lawyer and number of opponents.
QString Vell_PrExCasesCaseSQL(const TVell_PrExCasesAsk &ask);
// The distinct main (or other) customers (kind 1) or opponents (kind 2) of
// the set's cases; the other ones with their case CRY_YP.
QString Vell_PrExCasesPersonSQL(const TVell_PrExCasesAsk &ask, int kind, bool main);
// The handler links of the set's cases, by case and main flag.
QString Vell_PrExCasesUsersSQL(int setId);

// The sort list's fixed entries 0 to 12: caption and "order by".
struct TVell_PrExCasesSort
{
    QString Descr;
    QString OrderBy;
};
const QList<TVell_PrExCasesSort> &Vell_PrExCasesFixedSorts();
inline constexpr int PrExCasesCustCategSort = 13;
inline constexpr auto PrExCasesCustCategOrder = u"ORDER by CUST__SY_USRCAT2,CUST_SNAME";
// The first object of the cases' user-defined text fields in the sort list.
inline constexpr int PrExCasesUserFieldSorts = 10001;

// The four pending choices of the criteria page, in list order.
const QStringList &Vell_PrExCasesPendingChoices();

// The criteria of the actions: a date condition, a type condition and an
// extra one (each a condition or empty) and the pending choice (-1 none).
struct TVell_PrExCasesEnergCriteria
{
    QString Dates;
    QString Types;
    QString Custom;
    int Pending = -1;
};
QStringList Vell_PrExCasesCriteriaLines(const TVell_PrExCasesEnergCriteria &criteria);

// The actions of the set's cases from the three action tables, each select
// followed by the criteria lines, by date when `ordered`; the set ID is
// written into it, so that it can travel in a multi-query request.
// With `usedNames`, a print's: only the columns named there and those the
// window follows each case by, with the left joins they read, are selected;
// the inner joins stay, since they decide which actions qualify.
TVell_SqlText Vell_PrExCasesEnergSQL(int setId, bool threadInfo, const QStringList &criteriaLines,
                                     bool ordered = true, const std::optional<QSet<QString>> &usedNames = {});

// Every word of a report template's text that could name a column, in upper
// case: what its memos, script and conditions may read from a dataset.
QSet<QString> Vell_PrExCasesNamesIn(const QString &templateText);

// Whether an action is one of the reasons the calling window handed over: a
// listed tree code begins the action type's code and its date lies in the
// period, both ends included. Never without codes.
bool Vell_IsReasonEnerg(const QStringList &reasonCodes, const QDate &from, const QDate &to, const QString &typeCode,
                        const QDate &actionDate);

// The file of part `part` of a split Word export.
QString Vell_PrExCasesPartFile(const QString &folder, const QString &title, const QDateTime &started, int part);
