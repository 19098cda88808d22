#include "Oxal_GridTableBody.h"

#include "Oxal_GridCellDelegate.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <algorithm>

namespace {

// The application's style with the body's own grid-line colour: a style
// sheet would say the same, but it costs a polish of the body and its
// children when set, and its own drawing of every cell after.
class TGridLineStyle final : public QProxyStyle
{
public:
    explicit TGridLineStyle(QObject *owner) : QProxyStyle(applicationKind()) { setParent(owner); }

    QColor color;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Table_GridLineColor)
            return int(color.rgba());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    // A base of the application's own kind, owned by the proxy: without one
    // the proxy would take the desktop's style, whatever the application set.
    static QStyle *applicationKind()
    {
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        return base ? base : QStyleFactory::create(QStringLiteral("Fusion"));
    }
};

} // namespace

TOxalGridTableBody::TOxalGridTableBody(TOxalGridTableView &view) : QTableView(&view), m_view(view)
{
    m_customize = new QToolButton(this);
    m_customize->setAutoRaise(true);
    // The corner has no room for a caption: the picture of a column list
    // says that the columns are chosen here.
    m_customize->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(m_customize, &QToolButton::clicked, &view, &TOxalGridTableView::showCustomization);
}

void TOxalGridTableBody::updateGeometries()
{
    QTableView::updateGeometries();
    const int frame = frameWidth();
    m_customize->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
    m_customize->setVisible(verticalHeader()->isVisible() && verticalHeader()->width() > 0);
    // Each new tip is an event that lays the body out again.
    if (const QString hint = m_view.customizationHint(); m_customize->toolTip() != hint)
        m_customize->setToolTip(hint);
    m_customize->raise();
}

void TOxalGridTableBody::keyboardSearch(const QString &search)
{
    m_view.searchIncrementally(search);
}

// The view's editing hook is asked only when an editor would really open,
// so that it never answers for a read-only cell or a mere focus move.
bool TOxalGridTableBody::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool opens = index.isValid() && state() != EditingState && (model()->flags(index) & Qt::ItemIsEditable) &&
                       (editTriggers() & trigger || trigger == AllEditTriggers);
    if (opens && m_view.onEditing) {
        const auto *gridModel = m_view.gridModel();
        if (!m_view.onEditing(gridModel->dataRow(index.row()), gridModel->viewColumn(index.column())))
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

void TOxalGridTableBody::keyPressEvent(QKeyEvent *event)
{
    const int group = m_view.focusedGroup();
    if (group >= 0 && state() != EditingState) {
        const int key = event->key();
        const bool open = key == Qt::Key_Right || key == Qt::Key_Plus;
        if (open || key == Qt::Key_Left || key == Qt::Key_Minus) {
            m_view.setGroupExpanded(group, open);
            event->accept();
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_view.setGroupExpanded(group, !m_view.isGroupExpanded(group));
            event->accept();
            return;
        }
    }
    if (event->keyCombination() == QKeyCombination(Qt::AltModifier, Qt::Key_Down) && state() != EditingState
        && m_view.focusedColumn() >= 0) {
        m_view.showFilterDropDown(m_view.focusedColumn());
        event->accept();
        return;
    }
    const int button = TOxalGridNavigator::buttonOfShortcut(QKeySequence(event->keyCombination()));
    if (button >= 0 && state() != EditingState) {
        m_view.navigator()->trigger(button);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// A click on a group row's mark, or a double click anywhere on the row,
// opens or closes the group.
bool TOxalGridTableBody::toggleGroupAt(const QPoint &point, bool anywhere)
{
    const QModelIndex index = indexAt(point);
    const int group = index.isValid() ? m_view.gridModel()->groupOf(index.row()) : -1;
    if (group < 0 || m_view.gridModel()->rowKind(index.row()) != TOxalGridGrouping::GroupRow)
        return false;
    QRect row = visualRect(index);
    row.setLeft(columnViewportPosition(0));
    if (!anywhere && !TOxalGridCellDelegate::expandMarkRect(row, m_view.groupLevel(group)).adjusted(-2, -2, 2, 2).contains(point))
        return false;
    m_view.setGroupExpanded(group, !m_view.isGroupExpanded(group));
    return true;
}

void TOxalGridTableBody::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        toggleGroupAt(event->position().toPoint(), false);
}

void TOxalGridTableBody::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && toggleGroupAt(event->position().toPoint(), true))
        return;
    QTableView::mouseDoubleClickEvent(event);
}

void TOxalGridTableBody::setGridLineColor(const QColor &color)
{
    auto *lines = dynamic_cast<TGridLineStyle *>(style());
    if (!lines) {
        lines = new TGridLineStyle(this);
        setStyle(lines);
    }
    lines->color = color;
    viewport()->update();
}

// Whether a style sheet reaches the cells, through the body, one of its
// parents or the application.
bool TOxalGridTableBody::styledBySheets() const
{
    if (!qApp->styleSheet().isEmpty() || !styleSheet().isEmpty())
        return true;
    for (const QWidget *parent = parentWidget(); parent; parent = parent->parentWidget())
        if (!parent->styleSheet().isEmpty())
            return true;
    return false;
}

void TOxalGridTableBody::paintEvent(QPaintEvent *event)
{
    if (auto *delegate = qobject_cast<TOxalGridCellDelegate *>(itemDelegate()))
        delegate->setCellsStyledBySheets(styledBySheets());
    QTableView::paintEvent(event);
    if (m_view.rowCount() == 0) {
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

QSize TOxalGridTableBody::minimumSizeHint() const
{
    constexpr int fewestRows = 2;
    const QSize least = QTableView::minimumSizeHint();
    const int heading = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    const int rows = fewestRows * verticalHeader()->defaultSectionSize();
    const int height = 2 * frameWidth() + heading + rows + horizontalScrollBar()->sizeHint().height();
    return {least.width(), std::max(least.height(), height)};
}
