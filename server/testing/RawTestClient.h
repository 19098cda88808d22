#pragma once

#include <Oxal_Frame.h>
#include <Oxal_LangLib.h>
#include <Oxal_Protocol.h>
#include <Oxal_WireForms.h>

#include <QCborMap>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

// A client on a bare socket, for what the transport would never send: raw
// bytes, requests without waiting for replies, a socket handed to another
// process.
class TRawTestClient
{
public:
    // `from`: the loopback address it connects from, as another
    // workstation would (any of 127.0.0.0/8).
    explicit TRawTestClient(quint16 port, const char *from = "127.0.0.1")
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0)
            close();
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            close();
    }
    ~TRawTestClient() { close(); }
    TRawTestClient(const TRawTestClient &) = delete;
    TRawTestClient &operator=(const TRawTestClient &) = delete;

    bool isConnected() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    bool send(const QByteArray &bytes)
    {
        qsizetype sent = 0;
        while (m_fd >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return m_fd >= 0;
    }

    bool send(const TOxalRequest &request, bool compress = false)
    {
        return send(Oxal_EncodeFrame(request.toCbor(), compress));
    }

    // The next frame's payload; none when the server closed the connection
    // or nothing came within `timeoutMs`.
    std::optional<QCborMap> next(int timeoutMs = 60000)
    {
        for (;;) {
            QCborMap payload;
            if (m_reader.next(payload) == TOxalFrameReader::Frame)
                return payload;
            pollfd wait{m_fd, POLLIN, 0};
            if (m_fd < 0 || ::poll(&wait, 1, timeoutMs) <= 0)
                return std::nullopt;
            char buffer[65536];
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return std::nullopt;
            m_reader.append(QByteArray(buffer, qsizetype(got)));
        }
    }

    // Whether the server closes the connection within `timeoutMs`, reading
    // what it still sends.
    bool closedByServer(int timeoutMs = 60000)
    {
        while (next(timeoutMs)) {
        }
        char byte;
        pollfd wait{m_fd, POLLIN, 0};
        return m_fd >= 0 && ::poll(&wait, 1, 0) > 0 && ::recv(m_fd, &byte, 1, MSG_DONTWAIT) == 0;
    }

    static TOxalRequest request(qint64 id, const QString &service, const QString &function, const QCborArray &args)
    {
        TOxalRequest request;
        request.id = id;
        request.kind = Oxal_CallKindText(Oxal_FindFunction(service, function)->call);
        request.service = service;
        request.function = function;
        request.args = args;
        return request;
    }

    // Logs in and answers the session; empty when refused.
    QString login(const QString &nodeId, const QString &user, const QString &password)
    {
        send(request(1, OxalService::Advf, OxalFunction::Login,
                     {nodeId, QString(), QString(), QString(), QString(), Uni_UpperCase(user), Uni_UpperCase(password), 1}));
        TOxalReply reply;
        const std::optional<QCborMap> answer = next();
        return answer && TOxalReply::fromCbor(*answer, reply) ? reply.session : QString();
    }

private:
    int m_fd = -1;
    TOxalFrameReader m_reader;
};
