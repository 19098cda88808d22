// The database roads of the script window, run against a real server whose
// embedded database file the window's direct connection shares: the office
// database's sets (RTC_), the client queries through the server, and a second
// database of the script's choice (RTO_), with their helper functions.

#include "Oxal_DbRtti.h"
#include "Oxal_KbmDbRtii.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DbConnection.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplScriptFormF.h>
#include <Vell_EditorFrame.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Created in the second database by initTestCase and absent from the office database, so an id
// drawn from it can only come from the script's own connection.
const QString otherGenerator = u"GEN_OTHER_ID"_s;
// A generator set to 41 hands out 42 on its first step of one, which is the id the test of new ids
// expects.
constexpr int otherGeneratorStart = 41;
// Marks the direct connection among all attachments to the office database. It takes effect only
// when a test writes it into the ini file before the window opens.
const QString directUser = u"SCRIPT_DIRECT"_s;

// The run's own lines of the Results page, without START and FINISH.
QStringList scriptLines(const TScriptFormF &form)
{
    // Empty lines are dropped by the split, so a script that has to show an empty value wraps it
    // in brackets or puts a separator beside it, as in "[]" or "0|".
    QStringList lines;
    for (const QString &line : form.ResMemo->toPlainText().split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.contains(u" START  SCRIPT <"_s) && !line.contains(u" FINISH SCRIPT <"_s))
            lines << line;
    }
    return lines;
}

} // namespace

// Runs scripts in a real script window and compares the Results page with what the server or the
// database file says independently. Office, workstation, main form and second database are built
// once and shared by all tests, while the window and the message recorder are renewed around each
// one. Rows and generator values therefore outlive a test, and tests that write to the office
// settings keep to the section SCRIPT_ROADS.
class TestScriptDbRoads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init and cleanup around every test function and around every data row of one,
    // so each row starts with a newly opened window.
    void init();
    void cleanup();

    void secondRunFindsTheSetsAsTheFirstLeftThem();
    void officeGeneralSetsAreReadOnlyOtherOnesWritable();
    void newIdsComeFromEachDatabasesGenerator();
    void unknownGeneratorIsAScriptError_data();
    void unknownGeneratorIsAScriptError();
    void generatorSetToTheLargestValue();
    void multiUpdWritesAndReportsTheDatabasesRefusal();
    void currentRowWrites_data();
    void currentRowWrites();
    void restoredSetHasNoPendingChange_data();
    void restoredSetHasNoPendingChange();
    void productSetsKnowTheirTables();
    void databaseFailureEndsTheRunAtItsLine();
    void officePasswordStaysHiddenAndClosingDetaches();
    void demoScriptRunsInTheRunOnlyScreen();

private:
    TApplScriptFormF *open(int attribute = TScriptFormF::EditorAttr);
    void closeWindow();
    // Runs the script in the window; false when the run did not finish.
    bool run(const QString &body, const QString &declarations = QString());
    // Holds the text of the latest run only, since run() empties the memo before it starts.
    QString runFailure() const { return m_form->EMemo->toPlainText(); }
    // Script text that points OtherDb at the second database and connects it. It has to come
    // before the first use of an RTO_ name in a body.
    QString otherDbLine() const { return u"OtherDb.DbFile := '%1'; OtherDb.Connected := True;"_s.arg(m_otherDb); }
    int directAttachments();
    QStringList serverIniVars(const QString &section);

    // Declared before the workstation that is built on it, so C++ destroys the workstation first
    // and the office last.
    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_client;
    QTemporaryDir m_dir;
    QString m_otherDb;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // A QPointer turns null when the window is deleted elsewhere, which lets closeWindow() run
    // twice in one test without touching a dead form.
    QPointer<TApplScriptFormF> m_form;
    // The test keeps its own reference to both modules because cleanupTestCase needs the same
    // pointers again to unregister them.
    std::shared_ptr<const TOxalScriptModule> m_dbModule = std::make_shared<const TOxalDb_Functions>();
    std::shared_ptr<const TOxalScriptModule> m_kbmModule = std::make_shared<const TOxalKbmDb_Functions>();
};

