#include "Oxal_GridTableBody.h"

#include "Oxal_GridNavigator.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QKeyEvent>
#include <QPainter>

TOxalGridTableBody::TOxalGridTableBody(TOxalGridTableView &view) : QTableView(&view), m_view(view) {}

void TOxalGridTableBody::keyboardSearch(const QString &search)
{
    m_view.searchIncrementally(search);
}

void TOxalGridTableBody::keyPressEvent(QKeyEvent *event)
{
    const int button = TOxalGridNavigator::buttonOfShortcut(QKeySequence(event->keyCombination()));
    if (button >= 0 && state() != EditingState) {
        m_view.navigator()->trigger(button);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TOxalGridTableBody::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() == 0) {
        QPainter painter(viewport());
        painter.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                         Oxal_GridText(TOxalGridText::NoDataToDisplay));
    }
}

// The selection has an active and an inactive look.
void TOxalGridTableBody::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void TOxalGridTableBody::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}
