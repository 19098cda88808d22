#include "Tavrion_Handlers.h"

#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_Resolver.h"

#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

// RESOLVE: the deltas of several client queries, written in one
// transaction: all of them are stored, or none. The reply has one error
// table per delta, all empty when everything was stored.
namespace {

TTavrionHandlerResult resolve(TTavrionRequestContext &context, const QCborArray &args, TTavrionResolver::Mode mode)
{
    QList<TOxalResolveDelta> deltas;
    QString error;
    for (const QCborValue &value : args.at(0).toArray()) {
        TOxalResolveDelta delta;
        if (!TOxalResolveDelta::fromCbor(value, delta, &error))
            throw ETavrionRequestError(error);
        deltas.append(std::move(delta));
    }
    QList<TOxalTableImage> errors(deltas.size(), Oxal_ResolveErrorTable());
    TOxalFbTransaction transaction(context.clientDatabase());
    TTavrionResolver resolver(transaction, mode);
    for (qsizetype i = 0; i < deltas.size(); ++i)
        if (!resolver.apply(deltas.at(i), errors[i]))
            return {Oxal_ImagesToCbor(errors), {}}; // the transaction rolls back
    transaction.commit();
    return {Oxal_ImagesToCbor(errors), {}};
}

} // namespace

TTavrionHandlerResult Tavrion_HandleResolve(TTavrionRequestContext &context, const QCborArray &args)
{
    return resolve(context, args, TTavrionResolver::Mode::ByTable);
}

TTavrionHandlerResult Tavrion_HandleResolveWithOrigin(TTavrionRequestContext &context, const QCborArray &args)
{
    return resolve(context, args, TTavrionResolver::Mode::ByOrigin);
}
