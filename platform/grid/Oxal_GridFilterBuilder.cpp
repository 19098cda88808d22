#include "Oxal_GridFilterBuilder.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridFilterStream.h"
#include "Oxal_GridFilterValueBox.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Op = TOxalGridFilterOperator;
using GroupJoin = TOxalGridFilterBuilder::GroupJoin;

constexpr int rowKindRole = Qt::UserRole;
enum RowKind { GroupRow, ConditionRow };
const QString filterFileMask = QStringLiteral("*.flt");
const QString filterFileSuffix = QStringLiteral("flt");
const QChar listSeparator = QLatin1Char(';');

QString joinText(GroupJoin join)
{
    switch (join) {
    case TOxalGridFilterBuilder::JoinAnd: return Oxal_GridText(TOxalGridText::FilterBuilderAnd);
    case TOxalGridFilterBuilder::JoinOr: return Oxal_GridText(TOxalGridText::FilterBuilderOr);
    case TOxalGridFilterBuilder::JoinNotAnd: return Oxal_GridText(TOxalGridText::FilterNotAnd);
    case TOxalGridFilterBuilder::JoinNotOr: return Oxal_GridText(TOxalGridText::FilterNotOr);
    }
    return QString();
}

GroupJoin joinOf(const TOxalGridFilter &level)
{
    const bool isAnd = level.join() == TOxalGridFilter::And;
    if (level.isNegated())
        return isAnd ? TOxalGridFilterBuilder::JoinNotAnd : TOxalGridFilterBuilder::JoinNotOr;
    return isAnd ? TOxalGridFilterBuilder::JoinAnd : TOxalGridFilterBuilder::JoinOr;
}

// A group's row: the button of its join, and the invitation while it is empty.
class TGroupRow : public QWidget
{
public:
    TGroupRow(const QString &caption, GroupJoin join, QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (!caption.isEmpty())
            layout->addWidget(new QLabel(caption, this));
        joinButton = new QToolButton(this);
        joinButton->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(joinButton);
        for (GroupJoin each : {TOxalGridFilterBuilder::JoinAnd, TOxalGridFilterBuilder::JoinOr,
                               TOxalGridFilterBuilder::JoinNotAnd, TOxalGridFilterBuilder::JoinNotOr})
            menu->addAction(joinText(each), this, [this, each] { setJoin(each); });
        joinButton->setMenu(menu);
        hint = new QLabel(Oxal_GridText(TOxalGridText::FilterBuilderAddConditionHint), this);
        layout->addWidget(joinButton);
        layout->addWidget(hint);
        layout->addStretch();
        setJoin(join);
    }

    void setJoin(GroupJoin each)
    {
        join = each;
        joinButton->setText(joinText(each));
    }

    GroupJoin join = TOxalGridFilterBuilder::JoinAnd;
    QToolButton *joinButton = nullptr;
    QLabel *hint = nullptr;
};

