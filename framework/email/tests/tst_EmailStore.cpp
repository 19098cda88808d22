// The e-mail job's back end of unsent messages in the item store: what the
// saved messages hold, read by an independent reader; the removal of the
// job's earlier messages after the question, and of nothing else; and what
// the store refuses before it writes.

#include "EmailJobSupport.h"
#include "EmailTestStore.h"

#include <Oxal_ItemError.h>
#include <Oxal_ItemRestriction.h>
#include <Oxal_MessageRecorder.h>

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The job writes OLKeyVal into each message as its billing information, and this is how a later
// run recognises the messages of its own export.
const QString Marker = u"TAVRION_MASS_EMAIL"_s;

// The order is fixed: the back end is chosen first, because Connect goes by that number, and the
// folder is set once the store is connected. A TEmailTestStore must exist before the call.
void connectToStore(TOxalEmailInfo &job)
{
    job.UseEmailLib = 2;
    job.OL_Create();
    job.Connect();
    job.OL_SetFolder_4NewEmail();
}

// One message saved through the job to the receiver, in the list of kind.
void saveOne(TOxalEmailInfo &job, const QString &receiver, int kind = 1)
{
    // The new item has to come first: without one AMsg_CommonInit raises, as noMessageYetRaises
    // shows.
    job.OL_NewEmail();
    job.AMsg_CommonInit();
    const QStringList html{u"<p>Αγαπητέ πελάτη,</p>"_s};
    job.ApplyMsgBody(&html, nullptr);
    job.AddReceiver(receiver, u"Πελάτης"_s, kind);
    job.ApplyReceivers();
    job.ApplyAttach();
    job.SendSave();
    // The job keeps its receivers after a save. Without clearing all three lists, the next call
    // with the same job would address its message to the earlier receivers too.
    job.Receivers.clear();
    job.CCReceivers.clear();
    job.BCCReceivers.clear();
}

// The job's three earlier messages, one of another export and one the user
// wrote, in the store's folder of unsent mail.
void saveEarlierMessages(TOxalEmailInfo &job)
{
    job.OLKeyVal = u"ANOTHER_EXPORT"_s;
    saveOne(job, u"other@example.gr"_s);
    // An empty marker makes the message look like one the user wrote by hand.
    job.OLKeyVal.clear();
    saveOne(job, u"users-own@example.gr"_s);
    // The job leaves here with Marker still set, so a case that wants another marker has to change
    // it after this call.
    job.OLKeyVal = Marker;
    for (const QString &receiver : {u"a@example.gr"_s, u"b@example.gr"_s, u"c@example.gr"_s})
        saveOne(job, receiver);
}

QStringList unsentFiles(TOxalEmailInfo &job)
{
    return job.TheOL()->Drafts()->ItemFiles();
}

// Counts in the store itself by a filter on the marker. An empty marker gives
// [BillingInformation]='', which finds the messages without one, such as the user's own.
int markedCount(TOxalEmailInfo &job, const QString &marker)
{
    return TOxalItemRestriction(*job.TheOL()->Drafts(), u"[BillingInformation]='%1'"_s.arg(marker)).Count();
}

} // namespace

// Each case declares its store before its jobs. C++ destroys locals in reverse order, so a job is
// gone before the store it is connected to.
class TestEmailStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedMessagesAreUnsentInFolder16();
    void importanceOfThePriority_data();
    void importanceOfThePriority();
    void plainBodyReplacesTheHtml();
    void removePrevious_data();
    void removePrevious();
    void emptyMarkerRemovesNothing();
    void lineBreakInTheSubjectWritesNothing();
    void noMessageYetRaises();
    void changedSubjectReachesTheMessage();
    void otherBackEndNumberDoesNothing();
};

