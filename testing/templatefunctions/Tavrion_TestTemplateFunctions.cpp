#include "Tavrion_TestTemplateFunctions.h"

#include <VellGlobals.h>
#include <Vell_RtfLib.h>

void Test_FillTemplateFunctions(TVellGlobF &globals)
{
    Vell_FillRtfLib(globals.RTF_LIB);
}
