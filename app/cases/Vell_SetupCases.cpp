#include "Vell_SetupCases.h"

#include "Vell_CopyEn2OtherCasesF.h"
#include "Vell_ExOneYpF.h"
#include "Vell_GetEnTypeF.h"
#include "Vell_LastCasesF.h"
#include "Vell_LastSynallF.h"
#include "Vell_OneEnClass.h"
#include "Vell_ProductScriptModule.h"
#include "Vell_SelectAltUserDef.h"
#include "Vell_ShowEnCard.h"
#include "Vell_YpEnF.h"
#include "Vell_YpRec.h"

#include <Oxal_ScriptModules.h>
#include <Oxal_WindLib.h>
#include <Vell_Registry.h>

#include <QVariant>

#include <memory>

namespace {

void setupCasesShowPicker(const QVariantList &args)
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, args.value(0).toStringList(), args.value(1).toInt(),
                             qobject_cast<TVell_FormF *>(args.value(2).value<QObject *>()), args.value(3).toString(),
                             args.value(4).toInt());
    Vell_ShowEnTypePicker(params);
}

// The routine takes the record it is given over.
void setupCasesShowCard(TVell_Registry &registry, const QString &name, void (*open)(std::unique_ptr<TOneEnClass>))
{
    registry.ShowRoutines.Add(name, [open](const QVariantList &args) {
        open(std::unique_ptr<TOneEnClass>(args.value(0).value<TOneEnClass *>()));
    });
}

} // namespace

void Vell_SetupCases(TVell_Registry &registry)
{
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
    registry.AddWindow(TGetEnTypeF::WindowKind, [](const QVariant &) { Vell_ShowEnTypePicker(TGetEnTypeParams()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowEnTypePicker"), setupCasesShowPicker);
    registry.AddWindow(TYpRecF::WindowKind, [](const QVariant &key) { Vell_ShowCaseCard(key.toInt()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCaseCard"),
                              [](const QVariantList &args) { Vell_ShowCaseCard(args.value(0, -1).toInt()); });
    registry.AddWindow(TYpEnF::WindowKind, [](const QVariant &key) { Vell_ShowCaseActions(key.toInt()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCaseActions"), [](const QVariantList &args) {
        Vell_ShowCaseActions(args.value(0).toInt(), args.value(1, false).toBool());
    });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowCopyEn2OtherCases"), [](const QVariantList &args) {
        Vell_ShowCopyEn2OtherCases(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(),
                                   args.value(3).toInt(), args.value(4).toInt());
    });
    registry.AddWindow(TExOneYpF::WindowKind, [](const QVariant &key) { Vell_ShowExOneCase(key.toInt()); });
    // The case card names only its case; the export reads the card's codes.
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowExOneCase"), [](const QVariantList &args) {
        const int caseId = args.value(0).toInt();
        Vell_ShowExOneCase(caseId, Find_WindowForm(TYpRecF::WindowKind, caseId));
    });
    setupCasesShowCard(registry, QStringLiteral("Vell_ShowEnCard"), Vell_ShowEnCard);
    setupCasesShowCard(registry, QStringLiteral("Vell_ShowOneEnRest"), Vell_ShowOneEnRest);
    setupCasesShowCard(registry, QStringLiteral("Vell_ShowOneEnEco"), Vell_ShowOneEnEco);
    setupCasesShowCard(registry, QStringLiteral("Vell_ShowOneEnDoc"), Vell_ShowOneEnDoc);
    registry.AddWindow(TLastSynallF::WindowKind, [](const QVariant &) { Vell_ShowLastPersons(); });
    registry.AddWindow(TLastCasesF::CardsKind, [](const QVariant &) { Vell_ShowLastCases(); });
    registry.AddWindow(TLastCasesF::ActionsKind, [](const QVariant &) { Vell_ShowLastCaseActions(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowLastPersons"), [](const QVariantList &) { Vell_ShowLastPersons(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowLastCases"), [](const QVariantList &) { Vell_ShowLastCases(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowLastCaseActions"),
                              [](const QVariantList &) { Vell_ShowLastCaseActions(); });
    registry.AddWindow(TSelect_AltUserDefF::WindowKind, [](const QVariant &) {
        TAlt_UDef_SetDescr info;
        Vell_SelectAltUserDefSet(info);
    });
}
