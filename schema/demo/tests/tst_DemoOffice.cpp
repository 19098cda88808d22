#include <Tavrion_DemoItemStore.h>
#include <Tavrion_DemoOffice.h>

#include <Oxal_BaseIniFile.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_ItemStore.h>
#include <Oxal_TableImage.h>
#include <ServerTestClient.h>
#include <TavrionTestServer.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <Oxal_LangLib.h>

using namespace Qt::StringLiterals;

namespace {

QString demoFolder()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo"_s;
}

// The demo office on the server's fresh database.
bool applyDemoOffice(const TTavrionTestServer &server)
{
    TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
    QString error;
    const bool applied = Tavrion_ApplyDemoOffice(database, demoFolder(), u"tavrion-demo"_s, &error);
    if (!applied)
        qWarning("%s", qPrintable(error));
    database.detach();
    return applied;
}

} // namespace

class TestDemoOffice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void demoUsersLogIn_data();
    void demoUsersLogIn();
    void telephonyServiceGetsItsOwnPassword_data();
    void telephonyServiceGetsItsOwnPassword();
    void shortDemoPasswordRefused();
    void documentsFolderIsTheGivenOne();
    void emailFolderIsTheGivenOne();
    void templatesFolderIsTheGivenOne();
    void newDocTemplatesFolderIsDeclared();
    void casesAndActions();
    void traineesHaveTheLawyersRightsWithoutDeleting();
    void actionTimesAreWholeMinutesOfTheDay();
    void handlersRecordedTheirTime();
    void workstationSettings_data();
    void workstationSettings();
    void mailSettings_data();
    void mailSettings();
    void eachOfficeTalksToItsOwnStandIns();
    void sameDebtorEnteredThrice();
    void collectionCaseSet();
    void registeredMailStock();
    void registeredMailOfTheDocuments();
    void composedDocumentsOfTheClaimCase();
    void listRightsByRole();
    void corvaneBankIsCorvanesCreditor();
    void itemStoreOnFirstStartOnly();

private:
    // A server of its own on a copy of the demo office as it was made, for
    // a test that changes it; null after a warning.
    std::unique_ptr<TTavrionTestServer> demoServer();

    // The office is made once, making it being the slow part of every test;
    // the tests that only read it (and log in) share its server.
    std::unique_ptr<TTavrionTestServer> m_made;
    QTemporaryDir m_copies;
    QString m_asMade;
    int m_copied = 0;
};

void TestDemoOffice::initTestCase()
{
    m_made = std::make_unique<TTavrionTestServer>();
    QVERIFY2(m_made->start(), qPrintable(m_made->errorText()));
    QVERIFY(applyDemoOffice(*m_made));
    m_made->stop();
    m_asMade = m_copies.filePath(u"demo.fdb"_s);
    QVERIFY(QFile::copy(m_made->databasePath(), m_asMade));
    QVERIFY2(m_made->start(), qPrintable(m_made->errorText()));
}

void TestDemoOffice::cleanupTestCase()
{
    m_made.reset();
}

std::unique_ptr<TTavrionTestServer> TestDemoOffice::demoServer()
{
    const QString copy = m_copies.filePath(u"demo-%1.fdb"_s.arg(++m_copied));
    if (m_asMade.isEmpty() || !QFile::copy(m_asMade, copy)) {
        qWarning("cannot copy the demo office to %s", qPrintable(copy));
        return nullptr;
    }
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TTavrionTestServer::Options options;
    options.database = copy;
    auto server = std::make_unique<TTavrionTestServer>(options);
    if (!server->start()) {
        qWarning("%s", qPrintable(server->errorText()));
        return nullptr;
    }
    return server;
}

void TestDemoOffice::demoUsersLogIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("demo") << u"demo"_s << u"tavrion-demo"_s << true;
    QTest::newRow("secretary, upper case") << u"SOFIA"_s << u"TAVRION-DEMO"_s << true;
    QTest::newRow("wrong password") << u"demo"_s << u"other"_s << false;
    QTest::newRow("administrator keeps his") << u"ADMIN"_s << TTavrionTestServer::adminPassword() << true;
    QTest::newRow("telephony service without its own") << u"telsim"_s << u"tavrion-demo"_s << false;
    QTest::newRow("trainee") << u"maria"_s << u"tavrion-demo"_s << true;
    QTest::newRow("former trainee, not connecting") << u"nikos"_s << u"tavrion-demo"_s << false;
}

void TestDemoOffice::demoUsersLogIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    TTavrionTestServer &server = *m_made;
    // The telephony service's user alone waits for a password of its own;
    // a user who does not log in gets none.
    QCOMPARE(server.query(u"select USR_DIAKR from T_USERS where not exists (select 1 from T_USER_PASSWORDS where UPW_USER_ID = USR_ID) order by USR_CONNECT"_s).rows,
             (QList<QList<QVariant>>{{Tavrion_DemoTelephonyUser}, {u"NIKOS"_s}}));
    // The administrators' two roles, the lawyers, the secretaries and the trainees.
    QCOMPARE(server.query(u"select count(*) from T_ROLES"_s).rows.at(0).at(0).toInt(), 5);
    // One password, a salt and so a hash of its own for each user.
    QCOMPARE(server.query(u"select count(distinct UPW_HASH) - count(*) from T_USER_PASSWORDS"_s).rows.at(0).at(0).toInt(), 0);
    // The administrator's login name is kept as the client sends it, upper-cased with Greek look-alikes.
    QCOMPARE(server.query(u"select count(*) from T_USERS u where USR_DIAKR not in (?, ?) and not exists "
                          "(select 1 from T_VARCATEG where VC_ID = u.USR_GROUP and VC_CATEG = 7)"_s,
                          {QVariant(Uni_UpperCase(TTavrionTestServer::adminUser())), Tavrion_DemoTelephonyUser})
                 .rows.at(0).at(0).toInt(),
             0);

    TServerTestClient client;
    QVERIFY(client.connectTo(server.port()));
    // Refusals are negative codes; an accepted login answers the user's ID.
    QCOMPARE(client.login(u"0A1B2C3D4E"_s, user, password) >= 0, accepted);
}

