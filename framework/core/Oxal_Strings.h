#pragma once

#include "Oxal_CoreLib1.h"
#include "Oxal_Types.h"

#include <QStringList>

class TOxalNamedValues;

// A list of "name=value" lines holding typed values in the stored forms of the
// settings file, so that settings can be collected in memory and saved or
// restored as a whole by their owner. Each line may carry an integer (a record
// ID, say), from which ID lists are built.
//
// Writers append (a name written twice keeps its first value for the readers);
// lists are kept as name__Cnt and name__1.. lines. With a Section set, every
// name is stored as Section + "$$$" + name.
class TOxalStrings
{
public:
    TOxalStrings();

    const QStringList &Lines() const { return m_lines; }
    qsizetype Count() const { return m_lines.size(); }
    const QString &Strings(qsizetype Index) const { return m_lines.at(Index); }
    qint64 Objects(qsizetype Index) const { return m_objects.at(Index); }
    qsizetype Add(const QString &Line) { return AddObject(Line, 0); }
    qsizetype AddObject(const QString &Line, qint64 Object);
    void Clear();

    const QString &Section() const { return FSection; }
    void SetSection(const QString &Section) { FSection = Section; }
    QChar SysDecimalSep() const { return FSysDecimalSep; }
    QChar SysThousandSep() const { return FSysThousandSep; }

    void WriteString(const QString &Ident, const QString &AString);
    QString ReadString(const QString &Ident, const QString &Default) const;
    QString ReadDefString(const QString &Ident, const QString &Default);
    void WriteFloat(const QString &Ident, double Value);
    double ReadFloat(const QString &Ident, double Default) const;
    void WriteInteger(const QString &Ident, qint32 Value);
    qint32 ReadInteger(const QString &Ident, qint32 Default) const;
    qint32 ReadDefInteger(const QString &Ident, qint32 Default);
    void WriteBool(const QString &Ident, bool Value);
    bool ReadBool(const QString &Ident, bool Default) const;
    bool ReadDefboolean(const QString &Ident, bool Default);
    void WriteDate(const QString &Ident, TDateTime Value);
    TDateTime ReadDate(const QString &Ident, TDateTime Default) const;
    TDateTime ReadDefDate(const QString &Ident, TDateTime Default);
    void WriteDateTime(const QString &Ident, TDateTime Value);
    TDateTime ReadDateTime(const QString &Ident, TDateTime Default) const;
    TDateTime ReadDefDateTime(const QString &Ident, TDateTime Default);
    void WriteTime(const QString &Ident, TDateTime Value);
    TDateTime ReadTime(const QString &Ident, TDateTime Default) const;
    void WriteDatePair(const QString &Ident, TDateTime First, TDateTime Second);
    void ReadDatePair(const QString &Ident, TDateTime FirstDefault, TDateTime SecondDefault, TDateTime &First,
                      TDateTime &Second) const;
    void WriteStrings(const QString &ListName, const QStringList &AStrings);
    void ReadStrings(const QString &ListName, QStringList &AStrings) const;
    void ReadDefStrings(const QString &ListName, QStringList &AStrings, const QStringList &DefStrings);
    void WriteIntArray(const QString &ArrName, const TOxalIntegerArray &IntArray);
    void ReadIntArray(const QString &ArrName, TOxalIntegerArray &IntArray) const;
    void ReadDefIntArray(const QString &ArrName, TOxalIntegerArray &IntArray, const TOxalIntegerArray &DefIntArray);
    void WriteColor(const QString &Ident, TColor Value);
    TColor ReadColor(const QString &Ident, TColor Default) const;
    void WriteFont(const QString &Ident, const TOxalFont &Font);
    void ReadFont(const QString &Ident, TOxalFont &Font) const;
    void WriteRectPosSize(const QString &Ident, int t, int l, int cw, int ch);
    void ReadRectPosSizeIntoVars(const QString &Ident, const QString &Default, int &t, int &l, int &cw, int &ch) const;
    QString FloatToOxalDecStr(double Nr) const;
    double OxalDecStrToFloat(const QString &s) const; // raises EOxalConvertError

    // The lines' integers in order, joined by ",".
    QString Get_Objects_IDS() const;
    // Lines of at most IdsPerRow IDs joined by ","; the last may be shorter.
    void Get_Objects_IDs_Strings(QStringList *AStrings, int IdsPerRow) const;
    void MakeItWhereSQL();

private:
    TOxalNamedValues reader() const;
    TOxalNamedValues writer();
    QStringList readList(const QString &Name, const QString &ErrorText) const;

    QStringList m_lines;
    QList<qint64> m_objects;
    QString FSection;
    QChar FSysThousandSep;
    QChar FSysDecimalSep;
};
