#pragma once

class TVell_Registry;

// The setup entry of properties and cadastral declarations: the creditor's
// classification objects and their script classes, and the cards.
void Vell_SetupProperty(TVell_Registry &registry);
