#pragma once

#include <QtCore/QChar>

#include <algorithm>

// ASCII character classes of RTF and of the command language; letters
// outside A-Z and a-z are not RTF letters.
namespace EkChars {

inline bool isLetter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline bool isDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

inline bool isLetter(char c) { return isLetter(char16_t(static_cast<unsigned char>(c))); }
inline bool isDigit(char c) { return isDigit(char16_t(static_cast<unsigned char>(c))); }
inline bool isLetter(QChar c) { return isLetter(c.unicode()); }
inline bool isDigit(QChar c) { return isDigit(c.unicode()); }
inline bool isLetterOrDigit(QChar c) { return isLetter(c) || isDigit(c); }

// A number of an RTF control word with one more digit. RTF's numbers are
// 32-bit: a longer run of digits stays at the largest, where it cannot
// overflow, and still reaches past the end of any template.
inline qint64 withDigit(qint64 number, char digit)
{
    constexpr qint64 Largest = 0x7FFFFFFF;
    return std::min<qint64>(number * 10 + (digit - '0'), Largest);
}

} // namespace EkChars
