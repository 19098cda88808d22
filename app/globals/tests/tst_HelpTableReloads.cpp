// Reloads of single help tables and rows when another workstation's change
// notice arrives, drained by the data module's own timer (here ticking fast), and the
// settings saved on one workstation reaching the other's cache.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QScopeGuard>
#include <QtTest>

#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSave.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>

namespace {

// An upper limit and not a delay: the QTRY macros poll and go on as soon as the condition holds,
// so the full minute passes only when a notice fails to arrive.
constexpr int NoticeWaitMs = 60000;

// One workstation with its globals form, loaded and listening to notices.
struct TWorkstation
{
    explicit TWorkstation(const TTestOffice &office) : client(office) {}
    // Logs in, loads the help tables and only then installs the reload hooks. The load gets no
    // busy callback, so busyStates and reloadedKinds begin empty and hold nothing but what notices
    // cause. A refused login returns false before anything is loaded.
    bool start()
    {
        if (!TOxal_ClientKbm_DM::IsUserID(client.logIn(TTestOffice::adminUser(),
                                                       TTestOffice::adminPassword())))
            return false;
        client.handNoticesSoon();
        Vell_Load_HelpTables(form, client.dm, 255, QStringLiteral("04.107"));
        // The callbacks capture this, so a TWorkstation must stay at the address where it was
        // started; the tests keep it behind a unique_ptr.
        Vell_Install_HelpTableReloads(client.dm.NoticeHooks, form, client.dm, [this](bool busy) { busyStates.append(busy); },
                                      [this](int kind) { reloadedKinds.append(kind); });
        return true;
    }
    // Counts the cached rows, not the database's, by adding each comparison as 0 or 1: rows in
    // lists 5, 7 and 7 give 2 for list 7.
    int rowsOfList(int list)
    {
        int rows = 0;
        for (int i = 0; i < form.VCategT->recordCount(); ++i)
            rows += form.VCategT->valueAt(i, form.VCategT->fieldIndex(QStringLiteral("VC_CATEG"))).toInt() == list;
        return rows;
    }
    // The default stands out from real values, so a key missing from the cache cannot pass for an
    // empty one.
    QString setting(const char *section, const char *key)
    {
        return DbReadString(*form.DbIniT, QString::fromLatin1(section), QString::fromLatin1(key),
                            QStringLiteral("<none>"));
    }

    TTestWorkstation client;
    TVellGlobF form;
    // A reload appends true when it starts and false when it ends, so one reload leaves two
    // entries.
    QList<bool> busyStates;
    QList<int> reloadedKinds;
};

} // namespace

// Two workstations share one test server: a publishes the notices and b is expected to follow,
// while the tests of single reload functions call them on b directly. Both are built anew for each
// test and data row, but the database lives as long as the class, so a test has to undo its own
// row changes or the next load would read them. Changes made through m_server.execute() stay
// unseen by the caches until something is reloaded, which is what the checks rely on.
class TestHelpTableReloads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void categoryNoticeReloadsItsListOnly();
    void unknownCategoryCodeChangesNothing();
    void oneScriptTakesOnlyItsSource();
    void oneCreditorIsReloaded();
    void oneDescriptionSet();
    void oneProcess_data();
    void oneProcess();
    void savedSectionReachesTheOtherWorkstation();
    void periodsNoticeMovesTheCurrentPeriod();
    void otherConditionsChangeNothing_data();
    void otherConditionsChangeNothing();

private:
    TTestOffice m_server;
    std::unique_ptr<TWorkstation> m_a;
    std::unique_ptr<TWorkstation> m_b;
};

