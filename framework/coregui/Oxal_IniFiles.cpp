/*
 * Gives typed access to an ini file on top of the base class's text and integer reads and writes:
 * numbers, colours, fonts, window geometry, dates and lists each become text under a section and
 * key. Plain readers are const and leave the file as it is, while the ReadDef readers also store
 * the default they return, so the entry exists next time. Those default writes go through one
 * wrapper that drops ini file errors, whereas direct writes let them reach the caller. Lists of
 * text and of integers share one layout, a count key plus lines numbered from 1, and the count
 * decides how many lines are read back.
 */
#include "Oxal_IniFiles.h"

#include "Oxal_Colors.h"
#include "Oxal_PlainMessage.h"
#include "Oxal_StoredForms.h"
#include "Oxal_WinPos.h"

#include <QWidget>

namespace {

// Fixed keys allow one such list per section. Text and integer lists share this count key, so
// storing both kinds in one section would make the later count replace the earlier one.
const QString itemsCountKey = QStringLiteral("ItemsCount");
const QString stringKeyPrefix = QStringLiteral("STR_");
const QString integerKeyPrefix = QStringLiteral("INT_");

// The key name is part of the count and line keys, so several lists can live in one section:
// "Cols" gives "Cols_cnt", "Cols_lin_1", "Cols_lin_2".
QString keyedCountKey(const QString &ident) { return ident + QStringLiteral("_cnt"); }
QString keyedLinePrefix(const QString &ident) { return ident + QStringLiteral("_lin_"); }

// Keys "<prefix><n>" of the section with n above the new count: what a longer
// list written earlier left behind.
QStringList staleListKeys(const QStringList &keys, const QString &prefix, qsizetype count)
{
    QStringList stale;
    for (const QString &key : keys) {
        // The prefix is matched without regard to case, so lines whose keys were typed in another
        // case are still found.
        if (!key.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        bool isNumber = false;
        const qlonglong position = key.mid(prefix.size()).toLongLong(&isNumber);
        // With prefix "STR_" and a new count of 3, "STR_4" and "STR_5" are stale, "STR_3" stays,
        // and "STR_x" is left alone because its tail is no number.
        if (isNumber && position > count)
            stale.append(key);
    }
    return stale;
}

// Only EOxalIniFileError is swallowed; any other exception from the write still reaches the
// caller.
template <typename Write>
void ignoringWriteFailure(Write write)
{
    try {
        write();
    } catch (const EOxalIniFileError &) {
        // A default that cannot be stored is still the right value to return.
    }
}

} // namespace

// The decimal separator is taken once, here, and every later text-to-number conversion of this
// object uses it.
TOxalIniFile::TOxalIniFile(const QString &FileName)
    : TOxalBaseIniFile(FileName), FDecSeparator(Oxal_LocaleDecimalSeparator())
{
}

void TOxalIniFile::writeBack(const QString &Section, const QString &Ident, const QString &Value)
{
    ignoringWriteFailure([&] { WriteString(Section, Ident, Value); });
}

// An entry that is present but empty counts as absent: the default replaces it in the file and is
// returned.
QString TOxalIniFile::ReadDefString(const QString &Section, const QString &Ident, const QString &Default)
{
    const QString value = ReadString(Section, Ident, QString());
    if (!value.isEmpty())
        return value;
    writeBack(Section, Ident, Default);
    return Default;
}

// Absence is detected by asking for a marker value as the default, so a stored 0 is kept as a real
// value. A stored number equal to the marker would be treated as absent and overwritten.
qint32 TOxalIniFile::ReadDefInteger(const QString &Section, const QString &Ident, qint32 Default)
{
    const qint32 value = ReadInteger(Section, Ident, Oxal_AbsentIntegerMark);
    if (value != Oxal_AbsentIntegerMark)
        return value;
    writeBack(Section, Ident, QString::number(Default));
    return Default;
}

bool TOxalIniFile::ReadDefboolean(const QString &Section, const QString &Ident, bool Default)
{
    const qint32 value = ReadInteger(Section, Ident, Oxal_AbsentIntegerMark);
    // Only 1 means true; any other stored number, such as 0, 2 or -1, reads as false and is not
    // rewritten.
    if (value != Oxal_AbsentIntegerMark)
        return value == 1;
    writeBack(Section, Ident, Default ? QStringLiteral("1") : QStringLiteral("0"));
    return Default;
}

QString TOxalIniFile::FloatToOxalDecStr(double Nr) const
{
    return Oxal_FloatToOxalDecStr(Nr);
}

double TOxalIniFile::OxalDecStrToFloat(const QString &s) const
{
    return Oxal_OxalDecStrToFloat(s, FDecSeparator);
}

// Text that cannot be converted yields Default and stays in the file; ReadDefFloat replaces such
// text instead.
double TOxalIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const
{
    try {
        return OxalDecStrToFloat(ReadString(Section, Ident, FloatToOxalDecStr(Default)));
    } catch (const EOxalConvertError &) {
        return Default;
    }
}

double TOxalIniFile::ReadDefFloat(const QString &Section, const QString &Ident, double Default)
{
    QString value = ReadString(Section, Ident, QString());
    if (value.isEmpty()) {
        value = FloatToOxalDecStr(Default);
        writeBack(Section, Ident, value);
    }
    // A freshly written default takes the same conversion path as a stored value. If stored text
    // is unusable, the default overwrites it, so the next read succeeds.
    try {
        return OxalDecStrToFloat(value);
    } catch (const EOxalConvertError &) {
        writeBack(Section, Ident, FloatToOxalDecStr(Default));
        return Default;
    }
}

void TOxalIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    WriteString(Section, Ident, FloatToOxalDecStr(Value));
}

