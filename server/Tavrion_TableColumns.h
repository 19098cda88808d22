#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class TOxalFbTransaction;

// The tables that a client's write-backs name, and their columns, as the
// database's metadata has them: read once for an attachment instead of again
// for every table of every write-back. It goes with the attachment, as the
// prepared statements do. A name it lacks is looked up once more before it is
// refused, so that a table or column added since it was read is found.
class TTavrionTableColumns
{
public:
    // The table as stored, or none.
    std::optional<QString> table(TOxalFbTransaction &transaction, const QString &name);
    // The columns of a table as stored (a name table() gave).
    const QStringList &columns(TOxalFbTransaction &transaction, const QString &table);
    // Reads the table's columns again: something it was asked for is missing.
    const QStringList &reread(TOxalFbTransaction &transaction, const QString &table);
    void clear() noexcept;

private:
    QHash<QString, QString> m_tables;      // as the client names them -> as stored
    QHash<QString, QStringList> m_columns; // by stored table name
};
