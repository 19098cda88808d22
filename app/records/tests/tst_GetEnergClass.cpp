// The action search builder against a real server of the test office, on a
// small fixture of actions in all three action tables: the statements it
// composes, the sets the server makes of them (checked by their members),
// the checks that drop criteria in the caller's array, the choice of tables,
// the fee and personal-type exclusions, the case-access restriction, hostile
// values (the tables stay intact) and the one-request and diary forms.
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_Strings.h>
#include <Oxal_TableImage.h>
#include <Oxal_AsyncReceiver.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_GetEnergClass.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QDate>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Action IDs of the fixture, by table.
constexpr int caseA = 9001;
// Cases A and B differ in department, status, main customer and handler. A belongs to the civil
// department with status 1910 and has the demo user in T_CROSSYP, while B is criminal, has status
// 1990 and no such row. Each access rule can therefore tell them apart.
constexpr int caseB = 9002;

// Counts whole days from 30 December 1899, so 1 January 1900 gives 2 and the result has no time of
// day. On this scale 0.0 is the start day itself, which is why the date criteria can use 0.0 for a
// missing bound.
TDateTime day(int year, int month, int dayOfMonth)
{
    return TDateTime(QDate(1899, 12, 30).daysTo(QDate(year, month, dayOfMonth)));
}

// The meaning of the three values depends on the number: criterion 3 takes the customer's role in
// high, the text criteria take their mode in plus. ToBeUSed starts as true, so a false value found
// after a search was put there by the builder.
TOneExtCriterio_Rec criterion(int id, const QVariant &low, const QVariant &high = {}, const QVariant &plus = {})
{
    TOneExtCriterio_Rec c;
    c.ID = id;
    c.VLow = low;
    c.VHigh = high;
    c.VPlus = plus;
    c.ToBeUSed = true;
    return c;
}

using Members = QStringList; // "table:id", sorted

// Reads the newest entry through the global Appl_Info, so it works only between initTestCase() and
// cleanupTestCase(). It moves the cursor of the shared history data set to the last row.
QString lastLoggedSql()
{
    TOxalDataSet &history = Appl_Info->SQLDInfo->SQLCodeMT();
    history.last();
    return history.fieldByName(u"SQLCode"_s).asString();
}

} // namespace

// Qt Test runs initTestCase() once, then init() before each test function and each data row. The
// server, the fixture and the login are shared by all tests, so a test that adds rows must delete
// them again, while changed rights and settings are put back by init().
class TestGetEnergClass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void noCriterionSearchesEveryTable();
    void emptyTypeListSearchesEveryTable();
    void contradictoryCriteriaSendNothing();
    void checksDropCriteria_data();
    void checksDropCriteria();
    void laterCriterionOfANumberCounts();
    void userFieldsFillTheirPlaces();
    void dateOrDeadline_data();
    void dateOrDeadline();
    void customerRole_data();
    void customerRole();
    void feeTypesNeedTheRight_data();
    void feeTypesNeedTheRight();
    void personalEventsAlone();
    void freeActionsOfNoCase_data();
    void freeActionsOfNoCase();
    void oneTableIsNoUnion();
    void caseAccessRestriction_data();
    void caseAccessRestriction();
    void actionOfACaseWithoutDepartment_data();
    void actionOfACaseWithoutDepartment();
    void textCriteria_data();
    void textCriteria();
    void hostileValues_data();
    void hostileValues();
    void refusedStatementFailsTheSearch();
    void oneRequestForAllTables();
    void diaryRequests();

private:
    void logIn();
    void setQueryLevel(int right, int level);
    int search(TGet_ZephEnerg_Info &builder, const TExtCriteria &criteria, int &recs);
    Members members(int setId);
    int setKind(int setId);
    int rows(const QString &table);

    // Declared first and so destroyed last, after the proxy and the data module that talk to it.
    // In the same way m_info and m_user come before m_dm, which is built on them.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    TVell_ApplInfo m_info;
    TOxal_UserInfo m_user;
    std::unique_ptr<TVell_DM> m_dm;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
    // The user and department IDs are read from the server at the start, because the test office
    // assigns them; the IDs of the fixture's own rows are fixed numbers.
    int m_demo = 0;
    int m_giorgos = 0;
    int m_secondCustomer = 0;
    int m_civil = 0;
    int m_criminal = 0;
};

