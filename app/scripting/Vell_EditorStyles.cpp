/*
 * Keeps a table of text styles per lexer and turns it into the character formats that editors draw
 * with. A style's place in its list is the token kind, and m_formats repeats that order, so both
 * must change together through rebuildFormats(). Loading layers the defaults, the shared file and
 * the user's file; m_shared stays as it was before the user's changes, so that storing can write
 * just the differences. Changed is sent after the formats are rebuilt, so a receiver can fetch the
 * new ones at once.
 */
#include "Vell_EditorStyles.h"

#include <QFile>
#include <QFont>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// QColor ignores the alpha byte of a QRgb, so the plain 0xRRGGBB values below give opaque colours.
TEditorStyle editorStyle(const QString &rule, QRgb colour, bool bold = false, bool italic = false)
{
    return {rule, QColor(colour), bold, italic};
}

// Sets the properties that RuleOf() compares to find the rule again; a property added here does
// not take part in that search.
QTextCharFormat editorStyleFormat(const TEditorStyle &style)
{
    QTextCharFormat format;
    format.setForeground(style.colour);
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(style.italic);
    return format;
}

// The name must match exactly, case included; an unknown name gives nothing, and readFile() then
// skips that section's lines.
std::optional<TEditorLexer> editorStyleLexerNamed(const QString &name)
{
    for (TEditorLexer lexer : Vell_EditorLexers())
        if (Vell_EditorLexerName(lexer) == name)
            return lexer;
    return std::nullopt;
}

// "#rrggbb", then "bold" and "italic" when they apply, blank-separated.
std::optional<TEditorStyle> editorStyleParsed(const QString &rule, const QString &value)
{
    const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
    // The "#" is asked for separately because isValidColorName() also accepts names such as "red".
    if (words.isEmpty() || !words.first().startsWith(u'#') || !QColor::isValidColorName(words.first()))
        return std::nullopt;
    TEditorStyle style{rule, QColor::fromString(words.first())};
    // A single unknown word rejects the whole value, so the style keeps what it had: "#ffd700
    // bold" is taken, "#ffd700 heavy" is not.
    for (qsizetype at = 1; at < words.size(); ++at) {
        if (words.at(at) == "bold"_L1)
            style.bold = true;
        else if (words.at(at) == "italic"_L1)
            style.italic = true;
        else
            return std::nullopt;
    }
    return style;
}

// name() gives "#rrggbb", so the text can be read back by editorStyleParsed().
QString editorStyleText(const TEditorStyle &style)
{
    QString text = style.colour.name();
    if (style.bold)
        text += u" bold"_s;
    if (style.italic)
        text += u" italic"_s;
    return text;
}

} // namespace

// Fills the tables at once, so that Format() finds its lists even before Load() is called.
TEditorStyles::TEditorStyles()
{
    ResetToDefaults();
}

TEditorStyles &TEditorStyles::Shared()
{
    static TEditorStyles styles;
    return styles;
}

// The position in these lists is the token kind, so a rule moved or inserted here must move in the
// lexer as well. The rule names are also the keys in the style files: a renamed rule no longer
// takes up its stored lines.
QList<TEditorStyle> TEditorStyles::DefaultStyles(TEditorLexer lexer)
{
    switch (lexer) {
    case TEditorLexer::PascalScript: // for the black background
        return {editorStyle(u"Identifier"_s, 0xE0E0E0),       editorStyle(u"Reserved Word"_s, 0xFFD700, true),
                editorStyle(u"Comment"_s, 0x7FBF7F, false, true), editorStyle(u"String"_s, 0xFFA07A),
                editorStyle(u"Number"_s, 0x87CEFA),           editorStyle(u"Character Code"_s, 0xEE82EE)};
    case TEditorLexer::Sql:
        return {editorStyle(u"Identifier"_s, 0x000000),        editorStyle(u"Keyword"_s, 0x000080, true),
                editorStyle(u"Comment"_s, 0x008000, false, true), editorStyle(u"String"_s, 0xA00000),
                editorStyle(u"Number"_s, 0x0000FF),            editorStyle(u"Table Name"_s, 0x008080, true),
                editorStyle(u"Function"_s, 0x800080, true),    editorStyle(u"Quoted Name"_s, 0x806000)};
    case TEditorLexer::PlainText:
        break;
    }
    return {};
}

// A reference is returned, so a lexer without an entry gets a static empty list rather than a
// temporary.
const QList<TEditorStyle> &TEditorStyles::Styles(TEditorLexer lexer) const
{
    static const QList<TEditorStyle> none;
    const auto found = m_styles.constFind(lexer);
    return found == m_styles.cend() ? none : *found;
}

