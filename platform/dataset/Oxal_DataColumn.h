#pragma once

#include "Oxal_DataSetTypes.h"

#include <Oxal_ScaledDecimal.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <vector>

class QCborStreamWriter;
class QDateTime;
class QVariant;

// The typed storage of one field, one cell per row slot. Integers, Booleans,
// dates (Julian day), times (milliseconds of the day), date-times (Julian day
// times a day's milliseconds plus the time) and decimals (scaled by 10^scale)
// share one 64-bit vector; only the vector of the field's storage is used.
class TOxalDataColumn
{
public:
    enum class Storage : std::uint8_t { Integer, Float, Text, Bytes };

    TOxalDataColumn(TOxalFieldType type, int scale);

    TOxalFieldType type() const { return m_type; }
    Storage storage() const { return m_storage; }
    int scale() const { return m_scale; }

    void resize(std::size_t slotCount);
    void reserve(std::size_t slotCount);

    bool isNull(int slot) const { return m_nulls[std::size_t(slot)] != 0; }
    qint64 integerAt(int slot) const { return m_integers[std::size_t(slot)]; }
    double floatAt(int slot) const { return m_floats[std::size_t(slot)]; }
    const QString &textAt(int slot) const { return m_texts[std::size_t(slot)]; }
    const QByteArray &bytesAt(int slot) const { return m_bytes[std::size_t(slot)]; }

    void setNull(int slot);
    void setInteger(int slot, qint64 value) { m_integers[std::size_t(slot)] = value; m_nulls[std::size_t(slot)] = 0; }
    void setFloat(int slot, double value) { m_floats[std::size_t(slot)] = value; m_nulls[std::size_t(slot)] = 0; }
    void setText(int slot, const QString &value) { m_texts[std::size_t(slot)] = value; m_nulls[std::size_t(slot)] = 0; }
    void setBytes(int slot, const QByteArray &value) { m_bytes[std::size_t(slot)] = value; m_nulls[std::size_t(slot)] = 0; }
    void copyCell(int from, int to);
    // Across columns of different types the value is converted; false when
    // it does not fit.
    bool copyCellFrom(const TOxalDataColumn &source, int from, int to);

    // Conversions between cells and outside values. The assignments return
    // false, and leave the cell alone, when the value does not fit the type.
    qint64 largeIntAt(int slot) const;
    double numberAt(int slot) const;
    QString stringAt(int slot) const;
    bool booleanAt(int slot) const;
    QVariant variantAt(int slot) const;
    QVariant imageValueAt(int slot) const; // the value forms of the table image
    // The same value written straight as CBOR, as the table image writes it,
    // without the QVariant (or, for a timestamp, the local QDateTime) between.
    void writeImageValue(QCborStreamWriter &writer, int slot) const;
    bool assignLargeInt(int slot, qint64 value);
    bool assignNumber(int slot, double value);
    bool assignString(int slot, const QString &value);
    bool assignBoolean(int slot, bool value);
    bool assignDate(int slot, const QDate &value);   // an invalid date is NULL
    bool assignTime(int slot, const QTime &value);   // an invalid time is NULL
    bool assignDateTime(int slot, const QDateTime &value);
    bool assignDateTime(int slot, QDate date, QTime time); // a local date-time, without making it
    bool assignVariant(int slot, const QVariant &value);

    // Ordering: NULL first; texts by code point, or case-folded.
    int compare(int a, int b, bool caseInsensitive) const;
    // Locate's match of a cell against a probe cell of the same column:
    // equal, or for texts a prefix when partial.
    bool matches(int slot, int probeSlot, bool caseInsensitive, bool partial) const;

    // Heap bytes of one cell beyond the vectors (text and blob contents).
    std::size_t heapBytes(int slot) const;

private:
    TOxalFieldType m_type;
    Storage m_storage;
    int m_scale;
    std::vector<std::uint8_t> m_nulls;
    std::vector<qint64> m_integers;
    std::vector<double> m_floats;
    std::vector<QString> m_texts;
    std::vector<QByteArray> m_bytes;
};

// Exact decimal text ("-12.50", "." or "," as the mark) to a value scaled by
// 10^scale, rounded half away from zero; false for anything else.
bool Oxal_ParseScaledDecimal(const QString &text, int scale, qint64 &scaled);