void TestDemoOffice::telephonyServiceGetsItsOwnPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("long enough") << u"telsim-secret-1"_s << true;
    QTest::newRow("too short") << u"short"_s << false;
}

void TestDemoOffice::telephonyServiceGetsItsOwnPassword()
{
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    const std::unique_ptr<TTavrionTestServer> demo = demoServer();
    QVERIFY(demo);
    TTavrionTestServer &server = *demo;
    QString error;
    QCOMPARE(Tavrion_SetDemoTelephonyPassword(server.attachAsOwner(), password, &error), accepted);
    QCOMPARE(error.isEmpty(), accepted);
    TServerTestClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.login(u"0A1B2C3D4F"_s, u"telsim"_s, password) >= 0, accepted);
}

void TestDemoOffice::shortDemoPasswordRefused()
{
    TTavrionTestServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
    QString error;
    QVERIFY(!Tavrion_ApplyDemoOffice(database, demoFolder(), u" ab "_s, &error));
    QVERIFY(!error.isEmpty());
    database.detach();
}

void TestDemoOffice::documentsFolderIsTheGivenOne()
{
    const std::unique_ptr<TTavrionTestServer> demo = demoServer();
    QVERIFY(demo);
    TTavrionTestServer &server = *demo;
    {
        TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
        QString error;
        // A quote in the folder stays part of the value.
        QVERIFY2(Tavrion_SetDemoDocumentsFolder(database, u"/home/o'neil/documents"_s, &error), qPrintable(error));
        QVERIFY2(Tavrion_SetDemoAutoDocsFolder(database, u"/home/o'neil/dikografa"_s, &error), qPrintable(error));
        database.detach();
    }
    const auto rows = server.query(u"select INI_SECTION, INI_VAR, INI_VALUE from T_DBINI where INI_VALUE like '/home/o''neil/%' "
                                   "order by INI_SECTION, INI_VAR"_s).rows;
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(1).toString().trimmed(), u"NEWDOCPATH"_s);
    QCOMPARE(rows.at(1).at(1).toString().trimmed(), u"STR_1"_s);
    QCOMPARE(rows.at(1).at(2).toString(), u"/home/o'neil/documents"_s);
    QCOMPARE(rows.at(2).at(1).toString().trimmed(), u"SAVE_AUTODOC_PATH"_s);
    QCOMPARE(rows.at(2).at(2).toString(), u"/home/o'neil/dikografa"_s);
}

void TestDemoOffice::emailFolderIsTheGivenOne()
{
    const std::unique_ptr<TTavrionTestServer> demo = demoServer();
    QVERIFY(demo);
    TTavrionTestServer &server = *demo;
    {
        TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
        QString error;
        QVERIFY2(Tavrion_SetDemoDocumentsFolder(database, u"/home/demo/documents"_s, &error), qPrintable(error));
        QVERIFY2(Tavrion_SetDemoEmailFolder(database, u"/home/o'neil/emails"_s, &error), qPrintable(error));
        database.detach();
    }
    const auto rows = server.query(u"select INI_VAR, INI_VALUE from T_DBINI where INI_SECTION = 'APPL_WINDOWS_DOC_INFO' "
                                   "and INI_VAR in ('NEWDDEMAILPATH', 'NEWDOCPATH') order by INI_VAR"_s).rows;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(0).toString().trimmed(), u"NEWDDEMAILPATH"_s);
    QCOMPARE(rows.at(0).at(1).toString(), u"/home/o'neil/emails"_s);
    QCOMPARE(rows.at(1).at(1).toString(), u"/home/demo/documents"_s);
}

// The default template folder and every demo type's template move to the
// given folder; the file names stay.
void TestDemoOffice::templatesFolderIsTheGivenOne()
{
    const std::unique_ptr<TTavrionTestServer> demo = demoServer();
    QVERIFY(demo);
    TTavrionTestServer &server = *demo;
    {
        TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
        QString error;
        QVERIFY2(Tavrion_SetDemoTemplatesFolder(database, u"/home/o'neil/Dikografa"_s, &error), qPrintable(error));
        database.detach();
    }
    const auto setting = server.query(u"select INI_VALUE from T_DBINI where INI_SECTION = 'DIKOGR_MAIN' and "
                                      "INI_VAR = 'DEFAULT_TEMPL_PATH'"_s).rows;
    QCOMPARE(setting.size(), 1);
    QCOMPARE(setting.at(0).at(0).toString(), u"/home/o'neil/Dikografa"_s);
    const auto types = server.query(u"select ADT_FNAME from T_AUTODOC_TYPES order by ADT_ID"_s).rows;
    QCOMPARE(types.size(), 3);
    QCOMPARE(types.at(0).at(0).toString(), u"/home/o'neil/Dikografa/Agogi.rtf"_s);
    QCOMPARE(types.at(2).at(0).toString(), u"/home/o'neil/Dikografa/AitisiAnastolis.rtf"_s);
    for (const QString &file : {u"Agogi.rtf"_s, u"ExodikiDilosi.rtf"_s, u"AitisiAnastolis.rtf"_s})
        QVERIFY2(QFileInfo::exists(demoFolder() + u"/TemplatesRtf/Dikografa/"_s + file),
                 qPrintable(file));
}

