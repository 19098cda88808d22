/*
 * Searches UTF-16 text for an exact needle and hands out one-character texts. The search narrows
 * the starts by the needle's first and last character, eight at a time where SSE2 is available and
 * then singly, and confirms a survivor with a memory compare. Characters below 256 point into a
 * table that must stay in static storage, as the strings made from it hold no copy.
 */
#include "Oxal_ScriptText.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool matchesAt(const char16_t *text, const char16_t *pattern, qsizetype length)
{
    return std::memcmp(text, pattern, size_t(length) * sizeof(char16_t)) == 0;
}

constexpr std::array<char16_t, 256> kLatin1 = [] {
    std::array<char16_t, 256> codes {};
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = char16_t(i);
    return codes;
}();

} // namespace

namespace OxalScriptText {

qsizetype find(QStringView haystack, QStringView needle, qsizetype from)
{
    const qsizetype length = needle.size();
    // With signed sizes the right side is negative for a needle longer than the text, so that
    // search ends here too.
    if (from < 0 || from > haystack.size() - length)
        return -1;
    if (length == 0)
        return from;
    const char16_t *text = haystack.utf16();
    const char16_t *pattern = needle.utf16();
    const char16_t first = pattern[0];
    const char16_t last = pattern[length - 1];
    const qsizetype lastStart = haystack.size() - length;
    qsizetype at = from;
#if defined(__SSE2__)
    // Eight starts at a time: where both the first and the last character
    // match, the whole needle is compared.
    const __m128i firsts = _mm_set1_epi16(short(first));
    const __m128i lasts = _mm_set1_epi16(short(last));
    // All eight starts must be valid ones; the tail load then ends no later than the text's last
    // character.
    for (; at + 7 <= lastStart; at += 8) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + length - 1));
        unsigned candidates = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(heads, firsts), _mm_cmpeq_epi16(tails, lasts))));
        while (candidates) {
            // The mask has two bits per character: a match in lane 3 sets bits 6 and 7, which
            // gives start at + 3, and a failed compare clears both.
            const int bit = std::countr_zero(candidates);
            const qsizetype start = at + bit / 2;
            if (matchesAt(text + start, pattern, length))
                return start;
            candidates &= ~(3u << bit);
        }
    }
#endif
    for (; at <= lastStart; ++at) {
        if (text[at] == first && text[at + length - 1] == last && matchesAt(text + at, pattern, length))
            return at;
    }
    return -1;
}

QString character(char16_t code)
{
    if (code < kLatin1.size())
        return QString::fromRawData(reinterpret_cast<const QChar *>(&kLatin1[code]), 1);
    return QString(QChar(code));
}

} // namespace OxalScriptText
