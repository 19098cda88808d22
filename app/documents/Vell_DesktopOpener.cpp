/*
 * Opens linked files with the desktop's associated program, but first stops those that are
 * programs themselves.
 */
#include "Vell_DesktopOpener.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageHook.h>

#include <QFileInfo>
#include <QString>

using namespace Qt::StringLiterals;

bool Vell_IsProgramFile(const QString &FileName)
{
    const QFileInfo file(FileName);
    // A folder or a path that doesn't exist counts as no program and goes on to the opener.
    if (!file.isFile())
        return false;
    return file.isExecutable() || file.suffix().compare(u"desktop"_s, Qt::CaseInsensitive) == 0;
}

bool Vell_OpenFileOnDesktop(const QString &FileName)
{
    if (Vell_IsProgramFile(FileName)) {
        OxalMessageDlg(u"Το αρχείο <b>%1</b><br>είναι εκτελέσιμο και δεν ανοίγει από την εφαρμογή!"_s.arg(
                           OxalHTMLEscape(FileName)),
                       mkStop, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    Oxal_OpenLocalFile(FileName);
    return true;
}
