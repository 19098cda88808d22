#pragma once

#include "Oxal_DataColumn.h"
#include "Oxal_DataSetTypes.h"

#include <QString>

class QDate;
class QDateTime;
class QTime;
class QVariant;
class TOxalDataSet;

// One field of a dataset: its definition, its cells and the value of the
// current row (or of the row being edited). Reads of a NULL give 0, false,
// an empty text or an invalid date. Writes need the dataset in edit or insert
// state (calculated fields also take values inside the calculation event);
// they return false, and change nothing, when not allowed or when the value
// does not fit the type; the dataset's lastError() says why.
class TOxalField
{
public:
    // The cells live in `column`, which the dataset's row store owns (cursors
    // attached to one table share it).
    TOxalField(TOxalDataSet &dataSet, const TOxalFieldDef &def, int index, const int &activeSlot,
               TOxalDataColumn &column);
    TOxalField(const TOxalField &) = delete;
    TOxalField &operator=(const TOxalField &) = delete;

    TOxalDataSet &dataSet() const { return m_dataSet; }
    int index() const { return m_index; }
    const QString &name() const { return m_def.name; }
    TOxalFieldType type() const { return m_def.type; }
    TOxalFieldKind kind() const { return m_def.kind; }
    int size() const { return m_def.size; }
    int scale() const { return m_def.scale; }
    const TOxalFieldDef &def() const { return m_def; }
    bool isRequired() const { return m_def.required; }
    void setRequired(bool required) { m_def.required = required; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_def.name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    // "TABLE.COLUMN" that a write-back of this field goes to; empty: none.
    const QString &origin() const { return m_origin; }
    void setOrigin(const QString &origin) { m_origin = origin; }
    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &table) { m_tableName = table; }

    // A lookup field shows `resultField` of the row of `lookupDataSet` whose
    // `lookupKeyFields` equal this dataset's `keyFields` (names split by ";").
    void setLookup(const TOxalDataSet *lookupDataSet, const QString &keyFields, const QString &lookupKeyFields,
                   const QString &resultField);

    bool isNull() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QString asString() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    QVariant value() const;
    QVariant imageValue() const;
    // The value before the current edit began (the stored one in browse state).
    QVariant oldValue() const;

    bool setInteger(int value) { return setLargeInt(value); }
    bool setLargeInt(qint64 value);
    bool setFloat(double value);
    bool setBoolean(bool value);
    bool setString(const QString &value);
    bool setDate(const QDate &value);
    bool setTime(const QTime &value);
    bool setDateTime(const QDateTime &value);
    bool setBytes(const QByteArray &value);
    bool setValue(const QVariant &value);
    bool clear();

    TOxalDataColumn &column() { return m_column; }
    const TOxalDataColumn &column() const { return m_column; }

private:
    int readSlot() const;
    template <typename Assign>
    bool write(Assign assign);

    TOxalDataSet &m_dataSet;
    TOxalFieldDef m_def;
    int m_index;
    const int &m_activeSlot;
    TOxalDataColumn &m_column;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_displayLabel;
    QString m_origin;
    QString m_tableName;
    const TOxalDataSet *m_lookupDataSet = nullptr;
    QString m_keyFields;
    QString m_lookupKeyFields;
    QString m_resultField;
};