void TestScriptDbRoads::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_client = std::make_unique<TTestWorkstation>(m_office);
    QVERIFY(m_client->logInAsAdmin());
    TDateTime serverNow = 0;
    QVERIFY(m_client->dm.Get_AS_Info(QVariant(), serverNow));
    // The window's direct connection and the test's own queries must reach one and the same file.
    // If the server reported another path, later comparisons would look at two databases.
    QCOMPARE(m_client->info.A_S_Info.AS_SQLFile, m_office.databasePath());

    TOxal_ApplInfo &info = m_client->info;
    // The globals point into the workstation object, so they are set only after the login and are
    // cleared again in cleanupTestCase before that object goes away.
    Appl_Info = &info;
    User_Info = &m_client->user;
    info.Appl_DataModule = &m_client->dm;
    // All paths lead into the temporary directory, so no settings of the machine running the tests
    // are read or changed, and a test can supply its own ini file.
    info.FilesInfo->Appl_Path = m_dir.filePath(u"Appl"_s) + u'/';
    info.FilesInfo->Private_Path = m_dir.filePath(u"Private"_s) + u'/';
    info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    info.FilesInfo->IniFName = m_dir.filePath(u"Tavrion.ini"_s);
    QDir().mkpath(info.FilesInfo->Private_Path);
    Init_GlWindArray();
    m_main = std::make_unique<TOxalMainFormF>();
    m_main->resize(1000, 700);
    info.MainForm = m_main.get();
    m_main->show();
    Oxal_RegisterScriptModule(m_kbmModule);
    Oxal_RegisterScriptModule(m_dbModule);

    // The script's other database: a generator and a table of its own.
    m_otherDb = m_dir.filePath(u"other.fdb"_s);
    TOxalFbAttachment other = TOxalFbAttachment::create(m_otherDb);
    // Every statement gets a transaction of its own and is committed at once, because Firebird
    // makes a new table or generator usable only after the commit. The insert and the "set
    // generator" would fail in the transaction that created their objects.
    for (const QString &statement :
         {u"create table T_OTHER (OTH_ID integer not null primary key, OTH_NAME varchar(40))"_s,
          u"create generator %1"_s.arg(otherGenerator),
          u"set generator %1 to %2"_s.arg(otherGenerator).arg(otherGeneratorStart),
          u"insert into T_OTHER (OTH_ID, OTH_NAME) values (1, 'Πρώτη')"_s}) {
        TOxalFbTransaction transaction(other);
        Oxal_FbExecute(transaction, statement);
        transaction.commit();
    }
}

void TestScriptDbRoads::cleanupTestCase()
{
    Oxal_UnregisterScriptModule(m_dbModule.get());
    Oxal_UnregisterScriptModule(m_kbmModule.get());
    // The main form goes while the global pointers are still set, so code that runs during its
    // destruction can still reach them.
    m_main.reset();
    Appl_Info = nullptr;
    User_Info = nullptr;
}

void TestScriptDbRoads::init()
{
    // The recorder exists before the window opens, so its count starts at zero for this test and
    // includes messages raised while opening.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Cleared before the test and not after it, so that rows left by a test that stopped halfway
    // cannot collide with the fixed ids, such as 95001 or 95200, used below.
    m_office.execute(u"delete from T_DBINI where INI_SECTION = 'SCRIPT_ROADS'"_s);
    QVERIFY(open());
}

void TestScriptDbRoads::cleanup()
{
    closeWindow();
    // Without this the connection settings written by the password test would apply to the next
    // window too. When no test wrote the file, the removal simply does nothing.
    QFile::remove(Appl_Info->FilesInfo->IniFName);
    m_messages.reset();
}

TApplScriptFormF *TestScriptDbRoads::open(int attribute)
{
    Vell_ShowApplScript(attribute);
    // The window is looked up by its kind after it is shown. A missing window or one of another
    // class gives null, which the callers catch with QVERIFY(open()).
    m_form = qobject_cast<TApplScriptFormF *>(Find_WindowForm(TApplScriptFormF::WindowKind, 0));
    return m_form;
}

void TestScriptDbRoads::closeWindow()
{
    if (m_form) {
        m_form->immed_exit = true;
        m_form->CloseWindow();
    }
    // A deletion requested with deleteLater would otherwise wait for the event loop, which does
    // not run here. Sending the deferred deletes now means the window and its connection are gone
    // when this method returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Null by now if the deferred deletion took the form, and deleting null does nothing. A form
    // that survived is deleted directly.
    delete m_form;
}

bool TestScriptDbRoads::run(const QString &body, const QString &declarations)
{
    // Both memos are emptied first, so the FINISH line looked for below and any error text belong
    // to this run and not to an earlier one in the same window.
    m_form->ResMemo->clear();
    m_form->EMemo->clear();
    m_form->CurrentFrame()->setPlainText(u"%1\nbegin\n%2\nend."_s.arg(declarations, body));
    m_form->DoRunLExecute();
    return m_form->ResMemo->toPlainText().contains(u" FINISH SCRIPT <"_s);
}

