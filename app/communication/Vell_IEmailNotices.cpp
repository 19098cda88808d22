/*
 * Shows pop-up notices of internal e-mail and answers clicks on their links. The notice texts
 * carry the target in the link itself, "ID_" with the e-mail's number or the word "PENDING", and
 * When_EnIEmail_Clicked reads the same two forms back to open the card or the received folder. A
 * change to the link's form therefore has to be made on both sides.
 */
#include "Vell_IEmailNotices.h"

#include "Vell_IdList.h"
#include "Vell_OneIEmail.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_ApplInfo.h>
#include <Vell_NoticeLook.h>

#include <QGuiApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString PendingLink = u"PENDING"_s;
const QString EmailLinkHead = u"ID_"_s;
constexpr int LargeImage = 2;

void popup(const QString &text, int height)
{
    auto *notice = new TVellPopupWind(text, height);
    notice->Popup();
}

QString newEmailText(int id, int sender, const QString &subject)
{
    // All four values go in with one call to arg, so a "%1" inside a subject stays as it is and is
    // not replaced in its turn. Name and subject are escaped because the notice text is HTML.
    return u"Έχετε <A href=\"%1%2\">Νέο Μήνυμα</A> από: <b>%3</b> με Θέμα: %4"_s.arg(
        EmailLinkHead, QString::number(id), OxalHTMLEscape(Get_UserName(sender)), OxalHTMLEscape(subject));
}

} // namespace

// The main window owns the notice, so that one still showing when the
// program ends goes with it.
TVellPopupWind::TVellPopupWind(const QString &text, int height)
    : TOxalPopupWind(Appl_Info ? Appl_Info->MainForm : nullptr)
{
    Vell_DressNotice(*this, height, LargeImage, QGuiApplication::applicationDisplayName() + u":  Ηλεκτρονικό Ταχυδρομείο"_s,
                     text);
    connect(this, &TOxalPopupWind::OnLinkClick, this, &TVellPopupWind::When_EnIEmail_Clicked);
}

void TVellPopupWind::When_EnIEmail_Clicked(TOxalPopupWind *, const QString &Href)
{
    // The head "ID_" repeats EmailLinkHead and has to stay equal to it. Nine digits at most give
    // 999999999, which fits an int, so toInt cannot overflow.
    static const QRegularExpression emailLink(u"^ID_(\\d{1,9})$"_s);
    Oxal_GuardedRun(Caption(), [&Href] {
        if (Href == PendingLink) {
            if (Vell_ApplInfo && Vell_ApplInfo->Holders_Info.ShowIEmails_Holder)
                Vell_ApplInfo->Holders_Info.ShowIEmails_Holder(ReceivedFolder);
            return;
        }
        const QRegularExpressionMatch match = emailLink.match(Href);
        if (match.hasMatch())
            Vell_ShowIEmail(match.captured(1).toInt());
    });
}

void Vell_NotifyNewIEmails(const QString &list)
{
    // The list becomes part of the SQL text, so it is rebuilt from its numbers first: "(5,7"
    // becomes "(5,7)". A list without numbers ends the call before any query runs.
    const QString ids = Vell_IntegerIdList(list);
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (ids.isEmpty() || !dm || !User_Info)
        return;
    Oxal_GuardedRun(u"Ηλεκτρονικό Ταχυδρομείο"_s, [dm, &ids] {
        TOxalKbmClientQuery query;
        dm->Assign_Queries({&query});
        query.setSQL(u"select IEMAIL_ID,IEMAIL_SENDER,IEMAIL_DESCR from T_INTERNAL_EMAILS join T_INTEMAILS_DET on "
                     "IEMAIL_ID=IEMAILDET_IEMAIL where IEMAIL_ID in %1 and IEMAILDET_USER=? order by IEMAIL_ID"_s.arg(ids));
        // The user's ID goes in as a parameter, unlike the list, which a single placeholder could
        // not hold.
        query.setParams({User_Info->User_id});
        query.OxalOpen();
        for (query.first(); !query.eof(); query.next())
            popup(newEmailText(query.fieldByName(u"IEMAIL_ID"_s).asInteger(),
                               query.fieldByName(u"IEMAIL_SENDER"_s).asInteger(),
                               query.fieldByName(u"IEMAIL_DESCR"_s).asString()),
                  TVellPopupWind::NewEmailHeight);
        query.close();
        dm->Check_for_New_IEmails();
    });
}

void Vell_NotifyUnreadIEmails(int Count)
{
    popup(u"Έχετε <A href=\"%1\">%2 αδιάβαστα μηνύματα!...</A>"_s.arg(PendingLink).arg(Count),
          TVellPopupWind::UnreadHeight);
}
