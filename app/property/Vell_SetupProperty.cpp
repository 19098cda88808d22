/*
 * Connects the property subsystem to the application at startup. It creates the creditor's
 * objects, registers the script module, adds three pages to the person cards, and then fills the
 * registry in two ways: AddWindow ties a window kind to an opener that gets its key as a QVariant,
 * and the property routes hold typed functions through which windows can be opened with their own
 * arguments. Several windows are reachable both ways, so a changed opener usually needs both
 * entries adjusted.
 */
#include "Vell_SetupProperty.h"

#include "Vell_APropertyF.h"
#include "Vell_AReasF.h"
#include "Vell_AllCVRPF.h"
#include "Vell_AllPropF.h"
#include "Vell_AllReasF.h"
#include "Vell_CorvaneObjects.h"
#include "Vell_KthmaCopyF.h"
#include "Vell_KthmaDeclLists.h"
#include "Vell_KthmaOneDeclF.h"
#include "Vell_KthmaOneDirectF.h"
#include "Vell_KthmaPrintF.h"
#include "Vell_KthmaRepLists.h"
#include "Vell_KthmaSettingsF.h"
#include "Vell_PropertyScriptModule.h"
#include "Vell_SelPropF.h"
#include "Vell_SelReasF.h"
#include "Vell_SyCvPropFr.h"
#include "Vell_SyOurPropFr.h"
#include "Vell_SySettlFr.h"

#include <Oxal_ScriptModules.h>
#include <Vell_BasePersonF.h>
#include <Vell_PersonCardPages.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

#include <QCoreApplication>

namespace {

// One rights number shared by the person pages set up here.
constexpr int setupPropertyRights = 63;

// Describes a page by its name, caption, person kinds, rights and the callback kinds it wants,
// plus a factory. The factory makes the frame only when called with a host, so Frame has to derive
// from TVell_PersonCardPage and be constructible from the host alone.
template <class Frame>
TVell_PersonCardPageProvider setupPropertyPage(const char16_t *name, const char16_t *caption, QList<int> callBacks = {})
{
    return {QString::fromUtf16(name), QString::fromUtf16(caption),
            {TVellbasePersonF::KindCustomer, TVellbasePersonF::KindOpponent}, setupPropertyRights, std::move(callBacks),
            [](TVellCasesPersonF &host) -> TVell_PersonCardPage * { return new Frame(host); }};
}

// The person's property pages on the customer's and the opponent's card.
void setupPersonPages()
{
    // The callback kind listed here is the one TSyOurPropFr::Card_CallBack acts on; the choice of
    // a creditor's record comes back to the page under it.
    TVell_PersonCardPageProvider properties = setupPropertyPage<TSyOurPropFr>(
        u"SyOurPropFr", u"Ακίνητα / Ιδιοκτησίες", {TSyOurPropFr::CreditorRecordsKind});
    properties.Properties = true;
    Vell_SetPersonCardPage(std::move(properties));
    Vell_SetPersonCardPage(setupPropertyPage<TSyCvPropFr>(u"SyCvPropFr", u"Ιδιοκτησίες Corvane"));
    Vell_SetPersonCardPage(setupPropertyPage<TSySettlFr>(u"SySettlFr", u"Settlements"));
}

} // namespace

