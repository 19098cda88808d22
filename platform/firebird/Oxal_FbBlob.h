#pragma once

// Blob contents in one piece. Private to this folder (includes the client
// library's interface).

#include "Oxal_FbClient.h"

namespace OxalFb {

QByteArray readBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                    ISC_QUAD id);
ISC_QUAD writeBlob(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                   const QByteArray &content);

} // namespace OxalFb