// A condition's row: the column, the operator, and as many values as the
// operator takes; a list of values is written apart by semicolons.
class TConditionRow : public QWidget
{
public:
    TConditionRow(const TOxalGridTableView &view, QHash<int, QList<TOxalGridFilterValue>> &values, QWidget *parent)
        : QWidget(parent), m_view(view), m_values(values)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        column = new QComboBox(this);
        for (int i = 0; i < view.columnCount(); ++i) {
            const TOxalGridColumn &c = *view.column(i);
            if (c.filtering)
                column->addItem(c.caption.isEmpty() ? c.fieldName : c.caption, i);
        }
        op = new QComboBox(this);
        for (int each = 0; each <= int(Op::NonBlanks); ++each)
            op->addItem(Oxal_GridFilterOperatorText(Op(each)), each);
        first = new TOxalGridFilterValueBox(view, this);
        second = new TOxalGridFilterValueBox(view, this);
        layout->addWidget(column);
        layout->addWidget(op);
        layout->addWidget(first, 1);
        layout->addWidget(second, 1);
        connect(column, &QComboBox::currentIndexChanged, this, [this] { columnChosen(); });
        connect(op, &QComboBox::currentIndexChanged, this, [this] { operatorChosen(); });
        columnChosen();
        operatorChosen();
    }

    int columnIndex() const { return column->currentData().toInt(); }
    Op operatorOf() const { return Op(op->currentData().toInt()); }

    void show(const TOxalGridFilter::Condition &condition)
    {
        column->setCurrentIndex(qMax(0, column->findData(condition.column)));
        op->setCurrentIndex(op->findData(int(condition.op)));
        if (condition.op == Op::InList || condition.op == Op::NotInList) {
            QStringList texts;
            for (const QVariant &value : condition.values)
                texts << (value.typeId() == QMetaType::QString ? value.toString()
                                                                  : Oxal_GridFilterValueText(m_view, columnIndex(), value));
            first->setEditText(texts.join(QStringLiteral("; ")));
            return;
        }
        first->setValue(condition.values.value(0));
        second->setValue(condition.values.value(1));
    }

    // The values as the operator takes them; the box at fault when one is not one.
    std::optional<QVariantList> values(QWidget **fault) const
    {
        const Op chosen = operatorOf();
        *fault = first;
        if (chosen == Op::Blanks || chosen == Op::NonBlanks)
            return QVariantList();
        if (chosen == Op::InList || chosen == Op::NotInList) {
            QVariantList list;
            for (const QString &text : first->currentText().split(listSeparator, Qt::SkipEmptyParts)) {
                const std::optional<QVariant> value = first->valueOf(text.trimmed());
                if (!value)
                    return std::nullopt;
                list << *value;
            }
            return list.isEmpty() ? std::nullopt : std::optional<QVariantList>(list);
        }
        const std::optional<QVariant> one = first->value(chosen);
        if (!one)
            return std::nullopt;
        if (chosen != Op::Between && chosen != Op::NotBetween)
            return QVariantList{*one};
        *fault = second;
        const std::optional<QVariant> other = second->value(chosen);
        return other ? std::optional<QVariantList>(QVariantList{*one, *other}) : std::nullopt;
    }

    QComboBox *column = nullptr;
    QComboBox *op = nullptr;
    TOxalGridFilterValueBox *first = nullptr;
    TOxalGridFilterValueBox *second = nullptr;

private:
    void columnChosen()
    {
        const int index = columnIndex();
        if (index < 0)
            return;
        auto found = m_values.find(index);
        if (found == m_values.end())
            found = m_values.insert(index, Oxal_GridFilterValues(m_view, index));
        first->setColumn(index, *found);
        second->setColumn(index, *found);
    }

    void operatorChosen()
    {
        const Op chosen = operatorOf();
        first->setVisible(chosen != Op::Blanks && chosen != Op::NonBlanks);
        second->setVisible(chosen == Op::Between || chosen == Op::NotBetween);
    }

    const TOxalGridTableView &m_view;
    QHash<int, QList<TOxalGridFilterValue>> &m_values;
};

} // namespace

TOxalGridFilterBuilder::TOxalGridFilterBuilder(TOxalGridTableView &view) : QDialog(&view), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Oxal_GridText(TOxalGridText::FilterBuilderCaption));
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(true);
    m_message = new QLabel(this);
    m_message->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_message);
    addButtons();
    resize(640, 360);
    showFilter(view.dataController().filter());
}

void TOxalGridFilterBuilder::addButtons()
{
    struct Look
    {
        TOxalGridText text;
        TOxalGridText hint;
        void (TOxalGridFilterBuilder::*act)();
    };
    const std::array<Look, ActionCount> looks = {{
        {TOxalGridText::FilterBuilderAddCondition, TOxalGridText::FilterBuilderAddCondition, &TOxalGridFilterBuilder::addConditionHere},
        {TOxalGridText::FilterBuilderAddGroup, TOxalGridText::FilterBuilderAddGroup, &TOxalGridFilterBuilder::addGroupHere},
        {TOxalGridText::FilterBuilderRemoveRow, TOxalGridText::FilterBuilderRemoveRow, &TOxalGridFilterBuilder::removeCurrentRow},
        {TOxalGridText::FilterBuilderClearAll, TOxalGridText::FilterBuilderClearAll, &TOxalGridFilterBuilder::clearAll},
        {TOxalGridText::FilterBuilderOpen, TOxalGridText::FilterBuilderOpenHint, &TOxalGridFilterBuilder::chooseAndOpen},
        {TOxalGridText::FilterBuilderSaveAs, TOxalGridText::FilterBuilderSaveHint, &TOxalGridFilterBuilder::chooseAndSave},
        {TOxalGridText::FilterBuilderOk, TOxalGridText::FilterBuilderOk, &TOxalGridFilterBuilder::accept},
        {TOxalGridText::FilterBuilderCancel, TOxalGridText::FilterBuilderCancel, &TOxalGridFilterBuilder::reject},
        {TOxalGridText::FilterBuilderApply, TOxalGridText::FilterBuilderApply, nullptr},
    }};
    for (int action = 0; action < ActionCount; ++action) {
        const Look &look = looks[std::size_t(action)];
        auto *button = new QPushButton(Oxal_GridText(look.text), this);
        button->setAutoDefault(false);
        if (look.hint != look.text)
            button->setToolTip(Oxal_GridText(look.hint));
        if (look.act)
            connect(button, &QPushButton::clicked, this, look.act);
        else
            connect(button, &QPushButton::clicked, this, &TOxalGridFilterBuilder::apply);
        m_buttons[std::size_t(action)] = button;
    }
    m_buttons[Ok]->setDefault(true);
    auto *editing = new QHBoxLayout;
    for (Action action : {AddCondition, AddGroup, RemoveRow, ClearAll})
        editing->addWidget(button(action));
    editing->addStretch();
    auto *closing = new QHBoxLayout;
    for (Action action : {Open, SaveAs})
        closing->addWidget(button(action));
    closing->addStretch();
    for (Action action : {Ok, Cancel, Apply})
        closing->addWidget(button(action));
    auto *rows = static_cast<QVBoxLayout *>(layout());
    rows->addLayout(editing);
    rows->addLayout(closing);
}

