/*
 * Writes one language's override table into the grid layer, entry after entry.
 */
#include "CxLocals.h"

#include "CxLocalsTable.h"

void CxLocals_Init_Language(int Lang)
{
    if (Lang != 1 && Lang != 2)
        return;
    for (const TOxalGridTextOverride &text : Lang == 1 ? CxLocals_GreekTexts : CxLocals_EnglishTexts)
        Oxal_SetGridText(text.id, text.text);
}
