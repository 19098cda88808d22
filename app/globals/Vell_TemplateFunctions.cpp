/*
 * Points a report at the globals form's shared function list, provided that form exists.
 */
#include "Vell_TemplateFunctions.h"

#include "VellGlobals.h"

#include <Ek_BaseReport.h>

void Vell_AttachTemplateFunctions(TEkBaseReport &report)
{
    if (TVellGlobF *globals = Vell_GlobalsForm())
        report.SetUDFList(&globals->RTF_LIB);
}
