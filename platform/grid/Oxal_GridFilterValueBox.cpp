/*
 * An editable combo box that offers a column's values by their display text and turns the text
 * back into a value. setColumn must come before setValue and value, since both work with the
 * column and the list it stores.
 */
#include "Oxal_GridFilterValueBox.h"

#include <QLineEdit>

TOxalGridFilterValueBox::TOxalGridFilterValueBox(const TOxalGridTableView &view, QWidget *parent)
    : QComboBox(parent), m_view(view)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumContentsLength(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void TOxalGridFilterValueBox::setColumn(int column, const QList<TOxalGridFilterValue> &values)
{
    m_column = column;
    m_values = values;
    // Clearing and refilling the list overwrites the edit text, so what the user typed is saved
    // here and put back afterwards.
    const QString typed = currentText();
    clear();
    for (const TOxalGridFilterValue &value : values)
        addItem(value.text);
    setEditText(typed);
}

void TOxalGridFilterValueBox::setValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) // a like pattern among them, as typed
        setEditText(value.toString());
    else
        setEditText(value.isNull() ? QString() : Oxal_GridFilterValueText(m_view, m_column, value));
}

std::optional<QVariant> TOxalGridFilterValueBox::value(TOxalGridFilterOperator op) const
{
    const QString text = currentText();
    // Patterns skip the column's parsing, as a text with wildcards need not be a valid number or
    // date. An empty pattern gives no value.
    if (op == TOxalGridFilterOperator::Like || op == TOxalGridFilterOperator::NotLike)
        return text.isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant(text));
    return valueOf(text);
}

std::optional<QVariant> TOxalGridFilterValueBox::valueOf(const QString &text) const
{
    return Oxal_GridFilterParse(m_view, m_column, text, m_values);
}
