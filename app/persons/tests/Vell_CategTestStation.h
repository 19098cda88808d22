#pragma once

// A workstation of the test office with the product's help tables and the
// user's rights in its own globals form, and the reloads that change notices
// start; `use()` makes it the program's current one.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ApplLib.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_DataSet.h>
#include <VellGlobals.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QDir>
#include <QString>

#include <memory>

class TCategTestStation
{
public:
    // `port`: the office's, or a recording proxy's in front of it.
    TCategTestStation(quint16 port, const QString &station, const QString &privateFolder)
        : workstation(port, station)
    {
        QDir().mkpath(privateFolder);
        workstation.info.FilesInfo->Private_Path = privateFolder + QLatin1Char('/');
        workstation.info.FilesInfo->Local_IniFName = privateFolder + QStringLiteral("/User_Tavrion.ini");
        workstation.info.Appl_DataModule = &workstation.dm;
        workstation.info.Appl_GlobalsForm = &globals;
        workstation.info.Appl_DisplayLang = 1;
    }

    // Logs in, reads the help tables and the rights; false on a failure.
    bool logIn(const QString &user)
    {
        if (!workstation.logInDrainingByHand(user, TTestOffice::demoPassword()))
            return false;
        use();
        Vell_ReLoad_CurrUser(globals, workstation.dm, workstation.user, false, false);
        Vell_Load_HelpTables(globals, workstation.dm, 255, QStringLiteral("04.107"));
        Vell_Install_HelpTableReloads(workstation.dm.NoticeHooks, globals, workstation.dm, {}, [](int windowKind) {
            Oxal_PostApplMessage(windowKind, 0, 33179);
        });
        return globals.VCategT->recordCount() > 0;
    }

    void use()
    {
        Appl_Info = &workstation.info;
        User_Info = &workstation.user;
    }

    TTestWorkstation workstation;
    TVellGlobF globals;
};
