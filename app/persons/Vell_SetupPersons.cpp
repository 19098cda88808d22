/*
 * Connects the person and reference-register windows to the rest of the program through one
 * TVell_Registry. Windows are entered under a window kind and opened with a QVariant key, while
 * routes are typed functions that other code calls directly. Where a function's parameters differ
 * from those of its route, a small lambda reorders them or fills them in. Nothing opens during
 * setup, as the lambdas run only when a window or route is asked for. Vell_SetupPersons drives the
 * steps and passes the whole registry to those that add windows, but just the persons routes to
 * the others.
 */
#include "Vell_SetupPersons.h"

#include "Vell_AnAddrmapF.h"
#include "Vell_EnTypesF.h"
#include "Vell_Fields.h"
#include "Vell_GetCatEnQ1F.h"
#include "Vell_GetPersF.h"
#include "Vell_GetUserF.h"
#include "Vell_MPlacesF.h"
#include "Vell_OneAntiF.h"
#include "Vell_OneCustF.h"
#include "Vell_OneLspF.h"
#include "Vell_PersonCards.h"
#include "Vell_PlaceFamilies.h"
#include "Vell_PlaceRecF.h"
#include "Vell_UsrDefF.h"
#include "Vell_CatVarF.h"
#include "Vell_PrTreeCodeF.h"

#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

using TPicker = void (*)(const QString &caption, TOxalFormF *caller);

// The pickers take the caption first; their routes take the calling window first.
void fillPicker(TVell_Route<void(TOxalFormF *, const QString &)> &route, TPicker picker)
{
    // The lambda holds its own copy of the picker pointer, because the route is called long after
    // this function has returned.
    route.Fill([picker](TOxalFormF *caller, const QString &caption) { picker(caption, caller); });
}

void setupPlaces(TVell_Registry &registry)
{
    // A register has no record of its own to open, so its key is ignored; the cards below read the
    // key as the record ID. A key that does not convert to a number arrives there as 0.
    registry.AddWindow(VellKind_CourtsRegister, [](const QVariant &) { Vell_ShowCourts(); });
    registry.AddWindow(VellKind_TaxOfficesRegister, [](const QVariant &) { Vell_ShowTaxOffices(); });
    registry.AddWindow(VellKind_LandRegsRegister, [](const QVariant &) { Vell_ShowLandRegs(); });
    registry.AddWindow(VellKind_CourtCard, [](const QVariant &key) { Vell_ShowCourtCard(key.toInt()); });
    registry.AddWindow(VellKind_TaxOfficeCard, [](const QVariant &key) { Vell_ShowTaxOfficeCard(key.toInt(), {}); });
    registry.AddWindow(VellKind_LandRegCard, [](const QVariant &key) { Vell_ShowLandRegCard(key.toInt()); });
    // This must stay a reference: filling a copy would leave the registry's own routes empty.
    TVell_PersonsRoutes &routes = registry.Routes.Persons;
    routes.Vell_ShowCourts.Fill(&Vell_ShowCourts);
    routes.Vell_ShowTaxOffices.Fill(&Vell_ShowTaxOffices);
    routes.Vell_ShowLandRegs.Fill(&Vell_ShowLandRegs);
    fillPicker(routes.Vell_SelectCourt, &Vell_SelectCourt);
    fillPicker(routes.Vell_SelectTaxOffice, &Vell_SelectTaxOffice);
    fillPicker(routes.Vell_SelectLandReg, &Vell_SelectLandReg);
}

void setupEnTypesAndUsers(TVell_Registry &registry)
{
    registry.AddWindow(TEnTypesF::WindowKind, [](const QVariant &) { Vell_DefineEnTypes(); });
    TVell_PersonsRoutes &routes = registry.Routes.Persons;
    routes.Vell_DefineEnTypes.Fill(&Vell_DefineEnTypes);
    fillPicker(routes.Vell_SelectUser, &Vell_SelectUser);
    // The modal picker returns a result, so it cannot go through fillPicker, which takes only
    // pickers returning void.
    routes.Vell_SelectUserModal.Fill(
        [](TOxalFormF *caller, const QString &caption) { return Vell_SelectUserModal(caption, caller); });
    routes.Vell_QuickSelectEnType.Fill(&Vell_QuickSelectEnType);
}

