// The action record against a real server: new actions stored directly, the
// durations, the columns it never writes, a load in one request, the refusal
// of an action that reached invoicing, undo, the insert right, the "none"
// rows of the joins and the cascade from a case; stamp moves by row state,
// the user-defined fields, the direct delete, the sent marks, the demo
// office's actions and the creditor sub-record.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QScopeGuard>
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
#include <Vell_FieldRestrictions.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneEnClass.h>
#include <Vell_UserRightsLoad.h>

using namespace Qt::StringLiterals;

namespace {

// An ID for the one test case that init() deletes and inserts again around the tests;
// everyDemoActionLoads() leaves it out by this number.
constexpr int OneEnTestCase = 9001;
constexpr int OneEnTestHearing = 1001; // a progress type under "01"
constexpr int OneEnTestExpenses = 51;  // an economic type under "04004"
constexpr int OneEnTestFee = 43;       // under the fees, group 42
constexpr int OneEnTestFile = 72;      // a related document under "08"
constexpr int OneEnCaseActionsWindow = 301;

// Returns the first column of the first row. With no row it gives an invalid QVariant, which
// toInt() turns into 0 and toString() into an empty text, so callers can convert without asking
// first.
QVariant oneEnCell(TTestOffice &server, const QString &sql, const QList<QVariant> &parameters = {})
{
    const TOxalTableImage rows = server.query(sql, parameters);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

QString oneEnTableName(int tableCode)
{
    // The three action tables are told apart by 1024, 2048 and 4096. Progress actions, 1024, are
    // the fallback here, so a new table code needs its own branch or it would be read from
    // T_ENERG.
    return tableCode == 2048 ? u"T_ECONOM"_s : tableCode == 4096 ? u"T_RELFILES"_s : u"T_ENERG"_s;
}

// One of the three creditors that exchange results, as the sub-record holds it.
struct TOneEnTestCreditor
{
    // Pointers to members let one test body call the update and read the fields of whichever
    // creditor the data row names, in the form action.Subrec.*view.is.
    bool (TOneEnClass::*update)();
    bool TEnSubRecInfo::*is;
    int TEnSubRecInfo::*actionCode;
    int TEnSubRecInfo::*resultKind;
};

TOneEnTestCreditor oneEnTestCreditor(int creditor)
{
    switch (creditor) {
    case VellCreditorPravik:
        return {&TOneEnClass::SubRec_UpdAboutPravik, &TEnSubRecInfo::Is_Pravik, &TEnSubRecInfo::Pravik_ActionCode,
                &TEnSubRecInfo::Pravik_ResKind};
    case VellCreditorOtherDepCompany:
        return {&TOneEnClass::SubRec_UpdAboutOtherDepCompany, &TEnSubRecInfo::Is_OtherDepCompany,
                &TEnSubRecInfo::OtherDepCompany_ActionCode, &TEnSubRecInfo::OtherDepCompany_ResKind};
    // The third creditor is the default branch, so the function returns a complete set of pointers
    // for any number. A creditor added to the test data needs its own case, or its row would check
    // the third one's fields.
    default:
        return {&TOneEnClass::SubRec_UpdAboutMarrowby, &TEnSubRecInfo::Is_Marrowby, &TEnSubRecInfo::Marrowby_ActionCode,
                &TEnSubRecInfo::Marrowby_ResKind};
    }
}

} // namespace

// One server, one demo workstation and one globals form serve the whole run. init() gives each
// data row a new case 9001, and the helpers insert actions and stamp moves for it by SQL, so a
// test compares what TOneEnClass loads or stores with what the database really holds. Tests that
// count requests log in a second workstation through a recording proxy, and tests of rights log in
// a secretary and then return to the demo user.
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
    void directLoadIsOneRequest_data();
    void directLoadIsOneRequest();
    void missingActionIsReported();
    void invoicedActionIsNotStored_data();
    void invoicedActionIsNotStored();
    void undoRestoresTheLoadedValues();
    void insertRightIsAsked();
    void actionWithoutNotaryLoads();
    void deletingTheCaseTakesItsActions();
    void caseKeepsItsSearchFormsAndActionsTheirTimes();
    void storeIsOneResolveAfterTwoReads_data();
    void storeIsOneResolveAfterTwoReads();
    void stampMovesFollowTheirRowStates();
    void userFieldsAreNumbersAndDatesTheRoleMaySee();
    void directDeleteTakesTheRowAndItsStamps();
    void deleteRefusedByTheServerIsShown();
    void sentMarksAreRemoved_data();
    void sentMarksAreRemoved();
    void undoWithItsCaseWindowClosedIsRefused();
    void everyDemoActionLoads();
    void creditorActionCodes_data();
    void creditorActionCodes();
    void creditorCodesOfTheCase_data();
    void creditorCodesOfTheCase();
    void caseCreditorFollowsTheSettingsOrder();
    void subRecordIsWorkedOutOnce();

private:
    void logIn(TTestWorkstation &station, const QString &user);
    void reloadHelpTables();
    int insertProgress(double duration, int notary = 0);
    int insertStampMove(int action, int stampType, int pieces);
    std::unique_ptr<TTestWorkstation> countedStation(TRecordingProxy &proxy);
    int caseCustomer();
    // The text shown in the failure output of a store, so that a refused save explains itself; it
    // is empty when no message was recorded.
    QString lastMessage() const { return m_messages.count() ? m_messages.last().text : QString(); }

    TTestOffice m_server;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
    TVell_ApplInfo m_info;
    TOxalMessageRecorder m_messages;
    // Raised before it is used, so the first action gets 501. insertProgress() and
    // sentMarksAreRemoved() share it, which keeps their IDs apart throughout the run.
    int m_nextId = 500;
};

