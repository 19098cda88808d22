/*
 * Evaluates the function calls and operators of the expression language. CallFunction is the way
 * in: codes from zero up go to the user function's callback, negative codes go through
 * PrepareFunctionArgs, which creates variables and resets accumulators, and then EvaluateBuiltIn,
 * which writes into the result variable or acts on its arguments. The small readers at the top let
 * the evaluators treat dataset fields and report variables alike, with dates as day numbers.
 * Failures leave as exceptions, in most cases with the expression's text in the message.
 */
#include "Ek_Operations.h"

#include "Ek_BaseReport.h"
#include "Ek_DataSet.h"
#include "Ek_Exceptions.h"
#include "Ek_FloatFormat.h"
#include "Ek_FunctionTable.h"
#include "Ek_ReportVariable.h"
#include "Ek_UDF.h"
#include "Ek_ValueText.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>

using namespace EkFunctionTable;

namespace {

// The wording picks the exception class: a message that starts with "Illegal" throws
// EIllegalFunctionUse, any other EkException. Rewording the start of a message therefore changes
// what a caller can catch.
[[noreturn]] void raise(const QString &message)
{
    if (message.startsWith(QLatin1String("Illegal")))
        throw EIllegalFunctionUse(message);
    throw EkException(message);
}

// True for a variable that is not Local(). Just such variables are accepted as identifiers by VAR,
// SET, ":=" and the dataset functions.
bool isNamed(const EkValue &v)
{
    return v.isVariable() && !v.variable->Local();
}

// A value that is neither field nor variable has type ekdtUnknown, which the type checks below
// turn into an error.
TEkDataType typeOf(const EkValue &v)
{
    if (v.isVariable())
        return v.variable->DataType();
    if (v.isField())
        return FieldTypeToDataType(v.field->kind());
    return ekdtUnknown;
}

// Both tests matter: a field or variable can be present and still have an unknown type.
bool hasKnownType(const EkValue &v)
{
    return v.isFieldOrVariable() && typeOf(v) != ekdtUnknown;
}

// Like the three readers after it, this gives a neutral value (empty, 0 or false) for anything but
// a field or variable. Callers that need an error must check the type beforehand.
QString textOf(const EkValue &v)
{
    if (v.isField())
        return v.field->asString();
    return v.isVariable() ? v.variable->AsString() : QString();
}

double numberOf(const EkValue &v)
{
    // Integer fields are read through asInteger and then widened, other fields through asFloat.
    if (v.isField())
        return isIntegerFieldKind(v.field->kind()) ? double(v.field->asInteger()) : v.field->asFloat();
    return v.isVariable() ? v.variable->AsFloat() : 0;
}

bool boolOf(const EkValue &v)
{
    if (v.isField())
        return v.field->asBoolean();
    return v.isVariable() && v.variable->AsBoolean();
}

// A date as a number of days, so that adding 1 moves it by one day and two dates can be subtracted
// or compared as numbers.
double daysOf(const EkValue &v)
{
    if (v.isField())
        return EkValueText::toDays(v.field->asDateTime());
    return v.isVariable() ? v.variable->asDays() : 0;
}

// Dereferences without a test, so a built-in that yields a value must be called with a result that
// holds a variable.
TEkReportVariable &out(const EkValue &result)
{
    return *result.variable;
}

// Stores `source` into `target` by the source's own type.
void assignValue(TEkReportVariable &target, const EkValue &source)
{
    // A source of unknown type falls to the default and leaves the target as it was; evaluateLet
    // and evaluateSet refuse such a source before calling this.
    switch (typeOf(source)) {
    case ekdtString:
        target.SetAsString(textOf(source));
        break;
    case ekdtNumber:
        // Integer fields are stored through SetAsInteger and so do not take the detour over
        // double.
        if (source.isField() && isIntegerFieldKind(source.field->kind()))
            target.SetAsInteger(source.field->asInteger());
        else
            target.SetAsFloat(numberOf(source));
        break;
    case ekdtBoolean:
        target.SetAsBoolean(boolOf(source));
        break;
    case ekdtDateTime:
        target.setAsDays(daysOf(source));
        break;
    default:
        break;
    }
}

// The unknown type is tested first, since it would also differ from the wanted type and then give
// the less precise message.
void requireType(const EkValue &v, TEkDataType type, const QString &unknown, const QString &expected, const QString &expr)
{
    if (!hasKnownType(v))
        raise(unknown + expr);
    if (typeOf(v) != type)
        raise(expected + expr);
}

// The one-operand functions whose messages follow one pattern.
void requireSingle(const EkValue &v, TEkDataType type, const char *name, const QString &expr)
{
    // Built once, on the first call. It has words for the four types a caller can ask for, and the
    // chosen word goes into the message.
    static const QHash<int, QString> typeWords{
        {ekdtString, QStringLiteral("string")}, {ekdtNumber, QStringLiteral("numeric")},
        {ekdtDateTime, QStringLiteral("date/time")}, {ekdtBoolean, QStringLiteral("boolean")}};
    const QString fn = QStringLiteral("Function \"%1\", expression ").arg(QLatin1String(name));
    requireType(v, type, QStringLiteral("Operand type unknown. ") + fn,
                QStringLiteral("Operand of %1 type expected. ").arg(typeWords.value(type)) + fn, expr);
}

// Messages of the functions of several operands, whose texts differ between positions.
struct OperandMessages {
    const char *unknown;
    const char *expected;
};

// Argument i is checked against the wanted type with the message pair for its position. The caller
// must make sure that i exists in args.
void requireAt(const TEkUDFArgs &args, int i, TEkDataType type, const OperandMessages &m, const QString &expr)
{
    requireType(args.at(i), type, QLatin1String(m.unknown), QLatin1String(m.expected), expr);
}

// Indexed by argument position. The three rows match the limit of three arguments that the
// function table sets for MID, SUBSTR and COPY; a higher limit would need more rows.
const OperandMessages midMessages[3] = {
    {"First operand type unknown. Functions \"MID\", \"COPY\", \"SUBSTR\", expression ",
     "First operand of string type expected in functions \"MID\", \"COPY\", \"SUBSTR\", expression "},
    {"Second operand type unknown. Functions \"MID\", \"COPY\", \"SUBSTR\", expression ",
     "Second operand of numeric type expected in functions \"MID\", \"COPY\", \"SUBSTR\", expression "},
    {"Third operand type unknown. Functions \"MID\", \"COPY\", \"SUBSTR\", expression ",
     "Third operand of numeric type expected in functions \"MID\", \"COPY\", \"SUBSTR\", expression "},
};
// All three operands of STR are numeric, so its check loop differs from row to row just in the
// message.
const OperandMessages strMessages[3] = {
    {"First operand type unknown. Functions \"STR\", expression ",
     "First operand of numeric type expected in function \"STR\", expression "},
    {"Second operand type unknown. Function \"STR\", expression ",
     "Second operand of numeric type expected in functions \"STR\", expression "},
    {"Third operand type unknown. Function \"STR\", expression ",
     "Third operand of numeric type expected in function \"STR\", expression "},
};
const OperandMessages roundMessages[2] = {
    {"First operand type unknown. Functions \"ROUND\", expression ",
     "First operand of numeric type expected in function \"ROUND\", expression "},
    {"Second operand type unknown. Function \"ROUND\", expression ",
     "Second operand of numeric type expected in functions \"ROUND\", expression "},
};
const OperandMessages formatFloatMessages[2] = {
    {"First operand type unknown. Functions \"FLOATFORMAT\", expression ",
     "First operand of string type expected in function \"FLOATFORMAT\", expression "},
    {"Second operand type unknown. Function \"FLOATFORMAT\", expression ",
     "Second operand of numeric type expected in functions \"FLOATFORMAT\", expression "},
};
const OperandMessages powerMessages[2] = {
    {"First operand type unknown. Functions \"POWER\", expression ",
     "First operand of numeric type expected in function \"POWER\", expression "},
    {"Second operand type unknown. Function \"POWER\", expression ",
     "Second operand of numeric type expected in functions \"POWER\", expression "},
};
const OperandMessages intPowerMessages[2] = {
    {"First operand type unknown. Functions \"INTPOWER\", expression ",
     "First operand of numeric type expected in function \"INTPOWER\", expression "},
    {"Second operand type unknown. Function \"INTPOWER\", expression ",
     "Second operand of integer numeric type expected in functions \"INTPOWER\", expression "},
};
const OperandMessages posMessages[2] = {
    {"First operand type unknown. Function \"POS\", expression ",
     "First operand of string type expected in function \"POS\", expression "},
    {"Second operand type unknown. Functions \"POS\", expression ",
     "Second operand of string type expected in functions \"POS\", expression "},
};
// A single pair, because fnIifTest checks the condition alone; the messages for the two branches
// are made in fnIif.
const OperandMessages iifTestMessages = {
    "First operand type unknown. Function \"IIF\", expression ",
    "First operand of boolean type expected in function \"IIF\", expression "};

// The default covers fnEq, so a newly added operator needs its own case or it would be reported as
// "=".
QString operationLabel(int index)
{
    switch (index) {
    case fnAnd: return QStringLiteral("\"&&\"");
    case fnOr: return QStringLiteral("\"||\"");
    case fnLtEq: return QStringLiteral("\"<=\"");
    case fnGtEq: return QStringLiteral("\">=\"");
    case fnNotEq: return QStringLiteral("\"not equal\"");
    case fnUMinus: return QStringLiteral("unary \"-\"");
    case fnUPlus: return QStringLiteral("unary \"+\"");
    case fnNot: return QStringLiteral("not \"!\"");
    case fnMult: return QStringLiteral("\"*\"");
    case fnDiv: return QStringLiteral("\"/\"");
    case fnPercent: return QStringLiteral("\"%\"");
    case fnAdd: return QStringLiteral("\"+\"");
    case fnSub: return QStringLiteral("\"-\"");
    case fnGt: return QStringLiteral("\">\"");
    case fnLt: return QStringLiteral("\"<\"");
    default: return QStringLiteral("\"=\"");
    }
}

// Being noreturn, this and operandMismatch let the evaluators go on after a check without an else
// branch.
[[noreturn]] void operandUnknown(int index, const QString &expr)
{
    raise(QStringLiteral("Operand type unknown. Operation ") + operationLabel(index) + QStringLiteral(", expression ") + expr);
}

[[noreturn]] void operandMismatch(int index, const QString &expr)
{
    raise(QStringLiteral("Operator/operand type mismatch. Operation ") + operationLabel(index)
          + QStringLiteral(", expression ") + expr);
}

// -1, 0 or 1 comparing two operands of the same type.
int compareOperands(const EkValue &left, const EkValue &right, TEkDataType type)
{
    // Reduces a difference to its sign, so numbers and day counts share one rule.
    auto sign = [](double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); };
    switch (type) {
    case ekdtString:
        // Compares by character code with case significant, so "B" comes before "a" and "a"
        // differs from "A".
        return textOf(left).compare(textOf(right), Qt::CaseSensitive) < 0 ? -1
             : (textOf(left) == textOf(right) ? 0 : 1);
    case ekdtNumber:
        return sign(numberOf(left) - numberOf(right));
    case ekdtBoolean:
        // False counts as 0 and true as 1, so false sorts before true.
        return int(boolOf(left)) - int(boolOf(right));
    default:
        return sign(daysOf(left) - daysOf(right));
    }
}