// The attachments of the direct connection's user to the office database.
int TestScriptDbRoads::directAttachments()
{
    const TOxalTableImage rows =
        m_office.query(u"select count(*) from MON$ATTACHMENTS where MON$USER = ?"_s, {directUser});
    // value(0) yields an empty default instead of failing on a missing row, so a query without a
    // result counts as 0 attachments.
    return rows.rows.value(0).value(0).toInt();
}

// What the server reads of a section, through the user's session.
QStringList TestScriptDbRoads::serverIniVars(const QString &section)
{
    TOxalKbmClientQuery query;
    // The query has to be assigned to the data module before it opens, since that ties it to the
    // logged-in session. It thus sees what another user of the server would see, not what a script
    // set holds in memory.
    m_client->dm.Assign_Queries({&query});
    query.setSQL(u"select INI_VAR from T_DBINI where INI_SECTION = ? order by INI_ID"_s);
    query.setParams({section});
    query.OxalOpen();
    QStringList vars;
    for (query.first(); !query.eof(); query.next())
        vars << query.fieldByName(u"INI_VAR"_s).asString();
    return vars;
}

void TestScriptDbRoads::secondRunFindsTheSetsAsTheFirstLeftThem()
{
    const TOxalTableImage ids = m_office.query(u"select INI_ID from T_DBINI order by INI_ID"_s);
    // The script stops on the third row, so fewer than three rows would make the comparison
    // meaningless.
    QVERIFY(ids.rows.size() >= 3);
    QVERIFY2(run(u"RTC_CONNECT;\n"
                 "RTC_RQ1.SQL.Text := 'select INI_ID from T_DBINI order by INI_ID';\n"
                 "RTC_RQ1.Open;\n"
                 "RTC_RQ1.Next; RTC_RQ1.Next;"_s),
             qPrintable(runFailure()));
    // The second run neither connects nor opens anything. It can print an id only if the set
    // stayed open between runs with its cursor in place: the first row plus two Next calls is
    // index 2.
    QVERIFY2(run(u"if RTC_RQ1.Active then\n"
                 "  ResMemo.Lines.Add(IntToStr(RTC_RQ1.FieldByName('INI_ID').AsInteger));"_s),
             qPrintable(runFailure()));
    QCOMPARE(scriptLines(*m_form), QStringList{ids.rows.at(2).at(0).toString()});
}

void TestScriptDbRoads::officeGeneralSetsAreReadOnlyOtherOnesWritable()
{
    // The refused Edit is caught inside the script, so the run goes on to the second database.
    // There the set is edited and posted, and OtherDb_CreateDataSets is called again on purpose:
    // the changed name must still be readable, which shows that the call does not replace existing
    // sets.
    QVERIFY2(run(u"RTC_GQ1.SQL.Text := 'select INI_ID, INI_VALUE from T_DBINI';\n"
                 "RTC_GQ1.Open;\n"
                 "try\n"
                 "  RTC_GQ1.Edit;\n"
                 "  ResMemo.Lines.Add('office: editing');\n"
                 "except\n"
                 "  on E: EDatabaseError do ResMemo.Lines.Add('office: refused');\n"
                 "end;\n"_s
                 + otherDbLine() +
                 u"\nRTO_GQ1.SQL.Text := 'select OTH_ID, OTH_NAME from T_OTHER';\n"
                 "RTO_GQ1.Open;\n"
                 "RTO_GQ1.Edit;\n"
                 "RTO_GQ1.FieldByName('OTH_NAME').AsString := 'Αλλαγμένη';\n"
                 "RTO_GQ1.Post;\n"
                 "OtherDb_CreateDataSets;\n"
                 "ResMemo.Lines.Add('other: ' + RTO_GQ1.FieldByName('OTH_NAME').AsString);"_s),
             qPrintable(runFailure()));
    QCOMPARE(scriptLines(*m_form), (QStringList{u"office: refused"_s, u"other: Αλλαγμένη"_s}));
}

