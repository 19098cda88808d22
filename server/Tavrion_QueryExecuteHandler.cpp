#include "Tavrion_Handlers.h"

#include "Tavrion_ClientStatements.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ResolveDelta.h>

// QUERY_EXECUTE: a statement that returns no rows, with its positional
// parameters; answers the rows it touched.
TTavrionHandlerResult Tavrion_HandleQueryExecute(TTavrionRequestContext &context, const QCborArray &args)
{
    QVariantList parameters;
    QString error;
    if (!Oxal_ParamsFromCbor(args.at(1), parameters, &error))
        throw ETavrionRequestError(error);
    TOxalFbTransaction transaction(context.clientDatabase());
    TOxalFbStatement statement(transaction, args.at(0).toString());
    Tavrion_CheckClientStatement(statement);
    statement.execute(parameters);
    const qint64 touched = statement.affectedRows();
    transaction.commit();
    return {QCborValue(touched), {}};
}
