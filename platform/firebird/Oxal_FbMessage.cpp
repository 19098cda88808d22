#include "Oxal_FbMessage.h"

#include "Oxal_FbBlob.h"
#include "Oxal_FbResultBudget.h"

#include <Oxal_IsoDateTime.h>
#include <Oxal_ScaledDecimal.h>

#include <QCborStreamWriter>
#include <QDateTime>

#include <algorithm>
#include <cstring>

namespace OxalFb {

namespace {

constexpr unsigned charSetOctets = 1;
constexpr unsigned charSetUnicodeFss = 3;
constexpr unsigned charSetUtf8 = 4;
constexpr int blobSubTypeText = 1;

template <typename T>
T load(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void store(unsigned char *at, const T &value)
{
    std::memcpy(at, &value, sizeof value);
}

unsigned bytesPerCharacter(unsigned charSet)
{
    switch (charSet) {
    case charSetUtf8: return 4;
    case charSetUnicodeFss: return 3;
    default: return 1;
    }
}

QString imageType(unsigned sqlType, int subType, int sqlScale)
{
    switch (sqlType) {
    case SQL_SHORT: return sqlScale < 0 ? QStringLiteral("numeric") : QStringLiteral("smallint");
    case SQL_LONG: return sqlScale < 0 ? QStringLiteral("numeric") : QStringLiteral("integer");
    case SQL_INT64: return sqlScale < 0 ? QStringLiteral("numeric") : QStringLiteral("bigint");
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return QStringLiteral("float");
    case SQL_TEXT: return QStringLiteral("char");
    case SQL_BLOB: return subType == blobSubTypeText ? QStringLiteral("memo") : QStringLiteral("blob");
    case SQL_TYPE_DATE: return QStringLiteral("date");
    case SQL_TYPE_TIME: return QStringLiteral("time");
    case SQL_TIMESTAMP: return QStringLiteral("timestamp");
    case SQL_BOOLEAN: return QStringLiteral("boolean");
    default: return QStringLiteral("varchar");
    }
}

QVariant integerValue(qint64 value, int sqlScale)
{
    if (sqlScale < 0)
        return Oxal_FormatScaledDecimal(value, -sqlScale);
    return QVariant(qlonglong(value));
}

QVariant textValue(const TOxalFbColumn &column, const char *bytes, unsigned length, bool padded)
{
    if (column.charSet == charSetOctets)
        return QByteArray(bytes, length);
    if (padded)
        while (length > 0 && bytes[length - 1] == ' ')
            --length;
    return QString::fromUtf8(bytes, length);
}

// The database counts days from 17 November 1858, the day of Julian day
// number 2400001.
constexpr qint64 DatabaseDayZero = 2400001;

QDate decodeDate(ISC_DATE date)
{
    return QDate::fromJulianDay(DatabaseDayZero + date);
}

QTime decodeTime(ISC_TIME time)
{
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    util()->decodeTime(time, &hours, &minutes, &seconds, &fractions);
    return QTime(int(hours), int(minutes), int(seconds), int(fractions / 10));
}

ISC_DATE encodeDate(QDate date)
{
    return util()->encodeDate(unsigned(date.year()), unsigned(date.month()), unsigned(date.day()));
}

ISC_TIME encodeTime(QTime time)
{
    return util()->encodeTime(unsigned(time.hour()), unsigned(time.minute()), unsigned(time.second()),
                              unsigned(time.msec()) * 10);
}

} // namespace

QList<TOxalFbColumn> describeColumns(Firebird::IMessageMetadata *format)
{
    Status status;
    QList<TOxalFbColumn> columns;
    const unsigned count = format->getCount(&status);
    columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        TOxalFbColumn c;
        c.name = QString::fromUtf8(format->getField(&status, i));
        c.alias = QString::fromUtf8(format->getAlias(&status, i));
        c.relation = QString::fromUtf8(format->getRelation(&status, i));
        c.sqlType = format->getType(&status, i);
        c.subType = format->getSubType(&status, i);
        c.length = format->getLength(&status, i);
        c.charSet = format->getCharSet(&status, i);
        c.sqlScale = format->getScale(&status, i);
        c.nullable = format->isNullable(&status, i);
        c.offset = format->getOffset(&status, i);
        c.nullOffset = format->getNullOffset(&status, i);
        c.type = imageType(c.sqlType, c.subType, c.sqlScale);
        c.scale = c.sqlScale < 0 ? -c.sqlScale : 0;
        if (c.sqlType == SQL_TEXT || c.sqlType == SQL_VARYING)
            c.size = int(c.length / bytesPerCharacter(c.charSet));
        columns.append(c);
    }
    return columns;
}

QVariant readValue(const TOxalFbColumn &column, const unsigned char *message,
                   Firebird::IAttachment *attachment, Firebird::ITransaction *transaction)
{
    if (load<short>(message + column.nullOffset))
        return QVariant();
    const unsigned char *at = message + column.offset;
    switch (column.sqlType) {
    case SQL_TEXT:
        return textValue(column, reinterpret_cast<const char *>(at), column.length, true);
    case SQL_VARYING:
        return textValue(column, reinterpret_cast<const char *>(at) + sizeof(ISC_USHORT),
                         load<ISC_USHORT>(at), false);
    case SQL_SHORT: return integerValue(load<ISC_SHORT>(at), column.sqlScale);
    case SQL_LONG: return integerValue(load<ISC_LONG>(at), column.sqlScale);
    case SQL_INT64: return integerValue(load<ISC_INT64>(at), column.sqlScale);
    case SQL_FLOAT: return double(load<float>(at));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(at);
    case SQL_TYPE_DATE: return decodeDate(load<ISC_DATE>(at));
    case SQL_TYPE_TIME: return decodeTime(load<ISC_TIME>(at));
    case SQL_TIMESTAMP: {
        const auto stamp = load<ISC_TIMESTAMP>(at);
        return QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time));
    }
    case SQL_BOOLEAN: return *at != 0;
    case SQL_BLOB: {
        const QByteArray content = readBlob(attachment, transaction, load<ISC_QUAD>(at));
        if (column.subType == blobSubTypeText)
            return QString::fromUtf8(content);
        return content;
    }
    case SQL_NULL: return QVariant();
    default:
        throw EOxalFbError(QStringLiteral("column %1 has the unsupported SQL type %2")
                               .arg(column.alias).arg(column.sqlType));
    }
}

