#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

class QCborStreamWriter;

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
// The same texts appended to a CBOR stream as ASCII, without a QString for
// the plain forms.
void Oxal_AppendIsoDate(QCborStreamWriter &writer, QDate date);
void Oxal_AppendIsoDateTime(QCborStreamWriter &writer, QDate date, QTime time);
QDate Oxal_ParseIsoDate(const QString &text);      // invalid when malformed
QDateTime Oxal_ParseIsoDateTime(const QString &text);
// The plain form "yyyy-MM-ddTHH:mm:ss.zzz" read as its date and time, without
// the QDateTime; false (and nothing set) for any other text.
bool Oxal_ParsePlainIsoDateTime(QStringView text, QDate &date, QTime &time);
