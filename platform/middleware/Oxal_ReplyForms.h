#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class QCborValue;
struct TOxalReply;
struct TOxalTableImage;

// The reply forms of the protocol besides a plain integer: NAME=VALUE lines,
// the lock object and arrays of memory-table images.

using TOxalLine = QPair<QString, QString>;
QString Oxal_MakeLines(const QList<TOxalLine> &lines);
// The text after the first "=" of the first line whose name matches `key`
// without regard to case; nothing when no line has that name.
std::optional<QString> Oxal_LineValue(const QString &text, const QString &key);
// Strict decimal conversion of a line's value: nothing when the key is missing
// or the value is not a whole decimal number.
std::optional<qint64> Oxal_LineInteger(const QString &text, const QString &key);

// Date-time and date forms of lines ("YYYY.MM.DD HH:NN:SS", "YYYY.MM.DD").
QString Oxal_LinesDateTime(const QDateTime &when);
QString Oxal_LinesDate(const QDate &day);
QDateTime Oxal_ParseLinesDateTime(const QString &text); // invalid when malformed
QDate Oxal_ParseLinesDate(const QString &text);

// The lock object: the eight named values of a lock request's outcome.
struct TOxalLockInfo
{
    qint64 retCode = 0;
    qint64 userId = 0;
    QDateTime whenDone;
    QString userName;
    QString station;
    QString applCode;
    QString nodeId;
    QString ip;

    QCborValue toCbor() const;
    // False when `value` is not a lock object (a map with all eight values).
    static bool fromCbor(const QCborValue &value, TOxalLockInfo &out);
    bool operator==(const TOxalLockInfo &) const = default;
};

QCborValue Oxal_ImagesToCbor(const QList<TOxalTableImage> &images);
bool Oxal_ImagesFromCbor(const QCborValue &value, QList<TOxalTableImage> &images, QString *error = nullptr);
// The same array read from its CBOR bytes as they stand.
bool Oxal_ImagesFromEncoded(const QByteArray &cbor, QList<TOxalTableImage> &images, QString *error = nullptr);
// The array of images in CBOR bytes, each image's bytes handed to
// `readImage` with its place in the array; false, with the reason, when one
// is refused or the bytes are not such an array.
using TOxalEncodedImageReader = std::function<bool(int index, QByteArrayView image, QString *error)>;
bool Oxal_ReadEncodedImages(const QByteArray &cbor, const TOxalEncodedImageReader &readImage, QString *error = nullptr);
// The images of a reply, whichever form its value came in.
bool Oxal_ReplyImages(const TOxalReply &reply, QList<TOxalTableImage> &images, QString *error = nullptr);
