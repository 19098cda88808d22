/*
 * Edits rows held in memory by a query over a live test database, then checks how the delta table
 * records those edits and which statement texts are built from them; the edits are not written
 * back to the database. Before a test runs, table T is refilled and a new connection and an open
 * query are made, so tests may change rows freely. Edits go through the QueryUpdTestTable helpers
 * and the delta is read back as short texts. Texts that depend on changed columns compare the
 * query's current row with the delta's current row, so both must stand on the same key first.
 */
#include "DirectDbFixture.h"
#include "QueryUpdTestTable.h"

#include <Oxal_DbConnection.h>
#include <Oxal_DbParam.h>
#include <Oxal_Field.h>
#include <Oxal_MemTableFile.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Query.h>
#include <Oxal_QueryUpd.h>
#include <Oxal_Transaction.h>

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// The order by clause fixes the row order in memory, which storeAndRestore relies on when it lists
// the rows from first to last.
const QString queryUpdTestSelect = QStringLiteral("select ID, NAME, DATA from T order by ID");

// The delta's rows as "kind:ID:NAME" texts, in the delta's order.
QStringList queryUpdTestDeltaRows(TOxalQueryUpd &query)
{
    // This is the query's own delta, not a copy, so the loop moves its current row and leaves it
    // on the last one. Call queryUpdTestLocateDelta after this, not before, when a statement text
    // is to be built next.
    TOxalMemTable &delta = *query.OxalDelta();
    QStringList rows;
    for (int position = 0; position < delta.recordCount(); ++position) {
        delta.setPosition(position);
        // The kind is 1 for a new row, 2 for an edited stored row and 4 for a deleted stored row.
        // NAME is the value held in the delta, not in the table: changing Alpha to X gives
        // "2:1:Alpha".
        rows.append(QStringLiteral("%1:%2:%3")
                        .arg(QueryUpdTestTable::field(delta, "OXAL_IRECI").asInteger())
                        .arg(QueryUpdTestTable::field(delta, "ID").asInteger())
                        .arg(QueryUpdTestTable::field(delta, "NAME").asString()));
    }
    return rows;
}

// Moves the delta to the row of the table's current key, as a write-back does.
void queryUpdTestLocateDelta(TOxalQueryUpd &query)
{
    // A failed QVERIFY returns from this helper only. The test is marked as failed but its next
    // lines still run, with the delta on whatever row it had.
    QVERIFY(query.OxalDelta()->locate(QStringLiteral("ID"), QueryUpdTestTable::field(query, "ID").value()));
}

} // namespace

