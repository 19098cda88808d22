/*
 * Runs the client's start-up against a test server, from the address dialog through the login to
 * the main window, and then the password changes a logged-in user can make. Window answers are
 * registered first, because the start shows its dialogs and waits for them before it returns. A
 * test then starts up, either with env.startUp() or with the separate install, setup and step
 * calls where it must act in between. Results are read from the globals Appl_Info and User_Info,
 * the recorded messages, the ini files and the server's tables. Some tests share one office, while
 * those that would disturb it start their own.
 */
#include "ShellTestEnv.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridTexts.h>
#include <Oxal_TableImage.h>
#include <Vell_ChangePasswF.h>
#include <Vell_ConnectF.h>
#include <Vell_DataMod.h>
#include <Vell_InfoF.h>
#include <Vell_LoginF.h>

#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_ClientTexts.h>

#include <Oxal_LangLib.h>

#include <Tavrion_ServerOptions.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Numbers handed to queueAnswer() for two-button messages. The meaning depends on the message: 2
// tries again after a refused login and goes on after the clock question, while 1 leaves the
// start.
constexpr int Retry = 2;
constexpr int Exit = 1;
constexpr int GoOn = 2;

struct Attempt
{
    QString name;
    QString password;
};

// A second workstation of the office, connected and not yet logged in.
struct TSecondStation
{
    // The body runs after dm has been built from info and user, so the address is filled in late.
    // That is early enough because the tests connect with a separate call afterwards.
    explicit TSecondStation(const TTestOffice &office)
    {
        info.HostName = office.host();
        info.Port = office.port();
        info.PCName = u"PC-2"_s;
    }

    // info and user must stay declared before dm: members are built in this order and destroyed in
    // reverse, and dm is constructed from both. Having its own pair keeps this station's login
    // apart from the global Appl_Info and User_Info of the first one.
    TOxal_ApplInfo info;
    TOxal_UserInfo user;
    TVell_DM dm{info, user};
};

// Types each attempt into the login dialog in turn and notes, after each,
// whether the dialog is still open.
// How the user sends the typed name and password.
enum class Submit { ClickOk, EnterInName, EnterInPassword };

// The QVERIFY macros leave only this function when they fail, so the caller has to ask
// QTest::currentTestFailed() before it goes on.
void submitLogin(TVellLoginF *dialog, Submit submit)
{
    switch (submit) {
    case Submit::ClickOk:
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        break;
    case Submit::EnterInName:
        // Focus moves only within the active window, which a loaded machine
        // may not have activated yet.
        QVERIFY(QTest::qWaitForWindowActive(dialog, 60000));
        // Return in the name must move on to the password without sending the login, so the focus
        // is checked before the second key. That second key is the keypad's Enter, so both Enter
        // keys are covered.
        dialog->NameEd->setFocus();
        QTest::keyClick(dialog->NameEd, Qt::Key_Return);
        QVERIFY(dialog->PasswEd->hasFocus());
        QTest::keyClick(dialog->PasswEd, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Submit::EnterInPassword:
        dialog->PasswEd->setFocus();
        QTest::keyClick(dialog->PasswEd, Qt::Key_Return);
        break;
    }
}

// Registers one answer that serves all attempts, one per call. It returns at once and the answer
// runs later, during the start, so the list behind stillOpen must outlive the start. attempts is
// captured by value, which is why callers may pass a temporary list. prepare runs before the
// fields are filled.
void driveLogins(const QList<Attempt> &attempts, QList<bool> *stillOpen,
                 std::function<void(TVellLoginF *)> prepare = {}, Submit submit = Submit::ClickOk)
{
    // The counter is shared through a pointer because it must outlive this function, and because a
    // lambda that captures by value cannot change a plain int.
    auto next = std::make_shared<int>(0);
    TTestWindowDriver::answer<TVellLoginF>(TVellLoginF::WindowKind, [=](TVellLoginF *dialog) {
        if (*next >= attempts.size())
            return false;
        if (prepare)
            prepare(dialog);
        // The counter moves on before the login is sent, so anything that calls back in while the
        // dialog works already sees the next index. With four attempts the indexes run from 0 to
        // 3.
        const Attempt &attempt = attempts.at((*next)++);
        dialog->NameEd->setText(attempt.name);
        dialog->PasswEd->setText(attempt.password);
        // The last refusal ends the start-up, which deletes the dialog.
        const QPointer<TVellLoginF> alive(dialog);
        submitLogin(dialog, submit);
        if (QTest::currentTestFailed()) {
            if (alive)
                alive->close(); // a failed step ends the start-up instead of leaving it waiting
            return false;
        }
        // False covers both ends of the dialog: already deleted, or still there but hidden. The
        // order matters, as isVisible() may not be called on a deleted dialog.
        const bool open = alive && alive->isVisible();
        if (stillOpen)
            stillOpen->append(open);
        // True only while an attempt is left and the dialog is still there to take it. Four wrong
        // logins give true three times and then false, by both conditions.
        return *next < attempts.size() && open;
    });
}

Attempt admin()
{
    return {TTestOffice::adminUser(), TTestOffice::adminPassword()};
}

} // namespace

