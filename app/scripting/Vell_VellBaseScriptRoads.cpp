// The product's data sets of the script runs: the office database's sets
// over the main tables on the direct road, the same tables as client
// queries through the application server, and the direct connection's
// parameters from the server information and the installation's settings.
#include "Vell_VellBaseScriptFormF.h"

#include "Oxal_KbmDbRtii.h"
#include "Vell_OfficeDbConnection.h"
#include "Vell_ScriptDbRoad.h"
#include "Vell_ScriptDbRoadNames.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DbConnection.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>
#include <Vell_DataMod.h>

#include <QScopeGuard>

#include <exception>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// "CS_CaseQ" is "RTC_CaseQ" to the script, "ICaseQ" is "CaseQ".
constexpr int applDbNameStart = 3;
constexpr int clientQueryNameStart = 1;

// The installation's login for the scripts' direct connection to the office
// database; the embedded engine needs none.
const QString directDbSection = u"SCRIPT_DIRECT_DB"_s;

// The main tables, in the order of the sets. T_PROPERTIES is keyed on PROP_ID.
struct TMainTableSet
{
    const char *directName;
    const char *clientName;
    const char *table;
    const char *key;
};

constexpr TMainTableSet mainTableSets[] = {
    {"CS_CaseQ", "ICaseQ", "T_YPOTHES", "YP_ID"},
    {"CS_Case2Q", "ICase2", "T_YPOTHES", "YP_ID"},
    {"CS_CustQ", "ICust", "T_SYNALL", "SY_ID"},
    {"CS_AntiQ", "IAntiQ", "T_SYNALL", "SY_ID"},
    {"CS_SynallQ", "ISynallQ", "T_SYNALL", "SY_ID"},
    {"CS_EnergQ", "IEnergQ", "T_ENERG", "EN_ID"},
    {"CS_EconomQ", "IEconomQ", "T_ECONOM", "EN_ID"},
    {"CS_RelFilesQ", "IRelFilesQ", "T_RELFILES", "EN_ID"},
    {"CS_ThreadsQ", "IThreadsQ", "T_THREADS", "THR_ID"},
    {"CS_PropertiesQ", "IPropertiesQ", "T_PROPERTIES", "PROP_ID"},
    {"CS_CrossypQ", "ICrossypQ", "T_CROSSYP", "CRY_ID"},
    {"CS_SyCollQ", "ISyCollQ", "T_SYNALL_COLL", "SCO_ID"},
    {"CS_CaRatesQ", "ICaRatesQ", "T_CASERATES", "CAR_ID"},
};

TScriptDbRoadLayout applDbLayout()
{
    TScriptDbRoadLayout layout;
    for (const TMainTableSet &set : mainTableSets)
        layout.updatable.append({set.directName, set.table, set.key});
    layout.updatablePrefix = u"CS_UpdQ"_s;
    layout.readOnlyPrefix = u"CS_RQ"_s;
    layout.generalPrefix = u"CS_GQ"_s;
    layout.generalWritable = false;
    return layout;
}

// Of the client query's creation options these have a meaning here: every
// row and large field comes with the open, nothing is written back but by
// the data module's resolve, and no field is required, so that a script may
// post a row it fills in part.
TOxalKbmClientQuery *newClientQuery(QObject &owner, const QString &name, const TMainTableSet *table)
{
    auto *query = new TOxalKbmClientQuery(&owner);
    query->setObjectName(name);
    if (table) {
        query->setTableName(QString::fromLatin1(table->table));
        query->setKeyFields(QString::fromLatin1(table->key));
    }
    query->afterOpen = [](TOxalDataSet &dataSet) {
        static_cast<TOxalKbmClientQuery &>(dataSet).SetAllFieldsAsNoRequired();
    };
    return query;
}

} // namespace

