#pragma once

#include <QCborArray>
#include <QCborValue>
#include <QString>

class TTavrionRequestContext;

// A handler answers one protocol function. Its arguments have already been
// checked against the protocol table; it returns the reply value or throws
// (EOxalFbError, ETavrionRequestError), which the dispatcher turns into an
// error reply.
struct TTavrionHandlerResult
{
    QCborValue value;
    QString session; // set by a login that accepts the user
};
using TTavrionHandler = TTavrionHandlerResult (*)(TTavrionRequestContext &context, const QCborArray &args);

// Null when the function has no handler (yet).
TTavrionHandler Tavrion_FindHandler(const QString &service, const QString &function);

TTavrionHandlerResult Tavrion_HandleLogin(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleServerInfo(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleRequestLock(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleReleaseLock(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleAlarmData(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleBackup(TTavrionRequestContext &context, const QCborArray &args);
TTavrionHandlerResult Tavrion_HandleChangePassword(TTavrionRequestContext &context, const QCborArray &args);