void TestHelpTableReloads::initTestCase()
{
    Oxal_InitFrameworkTexts();
    Oxal_ClusterName = QStringLiteral("VELL_CLUSTER");
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

void TestHelpTableReloads::init()
{
    m_a = std::make_unique<TWorkstation>(m_server);
    m_b = std::make_unique<TWorkstation>(m_server);
    QVERIFY(m_a->start());
    QVERIFY(m_b->start());
}

void TestHelpTableReloads::cleanup()
{
    m_a.reset();
    m_b.reset();
}

void TestHelpTableReloads::categoryNoticeReloadsItsListOnly()
{
    // Both rows arrive after the workstations have loaded, so neither cache has them. The row in
    // list 7 is there to show up if the notice for list 5 reads more than its own list.
    m_server.execute(QStringLiteral("insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) "
                                    "values (5001, 'Νέα κατηγορία 5', '01', 5)"));
    m_server.execute(QStringLiteral("insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) "
                                    "values (7001, 'Νέο τμήμα', '09', 7)"));
    const int departments = m_b->rowsOfList(7);
    QCOMPARE(m_b->rowsOfList(5), 0);
    QVERIFY(m_a->client.dm.Publish_NeedUpdMsg_ATable(905));
    QTRY_COMPARE_WITH_TIMEOUT(m_b->rowsOfList(5), 1, NoticeWaitMs);
    QCOMPARE(m_b->rowsOfList(7), departments); // list 7 is not read again
    QCOMPARE(m_b->busyStates, (QList<bool>{true, false}));
    QCOMPARE(m_a->rowsOfList(5), 0); // the sender's own notice does not come back
    m_server.execute(QStringLiteral("delete from T_VARCATEG where VC_ID in (5001, 7001)"));
}

void TestHelpTableReloads::unknownCategoryCodeChangesNothing()
{
    QVERIFY(m_a->client.dm.Publish_NeedUpdMsg_ATable(918));
    QVERIFY(m_a->client.dm.Publish_NeedUpdMsg_ATable(16));
    // The action types' notice comes after and shows that 918 was drained.
    QTRY_COMPARE_WITH_TIMEOUT(m_b->busyStates.size(), 2, NoticeWaitMs);
    // The action-type editor and picker read the types again.
    QCOMPARE(m_b->reloadedKinds, (QList<int>{292, 293}));
}

void TestHelpTableReloads::oneScriptTakesOnlyItsSource()
{
    // Source and description both change in the database, yet only the source may reach the cache.
    m_server.execute(QStringLiteral("update T_RT_SCRIPTS set RSCR_MEMO = 'begin ShowMessage(1); end.', "
                                    "RSCR_DESCR = 'Άλλη περιγραφή' where RSCR_ID = 1"));
    Vell_ReLoad_OneScript(m_b->form, m_b->client.dm, 1);
    TOxalDataSet &scripts = *m_b->form.RTScriptsT;
    QVERIFY(scripts.locate(QStringLiteral("SCRIPT_ID"), 1));
    QCOMPARE(scripts.fieldByName(QStringLiteral("SCRIPT_SOURCE")).asString(),
             QStringLiteral("begin ShowMessage(1); end."));
    QCOMPARE(scripts.fieldByName(QStringLiteral("SCRIPT_DESCR")).asString(),
             QStringLiteral("Κοινό σενάριο ενεργειών υπόθεσης"));
    const int cached = scripts.recordCount();
    m_server.execute(QStringLiteral("insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_LANG, RSCR_MEMO) "
                                    "values (9, 0, 'X', 1, 'x')"));
    Vell_ReLoad_OneScript(m_b->form, m_b->client.dm, 9);
    QCOMPARE(scripts.recordCount(), cached + 1);
    m_server.execute(QStringLiteral("delete from T_RT_SCRIPTS where RSCR_ID = 9"));
    Vell_ReLoad_OneScript(m_b->form, m_b->client.dm, 9);
    QCOMPARE(scripts.recordCount(), cached + 1); // a deleted script stays cached
    m_server.execute(QStringLiteral("update T_RT_SCRIPTS set RSCR_MEMO = 'begin end.', "
                                    "RSCR_DESCR = 'Κοινό σενάριο ενεργειών υπόθεσης' where RSCR_ID = 1"));
}

void TestHelpTableReloads::oneCreditorIsReloaded()
{
    // One row is added for creditor 141, and in 140 one is renamed and one deleted. Reloading 140
    // must bring the rename and drop the deleted row without taking in the row of 141.
    m_server.execute(QStringLiteral("insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR) "
                                    "values (3, 141, '01', 'Άλλος πιστωτής')"));
    m_server.execute(QStringLiteral("update T_COLL_CUST_ENTYPES set CCET_DESCR = 'Υπόσχεση' where CCET_ID = 10002"));
    m_server.execute(QStringLiteral("delete from T_COLL_CUST_ENTYPES where CCET_ID = 10003"));
    Vell_ReLoad_CollCustEnTypes(m_b->form, m_b->client.dm, 140);
    TOxalDataSet &codes = *m_b->form.CCET;
    QCOMPARE(codes.recordCount(), 11); // creditor 141's new row waits for its own reload
    QCOMPARE(codes.lookup(QStringLiteral("CCET_ID"), {10002}, QStringLiteral("CCET_DESCR")).toString(),
             QStringLiteral("Υπόσχεση"));
    QCOMPARE(m_b->form.CrossCCET->recordCount(), 8);
    // The three changes are undone by hand, the deleted row with its columns, so that the next
    // test loads the same rows again.
    m_server.execute(QStringLiteral("delete from T_COLL_CUST_ENTYPES where CCET_ID = 3"));
    m_server.execute(QStringLiteral("update T_COLL_CUST_ENTYPES set CCET_DESCR = 'Υπόσχεση πληρωμής' where CCET_ID = 10002"));
    m_server.execute(QStringLiteral("insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR,"
                                    " CCET_CODE, CCET_USED, CCET_STR1) values (10003, 140, '020020000000', 'Άρνηση πληρωμής', "
                                    "'RTP', '+', 'Αρνητικό')"));
}

void TestHelpTableReloads::oneDescriptionSet()
{
    m_server.execute(QStringLiteral("update T_USERDEF_SETDET set UDSD_DESCR = 'Σύμβαση' where UDSD_ID = 1"));
    Vell_ReLoad_OneUserDefSet(m_b->form, m_b->client.dm, 1, 8);
    QCOMPARE(m_b->form.UDSetsT->recordCount(), 3);
    QCOMPARE(m_b->form.UDSetDetT->lookup(QStringLiteral("UDSD_ID"), {1}, QStringLiteral("UDSD_DESCR")).toString(),
             QStringLiteral("Σύμβαση"));
    // The set is still in the database here, so operation 4 alone makes the cache drop it together
    // with its detail rows; operation 8 above read it again.
    Vell_ReLoad_OneUserDefSet(m_b->form, m_b->client.dm, 1, 4);
    QCOMPARE(m_b->form.UDSetsT->recordCount(), 2); // the built-in set and the demo's other one stay
    QVERIFY(!m_b->form.UDSetDetT->locate(QStringLiteral("UDSD_SET"), 1));
    QVERIFY(m_b->form.UDSetDetT->locate(QStringLiteral("UDSD_SET"), 38000));
    m_server.execute(QStringLiteral("update T_USERDEF_SETDET set UDSD_DESCR = 'Αριθμός σύμβασης' where UDSD_ID = 1"));
}

// Series counts start from the demo office's three: a new one makes 4, an updated one is already
// cached and stays at 4, and a deleted one falls from 4 back to 3. The steps of series 20 are
// listed as 12, 11 because step 12 has serial 1.
void TestHelpTableReloads::oneProcess_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("series");
    QTest::addColumn<QList<int>>("steps"); // PRODET_ID in the order of the steps
    // The demo office has three series with the steps 1 to 9.
    QTest::newRow("stored as new") << 1 << 4 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 11};
    QTest::newRow("updated: no leftover steps") << 8 << 4 << QList<int>{12, 11};
    QTest::newRow("deleted") << 4 << 3 << QList<int>{};
}

