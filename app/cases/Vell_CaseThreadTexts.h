#pragma once

class TOxalDataSet;
class TOxalStrings;
class QString;

// The texts of a case's threads, each with its thread ID: "[000]  Γενικό
// Νήμα" (ID 0) first, then "[" + the thread's number in three digits + "]  "
// + its description, in the table's order.
void Vell_Fill_ThreadTexts(TOxalStrings &List, const TOxalDataSet &Threads);
// The texts of a case's opponents, each with its person ID: "Ανεξάρτητο
// α/Αντίδικο Νήμα" (ID 0) first, then "(ID) name (father's name)".
void Vell_Fill_ThreadAntiTexts(TOxalStrings &List, const TOxalDataSet &Opponents);
// The text of the ID in a list filled above; empty for an ID not in it.
QString Vell_ThreadListText(const TOxalStrings &List, int ID);