namespace {

// Whether `length` bytes are sound UTF-8 (what an attachment in UTF8 gives
// for every text); `units` gets their length in UTF-16 code units.
bool soundUtf8(const unsigned char *bytes, qsizetype length, qint64 &units)
{
    units = 0;
    for (qsizetype i = 0; i < length;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            ++units;
            continue;
        }
        int more = 0;
        char32_t point = 0;
        char32_t least = 0;
        if ((lead & 0xe0) == 0xc0) {
            more = 1, point = lead & 0x1f, least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            more = 2, point = lead & 0x0f, least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            more = 3, point = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (length - i <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xc0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3f);
        }
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return false;
        units += point >= 0x10000 ? 2 : 1;
        i += more + 1;
    }
    return true;
}

// A text of the database as a CBOR text: its bytes as they are when sound,
// otherwise as QString::fromUtf8 mends them. The budget's bytes.
qint64 writeText(QCborStreamWriter &writer, const char *bytes, qsizetype length)
{
    qint64 units = 0;
    if (soundUtf8(reinterpret_cast<const unsigned char *>(bytes), length, units)) {
        writer.appendTextString(bytes, length);
        return Oxal_FbTextBytes(units);
    }
    const QString text = QString::fromUtf8(bytes, length);
    writer.append(text);
    return Oxal_FbTextBytes(text.size());
}

