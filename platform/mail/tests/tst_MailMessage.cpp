// What a dropped message says of itself: the subject as a mail program
// encodes it, the sent and received times as mail programs and relays write
// them, and its bytes saved unchanged into a new file only.

#include "Oxal_MailMessage.h"
#include "Oxal_MailReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Expected times are written in UTC, so no row depends on the time zone of the machine that runs
// the test.
QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

} // namespace

class TestMailMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subject_data();
    void subject();
    void dates_data();
    void dates();
    void receivedIsTheTopTraceWithADate_data();
    void receivedIsTheTopTraceWithADate();
    void headersEndAtTheFirstEmptyLine();
    void savedUnchangedAndNeverOverwrites();
};

// Each row is a whole header with its line end, so that folding, the case of the name and an
// absent subject can be tested the same way as the encodings.
void TestMailMessage::subject_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Subject: Hearing on Monday\r\n"_ba << u"Hearing on Monday"_s;
    // The base64 text decodes to ten bytes, two for each of the five Greek letters.
    QTest::newRow("base64 utf-8") << "Subject: =?UTF-8?B?zpHOs8+JzrPOrg==?=\r\n"_ba << u"Αγωγή"_s;
    // In a quoted word "_" stands for a blank, here the one between the two Greek words. The
    // remaining bytes are single ISO-8859-7 letters.
    QTest::newRow("quoted iso-8859-7") << "Subject: =?ISO-8859-7?Q?=C1=E3=F9=E3=DE_=E1=F0=FC?=\r\n"_ba
                                       << u"Αγωγή από"_s;
    // The encoding letter counts in either case.
    QTest::newRow("windows-1253, lower-case q") << "Subject: =?windows-1253?q?=D0=F1=EF=F3=F6=F5=E3=DE?=\r\n"_ba
                                                << u"Προσφυγή"_s;
    // The first word gives "Αγω" and the second "γή". The line break and blank between them
    // vanish, while the blank before 12/2024 stays because plain text follows it.
    QTest::newRow("adjacent words lose the blank between them")
        << "Subject: =?UTF-8?B?zpHOs8+J?=\r\n =?UTF-8?B?zrPOrg==?= 12/2024\r\n"_ba << u"Αγωγή 12/2024"_s;
    QTest::newRow("text around a word keeps its blanks") << "Subject: Re: =?UTF-8?Q?=CE=91=CE=B3?= ok\r\n"_ba
                                                         << u"Re: Αγ ok"_s;
    // The language after "*" is cut off before the charset is looked up.
    QTest::newRow("charset with a language") << "Subject: =?utf-8*el?B?zpHOs8+JzrPOrg==?=\r\n"_ba << u"Αγωγή"_s;
    // The line break and the tab after it come out as one blank.
    QTest::newRow("folded plain text") << "Subject: Long\r\n\tsubject line\r\n"_ba << u"Long subject line"_s;
    QTest::newRow("raw utf-8") << "Subject: \xce\x91\xce\xb3\xcf\x89\xce\xb3\xce\xae\r\n"_ba << u"Αγωγή"_s;
    // The byte E9 followed by a line end is not valid UTF-8, so the text has to be read as Latin-1
    // instead.
    QTest::newRow("raw latin-1") << "Subject: Caf\xe9\r\n"_ba << u"Café"_s;
    // The payload decodes to plain ASCII, so the row checks that the word is still decoded but not
    // which charset the fallback is.
    QTest::newRow("unknown charset read as the fallback") << "Subject: =?x-nonsense?B?QUJD?=\r\n"_ba << u"ABC"_s;
    // "ZZ" is not a hex number, so the "=" stays in the text and nothing is dropped.
    QTest::newRow("broken quoted escape kept as written") << "Subject: =?UTF-8?Q?=ZZ?=\r\n"_ba << u"=ZZ"_s;
    QTest::newRow("name in any case") << "SUBJECT: Shouting\r\n"_ba << u"Shouting"_s;
    QTest::newRow("absent") << "From: a@example.gr\r\n"_ba << QString();
}

void TestMailMessage::subject()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, expected);
    // The header row already ends its own line, so the leading CRLF here forms the empty line that
    // closes the headers.
    const TOxalMailMessage message(header + "\r\nbody\r\n");
    QCOMPARE(message.Subject(), expected);
}

