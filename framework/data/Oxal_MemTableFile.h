#pragma once

#include <QString>

#include <stdexcept>

class TOxalDataSet;

// A memory-table file that cannot be written, read or understood.
class EOxalMemTableFile : public std::runtime_error
{
public:
    explicit EOxalMemTableFile(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A table's data fields and the rows of its view in a file of the layer's
// own: a CBOR map naming the format and its version, with the table as a
// memory-table image. Storing replaces the file whole or leaves it alone.
void Oxal_StoreMemTableFile(const TOxalDataSet &table, const QString &fileName);
// The table takes the file's fields and rows, open, the rows unchanged. The
// file is read and checked whole first: one that is not such a file, or of
// another version, leaves the table as it was.
void Oxal_RestoreMemTableFile(TOxalDataSet &table, const QString &fileName);
