#pragma once

#include <Oxal_ClientTransport.h>

#include <QMutex>
#include <QString>
#include <QVariantList>

#include <optional>

struct TOxalTableImage;

// Where tavrion-server is and who the peer is there.
struct TTelsimOfficeLogin
{
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
    QString nodeId;
    QString cluster = QStringLiteral("VELL_CLUSTER");
};

// The peer's link to tavrion-server, which owns the database: the service
// user's own login for the call rows and look-ups, and a connection of the
// client's own for each request forwarded under a client's token. Every call
// blocks; any thread may call.
class TTelsimOffice
{
public:
    explicit TTelsimOffice(TTelsimOfficeLogin login);

    // Connects, reads the server's information and logs in. False with the reason.
    // A request that finds the connection lost later (tavrion-server was
    // restarted) logs in again once and is sent again.
    bool logIn(QString *error);
    // tavrion-server's own information reply, as it came.
    QString serverInfo() const;
    // Tells tavrion-server's clients that the telephony server is up.
    bool announce();

    std::optional<TOxalTableImage> query(const QString &sql, const QVariantList &parameters, QString *error = nullptr);
    bool execute(const QString &sql, const QVariantList &parameters, QString *error = nullptr);
    // The next value of `generator`; 0 when it could not be had.
    qint64 newId(const QString &generator);

    // `request` sent on a connection of its own with the token it carries,
    // so that tavrion-server judges it as the client's; the reply as it came.
    TOxalReply forward(const TOxalRequest &request) const;

private:
    TOxalReply call(const QString &service, const QString &function, const QCborArray &args);
    TOxalReply callOnce(const QString &service, const QString &function, const QCborArray &args);
    bool logInAgain();

    const TTelsimOfficeLogin m_login;
    TOxalClientTransport m_transport;
    QMutex m_loginMutex;
    mutable QMutex m_infoMutex;
    QString m_serverInfo;
};
