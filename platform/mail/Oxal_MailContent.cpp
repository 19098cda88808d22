#include "Oxal_MailContent.h"

#include "Oxal_MailContentParts.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace {

// CRLF and lone CR become LF: GMime writes every line end as CRLF itself.
QByteArray unixLines(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes;
}

void setContent(GMimePart *part, const QByteArray &data, GMimeContentEncoding encoding)
{
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(data.constData(), size_t(data.size())));
    TOxalGObjectRef<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), encoding));
    g_mime_part_set_content(part, content.get());
}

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
    if (encoded.encoding == GMIME_CONTENT_ENCODING_DEFAULT)
        encoded.encoding = g_mime_part_get_best_content_encoding(GMIME_PART(part.get()), GMIME_ENCODING_CONSTRAINT_7BIT);
    g_mime_part_set_content_encoding(GMIME_PART(part.get()), encoded.encoding);
    TOxalGObjectRef<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_content_to_stream(part.get(), nullptr, stream.get());
    const GByteArray *array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    encoded.bytes = QByteArray(reinterpret_cast<const char *>(array->data), qsizetype(array->len));
    encoded.travelling = QByteArray(encoded.bytes).replace("\n", "\r\n");
    const QByteArray token = "tavrion-part-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const bool endsLine = encoded.bytes.endsWith('\n');
    encoded.placeholder = endsLine ? token + '\n' : token;
    encoded.placeholderWritten = endsLine ? token + "\r\n" : token;
}

TOxalMailEncodedPart encodedText(const QString &contentType, const QString &text)
{
    TOxalMailEncodedPart encoded;
    encoded.contentType = contentType.toUtf8();
    encodeBody(encoded, unixLines(text));
    return encoded;
}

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
    encoded.encoding = GMIME_CONTENT_ENCODING_BASE64;
    encoded.fileSize = info.size();
    encoded.fileModified = info.lastModified();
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

} // namespace

TOxalMailContent::TOxalMailContent() : m_encoded(std::make_shared<Encoded>())
{
}

void TOxalMailContent::addTextPart(const QString &contentType, const QString &text)
{
    m_textParts.append({contentType, text});
    m_encoded = std::make_shared<Encoded>();
}

void TOxalMailContent::addAttachment(const QString &fileName)
{
    m_attachments.append(fileName);
    m_encoded = std::make_shared<Encoded>();
}

bool TOxalMailContent::Encoded::isCurrent(qsizetype index, const QString &fileName) const
{
    if (index >= m_parts.size())
        return false;
    const TOxalMailEncodedPart &part = m_parts.at(index);
    if (part.fileSize < 0)
        return true;
    const QFileInfo info(fileName);
    return info.exists() && info.size() == part.fileSize && info.lastModified() == part.fileModified;
}

std::vector<TOxalGObjectRef<GMimeObject>> TOxalMailContent::Encoded::parts(const TOxalMailContent &content,
                                                                            QString *error)
{
    const QList<TextPart> &texts = content.m_textParts;
    if (m_parts.isEmpty()) {
        for (const TextPart &text : texts)
            m_parts.append(encodedText(text.contentType, text.text));
        if (texts.isEmpty())
            m_parts.append(encodedText(QStringLiteral("text/plain"), {}));
    }
    const qsizetype firstFile = qMax(texts.size(), qsizetype(1));
    for (qsizetype i = 0; i < content.m_attachments.size(); ++i) {
        const QString &fileName = content.m_attachments.at(i);
        const qsizetype index = firstFile + i;
        if (isCurrent(index, fileName))
            continue;
        TOxalMailEncodedPart encoded;
        if (!encodeFile(encoded, fileName, error)) {
            m_parts.resize(firstFile);
            return {};
        }
        if (index < m_parts.size())
            m_parts[index] = encoded;
        else
            m_parts.append(encoded);
    }
    std::vector<TOxalGObjectRef<GMimeObject>> parts;
    for (const TOxalMailEncodedPart &part : std::as_const(m_parts))
        parts.push_back(partOf(part));
    return parts;
}

QByteArray TOxalMailContent::Encoded::filledIn(const QByteArray &message) const
{
    QByteArray filled;
    qsizetype from = 0;
    for (const TOxalMailEncodedPart &part : m_parts) {
        const qsizetype at = message.indexOf(part.placeholderWritten, from);
        if (at < 0)
            return {};
        filled.append(message.constData() + from, at - from);
        filled.append(part.travelling);
        from = at + part.placeholderWritten.size();
    }
    filled.append(message.constData() + from, message.size() - from);
    return filled;
}
