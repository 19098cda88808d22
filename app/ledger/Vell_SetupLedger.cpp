/*
 * Connects the ledger's windows to the rest of the program through the registry. Each window kind
 * gets a function that opens it, the ledger routes get the functions other modules may call, and
 * the application info gets the timer hooks. Nothing is opened here: the functions are only
 * stored, to be run later. A new window usually needs a line in both the kinds and the routes, as
 * the two tables are filled separately.
 */
#include "Vell_SetupLedger.h"

#include "Vell_AllEnshDocs.h"
#include "Vell_Comm1F.h"
#include "Vell_CreateCustDebitsF.h"
#include "Vell_EnshmaSett.h"
#include "Vell_EnshmaTotals.h"
#include "Vell_GetLGMovesF.h"
#include "Vell_GetLgTypeF.h"
#include "Vell_LGDocOpener.h"
#include "Vell_LGPeriodsF.h"
#include "Vell_LGSettingsF.h"
#include "Vell_LastLGDocsF.h"
#include "Vell_LgAccountsF.h"
#include "Vell_ListPriceF.h"
#include "Vell_MChrono.h"
#include "Vell_MTokoi.h"
#include "Vell_MTokoiPlus.h"
#include "Vell_OneEnshDoc.h"
#include "Vell_OneLGMovesF.h"
#include "Vell_PrExLgMovesF.h"
#include "Vell_SelectPriceListF.h"
#include "Vell_StudApasx.h"
#include "Vell_StudCustEco.h"

#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

#include <QVariant>

