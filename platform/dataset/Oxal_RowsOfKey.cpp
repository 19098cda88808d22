/*
 * Narrows a detail to one key through an index made on first use; upper-casing the name lets
 * spellings that differ in case share it.
 */
#include "Oxal_RowsOfKey.h"

#include "Oxal_DataSet.h"

void Oxal_ShowRowsOfKey(TOxalDataSet &detail, const QString &keyField, const QVariant &key)
{
    if (!detail.isActive() || !detail.isFiltered())
        return;
    const QString index = QStringLiteral("ROWS_OF_") + keyField.toUpper();
    if (detail.indexName() != index) {
        if (!detail.indexNames().contains(index))
            detail.addIndex(index, keyField);
        detail.setIndexName(index);
    }
    detail.setRange({key}, {key});
}
