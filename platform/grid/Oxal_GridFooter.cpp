#include "Oxal_GridFooter.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridStyle.h"
#include "Oxal_GridTableView.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

TOxalGridFooter::TOxalGridFooter(TOxalGridTableView &view) : QWidget(&view), m_view(view)
{
    followHeader(view.table()->horizontalHeader());
    connect(view.table()->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TOxalGridFooter::followHeader(QHeaderView *header)
{
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
}

QSize TOxalGridFooter::sizeHint() const
{
    return QSize(100, m_view.table()->verticalHeader()->defaultSectionSize() + 4);
}

QString TOxalGridFooter::sectionText(int section) const
{
    const int column = m_view.gridModel()->viewColumn(section);
    return column < 0 ? QString() : m_view.footerText(column);
}

QRect TOxalGridFooter::sectionRect(int section) const
{
    const QTableView *table = m_view.table();
    const QPoint inView = table->viewport()->mapTo(&m_view, QPoint(table->columnViewportPosition(section), 0));
    const int left = mapFrom(&m_view, inView).x();
    return QRect(left, 1, table->columnWidth(section), height() - 2);
}

void TOxalGridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TOxalGridStyleSheet *sheet = m_view.viewStyleSheet();
    const TOxalGridStyle *sheetStyle = sheet ? sheet->footer : nullptr;
    painter.fillRect(rect(), sheetStyle && sheetStyle->background ? *sheetStyle->background : palette().window().color());
    for (int section = 0; section < m_view.gridModel()->columnCount(); ++section) {
        const QString text = sectionText(section);
        if (text.isEmpty())
            continue;
        const TOxalGridColumn &column = *m_view.column(m_view.gridModel()->viewColumn(section));
        const TOxalGridStyle *style = column.footerStyle ? column.footerStyle : sheetStyle;
        painter.save();
        const QRect cell = sectionRect(section);
        if (style && style->background)
            painter.fillRect(cell, *style->background);
        painter.setPen(style && style->textColor ? *style->textColor : palette().windowText().color());
        if (style && style->font)
            painter.setFont(*style->font);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.drawText(cell.adjusted(3, 0, -3, 0), int(column.footerAlignment), text);
        painter.restore();
    }
}
