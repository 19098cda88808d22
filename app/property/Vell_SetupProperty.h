#pragma once

class TVell_Registry;

// The setup entry of properties and cadastral declarations: the creditor's
// classification objects and their script classes.
void Vell_SetupProperty(TVell_Registry &registry);
