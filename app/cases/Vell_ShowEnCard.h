#pragma once

#include <memory>

class TOneEnClass;

// The openers of the action cards. Each takes the record over: an open card
// of the same action comes forward and the record given is freed; otherwise
// a card is made as an MDI child keyed by the action's ID and shows it.
// Vell_ShowEnCard chooses by the action's table: free events and tasks
// (types 981 and 982) go to the diary's free-action card, the other progress
// and other actions to kind 520, economic moves to 521, related files to 522;
// a record of any other table is freed and nothing opens.
void Vell_ShowEnCard(std::unique_ptr<TOneEnClass> record);
void Vell_ShowOneEnRest(std::unique_ptr<TOneEnClass> record);
void Vell_ShowOneEnEco(std::unique_ptr<TOneEnClass> record);
void Vell_ShowOneEnDoc(std::unique_ptr<TOneEnClass> record);
