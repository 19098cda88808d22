#include "Tavrion_Handlers.h"

#include "Tavrion_ClientStatements.h"
#include "Tavrion_ReplyParts.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbQuery.h>
#include <Oxal_FbResultBudget.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ResolveDelta.h>

#include <QCborStreamWriter>

// QUERY_OPEN: a client query's statement with its positional parameters,
// answered as one image with its field definitions and origins; a read that
// may not write. A large result goes in parts as it is read.
TTavrionHandlerResult Tavrion_HandleQueryOpen(TTavrionRequestContext &context, const QCborArray &args)
{
    QVariantList parameters;
    QString error;
    if (!Oxal_ParamsFromCbor(args.at(1), parameters, &error))
        throw ETavrionRequestError(error);
    const std::unique_ptr<TTavrionReplyParts> images = context.replyParts();
    TOxalFbResultBudget budget = context.replyBudget(images.get());
    QCborStreamWriter writer(images.get());
    writer.startArray(1);
    context.withClientRead(args.at(0).toString(), [&](TOxalFbStatement &statement) {
        Oxal_FbWriteQueryImage(writer, statement, parameters, &budget);
    });
    writer.endArray();
    return {{}, {}, images->takeRest()};
}
