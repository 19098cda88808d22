#include "OxalPageControlPlus.h"

#include "OxalTabSheetPlus.h"
#include "Oxal_DrawProvider.h"
#include "Oxal_GraphicsProvider.h"
#include "Oxal_ImageList.h"
#include "Oxal_NextLib.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// A run of pixels x1 .. x2 - 1 of the row y.
void pagePaintRow(QPainter &canvas, TColor color, int x1, int x2, int y)
{
    if (x2 > x1)
        canvas.fillRect(QRect(x1, y, x2 - x1, 1), TOxalPageControlPlus::PaintColor(color));
}

int pagePaintRight(const QRect &rect) { return rect.left() + rect.width(); }

} // namespace

QColor TOxalPageControlPlus::PaintColor(TColor color)
{
    if (color == clHotLight)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Link);
    return OxalToQColor(color);
}

void TOxalPageControlPlus::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TOxalPageControlPlus::Paint(QPainter &canvas)
{
    if (GetPageCount() == 0) {
        canvas.fillRect(rect(), PaintColor(Color()));
        if (!(Options() & pgAlwaysShowTabsRect))
            return;
    }
    paintPageArea(canvas);
    if (Options() & pgPageBorder)
        DrawPageBorder(canvas);
    if (!ShowTabs())
        return;
    DrawTabsBackground(canvas);
    if (ActivePage()) {
        if (Options() & pgPageBorder)
            DrawPageBorder(canvas);
        paintTabs(canvas);
    }
    canvas.setClipRect(rect());
    if (Options() & pgCloseButton)
        DrawButton(canvas, pbClose, GetButtonRect(pbClose));
    if (Options() & pgTabsPopup)
        DrawButton(canvas, pbPopup, GetButtonRect(pbPopup));
    if (Options() & pgScrollButtons) {
        DrawButton(canvas, pbScrollLeft, GetButtonRect(pbScrollLeft));
        DrawButton(canvas, pbScrollRight, GetButtonRect(pbScrollRight));
    }
}

// The page area, blank without a shown page, inside its margin frames.
void TOxalPageControlPlus::paintPageArea(QPainter &canvas)
{
    TOxalEdgeRect area = withoutTabRow(rect());
    if (!ActivePage() || !ActivePage()->PageVisible())
        canvas.fillRect(area.toRect(), PaintColor(clBtnFace));
    if (Margin() < 1)
        return;
    if (Options() & pgPageBorder)
        area = insidePageBorder(area);
    canvas.save();
    canvas.setPen(PaintColor(Color()));
    canvas.setBrush(Qt::NoBrush);
    for (int i = 0; i < Margin(); ++i) {
        canvas.drawRect(area.toRect().adjusted(0, 0, -1, -1));
        area = {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    }
    canvas.restore();
}

void TOxalPageControlPlus::DrawPageBorder(QPainter &canvas)
{
    canvas.save();
    canvas.setPen(PaintColor(clGrayText));
    canvas.setBrush(Qt::NoBrush);
    const int w = width();
    const int h = height();
    if (!ShowTabs()) {
        canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (TabPosition() == tpTop) {
        const int top = TopIndent() + TabHeight();
        canvas.drawPolyline(QPolygon({QPoint(0, top), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w - 1, top)}));
    } else {
        const int bottom = h - TabHeight() - TopIndent();
        canvas.drawPolyline(QPolygon({QPoint(0, bottom), QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, bottom)}));
    }
    canvas.restore();
}

void TOxalPageControlPlus::DrawTabsBackground(QPainter &canvas)
{
    const QRect area = GetTabsAreaRect();
    switch (BackgroundKind()) {
    case bkSolid:
        canvas.fillRect(area, PaintColor(BackgroundColor()));
        break;
    case bkCustom:
        CustomDrawBackground(canvas, area);
        break;
    case bkHorzGradient:
        TOxalGraphicsProvider::DrawVertGradient(canvas, area, BackgroundColor(), Color());
        break;
    case bkTransparent:
        if (parentWidget())
            parentWidget()->render(&canvas, area.topLeft(), QRegion(area.translated(pos())),
                                   QWidget::DrawWindowBackground);
        break;
    case bkVertGradient:
        TOxalGraphicsProvider::DrawGradient(canvas, area, BackgroundColor(), Color());
        break;
    case bkInveseVertGradient:
        TOxalGraphicsProvider::DrawGradient(canvas, area, Color(), BackgroundColor());
        break;
    }
    if (Options() & pgTopBorder)
        pagePaintRow(canvas, clGrayText, 0, width(), TabPosition() == tpTop ? 0 : height() - 1);
}

