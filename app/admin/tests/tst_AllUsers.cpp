// The users list on the offscreen platform against a real server of the demo
// office: which users each state of the box lists, the role names, built-in
// users refused, an open card brought forward and the print asked for the
// users shown.

#include "AdminTestWindows.h"

#include <Oxal_TableImage.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_AdminKinds.h>
#include <Vell_AllUsersF.h>
#include <Vell_PrExAUserF.h>
#include <Vell_Routes.h>
#include <Vell_SetupAdmin.h>
#include <Vell_UsersRight.h>
#include <Oxal_FrameworkTexts.h>
#include <Tavrion_TestRights.h>

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int activeUser = 9201;
constexpr int formerUser = 9202;
constexpr int builtInUser = -7;

} // namespace

class TestAllUsers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void usersOfEachState_data();
    void usersOfEachState();
    void listShowsRoleNamesUnderItsCaption();
    void builtInUserLoggedInIsListedButNotOpened();
    void openCardComesForward();
    void printAsksForTheUsersShown_data();
    void printAsksForTheUsersShown();
    void withoutTheRightNothingOfTheUsersOpens_data();
    void withoutTheRightNothingOfTheUsersOpens();

private:
    TVell_AllUsersF *openList();
    // The listed user's values of `fields`, or none when he is not listed.
    QList<QVariant> listedUser(TVell_AllUsersF *list, int user, const QStringList &fields);
    void addUser(int id, const QString &name, int role, const QString &active);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
};

void TestAllUsers::addUser(int id, const QString &name, int role, const QString &active)
{
    m_office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_ACT, "
                     "USR_USER_INS, USR_USER_UPD) values (?, ?, ?, ?, ?, ?, 1, 1)"_s,
                     {id, name, name.toUpper(), role, u"u%1"_s.arg(id), active});
}

void TestAllUsers::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    addUser(activeUser, u"Άλκηστις Δοκιμή"_s, 12, u"+"_s);
    addUser(formerUser, u"Πρώην Δοκιμή"_s, 11, u"-"_s);
    addUser(builtInUser, u"Ενσωματωμένος"_s, 1, u"+"_s);
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    m_desk->info.Appl_Level = 600;
    Vell_SetupAdmin(*m_desk->info.Registry);
}

void TestAllUsers::cleanupTestCase()
{
    m_desk.reset();
    m_office.execute(u"delete from T_USERS where USR_ID in (?, ?, ?)"_s, {activeUser, formerUser, builtInUser});
}

void TestAllUsers::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
}

void TestAllUsers::cleanup()
{
    Test_DiscardWindowsOfKinds({VellKind_AllUsers, VellKind_OneUser, TVell_PrExAUserF::WindowKind});
}

TVell_AllUsersF *TestAllUsers::openList()
{
    m_desk->info.Registry->Routes.Administration.Vell_ShowAllUsers.Run(u"Χειριστές"_s);
    auto *list = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0));
    if (list)
        (void)QTest::qWaitForWindowExposed(list, 60000);
    return list;
}

QList<QVariant> TestAllUsers::listedUser(TVell_AllUsersF *list, int user, const QStringList &fields)
{
    const int id = list->VQ->fieldIndex(u"USR_ID"_s);
    for (int row = 0; row < list->VQ->recordCount(); ++row) {
        if (list->VQ->valueAt(row, id).toInt() != user)
            continue;
        QList<QVariant> values;
        for (const QString &field : fields)
            values << list->VQ->valueAt(row, list->VQ->fieldIndex(field));
        return values;
    }
    return {};
}

void TestAllUsers::usersOfEachState_data()
{
    QTest::addColumn<bool>("onlyActive");
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("listed");
    QTest::newRow("active, box ticked") << true << activeUser << true;
    QTest::newRow("inactive, box ticked") << true << formerUser << false;
    QTest::newRow("inactive, box cleared") << false << formerUser << true;
    QTest::newRow("built-in, box ticked") << true << builtInUser << false;
    QTest::newRow("built-in, box cleared") << false << builtInUser << false;
}

