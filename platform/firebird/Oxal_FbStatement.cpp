/*
 * Prepares SQL through the Firebird client interface, runs it and hands its rows out as QVariants
 * or CBOR. The constructor prepares the text and describes its parameters and columns; execute()
 * then writes the values and either opens a cursor or receives a single row straight into m_row.
 * fetch() and fetchInto() both go through nextRow(), which serves that single row once or reads
 * the cursor, so the two can be mixed while reading one result. A failed client call surfaces as
 * EOxalFbError, which the release paths catch because they are noexcept.
 */
#include "Oxal_FbStatement.h"

#include "Oxal_FbMessage.h"
#include "Oxal_FbTransaction.h"

#include <QCborStreamWriter>
#include <QRegularExpression>

#include <algorithm>

using namespace OxalFb;

static Firebird::ITransaction *activeHandle(const TOxalFbTransaction &transaction)
{
    if (!transaction.isActive())
        throw EOxalFbError(QStringLiteral("statement in a transaction that is not active"));
    return transaction.handle();
}

// The result only labels the statement for callers. Whether execute() opens a cursor is decided by
// m_hasCursor, which comes from the statement's flags.
static TOxalFbStatement::Kind kindOf(unsigned type)
{
    using Kind = TOxalFbStatement::Kind;
    switch (type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        return Kind::Select;
    case isc_info_sql_stmt_insert:
        return Kind::Insert;
    case isc_info_sql_stmt_update:
        return Kind::Update;
    case isc_info_sql_stmt_delete:
        return Kind::Delete;
    case isc_info_sql_stmt_ddl:
        return Kind::Ddl;
    case isc_info_sql_stmt_exec_procedure:
        return Kind::ExecProcedure;
    case isc_info_sql_stmt_start_trans:
    case isc_info_sql_stmt_commit:
    case isc_info_sql_stmt_rollback:
    case isc_info_sql_stmt_savepoint:
        return Kind::Transaction;
    case isc_info_sql_stmt_set_generator:
        return Kind::SetGenerator;
    default:
        return Kind::Other;
    }
}

