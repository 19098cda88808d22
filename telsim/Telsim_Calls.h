#pragma once

#include "Telsim_CallRecords.h"
#include "Telsim_Scenario.h"

#include <QCborArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>

class TTelsimConnection;
class TTelsimOffice;
struct TOxalMessage;

// The exchange of the peer: the lines that clients announced and the call
// on each, played by the scenario. Lives on the network thread; the
// office's work runs on the pool and comes back here.
class TTelsimCalls : public QObject
{
    Q_OBJECT
public:
    using Publisher = std::function<void(const TOxalMessage &)>;

    TTelsimCalls(std::shared_ptr<TTelsimOffice> office, TTelsimScenario scenario, Publisher publish, QObject *parent);
    ~TTelsimCalls() override;

    // The values of the client messages, their types already checked;
    // `node` is the sender's, from the subject.
    void announceLine(TTelsimConnection *from, const QString &node, const QCborArray &values);
    void makeCall(TTelsimConnection *from, const QCborArray &values);
    void cancelCall(TTelsimConnection *from, const QCborArray &values);
    // An incoming call to `line`: 1 offered, 2 answered (which writes its
    // row). False when no client announced the line.
    bool offerCall(const QString &line, const QString &number, int kind);
    // The order to disconnect, to every client.
    void orderDisconnect();
    // The lines of a closed connection go, and their calls end as cancelled.
    void dropConnection(TTelsimConnection *connection);

private:
    // A line is taken at once and checked against the office's users on
    // the pool; what its client sends meanwhile waits, in order, and goes
    // with it when the check fails.
    struct Line
    {
        QPointer<TTelsimConnection> connection;
        QString node;
        qint64 userId = 0;
        QString userName;
        QString station;
        QString address;
        int applicationId = 0;
        bool checked = false;
        QList<std::function<void()>> waiting;
    };
    struct Call
    {
        qint64 pbxId = 0;
        TTelsimCallPlan plan;
        TTelsimPhone phone;
        TTelsimCallRecord record;
        QString node;
        QDateTime connectedAt;
        bool connected = false;
    };

    void startCall(const QString &line, qint64 pbxId);
    void answer(const QString &line, qint64 pbxId);
    void finish(const QString &line, qint64 pbxId, int result);
    void later(double secs, const QString &line, qint64 pbxId, std::function<void()> step);
    void writeRows(const QString &node, const TTelsimCallRecord &record);
    void sendEvent(const QString &node, const QCborArray &values);
    // Runs `step` now or once the line is checked; false when `from` did
    // not announce the line.
    bool onOwnLine(TTelsimConnection *from, const QString &line, std::function<void()> step);
    void lineChecked(const QString &line, const QPointer<TTelsimConnection> &sender, bool known);
    void placeCall(const QString &line, const QCborArray &values);
    void endCall(const QString &line);

    std::shared_ptr<TTelsimOffice> m_office;
    const TTelsimScenario m_scenario;
    Publisher m_publish;
    QThreadPool m_pool;
    QHash<QString, Line> m_lines;
    QHash<QString, Call> m_calls;
    qint64 m_lastPbxId = 0;
};
