#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QLocalServer;
class QLocalSocket;

class EOxalOneInstanceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Keeps a program to one running copy per executable and user. The first
// copy listens on a local socket named after the executable's size; a later
// start of the same executable hands its command line over to it and ends
// with exit code 0 inside the constructor, before any window shows.
//
// Hand-over, later start to first copy: the later start's process ID as 8
// bytes, then a 4-byte length n (the command line's UTF-8 bytes plus 1), the
// UTF-8 text and a zero byte, all little-endian. The first copy answers one
// byte: 'A' when it took the text, 'R' when it refused the start because
// MaxNewInstances hand-overs are already under way. A hand-over counts as
// under way from its connection until OnNewInstanceLoad has handled it.
class TOneInstance : public QObject
{
    Q_OBJECT
public:
    using TPOnNewInstanceLoad = std::function<void(qint64 processId, const QString &commandLine)>;
    static constexpr qint64 MaxCommandLineBytes = 1 << 20;

    // `owner` must be a window. `programPath` names the executable whose
    // size names the guard: the running program unless a caller says
    // otherwise. Never returns in a later start.
    explicit TOneInstance(QObject *owner, const QString &programPath = QString());
    ~TOneInstance() override;

    // How many later starts may hand over at the same time; negative: no
    // limit. Kept as a signed byte.
    int MaxNewInstances() const { return m_maxNewInstances; }
    void SetMaxNewInstances(int count);
    quint32 MsgTransportTimeout = 3000;
    // Called on the main thread, one hand-over at a time.
    TPOnNewInstanceLoad OnNewInstanceLoad;
    QString About() const;

    // False when no guard could be set up (the copy then runs on its own).
    bool IsFirstInstance() const;
    int HandOversUnderWay() const { return m_handOversUnderWay; }

    // "TOneInstance::" + the executable's size in bytes (low 32 bits).
    static QString GuardName(const QString &programPath);
    // The socket of the guard, in the user's own runtime folder.
    static QString GuardSocketPath(const QString &programPath);

private:
    struct PendingHandOver;

    void listenOrHandOver(const QString &socketPath);
    [[noreturn]] void handOverAndExit(QLocalSocket &socket);
    void acceptConnection();
    void readHandOver(QLocalSocket *socket, const std::shared_ptr<PendingHandOver> &pending);
    void endHandOver(QLocalSocket *socket, const std::shared_ptr<PendingHandOver> &pending);
    void deliverHandOvers();

    std::unique_ptr<QLocalServer> m_server;
    QList<std::shared_ptr<PendingHandOver>> m_received;
    int m_maxNewInstances = 1;
    int m_handOversUnderWay = 0;
    bool m_delivering = false;
};
