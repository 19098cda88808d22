// The flat look of tool bars: their buttons, separators, background and grip.
#include "OxalStyle.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_UCSet.h"
#include "Oxal_XPCanvas.h"
#include "Oxal_XPTables.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

TColor toolBarsColorOf(const QToolBar *bar)
{
    return Oxal_FromQColor(bar->palette().color(bar->backgroundRole()));
}

// True only for a split button that has a menu, the kind that gets a separate arrow part. The
// wider test below also accepts other popup modes and a menu on the default action.
bool toolBarsIsDropDown(const QToolButton *button)
{
    return button->popupMode() == QToolButton::MenuButtonPopup && button->menu();
}

bool toolBarsHasMenu(const QToolButton *button)
{
    return button->menu() || (button->defaultAction() && button->defaultAction()->menu());
}

} // namespace

// Paints from back to front: bar background, hot or checked fill with its frame, the open-menu
// highlight, the arrow, and then glyph and caption. The glyph width is handed on so that a caption
// beside the icon can start after it.
void TOxalStyle::ToolBarDrawButton(QToolBar *bar, QToolButton *button, const QStyleOptionToolButton &option,
                                   QPainter &canvas)
{
    RefreshColors(canvas.device());
    const TOxalXPSet &set = *FXPSettings;
    const bool enabled = option.state & QStyle::State_Enabled;
    // A disabled button is never hot, but it can still show its checked fill.
    const bool hot = enabled && (option.state & QStyle::State_MouseOver);
    const bool checked = option.state & QStyle::State_On;
    const bool down = option.state & QStyle::State_Sunken;
    const bool dropDown = toolBarsIsDropDown(button);
    const TColor barColor = toolBarsColorOf(bar);
    const TColor hotColor = FIs16Bit && !set.UseSystemColors ? Oxal_LightenColor(set.SelectColor, 68)
                                                             : FColors.FFSelectColor;
    const QRect bounds = option.rect;
    QRect rect = bounds;
    // ToolBarDrawDivider lightens by the same 16, so buttons and separators share one background.
    Oxal_XPFill(canvas, rect, FIs16Bit ? Oxal_LightenColor(barColor, 16) : barColor);
    if (hot || checked) {
        rect.setTop(rect.top() + 1);
        // Hot together with checked or down gives the strongest fill, hot alone the hover colour,
        // and checked without hover the plain checked colour.
        Oxal_XPFill(canvas, rect,
                    hot ? (checked || down ? FColors.FCheckedAreaSelectColor : hotColor) : FColors.FCheckedAreaColor);
        const int l = bounds.left();
        const int t = bounds.top() + 1;
        const int r = Oxal_XPRight(bounds) - 1;
        const int b = Oxal_XPBottom(bounds) - 1;
        // A split button gets two frames that meet 13 pixels before the right edge: with l at 0
        // and r at 39 they span 0 to 26 and 26 to 39.
        if (dropDown) {
            Oxal_XPFrame(canvas, Oxal_XPRect(l, t, r - 13, b), FColors.FFSelectBorderColor);
            Oxal_XPFrame(canvas, Oxal_XPRect(r - 13, t, r, b), FColors.FFSelectBorderColor);
        } else {
            Oxal_XPFrame(canvas, Oxal_XPRect(l, t, r, b), FColors.FFSelectBorderColor);
        }
    }
    // This covers the fill and frame above while the menu is open. A tool button is not a QAction,
    // so DrawTopSelection uses its simple form here.
    if (toolBarsHasMenu(button) && down)
        DrawTopSelection(button, canvas, false, barColor, rect);
    if (dropDown) {
        canvas.save();
        canvas.setPen(Qt::black);
        Oxal_DrawDropArrow(canvas, Oxal_XPRight(bounds) - 10, bounds.top() + (bounds.height() - 3) / 2 + 1);
        canvas.restore();
    }
    const int glyphWidth = drawToolButtonGlyph(button, option, canvas);
    drawToolButtonCaption(button, option, canvas, glyphWidth);
}

