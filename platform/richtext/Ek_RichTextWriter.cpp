/*
 * Writes a QTextDocument as RTF in two passes over its blocks and fragments. The first gathers the
 * fonts and colours in use, because RTF wants these tables ahead of the text; the second writes
 * the text and refers to the entries by number. Both passes use the same index functions, which
 * add an entry when it is new and otherwise return its number. A property that the second pass
 * writes therefore has to be gathered by the first as well, or its number would point past the
 * written table.
 */
#include "Ek_RichText.h"

#include "Ek_CodePage.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

namespace {

QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() || families.first().isEmpty() ? document.defaultFont().family() : families.first();
}

int halfPointsOf(const QTextCharFormat &format, const QTextDocument &document)
{
    // A format without a size takes that of the document's font. If that font is sized in pixels,
    // its point size is -1 and 24 half points are used. 10.5 points become 21.
    qreal points = format.fontPointSize();
    if (points <= 0)
        points = document.defaultFont().pointSizeF();
    return points > 0 ? qRound(points * 2) : 24;
}

QColor colorOf(const QTextFormat &format, int property)
{
    if (!format.hasProperty(property))
        return QColor();
    const QBrush brush = format.brushProperty(property);
    // A brush that is set but paints nothing counts as no colour.
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

// Made for one document and one call of write, since the output and the tables keep growing.
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument &document) : m_document(document) {}

    QByteArray write();

private:
    void collectTables();
    void writeHeader();
    void writeBlock(const QTextBlock &block);
    void writeFragment(const QTextFragment &fragment);
    void writeText(QStringView text);
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);

    const QTextDocument &m_document;
    EkCodePage m_codePage{1253};
    QByteArray m_out;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndexes;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndexes;
};

QByteArray RtfWriter::write()
{
    collectTables();
    // Only an estimate to save reallocations; the output may grow beyond it.
    m_out.reserve(m_document.characterCount() * 3 + 256);
    writeHeader();
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        writeBlock(block);
    m_out += '}';
    return m_out;
}

// Only what the text uses goes into the tables, each once, in the order met.
void RtfWriter::collectTables()
{
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat para = block.blockFormat();
        colorIndex(colorOf(para, QTextFormat::BackgroundBrush));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            fontIndex(familyOf(format, m_document));
            colorIndex(colorOf(format, QTextFormat::ForegroundBrush));
            colorIndex(colorOf(format, QTextFormat::BackgroundBrush));
        }
    }
    // A document without any text gathers no font, yet the header names font 0 as the default, so
    // one entry is put in.
    if (m_fonts.isEmpty())
        fontIndex(m_document.defaultFont().family());
}

void RtfWriter::writeHeader()
{
    m_out += "{\\rtf1\\ansi\\ansicpg1253\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset161 ";
        writeText(m_fonts.at(i));
        m_out += ";}";
    }
    // The semicolon right after \colortbl is the empty entry 0, the automatic colour, so the first
    // gathered colour has number 1.
    m_out += "}{\\colortbl;";
    for (const QRgb rgb : std::as_const(m_colors))
        m_out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
                 QByteArray::number(qBlue(rgb)) + ';';
    m_out += "}\n";
}

void RtfWriter::writeBlock(const QTextBlock &block)
{
    const QTextBlockFormat para = block.blockFormat();
    // Each paragraph starts from a reset, so only properties that differ from the defaults need
    // writing, and nothing carries over from the paragraph before.
    m_out += "\\pard";
    const Qt::Alignment alignment = para.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        m_out += "\\qc";
    else if (alignment & Qt::AlignRight)
        m_out += "\\qr";
    else if (alignment & Qt::AlignJustify)
        m_out += "\\qj";
    else
        m_out += "\\ql";
    if (const int pixels = qRound(para.leftMargin()); pixels > 0)
        m_out += "\\li" + QByteArray::number(pixels * EkRichTextTwipsPerPixel);
    if (const QColor background = colorOf(para, QTextFormat::BackgroundBrush); background.isValid())
        m_out += "\\cbpat" + QByteArray::number(colorIndex(background));
    m_out += ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
    m_out += "\\par\n";
}

void RtfWriter::writeFragment(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    // Each fragment is a group of its own, so bold or a colour ends at the closing brace and is
    // not switched off by hand.
    m_out += "{\\f" + QByteArray::number(fontIndex(familyOf(format, m_document))) + "\\fs" +
             QByteArray::number(halfPointsOf(format, m_document));
    // RTF has only bold or not: DemiBold and heavier are written as bold, and the reader gives
    // them back as Bold.
    if (format.fontWeight() >= QFont::DemiBold)
        m_out += "\\b";
    if (format.fontItalic())
        m_out += "\\i";
    if (format.fontUnderline())
        m_out += "\\ul";
    if (const QColor foreground = colorOf(format, QTextFormat::ForegroundBrush); foreground.isValid())
        m_out += "\\cf" + QByteArray::number(colorIndex(foreground));
    if (const QColor background = colorOf(format, QTextFormat::BackgroundBrush); background.isValid())
        m_out += "\\chcbpat" + QByteArray::number(colorIndex(background));
    // Ends the last control word; without it, a fragment that begins with a digit would be read as
    // part of the number.
    m_out += ' ';
    writeText(fragment.text());
    m_out += '}';
}

void RtfWriter::writeText(QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            // These three characters are RTF syntax and need a backslash to stand as text.
            if (c == '\\' || c == '{' || c == '}') {
                m_out += '\\';
                m_out += char(c);
            } else if (c == '\t') {
                m_out += "\\tab ";
            } else if (c >= 0x20) {
                m_out += char(c);
            }
            continue;
        }
        if (c == QChar::LineSeparator) {
            m_out += "\\line ";
            continue;
        }
        // Stands where a picture is; pictures are not written.
        if (c == QChar::ObjectReplacementCharacter)
            continue;
        const char byte = m_codePage.toByte(QChar(c));
        // "?" is the code page's answer for a character it lacks. It cannot be a real question
        // mark here, because ASCII was handled above. Alpha is in the page and becomes \'e1.
        if (byte != '?') {
            const auto b = static_cast<unsigned char>(byte);
            m_out += "\\'";
            m_out += hex[b >> 4];
            m_out += hex[b & 15];
        } else {
            m_out += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
}

int RtfWriter::fontIndex(const QString &family)
{
    const auto found = m_fontIndexes.constFind(family);
    if (found != m_fontIndexes.constEnd())
        return found.value();
    m_fonts.append(family);
    // Fonts count from 0, so the number is the size after adding, less one.
    m_fontIndexes.insert(family, int(m_fonts.size() - 1));
    return int(m_fonts.size() - 1);
}

// 0 for no colour; the table's first entry is the automatic colour.
int RtfWriter::colorIndex(const QColor &color)
{
    if (!color.isValid())
        return 0;
    // rgb() leaves transparency out, so colours that differ only in it share one entry.
    const QRgb rgb = color.rgb();
    const auto found = m_colorIndexes.constFind(rgb);
    if (found != m_colorIndexes.constEnd())
        return found.value();
    m_colors.append(rgb);
    // The size after adding is the number itself, because entry 0 is not kept in m_colors: the
    // first colour gets 1.
    m_colorIndexes.insert(rgb, int(m_colors.size()));
    return int(m_colors.size());
}

} // namespace

QByteArray Ek_DocumentToRtf(const QTextDocument &document)
{
    return RtfWriter(document).write();
}
