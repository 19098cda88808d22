#include "Oxal_DataColumn.h"

#include <Oxal_IsoDateTime.h>
#include <Oxal_ScaledDecimal.h>

#include <QCborStreamWriter>

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QTime>
#include <QVariant>

#include <array>
#include <cmath>
#include <limits>

namespace {

TOxalDataColumn::Storage storageOf(TOxalFieldType type)
{
    switch (type) {
    case TOxalFieldType::Float: return TOxalDataColumn::Storage::Float;
    case TOxalFieldType::String:
    case TOxalFieldType::WideString:
    case TOxalFieldType::FixedChar:
    case TOxalFieldType::Memo: return TOxalDataColumn::Storage::Text;
    case TOxalFieldType::Blob: return TOxalDataColumn::Storage::Bytes;
    default: return TOxalDataColumn::Storage::Integer;
    }
}

qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

qint64 dateTimeToStored(QDate date, QTime time)
{
    return date.toJulianDay() * OxalMSecsPerDay + time.msecsSinceStartOfDay();
}

void storedToDayAndTime(qint64 stored, QDate &date, QTime &time)
{
    const qint64 day = stored >= 0 ? stored / OxalMSecsPerDay : -((-stored + OxalMSecsPerDay - 1) / OxalMSecsPerDay);
    date = QDate::fromJulianDay(day);
    time = QTime::fromMSecsSinceStartOfDay(int(stored - day * OxalMSecsPerDay));
}

// Each local date and time costs the C library a look at the system's time
// zone file, and a list reads the same few days over and over: the values
// made last are kept, per thread, in slots chosen by the stored value.
QDateTime storedToDateTime(qint64 stored)
{
    struct TMade
    {
        qint64 stored = std::numeric_limits<qint64>::min();
        QDateTime value;
    };
    thread_local std::array<TMade, 2048> made;
    TMade &slot = made[qHash(stored) % made.size()];
    if (slot.stored != stored) {
        QDate date;
        QTime time;
        storedToDayAndTime(stored, date, time);
        slot.value = QDateTime(date, time);
        slot.stored = stored;
    }
    return slot.value;
}

} // namespace

bool Oxal_ParseScaledDecimal(const QString &text, int scale, qint64 &scaled)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        if (whole > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        whole = whole * 10 + t[i].digitValue();
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        // Digits beyond the scale are dropped; the first of them rounds.
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++digits) {
            if (fractionDigits < scale)
                fraction = fraction * 10 + t[i].digitValue();
            else if (fractionDigits == scale)
                roundUp = t[i].digitValue() >= 5;
            ++fractionDigits;
        }
    }
    if (i != t.size() || digits == 0)
        return false;
    const int kept = qMin(fractionDigits, scale);
    fraction *= powerOfTen(scale - kept);
    const qint64 factor = powerOfTen(scale);
    if (whole > (std::numeric_limits<qint64>::max() - fraction - 1) / factor)
        return false;
    qint64 value = whole * factor + fraction + (roundUp ? 1 : 0);
    scaled = negative ? -value : value;
    return true;
}

TOxalDataColumn::TOxalDataColumn(TOxalFieldType type, int scale)
    : m_type(type), m_storage(storageOf(type)), m_scale(type == TOxalFieldType::Decimal ? qBound(0, scale, 18) : 0)
{
}

void TOxalDataColumn::resize(std::size_t slotCount)
{
    m_nulls.resize(slotCount, 1);
    switch (m_storage) {
    case Storage::Integer: m_integers.resize(slotCount); break;
    case Storage::Float: m_floats.resize(slotCount); break;
    case Storage::Text: m_texts.resize(slotCount); break;
    case Storage::Bytes: m_bytes.resize(slotCount); break;
    }
}

void TOxalDataColumn::reserve(std::size_t slotCount)
{
    m_nulls.reserve(slotCount);
    switch (m_storage) {
    case Storage::Integer: m_integers.reserve(slotCount); break;
    case Storage::Float: m_floats.reserve(slotCount); break;
    case Storage::Text: m_texts.reserve(slotCount); break;
    case Storage::Bytes: m_bytes.reserve(slotCount); break;
    }
}

