#pragma once

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>

#include <QMutex>
#include <QTimer>
#include <QWaitCondition>

// One workstation of the lock and notice tests, logged in to a real server:
// the product's subscriptions and its table mapping (logical IDs 101 to 199
// are stored as the ID minus 100). The drain runs when the test says.
class TServerClientDM : public TOxal_ClientKbm_DM
{
public:
    TServerClientDM(TOxal_ApplInfo &info, TOxal_UserInfo &user) : TOxal_ClientKbm_DM(info, user) {}
    ~TServerClientDM() override { DoDisconnect(); }

    void Apply_Appl_Subscriptions() override { Subscribe_ClusterMessages(Oxal_ClusterName); }
    int Get_InDb_TableID(int id) override { return id >= 101 && id <= 199 ? id - 100 : id; }

    void drain() { ClientDMTimerTimer(); }
    // Waits on the receiving thread's side until `count` messages arrived.
    bool waitForMessages(int count, int timeoutMs = 5000)
    {
        QMutexLocker lock(&m_mutex);
        QDeadlineTimer deadline(timeoutMs);
        while (m_arrivals < count && m_arrived.wait(&m_mutex, deadline)) {
        }
        return m_arrivals >= count;
    }

protected:
    void TheTransportMessage(const TOxalMessage &message) override
    {
        TOxal_ClientKbm_DM::TheTransportMessage(message);
        QMutexLocker lock(&m_mutex);
        ++m_arrivals;
        m_arrived.wakeAll();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_arrived;
    int m_arrivals = 0;
};

struct TServerClient
{
    TServerClient(quint16 port, const QString &station)
        : dm(info, user)
    {
        info.Init_Info();
        info.HostName = QStringLiteral("127.0.0.1");
        info.Port = port;
        info.IP = QStringLiteral("10.0.0.7");
        info.PCName = station;
        info.LockApplIDStr = QStringLiteral("VARESHv4_CLIENT");
        info.BuildStr = QStringLiteral("2026.12");
        info.Appl_Kind = 10101;
    }
    bool logIn(const QString &name, const QString &password)
    {
        if (!dm.Apply_Settings_and_LowLevelConnect())
            return false;
        user.User_id = dm.Try_Login(name, password);
        dm.ClientDMTimer()->stop(); // the test drains by itself
        return TOxal_ClientKbm_DM::IsUserID(user.User_id);
    }

    TOxal_ApplInfo info;
    TOxal_UserInfo user;
    TServerClientDM dm;
};