// The templates are written once: one the user changed stays.
void TestDemoOffice::newDocTemplatesFolderIsDeclared()
{
    const std::unique_ptr<TTavrionTestServer> demo = demoServer();
    QVERIFY(demo);
    TTavrionTestServer &server = *demo;
    QTemporaryDir home;
    const QString folder = home.filePath(u"templates"_s);
    QVERIFY(QDir().mkpath(folder));
    QFile changed(folder + u"/Επιστολή.rtf"_s);
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write("{\\rtf1 mine}");
    changed.close();
    {
        TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
        QString error;
        QVERIFY2(Tavrion_AddDemoNewDocTemplates(database, folder, &error), qPrintable(error));
        database.detach();
    }
    const auto rows = server.query(u"select INI_VAR, INI_VALUE from T_DBINI where INI_SECTION = "
                                   "'APPL_WINDOWS_DOC_PATHLIST' order by INI_VAR"_s).rows;
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(1).toString(), u"2"_s);
    QCOMPARE(rows.at(2).at(0).toString().trimmed(), u"STR_2"_s);
    QCOMPARE(rows.at(2).at(1).toString(), folder);
    QVERIFY(changed.open(QIODevice::ReadOnly));
    QCOMPARE(changed.readAll(), QByteArray("{\\rtf1 mine}"));
    QVERIFY(QFileInfo(folder + u"/Πίνακας Εξόδων.xltx"_s).size() > 0);
    const QString ini = home.filePath(u"User_tavrion.ini"_s);
    QString error;
    QVERIFY2(Tavrion_AddDemoWorkstationSettings(ini, 10534, &error, folder), qPrintable(error));
    QCOMPARE(TOxalBaseIniFile(ini).ReadString(u"USER_SETTINGS"_s, u"TemplatesPath_forNew"_s, {}), folder);
}

