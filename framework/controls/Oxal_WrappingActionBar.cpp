#include "Oxal_WrappingActionBar.h"

#include <QAction>
#include <QEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int wrappingBarMargin = 2;
constexpr int wrappingBarSpacing = 2;

} // namespace

TOxalWrappingActionBar::TOxalWrappingActionBar(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TOxalWrappingActionBar::addActions(const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setVisible(action->isVisible());
        // A tool button follows its action's text and state but not its
        // visibility; the bar does, and closes the gap it leaves.
        connect(action, &QAction::changed, button, [this, button, action] {
            if (button->isVisibleTo(this) == action->isVisible())
                return;
            button->setVisible(action->isVisible());
            updateGeometry();
            arrange(width(), true);
        });
        m_buttons.append(button);
    }
    updateGeometry();
    arrange(width(), true);
}

QToolButton *TOxalWrappingActionBar::buttonFor(const QAction *action) const
{
    const auto found = std::find_if(m_buttons.cbegin(), m_buttons.cend(),
                                    [action](const QToolButton *button) { return button->defaultAction() == action; });
    return found == m_buttons.cend() ? nullptr : *found;
}

bool TOxalWrappingActionBar::hasHeightForWidth() const
{
    return true;
}

int TOxalWrappingActionBar::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize TOxalWrappingActionBar::sizeHint() const
{
    int width = wrappingBarMargin;
    for (const QToolButton *button : m_buttons)
        if (button->isVisibleTo(this))
            width += button->sizeHint().width() + wrappingBarSpacing;
    return {width + wrappingBarMargin, arrange(width + wrappingBarMargin, false)};
}

QSize TOxalWrappingActionBar::minimumSizeHint() const
{
    int widest = 0;
    for (const QToolButton *button : m_buttons)
        if (button->isVisibleTo(this))
            widest = std::max(widest, button->sizeHint().width());
    const int width = widest + 2 * wrappingBarMargin;
    return {width, arrange(width, false)};
}

void TOxalWrappingActionBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

bool TOxalWrappingActionBar::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::event(event);
}

int TOxalWrappingActionBar::arrange(int width, bool move) const
{
    int x = wrappingBarMargin;
    int y = wrappingBarMargin;
    int rowHeight = 0;
    for (QToolButton *button : m_buttons) {
        if (!button->isVisibleTo(this))
            continue;
        const QSize size = button->sizeHint();
        if (x > wrappingBarMargin && x + size.width() + wrappingBarMargin > width) {
            x = wrappingBarMargin;
            y += rowHeight + wrappingBarSpacing;
            rowHeight = 0;
        }
        if (move)
            button->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + wrappingBarSpacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight + wrappingBarMargin;
}
