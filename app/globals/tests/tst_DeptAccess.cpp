// Department access on a cache loaded from a real server: the office's
// switches from the settings rows, the user's rules from his rights, the
// restriction tests, the check of a record's department and the texts of the
// case and action restrictions, which are also run as conditions.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <QtTest>

#include <Oxal_DataSet.h>
#include <Oxal_TableImage.h>
#include <Oxal_LangLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseRestrict.h>
#include <Vell_DeptAccess.h>
#include <Vell_DbIniSettings.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

using namespace Qt::StringLiterals;

class TestDeptAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void settingsAndRightsAfterLogin();
    void restrictedCases_data();
    void restrictedCases();
    void recordDepartment_data();
    void recordDepartment();
    void caseRestriction_data();
    void caseRestriction();
    void actionRestriction_data();
    void actionRestriction();

private:
    // Department, handler and status rules, the action scope and the user's
    // department (civil or none) for one restriction row.
    void setRules(const QList<int> &caseRules, int actionsRule, bool userHasDept);
    TTestOffice m_server;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
    TVell_ApplInfo m_info;
};

static int deptAccessCategory(TVellGlobF &form, const QString &name)
{
    return form.VCategT->lookup(u"VC_CATEG;VC_Descr"_s, {7, name}, u"VC_ID"_s).toInt();
}

void TestDeptAccess::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // A level-2 department under the civil one (list 7, code 01).
    m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG) values (7101, 'Μισθώσεις', '01001', 7)"_s);
    m_server.execute(u"update T_DBINI set INI_VALUE = '1', INI_TYPE = 'INT' "
                     "where INI_SECTION = 'APPL_DEPT_RESTRICT' and INI_VAR = 'CTL_ACCESS_DEPT'"_s);
    const int sofia = m_server.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(u"sofia")})
                          .rows.at(0).at(0).toInt();
    const char *rights[] = {"(101, ?, 150001, 2, 1, 3, 0)", "(102, ?, 150002, 1, 0, 0, 0)",
                            "(103, ?, 150102, 3, 0, 0, 0)", "(104, ?, 151002, 1, 0, 0, 0)"};
    // The role holds the selections, as every role holds the catalogue's;
    // the user's own rows give the levels.
    for (const char *row : rights)
        m_server.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                         "USE_I_UPDATE, USE_I_DELETE) values "_s + QString::fromLatin1(row), {sofia});
    m_client = std::make_unique<TTestWorkstation>(m_server);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(u"SOFIA"_s, TTestOffice::demoPassword())));
    m_form = std::make_unique<TVellGlobF>();
    m_info.Init_Info();
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_client->user;
    Appl_Info->Appl_GlobalsForm = m_form.get();
    Vell_ReLoad_CurrUser(*m_form, m_client->dm, m_client->user, false, false);
    Vell_Load_HelpTables(*m_form, m_client->dm, 255, u"04.107"_s);
}

void TestDeptAccess::cleanupTestCase()
{
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    m_form.reset();
    m_client.reset();
}

void TestDeptAccess::settingsAndRightsAfterLogin()
{
    m_info.Vell_DeptAccessSettings = {};
    Vell_Apply_DbIniSettings(m_info, *m_form->DbIniT);
    Vell_Set_DeptAccessRights();
    const TVell_DeptAccessSettings &s = m_info.Vell_DeptAccessSettings;
    QCOMPARE(s.CTL_ACCESS_DEPT, 1);
    QCOMPARE(s.USER_WITHNODEPT_ACCESS, 1); // as the demo office saved it
    QCOMPARE(s.ACCESS_CASES_YPSTATUS_LIM, 1980);
    QCOMPARE(s.CasesByDept, 2);     // query level of 150001
    QCOMPARE(s.CasesByStatus, 1);   // its insert level
    QCOMPARE(s.CasesByCaseUser, 3); // its update level
    QCOMPARE(s.Actions, 1);
    QCOMPARE(s.Opponents, 3);
    QCOMPARE(s.Customers, 0); // no row
    QVERIFY(s.OpponentCardRight);
}

void TestDeptAccess::restrictedCases_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("userDept");
    QTest::addColumn<int>("withoutDeptAccess");
    QTest::addColumn<QList<int>>("caseRules"); // by department, by handler, by status
    QTest::addColumn<int>("actionsRule");
    QTest::addColumn<bool>("casesRestricted");
    QTest::addColumn<bool>("actionsRestricted");
    QTest::newRow("control off") << 0 << 3 << 0 << QList<int>{1, 1, 1} << 1 << false << false;
    QTest::newRow("no department, no access without one") << 1 << 0 << 0 << QList<int>{0, 0, 0} << 0 << true << true;
    QTest::newRow("no department, access without one") << 1 << 0 << 1 << QList<int>{1, 1, 1} << 1 << false << false;
    QTest::newRow("department, no rule") << 1 << 3 << 0 << QList<int>{0, 0, 0} << 0 << false << false;
    QTest::newRow("department, by department") << 1 << 3 << 1 << QList<int>{1, 0, 0} << 0 << true << false;
    QTest::newRow("department, by handler") << 1 << 3 << 0 << QList<int>{0, 2, 0} << 0 << true << false;
    QTest::newRow("department, by status") << 1 << 3 << 0 << QList<int>{0, 0, 1} << 0 << true << false;
    QTest::newRow("department, actions only") << 1 << 3 << 0 << QList<int>{0, 0, 0} << 1 << false << true;
}

