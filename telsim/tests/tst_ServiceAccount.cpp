/*
 * Checks the parsing of the server address and the choice between environment and settings file
 * for the service user. The rows mark an expected refusal by an empty or zero result, so the test
 * functions derive from it both the return value and whether an error text is due. The environment
 * is shared by the whole process, so account() sets it for one row and clears it again.
 */
#include "Telsim_Office.h"
#include "Telsim_ServiceAccount.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The tests run with a clean environment: the service user comes from the
// settings file unless a row sets the variables.
class TestServiceAccount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void serverAddress_data();
    void serverAddress();
    void account_data();
    void account();
};

void TestServiceAccount::serverAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("host and port") << "127.0.0.1:10021" << "127.0.0.1" << 10021;
    QTest::newRow("a name") << "office-server:4000" << "office-server" << 4000;
    QTest::newRow("no port") << "127.0.0.1" << QString() << 0;
    QTest::newRow("port 0") << "127.0.0.1:0" << QString() << 0;
    // Above 65535. Narrowed to 16 bits unchecked, it would pass as port 4464.
    QTest::newRow("port too large") << "127.0.0.1:70000" << QString() << 0;
    // The colon stands first, which leaves no host.
    QTest::newRow("no host") << ":10021" << QString() << 0;
}

void TestServiceAccount::serverAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, host);
    QFETCH(int, port);
    TTelsimOfficeLogin login;
    QString error;
    // Port 0 in a row means that the address must be refused.
    QCOMPARE(Telsim_ParseServerAddress(address, login, &error), port != 0);
    // After a refusal host and port must still have their defaults: the parser writes to the login
    // only when the whole address is good.
    QCOMPARE(login.host, host);
    QCOMPARE(int(login.port), port);
    QCOMPARE(error.isEmpty(), port != 0);
}

void TestServiceAccount::account_data()
{
    QTest::addColumn<QByteArray>("settings");    // empty: no file
    QTest::addColumn<int>("permissions");
    QTest::addColumn<QString>("environmentUser");
    QTest::addColumn<QString>("environmentPassword");
    QTest::addColumn<QString>("user");          // empty: refused
    QTest::addColumn<QString>("password");
    const int ownerOnly = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The owner's rights stay, so this row can fail only over the rights of the others.
    const int othersRead = ownerOnly | int(QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray both("[SERVICE]\nUSER=telsim\nPASSWORD=from-file-1\n");
    QTest::newRow("the file") << both << ownerOnly << QString() << QString() << "telsim" << "from-file-1";
    // The same complete text as above; only the permissions make the difference.
    QTest::newRow("a file others read") << both << othersRead << QString() << QString() << QString() << QString();
    QTest::newRow("no password") << QByteArray("[SERVICE]\nUSER=telsim\n") << ownerOnly << QString() << QString() << QString() << QString();
    QTest::newRow("nothing at all") << QByteArray() << ownerOnly << QString() << QString() << QString() << QString();
    QTest::newRow("the environment") << QByteArray() << ownerOnly << "svc" << "from-env-1" << "svc" << "from-env-1";
    // Both variables are set, so the file's values must not replace them.
    QTest::newRow("the environment first") << both << ownerOnly << "svc" << "from-env-1" << "svc" << "from-env-1";
    // The sources mix field by field: the user comes from the environment, the password from the
    // file.
    QTest::newRow("the password from the file") << both << ownerOnly << "svc" << QString() << "svc" << "from-file-1";
}

void TestServiceAccount::account()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, permissions);
    QFETCH(QString, environmentUser);
    QFETCH(QString, environmentPassword);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QTemporaryDir dir;
    // Stays empty when the row has no settings, which tells the reader that there is no file.
    QString file;
    if (!settings.isEmpty()) {
        file = dir.filePath(QStringLiteral("telsim.ini"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(settings);
        out.close();
        // Set explicitly, since the rights of a new file depend on the umask of whoever runs the
        // test.
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions(permissions)));
    }
    // An empty variable counts as missing, so rows without an environment need no special case.
    qputenv("TAVRION_TELSIM_USER", environmentUser.toUtf8());
    qputenv("TAVRION_TELSIM_PASSWORD", environmentPassword.toUtf8());
    TTelsimOfficeLogin login;
    QString error;
    const bool read = Telsim_ReadServiceAccount(file, login, &error);
    // Cleared before the first comparison: a failing QCOMPARE leaves the function at once, and the
    // values would leak into the next row.
    qunsetenv("TAVRION_TELSIM_USER");
    qunsetenv("TAVRION_TELSIM_PASSWORD");
    QCOMPARE(read, !user.isEmpty());
    // An error text must be there exactly when the read failed.
    QCOMPARE(error.isEmpty(), read);
    if (read) {
        QCOMPARE(login.user, user);
        QCOMPARE(login.password, password);
    }
}

QTEST_GUILESS_MAIN(TestServiceAccount)
#include "tst_ServiceAccount.moc"
