/*
 * Trims, marks, filters and tests short texts without any shared state. Trimming returns a view
 * into the caller's text, while the routines that change characters build a new string.
 */
#include "Oxal_TextClean.h"

#include "Oxal_CoreLib1.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar Pilcrow = u'¶';

} // namespace

QStringView Oxal_TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The bound on begin makes a text of blanks alone end as an empty view.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

QString Oxal_LineBreaksToMarks(QStringView text)
{
    QString result = text.toString();
    // The pair must go first: "a\r\nb" becomes "a¶ b", while single replacements would give
    // "a¶¶b".
    result.replace(u"\r\n"_s, u"¶ "_s);
    result.replace(u'\r', Pilcrow);
    result.replace(u'\n', Pilcrow);
    return result;
}

QString Remove_Btwn_Parenthesis(QStringView text)
{
    const QString marked = Oxal_LineBreaksToMarks(text);
    QString result;
    result.reserve(marked.size());
    // The depth may fall below zero: in "a)b(c)d" it is 0 again inside the second pair, so the
    // result is "abcd".
    int depth = 0;
    for (QChar c : marked) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth <= 0)
            result += c;
    }
    return result;
}

QString Remove_Cr(QStringView text)
{
    QString result = text.toString();
    result.replace(u"\r"_s, u"¶   "_s);
    return result;
}

QString Oxal_RemoveChars(QStringView text, QStringView charsToRemove)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!charsToRemove.contains(c))
            result += c;
    return result;
}

bool Oxal_HasOnlyChars(QStringView text, QStringView extraAllowed)
{
    for (QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        // The code limit is tested first, so listing a higher character as extra has no effect. An
        // empty text gives true.
        if (c.unicode() > 255 || !(digit || extraAllowed.contains(c)))
            return false;
    }
    return true;
}

bool Oxal_IsInteger(const QString &text)
{
    qint32 value = 0;
    return Oxal_TryStrToInt(text, value);
}

QString Oxal_IntToStrPad(qint64 value, int width)
{
    // A number longer than the width is kept whole; a minus sign takes one place.
    return QString::number(value).rightJustified(width, u' ');
}
