#include "Vell_SetupCases.h"

#include "Vell_GetEnTypeF.h"
#include "Vell_SelectAltUserDef.h"
#include "Vell_YpEnF.h"
#include "Vell_YpRec.h"

#include <Vell_Registry.h>

#include <QVariant>

namespace {

void setupCasesShowPicker(const QVariantList &args)
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, args.value(0).toStringList(), args.value(1).toInt(),
                             qobject_cast<TVell_FormF *>(args.value(2).value<QObject *>()), args.value(3).toString(),
                             args.value(4).toInt());
    Vell_ShowEnTypePicker(params);
}

} // namespace

void Vell_SetupCases(TVell_Registry &registry)
{
    registry.AddWindow(TGetEnTypeF::WindowKind, [](const QVariant &) { Vell_ShowEnTypePicker(TGetEnTypeParams()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowEnTypePicker"), setupCasesShowPicker);
    registry.AddWindow(TYpRecF::WindowKind, [](const QVariant &key) { Vell_ShowCaseCard(key.toInt()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCaseCard"),
                              [](const QVariantList &args) { Vell_ShowCaseCard(args.value(0, -1).toInt()); });
    registry.AddWindow(TYpEnF::WindowKind, [](const QVariant &key) { Vell_ShowCaseActions(key.toInt()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCaseActions"), [](const QVariantList &args) {
        Vell_ShowCaseActions(args.value(0).toInt(), args.value(1, false).toBool());
    });
    registry.AddWindow(TSelect_AltUserDefF::WindowKind, [](const QVariant &) {
        TAlt_UDef_SetDescr info;
        Vell_SelectAltUserDefSet(info);
    });
}
