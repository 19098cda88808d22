#pragma once

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Vell_SetupAdmin.h>

#include <QTemporaryDir>

// The administrator's desk the rights prints open on: the administration set
// up, the shipped templates to print from and a scratch folder for the
// user's own.
inline bool Admin_OpenPrintDesk(TTestWindowDesk &desk, const QTemporaryDir &scratch)
{
    if (!desk.open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()))
        return false;
    Vell_SetupAdmin(*desk.info.Registry);
    Appl_Info->FilesInfo->Report_path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + QStringLiteral("/schema/demo/Reports/");
    Appl_Info->FilesInfo->CustomReport_Path = scratch.path() + QStringLiteral("/Custom/");
    return true;
}
