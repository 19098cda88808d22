/*
 * Edits set lists as plain text and writes case assignments as batches of SQL. The list functions
 * search for a number with its bars on both sides, so set 1 is not found inside "|-1|" or "|12|".
 * Vell_AssignCaseHandlers sends the lines of Vell_CaseHandlerBatch as one statement list.
 */
#include "Vell_CasesPartSets.h"

#include <Oxal_KbmClientQuery.h>
#include <Oxal_SqlDateCondition.h>

using namespace Qt::StringLiterals;

namespace {

QString setMark(int set)
{
    return u"|%1|"_s.arg(set);
}

} // namespace

bool Vell_SetListHas(const QString &list, int set)
{
    return list.contains(setMark(set));
}

QString Vell_SetListAdd(const QString &list, int set)
{
    return (list.isEmpty() ? Vell_NoSetList : list) + QString::number(set) + u'|';
}

// The marks overlap ("|-1|-1|"): taken out one by one until none is left.
QString Vell_SetListRemove(const QString &list, int set)
{
    QString rest = list;
    const QString mark = setMark(set);
    // The closing bar stays because it also opens the next mark: "|-1|-1|-3|" without -1 becomes
    // "|-1|-3|", then "|-3|".
    for (qsizetype at = rest.indexOf(mark); at >= 0; at = rest.indexOf(mark))
        rest.remove(at, mark.size() - 1);
    return rest.isEmpty() ? Vell_NoSetList : rest;
}

int Vell_SetListFirst(const QString &list)
{
    // "|-1|-3|" splits into "", "-1", "-3", "", so part 1 is the first set; "|" gives just two
    // empty parts and returns 0.
    const QStringList parts = list.split(u'|');
    return parts.size() > 2 ? parts.at(1).toInt() : 0;
}

QStringList Vell_CaseHandlerBatch(const QList<TVell_CaseHandler> &cases, TDateTime date, int actionUser)
{
    const QString day = Oxal_SQLDateLiteral(diFirebird, date);
    QStringList lines;
    QStringList calls;
    // Adds nothing when no calls wait, so 800 cases give two lines and the last flush adds no
    // empty block.
    const auto flush = [&lines, &calls] {
        if (!calls.isEmpty())
            lines << u"!execute block as begin "_s + calls.join(u' ') + u" end;"_s;
        calls.clear();
    };
    for (const TVell_CaseHandler &c : cases) {
        calls << u"execute procedure PR_CASE_TO_CCC_USER(%1, %2, %3, %4, 1);"_s.arg(c.caseID).arg(c.handler).arg(day).arg(
            actionUser);
        if (calls.size() == Vell_CaseHandlerBlockCalls)
            flush();
    }
    flush();
    return lines;
}

void Vell_AssignCaseHandlers(TOxalKbmClientQuery &query, const QList<TVell_CaseHandler> &cases, TDateTime date,
                             int actionUser)
{
    if (cases.isEmpty())
        return;
    query.setSQL(Vell_CaseHandlerBatch(cases, date, actionUser));
    query.setParams({});
    query.ExecSQL();
}