void TestOneEnClass::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_info.Init_Info();
    // The application globals are set before the globals form and the workstation are created, so
    // that both find the info they belong to.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    m_form = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_form.get();
    m_client = std::make_unique<TTestWorkstation>(m_server);
    // The codes of the three creditors that exchange results, each for the
    // hearing type, and the codes of creditor 145 for the hearing and the
    // expenses: three in use and one not for the hearing, one for expenses.
    for (int creditor : {901, 902, 903}) {
        // The code row and the row that ties it to an action type share one ID, creditor + 9000,
        // so creditor 901 has 9901 in both tables. creditorActionCodes() later rewrites the code
        // by that ID.
        m_server.execute(u"insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR, CCET_CODE) "
                         "values (?, ?, '01', 'Αποτέλεσμα επίδοσης', '1')"_s, {creditor + 9000, creditor});
        m_server.execute(u"insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, CCCET_CCET) values (?, ?, ?, ?)"_s,
                         {creditor + 9000, creditor, OneEnTestHearing, creditor + 9000});
    }
    // Each entry is ID, code, in-use mark and action type. For the hearing Κ1 to Κ3 are in use and
    // Κ4 is not, so three codes are expected there; the expenses have Κ5 alone.
    const QList<QList<QVariant>> codes145{{9451, u"Κ1"_s, u"+"_s, OneEnTestHearing}, {9452, u"Κ2"_s, u"+"_s, OneEnTestHearing},
                                          {9453, u"Κ3"_s, u"+"_s, OneEnTestHearing}, {9454, u"Κ4"_s, u"-"_s, OneEnTestHearing},
                                          {9455, u"Κ5"_s, u"+"_s, OneEnTestExpenses}};
    for (const QList<QVariant> &code : codes145) {
        // The code is bound twice, once for the description and once for CCET_CODE. Κ1 is
        // therefore described as "Κωδικός Κ1", which creditorCodesOfTheCase() compares.
        m_server.execute(u"insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR, CCET_CODE, CCET_USED) "
                         "values (?, 145, '02', 'Κωδικός ' || ?, ?, ?)"_s, {code[0], code[1], code[1], code[2]});
        m_server.execute(u"insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, CCCET_CCET) values (?, 145, ?, ?)"_s,
                         {code[0], code[3], code[0]});
    }
    // The login comes last because it also loads the help tables; the codes inserted above would
    // otherwise not be among them.
    logIn(*m_client, u"demo"_s);
}

// The help tables are held in memory, so a test that changes codes or labels by SQL must call this
// before the change has an effect. It reads through the demo workstation.
void TestOneEnClass::reloadHelpTables()
{
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, u"04.107"_s);
}

// Besides logging in, this makes the station's user the current one and reloads the rights and
// help tables for that user. User_Info then points into the station, so before a local station
// goes out of scope another one must be logged in.
void TestOneEnClass::logIn(TTestWorkstation &station, const QString &user)
{
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(station.logIn(Uni_UpperCase(user), TTestOffice::demoPassword())));
    User_Info = &station.user;
    Vell_ReLoad_CurrUser(*m_form, station.dm, station.user, false, false);
    Vell_Load_HelpTables(*m_form, station.dm, 255, u"04.107"_s);
}

void TestOneEnClass::cleanupTestCase()
{
    // The workstation goes before the form, and the global pointers are cleared because User_Info
    // points into the workstation just released.
    m_client.reset();
    m_form.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// Switches off the settings that single tests turn on, so stamp tracking, the field restriction
// and the creditors' customers do not carry over to the next data row.
void TestOneEnClass::init()
{
    m_messages.clear();
    m_info.LocalInfo.Local_EnshmaEn_On = false;
    m_info.Apply_Restriction_ForUsrDefFields = false;
    m_info.CollCust.CustomerIDs.clear();
    // Deleting the case also removes the actions and stamp moves left by the previous test,
    // through the cascade that deletingTheCaseTakesItsActions() checks. The new case gets the
    // lowest customer ID above 0, since 0 is the "none" row.
    m_server.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {OneEnTestCase});
    const int customer = oneEnCell(m_server, u"select min(SY_ID) from T_SYNALL where SY_ID > 0"_s).toInt();
    m_server.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) values (?, ?, 'Αγωγή', 'Α-17/2026')"_s,
                     {OneEnTestCase, customer});
}

// Writes a progress action past the class under test. The private mark of 1 and the text in
// EN_USRSTR2 are there for columnsNeverWrittenStay(), which expects both to survive a load and a
// store. The duration is in minutes.
int TestOneEnClass::insertProgress(double duration, int notary)
{
    const int id = ++m_nextId;
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_SYMB, EN_DURATION, EN_USRSTR2, EN_PRIVATE, "
                     "EN_DATE, EN_MEMO) values (?, ?, ?, ?, ?, 'κρυφό', 1, current_timestamp, 'Συζήτηση')"_s,
                     {id, OneEnTestHearing, OneEnTestCase, notary, duration});
    return id;
}

int TestOneEnClass::insertStampMove(int action, int stampType, int pieces)
{
    m_server.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES) "
                     "values (?, 1024, ?, ?)"_s, {action, stampType, pieces});
    // The highest ID is the row just inserted, as nothing else writes stamp moves between the two
    // statements. The returned IDs therefore rise from call to call, which the ordering in
    // stampMovesFollowTheirRowStates() uses.
    return oneEnCell(m_server, u"select max(ENSHMOVE_ID) from T_ENSH_MOVES"_s).toInt();
}

int TestOneEnClass::caseCustomer()
{
    return oneEnCell(m_server, u"select YP_CUST from T_YPOTHES where YP_ID = ?"_s,
                     {OneEnTestCase}).toInt();
}

// A workstation of the demo user whose requests the proxy counts; none when
// the login fails.
std::unique_ptr<TTestWorkstation> TestOneEnClass::countedStation(TRecordingProxy &proxy)
{
    // The station connects to the proxy's port instead of the server's, so its requests are
    // recorded, those of the login included. Callers clear the proxy right before the step they
    // count.
    auto station = std::make_unique<TTestWorkstation>(proxy.port(), u"PC-09"_s);
    if (!TOxal_ClientKbm_DM::IsUserID(station->logIn(u"DEMO"_s, TTestOffice::demoPassword())))
        return nullptr;
    return station;
}

void TestOneEnClass::directLoadIsOneRequest_data()
{
    QTest::addColumn<bool>("stamps");
    QTest::newRow("without stamp tracking") << false;
    // Both rows expect a single request: with tracking on, the additional queries must travel in
    // the same one.
    QTest::newRow("with stamp tracking: six queries") << true;
}

void TestOneEnClass::invoicedActionIsNotStored_data()
{
    // The invoice refusal is run with the same two rows, without and with stamp tracking, because
    // a store with tracking has stamp moves to hold back as well.
    directLoadIsOneRequest_data();
}

