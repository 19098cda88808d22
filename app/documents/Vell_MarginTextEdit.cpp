/*
 * Draws a grey vertical guide over a plain text editor after the text itself has been painted.
 */
#include "Vell_MarginTextEdit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

TVell_MarginTextEdit::TVell_MarginTextEdit(int marginColumn, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_marginColumn(marginColumn)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void TVell_MarginTextEdit::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    // The scroll offset is included, so the line moves with the text: unscrolled, with a margin of
    // 4, characters 8 wide and column 80, x is 644.
    const qreal x = contentOffset().x() + document()->documentMargin()
        + QFontMetricsF(font()).horizontalAdvance(QLatin1Char('x')) * m_marginColumn;
    QPainter painter(viewport());
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(QPointF(x, 0), QPointF(x, viewport()->height()));
}
