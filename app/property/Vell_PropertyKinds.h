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
inline constexpr int VellKind_KthmaSettings = 870;  // the cadastral settings
inline constexpr int VellKind_KthmaDirectors = 871; // the branch directors
inline constexpr int VellKind_KthmaOneDirect = 872; // one representative, key its ID
inline constexpr int VellKind_KthmaDecl = 873;      // one cadastral declaration
inline constexpr int VellKind_KthmaFoundDecls = 874;
inline constexpr int VellKind_KthmaAllPlhrex = 875; // the office's attorneys
inline constexpr int VellKind_KthmaSelPlhrex = 876; // the attorney picker
inline constexpr int VellKind_KthmaSelDecl = 877;   // the declaration search
inline constexpr int VellKind_KthmaCaseDecls = 878; // the declarations of one case
inline constexpr int VellKind_KthmaDeclPrint = 879;
inline constexpr int VellKind_KthmaDeclCopy = 880;
inline constexpr int VellKind_KthmaPayPrint = 881;  // the payment-form print

inline const QList<TOxalWindowKind> &Vell_PropertyKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_AllCVRP", VellKind_AllCVRP},         {"VellKind_AProperty", VellKind_AProperty},
        {"VellKind_AReas", VellKind_AReas},             {"VellKind_SelProp", VellKind_SelProp},
        {"VellKind_SelRealEstate", VellKind_SelRealEstate}, {"VellKind_AllProp", VellKind_AllProp},
        {"VellKind_AllRealEstate", VellKind_AllRealEstate}, {"VellKind_KthmaSettings", VellKind_KthmaSettings},
        {"VellKind_KthmaDirectors", VellKind_KthmaDirectors}, {"VellKind_KthmaOneDirect", VellKind_KthmaOneDirect},
        {"VellKind_KthmaDecl", VellKind_KthmaDecl},       {"VellKind_KthmaFoundDecls", VellKind_KthmaFoundDecls},
        {"VellKind_KthmaAllPlhrex", VellKind_KthmaAllPlhrex}, {"VellKind_KthmaSelPlhrex", VellKind_KthmaSelPlhrex},
        {"VellKind_KthmaSelDecl", VellKind_KthmaSelDecl}, {"VellKind_KthmaCaseDecls", VellKind_KthmaCaseDecls},
        {"VellKind_KthmaDeclPrint", VellKind_KthmaDeclPrint}, {"VellKind_KthmaDeclCopy", VellKind_KthmaDeclCopy},
        {"VellKind_KthmaPayPrint", VellKind_KthmaPayPrint},
    };
    return kinds;
}
