// An administrator sets another user's password on the demo office's server:
// who may, what the server answers, that the new password logs in and the
// old one no more, that the user's other logins end, that the password never
// reaches the log, and that a deleted user's hash goes with him.

#include "ServerTestClient.h"

#include <Oxal_LangLib.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Tavrion_TestOffice.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString oldPassword = u"OLDPASS1"_s;
// Mixed case, Greek and accented, so that upper-casing really changes it: setPassword sends the
// upper-cased form, while logsIn passes it as written here.
const QString newPassword = u"Νέος-Κωδ9"_s;

} // namespace

// Each test works on users of its own, named TARGET1, TARGET2 and so on, because a changed
// password or a deleted user would spoil a shared one.
class TestSetUserPassword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answers_data();
    void answers();
    void otherLoginsOfTheUserEnd();
    void deletedUserTakesHisHash();

private:
    // A client logged in as `user`, its node numbered afresh.
    std::unique_ptr<TServerTestClient> loggedIn(const QString &user, const QString &password);
    qint64 setPassword(TServerTestClient &caller, qint64 userId, const QString &password);
    bool logsIn(const QString &user, const QString &password);
    int userID(const QString &user);

    TTestOffice m_office;
    // Raised for each login attempt, so no two clients share a node and one login cannot take the
    // place of another.
    int m_node = 0;
    int m_targets = 0;
};

void TestSetUserPassword::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

// Returns null when the connection or the login fails, so callers must check before using the
// client. The login lasts only while the returned client lives.
std::unique_ptr<TServerTestClient> TestSetUserPassword::loggedIn(const QString &user, const QString &password)
{
    auto client = std::make_unique<TServerTestClient>();
    if (!client->connectTo(m_office.port())
        || client->login(QString::number(2100000000 + ++m_node), user, password) <= 0)
        return nullptr;
    return client;
}

qint64 TestSetUserPassword::setPassword(TServerTestClient &caller, qint64 userId, const QString &password)
{
    const TOxalReply reply = caller.call(OxalService::Advf, OxalFunction::SetUserPassword,
                                         {userId, Uni_UpperCase(password)});
    // -1000 is none of the answers the tests expect, so a call that failed outright cannot pass
    // for a refusal such as -14.
    return reply.isError() ? -1000 : reply.value.toInteger();
}

bool TestSetUserPassword::logsIn(const QString &user, const QString &password)
{
    // The client is a temporary and goes at the end of this statement, so the trial login leaves
    // no connection open.
    return loggedIn(user, password) != nullptr;
}

int TestSetUserPassword::userID(const QString &user)
{
    // The name is looked up in upper case, so sofia is found as SOFIA. The user must exist, since
    // at(0) needs a row.
    return m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(user)})
        .rows.at(0).at(0).toInt();
}

// The answers are 1 for a password that was set, -13 for one too short and -14 when the caller may
// not set it or there is no such user to set it for.
void TestSetUserPassword::answers_data()
{
    QTest::addColumn<QString>("caller");
    // Whom the password is for: a fresh user with a password, one without, or an ID.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("password");
    // The caller's own rights on the users' table, insert and update, when not his role's.
    QTest::addColumn<QList<int>>("ownRights");
    QTest::addColumn<int>("answer");
    // Empty means that no rights are added and the caller keeps those of his role.
    const QList<int> roleRights;
    QTest::newRow("the administrator") << u"ADMIN"_s << u"with"_s << newPassword << roleRights << 1;
    QTest::newRow("four characters") << u"ADMIN"_s << u"with"_s << u" abcd "_s << roleRights << 1;
    // Five characters with the spaces but three without, and refused: the length is taken after
    // trimming. The row above passes with four.
    QTest::newRow("three characters") << u"ADMIN"_s << u"with"_s << u" abc "_s << roleRights << -13;
    QTest::newRow("the secretary, no rights on the users") << u"sofia"_s << u"with"_s << newPassword << roleRights << -14;
    QTest::newRow("a lawyer, who only sees the users") << u"giorgos"_s << u"with"_s << newPassword << roleRights << -14;
    QTest::newRow("update right of his own") << u"sofia"_s << u"with"_s << newPassword << QList<int>{0, 1} << 1;
    // With the insert right alone a caller may give a first password but not replace one, as the
    // next row shows.
    QTest::newRow("insert right, a first password") << u"sofia"_s << u"without"_s << newPassword << QList<int>{1, 0} << 1;
    QTest::newRow("insert right, a password there") << u"sofia"_s << u"with"_s << newPassword << QList<int>{1, 0} << -14;
    QTest::newRow("user 0") << u"ADMIN"_s << u"0"_s << newPassword << roleRights << -14;
    // Even the administrator gets -14 here, the same answer as for a missing right.
    QTest::newRow("no such user") << u"ADMIN"_s << u"999999"_s << newPassword << roleRights << -14;
}

