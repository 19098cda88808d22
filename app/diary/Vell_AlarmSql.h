#pragma once

#include <QString>

class QDateTime;

// The columns of the reminder query: EN_TIME first (the query is ordered by
// it), WHENCATEG 1 for "found at start-up", then the diary's columns that a
// reminder shows or follows.
QString Vell_InitAlarmColumnsSQL();
// The due window of the reminder query: from 00:02 up to `now` plus the
// minutes ahead (a fraction of a day), on the time of day.
QString Vell_AlarmTimeSQL(const QDateTime &now, double HowMuchBeforeTime);
