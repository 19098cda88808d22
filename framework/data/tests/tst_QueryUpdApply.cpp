/*
 * Writes pending row changes back to a live test database through Oxal_MultiUpd and
 * Oxal_MultiUpdCurrData, then checks the answer, the stored rows, the delta and the log. A write
 * answers 0 on success, -2 when it fails before the commit and -1 when the commit itself is
 * refused. Success empties the delta; a failure must leave the database as it was and keep the
 * delta, so the same changes can be tried again. Tests edit rows in memory first, then write, and
 * read the result through the fixture instead of through the query that wrote it.
 */
#include "DirectDbFixture.h"
#include "QueryUpdTestTable.h"

#include <Oxal_DbConnection.h>
#include <Oxal_Field.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_MultiUpd.h>
#include <Oxal_Query.h>
#include <Oxal_QueryUpd.h>
#include <Oxal_TableImage.h>
#include <Oxal_Transaction.h>

#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// The statement lines of the log, without the value lines.
QStringList applyTestStatements(const TOxalQueryUpd &query)
{
    // This is a copy, so filtering leaves the query's own log intact. Value lines such as "NAME
    // <- N" are known by their arrow.
    QStringList statements = query.OxalDb_LogStringsHolder;
    statements.removeIf([](const QString &line) { return line.contains(QStringLiteral(" <- ")); });
    return statements;
}

} // namespace

