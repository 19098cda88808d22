#pragma once

#include <Oxal_ScriptHost.h>

class TOxalScript;

// The direct SQL layer as scripts reach it: the connection by its
// properties, the transaction, the parameter, the query and the updatable
// query by their methods and properties. Objects travel as the script's
// object values, so a script can only hand back what it was given. The host
// adds the module to the scripts it prepares and hands them the objects.
class TOxalDb_Functions : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};
