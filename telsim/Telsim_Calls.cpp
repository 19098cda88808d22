/*
 * Plays the telephone exchange for the clients: it keeps the lines they announced, runs one call
 * at a time on each by the scenario's plan and publishes the events. An outgoing call goes from
 * placeCall through a look-up to startCall, then by timer to answer or finish, which writes its
 * rows. The office's blocking work runs on the pool and posts its result back, so the tables of
 * lines and calls are touched on this object's own thread alone. A line can change hands or start
 * another call in between, so each late result is checked against the sender or the call's pbxId
 * before it counts.
 */
#include "Telsim_Calls.h"

#include "Telsim_Connection.h"
#include "Telsim_Log.h"
#include "Telsim_Office.h"

#include <Oxal_ProtocolNames.h>
#include <Oxal_WireForms.h>

#include <QTimer>

namespace {

// The line call states of the rows' history.
constexpr int StateOffering = 0x2;
// These are flags, joined by "or" as the call goes on. An outgoing call that rings, is answered
// and ends has 0x10 | 0x20 | 0x100 | 0x4000 = 0x4130; a busy one has 0x10 | 0x40 | 0x4000 =
// 0x4050.
constexpr int StateDialing = 0x10;
constexpr int StateRingBack = 0x20;
constexpr int StateBusy = 0x40;
constexpr int StateConnected = 0x100;
constexpr int StateDisconnected = 0x4000;

constexpr int SuccessiveDialling = 4;
constexpr int SingleCall = 2;
constexpr int Incoming = 1;
constexpr int AnsweredOffer = 2;

// The result is in milliseconds, which finish divides by 1000.0. An invalid `from`, such as the
// connectedAt of a call that was not answered, gives 0.
qint64 secsBetween(const QDateTime &from, const QDateTime &to)
{
    return from.isValid() ? from.msecsTo(to) : 0;
}

} // namespace

TTelsimCalls::TTelsimCalls(std::shared_ptr<TTelsimOffice> office, TTelsimScenario scenario, Publisher publish,
                           QObject *parent)
    : QObject(parent)
    , m_office(std::move(office))
    , m_scenario(std::move(scenario))
    , m_publish(std::move(publish))
{
}

TTelsimCalls::~TTelsimCalls()
{
    // The pool's tasks hold `this` and post back to it, so they must end while the object still
    // stands. Results posted but not yet delivered are discarded with the object.
    m_pool.waitForDone();
}

void TTelsimCalls::announceLine(TTelsimConnection *from, const QString &node, const QCborArray &values)
{
    const QString line = values.at(1).toString().trimmed();
    const qint64 userId = values.at(2).toInteger();
    const QString userName = values.at(3).toString();
    if (values.at(0).toInteger() != OxalTelMessage::LineCode || line.isEmpty() || node.isEmpty())
        return Telsim_Log(QStringLiteral("line announcement of %1 without its code, line or node: dropped").arg(from->address()));
    // A line whose client object is gone has a null pointer here and counts as free. The client
    // that holds a line may announce it again, which replaces the entry and has it checked anew.
    const auto held = m_lines.constFind(line);
    if (held != m_lines.cend() && held->connection && held->connection != from)
        return Telsim_Log(QStringLiteral("line %1 announced by %2 while another client holds it: dropped").arg(line, from->address()));
    m_lines.insert(line, {from, node, userId, userName, values.at(4).toString(), values.at(5).toString(),
                          int(values.at(6).toInteger()), false, {}});
    // The client may be deleted while the pool works. The guarded pointer then turns null instead
    // of dangling.
    QPointer<TTelsimConnection> sender(from);
    m_pool.start([this, office = m_office, sender, line, userId, userName] {
        const bool known = Telsim_UserMatches(*office, userId, userName);
        QMetaObject::invokeMethod(this, [=, this] { lineChecked(line, sender, known); });
    });
}

