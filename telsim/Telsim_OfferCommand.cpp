/*
 * Connects to the local port, sends one OfferCall request with the control key and turns the reply
 * into true or false. `error` must not be null; it is written only on failure.
 */
#include "Telsim_OfferCommand.h"

#include <Oxal_ClientTransport.h>
#include <Oxal_Protocol.h>

namespace {

constexpr int WaitMs = 10000;
// With kind 1 the exchange announces the call and writes no row for it.
constexpr int Offered = 1;

} // namespace

bool Telsim_OfferCall(quint16 port, const QString &line, const QString &number, const QString &controlKey,
                      QString *error)
{
    TOxalClientTransport transport;
    const TOxalClientTransport::ConnectResult connected =
        transport.connectToServer(QStringLiteral("127.0.0.1"), port, WaitMs);
    if (!connected.ok()) {
        *error = connected.text;
        return false;
    }
    TOxalRequest request;
    request.kind = OxalCallKind::Wait;
    request.service = OxalService::Telsim;
    request.function = OxalFunction::OfferCall;
    request.args = {controlKey, line, number, Offered};
    const TOxalReply reply = transport.call(request, WaitMs);
    if (reply.isError())
        *error = reply.error;
    return !reply.isError();
}
