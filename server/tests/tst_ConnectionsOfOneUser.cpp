/*
 * Starts a server that allows three connections per user, fills them with logins of the admin
 * account and expects the fourth login to fail with its reason in the server's log. A second
 * account must still get in meanwhile. Once one admin client is destroyed and the server's
 * connection count has dropped, the admin can log in again.
 */
#include "ServerTestClient.h"

#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

#include <QtTest>

#include <memory>

// One account holds at most so many connections at once: the next login
// of that user is refused with the limit's reason, written to the log,
// while other users log in as before and a place freed is taken again.
class TestConnectionsOfOneUser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void oneUserCannotTakeEveryPlace();

private:
    static TTavrionTestServer::Options capped();

    // The options are handed over at construction, so the cap is set before initTestCase starts
    // the server.
    TTavrionTestServer m_server{capped()};
};

namespace {

constexpr int CapOfOneUser = 3;
const QString SecondUserPassword = QStringLiteral("OTHER1");

} // namespace

TTavrionTestServer::Options TestConnectionsOfOneUser::capped()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) { server.maxConnectionsPerUser = CapOfOneUser; };
    return options;
}

void TestConnectionsOfOneUser::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_server.addUser(QStringLiteral("OTHER"), SecondUserPassword);
}

void TestConnectionsOfOneUser::oneUserCannotTakeEveryPlace()
{
    std::vector<std::unique_ptr<TServerTestClient>> admins;
    // Each login has its own node number, and its client stays in `admins` to keep its place
    // taken. A failed connection answers -100000, the same as a refused login, so the log text
    // below is what proves that the cap refused it.
    const auto loginAsAdmin = [&admins, this](int node) {
        admins.push_back(std::make_unique<TServerTestClient>());
        if (!admins.back()->connectTo(m_server.port()))
            return qint64(-100000);
        return admins.back()->login(QString::number(4200000000 + node), TTavrionTestServer::adminUser(),
                                    TTavrionTestServer::adminPassword());
    };
    for (int i = 0; i < CapOfOneUser; ++i)
        QCOMPARE(loginAsAdmin(i), qint64(1));
    QCOMPARE(loginAsAdmin(CapOfOneUser), qint64(-100000));
    QVERIFY2(m_server.logText().contains(QStringLiteral("the user holds %1 connections already").arg(CapOfOneUser)),
             qPrintable(m_server.logText()));

    TServerTestClient other;
    QVERIFY(other.connectTo(m_server.port()));
    QVERIFY(other.login(QStringLiteral("4200000100"), QStringLiteral("OTHER"), SecondUserPassword) > 1);

    // The closed connection is given time to leave the server's count; a login sent at once could
    // still find all three places taken.
    const int connected = m_server.connectionCount();
    admins.front().reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), connected - 1, 60000);
    QCOMPARE(loginAsAdmin(CapOfOneUser + 1), qint64(1));
}

QTEST_GUILESS_MAIN(TestConnectionsOfOneUser)
#include "tst_ConnectionsOfOneUser.moc"
