/*
 * Runs one e-mail job through either an SMTP message or an unsent message in the item store. The
 * job's fields gather subject, body, receivers and files, and each dispatching operation copies
 * its share into the message of the chosen back end, which SendSave then sends or saves.
 * Indy_Create or OL_Create has to come first, and the store also needs OL_NewEmail before its
 * message can be filled. ApplyMsgBody belongs after AMsg_CommonInit and before ApplyAttach.
 */
#include "Oxal_EmailLib.h"

#include "OutLookTools.h"
#include "Oxal_EmailSmtpMessage.h"

using namespace Qt::StringLiterals;

const QString TOxalEmailInfo::TestReceiverName = u"Test Email Receiver's Name"_s;

TOxalEmailInfo::TOxalEmailInfo() : m_ownErrors(std::make_unique<QStringList>()), m_errors(m_ownErrors.get())
{
}

// Defined here because the header only declares SmtpMessage and TOutlookConnect, and the
// unique_ptrs need the complete types to delete them.
TOxalEmailInfo::~TOxalEmailInfo() = default;

// Entries already in the job's own list are lost, and AStrings must outlive its use here.
void TOxalEmailInfo::ApplyExternalErrList(QStringList &AStrings)
{
    m_ownErrors.reset();
    m_errors = &AStrings;
}

void TOxalEmailInfo::UndoExternalErrList()
{
    m_ownErrors = std::make_unique<QStringList>();
    m_errors = m_ownErrors.get();
}

void TOxalEmailInfo::AddReceiver(const QString &AEmail, const QString &AName, int AKind)
{
    // The test address takes the place of the real one before the check below, so in test mode a
    // blank SendEmailTest drops the receiver instead of writing to the real address.
    const TOxalEmailReceiverRec receiver = IsTestEmail ? TOxalEmailReceiverRec{SendEmailTest.trimmed(), TestReceiverName}
                                                       : TOxalEmailReceiverRec{AEmail.trimmed(), AName};
    if (receiver.REmail.indexOf(u'@') < 1)
        return;
    switch (AKind) {
    case 1:
        Receivers.append(receiver);
        break;
    case 2:
        CCReceivers.append(receiver);
        break;
    case 3:
        BCCReceivers.append(receiver);
        break;
    default:
        break;
    }
}

void TOxalEmailInfo::ChangeSubject(const QString &s)
{
    Subject = s;
    if (UsesSmtp())
        m_smtpMessage->subject = s;
    else if (UsesStore() && m_olMail)
        m_olMail->Subject = s;
}

bool TOxalEmailInfo::Connect()
{
    if (UsesSmtp()) {
        QString error;
        if (!m_smtp->connect(&error))
            throw EOxalEmailError(error);
        return true;
    }
    if (UsesStore()) {
        OL_Connect();
        return true;
    }
    return false;
}

void TOxalEmailInfo::AMsg_CommonInit()
{
    if (UsesSmtp())
        Indy_AMsg_CommonInit();
    else if (UsesStore())
        OL_AMsg_CommonInit();
}

void TOxalEmailInfo::SetMsgBody(const QStringList *HTMLStrings, const QStringList *AsciiStrings)
{
    if (HTMLStrings)
        MsgBody = *HTMLStrings;
    else if (AsciiStrings)
        MsgBody = *AsciiStrings;
    else
        MsgBody.clear();
}

void TOxalEmailInfo::ApplyMsgBody(const QStringList *HTMLStrings, const QStringList *AsciiStrings)
{
    if (!UsesSmtp() && !UsesStore())
        return;
    SetMsgBody(HTMLStrings, AsciiStrings);
    const QString text = MsgBody.join(u'\n');
    if (UsesSmtp()) {
        // A plain text goes alone; beside an HTML body it is its alternative,
        // the simpler first.
        m_smtpMessage->textParts.clear();
        if (AsciiStrings)
            m_smtpMessage->textParts.append({u"text/plain"_s, AsciiStrings->join(u'\n')});
        if (HTMLStrings)
            m_smtpMessage->textParts.append({u"text/html"_s, text});
        // Files are dropped with the old body, so ApplyAttach has to follow each call.
        m_smtpMessage->attachments.clear();
    } else {
        TOxalMailItem &mail = CurrentMail();
        // As in a mail program, a plain body replaces the HTML one.
        mail.HTMLBody = HTMLStrings ? text : QString();
        mail.Body = HTMLStrings ? QString() : text;
    }
}

void TOxalEmailInfo::ApplyMsgBodyAsString(const QString &AHTMLString, const QString &AAsciiString)
{
    const QStringList html = AHTMLString.split(u'\n');
    const QStringList plain = AAsciiString.split(u'\n');
    // Splitting an empty text yields one empty line, not an empty list, so emptiness is tested on
    // the string itself.
    ApplyMsgBody(AHTMLString.isEmpty() ? nullptr : &html, AAsciiString.isEmpty() ? nullptr : &plain);
}

void TOxalEmailInfo::ApplyReceivers()
{
    if (UsesSmtp())
        Indy_ApplyReceivers();
    else if (UsesStore())
        OL_ApplyReceivers();
}

QStringList TOxalEmailInfo::AttachmentFiles() const
{
    QStringList files;
    for (const QString &line : FileList) {
        const QString fileName = QString(line).remove(u'"');
        if (!fileName.isEmpty())
            files.append(fileName);
    }
    return files;
}

void TOxalEmailInfo::ApplyAttach()
{
    if (UsesSmtp())
        Indy_ApplyAttach();
    else if (UsesStore())
        OL_ApplyAttach();
}

bool TOxalEmailInfo::SendSave()
{
    if (UsesSmtp()) {
        Indy_SendSave();
        return true;
    }
    if (UsesStore()) {
        // Cleared first, so that a Save that throws leaves it false.
        LastEmailSentOk = false;
        CurrentMail().Save();
        LastEmailSentOk = true;
        return true;
    }
    return false;
}

// The SMTP client and its message stay for another Connect, while the store's message is dropped
// and OL_NewEmail must make another.
void TOxalEmailInfo::Disconnect()
{
    if (UsesSmtp())
        m_smtp->disconnect();
    else if (UsesStore())
        OL_Disconnect();
}
