/*
 * Reads attribute values and numbers out of single mini-HTML tags by plain text search, without
 * building a parse tree. A caller searches the upper-cased form of a tag for a name and cuts the
 * value out of the original at the same positions, which keeps its case. The number reader can
 * then turn such a value into an integer.
 */
#include "Oxal_HTMLTags.h"

QString OxalHTMLUpperTag(QStringView tag)
{
    QString upper = tag.toString();
    // A full Unicode conversion may change the length, as "ß" becomes "SS", and would shift all
    // later positions.
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}

QString OxalHTMLAttribute(const QString &upperTag, QStringView source, QLatin1String name, bool *found)
{
    // The search is case-sensitive, so name must be given in upper case. In IMG SRC="A.PNG" the
    // name SRC is at 4 and the quotes at 8 and 14, so 5 characters from 9 on are taken.
    const qsizetype at = upperTag.indexOf(name);
    if (found)
        *found = at >= 0;
    if (at < 0)
        return {};
    const qsizetype open = upperTag.indexOf(QLatin1Char('"'), at + name.size());
    const qsizetype close = open < 0 ? -1 : upperTag.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return {};
    return source.mid(open + 1, close - open - 1).toString();
}

namespace {

int digitValue(QChar c, int base)
{
    int value = -1;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        value = c.unicode() - '0';
    else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        value = c.unicode() - 'a' + 10;
    else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        value = c.unicode() - 'A' + 10;
    // Letters are valued whatever the base and rejected here: "a" is 10, which base 10 turns into
    // -1.
    return value < base ? value : -1;
}

} // namespace

int OxalHTMLNumber(QStringView text, bool *complete)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    int base = 10;
    if (i < text.size() && (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x')
                            || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    const qsizetype digitsStart = i;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text.at(i), base);
        if (digit < 0)
            break;
        // Capping at each step keeps the 64-bit product from overflowing, however many digits
        // follow.
        value = qMin<qint64>(value * base + digit, 0x7FFFFFFF);
    }
    // "12px" gives 12 but is not complete; neither is a lone sign or "0x".
    if (complete)
        *complete = i > digitsStart && i == text.size();
    return int(negative ? -value : value);
}

QString OxalHTMLLetterValue(QStringView tag, QChar letter)
{
    const qsizetype at = tag.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    qsizetype i = at + 1;
    while (i < tag.size() && (tag.at(i) == QLatin1Char(':') || tag.at(i) == QLatin1Char('=')))
        ++i;
    // A quoted value without its closing quote counts as empty; an unquoted one ends at a blank,
    // at ">" or at the end of the tag.
    if (i < tag.size() && tag.at(i) == QLatin1Char('"')) {
        const qsizetype close = tag.indexOf(QLatin1Char('"'), i + 1);
        return close < 0 ? QString() : tag.mid(i + 1, close - i - 1).toString();
    }
    qsizetype end = i;
    while (end < tag.size() && tag.at(end) != QLatin1Char('>') && tag.at(end) != QLatin1Char(' '))
        ++end;
    return tag.mid(i, end - i).toString();
}
