// Unsent mail items written as messages that Python's email package reads,
// read back by the store and found by their marker.

#include "Oxal_ItemError.h"
#include "Oxal_ItemRestriction.h"
#include "Oxal_ItemStore.h"
#include "Oxal_MailItem.h"
#include "Tavrion_MailRead.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A header arrives as a pair of name and value. Names are compared without case, the first match
// wins, and a missing header gives an empty string.
QString mailHeader(const QJsonObject &read, const QString &name)
{
    for (const QJsonValue &header : read.value(u"headers"_s).toArray()) {
        if (header.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            return header.toArray().at(1).toString();
    }
    return {};
}

// Collects the addresses in the order of the message; a missing field gives an empty list.
QStringList mailAddresses(const QJsonObject &read, const QString &field)
{
    QStringList addresses;
    for (const QJsonValue &address : read.value(field).toArray())
        addresses << address.toObject().value(u"address"_s).toString();
    return addresses;
}

// Saves one message that uses every kind of recipient, both bodies and an attachment, so the tests
// can compare it from the outside and from the store.
std::unique_ptr<TOxalMailItem> addReminderMail(TOxalItemStore &store, const QString &marker, const QString &attachment)
{
    std::unique_ptr<TOxalMailItem> mail(static_cast<TOxalMailItem *>(store.Add(TOxalItemKind::Mail).release()));
    mail->BillingInformation = marker;
    mail->Subject = u"Υπενθύμιση δικασίμου"_s;
    mail->HTMLBody = u"<p>Αγαπητέ κύριε Παπαδόπουλε,</p>"_s;
    mail->Body = u"Αγαπητέ κύριε Παπαδόπουλε,"_s;
    mail->SentOnBehalfOfName = u"Δικηγορικό Γραφείο Νικολάου"_s;
    mail->Importance = 2;
    mail->ReadReceiptRequested = true;
    // The blanks around the address are deliberate: both readers must get it without them. Its
    // type is left as AddRecipient sets it and must come out as To.
    mail->AddRecipient(u" client@example.gr "_s);
    // AddRecipient returns the stored recipient, so the type can be set in place: 2 becomes Cc and
    // 3 becomes Bcc.
    mail->AddRecipient(u"partner@example.gr"_s).Type = 2;
    mail->AddRecipient(u"archive@example.gr"_s).Type = 3;
    mail->Attachments << attachment;
    mail->Save();
    return mail;
}

// Returns the full path, or an empty string if the file cannot be written. The file is closed on
// return, so its bytes are on disk before a mail attaches it. The Greek name makes the message
// encode it.
QString writeAttachment(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(u"Κλήση.pdf"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.4\n") < 0)
        return {};
    return file.fileName();
}

} // namespace

// Messages are written through addReminderMail, then read once by Tavrion_ReadMailFile and once by
// the store. The last test skips the helper and fills the recipients itself, to see Save refuse
// them.
class TestMailItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mailReadByOtherReader();
    void mailReadBackAndRestricted();
    void recipientThatWouldAddAnotherRefused_data();
    void recipientThatWouldAddAnotherRefused();
};

void TestMailItems::mailReadByOtherReader()
{
    QTemporaryDir root;
    // A directory apart from the store's root, so the attachment is not taken for part of the
    // tree.
    QTemporaryDir files;
    TOxalItemStore store(root.path());
    const auto mail = addReminderMail(store, u"BRENVALE_ZEPH_APPL"_s, writeAttachment(files));
    QCOMPARE(QFileInfo(mail->FileName()).dir().path(), store.DefaultFolder(16)->Directory());
    QVERIFY(mail->FileName().endsWith(u".eml"_s));

    const QJsonObject read = Tavrion_ReadMailFile(mail->FileName());
    QCOMPARE(read.value(u"subject"_s).toString(), u"Υπενθύμιση δικασίμου"_s);
    QCOMPARE(mailHeader(read, u"X-Unsent"_s), u"1"_s);
    QCOMPARE(mailHeader(read, u"X-Billing-Information"_s), u"BRENVALE_ZEPH_APPL"_s);
    // The number 2 set on the item is written as the word "high".
    QCOMPARE(mailHeader(read, u"Importance"_s), u"high"_s);
    QCOMPARE(mailHeader(read, u"X-Read-Receipt-Requested"_s), u"1"_s);
    // Python's reader doubles the blank where a name's encoded words fold.
    QCOMPARE(read.value(u"from"_s).toArray().at(0).toObject().value(u"name"_s).toString().simplified(),
             u"Δικηγορικό Γραφείο Νικολάου"_s);
    QCOMPARE(mailAddresses(read, u"to"_s), QStringList{u"client@example.gr"_s});
    QCOMPARE(mailAddresses(read, u"cc"_s), QStringList{u"partner@example.gr"_s});
    // Bcc is read as a raw header, while To and Cc come as parsed lists of addresses.
    QCOMPARE(mailHeader(read, u"Bcc"_s), u"archive@example.gr"_s);
    const QJsonArray parts = read.value(u"parts"_s).toArray();
    // The parts are the HTML body, the plain text and the attachment, and the checks below rely on
    // that order.
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.at(0).toObject().value(u"text"_s).toString().trimmed(), u"<p>Αγαπητέ κύριε Παπαδόπουλε,</p>"_s);
    QCOMPARE(parts.at(1).toObject().value(u"type"_s).toString(), u"text/plain"_s);
    QCOMPARE(parts.at(2).toObject().value(u"filename"_s).toString(), u"Κλήση.pdf"_s);
}

