#pragma once

class TVell_Registry;

// The setup entry of scripting: registers the script modules that every
// script the program prepares receives (the middleware module of client
// queries, the data module and record sets; the script-built dialogs with
// their settings files).
void Vell_ScriptingSetup(TVell_Registry &registry);
