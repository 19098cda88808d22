#pragma once

#include "Ek_Types.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

class EkDataSet;

// Kinds of dataset fields as the engine distinguishes them.
enum class EkFieldKind : quint8 {
    String, Memo, FixedString, WideString, WideMemo,
    SmallInt, Integer, Word, Float, Currency, Bcd, AutoInc, LargeInt,
    Boolean,
    Date, Time, DateTime,
    Blob, Graphic, Other,
};

// One field of a dataset, read at the dataset's current record. The engine
// reaches datasets only through this narrow view, so that binding it to a
// dataset library is one adapter.
class EkField {
public:
    virtual ~EkField() = default;
    virtual EkDataSet *dataSet() const = 0;
    virtual QString name() const = 0;
    virtual EkFieldKind kind() const = 0;
    virtual bool isNull() const = 0;
    virtual QString asString() const = 0;
    virtual double asFloat() const = 0;
    virtual qint64 asInteger() const = 0;
    virtual bool asBoolean() const = 0;
    virtual QDateTime asDateTime() const = 0;
    virtual QByteArray asBytes() const = 0;
};

class EkDataSet {
public:
    virtual ~EkDataSet() = default;
    virtual QString name() const = 0;
    virtual int fieldCount() const = 0;
    virtual EkField *field(int index) = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void last() = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    // Record positions for selected-rows scans.
    virtual int recordIndex() const = 0;
    virtual void gotoRecordIndex(int index) = 0;
    // Bound views stop repainting while a run moves through the records.
    virtual bool controlsDisabled() const { return false; }
    virtual void disableControls() {}
    virtual void enableControls() {}
};

// The operand type of a field, by its kind.
TEkDataType FieldTypeToDataType(EkFieldKind kind);
bool isIntegerFieldKind(EkFieldKind kind);
