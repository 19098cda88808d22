/*
 * Keeps an ordered list of page widgets that share one client area, with at most one of them
 * active. A change of page normally runs through SetActivePage, which asks OnChanging, hides the
 * old page, shows the new one and then reports OnChange. Adding, moving and removing pages alters
 * the list, and m_activePage and m_activePageIndex have to follow it. Caption letters become
 * window shortcuts: grabAccelerators builds them from the list, and event() turns a pressed one
 * back into its page.
 */
#include "OxalCustomNotebook.h"

#include "OxalTabSheetPlus.h"
#include "Oxal_HTMLColor.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcutEvent>

namespace {

// Alt and the letter after a single "&" of the caption; "&&" is an ampersand.
QKeySequence notebookAccelerator(const QString &caption)
{
    // Stops one short of the end, so a lone "&" as the last character is ignored and at(i + 1)
    // stays in range.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return QKeySequence(QStringLiteral("Alt+") + caption.at(i + 1).toUpper());
        // Steps over the second half of "&&" so that it is not read as a new marker. In "A&&B&C"
        // the scan goes from index 1 to 3 and then finds Alt+C.
        ++i;
    }
    return {};
}

} // namespace

TOxalCustomNotebook::TOxalCustomNotebook(QWidget *parent)
    : QWidget(parent)
{
    resize(300, 250);
    // Qt does not clear the ground of an opaque widget, so paintEvent has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TOxalCustomNotebook::~TOxalCustomNotebook()
{
    // Set before the pages go, so that their removal neither activates a successor nor grabs
    // shortcuts again. The loop below counts on each deleted page leaving m_pageList, which
    // PageDestroyed does through RemovePage.
    m_destroying = true;
    while (!m_pageList.isEmpty())
        delete m_pageList.last();
}

bool TOxalCustomNotebook::IsShown(const TOxalTabSheetPlus *page) { return page->PageVisible() && page->TabVisible(); }

void TOxalCustomNotebook::SetColor(TColor color)
{
    m_color = color;
    update();
    for (TOxalTabSheetPlus *page : std::as_const(m_pageList))
        page->update();
}

void TOxalCustomNotebook::SetActivePage(TOxalTabSheetPlus *page)
{
    if (m_destroying || (page && page->PageControl() != this))
        return;
    const int newIndex = page ? page->PageIndex() : -1;
    bool allow = true;
    // A handler can veto the change through allow. During loading nobody is asked, and OnChange
    // stays silent too.
    if (!m_loading)
        Changing(newIndex, allow);
    if (!allow)
        return;
    TOxalTabSheetPlus *old = m_activePage;
    const int oldIndex = old ? old->PageIndex() : -1;
    if (old)
        hideOldPage(old);
    if (page)
        showNewPage(page, newIndex);
    else
        m_activePage = nullptr;
    if (oldIndex >= 0)
        RefreshPage(oldIndex);
    if (!m_loading)
        Change();
}

void TOxalCustomNotebook::hideOldPage(TOxalTabSheetPlus *old)
{
    old->hide();
    if (old->OnHide)
        old->OnHide(old);
}

void TOxalCustomNotebook::showNewPage(TOxalTabSheetPlus *page, int newIndex)
{
    // Set before the page is shown, so an OnShow handler already finds the new active page. A page
    // with PageVisible off becomes active as well but stays hidden.
    m_activePage = page;
    if (page->PageVisible()) {
        page->SetUpdating(true);
        page->show();
        if (page->OnShow)
            page->OnShow(page);
        page->raise();
        page->SetUpdating(false);
    }
    m_activePageIndex = int(m_pageList.indexOf(page));
    if (newIndex >= 0 && newIndex < GetPageCount()) {
        ShowActiveTab();
        RefreshPage(newIndex);
    }
}

void TOxalCustomNotebook::SetActivePageIndex(int index)
{
    if (index >= 0 && index < GetPageCount())
        SetActivePage(m_pageList.at(index));
}

void TOxalCustomNotebook::adoptPage(TOxalTabSheetPlus *page)
{
    page->setParent(this);
    page->AttachTo(this);
    page->setGeometry(AdjustClientRect(rect()));
    // setParent() hides a widget, so its visibility has to be set again after the move, and only
    // the active page may be seen.
    page->setVisible(page == m_activePage && page->PageVisible());
    grabAccelerators();
}

// Appends without changing the active page. With insert false the page is only attached; it is not
// reparented, placed or given a shortcut here.
void TOxalCustomNotebook::AddPage(TOxalTabSheetPlus *page, bool insert)
{
    if (!page || m_pageList.contains(page))
        return;
    m_pageList.append(page);
    if (insert)
        adoptPage(page);
    else
        page->AttachTo(this);
    if (page->Caption().isEmpty())
        page->SetCaption(page->objectName());
    if (page->ParentTabFont())
        page->ParentFontChanged(font());
    update();
}

void TOxalCustomNotebook::InsertPage(int index, TOxalTabSheetPlus *page)
{
    if (!page || m_pageList.contains(page))
        return;
    // An index outside the list is pulled in: with two pages, -3 becomes 0 and 99 becomes 2. The
    // page must be listed before adoptPage, which collects shortcuts from the list.
    m_pageList.insert(qBound(0, index, GetPageCount()), page);
    adoptPage(page);
    SetActivePage(page);
    update();
}

void TOxalCustomNotebook::InsertControl(QWidget *control)
{
    if (auto *page = qobject_cast<TOxalTabSheetPlus *>(control)) {
        page->SetPageControl(this);
        return;
    }
    throw EInvalidOperation(QStringLiteral("Cannot insert %1 into ")
                                .arg(QLatin1String(control->metaObject()->className()))
                                .append(QLatin1String(metaObject()->className()))
                                .toStdString());
}

void TOxalCustomNotebook::RemovePage(TOxalTabSheetPlus *page)
{
    m_pageList.removeOne(page);
    // Needed even during destruction, because the shortcut map may still point at the removed
    // page.
    grabAccelerators();
    if (m_destroying)
        return;
    // With three pages and active index 2, removing one leaves two, and index 1 is activated.
    // Removing the sole page asks for -1, which SetActivePageIndex ignores.
    if (m_activePageIndex >= GetPageCount())
        SetActivePageIndex(m_activePageIndex - 1);
    update();
}

void TOxalCustomNotebook::PageDestroyed(TOxalTabSheetPlus *page)
{
    RemovePage(page);
    if (m_destroying)
        return;
    activatePageAfterRemoval(page);
    // A page that is gone can't stay the active one, not even when a handler
    // vetoed the change to its successor.
    if (m_activePage == page)
        m_activePage = nullptr;
    update();
}

// An emptied list clears the active page. Otherwise the first page takes over, unless RemovePage
// has already activated another one and m_activePage no longer names the page that went.
void TOxalCustomNotebook::activatePageAfterRemoval(TOxalTabSheetPlus *gone)
{
    if (m_pageList.isEmpty())
        SetActivePage(nullptr);
    else if (m_activePage == gone)
        SetActivePageIndex(0);
}

void TOxalCustomNotebook::DeletePage(TOxalTabSheetPlus *page) { delete page; }

void TOxalCustomNotebook::MovePage(int from, int to)
{
    const int count = GetPageCount();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    // The active page stays the same and only its index is looked up again, so no change is
    // reported. With page 0 active, moving 0 to 2 makes the index 2.
    m_pageList.move(from, to);
    if (m_activePage)
        m_activePageIndex = int(m_pageList.indexOf(m_activePage));
    update();
}

void TOxalCustomNotebook::SetPageIndex(TOxalTabSheetPlus *page, int index)
{
    if (page && page->PageControl() == this)
        page->SetPageIndex(index);
}

TOxalTabSheetPlus *TOxalCustomNotebook::GetPages(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pageList.at(index) : nullptr;
}

int TOxalCustomNotebook::GetPageIndex(const TOxalTabSheetPlus *page) const
{
    return int(m_pageList.indexOf(const_cast<TOxalTabSheetPlus *>(page)));
}

void TOxalCustomNotebook::SelectNextPage()
{
    // With no active page GetPageIndex gives -1, so the search starts at 0. It does not wrap round
    // after the last page.
    for (int i = GetPageIndex(m_activePage) + 1; i < GetPageCount(); ++i) {
        if (IsShown(m_pageList.at(i))) {
            SetActivePage(m_pageList.at(i));
            return;
        }
    }
}

void TOxalCustomNotebook::SelectPrevPage()
{
    // Without an active page the search starts from the last one.
    const int from = m_activePage ? GetPageIndex(m_activePage) : GetPageCount();
    for (int i = from - 1; i >= 0; --i) {
        if (IsShown(m_pageList.at(i))) {
            SetActivePage(m_pageList.at(i));
            return;
        }
    }
}

void TOxalCustomNotebook::Change()
{
    if (OnChange)
        OnChange(this);
}

void TOxalCustomNotebook::Changing(int pageIndex, bool &allowChange)
{
    if (OnChanging)
        OnChanging(this, pageIndex, allowChange);
}

void TOxalCustomNotebook::DoPageClose(int pageIndex, bool &accept)
{
    if (OnPageClose)
        OnPageClose(this, pageIndex, accept);
}

void TOxalCustomNotebook::CaptionChanged() { grabAccelerators(); }

// Each caption's "&" letter is a shortcut of the window, so that the page
// answers it even while hidden.
void TOxalCustomNotebook::grabAccelerators()
{
    for (auto it = m_accelerators.cbegin(); it != m_accelerators.cend(); ++it)
        releaseShortcut(it.key());
    m_accelerators.clear();
    if (m_destroying)
        return;
    for (TOxalTabSheetPlus *page : std::as_const(m_pageList)) {
        const QKeySequence key = notebookAccelerator(page->Caption());
        // The id returned by grabShortcut() comes back in the shortcut event, where event() uses
        // it to find the page.
        if (!key.isEmpty())
            m_accelerators.insert(grabShortcut(key), page);
    }
}

bool TOxalCustomNotebook::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (TOxalTabSheetPlus *page = m_accelerators.value(shortcut->shortcutId())) {
            SetActivePage(page);
            return true;
        }
    }
    return QWidget::event(event);
}

void TOxalCustomNotebook::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), OxalToQColor(m_color));
}

void TOxalCustomNotebook::LayoutPages()
{
    // Hidden pages are sized too, so each already fits the area when it is shown.
    const QRect area = AdjustClientRect(rect());
    for (TOxalTabSheetPlus *page : std::as_const(m_pageList))
        page->setGeometry(area);
}

void TOxalCustomNotebook::resizeEvent(QResizeEvent *) { LayoutPages(); }

void TOxalCustomNotebook::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        for (TOxalTabSheetPlus *page : std::as_const(m_pageList))
            page->ParentFontChanged(font());
        update();
    }
    QWidget::changeEvent(event);
}
