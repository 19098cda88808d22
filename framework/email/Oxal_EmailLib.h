#pragma once

#include <Oxal_MailItem.h>
#include <Oxal_SmtpClient.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class TOutlookConnect;
class TOxalDataSet;
class TOxalIniFile;
class TOxalItemFolder;
class TOxalItemStore;

// A failure of the mail server or of the message, its text the server's
// reply or the mail library's own.
class EOxalEmailError : public std::runtime_error
{
public:
    explicit EOxalEmailError(const QString &text) : std::runtime_error(text.toStdString()) {}

    QString Text() const { return QString::fromUtf8(what()); }
};

// One receiver of the message being built.
struct TOxalEmailReceiverRec
{
    QString REmail;
    QString RName;
};

// One e-mail job: the sender's and the mail server's settings, the subject,
// body, receivers and attachments of the message being built, and two back
// ends that turn it into mail: 1 sends it over SMTP, 2 saves it unsent in
// the item store's folder of unsent mail (16) for the user to review in a
// mail program. UseEmailLib chooses the back end of the dispatching
// operations; with any other value they do nothing. Failures of either back
// end reach the caller unchanged (EOxalEmailError, EOutlookError,
// EOxalItemError); the job shows no message but the removal question.
//
// A subject, name or address holding a line break is refused before
// anything is written or sent, naming its field.
class TOxalEmailInfo
{
public:
    TOxalEmailInfo();
    ~TOxalEmailInfo();
    TOxalEmailInfo(const TOxalEmailInfo &) = delete;
    TOxalEmailInfo &operator=(const TOxalEmailInfo &) = delete;

    static const QString TestReceiverName;
    static const QString RemovalQuestion;

    int UseEmailLib = 0;
    QString Host;
    int Port = 0;
    QString UserName;
    QString Password;
    // The office's password and letters travel encrypted unless a setting
    // says otherwise.
    bool WeWantTLS = true;
    // The certificates to trust instead of the system's store; empty for it.
    QString CaFile;
    QString OurSendName;
    QString OurSendEmail;
    QString OurReplyEmail;
    QString OurReplyName;
    bool AskReadConf = false;
    bool AskDeliveryConf = false;
    // -2 lowest to 2 highest; outside that the message's own default.
    int Priority = 0;
    QString Subject;
    QStringList MsgBody;
    QStringList FileList;
    QList<TOxalEmailReceiverRec> Receivers;
    QList<TOxalEmailReceiverRec> CCReceivers;
    QList<TOxalEmailReceiverRec> BCCReceivers;
    int BlockSize = 0;
    int BlockKind = 0;
    QString SendEmailTest;
    bool IsTestEmail = false;
    QString OLKeyFld = QStringLiteral("BillingInformation");
    QString OLKeyVal;
    bool AskConfirmForPreviousDelete = false;
    // True after the last SendSave, unless the server refused a receiver.
    bool LastEmailSentOk = false;
    // The receivers the server refused in the last SendSave, with its replies.
    QList<TOxalSmtpRefusal> LastRefusedReceivers;

    // Settings in one section of a settings file; a missing key is written
    // back with its default. The password is stored protected under the key
    // beside the file; false, with the key "Password" left empty and the
    // user told, when it could not be protected. Attr is ignored.
    void ReadSettingsFromIni(TOxalIniFile &AIni, const QString &ASection, int Attr);
    bool WriteSettingsToIni(TOxalIniFile &AIni, const QString &ASection, int Attr);
    // The same over the office-wide settings rows, without SendEmailTest and
    // BlockSize. The rows are readable by every user, so a password is never
    // written there: one found is still used, and the next write clears it.
    void ReadSettingsFromDbIni(TOxalDataSet &ADataSet, const QString &ASection, int Attr);
    void WriteSettingsToDbIni(TOxalDataSet &ADataSet, const QString &ASection, int Attr);

    // The job's error list: its own, or the caller's after ApplyExternalErrList
    // (never freed by the job) until UndoExternalErrList gives it a new one.
    QStringList &ErrList() { return *m_errors; }
    void ApplyExternalErrList(QStringList &AStrings);
    void UndoExternalErrList();

    // Kind 1 To, 2 Cc, 3 Bcc; any other kind, and an address that is empty
    // or has no "@" after its first character, is dropped. In test mode the
    // address is SendEmailTest with TestReceiverName.
    void AddReceiver(const QString &AEmail, const QString &AName, int AKind);
    void ChangeSubject(const QString &s);

    // The SMTP back end: the client, made once, and the settings of the job
    // applied to it (the TLS mode by port: implicit on 465, else STARTTLS).
    bool Indy_Create();
    void Indy_CommonInit_Once();
    TOxalSmtpClient *SmtpClient() const { return m_smtp.get(); }

    // The item store back end: the connection "TheOL", made once and
    // disconnected, its folder of unsent mail and the message being built.
    bool OL_Create();
    void OL_Connect();
    void OL_SetFolder_4NewEmail();
    // Removes the earlier messages of the job's own marker, after the
    // question when AskConfirmForPreviousDelete; with an empty marker none.
    void OL_RemovePrevious();
    TOxalMailItem *OL_NewEmail();
    TOutlookConnect *TheOL() const { return m_ol.get(); }

    // The dispatching operations, in the order a caller uses them.
    bool Connect();
    void AMsg_CommonInit();
    // The HTML lines when given, else the plain ones; null for a list not
    // given. The string form takes an empty text as not given.
    void ApplyMsgBody(const QStringList *HTMLStrings, const QStringList *AsciiStrings);
    void ApplyMsgBodyAsString(const QString &AHTMLString, const QString &AAsciiString);
    void ApplyReceivers();
    void ApplyAttach();
    bool SendSave();
    void Disconnect();

private:
    struct SmtpMessage;

    bool UsesSmtp() const { return UseEmailLib == 1 && m_smtp; }
    bool UsesStore() const { return UseEmailLib == 2 && m_ol; }
    TOxalMailItem &CurrentMail() const;
    void Indy_AMsg_CommonInit();
    void Indy_ApplyReceivers();
    void Indy_ApplyAttach();
    void Indy_SendSave();
    void OL_AMsg_CommonInit();
    void OL_ApplyReceivers();
    void OL_ApplyAttach();
    void OL_Disconnect();
    void SetMsgBody(const QStringList *HTMLStrings, const QStringList *AsciiStrings);
    // The files of FileList, each without the double quotes it was typed with.
    QStringList AttachmentFiles() const;

    std::unique_ptr<TOxalSmtpClient> m_smtp;
    std::unique_ptr<SmtpMessage> m_smtpMessage;
    std::unique_ptr<TOutlookConnect> m_ol;
    // After the connection, so that the item and the folder of the store it
    // lives in go before the store.
    TOxalItemFolder *m_olFolder = nullptr;
    std::unique_ptr<TOxalMailItem> m_olMail;
    std::unique_ptr<QStringList> m_ownErrors;
    QStringList *m_errors = nullptr;
};
