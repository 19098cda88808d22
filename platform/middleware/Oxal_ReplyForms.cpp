/*
 * Converts replies between values and their wire forms: NAME=VALUE text, the lock object's map and
 * arrays of table images. An image array is read in one of two ways, from a decoded QCborValue or
 * straight from its CBOR bytes, and Oxal_ReplyImages picks the way by whether the reply carries
 * encoded bytes. The byte way goes through Oxal_ReadEncodedImages, which walks the array and hands
 * each image to a callback. The functions that fill a lock object or an image list build a local
 * result and move it out only on success, so that a failure leaves no half-filled one.
 */
#include "Oxal_ReplyForms.h"

#include "Oxal_CborWalk.h"
#include "Oxal_ErrorOut.h"
#include "Oxal_ImageBytes.h"
#include "Oxal_TableImage.h"
#include "Oxal_WireForms.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QRegularExpression>

namespace {

const QString LinesDateTimeFormat = QStringLiteral("yyyy.MM.dd HH:mm:ss");
const QString LinesDateFormat = QStringLiteral("yyyy.MM.dd");

const QString KeyRetCode = QStringLiteral("RETCODE");
const QString KeyUserId = QStringLiteral("USERID");
const QString KeyWhenDone = QStringLiteral("WHENDONE");
const QString KeyUserName = QStringLiteral("USERNAME");
const QString KeyStation = QStringLiteral("Station");
const QString KeyApplCode = QStringLiteral("ApplCode");
const QString KeyNodeId = QStringLiteral("NodeID");
const QString KeyIp = QStringLiteral("IP");

} // namespace

// Every line, the last one too, ends in CR LF. Names and values go in unescaped, so neither may
// hold a line break, and a name may not hold "=".
QString Oxal_MakeLines(const QList<TOxalLine> &lines)
{
    QString text;
    for (const TOxalLine &line : lines) {
        text += line.first;
        text += QLatin1Char('=');
        text += line.second;
        text += QLatin1String("\r\n");
    }
    return text;
}

