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

struct ParameterSlot
{
    unsigned sqlType = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    bool declared = false; // the statement's own type, as for a blob or a NULL
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// The parameter message of one statement, kept from run to run: the
// statement's own format with each value's type put in, so that the
// database converts (a decimal text to NUMERIC, an integer to DOUBLE
// PRECISION) exactly as it converts literals. The format is built again only
// when a value needs another type or more room than the kept one has; a
// NULL fits any.
class ParameterMessage
{
public:
    explicit ParameterMessage(Firebird::IMessageMetadata *declared);
    ParameterMessage(const ParameterMessage &) = delete;
    ParameterMessage &operator=(const ParameterMessage &) = delete;

    void write(const QList<QVariant> &values, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);
    // For the last write; null without parameters.
    Firebird::IMessageMetadata *format() const { return m_format.get(); }
    void *buffer() { return m_buffer.isEmpty() ? nullptr : m_buffer.data(); }
    // How often the format was built: once for runs of one shape.
    int formatsBuilt() const { return m_formatsBuilt; }

private:
    void build(const QList<ParameterSlot> &wanted);

    Firebird::IMessageMetadata *m_declared;
    unsigned m_count = 0;
    Ref<Firebird::IMessageMetadata> m_format;
    QList<ParameterSlot> m_slots;
    QByteArray m_buffer;
    int m_formatsBuilt = 0;
};

} // namespace OxalFb
