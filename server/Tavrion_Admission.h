#pragma once

#include <QHash>
#include <QMap>
#include <QString>

#include <utility>

class QHostAddress;

// Counts the connections that have not logged in yet, in all and by remote
// address, so that those of one misbehaving program (or of anyone who can
// reach the port) never take the room of the office's users. When the places
// are all taken, a newcomer gets one of a connection that has waited without
// logging in, rather than be refused: whoever holds the places cannot keep
// out a login that is on its way. Network thread only.
class TTavrionAdmission
{
public:
    // A connection that holds a place, as the admission sees it.
    class Holder
    {
    public:
        // Its login is being checked, or is on its way there: it is never
        // closed to make room.
        virtual bool loginInCheck() const = 0;
        // Milliseconds since it last sent anything, while it waits for
        // nothing from the server.
        virtual qint64 quietMs() const = 0;
        // Closes it with `reason`; its place has already been given back.
        virtual void closeForRoom(const QString &reason) = 0;

    protected:
        ~Holder() = default;
    };

    // A place among the connections that have not logged in: given back
    // when the connection logs in or goes, or taken back to make room.
    class Ticket
    {
    public:
        Ticket() = default;
        Ticket(TTavrionAdmission *admission, quint64 place) : m_admission(admission), m_place(place) {}
        Ticket(Ticket &&other) noexcept : m_admission(std::exchange(other.m_admission, nullptr)), m_place(other.m_place) {}
        Ticket &operator=(Ticket &&other) noexcept;
        ~Ticket() { release(); }

        explicit operator bool() const { return m_admission; }

        // The connection that the place is taken back from.
        void hold(Holder *holder);
        void release();

    private:
        TTavrionAdmission *m_admission = nullptr;
        quint64 m_place = 0;
    };

    TTavrionAdmission(int maxTotal, int maxPerAddress) : m_maxTotal(maxTotal), m_maxPerAddress(maxPerAddress) {}

    // What the places are counted by: an IPv4 address whole, an IPv6 one by
    // its /64, which one machine or one subscriber's network commonly holds
    // whole.
    static QString addressGroup(const QHostAddress &address);

    // A place for a new connection from `address`, made when all are taken
    // by closing another's (see makeRoom); without one, `refusal` says which
    // limit was met.
    Ticket enter(const QHostAddress &address, QString *refusal);
    // Closes, with the limit's error, the connection that has waited longest
    // of the address that holds the most places, leaving alone those whose
    // login is being checked. False when there is none to close.
    bool makeRoom();
    // Whether more than half the places are taken.
    bool isCrowded() const { return m_places.size() * 2 > m_maxTotal; }
    // While crowded, closes the connections, those that have waited longest
    // first, that have sent nothing for `quietMs`.
    void closeQuiet(qint64 quietMs);

private:
    struct Place
    {
        QString group;
        Holder *holder = nullptr;
    };
    void leave(quint64 place);
    QString fullRefusal() const;

    const int m_maxTotal;
    const int m_maxPerAddress;
    quint64 m_lastPlace = 0;
    // By the order they were taken in: the first has waited longest.
    QMap<quint64, Place> m_places;
    QHash<QString, int> m_byGroup;
};
