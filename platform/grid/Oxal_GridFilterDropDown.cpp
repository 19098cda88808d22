/*
 * Fills a popup list with four fixed rows and a column's distinct values, and turns the picked row
 * into that column's part of the view's filter. Each row carries its kind, and a value row also
 * its index into the values gathered at construction, so a choice is read from item data and not
 * from its text. Clicks and activations both end in choose, which closes the popup before it calls
 * the view. popUp measures the rows, so it relies on the constructor having filled the list.
 */
#include "Oxal_GridFilterDropDown.h"

#include "Oxal_GridModel.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int itemKindRole = Qt::UserRole;
constexpr int itemValueRole = Qt::UserRole + 1;
// Most rows shown at once: with 4 fixed rows and 30 values, 16 of the 34 are visible and the rest
// scroll.
constexpr int dropDownRows = 16;

} // namespace

TOxalGridFilterDropDown::TOxalGridFilterDropDown(TOxalGridTableView &view, int column)
    : QFrame(&view, Qt::Popup), m_view(view), m_column(column), m_values(Oxal_GridFilterValues(view, column))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    m_list = new QListWidget(this);
    m_list->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);
    addItem(Oxal_GridText(TOxalGridText::FilterAll), All);
    addItem(Oxal_GridText(TOxalGridText::FilterCustom), Custom);
    addItem(Oxal_GridText(TOxalGridText::FilterBlanks), Blanks);
    addItem(Oxal_GridText(TOxalGridText::FilterNonBlanks), NonBlanks);
    // Value rows come after the four fixed ones, so value i stands in row 4 + i. markCurrent
    // counts on this order.
    for (int i = 0; i < m_values.size(); ++i)
        addItem(m_values[i].text, Value, i);
    markCurrent();
    connect(m_list, &QListWidget::itemClicked, this, &TOxalGridFilterDropDown::choose);
    connect(m_list, &QListWidget::itemActivated, this, &TOxalGridFilterDropDown::choose);
    setFocusProxy(m_list);
}

void TOxalGridFilterDropDown::addItem(const QString &text, Item kind, int value)
{
    auto *item = new QListWidgetItem(text, m_list);
    item->setData(itemKindRole, int(kind));
    item->setData(itemValueRole, value);
}

// The row the column's filter stands on now, when it is one a click sets.
void TOxalGridFilterDropDown::markCurrent()
{
    using Op = TOxalGridFilterOperator;
    // Rows are chosen by number: 0 while the column has no condition, 1 for whatever a single
    // click could not have set.
    const TOxalGridFilter part = m_view.dataController().filter().columnFilter(m_column);
    int row = 0;
    if (part.groups().empty() && part.conditions().size() == 1) {
        const TOxalGridFilter::Condition &condition = part.conditions().first();
        // A lone condition counts as custom until it proves to be a blanks test or an equality
        // with a listed value. Equality with the third value gives row 4 + 2 = 6; with a value no
        // longer listed it stays at 1.
        row = 1;
        if (condition.op == Op::Blanks || condition.op == Op::NonBlanks)
            row = condition.op == Op::Blanks ? 2 : 3;
        else if (condition.op == Op::Equal)
            for (int i = 0; i < m_values.size(); ++i)
                if (m_view.dataController().compareValues(m_values[i].value, condition.values.value(0)) == 0)
                    row = 4 + i;
    } else if (!part.isEmpty()) {
        row = 1;
    }
    m_list->setCurrentRow(row);
}

void TOxalGridFilterDropDown::popUp()
{
    QHeaderView *header = m_view.table()->horizontalHeader();
    // A negative section means the column has no place in the header; the popup then opens at the
    // left edge, as wide as its text needs.
    const int section = m_view.gridModel()->modelColumn(m_column);
    const int left = section >= 0 ? header->sectionViewportPosition(section) : 0;
    const int width = qMax(section >= 0 ? header->sectionSize(section) : 0, m_list->sizeHintForColumn(0) + 24);
    const int height = m_list->sizeHintForRow(0) * qMin(int(m_list->count()), dropDownRows) + 4;
    QPoint at = header->mapToGlobal(QPoint(left, header->height()));
    // Moves the popup left when it would pass the screen's right edge: with the edge at 1919 and a
    // width of 200, x is at most 1719.
    if (const QScreen *screen = header->screen())
        at.setX(qMin(at.x(), screen->availableGeometry().right() - width));
    setGeometry(QRect(at, QSize(width, height)));
    show();
    m_list->setFocus();
}

void TOxalGridFilterDropDown::choose(QListWidgetItem *item)
{
    // One click can raise both itemClicked and itemActivated, depending on the platform's style,
    // so only the first signal is acted on.
    if (m_chosen || !item)
        return;
    m_chosen = true;
    using Op = TOxalGridFilterOperator;
    const auto kind = Item(item->data(itemKindRole).toInt());
    QList<TOxalGridFilter::Condition> conditions;
    if (kind == Blanks || kind == NonBlanks)
        conditions = {{m_column, kind == Blanks ? Op::Blanks : Op::NonBlanks, {}}};
    else if (kind == Value)
        conditions = {{m_column, Op::Equal, {m_values[item->data(itemValueRole).toInt()].value}}};
    // close() gives this object up for deletion because of WA_DeleteOnClose, so the view and the
    // column are kept in locals for the calls after it.
    TOxalGridTableView &view = m_view;
    const int column = m_column;
    close();
    // For the "all" row the condition list is still empty here, so the column is left with no
    // condition.
    if (kind == Custom)
        view.showCustomFilter(column);
    else
        view.setColumnFilter(column, conditions, TOxalGridFilter::And);
}
