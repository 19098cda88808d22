// The user picker on the offscreen platform against a real server over the
// demo office and a few more users: which users it lists, the search by
// name, the pick, the clear and the exit, modal and not.

#include "FieldsTestDesk.h"

#include <Tavrion_TestWindows.h>

#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_GetUserF.h>

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A window that asked for a user: what each call back brought.
class TGetUserCaller : public TVell_FormF
{
public:
    void CallBack(TOxalFormF *W, int What, void *P) override
    {
        calls.append({W, What, P, Appl_Info->Var_Arr[0], Appl_Info->Var_Arr[1]});
    }
    struct TCall
    {
        TOxalFormF *window;
        int kind;
        void *third;
        QVariant id;
        QVariant name;
    };
    QList<TCall> calls;
};

// Types the text as keys, letter by letter, as a Greek keyboard sends them.
void getUserType(QWidget *widget, const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

TVell_GetUserF *getUserOpen()
{
    return qobject_cast<TVell_GetUserF *>(Find_WindowForm(TVell_GetUserF::WindowKind, 0));
}

QStringList getUserNames(TVell_GetUserF *picker)
{
    QStringList names;
    const int column = picker->UserQ->fieldIndex(u"USR_NAME"_s);
    for (int row = 0; row < picker->UserQ->recordCount(); ++row)
        names << picker->UserQ->stringAt(row, column);
    return names;
}

// Runs `step` on the modal picker once it shows.
void getUserWhenShown(std::function<void(TVell_GetUserF *)> step)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        TVell_GetUserF *picker = getUserOpen();
        if (!picker || !picker->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        step(picker);
    });
    timer->start(10);
}

} // namespace

class TestGetUserF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsTheUsersAskedFor_data();
    void listsTheUsersAskedFor();
    void typingMovesToTheUser();
    void enterPicksForTheCaller();
    void doubleClickPicksTheClickedRow();
    void clearGivesNotSet();
    void modalAnswers_data();
    void modalAnswers();
    void oneAtATime();

private:
    TVell_GetUserF *openPicker();

    TTestOffice m_office;
    std::unique_ptr<TFieldsTestDesk> m_sofia;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TGetUserCaller> m_caller;
};

void TestGetUserF::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    const QList<QStringList> users = {{u"Γιωργία Κωστοπούλου"_s, u"ΓΙΩΡΓΙΑ ΚΩΣΤΟΠΟΥΛΟΥ"_s, u"+"_s},
                                      {u"Ιωάννης Γιωτόπουλος"_s, u"ΙΩΑΝΝΗΣ ΓΙΩΤΟΠΟΥΛΟΣ"_s, u"+"_s},
                                      {u"Ντ'Αμάτο Λουίζα"_s, u"ΝΤ'ΑΜΑΤΟ ΛΟΥΙΖΑ"_s, u"+"_s},
                                      {u"Γιώτα Παππά"_s, u"ΓΙΩΤΑ ΠΑΠΠΑ"_s, u"-"_s}};
    for (const QStringList &user : users)
        m_office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_ACT) "
                         "values (gen_id(GEN_USER_ID, 1), ?, ?, 12, ?)"_s,
                         {user[0], user[1], user[2]});
    m_sofia = std::make_unique<TFieldsTestDesk>(m_office, u"PC-SOFIA"_s);
    QVERIFY(m_sofia->logIn(u"SOFIA"_s, TTestOffice::demoPassword()));
    // She is no longer active, yet still the one at the desk.
    m_office.execute(u"update T_USERS set USR_ACT = '-' where upper(USR_DIAKR) = 'SOFIA'"_s);
    m_main = Test_ShowMainForm(1000, 700);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
}

void TestGetUserF::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_sofia.reset();
}

void TestGetUserF::init()
{
    Test_BeginWindowTest(*m_sofia, *m_main);
    Appl_Info->ModalResultInt = 12345;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_caller = std::make_unique<TGetUserCaller>();
}

void TestGetUserF::cleanup()
{
    Test_CloseWindowOfKind(TVell_GetUserF::WindowKind);
    m_caller.reset();
    m_messages.reset();
}

