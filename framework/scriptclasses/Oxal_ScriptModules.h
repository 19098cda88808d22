#pragma once

#include <memory>

class TOxalScript;
class TOxalScriptModule;
struct TOxalScriptDialogs;

// The modules every script the program prepares receives, filled by the
// subsystems' setup entry points when the program starts (never by static
// initialisation). The framework's standard classes always come first.
void Oxal_RegisterScriptModule(std::shared_ptr<const TOxalScriptModule> module);
void Oxal_UnregisterScriptModule(const TOxalScriptModule *module);
// The program's message and input boxes, which every script prepared through
// Oxal_AddRegisteredModules then opens for ShowMessage, MessageDlg, InputBox
// and InputQuery.
void Oxal_RegisterScriptDialogs(const TOxalScriptDialogs &dialogs);
void Oxal_AddRegisteredModules(TOxalScript &script);
