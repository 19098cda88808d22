#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QCborStreamReader;
class QCborStreamWriter;
class QCborValue;

// The memory-table image: one result set as it travels on the wire, and the
// common currency between the server, the client queries and the dataset.
//
// Field types are these texts: "smallint", "integer", "bigint", "float",
// "numeric" (fixed point, `scale` decimals), "char", "varchar", "memo",
// "blob", "date", "time", "timestamp", "boolean".
//
// Row values are QVariants: a null QVariant for NULL, qint64 for the integer
// kinds, double for "float", QString for "numeric" (exact decimal text, "." as
// the decimal mark), QString for texts and memos, QByteArray for blobs, QDate,
// QTime and QDateTime (no time zone) for the date kinds, bool for "boolean".
struct TOxalImageField
{
    QString name;
    QString type;
    int size = 0;
    int scale = 0;
    bool required = false;
    QString table;   // the table the column comes from, when known
    QString origin;  // "TABLE.COLUMN" for writing changes back, when known

    bool operator==(const TOxalImageField &) const = default;
};

struct TOxalTableImage
{
    QList<TOxalImageField> fields;
    QList<QList<QVariant>> rows;

    int fieldIndex(const QString &name) const; // case-insensitive, -1 if absent
    bool operator==(const TOxalTableImage &) const = default;
};

// CBOR form of design.md: a map with "fields" and "rows"; NULL as CBOR null,
// dates and times as ISO-8601 texts, blobs as byte strings.
QCborValue Oxal_TableImageToCbor(const TOxalTableImage &image);
// The same form written into a stream as the rows come, for results too
// large to build twice: Oxal_StartImage writes the fields and opens the rows,
// the caller writes each row as an array of its values, Oxal_EndImage closes.
void Oxal_StartImage(QCborStreamWriter &writer, const QList<TOxalImageField> &fields);
void Oxal_EndImage(QCborStreamWriter &writer);
// Returns false (and leaves `image` empty) when `value` is not a valid image.
bool Oxal_TableImageFromCbor(const QCborValue &value, TOxalTableImage &image, QString *error = nullptr);
// The same image read straight from a stream positioned at it, without the
// tree of QCborValues in between: large results are read this way. The
// reader ends after the image, or in error.
bool Oxal_TableImageFromStream(QCborStreamReader &reader, TOxalTableImage &image, QString *error = nullptr);