QTreeWidgetItem *TOxalGridFilterBuilder::rootItem() const
{
    return m_tree->topLevelItem(0);
}

bool TOxalGridFilterBuilder::isGroup(const QTreeWidgetItem *item)
{
    return item && item->data(0, rowKindRole).toInt() == GroupRow;
}

QWidget *TOxalGridFilterBuilder::rowWidget(const QTreeWidgetItem *item) const
{
    return item ? m_tree->itemWidget(const_cast<QTreeWidgetItem *>(item), 0) : nullptr;
}

TOxalGridFilterBuilder::GroupJoin TOxalGridFilterBuilder::groupJoin(const QTreeWidgetItem *group) const
{
    auto *row = dynamic_cast<TGroupRow *>(rowWidget(group));
    return row ? row->join : JoinAnd;
}

void TOxalGridFilterBuilder::setGroupJoin(QTreeWidgetItem *group, GroupJoin join)
{
    if (auto *row = dynamic_cast<TGroupRow *>(rowWidget(group)))
        row->setJoin(join);
}

QString TOxalGridFilterBuilder::message() const
{
    return m_message->isVisible() ? m_message->text() : QString();
}

void TOxalGridFilterBuilder::say(const QString &message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

QTreeWidgetItem *TOxalGridFilterBuilder::addGroupItem(QTreeWidgetItem *parent, GroupJoin join)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setData(0, rowKindRole, GroupRow);
    const QString caption = parent ? QString() : Oxal_GridText(TOxalGridText::FilterRoot);
    m_tree->setItemWidget(item, 0, new TGroupRow(caption, join, m_tree));
    item->setExpanded(true);
    return item;
}

QTreeWidgetItem *TOxalGridFilterBuilder::addConditionItem(QTreeWidgetItem *parent,
                                                          const TOxalGridFilter::Condition &condition)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setData(0, rowKindRole, ConditionRow);
    auto *row = new TConditionRow(m_view, m_offered, m_tree);
    if (condition.column >= 0)
        row->show(condition);
    m_tree->setItemWidget(item, 0, row);
    parent->setExpanded(true);
    return item;
}

void TOxalGridFilterBuilder::addLevel(QTreeWidgetItem *group, const TOxalGridFilter &level)
{
    for (const TOxalGridFilter::Condition &condition : level.conditions())
        addConditionItem(group, condition);
    for (const TOxalGridFilter &child : level.groups())
        addLevel(addGroupItem(group, joinOf(child)), child);
}

void TOxalGridFilterBuilder::showFilter(const TOxalGridFilter &filter)
{
    m_tree->clear();
    QTreeWidgetItem *root = addGroupItem(nullptr, joinOf(filter));
    addLevel(root, filter);
    m_tree->setCurrentItem(root);
    updateHints();
}

void TOxalGridFilterBuilder::updateHints()
{
    QList<QTreeWidgetItem *> pending{rootItem()};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *item = pending.takeLast();
        if (auto *row = dynamic_cast<TGroupRow *>(rowWidget(item)))
            row->hint->setVisible(item->childCount() == 0);
        for (int i = 0; i < item->childCount(); ++i)
            pending.append(item->child(i));
    }
}

