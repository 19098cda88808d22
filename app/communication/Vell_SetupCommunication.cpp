#include "Vell_SetupCommunication.h"

#include "Vell_Diary2OL.h"

#include <Vell_Registry.h>

void Vell_SetupCommunication(TVell_Registry &registry)
{
    registry.Routes.Communication.Vell_ShowDiaryToOutlook.Fill(
        [](TOxalFormF *caller, TOxalDataSet *query) { Vell_ShowDiaryToOutlook(caller, query); });
}
