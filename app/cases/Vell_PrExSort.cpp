/*
 * Stores sort choices by index; a negative index is ignored.
 */
#include "Vell_PrExSort.h"

void Oxal_SetExpSortRec(TOxalExpSortRecArray &array, int index, const QString &Descr, const QString &SortFields,
                        const QString &Mess)
{
    if (index < 0)
        return;
    // Index 3 on an empty array leaves entries 0 to 2 blank.
    if (array.size() <= index)
        array.resize(index + 1);
    array[index] = {Descr, SortFields, Mess};
}
