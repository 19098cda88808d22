/*
 * Runs a query object against a real Firebird table and checks parameters, blobs, transactions,
 * navigation, filters, refreshing, editing and error reporting. Each test starts with five people,
 * IDs 1 to 5, and a new query bound to a new connection but to no transaction. A test sets the SQL
 * first, then the parameters found in it, and then opens or executes the statement. Results are
 * read from the rows the query holds or, where the stored state matters, directly through the
 * fixture.
 */
#include "DirectDbFixture.h"

#include <Oxal_DbConnection.h>
#include <Oxal_FbError.h>
#include <Oxal_Field.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Query.h>
#include <Oxal_TableImage.h>
#include <Oxal_Transaction.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QtTest>

#include <memory>

class TstDbQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_db.prepare({QStringLiteral("create table PEOPLE (ID integer not null primary key, "
                                             "NAME varchar(40), NOTE blob sub_type text, PHOTO blob sub_type binary)")}));
    }

    void init()
    {
        m_db.run(QStringLiteral("delete from PEOPLE"));
        // The position in this list plus one is the ID, so Alpha is 1 and Epsilon is 5. Many
        // expected results below rest on these pairs.
        const QStringList names{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
        for (int id = 1; id <= names.size(); ++id)
            m_db.run(QStringLiteral("insert into PEOPLE (ID, NAME) values (%1, '%2')").arg(id).arg(names.at(id - 1)));
        m_connection = std::make_unique<TOxalDbConnection>();
        m_db.setUp(*m_connection);
        m_query = std::make_unique<TOxalQuery>();
        m_query->setObjectName(QStringLiteral("Q"));
        m_query->setConnection(m_connection.get());
    }

    void cleanup()
    {
        // The query is destroyed before the connection it is bound to.
        m_query.reset();
        m_connection.reset();
    }

    void wrappedQuery()
    {
        QCOMPARE(m_query->DataSet()->objectName(), QStringLiteral("Q_Uni"));
        // Assigning the connection it already has must leave the query wrapped as before.
        m_query->setConnection(m_connection.get());
        QCOMPARE(m_query->Qinfo(), QStringLiteral("UniDAC (UniDAC DB) (Nil FReadTr)"));
        TOxalDbConnection ibx;
        // This library has no engine behind it, so moving the query to such a connection removes
        // the wrapped data set.
        ibx.setUsedLib(Ibx);
        m_query->setConnection(&ibx);
        QVERIFY(!m_query->DataSet());
        QCOMPARE(m_query->Qinfo(), QStringLiteral("NONE (Nil DB) (Nil FReadTr)"));
    }

    void selectsByParameter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("paramCount");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one place") << "select NAME from PEOPLE where ID = :ID" << 1 << QVariant(5)
                                   << QStringList{"Epsilon"};
        // The spellings :V and :v are one parameter. With the value 2 the condition becomes ID = 2
        // or ID = 3, which finds Beta and Gamma.
        QTest::newRow("a name used twice") << "select NAME from PEOPLE where ID = :V or ID = :v + 1 order by ID"
                                           << 1 << QVariant(2) << QStringList{"Beta", "Gamma"};
        QTest::newRow("a text") << "select NAME from PEOPLE where NAME starting with :P" << 1 << QVariant("Ga")
                                << QStringList{"Gamma"};
        // An unset value is sent as null, and in SQL a comparison with null is never true, so no
        // row comes back.
        QTest::newRow("null matches nothing") << "select NAME from PEOPLE where ID = :ID" << 1 << QVariant()
                                              << QStringList{};
        // The colon stands inside a quoted text, so :X must not be counted as a parameter and must
        // come back unchanged.
        QTest::newRow("a colon in a text") << "select NAME || ':X' from PEOPLE where ID = :ID" << 1 << QVariant(1)
                                           << QStringList{"Alpha:X"};
    }

    void selectsByParameter()
    {
        QFETCH(QString, sql);
        QFETCH(int, paramCount);
        QFETCH(QVariant, value);
        QFETCH(QStringList, names);
        m_query->setSQL({sql});
        QCOMPARE(m_query->ParamCount(), paramCount);
        m_query->Params().first().Name(); // the copy lists it too
        // Looking the parameter up in lower case shows that names match regardless of case.
        m_query->ParamByName(m_query->Params().first().Name().toLower())->setValue(value);
        m_query->Open();
        QCOMPARE(namesRead(), names);
        QCOMPARE(m_query->RecordCount(), int(names.size()));
    }

    void executeBlockRunsUnchanged_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("result");
        // Inside the block :x names the block's own variable, not a parameter to fill in, so R
        // becomes 7 with nothing set.
        QTest::newRow("own variable") << "execute block returns (R integer) as declare x integer = 7; "
                                         "begin R = :x; suspend; end" << 7;
        // Only P comes from outside. With 4 as its value x becomes 4 * 2, so R is 8.
        QTest::newRow("input and own variable")
            << "execute block (P integer = :P) returns (R integer) as declare x integer; "
               "begin x = :P * 2; R = :x; suspend; end" << 8;
    }

    void executeBlockRunsUnchanged()
    {
        QFETCH(QString, sql);
        QFETCH(int, result);
        m_query->setSQL({sql});
        // True only for the row with an outside parameter; the other block runs without any value.
        if (m_query->ParamCount() == 1)
            m_query->ParamByName(QStringLiteral("P"))->setValue(4);
        m_query->Open();
        QCOMPARE(m_query->FieldByName(QStringLiteral("R"))->asInteger(), result);
    }

    void blobAndMemoParameters()
    {
        // The length is given because the first byte is zero and would otherwise end the data. It
        // counts three raw bytes, the six characters of " image" and the literal's closing zero,
        // 10 in all.
        const QByteArray photo("\x00\x01\xff image", 10);
        // Greek letters and a line break show that the text survives both the conversion and the
        // blob storage.
        const QString note = QStringLiteral("Σημείωση\nδεύτερη γραμμή");
        m_query->setSQL({QStringLiteral("insert into PEOPLE (ID, NOTE, PHOTO) values (10, :NOTE, :PHOTO)")});
        TOxalDbParam *photoParam = m_query->ParamByName(QStringLiteral("PHOTO"));
        photoParam->setValue(photo);
        // A byte array makes the parameter a blob by itself, whereas the note below is given its
        // type explicitly.
        QCOMPARE(photoParam->DataType(), TOxalDbParamType::Blob);
        QCOMPARE(photoParam->Value().toByteArray(), photo);
        TOxalDbParam *noteParam = m_query->ParamByName(QStringLiteral("NOTE"));
        noteParam->setDataType(TOxalDbParamType::Memo);
        noteParam->setValue(note);
        m_query->ExecSQL();
        QCOMPARE(m_query->RowsAffected(), 1);

        m_query->setSQL({QStringLiteral("select NOTE, PHOTO from PEOPLE where ID = 10")});
        m_query->Open();
        QCOMPARE(m_query->FieldByName(QStringLiteral("NOTE"))->asString(), note);
        QCOMPARE(m_query->FieldByName(QStringLiteral("PHOTO"))->asBytes(), photo);
    }

    void parameterValueAndNull()
    {
        m_query->setSQL({QStringLiteral("update PEOPLE set NAME = :NAME where ID = 1")});
        TOxalDbParam *param = m_query->ParamByName(QStringLiteral("name"));
        // A parameter counts as null until it gets a value, and Clear brings it back to that
        // state.
        QVERIFY(param->IsNull());
        param->setValue(QStringLiteral("Άλφα"));
        QVERIFY(!param->IsNull());
        QCOMPARE(param->Value().toString(), QStringLiteral("Άλφα"));
        param->Clear();
        QVERIFY(param->IsNull());
        QBuffer stream;
        stream.setData(QByteArray("from a stream"));
        stream.open(QIODevice::ReadOnly);
        // The stream is read after Clear, so its content is what the update stores, not the Greek
        // name set earlier.
        param->LoadFromStream(stream, TOxalDbParamType::Memo);
        m_query->ExecSQL();
        QCOMPARE(m_db.query(QStringLiteral("select NAME from PEOPLE where ID = 1")).rows.first().first().toString(),
                 QStringLiteral("from a stream"));
        // An unknown parameter name throws instead of returning a null pointer, so callers may use
        // the result directly.
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, m_query->ParamByName(QStringLiteral("MISSING")));
    }

    void paramsAssignedByName()
    {
        m_query->setSQL({QStringLiteral("select NAME from PEOPLE where ID = :A or ID = :B order by ID")});
        // A local copy: values set in it reach the query only through setParams. With 1 and 3 the
        // rows are Alpha and Gamma.
        QList<TOxalDbParam> params = m_query->Params();
        params[0].setValue(1);
        params[1].setValue(3);
        m_query->setParams(params);
        m_query->Open();
        QCOMPARE(namesRead(), (QStringList{"Alpha", "Gamma"}));
    }

    void failedExecSqlTransactionRollsBack()
    {
        // Destroyed when the test ends, before cleanup destroys the query that points to it, so
        // the query has to be told.
        TOxalTransaction transaction;
        transaction.setConnection(m_connection.get());
        m_query->setTransaction(&transaction);
        m_query->setSQL({QStringLiteral("insert into PEOPLE (ID) values (:ID)")});
        m_query->ParamByName(QStringLiteral("ID"))->setValue(1); // taken
        // The duplicate key must both reach the caller as an exception and end the transaction
        // that the call started.
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, m_query->ExecSQLTransaction());
        QVERIFY(!transaction.Active());

        m_query->ParamByName(QStringLiteral("ID"))->setValue(6);
        m_query->ExecSQLTransaction();
        QVERIFY(!transaction.Active());
        // Five rows from init plus ID 6. The fixture sees the new row only because the second call
        // committed it.
        QCOMPARE(m_db.query(QStringLiteral("select count(*) from PEOPLE")).rows.first().first().toInt(), 6);
    }

    void statementsRunInTheQueryTransaction()
    {
        TOxalTransaction transaction;
        transaction.setConnection(m_connection.get());
        m_query->setTransaction(&transaction);
        transaction.StartTransaction();
        m_query->setSQL({QStringLiteral("delete from PEOPLE")});
        m_query->ExecSQL();
        QCOMPARE(m_query->RowsAffected(), 5);
        // Had the delete been committed on its own, the rollback could not bring the five rows
        // back and the count would be 0.
        transaction.RollBack();
        QCOMPARE(m_db.query(QStringLiteral("select count(*) from PEOPLE")).rows.first().first().toInt(), 5);
    }

    void withoutWrappedQuery()
    {
        TOxalMessageRecorder messages;
        // Without a connection there is no wrapped query. Plain reads then answer with neutral
        // values and no message, and Eof is true so that reading loops end at once.
        TOxalQuery query;
        query.setSQL({QStringLiteral("select * from PEOPLE")});
        QCOMPARE(query.RecordCount(), -1);
        QCOMPARE(query.FieldCount(), 0);
        QVERIFY(!query.DataSet());
        QVERIFY(query.Eof());
        query.setActive(true);
        QCOMPARE(messages.last().text, QStringLiteral("FRealQuery is nil!"));
        QVERIFY(!query.Locate(QStringLiteral("ID"), {1}));
        QCOMPARE(messages.last().text, QStringLiteral("Nil RealQuery in Locate Function!"));
        // One message from setActive and one from Locate; the reads before them added none.
        QCOMPARE(messages.count(), 2);
    }

    void execSqlTransactionWithoutTransaction()
    {
        m_query->setSQL({QStringLiteral("delete from PEOPLE")});
        // With no transaction assigned the call runs nothing and throws nothing, so all five rows
        // remain.
        m_query->ExecSQLTransaction();
        QCOMPARE(m_db.query(QStringLiteral("select count(*) from PEOPLE")).rows.first().first().toInt(), 5);
    }

    void navigationLocateAndEvents()
    {
        TOxalDataSet *scrolled = nullptr;
        int opens = 0;
        m_query->AfterScroll = [&](TOxalDataSet &dataSet) { scrolled = &dataSet; };
        m_query->AfterOpen = [&](TOxalDataSet &) { ++opens; };
        m_query->setSQL({QStringLiteral("select ID, NAME from PEOPLE order by ID")});
        m_query->setActive(true);
        QCOMPARE(opens, 1);
        QCOMPARE(m_query->FieldCount(), 2);
        // The stored name is "Gamma", so the lower-case text is found only thanks to the option.
        QVERIFY(m_query->Locate(QStringLiteral("NAME"), {QStringLiteral("gamma")}, TOxalLocateOption::CaseInsensitive));
        QCOMPARE(m_query->FieldByName(QStringLiteral("ID"))->asInteger(), 3);
        // The event hands over the wrapped data set, not the query object itself.
        QCOMPARE(scrolled, m_query->DataSet());
        m_query->last();
        QCOMPARE(m_query->FieldByName(QStringLiteral("ID"))->asInteger(), 5);
        m_query->Prior();
        QCOMPARE(m_query->FieldByName(QStringLiteral("ID"))->asInteger(), 4);
        // A value that is not found gives false, while an unknown field name throws. The exception
        // type differs from the one for an unknown parameter.
        QVERIFY(!m_query->Locate(QStringLiteral("ID"), {99}));
        QVERIFY_THROWS_EXCEPTION(TOxalDataSetError, m_query->FieldByName(QStringLiteral("MISSING")));
    }

    void filterRecord()
    {
        m_query->OnFilterRecord = [](const TOxalDataSet &rows) {
            return rows.fieldByName(QStringLiteral("ID")).asInteger() % 2 == 0;
        };
        // NAME comes first because namesRead takes the first column, and ID must be selected
        // because the filter reads it.
        m_query->setSQL({QStringLiteral("select NAME, ID from PEOPLE order by ID")});
        m_query->setFiltered(true);
        m_query->Open();
        QCOMPARE(namesRead(), (QStringList{"Beta", "Delta"}));
        int minimum = 4;
        m_query->OnFilterRecord = [&](const TOxalDataSet &rows) {
            return rows.fieldByName(QStringLiteral("ID")).asInteger() >= minimum;
        };
        // Applies the newly assigned filter without opening the query again. With a minimum of 4
        // only Delta and Epsilon remain.
        m_query->RefreshFiltered();
        QCOMPARE(namesRead(), (QStringList{"Delta", "Epsilon"}));
    }

    void sameSqlKeepsTheQueryOpen()
    {
        const QStringList sql{QStringLiteral("select ID from PEOPLE")};
        m_query->setSQL(sql);
        m_query->Open();
        // Setting equal SQL must not close the query; only a real change does.
        m_query->setSQL(sql);
        QVERIFY(m_query->Active());
        // The condition is added as a second line of the statement. It leaves IDs 4 and 5, hence
        // two records.
        m_query->setSQL(QStringList(sql) << QStringLiteral("where ID > 3"));
        QVERIFY(!m_query->Active());
        m_query->Open();
        QCOMPARE(m_query->RecordCount(), 2);
    }

    void refreshReadsAgain()
    {
        int refreshes = 0;
        m_query->AfterRefresh = [&](TOxalDataSet &) { ++refreshes; };
        m_query->setSQL({QStringLiteral("select ID from PEOPLE order by ID")});
        m_query->Open();
        // Moves to ID 2, so the last check shows that refreshing keeps the current row while
        // picking up the new one.
        m_query->Next();
        m_db.run(QStringLiteral("insert into PEOPLE (ID) values (6)"));
        m_query->Refresh();
        QCOMPARE(refreshes, 1);
        QCOMPARE(m_query->RecordCount(), 6);
        QCOMPARE(m_query->FieldByName(QStringLiteral("ID"))->asInteger(), 2);
    }

    // Editing a plain query's rows changes what it holds, not the database.
    void editingChangesOnlyTheHeldRows()
    {
        m_query->setSQL({QStringLiteral("select ID, NAME from PEOPLE where ID = 1")});
        m_query->Open();
        QVERIFY(m_query->Edit());
        QCOMPARE(m_query->State(), TOxalDataSetState::Edit);
        QVERIFY(m_query->FieldByName(QStringLiteral("NAME"))->setValue(QStringLiteral("Changed")));
        QVERIFY(m_query->Post());
        QCOMPARE(m_query->FieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("Changed"));
        // Runs the statement again, which replaces the edited row with the stored one, so the name
        // is Alpha once more.
        m_query->ReFireSQL();
        QCOMPARE(m_query->FieldByName(QStringLiteral("NAME"))->asString(), QStringLiteral("Alpha"));
    }

    void readOnlyRefusesEdits()
    {
        QString refusal;
        // The refused edit returns false and hands its reason to this handler; no exception is
        // thrown.
        m_query->OnEditError = [&](TOxalDataSet &, const QString &error) { refusal = error; };
        m_query->setReadOnly(true);
        m_query->setSQL({QStringLiteral("select ID from PEOPLE")});
        m_query->Open();
        QVERIFY(m_query->ReadOnly());
        QVERIFY(!m_query->Edit());
        QVERIFY(!refusal.isEmpty());
    }

    // The wait cursor is put back however the statement ends.
    void sqlErrorReachesTheCaller()
    {
        m_query->setShowSQLCursor(true);
        m_query->setSQL({QStringLiteral("select ID from PEOPLE")});
        m_query->Open();
        // A null override cursor means that the wait cursor was removed again, here after a
        // successful opening.
        QVERIFY(!QGuiApplication::overrideCursor());
        m_query->setSQL({QStringLiteral("select NOPE from PEOPLE")});
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, m_query->Open());
        QVERIFY(!m_query->Active());
        QVERIFY(!QGuiApplication::overrideCursor());
        // ID 1 is taken, so this checks the cursor on the failing ExecSQL path as well as on the
        // failing Open above.
        m_query->setSQL({QStringLiteral("insert into PEOPLE (ID) values (1)")});
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, m_query->ExecSQL());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

private:
    // Returns the first column of each row that passes the filter, whatever that column is called.
    // The query must be open, and its position is left at the end.
    QStringList namesRead()
    {
        QStringList names;
        for (m_query->First(); !m_query->Eof(); m_query->Next())
            names.append(m_query->Fields().first()->asString());
        return names;
    }

    // Members are destroyed in reverse order: the query first, then the connection, and the
    // fixture last.
    TDirectDbFixture m_db;
    std::unique_ptr<TOxalDbConnection> m_connection;
    std::unique_ptr<TOxalQuery> m_query;
};

// The cursor checks need a GUI application object, which this macro creates when the test is built
// with Qt's GUI module.
QTEST_MAIN(TstDbQuery)
#include "tst_DbQuery.moc"