// QtTest runs the private slots in the order declared here, with initTestCase() once before the
// rest. A slot ending in _data fills the rows for the slot of the same name, which then runs once
// per row. Tests build a TShellTestEnv of their own, with or without the shared m_office, so a new
// test has to choose by the rule given at that member.
class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loginShowsMainWindow();
    void enterLogsIn_data();
    void enterLogsIn();
    void fourthRefusalEndsTheProgram();
    void loginDialogIsActiveOnFirstStart();
    void startupMessagesAreInFront_data();
    void startupMessagesAreInFront();
    void enterAcceptsTheAddressDialog_data();
    void enterAcceptsTheAddressDialog();
    void clockDifference_data();
    void clockDifference();
    void clockQuestionThreshold_data();
    void clockQuestionThreshold();
    void firstStartAsksForTheServer();
    void cancelledServerDialogEndsTheProgram();
    void unreachableServerEndsTheProgram();
    void changePassword_data();
    void changePassword();
    void newPasswordLogsIn();
    void administratorSetsAnotherUsersPassword();
    void administratorTypesTheDemoPasswordFile();

private:
    // The office of the tests that leave it as they found it: they log in
    // with the right password and change no row a later test reads. A test
    // that counts logins, stops the server, is refused (which slows the next
    // logins from this address) or changes the administrator's password has
    // its own.
    TTestOffice m_office;
};

void TestLogin::initTestCase()
{
    // A failure here makes QtTest skip the test functions, so they need not check the shared
    // office again.
    QVERIFY(TShellTestEnv::startOffice(m_office));
}

void TestLogin::loginShowsMainWindow()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    env.knowServer();
    // Name and password are typed in lower case on purpose: the login has to accept them, and the
    // user's sign is expected in upper case below.
    driveLogins({{u"admin"_s, TTestOffice::adminPassword().toLower()}}, nullptr);
    QVERIFY(env.startUp());
    QVERIFY(Appl_Info->MainForm->isVisible());
    QVERIFY(Appl_Info->Connection_IsDone);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(User_Info->User_id));
    QCOMPARE(User_Info->User_Diakr, Uni_UpperCase(u"admin"_s));
    QVERIFY2(!Find_WindowForm(101, 0), "the start-up box closes once the user is in");
    // The exact count of one row relies on this test having its own server. In the shared office
    // the logins of other tests would be counted too.
    const TOxalTableImage logins = env.server.query(u"select LG_APPLICATION from T_LOGINS"_s);
    QCOMPARE(logins.rows.size(), 1);
    QCOMPARE(logins.rows.at(0).at(0).toString(), u"VERe4_DIROZI"_s);
}

void TestLogin::enterLogsIn_data()
{
    QTest::addColumn<Submit>("submit");
    QTest::newRow("in the password") << Submit::EnterInPassword;
    QTest::newRow("in the name, then the password") << Submit::EnterInName;
}

