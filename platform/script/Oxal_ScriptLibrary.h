#pragma once

class TOxalScript;

// The runtime library every script sees: Pascal's string, number, date,
// conversion and Variant routines, Format and its relatives, the dialog
// routines (through the script's dialog hooks), TObject and the exception
// classes.
namespace OxalScriptLibrary {

void declare(TOxalScript &script);

} // namespace OxalScriptLibrary
