#pragma once

// The selection that guards the users' cards.
inline constexpr int Vell_UsersSelection = 18;

// The users' list, cards and prints read the users' whole rows, which the
// server gives only to the right on the users: without its query right they
// don't open, and the user is told why.
bool Vell_UsersOpenAllowed();
