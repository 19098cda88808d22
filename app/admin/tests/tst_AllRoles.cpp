// The roles catalogue and the role picker on the offscreen platform against
// a real server of the demo office: the user counts of each role, which roles
// are listed, an open card brought forward, and the picker handing the chosen
// role to its newest calling window.

#include "AdminTestWindows.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AdminKinds.h>
#include <Vell_AllRolesF.h>
#include <Vell_SetupAdmin.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int madeRole = 902;
constexpr int systemRole = -5;

// A card that asks for a role and keeps what the picker hands it.
class TRolesTestCaller : public TVell_FormF
{
public:
    void CallBack(TOxalFormF *, int What, void *) override
    {
        kind = What;
        role = Appl_Info->Var_Arr[0].toInt();
        name = Appl_Info->Var_Arr[1].toString();
    }

    int kind = 0;
    int role = 0;
    QString name;
};

} // namespace

class TestAllRoles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void rolesWithTheirUsers_data();
    void rolesWithTheirUsers();
    void systemRolesAreNotListed();
    void openCardComesForward();
    void pickerHandsTheRoleToItsNewestCaller();

private:
    TVell_AllRolesF *openCatalogue();
    // The role's row as the list shows it, or none.
    QList<QVariant> listedRole(TVell_AllRolesF *list, int role);
    bool focusRole(TVell_AllRolesF *list, int role);
    TRolesTestCaller *openCaller(int key);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
};

void TestAllRoles::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_office.execute(u"insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME) values (?, 'Δοκιμής', 'ΔΟΚΙΜΗΣ')"_s,
                     {madeRole});
    m_office.execute(u"insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME) values (?, 'Συστήματος', 'ΣΥΣΤΗΜΑΤΟΣ')"_s,
                     {systemRole});
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupAdmin(*m_desk->info.Registry);
}

void TestAllRoles::cleanupTestCase()
{
    m_desk.reset();
    m_office.execute(u"delete from T_ROLES where ROLE_ID in (?, ?)"_s, {madeRole, systemRole});
}

void TestAllRoles::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
}

void TestAllRoles::cleanup()
{
    Test_DiscardWindowsOfKinds({VellKind_AllRoles, VellKind_GetRole, VellKind_OneRole, VellKind_OneUser});
}

TVell_AllRolesF *TestAllRoles::openCatalogue()
{
    m_desk->info.Registry->Routes.Administration.Vell_ShowAllRoles.Run(u"Ρόλοι Χειριστών"_s);
    auto *list = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_AllRoles, 0));
    if (list)
        (void)QTest::qWaitForWindowExposed(list, 60000);
    return list;
}

QList<QVariant> TestAllRoles::listedRole(TVell_AllRolesF *list, int role)
{
    const int id = list->VQ->fieldIndex(u"ROLE_ID"_s);
    for (int row = 0; row < list->VQ->recordCount(); ++row) {
        if (list->VQ->valueAt(row, id).toInt() != role)
            continue;
        QList<QVariant> values;
        for (const char *field : {"ROLE_NAME", "AROLE_ALL", "AROLE_ACT", "AROLE_NONACT"})
            values << list->VQ->valueAt(row, list->VQ->fieldIndex(QString::fromLatin1(field)));
        return values;
    }
    return {};
}

bool TestAllRoles::focusRole(TVell_AllRolesF *list, int role)
{
    return list->VQ->locate(u"ROLE_ID"_s, role);
}

TRolesTestCaller *TestAllRoles::openCaller(int key)
{
    auto *caller = TOxalFormF::CreateMDI<TRolesTestCaller>(VellKind_OneUser, key, true, false);
    caller->show();
    return caller;
}

void TestAllRoles::rolesWithTheirUsers_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QList<QVariant>>("shown");
    QTest::newRow("lawyers") << 11 << QList<QVariant>{u"Δικηγόροι"_s, 2, 2, 0};
    QTest::newRow("secretaries") << 12 << QList<QVariant>{u"Γραμματεία"_s, 1, 1, 0};
    const int trainees = m_office.query(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Ασκούμενοι'"_s).rows.at(0).at(0).toInt();
    QTest::newRow("trainees, one gone") << trainees << QList<QVariant>{u"Ασκούμενοι"_s, 2, 1, 1};
    QTest::newRow("a role without users") << madeRole << QList<QVariant>{u"Δοκιμής"_s, 0, 0, 0};
}

