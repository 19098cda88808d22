/*
 * Translates between the framework's colour words and Qt colours. System colours go through
 * systemColor, which reads the application palette on each call, so a palette change shows at the
 * next conversion. The way back from a QColor yields a plain colour word without alpha; a system
 * colour that has been resolved is therefore no longer tied to the palette.
 */
#include "Oxal_ControlColors.h"

#include "Oxal_Colors.h"

#include <QApplication>
#include <QPalette>

namespace {

QColor systemColor(TColor color)
{
    const QPalette palette = QApplication::palette();
    switch (color) {
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::Text);
    case clBtnFace: case clMenu: case cl3DLight: case clMenuBar: return palette.color(QPalette::Button);
    case clBtnText: case clMenuText: case clCaptionText: return palette.color(QPalette::ButtonText);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case cl3DDkShadow: case clWindowFrame: return palette.color(QPalette::Shadow);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clHighlight: case clMenuHighlight: case clActiveCaption: return palette.color(QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::HighlightedText);
    case clGrayText: case clInactiveCaptionText: return palette.color(QPalette::Disabled, QPalette::Text);
    case clInfoBk: return palette.color(QPalette::ToolTipBase);
    case clInfoText: return palette.color(QPalette::ToolTipText);
    case clHotLight: return palette.color(QPalette::Link);
    // System colours without a case of their own take the window background.
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor Oxal_ToQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (Oxal_IsSystemColor(color))
        return systemColor(color);
    // The word holds blue highest: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(Oxal_Red(color), Oxal_Green(color), Oxal_Blue(color));
}

TColor Oxal_FromQColor(const QColor &color)
{
    return Oxal_RGB(color.red(), color.green(), color.blue());
}

TColor Oxal_ResolveColor(TColor color)
{
    return Oxal_IsSystemColor(color) ? Oxal_FromQColor(systemColor(color)) : color;
}
