#include "Oxal_DataSetFilterText.h"

#include "Oxal_Field.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace {

enum class TFilterTokenKind { Name, Text, Number, Symbol, End };

struct TFilterToken
{
    TFilterTokenKind kind = TFilterTokenKind::End;
    QString text;
    qsizetype at = 0;
};

// One side of a comparison: a field of the row or a constant.
struct TFilterOperand
{
    int field = -1;
    QVariant constant; // a null QVariant is the constant null
};

struct TFilterNode;
using TFilterNodePtr = std::shared_ptr<const TFilterNode>;

struct TFilterNode
{
    enum class Kind { And, Or, Not, Compare } kind = Kind::Compare;
    TFilterNodePtr left, right;
    TFilterOperand a, b;
    QString op;
};

std::vector<TFilterToken> filterTokens(const QString &text)
{
    std::vector<TFilterToken> tokens;
    qsizetype at = 0;
    const qsizetype length = text.size();
    while (at < length) {
        const QChar c = text[at];
        if (c.isSpace()) {
            ++at;
            continue;
        }
        TFilterToken token;
        token.at = at;
        if (c == QLatin1Char('\'')) {
            token.kind = TFilterTokenKind::Text;
            ++at;
            for (;;) {
                if (at >= length)
                    throw TOxalFilterTextError(QStringLiteral("Unterminated text in the filter: %1").arg(text));
                if (text[at] == QLatin1Char('\'')) {
                    if (at + 1 < length && text[at + 1] == QLatin1Char('\'')) {
                        token.text += QLatin1Char('\'');
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                token.text += text[at++];
            }
        } else if (c == QLatin1Char('[')) {
            token.kind = TFilterTokenKind::Name;
            const qsizetype close = text.indexOf(QLatin1Char(']'), at);
            if (close < 0)
                throw TOxalFilterTextError(QStringLiteral("Unterminated field name in the filter: %1").arg(text));
            token.text = text.mid(at + 1, close - at - 1);
            at = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('-') && at + 1 < length && text[at + 1].isDigit())) {
            token.kind = TFilterTokenKind::Number;
            token.text += text[at++];
            while (at < length && (text[at].isDigit() || text[at] == QLatin1Char('.')))
                token.text += text[at++];
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            token.kind = TFilterTokenKind::Name;
            while (at < length && (text[at].isLetterOrNumber() || text[at] == QLatin1Char('_')))
                token.text += text[at++];
        } else {
            token.kind = TFilterTokenKind::Symbol;
            const QString two = text.mid(at, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">="))
                token.text = two;
            else if (QStringLiteral("=<>()").contains(c))
                token.text = c;
            else
                throw TOxalFilterTextError(QStringLiteral("Unexpected '%1' in the filter: %2").arg(c).arg(text));
            at += token.text.size();
        }
        tokens.push_back(token);
    }
    tokens.push_back({TFilterTokenKind::End, QString(), length});
    return tokens;
}

class TFilterParser
{
public:
    TFilterParser(const TOxalDataSet &dataSet, const QString &text)
        : m_dataSet(dataSet), m_text(text), m_tokens(filterTokens(text))
    {
    }

    TFilterNodePtr parse()
    {
        TFilterNodePtr root = parseOr();
        if (current().kind != TFilterTokenKind::End)
            fail(QStringLiteral("Unexpected '%1'").arg(current().text));
        return root;
    }

private:
    const TFilterToken &current() const { return m_tokens[m_pos]; }
    bool isWord(const char *word) const
    {
        return current().kind == TFilterTokenKind::Name && current().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return current().kind == TFilterTokenKind::Symbol && current().text == QLatin1String(symbol);
    }
    [[noreturn]] void fail(const QString &what) const
    {
        throw TOxalFilterTextError(QStringLiteral("%1 in the filter: %2").arg(what, m_text));
    }

