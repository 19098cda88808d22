#pragma once

#include <QString>

class TOxalFbAttachment;
struct TOxalFbLogin;
struct TTavrionServerOptions;

// Gives the embedded engine the server's own root (see Oxal_FbPrepareRoot),
// under the options' folder or the user's cache folder: before anything else
// of the database library runs in the process.
bool Tavrion_PrepareEngine(const TTavrionServerOptions &options, QString *error);

// Makes the server's database ready before the first client comes: a missing
// embedded database is created from schema/ with the first administrator
// (user "ADMIN", the password of the options, refused when it is empty); an
// engine that would let SQL call native function libraries is refused; the
// login rows and record locks that a previous run left behind are removed, since no node is
// logged in to a server that has just started. False with the reason in
// `error` when the database cannot be made ready.
bool Tavrion_PrepareDatabase(const TTavrionServerOptions &options, QString *error);

// An attachment for a request's work. A refused attach (a Firebird server
// stopping or starting refuses logins a while) counts as the database out
// of reach, as a lost connection does.
TOxalFbAttachment Tavrion_AttachForRequest(const QString &database, const TOxalFbLogin &login);

// The normalisation the client applies to user names and passwords before a
// login; the first administrator's password is stored in the same form.
QString Tavrion_LoginText(const QString &text);
