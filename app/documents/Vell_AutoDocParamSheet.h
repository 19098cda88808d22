#pragma once

#include "Vell_AutoDocDefinition.h"

#include <QTableWidget>

// The parameter sheet of an earlier-generation document: one line per
// parameter row, its description (locked) and its value shown by the row's
// kind: numbers with two decimals and dates in the workstation's short form,
// an empty whole number as 0. Reading back turns the cells into the rows'
// stored texts: numbers in the neutral decimal form, dates as YYYY.MM.DD,
// whole numbers truncated.
class TVell_AutoDocParamSheet : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int DescrColumn = 0;
    static constexpr int ValueColumn = 1;
    static constexpr int DescrWidth = 200;
    static constexpr int InitialValueWidth = 300;
    static constexpr int ValueMargin = 20;

    explicit TVell_AutoDocParamSheet(QWidget *parent = nullptr);

    // Shows the rows' values, without reporting a change.
    void Fill(const QList<TVell_AutoDocRow> &rows);
    // Sets one value cell, as a row script gave it, without reporting.
    void SetValueCell(int row, const QString &text);
    // Writes the cells into the rows' values; false after the box naming
    // the first row that does not convert (the rows are then partly read).
    bool ReadBack(QList<TVell_AutoDocRow> &rows);
    // The text a row's value is shown with.
    static QString ShownValue(const TVell_AutoDocRow &row);
    void CloseEditor();
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked);

Q_SIGNALS:
    void Edited();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The stored text of a cell by the row's kind; false with the reason
    // when the cell does not convert.
    static bool storedValue(const QString &kind, const QString &text, QString &stored, QString &error);

    bool m_locked = true;
    bool m_filling = false;
};