// Returns the width of the glyph drawn, or 0 when there is no icon or the button shows text only.
int TOxalStyle::drawToolButtonGlyph(QToolButton *button, const QStyleOptionToolButton &option, QPainter &canvas)
{
    if (option.icon.isNull() || option.toolButtonStyle == Qt::ToolButtonTextOnly)
        return 0;
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool hot = enabled && (option.state & QStyle::State_MouseOver);
    const bool checked = option.state & QStyle::State_On;
    const QIcon::Mode mode = !enabled ? QIcon::Disabled : (hot ? QIcon::Active : QIcon::Normal);
    const QImage glyph = option.icon.pixmap(option.iconSize, mode, checked ? QIcon::On : QIcon::Off)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QRect rect = option.rect;
    // The arrow part is left out, so the glyph is centred in what remains: a split button 40 wide
    // leaves 28, and a 16 pixel glyph starts 6 pixels in.
    if (toolBarsIsDropDown(button))
        rect.setWidth(rect.width() - 12);
    const int x = option.toolButtonStyle == Qt::ToolButtonTextBesideIcon
                      ? rect.left() + 3
                      : int(std::nearbyint((rect.width() - glyph.width()) / 2.0 + rect.left()));
    // For a tool button DrawGlyph uses only the top left corner of this rectangle and adds 1 to
    // the top, so the glyph rests 3 pixels below the button's edge before any lift.
    DrawGlyph(button, canvas, false, false, checked, enabled, option.state & QStyle::State_Sunken, hot,
              QRect(x, rect.top() + 2, glyph.width(), glyph.height() + 6), glyph);
    return glyph.width();
}

// Draws nothing for icon-only buttons or empty text; otherwise the button style decides the area
// and alignment.
void TOxalStyle::drawToolButtonCaption(QToolButton *button, const QStyleOptionToolButton &option, QPainter &canvas,
                                       int glyphWidth)
{
    if (option.toolButtonStyle == Qt::ToolButtonIconOnly || option.text.isEmpty())
        return;
    const TOxalXPSet &set = *FXPSettings;
    QRect rect = option.rect;
    if (toolBarsIsDropDown(button))
        rect.setWidth(rect.width() - 12);
    int format = Qt::AlignHCenter;
    if (option.toolButtonStyle == Qt::ToolButtonTextBesideIcon) {
        rect.setLeft(rect.left() + glyphWidth);
        format = Qt::AlignLeft;
    } else if (option.toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        // The area is 6 pixels taller than the font, and DrawItemText centres the text in it. A
        // font height of 14 gives 20, with 3 pixels above the caption.
        rect.setTop(Oxal_XPBottom(rect) - QFontMetrics(set.Font()).height() - 6);
    }
    // The sunken state is passed as selected, so the caption changes colour when the button is
    // pressed, not on hover.
    DrawItemText(button, option.text, format, set.Font(), set.FontColor(), false, false,
                 option.state & QStyle::State_Enabled, option.state & QStyle::State_Sunken, rect, canvas, QString());
}

// Fills the background for every divider, but draws the line only when the action behind the
// widget has a positive tag. Other dividers stay a blank gap.
void TOxalStyle::ToolBarDrawDivider(QToolBar *bar, QWidget *divider, QPainter &canvas, const QRect &rect)
{
    RefreshColors(canvas.device());
    const TColor barColor = toolBarsColorOf(bar);
    Oxal_XPFill(canvas, rect, FIs16Bit ? Oxal_LightenColor(barColor, 16) : barColor);
    for (QAction *action : bar->actions()) {
        // The divider widget does not name its action, so the bar's actions are searched for the
        // one that owns it.
        if (bar->widgetForAction(action) != divider || Oxal_XPTagOf(action) <= 0)
            continue;
        const int x = rect.left() + rect.width() / 2;
        Oxal_XPLine(canvas, x, rect.top() + 2, x, Oxal_XPBottom(rect) - 1, Oxal_DarkenColor(barColor, 30));
    }
}

// The band is lightened by 6, less than the 16 used behind buttons and dividers, so those stand
// out slightly from it.
void TOxalStyle::ControlBarPaintBand(QToolBar *bar, QPainter &canvas, const QRect &rect)
{
    RefreshColors(canvas.device());
    const TColor barColor = toolBarsColorOf(bar);
    Oxal_XPFill(canvas, rect, FIs16Bit ? Oxal_LightenColor(barColor, 6) : barColor);
}

// Draws a column of short lines on every second row, each darker than the one above. With the top
// at 0 and a height of 24, the rows are 6, 8 and so on to 18, and the shade goes from 30 to 72.
void TOxalStyle::ControlBarPaintGrip(QToolBar *bar, QPainter &canvas, const QRect &rect)
{
    RefreshColors(canvas.device());
    const TColor barColor = toolBarsColorOf(bar);
    int shade = 30;
    // Five pixels stay free at each end, so a grip less than 10 pixels high shows no lines.
    for (int y = rect.top() + 5; y <= Oxal_XPBottom(rect) - 5; ++y) {
        // Evenness is tested on the coordinate itself, not on the distance from the top, so the
        // lines keep to even rows wherever the grip begins.
        if (y % 2 != 0)
            continue;
        Oxal_XPLine(canvas, rect.left() + 3, y, rect.left() + 6, y, Oxal_DarkenColor(barColor, shade));
        shade += 7;
    }
}