void TestAllUsers::usersOfEachState()
{
    QFETCH(bool, onlyActive);
    QFETCH(int, user);
    QFETCH(bool, listed);
    TVell_AllUsersF *list = openList();
    QVERIFY(list);
    QVERIFY(list->OnlyActiveOn->Checked());
    if (!onlyActive)
        QTest::keyClick(list->OnlyActiveOn, Qt::Key_Space);
    QCOMPARE(list->OnlyActiveOn->Checked(), onlyActive);
    QCOMPARE(!listedUser(list, user, {u"USR_NAME"_s}).isEmpty(), listed);
    const QString condition = onlyActive ? u"USR_ID > 0 and USR_ACT = '+'"_s : u"USR_ID > 0"_s;
    QCOMPARE(list->RecCount,
             m_office.query(u"select count(*) from T_USERS where "_s + condition).rows.at(0).at(0).toInt());
}

void TestAllUsers::listShowsRoleNamesUnderItsCaption()
{
    TVell_AllUsersF *list = openList();
    QVERIFY(list);
    QCOMPARE(list->windowTitle().trimmed(), u"Χειριστές Εφαρμογής"_s);
    QCOMPARE(list->IniSection, u"USERS_CATALOG"_s);
    QCOMPARE(list->LayoutName(), u"USERS_GRID"_s);
    QVERIFY(list->LayoutFile().endsWith(u"Users_Grid.dat"_s));
    QVERIFY(list->InsertL->isEnabled());
    QCOMPARE(list->View1->columnByFieldName(u"USR_ID"_s)->caption, u"ID"_s);
    // Every column reads inside the grid, opened for the first time and again
    // after the list was closed narrower.
    for (int opening = 0; opening < 2; ++opening) {
        QVERIFY(QTest::qWaitForWindowExposed(list, 60000));
        const QHeaderView *columns = list->View1->table()->horizontalHeader();
        for (int section = 0; section < columns->count(); ++section)
            if (!columns->isSectionHidden(section))
                QVERIFY2(columns->sectionViewportPosition(section) + columns->sectionSize(section)
                             <= columns->viewport()->width(),
                         qPrintable(columns->model()->headerData(section, Qt::Horizontal).toString()));
        if (opening == 0) {
            list->SetClientSize(400, list->height());
            QTest::keyClick(list, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!Find_WindowForm(VellKind_AllUsers, 0), 60000);
            list = openList();
            QVERIFY(list);
        }
    }
    QCOMPARE(listedUser(list, activeUser, {u"USR_NAME"_s, u"ROLE_NAME"_s}),
             (QList<QVariant>{u"Άλκηστις Δοκιμή"_s, u"Γραμματεία"_s}));
    // Sorted by the upper-cased name.
    const int name = list->VQ->fieldIndex(u"USR_NAME"_s);
    for (int row = 1; row < list->VQ->recordCount(); ++row)
        QVERIFY(list->VQ->valueAt(row - 1, name).toString().toUpper()
                <= list->VQ->valueAt(row, name).toString().toUpper());
}

void TestAllUsers::builtInUserLoggedInIsListedButNotOpened()
{
    // The statement lists whoever is logged in; the desk's login stands in
    // for the built-in one while the list reads.
    const int loggedIn = User_Info->User_id;
    User_Info->User_id = builtInUser;
    TVell_AllUsersF *list = openList();
    User_Info->User_id = loggedIn;
    QVERIFY(list);
    QVERIFY(!listedUser(list, builtInUser, {u"USR_NAME"_s}).isEmpty());
    QVERIFY(list->VQ->locate(u"USR_ID"_s, builtInUser));
    TOxalMessageRecorder messages;
    list->OpenL->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν επιτρέπεται να αλλάξετε τις ιδιότητες του συγκεκριμένου χειριστή!\n"
                                   "Μπορείτε μόνο να αλλάξετε το Κωδικό Πρόσβασης του μέσω\n"
                                   "του μενού: [Θέση Εργασίας]\\[Αλλαγή Κωδικού Πρόσβασης]"_s);
    QCOMPARE(messages.last().buttons, QStringList{u"&ΟΚ"_s});
    QVERIFY(!Find_WindowForm(VellKind_OneUser, builtInUser));
}