void TOxalDataColumn::setNull(int slot)
{
    const auto s = std::size_t(slot);
    m_nulls[s] = 1;
    switch (m_storage) {
    case Storage::Integer: m_integers[s] = 0; break;
    case Storage::Float: m_floats[s] = 0; break;
    case Storage::Text: m_texts[s] = QString(); break;
    case Storage::Bytes: m_bytes[s] = QByteArray(); break;
    }
}

void TOxalDataColumn::copyCell(int from, int to)
{
    const auto f = std::size_t(from), t = std::size_t(to);
    m_nulls[t] = m_nulls[f];
    switch (m_storage) {
    case Storage::Integer: m_integers[t] = m_integers[f]; break;
    case Storage::Float: m_floats[t] = m_floats[f]; break;
    case Storage::Text: m_texts[t] = m_texts[f]; break;
    case Storage::Bytes: m_bytes[t] = m_bytes[f]; break;
    }
}

bool TOxalDataColumn::copyCellFrom(const TOxalDataColumn &source, int from, int to)
{
    if (source.isNull(from)) {
        setNull(to);
        return true;
    }
    if (source.m_type == m_type && source.m_scale == m_scale) {
        const auto f = std::size_t(from), t = std::size_t(to);
        m_nulls[t] = 0;
        switch (m_storage) {
        case Storage::Integer: m_integers[t] = source.m_integers[f]; break;
        case Storage::Float: m_floats[t] = source.m_floats[f]; break;
        case Storage::Text: m_texts[t] = source.m_texts[f]; break;
        case Storage::Bytes: m_bytes[t] = source.m_bytes[f]; break;
        }
        return true;
    }
    // The common conversions without the QVariant (and, for a date-time, the
    // local QDateTime) in between; each assigns what variantAt would give.
    switch (source.m_type) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer:
    case TOxalFieldType::LargeInt: return assignLargeInt(to, source.integerAt(from));
    case TOxalFieldType::Float:
    case TOxalFieldType::Decimal: return assignNumber(to, source.numberAt(from));
    case TOxalFieldType::Date: {
        const QDate date = QDate::fromJulianDay(source.integerAt(from));
        return date.isValid() && assignDate(to, date);
    }
    case TOxalFieldType::DateTime: {
        QDate date;
        QTime time;
        storedToDayAndTime(source.integerAt(from), date, time);
        return date.isValid() && time.isValid() && assignDateTime(to, date, time);
    }
    default: break;
    }
    if (source.m_storage == Storage::Text)
        return assignString(to, source.textAt(from));
    return assignVariant(to, source.variantAt(from));
}

qint64 TOxalDataColumn::largeIntAt(int slot) const
{
    if (isNull(slot))
        return 0;
    switch (m_storage) {
    case Storage::Integer:
        return m_type == TOxalFieldType::Decimal ? qint64(std::llround(numberAt(slot))) : integerAt(slot);
    case Storage::Float: return qint64(std::llround(floatAt(slot)));
    case Storage::Text: return textAt(slot).trimmed().toLongLong();
    case Storage::Bytes: return 0;
    }
    return 0;
}

double TOxalDataColumn::numberAt(int slot) const
{
    if (isNull(slot))
        return 0;
    switch (m_storage) {
    case Storage::Integer:
        return m_type == TOxalFieldType::Decimal ? double(integerAt(slot)) / double(powerOfTen(m_scale))
                                                 : double(integerAt(slot));
    case Storage::Float: return floatAt(slot);
    case Storage::Text: return textAt(slot).trimmed().toDouble();
    case Storage::Bytes: return 0;
    }
    return 0;
}

bool TOxalDataColumn::booleanAt(int slot) const
{
    if (isNull(slot))
        return false;
    if (m_storage == Storage::Text) {
        const QString t = textAt(slot).trimmed();
        return t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1";
    }
    return numberAt(slot) != 0;
}

