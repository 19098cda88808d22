/*
 * Adds integer objects to the items of Qt's list and combo boxes, and page positions that skip
 * hidden tabs to the tab widget. AddItem stores the integer in the item's user role, ItemObject
 * reads it back, and selecting, deleting, checking and joining build on that pair. Look-ups go
 * through indexOfObject, which takes the first match, so later duplicates are not reached by
 * object. The combo box also filters the mouse events of its drop-down list, to refuse disabled
 * items and to remember the row clicked.
 */
#include "Oxal_StdCtrls.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace {

// A template, because the two list classes each bring their own ItemObject, which is not virtual.
// Objects 3, 5 and 8 with the second refused give "3,8"; no items give an empty string.
template <class List>
QString joinedObjects(const List &list, const std::function<bool(int)> &take)
{
    QStringList parts;
    for (int i = 0; i < list.count(); ++i)
        if (take(i))
            parts.append(QString::number(list.ItemObject(i)));
    return parts.join(u',');
}

QListWidgetItem *newItem(const QString &text, int object)
{
    // Has no owner until addItem hands it to the list.
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, object);
    return item;
}

} // namespace

void TOxalListBox::AddItem(const QString &text, int object)
{
    addItem(newItem(text, object));
}

int TOxalListBox::ItemObject(int index) const
{
    // The index must be an existing row, since item() returns null for others.
    return item(index)->data(Qt::UserRole).toInt();
}

QString TOxalListBox::Get_Objects_IDS() const
{
    return joinedObjects(*this, [](int) { return true; });
}

TOxalComboBox::TOxalComboBox(QWidget *parent) : QComboBox(parent)
{
    view()->viewport()->installEventFilter(this);
}

void TOxalComboBox::AddItem(const QString &text, int object)
{
    addItem(text, object);
}

int TOxalComboBox::ItemObject(int index) const
{
    return itemData(index).toInt();
}

int TOxalComboBox::indexOfObject(int object) const
{
    for (int i = 0; i < count(); ++i)
        if (ItemObject(i) == object)
            return i;
    return -1;
}

void TOxalComboBox::SelectByObjAsInt(int object, bool select1stInFail)
{
    // A missing object leaves the selection as it was, unless select1stInFail is set and there is
    // an item to take.
    const int index = indexOfObject(object);
    if (index >= 0)
        setCurrentIndex(index);
    else if (select1stInFail && count() > 0)
        setCurrentIndex(0);
}

int TOxalComboBox::ObjSelectedAsInt() const
{
    return currentIndex() < 0 ? -1 : ItemObject(currentIndex());
}

void TOxalComboBox::DeleteByObjAsInt(int object)
{
    const int index = indexOfObject(object);
    if (index >= 0)
        removeItem(index);
}

bool TOxalComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view()->viewport())
        return QComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        return true; // its second press is dropped: a double click acts as one click
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QModelIndex index = view()->indexAt(mouse->position().toPoint());
        if (!index.isValid())
            break;
        // Stored before the enabled test and on release too, so refused rows count and the last
        // event wins.
        m_clickedItem = index.row();
        // Swallowing both press and release keeps the item from being chosen.
        if (m_getItemIsEnabled && !m_getItemIsEnabled(this, index.row()))
            return true;
        break;
    }
    default:
        break;
    }
    return QComboBox::eventFilter(watched, event);
}

void TOxalCheckListBox::AddItem(const QString &text, int object)
{
    QListWidgetItem *entry = newItem(text, object);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    // An item shows a check box only once it has a check state.
    entry->setCheckState(Qt::Unchecked);
    addItem(entry);
}

int TOxalCheckListBox::ItemObject(int index) const
{
    return item(index)->data(Qt::UserRole).toInt();
}

bool TOxalCheckListBox::Checked(int index) const
{
    return item(index)->checkState() == Qt::Checked;
}

void TOxalCheckListBox::SetChecked(int index, bool checked)
{
    item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TOxalCheckListBox::indexOfObject(int object) const
{
    for (int i = 0; i < count(); ++i)
        if (ItemObject(i) == object)
            return i;
    return -1;
}

QString TOxalCheckListBox::Get_Checked_IDS() const
{
    return joinedObjects(*this, [this](int i) { return Checked(i); });
}

void TOxalCheckListBox::Set_Checked_IDS(const QString &value)
{
    for (int i = 0; i < count(); ++i)
        SetChecked(i, false);
    QString compact = value;
    compact.remove(u' ');
    for (const QString &piece : compact.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int object = piece.trimmed().toInt(&ok);
        if (ok)
            SetAnObjChecked(object);
    }
}

int TOxalCheckListBox::CheckedCount() const
{
    int checked = 0;
    for (int i = 0; i < count(); ++i)
        checked += Checked(i) ? 1 : 0;
    return checked;
}

int TOxalCheckListBox::ObjSelectedAsInt() const
{
    // Objects 1, 2 and 4 with the first and last checked give 5.
    int sum = 0;
    for (int i = 0; i < count(); ++i)
        if (Checked(i))
            sum += ItemObject(i);
    return sum;
}

void TOxalCheckListBox::SelectByObjAsInt(int mask)
{
    // Mask 6 checks the objects 2 and 4 but not 1; an object 0 shares no bit and ends unchecked.
    for (int i = 0; i < count(); ++i)
        SetChecked(i, qint32(mask & ItemObject(i)) > 0);
}

void TOxalCheckListBox::SetAnObjChecked(int object)
{
    const int index = indexOfObject(object);
    if (index >= 0)
        SetChecked(index, true);
}

bool TOxalCheckListBox::IsAnObjChecked(int object) const
{
    const int index = indexOfObject(object);
    return index >= 0 && Checked(index);
}

int TOxalPageControl::VisiblePageCount() const
{
    int visible = 0;
    for (int i = 0; i < count(); ++i)
        visible += isTabVisible(i) ? 1 : 0;
    return visible;
}

void TOxalPageControl::SetVisiblePage(int position)
{
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        // Counts down over shown tabs only: with tab 1 hidden, position 1 passes tab 0 and stops
        // at tab 2. A position out of range changes nothing.
        if (position-- == 0) {
            setCurrentIndex(i);
            return;
        }
    }
}
