/*
 * Connects the linked-file functions to the route table it is handed: opening goes through lambdas
 * that pass just the file and its companion, while printing and checking are filled in directly as
 * function addresses.
 */
#include "Vell_LinkedFilesSetup.h"

#include "Vell_OpenRelatedFile.h"
#include "Vell_PrAttachedbyShell.h"

#include <Vell_DocumentsRoutes.h>

void Vell_SetupLinkedFiles(TVell_DocumentsRoutes &routes)
{
    // The routes carry no log switch: it is off in every use.
    routes.Vell_OpenRelatedFile.Fill([](const QString &file, const QString &companion) {
        Vell_OpenRelatedFile(file, companion);
    });
    routes.Vell_OpenRelatedFileLocal.Fill([](const QString &file, const QString &companion) {
        Vell_OpenRelatedFileLocal(file, companion);
    });
    routes.Vell_ShowPrAttachedPrint.Fill(&Vell_ShowPrAttachedPrint);
    routes.Vell_ShowPrAttachedCheck.Fill(&Vell_ShowPrAttachedCheck);
}
