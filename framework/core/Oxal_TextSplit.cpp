/*
 * Splits delimited texts and picks digit runs out of free text, storing the results in the
 * caller's array until the text or the array ends. Both delimiter routines draw their parts from
 * one walker and differ in how they treat empty parts. The digit search works on the trimmed text
 * without a walker.
 */
#include "Oxal_TextSplit.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_TextClean.h"

#include <QString>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Walks the parts of a text one by one; a text that ends with the delimiter
// has an empty last part, an empty text has none.
class DelimitedParts
{
public:
    // Only views are held, so both strings must outlive the walker.
    DelimitedParts(const QString &text, const QString &delimiter)
        : m_rest(text), m_delimiter(delimiter), m_done(text.isEmpty())
    {
    }

    bool next(QStringView &part)
    {
        if (m_done)
            return false;
        // An empty delimiter would match at once without advancing; treating it as not found gives
        // the whole text as one part.
        const qsizetype at = m_delimiter.isEmpty() ? -1 : m_rest.indexOf(m_delimiter);
        if (at < 0) {
            part = m_rest;
            m_done = true;
        } else {
            part = m_rest.left(at);
            // After "a|" the rest is empty but the walk is not done, so the next call still
            // delivers the empty last part.
            m_rest = m_rest.mid(at + m_delimiter.size());
        }
        return true;
    }

    bool restIsEmpty() const { return m_rest.isEmpty(); }

private:
    QStringView m_rest;
    QStringView m_delimiter;
    bool m_done;
};

} // namespace

int DELIMSTRING_INTOARRAY(const QString &text, const QString &delimiter, std::span<QString> parts)
{
    for (QString &part : parts)
        part.clear();
    DelimitedParts walker(text, delimiter);
    int count = 0;
    QStringView part;
    // The room in the array is tested first, so no part is taken that cannot be stored.
    while (count < int(parts.size()) && walker.next(part))
        parts[count++] = part.toString();
    return count;
}

void Oxal_DelimStrToIntArray(const QString &text, const QString &delimiter, std::span<qint32> numbers)
{
    DelimitedParts walker(text, delimiter);
    std::size_t stored = 0;
    QStringView part;
    // A delimiter at the very end leaves no part worth converting.
    while (stored < numbers.size() && !walker.restIsEmpty() && walker.next(part)) {
        // "3||5|" stores 3 and 5. When a part raises, the numbers before it are already in the
        // array.
        if (!part.isEmpty())
            numbers[stored++] = Oxal_StrToInt(part.toString());
    }
}

int Oxal_ExtractNumbers(const QString &text, std::span<qint32> numbers)
{
    const QStringView trimmed = Oxal_TrimBlanks(text);
    int count = 0;
    qsizetype i = 0;
    while (i < trimmed.size() && count < int(numbers.size())) {
        // A minus sign is only a separator here: "A12-34" gives 12 and 34.
        if (!isDigit(trimmed[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < trimmed.size() && isDigit(trimmed[i]))
            ++i;
        qint32 value = 0;
        // A run that fails to convert still takes its place, so later numbers keep their order.
        if (!Oxal_TryStrToInt(trimmed.sliced(start, i - start).toString(), value))
            value = 0;
        numbers[count++] = value;
    }
    return count;
}
