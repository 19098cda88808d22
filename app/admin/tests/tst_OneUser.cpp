// The user card on the offscreen platform against a real server of the demo
// office, opened by the administrator: a new user stored under the
// generator's ID who then logs in, the entries refused in order, deletions
// refused or done, and a changed password or role that the server applies
// to the user's open client at once.

#include "AdminTestQuery.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <OxalRightsGrid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Vell_UserEnTypesPage.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AUserF.h>
#include <Vell_AdminKinds.h>
#include <Vell_AllRolesF.h>
#include <Vell_AllUsersF.h>
#include <Vell_DataMod.h>
#include <Vell_SetupAdmin.h>
#include <Vell_UserFieldsPage.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int probeUser = 35001;
constexpr int secretaries = 12;
const QString probeName = u"Δοκιμαστικός Χειριστής"_s;

} // namespace

class TestOneUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newUserStoredUnderTheGeneratorsID();
    void entriesRefused_data();
    void entriesRefused();
    void usedNameRefused_data();
    void usedNameRefused();
    void usedLoginNameRefused_data();
    void usedLoginNameRefused();
    void deletionsRefused_data();
    void deletionsRefused();
    void unusedUserDeletedWithHisRows();
    void changedPasswordEndsHisOtherLogin();
    void ownCardReloadsHisRights();
    void movedRoleFollowedByTheServer();
    void userFieldsAtLevel900();
    void listOpensTheCard();
    void newUsersRolePickerOpensInFront();
    void actionTypeListKeepsItsLayout();

private:
    TVell_AUserF *openCard(int user, bool edit);
    TVell_AUserF *newCard(int role, const QString &name, const QString &login, const QString &password);
    int count(const QString &sql, const QList<QVariant> &parameters = {});
    int userNamed(const QString &name);
    void setPassword(TVell_AUserF *card, const QString &first, const QString &second);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
};

void TestOneUser::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_USER_INS, "
                     "USR_USER_UPD) values (?, ?, ?, ?, 'PROBE', 0, 0)"_s,
                     {probeUser, probeName, Uni_UpperCase(probeName), secretaries});
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()));
    m_desk->info.Appl_Level = 600;
    Vell_SetupAdmin(*m_desk->info.Registry);
}

void TestOneUser::cleanupTestCase()
{
    m_desk.reset();
    m_office.execute(u"delete from T_USERS where USR_ID = ? or USR_NAME in ('Ελπίδα Δοκιμή', 'Άχρηστος Χειριστής')"_s,
                     {probeUser});
}

void TestOneUser::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_desk->info.Appl_Level = 600;
}

void TestOneUser::cleanup()
{
    Test_DiscardWindowsOfKinds({VellKind_AllUsers, VellKind_OneUser, VellKind_GetRole, VellKind_AllRoles});
}

int TestOneUser::count(const QString &sql, const QList<QVariant> &parameters)
{
    return m_office.query(sql, parameters).rows.at(0).at(0).toInt();
}

int TestOneUser::userNamed(const QString &name)
{
    return m_office.query(u"select coalesce(max(USR_ID), 0) from T_USERS where USR_NAME = ?"_s, {name}).rows.at(0).at(0).toInt();
}

TVell_AUserF *TestOneUser::openCard(int user, bool edit)
{
    Vell_OpenUserCard(user);
    auto *card = qobject_cast<TVell_AUserF *>(Find_WindowForm(VellKind_OneUser, user));
    if (!card)
        return nullptr;
    (void)QTest::qWaitForWindowExposed(card, 60000);
    if (edit)
        card->DoEnterEditL->trigger();
    return card;
}

void TestOneUser::setPassword(TVell_AUserF *card, const QString &first, const QString &second)
{
    if (!card->PasswOn->isChecked())
        card->PasswOn->click();
    card->PasswEd->setText(first);
    card->Passw2Ed->setText(second);
    card->Field_Edited(card->PasswEd);
}

