#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The ISO-8601 texts of dates and date-times in table images, made and read
// without the general formatter and parser, which cost as much as all the
// rest of a result set's encoding. The texts are exactly those
// of Qt::ISODate and Qt::ISODateWithMs; anything other than the plain forms
// "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm:ss.zzz" goes to Qt's own.
QString Oxal_IsoDateText(const QDate &date);
QString Oxal_IsoDateTimeText(const QDateTime &when);
// The text of a local date-time given as its date and time, without making
// the QDateTime (whose local time costs a time-zone look-up).
QString Oxal_IsoDateTimeText(QDate date, QTime time);
// The plain forms written as ASCII into `out`, which has room for their
// length: the number of bytes written, or 0 (nothing written) for a value
// that has no plain form, which the texts above then make as Qt does.
constexpr int OxalIsoDateLength = 10;      // "yyyy-MM-dd"
constexpr int OxalIsoDateTimeLength = 23;  // "yyyy-MM-ddTHH:mm:ss.zzz"
int Oxal_WriteIsoDate(char *out, QDate date);
int Oxal_WriteIsoDateTime(char *out, QDate date, QTime time);
QDate Oxal_ParseIsoDate(const QString &text);      // invalid when malformed
QDateTime Oxal_ParseIsoDateTime(const QString &text);
// The plain form "yyyy-MM-ddTHH:mm:ss.zzz" read as its date and time, without
// the QDateTime; false (and nothing set) for any other text.
bool Oxal_ParsePlainIsoDateTime(QStringView text, QDate &date, QTime &time);
