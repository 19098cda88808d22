#pragma once

#include "Oxal_CoreLib1.h"
#include "Oxal_Types.h"

// Stored text forms shared by the settings file, the typed string list and the
// string holder, beyond the single values of Oxal_CoreLib1.
//   date pair   "2017.01.01||2017.12.31"     each side empty for 0
//   date range  "2017.01.01||2017.12.31(1)"  the pair, then the range mode

// The marker that stands for "absent" inside the integer readers, so that a
// stored -314159265 reads as absent too.
constexpr qint32 Oxal_AbsentIntegerMark = -314159265;

// The date and date-time forms written back as defaults: 0 is written as
// "1899.12.30" ("1899.12.30 00:00:00") here, not as an empty text.
QString Oxal_DefaultDateToStr(TDateTime date);
QString Oxal_DefaultDateTimeToStr(TDateTime dateTime);

QString Oxal_DatePairToStr(TDateTime first, TDateTime second);
// No "||": both defaults. Otherwise each side is parsed on its own: an empty side
// gives 0, a malformed side its default.
void Oxal_StrToDatePair(const QString &text, TDateTime firstDefault, TDateTime secondDefault, TDateTime &first,
                        TDateTime &second);

QString Oxal_DateRangeToStr(const TOxalDateRangeValues &range);
// As the date pair; the mode between "(" and ")" after the second date, the
// default mode when missing or not a number. Any number is kept as it is.
TOxalDateRangeValues Oxal_StrToDateRange(const QString &text, TDateTime defaultFrom, TDateTime defaultTo,
                                         THowUseRange defaultMode);

// The window text parsed, or the default text when it is malformed (which
// raises when malformed too).
TOxalWinPos Oxal_StrToWinPosOr(const QString &text, const QString &defaultText);

// A stored date side, or its default when it does not parse.
TDateTime Oxal_StrToDateOr(const QString &text, TDateTime fallback);
