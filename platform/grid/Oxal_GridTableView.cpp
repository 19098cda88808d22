/*
 * Joins a grid's table body, header, footer, filter panel and navigator to one model and one data
 * controller. Three row numbers run through it: the source row in the data, the view row in the
 * sorted and filtered order, and the shown row in the model, where group rows count too. A cell is
 * read from view row to source row, then passes the column's editor item and hooks to become text.
 * Sorting, filtering and grouping renumber the view rows, so the focus is remembered as a source
 * row and looked up again afterwards.
 */
#include "Oxal_GridTableView.h"

#include "Oxal_GridCellDelegate.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridCustomization.h"
#include "Oxal_GridCustomFilterDialog.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridFilterBuilder.h"
#include "Oxal_GridFilterDropDown.h"
#include "Oxal_GridFilterPanel.h"
#include "Oxal_GridFooter.h"
#include "Oxal_GridGroupByBox.h"
#include "Oxal_GridHeader.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridRowHeader.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridTableBody.h"
#include "Oxal_GridTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int cellPadding = 8; // around a cell's text or picture

// A column without an item counts as text. For the kinds not listed here searchIncrementally drops
// the typed keys.
bool searchable(const TOxalGridEditItem *item)
{
    return !item || item->kind() == TOxalGridEditItem::Text || item->kind() == TOxalGridEditItem::Memo
           || item->kind() == TOxalGridEditItem::ButtonEdit;
}

} // namespace

TOxalGridTableView::TOxalGridTableView(QWidget *parent) : QWidget(parent), m_controller(*this)
{
    m_model = new TOxalGridModel(*this);
    m_body = new TOxalGridTableBody(*this);

    m_delegate = new TOxalGridCellDelegate(*this);
    m_body->setItemDelegate(m_delegate);
    // This call gives the body its selection model, so the connections to it further down have to
    // come later. Setting a model again would make a new selection model and leave those
    // connections on the old one.
    m_body->setModel(m_model);
    m_body->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_body->setSelectionMode(QAbstractItemView::SingleSelection);
    m_body->setWordWrap(false); // a cell is one line, cut with an ellipsis
    // The row header is put in before its resize mode is set; the other way round the mode would
    // go to the header that is being replaced.
    m_body->setVerticalHeader(new TOxalGridRowHeader(m_body));
    m_body->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_navigator = new TOxalGridNavigator(this);
    m_navigator->setVisible(false);
    m_groupByBox = new TOxalGridGroupByBox(*this);
    m_groupByBox->setVisible(false);
    m_footer = new TOxalGridFooter(*this);
    m_footer->setVisible(false);
    m_filterPanel = new TOxalGridFilterPanel(*this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupByBox);
    layout->addWidget(m_body);
    layout->addWidget(m_footer);
    layout->addWidget(m_filterPanel);
    layout->addWidget(m_navigator);
    setEditing(true);
    // Focus given to the view lands on the body, which handles the keys.
    setFocusProxy(m_body);
    // The header is set once the model and the footer exist: its handlers ask the model which
    // column a section shows, and setHeader passes the header on to the footer.
    setHeader(new TOxalGridHeader(*this));
    connect(m_body->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TOxalGridTableView::currentRowChanged);
    connect(m_body->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TOxalGridTableView::selectionChanged);
    connect(m_model, &TOxalGridModel::summariesChanged, m_footer, qOverload<>(&QWidget::update));
    // A reset changes the number of rows without rowsInserted or rowsRemoved, so the record
    // display and the first measuring of widths listen to it as well.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TOxalGridTableView::updateNavigatorInfo);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TOxalGridTableView::widenToFirstRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TOxalGridTableView::widenToFirstRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TOxalGridTableView::updateNavigatorInfo);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TOxalGridTableView::updateNavigatorInfo);
    connect(m_navigator, &TOxalGridNavigator::buttonClicked, this, &TOxalGridTableView::navigatorButtonClicked);
}

// The body goes first: while the widget closes it still asks the model,
// and the model asks the columns, which go before the widget does.
TOxalGridTableView::~TOxalGridTableView()
{
    delete m_body;
}

void TOxalGridTableView::setHeader(TOxalGridHeader *header)
{
    // Sorting by click, best fit by double click and the storing of widths are all connected here,
    // so a header put straight into the body would have none of them.
    m_body->setHorizontalHeader(header);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    // An indicator column is as narrow as its picture, below the style's own minimum.
    header->setMinimumSectionSize(header->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header));
    connect(header, &QHeaderView::sectionClicked, this, &TOxalGridTableView::headerClicked);
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { applyBestFit(m_model->viewColumn(section)); });
    connect(header, &QHeaderView::sectionResized, this,
            [this](int section, int, int width) { sectionWidthChanged(section, width); });
    if (m_footer)
        m_footer->followHeader(header);
}

QTableView *TOxalGridTableView::table() const
{
    return m_body;
}

void TOxalGridTableView::attachSource(QAbstractItemModel *source)
{
    m_model->attachSource(source);
}

void TOxalGridTableView::detachSource()
{
    m_model->detachSource();
}

// --- Columns -------------------------------------------------------------------

TOxalGridColumn *TOxalGridTableView::createColumn(const QString &name)
{
    // The view owns the column. The list holds pointers, so the returned one stays good while
    // other columns are added or moved, and ends with deleteColumn or deleteAllColumns.
    m_columns.push_back(std::make_unique<TOxalGridColumn>(name));
    m_columns.back()->view = this;
    takeUpNewColumnsLater();
    return m_columns.back().get();
}

// A column is filled in after it is made (its field, caption, editor): a
// window that made its columns after binding the view's data and never
// announced them showed a grid without rows or columns.
void TOxalGridTableView::takeUpNewColumnsLater()
{
    // Ten columns made in a row queue one call: the first finds the flag down and raises it, the
    // other nine return here.
    if (std::exchange(m_newColumnsPending, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] {
            // columnsChanged lowers the flag, so when it has run in the meantime there is nothing
            // left to do.
            if (m_newColumnsPending)
                columnsChanged();
        },
        Qt::QueuedConnection);
}

