/*
 * Checks the two tables that describe the protocol, functions and telephony messages, and the
 * matchers that hold values against them. The first test of each part walks the whole table to
 * show that entries are unique and that lookup leads back to the same entry. The others look up
 * one definition and match good and bad value lists against it, where a refusal must come with an
 * error text and a match without one. Function arguments are checked twice, as a QCborArray and as
 * encoded bytes, and both must give the same verdict.
 */
#include "Oxal_Protocol.h"

#include <QCborMap>
#include <QCborValue>
#include <QSet>
#include <QtTest>

class TestProtocol : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFunctionIsListedOnce();
    void argumentsAreChecked_data();
    void argumentsAreChecked();
    void malformedEncodedArgumentsAreRefused_data();
    void malformedEncodedArgumentsAreRefused();
    void telephonyMessagesAreListedOnce();
    void telephonyValuesAreChecked_data();
    void telephonyValuesAreChecked();
};

void TestProtocol::everyFunctionIsListedOnce()
{
    QSet<QString> seen;
    for (const TOxalFunctionDef &definition : Oxal_ProtocolTable()) {
        // The service is part of the key, so the same function name may appear under two services.
        const QString key = definition.service + QLatin1Char('/') + definition.function;
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
        // Compares addresses, not contents: the lookup must return this very entry. That is why
        // the loop takes each definition by reference.
        QCOMPARE(Oxal_FindFunction(definition.service, definition.function), &definition);
        // Texts may stand only in the last place, and only once: indexOf gives the first position,
        // which must be size - 1. With five arguments, position 4 passes and position 3 fails.
        QVERIFY(definition.args.indexOf(TOxalArgType::Texts) < 0 || definition.args.indexOf(TOxalArgType::Texts) == definition.args.size() - 1);
        // The two must agree in both directions: a one-way call has no reply form, and a call with
        // no reply form is one-way.
        QCOMPARE(definition.call == TOxalCallType::OneWay, definition.reply == TOxalReplyForm::None);
    }
    // Login is found under Advf, so this shows that the lookup uses the service too.
    QVERIFY(!Oxal_FindFunction(OxalService::Set, OxalFunction::Login));
}

void TestProtocol::argumentsAreChecked_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QCborArray>("args");
    QTest::addColumn<bool>("ok");
    const QString advf = OxalService::Advf;
    const QString multi = OxalService::Multi;
    const QString t = QStringLiteral("x");
    QTest::newRow("login") << advf << OxalFunction::Login << QCborArray{t, t, t, t, t, t, t, 1} << true;
    QTest::newRow("login short") << advf << OxalFunction::Login << QCborArray{t, t, t, t, t, t, t} << false;
    QTest::newRow("login long") << advf << OxalFunction::Login << QCborArray{t, t, t, t, t, t, t, 1, 1} << false;
    QTest::newRow("login flag as text") << advf << OxalFunction::Login << QCborArray{t, t, t, t, t, t, t, t} << false;
    QTest::newRow("info") << advf << OxalFunction::ServerInfo << QCborArray{1, 600} << true;
    // The cast comes before the shift, as a plain int could not hold 1 << 40.
    QTest::newRow("int over 32 bits") << advf << OxalFunction::ServerInfo << QCborArray{1, qint64(1) << 40} << false;
    QTest::newRow("constant") << advf << OxalFunction::ReleaseLock << QCborArray{t, 9, t, 0, t} << true;
    // 256 is the first value that does not fit in a byte; the row above passes with 0 in the same
    // place.
    QTest::newRow("constant over a byte") << advf << OxalFunction::ReleaseLock << QCborArray{t, 9, t, 256, t} << false;
    QTest::newRow("boolean") << advf << OxalFunction::WriteLast << QCborArray{1, 2, 3, 4, true} << true;
    // CBOR keeps booleans and integers apart, so 1 must not pass for true.
    QTest::newRow("boolean as integer") << advf << OxalFunction::WriteLast << QCborArray{1, 2, 3, 4, 1} << false;
    QTest::newRow("multi of one") << multi << OxalFunction::MultiSql << QCborArray{t, t, t, 1, t} << true;
    // The texts after the four fixed values may be missing altogether.
    QTest::newRow("multi of none") << multi << OxalFunction::MultiSql << QCborArray{t, t, t, 1} << true;
    // The first trailing text is good and the second is not, so each of them has to be checked.
    QTest::newRow("multi with integer sql") << multi << OxalFunction::MultiSql << QCborArray{t, t, t, 1, t, 2} << false;
    const QString set = OxalService::Set;
    // The last flag is optional: eight values pass without it and nine with it. If it is there it
    // must be a boolean, and seven values are too few.
    QTest::newRow("set without the read-only flag") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0, t} << true;
    QTest::newRow("set read-only") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0, t, true} << true;
    QTest::newRow("set flag as integer") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0, t, 1} << false;
    QTest::newRow("set one short") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0} << false;
    QTest::newRow("subscribe") << OxalService::Transport << OxalFunction::Subscribe << QCborArray{t, t} << true;
    const QString main = OxalService::Main;
    // Resolve takes a single argument, an array of maps, and an empty map is allowed among them.
    const QCborArray deltas{QCborMap{{t, QCborArray{1, 2}}}, QCborMap{}};
    QTest::newRow("resolve") << main << OxalFunction::Resolve << QCborArray{deltas} << true;
    QTest::newRow("resolve of a map") << main << OxalFunction::Resolve << QCborArray{QCborMap{}} << false;
    QTest::newRow("resolve of two arrays") << main << OxalFunction::Resolve << QCborArray{deltas, deltas} << false;
}