// CHAR and VARCHAR are texts in an image even in OCTETS, whose QVariant
// holds the bytes; the budget counts them as such.
qint64 writeCharacters(QCborStreamWriter &writer, const TOxalFbColumn &column, const char *bytes, unsigned length,
                       bool padded)
{
    if (padded && column.charSet != charSetOctets)
        while (length > 0 && bytes[length - 1] == ' ')
            --length;
    const qint64 counted = writeText(writer, bytes, length);
    return column.charSet == charSetOctets ? Oxal_FbBytesBytes(length) : counted;
}

qint64 writeInteger(QCborStreamWriter &writer, qint64 value, int sqlScale)
{
    if (sqlScale >= 0) {
        writer.append(value);
        return OxalFbValueFixedBytes;
    }
    char text[OxalScaledDecimalRoom];
    const int length = Oxal_WriteScaledDecimal(text, value, -sqlScale);
    writer.appendTextString(text, length);
    return Oxal_FbTextBytes(length);
}

} // namespace

qint64 writeCborValue(const TOxalFbColumn &column, const unsigned char *message, Firebird::IAttachment *attachment,
                      Firebird::ITransaction *transaction, QCborStreamWriter &writer)
{
    if (load<short>(message + column.nullOffset)) {
        writer.append(nullptr);
        return OxalFbValueFixedBytes;
    }
    const unsigned char *at = message + column.offset;
    switch (column.sqlType) {
    case SQL_TEXT:
        return writeCharacters(writer, column, reinterpret_cast<const char *>(at), column.length, true);
    case SQL_VARYING:
        return writeCharacters(writer, column, reinterpret_cast<const char *>(at) + sizeof(ISC_USHORT),
                               load<ISC_USHORT>(at), false);
    case SQL_SHORT: return writeInteger(writer, load<ISC_SHORT>(at), column.sqlScale);
    case SQL_LONG: return writeInteger(writer, load<ISC_LONG>(at), column.sqlScale);
    case SQL_INT64: return writeInteger(writer, load<ISC_INT64>(at), column.sqlScale);
    case SQL_FLOAT: writer.append(double(load<float>(at))); return OxalFbValueFixedBytes;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: writer.append(load<double>(at)); return OxalFbValueFixedBytes;
    case SQL_TYPE_DATE: Oxal_AppendIsoDate(writer, decodeDate(load<ISC_DATE>(at))); return OxalFbValueFixedBytes;
    case SQL_TYPE_TIME:
        writer.append(decodeTime(load<ISC_TIME>(at)).toString(Qt::ISODateWithMs));
        return OxalFbValueFixedBytes;
    case SQL_TIMESTAMP: {
        const auto stamp = load<ISC_TIMESTAMP>(at);
        Oxal_AppendIsoDateTime(writer, decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time));
        return OxalFbValueFixedBytes;
    }
    case SQL_BOOLEAN: writer.append(*at != 0); return OxalFbValueFixedBytes;
    case SQL_BLOB: {
        const QByteArray content = readBlob(attachment, transaction, load<ISC_QUAD>(at));
        if (column.subType == blobSubTypeText)
            return writeText(writer, content.constData(), content.size());
        writer.append(content);
        return Oxal_FbBytesBytes(content.size());
    }
    case SQL_NULL: writer.append(nullptr); return OxalFbValueFixedBytes;
    default:
        throw EOxalFbError(QStringLiteral("column %1 has the unsupported SQL type %2")
                               .arg(column.alias).arg(column.sqlType));
    }
}

