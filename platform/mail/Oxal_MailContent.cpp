/*
 * Encodes the texts and files of a message once and builds the finished body from them.
 * refreshParts() brings the list of encoded parts up to date, then body() lets GMime write the
 * MIME structure around short placeholders, and filledIn() puts the encoded parts in their place.
 * Parts and body are kept in an object that copies of the content share, so a later message with
 * the same grouping and unchanged files gets the stored body. Adding a text or file gives that
 * content a fresh object and leaves the copies with theirs.
 */
#include "Oxal_MailContent.h"

#include "Oxal_MailContentParts.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

#include <sys/stat.h>

namespace {

// The file's size and time as the system keeps them: one stat, without the
// local-time conversions of QFileInfo's dates, since every message of a run
// asks.
bool fileStamp(const QString &fileName, qint64 *size, qint64 *modifiedNs)
{
    // Seconds and nanoseconds become one number, so 12 s and 5 ns give 12000000005, and two writes
    // within one second can be told apart. On failure the outputs stay untouched.
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return false;
    *size = qint64(status.st_size);
    *modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

// CRLF and lone CR become LF: GMime writes every line end as CRLF itself.
QByteArray unixLines(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // The pairs go first: "a\r\nb\rc" becomes "a\nb\nc". The other way round, each CRLF would turn
    // into two line ends.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes;
}

// The encoding tells GMime what form the data is in already, not what it should become. GMime
// copies the buffer and the part holds its own reference to the wrapper, so both local references
// can go at the end.
void setContent(GMimePart *part, const QByteArray &data, GMimeContentEncoding encoding)
{
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(data.constData(), size_t(data.size())));
    TOxalGObjectRef<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), encoding));
    g_mime_part_set_content(part, content.get());
}

// Splits at the first slash; a type without one is taken as a kind of text, so "html" gives
// text/html. The caller owns the new part.
GMimePart *newPart(const QByteArray &contentType)
{
    const qsizetype slash = contentType.indexOf('/');
    const QByteArray major = slash < 0 ? QByteArrayLiteral("text") : contentType.left(slash);
    const QByteArray minor = slash < 0 ? contentType : contentType.mid(slash + 1);
    return g_mime_part_new_with_type(major.constData(), minor.constData());
}

// The part's headers of the encoded form; a text part is UTF-8, a file an
// attachment under its name.
GMimePart *describedPart(const TOxalMailEncodedPart &encoded)
{
    GMimePart *part = newPart(encoded.contentType);
    // A null file name is the mark of a text part; encodeFile() sets the name before the part is
    // described.
    if (encoded.fileName.isNull()) {
        g_mime_object_set_content_type_parameter(GMIME_OBJECT(part), "charset", "utf-8");
    } else {
        g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
        g_mime_part_set_filename(part, encoded.fileName.constData());
    }
    return part;
}

// The body of a part as it travels, written once by GMime itself so that
// the shared form is the very text it would write for every message.
void encodeBody(TOxalMailEncodedPart &encoded, const QByteArray &data)
{
    TOxalGObjectRef<GMimeObject> part(GMIME_OBJECT(describedPart(encoded)));
    setContent(GMIME_PART(part.get()), data, GMIME_CONTENT_ENCODING_DEFAULT);
    // Text arrives here without a chosen encoding, and GMime picks one that fits 7-bit transport:
    // plain ASCII with short lines can stay as it is, other text is encoded. The choice is stored,
    // since partOf() must declare the same one.
    if (encoded.encoding == GMIME_CONTENT_ENCODING_DEFAULT)
        encoded.encoding = g_mime_part_get_best_content_encoding(GMIME_PART(part.get()), GMIME_ENCODING_CONSTRAINT_7BIT);
    g_mime_part_set_content_encoding(GMIME_PART(part.get()), encoded.encoding);
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_content_to_stream(part.get(), nullptr, stream.get());
    const GByteArray *array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    encoded.bytes = QByteArray(reinterpret_cast<const char *>(array->data), qsizetype(array->len));
    // Works on a copy, because replace() changes its object. unixLines() has taken the CRs out of
    // text and base64 contains none, so each LF becomes exactly one CRLF.
    encoded.travelling = QByteArray(encoded.bytes).replace("\n", "\r\n");
    // A new UUID for each part keeps the placeholders apart from each other and from the headers
    // and boundaries that filledIn() searches.
    const QByteArray token = "tavrion-part-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const bool endsLine = encoded.bytes.endsWith('\n');
    // GMime's line end before the next boundary depends on how a body ends, so the placeholder
    // copies that: a body "QUJD\n" gets the token with a line end, a body "abc" the token alone.
    encoded.placeholder = endsLine ? token + '\n' : token;
    encoded.placeholderWritten = endsLine ? token + "\r\n" : token;
}

