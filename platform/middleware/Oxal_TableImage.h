#pragma once

#include <QDateTime>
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
// With `rowCount` known beforehand the bytes are those of the tree's form.
void Oxal_StartImage(QCborStreamWriter &writer, const QList<TOxalImageField> &fields, qsizetype rowCount = -1);
void Oxal_EndImage(QCborStreamWriter &writer);
// Returns false (and leaves `image` empty) when `value` is not a valid image.
bool Oxal_TableImageFromCbor(const QCborValue &value, TOxalTableImage &image, QString *error = nullptr);
// The same image read straight from a stream positioned at it, without the
// tree of QCborValues in between: large results are read this way. The
// reader ends after the image, or in error.
bool Oxal_TableImageFromStream(QCborStreamReader &reader, TOxalTableImage &image, QString *error = nullptr);

// What takes a table image's values as a stream gives them, instead of rows
// of QVariants: the fields first, then each row's values, each checked
// against its field's type and in the form that type reads (a timestamp of
// the plain form as its date and time, any other as a QDateTime). A large
// result goes straight into its final storage this way.
class TOxalImageReceiver
{
public:
    virtual ~TOxalImageReceiver() = default;
    // False, with the reason, refuses the image: the reading stops.
    virtual bool fields(const QList<TOxalImageField> &fields, QString *error) = 0;
    virtual void beginRow() = 0;
    virtual void null(int column) = 0;
    virtual void integer(int column, qint64 value) = 0;
    virtual void number(int column, double value) = 0;
    virtual void text(int column, QString &&value) = 0;
    virtual void bytes(int column, QByteArray &&value) = 0;
    virtual void boolean(int column, bool value) = 0;
    virtual void date(int column, QDate value) = 0;
    virtual void time(int column, QTime value) = 0;
    virtual void dateTime(int column, QDate date, QTime time) = 0; // local, without the QDateTime
    // The same with the text it was read from, for a receiver that keeps it.
    virtual void dateTimeText(int column, QDate date, QTime time, QString &&text);
    virtual void variant(int column, QVariant &&value) = 0;       // any other form
    virtual void endRow() = 0;
};

// The receiver that builds the image itself, in its value forms. With
// `timestampTexts` the timestamps of the plain form stay the texts they came
// as (a QString of "yyyy-MM-ddTHH:mm:ss.zzz"), for a reader that mostly
// compares them: a QDateTime of local time costs a time-zone look-up each,
// which over thousands of rows is most of the reading.
class TOxalTableImageBuilder final : public TOxalImageReceiver
{
public:
    explicit TOxalTableImageBuilder(bool timestampTexts = false) : m_timestampTexts(timestampTexts) {}

    TOxalTableImage image;

    bool fields(const QList<TOxalImageField> &fields, QString *) override
    {
        image.fields = fields;
        return true;
    }
    void beginRow() override { m_row = QList<QVariant>(image.fields.size()); }
    void null(int) override {}
    void integer(int column, qint64 value) override { m_row[column] = QVariant(value); }
    void number(int column, double value) override { m_row[column] = QVariant(value); }
    void text(int column, QString &&value) override { m_row[column] = QVariant(std::move(value)); }
    void bytes(int column, QByteArray &&value) override { m_row[column] = QVariant(std::move(value)); }
    void boolean(int column, bool value) override { m_row[column] = QVariant(value); }
    void date(int column, QDate value) override { m_row[column] = QVariant(value); }
    void time(int column, QTime value) override { m_row[column] = QVariant(value); }
    void dateTime(int column, QDate date, QTime time) override { m_row[column] = QVariant(QDateTime(date, time)); }
    void dateTimeText(int column, QDate date, QTime time, QString &&text) override
    {
        if (m_timestampTexts)
            m_row[column] = QVariant(std::move(text));
        else
            dateTime(column, date, time);
    }
    void variant(int column, QVariant &&value) override { m_row[column] = std::move(value); }
    void endRow() override { image.rows.append(std::move(m_row)); }

private:
    const bool m_timestampTexts;
    QList<QVariant> m_row;
};

// The image at the reader's place handed to `receiver`; false, with the
// reason, as Oxal_TableImageFromStream.
bool Oxal_ReadTableImage(QCborStreamReader &reader, TOxalImageReceiver &receiver, QString *error = nullptr);
