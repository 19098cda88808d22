/*
 * Turns RTF bytes into the content of a QTextDocument in a single pass. The reader walks the bytes
 * and keeps a stack of group states; control words change the top state, and characters go to the
 * text, the font table or the colour table, or are dropped, as that state says. Text is collected
 * and inserted only when its format is about to change or its paragraph ends, so pending text has
 * to be flushed before the state it was read under changes. Paragraph properties are applied at
 * the end of a paragraph, not at its start. The entry function clears the document first and again
 * on failure, so a half-read text is not left behind.
 */
#include "Ek_RichText.h"

#include "Ek_CodePage.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <cstring>

namespace {

// The character properties in force. readGroupClose compares two of these as raw bytes, so the
// members have to stay plain values; a QString here would break that comparison.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = 0;
    // RTF counts font sizes in half points, so 24 is 12 points.
    int halfPoints = 24;
    int foreground = 0; // 0: the automatic colour
    int background = 0; // 0: none
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int background = 0;
};

enum class Destination { Text, Skip, FontTable, ColorTable };

// What a brace saves and restores: opening a group copies the state on top, closing it drops the
// copy. A nested group therefore inherits its destination too, so everything inside a skipped
// group is skipped.
struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

// Control words whose group holds nothing of the text: tables of the
// document, pictures, objects, field instructions, headers and notes.
bool isSkippedDestination(const char *word)
{
    // Whole words are compared, so each variant such as footerl needs its own entry. A field's
    // result word is not listed, which is why the result is read as text while fldinst is dropped.
    static const char *const words[] = {"stylesheet", "info",      "pict",       "object",   "fldinst", "header",
                                        "headerl",    "headerr",   "headerf",    "footer",   "footerl", "footerr",
                                        "footerf",    "footnote",  "annotation", "listtable", "listoverridetable",
                                        "revtbl",     "rsidtbl",   "generator",  "xmlnstbl", "filetbl", "pgdsctbl",
                                        "template",   "nonshppict", "themedata", "colorschememapping", "latentstyles",
                                        "datastore",  "docvar",    "atnid",      "atnauthor", "comment"};
    for (const char *skipped : words)
        if (std::strcmp(skipped, word) == 0)
            return true;
    return false;
}

class RtfReader {
public:
    RtfReader(const QByteArray &rtf, QTextDocument &document) : m_rtf(rtf), m_cursor(&document), m_document(document) {}

    bool read(QString &error);

private:
    bool readGroupOpen(QString &error);
    bool readGroupClose();
    void finish();
    void readControl();
    void controlWord(const char *word, bool hasParameter, int parameter);
    void controlSymbol(char symbol);
    void character(QChar c);
    bool consumeFallback();

    void fontTableText(QChar c);
    void colorTableText(char c);
    void paragraphEnd();
    void flushText();
    void openPendingBlock();
    QTextCharFormat charFormat();
    QTextBlockFormat blockFormat() const;
    QColor color(int index) const;

    // Needs an open group. The control handlers return early while the stack is empty, and finish
    // runs before the last group is removed.
    GroupState &state() { return m_groups.last(); }

    // Only a reference is held, so the bytes have to outlive the reader.
    const QByteArray &m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    QTextDocument &m_document;
    QList<GroupState> m_groups;
    EkCodePage m_codePage{1253};

    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_tableFont = 0;
    QString m_fontName;
    // The position in the list is the number used by \cf and similar words; an invalid colour
    // marks an automatic entry.
    QList<QColor> m_colors;
    // -1 means that the component was not given for the current colour table entry.
    int m_red = -1, m_green = -1, m_blue = -1;

    // Text read but not yet inserted; all of it has the same character format.
    QString m_pendingText;
    QTextCharFormat m_format;
    bool m_formatDirty = true;
    // A paragraph mark was read, but the next block is not yet inserted.
    bool m_blockPending = false;
    int m_fallbackToSkip = 0;
};

