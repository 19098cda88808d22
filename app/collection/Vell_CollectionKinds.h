#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// The window kinds of debt collection; its windows join as they are built.
inline constexpr int VellKind_CollSettings = 321; // the collection settings, key 0
inline constexpr int VellKind_CaseSetToUser = 496; // assigning a case set to a handler, key 0
inline constexpr int VellKind_CasesPart = 418; // the distribution of cases to handlers, key 0
inline constexpr int VellKind_CollFindSame = 416; // the same-debtor finder, key 0
inline constexpr int VellKind_CollCaseSpecMoves = 320; // the cases with special moves, key 0
inline constexpr int VellKind_PrCollRel = 914; // the print of a creditor's action codes, key 0
// The editor of one creditor's action codes: this + the creditor code, key 0.
inline constexpr int VellKind_CollCustEnTypesBase = 2000;
inline constexpr int VellKind_AllYpColl = 314; // the collection workbench, key 0
inline constexpr int VellKind_CollProcess = 316; // the collection progress of case sets, key 0
// The case sets with collection statistics, key 0; apart from 312, which the
// user-rights print keeps, so that neither opener is handed the other window.
inline constexpr int VellKind_CollCaseSetDisp = 1312;
// The editor of one aggregate group, stand-alone and modal. The lock
// holder's window, which a refused lock of the settings opens, takes 99999.
inline constexpr int VellKind_CollSettEd = 99997;

inline const QList<TOxalWindowKind> &Vell_CollectionKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_CollSettings", VellKind_CollSettings},
        {"VellKind_CaseSetToUser", VellKind_CaseSetToUser},
        {"VellKind_CasesPart", VellKind_CasesPart},
        {"VellKind_CollFindSame", VellKind_CollFindSame},
        {"VellKind_CollCaseSpecMoves", VellKind_CollCaseSpecMoves},
        {"VellKind_AllYpColl", VellKind_AllYpColl},
        {"VellKind_CollCaseSetDisp", VellKind_CollCaseSetDisp},
        {"VellKind_CollProcess", VellKind_CollProcess},
        {"VellKind_CollSettEd", VellKind_CollSettEd},
        {"VellKind_PrCollRel", VellKind_PrCollRel},
        {"VellKind_CollCustEnTypes140", VellKind_CollCustEnTypesBase + 140},
        {"VellKind_CollCustEnTypes141", VellKind_CollCustEnTypesBase + 141},
        {"VellKind_CollCustEnTypes142", VellKind_CollCustEnTypesBase + 142},
        {"VellKind_CollCustEnTypes143", VellKind_CollCustEnTypesBase + 143},
        {"VellKind_CollCustEnTypes144", VellKind_CollCustEnTypesBase + 144},
        {"VellKind_CollCustEnTypes145", VellKind_CollCustEnTypesBase + 145},
        {"VellKind_CollCustEnTypes146", VellKind_CollCustEnTypesBase + 146},
        {"VellKind_CollCustEnTypes147", VellKind_CollCustEnTypesBase + 147},
        {"VellKind_CollCustEnTypes148", VellKind_CollCustEnTypesBase + 148},
        {"VellKind_CollCustEnTypes150", VellKind_CollCustEnTypesBase + 150},
        {"VellKind_CollCustEnTypes160", VellKind_CollCustEnTypesBase + 160},
        {"VellKind_CollCustEnTypes170", VellKind_CollCustEnTypesBase + 170},
        {"VellKind_CollCustEnTypes174", VellKind_CollCustEnTypesBase + 174},
        {"VellKind_CollCustEnTypes901", VellKind_CollCustEnTypesBase + 901},
        {"VellKind_CollCustEnTypes902", VellKind_CollCustEnTypesBase + 902},
        {"VellKind_CollCustEnTypes903", VellKind_CollCustEnTypesBase + 903},
    };
    return kinds;
}