void TestHelpTableReloads::oneProcess()
{
    QFETCH(int, operation);
    QFETCH(int, series);
    QFETCH(QList<int>, steps);
    TVellGlobF &form = m_b->form;
    if (operation != 1) {
        // The cache already holds series 20 with a step the database no longer has.
        m_server.execute(QStringLiteral("insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_DESCR) values (20, 'Παλιά')"));
        m_server.execute(QStringLiteral("insert into T_PROCESS_DET (PRODET_ID, PRODET_PROCESS, PRODET_SERIAL) "
                                        "values (10, 20, 1)"));
        // Brings series 20 and its step 10 into the cache; the deletes that follow leave them in
        // the cache alone.
        Vell_ReLoad_AllProcesses(form, m_b->client.dm);
        m_server.execute(QStringLiteral("delete from T_PROCESS_DET where PRODET_PROCESS = 20"));
        m_server.execute(QStringLiteral("delete from T_PROCESS_DEF where PRODEF_ID = 20"));
    }
    // The series is stored for the delete case as well, so an empty result there follows from the
    // operation and not from missing rows.
    m_server.execute(QStringLiteral("insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_DESCR) values (20, 'Νέα σειρά')"));
    // The lower ID has the higher serial, so sorting by ID would give 11, 12 and fail.
    m_server.execute(QStringLiteral("insert into T_PROCESS_DET (PRODET_ID, PRODET_PROCESS, PRODET_SERIAL) "
                                    "values (11, 20, 2)"));
    m_server.execute(QStringLiteral("insert into T_PROCESS_DET (PRODET_ID, PRODET_PROCESS, PRODET_SERIAL) "
                                    "values (12, 20, 1)"));
    // A failing QCOMPARE returns from the function at once; the guard still removes series 20,
    // which the next data row inserts again.
    const auto restore = qScopeGuard([this] {
        m_server.execute(QStringLiteral("delete from T_PROCESS_DET where PRODET_PROCESS = 20"));
        m_server.execute(QStringLiteral("delete from T_PROCESS_DEF where PRODEF_ID = 20"));
    });
    Vell_ReLoad_OneProcess(form, m_b->client.dm, 20, operation);
    QCOMPARE(form.ProDefT->recordCount(), series);
    QList<int> ids;
    TOxalDataSet &cached = *form.ProDefDetT;
    for (cached.first(); !cached.eof(); cached.next()) {
        // A new series must leave the other nine steps alone, so the whole cache is collected; the
        // other operations look at series 20 only.
        if (operation == 1 || cached.fieldByName(QStringLiteral("PRODET_PROCESS")).asInteger() == 20)
            ids.append(cached.fieldByName(QStringLiteral("PRODET_ID")).asInteger());
    }
    QCOMPARE(ids, steps);
}

