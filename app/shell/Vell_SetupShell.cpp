#include "Vell_SetupShell.h"

#include "Vell_ChangePasswF.h"
#include "Vell_GenSettingsF.h"
#include "Vell_InfoF.h"
#include "Vell_SetprogrF.h"
#include "Vell_ShellKinds.h"

#include <Vell_Registry.h>

#include <QVariant>

namespace {

constexpr int AboutBox = 1;

} // namespace

void Vell_SetupShell(TVell_Registry &registry)
{
    registry.AddWindow(VellKind_InfoBox, [](const QVariant &) { Vell_Show_StartupInfo(AboutBox); });
    registry.AddWindow(VellKind_ChangePassword, [](const QVariant &) { Vell_ShowChangePassw(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowChangePassw"), [](const QVariantList &) { Vell_ShowChangePassw(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowAbout"),
                              [&registry](const QVariantList &) { registry.ShowWindow(VellKind_InfoBox, 0); });
    registry.AddWindow(VellKind_CompanionPrograms, [](const QVariant &) { Vell_ShowCompanionPrograms(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCompanionPrograms"),
                              [](const QVariantList &) { Vell_ShowCompanionPrograms(); });
    registry.AddWindow(VellKind_GenSettings, [](const QVariant &) { Vell_ShowGenSettings(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowGenSettings"), [](const QVariantList &) { Vell_ShowGenSettings(); });
}
