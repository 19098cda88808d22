#pragma once

#include <Oxal_ClientTransport.h>
#include <Oxal_LangLib.h>
#include <Oxal_Protocol.h>

#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <memory>

// A bare client of the wire for the server's request-and-reply tests: it
// sends exactly what it is told and records every message it receives.
class TServerTestClient
{
public:
    TServerTestClient()
    {
        transport.setMessageHandler([this](const TOxalMessage &message) {
            QMutexLocker lock(&mutex);
            received.append(message);
            arrived.wakeAll();
        });
    }
    // Messages go on arriving on the transport's thread until it ends, and the
    // handler writes into members that go before it: no handler runs once
    // this returns.
    ~TServerTestClient() { transport.setMessageHandler({}); }

    bool connectTo(quint16 port)
    {
        return transport.connectToServer(QStringLiteral("127.0.0.1"), port, 60000).ok();
    }

    TOxalReply call(const QString &service, const QString &function, const QCborArray &args, int timeoutMs = 60000)
    {
        const TOxalFunctionDef *definition = Oxal_FindFunction(service, function);
        TOxalRequest request;
        request.kind = definition ? Oxal_CallKindText(definition->call) : OxalCallKind::Wait;
        request.service = service;
        request.function = function;
        request.args = args;
        return transport.call(request, timeoutMs);
    }

    // Logs in as the client does (name and password normalised, `ip` the
    // address it names for itself) and keeps the session; the reply value
    // (the user ID or a refusal).
    qint64 login(const QString &nodeId, const QString &user, const QString &password,
                 const QString &ip = QStringLiteral("127.0.0.1"))
    {
        const TOxalReply reply = call(OxalService::Advf, OxalFunction::Login,
                                      {nodeId, ip, QStringLiteral("PC-TEST"),
                                       QStringLiteral("VELL"), QStringLiteral("1.0"), Uni_UpperCase(user), Uni_UpperCase(password), 1});
        if (!reply.session.isEmpty())
            transport.setSession(reply.session);
        if (reply.isError())
            qWarning() << "login refused:" << reply.error;
        return reply.isError() ? qint64(-100000) : reply.value.toInteger(-100000);
    }

    bool subscribe(const QStringList &patterns)
    {
        QCborArray args;
        for (const QString &pattern : patterns)
            args.append(pattern);
        return !call(OxalService::Transport, OxalFunction::Subscribe, args).isError();
    }

    // Waits up to `timeoutMs` for at least `count` messages.
    QList<TOxalMessage> messages(int count, int timeoutMs)
    {
        QMutexLocker lock(&mutex);
        QDeadlineTimer deadline(timeoutMs);
        while (received.size() < count && arrived.wait(&mutex, deadline)) {
        }
        return received;
    }

    TOxalClientTransport transport;

private:
    QMutex mutex;
    QWaitCondition arrived;
    QList<TOxalMessage> received;
};
