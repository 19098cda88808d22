#pragma once

#include "Oxal_GridFilterValues.h"

#include <QFrame>

class QListWidget;
class QListWidgetItem;
class TOxalGridTableView;

// The drop-down of a column's filter under its header: "(All)", "(Custom...)",
// "(Blanks)", "(NonBlanks)" and the column's distinct values. Choosing one by
// click or Enter sets the column's part of the filter and closes; Escape
// closes leaving it as it was.
class TOxalGridFilterDropDown : public QFrame
{
    Q_OBJECT

public:
    enum Item { All, Custom, Blanks, NonBlanks, Value };

    TOxalGridFilterDropDown(TOxalGridTableView &view, int column);

    QListWidget *list() const { return m_list; }
    // Where the drop-down opens: under the column's header section.
    void popUp();

private:
    void addItem(const QString &text, Item kind, int value = -1);
    void markCurrent();
    void choose(QListWidgetItem *item);

    TOxalGridTableView &m_view;
    int m_column;
    QList<TOxalGridFilterValue> m_values;
    QListWidget *m_list = nullptr;
    bool m_chosen = false;
};
