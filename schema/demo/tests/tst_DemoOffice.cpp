#include <Tavrion_DemoOffice.h>

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

class TDemoClientDM : public TOxal_ClientKbm_DM
{
public:
    using TOxal_ClientKbm_DM::TOxal_ClientKbm_DM;
    ~TDemoClientDM() override { DoDisconnect(); }
    void Apply_Appl_Subscriptions() override {}
};

QString demoFolder()
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo"_s;
}

} // namespace

class TestDemoOffice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoUsersLogIn_data();
    void demoUsersLogIn();
    void shortDemoPasswordRefused();
};

void TestDemoOffice::demoUsersLogIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("demo") << u"demo"_s << u"tavrion-demo"_s << true;
    QTest::newRow("secretary, upper case") << u"SOFIA"_s << u"TAVRION-DEMO"_s << true;
    QTest::newRow("wrong password") << u"demo"_s << u"other"_s << false;
    QTest::newRow("administrator keeps his") << u"ADMIN"_s << TTavrionTestServer::adminPassword() << true;
}

void TestDemoOffice::demoUsersLogIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    TTavrionTestServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    {
        TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
        QString error;
        QVERIFY2(Tavrion_ApplyDemoOffice(database, demoFolder(), u"tavrion-demo"_s, &error), qPrintable(error));
        database.detach();
    }
    QCOMPARE(server.query(u"select count(*) from T_USERS where not exists (select 1 from T_USER_PASSWORDS where UPW_USER_ID = USR_ID)"_s).rows.at(0).at(0).toInt(), 0);
    QCOMPARE(server.query(u"select count(*) from T_ROLES"_s).rows.at(0).at(0).toInt(), 3);

    TOxalMessageRecorder recorder;
    recorder.queueAnswer(1);
    TOxal_ApplInfo info;
    info.HostName = server.host();
    info.Port = server.port();
    TOxal_UserInfo userInfo;
    TDemoClientDM dm(info, userInfo);
    QVERIFY(dm.Apply_Settings_and_LowLevelConnect());
    QCOMPARE(TOxal_ClientKbm_DM::IsUserID(dm.Try_Login(user, password)), accepted);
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

QTEST_MAIN(TestDemoOffice)
#include "tst_DemoOffice.moc"