void TestDemoOffice::traineesHaveTheLawyersRightsWithoutDeleting()
{
    TTavrionTestServer &server = *m_made;
    const auto count = [&server](const QString &sql) { return server.query(sql).rows.at(0).at(0).toInt(); };
    const QString trainee = u"(select ROLE_ID from T_ROLES where ROLE_NAME = 'Ασκούμενοι')"_s;
    QVERIFY(count(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Ασκούμενοι'"_s) > 12);
    QCOMPARE(count(u"select count(*) from T_SELECTIONS where SEL_ID not in (select RSE_SEL_ID from "
                   "T_ROLE_SELECTIONS where RSE_ROLE_ID = "_s + trainee + u")"_s), 0);
    QCOMPARE(count(u"select count(*) from T_ROLE_SELECTIONS where RSE_I_DELETE <> 0 and RSE_ROLE_ID = "_s + trainee), 0);
    // Beside deleting, fees at level 3 and two functions off, the lawyers' rights.
    QCOMPARE(count(u"select count(*) from T_ROLE_SELECTIONS t join T_ROLE_SELECTIONS l on l.RSE_SEL_ID = t.RSE_SEL_ID "
                   "and l.RSE_ROLE_ID = 11 where t.RSE_ROLE_ID = "_s + trainee +
                   u" and t.RSE_SEL_ID not in (100001, 100003, 100006) and (t.RSE_I_QUERY <> l.RSE_I_QUERY "
                   "or t.RSE_I_INSERT <> l.RSE_I_INSERT or t.RSE_I_UPDATE <> l.RSE_I_UPDATE)"_s), 0);
    QCOMPARE(server.query(u"select RSE_SEL_ID, RSE_I_QUERY from T_ROLE_SELECTIONS where RSE_SEL_ID in "
                          "(100001, 100003, 100006) and RSE_ROLE_ID = "_s + trainee + u" order by 1"_s).rows,
             (QList<QList<QVariant>>{{100001, 0}, {100003, 3}, {100006, 0}}));
    const QList<QVariant> texts = server.query(u"select ROLE_ENTYPES_RESTRICTED, ROLE_DEFFLDS_RESTRICTED, "
                                               "ROLE_RESTRICTED from T_ROLES where ROLE_ID = "_s + trainee).rows.at(0);
    QCOMPARE(texts.at(0).toString().split(u'\n'), (QStringList{u"41|-1@|-1@0|-1@0|"_s, u"1|0@|2@1|-1@0|"_s}));
    QCOMPARE(texts.at(1).toString(), u"CASE|YP_KOD|1|0"_s);
    QCOMPARE(texts.at(2).toString(), u"10201|1|0|0"_s);
}

void TestDemoOffice::casesAndActions()
{
    TTavrionTestServer &server = *m_made;
    const auto count = [&server](const QString &sql) { return server.query(sql).rows.at(0).at(0).toInt(); };
    QCOMPARE(count(u"select count(*) from T_YPOTHES"_s), 41);
    QCOMPARE(count(u"select (select count(*) from T_ENERG) + (select count(*) from T_ECONOM) + "
                   "(select count(*) from T_RELFILES) from rdb$database"_s), 249);
    // The free events and tasks of the diary belong to no case, and no case
    // row stands for them.
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_YPOTH = 0 and EN_CATEG in (981, 982)"_s), 4);
    QCOMPARE(count(u"select count(*) from T_YPOTHES where YP_ID = 0"_s), 0);
    // The diary shows events of all three users in the coming two weeks and
    // a filing pending for forty days.
    QCOMPARE(count(u"select count(distinct EN_USER) from T_ENERG join T_ENTYPES on EN_CATEG = ET_ID where "
                   "BIN_AND(ET_DISP, 65536) = 65536 and EN_DATE between current_date and current_date + 14"_s), 3);
    QCOMPARE(count(u"select count(*) from T_ENERG join T_ENTYPES on EN_CATEG = ET_ID where BIN_AND(ET_DISP, 131072) = "
                   "131072 and ET_HASSTATUS = '+' and EN_STATUS = '-' and EN_DATE = current_date - 40"_s), 1);
    // Every case has its main customer, opponent and handler, and its file code's search form.
    QCOMPARE(count(u"select count(*) from T_YPOTHES where YP_CUST is null or YP_USER is null or YP_UARC1 is null"_s), 0);
    QCOMPARE(count(u"select count(*) from T_ENERG where EN_DATE > current_date and EN_STATUS = '-'"_s) > 0, true);
    QCOMPARE(count(u"select count(*) from T_EXT_INVOICES"_s), 1);
    QCOMPARE(count(u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID <> 0"_s), 4);
    // Two stamp purchases of this year, each total the sum of its lines.
    QCOMPARE(count(u"select count(*) from T_ENSH_DOCS where extract(year from ENSHDOC_DATE) = extract(year from current_date) "
                   "and ENSHDOC_TOTAL = (select sum(ENSHMOVE_PIECES * ENSHTY_VALUE) from T_ENSH_MOVES join T_ENSHMA_TYPES "
                   "on ENSHTY_ID = ENSHMOVE_ENSHTYPE where ENSHMOVE_DOC = ENSHDOC_ID and ENSHMOVE_INOUT = 1)"_s), 2);
    // The one stamp proposal, in the row the stamp settings edit.
    QCOMPARE(count(u"select count(*) from T_RT_SCRIPTS where RSCR_CATEG = 2 and RSCR_CODE = '001' and RSCR_ID = 2001"_s), 1);
    QCOMPARE(count(u"select count(*) from T_RT_SCRIPTS where RSCR_CATEG = 2 and RSCR_CODE = '001'"_s), 1);
    QCOMPARE(count(u"select count(*) from T_THREADS"_s), 3);
    // The subjects' search form, and the creditor's collateral and actions on
    // the two collection cases.
    QCOMPARE(count(u"select count(*) from T_YPOTHES where YP_UTHEMA is null"_s), 0);
    QCOMPARE(count(u"select count(distinct CDNMLECO_CASE) from T_CUSTOMDNM_LECO join T_YPOTHES on YP_ID = CDNMLECO_CASE "
                   "where YP_ARC1 starting with 'Ε-'"_s), 2);
    QCOMPARE(count(u"select count(*) from T_CUSTOMDNM_ACTV where CDNMACTV_7 < current_date"_s), 3);
    // The collection case fills every page of its actions window, with three
    // threads and calls to both its opponents.
    const QString collection = u"(select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026')"_s;
    QCOMPARE(count(u"select (select count(*) from T_ENERG where EN_YPOTH = %1) + (select count(*) from T_ECONOM where "
                   "EN_YPOTH = %1) + (select count(*) from T_RELFILES where EN_YPOTH = %1) from rdb$database"_s.arg(collection)),
             39);
    for (const QString &root : {u"01"_s, u"10"_s, u"90"_s})
        QVERIFY(count(u"select count(*) from T_ENERG join T_ENTYPES on ET_ID = EN_CATEG where EN_YPOTH = %1 and "
                      "ET_KODID starting with '%2'"_s.arg(collection, root)) > 0);
    QCOMPARE(count(u"select count(*) from T_THREADS where THR_CASE = %1"_s.arg(collection)), 3);
    QCOMPARE(count(u"select count(distinct CTE_SYNALL) from T_COLL_TELS join T_COLL_TELCALLS_DONE on TCD_TEL = CTE_ID "
                   "join T_CROSSYP on CRY_PERSON = CTE_SYNALL where CRY_YP = %1 and CRY_KIND = 2"_s.arg(collection)), 2);
    // The bank's contact block in the remarks of the call to the guarantor,
    // after the call's own text, with the next contact ten days on.
    const auto blocks = server.query(u"select EN_MEMO from T_ENERG where EN_YPOTH = %1 and EN_MEMO containing "
                                     "'<NEXT_DATE>'"_s.arg(collection)).rows;
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(blocks.at(0).at(0).toString(),
             u"Τηλεφωνική επικοινωνία με τον εγγυητή\r<NEXT_DATE>%1</NEXT_DATE>\r<SXOLIA>Θα επανέλθει μετά την "
             "καταβολή της σύνταξης για ρύθμιση σε δόσεις</SXOLIA>"_s.arg(QDate::currentDate().addDays(10).toString(u"dd.MM.yyyy"_s)));
    // What the case card shows: a customer capacity (list 3), a basic category
    // (list 10300) and a department (list 7) on every case.
    for (const auto &[column, list] : {std::pair{u"YP_CUSTST"_s, 3}, std::pair{u"YP_CATEG"_s, 10300}, std::pair{u"YP_PLACE"_s, 7}})
        QCOMPARE(count(u"select count(*) from T_YPOTHES where not exists (select 1 from T_VARCATEG where VC_ID = %1 "
                       "and VC_CATEG = %2)"_s.arg(column).arg(list)),
                 0);
    // Each person of a case comes out of the card's procedure once, with a name.
    QCOMPARE(count(u"select count(*) from T_YPOTHES Y join VPR_CrossYP_FULL_BY_ypoth(Y.YP_ID) P on 1 = 1 where P.CRY_PERSONNAME = ''"_s), 0);
    QCOMPARE(count(u"select count(*) from T_YPOTHES Y join VPR_CrossYP_FULL_BY_ypoth(Y.YP_ID) P on 1 = 1"_s),
             count(u"select count(*) from T_CROSSYP"_s));
}

// The program writes an action's time as the action's day with the time;
// the lists order by date, then time, and show hours and minutes.
void TestDemoOffice::actionTimesAreWholeMinutesOfTheDay()
{
    TTavrionTestServer &server = *m_made;
    const auto count = [&server](const QString &sql) { return server.query(sql).rows.at(0).at(0).toInt(); };
    QVERIFY(count(u"select count(*) from T_ENERG where EN_TIME is not null"_s) > 0);
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s})
        QCOMPARE(count(u"select count(*) from %1 where cast(EN_TIME as date) <> cast(EN_DATE as date) "
                       "or extract(second from EN_TIME) <> 0"_s.arg(table)),
                 0);
}

// The study of time spent shows rows for each handler, and some of the time
// is chargeable.
void TestDemoOffice::handlersRecordedTheirTime()
{
    TTavrionTestServer &server = *m_made;
    const auto count = [&server](const QString &sql) { return server.query(sql).rows.at(0).at(0).toInt(); };
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s}) {
        const QString onCases = u" from %1 where EN_YPOTH > 0 and EN_CATEG not between 980 and 982"_s.arg(table);
        QCOMPARE(count(u"select count(*)"_s + onCases + u" and EN_DURATION > 0 and EN_DURATION not between 30 and 120"_s), 0);
        QVERIFY(count(u"select count(*)"_s + onCases + u" and EN_DURATION > 0"_s) > 0);
        QVERIFY(count(u"select count(*)"_s + onCases + u" and EN_DURATION_CONF > 0"_s) > 0);
    }
    QCOMPARE(count(u"select count(distinct EN_USER) from T_ENERG where EN_DURATION > 0 and EN_YPOTH > 0"_s), 3);
}

