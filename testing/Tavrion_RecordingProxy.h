#pragma once

#include <Oxal_Frame.h>
#include <Oxal_WireForms.h>

#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

// Sits between a client and the real server and passes every byte through
// unchanged, keeping a copy of each request the client sent and the size of
// each reply frame the server sent, so that a test can see what travelled
// (how many requests, with which values; a reply in how many frames).
class TRecordingProxy
{
public:
    explicit TRecordingProxy(quint16 serverPort)
        : m_serverPort(serverPort)
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_anchor, [this] {
            m_listener = new QTcpServer(&m_anchor);
            m_listener->listen(QHostAddress::LocalHost, 0);
            m_port = m_listener->serverPort();
            QObject::connect(m_listener, &QTcpServer::newConnection, &m_anchor, [this] { accept(); });
        }, Qt::BlockingQueuedConnection);
    }

    ~TRecordingProxy()
    {
        QMetaObject::invokeMethod(&m_anchor, [this] { delete m_listener; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }

    QList<TOxalRequest> requests(const QString &function = {}) const
    {
        QMutexLocker lock(&m_mutex);
        QList<TOxalRequest> wanted;
        for (const TOxalRequest &request : m_requests)
            if (function.isEmpty() || request.function == function)
                wanted.append(request);
        return wanted;
    }
    // How many requests carry `text` among their arguments.
    int requestsNaming(const QString &text) const
    {
        int found = 0;
        for (const TOxalRequest &request : requests()) {
            const QByteArray args =
                request.encodedArgs.isEmpty() ? QCborValue(request.args).toCbor() : request.encodedArgs;
            if (args.contains(text.toUtf8()))
                ++found;
        }
        return found;
    }
    // A frame of a reply: its request's id, its size on the wire, and
    // whether it carried a part of the value, and the last one.
    struct ReplyFrame
    {
        qint64 id = 0;
        qsizetype bytes = 0;
        bool part = false;
        bool last = false;
        bool ends() const { return !part || last; }
    };
    QList<ReplyFrame> replyFrames(qint64 id) const
    {
        QMutexLocker lock(&m_mutex);
        QList<ReplyFrame> frames;
        for (const ReplyFrame &frame : m_replyFrames)
            if (frame.id == id)
                frames.append(frame);
        return frames;
    }
    // The subjects of the messages the client published, in their order.
    QStringList published() const
    {
        QMutexLocker lock(&m_mutex);
        return m_published;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_requests.clear();
        m_published.clear();
        m_replyFrames.clear();
    }

private:
    void accept()
    {
        while (QTcpSocket *client = m_listener->nextPendingConnection()) {
            auto *server = new QTcpSocket(client);
            server->connectToHost(QHostAddress::LocalHost, m_serverPort);
            server->waitForConnected(60000);
            auto reader = std::make_shared<TOxalFrameReader>();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, server, reader] {
                const QByteArray bytes = client->readAll();
                record(*reader, bytes);
                server->write(bytes);
            });
            auto replies = std::make_shared<TOxalFrameReader>();
            QObject::connect(server, &QTcpSocket::readyRead, server, [this, client, server, replies] {
                const QByteArray bytes = server->readAll();
                recordReplies(*replies, bytes);
                client->write(bytes);
            });
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(server, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        }
    }

    void record(TOxalFrameReader &reader, const QByteArray &bytes)
    {
        reader.append(bytes);
        QCborMap payload;
        while (reader.next(payload) == TOxalFrameReader::Frame) {
            TOxalRequest request;
            TOxalMessage message;
            if (TOxalRequest::fromCbor(payload, request)) {
                QMutexLocker lock(&m_mutex);
                m_requests.append(request);
            } else if (TOxalMessage::fromCbor(payload, message)) {
                QMutexLocker lock(&m_mutex);
                m_published.append(message.subject);
            }
        }
    }

    void recordReplies(TOxalFrameReader &reader, const QByteArray &bytes)
    {
        reader.append(bytes);
        QByteArray body;
        quint8 flags = 0;
        while (reader.nextBody(body, flags) == TOxalFrameReader::Frame) {
            const qsizetype frameBytes = 4 + 1 + body.size();
            TOxalReply reply;
            if (Oxal_UnpackFrameBody(flags, body, OxalMaxFrameSize) == TOxalFrameReader::Frame
                && TOxalReply::fromEncoded(body, reply)) {
                QMutexLocker lock(&m_mutex);
                m_replyFrames.append({reply.id, frameBytes, reply.isPart, reply.lastPart});
            }
        }
    }

    quint16 m_serverPort;
    QThread m_thread;
    QObject m_anchor;
    QTcpServer *m_listener = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<TOxalRequest> m_requests;
    QStringList m_published;
    QList<ReplyFrame> m_replyFrames;
};
