// The e-mail job's SMTP back end against a local SMTP server of its own for
// every case, what arrived read by an independent reader: a Greek message
// with its attachment and receipt over STARTTLS with a login, the body
// parts, priorities, refused receivers, the TLS mode of a port, a
// certificate it must not trust, no password without TLS, line breaks in
// headers refused, and the window's messages handled during a slow send.

#include "EmailJobSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The attachment is written from these bytes and compared with them after the journey, so a single
// byte lost or changed by the encoding makes the first case fail.
QByteArray pdfBytes()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n");
}

// The file goes into the caller's directory, which Qt deletes with the QTemporaryDir object, so
// that object has to live until the message is sent. The Greek name with a blank makes the job
// encode the file name too.
QString writePdf(const QTemporaryDir &dir)
{
    const QString name = dir.filePath(u"Αγωγή Κωνσταντίνου.pdf"_s);
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(pdfBytes());
    return name;
}

// Gives an empty object unless exactly one message arrived: none or two both count as wrong. A
// caller that compares a subject or a priority then fails on the missing value instead of reading
// the wrong message.
QJsonObject onlyMessage(const TTestSmtpSink &sink)
{
    const QList<TTestSmtpMessage> messages = sink.waitForMessages(1);
    return messages.size() == 1 ? Tavrion_ReadMailFile(messages.first().emlFile) : QJsonObject();
}

// Runs one step of the job by its member pointer, for example SendSave or Connect, and returns the
// text of the error it raised. An empty string means that the step came back without raising; its
// bool result is dropped. Errors of another type are not caught here and reach Qt Test.
QString raisedText(TOxalEmailInfo &job, bool (TOxalEmailInfo::*step)())
{
    try {
        (job.*step)();
    } catch (const EOxalEmailError &error) {
        return error.Text();
    }
    return {};
}

} // namespace

// Each case starts a TEmailSinkRun of its own, so no server, job or message is left over from the
// case before and the cases can run alone or in another order.
class TestEmailSmtp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void greekMessageWithAttachmentAndReceipt();
    // Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot
    // without the ending runs once for each row. Renaming one of a pair without the other breaks
    // the link.
    void receiptOnlyWithReplyAddress_data();
    void receiptOnlyWithReplyAddress();
    void bodyParts_data();
    void bodyParts();
    void priorityHeader_data();
    void priorityHeader();
    void changedSubjectReachesTheMessage();
    void refusedReceiverIsSkipped();
    void everyReceiverRefusedRaises();
    void tlsModeOfThePort_data();
    void tlsModeOfThePort();
    void untrustedCertificateFailsConnect();
    void noPasswordWithoutTls();
    void lineBreakInAHeaderIsRefused_data();
    void lineBreakInAHeaderIsRefused();
    void windowMessagesGoOnDuringASlowSend();
};

