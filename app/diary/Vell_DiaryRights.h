#pragma once

// Whether the logged-in user may change other handlers' free events and
// tasks: function right 100012, or the built-in account whatever its rights.
bool Vell_CanEdit_OthersFreeMoves();
