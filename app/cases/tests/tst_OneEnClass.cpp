// The action record against a real server: new actions stored directly, the
// durations, the columns it never writes, a load in one request, the refusal
// of an action that reached invoicing, undo, the insert right, the "none"
// rows of the joins and the cascade from a case.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneEnClass.h>
#include <Vell_UserRightsLoad.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int OneEnTestCase = 9001;
constexpr int OneEnTestHearing = 1001; // a progress type under "01"
constexpr int OneEnTestExpenses = 51;  // an economic type under "04004"
constexpr int OneEnTestFee = 43;       // under the fees, group 42

QVariant oneEnCell(TTestOffice &server, const QString &sql)
{
    const TOxalTableImage rows = server.query(sql);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

} // namespace

class TestOneEnClass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void newEconomicActionGetsItsGeneratorID();
    void progressActionWritesItsSubject();
    void durationsSplitAndJoin_data();
    void durationsSplitAndJoin();
    void columnsNeverWrittenStay();
    void directLoadIsOneRequest();
    void missingActionIsReported();
    void invoicedActionIsNotStored();
    void undoRestoresTheLoadedValues();
    void insertRightIsAsked();
    void actionWithoutNotaryLoads();
    void deletingTheCaseTakesItsActions();

private:
    void logIn(TTestWorkstation &station, const QString &user);
    int insertProgress(double duration, int notary = 0);
    QString lastMessage() const { return m_messages.count() ? m_messages.last().text : QString(); }

    TTestOffice m_server;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
    TVell_ApplInfo m_info;
    TOxalMessageRecorder m_messages;
    int m_nextId = 500;
};

void TestOneEnClass::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_info.Init_Info();
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    m_form = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_form.get();
    m_client = std::make_unique<TTestWorkstation>(m_server);
    logIn(*m_client, u"demo"_s);
}

void TestOneEnClass::logIn(TTestWorkstation &station, const QString &user)
{
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(station.logIn(Uni_UpperCase(user), TTestOffice::demoPassword())));
    User_Info = &station.user;
    Vell_ReLoad_CurrUser(*m_form, station.dm, station.user, false, false);
    Vell_Load_HelpTables(*m_form, station.dm, 255, u"04.107"_s);
}

void TestOneEnClass::cleanupTestCase()
{
    m_client.reset();
    m_form.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

void TestOneEnClass::init()
{
    m_messages.clear();
    m_server.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {OneEnTestCase});
    const int customer = oneEnCell(m_server, u"select min(SY_ID) from T_SYNALL where SY_ID > 0"_s).toInt();
    m_server.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) values (?, ?, 'Αγωγή', 'Α-17/2026')"_s,
                     {OneEnTestCase, customer});
}

int TestOneEnClass::insertProgress(double duration, int notary)
{
    const int id = ++m_nextId;
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_SYMB, EN_DURATION, EN_USRSTR2, EN_PRIVATE, "
                     "EN_DATE, EN_MEMO) values (?, ?, ?, ?, ?, 'κρυφό', 1, current_timestamp, 'Συζήτηση')"_s,
                     {id, OneEnTestHearing, OneEnTestCase, notary, duration});
    return id;
}

void TestOneEnClass::newEconomicActionGetsItsGeneratorID()
{
    TOneEnClass action(m_client->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestExpenses));
    QCOMPARE(action.EData.DbTblID, 2048);
    action.EData.En_ID = m_info.Appl_NextNeg_ID();
    action.EData.En_Ypoth = OneEnTestCase;
    action.EData.En_Debit = 35.5;
    const int next = oneEnCell(m_server, u"select gen_id(GEN_ECONOM_ID, 0) from rdb$database"_s).toInt() + 1;
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    QCOMPARE(action.EData.En_ID, next);
    const TOxalTableImage row = m_server.query(
        u"select EN_CURRENCY, CR_USER, UPD_USER, EN_DEBIT, datediff(second from EN_WHEN_LUPD to current_timestamp) "
        "from T_ECONOM where EN_ID = ?"_s, {next});
    QCOMPARE(row.rows.size(), 1);
    QCOMPARE(row.rows[0][0].toInt(), 0);
    QCOMPARE(row.rows[0][1].toInt(), m_client->user.User_id);
    QCOMPARE(row.rows[0][2].toInt(), m_client->user.User_id);
    QCOMPARE(row.rows[0][3].toDouble(), 35.5);
    QVERIFY(qAbs(row.rows[0][4].toInt()) < 120);
}

