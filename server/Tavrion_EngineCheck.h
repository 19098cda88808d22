#pragma once

class TOxalFbAttachment;

// Refuses to serve an engine that lets SQL call native function libraries:
// one wrongly declared library function would take the server, and every
// client with it, down. Declares a harmless library function in a
// transaction that is rolled back and only prepares a call of it; throws
// std::runtime_error when the engine accepts the call.
void Tavrion_CheckNativeFunctionsRefused(const TOxalFbAttachment &database);
