/*
 * Runs the user pick for the mass-change dialogs: the modal picker leaves the chosen user's number
 * in the application's shared Var_Arr slot 0, and the callback step shows that user on the button.
 */
#include "Vell_MassChangePick.h"

#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_FormF.h>
#include <Vell_FeatureKinds.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QVariant>

using namespace Qt::StringLiterals;

void Vell_MassChange_PickUser(TOxalFormF *requester, const QString &caption, const TOxalBitBtn *current)
{
    Vell_Routes().Persons.Vell_SelectUserModal.Run(u"Επιλογή Χειριστή"_s, requester, caption);
}

bool Vell_MassChange_TakePickedUser(int what, TOxalBitBtn *button)
{
    if (what != VellKind_UserPicker || !button || !Appl_Info)
        return false;
    Vell_BtnShowUser(button, Appl_Info->Var_Arr[0].toInt(), true);
    return true;
}