void TestOneEnClass::progressActionWritesItsSubject()
{
    TOneEnClass action(m_client->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestHearing));
    action.EData.En_ID = m_info.Appl_NextNeg_ID();
    action.EData.En_Ypoth = OneEnTestCase;
    action.EData.En_Di_Subject = u"Δικάσιμος Πρωτοδικείου"_s;
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    QCOMPARE(oneEnCell(m_server, u"select EN_DI_SUBJECT from T_ENERG where EN_ID = %1"_s.arg(action.EData.En_ID))
                 .toString(),
             u"Δικάσιμος Πρωτοδικείου"_s);
}

void TestOneEnClass::durationsSplitAndJoin_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("minutes");
    QTest::newRow("a day and an hour") << 1500.0 << 1 << 60.0;
    QTest::newRow("a minute short of a day") << 1439.0 << 0 << 1439.0;
    QTest::newRow("two days") << 2880.0 << 2 << 0.0;
}

void TestOneEnClass::durationsSplitAndJoin()
{
    QFETCH(double, stored);
    QFETCH(int, days);
    QFETCH(double, minutes);
    const int id = insertProgress(stored);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    QCOMPARE(action.EData.Duration_Days_OverADay, days);
    QCOMPARE(action.EData.En_Duration, minutes);
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    QCOMPARE(oneEnCell(m_server, u"select EN_DURATION from T_ENERG where EN_ID = %1"_s.arg(id)).toDouble(), stored);
}

void TestOneEnClass::columnsNeverWrittenStay()
{
    const int id = insertProgress(10);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    QCOMPARE(action.EData.En_UsrStr2, u"SKIP_FIELD"_s);
    QCOMPARE(action.EData.En_Private, 0);
    QVERIFY(action.EData.En_FName.isEmpty());
    QCOMPARE(action.EData.En_Credit, 0.0);
    QCOMPARE(action.EData.En_Debit, 0.0);
    QCOMPARE(action.EDisp.CaseID, OneEnTestCase);
    QCOMPARE(action.EDisp.CaseARc1, u"Α-17/2026"_s);
    action.EData.En_Memo = u"Αναβολή"_s;
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    const TOxalTableImage row =
        m_server.query(u"select EN_USRSTR2, EN_PRIVATE, EN_MEMO from T_ENERG where EN_ID = ?"_s, {id});
    QCOMPARE(row.rows[0][0].toString(), u"κρυφό"_s);
    QCOMPARE(row.rows[0][1].toInt(), 1);
    QCOMPARE(row.rows[0][2].toString(), u"Αναβολή"_s);
}

