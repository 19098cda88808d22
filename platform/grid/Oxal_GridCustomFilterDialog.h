#pragma once

#include "Oxal_GridFilter.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QRadioButton;
class TOxalGridFilterValueBox;
class TOxalGridTableView;

// The custom filter of one column: one or two conditions, each an operator
// and a value, joined by AND or OR. OK sets them as the column's part of the
// view's filter; a value the column cannot take is named and the dialog
// stays open with everything as typed.
class TOxalGridCustomFilterDialog : public QDialog
{
    Q_OBJECT

public:
    TOxalGridCustomFilterDialog(TOxalGridTableView &view, int column);

    QComboBox *operatorBox(int line) const { return m_lines[std::size_t(line)].op; }
    TOxalGridFilterValueBox *valueBox(int line) const { return m_lines[std::size_t(line)].value; }
    QRadioButton *orButton() const { return m_or; }
    QString message() const;

    void accept() override;

private:
    struct Line
    {
        QComboBox *op = nullptr;
        TOxalGridFilterValueBox *value = nullptr;
    };

    void fillFromFilter();
    bool readLine(int line, QList<TOxalGridFilter::Condition> &conditions);

    TOxalGridTableView &m_view;
    int m_column;
    std::array<Line, 2> m_lines;
    QRadioButton *m_and = nullptr;
    QRadioButton *m_or = nullptr;
    QLabel *m_message = nullptr;
};
