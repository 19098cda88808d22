/*
 * Sorts the rows by the header section last clicked. sectionClicked stores the section, and
 * SortRows turns every row's field into a key and then runs a quicksort that swaps keys and rows
 * in step. As all keys are built before the first swap, a failed number conversion leaves the list
 * in its old order.
 */
#include "Oxal_MCTextListBox.h"

#include "Oxal_LangLib.h"
#include "Oxal_PlainMessage.h"

#include <QLocale>

#include <variant>

namespace {

using TMCSortKey = std::variant<double, QString>;

// Both keys must be of the same kind, or std::get throws; SortRows ensures this by choosing the
// kind once for all rows.
int mcCompareKeys(const TMCSortKey &first, const TMCSortKey &second)
{
    if (const auto *number = std::get_if<double>(&first)) {
        const double other = std::get<double>(second);
        return *number < other ? -1 : (*number > other ? 1 : 0);
    }
    return std::get<QString>(first).compare(std::get<QString>(second));
}

// Reads the number by the default locale's rules; an empty field counts as an error too.
double mcNumberOf(const QString &field)
{
    bool ok = false;
    const double value = QLocale().toDouble(field.trimmed(), &ok);
    if (!ok)
        throw EOxalConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(field));
    return value;
}

// Quicksort over the keys, exchanging whole rows as it goes.
template <typename Exchange>
void mcQuickSort(QList<TMCSortKey> &keys, int low, int high, const Exchange &exchange)
{
    while (low < high) {
        int i = low;
        int j = high;
        // The pivot is a copy, because the swaps below may move the key it came from. Keys 3, 1, 2
        // have pivot 1: the first swap gives 1, 3, 2, and the loop goes on with the last two.
        const TMCSortKey pivot = keys[(low + high) / 2];
        while (i <= j) {
            while (mcCompareKeys(keys[i], pivot) < 0)
                ++i;
            while (mcCompareKeys(keys[j], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(keys[i], keys[j]);
                exchange(i, j);
                ++i;
                --j;
            }
        }
        if (low < j)
            mcQuickSort(keys, low, j, exchange);
        // The left part is sorted by recursion and the right part by looping. Rows with equal keys
        // may change their order.
        low = i;
    }
}

} // namespace

void TOxalMCTextListBox::sectionClicked(int section)
{
    if (!m_allowSorting)
        return;
    m_sortColumn = section;
    sortOnClick();
    m_listBox->setFocus();
}

// The user sees why a numeric column would not sort; no row has moved.
void TOxalMCTextListBox::sortOnClick()
{
    try {
        SortRows();
    } catch (const EOxalConvertError &error) {
        Oxal_ShowPlainMessage(error.message());
    }
}

void TOxalMCTextListBox::SortRows()
{
    // Sections before the text columns give a negative field, so clicking the button or check
    // column sorts nothing.
    const int field = m_sortColumn - m_firstTextColumn;
    if (field < 0 || field >= TextColumnCount() || Count() < 2)
        return;
    const bool numeric = ColumnDataType(field) == 3;
    QList<TMCSortKey> keys;
    keys.reserve(Count());
    for (int row = 0; row < Count(); ++row) {
        const QString text = GetField(m_listBox->item(row)->text(), field);
        keys.append(numeric ? TMCSortKey(mcNumberOf(text)) : TMCSortKey(Uni_UpperCase(text)));
    }
    mcQuickSort(keys, 0, Count() - 1, [this](int first, int second) { exchangeRows(first, second); });
    m_listBox->viewport()->update();
}

// The items stay in place and trade text, ID and attributes, so the selection stays at its row
// number and does not follow the record.
void TOxalMCTextListBox::exchangeRows(int first, int second)
{
    if (first == second)
        return;
    QListWidgetItem *a = m_listBox->item(first);
    QListWidgetItem *b = m_listBox->item(second);
    const QString text = a->text();
    const int id = m_listBox->ItemObject(first);
    a->setText(b->text());
    a->setData(Qt::UserRole, m_listBox->ItemObject(second));
    b->setText(text);
    b->setData(Qt::UserRole, id);
    // Makes room first, since rows added directly to the list's items may have no attribute place
    // yet.
    Check_AttrArraySize();
    std::swap(m_attributes[first], m_attributes[second]);
}
