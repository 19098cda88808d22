#pragma once

#include <QString>

class QIODevice;
class TOxalGridFilter;
class TOxalGridTableView;

// A view's filter criteria as a stream of our own (the ".flt" files): a
// mark, a version and a checksum around the criteria, which name their
// columns by component name so that a fresh view of the same window reads
// them. Later versions keep reading what earlier ones wrote.
bool Oxal_SaveGridFilter(const TOxalGridTableView &view, QIODevice &device, QString *error = nullptr);
// Another filter over the view's columns, such as one being built.
bool Oxal_SaveGridFilter(const TOxalGridTableView &view, const TOxalGridFilter &filter, QIODevice &device,
                         QString *error = nullptr);
// Reads a stream into `filter`, which a refused stream leaves as it was.
bool Oxal_ReadGridFilter(const TOxalGridTableView &view, QIODevice &device, TOxalGridFilter &filter,
                         QString *error = nullptr);
// A stream that is not one, damaged, of a later version or naming a column
// the view lacks is refused with the reason, and the view is left unfiltered.
bool Oxal_LoadGridFilter(TOxalGridTableView &view, QIODevice &device, QString *error = nullptr);
