/*
 * Turns plain values into RTF text, reads the template's font, colour, style and info groups into
 * lists, and puts the final document together. The table readers take bytes through
 * ReadTemplateChar, keep the groups and leave a marker in the command buffer. Output collects in a
 * temporary stream while AddOutTable notes where each table belongs. assembleOutput then copies
 * the stretches and writes the tables between them, so fonts and colours added up to that moment
 * are included. Template positions count from 1.
 */
#include "Ek_BaseRTFReport.h"

#include "Ek_BraceBalance.h"
#include "Ek_Chars.h"
#include "Ek_Exceptions.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

namespace {

// Cannot be mistaken for content: the template readers drop control bytes such as 26, so they
// return it only at the end.
constexpr char endOfTemplate = 26;

// Expects 0 to 255, because RTF reads exactly two digits: 5 gives \'05 and 225 gives \'E1.
QString hexByte(int value)
{
    return QStringLiteral("\\'") + QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

TEkColor colorOf(int r, int g, int b)
{
    TEkColor c;
    c.r = quint8(r);
    c.g = quint8(g);
    c.b = quint8(b);
    return c;
}

QString colorEntry(const TEkColor &c)
{
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.r).arg(c.g).arg(c.b);
}

// The number after `word` in an RTF group, -1 when the group has no such word.
int wordParameter(const QString &group, QLatin1String word)
{
    // A hit without digits right behind it is passed over, since "\f" also begins "\froman" and
    // "\fcharset". In {\f0\froman\fcharset161 Times;} the word "\f" gives 0 and "\fcharset" gives
    // 161.
    for (int at = int(group.indexOf(word)); at >= 0; at = int(group.indexOf(word, at + 1))) {
        int end = at + int(word.size());
        while (end < group.size() && group.at(end).isDigit())
            ++end;
        if (end > at + word.size())
            return group.mid(at + word.size(), end - at - word.size()).toInt();
    }
    return -1;
}

const EkCodePage *codePageOfCharset(int charset)
{
    static const EkCodePage western(1252);
    static const EkCodePage greek(1253);
    if (charset == 0)
        return &western;
    if (charset == 161)
        return &greek;
    return nullptr;
}

// Readers take a font without a character set in a code page of their own
// choosing, so it gets the one the office's documents are written in.
void giveCharset(QString &font, int charset)
{
    static const QRegularExpression fontNumber(QStringLiteral("^\\{\\\\f\\d+"));
    const QRegularExpressionMatch m = fontNumber.match(font);
    // The word goes right behind the font number: {\f0\froman Times;} becomes
    // {\f0\fcharset161\froman Times;}. Without a leading number it goes behind the brace.
    font.insert(m.hasMatch() ? int(m.capturedEnd()) : 1, QStringLiteral("\\fcharset") + QString::number(charset));
}

int numberAfter(const QString &text, int from)
{
    int end = from;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    bool ok = false;
    const int value = text.mid(from, end - from).toInt(&ok);
    // Raised when no digit stands at `from`, a minus sign included, or when the number does not
    // fit an int.
    if (!ok)
        throw EkException(QStringLiteral("'%1' is not a valid integer value").arg(text.mid(from, end - from)));
    return value;
}

} // namespace

int TEkColorStringList::UseColor(const QString &s)
{
    const int found = int(indexOf(s));
    if (found >= 0)
        return found;
    // Keeps index 0 for the automatic colour, so the first colour added to an empty list is number
    // 1. Numbers handed out stay right only while no entry is removed or moved.
    if (isEmpty())
        append(QStringLiteral(";"));
    append(s);
    return int(size()) - 1;
}

TEkBaseRTFReport::TEkBaseRTFReport()
{
    SetOutFile(QStringLiteral("outfile.doc"));
    m_defaultColors = {colorOf(0, 0, 0), colorOf(0, 0, 255), colorOf(0, 255, 255), colorOf(0, 255, 0),
                       colorOf(255, 0, 255), colorOf(255, 0, 0), colorOf(255, 255, 0), colorOf(255, 255, 255),
                       colorOf(0, 0, 128), colorOf(0, 128, 128), colorOf(0, 128, 0), colorOf(128, 0, 128),
                       colorOf(128, 0, 0), colorOf(128, 128, 0), colorOf(128, 128, 128), colorOf(192, 192, 192)};
}