// A new card with its role picked through the picker.
TVell_AUserF *TestOneUser::newCard(int role, const QString &name, const QString &login, const QString &password)
{
    TOxalMessageRecorder messages;
    Vell_OpenUserCard(TVell_OneRecF::NewRecordID);
    TOxalArrayOfForm cards;
    if (Get_OpenWindowsByKind(VellKind_OneUser, cards) != 1)
        return nullptr;
    auto *card = qobject_cast<TVell_AUserF *>(cards.at(0));
    auto *picker = qobject_cast<TVell_AllRolesF *>(Find_WindowForm(VellKind_GetRole, 0));
    if (!card || !picker || messages.count() != 1 || !messages.last().text.startsWith(u"Κατα την Δημιουργία Νέου Χειριστή<br>"_s))
        return nullptr;
    if (role) {
        if (!picker->VQ->locate(u"ROLE_ID"_s, role))
            return nullptr;
        picker->DoDispEditL->trigger();
    }
    card->usr_NAME->setText(name);
    card->DiakrEd->setText(login);
    card->PasswEd->setText(password);
    card->Passw2Ed->setText(password);
    card->Field_Edited(card->usr_NAME);
    return card;
}

void TestOneUser::newUserStoredUnderTheGeneratorsID()
{
    const int trainees = count(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Ασκούμενοι'"_s);
    TVell_AUserF *card = newCard(trainees, u"Ελπίδα Δοκιμή"_s, u"ELPIDA"_s, u"KAINOYRIO"_s);
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέα Εγγραφή Χειριστή "_s);
    QVERIFY(card->rec_id.toInt() < -99);
    QVERIFY(card->ActOn->isChecked() && card->ConnectOn->isChecked() && card->PasswOn->isChecked());
    QVERIFY(card->PasswEd->isEnabled() && card->PasswEd->echoMode() == QLineEdit::Password);
    QCOMPARE(card->RoleB->text(), u"Ασκούμενοι"_s);
    // A right of his own, different from the role's: a row under the temporary ID.
    const int cases = card->BasGr->GetIndexByIntID(34);
    QVERIFY(cases >= 0);
    QCOMPARE(card->BasGr->RightsArr.at(cases).BaseValues[3], 0);
    card->BasGr->RightsArr[cases].Values[3] = 1;
    card->Field_Edited(card->BasGr);
    Vell_ShowAllUsers();
    auto *list = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0));
    QVERIFY(list);
    const int before = count(u"select gen_id(GEN_USER_ID, 0) from RDB$DATABASE"_s);
    TOxalMessageRecorder messages;
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(messages.count(), 0);
    const int id = userNamed(u"Ελπίδα Δοκιμή"_s);
    QVERIFY2(list->VQ->locate(u"USR_ID"_s, id), "the open users list shows the stored user");
    QCOMPARE(id, before + 1);
    QCOMPARE(count(u"select gen_id(GEN_USER_ID, 0) from RDB$DATABASE"_s), id);
    QCOMPARE(card->windowTitle().trimmed(), u"Χειριστής: [%1] Ελπίδα Δοκιμή"_s.arg(id));
    QCOMPARE(count(u"select count(*) from T_USER_SELECTIONS where USE_USER_ID = ? and USE_SEL_ID = 34 and USE_I_DELETE = 1"_s,
                   {id}), 1);
    QCOMPARE(count(u"select count(*) from T_USER_SELECTIONS where USE_USER_ID = ?"_s, {id}), 1);
    QCOMPARE(m_office.query(u"select USR_ROLE, USR_ACT, USR_CONNECT, USR_UNAME, USR_USER_INS, USR_USRCAT1 from T_USERS "
                            "where USR_ID = ?"_s, {id}).rows.at(0),
             (QList<QVariant>{trainees, u"+"_s, u"+"_s, Uni_UpperCase(u"Ελπίδα Δοκιμή"_s), User_Info->User_id, 0}));
    QVERIFY(!card->PasswOn->isChecked());
    QCOMPARE(card->PasswEd->text(), TVell_AUserF::PasswordMask);
    TTestWorkstation elpida(m_office, u"PC-ELPIDA"_s);
    QCOMPARE(elpida.logIn(u"elpida"_s, u"kainoyrio"_s), id);
    // A user without the right is refused by the server; the password stays.
    TTestWorkstation sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(sofia.logIn(u"sofia"_s, TTestOffice::demoPassword())));
    QString error;
    QCOMPARE(Vell_Set_User_Password(sofia.dm, id, u"ALLOS1234"_s, error), TVell_DM::PasswordNotAllowed);
    m_desk->makeCurrent();
    TTestWorkstation again(m_office, u"PC-ELPIDA2"_s);
    QCOMPARE(again.logIn(u"elpida"_s, u"kainoyrio"_s), id);
}

