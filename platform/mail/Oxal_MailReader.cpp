/*
 * Parses the bytes of one message with GMime and answers questions about it from the parsed tree.
 * The constructor parses once and keeps the result in m_message; a null m_message is the one sign
 * of failure, and the accessors then give empty values. Header lookups go through headers(), which
 * decodes each value with decodedHeader(). The text and attachment lists walk the same leafParts()
 * and split it by isTextPart(), so a leaf part lands in exactly one of them.
 */
#include "Oxal_MailReader.h"

#include "Oxal_GObjectRef.h"
#include "Oxal_MailLibraries.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <gmime/gmime.h>

namespace {

// For strings GMime still owns: the text is copied and nothing is freed. Null gives a null
// QString.
QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// For strings handed over to the caller: the copy is made before g_free(), so a pointer GMime
// still owns must go to fromUtf8() instead.
QString taken(char *text)
{
    const QString result = fromUtf8(text);
    g_free(text);
    return result;
}

// GMime joins the payloads of neighbouring encoded words before decoding
// them, so a word that ends in base64 padding cuts off every word after it;
// writers pad each word (GMime's own composer among them). Each word is
// decoded alone here, the blanks between two words dropped as RFC 2047 says.
QString decodedHeader(GMimeHeader *header)
{
    static const QRegularExpression word(QStringLiteral(R"(=\?[^?\s]+\?[BbQq]\?[^?\s]*\?=)"));
    // The lookahead leaves the blank after the line break in place, so "a\r\n b" unfolds to "a b"
    // and not to "ab".
    static const QRegularExpression fold(QStringLiteral("\r?\n(?=[ \t])"));
    // Latin-1 keeps every byte as one character, so that bytes in no
    // encoded word reach GMime's own charset guessing unchanged.
    const QString raw = QString::fromLatin1(g_mime_header_get_raw_value(header)).remove(fold).trimmed();
    if (!raw.contains(word))
        return fromUtf8(g_mime_header_get_value(header));
    const auto decoded = [](const QString &piece) {
        return taken(g_mime_utils_header_decode_text(nullptr, piece.toLatin1().constData()));
    };
    QString text;
    qsizetype from = 0;
    bool afterWord = false;
    for (const QRegularExpressionMatch &match : word.globalMatch(raw)) {
        const QString gap = raw.mid(from, match.capturedStart() - from);
        // For "x =?utf-8?Q?a?= =?utf-8?Q?b?=" the gap "x " is kept, as no word stands before it,
        // while the single blank between the words is dropped, which joins them to "ab".
        if (!(afterWord && gap.trimmed().isEmpty()))
            text += decoded(gap);
        text += decoded(match.captured());
        from = match.capturedEnd();
        afterWord = true;
    }
    return text + decoded(raw.mid(from));
}

QDateTime fromGDateTime(GDateTime *date)
{
    if (!date)
        return {};
    // GLib gives the offset in microseconds: +02:00 is 7200000000, divided by 1000000 it is the
    // 7200 seconds QTimeZone takes. The result keeps the writer's own offset.
    const int offset = int(g_date_time_get_utc_offset(date) / G_TIME_SPAN_SECOND);
    return QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date), QTimeZone(offset));
}

QDateTime decodedDate(const QByteArray &text)
{
    // A folded date may hold line breaks and runs of blanks; simplified() makes each run one
    // blank. Text that is no date gives null, which fromGDateTime() turns into an invalid
    // QDateTime.
    GDateTime *date = g_mime_utils_header_decode_date(text.simplified().constData());
    const QDateTime result = fromGDateTime(date);
    if (date)
        g_date_time_unref(date);
    return result;
}

QByteArray decodedContent(GMimePart *part)
{
    GMimeDataWrapper *content = g_mime_part_get_content(part);
    if (!content)
        return {};
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new());
    // Writing the wrapper out undoes the transfer encoding, so a base64 attachment arrives here as
    // the bytes of its file.
    g_mime_data_wrapper_write_to_stream(content, stream.get());
    const GByteArray *array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    // The array belongs to the stream, which is released on return, so the bytes are copied out.
    return QByteArray(reinterpret_cast<const char *>(array->data), qsizetype(array->len));
}

QString contentTypeOf(GMimeObject *object)
{
    return taken(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object)));
}

bool isTextPart(GMimePart *part)
{
    // A text part with a file name, or marked as an attachment, is a file: a text/plain
    // "notes.txt" goes to attachments() and not into the text.
    return GMIME_IS_TEXT_PART(part) && !g_mime_part_is_attachment(part) && !g_mime_part_get_filename(part);
}

// Every leaf part in the order it stands, nested multiparts included.
QList<GMimePart *> leafParts(GMimeMessage *message)
{
    // The pointers are borrowed from the message and stay good only as long as it lives.
    QList<GMimePart *> parts;
    g_mime_message_foreach(
        message,
        [](GMimeObject *, GMimeObject *part, gpointer data) {
            if (GMIME_IS_PART(part))
                static_cast<QList<GMimePart *> *>(data)->append(GMIME_PART(part));
        },
        &parts);
    return parts;
}

} // namespace