void TestDemoOffice::workstationSettings_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("reminders");
    QTest::addColumn<int>("port");
    QTest::newRow("first start") << QString() << true << 10534;
    QTest::newRow("the user's own choices stay")
        << u"[LAN_CONNECTION_2]\nPort=4000\n[ALARM_INFO]\nEnabled=0\nHowMuchBeforeMin=15\n"_s << false << 4000;
}

void TestDemoOffice::workstationSettings()
{
    QFETCH(QString, before);
    QFETCH(bool, reminders);
    QFETCH(int, port);
    QTemporaryDir home;
    const QString file = home.filePath(u"Vell_UserSettings/Private/User_tavrion.ini"_s);
    if (!before.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(before.toUtf8());
    }
    QString error;
    QVERIFY2(Tavrion_AddDemoWorkstationSettings(file, 10534, &error), qPrintable(error));
    const TOxalBaseIniFile ini(file);
    QCOMPARE(ini.ReadBool(u"ALARM_INFO"_s, u"Enabled"_s, false), reminders);
    QCOMPARE(ini.ReadInteger(u"LAN_CONNECTION_2"_s, u"Port"_s, 0), port);
    QCOMPARE(ini.ReadString(u"LAN_CONNECTION_2"_s, u"Host"_s, {}), u"127.0.0.1"_s);
    QVERIFY(ini.ReadBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispEnerg"_s, false));
    QCOMPARE(ini.ReadInteger(u"ALARM_INFO"_s, u"HowMuchBeforeMin"_s, 5), before.isEmpty() ? 5 : 15);
    QCOMPARE(ini.ReadString(u"TEL_SETTINGS_V4"_s, u"LINE_ID"_s, {}), u"201"_s);
    QVERIFY(ini.ReadBool(u"TEL_SETTINGS_V4"_s, u"AutoConnect_2_TelServer"_s, false));
    QVERIFY(ini.ReadBool(u"TEL_SETTINGS_V4"_s, u"DisplayConnectedMsg"_s, false));
}

void TestDemoOffice::mailSettings_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("first start") << u"[USER]\nName=x\n"_s << u"127.0.0.1"_s << 8025;
    QTest::newRow("the user's own section stays") << u"[email]\nHost=mail.office.gr\n"_s << u"mail.office.gr"_s << 0;
}

