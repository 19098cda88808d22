#pragma once

#include <QtGlobal>

class QString;

// The message shown when another user holds the lock of a record (or of the
// central settings, record type 1000): who, in which program, on which
// workstation. Installed as the framework's lock-text hook.
QString Vell_GetLockInfoText(qint32 recordType, qint32 holderUserId, qint32 placeId, const QString &workstation,
                             const QString &applCode, const QString &ipAddress);