void TestOneEnClass::newEconomicActionGetsItsGeneratorID()
{
    TOneEnClass action(m_client->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestExpenses));
    QCOMPARE(action.EData.DbTblID, 2048);
    // A new action carries a temporary negative ID until it is stored. The store has to replace it
    // with one from the generator, both in the row and in EData.
    action.EData.En_ID = m_info.Appl_NextNeg_ID();
    action.EData.En_Ypoth = OneEnTestCase;
    action.EData.En_Debit = 35.5;
    // gen_id with a step of 0 reads the generator without moving it, so the next ID is that value
    // plus 1. Another draw in between would make the expected ID wrong.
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
    // The difference is taken by the server's own clock, so a different time on the client does
    // not matter. Two minutes leave room for a slow run.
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
    // En_ID is read after the store, when it already holds the generated ID in place of the
    // temporary negative one.
    QCOMPARE(oneEnCell(m_server, u"select EN_DI_SUBJECT from T_ENERG where EN_ID = %1"_s.arg(action.EData.En_ID))
                 .toString(),
             u"Δικάσιμος Πρωτοδικείου"_s);
}

void TestOneEnClass::durationsSplitAndJoin_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("minutes");
    // A day has 1440 minutes: 1500 splits into 1 day and 60 minutes, 1439 stays whole with 0 days,
    // and 2880 leaves nothing after 2 days.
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
    // Stored without a change, the action has to write days * 1440 + minutes again. If only the
    // remainder were written, 1500 would come back as 60.
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    QCOMPARE(oneEnCell(m_server, u"select EN_DURATION from T_ENERG where EN_ID = %1"_s.arg(id)).toDouble(), stored);
}

void TestOneEnClass::columnsNeverWrittenStay()
{
    const int id = insertProgress(10);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    // The load puts the marker SKIP_FIELD in the field instead of the stored text, and 0 instead
    // of the stored private mark of 1. These values do not mirror the database, and the end of the
    // test shows that they do not reach it either.
    QCOMPARE(action.EData.En_UsrStr2, u"SKIP_FIELD"_s);
    QCOMPARE(action.EData.En_Private, 0);
    QVERIFY(action.EData.En_FName.isEmpty());
    QCOMPARE(action.EData.En_Credit, 0.0);
    QCOMPARE(action.EData.En_Debit, 0.0);
    QCOMPARE(action.EDisp.CaseID, OneEnTestCase);
    QCOMPARE(action.EDisp.CaseARc1, u"Α-17/2026"_s);
    // One real change, so that the store has something to write and the two untouched columns are
    // compared after a true update.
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
    QFETCH(bool, stamps);
    m_info.LocalInfo.Local_EnshmaEn_On = stamps;
    const int id = insertProgress(10);
    // The action has a stamp move in both rows, so the closed or empty stamp table expected
    // without tracking is due to the setting and not to missing data.
    insertStampMove(id, 1, 2);
    TRecordingProxy proxy(m_server.port());
    const auto counted = countedStation(proxy);
    QVERIFY(counted);
    TTestWorkstation &station = *counted;
    // Drops the requests of the login, so that the count below covers the load alone.
    proxy.clear();
    TOneEnClass action(station.dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    QCOMPARE(proxy.requests().size(), 1);
    QCOMPARE(action.EData.En_ID, id);
    // With tracking on the stamp table must be open and hold the one move; with it off the whole
    // condition must be false.
    QCOMPARE(action.EnshmaMT().isActive() && action.EnshmaMT().recordCount() == 1, stamps);
}

void TestOneEnClass::missingActionIsReported()
{
    TOneEnClass action(m_client->dm);
    // The missing row is reported by a false result and a single message. init() has emptied the
    // recorder, so the count covers this call only.
    QVERIFY(!action.LoadDirectly_FromDb(1024, 987654));
    QCOMPARE(m_messages.count(), 1);
}

void TestOneEnClass::invoicedActionIsNotStored()
{
    QFETCH(bool, stamps);
    m_info.LocalInfo.Local_EnshmaEn_On = stamps;
    TOneEnClass action(m_client->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestExpenses));
    action.EData.En_ID = m_info.Appl_NextNeg_ID();
    action.EData.En_Ypoth = OneEnTestCase;
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    const int id = action.EData.En_ID;
    TOneEnClass loaded(m_client->dm);
    QVERIFY(loaded.LoadDirectly_FromDb(2048, id));
    m_server.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES) "
                     "values (?, 2048, 2, 1)"_s, {id});
    // The invoice row is tied to the action by EINV_LAWENID and is written by SQL. The later load
    // still succeeds, so the refusal comes from the check that the store makes.
    m_server.execute(u"insert into T_EXT_INVOICES (EINV_ID, EINV_LAWENID, EINV_STATUS) values (?, ?, 2)"_s, {id, id});
    TRecordingProxy proxy(m_server.port());
    const auto counted = countedStation(proxy);
    QVERIFY(counted);
    TTestWorkstation &station = *counted;
    TOneEnClass late(station.dm);
    QVERIFY(late.LoadDirectly_FromDb(2048, id));
    late.EData.En_Debit = 99;
    // Marks the stamp move as changed, status 8, with 6 pieces instead of 1. The last check of the
    // test finds 1 in the database, so the stamps are refused together with the action.
    if (stamps) {
        TOxalDataSet &moves = late.EnshmaMT();
        QVERIFY(moves.locate(u"ENSHMOVE_ENID"_s, id));
        QVERIFY(moves.edit());
        moves.fieldByName(u"ENSHMOVECALC_STATUS"_s).setInteger(8);
        moves.fieldByName(u"ENSHMOVE_PIECES"_s).setInteger(6);
        QVERIFY(moves.post());
    }
    m_messages.clear();
    proxy.clear();
    QVERIFY(!late.SaveDirectly2Db());
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, u"Η Εγγραφή στο μεσοδιάστημα αφότου την ανοίξατε πέρασε σε στάδιο τιμολόγισης!<br>"
                                     "Η Καταχώρηση Μεταβολής δεν Επιτρέπεται!!"_s);
    // A single request shows that the store stopped after asking about the invoice and sent
    // neither the read of the row nor the resolve.
    QCOMPARE(proxy.requests().size(), 1); // the invoice check only
    // The refused value stays in memory, so the user's input is not lost, while the database still
    // has the old debit of 0.
    QCOMPARE(late.EData.En_Debit, 99.0);
    QCOMPARE(oneEnCell(m_server, u"select EN_DEBIT from T_ECONOM where EN_ID = %1"_s.arg(id)).toDouble(), 0.0);
    QCOMPARE(oneEnCell(m_server, u"select ENSHMOVE_PIECES from T_ENSH_MOVES where ENSHMOVE_ENID = ? and "
                                 "ENSHMOVE_ENTABLE = 2048"_s, {id}).toInt(), 1);
}

