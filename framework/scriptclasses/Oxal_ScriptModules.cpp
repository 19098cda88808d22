#include "Oxal_ScriptModules.h"

#include "Oxal_StdClasses.h"

#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::shared_ptr<const TOxalScriptModule>> &registeredScriptModules()
{
    static std::vector<std::shared_ptr<const TOxalScriptModule>> modules;
    return modules;
}

// Until the program registers its own, a script's ShowMessage still reaches
// the framework's message box.
TOxalScriptDialogs &registeredScriptDialogs()
{
    static TOxalScriptDialogs dialogs = [] {
        TOxalScriptDialogs framework;
        framework.showMessage = [](const QString &message) { OxalInfoMessage(message); };
        return framework;
    }();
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
