/*
 * Packs an asynchronous reply into a message and reads it back. The number of values tells the
 * outcome, two for success and three for failure, so both directions must keep the same layout.
 */
#include "Oxal_AsyncReplies.h"

#include "Oxal_WireForms.h"

QString Oxal_AsyncReplySubject(const QString &cluster, const QString &nodeId, const QString &function)
{
    return QStringLiteral("RES.%1.SRV.%2.%3").arg(cluster, nodeId, function);
}

TOxalMessage Oxal_AsyncReplyMessage(const QString &subject, const TOxalReply &reply)
{
    if (reply.isError())
        return {subject, {reply.id, QCborValue(nullptr), reply.error}};
    return {subject, {reply.id, reply.value}};
}

bool Oxal_AsyncReplyFromMessage(const TOxalMessage &message, TOxalReply &out)
{
    // Only the prefix of the subject is checked. Whenever false is returned, out is left as it
    // was.
    if (!message.subject.startsWith(QLatin1String("RES.")) || message.values.isEmpty()
        || !message.values.at(0).isInteger())
        return false;
    const qint64 id = message.values.at(0).toInteger();
    if (message.values.size() == 2) {
        out = TOxalReply::success(id, message.values.at(1));
        return true;
    }
    // A failure needs a non-empty error text.
    if (message.values.size() == 3 && message.values.at(2).isString() && !message.values.at(2).toString().isEmpty()) {
        out = TOxalReply::failure(id, message.values.at(2).toString());
        return true;
    }
    return false;
}
