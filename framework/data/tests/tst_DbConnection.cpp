/*
 * Runs a connection object and the transactions bound to it against a real Firebird database. The
 * schema is created once, then each test starts with an empty ITEMS table and a new connection set
 * up by the fixture. Work goes through the objects under test, with insert and readIds running
 * inside the transaction they are handed. What really reached the database is read back by
 * storedIds, which goes through the fixture and so sees committed rows only. Problems surface
 * either as an EOxalFbError or as a recorded message, and the tests pin down which of the two
 * applies.
 */
#include "DirectDbFixture.h"

#include <Oxal_DbConnection.h>
#include <Oxal_DbRealConn.h>
#include <Oxal_DbRealTrans.h>
#include <Oxal_FbError.h>
#include <Oxal_Field.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Query.h>
#include <Oxal_TableImage.h>
#include <Oxal_Transaction.h>

#include <QtTest>

#include <memory>

class TstDbConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // If a statement fails here, Qt Test runs none of the test functions, so they can rely on
        // the table and the trigger.
        QVERIFY(m_db.prepare({
            QStringLiteral("create table ITEMS (ID integer not null primary key)"),
            QStringLiteral("create exception E_REFUSED 'the commit is refused'"),
            // A negative ID may never be committed: the database refuses the commit.
            QStringLiteral("create trigger TR_REFUSE_NEGATIVE on transaction commit as begin "
                           "if (exists(select 1 from ITEMS where ID < 0)) then exception E_REFUSED; end"),
        }));
    }

    void init()
    {
        // The database is shared by all tests, so rows committed by the previous one have to go
        // first.
        m_db.run(QStringLiteral("delete from ITEMS"));
        m_connection = std::make_unique<TOxalDbConnection>();
        // The name matters: embeddedWithoutHost expects the real connection to be called
        // "Conn_Uni", built from it.
        m_connection->setObjectName(QStringLiteral("Conn"));
        m_db.setUp(*m_connection);
    }

    // Also runs after connectionDestroyedFirst, where the pointer is already null and the reset
    // does nothing.
    void cleanup() { m_connection.reset(); }

    void serverText_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("server");
        // Port 0 means no port was chosen, and the server text then shows 3050.
        QTest::newRow("default port") << 0 << "db/3050";
        QTest::newRow("own port") << 3051 << "db/3051";
    }

    void serverText()
    {
        QFETCH(int, port);
        QFETCH(QString, server);
        m_connection->setDbHost(QStringLiteral("db"));
        m_connection->setDbPort(port);
        m_connection->setDbFile(QStringLiteral("/srv/office.fdb"));
        QCOMPARE(m_connection->ServerText(), server);
        // Applying the parameters is enough to build the attach text; the test never opens the
        // connection. For port 3051 the text is "db/3051:/srv/office.fdb".
        QCOMPARE(m_connection->Apply_Parameters(), 0);
        QCOMPARE(m_connection->RealConn()->attachText(), server + QStringLiteral(":/srv/office.fdb"));
    }

    void embeddedWithoutHost()
    {
        m_connection->setConnected(true);
        QVERIFY(m_connection->Connected());
        // With no host the attach text is the bare file path, without the "server:" prefix that
        // serverText checks.
        QCOMPARE(m_connection->RealConn()->attachText(), m_db.path());
        QCOMPARE(m_connection->RealConn()->name(), QStringLiteral("Conn_Uni"));
    }

    void libraryWithoutEngine_data()
    {
        QTest::addColumn<int>("lib");
        QTest::addColumn<QString>("info");
        // Both libraries have no real connection behind them, yet the info text still tells them
        // apart by its first word. The counts in brackets stay at zero.
        QTest::newRow("Ibx") << int(Ibx) << "NONE Nil {Tr: 0} [QU: 0]";
        QTest::newRow("MsAccess") << int(MsAccess) << "ADO_ACC Nil {Tr: 0} [QU: 0]";
    }

    void libraryWithoutEngine()
    {
        QFETCH(int, lib);
        QFETCH(QString, info);
        // Opened first, so that the checks after the switch show that changing the library itself
        // closes the connection and drops the real one.
        m_connection->setConnected(true);
        m_connection->setUsedLib(TOxalDataBaseLib(lib));
        QVERIFY(!m_connection->Connected());
        QVERIFY(!m_connection->RealConn());
        // Opening without a real connection throws nothing and leaves the connection closed,
        // unlike the failed login in refusedLogin.
        m_connection->setConnected(true);
        QVERIFY(!m_connection->Connected());
        QCOMPARE(m_connection->Apply_Parameters(), -1);
        QCOMPARE(m_connection->DbInfo(), info);
        // Writing UnDefined is ignored, so the library chosen before stays in place.
        m_connection->setUsedLib(UnDefined);
        QCOMPARE(m_connection->UsedLib(), TOxalDataBaseLib(lib));
    }

    void writingDbFileClosesForGood()
    {
        int disconnects = 0;
        m_connection->AfterDisconnect = [&](TOxalDbConnection *) { ++disconnects; };
        m_connection->setConnected(true);
        m_connection->setDbHost(QString()); // stored without closing
        QVERIFY(m_connection->Connected());
        // As embeddedWithoutHost shows, this is the path already in use, so even writing an equal
        // value closes the connection.
        m_connection->setDbFile(m_db.path());
        QVERIFY(!m_connection->Connected());
        QCOMPARE(disconnects, 1);
        // Gives a reopening queued in the event loop the chance to run, so the last check proves
        // that the connection stays closed.
        QCoreApplication::processEvents();
        QVERIFY(!m_connection->Connected());
    }

    void refusedLogin()
    {
        // The changed path names no existing database, so the attach fails and the error must
        // reach the caller of setConnected.
        m_connection->setDbFile(m_db.path() + QStringLiteral(".missing"));
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, m_connection->setConnected(true));
        QVERIFY(!m_connection->Connected());
    }

    void secondStartChangesNothing()
    {
        TOxalMessageRecorder messages;
        TOxalTransaction transaction;
        transaction.setConnection(m_connection.get());
        transaction.StartTransaction();
        QVERIFY(transaction.Active());
        QVERIFY(transaction.InTransaction());
        // Kept so that its address can be compared after the second start: a replaced transaction
        // would give another pointer.
        TOxalFbTransaction *running = transaction.RealTrans()->running();
        // Inserted between the two starts. Finding ID 1 after the commit proves that the second
        // start did not discard earlier work.
        insert(transaction, 1);
        transaction.StartTransaction();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("ENERGH!"));
        QCOMPARE(transaction.RealTrans()->running(), running);
        transaction.Commit();
        QCOMPARE(storedIds(), QList<int>{1});
    }

    void undefinedConnectionCannotCommit()
    {
        TOxalMessageRecorder messages;
        // This connection never goes through the fixture's setUp, so binding a transaction to it
        // creates no real transaction.
        TOxalDbConnection undefined;
        auto transaction = std::make_unique<TOxalTransaction>();
        transaction->setConnection(&undefined);
        QVERIFY(!transaction->RealTrans());
        QCOMPARE(transaction->TransInfo(), QStringLiteral("NONE (Nil DB) (Nil Tr){0}"));
        // The commit is answered with a message, not an exception. The transaction is still
        // registered with the connection, hence the count of 1 until it is destroyed.
        transaction->Commit();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Uncreated transaction cannot start!"));
        QCOMPARE(undefined.TransactionCount(), 1);
        transaction.reset();
        QCOMPARE(undefined.TransactionCount(), 0);
    }

    void commitOkRefused()
    {
        TOxalTransaction transaction;
        transaction.setConnection(m_connection.get());
        transaction.StartTransaction();
        // The insert itself succeeds. The trigger fires on commit, so the refusal first shows up
        // as the false result of CommitOk.
        insert(transaction, -1);
        QVERIFY(!transaction.CommitOk());
        QVERIFY2(transaction.CommitErrDescr().contains(QStringLiteral("the commit is refused")),
                 qPrintable(transaction.CommitErrDescr()));
        // A refused commit must not leave the transaction running, and the row with ID -1 must be
        // gone.
        QVERIFY(!transaction.Active());
        QCOMPARE(storedIds(), QList<int>{});

        // The same object has to be usable after a refusal, and the successful commit must clear
        // the earlier error text.
        transaction.StartTransaction();
        insert(transaction, 5);
        QVERIFY(transaction.CommitOk());
        QVERIFY(transaction.CommitErrDescr().isEmpty());
        QCOMPARE(storedIds(), QList<int>{5});
    }

    void activeStartsAndCommits()
    {
        TOxalTransaction transaction;
        int commits = 0;
        transaction.OnAfterCommit = [&](TOxalTransaction *) { ++commits; };
        transaction.setConnection(m_connection.get());
        // Activating the transaction also opens the connection, which this test never does itself.
        transaction.setActive(true);
        QVERIFY(transaction.Active());
        QVERIFY(m_connection->Connected());
        insert(transaction, 7);
        // Deactivating commits here, with the close action left at its default: the handler runs
        // once and ID 7 is stored.
        transaction.setActive(false);
        QVERIFY(!transaction.Active());
        QCOMPARE(commits, 1);
        QCOMPARE(storedIds(), QList<int>{7});
    }

    void transactionListKeepsHoles()
    {
        TOxalTransaction first, second, third, fourth;
        for (TOxalTransaction *transaction : {&first, &second, &third})
            transaction->setConnection(m_connection.get());
        // Positions count from zero in order of binding: first 0, second 1, third 2. Adding one
        // that is already listed returns -1.
        QCOMPARE(m_connection->FindTransaction(&third), 2);
        QCOMPARE(m_connection->AddTransToConnection(&third), -1);
        // Removal empties position 1 without moving the others, so the third keeps index 2 while
        // the count drops to 2. The next transaction bound fills the hole.
        m_connection->RemTransFromConnection(1);
        QVERIFY(!second.Connection());
        QVERIFY(!second.RealTrans());
        QCOMPARE(m_connection->TransactionCount(), 2);
        QCOMPARE(m_connection->FindTransaction(&third), 2);
        fourth.setConnection(m_connection.get());
        QCOMPARE(m_connection->FindTransaction(&fourth), 1);
        QCOMPARE(m_connection->TransactionCount(), 3);
        QCOMPARE(m_connection->DbInfo(), QStringLiteral("UNIDAC UniDac Comp {Tr: 3} [QU: 0]"));
    }

    // A snapshot sees the database as it was when the transaction started.
    void isolationSetBeforeConnection_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("seen");
        QTest::newRow("snapshot") << int(TOxalSnapShot) << QList<int>{};
        QTest::newRow("read committed") << int(TOxalReadCommitted) << QList<int>{3};
        QTest::newRow("custom runs read committed") << int(TOxalCustom) << QList<int>{3};
    }

    void isolationSetBeforeConnection()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, seen);
        TOxalTransaction transaction;
        // Set while no real transaction exists, so the level has to be carried over when the
        // connection is assigned.
        transaction.setIsolationLevel(TOxalIsolationlevel(level));
        transaction.setConnection(m_connection.get());
        transaction.StartTransaction();
        readIds(transaction); // the transaction has read the database once
        // The fixture commits this row while the transaction is running. Read committed sees ID 3
        // on the second read, a snapshot does not.
        m_db.run(QStringLiteral("insert into ITEMS (ID) values (3)"));
        QCOMPARE(readIds(transaction), seen);
        transaction.Commit();
    }

    void readOnlySetBeforeConnection()
    {
        TOxalTransaction transaction;
        transaction.setReadOnly(true);
        transaction.setConnection(m_connection.get());
        // Checks that the setting reached the real transaction, before the refused insert shows
        // its effect on the database.
        QVERIFY(transaction.RealTrans()->options().readOnly);
        transaction.StartTransaction();
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, insert(transaction, 4));
        transaction.RollBack();
        QCOMPARE(storedIds(), QList<int>{});
    }

    void closeActionOnDisconnect_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("rollback") << int(TaRollback) << QList<int>{};
        QTest::newRow("commit") << int(TACommit) << QList<int>{8};
        // The retaining actions must leave the same rows as their plain counterparts, because the
        // disconnect ends the transaction either way.
        QTest::newRow("rollback retaining") << int(TARollbackRetaining) << QList<int>{};
        QTest::newRow("commit retaining") << int(TACommitRetaining) << QList<int>{8};
    }

    void closeActionOnDisconnect()
    {
        QFETCH(int, action);
        QFETCH(QList<int>, stored);
        TOxalTransaction transaction;
        transaction.setConnection(m_connection.get());
        transaction.setDefaultCloseAction(TOxalTransactionAction(action));
        transaction.StartTransaction();
        insert(transaction, 8);
        // The transaction is still running with an uncommitted row, so its default close action
        // alone decides whether ID 8 survives.
        m_connection->setConnected(false);
        QVERIFY(!transaction.Active());
        QCOMPARE(storedIds(), stored);
    }

    // Whichever goes first, the other keeps no reference to it.
    void destroyingInEitherOrder()
    {
        auto transaction = std::make_unique<TOxalTransaction>();
        auto query = std::make_unique<TOxalQuery>();
        auto other = std::make_unique<TOxalQuery>();
        transaction->setConnection(m_connection.get());
        // Each bound query counts as a dependant of the transaction, which is the number in braces
        // in TransInfo. Destroying one lowers it from 2 to 1.
        for (TOxalQuery *bound : {query.get(), other.get()}) {
            bound->setConnection(m_connection.get());
            bound->setTransaction(transaction.get());
        }
        QCOMPARE(transaction->DependedCount(), 2);
        QCOMPARE(transaction->TransInfo(), QStringLiteral("UNIDAC (UniDAC DB) (UniDAC Tr){2}"));
        other.reset();
        QCOMPARE(transaction->DependedCount(), 1);
        transaction.reset();
        QVERIFY(!query->Transaction());
        QCOMPARE(query->Qinfo(), QStringLiteral("UniDAC (UniDAC DB) (Nil FReadTr)"));
        QCOMPARE(m_connection->TransactionCount(), 0);
        // The query has lost its transaction but keeps its connection, and that is enough to open
        // it and read the empty table.
        query->setSQL({QStringLiteral("select ID from ITEMS")});
        query->Open();
        QCOMPARE(query->RecordCount(), 0);
        query.reset();
    }

    void connectionDestroyedFirst()
    {
        // These locals outlive the connection, which is destroyed while the transaction is
        // running. Both must drop their pointers to it.
        TOxalTransaction transaction;
        TOxalQuery query;
        transaction.setConnection(m_connection.get());
        query.setConnection(m_connection.get());
        query.setTransaction(&transaction);
        transaction.StartTransaction();
        m_connection.reset();
        QVERIFY(!transaction.Connection());
        QVERIFY(!transaction.RealTrans());
        QVERIFY(!query.Connection());
        // Created only after the connection is gone, so the count of 1 covers just the failed
        // opening.
        TOxalMessageRecorder messages;
        query.setSQL({QStringLiteral("select ID from ITEMS")});
        query.Open();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Connection is nil!"));
        QVERIFY(!query.Active());
    }

