/*
 * Composes the lock message from one of two framework texts, filled with the user's name, the
 * program's display name and the workstation. The place and the IP address arrive with the call
 * but stay out of the message, so their parameters have no names.
 */
#include "Vell_LockInfo.h"

#include "Oxal_HTMLEscape.h"
#include "Vell_RecTypes.h"
#include "Vell_WithTexts.h"

#include <Oxal_FrameworkTexts.h>
#include <OxalGlobals.h>

#include <QString>

namespace {

constexpr qint32 CentralSettings = 1000;

} // namespace

QString Vell_GetLockInfoText(qint32 recordType, qint32 holderUserId, qint32, const QString &workstation,
                             const QString &applCode, const QString &)
{
    QString text = recordType == CentralSettings ? Oxal_Texts.common.settingsLockedByUser
                                                 : Oxal_Texts.common.recordLockedByUser;
    QString program;
    Vell_Get_ApplCodeName(applCode, program);
    QStringList values;
    for (const QString &value : {Get_UserName(holderUserId), program, workstation})
        values << OxalHTMLEscape(value);
    return Vell_WithTexts(text, values);
}
