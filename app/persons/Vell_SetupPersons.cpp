#include "Vell_SetupPersons.h"

#include "Vell_Fields.h"
#include "Vell_OneLspF.h"
#include "Vell_PersonCards.h"
#include "Vell_UsrDefF.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

#include <QVariant>

namespace {

void setupOtherPersonsCard(TVell_Registry &registry)
{
    Vell_RegisterOtherPersonCards();
    registry.AddWindow(TOneLspF::WindowKind, [](const QVariant &key) { Vell_OpenPersonCard(key.toInt()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_OpenPersonCard"),
                              [](const QVariantList &args) { Vell_OpenPersonCard(args.value(0).toInt()); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_OpenPersonCardByKind"), [](const QVariantList &args) {
        Vell_OpenPersonCardByKind(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toBool());
    });
    registry.ShowRoutines.Add(QStringLiteral("Vell_NewOtherPerson"),
                              [](const QVariantList &args) { Vell_NewOtherPerson(args.value(0).toInt()); });
}

} // namespace

void Vell_SetupPersons(TVell_Registry &registry)
{
    registry.ApplInfo().Holders_Info.Get_UserDefName_Holder = [](qint32 id) { return Get_UserDefName(id, 0); };
    registry.AddWindow(TUsrDefF::WindowKind, [](const QVariant &) { Vell_ShowUsrDefine(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowUsrDefine"), [](const QVariantList &) { Vell_ShowUsrDefine(); });
    setupOtherPersonsCard(registry);
}
