// The whole help-table load through a real server: five multi-query
// requests that fill every table of the globals form, on the demo office's
// rows and on large tables.

#include <Tavrion_TestOffice.h>
#include <Oxal_DataSet.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_RecordingProxy.h>

#include <QtTest>

#include <Oxal_Field.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WireForms.h>
#include <VellGlobals.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>

#include <Oxal_FolderMonitor.h>
#include <Oxal_MainFormF.h>

#include <QElapsedTimer>

namespace {

const QString MultiSql = OxalFunction::MultiSql;

// Reads one cached value as text. A null value comes out empty, so an expected QString() stands
// for an empty column.
QString text(TOxalDataSet &t, const char *key, int id, const char *column)
{
    return t.lookup(QString::fromLatin1(key), {id}, QString::fromLatin1(column)).toString();
}

} // namespace

// Loads the help tables of a TVellGlobF through a real server and checks the tables and, by way of
// a recording proxy, the requests. init() logs a new workstation in at the proxy's port and gives
// it an empty form, so a test sees only its own loads; the server, its database and the proxy
// serve the whole class. Rows a test adds or columns it renames therefore have to be put back,
// except in largeTables(), which runs last.
class TestHelpTablesLoad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fullLoadInFiveRequests_data();
    void fullLoadInFiveRequests();
    void designedTablesTakeTheirColumns();
    void placesColumnsFollowTheSchema_data();
    void placesColumnsFollowTheSchema();
    void builtInSetOnceAfterTwoLoads();
    void fieldDictionaryEntries();
    void fieldDictionaryTakesOverDatabaseRows();
    void fieldDescriptionLookup();
    void busyIndicatorReturnsAfterAFailure();
    void templateListsLoadWithTheHelpTables();
    void departmentColumnsShowTheDepartmentsName();
    // Last: the rows it adds stay, and would slow every later load.
    void largeTables();

private:
    // The order matters at the end: members are destroyed from the last to the first, so the proxy
    // goes before the server it forwards to.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
};

void TestHelpTablesLoad::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
}

void TestHelpTablesLoad::init()
{
    m_client = std::make_unique<TTestWorkstation>(m_server);
    // Has to be set before logIn(), or the session would go straight to the server and the proxy
    // would record nothing.
    m_client->info.Port = m_proxy->port();
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(TTestOffice::adminUser(),
                                                           TTestOffice::adminPassword())));
    m_form = std::make_unique<TVellGlobF>();
    // Drops the login's requests, so what the proxy holds afterwards comes from the test's load.
    m_proxy->clear();
}

void TestHelpTablesLoad::cleanup()
{
    m_form.reset();
    m_client.reset();
}

void TestHelpTablesLoad::fullLoadInFiveRequests_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("firstRequestQueries");
    // 255 and 127 differ in the bit of value 128, which asks for the field dictionary. Its select
    // travels in the first request and makes it 5 queries instead of 4.
    QTest::newRow("after login, with the field dictionary") << 255 << 5;
    QTest::newRow("reload, without it") << 127 << 4;
}

