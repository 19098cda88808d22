/*
 * Registers the Delphi-style routines, constants, dialog types and base classes that a script can
 * use. A function entry pairs a declaration in the script language with a lambda; the lambda reads
 * its arguments by position from the call, answers with a Value, and writes var parameters through
 * argRef. The helpers at the top do the shared parsing, searching and range checks, and raise
 * runtime errors when input does not fit. Format settings, stop requests and dialog callbacks are
 * reached through the script in the call, so the lambdas hold no script of their own. declare, at
 * the end, runs the groups one after another, classes first.
 */
#include "Oxal_ScriptLibrary.h"

#include "Oxal_Script.h"
#include "Oxal_ScriptDate.h"
#include "Oxal_ScriptMachine.h"
#include "Oxal_ScriptText.h"

#include <QCollator>
#include <QDate>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

using Value = TOxalScriptValue;
using VK = TOxalScriptValue::Kind;

// The settings are looked up at each call instead of being captured at declaration, so the same
// lambdas serve scripts whose settings differ.
const TOxalScriptFormatSettings &settingsOf(const TOxalScriptCall &call)
{
    return call.script->formatSettings();
}

// Arguments are numbered from zero in the order of the script declaration, so a changed parameter
// list needs its lambda's indexes changed too. The result is a QString of its own; code that must
// alter the script's variable goes through argRef instead.
QString text(const TOxalScriptCall &call, int index)
{
    return call.arg(index).text();
}

qint64 integer(const TOxalScriptCall &call, int index)
{
    return call.arg(index).integer();
}

double real(const TOxalScriptCall &call, int index)
{
    return call.arg(index).real();
}

