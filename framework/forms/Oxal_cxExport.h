#pragma once

#include <QString>

#include <functional>

class TOxalSaveDialog;

// Shows the grid exports' save dialog: true when the user chose a file. Tests
// install an answer of their own; an empty runner restores the dialog's own.
using TOxalSaveDialogRunner = std::function<bool(TOxalSaveDialog &)>;
TOxalSaveDialogRunner Oxal_SetSaveDialogRunner(TOxalSaveDialogRunner runner);

// The save dialog's filter of an export mode, as pairs "text|patterns|...";
// empty for a mode that exports nothing.
QString Oxal_ExportDialogFilter(int expmode);