void TestEmailStore::savedMessagesAreUnsentInFolder16()
{
    TEmailTestStore store;
    QTemporaryDir dir;
    const QString attachment = dir.filePath(u"Εξώδικο.pdf"_s);
    QFile file(attachment);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    // Closed before the job attaches it, so that the content is on the disk and not still in
    // QFile's buffer.
    file.close();
    TOxalEmailInfo job;
    Email_SetOffice(job);
    job.OLKeyVal = Marker;
    job.AskReadConf = true;
    job.AskDeliveryConf = true;
    job.FileList = {u"\""_s + attachment + u"\""_s};
    connectToStore(job);
    QCOMPARE(job.TheOL()->objectName(), u"TheOL"_s);
    // The three calls differ in the list the receiver goes to: 1 is To, 2 is Cc and 3 is Bcc, as
    // the sorted list at the end confirms.
    saveOne(job, u"a@example.gr"_s, 1);
    saveOne(job, u"b@example.gr"_s, 2);
    saveOne(job, u"c@example.gr"_s, 3);
    QVERIFY(job.LastEmailSentOk);
    const QStringList files = unsentFiles(job);
    QCOMPARE(files.size(), 3);
    QStringList receivers;
    for (const QString &name : files) {
        QVERIFY(name.endsWith(u".eml"_s));
        const QJsonObject read = Tavrion_ReadMailFile(name);
        QCOMPARE(Email_Header(read, u"X-Unsent"_s), u"1"_s);
        QCOMPARE(Email_Header(read, u"X-Billing-Information"_s), Marker);
        QCOMPARE(Email_Header(read, u"X-Read-Receipt-Requested"_s), u"1"_s);
        QCOMPARE(Email_Header(read, u"X-Delivery-Report-Requested"_s), u"1"_s);
        QCOMPARE(Email_Header(read, u"X-Sent-On-Behalf-Of-Name"_s), job.OurSendName);
        QCOMPARE(read.value(u"subject"_s).toString(), job.Subject);
        const QJsonArray parts = Email_Parts(read);
        QCOMPARE(parts.at(0)[u"type"_s].toString(), u"text/html"_s);
        QCOMPARE(parts.last()[u"filename"_s].toString(), u"Εξώδικο.pdf"_s);
        // Collects the filled headers of all three messages. Exactly three entries may come out,
        // so a receiver carried over from one message to the next would show up as a fourth.
        for (const QString &header : {u"To"_s, u"Cc"_s, u"Bcc"_s}) {
            if (!Email_Header(read, header).isEmpty())
                receivers << header + u':' + Email_Header(read, header);
        }
    }
    // Sorted so that the check does not depend on the order in which the folder lists its files.
    receivers.sort();
    QCOMPARE(receivers, (QStringList{u"Bcc:c@example.gr"_s, u"Cc:b@example.gr"_s, u"To:a@example.gr"_s}));
    job.Disconnect();
    QVERIFY(!job.TheOL()->Connected());
}

// The store knows three levels, so the five steps fold together: -2 and -1 become low, 1 and 2
// become high. A value outside the scale sets nothing, and a new item starts as normal.
void TestEmailStore::importanceOfThePriority_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("importance");
    QTest::newRow("-2") << -2 << u"low"_s;
    QTest::newRow("-1") << -1 << u"low"_s;
    QTest::newRow("0") << 0 << u"normal"_s;
    QTest::newRow("1") << 1 << u"high"_s;
    QTest::newRow("2") << 2 << u"high"_s;
    QTest::newRow("3 leaves the item's own") << 3 << u"normal"_s;
}

void TestEmailStore::importanceOfThePriority()
{
    QFETCH(int, priority);
    QFETCH(QString, importance);
    TEmailTestStore store;
    TOxalEmailInfo job;
    Email_SetOffice(job);
    job.Priority = priority;
    connectToStore(job);
    saveOne(job, u"a@example.gr"_s);
    QCOMPARE(Email_Header(Tavrion_ReadMailFile(unsentFiles(job).first()), u"Importance"_s), importance);
}

void TestEmailStore::plainBodyReplacesTheHtml()
{
    TEmailTestStore store;
    TOxalEmailInfo job;
    Email_SetOffice(job);
    connectToStore(job);
    // Put in before the item exists, so that AMsg_CommonInit copies it into the new item as its
    // HTML, which the next check confirms.
    job.MsgBody = {u"<p>του προηγούμενου μηνύματος</p>"_s};
    TOxalMailItem *mail = job.OL_NewEmail();
    job.AMsg_CommonInit();
    QCOMPARE(mail->HTMLBody, u"<p>του προηγούμενου μηνύματος</p>"_s);
    const QStringList plain{u"Απλό κείμενο"_s, u"σε δύο γραμμές"_s};
    job.ApplyMsgBody(nullptr, &plain);
    QCOMPARE(job.MsgBody, plain);
    QCOMPARE(mail->Body, u"Απλό κείμενο\nσε δύο γραμμές"_s);
    // The old HTML has to be emptied, otherwise the item would hold the earlier message's text
    // beside the new plain one.
    QCOMPARE(mail->HTMLBody, QString());
}

// The answer is the number of the button pressed, counted from 1: 1 is the cancel button and 2 is
// yes. The last column is how many of the three marked messages remain.
void TestEmailStore::removePrevious_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("asked, cancelled") << true << 1 << 3;
    QTest::newRow("asked, yes") << true << 2 << 0;
    QTest::newRow("not asked") << false << 0 << 0;
}

