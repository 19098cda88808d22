/*
 * Turns the bytes of one client's socket into requests and messages for the two handlers, and
 * writes replies and frames back. Data goes from readFrames through handlePayload to a handler;
 * whatever cannot be read, and any reply, goes to refuse. Once m_closing is set, by refuse or by
 * the socket's disconnect, nothing more is handled or written.
 */
#include "Telsim_Connection.h"

#include "Telsim_Log.h"

#include <Oxal_WireForms.h>

#include <QCborMap>
#include <QHostAddress>
#include <QTcpSocket>

TTelsimConnection::TTelsimConnection(QTcpSocket *socket, RequestHandler onRequest, MessageHandler onMessage,
                                     QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_onRequest(std::move(onRequest))
    , m_onMessage(std::move(onMessage))
{
    // The connection owns the socket from here on and deletes it with itself.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &TTelsimConnection::readFrames);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_closing = true;
        Q_EMIT closed(this);
    });
}

bool TTelsimConnection::fromLoopback() const
{
    return m_socket->peerAddress().isLoopback();
}

QString TTelsimConnection::address() const
{
    return QStringLiteral("%1:%2").arg(m_socket->peerAddress().toString()).arg(m_socket->peerPort());
}

void TTelsimConnection::sendReply(const TOxalReply &reply)
{
    deliver(Oxal_EncodeReplyFrame(reply, false));
}

void TTelsimConnection::deliver(const QByteArray &frame)
{
    if (!m_closing)
        m_socket->write(frame);
}

void TTelsimConnection::readFrames()
{
    m_reader.append(m_socket->readAll());
    QCborMap payload;
    QString error;
    // One signal may bring several frames or part of one. With two and a half frames, two are
    // handled and the half stays in m_reader for the next signal.
    for (;;) {
        const TOxalFrameReader::Result result = m_reader.next(payload, nullptr, &error);
        // The flag is tested in each round because handling the frame before may have closed the
        // connection.
        if (result == TOxalFrameReader::NeedMore || m_closing)
            return;
        if (result == TOxalFrameReader::Error)
            return refuse(error);
        handlePayload(payload);
    }
}

void TTelsimConnection::handlePayload(const QCborMap &payload)
{
    QString error;
    switch (Oxal_PayloadKind(payload)) {
    case TOxalPayloadKind::Request: {
        TOxalRequest request;
        if (!TOxalRequest::fromCbor(payload, request, &error))
            return refuse(error);
        return m_onRequest(this, request);
    }
    case TOxalPayloadKind::Message: {
        TOxalMessage message;
        if (!TOxalMessage::fromCbor(payload, message, &error))
            return refuse(error);
        return m_onMessage(this, message);
    }
    case TOxalPayloadKind::Reply:
        return refuse(QStringLiteral("a client does not send replies"));
    }
}

void TTelsimConnection::refuse(const QString &error)
{
    Telsim_Log(QStringLiteral("client %1 dropped: %2").arg(address(), error));
    // The reply must go before m_closing is set, as deliver drops everything afterwards.
    // disconnectFromHost still sends what is waiting to be written.
    sendReply(TOxalReply::failure(0, error));
    m_closing = true;
    m_socket->disconnectFromHost();
}