// Turns the order from compareOperands into the answer for one operator: for 3 and 5 the order is
// -1, so "<", "<=" and "not equal" hold. The default is fnEq.
bool comparisonHolds(int index, int order)
{
    switch (index) {
    case fnLtEq: return order <= 0;
    case fnGtEq: return order >= 0;
    case fnNotEq: return order != 0;
    case fnGt: return order > 0;
    case fnLt: return order < 0;
    default: return order == 0;
    }
}

void evaluateBinary(int index, const EkValue &left, const EkValue &right, const QString &expr, const EkValue &result)
{
    // Comes before the switch, so an operand without a type is reported as unknown for any
    // operator and not as a mismatch.
    if (!hasKnownType(left) || !hasKnownType(right))
        operandUnknown(index, expr);
    const TEkDataType lt = typeOf(left);
    const TEkDataType rt = typeOf(right);
    const bool numbers = lt == ekdtNumber && rt == ekdtNumber;
    switch (index) {
    case fnAnd:
    case fnOr:
        // Numbers and strings are not converted to boolean here; both sides must be boolean
        // already.
        if (lt != ekdtBoolean || rt != ekdtBoolean)
            operandMismatch(index, expr);
        out(result).SetAsBoolean(index == fnAnd ? boolOf(left) && boolOf(right) : boolOf(left) || boolOf(right));
        return;
    case fnMult:
    case fnDiv:
    case fnPercent: {
        if (!numbers)
            operandMismatch(index, expr);
        const double l = numberOf(left);
        const double r = numberOf(right);
        // Multiplication is let through; "/" and "%" stop here on a zero divisor.
        if (index != fnMult && r == 0)
            raise(QStringLiteral("Division by zero. Operation %1, expression ").arg(operationLabel(index)) + expr);
        // The remainder takes the sign of the left operand and works on fractions: -7 % 3 gives -7
        // - 3 * -2 = -1, and 5.5 % 2 gives 1.5.
        out(result).SetAsFloat(index == fnMult ? l * r : index == fnDiv ? l / r : l - r * std::trunc(l / r));
        return;
    }
    case fnAdd:
    case fnSub: {
        // Two strings are joined by "+". With "-" they pass on and end as a mismatch, as does a
        // string paired with a number.
        if (index == fnAdd && lt == ekdtString && rt == ekdtString) {
            out(result).SetAsString(textOf(left) + textOf(right));
            return;
        }
        if (numbers) {
            out(result).SetAsFloat(index == fnAdd ? numberOf(left) + numberOf(right) : numberOf(left) - numberOf(right));
            return;
        }
        const auto daysOrNumber = [](const EkValue &v, TEkDataType t) { return t == ekdtNumber ? numberOf(v) : daysOf(v); };
        // Two plain numbers have returned by now, so at least one side is a date when this holds.
        const bool dateArithmetic = (lt == ekdtDateTime || lt == ekdtNumber) && (rt == ekdtDateTime || rt == ekdtNumber);
        if (!dateArithmetic)
            operandMismatch(index, expr);
        const double l = daysOrNumber(left, lt);
        const double r = daysOrNumber(right, rt);
        // Stored as days in each case, so a date minus a date also ends up as a day value and not
        // as a plain number.
        out(result).setAsDays(index == fnAdd ? l + r : l - r);
        return;
    }
    default:
        // Comparison needs equal types: a date can be added to a number above but not compared
        // with one.
        if (lt != rt)
            operandMismatch(index, expr);
        out(result).SetAsBoolean(comparisonHolds(index, compareOperands(left, right, lt)));
    }
}