bool RtfReader::read(QString &error)
{
    if (!m_rtf.startsWith("{\\rtf")) {
        error = QStringLiteral("not RTF");
        return false;
    }
    // Groups the insertions into one change of the document. Each way out of the loop has to reach
    // endEditBlock.
    m_cursor.beginEditBlock();
    const qsizetype size = m_rtf.size();
    while (m_pos < size) {
        const char c = m_rtf.at(m_pos);
        if (c == '{') {
            ++m_pos;
            if (!readGroupOpen(error)) {
                m_cursor.endEditBlock();
                return false;
            }
        } else if (c == '}') {
            ++m_pos;
            if (!readGroupClose())
                break;
        } else if (c == '\\') {
            ++m_pos;
            readControl();
        } else {
            ++m_pos;
            // Raw line breaks in RTF only wrap the source. They are passed over before the
            // fallback count, so they do not use it up.
            if (c == '\r' || c == '\n')
                continue;
            if (m_groups.isEmpty())
                continue;
            if (consumeFallback())
                continue;
            character(static_cast<unsigned char>(c) < 0x80 ? QChar(c) : m_codePage.toChar(c));
        }
    }
    // Bytes that end with groups still open keep what was read: the last text and paragraph format
    // are applied, and the result is success.
    if (!m_groups.isEmpty())
        finish();
    m_cursor.endEditBlock();
    return true;
}

bool RtfReader::readGroupOpen(QString &error)
{
    // With a limit of 256, the 257th nested group is refused. The caller then clears what was
    // already inserted.
    if (m_groups.size() >= EkRichTextMaxGroupDepth) {
        error = QStringLiteral("RTF nested deeper than %1 groups").arg(EkRichTextMaxGroupDepth);
        return false;
    }
    m_fallbackToSkip = 0;
    m_groups.append(m_groups.isEmpty() ? GroupState{} : m_groups.last());
    return true;
}

// False once the outermost group is closed: the document ends there. Text
// of a group is put in with the group's own format before that is left.
bool RtfReader::readGroupClose()
{
    if (m_groups.isEmpty())
        return false;
    m_fallbackToSkip = 0;
    // finish needs the group's state for the last text and paragraph, so the stack is cleared only
    // afterwards.
    if (m_groups.size() == 1) {
        finish();
        m_groups.clear();
        return false;
    }
    const GroupState &closing = m_groups.last();
    const GroupState &outer = m_groups.at(m_groups.size() - 2);
    // Pending text has to be inserted while the closing group is still on top, since charFormat
    // reads the top state. If both groups have the same character properties, the text keeps
    // collecting and becomes one run.
    if (closing.destination == Destination::Text && std::memcmp(&closing.chars, &outer.chars, sizeof(CharState)) != 0) {
        flushText();
        m_formatDirty = true;
    }
    m_groups.removeLast();
    return true;
}

// The last paragraph takes the properties in force at the end; one closed by
// a paragraph mark has them already.
void RtfReader::finish()
{
    flushText();
    if (!m_blockPending)
        m_cursor.setBlockFormat(blockFormat());
}

void RtfReader::readControl()
{
    const qsizetype size = m_rtf.size();
    if (m_pos >= size)
        return;
    const char first = m_rtf.at(m_pos);
    // A backslash followed by anything but a letter is a one-character control symbol.
    if (!(first >= 'a' && first <= 'z') && !(first >= 'A' && first <= 'Z')) {
        ++m_pos;
        controlSymbol(first);
        return;
    }
    char word[33];
    int length = 0;
    while (m_pos < size) {
        const char c = m_rtf.at(m_pos);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            break;
        // Letters beyond the 32nd are read but not kept, so a long word cannot overrun the buffer
        // and its tail does not turn into text.
        if (length < 32)
            word[length++] = c;
        ++m_pos;
    }
    word[length] = '\0';
    bool negative = false;
    bool hasParameter = false;
    qint64 parameter = 0;
    if (m_pos < size && m_rtf.at(m_pos) == '-') {
        negative = true;
        ++m_pos;
    }
    int digits = 0;
    while (m_pos < size && m_rtf.at(m_pos) >= '0' && m_rtf.at(m_pos) <= '9') {
        // Only ten digits are added up, which cannot overflow 64 bits; further digits are passed
        // over. 9999999999 is then cut to 2147483647 below, so the conversion to int is exact.
        if (digits++ < 10)
            parameter = parameter * 10 + (m_rtf.at(m_pos) - '0');
        hasParameter = true;
        ++m_pos;
    }
    // One space after a control word belongs to the word. A second space is text.
    if (m_pos < size && m_rtf.at(m_pos) == ' ')
        ++m_pos;
    if (negative)
        parameter = -parameter;
    parameter = qBound<qint64>(-2147483647LL, parameter, 2147483647LL);
    if (m_groups.isEmpty())
        return;
    // The given number of raw bytes is jumped over, because braces and backslashes among them are
    // not RTF. The count is held between 0 and the bytes left.
    if (std::strcmp(word, "bin") == 0) {
        m_pos += qBound<qint64>(0, parameter, qint64(size - m_pos));
        return;
    }
    if (std::strcmp(word, "u") != 0 && consumeFallback())
        return;
    controlWord(word, hasParameter, int(parameter));
}

