// The job's back end of unsent messages in the item store.

#include "Oxal_EmailLib.h"

#include "OutLookTools.h"

#include <Oxal_ItemRestriction.h>
#include <Oxal_ItemStore.h>
#include <Oxal_MessageHook.h>

using namespace Qt::StringLiterals;

const QString TOxalEmailInfo::RemovalQuestion =
    u"Είσθε σίγουροι γιά την διαγραφή των %D προηγούμενων πρόχειρων Email;"_s;

namespace {

constexpr int UnsentMailFolder = 16;

// The store's importance (0 low, 1 normal, 2 high) of a priority; -1 for
// one outside the scale, which leaves the item's own.
int importanceOf(int priority)
{
    if (priority < -2 || priority > 2)
        return -1;
    // -2 and -1 give 0, 0 gives 1, and 1 and 2 give 2, so the store keeps no difference between
    // high and highest.
    return priority < 0 ? 0 : priority == 0 ? 1 : 2;
}

bool removalConfirmed(int count)
{
    const QString question = QString(TOxalEmailInfo::RemovalQuestion).replace(u"%D"_s, QString::number(count));
    // 2 is the second button, "Ναί"; any other answer keeps the messages.
    return OxalMessageDlg(question, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) == 2;
}

} // namespace

bool TOxalEmailInfo::OL_Create()
{
    if (m_ol)
        return true;
    m_ol = std::make_unique<TOutlookConnect>();
    m_ol->setObjectName(u"TheOL"_s);
    m_ol->SetOLEObject(u"Outlook.Application"_s);
    m_ol->SetOLENameSpace(u"MAPI"_s);
    return true;
}

void TOxalEmailInfo::OL_Connect()
{
    if (!m_ol->Connected())
        m_ol->ConnectOutlook(true);
}

void TOxalEmailInfo::OL_SetFolder_4NewEmail()
{
    m_olFolder = m_ol->GetDefaultFolder(UnsentMailFolder);
}

// Belongs before the new message is saved: with OLKeyFld at its default, OL_AMsg_CommonInit gives
// that one the same marker and it would be deleted too.
void TOxalEmailInfo::OL_RemovePrevious()
{
    // Without a marker of the job's own the user's unsent messages would be
    // taken for the job's.
    if (OLKeyVal.isEmpty())
        return;
    if (!m_olFolder)
        throw EOutlookError(u"Cannot access mail"_s);
    const TOxalItemRestriction previous(*m_olFolder, u"[%1]='%2'"_s.arg(OLKeyFld, OLKeyVal));
    if (previous.Count() == 0)
        return;
    if (AskConfirmForPreviousDelete && !removalConfirmed(previous.Count()))
        return;
    // Goes from the last to the first, so that a deletion can't shift the index of an item still
    // to come: with 3 found, 2, 1, 0.
    for (int i = previous.Count() - 1; i >= 0; --i)
        previous.Item(i).Delete();
}

TOxalMailItem *TOxalEmailInfo::OL_NewEmail()
{
    TOxalItemStore *store = m_ol->OutlookApplication();
    if (!store)
        throw EOutlookError(u"No connection to outlook"_s);
    std::unique_ptr<TOxalItem> item = store->Add(TOxalItemKind::Mail);
    // The cast relies on Mail having been asked for. The job owns the item from here; the returned
    // pointer ends with the next OL_NewEmail or OL_Disconnect.
    m_olMail.reset(static_cast<TOxalMailItem *>(item.release()));
    return m_olMail.get();
}

TOxalMailItem &TOxalEmailInfo::CurrentMail() const
{
    if (!m_olMail)
        throw EOutlookError(u"Cannot access mail"_s);
    return *m_olMail;
}

void TOxalEmailInfo::OL_AMsg_CommonInit()
{
    TOxalMailItem &mail = CurrentMail();
    if (const int importance = importanceOf(Priority); importance >= 0)
        mail.Importance = importance;
    mail.SentOnBehalfOfName = OurSendName;
    mail.Subject = Subject;
    // ApplyMsgBody has to come after this: called earlier, its plain body would be put back here
    // as HTML.
    mail.HTMLBody = MsgBody.join(u'\n');
    mail.ReadReceiptRequested = AskReadConf;
    mail.OriginatorDeliveryReportRequested = AskDeliveryConf;
    mail.BillingInformation = OLKeyVal;
}

void TOxalEmailInfo::OL_ApplyReceivers()
{
    TOxalMailItem &mail = CurrentMail();
    const QList<const QList<TOxalEmailReceiverRec> *> lists{&Receivers, &CCReceivers, &BCCReceivers};
    // type is both the list's position plus 1 and the recipient's kind: 1 To, 2 Cc, 3 Bcc, the
    // numbers AddReceiver takes.
    for (int type = 1; type <= 3; ++type) {
        for (const TOxalEmailReceiverRec &receiver : *lists.at(type - 1))
            mail.AddRecipient(receiver.REmail).Type = type;
    }
}

void TOxalEmailInfo::OL_ApplyAttach()
{
    TOxalMailItem &mail = CurrentMail();
    mail.Attachments.append(AttachmentFiles());
}

void TOxalEmailInfo::OL_Disconnect()
{
    // The message and the folder pointer go before the connection they came from closes. m_ol
    // stays, so the job can connect again, but it then needs OL_SetFolder_4NewEmail and
    // OL_NewEmail anew.
    m_olMail.reset();
    m_olFolder = nullptr;
    m_ol->ConnectOutlook(false);
}
