/*
 * Runs client statements that change data and adds up the rows they touched. The handler decodes
 * and checks its arguments first, then opens one transaction, passes each statement through
 * runClientStatement and commits once at the end.
 */
#include "Tavrion_Handlers.h"

#include "Tavrion_ClientStatements.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_StatementBatch.h"

#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ResolveDelta.h>

namespace {

qint64 runClientStatement(TTavrionRequestContext &context, TOxalFbTransaction &transaction, const QString &text,
                          const QVariantList &parameters)
{
    // The check sits between preparing and executing, so a statement it refuses by throwing has
    // not run.
    return context.withClientStatement(transaction, text, [&](TOxalFbStatement &statement) {
        Tavrion_CheckClientStatement(statement);
        statement.execute(parameters);
        return statement.affectedRows();
    });
}

} // namespace

// QUERY_EXECUTE: a statement that returns no rows, with its positional
// parameters, or a batch of statements without parameters; answers the rows
// touched. A batch commits only when every line ran.
TTavrionHandlerResult Tavrion_HandleQueryExecute(TTavrionRequestContext &context, const QCborArray &args)
{
    QVariantList parameters;
    QString error;
    if (!Oxal_ParamsFromCbor(args.at(1), parameters, &error))
        throw ETavrionRequestError(error);
    const QString text = args.at(0).toString();
    const QStringList batch = Tavrion_StatementBatchLines(text);
    // One parameter list could not be divided among several statements, so the mix is refused
    // before a transaction is opened.
    if (!batch.isEmpty() && !parameters.isEmpty())
        throw ETavrionRequestError(QStringLiteral("a statement batch takes no parameters"));
    TOxalFbTransaction transaction(context.clientDatabase());
    qint64 touched = 0;
    if (batch.isEmpty())
        touched = runClientStatement(context, transaction, text, parameters);
    // An empty batch means a single statement, already run above; this loop then does nothing. For
    // a batch, lines touching 3 and 2 rows answer 5.
    for (const QString &statement : batch)
        touched += runClientStatement(context, transaction, statement, {});
    transaction.commit();
    return {QCborValue(touched), {}};
}
