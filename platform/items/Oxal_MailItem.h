#pragma once

#include "Oxal_Item.h"

#include <QList>
#include <QStringList>

#include <memory>

// One receiver of a mail item; Type 1 To, 2 Cc, 3 Bcc.
struct TOxalMailRecipient
{
    QString Address;
    int Type = 1;
};

// An unsent mail item, written as an RFC 822 message with "X-Unsent: 1" so
// that a mail program opens it as a draft. Bcc receivers are kept in a Bcc
// header because the message is not sent from here.
class TOxalMailItem : public TOxalItem
{
public:
    explicit TOxalMailItem(TOxalItemFolder &folder) : TOxalItem(folder) {}
    TOxalMailItem(TOxalItemFolder &folder, const QString &uid) : TOxalItem(folder, uid) {}

    QString Subject;
    // The HTML text; the plain Body is written beside it when both are set.
    QString HTMLBody;
    QString Body;
    QString SentOnBehalfOfName;
    // 0 low, 1 normal, 2 high.
    int Importance = 1;
    bool ReadReceiptRequested = false;
    bool OriginatorDeliveryReportRequested = false;
    QList<TOxalMailRecipient> Recipients;
    // Files to attach; for an item read back, the names of its attachments.
    QStringList Attachments;

    TOxalMailRecipient &AddRecipient(const QString &address);

protected:
    QByteArray Serialize() const override;
};

// Reads a mail item back from its message; the UID is the file's. None when
// the bytes hold no message.
std::unique_ptr<TOxalItem> Oxal_ReadMailItem(const QByteArray &bytes, TOxalItemFolder &folder, const QString &uid);
