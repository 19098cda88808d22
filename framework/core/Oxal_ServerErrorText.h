#pragma once

#include <QString>

// What a user reads of a server's refusal: an exception that the database's
// own rules raise comes as "exception N", its name and its text, with the
// trigger or procedure it was raised in; the user reads its text alone.
// Any other message is given as it is.
QString Oxal_ServerErrorForUser(const QString &message);
