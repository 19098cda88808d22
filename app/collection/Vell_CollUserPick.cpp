/*
 * Turns a run of the user picker's route into a plain ID: a result other than 1 gives 0, as does a
 * slot without a number.
 */
#include "Vell_CollUserPick.h"

#include <Oxal_ApplLib.h>
#include <Vell_Routes.h>

int Vell_CollPickUser(const QString &action, TOxalFormF *caller, const QString &caption)
{
    constexpr int pickedOrCleared = 1;
    if (Vell_Routes().Persons.Vell_SelectUserModal.Run(action, caller, caption) != pickedOrCleared || !Appl_Info)
        return 0;
    return Appl_Info->Var_Arr[0].toInt();
}
