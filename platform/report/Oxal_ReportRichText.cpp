#include "Oxal_ReportRichText.h"

#include <Ek_RichText.h>

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// RTF is read as bytes of a code page: any letter beyond ASCII, in the
// template's own text or in a value, goes as its Unicode number.
QByteArray asciiRtf(const QString &rtf)
{
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (const QChar c : rtf) {
        if (c.unicode() < 0x80)
            bytes += char(c.unicode());
        else
            bytes += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    }
    return bytes;
}

} // namespace

QString OxalReportRichText::quoted(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}': result += u'\\' + QString(c); break;
        case u'\r': break;
        case u'\n': result += u"\\par "_s; break;
        default: result += c;
        }
    }
    return result;
}

bool OxalReportRichText::looksLikeRtf(const QString &text)
{
    return text.trimmed().startsWith(u"{\\rtf"_s);
}

bool OxalReportRichText::read(const QString &rtf, QTextDocument &document, QString *error)
{
    return Ek_RtfToDocument(asciiRtf(rtf), document, error);
}

QString OxalReportRichText::plainText(const QString &rtf)
{
    QTextDocument document;
    return read(rtf, document) ? Ek_DocumentPlainText(document) : QString();
}