void TestScriptDbRoads::newIdsComeFromEachDatabasesGenerator()
{
    // arg() binds to the literal alone, so the database path inside otherDbLine() is not searched
    // for placeholders.
    QVERIFY2(run(otherDbLine() + u"\nResMemo.Lines.Add(IntToStr(RTO_GetNewRecID('%1')));"_s.arg(otherGenerator)),
             qPrintable(runFailure()));
    QCOMPARE(scriptLines(*m_form), QStringList{QString::number(otherGeneratorStart + 1)});
    // Drawing an id from the second database must not open the office's direct connection as a
    // side effect.
    QVERIFY(!m_form->ApplDb->Connected());

    // Server and script have to draw from one generator, one step each. If the server gets 10
    // here, the script must print 11 and the next call to the server must return 12.
    const int serverId = m_client->dm.Get_NewRec_ID(u"GEN_INI_ID"_s, 1);
    QVERIFY(serverId > 0);
    QVERIFY2(run(u"ResMemo.Lines.Add(IntToStr(RTC_GetNewRecID('GEN_INI_ID')));"_s), qPrintable(runFailure()));
    QCOMPARE(scriptLines(*m_form), QStringList{QString::number(serverId + 1)});
    QCOMPARE(m_client->dm.Get_NewRec_ID(u"GEN_INI_ID"_s, 1), serverId + 2);
}

void TestScriptDbRoads::unknownGeneratorIsAScriptError_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("office, no such generator") << u"RTC_GetNewRecID('GEN_X')"_s;
    // In Pascal a doubled quote stands for one, so the name that arrives is GEN_INI_ID' from
    // RDB$DATABASE --. Pasted into a statement it could still reach the real generator; the test
    // wants it treated as an unknown name.
    QTest::newRow("office, a quote in the name") << u"RTC_GetNewRecID('GEN_INI_ID'') from RDB$DATABASE --')"_s;
    QTest::newRow("office, SQL in the name") << u"RTC_GetNewRecID('GEN_INI_ID, 1000')"_s;
    // This generator exists in the office database but not in the second one, so the row also
    // proves that RTO_ names do not fall back to the office.
    QTest::newRow("other, no such generator") << u"RTO_GetNewRecID('GEN_INI_ID')"_s;
}

void TestScriptDbRoads::unknownGeneratorIsAScriptError()
{
    QFETCH(QString, call);
    const int before = m_client->dm.Get_NewRec_ID(u"GEN_INI_ID"_s, 1);
    QVERIFY2(run(otherDbLine() + u"\ntry\n  ResMemo.Lines.Add(IntToStr(%1));\n"
                                 "except\n  on E: EDatabaseError do ResMemo.Lines.Add('error: ' + E.Message);\nend;"_s.arg(call)),
             qPrintable(runFailure()));
    const QStringList lines = scriptLines(*m_form);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(u"error: Generator '"_s), qPrintable(lines.first()));
    // The failed call must not have moved the real generator. If before was 20, the next id has to
    // be 21; a hidden step would give 22 or, for the name with 1000 in it, a far larger number.
    QCOMPARE(m_client->dm.Get_NewRec_ID(u"GEN_INI_ID"_s, 1), before + 1);
}

void TestScriptDbRoads::generatorSetToTheLargestValue()
{
    const int largest = m_office.query(u"select max(INI_ID) from T_DBINI"_s).rows.first().first().toInt();
    // The generator takes the value the query returns, and the next id is one above it. With a
    // largest id of 30 it is set to 530 and the next id is 531, that is largest + 501.
    m_form->ApplDb_Update_Generator(u"GEN_INI_ID"_s, u"select max(INI_ID) + 500 from T_DBINI"_s);
    QCOMPARE(m_client->dm.Get_NewRec_ID(u"GEN_INI_ID"_s, 1), largest + 501);
    // No row has a negative id, so max() returns null. The generator then counts as 0 and the next
    // id is 1.
    m_form->ApplDb_Update_Generator(u"GEN_INI_ID"_s, u"select max(INI_ID) from T_DBINI where INI_ID < 0"_s);
    QCOMPARE(m_client->dm.Get_NewRec_ID(u"GEN_INI_ID"_s, 1), 1);
    QVERIFY_THROWS_EXCEPTION(std::exception, m_form->ApplDb_Update_Generator(u"GEN_X"_s, u"select 5 from RDB$DATABASE"_s));
    // Puts the generator back on the largest stored id. Left near 1, it would hand later callers
    // ids that are already taken.
    m_form->ApplDb_Update_Generator(u"GEN_INI_ID"_s, u"select max(INI_ID) from T_DBINI"_s);
}

