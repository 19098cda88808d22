#pragma once

#include <QList>

class TTavrionConnection;
class TTavrionUnsentBytes;
struct TOxalMessage;

// Hands each published message to every logged-in connection whose
// subscriptions take its subject. Lives on the network thread with the
// connections it knows.
class TTavrionRelay
{
public:
    void add(TTavrionConnection *connection) { m_connections.append(connection); }
    void remove(TTavrionConnection *connection) { m_connections.removeAll(connection); }
    // With `budget`, a client's publication: it goes to nobody, and false is
    // returned, when the copies it would queue for its subscribers together
    // are more than a small amount and more than the budget has left.
    bool publish(const TOxalMessage &message, const TTavrionUnsentBytes *budget = nullptr);

private:
    QList<TTavrionConnection *> m_connections;
};
