#pragma once

#include <Oxal_ClientTransport.h>
#include <Oxal_Types.h>

#include <QCborArray>
#include <QObject>
#include <QStringList>

class QTimer;
class TOxal_ApplInfo;
struct TOxal_UserInfo;

// The data module that owns the connection to the application server: the
// low-level connect with its error messages, the login and re-login, the node
// ID, the subscriptions, the server information and the reaction to a lost
// or failing connection. The other services of the data layer send their
// requests through Request().
class TOxal_ClientKbm_DM : public QObject
{
    Q_OBJECT
public:
    // Waits this long for a request's reply, as the protocol settles.
    static constexpr int RequestTimeoutMs = 2400 * 1000;
    static constexpr int ConnectTimeoutMs = 30 * 1000;
    // Result codes of the login routines besides a user ID.
    static constexpr int LoginGiveUp = -999;
    static constexpr int LoginTryAgain = -102;

    // Reads the connection settings from `applInfo` and writes the node ID,
    // the server information and the start-up flags back to it; a re-login
    // after a connection failure takes the user's name and password from
    // `userInfo`. Both outlive the module.
    TOxal_ClientKbm_DM(TOxal_ApplInfo &applInfo, TOxal_UserInfo &userInfo, QObject *parent = nullptr);
    ~TOxal_ClientKbm_DM() override;

    TOxalClientTransport &TheTransport() { return m_transport; }
    QTimer *ClientDMTimer() const { return m_timer; }

    // Connects with a new node ID unless already connected. A failure shows
    // its message, sets Terminate_Immediately and returns false.
    virtual bool Apply_Settings_and_LowLevelConnect();
    // The product's subscriptions, made after every low-level connect.
    virtual void Apply_Appl_Subscriptions() = 0;
    // Reads the server information into the application information; the
    // server's clock comes back in `AS_Now` (0 when the reply has none).
    // False, after a message, when the request or a value in it failed.
    virtual bool Get_AS_Info(const QVariant &Args, TDateTime &AS_Now);

    // The user's ID, or LoginTryAgain / LoginGiveUp after the refusal boxes.
    // A failed request always gives LoginGiveUp, never a user ID.
    int Try_Login(const QString &uname, const QString &upassw);
    int Try_ReLogin(const QString &uname, const QString &upassw);
    // Which login results count as a logged-in user's ID.
    static bool IsUserID(int loginResult) { return loginResult >= -99; }

    void DoDisconnect();

    void ClearSubscriptions() { m_subscriptions.clear(); }
    void Subscribe(const QString &pattern) { m_subscriptions.append(pattern); }
    const QStringList &Subscriptions() const { return m_subscriptions; }
    bool AnnounceSubscriptions();

    // One request of the protocol table, waited for up to the request
    // time-out (a one-way request is only sent); a request that could not
    // travel goes through the transport exception handling first.
    TOxalReply Request(const QString &service, const QString &function, const QCborArray &args);
    bool Publish(const QString &subject, const QCborArray &values);

    static QString NewNodeID();

Q_SIGNALS:
    // Terminate_Immediately is set: the main window should close.
    void TerminateRequested();

protected:
    // Every subject of this cluster's nodes except this node's own, and the
    // replies addressed to this node, in the product's order.
    void Subscribe_ClusterMessages(const QString &cluster);

    // Runs on the transport's receiving thread: queue, never touch windows.
    // A subclass that overrides it calls DoDisconnect() in its destructor, so
    // that no message arrives while it is half destroyed.
    virtual void TheTransportMessage(const TOxalMessage &message);
    virtual void TheTransportConnected();
    virtual void TheTransportConnectionLost();
    // A request failed on its way: before start-up is done the program ends;
    // afterwards the user may retry (reconnect and log in again) or leave.
    virtual void TheTransportException(const TOxalReply &failed);
    virtual void ClientDMTimerTimer();

private:
    int login(const QString &uname, const QString &upassw, int firstLogin);
    int loginResult(const TOxalReply &reply);
    void terminate();
    QString connectFailureText(const TOxalClientTransport::ConnectResult &result) const;

    TOxal_ApplInfo &m_applInfo;
    TOxal_UserInfo &m_userInfo;
    TOxalClientTransport m_transport;
    QStringList m_subscriptions;
    QTimer *m_timer;
    bool m_handlingFailure = false;
};
