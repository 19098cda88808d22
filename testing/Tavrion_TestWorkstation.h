#pragma once

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>

#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

#include <functional>

class TTestOffice;

// The data module of a test workstation: the product's subscriptions, and a
// recorder of the messages that arrive, so that a test can wait for a notice
// before it drains the queues.
class TTestWorkstationDM : public TOxal_ClientKbm_DM
{
public:
    TTestWorkstationDM(TOxal_ApplInfo &info, TOxal_UserInfo &user);
    ~TTestWorkstationDM() override;

    void Apply_Appl_Subscriptions() override;
    // The product's mapping of logical table IDs for locks; none by default.
    std::function<int(int id)> TableIds;
    int Get_InDb_TableID(int id) override;

    // The 2-second timer's work, when the test says.
    void drain() { ClientDMTimerTimer(); }
    // Waits (on the receiving thread's side) until `count` messages arrived
    // since the workstation connected.
    bool waitForMessages(int count, int timeoutMs = 60000);
    // The subjects of the messages that arrived, in order.
    QStringList messageSubjects() const;

protected:
    void TheTransportMessage(const TOxalMessage &message) override;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_arrived;
    QStringList m_subjects;
};

// One workstation of the test office: its application information, its user
// and its data module, connected to the office's server.
class TTestWorkstation
{
public:
    explicit TTestWorkstation(const TTestOffice &office, const QString &station = QStringLiteral("PC-07"));
    // A workstation that reaches the server through `port` of this machine
    // (a recording proxy, or a scripted peer that plays a broken server).
    explicit TTestWorkstation(quint16 port, const QString &station = QStringLiteral("PC-07"));

    // Connects and logs in; the user's ID, or a value below -99.
    int logIn(const QString &name, const QString &password);
    bool logInAsAdmin();
    // Logs in and stops the notice timer: the test drains by itself.
    bool logInDrainingByHand(const QString &name, const QString &password);
    // The notice timer hands on what other workstations' changes brought
    // every few milliseconds instead of every 2 s: a test that waits for
    // this workstation's refresh waits for the notice, not for the tick.
    void handNoticesSoon();

    TOxal_ApplInfo info;
    TOxal_UserInfo user;
    TTestWorkstationDM dm;
};
