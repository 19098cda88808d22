#pragma once

#include "Oxal_GridTableView.h"

#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>

#include <vector>

class TOxalGridEditItem;

// Draws a cell with the view's styles and the column's custom-draw hook,
// edits it with the editor of its repository item, and flips check boxes
// on a click.
class TOxalGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TOxalGridCellDelegate(TOxalGridTableView &view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

public:
    // The indent of a group row of `level` and its expand mark's place.
    static int groupIndent(int level) { return level * 16; }
    static QRect expandMarkRect(const QRect &row, int level);
    // The body says so before it draws: a style sheet may give the cells a
    // look of its own, and only the style knows it then.
    void setCellsStyledBySheets(bool styled) { m_styledBySheets = styled; }

private:
    TOxalGridEditItem *itemOf(const QModelIndex &index) const;
    QWidget *createItemEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    TOxalGridTableView::NumberKind numberKindOf(const QModelIndex &index) const;
    QChar decimalSeparatorOf(const QModelIndex &index) const;
    bool editsNumberText(QWidget *editor, const QModelIndex &index) const;
    void applyEditorColors(QWidget *editor) const;
    void applySelectionStyle(QStyleOptionViewItem &option) const;
    void drawRowSeparator(QPainter *painter, const QRect &rect) const;
    bool drawnByColumn(QPainter *painter, QStyleOptionViewItem &option, const TOxalGridColumn &column) const;
    void drawCell(QPainter *painter, QStyleOptionViewItem &option) const;
    bool isPlainTextCell(const QStyleOptionViewItem &option) const;
    void drawPlainTextCell(QPainter *painter, const QStyleOptionViewItem &option, const QStyle *style) const;
    QPixmap checkIndicator(const QStyleOptionViewItem &option, const QSize &size) const;
    void paintGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    TOxalGridTableView &m_view;
    // The check indicators drawn once per look, not once per cell: a few
    // looks at most, so a list is looked through faster than a key is made.
    struct CheckIndicator
    {
        QStyle::State state;
        QSize size;
        qint64 palette;
        qreal ratio;
        QPixmap pixmap;
    };
    mutable std::vector<CheckIndicator> m_checkIndicators;
    bool m_styledBySheets = false;
};
