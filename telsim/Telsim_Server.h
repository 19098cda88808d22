#pragma once

#include "Telsim_Office.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QThreadPool>

#include <memory>

class QTcpServer;
class TTelsimCalls;
class TTelsimConnection;
struct TOxalFunctionDef;
struct TOxalMessage;
struct TOxalRequest;

struct TTelsimOptions
{
    QHostAddress listen = QHostAddress::LocalHost;
    quint16 port = 10900;
    QString scenarioFile;  // none: every call rings unanswered
    TTelsimOfficeLogin office;
    QString controlKey;    // empty: the control service refuses everyone
};

// The telephony stand-in: logs in at tavrion-server, listens for clients,
// answers the server information, keeps their subscriptions and hands them
// the events of their calls; what else they ask goes on to tavrion-server
// under their own token.
class TTelsimServer : public QObject
{
    Q_OBJECT
public:
    explicit TTelsimServer(TTelsimOptions options, QObject *parent = nullptr);
    ~TTelsimServer() override;

    // False with the reason when tavrion-server, the scenario or the port fail.
    bool start(QString *error);
    quint16 port() const;
    const QString &nodeId() const { return m_options.office.nodeId; }
    // Whether the control service has a handler of its own for `function`.
    static bool servesControl(const QString &function);

private:
    using ControlHandler = void (TTelsimServer::*)(TTelsimConnection *, const TOxalRequest &);
    static const QHash<QString, ControlHandler> &controlHandlers();

    void accept();
    void handleRequest(TTelsimConnection *from, const TOxalRequest &request);
    void handleMessage(TTelsimConnection *from, const TOxalMessage &message);
    void handleControl(TTelsimConnection *from, const TOxalRequest &request);
    void offerCall(TTelsimConnection *from, const TOxalRequest &request);
    void disconnectAll(TTelsimConnection *from, const TOxalRequest &request);
    // `definition` is the request's entry in the function table, or none.
    void forward(TTelsimConnection *from, const TOxalRequest &request, const TOxalFunctionDef *definition);
    void publish(const TOxalMessage &message);
    QString serverInfo() const;
    bool controlAllowed(const TTelsimConnection *from, const QString &key) const;

    TTelsimOptions m_options;
    std::shared_ptr<TTelsimOffice> m_office;
    QTcpServer *m_listener;
    TTelsimCalls *m_calls = nullptr;
    QList<TTelsimConnection *> m_connections;
    QThreadPool m_forwarding;
};

// A new node ID: ten hexadecimal digits.
QString Telsim_NewNodeId();
