#include "Vell_SetupPersons.h"

#include "Vell_AnAddrmapF.h"
#include "Vell_EnTypesF.h"
#include "Vell_Fields.h"
#include "Vell_GetACaseF.h"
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
#include "Vell_VarCategRoutines.h"

#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Registry.h>

#include <QObject>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

using TPicker = void (*)(const QString &caption, TOxalFormF *caller);

// A picker's routine takes the calling window and the caption, in that order.
TVell_ShowRoutines::TRoutine pickerRoutine(TPicker picker)
{
    return [picker](const QVariantList &args) {
        auto *caller = qobject_cast<TOxalFormF *>(args.value(0).value<QObject *>());
        picker(args.value(1).toString(), caller);
    };
}

void setupPlaces(TVell_Registry &registry)
{
    registry.AddWindow(VellKind_CourtsRegister, [](const QVariant &) { Vell_ShowCourts(); });
    registry.AddWindow(VellKind_TaxOfficesRegister, [](const QVariant &) { Vell_ShowTaxOffices(); });
    registry.AddWindow(VellKind_LandRegsRegister, [](const QVariant &) { Vell_ShowLandRegs(); });
    registry.AddWindow(VellKind_CourtCard, [](const QVariant &key) { Vell_ShowCourtCard(key.toInt()); });
    registry.AddWindow(VellKind_TaxOfficeCard, [](const QVariant &key) { Vell_ShowTaxOfficeCard(key.toInt(), {}); });
    registry.AddWindow(VellKind_LandRegCard, [](const QVariant &key) { Vell_ShowLandRegCard(key.toInt()); });
    TVell_ShowRoutines &routines = registry.ShowRoutines;
    routines.Add(u"Vell_ShowCourts"_s, [](const QVariantList &) { Vell_ShowCourts(); });
    routines.Add(u"Vell_ShowTaxOffices"_s, [](const QVariantList &) { Vell_ShowTaxOffices(); });
    routines.Add(u"Vell_ShowLandRegs"_s, [](const QVariantList &) { Vell_ShowLandRegs(); });
    routines.Add(u"Vell_SelectCourt"_s, pickerRoutine(&Vell_SelectCourt));
    routines.Add(u"Vell_SelectTaxOffice"_s, pickerRoutine(&Vell_SelectTaxOffice));
    routines.Add(u"Vell_SelectLandReg"_s, pickerRoutine(&Vell_SelectLandReg));
}

void setupEnTypesAndUsers(TVell_Registry &registry)
{
    registry.AddWindow(TEnTypesF::WindowKind, [](const QVariant &) { Vell_DefineEnTypes(); });
    TVell_ShowRoutines &routines = registry.ShowRoutines;
    routines.Add(u"Vell_DefineEnTypes"_s, [](const QVariantList &) { Vell_DefineEnTypes(); });
    routines.Add(u"Vell_SelectUser"_s, pickerRoutine(&Vell_SelectUser));
    // The modal picker answers in ModalResultInt.
    routines.Add(u"Vell_SelectUserModal"_s, [](const QVariantList &args) {
        Vell_SelectUserModal(args.value(1).toString(), qobject_cast<TOxalFormF *>(args.value(0).value<QObject *>()));
    });
    // The quick action-type picker: caption, calling window, purpose.
    routines.Add(u"Vell_QuickSelectEnType"_s, [](const QVariantList &args) {
        Vell_QuickSelectEnType(args.value(0).toString(), qobject_cast<TVell_FormF *>(args.value(1).value<QObject *>()),
                               args.value(2).toInt());
    });
}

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

// An open card of the person comes forward, otherwise one is created.
template <class Card>
void registerPartyCard(TVell_Registry &registry, int PersonKind)
{
    Vell_SetPersonCardOpener(PersonKind, [](int id, bool natural, int personKind) {
        TOxalFormF *open = nullptr;
        if (!ShowOpenWindow(Card::WindowKind, id, open))
            Card::CreatePersRec(Card::WindowKind, natural, personKind, id);
    });
    registry.AddWindow(Card::WindowKind, [](const QVariant &key) { Vell_OpenPersonCard(key.toInt()); });
}

