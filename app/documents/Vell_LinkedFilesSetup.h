#pragma once

struct TVell_DocumentsRoutes;

// Fills the routes of linked files: opening one (plain, and refusing a
// remote client for the list windows), and printing or checking the
// attached files of an action list.
void Vell_SetupLinkedFiles(TVell_DocumentsRoutes &routes);