void TestOneUser::entriesRefused_data()
{
    QTest::addColumn<bool>("withRole");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text");
    const QString length = u"Διακριτικό και ο Κωδικός Πρόσβασης\rπρέπει να έχουν μήκος από 4-15 και 4-32 χαρακτήρες ή ψηφία αντίστοιχα"_s;
    const QString mask = TVell_AUserF::PasswordMask;
    QTest::newRow("no role") << false << probeName << true << u"PROBE"_s << u"ABCD"_s << u"ABCD"_s
                             << u"Μη Ορισθείς Ρόλος:\rΕίναι υποχρεωτική η επιλογή κάποιου ρόλου για τον Χειριστή!"_s;
    QTest::newRow("empty name") << true << u"   "_s << true << u"PROBE"_s << u"ABCD"_s << u"ABCD"_s
                                << u"Κενό πεδίο Ονόματος..."_s;
    QTest::newRow("mask left") << true << probeName << true << u"PROBE"_s << mask << mask
                               << u"Δεν έχετε Συμπληρώσει Κωδικό Πρόσβασης..."_s;
    QTest::newRow("two passwords") << true << probeName << true << u"PROBE"_s << u"ABCD"_s << u"ABCE"_s
                                   << u"Ο Κωδικός Πρόσβασης είναι διαφορετικά συμπληρωμένος στα 2 πεδία!"_s;
    QTest::newRow("3-character password") << true << probeName << true << u"PROBE"_s << u"ABC"_s << u"ABC"_s << length;
    QTest::newRow("3-character login") << true << probeName << true << u"PRO"_s << u"ABCD"_s << u"ABCD"_s << length;
    QTest::newRow("4 characters pass") << true << probeName << true << u"PROB"_s << u"ABCD"_s << u"ABCD"_s << QString();
    QTest::newRow("not connecting checks neither") << true << probeName << false << u"P"_s << u"A"_s << u"B"_s
                                                   << QString();
}

void TestOneUser::entriesRefused()
{
    QFETCH(bool, withRole);
    QFETCH(QString, name);
    QFETCH(bool, connects);
    QFETCH(QString, login);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, text);
    m_office.execute(u"update T_USERS set USR_NAME = ?, USR_UNAME = ?, USR_DIAKR = 'PROBE', USR_CONNECT = '+' "
                     "where USR_ID = ?"_s, {probeName, Uni_UpperCase(probeName), probeUser});
    TVell_AUserF *card = openCard(probeUser, true);
    QVERIFY(card);
    QVERIFY(!card->PasswOn->isChecked() && !card->PasswEd->isEnabled());
    if (!withRole)
        card->RoleB->IntValue = 0;
    card->usr_NAME->setText(name);
    card->DiakrEd->setText(login);
    if (card->ConnectOn->isChecked() != connects)
        card->ConnectOn->click();
    setPassword(card, first, second);
    TOxalMessageRecorder messages;
    card->DoStoreRecL->trigger();
    if (text.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(card->Update_res, 1);
        QCOMPARE(m_office.query(u"select USR_DIAKR, USR_CONNECT from T_USERS where USR_ID = ?"_s, {probeUser}).rows.at(0),
                 (QList<QVariant>{Uni_UpperCase(login), connects ? u"+"_s : u"-"_s}));
        // Not connecting, the password is not sent: there is still none.
        QCOMPARE(count(u"select count(*) from T_USER_PASSWORDS where UPW_USER_ID = ?"_s, {probeUser}), connects ? 1 : 0);
        m_office.execute(u"delete from T_USER_PASSWORDS where UPW_USER_ID = ?"_s, {probeUser});
        return;
    }
    QCOMPARE(card->Update_res, TVell_OneRecF::InvalidDateResult);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, text);
    QCOMPARE(m_office.query(u"select USR_DIAKR from T_USERS where USR_ID = ?"_s, {probeUser}).rows.at(0).at(0).toString(),
             u"PROBE"_s);
}

