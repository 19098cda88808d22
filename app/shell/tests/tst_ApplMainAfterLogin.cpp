#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <CxLocals.h>
#include <Oxal_DateTime.h>
#include <Oxal_GridTexts.h>
#include <OxalGlobals.h>
#include <Oxal_DebugFormF.h>
#include <Oxal_IniFiles.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplMain.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Routes.h>

#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>

#include <QAction>
#include <QApplication>
#include <Oxal_FormF.h>

using namespace Qt::StringLiterals;

namespace {

const QString testUser = u"STATHIS"_s;
const QString testPassword = u"stathis-12"_s;
constexpr int TestRole = 5;

} // namespace

// The main window after a real login: what the user's rights and the
// installation let it show, the due actions at the first login of a day and
// the unread internal mail.
class TestApplMainAfterLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void debugToolsByRights_data();
    void debugToolsByRights();
    void sqlDebuggerOpensTheDebugForm();
    void ownLedgerMoves_data();
    void ownLedgerMoves();
    void demoUsersSeeDifferentMenus_data();
    void demoUsersSeeDifferentMenus();
    void collectionDepartmentReachesItsWork();
    void loginGivesTheDepartmentAndTheMenu();
    void refusedShortcutSaysSo();
    void dueActionsAtLogin_data();
    void dueActionsAtLogin();
    void dueActionsFromTheUserSettings();
    void unreadMailPanel();

private:
    // A user of role 5 with the given rights of the role: selection, query level.
    int addRoleUser(const QList<std::pair<int, int>> &rights);
    // The program starts and logs in; `prepare` runs once the start-up has
    // set the program up, before it connects.
    bool logIn(const QString &name, const QString &password, const std::function<void()> &prepare = {});
    TVellApplMainF *main() const { return qobject_cast<TVellApplMainF *>(Appl_Info->MainForm); }
    QAction *action(const QString &name) const { return main()->Action(name); }

    // One office for the class; each test starts the program afresh.
    std::unique_ptr<TShellTestEnv> m_env;
    QStringList m_calls;
    QString m_user;
};

void TestApplMainAfterLogin::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(m_env->startServer());
}

void TestApplMainAfterLogin::cleanupTestCase()
{
    m_env.reset();
}

void TestApplMainAfterLogin::init()
{
    QFile::remove(m_env->applIniName());
    m_env->knowServer();
}

void TestApplMainAfterLogin::cleanup()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_calls.clear();
}

int TestApplMainAfterLogin::addRoleUser(const QList<std::pair<int, int>> &rights)
{
    TTestOffice &server = m_env->server;
    static int users = 0;
    m_user = testUser + QString::number(++users);
    const int user = server.addUser(m_user, testPassword);
    server.execute(u"update or insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME) "
                   "values (?, 'Συνεργάτες', 'ΣΥΝΕΡΓΑΤΕΣ') matching (ROLE_ID)"_s,
                   {TestRole});
    server.execute(u"delete from T_ROLE_SELECTIONS where RSE_ROLE_ID = ?"_s, {TestRole});
    server.execute(u"update T_USERS set USR_ROLE = ?, USR_NAME = 'Στάθης Μιχαήλ' where USR_ID = ?"_s, {TestRole, user});
    for (const auto &[selection, level] : rights) {
        server.execute(u"update or insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (?, 'Δικαίωμα') matching (SEL_ID)"_s,
                       {selection});
        server.execute(u"insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY) "
                       "values (gen_id(GEN_RSE_ID, 1), ?, ?, ?)"_s,
                       {TestRole, selection, level});
    }
    return user;
}

bool TestApplMainAfterLogin::logIn(const QString &name, const QString &password, const std::function<void()> &prepare)
{
    Shell_AnswerLoginWith(name, password);
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    // The first start's word about the new settings folders.
    m_env->recorder->clear();
    if (prepare)
        prepare();
    return Vell_StartUpSteps() && main();
}

void TestApplMainAfterLogin::debugToolsByRights_data()
{
    QTest::addColumn<int>("feeLevel");
    QTest::addColumn<bool>("debugRight");
    QTest::addColumn<bool>("freeSql");
    QTest::addColumn<bool>("tools");
    QTest::newRow("amounts shown, debug right") << 10 << true << true << true;
    QTest::newRow("amounts shown, no debug right") << 10 << false << true << false;
    QTest::newRow("level 9, debug right") << 9 << true << false << false;
}

