/*
 * Gives the design window its sheet view and its tree of data fields. The view turns arrow keys
 * and drops into calls on the nudged and fieldDropped callbacks, which its owner sets, so it needs
 * no knowledge of the template. A field's drag starts in the tree, where mimeData packs the set's
 * and the field's name into one text, and ends in the view's dropEvent, where droppedField takes
 * it apart again. Both ends must keep to the same text layout and the same FieldMimeType.
 */
#include "Oxal_ReportDesignWidgets.h"

#include "Oxal_ReportDesigner.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// "Orders\nTotal" gives ("Orders", "Total"). Any other number of parts, as from a drag without
// this format, gives two empty strings, which dropEvent takes as no field at all.
std::pair<QString, QString> droppedField(const QMimeData *data)
{
    const QStringList parts = QString::fromUtf8(data->data(TOxalReportDesigner::FieldMimeType)).split(u'\n');
    return parts.size() == 2 ? std::pair(parts.at(0), parts.at(1)) : std::pair(QString(), QString());
}

} // namespace

TOxalReportDesignView::TOxalReportDesignView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setAcceptDrops(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The arrow keys reach keyPressEvent only while the view has the focus; this lets both a click
    // and Tab give it.
    setFocusPolicy(Qt::StrongFocus);
    // Report units are a 96th of an inch: the sheet in its real size.
    const double screenScale = logicalDpiX() / 96.0;
    scale(screenScale, screenScale);
}

void TOxalReportDesignView::zoomBy(double factor)
{
    // Takes the screen's own scale out, so that 1 means real size: at 120 dpi an m11 of 1.25 is a
    // zoom of 1. The limits are tested before the step, so the last step may end a little past
    // them.
    const double current = transform().m11() * 96.0 / logicalDpiX();
    if ((factor > 1 && current < 8) || (factor < 1 && current > 0.2))
        scale(factor, factor);
}

void TOxalReportDesignView::fitWidth()
{
    const double screenScale = logicalDpiX() / 96.0;
    const double width = scene()->sceneRect().width();
    if (width <= 0)
        return;
    // With 96 dpi and a viewport 404 wide, a sheet of 800 gives 400 / 800 = 0.5, while one of 200
    // gives 2 and is held at 1.
    const double fit = std::min(screenScale, (viewport()->width() - 4) / width);
    setTransform(QTransform::fromScale(fit, fit));
}

void TOxalReportDesignView::keyPressEvent(QKeyEvent *event)
{
    static const QList<std::tuple<int, int, int>> arrows = {
        {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    for (const auto &[key, dx, dy] : arrows) {
        // Without a handler the key falls through to the base class, which scrolls.
        if (event->key() == key && nudged) {
            nudged(dx, dy, event->modifiers() & Qt::ShiftModifier);
            return;
        }
    }
    QGraphicsView::keyPressEvent(event);
}

void TOxalReportDesignView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    zoomBy(event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15);
}

void TOxalReportDesignView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(TOxalReportDesigner::FieldMimeType))
        event->acceptProposedAction();
    else
        QGraphicsView::dragEnterEvent(event);
}

void TOxalReportDesignView::dragMoveEvent(QDragMoveEvent *event)
{
    // Qt asks again on each move, so accepting in dragEnterEvent alone would not let the drop
    // through.
    if (event->mimeData()->hasFormat(TOxalReportDesigner::FieldMimeType))
        event->acceptProposedAction();
    else
        QGraphicsView::dragMoveEvent(event);
}

void TOxalReportDesignView::dropEvent(QDropEvent *event)
{
    const auto [dataSet, field] = droppedField(event->mimeData());
    if (field.isEmpty() || !fieldDropped) {
        QGraphicsView::dropEvent(event);
        return;
    }
    // The handler works in scene coordinates, and its answer decides whether the drag's source
    // hears of a drop or a refusal.
    if (fieldDropped(dataSet, field, mapToScene(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

TOxalReportFieldList::TOxalReportFieldList(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderLabel(u"Σύνολα δεδομένων"_s);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TOxalReportFieldList::addDataSet(const QString &name, const TOxalDataSet &rows)
{
    auto *set = new QTreeWidgetItem(this, {name});
    // A set's row can be neither selected nor dragged; just the fields below it can.
    set->setFlags(Qt::ItemIsEnabled);
    for (int i = 0; i < rows.fieldCount(); ++i) {
        auto *field = new QTreeWidgetItem(set, {rows.field(i)->name()});
        field->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    set->setExpanded(true);
}

QTreeWidgetItem *TOxalReportFieldList::fieldItem(const QString &dataSet, const QString &field) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *set = topLevelItem(i);
        // A set that matches but lacks the field does not end the search, so a second set of the
        // same name is looked through too.
        if (set->text(0).compare(dataSet, Qt::CaseInsensitive) != 0)
            continue;
        for (int j = 0; j < set->childCount(); ++j) {
            if (set->child(j)->text(0).compare(field, Qt::CaseInsensitive) == 0)
                return set->child(j);
        }
    }
    return nullptr;
}

QStringList TOxalReportFieldList::mimeTypes() const
{
    return {TOxalReportDesigner::FieldMimeType};
}

QMimeData *TOxalReportFieldList::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Single selection makes the first item the whole drag. A row without a parent is a set, and
    // null means there is nothing to drag.
    if (items.isEmpty() || !items.first()->parent())
        return nullptr;
    auto *data = new QMimeData;
    const QString text = items.first()->parent()->text(0) + u'\n' + items.first()->text(0);
    data->setData(TOxalReportDesigner::FieldMimeType, text.toUtf8());
    return data;
}
