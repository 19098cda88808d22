#pragma once

#include <QString>

// Stored passwords are salted PBKDF2-HMAC-SHA256 hashes in one text:
// "pbkdf2-sha256$ITERATIONS$SALT$HASH" (salt and hash in base64). The
// password is hashed as the login sends it (already upper-cased).
QString Tavrion_HashPassword(const QString &password);

// Compares in constant time. A stored value without the hash prefix is a
// password kept before hashing was introduced: it is compared as it stands,
// and `needsRehash` tells the caller to store the hash in its place.
bool Tavrion_VerifyPassword(const QString &password, const QString &stored, bool *needsRehash = nullptr);

// Takes as long as verifying `password` against a stored hash, and accepts
// nothing: a login for an unknown user costs what a wrong password costs,
// so that the time of a refusal does not tell which names exist.
void Tavrion_VerifyAgainstNoUser(const QString &password);
