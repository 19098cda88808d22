#pragma once

#include <QString>

struct TOxalMessage;
struct TOxalReply;

// The later reply of an asynchronous request travels as a message addressed
// to the requesting node: subject "RES." cluster ".SRV." node "." function,
// values [request id, value] or, when it failed, [request id, null, error].

QString Oxal_AsyncReplySubject(const QString &cluster, const QString &nodeId, const QString &function);
TOxalMessage Oxal_AsyncReplyMessage(const QString &subject, const TOxalReply &reply);
// False when `message` is not an asynchronous reply.
bool Oxal_AsyncReplyFromMessage(const TOxalMessage &message, TOxalReply &out);
