/*
 * Turns the colours of a selected list entry around, so that its own text colour becomes the
 * background.
 */
#include "Vell_PrExSelectedDelegate.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

void TVell_PrExSelectedDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    const QVariant own = index.data(Qt::ForegroundRole);
    // An entry without a foreground brush of its own counts as navy.
    const QColor colour = own.canConvert<QBrush>() ? own.value<QBrush>().color() : QColor(0, 0, 128);
    // Both groups are set so the entry looks the same when the list loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Highlight, colour);
        option->palette.setColor(group, QPalette::HighlightedText, Qt::yellow);
    }
    option->backgroundBrush = colour;
}
