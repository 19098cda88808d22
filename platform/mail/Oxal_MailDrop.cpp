/*
 * Turns dropped mail data into message objects. The constructor gives up on data that Carries()
 * rejects, takes data without a leading "From " line as one message, and otherwise lets GMime find
 * the messages of a mailbox, whose bytes are then cut out and unquoted. All messages of one drop
 * get the same folder name.
 */
#include "Oxal_MailDrop.h"

#include "Oxal_GObjectRef.h"
#include "Oxal_MailLibraries.h"

#include <QMimeData>
#include <QUrl>

#include <gmime/gmime.h>

namespace {

const QString MessageFormat = QStringLiteral("message/rfc822");
const QString FolderFormat = QStringLiteral("x-uid-list");

// ">From " at the start of a line was "From " in the message.
QByteArray unquoted(const QByteArray &body)
{
    QByteArray text;
    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = body.indexOf('\n', start);
        // Each line keeps its LF, and a last line without one runs to the end of the data, so the
        // text is put together again without loss.
        end = end < 0 ? body.size() : end + 1;
        const QByteArray line = body.mid(start, end - start);
        qsizetype quotes = 0;
        while (quotes < line.size() && line.at(quotes) == '>')
            ++quotes;
        // Takes off one ">" only: ">From me" becomes "From me" and ">>From me" becomes ">From me".
        // Other lines starting with ">" stay as they are.
        text += quotes > 0 && line.mid(quotes, 5) == "From " ? line.mid(1) : line;
        start = end;
    }
    return text;
}

// GMime finds where each message of the mailbox begins; the bytes between
// one message's headers and the next "From " line are that message.
QList<QByteArray> mailboxMessages(const QByteArray &data)
{
    Oxal_InitMailLibraries();
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(data.constData(), size_t(data.size())));
    TOxalGObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
    QList<qint64> markers;
    QList<qint64> starts;
    while (!g_mime_parser_eos(parser.get())) {
        TOxalGObjectRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!message)
            break;
        // The parser reports the offsets of the message it has just built, so they must be read
        // before the next one is parsed.
        markers.append(g_mime_parser_get_mbox_marker_offset(parser.get()));
        starts.append(g_mime_parser_get_headers_begin(parser.get()));
    }
    // The end of the data serves as the marker after the last message. With markers at 0 and 500,
    // headers at 40 and 540 and 900 bytes in all, the messages are bytes 40 to 499 and 540 to 899.
    markers.append(data.size());
    QList<QByteArray> messages;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        QByteArray body = data.mid(starts.at(i), markers.at(i + 1) - starts.at(i));
        // The empty line that closes each message belongs to the mailbox.
        if (body.endsWith("\r\n\r\n"))
            body.chop(2);
        else if (body.endsWith("\n\n"))
            body.chop(1);
        messages.append(unquoted(body));
    }
    return messages;
}

QString folderOf(const QMimeData &data)
{
    const QByteArray list = data.data(FolderFormat);
    const QUrl address(QString::fromUtf8(list.left(list.indexOf('\0'))));
    // The fragment, where there is one, names the folder in place of the path. Empty pieces are
    // skipped below, so "/Inbox/Bills/" gives "Bills".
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
    // A mailbox begins with the "From " line of its first message.
    if (!messages.startsWith("From ")) {
        // A single message keeps its exact bytes: nothing is unquoted or cut from its end.
        m_messages.append(TOxalMailMessage(messages, folder));
        return;
    }
    for (const QByteArray &message : mailboxMessages(messages))
        m_messages.append(TOxalMailMessage(message, folder));
}

bool TOxalMailDrop::Carries(const QMimeData &data)
{
    // Data of blanks alone does not count as a message.
    return data.hasFormat(MessageFormat) && !data.data(MessageFormat).trimmed().isEmpty();
}
