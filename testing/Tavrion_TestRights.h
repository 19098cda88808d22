#pragma once

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QString>

// Gives or takes a function right in the logged-in user's rights table, as
// the login would have built it.
inline void Test_SetFunctionRight(TOxalDataSet &rights, int selection, bool granted)
{
    if (rights.locate(QStringLiteral("SEL_ID"), selection)) {
        rights.edit();
    } else {
        rights.append();
        rights.fieldByName(QStringLiteral("SEL_ID")).setInteger(selection);
    }
    rights.fieldByName(QStringLiteral("USE_I_QUERY")).setInteger(granted ? 1 : 0);
    rights.post();
}