std::optional<QString> Oxal_LineValue(const QString &text, const QString &key)
{
    // CR LF stands first so that it counts as one break; a lone CR or LF ends a line as well.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : text.split(lineBreak)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=" are skipped, such as the empty piece after the last line break. "KEY="
        // gives an empty text, which is not the same as nullopt.
        if (eq >= 0 && QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

std::optional<qint64> Oxal_LineInteger(const QString &text, const QString &key)
{
    const std::optional<QString> value = Oxal_LineValue(text, key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    // This also fails for an empty value and for a number beyond qint64, so a caller cannot tell
    // these from a missing key.
    const qint64 number = value->toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

// The text holds whole seconds and no time zone: milliseconds and zone are dropped, and
// Oxal_ParseLinesDateTime reads the text back as local time.
QString Oxal_LinesDateTime(const QDateTime &when)
{
    return when.toString(LinesDateTimeFormat);
}

QString Oxal_LinesDate(const QDate &day)
{
    return day.toString(LinesDateFormat);
}

QDateTime Oxal_ParseLinesDateTime(const QString &text)
{
    return QDateTime::fromString(text.trimmed(), LinesDateTimeFormat);
}

QDate Oxal_ParseLinesDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), LinesDateFormat);
}

QCborValue TOxalLockInfo::toCbor() const
{
    QCborMap map;
    map.insert(KeyRetCode, retCode);
    map.insert(KeyUserId, userId);
    // ISO text with milliseconds, unlike the form used in lines. An invalid date-time becomes an
    // empty text, which fromCbor reads back as invalid.
    map.insert(KeyWhenDone, whenDone.toString(Qt::ISODateWithMs));
    map.insert(KeyUserName, userName);
    map.insert(KeyStation, station);
    map.insert(KeyApplCode, applCode);
    map.insert(KeyNodeId, nodeId);
    map.insert(KeyIp, ip);
    return map;
}

bool TOxalLockInfo::fromCbor(const QCborValue &value, TOxalLockInfo &out)
{
    if (!value.isMap())
        return false;
    const QCborMap map = value.toMap();
    const QCborValue retCode = map.value(KeyRetCode);
    const QCborValue userId = map.value(KeyUserId);
    const QCborValue whenDone = map.value(KeyWhenDone);
    // A missing key gives an undefined value, which fails these type tests too, so absence needs
    // no check of its own.
    if (!retCode.isInteger() || !userId.isInteger() || !whenDone.isString())
        return false;
    for (const QString &key : {KeyUserName, KeyStation, KeyApplCode, KeyNodeId, KeyIp})
        if (!map.value(key).isString())
            return false;
    TOxalLockInfo info;
    info.retCode = retCode.toInteger();
    info.userId = userId.toInteger();
    info.whenDone = QDateTime::fromString(whenDone.toString(), Qt::ISODateWithMs);
    info.userName = map.value(KeyUserName).toString();
    info.station = map.value(KeyStation).toString();
    info.applCode = map.value(KeyApplCode).toString();
    info.nodeId = map.value(KeyNodeId).toString();
    info.ip = map.value(KeyIp).toString();
    out = std::move(info);
    return true;
}

QCborValue Oxal_ImagesToCbor(const QList<TOxalTableImage> &images)
{
    QCborArray array;
    for (const TOxalTableImage &image : images)
        array.append(Oxal_TableImageToCbor(image));
    return array;
}

bool Oxal_ImagesFromCbor(const QCborValue &value, QList<TOxalTableImage> &images, QString *error)
{
    // Cleared before any check, so that the caller's list is empty after a failure.
    images.clear();
    if (!value.isArray()) {
        if (error)
            *error = QStringLiteral("reply is not an array of table images");
        return false;
    }
    QList<TOxalTableImage> result;
    for (const QCborValue &element : value.toArray()) {
        TOxalTableImage image;
        if (!Oxal_TableImageFromCbor(element, image, error))
            return false;
        result.append(std::move(image));
    }
    images = std::move(result);
    return true;
}

bool Oxal_ReadEncodedImages(const QByteArray &cbor, const TOxalEncodedImageReader &readImage, QString *error)
{
    TOxalCborHead array;
    if (!Oxal_ReadCborHead(cbor, 0, array) || array.major != OxalCborArray)
        return Oxal_Fail(error, QStringLiteral("reply is not an array of table images"));
    TOxalCborItems images(cbor, array);
    QByteArrayView image;
    for (int index = 0; images.next(image); ++index)
        if (!readImage(index, image, error))
            return false;
    // next() ends the loop both after the last image and on damaged bytes; only broken() tells the
    // two apart.
    if (images.broken())
        return Oxal_Fail(error, QStringLiteral("reply is not well-formed CBOR"));
    // Images have already gone to readImage when this fails, so a caller must drop what it
    // gathered on false, as Oxal_ImagesFromEncoded does.
    if (images.end() != cbor.size())
        return Oxal_Fail(error, QStringLiteral("bytes after the table images"));
    return true;
}

bool Oxal_ImagesFromEncoded(const QByteArray &cbor, QList<TOxalTableImage> &images, QString *error)
{
    images.clear();
    QList<TOxalTableImage> result;
    const bool read = Oxal_ReadEncodedImages(
        cbor,
        [&result](int, QByteArrayView image, QString *why) {
            TOxalTableImageBuilder builder;
            if (!Oxal_ReadTableImageBytes(image, builder, why))
                return false;
            result.append(std::move(builder.image));
            return true;
        },
        error);
    if (read)
        images = std::move(result);
    return read;
}

bool Oxal_ReplyImages(const TOxalReply &reply, QList<TOxalTableImage> &images, QString *error)
{
    // Empty bytes mean that the value came decoded: even an empty CBOR array takes one byte.
    if (reply.encodedValue.isEmpty())
        return Oxal_ImagesFromCbor(reply.value, images, error);
    return Oxal_ImagesFromEncoded(reply.encodedValue, images, error);
}
