#include "Oxal_KbmDbRtii.h"

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_StdClasses.h>
#include <Oxal_TableImage.h>

#include <QtTest>

#include <memory>

// Scripts read and write the office's data through a real server: client
// queries Q1 and Q2 and the data module as IZephDb, as the script runner
// hands them over.
class TestKbmDbScripts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void namedParameterOpensThatSection();
    void getMultiOpensBothInOneRequest();
    void resolveWritesOnlyOpenQueries();
    void locateTakesTheTwoLowestBits_data();
    void locateTakesTheTwoLowestBits();
    void filterAndFindWalkTheSameRows();
    void raisingBeforePostKeepsTheEditAndFilterRecordHides();
    void setOriginWithAndWithoutExclusions();
    void nextIdsAndFieldsOfAReopenedQuery();
    void recordSetIsWritten();
    void anythingButAQueryInAnArrayIsAnError();
    void demoUserIsRefusedWhatHeMayNotRead();

private:
    bool run(const QString &source, TOxal_ClientKbm_DM *module = nullptr);
    QString out() const { return m_script->variable(QStringLiteral("Out")).toString(); }
    QString failure() const { return m_script->error().text(); }

    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TOxalKbmClientQuery> m_q1;
    std::unique_ptr<TOxalKbmClientQuery> m_q2;
    std::unique_ptr<TOxalScript> m_script;
    TOxalMessageRecorder m_messages;
};

namespace {

const QString KbmDbDemoRows = QStringLiteral("select INI_VAR from T_DBINI where INI_SECTION = 'DEMO' order by INI_ID");

QStringList kbmDbColumn(const TOxalTableImage &image)
{
    QStringList values;
    for (const QList<QVariant> &row : image.rows)
        values << row.value(0).toString();
    return values;
}

} // namespace

void TestKbmDbScripts::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_client = std::make_unique<TTestWorkstation>(m_proxy->port());
    Appl_Info = &m_client->info;
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
}

void TestKbmDbScripts::init()
{
    m_server.execute(QStringLiteral("delete from T_DBINI where INI_SECTION in ('DEMO', 'OTHER')"));
    const QStringList names {"ALPHA", "PREFIX_1", "ARGOS", "beta", "Axios"};
    for (int i = 0; i < names.size(); ++i)
        m_server.execute(QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_DESCR) "
                                        "values (?, 'DEMO', ?, ?, ?)"),
                         {90001 + i, names.at(i), QString::number(i + 1), QStringLiteral("Ρύθμιση %1").arg(i + 1)});
    m_server.execute(QStringLiteral("insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR) values (90100, 'OTHER', 'X')"));
    m_q1 = std::make_unique<TOxalKbmClientQuery>();
    m_q1->setObjectName(QStringLiteral("Q1"));
    m_q2 = std::make_unique<TOxalKbmClientQuery>();
    m_q2->setObjectName(QStringLiteral("Q2"));
    m_client->dm.Assign_Queries({m_q1.get(), m_q2.get()});
    m_script = std::make_unique<TOxalScript>();
    m_proxy->clear();
    m_messages.clear();
}

bool TestKbmDbScripts::run(const QString &source, TOxal_ClientKbm_DM *module)
{
    TOxalScript &script = *m_script;
    Oxal_AddRegisteredModules(script);
    script.addModule(TOxalKbmDb_Functions());
    script.addVariable(QStringLiteral("Q1"), QStringLiteral("TOxalKbmClientQuery"), Oxal_ScriptObject(script, m_q1.get()));
    script.addVariable(QStringLiteral("Q2"), QStringLiteral("TOxalKbmClientQuery"), Oxal_ScriptObject(script, m_q2.get()));
    script.addVariable(QStringLiteral("IZephDb"), QStringLiteral("TOxal_ClientKbm_DM"),
                       Oxal_ScriptObject(script, module ? module : &m_client->dm));
    script.addVariable(QStringLiteral("Out"), QStringLiteral("string"));
    script.setSource(source);
    return script.compile() && script.execute();
}

void TestKbmDbScripts::namedParameterOpensThatSection()
{
    QVERIFY2(run(QStringLiteral(
                 "begin\n"
                 "  Q1.SQL.Text := 'select * from T_DBINI where INI_SECTION = :S /* :NOTAPARAM */ and INI_VAR <> '':X'' order by INI_ID';\n"
                 "  Q1.ParamByName('S').AsString := 'DEMO';\n"
                 "  Q1.Open;\n"
                 "  while not Q1.Eof do begin\n"
                 "    Out := Out + Q1.FieldByName('INI_VAR').AsString + ';';\n"
                 "    Q1.Next;\n"
                 "  end;\n"
                 "  Out := Out + IntToStr(Q1.Recordcount) + ':' + IntToStr(Q1.Params.Count);\n"
                 "end.")),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("ALPHA;PREFIX_1;ARGOS;beta;Axios;5:1"));
    QVERIFY(m_q1->SqlText().contains(QStringLiteral(":S ")));
    const QList<TOxalRequest> opens = m_proxy->requests(OxalFunction::QueryOpen);
    QCOMPARE(opens.size(), 1);
    QVERIFY(opens[0].args.at(0).toString().contains(QStringLiteral("INI_SECTION = ? /* :NOTAPARAM */ and INI_VAR <> ':X'")));
}

