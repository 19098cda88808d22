#pragma once

#include "Oxal_TableImage.h"

#include <QList>
#include <QString>

class QCborArray;
class QCborStreamReader;

// How a table image's values are read, by the kind their field's type
// gives: shared by the readers of the stream and of the bytes.
enum class TOxalImageValueKind { Integer, Float, Text, Blob, Date, Time, Timestamp, Boolean, Unknown };

TOxalImageValueKind Oxal_ImageValueKind(const QString &type);
// Whether values of the kind come as texts: texts, dates, times, timestamps.
bool Oxal_IsTextImageValue(TOxalImageValueKind kind);

// The fields of an image from their CBOR array, with the kind of each.
bool Oxal_ImageFieldsFromCbor(const QCborArray &array, QList<TOxalImageField> &fields,
                              QList<TOxalImageValueKind> &kinds, QString *error);

// The value at the reader handed to `receiver` as `column`; false when it is
// not of its kind. The reader ends after it.
bool Oxal_StreamImageValue(TOxalImageValueKind kind, QCborStreamReader &reader, int column,
                           TOxalImageReceiver &receiver);

// A value that came as a text (a text, a date, a time or a timestamp)
// handed to `receiver`; false when the text is not of its kind.
bool Oxal_ReceiveImageText(TOxalImageValueKind kind, QString &&text, int column, TOxalImageReceiver &receiver);
