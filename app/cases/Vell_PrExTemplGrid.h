#pragma once

#include <Oxal_GridUnboundTableView.h>

#include <QString>

class TOxalDataSet;
struct TOxalGridCellDraw;

// One template grid of the print window (Word or Excel): the rows of its
// local template table whose base name carries the chosen report kind, of
// the application ("A") or of the user ("U"), as "Φόρμα" and "Περιγραφή".
// Application templates show in navy, the user's in maroon.
class TVell_PrExTemplGrid : public TOxalGridUnboundTableView
{
    Q_OBJECT

public:
    enum Column { KindColumn, NameColumn, DescrColumn, FileColumn };

    // `letter` is the first letter of the grid's templates: "W" or "E".
    TVell_PrExTemplGrid(QChar letter, QWidget *parent = nullptr);

    // Shows the rows that pass `kindFilter` ("W?" or "E?", the kind, "_"),
    // keeping the chosen template when it still shows; before any kind is
    // chosen (an empty filter) only kind 9999 shows.
    void Fill(const TOxalDataSet &templates, const QString &kindFilter);
    bool Select(const QString &baseName);
    bool HasChosen() const { return focusedRow() >= 0; }
    QString ChosenBaseName() const;
    QString ChosenFile() const;

private:
    bool passes(const QString &baseName, const QString &kindFilter) const;
    void addColumns();
    bool drawCell(TOxalGridCellDraw &cell) const;

    QChar m_letter;
};
