#include "ServerTestClient.h"

#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

#include <QtTest>

// Logins take attachments the server opened ahead of them: each is the
// logging-in user's own, with his role and nothing left of anyone, and the
// server opens another in its place.
namespace {

constexpr int SparesPerRole = 2;
const QString PoolPassword = QStringLiteral("POOL1");

// The client's one row of `sql` as its values, or the error.
QList<QVariant> rowOf(TServerTestClient &client, const QString &sql)
{
    const TOxalReply reply = client.call(OxalService::Main, OxalFunction::QueryOpen, {sql, Oxal_ParamsToCbor({})});
    if (reply.isError())
        return {reply.error};
    QList<TOxalTableImage> images;
    if (!Oxal_ReplyImages(reply, images) || images.isEmpty())
        return {QStringLiteral("no image")};
    return images.first().rows.value(0);
}

} // namespace

class TestAttachmentPool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void handedOutAttachmentIsTheUsersOwnAndClean_data();
    void handedOutAttachmentIsTheUsersOwnAndClean();
    void takenSparesAreReplaced();

private:
    int roleAttachments(int userId);

    TTavrionTestServer m_server{[] {
        TTavrionTestServer::Options options;
        options.configure = [](TTavrionServerOptions &server) {
            server.spareClientAttachments = SparesPerRole;
            // The users made here are seen soon, not within an office's five seconds.
            server.spareRefreshMs = 500;
        };
        return options;
    }()};
    int m_first = 0;
    int m_second = 0;
    int m_third = 0; // logs in only once
};

void TestAttachmentPool::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_first = m_server.addUser(QStringLiteral("FIRST"), PoolPassword);
    m_second = m_server.addUser(QStringLiteral("SECOND"), PoolPassword);
    m_third = m_server.addUser(QStringLiteral("THIRD"), PoolPassword);
    // Users made while the server runs get their spares once it has seen
    // them (and the making of each role renews every spare).
    for (const int user : {m_first, m_second, m_third})
        QTRY_COMPARE_WITH_TIMEOUT(roleAttachments(user), SparesPerRole, 60000);
}

int TestAttachmentPool::roleAttachments(int userId)
{
    return m_server.query(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ROLE = ?"),
                          {QStringLiteral("TAVRION_U%1").arg(userId)})
        .rows.value(0).value(0).toInt();
}

void TestAttachmentPool::handedOutAttachmentIsTheUsersOwnAndClean_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("sameUser");
    QTest::newRow("the same user again") << QStringLiteral("FIRST") << true;
    QTest::newRow("another user") << QStringLiteral("SECOND") << false;
}

// What one session leaves on its attachment (a context variable, the
// attachment itself) reaches no later session, of his or of another user.
void TestAttachmentPool::handedOutAttachmentIsTheUsersOwnAndClean()
{
    QFETCH(QString, after);
    QFETCH(bool, sameUser);
    const QString state = QStringLiteral("select current_connection, current_role, "
                                         "rdb$get_context('USER_SESSION', 'LEFT_BEHIND') from RDB$DATABASE");
    qint64 firstConnection = 0;
    {
        TServerTestClient first;
        QVERIFY(first.connectTo(m_server.port()));
        QCOMPARE(first.login(QStringLiteral("2000000001"), QStringLiteral("FIRST"), PoolPassword), m_first);
        const QList<QVariant> set = rowOf(first, QStringLiteral(
            "select current_connection, rdb$set_context('USER_SESSION', 'LEFT_BEHIND', 'secret') from RDB$DATABASE"));
        QCOMPARE(set.size(), 2);
        firstConnection = set.at(0).toLongLong();
        QCOMPARE(rowOf(first, state).value(2).toString(), QStringLiteral("secret"));
    }
    TServerTestClient later;
    QVERIFY(later.connectTo(m_server.port()));
    const int laterId = sameUser ? m_first : m_second;
    QCOMPARE(later.login(QStringLiteral("2000000002"), after, PoolPassword), laterId);
    const QList<QVariant> row = rowOf(later, state);
    QCOMPARE(row.size(), 3);
    QVERIFY(row.at(0).toLongLong() != firstConnection);
    QCOMPARE(row.at(1).toString().trimmed(), QStringLiteral("TAVRION_U%1").arg(laterId));
    QVERIFY(row.at(2).isNull());
}

// A login takes one of its role's spares, which the server replaces in
// the background; the attachment the login took stays its own.
void TestAttachmentPool::takenSparesAreReplaced()
{
    QTRY_COMPARE_WITH_TIMEOUT(roleAttachments(m_third), SparesPerRole, 60000);
    TServerTestClient client;
    QVERIFY(client.connectTo(m_server.port()));
    QCOMPARE(client.login(QStringLiteral("2000000003"), QStringLiteral("THIRD"), PoolPassword), m_third);
    QTRY_COMPARE_WITH_TIMEOUT(roleAttachments(m_third), SparesPerRole + 1, 60000);
    QCOMPARE(rowOf(client, QStringLiteral("select current_role from RDB$DATABASE")).value(0).toString().trimmed(),
             QStringLiteral("TAVRION_U%1").arg(m_third));
    QCOMPARE(roleAttachments(m_third), SparesPerRole + 1);
}

QTEST_GUILESS_MAIN(TestAttachmentPool)
#include "tst_AttachmentPool.moc"
