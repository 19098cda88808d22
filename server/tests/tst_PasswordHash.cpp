#include <Tavrion_PasswordHash.h>

#include <QtTest>

class TestPasswordHash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hashIsSaltedAndVerifies();
    void storedValues_data();
    void storedValues();
};

void TestPasswordHash::hashIsSaltedAndVerifies()
{
    const QString password = QStringLiteral("ΚΩΔΙΚΟΣ1");
    const QString first = Tavrion_HashPassword(password);
    const QString second = Tavrion_HashPassword(password);
    QVERIFY(first.startsWith(QLatin1String("pbkdf2-sha256$")));
    QVERIFY(first != second); // each hash has its own salt
    QVERIFY(!first.contains(password));
    bool rehash = true;
    QVERIFY(Tavrion_VerifyPassword(password, first, &rehash));
    QVERIFY(!rehash);
    QVERIFY(Tavrion_VerifyPassword(password, second));
    QVERIFY(!Tavrion_VerifyPassword(QStringLiteral("ΚΩΔΙΚΟΣ2"), first));
    QVERIFY(!Tavrion_VerifyPassword(QString(), first));
}

void TestPasswordHash::storedValues_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("rehash");
    const QString good = Tavrion_HashPassword(QStringLiteral("PASS"));
    const QStringList parts = good.split(QLatin1Char('$'));
    QTest::newRow("kept before hashing, same") << "PASS" << "PASS" << true << true;
    QTest::newRow("kept before hashing, other") << "PASS" << "PAS" << false << false;
    QTest::newRow("empty stored value") << "" << "" << false << false;
    QTest::newRow("no iterations") << "PASS" << QStringList{parts[0], QStringLiteral("0"), parts[2], parts[3]}.join(QLatin1Char('$')) << false << false;
    QTest::newRow("iterations not a number") << "PASS" << QStringList{parts[0], QStringLiteral("x"), parts[2], parts[3]}.join(QLatin1Char('$')) << false << false;
    QTest::newRow("hash cut short") << "PASS" << QStringList{parts[0], parts[1], parts[2], parts[3].left(8)}.join(QLatin1Char('$')) << false << false;
    QTest::newRow("other salt") << "PASS" << QStringList{parts[0], parts[1], QStringLiteral("AAAA"), parts[3]}.join(QLatin1Char('$')) << false << false;
}

void TestPasswordHash::storedValues()
{
    QFETCH(QString, password);
    QFETCH(QString, stored);
    QFETCH(bool, accepted);
    QFETCH(bool, rehash);
    bool needsRehash = !rehash;
    QCOMPARE(Tavrion_VerifyPassword(password, stored, &needsRehash), accepted);
    QCOMPARE(needsRehash, rehash);
}

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_PasswordHash.moc"
