#pragma once

#include <QStyledItemDelegate>

// Draws a chosen entry of a print window's list with the entry's own colour
// (navy for the application's, maroon for the user's) as background and
// yellow text.
class TVell_PrExSelectedDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
