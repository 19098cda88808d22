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
};

void TestProtocol::everyFunctionIsListedOnce()
{
    QSet<QString> seen;
    for (const TOxalFunctionDef &definition : Oxal_ProtocolTable()) {
        const QString key = definition.service + QLatin1Char('/') + definition.function;
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
        QCOMPARE(Oxal_FindFunction(definition.service, definition.function), &definition);
        QVERIFY(definition.args.indexOf(TOxalArgType::Texts) < 0 || definition.args.indexOf(TOxalArgType::Texts) == definition.args.size() - 1);
        QCOMPARE(definition.call == TOxalCallType::OneWay, definition.reply == TOxalReplyForm::None);
    }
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
    QTest::newRow("int over 32 bits") << advf << OxalFunction::ServerInfo << QCborArray{1, qint64(1) << 40} << false;
    QTest::newRow("constant") << advf << OxalFunction::ReleaseLock << QCborArray{t, 9, t, 0, t} << true;
    QTest::newRow("constant over a byte") << advf << OxalFunction::ReleaseLock << QCborArray{t, 9, t, 256, t} << false;
    QTest::newRow("boolean") << advf << OxalFunction::WriteLast << QCborArray{1, 2, 3, 4, true} << true;
    QTest::newRow("boolean as integer") << advf << OxalFunction::WriteLast << QCborArray{1, 2, 3, 4, 1} << false;
    QTest::newRow("multi of one") << multi << OxalFunction::MultiSql << QCborArray{t, t, t, 1, t} << true;
    QTest::newRow("multi of none") << multi << OxalFunction::MultiSql << QCborArray{t, t, t, 1} << true;
    QTest::newRow("multi with integer sql") << multi << OxalFunction::MultiSql << QCborArray{t, t, t, 1, t, 2} << false;
    const QString set = OxalService::Set;
    QTest::newRow("set without the read-only flag") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0, t} << true;
    QTest::newRow("set read-only") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0, t, true} << true;
    QTest::newRow("set flag as integer") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0, t, 1} << false;
    QTest::newRow("set one short") << set << OxalFunction::RecSetMake << QCborArray{1, 34, 1, t, t, t, 0} << false;
    QTest::newRow("subscribe") << OxalService::Transport << OxalFunction::Subscribe << QCborArray{t, t} << true;
    const QString main = OxalService::Main;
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
    QCOMPARE(error.isEmpty(), ok);
    // the same verdict on the arguments kept as their bytes
    error.clear();
    QCOMPARE(Oxal_EncodedArgsMatch(*definition, QCborValue(args).toCbor(), &error), ok);
    QCOMPARE(error.isEmpty(), ok);
}

void TestProtocol::malformedEncodedArgumentsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray twoTexts = QCborValue(QCborArray{QStringLiteral("a"), QStringLiteral("b")}).toCbor();
    QTest::newRow("not an array") << QCborValue(QStringLiteral("a")).toCbor();
    QTest::newRow("cut short") << twoTexts.left(twoTexts.size() - 1);
    QTest::newRow("bytes after it") << twoTexts + QByteArray(1, '\x01');
    QTest::newRow("a bad item") << QByteArray::fromHex("82617fff");
}

void TestProtocol::malformedEncodedArgumentsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(!Oxal_EncodedArgsMatch(*Oxal_FindFunction(OxalService::Transport, OxalFunction::Subscribe), bytes, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_Protocol.moc"