void Vell_SetupLedger(TVell_Registry &registry)
{
    // The registry hands every opener a key. Windows that do not depend on a record ignore it, and
    // the lambda adapts their opener to the common signature.
    registry.AddWindow(TMChronoF::WindowKind, [](const QVariant &) { Vell_ShowChronos(); });
    registry.AddWindow(TMTokoiF::WindowKind, [](const QVariant &) { Vell_ShowMTokoi(); });
    registry.AddWindow(TMTokoiPlF::WindowKind, [](const QVariant &) { Vell_ShowMTokoiPlus(); });
    registry.AddWindow(TLgAccountsF::WindowKind, [](const QVariant &) { Vell_ShowLGAccounts(); });
    registry.AddWindow(TVell_ListPriceF::WindowKind, [](const QVariant &) { Vell_ShowListPrices(); });
    registry.AddWindow(TEnshmaTotalsF::WindowKind, [](const QVariant &) { Vell_ShowEnshmaTotals(); });
    registry.AddWindow(TLGPeriodsF::WindowKind, [](const QVariant &) { Vell_ShowLGPeriods(); });
    registry.AddWindow(TStudCustEcoF::WindowKind, [](const QVariant &) { Vell_ShowStudCustEco(); });
    registry.AddWindow(TStudApasxF::WindowKind, [](const QVariant &) { Vell_ShowStudyApasx(); });
    registry.AddWindow(TAllEnshDocF::WindowKind, [](const QVariant &) { Vell_ShowEnshmaDocs(); });
    registry.AddWindow(TEnshmaSettF::WindowKind, [](const QVariant &) { Vell_ShowEnshmaSettings(); });
    // Here the key matters: it is the number passed to the opener. A key that holds no number
    // becomes 0 through toInt.
    registry.AddWindow(TOneEnshDocF::WindowKind, [](const QVariant &key) { Vell_ShowOneEnshmaDoc(key.toInt()); });
    registry.AddWindow(TLGSettingsF::WindowKind, [](const QVariant &) { Vell_ShowLGSettings(); });
    registry.AddWindow(TComm1F::WindowKind, [](const QVariant &) { Vell_ShowNewLGDoc(); });
    registry.AddWindow(TVell_LastLGDocsF::WindowKind, [](const QVariant &) { Vell_ShowLastLGDocs(); });
    registry.AddWindow(TGetLGMovesF::WindowKind, [](const QVariant &) { Vell_ShowGetLGMoves(); });
    registry.AddWindow(TOneLGMovesF::WindowKind, [](const QVariant &key) { Vell_ShowOneLGMoves(key.toInt()); });
    registry.AddWindow(TPrExLgMovesF::WindowKind, [](const QVariant &) { Vell_ShowPrExLGMoves(); });
    // Both document kinds share one opener, which is not told which of them was asked for; it gets
    // only the key, with no window and -1 for the remaining arguments.
    for (const int kind : {VellKind_LGDoc, VellKind_LGDocCase})
        registry.AddWindow(kind, [](const QVariant &key) { Vell_OpenLGDoc(nullptr, key.toInt(), -1); });
    // Taken by reference, so the fills below land in the registry's own table; a copy would be
    // lost on return.
    TVell_LedgerRoutes &routes = registry.Routes.Ledger;
    routes.Vell_ShowLGAccounts.Fill(&Vell_ShowLGAccounts);
    routes.Vell_GetLGAccount.Fill(&Vell_GetLGAccount);
    routes.Vell_ShowMTokoi.Fill(&Vell_ShowMTokoi);
    // The function is called with no arguments above and with two here, so the lambda states which
    // form the route offers.
    routes.Vell_ShowMTokoiPlus.Fill(
        [](const QString &file, const QString &connection) { Vell_ShowMTokoiPlus(file, connection); });
    routes.Vell_MTokoiConnectToYpothes.Fill(&Vell_MTokoiConnectToYpothes);
    routes.Vell_NewChrono.Fill(&Vell_NewChrono);
    routes.Vell_StartChronoForEnerg.Fill(&Vell_StartChronoForEnerg);
    routes.Vell_ShowListPrices.Fill(&Vell_ShowListPrices);
    routes.Vell_ShowEnshmaTotals.Fill(&Vell_ShowEnshmaTotals);
    routes.Vell_ShowLGPeriods.Fill(&Vell_ShowLGPeriods);
    routes.Vell_ShowStudCustEco.Fill(&Vell_ShowStudCustEco);
    routes.Vell_ShowStudyApasx.Fill(&Vell_ShowStudyApasx);
    routes.Vell_ShowOneEnshmaDoc.Fill(&Vell_ShowOneEnshmaDoc);
    routes.Vell_ShowEnshmaDocs.Fill(&Vell_ShowEnshmaDocs);
    routes.Vell_ShowEnshmaSettings.Fill(&Vell_ShowEnshmaSettings);
    routes.Vell_ShowLGSettings.Fill(&Vell_ShowLGSettings);
    // Wrapped so that the route takes no arguments, as in the window entry for the same function.
    routes.Vell_ShowNewLGDoc.Fill([] { Vell_ShowNewLGDoc(); });
    routes.Vell_OpenLGDoc.Fill(&Vell_OpenLGDoc);
    routes.Vell_ShowLastLGDocs.Fill(&Vell_ShowLastLGDocs);
    routes.Vell_ShowGetLGMoves.Fill(&Vell_ShowGetLGMoves);
    routes.Vell_ShowOneLGMoves.Fill(&Vell_ShowOneLGMoves);
    routes.Vell_ShowPrExLGMoves.Fill(&Vell_ShowPrExLGMoves);
    registry.AddWindow(TCreateCustDebitsF::WindowKind, [](const QVariant &) { Vell_ShowCreateCustDebits(); });
    routes.Vell_ShowCreateCustDebits.Fill(&Vell_ShowCreateCustDebits);
    // A function pointer does not carry default arguments, so the lambda leaves out the caption
    // itself; callers by this route get the picker's default caption. The result passes through
    // unchanged: an ID, 0 for no list or -1 for cancelled.
    routes.Vell_PickPriceList.Fill([](const QPoint &at, int current) { return Vell_PickPriceList(at, current); });
    TVell_ApplInfo &info = registry.ApplInfo();
    // The hooks are plain holders and not routes: assigning one replaces whatever it held. Two sit
    // with the main window's hooks, while the loading of the timers sits in Holders_Info.
    info.MainWindow_Hooks.Chronos_Tick_Holder = &Vell_TickChronos;
    info.MainWindow_Hooks.SaveCurrentChronos_Holder = &Vell_SaveCurrentChronos;
    info.Holders_Info.LoadCurrentChronos_Holder = &Vell_LoadCurrentChronos;
}
