#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class TOxalGridDBTableView;

// Lets the user drag the property of a grid's row onto a real-estate card or
// grid: a left press on a row and a move past the drag distance start a drag
// of that row's property, read from the given field of the grid's dataset.
class TVell_PropertyDragSource : public QObject
{
    Q_OBJECT
public:
    TVell_PropertyDragSource(TOxalGridDBTableView *View, const QString &PropertyField);

    // The property of the row under the point of the grid's viewport, 0 off
    // the rows.
    int PropertyAt(const QPoint &ViewportPos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startDrag();

    TOxalGridDBTableView *m_view;
    QString m_propertyField;
    QPoint m_pressAt;
    int m_pressedProperty = 0;
};
