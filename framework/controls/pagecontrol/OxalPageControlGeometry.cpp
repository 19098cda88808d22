#include "OxalPageControlPlus.h"

#include "OxalTabSheetPlus.h"
#include "Oxal_ImageList.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

QRect pageGeometryEdges(int left, int top, int right, int bottom)
{
    return TOxalEdgeRect{left, top, right, bottom}.toRect();
}

int pageGeometryRight(const QRect &rect) { return rect.left() + rect.width(); }

int pageGeometryBottom(const QRect &rect) { return rect.top() + rect.height(); }

} // namespace

int TOxalPageControlPlus::GetTabOverlap() const
{
    const int h = m_tabHeight;
    switch (m_tabStyle) {
    case tsClassic:
        return 0;
    case tsFlat:
        return h / 2;
    case tsOneNote:
        return h - 3;
    case tsWhidbey:
        return h - 7;
    case tsDexter:
        return h - 6;
    }
    return 0;
}

int TOxalPageControlPlus::GetTabWidth(const TOxalTabSheetPlus *page) const
{
    if (page->TabWidth() != 0)
        return page->TabWidth();
    QFont bold = page->TabFont();
    bold.setBold(true);
    int width = page->Caption().isEmpty() ? 8 : QFontMetrics(bold).horizontalAdvance(page->Caption());
    switch (m_tabStyle) {
    case tsClassic:
        width += 12;
        break;
    case tsOneNote:
        width += m_tabHeight + 36;
        break;
    case tsFlat:
    case tsWhidbey:
    case tsDexter:
        width += m_tabHeight;
        break;
    }
    width += 2 * m_tabMargin;
    if (page->DisplayMode() == tdGlyph && !page->Glyph().isNull())
        width += page->Glyph().width() + 4;
    else if (page->DisplayMode() == tdImageIndex && m_images && page->ImageIndex() >= 0
             && page->ImageIndex() < m_images->Count())
        width += m_images->Width() + 4;
    if (m_tabMaxWidth > 0)
        width = std::min(width, m_tabMaxWidth);
    return width;
}

int TOxalPageControlPlus::GetTabClientWidth(const TOxalTabSheetPlus *page) const
{
    return GetTabWidth(page) - GetTabOverlap();
}

int TOxalPageControlPlus::tabTop() const
{
    return m_tabPosition == tpTop ? m_topIndent : height() - m_tabHeight - m_topIndent;
}

QRect TOxalPageControlPlus::GetTabRect(int index) const
{
    const TOxalTabSheetPlus *page = GetPages(index);
    if (!page)
        return {};
    int left = m_indent - m_scrollPos;
    for (int i = 0; i < index; ++i) {
        if (IsShown(m_pageList.at(i)))
            left += GetTabClientWidth(m_pageList.at(i));
    }
    return QRect(left, tabTop(), GetTabWidth(page), m_tabHeight);
}

int TOxalPageControlPlus::GetTabsEdge() const
{
    int edge = width() - (m_options & pgCloseButton ? 39 : 23);
    if (m_options & pgTabsPopup)
        edge -= 16;
    if (m_options & pgScrollButtons)
        edge -= 32;
    return edge;
}

QRect TOxalPageControlPlus::GetTabsClientRect() const
{
    if (m_tabPosition == tpTop)
        return pageGeometryEdges(m_indent, m_topIndent, GetTabsEdge(), m_topIndent + m_tabHeight);
    const int bottom = height() - m_topIndent - (m_options & pgTopBorder ? 1 : 0);
    return pageGeometryEdges(m_indent, bottom - m_tabHeight, GetTabsEdge(), bottom);
}

QRect TOxalPageControlPlus::GetTabsAreaRect() const
{
    if (m_tabPosition == tpTop)
        return pageGeometryEdges(0, 0, width(), m_tabHeight + m_topIndent);
    return pageGeometryEdges(0, height() - m_tabHeight - m_topIndent - 1, width(), height());
}

int TOxalPageControlPlus::GetTabsRight() const
{
    const int edge = GetTabsEdge();
    const int overlap = GetTabOverlap();
    int x = m_indent;
    for (const TOxalTabSheetPlus *page : m_pageList) {
        if (!IsShown(page))
            continue;
        const int width = GetTabWidth(page);
        if (x + width > edge)
            break;
        x += page == ActivePage() ? width : width - overlap;
    }
    return x;
}

int TOxalPageControlPlus::GetTabsClientWidth() const { return width() - m_indent - GetTabsRight(); }

int TOxalPageControlPlus::GetTabsTotalWidth() const
{
    int total = 0;
    for (const TOxalTabSheetPlus *page : m_pageList) {
        if (IsShown(page))
            total += GetTabClientWidth(page);
    }
    return GetPageCount() > 0 ? total + GetTabOverlap() : total;
}

