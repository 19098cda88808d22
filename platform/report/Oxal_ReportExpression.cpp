/*
 * Compiles the text of a report expression into a tree of const nodes and evaluates such a tree to
 * a QVariant. Parser keeps one token from Lexer at hand and descends from "or" to single operands,
 * each level building its nodes from the level that binds tighter. Fields, variables and functions
 * that are not built in are asked from the context passed to evaluate, so one tree can be
 * evaluated repeatedly. The helpers for numbers, display text and truth settle how mixed types
 * behave. Syntax errors and division by zero are thrown as TOxalReportError.
 */
#include "Oxal_ReportExpression.h"

#include "Oxal_ReportError.h"

#include <Oxal_ScriptDate.h>
#include <Oxal_ScriptFormat.h>

#include <QDateTime>
#include <QList>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using ExprPtr = std::shared_ptr<const TOxalReportExpr>;

class Constant : public TOxalReportExpr
{
public:
    explicit Constant(QVariant value)
        : m_value(std::move(value))
    {
    }
    QVariant evaluate(TOxalReportExprContext &) const override { return m_value; }

private:
    QVariant m_value;
};

// The names are kept as written and looked up at evaluation, so compiling does not notice an
// unknown data set or field.
class FieldRef : public TOxalReportExpr
{
public:
    FieldRef(QString dataSet, QString field)
        : m_dataSet(std::move(dataSet))
        , m_field(std::move(field))
    {
    }
    QVariant evaluate(TOxalReportExprContext &context) const override
    {
        return context.fieldValue(m_dataSet, m_field);
    }

private:
    QString m_dataSet;
    QString m_field;
};

class VariableRef : public TOxalReportExpr
{
public:
    explicit VariableRef(QString name)
        : m_name(std::move(name))
    {
    }
    QVariant evaluate(TOxalReportExprContext &context) const override { return context.variable(m_name); }

private:
    QString m_name;
};

// Bool counts as a number, so true + 1 is 2 and true = 1 holds. Dates and strings of digits do
// not; compareValues tests for dates separately.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double dateTimeNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return OxalScriptDate::fromQDateTime(QDateTime(value.toDate(), QTime(0, 0)));
    if (value.typeId() == QMetaType::QDateTime)
        return OxalScriptDate::fromQDateTime(value.toDateTime());
    return value.toDouble();
}

// Strings are trimmed and read with the Greek settings, unlike literals in the expression, where
// Lexer takes "." as the decimal point. An invalid QVariant gives 0.
double toNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return dateTimeNumber(value);
    if (value.typeId() == QMetaType::QString) {
        double number = 0;
        OxalScriptFormat::tryStrToFloat(value.toString().trimmed(), number, TOxalScriptFormatSettings::greek());
        return number;
    }
    return value.toDouble();
}

QVariant numberValue(double number)
{
    // Whole results become qint64, so 2.5 + 2.5 gives the integer 5. The bound lies below 2^53,
    // about 9.007e15, up to which a double holds each integer exactly; larger values and
    // infinities stay double.
    if (std::floor(number) == number && std::fabs(number) < 9e15)
        return QVariant(qint64(number));
    return QVariant(number);
}

using Binary = std::function<QVariant(const QVariant &, const QVariant &)>;

// Both operands are evaluated before m_op runs, and C++ leaves open which of them goes first. An
// operator that may skip an operand needs a class of its own, as LogicalOp has.
class BinaryOp : public TOxalReportExpr
{
public:
    BinaryOp(ExprPtr left, ExprPtr right, Binary op)
        : m_left(std::move(left))
        , m_right(std::move(right))
        , m_op(std::move(op))
    {
    }
    QVariant evaluate(TOxalReportExprContext &context) const override
    {
        return m_op(m_left->evaluate(context), m_right->evaluate(context));
    }

private:
    ExprPtr m_left, m_right;
    Binary m_op;
};

// "and" and "or" look at their right side only when it can change the answer.
class LogicalOp : public TOxalReportExpr
{
public:
    LogicalOp(ExprPtr left, ExprPtr right, bool isAnd)
        : m_left(std::move(left))
        , m_right(std::move(right))
        , m_isAnd(isAnd)
    {
    }
    QVariant evaluate(TOxalReportExprContext &context) const override
    {
        const bool left = Oxal_ReportIsTrue(m_left->evaluate(context));
        // For "and" a false left side settles the answer, for "or" a true one, and in both cases
        // the left value is itself the result. In "qty <> 0 and 10 / qty > 1" a qty of 0 stops
        // here, before the division could throw.
        if (left != m_isAnd)
            return left;
        return Oxal_ReportIsTrue(m_right->evaluate(context));
    }

private:
    ExprPtr m_left, m_right;
    bool m_isAnd;
};

