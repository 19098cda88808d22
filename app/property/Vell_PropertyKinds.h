#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

// The window kinds of properties and cadastral declarations.
inline constexpr int VellKind_AllCVRP = 417;        // the creditor's property records
inline constexpr int VellKind_AProperty = 636;      // one property, key its ID
inline constexpr int VellKind_AReas = 637;          // one real estate, key its ID
inline constexpr int VellKind_SelProp = 638;        // the property search
inline constexpr int VellKind_SelRealEstate = 639;  // the real-estate search
inline constexpr int VellKind_AllProp = 640;        // a list of properties
inline constexpr int VellKind_AllRealEstate = 641;  // a list of real estate

inline const QList<TOxalWindowKind> &Vell_PropertyKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_AllCVRP", VellKind_AllCVRP},         {"VellKind_AProperty", VellKind_AProperty},
        {"VellKind_AReas", VellKind_AReas},             {"VellKind_SelProp", VellKind_SelProp},
        {"VellKind_SelRealEstate", VellKind_SelRealEstate}, {"VellKind_AllProp", VellKind_AllProp},
        {"VellKind_AllRealEstate", VellKind_AllRealEstate},
    };
    return kinds;
}
