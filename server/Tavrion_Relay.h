#pragma once

#include <QList>

class TTavrionConnection;
struct TOxalMessage;

// Hands each published message to every logged-in connection whose
// subscriptions take its subject. Lives on the network thread with the
// connections it knows.
class TTavrionRelay
{
public:
    void add(TTavrionConnection *connection) { m_connections.append(connection); }
    void remove(TTavrionConnection *connection) { m_connections.removeAll(connection); }
    void publish(const TOxalMessage &message);

private:
    QList<TTavrionConnection *> m_connections;
};
