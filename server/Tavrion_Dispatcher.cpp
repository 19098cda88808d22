#include "Tavrion_Dispatcher.h"

#include "Tavrion_Handlers.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbError.h>
#include <Oxal_Protocol.h>

#include <QDebug>

namespace {

bool servedBeforeLogin(const TOxalFunctionSpec &spec)
{
    return spec.service == OxalService::Advf
        && (spec.function == OxalFunction::Login || spec.function == OxalFunction::ServerInfo);
}

TTavrionHandlerResult run(TTavrionRequestContext &context, const TOxalRequest &request)
{
    const TOxalFunctionSpec *spec = Oxal_FindFunction(request.service, request.function);
    if (!spec)
        throw ETavrionRequestError(QStringLiteral("unknown function %1 of service \"%2\"").arg(request.function, request.service));
    if (request.kind != Oxal_CallKindText(spec->call))
        throw ETavrionRequestError(QStringLiteral("%1 is not a \"%2\" call").arg(request.function, request.kind));

    context.setSession(request.session.isEmpty() ? std::nullopt : context.sessions().find(request.session));
    if (!context.session() && !servedBeforeLogin(*spec))
        throw ETavrionRequestError(TavrionNotLoggedIn);

    QString error;
    if (!Oxal_ArgsMatch(*spec, request.args, &error))
        throw ETavrionRequestError(error);
    const TTavrionHandler handler = Tavrion_FindHandler(request.service, request.function);
    if (!handler)
        throw ETavrionRequestError(QStringLiteral("%1 is not served").arg(request.function));
    return handler(context, request.args);
}

} // namespace

TOxalReply Tavrion_Dispatch(TTavrionRequestContext &context, const TOxalRequest &request)
{
    try {
        const TTavrionHandlerResult result = run(context, request);
        TOxalReply reply = TOxalReply::success(request.id, result.value);
        reply.session = result.session;
        return reply;
    } catch (const ETavrionRequestError &error) {
        return TOxalReply::failure(request.id, error.message());
    } catch (const EOxalFbError &error) {
        if (error.isConnectionLost())
            context.dropDatabase();
        return TOxalReply::failure(request.id, error.message());
    } catch (const std::exception &error) {
        qWarning() << request.function << "failed:" << error.what();
        return TOxalReply::failure(request.id, QString::fromUtf8(error.what()));
    } catch (...) {
        qWarning() << request.function << "failed with an unknown exception";
        return TOxalReply::failure(request.id, QStringLiteral("internal server error"));
    }
}