void TestHelpTableReloads::savedSectionReachesTheOtherWorkstation()
{
    std::unique_ptr<TOxalKbmClientQuery> editing(m_a->client.dm.NewQuery());
    editing->setSQL(QStringLiteral("select * from T_DBINI where INI_ID=-1"));
    editing->OxalOpen();
    Vell_DbIni_OpenSections(*m_a->form.DbIniT, *editing);
    // TOY_STR exists and is changed, NEW_KEY does not and is added, so the save has to handle
    // both.
    DbWriteString(*editing, QStringLiteral("DIKOGR_MAIN"), QStringLiteral("TOY_STR"), QStringLiteral("της"));
    DbWriteString(*editing, QStringLiteral("DIKOGR_MAIN"), QStringLiteral("NEW_KEY"), QStringLiteral("νέο"));
    QVERIFY(Vell_DbIni_SaveSections(m_a->form, m_a->client.dm, {QStringLiteral("DIKOGR_MAIN")}, *editing));
    // A sender does not get its own notice back, so the save itself has to bring its cache up to
    // date.
    QCOMPARE(m_a->setting("DIKOGR_MAIN", "NEW_KEY"), QStringLiteral("νέο"));
    QVERIFY(m_a->form.DbIniT->locate(QStringLiteral("INI_SECTION;INI_VAR"),
                                     {QStringLiteral("DIKOGR_MAIN"), QStringLiteral("NEW_KEY")}));
    QVERIFY(m_a->form.DbIniT->fieldByName(QStringLiteral("INI_ID")).asInteger() > 0);
    QCOMPARE(m_a->setting("LG_MAIN", "CALC_VAT_PC"), QStringLiteral("24"));

    // Workstation b keeps the old value until its timer drains the notice, which needs the event
    // loop that the next line's wait runs.
    QCOMPARE(m_b->setting("DIKOGR_MAIN", "TOY_STR"), QStringLiteral("του"));
    QTRY_COMPARE_WITH_TIMEOUT(m_b->setting("DIKOGR_MAIN", "TOY_STR"), QStringLiteral("της"), NoticeWaitMs);
    QCOMPARE(m_b->setting("DIKOGR_MAIN", "NEW_KEY"), QStringLiteral("νέο"));
    QCOMPARE(m_b->setting("LG_MAIN", "CALC_VAT_PC"), QStringLiteral("24"));
    m_server.execute(QStringLiteral("update T_DBINI set INI_VALUE = 'του' where INI_VAR = 'TOY_STR'"));
    m_server.execute(QStringLiteral("delete from T_DBINI where INI_VAR = 'NEW_KEY'"));
}