void TOxalGridTableView::deleteAllColumns()
{
    // Sort keys, grouping, filter and summaries name columns by index, so they are emptied
    // together with the columns; an entry left behind would point past the end of the list.
    m_columns.clear();
    m_controller.setSortKeys({});
    m_controller.setGroupColumns({});
    m_controller.filter().clear();
    footerSummaryItems().clear();
    defaultGroupSummaryItems().clear();
    columnsChanged();
}

void TOxalGridTableView::deleteColumn(int index)
{
    if (index < 0 || index >= columnCount())
        return;
    // With columns A, B, C, D, deleting index 1 first makes the order A, C, D, B. From then on
    // only index 3 has to be dropped from the keys, the summaries and the filter, and no remaining
    // index shifts.
    moveColumn(index, columnCount() - 1); // the other columns' order keys follow the move
    const int last = columnCount() - 1;
    QList<TOxalGridDataController::SortKey> keys = m_controller.sortKeys();
    keys.removeIf([last](const TOxalGridDataController::SortKey &key) { return key.column == last; });
    m_controller.setSortKeys(keys);
    for (QList<TOxalGridSummaryItem> *items : {&footerSummaryItems(), &defaultGroupSummaryItems()})
        items->removeIf([last](const TOxalGridSummaryItem &item) { return item.column == last; });
    m_controller.filter().forgetColumn(last);
    m_columns.pop_back();
    // The grouping is read from the columns after the pop, so a grouped column takes its level
    // away with it.
    m_controller.setGroupColumns(groupedColumns());
    columnsChanged();
    summariesChanged();
}

// Names are compared without regard to case and the first match wins; null tells that there is
// none. The search by field name works the same way.
TOxalGridColumn *TOxalGridTableView::columnByName(const QString &name) const
{
    for (const auto &column : m_columns)
        if (column->name.compare(name, Qt::CaseInsensitive) == 0)
            return column.get();
    return nullptr;
}

TOxalGridColumn *TOxalGridTableView::columnByFieldName(const QString &fieldName) const
{
    for (const auto &column : m_columns)
        if (column->fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return column.get();
    return nullptr;
}

// Compares addresses, so a null pointer or a column of another view gives -1.
int TOxalGridTableView::indexOfColumn(const TOxalGridColumn *column) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].get() == column)
            return int(i);
    return -1;
}

void TOxalGridTableView::moveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= columnCount() || to >= columnCount() || from == to)
        return;
    auto moved = std::move(m_columns[std::size_t(from)]);
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, std::move(moved));
    // The order keys and the summaries name columns by index: they follow the move.
    auto follow = [&](int index) {
        // Moving 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2. Moving 3 to 1 turns 3 into 1, 1
        // into 2 and 2 into 3. An index outside that span stays, and so does -1.
        if (index == from)
            return to;
        if (from < to && index > from && index <= to)
            return index - 1;
        if (to < from && index >= to && index < from)
            return index + 1;
        return index;
    };
    QList<TOxalGridDataController::SortKey> keys = m_controller.sortKeys();
    for (auto &key : keys)
        key.column = follow(key.column);
    m_controller.setSortKeys(keys);
    m_controller.filter().followColumns(follow);
    // The group columns need no renumbering: each column carries its own groupIndex, and the list
    // is read anew from the columns in their new places.
    m_controller.setGroupColumns(groupedColumns());
    for (auto *items : {&footerSummaryItems(), &defaultGroupSummaryItems()})
        for (TOxalGridSummaryItem &item : *items)
            item.column = follow(item.column);
    columnsChanged();
    // Rows in the source's own order keep their places when a column moves, so no rebuild is
    // needed and at most the totals are counted again.
    if (!m_controller.isIdentity())
        rebuildKeepingFocus();
    else if (!m_controller.summaries().isEmpty())
        summariesChanged(); // the totals are kept by column index
}

void TOxalGridTableView::connectItem(TOxalGridColumn *column)
{
    // Several columns may share one item. It is connected once, because itemChanged looks up all
    // the columns that use it; a second connection would refresh them twice.
    TOxalGridEditItem *item = column->repositoryItem;
    if (!item || m_connectedItems.contains(item))
        return;
    m_connectedItems.append(item);
    connect(item, &TOxalGridEditItem::changed, this, [this, item] { itemChanged(item); });
}

// The order of steps matters: the focus is taken as a source row before the model reads the
// columns, the widths are applied to the sections that reading made, and the focus is put back
// last, when there are sections to focus.
void TOxalGridTableView::columnsChanged()
{
    m_newColumnsPending = false;
    bindColumns();
    for (const auto &column : m_columns)
        connectItem(column.get());
    // Rows read before the view had columns had no row to focus.
    int focused = m_controller.sourceRow(focusedRow());
    if (focused < 0)
        focused = sourceRowToFocus();
    m_model->readColumns();
    applyColumnWidths();
    setFocusedRow(m_controller.rowOfSource(focused));
}

void TOxalGridTableView::applyBestFit(int column)
{
    // A column that is not shown has no section and so nothing to fit.
    const int section = m_model->modelColumn(column);
    if (section < 0)
        return;
    TOxalGridColumn &c = *this->column(column);
    const QFontMetrics metrics = m_body->fontMetrics();
    const QFontMetrics headerMetrics = m_body->horizontalHeader()->fontMetrics();
    int width = headerMetrics.horizontalAdvance(c.caption.isEmpty() ? c.fieldName : c.caption) + 16;
    // Measures every row of the view, unlike readableWidth, which samples the first few, so the
    // time grows with the number of rows.
    for (int row = 0; row < rowCount(); ++row)
        width = qMax(width, metrics.horizontalAdvance(displayText(row, column)) + 8);
    // The limit also beats the heading: a heading that needs 90 under a limit of 60 gives 60. The
    // result becomes the column's own width, which a starting width never does.
    c.width = c.bestFitMaxWidth > 0 ? qMin(width, c.bestFitMaxWidth) : width;
    m_body->setColumnWidth(section, c.width);
}

