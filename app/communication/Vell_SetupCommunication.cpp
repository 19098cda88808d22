#include "Vell_SetupCommunication.h"

#include "Vell_Diary2OL.h"
#include "Vell_Synal2OL.h"
#include "Vell_TelDataMod.h"

#include <Vell_DataMod.h>
#include <Vell_Registry.h>

void Vell_SetupCommunication(TVell_Registry &registry)
{
    TVell_CommunicationRoutes &routes = registry.Routes.Communication;
    routes.Vell_ShowDiaryToOutlook.Fill(
        [](TOxalFormF *caller, TOxalDataSet *query) { Vell_ShowDiaryToOutlook(caller, query); });
    routes.Vell_ShowPersonsToOutlook.Fill([](TOxalFormF *, int SetID) { Vell_ShowPersonsToOutlook({}, SetID); });
    routes.Vell_ShowPersonsToOutlookQ.Fill(&Vell_ShowPersonsToOutlookQ);
    Vell_CreateTelDM(registry.ApplInfo(), &registry.DataModule());
}