void TestKbmDbScripts::getMultiOpensBothInOneRequest()
{
    QVERIFY2(run(QStringLiteral("begin\n"
                                "  Q1.SQL.Text := '%1';\n"
                                "  Q2.SQL.Text := 'select INI_VAR from T_DBINI where INI_SECTION = ''OTHER''';\n"
                                "  if IZephDb.GetMulti([Q1, Q2]) then\n"
                                "    Out := IntToStr(Q1.RecordCount) + ':' + Q2.FieldByName('INI_VAR').AsString;\n"
                                "end.")
                     .arg(QString(KbmDbDemoRows).replace(QStringLiteral("'"), QStringLiteral("''")))),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("5:X"));
    QCOMPARE(m_proxy->requests().size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QVERIFY(m_q1->isActive() && m_q2->isActive());
}

void TestKbmDbScripts::resolveWritesOnlyOpenQueries()
{
    QVERIFY2(run(QStringLiteral("var First, Second: Boolean;\n"
                                "begin\n"
                                "  Q1.SQL.Text := 'select * from T_DBINI where INI_SECTION = ''DEMO''';\n"
                                "  Q1.UpDTable := 'T_DBINI';\n"
                                "  Q1.KeyFields := 'INI_ID';\n"
                                "  Q1.Open;\n"
                                "  Q1.Locate('INI_VAR', 'ARGOS', []);\n"
                                "  Q1.Edit;\n"
                                "  Q1.FieldByName('INI_DESCR').AsString := 'Αλλαγμένη';\n"
                                "  Q1.Post;\n"
                                "  First := IZephDb.Resolve([Q1, Q2]);\n"
                                "  Second := IZephDb.Resolve([Q1, Q2]);\n"
                                "  if First and Second then Out := Q1.UpDTable;\n"
                                "end.")),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("T_DBINI"));
    const QList<TOxalRequest> resolves = m_proxy->requests(OxalFunction::Resolve);
    QCOMPARE(resolves.size(), 2);
    QList<int> changes;
    for (const TOxalRequest &request : resolves) {
        const QCborArray deltas = request.args.at(0).toArray();
        QCOMPARE(deltas.size(), 1); // Q2 is closed and sends nothing
        TOxalResolveDelta delta;
        QVERIFY(TOxalResolveDelta::fromCbor(deltas.at(0), delta));
        QCOMPARE(delta.name, QStringLiteral("Q1"));
        changes << int(delta.kinds.size());
    }
    QCOMPARE(changes, QList<int>({1, 0}));
    const TOxalTableImage stored = m_server.query(QStringLiteral("select INI_DESCR from T_DBINI where INI_ID = 90003"));
    QCOMPARE(kbmDbColumn(stored), QStringList({QStringLiteral("Αλλαγμένη")}));
}

void TestKbmDbScripts::locateTakesTheTwoLowestBits_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("case and partial") << "[loCaseInsensitive, loPartialKey]" << "PREFIX_1";
    QTest::newRow("mask 7") << "7" << "PREFIX_1";
    QTest::newRow("partial only") << "[loPartialKey]" << "-";
}

void TestKbmDbScripts::locateTakesTheTwoLowestBits()
{
    QFETCH(QString, options);
    QFETCH(QString, expected);
    QVERIFY2(run(QStringLiteral("begin\n"
                                "  Q1.SQL.Text := '%1';\n"
                                "  Q1.Open;\n"
                                "  Q1.First;\n"
                                "  if Q1.Locate('INI_VAR', 'pref', %2) then Out := Q1.FieldByName('INI_VAR').AsString\n"
                                "  else Out := '-';\n"
                                "end.")
                     .arg(QString(KbmDbDemoRows).replace(QStringLiteral("'"), QStringLiteral("''")), options)),
             qPrintable(failure()));
    QCOMPARE(out(), expected);
}