void TestOneEnClass::directLoadIsOneRequest()
{
    const int id = insertProgress(10);
    TRecordingProxy proxy(m_server.port());
    TTestWorkstation station(proxy.port(), u"PC-09"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(station.logIn(u"DEMO"_s, TTestOffice::demoPassword())));
    proxy.clear();
    TOneEnClass action(station.dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    QCOMPARE(proxy.requests().size(), 1);
    QCOMPARE(action.EData.En_ID, id);
}

void TestOneEnClass::missingActionIsReported()
{
    TOneEnClass action(m_client->dm);
    QVERIFY(!action.LoadDirectly_FromDb(1024, 987654));
    QCOMPARE(m_messages.count(), 1);
}

void TestOneEnClass::invoicedActionIsNotStored()
{
    TOneEnClass action(m_client->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestExpenses));
    action.EData.En_ID = m_info.Appl_NextNeg_ID();
    action.EData.En_Ypoth = OneEnTestCase;
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    const int id = action.EData.En_ID;
    TOneEnClass loaded(m_client->dm);
    QVERIFY(loaded.LoadDirectly_FromDb(2048, id));
    m_server.execute(u"insert into T_EXT_INVOICES (EINV_ID, EINV_LAWENID, EINV_STATUS) values (?, ?, 2)"_s, {id, id});
    TRecordingProxy proxy(m_server.port());
    TTestWorkstation station(proxy.port(), u"PC-09"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(station.logIn(u"DEMO"_s, TTestOffice::demoPassword())));
    TOneEnClass late(station.dm);
    QVERIFY(late.LoadDirectly_FromDb(2048, id));
    late.EData.En_Debit = 99;
    m_messages.clear();
    proxy.clear();
    QVERIFY(!late.SaveDirectly2Db());
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, u"Η Εγγραφή στο μεσοδιάστημα αφότου την ανοίξατε πέρασε σε στάδιο τιμολόγισης!<br>"
                                     "Η Καταχώρηση Μεταβολής δεν Επιτρέπεται!!"_s);
    QCOMPARE(proxy.requests().size(), 1); // the invoice check only
    QCOMPARE(late.EData.En_Debit, 99.0);
    QCOMPARE(oneEnCell(m_server, u"select EN_DEBIT from T_ECONOM where EN_ID = %1"_s.arg(id)).toDouble(), 0.0);
}

void TestOneEnClass::undoRestoresTheLoadedValues()
{
    const int id = insertProgress(30);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    action.EData.En_Memo = u"πρώτη"_s;
    action.EData.En_Duration = 5;
    action.EDisp.UserName = u"άλλος"_s;
    action.EData.En_Memo = u"δεύτερη"_s;
    action.RevertToOriginal();
    QCOMPARE(action.EData.En_Memo, u"Συζήτηση"_s);
    QCOMPARE(action.EData.En_Duration, 30.0);
    QCOMPARE(action.EDisp.UserName, action.OrgEDisp.UserName);
}

void TestOneEnClass::insertRightIsAsked()
{
    TTestWorkstation secretary(m_server, u"PC-10"_s);
    logIn(secretary, u"sofia"_s);
    TOneEnClass action(secretary.dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestHearing));
    action.EData.En_Memo = u"κρατείται"_s;
    m_messages.clear();
    QVERIFY(!action.Init_OneEnClass_ByEnCateg(OneEnTestFee));
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, u"Ανεπαρκή Δικαιώματα για την Εισαγωγή αυτού του Είδους Ενέργειας!"_s);
    QCOMPARE(action.EData.En_Categ, OneEnTestHearing);
    QCOMPARE(action.EData.En_Memo, u"κρατείται"_s);
    logIn(*m_client, u"demo"_s);
}

void TestOneEnClass::actionWithoutNotaryLoads()
{
    const int id = insertProgress(0, 0);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    QCOMPARE(action.EData.En_Symb, 0);
    QCOMPARE(action.EData.En_Categ, OneEnTestHearing);
}

void TestOneEnClass::deletingTheCaseTakesItsActions()
{
    const int id = insertProgress(0);
    m_server.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES) "
                     "values (?, 1024, 1, 2)"_s, {id});
    QVERIFY(oneEnCell(m_server, u"select ENSHMOVE_ID from T_ENSH_MOVES where ENSHMOVE_ENID = %1"_s.arg(id)).toInt() > 0);
    m_server.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {OneEnTestCase});
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENERG where EN_ID = %1"_s.arg(id)).toInt(), 0);
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID = %1 and "
                                 "ENSHMOVE_ENTABLE = 1024"_s.arg(id)).toInt(), 0);
}

QTEST_MAIN(TestOneEnClass)
#include "tst_OneEnClass.moc"
