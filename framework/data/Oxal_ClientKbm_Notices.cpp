/*
 * Publishes notices to the other clients and works off the ones that arrive from them. An arriving
 * MSG message becomes one text line in UpdSH or MsgSH, and the timer tick later drains both queues
 * into the refresh methods and NoticeHooks. An arriving RES message is the late reply to an
 * asynchronous request; it does not wait for the tick but is handed over by a queued call to the
 * first receiver that waits for its ID. m_queueLock guards these two queues and m_asyncReplies,
 * while the receiver list and the awaited IDs are used without it and so belong to the main
 * thread.
 */
#include "Oxal_ClientKbm_DM.h"

#include "Oxal_AsyncReceiver.h"
#include "Oxal_KbmClientQuery.h"
#include "Oxal_SectionsCondition.h"

#include <Oxal_ApplLib.h>
#include <Oxal_AsyncReplies.h>
#include <Oxal_Field.h>
#include <Oxal_Protocol.h>


// Messages arrive on the transport's receiving thread, which only queues
// them under m_queueLock and never waits for the main thread: a request that
// the main thread is waiting for may be the next frame on that same thread.
namespace {

// Stands in the record position of a notice and means that the whole table changed; drainUpdates
// tests for it before it treats the number as a record ID.
constexpr int WholeTable = -9999;
constexpr int SettingsSections = 1000;
constexpr int NewIEmails = 54;
constexpr int NewInstMessages = 55;
constexpr int TelephonyServer = 999;
constexpr int TelephonyApplKind = 10101;

QString subjectPart(const QString &subject, int index)
{
    QString trimmed = subject;
    if (trimmed.endsWith(QLatin1Char('.')))
        trimmed.chop(1);
    return trimmed.section(QLatin1Char('.'), index, index);
}

QString integerText(const QCborValue &value)
{
    return QString::number(value.toInteger());
}

// A queued line: table "|" record "|" action. A sections condition may hold
// "|" itself, so the record part is everything between the first and the
// last separator. A part that is not an integer reads as 0.
struct TQueuedLine
{
    int table = 0;
    QString record;
    int recordId = 0;
    int action = 0;

    // "12|7|2" gives table 12, record 7, action 2. "1000|a|b|0" gives the record text "a|b" and,
    // as that is no number, recordId 0. With one separator the action stays 0; with none the whole
    // line is read as the table and the record becomes "0".
    static TQueuedLine parse(const QString &line)
    {
        TQueuedLine parsed;
        const qsizetype first = line.indexOf(QLatin1Char('|'));
        const qsizetype last = line.lastIndexOf(QLatin1Char('|'));
        parsed.table = line.left(first).toInt();
        if (first >= 0 && last > first) {
            parsed.record = line.mid(first + 1, last - first - 1);
            parsed.action = line.mid(last + 1).toInt();
        } else if (first >= 0) {
            parsed.record = line.mid(first + 1);
        }
        if (parsed.record.isEmpty())
            parsed.record = QStringLiteral("0");
        parsed.recordId = parsed.record.toInt();
        return parsed;
    }
};

// The first ID opens the bracket and later ones follow a comma: 7 and then 9 give "(7,9". The
// closing bracket is not added here.
void appendToList(QString &list, const QString &id)
{
    list += (list.isEmpty() ? QLatin1Char('(') : QLatin1Char(',')) + id;
}

} // namespace

bool TOxal_ClientKbm_DM::publishNotice(const QString &cluster, const QString &kind, const QCborArray &values)
{
    const QString name = cluster.isEmpty() ? Oxal_ClusterName : cluster;
    // The receiving side finds the kind by position, as part 3 counted from 0, so neither the
    // cluster name nor the node ID may contain a dot. A record notice from node N1 in cluster A
    // has the subject "MSG.A.N1.NEED_UPD".
    return Publish(QStringLiteral("MSG.%1.%2.%3").arg(name, m_applInfo.NodeID, kind), values);
}

bool TOxal_ClientKbm_DM::Publish_NeedUpdMsg_ARec(int LogTable, int RecID, int ActionID, const QString &ClusterName)
{
    return publishNotice(ClusterName, QStringLiteral("NEED_UPD"), {LogTable, RecID, ActionID});
}

bool TOxal_ClientKbm_DM::Publish_NeedUpdMsg_ATable(int LogTable, const QString &ClusterName)
{
    // Table 12 travels as the values 12, -9999, 0, is queued as "12|-9999|0" at the receiver and
    // ends in Do_Asked_Table_Refresh(12).
    return Publish_NeedUpdMsg_ARec(LogTable, WholeTable, 0, ClusterName);
}

bool TOxal_ClientKbm_DM::Publish_NeedUpdMsg_Sections(int LogTable, const QString &Sections, const QString &ClusterName)
{
    return publishNotice(ClusterName, QStringLiteral("NEED_UPD_SECTION"), {LogTable, Sections});
}

