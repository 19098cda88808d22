/*
 * Limits how many connections may wait before login, in total and per address group. Entering
 * yields a ticket for a numbered place, and releasing the ticket gives the place back. A place can
 * also be taken away, to admit a newcomer or because its holder stayed quiet, so a ticket may
 * outlive its place. The place table and the per-group counts must change together.
 */
#include "Tavrion_Admission.h"

#include <QHostAddress>

TTavrionAdmission::Ticket &TTavrionAdmission::Ticket::operator=(Ticket &&other) noexcept
{
    if (this != &other) {
        release();
        // Emptying the source leaves one ticket answerable for the place, so it is not given back
        // twice.
        m_admission = std::exchange(other.m_admission, nullptr);
        m_place = other.m_place;
    }
    return *this;
}

void TTavrionAdmission::Ticket::hold(Holder *holder)
{
    if (!m_admission)
        return;
    // The place may already have been taken away, in which case nothing is recorded.
    const auto place = m_admission->m_places.find(m_place);
    if (place != m_admission->m_places.end())
        place->holder = holder;
}

void TTavrionAdmission::Ticket::release()
{
    if (m_admission)
        std::exchange(m_admission, nullptr)->leave(m_place);
}

QString TTavrionAdmission::addressGroup(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4)
        return QHostAddress(ipv4).toString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    // Zeroing the last 8 of 16 bytes makes all addresses in one /64 share a count.
    std::fill(bytes.c + 8, bytes.c + 16, quint8(0));
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

TTavrionAdmission::Ticket TTavrionAdmission::enter(const QHostAddress &address, QString *refusal)
{
    const QString group = addressGroup(address);
    // Checked before makeRoom, so a group at its limit cannot push out another connection.
    if (m_byGroup.value(group) >= m_maxPerAddress) {
        *refusal = QStringLiteral("the server holds %1 connections from %2 that have not logged in, as many as it "
                                  "takes from one address").arg(m_maxPerAddress).arg(group);
        return {};
    }
    if (m_places.size() >= m_maxTotal && !makeRoom()) {
        *refusal = fullRefusal();
        return {};
    }
    ++m_byGroup[group];
    // A fresh number per place keeps an old ticket from releasing a newer one.
    m_places.insert(++m_lastPlace, Place{group, nullptr});
    return Ticket(this, m_lastPlace);
}

QString TTavrionAdmission::fullRefusal() const
{
    return QStringLiteral("the server holds %1 connections that have not logged in, as many as it takes before logins")
        .arg(m_maxTotal);
}

bool TTavrionAdmission::makeRoom()
{
    auto chosen = m_places.end();
    int chosenGroupPlaces = 0;
    for (auto place = m_places.begin(); place != m_places.end(); ++place) {
        // Places without a holder yet, or with a login in check, are passed over.
        if (!place->holder || place->holder->loginInCheck())
            continue;
        const int groupPlaces = m_byGroup.value(place->group);
        // Picks from the group with most places; on a tie the first one met stays chosen.
        if (groupPlaces > chosenGroupPlaces) {
            chosen = place;
            chosenGroupPlaces = groupPlaces;
        }
    }
    if (chosen == m_places.end())
        return false;
    Holder *holder = chosen->holder;
    // Leaving first means the tables are already up to date when the holder is told to close.
    leave(chosen.key());
    holder->closeForRoom(fullRefusal());
    return true;
}

void TTavrionAdmission::closeQuiet(qint64 quietMs)
{
    QList<std::pair<quint64, Holder *>> quiet;
    qsizetype left = m_places.size();
    // With a limit of 100, picking stops once 50 would remain.
    for (auto place = m_places.cbegin(); place != m_places.cend() && left * 2 > m_maxTotal; ++place) {
        if (place->holder && !place->holder->loginInCheck() && place->holder->quietMs() >= quietMs) {
            quiet.append({place.key(), place->holder});
            --left;
        }
    }
    const QString reason = QStringLiteral("nothing sent for %1 s while most places before logins are taken")
                               .arg(QString::number(double(quietMs) / 1000));
    // Removal waits until the walk is over, since leave erases from the map being walked.
    for (const auto &[place, holder] : std::as_const(quiet)) {
        leave(place);
        holder->closeForRoom(reason);
    }
}

void TTavrionAdmission::leave(quint64 place)
{
    const auto found = m_places.constFind(place);
    if (found == m_places.cend())
        return;
    if (--m_byGroup[found->group] <= 0)
        m_byGroup.remove(found->group);
    m_places.erase(found);
}
