/*
 * Adds typed access to a settings file on top of the string, integer and boolean reads and writes
 * of TOxalBaseIniFile. Callers either name the section in each call or select one with
 * SetCurrentIniSection and use the S-prefixed forms, which are inline forwards that supply
 * FCurrentIniSection and hold no logic of their own. That field is shared state: the section has
 * to be chosen before the first S call, and a change redirects the S calls that follow. Plain
 * reads are const, while the ReadDef family is not, because it may store a value.
 */
#pragma once

#include "Oxal_BaseIniFile.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_Types.h"

// A forward declaration is enough because only pointers to QWidget appear here. A caller that
// passes a derived window class must include that class itself, or the pointer conversion will not
// compile.
class QWidget;

// A settings file with typed values in fixed, locale-independent text forms
// (see Oxal_CoreLib1.h and Oxal_StoredForms.h), window positions, fonts,
// colours, lists, integer arrays and date ranges.
//
// Every operation whose name begins with ReadDef writes the default back, in its
// stored form, when the key is absent (a failed write-back is passed over: the
// value read is right either way); the other reads never write. Conversion
// errors are caught where the readers fall back to their defaults; ReadDate,
// ReadTime, ReadDefDate and ReadDefDateTime pass them on as EOxalConvertError.
//
// Lists:          "ItemsCount", "STR_1".."STR_n"   (one list per section)
// Keyed lists:    ident_cnt, ident_lin_1..         (several lists per section)
// Integer arrays: "ItemsCount", "INT_1".."INT_n"
// Writing a list removes the keys of a longer list written before it.
//
// The S-prefixed twins take no section and use CurrentIniSection().
class TOxalIniFile : public TOxalBaseIniFile
{
public:
    // Explicit, so that a bare QString is not silently turned into a settings object where one is
    // expected. It takes no section: select one before using the S-prefixed calls.
    explicit TOxalIniFile(const QString &FileName);

    // Read-only from outside: this class offers no setter for the separator.
    QChar DecSeparator() const { return FDecSeparator; }
    // Returns a reference to the live field, not a snapshot. Code that switches sections for a
    // while and then restores must copy it into a QString first; a reference kept from before
    // SetCurrentIniSection("B") reads "B" afterwards, and the restore would do nothing.
    const QString &CurrentIniSection() const { return FCurrentIniSection; }
    // Only stores the name; the file is neither read nor written here.
    void SetCurrentIniSection(const QString &Section) { FCurrentIniSection = Section; }

    // Not const, so it can't be called through a const settings object; use ReadString there.
    QString ReadDefString(const QString &Section, const QString &Ident, const QString &Default);
    // The first default to be stored wins. With the key absent, a call with Default 5 returns 5
    // and stores it; a later call with Default 7 finds the key and returns 5. Changing a default
    // in the code therefore does not reach files that already hold the old one.
    qint32 ReadDefInteger(const QString &Section, const QString &Ident, qint32 Default);
    bool ReadDefboolean(const QString &Section, const QString &Ident, bool Default);

    // Const, so an absent key stays absent and a changed Default takes effect at the next read,
    // unlike with ReadDefFloat.
    double ReadFloat(const QString &Section, const QString &Ident, double Default) const;
    double ReadDefFloat(const QString &Section, const QString &Ident, double Default);
    void WriteFloat(const QString &Section, const QString &Ident, double Value);
    // Takes no section or key, so a caller can turn a number into text without touching an entry.
    QString FloatToOxalDecStr(double Nr) const;
    // Has no default to fall back on, so callers that pass text typed by hand need a handler for
    // the exception.
    double OxalDecStrToFloat(const QString &s) const; // raises EOxalConvertError

    TColor ReadColor(const QString &Section, const QString &Ident, TColor Default) const;
    void WriteColor(const QString &Section, const QString &Ident, TColor Value);
    // The font's current values are the default.
    void ReadFont(const QString &Section, const QString &Ident, TOxalFont &Font) const;
    void WriteFont(const QString &Section, const QString &Ident, const TOxalFont &Font);