bool TOxalGridFilterBuilder::readLevel(const QTreeWidgetItem *group, TOxalGridFilter &level)
{
    const GroupJoin join = groupJoin(group);
    level.setJoin(join == JoinOr || join == JoinNotOr ? TOxalGridFilter::Or : TOxalGridFilter::And);
    level.setNegated(join == JoinNotAnd || join == JoinNotOr);
    for (int i = 0; i < group->childCount(); ++i) {
        const QTreeWidgetItem *child = group->child(i);
        if (isGroup(child)) {
            if (!readLevel(child, level.addGroup(TOxalGridFilter::And)))
                return false;
            continue;
        }
        auto *row = dynamic_cast<TConditionRow *>(rowWidget(child));
        QWidget *fault = nullptr;
        const std::optional<QVariantList> values = row->values(&fault);
        if (row->columnIndex() < 0 || !values) {
            m_tree->setCurrentItem(const_cast<QTreeWidgetItem *>(child));
            say(Oxal_GridText(TOxalGridText::FilterInvalidValue));
            fault->setFocus();
            return false;
        }
        level.addCondition(row->columnIndex(), row->operatorOf(), *values);
    }
    return true;
}

std::optional<TOxalGridFilter> TOxalGridFilterBuilder::builtFilter()
{
    const TOxalGridFilter &current = m_view.dataController().filter();
    TOxalGridFilter built;
    built.setWildcards(current.anyRunWildcard(), current.oneCharWildcard());
    if (!readLevel(rootItem(), built))
        return std::nullopt;
    say(QString());
    return built;
}

bool TOxalGridFilterBuilder::apply()
{
    const std::optional<TOxalGridFilter> built = builtFilter();
    if (!built)
        return false;
    m_view.dataController().filter() = *built;
    m_view.applyFilter();
    return true;
}

void TOxalGridFilterBuilder::accept()
{
    if (apply())
        QDialog::accept();
}

QTreeWidgetItem *TOxalGridFilterBuilder::currentGroup() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return rootItem();
    return isGroup(item) ? item : item->parent();
}

void TOxalGridFilterBuilder::addConditionHere()
{
    QTreeWidgetItem *item = addConditionItem(currentGroup(), {});
    m_tree->setCurrentItem(item);
    rowWidget(item)->setFocus();
    updateHints();
}

// A new group comes with a condition of its own, ready to be filled.
void TOxalGridFilterBuilder::addGroupHere()
{
    QTreeWidgetItem *group = addGroupItem(currentGroup(), JoinAnd);
    QTreeWidgetItem *item = addConditionItem(group, {});
    m_tree->setCurrentItem(item);
    updateHints();
}

void TOxalGridFilterBuilder::removeCurrentRow()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || item == rootItem())
        return;
    delete item;
    updateHints();
}

void TOxalGridFilterBuilder::clearAll()
{
    qDeleteAll(rootItem()->takeChildren());
    m_tree->setCurrentItem(rootItem());
    say(QString());
    updateHints();
}

bool TOxalGridFilterBuilder::openFile(const QString &path)
{
    QFile file(path);
    QString error;
    TOxalGridFilter read;
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString();
    else if (Oxal_ReadGridFilter(m_view, file, read, &error)) {
        showFilter(read);
        say(QString());
        return true;
    }
    say(error);
    return false;
}

bool TOxalGridFilterBuilder::saveFile(const QString &path)
{
    const std::optional<TOxalGridFilter> built = builtFilter();
    if (!built)
        return false;
    QFile file(path);
    QString error;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        error = file.errorString();
    else if (Oxal_SaveGridFilter(m_view, *built, file, &error))
        return true;
    say(error);
    return false;
}

void TOxalGridFilterBuilder::chooseAndOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, Oxal_GridText(TOxalGridText::FilterBuilderOpenHint),
                                                      m_view.filterFileFolder(), filterFileMask, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        openFile(path);
}

void TOxalGridFilterBuilder::chooseAndSave()
{
    QString path = QFileDialog::getSaveFileName(this, Oxal_GridText(TOxalGridText::FilterBuilderSaveHint),
                                                m_view.filterFileFolder(), filterFileMask, nullptr,
                                                QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + filterFileSuffix;
    saveFile(path);
}