TColor TOxalIniFile::ReadColor(const QString &Section, const QString &Ident, TColor Default) const
{
    try {
        return Oxal_StrToColor(ReadString(Section, Ident, Oxal_ColorToStr(Default)));
    } catch (const EOxalConvertError &) {
        return Default;
    }
}

void TOxalIniFile::WriteColor(const QString &Section, const QString &Ident, TColor Value)
{
    WriteString(Section, Ident, Oxal_ColorToStr(Value));
}

// Font is both input and output: its current values serve as the default when the key is absent.
void TOxalIniFile::ReadFont(const QString &Section, const QString &Ident, TOxalFont &Font) const
{
    try {
        Oxal_StrToFont(ReadString(Section, Ident, Oxal_FontToStr(Font)), Font);
    } catch (const EOxalConvertError &) {
        // Oxal_StrToFont changes nothing when it fails: the font keeps its values.
    }
}

void TOxalIniFile::WriteFont(const QString &Section, const QString &Ident, const TOxalFont &Font)
{
    WriteString(Section, Ident, Oxal_FontToStr(Font));
}

// When the key is absent, the window's own current geometry is turned into text and applied again.
// A conversion failure is shown to the user and not passed on.
void TOxalIniFile::ReadWinPosSize(const QString &Section, const QString &Ident, QWidget *Win) const
{
    try {
        Oxal_StrToWinPos(ReadString(Section, Ident, Oxal_WinPosToStr(Win)), Win);
    } catch (const EOxalConvertError &) {
        Oxal_ShowPlainMessage(QStringLiteral("EConvertError in ReadWinPosSize function!"));
    }
}

void TOxalIniFile::ReadWinPosSize(const QString &Section, const QString &Ident, const QString &Default,
                                  QWidget *Win) const
{
    // The order of preference is the stored text, then Default, then the window's present geometry
    // if both are empty.
    QString value = ReadString(Section, Ident, Default);
    if (value.isEmpty())
        value = Oxal_WinPosToStr(Win);
    try {
        Oxal_StrToWinPos(value, Win);
    } catch (const EOxalConvertError &) {
        // Default must be convertible whenever the stored text may be bad, because an exception
        // from this second attempt goes to the caller.
        Oxal_StrToWinPos(Default, Win);
    }
}

