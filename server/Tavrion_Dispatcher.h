#pragma once

#include <Oxal_WireForms.h>

#include <functional>

class TTavrionRequestContext;

// The one error boundary of the server: checks the request against the
// protocol table and the login, runs its handler, and turns every failure
// into an error reply. Never throws.
TOxalReply Tavrion_Dispatch(TTavrionRequestContext &context, const TOxalRequest &request);

// An asynchronous request: `accepted` gets the immediate reply (the request
// ID, or the error that refused the request) before the handler runs; the
// handler's outcome then goes to `completed` as the reply message addressed
// to the requesting node. Never throws.
void Tavrion_DispatchAsync(TTavrionRequestContext &context, const TOxalRequest &request,
                           const std::function<void(const TOxalReply &)> &accepted,
                           const std::function<void(const TOxalMessage &)> &completed);

// The error text of a request made before a login.
inline const QString TavrionNotLoggedIn = QStringLiteral("not logged in");