// The tabs left to right, each overlapping its left neighbour, the active
// one set aside and drawn last, over the line between the tabs and the page.
void TOxalPageControlPlus::paintTabs(QPainter &canvas)
{
    canvas.setFont(font());
    const int edge = GetTabsEdge();
    const int y = TabPosition() == tpTop ? TopIndent() : height() - TabHeight() - TopIndent() - 1;
    int x = Indent() - ScrollPos();
    int counted = 0;
    QRect activeRect;
    for (TOxalTabSheetPlus *page : std::as_const(m_pageList)) {
        if (!IsShown(page))
            continue;
        ++counted;
        const int w = GetTabWidth(page);
        if (PartialTabs() ? x > edge : x + w > edge)
            break;
        if (x + w >= 0) {
            const int right = PartialTabs() ? std::min(x + w, edge) : x + w;
            const QRect tab(x, y, right - x, TabHeight());
            if (page == ActivePage())
                activeRect = tab;
            else
                DrawTab(canvas, tab, page, counted == 1, false);
        }
        x += w - GetTabOverlap();
    }
    paintPageLine(canvas, activeRect);
    if (!activeRect.isNull())
        DrawTab(canvas, activeRect, ActivePage(), true, true);
}

void TOxalPageControlPlus::paintPageLine(QPainter &canvas, const QRect &activeRect)
{
    canvas.setClipRect(rect());
    const int y = TabPosition() == tpTop ? TabHeight() + TopIndent() : height() - TabHeight() - TopIndent() - 1;
    const int cw = width();
    const TColor tabColor = AdaptiveColors() ? clWindow : ActivePage()->TabColor();
    TColor outer = clGrayText;
    switch (TabStyle()) {
    case tsClassic:
        outer = clWhite;
        break;
    case tsOneNote:
        outer = clHotLight;
        break;
    case tsDexter:
        outer = clBtnShadow;
        break;
    case tsFlat:
    case tsWhidbey:
        break;
    }
    if (activeRect.isNull()) {
        pagePaintRow(canvas, outer, 0, cw, y);
        return;
    }
    const int aL = activeRect.left();
    const int aR = pagePaintRight(activeRect);
    switch (TabStyle()) {
    case tsClassic:
        pagePaintRow(canvas, outer, 0, aL + 1, y);
        pagePaintRow(canvas, clBtnFace, aL + 1, aR, y);
        pagePaintRow(canvas, outer, aR, cw, y);
        break;
    case tsOneNote:
        pagePaintRow(canvas, outer, 0, aL, y);
        pagePaintRow(canvas, ActivePage()->Color(), aL, aR, y);
        pagePaintRow(canvas, outer, aR, cw, y);
        break;
    case tsDexter:
        pagePaintRow(canvas, outer, 0, aL + 1, y);
        pagePaintRow(canvas, tabColor, aL + 1, aR - 1, y);
        pagePaintRow(canvas, outer, aR - 2, cw, y);
        break;
    case tsFlat:
    case tsWhidbey:
        pagePaintRow(canvas, outer, 0, aL, y);
        pagePaintRow(canvas, tabColor, aL, aR - 1, y);
        pagePaintRow(canvas, outer, aR - 1, cw, y);
        break;
    }
}

QSize TOxalPageControlPlus::tabPictureSize(const TOxalTabSheetPlus *page) const
{
    if (page->DisplayMode() == tdGlyph && !page->Glyph().isNull())
        return page->Glyph().size();
    if (page->DisplayMode() == tdImageIndex && Images() && page->ImageIndex() >= 0
        && page->ImageIndex() < Images()->Count())
        return Images()->ImageSize();
    return {0, 0};
}

void TOxalPageControlPlus::DrawTab(QPainter &canvas, const QRect &rect, TOxalTabSheetPlus *page, bool first,
                                   bool active)
{
    canvas.save();
    Set_ClipRect(canvas, rect);
    const TColor color = TabStyle() == tsWhidbey && active ? page->ActiveTabColor() : page->TabColor();
    drawTabShape(canvas, rect, color, first, active);
    canvas.setFont(page->TabFont());
    TOxalEdgeRect text = TOxalEdgeRect::fromRect(rect);
    const int h = TabHeight();
    const int offsets[] = {6, 0, h - 6, h - 6, -(h / 2)};
    text.left += offsets[TabStyle()];
    drawTabPicture(canvas, rect, page, active, text);
    QFont font = page->TabFont();
    font.setBold(active && (Options() & pgBoldActiveTab));
    canvas.setFont(font);
    canvas.setPen(PaintColor(TabStyle() == tsClassic && !active ? clGrayText : clWindowText));
    Draw_SingleLineText2(canvas, text.toRect(), TabAlignment(), page->Caption(), false);
    canvas.restore();
}

