/*
 * Reads and edits INI files as lists of text lines, so that comments, blank lines and unknown
 * lines survive an edit. Each public call loads the file afresh into an IniDocument, finds the
 * section header and then the key below it, and keeps nothing but the file name between calls.
 * Changes are made on the loaded lines and written back as a whole file. Names are matched trimmed
 * and without regard to case, and lookups take the first match when a name occurs twice. Integer
 * parsing is shared with the in-memory section values, so both read numbers alike.
 */
#include "Oxal_BaseIniFile.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

// The parsed lines of one file, with what is needed to write it back unchanged
// apart from the edited lines.
class IniDocument
{
public:
    // A file that cannot be opened gives an empty document: reads then fall back to their
    // defaults, and a write starts from no lines.
    static IniDocument load(const QString &fileName)
    {
        IniDocument doc;
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return doc;
        QByteArray bytes = file.readAll();
        if (bytes.startsWith(utf8Bom)) {
            doc.m_bom = true;
            bytes.remove(0, utf8Bom.size());
        }
        // One CRLF anywhere selects CRLF for every line on saving.
        doc.m_crlf = bytes.contains("\r\n");
        QString text = QString::fromUtf8(bytes);
        text.remove(QLatin1Char('\r'));
        doc.m_lines = text.split(QLatin1Char('\n'));
        // Text ending in a newline splits into one extra empty string, which would grow the file
        // by a blank line on each save. An empty file ends up with no lines at all.
        if (!doc.m_lines.isEmpty() && doc.m_lines.constLast().isEmpty())
            doc.m_lines.removeLast();
        return doc;
    }

    // Every line gets a newline, the last one too. QSaveFile replaces the target only on commit,
    // so a failed write throws and leaves the old contents in place.
    void save(const QString &fileName) const
    {
        QSaveFile file(fileName);
        const QString newline = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QByteArray bytes = m_bom ? utf8Bom : QByteArray();
        for (const QString &line : m_lines)
            bytes += (line + newline).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw EOxalIniFileError(QStringLiteral("Unable to write to %1").arg(fileName));
    }

    // Index of the section's header line, or -1.
    qsizetype findSection(const QString &section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const std::optional<QString> name = sectionName(m_lines.at(i));
            if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // One past the section's last line: the next header or the end.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < m_lines.size() && !sectionName(m_lines.at(i)))
            ++i;
        return i;
    }

    // Accepts the -1 of findSection and passes it on, so the two calls can be chained without a
    // check between them.
    qsizetype findKey(qsizetype header, const QString &ident) const
    {
        if (header < 0)
            return -1;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const std::optional<TOxalIniEntry> entry = entryOf(m_lines.at(i));
            if (entry && entry->first.compare(ident.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // Keeps file order and repeated keys; lines that are not entries are skipped.
    QList<TOxalIniEntry> entries(qsizetype header) const
    {
        QList<TOxalIniEntry> result;
        if (header < 0)
            return result;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (std::optional<TOxalIniEntry> entry = entryOf(m_lines.at(i)))
                result.append(*entry);
        }
        return result;
    }

    QStringList sectionNames() const
    {
        QStringList names;
        for (const QString &line : m_lines) {
            if (std::optional<QString> name = sectionName(line))
                names.append(*name);
        }
        return names;
    }

    // Sets the key, keeping the spelling of a key already there; a new key goes
    // after the section's last entry, a new section at the end of the file.
    void set(const QString &section, const QString &ident, const QString &value)
    {
        qsizetype header = findSection(section);
        // The appended header becomes the last line, so the code below treats it like any existing
        // section that has no keys.
        if (header < 0) {
            m_lines.append(QLatin1Char('[') + singleLine(section).trimmed() + QLatin1Char(']'));
            header = m_lines.size() - 1;
        }
        const qsizetype keyLine = findKey(header, ident);
        if (keyLine >= 0) {
            // The line is rebuilt, so spaces around the equals sign go: "Key = 1" set to 2 becomes
            // "Key=2".
            m_lines[keyLine] = entryOf(m_lines.at(keyLine))->first + QLatin1Char('=') + singleLine(value);
            return;
        }
        m_lines.insert(lastEntryLine(header) + 1, singleLine(ident).trimmed() + QLatin1Char('=') + singleLine(value));
    }

    // Removes the first matching line only and reports whether anything changed, which decides if
    // the caller saves.
    bool remove(const QString &section, const QString &ident)
    {
        const qsizetype keyLine = findKey(findSection(section), ident);
        if (keyLine < 0)
            return false;
        m_lines.removeAt(keyLine);
        return true;
    }

    // Takes the header and everything up to the next header, including comments and blank lines.
    bool eraseSection(const QString &section)
    {
        const qsizetype header = findSection(section);
        if (header < 0)
            return false;
        m_lines.remove(header, sectionEnd(header) - header);
        return true;
    }

    const QStringList &lines() const { return m_lines; }

private:
    // Text after the closing bracket is ignored: "[ Main ] x" gives "Main". A line with no closing
    // bracket is not a header, so it does not end the section above it.
    static std::optional<QString> sectionName(const QString &line)
    {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QLatin1Char('[')))
            return std::nullopt;
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        return trimmed.mid(1, close - 1).trimmed();
    }