// Delphi's Trim family removes control characters and blanks.
QString trimmed(const QString &s, bool left, bool right)
{
    // The kept part is the half-open range from..to. Testing from < to in both loops covers text
    // made only of blanks: for three spaces the first loop ends with from = 3, the second stops at
    // once, and mid(3, 0) is empty. The limit of 32 takes in tabs and line breaks, but not the
    // no-break space (160).
    qsizetype from = 0, to = s.size();
    while (left && from < to && s[from].unicode() <= 32)
        ++from;
    while (right && to > from && s[to - 1].unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

// Only a-z and A-Z change, by the fixed distance of 32 between the cases ('a' is 97, 'A' is 65).
// An accented letter stays as it is, which also decides what CompareText and SameText treat as
// equal.
QString asciiCase(const QString &s, bool upper)
{
    QString out = s;
    for (QChar &c : out) {
        if (upper && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
        else if (!upper && c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return out;
}

// Character by character, so that no text changes its length ("ß" stays
// "ß", not "SS"): the scripts' string routines count on positions.
QString simpleCase(const QString &s, bool upper)
{
    // This works on single UTF-16 units, so a letter that needs two units passes through
    // unchanged.
    QString out = s;
    for (QChar &c : out)
        c = upper ? c.toUpper() : c.toLower();
    return out;
}

// Qt's compare functions promise only the sign of their result, while scripts may test for exactly
// -1 or 1, so the order is reduced to -1, 0 or 1 here.
int sign(int order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The collation of the script's settings, whatever the process's locale is,
// so that a script sorts the same on every machine.
int collate(const TOxalScriptCall &call, const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    // Building a collator is costly compared with one comparison, so a pair is kept for each
    // thread, along with the collation name it was built for. Being thread_local, the pair needs
    // no lock. Scripts with different collations that take turns on one thread cause a rebuild at
    // each change.
    thread_local QString name;
    thread_local QCollator sensitive, insensitive;
    const QString &wanted = settingsOf(call).collation;
    if (name != wanted) {
        name = wanted;
        // Both collators are replaced together, so that neither can lag behind the cached name.
        sensitive = QCollator(QLocale(wanted));
        insensitive = QCollator(QLocale(wanted));
        // A new QCollator starts out case sensitive, so this setting has to be made again after
        // each rebuild.
        insensitive.setCaseSensitivity(Qt::CaseInsensitive);
    }
    return sign((cs == Qt::CaseSensitive ? sensitive : insensitive).compare(a, b));
}

// A long routine looks at the host's stop request every so many steps.
void pollNow(const TOxalScriptCall &call, qsizetype step)
{
    // The low twelve bits are zero at steps 0, 4096, 8192 and so on, which keeps the test cheap
    // inside tight loops. Callers should pass a counter that moves by one; larger strides could
    // jump over these values.
    if ((step & 0xFFF) == 0)
        call.script->checkStop();
}

// One pass counts the matches, so that a result beyond the limit is refused
// before it is built; the second builds it in one buffer.
QString replaced(const TOxalScriptCall &call, const QString &s, const QString &old, const QString &by, bool all,
                 Qt::CaseSensitivity cs)
{
    // The search goes on behind the whole match, so matches never overlap: looking for "aa" in
    // "aaa" gives one hit at 0, then starts again at 2 and ends. The pattern must not be empty,
    // because the position would then never advance. Without the all flag the first hit is also
    // the last.
    auto next = [&](qsizetype at) { return at < 0 || !all ? qsizetype(-1) : s.indexOf(old, at + old.size(), cs); };
    const qsizetype first = s.indexOf(old, 0, cs);
    qsizetype hits = 0;
    for (qsizetype at = first; at >= 0; at = next(at))
        pollNow(call, ++hits);
    // Each hit changes the length by the difference of the two patterns, which may be negative.
    // Replacing "-" by "::" in "a-b-c" gives 5 + 2 * (2 - 1) = 7.
    const qint64 length = s.size() + qint64(hits) * (by.size() - old.size());
    OxalScriptTypes::checkTextLength(length);
    QString out;
    out.reserve(qsizetype(length));
    qsizetype from = 0;
    // The same matches are walked again. from marks the end of the last match handled, so each
    // round copies the gap before the match and then the replacement.
    for (qsizetype at = first; at >= 0; at = next(at)) {
        out.append(QStringView(s).mid(from, at - from)).append(by);
        from = at + old.size();
        // The hit counter runs back down to zero, so that it can drive the polling of this pass as
        // well.
        pollNow(call, --hits);
    }
    // What follows the last match is still to be copied. Without a match from is 0, and the whole
    // text comes back.
    return out.append(QStringView(s).mid(from));
}

QString duplicated(const TOxalScriptCall &call, const QString &s, qint64 count)
{
    // An empty text leaves here too; otherwise the loop below would run count times without adding
    // anything.
    if (count <= 0 || s.isEmpty())
        return QString();
    // The length is tested before the buffer is reserved, so a huge count is refused without
    // asking for the memory first.
    OxalScriptTypes::checkTextLength(s.size() * count);
    QString out;
    out.reserve(qsizetype(s.size() * count));
    for (qint64 i = 0; i < count; ++i) {
        out.append(s);
        pollNow(call, qsizetype(i));
    }
    return out;
}

QString quoted(const QString &s)
{
    // The size is the text, one more character for each quote that gets doubled, and the two outer
    // quotes: it's has 4 characters and needs 4 + 1 + 2 = 7.
    OxalScriptTypes::checkTextLength(s.size() + s.count(QLatin1Char('\'')) + 2);
    QString out;
    out.reserve(s.size() + s.count(QLatin1Char('\'')) + 2);
    out.append(QLatin1Char('\''));
    for (QChar c : s) {
        out.append(c);
        if (c == QLatin1Char('\''))
            out.append(c);
    }
    return out.append(QLatin1Char('\''));
}

// Common frame for StrToDate, StrToTime and StrToDateTime, which differ only in the parser passed
// in and in the word that the error message uses for the expected form.
double toDate(const TOxalScriptCall &call, const QString &s, bool (*parse)(const QString &, double &, const TOxalScriptFormatSettings &),
              const char *what)
{
    double value = 0;
    // Both markers are filled by a single arg call. With two chained calls, a "%2" inside the
    // script's own text would be taken for the second marker.
    if (!parse(s, value, settingsOf(call)))
        throw TOxalScriptRuntimeError::convertError(QStringLiteral("'%1' is not a valid %2").arg(s, QLatin1String(what)));
    return value;
}

// StrToInt's reading: leading blanks are skipped, trailing ones are not a
// number; a value beyond [low, high] is none either.
bool readInteger(const QString &s, qint64 low, qint64 high, qint64 &value)
{
    // The parsed number is stored before the range is tested, so value may hold an out-of-range
    // number when the result is false. Callers must use it only after true.
    if (!s.isEmpty() && s.back().unicode() <= 32)
        return false;
    return OxalScriptFormat::tryStrToInt(s, value) && value >= low && value <= high;
}

// Integers travel as qint64 in this library, so the 32-bit range of the script's Integer exists
// only as this check: "3000000000" fails for StrToInt but is accepted for StrToInt64.
const qint64 kIntegerLow = -2147483648LL, kIntegerHigh = 2147483647LL;
const qint64 kInt64Low = std::numeric_limits<qint64>::min(), kInt64High = std::numeric_limits<qint64>::max();

qint64 parseInteger(const QString &s, qint64 low, qint64 high)
{
    qint64 value = 0;
    if (!readInteger(s, low, high, value))
        throw TOxalScriptRuntimeError::convertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return value;
}

double parseFloat(const TOxalScriptCall &call, const QString &s)
{
    double value = 0;
    if (!OxalScriptFormat::tryStrToFloat(s, value, settingsOf(call)))
        throw TOxalScriptRuntimeError::convertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return value;
}

qint64 truncated(double value)
{
    // Casting a double that does not fit into qint64 is undefined in C++, so NaN, the infinities
    // and large values are refused first. The limit lies a little below 2^63, which is about
    // 9.223e18. The cast itself drops the fraction toward zero: -2.7 gives -2.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw TOxalScriptRuntimeError(QStringLiteral("Invalid floating point operation"), QStringLiteral("EInvalidOp"));
    return qint64(value);
}

// A value without array data yields an empty span instead of an error. The span only points into
// the array, so the value must outlive its use.
std::span<const Value> arrayItems(const Value &value)
{
    const TOxalScriptArray *items = value.arrayData();
    return items ? std::span<const Value>(items->items) : std::span<const Value>();
}

// Follows the same rules as arrayItems. formatArguments takes both spans from the same value, so
// that the bits belong to the items they are passed with.
std::span<const quint8> arrayIntegerBits(const Value &value)
{
    const TOxalScriptArray *items = value.arrayData();
    return items ? std::span<const quint8>(items->integerBits) : std::span<const quint8>();
}

QString formatArguments(TOxalScriptCall &c, const QString &pattern, const Value &args)
{
    return OxalScriptFormat::format(pattern, arrayItems(args), settingsOf(c), arrayIntegerBits(args));
}

int daysInMonth(int year, int month)
{
    // QDate answers 0 days for a date that is not valid, so the month has to lie within 1 to 12
    // before this is called.
    return QDate(year, month, 1).daysInMonth();
}

double incMonth(double date, int months)
{
    int year = 0, month = 0, day = 0;
    OxalScriptDate::decodeDate(date, year, month, day);
    // Year and month are joined into one count of months, so the carry into another year falls out
    // of the division. For 31 January 2023 plus one month: 2023 * 12 + 0 + 1 = 24277, which splits
    // into year 2023 and remainder 1, that is February.
    int total = year * 12 + (month - 1) + months;
    year = total / 12;
    month = total % 12 + 1;
    // The day is cut to the length of the target month, or 31 January plus one month would ask for
    // 31 February; in 2023 it becomes the 28th.
    day = qMin(day, daysInMonth(year, month));
    // encodeDate gets only the calendar day, so the time of day is taken over from the original
    // value.
    return OxalScriptDate::withTimeOf(OxalScriptDate::encodeDate(year, month, day), date);
}

void declareStrings(TOxalScript &s)
{
    // Script positions count from 1 and use 0 for "not found", hence the 1 added to the zero-based
    // index. An empty SubStr is answered with 0 without searching. The arguments change places
    // because the script names the pattern first and find takes the searched text first.
    auto pos = [](TOxalScriptCall &c) {
        if (text(c, 0).isEmpty())
            return Value(qint64(0));
        return Value(qint64(OxalScriptText::find(text(c, 1), text(c, 0)) + 1));
    };
    s.addFunction(QStringLiteral("function Pos(SubStr, S: string): Integer"), pos);
    s.addFunction(QStringLiteral("function AnsiPos(SubStr, S: string): Integer"), pos);
    s.addFunction(QStringLiteral("function LastDelimiter(Delimiters, S: string): Integer"), [](TOxalScriptCall &c) {
        const QString &t = text(c, 1);
        // Delimiters is a set of single characters, not a word, and the walk from the end stops at
        // the first member met: for './' and 'a.b/c' it stops at index 3 and returns 4.
        for (qsizetype i = t.size() - 1; i >= 0; --i) {
            if (text(c, 0).contains(t[i]))
                return Value(qint64(i + 1));
        }
        return Value(qint64(0));
    });
    s.addFunction(QStringLiteral("function PosEx(SubStr, S: string; Offset: Integer = 1): Integer"), [](TOxalScriptCall &c) {
        qint64 offset = integer(c, 2);
        // Offset is a script position, so it must be at least 1 and is lowered by one for the
        // search: an offset of 3 starts at index 2.
        if (offset < 1 || text(c, 0).isEmpty())
            return Value(qint64(0));
        return Value(qint64(OxalScriptText::find(text(c, 1), text(c, 0), qsizetype(offset - 1)) + 1));
    });
    s.addFunction(QStringLiteral("procedure Delete(var S: string; Index, Count: Integer)"), [](TOxalScriptCall &c) {
        qint64 index = integer(c, 1), count = integer(c, 2);
        // This reference is the text inside the script's variable, so the removal takes effect
        // there without a value being written back.
        QString &target = c.argRef(0).text();
        // An Index outside the text or a Count below 1 leaves S as it is. Count is capped at the
        // text's length, which keeps the cast in range, and remove stops at the end by itself:
        // deleting 100 characters from position 5 of 'abcdef' leaves 'abcd'.
        if (index >= 1 && index <= target.size() && count > 0)
            target.remove(qsizetype(index - 1), qsizetype(std::min<qint64>(count, target.size())));
        return Value();
    });
    s.addFunction(QStringLiteral("procedure Insert(Source: string; var S: string; Index: Integer)"), [](TOxalScriptCall &c) {
        QString &target = c.argRef(1).text();
        OxalScriptTypes::checkTextLength(target.size() + text(c, 0).size());
        // A position outside the text is moved to the nearest end rather than refused. For 'abc'
        // an Index of 0 inserts in front, and an Index of 10 becomes 4 and so appends.
        qint64 index = std::clamp<qint64>(integer(c, 2), 1, target.size() + 1);
        target.insert(qsizetype(index - 1), text(c, 0));
        return Value();
    });
    s.addFunction(QStringLiteral("function UpperCase(S: string): string"), [](TOxalScriptCall &c) { return Value(asciiCase(text(c, 0), true)); });
    s.addFunction(QStringLiteral("function LowerCase(S: string): string"), [](TOxalScriptCall &c) { return Value(asciiCase(text(c, 0), false)); });
    s.addFunction(QStringLiteral("function AnsiUpperCase(S: string): string"), [](TOxalScriptCall &c) { return Value(simpleCase(text(c, 0), true)); });
    s.addFunction(QStringLiteral("function AnsiLowerCase(S: string): string"), [](TOxalScriptCall &c) { return Value(simpleCase(text(c, 0), false)); });
    s.addFunction(QStringLiteral("function Trim(S: string): string"), [](TOxalScriptCall &c) { return Value(trimmed(text(c, 0), true, true)); });
    s.addFunction(QStringLiteral("function TrimLeft(S: string): string"), [](TOxalScriptCall &c) { return Value(trimmed(text(c, 0), true, false)); });
    s.addFunction(QStringLiteral("function TrimRight(S: string): string"), [](TOxalScriptCall &c) { return Value(trimmed(text(c, 0), false, true)); });
    s.addFunction(QStringLiteral("function StringOfChar(Ch: Char; Count: Integer): string"), [](TOxalScriptCall &c) {
        const qint64 count = integer(c, 1);
        // A Count of zero or less means an empty result. Past this point the count is positive,
        // and the length check has to pass before the text is allocated.
        if (count <= 0)
            return Value(QString());
        OxalScriptTypes::checkTextLength(count);
        return Value(QString(qsizetype(count), text(c, 0)[0]));
    });
    s.addFunction(QStringLiteral("function DupeString(AText: string; ACount: Integer): string"), [](TOxalScriptCall &c) {
        return Value(duplicated(c, text(c, 0), integer(c, 1)));
    });
    s.addFunction(QStringLiteral("function StringReplace(S, OldPattern, NewPattern: string; Flags: TReplaceFlags): string"),
                  [](TOxalScriptCall &c) {
        // An empty pattern must not reach replaced, whose search would stay on the same spot, so S
        // is returned unchanged.
        if (text(c, 1).isEmpty())
            return c.arg(0);
        // A set arrives as a mask with one bit for each member, in the order of its type:
        // rfReplaceAll is 1 and rfIgnoreCase is 2. With a mask of 2 only the first match is
        // replaced, whatever its case. Reordering TReplaceFlag would change the meaning of these
        // bits.
        quint64 flags = c.arg(3).mask();
        Qt::CaseSensitivity cs = flags & 2 ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return Value(replaced(c, text(c, 0), text(c, 1), text(c, 2), flags & 1, cs));
    });
    s.addFunction(QStringLiteral("function CompareStr(S1, S2: string): Integer"), [](TOxalScriptCall &c) {
        // This compares UTF-16 code values without any language rules, so 'Z' (90) comes before
        // 'a' (97).
        return Value(qint64(sign(text(c, 0).compare(text(c, 1)))));
    });
    s.addFunction(QStringLiteral("function CompareText(S1, S2: string): Integer"), [](TOxalScriptCall &c) {
        // Folding to upper case also settles how letters rank against the signs between the two
        // alphabets: '_' (95) sorts after every letter here, while folding to lower case would put
        // it before them.
        return Value(qint64(sign(asciiCase(text(c, 0), true).compare(asciiCase(text(c, 1), true)))));
    });
    s.addFunction(QStringLiteral("function SameText(S1, S2: string): Boolean"), [](TOxalScriptCall &c) {
        return Value(asciiCase(text(c, 0), true) == asciiCase(text(c, 1), true));
    });
    s.addFunction(QStringLiteral("function AnsiCompareStr(S1, S2: string): Integer"), [](TOxalScriptCall &c) {
        // The Ansi comparisons use the collation of the script's settings, so their order can
        // differ from that of CompareStr and CompareText.
        return Value(qint64(collate(c, text(c, 0), text(c, 1), Qt::CaseSensitive)));
    });
    s.addFunction(QStringLiteral("function AnsiCompareText(S1, S2: string): Integer"), [](TOxalScriptCall &c) {
        return Value(qint64(collate(c, text(c, 0), text(c, 1), Qt::CaseInsensitive)));
    });
    s.addFunction(QStringLiteral("function AnsiSameText(S1, S2: string): Boolean"), [](TOxalScriptCall &c) {
        // Qt's own case folding decides here, not the collation, so the answer does not depend on
        // the script's settings. Unlike SameText, it also matches accented letters that differ
        // only in case.
        return Value(text(c, 0).compare(text(c, 1), Qt::CaseInsensitive) == 0);
    });
    s.addFunction(QStringLiteral("function QuotedStr(S: string): string"), [](TOxalScriptCall &c) { return Value(quoted(text(c, 0))); });
    s.addFunction(QStringLiteral("function UpCase(Ch: Char): Char"), [](TOxalScriptCall &c) { return Value(asciiCase(text(c, 0), true)); });
}

void declareConversions(TOxalScript &s)
{
    s.addFunction(QStringLiteral("function IntToStr(Value: Int64): string"), [](TOxalScriptCall &c) {
        return Value(QString::number(integer(c, 0)));
    });
    // Returns the lambda for one range, so that the Integer and Int64 routines share their code.
    // The bounds are captured by value because the lambda lives on after this call has ended.
    auto strToInt = [](qint64 low, qint64 high) {
        return [low, high](TOxalScriptCall &c) { return Value(parseInteger(text(c, 0), low, high)); };
    };
    s.addFunction(QStringLiteral("function StrToInt(S: string): Integer"), strToInt(kIntegerLow, kIntegerHigh));
    s.addFunction(QStringLiteral("function StrToInt64(S: string): Int64"), strToInt(kInt64Low, kInt64High));
    auto strToIntDef = [](qint64 low, qint64 high) {
        return [low, high](TOxalScriptCall &c) {
            qint64 value = 0;
            // The default covers a number out of range as well as text that is no number:
            // StrToIntDef('3000000000', 7) gives 7.
            return readInteger(text(c, 0), low, high, value) ? Value(value) : c.arg(1);
        };
    };
    s.addFunction(QStringLiteral("function StrToIntDef(S: string; Default: Integer): Integer"), strToIntDef(kIntegerLow, kIntegerHigh));
    s.addFunction(QStringLiteral("function StrToInt64Def(S: string; Default: Int64): Int64"), strToIntDef(kInt64Low, kInt64High));
    // The Curr routines are registered with the same lambdas as their Float counterparts, so any
    // difference between the two comes from the declared parameter and result types.
    auto floatToStr = [](TOxalScriptCall &c) { return Value(OxalScriptFormat::floatToStr(real(c, 0), settingsOf(c))); };
    auto strToFloat = [](TOxalScriptCall &c) { return Value(parseFloat(c, text(c, 0))); };
    auto strToFloatDef = [](TOxalScriptCall &c) {
        double value = 0;
        return OxalScriptFormat::tryStrToFloat(text(c, 0), value, settingsOf(c)) ? Value(value) : c.arg(1);
    };
    auto formatFloat = [](TOxalScriptCall &c) {
        return Value(OxalScriptFormat::formatFloat(text(c, 0), real(c, 1), settingsOf(c)));
    };
    s.addFunction(QStringLiteral("function FloatToStr(Value: Extended): string"), floatToStr);
    s.addFunction(QStringLiteral("function CurrToStr(Value: Currency): string"), floatToStr);
    s.addFunction(QStringLiteral("function StrToFloat(S: string): Extended"), strToFloat);
    s.addFunction(QStringLiteral("function StrToCurr(S: string): Currency"), strToFloat);
    s.addFunction(QStringLiteral("function StrToFloatDef(S: string; Default: Extended): Extended"), strToFloatDef);
    s.addFunction(QStringLiteral("function StrToCurrDef(S: string; Default: Currency): Currency"), strToFloatDef);
    s.addFunction(QStringLiteral("function FormatFloat(Format: string; Value: Extended): string"), formatFloat);
    s.addFunction(QStringLiteral("function FormatCurr(Format: string; Value: Currency): string"), formatFloat);
    // The second argument is read without asking for the argument count, which relies on the
    // default in the declaration to supply it.
    s.addFunction(QStringLiteral("function BoolToStr(B: Boolean; UseBoolStrs: Boolean = False): string"), [](TOxalScriptCall &c) {
        bool b = c.arg(0).flag();
        if (c.arg(1).flag())
            return Value(b ? QStringLiteral("True") : QStringLiteral("False"));
        return Value(b ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    s.addFunction(QStringLiteral("function StrToBool(S: string): Boolean"), [](TOxalScriptCall &c) {
        QString t = text(c, 0).trimmed();
        // The two words are tried first, in any case, and numbers after them. Any number other
        // than zero counts as True, so the "-1" and "0" that BoolToStr writes can be read back.
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return Value(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return Value(false);
        double value = 0;
        if (OxalScriptFormat::tryStrToFloat(t, value, settingsOf(c)))
            return Value(value != 0);
        throw TOxalScriptRuntimeError::convertError(QStringLiteral("'%1' is not a valid boolean value").arg(t));
    });
    s.addFunction(QStringLiteral("function Format(Fmt: string; Args: array of const): string"), [](TOxalScriptCall &c) {
        return Value(formatArguments(c, text(c, 0), c.arg(1)));
    });
    // Val(S, V, Code): Code is 0 when S is a number, else the position of the first wrong character.
    s.addFunction(QStringLiteral("procedure Val(S: string; var V: Variant; var Code: Integer)"), [](TOxalScriptCall &c) {
        const QString t = text(c, 0);
        qint64 whole = 0;
        // Whole numbers are tried first so that V receives an integer for '42' and a floating
        // point value only for text such as '4.2'.
        if (OxalScriptFormat::tryStrToInt(t, whole)) {
            c.argRef(1) = Value(whole);
            c.argRef(2) = Value(qint64(0));
            return Value();
        }
        bool ok = false;
        double number = t.toDouble(&ok); // Val reads the program's notation, with a point
        if (ok) {
            c.argRef(1) = Value(number);
            c.argRef(2) = Value(qint64(0));
            return Value();
        }
        qsizetype bad = 0;
        while (bad < t.size() && (t[bad].isDigit() || t[bad] == QLatin1Char('-') || t[bad] == QLatin1Char('+')
                                  || t[bad] == QLatin1Char('.')))
            ++bad;
        c.argRef(1) = Value(qint64(0));
        c.argRef(2) = Value(qint64(bad + 1));
        return Value();
    });
    s.addFunction(QStringLiteral("function FormatDateTime(Format: string; DateTime: TDateTime): string"), [](TOxalScriptCall &c) {
        return Value(OxalScriptFormat::formatDateTime(text(c, 0), real(c, 1), settingsOf(c)));
    });
}

void declareDates(TOxalScript &s)
{
    s.addFunction(QStringLiteral("function Now: TDateTime"), [](TOxalScriptCall &) { return Value::dateTime(OxalScriptDate::now()); });
    s.addFunction(QStringLiteral("function Date: TDateTime"), [](TOxalScriptCall &) {
        // A date-time counts days, with the time of day as the fraction. For 45000.75 the floor,
        // 45000, is the date, and the remaining 0.75 is 18:00.
        return Value::dateTime(std::floor(OxalScriptDate::now()));
    });
    s.addFunction(QStringLiteral("function Time: TDateTime"), [](TOxalScriptCall &) {
        // The clock is read once and both terms use that reading; two readings around midnight
        // could mix two different days.
        double now = OxalScriptDate::now();
        return Value::dateTime(now - std::floor(now));
    });
    s.addFunction(QStringLiteral("function DateToStr(D: TDateTime): string"), [](TOxalScriptCall &c) {
        return Value(OxalScriptFormat::formatDateTime(settingsOf(c).shortDateFormat, real(c, 0), settingsOf(c)));
    });
    s.addFunction(QStringLiteral("function TimeToStr(D: TDateTime): string"), [](TOxalScriptCall &c) {
        return Value(OxalScriptFormat::formatDateTime(settingsOf(c).longTimeFormat, real(c, 0), settingsOf(c)));
    });
    s.addFunction(QStringLiteral("function DateTimeToStr(D: TDateTime): string"), [](TOxalScriptCall &c) {
        // "c" is Delphi's format letter for the general form of date and time.
        return Value(OxalScriptFormat::formatDateTime(QStringLiteral("c"), real(c, 0), settingsOf(c)));
    });
    s.addFunction(QStringLiteral("function StrToDate(S: string): TDateTime"), [](TOxalScriptCall &c) {
        return Value::dateTime(toDate(c, text(c, 0), OxalScriptFormat::tryStrToDate, "date"));
    });
    s.addFunction(QStringLiteral("function StrToDateDef(S: string; Default: TDateTime): TDateTime"), [](TOxalScriptCall &c) {
        double value = 0;
        // Text that cannot be read gives the default here, where StrToDate raises an error through
        // toDate.
        return OxalScriptFormat::tryStrToDate(text(c, 0), value, settingsOf(c)) ? Value::dateTime(value) : c.arg(1);
    });
    s.addFunction(QStringLiteral("function StrToTime(S: string): TDateTime"), [](TOxalScriptCall &c) {
        return Value::dateTime(toDate(c, text(c, 0), OxalScriptFormat::tryStrToTime, "time"));
    });
    s.addFunction(QStringLiteral("function StrToDateTime(S: string): TDateTime"), [](TOxalScriptCall &c) {
        return Value::dateTime(toDate(c, text(c, 0), OxalScriptFormat::tryStrToDateTime, "date and time"));
    });
    s.addFunction(QStringLiteral("function EncodeDate(Year, Month, Day: Integer): TDateTime"), [](TOxalScriptCall &c) {
        return Value::dateTime(OxalScriptDate::encodeDate(int(integer(c, 0)), int(integer(c, 1)), int(integer(c, 2))));
    });
    s.addFunction(QStringLiteral("function EncodeTime(Hour, Min, Sec, MSec: Integer): TDateTime"), [](TOxalScriptCall &c) {
        return Value::dateTime(OxalScriptDate::encodeTime(int(integer(c, 0)), int(integer(c, 1)), int(integer(c, 2)), int(integer(c, 3))));
    });
    s.addFunction(QStringLiteral("procedure DecodeDate(D: TDateTime; var Year, Month, Day: Integer)"), [](TOxalScriptCall &c) {
        int year = 0, month = 0, day = 0;
        OxalScriptDate::decodeDate(real(c, 0), year, month, day);
        // decodeDate fills plain ints, so the parts are widened to the qint64 that an integer
        // Value holds and are written to the script's variables only after decoding.
        c.argRef(1) = Value(qint64(year));
        c.argRef(2) = Value(qint64(month));
        c.argRef(3) = Value(qint64(day));
        return Value();
    });
    s.addFunction(QStringLiteral("procedure DecodeTime(D: TDateTime; var Hour, Min, Sec, MSec: Integer)"), [](TOxalScriptCall &c) {
        int hour = 0, minute = 0, second = 0, msec = 0;
        OxalScriptDate::decodeTime(real(c, 0), hour, minute, second, msec);
        c.argRef(1) = Value(qint64(hour));
        c.argRef(2) = Value(qint64(minute));
        c.argRef(3) = Value(qint64(second));
        c.argRef(4) = Value(qint64(msec));
        return Value();
    });
    s.addFunction(QStringLiteral("function DayOfWeek(D: TDateTime): Integer"), [](TOxalScriptCall &c) {
        return Value(qint64(OxalScriptDate::dayOfWeek(real(c, 0))));
    });
    s.addFunction(QStringLiteral("function IncMonth(D: TDateTime; NumberOfMonths: Integer = 1): TDateTime"), [](TOxalScriptCall &c) {
        return Value::dateTime(incMonth(real(c, 0), int(integer(c, 1))));
    });
    s.addFunction(QStringLiteral("function IncDay(D: TDateTime; NumberOfDays: Integer = 1): TDateTime"), [](TOxalScriptCall &c) {
        // One day is 1.0, so adding a whole number moves the date and keeps the time of day.
        return Value::dateTime(real(c, 0) + double(integer(c, 1)));
    });
    s.addFunction(QStringLiteral("function IncYear(D: TDateTime; NumberOfYears: Integer = 1): TDateTime"), [](TOxalScriptCall &c) {
        // Going through months brings the day limit of incMonth with it: 29 February 2024 plus one
        // year becomes 28 February 2025.
        return Value::dateTime(incMonth(real(c, 0), int(integer(c, 1)) * 12));
    });
    s.addFunction(QStringLiteral("function DateOf(D: TDateTime): TDateTime"), [](TOxalScriptCall &c) {
        // trunc cuts toward zero, which matters for values before day zero: -1.25 gives -1, where
        // floor would give -2. TimeOf uses the same cut, so the two parts add up to the original
        // value.
        return Value::dateTime(std::trunc(real(c, 0)));
    });
    s.addFunction(QStringLiteral("function TimeOf(D: TDateTime): TDateTime"), [](TOxalScriptCall &c) {
        return Value::dateTime(real(c, 0) - std::trunc(real(c, 0)));
    });
    s.addFunction(QStringLiteral("function DaysBetween(A, B: TDateTime): Integer"), [](TOxalScriptCall &c) {
        // The order of the two dates does not matter, and a part of a day is dropped. The tiny
        // addition, less than a tenth of a millisecond, makes up for rounding in the subtraction,
        // so that a difference of 2.9999999999 still counts as 3 days.
        return Value(truncated(std::fabs(real(c, 0) - real(c, 1)) + 1e-9));
    });
    s.addFunction(QStringLiteral("function IsLeapYear(Year: Integer): Boolean"), [](TOxalScriptCall &c) {
        return Value(QDate::isLeapYear(int(integer(c, 0))));
    });
    s.addFunction(QStringLiteral("function DaysInAMonth(Year, Month: Integer): Integer"), [](TOxalScriptCall &c) {
        // The month is checked here because QDate would answer 0 days for a wrong one instead of
        // reporting it.
        if (integer(c, 1) < 1 || integer(c, 1) > 12)
            throw TOxalScriptRuntimeError::convertError(QStringLiteral("Invalid month (%1)").arg(integer(c, 1)));
        return Value(qint64(daysInMonth(int(integer(c, 0)), int(integer(c, 1)))));
    });
    // All three parts are decoded and one is picked by index, so 0, 1 and 2 must stay in the order
    // of decodeDate's results: year, month, day.
    auto part = [](int which) {
        return [which](TOxalScriptCall &c) {
            int parts[3] = {};
            OxalScriptDate::decodeDate(real(c, 0), parts[0], parts[1], parts[2]);
            return Value(qint64(parts[which]));
        };
    };
    s.addFunction(QStringLiteral("function YearOf(D: TDateTime): Integer"), part(0));
    s.addFunction(QStringLiteral("function MonthOf(D: TDateTime): Integer"), part(1));
    s.addFunction(QStringLiteral("function DayOf(D: TDateTime): Integer"), part(2));
}

void declareMath(TOxalScript &s)
{
    s.addFunction(QStringLiteral("function Trunc(X: Extended): Int64"), [](TOxalScriptCall &c) { return Value(truncated(real(c, 0))); });
    // The rounding is done before truncated, which then only checks the range and casts. With the
    // default rounding mode 2.5 gives 2 and 3.5 gives 4.
    s.addFunction(QStringLiteral("function Round(X: Extended): Int64"), [](TOxalScriptCall &c) {
        return Value(truncated(std::nearbyint(real(c, 0)))); // to even, as Delphi rounds
    });
    s.addFunction(QStringLiteral("function Int(X: Extended): Extended"), [](TOxalScriptCall &c) { return Value(std::trunc(real(c, 0))); });
    s.addFunction(QStringLiteral("function Frac(X: Extended): Extended"), [](TOxalScriptCall &c) {
        return Value(real(c, 0) - std::trunc(real(c, 0)));
    });
    // ceil and floor have removed the fraction before the cast, so the direction is already
    // settled: for -1.5 Ceil gives -1 and Floor gives -2.
    s.addFunction(QStringLiteral("function Ceil(X: Extended): Integer"), [](TOxalScriptCall &c) { return Value(truncated(std::ceil(real(c, 0)))); });
    s.addFunction(QStringLiteral("function Floor(X: Extended): Integer"), [](TOxalScriptCall &c) { return Value(truncated(std::floor(real(c, 0)))); });
    s.addFunction(QStringLiteral("function Sqr(X: Variant): Variant"), [](TOxalScriptCall &c) {
        const Value &x = c.arg(0);
        // An integer stays an integer. The product is formed in unsigned arithmetic, where
        // overflow wraps around instead of being undefined as it is for signed numbers. The low 64
        // bits are right for negative input too: -3 gives 9.
        if (x.kind() == VK::Integer)
            return Value(qint64(quint64(x.integer()) * quint64(x.integer())));
        double d = x.toDouble();
        return Value(d * d);
    });
    // Wraps a C math function for the script. The pointer type picks the double overload of
    // functions such as std::sqrt. With positive set, an argument below zero raises EInvalidOp
    // instead of letting a NaN travel on through the script. name is kept as a bare pointer, so it
    // has to be a string literal or something else that lives as long.
    auto checked = [](double (*fn)(double), const char *name, bool positive) {
        return [fn, name, positive](TOxalScriptCall &c) {
            double x = real(c, 0);
            if (positive && x < 0)
                throw TOxalScriptRuntimeError(QStringLiteral("Invalid argument to %1 (%2)").arg(QLatin1String(name)).arg(x),
                                              QStringLiteral("EInvalidOp"));
            return Value(fn(x));
        };
    };
    s.addFunction(QStringLiteral("function Sqrt(X: Extended): Extended"), checked(std::sqrt, "Sqrt", true));
    s.addFunction(QStringLiteral("function Ln(X: Extended): Extended"), checked(std::log, "Ln", true));
    s.addFunction(QStringLiteral("function Log10(X: Extended): Extended"), checked(std::log10, "Log10", true));
    s.addFunction(QStringLiteral("function Exp(X: Extended): Extended"), checked(std::exp, "Exp", false));
    s.addFunction(QStringLiteral("function Sin(X: Extended): Extended"), checked(std::sin, "Sin", false));
    s.addFunction(QStringLiteral("function Cos(X: Extended): Extended"), checked(std::cos, "Cos", false));
    s.addFunction(QStringLiteral("function Tan(X: Extended): Extended"), checked(std::tan, "Tan", false));
    s.addFunction(QStringLiteral("function ArcTan(X: Extended): Extended"), checked(std::atan, "ArcTan", false));
    s.addFunction(QStringLiteral("function Power(Base, Exponent: Extended): Extended"), [](TOxalScriptCall &c) {
        return Value(std::pow(real(c, 0), real(c, 1)));
    });
    s.addFunction(QStringLiteral("function Random(Range: Integer = 0): Variant"), [](TOxalScriptCall &c) {
        qint64 range = integer(c, 0);
        // Without a range the result is a fraction from 0 up to but not including 1; with a range
        // of 6 it is an integer from 0 to 5. The two kinds are why the function is declared as
        // Variant.
        if (range <= 0)
            return Value(QRandomGenerator::global()->generateDouble());
        return Value(qint64(QRandomGenerator::global()->bounded(quint64(range))));
    });
    // Qt seeds the global generator itself, so there is nothing to do, but the name has to exist
    // for scripts that call it.
    s.addFunction(QStringLiteral("procedure Randomize"), [](TOxalScriptCall &) { return Value(); });
    auto pick = [](bool wantMax) {
        return [wantMax](TOxalScriptCall &c) {
            const Value &a = c.arg(0), &b = c.arg(1);
            // Two integers are compared as integers, because a double is exact only up to 2^53:
            // 9007199254740993 and 9007199254740992 would look equal. Mixed kinds are compared as
            // doubles. The chosen argument is returned with its own kind, so Max(2, 1.5) is the
            // integer 2, and a tie goes to A.
            bool integers = a.kind() == VK::Integer && b.kind() == VK::Integer;
            bool aWins = integers ? (wantMax ? a.integer() >= b.integer() : a.integer() <= b.integer())
                                  : (wantMax ? a.toDouble() >= b.toDouble() : a.toDouble() <= b.toDouble());
            return aWins ? a : b;
        };
    };
    s.addFunction(QStringLiteral("function Min(A, B: Variant): Variant"), pick(false));
    s.addFunction(QStringLiteral("function Max(A, B: Variant): Variant"), pick(true));
}

void declareVariants(TOxalScript &s)
{
    // These are Delphi's type codes. VarType below returns its numbers as literals, so the two
    // places must be kept in step.
    const std::pair<const char *, qint64> varTypes[] = {
        {"varEmpty", 0}, {"varNull", 1}, {"varInteger", 3}, {"varDouble", 5}, {"varCurrency", 6},
        {"varDate", 7}, {"varBoolean", 11}, {"varVariant", 12}, {"varInt64", 20}, {"varString", 0x100},
        {"varUString", 0x102}, {"varArray", 0x2000},
    };
    for (const auto &[name, value] : varTypes)
        s.addConstant(QString::fromLatin1(name), Value(value));
    s.addFunction(QStringLiteral("function VarIsNull(V: Variant): Boolean"), [](TOxalScriptCall &c) { return Value(c.arg(0).isNull()); });
    s.addFunction(QStringLiteral("function VarIsEmpty(V: Variant): Boolean"), [](TOxalScriptCall &c) { return Value(c.arg(0).isUnassigned()); });
    s.addFunction(QStringLiteral("function VarIsArray(V: Variant): Boolean"), [](TOxalScriptCall &c) {
        return Value(c.arg(0).kind() == VK::Array);
    });
    s.addFunction(QStringLiteral("function VarToStr(V: Variant): string"), [](TOxalScriptCall &c) {
        const Value &v = c.arg(0);
        // Null becomes an empty text here; other values are converted with the script's format
        // settings.
        return v.isNull() ? Value(QString()) : Value(v.toString(settingsOf(c)));
    });
    s.addFunction(QStringLiteral("function VarType(V: Variant): Integer"), [](TOxalScriptCall &c) {
        switch (c.arg(0).kind()) {
        case VK::Unassigned: return Value(qint64(0));
        case VK::Null: return Value(qint64(1));
        // There is one integer kind of 64 bits, so the code follows from the value: 2147483647
        // reports varInteger (3), and 2147483648 reports varInt64 (20).
        case VK::Integer: return Value(qint64(c.arg(0).integer() > 2147483647 || c.arg(0).integer() < -2147483648LL ? 20 : 3));
        case VK::Double: return Value(qint64(5));
        case VK::DateTime: return Value(qint64(7));
        case VK::Boolean: return Value(qint64(11));
        case VK::String: return Value(qint64(0x102));
        // This is varArray combined with varVariant: 0x2000 + 12 = 0x200C.
        case VK::Array: return Value(qint64(0x200C));
        default: return Value(qint64(9)); // varDispatch: an object
        }
    });
    // The open array parameter already arrives as an array value, so it is simply handed back.
    s.addFunction(QStringLiteral("function VarArrayOf(Values: array of Variant): Variant"), [](TOxalScriptCall &c) { return c.arg(0); });
}

void declareDialogs(TOxalScript &s)
{
    // The order of the names carries meaning: a member's position is the number that reaches the
    // host's callback for DlgType, and the bit number in a set of buttons.
    s.addType(QStringLiteral("TMsgDlgType = (mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)"));
    s.addType(QStringLiteral("TMsgDlgBtn = (mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp)"));
    s.addType(QStringLiteral("TMsgDlgButtons = set of TMsgDlgBtn"));
    s.addType(QStringLiteral("TReplaceFlag = (rfReplaceAll, rfIgnoreCase)"));
    s.addType(QStringLiteral("TReplaceFlags = set of TReplaceFlag"));
    const std::pair<const char *, qint64> results[] = {
        {"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrAbort", 3}, {"mrRetry", 4}, {"mrIgnore", 5},
        {"mrYes", 6}, {"mrNo", 7}, {"mrAll", 8}, {"mrNoToAll", 9}, {"mrYesToAll", 10},
    };
    for (const auto &[name, value] : results)
        s.addConstant(QString::fromLatin1(name), Value(value));
    // The masks follow the positions in TMsgDlgBtn. mbYes, mbNo, mbOK and mbCancel are bits 0 to
    // 3, so Yes, No and Cancel give 1 + 2 + 8 = 0xB; Abort, Retry and Ignore are bits 4 to 6,
    // which give 0x70.
    s.addConstant(QStringLiteral("mbYesNo"), Value::set(0x3));
    s.addConstant(QStringLiteral("mbYesNoCancel"), Value::set(0xB));
    s.addConstant(QStringLiteral("mbOKCancel"), Value::set(0xC));
    s.addConstant(QStringLiteral("mbAbortRetryIgnore"), Value::set(0x70));

    s.addFunction(QStringLiteral("procedure ShowMessage(Msg: string)"), [](TOxalScriptCall &c) {
        // The host may leave the callback unset; the message is then dropped and the script runs
        // on.
        if (const auto &show = c.script->dialogs().showMessage)
            show(text(c, 0));
        return Value();
    });
    s.addFunction(QStringLiteral("function MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Integer = 0): Integer"),
                  [](TOxalScriptCall &c) {
        const auto &ask = c.script->dialogs().messageDlg;
        // Without a callback the answer is 2, which is mrCancel, so a script without dialogs takes
        // its cancel branch.
        return Value(qint64(ask ? ask(text(c, 0), int(integer(c, 1)), c.arg(2).mask()) : 2));
    });
    s.addFunction(QStringLiteral("function InputQuery(ACaption, APrompt: string; var Value: string): Boolean"), [](TOxalScriptCall &c) {
        const auto &ask = c.script->dialogs().inputQuery;
        // The callback edits a copy, so the script's variable keeps its old text unless the input
        // is accepted. A missing callback counts as not accepted.
        QString value = text(c, 2);
        bool accepted = ask && ask(text(c, 0), text(c, 1), value);
        if (accepted)
            c.argRef(2) = Value(value);
        return Value(accepted);
    });
    s.addFunction(QStringLiteral("function InputBox(ACaption, APrompt, ADefault: string): string"), [](TOxalScriptCall &c) {
        const auto &ask = c.script->dialogs().inputQuery;
        QString value = text(c, 2);
        if (ask && ask(text(c, 0), text(c, 1), value))
            return Value(value);
        // Cancelling and a missing callback both return the default, so a script that must tell
        // them from an accepted default needs InputQuery.
        return c.arg(2);
    });
}

void declareClasses(TOxalScript &s)
{
    s.addClass(QStringLiteral("TObject"))
        .addMethod(QStringLiteral("function ClassName: string"), [](TOxalScriptCall &c) {
            return Value(c.cls ? c.cls->name() : QString());
        })
        .addMethod(QStringLiteral("procedure Free"), [](TOxalScriptCall &) { return Value(); });
    // One lambda serves both constructors, and the argument count tells them apart: only CreateFmt
    // has a second argument, whose items are formatted into the message. The class attached is the
    // one from the call rather than a fixed Exception, which lets derived classes use the same
    // constructor.
    auto create = [](TOxalScriptCall &c) {
        auto object = std::make_shared<TOxalScriptExceptionObject>();
        object->message = c.arg(0).text();
        if (c.count() > 1)
            object->message = formatArguments(c, object->message, c.arg(1));
        // The raw pointer is taken beforehand because the order in which arguments are evaluated
        // is not fixed, and get() on a shared_ptr that has been moved from returns null.
        void *pointer = object.get();
        return Value::object(pointer, c.cls, std::move(object));
    };
    s.addClass(QStringLiteral("Exception"))
        .addMethod(QStringLiteral("constructor Create(Msg: string)"), create)
        .addMethod(QStringLiteral("constructor CreateFmt(Msg: string; Args: array of const)"), create)
        .addProperty(QStringLiteral("property Message: string"),
                     [](TOxalScriptCall &c) { return Value(static_cast<TOxalScriptExceptionObject *>(c.self)->message); },
                     [](TOxalScriptCall &c) {
                         // The cast from void* relies on self being the pointer that create
                         // stored, so a class that inherits this property must use the same object
                         // type.
                         static_cast<TOxalScriptExceptionObject *>(c.self)->message = c.arg(0).text();
                         return Value();
                     });
    // These classes add nothing of their own and name Exception as their parent, so they come
    // after it. EInvalidOp is also the name that truncated and the math wrappers give their
    // errors, so the spellings must match.
    for (const char *name : {"EConvertError", "EDivByZero", "EZeroDivide", "ERangeError", "EVariantError",
                             "EInvalidCast", "EInvalidOp", "EAccessViolation", "EAbort"})
        s.addClass(QString::fromLatin1(name), QStringLiteral("Exception"));
}

} // namespace

namespace OxalScriptLibrary {

// The library is added to the script passed in and not to a global table, so each script that is
// to use it needs its own call.
void declare(TOxalScript &script)
{
    declareClasses(script);
    declareStrings(script);
    declareConversions(script);
    declareDates(script);
    declareMath(script);
    declareVariants(script);
    declareDialogs(script);
}

} // namespace OxalScriptLibrary
