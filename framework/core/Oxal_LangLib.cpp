/*
 * Folds Greek and Latin spellings together with lookup tables that hold one entry for each code
 * below 0x400. Each table is built on first use inside a function static and only read afterwards.
 * The search forms map the trimmed text through one table, while transliteration chains two tables
 * and a letter-by-letter spelling step. Comparison has its own key table, which takes its letters
 * from the Greek one.
 */
#include "Oxal_LangLib.h"

#include "Oxal_TextClean.h"

#include <QChar>
#include <QString>

#include <array>
#include <utility>

namespace {

// Greek and Latin live below this code; the tables cover it, the rest of
// the plane keeps to the simple upper-case mapping of Qt.
constexpr char16_t TableSize = 0x400;

using CharTable = std::array<char16_t, TableSize>;
using CharPairs = std::initializer_list<std::pair<char16_t, char16_t>>;

// The mapping is one code to one code, so a letter whose capital needs several characters stays as
// it is.
CharTable upperCaseTable()
{
    CharTable table{};
    for (char16_t c = 0; c < TableSize; ++c)
        table[c] = QChar::toUpper(c);
    return table;
}

// Upper-casing followed by the given replacements of upper-case characters.
CharTable upperCaseThen(CharPairs replacements)
{
    // The pairs are matched against upper-cased values, so ά is covered by the pair for Ά. A
    // replaced value is still tested against the later pairs, so no result may also appear as a
    // source in the same list.
    CharTable table = upperCaseTable();
    for (char16_t &c : table)
        for (const auto &[from, to] : replacements)
            if (c == from)
                c = to;
    return table;
}

const CharTable &greekFormTable()
{
    static const CharTable table = upperCaseThen({
        {u'A', u'Α'}, {u'Ά', u'Α'}, {u'B', u'Β'}, {u'E', u'Ε'}, {u'Έ', u'Ε'},
        {u'H', u'Η'}, {u'Ή', u'Η'}, {u'I', u'Ι'}, {u'Ί', u'Ι'}, {u'Ϊ', u'Ι'},
        {u'K', u'Κ'}, {u'M', u'Μ'}, {u'N', u'Ν'}, {u'O', u'Ο'}, {u'Ό', u'Ο'},
        {u'P', u'Ρ'}, {u'T', u'Τ'}, {u'X', u'Χ'}, {u'Y', u'Υ'}, {u'Ύ', u'Υ'},
        {u'Ϋ', u'Υ'}, {u'Z', u'Ζ'}, {u'Ώ', u'Ω'}, {u'ς', u'Σ'},
    });
    return table;
}

const CharTable &latinFormTable()
{
    static const CharTable table = upperCaseThen({
        {u'Α', u'A'}, {u'Ά', u'A'}, {u'Β', u'B'}, {u'Ε', u'E'}, {u'Έ', u'E'},
        {u'Ζ', u'Z'}, {u'Η', u'H'}, {u'Ή', u'H'}, {u'Ι', u'I'}, {u'Ί', u'I'},
        {u'Ϊ', u'I'}, {u'Κ', u'K'}, {u'Μ', u'M'}, {u'Ν', u'N'}, {u'Ο', u'O'},
        {u'Ό', u'O'}, {u'Ρ', u'P'}, {u'Τ', u'T'}, {u'Υ', u'Y'}, {u'Ύ', u'Y'},
        {u'Ϋ', u'Y'}, {u'Χ', u'X'}, {u'Ώ', u'Ω'}, {u'ς', u'Σ'},
    });
    return table;
}

// The first pass of transliteration: the vowels by their sound, Π and Ρ.
const CharTable &soundFormTable()
{
    static const CharTable table = upperCaseThen({
        {u'Α', u'A'}, {u'Ά', u'A'}, {u'Ε', u'E'}, {u'Έ', u'E'}, {u'Η', u'I'},
        {u'Ή', u'I'}, {u'Ι', u'I'}, {u'Ί', u'I'}, {u'Ο', u'O'}, {u'Ό', u'O'},
        {u'Υ', u'Y'}, {u'Ύ', u'Y'}, {u'Π', u'P'}, {u'Ρ', u'R'},
    });
    return table;
}

// The comparison key. Unlike the search form it does not upper-case other
// scripts or accented Latin letters: only the letters listed meet.
CharTable buildCompareKeyTable()
{
    // Starts from the identity, so a character not treated below is its own key: é and É stay
    // different.
    CharTable table{};
    for (char16_t c = 0; c < TableSize; ++c)
        table[c] = c;
    const CharTable &greek = greekFormTable();
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        table[c] = greek[c];
        // Both cases of a Latin letter share one key: a and A become the Greek Α, while c and C,
        // which have no Greek twin, become C.
        table[c + (u'a' - u'A')] = greek[c];
    }
    // The range includes the final ς, which gets the key of Σ.
    for (char16_t c = u'α'; c <= u'ω'; ++c)
        table[c] = greek[c];
    for (char16_t c : {u'Ά', u'Έ', u'Ή', u'Ί', u'Ϊ', u'Ό', u'Ύ', u'Ϋ', u'Ώ', u'ά', u'έ', u'ή', u'ί',
                       u'ϊ', u'ό', u'ύ', u'ϋ', u'ώ'})
        table[c] = greek[c];
    // These two letters have no single-code capital, so upper-casing leaves them alone and their
    // keys are set by hand.
    table[u'ΐ'] = u'Ι';
    table[u'ΰ'] = u'Υ';
    return table;
}

