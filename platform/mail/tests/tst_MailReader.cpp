// What the reader finds in messages as mail programs write them: display
// names in encoded words, text parts in other charsets converted, attachment
// names in RFC 2231 and in RFC 2047 form, headers by name, and the received
// time of the top trace.

#include "Oxal_MailReader.h"

#include <QTimeZone>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The outer multipart b1 holds a nested b2 with the plain and the HTML text, followed by two
// attachments. Sizes, order and names in the tests below depend on this layout, so a new part or
// header here means new expected values there.
const QByteArray ReaderMessage =
    "Received: from mx.example.gr by mail.office.gr; Tue, 5 Mar 2024 09:02:10 +0200\r\n"
    "Received: from out.example.gr by mx.example.gr; Tue, 5 Mar 2024 09:01:00 +0200\r\n"
    "From: =?UTF-8?B?zpzOsc+Bzq/OsSDOoM6xz4DOsc60zr/PgM6/z43Ou86/z4U=?= <maria@example.gr>\r\n"
    "To: \"Office\" <office@example.gr>, =?ISO-8859-7?Q?=CD=DF=EA=EF=F2?= <nikos@example.gr>\r\n"
    "Reply-To: reply@example.gr\r\n"
    "Subject: =?UTF-8?Q?=CE=95=CE=BE=CF=8E=CE=B4=CE=B9=CE=BA=CE=BF?=\r\n"
    "Date: Tue, 5 Mar 2024 09:00:00 +0200\r\n"
    "X-Marker: =?UTF-8?B?zpHOs8+JzrPOrg==?=\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"b1\"\r\n"
    "\r\n"
    "--b1\r\n"
    "Content-Type: multipart/alternative; boundary=\"b2\"\r\n"
    "\r\n"
    "--b2\r\n"
    "Content-Type: text/plain; charset=iso-8859-7\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "=C1=E3=F9=E3=DE 150 =A4\r\n"
    "--b2\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "PHA+zpHOs8+JzrPOrjwvcD4=\r\n"
    "--b2--\r\n"
    "--b1\r\n"
    "Content-Type: application/pdf\r\n"
    "Content-Disposition: attachment; filename*=UTF-8''%CE%91%CE%B3%CF%89%CE%B3%CE%AE.pdf\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "JVBERi0xLjQK\r\n"
    "--b1\r\n"
    "Content-Type: text/plain; name=\"=?UTF-8?B?zqPOt868zrXOuc+Oz4POtc65z4IudHh0?=\"\r\n"
    "Content-Disposition: attachment\r\n"
    "\r\n"
    "notes\r\n"
    "--b1--\r\n"_ba;

} // namespace

class TestMailReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headersAndNames();
    void partsInOrder();
    void notAMessage();
    void encodedWordsEachDecoded_data();
    void encodedWordsEachDecoded();
};

void TestMailReader::headersAndNames()
{
    // The reader gets the whole message, and the accessors below are checked against its top
    // headers only.
    const TOxalMailReader reader(ReaderMessage);
    QVERIFY(reader.isValid());
    QCOMPARE(reader.subject(), u"Εξώδικο"_s);
    QCOMPARE(reader.from().size(), 1);
    // The name comes back decoded and apart from the address, which holds no angle brackets.
    QCOMPARE(reader.from().first().name, u"Μαρία Παπαδοπούλου"_s);
    QCOMPARE(reader.from().first().address, u"maria@example.gr"_s);
    QCOMPARE(reader.to().size(), 2);
    // The receiver before this one has a quoted plain name. The two forms in one header must not
    // disturb the split at the comma.
    QCOMPARE(reader.to().at(1).name, u"Νίκος"_s);
    QCOMPARE(reader.replyTo().first().address, u"reply@example.gr"_s);
    QVERIFY(reader.cc().isEmpty());
    // The message writes this header as X-Marker, so the lookup must ignore case. Headers the
    // reader has no accessor for are decoded too.
    QCOMPARE(reader.header("x-marker"), u"Αγωγή"_s);
    QCOMPARE(reader.headers("Received").size(), 2);
    // An absent header gives a null string, which callers can tell from one that is present but
    // empty.
    QVERIFY(reader.header("X-Absent").isNull());
    // 09:00 at +0200 is 07:00 UTC. The top trace is stamped 09:02:10, which is 130 seconds later.
    // The lower trace would give only 60.
    const QDateTime sent(QDate(2024, 3, 5), QTime(7, 0), QTimeZone::utc());
    QCOMPARE(reader.date().toUTC(), sent);
    QCOMPARE(reader.receivedTime().toUTC(), sent.addSecs(130));
}