namespace {

enum class ValueKind { Null, Boolean, Integer, Double, Text, Bytes, Date, Time, Timestamp };

ValueKind kindOf(const QVariant &value, int position)
{
    if (value.isNull())
        return ValueKind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool: return ValueKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return ValueKind::Double;
    case QMetaType::QString:
    case QMetaType::QChar: return ValueKind::Text;
    case QMetaType::QByteArray: return ValueKind::Bytes;
    case QMetaType::QDate: return value.toDate().isValid() ? ValueKind::Date : ValueKind::Null;
    case QMetaType::QTime: return value.toTime().isValid() ? ValueKind::Time : ValueKind::Null;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? ValueKind::Timestamp : ValueKind::Null;
    default:
        throw EOxalFbError(QStringLiteral("parameter %1: values of type %2 are not supported")
                               .arg(position + 1).arg(QString::fromLatin1(value.typeName())));
    }
}

// One parameter value, with a text or byte value's bytes worked out once.
struct Parameter
{
    ValueKind kind;
    QVariant value;
    QByteArray bytes;
};

Parameter parameterOf(const QVariant &value, int position)
{
    const ValueKind kind = kindOf(value, position);
    if (kind == ValueKind::Text)
        return {kind, value, value.toString().toUtf8()};
    if (kind == ValueKind::Bytes)
        return {kind, value, value.toByteArray()};
    return {kind, value, {}};
}

// A blob parameter keeps its type: texts and bytes go in as a blob of their own.
bool keepsDeclaredType(ValueKind kind, unsigned declaredType)
{
    return kind == ValueKind::Null
           || (declaredType == SQL_BLOB && (kind == ValueKind::Text || kind == ValueKind::Bytes));
}

// The longest VARCHAR the database takes, in bytes.
constexpr unsigned maxVaryingBytes = 32765;

// Room for a text or byte value: rounded up, so that the next run's somewhat
// longer value fits the kept message.
unsigned varyingRoom(qsizetype bytes)
{
    unsigned room = 32;
    while (room < unsigned(bytes))
        room *= 2;
    return std::max(std::min(room, maxVaryingBytes), unsigned(bytes));
}

ParameterSlot slotFor(const Parameter &parameter, unsigned declaredType)
{
    if (keepsDeclaredType(parameter.kind, declaredType))
        return {.sqlType = declaredType, .declared = true};
    switch (parameter.kind) {
    case ValueKind::Boolean: return {.sqlType = SQL_BOOLEAN, .length = 1};
    case ValueKind::Integer: return {.sqlType = SQL_INT64, .length = sizeof(ISC_INT64)};
    case ValueKind::Double: return {.sqlType = SQL_DOUBLE, .length = sizeof(double)};
    case ValueKind::Text:
        return {.sqlType = SQL_VARYING, .length = varyingRoom(parameter.bytes.size()), .charSet = charSetUtf8};
    case ValueKind::Bytes:
        return {.sqlType = SQL_VARYING, .length = varyingRoom(parameter.bytes.size()), .charSet = charSetOctets};
    case ValueKind::Date: return {.sqlType = SQL_TYPE_DATE, .length = sizeof(ISC_DATE)};
    case ValueKind::Time: return {.sqlType = SQL_TYPE_TIME, .length = sizeof(ISC_TIME)};
    case ValueKind::Timestamp: return {.sqlType = SQL_TIMESTAMP, .length = sizeof(ISC_TIMESTAMP)};
    case ValueKind::Null: break;
    }
    return {.sqlType = SQL_NULL};
}

bool slotFits(const ParameterSlot &kept, const ParameterSlot &wanted)
{
    if (wanted.declared || kept.declared)
        return wanted.declared && kept.declared;
    return kept.sqlType == wanted.sqlType && kept.charSet == wanted.charSet && kept.length >= wanted.length;
}

void storeVarying(unsigned char *at, const QByteArray &bytes)
{
    store(at, ISC_USHORT(bytes.size()));
    std::memcpy(at + sizeof(ISC_USHORT), bytes.constData(), size_t(bytes.size()));
}