void TEkBaseRTFReport::resetRtfState()
{
    m_fonts.clear();
    m_colors.clear();
    m_styles.clear();
    m_docInfo.clear();
    m_docColors.clear();
    m_isFontTable = m_isColorTable = m_isStyle = m_isDocInfo = false;
    m_outTable.clear();
    FKwdPnt = -1;
    FLastBoundaryPnt = -1;
    FInTable = false;
    FTableRowOpen = false;
    FUnicodeSkipCount = 1;
    FUcStack.clear();
    // The tracker follows the bytes written, so without this txt2rtf would start the next run with
    // the last font of the previous one.
    m_fontTracker.reset();
}

const EkCodePage *TEkBaseRTFReport::currentFontCodePage() const
{
    const int font = m_fontTracker.currentFont();
    if (font < 0)
        return nullptr;
    // Fonts are matched by their own number, not by their place in the list, as a font table may
    // number them freely.
    for (const QString &entry : m_fonts)
        if (wordParameter(entry, QLatin1String("\\f")) == font)
            return codePageOfCharset(wordParameter(entry, QLatin1String("\\fcharset")));
    return nullptr;
}

QString TEkBaseRTFReport::txt2rtf(const QString &s) const
{
    const EkCodePage *fontPage = currentFontCodePage();
    const EkCodePage &fallbackPage = fontPage ? *fontPage : codePage();
    QString result;
    result.reserve(s.size() + 8);
    bool unicode = false;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        switch (c) {
        case 9: result += QLatin1String("\\tab "); continue;
        case 11: result += QLatin1String("\\line "); continue;
        case 12: result += QLatin1String("\\page "); continue;
        case 13: result += QLatin1String("\\par "); continue;
        case '\\': result += QLatin1String("\\\\"); continue;
        case '{': result += QLatin1String("\\{"); continue;
        case '}': result += QLatin1String("\\}"); continue;
        default: break;
        }
        if (c < 128) {
            result += ch;
            continue;
        }
        // Only a character that survives the trip to a byte and back is really in the page;
        // otherwise the fallback is '?'. The cast keeps bytes above 127 from turning negative in
        // hexByte.
        const bool fallbackHolds = fallbackPage.toChar(fallbackPage.toByte(ch)) == ch;
        const int fallback = fallbackHolds ? static_cast<unsigned char>(fallbackPage.toByte(ch)) : int('?');
        // A bare \'hh is read in the font's character set, so it is right only when that page is
        // known.
        if (fontPage && fallbackHolds && !UnicodeByDefault()) {
            result += hexByte(fallback);
            continue;
        }
        // RTF reads \u as a signed 16-bit number.
        result += QStringLiteral("\\u%1 ").arg(qint16(c)) + hexByte(fallback);
        unicode = true;
    }
    return unicode ? QStringLiteral("{\\uc1 ") + result + QLatin1Char('}') : result;
}

char TEkBaseRTFReport::ReadTemplateChar()
{
    const QByteArray &t = templateBytes();
    while (templatePos() <= t.size()) {
        const char c = t.at(templatePos() - 1);
        // The position moves on before the byte is returned, so it also stands past the end after
        // the last real byte. Callers therefore check for the end byte besides TemplateEof().
        setTemplatePos(templatePos() + 1);
        if (static_cast<unsigned char>(c) >= 32 || c == '\n' || c == '\t')
            return c;
    }
    setTemplatePos(int(t.size()) + 1);
    return endOfTemplate;
}

QByteArray TEkBaseRTFReport::PeekTemplate(int n) const
{
    const QByteArray &t = templateBytes();
    QByteArray result;
    result.reserve(n);
    int p = templatePos();
    while (result.size() < n) {
        // Padding makes the result exactly n bytes long, so callers can index it without checking
        // its size.
        if (p > t.size()) {
            result += endOfTemplate;
            continue;
        }
        const char c = t.at(p - 1);
        ++p;
        // Unlike ReadTemplateChar this drops line feeds too, so a keyword broken over two lines
        // still matches.
        if (static_cast<unsigned char>(c) >= 32 || c == '\t')
            result += c;
    }
    return result;
}

bool TEkBaseRTFReport::templateContinuesWith(const char *word) const
{
    const int length = int(qstrlen(word));
    const QByteArray peek = PeekTemplate(length + 1);
    return qstrnicmp(peek.constData(), word, length) == 0 && !EkChars::isLetter(peek.at(length));
}