// Enter logs in, and the dialog it closes is gone without harm to the edit
// that had the key.
void TestLogin::enterLogsIn()
{
    QFETCH(Submit, submit);
    TShellTestEnv env(&m_office);
    env.knowServer();
    driveLogins({admin()}, nullptr, {}, submit);
    QVERIFY(env.startUp());
    QVERIFY(Appl_Info->MainForm->isVisible());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(User_Info->User_id));
    // A dialog released with deleteLater() is destroyed only when its deferred delete event is
    // delivered. No event loop is running here to do that, so the events are sent by hand before
    // looking for the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TVellLoginF::WindowKind, 0));
}

void TestLogin::fourthRefusalEndsTheProgram()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    env.knowServer();
    QList<bool> stillOpen;
    const Attempt wrong{TTestOffice::adminUser(), u"WRONG"_s};
    driveLogins({wrong, wrong, wrong, wrong}, &stillOpen);
    TTestVellApplInfo *info = env.newApplInfo();
    Vell_InstallApplInfo(info);
    // The start is taken apart here so that the recorder is in place before setup and can be
    // emptied after it. The count of 4 then holds the login messages alone. The answers are queued
    // after clear(), three retries and then 1 for the final message, which has a single button.
    env.recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    env.recorder->clear();
    for (int i = 0; i < 3; ++i)
        env.recorder->queueAnswer(Retry);
    env.recorder->queueAnswer(1);
    QVERIFY(!Vell_StartUpSteps());
    // One entry per attempt: the dialog survives three refusals and is gone after the fourth.
    QCOMPARE(stillOpen, (QList<bool>{true, true, true, false}));
    QCOMPARE(env.recorder->count(), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(env.recorder->messages().at(i).text, Oxal_Texts.common.loginCombinationRefused);
        QCOMPARE(env.recorder->messages().at(i).buttons.size(), 2);
    }
    // The last refusal offers no other try and says that the program ends.
    QCOMPARE(env.recorder->last().text, Oxal_Texts.common.loginCombinationRefused + OxalClientTexts::LastLoginTryText);
    QCOMPARE(env.recorder->last().buttons, QStringList{OxalClientTexts::CaptionExit});
    QVERIFY(Appl_Info->Terminate_Immediately);
    // Lets pending events, such as those of closing windows, run before the visible windows are
    // counted.
    QCoreApplication::processEvents();
    QCOMPARE(TTestWindowDriver::visibleWindows(), 0);
}

namespace {

TVell_InfoF *startupBox()
{
    // Gives null both when no such window exists and when the one found has another type, since
    // qobject_cast passes null through.
    return qobject_cast<TVell_InfoF *>(Find_WindowForm(TVell_InfoF::WindowKind, 0));
}

// The shown message box, if any.
TOxalAlertF *shownAlert()
{
    // Returns the first visible match, so a hidden box that has not been deleted yet is passed
    // over.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *alert = qobject_cast<TOxalAlertF *>(widget); alert && alert->isVisible())
            return alert;
    return nullptr;
}

// Whether `window` is in front with the focus, with no start-up box over it.
bool inFront(QWidget *window)
{
    // Activation comes from the window system with a delay, so this waits up to 3 seconds and
    // handles events meanwhile. Callers must expect timers and other slots to run during the call.
    // A start-up box that exists but is hidden does not count as being in the way.
    const bool active = QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 3000);
    const TVell_InfoF *box = startupBox();
    return active && (!box || !box->isVisible());
}

} // namespace