void TestApplMainAfterLogin::debugToolsByRights()
{
    QFETCH(int, feeLevel);
    QFETCH(bool, debugRight);
    QFETCH(bool, freeSql);
    QFETCH(bool, tools);
    QList<std::pair<int, int>> rights{{100003, feeLevel}};
    if (debugRight)
        rights.append({100042, 1});
    addRoleUser(rights);
    QVERIFY(logIn(m_user, testPassword));
    QCOMPARE(User_Info->User_Role, TestRole);
    QCOMPARE(main()->DoFreeSQLL->isVisible(), freeSql);
    for (const QString &name : {u"DoDebugL"_s, u"DoScriptL"_s, u"DoEditApplScriptInMenuL"_s}) {
        QCOMPARE(action(name)->isVisible(), tools);
        QCOMPARE(action(name)->isEnabled(), tools);
    }
    // Not an administrator: no tool box.
    QVERIFY(!action(u"DoToolBoxL"_s)->isVisible());
}

// The tools' action opens the one debug form, and again brings it forward.
void TestApplMainAfterLogin::sqlDebuggerOpensTheDebugForm()
{
    addRoleUser({{100003, 10}, {100042, 1}});
    QVERIFY(logIn(m_user, testPassword));
    action(u"DoDebugL"_s)->trigger();
    action(u"DoDebugL"_s)->trigger();
    TOxalArrayOfForm forms;
    QCOMPARE(Get_OpenWindowsByKind(TOxalDebugFormF::WindowKind, forms), 1);
    QVERIFY(qobject_cast<TOxalDebugFormF *>(forms.constFirst()));
    QCOMPARE(m_env->recorder->count(), 0);
}

void TestApplMainAfterLogin::ownLedgerMoves_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no account") << 0 << u"Ατομικές Κινήσεις: Μ.Ο. Λογ/σμός Ταμείου"_s;
    QTest::newRow("the cash account") << 1 << u"Ατομικές Κινήσεις: Ταμείο"_s;
}

void TestApplMainAfterLogin::ownLedgerMoves()
{
    QFETCH(int, account);
    QFETCH(QString, caption);
    const int user = addRoleUser({});
    m_env->server.execute(u"update T_USERS set USR_LGACC = ? where USR_ID = ?"_s, {account, user});
    QVERIFY(logIn(m_user, testPassword));
    QAction *ownMoves = action(u"OneLGMovesL"_s);
    QCOMPARE(ownMoves->text(), caption);
    // The installation's step comes after the user's, and wins.
    QVERIFY(ownMoves->isEnabled());
    QVERIFY(ownMoves->isVisible());
}

void TestApplMainAfterLogin::demoUsersSeeDifferentMenus_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("lawyer");
    QTest::newRow("a lawyer") << u"giorgos"_s << true;
    QTest::newRow("the secretary") << u"sofia"_s << false;
}

void TestApplMainAfterLogin::demoUsersSeeDifferentMenus()
{
    QFETCH(QString, user);
    QFETCH(bool, lawyer);
    QVERIFY(logIn(user, TTestOffice::demoPassword()));
    QCOMPARE(action(u"DoBackUpL"_s)->isVisible(), lawyer);
    QCOMPARE(main()->DoFreeSQLL->isVisible(), lawyer);
    QCOMPARE(Perm_QueryAllowed(26), lawyer);
    QCOMPARE(Perm_QueryAllowed(100010), lawyer);
    // The moves of every account and their prints need the query right on the ledger's moves.
    for (const QString &name : {u"GetLGMovesL"_s, u"PrLGMovesL"_s})
        QCOMPARE(action(name)->isVisible(), lawyer);
    // What the installation shows to everyone.
    for (const QString &name : {u"StudyTimeSynL"_s, u"SetOfCasesL"_s, u"DisplayDiaryL"_s})
        QVERIFY2(action(name)->isVisible() && action(name)->isEnabled(), qPrintable(name));
    QCOMPARE(action(u"DoChronoL"_s)->text(), u"Χρονoμετρητές"_s);
}