// Nothing is checked here: the lexer must have an entry and kind must lie within its list. Plain
// text has an empty list and so no valid kind.
const QTextCharFormat &TEditorStyles::Format(TEditorLexer lexer, int kind) const
{
    return m_formats.constFind(lexer)->at(kind);
}

// Compares colour, weight and slant alone, so other properties do not disturb the match. When two
// rules look alike the earlier one is returned, and an empty text when none fits.
QString TEditorStyles::RuleOf(TEditorLexer lexer, const QTextCharFormat &format) const
{
    const QList<TEditorStyle> &styles = Styles(lexer);
    const QList<QTextCharFormat> &formats = *m_formats.constFind(lexer);
    for (qsizetype kind = 0; kind < formats.size(); ++kind)
        if (formats.at(kind).foreground() == format.foreground()
            && formats.at(kind).fontWeight() == format.fontWeight()
            && formats.at(kind).fontItalic() == format.fontItalic())
            return styles.at(kind).rule;
    return {};
}

// Styles are replaced in place, which keeps the order and length of the list and so the token
// kinds, whatever the order of the given list.
void TEditorStyles::SetStyles(TEditorLexer lexer, const QList<TEditorStyle> &styles)
{
    QList<TEditorStyle> &own = m_styles[lexer];
    for (const TEditorStyle &given : styles)
        for (TEditorStyle &style : own)
            if (style.rule == given.rule)
                style = given;
    rebuildFormats(lexer);
    Q_EMIT Changed(lexer);
}

void TEditorStyles::ResetToDefaults()
{
    for (TEditorLexer lexer : Vell_EditorLexers()) {
        m_shared[lexer] = DefaultStyles(lexer);
        m_styles[lexer] = m_shared[lexer];
        rebuildFormats(lexer);
    }
}

void TEditorStyles::rebuildFormats(TEditorLexer lexer)
{
    QList<QTextCharFormat> &formats = m_formats[lexer];
    formats.clear();
    for (const TEditorStyle &style : Styles(lexer))
        formats.append(editorStyleFormat(style));
}

void TEditorStyles::Load(const QString &sharedFile, const QString &userFile)
{
    ResetToDefaults();
    readFile(sharedFile, m_shared);
    // Copied between the two reads: m_shared must not take in the user's changes, or Store() would
    // find no difference to write.
    m_styles = m_shared;
    readFile(userFile, m_styles);
    for (TEditorLexer lexer : Vell_EditorLexers()) {
        rebuildFormats(lexer);
        Q_EMIT Changed(lexer);
    }
}

// Both files are UTF-8 texts of our own: a line "[lexer name]" begins the
// styles of a lexer, each following line reads "rule=#rrggbb", followed by
// "bold" and "italic" where they apply; empty lines and lines beginning with
// ";" are comments.
void TEditorStyles::readFile(const QString &fileName, TTable &table)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    // Empty until a known section begins and again after an unknown heading, so lines there change
    // nothing.
    std::optional<TEditorLexer> lexer;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            lexer = editorStyleLexerNamed(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        // Zero would mean an empty rule name and -1 a line without "="; both are passed over.
        const qsizetype equals = line.indexOf(u'=');
        if (!lexer || equals <= 0)
            continue;
        const std::optional<TEditorStyle> read = editorStyleParsed(line.left(equals).trimmed(), line.mid(equals + 1));
        if (!read)
            continue;
        // Replaces a style that is already in the table and adds none, so the file cannot change
        // the number of token kinds.
        for (TEditorStyle &style : table[*lexer])
            if (style.rule == read->rule)
                style = *read;
    }
}

// Without a baseline every style is written, with one just those that differ from it. A section
// heading is written even when no style follows it.
bool TEditorStyles::writeFile(const QString &fileName, const TTable &table, const TTable *baseline)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (TEditorLexer lexer : Vell_EditorLexers()) {
        const QList<TEditorStyle> styles = table.value(lexer);
        if (styles.isEmpty())
            continue;
        out << u'[' << Vell_EditorLexerName(lexer) << u"]\n"_s;
        for (qsizetype kind = 0; kind < styles.size(); ++kind)
            if (!baseline || baseline->value(lexer).value(kind) != styles.at(kind))
                out << styles.at(kind).rule << u'=' << editorStyleText(styles.at(kind)) << u'\n';
        out << u'\n';
    }
    // Buffered text must be in the file before commit() replaces the old one; if the commit fails,
    // the old file stays.
    out.flush();
    return file.commit();
}

// Both files are tried: the user's is written before the first result is looked at, so a failed
// shared file does not hold it back.
bool TEditorStyles::Store(const QString &sharedFile, const QString &userFile) const
{
    const bool shared = writeFile(sharedFile, m_shared, nullptr);
    return writeFile(userFile, m_styles, &m_shared) && shared;
}
