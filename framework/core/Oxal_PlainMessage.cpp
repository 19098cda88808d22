/*
 * Passes a text to OxalMessageDlg with one fixed caption, OK.
 */
#include "Oxal_PlainMessage.h"

#include "Oxal_MessageHook.h"

void Oxal_ShowPlainMessage(const QString &text)
{
    OxalMessageDlg(text, mkNoIcon, {QStringLiteral("OK")}, 1);
}