    // Splits at the first equals sign, so "path=a=b" gives the key "path" and the value "a=b".
    // Lines starting with a semicolon, without an equals sign or with nothing before it are not
    // entries.
    static std::optional<TOxalIniEntry> entryOf(const QString &line)
    {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char(';')))
            return std::nullopt;
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return std::nullopt;
        return TOxalIniEntry(trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed());
    }

    // A line break inside a name or value would be read back as separate lines, so each becomes a
    // space.
    static QString singleLine(QString text)
    {
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }

    // Last non-blank line of the section, comments included, or the header itself if there is
    // none. For "[A]", "x=1", "", "[B]" it is the line "x=1", so a new key goes above the blank
    // line that separates the sections.
    qsizetype lastEntryLine(qsizetype header) const
    {
        qsizetype last = header;
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (!m_lines.at(i).trimmed().isEmpty())
                last = i;
        }
        return last;
    }

    QStringList m_lines;
    bool m_crlf = false;
    bool m_bom = false;
};

} // namespace

// Accepts decimal, or hexadecimal after "$" or "0x", with one optional sign in front. The output
// is written only on success, so on failure the caller's value stays as it was.
bool Oxal_IniTryParseInteger(const QString &text, qint32 &value)
{
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }
    bool ok = false;
    qint64 magnitude = 0;
    if (s.startsWith(QLatin1Char('$')) || s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = s.mid(s.startsWith(QLatin1Char('$')) ? 1 : 2);
        // The first character is checked because toUInt would itself accept a further sign or
        // leading spaces.
        if (digits.isEmpty() || digits.size() > 8 || !digits.at(0).isLetterOrNumber())
            return false;
        // Eight digits are read as a 32-bit pattern, so "$FFFFFFFF" gives -1.
        magnitude = qint32(digits.toUInt(&ok, 16));
    } else {
        if (s.isEmpty() || !s.at(0).isDigit())
            return false;
        magnitude = s.toLongLong(&ok, 10);
    }
    // Worked out in 64 bits so that "-2147483648" passes: its magnitude alone does not fit in 32
    // bits. "-$80000000" negates to 2147483648 and is refused.
    const qint64 result = negative ? -magnitude : magnitude;
    if (!ok || result < INT32_MIN || result > INT32_MAX)
        return false;
    value = qint32(result);
    return true;
}

TOxalIniSectionValues::TOxalIniSectionValues(const QList<TOxalIniEntry> &entries)
{
    m_values.reserve(entries.size());
    for (const TOxalIniEntry &entry : entries) {
        const QString key = entry.first.toCaseFolded();
        // The first of several equal keys wins, as it does when reading straight from the file.
        if (!m_values.contains(key))
            m_values.insert(key, entry.second);
    }
}

// A key present with an empty value returns the empty text, not the default.
QString TOxalIniSectionValues::ReadString(const QString &Ident, const QString &Default) const
{
    return m_values.value(Ident.trimmed().toCaseFolded(), Default);
}

