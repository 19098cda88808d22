/*
 * Passes each paint request to the owner's DrawRow with the row number and the selected flag; the
 * owner is a raw pointer and must outlive the painting.
 */
#include "Oxal_MCRowDelegate.h"

#include "Oxal_MCTextListBox.h"

#include <QPainter>

TOxalMCRowDelegate::TOxalMCRowDelegate(const TOxalMCTextListBox *owner, QObject *parent)
    : QAbstractItemDelegate(parent), m_owner(owner)
{
}

void TOxalMCRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Saving and restoring keeps one row's pen, font and clipping from reaching the next.
    painter->save();
    m_owner->DrawRow(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    painter->restore();
}

QSize TOxalMCRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {0, m_owner->ItemHeight()};
}
