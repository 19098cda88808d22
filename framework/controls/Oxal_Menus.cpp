/*
 * Provides menu items that can hold a submenu and can be painted by a handler instead of the
 * menu's style. When such an item is added to a menu, Qt calls createWidget, which returns a
 * TOwnerDrawnItem if a handler is set; that widget paints through the handler and triggers the
 * item on a click.
 */
#include "Oxal_Menus.h"

#include <QPainter>

namespace {

// Paints a menu item through its owner's handler, and clicks it.
class TOwnerDrawnItem : public QWidget
{
public:
    TOwnerDrawnItem(TOxalMenuItem *item, QSize size, TOxalMenuItem::TDrawHandler draw, QWidget *parent)
        : QWidget(parent), m_item(item), m_draw(std::move(draw))
    {
        setFixedSize(size);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_draw(painter, rect(), underMouse());
    }
    // The handler is told whether the mouse is over the item, so entering and leaving must both
    // repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_item->isEnabled() && !m_item->IsSectionHeading())
            m_item->trigger();
    }

private:
    TOxalMenuItem *m_item;
    TOxalMenuItem::TDrawHandler m_draw;
};

} // namespace

bool Oxal_IsSectionHeading(int intValue)
{
    // Just the low 24 bits count: 0x01000800 is a heading, as its low part is 2048.
    const int low = intValue & 0xFFFFFF;
    return low == 2048 || low == 4096;
}

TOxalMenuItem::TOxalMenuItem(QObject *parent) : QWidgetAction(parent) {}

TOxalMenuItem::TOxalMenuItem(const QString &caption, QObject *parent) : QWidgetAction(parent)
{
    setText(caption);
}

QMenu *TOxalMenuItem::subMenu()
{
    if (!menu()) {
        auto *items = new QMenu(text());
        // The submenu is created without a parent, so it is tied to the item's end here.
        connect(this, &QObject::destroyed, items, &QObject::deleteLater);
        setMenu(items);
    }
    return menu();
}

void TOxalMenuItem::Add(TOxalMenuItem *item)
{
    subMenu()->addAction(item);
}

TOxalMenuItem *TOxalMenuItem::GetItem(int index) const
{
    const QList<QAction *> items = Get_Items();
    return index >= 0 && index < items.size() ? qobject_cast<TOxalMenuItem *>(items.at(index)) : nullptr;
}

QList<QAction *> TOxalMenuItem::Get_Items() const
{
    return menu() ? menu()->actions() : QList<QAction *>();
}

int TOxalMenuItem::Count() const
{
    return int(Get_Items().size());
}

// Call this before adding the item to a menu: a widget already created keeps its own copy of the
// size and handler.
void TOxalMenuItem::SetDrawHandler(QSize size, TDrawHandler handler)
{
    m_size = size;
    m_draw = std::move(handler);
}

QWidget *TOxalMenuItem::createWidget(QWidget *parent)
{
    if (!m_draw)
        return nullptr; // drawn as any other menu item
    return new TOwnerDrawnItem(this, m_size, m_draw, parent);
}

void Oxal_AddActionGroups(QWidget *target, const QList<QList<QAction *>> &groups)
{
    for (const QList<QAction *> &group : groups) {
        // A target that is still empty gets no separator, so the first group does not start with a
        // line.
        if (!target->actions().isEmpty()) {
            auto *separator = new QAction(target);
            separator->setSeparator(true);
            target->addAction(separator);
        }
        target->addActions(group);
    }
}