void TestOneEnClass::undoRestoresTheLoadedValues()
{
    const int id = insertProgress(30);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    action.EData.En_Memo = u"πρώτη"_s;
    // Below 1440 minutes the duration has no day part, so En_Duration can be compared directly
    // with the 30 inserted above.
    action.EData.En_Duration = 5;
    action.EDisp.UserName = u"άλλος"_s;
    // The memo is changed twice, so that undo is seen to return to the loaded text and not merely
    // to the value before the last change.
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
    // The secretary may insert a hearing, so this first call fills the action. The refused call
    // that follows must then leave the type and the memo as they are, not half replaced.
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestHearing));
    action.EData.En_Memo = u"κρατείται"_s;
    m_messages.clear();
    QVERIFY(!action.Init_OneEnClass_ByEnCateg(OneEnTestFee));
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, u"Ανεπαρκή Δικαιώματα για την Εισαγωγή αυτού του Είδους Ενέργειας!"_s);
    QCOMPARE(action.EData.En_Categ, OneEnTestHearing);
    QCOMPARE(action.EData.En_Memo, u"κρατείται"_s);
    // User_Info still points at the secretary's user, which ends with this function, so the demo
    // user is made current again first. The later tests also need that user's rights and help
    // tables.
    logIn(*m_client, u"demo"_s);
}

void TestOneEnClass::actionWithoutNotaryLoads()
{
    // Notary 0 names the "none" row. The load must still find the action, which it could not if
    // its joins dropped rows without a real notary.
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
    // Makes sure the stamp move is there before the case is deleted. Without this, the zero counts
    // below would also hold if the insert had done nothing.
    QVERIFY(oneEnCell(m_server, u"select ENSHMOVE_ID from T_ENSH_MOVES where ENSHMOVE_ENID = %1"_s.arg(id)).toInt() > 0);
    m_server.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {OneEnTestCase});
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENERG where EN_ID = %1"_s.arg(id)).toInt(), 0);
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID = %1 and "
                                 "ENSHMOVE_ENTABLE = 1024"_s.arg(id)).toInt(), 0);
}

// The database keeps the search forms of a case's file codes and the times
// of an action; the persons and threads of a case go with it.
void TestOneEnClass::caseKeepsItsSearchFormsAndActionsTheirTimes()
{
    // The codes are written in small letters and with an accent, and only the plain columns are
    // set. The database has to fill the search columns itself: "Φάκελος Ά" becomes "ΦΑΚΕΛΟΣ Α", in
    // capitals and without accents.
    m_server.execute(u"update T_YPOTHES set YP_ARC1 = 'α-17/2026', YP_ARC2 = 'Φάκελος Ά' where YP_ID = ?"_s, {OneEnTestCase});
    const TOxalTableImage codes = m_server.query(u"select YP_UARC1, YP_UARC2 from T_YPOTHES where YP_ID = ?"_s, {OneEnTestCase});
    QCOMPARE(codes.rows[0][0].toString(), u"Α-17/2026"_s);
    QCOMPARE(codes.rows[0][1].toString(), u"ΦΑΚΕΛΟΣ Α"_s);
    const int id = insertProgress(0);
    // insertProgress() does not set CR_DATE or UPD_DATE, so values found there come from the
    // database.
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENERG where EN_ID = ? and CR_DATE is not null and "
                                 "UPD_DATE is not null"_s, {id}).toInt(), 1);
    m_server.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) values (gen_id(GEN_CRY_ID, 1), ?, 1, 2)"_s,
                     {OneEnTestCase});
    m_server.execute(u"insert into T_THREADS (THR_ID, THR_CASE, THR_DESCR) values (gen_id(GEN_THR_ID, 1), ?, 'Εγγυητής')"_s,
                     {OneEnTestCase});
    m_server.execute(u"delete from T_YPOTHES where YP_ID = ?"_s, {OneEnTestCase});
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_CROSSYP where CRY_YP = ?"_s, {OneEnTestCase}).toInt(), 0);
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_THREADS where THR_CASE = ?"_s, {OneEnTestCase}).toInt(), 0);
}

void TestOneEnClass::storeIsOneResolveAfterTwoReads_data()
{
    QTest::addColumn<bool>("loaded");
    // Both kinds of store take three requests but begin differently: a new action fetches its ID,
    // a loaded one asks whether it was invoiced. The row with its stamps and then the resolve
    // follow in both.
    QTest::newRow("new action: generator ID, row and stamps, resolve") << false;
    QTest::newRow("loaded action: invoice check, row and stamps, resolve") << true;
}

void TestOneEnClass::storeIsOneResolveAfterTwoReads()
{
    QFETCH(bool, loaded);
    m_info.LocalInfo.Local_EnshmaEn_On = true;
    // The stored action serves the "loaded" row; the other row builds an action of its own for the
    // same case and leaves this one alone.
    const int id = insertProgress(0);
    insertStampMove(id, 1, 1);
    TRecordingProxy proxy(m_server.port());
    const auto counted = countedStation(proxy);
    QVERIFY(counted);
    TTestWorkstation &station = *counted;
    TOneEnClass action(station.dm);
    if (loaded) {
        QVERIFY(action.LoadDirectly_FromDb(1024, id));
    } else {
        QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestHearing));
        action.EData.En_ID = m_info.Appl_NextNeg_ID();
        action.EData.En_Ypoth = OneEnTestCase;
    }
    action.EData.En_Memo = u"Αποθήκευση"_s;
    // The load or the setup has already sent requests of its own, so the count starts here with
    // the store.
    proxy.clear();
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    QCOMPARE(proxy.requests().size(), 3);
    QCOMPARE(oneEnCell(m_server, u"select EN_MEMO from T_ENERG where EN_ID = ?"_s, {action.EData.En_ID}).toString(),
             u"Αποθήκευση"_s);
}