    TFilterNodePtr join(TFilterNode::Kind kind, TFilterNodePtr left, TFilterNodePtr right)
    {
        auto node = std::make_shared<TFilterNode>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    TFilterNodePtr parseOr()
    {
        TFilterNodePtr left = parseAnd();
        while (isWord("or")) {
            ++m_pos;
            left = join(TFilterNode::Kind::Or, left, parseAnd());
        }
        return left;
    }

    TFilterNodePtr parseAnd()
    {
        TFilterNodePtr left = parseFactor();
        while (isWord("and")) {
            ++m_pos;
            left = join(TFilterNode::Kind::And, left, parseFactor());
        }
        return left;
    }

    TFilterNodePtr parseFactor()
    {
        // Nesting is bounded so that a hostile text cannot exhaust the stack.
        struct Depth {
            int &depth;
            ~Depth() { --depth; }
        } depth {++m_depth};
        if (m_depth > 200)
            fail(QStringLiteral("Nested too deeply"));
        if (isWord("not")) {
            ++m_pos;
            return join(TFilterNode::Kind::Not, parseFactor(), nullptr);
        }
        if (isSymbol("(")) {
            ++m_pos;
            TFilterNodePtr inner = parseOr();
            if (!isSymbol(")"))
                fail(QStringLiteral("Missing ')'"));
            ++m_pos;
            return inner;
        }
        auto node = std::make_shared<TFilterNode>();
        node->a = parseOperand();
        if (current().kind != TFilterTokenKind::Symbol || current().text == QLatin1String("(")
            || current().text == QLatin1String(")"))
            fail(QStringLiteral("A comparison expected"));
        node->op = current().text;
        ++m_pos;
        node->b = parseOperand();
        return node;
    }

    TFilterOperand parseOperand()
    {
        const TFilterToken token = current();
        TFilterOperand operand;
        switch (token.kind) {
        case TFilterTokenKind::Text:
            operand.constant = token.text;
            break;
        case TFilterTokenKind::Number: {
            bool ok = false;
            const double number = token.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("Bad number '%1'").arg(token.text));
            operand.constant = number;
            break;
        }
        case TFilterTokenKind::Name:
            if (token.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                break;
            operand.field = m_dataSet.fieldIndex(token.text);
            if (operand.field < 0)
                fail(QStringLiteral("Field '%1' not found").arg(token.text));
            break;
        default:
            fail(token.kind == TFilterTokenKind::End ? QStringLiteral("Unexpected end") : QStringLiteral("Unexpected '%1'").arg(token.text));
        }
        ++m_pos;
        return operand;
    }

    const TOxalDataSet &m_dataSet;
    QString m_text;
    std::vector<TFilterToken> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
};

QVariant filterValue(const TOxalDataSet &dataSet, const TFilterOperand &operand)
{
    if (operand.field < 0)
        return operand.constant;
    const TOxalField *field = dataSet.field(operand.field);
    return field->isNull() ? QVariant() : field->value();
}

bool filterIsNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

int filterOrder(const QVariant &a, const QVariant &b, TOxalFilterOptions options)
{
    if (filterIsNumber(a) || filterIsNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const Qt::CaseSensitivity sensitivity =
        options.testFlag(TOxalFilterOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return a.toString().compare(b.toString(), sensitivity);
}

// "=" and "<>" against a text constant ending in "*" compare its beginning.
bool filterPartial(const TFilterNode &node, const QVariant &left, TOxalFilterOptions options, bool &equal)
{
    if (options.testFlag(TOxalFilterOption::NoPartialCompare) || node.b.field >= 0
        || node.b.constant.typeId() != QMetaType::QString)
        return false;
    const QString pattern = node.b.constant.toString();
    if (!pattern.endsWith(QLatin1Char('*')))
        return false;
    const Qt::CaseSensitivity sensitivity =
        options.testFlag(TOxalFilterOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    equal = left.toString().startsWith(pattern.chopped(1), sensitivity);
    return true;
}

bool filterCompare(const TOxalDataSet &dataSet, const TFilterNode &node, TOxalFilterOptions options)
{
    const QVariant left = filterValue(dataSet, node.a);
    const QVariant right = filterValue(dataSet, node.b);
    const bool isEqual = node.op == QLatin1String("=");
    const bool isUnequal = node.op == QLatin1String("<>");
    if (left.isNull() || right.isNull()) {
        const bool both = left.isNull() && right.isNull();
        return (isEqual && both) || (isUnequal && !both);
    }
    bool equal = false;
    if ((isEqual || isUnequal) && filterPartial(node, left, options, equal))
        return isEqual ? equal : !equal;
    const int order = filterOrder(left, right, options);
    if (isEqual)
        return order == 0;
    if (isUnequal)
        return order != 0;
    if (node.op == QLatin1String("<"))
        return order < 0;
    if (node.op == QLatin1String(">"))
        return order > 0;
    if (node.op == QLatin1String("<="))
        return order <= 0;
    return order >= 0;
}

bool filterAccepts(const TOxalDataSet &dataSet, const TFilterNode &node, TOxalFilterOptions options)
{
    switch (node.kind) {
    case TFilterNode::Kind::And:
        return filterAccepts(dataSet, *node.left, options) && filterAccepts(dataSet, *node.right, options);
    case TFilterNode::Kind::Or:
        return filterAccepts(dataSet, *node.left, options) || filterAccepts(dataSet, *node.right, options);
    case TFilterNode::Kind::Not:
        return !filterAccepts(dataSet, *node.left, options);
    case TFilterNode::Kind::Compare:
        return filterCompare(dataSet, node, options);
    }
    return false;
}

} // namespace

TOxalDataSet::Filter Oxal_FilterFromText(const TOxalDataSet &dataSet, const QString &text, TOxalFilterOptions options)
{
    if (text.trimmed().isEmpty())
        return [](const TOxalDataSet &) { return true; };
    TFilterNodePtr root = TFilterParser(dataSet, text).parse();
    return [root, options](const TOxalDataSet &rows) { return filterAccepts(rows, *root, options); };
}
