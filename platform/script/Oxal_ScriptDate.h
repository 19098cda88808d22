#pragma once

#include <QtGlobal>

class QDate;
class QDateTime;
class QTime;

// TDateTime arithmetic: days since 30 December 1899, the time of day as the
// fraction of the day.
namespace OxalScriptDate {

bool isValidDate(int year, int month, int day);
bool isValidTime(int hour, int minute, int second, int msec);
// Both raise a script error (EConvertError) for values out of range.
double encodeDate(int year, int month, int day);
double encodeTime(int hour, int minute, int second, int msec);
void decodeDate(double value, int &year, int &month, int &day);
void decodeTime(double value, int &hour, int &minute, int &second, int &msec);
// The day of `date` at the time of day of `time`, as Delphi's ReplaceTime
// joins them (before 30/12/1899 the time counts away from zero).
double withTimeOf(double date, double time);
int dayOfWeek(double value); // 1 = Sunday … 7 = Saturday
double fromQDateTime(const QDateTime &value);
double now();

} // namespace OxalScriptDate
