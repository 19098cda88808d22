// The rights step on rows of a real database: PermT from the role's and the
// user's rights, the restriction texts, the standard-field rights and the
// row limits.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Oxal_DataSet.h>

#include <QtTest>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_LangLib.h>
#include <VellGlobals.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_ServerReads.h>
#include <Vell_UserRights.h>

// Puts a role and a user with overlapping rights into a real database and checks what the rights
// routines make of them. The database rows are written once in initTestCase, while init gives
// every data row a fresh Appl_Info and form, so PermT starts unfilled each time. Tests of
// selections call fillPermT first, since the Perm_ functions and the row limits work on that
// table. The standard-field test sets its own texts and needs no rows of the role or user.
class TestUserRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void userRowsOverlayTheRole_data();
    void userRowsOverlayTheRole();
    void roleDescriptionTravels();
    void userAndRoleRowsAreTaken();
    void rowLimitsFromRights_data();
    void rowLimitsFromRights();
    void standardFieldRights_data();
    void standardFieldRights();

private:
    void fillPermT(int role, int user);

    TTestOffice m_server{TTestOffice::Rows::None};
    // Assigned by the server in addUser, so the user's rows and the queries must use this value
    // and no fixed number.
    int m_userId = 0;
    std::unique_ptr<TOxal_ApplInfo> m_info;
    std::unique_ptr<TVellGlobF> m_form;
};

void TestUserRights::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // 34, 120001 and 120202 are in the catalogue; 35 is added before the role
    // exists, so that the role holds no row for it.
    m_server.execute(QStringLiteral("insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (35, 'Ενέργειες')"));
    m_server.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_RESTRICTED, ROLE_DEFFLDS_RESTRICTED,"
                                    " ROLE_ENTYPES_RESTRICTED) values (5, 'Γραμματεία', '10001|1|0|0', "
                                    "'CASE|YP_KOD|1|0', '16|1')"));
    // The last four values are query, insert, update and delete. For 120001 and 120202 they hold
    // row limits such as 700 and 300 instead of plain yes or no.
    const char *roleRows[] = {"(0, 5, 34, 1, 1, 0, 0)", "(0, 5, 120001, 700, 300, 0, 0)",
                              "(0, 5, 120202, 900, 400, 0, 0)"};
    for (const char *row : roleRows)
        m_server.execute(QStringLiteral("insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY,"
                                        " RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE) values ") +
                         QString::fromLatin1(row));
    m_userId = m_server.addUser(QStringLiteral("maria"), QStringLiteral("pass"));
    // The user's texts differ from the role's in their last digits, so a later check can tell
    // which of the two was taken.
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = 5, USR_GROUP = 7, USR_NAME = 'Μαρία', "
                                    "USR_RESTRICTED = '10001|1|1|1', USR_DEFFLDS_RESTRICTED = 'CASE|YP_KOD|1|1' "
                                    "where USR_ID = ?"), {m_userId});
    // The role holds 34 but not 35: the user's row for 35 must grant nothing.
    const char *userRows[] = {"(1, %1, 34, 0, 1, 1, 1)", "(2, %1, 35, 1, 1, 1, 1)"};
    for (const char *row : userRows)
        m_server.execute(QStringLiteral("insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY,"
                                        " USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE) values ") +
                         QString::fromLatin1(row).arg(m_userId));
}

void TestUserRights::init()
{
    m_info = std::make_unique<TOxal_ApplInfo>();
    Appl_Info = m_info.get();
    m_form = std::make_unique<TVellGlobF>();
    Appl_Info->Appl_GlobalsForm = m_form.get();
}

// The form goes first, and the global pointer is cleared before the object it points to is
// deleted.
void TestUserRights::cleanup()
{
    m_form.reset();
    Appl_Info = nullptr;
    m_info.reset();
}

// Role rows form the base and user rows are laid over them. Both results are held in locals so
// that they live until the fill is done.
void TestUserRights::fillPermT(int role, int user)
{
    const auto roleRights = m_server.read(Vell_RoleRightsSql(role));
    const auto userRights = m_server.read(Vell_UserRightsSql(user));
    Vell_Fill_PermT(*m_form->PermT, *roleRights, *userRights);
}