QStringList TEkBaseRTFReport::readTopLevelGroups(const char *keyword)
{
    // The read position must be on the keyword, behind the brace that opens the table. From
    // \fonttbl{\f0 A;}{\f1 B;}} this collects two groups, braces included, and stops behind the
    // last brace; text between groups is dropped.
    SkipTemplate(int(qstrlen(keyword)));
    QStringList groups;
    for (;;) {
        char c = ReadTemplateChar();
        while (c != '{' && c != '}' && !TemplateEof())
            c = ReadTemplateChar();
        if (c != '{')
            break;
        QByteArray group("{");
        int depth = 1;
        while (depth > 0 && !TemplateEof()) {
            const char d = ReadTemplateChar();
            if (TemplateEof() && d == endOfTemplate)
                break;
            group += d;
            // The byte behind a backslash is copied uncounted, so \{ and \} leave the depth alone.
            if (d == '\\' && templatePos() <= templateBytes().size()) {
                group += ReadTemplateChar();
                continue;
            }
            depth += d == '{' ? 1 : (d == '}' ? -1 : 0);
        }
        groups.append(codePage().decode(group));
    }
    return groups;
}

void TEkBaseRTFReport::writeTableMarker(qint32 kind)
{
    // The readers call this after consuming their table, so the recorded position lies behind it.
    commandBuffer().writeEmptyRecord(kind, templatePos());
}

void TEkBaseRTFReport::ReadFontTable()
{
    try {
        m_fonts = readTopLevelGroups("\\fonttbl");
        static const QRegularExpression charset(QStringLiteral("fcharset(\\d+)"));
        for (QString &font : m_fonts) {
            const int at = int(font.indexOf(QLatin1String("fcharset")));
            if (at < 0) {
                giveCharset(font, m_charset);
                continue;
            }
            const QRegularExpressionMatch m = charset.match(font, at);
            // The digits must follow the very word found above; a later match in the same entry
            // does not make up for a missing number.
            if (!m.hasMatch() || m.capturedStart() != at)
                throw EBadRtfFormat(QString());
        }
    } catch (const EkException &) {
        throw EBadRtfFormat(QStringLiteral("Can't read font table from input file"));
    }
    // Reached only when the whole table was read, so a failure leaves neither marker nor flag.
    writeTableMarker(ckFontTable);
    m_isFontTable = true;
}

void TEkBaseRTFReport::ReadColorTable()
{
    SkipTemplate(9);
    QByteArray bytes;
    // The brace that opens the table has already been read, so its closing brace brings the depth
    // to 0.
    int depth = 1;
    for (;;) {
        const char c = ReadTemplateChar();
        if (TemplateEof() && c == endOfTemplate)
            throw EBadRtfFormat(QStringLiteral("Can't read color table from input file"));
        bytes += c;
        depth += c == '{' ? 1 : (c == '}' ? -1 : 0);
        if (depth == 0)
            break;
    }
    QString text = codePage().decode(bytes);
    m_colors.clear();
    m_docColors.clear();
    const int firstSlash = int(text.indexOf(QLatin1Char('\\')));
    // What precedes the first colour, usually ";", is the automatic colour. Keeping it as entry 0
    // makes the list index equal the RTF colour number.
    if (firstSlash >= 1)
        m_colors.append(text.left(firstSlash));
    QList<int> reds;
    for (int at = int(text.indexOf(QLatin1String("red"))); at >= 0; at = int(text.indexOf(QLatin1String("red"), at + 3)))
        reds.append(numberAfter(text, at + 3));
    // Returns the number behind the next `word`, 0 when none is left. The word is blanked out with
    // as many spaces, so the following call finds the next one and later positions stay put.
    const auto takeNext = [&text](const QString &word) {
        const int at = int(text.indexOf(word));
        if (at < 0)
            return 0;
        const int value = numberAfter(text, at + int(word.size()));
        text.replace(at, word.size(), QString(word.size(), QLatin1Char(' ')));
        return value;
    };
    for (int red : reds) {
        const int green = takeNext(QStringLiteral("green"));
        const int blue = takeNext(QStringLiteral("blue"));
        const TEkColor color = colorOf(red, green, blue);
        m_docColors.append(color);
        // Rebuilt by colorEntry, so UseColor finds the template's colour when asked for the same
        // text. m_docColors has no automatic entry, so its indexes can be one lower.
        m_colors.append(colorEntry(color));
    }
    writeTableMarker(ckColorTable);
    m_isColorTable = true;
}

