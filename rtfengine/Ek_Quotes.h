#pragma once

class QChar;
class QString;

// The quote characters of command texts: string literals open with one of
// them and end at the first character that closes it; there is no escape.
namespace EkQuotes {

bool IsQuoteChar(QChar c);
bool IsClosingQuote(QChar open, QChar c);
// At least 3 characters, the first a quote, the last its closing character,
// and that character nowhere in between.
bool IsQuotedString(const QString &text);

} // namespace EkQuotes
