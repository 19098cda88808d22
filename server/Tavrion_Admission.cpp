#include "Tavrion_Admission.h"

TTavrionAdmission::Ticket &TTavrionAdmission::Ticket::operator=(Ticket &&other) noexcept
{
    if (this != &other) {
        release();
        m_admission = std::exchange(other.m_admission, nullptr);
        m_address = std::move(other.m_address);
    }
    return *this;
}

void TTavrionAdmission::Ticket::release()
{
    if (m_admission)
        std::exchange(m_admission, nullptr)->leave(m_address);
}

TTavrionAdmission::Ticket TTavrionAdmission::enter(const QString &address, QString *refusal)
{
    if (m_byAddress.value(address) >= m_maxPerAddress) {
        *refusal = QStringLiteral("the server holds %1 connections from %2 that have not logged in, as many as it "
                                  "takes from one address").arg(m_maxPerAddress).arg(address);
        return {};
    }
    if (m_total >= m_maxTotal) {
        *refusal = QStringLiteral("the server holds %1 connections that have not logged in, as many as it takes "
                                  "before logins").arg(m_maxTotal);
        return {};
    }
    ++m_total;
    ++m_byAddress[address];
    return Ticket(this, address);
}

void TTavrionAdmission::leave(const QString &address)
{
    --m_total;
    if (--m_byAddress[address] <= 0)
        m_byAddress.remove(address);
}