void TestOneUser::usedNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("another accent") << u"Γιώργος Αντώνιου"_s << true;
    QTest::newRow("letter case") << u"γιώργος αντωνίου"_s << true;
    QTest::newRow("an apostrophe") << u"Ο'Κόνορ Δοκιμή"_s << false;
}

void TestOneUser::usedNameRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    TVell_AUserF *card = openCard(probeUser, true);
    QVERIFY(card);
    card->usr_NAME->setText(name);
    card->Field_Edited(card->usr_NAME);
    TOxalMessageRecorder messages;
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, refused ? TVell_OneRecF::InvalidDateResult : 1);
    QCOMPARE(messages.count(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(messages.last().text, u"To Ονοματεπώνυμο που δώσατε χρησιμοποιείται ήδη!\rΣυμπληρώστε κάποιο άλλο && "
                                       "ξαναδοκιμάστε!"_s);
}

void TestOneUser::usedLoginNameRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("an active user's") << u"giorgos"_s << true;
    QTest::newRow("an inactive user's") << u"palios"_s << true;
    QTest::newRow("nobody's") << u"probe2"_s << false;
}

// The short name is what the server knows a user by: one that another user
// holds, even one who no longer works here, is refused before anything is
// stored.
void TestOneUser::usedLoginNameRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    m_office.execute(u"update or insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_ACT, "
                     "USR_USER_INS, USR_USER_UPD) values (?, 'Παλιός Συνεργάτης', 'ΠΑΛΙΟΣ ΣΥΝΕΡΓΑΤΗΣ', ?, ?, '-', 0, 0) "
                     "matching (USR_ID)"_s,
                     {probeUser + 1, secretaries, Uni_UpperCase(u"palios"_s)});
    m_office.execute(u"update T_USERS set USR_DIAKR = 'PROBE' where USR_ID = ?"_s, {probeUser});
    TVell_AUserF *card = openCard(probeUser, true);
    QVERIFY(card);
    QApplication::setActiveWindow(card->window());
    card->DiakrEd->setFocus();
    card->DiakrEd->selectAll();
    QTest::keyClicks(card->DiakrEd, typed);
    TOxalMessageRecorder messages;
    QTest::keyClick(card->DiakrEd, Qt::Key_F12);
    QCOMPARE(card->Update_res, refused ? TVell_OneRecF::InvalidDateResult : 1);
    QCOMPARE(messages.count(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(messages.last().text, u"Το Διακριτικό που δώσατε χρησιμοποιείται ήδη από άλλον Χειριστή!\rΣυμπληρώστε "
                                       "κάποιο άλλο && ξαναδοκιμάστε!"_s);
    QCOMPARE(m_office.query(u"select USR_DIAKR from T_USERS where USR_ID = ?"_s, {probeUser}).rows.at(0).at(0).toString(),
             refused ? u"PROBE"_s : Uni_UpperCase(typed));
}

void TestOneUser::deletionsRefused_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("line");
    QTest::newRow("giorgos entered actions") << u"GIORGOS"_s << u"<br> <b>%1</b> εγγρ.Κιν.Υποθέσεων"_s;
    QTest::newRow("the protected user") << QString() << QString();
}

