/*
 * Exercises creating, attaching, detaching and losing a database connection against real embedded
 * databases in a temporary folder. The tests use different file names where an earlier file or
 * connection could disturb them, and check results through queries in fresh transactions. Failures
 * are expected as EOxalFbError carrying Firebird's own text and code.
 */
#include "FbTestDatabase.h"

#include "Oxal_FbError.h"
#include "Oxal_TableImage.h"

class TstFbAttachment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_database.prepare()); }

    void createdDatabaseIsUtf8WithItsPageSize()
    {
        // This test calls create() directly to pass a page size, so it has to clear the file
        // itself: creating over an existing one fails.
        QFile::remove(m_database.path(QStringLiteral("paged.fdb")));
        TOxalFbAttachment attachment = TOxalFbAttachment::create(m_database.path(QStringLiteral("paged.fdb")), 16384);
        QVERIFY(attachment.isAttached());
        TOxalFbTransaction transaction(attachment);
        // Both tables hold a single row, so the cross join gives one row with all three settings.
        const TOxalTableImage info = Oxal_FbQueryImage(
            transaction, QStringLiteral("select d.rdb$character_set_name, m.mon$page_size, m.mon$sql_dialect "
                                        "from rdb$database d cross join mon$database m"));
        QCOMPARE(info.rows.size(), 1);
        QCOMPARE(info.rows[0][0].toString(), QStringLiteral("UTF8"));
        QCOMPARE(info.rows[0][1].toLongLong(), 16384);
        QCOMPARE(info.rows[0][2].toLongLong(), 3);
    }

    void attachSeesWhatAnEarlierAttachmentStored()
    {
        {
            TOxalFbAttachment created = m_database.create();
            TFbTestDatabase::run(created, QStringLiteral("create table T (A varchar(10))"));
            // Greek letters take two bytes each in UTF-8, so a wrong connection character set
            // would show up in the value read back.
            TFbTestDatabase::run(created, QStringLiteral("insert into T values ('Αθήνα')"));
            // Detached explicitly, so the text read below comes from the file through a new
            // attachment.
            created.detach();
            QVERIFY(!created.isAttached());
        }
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(m_database.path());
        QCOMPARE(attachment.database(), m_database.path());
        TOxalFbTransaction transaction(attachment);
        const TOxalTableImage rows = Oxal_FbQueryImage(transaction, QStringLiteral("select A from T"));
        QCOMPARE(rows.rows.value(0).value(0).toString(), QStringLiteral("Αθήνα"));
    }

    void failedAttachThrowsFirebirdsText_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("textPart");
        // Each row pairs a database that cannot be opened with a piece of text the error must
        // mention, so that the message tells which one failed.
        QTest::newRow("missing file") << m_database.path(QStringLiteral("missing.fdb")) << QStringLiteral("missing.fdb");
        QTest::newRow("closed port") << QStringLiteral("127.0.0.1/1:/nowhere.fdb") << QStringLiteral("127.0.0.1");
    }

    void failedAttachThrowsFirebirdsText()
    {
        QFETCH(QString, database);
        QFETCH(QString, textPart);
        try {
            TOxalFbAttachment::attach(database);
            QFAIL("attach succeeded");
        } catch (const EOxalFbError &error) {
            QVERIFY2(error.message().contains(textPart), qPrintable(error.message()));
            // A code other than zero shows that the error came from Firebird and not from a check
            // on our side.
            QVERIFY(error.gdsCode() != 0);
        }
    }

    void createOverAnExistingFileFails()
    {
        TOxalFbAttachment first = m_database.create(QStringLiteral("twice.fdb"));
        first.detach();
        // Goes past the helper m_database.create(), which would remove the file first and so hide
        // the failure.
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, TOxalFbAttachment::create(m_database.path(QStringLiteral("twice.fdb"))));
    }

    void detachWithAnOpenTransactionReleasesAnyway()
    {
        TOxalFbAttachment attachment = m_database.create(QStringLiteral("open.fdb"));
        {
            TOxalFbTransaction transaction(attachment);
            // The detach reports the open transaction by throwing, yet the object is detached
            // afterwards. The transaction then ends at the closing brace, on the attachment
            // reference it holds itself.
            QVERIFY_THROWS_EXCEPTION(EOxalFbError, attachment.detach());
            QVERIFY(!attachment.isAttached());
        }
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, TOxalFbTransaction{attachment});
    }

    // One attachment is killed from another while it has a transaction open. Its next query must
    // throw an error recognised as a lost connection, and no new transaction can be started on it.
    void lostConnectionThrowsAndIsReported()
    {
        const QString database = m_database.path(QStringLiteral("lost.fdb"));
        // Declared outside the block because the wait at the end still needs the number after the
        // victim is gone.
        qlonglong victimId = 0;
        {
            TOxalFbAttachment victim = m_database.create(QStringLiteral("lost.fdb"));
            TOxalFbTransaction open(victim);
            victimId = Oxal_FbQueryImage(open, QStringLiteral("select current_connection from rdb$database"))
                           .rows[0][0].toLongLong();
            {
                TOxalFbAttachment admin = TOxalFbAttachment::attach(database);
                // Deleting a row of mon$attachments makes Firebird terminate that connection;
                // run() commits, so the request is out before the victim is queried.
                TFbTestDatabase::run(admin, QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"),
                                     {victimId});
            }
            try {
                Oxal_FbQueryImage(open, QStringLiteral("select 1 from rdb$database"));
                QFAIL("the lost attachment still answered");
            } catch (const EOxalFbError &error) {
                QVERIFY2(error.isConnectionLost(), qPrintable(error.message()));
            }
            QVERIFY_THROWS_EXCEPTION(EOxalFbError, TOxalFbTransaction{victim});
        }
        // The engine ends a killed attachment in a thread of its own, which
        // must be done before this program exits and unloads the engine.
        QTRY_VERIFY_WITH_TIMEOUT(!attachmentListed(database, victimId), 60000);
    }

private:
    // Attaches and starts a transaction anew on each poll, because the monitoring tables keep
    // showing the same snapshot for as long as one transaction lasts. With a single transaction
    // the wait would never see the row disappear.
    static bool attachmentListed(const QString &database, qlonglong id)
    {
        TOxalFbAttachment observer = TOxalFbAttachment::attach(database);
        TOxalFbTransaction transaction(observer);
        return Oxal_FbQueryImage(transaction, QStringLiteral("select 1 from mon$attachments where mon$attachment_id = ?"),
                                 {id}).rows.size() == 1;
    }

    TFbTestDatabase m_database;
};

QTEST_GUILESS_MAIN(TstFbAttachment)
#include "tst_FbAttachment.moc"