// Every expected time is the same instant in UTC: 10:15 at +0200 is 08:15. An invalid QDateTime as
// the expected value means the text must be rejected.
void TestMailMessage::dates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("full") << "Tue, 5 Mar 2024 10:15:00 +0200"_ba << utc(2024, 3, 5, 8, 15);
    QTest::newRow("comment after the zone") << "Tue, 05 Mar 2024 10:15:00 +0200 (EET)"_ba << utc(2024, 3, 5, 8, 15);
    QTest::newRow("no day name, no seconds") << "5 Mar 2024 10:15 GMT"_ba << utc(2024, 3, 5, 10, 15);
    // A zone behind UTC is added, which moves the result past midnight: 22:30:05 on 4 March plus
    // five hours is 03:30:05 on 5 March.
    QTest::newRow("negative zone") << "Mon, 4 Mar 2024 22:30:05 -0500"_ba << utc(2024, 3, 5, 3, 30, 5);
    QTest::newRow("named American zone") << "Mon, 4 Mar 2024 22:30:05 EST"_ba << utc(2024, 3, 5, 3, 30, 5);
    // With the next row this fixes both sides of the century choice: 24 is read as 2024 and 99 as
    // 1999. The rows do not pin the year at which it switches.
    QTest::newRow("two-digit year") << "Tue, 5 Mar 24 10:15:00 +0000"_ba << utc(2024, 3, 5, 10, 15);
    QTest::newRow("last century's two digits") << "Fri, 31 Dec 99 23:59:59 +0000"_ba << utc(1999, 12, 31, 23, 59, 59);
    QTest::newRow("extra blanks and folding") << "  Tue,\r\n   5   Mar 2024   10:15:00   +0100"_ba
                                              << utc(2024, 3, 5, 9, 15);
    QTest::newRow("no zone reads as UTC") << "Tue, 5 Mar 2024 10:15:00"_ba << utc(2024, 3, 5, 10, 15);
    // February 2024 ends on the 29th. The date must be rejected, not rolled over into March.
    QTest::newRow("no such day") << "Fri, 30 Feb 2024 10:15:00 +0000"_ba << QDateTime();
    QTest::newRow("no such month") << "Tue, 5 Mxr 2024 10:15:00 +0000"_ba << QDateTime();
    // A missing time is accepted as midnight, whereas a time that is present but impossible, as in
    // the next row, makes the whole date invalid.
    QTest::newRow("no time reads as midnight") << "Tue, 5 Mar 2024"_ba << utc(2024, 3, 5, 0, 0);
    QTest::newRow("hour out of range") << "Tue, 5 Mar 2024 25:15:00 +0000"_ba << QDateTime();
    // An unreadable zone counts as no zone at all. Using its leading "+02" would have given 08:15.
    QTest::newRow("broken zone reads as UTC") << "Tue, 5 Mar 2024 10:15:00 +02x0"_ba << utc(2024, 3, 5, 10, 15);
    QTest::newRow("empty") << QByteArray() << QDateTime();
}