void TestOneUser::deletionsRefused()
{
    QFETCH(QString, login);
    QFETCH(QString, line);
    const int user = login.isEmpty() ? TVell_AUserF::ProtectedUser
                                     : count(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)});
    TVell_AUserF *card = openCard(user, false);
    QVERIFY(card);
    TOxalMessageRecorder messages;
    messages.queueAnswer(2); // go on after the warning
    messages.queueAnswer(2); // yes, delete
    card->DoDeleteL->trigger();
    QCOMPARE(messages.count(), 3);
    QCOMPARE(messages.messages().at(0).buttons, (QStringList{u"Ά&κυρο"_s, u"Συνεχίζω με Διαγραφή"_s}));
    if (login.isEmpty()) {
        QCOMPARE(messages.last().text, u"Η συγκεκριμένη εγγραφή δεν μπορεί να διαγραφεί!"_s);
    } else {
        const int actions = count(u"select count(*) from T_ENERG where EN_USER = ? or CR_USER = ? or UPD_USER = ?"_s,
                                  {user, user, user});
        QVERIFY(actions > 0);
        QVERIFY(messages.last().text.startsWith(u"Η Διαγραφή δεν επιτρέπεται:<br> Ο χειριστής συσχετίζεται ως "
                                                "περιεχόμενο ή ιστορικό στίς παρακάτω εγγραφές:"_s + line.arg(actions)));
    }
    QCOMPARE(count(u"select count(*) from T_USERS where USR_ID = ?"_s, {user}), 1);
}

void TestOneUser::unusedUserDeletedWithHisRows()
{
    TVell_AUserF *card = newCard(secretaries, u"Άχρηστος Χειριστής"_s, u"AXRISTOS"_s, u"AXRISTOS"_s);
    QVERIFY(card);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    const int id = userNamed(u"Άχρηστος Χειριστής"_s);
    m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                     "USE_I_UPDATE, USE_I_DELETE) values (0, ?, 34, 1, 1, 1, 1)"_s, {id});
    QCOMPARE(count(u"select count(*) from T_USER_PASSWORDS where UPW_USER_ID = ?"_s, {id}), 1);
    Vell_ShowAllUsers();
    auto *list = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0));
    QVERIFY(list && list->VQ->locate(u"USR_ID"_s, id));
    TOxalMessageRecorder messages;
    messages.queueAnswer(2);
    messages.queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(messages.count(), 2);
    for (const char *table : {"T_USERS where USR_ID", "T_USER_SELECTIONS where USE_USER_ID",
                              "T_USER_PASSWORDS where UPW_USER_ID"})
        QCOMPARE(count(u"select count(*) from "_s + QString::fromLatin1(table) + u" = ?"_s, {id}), 0);
    QVERIFY(!list->VQ->locate(u"USR_ID"_s, id));
}