// m_transaction is the one used for writing, apart from the query's own read transaction. It is
// replaced for each test together with the connection and the query.
class TstQueryUpdApply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The trigger runs at commit, not at insert. A row with a negative ID is therefore
        // accepted by its statement and only the commit fails, which separates the answer -1 from
        // -2.
        QVERIFY(m_db.prepare({
            QueryUpdTestTable::createStatement(),
            QStringLiteral("create table B (ID integer not null primary key, NAME varchar(40), "
                           "PIC blob sub_type binary)"),
            QStringLiteral("create exception E_REFUSED 'the commit is refused'"),
            QStringLiteral("create trigger TR_REFUSE_NEGATIVE on transaction commit as begin "
                           "if (exists(select 1 from T where ID < 0)) then exception E_REFUSED; end"),
        }));
    }

    void init()
    {
        QueryUpdTestTable::fillRows(m_db);
        m_db.run(QStringLiteral("delete from B"));
        // The first picture contains a zero byte, so a value cut short there or passed on as text
        // would not match later.
        m_db.run(QStringLiteral("insert into B (ID, NAME, PIC) values (1, 'one', x'00FF10')"));
        m_db.run(QStringLiteral("insert into B (ID, NAME, PIC) values (2, 'two', x'7F')"));
        m_connection = std::make_unique<TOxalDbConnection>();
        m_db.setUp(*m_connection);
        m_transaction = std::make_unique<TOxalTransaction>();
        m_transaction->setConnection(m_connection.get());
        // The query is opened last, after the rows are in place and the connection is set up,
        // since Open reads the rows into memory.
        m_query = makeQuery(QStringLiteral("select ID, NAME, DATA from T order by ID"), QStringLiteral("T"));
    }

    void cleanup()
    {
        // The query and the transaction both refer to the connection, so it is the last to go.
        m_query.reset();
        m_transaction.reset();
        m_connection.reset();
    }

    void deltaWrittenInItsOrder()
    {
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("Δέκα")));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("Άλφα")));
        QVERIFY(m_query->locate(QStringLiteral("ID"), 2));
        QVERIFY(m_query->deleteRecord());
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 3, "NAME", QStringLiteral("X")));
        // Row 3 is back at its stored name. Its delta record remains, but no column differs, so
        // the log below has no statement for it.
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 3, "NAME", QStringLiteral("Gamma")));
        m_query->setLogAttr(1);
        // A successful write must clear the text, so a caller never shows the message of an
        // earlier failure.
        QString description = QStringLiteral("stale");
        QCOMPARE(multiUpd(description), 0);
        QVERIFY(description.isEmpty());
        // The statements follow the order in which the rows were changed: insert 10, update 1,
        // delete 2. Changing that order could break rows that depend on each other.
        QCOMPARE(applyTestStatements(*m_query),
                 (QStringList{"insert into T (", "ID, NAME, DATA)", "values (", ":ID, :NAME, :DATA)", "update T set",
                              "NAME = :NAME", "where", "ID = :ID", "delete from T where", "ID = :ID"}));
        QCOMPARE(storedRows(), (QStringList{"1:Άλφα:a", "3:Gamma:", "10:Δέκα:"}));
        QCOMPARE(m_query->OxalDelta()->recordCount(), 0);
        QVERIFY(!m_transaction->Active());
    }

    void failingInsertRollsBack()
    {
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("changed")));
        // The table in memory already has a row 3 and still accepts this one, because the earlier
        // row is not a new one in the delta. The clash appears only in the database.
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 3, QStringLiteral("duplicate")));
        TOxalMessageRecorder messages;
        QString description;
        QCOMPARE(multiUpd(description), -2);
        QCOMPARE(messages.count(), 2);
        // The first message is the error followed by the statement that failed, its lines joined
        // by carriage return and line feed. The second message is the error alone, the same text
        // as the description.
        QVERIFY2(messages.messages().at(0).text.endsWith(
                     QStringLiteral("\rinsert into T (\r\nID, NAME, DATA)\r\nvalues (\r\n:ID, :NAME, :DATA)")),
                 qPrintable(messages.messages().at(0).text));
        QVERIFY2(description.contains(QStringLiteral("PRIMARY")) || description.contains(QStringLiteral("unique")),
                 qPrintable(description));
        QVERIFY(messages.messages().at(0).text.startsWith(description));
        QCOMPARE(messages.last().text, description);
        // The update of row 1 ran before the failing insert, so Alpha here proves the rollback.
        // Both delta records stay for another attempt.
        QCOMPARE(storedRows(), (QStringList{"1:Alpha:a", "2:Beta:b", "3:Gamma:"}));
        QCOMPARE(m_query->OxalDelta()->recordCount(), 2);
        QVERIFY(!m_transaction->Active());
    }

    void refusedCommitAnswersMinusOne()
    {
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, -5, QStringLiteral("refused")));
        QString description;
        // The insert of -5 succeeds and the commit trigger then raises its exception, hence -1 and
        // not -2.
        QCOMPARE(multiUpd(description), -1);
        QVERIFY2(description.contains(QStringLiteral("the commit is refused")), qPrintable(description));
        QCOMPARE(storedRows().size(), 3);
        QCOMPARE(m_query->OxalDelta()->recordCount(), 1);
    }

    void editedKeyFailsTheWholeWrite()
    {
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 2, "NAME", QStringLiteral("kept out")));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "ID", 100));
        TOxalMessageRecorder messages;
        QString description;
        QCOMPARE(multiUpd(description), -2);
        // The delta knows the row by its old key 1 while the table now has 100. The write looks up
        // key 1 for the new values, finds nothing and stops. The change to row 2 came first and
        // must be undone with it.
        QCOMPARE(description, QStringLiteral("Error in T\rNot Found Rec Data in Memtable!\rValues: (1)"));
        QCOMPARE(messages.messages().first().text, description);
        QCOMPARE(storedRows(), (QStringList{"1:Alpha:a", "2:Beta:b", "3:Gamma:"}));
        QCOMPARE(m_query->OxalDelta()->recordCount(), 2);
    }

    void editedKeyOfANewRowFailsToo()
    {
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 20, QStringLiteral("new")));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 20, "ID", 21));
        TOxalMessageRecorder messages;
        QString description;
        QCOMPARE(multiUpd(description), -2);
        // A new row fails in the same way, with its own wording: the delta says 20 and the table
        // says 21. The message names the recorded key, not the edited one.
        QCOMPARE(description, QStringLiteral("Error in T\rNot Found new Rec Data in Memtable!\rValues: (20)"));
        QCOMPARE(storedRows().size(), 3);
    }

    void updateTextOnceKeepsEveryRowsColumns()
    {
        // With this setting one update text may serve several rows, but these rows change
        // different columns. A text made for row 1, with NAME alone, would lose the "two" written
        // to DATA in row 2.
        m_query->setCrUpdSQLOnce(true);
        m_query->setLogAttr(1);
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("one")));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 2, "DATA", QStringLiteral("two")));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 3, "NAME", QStringLiteral("three")));
        QString description;
        QCOMPARE(multiUpd(description), 0);
        QCOMPARE(storedRows(), (QStringList{"1:one:a", "2:Beta:two", "3:three:"}));
        QCOMPARE(m_query->OxalDelta()->recordCount(), 0);
    }

    void logOfAnInsertedRow()
    {
        m_query->setLogAttr(7);
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("N")));
        QString description;
        QCOMPARE(multiUpd(description), 0);
        const QStringList log = m_query->OxalDb_LogStringsHolder;
        // Seven lines are one heading, four statement lines and two value lines. DATA is null in
        // this row and gets no value line.
        QCOMPARE(log.size(), 7);
        // Only the form of the date and time is matched, since their values change with each run.
        QVERIFY2(QRegularExpression(QStringLiteral("^=== Table: T  \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                     .match(log.at(0))
                     .hasMatch(),
                 qPrintable(log.at(0)));
        QCOMPARE(log.mid(1, 4), (QStringList{"insert into T (", "ID, NAME, DATA)", "values (", ":ID, :NAME, :DATA)"}));
        // Names are padded so the arrows line up: ID takes 14 blanks and NAME 12, which makes 16
        // characters for both.
        QCOMPARE(log.mid(5), (QStringList{"ID              <- 10", "NAME            <- N"}));
    }

    void currentRowsUpdatedKeepTheirBlobs()
    {
        std::unique_ptr<TOxalQueryUpd> pictures =
            makeQuery(QStringLiteral("select ID, NAME, PIC from B order by ID"), QStringLiteral("B"));
        QVERIFY(QueryUpdTestTable::editRow(*pictures, 1, "NAME", QStringLiteral("ένα")));
        QVERIFY(pictures->locate(QStringLiteral("ID"), 2));
        QVERIFY(pictures->edit());
        QueryUpdTestTable::field(*pictures, "NAME").setString(QStringLiteral("δύο"));
        QueryUpdTestTable::field(*pictures, "PIC").setBytes(QByteArray::fromHex("0102"));
        QVERIFY(pictures->post());
        QString description;
        // Mode 2 updates the rows held in the table. Row 1 changed only its name, so its picture
        // must come through unharmed, while row 2 gets the new bytes.
        QCOMPARE(Oxal_MultiUpdCurrData(m_connection.get(), m_transaction.get(), {pictures.get()}, 2, description, true),
                 0);
        const TOxalTableImage image = m_db.query(QStringLiteral("select ID, NAME, PIC from B order by ID"));
        QCOMPARE(image.rows.size(), 2);
        QCOMPARE(image.rows.at(0).at(1).toString(), QStringLiteral("ένα"));
        QCOMPARE(image.rows.at(0).at(2).toByteArray(), QByteArray::fromHex("00FF10"));
        QCOMPARE(image.rows.at(1).at(1).toString(), QStringLiteral("δύο"));
        QCOMPARE(image.rows.at(1).at(2).toByteArray(), QByteArray::fromHex("0102"));
        QCOMPARE(pictures->OxalDelta()->recordCount(), 0);
    }

    void currentRowsAsInsertsAndUpdateOrInsert_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("rows");
        // Mode 1 inserts every row held in memory, so the stored row 1 collides at once and
        // nothing is kept. Mode 3 updates rows 1 to 3 and inserts 10 and 11. Mode 4 still answers
        // 0 although it writes nothing, so 0 alone does not prove that rows were stored.
        QTest::newRow("insert: the stored rows collide") << 1 << -2 << QStringList{"1:Alpha:a", "2:Beta:b", "3:Gamma:"};
        QTest::newRow("update or insert") << 3 << 0
                                          << QStringList{"1:Alpha:a", "2:Β:b", "3:Gamma:", "10:Δέκα:", "11:Έντεκα:"};
        QTest::newRow("another mode writes nothing") << 4 << 0 << QStringList{"1:Alpha:a", "2:Beta:b", "3:Gamma:"};
    }

    void currentRowsAsInsertsAndUpdateOrInsert()
    {
        QFETCH(int, mode);
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        m_query->setInsert_NullIgnore(true);
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 2, "NAME", QStringLiteral("Β")));
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("Δέκα")));
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 11, QStringLiteral("Έντεκα")));
        TOxalMessageRecorder messages;
        QString description;
        QCOMPARE(Oxal_MultiUpdCurrData(m_connection.get(), m_transaction.get(), {m_query.get()}, mode, description, true),
                 answer);
        QCOMPARE(storedRows(), rows);
    }

    void currentRowsInsertedIntoAnEmptyTable()
    {
        // The query read its three rows in init and keeps them, so emptying T now leaves rows in
        // memory that no longer exist in the database.
        m_db.run(QStringLiteral("delete from T"));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 3, "DATA", QStringLiteral("γ")));
        QString description;
        QCOMPARE(Oxal_MultiUpdCurrData(m_connection.get(), m_transaction.get(), {m_query.get()}, 1, description, true),
                 0);
        // All three rows are stored though the delta has only row 3: this call works from the rows
        // in memory, and the unchanged ones go in as well.
        QCOMPARE(storedRows(), (QStringList{"1:Alpha:a", "2:Beta:b", "3:Gamma:γ"}));
    }

    void emptyQueryWritesNothing()
    {
        m_db.run(QStringLiteral("delete from T"));
        // This query is opened after the delete and so holds no rows. The write answers 0 and
        // leaves even the heading out of the log.
        std::unique_ptr<TOxalQueryUpd> empty =
            makeQuery(QStringLiteral("select ID, NAME, DATA from T"), QStringLiteral("T"));
        empty->setLogAttr(7);
        QString description;
        QCOMPARE(Oxal_MultiUpdCurrData(m_connection.get(), m_transaction.get(), {empty.get()}, 1, description, true), 0);
        QVERIFY(empty->OxalDb_LogStringsHolder.isEmpty());
    }

    void severalQueriesInOneTransaction()
    {
        std::unique_ptr<TOxalQueryUpd> pictures =
            makeQuery(QStringLiteral("select ID, NAME, PIC from B order by ID"), QStringLiteral("B"));
        QVERIFY(QueryUpdTestTable::editRow(*pictures, 1, "NAME", QStringLiteral("changed")));
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 3, QStringLiteral("duplicate")));
        TOxalMessageRecorder messages;
        QString description;
        // The queries are written in list order within one transaction. The change to B passes
        // first, then the second query fails on key 3, and B must fall back to "one" with its
        // delta record still pending.
        QCOMPARE(Oxal_MultiUpd(m_connection.get(), m_transaction.get(), {pictures.get(), m_query.get()}, description,
                               true, false),
                 -2);
        QCOMPARE(m_db.query(QStringLiteral("select NAME from B where ID = 1")).rows.at(0).at(0).toString(),
                 QStringLiteral("one"));
        QCOMPARE(pictures->OxalDelta()->recordCount(), 1);
    }

    void noUsableLibraryAnswersMinusTwo()
    {
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("new")));
        TOxalDbConnection ibx;
        ibx.setUsedLib(Ibx);
        TOxalTransaction transaction;
        transaction.setConnection(&ibx);
        TOxalMessageRecorder messages;
        QString description;
        // The transaction object exists but cannot start with this library setting. The call must
        // report that as -2 with a text instead of throwing, and a null transaction gets the same
        // answer. The delta of the query is untouched in both cases.
        QCOMPARE(Oxal_MultiUpd(&ibx, &transaction, {m_query.get()}, description, true, true), -2);
        QCOMPARE(description, QStringLiteral("Uncreated transaction cannot start!"));
        QCOMPARE(Oxal_MultiUpd(&ibx, nullptr, {m_query.get()}, description, true, true), -2);
        QCOMPARE(m_query->OxalDelta()->recordCount(), 1);
        QCOMPARE(storedRows().size(), 3);
    }

    void writeQueryWithoutAConnectionFails()
    {
        // Without a connection there is no select to supply columns, so the fields and the delta's
        // structure are made by hand before the first append.
        TOxalQueryUpd loose;
        loose.AddAField(QStringLiteral("ZEROLIST"), TOxalFieldType::Integer, 0, false, TOxalFieldKind::Data);
        loose.AddAField(QStringLiteral("ID"), TOxalFieldType::Integer, 0, false, TOxalFieldKind::Data);
        loose.open();
        loose.OxalDelta()->OxalInitDeltaTable(loose);
        loose.setKeyFields(QStringLiteral("ID"));
        loose.append();
        QueryUpdTestTable::field(loose, "ID").setInteger(1);
        QVERIFY(loose.post());
        // Called directly, these methods throw, where Oxal_MultiUpd turns a failure into an answer
        // code. A direct caller has to catch the exception itself.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, loose.CurrentDataInsertUpdate(nullptr, 1));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, loose.Apply_Changes());
        QCOMPARE(loose.OxalDelta()->recordCount(), 1);
        // The way out through an exception must also switch the delta's controls back on, or views
        // bound to it would stop following its rows.
        QVERIFY(!loose.OxalDelta()->controlsDisabled());
    }

