#pragma once

class TVellGlobF;

// Fills the globals form's template-function list as the documents
// subsystem's set-up does at start-up, for a test whose RTF documents call
// the functions.
void Test_FillTemplateFunctions(TVellGlobF &globals);