void TestScriptDbRoads::multiUpdWritesAndReportsTheDatabasesRefusal()
{
    // Appends one row to the open set without writing it. The chained arg() calls fill the id
    // first and then the variable name.
    const QString addRow = u"RTC_UpdQ1.Append;\n"
                           "RTC_UpdQ1.FieldByName('INI_ID').AsInteger := %1;\n"
                           "RTC_UpdQ1.FieldByName('INI_SECTION').AsString := 'SCRIPT_ROADS';\n"
                           "RTC_UpdQ1.FieldByName('INI_VAR').AsString := '%2';\n"
                           "RTC_UpdQ1.FieldByName('INI_VALUE').AsString := 'Τιμή';\n"
                           "RTC_UpdQ1.Post;\n"_s;
    // The first RTC_MultiUpd writes two new rows and leaves an empty description. A third row then
    // reuses id 95001, which the set accepts but the database refuses. The row stays pending after
    // that, so the last call, with True, meets the same refusal and raises it as an exception
    // instead of returning a code.
    QVERIFY2(run(u"RTC_CONNECT;\n"
                 "RTC_UpdQ1.SQL.Text := 'select * from T_DBINI where INI_SECTION = ''SCRIPT_ROADS''';\n"
                 "RTC_UpdQ1.UpDTable := 'T_DBINI';\n"
                 "RTC_UpdQ1.KeyFields := 'INI_ID';\n"
                 "RTC_UpdQ1.Open;\n"_s
                 + addRow.arg(95001).arg(u"ALPHA"_s) + addRow.arg(95002).arg(u"BETA"_s)
                 + u"ResMemo.Lines.Add(IntToStr(RTC_MultiUpd([RTC_UpdQ1])) + '|' + RTC_ResDescr);\n"_s
                 + addRow.arg(95001).arg(u"GAMMA"_s)
                 + u"n := RTC_MultiUpd([RTC_UpdQ1]);\n"
                   "ResMemo.Lines.Add(BoolToStr(n <> 0, True) + '|' + RTC_ResDescr);\n"
                   "try\n"
                   "  RTC_MultiUpd([RTC_UpdQ1], True);\n"
                   "  ResMemo.Lines.Add('not raised');\n"
                   "except\n"
                   "  on E: Exception do ResMemo.Lines.Add('raised|' + E.Message);\n"
                   "end;"_s,
                 u"var n: Integer;"_s),
             qPrintable(runFailure()));
    // The database's message may take several lines.
    const QString results = scriptLines(*m_form).join(u'\n');
    QVERIFY2(results.startsWith(u"0|\nTrue|"_s), qPrintable(results));
    // Read through the server's own session: the two good rows are committed and the refused GAMMA
    // left no trace.
    QCOMPARE(serverIniVars(u"SCRIPT_ROADS"_s), (QStringList{u"ALPHA"_s, u"BETA"_s}));
    // The prefix "0|", a line break and "True|" make 2 + 1 + 5 = 8 characters. What follows, up to
    // the line with "raised|", is the database's message.
    const QString refusal = results.section(u"\nraised|"_s, 0, 0).mid(8);
    QVERIFY2(refusal.contains(u"PRIMARY or UNIQUE KEY"_s, Qt::CaseInsensitive) && refusal.contains(u"95001"_s),
             qPrintable(refusal));
    // Comparing the whole text proves that the returned description and the exception carry
    // exactly the same message.
    QCOMPARE(results, u"0|\nTrue|"_s + refusal + u"\nraised|"_s + refusal);
    QVERIFY(m_messages->count() >= 1);
}

void TestScriptDbRoads::currentRowWrites_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("written");
    QTest::newRow("insert of a new row") << false << u"RTC_MultiUpdCurrData_AsInsert"_s << true;
    // The one refused case: an insert of an id that already exists breaks the primary key, so the
    // old value must remain.
    QTest::newRow("insert of a stored row") << true << u"RTC_MultiUpdCurrData_AsInsert"_s << false;
    QTest::newRow("update of a stored row") << true << u"RTC_MultiUpdCurrData_AsUpdate"_s << true;
    QTest::newRow("either, new row") << false << u"RTC_MultiUpdCurrData"_s << true;
    QTest::newRow("either, stored row") << true << u"RTC_MultiUpdCurrData"_s << true;
}

