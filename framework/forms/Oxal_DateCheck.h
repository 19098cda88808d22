#pragma once

#include "Oxal_DateEditCore.h"
#include "Oxal_MessageHook.h"

#include <QDate>
#include <QString>

class QWidget;
class TOxalDateFromTo;

// The framework's words for a date that a store, run or search cannot use.
extern const QString Oxal_UnreadableDateText;
extern const QString Oxal_NoDateText;

// The typed date: invalid when the text is empty or no date, never the date
// the edit held before.
QDate Oxal_TypedDate(TOxalDateEditCore *edit);

// The focus back on the edit with its text selected (its tab brought
// forward), so that the user corrects what was typed instead of finding it
// replaced.
void Oxal_FocusDate(TOxalDateEditCore *edit);
// The message, then the focus back on the edit.
void Oxal_RefuseDate(TOxalDateEditCore *edit, const QString &message, int kind = mkWarning);

// The edit's date for a store, run or search. False, after the refusal, when
// the text is no date (unreadableText) or, when emptyText is given, empty;
// an empty date that may stay empty is 0.
bool Oxal_TakeDate(TOxalDateEditCore *edit, TDateTime &date, const QString &emptyText = QString(),
                   const QString &unreadableText = Oxal_UnreadableDateText);

// Both ends of a date range read as dates (an empty end is open); false after
// the refusal at the end that does not.
bool Oxal_RangeReadable(TOxalDateFromTo *range);

// Every date edit of the window the user can type into reads as a date (or
// empty); false after the refusal at the first that does not. An edit on a
// page of a stack that is not shown counts too.
bool Oxal_TypedDatesReadable(QWidget *window);