void TestEmailSmtp::greekMessageWithAttachmentAndReceipt()
{
    TTestSmtpSinkOptions options;
    // The case logs in, and the job refuses to send a password over a plain connection, as
    // noPasswordWithoutTls shows, so the sink has to offer TLS.
    options.tls = TTestSmtpTls::StartTls;
    options.user = u"grafeio"_s;
    // A password with Greek letters lets the login through only if the job encodes it as the sink
    // expects.
    options.password = u"κωδικός-Γραφείου"_s;
    TEmailSinkRun run(options);
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    QTemporaryDir dir;
    TOxalEmailInfo &job = run.job;
    job.UserName = options.user;
    job.Password = options.password;
    // The login is filled in before this call, because the call prepares the client from the job's
    // fields; tlsModeOfThePort reads the result of the same call in the client's settings.
    job.Indy_CommonInit_Once();
    job.OurReplyEmail = u"grammateia@example.com"_s;
    // The blanks around the name are there on purpose: the check on the reply name below expects
    // them gone.
    job.OurReplyName = u"  Γραμματεία  "_s;
    job.AskReadConf = true;
    job.FileList = {u"\""_s + writePdf(dir) + u"\""_s};
    const QString html = u"<html><body><p>Αγαπητέ κύριε Κωνσταντίνου,</p></body></html>"_s;
    run.sendOne({u"k.konstantinou@example.gr"_s}, html);
    QVERIFY(job.LastEmailSentOk);

    const QList<TTestSmtpMessage> messages = run.sink.waitForMessages(1);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().record.value(u"login"_s).toString(), u"grafeio"_s);
    QVERIFY(messages.first().record.value(u"tls"_s).toBool());
    const QJsonObject read = Tavrion_ReadMailFile(messages.first().emlFile);
    QCOMPARE(read.value(u"subject"_s).toString(), u"Υπενθύμιση δικασίμου 12/03"_s);
    QCOMPARE(read.value(u"type"_s).toString(), u"multipart/mixed"_s);
    // Python's reader keeps the blank between two encoded words of a display
    // name beside the one they encode.
    QCOMPARE(read.value(u"from"_s).toArray().at(0)[u"name"_s].toString().simplified(),
             u"Δικηγορικό Γραφείο Δημητρίου"_s);
    const QJsonObject replyTo = read.value(u"reply_to"_s).toArray().at(0).toObject();
    QCOMPARE(replyTo.value(u"address"_s).toString(), u"grammateia@example.com"_s);
    QCOMPARE(replyTo.value(u"name"_s).toString(), u"Γραμματεία"_s);
    // The receipt goes to the reply address and not to the sender's.
    QCOMPARE(Email_Header(read, u"Disposition-Notification-To"_s), u"grammateia@example.com"_s);
    // The order matters to the checks that follow: the body is part 0 and the attachment part 1.
    const QJsonArray parts = Email_Parts(read);
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0)[u"type"_s].toString(), u"text/html"_s);
    // Trimmed because a line end may follow the body in the message, while the HTML given to the
    // job has none.
    QCOMPARE(parts.at(0)[u"text"_s].toString().trimmed(), html);
    QCOMPARE(parts.at(1)[u"filename"_s].toString(), u"Αγωγή Κωνσταντίνου.pdf"_s);
    QCOMPARE(QByteArray::fromBase64(parts.at(1)[u"data"_s].toString().toLatin1()), pdfBytes());
}

// A receipt needs both the request and a reply address to send it to. The last row asks for one
// without an address and expects none; QString() stands for the missing header, since Qt compares
// a null string equal to an empty one.
void TestEmailSmtp::receiptOnlyWithReplyAddress_data()
{
    QTest::addColumn<QString>("replyAddress");
    QTest::addColumn<bool>("askRead");
    QTest::addColumn<QString>("receiptTo");
    QTest::newRow("reply address, receipt asked") << u"grammateia@example.com"_s << true << u"grammateia@example.com"_s;
    QTest::newRow("reply address, no receipt") << u"grammateia@example.com"_s << false << QString();
    QTest::newRow("no reply address") << QString() << true << QString();
}

void TestEmailSmtp::receiptOnlyWithReplyAddress()
{
    QFETCH(QString, replyAddress);
    QFETCH(bool, askRead);
    QFETCH(QString, receiptTo);
    TEmailSinkRun run;
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    job.OurReplyEmail = replyAddress;
    job.AskReadConf = askRead;
    // On in every row, so the row without a read receipt also shows that a delivery request alone
    // does not bring in the read receipt's header.
    job.AskDeliveryConf = true;
    run.sendOne({u"maria@example.gr"_s});
    const QJsonObject read = onlyMessage(run.sink);
    QCOMPARE(Email_Header(read, u"Disposition-Notification-To"_s), receiptTo);
    // Reply-To depends on the address alone: the second row asks for no receipt and still expects
    // it.
    QCOMPARE(Email_Header(read, u"Reply-To"_s).contains(u"grammateia@example.com"_s), !replyAddress.isEmpty());
}

// Each expected entry is the part's type, a colon and its text, in the order of the message. With
// both bodies the plain text comes first, because in multipart/alternative the last part is the
// preferred one.
void TestEmailSmtp::bodyParts_data()
{
    QTest::addColumn<QStringList>("html");
    QTest::addColumn<QStringList>("plain");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("alternatives");
    const QStringList html{u"<p>Κείμενο HTML</p>"_s};
    const QStringList plain{u"Απλό κείμενο,"_s, u"δεύτερη γραμμή"_s};
    const QString plainText = plain.join(u'\n');
    QTest::newRow("HTML only") << html << QStringList() << QStringList{u"text/html:"_s + html.first()} << false;
    QTest::newRow("plain text alone") << QStringList() << plain << QStringList{u"text/plain:"_s + plainText} << false;
    QTest::newRow("HTML and plain")
        << html << plain << QStringList{u"text/plain:"_s + plainText, u"text/html:"_s + html.first()} << true;
}