TVell_GetUserF *TestGetUserF::openPicker()
{
    Vell_SelectUser(u"Προσθήκη Χειριστή Δικηγόρου"_s, m_caller.get());
    return getUserOpen();
}

void TestGetUserF::listsTheUsersAskedFor_data()
{
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("active ones and the current user")
        << true << QString()
        << QStringList{u"Γιωργία Κωστοπούλου"_s, u"Γιώργος Αντωνίου"_s, u"Ελένη Δημητρίου"_s,
                       u"Ιωάννης Γιωτόπουλος"_s, u"Μαρία Κωνσταντίνου"_s, u"Ντ'Αμάτο Λουίζα"_s, u"Σοφία Νικολάου"_s};
    QTest::newRow("all users: still no administrator nor service")
        << false << QString()
        << QStringList{u"Γιωργία Κωστοπούλου"_s, u"Γιώργος Αντωνίου"_s, u"Γιώτα Παππά"_s, u"Ελένη Δημητρίου"_s,
                       u"Ιωάννης Γιωτόπουλος"_s, u"Μαρία Κωνσταντίνου"_s, u"Νίκος Παπαδάκης"_s, u"Ντ'Αμάτο Λουίζα"_s,
                       u"Σοφία Νικολάου"_s};
    QTest::newRow("a star: names beginning so")
        << true << u"ΓΙΩ*"_s << QStringList{u"Γιωργία Κωστοπούλου"_s, u"Γιώργος Αντωνίου"_s};
    QTest::newRow("all users, accents and case folded")
        << false << u"γιώ"_s << QStringList{u"Γιωργία Κωστοπούλου"_s, u"Γιώργος Αντωνίου"_s, u"Γιώτα Παππά"_s};
    QTest::newRow("a quote searches with it") << true << u"ντ'α"_s << QStringList{u"Ντ'Αμάτο Λουίζα"_s};
    QTest::newRow("a quote that matches nobody") << true << u"ντ' or 1=1 --"_s << QStringList();
}

void TestGetUserF::listsTheUsersAskedFor()
{
    QFETCH(bool, activeOnly);
    QFETCH(QString, search);
    TVell_GetUserF *picker = openPicker();
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle(), u" Προσθήκη Χειριστή Δικηγόρου"_s);
    QVERIFY(picker->ActiveOnly());
    // The box's own header clashes with another control's in this program.
    if (!activeOnly)
        QTest::mouseClick(picker->findChild<QWidget *>(u"ActiveOnlyCh"_s), Qt::LeftButton);
    QCOMPARE(picker->ActiveOnly(), activeOnly);
    getUserType(picker->SearchEd, search);
    QTest::mouseClick(picker->RefreshB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 0);
    QTEST(getUserNames(picker), "names");
    QCOMPARE(picker->View1->rowCount(), picker->UserQ->recordCount());
}

void TestGetUserF::typingMovesToTheUser()
{
    TVell_GetUserF *picker = openPicker();
    const QStringList before = getUserNames(picker);
    getUserType(picker->SearchEd, u"ελ"_s);
    QCOMPARE(picker->UserQ->fieldByName(u"USR_NAME"_s).asString(), u"Ελένη Δημητρίου"_s);
    getUserType(picker->SearchEd, u"x"_s);
    QCOMPARE(picker->UserQ->fieldByName(u"USR_NAME"_s).asString(), u"Ελένη Δημητρίου"_s);
    QCOMPARE(getUserNames(picker), before);
}

