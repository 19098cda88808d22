#pragma once

// Statement messages: the description of a result, reading its values and
// writing parameter values. Private to this folder (includes the client
// library's interface).

#include "Oxal_FbClient.h"
#include "Oxal_FbColumn.h"

#include <QList>
#include <QVariant>

class QCborStreamWriter;

namespace OxalFb {

QList<TOxalFbColumn> describeColumns(Firebird::IMessageMetadata *format);

QVariant readValue(const TOxalFbColumn &column, const unsigned char *message,
                   Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);

// Writes the value into `writer` in the table image's wire form, the same
// as readValue's QVariant would take there, without making the QVariant.
// What the QVariant would take in memory, for a result budget.
qint64 writeCborValue(const TOxalFbColumn &column, const unsigned char *message, Firebird::IAttachment *attachment,
                      Firebird::ITransaction *transaction, QCborStreamWriter &writer);

// The parameter message for `values`: the statement's own format with each
// value's type put in, so that the database converts (a decimal text to
// NUMERIC, an integer to DOUBLE PRECISION) exactly as it converts literals.
struct ParameterMessage
{
    Ref<Firebird::IMessageMetadata> format;
    QByteArray buffer;
};
ParameterMessage writeParameters(Firebird::IMessageMetadata *declared, const QList<QVariant> &values,
                                 Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);

} // namespace OxalFb