class UnaryOp : public TOxalReportExpr
{
public:
    UnaryOp(ExprPtr operand, bool negate)
        : m_operand(std::move(operand))
        , m_negate(negate)
    {
    }
    QVariant evaluate(TOxalReportExprContext &context) const override
    {
        const QVariant value = m_operand->evaluate(context);
        // Minus converts its operand to a number first, whatever its type; "not" judges it by
        // Oxal_ReportIsTrue and gives a bool.
        return m_negate ? numberValue(-toNumber(value)) : QVariant(!Oxal_ReportIsTrue(value));
    }

private:
    ExprPtr m_operand;
    bool m_negate;
};

// Backs IIF, evaluating just the chosen branch. A Call would evaluate all arguments first, so
// IIF(qty = 0, 0, 10 / qty) would throw for a qty of 0 instead of giving 0.
class Conditional : public TOxalReportExpr
{
public:
    Conditional(ExprPtr test, ExprPtr whenTrue, ExprPtr whenFalse)
        : m_test(std::move(test))
        , m_whenTrue(std::move(whenTrue))
        , m_whenFalse(std::move(whenFalse))
    {
    }
    QVariant evaluate(TOxalReportExprContext &context) const override
    {
        return Oxal_ReportIsTrue(m_test->evaluate(context)) ? m_whenTrue->evaluate(context)
                                                            : m_whenFalse->evaluate(context);
    }

private:
    ExprPtr m_test, m_whenTrue, m_whenFalse;
};

using Function = std::function<QVariant(const QList<QVariant> &)>;
using ContextFunction = std::function<QVariant(TOxalReportExprContext &, const QList<QVariant> &)>;

class Call : public TOxalReportExpr
{
public:
    Call(QList<ExprPtr> args, ContextFunction function)
        : m_args(std::move(args))
        , m_function(std::move(function))
    {
    }
    QVariant evaluate(TOxalReportExprContext &context) const override
    {
        QList<QVariant> values;
        values.reserve(m_args.size());
        // Arguments are evaluated from left to right, all before the function is entered, so an
        // error in one keeps the function from running.
        for (const ExprPtr &arg : m_args)
            values << arg->evaluate(context);
        return m_function(context, values);
    }

private:
    QList<ExprPtr> m_args;
    ContextFunction m_function;
};