// The order matters: the server must run before the fixture can be written, the proxy needs the
// server's port, and the client is given the proxy's port. The client's requests are thus
// recorded, while the fixture's own queries go straight to the server and never appear in the
// counts.
void TestGetEnergClass::initTestCase()
{
    // The cluster whose reply subjects the data module subscribes to.
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // The name is put in upper case before it is compared with USR_DIAKR. The user must exist,
    // since at(0) needs a row.
    const auto userId = [this](const QString &name) {
        return m_server.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(name)}).rows.at(0).at(0).toInt();
    };
    m_demo = userId(u"demo"_s);
    m_giorgos = userId(u"giorgos"_s);
    const auto dept = [this](const QString &code) {
        return m_server.query(u"select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = ?"_s, {code}).rows.at(0).at(0).toInt();
    };
    m_civil = dept(u"010000000000"_s);
    m_criminal = dept(u"020000000000"_s);
    // The fixture alone in the action tables.
    for (const char *table : {"T_ENERG", "T_ECONOM", "T_RELFILES"})
        m_server.execute(u"delete from "_s + QString::fromLatin1(table));
    m_server.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME) values (9501, 1, '+', 'Αλεξίου')"_s);
    m_server.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME) values (9502, 1, '-', 'Ναυτιλιακή Α.Ε.')"_s);
    m_secondCustomer = 9502;
    // The value 500 in YP_USRNUM1 is what userFieldsFillTheirPlaces() searches for. Case B gets no
    // value there, so a range test on this field never finds its actions.
    m_server.execute(u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_STATUS, YP_PLACE, YP_USRNUM1) values (?, 'Αγωγή αποζημίωσης', 1910, ?, 500)"_s,
                     {caseA, m_civil});
    m_server.execute(u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_STATUS, YP_PLACE) values (?, 'Μήνυση', 1990, ?)"_s,
                     {caseB, m_criminal});
    // 9502 is a second customer of case A and the main one of case B.
    const QList<QList<QVariant>> parties{{9601, caseA, 9501, 1, u"+"_s}, {9602, caseA, 9502, 1, u"-"_s},
                                         {9603, caseB, 9502, 1, u"+"_s}, {9604, caseA, m_demo, 512, u"+"_s}};
    for (const QList<QVariant> &p : parties)
        m_server.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, ?, ?)"_s, p);
    // The criterion on threads works with the number within the case, not with the row ID: number
    // 2 means thread 9702 and so action 2.
    m_server.execute(u"insert into T_THREADS (THR_ID, THR_CASE, THR_CASENUM) values (9701, ?, 1)"_s, {caseA});
    m_server.execute(u"insert into T_THREADS (THR_ID, THR_CASE, THR_CASENUM) values (9702, ?, 2)"_s, {caseA});
    const QString progress = u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, CR_USER, EN_DATE, EN_LIMDATE, "
                             "EN_THREAD, EN_USRSTR1) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // The apostrophe in the text is deliberate: hostileValues() searches for this value. It is
    // bound as a parameter here, so it reaches the table unchanged.
    m_server.execute(progress, {1, 1001, caseA, m_demo, m_demo, QDate(2026, 3, 10), QVariant(), 9701, u"O'Brien"_s});
    // The one action with a deadline. Its own date, 20 May, lies outside March and its deadline, 5
    // March, inside, so it shows whether the two date criteria are joined by "or" or by "and".
    m_server.execute(progress, {2, 1003, caseA, m_giorgos, m_giorgos, QDate(2026, 5, 20), QDate(2026, 3, 5), 9702, u"Κλήτευση"_s});
    // Type 981 is a personal event and type 982, in the next row, a personal task. An ordinary
    // search leaves both out.
    m_server.execute(progress, {3, 981, caseB, m_demo, m_demo, QDate(2026, 3, 12), QVariant(), 0, QVariant()});
    m_server.execute(progress, {4, 982, caseB, m_demo, m_demo, QDate(2026, 3, 15), QVariant(), 0, QVariant()});
    // Handled by the demo user but inserted by the other one, so that the access rules for handled
    // and for inserted actions give different answers.
    m_server.execute(progress, {5, 1007, caseB, m_demo, m_giorgos, QDate(2026, 4, 1), QVariant(), 0, QVariant()});
    // A remark past the 255 characters of the database's search form.
    m_server.execute(u"update T_ENERG set EN_MEMO = ? where EN_ID = 1"_s, {u"Κατάθεση προτάσεων"_s});
    // 262 dots and a space come first, so the searched word starts at character 264 and can be
    // found only by a search that reads the whole remark.
    m_server.execute(u"update T_ENERG set EN_MEMO = ? where EN_ID = 2"_s,
                     {QString(262, u'.') + u" Προθεσμία ασφαλιστικών"_s});
    const QString economic = u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_DEBIT) values (?, ?, ?, ?, ?, ?)"_s;
    // Type 1004 is a fee: this action shows up only when fees are asked for and the user has the
    // right to them. The next one, with a debit of 50, is the economic action that ordinary
    // searches find.
    m_server.execute(economic, {11, 1004, caseA, m_demo, QDate(2026, 3, 11), 100.0});
    m_server.execute(economic, {12, 1005, caseB, m_giorgos, QDate(2026, 3, 13), 50.0});
    const QString files = u"insert into T_RELFILES (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_FNAME) values (?, ?, ?, ?, ?, ?)"_s;
    // The name fits the pattern a*b?.doc, with x for the star and y for the question mark, while
    // report.pdf in the next row does not.
    m_server.execute(files, {21, 1006, caseA, m_demo, QDate(2026, 3, 14), u"axby.doc"_s});
    m_server.execute(files, {22, 1006, caseB, m_giorgos, QDate(2026, 3, 16), u"report.pdf"_s});

    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_info.Init_Info();
    m_info.HostName = u"127.0.0.1"_s;
    m_info.Port = m_proxy->port();
    m_info.IP = u"10.0.0.8"_s;
    m_info.PCName = u"PC-80"_s;
    m_info.LockApplIDStr = u"VARESHv4_CLIENT"_s;
    m_info.BuildStr = u"2026.12"_s;
    m_info.Appl_Kind = 10101;
    m_info.Appl_DisplayLang = 1;
    QDir().mkpath(m_dir.filePath(u"Private"_s));
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    // The global pointers lead to members of this object. They are set before the data module and
    // the globals object are made, and lastLoggedSql() reads through them too.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_user;
    m_dm = std::make_unique<TVell_DM>(m_info, m_user);
    m_info.Appl_DataModule = m_dm.get();
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    logIn();
}

// Each step needs the one before it: connect, log in, then load the user's rights and the help
// tables. A failed check returns from this helper only, which is enough because it is the last
// call of initTestCase(), and Qt Test runs no test after a failure there.
void TestGetEnergClass::logIn()
{
    QVERIFY(m_dm->Apply_Settings_and_LowLevelConnect());
    m_user.User_id = m_dm->Try_Login(u"DEMO"_s, TTestOffice::demoPassword());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_user.User_id));
    Vell_ReLoad_CurrUser(*m_globals, *m_dm, m_user, false, false);
    Vell_Load_HelpTables(*m_globals, *m_dm, 255, u"04.107"_s);
    QCOMPARE(m_user.User_id, m_demo);
}

