#pragma once

#include <QByteArray>
#include <QCborArray>
#include <QCborValue>
#include <QString>

#include <optional>

class TTavrionRequestContext;
struct TOxalRequest;

// A handler answers one protocol function. Its arguments have already been
// checked against the protocol table; it returns the reply value or throws
// (EOxalFbError, ETavrionRequestError), which the dispatcher turns into an
// error reply.
struct TTavrionHandlerResult
{
    QCborValue value;
    QString session; // set by a login that accepts the user
    // A large result written straight as CBOR in place of `value`, which it
    // would cost as much again to build (see TOxalReply::encodedValue).
    QByteArray encodedValue = {};
};
using TTavrionHandler = TTavrionHandlerResult (*)(TTavrionRequestContext &context, const QCborArray &args);
// A handler of requests that carry many rows: it reads its arguments straight
// from their CBOR bytes (an array of the checked count and types), so that no
// tree of them is ever built.
using TTavrionStreamHandler = TTavrionHandlerResult (*)(TTavrionRequestContext &context, const QByteArray &encodedArgs);

// A function's handler, of one of the two kinds.
struct TTavrionHandlerEntry
{
    TTavrionHandlerEntry() = default;
    TTavrionHandlerEntry(TTavrionHandler plain) : handler(plain) {}
    TTavrionHandlerEntry(TTavrionStreamHandler stream) : streamHandler(stream) {}
    explicit operator bool() const { return handler || streamHandler; }

    TTavrionHandler handler = nullptr;
    TTavrionStreamHandler streamHandler = nullptr;
};

// Empty when the function has no handler (yet).
TTavrionHandlerEntry Tavrion_FindHandler(const QString &service, const QString &function);
// The functions the connection serves itself, since they change what the
// connection hears rather than the database.
bool Tavrion_IsConnectionFunction(const QString &service, const QString &function);

// The user name that a login request names; none for any other request.
std::optional<QString> Tavrion_LoginUserName(const TOxalRequest &request);
TTavrionHandlerResult Tavrion_HandleLogin(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleServerInfo(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRequestLock(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleReleaseLock(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleAlarmData(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleBackup(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleChangePassword(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleSetUserPassword(TTavrionRequestContext &context, const QCborArray &args);

// Client queries, several queries in one request, writing back, new IDs,
// record sets and the last-opened record.
TTavrionHandlerResult Tavrion_HandleQueryOpen(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleQueryExecute(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleResolve(TTavrionRequestContext &context, const QByteArray &encodedArgs);
TTavrionHandlerResult Tavrion_HandleResolveWithOrigin(TTavrionRequestContext &context, const QByteArray &encodedArgs);
TTavrionHandlerResult Tavrion_HandleStoredProc(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleMultiSql(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleNewId(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleNewIds(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleWriteLast(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetMake(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetCopy(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetAttr(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetMultiKeysAttr(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetUnion(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetIntersect(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetMinus(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetActionsMake(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRecSetActionsData(TTavrionRequestContext &context, const QCborArray &args);
