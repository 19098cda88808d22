/*
 * Decides which characters quote a literal in command texts and which character ends it.
 */
#include "Ek_Quotes.h"

#include <QtCore/QString>

namespace EkQuotes {

namespace {

constexpr char16_t leftGuillemet = 0x00AB;
constexpr char16_t rightGuillemet = 0x00BB;
constexpr char16_t leftDoubleQuote = 0x201C;
constexpr char16_t rightDoubleQuote = 0x201D;

// Either form of a paired quote may open, but only the right-hand form closes; the plain quotes
// close themselves.
char16_t closingOf(char16_t open)
{
    switch (open) {
    case leftGuillemet:
    case rightGuillemet:
        return rightGuillemet;
    case leftDoubleQuote:
    case rightDoubleQuote:
        return rightDoubleQuote;
    default:
        return open;
    }
}

} // namespace

bool IsQuoteChar(QChar c)
{
    switch (c.unicode()) {
    case u'"':
    case u'\'':
    case u'`':
    case u'~':
    case leftGuillemet:
    case rightGuillemet:
    case leftDoubleQuote:
    case rightDoubleQuote:
        return true;
    default:
        return false;
    }
}

bool IsClosingQuote(QChar open, QChar c)
{
    // The first test is needed because closingOf returns other characters unchanged, so a letter
    // would otherwise close itself.
    return IsQuoteChar(open) && c.unicode() == closingOf(open.unicode());
}

bool IsQuotedString(const QString &text)
{
    // The length test comes first, as front() and back() need a non-empty text; it also rejects a
    // bare pair of quotes.
    if (text.size() < 3 || !IsQuoteChar(text.front()) || !IsClosingQuote(text.front(), text.back()))
        return false;
    const QChar closing = text.back();
    // An inner closing character would end the literal early, so 'a'b' is refused, while "a'b"
    // passes.
    for (int i = 1; i < text.size() - 1; ++i)
        if (text.at(i) == closing)
            return false;
    return true;
}

} // namespace EkQuotes
