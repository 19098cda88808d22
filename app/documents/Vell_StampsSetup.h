#pragma once

struct TVell_DocumentsRoutes;

// Fills the routes of an action's stamps and sent information: the stamps
// window, the stamp-type picker of a purchase card and the sent-info window.
void Vell_SetupStamps(TVell_DocumentsRoutes &routes);