void TestOneUser::changedPasswordEndsHisOtherLogin()
{
    m_office.execute(u"update T_USERS set USR_DIAKR = 'PROBE', USR_CONNECT = '+', USR_ACT = '+' where USR_ID = ?"_s,
                     {probeUser});
    TVell_AUserF *card = openCard(probeUser, true);
    QVERIFY(card);
    setPassword(card, u"PROBE-ONE"_s, u"PROBE-ONE"_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    TTestWorkstation probe(m_office, u"PC-PROBE"_s);
    QCOMPARE(probe.logIn(u"probe"_s, u"probe-one"_s), probeUser);
    m_desk->makeCurrent();
    setPassword(card, u"PROBE-TWO"_s, u"PROBE-TWO"_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    TOxalKbmClientQuery query;
    probe.dm.Assign_Queries({&query});
    query.setSQL(u"select count(*) from T_ROLES"_s);
    bool refused = false;
    try {
        TOxalMessageRecorder quiet;
        query.OxalOpen();
    } catch (const std::exception &) {
        refused = true;
    }
    QVERIFY(refused || !query.isActive());
    m_desk->makeCurrent();
    TTestWorkstation again(m_office, u"PC-PROBE2"_s);
    QCOMPARE(again.logIn(u"probe"_s, u"probe-two"_s), probeUser);
    m_desk->makeCurrent();
}

void TestOneUser::ownCardReloadsHisRights()
{
    TVell_AUserF *card = openCard(User_Info->User_id, true);
    QVERIFY(card);
    const QString name = User_Info->User_Name;
    User_Info->User_Name = u"stale"_s;
    User_Info->User_OmasRootSQL = u"stale"_s;
    card->Field_Edited(card->usr_NAME);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(User_Info->User_Name, name);
    QVERIFY(User_Info->User_OmasRootSQL != u"stale"_s);
}

// Giorgos of the lawyers deletes actions; moved to the secretaries, who may
// not, his open client is refused at once; moved back, it may again.
void TestOneUser::movedRoleFollowedByTheServer()
{
    const int giorgos = count(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(u"giorgos"_s)});
    QCOMPARE(count(u"select RSE_I_DELETE from T_ROLE_SELECTIONS where RSE_ROLE_ID = ? and RSE_SEL_ID = "
                   "(select TRG_SEL_ID from T_TABLE_RIGHTS where TRG_TABLE = 'T_ENERG')"_s, {secretaries}), 0);
    TTestWorkstation station(m_office, u"PC-GIORGOS"_s);
    QCOMPARE(station.logIn(u"giorgos"_s, TTestOffice::demoPassword()), giorgos);
    const auto deletesActions = [&station] { return Admin_DeletesActions(station.dm); };
    QVERIFY(deletesActions());
    m_desk->makeCurrent();
    TVell_AUserF *card = openCard(giorgos, true);
    QVERIFY(card);
    const int lawyers = card->RoleB->IntValue;
    for (const auto &[role, allowed] : {std::pair{secretaries, false}, std::pair{lawyers, true}}) {
        Appl_Info->Var_Arr[0] = role;
        Appl_Info->Var_Arr[1] = Get_RoleName_ByID(role);
        TOxalMessageRecorder asked;
        asked.queueAnswer(2);
        card->CallBack(nullptr, VellKind_GetRole, nullptr);
        QCOMPARE(asked.count(), 1);
        card->DoStoreRecL->trigger();
        QCOMPARE(card->Update_res, 1);
        QCOMPARE(deletesActions(), allowed);
        m_desk->makeCurrent();
    }
}

void TestOneUser::userFieldsAtLevel900()
{
    m_desk->info.Appl_Level = 900;
    const int eleni = count(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(u"demo"_s)});
    TVell_AUserF *card = openCard(eleni, true);
    QVERIFY(card);
    QVERIFY(card->DeptB->isVisibleTo(card));
    auto *idCard = card->FieldsPage->findChild<QLineEdit *>(u"V11001"_s);
    auto *rate = card->FieldsPage->findChild<TOxalNumEdit *>(u"V11201"_s);
    QVERIFY(idCard && rate);
    QStringList labels;
    for (const QLabel *label : card->FieldsPage->findChildren<QLabel *>())
        labels << label->text();
    QCOMPARE(labels, (QStringList{u"Α.Δ.Τ.:"_s, u"Ωριαία χρέωση:"_s}));
    QCOMPARE(idCard->text(), u"ΑΚ 482193"_s);
    QCOMPARE(rate->Value(), 120.0);
    idCard->setText(u"ΑΚ 000001 "_s);
    rate->SetValue(135.5);
    card->Field_Edited(idCard);
    card->DoStoreRecL->trigger();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(m_office.query(u"select USR_USRSTR1, USR_USRNUM1 from T_USERS where USR_ID = ?"_s, {eleni}).rows.at(0),
             (QList<QVariant>{u"ΑΚ 000001"_s, 135.5}));
    m_office.execute(u"update T_USERS set USR_USRSTR1 = 'ΑΚ 482193', USR_USRNUM1 = 120 where USR_ID = ?"_s, {eleni});
}

