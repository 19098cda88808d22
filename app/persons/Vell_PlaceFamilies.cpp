/*
 * Describes the three registers of places kept in T_MPL as constant data, one TVell_PlaceFamily
 * for each. The windows and cards take a family by reference and read kinds, captions, settings
 * sections, grid files and report names from it instead of branching on the register. Each
 * description is built on the first call of its function and stays at the same address until the
 * program ends, so callers may keep the reference.
 */
#include "Vell_PlaceFamilies.h"

using namespace Qt::StringLiterals;

// Kind is an integer of the family's own, so it is put straight into the text and the statement
// needs no parameters. For the courts it ends in "where MPL_KIND=1 order by MPL_SNAME".
QString TVell_PlaceFamily::AllRowsSql() const
{
    return u"select * from T_MPL where MPL_KIND=%1 order by MPL_SNAME"_s.arg(Kind);
}

const TVell_PlaceFamily &Vell_CourtsFamily()
{
    // The values are matched to the struct's members by position alone. A member added or moved in
    // TVell_PlaceFamily has to be added or moved here and in the other two families too, or
    // neighbouring strings change places without a compile error.
    static const TVell_PlaceFamily family{1,
                                          24,
                                          VellKind_CourtsRegister,
                                          VellKind_CourtsPicker,
                                          VellKind_CourtCard,
                                          u"Διαχείριση Δικαστηρίων"_s,
                                          u"Επιλογή Δικαστηρίου"_s,
                                          u"COURTS"_s,
                                          u"COURTS"_s,
                                          u"Def_Courts_Grid"_s,
                                          u"Get_Courts_Grid"_s,
                                          false,
                                          u"Zeph_Courts.fr3"_s,
                                          u"Vell_Courts.fr3"_s,
                                          u"Κατάλογος Καταχωρημένων Δικαστηρίων"_s,
                                          u"Δικαστήριο"_s};
    return family;
}

// Unlike the courts, the register and the picker have separate settings sections here, and the
// layout flag is on.
const TVell_PlaceFamily &Vell_TaxOfficesFamily()
{
    // The register's caption writes its O and Y in Latin letters.
    static const TVell_PlaceFamily family{2,
                                          25,
                                          VellKind_TaxOfficesRegister,
                                          VellKind_TaxOfficesPicker,
                                          VellKind_TaxOfficeCard,
                                          u"Διαχείριση Δ.O.Y."_s,
                                          u"Επιλογή Δ.Ο.Υ."_s,
                                          u"DEF_TAXOFFICES"_s,
                                          u"SEL_TAXOFFICES"_s,
                                          u"Def_TaxOff_Grid"_s,
                                          u"Get_TaxOff_Grid"_s,
                                          true,
                                          u"Zeph_TaxOff.fr3"_s,
                                          u"Vell_TaxOff.fr3"_s,
                                          u"Κατάλογος Καταχωρημένων Δ.Ο.Υ."_s,
                                          u"Ονομασία"_s};
    return family;
}

const TVell_PlaceFamily &Vell_LandRegsFamily()
{
    // This family's MPL_KIND is 4, so the kinds do not run on from the tax offices' 2. Register
    // and picker name the same section, grid file and report, so a change to one of these files
    // shows in both windows.
    static const TVell_PlaceFamily family{4,
                                          59,
                                          VellKind_LandRegsRegister,
                                          VellKind_LandRegsPicker,
                                          VellKind_LandRegCard,
                                          u"Διαχείριση Υποθ/κείων-Κτημ/κών Γραφείων"_s,
                                          u"Επιλογή Υποθ/κείου"_s,
                                          u"LANDREG"_s,
                                          u"LANDREG"_s,
                                          u"LandReg_Grid"_s,
                                          u"LandReg_Grid"_s,
                                          true,
                                          u"Vell_LandReg.fr3"_s,
                                          u"Vell_LandReg.fr3"_s,
                                          u"Κατάλογος Καταχωρημένων Υποθ/κείων /  Κτημ.Γραφείων"_s,
                                          u"Ονομασία"_s};
    return family;
}