void TestUserRights::userRowsOverlayTheRole_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QList<int>>("levels");
    // The role grants 1, 1, 0, 0 and the user's row holds 0, 1, 1, 1. The outcome is the user's
    // four values, so a user row can also take a right away; combining them would give 1, 1, 1, 1.
    QTest::newRow("the user's row replaces the role's four") << 34 << true << QList<int>{0, 1, 1, 1};
    QTest::newRow("a selection the role lacks grants nothing") << 35 << false << QList<int>{0, 0, 0, 0};
    QTest::newRow("the role's row without a user row") << 120001 << true << QList<int>{700, 300, 0, 0};
    QTest::newRow("no row at all") << 99 << false << QList<int>{0, 0, 0, 0};
}

void TestUserRights::userRowsOverlayTheRole()
{
    QFETCH(int, selection);
    QFETCH(bool, hasRow);
    QFETCH(QList<int>, levels);
    fillPermT(5, m_userId);
    // Three is the number of the role's rows. The user's row for 35 must not add a fourth.
    QCOMPARE(m_form->PermT->recordCount(), 3);
    // Perm_QueryLevel returns -1 for a missing row, which sets it apart from selection 34, whose
    // row exists with a query level of 0.
    QCOMPARE(Perm_QueryLevel(selection) != -1, hasRow);
    // Starting at -1 shows that Perm_GetRightLevels writes zeros even when there is no row.
    int query = -1, insert = -1, update = -1, del = -1;
    Perm_GetRightLevels(selection, query, insert, update, del);
    QCOMPARE((QList<int>{query, insert, update, del}), levels);
    if (selection == 35)
        QVERIFY(!Perm_Allowed(35) && !Perm_InsertAllowed(35) && !Perm_UpdateAllowed(35));
}

// The description comes along with the role's rows, so PermT can show it without another lookup.
void TestUserRights::roleDescriptionTravels()
{
    fillPermT(5, m_userId);
    QVERIFY(m_form->PermT->locate(QStringLiteral("SEL_ID"), 34));
    QCOMPARE(m_form->PermT->fieldByName(QStringLiteral("SEL_DESCR")).asString(), QStringLiteral("Υποθέσεις"));
    // A second fill starts again from the role: nothing is left of the first.
    fillPermT(6, m_userId);
    // Role 6 has no rows, so the user's rows for 34 and 35 find nothing to overlay and the table
    // ends up empty.
    QCOMPARE(m_form->PermT->recordCount(), 0);
}

void TestUserRights::userAndRoleRowsAreTaken()
{
    TOxal_UserInfo user;
    // Stands for the password already held from the login, which taking the user's row must leave
    // as it is.
    user.User_password = QStringLiteral("PASS");
    TVell_CurrUserRights rights;
    // Read as the user reads it at each login: he alone reads his row whole.
    TTestWorkstation station(m_server);
    QCOMPARE(station.logIn(QStringLiteral("maria"), QStringLiteral("pass")), m_userId);
    const TVell_Query row = Vell_OpenQuery(station.dm, Vell_UserRowSql(m_userId));
    QCOMPARE(row->recordCount(), 1);
    row->first();
    Vell_Take_UserRow(*row, user, rights);
    // Must follow Vell_Take_UserRow, because the role to read is the User_Role which that call has
    // just filled in.
    Vell_Take_RoleRestrictions(*m_server.read(Vell_RoleRestrictionsSql(user.User_Role)), rights);
    QCOMPARE(user.User_Name, QStringLiteral("Μαρία"));
    QCOMPARE(user.User_password, QStringLiteral("PASS")); // never the stored hash
    QCOMPARE(user.User_Role, 5);
    QCOMPARE(user.User_DeptID, 7);
    // The login name as the login compares it: Latin look-alikes turned Greek.
    QCOMPARE(user.User_Diakr, Uni_UpperCase(u"maria"));
    // The user's and the role's restriction texts are kept apart here. They are merged later, in
    // Vell_Calc_CurrUser_StdFields.
    QCOMPARE(rights.User_Restriction_ForUsrDefFields, QStringLiteral("10001|1|1|1"));
    QCOMPARE(rights.User_Restriction_ForStdFields, QStringLiteral("CASE|YP_KOD|1|1"));
    QCOMPARE(rights.Role_Restriction_ForUsrDefFields, QStringLiteral("10001|1|0|0"));
    QCOMPARE(rights.Role_Restriction_ForStdFields, QStringLiteral("CASE|YP_KOD|1|0"));
    QCOMPARE(rights.Role_Restriction_EnTypes, QStringLiteral("16|1"));
}

