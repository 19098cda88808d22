#include "Vell_SetupEntries.h"

#include "Vell_SetupShell.h"
#include "Vell_ShellKinds.h"

#include <Oxal_DataKinds.h>
#include <Oxal_EmailKinds.h>
#include <Oxal_LabelsKinds.h>
#include <Vell_AdminKinds.h>
#include <Vell_CollectionKinds.h>
#include <Vell_CommunicationKinds.h>
#include <Vell_DiaryKinds.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_FeatureKinds.h>
#include <Vell_LedgerKinds.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_PropertyKinds.h>
#include <Vell_RecordsKinds.h>
#include <Vell_ScriptingKinds.h>
#include <Vell_ScriptingSetup.h>
#include <Vell_SetupAdmin.h>
#include <Vell_SetupCases.h>
#include <Vell_SetupCollection.h>
#include <Vell_SetupCommunication.h>
#include <Vell_SetupDiary.h>
#include <Vell_SetupDocuments.h>
#include <Vell_SetupGlobals.h>
#include <Vell_SetupLedger.h>
#include <Vell_SetupPersons.h>
#include <Vell_SetupProperty.h>
#include <Vell_SetupRecords.h>
#include <Vell_TreeCodes.h>

void Vell_SetupSubsystems(TVell_Registry &registry)
{
    // Every list of actions names the groups by these roots, whichever
    // window the user opens first.
    Vell_InitEnTypeRoots();
    Vell_SetupShell(registry);
    Vell_SetupGlobals(registry);
    Vell_ScriptingSetup(registry);
    Vell_SetupPersons(registry);
    Vell_SetupCases(registry);
    Vell_SetupRecords(registry);
    Vell_SetupDiary(registry);
    Vell_SetupLedger(registry);
    Vell_SetupAdmin(registry);
    Vell_SetupDocuments(registry);
    Vell_SetupCommunication(registry);
    Vell_SetupCollection(registry);
    Vell_SetupProperty(registry);
}

QList<TOxalWindowKind> Vell_AllWindowKinds()
{
    return Oxal_DataKinds() + Oxal_LabelsKinds() + Oxal_EmailKinds() + Vell_FeatureKinds() + Vell_ShellKinds() +
           Vell_PersonsKinds() + Vell_RecordsKinds() + Vell_DiaryKinds() + Vell_LedgerKinds() + Vell_ScriptingKinds() +
           Vell_AdminKinds() + Vell_DocumentsKinds() + Vell_CommunicationKinds() +
           Vell_CollectionKinds() + Vell_PropertyKinds();
}
