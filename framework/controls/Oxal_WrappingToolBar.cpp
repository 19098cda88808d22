#include "Oxal_WrappingToolBar.h"

#include <QAction>
#include <QActionEvent>
#include <QLayout>
#include <QStyle>
#include <QStyleOptionToolBar>

#include <algorithm>

TOxalWrappingToolBar::TOxalWrappingToolBar(QWidget *parent)
    : QToolBar(parent)
{
    // The tool bar's own layout keeps one row and hides what does not fit;
    // out of the way, it still makes and keeps the buttons.
    layout()->setEnabled(false);
    connect(this, &QToolBar::orientationChanged, this, [this] {
        layout()->setEnabled(!wraps());
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        updateGeometry();
        rearrange();
    });
}

bool TOxalWrappingToolBar::wraps() const
{
    return orientation() == Qt::Horizontal;
}

QList<QWidget *> TOxalWrappingToolBar::shownItems() const
{
    QList<QWidget *> items;
    for (QAction *action : actions())
        if (QWidget *item = widgetForAction(action); item && action->isVisible())
            items << item;
    return items;
}

int TOxalWrappingToolBar::margin() const
{
    QStyleOptionToolBar option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, &option, this)
           + style()->pixelMetric(QStyle::PM_ToolBarItemMargin, &option, this);
}

int TOxalWrappingToolBar::spacing() const
{
    return style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this);
}

QSize TOxalWrappingToolBar::sizeHint() const
{
    if (!wraps())
        return QToolBar::sizeHint();
    int width = 2 * margin();
    for (const QWidget *item : shownItems())
        width += item->sizeHint().width() + spacing();
    return {width, arrange(width, false)};
}

QSize TOxalWrappingToolBar::minimumSizeHint() const
{
    if (!wraps())
        return QToolBar::minimumSizeHint();
    int widest = 0;
    for (const QWidget *item : shownItems())
        widest = std::max(widest, item->sizeHint().width());
    const int width = widest + 2 * margin();
    return {width, sizeHint().height()};
}

void TOxalWrappingToolBar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    updateGeometry();
    rearrange();
}

void TOxalWrappingToolBar::resizeEvent(QResizeEvent *event)
{
    QToolBar::resizeEvent(event);
    rearrange();
}

bool TOxalWrappingToolBar::event(QEvent *event)
{
    const bool handled = QToolBar::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        rearrange();
        break;
    default:
        break;
    }
    return handled;
}

void TOxalWrappingToolBar::rearrange()
{
    if (!wraps())
        return;
    const int rows = arrange(width(), true);
    if (rows == minimumHeight() && rows == maximumHeight())
        return;
    setFixedHeight(rows);
    // The window is laid out anew at once, as it would be had the bar kept
    // one row: what a caller reads right after showing it is where it stands.
    if (QWidget *holder = parentWidget(); holder && holder->layout())
        holder->layout()->activate();
}

int TOxalWrappingToolBar::arrange(int width, bool move) const
{
    const QList<QWidget *> items = shownItems();
    const int edge = margin();
    const int gap = spacing();
    // A row's items share its height, so that a row reads as one line.
    QList<QList<QWidget *>> rows(1);
    QList<int> rowHeights(1, 0);
    int x = edge;
    for (QWidget *item : items) {
        const int itemWidth = item->sizeHint().width();
        if (x > edge && x + itemWidth + edge > width) {
            rows.append(QList<QWidget *>());
            rowHeights.append(0);
            x = edge;
        }
        rows.last() << item;
        rowHeights.last() = std::max(rowHeights.last(), item->sizeHint().height());
        x += itemWidth + gap;
    }
    int y = edge;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (move) {
            int left = edge;
            for (QWidget *item : rows.at(row)) {
                item->setGeometry(left, y, item->sizeHint().width(), rowHeights.at(row));
                item->show();
                left += item->sizeHint().width() + gap;
            }
        }
        y += rowHeights.at(row) + (row + 1 < rows.size() ? gap : 0);
    }
    if (move)
        for (QAction *action : actions())
            if (QWidget *item = widgetForAction(action); item && !action->isVisible())
                item->hide();
    return y + edge;
}