// The objects go first and the global pointers are cleared afterwards, so that destructors still
// find the pointers set.
void TestGetEnergClass::cleanupTestCase()
{
    m_messages.reset();
    m_dm.reset();
    m_globals.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// Restores the common starting point that the tests rely on: no access restriction, no department,
// a query level too low for fees, and an empty list of recorded requests. Without the clearing,
// requests of the login or of an earlier row would spoil the counts.
void TestGetEnergClass::init()
{
    m_messages.reset(); // before the next one takes over the message box
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_info.Vell_DeptAccessSettings = {};
    m_user.User_DeptID = 0;
    setQueryLevel(100003, 1);
    m_proxy->clear();
}

// The level is changed in the loaded globals object and the fixture on the server stays as it is,
// so a later call simply replaces it.
void TestGetEnergClass::setQueryLevel(int right, int level)
{
    Tavrion_SetCachedQueryLevel(*m_globals, right, level);
}

// The two steps must run in this order. The builder also writes to the elements of the caller's
// array (ToBeUSed, VLow, InsideIdx) although the reference is const, so a test that checks them
// must keep its own array. A temporary TExtCriteria() lives until both steps are done.
int TestGetEnergClass::search(TGet_ZephEnerg_Info &builder, const TExtCriteria &criteria, int &recs)
{
    builder.Apply_External_Criteria(criteria);
    return builder.Get_ResultSet(recs);
}

// Reads the stored set directly from the server. Sorting is by text, so "1024:12" would come
// before "1024:2", and expected lists must be written in that order. Repeated members are not
// merged, so a doubled action makes the comparison fail.
Members TestGetEnergClass::members(int setId)
{
    Members found;
    const TOxalTableImage image = m_server.query(
        u"select RSD_RECTYPE, RSD_REC from T_RECSET_DET where RSD_RECSET = ? and RSD_ATTR = 1"_s, {setId});
    for (const QList<QVariant> &row : image.rows)
        found << u"%1:%2"_s.arg(row.at(0).toInt()).arg(row.at(1).toInt());
    found.sort();
    return found;
}

// The set must exist: with an unknown ID there is no first row to read.
int TestGetEnergClass::setKind(int setId)
{
    return m_server.query(u"select RST_RECTYPE from T_RECSETS where RST_ID = ?"_s, {setId}).rows.at(0).at(0).toInt();
}

// A table name cannot be a bound parameter, so it is joined to the statement; the callers pass
// literals.
int TestGetEnergClass::rows(const QString &table)
{
    return m_server.query(u"select count(*) from "_s + table).rows.at(0).at(0).toInt();
}

// The baseline for the other tests. Of the nine actions in the fixture, the event 3, the task 4
// and the fee 11 are left out, so six remain. Each of the three tables gives its own set, and one
// union joins them.
void TestGetEnergClass::noCriterionSearchesEveryTable()
{
    TGet_ZephEnerg_Info builder;
    int recs = -1;
    const int setId = search(builder, TExtCriteria(), recs);
    QVERIFY(setId > 0);
    // Personal events, tasks and fees are left out.
    QCOMPARE(members(setId), (Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s}));
    QCOMPARE(recs, 6);
    QCOMPARE(builder.RecSetKind, TGet_ZephEnerg_Info::MixedSetKind);
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetMake).size(), 3);
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetUnion).size(), 1);
    const QString log = builder.SearchLog();
    QVERIFY(log.startsWith(u"== Start of Trans Search ====\r"_s));
    QVERIFY(log.endsWith(u"================== End of Trans Search =="_s));
    // Entries of the log end with \r while the lines inside a statement end with \n. Position 0 is
    // the opening line, so mid(1, 3) takes the three statements.
    const QStringList statements = log.split(u'\r', Qt::SkipEmptyParts).mid(1, 3);
    QCOMPARE(statements.size(), 3);
    // Spaces at the ends of lines count, as the lines are compared exactly. The exclusions differ
    // by table: personal types for T_ENERG, fees for T_ECONOM, none for T_RELFILES. The test
    // EN_ID>0 closes each statement, so "where" is never left without a condition.
    const QList<QStringList> expected{
        {u"select distinct EN_ID from T_ENERG MV "_s, u"join T_ENTYPES on ET_ID = MV.EN_CATEG"_s,
         u"Join T_YPOTHES on EN_YPOTH=YP_ID"_s, u"where"_s, u"ET_KODID not starting with '9'"_s, u"and  (MV.EN_ID>0)"_s},
        {u"select distinct EN_ID from T_ECONOM MV "_s, u"join T_ENTYPES on ET_ID = MV.EN_CATEG"_s,
         u"Join T_YPOTHES on EN_YPOTH=YP_ID"_s, u"where"_s, u"(ET_KODID not starting with '04001')"_s,
         u"and  (MV.EN_ID>0)"_s},
        {u"select distinct EN_ID from T_RELFILES MV "_s, u"join T_ENTYPES on ET_ID = MV.EN_CATEG"_s,
         u"Join T_YPOTHES on EN_YPOTH=YP_ID"_s, u"where"_s, u" (MV.EN_ID>0)"_s}};
    for (int table = 0; table < 3; ++table)
        QCOMPARE(statements.at(table).split(u'\n'), expected.at(table));
    QCOMPARE(lastLoggedSql(), log);
}

// Criterion 0 is switched on but the builder was given no list of types. It must switch the
// criterion off again and not search for an empty list, which would find nothing.
void TestGetEnergClass::emptyTypeListSearchesEveryTable()
{
    TGet_ZephEnerg_Info builder;
    builder.FUseCriteria[0].Crit_Act = true;
    int recs = -1;
    const int setId = search(builder, TExtCriteria(), recs);
    QVERIFY(!builder.FUseCriteria[0].Crit_Act);
    QCOMPARE(recs, 6);
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetMake).size(), 3);
    QCOMPARE(setKind(setId), TGet_ZephEnerg_Info::MixedSetKind);
}

