#include <Tavrion_DemoOffice.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_TableImage.h>
#include <ServerTestClient.h>
#include <TavrionTestServer.h>

#include <QtTest>

#include <Oxal_LangLib.h>

using namespace Qt::StringLiterals;

namespace {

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
    void documentsFolderIsTheGivenOne();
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
    // The administrator's login name is kept as the client sends it, upper-cased with Greek look-alikes.
    QCOMPARE(server.query(u"select count(*) from T_USERS u where USR_DIAKR <> ? and not exists "
                          "(select 1 from T_VARCATEG where VC_ID = u.USR_GROUP and VC_CATEG = 7)"_s,
                          {QVariant(Uni_UpperCase(TTavrionTestServer::adminUser()))})
                 .rows.at(0).at(0).toInt(),
             0);

    TServerTestClient client;
    QVERIFY(client.connectTo(server.port()));
    // Refusals are negative codes; an accepted login answers the user's ID.
    QCOMPARE(client.login(u"0A1B2C3D4E"_s, user, password) >= 0, accepted);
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
    TTavrionTestServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    {
        TOxalFbAttachment database = TOxalFbAttachment::attach(server.databasePath());
        QString error;
        QVERIFY2(Tavrion_ApplyDemoOffice(database, demoFolder(), u"tavrion-demo"_s, &error), qPrintable(error));
        // A quote in the folder stays part of the value.
        QVERIFY2(Tavrion_SetDemoDocumentsFolder(database, u"/home/o'neil/documents"_s, &error), qPrintable(error));
        database.detach();
    }
    const auto rows = server.query(u"select INI_SECTION, INI_VAR, INI_VALUE from T_DBINI where INI_VALUE like '%documents' "
                                   "order by INI_SECTION"_s).rows;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(1).toString().trimmed(), u"NEWDOCPATH"_s);
    QCOMPARE(rows.at(1).at(1).toString().trimmed(), u"STR_1"_s);
    QCOMPARE(rows.at(1).at(2).toString(), u"/home/o'neil/documents"_s);
}

QTEST_MAIN(TestDemoOffice)
#include "tst_DemoOffice.moc"
