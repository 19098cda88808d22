#include "Vell_ScriptingSetup.h"

#include "Oxal_KbmDbRtii.h"
#include "Oxal_RTFormRtii.h"

#include <Oxal_DbRtti.h>
#include <Oxal_ScriptModules.h>

#include <memory>

void Vell_ScriptingSetup(TVell_Registry &)
{
    // Kept for the program's life: every script prepared afterwards declares them.
    static const auto kbmDbFunctions = std::make_shared<const TOxalKbmDb_Functions>();
    static const auto dbFunctions = std::make_shared<const TOxalDb_Functions>();
    static const auto rtFormFunctions = std::make_shared<const TOxalRTForm_Functions>();
    Oxal_RegisterScriptModule(kbmDbFunctions);
    Oxal_RegisterScriptModule(dbFunctions);
    Oxal_RegisterScriptModule(rtFormFunctions);
}