// The picture by the caption's alignment; the caption gives way to it.
void TOxalPageControlPlus::drawTabPicture(QPainter &canvas, const QRect &rect, const TOxalTabSheetPlus *page,
                                          bool active, TOxalEdgeRect &text) const
{
    if (TabAlignment() == taLeftJustify)
        text.left += 2;
    else if (TabAlignment() == taRightJustify)
        text.right -= 2;
    const QSize size = tabPictureSize(page);
    if (size.width() == 0)
        return;
    int x = text.left + 4;
    if (TabAlignment() == taLeftJustify) {
        text.left += size.width() + 6;
    } else if (TabAlignment() == taRightJustify) {
        x = text.right - size.width() - 2;
        text.right -= size.width() + 4;
    } else {
        text.left += size.width();
    }
    if (!active)
        x += 4;
    const int y = rect.top() + TabHeight() / 2 - size.height() / 2 + 1;
    if (page->DisplayMode() == tdGlyph)
        TOxalDrawProvider::ApplyBitmap(canvas, x, y, page->ShownGlyph());
    else
        Images()->Draw(canvas, QPoint(x, y), page->ImageIndex());
}

void TOxalPageControlPlus::DrawButton(QPainter &canvas, TPageButton button, const QRect &rect)
{
    if (button == HoverButton())
        DrawButtonFrame(canvas, button, rect);
    canvas.save();
    const int l = rect.left();
    const int t = rect.top();
    const int rt = pagePaintRight(rect);
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::black);
    switch (button) {
    case pbClose:
        canvas.drawImage(QPoint(l + rect.width() / 2 - CloseBtnBitmap().width() / 2,
                                t + rect.height() / 2 - CloseBtnBitmap().height() / 2),
                         CloseBtnBitmap());
        break;
    case pbPopup:
        canvas.drawPolygon(QPolygon({QPoint(l + 4, t + 7), QPoint(l + 11, t + 7), QPoint(l + 8, t + 10),
                                     QPoint(l + 7, t + 10), QPoint(l + 4, t + 7)}));
        break;
    case pbScrollLeft:
        if (IsScrolledToStart())
            canvas.setBrush(Qt::NoBrush);
        canvas.drawPolygon(QPolygon({QPoint(rt - 7, t + 3), QPoint(rt - 11, t + 7), QPoint(rt - 7, t + 11)}));
        break;
    case pbScrollRight:
        if (IsScrolledToEnd())
            canvas.setBrush(Qt::NoBrush);
        canvas.drawPolygon(QPolygon({QPoint(l + 5, t + 3), QPoint(l + 9, t + 7), QPoint(l + 5, t + 11)}));
        break;
    case pbNone:
        break;
    }
    canvas.restore();
}

void TOxalPageControlPlus::DrawButtonFrame(QPainter &canvas, TPageButton button, const QRect &rect)
{
    canvas.save();
    const QRect outline = rect.adjusted(0, 0, -1, -1);
    switch (TabStyle()) {
    case tsClassic: {
        const bool pressed = button == DownButton();
        const QColor topLeft = pressed ? QColor(Qt::black) : PaintColor(clBtnFace);
        const QColor bottomRight = pressed ? PaintColor(clBtnFace) : QColor(Qt::black);
        canvas.setPen(topLeft);
        canvas.drawPolyline(QPolygon({outline.bottomLeft(), outline.topLeft(), outline.topRight()}));
        canvas.setPen(bottomRight);
        canvas.drawPolyline(QPolygon({outline.topRight(), outline.bottomRight(), outline.bottomLeft()}));
        break;
    }
    case tsFlat:
    case tsOneNote:
    case tsWhidbey:
        canvas.setPen(PaintColor(clHighlight));
        canvas.setBrush(PaintColor(Oxal_BlendColors(clHighlight, clWindow, 80)));
        canvas.drawRect(outline);
        break;
    case tsDexter:
        canvas.setPen(PaintColor(clBtnShadow));
        canvas.setBrush(PaintColor(clWindow));
        canvas.drawRoundedRect(rect.adjusted(0, 0, -2, -2), 3, 3);
        break;
    }
    canvas.restore();
}
