#pragma once

#include <QByteArrayView>

// Excel 97-2003 workbooks are compound files: a directory of named streams
// in chained sectors. FreeXL copies each directory entry's name by the
// length the entry states, unchecked, and reads past the entry when that
// length is over the 64 bytes a name has; a workbook from outside is looked
// over here first.

// False when an entry of the directory states a name longer than 64 bytes.
// A file whose directory cannot be followed passes, for FreeXL to refuse.
bool Oxal_CompoundFileNamesFit(QByteArrayView bytes);