int TOxalPageControlPlus::GetMaxScrollPos() const
{
    const int total = GetTabsTotalWidth();
    if (m_scrollMethod != smPixels)
        return total;
    const int room = GetTabsEdge() - m_indent;
    return room >= total ? 0 : total + m_indent - GetTabsEdge();
}

TOxalTabSheetPlus *TOxalPageControlPlus::NextShownTab(const TOxalTabSheetPlus *page) const
{
    for (int i = GetPageIndex(page) + 1; i < GetPageCount(); ++i) {
        if (IsShown(m_pageList.at(i)))
            return m_pageList.at(i);
    }
    return nullptr;
}

// The active tab is drawn over its left neighbour: a point in the overlap
// belongs to the neighbour only above the active tab's slanted left edge.
TOxalTabSheetPlus *TOxalPageControlPlus::GetTabAtPos(const QPoint &pos) const
{
    const QRect area = GetTabsClientRect();
    if (!area.contains(pos))
        return nullptr;
    const int edge = GetTabsEdge();
    const int overlap = GetTabOverlap();
    int x0 = m_indent - m_scrollPos;
    for (TOxalTabSheetPlus *page : m_pageList) {
        if (!IsShown(page))
            continue;
        const int width = GetTabWidth(page);
        const int right = m_partialTabs ? std::min(x0 + width, edge) : x0 + width;
        if (edge < right)
            return nullptr;
        const bool inside = pos.x() >= x0 && pos.x() < right;
        if (inside && NextShownTab(page) != ActivePage())
            return page;
        if (inside) {
            const int dx = pos.x() + overlap - right;
            const int dy = m_tabPosition == tpTop ? pos.y() + overlap - pageGeometryBottom(area)
                                                  : overlap - (pos.y() - area.top());
            if (dx + dy < overlap - 1)
                return page;
        }
        x0 += width - overlap;
    }
    return nullptr;
}

bool TOxalPageControlPlus::IsTabVisible(int index) const
{
    const QRect tab = GetTabRect(index);
    const QRect area = GetTabsClientRect();
    return !tab.isNull() && tab.left() >= area.left() && pageGeometryRight(tab) <= pageGeometryRight(area);
}

QRect TOxalPageControlPlus::GetButtonRect(TPageButton button) const
{
    if (button == pbNone)
        return {};
    int x = width() - (m_options & pgCloseButton ? 20 : 4);
    if (button != pbClose && (m_options & pgTabsPopup))
        x -= 16;
    if (button == pbScrollLeft)
        x -= 32;
    else if (button == pbScrollRight)
        x -= 16;
    const int centre = m_tabPosition == tpTop ? m_topIndent + m_tabHeight / 2
                                              : height() - m_tabHeight - m_topIndent + 1 + m_tabHeight / 2;
    return QRect(x, centre - kButtonSize / 2, kButtonSize, kButtonSize);
}

TPageButton TOxalPageControlPlus::GetButtonAtPos(const QPoint &pos) const
{
    if ((m_options & pgCloseButton) && GetButtonRect(pbClose).contains(pos))
        return pbClose;
    if ((m_options & pgTabsPopup) && GetButtonRect(pbPopup).contains(pos))
        return pbPopup;
    if (m_options & pgScrollButtons) {
        if (GetButtonRect(pbScrollLeft).contains(pos))
            return pbScrollLeft;
        if (GetButtonRect(pbScrollRight).contains(pos))
            return pbScrollRight;
    }
    return pbNone;
}

int TOxalPageControlPlus::GetPageAreaHeight() const
{
    return height() - m_tabHeight - m_topIndent - (m_options & pgTopBorder ? 1 : 0);
}

TOxalEdgeRect TOxalPageControlPlus::withoutTabRow(const QRect &rect) const
{
    TOxalEdgeRect area = TOxalEdgeRect::fromRect(rect);
    if (m_showTabs) {
        const int row = m_tabHeight + m_topIndent + 1;
        if (m_tabPosition == tpTop)
            area.top += row;
        else
            area.bottom -= row;
    }
    return area;
}

TOxalEdgeRect TOxalPageControlPlus::insidePageBorder(const TOxalEdgeRect &area) const
{
    return {area.left + 1, area.top + (m_showTabs ? 0 : 1), area.right - 1, area.bottom - 1};
}

QRect TOxalPageControlPlus::AdjustClientRect(const QRect &rect) const
{
    TOxalEdgeRect area = withoutTabRow(rect);
    area = {area.left + m_margin, area.top + m_margin, area.right - m_margin, area.bottom - m_margin};
    if (m_options & pgPageBorder)
        area = insidePageBorder(area);
    return area.toRect();
}