// Type 1005 belongs to the economic actions and criterion 34 to the files, so no table can satisfy
// both. The builder must notice this by itself: it returns NoTableLeft with a count of 0, shows
// one message and sends nothing.
void TestGetEnergClass::contradictoryCriteriaSendNothing()
{
    TOxalStrings types;
    types.AddObject(u"Δικαστικό ένσημο"_s, 1005);
    TGet_ZephEnerg_Info builder(&types);
    builder.FUseCriteria[0].Crit_Act = true;
    TExtCriteria criteria;
    criteria.append(criterion(34, u"*.doc"_s));
    // Counted before the search, so that the later comparison proves that no set was stored on the
    // server.
    const int setsBefore = rows(u"T_RECSETS"_s);
    int recs = -1;
    QCOMPARE(search(builder, criteria, recs), TGet_ZephEnerg_Info::NoTableLeft);
    QCOMPARE(recs, 0);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text,
             u"Μη αποδεκτό ερώτημα!:<br>Έχετε ενεργοποιήσει κριτήρια που <b>δεν υπάρχουν ταυτόχρονα</b> σε κανένα είδος ενέργειας!"_s);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(m_proxy->requests().isEmpty());
    QCOMPARE(rows(u"T_RECSETS"_s), setsBefore);
    // The same from the one-request form.
    int kind = -1;
    QCOMPARE(builder.Get_ResultSetAtOnce(recs, kind), TGet_ZephEnerg_Info::NoTableLeft);
    QVERIFY(m_proxy->requests().isEmpty());
}

// A dropped criterion no longer limits the search, so those rows expect all six ordinary actions.
// The column lowAfter shows whether the builder rewrote the caller's value.
void TestGetEnergClass::checksDropCriteria_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("low");
    QTest::addColumn<QVariant>("high");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QVariant>("lowAfter");
    QTest::addColumn<Members>("found");
    const Members everything{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
    QTest::newRow("date from 0 to 0") << 1 << QVariant(0.0) << QVariant(0.0) << false << QVariant(0.0) << everything;
    QTest::newRow("date from later to earlier")
        << 1 << QVariant(day(2026, 3, 20)) << QVariant(day(2026, 3, 1)) << false << QVariant(day(2026, 3, 20)) << everything;
    // For dates an upper bound of 0 means an open end: from 1 April on, actions 5 (1 April) and 2
    // (20 May) remain.
    QTest::newRow("date from a date on") << 1 << QVariant(day(2026, 4, 1)) << QVariant(0.0) << true
                                         << QVariant(day(2026, 4, 1)) << Members{u"1024:2"_s, u"1024:5"_s};
    // Unlike a date, a debit takes 0 as a real upper bound, so 100 to 0 is a reversed range and
    // the criterion is dropped.
    QTest::newRow("debit from 100 to 0") << 24 << QVariant(100.0) << QVariant(0.0) << false << QVariant(100.0) << everything;
    QTest::newRow("debit from 40 to 60") << 24 << QVariant(40.0) << QVariant(60.0) << true << QVariant(40.0)
                                         << Members{u"2048:12"_s};
    // The star becomes % and the question mark becomes _ in the caller's own array, while the
    // letters keep their case.
    QTest::newRow("file name with wildcards") << 34 << QVariant(u"a*b?.doc"_s) << QVariant() << true
                                              << QVariant(u"a%b_.doc"_s) << Members{u"4096:21"_s};
    QTest::newRow("empty file name") << 34 << QVariant(u"  "_s) << QVariant() << false << QVariant(u"  "_s) << everything;
    QTest::newRow("status not a flag") << 6 << QVariant(u"x"_s) << QVariant() << false << QVariant(u"x"_s) << everything;
    // The list is accepted with a space after the comma and stays as typed. Case A has status
    // 1910, which leaves its actions 1, 2 and 21; its fee 11 stays out.
    QTest::newRow("case statuses") << 8 << QVariant(u"1910, 1920"_s) << QVariant() << true << QVariant(u"1910, 1920"_s)
                                   << Members{u"1024:1"_s, u"1024:2"_s, u"4096:21"_s};
}

// InsideIdx must be filled in even for a dropped criterion; only ToBeUSed tells whether it took
// part in the search.
void TestGetEnergClass::checksDropCriteria()
{
    QFETCH(int, id);
    QFETCH(QVariant, low);
    QFETCH(QVariant, high);
    QFETCH(bool, kept);
    QFETCH(QVariant, lowAfter);
    QFETCH(Members, found);
    TGet_ZephEnerg_Info builder;
    TExtCriteria criteria;
    criteria.append(criterion(id, low, high));
    int recs = -1;
    const int setId = search(builder, criteria, recs);
    QCOMPARE(criteria[0].ToBeUSed, kept);
    QCOMPARE(criteria[0].VLow, lowAfter);
    QCOMPARE(criteria[0].InsideIdx, id);
    QCOMPARE(members(setId), found);
    // In the statement the pattern is in upper case, to match upper() on the column, and gets a
    // closing %, so the name may go on after the typed text.
    if (id == 34 && kept)
        QVERIFY(builder.SearchLog().contains(u"(upper(MV.EN_fname) like 'A%B_.DOC%')"_s));
}

// Two criteria share the number 5. The builder keeps the position of the last one, index 1, so
// only the demo user's actions are found and action 2 of the other user is not.
void TestGetEnergClass::laterCriterionOfANumberCounts()
{
    TGet_ZephEnerg_Info builder;
    TExtCriteria criteria;
    criteria.append(criterion(5, m_giorgos));
    criteria.append(criterion(5, m_demo));
    int recs = -1;
    const int setId = search(builder, criteria, recs);
    QCOMPARE(builder.FUseCriteria[5].Crit_Idx, 1);
    QCOMPARE(members(setId), (Members{u"1024:1"_s, u"1024:5"_s, u"4096:21"_s}));
}

// Criteria on user fields take places 61 to 150 in order, which makes 90. The criterion at index 0
// gets place 61, index 89 gets place 150, and the 91st gets no place, so its InsideIdx is 0.
void TestGetEnergClass::userFieldsFillTheirPlaces()
{
    TGet_ZephEnerg_Info builder;
    TExtCriteria criteria;
    // 91 tests of the case's first number field; the last has no place.
    for (int i = 0; i < 91; ++i)
        criteria.append(criterion(10201, 400.0 + i, 600.0));
    builder.Apply_External_Criteria(criteria);
    for (int place = 61; place <= 150; ++place) {
        QCOMPARE(builder.FUseCriteria[place].Crit_Idx, place - 61);
        QCOMPARE(criteria[place - 61].InsideIdx, place);
    }
    QCOMPARE(criteria[90].InsideIdx, 0);
    int recs = -1;
    const int setId = builder.Get_ResultSet(recs);
    // Each of the three statements carries all 90 tests, 270 in total. The members alone would not
    // show this, since every range, from 400 to 600 up to 490 to 600, contains the value 500 of
    // case A.
    QCOMPARE(builder.SearchLog().count(u"(YP_USRNUM1 between "_s), 3 * 90);
    QCOMPARE(members(setId), (Members{u"1024:1"_s, u"1024:2"_s, u"4096:21"_s}));
}

