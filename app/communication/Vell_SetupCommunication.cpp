#include "Vell_SetupCommunication.h"

void Vell_SetupCommunication(TVell_Registry &)
{
}