void TestHelpTablesLoad::fullLoadInFiveRequests()
{
    QFETCH(int, flags);
    QFETCH(int, firstRequestQueries);
    const TVell_HelpTablesFacts facts =
        Vell_Load_HelpTables(*m_form, m_client->dm, quint8(flags), QStringLiteral("04.107"));
    const QList<TOxalRequest> multi = m_proxy->requests(MultiSql);
    // QCOMPARE returns on a mismatch, so the loop below never indexes past the requests received.
    QCOMPARE(multi.size(), 5);
    // Node, pass text, node, user, then one select per query.
    const QList<int> queries{firstRequestQueries, 5, 4, 3, 5};
    // With the dictionary the first request has 9 arguments: 9 - 4 = 5 queries. The five requests
    // together carry 22, or 21 on a reload.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(int(multi[i].args.size()) - 4, queries[i]);

    // An open but empty table fails too, so the demo office must keep at least one row for each of
    // these.
    for (TOxalDataSet *table : {m_form->RolesT, m_form->UserT, m_form->DbIniT, m_form->VCategT, m_form->ETypesT,
                                m_form->UsrLekT, m_form->MplT, m_form->EnshmaTypesT, m_form->LGAccT, m_form->LgPerT,
                                m_form->RTScriptsT, m_form->ProDefT, m_form->ProDefDetT, m_form->PriceListsT,
                                m_form->PriceListsDetT, m_form->CCET, m_form->CrossCCET, m_form->CollCaseAggrT,
                                m_form->UDSetsT, m_form->UDSetDetT})
        QVERIFY2(table->isActive() && !table->isEmpty(), qPrintable(table->objectName()));
    QCOMPARE(m_form->FieldsM->isActive(), flags == 255);
    if (flags == 255)
        QCOMPARE(text(*m_form->FieldsM, "FID_ID", 1, "FID_NAME"), QStringLiteral("YP_KOD"));
    // The four form scripts (the property card's among them) and the stamp
    // proposal; the one without a language stays out.
    QCOMPARE(m_form->RTScriptsT->recordCount(), 5);
    // Comparing with a filled optional fails both for a wrong value and for a fact that was not
    // read.
    QCOMPARE(facts.enMemoIsBlob, std::optional<bool>(true));
    QCOMPARE(facts.prevLedgerPeriod, std::optional<int>(1));
    QCOMPARE(facts.currLedgerPeriod, std::optional<int>(2));
}

void TestHelpTablesLoad::designedTablesTakeTheirColumns()
{
    // Names of the form's columns can differ from the database's: SCRIPT_SOURCE is filled from
    // RSCR_MEMO, for one. Single values are compared because a wrong mapping would still leave the
    // row counts right.
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
    QCOMPARE(text(*m_form->ETypesT, "ET_ID", 1002, "ET_DESCR"), QStringLiteral("Κατάθεση δικογράφου"));
    QCOMPARE(text(*m_form->ETypesT, "ET_ID", 1002, "ET_TREECODE"), QStringLiteral("010040010000"));
    QCOMPARE(text(*m_form->ETypesT, "ET_ID", 1002, "ET_USER_INS"), QStringLiteral("0"));
    QCOMPARE(text(*m_form->VCategT, "VC_ID", 1960, "VC_Descr"), QStringLiteral("Σε εξέλιξη"));
    QCOMPARE(text(*m_form->LGAccT, "LG_ID", 1, "LG_BALANCE_TRANSFER"), QStringLiteral("+"));
    QCOMPARE(text(*m_form->RTScriptsT, "SCRIPT_ID", 1, "SCRIPT_SOURCE"), QStringLiteral("begin end."));
    QCOMPARE(text(*m_form->CCET, "CCET_ID", 10002, "CCET_STR1"), QStringLiteral("Θετικό"));
    QCOMPARE(text(*m_form->CCET, "CCET_ID", 10002, "CCET_POSSRES"), QString());
    QCOMPARE(text(*m_form->CrossCCET, "CCCET_ID", 1, "CCCET_ENCATEG"), QStringLiteral("1007"));
    QCOMPARE(m_form->Get_UserName_ByID_Method(1), QStringLiteral("ADMIN"));
    QCOMPARE(m_form->Get_RoleName_ByID_Method(12), QStringLiteral("Γραμματεία"));
    QCOMPARE(m_form->Get_RoleName_ByID_Method(99), QStringLiteral("???"));
    QCOMPARE(m_form->ProDefDetT->indexName(), QStringLiteral("PRODET_PROC_IDX"));
}

// The rows sit on the limits: MPL_EXTCODE1 is read above 04.078 and MPL_NOTES2 from 04.107 on.
// 01.122 sorts below both limits and still gets both columns, so a plain comparison of versions
// would fail the last row.
void TestHelpTablesLoad::placesColumnsFollowTheSchema_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("extCode1");
    QTest::addColumn<bool>("notes");
    QTest::newRow("04.078: not above") << QStringLiteral("04.078") << false << false;
    QTest::newRow("04.079") << QStringLiteral("04.079") << true << false;
    QTest::newRow("04.107: at least") << QStringLiteral("04.107") << true << true;
    // What the test office's server reports for a database made by schema/.
    QTest::newRow("this project's own numbering") << QStringLiteral("01.122") << true << true;
}