// The current row as the set holds it, whatever its delta says.
void TestScriptDbRoads::currentRowWrites()
{
    QFETCH(bool, stored);
    QFETCH(QString, function);
    QFETCH(bool, written);
    // The row is stored behind the window's back before the set opens, so the set loads it as an
    // unchanged row. The section was emptied in init(), which makes it the only row and therefore
    // the current one for Edit.
    if (stored)
        m_office.execute(u"insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE) "
                         "values (95200, 'SCRIPT_ROADS', 'CURRENT', 'Παλιά')"_s);
    const QString placeRow = stored ? u"RTC_UpdQ3.Edit;\n"_s
                                    : u"RTC_UpdQ3.Append;\n"
                                      "RTC_UpdQ3.FieldByName('INI_ID').AsInteger := 95200;\n"
                                      "RTC_UpdQ3.FieldByName('INI_SECTION').AsString := 'SCRIPT_ROADS';\n"
                                      "RTC_UpdQ3.FieldByName('INI_VAR').AsString := 'CURRENT';\n"_s;
    QVERIFY2(run(u"RTC_UpdQ3.SQL.Text := 'select * from T_DBINI where INI_SECTION = ''SCRIPT_ROADS''';\n"
                 "RTC_UpdQ3.UpDTable := 'T_DBINI'; RTC_UpdQ3.KeyFields := 'INI_ID';\n"
                 "RTC_UpdQ3.Open;\n"_s
                 + placeRow
                 + u"RTC_UpdQ3.FieldByName('INI_VALUE').AsString := 'Νέα';\n"
                   "RTC_UpdQ3.Post;\n"
                   "ResMemo.Lines.Add(BoolToStr(%1([RTC_UpdQ3]) = 0, True));"_s.arg(function)),
             qPrintable(runFailure()));
    QCOMPARE(scriptLines(*m_form).value(0), written ? u"True"_s : u"False"_s);
    const TOxalTableImage value = m_office.query(u"select INI_VALUE from T_DBINI where INI_ID = 95200"_s);
    // The value in the table is checked as well as the return code, so a function that reports
    // success without writing, or a refusal that still writes, fails here.
    QCOMPARE(value.rows.value(0).value(0).toString(), written ? u"Νέα"_s : u"Παλιά"_s);
}

void TestScriptDbRoads::restoredSetHasNoPendingChange_data()
{
    QTest::addColumn<QString>("setName");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("check");
    // The quotes are doubled because this text is placed inside a Pascal string. The check column
    // holds plain SQL run by the test itself and has single ones.
    const QString officeSql = u"select * from T_DBINI where INI_SECTION = ''SCRIPT_ROADS''"_s;
    QTest::newRow("office database") << u"RTC_UpdQ2"_s << u"RTC_"_s << officeSql
                                     << u"IntToStr(RTC_MultiUpd([RTC_UpdQ2]))"_s
                                     << u"select count(*) from T_DBINI where INI_SECTION = 'SCRIPT_ROADS'"_s;
    // The word "other" in the check column is a marker and not SQL. It makes the test use the
    // second database, its table and its own way of counting.
    QTest::newRow("other database") << u"RTO_UpdQ1"_s << u"RTO_"_s << u"select * from T_OTHER"_s
                                    << u"IntToStr(RTO_MultiUpd([RTO_UpdQ1]))"_s << u"other"_s;
    QTest::newRow("client query") << u"UQ1"_s << QString() << officeSql
                                  << u"BoolToStr(IZephDb.Resolve([UQ1]), True)"_s
                                  << u"select count(*) from T_DBINI where INI_SECTION = 'SCRIPT_ROADS'"_s;
}

