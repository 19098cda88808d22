/*
 * Lays out a pop-up frame with a title label over a check list and forwards what happens in the
 * list to the owner. Setting the caption or the column count and resizing each end in layoutParts,
 * which places the title first and gives the list the rest. Closing, by Esc in the list or by a
 * press outside, passes through hideEvent, which emits Closed. The position of a closing press is
 * kept only until that signal has been handled.
 */
#include "Oxal_CheckedComboDrop.h"

#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_Menus.h"
#include "Oxal_StdCtrls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

TOxalCheckedComboDrop::TOxalCheckedComboDrop(QWidget *owner)
    : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint),
      m_title(new TOxalLabel(this)),
      m_list(new TOxalCheckListBox(this)),
      m_menu(new TOxalPopupMenu(m_list)),
      m_selectAll(new TOxalMenuItem(m_menu)),
      m_deSelectAll(new TOxalMenuItem(m_menu)),
      m_selectBetw(new TOxalMenuItem(m_menu))
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::Window, Oxal_ToQColor(clMaroon));
    palette.setColor(QPalette::WindowText, Oxal_ToQColor(clYellow));
    m_title->setPalette(palette);
    m_title->setAutoFillBackground(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_menu->addActions({m_selectAll, m_deSelectAll, m_selectBetw});
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_list->viewport()->mapToGlobal(at)); });
    // itemChanged reports any change to an item's data, from code as well as from the mouse, so
    // ItemClicked follows both.
    connect(m_list, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { Q_EMIT ItemClicked(m_list->row(item)); });
    m_list->installEventFilter(this);
    m_title->hide();
}

void TOxalCheckedComboDrop::SetCaption(const QString &caption)
{
    QFont bold = font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setText(u' ' + caption);
    m_title->setVisible(!caption.trimmed().isEmpty());
    layoutParts();
}

void TOxalCheckedComboDrop::SetColumns(int columns)
{
    m_columns = columns;
    m_list->setWrapping(columns >= 2);
    layoutParts();
}

int TOxalCheckedComboDrop::ItemHeight() const
{
    if (m_list->count() > 0)
        return m_list->sizeHintForRow(0);
    return m_list->fontMetrics().height() + 2;
}

// A press outside closes the drop-down, as losing activation does. The press
// itself goes no further, on every platform alike: the owner learns where it
// landed and acts on a press on its own button itself.
void TOxalCheckedComboDrop::mousePressEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint())) {
        // Recorded before the base call, which closes a pop-up on an outside press and so runs
        // hideEvent while the position is needed.
        m_closingPress = event->globalPosition().toPoint();
        setAttribute(Qt::WA_NoMouseReplay);
    }
    QFrame::mousePressEvent(event);
}

void TOxalCheckedComboDrop::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Closed goes out before the reset, so directly connected receivers can still read
    // ClosingPress.
    Q_EMIT Closed();
    m_closingPress = QPoint(-1, -1);
}

void TOxalCheckedComboDrop::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutParts();
}

bool TOxalCheckedComboDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TOxalCheckedComboDrop::layoutParts()
{
    const QRect inside = contentsRect();
    int top = inside.top();
    // isVisibleTo ignores whether the drop-down itself is shown, so the layout also works before
    // it pops up.
    if (m_title->isVisibleTo(this)) {
        m_title->setGeometry(inside.left(), top, inside.width(), ItemHeight() + 12);
        top += m_title->height();
    }
    m_list->setGeometry(inside.left(), top, inside.width(), inside.bottom() + 1 - top);
    // Integer division keeps the cells within the viewport: 200 pixels over 3 columns give 66
    // each. An invalid size switches the grid off.
    if (m_columns >= 2)
        m_list->setGridSize(QSize(m_list->viewport()->width() / m_columns, ItemHeight()));
    else
        m_list->setGridSize(QSize());
}
