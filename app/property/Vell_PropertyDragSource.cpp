/*
 * Starts a drag from the grid row where the left button went down. The event filter stores the
 * position and the property ID at the press, and a later move that is long enough calls startDrag.
 * An ID of 0 means that no drag is pending.
 */
#include "Vell_PropertyDragSource.h"

#include "Vell_PropertyDrag.h"

#include <Oxal_DataSet.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QTableView>

TVell_PropertyDragSource::TVell_PropertyDragSource(TOxalGridDBTableView *View, const QString &PropertyField)
    : QObject(View)
    , m_view(View)
    , m_propertyField(PropertyField)
{
    // Qt item views receive their mouse events on the viewport, and rowAt expects its coordinates.
    m_view->table()->viewport()->installEventFilter(this);
}

// Read from the row under the mouse: the press reaches this filter before the
// grid moves its focus there.
int TVell_PropertyDragSource::PropertyAt(const QPoint &ViewportPos) const
{
    const TOxalDataSet *data = m_view->dataSet();
    const int modelRow = m_view->table()->rowAt(ViewportPos.y());
    // The row passes through three numberings: table row, data row, then source row of the data
    // set. A press below the last row gives -1 and ends as 0.
    const int row = modelRow < 0 || !data ? -1 : m_view->gridModel()->dataRow(modelRow);
    if (row < 0)
        return 0;
    const int source = m_view->dataController().sourceRow(row);
    return data->valueAt(source, data->fieldIndex(m_propertyField)).toInt();
}

bool TVell_PropertyDragSource::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        m_pressAt = press->position().toPoint();
        m_pressedProperty = press->button() == Qt::LeftButton ? PropertyAt(m_pressAt) : 0;
    } else if (event->type() == QEvent::MouseMove && m_pressedProperty > 0) {
        auto *move = static_cast<QMouseEvent *>(event);
        // With a start distance of 10, a move of 6 across and 4 down is just enough.
        if ((move->buttons() & Qt::LeftButton)
            && (move->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
            startDrag();
    }
    return QObject::eventFilter(watched, event);
}

void TVell_PropertyDragSource::startDrag()
{
    const int property = m_pressedProperty;
    // Cleared before exec, which blocks until the drop, so that further moves of the same press
    // start no second drag.
    m_pressedProperty = 0;
    auto *drag = new QDrag(m_view->table()->viewport());
    drag->setMimeData(Vell_PropertyDragData(property));
    drag->exec(Qt::LinkAction | Qt::CopyAction);
}