void TestLogin::loginDialogIsActiveOnFirstStart()
{
    TShellTestEnv env(&m_office);
    bool addressInFront = false;
    bool loginInFront = false;
    bool boxWasThere = false;
    // knowServer() is left out here, so the start has to show the address dialog before the login
    // dialog.
    const quint16 port = env.server.port();
    TTestWindowDriver::answer<TVell_ConnectF>(TVell_ConnectF::WindowKind, [&, port](TVell_ConnectF *dialog) {
        boxWasThere = startupBox() != nullptr;
        addressInFront = inFront(dialog);
        dialog->HostEd->setText(env.server.host());
        dialog->PortEd->setValue(port);
        QTest::mouseClick(dialog->ProceedB, Qt::LeftButton);
        return false;
    });
    TTestWindowDriver::answer<TVellLoginF>(TVellLoginF::WindowKind, [&](TVellLoginF *dialog) {
        // Being the active window is not enough: the focus must also sit on a widget inside the
        // dialog, or typed keys would be lost. The null test comes before isAncestorOf() for a
        // dialog without a focus widget.
        loginInFront = inFront(dialog) && dialog->focusWidget() && dialog->isAncestorOf(dialog->focusWidget());
        dialog->NameEd->setText(TTavrionTestServer::adminUser());
        dialog->PasswEd->setText(TTavrionTestServer::adminPassword());
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    QVERIFY(env.startUp());
    QVERIFY2(boxWasThere, "the start-up box is up while the start asks for the server");
    QVERIFY(addressInFront);
    QVERIFY(loginInFront);
}

// The real message boxes of a start: each in front with the focus, over the
// login dialog that stays on top, never under the start-up box.
void TestLogin::startupMessagesAreInFront_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("message");
    // The message column is searched for as a part of the shown text, so a row needs only a piece
    // that tells its message from the other notices.
    QTest::newRow("refused password") << true << Oxal_Texts.common.loginCombinationRefused;
    QTest::newRow("server not reachable") << false << u"10061"_s;
}

void TestLogin::startupMessagesAreInFront()
{
    QFETCH(bool, serverUp);
    QFETCH(QString, message);
    TShellTestEnv env;
    QVERIFY(env.startServer());
    env.knowServer();
    // The server is stopped after knowServer(), so the settings point to an address where nothing
    // answers any more.
    if (!serverUp)
        env.server.stop();
    driveLogins({{TTavrionTestServer::adminUser(), u"WRONG"_s}}, nullptr);
    QString shownText;
    bool alertInFront = false;
    bool aboveLogin = false;
    // No recorder is installed in this test, so real message boxes appear and hold up the start. A
    // timer polling every 10 ms finds and answers them from within the waiting event loop.
    auto *timer = new QTimer;
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, timer, [&, timer] {
        TOxalAlertF *alert = shownAlert();
        if (!alert)
            return;
        // The notices of a first start (new folders) are answered on the way.
        if (!alert->Label()->HTMLText().join(QString()).contains(message)) {
            // Another message came first: it is closed with its first button, and the timer keeps
            // running for the one looked for.
            QTest::mouseClick(alert->Button(0), Qt::LeftButton);
            return;
        }
        // Stopped before inFront(), which handles events while it waits. A running timer would
        // fire again inside this slot and click the same box away before it has been examined.
        timer->stop();
        timer->deleteLater();
        // Text, focus and window flags are taken before the click, because the click closes the
        // box they are read from.
        shownText = alert->Label()->HTMLText().join(QString());
        alertInFront = inFront(alert);
        aboveLogin = alert->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::mouseClick(alert->Button(0), Qt::LeftButton);
    });
    timer->start();
    Vell_InstallApplInfo(env.newApplInfo());
    Vell_Setup_ApplInfo();
    QVERIFY(!Vell_StartUpSteps());
    QVERIFY2(shownText.contains(message), qPrintable(shownText));
    QVERIFY(alertInFront);
    QVERIFY(aboveLogin);
}

void TestLogin::enterAcceptsTheAddressDialog_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("in the host") << u"host"_s;
    QTest::newRow("in the port") << u"port"_s;
}

void TestLogin::enterAcceptsTheAddressDialog()
{
    QFETCH(QString, field);
    TShellTestEnv env(&m_office);
    const quint16 port = env.server.port();
    bool closedByEnter = false;
    TTestWindowDriver::answer<TVell_ConnectF>(TVell_ConnectF::WindowKind, [&, port](TVell_ConnectF *dialog) {
        dialog->HostEd->setText(env.server.host());
        dialog->PortEd->setValue(port);
        // The two editors have different types, so one side is cast to QWidget * to give the
        // conditional a common type.
        QWidget *typedIn = field == u"host"_s ? static_cast<QWidget *>(dialog->HostEd) : dialog->PortEd;
        typedIn->setFocus();
        QTest::keyClick(typedIn, Qt::Key_Return);
        // Read directly after the key, with no waiting, so Enter has to close the dialog while the
        // key itself is being handled.
        closedByEnter = !dialog->isVisible();
        return false;
    });
    driveLogins({admin()}, nullptr);
    QVERIFY(env.startUp());
    QVERIFY(closedByEnter);
    QCOMPARE(Appl_Info->Port, int(port));
}