void TestAllRoles::rolesWithTheirUsers()
{
    QFETCH(int, role);
    QFETCH(QList<QVariant>, shown);
    TVell_AllRolesF *list = openCatalogue();
    QVERIFY(list);
    QCOMPARE(list->windowTitle().trimmed(), u"Ρόλοι Χειριστών"_s);
    QCOMPARE(list->IniSection, u"ROLES_CATALOG"_s);
    // The demo user is a lawyer, who only sees the roles.
    QVERIFY(!list->DoInsertL->isEnabled());
    QList<QVariant> values = listedRole(list, role);
    QCOMPARE(values.size(), 4);
    QCOMPARE(values.at(0).toString(), shown.at(0).toString());
    for (int i = 1; i < 4; ++i)
        QCOMPARE(values.at(i).toInt(), shown.at(i).toInt());
}

void TestAllRoles::systemRolesAreNotListed()
{
    const QList<QList<QVariant>> system = m_office.query(u"select ROLE_ID from T_ROLES where ROLE_ID <= 0"_s).rows;
    QVERIFY(!system.isEmpty());
    TVell_AllRolesF *list = openCatalogue();
    QVERIFY(list);
    QVERIFY(!listedRole(list, 1).isEmpty());
    for (const QList<QVariant> &role : system)
        QVERIFY(listedRole(list, role.at(0).toInt()).isEmpty());
    QCOMPARE(list->RecCount, m_office.query(u"select count(*) from T_ROLES where ROLE_ID > 0"_s).rows.at(0).at(0).toInt());
}

void TestAllRoles::openCardComesForward()
{
    TVell_AllRolesF *list = openCatalogue();
    QVERIFY(list);
    auto *card = TOxalFormF::CreateMDI<TVell_FormF>(VellKind_OneRole, 12, true, false);
    card->show();
    list->BringToFront();
    QVERIFY(Admin_MdiFrame(list) && Admin_MdiFrame(list)->mdiArea()->activeSubWindow() == Admin_MdiFrame(list));
    QVERIFY(focusRole(list, 12));
    TOxalMessageRecorder messages;
    list->DoDispEditL->trigger();
    QCOMPARE(messages.count(), 0);
    TOxalArrayOfForm cards;
    QCOMPARE(Get_OpenWindowsByKind(VellKind_OneRole, cards), 1);
    QMdiSubWindow *frame = Admin_MdiFrame(card);
    QVERIFY(frame && frame->mdiArea());
    QCOMPARE(frame->mdiArea()->activeSubWindow(), frame);
}

void TestAllRoles::pickerHandsTheRoleToItsNewestCaller()
{
    TRolesTestCaller *first = openCaller(1);
    TRolesTestCaller *second = openCaller(2);
    TOxalMessageRecorder messages;
    Vell_SelectRole(first, u"Επιλέξτε τον ρόλο"_s);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Επιλέξτε τον ρόλο"_s);
    auto *picker = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_GetRole, 0));
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle().trimmed(), u"Διαθέσιμοι Ρόλοι Χειριστών"_s);
    QCOMPARE(picker->IniSection, u"SELECT_A_ROLE"_s);
    Vell_SelectRole(second, {});
    QCOMPARE(messages.count(), 1);
    QCOMPARE(Find_WindowForm(VellKind_GetRole, 0), picker);
    QVERIFY(focusRole(picker, 12));
    QPointer<TVell_AllRolesF> watched(picker);
    picker->DoDispEditL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched || !watched->isVisible());
    QCOMPARE(second->kind, VellKind_GetRole);
    QCOMPARE(second->role, 12);
    QCOMPARE(second->name, u"Γραμματεία"_s);
    QCOMPARE(first->kind, 0);
}

QTEST_MAIN(TestAllRoles)
#include "tst_AllRoles.moc"