void Vell_SetupProperty(TVell_Registry &registry)
{
    // Comes before the script module and the windows are registered, so the objects exist by the
    // time anything registered below can run.
    Vell_CreateCorvaneObjects();
    // Freed with the application, before the objects it depends on go.
    qAddPostRoutine(&Vell_FreeCorvaneObjects);
    Oxal_RegisterScriptModule(std::make_shared<TVell_PropertyScriptModule>());
    // A card opened by its kind alone does not know the owner; the card reads
    // it with the property.
    registry.AddWindow(VellKind_AProperty, [](const QVariant &key) { Vell_OpenPropertyCard(0, key.toInt(), 0); });
    // toInt gives 0 for a key that holds no number, and that 0 is passed on as the ID.
    registry.AddWindow(VellKind_AReas, [](const QVariant &key) { Vell_OpenRealEstateCard(key.toInt(), 0); });
    // The card takes the kind and the branch from its row.
    registry.AddWindow(VellKind_KthmaOneDirect, [](const QVariant &key) {
        Vell_ShowKthmaOneDirect(0, key.toInt(), TKthmaOneDirectF::KindDirector);
    });
    TVell_PropertyRoutes &routes = registry.Routes.Property;
    setupPersonPages();
    registry.AddWindow(VellKind_AllCVRP, [](const QVariant &) { Vell_ShowAllCVRP(nullptr, QString(), 0, 0); });
    // The route asks for the search mode by name, while the window entry above passes a plain 0;
    // neither names a caller or a debtor code.
    routes.Vell_ShowAllCVRP.Fill([] { Vell_ShowAllCVRP(nullptr, QString(), TVell_AllCVRPF::ModeSearch, 0); });
    registry.AddWindow(VellKind_KthmaDecl, [](const QVariant &key) { Vell_ShowKthmaDecl(key.toInt()); });
    // A function whose parameters match the route is filled in directly; a lambda is used where
    // fixed arguments have to be supplied.
    routes.Vell_NewKthmaDecl.Fill(&Vell_NewKthmaDecl);
    routes.Vell_ShowKthmaDecl.Fill(&Vell_ShowKthmaDecl);
    registry.AddWindow(VellKind_KthmaSelDecl, [](const QVariant &) { Vell_ShowKthmaSelDecl(); });
    routes.Vell_ShowKthmaSelDecl.Fill(&Vell_ShowKthmaSelDecl);
    // The key here is the case's, not a declaration's.
    registry.AddWindow(VellKind_KthmaCaseDecls, [](const QVariant &key) { Vell_ShowCaseKthmaDecls(key.toInt()); });
    routes.Vell_ShowCaseKthmaDecls.Fill(&Vell_ShowCaseKthmaDecls);
    routes.Vell_ShowKthmaDeclPrint.Fill(&Vell_ShowKthmaDeclPrint);
    routes.Vell_ShowKthmaPayPrint.Fill(&Vell_ShowKthmaPayPrint);
    routes.Vell_ShowKthmaCopy.Fill(&Vell_ShowKthmaCopy);
    registry.AddWindow(VellKind_KthmaSettings, [](const QVariant &) { Vell_ShowKthmaSettings(); });
    routes.Vell_ShowKthmaSettings.Fill(&Vell_ShowKthmaSettings);
    registry.AddWindow(VellKind_KthmaDirectors, [](const QVariant &) { Vell_ShowKthmaDirectors(); });
    routes.Vell_ShowKthmaDirectors.Fill(&Vell_ShowKthmaDirectors);
    registry.AddWindow(VellKind_KthmaAllPlhrex, [](const QVariant &) { Vell_ShowKthmaAllPlhrex(); });
    routes.Vell_ShowKthmaAllPlhrex.Fill(&Vell_ShowKthmaAllPlhrex);
    registry.AddWindow(VellKind_SelProp, [](const QVariant &) { Vell_ShowSelProp(QString(), nullptr); });
    // The route has no arguments, so the search opens with an empty message and no caller to hand
    // to its list.
    routes.Vell_ShowSelProp.Fill([] { Vell_ShowSelProp(QString(), nullptr); });
    registry.AddWindow(VellKind_SelRealEstate, [](const QVariant &) { Vell_ShowSelRealEstate(QString(), nullptr); });
    routes.Vell_ShowSelRealEstate.Fill([] { Vell_ShowSelRealEstate(QString(), nullptr); });
    // A list opened by its kind alone offers the choice of a set.
    registry.AddWindow(VellKind_AllProp, [](const QVariant &) { Vell_ShowAllProp(-1, -1, QString(), nullptr); });
    registry.AddWindow(VellKind_AllRealEstate,
                       [](const QVariant &) { Vell_ShowAllRealEstate(-1, -1, QString(), nullptr); });
    // Unlike the opening by kind, which passes -1 for both, the route carries a set that already
    // exists and its count.
    routes.Vell_ShowAllProp.Fill([](int setID, int count) { Vell_ShowAllProp(setID, count, QString(), nullptr); });
    routes.Vell_ShowAllRealEstate.Fill(
        [](int setID, int count) { Vell_ShowAllRealEstate(setID, count, QString(), nullptr); });
}
