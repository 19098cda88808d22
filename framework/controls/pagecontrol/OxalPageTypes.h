#pragma once

#include <QFlags>

// The kinds and option sets of the page control and its sheets.

enum TTabDisplayMode { tdTextOnly, tdGlyph, tdImageIndex };
enum TNxPanelStyle { ptDefault, ptGradient, ptInverseGradient };
enum TBackgroundKind { bkSolid, bkCustom, bkHorzGradient, bkTransparent, bkVertGradient, bkInveseVertGradient };
enum TPageButton { pbNone, pbClose, pbPopup, pbScrollLeft, pbScrollRight };
enum TScrollMethod { smTab, smPixels, smSelect };
enum TTabPosition { tpTop, tpBottom };
enum TTabStyle { tsClassic, tsFlat, tsOneNote, tsWhidbey, tsDexter };

// One bit each, in this order, so that a stored set reads as the same number.
enum TPageOption : quint16 {
    pgAlwaysShowTabsRect = 1 << 0,
    pgBoldActiveTab = 1 << 1,
    pgCloseButton = 1 << 2,
    pgConstantScroll = 1 << 3,
    pgCustomTabsPopup = 1 << 4,
    pgPageBorder = 1 << 5,
    pgScrollButtons = 1 << 6,
    pgTabsPopup = 1 << 7,
    pgTopBorder = 1 << 8,
};
Q_DECLARE_FLAGS(TPageOptions, TPageOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPageOptions)
