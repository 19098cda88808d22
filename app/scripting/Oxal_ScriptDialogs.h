#pragma once

struct TOxalScriptDialogs;

// The framework's message box and input dialog in the shape the script
// engine asks for: a script's MessageDlg shows the buttons of its button set
// in the program's own box and gets the modal result of the one pressed.
TOxalScriptDialogs Oxal_ProgramScriptDialogs();
