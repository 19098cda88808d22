#include "Vell_SetupPersons.h"

#include "Vell_Fields.h"
#include "Vell_UsrDefF.h"
#include "Vell_VarCategRoutines.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

#include <QVariant>

void Vell_SetupPersons(TVell_Registry &registry)
{
    registry.ApplInfo().Holders_Info.Get_UserDefName_Holder = [](qint32 id) { return Get_UserDefName(id, 0); };
    registry.AddWindow(TUsrDefF::WindowKind, [](const QVariant &) { Vell_ShowUsrDefine(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowUsrDefine"), [](const QVariantList &) { Vell_ShowUsrDefine(); });
    Vell_RegisterVarCategRoutines(registry.ShowRoutines);
}