// Goes through the job's steps one by one instead of using sendOne, so that it can hand over
// either body, or both, and look at MsgBody in between.
void TestEmailSmtp::bodyParts()
{
    QFETCH(QStringList, html);
    QFETCH(QStringList, plain);
    QFETCH(QStringList, expected);
    QFETCH(bool, alternatives);
    TEmailSinkRun run;
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    job.Connect();
    job.AMsg_CommonInit();
    // A body that is not wanted is passed as a null pointer, so the empty list of a row is turned
    // into nullptr and never given as an empty body.
    job.ApplyMsgBody(html.isEmpty() ? nullptr : &html, plain.isEmpty() ? nullptr : &plain);
    // MsgBody keeps only one of the two: the HTML when there is one, otherwise the plain lines. In
    // the row with both it is the HTML.
    QCOMPARE(job.MsgBody, html.isEmpty() ? plain : html);
    job.AddReceiver(u"maria@example.gr"_s, {}, 1);
    job.ApplyReceivers();
    job.SendSave();
    const QJsonObject read = onlyMessage(run.sink);
    // The outer type is multipart/mixed even here, where nothing is attached.
    QCOMPARE(read.value(u"type"_s).toString(), u"multipart/mixed"_s);
    QStringList parts;
    for (const QJsonValue &part : Email_Parts(read)) {
        QCOMPARE(part[u"charset"_s].toString(), u"utf-8"_s);
        // SMTP ends its lines with CR LF, while the expected text joins them with LF alone, so the
        // CRs are removed before the comparison.
        parts << part[u"type"_s].toString() + u':' + part[u"text"_s].toString().remove(u'\r').trimmed();
    }
    QCOMPARE(parts, expected);
    // The type read above is that of the outer level, so the inner multipart/alternative is looked
    // for in the raw bytes. No new wait is needed, as onlyMessage has already waited for the
    // message.
    QCOMPARE(run.sink.messages().first().bytes.contains("multipart/alternative"), alternatives);
}

// The two scales run in opposite directions, and the header is 3 minus the priority: -2 gives 5, 0
// gives 3 and 2 gives 1. A priority of 3 would give 0, which is outside 1 to 5, so no header is
// expected.
void TestEmailSmtp::priorityHeader_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("xPriority");
    QTest::newRow("-2 lowest") << -2 << u"5"_s;
    QTest::newRow("-1 low") << -1 << u"4"_s;
    QTest::newRow("0 normal") << 0 << u"3"_s;
    QTest::newRow("1 high") << 1 << u"2"_s;
    QTest::newRow("2 highest") << 2 << u"1"_s;
    QTest::newRow("3 outside the scale") << 3 << QString();
}

void TestEmailSmtp::priorityHeader()
{
    QFETCH(int, priority);
    QFETCH(QString, xPriority);
    TEmailSinkRun run;
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    job.Priority = priority;
    run.sendOne({u"maria@example.gr"_s});
    QCOMPARE(Email_Header(onlyMessage(run.sink), u"X-Priority"_s), xPriority);
}

void TestEmailSmtp::changedSubjectReachesTheMessage()
{
    TEmailSinkRun run;
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    // build stops short of sending, so the message already carries the old subject when
    // ChangeSubject is called. Setting the job's field alone would not be enough to pass.
    run.build({u"maria@example.gr"_s});
    job.ChangeSubject(u"Αλλαγή δικασίμου"_s);
    job.SendSave();
    QCOMPARE(onlyMessage(run.sink).value(u"subject"_s).toString(), u"Αλλαγή δικασίμου"_s);
}

