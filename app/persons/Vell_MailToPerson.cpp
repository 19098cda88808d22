/*
 * Passes an address to the desktop as a mailto link; when the link is not taken, a warning dialog
 * names the address to the user.
 */
#include "Vell_MailToPerson.h"

#include <Oxal_Alert.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageHook.h>

#include <QString>
#include <QUrl>

using namespace Qt::StringLiterals;

void Vell_WriteEmailTo(const QString &address)
{
    if (Oxal_OpenLink(QUrl(u"mailto:"_s + address)))
        return;
    OxalMessageDlg(u"Δεν βρέθηκε πρόγραμμα ηλεκτρονικού ταχυδρομείου στον σταθμό εργασίας<br>"
                   "για να γραφτεί το email πρός %1."_s.arg(address),
                   mkWarning, {OxalCap_Ok}, 1);
}