int compareValues(const QVariant &left, const QVariant &right)
{
    // Numbers and dates compare as numbers when both sides are one or the other. Otherwise both
    // sides become display text and compare character by character, case included: 10 is greater
    // than 9, but the string '10' is less than the number 9, because "1" sorts before "9". An
    // invalid value shows as empty text and so equals ''.
    const bool numeric = (isNumber(left) || left.typeId() == QMetaType::QDate || left.typeId() == QMetaType::QDateTime)
        && (isNumber(right) || right.typeId() == QMetaType::QDate || right.typeId() == QMetaType::QDateTime);
    if (numeric) {
        const double a = toNumber(left), b = toNumber(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return Oxal_ReportDisplayText(left).compare(Oxal_ReportDisplayText(right));
}

// Turns the negative, zero or positive result of compareValues into a bool; parseComparison
// supplies one test for each operator.
Binary comparison(std::function<bool(int)> test)
{
    return [test](const QVariant &a, const QVariant &b) { return QVariant(test(compareValues(a, b))); };
}

QVariant add(const QVariant &a, const QVariant &b)
{
    // Addition needs a number on both sides, otherwise the display texts are joined: 2 + 3 is 5,
    // 'No ' + 5 is "No 5", and '2' + 3 is "23", since strings are not converted here.
    if (isNumber(a) && isNumber(b))
        return numberValue(toNumber(a) + toNumber(b));
    return Oxal_ReportDisplayText(a) + Oxal_ReportDisplayText(b);
}

// One built-in function. The name has to be in capitals, because Parser::call compares it with the
// upper-cased name from the expression. The arity is checked there too, while compiling, so the
// lambdas index their arguments without testing the length.
struct FunctionDef
{
    const char16_t *name;
    int arity;
    Function function;
};

const QList<FunctionDef> &functions()
{
    static const QList<FunctionDef> list = {
        {u"COPY", 3,
         [](const QList<QVariant> &a) {
             // Positions count from 1, while mid counts from 0: COPY('ABCDE', 2, 3) becomes mid(1,
             // 3) and gives "BCD". A start below 1 is raised to 1. A negative count becomes 0,
             // because mid would take a length of -1 as "up to the end".
             const qint64 start = std::max<qint64>(1, qint64(toNumber(a[1])));
             const qint64 count = std::max<qint64>(0, qint64(toNumber(a[2])));
             return QVariant(Oxal_ReportDisplayText(a[0]).mid(start - 1, count));
         }},
        {u"TRIM", 1, [](const QList<QVariant> &a) { return QVariant(Oxal_ReportDisplayText(a[0]).trimmed()); }},
        {u"UPPERCASE", 1, [](const QList<QVariant> &a) { return QVariant(Oxal_ReportDisplayText(a[0]).toUpper()); }},
        {u"FORMATFLOAT", 2,
         [](const QList<QVariant> &a) {
             return QVariant(OxalScriptFormat::formatFloat(Oxal_ReportDisplayText(a[0]), toNumber(a[1]),
                                                           TOxalScriptFormatSettings::greek()));
         }},
        {u"FORMATDATETIME", 2,
         [](const QList<QVariant> &a) {
             // A null date prints as nothing; without this test an invalid value would be
             // formatted as date number 0.
             if (a[1].isNull())
                 return QVariant(QString());
             return QVariant(OxalScriptFormat::formatDateTime(Oxal_ReportDisplayText(a[0]), dateTimeNumber(a[1]),
                                                              TOxalScriptFormatSettings::greek()));
         }},
        {u"DATETOSTR", 1,
         [](const QList<QVariant> &a) {
             if (a[0].isNull())
                 return QVariant(QString());
             const auto &greek = TOxalScriptFormatSettings::greek();
             return QVariant(OxalScriptFormat::formatDateTime(greek.shortDateFormat, dateTimeNumber(a[0]), greek));
         }},
    };
    return list;
}

// String is a value in single quotes. Quoted is text in double quotes, which the parser accepts
// only as a field name after a dot. Reference carries the trimmed text between "<" and ">".
enum class TokenKind { End, Number, String, Quoted, Name, Symbol, Reference };

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text;
    double number = 0;
};

// Reads the expression's text one token at a time; "<" opens a reference
// only where an operand is expected, which the parser tells it.
class Lexer
{
public:
    explicit Lexer(const QString &text)
        : m_text(text)
    {
    }

    // In "<Total> < 5" the first "<" comes where an operand must start and opens a reference; the
    // second follows an operand and becomes a symbol. At the end of the text the default token, of
    // kind End, is returned however often this is called.
    Token next(bool operandExpected)
    {
        skipBlanks();
        Token token;
        if (m_pos >= m_text.size())
            return token;
        const QChar c = m_text.at(m_pos);
        if (c.isDigit())
            return number();
        if (c == u'\'')
            return quoted(u'\'', TokenKind::String);
        if (c == u'"')
            return quoted(u'"', TokenKind::Quoted);
        if (c == u'<' && operandExpected)
            return reference();
        if (c.isLetter() || c == u'_')
            return name();
        return symbol();
    }

    [[noreturn]] void fail(const QString &what) const
    {
        throw TOxalReportError(u"Σφάλμα στην έκφραση «%1»: %2"_s.arg(m_text, what));
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    Token number()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == u'.'))
            ++m_pos;
        Token token{TokenKind::Number, m_text.mid(start, m_pos - start)};
        bool ok = false;
        token.number = token.text.toDouble(&ok);
        if (!ok)
            fail(u"λάθος αριθμός %1"_s.arg(token.text));
        return token;
    }

    // Pascal's doubled quote stands for one quote inside the text.
    Token quoted(QChar quote, TokenKind kind)
    {
        Token token;
        token.kind = kind;
        ++m_pos;
        while (true) {
            if (m_pos >= m_text.size())
                fail(u"κείμενο χωρίς τέλος"_s);
            const QChar c = m_text.at(m_pos++);
            if (c == quote) {
                // In 'it''s' the quote after "t" is followed by another, so one quote joins the
                // text and reading goes on. The last quote has no twin and ends the token.
                if (m_pos < m_text.size() && m_text.at(m_pos) == quote) {
                    token.text += quote;
                    ++m_pos;
                    continue;
                }
                return token;
            }
            token.text += c;
        }
    }

    Token reference()
    {
        // Runs to the first ">", even one within double quotes, so a name in a reference cannot
        // contain that character.
        const qsizetype close = m_text.indexOf(u'>', m_pos);
        if (close < 0)
            fail(u"«<» χωρίς «>»"_s);
        Token token{TokenKind::Reference, m_text.mid(m_pos + 1, close - m_pos - 1).trimmed()};
        m_pos = close + 1;
        return token;
    }

    Token name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'_'))
            ++m_pos;
        // One trailing "#" belongs to the name, which makes Page# a single token.
        if (m_pos < m_text.size() && m_text.at(m_pos) == u'#')
            ++m_pos;
        return Token{TokenKind::Name, m_text.mid(start, m_pos - start)};
    }

    Token symbol()
    {
        // The pairs are tried first, or "<=" would come out as "<" and "=". A character that fits
        // no other rule also ends up here as a symbol of its own, and the parser refuses it where
        // it has no use for it.
        static const QStringList twoChars = {u"<>"_s, u"<="_s, u">="_s};
        const QString pair = m_text.mid(m_pos, 2);
        if (twoChars.contains(pair)) {
            m_pos += 2;
            return Token{TokenKind::Symbol, pair};
        }
        return Token{TokenKind::Symbol, QString(m_text.at(m_pos++))};
    }

    // Held by reference, so the string has to outlive the lexer. Oxal_CompileReportExpr sees to
    // that: its Parser is a temporary, gone before the call returns.
    const QString &m_text;
    qsizetype m_pos = 0;
};