    void ReadWinPosSize(const QString &Section, const QString &Ident, QWidget *Win) const;
    // Default is text, not numbers, and comes before Win. The overload above has no such
    // parameter.
    void ReadWinPosSize(const QString &Section, const QString &Ident, const QString &Default, QWidget *Win) const;
    void ReadWinSize(const QString &Section, const QString &Ident, QWidget *Win) const;
    // The four results are all int &, so the compiler does not catch arguments given in the wrong
    // order. Note that t comes before l and cw before ch.
    void ReadWinPosSizeIntoVars(const QString &Section, const QString &Ident, const QString &Default, int &t, int &l,
                                int &cw, int &ch) const;
    // Win is const: saving only looks at the window, whereas the reads above take a window they
    // may change.
    void WriteWinPosSize(const QString &Section, const QString &Ident, const QWidget *Win);

    // Dates, times and date-times all travel as TDateTime, so the type does not show which form a
    // key holds. Read a key with the counterpart of the call that wrote it.
    void WriteDate(const QString &Section, const QString &Ident, TDateTime Value);
    TDateTime ReadDate(const QString &Section, const QString &Ident, TDateTime Default) const;
    // The write-back covers an absent key only. Text that is present but is no date still raises,
    // so a caller needs its handler on later runs too, not just on the first.
    TDateTime ReadDefDate(const QString &Section, const QString &Ident, TDateTime Default);
    void WriteDateTime(const QString &Section, const QString &Ident, TDateTime Value);
    TDateTime ReadDateTime(const QString &Section, const QString &Ident, TDateTime Default) const;
    TDateTime ReadDefDateTime(const QString &Section, const QString &Ident, TDateTime Default);
    void WriteTime(const QString &Section, const QString &Ident, TDateTime Value);
    // Times have no ReadDef form, so an absent key is not filled in by reading it.
    TDateTime ReadTime(const QString &Section, const QString &Ident, TDateTime Default) const;

    // Both dates belong to one Ident, so they are written and read together; there is no call here
    // for replacing just one of them.
    void WriteDatePair(const QString &Section, const QString &Ident, TDateTime First, TDateTime Second);
    // The defaults are passed by value and the results by reference, so a caller may give the same
    // variables for both: the defaults are copied before First and Second can change.
    void ReadDatePair(const QString &Section, const QString &Ident, TDateTime FirstDefault, TDateTime SecondDefault,
                      TDateTime &First, TDateTime &Second) const;
    void WriteDateFromTo(const QString &Section, const QString &Ident, const TOxalDateRangeValues &Obj);
    // The defaults are by value here as well, so they may be taken from the current contents of
    // Obj.
    void ReadDateFromTo(const QString &Section, const QString &Ident, TOxalDateRangeValues &Obj, TDateTime DefaultFrom,
                        TDateTime DefaultTo, THowUseRange DefaultMode) const;

    // The key names are fixed, so a second list written to the same section replaces the first.
    // Use the overload with Ident to keep several.
    void WriteStrings(const QString &Section, const QStringList &AStrings);
    void ReadStrings(const QString &Section, QStringList &AStrings) const;
    // Without DefStrings an absent list is written as the one line "Data Of Line1"
    // while AStrings stays empty.
    void ReadDefStrings(const QString &Section, QStringList &AStrings, const QStringList *DefStrings = nullptr);
    // With Ident "Files" and two lines the keys are Files_cnt, Files_lin_1 and Files_lin_2;
    // numbering starts at 1, while the index in the QStringList starts at 0.
    void WriteStrings(const QString &Section, const QString &Ident, const QStringList &AStrings);
    void ReadStrings(const QString &Section, const QString &Ident, QStringList &AStrings) const;
    // Without DefStrings an absent list is written with the count 0.
    void ReadDefStrings(const QString &Section, const QString &Ident, QStringList &AStrings,
                        const QStringList *DefStrings = nullptr);

    void ReadSectionValuesAnsi(const QString &Section, QStringList &Strings) const;
    void ReadSectionClearAnsiValues(const QString &Section, QStringList &AStrings) const;

    // Shares the key "ItemsCount" with the list form that has no Ident, so the two need separate
    // sections. After 5 strings and then 3 integers in one section the count is 3, which no longer
    // fits the strings.
    void WriteIntArray(const QString &Section, const TOxalIntegerArray &IntArray);
    void ReadIntArray(const QString &Section, TOxalIntegerArray &IntArray) const;
    // The default array is required, unlike the optional pointer of ReadDefStrings.
    void ReadDefIntArray(const QString &Section, TOxalIntegerArray &IntArray, const TOxalIntegerArray &DefIntArray);