void TestLogin::clockDifference_data()
{
    QTest::addColumn<int>("serverAheadSeconds");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("loggedIn");
    // A positive number means that the server's clock is ahead of the workstation's. The answer 0
    // stands for no queued answer, as no question is expected in that row.
    QTest::newRow("119 s: silent") << 119 << 0 << false << true;
    QTest::newRow("121 s: asked, leave") << 121 << Exit << true << false;
    QTest::newRow("121 s behind: asked, go on") << -121 << GoOn << true << true;
}

void TestLogin::clockDifference()
{
    QFETCH(int, serverAheadSeconds);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, loggedIn);
    TShellTestEnv env(&m_office);
    env.knowServer();
    driveLogins({admin()}, nullptr, [serverAheadSeconds](TVellLoginF *dialog) {
        // Fakes the workstation's clock rather than the server's. Times count in days, so 121
        // seconds ahead becomes 121 / 86400, about 0.0014 days taken off the present time. A
        // negative value puts the workstation ahead instead.
        dialog->WorkstationClock = [serverAheadSeconds] { return Oxal_Now() - serverAheadSeconds / 86400.0; };
    });
    TTestVellApplInfo *info = env.newApplInfo();
    Vell_InstallApplInfo(info);
    env.recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    // Drops what setup reported, so that the count below is 1 for the clock question and 0 when
    // the start stays silent.
    env.recorder->clear();
    if (answer)
        env.recorder->queueAnswer(answer);
    const QString english = u"<No data to display>"_s;
    // Puts a known English text in place first, so the Greek text found after the start must have
    // been set by it. The check also holds in the row where the user leaves at the clock question.
    Oxal_SetGridText(TOxalGridText::NoDataToDisplay, english);
    QCOMPARE(Vell_StartUpSteps(), loggedIn);
    // The grids' own texts are in the display language from before the login.
    QCOMPARE(Oxal_GridText(TOxalGridText::NoDataToDisplay), u"Δεν υπάρχουν Δεδομένα"_s);
    QCOMPARE(env.recorder->count(), asked ? 1 : 0);
    if (asked) {
        QVERIFY(env.recorder->last().text.startsWith(Oxal_Texts.common.clockDifferenceQuestion.left(20)));
        QCOMPARE(env.recorder->last().buttons.size(), 2);
        // The button for Escape has the same number as Exit, so dismissing the question does not
        // mean going on.
        QCOMPARE(env.recorder->last().escButton, 1);
    }
    // The difference is kept in days, as server time minus workstation time, and is stored even
    // when no question was asked or the user left. The margin of 2 seconds allows for the time the
    // login takes: for 121, results between 119 and 123 pass.
    QVERIFY(qAbs(Appl_Info->DeltaTime * 86400.0 - serverAheadSeconds) < 2.0);
}

void TestLogin::clockQuestionThreshold_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("asks");
    // The sign must not matter, so both directions are listed. The row named 120 uses 119.9, so
    // the rows place the limit above 119.9 and no higher than 121 seconds.
    QTest::newRow("none") << 0.0 << false;
    QTest::newRow("119") << 119.0 << false;
    QTest::newRow("120") << 119.9 << false;
    QTest::newRow("121") << 121.0 << true;
    QTest::newRow("-121") << -121.0 << true;
    QTest::newRow("-119") << -119.0 << false;
}

void TestLogin::clockQuestionThreshold()
{
    QFETCH(double, seconds);
    QFETCH(bool, asks);
    QCOMPARE(Vell_ClockDifferenceNeedsQuestion(seconds / 86400.0), asks);
}