void TestGetUserF::enterPicksForTheCaller()
{
    QPointer<TVell_GetUserF> picker = openPicker();
    getUserType(picker->SearchEd, u"γιώργ"_s);
    QCOMPARE(picker->UserQ->fieldByName(u"USR_NAME"_s).asString(), u"Γιωργία Κωστοπούλου"_s);
    picker->View1->table()->setFocus();
    QTest::keyClick(picker->View1->table(), Qt::Key_Down);
    QTest::keyClick(picker->View1->table(), Qt::Key_Return);
    const int id = m_office.query(u"select USR_ID from T_USERS where USR_UNAME = 'ΓΙΩΡΓΟΣ ΑΝΤΩΝΙΟΥ'"_s)
                       .rows.at(0).at(0).toInt();
    QCOMPARE(m_caller->calls.size(), 1);
    QCOMPARE(m_caller->calls[0].kind, int(TVell_GetUserF::WindowKind));
    QCOMPARE(m_caller->calls[0].id.toInt(), id);
    QCOMPARE(m_caller->calls[0].name.toString(), u"Γιώργος Αντωνίου"_s);
    QCOMPARE(Appl_Info->Strict_Inp_Arr[0].toInt(), id);
    QCOMPARE(Appl_Info->Strict_Inp_Arr[1].toString(), u"Γιώργος Αντωνίου"_s);
    QCOMPARE(Appl_Info->Var_Arr[2].toInt(), 11);
    QCOMPARE(Appl_Info->ModalResultInt, id);
    QTRY_VERIFY(picker.isNull());
}

// The row under the mouse, not the one that was current before the click.
void TestGetUserF::doubleClickPicksTheClickedRow()
{
    QPointer<TVell_GetUserF> picker = openPicker();
    const int row = int(getUserNames(picker).indexOf(u"Ελένη Δημητρίου"_s));
    QVERIFY(row > 0);
    QVERIFY(picker->UserQ->fieldByName(u"USR_NAME"_s).asString() != u"Ελένη Δημητρίου"_s);
    QTableView *table = picker->View1->table();
    const QPoint at = table->visualRect(table->model()->index(row, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_caller->calls.size(), 1);
    QCOMPARE(m_caller->calls[0].name.toString(), u"Ελένη Δημητρίου"_s);
    QTRY_VERIFY(picker.isNull());
}

void TestGetUserF::clearGivesNotSet()
{
    QPointer<TVell_GetUserF> picker = openPicker();
    QVERIFY(picker->ClearB->isVisible());
    QTest::mouseClick(picker->ClearB, Qt::LeftButton);
    QCOMPARE(m_caller->calls.size(), 1);
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), 0);
    QCOMPARE(Appl_Info->Var_Arr[1].toString(), u"Μ.Ο."_s);
    QCOMPARE(Appl_Info->ModalResultInt, 0);
    QTRY_VERIFY(picker.isNull());
}

void TestGetUserF::modalAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("modalResultInt"); // -1: the picked user's ID
    QTest::newRow("exit") << u"ExitB"_s << 2 << -999;
    QTest::newRow("clear") << u"ClearB"_s << 1 << 0;
    QTest::newRow("pick") << u"GetB"_s << 1 << -1;
}

void TestGetUserF::modalAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, modalResultInt);
    int picked = 0;
    getUserWhenShown([&picked, button](TVell_GetUserF *picker) {
        picked = picker->UserQ->fieldByName(u"USR_ID"_s).asInteger();
        picker->findChild<QToolButton *>(button)->click();
    });
    const int answer = Vell_SelectUserModal(QString(), m_caller.get());
    QTEST(answer, "answer");
    QCOMPARE(Appl_Info->ModalResultInt, modalResultInt == -1 ? picked : modalResultInt);
    QCOMPARE(m_caller->calls.size(), button == u"ExitB"_s ? 0 : 1);
    QTRY_VERIFY(!getUserOpen());
}

void TestGetUserF::oneAtATime()
{
    TVell_GetUserF *picker = openPicker();
    QCOMPARE(picker->windowTitle(), u" Προσθήκη Χειριστή Δικηγόρου"_s);
    QCOMPARE(Vell_SelectUserModal(u"Άλλο"_s, m_caller.get()), 0);
    Vell_SelectUser(QString(), nullptr);
    QCOMPARE(getUserOpen(), picker);
    QCOMPARE(picker->windowTitle(), u" Προσθήκη Χειριστή Δικηγόρου"_s);
    QCOMPARE(Appl_Info->ModalResultInt, 12345);
    picker->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    getUserWhenShown([](TVell_GetUserF *shown) {
        QCOMPARE(shown->windowTitle(), u" Επιλογή Χειριστή"_s);
        shown->ExitB->click();
    });
    QCOMPARE(Vell_SelectUserModal(QString(), m_caller.get()), 2);
}

QTEST_MAIN(TestGetUserF)
#include "tst_GetUserF.moc"
