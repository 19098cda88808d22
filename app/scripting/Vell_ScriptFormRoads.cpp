// The script window's database roads: the objects of the two direct roads
// and of the middleware road, made by the runs and released on closing, and
// what a run declares of the other database's road.
#include "Vell_ScriptFormF.h"

#include "Vell_ScriptDbRoad.h"
#include "Vell_ScriptDbRoadNames.h"

#include <Oxal_DbConnection.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>

using namespace Qt::StringLiterals;

namespace {

// "OtherDb_UpdQ1" is "RTO_UpdQ1" to the script.
constexpr int otherDbNameStart = 8;

void releaseClientQueries(QList<TOxalKbmClientQuery *> &queries)
{
    for (TOxalKbmClientQuery *&query : queries) {
        if (query && query->isActive())
            query->close();
        delete query;
        query = nullptr;
    }
}

} // namespace

void TScriptFormF::ApplDb_NilObjects()
{
    m_applDbRoad->NilObjects(CNSVar_ApplDb_UDataSets_Cnt, CNSVar_ApplDb_GDataSets_Cnt, CNSVar_ApplDb_RDataSets_Cnt);
}

void TScriptFormF::ApplDb_ReleaseDataSets()
{
    m_applDbRoad->Release();
}

// Also before the first run: the generator query comes with the road's sets.
void TScriptFormF::ApplDb_Update_Generator(const QString &name, const QString &maxSql)
{
    ApplDb_CreateDataSets();
    m_applDbRoad->UpdateGenerator(name, maxSql);
}

void TScriptFormF::OtherDb_NilObjects()
{
    m_otherDbRoad->NilObjects(CNSVar_OtherDb_UDataSets_Cnt, CNSVar_OtherDb_GDataSets_Cnt, CNSVar_OtherDb_RDataSets_Cnt);
}

// The script names the database, its host, port and login through OtherDb.
void TScriptFormF::OtherDb_CreateDataSets()
{
    OtherDb->setConnected(false);
    OtherDb->setDbCharSet(u"WIN1253"_s);
    OtherDb->setDbClientLib(u"fbclient.dll"_s);
    OtherDb->setUsedLib(UniDAC);
    m_otherDbRoad->CreateMissing({{}, u"OtherDb_UpdQ"_s, u"OtherDb_RQ"_s, u"OtherDb_GQ"_s, true});
}

void TScriptFormF::OtherDb_ReleaseDataSets()
{
    m_otherDbRoad->Release();
}

void TScriptFormF::IntDb_NilObjects()
{
    IntDb_ReleaseDataSets();
    IntDb_UDataSets = QList<TOxalKbmClientQuery *>(qMax(CNSVar_IntDb_UDataSets_Cnt, 0), nullptr);
    IntDb_DataSets = QList<TOxalKbmClientQuery *>(qMax(CNSVar_IntDb_DataSets_Cnt, 0), nullptr);
}

void TScriptFormF::IntDb_ReleaseDataSets()
{
    releaseClientQueries(IntDb_UDataSets);
    releaseClientQueries(IntDb_DataSets);
}

void TScriptFormF::declareOtherDbRoad()
{
    m_script->addVariable(u"OtherDb"_s, u"TOxalDbConnection"_s, TOxalScriptObjects::of(*m_script)->wrap(OtherDb));
    Vell_DeclareDbRoad(*m_script, *m_otherDbRoad, u"RTO_"_s, otherDbNameStart);
    // The sets exist before the script runs.
    m_script->addFunction(u"procedure OtherDb_CreateDataSets"_s, [](TOxalScriptCall &) { return TOxalScriptValue(); });
}
