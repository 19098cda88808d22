/*
 * Connects one workstation to the office's server and records the messages that reach it. The
 * constructor fills info before logIn() connects with it, and the login's outcome lands in user.
 * Arriving messages add their subjects to a list that the waiting and reading methods share under
 * one mutex.
 */
#include "Tavrion_TestWorkstation.h"

#include "Tavrion_TestOffice.h"

#include <QDeadlineTimer>
#include <QTimer>

TTestWorkstationDM::TTestWorkstationDM(TOxal_ApplInfo &info, TOxal_UserInfo &user)
    : TOxal_ClientKbm_DM(info, user)
{
}

TTestWorkstationDM::~TTestWorkstationDM()
{
    // Disconnects here because the mutex and the list that TheTransportMessage() uses are gone by
    // the time the base destructor runs.
    DoDisconnect();
}

void TTestWorkstationDM::Apply_Appl_Subscriptions()
{
    Subscribe_ClusterMessages(Oxal_ClusterName);
}

int TTestWorkstationDM::Get_InDb_TableID(int id)
{
    return TableIds ? TableIds(id) : TOxal_ClientKbm_DM::Get_InDb_TableID(id);
}

bool TTestWorkstationDM::waitForMessages(int count, int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    QDeadlineTimer deadline(timeoutMs);
    // The wait releases the mutex so that a message can be added. With count 2, the first message
    // wakes the loop, finds size 1 and waits on for what is left of the same deadline.
    while (m_subjects.size() < count && m_arrived.wait(&m_mutex, deadline)) {
    }
    return m_subjects.size() >= count;
}

QStringList TTestWorkstationDM::messageSubjects() const
{
    QMutexLocker lock(&m_mutex);
    return m_subjects;
}

void TTestWorkstationDM::TheTransportMessage(const TOxalMessage &message)
{
    // The base handles the message before its subject is listed, so a woken test finds that call
    // finished.
    TOxal_ClientKbm_DM::TheTransportMessage(message);
    QMutexLocker lock(&m_mutex);
    m_subjects.append(message.subject);
    m_arrived.wakeAll();
}

TTestWorkstation::TTestWorkstation(const TTestOffice &office, const QString &station)
    : TTestWorkstation(office.port(), station)
{
}

TTestWorkstation::TTestWorkstation(quint16 port, const QString &station)
    : dm(info, user)
{
    info.Init_Info(); // among others, temporary IDs from -100 down
    info.HostName = QStringLiteral("127.0.0.1");
    info.Port = port;
    info.IP = QStringLiteral("10.0.0.7");
    info.PCName = station;
    info.LockApplIDStr = QStringLiteral("VARESHv4_CLIENT");
    info.BuildStr = QStringLiteral("2026.12");
    info.Appl_Kind = 10101;
}

int TTestWorkstation::logIn(const QString &name, const QString &password)
{
    if (!dm.Apply_Settings_and_LowLevelConnect())
        return TOxal_ClientKbm_DM::LoginGiveUp;
    // A refused login also leaves its code in User_id, so callers test the result with IsUserID().
    user.User_id = dm.Try_Login(name, password);
    user.User_Diakr = name;
    user.User_password = password;
    return user.User_id;
}

bool TTestWorkstation::logInAsAdmin()
{
    return TOxal_ClientKbm_DM::IsUserID(logIn(TTestOffice::adminUser(), TTestOffice::adminPassword()));
}

bool TTestWorkstation::logInDrainingByHand(const QString &name, const QString &password)
{
    const bool loggedIn = TOxal_ClientKbm_DM::IsUserID(logIn(name, password));
    // Stopped even when the login failed; from here notices wait for drain().
    dm.ClientDMTimer()->stop();
    return loggedIn;
}

void TTestWorkstation::handNoticesSoon()
{
    constexpr int NoticeTickMs = 20;
    dm.ClientDMTimer()->setInterval(NoticeTickMs);
}
