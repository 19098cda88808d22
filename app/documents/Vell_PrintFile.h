#pragma once

#include <QString>

// The programs through which a file is printed with its own kind of program:
// lp for PDF, PostScript, text and pictures, LibreOffice for office
// documents. Settings, so that an installation may name others.
struct TVell_PrintPrograms
{
    QString Lp = QStringLiteral("lp");
    QString Office = QStringLiteral("soffice");
};

// Sends one file to a printer, an empty name standing for the default one.
// Each program gets its arguments as a list, never through a shell, with
// the file's absolute path (after "--" for lp). False when the file is a
// program, of a kind neither program prints, or when the program cannot
// start or ends with an error.
bool Vell_PrintFile(const QString &FileName, const QString &Printer, const TVell_PrintPrograms &Programs);
