#pragma once

#include "Oxal_GridFilterValues.h"

#include <QHash>

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOxalGridTableView;

// The filter builder of a view: the whole filter as a tree of groups, each
// joined by AND, OR, NOT AND or NOT OR, and of conditions, each a column,
// an operator and its values. It opens on the view's filter, edits a copy,
// and sets it on the view with Apply or OK; filter files are opened into it
// and saved from it. A value that is not one is named and nothing is lost.
class TOxalGridFilterBuilder : public QDialog
{
    Q_OBJECT

public:
    enum Action { AddCondition, AddGroup, RemoveRow, ClearAll, Open, SaveAs, Ok, Cancel, Apply, ActionCount };
    // A group's join as its button offers it.
    enum GroupJoin { JoinAnd, JoinOr, JoinNotAnd, JoinNotOr };

    explicit TOxalGridFilterBuilder(TOxalGridTableView &view);

    QPushButton *button(Action action) const { return m_buttons[std::size_t(action)]; }
    QTreeWidget *tree() const { return m_tree; }
    QTreeWidgetItem *rootItem() const;
    QString message() const;
    // The tree's filter; nothing, with the reason shown, while a value is not one.
    std::optional<TOxalGridFilter> builtFilter();
    void showFilter(const TOxalGridFilter &filter);
    bool apply();
    bool openFile(const QString &path);
    bool saveFile(const QString &path);

    // A row's parts, for the keyboard and for tests.
    static bool isGroup(const QTreeWidgetItem *item);
    GroupJoin groupJoin(const QTreeWidgetItem *group) const;
    void setGroupJoin(QTreeWidgetItem *group, GroupJoin join);
    QWidget *rowWidget(const QTreeWidgetItem *item) const;

    void accept() override;

private:
    void addButtons();
    QTreeWidgetItem *addGroupItem(QTreeWidgetItem *parent, GroupJoin join);
    QTreeWidgetItem *addConditionItem(QTreeWidgetItem *parent, const TOxalGridFilter::Condition &condition);
    void addLevel(QTreeWidgetItem *group, const TOxalGridFilter &level);
    bool readLevel(const QTreeWidgetItem *group, TOxalGridFilter &level);
    QTreeWidgetItem *currentGroup() const;
    void updateHints();
    void addConditionHere();
    void addGroupHere();
    void removeCurrentRow();
    void clearAll();
    void chooseAndOpen();
    void chooseAndSave();
    void say(const QString &message);

    TOxalGridTableView &m_view;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_message = nullptr;
    std::array<QPushButton *, ActionCount> m_buttons{};
    QHash<int, QList<TOxalGridFilterValue>> m_offered; // each column's values, counted once
};
