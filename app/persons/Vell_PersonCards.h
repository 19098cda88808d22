#pragma once

#include <functional>

// The card of a person, by the person's kind: each card registers its
// opener for its kinds; a kind with no card opens nothing.

using TVell_PersonCardOpener = std::function<void(int PersonID, bool Natural, int PersonKind)>;

void Vell_SetPersonCardOpener(int PersonKind, TVell_PersonCardOpener opener);
// Reads the person's kind and natural flag and opens the card of the kind;
// a person that does not exist opens nothing.
void Vell_OpenPersonCard(int PersonID);
// ID 0 and kinds without a card of their own do nothing.
void Vell_OpenPersonCardByKind(int PersonID, int PersonKind, bool Natural);
