#pragma once

#include "Tavrion_Admission.h"
#include "Tavrion_ConnectionOutput.h"
#include "Tavrion_PublicationRate.h"

#include <Oxal_Frame.h>
#include <Oxal_Subjects.h>

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QThread>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

class QTcpSocket;
class TTavrionLobby;
class TTavrionRelay;
class TTavrionRequestWorker;
class TTavrionSessions;
class TTavrionTableGrants;
struct TOxalMessage;
struct TOxalReply;
struct TOxalRequest;
struct TTavrionLobbyAnswer;
struct TTavrionServerOptions;
struct TTavrionSession;

// One client's connection. The socket, the frames and the subscriptions are
// handled here on the network thread. Until the client logs in, its
// requests go to the lobby, one at a time, and it is closed unless it logs
// in soon; from then on they go to the connection's own worker thread, which
// sends the reply itself. A bad frame, a lost client or a client that stops
// reading closes the connection without touching any other.
class TTavrionConnection : public QObject, public TTavrionAdmission::Holder
{
    Q_OBJECT
public:
    // `ticket` is the connection's place among those that have not logged
    // in; it goes back at the login.
    TTavrionConnection(QTcpSocket *socket, const TTavrionServerOptions &options, TTavrionSessions &sessions,
                       TTavrionTableGrants &grants, TTavrionRelay &relay, TTavrionLobby &lobby,
                       TTavrionAdmission::Ticket ticket, QObject *parent = nullptr);
    ~TTavrionConnection() override;

    // Whether a relayed message on `subject` goes to this node: only after a
    // login, only as its subscriptions say, and of the asynchronous replies
    // only its own.
    bool takes(const QString &subject) const;
    bool compresses() const { return m_compress; }
    void deliver(const QByteArray &frame);
    // Some sessions ended: when this connection's is among them, it hears
    // nothing more until it logs in again, and its node's login row and
    // locks go at once.
    void sessionsEnded(const QSet<QString> &tokens);

    // Starts closing: what was written still goes out when `flush` (within a
    // grace period), otherwise it is dropped. finished() follows once the
    // worker has ended and the socket is closed.
    void close(bool flush = true);
    // Closes at once, ends the statements running for the client and waits
    // for the workers (for the server's own shutdown).
    void closeAndWait();
    bool isClosing() const { return m_closing; }

    bool loginInCheck() const override;
    qint64 quietMs() const override;
    void closeForRoom(const QString &reason) override;

Q_SIGNALS:
    void finished(TTavrionConnection *connection);

private:
    void readFrames();
    void takeSocketBytes();
    void inflateAside(quint8 flags, QByteArray body);
    void inflated(bool ok, const QCborMap &payload, const QString &error);
    void take(const QCborMap &payload, bool compressed);
    // Runs the handling of one frame; a failure drops this client alone.
    template<typename Work> void guarded(bool compressed, Work &&work);
    void handlePayload(const QCborMap &payload);
    void handleRequest(const TOxalRequest &request);
    void askLobby(const TOxalRequest &request);
    bool lobbyAnswered(const TOxalRequest &request, const TTavrionLobbyAnswer &answer);
    void takeLobbyLogin(const TTavrionSession &session, const TOxalReply &reply);
    void lobbyDone();
    void loginTimeOut();
    void subscribe(const TOxalRequest &request);
    void publish(const TOxalMessage &message);
    void refusePublication(const QString &reason);
    bool isOwnReply(const QString &subject) const;
    void sendReply(const TOxalReply &reply);
    void sendWorkerReply(const TOxalReply &reply);
    void write(const QByteArray &frame);
    void drainOutput();
    bool hasUnreadBytes() const;
    void trust();
    void refuse(const QString &error);
    void loggedIn(const TTavrionSession &session);
    // The one log line of a connection's end: who it was and why it ended.
    void logEnd(const QString &how);
    void finishWhenDone();
    TTavrionRequestWorker *workerFor(const QString &callKind);
    TTavrionRequestWorker *startWorker(QThread &thread, bool &done, std::function<void(const TTavrionSession &)> onLogin);
    void stopWorker(TTavrionRequestWorker *worker);
    void waitForWorker(QThread &thread, const TTavrionRequestWorker *worker);
    void cancelUntilWorkersEnd();

    QTcpSocket *m_socket;
    QString m_address;
    QString m_who;
    QString m_nodeId;
    QString m_sessionToken;
    const TTavrionServerOptions &m_options;
    TTavrionSessions &m_sessions;
    TTavrionTableGrants &m_grants;
    TTavrionRelay &m_relay;
    TTavrionPublicationRate m_publications;
    TTavrionLobby &m_lobby;
    TTavrionAdmission::Ticket m_ticket;
    // Shared with the lobby, which may send a reply as the connection goes.
    std::shared_ptr<TTavrionConnectionOutput> m_output;
    TOxalFrameReader m_reader;
    // A deflated frame being inflated on the thread pool; the frames behind
    // it wait in the socket until it is done.
    bool m_inflating = false;
    std::future<void> m_inflateDone;
    TOxalSubscriptions m_subscriptions;
    QThread m_thread;
    TTavrionRequestWorker *m_worker = nullptr;
    // Asynchronous requests (backups, the reminders' data) run beside the
    // waited ones, so that a long backup does not hold up the client.
    QThread m_asyncThread;
    TTavrionRequestWorker *m_asyncWorker = nullptr;
    // Requests handed to the workers and not answered yet; the workers count
    // their answers off.
    std::atomic<int> m_queuedRequests{0};
    bool m_loggedIn = false;
    // Logged in, here or on another of the client's connections: the
    // requests go to the connection's own workers.
    bool m_admitted = false;
    // A request in the lobby; the frames behind it wait in the socket.
    bool m_inLobby = false;
    // The lobby's request is a login that waits its turn to be checked.
    bool m_waitingTurn = false;
    // Since the client last sent anything.
    QElapsedTimer m_heard;
    bool m_loginTimedOut = false;
    // Set and read on the worker's thread only: the request it runs logged in.
    bool m_loginToPass = false;
    // Read by the workers as they send.
    std::atomic<bool> m_compress{false};
    bool m_closing = false;
    bool m_workerDone = true;
    bool m_asyncWorkerDone = true;
    bool m_finished = false;
    bool m_endLogged = false;
};