void TestDeptAccess::restrictedCases()
{
    QFETCH(int, control);
    QFETCH(int, userDept);
    QFETCH(int, withoutDeptAccess);
    QFETCH(QList<int>, caseRules);
    QFETCH(int, actionsRule);
    QFETCH(bool, casesRestricted);
    QFETCH(bool, actionsRestricted);
    const int savedDept = User_Info->User_DeptID;
    User_Info->User_DeptID = userDept;
    TVell_DeptAccessSettings &s = m_info.Vell_DeptAccessSettings;
    s.CTL_ACCESS_DEPT = control;
    s.USER_WITHNODEPT_ACCESS = withoutDeptAccess;
    s.CasesByDept = caseRules[0];
    s.CasesByCaseUser = caseRules[1];
    s.CasesByStatus = caseRules[2];
    s.Actions = actionsRule;
    QCOMPARE(Vell_IsDeptRestricted_Cases(), casesRestricted);
    QCOMPARE(Vell_NotDeptRestricted_Cases(), !casesRestricted);
    QCOMPARE(Vell_IsDeptRestricted_Actions(), actionsRestricted);
    QCOMPARE(Vell_NotDeptRestricted_MixedSets(), !actionsRestricted);
    User_Info->User_DeptID = savedDept;
}

void TestDeptAccess::recordDepartment_data()
{
    QTest::addColumn<bool>("userHasDept");
    QTest::addColumn<int>("recordDept");
    QTest::addColumn<bool>("accessible");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("recordDeptAfter");
    const int civil = deptAccessCategory(*m_form, u"Αστικό τμήμα"_s);
    const int criminal = deptAccessCategory(*m_form, u"Ποινικό τμήμα"_s), leases = 7101;
    QTest::newRow("its own department") << true << civil << true << u"01"_s << civil;
    QTest::newRow("a department under it") << true << leases << true << u"01001"_s << leases;
    QTest::newRow("another department") << true << criminal << false << u"01"_s << civil;
    QTest::newRow("a department the cache lacks") << true << 4242 << false << u"01"_s << civil;
    QTest::newRow("a user without a department") << false << criminal << true << u"02"_s << criminal;
}

void TestDeptAccess::recordDepartment()
{
    QFETCH(bool, userHasDept);
    QFETCH(int, recordDept);
    QFETCH(bool, accessible);
    QFETCH(QString, prefix);
    QFETCH(int, recordDeptAfter);
    const int civil = deptAccessCategory(*m_form, u"Αστικό τμήμα"_s);
    const int savedDept = User_Info->User_DeptID;
    User_Info->User_DeptID = userHasDept ? civil : 0;
    QString gotPrefix;
    bool gotAccessible = false;
    int department = recordDept;
    Vell_Check_DeptAccess(User_Info->User_DeptID, department, gotPrefix, gotAccessible);
    User_Info->User_DeptID = savedDept;
    QCOMPARE(gotAccessible, accessible);
    QCOMPARE(gotPrefix, prefix);
    QCOMPARE(department, recordDeptAfter);
}

void TestDeptAccess::setRules(const QList<int> &caseRules, int actionsRule, bool userHasDept)
{
    TVell_DeptAccessSettings &s = m_info.Vell_DeptAccessSettings;
    s.CTL_ACCESS_DEPT = 1;
    s.ACCESS_CASES_YPSTATUS_LIM = 1980;
    s.CasesByDept = caseRules[0];
    s.CasesByCaseUser = caseRules[1];
    s.CasesByStatus = caseRules[2];
    s.Actions = actionsRule;
    User_Info->User_DeptID = userHasDept ? deptAccessCategory(*m_form, u"Αστικό τμήμα"_s) : 0;
}

