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
        throw ETavrionRequestError(QStringLiteral("Ο σταθμός εργασίας δεν μπορεί να αλλάξει τη δομή της βάσης δεδομένων"));
    case Kind::Transaction:
        throw ETavrionRequestError(QStringLiteral("Ο σταθμός εργασίας δεν ξεκινά ούτε τερματίζει συναλλαγές: αυτό το κάνει ο Server"));
    case Kind::Other:
        break;
    }
    throw ETavrionRequestError(QStringLiteral("Ο σταθμός εργασίας δεν μπορεί να εκτελέσει εντολή αυτού του είδους"));
}

std::unique_ptr<TOxalFbStatement> Tavrion_PrepareClientStatement(TOxalFbTransaction &transaction, const QString &sql)
{
    if (Tavrion_RunsDynamicStatement(sql))
        throw ETavrionRequestError(QStringLiteral("Ο σταθμός εργασίας δεν μπορεί να εκτελέσει EXECUTE STATEMENT"));
    auto statement = std::make_unique<TOxalFbStatement>(transaction, sql);
    for (const QString &table : statement->tablesRead())
        if (table.startsWith(QStringLiteral("MON$")))
            throw ETavrionRequestError(
                QStringLiteral("Ο σταθμός εργασίας δεν μπορεί να διαβάσει τους πίνακες παρακολούθησης (%1)").arg(table));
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
