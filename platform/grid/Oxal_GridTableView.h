#pragma once

#include "Oxal_GridDataController.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QTableView;
class TOxalGridCellDelegate;
class TOxalGridColumn;
class TOxalGridFilterPanel;
class TOxalGridFooter;
class TOxalGridGroupByBox;
class TOxalGridHeader;
class TOxalGridModel;
class TOxalGridNavigator;
class TOxalGridTableBody;
class TOxalGridEditItem;
struct TOxalGridStyleSheet;

// A table view of the grid: columns with their hooks, the rows of a data
// controller, a body that draws and edits them in place and a navigator bar.
// The kinds of view differ in where their rows come from (a dataset, rows of
// their own) and what the navigator's data buttons do to them.
class TOxalGridTableView : public QWidget, public TOxalGridRowSource
{
    Q_OBJECT

public:
    // The navigator hook: true when it handled the button itself.
    using NavigatorHook = std::function<bool(int button)>;

    explicit TOxalGridTableView(QWidget *parent = nullptr);
    ~TOxalGridTableView() override;

    // Columns. After changing what a column draws (visibility, width,
    // caption), call columnsChanged(). New columns are taken up by the view
    // once the code that made them is done, when that code did not call it.
    TOxalGridColumn *createColumn(const QString &name = QString());
    void deleteAllColumns();
    // The column goes with its sort key and summaries.
    void deleteColumn(int index);
    int columnCount() const { return int(m_columns.size()); }
    TOxalGridColumn *column(int index) const { return m_columns[std::size_t(index)].get(); }
    TOxalGridColumn *columnByName(const QString &name) const;
    TOxalGridColumn *columnByFieldName(const QString &fieldName) const;
    int indexOfColumn(const TOxalGridColumn *column) const;
    void moveColumn(int from, int to);
    void columnsChanged();
    // The column as wide as its caption and widest text, at most its best-fit maximum.
    void applyBestFit(int column);
    virtual QList<int> drawnColumns() const; // view column indexes in drawing order

    // Cells by the view's row and column index.
    int rowCount() const;
    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;
    QString displayTextOf(int row, int column, const QVariant &cell) const; // the cell's value already read
    QString dataText(int row, int column) const; // what exports write
    QString filterDisplayText(int row, int column) const;
    QString filterDisplayTextOf(int row, int column, const QVariant &cell) const;
    QString cellHint(int row, int column) const;
    bool setValue(int row, int column, const QVariant &value);
    bool canEdit(int row, int column) const;
    // Whether the column's values are numbers, and with or without decimals:
    // their cells take only what reads as such a number.
    enum class NumberKind { None, Whole, Fraction };
    virtual NumberKind numberKind(int column) const;

    TOxalGridDataController &dataController() { return m_controller; }
    const TOxalGridDataController &dataController() const { return m_controller; }
    // Sorting and filtering take effect here, in one reordering.
    void setSorting(const QList<TOxalGridDataController::SortKey> &keys);
    void applyFilter(); // after changing the filter: the rows, the header and the panel follow
    void rebuildKeepingFocus();

    // The filter's windows: a column's drop-down under its header, its
    // custom filter, the filter builder (the navigator's filter button) and
    // the panel under the body.
    void showFilterDropDown(int column);
    void showCustomFilter(int column);
    void showFilterBuilder();
    QWidget *filterDropDown() const { return m_filterDropDown; }
    QWidget *filterWindow() const { return m_filterWindow; } // the custom filter or the builder
    TOxalGridFilterPanel *filterPanel() const { return m_filterPanel; }
    // Sets the column's own part of the filter and applies it; none drops it.
    void setColumnFilter(int column, const QList<TOxalGridFilter::Condition> &conditions, TOxalGridFilter::Join join);
    // Where the builder opens and saves filter files.
    void setFilterFileFolder(const QString &folder) { m_filterFileFolder = folder; }
    QString filterFileFolder() const { return m_filterFileFolder; }