void TTelsimCalls::lineChecked(const QString &line, const QPointer<TTelsimConnection> &sender, bool known)
{
    // The line may have been dropped or taken by another client since the check began, and a
    // result that comes late must not confirm or remove that client's entry. A line that is
    // already checked ignores further results.
    const auto found = m_lines.find(line);
    if (found == m_lines.end() || found->connection != sender || found->checked)
        return;
    if (!known) {
        Telsim_Log(QStringLiteral("line %1 announced for user %2, who is no user of the office by that name: dropped")
                       .arg(line).arg(found->userId));
        m_lines.erase(found);
        return;
    }
    found->checked = true;
    Telsim_Log(QStringLiteral("line %1 of user %2 (%3) on node %4, workstation %5 at %6, application %7")
                   .arg(line).arg(found->userId).arg(found->userName, found->node, found->station, found->address)
                   .arg(found->applicationId));
    // The steps are moved out of the entry first, so the loop does not depend on the entry while
    // they run.
    const QList<std::function<void()>> waiting = std::exchange(found->waiting, {});
    for (const std::function<void()> &step : waiting)
        step();
}

// True means that the step was accepted, not that it has run. A call and its cancel that both
// arrive before the check ends are queued and then run in that order, so the cancel finds the
// call.
bool TTelsimCalls::onOwnLine(TTelsimConnection *from, const QString &line, std::function<void()> step)
{
    const auto found = m_lines.find(line);
    if (found == m_lines.end() || found->connection != from)
        return false;
    if (found->checked)
        step();
    else
        found->waiting.append(std::move(step));
    return true;
}

void TTelsimCalls::makeCall(TTelsimConnection *from, const QCborArray &values)
{
    const QString line = values.at(4).toString().trimmed();
    if (!onOwnLine(from, line, [=, this] { placeCall(line, values); }))
        Telsim_Log(QStringLiteral("call on line %1, which %2 did not announce: dropped").arg(line, from->address()));
}

void TTelsimCalls::placeCall(const QString &line, const QCborArray &values)
{
    // One call per line is the rule the whole class rests on, as m_calls is keyed by line. The
    // test stands here and not in makeCall because a waiting step may run long after its message
    // came.
    if (m_calls.contains(line))
        return Telsim_Log(QStringLiteral("call on line %1 while it has a call: dropped").arg(line));
    const Line &owner = m_lines.value(line);
    Call call;
    // Ids count up from 1 and are not used twice by this object, so a late timer or look-up can
    // tell its own call from a later one on the same line.
    call.pbxId = ++m_lastPbxId;
    call.node = owner.node;
    call.record.line = line;
    call.record.userId = owner.userId;
    call.record.number = values.at(5).toString().trimmed();
    call.record.person = values.at(1).toInteger();
    call.record.phoneRecord = values.at(8).toInteger();
    call.record.callKind = int(values.at(13).toInteger());
    call.record.started = QDateTime::currentDateTime();
    call.record.history = StateDialing;
    call.plan = m_scenario.planFor(call.record.number);
    // For an unanswered call the rule's own AfterSecs is replaced by the scenario's time-out or,
    // without one, by the seconds the client sent.
    if (call.plan.outcome == TTelsimCallPlan::Outcome::NoAnswer)
        call.plan.afterSecs = m_scenario.timeOutSecs(int(values.at(2).toInteger()));
    // The call is entered before the look-up starts, so that a cancel or a closed connection can
    // end it meanwhile and a second call on the line is refused.
    m_calls.insert(line, call);
    // Kind 4 is reported as it came; every other kind is reported as 2. The record keeps the
    // client's own value.
    sendEvent(call.node, {OxalTelEvent::CallPlaced, call.record.callKind == SuccessiveDialling ? SuccessiveDialling : SingleCall,
                          call.pbxId});
    m_pool.start([this, office = m_office, line, pbxId = call.pbxId, number = call.record.number] {
        const std::optional<TTelsimPhone> phone = Telsim_FindPhone(*office, number);
        QMetaObject::invokeMethod(this, [=, this] {
            // The call may have ended during the look-up, and the line may already have a new one.
            const auto found = m_calls.find(line);
            if (found == m_calls.end() || found->pbxId != pbxId)
                return;
            // What the office knows of the number takes the place of the ids the client sent. When
            // nothing is found, the client's ids stay.
            if (phone) {
                found->phone = *phone;
                found->record.phoneRecord = phone->phoneRecord;
                found->record.person = phone->person;
            }
            startCall(line, pbxId);
        });
    });
}

