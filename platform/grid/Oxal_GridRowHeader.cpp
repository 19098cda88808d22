/*
 * Remeasures the row header's size hint only when visible section count, default section height or
 * font differs; the initial -1 values force a first measurement.
 */
#include "Oxal_GridRowHeader.h"

TOxalGridRowHeader::TOxalGridRowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

QSize TOxalGridRowHeader::sizeHint() const
{
    const int rows = count() - hiddenSectionCount();
    if (rows != m_hintRows || defaultSectionSize() != m_hintRowHeight || font() != m_hintFont) {
        m_hint = QHeaderView::sizeHint();
        m_hintRows = rows;
        m_hintRowHeight = defaultSectionSize();
        m_hintFont = font();
    }
    return m_hint;
}