void TestSetUserPassword::answers()
{
    QFETCH(QString, caller);
    QFETCH(QString, target);
    QFETCH(QString, password);
    QFETCH(QList<int>, ownRights);
    QFETCH(int, answer);
    const bool fresh = target == u"with"_s || target == u"without"_s;
    const QString name = u"TARGET%1"_s.arg(++m_targets);
    // For the other targets the text itself is the ID: "0" or "999999".
    qint64 targetID = fresh ? m_office.addUser(name, oldPassword) : target.toLongLong();
    if (target == u"without"_s)
        m_office.execute(u"delete from T_USER_PASSWORDS where UPW_USER_ID = ?"_s, {targetID});
    // The 0 for the administrator is never used, since the rows with rights of their own all have
    // another caller.
    const int callerID = caller == u"ADMIN"_s ? 0 : userID(caller);
    if (!ownRights.isEmpty())
        m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                         "USE_I_UPDATE, USE_I_DELETE) values (0, ?, 18, 1, ?, ?, 0)"_s,
                         {callerID, ownRights.at(0), ownRights.at(1)});
    const QString callerPassword = caller == u"ADMIN"_s ? TTavrionTestServer::adminPassword() : TTestOffice::demoPassword();
    auto client = loggedIn(caller, callerPassword);
    QVERIFY(client);
    QCOMPARE(setPassword(*client, targetID, password), qint64(answer));
    // The same caller serves several rows, so a right left behind would change the answers of
    // later ones.
    if (!ownRights.isEmpty())
        m_office.execute(u"delete from T_USER_SELECTIONS where USE_USER_ID = ? and USE_SEL_ID = 18"_s, {callerID});
    if (fresh) {
        // The password goes in as the row has it, so " abcd " must log in with its spaces too.
        QCOMPARE(logsIn(name, password), answer == 1);
        // The old password goes on working only if the change was refused and there was one to
        // begin with; a target "without" lost his above.
        QCOMPARE(logsIn(name, oldPassword), answer != 1 && target == u"with"_s);
    }
    // Looks for the upper-cased form because that is what setPassword sends, and trims it to find
    // it with or without the spaces.
    QVERIFY(!m_office.logText().contains(Uni_UpperCase(password.trimmed())));
}

void TestSetUserPassword::otherLoginsOfTheUserEnd()
{
    const QString name = u"TARGET%1"_s.arg(++m_targets);
    const int id = m_office.addUser(name, oldPassword);
    auto elsewhere = loggedIn(name, oldPassword);
    auto admin = loggedIn(u"ADMIN"_s, TTavrionTestServer::adminPassword());
    QVERIFY(elsewhere && admin);
    QCOMPARE(setPassword(*admin, id, newPassword), 1);
    // The connection is still open, but the login on it has ended, so even a plain query is
    // refused.
    const TOxalReply after = elsewhere->call(OxalService::Main, OxalFunction::QueryOpen,
                                             {u"select 1 from RDB$DATABASE"_s, Oxal_ParamsToCbor({})});
    QCOMPARE(after.error, u"not logged in"_s);
    // Only the logins of the user whose password changed end; the one who changed it works on.
    const TOxalReply adminGoesOn = admin->call(OxalService::Main, OxalFunction::QueryOpen,
                                               {u"select 1 from RDB$DATABASE"_s, Oxal_ParamsToCbor({})});
    QVERIFY2(!adminGoesOn.isError(), qPrintable(adminGoesOn.error));
}

void TestSetUserPassword::deletedUserTakesHisHash()
{
    const int id = m_office.addUser(u"TARGET%1"_s.arg(++m_targets), oldPassword);
    const QString hashes = u"select count(*) from T_USER_PASSWORDS where UPW_USER_ID = ?"_s;
    // Without this check, a 0 at the end could also mean that there never was a hash.
    QCOMPARE(m_office.query(hashes, {id}).rows.at(0).at(0).toInt(), 1);
    // The statement names only T_USERS, so the row in T_USER_PASSWORDS has to go along with the
    // user by itself.
    m_office.execute(u"delete from T_USERS where USR_ID = ?"_s, {id});
    QCOMPARE(m_office.query(hashes, {id}).rows.at(0).at(0).toInt(), 0);
}

QTEST_MAIN(TestSetUserPassword)
#include "tst_SetUserPassword.moc"