void TestEmailSmtp::refusedReceiverIsSkipped()
{
    TTestSmtpSinkOptions options;
    options.refuse = {u"gone@example.gr"_s};
    TEmailSinkRun run(options);
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    // The refused address stands between two good ones, so the case also shows that the job goes
    // on with the receivers after a refusal.
    run.sendOne({u"maria@example.gr"_s, u"gone@example.gr"_s, u"nikos@example.gr"_s});
    // One refusal is enough to make this false, although the message did reach the other two
    // receivers. LastRefusedReceivers tells which address failed and with what reply.
    QVERIFY(!job.LastEmailSentOk);
    QCOMPARE(job.LastRefusedReceivers.size(), 1);
    QCOMPARE(job.LastRefusedReceivers.first().receiver, u"gone@example.gr"_s);
    QVERIFY2(job.LastRefusedReceivers.first().reply.startsWith(u"550"_s), qPrintable(job.LastRefusedReceivers.first().reply));
    const QList<TTestSmtpMessage> messages = run.sink.waitForMessages(1);
    QCOMPARE(messages.size(), 1);
    // These are the receivers the sink accepted in the SMTP dialogue, not those written in the
    // message's headers.
    QCOMPARE(messages.first().record.value(u"rcpt_tos"_s).toArray().toVariantList(),
             (QVariantList{u"maria@example.gr"_s, u"nikos@example.gr"_s}));
}

void TestEmailSmtp::everyReceiverRefusedRaises()
{
    TTestSmtpSinkOptions options;
    options.refuse = {u"a@example.gr"_s, u"b@example.gr"_s, u"c@example.gr"_s};
    TEmailSinkRun run(options);
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    // The receivers are the very list the sink refuses, so none can be left over, whatever is
    // added to it.
    run.build(options.refuse, 3);
    const QString error = raisedText(job, &TOxalEmailInfo::SendSave);
    QVERIFY2(error.startsWith(u"550"_s), qPrintable(error));
    QVERIFY(!job.LastEmailSentOk);
    // The refusals are recorded before the error is raised, so a caller that catches it can still
    // list all three.
    QCOMPARE(job.LastRefusedReceivers.size(), 3);
    QVERIFY(run.sink.messages().isEmpty());
}

// The modes travel through the table as int because sink and job have an enum each, and a plain
// int needs no registration as a Qt metatype.
void TestEmailSmtp::tlsModeOfThePort_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("sinkTls");
    QTest::addColumn<int>("mode");
    QTest::newRow("465: implicit TLS") << 465 << int(TTestSmtpTls::Implicit) << int(TOxalSmtpTls::Implicit);
    QTest::newRow("587: STARTTLS") << 587 << int(TTestSmtpTls::StartTls) << int(TOxalSmtpTls::StartTls);
}

// The job chooses the mode by the port; the connection is then made with
// that mode on the sink's own port.
void TestEmailSmtp::tlsModeOfThePort()
{
    QFETCH(int, port);
    QFETCH(int, sinkTls);
    QFETCH(int, mode);
    TTestSmtpSinkOptions options;
    options.tls = TTestSmtpTls(sinkTls);
    TEmailSinkRun run(options);
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    job.Port = port;
    job.Indy_CommonInit_Once();
    // This is a copy with the mode already derived from 465 or 587. Only its port is replaced
    // before it is set back, so the mode under test stays as the job chose it.
    TOxalSmtpClient::Settings settings = job.SmtpClient()->settings();
    QCOMPARE(int(settings.tls), mode);
    settings.port = run.sink.port();
    job.SmtpClient()->setSettings(settings);
    run.sendOne({u"maria@example.gr"_s});
    const QList<TTestSmtpMessage> messages = run.sink.waitForMessages(1);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().record.value(u"tls"_s).toBool());
}

void TestEmailSmtp::untrustedCertificateFailsConnect()
{
    TTestSmtpSinkOptions options;
    options.tls = TTestSmtpTls::StartTls;
    TEmailSinkRun run(options);
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    // Cleared before the client is prepared, so that the client is set up without a CA file and
    // has nothing to vouch for the sink's certificate.
    run.job.CaFile.clear();
    run.job.Indy_CommonInit_Once();
    const QString error = raisedText(run.job, &TOxalEmailInfo::Connect);
    // Only the word is looked for, in either case, so that the check does not hang on the exact
    // wording of the TLS error.
    QVERIFY2(error.contains(u"certificate"_s, Qt::CaseInsensitive), qPrintable(error));
    QVERIFY(run.sink.messages().isEmpty());
}

