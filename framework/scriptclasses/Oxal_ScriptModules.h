#pragma once

#include <memory>

class TOxalScript;
class TOxalScriptModule;

// The modules every script the program prepares receives, filled by the
// subsystems' setup entry points when the program starts (never by static
// initialisation). The framework's standard classes always come first.
void Oxal_RegisterScriptModule(std::shared_ptr<const TOxalScriptModule> module);
void Oxal_UnregisterScriptModule(const TOxalScriptModule *module);
void Oxal_AddRegisteredModules(TOxalScript &script);
