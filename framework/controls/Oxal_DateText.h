#pragma once

#include <QDate>
#include <QString>

// The texts of the date edits: the regional formats (the Greek conventions,
// fixed whatever the machine says), the completion of partial input and the
// reading of a completed text. Apart from any widget, so the rules can be
// tested on their own.

struct TOxalDateFormats {
    QString shortFormat = QStringLiteral("dd/MM/yyyy");
    QChar separator = u'/';
};

// Four year letters, and day and month letters doubled when single:
// "d/M/yy" gives "dd/MM/yyyy".
QString Oxal_ExpandDateFormat(const QString &format);
// The short format with four-letter year, two-letter day and month and no
// separators: "ddMMyyyy".
QString Oxal_CompactDateFormat(const TOxalDateFormats &formats);

struct TOxalCompletionRules {
    bool masked = false;      // compact digits-only input
    bool useThreshold = true; // two-digit years by the threshold
    int centuryThreshold = 50;
};

// Completes "15/6" into "15/06/2017" in 2017. yearIsNumber becomes false when
// the year part is not a number (the text then cannot become a date).
QString Oxal_CompleteDateText(const QString &text, const TOxalCompletionRules &rules, const QDate &today,
                              const TOxalDateFormats &formats, bool *yearIsNumber = nullptr);
// Compact input of at most 8 digits split by the order of the short format.
QString Oxal_SeparateCompactDate(const QString &text, const TOxalDateFormats &formats);
// A completed text in the short format (a two-digit year within 50 years of
// today); an invalid date for anything else, with fewer than 6 characters too.
QDate Oxal_ReadDateText(const QString &text, const QDate &today, const TOxalDateFormats &formats);

enum TDateFormat { dtfShort, dtfLong };
// The text a date edit shows: empty for no date; the short format, widened to
// the expanded short format for a date of another century than today's when
// the short format is at most 8 characters; or the long format.
QString Oxal_DateDisplayText(const QDate &date, TDateFormat format, const QDate &today,
                             const TOxalDateFormats &formats);
