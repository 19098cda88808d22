/*
 * Gives the section headings of menus their own size and look. The hook picks the headings out of
 * a list of actions and ties each to a measuring and a drawing routine; the two routines after it
 * are the standard pair, which must use the same bold font so that the text fits the measured
 * room.
 */
#include "Oxal_SectionMenuItems.h"

#include "Oxal_ApplLib.h"
#include "Oxal_ControlColors.h"
#include "Oxal_Menus.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace {

QFont sectionMenuBold(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

} // namespace

void Oxal_HookSectionMenuItems(const QList<QAction *> &Items, const TOxalSectionMeasure &Measure,
                               const TOxalSectionDraw &Draw)
{
    // The cast yields null for an ordinary action, which is passed over like an item that is no
    // heading.
    for (QAction *action : Items) {
        auto *item = qobject_cast<TOxalMenuItem *>(action);
        if (!item || !item->IsSectionHeading())
            continue;
        // Measure runs once, here, so a changed caption or font needs a new hooking. The handler
        // keeps its own copy of Draw but only a pointer to the item.
        item->SetDrawHandler(Measure(*item),
                             [Draw, item](QPainter &painter, const QRect &rect, bool) { Draw(*item, painter, rect); });
        item->ReinsertInMenus();
    }
}

// The width is the caption's with the usual menu margins.
QSize Oxal_MeasureSectionMenuItem(const TOxalMenuItem &Item, const QFont &Font)
{
    const QFontMetrics metrics(sectionMenuBold(Font));
    // A caption 120 wide in a font 16 high gives 160 by 18.
    return {metrics.horizontalAdvance(Item.text()) + 40, metrics.height() + 2};
}

void Oxal_DrawSectionMenuItem(const TOxalMenuItem &Item, QPainter &Canvas, const QRect &Rect, const QFont &Font)
{
    Canvas.save();
    Canvas.setFont(sectionMenuBold(Font));
    Canvas.fillRect(Rect, Oxal_ToQColor(Appl_Info ? Appl_Info->MenuSectionColor : 0));
    Canvas.setPen(Oxal_ToQColor(Appl_Info ? Appl_Info->MenuSectionFontColor : 0));
    const QString caption = Item.text();
    const int textWidth = Canvas.fontMetrics().horizontalAdvance(caption);
    // Only the low 24 bits decide, so the top byte may hold something else.
    const bool centred = (Item.IntValue & 0xFFFFFF) == 2048;
    const int left = centred ? Rect.left() + (Rect.width() - textWidth) / 2 : Rect.left() + 4;
    // drawText takes the baseline, so the ascent is added; the 1 leaves one of the two extra
    // pixels above the text.
    Canvas.drawText(QPoint(left, Rect.top() + 1 + Canvas.fontMetrics().ascent()), caption);
    Canvas.restore();
}
