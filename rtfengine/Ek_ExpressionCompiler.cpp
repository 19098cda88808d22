/*
 * Turns expressions with operators into nested function calls, and takes calls and format wrappers
 * apart. CompileExpression reads tokens with NextOperand and NextOperator, checks which may stand
 * side by side, has toPostfix order them by priority and lets rewriteAsCalls build the call text.
 * ParseFunctionCall splits such a text into arguments and finds its function, whose index is
 * non-negative for one from m_udfList and negative for a built-in one. Bad syntax mostly surfaces
 * as EIllegalFunctionUse quoting the expression.
 */
#include "Ek_ExpressionCompiler.h"

#include "Ek_Chars.h"
#include "Ek_CommandBuffer.h"
#include "Ek_Exceptions.h"
#include "Ek_FunctionTable.h"
#include "Ek_Quotes.h"
#include "Ek_UDF.h"

using namespace EkFunctionTable;

namespace {

bool isNameStart(QChar c)
{
    // Every character from U+00C0 up is taken as a letter, which lets in accented Latin, Greek and
    // Cyrillic names.
    return EkChars::isLetter(c) || c == QLatin1Char('_') || c.unicode() >= 0xC0;
}

// A space counts, so "First Name" is read as one name.
bool isNameChar(QChar c)
{
    return isNameStart(c) || EkChars::isDigit(c) || c == QLatin1Char(' ');
}

bool isDateLiteral(const QString &t)
{
    // The length is tested first, so the fixed positions below exist. The shape alone decides:
    // digits are not checked against the calendar, and more text may follow the closing brace.
    if (t.size() < 12 || t.at(0) != QLatin1Char('{') || t.at(5) != QLatin1Char('-')
        || t.at(8) != QLatin1Char('-') || t.at(11) != QLatin1Char('}'))
        return false;
    for (int i : {1, 2, 3, 4, 6, 7, 9, 10})
        if (!EkChars::isDigit(t.at(i)))
            return false;
    return true;
}

// Length of the number literal at the start of `t`, 0 when there is none.
int numberLength(const QString &t)
{
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    bool dot = false;
    while (i < n && (EkChars::isDigit(t.at(i)) || (t.at(i) == QLatin1Char('.') && !dot))) {
        dot = dot || t.at(i) == QLatin1Char('.');
        ++i;
    }
    if (i < n && (t.at(i) == QLatin1Char('E') || t.at(i) == QLatin1Char('e'))) {
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ++i;
        while (i < n && EkChars::isDigit(t.at(i)))
            ++i;
    }
    // The last character taken must be a digit, so "+", "5." and "1E" are no numbers, while ".5"
    // gives 2 and "-1.5E3*A" gives 6.
    return i > 0 && EkChars::isDigit(t.at(i - 1)) ? i : 0;
}

// Index just past the closing character of the quote opened at `from`, -1 when unclosed.
int quoteEnd(const QString &t, int from)
{
    const QChar open = t.at(from);
    // The opening character decides which characters may close the quote.
    for (int i = from + 1; i < t.size(); ++i)
        if (EkQuotes::IsClosingQuote(open, t.at(i)))
            return i + 1;
    return -1;
}

// Index of the ")" matching the "(" at `from`, outside string literals; -1 when none.
int matchingBracket(const QString &t, int from)
{
    int depth = 0;
    for (int i = from; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (EkQuotes::IsQuoteChar(c)) {
            // Quoted text is jumped over as a whole, so a ")" inside a string does not count. The
            // loop's own increment then steps past the quote, hence end - 1.
            const int end = quoteEnd(t, i);
            if (end < 0)
                return -1;
            i = end - 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Tells a text that opens with an operator allowed in front of an operand from one that cannot be
// read. The text must not be empty.
int prefixOrNone(const QString &t)
{
    const QChar c = t.at(0);
    return QStringLiteral("!(+-").contains(c) ? operandStartsWithPrefix : operandNone;
}

// A field after a name at `sep` (":" or "."): alias:field, or alias:(n) by position.
int readField(const QString &t, int sep, bool dotAsColon, QString &token, QString &rest)
{
    const int n = int(t.size());
    const QChar separator = t.at(sep);
    const QString alias = t.left(sep);
    // With dotAsColon the token is rewritten as well as reclassified: "People.NAME" becomes
    // "People:NAME" of kind ckField.
    const bool colon = separator == QLatin1Char(':') || dotAsColon;
    const QChar written = colon ? QLatin1Char(':') : QLatin1Char('.');
    const int kind = colon ? ckField : ckDotField;
    if (sep + 1 < n && isNameChar(t.at(sep + 1)) && t.at(sep + 1) != QLatin1Char(' ')) {
        int k = sep + 1;
        while (k < n && isNameChar(t.at(k)))
            ++k;
        token = alias + written + t.mid(sep + 1, k - sep - 1);
        rest = t.mid(k);
        return kind;
    }
    if (sep + 1 < n && t.at(sep + 1) == QLatin1Char('(')) {
        int k = sep + 2;
        while (k < n && EkChars::isDigit(t.at(k)))
            ++k;
        // At least one digit and the closing bracket are required, as in "People:(2)".
        if (k > sep + 2 && k < n && t.at(k) == QLatin1Char(')')) {
            token = alias + written + t.mid(sep + 1, k - sep);
            rest = t.mid(k + 1);
            return kind;
        }
    }
    // Token and rest are untouched at this point, so the caller can go on to another reading.
    return 0;
}

// For an operand just the text matters; priority and operands are filled from the operator table
// for operators.
struct Token {
    QString text;
    bool operand = false;
    int priority = 0;
    int operands = 0;
};

bool isOneOf(const QString &text, std::initializer_list<const char *> set)
{
    for (const char *s : set)
        if (text == QLatin1String(s))
            return true;
    return false;
}

// Whether operator `q` may follow operator `p` (the start counts as "(").
bool mayFollow(const QString &p, const QString &q)
{
    // After an arithmetic operator, a comparison or an assignment, an operator may follow only if
    // it begins an operand: a bracket or a sign.
    if (isOneOf(p, {"%", "*", "+", "-", "/", "<", ">", "=", "<=", ">=", "=>", "<>", "!=", ":="}))
        return isOneOf(q, {"(", "u+", "u-"});
    if (isOneOf(p, {"&&", "||", "!"}))
        return isOneOf(q, {"!", "("});
    if (isOneOf(p, {"u+", "u-"}))
        return q == QLatin1String("(");
    if (p == QLatin1String("("))
        return isOneOf(q, {"u+", "u-", "!", "("});
    // What remains is ")", after which a binary operator or another ")" may come.
    return !isOneOf(q, {"u+", "u-", "!", "("});
}

// Decides how NextOperator reads "+" and "-". After an operand or ")" they are binary; after the
// operators listed here they are signs.
bool unaryAfter(const Token &previous)
{
    return !previous.operand
        && isOneOf(previous.text, {"%", "*", "/", "+", "-", "(", "<", ">", "=", "<=", ">=", "=>", "<>", "!=", ":="});
}

Token operatorToken(const QString &text)
{
    // The entry is used without a test, so the text must be one the operator table holds, such as
    // a token from NextOperator.
    const OperatorEntry *entry = findOperator(text);
    return Token{text, false, entry->priority, entry->operands};
}

// Operands go straight to the output while operators wait on a stack until one that binds no
// tighter arrives. Brackets steer the order and are not put out.
QList<Token> toPostfix(const QList<Token> &tokens)
{
    QList<Token> out;
    QList<Token> stack;
    for (const Token &t : tokens) {
        if (t.operand) {
            out.append(t);
        } else if (t.text == QLatin1String(")") && !stack.isEmpty() && stack.last().text == QLatin1String("(")) {
            stack.removeLast();
        } else if (t.text == QLatin1String("(") || t.operands == 1) {
            // Prefix operators bind to what follows them, so they never pop.
            stack.append(t);
        } else if (stack.isEmpty() || stack.last().priority < t.priority) {
            stack.append(t);
        } else {
            // Popping equal priorities too makes operators group from the left: A-B-C becomes A B
            // - C -. For ")" the loop depends on the table: "(" must rank below it, or the
            // matching bracket would be popped to the output, and the operators inside must not.
            while (!stack.isEmpty() && stack.last().priority >= t.priority)
                out.append(stack.takeLast());
            if (t.text != QLatin1String(")"))
                stack.append(t);
            else if (!stack.isEmpty() && stack.last().text == QLatin1String("("))
                stack.removeLast();
        }
    }
    while (!stack.isEmpty()) {
        const Token t = stack.takeLast();
        // A bracket still waiting at the end is dropped, not put out as an operator.
        if (t.text != QLatin1String("("))
            out.append(t);
    }
    return out;
}

QString rewriteAsCalls(const QList<Token> &postfix, const QString &expr)
{
    QStringList stack;
    for (const Token &t : postfix) {
        if (t.operand) {
            stack.append(t.text);
            continue;
        }
        if (stack.size() < t.operands)
            throw EIllegalFunctionUse(QStringLiteral("Cannot process an expression: ") + expr);
        // Operands come off the stack last first and are joined in that order, so the right one
        // becomes the first argument: postfix A B - turns into f(B,A), with f the function the
        // table gives for "-". Functions behind operators must expect this order.
        QStringList popped;
        for (int i = 0; i < t.operands; ++i)
            popped.append(stack.takeLast());
        stack.append(QLatin1String(findOperator(t.text)->function) + QLatin1Char('(') + popped.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    // Exactly one text has to remain, the call that encloses all others.
    if (stack.size() != 1)
        throw EIllegalFunctionUse(QStringLiteral("Cannot process an expression: ") + expr);
    return stack.first();
}

// Blanks around the number are dropped. Empty text, inner blanks or a value beyond int throw a
// plain EkException, not EIllegalFunctionUse.
int parseInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EkException(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

bool isNumericFormat(int code)
{
    return format(code).floatStyle != FloatStyle::None;
}

} // namespace

// Recognises the forms in a fixed order: date, boolean, number, string, then whatever begins with
// a name. The result is the kind, with the operand in token and the remainder in rest. When no
// operand is found, token is empty and rest holds the trimmed text.
int EkExpressionCompiler::NextOperand(const QString &text, QString &token, bool dotAsColon, QString &rest) const
{
    const QString t = text.trimmed();
    token.clear();
    rest = t;
    if (t.isEmpty() || QStringLiteral("):<>=*/%").contains(t.at(0)))
        return operandNone;
    if (isDateLiteral(t)) {
        token = t.left(12);
        rest = t.mid(12);
        return ckDate;
    }
    // Has to come before the names, or TRUE would be taken for a variable. Any case is accepted
    // and the token is always upper case.
    if (t.left(4).toUpper() == QLatin1String("TRUE") || t.left(5).toUpper() == QLatin1String("FALSE")) {
        token = t.left(4).toUpper() == QLatin1String("TRUE") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        rest = t.mid(token.size());
        return ckBoolean;
    }
    if (EkChars::isDigit(t.at(0)) || QStringLiteral("+-.").contains(t.at(0))) {
        // A sign without a number, as in "-A", falls through and is reported as a prefix, which
        // makes the caller read it as an operator.
        if (const int n = numberLength(t)) {
            token = t.left(n);
            rest = t.mid(n);
            return ckNumber;
        }
    }
    if (t.size() >= 2 && EkQuotes::IsQuoteChar(t.at(0))) {
        if (const int end = quoteEnd(t, 0); end > 0) {
            token = t.left(end);
            rest = t.mid(end);
            return ckString;
        }
    }
    if (!isNameStart(t.at(0)))
        return prefixOrNone(t);
    int i = 0;
    while (i < t.size() && isNameChar(t.at(i)))
        ++i;
    if (t.at(i - 1) == QLatin1Char(' '))
        return prefixOrNone(t);
    if (i == t.size() || !QStringLiteral("(:.").contains(t.at(i))) {
        token = t.left(i);
        rest = t.mid(i);
        return ckVariable;
    }
    if (t.at(i) == QLatin1Char('(')) {
        // The whole call is one operand, nested calls included. Its arguments are not examined
        // here; ParseFunctionCall splits them.
        const int close = matchingBracket(t, i);
        if (close < 0)
            return prefixOrNone(t);
        token = t.left(close + 1);
        rest = t.mid(close + 1);
        return ckFunction;
    }
    if (const int kind = readField(t, i, dotAsColon, token, rest))
        return kind;
    // In "X:=5" readField finds no field because "=" cannot start one. The name is then a
    // variable, and ":=" stays in rest for NextOperator.
    if (t.at(i) == QLatin1Char(':') && i + 2 < t.size() && t.at(i + 1) == QLatin1Char('=')) {
        token = t.left(i);
        rest = t.mid(i);
        return ckVariable;
    }
    return prefixOrNone(t);
}

bool EkExpressionCompiler::NextOperator(const QString &text, QString &token, bool unary, QString &rest)
{
    const QString t = text.trimmed();
    const QString two = t.left(2);
    // Pairs are tried first, otherwise "<=" would be read as "<" followed by "=".
    if (isOneOf(two, {":=", "&&", "||", "<=", "=>", ">=", "<>", "!="})) {
        token = two;
        rest = t.mid(2);
        return true;
    }
    // A lone "&", "|" or ":" fails here, with token and rest left unchanged.
    if (t.isEmpty() || !QStringLiteral("!%()*+-/<=>").contains(t.at(0)))
        return false;
    token = t.left(1);
    // Signs get names of their own, "u+" and "u-", so that the table can give them one operand and
    // their own priority.
    if (unary && (token == QLatin1String("+") || token == QLatin1String("-")))
        token.prepend(QLatin1Char('u'));
    rest = t.mid(1);
    return true;
}

QString EkExpressionCompiler::CompileExpression(const QString &expr, bool dotAsColon) const
{
    const QString cannot = QStringLiteral("Cannot process an expression: ") + expr;
    QList<Token> tokens;
    QString operands; // the operand tokens read so far, for the messages
    int depth = 0;

    QString token, rest;
    bool isOperator = false;
    const int first = NextOperand(expr, token, dotAsColon, rest);
    if (first == operandNone)
        throw EIllegalFunctionUse(cannot);
    if (first == operandStartsWithPrefix) {
        // The expression opens with an operator, so the same text is read again, this time with
        // "+" and "-" taken as signs.
        if (!NextOperator(expr, token, true, rest) || !isOneOf(token, {"u+", "u-", "!", "("}))
            throw EIllegalFunctionUse(cannot);
        isOperator = true;
    }

    // Each turn checks the pending token against the one before it, stores it, then reads the
    // next. The first token was read above, so tokens is never empty after the first turn.
    for (;;) {
        const QString where = tokens.isEmpty() ? QStringLiteral(" error at the beginning ") : QStringLiteral(" error after ");
        const Token *previous = tokens.isEmpty() ? nullptr : &tokens.last();
        if (!isOperator) {
            // Two operands in a row, or an operand right after ")", lack an operator between them.
            if (previous && (previous->operand || previous->text == QLatin1String(")")))
                throw EIllegalFunctionUse(cannot + where + operands + QStringLiteral(" operation expected"));
            tokens.append(Token{token, true, 0, 0});
            operands += token;
        } else {
            const QString notExpected = cannot + where + operands + QStringLiteral(" \"") + token + QStringLiteral("\" not expected");
            if (previous && previous->operand) {
                if (isOneOf(token, {"!", "("}))
                    throw EIllegalFunctionUse(notExpected);
            } else if (!mayFollow(previous ? previous->text : QStringLiteral("("), token)) {
                throw EIllegalFunctionUse(notExpected);
            }
            if (token == QLatin1String("(")) {
                ++depth;
            } else if (token == QLatin1String(")") && --depth < 0) {
                throw EIllegalFunctionUse(cannot + QStringLiteral(" - number of \")\" is more than number of \"(\" brackets"));
            }
            tokens.append(operatorToken(token));
        }

        const QString next = rest.trimmed();
        if (next.isEmpty())
            break;
        const QString errorAfter = cannot + QStringLiteral(" error after ") + operands;
        // Signs are on this list, so after the first token they always go to NextOperator. In
        // "A-2" that makes "-" an operator; read as an operand, "-2" would leave two operands side
        // by side.
        if (QStringLiteral("!%&()*+-/:<=>|").contains(next.at(0))) {
            if (!NextOperator(next, token, unaryAfter(tokens.last()), rest))
                throw EIllegalFunctionUse(errorAfter);
            isOperator = true;
        } else {
            if (NextOperand(next, token, dotAsColon, rest) == operandNone)
                throw EIllegalFunctionUse(errorAfter);
            isOperator = false;
        }
    }

    if (depth > 0)
        throw EIllegalFunctionUse(cannot + QStringLiteral(" \")\" expected"));
    // The last operator lacks its right side, as in "A+".
    if (!tokens.last().operand && tokens.last().text != QLatin1String(")"))
        throw EIllegalFunctionUse(QStringLiteral("Unexpected end of expression: ") + expr);

    const QList<Token> postfix = toPostfix(tokens);
    // Postfix ending in an operand means there was no operator at all. A lone name, "(A)" or a
    // single function call is therefore refused.
    if (postfix.isEmpty() || postfix.last().operand)
        throw EIllegalFunctionUse(QStringLiteral("Operation or function name missed in expression: ") + expr
                                  + QStringLiteral(", operand: ") + (postfix.isEmpty() ? QString() : postfix.last().text));
    return rewriteAsCalls(postfix, expr);
}

// Splits at commas outside quotes and brackets: "F(a,b),c" gives "F(a,b)" and "c". Pieces are not
// trimmed and may be empty, so "a," gives two, whereas blank text gives none. False means
// unbalanced brackets, with the pieces read so far left in the list.
bool EkExpressionCompiler::SplitArguments(const QString &text, QStringList &list)
{
    list.clear();
    if (text.trimmed().isEmpty())
        return true;
    // The added comma lets the last argument be closed by the same branch as the others.
    const QString s = text + QLatin1Char(',');
    QString piece;
    int depth = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (EkQuotes::IsQuoteChar(c)) {
            const int end = quoteEnd(s, i);
            // For an unclosed quote the stop lies just before the added comma, so that comma does
            // not end up in the argument.
            const int stop = end < 0 ? int(s.size()) - 1 : end;
            piece += s.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth < 0) {
            list.append(piece);
            return false;
        } else if (c == QLatin1Char(',') && depth == 0) {
            list.append(piece);
            piece.clear();
            continue;
        }
        piece += c;
    }
    if (depth > 0) {
        list.append(piece);
        return false;
    }
    // An unclosed quote runs to the end of the text: it is the last argument.
    if (!piece.isEmpty())
        list.append(piece);
    return true;
}

// False means the text is not a call of a known function. Once the function is found, unbalanced
// brackets or a wrong number of arguments throw instead.
bool EkExpressionCompiler::ParseFunctionCall(const QString &callText, QStringList &list, int &index) const
{
    const QString text = callText.trimmed();
    QString inner;
    // A bracketed text without a name is treated as a call of fnBracket with the inner text as its
    // arguments.
    if (text.size() > 2 && text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        index = fnBracket;
        inner = text.mid(1, text.size() - 2);
    } else {
        const int open = text.indexOf(QLatin1Char('('));
        if (open < 0 || !text.endsWith(QLatin1Char(')')) || open == text.size() - 1)
            return false;
        if (!FindFunctionIndex(text.left(open), index))
            return false;
        inner = text.mid(open + 1, text.size() - open - 2);
    }
    if (!SplitArguments(inner, list))
        throw EIllegalFunctionUse(QStringLiteral("Brackets balance violation in function ") + text);
    if (list.size() < FunctionArgMin(index))
        throw EIllegalFunctionUse(QStringLiteral("Illegal function use: ") + text
                                  + QStringLiteral(" - number of arguments is less than minimum required"));
    if (list.size() > FunctionArgMax(index))
        throw EIllegalFunctionUse(QStringLiteral("Illegal function use: ") + text
                                  + QStringLiteral(" - number of arguments is more than maximum allowed"));
    return true;
}

bool EkExpressionCompiler::FindFunctionIndex(const QString &name, int &index) const
{
    // The list may be null. It is searched first, so a function in it hides a built-in one of the
    // same name.
    if (m_udfList && m_udfList->Count() > 0) {
        const int found = m_udfList->FindFunction(name);
        if (found >= 0) {
            index = found;
            return true;
        }
    }
    const int code = builtInCode(name.trimmed().toUpper());
    if (code == 0)
        return false;
    index = code;
    return true;
}

// A non-negative index is looked up in m_udfList without a null test, so it must come from
// FindFunctionIndex while the same list is set. This holds for the next three methods too.
int EkExpressionCompiler::FunctionArgMin(int index) const
{
    return index >= 0 ? m_udfList->Functions().GetItem(index)->ArgMinCount() : builtIn(index).minArgs;
}

int EkExpressionCompiler::FunctionArgMax(int index) const
{
    return index >= 0 ? m_udfList->Functions().GetItem(index)->ArgMaxCount() : builtIn(index).maxArgs;
}

int EkExpressionCompiler::FunctionResultType(int index) const
{
    return index >= 0 ? m_udfList->Functions().GetItem(index)->ResultType() : builtIn(index).resultKind;
}

QString EkExpressionCompiler::FunctionName(int index) const
{
    return index >= 0 ? m_udfList->Functions().GetItem(index)->Name() : QLatin1String(builtIn(index).name);
}

// When the text is a format wrapper, it is replaced by the wrapper's first argument and fmt is
// filled in. Otherwise the text stays as it is, with fmt at its defaults, so ordinary calls pass
// through.
void EkExpressionCompiler::ParseFormatFunction(QString &text, TEkFieldFormat &fmt, EkCommandBuffer &buffer) const
{
    fmt = TEkFieldFormat{};
    int letters = 0;
    while (letters < text.size() && EkChars::isLetter(text.at(letters)))
        ++letters;
    // The length test keeps the look at the bracket inside the text and also turns away a name
    // with empty brackets.
    if (letters >= text.size() - 2 || text.at(letters) != QLatin1Char('(') || !text.endsWith(QLatin1Char(')')))
        return;
    const int code = formatCode(text.left(letters).toUpper());
    if (code <= NOFORMAT)
        return;
    const FormatEntry &entry = format(code);
    const QString original = text;
    QStringList args;
    if (!SplitArguments(text.mid(letters + 1, text.size() - letters - 2), args))
        throw EIllegalFunctionUse(QStringLiteral("Brackets balance violation in format function ") + original);
    if (args.size() < entry.minArgs)
        throw EIllegalFunctionUse(QStringLiteral("Illegal format function use: ") + original
                                  + QStringLiteral(" - number of arguments is less than minimum required"));
    if (args.size() > entry.maxArgs)
        throw EIllegalFunctionUse(QStringLiteral("Illegal format function use: ") + original
                                  + QStringLiteral(" - number of arguments is more than maximum allowed"));
    // Takes for granted that the format's minArgs is at least 1, since an empty list has no first
    // element.
    text = args.first();
    fmt.fmtnumber = code;
    // A default that a second argument, if given, replaces further down.
    if (code == FCUR)
        fmt.decimals = m_currencyDecimals;
    if (code == FDTM) {
        // Here precision holds what AddCmString returns for the date format text, not a number of
        // digits.
        fmt.precision = buffer.AddCmString(args.at(1));
        return;
    }
    if (args.size() < 2 || !(isNumericFormat(code) || code == FIMG))
        return;

    const QString arg = args.at(1);
    // The argument is "n" or "p:n", made of digits, blanks and a colon that may not stand at
    // either end. A second colon passes this test but fails in parseInteger.
    bool understood = !arg.startsWith(QLatin1Char(':')) && !arg.endsWith(QLatin1Char(':'));
    for (QChar c : arg)
        understood = understood && (EkChars::isDigit(c) || c == QLatin1Char(' ') || c == QLatin1Char(':'));
    if (!understood)
        throw EIllegalFunctionUse(QStringLiteral("Illegal use of format function ") + original
                                  + QStringLiteral(" - cannot understand argument ") + arg);
    const int colon = arg.indexOf(QLatin1Char(':'));
    // "10:2" gives precision 10 and decimals 2. A plain "2" sets the decimals and leaves precision
    // at its default, as does "0:2".
    const int p = colon < 0 ? 0 : parseInteger(arg.left(colon));
    const int n = parseInteger(colon < 0 ? arg : arg.mid(colon + 1));
    if (code == FIMG) {
        // For FIMG a single number goes into precision, and of a pair the first one counts unless
        // it is 0.
        fmt.precision = p > 0 ? p : n;
        return;
    }
    fmt.decimals = n;
    if (p > 0)
        fmt.precision = p;
}

// Without a format any result will do. With one, a report variable is accepted by every format, a
// picture only by those marked acceptsPicture, and other result types are refused.
bool EkExpressionCompiler::FormatAcceptsResult(int index, const TEkFieldFormat &fmt) const
{
    if (fmt.fmtnumber == NOFORMAT)
        return true;
    const int kind = FunctionResultType(index);
    return kind == udfrTEkReportVariable || (kind == udfrPicture && format(fmt.fmtnumber).acceptsPicture);
}
