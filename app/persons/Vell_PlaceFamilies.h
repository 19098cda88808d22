#pragma once

#include <Oxal_WindowKind.h>

#include <QList>
#include <QString>

// The registers of places kept in T_MPL: courts, tax offices, and land
// registries with cadastral offices. Each has a register window, a picker
// and a card; the three are one family and differ in what is written here.
inline constexpr int VellKind_CourtsRegister = 602;
inline constexpr int VellKind_CourtCard = 603;
inline constexpr int VellKind_CourtsPicker = 604;
inline constexpr int VellKind_TaxOfficesRegister = 605;
inline constexpr int VellKind_TaxOfficesPicker = 606;
inline constexpr int VellKind_TaxOfficeCard = 607;
inline constexpr int VellKind_LandRegCard = 633;
inline constexpr int VellKind_LandRegsRegister = 634;
inline constexpr int VellKind_LandRegsPicker = 635;

inline const QList<TOxalWindowKind> &Vell_PersonsKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_CourtsRegister", VellKind_CourtsRegister},
        {"VellKind_CourtCard", VellKind_CourtCard},
        {"VellKind_CourtsPicker", VellKind_CourtsPicker},
        {"VellKind_TaxOfficesRegister", VellKind_TaxOfficesRegister},
        {"VellKind_TaxOfficesPicker", VellKind_TaxOfficesPicker},
        {"VellKind_TaxOfficeCard", VellKind_TaxOfficeCard},
        {"VellKind_LandRegCard", VellKind_LandRegCard},
        {"VellKind_LandRegsRegister", VellKind_LandRegsRegister},
        {"VellKind_LandRegsPicker", VellKind_LandRegsPicker},
    };
    return kinds;
}

struct TVell_PlaceFamily
{
    int Kind;           // MPL_KIND
    int TableID;        // rights, locks and change notices
    int RegisterKind;
    int PickerKind;
    int CardKind;
    QString RegisterCaption;
    QString PickerCaption;
    QString RegisterSection;
    QString PickerSection;
    QString RegisterGridFile;   // in the private folder, without ".dat"
    QString PickerGridFile;
    bool StoreLayoutOnClose;
    QString RegisterReport;
    QString PickerReport;
    QString ReportTitle;
    QString NameCaption;        // the name column's caption

    bool IsRegisterKind(int windowKind) const { return windowKind == RegisterKind; }
    // Every row of the family, before the first search.
    QString AllRowsSql() const;
};

const TVell_PlaceFamily &Vell_CourtsFamily();
const TVell_PlaceFamily &Vell_TaxOfficesFamily();
const TVell_PlaceFamily &Vell_LandRegsFamily();
