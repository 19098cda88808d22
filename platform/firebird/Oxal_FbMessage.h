#pragma once

// Statement messages: the description of a result, reading its values and
// writing parameter values. Private to this folder (includes the client
// library's interface).

#include "Oxal_FbClient.h"
#include "Oxal_FbColumn.h"

#include <QList>
#include <QVariant>

namespace OxalFb {

QList<TOxalFbColumn> describeColumns(Firebird::IMessageMetadata *format);

QVariant readValue(const TOxalFbColumn &column, const unsigned char *message,
                   Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);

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
