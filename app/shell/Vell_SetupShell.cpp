#include "Vell_SetupShell.h"

#include "Vell_ChangePasswF.h"
#include "Vell_GenSettingsF.h"
#include "Vell_InfoF.h"
#include "Vell_NetwInfoF.h"
#include "Vell_SelectSQLF.h"
#include "Vell_SetprogrF.h"
#include "Vell_ShellKinds.h"

#include <Oxal_ApplLib.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

#include <QVariant>

namespace {

constexpr int AboutBox = 1;

} // namespace

void Vell_SetupShell(TVell_Registry &registry)
{
    registry.AddWindow(VellKind_InfoBox, [](const QVariant &) { Vell_Show_StartupInfo(AboutBox); });
    registry.AddWindow(VellKind_ChangePassword, [](const QVariant &) { Vell_ShowChangePassw(); });
    TVell_ShellRoutes &routes = registry.Routes.Shell;
    routes.Vell_ShowChangePassw.Fill(&Vell_ShowChangePassw);
    routes.Vell_ShowAbout.Fill([&registry] { registry.ShowWindow(VellKind_InfoBox, 0); });
    registry.AddWindow(VellKind_CompanionPrograms, [](const QVariant &) { Vell_ShowCompanionPrograms(); });
    routes.Vell_ShowCompanionPrograms.Fill(&Vell_ShowCompanionPrograms);
    registry.AddWindow(VellKind_GenSettings, [](const QVariant &) { Vell_ShowGenSettings(); });
    routes.Vell_ShowGenSettings.Fill(&Vell_ShowGenSettings);
    // The administrator's tools: network information and free SQL.
    if (Appl_Info)
        Appl_Info->HoldersInfo->Appl_DisplayNetworkInfo_Holder = &Vell_ShowNetworkInfo;
    registry.AddWindow(VellKind_NetworkInfo, [](const QVariant &) { Vell_ShowNetworkInfo(0); });
    registry.AddWindow(VellKind_FreeSQL, [](const QVariant &) { Vell_ShowFreeSQL(); });
    routes.Vell_ShowFreeSQL.Fill(&Vell_ShowFreeSQL);
}