// Sofia of the collection department, a secretary by her role, reaches the
// collection's commands and writes the debtors' property.
void TestApplMainAfterLogin::collectionDepartmentReachesItsWork()
{
    QVERIFY(logIn(u"sofia"_s, TTestOffice::demoPassword()));
    for (const QString &name : {u"DoCasesPartL"_s, u"AssignCaseSet2UserL"_s, u"DoDisplayCollProcessL"_s,
                                u"DoDispColl_SpecMovesL"_s, u"CollSettingsL"_s, u"DoAllYpCollectionL"_s})
        QVERIFY2(action(name)->isVisible() && action(name)->isEnabled(), qPrintable(name));
    for (const int table : {63, 64}) {
        bool query = false, insert = false, update = false, remove = true;
        Perm_GetRights(table, query, insert, update, remove);
        QVERIFY(query && insert && update && !remove);
    }
    QVERIFY(Perm_Allowed(100018));
    // The rest of her role stays as it was.
    QVERIFY(!action(u"DoBackUpL"_s)->isVisible());
}

// The login keeps the condition of the user's department for the searches,
// and a main window that has lost its menu gets it back.
void TestApplMainAfterLogin::loginGivesTheDepartmentAndTheMenu()
{
    QVERIFY(logIn(u"sofia"_s, TTestOffice::demoPassword(), [this] { main()->MM->setVisible(false); }));
    QVERIFY(User_Info->User_DeptID > 0);
    QCOMPARE(User_Info->User_OmasRootSQL, u"03"_s);
    QVERIFY(main()->MM->isVisibleTo(main()));
    QCOMPARE(main()->menuWidget(), main()->MM);
}

// A user whose rights refuse the commands behind the collection's short-cuts
// is told so at each of them, and nothing opens.
void TestApplMainAfterLogin::refusedShortcutSaysSo()
{
    addRoleUser({});
    QVERIFY(logIn(m_user, testPassword));
    // The recorder made for this start-up came before its forerunner went,
    // and the forerunner's going put the alert box back: one recorder, alone.
    m_env->recorder.reset();
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    main()->showNormal();
    main()->activateWindow();
    QApplication::setActiveWindow(main());
    QVERIFY(QTest::qWaitForWindowActive(main(), 60000));
    const auto openForms = [this] { return main()->findChildren<TOxalFormF *>().size(); };
    const qsizetype forms = openForms();
    const QList<std::tuple<Qt::Key, Qt::KeyboardModifiers, QString>> keys{
        {Qt::Key_F10, Qt::ControlModifier, u"Έλεγχος Κινήσεων Υποθέσεων Collection"_s},
        {Qt::Key_F10, Qt::ShiftModifier, u"Εξέλιξη Είσπραξης Υποθέσεων"_s}};
    for (const auto &[key, modifiers, caption] : keys) {
        const int messages = m_env->recorder->count();
        QTest::keyClick(main(), key, modifiers);
        QTRY_COMPARE_WITH_TIMEOUT(m_env->recorder->count(), messages + 1, 60000);
        QVERIFY2(m_env->recorder->last().text.contains(caption), qPrintable(m_env->recorder->last().text));
        QVERIFY(m_env->recorder->last().text.contains(u"δικαίωμα"_s));
        QCOMPARE(openForms(), forms);
    }
}

void TestApplMainAfterLogin::dueActionsAtLogin_data()
{
    QTest::addColumn<bool>("autoDisplay");
    QTest::addColumn<bool>("always");
    QTest::addColumn<int>("lastRunDaysAgo"); // -1: never ran
    QTest::addColumn<bool>("opens");
    QTest::newRow("on, once a day, ran today") << true << false << 0 << false;
    QTest::newRow("on, once a day, ran yesterday") << true << false << 1 << true;
    QTest::newRow("on, once a day, first run ever") << true << false << -1 << true;
    QTest::newRow("on, always, ran today") << true << true << 0 << true;
    QTest::newRow("off, ran yesterday") << false << false << 1 << false;
    QTest::newRow("off, always") << false << true << 1 << false;
}

