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

namespace {

const char placeProperty[] = "oxalSharedPlace";

} // namespace

void TOxalWrappingToolBar::SharePlace(const QList<QAction *> &actions)
{
    static int lastPlace = 0;
    ++lastPlace;
    for (QAction *action : actions)
        action->setProperty(placeProperty, lastPlace);
}

bool TOxalWrappingToolBar::wraps() const
{
    return orientation() == Qt::Horizontal;
}

int TOxalWrappingToolBar::placeOf(const QAction *action)
{
    return action->property(placeProperty).toInt();
}

QList<TOxalWrappingToolBar::TPlace> TOxalWrappingToolBar::places() const
{
    QList<TPlace> result;
    QList<int> placed;
    for (QAction *action : actions()) {
        QWidget *item = widgetForAction(action);
        if (!item)
            continue;
        const int place = placeOf(action);
        if (place == 0) {
            if (action->isVisible())
                result.append({item, item->sizeHint().width()});
        } else if (!placed.contains(place)) {
            placed.append(place);
            result.append(sharedPlace(place));
        }
    }
    return result;
}

TOxalWrappingToolBar::TPlace TOxalWrappingToolBar::sharedPlace(int place) const
{
    TPlace shared{nullptr, 0};
    QWidget *first = nullptr;
    // The later command is the one the window's state has moved on to.
    for (QAction *action : actions()) {
        QWidget *item = widgetForAction(action);
        if (!item || placeOf(action) != place)
            continue;
        shared.width = std::max(shared.width, item->sizeHint().width());
        if (!first)
            first = item;
        if (action->isVisible())
            shared.item = item;
    }
    if (!shared.item)
        shared.item = first;
    return shared;
}

QAction *TOxalWrappingToolBar::actionOf(const QWidget *item) const
{
    for (QAction *action : actions())
        if (widgetForAction(action) == item)
            return action;
    return nullptr;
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
    for (const TPlace &place : places())
        width += place.width + spacing();
    return {width, arrange(width, false)};
}

QSize TOxalWrappingToolBar::minimumSizeHint() const
{
    if (!wraps())
        return QToolBar::minimumSizeHint();
    int widest = 0;
    for (const TPlace &place : places())
        widest = std::max(widest, place.width);
    const int width = widest + 2 * margin();
    return {width, sizeHint().height()};
}

void TOxalWrappingToolBar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded)
        if (QWidget *item = widgetForAction(event->action()))
            item->installEventFilter(this);
    updateGeometry();
    rearrange();
}

// A button takes its action's enabled state after the bar has seen the
// action change: a kept place is disabled again once the button has.
bool TOxalWrappingToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        if (auto *item = qobject_cast<QWidget *>(watched); item && item->isEnabled())
            if (const QAction *action = actionOf(item); action && placeOf(action) != 0 && !action->isVisible())
                item->setEnabled(false);
    return QToolBar::eventFilter(watched, event);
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
    const QList<TPlace> shown = places();
    const int edge = margin();
    const int gap = spacing();
    // A row's items share its height, so that a row reads as one line.
    QList<QList<TPlace>> rows(1);
    QList<int> rowHeights(1, 0);
    int x = edge;
    for (const TPlace &place : shown) {
        if (x > edge && x + place.width + edge > width) {
            rows.append(QList<TPlace>());
            rowHeights.append(0);
            x = edge;
        }
        rows.last() << place;
        rowHeights.last() = std::max(rowHeights.last(), place.item->sizeHint().height());
        x += place.width + gap;
    }
    int y = edge;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (move) {
            int left = edge;
            for (const TPlace &place : rows.at(row)) {
                place.item->setGeometry(left, y, place.width, rowHeights.at(row));
                place.item->show();
                if (const QAction *action = actionOf(place.item); action && placeOf(action) != 0)
                    place.item->setEnabled(action->isVisible() && action->isEnabled());
                left += place.width + gap;
            }
        }
        y += rowHeights.at(row) + (row + 1 < rows.size() ? gap : 0);
    }
    if (move)
        for (QAction *action : actions())
            if (QWidget *item = widgetForAction(action);
                item && std::none_of(shown.cbegin(), shown.cend(), [item](const TPlace &place) { return place.item == item; }))
                item->hide();
    return y + edge;
}
