// The rule by which a user's own rights rows differ from his role's, applied
// to his rows as a card reads them from a real server and written back
// through it.

#include "AdminTestQuery.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_TableImage.h>
#include <Vell_UserOverrides.h>

using namespace Qt::StringLiterals;

// Runs Vell_Store_UserRight over one user's rows and checks both the change it reports and what
// the server then holds. In each test the rows are opened through a client query, changed there by
// the rule, sent with SmartResolve and read back by a direct query of the office. The user found
// at the start is shared by the tests, and his rows are deleted after each data row, so every case
// starts from none. The two types are declared to the meta-type system because the data table
// carries them as columns.
Q_DECLARE_METATYPE(TVell_RightValues)
Q_DECLARE_METATYPE(TVell_OverrideChange)

class TestUserOverrides : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void userRowFollowsTheRole_data();
    void userRowFollowsTheRole();
    void caseAccessIsWrittenAndRemovedAsAWhole();

private:
    std::unique_ptr<TOxalKbmClientQuery> userRows();
    QList<QList<QVariant>> storedRows(int selection);
    void storeExistingRow(int selection, const TVell_RightValues &values);

    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_admin;
    int m_user = 0;
    // Next temporary key for a created row. It counts down and is not reset between tests, so no
    // two new rows share a key, and being negative it can't be taken for a stored one.
    int m_tempID = -100;
};

// The office must run before the user is looked up, and Appl_Info must point at the workstation's
// information before the login. The login name is compared in upper case, and .at(0) relies on the
// user being there.
void TestUserOverrides::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_user = m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(u"giorgos")})
                 .rows.at(0).at(0).toInt();
    m_admin = std::make_unique<TTestWorkstation>(m_office);
    Appl_Info = &m_admin->info;
    QVERIFY(m_admin->logInAsAdmin());
}

void TestUserOverrides::cleanupTestCase()
{
    // The global points into m_admin, so it is cleared before the workstation is destroyed.
    Appl_Info = nullptr;
    m_admin.reset();
}

// Qt Test calls this after each data row, also after a failed one, so a leftover row can't turn a
// later Created into an Updated.
void TestUserOverrides::cleanup()
{
    m_office.execute(u"delete from T_USER_SELECTIONS where USE_USER_ID = ?"_s, {m_user});
}

// Opens a fresh client copy of the user's rows over the administrator's connection, with USE_ID as
// key. The caller owns the query and must keep it alive until SmartResolve has taken its changes.
std::unique_ptr<TOxalKbmClientQuery> TestUserOverrides::userRows()
{
    return Admin_OpenTableQuery(m_admin->dm, u"select * from T_USER_SELECTIONS where USE_USER_ID = %1"_s.arg(m_user),
                                u"T_USER_SELECTIONS"_s, u"USE_ID"_s);
}

// Asks the server and not the client copy, so only resolved changes are seen. Column 0 is the key,
// columns 1 to 4 are query, insert, update and delete.
QList<QList<QVariant>> TestUserOverrides::storedRows(int selection)
{
    return m_office.query(u"select USE_ID, USE_I_QUERY, USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE "
                          "from T_USER_SELECTIONS where USE_USER_ID = ? and USE_SEL_ID = ?"_s,
                          {m_user, selection}).rows;
}

// The row goes in with key 0. The later check for a positive key therefore covers updated rows
// too, not just created ones.
void TestUserOverrides::storeExistingRow(int selection, const TVell_RightValues &values)
{
    m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                     "USE_I_UPDATE, USE_I_DELETE) values (0, ?, ?, ?, ?, ?, ?)"_s,
                     {m_user, selection, values.query, values.insert, values.update, values.remove});
}

