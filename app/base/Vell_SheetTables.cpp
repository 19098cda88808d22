/*
 * Copies a data set into a sheet table, the field names first and then the values row by row.
 */
#include "Vell_SheetTables.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

TOxalSheetTable Vell_SheetTableOf(const TOxalDataSet &dataSet)
{
    TOxalSheetTable table;
    for (int field = 0; field < dataSet.fieldCount(); ++field)
        table.fields << dataSet.field(field)->name();
    // Values are matched to names by position, so both loops must run over the fields in the same
    // order. A data set without rows still gives its field names.
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < dataSet.fieldCount(); ++field)
            values << dataSet.valueAt(row, field);
        table.rows << values;
    }
    return table;
}
