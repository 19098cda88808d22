/*
 * Turns a mail item into message bytes and reads it back. Serialize hands the fields to a composer
 * and puts the marker, the sender's name and the two report requests into X- headers;
 * Oxal_ReadMailItem looks for the same names, so a changed header name loses that field in files
 * already written. Recipients come back grouped as To, Cc and Bcc, whatever their order was
 * before.
 */
#include "Oxal_MailItem.h"

#include "Oxal_ItemError.h"
#include "Oxal_MailComposer.h"
#include "Oxal_MailReader.h"

using namespace Qt::StringLiterals;

namespace {

constexpr const char *MailMarkerHeader = "X-Billing-Information";
constexpr const char *BccHeader = "Bcc";
// The name also goes into From for mail programs; read back from here, as a
// From without an address loses its name in some readers.
constexpr const char *OnBehalfHeader = "X-Sent-On-Behalf-Of-Name";
constexpr const char *ReadReceiptHeader = "X-Read-Receipt-Requested";
constexpr const char *DeliveryReportHeader = "X-Delivery-Report-Requested";

// The composer's priority scale for an importance: low, normal, high.
int priorityOf(int importance)
{
    // Importance 0 becomes -1, 1 becomes 0 and 2 becomes 1; values beyond either end are treated
    // as the nearest end.
    return importance <= 0 ? -1 : importance == 1 ? 0 : 1;
}

int importanceOf(const QString &header)
{
    // Text other than these two words, the empty one included, reads as normal importance.
    return header.compare(u"low"_s, Qt::CaseInsensitive) == 0    ? 0
           : header.compare(u"high"_s, Qt::CaseInsensitive) == 0 ? 2
                                                                   : 1;
}

// The Bcc header is written by us, not by the composer, so its addresses
// must not be able to add another address or a line.
void requireSingleAddress(const QString &address)
{
    // A comma would start another address in the joined Bcc list and a line break another header.
    // The first such character refuses the whole item, as the error leaves Serialize before any
    // bytes are returned.
    for (const QChar c : address) {
        if (c.isSpace() || c == u',' || c == u'<' || c == u'>' || c.category() == QChar::Other_Control)
            throw EOxalItemError(u"Μη αποδεκτή διεύθυνση παραλήπτη: "_s + address);
    }
}

void addRecipients(TOxalMailComposer &composer, const QList<TOxalMailRecipient> &recipients)
{
    QStringList bcc;
    for (const TOxalMailRecipient &recipient : recipients) {
        // To and Cc addresses are held to the same rule as Bcc, though they go through the
        // composer.
        requireSingleAddress(recipient.Address);
        // A Type other than 2 or 3 is written as To and therefore comes back as 1.
        if (recipient.Type == 2)
            composer.addCc(recipient.Address);
        else if (recipient.Type == 3)
            bcc << recipient.Address;
        else
            composer.addTo(recipient.Address);
    }
    // The comma is a sure separator here because requireSingleAddress let no address contain one;
    // readRecipients splits at it again.
    if (!bcc.isEmpty())
        composer.addHeader(BccHeader, bcc.join(u", "_s));
}

void readRecipients(TOxalMailItem &item, const TOxalMailReader &reader)
{
    // Only the address is taken over; a display name in the message is not kept.
    for (const TOxalMailAddress &to : reader.to())
        item.Recipients << TOxalMailRecipient{to.address, 1};
    for (const TOxalMailAddress &cc : reader.cc())
        item.Recipients << TOxalMailRecipient{cc.address, 2};
    const QStringList bcc = reader.header(BccHeader).split(u',', Qt::SkipEmptyParts);
    for (const QString &address : bcc)
        item.Recipients << TOxalMailRecipient{address.trimmed(), 3};
}

} // namespace

TOxalMailRecipient &TOxalMailItem::AddRecipient(const QString &address)
{
    Recipients << TOxalMailRecipient{address.trimmed(), 1};
    // The caller can change Type through this reference to make the receiver Cc or Bcc, but must
    // do so before Recipients changes again, since growing the list may move its elements.
    return Recipients.last();
}

QByteArray TOxalMailItem::Serialize() const
{
    TOxalMailComposer composer;
    composer.setFrom(SentOnBehalfOfName, {});
    composer.setSubject(Subject);
    addRecipients(composer, Recipients);
    if (!HTMLBody.isEmpty())
        composer.addTextPart(u"text/html"_s, HTMLBody);
    // An item with neither text still gets an empty plain part, so the message has at least one
    // text part; an item with HTML alone gets no plain part.
    if (!Body.isEmpty() || HTMLBody.isEmpty())
        composer.addTextPart(u"text/plain"_s, Body);
    composer.setTextGrouping(u"alternative"_s);
    for (const QString &fileName : Attachments)
        composer.addAttachment(fileName);
    composer.setPriority(priorityOf(Importance));
    composer.addHeader("X-Unsent", u"1"_s);
    if (!SentOnBehalfOfName.isEmpty())
        composer.addHeader(OnBehalfHeader, SentOnBehalfOfName);
    if (!BillingInformation.isEmpty())
        composer.addHeader(MailMarkerHeader, BillingInformation);
    if (ReadReceiptRequested)
        composer.addHeader(ReadReceiptHeader, u"1"_s);
    if (OriginatorDeliveryReportRequested)
        composer.addHeader(DeliveryReportHeader, u"1"_s);
    QString error;
    const QByteArray bytes = composer.bytes(&error);
    // Empty bytes are the composer's sign of failure, and its own text becomes the error.
    if (bytes.isEmpty())
        throw EOxalItemError(error);
    return bytes;
}

std::unique_ptr<TOxalItem> Oxal_ReadMailItem(const QByteArray &bytes, TOxalItemFolder &folder, const QString &uid)
{
    const TOxalMailReader reader(bytes);
    if (!reader.isValid())
        return nullptr;
    auto item = std::make_unique<TOxalMailItem>(folder, uid);
    item->BillingInformation = reader.header(MailMarkerHeader);
    item->Subject = reader.subject();
    item->SentOnBehalfOfName = reader.header(OnBehalfHeader);
    item->Importance = importanceOf(reader.header("Importance"));
    // Serialize writes the header only for a set flag, so a missing header reads as false, and so
    // does a value other than "1".
    item->ReadReceiptRequested = reader.header(ReadReceiptHeader) == u"1"_s;
    item->OriginatorDeliveryReportRequested = reader.header(DeliveryReportHeader) == u"1"_s;
    readRecipients(*item, reader);
    for (const TOxalMailTextPart &part : reader.textParts()) {
        // Each part overwrites the field it goes to: of several HTML parts the last one stays, and
        // a part of another type lands in Body.
        if (part.contentType == u"text/html"_s)
            item->HTMLBody = part.text;
        else
            item->Body = part.text;
    }
    for (const TOxalMailAttachment &attachment : reader.attachments())
        item->Attachments << attachment.name;
    return item;
}
