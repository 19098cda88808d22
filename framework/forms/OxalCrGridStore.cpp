/*
 * Turns the criteria into text lines and back. Store_Criteria rebuilds FStoreStrings with a line
 * for each criterion in use; Restore_Criteria empties the criteria, lets RestoreLine fill the one
 * each line names, and then rebuilds the display. The line does not carry the criterion's type: it
 * is taken from the grid, so the fields StoreLine writes for a type must match the indexes
 * RestoreLine reads for it.
 */
#include "OxalCrGridStore.h"

#include "OxalCrGrid.h"
#include "OxalCrGridDisplay.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_DateTime.h"
#include "Oxal_SafeConvert.h"
#include "Oxal_TextSplit.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

// One line per criterion: IntID|StrID|on|HowApply|value|value. Dates are
// "YYYY.MM.DD" (an open bound as day 0, 1899.12.30), times the day fraction
// times 1000 as number codes, numbers "#.######" with "_" for the decimal mark.

namespace {

// StoreLine builds at most six fields. A text holding "|" can split into more pieces than fit
// here; the surplus is dropped, which is why such texts are read with crStoreLastField.
constexpr int crStoreFieldCount = 8;

QString crStoreDate(TDateTime value)
{
    return Oxal_FormatDateTime(u"yyyy.mm.dd"_s, std::floor(value));
}

double crStoreTimeOfDay(TDateTime value)
{
    // Rounding down keeps the fraction from going negative: -1.25 gives 0.75, not -0.25.
    return value - std::floor(value);
}

// The fields are not quoted: a text in the last field of its line may hold
// "|" itself, so that field is the whole rest of the line.
QString crStoreLastField(const QString &line, int field)
{
    // Steps past one separator per field: for "7||1|0|a|b" and field 4 it skips four and returns
    // "a|b". A line with too few separators gives an empty string.
    qsizetype from = 0;
    for (int i = 0; i < field; ++i) {
        from = line.indexOf(u'|', from);
        if (from < 0)
            return {};
        ++from;
    }
    return line.mid(from);
}

} // namespace

int Oxal_SplitByDelim(const QString &text, const QString &separator, std::span<QString> pieces)
{
    return DELIMSTRING_INTOARRAY(text, separator, pieces);
}

// The locale's decimal mark, as a formatted 2006.7 shows it.
void TOxalCrGrid::FindDecimalSeparator()
{
    // The pattern puts exactly four digits before the mark, so it sits at index 4.
    FDecimalSeparator = Oxal_CrGridFormatNumber(u"0000.0"_s, 2006.7).at(4);
}

QString TOxalCrGrid::FloatToStoreStr(double value)
{
    FindDecimalSeparator();
    // Writing "_" keeps the stored text the same in every locale: 12.5 becomes "12_5" whether the
    // mark is a point or a comma.
    return Oxal_CrGridFormatNumber(u"#.######"_s, value).replace(FDecimalSeparator, u'_');
}

// Raises EOxalConvertError for a code that is no number.
double TOxalCrGrid::StoreStrToFloat(const QString &text)
{
    FindDecimalSeparator();
    // An empty or absent field counts as 0 and is no error.
    if (text.trimmed().isEmpty())
        return 0;
    return Oxal_OxalDecStrToFloat(text, FDecimalSeparator);
}

QString TOxalCrGrid::StoreLine(const TCritElemCtl &c)
{
    // Only these types keep their HowApply; the others write 0, and RestoreLine sets 0 for them as
    // well.
    const bool withHowApply = c.CrType == crtStr || c.CrType == crtStrWithOp || c.CrType == crtBitBtn
                           || c.CrType == crtBitBtnWithKind;
    QStringList fields{QString::number(c.IntID), c.StrID, c.IsAct ? u"1"_s : u"0"_s,
                       QString::number(withHowApply ? c.HowApply : 0)};
    // Noon is the day fraction 0.5 and is written as "500", 06:00 as "250".
    auto timeCode = [this](TDateTime value) { return FloatToStoreStr(crStoreTimeOfDay(value) * 1000); };
    switch (c.CrType) {
    case crtStr:
    case crtStrWithOp: fields << c.Str1; break;
    case crtDate: fields << crStoreDate(c.Date1) << crStoreDate(c.Date2); break;
    case crtDateTime:
        fields << crStoreDate(c.Date1) + u'@' + timeCode(c.Date1) << crStoreDate(c.Date2) + u'@' + timeCode(c.Date2);
        break;
    case crtInt: fields << QString::number(c.Int1) << QString::number(c.Int2); break;
    case crtNum: fields << FloatToStoreStr(c.Num1) << FloatToStoreStr(c.Num2); break;
    case crtBitBtn:
    case crtBitBtnWithKind: fields << QString::number(c.Int1) << c.DispValStr; break;
    case crtComboBox: fields << QString::number(c.Int1); break;
    case crtCheckCombo: fields << c.Str1 << c.DispValStr; break;
    case crtTime: fields << timeCode(c.Date1) << timeCode(c.Date2); break;
    }
    return fields.join(u'|');
}