void RtfReader::controlSymbol(char symbol)
{
    if (m_groups.isEmpty())
        return;
    if (symbol == '*') {
        // An optional destination: none of them carries text of the subset.
        state().destination = Destination::Skip;
        return;
    }
    if (symbol == '\'') {
        const QByteArray hex = m_rtf.mid(m_pos, 2);
        // The two digits are passed before the fallback check, otherwise they would appear as text
        // when the byte is only a fallback.
        m_pos += hex.size();
        if (consumeFallback())
            return;
        bool ok = false;
        const int byte = hex.toInt(&ok, 16);
        if (!ok)
            return;
        if (state().destination == Destination::ColorTable)
            return;
        character(m_codePage.toChar(char(byte)));
        return;
    }
    if (consumeFallback())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        character(QChar(symbol));
        break;
    case '~':
        character(QChar(0x00A0));
        break;
    case '_':
        character(QChar(0x2011));
        break;
    case '\n':
    case '\r':
        paragraphEnd();
        break;
    default: // \- (optional hyphen), \| and \: (index marks) show nothing
        break;
    }
}

void RtfReader::controlWord(const char *word, bool hasParameter, int parameter)
{
    GroupState &group = state();
    // A switch without a number or with a number other than 0 turns on: \b and \b1 are bold, \b0
    // is not.
    const bool on = !hasParameter || parameter != 0;
    if (group.destination == Destination::Skip)
        return;
    // In the font table only \f counts; it names the number under which the next font name is
    // stored.
    if (group.destination == Destination::FontTable) {
        if (std::strcmp(word, "f") == 0)
            m_tableFont = parameter;
        return;
    }
    if (group.destination == Destination::ColorTable) {
        if (std::strcmp(word, "red") == 0)
            m_red = parameter;
        else if (std::strcmp(word, "green") == 0)
            m_green = parameter;
        else if (std::strcmp(word, "blue") == 0)
            m_blue = parameter;
        return;
    }
    if (isSkippedDestination(word)) {
        group.destination = Destination::Skip;
        return;
    }
    CharState &chars = group.chars;
    ParaState &para = group.para;
    // Inserts the pending text before the property changes, since its format is built from the
    // state at that moment. In "ab\b cd" the "ab" goes in plain and only then does bold apply.
    // Setting a value already in force does not split the run.
    const auto setChar = [this](auto &field, auto value) {
        if (field != value) {
            flushText();
            field = value;
            m_formatDirty = true;
        }
    };
    switch (word[0]) {
    case 'a':
        if (std::strcmp(word, "ansicpg") == 0)
            m_codePage.setNumber(parameter);
        return;
    case 'b':
        if (std::strcmp(word, "b") == 0)
            setChar(chars.bold, on);
        else if (std::strcmp(word, "bullet") == 0)
            character(QChar(0x2022));
        return;
    case 'c':
        if (std::strcmp(word, "cf") == 0)
            setChar(chars.foreground, parameter);
        else if (std::strcmp(word, "chcbpat") == 0)
            setChar(chars.background, parameter);
        else if (std::strcmp(word, "cbpat") == 0)
            para.background = parameter;
        else if (std::strcmp(word, "colortbl") == 0) {
            group.destination = Destination::ColorTable;
            m_colors.clear();
        } else if (std::strcmp(word, "cell") == 0)
            character(QLatin1Char('\t'));
        return;
    case 'd':
        if (std::strcmp(word, "deff") == 0) {
            m_defaultFont = parameter;
            // Put into the current group as well, so that text without a \f of its own and groups
            // opened later start with this font.
            group.chars.font = parameter;
        }
        return;
    case 'e':
        if (std::strcmp(word, "emdash") == 0)
            character(QChar(0x2014));
        else if (std::strcmp(word, "endash") == 0)
            character(QChar(0x2013));
        return;
    case 'f':
        if (std::strcmp(word, "f") == 0)
            setChar(chars.font, parameter);
        else if (std::strcmp(word, "fs") == 0)
            setChar(chars.halfPoints, hasParameter && parameter > 0 ? parameter : 24);
        else if (std::strcmp(word, "fonttbl") == 0) {
            group.destination = Destination::FontTable;
            m_fontName.clear();
        }
        return;
    case 'h':
        if (std::strcmp(word, "highlight") == 0)
            setChar(chars.background, parameter);
        return;
    case 'i':
        if (std::strcmp(word, "i") == 0)
            setChar(chars.italic, on);
        return;
    case 'l':
        if (std::strcmp(word, "li") == 0)
            para.leftTwips = qMax(0, parameter);
        else if (std::strcmp(word, "line") == 0)
            character(QChar::LineSeparator);
        else if (std::strcmp(word, "lquote") == 0)
            character(QChar(0x2018));
        else if (std::strcmp(word, "ldblquote") == 0)
            character(QChar(0x201C));
        return;
    case 'p':
        if (std::strcmp(word, "par") == 0)
            paragraphEnd();
        else if (std::strcmp(word, "pard") == 0)
            para = ParaState{};
        else if (std::strcmp(word, "plain") == 0) {
            flushText();
            chars = CharState{};
            chars.font = m_defaultFont;
            m_formatDirty = true;
        }
        return;
    case 'q':
        if (std::strcmp(word, "ql") == 0)
            para.alignment = Qt::AlignLeft;
        else if (std::strcmp(word, "qr") == 0)
            para.alignment = Qt::AlignRight;
        else if (std::strcmp(word, "qc") == 0)
            para.alignment = Qt::AlignHCenter;
        else if (std::strcmp(word, "qj") == 0)
            para.alignment = Qt::AlignJustify;
        return;
    case 'r':
        if (std::strcmp(word, "rquote") == 0)
            character(QChar(0x2019));
        else if (std::strcmp(word, "rdblquote") == 0)
            character(QChar(0x201D));
        else if (std::strcmp(word, "row") == 0)
            paragraphEnd();
        return;
    case 't':
        if (std::strcmp(word, "tab") == 0)
            character(QLatin1Char('\t'));
        return;
    case 'u':
        if (std::strcmp(word, "u") == 0) {
            if (!hasParameter)
                return;
            character(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
            // Set after the character is taken, so that only what follows it is counted as
            // fallback.
            m_fallbackToSkip = group.unicodeSkip;
        } else if (std::strcmp(word, "uc") == 0)
            group.unicodeSkip = qMax(0, parameter);
        else if (std::strcmp(word, "ul") == 0)
            setChar(chars.underline, on);
        else if (std::strcmp(word, "ulnone") == 0)
            setChar(chars.underline, false);
        return;
    default:
        break;
    }
}

// The characters after \uN that stand in for it in readers without Unicode.
bool RtfReader::consumeFallback()
{
    if (m_fallbackToSkip <= 0)
        return false;
    --m_fallbackToSkip;
    return true;
}

// Control characters are no text of a paragraph, only the tab is.
void RtfReader::character(QChar c)
{
    if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
        return;
    switch (state().destination) {
    case Destination::Text:
        m_pendingText.append(c);
        break;
    case Destination::FontTable:
        fontTableText(c);
        break;
    case Destination::ColorTable:
        colorTableText(c.toLatin1());
        break;
    case Destination::Skip:
        break;
    }
}

void RtfReader::fontTableText(QChar c)
{
    if (c != QLatin1Char(';')) {
        m_fontName.append(c);
        return;
    }
    // The semicolon ends a name, which is stored under the number of the last \f read.
    m_fonts.insert(m_tableFont, m_fontName.trimmed());
    m_fontName.clear();
}

void RtfReader::colorTableText(char c)
{
    if (c != ';')
        return;
    // An entry with no component is the automatic colour; if only some are given, the missing ones
    // count as 0. ";\red255;" therefore gives an invalid colour at 0 and red at 1.
    m_colors.append(m_red < 0 && m_green < 0 && m_blue < 0
                        ? QColor()
                        : QColor(qBound(0, m_red, 255), qBound(0, m_green, 255), qBound(0, m_blue, 255)));
    m_red = m_green = m_blue = -1;
}

// A paragraph mark closes the paragraph with the properties then in force;
// the next one opens only when something follows, so that the mark after
// the last paragraph adds no empty one.
void RtfReader::paragraphEnd()
{
    if (state().destination != Destination::Text)
        return;
    flushText();
    // With two marks in a row there is no text to open the second paragraph, so it is opened here;
    // otherwise empty paragraphs would be lost.
    openPendingBlock();
    m_cursor.setBlockFormat(blockFormat());
    m_blockPending = true;
}

void RtfReader::openPendingBlock()
{
    if (!m_blockPending)
        return;
    // The block starts with a plain format because its own properties are known only at its
    // paragraph mark or in finish.
    m_cursor.insertBlock(QTextBlockFormat(), charFormat());
    m_blockPending = false;
}

void RtfReader::flushText()
{
    if (m_pendingText.isEmpty())
        return;
    // The waiting block has to open first, or the text would be added to the paragraph already
    // closed.
    openPendingBlock();
    m_cursor.insertText(m_pendingText, charFormat());
    m_pendingText.clear();
}

QColor RtfReader::color(int index) const
{
    // Index 0 and numbers outside the table give an invalid colour, which the callers leave unset.
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

QTextCharFormat RtfReader::charFormat()
{
    // The built format is kept until a property changes. Code that alters the character state has
    // to set m_formatDirty, or later text takes the old format.
    if (!m_formatDirty)
        return m_format;
    const CharState &chars = state().chars;
    m_format = QTextCharFormat();
    // A font missing from the table is the document's own, as the writer
    // names it.
    QString family = m_fonts.value(chars.font, m_fonts.value(m_defaultFont));
    if (family.isEmpty())
        family = m_document.defaultFont().family();
    m_format.setFontFamilies({family});
    m_format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold)
        m_format.setFontWeight(QFont::Bold);
    if (chars.italic)
        m_format.setFontItalic(true);
    if (chars.underline)
        m_format.setFontUnderline(true);
    if (const QColor foreground = color(chars.foreground); foreground.isValid())
        m_format.setForeground(foreground);
    if (const QColor background = color(chars.background); background.isValid())
        m_format.setBackground(background);
    m_formatDirty = false;
    return m_format;
}

QTextBlockFormat RtfReader::blockFormat() const
{
    const ParaState &para = m_groups.isEmpty() ? ParaState{} : m_groups.last().para;
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    // Rounded in 64 bits: the largest indent RTF can state has no room left for the half pixel.
    if (const qint64 pixels = (qint64(para.leftTwips) + EkRichTextTwipsPerPixel / 2) / EkRichTextTwipsPerPixel; pixels > 0)
        format.setLeftMargin(pixels);
    if (const QColor background = color(para.background); background.isValid())
        format.setBackground(background);
    return format;
}

} // namespace

bool Ek_RtfToDocument(const QByteArray &rtf, QTextDocument &document, QString *error, qsizetype maxBytes)
{
    const bool undo = document.isUndoRedoEnabled();
    // Loading is not recorded as something to undo. Switching undo off also empties the document's
    // undo history, so earlier steps are gone when the setting is restored.
    document.setUndoRedoEnabled(false);
    document.clear();
    QString failure;
    bool done = false;
    if (rtf.size() > maxBytes) {
        failure = QStringLiteral("RTF longer than %1 bytes").arg(maxBytes);
    } else {
        RtfReader reader(rtf, document);
        done = reader.read(failure);
    }
    if (!done)
        document.clear();
    document.setUndoRedoEnabled(undo);
    // Written on success too, as an empty string, so an old message does not remain with the
    // caller.
    if (error)
        *error = failure;
    return done;
}

QString Ek_DocumentPlainText(const QTextDocument &document)
{
    // Qt gives line breaks inside a paragraph as "\n" too, and non-breaking spaces as ordinary
    // ones.
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}