void TOxalGridTableView::itemChanged(TOxalGridEditItem *item)
{
    QList<int> columns;
    for (int i = 0; i < columnCount(); ++i)
        if (column(i)->repositoryItem == item)
            columns.append(i);
    m_model->refreshColumns(columns);
}

QList<int> TOxalGridTableView::sectionColumns() const
{
    // Sections and column indexes part as soon as a column is hidden: with column 1 of four
    // hidden, sections 0, 1 and 2 show columns 0, 2 and 3.
    QList<int> columns;
    for (int i = 0; i < columnCount(); ++i)
        if (column(i)->visible)
            columns.append(i);
    return columns;
}

bool TOxalGridTableView::paintRecordCell(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return false;
}

QString TOxalGridTableView::customizationHint() const
{
    return Oxal_GridText(TOxalGridText::ColumnsCustomizeHint);
}

void TOxalGridTableView::showCustomization()
{
    // The chooser is made at the first call and used again after that, so it is refreshed before
    // each showing to match the columns as they are now.
    if (!m_customization)
        m_customization = new TOxalGridCustomization(*this);
    static_cast<TOxalGridCustomization *>(m_customization.data())->refresh();
    m_customization->show();
    m_customization->raise();
}

QWidget *TOxalGridTableView::customization() const
{
    return m_customization;
}

QList<int> TOxalGridTableView::drawnColumns() const
{
    // Asks the model for the sections it has at this moment, while sectionColumns goes by the
    // columns' visible flags; the two can differ between a change of a flag and the next
    // columnsChanged.
    QList<int> columns;
    for (int i = 0; i < m_model->columnCount(); ++i)
        columns.append(m_model->viewColumn(i));
    return columns;
}

void TOxalGridTableView::sectionWidthChanged(int section, int width)
{
    // Qt reports a width of 0 when a section is hidden. Storing it would lose the width the column
    // should come back with.
    const int viewColumn = m_model->viewColumn(section);
    // The column keeps the width it was given; only its section starts wider.
    if (width > 0 && viewColumn >= 0 && !m_applyingWidths)
        column(viewColumn)->width = width;
}

// The window fixes an indicator column's width: the user may not size it and
// no best fit may widen it (a date's best fit may, so that a date shows
// whole), or its best fit stops at the width it was given.
bool TOxalGridTableView::widthFixedByWindow(const TOxalGridColumn &c)
{
    // A width of 80 with a best fit limit of 60 is held. With a limit of 120 the column is not
    // fixed, even when the user may not size it, since a best fit could still widen it.
    const bool bestFitHeld = c.bestFitMaxWidth > 0 && c.bestFitMaxWidth <= c.width;
    return bestFitHeld || (!c.userSizing && c.bestFitMaxWidth <= 0);
}

bool TOxalGridTableView::showsPicturesOnly(const TOxalGridColumn &c)
{
    // With onGetProperties set, the item may differ from row to row, so the column's own item does
    // not prove that every cell is a picture.
    const TOxalGridEditItem *item = c.repositoryItem;
    return item && item->showsPicturesOnly() && !c.onGetProperties;
}

bool TOxalGridTableView::isCompactColumn(int viewColumn) const
{
    const TOxalGridColumn &c = *column(viewColumn);
    return showsPicturesOnly(c) || widthFixedByWindow(c);
}

int TOxalGridTableView::startingWidth(int viewColumn) const
{
    constexpr int narrowestPictureColumn = 24;
    const TOxalGridColumn &c = *column(viewColumn);
    // A 16 pixel icon gives 16 + 8 = 24, which is also the least; a 20 pixel icon gives 28.
    if (showsPicturesOnly(c)) {
        const int picture = m_body->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_body);
        return std::max(narrowestPictureColumn, picture + cellPadding);
    }
    // The smaller figure wins here: a width of 80 with a limit of 60 starts at 60. The heading is
    // not measured, so it may be cut.
    if (widthFixedByWindow(c))
        return c.bestFitMaxWidth > 0 ? std::min(c.width, c.bestFitMaxWidth) : c.width;
    return std::max(c.width, readableWidth(viewColumn));
}

int TOxalGridTableView::readableWidth(int viewColumn) const
{
    // Enough rows to find a typical value, few enough to read at once; and a
    // long text does not take the grid's whole width for one column.
    constexpr int typicalRows = 20;
    constexpr int widestTypicalValue = 320;
    const TOxalGridColumn &c = *column(viewColumn);
    const QHeaderView *header = m_body->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = c.caption.isEmpty() ? c.fieldName : c.caption;
    option.sortIndicator = QStyleOptionHeader::SortDown; // room for the arrow when the column is sorted
    // Measured in the font it is drawn in: the header's style is often bold.
    if (const int section = m_model->modelColumn(viewColumn); section >= 0)
        option.fontMetrics = QFontMetrics(Oxal_GridHeadingFont(*header, section));
    // Without a text the heading asks for no room; the style would otherwise still count its
    // margins and the arrow.
    const int heading = option.text.isEmpty()
                            ? 0
                            : header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    const QFontMetrics metrics = m_body->fontMetrics();
    int value = 0;
    // Without rows the value stays 0 and the heading alone decides, which is why widenToFirstRows
    // measures again once rows arrive.
    for (int row = 0; row < std::min(rowCount(), typicalRows); ++row)
        value = std::max(value, metrics.horizontalAdvance(displayText(row, viewColumn)) + cellPadding);
    const int widest = c.bestFitMaxWidth > 0 ? std::min(c.bestFitMaxWidth, widestTypicalValue) : widestTypicalValue;
    // With a heading of 90 and a value of 400 the width is 320, or 100 under a best fit limit of
    // 100. The limit holds only the value back: a heading of 150 still gets its 150.
    return std::max(heading, std::min(value, widest));
}

