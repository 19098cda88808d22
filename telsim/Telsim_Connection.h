#pragma once

#include <Oxal_Frame.h>
#include <Oxal_Subjects.h>

#include <QObject>
#include <QString>

#include <functional>

class QTcpSocket;
struct TOxalMessage;
struct TOxalReply;
struct TOxalRequest;

// One client of the peer: cuts its frames, keeps its subscriptions and
// writes what goes back. A frame that cannot be read answers an error and
// closes this connection only.
class TTelsimConnection : public QObject
{
    Q_OBJECT
public:
    using RequestHandler = std::function<void(TTelsimConnection *, const TOxalRequest &)>;
    using MessageHandler = std::function<void(TTelsimConnection *, const TOxalMessage &)>;

    TTelsimConnection(QTcpSocket *socket, RequestHandler onRequest, MessageHandler onMessage, QObject *parent);

    bool fromLoopback() const;
    QString address() const;
    void setSubscriptions(const QStringList &patterns) { m_subscriptions.setPatterns(patterns); }
    bool takes(const QString &subject) const { return m_subscriptions.accepts(subject); }
    void sendReply(const TOxalReply &reply);
    void deliver(const QByteArray &frame);

Q_SIGNALS:
    void closed(TTelsimConnection *connection);

private:
    void readFrames();
    void handlePayload(const QCborMap &payload);
    void refuse(const QString &error);

    QTcpSocket *m_socket;
    RequestHandler m_onRequest;
    MessageHandler m_onMessage;
    TOxalFrameReader m_reader;
    TOxalSubscriptions m_subscriptions;
    bool m_closing = false;
};
