/*
 * Runs Pascal-style scripts against live database objects and checks that script and C++ see the
 * same state. A test passes a script body, and sometimes extra routines, to a shared helper that
 * binds the current objects to short script names, compiles and executes. The script leaves its
 * findings in variables such as Text, Found and Count, which the test reads back from the script
 * object and compares, often next to the C++ object's own state. The queries, the transaction and
 * their connection are rebuilt around each test, while the script object and the table definition
 * are shared by the whole run.
 */
#include "DirectDbFixture.h"
#include "QueryUpdTestTable.h"

#include <Oxal_DbConnection.h>
#include <Oxal_DbRtti.h>
#include <Oxal_MemTable.h>
#include <Oxal_Query.h>
#include <Oxal_QueryUpd.h>
#include <Oxal_Script.h>
#include <Oxal_StdClasses.h>
#include <Oxal_Transaction.h>

#include <QtTest>

#include <memory>

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, which supplies its rows. The helpers at the end are plain private functions, so they are
// not run as tests.
class TstDbRtti : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The table is created here and only its rows are renewed later;
    // if this check fails, Qt Test runs none of the tests.
    void initTestCase()
    {
        QVERIFY(m_db.prepare({QueryUpdTestTable::createStatement()}));
    }

    // Runs before each test and again before each data row, so a test may change rows, SQL text or
    // properties without affecting the next one.
    void init()
    {
        // The rows go in before the query opens, so that Q reads them. The tests count on three
        // rows: 1 Alpha, 2 Beta and 3 Gamma.
        QueryUpdTestTable::fillRows(m_db);
        m_connection = std::make_unique<TOxalDbConnection>();
        m_db.setUp(*m_connection);
        m_updatable = std::make_unique<TOxalQueryUpd>();
        m_updatable->setConnection(m_connection.get());
        // The order by fixes the row positions that the bookmark test and the First and Last calls
        // depend on.
        m_updatable->setSQL({QStringLiteral("select ID, NAME, DATA from T order by ID")});
        m_updatable->setUpDTable(QStringLiteral("T"));
        m_updatable->setKeyFields(QStringLiteral("ID"));
        m_updatable->Open();
        // This query is left closed, unlike the updatable one, so a test can still replace its
        // text, make it read-only or attach events before the first Open.
        m_query = std::make_unique<TOxalQuery>();
        m_query->setConnection(m_connection.get());
        m_query->setSQL({QStringLiteral("select ID from T")});
        m_transaction = std::make_unique<TOxalTransaction>();
        m_transaction->setConnection(m_connection.get());
    }

    // Releases the objects in the reverse order of init. The connection goes last because the
    // transaction and both queries were given a plain pointer to it.
    void cleanup()
    {
        m_transaction.reset();
        m_query.reset();
        m_updatable.reset();
        m_connection.reset();
    }

    // Bit 1 ignores case and bit 2 accepts a partial value. Bit 4 has no effect, so 4 must behave
    // as 0: "Alpha" is found and "Alp" is not. With 2 alone "alp" fails, because the case still
    // has to match. The value -1 is only a marker for the test below.
    void locateOptionBits_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("found");
        QTest::newRow("3: case-insensitive, partial") << "alp" << 3 << true;
        QTest::newRow("1: case-insensitive") << "alpha" << 1 << true;
        QTest::newRow("2: partial") << "alp" << 2 << false;
        QTest::newRow("4 as 0, partial") << "Alp" << 4 << false;
        QTest::newRow("4 as 0, exact") << "Alpha" << 4 << true;
        QTest::newRow("0, case") << "alpha" << 0 << false;
        QTest::newRow("the set of both") << "alp" << -1 << true;
    }

    void locateOptionBits()
    {
        QFETCH(QString, value);
        QFETCH(int, options);
        QFETCH(bool, found);
        // A negative option makes the script pass the set written with its constant names; other
        // values are passed as a plain number. This covers both ways a script can write the Locate
        // options.
        const QString mask = options < 0 ? QStringLiteral("[loCaseInsensitive, loPartialKey]") : QString::number(options);
        const QString body = QStringLiteral("Found := Q.Locate('NAME', '%1', %2); Found2 := P.Locate('NAME', '%1', %2);")
                                 .arg(value, mask);
        // The text from init selects only ID, so P needs one with NAME before Locate can search
        // that column. Q already selects it and is already open.
        m_query->setSQL({QStringLiteral("select NAME from T")});
        m_query->Open();
        QVERIFY2(run(body), qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Found")).toBoolean(), found);
        QCOMPARE(m_script.variable(QStringLiteral("Found2")).toBoolean(), found);
    }

    // The bookmark is taken on row 2, the cursor moves to row 3, and GotoBookmark brings it back,
    // so Count becomes 2. After FreeBookmark the same value must raise an EDatabaseError that the
    // script can catch.
    void bookmarkHoldsUntilFreed()
    {
        QVERIFY2(run(QStringLiteral("Q.First; Q.Next; B := Q.GetBookmark; Q.Last; Q.GotoBookmark(B);\n"
                                    "Count := Q.FieldByName('ID').AsInteger;"
                                    "Q.FreeBookmark(B); Q.Last;\n"
                                    "try Q.GotoBookmark(B); except on E: EDatabaseError do Text := E.Message; end;")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 2);
        // Positions count from zero here: 2 is the third row, where the second Q.Last put the
        // cursor. The refused GotoBookmark must not have moved it.
        QCOMPARE(m_updatable->position(), 2);
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("Invalid bookmark"));
    }

    // A plain number given where an object is expected must end the script with a reported error,
    // so run has to return false here.
    void forgedObjectIsAScriptError()
    {
        QVERIFY(!run(QStringLiteral("Q.GotoBookmark(123456);")));
        QVERIFY2(m_script.error().text().contains(QStringLiteral("Invalid object reference")),
                 qPrintable(m_script.error().text()));
    }

    // Assigning the property splits the text at the semicolon and turns the names to upper case,
    // so 'id;nr' reads back as 'ID;NR'. NR is not a column of the query, which shows that the
    // assignment does not check the names against it.
    void keyFieldsThroughTheProperty()
    {
        QVERIFY2(run(QStringLiteral("Q.KeyFields := 'id;nr'; Text := Q.KeyFields;")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_updatable->KeyFields_Arr(), (QStringList{"ID", "NR"}));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("ID;NR"));
    }

    // Q.Open and P.Open look alike in a script but have to reach the Open of their own class. For
    // Q the test therefore also checks that the delta dataset became active.
    void openRunsEachClassesOpen()
    {
        m_updatable->Close();
        // The parameter gets its value from the script before Q.Open. With X = 2 the rows 2 and 3
        // remain, hence the count of 2.
        m_updatable->setSQL({QStringLiteral("select ID, NAME, DATA from T where ID >= :X order by ID")});
        QVERIFY2(run(QStringLiteral("Q.ParamByName('X').value := 2; Q.Open; P.Open; Found := Q.Active; "
                                    "Found2 := P.Active; Count := Q.Recordcount;")),
                 qPrintable(m_script.error().text()));
        QVERIFY(m_updatable->Active());
        QVERIFY(m_updatable->OxalDelta()->isActive());
        QVERIFY(m_query->Active());
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 2);
    }

    // The condition ID < 0 matches no row, so CurrentData_Insert has nothing to write. The
    // statement log is switched on first, and its staying empty is the proof that no statement was
    // issued.
    void currentDataInsertOfNoRowsIssuesNothing()
    {
        m_updatable->Close();
        m_updatable->setSQL({QStringLiteral("select ID, NAME, DATA from T where ID < 0")});
        m_updatable->Open();
        m_updatable->setLogAttr(7);
        m_updatable->setUpdTransaction(m_transaction.get());
        QVERIFY2(run(QStringLiteral("Found := Q.IsEmpty; Q.CurrentData_Insert;")), qPrintable(m_script.error().text()));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(m_updatable->OxalDb_LogStringsHolder.isEmpty());
    }

    // Q still holds the three rows it read in init when the table is emptied behind it.
    // CurrentData_Insert writes those held rows back, which gives the final count of 3.
    void currentDataInsertWritesInTheUpdateTransaction()
    {
        m_db.run(QStringLiteral("delete from T"));
        m_updatable->setUpdTransaction(m_transaction.get());
        // The script starts the transaction itself and reads InTransaction after the insert, which
        // shows that the insert left it open. The rows are counted through the fixture after the
        // Commit.
        QVERIFY2(run(QStringLiteral("T.StartTransaction; Q.CurrentData_Insert; Found := T.InTransaction; T.Commit;")),
                 qPrintable(m_script.error().text()));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QCOMPARE(m_db.query(QStringLiteral("select count(*) from T")).rows.at(0).at(0).toInt(), 3);
    }

    // Uses a connection of its own, set up purely from the script, because the shared one was
    // already configured by the fixture in init. The library and the file are set before Connected
    // is switched on.
    void connectionByItsProperties()
    {
        TOxalDbConnection other;
        QVERIFY2(run(QStringLiteral("C.UsedLib := 3; C.DbFile := '%1'; C.Connected := True; Found := C.Connected; "
                                    "Text := C.DbFile; Count := C.DbPort;")
                         .arg(m_db.path()),
                     &other),
                 qPrintable(m_script.error().text()));
        QVERIFY(other.Connected());
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), m_db.path());
    }

    // These members can be called on the plain query without an error, yet they do nothing. The
    // count stays 3 after P.Delete and after the filter 'ID = 1', the filter reads back as "0",
    // and DisableControls leaves the dataset's controls enabled.
    void unservedMembersOfTheQueryAnswerZero()
    {
        m_query->Open();
        QVERIFY2(run(QStringLiteral("Found := P.IsEmpty; P.Delete; P.DisableControls; Found2 := P.FindFirst;\n"
                                    "P.Filter := 'ID = 1'; Text := P.Filter; Count := P.Recordcount;")),
                 qPrintable(m_script.error().text()));
        QVERIFY(!m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(!m_script.variable(QStringLiteral("Found2")).toBoolean());
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("0"));
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 3);
        QVERIFY(!m_query->DataSet()->controlsDisabled());
    }

    // The number given to IndexDefs.Add is a set of bits: 5 gives Primary and Descending, 2 gives
    // Unique, and 8 gives no option at all. The column firstId is the ID expected first among rows
    // 1 and 2 under that index, so it is 2 only for the descending one.
    void indexDefinitionsMakeTheTablesIndexes_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("defOptions");
        QTest::addColumn<bool>("unique");
        QTest::addColumn<int>("firstId");
        QTest::newRow("5: primary, descending")
            << 5 << int(TOxalIndexDefOption::Primary | TOxalIndexDefOption::Descending) << true << 2;
        QTest::newRow("8: none") << 8 << 0 << false << 1;
        QTest::newRow("2: unique") << 2 << int(TOxalIndexDefOption::Unique) << true << 1;
    }

    void indexDefinitionsMakeTheTablesIndexes()
    {
        QFETCH(int, options);
        QFETCH(int, defOptions);
        QFETCH(bool, unique);
        QFETCH(int, firstId);
        TOxalMemTable table;
        table.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
        table.addField(QStringLiteral("NAME"), TOxalFieldType::String, 20);
        // The index is defined before CreateTable, so that the table is created with it. The C++
        // side then appends rows and selects the index by name.
        QVERIFY2(run(QStringLiteral("M.IndexDefs.Add('IX', 'ID', %1); M.CreateTable; M.Open;").arg(options), nullptr,
                     &table),
                 qPrintable(m_script.error().text()));
        QCOMPARE(table.IndexDefs().size(), 1);
        QCOMPARE(int(table.IndexDefs().constFirst().options), defOptions);
        QVERIFY(table.isActive());
        QVERIFY(QueryUpdTestTable::appendRow(table, 1, QStringLiteral("Άλφα")));
        QVERIFY(QueryUpdTestTable::appendRow(table, 2, QStringLiteral("Βήτα")));
        QVERIFY(table.setIndexName(QStringLiteral("IX")));
        table.first();
        QCOMPARE(QueryUpdTestTable::field(table, "ID").asInteger(), firstId);
        // A second row with ID 1 tests uniqueness. A primary or unique index must refuse it, and
        // the plain index must accept it.
        QCOMPARE(QueryUpdTestTable::appendRow(table, 1, QStringLiteral("Γάμμα")), !unique);
    }

    // FindFirst applies the Filter text although Filtered is not switched on: 'G*' leads to Gamma,
    // row 3. Count is then 3 + 10 * 3 fields = 33. Fields counts from zero, so Fields[1] is NAME.
    void updatableQueryHasTheDataSetMembers()
    {
        QVERIFY2(run(QStringLiteral("L := TStringList.Create; Q.GetFieldNames(L); Text := L.CommaText; L.Free;\n"
                                    "Q.Filter := 'NAME = ''G*'''; Found := Q.FindFirst;\n"
                                    "Count := Q.FieldByName('ID').AsInteger + 10 * Q.FieldCount;\n"
                                    "Found2 := Q.Fields[1].AsString = 'Gamma';")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("ID,NAME,DATA"));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(m_script.variable(QStringLiteral("Found2")).toBoolean());
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 33);
    }

    // With X = 2 the query opens on Beta, so Text is "Beta:2". Locate with options 3 finds Gamma
    // from 'gam', as it ignores case and accepts a partial value. Transaction reads as nil because
    // none was assigned to P.
    void queryServesItsRowsAndText()
    {
        QVERIFY2(run(QStringLiteral("P.SQL.Text := 'select ID, NAME from T where ID >= :X order by ID';\n"
                                    "P.ParamByName('X').value := 2; P.Open;\n"
                                    "Text := P.FieldByName('NAME').AsString + ':' + P.Fields[0].AsString;\n"
                                    "Found := P.Locate('NAME', 'gam', 3); Count := P.Recordcount;\n"
                                    "Found2 := P.Transaction = nil;")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_query->SQL().join(QLatin1Char(' ')), QStringLiteral("select ID, NAME from T where ID >= :X order by ID"));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("Beta:2"));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(m_script.variable(QStringLiteral("Found2")).toBoolean());
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 2);
    }

    // A parameter kept across a new text is the new text's parameter.
    void parameterIsFoundAgainAfterTheTextChanges()
    {
        m_updatable->Close();
        // X is fetched while the first text is in place and is given its value only after the
        // second one is set. Opening on row 2 shows that the value reached the parameter of the
        // new text. An unknown name must raise an error that mentions it.
        QVERIFY2(run(QStringLiteral("Q.SQL.Text := 'select ID, NAME, DATA from T where ID = :X'; X := Q.ParamByName('X');\n"
                                    "Q.SQL.Text := 'select ID, NAME, DATA from T where ID = :X order by ID';\n"
                                    "X.value := 2; Q.Open; Count := Q.FieldByName('ID').AsInteger;\n"
                                    "try Q.ParamByName('NOPE'); except on E: EDatabaseError do Text := E.Message; end;"),
                     nullptr, nullptr, QStringLiteral("var X: TOxalDbParam;\n")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 2);
        QVERIFY2(m_script.variable(QStringLiteral("Text")).toString().contains(QStringLiteral("NOPE")),
                 qPrintable(m_script.variable(QStringLiteral("Text")).toString()));
    }

    // Covers a Before event that refuses an action on Q, and an After event together with a row
    // filter on P.
    void eventsOfBothQueries()
    {
        const QString routines =
            QStringLiteral("procedure Refuse(DataSet: TDataSet); begin raise Exception.Create('Όχι'); end;\n"
                           "procedure Opened(DataSet: TDataSet); begin Count := Count + 1; end;\n"
                           "procedure OnlyBeta(DataSet: TDataSet; var Accept: Boolean);\n"
                           "begin Accept := DataSet.FieldByName('NAME').AsString = 'Beta'; end;\n");
        m_query->setSQL({QStringLiteral("select ID, NAME from T order by ID")});
        // The exception raised in BeforePost reaches the script's own try around Q.Post, and the
        // record stays in edit state, so the script has to cancel it. On P, Opened adds 1 and the
        // filter leaves only Beta, which gives 1 + 10 * 1 = 11.
        QVERIFY2(run(QStringLiteral("Q.BeforePost := @Refuse; Q.First; Q.Edit; Q.FieldByName('NAME').AsString := 'X';\n"
                                    "try Q.Post; except on E: Exception do Text := E.Message; end;\n"
                                    "Found := Q.State = dsEdit; Q.Cancel;\n"
                                    "P.AfterOpen := @Opened; P.OnFilterRecord := @OnlyBeta; P.Filtered := True; P.Open;\n"
                                    "Count := Count + 10 * P.Recordcount;"),
                     nullptr, nullptr, routines),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("Όχι"));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 11);
    }

    // An exception raised inside an event routine must arrive at the Post call with its own class.
    // The third row depends on Count starting at 0, which makes 1 div Count a division by zero.
    void handlersFailureKeepsItsClass_data()
    {
        QTest::addColumn<QString>("raising");
        QTest::addColumn<QString>("caught");
        QTest::newRow("Exception") << "raise Exception.Create('Όχι')" << "Exception:Όχι";
        QTest::newRow("EConvertError") << "StrToInt('x')" << "EConvertError:'x' is not a valid integer value";
        QTest::newRow("EDivByZero") << "Count := 1 div Count" << "EDivByZero:Division by zero";
    }

    void handlersFailureKeepsItsClass()
    {
        QFETCH(QString, raising);
        QFETCH(QString, caught);
        const QString routines = QStringLiteral("procedure Refuse(DataSet: TDataSet); begin %1; end;\n").arg(raising);
        m_query->setSQL({QStringLiteral("select ID, NAME from T order by ID")});
        // The specific handlers stand before the general one, since Exception would also catch
        // their classes. They write a fixed class name, so the expected text appears only if the
        // matching branch was chosen; the last branch reports whatever class arrived.
        QVERIFY2(run(QStringLiteral("Q.BeforePost := @Refuse; Q.First; Q.Edit; Q.FieldByName('NAME').AsString := 'X';\n"
                                    "try Q.Post; except\n"
                                    "  on E: EConvertError do Text := 'EConvertError:' + E.Message;\n"
                                    "  on E: EDivByZero do Text := 'EDivByZero:' + E.Message;\n"
                                    "  on E: Exception do Text := E.ClassName + ':' + E.Message;\n"
                                    "end; Q.Cancel;"),
                     nullptr, nullptr, routines),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), caught);
    }

    // Setting Active to True starts the transaction and setting it to False ends it, so the script
    // needs no method call. The number 1 for IsolationLevel must arrive in C++ as
    // TOxalReadCommitted.
    void transactionByItsPublishedProperties()
    {
        QVERIFY2(run(QStringLiteral("T.Connection := Q.Connection; T.ReadOnly := True; T.IsolationLevel := 1;\n"
                                    "T.Active := True; Found := T.InTransaction; Found2 := T.Connection = Q.Connection;\n"
                                    "T.Active := False;")),
                 qPrintable(m_script.error().text()));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(m_script.variable(QStringLiteral("Found2")).toBoolean());
        QCOMPARE(m_transaction->Connection(), m_connection.get());
        QVERIFY(m_transaction->ReadOnly());
        QCOMPARE(m_transaction->IsolationLevel(), TOxalReadCommitted);
        QVERIFY(!m_transaction->Active());
    }

    // The cast itself raises, before the assignment takes place. UpdTransaction therefore has to
    // remain null afterwards.
    void objectOfTheWrongKindIsAScriptError()
    {
        QVERIFY2(run(QStringLiteral("try Q.UpdTransaction := TOxalTransaction(P);\n"
                                    "except on E: EInvalidCast do Text := E.ClassName; end;")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("EInvalidCast"));
        QVERIFY(!m_updatable->UpdTransaction());
    }

    // Builds its script by hand because run compiles and executes in one call, and here the query
    // has to be deleted between these two steps.
    void queryDeletedByTheProgramIsAnAccessViolation()
    {
        m_script.clear();
        m_script.addModule(m_module);
        m_script.addVariable(QStringLiteral("P"), QStringLiteral("TOxalQuery"), Oxal_ScriptObject(m_script, m_query.get()));
        m_script.setSource(QStringLiteral("begin\nP.Close;\nP.Open;\nend."));
        QVERIFY2(m_script.compile(), qPrintable(m_script.error().text()));
        // The compiled script still refers to P. Its first use of it, P.Close on the second line
        // of the source, has to fail with a script error that names that line.
        m_query.reset();
        QVERIFY(!m_script.execute());
        QVERIFY2(m_script.error().message.contains(QStringLiteral("Access violation")), qPrintable(m_script.error().text()));
        QCOMPARE(m_script.error().line, 2);
    }

    // Each event runs at its moment with the connection as Sender; a
    // Before… routine that raises stops the connecting.
    void connectionEventsAroundConnecting()
    {
        TOxalDbConnection other;
        // The routines from notifyRoutines call Mark, so the text that declares it comes first. In
        // the expected result, "BC-" means that BeforeConnect ran while Connected was still false,
        // and "AC+" that AfterConnect ran once it was true. A "?" would show a Sender other than
        // C.
        const QString routines = markRoutine(QStringLiteral("C"), QStringLiteral("C.Connected"))
                                 + notifyRoutines({"BC", "AC", "BD", "AD"});
        QVERIFY2(run(QStringLiteral("C.UsedLib := 3; C.DbFile := '%1';\n"
                                    "C.BeforeConnect := @BC; C.AfterConnect := @AC;\n"
                                    "C.BeforeDisconnect := @BD; C.AfterDisconnect := @AD;\n"
                                    "C.Connected := True; C.Connected := False;")
                         .arg(m_db.path()),
                     &other, nullptr, routines),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("BC-;AC+;BD+;AD-;"));
        QVERIFY(!other.Connected());
    }

    // A raising BeforeConnect stops the connecting; a raising
    // BeforeDisconnect does not stop the disconnecting. Either way the
    // script gets the routine's exception, and the connection ends closed.
    void raisingBeforeRoutineOfTheConnection_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("BeforeConnect") << "BeforeConnect";
        QTest::newRow("BeforeDisconnect") << "BeforeDisconnect";
    }

    void raisingBeforeRoutineOfTheConnection()
    {
        QFETCH(QString, event);
        TOxalDbConnection other;
        const QString routines =
            QStringLiteral("procedure Refuse(Sender: TObject); begin raise Exception.Create('Όχι σύνδεση'); end;\n");
        // The second argument puts the event's name in place of %2. With BeforeConnect the first
        // assignment raises and the second is skipped; with BeforeDisconnect the connection opens
        // and the second one raises. Found is read after the try, so it holds the final state in
        // both cases.
        QVERIFY2(run(QStringLiteral("C.UsedLib := 3; C.DbFile := '%1'; C.%2 := @Refuse;\n"
                                    "try C.Connected := True; C.Connected := False;\n"
                                    "except on E: Exception do Text := E.Message; end;\n"
                                    "Found := C.Connected;")
                         .arg(m_db.path(), event),
                     &other, nullptr, routines),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("Όχι σύνδεση"));
        QVERIFY(!m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(!other.Connected());
    }

    // The four marks all end in "-": OnBeforeStart runs before the transaction counts as started,
    // and the two After events run when it has already ended. Two starts are needed to see both a
    // commit and a rollback.
    void transactionEventsAroundStartCommitAndRollBack()
    {
        const QString routines = markRoutine(QStringLiteral("T"), QStringLiteral("T.InTransaction"))
                                 + notifyRoutines({"BS", "AC", "AR"});
        QVERIFY2(run(QStringLiteral("T.OnBeforeStart := @BS; T.OnAfterCommit := @AC; T.OnAfterRollBack := @AR;\n"
                                    "T.StartTransaction; T.Commit; T.StartTransaction; T.RollBack;"),
                     nullptr, nullptr, routines),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("BS-;AC-;BS-;AR-;"));
        QVERIFY(!m_transaction->Active());
    }

    // The exception has to stop StartTransaction before anything starts and still reach the
    // script's try. Both the script and the C++ object must then report no transaction.
    void onBeforeStartThatRaisesStartsNothing()
    {
        const QString routines =
            QStringLiteral("procedure Refuse(Sender: TObject); begin raise Exception.Create('Όχι τώρα'); end;\n");
        QVERIFY2(run(QStringLiteral("T.OnBeforeStart := @Refuse;\n"
                                    "try T.StartTransaction; except on E: Exception do Text := E.Message; end;\n"
                                    "Found := T.InTransaction;"),
                     nullptr, nullptr, routines),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("Όχι τώρα"));
        QVERIFY(!m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(!m_transaction->Active());
    }

    // The script works on the C++ object's own list: an entry added there appears in Params after
    // the one set in C++, and index 0 still gives the first.
    void transactionParamsAreKept()
    {
        m_transaction->Params = {QStringLiteral("isc_tpb_wait")};
        QVERIFY2(run(QStringLiteral("T.Params.Add('isc_tpb_nowait'); Count := T.Params.Count; Text := T.Params[0];")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_transaction->Params, (QStringList{"isc_tpb_wait", "isc_tpb_nowait"}));
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 2);
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("isc_tpb_wait"));
    }

    // The routines get the query's rows before and after they are read again.
    void refreshEventsAroundTheReread()
    {
        const QString routines = QStringLiteral(
            "procedure BR(DataSet: TDataSet); begin Found := DataSet = P.DataSet; Count := DataSet.RecordCount; end;\n"
            "procedure AR(DataSet: TDataSet); begin Found2 := DataSet = P.DataSet; "
            "Count := 10 * Count + DataSet.RecordCount; end;\n");
        // The script only attaches the routines and opens the query; Refresh is called later from
        // C++. The routines then run in the finished script, whose variables are still there to be
        // changed and read.
        QVERIFY2(run(QStringLiteral("P.BeforeRefresh := @BR; P.AfterRefresh := @AR; P.Open;"), nullptr, nullptr,
                     routines),
                 qPrintable(m_script.error().text()));
        m_db.run(QStringLiteral("insert into T (ID, NAME) values (4, 'Delta')"));
        // The row added above is not among P's rows until this call. BR sees 3 and AR sees 4, so
        // Count is 10 * 3 + 4 = 34.
        m_query->Refresh();
        // No script code surrounds the C++ call to catch a failure in the routines, so the
        // script's error has to be checked separately.
        QVERIFY(m_script.error().isEmpty());
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 34);
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(m_script.variable(QStringLiteral("Found2")).toBoolean());
    }

    // The routine's Action decides: daFail raises the refusal, daAbort
    // raises EAbort, daRetry runs the edit again (here allowed by then).
    void editErrorFollowsTheAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caught");
        QTest::addColumn<bool>("editing");
        QTest::newRow("daFail") << "daFail" << "EDatabaseError:the dataset is read-only" << false;
        QTest::newRow("daAbort") << "daAbort" << "EAbort:Operation aborted" << false;
        QTest::newRow("daRetry") << "daRetry" << "" << true;
    }

    void editErrorFollowsTheAction()
    {
        QFETCH(QString, action);
        QFETCH(QString, caught);
        QFETCH(bool, editing);
        // Being read-only makes P.Edit fail, which is what fires OnEditError.
        m_query->setReadOnly(true);
        m_query->Open();
        QVERIFY2(run(QStringLiteral("P.OnEditError := @Failed;\n"
                                    "try P.Edit; except on E: Exception do Text2 := E.ClassName + ':' + E.Message; end;\n"
                                    "Found2 := P.DataSet.State = dsEdit;"),
                     nullptr, nullptr, errorRoutine(action)),
                 qPrintable(m_script.error().text()));
        // The routine must run exactly once, also for daRetry: it allows editing before it
        // answers, so the second attempt succeeds and does not call it again.
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 1);
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("the dataset is read-only"));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QCOMPARE(m_script.variable(QStringLiteral("Text2")).toString(), caught);
        QCOMPARE(m_script.variable(QStringLiteral("Found2")).toBoolean(), editing);
    }

    // NAME is made a required field on the opened rows, so posting it cleared is refused. The
    // routine and, because it answers daFail, the script's except branch must both get the same
    // message, and the record stays in edit state.
    void postErrorGetsTheRefusal()
    {
        m_query->setSQL({QStringLiteral("select ID, NAME from T order by ID")});
        m_query->Open();
        m_query->DataSet()->fieldByName(QStringLiteral("NAME")).setRequired(true);
        QVERIFY2(run(QStringLiteral("P.OnPostError := @Failed; P.First; P.Edit; P.FieldByName('NAME').Clear;\n"
                                    "try P.Post; except on E: EDatabaseError do Text2 := E.Message; end;\n"
                                    "Found2 := P.DataSet.State = dsEdit;"),
                     nullptr, nullptr, errorRoutine(QStringLiteral("daFail"))),
                 qPrintable(m_script.error().text()));
        const QString refusal = QStringLiteral("Field 'NAME' must have a value");
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 1);
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), refusal);
        QCOMPARE(m_script.variable(QStringLiteral("Text2")).toString(), refusal);
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(m_script.variable(QStringLiteral("Found2")).toBoolean());
    }

    // Scripts reach no delete of the plain query; the program's delete raises it.
    void deleteErrorGetsTheRefusal()
    {
        m_query->setReadOnly(true);
        m_query->Open();
        QVERIFY2(run(QStringLiteral("P.OnDeleteError := @Failed;"), nullptr, nullptr,
                     errorRoutine(QStringLiteral("daFail"))),
                 qPrintable(m_script.error().text()));
        // Called from C++, the refused delete returns false, although the routine answers daFail.
        // All three rows must still be there.
        QVERIFY(!m_query->Delete());
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 1);
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("the dataset is read-only"));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QCOMPARE(m_query->RecordCount(), 3);
    }

    // Params follows the order in which the names appear in the text, so LO is 0 and HI is 1, and
    // ParamByName finds 'hi' whatever its case. Two parameters and the rows 2 and 3 give 10 * 2 +
    // 2 = 22. Parameters is a separate list that stays empty. A wrong index and an unknown name
    // both raise EDatabaseError.
    void paramListsGiveTheStatementsParameters()
    {
        QVERIFY2(run(QStringLiteral("P.SQL.Text := 'select ID from T where ID >= :LO and ID <= :HI order by ID';\n"
                                    "P.Params[0].value := 2; P.Params.ParamByName('hi').value := 3; P.Open;\n"
                                    "Count := 10 * P.Params.Count + P.Recordcount;\n"
                                    "Text := P.Params[0].Name + ',' + P.Params.Items[1].Name + '=' + VarToStr(P.Params[1].value);\n"
                                    "Found := P.Parameters.Count = 0;\n"
                                    "try X := P.Params[2]; except on E: EDatabaseError do Text2 := E.Message; end;\n"
                                    "try X := P.Params.ParamByName('NOPE'); except on E: EDatabaseError do "
                                    "Text2 := Text2 + '|' + E.Message; end;"),
                     nullptr, nullptr, QStringLiteral("var X: TOxalDbParam;\n")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 22);
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("LO,HI=3"));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QCOMPARE(m_script.variable(QStringLiteral("Text2")).toString(),
                 QStringLiteral("List index out of bounds (2)|Parameter 'NOPE' not found"));
    }

    void assigningParamsCopiesTheValues()
    {
        TOxalQuery source;
        source.setConnection(m_connection.get());
        // The names stand in the opposite order to those in P's text, to show that values are
        // matched by name. Matching by position would give LO = 3 and HI = 1 and no rows; by name
        // the range is 1 to 3 and all three rows come back.
        source.setSQL({QStringLiteral("select ID from T where ID = :HI or ID = :LO")});
        source.ParamByName(QStringLiteral("LO"))->setValue(1);
        source.ParamByName(QStringLiteral("HI"))->setValue(3);
        m_query->setSQL({QStringLiteral("select ID from T where ID >= :LO and ID <= :HI")});
        QVERIFY2(run(QStringLiteral("P.Params := C2.Params; P.Open; Count := P.Recordcount;"), nullptr, nullptr, {},
                     &source),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 3);
    }