// With "or", actions 1 and 5 pass by their dates, which lie exactly on the two ends of the range,
// and action 2 by its deadline. With "and" nothing passes: actions 1 and 5 have no deadline and
// the date of action 2 is in May.
void TestGetEnergClass::dateOrDeadline_data()
{
    QTest::addColumn<bool>("either");
    QTest::addColumn<Members>("found");
    QTest::newRow("date or deadline") << true << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s};
    QTest::newRow("date and deadline") << false << Members{};
}

void TestGetEnergClass::dateOrDeadline()
{
    QFETCH(bool, either);
    QFETCH(Members, found);
    TGet_ZephEnerg_Info builder;
    builder.FEnLimDate_OR_Use = either;
    TExtCriteria criteria;
    criteria.append(criterion(1, day(2026, 3, 10), day(2026, 4, 1)));
    criteria.append(criterion(2, day(2026, 3, 1), day(2026, 3, 31)));
    int recs = -1;
    const int setId = search(builder, criteria, recs);
    // Action 5 is of 1 April: inside the date range, without a deadline;
    // the other tables' actions have no deadline either.
    Members got = setId > 0 ? members(setId) : Members{};
    // Only the T_ENERG members are compared, because a deadline is set in that table alone.
    got.removeIf([](const QString &m) { return !m.startsWith(u"1024:"_s); });
    QCOMPARE(got, found);
    // Three mentions are one for each action table, whether the two criteria are joined by "or" or
    // by "and".
    QCOMPARE(builder.SearchLog().count(u"MV.EN_LIMDATE"_s), 3);
}

// The second customer is the main one in case B and another one in case A, so role 0 gives the
// actions of B, role 1 those of A and role 2 both. Personal types and fees stay out in each row.
void TestGetEnergClass::customerRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<Members>("found");
    QTest::newRow("main customer") << 0 << Members{u"1024:5"_s, u"2048:12"_s, u"4096:22"_s};
    QTest::newRow("another customer") << 1 << Members{u"1024:1"_s, u"1024:2"_s, u"4096:21"_s};
    QTest::newRow("any customer")
        << 2 << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
}

void TestGetEnergClass::customerRole()
{
    QFETCH(int, role);
    QFETCH(Members, found);
    TGet_ZephEnerg_Info builder;
    TExtCriteria criteria;
    criteria.append(criterion(3, m_secondCustomer, role));
    int recs = -1;
    QCOMPARE(members(search(builder, criteria, recs)), found);
}

// Level 10 is the lowest that lets fees through: level 9 already gives an empty result.
void TestGetEnergClass::feeTypesNeedTheRight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Members>("found");
    QTest::newRow("query level 10") << 10 << Members{u"2048:11"_s};
    QTest::newRow("query level 9") << 9 << Members{};
    QTest::newRow("no level") << 0 << Members{};
}

void TestGetEnergClass::feeTypesNeedTheRight()
{
    QFETCH(int, level);
    QFETCH(Members, found);
    setQueryLevel(100003, level);
    TOxalStrings types;
    // The list names type 42, while action 11 has type 1004. That it is found shows that a listed
    // type also brings in other types that belong to it.
    types.AddObject(u"Αμοιβές"_s, 42);
    TGet_ZephEnerg_Info builder(&types);
    builder.FUseCriteria[0].Crit_Act = true;
    int recs = -1;
    const int setId = search(builder, TExtCriteria(), recs);
    QCOMPARE(builder.AlsoAmoibes, level == 10);
    QCOMPARE(setId > 0 ? members(setId) : Members{}, found);
    // When nothing is expected the result must be exactly 0, not a negative error code. In the
    // other case the members were already compared above.
    QCOMPARE(setId, found.isEmpty() ? 0 : setId);
    // A single request in each row: the fee type leaves one table to search, and without the right
    // the statement is still sent but finds nothing.
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetMake).size(), 1);
}

// Asking for personal events must not bring in tasks: of the demo user's actions, event 3 joins
// the set and task 4 stays out. In the statement the general exclusion of types starting with 9
// gives way to the exclusion of type 982 alone.
void TestGetEnergClass::personalEventsAlone()
{
    TGet_ZephEnerg_Info builder;
    builder.AlsoPersonalEvents = true;
    TExtCriteria criteria;
    criteria.append(criterion(5, m_demo));
    int recs = -1;
    const int setId = search(builder, criteria, recs);
    QCOMPARE(members(setId), (Members{u"1024:1"_s, u"1024:3"_s, u"1024:5"_s, u"4096:21"_s}));
    // Position 0 of the log is the opening line, so position 1 is the statement for T_ENERG.
    const QString progress = builder.SearchLog().split(u'\r').at(1);
    QVERIFY(progress.contains(u"\nET_ID <> 982\n"_s));
    QVERIFY(!progress.contains(u"starting with '9'"_s));
}

// Free events and tasks name case 0, which is no case row: they are found
// when asked for, and the ordinary search still leaves them out.
void TestGetEnergClass::freeActionsOfNoCase_data()
{
    QTest::addColumn<bool>("events");
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<Members>("found");

    QTest::newRow("free events") << true << false << Members{u"1024:31"_s};
    QTest::newRow("free tasks") << false << true << Members{u"1024:32"_s};
    QTest::newRow("both") << true << true << Members{u"1024:31"_s, u"1024:32"_s};
    QTest::newRow("neither") << false << false << Members{};
}

