// The flat look of menu items, and the glyph and text steps that the tool-bar
// and push-button painters share with them.
#include "OxalStyle.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_Menus.h"
#include "Oxal_UCSet.h"
#include "Oxal_XPCanvas.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace {

// Null objects and objects that are not TOxalMenuItem give false, so callers can pass a plain
// QAction or a widget without checking first. In this file bit 1024 makes the text bold and the
// item wider, and bit 2048 marks a title.
bool menusHasIntBit(const QObject *object, int bit)
{
    const auto *item = qobject_cast<const TOxalMenuItem *>(object);
    return item && (item->IntValue & bit);
}

bool menusIsTitle(const QAction *item)
{
    return menusHasIntBit(item, 2048);
}

QString menusShortcutText(const QAction *item)
{
    return item->shortcut().toString(QKeySequence::NativeText);
}

// The first size the icon lists is used, and 16 by 16 stands in when it lists none. A null icon
// gives a width of 0, which the callers read as no glyph.
QSize menusGlyphSize(const QAction *item)
{
    if (item->icon().isNull())
        return {0, 0};
    return item->icon().availableSizes().value(0, QSize(16, 16));
}

// The image is null for an item without an icon, and MenueDrawItem takes its layout choices from
// that. The conversion to ARGB32 gives the recolouring in DrawGlyph one pixel format to work on.
QImage menusGlyph(const QAction *item)
{
    if (item->icon().isNull())
        return {};
    return item->icon().pixmap(menusGlyphSize(item)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Family and size stay as they are; only the style, weight and line effects are reset.
void menusPlainFont(QFont &font)
{
    font.setStyle(QFont::StyleNormal);
    font.setBold(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
}

bool menusRightToLeft()
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

// Title and ordinary items move their text 3 pixels away from the gutter.
void menusMoveFromGutter(QRect &text, bool rightToLeft)
{
    // Only the edge beside the gutter moves, so the rectangle gets 3 pixels narrower and its far
    // edge stays in place.
    if (rightToLeft)
        text.setRight(text.right() - 3);
    else
        text.setLeft(text.left() + 3);
}

} // namespace

// In a drop-down menu a glyph takes at least the gutter width: with an IconWidth of 24, a 16 pixel
// glyph counts as 24 and a 32 pixel one as 32. Bar items keep the real width, and a missing glyph
// stays at 0.
QSize TOxalStyle::GetItemImageSize(QAction *item, bool barItem) const
{
    QSize size = menusGlyphSize(item);
    if (!barItem && size.width() > 0)
        size.setWidth(qMax(size.width(), int(FXPSettings->IconWidth)));
    return size;
}

// Width and height come in with the caller's values and stay untouched while the style is
// inactive. Width can only grow, but height is overwritten for separators and titles and only
// raised for other items.
void TOxalStyle::MeasureItem(QAction *item, int &width, int &height, bool barItem)
{
    if (!FActive)
        return;
    QString text = item->isSeparator() ? QString() : item->text();
    const QString shortcut = menusShortcutText(item).trimmed();
    // The three letters reserve a gap between caption and shortcut that scales with the font.
    if (!shortcut.isEmpty())
        text += shortcut + QStringLiteral("WWW");
    const QFontMetrics metrics(FXPSettings->Font());
    int measured = metrics.horizontalAdvance(text) + 5;
    // The mnemonic marker is not drawn as a character, so the width of one ampersand is taken off
    // again.
    if (text.contains(u'&'))
        measured -= metrics.horizontalAdvance(u'&');
    const QSize glyph = GetItemImageSize(item, barItem);
    if (glyph.width() > 0)
        measured += glyph.width();
    width = qMax(width, measured);
    const int textHeight = metrics.height();
    // For ordinary items the larger of text and glyph decides. A text height of 16 asks for 16 +
    // 12 = 28, while a glyph 24 high asks for 30, so the item becomes 30 high unless the incoming
    // height is larger.
    if (item->isSeparator())
        height = 4;
    else if (menusIsTitle(item))
        height = textHeight + 2;
    else
        height = qMax(height, qMax(textHeight + int(std::nearbyint(textHeight * 0.75)), glyph.height() + 6));
}

// This is where the active flag is tested; MenueDrawItem paints without asking.
void TOxalStyle::DrawItemHandler(QAction *item, QPainter &canvas, const QRect &rect, bool selected, bool barItem)
{
    if (FActive)
        MenueDrawItem(item, canvas, rect, selected, barItem);
}

// Works out the gutter, check and text rectangles first, then paints from back to front:
// background, selection, check mark, glyph, text. The rectangle is taken by value because it is
// enlarged on the way, and the canvas state is saved and restored around the whole.
void TOxalStyle::MenueDrawItem(QAction *item, QPainter &canvas, QRect rect, bool selected, bool barItem)
{
    // The colours in FColors are read all through the painting below, so they are refreshed before
    // anything else.
    RefreshColors(canvas.device());
    const TOxalXPSet &set = *FXPSettings;
    const bool rightToLeft = menusRightToLeft();
    const bool enabled = item->isEnabled();
    const int iconWidth = set.IconWidth;
    canvas.save();
    QFont font = set.Font();
    // Items that are not TOxalMenuItem take the family and size of the settings font but none of
    // its bold, italic, underline or strike-out.
    if (!qobject_cast<TOxalMenuItem *>(item))
        menusPlainFont(font);
    if (menusHasIntBit(item, 1024)) {
        font.setBold(true);
        rect.setWidth(rect.width() + 4);
    }
    // The extra row reaches the gutter, text and background, which all take their bottom edge from
    // this rectangle.
    rect.setHeight(rect.height() + 1);
    const QImage glyph = menusGlyph(item);
    const bool hasGlyph = !glyph.isNull();
    const int glyphWidth = hasGlyph ? glyph.width() : 0;
    const int right = Oxal_XPRight(rect);
    // The gutter is the strip, IconWidth wide, that holds glyph and check mark. It lies on the
    // left, or on the right in a right-to-left layout.
    const QRect gutter = rightToLeft ? Oxal_XPRect(right - iconWidth, rect.top(), right, Oxal_XPBottom(rect))
                                     : Oxal_XPRect(rect.left(), rect.top(), rect.left() + iconWidth, Oxal_XPBottom(rect));
    // With a glyph the check area is a frame around it that nearly fills the gutter. Without one
    // it is a 10 by 10 box in the middle: a gutter 24 wide and 22 high puts it 7 pixels in and 6
    // down.
    QRect check = hasGlyph ? Oxal_XPRect(gutter.left() + 1, gutter.top() + 2, Oxal_XPRight(gutter) - 3,
                                         Oxal_XPBottom(gutter) - 2)
                           : QRect(gutter.left() + (gutter.width() - 10) / 2,
                                   gutter.top() + (gutter.height() - 10) / 2, 10, 10);
    // A glyph wider than the gutter widens the check area towards the text, while the edge on the
    // outer side of the item stays fixed.
    if (glyphWidth > iconWidth) {
        if (rightToLeft)
            check.setLeft(Oxal_XPRight(check) - glyphWidth);
        else
            check.setWidth(glyphWidth);
    }
    if (barItem)
        check.setTop(check.top() - 1);
    QRect text = rect;
    if (rightToLeft) {
        int textRight = right - (barItem ? 4 : iconWidth);
        if (right - glyphWidth < textRight)
            textRight = right - glyphWidth - 8;
        text = Oxal_XPRect(rect.left(), rect.top(), textRight, Oxal_XPBottom(rect));
    } else {
        // Text starts after the gutter, or 4 pixels in on the menu bar, unless the glyph reaches
        // further. With an IconWidth of 24 and a glyph of 32, the start moves from 24 to 32 + 4 =
        // 36.
        int textLeft = rect.left() + (barItem ? 4 : iconWidth);
        if (textLeft < rect.left() + glyphWidth)
            textLeft = rect.left() + glyphWidth + 4;
        text.setLeft(textLeft);
    }
    // A bar item without a glyph gets the whole rectangle. With a 16 pixel glyph, left to right,
    // the start went from 4 to 20 and now comes back to 15; the later step away from the gutter
    // makes it 18, just past the glyph.
    if (barItem) {
        if (!hasGlyph)
            text = rect;
        else if (rightToLeft)
            text.setRight(text.right() + 5);
        else
            text.setLeft(text.left() - 5);
    }
    if (barItem) {
        Oxal_XPFill(canvas, rect, FColors.FFMenuBarColor);
    } else if (FIs16Bit && set.Gradient) {
        // The gradient runs two pixels beyond the right edge of the item.
        FillGradient(canvas, rect.adjusted(0, 0, 2, 0), rightToLeft);
    } else {
        // The gutter strip goes on after the full fill, which would otherwise cover it.
        Oxal_XPFill(canvas, rect, FColors.FFColor);
        Oxal_XPFill(canvas, gutter, FColors.FFIconBackColor);
    }
    // This disabled colour shows only on titles, because DrawItemText picks its own colour for
    // disabled items.
    const TColor fontColor = enabled ? set.FontColor() : set.DisabledColor;
    // A disabled item still gets its highlight on the menu bar, but not in a drop-down menu.
    if (selected && set.DrawSelect) {
        if (barItem) {
            DrawTopSelection(item, canvas, rightToLeft, set.MenuBarColor, rect);
        } else if (enabled) {
            // The highlight leaves a row free above and below, and in flat menus also a column at
            // the right.
            const QRect selection = rect.adjusted(0, 1, set.FlatMenu ? -1 : 0, -1);
            Oxal_XPFill(canvas, selection, FColors.FFSelectColor);
            Oxal_XPFrame(canvas, selection, FColors.FFSelectBorderColor);
        }
    }
    // The check mark must come before the glyph, since it fills the area on which the glyph is
    // then drawn.
    DrawCheckMark(item, selected, check, canvas, hasGlyph, enabled);
    DrawGlyph(item, canvas, rightToLeft, barItem, item->isChecked(), enabled, false, selected, gutter, glyph);
    if (menusIsTitle(item)) {
        menusMoveFromGutter(text, rightToLeft);
        font.setBold(true);
        // This fill hides any gradient or highlight behind the title text; the gutter keeps what
        // was painted there.
        Oxal_XPFill(canvas, text, set.IconBackColor);
        canvas.setFont(font);
        canvas.setPen(Oxal_ToQColor(fontColor));
        const QString caption = u' ' + item->text();
        const int x = (text.width() - canvas.fontMetrics().horizontalAdvance(caption)) / 2;
        canvas.drawText(QRect(x, text.top() + 1, text.width(), text.height()), Qt::TextShowMnemonic, caption);
    } else if (item->isSeparator()) {
        // The separator line sits at mid height. A measured height of 4 plus the extra row makes
        // 5, and 2.5 rounds to the even 2, so the line is drawn 2 below the top.
        const int y = text.top() + int(std::nearbyint(text.height() / 2.0));
        const int from = rightToLeft ? text.left() : text.left() + 7;
        const int to = rightToLeft ? Oxal_XPRight(text) - 7 : Oxal_XPRight(text);
        Oxal_XPLine(canvas, from, y, to, y, FColors.FFSeparatorColor);
    } else {
        menusMoveFromGutter(text, rightToLeft);
        DrawItemText(item, u' ' + item->text(), rightToLeft ? int(Qt::AlignRight) : 0, font, fontColor, rightToLeft,
                     barItem, enabled, selected, text, canvas, menusShortcutText(item));
    }
    canvas.restore();
}

// Draws the highlight of an opened or selected top entry as an outline open at the bottom, with a
// shadow along its right side. The colour argument is used only by the simple form; the stepped
// form works from the menu bar colour.
void TOxalStyle::DrawTopSelection(QObject *object, QPainter &canvas, bool rightToLeft, TColor color,
                                  const QRect &rect)
{
    Oxal_XPFill(canvas, rect, FColors.FFSelectColor);
    const TColor pen = FColors.FFSelectBorderColor;
    const int l = rect.left();
    const int t = rect.top();
    const int r = Oxal_XPRight(rect);
    const int b = Oxal_XPBottom(rect);
    // Right-to-left layouts, displays without FIs16Bit and objects that are not a QAction, such as
    // tool buttons, get the simple two-pixel shadow.
    if (rightToLeft || !FIs16Bit || !qobject_cast<QAction *>(object)) {
        Oxal_XPPolyline(canvas, {{l, b - 1}, {l, t}, {r - 3, t}, {r - 3, b}}, pen);
        Oxal_XPFill(canvas, Oxal_XPRect(r - 2, t + 2, r, b), Oxal_DarkenColor(color, 70));
        // Painting the top two rows of the shadow column in the given colour makes the shadow
        // start lower than the outline.
        Oxal_XPFill(canvas, Oxal_XPRect(r - 2, t, r, t + 2), color);
        return;
    }
    Oxal_XPPolyline(canvas, {{l, b - 1}, {l, t}, {r - 8, t}, {r - 8, b}}, pen);
    const TColor bar = FColors.FFMenuBarColor;
    const int tops[] = {t, t + 3, t + 5, t + 6};
    const int rights[] = {r, r - 2, r - 3, r - 5};
    const int darkens[] = {10, 30, 60, 100};
    // Each strip starts at the same left edge but lower and narrower than the one before: 7, 5, 4
    // and 2 pixels wide. Because the later, darker ones lie on top, the shadow is darkest beside
    // the outline and fades outwards. Reversing the order would bury the narrow strips.
    for (int i = 0; i < 4; ++i)
        Oxal_XPFill(canvas, Oxal_XPRect(r - 7, tops[i], rights[i], b), Oxal_DarkenColor(bar, darkens[i]));
    // The lines from here on retouch single pixels at the top of the strips to soften the corner,
    // so they have to follow the loop.
    Oxal_XPPolyline(canvas, {{r - 5, t + 1}, {r - 1, t + 1}, {r - 1, t + 6}}, bar);
    Oxal_XPPolyline(canvas, {{r - 3, t + 2}, {r - 2, t + 2}, {r - 2, t + 3}, {r - 3, t + 3}}, bar);
    Oxal_XPPolyline(canvas, {{r - 6, t + 3}, {r - 3, t + 3}, {r - 3, t + 6}, {r - 4, t + 6}, {r - 4, t + 3}},
                    Oxal_DarkenColor(bar, 10));
    Oxal_XPPolyline(canvas, {{r - 5, t + 5}, {r - 4, t + 5}, {r - 4, t + 9}}, Oxal_DarkenColor(bar, 30));
    Oxal_XPPolyline(canvas, {{r - 6, t + 5}, {r - 6, t + 7}}, Oxal_DarkenColor(bar, 40));
}

// An unchecked item draws nothing. An exclusive group gives a circle, or a rounded frame when
// there is a glyph; other items give a square frame, and only the square without a glyph gets a
// tick.
void TOxalStyle::DrawCheckMark(QAction *item, bool selected, const QRect &check, QPainter &canvas, bool hasGlyph,
                               bool enabled)
{
    if (!item->isCheckable() || !item->isChecked())
        return;
    const QColor fill = Oxal_ToQColor(selected ? FColors.FCheckedAreaSelectColor : FColors.FCheckedAreaColor);
    const bool radio = item->actionGroup() && item->actionGroup()->isExclusive();
    TColor pen = enabled ? FColors.FFSelectBorderColor : FColors.FFDisabledColor;
    if (!radio && !hasGlyph)
        pen = enabled ? FColors.FFCheckedColor : FColors.FFDisabledColor;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Oxal_ToQColor(pen));
    canvas.setBrush(fill);
    // A one-pixel pen draws one pixel beyond the given width and height, so the shape is reduced
    // by one to stay inside the check area.
    const QRect outline = check.adjusted(0, 0, -1, -1);
    if (radio && hasGlyph)
        canvas.drawRoundedRect(outline, 3, 3);
    else if (radio)
        canvas.drawEllipse(outline);
    else
        canvas.drawRect(outline);
    canvas.restore();
    if (radio || hasGlyph)
        return;
    const TColor tick = enabled ? clBlack : FColors.FFDisabledColor;
    const int l = check.left();
    const int t = check.top();
    const int r = Oxal_XPRight(check);
    const int b = Oxal_XPBottom(check);
    // The tick is built from overlapping lines whose offsets suit the 10 by 10 box. With the box
    // at 0,0 the long stroke runs from 4,7 to 12,-1, which is past the top right corner.
    Oxal_XPLine(canvas, l + 1, t + 5, l + 4, b - 2, tick);
    Oxal_XPLine(canvas, l + 2, t + 5, l + 4, b - 3, tick);
    Oxal_XPLine(canvas, l + 2, t + 4, l + 5, b - 3, tick);
    Oxal_XPLine(canvas, l + 4, b - 3, r + 2, t - 1, tick);
    Oxal_XPLine(canvas, l + 4, b - 2, r - 2, t + 3, tick);
}

// Draws the caption and, if there is one, the shortcut, for menu items, tool buttons and push
// buttons alike.
void TOxalStyle::DrawItemText(QObject *object, const QString &text, int format, const QFont &font, TColor fontColor,
                              bool rightToLeft, bool barItem, bool enabled, bool selected, QRect rect,
                              QPainter &canvas, const QString &shortcut)
{
    TColor color = fontColor;
    QFont itemFont = font;
    // The weight comes from bit 1024 alone and replaces that of the font passed in, so text for
    // anything but a menu item is not bold.
    itemFont.setBold(menusHasIntBit(object, 1024));
    canvas.save();
    canvas.setFont(itemFont);
    const int flags = format | Qt::TextShowMnemonic | Qt::TextExpandTabs;
    const int textHeight = canvas.fontMetrics().height();
    // The later tests override this one: disabled wins over selected, and a selected bar item
    // under system colours gets a contrast colour.
    if (selected)
        color = FColors.FFSelectFontColor;
    if (!enabled)
        color = FColors.FFDisabledColor;
    else if (selected && barItem && FXPSettings->UseSystemColors)
        color = ContrastTextColor(FXPSettings->IconBackColor);
    // Only the top edge moves, because the text is drawn from the top of the rectangle. A height
    // of 29 with text 16 high starts 6 lower.
    rect.setTop(rect.top() + (rect.height() - textHeight) / 2);
    canvas.setPen(Oxal_ToQColor(color));
    canvas.drawText(rect, flags, text);
    // The added space means an empty shortcut has length 1, which is why the tests below ask for
    // more than 1.
    const QString shortcutText = shortcut + u' ';
    if (shortcutText.size() > 1 && rightToLeft)
        canvas.drawText(rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | flags, shortcutText);
    else if (shortcutText.size() > 1)
        canvas.drawText(rect.adjusted(0, 0, -10, 0), Qt::AlignRight | flags, shortcutText);
    canvas.restore();
}

// Bright backgrounds keep the normal font colour, others get a lighter shade of themselves. Red
// 200 and blue 120 average 160, above 150, so the font colour is used; red 100, green 180 and blue
// 120 pass neither limit.
TColor TOxalStyle::ContrastTextColor(TColor color) const
{
    const TColor resolved = Oxal_ResolveColor(color);
    if ((Oxal_Red(resolved) + Oxal_Blue(resolved)) / 2 > 150 || Oxal_Green(resolved) > 200)
        return FXPSettings->FontColor();
    return Oxal_LightenColor(resolved, 90);
}

// Places the glyph, recolours it for its state and draws it over an optional shadow. The bitmap is
// taken by value, so the recolouring does not reach the caller's image.
void TOxalStyle::DrawGlyph(QObject *object, QPainter &canvas, bool rightToLeft, bool barItem, bool checked,
                           bool enabled, bool pressed, bool selected, const QRect &rect, QImage bitmap)
{
    if (bitmap.isNull() || bitmap.width() == 0)
        return;
    const int width = bitmap.width();
    const int iconWidth = FXPSettings->IconWidth;
    int x = rect.left();
    int y = rect.top() + 1;
    // Menu glyphs narrower than the gutter are centred and moved one pixel left: 16 in 24 gives 4
    // - 1 = 3. Other objects, such as tool buttons, keep the corner of the rectangle they passed.
    if (qobject_cast<QAction *>(object)) {
        y = rect.top() + 3;
        if (width < iconWidth)
            x = rect.left() + (iconWidth - width) / 2 - 1;
        else
            x = rightToLeft ? Oxal_XPRight(rect) - width - 2 : rect.left() + 2;
    }
    if (barItem)
        x = rightToLeft ? Oxal_XPRight(rect) - width - 5 : rect.left() + 1;
    // The glyph is lifted one pixel up and left. The shadow is placed 2 pixels from the lifted
    // position, so it ends up 1 pixel right and below where the glyph would otherwise rest.
    if (selected && !barItem && enabled && !checked && !pressed) {
        --x;
        --y;
    }
    if (!selected && enabled && !checked && FIs16Bit)
        Oxal_LightenBitmap(bitmap, FXPSettings->DimLevel());
    if (!enabled) {
        Oxal_GrayBitmap(bitmap, FXPSettings->GrayLevel());
        Oxal_LightenBitmap(bitmap, 40);
    }
    if (selected && enabled && !checked) {
        const bool plainTint = qobject_cast<QToolButton *>(object) && FIs16Bit && !FXPSettings->UseSystemColors;
        // This is the same choice as the hot colour in ToolBarDrawButton, so the shadow is a
        // darker shade of the button's own background. The two must change together.
        const TColor shade = plainTint ? Oxal_LightenColor(FXPSettings->SelectColor, 68) : FColors.FFSelectColor;
        Oxal_DrawBitmapShadow(bitmap, canvas, x + 2, y + 2, Oxal_DarkenColor(shade, 50));
    }
    canvas.drawImage(x, y, bitmap);
}

// Paints one column at a time, starting with the icon background colour at the gutter side and
// growing lighter. The tint rises by 3 per column near the gutter and by 1 beyond it, up to 96.
// Left to right with an IconWidth of 24, it is 0 at column 0, 85 at column 29 and 96 from column
// 40.
void TOxalStyle::FillGradient(QPainter &canvas, const QRect &rect, bool rightToLeft)
{
    const int left = rect.left();
    const int right = Oxal_XPRight(rect);
    const int iconWidth = FXPSettings->IconWidth;
    int tint = 0;
    for (int column = 0; column < rect.width(); ++column) {
        const int x = rightToLeft ? right - 1 - column : left + column;
        Oxal_XPFill(canvas, QRect(x, rect.top(), 1, rect.height()), Oxal_LightenColor(FColors.FFIconBackColor, tint));
        const bool inBand = rightToLeft ? (right - iconWidth + 5 < x && x < right)
                                        : (left < x && x < left + iconWidth + 5);
        tint = qMin(96, tint + (inBand ? 3 : 1));
    }
}

void TOxalStyle::DrawMenuWindowBorder(QPainter &canvas, const QRect &window, bool rightToLeft)
{
    RefreshColors(canvas.device());
    const TOxalXPColors &c = FColors;
    const int iconWidth = FXPSettings->IconWidth;
    const int l = window.left();
    const int t = window.top();
    // The frame stops two pixels short at the right and bottom to leave room for the shadow.
    int r = Oxal_XPRight(window) - 2;
    int b = Oxal_XPBottom(window) - 2;
    Oxal_XPFrame(canvas, Oxal_XPRect(l, t, r, b), c.FMenuBorderColor);
    // The rows and columns just inside the frame repeat the menu and gutter colours, so that the
    // gutter continues up to the border.
    if (rightToLeft) {
        Oxal_XPFill(canvas, Oxal_XPRect(l + 1, t + 1, r - 2, t + 3), c.FFColor);
        Oxal_XPLine(canvas, l + 2, t + 2, l + 2, b - 2, c.FFColor);
        Oxal_XPLine(canvas, r - 2, t + 2, r - 2, b - 2, c.FFIconBackColor);
        Oxal_XPLine(canvas, r - 2, t + 2, r - iconWidth - 1, t + 2, c.FFIconBackColor);
    } else {
        if (FXPSettings->Gradient) {
            FillGradient(canvas, Oxal_XPRect(l + 1, t + 1, r - 3, t + 3), false);
        } else {
            Oxal_XPFill(canvas, Oxal_XPRect(l + 1, t + 1, r - 1, t + 3), c.FFColor);
            Oxal_XPLine(canvas, l + 1, t + 2, l + iconWidth + 3, t + 2, c.FFIconBackColor);
        }
        Oxal_XPFill(canvas, Oxal_XPRect(l + 1, t + 2, l + 3, b - 1), c.FFIconBackColor);
    }
    // The full window size is restored here, since the shadow lies outside the frame.
    r += 2;
    b += 2;
    Oxal_XPFill(canvas, Oxal_XPRect(l + 2, b - 2, r, b), c.FMenuShadowColor);
    Oxal_XPFill(canvas, Oxal_XPRect(r - 2, t + 2, r, b), c.FMenuShadowColor);
    // These two squares at the ends of the shadow are painted in the button face colour, which
    // makes the shadow look shifted down and to the right.
    Oxal_XPFill(canvas, Oxal_XPRect(l, b - 2, l + 2, b), clBtnFace);
    Oxal_XPFill(canvas, Oxal_XPRect(r - 2, t, r, t + 2), clBtnFace);
}