QString TOxalDataColumn::stringAt(int slot) const
{
    if (isNull(slot))
        return QString();
    switch (m_type) {
    case TOxalFieldType::Float: return QString::number(floatAt(slot), 'g', 15);
    case TOxalFieldType::Decimal: return Oxal_FormatScaledDecimal(integerAt(slot), m_scale);
    case TOxalFieldType::Boolean: return integerAt(slot) ? QStringLiteral("True") : QStringLiteral("False");
    case TOxalFieldType::Date: return QDate::fromJulianDay(integerAt(slot)).toString(Qt::ISODate);
    case TOxalFieldType::Time: return QTime::fromMSecsSinceStartOfDay(int(integerAt(slot))).toString(Qt::ISODate);
    case TOxalFieldType::DateTime: return storedToDateTime(integerAt(slot)).toString(Qt::ISODate);
    case TOxalFieldType::Blob: return QString::fromUtf8(bytesAt(slot));
    case TOxalFieldType::String:
    case TOxalFieldType::WideString:
    case TOxalFieldType::FixedChar:
    case TOxalFieldType::Memo: return textAt(slot);
    default: return QString::number(integerAt(slot));
    }
}

QVariant TOxalDataColumn::variantAt(int slot) const
{
    if (isNull(slot))
        return QVariant();
    switch (m_type) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer: return QVariant(int(integerAt(slot)));
    case TOxalFieldType::LargeInt: return QVariant(integerAt(slot));
    case TOxalFieldType::Float:
    case TOxalFieldType::Decimal: return QVariant(numberAt(slot));
    case TOxalFieldType::Boolean: return QVariant(integerAt(slot) != 0);
    case TOxalFieldType::Date: return QVariant(QDate::fromJulianDay(integerAt(slot)));
    case TOxalFieldType::Time: return QVariant(QTime::fromMSecsSinceStartOfDay(int(integerAt(slot))));
    case TOxalFieldType::DateTime: return QVariant(storedToDateTime(integerAt(slot)));
    case TOxalFieldType::Blob: return QVariant(bytesAt(slot));
    default: return QVariant(textAt(slot));
    }
}

QVariant TOxalDataColumn::imageValueAt(int slot) const
{
    if (isNull(slot))
        return QVariant();
    switch (m_type) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer:
    case TOxalFieldType::LargeInt: return QVariant(integerAt(slot));
    case TOxalFieldType::Decimal: return QVariant(Oxal_FormatScaledDecimal(integerAt(slot), m_scale));
    default: return variantAt(slot);
    }
}

void TOxalDataColumn::writeImageValue(QCborStreamWriter &writer, int slot) const
{
    if (isNull(slot))
        return writer.appendNull();
    switch (m_type) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer:
    case TOxalFieldType::LargeInt: return writer.append(integerAt(slot));
    case TOxalFieldType::Float: return writer.append(numberAt(slot));
    case TOxalFieldType::Decimal: {
        char text[OxalScaledDecimalRoom];
        return writer.appendTextString(text, Oxal_WriteScaledDecimal(text, integerAt(slot), m_scale));
    }
    case TOxalFieldType::Boolean: return writer.append(integerAt(slot) != 0);
    case TOxalFieldType::Date: return Oxal_AppendIsoDate(writer, QDate::fromJulianDay(integerAt(slot)));
    case TOxalFieldType::Time:
        return writer.append(QTime::fromMSecsSinceStartOfDay(int(integerAt(slot))).toString(Qt::ISODateWithMs));
    case TOxalFieldType::DateTime: {
        QDate date;
        QTime time;
        storedToDayAndTime(integerAt(slot), date, time);
        return Oxal_AppendIsoDateTime(writer, date, time);
    }
    case TOxalFieldType::Blob: {
        const QByteArray &bytes = bytesAt(slot);
        return writer.appendByteString(bytes.constData(), bytes.size());
    }
    default: return writer.append(textAt(slot));
    }
}

