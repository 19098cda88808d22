#pragma once

#include <QString>

// Qt's own file, colour and font dialogs speak the workstation's language
// through GTK's when Debian's GTK 3 platform theme of Qt is installed: the
// program asks Qt for it before the application object exists, unless the
// workstation has named a platform theme of its own. True when it asked.
bool Vell_UseGtkDialogsWhenInstalled(const QString &pluginsFolder);
