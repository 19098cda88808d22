#pragma once

#include "Oxal_TableImage.h"

#include <QByteArrayView>
#include <QList>
#include <QVarLengthArray>

enum class TOxalImageValueKind;

// How our servers and clients begin every image: a map of two entries, the
// key "fields" first; and the key "rows" after the fields.
constexpr QByteArrayView OxalImageStart("\xa2\x66" "fields", 8);
constexpr QByteArrayView OxalImageRowsKey("\x64" "rows", 5);

// Table images read straight from their CBOR bytes, without a stream reader
// in between: each value is decoded where it lies, which costs a fraction of
// the reader's way over a large result. A value of a rarer form (a tagged
// one, a text in chunks, a half-precision number) is read by the stream
// reader alone, so both ways take exactly the same images.

// The rows of an image of known fields, a row at a time.
class TOxalImageRowsReader
{
public:
    explicit TOxalImageRowsReader(const QList<TOxalImageField> &fields);

    enum class Outcome { Read, Incomplete, Refused };
    // The row at `at` handed to `receiver` once all its bytes are there, and
    // `at` moved past it; Incomplete leaves both untouched.
    Outcome read(QByteArrayView bytes, qsizetype &at, TOxalImageReceiver &receiver, QString *error);

private:
    bool readValue(QByteArrayView bytes, qsizetype from, qsizetype to, int column, TOxalImageReceiver &receiver) const;

    QList<TOxalImageField> m_fields;
    QList<TOxalImageValueKind> m_kinds;
    QVarLengthArray<qsizetype, 32> m_ends; // of the values of the row being read
};

// The fields of an image from the bytes of their array, handed to
// `receiver`; false, with the reason, when they are not fields or the
// receiver refuses them.
bool Oxal_ReadImageFields(QByteArrayView fieldBytes, TOxalImageReceiver &receiver, QList<TOxalImageField> &fields,
                          QString *error);

// The one image that `image` holds whole, as Oxal_ReadTableImage takes it
// from a stream; false, with the reason, when it is refused or followed by
// more bytes.
bool Oxal_ReadTableImageBytes(QByteArrayView image, TOxalImageReceiver &receiver, QString *error = nullptr);
