/*
 * Paints one row of the list from its text, its attributes and the header's section positions.
 * DrawRow fills the background, then draws either a heading across the row or the check box
 * followed by one cell for each text column. Headings and cells alike end in mcDrawWrappedText,
 * which draws with the font and pen already set on the painter, so these must be set before the
 * call.
 */
#include "Oxal_MCTextListBox.h"

#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_HeaderControl.h"
#include "Oxal_MCCheckGlyph.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>

namespace {

Qt::Alignment mcAlignmentOf(int dataType)
{
    if (dataType == 2 || dataType == 3 || dataType == 18)
        return Qt::AlignRight;
    return dataType == 10 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Word-wrapped text, vertically centred, whose last line that fits ends in an
// ellipsis when more text follows.
void mcDrawWrappedText(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment)
{
    const QFontMetrics metrics(painter.font());
    QTextLayout layout(text, painter.font());
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A section narrower than the cell's margins gives a negative width, which is raised to 0
        // here.
        line.setLineWidth(qMax(0, rect.width()));
        // Tests whether one more line still fits. With a line height of 14 and a cell 30 high, two
        // lines take 28 and fit; a third would need 42, so the second line takes in the remaining
        // text and is elided. The first line is kept even in a cell too low for it.
        if (!lines.isEmpty() && (lines.size() + 1) * metrics.height() > rect.height()) {
            lines.last() = metrics.elidedText(lines.last() + text.mid(line.textStart()), Qt::ElideRight,
                                              rect.width());
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // A single line can still be too wide, since WordWrap does not break inside a word.
    if (lines.size() == 1)
        lines.first() = metrics.elidedText(lines.first(), Qt::ElideRight, rect.width());
    painter.drawText(rect, int(alignment | Qt::AlignVCenter), lines.join(u'\n'));
}

} // namespace

void TOxalMCTextListBox::DrawRow(QPainter &painter, const QRect &rect, int row, bool selected) const
{
    const QPalette &palette = m_listBox->palette();
    painter.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const QString text = m_listBox->item(row)->text();
    if (ItemIsHeader(row)) {
        drawHeading(painter, rect, text);
        return;
    }
    // Section positions count the button column, but the row's own coordinates do not. With
    // buttons 20 wide, a section starting at 40 is drawn from 40 - 20 + 1 = 21.
    const int offset = HasBtns() ? -m_btnWidth : 0;
    const bool disabled = !ItemIsEnabled(row);
    if (m_hasCheckBox) {
        // The check column is the last one before the text columns.
        const int checkSection = m_firstTextColumn - 1;
        drawCheckBox(painter, QRect(rect.left(), rect.top(), m_header->SectionWidth(checkSection), rect.height()),
                     State(row) == cbChecked, !disabled);
    }
    if (TextColumnCount() == 0) {
        // A list given no text columns still shows its items: the text takes
        // the rest of the row.
        const int left = m_firstTextColumn > 0 ? m_header->SectionRight(m_firstTextColumn - 1) + offset + 3 : 1;
        painter.setPen(columnTextColor(0, disabled));
        mcDrawWrappedText(painter, QRect(QPoint(left, rect.top()), rect.bottomRight()),
                          QString(text).replace(DelimChar, u' '), Qt::AlignLeft);
        return;
    }
    // With a single text column the delimiters become blanks, so the loop below finds none and the
    // whole text lands in that column.
    QString rest = TextColumnCount() == 1 ? QString(text).replace(DelimChar, u' ') : text;
    for (int column = 0; column < TextColumnCount(); ++column) {
        const int section = m_firstTextColumn + column;
        const QRect cell(QPoint(m_header->SectionLeft(section) + offset + 1, rect.top()),
                         QPoint(m_header->SectionRight(section) + offset - 2, rect.bottom()));
        // Cuts one field off the front for each column. With three columns, "a;b" gives "a", "b"
        // and an empty cell; fields beyond the last column are not drawn.
        const qsizetype delimiter = rest.indexOf(DelimChar);
        const QString field = delimiter < 0 ? rest : rest.left(delimiter);
        rest = delimiter < 0 ? QString() : rest.mid(delimiter + 1);
        painter.setPen(columnTextColor(column, disabled));
        mcDrawWrappedText(painter, cell, field, mcAlignmentOf(ColumnDataType(column)));
    }
}

// Selected rows keep their column colours: only a disabled row is greyed.
QColor TOxalMCTextListBox::columnTextColor(int column, bool disabled) const
{
    if (disabled)
        return Oxal_ToQColor(TextDisabledColor);
    // Colours are kept for the first ColumnSlots columns; later ones take the list's text colour.
    if (column < ColumnSlots)
        return Oxal_ToQColor(ColumnColor(column));
    return m_listBox->palette().color(QPalette::Text);
}

void TOxalMCTextListBox::drawHeading(QPainter &painter, const QRect &rect, const QString &text) const
{
    painter.setFont(DataHeaderFont);
    painter.setPen(m_listBox->palette().color(QPalette::Text));
    mcDrawWrappedText(painter, rect.adjusted(20, 0, 0, 0), text, Qt::AlignLeft);
    // The same painter may go on to draw other rows, so the heading font must not stay set.
    painter.setFont(m_listBox->font());
}

void TOxalMCTextListBox::drawCheckBox(QPainter &painter, const QRect &rect, bool checked, bool enabled) const
{
    const QSize glyph = Oxal_MCCheckGlyphSize();
    // Centres the glyph in the column: a glyph 13 wide in a column of 20 starts (20 - 13) / 2 = 3
    // pixels in.
    const QRect glyphRect(rect.left() + (rect.width() - glyph.width()) / 2,
                          rect.top() + (rect.height() - glyph.height()) / 2, glyph.width(), glyph.height());
    QStyleOptionButton option;
    option.initFrom(m_listBox);
    option.rect = glyphRect;
    // Replaces the state that initFrom took from the list, so the list's own focus, hover or
    // enabled state does not show in the box.
    option.state = (checked ? QStyle::State_On : QStyle::State_Off) | (enabled ? QStyle::State_Enabled : QStyle::State_None);
    m_listBox->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, m_listBox);
    if (!Flat)
        return;
    // The flat look paints over the two outer rings of the style's glyph. drawRect with a
    // one-pixel pen covers one pixel more than the rectangle's size, hence the extra -1 on the
    // right and bottom.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::Window));
    painter.drawRect(glyphRect.adjusted(0, 0, -1, -1));
    painter.setPen(Oxal_ToQColor(clBtnShadow));
    painter.drawRect(glyphRect.adjusted(1, 1, -2, -2));
    painter.restore();
}