const CharTable &compareKeyTable()
{
    static const CharTable table = buildCompareKeyTable();
    return table;
}

inline char16_t mapped(const CharTable &table, char16_t c)
{
    return c < TableSize ? table[c] : QChar::toUpper(c);
}

inline char16_t compareKey(const CharTable &table, char16_t c)
{
    // Outside the table the code is its own key, so case counts there, unlike in mapped().
    return c < TableSize ? table[c] : c;
}

QString mappedText(const CharTable &table, QStringView text)
{
    // One code unit in gives one out, so the loop fills the uninitialised buffer exactly.
    QString result(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    for (QChar c : text)
        *out++ = mapped(table, c.unicode());
    return result;
}

// Expects capitals that have already been through the Latin form; what is not listed here is
// copied. The reserve leaves some room for the two-letter spellings.
QString spelledInLatin(QStringView text)
{
    QString result;
    result.reserve(text.size() + text.size() / 4);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'Γ': result += u'G'; break;
        case u'Δ': result += u'D'; break;
        case u'Θ': result += u"TH"; break;
        case u'Λ': result += u'L'; break;
        case u'Ξ': result += u'X'; break;
        case u'Σ': result += u'S'; break;
        case u'Φ': result += u'F'; break;
        case u'Ψ': result += u"PS"; break;
        case u'Ω': result += u'O'; break;
        default: result += c;
        }
    }
    return result;
}

} // namespace

QString Uni_UpperCase(QStringView text)
{
    return mappedText(greekFormTable(), Oxal_TrimBlanks(text));
}

QString Uni_UpperCase_Latin(QStringView text)
{
    return mappedText(latinFormTable(), Oxal_TrimBlanks(text));
}

QString Uni_Transliterate(QStringView text)
{
    const QString bySound = mappedText(soundFormTable(), text);
    return spelledInLatin(Uni_UpperCase_Latin(bySound));
}

int Uni_CompareText(QStringView first, QStringView second)
{
    const qsizetype common = std::min(first.size(), second.size());
    const QChar *a = first.data();
    const QChar *b = second.data();
    const CharTable &keys = compareKeyTable();
    for (qsizetype i = 0; i < common; ++i) {
        // Identical units need no key lookup.
        if (a[i] == b[i])
            continue;
        const int difference = int(compareKey(keys, a[i].unicode())) - int(compareKey(keys, b[i].unicode()));
        if (difference != 0)
            return difference;
    }
    // With equal keys over the common length the shorter text sorts first: "αβ" against "ΑΒΓ"
    // gives -1.
    return int(first.size() - second.size());
}