    // Grouping: the grouped columns leave the header while they group, and
    // come back when they stop.
    void groupBy(int column, int position = -1); // position among the grouping columns
    void ungroup(int column);
    void removeAllGrouping();
    QList<int> groupedColumns() const;
    void applyGrouping(); // after setting columns' groupIndex by hand
    int groupCount() const;
    int groupLevel(int group) const;
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    void fullExpand();
    void fullCollapse();
    QList<int> groupRows(int group) const; // its data rows
    QString groupRowText(int group) const;
    int shownRowCount() const; // data rows, group rows and group footers as the body shows them
    int shownRowOfData(int row) const;
    int shownRowOfGroup(int group) const;

    // Summaries: after changing the lists, call summariesChanged().
    QList<TOxalGridSummaryItem> &footerSummaryItems() { return m_controller.summaries().footerItems; }
    QList<TOxalGridSummaryItem> &defaultGroupSummaryItems() { return m_controller.summaries().groupItems; }
    void summariesChanged();
    QString footerText(int column) const;
    QString groupFooterText(int group, int column) const;
    void setFooterVisible(bool on);
    bool footerVisible() const;
    void setGroupFooters(bool on);
    void setGroupByBoxVisible(bool on);
    TOxalGridGroupByBox *groupByBox() const { return m_groupByBox; }
    TOxalGridFooter *footer() const { return m_footer; }

    // The focus is on a data row (focusedRow) or on a group row (focusedGroup);
    // on a group row the dataset stands on the group's first row.
    int focusedRow() const;
    void setFocusedRow(int row);
    int focusedGroup() const;
    void setFocusedGroup(int group);
    int focusedColumn() const; // view column index, -1 when none
    void setFocusedColumn(int column);
    QList<int> selectedSourceRows() const { return m_controller.selectedSourceRows(); }

    QTableView *table() const;
    TOxalGridNavigator *navigator() const { return m_navigator; }
    TOxalGridModel *gridModel() const { return m_model; }

    // Update brackets: nothing is redrawn or reordered until the last end.
    void beginUpdate();
    void endUpdate();
    bool isLocked() const;

    // Options.
    void setEditing(bool on);
    bool editing() const { return m_editing; }
    void setAppending(bool on) { m_appending = on; }
    bool appending() const { return m_appending; }
    void setInserting(bool on) { m_inserting = on; }
    bool inserting() const { return m_inserting; }
    void setDeleting(bool on) { m_deleting = on; }
    bool deleting() const { return m_deleting; }
    void setDeletingConfirmation(bool on) { m_deletingConfirmation = on; }
    bool deletingConfirmation() const { return m_deletingConfirmation; }
    void setIncrementalSearch(bool on) { m_incrementalSearch = on; }
    bool incrementalSearch() const { return m_incrementalSearch; }
    void setMultiSelect(bool on);
    void setCellSelection(bool on);
    bool cellSelection() const { return m_cellSelection; }
    void setGridLines(bool on);
    void setGridLineColor(const QColor &color);
    QColor gridLineColor() const { return m_gridLineColor; }
    void setRowSeparator(int width, const QColor &color);
    int rowSeparatorWidth() const { return m_rowSeparatorWidth; }
    QColor rowSeparatorColor() const { return m_rowSeparatorColor; }
    void setRowHeight(int height);
    int rowHeight() const;
    void setDataRowSizing(bool on);
    // An indicator column: the window fixes its width, or its cells show a
    // picture alone. It starts at that width, its heading cut to it.
    bool isCompactColumn(int viewColumn) const;
    static bool widthFixedByWindow(const TOxalGridColumn &column);
    static bool showsPicturesOnly(const TOxalGridColumn &column);
    // The description of a picture-only cell's value; empty for any other cell.
    QString pictureDescription(int row, int column, const QVariant &cell) const;
    void setCellHints(bool on) { m_cellHints = on; }
    bool cellHintsEnabled() const { return m_cellHints; }
    void setViewStyleSheet(const TOxalGridStyleSheet *sheet);
    const TOxalGridStyleSheet *viewStyleSheet() const { return m_styleSheet; }
    // The background of the in-place editors without and with the focus
    // (invalid: the editor's own).
    void setEditorColors(const QColor &normal, const QColor &focused);
    QColor editorNormalColor() const { return m_editorNormalColor; }
    QColor editorFocusedColor() const { return m_editorFocusedColor; }

