/*
 * Checks how an asynchronous reply travels as a message: the subject it goes out under, the trip
 * through message and CBOR bytes and back, and messages that must not pass for replies. The data
 * functions fill one typed column, and the test of the same name fetches it row by row.
 */
#include <Oxal_AsyncReplies.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_WireForms.h>

#include <QtTest>

class TestAsyncReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void subjectNamesClusterNodeAndFunction();
    void roundTrip_data();
    void roundTrip();
    void notAReply_data();
    void notAReply();
};

void TestAsyncReplies::subjectNamesClusterNodeAndFunction()
{
    QCOMPARE(Oxal_AsyncReplySubject(QStringLiteral("VELL_CLUSTER"), QStringLiteral("0A1B2C3D4E"), OxalFunction::AlarmData),
             QStringLiteral("RES.VELL_CLUSTER.SRV.0A1B2C3D4E.ALARM_DATA"));
}

void TestAsyncReplies::roundTrip_data()
{
    QTest::addColumn<TOxalReply>("reply");
    QTest::newRow("value") << TOxalReply::success(17, QCborArray{QString(), 3});
    // A success may carry null: it must come back as a value and not turn into an error.
    QTest::newRow("null value") << TOxalReply::success(18, QCborValue(nullptr));
    QTest::newRow("error") << TOxalReply::failure(19, QStringLiteral("Λάθος"));
}

void TestAsyncReplies::roundTrip()
{
    QFETCH(TOxalReply, reply);
    const TOxalMessage message = Oxal_AsyncReplyMessage(QStringLiteral("RES.C.SRV.N.F"), reply);
    TOxalMessage travelled;
    // Going through bytes also catches what the encoding itself would lose.
    QVERIFY(TOxalMessage::fromCbor(message.toCbor(), travelled));
    TOxalReply back;
    QVERIFY(Oxal_AsyncReplyFromMessage(travelled, back));
    QCOMPARE(back, reply);
}

void TestAsyncReplies::notAReply_data()
{
    QTest::addColumn<TOxalMessage>("message");
    QTest::newRow("notice") << TOxalMessage{QStringLiteral("MSG.C.N.NEED_UPD"), {1, 2}};
    QTest::newRow("no values") << TOxalMessage{QStringLiteral("RES.C.SRV.N.F"), {}};
    QTest::newRow("text id") << TOxalMessage{QStringLiteral("RES.C.SRV.N.F"), {QStringLiteral("1"), 2}};
    // Three values with an empty text last: an error without words is refused, not read as a
    // failure.
    QTest::newRow("empty error") << TOxalMessage{QStringLiteral("RES.C.SRV.N.F"), {1, QCborValue(nullptr), QString()}};
    QTest::newRow("too many") << TOxalMessage{QStringLiteral("RES.C.SRV.N.F"), {1, 2, 3, 4}};
}

void TestAsyncReplies::notAReply()
{
    QFETCH(TOxalMessage, message);
    TOxalReply reply;
    QVERIFY(!Oxal_AsyncReplyFromMessage(message, reply));
}

QTEST_GUILESS_MAIN(TestAsyncReplies)
#include "tst_AsyncReplies.moc"
