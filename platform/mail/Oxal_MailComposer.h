#pragma once

#include "Oxal_MailContent.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Who takes part in one message, for the SMTP envelope: the MAIL FROM address
// and every receiver (To, Cc and Bcc alike).
struct TOxalMailEnvelope
{
    QString sender;
    QStringList receivers;
};

// One RFC 822 message put together with GMime: display names and the subject
// in RFC 2047 words, attachment names in RFC 2231, text parts as UTF-8 in the
// order given, then the attachments. Bcc receivers appear in the envelope
// only, never in a header. Every value is checked before anything is written:
// a header value holding a line break, or an address holding a blank, "<",
// ">" or a control character, would let data add a header or an SMTP command,
// so bytes() refuses it and names the field.
class TOxalMailComposer
{
public:
    void setFrom(const QString &name, const QString &address);
    void setReplyTo(const QString &name, const QString &address);
    void addTo(const QString &address, const QString &name = {});
    void addCc(const QString &address, const QString &name = {});
    void addBcc(const QString &address, const QString &name = {});
    void setSubject(const QString &subject);
    // "mixed" (the default) keeps text parts and attachments side by side;
    // "alternative" offers the text parts as versions of one text, with the
    // attachments beside that group.
    void setTextGrouping(const QString &multipartSubtype);
    // A message of one part is that part alone unless set: some senders
    // promise "multipart/mixed" whatever the parts.
    void setAlwaysMultipart(bool always);
    // contentType as "text/html" or "text/plain".
    void addTextPart(const QString &contentType, const QString &text);
    // The file is read when the message is written; its name without folder
    // becomes the attachment's name.
    void addAttachment(const QString &fileName);
    // The text parts and attachments at once, instead of the two above: the
    // messages of a run that share one encode it once.
    void setContent(const TOxalMailContent &content);
    // Disposition-Notification-To: where a read receipt goes.
    void setReadReceiptTo(const QString &address);
    // -2 lowest to 2 highest, as X-Priority and Importance; any other value
    // writes neither.
    void setPriority(int priority);
    // The Date header; now when not set.
    void setDate(const QDateTime &date);
    // A header of ours, such as "X-Unsent: 1" or a marker of the job.
    void addHeader(const QByteArray &name, const QString &value);

    // Empty when every field is acceptable, else what is wrong and where.
    QString problem() const;
    // The message with CRLF line ends; empty, with the reason, when a field
    // is refused or an attachment cannot be read.
    QByteArray bytes(QString *error = nullptr) const;
    TOxalMailEnvelope envelope() const;

private:
    struct Mailbox
    {
        QString name;
        QString address;
    };
    struct Header
    {
        QByteArray name;
        QString value;
    };

    Mailbox m_from;
    Mailbox m_replyTo;
    QList<Mailbox> m_to;
    QList<Mailbox> m_cc;
    QList<Mailbox> m_bcc;
    QString m_subject;
    QString m_textGrouping = QStringLiteral("mixed");
    bool m_alwaysMultipart = false;
    TOxalMailContent m_content;
    QString m_readReceiptTo;
    int m_priority = 0;
    QDateTime m_date;
    QList<Header> m_headers;
};
