/*
 * Turns MIME data that carries mail into a list of messages. The constructor leaves the list empty
 * unless Carries finds message bytes, then looks at how they begin: a leading mailbox separator
 * means they are split apart and unquoted one by one, and anything else is taken as one message
 * exactly as it came. The folder name is worked out once and given to each message.
 */
#include "Oxal_MailDrop.h"

#include <QMimeData>
#include <QUrl>

namespace {

const QString MessageFormat = QStringLiteral("message/rfc822");
const QString FolderFormat = QStringLiteral("x-uid-list");

bool isMailboxSeparator(const QByteArray &data, qsizetype at)
{
    return (at == 0 || data.at(at - 1) == '\n') && data.mid(at, 5) == "From ";
}

// ">From " at the start of a line was "From " in the message.
QByteArray unquoted(const QByteArray &body)
{
    QByteArray text;
    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = body.indexOf('\n', start);
        end = end < 0 ? body.size() : end + 1;
        const QByteArray line = body.mid(start, end - start);
        // One ">" goes from a line whose run of them stands right before "From ": ">>From "
        // becomes ">From ", while "> From " stays.
        qsizetype quotes = 0;
        while (quotes < line.size() && line.at(quotes) == '>')
            ++quotes;
        text += quotes > 0 && line.mid(quotes, 5) == "From " ? line.mid(1) : line;
        start = end;
    }
    return text;
}

QList<QByteArray> mailboxMessages(const QByteArray &data)
{
    QList<QByteArray> messages;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype bodyStart = data.indexOf('\n', start);
        if (bodyStart < 0)
            break;
        // The search starts on the newline that ends the separator line, so a message without a
        // body is still split from the next one; the + 1 then puts next on the "F".
        qsizetype next = data.indexOf("\nFrom ", bodyStart);
        next = next < 0 ? data.size() : next + 1;
        QByteArray body = data.mid(bodyStart + 1, next - bodyStart - 1);
        // The empty line that closes each message belongs to the mailbox.
        if (body.endsWith("\r\n\r\n"))
            body.chop(2);
        else if (body.endsWith("\n\n"))
            body.chop(1);
        messages.append(unquoted(body));
        start = next;
    }
    return messages;
}

QString folderOf(const QMimeData &data)
{
    const QByteArray list = data.data(FolderFormat);
    const QUrl address(QString::fromUtf8(list.left(list.indexOf('\0'))));
    // The folder is the last non-empty piece: a fragment of "/INBOX/Sent" gives "Sent". The path
    // counts only when there is no fragment.
    const QString path = address.hasFragment() ? address.fragment(QUrl::FullyDecoded) : address.path(QUrl::FullyDecoded);
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace

TOxalMailDrop::TOxalMailDrop(const QMimeData &data)
{
    if (!Carries(data))
        return;
    const QByteArray messages = data.data(MessageFormat);
    const QString folder = folderOf(data);
    if (!isMailboxSeparator(messages, 0)) {
        m_messages.append(TOxalMailMessage(messages, folder));
        return;
    }
    for (const QByteArray &message : mailboxMessages(messages))
        m_messages.append(TOxalMailMessage(message, folder));
}

bool TOxalMailDrop::Carries(const QMimeData &data)
{
    return data.hasFormat(MessageFormat) && !data.data(MessageFormat).trimmed().isEmpty();
}
