#pragma once

// Qt's own texts that a user meets in the program's windows (the standard
// buttons of dialogs, the context menus of edits, the details button of a
// message box) in the display language. Debian ships no Greek translation of
// Qt, so the program carries its own for these few.
//
// Installs the translation for language 1 (Greek) on the application and
// removes it for any other; calling it again changes nothing more.
void Oxal_InstallQtTexts(int language);
