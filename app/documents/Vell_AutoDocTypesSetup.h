#pragma once

class TVell_Registry;

// The document-template types and the document settings: the main window's
// two routes, the composer and the documents of a case, and an open list of
// types reloading when another workstation changes a type.
void Vell_SetupAutoDocTypes(TVell_Registry &registry);
