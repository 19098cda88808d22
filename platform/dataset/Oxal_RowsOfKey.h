#pragma once

#include <QString>
#include <QVariant>

class TOxalDataSet;

// Shows only the rows of `detail` whose `keyField` is `key`, as a range of an
// index on that field, so that a print walking every row of a master costs
// one search per master row instead of a filter pass over every detail row.
// The index is stable: each key's rows keep the order they were loaded in.
// A filter set on the detail still applies within the range.
void Oxal_ShowRowsOfKey(TOxalDataSet &detail, const QString &keyField, const QVariant &key);