// The call must be in the table: operator[] would otherwise add an empty one. The look-up's result
// is checked just before this is called, and later does the same for the steps set here.
void TTelsimCalls::startCall(const QString &line, qint64 pbxId)
{
    Call &call = m_calls[line];
    switch (call.plan.outcome) {
    case TTelsimCallPlan::Outcome::Answer:
        call.record.history |= StateRingBack;
        return later(call.plan.afterSecs, line, pbxId, [=, this] { answer(line, pbxId); });
    case TTelsimCallPlan::Outcome::Busy:
        return later(call.plan.afterSecs, line, pbxId, [=, this] {
            m_calls[line].record.history |= StateBusy;
            finish(line, pbxId, OxalTelEvent::ResultNotAnswered);
        });
    case TTelsimCallPlan::Outcome::NoAnswer:
        call.record.history |= StateRingBack;
        return later(call.plan.afterSecs, line, pbxId, [=, this] { finish(line, pbxId, OxalTelEvent::ResultNotAnswered); });
    }
}

void TTelsimCalls::answer(const QString &line, qint64 pbxId)
{
    Call &call = m_calls[line];
    call.connected = true;
    call.record.answered = true;
    call.connectedAt = QDateTime::currentDateTime();
    call.record.history |= StateConnected;
    // A person, name or case given in the rule goes before what the look-up found. This affects
    // the event alone; the record keeps its own person.
    const qint64 person = call.plan.person ? call.plan.person : call.record.person;
    const QString name = call.plan.name.isEmpty() ? call.phone.name : call.plan.name;
    const qint64 caseId = call.plan.caseId ? call.plan.caseId : call.phone.caseId;
    sendEvent(call.node, {OxalTelEvent::CallConnected, call.record.number, call.record.phoneRecord, person, name, caseId});
    // Without talk seconds no timer is set, and the call stays connected until the client ends it
    // or its connection closes.
    if (call.plan.talkSecs > 0)
        later(call.plan.talkSecs, line, pbxId, [=, this] { finish(line, pbxId, 0); });
}

// Seconds may be fractions: 1.5 becomes a timer of 1500 ms. The step is skipped when its call has
// ended, even if the line has a new call by then, because the ids differ. Timers therefore need no
// cancelling.
void TTelsimCalls::later(double secs, const QString &line, qint64 pbxId, std::function<void()> step)
{
    QTimer::singleShot(qRound(secs * 1000), this, [this, line, pbxId, step = std::move(step)] {
        const auto found = m_calls.constFind(line);
        if (found != m_calls.cend() && found->pbxId == pbxId)
            step();
    });
}

// Every call in the table ends here, whatever the reason, and a call that is already gone is left
// alone. Result 0 means a normal end and sends no CallFailed; other results send it before the
// rows are written.
void TTelsimCalls::finish(const QString &line, qint64 pbxId, int result)
{
    const auto found = m_calls.find(line);
    if (found == m_calls.end() || found->pbxId != pbxId)
        return;
    // The copy is needed because erasing destroys the entry. Once it is erased, the line is free
    // for its next call while the rows are still being written.
    Call call = *found;
    m_calls.erase(found);
    const QDateTime now = QDateTime::currentDateTime();
    call.record.result = result;
    call.record.history |= StateDisconnected;
    call.record.durationSecs = secsBetween(call.record.started, now) / 1000.0;
    call.record.connectedSecs = secsBetween(call.connectedAt, now) / 1000.0;
    if (result != 0)
        sendEvent(call.node, {OxalTelEvent::CallFailed, result,
                              result == OxalTelEvent::ResultCancelled ? QStringLiteral("Cancelled") : QStringLiteral("Not answered"),
                              call.record.number});
    writeRows(call.node, call.record);
}