// The database is prepared once for the class, while connection and query are replaced for each
// test. A test that makes a second query keeps it in a local variable, so it is gone before
// cleanup drops the connection.
class TstQueryUpd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Only the structure is made here; the rows of T come from init. AUD stays empty in the
        // database, as its one test builds texts without running them.
        QVERIFY(m_db.prepare({
            QueryUpdTestTable::createStatement(),
            QStringLiteral("create table AUD (ID integer not null primary key, NAME varchar(40), "
                           "TS_AUDIT timestamp)"),
        }));
    }

    void init()
    {
        // The rows must be in place before makeQuery, because Open reads them into memory. The
        // tests count on 1 Alpha a, 2 Beta b and 3 Gamma, whose DATA is null.
        QueryUpdTestTable::fillRows(m_db);
        m_connection = std::make_unique<TOxalDbConnection>();
        m_db.setUp(*m_connection);
        m_query = makeQuery(queryUpdTestSelect);
    }

    void cleanup()
    {
        // The query goes before the connection it is attached to. After
        // destroyedConnectionLetsTheQueryGo the connection is already null, and the second reset
        // then does nothing.
        m_query.reset();
        m_connection.reset();
    }

    void openReadsTheRowsOfItsParameter()
    {
        m_query->Close();
        m_query->setSQL({QStringLiteral("select ID, NAME, DATA from T"), QStringLiteral("where ID >= :FROM_ID order by ID")});
        // Of the keys 1 to 3, the value 2 leaves rows 2 and 3, hence two records with Beta as the
        // current one after Open.
        m_query->ParamByName(QStringLiteral("FROM_ID"))->setValue(2);
        m_query->Open();
        QVERIFY(m_query->Active());
        QCOMPARE(m_query->recordCount(), 2);
        QCOMPARE(QueryUpdTestTable::field(*m_query, "NAME").asString(), QStringLiteral("Beta"));
        QVERIFY(m_query->OxalDelta()->isActive());
        QCOMPARE(m_query->OxalDelta()->recordCount(), 0);
        // Four fields are the three selected columns plus OXAL_IRECI, which holds the kind of
        // change.
        QCOMPARE(m_query->OxalDelta()->fieldCount(), 4);
        // After Open the rows live in memory, so neither the reading query nor its transaction may
        // stay active while the user edits.
        QVERIFY(!m_query->ReadQuery()->Active());
        QVERIFY(!m_query->ReadTransaction()->Active());
    }

    void readTransactionSettings()
    {
        const TOxalTransaction &transaction = *m_query->ReadTransaction();
        // The name is made of the object name QU, given in makeQuery, and the ending _RT.
        QCOMPARE(transaction.objectName(), QStringLiteral("QU_RT"));
        QVERIFY(transaction.ReadOnly());
        QCOMPARE(transaction.IsolationLevel(), TOxalSnapShot);
        QCOMPARE(transaction.DefaultCloseAction(), TaRollback);
        QCOMPARE(transaction.Connection(), m_connection.get());
    }

    void connectionListsTheQuery()
    {
        QCOMPARE(m_connection->QueryUpdCount(), 1);
        TOxalDbConnection other;
        m_db.setUp(other);
        // Moving the query must take it off the old connection's list, add it to the new one, and
        // carry the inner read and write queries along. One left behind would work on a different
        // database than its owner.
        m_query->setConnection(&other);
        QCOMPARE(m_connection->QueryUpdCount(), 0);
        QCOMPARE(other.QueryUpdCount(), 1);
        QCOMPARE(m_query->ReadQuery()->Connection(), &other);
        QCOMPARE(m_query->UpdQuery()->Connection(), &other);
        m_query->setConnection(m_connection.get());
        QCOMPARE(other.QueryUpdCount(), 0);
        // Destroying the query must also remove it from the list, otherwise the connection would
        // go on counting an object that no longer exists.
        m_query.reset();
        QCOMPARE(m_connection->QueryUpdCount(), 0);
    }

    void destroyedConnectionLetsTheQueryGo()
    {
        // Here the usual order is turned round: the connection dies first. The query and its inner
        // read query must drop their pointers, or cleanup would later destroy a query that still
        // points to a dead connection.
        m_connection.reset();
        QVERIFY(!m_query->Connection());
        QVERIFY(!m_query->ReadQuery()->Connection());
    }

    void closeDropsRowsAndDelta()
    {
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("X")));
        m_query->Close();
        QVERIFY(!m_query->Active());
        QVERIFY(!m_query->isActive());
        QVERIFY(!m_query->OxalDelta()->isActive());
        // One key field means one entry, and after Close that entry is 0; the list itself does not
        // become empty.
        QCOMPARE(m_query->KeyValues_Arr(), QVariantList{0});
        // Activating again reads the three stored rows afresh, so the unsaved X is gone and
        // nothing is pending.
        m_query->setActive(true);
        QCOMPARE(m_query->recordCount(), 3);
        QCOMPARE(m_query->OxalDelta()->recordCount(), 0);
    }

    void insertedRowEditedAndDeleted()
    {
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("Νέο")));
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"1:10:Νέο"});
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 10, "NAME", QStringLiteral("Άλλο")));
        // Editing a row that is still new adds no second record and leaves the delta's NAME at its
        // first value. The kind stays 1, since the database has yet to see the row.
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"1:10:Νέο"});
        QVERIFY(m_query->locate(QStringLiteral("ID"), 10));
        QVERIFY(m_query->deleteRecord());
        // A new row that is deleted again leaves no trace: its insert and delete cancel out, and a
        // delete for key 10 would have nothing to act on.
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{});
    }

    void storedRowEditedTwiceKeepsTheFirstValues()
    {
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("X")));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("Y")));
        // The second edit must not replace the recorded values. With X in the delta, a later
        // change back to Alpha would look like a change, although the database already holds
        // Alpha.
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"2:1:Alpha"});
    }

    void storedRowEditedThenDeleted()
    {
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 2, "NAME", QStringLiteral("X")));
        // editRow leaves the table on row 2, so this deletes the row just edited.
        QVERIFY(m_query->deleteRecord());
        // The record turns from kind 2 to kind 4 instead of getting a neighbour, and it now
        // carries X, the value at the moment of deletion, where a plain edit would have kept Beta.
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"4:2:X"});
        QCOMPARE(m_query->recordCount(), 2);
    }

    void storedRowDeleted()
    {
        QVERIFY(m_query->locate(QStringLiteral("ID"), 3));
        QVERIFY(m_query->deleteRecord());
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"4:3:Gamma"});
    }

    void cancelledEditLeavesAnUnchangedRow()
    {
        QVERIFY(m_query->locate(QStringLiteral("ID"), 1));
        QVERIFY(m_query->edit());
        QueryUpdTestTable::field(*m_query, "NAME").setString(QStringLiteral("X"));
        m_query->cancel();
        // The delta record is made before post, so cancel does not take it away. It does no harm:
        // table and delta both say Alpha, and the update text finds 0 changed columns.
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"2:1:Alpha"});
        QCOMPARE(QueryUpdTestTable::field(*m_query, "NAME").asString(), QStringLiteral("Alpha"));
        QCOMPARE(m_query->Make_UpdateSQL(), 0);
    }

    void duplicateNewKeyIsRefused()
    {
        m_query->setUpDTable(QStringLiteral("t"));
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("First")));
        // The recorder starts after the first append, so the single message counted below belongs
        // to the second one.
        TOxalMessageRecorder messages;
        QVERIFY(!QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("Second")));
        QCOMPARE(messages.count(), 1);
        // The table name was set as "t" and appears as T, and the key's name and value follow on
        // lines parted by a carriage return.
        QCOMPARE(messages.last().text,
                 QStringLiteral("Σφάλμα (Error) in T\rFound In Delta a New Rec!!!!!\r«ID»\r(10)"));
        // A refused post leaves the row in insert state with its typed values, so the user can
        // correct the key and post again without retyping. With 11 in place of 10 the row is
        // accepted, giving 3 + 2 = 5 rows and no further message.
        QCOMPARE(m_query->state(), TOxalDataSetState::Insert);
        QCOMPARE(QueryUpdTestTable::field(*m_query, "NAME").asString(), QStringLiteral("Second"));
        QueryUpdTestTable::field(*m_query, "ID").setInteger(11);
        QVERIFY(m_query->post());
        QCOMPARE(queryUpdTestDeltaRows(*m_query), (QStringList{"1:10:First", "1:11:Second"}));
        QCOMPARE(m_query->recordCount(), 5);
        QCOMPARE(messages.count(), 1);
    }

    void duplicateNewKeyCancelled()
    {
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("First")));
        TOxalMessageRecorder messages;
        QVERIFY(!QueryUpdTestTable::appendRow(*m_query, 10, QStringLiteral("Second")));
        // Cancelling drops only the row being entered: 3 stored rows and First make 4, and the
        // delta record of First must survive although both rows had key 10.
        m_query->cancel();
        QCOMPARE(m_query->recordCount(), 4);
        QVERIFY(m_query->locate(QStringLiteral("ID"), 10));
        QCOMPARE(QueryUpdTestTable::field(*m_query, "NAME").asString(), QStringLiteral("First"));
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"1:10:First"});
    }

    void newRowRefusedByTheTableIsNotRecorded()
    {
        // With the required marks gone from the delta, the refusal below comes from the table's
        // own NAME field and not from the delta.
        m_query->DeltaRemove_Required_Attr();
        QVERIFY(!m_query->OxalDelta()->fieldByName(QStringLiteral("OXAL_IRECI")).isRequired());
        QueryUpdTestTable::field(*m_query, "NAME").setRequired(true);
        QVERIFY(!QueryUpdTestTable::appendRow(*m_query, 10, QString()));
        QCOMPARE(m_query->state(), TOxalDataSetState::Insert);
        // No record for key 10 may remain after the table refuses the row. A leftover would stand
        // for a row that the table does not hold, and the record for key 12 would then be the
        // second instead of the only one.
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{});
        QueryUpdTestTable::field(*m_query, "ID").setInteger(12);
        QueryUpdTestTable::field(*m_query, "NAME").setString(QStringLiteral("Δώδεκα"));
        QVERIFY(m_query->post());
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"1:12:Δώδεκα"});
    }

    void newRowWithoutItsKeyIsRefused()
    {
        m_query->append();
        QueryUpdTestTable::field(*m_query, "NAME").setString(QStringLiteral("no key"));
        QVERIFY(!m_query->post());
        QCOMPARE(m_query->state(), TOxalDataSetState::Insert);
        // A missing key must leave the delta empty and usable; the append of key 13 after cancel
        // shows that no half-made record blocks the next row.
        QCOMPARE(m_query->OxalDelta()->recordCount(), 0);
        m_query->cancel();
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 13, QStringLiteral("key")));
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"1:13:key"});
    }

    void removeRequiredAttr()
    {
        QVERIFY(QueryUpdTestTable::field(*m_query, "ID").isRequired());
        // ID is required because its column is declared not null. The call has to clear the mark
        // in the table and in the delta, as a row passes through both when it is posted.
        m_query->Remove_Required_Attr();
        QVERIFY(!QueryUpdTestTable::field(*m_query, "ID").isRequired());
        QVERIFY(!m_query->OxalDelta()->fieldByName(QStringLiteral("ID")).isRequired());
    }

    void checkPointForgetsTheChanges()
    {
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("X")));
        // Only the record of changes is dropped; the table keeps X. The next edit therefore
        // records X, not Alpha, as the value before the change.
        m_query->OxalCheckPoint();
        QCOMPARE(m_query->OxalDelta()->recordCount(), 0);
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("Y")));
        QCOMPARE(queryUpdTestDeltaRows(*m_query), QStringList{"2:1:X"});
    }

    void keyFieldsSplit_data()
    {
        QTest::addColumn<QString>("keyFields");
        QTest::addColumn<QStringList>("names");
        // Names are put in upper case and split at each semicolon without trimming. Empty pieces
        // count, so "ID;" has two names and an empty text has one.
        QTest::newRow("two") << "id;nr" << QStringList{"ID", "NR"};
        QTest::newRow("trailing separator") << "ID;" << QStringList{"ID", ""};
        QTest::newRow("untrimmed") << " id ; nr" << QStringList{" ID ", " NR"};
        QTest::newRow("empty") << "" << QStringList{""};
    }

    void keyFieldsSplit()
    {
        QFETCH(QString, keyFields);
        QFETCH(QStringList, names);
        m_query->setKeyFields(keyFields);
        QCOMPARE(m_query->KeyFields(), keyFields.toUpper());
        QCOMPARE(m_query->KeyFields_Arr(), names);
        // Names and values must have the same length, as they belong together by position.
        QCOMPARE(m_query->KeyValues_Arr().size(), names.size());
    }

    void missingKeyColumnStopsTheEdit()
    {
        // The second key name is empty and matches no column. The exception has to come before the
        // table enters edit state, so that it is still browsing afterwards.
        m_query->setKeyFields(QStringLiteral("ID;"));
        QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, m_query->edit());
        QCOMPARE(m_query->state(), TOxalDataSetState::Browse);
    }

    void statementTextsOfTheExample()
    {
        m_query->setUpDTable(QStringLiteral("t"));
        m_query->append();
        QueryUpdTestTable::field(*m_query, "ID").setInteger(10);
        QueryUpdTestTable::field(*m_query, "NAME").setString(QStringLiteral("N"));
        QueryUpdTestTable::field(*m_query, "DATA").setString(QStringLiteral("D"));
        QVERIFY(m_query->post());
        // Statement texts are built from the delta's current row, which posting is not relied upon
        // to set.
        queryUpdTestLocateDelta(*m_query);
        m_query->Make_InsertSQL();
        QCOMPARE(m_query->SQL_Insert(), (QStringList{"insert into T (", "ID, NAME, DATA)", "values (", ":ID, :NAME, :DATA)"}));
        m_query->Make_DeleteSQL();
        QCOMPARE(m_query->SQL_delete(), (QStringList{"delete from T where", "ID = :ID"}));
        m_query->Make_UpdateInsertSQL();
        QCOMPARE(m_query->SQL_UpdateInsert(), (QStringList{"update or insert into T (", "ID, NAME, DATA)", "values (",
                                                           ":ID, :NAME, :DATA)", "matching (", "ID", ")"}));

        QVERIFY(m_query->locate(QStringLiteral("ID"), 1));
        QVERIFY(m_query->edit());
        QueryUpdTestTable::field(*m_query, "NAME").setString(QStringLiteral("N2"));
        QueryUpdTestTable::field(*m_query, "DATA").clear();
        QVERIFY(m_query->post());
        // The delta now holds two records, the new key 10 and the edited key 1. Without this move
        // the values of row 1 could be compared with those of row 10.
        queryUpdTestLocateDelta(*m_query);
        // Two columns differ: NAME went from Alpha to N2 and DATA from a to null. A cleared column
        // is written through its parameter like any other value.
        QCOMPARE(m_query->Make_UpdateSQL(), 2);
        QCOMPARE(m_query->SQL_update(), (QStringList{"update T set", "NAME = :NAME", ", DATA = :DATA", "where", "ID = :ID"}));
        // This variant takes all three columns whether changed or not, the key included, so ID
        // appears both in the set list and in the condition.
        QCOMPARE(m_query->Make_UpdateAllSQL(), 3);
        QCOMPARE(m_query->SQL_update(),
                 (QStringList{"update T set", "ID = :ID", ", NAME = :NAME", ", DATA = :DATA", "where", "ID = :ID"}));
    }

    void keyLinesOfTwoKeys()
    {
        m_query->setUpDTable(QStringLiteral("T"));
        m_query->setKeyFields(QStringLiteral("id;name"));
        // No row was edited or located here: the key lines depend on the key names alone. The
        // second key gets "and" in the condition but a comma in the matching list.
        m_query->Make_DeleteSQL();
        QCOMPARE(m_query->SQL_delete(), (QStringList{"delete from T where", "ID = :ID", "and NAME = :NAME"}));
        m_query->Make_UpdateInsertSQL();
        // Skipping four lines passes the head, the column names, "values (" and the parameters.
        QCOMPARE(m_query->SQL_UpdateInsert().mid(4), (QStringList{"matching (", "ID", ",NAME", ")"}));
    }

    void changedColumnsOnly()
    {
        m_query->setUpDTable(QStringLiteral("T"));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 2, "NAME", QStringLiteral("Other")));
        queryUpdTestLocateDelta(*m_query);
        QCOMPARE(m_query->Make_UpdateSQL(), 1);
        QCOMPARE(m_query->SQL_update(), (QStringList{"update T set", "NAME = :NAME", "where", "ID = :ID"}));
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 2, "NAME", QStringLiteral("Beta")));
        // The delta still holds Beta, so typing Beta again means no change. The text of the first
        // call must be emptied too, or a caller could run the old update.
        QCOMPARE(m_query->Make_UpdateSQL(), 0);
        QVERIFY(m_query->SQL_update().isEmpty());
    }

    void nullAgainstValueIsAChange()
    {
        m_query->setUpDTable(QStringLiteral("T"));
        QVERIFY(m_query->locate(QStringLiteral("ID"), 3));
        QVERIFY(m_query->edit());
        QueryUpdTestTable::field(*m_query, "DATA").setString(QStringLiteral("x"));
        QVERIFY(m_query->post());
        queryUpdTestLocateDelta(*m_query);
        // Row 3 starts with a null DATA. Null against a value counts as a difference, and index 1
        // is the first column line after "update T set".
        QCOMPARE(m_query->Make_UpdateSQL(), 1);
        QCOMPARE(m_query->SQL_update().at(1), QStringLiteral("DATA = :DATA"));
        QVERIFY(m_query->edit());
        QueryUpdTestTable::field(*m_query, "DATA").clear();
        QVERIFY(m_query->post());
        // Clearing DATA again brings null against null, which is no change; the second edit did
        // not overwrite the recorded null.
        QCOMPARE(m_query->Make_UpdateSQL(), 0);
    }

    void readOnlyFieldsStayOut()
    {
        std::unique_ptr<TOxalQueryUpd> audit = makeQuery(QStringLiteral("select ID, NAME, TS_AUDIT from AUD"));
        audit->setUpDTable(QStringLiteral("AUD"));
        // The name is given in lower case and kept in upper case, in line with the field names it
        // has to match.
        audit->setSQL_ReadOnlyFields({QStringLiteral("ts_audit")});
        QCOMPARE(audit->SQL_ReadOnlyFields(), QStringList{"TS_AUDIT"});
        QVERIFY(QueryUpdTestTable::appendRow(*audit, 1, QStringLiteral("A")));
        queryUpdTestLocateDelta(*audit);
        audit->Make_InsertSQL();
        QCOMPARE(audit->SQL_Insert(), (QStringList{"insert into AUD (", "ID, NAME)", "values (", ":ID, :NAME)"}));
        audit->Make_InsertAllSQL();
        QVERIFY(!audit->SQL_Insert().join(u' ').contains(QStringLiteral("TS_AUDIT")));
        audit->Make_UpdateAllSQL();
        QVERIFY(!audit->SQL_update().join(u' ').contains(QStringLiteral("TS_AUDIT")));
        audit->Make_UpdateInsertSQL();
        QVERIFY(!audit->SQL_UpdateInsert().join(u' ').contains(QStringLiteral("TS_AUDIT")));
        QVERIFY(audit->edit());
        QueryUpdTestTable::field(*audit, "TS_AUDIT").setDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
        QVERIFY(audit->post());
        // TS_AUDIT went from null to a date, yet the count is 0: a read-only column is left out of
        // the comparison as well as of the texts.
        QCOMPARE(audit->Make_UpdateSQL(), 0);
    }

    void insertNullIgnore()
    {
        m_query->setUpDTable(QStringLiteral("T"));
        m_query->setInsert_NullIgnore(true);
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 20, QString()));
        QVERIFY(QueryUpdTestTable::field(*m_query, "NAME").isNull());
        QVERIFY(QueryUpdTestTable::field(*m_query, "DATA").isNull());
        queryUpdTestLocateDelta(*m_query);
        m_query->Make_InsertSQL();
        // Both NAME and DATA are null, but only NAME drops out. DATA is a Memo field and stays in
        // the list even with this setting on.
        QCOMPARE(m_query->SQL_Insert(), (QStringList{"insert into T (", "ID, DATA)", "values (", ":ID, :DATA)"}));
        m_query->setInsert_NullIgnore(false);
        m_query->Make_InsertSQL();
        QCOMPARE(m_query->SQL_Insert().at(1), QStringLiteral("ID, NAME, DATA)"));
    }

    void columnLinesOfAWideTable_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("namesPerLine");
        // The first line takes up to 101 names and later ones up to 100, so 250 = 101 + 100 + 49.
        // The other rows sit on the edges: 102 spills one name over, and 201 fills two lines
        // without starting an empty third.
        QTest::newRow("250") << 250 << QList<int>{101, 100, 49};
        QTest::newRow("101") << 101 << QList<int>{101};
        QTest::newRow("102") << 102 << QList<int>{101, 1};
        QTest::newRow("201") << 201 << QList<int>{101, 100};
    }

    void columnLinesOfAWideTable()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, namesPerLine);
        TOxalQueryUpd wide;
        // ZEROLIST does not appear in the expected text, which begins at C1, so it is not counted
        // in columns.
        wide.AddAField(QStringLiteral("ZEROLIST"), TOxalFieldType::Integer, 0, false, TOxalFieldKind::Data);
        for (int column = 1; column <= columns; ++column)
            wide.AddAField(QStringLiteral("C%1").arg(column), TOxalFieldType::Integer, 0, false, TOxalFieldKind::Data);
        wide.open();
        // There is no connection and no select here, so the delta gets its structure by hand. This
        // must happen before the append, because posting records the row in it.
        wide.OxalDelta()->OxalInitDeltaTable(wide);
        wide.setUpDTable(QStringLiteral("W"));
        wide.setKeyFields(QStringLiteral("C1"));
        wide.append();
        QVERIFY(wide.post());
        QCOMPARE(wide.OxalDelta()->recordCount(), 1);
        wide.Make_InsertSQL();
        const QStringList text = wide.SQL_Insert();
        const int lines = int(namesPerLine.size());
        // The two fixed lines are the head and "values (", and each block of names has a matching
        // block of parameters. For 250 columns that is 2 + 2 * 3 = 8 lines, with "values (" at
        // index 4.
        QCOMPARE(text.size(), 2 + 2 * lines);
        QCOMPARE(text.at(lines + 1), QStringLiteral("values ("));
        // The number runs on across the lines, so a column skipped or repeated at a break shows up
        // as a mismatch.
        int number = 1;
        for (int line = 0; line < lines; ++line) {
            const QString names = text.at(1 + line);
            const QString params = text.at(lines + 2 + line);
            QStringList expectedNames;
            for (int n = 0; n < namesPerLine.at(line); ++n)
                expectedNames.append(QStringLiteral("C%1").arg(number++));
            // A continued line begins with the comma, as in ", C102", and only the last line of a
            // block closes the bracket.
            const QString lead = line == 0 ? QString() : QStringLiteral(", ");
            const QString close = line == lines - 1 ? QStringLiteral(")") : QString();
            QCOMPARE(names, lead + expectedNames.join(QStringLiteral(", ")) + close);
            // join puts its separator between names only, so the first parameter of each line
            // needs its colon added separately.
            QCOMPARE(params, lead + u':' + expectedNames.join(QStringLiteral(", :")) + close);
        }
    }

    void storeAndRestore()
    {
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("Άλφα")));
        QVERIFY(QueryUpdTestTable::appendRow(*m_query, 9, QStringLiteral("Εννέα")));
        const QString file = m_files.filePath(QStringLiteral("rows.oxm"));
        m_query->StoreToFile(file);
        std::unique_ptr<TOxalQueryUpd> restored = makeQuery(queryUpdTestSelect);
        // The receiving query has a pending change of its own. Restoring must discard it together
        // with the old rows, which is why row 2 reads Beta below.
        QVERIFY(QueryUpdTestTable::editRow(*restored, 2, "NAME", QStringLiteral("X")));
        restored->RestoreFromFile(file);
        // The file brings rows, not pending changes: the edited row 1 and the new row 9 come back
        // as plain rows and the delta is empty.
        QCOMPARE(restored->OxalDelta()->recordCount(), 0);
        QCOMPARE(restored->recordCount(), 4);
        QStringList names;
        for (restored->first(); !restored->eof(); restored->next())
            names.append(QStringLiteral("%1:%2:%3").arg(QueryUpdTestTable::field(*restored, "ID").asInteger())
                             .arg(QueryUpdTestTable::field(*restored, "NAME").asString(), QueryUpdTestTable::field(*restored, "DATA").asString()));
        QCOMPARE(names, (QStringList{"1:Άλφα:a", "2:Beta:b", "3:Gamma:", "9:Εννέα:"}));
        // The field type has to survive the trip too, since the texts compared above would look
        // the same for a plain string field.
        QCOMPARE(QueryUpdTestTable::field(*restored, "DATA").type(), TOxalFieldType::Memo);
    }

    void restoreOfABadFileKeepsTheRows_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not CBOR") << QByteArray("hello");
        QTest::newRow("another map") << QByteArray::fromHex("a1616101");
        QTest::newRow("empty") << QByteArray();
    }

    void restoreOfABadFileKeepsTheRows()
    {
        QFETCH(QByteArray, content);
        const QString file = m_files.filePath(QStringLiteral("bad.oxm"));
        QFile out(file);
        // All the data rows write to the same bad.oxm, because m_files lasts as long as the class,
        // so each must start from an empty file.
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        // Closing flushes the buffered bytes; the restore opens the file by name and would
        // otherwise see it empty.
        out.close();
        // A pending change shows that a failed restore leaves both the rows and the delta as they
        // were, so the file has to be checked before anything is cleared.
        QVERIFY(QueryUpdTestTable::editRow(*m_query, 1, "NAME", QStringLiteral("X")));
        QVERIFY_THROWS_EXCEPTION(EOxalMemTableFile, m_query->RestoreFromFile(file));
        QCOMPARE(m_query->recordCount(), 3);
        QCOMPARE(m_query->OxalDelta()->recordCount(), 1);
    }

    void restoreOfAMissingFile()
    {
        QVERIFY_THROWS_EXCEPTION(EOxalMemTableFile,
                                 m_query->RestoreFromFile(m_files.filePath(QStringLiteral("none.oxm"))));
        QCOMPARE(m_query->recordCount(), 3);
    }

private:
    // Connection, text and key names are set before Open. The key is given as "id" in lower case,
    // so the other tests also depend on it being turned into ID. The caller owns the result and
    // must drop it before the connection.
    std::unique_ptr<TOxalQueryUpd> makeQuery(const QString &select)
    {
        auto query = std::make_unique<TOxalQueryUpd>();
        query->setObjectName(QStringLiteral("QU"));
        query->setConnection(m_connection.get());
        query->setSQL({select});
        query->setKeyFields(QStringLiteral("id"));
        query->Open();
        return query;
    }

    // Members are destroyed from last to first: the query, then its connection, and the database
    // fixture at the end. Keep this order when adding members.
    TDirectDbFixture m_db;
    QTemporaryDir m_files;
    std::unique_ptr<TOxalDbConnection> m_connection;
    std::unique_ptr<TOxalQueryUpd> m_query;
};

QTEST_MAIN(TstQueryUpd)
#include "tst_QueryUpd.moc"