// The stored file holds a row that was never written; after restoring, the
// rows are all there and nothing counts as changed.
void TestScriptDbRoads::restoredSetHasNoPendingChange()
{
    QFETCH(QString, setName);
    QFETCH(QString, prefix);
    QFETCH(QString, sql);
    QFETCH(QString, write);
    QFETCH(QString, check);
    const bool other = check == u"other"_s;
    // Named after the set, so the data rows do not read each other's file.
    const QString rowFile = m_dir.filePath(u"rows-%1.dat"_s.arg(setName));
    const QString fillRow = other ? u"%1.FieldByName('OTH_ID').AsInteger := 77;\n"
                                    "%1.FieldByName('OTH_NAME').AsString := 'Ανεγγραφή';\n"_s.arg(setName)
                                  : u"%1.FieldByName('INI_ID').AsInteger := 95100;\n"
                                    "%1.FieldByName('INI_SECTION').AsString := 'SCRIPT_ROADS';\n"
                                    "%1.FieldByName('INI_VAR').AsString := 'UNWRITTEN';\n"_s.arg(setName);
    // The new row is posted to the set, stored and restored, and only then is the write attempted.
    // A restore that kept the row marked as inserted would make that write store it, and the count
    // at the end would be one too high.
    const QString body = (other ? otherDbLine() : u"RTC_CONNECT;"_s)
                         + u"\n%1.SQL.Text := '%2';\n"
                           "%1.UpDTable := '%3'; %1.KeyFields := '%4';\n"
                           "%1.Open;\n"
                           "%1.Append;\n"_s.arg(setName, sql, other ? u"T_OTHER"_s : u"T_DBINI"_s,
                                                other ? u"OTH_ID"_s : u"INI_ID"_s)
                         + fillRow
                         + u"%1.Post;\n"
                           "%2StoreTableDataToFile(%1, '%3');\n"
                           "%2RestoreTableDataFromFile(%1, '%3');\n"
                           "ResMemo.Lines.Add(IntToStr(%1.RecordCount) + '|' + %4);"_s.arg(setName, prefix, rowFile, write);
    QVERIFY2(run(body), qPrintable(runFailure()));
    // T_OTHER has its one row from initTestCase and the office section is empty. The expected
    // lines are therefore "2|0" for the second database, "1|0" for the office and "1|True" for the
    // client query, whose Resolve answers with a Boolean.
    const int rowsBefore = other ? 1 : 0;
    const QString answer = prefix.isEmpty() ? u"True"_s : u"0"_s;
    QCOMPARE(scriptLines(*m_form), QStringList{u"%1|%2"_s.arg(rowsBefore + 1).arg(answer)});
    if (other) {
        // m_office queries only the office database, so the second one is read through a separate
        // attachment that ends with this block.
        TOxalFbAttachment attachment = TOxalFbAttachment::attach(m_otherDb);
        TOxalFbTransaction transaction(attachment);
        QCOMPARE(Oxal_FbQueryImage(transaction, u"select count(*) from T_OTHER"_s).rows.first().first().toInt(), 1);
    } else {
        QCOMPARE(m_office.query(check).rows.first().first().toInt(), 0);
    }
}

void TestScriptDbRoads::productSetsKnowTheirTables()
{
    // No table or key is assigned in the script, so the names printed are those the window gave
    // its sets. The brackets keep the empty table name of RTC_UpdQ4 from vanishing with the blank
    // lines.
    QVERIFY2(run(u"ResMemo.Lines.Add(CaseQ.UpDTable + '|' + CaseQ.KeyFields);\n"
                 "ResMemo.Lines.Add(PropertiesQ.UpDTable + '|' + PropertiesQ.KeyFields);\n"
                 "ResMemo.Lines.Add(RTC_PropertiesQ.UpDTable + '|' + RTC_PropertiesQ.KeyFields);\n"
                 "ResMemo.Lines.Add(RTC_CaRatesQ.UpDTable + '|' + RTC_CaRatesQ.KeyFields);\n"
                 "ResMemo.Lines.Add('[' + RTC_UpdQ4.UpDTable + ']');\n"
                 "RQ1.SQL.Text := 'select count(*) as N from T_USERS';\n"
                 "RQ1.Open;\n"
                 "ResMemo.Lines.Add(IntToStr(RQ1.FieldByName('N').AsInteger));\n"
                 "UQ4.SQL.Text := 'select * from T_DBINI where INI_ID = -1';\n"
                 "UQ4.Open;"_s),
             qPrintable(runFailure()));
    const int users = m_office.query(u"select count(*) from T_USERS"_s).rows.first().first().toInt();
    QCOMPARE(scriptLines(*m_form), (QStringList{u"T_YPOTHES|YP_ID"_s, u"T_PROPERTIES|PROP_ID"_s,
                                                u"T_PROPERTIES|PROP_ID"_s, u"T_CASERATES|CAR_ID"_s, u"[]"_s,
                                                QString::number(users)}));
    // Read through the server: the direct connection stayed closed.
    QVERIFY(!m_form->ApplDb->Connected());
    // The script's name UQ4 belongs to the object named IUQ4 at index 16. value() gives null for a
    // list that is too short, which the next check catches.
    TOxalKbmClientQuery *uq4 = m_form->IntDb_UDataSets.value(16);
    QVERIFY(uq4 && uq4->objectName() == u"IUQ4"_s);
    // The query finds no row but still delivers its fields. Without any field the loop below would
    // pass without testing anything.
    QVERIFY(uq4->fieldCount() > 0);
    for (int i = 0; i < uq4->fieldCount(); ++i)
        QVERIFY2(!uq4->field(i)->isRequired(), qPrintable(uq4->field(i)->name()));
}

