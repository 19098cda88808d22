#pragma once

class TEkBaseReport;

// Gives an RTF report the program's one list of template functions, the
// globals form's RTF_LIB, so that every document template can call them.
// Without a globals form the report keeps the list it has.
void Vell_AttachTemplateFunctions(TEkBaseReport &report);
