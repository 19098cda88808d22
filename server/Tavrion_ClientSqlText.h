#pragma once

#include <QString>

// True when the statement's text runs EXECUTE STATEMENT, read as the
// database's own lexer reads it: comments and string literals (also the
// q'…' form) are skipped, a quoted identifier is a name and never a keyword.
// A dynamic statement opens what the text says, even another attachment as
// another user, past every check the server makes on the text it was given.
bool Tavrion_RunsDynamicStatement(const QString &sql);
