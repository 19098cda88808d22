#include "Vell_ScriptingSetup.h"

#include "Oxal_ApplRtii.h"
#include "Oxal_DebugFormF.h"
#include "Oxal_KbmDbRtii.h"
#include "Oxal_ScriptDialogs.h"
#include "Vell_ApplScriptFormF.h"
#include "Vell_ScriptRecF.h"

#include <Oxal_DbRtti.h>
#include <Oxal_FbRoot.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Vell_Registry.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtGlobal>
#include <QVariant>

#include <memory>
#include <Vell_Routes.h>

using namespace Qt::StringLiterals;

namespace {

struct TScriptingModules
{
    std::shared_ptr<const TOxalScriptModule> kbmDb = std::make_shared<const TOxalKbmDb_Functions>();
    std::shared_ptr<const TOxalScriptModule> application = std::make_shared<const TOxal_Appl_Functions>();
    std::shared_ptr<const TOxalScriptModule> database = std::make_shared<const TOxalDb_Functions>();
};

const TScriptingModules &scriptingModules()
{
    static const TScriptingModules modules;
    return modules;
}

// Scripts prepared while the program shuts down get none of them.
void unregisterScriptingModules()
{
    const TScriptingModules &modules = scriptingModules();
    Oxal_UnregisterScriptModule(modules.database.get());
    Oxal_UnregisterScriptModule(modules.application.get());
    Oxal_UnregisterScriptModule(modules.kbmDb.get());
}

// Scripts' direct connections share the office's embedded database file with
// the application server, which takes the engine's SuperClassic mode in both
// programs. A process whose engine has already started (a test that runs the
// server in itself) keeps the root it has.
void prepareDirectDbEngine()
{
    static const bool prepared = [] {
        QString error;
        if (!Oxal_FbPrepareRoot(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), &error))
            qWarning("scripts' direct connections: %s", qPrintable(error));
        return true;
    }();
    Q_UNUSED(prepared);
}

} // namespace

void Vell_ScriptingSetup(TVell_Registry &registry)
{
    registry.AddWindow(TOxalDebugFormF::WindowKind, [](const QVariant &) { Oxal_ShowDebugForm(); });
    TVell_ScriptingRoutes &routes = registry.Routes.Scripting;
    routes.Oxal_ShowDebugForm.Fill(&Oxal_ShowDebugForm);
    // Only through the main window's two actions, whose rights decide who opens the editor.
    routes.Vell_ShowApplScript.Fill(&Vell_ShowApplScript);
    registry.AddWindow(TVell_ScriptRecF::WindowKind, [](const QVariant &) { Vell_ShowScriptRec(); });
    routes.Vell_ShowScriptRec.Fill(&Vell_ShowScriptRec);
    const TScriptingModules &modules = scriptingModules();
    static const bool removedAtTheEnd = [] {
        qAddPostRoutine(unregisterScriptingModules);
        return true;
    }();
    Q_UNUSED(removedAtTheEnd);
    Oxal_RegisterScriptModule(modules.kbmDb);
    Oxal_RegisterScriptModule(modules.application);
    Oxal_RegisterScriptModule(modules.database);
    Oxal_RegisterScriptDialogs(Oxal_ProgramScriptDialogs());
    prepareDirectDbEngine();
}
