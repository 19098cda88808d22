#pragma once

#include "Oxal_Types.h"

// Colour values and their stored text: a colour constant name ("clRed",
// "clWindowText") where the value has one, otherwise "$" and eight hexadecimal
// digits of the 32-bit value.

constexpr TColor Oxal_SystemColorBase = 0xFF000000u;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0,
                 clNone = 0x1FFFFFFF, clDefault = 0x20000000;

constexpr TColor clScrollBar = Oxal_SystemColorBase | 0, clBackground = Oxal_SystemColorBase | 1,
                 clActiveCaption = Oxal_SystemColorBase | 2, clInactiveCaption = Oxal_SystemColorBase | 3,
                 clMenu = Oxal_SystemColorBase | 4, clWindow = Oxal_SystemColorBase | 5,
                 clWindowFrame = Oxal_SystemColorBase | 6, clMenuText = Oxal_SystemColorBase | 7,
                 clWindowText = Oxal_SystemColorBase | 8, clCaptionText = Oxal_SystemColorBase | 9,
                 clActiveBorder = Oxal_SystemColorBase | 10, clInactiveBorder = Oxal_SystemColorBase | 11,
                 clAppWorkSpace = Oxal_SystemColorBase | 12, clHighlight = Oxal_SystemColorBase | 13,
                 clHighlightText = Oxal_SystemColorBase | 14, clBtnFace = Oxal_SystemColorBase | 15,
                 clBtnShadow = Oxal_SystemColorBase | 16, clGrayText = Oxal_SystemColorBase | 17,
                 clBtnText = Oxal_SystemColorBase | 18, clInactiveCaptionText = Oxal_SystemColorBase | 19,
                 clBtnHighlight = Oxal_SystemColorBase | 20, cl3DDkShadow = Oxal_SystemColorBase | 21,
                 cl3DLight = Oxal_SystemColorBase | 22, clInfoText = Oxal_SystemColorBase | 23,
                 clInfoBk = Oxal_SystemColorBase | 24, clHotLight = Oxal_SystemColorBase | 26,
                 clGradientActiveCaption = Oxal_SystemColorBase | 27,
                 clGradientInactiveCaption = Oxal_SystemColorBase | 28,
                 clMenuHighlight = Oxal_SystemColorBase | 29, clMenuBar = Oxal_SystemColorBase | 30;

inline bool Oxal_IsSystemColor(TColor color) { return (color & 0xFF000000u) == Oxal_SystemColorBase; }

QString Oxal_ColorToStr(TColor color);
// Accepts a colour name (without regard to case) or a number: decimal, "$" or
// "0x" hexadecimal. Anything else raises EOxalConvertError.
TColor Oxal_StrToColor(const QString &text);
bool Oxal_IdentToColor(const QString &ident, TColor &color);
