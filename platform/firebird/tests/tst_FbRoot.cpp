/*
 * Checks the private Firebird root folder: its configuration, its links to the installed engine,
 * and when it may be prepared again. It also shows that two processes can work on one database
 * file at the same time, for which the program starts itself a second time with --peer. main()
 * therefore chooses between the peer's short job and the normal test run.
 */
#include "FbTestDatabase.h"

#include "Oxal_FbError.h"
#include "Oxal_TableImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

// The second process of the shared-file test: this same program started with
// --peer ROOT_PARENT DATABASE. It adds a row and prints the rows it sees.
static int runPeer(const QString &rootParent, const QString &database)
{
    // Exit code 2 tells a root that could not be prepared from a database error, which gives 1.
    if (!Oxal_FbPrepareRoot(rootParent))
        return 2;
    try {
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(database);
        TOxalFbTransaction transaction(attachment);
        Oxal_FbExecute(transaction, QStringLiteral("insert into T values (?)"), {QStringLiteral("peer")});
        // Counted in the same transaction as the insert, so the peer's own row is included before
        // it is committed: one row from the test plus this one makes 2.
        const TOxalTableImage rows = Oxal_FbQueryImage(transaction, QStringLiteral("select count(*) from T"));
        // Comes before the printing, so a count on the output means that the row was really
        // stored.
        transaction.commit();
        std::printf("%lld\n", rows.rows[0][0].toLongLong());
        return 0;
    } catch (const EOxalFbError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

class TstFbRoot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_database.prepare()); }

    void rootRunsSuperClassicOverTheInstalledEngine()
    {
        const QString root = m_database.folder() + QStringLiteral("/firebird");
        QCOMPARE(qEnvironmentVariable("FIREBIRD"), root);
        QFile config(root + QStringLiteral("/firebird.conf"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QByteArray text = config.readAll();
        QVERIFY(text.contains("ServerMode = SuperClassic"));
        QVERIFY(text.contains("UdfAccess = None"));
        QVERIFY(text.contains("ExternalFileAccess = None"));
        // A link counts as a link even when its target is gone, so the engine library is looked up
        // through the plugins link as well.
        for (const char *part : {"plugins", "intl", "lib", "firebird.msg"})
            QVERIFY2(QFileInfo(root + u'/' + QLatin1String(part)).isSymLink(), part);
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/plugins/libEngine12.so")));
    }

    void preparingAgainIsHarmless()
    {
        // Opens a database so that the client is in use when the same folder is prepared a second
        // time.
        TOxalFbAttachment attachment = m_database.create(QStringLiteral("again.fdb"));
        QString error;
        QVERIFY2(Oxal_FbPrepareRoot(m_database.folder(), &error), qPrintable(error));
    }

    void anotherRootAfterTheClientStartedIsRefused()
    {
        // Starts the client within this test, so that the refusal does not depend on which tests
        // ran before.
        TOxalFbAttachment attachment = m_database.create(QStringLiteral("started.fdb"));
        QTemporaryDir other;
        QString error;
        QVERIFY(!Oxal_FbPrepareRoot(other.path(), &error));
        QVERIFY(error.contains(QStringLiteral("already started")));
        // The refused call must leave the environment pointing at the first root.
        QCOMPARE(qEnvironmentVariable("FIREBIRD"), m_database.folder() + QStringLiteral("/firebird"));
    }

    void twoProcessesShareOneDatabaseFile()
    {
        // Stays attached while the peer runs, so both processes have the file open together.
        TOxalFbAttachment attachment = m_database.create(QStringLiteral("shared.fdb"));
        TFbTestDatabase::run(attachment, QStringLiteral("create table T (WHO varchar(10))"));
        TFbTestDatabase::run(attachment, QStringLiteral("insert into T values ('test')"));

        QProcess peer;
        peer.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--peer"), m_database.folder(), m_database.path(QStringLiteral("shared.fdb"))});
        QVERIFY(peer.waitForFinished(60000));
        QVERIFY2(peer.exitCode() == 0, peer.readAllStandardError().constData());
        QCOMPARE(peer.readAllStandardOutput().trimmed(), QByteArray("2"));

        TOxalFbTransaction transaction(attachment);
        // The order makes the comparison below independent of how the rows are stored: peer comes
        // before test.
        const TOxalTableImage rows = Oxal_FbQueryImage(transaction, QStringLiteral("select WHO from T order by WHO"));
        QCOMPARE(rows.rows, QList<QList<QVariant>>({{QStringLiteral("peer")}, {QStringLiteral("test")}}));
    }

private:
    TFbTestDatabase m_database;
};

int main(int argc, char **argv)
{
    // Handled before QTest sees the arguments, since it would not know --peer. The count of four
    // is the program, the switch, the root's parent folder and the database.
    if (argc == 4 && qstrcmp(argv[1], "--peer") == 0)
        return runPeer(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    TstFbRoot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FbRoot.moc"
