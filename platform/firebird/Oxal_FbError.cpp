#include "Oxal_FbError.h"

#include "Oxal_FbClient.h"

#include <algorithm>
#include <array>

EOxalFbError::EOxalFbError(const QString &message, long gdsCode)
    : m_message(message), m_gdsCode(gdsCode), m_what(message.toUtf8())
{
}

bool EOxalFbError::isConnectionLost() const
{
    static constexpr std::array lostCodes = {
        isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
        isc_conn_lost, isc_att_shutdown, isc_shutdown};
    return std::find(lostCodes.begin(), lostCodes.end(), m_gdsCode) != lostCodes.end();
}

bool EOxalFbError::isLoginRefused() const
{
    return m_gdsCode == isc_login;
}

bool EOxalFbError::isDuplicateKey() const
{
    return m_gdsCode == isc_unique_key_violation || m_gdsCode == isc_no_dup;
}

bool EOxalFbError::isUpdateConflict() const
{
    return m_gdsCode == isc_deadlock || m_gdsCode == isc_update_conflict;
}