void TestHelpTablesLoad::placesColumnsFollowTheSchema()
{
    QFETCH(QString, version);
    QFETCH(bool, extCode1);
    QFETCH(bool, notes);
    const QString sql = Vell_PlacesSql(version);
    QCOMPARE(sql.contains(QStringLiteral("MPL_EXTCODE1")), extCode1);
    QCOMPARE(sql.contains(QStringLiteral("MPL_NOTES2")), notes);
    Vell_Load_HelpTables(*m_form, m_client->dm, 127, version);
    // The test database has the column in each case; for 04.078 the value is empty because the
    // select leaves the column out.
    QCOMPARE(text(*m_form->MplT, "MPL_ID", 1, "MPL_EXTCODE1"), extCode1 ? QStringLiteral("PPA") : QString());
    QCOMPARE(m_form->MplT->indexNames().contains(QStringLiteral("MPL_EXTCODE1_IDX")), extCode1);
}

void TestHelpTablesLoad::builtInSetOnceAfterTwoLoads()
{
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
    // The second load must replace the sets and not add the built-in one again, which would make
    // 4.
    Vell_Load_HelpTables(*m_form, m_client->dm, 127, QStringLiteral("04.107"));
    QCOMPARE(m_form->UDSetsT->recordCount(), 3); // the demo office's two and the built-in one
    QVERIFY(m_form->UDSetsT->locate(QStringLiteral("UDS_ID"), 0));
    QCOMPARE(m_form->UDSetsT->fieldByName(QStringLiteral("UDS_DESCR")).asString(),
             QStringLiteral("Default Descriptions"));
    QCOMPARE(m_form->UDSetsT->fieldByName(QStringLiteral("UDS_USER_INS")).asInteger(), -21);
    const int dictionary = m_form->FieldsM->recordCount();
    m_server.execute(QStringLiteral("insert into T_FIELDS (FID_ID, FID_NAME, FID_DESCR) values (4, 'LATE', 'x')"));
    Vell_Load_HelpTables(*m_form, m_client->dm, 127, QStringLiteral("04.107"));
    // Deleted before the comparison, since a failing QCOMPARE would return and leave the row for
    // later tests.
    m_server.execute(QStringLiteral("delete from T_FIELDS where FID_ID = 4"));
    QCOMPARE(m_form->FieldsM->recordCount(), dictionary); // a reload keeps the dictionary as read
}

void TestHelpTablesLoad::fieldDictionaryEntries()
{
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
    Vell_Load_HelpTables(*m_form, m_client->dm, 127, QStringLiteral("04.107"));
    TOxalDataSet &fields = *m_form->FieldsM;
    const int idColumn = fields.fieldIndex(QStringLiteral("FID_ID"));
    const int nameColumn = fields.fieldIndex(QStringLiteral("FID_NAME"));
    QMap<int, int> ids;
    QMap<QString, int> names;
    for (int row = 0; row < fields.recordCount(); ++row) {
        ++ids[fields.valueAt(row, idColumn).toInt()];
        ++names[fields.valueAt(row, nameColumn).toString()];
    }
    // The database's rows, and every registered ID but the two names registered twice.
    const int databaseRows = m_server.query(QStringLiteral("select count(*) from T_FIELDS")).rows.at(0).at(0).toInt();
    // 254 registered IDs less the two that repeat a name add 252 rows: 3 database rows would make
    // 255.
    QCOMPARE(fields.recordCount(), databaseRows + 254 - 2);
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QString::number(it.key())));
    QVERIFY(!ids.contains(10058) && !ids.contains(10060));
    QVERIFY(ids.contains(10059) && ids.contains(10229));
    QCOMPARE(names.value(QStringLiteral("AROLE_ALL")), 1);
    QCOMPARE(text(fields, "FID_ID", 10001, "FID_DESCR"), QStringLiteral("Όλοι"));
    QCOMPARE(text(fields, "FID_ID", 10002, "FID_NAME"), QStringLiteral("AROLE_ACT"));
    QCOMPARE(text(fields, "FID_ID", 10010, "FID_Attr"), QStringLiteral("1")); // a code shown as its text
    QCOMPARE(text(fields, "FID_ID", 10010, "FID_LEVEL"), QStringLiteral("100"));
}