    // The same operations on CurrentIniSection().
    QString SReadString(const QString &Ident, const QString &Default) const { return ReadString(FCurrentIniSection, Ident, Default); }
    // The section is looked up at the moment of the call, so two equal calls with a
    // SetCurrentIniSection between them write to two different sections.
    void SWriteString(const QString &Ident, const QString &Value) { WriteString(FCurrentIniSection, Ident, Value); }
    qint32 SReadInteger(const QString &Ident, qint32 Default) const { return ReadInteger(FCurrentIniSection, Ident, Default); }
    void SWriteInteger(const QString &Ident, qint32 Value) { WriteInteger(FCurrentIniSection, Ident, Value); }
    bool SReadBool(const QString &Ident, bool Default) const { return ReadBool(FCurrentIniSection, Ident, Default); }
    void SWriteBool(const QString &Ident, bool Value) { WriteBool(FCurrentIniSection, Ident, Value); }
    QString SReadDefString(const QString &Ident, const QString &Default) { return ReadDefString(FCurrentIniSection, Ident, Default); }
    qint32 SReadDefInteger(const QString &Ident, qint32 Default) { return ReadDefInteger(FCurrentIniSection, Ident, Default); }
    bool SReadDefboolean(const QString &Ident, bool Default) { return ReadDefboolean(FCurrentIniSection, Ident, Default); }
    double SReadFloat(const QString &Ident, double Default) const { return ReadFloat(FCurrentIniSection, Ident, Default); }
    double SReadDefFloat(const QString &Ident, double Default) { return ReadDefFloat(FCurrentIniSection, Ident, Default); }
    void SWriteFloat(const QString &Ident, double Value) { WriteFloat(FCurrentIniSection, Ident, Value); }
    TColor SReadColor(const QString &Ident, TColor Default) const { return ReadColor(FCurrentIniSection, Ident, Default); }
    void SWriteColor(const QString &Ident, TColor Value) { WriteColor(FCurrentIniSection, Ident, Value); }
    void SReadFont(const QString &Ident, TOxalFont &Font) const { ReadFont(FCurrentIniSection, Ident, Font); }
    void SWriteFont(const QString &Ident, const TOxalFont &Font) { WriteFont(FCurrentIniSection, Ident, Font); }
    void SReadWinPosSize(const QString &Ident, QWidget *Win) const { ReadWinPosSize(FCurrentIniSection, Ident, Win); }
    // Takes the same argument types as ReadWinPosSize(Section, Ident, Win). Dropping or adding the
    // S still compiles, but the second string changes from the default into the key.
    void SReadWinPosSize(const QString &Ident, const QString &Default, QWidget *Win) const { ReadWinPosSize(FCurrentIniSection, Ident, Default, Win); }
    void SReadWinSize(const QString &Ident, QWidget *Win) const { ReadWinSize(FCurrentIniSection, Ident, Win); }
    void SReadWinPosSizeIntoVars(const QString &Ident, const QString &Default, int &t, int &l, int &cw, int &ch) const
    {
        ReadWinPosSizeIntoVars(FCurrentIniSection, Ident, Default, t, l, cw, ch);
    }
    void SWriteWinPosSize(const QString &Ident, const QWidget *Win) { WriteWinPosSize(FCurrentIniSection, Ident, Win); }
    void SWriteDate(const QString &Ident, TDateTime Value) { WriteDate(FCurrentIniSection, Ident, Value); }
    TDateTime SReadDate(const QString &Ident, TDateTime Default) const { return ReadDate(FCurrentIniSection, Ident, Default); }
    TDateTime SReadDefDate(const QString &Ident, TDateTime Default) { return ReadDefDate(FCurrentIniSection, Ident, Default); }
    void SWriteDateTime(const QString &Ident, TDateTime Value) { WriteDateTime(FCurrentIniSection, Ident, Value); }
    TDateTime SReadDateTime(const QString &Ident, TDateTime Default) const { return ReadDateTime(FCurrentIniSection, Ident, Default); }
    TDateTime SReadDefDateTime(const QString &Ident, TDateTime Default) { return ReadDefDateTime(FCurrentIniSection, Ident, Default); }
    void SWriteTime(const QString &Ident, TDateTime Value) { WriteTime(FCurrentIniSection, Ident, Value); }
    TDateTime SReadTime(const QString &Ident, TDateTime Default) const { return ReadTime(FCurrentIniSection, Ident, Default); }
    void SWriteDatePair(const QString &Ident, TDateTime First, TDateTime Second) { WriteDatePair(FCurrentIniSection, Ident, First, Second); }
    void SReadDatePair(const QString &Ident, TDateTime FirstDefault, TDateTime SecondDefault, TDateTime &First, TDateTime &Second) const
    {
        ReadDatePair(FCurrentIniSection, Ident, FirstDefault, SecondDefault, First, Second);
    }
    void SWriteDateFromTo(const QString &Ident, const TOxalDateRangeValues &Obj) { WriteDateFromTo(FCurrentIniSection, Ident, Obj); }
    void SReadDateFromTo(const QString &Ident, TOxalDateRangeValues &Obj, TDateTime DefaultFrom, TDateTime DefaultTo,
                         THowUseRange DefaultMode) const
    {
        ReadDateFromTo(FCurrentIniSection, Ident, Obj, DefaultFrom, DefaultTo, DefaultMode);
    }
    void SWriteStrings(const QStringList &AStrings) { WriteStrings(FCurrentIniSection, AStrings); }
    void SReadStrings(QStringList &AStrings) const { ReadStrings(FCurrentIniSection, AStrings); }
    // A null DefStrings is handed on as it is, so leaving it out means the same as in the full
    // form. A pointer keeps "no defaults given" distinct from an empty default list.
    void SReadDefStrings(QStringList &AStrings, const QStringList *DefStrings = nullptr) { ReadDefStrings(FCurrentIniSection, AStrings, DefStrings); }
    // Here the first string is the key, but in WriteStrings(Section, AStrings), with the same
    // argument types, it is the section. Mixing them up compiles and stores the list under other
    // names.
    void SWriteStrings(const QString &Ident, const QStringList &AStrings) { WriteStrings(FCurrentIniSection, Ident, AStrings); }
    void SReadStrings(const QString &Ident, QStringList &AStrings) const { ReadStrings(FCurrentIniSection, Ident, AStrings); }
    void SReadDefStrings(const QString &Ident, QStringList &AStrings, const QStringList *DefStrings = nullptr)
    {
        ReadDefStrings(FCurrentIniSection, Ident, AStrings, DefStrings);
    }
    void SReadSectionValuesAnsi(QStringList &Strings) const { ReadSectionValuesAnsi(FCurrentIniSection, Strings); }
    void SReadSectionClearAnsiValues(QStringList &AStrings) const { ReadSectionClearAnsiValues(FCurrentIniSection, AStrings); }
    void SWriteIntArray(const TOxalIntegerArray &IntArray) { WriteIntArray(FCurrentIniSection, IntArray); }
    void SReadIntArray(TOxalIntegerArray &IntArray) const { ReadIntArray(FCurrentIniSection, IntArray); }
    void SReadDefIntArray(TOxalIntegerArray &IntArray, const TOxalIntegerArray &DefIntArray)
    {
        ReadDefIntArray(FCurrentIniSection, IntArray, DefIntArray);
    }

private:
    // Writes a default back; a file that cannot take it loses nothing.
    void writeBack(const QString &Section, const QString &Ident, const QString &Value);
    // Taking the count key and the line prefix as parameters lets one routine serve both list
    // layouts, for example "ItemsCount" with "STR_".
    void writeList(const QString &Section, const QString &CountKey, const QString &LinePrefix, const QStringList &Lines);
    // Must be given the same count key and prefix as writeList was, or it looks for keys that were
    // not written. It is const, so storing a default list is left to the non-const callers.
    QStringList readList(const QString &Section, const QString &CountKey, const QString &LinePrefix,
                         const QString &ErrorName) const;

    // Has no initializer, and a default QChar is the null character, so the constructor has to
    // provide the separator.
    QChar FDecSeparator;
    // Belongs to this object, not to the file: two objects on one file each have their own
    // section. A helper that changes it and returns without restoring it redirects its caller's
    // later S calls.
    QString FCurrentIniSection;
};
