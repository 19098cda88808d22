#pragma once

#include <Oxal_ScriptHost.h>

// The script module of the property subsystem: the creditor's
// classification and encumbrance classes, which scripts create for
// themselves and which the property card hands to its form script.
class TVell_PropertyScriptModule : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};
