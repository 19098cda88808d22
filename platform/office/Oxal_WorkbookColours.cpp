/*
 * Turns the colour attributes of a workbook's styles into "AARRGGBB" texts. readTheme() gathers
 * the document's scheme and stores it in the order the styles number it; colourOf() then takes an
 * RGB value, a theme colour or a palette colour, whichever it finds first. Theme and palette
 * colours pass through tinted(), which goes to hue, saturation and lightness and back. The
 * document's own theme counts only if readTheme() ran before colourOf().
 */
#include "Oxal_WorkbookColours.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
namespace colours {

// The palette that "indexed" colours number (the standard one of the
// spreadsheet file formats); 64 and above are the system's colours.
const std::array<const char *, 64> palette = {
    "000000", "FFFFFF", "FF0000", "00FF00", "0000FF", "FFFF00", "FF00FF", "00FFFF", "000000", "FFFFFF", "FF0000",
    "00FF00", "0000FF", "FFFF00", "FF00FF", "00FFFF", "800000", "008000", "000080", "808000", "800080", "008080",
    "C0C0C0", "808080", "9999FF", "993366", "FFFFCC", "CCFFFF", "660066", "FF8080", "0066CC", "CCCCFF", "000080",
    "FF00FF", "FFFF00", "00FFFF", "800080", "800000", "008080", "0000FF", "00CCFF", "CCFFFF", "CCFFCC", "FFFF99",
    "99CCFF", "FF99CC", "CC99FF", "FFCC99", "3366FF", "33CCCC", "99CC00", "FFCC00", "FF9900", "FF6600", "666699",
    "969696", "003366", "339966", "003300", "333300", "993300", "993366", "333399", "333333"};

// The Office theme's scheme, in the order the theme part lists it.
const QList<QString> officeScheme = {u"000000"_s, u"FFFFFF"_s, u"1F497D"_s, u"EEECE1"_s, u"4F81BD"_s, u"C0504D"_s,
                                     u"9BBB59"_s, u"8064A2"_s, u"4BACC6"_s, u"F79646"_s, u"0000FF"_s, u"800080"_s};

// The styles number the scheme's first two pairs the other way round:
// light before dark.
QList<QString> byThemeIndex(QList<QString> scheme)
{
    // The Office scheme starts 000000, FFFFFF, 1F497D, EEECE1 and becomes FFFFFF, 000000, EEECE1,
    // 1F497D, so theme index 0 is white and 1 is black. Entries from the fifth on keep their
    // place.
    if (scheme.size() >= 4) {
        std::swap(scheme[0], scheme[1]);
        std::swap(scheme[2], scheme[3]);
    }
    return scheme;
}

struct Hsl
{
    double hue, saturation, lightness; // hue in sixths of the circle
};

Hsl hslOf(double r, double g, double b)
{
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double spread = high - low;
    // Greys have no hue, and for black and white the divisor below would be 0.
    if (spread == 0)
        return {0, 0, lightness};
    const double saturation = spread / (1 - std::abs(2 * lightness - 1));
    // The highest part picks the sector: red around 0, green around 2, blue around 4. Adding 6
    // before fmod keeps red hues from going negative: FF0080 gives about 5.5, not -0.5. 4F81BD has
    // blue highest and gives about 3.55.
    double hue = high == r ? std::fmod((g - b) / spread + 6, 6) : high == g ? (b - r) / spread + 2 : (r - g) / spread + 4;
    return {hue, saturation, lightness};
}

std::array<double, 3> rgbOf(const Hsl &hsl)
{
    // The reverse of hslOf(): chroma is the spread between the highest and lowest part, and `m`
    // below is the lowest part, added to all three.
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    const double m = hsl.lightness - chroma / 2;
    static const std::array<std::array<int, 3>, 6> sextants = {
        {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}}}; // chroma, x, 0 placed per sextant
    const std::array<double, 3> parts = {chroma, x, 0};
    // Each entry says which of the parts red, green and blue take. Hue 3.55 picks {2, 1, 0}: red
    // gets 0, green x and blue the full chroma. The clamp keeps the index inside the six entries.
    const std::array<int, 3> &place = sextants[std::size_t(std::clamp(int(hsl.hue), 0, 5))];
    return {parts[std::size_t(place[0])] + m, parts[std::size_t(place[1])] + m, parts[std::size_t(place[2])] + m};
}

