#include "Oxal_GridCustomFilterDialog.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridFilterValueBox.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The comparisons a custom filter offers, from equals to not like.
constexpr int offeredOperators = int(TOxalGridFilterOperator::NotLike) + 1;

QString wildcardHint(QChar wildcard, TOxalGridText meaning)
{
    return Oxal_GridText(TOxalGridText::CustomFilterUse) + QLatin1Char(' ') + wildcard + QLatin1Char(' ')
           + Oxal_GridText(meaning);
}

} // namespace

TOxalGridCustomFilterDialog::TOxalGridCustomFilterDialog(TOxalGridTableView &view, int column)
    : QDialog(&view), m_view(view), m_column(column)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Oxal_GridText(TOxalGridText::CustomFilterCaption));
    const TOxalGridColumn &c = *view.column(column);
    const QList<TOxalGridFilterValue> values = Oxal_GridFilterValues(view, column);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Oxal_GridText(TOxalGridText::CustomFilterShowRowsWhere), this), 0, 0, 1, 2);
    auto *caption = new QLabel(c.caption.isEmpty() ? c.fieldName : c.caption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption, 1, 0, 1, 2);
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        Line &l = m_lines[line];
        l.op = new QComboBox(this);
        if (line > 0)
            l.op->addItem(QString(), -1); // a second condition only when chosen
        for (int op = 0; op < offeredOperators; ++op)
            l.op->addItem(Oxal_GridFilterOperatorText(TOxalGridFilterOperator(op)), op);
        l.value = new TOxalGridFilterValueBox(view, this);
        l.value->setColumn(column, values);
        l.value->setEditText(QString());
        layout->addWidget(l.op, line == 0 ? 2 : 4, 0);
        layout->addWidget(l.value, line == 0 ? 2 : 4, 1);
    }
    m_and = new QRadioButton(Oxal_GridText(TOxalGridText::FilterAnd), this);
    m_or = new QRadioButton(Oxal_GridText(TOxalGridText::FilterOr), this);
    m_and->setChecked(true);
    auto *joins = new QHBoxLayout;
    joins->addWidget(m_and);
    joins->addWidget(m_or);
    joins->addStretch();
    layout->addLayout(joins, 3, 0, 1, 2);
    const TOxalGridFilter &filter = view.dataController().filter();
    layout->addWidget(new QLabel(wildcardHint(filter.oneCharWildcard(), TOxalGridText::CustomFilterSingleChar), this), 5, 0, 1, 2);
    layout->addWidget(new QLabel(wildcardHint(filter.anyRunWildcard(), TOxalGridText::CustomFilterSeriesOfChars), this), 6, 0, 1, 2);
    m_message = new QLabel(this);
    m_message->setVisible(false);
    layout->addWidget(m_message, 7, 0, 1, 2);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(Oxal_GridText(TOxalGridText::FilterBuilderOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Oxal_GridText(TOxalGridText::FilterBuilderCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 8, 0, 1, 2);
    fillFromFilter();
    m_lines[0].value->setFocus();
}

QString TOxalGridCustomFilterDialog::message() const
{
    return m_message->isVisible() ? m_message->text() : QString();
}

// The column's part of the filter as it is, when two conditions of the
// offered kinds tell it.
void TOxalGridCustomFilterDialog::fillFromFilter()
{
    const TOxalGridFilter part = m_view.dataController().filter().columnFilter(m_column);
    const QList<TOxalGridFilter::Condition> &conditions = part.conditions();
    if (!part.groups().empty() || part.isNegated() || conditions.size() > 2)
        return;
    for (const TOxalGridFilter::Condition &condition : conditions)
        if (int(condition.op) >= offeredOperators)
            return;
    for (int line = 0; line < conditions.size(); ++line) {
        Line &l = m_lines[std::size_t(line)];
        l.op->setCurrentIndex(l.op->findData(int(conditions[line].op)));
        l.value->setValue(conditions[line].values.value(0));
    }
    m_or->setChecked(part.join() == TOxalGridFilter::Or);
}

bool TOxalGridCustomFilterDialog::readLine(int line, QList<TOxalGridFilter::Condition> &conditions)
{
    const Line &l = m_lines[std::size_t(line)];
    const int op = l.op->currentData().toInt();
    if (op < 0)
        return true;
    const std::optional<QVariant> value = l.value->value(TOxalGridFilterOperator(op));
    if (!value) {
        m_message->setText(Oxal_GridText(TOxalGridText::FilterInvalidValue));
        m_message->setVisible(true);
        l.value->setFocus();
        return false;
    }
    conditions.append({m_column, TOxalGridFilterOperator(op), {*value}});
    return true;
}

void TOxalGridCustomFilterDialog::accept()
{
    QList<TOxalGridFilter::Condition> conditions;
    for (int line = 0; line < int(m_lines.size()); ++line)
        if (!readLine(line, conditions))
            return;
    m_view.setColumnFilter(m_column, conditions, m_or->isChecked() ? TOxalGridFilter::Or : TOxalGridFilter::And);
    QDialog::accept();
}
