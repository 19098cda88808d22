#pragma once

#include <Oxal_Types.h>

#include <QList>
#include <QString>
#include <QStringList>

class TOxalKbmClientQuery;

// The working sets of the distribution of cases to handlers. A case's set
// list (TEMP_SET) is "|" for no set, else "|" followed by each set's number
// and a "|", in the order the case was added ("|-1|-3|"); the list has no
// length limit, so a case in many sets keeps them all and its first.

inline const QString Vell_NoSetList = QStringLiteral("|");

// Whether the list names the set (between two "|").
bool Vell_SetListHas(const QString &list, int set);
// The list with the set appended.
QString Vell_SetListAdd(const QString &list, int set);
// The list without any occurrence of the set.
QString Vell_SetListRemove(const QString &list, int set);
// The set the case was added to first; 0 when it is in none.
int Vell_SetListFirst(const QString &list);

// A case and the handler it goes to.
struct TVell_CaseHandler
{
    int caseID = 0;
    int handler = 0;
};

// The statement batch that assigns every case to its handler from the date:
// "execute procedure PR_CASE_TO_CCC_USER(case, handler, date, user, 1);" per
// case, written from integers and the date literal only, grouped into lines
// of one execute block each, so that the server prepares a line for many
// cases, and a line stays well within the database's statement length.
inline constexpr int Vell_CaseHandlerBlockCalls = 400;
QStringList Vell_CaseHandlerBatch(const QList<TVell_CaseHandler> &cases, TDateTime date, int actionUser);
// Runs the batch in one request, one transaction on the server: every case
// is assigned, or none. EOxalServerError when the server refused a line.
void Vell_AssignCaseHandlers(TOxalKbmClientQuery &query, const QList<TVell_CaseHandler> &cases, TDateTime date,
                             int actionUser);
