#pragma once

#include <QHash>
#include <QString>

#include <utility>

// Counts the connections that have not logged in yet, in all and by remote
// address, so that those of one misbehaving program (or of anyone who can
// reach the port) never take the room of the office's users. Network thread
// only.
class TTavrionAdmission
{
public:
    // A place among the connections that have not logged in: given back
    // when the connection logs in or goes.
    class Ticket
    {
    public:
        Ticket() = default;
        Ticket(TTavrionAdmission *admission, QString address) : m_admission(admission), m_address(std::move(address)) {}
        Ticket(Ticket &&other) noexcept : m_admission(std::exchange(other.m_admission, nullptr)), m_address(std::move(other.m_address)) {}
        Ticket &operator=(Ticket &&other) noexcept;
        ~Ticket() { release(); }

        explicit operator bool() const { return m_admission; }

        void release();

    private:
        TTavrionAdmission *m_admission = nullptr;
        QString m_address;
    };

    TTavrionAdmission(int maxTotal, int maxPerAddress) : m_maxTotal(maxTotal), m_maxPerAddress(maxPerAddress) {}

    // A place for a new connection from `address`; without one, `refusal`
    // says which limit was met.
    Ticket enter(const QString &address, QString *refusal);

private:
    void leave(const QString &address);

    const int m_maxTotal;
    const int m_maxPerAddress;
    int m_total = 0;
    QHash<QString, int> m_byAddress;
};
