#pragma once

#include "Oxal_Types.h"

#include <functional>

class QWidget;

// The colour dialog of the colour buttons, shown through a runner like the
// file dialogs: the toolkit's dialog by default, a scripted answer in tests.
// True when the user confirmed, with the choice in Color.
using TOxalColorDialogRunner = std::function<bool(TColor &Color, QWidget *parent)>;

// Installs the runner and returns the one it replaces; an empty runner
// brings back the toolkit's dialog.
TOxalColorDialogRunner Oxal_SetColorDialogRunner(TOxalColorDialogRunner runner);
bool Oxal_RunColorDialog(TColor &Color, QWidget *parent);
