#include "Tavrion_Dispatcher.h"

#include "Tavrion_Handlers.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_ServerOptions.h"

#include <Oxal_AsyncReplies.h>
#include <Oxal_FbError.h>
#include <Oxal_Protocol.h>

#include <functional>


namespace {

bool servedBeforeLogin(const TOxalFunctionDef &definition)
{
    return definition.service == OxalService::Advf
        && (definition.function == OxalFunction::Login || definition.function == OxalFunction::ServerInfo);
}

// The run of a request's handler with its arguments.
using TTavrionHandlerCall = std::function<TTavrionHandlerResult()>;

TTavrionHandlerCall callOf(TTavrionRequestContext &context, const TOxalRequest &request,
                           const TOxalFunctionDef &definition)
{
    const TTavrionHandlerEntry entry = Tavrion_FindHandler(request.service, request.function);
    QString error;
    if (entry.streamHandler) {
        const QByteArray encoded = request.encodedArgs.isEmpty() ? QCborValue(request.args).toCbor() : request.encodedArgs;
        if (!Oxal_EncodedArgsMatch(definition, encoded, &error))
            throw ETavrionRequestError(error);
        return [&context, handler = entry.streamHandler, encoded] { return handler(context, encoded); };
    }
    QCborArray args;
    if (!request.decodedArgs(args))
        throw ETavrionRequestError(QStringLiteral("request arguments are not an array"));
    if (!Oxal_ArgsMatch(definition, args, &error))
        throw ETavrionRequestError(error);
    if (!entry.handler)
        throw ETavrionRequestError(QStringLiteral("%1 is not served").arg(request.function));
    return [&context, handler = entry.handler, args] { return handler(context, args); };
}

// The handler's run of a request that passes the protocol table and the login.
TTavrionHandlerCall checkedCall(TTavrionRequestContext &context, const TOxalRequest &request)
{
    const TOxalFunctionDef *definition = Oxal_FindFunction(request.service, request.function);
    if (!definition)
        throw ETavrionRequestError(QStringLiteral("unknown function %1 of service \"%2\"").arg(request.function, request.service));
    if (request.kind != Oxal_CallKindText(definition->call))
        throw ETavrionRequestError(QStringLiteral("%1 is not a \"%2\" call").arg(request.function, request.kind));

    context.setSession(request.session.isEmpty() ? std::nullopt : context.sessions().find(request.session));
    if (!context.session() && !servedBeforeLogin(*definition))
        throw ETavrionRequestError(TavrionNotLoggedIn);
    if (context.session())
        context.checkAccount();
    return callOf(context, request, *definition);
}

// Every refused or failed request reaches the log with its error text.
TOxalReply failure(const TTavrionRequestContext &context, const TOxalRequest &request, const QString &message)
{
    context.log(QStringLiteral("request %1 of %2 failed: %3").arg(request.function, context.clientText(), message));
    return TOxalReply::failure(request.id, message);
}

// The one place where a failure becomes an error reply.
template<typename Work> TOxalReply guarded(TTavrionRequestContext &context, const TOxalRequest &request, Work &&work)
{
    try {
        const TTavrionHandlerResult result = work();
        TOxalReply reply = TOxalReply::success(request.id, result.value);
        reply.session = result.session;
        reply.encodedValue = result.encodedValue;
        return reply;
    } catch (const ETavrionRequestError &error) {
        return failure(context, request, error.message());
    } catch (const EOxalFbError &error) {
        if (!error.isConnectionLost())
            return failure(context, request, error.message());
        // The next request attaches again, once the engine is back.
        context.dropDatabase();
        return failure(context, request, QStringLiteral("%1: %2").arg(TavrionDatabaseOutOfReach, error.message()));
    } catch (const std::exception &error) {
        return failure(context, request, QString::fromUtf8(error.what()));
    } catch (...) {
        return failure(context, request, QStringLiteral("internal server error"));
    }
}

} // namespace

TOxalReply Tavrion_Dispatch(TTavrionRequestContext &context, const TOxalRequest &request)
{
    return guarded(context, request, [&] { return checkedCall(context, request)(); });
}

void Tavrion_DispatchAsync(TTavrionRequestContext &context, const TOxalRequest &request,
                           const std::function<void(const TOxalReply &)> &accepted,
                           const std::function<void(const TOxalMessage &)> &completed)
{
    TTavrionHandlerCall call;
    const TOxalReply acceptance = guarded(context, request, [&] {
        call = checkedCall(context, request);
        return TTavrionHandlerResult{request.id, {}};
    });
    accepted(acceptance);
    if (acceptance.isError())
        return;
    // The session may end while the handler runs; the reply still goes to
    // the node that asked.
    const QString nodeId = context.session() ? context.session()->nodeId : QString();
    TOxalReply outcome = guarded(context, request, [&] { return call(); });
    if (!outcome.encodedValue.isEmpty()) // a message carries its values as such
        outcome.value = QCborValue::fromCbor(std::exchange(outcome.encodedValue, {}));
    completed(Oxal_AsyncReplyMessage(
        Oxal_AsyncReplySubject(context.options().cluster, nodeId, request.function), outcome));
}