void TestMailReader::partsInOrder()
{
    const TOxalMailReader reader(ReaderMessage);
    const QList<TOxalMailTextPart> texts = reader.textParts();
    // There are three text parts in the message, but the last is marked as an attachment and so
    // counts among the files, not here.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0).contentType, u"text/plain"_s);
    // Reports the charset the part declared, although the text itself has already been converted.
    QCOMPARE(texts.at(0).charset, u"iso-8859-7"_s);
    // The byte A4 is the euro sign in ISO-8859-7. Trimming keeps the check independent of a line
    // end left on the part.
    QCOMPARE(texts.at(0).text.trimmed(), u"Αγωγή 150 €"_s);
    QCOMPARE(texts.at(1).contentType, u"text/html"_s);
    QCOMPARE(texts.at(1).text, u"<p>Αγωγή</p>"_s);
    const QList<TOxalMailAttachment> files = reader.attachments();
    QCOMPARE(files.size(), 2);
    // This name comes from the percent-encoded filename* parameter of the disposition.
    QCOMPARE(files.at(0).name, u"Αγωγή.pdf"_s);
    QCOMPARE(files.at(0).contentType, u"application/pdf"_s);
    // File data is decoded from base64 but otherwise untouched, including its final line feed.
    QCOMPARE(files.at(0).data, "%PDF-1.4\n"_ba);
    // The disposition of this part has no file name, so the name is taken from the Content-Type
    // header, where it is an encoded word.
    QCOMPARE(files.at(1).name, u"Σημειώσεις.txt"_s);
    QCOMPARE(files.at(1).data.trimmed(), "notes"_ba);
}

// Empty bytes and an unreadable path both give an invalid reader. Its accessors can still be
// called and return empty results.
void TestMailReader::notAMessage()
{
    QVERIFY(!TOxalMailReader(QByteArray()).isValid());
    QVERIFY(!TOxalMailReader::fromFile(u"/no/such/file.eml"_s).isValid());
    QVERIFY(TOxalMailReader(QByteArray()).subject().isEmpty());
    QVERIFY(TOxalMailReader(QByteArray()).textParts().isEmpty());
}

// In the folded row the blank between the two Greek words is encoded at the start of the second
// word, as its first byte is 20 hex. The blank that folds the line is dropped, so decoding must
// neither lose the inner blank nor add another.
void TestMailReader::encodedWordsEachDecoded_data()
{
    QTest::addColumn<QByteArray>("subject");
    QTest::addColumn<QString>("expected");
    // The first word ends in base64 padding, as GMime and most writers fold
    // a long Greek subject.
    QTest::newRow("padded words folded") << "=?UTF-8?B?zqXPgM61zr3OuM+NzrzOuc+Dzrc=?=\r\n =?UTF-8?B?IM60zrnOus6xz4POr868zr/PhQ==?="_ba
                                         << u"Υπενθύμιση δικασίμου"_s;
    QTest::newRow("text around a word") << "Re: =?UTF-8?Q?=CE=95=CE=BE=CF=8E=CE=B4=CE=B9=CE=BA=CE=BF?= 12/03"_ba
                                        << u"Re: Εξώδικο 12/03"_s;
    // Between plain texts the fold is kept as one blank, unlike between two encoded words.
    QTest::newRow("plain folded") << "first part\r\n second part"_ba << u"first part second part"_s;
}

void TestMailReader::encodedWordsEachDecoded()
{
    QFETCH(QByteArray, subject);
    QFETCH(QString, expected);
    // The same text goes in under both names because subject() and header() are separate
    // accessors. Both must decode it alike.
    const TOxalMailReader reader("Subject: "_ba + subject + "\r\nX-Marker: "_ba + subject + "\r\n\r\nbody\r\n"_ba);
    QCOMPARE(reader.subject(), expected);
    QCOMPARE(reader.header("X-Marker"), expected);
}

QTEST_GUILESS_MAIN(TestMailReader)
#include "tst_MailReader.moc"
