#pragma once

#include <QGraphicsView>
#include <QTreeWidget>

#include <functional>

class TOxalDataSet;

// The sheet's view: zoomed with Ctrl and the wheel, objects moved with the
// arrow keys (sized with Shift), fields from the data sets' pane dropped in.
class TOxalReportDesignView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit TOxalReportDesignView(QGraphicsScene *scene, QWidget *parent = nullptr);
    void zoomBy(double factor);
    // The widest sheet as wide as the view, never above its real size.
    void fitWidth();

    std::function<void(int dx, int dy, bool resize)> nudged;
    std::function<bool(const QString &dataSet, const QString &field, const QPointF &scenePoint)> fieldDropped;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The data sets the caller hands in, each with its fields; a field is
// dragged out as "set\nfield".
class TOxalReportFieldList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TOxalReportFieldList(QWidget *parent = nullptr);
    void addDataSet(const QString &name, const TOxalDataSet &rows);
    QTreeWidgetItem *fieldItem(const QString &dataSet, const QString &field) const;

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
};