// New moves are appended (whatever ID the memory row carries), deleted ones
// removed, changed ones rewritten, unchanged ones left; a deleted move that
// is no longer in the database is passed over.
void TestOneEnClass::stampMovesFollowTheirRowStates()
{
    m_info.LocalInfo.Local_EnshmaEn_On = true;
    const int id = insertProgress(0);
    const int kept = insertStampMove(id, 1, 1);
    const int removed = insertStampMove(id, 2, 2);
    const int changed = insertStampMove(id, 1, 3);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    QCOMPARE(action.EDisp.En_Has_Enshma, u"+"_s);
    // A stamp of type 1 is worth 25.5 and one of type 2 is worth 12.0 in the office's data. With
    // 1, 2 and 3 pieces the total is 25.5 + 24 + 76.5, or 126.
    QCOMPARE(action.EDisp.EnshmaVal, 1 * 25.5 + 2 * 12.0 + 3 * 25.5);
    TOxalDataSet &moves = action.EnshmaMT();
    QCOMPARE(moves.recordCount(), 3);
    // Changes a loaded move the way an editor would, by setting the row state in
    // ENSHMOVECALC_STATUS next to the data. The store decides by that state what to do with the
    // row: 4 deletes it, 8 rewrites it.
    const auto mark = [&moves](int moveId, int status, int pieces) {
        QVERIFY(moves.locate(u"ENSHMOVE_ID"_s, moveId));
        QVERIFY(moves.edit());
        moves.fieldByName(u"ENSHMOVECALC_STATUS"_s).setInteger(status);
        moves.fieldByName(u"ENSHMOVE_PIECES"_s).setInteger(pieces);
        QVERIFY(moves.post());
    };
    // Adds a row in memory only, with an ID and a state chosen by the test, so that combinations
    // no normal edit produces can be tried.
    const auto add = [&moves, id](int moveId, int status, int stampType, int pieces) {
        QVERIFY(moves.append());
        moves.fieldByName(u"ENSHMOVECALC_STATUS"_s).setInteger(status);
        moves.fieldByName(u"ENSHMOVE_ID"_s).setInteger(moveId);
        moves.fieldByName(u"ENSHMOVE_ENID"_s).setInteger(id);
        moves.fieldByName(u"ENSHMOVE_ENTABLE"_s).setInteger(1024);
        moves.fieldByName(u"ENSHMOVE_ENSHTYPE"_s).setInteger(stampType);
        moves.fieldByName(u"ENSHMOVE_PIECES"_s).setInteger(pieces);
        QVERIFY2(moves.post(), qPrintable(moves.lastError()));
    };
    mark(removed, 4, 2);
    mark(changed, 8, 5);
    // A new move, state 1, that carries the ID of the untouched one. The store must give it an ID
    // of its own; taking the one in the row would collide with the existing move.
    add(kept, 1, 2, 4);
    // A move marked as deleted whose ID does not exist in the database. The store has to skip it
    // and still finish the others.
    add(changed + 1000, 4, 1, 1);
    action.EData.En_User_Upd = m_client->user.User_id;
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));

    const TOxalTableImage stored = m_server.query(
        u"select ENSHMOVE_ID, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, ENSHMOVE_INOUT, coalesce(ENSHMOVE_USER, 0), "
        "coalesce(ENSHMOVE_USER_INS, 0) from T_ENSH_MOVES where ENSHMOVE_ENID = ? and ENSHMOVE_ENTABLE = 1024 "
        "order by ENSHMOVE_ID"_s, {id});
    // Three moves remain: the untouched one, the changed one and the new one. The row marked for
    // deletion has gone, and the row with the unknown ID has added nothing.
    QCOMPARE(stored.rows.size(), 3);
    const int user = m_client->user.User_id;
    // The untouched move keeps its empty user columns, read as 0, which shows that it was not
    // written. The changed one gets the user in ENSHMOVE_USER only, and the new one in
    // ENSHMOVE_USER_INS too.
    QCOMPARE(stored.rows[0], (QList<QVariant>{kept, 1, 1, -1, 0, 0}));
    QCOMPARE(stored.rows[1], (QList<QVariant>{changed, 1, 5, -1, user, 0}));
    QVERIFY(stored.rows[2][0].toInt() > changed);
    QCOMPARE(stored.rows[2].mid(1), (QList<QVariant>{2, 4, -1, user, user}));
}

// Only number and date labels make fields; with the restriction on, a
// restricted label the role may not see makes none. The direct store
// writes the number fields.
void TestOneEnClass::userFieldsAreNumbersAndDatesTheRoleMaySee()
{
    // Each entry is label ID, column name and restricted mark. The text and yes/no labels must
    // make no field whatever the rights are, while the three number labels cover a free one, a
    // hidden one and a read-only one.
    const QList<QList<QVariant>> labels{{21001, u"EN_USRSTR1"_s, 0}, {21101, u"EN_USRBOOL1"_s, 0},
                                        {21201, u"EN_USRNUM1"_s, 0}, {21202, u"EN_USRNUM2"_s, 1},
                                        {21203, u"EN_USRNUM3"_s, 1}};
    for (const QList<QVariant> &label : labels)
        m_server.execute(u"update or insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) "
                         "values (?, ?, '+', 'Πεδίο ' || ?, 0, ?) matching (UL_ID)"_s,
                         {label[0], label[1], label[0], label[2]});
    // Runs on a failed check as well. The labels are shared by the whole run, so they are deleted
    // and the help tables read again, or later actions would get extra fields.
    const auto removeLabels = qScopeGuard([this] {
        m_server.execute(u"delete from T_USRLEKT where UL_ID between 21001 and 21203"_s);
        reloadHelpTables();
    });
    reloadHelpTables();
    // A line holds the label ID and three flags. With 0|0|0 label 21202 makes no field; with 1|0|0
    // label 21203 makes one that is shown but cannot be edited. The call follows the reload
    // because it works on the labels just read.
    Vell_Apply_UsrLektRestrictions(*m_form, u"21202|0|0|0\n21203|1|0|0"_s, QString());
    m_info.Apply_Restriction_ForUsrDefFields = true;
    const int id = insertProgress(0);
    m_server.execute(u"update T_ENERG set EN_USRNUM1 = 12.5, EN_USRNUM2 = 3, EN_USRNUM3 = 7, "
                     "EN_USRDATE1 = '2026-03-02 00:00' where EN_ID = ?"_s, {id});

    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    // Maps the column name to its position, since UserDefValArr runs parallel to UserDefObjArr and
    // the test should not depend on the order of the fields.
    QHash<QString, int> fields;
    for (int i = 0; i < action.UserDefObjArr_Count(); ++i)
        fields.insert(action.UserDefObjArr[i].fld, i);
    // EN_USRDATE1 is not among the labels inserted above, so its label has to come from the
    // office's own data. EN_USRNUM2 is missing here because the role may not see it.
    QCOMPARE(QSet<QString>(fields.keyBegin(), fields.keyEnd()),
             (QSet<QString>{u"EN_USRNUM1"_s, u"EN_USRNUM3"_s, u"EN_USRDATE1"_s}));
    QCOMPARE(action.EData.UserDefValArr.size(), 3);
    QCOMPARE(action.OrgEData.UserDefValArr.size(), 3);
    const TOneEnUserDefField &readOnly = action.UserDefObjArr[fields[u"EN_USRNUM3"_s]];
    QVERIFY(readOnly.restricted && readOnly.permit_show && !readOnly.permit_edit);
    // The field's typos tells the two kinds apart: 200 for a number, 400 for a date.
    QCOMPARE(readOnly.typos, 200);
    QCOMPARE(action.UserDefObjArr[fields[u"EN_USRDATE1"_s]].typos, 400);
    QCOMPARE(action.EData.UserDefValArr[fields[u"EN_USRNUM1"_s]].toDouble(), 12.5);
    QCOMPARE(action.EData.UserDefValArr[fields[u"EN_USRDATE1"_s]].toDateTime().date(), QDate(2026, 3, 2));

    action.EData.UserDefValArr[fields[u"EN_USRNUM1"_s]] = 40.0;
    // The date is changed in memory only to show that the direct store leaves it out: the row
    // still has 2 March 2026 afterwards, while the number becomes 40.
    action.EData.UserDefValArr[fields[u"EN_USRDATE1"_s]] = QDateTime(QDate(2026, 4, 1), QTime());
    QVERIFY2(action.SaveDirectly2Db(), qPrintable(lastMessage()));
    const TOxalTableImage stored = m_server.query(
        u"select EN_USRNUM1, EN_USRNUM2, cast(EN_USRDATE1 as date) from T_ENERG where EN_ID = ?"_s, {id});
    QCOMPARE(stored.rows[0][0].toDouble(), 40.0);
    // The hidden field keeps its stored 3, so a store by a role that cannot see a value does not
    // clear it.
    QCOMPARE(stored.rows[0][1].toDouble(), 3.0);
    QCOMPARE(stored.rows[0][2].toDate(), QDate(2026, 3, 2));
}