// Columns made before their rows came had no typical value to measure.
void TOxalGridTableView::widenToFirstRows()
{
    // Only the first rows to arrive set this off. Later inserts and resets return here, so they do
    // not undo the widths the user has dragged since.
    if (m_firstRowsMeasured || rowCount() == 0)
        return;
    m_firstRowsMeasured = true;
    applyColumnWidths();
}

// A column starts at least as wide as its heading and a typical value of it,
// whatever width it was given, unless it is an indicator column that the
// window keeps narrow; the width it was given stays its own.
void TOxalGridTableView::applyColumnWidths()
{
    QHeaderView *header = m_body->horizontalHeader();
    for (int section = 0; section < m_model->columnCount(); ++section) {
        const int viewColumn = m_model->viewColumn(section);
        const TOxalGridColumn *c = column(viewColumn);
        // Setting a width fires sectionResized, which ends in sectionWidthChanged. The flag tells
        // it that this is a starting width and not one to store in the column.
        m_applyingWidths = true;
        m_body->setColumnWidth(section, startingWidth(viewColumn));
        m_applyingWidths = false;
        // Fixed only stops the user's dragging; setColumnWidth and the best fit still change such
        // a section.
        header->setSectionResizeMode(section, c->userSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
}

// --- Cells ---------------------------------------------------------------------

int TOxalGridTableView::rowCount() const
{
    return m_controller.rowCount();
}

QVariant TOxalGridTableView::value(int row, int column) const
{
    // Both ends are checked, so a view row without a source row, or one whose source row is past
    // the present end of the data, reads as a null value.
    const int source = m_controller.sourceRow(row);
    return source < 0 || source >= sourceRowCount() ? QVariant() : sourceValue(source, column);
}

QString TOxalGridTableView::displayText(int row, int column) const
{
    return displayTextOf(row, column, value(row, column));
}

QString TOxalGridTableView::displayTextOf(int row, int column, const QVariant &cell) const
{
    const TOxalGridColumn &c = *this->column(column);
    // The item is chosen by row as well as by column, so cells of one column may be shown by
    // different items.
    const TOxalGridEditItem *item = c.itemForRow(row);
    // Without an item a value reads as Qt's own views show it, in the locale's forms.
    QString text = item ? item->displayText(cell) : (cell.isNull() ? QString() : m_delegate->displayText(cell, locale()));
    // The hook comes last: it receives the text made so far together with the raw value, and what
    // it leaves in the text is shown.
    if (c.onGetDisplayText)
        c.onGetDisplayText(c, row, cell, text);
    return text;
}

// While the rows are being ordered they have no view row yet: the texts are
// asked for row -1, which the text handlers of code columns do not read.
QVariant TOxalGridTableView::sourceOrderValue(int sourceRow, int column) const
{
    // Sorting by the shown text can reverse the order of the values: code 2 shown as "Alpha" comes
    // before code 1 shown as "Beta".
    const QVariant cell = sourceValue(sourceRow, column);
    if (!this->column(column)->sortByDisplayText)
        return cell;
    return displayTextOf(-1, column, cell);
}

QString TOxalGridTableView::dataText(int row, int column) const
{
    // This is the plain form of the value, without the item's display text; a null value gives an
    // empty text, which the hook may still fill.
    const TOxalGridColumn &c = *this->column(column);
    const QVariant cell = value(row, column);
    QString text = cell.isNull() ? QString() : cell.toString();
    if (c.onGetDataText)
        c.onGetDataText(c, row, cell, text);
    return text;
}

QString TOxalGridTableView::filterDisplayText(int row, int column) const
{
    return filterDisplayTextOf(row, column, value(row, column));
}

QString TOxalGridTableView::filterDisplayTextOf(int row, int column, const QVariant &cell) const
{
    const TOxalGridColumn &c = *this->column(column);
    QString text = displayTextOf(row, column, cell);
    // A description stands in only where the cell shows no text, and it does so before the hook,
    // so that the hook can see and change it.
    if (text.isEmpty())
        text = pictureDescription(row, column, cell);
    if (c.onGetFilterDisplayText)
        c.onGetFilterDisplayText(c, row, cell, text);
    return text;
}

QString TOxalGridTableView::cellHint(int row, int column) const
{
    const TOxalGridColumn &c = *this->column(column);
    // With a hook set its answer is final, even an empty one; the picture's description is not
    // tried after it.
    if (c.onGetCellHint)
        return c.onGetCellHint(c, row, value(row, column));
    return pictureDescription(row, column, value(row, column));
}

// A picture alone says what it means only to who knows it: its description
// is the cell's hint, the text it filters and exports by.
QString TOxalGridTableView::pictureDescription(int row, int column, const QVariant &cell) const
{
    const TOxalGridEditItem *item = this->column(column)->itemForRow(row);
    return item && item->showsPicturesOnly() ? item->description(cell) : QString();
}

bool TOxalGridTableView::canEdit(int row, int column) const
{
    const TOxalGridColumn &c = *this->column(column);
    const TOxalGridEditItem *item = c.itemForRow(row);
    // The view, the column, the row's item and the source each have a veto. A cell without an item
    // is not held back for that.
    return m_editing && c.editing && !(item && item->isReadOnly()) && sourceEditable(column);
}

TOxalGridTableView::NumberKind TOxalGridTableView::numberKind(int column) const
{
    Q_UNUSED(column)
    return NumberKind::None;
}

bool TOxalGridTableView::setValue(int row, int column, const QVariant &value)
{
    // Gives false, with nothing written, when the row has no source row or the cell may not be
    // edited. The row is checked first, so that canEdit is not asked about a missing one.
    const int source = m_controller.sourceRow(row);
    return source >= 0 && canEdit(row, column) && writeSourceValue(source, column, value);
}

// --- Order and filter ---------------------------------------------------------------

void TOxalGridTableView::setSorting(const QList<TOxalGridDataController::SortKey> &keys)
{
    m_controller.setSortKeys(keys);
    QHeaderView *header = m_body->horizontalHeader();
    // The header can mark one column, so the arrow goes to the first key. It is taken away when
    // there are no keys or when that column has no section, as when it is grouped and hidden.
    const int section = keys.isEmpty() ? -1 : m_model->modelColumn(keys.first().column);
    header->setSortIndicatorShown(section >= 0);
    if (section >= 0)
        header->setSortIndicator(section, keys.first().order);
    rebuildKeepingFocus();
}

void TOxalGridTableView::applyFilter()
{
    // The rows are rebuilt before the panel is refreshed and the signal sent, so a handler of
    // filterChanged already finds the filtered rows.
    rebuildKeepingFocus();
    m_filterPanel->refresh();
    m_body->horizontalHeader()->viewport()->update();
    emit filterChanged();
}

void TOxalGridTableView::setColumnFilter(int column, const QList<TOxalGridFilter::Condition> &conditions,
                                         TOxalGridFilter::Join join)
{
    TOxalGridFilter &filter = m_controller.filter();
    // An empty list of conditions means no filter on the column, so its entry is removed and not
    // stored empty.
    if (conditions.isEmpty())
        filter.removeColumnFilter(column);
    else
        filter.setColumnFilter(column, conditions, join);
    applyFilter();
}

void TOxalGridTableView::showFilterDropDown(int column)
{
    if (column < 0 || column >= columnCount() || !this->column(column)->filtering)
        return;
    // The last drop-down goes before the new one is made, so two are not open together.
    delete m_filterDropDown;
    auto *dropDown = new TOxalGridFilterDropDown(*this, column);
    m_filterDropDown = dropDown;
    dropDown->popUp();
}

// One filter window at a time: a new one takes the place of the last.
void TOxalGridTableView::showCustomFilter(int column)
{
    if (column < 0 || column >= columnCount() || !this->column(column)->filtering)
        return;
    delete m_filterWindow;
    auto *dialog = new TOxalGridCustomFilterDialog(*this, column);
    m_filterWindow = dialog;
    dialog->open();
}

void TOxalGridTableView::showFilterBuilder()
{
    delete m_filterWindow;
    auto *builder = new TOxalGridFilterBuilder(*this);
    m_filterWindow = builder;
    builder->open();
}

void TOxalGridTableView::rebuildKeepingFocus()
{
    // If source row 7 stood at view row 2 and the new order puts it at 5, the focus follows it to
    // 5. If the row has no place any more, setFocusedRow only refreshes the record display.
    const int focused = m_controller.sourceRow(focusedRow());
    m_model->rebuild();
    setFocusedRow(m_controller.rowOfSource(focused));
}

// A click sorts on the column; with Ctrl or Shift it adds the column to the
// sort, and a second click reverses it.
void TOxalGridTableView::headerClicked(int section)
{
    const int viewColumn = m_model->viewColumn(section);
    if (viewColumn < 0 || !column(viewColumn)->sorting)
        return;
    QList<TOxalGridDataController::SortKey> keys = m_controller.sortKeys();
    const bool adding = QApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    auto found = std::find_if(keys.begin(), keys.end(), [&](const auto &key) { return key.column == viewColumn; });
    Qt::SortOrder order = Qt::AscendingOrder;
    // The direction is read before the list is cleared, because clearing it would leave the
    // iterator pointing at nothing. So a plain click on a column that is already sorted also
    // reverses it.
    if (found != keys.end())
        order = found->order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (!adding)
        keys.clear();
    else if (found != keys.end())
        keys.erase(found);
    // The clicked column goes to the end of the sort: with A and B both ascending, Shift and a
    // click on A give B ascending, then A descending.
    keys.append({viewColumn, order});
    setSorting(keys);
}

// --- Focus and selection ------------------------------------------------------------

int TOxalGridTableView::currentShownRow() const
{
    // This is a row of the model, where group rows count as well. It has to go through dataRow or
    // groupOf before it can be used with the controller.
    const QModelIndex current = m_body->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TOxalGridTableView::focusedRow() const
{
    return m_model->dataRow(currentShownRow());
}

int TOxalGridTableView::focusedGroup() const
{
    return m_model->groupOf(currentShownRow());
}

// A row inside collapsed groups opens them to take the focus.
void TOxalGridTableView::expandToRow(int row)
{
    const TOxalGridGrouping &grouping = m_controller.grouping();
    QList<int> closed;
    // Climbs from the innermost group through the parents until there is none. Each closed group
    // is put at the front, so the outermost is opened first and no group is opened inside one that
    // is still closed.
    for (int g = grouping.leafGroupOfRow(row); g >= 0; g = grouping.group(g).parent)
        if (!grouping.group(g).expanded)
            closed.prepend(g);
    for (int g : closed)
        m_model->setGroupExpanded(g, true);
}

void TOxalGridTableView::setFocusedGroup(int group)
{
    const int shown = m_model->modelRowOfGroup(group);
    // A group without a shown row is left alone; unlike setFocusedRow, this opens nothing to reach
    // it.
    if (shown < 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex index = m_model->index(shown, qMax(0, m_body->currentIndex().column()));
    m_body->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_body->scrollTo(index);
}

void TOxalGridTableView::setFocusedRow(int row)
{
    // A row out of range leaves the focus where it is, but the record display is still brought up
    // to date because the number of rows may have changed.
    if (row < 0 || row >= rowCount()) {
        updateNavigatorInfo();
        return;
    }
    const int column = qMax(0, m_body->currentIndex().column());
    if (m_model->columnCount() == 0)
        return;
    if (m_model->modelRowOfData(row) < 0)
        expandToRow(row);
    // The shown row is asked for again because opening groups moves the rows below them. The
    // column is held to the last section, as there may be fewer sections than when it was focused.
    const QModelIndex index = m_model->index(m_model->modelRowOfData(row), qMin(column, m_model->columnCount() - 1));
    // With single selection the selected row goes along with the focus. In the other modes only
    // the focus moves, so that the rows the user has selected stay selected.
    m_body->selectionModel()->setCurrentIndex(index, m_body->selectionMode() == QAbstractItemView::SingleSelection
                                                         ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                         : QItemSelectionModel::NoUpdate);
    m_body->scrollTo(index);
}

int TOxalGridTableView::focusedColumn() const
{
    const QModelIndex current = m_body->currentIndex();
    return current.isValid() ? m_model->viewColumn(current.column()) : -1;
}

void TOxalGridTableView::setFocusedColumn(int column)
{
    const int section = m_model->modelColumn(column);
    // With no row focused yet, the first shown row is taken. A column without a section leaves the
    // focus as it is.
    if (section >= 0)
        m_body->setCurrentIndex(m_model->index(qMax(0, currentShownRow()), section));
}

void TOxalGridTableView::currentRowChanged()
{
    // A refill used to reset the model, which moves the current row silently;
    // the window's handlers must not run meanwhile, nor on a dataset that is
    // going away.
    if (m_model && m_model->isRebuilding())
        return;
    const int row = focusedRow();
    const int group = focusedGroup();
    // A group row stands for its first data row. Stepping from the group row to that row therefore
    // keeps the same source row, and focusedSourceRowChanged is not called again.
    const int source = m_controller.sourceRow(group >= 0 ? m_controller.grouping().group(group).first : row);
    if (source != m_lastFocusedSourceRow) {
        m_lastFocusedSourceRow = source;
        if (source >= 0)
            focusedSourceRowChanged(source);
    }
    // The record display and the signal follow every move that gets this far, also when the source
    // row stays the same.
    updateNavigatorInfo();
    emit focusedRowChanged(row);
}

void TOxalGridTableView::selectionChanged()
{
    QList<int> selected;
    // A selected row that has no data row is skipped; the controller's selection holds source rows
    // only, so that it outlasts a new order.
    for (const QModelIndex &index : m_body->selectionModel()->selectedRows())
        if (m_model->dataRow(index.row()) >= 0)
            selected.append(m_controller.sourceRow(m_model->dataRow(index.row())));
    // The loop walks a copy, since deselectRow changes the selection it would otherwise be
    // reading.
    for (int source : QList<int>(m_controller.selectedSourceRows()))
        if (!selected.contains(source))
            m_controller.deselectRow(source);
    for (int source : selected)
        m_controller.selectRow(source);
}

void TOxalGridTableView::updateNavigatorInfo()
{
    const int row = focusedRow();
    // View rows count from 0 and records from 1, so a focus of -1 shows as record 0.
    m_navigator->setRecordInfo(row + 1, rowCount());
}

// --- Incremental search ---------------------------------------------------------------

void TOxalGridTableView::searchIncrementally(const QString &typed)
{
    const int column = focusedColumn();
    if (!m_incrementalSearch || column < 0 || typed.isEmpty() || !searchable(this->column(column)->itemForRow(focusedRow())))
        return;
    // Keys typed on the same column within Qt's keyboard input interval build one text. A pause or
    // a change of column starts a new one.
    if (column != m_searchColumn || !m_searchTimer.isValid()
        || m_searchTimer.elapsed() > QApplication::keyboardInputInterval())
        m_searchText.clear();
    m_searchColumn = column;
    m_searchTimer.start();
    const QString wanted = m_searchText + typed;
    const QVariant probe(wanted);
    // The search starts at the focused row itself, so a longer text may stay where it is: "a"
    // stops at "Abel", and a following "b" still fits there when case is not compared. It runs to
    // the last row and does not go round to the first.
    for (int row = qMax(0, focusedRow()); row < rowCount(); ++row) {
        const QString text = displayText(row, column);
        if (m_controller.compareValues(QVariant(text.left(int(wanted.size()))), probe) == 0) {
            // The text grows only on a hit. After "ab" has been found, an "x" that matches nothing
            // is forgotten, and the next key is tried after "ab" again.
            m_searchText = wanted;
            setFocusedRow(row);
            return;
        }
    }
}

// --- Grouping ------------------------------------------------------------------------

QList<int> TOxalGridTableView::groupedColumns() const
{
    QList<std::pair<int, int>> ordered;
    for (int i = 0; i < columnCount(); ++i)
        if (column(i)->groupIndex >= 0)
            ordered.append({column(i)->groupIndex, i});
    // Columns with the same groupIndex keep their column order, so the levels come out the same
    // each time.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<int> columns;
    for (const auto &entry : ordered)
        columns.append(entry.second);
    return columns;
}

void TOxalGridTableView::applyGrouping()
{
    const QList<int> columns = groupedColumns();
    // Closes gaps in the numbers: group indexes 0 and 5 become 0 and 1, so that each index equals
    // the column's level.
    for (int i = 0; i < columns.size(); ++i)
        column(columns[i])->groupIndex = i;
    // The controller gets the group columns first, then the model reads its sections again, and
    // the rebuild at the end puts the rows into groups.
    m_controller.setGroupColumns(columns);
    columnsChanged();
    rebuildKeepingFocus();
    m_groupByBox->update();
}

void TOxalGridTableView::groupBy(int column, int position)
{
    if (column < 0 || column >= columnCount())
        return;
    QList<int> columns = groupedColumns();
    // The position counts the list without the column itself: with A, B, C grouped, moving A to 1
    // leaves B, C and gives B, A, C. A negative position, or one past the end, puts the column
    // last.
    columns.removeOne(column);
    columns.insert(position < 0 || position > columns.size() ? columns.size() : position, column);
    for (int i = 0; i < columns.size(); ++i)
        this->column(columns[i])->groupIndex = i;
    // The group rows show the column's value, so it gives up its own section; ungroup brings the
    // section back.
    this->column(column)->visible = false;
    applyGrouping();
}

void TOxalGridTableView::ungroup(int column)
{
    if (column < 0 || column >= columnCount() || this->column(column)->groupIndex < 0)
        return;
    // The gap this leaves in the other columns' indexes is closed by applyGrouping.
    this->column(column)->groupIndex = -1;
    this->column(column)->visible = true;
    applyGrouping();
}

void TOxalGridTableView::removeAllGrouping()
{
    // The loop runs over a list made before the first change, so taking a groupIndex away does not
    // disturb it.
    for (int c : groupedColumns()) {
        column(c)->groupIndex = -1;
        column(c)->visible = true;
    }
    applyGrouping();
}

int TOxalGridTableView::groupCount() const
{
    return m_controller.grouping().groupCount();
}

int TOxalGridTableView::groupLevel(int group) const
{
    // An unknown group gives -1 here, counts as closed in isGroupExpanded and is ignored by
    // setGroupExpanded, so a caller may pass on the -1 of a view without a focused group.
    return group >= 0 && group < groupCount() ? m_controller.grouping().group(group).level : -1;
}

bool TOxalGridTableView::isGroupExpanded(int group) const
{
    return group >= 0 && group < groupCount() && m_controller.grouping().group(group).expanded;
}

void TOxalGridTableView::setGroupExpanded(int group, bool expanded)
{
    if (group >= 0 && group < groupCount())
        m_model->setGroupExpanded(group, expanded);
}

void TOxalGridTableView::fullExpand()
{
    // The view row survives the opening of groups, but its shown row does not, so the focus is set
    // again and scrolled to.
    const int focused = focusedRow();
    m_model->setAllExpanded(true);
    setFocusedRow(focused);
}

void TOxalGridTableView::fullCollapse()
{
    // The focus is not put back here: setFocusedRow would open the groups around the row again.
    m_model->setAllExpanded(false);
}

QList<int> TOxalGridTableView::groupRows(int group) const
{
    QList<int> rows;
    if (group < 0 || group >= groupCount())
        return rows;
    const TOxalGridGrouping::Group &g = m_controller.grouping().group(group);
    // A group's rows lie together in the view's order, so a first row and a count describe them:
    // first 4 and count 3 give 4, 5 and 6.
    for (int row = g.first; row < g.first + g.count; ++row)
        rows.append(row);
    return rows;
}

int TOxalGridTableView::shownRowCount() const
{
    return m_model->rowCount();
}

int TOxalGridTableView::shownRowOfData(int row) const
{
    return m_model->modelRowOfData(row);
}

int TOxalGridTableView::shownRowOfGroup(int group) const
{
    return m_model->modelRowOfGroup(group);
}

// "Caption : value (summaries)", the value as its column shows it.
QString TOxalGridTableView::groupRowText(int group) const
{
    if (group < 0 || group >= groupCount())
        return QString();
    const TOxalGridGrouping::Group &g = m_controller.grouping().group(group);
    // The level picks the column, so level 1 is the second group column. A level without a column
    // gives -1 and with it an empty text.
    const int columnIndex = m_controller.groupColumns().value(g.level, -1);
    if (columnIndex < 0)
        return QString();
    const TOxalGridColumn &c = *column(columnIndex);
    // The rows of a group share the value they are grouped by, so the first row speaks for all of
    // them.
    QString shown = displayText(g.first, columnIndex);
    if (shown.isEmpty())
        shown = pictureDescription(g.first, columnIndex, value(g.first, columnIndex));
    QString text = (c.caption.isEmpty() ? c.fieldName : c.caption) + QStringLiteral(" : ") + shown;
    QStringList sums;
    const auto &items = m_controller.summaries().groupItems;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].position == TOxalGridSummaryPosition::Group)
            sums << Oxal_GridSummaryText(items[i], m_controller.summaries().groupValue(i, group));
    // Empty summary texts are dropped, so that neither a stray comma nor empty brackets appear. A
    // full row reads like "City : Athens (3, 120)".
    sums.removeAll(QString());
    if (!sums.isEmpty())
        text += QStringLiteral(" (") + sums.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

QString TOxalGridTableView::groupFooterText(int group, int column) const
{
    QStringList texts;
    // The loop passes over items that do not belong here without renumbering, because groupValue
    // wants the item's place in the whole list and not its place among the matches.
    const auto &items = m_controller.summaries().groupItems;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].position == TOxalGridSummaryPosition::GroupFooter && items[i].column == column)
            texts << Oxal_GridSummaryText(items[i], m_controller.summaries().groupValue(i, group));
    return texts.join(QLatin1Char('\n'));
}

QString TOxalGridTableView::footerText(int column) const
{
    QStringList texts;
    const auto &items = m_controller.summaries().footerItems;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].column == column)
            texts << Oxal_GridSummaryText(items[i], m_controller.summaries().footerValue(i));
    // Several summaries of one column stand below each other, a line for each in the order of the
    // items.
    return texts.join(QLatin1Char('\n'));
}

