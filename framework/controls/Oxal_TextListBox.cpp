/*
 * Keeps a list's horizontal scroll range as wide as its widest row, and converts the integers
 * stored with the rows to and from comma lists. Model signals drive the width: added rows can only
 * raise m_maxWidth, while changed data, a reset or the loss of a widest row has the whole list
 * measured again. updateGeometries then turns the width into the scroll bar's range. Removal takes
 * two steps, one before and one after the rows go, linked by m_widestRemoved. Look-ups by object
 * take the first match and answer -1 when there is none.
 */
#include "Oxal_TextListBox.h"

#include "Oxal_PlainMessage.h"
#include "Vell_SplitIntList.h"

#include <QEvent>
#include <QScrollBar>
#include <QStringList>

#include <cmath>

namespace {

constexpr int textListIdPlaces = 50;

} // namespace

TOxalTextListBox::TOxalTextListBox(QWidget *parent) : TOxalListBox(parent)
{
    // Pixel steps are needed because the range set in updateGeometries is in pixels.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { onRowsInserted(first, last); });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { onRowsAboutToBeRemoved(first, last); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { onRowsRemoved(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { recomputeExtent(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { recomputeExtent(); });
    // A new order leaves the widths as they were, so nothing is measured again.
    connect(model(), &QAbstractItemModel::layoutChanged, this, [this] { updateGeometries(); });
}

// The list's model goes with the list widget, after this part of it: its
// last signals must not reach handlers of a box already gone.
TOxalTextListBox::~TOxalTextListBox()
{
    model()->disconnect(this);
}

void TOxalTextListBox::SetIntValue(int value)
{
    m_intValue = value;
}

void TOxalTextListBox::SetStyle(TListBoxStyle value)
{
    m_style = value;
    setUniformItemSizes(value == lbOwnerDrawFixed);
    doItemsLayout();
}

void TOxalTextListBox::SetItemHeight(int value)
{
    m_itemHeight = value;
    doItemsLayout();
}

void TOxalTextListBox::SetTabWidth(int value)
{
    m_tabWidth = value;
    recomputeExtent();
}

int TOxalTextListBox::itemWidth(int row) const
{
    // The added x leaves some room after the text.
    const QString text = item(row)->text() + u'x';
    const QFontMetrics metrics(font());
    if (m_tabWidth <= 0)
        return metrics.horizontalAdvance(text);
    // Tab widths count in quarters of a zero's width: 8 with a 7-pixel zero gives 7 * 8 * 0.25 =
    // 14 pixels.
    const int tabStop = int(std::nearbyint(metrics.horizontalAdvance(u'0') * m_tabWidth * 0.25));
    return metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, text, tabStop).width();
}

void TOxalTextListBox::recomputeExtent()
{
    if (!tracksExtent())
        return;
    m_maxWidth = 0;
    for (int row = 0; row < count(); ++row)
        m_maxWidth = qMax(m_maxWidth, itemWidth(row));
    updateGeometries();
}

void TOxalTextListBox::onRowsInserted(int first, int last)
{
    if (!tracksExtent())
        return;
    for (int row = first; row <= last; ++row)
        m_maxWidth = qMax(m_maxWidth, itemWidth(row));
    updateGeometries();
}

// Only losing the widest item can shrink the extent; the list then starts
// again from its left edge.
void TOxalTextListBox::onRowsAboutToBeRemoved(int first, int last)
{
    if (!tracksExtent())
        return;
    // Measured now, while the rows still exist; the flag ends the loop and tells onRowsRemoved to
    // measure what is left.
    for (int row = first; row <= last && !m_widestRemoved; ++row)
        m_widestRemoved = itemWidth(row) >= m_maxWidth;
    if (m_widestRemoved)
        horizontalScrollBar()->setValue(0);
}

void TOxalTextListBox::onRowsRemoved()
{
    if (!m_widestRemoved)
        return;
    m_widestRemoved = false;
    recomputeExtent();
}

void TOxalTextListBox::updateGeometries()
{
    TOxalListBox::updateGeometries();
    QScrollBar *bar = horizontalScrollBar();
    const int page = viewport()->width();
    bar->setPageStep(page);
    // Set after the base call, which sets a range of its own. A width of 300 in a 200-pixel
    // viewport gives 0 to 100.
    bar->setRange(0, qMax(0, m_maxWidth - page));
}

void TOxalTextListBox::changeEvent(QEvent *event)
{
    TOxalListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        recomputeExtent();
}

void TOxalTextListBox::Get_Objects_IDs_Strings(QStringList *strings, int idsPerLine) const
{
    if (!strings) {
        Oxal_ShowPlainMessage(QStringLiteral("Nil AStrings in TOxalTextListBox.Get_Objects_IDs_Strings!"));
        return;
    }
    strings->clear();
    QStringList line;
    for (int row = 0; row < count(); ++row) {
        line.append(QString::number(ItemObject(row)));
        // Objects 5, 7 and 9 at two per line give "5,7" and "9"; zero or less per line puts each
        // on its own line.
        if (line.size() >= idsPerLine) {
            strings->append(line.join(u','));
            line.clear();
        }
    }
    if (!line.isEmpty())
        strings->append(line.join(u','));
}

void TOxalTextListBox::Set_Objects_IDs_AsString(const QString &ids)
{
    // Places left at zero add no row, so an id of 0 cannot be entered this way.
    TOxalIntegerArray values(textListIdPlaces, 0);
    Vell_SplitIntList(ids, QStringLiteral(","), values);
    clear();
    for (const qint32 id : std::as_const(values))
        if (id != 0)
            AddItem(QString::number(id), id);
}

int TOxalTextListBox::IndexOfObject(int id) const
{
    for (int row = 0; row < count(); ++row)
        if (ItemObject(row) == id)
            return row;
    return -1;
}

void TOxalTextListBox::SelectByObjAsInt(int id, bool select1stInFail)
{
    const int row = IndexOfObject(id);
    if (row >= 0)
        setCurrentRow(row);
    else if (select1stInFail && count() > 0)
        setCurrentRow(0);
}

void TOxalTextListBox::DeleteByObjAsInt(int id)
{
    const int row = IndexOfObject(id);
    // takeItem gives up the list's ownership, so the item must be deleted here.
    if (row >= 0)
        delete takeItem(row);
}

int TOxalTextListBox::SelectedIndex() const
{
    const int row = currentRow();
    // The current row can be unselected, and then it does not count.
    return row >= 0 && item(row)->isSelected() ? row : -1;
}

int TOxalTextListBox::ObjSelectedAsInt() const
{
    const int row = SelectedIndex();
    return row < 0 ? -1 : ItemObject(row);
}
