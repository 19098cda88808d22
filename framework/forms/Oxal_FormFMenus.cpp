// The base form's section headings of pop-up menus and its toggle handlers.
#include "Oxal_FormF.h"

#include "Oxal_Menus.h"
#include "Oxal_SectionMenuItems.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

void TOxalFormF::Init_PopUpMenu(QMenu *APM)
{
    Oxal_HookSectionMenuItems(
        APM->actions(), [this](const TOxalMenuItem &item) { return Measure_SectionMenuItem(item); },
        [this](const TOxalMenuItem &item, QPainter &canvas, const QRect &rect) {
            Draw_SectionMenuItem(item, canvas, rect);
        });
}

QSize TOxalFormF::Measure_SectionMenuItem(const TOxalMenuItem &Item) const
{
    return Oxal_MeasureSectionMenuItem(Item, font());
}

void TOxalFormF::Draw_SectionMenuItem(const TOxalMenuItem &Item, QPainter &Canvas, const QRect &Rect) const
{
    Oxal_DrawSectionMenuItem(Item, Canvas, Rect, font());
}

// Actions and buttons both carry "checkable" and "checked". Triggered or
// clicked, a checkable one flips itself before its handlers run; only a call
// from elsewhere, or an item not yet checkable, needs the flip here.
void TOxalFormF::toggleChecked(QObject *item)
{
    const bool flippedItself = sender() == item && item->property("checkable").toBool();
    item->setProperty("checkable", true);
    if (!flippedItself)
        item->setProperty("checked", !item->property("checked").toBool());
}

void TOxalFormF::Toggle_AMenuItem(QAction *Sender)
{
    toggleChecked(Sender);
}

void TOxalFormF::TurnOn_AMenuItem(QAction *Sender)
{
    Sender->setCheckable(true);
    Sender->setChecked(true);
}

void TOxalFormF::Toggle_AToolButton(QAbstractButton *Sender)
{
    toggleChecked(Sender);
}

void TOxalFormF::Toggle_AnAction(QAction *Sender)
{
    toggleChecked(Sender);
}
