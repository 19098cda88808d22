#include "Vell_SetupAdmin.h"

#include <Vell_Registry.h>

void Vell_SetupAdmin(TVell_Registry &)
{
}
