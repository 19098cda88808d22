#pragma once

#include "Oxal_Types.h"

class QDate;
class QDateTime;
class QTime;

// Calendar arithmetic on TDateTime values. Decoding rounds to the millisecond,
// so a value a hair below a whole second reads as that second.

constexpr qint64 Oxal_MSecsPerDay = 86400000;

bool Oxal_TryEncodeDate(int year, int month, int day, TDateTime &result);
bool Oxal_TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result);
TDateTime Oxal_EncodeDate(int year, int month, int day);              // raises EOxalConvertError
TDateTime Oxal_EncodeTime(int hour, int minute, int second, int msec); // raises EOxalConvertError

void Oxal_DecodeDate(TDateTime value, int &year, int &month, int &day);
void Oxal_DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

QDate Oxal_ToQDate(TDateTime value);
QTime Oxal_ToQTime(TDateTime value);
QDateTime Oxal_ToQDateTime(TDateTime value);
TDateTime Oxal_FromQDate(const QDate &date);
TDateTime Oxal_FromQTime(const QTime &time);
TDateTime Oxal_FromQDateTime(const QDateTime &dateTime);

TDateTime Oxal_Now();
TDateTime Oxal_Today();

// The locale's time separator (":" in the Greek and English locales).
QChar Oxal_TimeSeparator();

// Formats with the framework's date patterns: d dd ddd dddd, m mm mmm mmmm
// (minutes when right after an hour token), yy yyyy, h hh, n nn, s ss, z zzz,
// am/pm a/p ampm, "/" the date and ":" the time separator, text in quotes kept.
// Letters are read without regard to case.
QString Oxal_FormatDateTime(const QString &pattern, TDateTime value);

// A day, month, hour or minute with a leading zero below ten.
QString Oxal_TwoDigits(int n);