TOxalMailReader::TOxalMailReader(const QByteArray &bytes)
{
    // GMime has to be initialised before the first stream or parser is made.
    Oxal_InitMailLibraries();
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    TOxalGObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GMimeMessage *message = g_mime_parser_construct_message(parser.get(), nullptr);
    if (!message)
        return;
    // A GObject is given back by unreferencing it, not by delete, hence the deleter. It runs when
    // the last copy of the reader lets go.
    m_message.reset(message, TOxalGObjectUnref());
    // A message object alone proves little; without any header the bytes count as no message and
    // the reader turns invalid.
    if (g_mime_header_list_get_count(g_mime_object_get_header_list(GMIME_OBJECT(message))) == 0)
        m_message.reset();
}

TOxalMailReader TOxalMailReader::fromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return TOxalMailReader();
    return TOxalMailReader(file.readAll());
}

QString TOxalMailReader::subject() const
{
    return header("Subject");
}

// The type holds a GMimeAddressType as an int, so the header needs no GMime include.
QList<TOxalMailAddress> TOxalMailReader::addresses(int type) const
{
    QList<TOxalMailAddress> result;
    if (!m_message)
        return result;
    // The list belongs to the message and must not be released here.
    InternetAddressList *list = g_mime_message_get_addresses(m_message.get(), GMimeAddressType(type));
    for (int i = 0; list && i < internet_address_list_length(list); ++i) {
        InternetAddress *address = internet_address_list_get_address(list, i);
        // Groups are passed over with the members inside them; only entries that are mailboxes
        // themselves are returned.
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            result.append({fromUtf8(internet_address_get_name(address)),
                           fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))});
    }
    return result;
}

QList<TOxalMailAddress> TOxalMailReader::from() const
{
    return addresses(GMIME_ADDRESS_TYPE_FROM);
}

QList<TOxalMailAddress> TOxalMailReader::to() const
{
    return addresses(GMIME_ADDRESS_TYPE_TO);
}

QList<TOxalMailAddress> TOxalMailReader::cc() const
{
    return addresses(GMIME_ADDRESS_TYPE_CC);
}

QList<TOxalMailAddress> TOxalMailReader::replyTo() const
{
    return addresses(GMIME_ADDRESS_TYPE_REPLY_TO);
}

QDateTime TOxalMailReader::date() const
{
    return m_message ? fromGDateTime(g_mime_message_get_date(m_message.get())) : QDateTime();
}

// A relay writes its date after the last ";" of the trace line it adds.
QDateTime TOxalMailReader::receivedTime() const
{
    if (!m_message)
        return {};
    GMimeHeaderList *list = g_mime_object_get_header_list(GMIME_OBJECT(m_message.get()));
    for (int i = 0; i < g_mime_header_list_get_count(list); ++i) {
        GMimeHeader *header = g_mime_header_list_get_header_at(list, i);
        if (g_ascii_strcasecmp(g_mime_header_get_name(header), "Received") != 0)
            continue;
        const QByteArray trace = g_mime_header_get_raw_value(header);
        const qsizetype semicolon = trace.lastIndexOf(';');
        // The last semicolon counts because a comment may hold one too: in "from a (x; y) by b; D"
        // only D is read as the date. A line without a semicolon or a readable date is passed over
        // and the next one down is tried.
        const QDateTime when = semicolon < 0 ? QDateTime() : decodedDate(trace.mid(semicolon + 1));
        if (when.isValid())
            return when;
    }
    return {};
}

QString TOxalMailReader::header(const QByteArray &name) const
{
    const QStringList values = headers(name);
    return values.isEmpty() ? QString() : values.first();
}

QStringList TOxalMailReader::headers(const QByteArray &name) const
{
    QStringList values;
    if (!m_message)
        return values;
    GMimeHeaderList *list = g_mime_object_get_header_list(GMIME_OBJECT(m_message.get()));
    for (int i = 0; i < g_mime_header_list_get_count(list); ++i) {
        GMimeHeader *header = g_mime_header_list_get_header_at(list, i);
        // Header names are compared without regard to ASCII case, so "subject" finds "Subject".
        if (g_ascii_strcasecmp(g_mime_header_get_name(header), name.constData()) == 0)
            values.append(decodedHeader(header));
    }
    return values;
}

QList<TOxalMailTextPart> TOxalMailReader::textParts() const
{
    QList<TOxalMailTextPart> texts;
    if (!m_message)
        return texts;
    for (GMimePart *part : leafParts(m_message.get())) {
        // The charset is reported as the part states it, empty when it states none; the text is
        // already Unicode and needs no further conversion with it.
        if (isTextPart(part))
            texts.append({contentTypeOf(GMIME_OBJECT(part)),
                          fromUtf8(g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset")),
                          taken(g_mime_text_part_get_text(GMIME_TEXT_PART(part)))});
    }
    return texts;
}

QList<TOxalMailAttachment> TOxalMailReader::attachments() const
{
    QList<TOxalMailAttachment> files;
    if (!m_message)
        return files;
    for (GMimePart *part : leafParts(m_message.get())) {
        // The exact opposite of the test in textParts(): change the rule in isTextPart() only, or
        // parts get lost or listed twice.
        if (!isTextPart(part))
            files.append({fromUtf8(g_mime_part_get_filename(part)), contentTypeOf(GMIME_OBJECT(part)),
                          decodedContent(part)});
    }
    return files;
}
