#pragma once

#include "Oxal_HTMLColor.h"

#include <QRect>

class QPainter;
class QPixmap;
class QString;
class QWidget;

// The glyph styles of the HTML check box and radio button.
enum TButtonType { btClassic, btBorland, btFlat, btVorn, btWinXP, btOxal, btTheme };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TOxalSide { sdLeft, sdRight };

// What a glyph shows.
struct TOxalGlyphState {
    bool checked = false;
    bool grayed = false;   // check boxes only
    bool enabled = true;
    bool down = false;     // pressed look
    bool hot = false;      // pointer over the control
    TOxalColor checkColor = clOxalBlack;
};

// Where the glyph stands in the client area and how wide a strip it keeps
// from the caption.
struct TOxalGlyphPlacement {
    TButtonType style;        // btTheme already resolved
    QRect client;
    TOxalSide side;
    TTextLayout verticalAlign;
};

// The styles as drawn: the themed style is the application's Qt style, which
// is always there.
TButtonType Oxal_EffectiveButtonType(TButtonType type);

// The width w of a style's glyph strip (see below).
int Oxal_CheckGlyphWidth(TButtonType style);
int Oxal_RadioGlyphWidth(TButtonType style);

// Draws the glyph and returns its width w: the caption keeps 12 + w (check
// box) or 5 + w (radio button) pixels from it. widget gives the Qt style and
// palette of the themed and classic looks.
int Oxal_DrawCheckGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement, const TOxalGlyphState &state,
                        const QWidget &widget);
int Oxal_DrawRadioGlyph(QPainter &canvas, const TOxalGlyphPlacement &placement, const TOxalGlyphState &state,
                        const QWidget &widget);

// The glyph pictures by name ("AHTMBCHK01" ... "AHTMBCHK04", "AHTMBRAD01" ...
// "AHTMBRAD04", "HTM_R_RAD01" ... "HTM_R_RAD04": 01 checked, 02 not checked,
// 03 checked disabled, 04 not checked disabled). A null pixmap for other names.
QPixmap Oxal_ButtonGlyphPicture(const QString &name);