qint32 TOxalIniSectionValues::ReadInteger(const QString &Ident, qint32 Default) const
{
    qint32 value = Default;
    return Oxal_IniTryParseInteger(ReadString(Ident, QString()), value) ? value : Default;
}

TOxalBaseIniFile::TOxalBaseIniFile(const QString &fileName)
    : m_fileName(fileName)
{
}

TOxalBaseIniFile::~TOxalBaseIniFile() = default;

// A section or key that is not found gives the default; a key with nothing after the equals sign
// gives an empty string.
QString TOxalBaseIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const IniDocument doc = IniDocument::load(m_fileName);
    const qsizetype keyLine = doc.findKey(doc.findSection(Section), Ident);
    if (keyLine < 0)
        return Default;
    const QString &line = doc.lines().at(keyLine);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void TOxalBaseIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    WriteEntries(Section, {TOxalIniEntry(Ident, Value)});
}

qint32 TOxalBaseIniFile::ReadInteger(const QString &Section, const QString &Ident, qint32 Default) const
{
    qint32 value = Default;
    // An absent key reads as empty text, which does not parse, so absent and malformed values both
    // end in the default.
    return Oxal_IniTryParseInteger(ReadString(Section, Ident, QString()), value) ? value : Default;
}

void TOxalBaseIniFile::WriteInteger(const QString &Section, const QString &Ident, qint32 Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

// Any non-zero integer counts as true. Words such as "true" do not parse and give the default.
bool TOxalBaseIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TOxalBaseIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TOxalBaseIniFile::ReadSections() const
{
    return IniDocument::load(m_fileName).sectionNames();
}

QStringList TOxalBaseIniFile::ReadSection(const QString &Section) const
{
    QStringList keys;
    for (const TOxalIniEntry &entry : ReadSectionEntries(Section))
        keys.append(entry.first);
    return keys;
}

// Lines are rebuilt from the trimmed key and value, so they can differ in spacing from the file.
QStringList TOxalBaseIniFile::ReadSectionValues(const QString &Section) const
{
    QStringList lines;
    for (const TOxalIniEntry &entry : ReadSectionEntries(Section))
        lines.append(entry.first + QLatin1Char('=') + entry.second);
    return lines;
}

QList<TOxalIniEntry> TOxalBaseIniFile::ReadSectionEntries(const QString &Section) const
{
    const IniDocument doc = IniDocument::load(m_fileName);
    return doc.entries(doc.findSection(Section));
}

bool TOxalBaseIniFile::SectionExists(const QString &Section) const
{
    return IniDocument::load(m_fileName).findSection(Section) >= 0;
}

bool TOxalBaseIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    const IniDocument doc = IniDocument::load(m_fileName);
    return doc.findKey(doc.findSection(Section), Ident) >= 0;
}

void TOxalBaseIniFile::EraseSection(const QString &Section)
{
    IniDocument doc = IniDocument::load(m_fileName);
    // The file is rewritten only if the section was there.
    if (doc.eraseSection(Section))
        doc.save(m_fileName);
}

void TOxalBaseIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    IniDocument doc = IniDocument::load(m_fileName);
    if (doc.remove(Section, Ident))
        doc.save(m_fileName);
}

// Applies a whole batch with one load and one save. Deletions come after the writes, so a name in
// both lists ends up removed, unless the section holds it twice.
void TOxalBaseIniFile::WriteEntries(const QString &Section, const QList<TOxalIniEntry> &Entries,
                                    const QStringList &IdentsToDelete)
{
    IniDocument doc = IniDocument::load(m_fileName);
    // Having entries is enough to save, even if their values equal those already in the file.
    bool changed = !Entries.isEmpty();
    for (const TOxalIniEntry &entry : Entries)
        doc.set(Section, entry.first, entry.second);
    // The removal stands left of the "or" so that it runs for each name; the other way round, it
    // would be skipped once something had changed.
    for (const QString &ident : IdentsToDelete)
        changed = doc.remove(Section, ident) || changed;
    if (changed)
        doc.save(m_fileName);
}
