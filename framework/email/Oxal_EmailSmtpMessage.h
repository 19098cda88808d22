#pragma once

#include "Oxal_EmailLib.h"

#include <Oxal_MailComposer.h>

#include <QList>
#include <QString>
#include <QStringList>

// The SMTP message of a job as its steps build it, composed when it is sent.
struct TOxalEmailInfo::SmtpMessage
{
    using TextPart = TOxalMailContent::TextPart;

    int priority = 0;
    QString subject;
    QString fromName;
    QString fromAddress;
    QString replyName;
    QString replyAddress;
    QString readReceiptTo;
    QList<TextPart> textParts;
    QStringList attachments;
    QList<TOxalEmailReceiverRec> to;
    QList<TOxalEmailReceiverRec> cc;
    QList<TOxalEmailReceiverRec> bcc;

    // The texts and files as last sent: while the next message has the same,
    // they are not encoded again.
    TOxalMailContent sentContent;

    TOxalMailComposer Composer();
};
