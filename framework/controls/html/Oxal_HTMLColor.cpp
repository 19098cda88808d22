#include "Oxal_HTMLColor.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QString>

#include <array>
#include <utility>

namespace {

struct NamedColor {
    const char *name;
    TOxalColor color;
};

constexpr std::array<NamedColor, 40> kNamedColors = {{
    {"clred", 0x0000FF}, {"clblack", 0x000000}, {"clblue", 0xFF0000}, {"clgreen", 0x008000},
    {"claqua", 0xFFFF00}, {"clyellow", 0x00FFFF}, {"clfuchsia", 0xFF00FF}, {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00}, {"clsilver", 0xC0C0C0}, {"clgray", 0x808080}, {"clolive", 0x008080},
    {"clnavy", 0x800000}, {"clpurple", 0x800080}, {"clteal", 0x808000}, {"clmaroon", 0x000080},
    {"clbackground", OxalSystemColor(1)}, {"clactivecaption", OxalSystemColor(2)},
    {"clinactivecaption", OxalSystemColor(3)}, {"clmenu", OxalSystemColor(4)},
    {"clwindow", OxalSystemColor(5)}, {"clwindowframe", OxalSystemColor(6)},
    {"clmenutext", OxalSystemColor(7)}, {"clwindowtext", OxalSystemColor(8)},
    {"clcaptiontext", OxalSystemColor(9)}, {"clactiveborder", OxalSystemColor(10)},
    {"clinactiveborder", OxalSystemColor(11)}, {"clappworkspace", OxalSystemColor(12)},
    {"clhighlight", OxalSystemColor(13)}, {"clhighlighttext", OxalSystemColor(14)},
    {"clbtnface", OxalSystemColor(15)}, {"clbtnshadow", OxalSystemColor(16)},
    {"clgraytext", OxalSystemColor(17)}, {"clbtntext", OxalSystemColor(18)},
    {"clinactivecaptiontext", OxalSystemColor(19)}, {"clbtnhighlight", OxalSystemColor(20)},
    {"cl3ddkshadow", OxalSystemColor(21)}, {"cl3dlight", OxalSystemColor(22)},
    {"clinfotext", OxalSystemColor(23)}, {"clinfobk", OxalSystemColor(24)},
}};

// The palette role that stands for each system colour index (0 to 24).
constexpr std::array<std::pair<QPalette::ColorGroup, QPalette::ColorRole>, 25> kSystemRoles = {{
    {QPalette::Active, QPalette::Mid},             // scroll bar
    {QPalette::Active, QPalette::Window},          // desktop background
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Mid},           // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Window},          // active border
    {QPalette::Inactive, QPalette::Window},        // inactive border
    {QPalette::Active, QPalette::Dark},            // application work space
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlight text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // gray text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Inactive, QPalette::Text},          // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3D light
    {QPalette::Active, QPalette::ToolTipText},     // info text
    {QPalette::Active, QPalette::ToolTipBase},     // info background
}};

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

int hexPair(const QString &value, int index)
{
    if (index + 1 >= value.size())
        return 0;
    const int high = hexDigit(value.at(index));
    const int low = hexDigit(value.at(index + 1));
    return high < 0 || low < 0 ? 0 : high * 16 + low;
}

} // namespace

TOxalColor OxalHTMLColor(const QString &name)
{
    for (const NamedColor &entry : kNamedColors) {
        if (name == QLatin1String(entry.name))
            return entry.color;
    }
    return clOxalBlack;
}

TOxalColor OxalHTMLHexColor(const QString &value)
{
    const int red = hexPair(value, 1);
    const int green = hexPair(value, 3);
    const int blue = hexPair(value, 5);
    return TOxalColor(red) | TOxalColor(green) << 8 | TOxalColor(blue) << 16;
}

TOxalColor OxalHTMLParseColor(const QString &value)
{
    if (value.startsWith(QLatin1Char('#')))
        return OxalHTMLHexColor(value.toUpper());
    return OxalHTMLColor(value.toLower());
}

QColor OxalToQColor(TOxalColor color)
{
    if (color == clNone)
        return {};
    if ((color & 0xFF000000) == clOxalSystem) {
        const quint32 index = color & 0x00FFFFFF;
        if (index >= kSystemRoles.size())
            return QColor(Qt::black);
        const auto [group, role] = kSystemRoles[index];
        return QGuiApplication::palette().color(group, role);
    }
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

QColor OxalSystemQColor(int index)
{
    return OxalToQColor(OxalSystemColor(index));
}
