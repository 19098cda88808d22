#pragma once

class TVell_Registry;

// The setup entry of scripting: registers the debug form's window kind and
// route, and the script modules that every script the program prepares
// receives after the standard classes (the middleware module of client
// queries, the data module and record sets; the application module with the
// framework's helpers, settings files, controls and script-built dialogs;
// the direct SQL classes), which it removes again when the program ends; and
// the script window's route.
void Vell_ScriptingSetup(TVell_Registry &registry);
