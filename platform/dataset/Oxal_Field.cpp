/*
 * Reads and writes one field's cell in the row the dataset points at. Reads of the current value
 * get their slot from readSlot(), which follows the dataset's active slot by reference and
 * refreshes a lookup cell on the way; a negative slot means there is no row. The setters and
 * clear() share write(), where the dataset first grants a slot, the column converts and stores,
 * and the dataset is then told of the success or the failure.
 */
#include "Oxal_Field.h"

#include "Oxal_DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

TOxalField::TOxalField(TOxalDataSet &dataSet, const TOxalFieldDef &def, int index, const int &activeSlot,
                       TOxalDataColumn &column)
    : m_dataSet(dataSet), m_def(def), m_index(index), m_activeSlot(activeSlot), m_column(column)
{
    // The column's scale replaces the one asked for, so that scale() agrees with how the cells are
    // kept.
    m_def.scale = m_column.scale();
}

void TOxalField::setLookup(const TOxalDataSet *lookupDataSet, const QString &keyFields, const QString &lookupKeyFields,
                           const QString &resultField)
{
    m_lookupDataSet = lookupDataSet;
    m_keyFields = keyFields;
    m_lookupKeyFields = lookupKeyFields;
    m_resultField = resultField;
}

// The slot to read, or -1 when there is no row. A lookup field is resolved
// into its own cell first, so that every read below works the same way.
int TOxalField::readSlot() const
{
    const int slot = m_activeSlot;
    if (slot < 0 || m_def.kind != TOxalFieldKind::Lookup)
        return slot;
    QVariant found;
    if (m_lookupDataSet) {
        QVariantList keys;
        // Keys are read through value(), so a key may itself be a lookup field, but a chain of
        // keys must not lead back to this field: that would recurse without end.
        for (const QString &name : m_keyFields.split(u';', Qt::SkipEmptyParts))
            keys.append(m_dataSet.fieldByName(name.trimmed()).value());
        found = m_lookupDataSet->lookup(m_lookupKeyFields, keys, m_resultField);
    }
    // A result that does not fit becomes NULL; otherwise the cell would still show the result of
    // an earlier read.
    if (!m_column.assignVariant(slot, found))
        m_column.setNull(slot);
    return slot;
}

bool TOxalField::isNull() const
{
    const int slot = readSlot();
    return slot < 0 || m_column.isNull(slot);
}

int TOxalField::asInteger() const
{
    // The cast keeps the low 32 bits: 4294967301 reads as 5. Larger values need asLargeInt().
    return int(asLargeInt());
}

qint64 TOxalField::asLargeInt() const
{
    const int slot = readSlot();
    return slot < 0 ? 0 : m_column.largeIntAt(slot);
}

double TOxalField::asFloat() const
{
    const int slot = readSlot();
    return slot < 0 ? 0.0 : m_column.numberAt(slot);
}

bool TOxalField::asBoolean() const
{
    const int slot = readSlot();
    return slot >= 0 && m_column.booleanAt(slot);
}

QString TOxalField::asString() const
{
    const int slot = readSlot();
    return slot < 0 ? QString() : m_column.stringAt(slot);
}

QDate TOxalField::asDate() const
{
    const int slot = readSlot();
    if (slot < 0 || m_column.isNull(slot))
        return QDate();
    if (m_def.type == TOxalFieldType::Date)
        return QDate::fromJulianDay(m_column.integerAt(slot));
    return m_column.variantAt(slot).toDate();
}

QTime TOxalField::asTime() const
{
    const int slot = readSlot();
    if (slot < 0 || m_column.isNull(slot))
        return QTime();
    if (m_def.type == TOxalFieldType::Time)
        return QTime::fromMSecsSinceStartOfDay(int(m_column.integerAt(slot)));
    // The remainder of a whole day is the time of day: 90000000 % 86400000 is 3600000, which is
    // 01:00.
    if (m_def.type == TOxalFieldType::DateTime)
        return QTime::fromMSecsSinceStartOfDay(int(m_column.integerAt(slot) % OxalMSecsPerDay));
    return m_column.variantAt(slot).toTime();
}

QDateTime TOxalField::asDateTime() const
{
    const int slot = readSlot();
    if (slot < 0 || m_column.isNull(slot))
        return QDateTime();
    return m_column.variantAt(slot).toDateTime();
}

QByteArray TOxalField::asBytes() const
{
    const int slot = readSlot();
    if (slot < 0 || m_column.isNull(slot))
        return QByteArray();
    // Byte cells are returned unchanged; other storage goes through its text, so an integer 42
    // gives the two characters "42".
    if (m_column.storage() == TOxalDataColumn::Storage::Bytes)
        return m_column.bytesAt(slot);
    return m_column.stringAt(slot).toUtf8();
}

QVariant TOxalField::value() const
{
    const int slot = readSlot();
    return slot < 0 ? QVariant() : m_column.variantAt(slot);
}

QVariant TOxalField::imageValue() const
{
    const int slot = readSlot();
    return slot < 0 ? QVariant() : m_column.imageValueAt(slot);
}

QVariant TOxalField::oldValue() const
{
    // A lookup cell is recomputed at each read, so it has no value from before the edit.
    const int slot = m_dataSet.slotBeforeEdit();
    if (slot < 0 || m_def.kind == TOxalFieldKind::Lookup)
        return QVariant();
    return m_column.variantAt(slot);
}

// The assign step gets the granted slot and returns whether the value fitted. fieldWritten() runs
// only after a successful store, so a refused value causes no change event.
template <typename Assign>
bool TOxalField::write(Assign assign)
{
    const int slot = m_dataSet.writableSlot(*this);
    if (slot < 0)
        return false;
    if (!assign(slot)) {
        m_dataSet.failField(*this, QStringLiteral("the value does not fit a field of this type"));
        return false;
    }
    m_dataSet.fieldWritten(*this);
    return true;
}

bool TOxalField::setLargeInt(qint64 value)
{
    return write([&](int slot) { return m_column.assignLargeInt(slot, value); });
}

bool TOxalField::setFloat(double value)
{
    return write([&](int slot) { return m_column.assignNumber(slot, value); });
}

bool TOxalField::setBoolean(bool value)
{
    return write([&](int slot) { return m_column.assignBoolean(slot, value); });
}

bool TOxalField::setString(const QString &value)
{
    return write([&](int slot) { return m_column.assignString(slot, value); });
}

bool TOxalField::setDate(const QDate &value)
{
    return write([&](int slot) { return m_column.assignDate(slot, value); });
}

bool TOxalField::setTime(const QTime &value)
{
    return write([&](int slot) { return m_column.assignTime(slot, value); });
}

bool TOxalField::setDateTime(const QDateTime &value)
{
    return write([&](int slot) { return m_column.assignDateTime(slot, value); });
}

bool TOxalField::setBytes(const QByteArray &value)
{
    // This takes the same variant conversion as setValue(), so the column decides what bytes mean
    // for its type.
    return write([&](int slot) { return m_column.assignVariant(slot, QVariant(value)); });
}

bool TOxalField::setValue(const QVariant &value)
{
    return write([&](int slot) { return m_column.assignVariant(slot, value); });
}

bool TOxalField::clear()
{
    // Setting NULL cannot be refused by the column, so clear() fails only when the dataset grants
    // no slot.
    return write([&](int slot) {
        m_column.setNull(slot);
        return true;
    });
}
