#pragma once

#include <Oxal_ScriptHost.h>

// The product's module of script functions, which every script the program
// prepares receives; its functions are answered by one dispatcher by name.
class TFunctions : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};