void TestEmailSmtp::noPasswordWithoutTls()
{
    TEmailSinkRun run;
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    run.job.UserName = u"grafeio"_s;
    run.job.Password = u"μυστικό"_s;
    run.job.Indy_CommonInit_Once();
    QCOMPARE(raisedText(run.job, &TOxalEmailInfo::Connect),
             u"Δεν επιτρέπεται η αποστολή κωδικού χωρίς κρυπτογράφηση (TLS)"_s);
    // The refusal comes before the job opens a connection, not after a greeting that shows no TLS
    // on offer.
    QCOMPARE(run.sink.connectionCount(), 0);
}

// The first column picks the field that gets the line break, the second is the header the error
// must name. Both reply fields end up in Reply-To, and the test address in Cc.
void TestEmailSmtp::lineBreakInAHeaderIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("named");
    QTest::newRow("subject") << u"subject"_s << u"Subject"_s;
    QTest::newRow("sender's name") << u"sender name"_s << u"From"_s;
    QTest::newRow("reply name") << u"reply name"_s << u"Reply-To"_s;
    QTest::newRow("reply address") << u"reply address"_s << u"Reply-To"_s;
    QTest::newRow("receiver's name") << u"receiver name"_s << u"To"_s;
    QTest::newRow("receiver's address") << u"receiver address"_s << u"To"_s;
    QTest::newRow("test address") << u"test address"_s << u"Cc"_s;
}

void TestEmailSmtp::lineBreakInAHeaderIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, named);
    TEmailSinkRun run;
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    // Written unchanged, a subject with this at its end would finish its line and start a Bcc
    // header of its own, which adds a receiver.
    const QString injected = u"\r\nBcc: all@example.gr"_s;
    // Both reply fields are filled in for every row, so that a Reply-To exists for the rows that
    // spoil one of them.
    job.OurReplyEmail = u"grammateia@example.com"_s;
    job.OurReplyName = u"Γραμματεία"_s;
    QString receiver = u"maria@example.gr"_s;
    QString receiverName = u"Μαρία"_s;
    if (field == u"subject"_s)
        job.Subject += injected;
    else if (field == u"sender name"_s)
        job.OurSendName += injected;
    else if (field == u"reply name"_s)
        job.OurReplyName += injected;
    else if (field == u"reply address"_s)
        job.OurReplyEmail += injected;
    else if (field == u"receiver name"_s)
        receiverName += injected;
    else if (field == u"receiver address"_s)
        receiver = u"maria@example.gr"_s + injected;
    job.IsTestEmail = field == u"test address"_s;
    // The test address has the line break in every row, but IsTestEmail is on in the last one
    // only. The other rows must name their own header, so an unused test address must not be what
    // stops them.
    job.SendEmailTest = u"dokimi@example.com"_s + injected;
    run.build({receiver}, job.IsTestEmail ? 2 : 1, receiverName);
    // The error is expected at the sending step; build has to get through with the bad value in
    // place.
    const QString error = raisedText(job, &TOxalEmailInfo::SendSave);
    QVERIFY2(error.contains(u"«"_s + named + u"»"_s), qPrintable(error));
    QVERIFY(!job.LastEmailSentOk);
    job.Disconnect();
    QVERIFY(run.sink.messages().isEmpty());
}

void TestEmailSmtp::windowMessagesGoOnDuringASlowSend()
{
    TTestSmtpSinkOptions options;
    options.delaySeconds = 1.5;
    TEmailSinkRun run(options);
    QVERIFY2(run.sink.isRunning(), qPrintable(run.sink.error()));
    TOxalEmailInfo &job = run.job;
    bool stopPressed = false;
    // The timer can fire only while an event loop runs. It is due after 0.3 seconds, well inside
    // the sink's delay of 1.5 seconds, so it plays the part of a user pressing a button during the
    // send.
    QTimer::singleShot(300, [&stopPressed] { stopPressed = true; });
    run.sendOne({u"maria@example.gr"_s});
    // Nothing but the job's progress hook ran the event loop meanwhile.
    QVERIFY(stopPressed);
    QVERIFY(job.LastEmailSentOk);
}

// The class is declared in a .cpp file, so the moc output has to be included below it, or its
// meta-object would be missing at link time.
QTEST_MAIN(TestEmailSmtp)
#include "tst_EmailSmtp.moc"
