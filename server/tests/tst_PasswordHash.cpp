#include <Tavrion_PasswordHash.h>

#include <QtTest>

#include <openssl/evp.h>

class TestPasswordHash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hashIsSaltedAndVerifies();
    void storedValues_data();
    void storedValues();
    void agreesWithTheLibrarysDerivation_data();
    void agreesWithTheLibrarysDerivation();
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

void TestPasswordHash::agreesWithTheLibrarysDerivation_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QTest::newRow("one iteration") << "PASS" << salt << 1;
    QTest::newRow("two iterations") << "PASS" << salt << 2;
    QTest::newRow("as stored") << "ΚΩΔΙΚΟΣ1" << salt << 100000;
    QTest::newRow("a password of one digest block") << QString(64, u'A') << salt << 1000;
    QTest::newRow("a password longer than a block") << QString(65, u'Ω') << salt << 1000;
    QTest::newRow("an empty salt") << "PASS" << QByteArray() << 10;
    QTest::newRow("a salt longer than a block") << "PASS" << QByteArray(100, 'x') << 10;
}

// Every hash stored by an earlier build still verifies, and nothing else does.
void TestPasswordHash::agreesWithTheLibrarysDerivation()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    const QByteArray key = password.toUtf8();
    QByteArray hash(32, Qt::Uninitialized);
    QVERIFY(PKCS5_PBKDF2_HMAC(key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                              int(salt.size()), iterations, EVP_sha256(), int(hash.size()),
                              reinterpret_cast<unsigned char *>(hash.data())) == 1);
    const QString stored = QStringList{QStringLiteral("pbkdf2-sha256"), QString::number(iterations),
                                       QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64())}
                               .join(QLatin1Char('$'));
    QVERIFY(Tavrion_VerifyPassword(password, stored));
    QVERIFY(!Tavrion_VerifyPassword(password + u'!', stored));
}

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_PasswordHash.moc"