void TestLogin::firstStartAsksForTheServer()
{
    TShellTestEnv env(&m_office);
    // Start values the dialog is not expected to show. If it never appeared, the comparisons with
    // an empty host and port 0 would fail instead of passing by accident.
    QString shownHost = u"not shown"_s;
    int shownPort = -1;
    const quint16 port = env.server.port();
    TTestWindowDriver::answer<TVell_ConnectF>(TVell_ConnectF::WindowKind, [&, port](TVell_ConnectF *dialog) {
        shownHost = dialog->HostEd->text();
        shownPort = dialog->PortEd->value();
        dialog->CanSetParamsCB->setChecked(true);
        // The blanks around the address are deliberate: the host has to be stored without them, as
        // the checks on Appl_Info and the user's ini file show.
        dialog->HostEd->setText(u" 127.0.0.1 "_s);
        dialog->PortEd->setValue(port);
        dialog->NotShowAgainCB->setChecked(true);
        QTest::mouseClick(dialog->ProceedB, Qt::LeftButton);
        return false;
    });
    driveLogins({admin()}, nullptr);
    QVERIFY(env.startUp());
    QCOMPARE(shownHost, QString());
    QCOMPARE(shownPort, 0);
    QCOMPARE(Appl_Info->HostName, u"127.0.0.1"_s);

    TOxalIniFile appl(env.applIniName());
    // The program's ini file gets the default entries, with an empty host and port 0, while the
    // typed address goes to the user's ini file. ValueExists() and the fallback "x" tell an entry
    // that is present but empty from a missing one.
    QVERIFY(appl.ValueExists(u"DEFAULT_LOCALNETWORK_SETS"_s, u"AS_HOST"_s));
    QCOMPARE(appl.ReadString(u"DEFAULT_LOCALNETWORK_SETS"_s, u"AS_HOST"_s, u"x"_s), QString());
    QCOMPARE(appl.ReadString(u"DEFAULT_LOCALNETWORK_SETS"_s, u"AS_PORT"_s, QString()), u"0"_s);
    TOxalIniFile user(env.userIniName());
    QCOMPARE(user.ReadString(u"LAN_CONNECTION_2"_s, u"Host"_s, QString()), u"127.0.0.1"_s);
    QCOMPARE(user.ReadInteger(u"LAN_CONNECTION_2"_s, u"Port"_s, 0), int(port));
    // Ticking the box not to show the dialog again is stored as 0. The fallback of -1 keeps a
    // missing entry from passing as that 0.
    QCOMPARE(user.ReadInteger(u"LAN_CONNECTION_2"_s, u"DispConnForm"_s, -1), 0);
}

void TestLogin::cancelledServerDialogEndsTheProgram()
{
    TShellTestEnv env;
    TTestWindowDriver::answer<TVell_ConnectF>(TVell_ConnectF::WindowKind, [](TVell_ConnectF *dialog) {
        QTest::mouseClick(dialog->CancelB, Qt::LeftButton);
        return false;
    });
    QVERIFY(!env.startUp());
    QVERIFY(Appl_Info->Terminate_Immediately);
    QCoreApplication::processEvents();
    QCOMPARE(TTestWindowDriver::visibleWindows(), 0);
}

void TestLogin::unreachableServerEndsTheProgram()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    env.knowServer();
    env.server.stop();
    QList<bool> stillOpen;
    driveLogins({admin()}, &stillOpen);
    QVERIFY(!env.startUp());
    // An unreachable server closes the dialog at the first attempt, unlike a refused password,
    // which leaves it open for another try.
    QCOMPARE(stillOpen, QList<bool>{false});
    QVERIFY(Appl_Info->Terminate_Immediately);
    QVERIFY(!Appl_Info->Connection_IsDone);
    QCoreApplication::processEvents();
    QCOMPARE(TTestWindowDriver::visibleWindows(), 0);
}

void TestLogin::changePassword_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("changed");
    const QString current = TTestOffice::adminPassword();
    // Blanks at the ends do not count towards the length: "  abc  " has seven characters but is
    // refused as three. The last row differs only in upper and lower case, in the current password
    // and between the two new ones, and must be accepted.
    QTest::newRow("three letters in blanks") << current << u"  abc  "_s << u"  abc  "_s << TChangePasswF::TooShortText() << false;
    QTest::newRow("mismatch") << current << u"abcd"_s << u"abce"_s << TChangePasswF::MismatchText() << false;
    QTest::newRow("wrong current") << u"other1"_s << u"abcd"_s << u"abcd"_s << TChangePasswF::WrongCurrentText() << false;
    QTest::newRow("four letters") << current.toLower() << u"abcd"_s << u"ABCD"_s << TChangePasswF::StoredText() << true;
}