void evaluateUnary(int index, const EkValue &operand, const QString &expr, const EkValue &result)
{
    if (!hasKnownType(operand))
        operandUnknown(index, expr);
    // Negation by "!" wants a boolean, the two signs want a number. Unary plus changes nothing but
    // still refuses other types.
    const TEkDataType wanted = index == fnNot ? ekdtBoolean : ekdtNumber;
    if (typeOf(operand) != wanted)
        operandMismatch(index, expr);
    if (index == fnNot)
        out(result).SetAsBoolean(!boolOf(operand));
    else
        out(result).SetAsFloat(index == fnUMinus ? -numberOf(operand) : numberOf(operand));
}

void evaluateLet(const EkValue &left, const EkValue &right, const QString &expr)
{
    // The target must be a variable that is not Local(), otherwise there is no identifier to
    // assign to. These messages start with "Illegal" and so raise EIllegalFunctionUse; an untyped
    // right side raises EkException.
    const QString illegal = QStringLiteral("Illegal expression: ") + expr;
    if (!left.isVariable())
        raise(illegal + QStringLiteral(" - variable expected as a left argument of operation \":=\""));
    if (left.variable->Local())
        raise(illegal + QStringLiteral(" - variable identifier expected as a left argument of operation \":=\""));
    if (!hasKnownType(right))
        raise(QStringLiteral("Right argument type unknown. Operation \":=\", expression ") + expr);
    // Writes into the variable itself, so it takes the type of the right side. No result is set,
    // in line with result kind 0 in the function table.
    assignValue(*left.variable, right);
}

