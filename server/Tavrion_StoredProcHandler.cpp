#include "Tavrion_Handlers.h"

#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbMetadata.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbResultBudget.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

// SP_EXECUTE: a stored procedure by name with its positional input values,
// answered as the image of its output (every row of a selectable procedure,
// the one row of an executable one). The name must be one of the database's
// procedures before it reaches the statement.
namespace {

struct Procedure
{
    QString name;
    bool selectable = false;
};

std::optional<Procedure> findProcedure(TOxalFbTransaction &transaction, const QString &name)
{
    TOxalFbStatement query(transaction, QStringLiteral(
        "select trim(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE from RDB$PROCEDURES "
        "where RDB$PROCEDURE_NAME = ? or RDB$PROCEDURE_NAME = upper(?)"));
    query.execute({name, name});
    QList<QVariant> row;
    if (!query.fetch(row))
        return std::nullopt;
    return Procedure{row.at(0).toString(), row.at(1).toInt() == 1};
}

} // namespace

TTavrionHandlerResult Tavrion_HandleStoredProc(TTavrionRequestContext &context, const QCborArray &args)
{
    QVariantList parameters;
    QString error;
    if (!Oxal_ParamsFromCbor(args.at(1), parameters, &error))
        throw ETavrionRequestError(error);
    TOxalFbTransaction transaction(context.clientDatabase());
    const std::optional<Procedure> procedure = findProcedure(transaction, args.at(0).toString());
    if (!procedure)
        throw ETavrionRequestError(QStringLiteral("the database has no procedure %1").arg(args.at(0).toString()));
    const QString marks = parameters.isEmpty() ? QString()
                                               : QStringLiteral("(%1)").arg(QStringList(parameters.size(), QStringLiteral("?")).join(u','));
    const QString sql = (procedure->selectable ? QStringLiteral("select * from %1%2") : QStringLiteral("execute procedure %1%2"))
                            .arg(Oxal_FbQuoteIdentifier(procedure->name), marks);
    TOxalFbResultBudget budget = context.replyBudget();
    const TOxalTableImage image = Oxal_FbQueryImage(transaction, sql, parameters, &budget);
    transaction.commit();
    return {Oxal_ImagesToCbor({image}), {}};
}