void TestKbmDbScripts::filterAndFindWalkTheSameRows()
{
    QVERIFY2(run(QStringLiteral("var Walk: string;\n"
                                "begin\n"
                                "  Q1.SQL.Text := '%1';\n"
                                "  Q1.Open;\n"
                                "  Q1.Filter := 'INI_VAR = ''A*''';\n"
                                "  Q1.Filtered := True;\n"
                                "  Q1.First;\n"
                                "  while not Q1.Eof do begin\n"
                                "    Out := Out + Q1.FieldByName('INI_VAR').AsString + ';';\n"
                                "    Q1.Next;\n"
                                "  end;\n"
                                "  Q1.Filtered := False;\n"
                                "  if Q1.FindFirst then\n"
                                "    repeat Walk := Walk + Q1.FieldByName('INI_VAR').AsString + ';'; until not Q1.FindNext;\n"
                                "  Out := Out + '|' + Walk;\n"
                                "  try\n"
                                "    Q1.Filter := 'INI_VAR = ''A*'' and';\n"
                                "  except\n"
                                "    on E: EDatabaseError do Out := Out + '|bad filter';\n"
                                "  end;\n"
                                "end.")
                     .arg(QString(KbmDbDemoRows).replace(QStringLiteral("'"), QStringLiteral("''")))),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("ALPHA;ARGOS;Axios;|ALPHA;ARGOS;Axios;|bad filter"));
}

void TestKbmDbScripts::raisingBeforePostKeepsTheEditAndFilterRecordHides()
{
    QVERIFY2(run(QStringLiteral("procedure CheckValue(DataSet: TDataSet);\n"
                                "begin\n"
                                "  if DataSet.FieldByName('INI_VALUE').AsString = '' then\n"
                                "    raise Exception.Create('Η τιμή λείπει');\n"
                                "end;\n"
                                "procedure OnlyOdd(DataSet: TDataSet; var Accept: Boolean);\n"
                                "begin\n"
                                "  Accept := DataSet.FieldByName('INI_VALUE').AsInteger mod 2 = 1;\n"
                                "end;\n"
                                "begin\n"
                                "  Q1.SQL.Text := 'select * from T_DBINI where INI_SECTION = ''DEMO'' order by INI_ID';\n"
                                "  Q1.BeforePost := @CheckValue;\n"
                                "  Q1.Open;\n"
                                "  Q1.Edit;\n"
                                "  Q1.FieldByName('INI_VALUE').Clear;\n"
                                "  try\n"
                                "    Q1.Post;\n"
                                "  except\n"
                                "    on E: Exception do Out := E.Message;\n"
                                "  end;\n"
                                "  if Q1.State = dsEdit then Out := Out + '|edit';\n"
                                "  Q1.Cancel;\n"
                                "  Q1.OnFilterRecord := @OnlyOdd;\n"
                                "  Q1.Filtered := True;\n"
                                "  Out := Out + '|' + IntToStr(Q1.RecordCount);\n"
                                "end.")),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("Η τιμή λείπει|edit|3"));
}

void TestKbmDbScripts::setOriginWithAndWithoutExclusions()
{
    QVERIFY2(run(QStringLiteral("begin\n"
                                "  Q1.SQL.Text := 'select INI_ID, INI_VAR, INI_DESCR from T_DBINI where INI_ID = 90001';\n"
                                "  Q1.Open;\n"
                                "  Q1.SetOrigin('T_DBINI', null);\n"
                                "  Out := Q1.FieldByName('INI_DESCR').Origin + ';';\n"
                                "  Q1.SetOrigin('t_dbini', ['INI_DESCR']);\n"
                                "  Out := Out + Q1.FieldByName('INI_DESCR').Origin + ';' + Q1.FieldByName('INI_VAR').Origin;\n"
                                "  Q1.SetOrigin_ByPrefix_Complex('T_DBINI', 'INI_V');\n"
                                "  Out := Out + ';' + Q1.FieldByName('INI_ID').Origin + ';' + Q1.FieldByName('INI_VAR').Origin;\n"
                                "end.")),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("T_DBINI.INI_DESCR;;T_DBINI.INI_VAR;;T_DBINI.INI_VAR"));
}

void TestKbmDbScripts::nextIdsAndFieldsOfAReopenedQuery()
{
    const qint64 before = m_server.query(QStringLiteral("select gen_id(GEN_INI_ID, 0) from RDB$DATABASE")).rows.at(0).at(0).toLongLong();
    QVERIFY(!run(QStringLiteral("var F: TField; FirstID: Integer;\n"
                                "begin\n"
                                "  FirstID := IZephDb.GetNextID('GEN_INI_ID', 3);\n"
                                "  Out := IntToStr(FirstID);\n"
                                "  Q1.SQL.Text := 'select * from T_DBINI where INI_SECTION = ''DEMO''';\n"
                                "  Q1.Open;\n"
                                "  F := Q1.FieldByName('INI_VAR');\n"
                                "  Q1.Close;\n"
                                "  Q1.SQL.Text := 'select INI_ID from T_DBINI';\n"
                                "  Q1.Open;\n"
                                "  Out := Out + ':' + F.AsString;\n"
                                "end.")));
    QCOMPARE(out(), QString::number(before + 1));
    const qint64 after = m_server.query(QStringLiteral("select gen_id(GEN_INI_ID, 0) from RDB$DATABASE")).rows.at(0).at(0).toLongLong();
    QCOMPARE(after, before + 3);
    QCOMPARE(m_script->error().line, 11);
    QVERIFY2(m_script->error().message.contains(QStringLiteral("INI_VAR")), qPrintable(failure()));
}

