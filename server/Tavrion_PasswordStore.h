#pragma once

#include <QString>

class TOxalFbTransaction;

// The users' password hashes, kept in T_USER_PASSWORDS where no client
// attachment reaches them.
QString Tavrion_StoredPasswordHash(TOxalFbTransaction &transaction, qint64 userId); // empty: none
void Tavrion_StorePasswordHash(TOxalFbTransaction &transaction, qint64 userId, const QString &hash);
