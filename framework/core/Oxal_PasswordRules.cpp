/*
 * Tests a password's length; four blanks fail, since trimming leaves nothing.
 */
#include "Oxal_PasswordRules.h"

bool Oxal_PasswordLengthFits(const QString &password)
{
    return password.trimmed().size() >= Oxal_PasswordMinLength && password.size() <= Oxal_PasswordMaxLength;
}
