#pragma once

#include "Vell_Route.h"

class TOxalFormF;
class TVell_FormF;

// What the persons and registers subsystem (the person cards and pickers,
// the registers of courts, tax offices and land registries, users, action
// types and variable categories) answers for the rest of the program. The
// non-modal pickers answer through the caller's CallBack with their window
// kind; the person pickers take button flags (bit 0 Select, bit 1 the card
// button, bit 3 Add, 0x200 hides the clear button).
struct TVell_PersonsRoutes : TVell_RouteGroup
{
    TVell_PersonsRoutes() : TVell_RouteGroup("persons") {}

    // Person kinds 0xFFFF for every kind.
    VELL_ROUTE(Vell_ShowPersonSearch, void(int PersonKinds, const QString &Caption, int Flags, TOxalFormF *Caller));
    VELL_ROUTE(Vell_ShowCustPicker, void(const QString &Caption, int Flags, TOxalFormF *Caller));
    VELL_ROUTE(Vell_ShowAntiPicker, void(const QString &Caption, int Flags, TOxalFormF *Caller));
    // The window kind fixes the person kind: 152 opponents' lawyers, 153
    // notaries, 154 bailiffs, 155 external lawyers, 160 contacts.
    VELL_ROUTE(Vell_ShowLspPicker, void(const QString &Caption, int Flags, int WindowKind, TOxalFormF *Caller));
    VELL_ROUTE(Vell_SelectCourt, void(TOxalFormF *Caller, const QString &Caption));
    VELL_ROUTE(Vell_SelectTaxOffice, void(TOxalFormF *Caller, const QString &Caption));
    VELL_ROUTE(Vell_SelectLandReg, void(TOxalFormF *Caller, const QString &Caption));
    VELL_ROUTE(Vell_SelectUser, void(TOxalFormF *Caller, const QString &Caption));
    // The modal result: 1 for a pick or a clear, the user in Var_Arr slot 0.
    VELL_ROUTE(Vell_SelectUserModal, int(TOxalFormF *Caller, const QString &Caption));
    VELL_ROUTE(Vell_QuickSelectEnType, void(const QString &Caption, TVell_FormF *Caller, int Purpose));
    VELL_ROUTE(Vell_DefineEnTypes, void());
    VELL_ROUTE(Vell_SelectVarCateg, void(TOxalFormF *Caller, const QString &Caption, int SubCategory));
    // The chosen category in ModalResultInt.
    VELL_ROUTE(Vell_SelectVarCategModal,
               int(TOxalFormF *Caller, const QString &Caption, int SubCategory, int PreselectedID));
    VELL_ROUTE(Vell_DefineVarCateg, void(int SubCategory));
    VELL_ROUTE(Vell_ShowPrTreeCode, void(int TableID));
    VELL_ROUTE(Vell_ShowCourts, void());
    VELL_ROUTE(Vell_ShowTaxOffices, void());
    VELL_ROUTE(Vell_ShowLandRegs, void());
    VELL_ROUTE(Vell_OpenPersonCard, void(int PersonID));
    VELL_ROUTE(Vell_OpenPersonCardByKind, void(int PersonID, int PersonKind, bool Natural));
    VELL_ROUTE(Vell_NewCustomer, void());
    VELL_ROUTE(Vell_NewOpponent, void());
    VELL_ROUTE(Vell_NewOtherPerson, void(int PersonKind));
    // A negative address ID names a free address of the card, by its number.
    VELL_ROUTE(Vell_ShowAddrMap, void(int AddressID, TOxalFormF *Card));
    VELL_ROUTE(Vell_ShowUsrDefine, void());
};
