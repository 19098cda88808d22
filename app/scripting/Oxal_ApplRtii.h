#pragma once

#include <Oxal_ScriptHost.h>

class TOxalScript;

// The framework's module of scripts, declared to every script the program
// prepares: the message-box kinds and the empty date, the framework's helper
// functions (texts, files, combo objects, the message box, opening files
// and starting programs), Appl_Info, the settings file TOxalIniFile, the
// spreadsheet report TOxalRT_XlsRep, the framework's controls and, last, the
// script-built dialog TOxalRTFormF.
class TOxal_Appl_Functions : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};