// Each V lists query, insert, update and remove in that order, the same order as the stored list.
void TestUserOverrides::userRowFollowsTheRole_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<bool>("rowBefore");
    QTest::addColumn<TVell_RightValues>("role");
    QTest::addColumn<TVell_RightValues>("user");
    QTest::addColumn<TVell_OverrideChange>("change");
    // The four values stored, none when the row is gone; a row there before
    // holds 9 in each, which the columns out of use keep.
    QTest::addColumn<QList<int>>("stored");
    using V = TVell_RightValues;
    using C = TVell_OverrideChange;
    QTest::newRow("table equal to the role: the row goes")
        << 34 << QChar(u'T') << true << V{1, 1, 1, 1} << V{1, 1, 1, 1} << C::Deleted << QList<int>{};
    QTest::newRow("table equal, no row: nothing")
        << 34 << QChar(u'T') << false << V{1, 1, 1, 0} << V{1, 1, 1, 0} << C::None << QList<int>{};
    QTest::newRow("one column changed: one row with all four")
        << 34 << QChar(u'T') << false << V{1, 1, 1, 1} << V{1, 1, 1, 0} << C::Created << QList<int>{1, 1, 1, 0};
    QTest::newRow("help table changed again: the row is updated")
        << 1301 << QChar(u'S') << true << V{1, 0, 0, 0} << V{1, 1, 0, 0} << C::Updated << QList<int>{1, 1, 0, 0};
    // The fives differ from the role's zeros but lie in columns a function doesn't use, so no row
    // comes of them.
    QTest::newRow("function: the query column alone decides")
        << 100013 << QChar(u'F') << false << V{1, 0, 0, 0} << V{1, 5, 5, 5} << C::None << QList<int>{};
    QTest::newRow("function refused to the user")
        << 100013 << QChar(u'F') << false << V{1, 0, 0, 0} << V{0, 0, 0, 0} << C::Created << QList<int>{0, 0, 0, 0};
    // Only the query column is written to the existing row: 9,9,9,9 becomes 0,9,9,9.
    QTest::newRow("function refused, a row there: its other values kept")
        << 100013 << QChar(u'F') << true << V{1, 0, 0, 0} << V{0, 0, 0, 0} << C::Updated << QList<int>{0, 9, 9, 9};
    QTest::newRow("fees at another level")
        << 100003 << QChar(u'F') << false << V{10, 0, 0, 0} << V{3, 0, 0, 0} << C::Created << QList<int>{3, 0, 0, 0};
    // The sevens are out of use for a limit. The new row gets zeros there and not the user's
    // values: 2000,100,7,7 is stored as 2000,100,0,0.
    QTest::newRow("record limit differing in the remote count only")
        << 120001 << QChar(u'Q') << false << V{2000, 500, 0, 0} << V{2000, 100, 7, 7} << C::Created
        << QList<int>{2000, 100, 0, 0};
    QTest::newRow("record limit equal in both counts")
        << 120001 << QChar(u'Q') << true << V{2000, 500, 0, 0} << V{2000, 500, 7, 7} << C::Deleted << QList<int>{};
    QTest::newRow("opponent access by another list code")
        << 150102 << QChar(u'A') << false << V{0, 0, 0, 0} << V{14, 0, 0, 0} << C::Created << QList<int>{14, 0, 0, 0};
    QTest::newRow("contact access back to the role's")
        << 150109 << QChar(u'A') << true << V{8, 0, 0, 0} << V{8, 0, 0, 0} << C::Deleted << QList<int>{};
    QTest::newRow("inactivity limit ticked without a row")
        << 151002 << QChar(u'A') << false << V{0, 0, 0, 0} << V{1, 0, 30, 0} << C::Created << QList<int>{1, 0, 30, 0};
    // The setting uses query for its flag and update for its days, so 9,9,9,9 becomes 1,9,60,9.
    QTest::newRow("inactivity limit: other days")
        << 151002 << QChar(u'A') << true << V{1, 0, 30, 0} << V{1, 0, 60, 0} << C::Updated << QList<int>{1, 9, 60, 9};
    QTest::newRow("inactivity limit as the role's")
        << 151002 << QChar(u'A') << true << V{1, 0, 30, 0} << V{1, 0, 30, 0} << C::Deleted << QList<int>{};
}

void TestUserOverrides::userRowFollowsTheRole()
{
    QFETCH(int, selection);
    QFETCH(QChar, kind);
    QFETCH(bool, rowBefore);
    QFETCH(TVell_RightValues, role);
    QFETCH(TVell_RightValues, user);
    QFETCH(TVell_OverrideChange, change);
    QFETCH(QList<int>, stored);
    if (rowBefore)
        storeExistingRow(selection, {9, 9, 9, 9});
    // Opened after the insert above, otherwise the rule would find no row and report Created.
    auto rows = userRows();
    const TVell_OverrideChange made =
        Vell_Store_UserRight(*rows, {m_user, selection, kind, role, user}, [this] { return m_tempID--; });
    QCOMPARE(made, change);
    // Sent for None as well, which shows that an untouched query leaves nothing behind on the
    // server.
    QVERIFY(m_admin->dm.SmartResolve({rows.get()}));
    const QList<QList<QVariant>> kept = storedRows(selection);
    // At most one row per selection may exist, so a second one beside the old fails here.
    QCOMPARE(kept.size(), stored.isEmpty() ? 0 : 1);
    if (stored.isEmpty())
        return;
    QVERIFY2(kept.at(0).at(0).toInt() > 0, "a row sent with a temporary key gets the generator's");
    QList<int> values;
    for (int column = 1; column <= 4; ++column)
        values.append(kept.at(0).at(column).toInt());
    QCOMPARE(values, stored);
}

// The three case-access settings are compared with the role's together: a
// change of the handler setting alone writes all three, the three as the
// role's again remove the row.
void TestUserOverrides::caseAccessIsWrittenAndRemovedAsAWhole()
{
    // department in query, status in insert, handler in update
    const TVell_RightValues role{1, 0, 0, 0};
    const TVell_RightValues handlerChanged{1, 0, 2, 0};
    auto rows = userRows();
    QCOMPARE(Vell_Store_UserRight(*rows, {m_user, 150001, u'A', role, handlerChanged}, [this] { return m_tempID--; }),
             TVell_OverrideChange::Created);
    QVERIFY(m_admin->dm.SmartResolve({rows.get()}));
    const QList<QList<QVariant>> written = storedRows(150001);
    QCOMPARE(written.size(), 1);
    QCOMPARE((QList<int>{written.at(0).at(1).toInt(), written.at(0).at(2).toInt(), written.at(0).at(3).toInt()}),
             (QList<int>{1, 0, 2}));

    // Opened anew so that the removal works on the stored row as the server returned it, not on
    // the copy that created it.
    rows = userRows();
    QCOMPARE(Vell_Store_UserRight(*rows, {m_user, 150001, u'A', role, role}, [this] { return m_tempID--; }),
             TVell_OverrideChange::Deleted);
    QVERIFY(m_admin->dm.SmartResolve({rows.get()}));
    QVERIFY(storedRows(150001).isEmpty());
}

// No window is needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestUserOverrides)
#include "tst_UserOverrides.moc"