void TEkBaseRTFReport::ReadStyleSheet()
{
    m_styles = readTopLevelGroups("\\stylesheet");
    writeTableMarker(ckStyleSheet);
    m_isStyle = true;
}

void TEkBaseRTFReport::ReadDocInfo()
{
    m_docInfo = readTopLevelGroups("\\info");
    writeTableMarker(ckDocInfo);
    m_isDocInfo = true;
}

void TEkBaseRTFReport::AddOutTable(qint32 id)
{
    TEkOutTabRec record;
    // Stretches adjoin: calls at positions 120 and 300 record 0 to 120 and 120 to 300. Bytes
    // behind the last record are not copied by assembleOutput, so a closing record must follow the
    // last text.
    record.n1 = m_outTable.isEmpty() ? 0 : m_outTable.last().n2;
    record.n2 = tmpStream()->pos();
    record.id = id;
    m_outTable.append(record);
}

void TEkBaseRTFReport::WriteFontTable()
{
    WriteOutText(QStringLiteral("{\\fonttbl") + m_fonts.join(QString()) + QLatin1Char('}'));
    // Without a colour table in the template no marker stands for one, so colours added during the
    // run are written right behind the fonts.
    if (!m_isColorTable && !m_colors.isEmpty())
        WriteColorTable();
}

void TEkBaseRTFReport::WriteColorTable()
{
    WriteOutText(QStringLiteral("{\\colortbl") + m_colors.join(QString()) + QLatin1Char('}'));
}

void TEkBaseRTFReport::WriteStyleSheet()
{
    WriteOutText(QStringLiteral("{\\stylesheet") + m_styles.join(QString()) + QLatin1Char('}'));
}

void TEkBaseRTFReport::assembleOutput()
{
    QIODevice *tmp = tmpStream();
    tmp->seek(0);
    OpenOutput();
    EkBraceBalance balance;
    const auto copy = [&](qint64 count) {
        while (count > 0) {
            const QByteArray chunk = tmp->read(std::min<qint64>(count, 1 << 16));
            // Ends the copy when the stream holds less than asked for; the loop would otherwise
            // never finish.
            if (chunk.isEmpty())
                break;
            output()->write(chunk);
            // Only copied bytes are counted; the tables go out through WriteOutText with their own
            // outer braces.
            balance.feed(chunk.constData(), chunk.size());
            count -= chunk.size();
        }
    };
    if (m_outTable.isEmpty())
        copy(tmp->size());
    for (const TEkOutTabRec &record : m_outTable) {
        // No seek is needed, as each stretch starts where the one before it ended.
        copy(record.n2 - record.n1);
        if (record.id == ckFontTable)
            WriteFontTable();
        else if (record.id == ckColorTable)
            WriteColorTable();
        else if (record.id == ckStyleSheet)
            WriteStyleSheet();
    }
    // A document always closes the groups it opens, even when its template did not.
    if (balance.depth() > 0)
        WriteOutText(QString(balance.depth(), QLatin1Char('}')));
    // File devices buffer their writes, so a full disk may show only at the flush.
    if (!output()->isSequential() && qobject_cast<QFileDevice *>(output()) && !static_cast<QFileDevice *>(output())->flush())
        throw EIOError(QStringLiteral("Can't write file ") + OutFile());
}

QString TEkBaseRTFReport::CreateFileName(const QString &directory, const QString &prefix) const
{
    return CreateFileName(directory, prefix, QStringLiteral(".doc"));
}

QString TEkBaseRTFReport::CreateFileName(const QString &directory, const QString &prefix, const QString &extension) const
{
    // An empty directory is allowed and gives a bare file name.
    if (!directory.isEmpty() && !QDir(directory).exists())
        throw EIOError(QStringLiteral("CreateFileName: directory %1 does not exist").arg(directory));
    QString folder = directory;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    QString ext = extension;
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    const quint64 ticks = quint64(QDateTime::currentMSecsSinceEpoch());
    // Makes names from the same millisecond unlikely to clash; 255 is written as 00FF. The file is
    // neither created nor looked up here.
    const quint32 random = QRandomGenerator::global()->bounded(65535u);
    return folder + prefix + QString::number(ticks, 16).toUpper()
        + QString::number(random, 16).toUpper().rightJustified(4, QLatin1Char('0')) + ext;
}
