/*
 * Turns the container and control sets into bracketed name lists and back, and gives a painter's
 * settings their starting values. Both directions share one name table per set, in which a name's
 * index is its bit number. The settings object reads and writes its two set properties as text
 * through these functions.
 */
#include "Oxal_UCSet.h"

#include "Oxal_Colors.h"

#include <QApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The order must follow TOxalXPContainer: a name moved or inserted here alone would change which
// bit its text stands for.
const QStringList &xpContainerNames()
{
    static const QStringList names{u"xccForm"_s,    u"xccFrame"_s,     u"xccToolbar"_s,   u"xccCoolbar"_s,
                                   u"xccControlbar"_s, u"xccPanel"_s,  u"xccScrollBox"_s, u"xccGroupBox"_s,
                                   u"xccTabSheet"_s, u"xccPageScroller"_s};
    return names;
}

// Kept in the order of TOxalXPControl. The default 65535 sets bits 0 to 15, xcMainMenu to
// xcGroupBox, and so leaves out the last three names.
const QStringList &xpControlNames()
{
    static const QStringList names{
        u"xcMainMenu"_s,  u"xcPopupMenu"_s,   u"xcToolbar"_s,   u"xcControlbar"_s, u"xcCombo"_s,
        u"xcEdit"_s,      u"xcMaskEdit"_s,    u"xcMemo"_s,      u"xcRichEdit"_s,   u"xcCheckBox"_s,
        u"xcRadioButton"_s, u"xcButton"_s,    u"xcBitBtn"_s,    u"xcSpeedButton"_s, u"xcPanel"_s,
        u"xcGroupBox"_s,  u"xcOxalEdit"_s,    u"xcOxalPanel"_s, u"xcOxalMemo"_s};
    return names;
}

// Walks the names in bit order, so 33 (bits 0 and 5) gives [xccForm,xccPanel]. Bits beyond the
// table are dropped and an empty set gives [].
QString xpSetToText(quint32 set, const QStringList &names)
{
    QStringList members;
    for (int i = 0; i < names.size(); ++i)
        if (Oxal_InXPSet(set, i))
            members.append(names.at(i));
    return u'[' + members.join(u',') + u']';
}

quint32 xpSetFromText(const QString &text, const QStringList &names)
{
    // Brackets are optional and blanks around a name are ignored, but upper and lower case must
    // match.
    QString inner = text.trimmed();
    if (inner.startsWith(u'['))
        inner.remove(0, 1);
    if (inner.endsWith(u']'))
        inner.chop(1);
    quint32 set = 0;
    for (const QString &piece : inner.split(u',', Qt::SkipEmptyParts)) {
        const int member = int(names.indexOf(piece.trimmed()));
        // An unknown name has index -1, and a shift by that is undefined.
        if (member >= 0)
            set |= 1u << member;
    }
    return set;
}

} // namespace

QString Oxal_XPContainersToText(TOxalXPContainers set)
{
    return xpSetToText(set, xpContainerNames());
}

TOxalXPContainers Oxal_TextToXPContainers(const QString &text)
{
    // The cut to 16 bits loses nothing, as ten names reach only bit 9.
    return TOxalXPContainers(xpSetFromText(text, xpContainerNames()));
}

QString Oxal_XPControlsToText(TOxalXPControls set)
{
    return xpSetToText(set, xpControlNames());
}

TOxalXPControls Oxal_TextToXPControls(const QString &text)
{
    return xpSetFromText(text, xpControlNames());
}

void Oxal_GetMenuFont(QFont &font, TColor &fontColor)
{
    font = QApplication::font("QMenu");
    fontColor = clMenuText;
}

TOxalXPSet::TOxalXPSet(QObject *parent)
    : QObject(parent)
    , Color(clBtnFace)
    , IconBackColor(clBtnFace)
    , MenuBarColor(clBtnFace)
    , CheckedColor(clHighlight)
    , SeparatorColor(clBtnFace)
    , SelectBorderColor(clHighlight)
    , SelectColor(clHighlight)
    , DisabledColor(clInactiveCaption)
    , BitBtnColor(clBtnFace)
{
    // Must run before the next line, since m_fontColor has no value until the menu font is loaded.
    ReloadMenuFont();
    SelectFontColor = m_fontColor;
}

// Copies member by member because a QObject cannot be copied; a new property needs its line here
// too. This object's parent stays as it is.
void TOxalXPSet::Assign(const TOxalXPSet &source)
{
    m_dimLevel = source.m_dimLevel;
    m_grayLevel = source.m_grayLevel;
    m_font = source.m_font;
    m_fontColor = source.m_fontColor;
    Color = source.Color;
    IconBackColor = source.IconBackColor;
    MenuBarColor = source.MenuBarColor;
    SelectColor = source.SelectColor;
    SelectBorderColor = source.SelectBorderColor;
    SelectFontColor = source.SelectFontColor;
    DisabledColor = source.DisabledColor;
    SeparatorColor = source.SeparatorColor;
    CheckedColor = source.CheckedColor;
    IconWidth = source.IconWidth;
    DrawSelect = source.DrawSelect;
    UseSystemColors = source.UseSystemColors;
    OverrideOwnerDraw = source.OverrideOwnerDraw;
    Gradient = source.Gradient;
    FlatMenu = source.FlatMenu;
    AutoDetect = source.AutoDetect;
    XPContainers = source.XPContainers;
    XPControls = source.XPControls;
    BitBtnColor = source.BitBtnColor;
}