bool TVellBaseScriptFormF::ApplDb_Init_ConnInfo()
{
    try {
        ApplDb->setConnected(false);
        ApplDb->setDbCharSet(u"WIN1253"_s);
        ApplDb->setDbClientLib(u"fbclient.dll"_s);
        if (Appl_Info) {
            const TApplSrvInfo_Rec &server = Appl_Info->A_S_Info;
            ApplDb->setDbFile(server.AS_SQLFile);
            ApplDb->setDbHost(server.AS_SQLHost);
            ApplDb->setDbPort(server.AS_SQLPort);
            readDirectDbLogin();
        }
        ApplDb->setUsedLib(UniDAC);
    } catch (const std::exception &failure) {
        OxalInfoMessage(OxalHTMLEscape(QString::fromUtf8(failure.what())));
        return false;
    }
    return true;
}

void TVellBaseScriptFormF::readDirectDbLogin()
{
    bool opened = false;
    if (!Appl_Info->OpenApplIniIfNeeds(opened) || !Appl_Info->IniFile)
        return;
    const auto close = qScopeGuard([opened] {
        if (opened)
            Appl_Info->CloseApplIni();
    });
    ApplDb->setDbUserName(Appl_Info->IniFile->ReadString(directDbSection, u"DbUserName"_s, QString()));
    ApplDb->setDbPassword(Appl_Info->IniFile->ReadString(directDbSection, u"DbPassword"_s, QString()));
}

void TVellBaseScriptFormF::ApplDb_CreateDataSets()
{
    ApplDbRoad().CreateMissing(applDbLayout());
}

// The connection itself is not declared: scripts reach it through the sets
// and RTC_CONNECT.
void TVellBaseScriptFormF::ApplDb_Expose()
{
    TOfficeDbConnection::Declare(TheScript());
    Vell_DeclareDbRoad(TheScript(), ApplDbRoad(), u"RTC_"_s, applDbNameStart);
    TheScript().addFunction(u"procedure RTC_CONNECT"_s, [this](TOxalScriptCall &) {
        OxalScriptData::run([this] { ApplDb->setConnected(true); });
        return TOxalScriptValue();
    });
}

void TVellBaseScriptFormF::IntDb_CreateDataSets()
{
    QList<TOxalKbmClientQuery *> made;
    for (int i = 0; i < IntDb_UDataSets.size(); ++i) {
        if (IntDb_UDataSets[i])
            continue;
        const bool named = size_t(i) < std::size(mainTableSets);
        const TMainTableSet *table = named ? &mainTableSets[i] : nullptr;
        const QString name = named ? QString::fromLatin1(table->clientName)
                                   : u"IUQ%1"_s.arg(i - int(std::size(mainTableSets)) + 1);
        made << (IntDb_UDataSets[i] = newClientQuery(*this, name, table));
    }
    for (int i = 0; i < IntDb_DataSets.size(); ++i) {
        if (!IntDb_DataSets[i])
            made << (IntDb_DataSets[i] = newClientQuery(*this, u"IRQ%1"_s.arg(i + 1), nullptr));
    }
    if (TOxal_ClientKbm_DM *module = Oxal_ApplDataModule(); module && !made.isEmpty())
        module->Assign_Queries(made);
}

void TVellBaseScriptFormF::IntDb_Expose()
{
    TOxalScript &script = TheScript();
    if (!script.findClass(u"TOxalKbmClientQuery"_s))
        script.addModule(TOxalKbmDb_Functions());
    const auto guards = TOxalScriptObjects::of(script);
    for (const QList<TOxalKbmClientQuery *> &queries : {IntDb_UDataSets, IntDb_DataSets}) {
        for (TOxalKbmClientQuery *query : queries) {
            const QString name = query->objectName().mid(clientQueryNameStart);
            script.addVariable(name, u"TOxalKbmClientQuery"_s, guards->wrap(query));
        }
    }
    Declare_Classes({{&TVell_DM::staticMetaObject, "TVell_DM", "TOxal_ClientKbm_DM"}});
    if (TOxal_ClientKbm_DM *module = Oxal_ApplDataModule()) {
        const TOxalScriptClass *moduleClass = guards->classOf(module);
        const QString className = moduleClass ? moduleClass->name() : u"TOxal_ClientKbm_DM"_s;
        script.addVariable(u"IZephDb"_s, className, guards->wrap(module));
    }
    script.addVariable(u"IResDescr"_s, u"string"_s, QString());
    Vell_DeclareClientQueryFiles(script);
}
