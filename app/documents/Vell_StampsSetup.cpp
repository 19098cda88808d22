/*
 * Fills three document routes with the functions that open the stamps, sent-info and stamp-type
 * windows, so callers need only the routes.
 */
#include "Vell_StampsSetup.h"

#include "Vell_CollSentInfo.h"
#include "Vell_OneEnEnshma.h"
#include "Vell_SelectEnshType.h"

#include <Vell_DocumentsRoutes.h>

void Vell_SetupStamps(TVell_DocumentsRoutes &routes)
{
    routes.Vell_ShowOneEnEnshma.Fill(&Vell_ShowOneEnEnshma);
    routes.Vell_ShowSentInfo.Fill(&Vell_ShowSentInfo);
    routes.Vell_ShowSelEnshType.Fill(&Vell_ShowSelEnshType);
}
