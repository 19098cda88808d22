#pragma once

#include "Oxal_Script.h"
#include "Oxal_ScriptError.h"

struct TOxalScriptProgram;

// Turns the host declarations and a script's source into a program, or
// reports the first error with its position.
namespace OxalScriptCompiler {

// Binding stores each host member's resolved heading in its declaration.
bool compile(TOxalScript &script, TOxalScript::Declarations &declarations, const QString &source,
             TOxalScriptProgram &program, TOxalScriptError &error);

} // namespace OxalScriptCompiler
