#pragma once

#include <QtGlobal>

#include <memory>

class QComboBox;
class TOxalScript;
class TOxalScriptObjects;

// The groups of the application module, declared in this order.
namespace OxalAppl {

using TObjectsPtr = std::shared_ptr<TOxalScriptObjects>;

void declareConstants(TOxalScript &script);
// Texts, numbers, dates, the message box, combo objects and windows.
void declareFunctions(TOxalScript &script, const TObjectsPtr &objects);
// File names, existence checks, folders, opening files and starting programs.
void declareFileFunctions(TOxalScript &script);
// The image lists, the digit and numeric edits and the menus.
void declareListsEditsAndMenus(TOxalScript &script, const TObjectsPtr &objects);
void declareApplInfo(TOxalScript &script, const TObjectsPtr &objects);
void declareCustomDateEditAndMemo(TOxalScript &script, const TObjectsPtr &objects);
void declareXlsReport(TOxalScript &script, const TObjectsPtr &objects);
void declareDateEdit(TOxalScript &script, const TObjectsPtr &objects);
void declareComboBox(TOxalScript &script, const TObjectsPtr &objects);
void declareEditsAndButton(TOxalScript &script, const TObjectsPtr &objects);
void declareLabel(TOxalScript &script, const TObjectsPtr &objects);

// A combo item's object as an integer. Program-filled combo boxes keep record
// IDs and codes there, script-filled ones the engine's object integers; both
// compare as the 32-bit Integer that scripts hold.
qint32 comboItemObject(const QComboBox &combo, int index);
// The first item whose object is `object`, or -1.
int comboIndexOfObject(const QComboBox &combo, qint32 object);

} // namespace OxalAppl
