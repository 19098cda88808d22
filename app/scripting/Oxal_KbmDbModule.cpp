// TOxal_ClientKbm_DM in scripts: new IDs, several queries in one request,
// write-back and binding, all through the module's requests.
#include "Oxal_KbmDbParts.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>

namespace {

using TKbmModuleValue = TOxalScriptValue;
using TKbmModuleBind = void (TOxal_ClientKbm_DM::*)(const QList<TOxalKbmClientQuery *> &);
using TKbmModuleResolve = bool (TOxal_ClientKbm_DM::*)(const QList<TOxalKbmClientQuery *> &, bool);

TOxal_ClientKbm_DM &kbmModule(const TOxalScriptCall &call)
{
    return *OxalScriptObjects::target<TOxal_ClientKbm_DM>(call);
}

void kbmModuleBindMethod(TOxalScriptClass &cls, const char *name, TKbmModuleBind bind)
{
    cls.addMethod(QStringLiteral("procedure %1(DataSetArr: array of TObject)").arg(QLatin1StringView(name)),
                  [bind](TOxalScriptCall &call) {
                      TOxal_ClientKbm_DM &module = kbmModule(call);
                      (module.*bind)(OxalKbmDb::queriesOf(call, 0));
                      return TKbmModuleValue();
                  });
}

// Closed queries take no part: their changes, if any, stay where they are.
void kbmModuleResolveMethod(TOxalScriptClass &cls, const char *name, TKbmModuleResolve resolve)
{
    cls.addMethod(QStringLiteral("function %1(PossibleDataSets: array of TObject): Boolean").arg(QLatin1StringView(name)),
                  [resolve](TOxalScriptCall &call) {
                      TOxal_ClientKbm_DM &module = kbmModule(call);
                      const QList<TOxalKbmClientQuery *> queries = OxalKbmDb::queriesOf(call, 0);
                      bool stored = false;
                      OxalScriptData::run([&] { stored = (module.*resolve)(queries, false); });
                      return TKbmModuleValue(stored);
                  });
}

} // namespace

namespace OxalKbmDb {

void declareDataModule(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    objects->mapClass(&TOxal_ClientKbm_DM::staticMetaObject, QStringLiteral("TOxal_ClientKbm_DM"));
    script.addClass(QStringLiteral("TDataModule"), QStringLiteral("TComponent"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxal_ClientKbm_DM"), QStringLiteral("TDataModule"));
    cls.addMethod(QStringLiteral("function GetNextID(SeqName: string; NeededRecsCount: Integer = 1): Integer"),
                  [](TOxalScriptCall &call) {
                      TOxal_ClientKbm_DM &module = kbmModule(call);
                      const int count = call.count() > 1 ? int(call.arg(1).toInteger()) : 1;
                      int first = -1;
                      OxalScriptData::run([&] { first = module.Get_NewRec_ID(call.arg(0).toString(), count); });
                      return TKbmModuleValue(first);
                  });
    cls.addMethod(QStringLiteral("function GetMulti(DataSetArr: array of TObject): Boolean"), [](TOxalScriptCall &call) {
        TOxal_ClientKbm_DM &module = kbmModule(call);
        const QList<TOxalKbmClientQuery *> queries = queriesOf(call, 0);
        bool done = false;
        OxalScriptData::run([&] { done = module.GetMulti(queries); });
        return TKbmModuleValue(done);
    });
    kbmModuleResolveMethod(cls, "Resolve", &TOxal_ClientKbm_DM::OxalSmartResolve);
    kbmModuleResolveMethod(cls, "Resolve_WOrigin", &TOxal_ClientKbm_DM::OxalSmartResolve_WOrigin);
    kbmModuleBindMethod(cls, "Assign_Queries", &TOxal_ClientKbm_DM::Assign_Queries);
    kbmModuleBindMethod(cls, "Assign_Queries_WOrigin", &TOxal_ClientKbm_DM::Assign_Queries_WOrigin);
}

} // namespace OxalKbmDb