// A dictionary field answers with its row; any other field as undescribed
// text of level 100, which the grids keep at every application level.
void TestHelpTablesLoad::fieldDescriptionLookup()
{
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
    TOxalDataSet &fields = *m_form->FieldsM;
    QString descr, sdescr;
    int itype = -1, iattr = -1, ilevel = -1, udefid = -1;
    bool active = false;
    QVERIFY(m_form->Get_FieldDescr_Method(QStringLiteral("YP_KOD"), descr, sdescr, itype, iattr, ilevel, udefid,
                                          active, 0, 0));
    QVERIFY(active);
    QCOMPARE(descr, text(fields, "FID_ID", 1, "FID_DESCR"));
    QCOMPARE(ilevel, text(fields, "FID_ID", 1, "FID_LEVEL").toInt());
    QCOMPARE(itype, text(fields, "FID_ID", 1, "FID_LTYPE").toInt());
    // The outputs still hold the values for YP_KOD here, so the call has to overwrite each of them
    // even though it returns false.
    QVERIFY(!m_form->Get_FieldDescr_Method(QStringLiteral("NO_SUCH_FIELD"), descr, sdescr, itype, iattr, ilevel,
                                           udefid, active, 0, 0));
    QVERIFY(!active);
    QCOMPARE(descr, QStringLiteral("NO_SUCH_FIELD"));
    QCOMPARE(sdescr, QStringLiteral("NO_SUCH_FIELD"));
    QCOMPARE((QList<int>{itype, iattr, ilevel, udefid}), (QList<int>{1, 0, 100, 0}));
}

// Two database rows carry names that the application registers itself. They keep their IDs 50 and
// 51, but the registered description replaces the stored one, and for ROLE_ID the table is emptied
// and the type goes from 1 to 2.
void TestHelpTablesLoad::fieldDictionaryTakesOverDatabaseRows()
{
    m_server.execute(QStringLiteral("insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LTYPE, FID_DESCR) "
                                    "values (50, 'MPL_ID', 'T_MPL', 1, 'Κωδικός τόπου')"));
    m_server.execute(QStringLiteral("insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LTYPE, FID_DESCR) "
                                    "values (51, 'ROLE_ID', 'T_ROLES', 1, 'Κωδικός ρόλου')"));
    const auto restore = qScopeGuard([this] {
        m_server.execute(QStringLiteral("delete from T_FIELDS where FID_ID in (50, 51)"));
    });
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
    TOxalDataSet &fields = *m_form->FieldsM;
    QCOMPARE(text(fields, "FID_ID", 50, "FID_NAME"), QStringLiteral("MPL_ID"));
    QCOMPARE(text(fields, "FID_ID", 50, "FID_DESCR"), QStringLiteral("ID"));
    QCOMPARE(text(fields, "FID_ID", 51, "FID_TABLE"), QString());
    QCOMPARE(text(fields, "FID_ID", 51, "FID_DESCR"), QStringLiteral("ID"));
    QCOMPARE(text(fields, "FID_ID", 51, "FID_LTYPE"), QStringLiteral("2"));
}

