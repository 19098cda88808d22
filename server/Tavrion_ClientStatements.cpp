#include "Tavrion_ClientStatements.h"

#include "Tavrion_ClientSqlText.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

void Tavrion_CheckClientStatement(const TOxalFbStatement &statement)
{
    using Kind = TOxalFbStatement::Kind;
    switch (statement.kind()) {
    case Kind::Select:
    case Kind::Insert:
    case Kind::Update:
    case Kind::Delete:
    case Kind::ExecProcedure:
        return;
    case Kind::Ddl:
    case Kind::SetGenerator:
        throw ETavrionRequestError(QStringLiteral("a client may not change the database's metadata"));
    case Kind::Transaction:
        throw ETavrionRequestError(QStringLiteral("a client may not start or end transactions; the server does"));
    case Kind::Other:
        break;
    }
    throw ETavrionRequestError(QStringLiteral("a client may not run a statement of this kind"));
}

std::unique_ptr<TOxalFbStatement> Tavrion_PrepareClientStatement(TOxalFbTransaction &transaction, const QString &sql)
{
    if (Tavrion_RunsDynamicStatement(sql))
        throw ETavrionRequestError(QStringLiteral("a client may not run EXECUTE STATEMENT"));
    auto statement = std::make_unique<TOxalFbStatement>(transaction, sql);
    for (const QString &table : statement->tablesRead())
        if (table.startsWith(QStringLiteral("MON$")))
            throw ETavrionRequestError(
                QStringLiteral("a client may not read the monitoring tables (%1)").arg(table));
    return statement;
}

TOxalFbTransactionOptions Tavrion_ClientReadOptions(bool snapshot)
{
    TOxalFbTransactionOptions options;
    if (snapshot)
        options.isolation = TOxalFbTransactionOptions::Isolation::Snapshot;
    options.readOnly = true;
    return options;
}
