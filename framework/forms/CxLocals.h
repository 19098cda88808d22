#pragma once

// The grid layer's own texts in the display language: 1 Greek, 2 English;
// any other value leaves them as they are.
void CxLocals_Init_Language(int Lang);
