#include "OxalPageControlPlus.h"

#include "OxalTabSheetPlus.h"

#include <QResizeEvent>

#include <algorithm>

void TOxalPageControlPlus::ScrollTabs(int delta)
{
    const int old = m_scrollPos;
    const int largest = GetMaxScrollPos();
    m_scrollPos = std::min(std::max(old + delta, 0), largest);
    if ((old == 0) != (m_scrollPos == 0))
        RefreshButton(pbScrollLeft);
    if ((old == largest) != (m_scrollPos == largest))
        RefreshButton(pbScrollRight);
    const QRect row = GetTabsAreaRect();
    update(towardsPage(QRect(row.left(), row.top(), GetTabsEdge() - row.left(), row.height())));
}

void TOxalPageControlPlus::ScrollToTab(int index)
{
    if (!GetPages(index) || IsTabVisible(index))
        return;
    const QRect tab = GetTabRect(index);
    const int delta = tab.left() > m_indent ? tab.left() + tab.width() - GetTabsEdge() : tab.left();
    m_scrollPos = std::clamp(m_scrollPos + delta, 0, std::max(GetMaxScrollPos(), 0));
    RefreshTabs();
}

// The tabs up to the index, at their full widths, end at the tabs edge.
void TOxalPageControlPlus::MakeVisible(int index)
{
    int widths = 0;
    for (int i = 0; i <= index && i < GetPageCount(); ++i)
        widths += GetTabWidth(m_pageList.at(i));
    ScrollTabs(widths - GetTabsEdge() - m_scrollPos);
}

int TOxalPageControlPlus::SumTabClientWidths(int last) const
{
    int sum = 0;
    for (int i = 0; i <= last && i < GetPageCount(); ++i) {
        if (IsShown(m_pageList.at(i)))
            sum += GetTabClientWidth(m_pageList.at(i));
    }
    return sum;
}

int TOxalPageControlPlus::GetFirstShownTab() const
{
    const int left = GetTabsClientRect().left();
    for (int i = 0; i < GetPageCount(); ++i) {
        const QRect tab = GetTabRect(i);
        if (IsShown(m_pageList.at(i)) && tab.left() + tab.width() > left)
            return i;
    }
    return 0;
}

void TOxalPageControlPlus::ScrollStep(int direction)
{
    const int old = m_scrollPos;
    if (m_scrollMethod == smPixels) {
        ScrollTabs(direction * kPixelsPerScrollStep);
    } else if (m_scrollMethod == smSelect) {
        if (direction < 0)
            SelectPrevPage();
        else
            SelectNextPage();
    } else {
        const int first = GetFirstShownTab();
        const bool overlapping = GetTabOverlap() > 0;
        int target = old;
        if (direction < 0)
            target = first == 0 ? 0 : SumTabClientWidths(overlapping ? first - 1 : first - 2);
        else if (old == 0)
            target = SumTabClientWidths(first);
        else if (SumTabClientWidths(GetPageCount() - 1) - old >= GetTabsEdge())
            target = SumTabClientWidths(overlapping ? first + 1 : first);
        if (target != old)
            ScrollTabs(target - old);
    }
    if (m_scrollPos != old) {
        RefreshButton(pbScrollLeft);
        RefreshButton(pbScrollRight);
    }
}

bool TOxalPageControlPlus::IsScrolledToStart() const
{
    if (m_scrollMethod == smSelect)
        return ActivePage() && ActivePage() == GetPages(0);
    return m_scrollPos == 0;
}

bool TOxalPageControlPlus::IsScrolledToEnd() const
{
    if (m_scrollMethod == smSelect)
        return ActivePage() && ActivePage() == GetPages(GetPageCount() - 1);
    return m_scrollPos >= GetMaxScrollPos();
}

void TOxalPageControlPlus::ShowActiveTab()
{
    if (ActivePage() && ActivePage()->TabVisible())
        ScrollToTab(ActivePageIndex());
}

void TOxalPageControlPlus::ScrollTimerTick()
{
    if (m_downButton == pbScrollLeft && !IsScrolledToStart())
        ScrollStep(-1);
    else if (m_downButton == pbScrollRight && !IsScrolledToEnd())
        ScrollStep(1);
}

void TOxalPageControlPlus::resizeEvent(QResizeEvent *event)
{
    TOxalCustomNotebook::resizeEvent(event);
    if (m_tabPosition == tpBottom && height() != m_oldHeight) {
        RefreshTabs();
        update(QRect(0, std::min(m_oldHeight, height()) - 1, width(), std::abs(height() - m_oldHeight) + 1));
    }
    if (width() != m_oldWidth && m_scrollPos > 0)
        ScrollTabs(m_oldWidth - width());
    m_oldHeight = height();
    m_oldWidth = width();
}

QRect TOxalPageControlPlus::towardsPage(const QRect &rect) const
{
    return m_tabPosition == tpTop ? rect.adjusted(0, 0, 0, 1) : rect.adjusted(0, -1, 0, 0);
}

void TOxalPageControlPlus::RefreshTabs() { update(towardsPage(GetTabsAreaRect())); }

void TOxalPageControlPlus::RefreshPage(int index)
{
    const QRect tab = GetTabRect(index);
    if (!tab.isNull())
        update(towardsPage(tab));
}

void TOxalPageControlPlus::RefreshButton(TPageButton button) { update(GetButtonRect(button)); }