void evaluateSet(const EkValue &target, const EkValue &source, const QString &expr)
{
    // Same rules as evaluateLet, but the target is the first argument, and a source that is no
    // field or variable gets a different message from one with an unknown type.
    const QString illegal = QStringLiteral("Illegal function use: ") + expr;
    if (!target.isVariable())
        raise(illegal + QStringLiteral(" - variable expected as a first argument of function \"SET\""));
    if (target.variable->Local())
        raise(illegal + QStringLiteral(" - variable identifier expected as a first argument of function \"SET\""));
    if (!source.isFieldOrVariable())
        raise(QStringLiteral("Second operand type unknown. Function \"SET\", expression ") + expr);
    if (typeOf(source) == ekdtUnknown)
        raise(QStringLiteral("Operand type unknown. Function \"SET\", expression ") + expr);
    assignValue(*target.variable, source);
}

bool conditionOf(const EkValue &v)
{
    // A field whose dataset has reached its end counts as false, whatever the field holds, so a
    // WHILE on a field stops when the records run out. No type check is made here.
    if (v.isField())
        return !v.field->dataSet()->eof() && v.field->asBoolean();
    return v.isVariable() && v.variable->AsBoolean();
}

bool isBlankOrControl(QChar c)
{
    // Covers the blank and the control characters below it, such as tab and line breaks. A
    // no-break space is above the limit and stays.
    return c.unicode() <= ' ';
}

