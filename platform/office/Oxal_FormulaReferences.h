#pragma once

#include <QString>

#include <functional>

// A reference to one cell inside a formula: "$B7" is column 2 fixed, row 7
// relative.
struct TOxalCellReference
{
    int column = 0;
    int row = 0;
    bool fixedColumn = false;
    bool fixedRow = false;
};

// Which end of a range a reference is; a lone cell is Single.
enum class TOxalReferenceEnd { Single, First, Last };

using TOxalReferenceMap = std::function<TOxalCellReference(const TOxalCellReference &, TOxalReferenceEnd)>;

// The formula with every reference to a cell of its own sheet replaced by
// what `map` makes of it. Texts in quotes, references to other sheets, names
// and function names are left as they are.
QString Oxal_MapFormulaReferences(const QString &formula, const TOxalReferenceMap &map);

// The same formula as seen from a cell `rows` below and `columns` right of
// its own: the relative parts of its references move, the fixed ones stay.
QString Oxal_MoveFormula(const QString &formula, int rows, int columns);