    NavigatorHook onNavigatorButtonClick;
    // Asked before an in-place editor opens on an editable cell (data row,
    // view column): false keeps the cell closed. A window takes its lock here.
    std::function<bool(int row, int column)> onEditing;
    bool navigatorButtonClicked(int button); // the navigator's buttons and shortcuts land here
    void searchIncrementally(const QString &typed);
    QString incrementalSearchText() const { return m_searchText; }

    // TOxalGridRowSource
    int sourceRowCount() const override = 0;
    QVariant sourceValue(int sourceRow, int column) const override = 0;
    // A column sorted by its display text orders by what its cells show.
    QVariant sourceOrderValue(int sourceRow, int column) const override;

    // The column chooser ("Customization") with the hidden columns the user may bring back.
    void showCustomization();
    QWidget *customization() const;
    // The view columns the header's sections stand for, in order.
    virtual QList<int> sectionColumns() const;
    // A view that draws a section's cell itself (a banded record) says so.
    virtual bool paintRecordCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual QString customizationHint() const;

signals:
    void focusedRowChanged(int row);
    void filterChanged();

protected:
    void attachSource(QAbstractItemModel *source);
    void detachSource();
    virtual bool sourceEditable(int column) const = 0;
    virtual bool writeSourceValue(int sourceRow, int column, const QVariant &value) = 0;
    virtual bool insertRecord(bool append) = 0;
    virtual bool deleteRecord(int sourceRow) = 0;
    virtual bool dataAction(int button) = 0; // edit, post, cancel, refresh, bookmarks
    virtual void focusedSourceRowChanged(int sourceRow) { Q_UNUSED(sourceRow) }
    // The row to focus when the view had none: a data view's current record.
    virtual int sourceRowToFocus() const { return -1; }
    virtual void bindColumns() {} // columns changed: a view caches what they are bound to
    void itemChanged(TOxalGridEditItem *item);
    virtual void applyColumnWidths();
    // The width a column starts at: what it needs to show its heading and a
    // typical value, or an indicator column's own narrow width.
    int startingWidth(int viewColumn) const;
    // What the column needs to show its heading and a typical value.
    int readableWidth(int viewColumn) const;
    // A section resized, by the user or by the view: the column keeps the
    // width, so that a stored layout holds what the user dragged.
    virtual void sectionWidthChanged(int section, int width);
    void setHeader(TOxalGridHeader *header); // a view with a header of its own

private:
    void connectItem(TOxalGridColumn *column);
    void headerClicked(int section);
    void currentRowChanged();
    void selectionChanged();
    bool moveFocus(int button);
    void expandToRow(int row);
    int currentShownRow() const;
    bool confirmDelete();
    bool deleteFocused();
    void updateNavigatorInfo();
    void widenToFirstRows();
    void takeUpNewColumnsLater();

    std::vector<std::unique_ptr<TOxalGridColumn>> m_columns;
    bool m_newColumnsPending = false;
    bool m_firstRowsMeasured = false;
    bool m_applyingWidths = false;
    TOxalGridDataController m_controller;
    TOxalGridModel *m_model = nullptr;
    TOxalGridTableBody *m_body = nullptr;
    TOxalGridCellDelegate *m_delegate = nullptr;
    TOxalGridNavigator *m_navigator = nullptr;
    TOxalGridGroupByBox *m_groupByBox = nullptr;
    TOxalGridFooter *m_footer = nullptr;
    TOxalGridFilterPanel *m_filterPanel = nullptr;
    QPointer<QWidget> m_filterDropDown;
    QPointer<QWidget> m_filterWindow;
    QString m_filterFileFolder;
    QPointer<QWidget> m_customization;
    const TOxalGridStyleSheet *m_styleSheet = nullptr;
    bool m_editing = true;
    bool m_appending = true;
    bool m_inserting = true;
    bool m_deleting = true;
    bool m_deletingConfirmation = true;
    bool m_incrementalSearch = true;
    bool m_cellSelection = false;
    bool m_cellHints = false;
    QColor m_gridLineColor;
    int m_rowSeparatorWidth = 0;
    QColor m_rowSeparatorColor;
    QColor m_editorNormalColor;
    QColor m_editorFocusedColor;
    QString m_searchText;
    int m_searchColumn = -1;
    QElapsedTimer m_searchTimer;
    int m_lastFocusedSourceRow = -1;
    QList<QPointer<TOxalGridEditItem>> m_connectedItems;
};