void TestDemoOffice::mailSettings()
{
    QFETCH(QString, before);
    QFETCH(QString, host);
    QFETCH(int, port);
    QTemporaryDir home;
    const QString file = home.filePath(u"tavrion.ini"_s);
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(before.toUtf8());
    written.close();
    QString error;
    QVERIFY2(Tavrion_AddDemoMailSettings(file, 8025, &error), qPrintable(error));
    const TOxalBaseIniFile ini(file);
    QCOMPARE(ini.ReadString(u"EMAIL"_s, u"Host"_s, {}), host);
    QCOMPARE(ini.ReadInteger(u"EMAIL"_s, u"Port"_s, 0), port);
    if (port == 0)
        return;
    QCOMPARE(ini.ReadString(u"USER"_s, u"Name"_s, {}), u"x"_s);
    QCOMPARE(ini.ReadString(u"EMAIL"_s, u"WeWantTLS"_s, {}), u"0"_s);
    QCOMPARE(ini.ReadString(u"EMAIL"_s, u"UserName"_s, u"absent"_s), QString());
    QCOMPARE(ini.ReadString(u"EMAIL"_s, u"OurSendName"_s, {}), u"Δικηγορικό Γραφείο Δημητρίου"_s);
    QCOMPARE(ini.ReadString(u"EMAIL"_s, u"OurSendEmail"_s, {}), u"grafeio@example.com"_s);
    QCOMPARE(ini.ReadString(u"EMAIL"_s, u"OurReplyEmail"_s, {}), u"grammateia@example.com"_s);
    QCOMPARE(ini.ReadString(u"EMAIL"_s, u"SendEmailTest"_s, {}), u"dokimi@example.com"_s);
    QCOMPARE(ini.ReadInteger(u"EMAIL"_s, u"BlockSize"_s, 0), 15);
}

namespace {

// One demo office's start as the start script makes it: its stand-ins'
// ports into its database and into its own application settings.
struct TDemoStart
{
    int telsimPort;
    int mailPort;
};

bool startOffice(TTavrionTestServer &server, const QString &settings, TDemoStart start)
{
    TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
    QString error;
    const bool done = Tavrion_SetDemoTelephonyPort(database, start.telsimPort, &error)
                      && Tavrion_AddDemoMailSettings(settings, start.mailPort, &error);
    database.detach();
    if (!done)
        qWarning("%s", qPrintable(error));
    return done;
}

int telephonyPort(TTavrionTestServer &server)
{
    return server.query(u"select INI_VALUE from T_DBINI where INI_SECTION = 'TEL_SETTINGS_V4' and INI_VAR = 'TEL_PORT'"_s)
        .rows.value(0).value(0).toInt();
}

int mailPort(const QString &settings)
{
    return TOxalBaseIniFile(settings).ReadInteger(u"EMAIL"_s, u"Port"_s, 0);
}

} // namespace

// Two demo offices on one machine, each with its own stand-ins' ports: each
// office's telephony settings and mail settings name its own, and a later
// start on other ports moves only that office. Settings that a user pointed
// at other servers stay.
void TestDemoOffice::eachOfficeTalksToItsOwnStandIns()
{
    const std::unique_ptr<TTavrionTestServer> first = demoServer();
    const std::unique_ptr<TTavrionTestServer> second = demoServer();
    QVERIFY(first && second);
    QTemporaryDir folders;
    const QString firstSettings = folders.filePath(u"first/tavrion.ini"_s);
    const QString secondSettings = folders.filePath(u"second/tavrion.ini"_s);
    QVERIFY(QDir().mkpath(QFileInfo(firstSettings).path()) && QDir().mkpath(QFileInfo(secondSettings).path()));

    QVERIFY(startOffice(*first, firstSettings, {10900, 8025}));
    QVERIFY(startOffice(*second, secondSettings, {10917, 8042}));
    QCOMPARE(telephonyPort(*first), 10900);
    QCOMPARE(telephonyPort(*second), 10917);
    QCOMPARE(mailPort(firstSettings), 8025);
    QCOMPARE(mailPort(secondSettings), 8042);

    QVERIFY(startOffice(*first, firstSettings, {10933, 8058}));
    QCOMPARE(telephonyPort(*first), 10933);
    QCOMPARE(mailPort(firstSettings), 8058);
    QCOMPARE(telephonyPort(*second), 10917);
    QCOMPARE(mailPort(secondSettings), 8042);
    QCOMPARE(TOxalBaseIniFile(firstSettings).ReadString(u"EMAIL"_s, u"OurSendEmail"_s, {}), u"grafeio@example.com"_s);

    second->execute(u"update T_DBINI set INI_VALUE = '10.0.0.7' where INI_SECTION = 'TEL_SETTINGS_V4' "
                    "and INI_VAR = 'TEL_SERVER'"_s);
    TOxalBaseIniFile(secondSettings).WriteString(u"EMAIL"_s, u"Host"_s, u"mail.office.gr"_s);
    QVERIFY(startOffice(*second, secondSettings, {10950, 8075}));
    QCOMPARE(telephonyPort(*second), 10917);
    QCOMPARE(mailPort(secondSettings), 8042);
}

// The office has registered-mail codes to hand out, from RE00001000.
void TestDemoOffice::registeredMailStock()
{
    TTavrionTestServer &server = *m_made;
    const auto stock = server.query(u"select ELTAST_FIRST, ELTAST_LAST, ELTAST_NEXT from T_ELTA_STOCK "
                                    "where ELTAST_PREFIX = 'RE'"_s).rows;
    QCOMPARE(stock, (QList<QList<QVariant>>{{1000, 1999, 1000}}));
    const auto first = server.query(u"select READYCODE from ELTA_CODE_OF('RE', 1000)"_s).rows;
    QCOMPARE(first.value(0).value(0).toString(), u"RE000010008GR"_s);
}