// Leaves fileSize at -1, which tells isCurrent() that there is no file to compare.
TOxalMailEncodedPart encodedText(const QString &contentType, const QString &text)
{
    TOxalMailEncodedPart encoded;
    encoded.contentType = contentType.toUtf8();
    encodeBody(encoded, unixLines(text));
    return encoded;
}

// Fills the part from the file; error must not be null here. A file that cannot be opened leaves
// the part unencoded.
bool encodeFile(TOxalMailEncodedPart &encoded, const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Το συνημμένο «%1» δεν διαβάζεται: %2").arg(fileName, file.errorString());
        return false;
    }
    const QFileInfo info(fileName);
    encoded.contentType = QMimeDatabase().mimeTypeForFile(info).name().toUtf8();
    encoded.fileName = info.fileName().toUtf8();
    // Base64 carries the file's bytes unchanged, line ends included, and being set already it
    // keeps encodeBody() from choosing another encoding.
    encoded.encoding = GMIME_CONTENT_ENCODING_BASE64;
    // Unstamped, it is read again for the next message.
    if (!fileStamp(fileName, &encoded.fileSize, &encoded.fileModifiedNs))
        encoded.fileSize = 0;
    // Read after the stamp was taken: if the file changes in between, its next stamp normally
    // differs from the one kept, and it is encoded again.
    encodeBody(encoded, file.readAll());
    return true;
}

TOxalGObjectRef<GMimeObject> partOf(const TOxalMailEncodedPart &encoded)
{
    GMimePart *part = describedPart(encoded);
    // Given in the encoding it travels in, the placeholder is copied as it is.
    setContent(part, encoded.placeholder, encoded.encoding);
    g_mime_part_set_content_encoding(part, encoded.encoding);
    return TOxalGObjectRef<GMimeObject>(GMIME_OBJECT(part));
}

// Wraps the parts in a group, but hands back a single part as it is unless evenOfOne is set. The
// group takes its own reference to each part, so those in the vector can go on return.
TOxalGObjectRef<GMimeObject> multipart(const char *subtype, std::vector<TOxalGObjectRef<GMimeObject>> parts,
                                       bool evenOfOne = false)
{
    if (parts.size() == 1 && !evenOfOne)
        return std::move(parts.front());
    GMimeMultipart *group = g_mime_multipart_new_with_subtype(subtype);
    for (const TOxalGObjectRef<GMimeObject> &part : parts)
        g_mime_multipart_add(group, part.get());
    return TOxalGObjectRef<GMimeObject>(GMIME_OBJECT(group));
}

} // namespace

QByteArray Oxal_WrittenMime(GMimeObject *object)
{
    GMimeFormatOptions *options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(object, options, stream.get());
    g_mime_format_options_free(options);
    // The array belongs to the stream, so its bytes are copied out before the stream is released.
    const GByteArray *array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return QByteArray(reinterpret_cast<const char *>(array->data), qsizetype(array->len));
}

TOxalMailContent::TOxalMailContent() : m_encoded(std::make_shared<Encoded>())
{
}

void TOxalMailContent::addTextPart(const QString &contentType, const QString &text)
{
    m_textParts.append({contentType, text});
    // A new object instead of a cleared one: copies of this content may still share the old one,
    // which remains right for their parts.
    m_encoded = std::make_shared<Encoded>();
}

void TOxalMailContent::addAttachment(const QString &fileName)
{
    m_attachments.append(fileName);
    m_encoded = std::make_shared<Encoded>();
}