private:
    // Mark(Name, Sender): adds Name, "?" when Sender is not `sender`, and
    // "+" or "-" by `state` at that moment.
    static QString markRoutine(const QString &sender, const QString &state)
    {
        return QStringLiteral("procedure Mark(const Name: string; Sender: TObject);\n"
                              "begin Text := Text + Name; if Sender <> %1 then Text := Text + '?';\n"
                              "if %2 then Text := Text + '+;' else Text := Text + '-;'; end;\n")
            .arg(sender, state);
    }

    // Writes one event routine for each name. "BC" becomes a procedure BC that calls Mark('BC',
    // Sender), since arg replaces both places marked %1. The result compiles only together with
    // the text of markRoutine.
    static QString notifyRoutines(std::initializer_list<const char *> names)
    {
        QString routines;
        for (const char *name : names)
            routines += QStringLiteral("procedure %1(Sender: TObject); begin Mark('%1', Sender); end;\n")
                            .arg(QLatin1StringView(name));
        return routines;
    }

    // Failed: counts its calls, keeps the message and whether it got the
    // query's rows, and answers `action`; a retry first allows editing.
    static QString errorRoutine(const QString &action)
    {
        // ReadOnly is cleared before the routine returns, as the retry follows its answer. The
        // text refers to P directly, so the routine suits only events of that query.
        return QStringLiteral("procedure Failed(DataSet: TDataSet; E: EDatabaseError; var Action: TDataAction);\n"
                              "begin Count := Count + 1; Text := E.Message; Found := DataSet = P.DataSet;\n"
                              "Action := %1; if Action = daRetry then P.ReadOnly := False; end;\n")
            .arg(action);
    }

    // Returns false both when the script does not compile and when it fails while running;
    // m_script.error() tells which. The script is kept afterwards, so tests can read its variables
    // and attached events can still call its routines until the next call clears it.
    bool run(const QString &body, TOxalDbConnection *connection = nullptr, TOxalMemTable *table = nullptr,
             const QString &routines = {}, TOxalQuery *otherQuery = nullptr)
    {
        m_script.clear();
        m_script.addModule(m_module);
        const auto object = [this](QObject *pointer) { return Oxal_ScriptObject(m_script, pointer); };
        // The names are bound again on each call because init replaces the objects for every test.
        // C, M and C2 stand for objects that a test passes in itself.
        m_script.addVariable(QStringLiteral("Q"), QStringLiteral("TOxalQueryUpd"), object(m_updatable.get()));
        m_script.addVariable(QStringLiteral("P"), QStringLiteral("TOxalQuery"), object(m_query.get()));
        m_script.addVariable(QStringLiteral("T"), QStringLiteral("TOxalTransaction"), object(m_transaction.get()));
        m_script.addVariable(QStringLiteral("C"), QStringLiteral("TOxalDbConnection"), object(connection));
        m_script.addVariable(QStringLiteral("M"), QStringLiteral("TOxalMemTable"), object(table));
        m_script.addVariable(QStringLiteral("C2"), QStringLiteral("TOxalQuery"), object(otherQuery));
        for (const char *name : {"Found", "Found2"})
            m_script.addVariable(QLatin1StringView(name), QStringLiteral("Boolean"), false);
        for (const char *name : {"Text", "Text2"})
            m_script.addVariable(QLatin1StringView(name), QStringLiteral("string"));
        // Count starts from 0 on each run. Routines that add to it and the division by zero test
        // rely on that.
        m_script.addVariable(QStringLiteral("Count"), QStringLiteral("Integer"), 0);
        // The routines go between the var section and the main block, so a test can also pass a
        // further var declaration there. Giving both texts to one arg call replaces them in a
        // single pass, so a "%2" inside the routines would not be taken for the place of the body.
        m_script.setSource(QStringLiteral("var B: TBookmark; L: TStringList;\n%1begin\n%2\nend.").arg(routines, body));
        return m_script.compile() && m_script.execute();
    }

    // Members are destroyed in reverse order, so the database objects go before the script, and
    // the script goes before the module that was added to it.
    TDirectDbFixture m_db;
    TOxalDb_Functions m_module;
    TOxalScript m_script;
    std::unique_ptr<TOxalDbConnection> m_connection;
    std::unique_ptr<TOxalQueryUpd> m_updatable;
    std::unique_ptr<TOxalQuery> m_query;
    std::unique_ptr<TOxalTransaction> m_transaction;
};

// Supplies the main function that runs the test class. The moc output is included below it because
// a class with Q_OBJECT that is defined in a source file needs its generated code in the same
// file.
QTEST_MAIN(TstDbRtti)
#include "tst_DbRtti.moc"
