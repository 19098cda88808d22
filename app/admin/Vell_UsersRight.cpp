#include "Vell_UsersRight.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MessageHook.h>

bool Vell_UsersOpenAllowed()
{
    if (Perm_QueryAllowed(Vell_UsersSelection))
        return true;
    OxalMessageDlg(Oxal_Texts.common.noRightsForAction, mtaWarning, {OxalCap_Cancel}, 1);
    return false;
}
