#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The texts of the diary's two load requests: the column lists, the union of
// the three action tables over the server's record set, and the extra
// conditions that the diary hands the action-search builders. IDs enter the
// statements only as integers rebuilt from numbers.

// The column list of the event (ForTasks false) or task load, rebuilt from
// the active tree coding each time.
QString Vell_InitDiaryColumnsSQL(bool ForTasks);
// The union of the three action tables over THE__SET__ID.
QString Vell_DiaryLoadSQL(bool ForTasks);

// The condition on a diary display bit of the action type (65536 events,
// 131072 tasks).
QString Vell_DiaryDisplayBitSQL(int bit);
// Events dated from start to end, both days included.
QString Vell_DiaryEventsDateSQL(const QDate &start, const QDate &end);
// Tasks of the period plus the pending tasks with a status: from
// PendingDays before the start (0 none, 9999 however old) up to the end.
QString Vell_DiaryTasksDateSQL(const QDate &start, const QDate &end, int PendingDays);
// The handlers of choice 3: " (EN_USER in (...))", led by the unassigned
// handler 0 when WithUnassigned and the list does not begin with it.
QString Vell_DiaryUsersSQL(const QList<int> &handlers, bool WithUnassigned);

// The integers of a comma list, in order; pieces that are no integer are
// dropped, so that a text from a settings file can change no statement.
QList<int> Vell_DiaryParseIDs(const QString &text);