void TOxalCrGrid::Store_Criteria()
{
    FindDecimalSeparator();
    FStoreStrings.clear();
    for (int i = 0; i < FCritArrUsedCount; ++i)
        FStoreStrings.append(StoreLine(CritArr.at(i)));
}

// A line whose criterion is unknown, or whose number fields are no numbers,
// is skipped whole; the criterion then stays empty and off.
bool TOxalCrGrid::RestoreLine(const QString &line)
{
    std::array<QString, crStoreFieldCount> f;
    Oxal_SplitByDelim(line, u"|"_s, f);
    qint32 id = 0;
    if (!Oxal_TryStrToInt(f[0].trimmed(), id))
        id = 0;
    // A positive number decides alone; the text ID is used only when the first field is no number,
    // zero or negative.
    const int idx = id > 0 ? GetIndexByIntID(id) : GetIndexByStrID(f[1]);
    if (idx < 0)
        return false;
    // Works on a copy, so an error in a later field cannot leave the criterion half filled.
    TCritElemCtl c = CritArr.at(idx);
    c.IsAct = f[2] == u"1"_s;
    auto dateTime = [this](const QString &field) {
        std::array<QString, 3> pieces;
        Oxal_SplitByDelim(field, u"@"_s, pieces);
        // The part after "@" is divided by 1000 and added to the day, so "@500" adds half a day;
        // without "@" the time is 0.
        return Oxal_Safe_StrToDate(pieces[0]) + StoreStrToFloat(pieces[1]) / 1000;
    };
    try {
        switch (c.CrType) {
        case crtStr:
        case crtStrWithOp:
            c.HowApply = Oxal_TrimStrToInt(f[3]);
            c.Str1 = crStoreLastField(line, 4);
            break;
        case crtDate:
            c.HowApply = 0;
            c.Date1 = Oxal_Safe_StrToDate(f[4]);
            c.Date2 = Oxal_Safe_StrToDate(f[5]);
            break;
        case crtDateTime:
            c.HowApply = 0;
            c.Date1 = dateTime(f[4]);
            c.Date2 = dateTime(f[5]);
            break;
        case crtInt:
            c.HowApply = 0;
            c.Int1 = Oxal_TrimStrToInt(f[4]);
            c.Int2 = Oxal_TrimStrToInt(f[5]);
            break;
        case crtNum:
            c.HowApply = 0;
            c.Num1 = StoreStrToFloat(f[4]);
            c.Num2 = StoreStrToFloat(f[5]);
            break;
        case crtBitBtn:
        case crtBitBtnWithKind:
            c.HowApply = Oxal_TrimStrToInt(f[3]);
            c.Int1 = Oxal_TrimStrToInt(f[4]);
            c.DispValStr = crStoreLastField(line, 5);
            break;
        case crtComboBox:
            c.HowApply = 0;
            c.Int1 = Oxal_TrimStrToInt(f[4]);
            c.Int2 = 0;
            break;
        case crtCheckCombo:
            c.HowApply = 0;
            // Str1 stands in the middle of the line and so must not contain "|"; only DispValStr,
            // the last field, may.
            c.Str1 = f[4];
            c.DispValStr = crStoreLastField(line, 5);
            break;
        case crtTime:
            c.HowApply = 0;
            c.Date1 = StoreStrToFloat(f[4]) / 1000;
            c.Date2 = StoreStrToFloat(f[5]) / 1000;
            break;
        }
    } catch (const EOxalConvertError &) {
        return false;
    }
    CritArr[idx] = c;
    return true;
}

void TOxalCrGrid::Restore_Criteria()
{
    FindDecimalSeparator();
    // Criteria that no line mentions stay empty instead of keeping their earlier values.
    Oxal_Empty_CritArr();
    for (const QString &line : std::as_const(FStoreStrings)) {
        // The result is ignored, so one bad line does not stop the lines after it.
        if (!line.isEmpty())
            RestoreLine(line);
    }
    // Comes after the loop because RestoreLine sets the values without rebuilding what the grid
    // shows.
    Oxal_PrepDisp_CritArr();
    InvalidateGrid();
}
