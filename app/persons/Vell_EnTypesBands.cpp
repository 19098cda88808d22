/*
 * Paints a header-like caption over each group of tree columns. No geometry is kept: header and
 * scroll signals just ask for a repaint, and paintEvent then takes each rectangle afresh from
 * BandRect.
 */
#include "Vell_EnTypesBands.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTreeWidget>

TEnTypesBands::TEnTypesBands(QTreeWidget *tree, QList<TBand> bands, QWidget *parent)
    : QWidget(parent)
    , m_tree(tree)
    , m_bands(std::move(bands))
{
    QHeaderView *header = tree->header();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(tree->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TEnTypesBands::sizeHint() const
{
    // The vertical policy is Fixed, so this height is binding, while the width of 100 is only a
    // wish.
    return {100, fontMetrics().height() + 8};
}

QRect TEnTypesBands::BandRect(int band) const
{
    const QHeaderView *header = m_tree->header();
    int left = -1;
    int right = -1;
    // An index out of range yields a band without columns, and so an empty rectangle.
    for (int column : m_bands.value(band).columns) {
        if (header->isSectionHidden(column))
            continue;
        const int start = header->sectionViewportPosition(column);
        const int end = start + header->sectionSize(column);
        left = left < 0 ? start : std::min(left, start);
        right = std::max(right, end);
    }
    if (left < 0)
        return {};
    // Section positions count from the tree's viewport, painting from this widget. With the
    // viewport at x 12 in the window and this widget at 10, the offset is 2.
    const int offset = m_tree->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    return {left + offset, 0, right - left, height()};
}

void TEnTypesBands::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int band = 0; band < m_bands.size(); ++band) {
        const QRect rect = BandRect(band);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.text = m_bands.at(band).caption;
        option.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