void TestHelpTablesLoad::busyIndicatorReturnsAfterAFailure()
{
    // A renamed column makes the server itself refuse the select, so the failure passes through
    // the real request path in the middle of a load.
    QList<bool> states;
    // The fourth request reads this column by name.
    m_server.execute(QStringLiteral("alter table T_PRICELISTS_DET alter column PRILIDET_KIND to PRILIDET_SORT"));
    // The column must get its name back on each way out, or later loads would fail in the same
    // request.
    const auto restore = qScopeGuard([this] {
        m_server.execute(QStringLiteral("alter table T_PRICELISTS_DET alter column PRILIDET_SORT to PRILIDET_KIND"));
    });
    QVERIFY_THROWS_EXCEPTION(EOxalServerError,
                             Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"),
                                                  [&states](bool busy) { states.append(busy); }));
    QCOMPARE(states, (QList<bool>{true, false}));
    // The requests before the failing one were loaded; the later ones not.
    QVERIFY(!m_form->ETypesT->isEmpty());
    // No columns at all means the table was never filled, not just that it came back empty.
    QVERIFY(m_form->PriceListsT->fieldCount() == 0);
}

// Checks that the load stays correct with 10000 more rows in each of seven tables. The two times
// are printed for comparison, and no limit is checked.
void TestHelpTablesLoad::largeTables()
{
    // Each entry is one insert whose :i runs from 0 to 9999. The offsets keep the new IDs clear of
    // the demo office's, so user IDs run from 1000 to 10999.
    const char *fills[] = {
        "insert into T_USERS (USR_ID, USR_NAME, USR_DIAKR) values (:i + 1000, 'Χρήστης ' || :i, 'U' || :i)",
        "insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) values (:i + 100000, 'Κατηγορία ' || :i, "
        "lpad(:i, 6, '0'), 13)",
        "insert into T_ENTYPES (ET_ID, ET_LEKT, ET_KODID) values (:i + 2000, 'Τύπος ενέργειας ' || :i, lpad(:i, 6, '0'))",
        "insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_EXTCODE1) values (:i + 1000, 1, 'Δικαστήριο ' || :i, :i)",
        "insert into T_USRLEKT (UL_ID, UL_DESCR, UL_USED) values (:i + 100000, 'Πεδίο ' || :i, '+')",
        "insert into T_FIELDS (FID_ID, FID_NAME, FID_DESCR) values (:i + 100000, 'FLD_' || :i, 'Πεδίο ' || :i)",
        "insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD) values (:i + 1000, 'Λογαριασμός ' || :i, lpad(:i, 6, '0'))"};
    QElapsedTimer timer;
    timer.start();
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
    const qint64 demoMs = timer.elapsed();
    const int demoTypes = m_form->ETypesT->recordCount();
    // The loop runs on the server as one block, so each table takes one statement instead of
    // 10000.
    for (const char *fill : fills)
        m_server.execute(QStringLiteral("execute block as declare i integer = 0; begin while (i < 10000) do begin ") +
                         QString::fromUtf8(fill) + QStringLiteral("; i = i + 1; end end"));
    timer.restart();
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, QStringLiteral("04.107"));
    const qint64 largeMs = timer.elapsed();
    qInfo("full load: demo office %lld ms, 10000 rows in each large help table %lld ms", demoMs, largeMs);
    QVERIFY(m_form->UserT->recordCount() > 10000);
    QCOMPARE(m_form->ETypesT->recordCount(), demoTypes + 10000);
    // User 5000 is the row with :i = 4000.
    QCOMPARE(m_form->Get_UserName_ByID_Method(5000), QStringLiteral("Χρήστης 4000"));
}

