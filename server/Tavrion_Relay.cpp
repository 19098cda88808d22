#include "Tavrion_Relay.h"

#include "Tavrion_Connection.h"

#include <Oxal_Frame.h>
#include <QCborMap>
#include <Oxal_WireForms.h>

void TTavrionRelay::publish(const TOxalMessage &message)
{
    // Encoded at most once per form, however many nodes take it.
    QByteArray frames[2];
    const QList<TTavrionConnection *> targets = m_connections; // a delivery may drop a connection
    for (TTavrionConnection *connection : targets) {
        if (!connection->takes(message.subject))
            continue;
        QByteArray &frame = frames[connection->compresses() ? 1 : 0];
        if (frame.isEmpty())
            frame = Oxal_EncodeFrame(message.toCbor(), connection->compresses());
        connection->deliver(frame);
    }
}
