#pragma once

#include <QString>

// Whether an address may go into a header and an SMTP command as it is: no
// blank, "<", ">" or control character, so that no data can end a command
// or a header and start another.
bool Oxal_IsAcceptableMailAddress(const QString &address);
