#pragma once

#include <Oxal_WireForms.h>

class TTavrionRequestContext;

// The one error boundary of the server: checks the request against the
// protocol table and the login, runs its handler, and turns every failure
// into an error reply. Never throws.
TOxalReply Tavrion_Dispatch(TTavrionRequestContext &context, const TOxalRequest &request);

// The error text of a request made before a login.
inline const QString TavrionNotLoggedIn = QStringLiteral("not logged in");
