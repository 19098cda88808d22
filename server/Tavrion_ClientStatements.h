#pragma once

class TOxalFbStatement;
struct TOxalFbTransactionOptions;

// A client's statement may read, write rows and run procedures or blocks;
// it may not change metadata, set a generator or end the server's
// transaction. Throws ETavrionRequestError for any other kind.
void Tavrion_CheckClientStatement(const TOxalFbStatement &statement);

// The transaction of a client's read: it refuses every write, whatever the
// text says.
TOxalFbTransactionOptions Tavrion_ClientReadOptions(bool snapshot = false);