void TestGetEnergClass::freeActionsOfNoCase()
{
    QFETCH(bool, events);
    QFETCH(bool, tasks);
    QFETCH(Members, found);
    const QString free = u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, CR_USER, EN_DATE) "
                         "values (?, ?, 0, ?, ?, ?)"_s;
    // Both actions are dated in June 2026, where the fixture has none, so the date criterion below
    // can find only these two.
    m_server.execute(free, {31, 981, m_giorgos, m_giorgos, QDate(2026, 6, 2)});
    m_server.execute(free, {32, 982, m_giorgos, m_giorgos, QDate(2026, 6, 3)});
    TGet_ZephEnerg_Info builder;
    builder.AlsoPersonalEvents = events;
    builder.AlsoPersonalTasks = tasks;
    TExtCriteria criteria;
    criteria.append(criterion(1, day(2026, 6, 1), day(2026, 6, 30)));
    int recs = -1;
    const int setId = search(builder, criteria, recs);
    // Deleted before the comparisons, because a failed QCOMPARE leaves the function at once and
    // the rows would stay for the tests that follow.
    m_server.execute(u"delete from T_ENERG where EN_ID in (31, 32)"_s);
    QCOMPARE(setId > 0 ? members(setId) : Members{}, found);
    QCOMPARE(recs, found.size());
}

// Type 1006 occurs only among the files, so one table is needed. Its set is then the result
// itself, with kind 4096 instead of the mixed kind, and no union is requested.
void TestGetEnergClass::oneTableIsNoUnion()
{
    TOxalStrings types;
    types.AddObject(u"Υπόμνημα (Word)"_s, 1006);
    TGet_ZephEnerg_Info builder(&types);
    builder.FUseCriteria[0].Crit_Act = true;
    int recs = -1;
    const int setId = search(builder, TExtCriteria(), recs);
    QCOMPARE(builder.RecSetKind, 4096);
    QCOMPARE(setKind(setId), 4096);
    QCOMPARE(recs, 2);
    QCOMPARE(members(setId), (Members{u"4096:21"_s, u"4096:22"_s}));
    QVERIFY(m_proxy->requests(OxalFunction::RecSetUnion).isEmpty());
    QVERIFY(!builder.RecSetArr[0].Needed && !builder.RecSetArr[1].Needed && builder.RecSetArr[2].Needed);
}

// The user belongs to the civil department. Each of the first three rules by itself must let
// through case A only. The later rows change how the rule for cases carries over to their actions.
void TestGetEnergClass::caseAccessRestriction_data()
{
    QTest::addColumn<QList<int>>("caseRules"); // by department, by handler, by status
    QTest::addColumn<int>("actionsRule");
    QTest::addColumn<bool>("userHasDept");
    QTest::addColumn<Members>("found");
    const Members caseAOnly{u"1024:1"_s, u"1024:2"_s, u"4096:21"_s};
    const Members all{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
    QTest::newRow("own department") << QList<int>{1, 0, 0} << 1 << true << caseAOnly;
    QTest::newRow("main handler") << QList<int>{0, 1, 0} << 1 << true << caseAOnly;
    QTest::newRow("status limit") << QList<int>{0, 0, 1} << 1 << true << caseAOnly;
    // Action 5 of case B is the user's, action 12 and file 22 are not.
    QTest::newRow("or handled by the user") << QList<int>{1, 0, 0} << 3 << true
                                            << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"4096:21"_s};
    // Action 5 is handled by the user but was inserted by somebody else, so it passes with value 3
    // and not with value 5.
    QTest::newRow("or inserted by the user") << QList<int>{1, 0, 0} << 5 << true << caseAOnly;
    QTest::newRow("actions not limited") << QList<int>{1, 0, 0} << 2 << true << all;
    QTest::newRow("no case rule, scope 3") << QList<int>{0, 0, 0} << 3 << false << all;
}

// The changed settings stay in m_info after the test and are reset by init() before the next row.
void TestGetEnergClass::caseAccessRestriction()
{
    QFETCH(QList<int>, caseRules);
    QFETCH(int, actionsRule);
    QFETCH(bool, userHasDept);
    QFETCH(Members, found);
    TVell_DeptAccessSettings &s = m_info.Vell_DeptAccessSettings;
    s.CTL_ACCESS_DEPT = 1;
    s.CasesByDept = caseRules[0];
    s.CasesByCaseUser = caseRules[1];
    s.CasesByStatus = caseRules[2];
    s.Actions = actionsRule;
    m_user.User_DeptID = userHasDept ? m_civil : 0;
    TGet_ZephEnerg_Info builder;
    int recs = -1;
    QCOMPARE(members(search(builder, TExtCriteria(), recs)), found);
    // The restriction is part of the logged statement in every row, even in those where it takes
    // nothing away.
    QCOMPARE(builder.SearchLog().contains(u"VT_RESTRICT_CASEDEPT"_s), true);
}

// Value 2 of the department rule also admits cases without a department, value 1 does not. The
// second row adds the handler rule, which must not shut out a case that has no handlers.
void TestGetEnergClass::actionOfACaseWithoutDepartment_data()
{
    QTest::addColumn<int>("byDept");
    QTest::addColumn<int>("byHandler");
    QTest::addColumn<bool>("found");
    QTest::newRow("own department or none") << 2 << 0 << true;
    QTest::newRow("own department or none, or handled") << 2 << 2 << true;
    QTest::newRow("own department only") << 1 << 0 << false;
}