void TestUserRights::rowLimitsFromRights_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("cases");
    QTest::addColumn<int>("customers");
    // The same two selections serve both cases: 120001 gives 700 from the query column or 300 from
    // the insert column, and 120202 gives 900 or 400.
    QTest::newRow("local workstation: query column") << false << 700 << 900;
    QTest::newRow("remote workstation: insert column") << true << 300 << 400;
}

void TestUserRights::rowLimitsFromRights()
{
    QFETCH(bool, remote);
    QFETCH(int, cases);
    QFETCH(int, customers);
    fillPermT(5, m_userId);
    const QMap<int, int> limits = Vell_MaxRecs_FromRights(*m_form->PermT, remote);
    // PermT also holds selection 34, which is an ordinary right and must not turn up as a limit.
    QCOMPARE(limits.size(), 2);
    QCOMPARE(limits.value(120001), cases);
    QCOMPARE(limits.value(120202), customers);
    QVERIFY(!limits.contains(120002));
}

// A field without a line takes its default from the role: -2 may show and edit, role 5 may show
// but not edit.
void TestUserRights::standardFieldRights_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("roleLines");
    QTest::addColumn<QString>("userLines");
    QTest::addColumn<QList<bool>>("caseCode");   // show, edit of CASE|YP_KOD
    QTest::addColumn<QList<bool>>("caseDate");   // of CASE|YP_BEGDATE
    QTest::addColumn<QList<bool>>("custTax");    // of CUST|SY_AFM
    QTest::newRow("administrator without lines") << -2 << QString() << QString()
        << QList<bool>{true, true} << QList<bool>{true, true} << QList<bool>{true, true};
    QTest::newRow("other role without lines") << 5 << QString() << QString()
        << QList<bool>{true, false} << QList<bool>{true, false} << QList<bool>{true, false};
    // YP_KOD takes the user's 1|1 over the role's 0|0, YP_BEGDATE keeps the role's 1|1, and SY_AFM
    // has no line and falls back to show without edit.
    QTest::newRow("the user's line overrides the role's for that field only") << 5
        << QStringLiteral("CASE|YP_KOD|0|0\r\nCASE|YP_BEGDATE|1|1") << QStringLiteral("CASE|YP_KOD|1|1")
        << QList<bool>{true, true} << QList<bool>{true, true} << QList<bool>{true, false};
}

void TestUserRights::standardFieldRights()
{
    QFETCH(int, role);
    QFETCH(QString, roleLines);
    QFETCH(QString, userLines);
    QFETCH(QList<bool>, caseCode);
    QFETCH(QList<bool>, caseDate);
    QFETCH(QList<bool>, custTax);
    TOxalDataSet &settings = *m_form->DbIniT;
    // The list of restrictable fields, with one field that is not restrictable.
    QVERIFY(DbWriteStrings(settings, QStringLiteral("STD_FLD_RESTRICT_LIST"),
                           {QStringLiteral("CASE|YP_KOD|+"), QStringLiteral("CASE|YP_BEGDATE|+"),
                            QStringLiteral("CASE|YP_NOTES|-"), QStringLiteral("CUST|SY_AFM|+")}));
    TVell_CurrUserRights rights;
    rights.Role_Restriction_ForStdFields = roleLines;
    rights.User_Restriction_ForStdFields = userLines;
    Vell_Calc_CurrUser_StdFields(rights, role, settings);
    QCOMPARE(rights.CurrUser_Std_YpFields.size(), 2);
    QCOMPARE(rights.CurrUser_Std_CustFields.size(), 1);
    const auto pair = [](const TStandardFieldObject &f) { return QList<bool>{f.permit_show, f.permit_edit}; };
    // The checks by position rely on the result keeping the order of the list, with YP_KOD before
    // YP_BEGDATE.
    QCOMPARE(rights.CurrUser_Std_YpFields[0].fld, QStringLiteral("YP_KOD"));
    QCOMPARE(pair(rights.CurrUser_Std_YpFields[0]), caseCode);
    QCOMPARE(pair(rights.CurrUser_Std_YpFields[1]), caseDate);
    QCOMPARE(pair(rights.CurrUser_Std_CustFields[0]), custTax);
}

// Runs on a QCoreApplication, so this test needs no graphical platform.
QTEST_GUILESS_MAIN(TestUserRights)
#include "tst_UserRights.moc"
