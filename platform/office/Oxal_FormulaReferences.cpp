/*
 * Rewrites the cell references in a formula's text and copies the rest through unchanged. Walker
 * goes left to right with one cursor, m_at, and appends to m_out; each step moves the cursor past
 * what it has copied, or text would be repeated. A name-like token counts as a reference only if
 * referenceOf can parse it; the caller's map then changes it and textOf writes it back. Moving a
 * formula is the same walk with a map that shifts the relative parts.
 */
#include "Oxal_FormulaReferences.h"

#include <optional>

namespace {
namespace formulaRefs {

constexpr int LastColumn = 16384;
constexpr int LastRow = 1048576;

// The dollar sign counts as a name character so that nameAt takes "$A$1" as one token.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// "$AB$12" → the reference; nothing for a text that is not one.
std::optional<TOxalCellReference> referenceOf(QStringView token)
{
    TOxalCellReference reference;
    qsizetype i = 0;
    if (i < token.size() && token[i] == u'$') {
        reference.fixedColumn = true;
        ++i;
    }
    const qsizetype lettersFrom = i;
    // Letters are digits in base 26 with A as 1, not 0: "AB" gives 1 * 26 + 2 = 28.
    for (; i < token.size() && token[i].isLetter() && token[i].unicode() < 128; ++i)
        reference.column = reference.column * 26 + (token[i].toUpper().unicode() - u'A' + 1);
    if (i == lettersFrom || i - lettersFrom > 3)
        return std::nullopt;
    if (i < token.size() && token[i] == u'$') {
        reference.fixedRow = true;
        ++i;
    }
    const QStringView digits = token.mid(i);
    bool ok = !digits.isEmpty();
    for (QChar c : digits)
        ok = ok && c.isDigit() && c.unicode() < 128;
    // toInt gives 0 for a number too large for an int, which the row test below then refuses.
    reference.row = ok ? digits.toInt() : 0;
    if (!ok || reference.row < 1 || reference.row > LastRow || reference.column > LastColumn)
        return std::nullopt;
    return reference;
}

QString columnName(int column)
{
    QString name;
    // The - 1 makes up for the missing zero letter: 28 gives B (27 % 26 = 1), then 27 / 26 = 1
    // gives A, so "AB".
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

QString textOf(const TOxalCellReference &reference)
{
    return (reference.fixedColumn ? QStringLiteral("$") : QString()) + columnName(reference.column)
        + (reference.fixedRow ? QStringLiteral("$") : QString()) + QString::number(reference.row);
}

// Walks a formula once, copying it and mapping the references on the way.
class Walker
{
public:
    Walker(const QString &formula, const TOxalReferenceMap &map) : m_formula(formula), m_map(map) {}

    QString result()
    {
        while (m_at < m_formula.size()) {
            const QChar c = m_formula[m_at];
            if (c == u'"')
                copyQuoted(u'"');
            else if (c == u'\'')
                copyForeign();
            else if (startsName())
                name();
            else
                m_out += m_formula[m_at++];
        }
        return m_out;
    }

private:
    bool startsName() const
    {
        const QChar c = m_formula[m_at];
        if (!(c.isLetter() || c == u'_' || c == u'$'))
            return false;
        // The E of "1E5" follows a digit and so starts no name; otherwise the number would be read
        // as column E, row 5.
        return m_at == 0 || !isNameChar(m_formula[m_at - 1]);
    }

    QStringView nameAt(qsizetype from) const
    {
        qsizetype end = from;
        while (end < m_formula.size() && isNameChar(m_formula[end]))
            ++end;
        return QStringView(m_formula).mid(from, end - from);
    }

    // A quoted text, the doubled quote inside it included.
    void copyQuoted(QChar quote)
    {
        const qsizetype from = m_at++;
        while (m_at < m_formula.size()) {
            if (m_formula[m_at++] != quote)
                continue;
            // A doubled quote stands for one inside the text, so the scan goes on; an unclosed
            // text runs to the formula's end.
            if (m_at < m_formula.size() && m_formula[m_at] == quote)
                ++m_at;
            else
                break;
        }
        m_out += QStringView(m_formula).mid(from, m_at - from);
    }

    // "'Other sheet'!A1:B2" or "Other!A1": kept as written.
    void copyForeign()
    {
        copyQuoted(u'\'');
        if (m_at < m_formula.size() && m_formula[m_at] == u'!')
            copyReferenceAfterSheet();
    }

    // Expects the cursor on the '!'. A range's second end belongs to the other sheet too, so it is
    // copied here: left to the main loop, the B2 of "Other!A1:B2" would be mapped.
    void copyReferenceAfterSheet()
    {
        m_out += m_formula[m_at++];
        const QStringView reference = nameAt(m_at);
        m_out += reference;
        m_at += reference.size();
        if (m_at < m_formula.size() && m_formula[m_at] == u':') {
            const QStringView second = nameAt(m_at + 1);
            m_out += u':';
            m_out += second;
            m_at += 1 + second.size();
        }
    }

    void name()
    {
        const QStringView token = nameAt(m_at);
        m_at += token.size();
        const QChar next = m_at < m_formula.size() ? m_formula[m_at] : QChar();
        if (next == u'!') {
            m_out += token;
            copyReferenceAfterSheet();
            return;
        }
        // A function name can look like a cell: without the bracket test, "LOG10(" would be mapped
        // as column LOG, row 10.
        const std::optional<TOxalCellReference> first = next == u'(' ? std::nullopt : referenceOf(token);
        if (!first) {
            m_out += token;
            return;
        }
        if (next == u':') {
            const QStringView secondToken = nameAt(m_at + 1);
            if (const std::optional<TOxalCellReference> second = referenceOf(secondToken)) {
                // One end after the other: the map may count its calls.
                m_out += textOf(m_map(*first, TOxalReferenceEnd::First));
                m_out += u':';
                m_out += textOf(m_map(*second, TOxalReferenceEnd::Last));
                m_at += 1 + secondToken.size();
                return;
            }
        }
        // Also reached when no reference follows the colon; the cursor still stands on the colon,
        // which result() copies next.
        m_out += textOf(m_map(*first, TOxalReferenceEnd::Single));
    }

    // Formula and map are held by reference, so both must outlive the Walker.
    const QString &m_formula;
    const TOxalReferenceMap &m_map;
    QString m_out;
    qsizetype m_at = 0;
};

} // namespace formulaRefs
} // namespace

QString Oxal_MapFormulaReferences(const QString &formula, const TOxalReferenceMap &map)
{
    return formulaRefs::Walker(formula, map).result();
}

QString Oxal_MoveFormula(const QString &formula, int rows, int columns)
{
    // The reference comes by value, so the lambda changes its own copy. One row down and two
    // columns right, "$B7+C$2" becomes "$B8+E$2".
    return Oxal_MapFormulaReferences(formula, [rows, columns](TOxalCellReference reference, TOxalReferenceEnd) {
        if (!reference.fixedRow)
            reference.row += rows;
        if (!reference.fixedColumn)
            reference.column += columns;
        return reference;
    });
}