void setupPartyCards(TVell_Registry &registry)
{
    // The address map: the address ID and the person card it reports to.
    registry.ShowRoutines.Add(u"Vell_ShowAddrMap"_s, [](const QVariantList &args) {
        Vell_ShowAddrMap(args.value(0).toInt(), qobject_cast<TOxalFormF *>(args.value(1).value<QObject *>()));
    });
    registerPartyCard<TOneCustF>(registry, TOneCustF::KindCustomer);
    registerPartyCard<TOneAntiF>(registry, TOneAntiF::KindOpponent);
    registry.ShowRoutines.Add(u"Vell_NewCustomer"_s, [](const QVariantList &) { Vell_NewCustomer(); });
    registry.ShowRoutines.Add(u"Vell_NewOpponent"_s, [](const QVariantList &) { Vell_NewOpponent(); });
}

// The person pickers take their arguments as their callers hand them: the
// calling window wherever it stands, the caption as the first text, and the
// numbers in order (the search's person kind, or the other persons' window
// kind, before the button flags).
struct TPersonPickerArgs
{
    TOxalFormF *caller = nullptr;
    QString caption;
    QList<int> numbers;
};

TPersonPickerArgs personPickerArgs(const QVariantList &args)
{
    TPersonPickerArgs picked;
    bool captionSeen = false;
    for (const QVariant &arg : args) {
        if (arg.metaType().flags().testFlag(QMetaType::PointerToQObject))
            picked.caller = qobject_cast<TOxalFormF *>(arg.value<QObject *>());
        else if (arg.typeId() == QMetaType::QString && !captionSeen) {
            picked.caption = arg.toString();
            captionSeen = true;
        } else if (arg.canConvert<int>())
            picked.numbers.append(arg.toInt());
    }
    return picked;
}

void setupPersonSearch(TVell_ShowRoutines &routines)
{
    constexpr int pickOne = TGetPersF::ShowSelect;
    routines.Add(u"Vell_ShowPersonSearch"_s, [](const QVariantList &args) {
        const TPersonPickerArgs picked = personPickerArgs(args);
        Vell_ShowPersonSearch(picked.numbers.value(0, 1275), picked.caption, picked.numbers.value(1, pickOne),
                              picked.caller);
    });
    routines.Add(u"Vell_ShowCustPicker"_s, [](const QVariantList &args) {
        const TPersonPickerArgs picked = personPickerArgs(args);
        Vell_ShowCustPicker(picked.caption, picked.numbers.value(0, pickOne), picked.caller);
    });
    routines.Add(u"Vell_ShowAntiPicker"_s, [](const QVariantList &args) {
        const TPersonPickerArgs picked = personPickerArgs(args);
        Vell_ShowAntiPicker(picked.caption, picked.numbers.value(0, pickOne), picked.caller);
    });
    routines.Add(u"Vell_ShowLspPicker"_s, [](const QVariantList &args) {
        const TPersonPickerArgs picked = personPickerArgs(args);
        Vell_ShowLspPicker(picked.caption, picked.numbers.value(1, pickOne), picked.numbers.value(0), picked.caller);
    });
    routines.Add(u"Vell_SelectACase"_s, [](const QVariantList &args) {
        const TPersonPickerArgs picked = personPickerArgs(args);
        Vell_SelectACase(picked.caller, picked.caption);
    });
}

} // namespace

void Vell_SetupPersons(TVell_Registry &registry)
{
    registry.ApplInfo().Holders_Info.Get_UserDefName_Holder = [](qint32 id) { return Get_UserDefName(id, 0); };
    registry.AddWindow(TUsrDefF::WindowKind, [](const QVariant &) { Vell_ShowUsrDefine(); });
    registry.ShowRoutines.Add(QStringLiteral("Vell_ShowUsrDefine"), [](const QVariantList &) { Vell_ShowUsrDefine(); });
    Vell_RegisterVarCategRoutines(registry.ShowRoutines);
    setupPlaces(registry);
    setupEnTypesAndUsers(registry);
    setupOtherPersonsCard(registry);
    setupPartyCards(registry);
    setupPersonSearch(registry.ShowRoutines);
}
