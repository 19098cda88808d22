/*
 * Connects the administration windows to the rest of the program in two ways: a window kind is
 * tied to a function that opens it from a QVariant key, and a route slot is filled with a function
 * that callers run directly. Most windows get both, and both lead to the same opening function.
 * The two setting holders are plain function pointers placed in the application's shared info.
 */
#include "Vell_SetupAdmin.h"

#include "Vell_AllRolesF.h"
#include "Vell_AllUsersF.h"
#include "Vell_AUserF.h"
#include "Vell_Backup.h"
#include "Vell_DefStdFieldsF.h"
#include "Vell_ExtBtnCategory.h"
#include "Vell_LocSettings.h"
#include "Vell_LocSettingsF.h"
#include "Vell_MassDelF.h"
#include "Vell_MergeDoyDikastF.h"
#include "Vell_MergeEnF.h"
#include "Vell_MergePeF.h"
#include "Vell_MergeYpothF.h"
#include "Vell_OneRoleF.h"
#include "Vell_PrExAUserF.h"
#include "Vell_SetPCByThemF.h"
#include "Vell_UserDefSetF.h"
#include "Vell_UserToEdikF.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

void Vell_SetupAdmin(TVell_Registry &registry)
{
    // The key is ignored by windows that exist once; their opening functions take no argument.
    registry.AddWindow(TbackupF::WindowKind, [](const QVariant &) { Vell_ShowBackup(); });
    registry.AddWindow(VellKind_AllRoles, [](const QVariant &) { Vell_ShowAllRoles(); });
    registry.AddWindow(VellKind_AllUsers, [](const QVariant &) { Vell_ShowAllUsers(); });
    registry.AddWindow(VellKind_DefStdFields, [](const QVariant &) { Vell_ShowDefStdFields(); });
    registry.AddWindow(VellKind_UserDefSets, [](const QVariant &) { Vell_ShowUserDefSets(); });
    // A role or user card needs the key as its ID. QVariant::toInt gives 0 for a key that is empty
    // or not a number, so the card functions can be called with 0. These two kinds have no route
    // below.
    registry.AddWindow(VellKind_OneRole, [](const QVariant &key) { Vell_OpenRoleCard(key.toInt()); });
    registry.AddWindow(VellKind_OneUser, [](const QVariant &key) { Vell_OpenUserCard(key.toInt()); });
    registry.AddWindow(VellKind_LocSettings, [](const QVariant &) { Vell_ShowLocSettings(); });
    // Code elsewhere can load and save user settings through these pointers without including this
    // subsystem's headers.
    registry.ApplInfo().HoldersInfo->Load_User_IniSettings_Holder = &Load_User_IniSettings;
    registry.ApplInfo().HoldersInfo->Save_User_IniSettings_Holder = &Save_User_IniSettings;
    // Held by reference, so that the slots filled below are the registry's own and not those of a
    // copy.
    TVell_AdministrationRoutes &routes = registry.Routes.Administration;
    routes.Vell_ShowExtSettings.Fill(&Vell_ShowExtSettings);
    routes.Vell_ShowToolBox.Fill(&Vell_ShowToolBox);
    routes.Vell_ShowBackup.Fill(&Vell_ShowBackup);
    routes.Vell_ShowLocSettings.Fill(&Vell_ShowLocSettings);
    routes.Vell_ShowAllRoles.Fill(&Vell_ShowAllRoles);
    routes.Vell_ShowAllUsers.Fill(&Vell_ShowAllUsers);
    registry.AddWindow(TMassDelF::WindowKind, [](const QVariant &) { Vell_ShowMassDelete(); });
    registry.AddWindow(TSetPCByThemF::WindowKind, [](const QVariant &) { Vell_ShowSetPCByTheme(); });
    registry.AddWindow(TUserToEdikF::WindowKind, [](const QVariant &) { Vell_ShowUserToEdik(); });
    registry.AddWindow(TMergePeF::WindowKind, [](const QVariant &) { Vell_ShowMergePersons(); });
    registry.AddWindow(TMergeDoyDikastF::WindowKind, [](const QVariant &) { Vell_ShowMergeDoyDikast(); });
    registry.AddWindow(TMergeYpothF::WindowKind, [](const QVariant &) { Vell_ShowMergeCases(); });
    registry.AddWindow(TMergeEnF::WindowKind, [](const QVariant &) { Vell_ShowMergeEnTypes(); });
    routes.Vell_ShowMassDelete.Fill(&Vell_ShowMassDelete);
    routes.Vell_ShowMergePersons.Fill(&Vell_ShowMergePersons);
    routes.Vell_ShowMergeDoyDikast.Fill(&Vell_ShowMergeDoyDikast);
    routes.Vell_ShowMergeCases.Fill(&Vell_ShowMergeCases);
    routes.Vell_ShowMergeEnTypes.Fill(&Vell_ShowMergeEnTypes);
    routes.Vell_ShowSetPCByTheme.Fill(&Vell_ShowSetPCByTheme);
    routes.Vell_ShowUserToEdik.Fill(&Vell_ShowUserToEdik);
    // Has a route but no window kind here, like Vell_ShowExtSettings and Vell_ShowToolBox above.
    routes.Vell_ShowUserPrint.Fill(&Vell_ShowUserPrint);
    routes.Vell_ShowDefStdFields.Fill(&Vell_ShowDefStdFields);
    routes.Vell_ShowUserDefSets.Fill(&Vell_ShowUserDefSets);
}