void storeValue(unsigned char *at, unsigned sqlType, const Parameter &parameter,
                Firebird::IAttachment *attachment, Firebird::ITransaction *transaction)
{
    const QVariant &value = parameter.value;
    switch (sqlType) {
    case SQL_BLOB: store(at, writeBlob(attachment, transaction, parameter.bytes)); break;
    case SQL_BOOLEAN: *at = value.toBool() ? FB_TRUE : FB_FALSE; break;
    case SQL_INT64: store(at, ISC_INT64(value.toLongLong())); break;
    case SQL_DOUBLE: store(at, value.toDouble()); break;
    case SQL_VARYING: storeVarying(at, parameter.bytes); break;
    case SQL_TYPE_DATE: store(at, encodeDate(value.toDate())); break;
    case SQL_TYPE_TIME: store(at, encodeTime(value.toTime())); break;
    case SQL_TIMESTAMP: {
        const QDateTime stamp = value.toDateTime();
        store(at, ISC_TIMESTAMP{encodeDate(stamp.date()), encodeTime(stamp.time())});
        break;
    }
    }
}

} // namespace

ParameterMessage::ParameterMessage(Firebird::IMessageMetadata *declared)
    : m_declared(declared)
{
    Status status;
    m_count = declared->getCount(&status);
}

void ParameterMessage::write(const QList<QVariant> &values, Firebird::IAttachment *attachment,
                             Firebird::ITransaction *transaction)
{
    if (values.size() != qsizetype(m_count))
        throw EOxalFbError(QStringLiteral("the statement takes %1 parameters, %2 given")
                               .arg(m_count).arg(values.size()));
    if (m_count == 0)
        return;

    Status status;
    QList<Parameter> parameters;
    parameters.reserve(m_count);
    QList<ParameterSlot> wanted;
    wanted.reserve(m_count);
    bool fits = !m_slots.isEmpty();
    for (unsigned i = 0; i < m_count; ++i) {
        parameters.append(parameterOf(values.at(i), int(i)));
        wanted.append(slotFor(parameters.at(i), m_declared->getType(&status, i)));
        // A NULL goes into any slot: only its indicator is written.
        fits = fits && (parameters.at(i).kind == ValueKind::Null || slotFits(m_slots.at(i), wanted.at(i)));
    }
    if (!fits)
        build(wanted);

    auto *buffer = reinterpret_cast<unsigned char *>(m_buffer.data());
    for (unsigned i = 0; i < m_count; ++i) {
        const ParameterSlot &slot = m_slots.at(i);
        const bool isNull = parameters.at(i).kind == ValueKind::Null;
        store(buffer + slot.nullOffset, short(isNull ? -1 : 0));
        if (!isNull)
            storeValue(buffer + slot.offset, slot.sqlType, parameters.at(i), attachment, transaction);
    }
}

void ParameterMessage::build(const QList<ParameterSlot> &wanted)
{
    Status status;
    Ref<Firebird::IMetadataBuilder> builder(m_declared->getBuilder(&status));
    for (unsigned i = 0; i < m_count; ++i) {
        const ParameterSlot &slot = wanted.at(i);
        if (slot.declared)
            continue;
        builder->setType(&status, i, slot.sqlType);
        builder->setSubType(&status, i, 0);
        builder->setScale(&status, i, 0);
        builder->setLength(&status, i, slot.length);
        builder->setCharSet(&status, i, slot.charSet);
    }
    m_format = Ref<Firebird::IMessageMetadata>(builder->getMetadata(&status));
    m_slots = wanted;
    for (unsigned i = 0; i < m_count; ++i) {
        ParameterSlot &slot = m_slots[i];
        slot.sqlType = m_format->getType(&status, i);
        slot.offset = m_format->getOffset(&status, i);
        slot.nullOffset = m_format->getNullOffset(&status, i);
    }
    m_buffer = QByteArray(qsizetype(m_format->getMessageLength(&status)), '\0');
    ++m_formatsBuilt;
}

} // namespace OxalFb
