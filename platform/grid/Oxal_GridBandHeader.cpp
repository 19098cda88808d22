/*
 * Draws one header section per shown band. The band's caption fills the first line and its
 * columns' captions the lines below, placed by the view's own cellRect, so captions and record
 * cells share one geometry.
 */
#include "Oxal_GridBandHeader.h"

#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridStyle.h"

#include <QPainter>

namespace {

// A null style, or a style with parts unset, falls back to the palette's button colours and the
// painter's current font.
void paintCaption(QPainter *painter, const QRect &rect, const QString &caption, const TOxalGridStyle *style,
                  const QPalette &palette, Qt::Alignment alignment)
{
    painter->fillRect(rect, style && style->background ? *style->background : palette.button().color());
    painter->setPen(palette.mid().color());
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(style && style->textColor ? *style->textColor : palette.buttonText().color());
    if (style && style->font)
        painter->setFont(*style->font);
    painter->drawText(rect.adjusted(3, 0, -3, 0), int(alignment), caption);
}

} // namespace

TOxalGridBandHeader::TOxalGridBandHeader(TOxalGridDBBandedTableView &view) : TOxalGridHeader(view), m_banded(view)
{
    setSectionsMovable(true);
}

QSize TOxalGridBandHeader::sizeHint() const
{
    QSize size = TOxalGridHeader::sizeHint();
    // One line for the band's caption and one per column line: three column lines of height 20
    // make 80.
    size.setHeight(m_banded.lineHeight() * (1 + m_banded.lineCount()));
    return size;
}

void TOxalGridBandHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const int bandIndex = m_banded.bandOfSection(logicalIndex);
    if (bandIndex < 0)
        return;
    const TOxalGridBand &band = *m_banded.band(bandIndex);
    const TOxalGridStyleSheet *sheet = m_banded.viewStyleSheet();
    painter->save();
    const int line = m_banded.lineHeight();
    // The band's own style wins over the sheet's; with neither, the palette is used.
    paintCaption(painter, QRect(rect.left(), rect.top(), rect.width(), line), band.caption,
                 band.headerStyle ? band.headerStyle : sheet ? sheet->bandHeader : nullptr, palette(), Qt::AlignCenter);
    const QRect columns(rect.left(), rect.top() + line, rect.width(), rect.height() - line);
    for (int l = 0; l < m_banded.bandLineCount(bandIndex); ++l)
        for (int c : m_banded.lineColumns(bandIndex, l)) {
            const TOxalGridColumn &column = *m_banded.column(c);
            const TOxalGridStyle *style = column.headerStyle ? column.headerStyle : sheet ? sheet->header : nullptr;
            // cellRect adds the column's line offset itself, so each column gets the same area
            // just below the band's caption.
            QRect cell = m_banded.cellRect(c, QRect(columns.left(), columns.top(), columns.width(), line));
            // A column that spans several record lines still gets a caption one line high.
            cell.setHeight(line);
            paintCaption(painter, cell, column.caption.isEmpty() ? column.fieldName : column.caption, style, palette(),
                         column.headerAlignment);
        }
    painter->restore();
}
