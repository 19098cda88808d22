#pragma once

#include "Oxal_WireForms.h"

#include <QString>

#include <functional>
#include <memory>

// The client end of the wire. `call` blocks the calling thread until the
// reply arrives or the time-out passes; while it waits, the caller reads the
// socket itself, so that its reply reaches it without a thread switch, and
// the transport's own receiving thread reads while no caller waits. Messages
// and the loss of the connection are handed to their handlers on the
// receiving thread, in the order they came; the handlers must only queue
// work. Any number of threads may call at once.
class TOxalClientTransport
{
public:
    enum class ConnectError { None, Refused, HostNotFound, TimedOut, Other };
    struct ConnectResult
    {
        ConnectError error = ConnectError::None;
        QString text;
        bool ok() const { return error == ConnectError::None; }
    };
    using MessageHandler = std::function<void(const TOxalMessage &)>;
    using LostHandler = std::function<void(const QString &reason)>;

    TOxalClientTransport();
    ~TOxalClientTransport();
    TOxalClientTransport(const TOxalClientTransport &) = delete;
    TOxalClientTransport &operator=(const TOxalClientTransport &) = delete;

    // Set before connecting; the handlers run on the receiving thread.
    void setMessageHandler(MessageHandler handler);
    void setConnectionLostHandler(LostHandler handler);
    void setCompression(bool on);
    bool compression() const;

    ConnectResult connectToServer(const QString &host, quint16 port, int timeoutMs);
    // A wanted disconnect: the connection-lost handler is not called.
    void disconnectFromServer();
    bool isConnected() const;

    // The session token that every later request presents (empty: none).
    void setSession(const QString &session);
    QString session() const;

    // Sends `request` (its id and session are filled in) and waits for the
    // reply. A transport failure or time-out comes back as an error reply.
    // `whileWaiting`, when given, is called every WaitSliceMs of the wait.
    // With `Encoded` the reply's value comes as its CBOR bytes, in
    // `encodedValue`, for a caller that reads a large result straight from
    // them; else it comes decoded, in `value`. A value that the server sends
    // in parts comes joined, in either form.
    // `readPiece`, when given, takes the value instead, in pieces of its CBOR
    // bytes as they arrive, on the calling thread: the caller reads the start
    // of a large result while the server still sends the rest. The reply's
    // own value is then empty; false from `readPiece` ends the call with an
    // error, and the rest of the value is dropped as it comes.
    static constexpr int WaitSliceMs = 50;
    enum class ReplyValue { Decoded, Encoded };
    using PieceReader = std::function<bool(const QByteArray &piece)>;
    TOxalReply call(TOxalRequest request, int timeoutMs, const std::function<void()> &whileWaiting = {},
                    ReplyValue form = ReplyValue::Decoded, const PieceReader &readPiece = {});
    // A one-way request: nothing comes back, so the reply is an empty value,
    // or the transport failure when it could not be sent.
    TOxalReply send(TOxalRequest request);
    bool publish(const TOxalMessage &message);

private:
    static TOxalReply decodedJoin(TOxalReply reply);
    static TOxalReply handWhole(TOxalReply reply, const PieceReader &readPiece);

    class Worker;
    std::unique_ptr<Worker> m_worker;
};
