#pragma once

#include <QString>

#include <memory>

class TOxalFbStatement;
class TOxalFbTransaction;
struct TOxalFbTransactionOptions;

// A client's statement prepared on his attachment after the checks every
// client statement passes: its text runs no dynamic statement (which could
// open another attachment as another user), and what it reads is no
// monitoring table (every client attachment is one database user, so those
// would show him every other user's statements and the values typed into
// them). Throws ETavrionRequestError naming what was refused.
std::unique_ptr<TOxalFbStatement> Tavrion_PrepareClientStatement(TOxalFbTransaction &transaction, const QString &sql);

// A client's statement may read, write rows and run procedures or blocks;
// it may not change metadata, set a generator or end the server's
// transaction. Throws ETavrionRequestError for any other kind.
void Tavrion_CheckClientStatement(const TOxalFbStatement &statement);

// The transaction of a client's read: it refuses every write, whatever the
// text says.
TOxalFbTransactionOptions Tavrion_ClientReadOptions(bool snapshot = false);
