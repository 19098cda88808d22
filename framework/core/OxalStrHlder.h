#pragma once

#include "Oxal_Types.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

class TOxalNamedValues;


// Turns lines of SQL conditions into a WHERE clause, in place:
//  - blank lines go;
//  - a "where" line is put first unless the first line brings its own WHERE
//    within its first ten characters;
//  - from the third line on, every line gets "and " in front unless it begins
//    with "AND ", ")", "SELECT", "JOIN", "AND", "OR" or "#";
//  - a line beginning with "#" gets no "and ": it is upper-cased and the "#"
//    becomes a blank.
void Oxal_MakeItWhereSQL(QStringList &lines);

enum TOxalDuplicates { dupIgnore, dupAccept, dupError };

// How a holder keeps its lines in a form definition.
struct TOxalStrHolderStoredForm {
    int InternalVer = 1;
    bool HasStrData = false;
    QStringList StrData; // the key, then one encoded item per line
};

// A list of text lines that windows carry: fixed SQL fragments of their
// searches, field names to leave out, small sets of settings.
//
// The SH family keeps named typed values as lines "Section$$$Name=Value" in the
// stored forms of the settings file; writers append, readers take the first
// line of a name. The list members name their lines "ItemsCount" and "STR_n" or
// "INT_n" in the current Section; their section argument only names the list
// in the error message.
//
// OnChanging and OnChange are raised around every change of the lines, except
// while the holder is being read from its stored form.
class TOxalStrHolder : public QObject
{
    Q_OBJECT
public:
    explicit TOxalStrHolder(QObject *Owner = nullptr);
    ~TOxalStrHolder() override;

    const QStringList &Strings() const { return m_lines; }
    void SetStrings(const QStringList &Lines) { Assign(Lines); }
    qsizetype Capacity() const { return m_lines.capacity(); }
    void SetCapacity(qsizetype Capacity);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool Sorted);
    TOxalDuplicates Duplicates() const { return m_duplicates; }
    void SetDuplicates(TOxalDuplicates Duplicates) { m_duplicates = Duplicates; }
    const QByteArray &KeyString() const { return m_key; }
    void SetKeyString(const QByteArray &Key) { m_key = Key; }
    QChar DecSeparator() const { return m_decSeparator; }

    QString Section;

    void Assign(const QStringList &Lines);
    void Assign(const TOxalStrHolder &Other);
    void AssignTo(QStringList &Lines) const;
    void Clear();
    // Sorted holders insert in order and apply Duplicates (dupError raises
    // std::invalid_argument). Returns the line's index.
    qsizetype Add(const QString &Line);
    void MakeItWhereSQL();

    // The stored form; with an ancestor (an inherited form) the lines are stored
    // only when they differ from its lines, compared without regard to case.
    TOxalStrHolderStoredForm WriteStoredForm(const TOxalStrHolder *Ancestor = nullptr) const;
    // InternalVer 0: the items are the lines; below 0: hexadecimal Greek
    // single-byte text; 1 and up: hexadecimal UTF-8.
    void ReadStoredForm(const TOxalStrHolderStoredForm &Form);
    static QString EncodeLine(const QString &Line, const QByteArray &Key);
    static QString DecodeLine(const QString &Item, const QByteArray &Key, int InternalVer);

    void SHWriteString(const QString &Name, const QString &Text);
    QString SHReadString(const QString &Name, const QString &Default) const;
    QString SHReadDefString(const QString &Name, const QString &Default);
    void SHWriteInteger(const QString &Name, qint32 N);
    qint32 SHReadInteger(const QString &Name, qint32 Default) const;
    qint32 SHReadDefInteger(const QString &Name, qint32 Default);
    void SHWriteBool(const QString &Name, bool B);
    bool SHReadBool(const QString &Name, bool Default) const;
    bool ReadDefboolean(const QString &Name, bool Default);
    void SHWriteFloat(const QString &Name, double X);
    double SHReadFloat(const QString &Name, double Default) const;
    void SHWriteDate(const QString &Name, TDateTime D);
    TDateTime SHReadDate(const QString &Name, TDateTime Default) const;
    TDateTime SHReadDefDate(const QString &Name, TDateTime Default);
    void SHWriteDateTime(const QString &Name, TDateTime D);
    TDateTime SHReadDateTime(const QString &Name, TDateTime Default) const;
    TDateTime SHReadDefDateTime(const QString &Name, TDateTime Default);
    void SHWriteTime(const QString &Name, TDateTime T);
    TDateTime SHReadTime(const QString &Name, TDateTime Default) const;
    void SHWriteDatePair(const QString &Name, TDateTime D1, TDateTime D2);
    void SHReadDatePair(const QString &Name, TDateTime &D1, TDateTime &D2, TDateTime Default1, TDateTime Default2) const;
    void SHWriteDateFromTo(const QString &Name, const TOxalDateRangeValues &Range);
    void SHReadDateFromTo(const QString &Name, TOxalDateRangeValues &Range, THowUseRange DefaultMode,
                          TDateTime DefaultTo, TDateTime DefaultFrom) const;
    void SHWriteStrings(const QString &ASection, const QStringList &AStrings);
    void SHReadStrings(const QString &ASection, QStringList &AStrings) const;
    void SHReadDefStrings(const QString &ASection, QStringList &AStrings, const QStringList &Defaults);
    void SHWriteIntArray(const QString &ASection, const TOxalIntegerArray &IntArray);
    void SHReadIntArray(const QString &ASection, TOxalIntegerArray &IntArray) const;
    void SHReadDefIntArray(const QString &ASection, TOxalIntegerArray &IntArray, const TOxalIntegerArray &Defaults);

Q_SIGNALS:
    void OnChanging();
    void OnChange();

private:
    // Readers of the lines that never append, and writers that do.
    TOxalNamedValues reader() const;
    TOxalNamedValues writer();
    // Runs a change of the lines between OnChanging and OnChange.
    template <typename Change>
    void change(Change &&apply);
    void append(const QString &Line);
    QStringList readList(const QString &ASection, const QString &Prefix) const;

    QStringList m_lines;
    QByteArray m_key;
    bool m_sorted = false;
    TOxalDuplicates m_duplicates = dupIgnore;
    bool m_loading = false;
    QChar m_decSeparator;
};
