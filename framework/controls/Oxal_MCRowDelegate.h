#pragma once

#include <QAbstractItemDelegate>

class TOxalMCTextListBox;

// Hands the painting of each row of the multi-column list to its component;
// rows are as high as the list's ItemHeight.
class TOxalMCRowDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    TOxalMCRowDelegate(const TOxalMCTextListBox *owner, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TOxalMCTextListBox *m_owner;
};