class Parser
{
public:
    explicit Parser(const QString &text)
        : m_lexer(text)
    {
        // Loads the first token. The parse methods expect their first token in m_token and leave
        // there the first one they did not use. An expression starts with an operand, hence true.
        advance(true);
    }

    ExprPtr parseAll()
    {
        ExprPtr expr = parseOr();
        // parseOr stops at the first token it cannot use without complaint, so text left over,
        // such as the "5" in "3 5", has to be refused here.
        if (m_token.kind != TokenKind::End)
            m_lexer.fail(u"περίσσιο «%1»"_s.arg(m_token.text));
        return expr;
    }

private:
    // Every level of nesting passes here, so that the depth has one bound.
    struct Depth
    {
        explicit Depth(Parser &parser)
            : m_parser(parser)
        {
            // When the bound is passed, fail throws out of the constructor and the destructor does
            // not run, so the count stays raised. That has no effect, as the exception ends the
            // whole parse.
            if (++m_parser.m_depth > OxalReportExprMaxDepth)
                m_parser.m_lexer.fail(u"πάνω από %1 επίπεδα φωλιάσματος"_s.arg(OxalReportExprMaxDepth));
        }
        ~Depth() { --m_parser.m_depth; }
        Parser &m_parser;
    };

    void advance(bool operandExpected) { m_token = m_lexer.next(operandExpected); }
    bool isSymbol(const QString &symbol) const
    {
        return m_token.kind == TokenKind::Symbol && m_token.text == symbol;
    }
    bool isWord(const QString &word) const
    {
        return m_token.kind == TokenKind::Name && m_token.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    void expect(const QString &symbol, bool operandNext)
    {
        if (!isSymbol(symbol))
            m_lexer.fail(u"αναμενόταν «%1»"_s.arg(symbol));
        advance(operandNext);
    }

    // The loosest level, and the one that brackets and arguments start again from. Both "or" and
    // "and" bind looser than comparisons, so "qty > 1 and qty < 5" needs no brackets.
    ExprPtr parseOr()
    {
        Depth depth(*this);
        ExprPtr left = parseAnd();
        while (isWord(u"or"_s)) {
            advance(true);
            left = std::make_shared<LogicalOp>(left, parseAnd(), false);
        }
        return left;
    }

    ExprPtr parseAnd()
    {
        ExprPtr left = parseComparison();
        while (isWord(u"and"_s)) {
            advance(true);
            left = std::make_shared<LogicalOp>(left, parseComparison(), true);
        }
        return left;
    }

    ExprPtr parseComparison()
    {
        static const QList<std::pair<QString, Binary>> operators = {
            {u"="_s, comparison([](int c) { return c == 0; })},  {u"<>"_s, comparison([](int c) { return c != 0; })},
            {u"<"_s, comparison([](int c) { return c < 0; })},   {u">"_s, comparison([](int c) { return c > 0; })},
            {u"<="_s, comparison([](int c) { return c <= 0; })}, {u">="_s, comparison([](int c) { return c >= 0; })},
        };
        ExprPtr left = parseSum();
        // isSymbol compares the whole token, so "<" does not match "<=" and the order of the table
        // is free. The first match returns, so comparisons do not chain: in "1 = 1 = 1" the second
        // "=" is left over and refused.
        for (const auto &[symbol, op] : operators) {
            if (isSymbol(symbol)) {
                advance(true);
                return std::make_shared<BinaryOp>(left, parseSum(), op);
            }
        }
        return left;
    }

    ExprPtr parseSum()
    {
        ExprPtr left = parseProduct();
        while (isSymbol(u"+"_s) || isSymbol(u"-"_s)) {
            // Noted before advance replaces the token. The loop groups from the left: 10 - 4 - 3
            // is built as (10 - 4) - 3 and gives 3.
            const bool plus = isSymbol(u"+"_s);
            advance(true);
            ExprPtr right = parseProduct();
            left = plus ? std::make_shared<BinaryOp>(left, right, add)
                        : std::make_shared<BinaryOp>(left, right, [](const QVariant &a, const QVariant &b) {
                              return numberValue(toNumber(a) - toNumber(b));
                          });
        }
        return left;
    }

    ExprPtr parseProduct()
    {
        ExprPtr left = parseUnary();
        while (isSymbol(u"*"_s) || isSymbol(u"/"_s) || isWord(u"div"_s) || isWord(u"mod"_s)) {
            // Copied into the lambda, which lives on in the tree after the parser has gone. Lower
            // case lets DIV and Mod match the tests below.
            const QString op = m_token.text.toLower();
            advance(true);
            ExprPtr right = parseUnary();
            left = std::make_shared<BinaryOp>(left, right, [op](const QVariant &a, const QVariant &b) {
                const double x = toNumber(a), y = toNumber(b);
                if (op == u"*")
                    return numberValue(x * y);
                // Guards "/", "div" and "mod" alike, and at evaluation, because the divisor may
                // come from a field.
                if (y == 0)
                    throw TOxalReportError(u"Διαίρεση με το μηδέν"_s);
                if (op == u"/")
                    return QVariant(x / y);
                // "div" cuts towards zero and "mod" takes the sign of the left side: -7 div 2 is
                // -3 and -7 mod 2 is -1. Operands are not rounded first, so 7.5 mod 2 is 1.5.
                return op == u"div" ? numberValue(std::trunc(x / y)) : numberValue(std::fmod(x, y));
            });
        }
        return left;
    }

    ExprPtr parseUnary()
    {
        if (isSymbol(u"-"_s) || isWord(u"not"_s)) {
            // Signs and "not" recurse here without passing through parseOr, so they need a level
            // of their own for a long run of them to meet the bound. They bind tighter than the
            // other operators: "not paid = true" means (not paid) = true.
            Depth depth(*this);
            const bool negate = isSymbol(u"-"_s);
            advance(true);
            return std::make_shared<UnaryOp>(parseUnary(), negate);
        }
        return parsePrimary();
    }

    ExprPtr parsePrimary()
    {
        // A copy, because advance overwrites m_token. Once an operand has been read,
        // advance(false) makes a following "<" a comparison.
        const Token token = m_token;
        switch (token.kind) {
        case TokenKind::Number:
            advance(false);
            return std::make_shared<Constant>(numberValue(token.number));
        case TokenKind::String:
            advance(false);
            return std::make_shared<Constant>(token.text);
        case TokenKind::Reference:
            advance(false);
            return reference(token.text);
        case TokenKind::Name:
            return named();
        case TokenKind::Symbol:
            if (token.text == u"(") {
                advance(true);
                ExprPtr inner = parseOr();
                expect(u")"_s, false);
                return inner;
            }
            break;
        default:
            break;
        }
        m_lexer.fail(token.kind == TokenKind::End ? u"λείπει τελεστέος"_s : u"απρόσμενο «%1»"_s.arg(token.text));
    }

    // Inside "<…>": DataSet."FIELD", DataSet.FIELD, or a variable's name.
    ExprPtr reference(const QString &text)
    {
        // Splits at the first dot, so Orders."Net.Total" gives the data set Orders and the field
        // Net.Total. The length test below keeps a lone quote from counting as both the opening
        // and the closing one.
        const qsizetype dot = text.indexOf(u'.');
        if (dot < 0)
            return std::make_shared<VariableRef>(text);
        QString field = text.mid(dot + 1).trimmed();
        if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
            field = field.mid(1, field.size() - 2);
        return std::make_shared<FieldRef>(text.left(dot).trimmed(), field);
    }

    ExprPtr named()
    {
        const QString name = m_token.text;
        advance(false);
        // Settled before a dot or bracket is looked for, so outside "<…>" neither word can name a
        // variable, data set or function.
        if (name.compare(u"true"_s, Qt::CaseInsensitive) == 0 || name.compare(u"false"_s, Qt::CaseInsensitive) == 0)
            return std::make_shared<Constant>(name.compare(u"true"_s, Qt::CaseInsensitive) == 0);
        if (isSymbol(u"."_s)) {
            advance(false);
            if (m_token.kind != TokenKind::Quoted && m_token.kind != TokenKind::Name)
                m_lexer.fail(u"λείπει το όνομα πεδίου μετά το «%1.»"_s.arg(name));
            const QString field = m_token.text;
            advance(false);
            return std::make_shared<FieldRef>(name, field);
        }
        if (isSymbol(u"("_s))
            return call(name);
        return std::make_shared<VariableRef>(name);
    }

    ExprPtr call(const QString &name)
    {
        advance(true);
        QList<ExprPtr> args;
        if (!isSymbol(u")"_s)) {
            args << parseOr();
            while (isSymbol(u","_s)) {
                advance(true);
                args << parseOr();
            }
        }
        expect(u")"_s, false);
        // IIF comes first, then the built-in functions, then the context. A script function with
        // the name of a built-in one is therefore not reached, and a wrong argument count for a
        // built-in fails here instead of being passed on. The context gets the name as it was
        // written.
        const QString upper = name.toUpper();
        if (upper == u"IIF") {
            if (args.size() != 3)
                m_lexer.fail(u"η IIF θέλει 3 ορίσματα"_s);
            return std::make_shared<Conditional>(args[0], args[1], args[2]);
        }
        for (const FunctionDef &def : functions()) {
            if (upper == QStringView(def.name)) {
                if (args.size() != def.arity)
                    m_lexer.fail(u"η %1 θέλει %2 ορίσματα"_s.arg(name).arg(def.arity));
                return std::make_shared<Call>(args, [function = def.function](TOxalReportExprContext &,
                                                                              const QList<QVariant> &values) {
                    return function(values);
                });
            }
        }
        // A function the template's script or the host answers: known only
        // once the report runs.
        return std::make_shared<Call>(args, [name](TOxalReportExprContext &context, const QList<QVariant> &values) {
            return context.call(name, values);
        });
    }

    Lexer m_lexer;
    Token m_token;
    // The whole expression's own level is 0: each bracket or argument list
    // inside it adds one.
    int m_depth = -1;
};

} // namespace

