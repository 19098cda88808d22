#pragma once

#include <QString>

class TOxalBitBtn;
class TOxalFormF;

// The handler pick of the mass-change dialogs: the modal user picker with
// the dialog as requester, which reports the chosen user through the
// dialog's CallBack.
void Vell_MassChange_PickUser(TOxalFormF *requester, const QString &caption, const TOxalBitBtn *current);
// Takes the picked user onto the button when the callback is the user
// picker's; false for any other callback.
bool Vell_MassChange_TakePickedUser(int what, TOxalBitBtn *button);
