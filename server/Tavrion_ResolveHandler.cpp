#include "Tavrion_Handlers.h"

#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_Resolver.h"

#include <Oxal_CborWalk.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>


// RESOLVE: the deltas of several client queries, written in one
// transaction: all of them are stored, or none. The reply has one error
// table per delta, all empty when everything was stored.
namespace {

// The deltas of the request's one argument, each read where it lies in its
// bytes.
QList<TOxalResolveDelta> deltasOf(const QByteArray &encodedArgs)
{
    TOxalCborHead arguments;
    TOxalCborHead array;
    if (!Oxal_ReadCborHead(encodedArgs, 0, arguments) || arguments.major != OxalCborArray || arguments.argument < 1
        || !Oxal_ReadCborHead(encodedArgs, arguments.end, array) || array.major != OxalCborArray)
        throw ETavrionRequestError(QStringLiteral("the deltas are not an array"));
    QList<TOxalResolveDelta> deltas;
    QString error;
    TOxalCborItems items(encodedArgs, array);
    QByteArrayView bytes;
    while (items.next(bytes)) {
        TOxalResolveDelta delta;
        if (!TOxalResolveDelta::fromBytes(bytes, delta, &error))
            throw ETavrionRequestError(error);
        deltas.append(std::move(delta));
    }
    if (items.broken())
        throw ETavrionRequestError(QStringLiteral("the deltas are not well-formed CBOR"));
    return deltas;
}

TTavrionHandlerResult resolve(TTavrionRequestContext &context, const QByteArray &encodedArgs, TTavrionResolver::Mode mode)
{
    const QList<TOxalResolveDelta> deltas = deltasOf(encodedArgs);
    QList<TOxalTableImage> errors(deltas.size(), Oxal_ResolveErrorTable());
    TOxalFbTransaction transaction(context.clientDatabase());
    TTavrionResolver resolver(transaction, mode, context.clientTableColumns());
    for (qsizetype i = 0; i < deltas.size(); ++i)
        if (!resolver.apply(deltas.at(i), errors[i]))
            return {Oxal_ImagesToCbor(errors), {}}; // the transaction rolls back
    transaction.commit();
    return {Oxal_ImagesToCbor(errors), {}};
}

} // namespace

TTavrionHandlerResult Tavrion_HandleResolve(TTavrionRequestContext &context, const QByteArray &encodedArgs)
{
    return resolve(context, encodedArgs, TTavrionResolver::Mode::ByTable);
}

TTavrionHandlerResult Tavrion_HandleResolveWithOrigin(TTavrionRequestContext &context, const QByteArray &encodedArgs)
{
    return resolve(context, encodedArgs, TTavrionResolver::Mode::ByOrigin);
}