TOxalFbStatement::TOxalFbStatement(TOxalFbTransaction &transaction, const QString &sql)
    : m_transaction(&transaction)
    , m_attachment(transaction.attachmentHandle())
{
    Status status;
    m_statement = transaction.attachmentHandle()->prepare(
        &status, activeHandle(transaction), 0, utf8(sql).constData(), sqlDialect,
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    // A throwing constructor gets no destructor call, so what was acquired up to the failure is
    // released here before the error goes on.
    try {
        m_inputFormat = m_statement->getInputMetadata(&status);
        m_outputFormat = m_statement->getOutputMetadata(&status);
        m_parameters = std::make_unique<ParameterMessage>(m_inputFormat);
        m_columns = describeColumns(m_outputFormat);
        m_imageFields.reserve(m_columns.size());
        for (const TOxalFbColumn &column : std::as_const(m_columns))
            m_imageFields.append(Oxal_FbImageField(column));
        // One message has a fixed length, so this buffer is sized once and reused for every row
        // fetched into it.
        m_row = QByteArray(qsizetype(m_outputFormat->getMessageLength(&status)), '\0');
        m_hasCursor = m_statement->getFlags(&status) & Firebird::IStatement::FLAG_HAS_CURSOR;
        m_kind = kindOf(m_statement->getType(&status));
    } catch (const EOxalFbError &) {
        releaseAll();
        throw;
    }
}

TOxalFbStatement::~TOxalFbStatement()
{
    releaseAll();
}

static void releaseFormat(Firebird::IMessageMetadata *&format)
{
    if (format)
        std::exchange(format, nullptr)->release();
}

// Works from any half-built state, since the handles start as null and are skipped then. The
// cursor goes first because it belongs to the statement freed below.
void TOxalFbStatement::releaseAll() noexcept
{
    closeCursor();
    m_parameters.reset();
    releaseFormat(m_inputFormat);
    releaseFormat(m_outputFormat);
    if (!m_statement)
        return;
    try {
        Status status;
        m_statement->free(&status); // on success the call releases the handle
    } catch (const EOxalFbError &) {
        m_statement->release();
    }
    m_statement = nullptr;
}

void TOxalFbStatement::bindTo(TOxalFbTransaction &transaction)
{
    // Compared with the pointer kept from the prepare, not through m_transaction: the earlier
    // transaction may already be destroyed when a statement is bound anew.
    if (transaction.attachmentHandle() != m_attachment)
        throw EOxalFbError(QStringLiteral("a statement runs only on the attachment it was prepared on"));
    closeCursor();
    m_singletonPending = false;
    m_transaction = &transaction;
}

int TOxalFbStatement::parameterCount() const
{
    Status status;
    return int(m_inputFormat->getCount(&status));
}

int TOxalFbStatement::parameterFormatsBuilt() const
{
    return m_parameters->formatsBuilt();
}

void TOxalFbStatement::execute(const QList<QVariant> &parameters)
{
    // Results of the previous run are dropped before anything can throw, so a failed run leaves no
    // old row for fetch() to return.
    closeCursor();
    m_singletonPending = false;
    Firebird::ITransaction *transaction = activeHandle(*m_transaction);
    // The write may rebuild the message when values change type or need more room, so format() and
    // buffer() are asked for only after it.
    m_parameters->write(parameters, m_transaction->attachmentHandle(), transaction);
    Firebird::IMessageMetadata *inputFormat = m_parameters->format();
    void *inputBuffer = m_parameters->buffer();
    Status status;
    if (m_hasCursor) {
        m_cursor = m_statement->openCursor(&status, transaction, inputFormat, inputBuffer, m_outputFormat, 0);
        return;
    }
    // Without a cursor, columns mean one returned row. For INSERT ... RETURNING ID the row lands
    // in m_row, the first fetch gives it, and the second finds neither a pending row nor a cursor
    // and returns false.
    const bool returnsRow = !m_columns.isEmpty();
    m_statement->execute(&status, transaction, inputFormat, inputBuffer,
                         returnsRow ? m_outputFormat : nullptr, returnsRow ? m_row.data() : nullptr);
    m_singletonPending = returnsRow;
}

// Brings the next row into m_row.
bool TOxalFbStatement::nextRow()
{
    if (m_singletonPending) {
        m_singletonPending = false;
        return true;
    }
    return fetchMessage(reinterpret_cast<unsigned char *>(m_row.data()));
}

bool TOxalFbStatement::fetchMessage(unsigned char *message)
{
    if (!m_cursor)
        return false;
    Status status;
    // The end of the data closes the cursor at once, so further calls return false without asking
    // the database. Errors throw instead of returning false.
    if (m_cursor->fetchNext(&status, message) == Firebird::IStatus::RESULT_NO_DATA) {
        closeCursor();
        return false;
    }
    return true;
}

bool TOxalFbStatement::canReadAhead() const
{
    return m_cursor && std::none_of(m_columns.cbegin(), m_columns.cend(), [](const TOxalFbColumn &column) {
               return column.sqlType == SQL_BLOB;
           });
}

bool TOxalFbStatement::fetch(QList<QVariant> &row)
{
    if (!nextRow())
        return false;
    readMessage(reinterpret_cast<const unsigned char *>(m_row.constData()), row);
    return true;
}

bool TOxalFbStatement::fetchInto(QCborStreamWriter &writer, qint64 &bytes)
{
    if (!nextRow())
        return false;
    writeMessage(reinterpret_cast<const unsigned char *>(m_row.constData()), writer, bytes);
    return true;
}

void TOxalFbStatement::writeMessage(const unsigned char *message, QCborStreamWriter &writer, qint64 &bytes) const
{
    // The count is for this row alone; a caller that wants a total adds it up itself.
    bytes = 0;
    // The array is opened with a fixed length, so exactly one value per column has to follow.
    writer.startArray(quint64(m_columns.size()));
    for (const TOxalFbColumn &column : std::as_const(m_columns))
        bytes += writeCborValue(column, message, m_transaction->attachmentHandle(), m_transaction->handle(), writer);
    writer.endArray();
}

qint64 TOxalFbStatement::affectedRows() const
{
    Status status;
    return qint64(m_statement->getAffectedRecords(&status));
}

QStringList TOxalFbStatement::tablesRead() const
{
    Status status;
    const char *plan = m_statement->getPlan(&status, true);
    // A quote inside a name is doubled in the plan: Table "A""B" is captured as A""B and turned
    // into A"B below.
    static const QRegularExpression table(QStringLiteral(R"re(Table "((?:[^"]|"")+)")re"));
    QStringList tables;
    for (const QRegularExpressionMatch &match : table.globalMatch(QString::fromUtf8(plan ? plan : "")))
        tables << match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    // A table joined to itself shows up twice in the plan but is listed once.
    tables.removeDuplicates();
    return tables;
}

void TOxalFbStatement::readMessage(const unsigned char *message, QList<QVariant> &row) const
{
    row.resize(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        row[i] = readValue(m_columns.at(i), message, m_transaction->attachmentHandle(), m_transaction->handle());
}

void TOxalFbStatement::closeCursor() noexcept
{
    if (!m_cursor)
        return;
    // The member is cleared before the close, so a failing close cannot leave a dead cursor behind
    // for a later fetch.
    Firebird::IResultSet *cursor = std::exchange(m_cursor, nullptr);
    try {
        Status status;
        cursor->close(&status); // on success the call releases the handle
    } catch (const EOxalFbError &) {
        cursor->release();
    }
}
