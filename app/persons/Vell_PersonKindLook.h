#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

struct TOxalGridCellDraw;

// How the lists of persons show a person's kind: each kind in its colour,
// and the kind's word in place of its number.

// The font colour of a person kind's rows; invalid for other kinds.
QColor Vell_PersonKindColor(int personKind);
// A cell of a row of that colour: written in it, or, selected, filled with
// it in white in the active window and with light grey in an inactive one.
// The grid draws the cell; nothing changes for an invalid colour.
void Vell_PaintPersonKindCell(TOxalGridCellDraw &cell, const QColor &colour, bool activeWindow);
// The kind's singular word for a number; a value that is no number keeps
// its text.
void Vell_PersonKindText(const QVariant &value, QString &text);
