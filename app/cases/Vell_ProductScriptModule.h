#pragma once

#include <Oxal_ScriptHost.h>

// The product's script module, which every script the program prepares
// receives: the look-up and tagged-text functions, answered by one
// dispatcher by upper-case name, the application information, the windows'
// classes with the members scripts reach, and the data module.
class TFunctions : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;

private:
    static void Vell_Add_ProcFunctions(TOxalScript &script);
    static void declareClasses(TOxalScript &script);
    static void declareActionValues(TOxalScript &script);
    static void declareActionRecord(TOxalScript &script);
};