// A case without a department (and without handlers) is no row of the
// department or handler tables: its actions pass when the rule lets cases
// without a department through.
void TestGetEnergClass::actionOfACaseWithoutDepartment()
{
    QFETCH(int, byDept);
    QFETCH(int, byHandler);
    QFETCH(bool, found);
    constexpr int caseC = 9003;
    m_server.execute(u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_STATUS, YP_PLACE) values (?, 'Χωρίς τμήμα', 1910, 0)"_s,
                     {caseC});
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, CR_USER, EN_DATE) values (6, 1001, ?, ?, ?, ?)"_s,
                     {caseC, m_giorgos, m_giorgos, QDate(2026, 3, 20)});
    // The guard runs on every way out, also after a failed check, so the additional case and its
    // action never reach another test.
    const auto cleanup = qScopeGuard([this] {
        m_server.execute(u"delete from T_ENERG where EN_ID = 6"_s);
        m_server.execute(u"delete from T_YPOTHES where YP_ID = 9003"_s);
    });
    TVell_DeptAccessSettings &s = m_info.Vell_DeptAccessSettings;
    s.CTL_ACCESS_DEPT = 1;
    s.CasesByDept = byDept;
    s.CasesByCaseUser = byHandler;
    s.Actions = 1;
    m_user.User_DeptID = m_civil;
    TGet_ZephEnerg_Info builder;
    int recs = -1;
    const Members hits = members(search(builder, TExtCriteria(), recs));
    QCOMPARE(hits.contains(u"1024:6"_s), found);
    // The civil department's case stays in, the criminal one's out.
    QVERIFY(hits.contains(u"1024:1"_s));
    QVERIFY(!hits.contains(u"1024:3"_s));
    // Case A has three rows in T_CROSSYP, and a join with them could repeat its actions. The
    // member list keeps repetitions, so the count would show it.
    QCOMPARE(hits.count(u"1024:1"_s), 1);
}

// The mode decides how the text is used: 0 finds it, 2 finds remarks without it, 4 finds empty
// texts. An unknown mode such as 1 leaves the search unlimited. An empty remark does not count as
// "not like", so mode 2 gives action 1 alone.
void TestGetEnergClass::textCriteria_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Members>("found");
    const Members withoutTexts{u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
    QTest::newRow("remarks, in the tail of a long one") << 29 << u"*προθεσμία*"_s << 0 << Members{u"1024:2"_s};
    QTest::newRow("remarks, not like") << 29 << u"*προθεσμία*"_s << 2 << Members{u"1024:1"_s};
    QTest::newRow("remarks, empty") << 29 << u"x"_s << 4 << withoutTexts;
    QTest::newRow("remarks, unknown mode") << 29 << u"x"_s << 1
        << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
    QTest::newRow("short text without accents") << 22 << u"κλητευση"_s << 0 << Members{u"1024:2"_s};
    QTest::newRow("short text, empty") << 22 << u"x"_s << 4 << withoutTexts;
    // The pattern has no star at its end but still finds the word in the middle of the subject,
    // since the end is left open. As the subject belongs to the case, all ordinary actions of case
    // A are found.
    QTest::newRow("case subject") << 21 << u"*αποζημ"_s << 0 << Members{u"1024:1"_s, u"1024:2"_s, u"4096:21"_s};
}

void TestGetEnergClass::textCriteria()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(Members, found);
    TGet_ZephEnerg_Info builder;
    TExtCriteria criteria;
    criteria.append(criterion(id, text, {}, mode));
    int recs = -1;
    const int setId = search(builder, criteria, recs);
    // Every row expects at least one member, so a result of 0 is a failure too; the log is printed
    // to show the statements.
    QVERIFY2(setId > 0, qPrintable(builder.SearchLog()));
    QCOMPARE(members(setId), found);
}

// Values that must be numbers or a flag are dropped when they do not have that form, and the
// search finds everything. Free texts are kept but count as plain text, so the SQL inside them
// matches no action.
void TestGetEnergClass::hostileValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<Members>("found");
    QTest::newRow("thread numbers") << 9 << QVariant(u"1,2) or (1=1"_s) << false
                                    << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
    // Spaces around the numbers are allowed. Number 2 leads to action 2, and no thread has number
    // 7, which is no error.
    QTest::newRow("thread numbers as numbers") << 9 << QVariant(u" 2 , 7"_s) << true << Members{u"1024:2"_s};
    QTest::newRow("case statuses") << 8 << QVariant(u"1910) or (1=1"_s) << false
                                   << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
    QTest::newRow("subject") << 21 << QVariant(u"x' or '1'='1"_s) << true << Members{};
    QTest::newRow("file name") << 34 << QVariant(u"a'; delete from T_ENERG; --"_s) << true << Members{};
    QTest::newRow("short text, its typed quote left out") << 22 << QVariant(u"O'Brien"_s) << true << Members{};
    // The question mark stands for any one character, so it covers the apostrophe in the text of
    // action 1. The row above shows that the typed apostrophe itself does not find it.
    QTest::newRow("short text, one character for its quote") << 22 << QVariant(u"O?Brien"_s) << true
                                                             << Members{u"1024:1"_s};
    QTest::newRow("status flag") << 6 << QVariant(u"-' or '1'='1"_s) << false
                                 << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
    QTest::newRow("case flag field") << 10101 << QVariant(u"+') or ('1'='1"_s) << false
                                     << Members{u"1024:1"_s, u"1024:2"_s, u"1024:5"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s};
}

void TestGetEnergClass::hostileValues()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(bool, kept);
    QFETCH(Members, found);
    // Taken before the search, so that the comparison at the end shows whether any row was added
    // or removed in the four tables.
    const QList<int> before{rows(u"T_ENERG"_s), rows(u"T_ECONOM"_s), rows(u"T_RELFILES"_s), rows(u"T_YPOTHES"_s)};
    TGet_ZephEnerg_Info builder;
    TExtCriteria criteria;
    criteria.append(criterion(id, value, {}, 0));
    int recs = -1;
    const int setId = search(builder, criteria, recs);
    // A result of 0 is allowed here, as several rows expect no members; only a negative result
    // means that the server refused a statement.
    QVERIFY2(setId >= 0, qPrintable(builder.SearchLog()));
    QCOMPARE(criteria[0].ToBeUSed, kept);
    QCOMPARE(setId > 0 ? members(setId) : Members{}, found);
    QCOMPARE(recs, int(found.size()));
    QCOMPARE((QList<int>{rows(u"T_ENERG"_s), rows(u"T_ECONOM"_s), rows(u"T_RELFILES"_s), rows(u"T_YPOTHES"_s)}), before);
    QCOMPARE(m_messages->count(), 0);
}