private:
    // The query is tied to the connection of the moment, so call this after init has made one.
    // Table and key names are set before Open, and the caller owns the result.
    std::unique_ptr<TOxalQueryUpd> makeQuery(const QString &select, const QString &table)
    {
        auto query = std::make_unique<TOxalQueryUpd>();
        query->setObjectName(QStringLiteral("QA"));
        query->setConnection(m_connection.get());
        query->setSQL({select});
        query->setUpDTable(table);
        query->setKeyFields(QStringLiteral("ID"));
        query->Open();
        return query;
    }

    int multiUpd(QString &description)
    {
        // Only m_query is written here; a test with several queries or other flags calls
        // Oxal_MultiUpd itself.
        return Oxal_MultiUpd(m_connection.get(), m_transaction.get(), {m_query.get()}, description, true, false);
    }

    QStringList storedRows() const
    {
        QStringList rows;
        for (const QList<QVariant> &row : m_db.query(QStringLiteral("select ID, NAME, DATA from T order by ID")).rows)
            rows.append(QStringLiteral("%1:%2:%3").arg(row.at(0).toInt()).arg(row.at(1).toString(), row.at(2).toString()));
        return rows;
    }

    // Destruction runs from the last member to the first, so query and transaction end before the
    // connection, and the connection before the fixture.
    TDirectDbFixture m_db;
    std::unique_ptr<TOxalDbConnection> m_connection;
    std::unique_ptr<TOxalTransaction> m_transaction;
    std::unique_ptr<TOxalQueryUpd> m_query;
};

QTEST_MAIN(TstQueryUpdApply)
#include "tst_QueryUpdApply.moc"
