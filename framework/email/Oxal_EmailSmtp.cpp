// The job's SMTP back end.

#include "Oxal_EmailLib.h"
#include "Oxal_EmailSmtpMessage.h"

#include <Oxal_LongRun.h>

using namespace Qt::StringLiterals;

// Builds a composer afresh for each send from what the steps left in this struct; the texts and
// files pass through sentContent, which is replaced only when they differ.
TOxalMailComposer TOxalEmailInfo::SmtpMessage::Composer()
{
    TOxalMailContent content;
    for (const TextPart &part : textParts)
        content.addTextPart(part.contentType, part.text);
    for (const QString &fileName : attachments)
        content.addAttachment(fileName);
    if (!(content == sentContent))
        sentContent = content;
    TOxalMailComposer composer;
    composer.setAlwaysMultipart(true);
    composer.setTextGrouping(u"alternative"_s);
    composer.setPriority(priority);
    composer.setSubject(subject);
    composer.setFrom(fromName, fromAddress);
    composer.setReplyTo(replyName, replyAddress);
    composer.setReadReceiptTo(readReceiptTo);
    for (const TOxalEmailReceiverRec &receiver : to)
        composer.addTo(receiver.REmail, receiver.RName);
    for (const TOxalEmailReceiverRec &receiver : cc)
        composer.addCc(receiver.REmail, receiver.RName);
    for (const TOxalEmailReceiverRec &receiver : bcc)
        composer.addBcc(receiver.REmail, receiver.RName);
    composer.setContent(sentContent);
    return composer;
}

// Client and message are made together: UsesSmtp tests only m_smtp, and its callers then use
// m_smtpMessage unchecked.
bool TOxalEmailInfo::Indy_Create()
{
    if (m_smtp)
        return true;
    m_smtp = std::make_unique<TOxalSmtpClient>();
    m_smtpMessage = std::make_unique<SmtpMessage>();
    // While the client waits on the server the run's Stop answers; nothing
    // else of the sending window gets in.
    m_smtp->setProgressHook([] {
        TOxalLongRun::DeliverPending();
        return true;
    });
    return true;
}

// Needs Indy_Create before it. The job's fields are copied at this moment, so a later change of
// Host or Password takes another call.
void TOxalEmailInfo::Indy_CommonInit_Once()
{
    TOxalSmtpClient::Settings settings;
    settings.host = Host;
    settings.port = Port;
    settings.userName = UserName;
    settings.password = Password;
    settings.tls = Oxal_SmtpTlsModeFor(Port, WeWantTLS);
    settings.caFile = CaFile;
    m_smtp->setSettings(settings);
}

void TOxalEmailInfo::Indy_AMsg_CommonInit()
{
    SmtpMessage &message = *m_smtpMessage;
    message.priority = Priority;
    message.subject = Subject;
    message.fromName = OurSendName;
    message.fromAddress = OurSendEmail;
    // A read receipt goes to the reply address, so without OurReplyEmail none is requested even
    // when AskReadConf is set, and the reply name is dropped too.
    const bool hasReplyAddress = !OurReplyEmail.isEmpty();
    message.replyName = hasReplyAddress ? OurReplyName.trimmed() : QString();
    message.replyAddress = OurReplyEmail;
    message.readReceiptTo = hasReplyAddress && AskReadConf ? OurReplyEmail : QString();
}

void TOxalEmailInfo::Indy_ApplyReceivers()
{
    m_smtpMessage->to = Receivers;
    m_smtpMessage->cc = CCReceivers;
    m_smtpMessage->bcc = BCCReceivers;
}

void TOxalEmailInfo::Indy_ApplyAttach()
{
    m_smtpMessage->attachments.append(AttachmentFiles());
}

void TOxalEmailInfo::Indy_SendSave()
{
    // Reset before anything can throw, so no result of an earlier send remains.
    LastEmailSentOk = false;
    LastRefusedReceivers.clear();
    const TOxalMailComposer composer = m_smtpMessage->Composer();
    QString error;
    const QByteArray bytes = composer.bytes(&error);
    // No bytes means the message could not be composed; nothing has been sent, and the composer's
    // reason becomes the exception's text.
    if (bytes.isEmpty())
        throw EOxalEmailError(error);
    const TOxalSmtpSendResult result = m_smtp->send(composer.envelope(), bytes);
    // Stored before the throw, so the caller can read the refusals after a failed send too.
    LastRefusedReceivers = result.refused;
    if (!result.sent)
        throw EOxalEmailError(result.error);
    // If the client reports the message sent with 1 of 3 receivers refused, nothing is thrown, but
    // this is false and LastRefusedReceivers holds 1 entry.
    LastEmailSentOk = result.refused.isEmpty();
}
