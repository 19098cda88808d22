#pragma once

#include <QString>

class TOxalScript;
class TScriptDbRoad;

// What a script run reaches of a direct road, under `prefix` ("RTC_",
// "RTO_"): each set as the prefix and its object name from character
// `nameStart` on (counted from 0), the update, general and two read
// transactions, the description of the last multi-table write, and the
// road's functions: GetNewRecID, StoreTableDataToFile,
// RestoreTableDataFromFile, MultiUpd and the three MultiUpdCurrData. Every
// failure of the database reaches the script as an EDatabaseError.
void Vell_DeclareDbRoad(TOxalScript &script, TScriptDbRoad &road, const QString &prefix, int nameStart);

// The file functions of the middleware road's client queries:
// StoreTableDataToFile and RestoreTableDataFromFile, in the direct road's file form.
void Vell_DeclareClientQueryFiles(TOxalScript &script);
