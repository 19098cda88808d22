/*
 * Opens the register and picker windows of courts, tax offices and land registries. Each entry
 * point first tries to bring forward an open window of its kind and creates one only when there is
 * none. One window class per family serves both uses, told apart by the kind passed to its
 * creator; openRegister and openPicker then finish the set-up from the family's data.
 */
#include "Vell_MPlacesF.h"

#include "Vell_PlaceFamilies.h"

#include <OxalGlobals.h>
#include <Oxal_Menus.h>
#include <Oxal_WindLib.h>

#include <QLineEdit>

namespace {

// An open window of the kind is brought forward instead.
bool showOpen(int kind)
{
    TOxalFormF *open = nullptr;
    return ShowOpenWindow(kind, 0, open);
}

void openRegister(TVell_MPlacesF *window)
{
    // The creator may give no window; then nothing is shown.
    if (!window)
        return;
    window->SetBasCaption(window->Family().RegisterCaption);
    window->NewL->setEnabled(Perm_InsertAllowed(window->Family().TableID));
    window->ReadPosSize_FromIni();
    window->show();
}

void openPicker(TVell_MPlacesF *window, const QString &caption, TOxalFormF *caller)
{
    if (!window)
        return;
    // The caller is recorded before the picker is shown, so a choice has somewhere to go from the
    // start. Without a caller the kind is 0.
    window->CallBackWind = caller;
    window->CallBackWindKind = caller ? caller->internWindKind : 0;
    window->SetBasCaption(caption.isEmpty() ? window->Family().PickerCaption : caption);
    window->NewL->setEnabled(Perm_InsertAllowed(window->Family().TableID));
    window->ReadPosSize_FromIni();
    window->show();
    // Focus is set after show, so that typing goes straight into the search field.
    window->KeyAsk->setFocus();
}

} // namespace

void Vell_ShowCourts()
{
    if (!showOpen(VellKind_CourtsRegister))
        openRegister(TMDikastF::CreateMDIMDikast(VellKind_CourtsRegister));
}

void Vell_SelectCourt(const QString &caption, TOxalFormF *caller)
{
    if (!showOpen(VellKind_CourtsPicker))
        openPicker(TMDikastF::CreateMDIMDikast(VellKind_CourtsPicker), caption, caller);
}

void Vell_ShowTaxOffices()
{
    if (!showOpen(VellKind_TaxOfficesRegister))
        openRegister(TAllDOYF::CreateMDI_AllDOY(VellKind_TaxOfficesRegister));
}

void Vell_SelectTaxOffice(const QString &caption, TOxalFormF *caller)
{
    if (!showOpen(VellKind_TaxOfficesPicker))
        openPicker(TAllDOYF::CreateMDI_AllDOY(VellKind_TaxOfficesPicker), caption, caller);
}

void Vell_ShowLandRegs()
{
    if (!showOpen(VellKind_LandRegsRegister))
        openRegister(TMLandRegF::CreateMDIMLandReg(VellKind_LandRegsRegister));
}

void Vell_SelectLandReg(const QString &caption, TOxalFormF *caller)
{
    if (!showOpen(VellKind_LandRegsPicker))
        openPicker(TMLandRegF::CreateMDIMLandReg(VellKind_LandRegsPicker), caption, caller);
}