void TestOneEnClass::directDeleteTakesTheRowAndItsStamps()
{
    const int id = insertProgress(0);
    insertStampMove(id, 1, 2);
    // An additional row tied to the action by ID and table code. The load shows its state, 30, and
    // the delete has to take it along with the stamp moves.
    m_server.execute(u"insert into T_EXT_ALLEN_INFO (EXTAEI_ENID, EXTAEI_SUBTABLE, EXTAEI_INVSTATE) values (?, 1024, 30)"_s, {id});
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    QCOMPARE(action.EDisp.En_ExtAEI_InvState, 30);
    QVERIFY(action.TryDeleteDirectly_fromDb());
    QCOMPARE(m_messages.count(), 0);
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENERG where EN_ID = ?"_s, {id}).toInt(), 0);
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID = ? and ENSHMOVE_ENTABLE = 1024"_s,
                       {id}).toInt(), 0);
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_EXT_ALLEN_INFO where EXTAEI_ENID = ? and EXTAEI_SUBTABLE = 1024"_s,
                       {id}).toInt(), 0);
}

// The secretaries' role may not delete actions: the server's refusal is
// shown and the action stays.
void TestOneEnClass::deleteRefusedByTheServerIsShown()
{
    const int id = insertProgress(0);
    TTestWorkstation secretary(m_server, u"PC-10"_s);
    logIn(secretary, u"sofia"_s);
    // Declared after the secretary's station, so it runs before that station is destroyed, also
    // when a check fails. User_Info then points at the demo user again and not at a user that is
    // gone.
    const auto backToDemo = qScopeGuard([this] { logIn(*m_client, u"demo"_s); });
    TOneEnClass action(secretary.dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    m_messages.clear();
    QVERIFY(!action.TryDeleteDirectly_fromDb());
    QCOMPARE(m_messages.count(), 1);
    QVERIFY(!lastMessage().isEmpty());
    // The refusal has to leave the row in place, not just return false with a message.
    QCOMPARE(oneEnCell(m_server, u"select count(*) from T_ENERG where EN_ID = ?"_s, {id}).toInt(), 1);
}

void TestOneEnClass::sentMarksAreRemoved_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("left");
    // The expected text lists the external mark and its date, the client mark and its date, and
    // the date of the mass re-sending, with "d" for a date and "∅" for none. Removing the external
    // mark turns "+ d + d d" into "- ∅ + d d".
    QTest::newRow("external collaborator, progress action") << 1024 << OneEnTestHearing << 0 << u"- ∅ + d d"_s;
    QTest::newRow("assigning client, economic action") << 2048 << OneEnTestExpenses << 1 << u"+ d - ∅ d"_s;
    QTest::newRow("mass re-sending, related file") << 4096 << OneEnTestFile << 2 << u"+ d + d ∅"_s;
}

// Each removal clears its own mark and date in the table at once and leaves
// the other marks and the record's fields alone.
void TestOneEnClass::sentMarksAreRemoved()
{
    QFETCH(int, table);
    QFETCH(int, type);
    QFETCH(int, mark);
    QFETCH(QString, left);
    const QString name = oneEnTableName(table);
    const int id = ++m_nextId;
    // The action starts with all marks and dates set, so the one that is cleared and those that
    // must stay can be seen in the same row.
    m_server.execute(u"insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_EXTERNAL_SENT, EN_EXTERNAL_SENTDATE, "
                     "EN_COLL_SENT, EN_COLL_SENTDATE, EN_MGR_SENTDATE) values (?, ?, ?, current_timestamp, '+', "
                     "current_timestamp, '+', current_timestamp, current_timestamp)"_s.arg(name),
                     {id, type, OneEnTestCase});
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(table, id));
    QCOMPARE(action.EData.DbTblID, table);
    // A copy taken before the removal. The comparisons at the end show that the removal works on
    // the table only and that the loaded record keeps its old marks.
    const TOneEnClassData loaded = action.EData;
    switch (mark) {
    case 0: action.Remove_ExternalSent_Indication(); break;
    case 1: action.Remove_CollSent_Indication(); break;
    default: action.Remove_CollSentMGR_Indication(); break;
    }
    const TOxalTableImage row = m_server.query(
        u"select EN_EXTERNAL_SENT, iif(EN_EXTERNAL_SENTDATE is null, '∅', 'd'), EN_COLL_SENT, "
        "iif(EN_COLL_SENTDATE is null, '∅', 'd'), iif(EN_MGR_SENTDATE is null, '∅', 'd') from %1 where EN_ID = ?"_s.arg(name),
        {id});
    QStringList values;
    // The values are trimmed so that blanks around a mark cannot upset the joined text.
    for (const QVariant &value : row.rows.at(0))
        values.append(value.toString().trimmed());
    QCOMPARE(values.join(u' '), left);
    QCOMPARE(action.EData.En_External_Sent, loaded.En_External_Sent);
    QCOMPARE(action.EData.En_Coll_Sent, loaded.En_Coll_Sent);
    QCOMPARE(action.EData.En_CollMgr_SentDate, loaded.En_CollMgr_SentDate);
}