void TestEmailStore::removePrevious()
{
    QFETCH(bool, ask);
    QFETCH(int, answer);
    QFETCH(int, left);
    TEmailTestStore store;
    TOxalEmailInfo job;
    Email_SetOffice(job);
    connectToStore(job);
    saveEarlierMessages(job);
    // One of another export, one of the user and three with the marker.
    QCOMPARE(unsentFiles(job).size(), 5);

    TOxalMessageRecorder messages;
    // The answer is queued before the removal starts, because the recorder has to reply while
    // OL_RemovePrevious is waiting for it.
    messages.queueAnswer(answer);
    // A fresh job shares nothing with the first but the marker, so it can find the earlier
    // messages only by reading the store, as the next run of an export would.
    TOxalEmailInfo second;
    second.OLKeyVal = Marker;
    second.AskConfirmForPreviousDelete = ask;
    connectToStore(second);
    second.OL_RemovePrevious();
    QCOMPARE(messages.count(), ask ? 1 : 0);
    if (ask) {
        QCOMPARE(messages.last().text, u"Είσθε σίγουροι γιά την διαγραφή των 3 προηγούμενων πρόχειρων Email;"_s);
        QCOMPARE(messages.last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
        // Esc counts as the cancel button, so closing the question that way deletes nothing.
        QCOMPARE(messages.last().escButton, 1);
    }
    QCOMPARE(markedCount(second, Marker), left);
    QCOMPARE(markedCount(second, u"ANOTHER_EXPORT"_s), 1);
    QCOMPARE(markedCount(second, QString()), 1);
    // The two messages that are not the job's stay in each row: 3 + 2 = 5 after a cancel, 0 + 2 =
    // 2 after a removal.
    QCOMPARE(unsentFiles(second).size(), left + 2);
}

void TestEmailStore::emptyMarkerRemovesNothing()
{
    TEmailTestStore store;
    TOxalEmailInfo job;
    Email_SetOffice(job);
    connectToStore(job);
    saveEarlierMessages(job);
    TOxalMessageRecorder messages;
    // A filter on an empty marker would match the user's own message, so the job has to stop
    // before it asks or deletes, even with the question switched on.
    job.OLKeyVal.clear();
    job.AskConfirmForPreviousDelete = true;
    job.OL_RemovePrevious();
    QCOMPARE(messages.count(), 0);
    QCOMPARE(unsentFiles(job).size(), 5);
}

void TestEmailStore::lineBreakInTheSubjectWritesNothing()
{
    TEmailTestStore store;
    TOxalEmailInfo job;
    Email_SetOffice(job);
    job.Subject += u"\r\nBcc: all@example.gr"_s;
    connectToStore(job);
    try {
        saveOne(job, u"a@example.gr"_s);
        // Reached only if the save raised nothing.
        QFAIL("saved");
    } catch (const EOxalItemError &error) {
        QVERIFY2(error.Text().contains(u"«Subject»"_s), qPrintable(error.Text()));
    }
    QVERIFY(!job.LastEmailSentOk);
    // The refusal comes before the file is written, so not even a partial message is left in the
    // folder.
    QCOMPARE(unsentFiles(job).size(), 0);
}

void TestEmailStore::noMessageYetRaises()
{
    TEmailTestStore store;
    TOxalEmailInfo job;
    // Connects and sets the folder but makes no item, which is the state the error is about.
    connectToStore(job);
    try {
        job.AMsg_CommonInit();
        QFAIL("no error");
    } catch (const EOutlookError &error) {
        QCOMPARE(error.Text(), u"Cannot access mail"_s);
    }
}

void TestEmailStore::changedSubjectReachesTheMessage()
{
    TEmailTestStore store;
    TOxalEmailInfo job;
    Email_SetOffice(job);
    connectToStore(job);
    TOxalMailItem *mail = job.OL_NewEmail();
    job.AMsg_CommonInit();
    // The change goes to the job's field and to the open item at once; nothing is saved in this
    // case.
    job.ChangeSubject(u"Αλλαγή δικασίμου"_s);
    QCOMPARE(job.Subject, u"Αλλαγή δικασίμου"_s);
    QCOMPARE(mail->Subject, u"Αλλαγή δικασίμου"_s);
}

void TestEmailStore::otherBackEndNumberDoesNothing()
{
    TEmailTestStore store;
    TOxalEmailInfo job;
    Email_SetOffice(job);
    job.OL_Create();
    job.Indy_Create();
    // Both back ends exist by now, so what follows shows that the number alone decides. With 0
    // each step returns without touching either of them.
    job.UseEmailLib = 0;
    QVERIFY(!job.Connect());
    QVERIFY(!job.TheOL()->Connected());
    // With the store chosen, this call would raise for want of an item; here it has to pass
    // quietly.
    job.AMsg_CommonInit();
    job.ApplyMsgBodyAsString(u"<p>Κείμενο</p>"_s, {});
    // The text is not even kept in the job, since no back end took it.
    QCOMPARE(job.MsgBody, QStringList());
    job.AddReceiver(u"a@example.gr"_s, {}, 1);
    job.ApplyReceivers();
    QVERIFY(!job.SendSave());
    QVERIFY(!job.LastEmailSentOk);
}

QTEST_MAIN(TestEmailStore)
#include "tst_EmailStore.moc"