void TestApplMainAfterLogin::dueActionsAtLogin()
{
    QFETCH(bool, autoDisplay);
    QFETCH(bool, always);
    QFETCH(int, lastRunDaysAgo);
    QFETCH(bool, opens);
    if (lastRunDaysAgo >= 0) {
        TOxalIniFile appl(m_env->applIniName());
        appl.WriteDateTime(u"INSTALL_INFO"_s, u"LastOkRun"_s, Oxal_Now() - lastRunDaysAgo);
    }
    QVERIFY(logIn(TTestOffice::adminUser(), TTestOffice::adminPassword(), [&] {
        // The start reads them from the user's settings file, which keeps
        // what an earlier start wrote.
        TOxalIniFile user(Appl_Info->FilesInfo->Local_IniFName);
        user.WriteBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispEnerg"_s, autoDisplay);
        user.WriteBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispAlways"_s, always);
        Vell_ApplInfo->Registry->Routes.Records.Vell_AutoShowCurrEnerg.Fill([this] { m_calls << u"due actions"_s; });
    }));
    QCOMPARE(m_calls, opens ? QStringList{u"due actions"_s} : QStringList());
    // Nothing is said of a feature that did not ask to be opened by hand.
    QCOMPARE(m_env->recorder->count(), 0);
}

// The user's settings file switches the display on and gives its day counts.
void TestApplMainAfterLogin::dueActionsFromTheUserSettings()
{
    QVERIFY(logIn(TTestOffice::adminUser(), TTestOffice::adminPassword(), [&] {
        TOxalIniFile user(Appl_Info->FilesInfo->Local_IniFName);
        user.WriteBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispEnerg"_s, true);
        user.WriteBool(u"AUTO_START_CURR_ENERG"_s, u"On_LoginDispAlways"_s, true);
        user.WriteInteger(u"AUTO_START_CURR_ENERG"_s, u"DateOffSet2"_s, 0);
        CxLocals_Init_Language(2);
        Vell_ApplInfo->Registry->Routes.Records.Vell_AutoShowCurrEnerg.Fill([this] {
            m_calls << u"due actions"_s << Oxal_GridText(TOxalGridText::NavigatorRecordCounter);
        });
    }));
    // The list opened at login counts its rows in the display language.
    QCOMPARE(m_calls, (QStringList{u"due actions"_s, u"[RecordIndex] α/ [RecordCount]"_s}));
    const TAutoTimerInfo &display = Vell_ApplInfo->AutoTimer_Info;
    QVERIFY(!display.AutoDispEkkr);
    QCOMPARE(display.EnDate1, 3);
    QCOMPARE(display.EnDate2, 0);
    QCOMPARE(display.LimDate1, 3);
    QCOMPARE(display.LimDate2, 15);
}

void TestApplMainAfterLogin::unreadMailPanel()
{
    const int user = addRoleUser({});
    TTestOffice &server = m_env->server;
    server.execute(u"delete from T_INTEMAILS_DET"_s);
    server.execute(u"delete from T_INTERNAL_EMAILS"_s);
    server.execute(u"insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_DESCR, IEMAIL_SENT) values (1, 'Προθεσμία', 1)"_s);
    for (int row = 1; row <= 3; ++row)
        server.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER) values (?, 1, ?)"_s,
                       {row, user});
    // Read, hidden or for someone else: not counted.
    server.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_WHEN_READEN) "
                   "values (4, 1, ?, current_timestamp)"_s,
                   {user});
    server.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_HIDDEN) "
                   "values (5, 1, ?, 1)"_s,
                   {user});
    server.execute(u"insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER) values (6, 1, 1)"_s);
    QVERIFY(logIn(m_user, testPassword, [this] {
        Vell_ApplInfo->Registry->Routes.Communication.Vell_NotifyUnreadIEmails.Fill(
            [this](int unread) { m_calls << u"notice %1"_s.arg(unread); });
    }));
    const TOxalHTMLStatusPanel *panel = main()->SBar2->Panels().Items(TVell_BaseMainF::IEmailsPanel);
    QCOMPARE(panel->Hint(), u"Υπάρχουν  3 αδιάβαστα μηνύματα!<br>(Κάντε κλικ εδώ γιά να τα διαβάσετε...)"_s);
    QCOMPARE(panel->Color(), TOxalColor(0x0000FF));
    QCOMPARE(m_calls, QStringList{u"notice 3"_s});

    server.execute(u"update T_INTEMAILS_DET set IEMAILDET_WHEN_READEN = current_timestamp"_s);
    Vell_DM()->Check_for_New_IEmails();
    QCOMPARE(panel->Hint(), u"Ηλεκτρονικό Ταχυδρομείο Εφαρμογής"_s);
    QCOMPARE(panel->Color(), OxalSystemColor(scBtnFace));
}

QTEST_MAIN(TestApplMainAfterLogin)
#include "tst_ApplMainAfterLogin.moc"