QString trimmedText(const QString &text)
{
    // The two ends move towards each other and stop when they meet, so text of blanks alone gives
    // an empty string.
    int from = 0;
    int to = int(text.size());
    while (from < to && isBlankOrControl(text.at(from)))
        ++from;
    while (to > from && isBlankOrControl(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

QString midText(const QString &text, double startValue, const double *countValue)
{
    // Positions count from 1 and fractions are cut off. With a count, "ABCDE" from 2 for 3 gives
    // "BCD".
    const qint64 start = qint64(std::trunc(startValue));
    if (!countValue)
        return start >= 1 && start <= text.size() ? text.mid(start - 1) : QString();
    // A start below 1 moves to 1 and the count stays whole: start 0 with count 3 gives "ABC".
    // Without a count, the same start gives an empty string above.
    const qint64 from = std::max<qint64>(start, 1);
    const qint64 count = qint64(std::trunc(*countValue));
    if (count <= 0 || from > text.size())
        return QString();
    // The count is cut to what is left after the start, here size - from + 1 characters.
    return text.mid(from - 1, std::min<qint64>(count, text.size() - from + 1));
}

QString strText(const TEkUDFArgs &args, const EkFormatSettings &settings)
{
    const double value = numberOf(args.at(0));
    if (args.size() == 1)
        return EkValueText::numberText(value, settings).trimmed();
    // Width is capped at 255. It is a minimum and not a limit: a number longer than the width is
    // kept whole.
    const int width = int(std::min(255.0, std::trunc(numberOf(args.at(1)))));
    // With a width but no decimals the value is rounded to a whole number: 3.7 at width 5 gives
    // four blanks and "4".
    if (args.size() == 2)
        return QString::number(std::round(value), 'f', 0).rightJustified(std::max(width, 0), QLatin1Char(' '));
    // Decimals are held between 0 and 18, so a negative argument means none.
    const int decimals = std::clamp(int(std::trunc(numberOf(args.at(2)))), 0, 18);
    const QString text = QString::number(value, 'f', decimals);
    if (width < 1)
        return text.trimmed();
    return text.rightJustified(width, QLatin1Char(' '));
}

double valOf(const QString &text, const EkFormatSettings &settings)
{
    QString t = text;
    // Just the first decimal mark becomes a point; a second one, if it is not itself a point,
    // stays in the text.
    const int mark = t.indexOf(settings.decimalSeparator);
    if (mark >= 0)
        t[mark] = QLatin1Char('.');
    while (!t.isEmpty() && t.front() == QLatin1Char(' '))
        t.remove(0, 1);
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    // Text that is no number gives 0 and no error, unlike the date functions, which throw.
    return ok ? value : 0;
}

double powerBySquaring(double base, qint64 exponent)
{
    const bool negative = exponent < 0;
    // Walks through the bits of the exponent and squares the base at each step. For 2 to the 10th,
    // bits 1 and 3 are set, so the result is 4 * 256 = 1024. A negative exponent is handled by
    // taking the reciprocal at the end.
    quint64 e = quint64(negative ? -exponent : exponent);
    double result = 1;
    while (e) {
        if (e & 1)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return negative ? 1 / result : result;
}

double power(double base, double exponent)
{
    // The order settles the special cases: anything to the power 0 is 1, zero included, and after
    // that zero to a positive power is 0.
    if (exponent == 0)
        return 1;
    if (base == 0 && exponent > 0)
        return 0;
    // Whole exponents are multiplied out, which allows a negative base: -2 to the 3rd gives -8.
    // The logarithm below has no real value for a negative base.
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0)
        return powerBySquaring(base, qint64(exponent));
    return std::exp(exponent * std::log(base));
}

// Rounds on the absolute value and puts the sign back, so 2.5 becomes 3 and -2.5 becomes -3. With
// one decimal, 1.25 is scaled to 12.5, goes up to 13 and comes back as 1.3. Negative decimals
// round before the mark: 1250 with -2 gives 1300.
double roundHalfAway(double value, int decimals)
{
    const double s = value < 0 ? -1 : 1;
    const double a = std::fabs(value);
    const double p = powerBySquaring(10, decimals);
    const double scaled = a * p;
    // Beyond 64 bits the value has no digits left to round at this scale.
    if (scaled >= 9.2e18)
        return value;
    // Splits the scaled value into whole part and fraction, so the decision rests on the fraction
    // alone. The test above keeps this conversion within 64 bits.
    const qint64 t = qint64(std::trunc(scaled));
    const double f = scaled - double(t);
    const double whole = f >= 0.5 ? double(t + 1) : double(t);
    return decimals == 0 ? s * whole : powerBySquaring(10, -decimals) * s * whole;
}

QDateTime readLocaleDateTime(const QString &text, const QStringList &formats, const EkFormatSettings &settings)
{
    // The first pattern that gives a valid value wins, so callers list the preferred one first. If
    // none fits, an exception carries the text as the user wrote it.
    for (const QString &format : formats) {
        const QDateTime value = settings.locale.toDateTime(text.trimmed(), format);
        if (value.isValid())
            return value;
    }
    throw EkException(QStringLiteral("'%1' is not a valid date").arg(text));
}

QDateTime stringToDateTime(int index, const QString &text, const EkFormatSettings &settings)
{
    const QString date = settings.shortDateFormat;
    const QString time = settings.longTimeFormat;
    switch (index) {
    case fnStrToDate:
        // The pattern with the four-digit year goes first, then the locale's own short pattern,
        // which may have two digits.
        return readLocaleDateTime(text, {date, settings.locale.dateFormat(QLocale::ShortFormat)}, settings);
    case fnStrToTime: {
        // A time needs a date to be parsed as a date-time. It gets the one that fnTime also uses,
        // so both give day values with the same base.
        const QDateTime t = readLocaleDateTime(QStringLiteral("30/12/1899 ") + text,
                                               {QStringLiteral("dd/MM/yyyy ") + time, QStringLiteral("dd/MM/yyyy h:mm:ss"),
                                                QStringLiteral("dd/MM/yyyy h:mm")}, settings);
        return t;
    }
    default:
        // Goes from the fullest pattern to the date alone, so the time or its seconds may be left
        // out.
        return readLocaleDateTime(text, {date + QLatin1Char(' ') + time, date + QStringLiteral(" h:mm:ss"),
                                         date + QStringLiteral(" h:mm"), date}, settings);
    }
}

QDate stodDate(const QString &text, const QString &expr)
{
    // The length is checked before the text is cut into fixed positions: "20240305" splits into
    // 2024, 03 and 05.
    if (text.size() != 8)
        raise(QStringLiteral("Operand of string type YYYYMMDD expected. Function \"STOD\", expression ") + expr);
    bool ok[3] = {};
    const QDate date(text.left(4).toInt(&ok[0]), text.mid(4, 2).toInt(&ok[1]), text.mid(6, 2).toInt(&ok[2]));
    // Parts that are not numbers are reported before the calendar check, so "2024AB05" and
    // "20240230" fail with different messages.
    if (!ok[0] || !ok[1] || !ok[2])
        EkValueText::throwNotInteger(text);
    if (!date.isValid())
        throw EkException(QStringLiteral("Invalid argument to date encode"));
    return date;
}

EkDataSet *dataSetArgument(TEkBaseReport &report, const EkValue &arg, const char *function, const QString &expr)
{
    // The argument stands for a dataset through its name: the variable's Name() is looked up as an
    // alias and its value is not read. A returned pointer is not null, since a failed lookup
    // raises.
    const QString illegal = QStringLiteral("Illegal function use: ") + expr;
    if (!arg.isVariable())
        raise(illegal + QStringLiteral(" - dataset identifier expected as argument of function \"%1\"").arg(QLatin1String(function)));
    if (arg.variable->Local())
        raise(illegal + QStringLiteral(" - dataset identifier expected as a first argument of function \"%1\"").arg(QLatin1String(function)));
    EkDataSet *dataSet = report.dataSetByName(arg.variable->Name());
    if (!dataSet)
        raise(illegal + QStringLiteral(" - dataset alias not found: ") + arg.variable->Name());
    return dataSet;
}

void evaluateAggregate(int index, const TEkUDFArgs &args)
{
    const EkValue &source = args.at(0);
    // The second argument is taken as a variable without a test and serves as both input and
    // output of the running total.
    TEkReportVariable &accumulator = *args.at(1).variable;
    double total = accumulator.AsFloat();
    // A field whose dataset is at its end adds nothing, so a stale record is not counted once
    // more.
    const bool counts = source.isFieldOrVariable() && !(source.isField() && source.field->dataSet()->eof());
    if (counts) {
        // With a total of 10 and a source of 5, SUM gives 15 and CTN gives 11, as CTN counts
        // values other than zero. CTS counts texts that are not blank after trimming.
        if (index == fnSum)
            total += numberOf(source);
        else if (index == fnCtn)
            total += numberOf(source) != 0 ? 1 : 0;
        else
            total += trimmedText(textOf(source)).isEmpty() ? 0 : 1;
    }
    // Written back even when nothing was added, so the accumulator holds a float after each call.
    accumulator.SetAsFloat(total);
}

} // namespace

void EkOperations::requireExisting(const EkValue &arg, const QString &messageStart, const QString &expression) const
{
    // GetVarNumber gives 0 for a name the report does not know. Fields and Local() variables pass
    // unchecked, because they are not looked up by name.
    if (isNamed(arg) && m_report.GetVarNumber(arg.variable->Name()) == 0)
        raise(messageStart + expression + QStringLiteral(" - report variable ") + arg.variable->Name() + QStringLiteral(" not found"));
}

void EkOperations::CallFunction(int index, const TEkUDFArgs &args, const QString &expression, const EkValue &result)
{
    const QString illegalUse = QStringLiteral("Illegal function use: ");
    // Zero and above are positions in the report's list of user functions; built-ins have negative
    // codes.
    if (index >= 0) {
        callUserFunction(index, args, expression, result);
        return;
    }
    if (index == fnBracket) {
        // The bracket case of EvaluateBuiltIn reads the variable without testing it and relies on
        // this check.
        if (args.isEmpty() || !args.first().isVariable())
            raise(QStringLiteral("Illegal brackets use in expression: ") + expression
                  + QStringLiteral(" - result type udfrTEkReportVariable expected inside the brackets"));
        requireExisting(args.first(), QStringLiteral("Illegal expression: "), expression);
    }
    // The source must exist already and is not created on demand, unlike the accumulator. Checking
    // it before PrepareFunctionArgs means that a wrong source leaves no new accumulator behind.
    if ((index == fnSum || index == fnCtn || index == fnCts) && !args.isEmpty())
        requireExisting(args.first(), illegalUse, expression);
    // Must run before the evaluation, which adds to the accumulator that this step creates or
    // resets.
    PrepareFunctionArgs(index, args, expression);
    EvaluateBuiltIn(index, args, expression, result);
}

void EkOperations::callUserFunction(int index, const TEkUDFArgs &args, const QString &expression, const EkValue &result)
{
    // All arguments are checked before the callback runs, so it does not start on a list with an
    // unknown variable.
    for (const EkValue &arg : args)
        requireExisting(arg, QStringLiteral("Illegal function use: "), expression);
    const TEkUDF *udf = m_report.UDFList()->Functions().GetItem(index);
    // A function without a callback is skipped and the result stays as it was.
    if (udf->OnCalculate())
        udf->OnCalculate()(&m_report, args, int(args.size()), result);
}

void EkOperations::PrepareFunctionArgs(int index, const TEkUDFArgs &args, const QString &expression)
{
    if (index == fnVar) {
        // Names are all checked in a first loop before the second one creates variables, so a
        // faulty list creates none of them.
        for (const EkValue &arg : args)
            if (!isNamed(arg) || arg.variable->Name().trimmed().isEmpty())
                raise(QStringLiteral("Illegal function use: ") + expression
                      + QStringLiteral(" - VAR function may be used only with variable identifiers"));
        // Variables that exist keep their value, which makes a repeated VAR harmless; new ones
        // start as empty text.
        for (const EkValue &arg : args)
            if (m_report.GetVarNumber(arg.variable->Name()) == 0)
                m_report.CreateVar(arg.variable->Name(), QString());
        return;
    }
    // Past this point there are just the three aggregates with a named accumulator. A Local() one
    // is neither created nor reset.
    if ((index != fnSum && index != fnCtn && index != fnCts) || args.size() < 2 || !isNamed(args.at(1)))
        return;
    TEkReportVariable &accumulator = *args.at(1).variable;
    if (m_report.GetVarNumber(accumulator.Name()) == 0)
        m_report.CreateVar(accumulator.Name(), 0.0);
    // The mere presence of a third argument turns the reset off; its value is not read.
    const bool noReset = args.size() == 3;
    // Starts the total at zero on the block's first pass, so later passes add to it and a new run
    // of the block begins afresh.
    if (!noReset && m_report.currentBlockFirstPass())
        accumulator.SetAsInteger(0);
}

void EkOperations::EvaluateBuiltIn(int index, const TEkUDFArgs &args, const QString &expr, const EkValue &result)
{
    const EkFormatSettings &settings = m_report.formatSettings();
    switch (index) {
    case fnSum:
    case fnCtn:
    case fnCts:
        evaluateAggregate(index, args);
        return;
    // Nothing is left to do: VAR was finished in PrepareFunctionArgs, and the two IIF branch
    // markers produce no value of their own.
    case fnVar:
    case fnIifTrue:
    case fnIifFalse:
        return;
    case fnAnd: case fnOr: case fnLtEq: case fnGtEq: case fnNotEq:
    case fnMult: case fnDiv: case fnPercent: case fnAdd: case fnSub: case fnGt: case fnLt: case fnEq:
        // Operands arrive in reverse, the right one first. Swapping them back matters for "-",
        // "/", "%" and the order comparisons: for 7 - 2 the list holds 2, then 7.
        evaluateBinary(index, args.at(1), args.at(0), expr, result);
        return;
    case fnUMinus:
    case fnUPlus:
    case fnNot:
        evaluateUnary(index, args.at(0), expr, result);
        return;
    case fnLet:
        // Reversed like the binary operators, so the target is at position 1; SET below gets its
        // arguments in written order.
        evaluateLet(args.at(1), args.at(0), expr);
        return;
    case fnIf:
    case fnWhile:
    case fnElsIf:
        // Just the condition is worked out here; the result tells the caller whether to take the
        // branch or go on with the loop.
        out(result).SetAsBoolean(conditionOf(args.at(0)));
        return;
    case fnBracket:
        // CallFunction has made sure that there is a first argument and that it is a variable.
        out(result).SetAsString(args.at(0).variable->AsString());
        return;
    case fnSet:
        evaluateSet(args.at(0), args.at(1), expr);
        return;
    case fnTrim:
        requireSingle(args.at(0), ekdtString, "TRIM", expr);
        out(result).SetAsString(trimmedText(textOf(args.at(0))));
        return;
    case fnMid:
    case fnSubstr:
    case fnCopy: {
        // Runs over the arguments actually given, so an omitted count is not checked.
        for (int i = 0; i < args.size(); ++i)
            requireAt(args, i, i == 0 ? ekdtString : ekdtNumber, midMessages[i], expr);
        const double count = args.size() == 3 ? numberOf(args.at(2)) : 0;
        // The null pointer tells a missing count, which means the rest of the text, from a count
        // of 0, which means nothing.
        out(result).SetAsString(midText(textOf(args.at(0)), numberOf(args.at(1)), args.size() == 3 ? &count : nullptr));
        return;
    }
    case fnUpper:
    case fnLower:
        requireSingle(args.at(0), ekdtString, index == fnUpper ? "UPPER" : "LOWER", expr);
        out(result).SetAsString(index == fnUpper ? settings.locale.toUpper(textOf(args.at(0)))
                                                 : settings.locale.toLower(textOf(args.at(0))));
        return;
    case fnStr:
        for (int i = 0; i < args.size(); ++i)
            requireAt(args, i, ekdtNumber, strMessages[i], expr);
        out(result).SetAsString(strText(args, settings));
        return;
    case fnVal:
        requireSingle(args.at(0), ekdtString, "VAL", expr);
        out(result).SetAsFloat(valOf(textOf(args.at(0)), settings));
        return;
    case fnEof:
    case fnBof: {
        // The table's name for the code goes into the error message, so EOF and BOF can share this
        // case.
        EkDataSet *dataSet = dataSetArgument(m_report, args.at(0), builtIn(index).name, expr);
        out(result).SetAsBoolean(index == fnEof ? dataSet->eof() : dataSet->bof());
        return;
    }
    case fnNext:
    case fnPrior:
    case fnFirst:
    case fnLast: {
        EkDataSet *dataSet = dataSetArgument(m_report, args.at(0), builtIn(index).name, expr);
        // Moves the dataset's current record, which later reads of its fields will see. No result
        // is written.
        if (index == fnNext) dataSet->next();
        else if (index == fnPrior) dataSet->prior();
        else if (index == fnFirst) dataSet->first();
        else dataSet->last();
        return;
    }
    case fnInt:
    case fnFrac: {
        requireSingle(args.at(0), ekdtNumber, index == fnInt ? "INT" : "FRAC", expr);
        const double value = numberOf(args.at(0));
        // Both cut towards zero: for -2.7 INT gives -2 and FRAC gives about -0.7, so the two parts
        // add up to the value.
        out(result).SetAsFloat(index == fnInt ? std::trunc(value) : value - std::trunc(value));
        return;
    }
    case fnRound:
        for (int i = 0; i < args.size(); ++i)
            requireAt(args, i, ekdtNumber, roundMessages[i], expr);
        // Without a second argument it rounds to a whole number; a fractional number of decimals
        // is cut off.
        out(result).SetAsFloat(roundHalfAway(numberOf(args.at(0)), args.size() == 2 ? int(std::trunc(numberOf(args.at(1)))) : 0));
        return;
    case fnNow:
        out(result).SetAsDateTime(QDateTime::currentDateTime());
        return;
    case fnDate:
        out(result).SetAsDate(QDate::currentDate());
        return;
    case fnTime:
        // The time of day is tied to 30 December 1899, the same date as in stringToDateTime, so
        // values from TIME and STRTOTIME can be compared.
        out(result).setAsDays(EkValueText::toDays(QDateTime(QDate(1899, 12, 30), QTime::currentTime())));
        return;
    case fnDateToStr: case fnDateTimeToStr: case fnTimeToStr:
    case fnYear: case fnMonth: case fnDay: case fnSYear: case fnSMonth: case fnSDay: case fnDtos: {
        requireSingle(args.at(0), ekdtDateTime, builtIn(index).name, expr);
        // One conversion from the day number serves the whole group; the inner switch just picks
        // the part and its form.
        const QDateTime value = EkValueText::fromDays(daysOf(args.at(0)));
        const QDate date = value.date();
        switch (index) {
        case fnDateToStr: out(result).SetAsString(settings.dateText(date)); break;
        case fnDateTimeToStr: out(result).SetAsString(settings.dateTimeText(value)); break;
        case fnTimeToStr: out(result).SetAsString(settings.timeText(value.time())); break;
        case fnYear: out(result).SetAsInteger(date.year()); break;
        case fnMonth: out(result).SetAsInteger(date.month()); break;
        case fnDay: out(result).SetAsInteger(date.day()); break;
        // Padded with zeros to a fixed width, so year 987 gives "0987" and the texts sort like the
        // numbers.
        case fnSYear: out(result).SetAsString(QString::number(date.year()).rightJustified(4, QLatin1Char('0'))); break;
        case fnSMonth: out(result).SetAsString(QString::number(date.month()).rightJustified(2, QLatin1Char('0'))); break;
        case fnSDay: out(result).SetAsString(QString::number(date.day()).rightJustified(2, QLatin1Char('0'))); break;
        // DTOS: the eight-digit form that STOD reads back.
        default: out(result).SetAsString(date.toString(QStringLiteral("yyyyMMdd"))); break;
        }
        return;
    }
    case fnStrToDate:
    case fnStrToDateTime:
    case fnStrToTime:
        requireSingle(args.at(0), ekdtString, builtIn(index).name, expr);
        out(result).setAsDays(EkValueText::toDays(stringToDateTime(index, textOf(args.at(0)), settings)));
        return;
    case fnStod:
        requireSingle(args.at(0), ekdtString, "STOD", expr);
        out(result).SetAsDate(stodDate(textOf(args.at(0)), expr));
        return;
    case fnFormatFloat:
        requireAt(args, 0, ekdtString, formatFloatMessages[0], expr);
        requireAt(args, 1, ekdtNumber, formatFloatMessages[1], expr);
        // The picture comes first and the number second; blanks around the formatted text are
        // removed.
        out(result).SetAsString(EkFloatFormat::formatFloat(textOf(args.at(0)), numberOf(args.at(1)), settings).trimmed());
        return;
    case fnPower:
    case fnIntPower: {
        const OperandMessages *messages = index == fnPower ? powerMessages : intPowerMessages;
        requireAt(args, 0, ekdtNumber, messages[0], expr);
        requireAt(args, 1, ekdtNumber, messages[1], expr);
        const double base = numberOf(args.at(0));
        const double exponent = numberOf(args.at(1));
        // INTPOWER cuts the exponent to a whole number, so 2 with 3.9 gives 8; POWER uses the
        // fraction.
        out(result).SetAsFloat(index == fnPower ? power(base, exponent) : powerBySquaring(base, qint64(std::trunc(exponent))));
        return;
    }
    case fnIifTest:
        // The type of the condition is checked here. The fnIif case reads its first argument
        // without a check of its own.
        requireType(args.at(0), ekdtBoolean, QLatin1String(iifTestMessages.unknown), QLatin1String(iifTestMessages.expected), expr);
        out(result).SetAsBoolean(boolOf(args.at(0)));
        return;
    case fnIif: {
        const bool taken = boolOf(args.at(0));
        const EkValue &branch = args.at(taken ? 1 : 2);
        // An empty branch gives empty text of unknown type and no error. Just the chosen branch is
        // examined, so an untyped operand in the other one goes unnoticed.
        if (branch.isEmpty()) {
            out(result).setValueText(QString(), ekdtUnknown);
        } else if (!branch.isFieldOrVariable()) {
            raise(QStringLiteral("%1 operand type unknown. Function \"IIF\", expression ").arg(taken ? QStringLiteral("Second") : QStringLiteral("Third")) + expr);
        } else if (branch.isVariable()) {
            // Text and type are copied as they stand, which also carries over a variable of
            // unknown type; assignValue would leave the result untouched for it.
            out(result).setValueText(branch.variable->valueText(), branch.variable->DataType());
        } else {
            assignValue(out(result), branch);
        }
        return;
    }
    case fnPos:
        requireAt(args, 0, ekdtString, posMessages[0], expr);
        requireAt(args, 1, ekdtString, posMessages[1], expr);
        // The text searched for is the first argument, and positions count from 1: "lo" in "Hello"
        // gives 4. A miss gives -1 + 1 = 0, and so does an empty search text, which indexOf would
        // find at the start.
        out(result).SetAsInteger(textOf(args.at(0)).isEmpty() ? 0 : textOf(args.at(1)).indexOf(textOf(args.at(0))) + 1);
        return;
    default:
        return;
    }
}