void TestOneEnClass::undoWithItsCaseWindowClosedIsRefused()
{
    m_info.LocalInfo.Local_EnshmaEn_On = true;
    const int id = insertProgress(30);
    TOneEnClass action(m_client->dm);
    QVERIFY(action.LoadDirectly_FromDb(1024, id));
    // Tells the action that it came from the case's actions window, kind 301, though none is open.
    // Undo then has no form to take the data from and must refuse, unlike in
    // undoRestoresTheLoadedValues(), where no window is named.
    action.BaseForm_IntWindKind = OneEnCaseActionsWindow;
    action.EData.En_Memo = u"αλλαγή"_s;
    action.RevertToOriginal();
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(lastMessage(), u"Η Φόρμα Ενεργειών της Υπόθεσης από όπου προήλθαν τα δεδομένα της Κάρτας έχει Κλείσει!<br>"
                            "Δεν μπρείτε να προβείτε σε αναίρεση των Αλλαγών!<br><br>(Μπορείτε όμως να προβείτε σε "
                            "Καταχώρηση απευθείας στην Βάση)"_s);
    // The refusal keeps the edit, since the message offers the user to store it directly instead.
    QCOMPARE(action.EData.En_Memo, u"αλλαγή"_s);
}

// The demo office's actions are whole: each loads in the table its type
// names, with its case and a known type.
void TestOneEnClass::everyDemoActionLoads()
{
    // Makes sure there is at least one action without a case, so the branch for case 0 in the loop
    // is really exercised.
    QVERIFY(m_server.query(u"select count(*) from T_ENERG where EN_YPOTH = 0"_s).rows.at(0).at(0).toInt() > 0);
    for (int table : {1024, 2048, 4096}) {
        // Leaves out the test's own case, so that rows inserted by init() and the helpers are not
        // taken for the office's data.
        const TOxalTableImage actions =
            m_server.query(u"select EN_ID from %1 where EN_YPOTH <> ?"_s.arg(oneEnTableName(table)), {OneEnTestCase});
        QVERIFY(!actions.rows.isEmpty());
        for (const QList<QVariant> &row : actions.rows) {
            const QString which = oneEnTableName(table) + u' ' + row.at(0).toString();
            TOneEnClass action(m_client->dm);
            QVERIFY2(action.LoadDirectly_FromDb(table, row.at(0).toInt()), qPrintable(which));
            QVERIFY2(action.EData.DbTblID == table, qPrintable(which + u' ' + action.EData.En_TreeCode));
            // A free event or task of the diary names case 0 and loads without a case.
            const bool ofCase = action.EData.En_Ypoth != 0;
            // File code and customer must both be present for an action of a case and both be
            // missing for one without a case; either one on its own fails.
            QVERIFY2(!action.EDisp.CaseARc1.isEmpty() == ofCase && (action.EDisp.CaseCustID > 0) == ofCase,
                     qPrintable(which));
            QVERIFY2(action.EDisp.EnTypeDescr != u"???"_s, qPrintable(which));
        }
    }
    QCOMPARE(m_messages.count(), 0);
}

void TestOneEnClass::creditorActionCodes_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("isCreditor");
    QTest::addColumn<int>("actionCode");
    QTest::addColumn<int>("resultKind");
    // The marker after the number gives the result kind, 1 for Ε, 2 for Α and 3 for ΑΑ, and makes
    // the code negative: "125-ΑΑ" is read as -125 with kind 3. Without a marker the code stays 125
    // with kind 0. Greek and Latin letters look alike and count the same, and blanks and small
    // letters are accepted.
    QTest::newRow("-Ε") << 901 << OneEnTestHearing << u"125-Ε"_s << true << true << -125 << 1;
    QTest::newRow("-ΑΑ") << 902 << OneEnTestHearing << u"125-ΑΑ"_s << true << true << -125 << 3;
    QTest::newRow("-Α") << 903 << OneEnTestHearing << u"125-Α"_s << true << true << -125 << 2;
    QTest::newRow("no marker") << 901 << OneEnTestHearing << u"125"_s << true << true << 125 << 0;
    QTest::newRow("Latin E") << 902 << OneEnTestHearing << u"125-E"_s << true << true << -125 << 1;
    QTest::newRow("Latin AA") << 903 << OneEnTestHearing << u"125-AA"_s << true << true << -125 << 3;
    QTest::newRow("Latin A") << 901 << OneEnTestHearing << u"125-A"_s << true << true << -125 << 2;
    QTest::newRow("blanks and a small letter") << 902 << OneEnTestHearing << u" 125 -α "_s << true << true << -125 << 2;
    // The two failing rows differ: a code that is not a number still sets the creditor's flag, a
    // type without a code clears it. In both the code and the kind keep the 77 and 9 set
    // beforehand.
    QTest::newRow("not a number: the flag is set") << 901 << OneEnTestHearing << u"12X-Α"_s << false << true << 77 << 9;
    QTest::newRow("no code for the type") << 903 << OneEnTestFee << u"125"_s << false << false << 77 << 9;
}

void TestOneEnClass::creditorActionCodes()
{
    QFETCH(int, creditor);
    QFETCH(int, type);
    QFETCH(QString, code);
    QFETCH(bool, isCreditor);
    // Rewrites the code row of this creditor, which is tied to the hearing type only. The row that
    // asks for the fee type therefore finds no code, whatever text is stored here.
    m_server.execute(u"update T_COLL_CUST_ENTYPES set CCET_CODE = ? where CCET_ID = ?"_s, {code, creditor + 9000});
    reloadHelpTables();
    const TOneEnTestCreditor view = oneEnTestCreditor(creditor);
    TOneEnClass action(m_client->dm);
    action.InitNewEmpty();
    action.EData.En_Categ = type;
    // Values that no expected result of a successful read contains, so a field that was left alone
    // can be told from one that was written.
    action.Subrec.*view.actionCode = 77;
    action.Subrec.*view.resultKind = 9;
    // QTEST compares with the named data column itself, which is why these columns are not fetched
    // above. The update has to run before the fields it fills are compared.
    QTEST((action.*view.update)(), "answer");
    QCOMPARE(action.Subrec.*view.is, isCreditor);
    QTEST(action.Subrec.*view.actionCode, "actionCode");
    QTEST(action.Subrec.*view.resultKind, "resultKind");
}

