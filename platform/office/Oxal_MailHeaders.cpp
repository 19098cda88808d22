/*
 * Splits the head of a message into name and value pairs once, on construction, and answers
 * lookups from that list. Names are stored in lower case and a lookup lowers the name it is given,
 * so both sides must keep doing it. Repeated headers stay separate entries.
 */
#include "Oxal_MailHeaders.h"

namespace {

bool startsFolded(const QByteArray &line)
{
    return !line.isEmpty() && (line.at(0) == ' ' || line.at(0) == '\t');
}

} // namespace

TOxalMailHeaders::TOxalMailHeaders(const QByteArray &message)
{
    qsizetype start = 0;
    while (start < message.size()) {
        qsizetype end = message.indexOf('\n', start);
        if (end < 0)
            end = message.size();
        QByteArray line = message.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // The carriage return is gone by now, so the blank line is found with either line ending
        // and nothing of the body is read as a header.
        if (line.isEmpty())
            break;
        if (startsFolded(line)) {
            // A continuation of the header above; one before any header is noise.
            if (!m_fields.isEmpty())
                m_fields.last().value += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with nothing before it, is skipped; later colons stay in the
        // value.
        if (colon <= 0)
            continue;
        m_fields.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
}

QByteArray TOxalMailHeaders::value(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    for (const Field &field : m_fields)
        if (field.name == wanted)
            return field.value;
    return {};
}

QList<QByteArray> TOxalMailHeaders::values(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    QList<QByteArray> found;
    for (const Field &field : m_fields)
        if (field.name == wanted)
            found.append(field.value);
    return found;
}