void TestMailItems::mailReadBackAndRestricted()
{
    QTemporaryDir root;
    QTemporaryDir files;
    TOxalItemStore store(root.path());
    const QString attachment = writeAttachment(files);
    const auto ours = addReminderMail(store, u"A"_s, attachment);
    addReminderMail(store, u"B"_s, attachment);
    // A message without a marker: it must not match 'A', yet it counts in the unfiltered total of
    // 3 at the end.
    addReminderMail(store, {}, attachment);

    const TOxalItemRestriction found(*store.DefaultFolder(16), u"[BillingInformation]='A'"_s);
    QCOMPARE(found.Count(), 1);
    const auto &mail = dynamic_cast<const TOxalMailItem &>(found.Item(0));
    QCOMPARE(mail.EntryID(), ours->EntryID());
    QCOMPARE(mail.Subject, ours->Subject);
    // Trimmed on the side that was read, so white space at the end of a body does not count as a
    // difference.
    QCOMPARE(mail.HTMLBody.trimmed(), ours->HTMLBody);
    QCOMPARE(mail.Body.trimmed(), ours->Body);
    QCOMPARE(mail.SentOnBehalfOfName, ours->SentOnBehalfOfName);
    QCOMPARE(mail.Importance, 2);
    QVERIFY(mail.ReadReceiptRequested);
    // The helper leaves this flag alone, so it must come back unset while its neighbour comes back
    // set.
    QVERIFY(!mail.OriginatorDeliveryReportRequested);
    QStringList recipients;
    for (const TOxalMailRecipient &recipient : mail.Recipients)
        recipients << QString::number(recipient.Type) + u' ' + recipient.Address;
    QCOMPARE(recipients, (QStringList{u"1 client@example.gr"_s, u"2 partner@example.gr"_s, u"3 archive@example.gr"_s}));
    // The item was given a full path, but the message keeps just the file's name, so that is what
    // comes back.
    QCOMPARE(mail.Attachments, QStringList{u"Κλήση.pdf"_s});
    QCOMPARE(TOxalItemRestriction(*store.DefaultFolder(16)).Count(), 3);
}

// Each address holds a character that means something in a header: a comma separates addresses, a
// line break starts a new header, and an angle bracket closes an address.
void TestMailItems::recipientThatWouldAddAnotherRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::newRow("comma in Bcc") << u"a@example.gr,b@example.gr"_s << 3;
    QTest::newRow("line break in Bcc") << u"a@example.gr\r\nX-Unsent: 0"_s << 3;
    QTest::newRow("angle in To") << u"a@example.gr>"_s << 1;
}

void TestMailItems::recipientThatWouldAddAnotherRefused()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    auto item = store.Add(TOxalItemKind::Mail);
    auto &mail = static_cast<TOxalMailItem &>(*item);
    // Put straight into the list and not through AddRecipient, so that the refusal has to come
    // from Save.
    mail.Recipients << TOxalMailRecipient{address, type};
    QVERIFY_THROWS_EXCEPTION(EOxalItemError, mail.Save());
    // The refusal must leave no file behind, not even a partly written message.
    QVERIFY(!QFile::exists(mail.FileName()));
}

QTEST_GUILESS_MAIN(TestMailItems)
#include "tst_MailItems.moc"
