#pragma once

#include <QPlainTextEdit>

// A plain text editor in a fixed-pitch font without word wrap, with a line
// drawn down the page at a given column as a guide to keep lines short.
class TVell_MarginTextEdit : public QPlainTextEdit
{
public:
    explicit TVell_MarginTextEdit(int marginColumn, QWidget *parent = nullptr);

    int MarginColumn() const { return m_marginColumn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_marginColumn;
};