void TestHelpTableReloads::periodsNoticeMovesTheCurrentPeriod()
{
    // The global points at this local object. The guard is declared after it, so it clears the
    // pointer before the object is destroyed, even when a check fails.
    TVell_ApplInfo info;
    info.LG_Info = std::make_unique<TVell_LGInfo>();
    info.LG_Info->LG_Prev_Period = 1;
    info.LG_Info->LG_Curr_Period = 2;
    Vell_ApplInfo = &info;
    const auto forget = qScopeGuard([] { Vell_ApplInfo = nullptr; });
    m_server.execute(QStringLiteral("insert into T_LGPERIODS (LGP_ID, LGP_DESCR) values (3, 'Χρήση 2027')"));
    // INT1 holds the previous period and INT2 the current one, so the pair moves from 1, 2 to 2,
    // 3.
    m_server.execute(QStringLiteral("update T_VARKODS set INT1 = 2, INT2 = 3 where ID = 201"));
    const auto restore = qScopeGuard([this] {
        m_server.execute(QStringLiteral("update T_VARKODS set INT1 = 1, INT2 = 2 where ID = 201"));
        m_server.execute(QStringLiteral("delete from T_LGPERIODS where LGP_ID = 3"));
    });

    QVERIFY(m_a->client.dm.Publish_NeedUpdMsg_ATable(29));
    QTRY_COMPARE_WITH_TIMEOUT(info.LG_Info->LG_Curr_Period, 3, NoticeWaitMs);
    QCOMPARE(info.LG_Info->LG_Prev_Period, 2);
    QCOMPARE(m_b->form.LgPerT->recordCount(), 3);
}

// Conditions unlike a plain match on section names. The first and third hold for every row,
// because of 1=1, so running them would read all settings; the second has a quote inside the name,
// written doubled as SQL requires.
void TestHelpTableReloads::otherConditionsChangeNothing_data()
{
    QTest::addColumn<QString>("condition");
    QTest::newRow("always true") << QStringLiteral("1=1");
    QTest::newRow("a doubled quote in a name") << QStringLiteral("(INI_SECTION like 'LG''_MAIN%')");
    QTest::newRow("an injected term") << QStringLiteral("(INI_SECTION like 'X%') OR (1=1) OR (INI_SECTION like 'Y%')");
}

void TestHelpTableReloads::otherConditionsChangeNothing()
{
    QFETCH(QString, condition);
    // The database now says 17 while b has 24 cached, so any read of this row would show.
    m_server.execute(QStringLiteral("update T_DBINI set INI_VALUE = '17' where INI_VAR = 'CALC_VAT_PC'"));
    const auto restore = qScopeGuard([this] {
        m_server.execute(QStringLiteral("update T_DBINI set INI_VALUE = '24' where INI_VAR = 'CALC_VAT_PC'"));
    });
    QVERIFY(m_a->client.dm.Publish_NeedUpdMsg_Sections(1000, condition));
    // Drained in the same tick after the sections notice.
    QVERIFY(m_a->client.dm.Publish_NeedUpdMsg_ATable(16));
    QTRY_VERIFY_WITH_TIMEOUT(m_b->busyStates.size() >= 2, NoticeWaitMs);
    Vell_DbIni_ReadRows(m_b->form, m_b->client.dm, condition);
    QCOMPARE(m_b->setting("LG_MAIN", "CALC_VAT_PC"), QStringLiteral("24"));
}

QTEST_GUILESS_MAIN(TestHelpTableReloads)
#include "tst_HelpTableReloads.moc"
