#pragma once

#include <Oxal_Frame.h>
#include <Oxal_WireForms.h>

#include <QCborMap>
#include <QHash>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// A stand-in peer for the few edge cases a correct server never produces (a
// reply without a key, a failure where a user ID belongs): it speaks the wire
// and answers each function with the reply it was given.
class TScriptedPeer
{
public:
    TScriptedPeer()
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_anchor, [this] {
            m_server = new QTcpServer(&m_anchor);
            m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
            QObject::connect(m_server, &QTcpServer::newConnection, &m_anchor, [this] { accept(); });
        }, Qt::BlockingQueuedConnection);
    }

    ~TScriptedPeer()
    {
        QMetaObject::invokeMethod(&m_anchor, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }

    // The value (or, with `error`, the failure) that answers `function`.
    void answer(const QString &function, const QCborValue &value, const QString &session = {}, const QString &error = {})
    {
        QMutexLocker lock(&m_mutex);
        TOxalReply reply = error.isEmpty() ? TOxalReply::success(0, value) : TOxalReply::failure(0, error);
        reply.session = session;
        m_answers.insert(function, reply);
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            auto reader = std::make_shared<TOxalFrameReader>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reader] {
                reader->append(socket->readAll());
                QCborMap payload;
                while (reader->next(payload) == TOxalFrameReader::Frame) {
                    TOxalRequest request;
                    if (TOxalRequest::fromCbor(payload, request))
                        socket->write(Oxal_EncodeFrame(replyTo(request).toCbor(), false));
                }
            });
        }
    }

    TOxalReply replyTo(const TOxalRequest &request)
    {
        QMutexLocker lock(&m_mutex);
        TOxalReply reply = m_answers.value(request.function, TOxalReply::success(0, 1));
        reply.id = request.id;
        return reply;
    }

    QThread m_thread;
    QObject m_anchor;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    QMutex m_mutex;
    QHash<QString, TOxalReply> m_answers;
};