bool TOxalDataColumn::assignLargeInt(int slot, qint64 value)
{
    switch (m_type) {
    case TOxalFieldType::Float: setFloat(slot, double(value)); return true;
    case TOxalFieldType::Decimal: {
        const qint64 factor = powerOfTen(m_scale);
        if (value > std::numeric_limits<qint64>::max() / factor || value < std::numeric_limits<qint64>::min() / factor)
            return false;
        setInteger(slot, value * factor);
        return true;
    }
    case TOxalFieldType::SmallInt:
        if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
            return false;
        setInteger(slot, value);
        return true;
    case TOxalFieldType::Integer:
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            return false;
        setInteger(slot, value);
        return true;
    case TOxalFieldType::LargeInt: setInteger(slot, value); return true;
    case TOxalFieldType::Boolean: setInteger(slot, value != 0); return true;
    case TOxalFieldType::String:
    case TOxalFieldType::WideString:
    case TOxalFieldType::FixedChar:
    case TOxalFieldType::Memo: setText(slot, QString::number(value)); return true;
    default: return false;
    }
}

bool TOxalDataColumn::assignNumber(int slot, double value)
{
    switch (m_type) {
    case TOxalFieldType::Float: setFloat(slot, value); return true;
    case TOxalFieldType::Decimal: {
        const double scaled = std::round(value * double(powerOfTen(m_scale)));
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
            return false;
        setInteger(slot, qint64(scaled));
        return true;
    }
    case TOxalFieldType::String:
    case TOxalFieldType::WideString:
    case TOxalFieldType::FixedChar:
    case TOxalFieldType::Memo: setText(slot, QString::number(value, 'g', 15)); return true;
    default:
        if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
            return false;
        return assignLargeInt(slot, qint64(std::llround(value)));
    }
}

bool TOxalDataColumn::assignString(int slot, const QString &value)
{
    bool ok = false;
    switch (m_type) {
    case TOxalFieldType::String:
    case TOxalFieldType::WideString:
    case TOxalFieldType::FixedChar:
    case TOxalFieldType::Memo: setText(slot, value); return true;
    case TOxalFieldType::Blob: setBytes(slot, value.toUtf8()); return true;
    default: break;
    }
    // No text is no number, date or flag: NULL, as an emptied edit means.
    if (value.trimmed().isEmpty()) {
        setNull(slot);
        return true;
    }
    switch (m_type) {
    case TOxalFieldType::Float: {
        const double number = value.trimmed().toDouble(&ok);
        if (ok)
            setFloat(slot, number);
        return ok;
    }
    case TOxalFieldType::Decimal: {
        qint64 scaled = 0;
        if (!Oxal_ParseScaledDecimal(value, m_scale, scaled))
            return false;
        setInteger(slot, scaled);
        return true;
    }
    case TOxalFieldType::Boolean: {
        const QString t = value.trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1")
            setInteger(slot, 1);
        else if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0")
            setInteger(slot, 0);
        else
            return false;
        return true;
    }
    case TOxalFieldType::Date: {
        const QDate date = QDate::fromString(value.trimmed(), Qt::ISODate);
        if (date.isValid())
            setInteger(slot, date.toJulianDay());
        return date.isValid();
    }
    case TOxalFieldType::Time: {
        const QTime time = QTime::fromString(value.trimmed(), Qt::ISODateWithMs);
        if (time.isValid())
            setInteger(slot, time.msecsSinceStartOfDay());
        return time.isValid();
    }
    case TOxalFieldType::DateTime: {
        const QDateTime dateTime = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
        if (dateTime.isValid())
            setInteger(slot, dateTimeToStored(dateTime.date(), dateTime.time()));
        return dateTime.isValid();
    }
    default: {
        const qint64 number = value.trimmed().toLongLong(&ok);
        return ok && assignLargeInt(slot, number);
    }
    }
}

bool TOxalDataColumn::assignVariant(int slot, const QVariant &value)
{
    if (value.isNull()) {
        setNull(slot);
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::QString: return assignString(slot, value.toString());
    case QMetaType::QByteArray:
        if (m_storage != Storage::Bytes)
            return assignString(slot, QString::fromUtf8(value.toByteArray()));
        setBytes(slot, value.toByteArray());
        return true;
    case QMetaType::Double:
    case QMetaType::Float: return assignNumber(slot, value.toDouble());
    case QMetaType::Bool: return assignBoolean(slot, value.toBool());
    case QMetaType::QDate: return value.toDate().isValid() && assignDate(slot, value.toDate());
    case QMetaType::QTime: return value.toTime().isValid() && assignTime(slot, value.toTime());
    case QMetaType::QDateTime: return value.toDateTime().isValid() && assignDateTime(slot, value.toDateTime());
    default: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        return ok && assignLargeInt(slot, number);
    }
    }
}

