#pragma once

#include <Oxal_ScriptHost.h>

class TOxalScript;

// Declares to a script the dialog class TOxalRTFormF (ancestor TForm) with its
// rows, button panel and settings members, and the framework control classes
// its rows give back (their own members come with the application module,
// which calls this last).
void Oxal_DeclareRTForm(TOxalScript &script);

// Script-built dialogs for every script the program prepares: the settings
// file class TOxalIniFile that the dialog's settings members work on, and the
// dialog class.
class TOxalRTForm_Functions : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};