void setupCategories(TVell_PersonsRoutes &routes)
{
    routes.Vell_DefineVarCateg.Fill(&Vell_DefineVarCateg);
    // The route has the calling window first and the list last, while the function wants caption,
    // list, caller. The modal variant below also passes the preselected ID and hands back the
    // result.
    routes.Vell_SelectVarCateg.Fill([](TOxalFormF *caller, const QString &caption, int subCategory) {
        Vell_SelectVarCateg(caption, subCategory, caller);
    });
    routes.Vell_SelectVarCategModal.Fill(
        [](TOxalFormF *caller, const QString &caption, int subCategory, int preselected) {
            return Vell_SelectVarCategModal(caption, subCategory, preselected, caller);
        });
    routes.Vell_ShowPrTreeCode.Fill(&Vell_ShowPrTreeCode);
}

void setupOtherPersonsCard(TVell_Registry &registry)
{
    Vell_RegisterOtherPersonCards();
    // The key carries only the person's ID, so the window is opened through Vell_OpenPersonCard,
    // as the party cards' windows are in registerPartyCard.
    registry.AddWindow(TOneLspF::WindowKind, [](const QVariant &key) { Vell_OpenPersonCard(key.toInt()); });
    TVell_PersonsRoutes &routes = registry.Routes.Persons;
    routes.Vell_OpenPersonCard.Fill(&Vell_OpenPersonCard);
    routes.Vell_OpenPersonCardByKind.Fill(&Vell_OpenPersonCardByKind);
    routes.Vell_NewOtherPerson.Fill(&Vell_NewOtherPerson);
}

// An open card of the person comes forward, otherwise one is created.
template <class Card>
void registerPartyCard(TVell_Registry &registry, int PersonKind)
{
    // The opener is filed under the person kind, but open windows are looked up by
    // Card::WindowKind and ID. The lambda captures nothing: the kind given to CreatePersRec is the
    // one passed at call time, not the outer PersonKind.
    Vell_SetPersonCardOpener(PersonKind, [](int id, bool natural, int personKind) {
        TOxalFormF *open = nullptr;
        if (!ShowOpenWindow(Card::WindowKind, id, open))
            Card::CreatePersRec(Card::WindowKind, natural, personKind, id);
    });
    // The key does not say whether the person is natural or of which kind, both of which
    // CreatePersRec needs, so this goes by ID through Vell_OpenPersonCard instead of creating the
    // card here.
    registry.AddWindow(Card::WindowKind, [](const QVariant &key) { Vell_OpenPersonCard(key.toInt()); });
}

void setupPartyCards(TVell_Registry &registry)
{
    TVell_PersonsRoutes &routes = registry.Routes.Persons;
    routes.Vell_ShowAddrMap.Fill(&Vell_ShowAddrMap);
    registerPartyCard<TOneCustF>(registry, TOneCustF::KindCustomer);
    registerPartyCard<TOneAntiF>(registry, TOneAntiF::KindOpponent);
    routes.Vell_NewCustomer.Fill(&Vell_NewCustomer);
    routes.Vell_NewOpponent.Fill(&Vell_NewOpponent);
}

void setupPersonSearch(TVell_PersonsRoutes &routes)
{
    routes.Vell_ShowPersonSearch.Fill(&Vell_ShowPersonSearch);
    routes.Vell_ShowCustPicker.Fill(&Vell_ShowCustPicker);
    routes.Vell_ShowAntiPicker.Fill(&Vell_ShowAntiPicker);
    routes.Vell_ShowLspPicker.Fill(&Vell_ShowLspPicker);
}

} // namespace

void Vell_SetupPersons(TVell_Registry &registry)
{
    // The holder passes an ID alone, so the second argument of Get_UserDefName is fixed at 0 here.
    registry.ApplInfo().Holders_Info.Get_UserDefName_Holder = [](qint32 id) { return Get_UserDefName(id, 0); };
    registry.ApplInfo().Holders_Info.Get_FieldCaption_Holder = &Vell_GetFieldCaption;
    registry.AddWindow(TUsrDefF::WindowKind, [](const QVariant &) { Vell_ShowUsrDefine(); });
    registry.Routes.Persons.Vell_ShowUsrDefine.Fill(&Vell_ShowUsrDefine);
    setupCategories(registry.Routes.Persons);
    setupPlaces(registry);
    setupEnTypesAndUsers(registry);
    setupOtherPersonsCard(registry);
    setupPartyCards(registry);
    setupPersonSearch(registry.Routes.Persons);
}
