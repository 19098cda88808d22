#pragma once

#include <Oxal_ScriptHost.h>

class TOxalScript;

// The direct SQL layer as scripts reach it: the connection by its
// properties, the transaction, the parameter, the query and the updatable
// query (a memory table, and so a TDataSet) by their methods, properties and
// events, and a memory table's index definitions. Objects travel as guarded
// object values (Oxal_ScriptObject), so a script can only hand back what it
// was given and an object the program deleted is a script error. The
// standard classes are declared first when the script lacks them. The
// scripting setup registers the module for every script.
class TOxalDb_Functions : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};