// Throws TOxalReportError when the text does not parse or nests too deeply. The tree keeps its own
// copies of names and strings, so the text may go afterwards.
std::shared_ptr<const TOxalReportExpr> Oxal_CompileReportExpr(const QString &text)
{
    return Parser(text).parseAll();
}

QString Oxal_ReportDisplayText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const auto &greek = TOxalScriptFormatSettings::greek();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Uses the bound of numberValue, so the cast to qint64 keeps the value. The "/" operator
        // leaves a double even for 6 / 3, and this is what prints it as "2".
        if (std::floor(number) == number && std::fabs(number) < 9e15)
            return QString::number(qint64(number));
        return OxalScriptFormat::floatToStr(number, greek);
    }
    case QMetaType::QDate:
        return OxalScriptFormat::formatDateTime(greek.shortDateFormat, dateTimeNumber(value), greek);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A time of exactly midnight is taken as no time, and the date is printed alone.
        const QString mask = moment.time() == QTime(0, 0) ? greek.shortDateFormat
                                                           : greek.shortDateFormat + u' ' + greek.longTimeFormat;
        return OxalScriptFormat::formatDateTime(mask, dateTimeNumber(value), greek);
    }
    case QMetaType::Bool:
        // Oxal_ReportIsTrue accepts this "True", so a bool that has been turned into text keeps
        // its meaning.
        return value.toBool() ? u"True"_s : u"False"_s;
    default:
        return value.toString();
    }
}

bool Oxal_ReportIsTrue(const QVariant &value)
{
    // A string is true only when it reads "true", in upper or lower case and without blanks around
    // it: '1' and 'yes' are false, although the number 1 is true. Dates and invalid values fall
    // through to false.
    if (value.typeId() == QMetaType::QString)
        return value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0;
    if (isNumber(value))
        return toNumber(value) != 0;
    return false;
}
