#include "Tavrion_Relay.h"

#include "Tavrion_Connection.h"
#include "Tavrion_UnsentBytes.h"

#include <Oxal_Frame.h>
#include <QCborMap>
#include <Oxal_WireForms.h>

namespace {
// A publication whose copies take no more than this always passes, as small
// replies do, so that notices still reach everyone while large replies
// have spent the budget.
constexpr qint64 FreeFanOutBytes = 256 * 1024;
}

bool TTavrionRelay::publish(const TOxalMessage &message, const TTavrionUnsentBytes *budget)
{
    // Encoded at most once per form, however many nodes take it.
    QByteArray frames[2];
    QList<TTavrionConnection *> targets;
    qint64 fanOut = 0;
    for (TTavrionConnection *connection : std::as_const(m_connections)) {
        if (!connection->takes(message.subject))
            continue;
        QByteArray &frame = frames[connection->compresses() ? 1 : 0];
        if (frame.isEmpty())
            frame = Oxal_EncodeFrame(message.toCbor(), connection->compresses());
        fanOut += frame.size();
        targets.append(connection);
    }
    if (budget && fanOut > FreeFanOutBytes && budget->held() + fanOut > budget->budget())
        return false;
    for (TTavrionConnection *connection : std::as_const(targets)) // a delivery may drop a connection
        connection->deliver(frames[connection->compresses() ? 1 : 0]);
    return true;
}