// Five composed documents hold codes of the stock with a gap of two, two of
// them already at the post office; the case of the fourth is under a pause
// of dunning, so that its dispatch date is refused.
void TestDemoOffice::registeredMailOfTheDocuments()
{
    TTavrionTestServer &server = *m_made;
    const auto rows = server.query(u"select ADOC_ELTA_CODE, ADOC_ELTA_DATE, ADOC_YPOTH from T_AUTODOCS "
                                   "where ADOC_ELTA_CODE > '' order by ADOC_ELTA_CODE"_s).rows;
    QCOMPARE(rows.size(), 5);
    QStringList codes;
    int dispatched = 0;
    for (const QList<QVariant> &row : rows) {
        codes << row.at(0).toString();
        dispatched += row.at(1).isNull() ? 0 : 1;
    }
    QStringList expected;
    for (const int serial : {1000, 1001, 1004, 1005, 1006})
        expected << server.query(u"select READYCODE from ELTA_CODE_OF('RE', ?)"_s, {serial}).rows.at(0).at(0).toString();
    QCOMPARE(codes, expected);
    QCOMPARE(dispatched, 2);
    const auto pause = server.query(u"select first 1 EN_CATEG from T_ENERG where EN_YPOTH = ? and EN_CATEG in (1460, 1470) "
                                    "order by EN_DATE desc, EN_ID desc"_s,
                                    {rows.at(3).at(2)}).rows;
    QCOMPARE(pause.value(0).value(0).toInt(), 1460);
    // Every user of the office, the telephony peer's service user aside, may
    // record a dispatch date.
    QCOMPARE(server.query(u"select count(*) from T_USERS where USR_DIAKR <> 'telsim' and not exists (select 1 "
                          "from T_ROLE_SELECTIONS where RSE_ROLE_ID = USR_ROLE and RSE_SEL_ID = 39 and RSE_I_UPDATE > 0)"_s)
                 .rows.at(0).at(0).toInt(),
             0);
}

// The debtor entered three times, twice under her tax number and once by her
// identity card alone, each record the main opponent of a case of its own.
void TestDemoOffice::sameDebtorEnteredThrice()
{
    TTavrionTestServer &server = *m_made;
    const auto rows = server.query(u"select SY_AFM, count(distinct SY_ID), count(YP_ID) from T_SYNALL "
                                   "join T_YPOTHES on YP_ANTI = SY_ID where SY_KIND = 2 and (SY_TAYT = 'ΑΚ 123456' "
                                   "or SY_AFM = '145236982') group by SY_AFM order by SY_AFM nulls first"_s).rows;
    QCOMPARE(rows, (QList<QList<QVariant>>{{QVariant(), 1, 1}, {u"145236982"_s, 2, 3}}));
}

void TestDemoOffice::collectionCaseSet()
{
    TTavrionTestServer &server = *m_made;
    // The collection department's cases, all active, with the header's counts.
    const auto rows = server.query(u"select RST_ID, RST_RECTYPE, RST_NUMOFRECS, RST_NUMOFRECS_ACT from T_RECSETS "
                                   "where RST_DESCR = 'Υποθέσεις εισπρακτικού τμήματος'"_s).rows;
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(1).toInt(), 34);
    const auto members = server.query(u"select count(*) from T_RECSET_DET join T_YPOTHES on YP_ID = RSD_REC "
                                      "where RSD_RECSET = ? and RSD_ATTR = 1 and YP_ARC1 starting with 'Ε-'"_s,
                                      {rows.at(0).at(0)}).rows;
    QCOMPARE(members.at(0).at(0).toInt(), 23);
    QCOMPARE(rows.at(0).at(2).toInt(), 23);
    QCOMPARE(rows.at(0).at(3).toInt(), 23);
    // Among the set's debtors one may not be called before next week and
    // one other has the only phone entered in the last fortnight.
    const QString debtors = u"select CRY_PERSON from T_CROSSYP join T_RECSET_DET on RSD_REC = CRY_YP "
                            "where RSD_RECSET = %1 and CRY_KIND = 2"_s.arg(rows.at(0).at(0).toInt());
    const auto count = [&server](const QString &sql) { return server.query(sql).rows.at(0).at(0).toInt(); };
    QCOMPARE(count(u"select count(*) from T_SYNALL where SY_USRDATE2 = current_date + 7 and SY_ID in (%1)"_s.arg(debtors)), 1);
    QCOMPARE(count(u"select count(distinct CTE_SYNALL) from T_COLL_TELS where CTE_WHEN_INS > current_date - 15 "
                   "and CTE_SYNALL in (%1)"_s.arg(debtors)), 1);
    QCOMPARE(count(u"select count(distinct CRY_PERSON) from (%1)"_s.arg(debtors)), 35);
}

// The claim case has a produced claim, linked to it and written into the
// output folder once that is set, and a claim only stored.
void TestDemoOffice::composedDocumentsOfTheClaimCase()
{
    const std::unique_ptr<TTavrionTestServer> demo = demoServer();
    QVERIFY(demo);
    TTavrionTestServer &server = *demo;
    QTemporaryDir output;
    {
        TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
        QString error;
        QVERIFY2(Tavrion_SetDemoAutoDocsFolder(database, output.path(), &error), qPrintable(error));
        database.detach();
    }
    const auto documents = server.query(
        u"select ADOC_EN_ID, ADOC_FNAME, EN_FNAME, EN_INT2, EN_MEMO, YP_ID from T_AUTODOCS "
        "join T_YPOTHES on YP_ID = ADOC_YPOTH left join T_RELFILES on EN_ID = ADOC_EN_ID "
        "where YP_ARC1 = 'Α-101/2026' and ADOC_TYPE = 1 and coalesce(ADOC_ELTA_CODE, '') = '' order by ADOC_ID"_s).rows;
    QCOMPARE(documents.size(), 2);
    const QString name = u"ΦΑΚ-001__%1-ΑΓΩΓΗ"_s.arg(documents.at(0).at(5).toInt(), 5, 10, QChar(u'0'));
    const QString produced = QDir(output.path()).filePath(name + u".doc"_s);
    QVERIFY(documents.at(0).at(0).toInt() > 0);
    QCOMPARE(documents.at(0).at(1).toString(), produced);
    QCOMPARE(documents.at(0).at(2).toString(), produced);
    QCOMPARE(documents.at(0).at(3).toInt(), 2);
    QCOMPARE(documents.at(0).at(4).toString(), name + u" (Doc)"_s);
    QFile file(produced);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("{\\rtf1"));
    QCOMPARE(documents.at(1).at(0).toInt(), -1);
    QVERIFY(documents.at(1).at(1).toString().isEmpty());
}

