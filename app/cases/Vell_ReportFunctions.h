#pragma once

#include <Oxal_ScriptHost.h>

class QString;
class QVariant;
class TOxalDataSet;

// The product's functions of every report's script and expressions: user,
// category, action-type, place and ledger lookups, tree codes, labels of
// the office's own fields, durations and the persons of a case.
class TDEP_FR4Functions
{
public:
    // Declares the 31 functions to the report layer's script host, each
    // answered by CallMethod.
    static void Register();
    // The call's upper-cased name picks the function; a name outside the
    // table leaves the result unset.
    static TOxalScriptValue CallMethod(TOxalScriptCall &call);
};

// The file-name part of a path: what follows its last "/" or "\".
QString Get_FileName(const QString &path);
// The persons or users of a case through the application's hook
// (GetCaseUsers_Holder), which the print of cases installs.
QString Get_CaseUsers(int caseId, int kind, const QString &delimiter);
// Whether the office's field of that ID is in use.
bool Get_UserDefUsed(int id);
// The table a field name belongs to: "Υποθέσεις", "Πελάτες" or
// "Άγνωστος Πίνακας".
QString Get_Fieldtable(const QString &fieldName);

// The report variables every print window shares: the office's name and
// kind, the time of the run, the end-of-report texts, the product and its
// edition. True when the name is one of them; "APPL_VERS" sets its value and
// answers false, so that the window may still answer it.
bool Vell_GetCommonRepValue(const QString &name, QVariant &value);

// The display variables of the action row `actions` is on ("SD_EN_USERNAME"
// and its kin, any letter case): in mode 1 as mini-HTML, in modes 2 and 3
// as plain text, empty when the row has no such value; any other mode
// leaves the value. True for its names whatever the mode.
bool Vell_GetEnergDisplayValue(const TOxalDataSet &actions, int mode, const QString &name, QVariant &value);

// Whether an upper-cased field name of an export ("dataset##FIELD") has the
// suffix within its last `within` characters.
bool Vell_FieldNameEndsWith(const QString &suffix, int within, const QString &upperName);
