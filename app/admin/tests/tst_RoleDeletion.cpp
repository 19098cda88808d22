// A role that a user names is refused its deletion by the database itself,
// however the client came to ask: a card that counted no users before a
// second client gave the role one still keeps the role and its rows.

#include "AdminTestQuery.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>

using namespace Qt::StringLiterals;

namespace {

// Deletes a role through a client's dataset and checks what the server kept. Before each data row
// init() stores role 901 with its selection rows; the test opens it in the admin client, lets a
// user take it by direct SQL if the row says so, and only then resolves the delete. cleanup()
// undoes both, so the rows don't depend on each other.
constexpr int deletedRole = 901;

} // namespace

class TestRoleDeletion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void roleNamedByAUserStays_data();
    void roleNamedByAUserStays();

private:
    // Both counts ask the server directly, past the client's dataset, so they show what was really
    // stored. The cast lets these const methods call query().
    int storedRoles() const;
    int storedRoleRows() const;

    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_admin;
    // The ID of the user who is given the role, read once in initTestCase.
    int m_user = 0;
};

void TestRoleDeletion::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_user = m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(u"sofia")})
                 .rows.at(0).at(0).toInt();
    m_admin = std::make_unique<TTestWorkstation>(m_office);
    Appl_Info = &m_admin->info;
    QVERIFY(m_admin->logInAsAdmin());
}

void TestRoleDeletion::cleanupTestCase()
{
    // Appl_Info points into m_admin, so it is cleared first.
    Appl_Info = nullptr;
    m_admin.reset();
}

void TestRoleDeletion::init()
{
    m_office.execute(u"insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME) values (?, 'Δοκιμαστικός', "
                     "'ΔΟΚΙΜΑΣΤΙΚΟΣ')"_s, {deletedRole});
    // Gives the role its rows in T_ROLE_SELECTIONS. The test requires at least one, since
    // otherwise finding none after the delete would prove nothing.
    m_office.execute(u"execute procedure PR_FILL_ROLE_SELECTIONS(?)"_s, {deletedRole});
}

void TestRoleDeletion::cleanup()
{
    // The user leaves the role first, because the database refuses to delete a role that a user
    // names. When the test has already deleted the role, the second statement finds no row.
    m_office.execute(u"update T_USERS set USR_ROLE = 12 where USR_ID = ?"_s, {m_user});
    m_office.execute(u"delete from T_ROLES where ROLE_ID = ?"_s, {deletedRole});
}

int TestRoleDeletion::storedRoles() const
{
    return const_cast<TTestOffice &>(m_office)
        .query(u"select count(*) from T_ROLES where ROLE_ID = ?"_s, {deletedRole}).rows.at(0).at(0).toInt();
}

int TestRoleDeletion::storedRoleRows() const
{
    return const_cast<TTestOffice &>(m_office)
        .query(u"select count(*) from T_ROLE_SELECTIONS where RSE_ROLE_ID = ?"_s, {deletedRole})
        .rows.at(0).at(0).toInt();
}

void TestRoleDeletion::roleNamedByAUserStays_data()
{
    QTest::addColumn<bool>("userNamesRole");
    QTest::newRow("a user named the role after it was read") << true;
    QTest::newRow("no user names the role") << false;
}

void TestRoleDeletion::roleNamedByAUserStays()
{
    QFETCH(bool, userNamesRole);
    const int rowsBefore = storedRoleRows();
    QVERIFY(rowsBefore > 0);
    // The role is read before the user is given it, so the client's copy knows nothing of that
    // user.
    auto role = Admin_OpenTableQuery(m_admin->dm, u"select * from T_ROLES where ROLE_ID = %1"_s.arg(deletedRole),
                                     u"T_ROLES"_s, u"ROLE_ID"_s);
    QCOMPARE(role->recordCount(), 1);
    // The second client, between the card's count and its delete.
    if (userNamesRole)
        m_office.execute(u"update T_USERS set USR_ROLE = ? where USR_ID = ?"_s, {deletedRole, m_user});
    // Created this late so that it counts only the messages of the delete.
    TOxalMessageRecorder messages;
    // Succeeds in both rows because it changes only the client's dataset; the server decides when
    // the change is resolved below.
    QVERIFY(role->deleteRecord());
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*role, u"T_ROLES"_s, u"ROLE_"_s);
    QCOMPARE(m_admin->dm.SmartResolve_WOrigin({role.get()}), !userNamesRole);
    QCOMPARE(storedRoles(), userNamesRole ? 1 : 0);
    // A refused delete must leave the selection rows in full number, not only the role itself.
    QCOMPARE(storedRoleRows(), userNamesRole ? rowsBefore : 0);
    QCOMPARE(messages.count() > 0, userNamesRole);
    // Without a refusal no message was recorded, so last() is asked only in this case.
    if (userNamesRole)
        QVERIFY2(messages.last().text.contains(u"Χειριστές είναι ανατεθειμένοι σε αυτόν"_s),
                 qPrintable(messages.last().text));
}

QTEST_MAIN(TestRoleDeletion)
#include "tst_RoleDeletion.moc"
