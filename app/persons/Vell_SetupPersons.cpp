#include "Vell_SetupPersons.h"

#include "Vell_EnTypesF.h"
#include "Vell_Fields.h"
#include "Vell_GetCatEnQ1F.h"
#include "Vell_GetUserF.h"
#include "Vell_UsrDefF.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

#include <QObject>
#include <QVariant>

void Vell_SetupPersons(TVell_Registry &registry)
{
    registry.ApplInfo().Holders_Info.Get_UserDefName_Holder = [](qint32 id) { return Get_UserDefName(id, 0); };
    registry.AddWindow(TUsrDefF::WindowKind, [](const QVariant &) { Vell_ShowUsrDefine(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowUsrDefine"), [](const QVariantList &) { Vell_ShowUsrDefine(); });
    registry.AddWindow(TEnTypesF::WindowKind, [](const QVariant &) { Vell_DefineEnTypes(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_DefineEnTypes"), [](const QVariantList &) { Vell_DefineEnTypes(); });
    // The pickers' callers pass themselves and a caption: the user picker
    // (caller, caption), the quick action-type picker (caption, caller, purpose).
    registry.ShowRoutines.Add(QStringLiteral("Vell_SelectUser"), [](const QVariantList &args) {
        Vell_SelectUser(args.value(1).toString(), qobject_cast<TOxalFormF *>(args.value(0).value<QObject *>()));
    });
    registry.ShowRoutines.Add(QStringLiteral("Vell_QuickSelectEnType"), [](const QVariantList &args) {
        Vell_QuickSelectEnType(args.value(0).toString(), qobject_cast<TVell_FormF *>(args.value(1).value<QObject *>()),
                               args.value(2).toInt());
    });
}