void TestLogin::changePassword()
{
    QFETCH(QString, current);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(bool, changed);
    // Only the row that really changes the administrator's password gets an office of its own. The
    // refused rows leave the password as it was and can use the shared one.
    TShellTestEnv env(changed ? nullptr : &m_office);
    QVERIFY(env.startServer());
    env.knowServer();
    driveLogins({admin()}, nullptr);
    QVERIFY(env.startUp());
    // The hash is read before and after the dialog, so the test sees whether the stored password
    // changed and not just which message came. The name is put in upper case to match USR_DIAKR.
    // at(0) requires that the row exists.
    const QString hashBefore = env.server.query(u"select UPW_HASH from T_USER_PASSWORDS join T_USERS on USR_ID = UPW_USER_ID where USR_DIAKR = ?"_s,
                                                {QVariant(Uni_UpperCase(TTestOffice::adminUser()))}).rows.at(0).at(0).toString();
    env.recorder->clear();
    TTestWindowDriver::answer<TChangePasswF>(TChangePasswF::WindowKind, [&](TChangePasswF *dialog) {
        dialog->OldPasswEd->setText(current);
        dialog->NewPasswEd->setText(first);
        dialog->NewpasswEd2->setText(second);
        QTest::mouseClick(dialog->UPDATEICON, Qt::LeftButton);
        return false;
    });
    Vell_ShowChangePassw();
    QCOMPARE(env.recorder->count(), 1);
    QCOMPARE(env.recorder->last().text, message);
    QVERIFY(!Find_WindowForm(TChangePasswF::WindowKind, 0));
    const QString hashAfter = env.server.query(u"select UPW_HASH from T_USER_PASSWORDS join T_USERS on USR_ID = UPW_USER_ID where USR_DIAKR = ?"_s,
                                               {QVariant(Uni_UpperCase(TTestOffice::adminUser()))}).rows.at(0).at(0).toString();
    QCOMPARE(hashAfter != hashBefore, changed);
    QVERIFY(!hashAfter.contains(u"ABCD"_s));
    // The password remembered for the session must follow the change, in upper case, and must stay
    // the old one after a refusal.
    QCOMPARE(User_Info->User_password, changed ? Uni_UpperCase(u"abcd"_s) : Uni_UpperCase(TTestOffice::adminPassword()));
}

void TestLogin::newPasswordLogsIn()
{
    TShellTestEnv env;
    QVERIFY(env.startServer());
    env.knowServer();
    driveLogins({admin()}, nullptr);
    QVERIFY(env.startUp());
    QString error;
    // 1 means that the password was stored. The calls after it must all be refused: " ab " has two
    // characters without its blanks, a text one longer than MaxLength gives the same code as one
    // too short, and the last names a wrong current password. The login with "abcd" at the end
    // shows that none of them took effect.
    QCOMPARE(Vell_DM()->Change_Password(TTestOffice::adminPassword(), u"abcd"_s, error), 1);
    QCOMPARE(Vell_DM()->Change_Password(u"abcd"_s, u" ab "_s, error), int(TVell_DM::PasswordTooShort));
    QCOMPARE(Vell_DM()->Change_Password(u"abcd"_s, QString(TChangePasswF::MaxLength + 1, u'x'), error),
             int(TVell_DM::PasswordTooShort));
    QCOMPARE(Vell_DM()->Change_Password(u"wrong"_s, u"efgh"_s, error), int(TVell_DM::PasswordRefused));

    TSecondStation second(env.server);
    QVERIFY(second.dm.Apply_Settings_and_LowLevelConnect());
    // The old password raises a message, and its answer has to be queued before the login is
    // tried. With 1 the attempt ends as LoginGiveUp.
    env.recorder->queueAnswer(1);
    QCOMPARE(second.dm.Try_Login(TTestOffice::adminUser(), TTestOffice::adminPassword()), int(TOxal_ClientKbm_DM::LoginGiveUp));
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(second.dm.Try_Login(TTestOffice::adminUser(), u"abcd"_s)));
}

