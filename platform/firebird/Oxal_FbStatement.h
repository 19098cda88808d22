#pragma once

#include "Oxal_FbColumn.h"
#include "Oxal_TableImage.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

class QCborStreamWriter;

#include <memory>

namespace Firebird { class IAttachment; class IStatement; class IResultSet; class IMessageMetadata; }
namespace OxalFb { class ParameterMessage; }

class TOxalFbTransaction;

// One prepared statement with positional `?` parameters, run in the
// transaction it was prepared in or the one it was last bound to (which must
// outlive its runs). Run it as often as needed with new values.
//
// Parameters are QVariants: a null QVariant for NULL; integers, double, bool,
// QString (also exact decimal text for NUMERIC, which the database converts
// without loss), QByteArray (binary blobs and OCTETS), QDate, QTime and
// QDateTime. Values come back as TOxalTableImage describes them. Failures
// throw EOxalFbError.
class TOxalFbStatement
{
public:
    TOxalFbStatement(TOxalFbTransaction &transaction, const QString &sql);
    ~TOxalFbStatement();
    TOxalFbStatement(const TOxalFbStatement &) = delete;
    TOxalFbStatement &operator=(const TOxalFbStatement &) = delete;

    // What the statement does, as the database classified it when preparing.
    enum class Kind { Select, Insert, Update, Delete, Ddl, ExecProcedure, Transaction, SetGenerator, Other };
    Kind kind() const { return m_kind; }

    // Later runs go in `transaction`, of the same attachment: a statement
    // outlives the transaction it was prepared in, so that it is prepared
    // once for many. An open cursor is closed first.
    void bindTo(TOxalFbTransaction &transaction);

    int parameterCount() const;
    const QList<TOxalFbColumn> &columns() const { return m_columns; }
    // The columns as a table image's fields, made once at the prepare.
    const QList<TOxalImageField> &imageFields() const { return m_imageFields; }
    // How often the parameter message was built: once for runs whose values
    // keep their types and room.
    int parameterFormatsBuilt() const;

    // Runs the statement. A SELECT opens its cursor, to be read with fetch();
    // a statement that returns one row (EXECUTE PROCEDURE, INSERT ... RETURNING)
    // makes that row the one fetch() gives.
    void execute(const QList<QVariant> &parameters = {});
    // The next row into `row`; false after the last one (the cursor is then closed).
    bool fetch(QList<QVariant> &row);
    // The same row written into `writer` as an array of its values in the
    // table image's wire form, without making QVariants of them; `bytes`
    // gets what the QVariants would take (see TOxalFbResultBudget).
    bool fetchInto(QCborStreamWriter &writer, qint64 &bytes);
    // Whether an open cursor's rows may be fetched on another thread while
    // this one writes those before them: none of its columns is a blob,
    // whose writing would read through the attachment meanwhile.
    bool canReadAhead() const;
    qsizetype messageLength() const { return m_row.size(); }
    // The next row of the cursor as the database's message, into `message`
    // of messageLength() bytes; false after the last one (the cursor is then
    // closed). The only call that may run on another thread meanwhile.
    bool fetchMessage(unsigned char *message);
    // A message so fetched, written as fetchInto() writes its row, or read
    // as fetch() reads it.
    void writeMessage(const unsigned char *message, QCborStreamWriter &writer, qint64 &bytes) const;
    void readMessage(const unsigned char *message, QList<QVariant> &row) const;
    // Rows inserted, updated or deleted by the last execute().
    qint64 affectedRows() const;
    // The tables the database's plan reads, in upper case as the metadata
    // names them (a view's tables, and a block's inner statements' tables,
    // included); a name aliased in the text is still its table's name.
    QStringList tablesRead() const;

private:
    void closeCursor() noexcept;
    void releaseAll() noexcept;
    bool nextRow();

    TOxalFbTransaction *m_transaction;
    Firebird::IAttachment *m_attachment; // the one it was prepared on
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_inputFormat = nullptr;
    Firebird::IMessageMetadata *m_outputFormat = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    QList<TOxalFbColumn> m_columns;
    QList<TOxalImageField> m_imageFields;
    std::unique_ptr<OxalFb::ParameterMessage> m_parameters;
    QByteArray m_row;
    Kind m_kind = Kind::Other;
    bool m_hasCursor = false;
    bool m_singletonPending = false;
};
