#pragma once

#include <QString>

// The lengths a login password may have. The login and password dialogs take
// up to the longest, and the server creates and stores no password that
// they could not take, so that every stored password can be typed in again.
inline constexpr int Oxal_PasswordMinLength = 4;
inline constexpr int Oxal_PasswordMaxLength = 32;

// Whether a password has a length the dialogs take: at least the shortest
// without its surrounding blanks, at most the longest as it stands.
bool Oxal_PasswordLengthFits(const QString &password);
