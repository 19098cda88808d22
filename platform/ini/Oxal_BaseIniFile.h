#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Raised when a settings file cannot be written.
class EOxalIniFileError : public std::runtime_error
{
public:
    explicit EOxalIniFileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

using TOxalIniEntry = QPair<QString, QString>; // key, value

// Decimal, or hexadecimal with a "0x" or "$" prefix, within 32 bits.
bool Oxal_IniTryParseInteger(const QString &text, qint32 &value);

// One reading of a section, for callers that look up many keys of it at once.
// Keys are matched without regard to case; the first of equal keys wins.
class TOxalIniSectionValues
{
public:
    explicit TOxalIniSectionValues(const QList<TOxalIniEntry> &entries);
    QString ReadString(const QString &Ident, const QString &Default) const;
    qint32 ReadInteger(const QString &Ident, qint32 Default) const;

private:
    QHash<QString, QString> m_values; // case-folded key -> value
};

// An .ini file of [sections] with key=value lines, UTF-8.
// - Section and key names are matched without regard to case; the first match wins.
// - Nothing is cached: every read reads the file and every write rewrites it at
//   once, so two objects on one file see each other's writes immediately.
// - A missing file reads as empty; the first write creates it (not its folder).
// - Lines the class does not own (comments, blank lines, text before the
//   first section) are kept as they are, and so is the file's line ending.
// - Keys and values are single lines: a line break in them is written as a blank,
//   so that no value can add keys or sections of its own.
class TOxalBaseIniFile
{
public:
    explicit TOxalBaseIniFile(const QString &fileName);
    virtual ~TOxalBaseIniFile();
    TOxalBaseIniFile(const TOxalBaseIniFile &) = delete;
    TOxalBaseIniFile &operator=(const TOxalBaseIniFile &) = delete;

    const QString &FileName() const { return m_fileName; }

    // The value of the key, trimmed; `Default` when the key is absent. A key
    // written with an empty value reads as empty.
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value);

    // Decimal, or hexadecimal with a "0x" or "$" prefix; `Default` when absent,
    // empty or not a number.
    qint32 ReadInteger(const QString &Section, const QString &Ident, qint32 Default) const;
    void WriteInteger(const QString &Section, const QString &Ident, qint32 Value);
    // Any non-zero number is true; written as "1" or "0".
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    void WriteBool(const QString &Section, const QString &Ident, bool Value);

    QStringList ReadSections() const;
    QStringList ReadSection(const QString &Section) const;        // the key names, in file order
    QStringList ReadSectionValues(const QString &Section) const;  // "key=value" lines, in file order
    QList<TOxalIniEntry> ReadSectionEntries(const QString &Section) const;
    TOxalIniSectionValues SectionValues(const QString &Section) const { return TOxalIniSectionValues(ReadSectionEntries(Section)); }

    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Ident) const;
    void EraseSection(const QString &Section);
    void DeleteKey(const QString &Section, const QString &Ident);

    // Several keys of one section written, and others deleted, in one rewrite
    // of the file: lists of many keys are stored this way.
    void WriteEntries(const QString &Section, const QList<TOxalIniEntry> &Entries,
                      const QStringList &IdentsToDelete = {});

private:
    QString m_fileName;
};
