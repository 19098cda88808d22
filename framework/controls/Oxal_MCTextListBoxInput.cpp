/*
 * Turns mouse and key events of the inner list into toggles, a check menu and row hints. Events
 * arrive through eventFilter: presses and moves from the list's viewport, keys from the list
 * itself. Clicks and the space key go through ToggleRow, while the menu changes many rows through
 * CheckAll and InverseCheck. Hints work without check boxes too.
 */
#include "Oxal_MCTextListBox.h"

#include "Oxal_MCCheckGlyph.h"
#include "Oxal_Menus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace {

// The row whose hint was shown last, by any multi-column list.
int mcLastHintedRow = -1;

} // namespace

bool TOxalMCTextListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listBox->viewport()) {
        // A right click ends here, as handleMousePress returns true for it; other presses go on to
        // the list.
        if (event->type() == QEvent::MouseButtonPress && m_hasCheckBox)
            return handleMousePress(*static_cast<QMouseEvent *>(event));
        if (event->type() == QEvent::MouseMove)
            handleMouseMove(*static_cast<QMouseEvent *>(event));
    } else if (watched == m_listBox && event->type() == QEvent::KeyPress && m_hasCheckBox) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
            ToggleRow(m_listBox->SelectedIndex());
    }
    return TOxalPanel::eventFilter(watched, event);
}

// The clickable strip at the row's leading edge, as high as the row. A glyph 13 wide gives 15
// pixels: 0 to 14, or starting at 185 in a right-to-left viewport 200 wide.
QRect TOxalMCTextListBox::checkArea(int row) const
{
    const QRect rowRect = m_listBox->visualItemRect(m_listBox->item(row));
    const int width = Oxal_MCCheckGlyphSize().width() + 2;
    const int viewportWidth = m_listBox->viewport()->width();
    const int left = m_listBox->isRightToLeft() ? viewportWidth - width : 0;
    return {left, rowRect.top(), width, rowRect.height()};
}

// The list still gets the press, so that a click on a check box also selects its row.
bool TOxalMCTextListBox::handleMousePress(const QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    if (event.button() == Qt::RightButton) {
        popupCheckMenu(m_listBox->viewport()->mapToGlobal(at));
        return true;
    }
    if (event.button() != Qt::LeftButton)
        return false;
    QListWidgetItem *item = m_listBox->itemAt(at);
    if (!item)
        return false;
    const int row = m_listBox->row(item);
    if (checkable(row, false) && checkArea(row).contains(at))
        ToggleRow(row);
    return false;
}

void TOxalMCTextListBox::popupCheckMenu(const QPoint &globalPos)
{
    auto *menu = new TOxalPopupMenu(this);
    const auto addItem = [this, menu](const QString &caption, const std::function<void()> &work) {
        auto *item = new TOxalMenuItem(caption, menu);
        menu->addAction(item);
        connect(item, &QAction::triggered, this, [this, work] {
            work();
            m_listBox->Tag = 1;
        });
    };
    // The menu's commands cover the whole ID range but leave headings and disabled rows as they
    // are.
    addItem(QStringLiteral("Επιλογή Όλων"), [this] { CheckAll(cbChecked, false, false, 0, 0); });
    addItem(QStringLiteral("Απο-Επιλογή Όλων"), [this] { CheckAll(cbUnchecked, false, false, 0, 0); });
    addItem(QStringLiteral("Αντιστροφή Επιλογής"), [this] { InverseCheck(false); });
    // Each right click builds a new menu. deleteLater waits for the event loop, so the chosen item
    // can still run its work after the menu hides.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(globalPos);
}

void TOxalMCTextListBox::handleMouseMove(const QMouseEvent &event)
{
    QListWidgetItem *item = m_listBox->itemAt(event.position().toPoint());
    if (!item) {
        m_listBox->setToolTip(QString());
        return;
    }
    const int row = m_listBox->row(item);
    // A tip still showing belongs to the row just left, so it is hidden before the new text is
    // set.
    if (row != mcLastHintedRow) {
        QToolTip::hideText();
        mcLastHintedRow = row;
    }
    if (OnListBoxLineHint)
        m_listBox->setToolTip(OnListBoxLineHint(row));
}
