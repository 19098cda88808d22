#pragma once

class TVell_Registry;

// The setup entry of communication (e-mail, Outlook's stand-in, instant
// messages, internal e-mail, favourites and telephony). Its windows register
// their routes here as they are built; the formatted memo card, a base for
// the internal e-mail card, needs none.
void Vell_SetupCommunication(TVell_Registry &registry);
