// The messages of one drop: a single message, a mailbox of several with the
// body lines it had to quote, the folder the source names, and data that
// holds no message at all.

#include "Oxal_MailDrop.h"

#include <QMimeData>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray folderList(const QByteArray &address)
{
    return address + '\0' + "101" + '\0' + "102" + '\0';
}

} // namespace

// Qt Test pairs a slot with its data function by name, so messages() runs once for each row of
// messages_data(). Rename both together, or the QFETCH calls find no data.
class TestMailDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messages_data();
    void messages();
    void folder_data();
    void folder();
};

void TestMailDrop::messages_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<QByteArray>>("expected");
    const QByteArray first = "Subject: Πρώτο\nDate: Tue, 5 Mar 2024 10:15:00 +0200\n\nΚείμενο\n"_ba;
    const QByteArray second = "Subject: Δεύτερο\n\nFrom the office with regards\n>From here on\n"_ba;
    // Data without a leading "From " line is one message and comes back byte for byte.
    QTest::newRow("one message") << first << QList<QByteArray>{first};
    QTest::newRow("one message with CRLF") << "Subject: x\r\n\r\nbody\r\n"_ba
                                           << QList<QByteArray>{"Subject: x\r\n\r\nbody\r\n"_ba};
    // The empty line before the second "From " line belongs to the mailbox, so it is missing from
    // the expected first message. Each quoted line loses exactly one ">": ">From the office"
    // becomes "From the office" and ">>From here on" becomes ">From here on".
    QTest::newRow("mailbox of two")
        << "From - Tue Mar  5 10:15:00 2024\n"_ba + first + "\nFrom - Tue Mar  5 10:16:00 2024\n"
               + "Subject: Δεύτερο\n\n>From the office with regards\n>>From here on\n"
        << QList<QByteArray>{first, second};
    // The expected messages keep their CRLF line ends. Only the separator lines and the empty CRLF
    // line before the second one go.
    QTest::newRow("mailbox with CRLF")
        << "From a@example.gr Tue Mar  5 10:15:00 2024\r\nSubject: a\r\n\r\nA\r\n\r\nFrom b@example.gr Tue Mar  5 "
           "10:16:00 2024\r\nSubject: b\r\n\r\nB\r\n"_ba
        << QList<QByteArray>{"Subject: a\r\n\r\nA\r\n"_ba, "Subject: b\r\n\r\nB\r\n"_ba};
    QTest::newRow("mailbox of one") << "From - Tue Mar  5 10:15:00 2024\n"_ba + first << QList<QByteArray>{first};
    QTest::newRow("mailbox closed by an empty line") << "From - Tue Mar  5 10:15:00 2024\n"_ba + first + "\n"
                                                     << QList<QByteArray>{first};
    // The format is present here but holds only white space, so Carries() must look at the data
    // and not just at the format.
    QTest::newRow("blank data") << " \r\n"_ba << QList<QByteArray>{};
}

void TestMailDrop::messages()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<QByteArray>, expected);
    QMimeData mime;
    mime.setData(u"message/rfc822"_s, data);
    QCOMPARE(TOxalMailDrop::Carries(mime), !expected.isEmpty());
    const TOxalMailDrop drop(mime);
    QList<QByteArray> raws;
    for (const TOxalMailMessage &message : drop.Messages())
        raws.append(message.Raw());
    QCOMPARE(raws, expected);
    // The cast gives both sides the same type, which QCOMPARE needs, as size() returns qsizetype.
    QCOMPARE(drop.Count(), int(expected.size()));
}

void TestMailDrop::folder_data()
{
    QTest::addColumn<QByteArray>("uidList");
    QTest::addColumn<QString>("expected");
    QTest::newRow("imap inbox") << folderList("imap://grammateia@mail.office.gr/INBOX") << u"INBOX"_s;
    // Only the last path step is the folder name, and its percent escapes are read as UTF-8.
    QTest::newRow("nested, escaped") << folderList("imap://u@mail.office.gr/INBOX/%CE%A5%CF%80%CE%BF%CE%B8%CE%AD%CF%83%CE%B5%CE%B9%CF%82")
                                     << u"Υποθέσεις"_s;
    QTest::newRow("local folder") << folderList("folder://local/Sent") << u"Sent"_s;
    // The text after "#" wins over the path, whose last step would have given "local".
    QTest::newRow("folder after #") << folderList("mbox:/home/user/mail/local#Εισερχόμενα") << u"Εισερχόμενα"_s;
    // The closing slash must not yield an empty name.
    QTest::newRow("trailing slash") << folderList("imap://u@host/Sent/") << u"Sent"_s;
    QTest::newRow("no list") << QByteArray() << QString();
}

void TestMailDrop::folder()
{
    QFETCH(QByteArray, uidList);
    QFETCH(QString, expected);
    QMimeData mime;
    mime.setData(u"message/rfc822"_s, "Subject: a\n\nA\n"_ba);
    // The "no list" row leaves the format out altogether instead of setting it empty.
    if (!uidList.isEmpty())
        mime.setData(u"x-uid-list"_s, uidList);
    const TOxalMailDrop drop(mime);
    // Stops the test before first() is called on an empty list.
    QCOMPARE(drop.Count(), 1);
    QCOMPARE(drop.Messages().first().Folder(), expected);
}

// Runs on QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestMailDrop)
#include "tst_MailDrop.moc"
