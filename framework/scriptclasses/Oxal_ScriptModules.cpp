#include "Oxal_ScriptModules.h"

#include "Oxal_StdClasses.h"

#include <Oxal_Script.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::shared_ptr<const TOxalScriptModule>> &registeredScriptModules()
{
    static std::vector<std::shared_ptr<const TOxalScriptModule>> modules;
    return modules;
}

TOxalScriptDialogs &registeredScriptDialogs()
{
    static TOxalScriptDialogs dialogs;
    return dialogs;
}

} // namespace

void Oxal_RegisterScriptDialogs(const TOxalScriptDialogs &dialogs)
{
    registeredScriptDialogs() = dialogs;
}

void Oxal_RegisterScriptModule(std::shared_ptr<const TOxalScriptModule> module)
{
    auto &modules = registeredScriptModules();
    if (module && std::find(modules.begin(), modules.end(), module) == modules.end())
        modules.push_back(std::move(module));
}

void Oxal_UnregisterScriptModule(const TOxalScriptModule *module)
{
    auto &modules = registeredScriptModules();
    std::erase_if(modules, [module](const auto &registered) { return registered.get() == module; });
}

void Oxal_AddRegisteredModules(TOxalScript &script)
{
    script.setDialogs(registeredScriptDialogs());
    script.addModule(TOxalStdClasses_Module());
    // A copy: a module's declarations may not change the list under the loop.
    const auto modules = registeredScriptModules();
    for (const auto &module : modules)
        script.addModule(*module);
}
