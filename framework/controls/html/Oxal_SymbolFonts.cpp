#include "Oxal_SymbolFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>

namespace {

enum class SymbolFamily { Wingdings, Wingdings2, Wingdings3, Webdings, Symbol };

struct SymbolEntry {
    quint8 code;
    char32_t shown;
};

// The symbols at the codes of each font, by the meaning of their glyphs.
// Codes the tables leave out draw as they are.
const SymbolEntry kWingdings[] = {
    {0x21, 0x1F589}, {0x22, 0x2702},  {0x23, 0x2701},  {0x24, 0x1F453}, {0x25, 0x1F56D}, {0x26, 0x1F56E},
    {0x27, 0x1F56F}, {0x28, 0x1F57F}, {0x29, 0x2706},  {0x2A, 0x1F582}, {0x2B, 0x1F583}, {0x2C, 0x1F4EA},
    {0x2D, 0x1F4EB}, {0x2E, 0x1F4EC}, {0x2F, 0x1F4ED}, {0x30, 0x1F5C0}, {0x31, 0x1F5C1}, {0x32, 0x1F5CE},
    {0x33, 0x1F5CF}, {0x34, 0x1F5D0}, {0x35, 0x1F5C4}, {0x36, 0x231B},  {0x37, 0x1F5AE}, {0x38, 0x1F5B0},
    {0x39, 0x1F5B2}, {0x3A, 0x1F5B3}, {0x3B, 0x1F5B4}, {0x3C, 0x1F5AB}, {0x3D, 0x1F5AC}, {0x3E, 0x2707},
    {0x3F, 0x270D},  {0x40, 0x1F58E}, {0x41, 0x270C},  {0x42, 0x1F44C}, {0x43, 0x1F44D}, {0x44, 0x1F44E},
    {0x45, 0x261C},  {0x46, 0x261E},  {0x47, 0x261D},  {0x48, 0x261F},  {0x49, 0x1F590}, {0x4A, 0x263A},
    {0x4B, 0x1F610}, {0x4C, 0x2639},  {0x4D, 0x1F4A3}, {0x4E, 0x2620},  {0x4F, 0x1F3F3}, {0x50, 0x1F3F1},
    {0x51, 0x2708},  {0x52, 0x263C},  {0x53, 0x1F4A7}, {0x54, 0x2744},  {0x55, 0x1F546}, {0x56, 0x271E},
    {0x57, 0x1F548}, {0x58, 0x2720},  {0x59, 0x2721},  {0x5A, 0x262A},  {0x5B, 0x262F},  {0x5D, 0x2638},
    {0x5E, 0x2648},  {0x5F, 0x2649},  {0x60, 0x264A},  {0x61, 0x264B},  {0x62, 0x264C},  {0x63, 0x264D},
    {0x64, 0x264E},  {0x65, 0x264F},  {0x66, 0x2650},  {0x67, 0x2651},  {0x68, 0x2652},  {0x69, 0x2653},
    {0x6A, 0x1F670}, {0x6B, 0x1F675}, {0x6C, 0x25CF},  {0x6D, 0x1F53E}, {0x6E, 0x25A0},  {0x6F, 0x25A1},
    {0x70, 0x1F790}, {0x71, 0x2751},  {0x72, 0x2752},  {0x73, 0x2B27},  {0x74, 0x29EB},  {0x75, 0x25C6},
    {0x76, 0x2756},  {0x77, 0x2B25},  {0x78, 0x2327},  {0x79, 0x2BB9},  {0x7A, 0x2318},  {0x7B, 0x1F3F5},
    {0x7C, 0x1F3F6}, {0x7D, 0x1F676}, {0x7E, 0x1F677}, {0x80, 0x24EA},  {0x81, 0x2460},  {0x82, 0x2461},
    {0x83, 0x2462},  {0x84, 0x2463},  {0x85, 0x2464},  {0x86, 0x2465},  {0x87, 0x2466},  {0x88, 0x2467},
    {0x89, 0x2468},  {0x8A, 0x2469},  {0x8B, 0x24FF},  {0x8C, 0x2776},  {0x8D, 0x2777},  {0x8E, 0x2778},
    {0x8F, 0x2779},  {0x90, 0x277A},  {0x91, 0x277B},  {0x92, 0x277C},  {0x93, 0x277D},  {0x94, 0x277E},
    {0x95, 0x277F},  {0xA1, 0x25CB},  {0xA4, 0x25C9},  {0xA8, 0x25FB},  {0xAB, 0x2605},  {0xB7, 0x1F550},
    {0xB8, 0x1F551}, {0xB9, 0x1F552}, {0xBA, 0x1F553}, {0xBB, 0x1F554}, {0xBC, 0x1F555}, {0xBD, 0x1F556},
    {0xBE, 0x1F557}, {0xBF, 0x1F558}, {0xC0, 0x1F559}, {0xC1, 0x1F55A}, {0xC2, 0x1F55B}, {0xD5, 0x232B},
    {0xD6, 0x2326},  {0xD7, 0x2B98},  {0xD8, 0x2B9A},  {0xD9, 0x2B99},  {0xDA, 0x2B9B},  {0xEF, 0x21E6},
    {0xF0, 0x21E8},  {0xF1, 0x21E7},  {0xF2, 0x21E9},  {0xFB, 0x1F5F6}, {0xFC, 0x1F5F8}, {0xFD, 0x1F5F7},
    {0xFE, 0x1F5F9},
};

const SymbolEntry kWingdings2[] = {
    {0x4F, 0x2717}, {0x50, 0x2714}, {0x52, 0x2611}, {0x54, 0x2612}, {0xA3, 0x2610},
};

const SymbolEntry kWingdings3[] = {
    {0x66, 0x2190}, {0x67, 0x2192}, {0x68, 0x2191}, {0x69, 0x2193}, {0x70, 0x25B2}, {0x71, 0x25BC},
    {0x72, 0x25B3}, {0x73, 0x25BD}, {0x74, 0x25C4}, {0x75, 0x25BA}, {0x76, 0x25C1}, {0x77, 0x25B7},
};

const SymbolEntry kWebdings[] = {
    {0x33, 0x25C4}, {0x34, 0x25BA}, {0x35, 0x25B2}, {0x36, 0x25BC}, {0x61, 0x2713},
};

const SymbolEntry kSymbol[] = {
    {0x22, 0x2200}, {0x24, 0x2203}, {0x27, 0x220B}, {0x2A, 0x2217}, {0x2D, 0x2212}, {0x40, 0x2245},
    {0x41, 0x0391}, {0x42, 0x0392}, {0x43, 0x03A7}, {0x44, 0x0394}, {0x45, 0x0395}, {0x46, 0x03A6},
    {0x47, 0x0393}, {0x48, 0x0397}, {0x49, 0x0399}, {0x4A, 0x03D1}, {0x4B, 0x039A}, {0x4C, 0x039B},
    {0x4D, 0x039C}, {0x4E, 0x039D}, {0x4F, 0x039F}, {0x50, 0x03A0}, {0x51, 0x0398}, {0x52, 0x03A1},
    {0x53, 0x03A3}, {0x54, 0x03A4}, {0x55, 0x03A5}, {0x56, 0x03C2}, {0x57, 0x03A9}, {0x58, 0x039E},
    {0x59, 0x03A8}, {0x5A, 0x0396}, {0x5C, 0x2234}, {0x5E, 0x22A5}, {0x61, 0x03B1}, {0x62, 0x03B2},
    {0x63, 0x03C7}, {0x64, 0x03B4}, {0x65, 0x03B5}, {0x66, 0x03C6}, {0x67, 0x03B3}, {0x68, 0x03B7},
    {0x69, 0x03B9}, {0x6A, 0x03D5}, {0x6B, 0x03BA}, {0x6C, 0x03BB}, {0x6D, 0x03BC}, {0x6E, 0x03BD},
    {0x6F, 0x03BF}, {0x70, 0x03C0}, {0x71, 0x03B8}, {0x72, 0x03C1}, {0x73, 0x03C3}, {0x74, 0x03C4},
    {0x75, 0x03C5}, {0x76, 0x03D6}, {0x77, 0x03C9}, {0x78, 0x03BE}, {0x79, 0x03C8}, {0x7A, 0x03B6},
    {0x7E, 0x223C}, {0xA3, 0x2264}, {0xA5, 0x221E}, {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665},
    {0xAA, 0x2660}, {0xAB, 0x2194}, {0xAC, 0x2190}, {0xAD, 0x2191}, {0xAE, 0x2192}, {0xAF, 0x2193},
    {0xB3, 0x2265}, {0xB4, 0x00D7}, {0xB5, 0x221D}, {0xB6, 0x2202},
    {0xB7, 0x2022}, {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261}, {0xBB, 0x2248}, {0xBC, 0x2026},
    {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xD8, 0x00AC}, {0xD9, 0x2227}, {0xDA, 0x2228}, {0xDB, 0x21D4},
    {0xDC, 0x21D0}, {0xDD, 0x21D1}, {0xDE, 0x21D2}, {0xDF, 0x21D3}, {0xE0, 0x25CA},
};

struct SymbolTable {
    SymbolFamily family;
    const char *name;
    std::pair<const SymbolEntry *, const SymbolEntry *> entries;
};

template <std::size_t N>
std::pair<const SymbolEntry *, const SymbolEntry *> entriesOf(const SymbolEntry (&entries)[N])
{
    return {entries, entries + N};
}

const SymbolTable kTables[] = {
    {SymbolFamily::Wingdings, "Wingdings", entriesOf(kWingdings)},
    {SymbolFamily::Wingdings2, "Wingdings 2", entriesOf(kWingdings2)},
    {SymbolFamily::Wingdings3, "Wingdings 3", entriesOf(kWingdings3)},
    {SymbolFamily::Webdings, "Webdings", entriesOf(kWebdings)},
    {SymbolFamily::Symbol, "Symbol", entriesOf(kSymbol)},
};

const SymbolTable *tableOf(const QString &family)
{
    const QString name = family.trimmed();
    for (const SymbolTable &table : kTables) {
        if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// The program's texts were typed in the Greek Windows code page: a letter's
// code in the symbol font is its byte there.
int codeOf(QChar letter)
{
    const char16_t unicode = letter.unicode();
    if (unicode <= 0xFF)
        return unicode;
    if (unicode == 0x0384)
        return 0xB4;
    if (unicode == 0x0385)
        return 0xA1;
    if (unicode == 0x0386)
        return 0xA2;
    if (unicode >= 0x0388 && unicode <= 0x03CE)
        return unicode - 0x2D0;
    return -1;
}

char32_t shownOf(const SymbolTable &table, QChar letter)
{
    const int code = codeOf(letter);
    for (auto entry = table.entries.first; entry != table.entries.second; ++entry) {
        if (entry->code == code)
            return entry->shown;
    }
    return 0;
}

// The installed families that together have every symbol of the table: the
// common ones first, so that most marks keep one look.
QStringList coveringFamilies(const SymbolTable &table)
{
    static std::map<SymbolFamily, QStringList> chosen;
    const auto known = chosen.find(table.family);
    if (known != chosen.end())
        return known->second;
    QStringList candidates = {QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")};
    const QStringList installedNames = QFontDatabase::families();
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](const QString &name) { return !installedNames.contains(name); }),
                     candidates.end());
    candidates += installedNames;
    // Each family's own glyphs, not those Qt would borrow from another font.
    QHash<QString, QRawFont> rawFonts;
    const auto rawFont = [&](const QString &family) -> const QRawFont & {
        auto found = rawFonts.find(family);
        if (found == rawFonts.end())
            found = rawFonts.insert(family, QRawFont::fromFont(QFont(family)));
        return *found;
    };
    QStringList families;
    for (auto entry = table.entries.first; entry != table.entries.second; ++entry) {
        const auto has = [&](const QString &family) {
            const QRawFont &font = rawFont(family);
            return font.isValid() && font.supportsCharacter(entry->shown);
        };
        if (std::any_of(families.cbegin(), families.cend(), has))
            continue;
        const auto candidate = std::find_if(candidates.cbegin(), candidates.cend(), has);
        if (candidate != candidates.cend())
            families += *candidate;
    }
    chosen[table.family] = families;
    return families;
}

bool installed(const QString &family)
{
    static QSet<QString> families = [] {
        QSet<QString> names;
        for (const QString &name : QFontDatabase::families())
            names.insert(name.toCaseFolded());
        return names;
    }();
    return families.contains(family.trimmed().toCaseFolded());
}

} // namespace