void TestScriptDbRoads::databaseFailureEndsTheRunAtItsLine()
{
    QVERIFY(!run(u"RTC_CONNECT;\n"
                 "RTC_RQ2.SQL.Text := 'select * from T_NO_SUCH_TABLE';\n"
                 "RTC_RQ2.Open;\n"
                 "ResMemo.Lines.Add('went on');"_s));
    QVERIFY(scriptLines(*m_form).isEmpty());
    QVERIFY2(runFailure().contains(u"T_NO_SUCH_TABLE"_s) && runFailure().contains(u" at 5:"_s), qPrintable(runFailure()));
    // A run that ends in an error must release the busy flag too, not just one that reaches its
    // end.
    QVERIFY(!m_form->Form_Is_Busy);
}

void TestScriptDbRoads::officePasswordStaysHiddenAndClosingDetaches()
{
    // The settings have to be in the file before a window opens, so the one from init() is closed
    // and a new one is opened after writing.
    closeWindow();
    QFile ini(Appl_Info->FilesInfo->IniFName);
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[SCRIPT_DIRECT_DB]\nDbUserName=" + directUser.toUtf8() + "\nDbPassword=kryfo-123\n");
    ini.close();
    QVERIFY(open());
    QCOMPARE(m_form->ApplDb->DbPassword(), u"kryfo-123"_s);
    // Reading the settings alone does not attach; the connection is made when a script asks for
    // it.
    QCOMPARE(directAttachments(), 0);
    // The connection itself is no name of the run.
    QVERIFY(!run(u"ResMemo.Lines.Add(ApplDb.DbPassword);"_s));
    // Exactly one message, naming the identifier, shows that the script stopped on an unknown name
    // and not on some other failure.
    QVERIFY2(m_messages->count() == 1 && m_messages->last().text.contains(u"'ApplDb'"_s),
             qPrintable(m_messages->count() ? m_messages->last().text : QString()));
    // Through a set or a transaction the script reaches the connection and its user name, but the
    // password reads as empty. A password the script itself gave to OtherDb stays readable.
    QVERIFY2(run(u"RTC_CONNECT;\n"
                 "ResMemo.Lines.Add('[' + RTC_RQ1.Connection.DbPassword + ']');\n"
                 "ResMemo.Lines.Add('[' + RTC_UTrans.Connection.DbPassword + ']');\n"
                 "ResMemo.Lines.Add(RTC_RQ1.Connection.DbUserName);\n"
                 "OtherDb.DbPassword := 'allo';\n"
                 "ResMemo.Lines.Add(OtherDb.DbPassword);"_s),
             qPrintable(runFailure()));
    QCOMPARE(scriptLines(*m_form), (QStringList{u"[]"_s, u"[]"_s, directUser, u"allo"_s}));
    // The sets and the transaction share a single attachment. It must end with the window, which
    // the count of 0 after closing confirms.
    QCOMPARE(directAttachments(), 1);
    closeWindow();
    QCOMPARE(directAttachments(), 0);
}

void TestScriptDbRoads::demoScriptRunsInTheRunOnlyScreen()
{
    closeWindow();
    // Opened without the editor attribute. The script is loaded from its file here because run()
    // writes its text into an editor frame.
    QVERIFY(open(0));
    // If the environment variable is unset the path starts at the root directory, and the
    // existence check below fails before anything is run.
    const QString script = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/scripts/Ρυθμίσεις γραφείου.ipas"_s;
    QVERIFY(QFile::exists(script));
    m_form->HighLevel_Load_SourceFile(script);
    m_form->DoRunLExecute();
    QVERIFY2(m_form->ResMemo->toPlainText().contains(u" FINISH SCRIPT <"_s), qPrintable(runFailure()));
    const int settings = m_office.query(u"select count(*) from T_DBINI"_s).rows.first().first().toInt();
    const int users = m_office.query(u"select count(*) from T_USERS"_s).rows.first().first().toInt();
    const QStringList lines = scriptLines(*m_form);
    QCOMPARE(lines.first(), u"Ρυθμίσεις γραφείου"_s);
    // The title, the total of settings and the number of users make three lines, and each setting
    // adds one. With 10 settings there are 13 lines, and the total stands at index 11.
    QCOMPARE(lines.size(), settings + 3);
    QCOMPARE(lines.at(lines.size() - 2), u"Σύνολο ρυθμίσεων: %1"_s.arg(settings));
    QCOMPARE(lines.last(), u"Χρήστες του γραφείου: %1"_s.arg(users));
}

// Supplies main() with the application object that the windows need. The moc include after it is
// required because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestScriptDbRoads)
#include "tst_ScriptDbRoads.moc"
