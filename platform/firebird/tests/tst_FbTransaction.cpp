/*
 * Exercises transactions against one database that is set up once for the whole run: rollback,
 * ending without a commit, commit, what isolation shows and a lock conflict. Table T is emptied
 * after each test, so every test starts from zero rows. Counts are taken either inside a given
 * transaction or through a new one, which sees committed rows only.
 */
#include "FbTestDatabase.h"

#include "Oxal_FbError.h"
#include "Oxal_TableImage.h"

using Isolation = TOxalFbTransactionOptions::Isolation;

class TstFbTransaction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_database.prepare());
        m_attachment = m_database.create();
        TFbTestDatabase::run(m_attachment, QStringLiteral("create table T (ID integer not null primary key, V integer)"));
    }

    // Qt Test calls this after each data row too, so the second isolation case can insert ID 1
    // again.
    void cleanup() { TFbTestDatabase::run(m_attachment, QStringLiteral("delete from T")); }

    void rollbackLeavesNothing()
    {
        TOxalFbTransaction transaction(m_attachment);
        Oxal_FbExecute(transaction, QStringLiteral("insert into T values (1, 1)"));
        transaction.rollback();
        QVERIFY(!transaction.isActive());
        QCOMPARE(rowCount(), 0);
    }

    void transactionNotCommittedRollsBackWhenItEnds()
    {
        try {
            TOxalFbTransaction transaction(m_attachment);
            Oxal_FbExecute(transaction, QStringLiteral("insert into T values (1, 1)"));
            Oxal_FbExecute(transaction, QStringLiteral("insert into T values (1, 2)")); // duplicate key
            transaction.commit();
            QFAIL("duplicate key accepted");
        } catch (const EOxalFbError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("PRIMARY")), qPrintable(error.message()));
        }
        // Unwinding destroyed the transaction before the catch body ran, so the first, valid
        // insert must be gone as well.
        QCOMPARE(rowCount(), 0);
    }

    void commitKeepsTheRows()
    {
        TOxalFbTransaction transaction(m_attachment);
        Oxal_FbExecute(transaction, QStringLiteral("insert into T values (1, 1)"));
        transaction.commit();
        QVERIFY(!transaction.isActive());
        // An ended transaction must refuse another commit by throwing.
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, transaction.commit());
        QCOMPARE(rowCount(), 1);
    }

    void isolationDecidesWhatALaterCommitShows_data()
    {
        QTest::addColumn<Isolation>("isolation");
        QTest::addColumn<int>("rowsSeen");
        QTest::newRow("read committed") << Isolation::ReadCommitted << 1;
        QTest::newRow("snapshot") << Isolation::Snapshot << 0;
    }

    void isolationDecidesWhatALaterCommitShows()
    {
        QFETCH(Isolation, isolation);
        QFETCH(int, rowsSeen);
        TOxalFbTransaction reader(m_attachment, {isolation, true});
        // Shows that the reader was running before the insert; afterwards read committed finds 1
        // row, while the snapshot keeps answering 0.
        QCOMPARE(rowCount(reader), 0);
        TFbTestDatabase::run(m_attachment, QStringLiteral("insert into T values (1, 1)"));
        QCOMPARE(rowCount(reader), rowsSeen);
    }

    void noWaitFailsAtOnceOnALockedRow()
    {
        TFbTestDatabase::run(m_attachment, QStringLiteral("insert into T values (1, 1)"));
        TOxalFbTransaction holder(m_attachment);
        Oxal_FbExecute(holder, QStringLiteral("update T set V = 2 where ID = 1"));
        // The holder keeps the row locked until this function ends, so an update that waited would
        // wait for a transaction this same thread holds open.
        TOxalFbTransaction other(m_attachment, {Isolation::ReadCommitted, false});
        try {
            Oxal_FbExecute(other, QStringLiteral("update T set V = 3 where ID = 1"));
            QFAIL("the locked row was updated");
        } catch (const EOxalFbError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("conflict")), qPrintable(error.message()));
            QVERIFY(error.isUpdateConflict());
            QVERIFY(!error.isConnectionLost());
        }
    }

private:
    // The count comes back as one row of one column, seen from inside the given transaction.
    int rowCount(TOxalFbTransaction &transaction)
    {
        return int(Oxal_FbQueryImage(transaction, QStringLiteral("select count(*) from T")).rows[0][0].toLongLong());
    }

    int rowCount()
    {
        TOxalFbTransaction transaction(m_attachment);
        return rowCount(transaction);
    }

    // Members are destroyed in reverse order, so the attachment goes before the database it came
    // from.
    TFbTestDatabase m_database;
    TOxalFbAttachment m_attachment;
};

QTEST_GUILESS_MAIN(TstFbTransaction)
#include "tst_FbTransaction.moc"
