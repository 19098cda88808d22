#pragma once

#include <Oxal_WindowKind.h>

#include <QList>

inline constexpr int VellKind_MChrono = 622; // the work timers
inline constexpr int VellKind_MTokoi = 505;  // the interest on one amount
inline constexpr int VellKind_ListPrice = 905;       // the price lists
inline constexpr int VellKind_SelectPriceList = 997; // the price-list picker
inline constexpr int VellKind_MTokoiPlus = 504; // the interest worksheet
inline constexpr int VellKind_EnshmaTotals = 920; // the stock of fee stamps
inline constexpr int VellKind_OneLGPer = 182;      // the new ledger period dialog
inline constexpr int VellKind_StudCustEco = 615;  // the economic totals per customer or opponent
inline constexpr int VellKind_StudApasx = 616;    // the study of time spent
inline constexpr int VellKind_EnshmaDocs = 921;   // the list of stamp purchases
inline constexpr int VellKind_OneEnshmaDoc = 922; // the card of one stamp purchase
inline constexpr int VellKind_EnshmaSettings = 925; // the stamp settings
inline constexpr int VellKind_LGSettings = 197;    // the ledger's settings
inline constexpr int VellKind_NewLGDoc = 286;      // the chooser of a new document's kind
inline constexpr int VellKind_LGDoc = 178;         // the general ledger document
inline constexpr int VellKind_LGDocCase = 179;     // the general ledger document with its case panel
inline constexpr int VellKind_WiDoT1 = 180;        // the step-by-step ledger document
inline constexpr int VellKind_LGCustCredit = 296;  // a customer's payment spread over the cases
inline constexpr int VellKind_LastLGDocs = 904;    // the ledger documents opened last
inline constexpr int VellKind_GetLGMoves = 176;    // the criteria of the ledger move search
inline constexpr int VellKind_AllLGMoves = 177;    // the ledger moves found
inline constexpr int VellKind_OneLGMoves = 183;    // the journal of one account
inline constexpr int VellKind_PrExLGMoves = 623;   // the ledger prints
inline constexpr int VellKind_CreateCustDebits = 198; // the customers' charges carried into the ledger

inline const QList<TOxalWindowKind> &Vell_LedgerKinds()
{
    static const QList<TOxalWindowKind> kinds = {
        {"VellKind_MChrono", VellKind_MChrono},
        {"VellKind_MTokoi", VellKind_MTokoi},
        {"VellKind_ListPrice", VellKind_ListPrice},
        {"VellKind_SelectPriceList", VellKind_SelectPriceList},
        {"VellKind_MTokoiPlus", VellKind_MTokoiPlus},
        {"VellKind_EnshmaTotals", VellKind_EnshmaTotals},
        {"VellKind_OneLGPer", VellKind_OneLGPer},
        {"VellKind_StudCustEco", VellKind_StudCustEco},
        {"VellKind_StudApasx", VellKind_StudApasx},
        {"VellKind_EnshmaDocs", VellKind_EnshmaDocs},
        {"VellKind_OneEnshmaDoc", VellKind_OneEnshmaDoc},
        {"VellKind_EnshmaSettings", VellKind_EnshmaSettings},
        {"VellKind_LGSettings", VellKind_LGSettings},
        {"VellKind_NewLGDoc", VellKind_NewLGDoc},
        {"VellKind_LGDoc", VellKind_LGDoc},
        {"VellKind_LGDocCase", VellKind_LGDocCase},
        {"VellKind_WiDoT1", VellKind_WiDoT1},
        {"VellKind_LGCustCredit", VellKind_LGCustCredit},
        {"VellKind_LastLGDocs", VellKind_LastLGDocs},
        {"VellKind_GetLGMoves", VellKind_GetLGMoves},
        {"VellKind_AllLGMoves", VellKind_AllLGMoves},
        {"VellKind_OneLGMoves", VellKind_OneLGMoves},
        {"VellKind_PrExLGMoves", VellKind_PrExLGMoves},
        {"VellKind_CreateCustDebits", VellKind_CreateCustDebits},
    };
    return kinds;
}
