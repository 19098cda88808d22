/*
 * Rejects an address at its first refused character; an empty address passes, so fields left unset
 * can be checked too.
 */
#include "Oxal_MailAddress.h"

bool Oxal_IsAcceptableMailAddress(const QString &address)
{
    for (const QChar c : address) {
        if (c.isSpace() || c == QLatin1Char('<') || c == QLatin1Char('>') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}