// The administrator gives a clerk a new password, which logs in; the clerk,
// without rights on the users, may not give one back.
void TestLogin::administratorSetsAnotherUsersPassword()
{
    TShellTestEnv env(&m_office);
    env.knowServer();
    driveLogins({admin()}, nullptr);
    QVERIFY(env.startUp());
    const int clerk = env.server.addUser(u"CLERK"_s, u"CLERK1"_s);
    // Takes the clerk's rights away before the clerk logs in at the second station, where the
    // attempt to set a password is made.
    env.server.execute(u"update T_USERS set USR_ROLE = 0 where USR_ID = ?"_s, {clerk});
    QString error;
    // Greek letters, a hyphen and a digit check that a password outside plain ASCII survives both
    // the setting and the login.
    QCOMPARE(Vell_DM()->Set_User_Password(clerk, u"νέος-9"_s, error), 1);

    TSecondStation second(env.server);
    QVERIFY(second.dm.Apply_Settings_and_LowLevelConnect());
    // A successful Try_Login() returns the user's id, so this also proves that the right user was
    // logged in.
    QCOMPARE(second.dm.Try_Login(u"clerk"_s, u"νέος-9"_s), clerk);
    // Two sessions meet here: the clerk's dm makes the call, while the global Vell_DM() is still
    // the administrator's and supplies the id of the target.
    QCOMPARE(second.dm.Set_User_Password(Vell_DM()->LoggedInUserID(), u"abcd"_s, error),
             int(TVell_DM::PasswordNotAllowed));
}

// The demo's start script keeps the administrator's password in a file of 24
// hexadecimal digits; typed in whole, key by key, it logs the administrator in.
void TestLogin::administratorTypesTheDemoPasswordFile()
{
    QTemporaryDir data;
    QFile file(data.filePath(u"admin-password"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("5f0c93a1d27e64b8c01f9e3a");
    // Closing writes out what is still buffered. The file is then opened again from the start, so
    // the password comes from the file as it would for a reader.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString password = QString::fromLatin1(file.readAll());
    TTavrionTestServer::Options options;
    // The password is captured by value and put into the options before the office is built from
    // them, so the server and the typed text agree.
    options.configure = [password](TTavrionServerOptions &server) { server.adminPassword = password; };
    TTestOffice office(options);
    TShellTestEnv env(&office);
    QVERIFY(env.startServer());
    env.knowServer();
    QString typed;
    TTestWindowDriver::answer<TVellLoginF>(TVellLoginF::WindowKind, [&](TVellLoginF *dialog) {
        // Focus moves only within the active window.
        if (!QTest::qWaitForWindowActive(dialog))
            return false;
        dialog->NameEd->setFocus();
        // Sent as single keys, not with setText(), so that the limits an editor puts on typing
        // apply. The comparison of typed with password then shows that no character was dropped or
        // changed.
        QTest::keyClicks(dialog->NameEd, TTavrionTestServer::adminUser());
        QTest::keyClick(dialog->NameEd, Qt::Key_Return);
        QTest::keyClicks(dialog->PasswEd, password);
        typed = dialog->PasswEd->text();
        // An accepted login closes the dialog, which frees itself.
        const QPointer<TVellLoginF> alive(dialog);
        QTest::keyClick(dialog->PasswEd, Qt::Key_Return);
        if (alive && alive->isVisible())
            QTest::mouseClick(alive->UndoB, Qt::LeftButton); // refused: the start ends instead of waiting
        return false;
    });
    QVERIFY(env.startUp());
    QCOMPARE(typed, password);
    QCOMPARE(User_Info->User_Diakr, Uni_UpperCase(TTavrionTestServer::adminUser()));
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(User_Info->User_id));
}

// Supplies main() with the application object the widgets need. The generated moc code is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLogin)
#include "tst_Login.moc"