// CallRecordChanged goes out only after the rows are written, so a client that reads them on this
// event finds them. A failed write is logged and sends nothing.
void TTelsimCalls::writeRows(const QString &node, const TTelsimCallRecord &record)
{
    m_pool.start([this, office = m_office, node, record] {
        QString error;
        const bool written = Telsim_WriteCallRows(*office, record, &error);
        QMetaObject::invokeMethod(this, [=, this] {
            if (!written)
                return Telsim_Log(QStringLiteral("the call of line %1 to %2 was not recorded: %3").arg(record.line, record.number, error));
            sendEvent(node, {OxalTelEvent::CallRecordChanged, record.person, record.phoneRecord});
        });
    });
}

void TTelsimCalls::cancelCall(TTelsimConnection *from, const QCborArray &values)
{
    const QString line = values.at(0).toString().trimmed();
    if (!onOwnLine(from, line, [=, this] { endCall(line); }))
        Telsim_Log(QStringLiteral("cancel on line %1, which %2 did not announce: dropped").arg(line, from->address()));
}

void TTelsimCalls::endCall(const QString &line)
{
    const auto found = m_calls.constFind(line);
    // Hanging up a connected call is a normal end with result 0; before the answer it counts as
    // cancelled. Without a call on the line nothing happens.
    if (found != m_calls.cend())
        finish(line, found->pbxId, found->connected ? 0 : OxalTelEvent::ResultCancelled);
}

bool TTelsimCalls::offerCall(const QString &line, const QString &number, int kind)
{
    const auto known = m_lines.constFind(line);
    // Unlike a client's own messages, an offer does not wait for the line's check: until that is
    // done the answer is false.
    if (known == m_lines.cend() || !known->checked)
        return false;
    // A copy, because the line may be gone from the table before the look-up returns. The offer is
    // still sent to the node it had.
    const Line owner = *known;
    m_pool.start([this, office = m_office, owner, line, number, kind] {
        // An unknown number is offered all the same, with the fields of an empty phone.
        const TTelsimPhone phone = Telsim_FindPhone(*office, number).value_or(TTelsimPhone());
        QMetaObject::invokeMethod(this, [=, this] {
            sendEvent(owner.node, {OxalTelEvent::CallOffered, number, phone.phoneRecord, phone.person, phone.name,
                                   phone.caseId, kind, owner.applicationId});
            // An offer makes no entry in m_calls, so an answered one is recorded at once as
            // already ended, with the history 0x2 | 0x100 | 0x4000 = 0x4102.
            if (kind != AnsweredOffer)
                return;
            TTelsimCallRecord record;
            record.phoneRecord = phone.phoneRecord;
            record.person = phone.person;
            record.userId = owner.userId;
            record.line = line;
            record.number = number;
            record.inOut = Incoming;
            record.started = QDateTime::currentDateTime();
            record.history = StateOffering | StateConnected | StateDisconnected;
            writeRows(owner.node, record);
        });
    });
    return true;
}

void TTelsimCalls::orderDisconnect()
{
    m_publish({QStringLiteral("MSG.%1.%2.ORDER").arg(OxalTelMessage::Cluster, OxalTelMessage::EveryNode),
               {OxalTelEvent::Disconnect}});
}

void TTelsimCalls::dropConnection(TTelsimConnection *connection)
{
    for (auto line = m_lines.begin(); line != m_lines.end();) {
        // Lines whose client object no longer exists are removed too, along with those of
        // `connection`.
        if (line->connection && line->connection != connection) {
            ++line;
            continue;
        }
        const auto call = m_calls.constFind(line.key());
        // A call that was already connected is also reported as cancelled here, unlike in endCall.
        // finish takes the node from the call itself, not from the line.
        if (call != m_calls.cend())
            finish(line.key(), call->pbxId, OxalTelEvent::ResultCancelled);
        line = m_lines.erase(line);
    }
}

void TTelsimCalls::sendEvent(const QString &node, const QCborArray &values)
{
    m_publish({QStringLiteral("MSG.%1.%2%3.CALL").arg(OxalTelMessage::Cluster, OxalTelMessage::NodePrefix, node), values});
}