bool Oxal_SymbolFamilyMissing(const QString &family)
{
    return tableOf(family) && !installed(family);
}

QString Oxal_SymbolCharacter(const QString &family, QChar letter)
{
    const SymbolTable *table = tableOf(family);
    const char32_t shown = table ? shownOf(*table, letter) : 0;
    return shown ? QString::fromUcs4(&shown, 1) : QString();
}

namespace {

TOxalShownSymbols shownSymbols(const QFont &font, const QString &text, bool marksAccelerator)
{
    const QString family = font.family();
    if (!Oxal_SymbolFamilyMissing(family))
        return {text, font};
    const SymbolTable &table = *tableOf(family);
    TOxalShownSymbols shown{QString(), font};
    shown.text.reserve(text.size());
    const QChar marker = QLatin1Char('&');
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar letter = text.at(i);
        if (marksAccelerator && letter == marker && i + 1 < text.size()) {
            letter = text.at(++i);
            if (letter != marker)
                shown.text += marker;
        }
        const char32_t symbol = shownOf(table, letter);
        const QString mapped = symbol ? QString::fromUcs4(&symbol, 1) : QString(letter);
        shown.text += marksAccelerator && mapped == marker ? QStringLiteral("&&") : mapped;
    }
    const QStringList families = coveringFamilies(table);
    if (!families.isEmpty())
        shown.font.setFamilies(families);
    return shown;
}

} // namespace

TOxalShownSymbols Oxal_ShownSymbols(const QFont &font, const QString &text)
{
    return shownSymbols(font, text, false);
}

TOxalShownSymbols Oxal_ShownCaption(const QFont &font, const QString &caption)
{
    return shownSymbols(font, caption, true);
}
