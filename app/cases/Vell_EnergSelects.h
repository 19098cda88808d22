#pragma once

#include <QString>

// The pieces of the action selects that every reader of actions shares.

// The shared column list, from the display status to the sent marks.
QString Vell_EnergSelect_Cols();
// The joins of an action row: type, bailiff, notary, external lawyer, case,
// customer and the customer's price of the type.
QString Vell_EnergSelect_Joins();
// The table's own columns (amounts, file, diary subject); and, when stamps
// are tracked, whether the action has stamp moves and their value.
QString Vell_EnergSelect_OwnCols(int tableCode);
QString Vell_EnergSelect_StampCols(int tableCode);

// The table of an action's table code (2048 economic, 4096 related files,
// any other the progress actions) and the generator of its keys.
QString Vell_EnTableName(int tableCode);
QString Vell_EnTableGenerator(int tableCode);
