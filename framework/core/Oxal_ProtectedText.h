#pragma once

#include <QString>

// A secret kept in a settings file, such as the mail server's password,
// stored encrypted under a key of this installation: AES-256-GCM under a
// random 32-byte key in a file that only its owner may read (mode 600),
// made when the first secret is protected. The stored form is "enc1:" and
// the base64 of nonce, ciphertext and tag.

// The key file that belongs to a settings file: beside it, named after it
// with ".key".
QString Oxal_ProtectedTextKeyFile(const QString &settingsFileName);

// Whether a stored value is in the protected form.
bool Oxal_IsProtectedText(const QString &stored);

// The stored form of the text; an empty text stays empty. Empty, with the
// reason, when the key can be neither read nor made: the caller then stores
// nothing rather than the text itself.
QString Oxal_ProtectText(const QString &text, const QString &keyFileName, QString *error);

// The text of a stored value. A value without the prefix (written before
// secrets were protected) is the text itself; a protected value that does
// not decrypt under the key (another key, a changed value) reads as empty.
QString Oxal_RevealText(const QString &stored, const QString &keyFileName);
