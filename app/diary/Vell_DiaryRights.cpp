/*
 * Asks the permission first and compares the user id only on a refusal; without a logged-in user
 * that comparison fails.
 */
#include "Vell_DiaryRights.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Vell_TreeCodes.h>

namespace {

constexpr int OthersFreeMovesRight = 100012;

} // namespace

bool Vell_CanEdit_OthersFreeMoves()
{
    return Perm_QueryAllowed(OthersFreeMovesRight)
           || (User_Info && User_Info->User_id == Vell_EnTypeRoots().specialUserID);
}