void TOxalIniFile::ReadWinSize(const QString &Section, const QString &Ident, QWidget *Win) const
{
    QString value = ReadString(Section, Ident, QString());
    if (value.isEmpty())
        value = Oxal_WinPosToStr(Win);
    try {
        const TOxalWinPos pos = Oxal_StrToWinPos(value);
        // Only the size is applied, never the position, and a dimension of zero or less keeps its
        // present value. Stored 800 by 0 sets the width to 800 and leaves the height. The second
        // resize reads the width after the first one, so both changes hold.
        if (pos.ClientWidth > 0)
            Win->resize(pos.ClientWidth, Win->height());
        if (pos.ClientHeight > 0)
            Win->resize(Win->width(), pos.ClientHeight);
    } catch (const EOxalConvertError &) {
        Oxal_ShowPlainMessage(QStringLiteral("EConvertError in ReadWinSize function!"));
    }
}

// The outputs are ordered top, left, width, height. All four are plain int references, so a caller
// that swaps two of them gets no compiler error.
void TOxalIniFile::ReadWinPosSizeIntoVars(const QString &Section, const QString &Ident, const QString &Default,
                                          int &t, int &l, int &cw, int &ch) const
{
    const TOxalWinPos pos = Oxal_StrToWinPosOr(ReadString(Section, Ident, Default), Default);
    l = pos.Left;
    t = pos.Top;
    cw = pos.ClientWidth;
    ch = pos.ClientHeight;
}

void TOxalIniFile::WriteWinPosSize(const QString &Section, const QString &Ident, const QWidget *Win)
{
    WriteString(Section, Ident, Oxal_WinPosToStr(Win));
}

void TOxalIniFile::WriteDate(const QString &Section, const QString &Ident, TDateTime Value)
{
    WriteString(Section, Ident, Oxal_DateToStr(Value));
}

// Default covers only an absent or empty entry; an exception from the conversion goes on to the
// caller, unlike in ReadDateTime.
TDateTime TOxalIniFile::ReadDate(const QString &Section, const QString &Ident, TDateTime Default) const
{
    const QString value = ReadString(Section, Ident, QString());
    return value.isEmpty() ? Default : Oxal_StrToDate(value);
}

TDateTime TOxalIniFile::ReadDefDate(const QString &Section, const QString &Ident, TDateTime Default)
{
    const QString value = ReadString(Section, Ident, QString());
    if (!value.isEmpty())
        return Oxal_StrToDate(value);
    // The default is stored through its own formatter, not the one WriteDate uses, and the caller
    // receives Default itself rather than the text read back.
    writeBack(Section, Ident, Oxal_DefaultDateToStr(Default));
    return Default;
}

void TOxalIniFile::WriteDateTime(const QString &Section, const QString &Ident, TDateTime Value)
{
    WriteString(Section, Ident, Oxal_DateTimeToStr(Value));
}

TDateTime TOxalIniFile::ReadDateTime(const QString &Section, const QString &Ident, TDateTime Default) const
{
    const QString value = ReadString(Section, Ident, QString());
    if (value.isEmpty())
        return Default;
    // Here text that cannot be converted also gives Default, and the file keeps that text.
    try {
        return Oxal_StrToDateTime(value);
    } catch (const EOxalConvertError &) {
        return Default;
    }
}

TDateTime TOxalIniFile::ReadDefDateTime(const QString &Section, const QString &Ident, TDateTime Default)
{
    const QString value = ReadString(Section, Ident, QString());
    if (!value.isEmpty())
        return Oxal_StrToDateTime(value);
    writeBack(Section, Ident, Oxal_DefaultDateTimeToStr(Default));
    return Default;
}

// A value of 0, which is also midnight, is stored as empty text, so a later ReadTime returns its
// own default for it.
void TOxalIniFile::WriteTime(const QString &Section, const QString &Ident, TDateTime Value)
{
    WriteString(Section, Ident, Value == 0 ? QString() : Oxal_TimeToStr(Value));
}