void TestDeptAccess::caseRestriction_data()
{
    QTest::addColumn<QList<int>>("caseRules"); // by department, by handler, by status
    QTest::addColumn<QString>("expected");     // %1: the user's ID
    const QString dept2 = u"((VT_RESTRICT_CASEDEPT.VC_KOD starting with '01') or (YP_PLACE=0))"_s;
    const QString mainHandler = u"((VT_CROSS_CASEDEPTUSER_RESTRICT.cry_person=%1) and "
                                "(VT_CROSS_CASEDEPTUSER_RESTRICT.cry_main='+')) "_s;
    QTest::newRow("department 2, main handler, status")
        << QList<int>{2, 1, 1} << u"("_s + u"("_s + dept2 + u" or "_s + mainHandler + u" )"_s + u" and "_s
                                   + u" (YP_STATUS<1980)"_s + u" )"_s;
    QTest::newRow("department 1 alone")
        << QList<int>{1, 0, 0} << u"((VT_RESTRICT_CASEDEPT.VC_KOD starting with '01')) "_s;
    QTest::newRow("any handler alone") << QList<int>{0, 2, 0} << u" (VT_CROSS_CASEDEPTUSER_RESTRICT.cry_person=%1)"_s;
    QTest::newRow("status alone") << QList<int>{0, 0, 1} << u" (YP_STATUS<1980)"_s;
    QTest::newRow("department and status")
        << QList<int>{2, 0, 1} << u"("_s + dept2 + u" "_s + u" and "_s + u" (YP_STATUS<1980)"_s + u" )"_s;
    QTest::newRow("no rule") << QList<int>{0, 0, 0} << QString();
    QTest::newRow("unknown modes") << QList<int>{3, 3, 2} << QString();
}

void TestDeptAccess::caseRestriction()
{
    QFETCH(QList<int>, caseRules);
    QFETCH(QString, expected);
    const int savedDept = User_Info->User_DeptID;
    setRules(caseRules, 0, true);
    QString where = u"left over"_s;
    Vell_MakeCaseRestrictWhere(where);
    User_Info->User_DeptID = savedDept;
    QCOMPARE(where, expected.contains(u"%1"_s) ? expected.arg(User_Info->User_id) : expected);
    if (where.isEmpty())
        return;
    // The text is a condition the database takes with the joins it names.
    const TOxalTableImage rows = m_server.query(
        u"select count(*) from T_YPOTHES join T_VARCATEG VT_RESTRICT_CASEDEPT on VT_RESTRICT_CASEDEPT.VC_ID=T_YPOTHES.YP_PLACE "
        "join T_CROSSYP VT_CROSS_CASEDEPTUSER_RESTRICT on T_YPOTHES.YP_ID=VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_YP "
        "and VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_KIND=512 where "_s + where);
    QCOMPARE(rows.rows.size(), 1);
}

void TestDeptAccess::actionRestriction_data()
{
    QTest::addColumn<QList<int>>("caseRules");
    QTest::addColumn<int>("actionsRule");
    QTest::addColumn<bool>("userHasDept");
    QTest::addColumn<QString>("expected"); // %1: the user's ID
    const QString cases = u"((VT_RESTRICT_CASEDEPT.VC_KOD starting with '01')) "_s;
    const QList<int> byDept{1, 0, 0};
    QTest::newRow("scope 1") << byDept << 1 << true << cases;
    QTest::newRow("scope 3") << byDept << 3 << true << u"( "_s + cases + u" or ( EN_USER = %1) )"_s;
    QTest::newRow("scope 5") << byDept << 5 << true << u"( "_s + cases + u" or ( CR_USER = %1) )"_s;
    QTest::newRow("scope 7") << byDept << 7 << true
                             << u"( "_s + cases + u" or ( EN_USER = %1) or (CR_USER = %1) )"_s;
    for (int scope : {0, 2, 4, 6, 8})
        QTest::addRow("scope %d", scope) << byDept << scope << true << QString();
    // A user without a department and no case rule: the case side lets every
    // case through, and so do the alternatives.
    for (int scope : {1, 3, 5, 7})
        QTest::addRow("scope %d, empty case condition", scope) << QList<int>{0, 0, 0} << scope << false << QString();
}

void TestDeptAccess::actionRestriction()
{
    QFETCH(QList<int>, caseRules);
    QFETCH(int, actionsRule);
    QFETCH(bool, userHasDept);
    QFETCH(QString, expected);
    const int savedDept = User_Info->User_DeptID;
    setRules(caseRules, actionsRule, userHasDept);
    QString where = u"left over"_s;
    Vell_MakeEnergRestrictWhere(where);
    User_Info->User_DeptID = savedDept;
    QCOMPARE(where, expected.contains(u"%1"_s) ? expected.arg(User_Info->User_id) : expected);
    if (where.isEmpty())
        return;
    const TOxalTableImage rows = m_server.query(
        u"select count(*) from T_ENERG MV join T_YPOTHES on EN_YPOTH=YP_ID "
        "join T_VARCATEG VT_RESTRICT_CASEDEPT on VT_RESTRICT_CASEDEPT.VC_ID=T_YPOTHES.YP_PLACE where "_s + where);
    QCOMPARE(rows.rows.size(), 1);
}

QTEST_MAIN(TestDeptAccess)
#include "tst_DeptAccess.moc"