// A tint moves the lightness towards white (above 0) or black (below 0).
QString tinted(const QString &rgb, double tint)
{
    // An untinted colour skips the conversion and so cannot change by rounding.
    if (tint == 0)
        return rgb;
    const uint value = rgb.toUInt(nullptr, 16);
    Hsl hsl = hslOf(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0);
    // White with a tint of -0.25 drops to lightness 0.75 and comes out as BFBFBF; black with 0.5
    // rises to 0.5 and comes out as 808080.
    hsl.lightness = tint < 0 ? hsl.lightness * (1 + tint) : hsl.lightness * (1 - tint) + tint;
    QString out;
    // The clamp holds rounding drift and tints beyond -1 to 1 within a byte; each part is padded
    // to two digits, so 5 is written "05".
    for (double part : rgbOf(hsl))
        out += u"%1"_s.arg(int(std::lround(std::clamp(part, 0.0, 1.0) * 255)), 2, 16, QChar(u'0'));
    return out.toUpper();
}

} // namespace colours
} // namespace

void TOxalWorkbookColours::readTheme(const QByteArray &themeXml)
{
    QList<QString> scheme;
    QXmlStreamReader xml(themeXml);
    // Colours elsewhere in the theme are not part of the scheme and would shift its indexes, so
    // only those inside clrScheme are taken.
    bool inScheme = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"clrScheme")
                inScheme = true;
            else if (inScheme && xml.name() == u"srgbClr")
                scheme << xml.attributes().value(QLatin1StringView("val")).toString().toUpper();
            else if (inScheme && xml.name() == u"sysClr")
                scheme << xml.attributes().value(QLatin1StringView("lastClr")).toString().toUpper();
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"clrScheme") {
            break;
        }
    }
    // A scheme cut short by broken XML has fewer than twelve colours and is dropped whole, not
    // mixed with the Office one.
    m_theme = colours::byThemeIndex(scheme.size() >= 12 ? scheme : colours::officeScheme);
}

QString TOxalWorkbookColours::colourOf(const QXmlStreamAttributes &attributes) const
{
    // An RGB value goes before the other attributes and keeps its own alpha; no tint is applied to
    // it.
    if (attributes.hasAttribute(QLatin1StringView("rgb")))
        return attributes.value(QLatin1StringView("rgb")).toString().toUpper();
    QString rgb;
    if (attributes.hasAttribute(QLatin1StringView("theme"))) {
        // The stored theme is empty until readTheme() has run.
        const QList<QString> &theme = m_theme.isEmpty() ? colours::byThemeIndex(colours::officeScheme) : m_theme;
        rgb = theme.value(attributes.value(QLatin1StringView("theme")).toInt());
    } else if (attributes.hasAttribute(QLatin1StringView("indexed"))) {
        const int index = attributes.value(QLatin1StringView("indexed")).toInt();
        rgb = index >= 0 && index < int(colours::palette.size()) ? QString::fromLatin1(colours::palette[std::size_t(index)])
                                                                 : QString();
    }
    // Reached with no colour attribute, or with an index outside the theme or palette, such as the
    // system colour 64.
    if (rgb.isEmpty())
        return QString();
    // A missing tint reads as 0 and leaves the colour unchanged: palette index 2 gives "FFFF0000".
    return u"FF"_s + colours::tinted(rgb, attributes.value(QLatin1StringView("tint")).toDouble());
}
