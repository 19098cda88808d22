#pragma once

#include <QString>
#include <QVariant>

class TOxalDataSet;

// A detail that follows its master is filtered to the master's row: this
// shows only its rows whose `keyField` is `key`, as a range of an index on
// that field, so that a print walking every row of a master costs one search
// per master row instead of a filter pass over every detail row. The index is
// stable: each key's rows keep the order they were loaded in. The filter
// still applies within the range. An inactive or unfiltered detail follows
// no master and is left as it is.
void Oxal_ShowRowsOfKey(TOxalDataSet &detail, const QString &keyField, const QVariant &key);
