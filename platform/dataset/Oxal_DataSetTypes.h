#pragma once

#include <QFlags>
#include <QString>

// Value types of dataset fields. The storage behind each is QVariant-free:
// integers, Booleans, dates, times, date-times and fixed-point decimals are
// kept as 64-bit integers, floats as doubles, texts as QString, blobs as
// QByteArray.
// Times are stored as milliseconds since midnight and date-times as
// milliseconds counted from the Julian day's start.
constexpr qint64 OxalMSecsPerDay = 86400000;

enum class TOxalFieldType {
    SmallInt,
    Integer,
    LargeInt,
    Float,
    Decimal,    // fixed point: `scale` decimals, exact up to 18 digits
    String,     // text with a size
    WideString, // text with a size, in the database's own character set
    FixedChar,  // text padded to its size by the database
    Memo,
    Blob,
    Date,
    Time,
    DateTime,
    Boolean,
};

enum class TOxalFieldKind { Data, Calculated, Lookup };

enum class TOxalDataSetState { Inactive, Browse, Edit, Insert };

// The row state of the shared row-state column: rows read from the database
// are stored, rows appended since the last write-back are new, stored rows
// edited since then are changed.
enum class TOxalRowState { Stored, New, Changed };

// The values match the change-kind column of the change delta.
enum class TOxalChangeKind { Inserted = 1, Modified = 2, Deleted = 4 };

enum class TOxalLocateOption {
    CaseInsensitive = 0x1,
    PartialKey = 0x2, // a text matches when it begins with the value
};
Q_DECLARE_FLAGS(TOxalLocateOptions, TOxalLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOxalLocateOptions)

enum class TOxalIndexOption {
    Unique = 0x1,
    CaseInsensitive = 0x2,
    Descending = 0x4,
};
Q_DECLARE_FLAGS(TOxalIndexOptions, TOxalIndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOxalIndexOptions)

struct TOxalFieldDef
{
    QString name;
    TOxalFieldType type = TOxalFieldType::Integer;
    int size = 0;
    int scale = 0;
    bool required = false;
    TOxalFieldKind kind = TOxalFieldKind::Data;
};

// A row's identity that survives sorting, filtering and other rows' deletion.
// It goes stale when the row is deleted and its place is reused.
struct TOxalBookmark
{
    int slot = -1;
    quint32 generation = 0;

    bool isValid() const { return slot >= 0; }
    bool operator==(const TOxalBookmark &) const = default;
};
