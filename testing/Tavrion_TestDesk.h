#pragma once

// One logged-in workstation of the test office with the product's globals
// form filled as at start-up (the user's rights, then every help table), made
// the application's current one, with a private folder of its own: what the
// product's windows and look-ups read. Header-only, for the tests of the
// product's libraries, which link the globals.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <VellGlobals.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Gives a right of the cached rights the query level a role would give it and
// answers the level it had (null when the right had no row).
inline QVariant Tavrion_SetCachedQueryLevel(TVellGlobF &globals, int right, int level)
{
    TOxalDataSet &rights = *globals.PermT;
    QVariant before;
    if (rights.locate(QStringLiteral("SEL_ID"), right)) {
        before = rights.fieldByName(QStringLiteral("USE_I_QUERY")).value();
        rights.edit();
    } else {
        rights.append();
        rights.fieldByName(QStringLiteral("SEL_ID")).setInteger(right);
    }
    rights.fieldByName(QStringLiteral("USE_I_QUERY")).setInteger(level);
    rights.post();
    return before;
}

class TTestDesk
{
public:
    TTestDesk(TTestOffice &office, const QString &station) : client(office, station) {}
    // Through another port: a recording proxy in front of the office's server.
    TTestDesk(quint16 port, const QString &station) : client(port, station) {}

    // Logs the user in and loads the caches; false when the login failed.
    bool logIn(const QString &name, const QString &password)
    {
        if (!TOxal_ClientKbm_DM::IsUserID(client.logIn(name, password)))
            return false;
        makeCurrent();
        QDir().mkpath(dir.filePath(QStringLiteral("Private")));
        client.info.FilesInfo->Private_Path = dir.filePath(QStringLiteral("Private/"));
        client.info.FilesInfo->Local_IniFName = dir.filePath(QStringLiteral("Private/User_Tavrion.ini"));
        client.info.Appl_DisplayLang = 1;
        Vell_ReLoad_CurrUser(*globals, client.dm, client.user, false, false);
        Vell_Load_HelpTables(*globals, client.dm, 255, QStringLiteral("04.107"));
        return true;
    }

    // This workstation becomes the one the program's routines reach.
    void makeCurrent()
    {
        Appl_Info = &client.info;
        User_Info = &client.user;
        Appl_Info->Appl_DataModule = &client.dm;
        Appl_Info->Appl_GlobalsForm = globals.get();
    }

    // The query value of a right in the cached rights, as a role would give it.
    void setQueryLevel(int right, int level) { Tavrion_SetCachedQueryLevel(*globals, right, level); }

    TTestWorkstation client;
    std::unique_ptr<TVellGlobF> globals = std::make_unique<TVellGlobF>();
    QTemporaryDir dir;
};
