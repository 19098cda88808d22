#pragma once

#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Strings.h>

#include <QString>

// The current row's value of a field of the actions window's tables: 0 or
// empty when the field is missing or null, as the window's rows come from
// three tables whose columns differ.
inline int Vell_YpEnInt(const TOxalDataSet &rows, const char *field)
{
    const TOxalField *found = rows.findField(QString::fromLatin1(field));
    return found && !found->isNull() ? found->asInteger() : 0;
}

inline QString Vell_YpEnText(const TOxalDataSet &rows, const char *field)
{
    const TOxalField *found = rows.findField(QString::fromLatin1(field));
    return found ? found->asString() : QString();
}

// A list of texts with their IDs as the input dialog's items.
inline TOxalInputItems Vell_YpEnInputItems(const TOxalStrings &list)
{
    TOxalInputItems items;
    for (qsizetype i = 0; i < list.Count(); ++i)
        items.append({list.Strings(i), int(list.Objects(i))});
    return items;
}
