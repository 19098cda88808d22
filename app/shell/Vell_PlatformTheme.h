#pragma once

#include <QColor>
#include <QString>

// Qt's own file, colour and font dialogs speak the workstation's language
// through GTK's when Debian's GTK 3 platform theme of Qt is installed: the
// program asks Qt for it before the application object exists, unless the
// workstation has named a platform theme of its own or runs where GTK finds
// no display. True when it asked.
bool Vell_UseGtkDialogsWhenInstalled(const QString &pluginsFolder);

// The texts of read-only and disabled controls keep a grey that still reads
// well on their own background (a contrast of 4.5 to 1 at least), whatever
// the workstation's theme gave.
void Vell_UseReadableDisabledTexts();

// The contrast of two colours as the accessibility guidelines measure it:
// from 1 (the same) to 21 (black on white).
double Vell_ColourContrast(const QColor &one, const QColor &other);