// The main window's users list opens the card of the chosen user; the former
// trainee is listed only with the box cleared.
void TestOneUser::listOpensTheCard()
{
    Vell_ShowAllUsers();
    auto *list = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0));
    QVERIFY(list);
    const int nikos = count(u"select USR_ID from T_USERS where USR_NAME = 'Νίκος Παπαδάκης'"_s);
    QVERIFY(!list->VQ->locate(u"USR_ID"_s, nikos));
    QTest::keyClick(list->OnlyActiveOn, Qt::Key_Space);
    QVERIFY(list->VQ->locate(u"USR_ID"_s, nikos));
    list->OpenL->trigger();
    auto *card = qobject_cast<TVell_AUserF *>(Find_WindowForm(VellKind_OneUser, nikos));
    QVERIFY(card);
    QCOMPARE(card->windowTitle().trimmed(), u"Χειριστής: [%1] Νίκος Παπαδάκης"_s.arg(nikos));
    QVERIFY(!card->ActOn->isChecked() && !card->ConnectOn->isChecked() && card->usr_NAME->isReadOnly());
    auto &route = m_desk->info.Registry->Routes.Administration.Vell_ShowUserPrint;
    QString asked;
    route.Fill([&](const QString &Condition, const QString &Caption) { asked = Condition + u'|' + Caption; });
    card->DoPrintL->trigger();
    route.Clear();
    QCOMPARE(asked, u" USR_ID=%1|Εκτύπωση Χειριστή: %1 - Νίκος Παπαδάκης "_s.arg(nikos));
}

// The list's "new" button opens the card and over it the role picker, which
// takes the keys: the card's own coming forward does not bury it.
void TestOneUser::newUsersRolePickerOpensInFront()
{
    QApplication::setActiveWindow(m_desk->main.get());
    Vell_ShowAllUsers();
    auto *list = qobject_cast<TVell_AllUsersF *>(Find_WindowForm(VellKind_AllUsers, 0));
    QVERIFY(list);
    QWidget *button = list->Buttons->widgetForAction(list->InsertL);
    QVERIFY(button && button->isVisible());
    TOxalMessageRecorder messages;
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Find_WindowForm(VellKind_GetRole, 0), 60000);
    auto *picker = Find_WindowForm(VellKind_GetRole, 0);
    QVERIFY(messages.count() == 1 && messages.last().text.startsWith(u"Κατα την Δημιουργία Νέου Χειριστή<br>"_s));
    QMdiArea *area = m_desk->main->MdiArea();
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow() && area->activeSubWindow()->widget() == picker, 60000);
    QVERIFY(picker->isActiveWindow());
    QVERIFY(picker->isAncestorOf(QApplication::focusWidget()));
}

// The widths the administrator gives the action-type list are the ones the
// next card shows.
void TestOneUser::actionTypeListKeepsItsLayout()
{
    TVell_AUserF *card = openCard(probeUser, false);
    QVERIFY(card);
    TOxalGridColumn *first = card->EnTypesPage->View6->column(0);
    QVERIFY(first);
    const int kept = first->width + 37;
    first->width = kept;
    card->DoExitL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(!Find_WindowForm(VellKind_OneUser, probeUser), 60000);
    card = openCard(probeUser, false);
    QVERIFY(card);
    QCOMPARE(card->EnTypesPage->View6->column(0)->width, kept);
}

QTEST_MAIN(TestOneUser)
#include "tst_OneUser.moc"