TDateTime TOxalIniFile::ReadTime(const QString &Section, const QString &Ident, TDateTime Default) const
{
    const QString value = ReadString(Section, Ident, QString());
    return value.isEmpty() ? Default : Oxal_StrToTime(value);
}

void TOxalIniFile::WriteDatePair(const QString &Section, const QString &Ident, TDateTime First, TDateTime Second)
{
    WriteString(Section, Ident, Oxal_DatePairToStr(First, Second));
}

void TOxalIniFile::ReadDatePair(const QString &Section, const QString &Ident, TDateTime FirstDefault,
                                TDateTime SecondDefault, TDateTime &First, TDateTime &Second) const
{
    Oxal_StrToDatePair(ReadString(Section, Ident, QString()), FirstDefault, SecondDefault, First, Second);
}

void TOxalIniFile::WriteDateFromTo(const QString &Section, const QString &Ident, const TOxalDateRangeValues &Obj)
{
    WriteString(Section, Ident, Oxal_DateRangeToStr(Obj));
}

void TOxalIniFile::ReadDateFromTo(const QString &Section, const QString &Ident, TOxalDateRangeValues &Obj,
                                  TDateTime DefaultFrom, TDateTime DefaultTo, THowUseRange DefaultMode) const
{
    Obj = Oxal_StrToDateRange(ReadString(Section, Ident, QString()), DefaultFrom, DefaultTo, DefaultMode);
}

// The count, the lines and the leftover keys of a longer earlier list go to the base class in one
// call. Writing "a", "b" over a three-line list passes ItemsCount=2, STR_1=a, STR_2=b and names
// STR_3 as stale.
void TOxalIniFile::writeList(const QString &Section, const QString &CountKey, const QString &LinePrefix,
                             const QStringList &Lines)
{
    QList<TOxalIniEntry> entries;
    entries.reserve(Lines.size() + 1);
    entries.append({CountKey, QString::number(Lines.size())});
    for (qsizetype i = 0; i < Lines.size(); ++i)
        entries.append({LinePrefix + QString::number(i + 1), Lines.at(i)});
    WriteEntries(Section, entries, staleListKeys(ReadSection(Section), LinePrefix, Lines.size()));
}

// Reads from one set of section values, so count and lines belong together. A line missing within
// the count becomes an empty string, which keeps later lines at their positions; a count of zero
// or less gives an empty list. After an exception the user sees a message and the lines gathered
// so far are returned. ErrorName serves only that message.
QStringList TOxalIniFile::readList(const QString &Section, const QString &CountKey, const QString &LinePrefix,
                                   const QString &ErrorName) const
{
    QStringList lines;
    try {
        const TOxalIniSectionValues values = SectionValues(Section);
        const qint32 count = values.ReadInteger(CountKey, 0);
        for (qint32 i = 1; i <= count; ++i)
            lines.append(values.ReadString(LinePrefix + QString::number(i), QString()));
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(QStringLiteral("Error in ReadStrings [") + ErrorName + QLatin1Char(']'));
    }
    return lines;
}

void TOxalIniFile::WriteStrings(const QString &Section, const QStringList &AStrings)
{
    writeList(Section, itemsCountKey, stringKeyPrefix, AStrings);
}

void TOxalIniFile::ReadStrings(const QString &Section, QStringList &AStrings) const
{
    AStrings = readList(Section, itemsCountKey, stringKeyPrefix, Section);
}

// A stored count of 0 is treated like an absent list, so a list saved empty receives the defaults
// again. DefStrings must not point to AStrings, which is cleared before the defaults are copied.
void TOxalIniFile::ReadDefStrings(const QString &Section, QStringList &AStrings, const QStringList *DefStrings)
{
    AStrings.clear();
    if (ReadInteger(Section, itemsCountKey, 0) != 0) {
        ReadStrings(Section, AStrings);
        return;
    }
    // Without DefStrings a placeholder line goes to the file while AStrings stays empty; the next
    // call then finds a count of 1 and returns that line.
    const QStringList written = DefStrings ? *DefStrings : QStringList{QStringLiteral("Data Of Line1")};
    ignoringWriteFailure([&] { WriteStrings(Section, written); });
    if (DefStrings)
        AStrings = *DefStrings;
}