private:
    // Neither starts nor commits the transaction, so the caller decides the row's fate. The
    // transaction must already have a connection, and an EOxalFbError from the statement passes
    // through to the caller.
    static void insert(TOxalTransaction &transaction, int id)
    {
        TOxalQuery query;
        query.setConnection(transaction.Connection());
        query.setTransaction(&transaction);
        query.setSQL({QStringLiteral("insert into ITEMS (ID) values (:ID)")});
        query.ParamByName(QStringLiteral("ID"))->setValue(id);
        query.ExecSQL();
    }

    // Reads inside the given transaction, so the result depends on its isolation level. The
    // ordering makes the list comparable.
    static QList<int> readIds(TOxalTransaction &transaction)
    {
        TOxalQuery query;
        query.setConnection(transaction.Connection());
        query.setTransaction(&transaction);
        query.setSQL({QStringLiteral("select ID from ITEMS order by ID")});
        query.Open();
        QList<int> ids;
        for (query.First(); !query.Eof(); query.Next())
            ids.append(query.FieldByName(QStringLiteral("ID"))->asInteger());
        return ids;
    }

    // Reads through the fixture, so it works with the tested connection closed and never shows
    // uncommitted rows.
    QList<int> storedIds() const
    {
        QList<int> ids;
        for (const QList<QVariant> &row : m_db.query(QStringLiteral("select ID from ITEMS order by ID")).rows)
            ids.append(row.at(0).toInt());
        return ids;
    }

    // Declared before the connection so that it is destroyed after it.
    TDirectDbFixture m_db;
    std::unique_ptr<TOxalDbConnection> m_connection;
};

QTEST_MAIN(TstDbConnection)
#include "tst_DbConnection.moc"