void TOxalGridTableView::summariesChanged()
{
    // The totals are counted before anything is told to repaint, since the painting reads them.
    // The notice covers all the cells because group rows show totals too; without rows or sections
    // there would be no valid index to give.
    m_controller.countSummaries();
    if (m_model->rowCount() > 0 && m_model->columnCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
    m_footer->update();
}

void TOxalGridTableView::setFooterVisible(bool on)
{
    m_footer->setVisible(on);
}

bool TOxalGridTableView::footerVisible() const
{
    // This tells the footer's own setting. isVisible would say false as long as the window around
    // it is not on screen.
    return !m_footer->isHidden();
}

void TOxalGridTableView::setGroupFooters(bool on)
{
    m_controller.grouping().setGroupFooters(on);
    // Group footers take shown rows of their own, so switching them lays the shown rows out again.
    m_model->relayout();
}

void TOxalGridTableView::setGroupByBoxVisible(bool on)
{
    m_groupByBox->setVisible(on);
}

// --- Brackets --------------------------------------------------------------------

void TOxalGridTableView::beginUpdate()
{
    // Brackets may be nested, and only the outermost one stops the painting.
    if (!m_model->isLocked())
        m_body->setUpdatesEnabled(false);
    m_model->lock();
}

void TOxalGridTableView::endUpdate()
{
    // An endUpdate without its beginUpdate does nothing.
    if (!m_model->isLocked())
        return;
    // Read before the unlocking, because the view rows may be numbered differently after it.
    const int focused = m_controller.sourceRow(focusedRow());
    m_model->unlock();
    // While an outer bracket is still open, nothing is restored. At the last one the focus goes
    // back first and painting starts after it, so the steps between are not seen.
    if (!m_model->isLocked()) {
        setFocusedRow(m_controller.rowOfSource(focused));
        m_body->setUpdatesEnabled(true);
    }
}

bool TOxalGridTableView::isLocked() const
{
    return m_model->isLocked();
}

// --- Options ----------------------------------------------------------------------

void TOxalGridTableView::setEditing(bool on)
{
    // canEdit reads this flag too, so switching editing off also makes setValue refuse.
    m_editing = on;
    // Typing into an editable cell starts its editor with that key, as users of
    // such grids expect; a read-only cell leaves the key to incremental search.
    m_body->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
}

void TOxalGridTableView::setMultiSelect(bool on)
{
    m_body->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TOxalGridTableView::setCellSelection(bool on)
{
    m_cellSelection = on;
    m_body->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

void TOxalGridTableView::setGridLines(bool on)
{
    m_body->setShowGrid(on);
}

void TOxalGridTableView::setGridLineColor(const QColor &color)
{
    m_gridLineColor = color;
    m_body->setGridLineColor(color);
}

void TOxalGridTableView::setRowSeparator(int width, const QColor &color)
{
    // A negative width counts as none.
    m_rowSeparatorWidth = qMax(0, width);
    m_rowSeparatorColor = color;
    m_body->viewport()->update();
}

void TOxalGridTableView::setRowHeight(int height)
{
    // The minimum comes down ahead of the height and is not raised: with a minimum of 24, a height
    // of 18 lowers it to 18, and a height of 40 leaves it at 24.
    m_body->verticalHeader()->setMinimumSectionSize(qMin(height, m_body->verticalHeader()->minimumSectionSize()));
    m_body->verticalHeader()->setDefaultSectionSize(height);
}

int TOxalGridTableView::rowHeight() const
{
    return m_body->verticalHeader()->defaultSectionSize();
}

void TOxalGridTableView::setDataRowSizing(bool on)
{
    m_body->verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void TOxalGridTableView::setViewStyleSheet(const TOxalGridStyleSheet *sheet)
{
    // Only the pointer is kept, so the sheet has to outlive its use here. After a change inside
    // the sheet, setting it again repaints the cells and the header.
    m_styleSheet = sheet;
    m_body->viewport()->update();
    m_body->horizontalHeader()->viewport()->update();
}

void TOxalGridTableView::setEditorColors(const QColor &normal, const QColor &focused)
{
    m_editorNormalColor = normal;
    m_editorFocusedColor = focused;
}

// --- Navigator -----------------------------------------------------------------------

bool TOxalGridTableView::moveFocus(int button)
{
    // A body 300 high with rows of 20 pages by 15. The inner limit keeps the division from a zero
    // height, the outer one makes a page at least one row.
    const int page = qMax(1, m_body->viewport()->height() / qMax(1, m_body->verticalHeader()->defaultSectionSize()));
    const int row = focusedRow();
    const int last = rowCount() - 1;
    // With no row focused, row is -1 and both Prior and Next go to row 0. In an empty view Next
    // and Last aim at -1, which setFocusedRow turns down. The button counts as handled either way.
    switch (button) {
    case TOxalGridNavigator::First: setFocusedRow(0); break;
    case TOxalGridNavigator::Prior: setFocusedRow(qMax(0, row - 1)); break;
    case TOxalGridNavigator::PriorPage: setFocusedRow(qMax(0, row - page)); break;
    case TOxalGridNavigator::Next: setFocusedRow(qMin(last, row + 1)); break;
    case TOxalGridNavigator::NextPage: setFocusedRow(qMin(last, row + page)); break;
    case TOxalGridNavigator::Last: setFocusedRow(last); break;
    default: return false;
    }
    return true;
}

bool TOxalGridTableView::confirmDelete()
{
    if (!m_deletingConfirmation)
        return true;
    // No is the default button, so an Enter typed by mistake deletes nothing.
    return QMessageBox::question(this, Oxal_GridText(TOxalGridText::Confirm),
                                 Oxal_GridText(TOxalGridText::DeleteRecordQuestion), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

bool TOxalGridTableView::deleteFocused()
{
    const int source = m_controller.sourceRow(focusedRow());
    // The question comes last, so the user is not asked about a deletion that is switched off or
    // has no record to work on.
    if (!m_deleting || source < 0 || !confirmDelete())
        return false;
    return deleteRecord(source);
}

bool TOxalGridTableView::navigatorButtonClicked(int button)
{
    // The window's own handler comes first, and its true ends the matter. Moves come next, then
    // the record buttons, and what is left goes to dataAction.
    if (onNavigatorButtonClick && onNavigatorButtonClick(button))
        return true;
    if (moveFocus(button))
        return true;
    switch (button) {
    // With inserting switched off the answer is false and the button goes no further; it is not
    // passed on to dataAction.
    case TOxalGridNavigator::Insert: return m_inserting && insertRecord(false);
    case TOxalGridNavigator::Append: return m_appending && insertRecord(true);
    case TOxalGridNavigator::Delete: return deleteFocused();
    case TOxalGridNavigator::Filter: showFilterBuilder(); return true;
    default: return dataAction(button);
    }
}