void TestAllUsers::openCardComesForward()
{
    TVell_AllUsersF *list = openList();
    QVERIFY(list);
    auto *card = TOxalFormF::CreateMDI<TVell_FormF>(VellKind_OneUser, activeUser, true, false);
    card->show();
    list->BringToFront();
    QVERIFY(list->VQ->locate(u"USR_ID"_s, activeUser));
    TOxalMessageRecorder messages;
    list->OpenL->trigger();
    QCOMPARE(messages.count(), 0);
    TOxalArrayOfForm cards;
    QCOMPARE(Get_OpenWindowsByKind(VellKind_OneUser, cards), 1);
    QMdiSubWindow *frame = Admin_MdiFrame(card);
    QVERIFY(frame && frame->mdiArea());
    QCOMPARE(frame->mdiArea()->activeSubWindow(), frame);
}

void TestAllUsers::printAsksForTheUsersShown_data()
{
    QTest::addColumn<bool>("onlyActive");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("caption");
    QTest::newRow("active") << true << u"USR_ACT='+' and USR_ID>0"_s << u"Eκτύπωση Ενεργών Χειριστών"_s;
    QTest::newRow("all") << false << u"USR_ID>0"_s << u"Eκτύπωση Χειριστών"_s;
}

void TestAllUsers::printAsksForTheUsersShown()
{
    QFETCH(bool, onlyActive);
    QFETCH(QString, condition);
    QFETCH(QString, caption);
    TVell_AllUsersF *list = openList();
    QVERIFY(list);
    if (!onlyActive)
        QTest::keyClick(list->OnlyActiveOn, Qt::Key_Space);
    auto &route = m_desk->info.Registry->Routes.Administration.Vell_ShowUserPrint;
    QString askedCondition;
    QString askedCaption;
    route.Fill([&](const QString &Condition, const QString &Caption) {
        askedCondition = Condition;
        askedCaption = Caption;
    });
    list->PrintL->trigger();
    route.Clear();
    QCOMPARE(askedCondition, condition);
    QCOMPARE(askedCaption, caption);
}

QTEST_MAIN(TestAllUsers)
// The server gives the users' rows only to the right on the users: without
// it the list, a card and the print don't open, and each says why.
void TestAllUsers::withoutTheRightNothingOfTheUsersOpens_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("the list") << int(VellKind_AllUsers);
    QTest::newRow("a card") << int(VellKind_OneUser);
    QTest::newRow("the print") << int(TVell_PrExAUserF::WindowKind);
}

void TestAllUsers::withoutTheRightNothingOfTheUsersOpens()
{
    QFETCH(int, kind);
    Test_SetFunctionRight(*m_desk->globals->PermT, Vell_UsersSelection, false);
    const auto restored = qScopeGuard([this] { Test_SetFunctionRight(*m_desk->globals->PermT, Vell_UsersSelection, true); });
    TVell_AdministrationRoutes &routes = m_desk->info.Registry->Routes.Administration;
    TOxalMessageRecorder messages;
    if (kind == VellKind_AllUsers)
        routes.Vell_ShowAllUsers.Run(u"Χειριστές"_s);
    else if (kind == VellKind_OneUser)
        m_desk->info.Registry->ShowWindow(VellKind_OneUser, activeUser);
    else
        Vell_ShowUserPrint(u"USR_ID>0"_s, u"Εκτύπωση Χειριστών"_s);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, Oxal_Texts.common.noRightsForAction);
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(kind, open), 0);
}

#include "tst_AllUsers.moc"