void TestProtocol::argumentsAreChecked()
{
    QFETCH(QString, service);
    QFETCH(QString, function);
    QFETCH(QCborArray, args);
    QFETCH(bool, ok);
    const TOxalFunctionDef *definition = Oxal_FindFunction(service, function);
    QVERIFY(definition);
    QString error;
    QCOMPARE(Oxal_ArgsMatch(*definition, args, &error), ok);
    // An error is set exactly when the match fails, so callers may rely on either sign.
    QCOMPARE(error.isEmpty(), ok);
    // the same verdict on the arguments kept as their bytes
    error.clear();
    QCOMPARE(Oxal_EncodedArgsMatch(*definition, QCborValue(args).toCbor(), &error), ok);
    QCOMPARE(error.isEmpty(), ok);
}

void TestProtocol::malformedEncodedArgumentsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Two texts are what Subscribe accepts, so the rows made from them fail for the damage alone.
    const QByteArray twoTexts = QCborValue(QCborArray{QStringLiteral("a"), QStringLiteral("b")}).toCbor();
    QTest::newRow("not an array") << QCborValue(QStringLiteral("a")).toCbor();
    // The head of the second text still announces one letter, but the letter is gone.
    QTest::newRow("cut short") << twoTexts.left(twoTexts.size() - 1);
    QTest::newRow("bytes after it") << twoTexts + QByteArray(1, '\x01');
    // An array of two whose first item is a text of one character. The second is 0xff, a break,
    // which cannot stand in an array of stated length.
    QTest::newRow("a bad item") << QByteArray::fromHex("82617fff");
}

void TestProtocol::malformedEncodedArgumentsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(!Oxal_EncodedArgsMatch(*Oxal_FindFunction(OxalService::Transport, OxalFunction::Subscribe), bytes, &error));
    QVERIFY(!error.isEmpty());
}

void TestProtocol::telephonyMessagesAreListedOnce()
{
    QSet<QString> seen;
    for (const TOxalMessageDef &definition : Oxal_TelephonyMessages()) {
        QVERIFY2(!seen.contains(definition.name), qPrintable(definition.name));
        seen.insert(definition.name);
        // Code 0 marks a client message, which is found by name; an entry with another code is an
        // event, found by that code. Names must still be unique across both kinds.
        const TOxalMessageDef *found = definition.code == 0 ? Oxal_FindTelephonyMessage(definition.name)
                                                            : Oxal_FindTelephonyEvent(definition.code);
        QCOMPARE(found, &definition);
    }
    QVERIFY(!Oxal_FindTelephonyMessage(QStringLiteral("CALL_FAILED"))); // an event is no client message
    // Client messages have code 0 in the table, so a plain search by code would wrongly return one
    // of them.
    QVERIFY(!Oxal_FindTelephonyEvent(0));
}

void TestProtocol::telephonyValuesAreChecked_data()
{
    QTest::addColumn<QString>("message");
    // 0 means that the row is looked up by message name; otherwise the name is left blank and the
    // event code is used.
    QTest::addColumn<int>("event");
    QTest::addColumn<QCborArray>("values");
    QTest::addColumn<bool>("ok");
    const QString t = QStringLiteral("x");
    const QCborArray call{1, 2, 25, false, t, t, t, t, 0, t, t, t, t, 2, 1, t};
    QTest::newRow("line") << OxalTelMessage::Line << 0 << QCborArray{81, t, 1, t, t, t, 1} << true;
    QTest::newRow("line with a text user") << OxalTelMessage::Line << 0 << QCborArray{81, t, t, t, t, t, 1} << false;
    QTest::newRow("call") << OxalTelMessage::MakeCall << 0 << call << true;
    QCborArray hiddenAsInteger = call;
    // Replaces the false in the fourth place of a copy; call itself stays as it was for the rows
    // that follow.
    hiddenAsInteger[3] = 0;
    QTest::newRow("call hiding as an integer") << OxalTelMessage::MakeCall << 0 << hiddenAsInteger << false;
    QCborArray oneShort = call;
    // Leaves 15 of the 16 values, each still of the right type, so the count alone is wrong.
    oneShort.removeLast();
    QTest::newRow("call one short") << OxalTelMessage::MakeCall << 0 << oneShort << false;
    QTest::newRow("cancel") << OxalTelMessage::CancelCall << 0 << QCborArray{t} << true;
    // Negative numbers are valid integers here, as -1001 shows.
    QTest::newRow("failed") << QString() << OxalTelEvent::CallFailed << QCborArray{101, -1001, t, t} << true;
    QTest::newRow("connected") << QString() << OxalTelEvent::CallConnected << QCborArray{211, t, 1, 3, t, 5} << true;
    QTest::newRow("offered without its application") << QString() << OxalTelEvent::CallOffered
                                                     << QCborArray{201, t, 1, 3, t, 5, 1} << false;
}

void TestProtocol::telephonyValuesAreChecked()
{
    QFETCH(QString, message);
    QFETCH(int, event);
    QFETCH(QCborArray, values);
    QFETCH(bool, ok);
    // Each row must name a known message or event; the check below stops the test before a null
    // definition is used.
    const TOxalMessageDef *definition = event ? Oxal_FindTelephonyEvent(event) : Oxal_FindTelephonyMessage(message);
    QVERIFY(definition);
    QString error;
    QCOMPARE(Oxal_MessageValuesMatch(*definition, values, &error), ok);
    QCOMPARE(error.isEmpty(), ok);
}

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_Protocol.moc"