bool TOxal_ClientKbm_DM::Send_Peer2Peer_IEmail(int IEmailsTableID, int IEmailID)
{
    return publishNotice(Oxal_ClusterName, QStringLiteral("IEMAIL"), {IEmailsTableID, IEmailID});
}

bool TOxal_ClientKbm_DM::Send_Peer2Peer_Msg(int IMesTable, int IMesID)
{
    return publishNotice(Oxal_ClusterName, QStringLiteral("IMESSAGE"), {IMesTable, IMesID});
}

void TOxal_ClientKbm_DM::TheTransportMessage(const TOxalMessage &message)
{
    // The first part of the subject decides the path; a message with any other root is dropped.
    const QString root = subjectPart(message.subject, 0);
    if (root == QLatin1String("MSG"))
        queueNotice(message);
    else if (root == QLatin1String("RES"))
        queueAsyncReply(message);
}

// Checks the shape of a notice before it is queued, so that the drain can rely on it: an unknown
// kind, too few values or a value of the wrong type drops the notice without a message. The kind
// itself is not kept in the line, so the drain chooses its action by the table ID alone.
void TOxal_ClientKbm_DM::queueNotice(const TOxalMessage &message)
{
    const QCborArray &values = message.values;
    if (values.isEmpty() || !values.at(0).isInteger())
        return;
    const QString kind = subjectPart(message.subject, 3);
    const QString table = integerText(values.at(0));
    QString line;
    QStringList *queue = &UpdSH;
    if (kind == QLatin1String("NEED_UPD") && values.size() >= 3 && values.at(1).isInteger() && values.at(2).isInteger()) {
        line = table + QLatin1Char('|') + integerText(values.at(1)) + QLatin1Char('|') + integerText(values.at(2));
    } else if (kind == QLatin1String("IEMAIL") && values.size() >= 2 && values.at(1).isInteger()) {
        line = table + QLatin1Char('|') + integerText(values.at(1)) + QLatin1String("|0");
    } else if (kind == QLatin1String("NEED_UPD_SECTION") && values.size() >= 2
               && Oxal_IsSectionsCondition(values.at(1).toString())) {
        line = table + QLatin1Char('|') + values.at(1).toString() + QLatin1String("|0");
    } else if (kind == QLatin1String("IMESSAGE") && values.size() >= 2 && values.at(1).isInteger()) {
        line = table + QLatin1Char('|') + integerText(values.at(1)) + QLatin1String("|0");
        queue = &MsgSH;
    } else {
        return;
    }
    // The line is complete by now, so the lock covers only the append and the main thread is
    // hardly held up.
    QMutexLocker lock(&m_queueLock);
    queue->append(line);
}

void TOxal_ClientKbm_DM::queueAsyncReply(const TOxalMessage &message)
{
    TOxalReply reply;
    if (!Oxal_AsyncReplyFromMessage(message, reply))
        return;
    {
        // The inner block releases the lock before the call is posted.
        QMutexLocker lock(&m_queueLock);
        m_asyncReplies.append(reply);
    }
    // The queued connection makes the hand-over run in the event loop of this object's thread, not
    // on the receiving thread, so receivers may touch windows.
    QMetaObject::invokeMethod(this, [this] { handOverAsyncReplies(); }, Qt::QueuedConnection);
}

void TOxal_ClientKbm_DM::handOverAsyncReplies()
{
    QList<TOxalReply> replies;
    {
        QMutexLocker lock(&m_queueLock);
        // Takes all waiting replies at once, so receivers run without the lock. When several
        // replies came in close together, the first posted call may hand over all of them and the
        // later calls then find an empty list.
        replies.swap(m_asyncReplies);
    }
    for (const TOxalReply &reply : replies) {
        // Removed before the receivers are asked, so inside Receive_ASyncReply this reply no
        // longer counts in AwaitsAsyncReplies. A reply that no receiver waits for is dropped here
        // too.
        m_awaitedAsync.remove(reply.id);
        const QList<TOxalAsyncReceiver *> receivers = m_asyncReceivers; // a receiver may remove itself
        for (TOxalAsyncReceiver *receiver : receivers) {
            if (receiver->WaitsFor(reply.id)) {
                receiver->Receive_ASyncReply(reply);
                // One reply goes to one receiver only, so the order in m_asyncReceivers decides
                // when two wait for the same ID.
                break;
            }
        }
    }
}

void TOxal_ClientKbm_DM::ClientDMTimerTimer()
{
    drainUpdates();
    drainMessages();
}

// The lock is held only to take the line: the work on it may take long.
bool TOxal_ClientKbm_DM::takeQueuedLine(QStringList &queue, QString &line)
{
    QMutexLocker lock(&m_queueLock);
    if (queue.isEmpty())
        return false;
    // The line leaves the queue before it is worked on, so a drain that starts again during that
    // work cannot handle it twice.
    line = queue.takeFirst();
    return true;
}

