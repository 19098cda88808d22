#pragma once

#include <QString>

// Prepares the Firebird root folder of our own, `parentDir`/firebird, and sets
// FIREBIRD to it. Its firebird.conf runs the embedded engine in SuperClassic
// mode, so that several processes (the server, a script's direct connection,
// two tests) can open one database file at once; in the default mode a second
// process is refused with "Database already opened with engine instance,
// incompatible with current". It also refuses native function libraries
// (UdfAccess = None) and external table files. The engine's plugins, character sets, client
// library and messages are links to the installed engine.
//
// Call it before anything else of this library: the client library reads its
// root only once, at its first use. Safe to call from several processes at
// once on the same folder. Returns false, with the reason in `error`, when the
// folder cannot be prepared or the client library has already started.
bool Oxal_FbPrepareRoot(const QString &parentDir, QString *error = nullptr);

// Links the installed engine's plugins, character sets, client library and
// messages into the folder `root`, as every root of ours needs them (also a
// Firebird server's that a test starts). False with the reason in `error`.
bool Oxal_FbLinkEngineParts(const QString &root, QString *error = nullptr);