void TestOneEnClass::creditorCodesOfTheCase_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("subMeaning");
    QTest::addColumn<bool>("formMeaning");
    // Several codes to choose from give the sub-record a meaning of its own and the form one as
    // well; a single code counts for the form only. Κ4 is expected nowhere because it is not in
    // use.
    QTest::newRow("three codes in use, one not") << 145 << OneEnTestHearing << QStringList{u"Κ1"_s, u"Κ2"_s, u"Κ3"_s}
                                                  << true << true;
    QTest::newRow("one code") << 145 << OneEnTestExpenses << QStringList{u"Κ5"_s} << false << true;
    QTest::newRow("no code of the type") << 145 << OneEnTestFee << QStringList() << false << false;
    // Creditors 140 and 142 show their parts in the form even for a type without codes, while
    // creditor 145 in the row before needs at least one code.
    QTest::newRow("creditor 140 always has its parts") << 140 << OneEnTestFee << QStringList() << false << true;
    QTest::newRow("creditor 142's customer has its parts") << 142 << OneEnTestFee << QStringList() << false << true;
    QTest::newRow("a customer of no creditor") << 0 << OneEnTestExpenses << QStringList() << false << false;
}

void TestOneEnClass::creditorCodesOfTheCase()
{
    QFETCH(int, creditor);
    QFETCH(int, type);
    QFETCH(QStringList, codes);
    reloadHelpTables();
    const int customer = caseCustomer();
    // init() has cleared the settings, so the case's customer belongs to this creditor alone. For
    // 0 nothing is entered, and no creditor claims the customer.
    if (creditor != 0)
        m_info.CollCust.CustomerIDs[creditor] = customer;
    TOneEnClass action(m_client->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(type));
    // The action was set up by type and not loaded, so the customer of its case has to be filled
    // in by hand before the sub-record is worked out.
    action.EDisp.CaseCustID = customer;
    action.SubRec_CheckNeeded();
    QStringList found;
    for (const TExtCustEnType &entry : action.Subrec.CustSubEnTypes)
        found.append(entry.CustCode);
    QCOMPARE(found, codes);
    if (!codes.isEmpty()) {
        QCOMPARE(action.Subrec.CustSubEnTypes.first().Descr, u"Κωδικός "_s + codes.first());
        QCOMPARE(action.Subrec.CustSubEnTypes.first().TreeCode, u"02"_s);
    }
    QCOMPARE(action.Subrec.CCE_ExtCust, creditor);
    // The codes count as read as soon as the case has a creditor, even if none was found for the
    // type; without a creditor they are not looked up.
    QCOMPARE(action.Subrec.CustSubEnTypes_Readen, creditor != 0);
    QTEST(action.Subrec.HasASubMeaning, "subMeaning");
    QTEST(action.Subrec.HasAFormMeaning, "formMeaning");
    QVERIFY(action.Subrec.Already_Examined);
}

// A customer set for two creditors belongs to the first in the settings'
// order (144 comes before 142); a creditor without a customer set claims no
// case, not even one without a customer.
void TestOneEnClass::caseCreditorFollowsTheSettingsOrder()
{
    const int customer = caseCustomer();
    m_info.CollCust.CustomerIDs[142] = customer;
    m_info.CollCust.CustomerIDs[144] = customer;
    m_info.CollCust.CustomerIDs[140] = 0;
    // With one customer set for both 142 and 144 the answer must be 144, so neither the lower
    // number nor the order of the two assignments decides.
    QCOMPARE(Vell_CaseCreditorCode(customer), 144);
    QCOMPARE(Vell_CaseCreditorCode(customer + 1), 0);
    // Creditor 140 is set to customer 0, which means that none is set. A plain comparison would
    // match it to a case without a customer, and this check rules that out.
    QCOMPARE(Vell_CaseCreditorCode(0), 0);
}

void TestOneEnClass::subRecordIsWorkedOutOnce()
{
    // creditorActionCodes() has left its last code in this row, because init() does not restore
    // the code tables. A plain number is put back before the flag is checked.
    m_server.execute(u"update T_COLL_CUST_ENTYPES set CCET_CODE = '125' where CCET_ID = 9901"_s);
    reloadHelpTables();
    const int customer = caseCustomer();
    m_info.CollCust.CustomerIDs[145] = customer;
    TOneEnClass action(m_client->dm);
    QVERIFY(action.Init_OneEnClass_ByEnCateg(OneEnTestHearing));
    action.EDisp.CaseCustID = customer;
    action.SubRec_CheckNeeded();
    QCOMPARE(action.Subrec.CustSubEnTypes.size(), 3);
    QVERIFY(action.Subrec.Is_Pravik);
    // With the settings cleared, a second look at the case would find no creditor. Creditor 145
    // and its three codes are still there after the next call, so the first result was kept.
    m_info.CollCust.CustomerIDs.clear();
    action.SubRec_CheckNeeded();
    QCOMPARE(action.Subrec.CCE_ExtCust, 145);
    QCOMPARE(action.Subrec.CustSubEnTypes.size(), 3);

    // Undo drops the sub-record with its examined mark, so the next call of SubRec_CheckNeeded()
    // works it out again from the restored values.
    action.RevertToOriginal();
    QVERIFY(!action.Subrec.Already_Examined);
    QVERIFY(action.Subrec.CustSubEnTypes.isEmpty());

    action.InitNewEmpty();
    action.EData.En_Categ = OneEnTestHearing;
    action.EDisp.CaseCustID = customer;
    // Now the cleared settings count, so the action has no creditor and no codes. The Is_Pravik
    // flag is set all the same, as it rests on the code tied to the action type and not on the
    // case's customer, and it is enough to give the form a meaning.
    action.SubRec_CheckNeeded();
    QCOMPARE(action.Subrec.CCE_ExtCust, 0);
    QVERIFY(action.Subrec.CustSubEnTypes.isEmpty());
    QVERIFY(action.Subrec.Is_Pravik);
    QVERIFY(action.Subrec.HasAFormMeaning);
}

QTEST_MAIN(TestOneEnClass)
#include "tst_OneEnClass.moc"