void TOxalIniFile::WriteStrings(const QString &Section, const QString &Ident, const QStringList &AStrings)
{
    writeList(Section, keyedCountKey(Ident), keyedLinePrefix(Ident), AStrings);
}

void TOxalIniFile::ReadStrings(const QString &Section, const QString &Ident, QStringList &AStrings) const
{
    AStrings = readList(Section, keyedCountKey(Ident), keyedLinePrefix(Ident), Section + QLatin1Char('/') + Ident);
}

void TOxalIniFile::ReadDefStrings(const QString &Section, const QString &Ident, QStringList &AStrings,
                                  const QStringList *DefStrings)
{
    AStrings.clear();
    if (ReadInteger(Section, keyedCountKey(Ident), 0) != 0) {
        ReadStrings(Section, Ident, AStrings);
        return;
    }
    // Without DefStrings an empty list is stored, with no placeholder line, so the count is 0 and
    // the next call takes this path again.
    const QStringList written = DefStrings ? *DefStrings : QStringList();
    ignoringWriteFailure([&] { WriteStrings(Section, Ident, written); });
    AStrings = written;
}

// Collects the values alone, without their keys, and includes the count if the section holds a
// list.
void TOxalIniFile::ReadSectionValuesAnsi(const QString &Section, QStringList &Strings) const
{
    Strings.clear();
    for (const TOxalIniEntry &entry : ReadSectionEntries(Section))
        Strings.append(entry.second);
}

void TOxalIniFile::ReadSectionClearAnsiValues(const QString &Section, QStringList &AStrings) const
{
    ReadSectionValuesAnsi(Section, AStrings);
    // Drops the first value whatever its key, which suits a section that opens with its count:
    // ItemsCount=2, STR_1=a, STR_2=b gives "a", "b".
    if (!AStrings.isEmpty())
        AStrings.removeFirst();
}

// The array {5, -3} is stored as ItemsCount=2, INT_1=5, INT_2=-3.
void TOxalIniFile::WriteIntArray(const QString &Section, const TOxalIntegerArray &IntArray)
{
    QStringList values;
    values.reserve(IntArray.size());
    for (qint32 value : IntArray)
        values.append(QString::number(value));
    writeList(Section, itemsCountKey, integerKeyPrefix, values);
}

// Unlike the text lists, this has no catch of its own, so exceptions reach the caller;
// ReadDefIntArray handles them. A number missing within the count reads as 0.
void TOxalIniFile::ReadIntArray(const QString &Section, TOxalIntegerArray &IntArray) const
{
    IntArray.clear();
    const TOxalIniSectionValues values = SectionValues(Section);
    const qint32 count = values.ReadInteger(itemsCountKey, 0);
    // A negative count from the file must not reach reserve; the loop below then runs zero times.
    IntArray.reserve(qMax(count, 0));
    for (qint32 i = 1; i <= count; ++i)
        IntArray.append(values.ReadInteger(integerKeyPrefix + QString::number(i), 0));
}

void TOxalIniFile::ReadDefIntArray(const QString &Section, TOxalIntegerArray &IntArray,
                                   const TOxalIntegerArray &DefIntArray)
{
    // If reading fails, the user sees a message and IntArray keeps whatever it held at that
    // moment: its old content if the count could not be read, or the part already loaded.
    try {
        if (ReadInteger(Section, itemsCountKey, 0) != 0) {
            ReadIntArray(Section, IntArray);
            return;
        }
        ignoringWriteFailure([&] { WriteIntArray(Section, DefIntArray); });
        IntArray = DefIntArray;
    } catch (const std::exception &) {
        Oxal_ShowPlainMessage(QStringLiteral("Error in ReadIntArray [") + Section + QLatin1Char(']'));
    }
}