void TestKbmDbScripts::recordSetIsWritten()
{
    QVERIFY2(run(QStringLiteral("var S: TOxal_KbmMemRecSet; Msg: string;\n"
                                "begin\n"
                                "  S := TOxal_KbmMemRecSet.create(IZephDb);\n"
                                "  S.SetParams('Ρυθμίσεις από σενάριο', 34);\n"
                                "  S.Add_DetailRecord(90001);\n"
                                "  S.Add_DetailRecord(90002);\n"
                                "  if S.Write2Disk(Msg) then Out := IntToStr(S.SetID) + ':' + IntToStr(S.Recs) + ':' + Msg;\n"
                                "  S.Free;\n"
                                "end.")),
             qPrintable(failure()));
    const QStringList parts = out().split(QLatin1Char(':'));
    QCOMPARE(parts.size(), 3);
    const int setId = parts.at(0).toInt();
    QVERIFY(setId > 0);
    QCOMPARE(parts.at(1), QStringLiteral("2"));
    QCOMPARE(parts.at(2), QString());
    const TOxalTableImage header =
        m_server.query(QStringLiteral("select RST_DESCR, RST_RECTYPE, RST_RECS from T_RECSETS where RST_ID = ?"), {setId});
    QCOMPARE(header.rows.size(), 1);
    QCOMPARE(header.rows.at(0).at(0).toString(), QStringLiteral("Ρυθμίσεις από σενάριο"));
    QCOMPARE(header.rows.at(0).at(1).toInt(), 34);
    QCOMPARE(header.rows.at(0).at(2).toInt(), 2);
    const TOxalTableImage members = m_server.query(
        QStringLiteral("select RSD_REC from T_RECSET_DET where RSD_RECSET = ? order by RSD_REC"), {setId});
    QCOMPARE(kbmDbColumn(members), QStringList({QStringLiteral("90001"), QStringLiteral("90002")}));
}

void TestKbmDbScripts::anythingButAQueryInAnArrayIsAnError()
{
    QVERIFY2(run(QStringLiteral("begin\n"
                                "  try\n"
                                "    IZephDb.GetMulti([Q1, IZephDb]);\n"
                                "  except\n"
                                "    on E: EInvalidCast do Out := E.Message;\n"
                                "  end;\n"
                                "end.")),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("Element 2 of the array is not a client query"));
    QVERIFY(m_proxy->requests().isEmpty());
}

void TestKbmDbScripts::demoUserIsRefusedWhatHeMayNotRead()
{
    TTestWorkstation demo(m_server, QStringLiteral("PC-11"));
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(demo.logIn(QStringLiteral("demo"), TTestOffice::demoPassword())));
    demo.dm.Assign_Queries({m_q1.get(), m_q2.get()});
    QVERIFY2(run(QStringLiteral("begin\n"
                                "  Q1.SQL.Text := 'select INI_VAR from T_DBINI where INI_SECTION = :S';\n"
                                "  Q1.ParamByName('S').AsString := 'DEMO';\n"
                                "  Q1.Open;\n"
                                "  Out := IntToStr(Q1.RecordCount);\n"
                                "  Q2.SQL.Text := 'select * from T_USER_PASSWORDS';\n"
                                "  try\n"
                                "    Q2.Open;\n"
                                "    Out := Out + ':opened';\n"
                                "  except\n"
                                "    on E: EDatabaseError do if E.Message <> '' then Out := Out + ':refused';\n"
                                "  end;\n"
                                "end."),
                 &demo.dm),
             qPrintable(failure()));
    QCOMPARE(out(), QStringLiteral("5:refused"));
    m_script = std::make_unique<TOxalScript>();
    QVERIFY(!run(QStringLiteral("begin\n"
                                "  Q2.SQL.Text := 'update T_USERS set USR_DIAKR = 0';\n"
                                "  Q2.ExecAndCommit;\n"
                                "end."),
                 &demo.dm));
    QCOMPARE(m_script->error().line, 3);
    QVERIFY(!m_script->error().message.isEmpty());
}

QTEST_MAIN(TestKbmDbScripts)
#include "tst_KbmDbScripts.moc"