void TestMailMessage::dates()
{
    QFETCH(QByteArray, text);
    QFETCH(QDateTime, expected);
    // The text goes in as a real Date header with another header after it. The line break inside
    // the folded row is thus read as a continuation of the same header.
    const QDateTime parsed = TOxalMailMessage("Date: "_ba + text + "\r\nSubject: x\r\n\r\nbody\r\n").SentTime();
    // Validity is compared first, since a rejected date has no instant to compare.
    QCOMPARE(parsed.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(parsed.toUTC(), expected);
}

// The two expected columns differ in every row that has a trace, so returning the sent time as the
// received one would fail.
void TestMailMessage::receivedIsTheTopTraceWithADate_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QDateTime>("received");
    QTest::addColumn<QDateTime>("sent");
    const QByteArray date = "Date: Tue, 5 Mar 2024 09:00:00 +0200\r\n"_ba;
    // Relays add their line above the older ones, so the first trace is the latest: 09:02:10 at
    // +0200 is 07:02:10 UTC.
    QTest::newRow("top one is the newest")
        << "Received: from mx.example.gr by mail.office.gr; Tue, 5 Mar 2024 09:02:10 +0200\r\n"
           "Received: from out.example.gr by mx.example.gr; Tue, 5 Mar 2024 09:01:00 +0200\r\n"_ba
               + date
        << utc(2024, 3, 5, 7, 2, 10) << utc(2024, 3, 5, 7, 0);
    // The date stands after the semicolon on a continuation line, so the header must be unfolded
    // before the date is looked for.
    QTest::newRow("folded trace")
        << "Received: from mx.example.gr (mx.example.gr [192.0.2.1])\r\n\tby mail.office.gr with ESMTPS id 42;\r\n"
           "\tTue, 5 Mar 2024 09:02:10 +0200\r\n"_ba
               + date
        << utc(2024, 3, 5, 7, 2, 10) << utc(2024, 3, 5, 7, 0);
    // The top line has no semicolon and no date, so the search goes on to the next trace, which
    // gives 07:01 UTC.
    QTest::newRow("a trace without a date is passed over")
        << "Received: by local.office.gr (internal)\r\n"
           "Received: from mx.example.gr; Tue, 5 Mar 2024 09:01:00 +0200\r\n"_ba
               + date
        << utc(2024, 3, 5, 7, 1) << utc(2024, 3, 5, 7, 0);
    // Without a trace the received time stays invalid and does not fall back to the Date header.
    QTest::newRow("never relayed") << date << QDateTime() << utc(2024, 3, 5, 7, 0);
    QTest::newRow("no date either") << "Subject: x\r\n"_ba << QDateTime() << QDateTime();
}

void TestMailMessage::receivedIsTheTopTraceWithADate()
{
    QFETCH(QByteArray, headers);
    QFETCH(QDateTime, received);
    QFETCH(QDateTime, sent);
    const TOxalMailMessage message(headers + "Subject: Σύσκεψη\r\n\r\nbody\r\n");
    QCOMPARE(message.ReceivedTime().isValid(), received.isValid());
    if (received.isValid())
        QCOMPARE(message.ReceivedTime().toUTC(), received);
    QCOMPARE(message.SentTime().isValid(), sent.isValid());
    if (sent.isValid())
        QCOMPARE(message.SentTime().toUTC(), sent);
}

// A body line that looks like a header is not one.
void TestMailMessage::headersEndAtTheFirstEmptyLine()
{
    const TOxalMailMessage message("Subject: First\nDate: Tue, 5 Mar 2024 10:15:00 +0000\n\nSubject: Second\n"_ba);
    QCOMPARE(message.Subject(), u"First"_s);
    // headers() returns every match, so a list with one entry shows that the body line was not
    // taken as a second subject.
    const TOxalMailReader reader("Subject: First\n\nSubject: Second\n"_ba);
    QCOMPARE(reader.headers("subject"), QStringList{u"First"_s});
}

void TestMailMessage::savedUnchangedAndNeverOverwrites()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The lone dot and the line starting with "From" are what mail transport and mailbox files
    // would escape, and the CRLF ends are what a text mode could change. All must reach the file
    // as they are.
    const QByteArray raw = "Subject: =?UTF-8?B?zpHOs8+JzrPOrg==?=\r\n\r\nΚείμενο\r\n.\r\nFrom me\r\n"_ba;
    const TOxalMailMessage message(raw, u"INBOX"_s);
    const QString name = dir.filePath(u"0000041_RCVD_05_03_24.eml"_s);
    QString error;
    QVERIFY2(message.SaveAs(name, &error), qPrintable(error));
    QFile saved(name);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), raw);
    // Closed so that the same QFile can be opened again below, as open() fails on a file that is
    // already open.
    saved.close();

    // A different message is used so that the second read would show even a partial overwrite. The
    // refusal must also come before the existing file is emptied.
    const TOxalMailMessage other("Subject: other\r\n\r\n"_ba);
    QVERIFY(!other.SaveAs(name, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), raw);

    // Without this the text left by the refused overwrite would satisfy the last check. Saving
    // into a folder that does not exist must fail with an error of its own.
    error.clear();
    QVERIFY(!message.SaveAs(dir.filePath(u"missing/folder.eml"_s), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestMailMessage)
#include "tst_MailMessage.moc"