bool TOxalMailContent::Encoded::isCurrent(qsizetype index, const QString &fileName) const
{
    // Beyond the end means that this file has not been encoded yet.
    if (index >= m_parts.size())
        return false;
    const TOxalMailEncodedPart &part = m_parts.at(index);
    if (part.fileSize < 0)
        return true;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    return fileStamp(fileName, &size, &modifiedNs) && size == part.fileSize && modifiedNs == part.fileModifiedNs;
}

// Keeps m_parts in a fixed order, texts first and then one entry per attachment, which body() and
// filledIn() rely on. Texts are encoded only while the list is empty, as a change of texts brings
// a new object.
bool TOxalMailContent::Encoded::refreshParts(const TOxalMailContent &content, bool *changed, QString *error)
{
    const QList<TextPart> &texts = content.m_textParts;
    *changed = m_parts.isEmpty();
    if (m_parts.isEmpty()) {
        for (const TextPart &text : texts)
            m_parts.append(encodedText(text.contentType, text.text));
        // A message without texts gets one empty plain text, so there is a part to write in any
        // case.
        if (texts.isEmpty())
            m_parts.append(encodedText(QStringLiteral("text/plain"), {}));
    }
    const qsizetype firstFile = qMax(texts.size(), qsizetype(1));
    for (qsizetype i = 0; i < content.m_attachments.size(); ++i) {
        const QString &fileName = content.m_attachments.at(i);
        const qsizetype index = firstFile + i;
        if (isCurrent(index, fileName))
            continue;
        *changed = true;
        TOxalMailEncodedPart encoded;
        if (!encodeFile(encoded, fileName, error)) {
            // Drops every file and the stored body but keeps the texts, so the next call starts
            // again with the first attachment.
            m_parts.resize(firstFile);
            m_body.clear();
            return false;
        }
        // Files are taken in order, so a missing entry is the next one to append and lands at its
        // index.
        if (index < m_parts.size())
            m_parts[index] = encoded;
        else
            m_parts.append(encoded);
    }
    return true;
}

QByteArray TOxalMailContent::Encoded::body(const TOxalMailContent &content, const QString &textGrouping,
                                           bool alwaysMultipart, QString *error)
{
    bool changed = false;
    if (!refreshParts(content, &changed, error))
        return {};
    // The stored body holds only for the same grouping and multipart setting, because both change
    // the structure around the parts.
    if (!changed && !m_body.isEmpty() && textGrouping == m_bodyGrouping && alwaysMultipart == m_bodyAlwaysMultipart)
        return m_body;
    std::vector<TOxalGObjectRef<GMimeObject>> texts;
    std::vector<TOxalGObjectRef<GMimeObject>> files;
    const qsizetype firstFile = qMax(content.m_textParts.size(), qsizetype(1));
    for (qsizetype i = 0; i < m_parts.size(); ++i)
        (i < firstFile ? texts : files).push_back(partOf(m_parts.at(i)));
    std::vector<TOxalGObjectRef<GMimeObject>> parts;
    // With a plain text, an HTML text and a file, "alternative" gives a mixed group holding the
    // pair and the file; any other grouping puts all three side by side. A single text is not
    // wrapped in an alternative group.
    if (textGrouping == QLatin1String("alternative"))
        parts.push_back(multipart("alternative", std::move(texts)));
    else
        parts = std::move(texts);
    parts.insert(parts.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    const TOxalGObjectRef<GMimeObject> top = multipart("mixed", std::move(parts), alwaysMultipart);
    m_body = filledIn(Oxal_WrittenMime(top.get()));
    m_bodyGrouping = textGrouping;
    m_bodyAlwaysMultipart = alwaysMultipart;
    return m_body;
}

// Copies the written body across in one pass, swapping each placeholder for its part. The search
// goes on behind the last placeholder, which works because GMime writes the parts in the order of
// m_parts. Inserted bodies are never searched.
QByteArray TOxalMailContent::Encoded::filledIn(const QByteArray &written) const
{
    QByteArray filled;
    qsizetype from = 0;
    for (const TOxalMailEncodedPart &part : m_parts) {
        const qsizetype at = written.indexOf(part.placeholderWritten, from);
        if (at < 0)
            return {};
        filled.append(written.constData() + from, at - from);
        filled.append(part.travelling);
        from = at + part.placeholderWritten.size();
    }
    // The rest after the last part, such as the closing boundary of a group.
    filled.append(written.constData() + from, written.size() - from);
    return filled;
}
