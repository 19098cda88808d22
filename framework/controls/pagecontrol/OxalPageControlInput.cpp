#include "OxalPageControlPlus.h"

#include "OxalTabSheetPlus.h"
#include "Oxal_ImageList.h"

#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

void TOxalPageControlPlus::mousePressEvent(QMouseEvent *event) { pressAt(event->position().toPoint(), false); }

void TOxalPageControlPlus::mouseDoubleClickEvent(QMouseEvent *event)
{
    pressAt(event->position().toPoint(), true);
}

void TOxalPageControlPlus::pressAt(const QPoint &pos, bool doubleClick)
{
    setFocus(Qt::MouseFocusReason);
    TOxalTabSheetPlus *tab = doubleClick ? nullptr : GetTabAtPos(pos);
    if (tab && tab != ActivePage())
        SetActivePage(tab);
    m_downTab = tab;
    m_downButton = GetButtonAtPos(pos);
    pressScrollButton(m_downButton);
}

void TOxalPageControlPlus::pressScrollButton(TPageButton button)
{
    if (button == pbScrollLeft && !IsScrolledToStart())
        ScrollStep(-1);
    else if (button == pbScrollRight && !IsScrolledToEnd())
        ScrollStep(1);
    if ((button == pbScrollLeft || button == pbScrollRight) && (Options() & pgConstantScroll))
        m_scrollTimer.start();
}

void TOxalPageControlPlus::mouseMoveEvent(QMouseEvent *event)
{
    const TPageButton hovered = GetButtonAtPos(event->position().toPoint());
    if (hovered == m_hoverButton)
        return;
    const TPageButton old = m_hoverButton;
    m_hoverButton = hovered;
    RefreshButton(hovered);
    RefreshButton(old);
}

void TOxalPageControlPlus::leaveEvent(QEvent *)
{
    const TPageButton old = m_hoverButton;
    m_hoverButton = pbNone;
    RefreshButton(old);
}

// A button acts only when released over the button it was pressed on, so
// that a press that slides onto the close button closes nothing.
void TOxalPageControlPlus::mouseReleaseEvent(QMouseEvent *event)
{
    m_scrollTimer.stop();
    const QPoint pos = event->position().toPoint();
    const TPageButton released = GetButtonAtPos(pos);
    if (m_downButton != pbNone && released == m_downButton) {
        if (released == pbClose && ActivePage())
            closeActivePage();
        else if (released == pbPopup)
            popupReleased();
    }
    TOxalTabSheetPlus *tab = GetTabAtPos(pos);
    if (tab && tab == m_downTab)
        TabClick(tab->PageIndex());
    m_downButton = pbNone;
    m_downTab = nullptr;
}

void TOxalPageControlPlus::closeActivePage()
{
    TOxalTabSheetPlus *page = ActivePage();
    const int index = page->PageIndex();
    const int closedWidth = GetTabClientWidth(page);
    bool accept = true;
    DoPageClose(index, accept);
    if (!accept)
        return;
    delete page;
    if (m_scrollPos > 0)
        m_scrollPos = std::max(m_scrollPos - closedWidth, 0);
    update();
}

void TOxalPageControlPlus::popupReleased()
{
    ShowTabsPopup();
    if (GetButtonAtPos(mapFromGlobal(QCursor::pos())) != pbPopup) {
        m_hoverButton = pbNone;
        RefreshButton(pbPopup);
    }
}

void TOxalPageControlPlus::ShowTabsPopup()
{
    const QRect button = GetButtonRect(pbPopup);
    const QPoint at = mapToGlobal(QPoint(button.left(), button.top() + button.height()));
    if (Options() & pgCustomTabsPopup) {
        CustomTabsPopup(at.x(), at.y());
        return;
    }
    fillTabsPopup();
    m_tabsPopup->exec(at);
}

void TOxalPageControlPlus::fillTabsPopup()
{
    m_tabsPopup->clear();
    for (int i = 0; i < GetPageCount(); ++i) {
        const TOxalTabSheetPlus *page = m_pageList.at(i);
        if (!IsShown(page))
            continue;
        QAction *item = m_tabsPopup->addAction(page->Caption());
        item->setData(i);
        if (page->DisplayMode() == tdImageIndex && Images()) {
            const QPixmap image = Images()->Image(page->ImageIndex());
            if (!image.isNull())
                item->setIcon(QIcon(image));
        }
    }
}

void TOxalPageControlPlus::TabsPopupClick(QAction *item) { SetActivePageIndex(item->data().toInt()); }

void TOxalPageControlPlus::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left)
        SelectPrevPage();
    else if (event->key() == Qt::Key_Right)
        SelectNextPage();
    else
        TOxalCustomNotebook::keyPressEvent(event);
}
