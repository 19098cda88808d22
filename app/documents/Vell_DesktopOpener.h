#pragma once

class QString;

// Whether the file is itself a program: one with execute permission, or a
// desktop launcher. Such a file is never handed to the desktop or a printer,
// since a linked path comes from data and opening it would run it.
bool Vell_IsProgramFile(const QString &FileName);

// Opens a linked file with the program the desktop associates with it; a
// program file is refused with a message instead. True when it was handed
// over. Folders go to the desktop through Oxal_OpenLocalFile, the same
// opener underneath.
bool Vell_OpenFileOnDesktop(const QString &FileName);
