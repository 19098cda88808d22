/*
 * Shows a failed request in a stop box with the texts meant for the user and, when its details
 * button is pressed, the technical text in a second box. The server messages go through
 * textsForUser and the technical text through detailsText, and both are HTML-escaped before they
 * reach a box.
 */
#include "Oxal_ServerRefusal.h"

#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerErrorText.h>

#include <QDebug>

using namespace Qt::StringLiterals;

namespace {

const QString detailsCaption = u"&Λεπτομέρειες"_s;
// Longer lines of the details are broken, so that the box fits the screen.
constexpr qsizetype detailsLineLength = 110;

QStringList textsForUser(const QStringList &serverMessages)
{
    QStringList texts;
    for (const QString &message : serverMessages) {
        QString text = Oxal_ServerErrorForUser(message);
        // A message that comes back unchanged has no text for the user, so the general one stands
        // in; repeats are shown once.
        if (text == message)
            text = Oxal_Texts.common.updateFailedDatabaseMessage;
        if (!texts.contains(text))
            texts.append(text);
    }
    if (texts.isEmpty())
        texts.append(Oxal_Texts.common.updateFailedDatabaseMessage);
    return texts;
}

QString detailsText(const QString &technical)
{
    QStringList lines;
    // A line of 250 characters becomes pieces of 110, 110 and 30; start == 0 keeps empty lines.
    for (const QString &line : technical.split(u'\n'))
        for (qsizetype start = 0; start == 0 || start < line.size(); start += detailsLineLength)
            lines.append(OxalHTMLEscape(line.mid(start, detailsLineLength)));
    return lines.join(u"<br>"_s);
}

} // namespace

void OxalDb_ShowServerRefusal(const QStringList &serverMessages, const QString &technical)
{
    qWarning().noquote() << "the server refused:" << technical;
    const QString forUser = OxalHTMLEscape(textsForUser(serverMessages).join(u'\r'));
    if (OxalMessageDlg(forUser, mkStop, {Oxal_MsgOKCaption(), detailsCaption}, 1) == OxalDb_RefusalDetailsButton)
        OxalMessageDlg(detailsText(technical), mkNoIcon, {Oxal_MsgOKCaption()}, 1);
}
