#pragma once

#include <QtGlobal>

class QString;

// Durations and greetings written for people to read. Minutes, seconds and
// milliseconds are rounded to whole units, halves to the even neighbour;
// days are split off only from 24 hours on, hours from 60 minutes on.

// Grid duration columns: "[d]HH:MM" with the days flag, else the total hours
// with the locale's thousands separator ("1,500:00").
QString Get_FormDuration(bool withDays, double minutes);

// The time of a work timer in Greek words, or as total hours "H:MM" without
// the words flag; the bold flag puts each number in <b></b>.
QString Oxal_DurationInWords(bool inWords, bool bold, double minutes);

// "MM:SS" with the minutes not split into hours ("150:00").
QString Oxal_MinutesToMinSec(double minutes);

// "{d}Hh:MM:SS", the hours always written ("0h:01:15").
QString Oxal_SecondsToDuration(qint64 seconds);

// A date-time difference as "{d}Hh:MM:SS", hours only when there are some and
// the seconds snapped to a near quarter of a minute.
QString Oxal_ChronoText(double days);

// A date-time difference as "{d}Hh:MM:SS:mmm".
QString Oxal_ChronoTextMs(double days);

QString Oxal_GreetingGr(int hour);
QString Oxal_GreetingEn(int hour);