bool TOxalDataColumn::assignBoolean(int slot, bool value)
{
    if (m_storage == Storage::Text)
        return assignString(slot, value ? QStringLiteral("True") : QStringLiteral("False"));
    return assignLargeInt(slot, value ? 1 : 0);
}

bool TOxalDataColumn::assignDate(int slot, const QDate &value)
{
    if (!value.isValid()) {
        setNull(slot);
        return true;
    }
    switch (m_type) {
    case TOxalFieldType::Date: setInteger(slot, value.toJulianDay()); return true;
    case TOxalFieldType::DateTime: setInteger(slot, value.toJulianDay() * OxalMSecsPerDay); return true;
    default: return m_storage == Storage::Text && assignString(slot, value.toString(Qt::ISODate));
    }
}

bool TOxalDataColumn::assignTime(int slot, const QTime &value)
{
    if (!value.isValid()) {
        setNull(slot);
        return true;
    }
    if (m_type == TOxalFieldType::Time) {
        setInteger(slot, value.msecsSinceStartOfDay());
        return true;
    }
    return m_storage == Storage::Text && assignString(slot, value.toString(Qt::ISODateWithMs));
}

bool TOxalDataColumn::assignDateTime(int slot, const QDateTime &value)
{
    if (!value.isValid()) {
        setNull(slot);
        return true;
    }
    if (m_storage == Storage::Text)
        return assignString(slot, value.toString(Qt::ISODateWithMs));
    return assignDateTime(slot, value.date(), value.time());
}

bool TOxalDataColumn::assignDateTime(int slot, QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid()) {
        setNull(slot);
        return true;
    }
    switch (m_type) {
    case TOxalFieldType::DateTime: setInteger(slot, dateTimeToStored(date, time)); return true;
    case TOxalFieldType::Date: setInteger(slot, date.toJulianDay()); return true;
    case TOxalFieldType::Time: setInteger(slot, time.msecsSinceStartOfDay()); return true;
    default: return m_storage == Storage::Text && assignString(slot, QDateTime(date, time).toString(Qt::ISODateWithMs));
    }
}

int TOxalDataColumn::compare(int a, int b, bool caseInsensitive) const
{
    const bool nullA = isNull(a), nullB = isNull(b);
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    switch (m_storage) {
    case Storage::Integer: return threeWay(integerAt(a), integerAt(b));
    case Storage::Float: return threeWay(floatAt(a), floatAt(b));
    case Storage::Text:
        return QString::compare(textAt(a), textAt(b), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case Storage::Bytes: return threeWay(bytesAt(a), bytesAt(b));
    }
    return 0;
}

bool TOxalDataColumn::matches(int slot, int probeSlot, bool caseInsensitive, bool partial) const
{
    if (isNull(probeSlot) || isNull(slot))
        return isNull(probeSlot) == isNull(slot);
    if (m_storage != Storage::Text)
        return compare(slot, probeSlot, false) == 0;
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (partial)
        return textAt(slot).startsWith(textAt(probeSlot), cs);
    return QString::compare(textAt(slot), textAt(probeSlot), cs) == 0;
}

std::size_t TOxalDataColumn::heapBytes(int slot) const
{
    // Qt's shared array header is three pointers wide.
    constexpr std::size_t header = 3 * sizeof(void *);
    if (m_storage == Storage::Text && !textAt(slot).isNull())
        return header + std::size_t(textAt(slot).capacity() + 1) * sizeof(QChar);
    if (m_storage == Storage::Bytes && !bytesAt(slot).isNull())
        return header + std::size_t(bytesAt(slot).capacity() + 1);
    return 0;
}