// The lawyer and the secretary each reach the list windows' print, export
// and mass changes their work needs; only the lawyer changes case handlers
// and, holding every function, opens the actions list.
// The mass re-sending of sent documents belongs to the Corvane creditor: the
// demo's Corvane bank is its customer, beside the Tarnwell-Corvane one.
void TestDemoOffice::corvaneBankIsCorvanesCreditor()
{
    const QList<QList<QVariant>> rows =
        m_made->query(u"select INI_VAR from T_DBINI where INI_SECTION = 'COLL_SETTINGS' and INI_VALUE = "
                      "(select cast(SY_ID as varchar(20)) from T_SYNALL where SY_AFM = '099771201') order by INI_VAR"_s)
            .rows;
    QCOMPARE(rows, (QList<QList<QVariant>>{{u"CREDITOR_143_CUST_ID"_s}, {u"CREDITOR_144_CUST_ID"_s}}));
}

void TestDemoOffice::listRightsByRole()
{
    TTavrionTestServer &server = *m_made;
    const auto rights = [&server](const QString &user) {
        QList<int> held;
        for (const QList<QVariant> &row :
             server.query(u"select RSE_SEL_ID from T_ROLE_SELECTIONS join T_USERS on USR_ROLE = RSE_ROLE_ID "
                          "where USR_DIAKR = ? and RSE_I_QUERY > 0 and RSE_SEL_ID in (100006, 100007, 100008, "
                          "100040, 100041) order by RSE_SEL_ID"_s,
                          {Uni_UpperCase(user)})
                 .rows)
            held << row.at(0).toInt();
        return held;
    };
    QCOMPARE(rights(u"demo"_s), (QList<int>{100006, 100007, 100008, 100040, 100041}));
    QCOMPARE(rights(u"sofia"_s), (QList<int>{100008, 100040, 100041}));
    // The stamps: every right for the lawyers, query and insert for the secretaries.
    const auto stamps = [&server](const QString &user) {
        return server.query(u"select RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE from T_ROLE_SELECTIONS "
                            "join T_USERS on USR_ROLE = RSE_ROLE_ID where USR_DIAKR = ? and RSE_SEL_ID = 60"_s,
                            {Uni_UpperCase(user)})
            .rows.value(0);
    };
    QCOMPARE(stamps(u"demo"_s), (QList<QVariant>{1, 1, 1, 1}));
    QCOMPARE(stamps(u"sofia"_s), (QList<QVariant>{1, 1, 0, 0}));
    // The stamp-proposal script: the lawyers store it, the secretaries don't.
    const auto scripts = [&server](const QString &user) {
        return server.query(u"select RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE from T_ROLE_SELECTIONS "
                            "join T_USERS on USR_ROLE = RSE_ROLE_ID where USR_DIAKR = ? and RSE_SEL_ID = 100042"_s,
                            {Uni_UpperCase(user)})
            .rows.value(0);
    };
    QCOMPARE(scripts(u"giorgos"_s), (QList<QVariant>{1, 1, 1}));
    QCOMPARE(scripts(u"sofia"_s), (QList<QVariant>{0, 0, 0}));
}

void TestDemoOffice::itemStoreOnFirstStartOnly()
{
    QTemporaryDir home;
    const QString ini = home.filePath(u"Private/User_tavrion.ini"_s);
    const QString root = home.filePath(u"items"_s);
    QString error;
    QVERIFY2(Tavrion_AddDemoItemStore(ini, root, &error), qPrintable(error));
    QCOMPARE(TOxalBaseIniFile(ini).ReadString(u"ITEM_STORE"_s, u"ItemStoreRoot"_s, {}), root);
    QVERIFY2(Tavrion_AddDemoItemStore(ini, home.filePath(u"elsewhere"_s), &error), qPrintable(error));
    QCOMPARE(TOxalBaseIniFile(ini).ReadString(u"ITEM_STORE"_s, u"ItemStoreRoot"_s, {}), root);
    QVERIFY(!QFileInfo::exists(home.filePath(u"elsewhere"_s)));

    const TOxalItemStore store(root);
    QCOMPARE(store.Stores().size(), 2);
    QCOMPARE(store.Stores().at(0)->Name(), u"Αρχείο Γραφείου"_s);
    QCOMPARE(store.Stores().at(1)->Name(), u"Προσωπικοί Φάκελοι"_s);
    QVERIFY(store.FindFolder(u"\\\\Αρχείο Γραφείου\\Δικάσιμοι"_s));
    QCOMPARE(store.FindFolder(u"\\\\Αρχείο Γραφείου\\Πελάτες Γραφείου"_s)->DefaultItemType(),
             TOxalItemKind::Contact);
}

QTEST_MAIN(TestDemoOffice)
#include "tst_DemoOffice.moc"