namespace {

// Returns the path with a closing slash, because the caller appends file names to it directly.
// mkpath creates the named folder and its ApplDefined subfolder in one call.
QString templateFolder(const QTemporaryDir &dir, const QString &name)
{
    const QString folder = dir.filePath(name) + u'/';
    QDir().mkpath(folder + QStringLiteral("ApplDefined"));
    return folder;
}

// QVERIFY in this helper returns from the helper alone: the test is marked as failed but its next
// lines still run.
void touch(const QString &fileName)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// The print and export windows offer the templates of these lists, and the
// main window's monitors keep them current from the load on.
void TestHelpTablesLoad::templateListsLoadWithTheHelpTables()
{
    QTemporaryDir dir;
    // A second workstation of its own, so the settings changed in demo.info stay apart from
    // m_client's. The tables still go into m_form.
    TTestWorkstation demo(m_server);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(demo.logIn(QStringLiteral("sofia"), TTestOffice::demoPassword())));
    TFiles_Info &files = *demo.info.FilesInfo;
    files.RtfTempl_Path = templateFolder(dir, QStringLiteral("TemplatesRtf"));
    files.XLSTempl_Path = templateFolder(dir, QStringLiteral("TemplatesXLS"));
    files.NeedsTemplRTFFolders = files.NeedsTemplXLSFolders = true;
    files.AutoRefresh_Templates_Rtf = files.AutoRefresh_Templates_Xls = true;
    touch(files.RtfTempl_Path + QStringLiteral("ApplDefined/WA0101_LETTER.rtf"));
    touch(files.XLSTempl_Path + QStringLiteral("ApplDefined/EA0111_CASE.xlsx"));
    TOxalMainFormF main;
    // The global is swapped for the length of the load and put back before main and demo go out of
    // scope, so it is not left pointing at them.
    TOxal_ApplInfo *before = Appl_Info;
    Appl_Info = &demo.info;
    demo.info.MainForm = &main;
    Vell_Load_HelpTables(*m_form, demo.dm, 255, QStringLiteral("04.107"));
    Appl_Info = before;

    // One file lies in each folder's ApplDefined, so one row in each list shows that the subfolder
    // is read.
    QCOMPARE(m_form->TemplT->recordCount(), 1);
    QCOMPARE(m_form->TemplT->fieldByName(QStringLiteral("TE_BNAME")).asString(), QStringLiteral("WA0101_LETTER"));
    QCOMPARE(m_form->ExTemplT->recordCount(), 1);
    QCOMPARE(m_form->ExTemplT->fieldByName(QStringLiteral("TE_BNAME")).asString(), QStringLiteral("EA0111_CASE"));
    QVERIFY(main.RtfFoldMon->Active());
    QVERIFY(main.XLSFoldMon->Active());
    QCOMPARE(main.XLSFoldMon->FolderName(), files.XLSTempl_Path);
}

// Department columns show the name of the department category the ID
// names, after the full load and after the department list is reloaded.
void TestHelpTablesLoad::departmentColumnsShowTheDepartmentsName()
{
    // Asks the server for the ID, so the cached answer is checked against the database. A name
    // that is not there gives 0, because value() falls back to an empty default.
    const auto departmentId = [this](const QString &name) {
        return m_server.query(QStringLiteral("select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_PERIG = ?"),
                              {name}).rows.value(0).value(0).toInt();
    };
    Vell_Load_HelpTables(*m_form, m_client->dm, 127, QStringLiteral("04.107"));
    const QString civil = QStringLiteral("Αστικό τμήμα");
    QCOMPARE(m_form->Get_DeptName_ByID_Method(departmentId(civil)), civil);
    // The ID does exist in VCategT, so a lookup by ID alone would answer with the status text.
    QCOMPARE(m_form->Get_DeptName_ByID_Method(1960), QStringLiteral("???")); // a case status, not a department

    const QString labour = QStringLiteral("Εργατικό τμήμα");
    // The generator hands out the ID, which is why departmentId() has to ask for it below.
    m_server.execute(QStringLiteral("insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) "
                                    "values (gen_id(GEN_VC_ID, 1), ?, '040000000000', 7, '+')"),
                     {labour});
    const auto restore = qScopeGuard([this, &labour] {
        m_server.execute(QStringLiteral("delete from T_VARCATEG where VC_CATEG = 7 and VC_PERIG = ?"), {labour});
    });
    // Only list 7 is read again. The new department must appear and the older ones must survive
    // the replacement.
    Vell_ReLoad_VarCateg(*m_form, m_client->dm, 7);
    QCOMPARE(m_form->Get_DeptName_ByID_Method(departmentId(labour)), labour);
    QCOMPARE(m_form->Get_DeptName_ByID_Method(departmentId(civil)), civil);
}

QTEST_MAIN(TestHelpTablesLoad)
#include "tst_HelpTablesLoad.moc"
