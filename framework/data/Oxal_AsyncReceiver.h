#pragma once

#include <QtGlobal>

struct TOxalReply;

// An object that waits for the later reply of an asynchronous request (the
// reminders, the diary, the backup window): it keeps the ID of its pending
// request and reads the reply on the main thread.
class TOxalAsyncReceiver
{
public:
    virtual ~TOxalAsyncReceiver() = default;
    virtual bool WaitsFor(qint64 requestId) const = 0;
    // The reply's value, or its error when the request failed at the server.
    virtual void Receive_ASyncReply(const TOxalReply &reply) = 0;
};