// The additional condition names a column that does not exist, so the server refuses the
// statement. The error code is negative, must differ from NoTableLeft, and is written to the log.
void TestGetEnergClass::refusedStatementFailsTheSearch()
{
    TGet_ZephEnerg_Info builder;
    builder.Additional_CaseWhere << u"(NO_SUCH_COLUMN = 1)"_s;
    int recs = -1;
    const int result = search(builder, TExtCriteria(), recs);
    QVERIFY(result < 0);
    QVERIFY(result != TGet_ZephEnerg_Info::NoTableLeft);
    QVERIFY(builder.SearchLog().contains(u"@@@@@ ErrorHappened: %1 @@@@@@@@\r"_s.arg(result)));
    // The first table's refusal ends the search.
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetMake).size(), 1);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Σφάλμα κατά την Αναζήτηση!"_s);
    int kind = -1;
    // The one-request form fails on the same condition but returns 0 instead of the error code,
    // and shows a second message.
    QCOMPARE(builder.Get_ResultSetAtOnce(recs, kind), 0);
    QCOMPARE(m_messages->count(), 2);
}

// The whole search travels in a single request, so the proxy sees neither separate sets nor a
// union.
void TestGetEnergClass::oneRequestForAllTables()
{
    TGet_ZephEnerg_Info builder;
    TExtCriteria criteria;
    criteria.append(criterion(5, m_demo));
    builder.Apply_External_Criteria(criteria);
    int recs = -1;
    int kind = -1;
    const int setId = builder.Get_ResultSetAtOnce(recs, kind);
    QVERIFY(setId > 0);
    QCOMPARE(m_proxy->requests().size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetActionsMake).size(), 1);
    // The kind adds up the tables that gave members: 1024 for actions 1 and 5 and 4096 for file
    // 21, 5120 in total. The user's only economic action is a fee, so 2048 is missing.
    QCOMPARE(kind, 1024 + 4096);
    QCOMPARE(builder.RecSetKind, kind);
    QCOMPARE(recs, 3);
    QCOMPARE(members(setId), (Members{u"1024:1"_s, u"1024:5"_s, u"4096:21"_s}));
    QCOMPARE(m_server.query(u"select RST_DESCR from T_RECSETS where RST_ID = ?"_s, {setId}).rows.at(0).at(0).toString(),
             u"Diary"_s);
}

namespace {

// Collects the replies to the two diary requests by their IDs. Both IDs start at -1 and are filled
// in by the call that sends the requests, after which WaitsFor() recognises their replies.
class TDiaryReceiver : public TOxalAsyncReceiver
{
public:
    bool WaitsFor(qint64 requestId) const override { return requestId == events || requestId == tasks; }
    void Receive_ASyncReply(const TOxalReply &reply) override { replies.insert(reply.id, reply.value.toArray()); }
    qint64 events = -1;
    qint64 tasks = -1;
    QHash<qint64, QCborArray> replies;
};

} // namespace

// One call sends two searches, each of which makes its set and loads its rows in the same request.
// The replies come later through the receiver.
void TestGetEnergClass::diaryRequests()
{
    TGet_ZephEnerg_Info events;
    events.AlsoPersonalEvents = true;
    TOxalStrings eventTypes;
    // This builder gets an empty type list and the other one none at all; neither limits the
    // types, as criterion 0 is not switched on.
    TGet_ZephEnerg_Info tasks(&eventTypes);
    tasks.AlsoPersonalTasks = true;
    TExtCriteria eventCriteria;
    eventCriteria.append(criterion(1, day(2026, 3, 1), day(2026, 3, 31)));
    events.Apply_External_Criteria(eventCriteria);
    TExtCriteria taskCriteria;
    taskCriteria.append(criterion(5, m_demo));
    tasks.Apply_External_Criteria(taskCriteria);
    // The set does not exist yet when the request is sent, so THE__SET__ID holds the place of its
    // ID. The log keeps the text with the placeholder, which the last check relies on.
    const QString load = u"select RSD_RECTYPE, RSD_REC from T_RECSET_DET where RSD_RECSET = THE__SET__ID "
                         "order by RSD_RECTYPE, RSD_REC"_s;
    TDiaryReceiver receiver;
    // Registered before the requests are sent so that no reply can be missed, and removed again
    // while the local object still exists.
    m_dm->AddAsyncReceiver(&receiver);
    Vell_AskDiaryEnergData(events, tasks, load, load, receiver.events, receiver.tasks);
    QVERIFY(receiver.events > 0 && receiver.tasks > 0 && receiver.events != receiver.tasks);
    // Runs the event loop while it waits, so the replies can be delivered; a plain comparison here
    // would come too early.
    QTRY_COMPARE(receiver.replies.size(), 2);
    m_dm->RemoveAsyncReceiver(&receiver);
    // The table image is the element at index 1 of the reply. The rows stay in the order of the
    // query, by table and then by number, so they are not sorted here.
    const auto loaded = [&](qint64 id) {
        TOxalTableImage image;
        Oxal_TableImageFromCbor(receiver.replies.value(id).at(1), image);
        Members found;
        for (const QList<QVariant> &row : image.rows)
            found << u"%1:%2"_s.arg(row.at(0).toInt()).arg(row.at(1).toInt());
        return found;
    };
    // Events of March with the personal events; the user's tasks.
    QCOMPARE(loaded(receiver.events), (Members{u"1024:1"_s, u"1024:3"_s, u"2048:12"_s, u"4096:21"_s, u"4096:22"_s}));
    // The task 4 is in and the event 3 is out, because this builder asks for personal tasks only.
    QCOMPARE(loaded(receiver.tasks), (Members{u"1024:1"_s, u"1024:4"_s, u"1024:5"_s, u"4096:21"_s}));
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetActionsData).size(), 2);
    const QString logged = lastLoggedSql();
    QVERIFY(logged.contains(u"================== Tasks Load Data ==\r"_s + load + u"\r================== End of Tasks =="_s));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestGetEnergClass)
#include "tst_GetEnergClass.moc"
