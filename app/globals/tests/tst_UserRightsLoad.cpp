// The reload of the logged-in user through a real server: the user's row,
// PermT from one multi-query request, the restrictions, the row limits and
// the unread internal e-mail.

#include <Tavrion_TestOffice.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_RecordingProxy.h>

#include <OxalGlobals.h>
#include <Oxal_DbIni.h>
#include <Oxal_LangLib.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WireForms.h>
#include <VellGlobals.h>
#include <Vell_UserRightsLoad.h>

#include <QtTest>

class TestUserRightsLoad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reloadFillsTheRights();
    void rowLimitsOnlyWhenAsked_data();
    void rowLimitsOnlyWhenAsked();

private:
    TTestOffice m_server;
    int m_userId = 0;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_form;
};

void TestUserRightsLoad::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Login names are kept as the client sends them: upper case with Greek look-alikes.
    m_userId = m_server.query(QStringLiteral("select USR_ID from T_USERS where USR_DIAKR = ?"), {Uni_UpperCase(u"sofia")})
                   .rows.at(0).at(0).toInt();
    m_server.execute(QStringLiteral("update T_USERS set USR_ROLE = 12, USR_GROUP = 3, USR_NAME = 'Σοφία Νικολάου', "
                                    "USR_DEFFLDS_RESTRICTED = 'CASE|YP_KOD|1|1' where USR_ID = ?"), {m_userId});
    m_server.execute(QStringLiteral("update T_ROLES set ROLE_DEFFLDS_RESTRICTED = 'CASE|YP_BEGDATE|0|0' "
                                    "where ROLE_ID = 12"));
    m_server.execute(QStringLiteral("insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, "
                                    "USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE) values (0, ?, 34, 1, 0, 0, 0)"),
                     {m_userId});
    m_server.execute(QStringLiteral("insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, "
                                    "USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE) values (0, ?, 199999, 10, 0, 0, 0)"),
                     {m_userId});
    // The demo office's e-mails make way for the test's own.
    m_server.execute(QStringLiteral("delete from T_INTERNAL_EMAILS"));
    m_server.execute(QStringLiteral("insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENT) values (1, 1)"));
    m_server.execute(QStringLiteral("insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENT) values (2, 0)"));
    const char *mail[] = {"(1, 1, %1, null, 0)", "(2, 2, %1, null, 0)", "(3, 1, 1, null, 0)"};
    for (const char *row : mail)
        m_server.execute(QStringLiteral("insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, "
                                        "IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN) values ") +
                         QString::fromLatin1(row).arg(m_userId));
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
}

void TestUserRightsLoad::init()
{
    m_client = std::make_unique<TTestWorkstation>(m_server);
    m_client->info.Port = m_proxy->port();
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(QStringLiteral("SOFIA"), TTestOffice::demoPassword())));
    m_form = std::make_unique<TVellGlobF>();
    m_client->info.Appl_GlobalsForm = m_form.get();
    Appl_Info = &m_client->info;
    m_proxy->clear();
}

void TestUserRightsLoad::cleanup()
{
    Appl_Info = nullptr;
    m_form.reset();
    m_client.reset();
}

void TestUserRightsLoad::reloadFillsTheRights()
{
    const TVell_UserReload reload = Vell_ReLoad_CurrUser(*m_form, m_client->dm, m_client->user, false, false);
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QCOMPARE(m_client->user.User_Role, 12);
    QCOMPARE(m_client->user.User_DeptID, 3);
    QCOMPARE(m_client->user.User_Name, QStringLiteral("Σοφία Νικολάου"));
    QCOMPARE(m_client->user.User_Diakr, Uni_UpperCase(u"sofia"));
    // The role's 1/1/1/0 on cases replaced by the user's row; the fees at the
    // role's level; the user's row for a selection outside the catalogue,
    // which the role lacks, grants nothing.
    int query = -1, insert = -1, update = -1, del = -1;
    Perm_GetRightLevels(34, query, insert, update, del);
    QCOMPARE((QList<int>{query, insert, update, del}), (QList<int>{1, 0, 0, 0}));
    QCOMPARE(Perm_QueryLevel(100003), 0);
    QCOMPARE(Perm_QueryLevel(199999), -1);
    QVERIFY(Perm_Allowed(9) && Perm_InsertAllowed(9));
    QCOMPARE(m_form->CurrUserRights.Role_Restriction_ForStdFields, QStringLiteral("CASE|YP_BEGDATE|0|0"));
    const QList<TStandardFieldObject> &caseFields = m_form->CurrUserRights.CurrUser_Std_YpFields;
    QCOMPARE(caseFields.size(), 2);
    QVERIFY(caseFields[0].permit_show && caseFields[0].permit_edit);   // YP_KOD by the user's line
    QVERIFY(!caseFields[1].permit_show && !caseFields[1].permit_edit); // YP_BEGDATE by the role's
    QCOMPARE(DbReadString(*m_form->DbIniT, QStringLiteral("LG_MAIN"), QStringLiteral("CALC_VAT_PC"), QString()),
             QStringLiteral("24"));
    QCOMPARE(DbIni_UserID, m_userId);
    QCOMPARE(reload.unreadIEmails, 1); // the unsent message does not count
    QVERIFY(reload.maxRecs.isEmpty());
}

void TestUserRightsLoad::rowLimitsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<int>("cases");
    QTest::newRow("local") << false << 2000;
    QTest::newRow("remote") << true << 500;
}

void TestUserRightsLoad::rowLimitsOnlyWhenAsked()
{
    QFETCH(bool, remote);
    QFETCH(int, cases);
    const TVell_UserReload reload = Vell_ReLoad_CurrUser(*m_form, m_client->dm, m_client->user, remote, true);
    // The role holds every limit of the catalogue, 0 (no limit) but for cases.
    QCOMPARE(reload.maxRecs.size(), 10);
    QCOMPARE(reload.maxRecs.value(120001), cases);
    QCOMPARE(reload.maxRecs.value(120202), 0);
}

QTEST_GUILESS_MAIN(TestUserRightsLoad)
#include "tst_UserRightsLoad.moc"
