#include "Oxal_GridCustomization.h"

#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDrag.h"
#include "Oxal_GridGroupByBox.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int bandRole = Qt::UserRole + 1;
constexpr int columnRole = Qt::UserRole + 2;
const QString bandMime = QStringLiteral("application/x-tavrion-grid-band");

// A list whose entries drag out as columns or bands of the view, and onto
// which the view's headers are dragged to hide their columns.
class ChooserList : public QListWidget
{
public:
    ChooserList(TOxalGridTableView &view, TOxalGridCustomization &owner) : m_view(view), m_owner(owner)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
    }

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        if (items.isEmpty())
            return nullptr;
        if (items.first()->data(columnRole).isValid())
            return TOxalGridGroupByBox::columnDrag(m_view, items.first()->data(columnRole).toInt());
        return TOxalGridCustomization::bandDrag(m_view, items.first()->data(bandRole).toInt());
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (TOxalGridGroupByBox::draggedColumn(m_view, event->mimeData()) >= 0)
            event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (TOxalGridGroupByBox::draggedColumn(m_view, event->mimeData()) >= 0)
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent *event) override
    {
        const int column = TOxalGridGroupByBox::draggedColumn(m_view, event->mimeData());
        if (column < 0 || !m_view.column(column)->offeredInChooser())
            return;
        event->acceptProposedAction();
        m_view.column(column)->visible = false;
        m_view.columnsChanged();
        m_owner.refresh();
    }

private:
    TOxalGridTableView &m_view;
    TOxalGridCustomization &m_owner;
};

} // namespace

TOxalGridCustomization::TOxalGridCustomization(TOxalGridTableView &view) : QDialog(&view, Qt::Tool), m_view(view)
{
    setWindowTitle(Oxal_GridText(TOxalGridText::CustomizationCaption));
    m_tabs = new QTabWidget(this);
    if (qobject_cast<TOxalGridDBBandedTableView *>(&view)) {
        m_bands = new ChooserList(view, *this);
        m_tabs->addTab(m_bands, Oxal_GridText(TOxalGridText::CustomizationBands));
        connect(m_bands, &QListWidget::itemDoubleClicked, this, &TOxalGridCustomization::chosen);
    }
    m_columns = new ChooserList(view, *this);
    m_tabs->addTab(m_columns, Oxal_GridText(TOxalGridText::CustomizationColumns));
    connect(m_columns, &QListWidget::itemDoubleClicked, this, &TOxalGridCustomization::chosen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    resize(200, 300);
}

// Listed: what is not shown but offered; a grouping column is shown in the
// group-by box, so it is not listed.
void TOxalGridCustomization::refresh()
{
    m_columns->clear();
    for (int i = 0; i < m_view.columnCount(); ++i) {
        const TOxalGridColumn &column = *m_view.column(i);
        if (column.visible || !column.offeredInChooser() || column.groupIndex >= 0)
            continue;
        auto *item = new QListWidgetItem(column.caption.isEmpty() ? column.fieldName : column.caption, m_columns);
        item->setData(columnRole, i);
    }
    auto *banded = qobject_cast<TOxalGridDBBandedTableView *>(&m_view);
    if (!banded || !m_bands)
        return;
    m_bands->clear();
    for (int i = 0; i < banded->bandCount(); ++i) {
        const TOxalGridBand &band = *banded->band(i);
        if (band.visible || !band.visibleForCustomization)
            continue;
        auto *item = new QListWidgetItem(band.caption, m_bands);
        item->setData(bandRole, i);
    }
}

void TOxalGridCustomization::showColumn(TOxalGridTableView &view, int column)
{
    if (column < 0 || column >= view.columnCount())
        return;
    view.column(column)->visible = true;
    view.columnsChanged();
}

QMimeData *TOxalGridCustomization::bandDrag(const TOxalGridTableView &view, int band)
{
    return Oxal_GridDragData(bandMime, &view, band);
}

int TOxalGridCustomization::draggedBand(const TOxalGridTableView &view, const QMimeData *data)
{
    return Oxal_GridDraggedIndex(data, bandMime, &view);
}

void TOxalGridCustomization::showBand(TOxalGridTableView &view, int band)
{
    auto *banded = qobject_cast<TOxalGridDBBandedTableView *>(&view);
    if (!banded || band < 0 || band >= banded->bandCount())
        return;
    banded->band(band)->visible = true;
    banded->bandsChanged();
}

void TOxalGridCustomization::chosen(QListWidgetItem *item)
{
    if (item->data(columnRole).isValid())
        showColumn(m_view, item->data(columnRole).toInt());
    else
        showBand(m_view, item->data(bandRole).toInt());
    refresh();
}