// Refreshes run at once, line by line, while e-mail IDs are only gathered and reported after the
// loop. Lines that arrive during the loop are taken as well, since it ends only when the queue is
// empty.
void TOxal_ClientKbm_DM::drainUpdates()
{
    QString emails;
    QString line;
    while (takeQueuedLine(UpdSH, line)) {
        const TQueuedLine parsed = TQueuedLine::parse(line);
        // The reserved table IDs are tested before the whole-table record, so a notice for one of
        // them never reaches the general table or record refresh.
        if (parsed.table == SettingsSections)
            Do_Asked_Section_Refresh(SettingsSections, parsed.record);
        else if (parsed.table == NewIEmails)
            appendToList(emails, parsed.record);
        else if (parsed.table == TelephonyServer) {
            // The line is used up either way; a program of another kind, or one without the hook,
            // does nothing with it.
            if (m_applInfo.Appl_Kind == TelephonyApplKind && NoticeHooks.TelServer_Reconnect)
                NoticeHooks.TelServer_Reconnect();
        } else if (parsed.recordId == WholeTable)
            Do_Asked_Table_Refresh(parsed.table);
        else
            Do_Asked_Rec_Refresh(parsed.table, parsed.recordId, parsed.action);
    }
    if (!emails.isEmpty() && NoticeHooks.NewIEmails)
        NoticeHooks.NewIEmails(emails);
}

void TOxal_ClientKbm_DM::drainMessages()
{
    QString messages;
    QString line;
    while (takeQueuedLine(MsgSH, line)) {
        const TQueuedLine parsed = TQueuedLine::parse(line);
        // A line of any other table is taken from the queue and ignored.
        if (parsed.table == NewInstMessages)
            appendToList(messages, parsed.record);
    }
    if (!messages.isEmpty() && NoticeHooks.InstMessages)
        NoticeHooks.InstMessages(messages + QLatin1Char(')'));
}

void TOxal_ClientKbm_DM::Do_Asked_Table_Refresh(int ATable)
{
    NoticeHooks.DispatchTable(ATable);
}

void TOxal_ClientKbm_DM::Do_Asked_Rec_Refresh(int ATable, int ARecID, int AnAction)
{
    NoticeHooks.DispatchRecord(ATable, ARecID, AnAction);
}

void TOxal_ClientKbm_DM::Do_Asked_Section_Refresh(int ATable, const QString &WhereSections)
{
    // The condition is tested again because an ordinary NEED_UPD notice for table 1000 also lands
    // here, with a plain record number as its text.
    if (ATable == SettingsSections && Oxal_IsSectionsCondition(WhereSections))
        NoticeHooks.DispatchSections(ATable, WhereSections);
}

// The request is waited for like any other, but its value is only the ID under which the real
// result will come later as a RES message. On -1 nothing is recorded as awaited.
qint64 TOxal_ClientKbm_DM::Request_Async(const QString &service, const QString &function, const QCborArray &args)
{
    const TOxalReply reply = Request(service, function, args);
    if (reply.isError() || !reply.value.isInteger())
        return -1;
    const qint64 id = reply.value.toInteger();
    m_awaitedAsync.insert(id);
    return id;
}

qint64 TOxal_ClientKbm_DM::Get_BackUp(const QString &ASQL_FileBackUpName, const QString &GBak_Params,
                                      const QString &ASQL_UserName, const QString &ASQL_UserPassword)
{
    return Request_Async(OxalService::Backup, OxalFunction::Backup,
                         {m_applInfo.NodeID, m_applInfo.IP, m_applInfo.PCName, ASQL_FileBackUpName, GBak_Params,
                          ASQL_UserName, ASQL_UserPassword});
}

void TOxal_ClientKbm_DM::AddAsyncReceiver(TOxalAsyncReceiver *receiver, bool AsFirst)
{
    // Adding a receiver a second time changes nothing, not even its place when AsFirst is given;
    // to move it, remove it first.
    if (m_asyncReceivers.contains(receiver))
        return;
    if (AsFirst)
        m_asyncReceivers.prepend(receiver);
    else
        m_asyncReceivers.append(receiver);
}

void TOxal_ClientKbm_DM::RemoveAsyncReceiver(TOxalAsyncReceiver *receiver)
{
    m_asyncReceivers.removeAll(receiver);
}

void TOxal_ClientKbm_DM::Check_for_New_IEmails()
{
    // UnReadenIEmailsQ must point to a query with its SQL set before this is called. If GetMulti
    // throws, the previous count stays in place.
    GetMulti({UnReadenIEmailsQ}); // leaves it open on its rows
    UnReadenIEmailsQ->first();
    // The count is the first column of the first row, so the product's SQL must select it there.
    m_applInfo.IMessEmailInfo->UnReaden_IEmailsCnt = UnReadenIEmailsQ->field(0)->asInteger();
    UnReadenIEmailsQ->close();
}
