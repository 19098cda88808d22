#pragma once

#include <QString>

// The collection creditors whose cases carry data of their own on the case
// card, by their creditor codes in the collection settings. The two telecom
// creditors take the two codes that no other creditor of the settings uses.
namespace YpRecCreditor {
constexpr int Corvane = 143;
constexpr int TarnwellCorvane = 144;
constexpr int Fenmark = 145;
constexpr int Telvar = 149;
constexpr int Quenby = 141;
} // namespace YpRecCreditor

// The page a case card adds for the case's main customer.
enum class TYpRecCreditorPage { None, Fenmark, Corvane, Telecom };

// Whether the customer is the configured customer of the creditor; an
// unconfigured creditor (customer 0) matches nobody.
bool Vell_IsCreditorCustomer(int CreditorCode, int CustomerID);
// Fenmark first, then Tarnwell-Corvane, then either telecom creditor.
TYpRecCreditorPage Vell_CreditorPageOf(int CustomerID);
// The person field holding the bank's customer number (CIF) for the cases of
// the customer; empty when its cases have no CIF swap.
QString Vell_CorvaneCifField(int CustomerID);
