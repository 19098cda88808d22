// Instant messages between logged-in users of the test office, offscreen,
// each workstation's 2-second timer running: the sending window's refusals,
// the receivers' text, alerts and formatted windows arriving through the
// server at the chosen users only, a refused write that announces nothing,
// and the rows that clients can add but never change.

#include "CommunicationTestSupport.h"

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Ek_RichText.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_FormattedEdit.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MCTextListBox.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NoticeHooks.h>
#include <Oxal_TableImage.h>
#include <Oxal_TextListBox.h>
#include <Oxal_WindLib.h>
#include <Oxal_WrappingActionBar.h>
#include <Vell_IdList.h>
#include <Vell_OneMessRTF.h>
#include <Vell_SendInstMsg.h>
#include <Vell_UserRights.h>

#include <QAction>
#include <QToolButton>
#include <QLabel>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Set to level 0 in nothingOpensWithoutTheRight, which closes the sending window to the user.
constexpr int SendRight = 100019;
// The longest wait for a message; waitUntilHanded returns as soon as it has arrived.
constexpr int ArrivalTimeoutMs = 60000;

// One logged-in user: what the messages' hook was handed and what it showed.
struct TMessDesk
{
    QString name;
    std::unique_ptr<TTestDesk> desk;
    // Filled last by the hook, so an ID found here has its alerts and windows recorded already.
    QStringList lists;
    // Texts of the message boxes shown while the hook ran for this user.
    QStringList alerts;
    // Guarded pointers, which become null when a window is deleted, as closing one may do.
    QList<QPointer<TAnRTF>> windows;

    int userId() const { return desk->client.user.User_id; }
    // Puts each list into its regular form and compares whole numbers: "(12,13" becomes "(12,13)",
    // then "12" and "13". A plain text search would find 5 inside 57.
    bool handed(int id) const
    {
        for (const QString &list : lists)
            if (Vell_IntegerIdList(list).remove(u'(').remove(u')').split(u',').contains(QString::number(id)))
                return true;
        return false;
    }
};

// Hidden windows are left out because a closed one can remain a child of the main form until its
// deletion is carried out.
QList<TAnRTF *> openMessageWindows(const QWidget &main)
{
    QList<TAnRTF *> windows;
    for (TAnRTF *window : main.findChildren<TAnRTF *>())
        if (!window->isHidden())
            windows.append(window);
    return windows;
}

void typeText(TSendMsgF &window, const QString &text)
{
    window.Memo1->rve->setPlainText(text);
}

} // namespace

class TestInstMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void receiversText_data();
    void receiversText();
    void idListKeepsOnlyIntegers_data();
    void idListKeepsOnlyIntegers();
    void nothingOpensWithoutTheRight();
    void windowListsTheLoggedInUsers();
    void listKeepsTheClientsUsers_data();
    void listKeepsTheClientsUsers();
    void toolBarHoldsTheActionsInOrder();
    void emptyTextOrNoReceiverWritesNothing_data();
    void emptyTextOrNoReceiverWritesNothing();
    void messageReachesOnlyItsReceivers_data();
    void messageReachesOnlyItsReceivers();
    void alertArrivesAtTheChosenUserOnly();
    void windowMessageShowsItsFormattedText();
    void everyArrivalOpensItsOwnWindow();
    void tickingEveryoneReachesALaterLogin();
    void refusedWriteAnnouncesNothing();
    void senderWorkstationIsCutTo40();
    void clientsCannotChangeAMessage_data();
    void clientsCannotChangeAMessage();

private:
    void addDesk(TMessDesk &desk, const QString &name, const QString &station);
    void makeSenderCurrent();
    TSendMsgF *openSender();
    void tick(TSendMsgF &window, const QList<int> &ids);
    int lastMessageId();
    int messageCount();
    int insertMessage(int type, const QString &receivers, const QString &data);
    bool waitUntilHanded(TMessDesk &desk, int id);
    int announcedCount(const TMessDesk &observer) const;

    TTestOffice m_office;
    TMessDesk m_demo;
    TMessDesk m_giorgos;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestInstMessages::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    addDesk(m_demo, u"demo"_s, u"PC-01"_s);
    // The main form is made while the first user is logged in and current, hence the order of
    // these steps.
    m_demo.desk->makeCurrent();
    m_main = Test_ShowMainForm(1366, 768);
    addDesk(m_giorgos, u"giorgos"_s, u"PC-02"_s);
    // m_main was still empty when addDesk ran for this desk, so the client was given a null
    // pointer and gets the real one here.
    m_demo.desk->client.info.MainForm = m_main.get();
    m_giorgos.desk->client.info.MainForm = m_main.get();
}

void TestInstMessages::cleanupTestCase()
{
    m_main.reset();
    m_giorgos.desk.reset();
    m_demo.desk.reset();
    // Comes last, when no desk is left that could be current.
    Test_ForgetCurrentDesk();
}

// Logs the user in and lets its timer hand arrived messages to the hook, on
// the desk of that user.
void TestInstMessages::addDesk(TMessDesk &desk, const QString &name, const QString &station)
{
    desk.name = name;
    desk.desk = std::make_unique<TTestDesk>(m_office, station);
    QVERIFY(desk.desk->logIn(name, TTestOffice::demoPassword()));
    desk.desk->client.handNoticesSoon();
    desk.desk->client.info.MainForm = m_main.get();
    // As the login sets it: what the unread e-mails are counted by afterwards.
    desk.desk->client.dm.UnReadenIEmailsQ->setSQL(Vell_UnreadIEmailsSql(desk.userId()));
    // The hook keeps a reference to desk, so that object must outlive it or the hook must be
    // removed first, as tickingEveryoneReachesALaterLogin does. It also leaves this user's desk
    // current, which is why tests call makeSenderCurrent() after a wait.
    desk.desk->client.dm.NoticeHooks.InstMessages = [this, &desk](const QString &list) {
        desk.desk->makeCurrent();
        // The timer can also fire between two tests, when cleanup() has taken the recorder away;
        // nothing is recorded as an alert then.
        const int before = m_messages ? m_messages->count() : 0;
        // Remembers the windows already open, so that only those opened by this call are credited
        // to this user. All desks share one main form, and its windows alone do not tell whose
        // they are.
        const QList<TAnRTF *> known = openMessageWindows(*m_main);
        Vell_ShowInstMessages(list);
        for (int i = before; m_messages && i < m_messages->count(); ++i)
            desk.alerts.append(m_messages->messages().at(i).text);
        for (TAnRTF *window : openMessageWindows(*m_main))
            if (!known.contains(window))
                desk.windows.append(window);
        // Added after alerts and windows: waitUntilHanded looks at this list, and a test reads the
        // other two right after it.
        desk.lists.append(list);
    };
}

void TestInstMessages::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    for (TMessDesk *desk : {&m_demo, &m_giorgos}) {
        desk->lists.clear();
        desk->alerts.clear();
        desk->windows.clear();
    }
    // A hook may have left another desk current since the last test.
    makeSenderCurrent();
}

void TestInstMessages::cleanup()
{
    for (TAnRTF *window : openMessageWindows(*m_main)) {
        window->CloseWindow();
    }
    Test_DiscardWindowOfKind(TSendMsgF::WindowKind);
    // Deferred deletions would otherwise wait for the event loop, and the closed windows could
    // still be found by the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

void TestInstMessages::makeSenderCurrent()
{
    m_demo.desk->makeCurrent();
}

TSendMsgF *TestInstMessages::openSender()
{
    makeSenderCurrent();
    Vell_ShowSendInstMsg();
    return Test_ShownWindow<TSendMsgF>();
}

// Sets every row, so the ticked users are exactly those in ids and an earlier choice does not
// remain. IDs missing from the list are passed over.
void TestInstMessages::tick(TSendMsgF &window, const QList<int> &ids)
{
    for (int row = 0; row < window.UserLB->Count(); ++row)
        window.UserLB->SetState(row, ids.contains(window.UserLB->ListBox()->ItemObject(row)) ? cbChecked : cbUnchecked);
}

// The table may be empty, where max gives null; coalesce makes that 0. Tests use this right after
// a send, when the highest ID is that of the message just written.
int TestInstMessages::lastMessageId()
{
    return m_office.query(u"select coalesce(max(IMES_ID), 0) from T_IMESSAGES"_s).rows.at(0).at(0).toInt();
}

int TestInstMessages::messageCount()
{
    return m_office.query(u"select count(*) from T_IMESSAGES"_s).rows.at(0).at(0).toInt();
}

// Writes a message from m_giorgos straight into the database, with a workstation that no desk here
// uses. Callers hand the returned ID to Vell_ShowInstMessages or to a query themselves and do not
// wait for an arrival.
int TestInstMessages::insertMessage(int type, const QString &receivers, const QString &data)
{
    const int id = m_office.query(u"select gen_id(GEN_IMES_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_IMESSAGES (IMES_ID, IMES_TYPE, IMES_SENDER_USER, IMES_SENDER_PC, "
                     "IMES_RECEIVERS, IMES_DATA) values (?, ?, ?, 'PC-09', ?, ?)"_s,
                     {id, type, m_giorgos.userId(), receivers, data});
    return id;
}

// Keeps the event loop running, which lets the timers of all desks work meanwhile. Returns false
// when the time is up.
bool TestInstMessages::waitUntilHanded(TMessDesk &desk, int id)
{
    return QTest::qWaitFor([&desk, id] { return desk.handed(id); }, ArrivalTimeoutMs);
}

// The instant-message announcements the server relayed to the observer.
int TestInstMessages::announcedCount(const TMessDesk &observer) const
{
    int count = 0;
    // Counts all that the observer has received so far, including earlier tests, so a test
    // compares with a count taken beforehand.
    for (const QString &subject : observer.desk->client.dm.messageSubjects())
        if (subject.endsWith(u".IMESSAGE"_s))
            ++count;
    return count;
}

void TestInstMessages::receiversText_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("receivers");
    // Two chosen of three listed: the IDs are joined with a comma on both sides of each, which
    // later lets ",5," be searched for without meeting 57.
    QTest::newRow("two of three") << QList<int>{5, 7} << 3 << u",5,7,"_s;
    // The same two IDs, but now as many as are listed, so the text becomes ALL and is no longer
    // tied to those two users.
    QTest::newRow("every listed user") << QList<int>{5, 7} << 2 << u"ALL"_s;
    QTest::newRow("a special user") << QList<int>{-1} << 3 << u",-1,"_s;
    // One listed user is enough for ALL; the number 57 itself does not appear.
    QTest::newRow("one of one") << QList<int>{57} << 1 << u"ALL"_s;
}

void TestInstMessages::receiversText()
{
    QFETCH(QList<int>, chosen);
    QFETCH(int, listed);
    QFETCH(QString, receivers);
    QCOMPARE(Vell_IMessReceivers(chosen, listed), receivers);
}

void TestInstMessages::idListKeepsOnlyIntegers_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("kept");
    QTest::newRow("as the timer hands it") << u"(12,13,14)"_s << u"(12,13,14)"_s;
    QTest::newRow("one") << u"(5)"_s << u"(5)"_s;
    // The missing parenthesis is supplied, so both ways of handing a list end in the same form.
    QTest::newRow("as e-mails are handed, unclosed") << u"(12,13"_s << u"(12,13)"_s;
    QTest::newRow("a word among them") << u"(12,x,14)"_s << u"(12,14)"_s;
    // Without a comma the whole content is one part, which is not an integer; nothing is left and
    // the result is empty, not "()".
    QTest::newRow("a statement") << u"(1) or (1=1)"_s << QString();
    // Split at the comma, "7" is an integer and stays, while "8) union select 1 from T_USERS" is
    // not and goes as a whole, its leading 8 included.
    QTest::newRow("a closing part") << u"(7,8) union select 1 from T_USERS"_s << u"(7)"_s;
    QTest::newRow("empty") << u"()"_s << QString();
}

void TestInstMessages::idListKeepsOnlyIntegers()
{
    QFETCH(QString, list);
    QFETCH(QString, kept);
    QCOMPARE(Vell_IntegerIdList(list), kept);
}

void TestInstMessages::nothingOpensWithoutTheRight()
{
    const QVariant before = Tavrion_SetCachedQueryLevel(*m_demo.desk->globals, SendRight, 0);
    Vell_ShowSendInstMsg();
    // Put back right after the call and ahead of the comparisons, because a failed one leaves the
    // function and later tests would find the right withdrawn.
    Tavrion_SetCachedQueryLevel(*m_demo.desk->globals, SendRight, before.isNull() ? 0 : before.toInt());
    // -1 means that no window of this kind is open.
    QCOMPARE(FindOpenWindow(TSendMsgF::WindowKind, 0), -1);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε πρόσβαση στην Αποστολή Άμεσου Μηνύματος!"_s);
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().escButton, 0);
}

void TestInstMessages::windowListsTheLoggedInUsers()
{
    TSendMsgF *window = openSender();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Αποστολή Άμεσου Μηνύματος"_s);
    QCOMPARE(window->IniSection, u"SEND_INST_MSG"_s);
    QStringList rows;
    for (int row = 0; row < window->UserLB->Count(); ++row)
        rows << window->UserLB->ListBox()->item(row)->text();
    // Sorted because the test is about who is listed, not about the order.
    rows.sort();
    const QStringList expected{u"Γιώργος Αντωνίου;%1"_s.arg(m_giorgos.userId()),
                               u"Ελένη Δημητρίου;%1"_s.arg(m_demo.userId())};
    QCOMPARE(rows, expected);
    // The timer rests until something is sent; see alertArrivesAtTheChosenUserOnly.
    QVERIFY(!window->Timer1->isActive());
    QCOMPARE(window->Timer1->interval(), 5000);
    // A second opening only brings the window forward.
    Vell_ShowSendInstMsg();
    QCOMPARE(Test_ShownWindow<TSendMsgF>(), window);
}

void TestInstMessages::listKeepsTheClientsUsers_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("application");
    QTest::addColumn<bool>("listed");
    // Two conditions must hold for a login to be listed: the program is one of the two clients,
    // and the user is a positive number or one of the special users -1 and -2. Each row below
    // varies one of them.
    QTest::newRow("special user -1") << -1 << u"VARESHv4_CLIENT"_s << true;
    QTest::newRow("special user -2") << -2 << u"VERe4_DIROZI"_s << true;
    QTest::newRow("user 0") << 0 << u"VARESHv4_CLIENT"_s << false;
    QTest::newRow("user -3") << -3 << u"VARESHv4_CLIENT"_s << false;
    QTest::newRow("another program") << 1 << u"TAVRION_TELSERVER"_s << false;
    QTest::newRow("the administrator's client") << 1 << u"VERe4_DIROZI"_s << true;
}

// A login row of another node, then a refresh of the list.
void TestInstMessages::listKeepsTheClientsUsers()
{
    QFETCH(int, user);
    QFETCH(QString, application);
    QFETCH(bool, listed);
    m_office.execute(u"insert into T_LOGINS (LIN_NODEID, LG_USERID, LG_APPLICATION) values ('TEST-NODE', ?, ?)"_s,
                     {user, application});
    TSendMsgF *window = openSender();
    QVERIFY(window);
    window->DorefreshL->trigger();
    // The row has done its work once the list is refreshed. Removing it before the comparisons
    // keeps a failure from leaving it for the next test.
    m_office.execute(u"delete from T_LOGINS where LIN_NODEID = 'TEST-NODE'"_s);
    QCOMPARE(window->UserLB->ListBox()->IndexOfObject(user) >= 0, listed);
    // The two desks of this test class are listed in any case; the added login makes three.
    QCOMPARE(window->UserLB->Count(), listed ? 3 : 2);
}

void TestInstMessages::toolBarHoldsTheActionsInOrder()
{
    TSendMsgF *window = openSender();
    QVERIFY(window);
    // In order and all in sight: the ways of sending are never behind an overflow arrow.
    const auto *tools = window->findChild<TOxalWrappingActionBar *>();
    QVERIFY(tools);
    QStringList captions;
    // The buttons come in the order of the bar's children, so comparing the captions checks the
    // sequence as well.
    for (const QToolButton *button : tools->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        QVERIFY(button->isVisible());
        captions << button->defaultAction()->text();
    }
    // The parentheses around the list are needed: the commas inside braces would otherwise split
    // the macro's arguments.
    QCOMPARE(captions, (QStringList{u"Ανανέωση Συνδεδεμένων Χειριστών"_s, u"Επιλογή Όλων"_s, u"ΑποΕπιλογή Όλων"_s,
                                    u"Αποστολή Δεσμευτικού Μηνύματος"_s, u"Αποστολή Μηνύματος σε Παράθυρο"_s,
                                    u"Κλείσιμο"_s}));
    QCOMPARE(window->DoSendAlert->toolTip(), u"Αποστολή Δεσμευτικού Αναδυόμενου (PopUp) Μηνύματος"_s);
    QCOMPARE(window->ExitL->shortcut(), QKeySequence(Qt::Key_Escape));
    // Selecting all must tick as many users as there are rows, and the opposite action must leave
    // none ticked.
    window->DoSelectAllL->trigger();
    QCOMPARE(window->CheckedUsers().size(), window->UserLB->Count());
    window->DoUnSelectAllL->trigger();
    QVERIFY(window->CheckedUsers().isEmpty());
}

void TestInstMessages::emptyTextOrNoReceiverWritesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tickGiorgos");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty text") << QString() << true << u"Κενό Κείμενο<br>Δεν εστάλη Μήνυμα!"_s;
    // Spaces and line breaks alone count as empty text and meet the same refusal.
    QTest::newRow("blanks only") << u"   \n  "_s << true << u"Κενό Κείμενο<br>Δεν εστάλη Μήνυμα!"_s;
    QTest::newRow("no receiver") << u"Καλημέρα"_s << false << u"Δεν έχετε επιλέξει κανέναν αποδέκτη!"_s;
}

void TestInstMessages::emptyTextOrNoReceiverWritesNothing()
{
    QFETCH(QString, text);
    QFETCH(bool, tickGiorgos);
    QFETCH(QString, refusal);
    TSendMsgF *window = openSender();
    QVERIFY(window);
    tick(*window, tickGiorgos ? QList<int>{m_giorgos.userId()} : QList<int>{});
    typeText(*window, text);
    const int before = messageCount();
    // Both ways of sending must refuse alike, so the two actions are tried in turn with the same
    // expected text.
    Test_EachShowsTheRefusal(*m_messages, {window->DoSendAlert, window->DoSendWind}, refusal);
    // A check that fails inside a helper leaves the helper, not this test, so the failure has to
    // be asked for here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(messageCount(), before);
    // A refused message must not put the window action to rest, as a sent one does.
    QVERIFY(window->DoSendWind->isEnabled());
}

void TestInstMessages::messageReachesOnlyItsReceivers_data()
{
    QTest::addColumn<QString>("receivers");
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("shown");
    QTest::newRow("5 of 5 and 7") << u",5,7,"_s << 5 << true;
    QTest::newRow("7 of 5 and 7") << u",5,7,"_s << 7 << true;
    // 57 is neither 5 nor 7, though it is made of their digits; with ",5,7," stored, ",57," is not
    // found.
    QTest::newRow("57 of 5 and 7") << u",5,7,"_s << 57 << false;
    // The reverse case: 5 is part of 57, but ",5," does not occur in ",57,".
    QTest::newRow("5 of 57") << u",57,"_s << 5 << false;
    QTest::newRow("7 of 57") << u",57,"_s << 7 << false;
    QTest::newRow("57 of everyone") << u"ALL"_s << 57 << true;
    QTest::newRow("a special user") << u",-1,"_s << -1 << true;
}

// The current user's ID decides which rows the query finds.
void TestInstMessages::messageReachesOnlyItsReceivers()
{
    QFETCH(QString, receivers);
    QFETCH(int, user);
    QFETCH(bool, shown);
    const int id = insertMessage(TSendMsgF::AlertType, receivers, u"Σύσκεψη στις 12:00"_s);
    m_giorgos.desk->makeCurrent();
    const int own = m_giorgos.desk->client.user.User_id;
    // The client takes on another user's ID for the length of one call, which spares a login for
    // each row of data. It is restored before the comparison, so a failure cannot leave the desk
    // with a false user.
    m_giorgos.desk->client.user.User_id = user;
    Vell_ShowInstMessages(u"(%1)"_s.arg(id));
    m_giorgos.desk->client.user.User_id = own;
    // The call is made here and not by the hook, so its alert is counted in the recorder directly.
    QCOMPARE(m_messages->count(), shown ? 1 : 0);
}

void TestInstMessages::alertArrivesAtTheChosenUserOnly()
{
    TSendMsgF *window = openSender();
    QVERIFY(window);
    tick(*window, {m_giorgos.userId()});
    typeText(*window, u"Καλημέρα € <b>x</b>"_s);
    window->DoSendAlert->trigger();
    const int id = lastMessageId();
    QVERIFY(id > 0);
    const TOxalTableImage row = m_office.query(
        u"select IMES_TYPE, IMES_SENDER_USER, IMES_SENDER_PC, IMES_RECEIVERS, IMES_DATA from T_IMESSAGES "
        "where IMES_ID = ?"_s, {id});
    QCOMPARE(row.rows.at(0).at(0).toInt(), TSendMsgF::AlertType);
    QCOMPARE(row.rows.at(0).at(1).toInt(), m_demo.userId());
    QCOMPARE(row.rows.at(0).at(2).toString(), u"PC-01"_s);
    QCOMPARE(row.rows.at(0).at(3).toString(), u",%1,"_s.arg(m_giorgos.userId()));
    // Stored exactly as typed; the tags are escaped when the alert is shown, as the text expected
    // further down has it.
    QCOMPARE(row.rows.at(0).at(4).toString(), u"Καλημέρα € <b>x</b>"_s);
    // The window action rests until the timer's first tick, also after an alert.
    QVERIFY(!window->DoSendWind->isEnabled());
    QVERIFY(window->Timer1->isActive());
    // Calls the timer's handler directly instead of waiting out its 5 seconds.
    window->Timer1Timer();
    QVERIFY(window->DoSendWind->isEnabled());
    QVERIFY(!window->Timer1->isActive());
    // Text and ticks stay for another message.
    QCOMPARE(window->Memo1->rve->toPlainText(), u"Καλημέρα € <b>x</b>"_s);
    QCOMPARE(window->CheckedUsers(), QList<int>{m_giorgos.userId()});

    QVERIFY(waitUntilHanded(m_giorgos, id));
    // The sender's name and workstation are formatted, while the typed <b> arrives as &lt;b&gt;
    // and shows as characters.
    QCOMPARE(m_giorgos.alerts,
             QStringList{u"<FONT color=\"clMaroon\">Μήνυμα από: <b>Ελένη Δημητρίου</b> (PC-01)</FONT><br><br>"
                         "Καλημέρα € &lt;b&gt;x&lt;/b&gt;"_s});
    QVERIFY(m_giorgos.windows.isEmpty());
    // The sender's own client hears no announcement of its own; handed the
    // ID, it finds nothing addressed to him.
    QVERIFY(!m_demo.handed(id));
    // The arrival left m_giorgos current, and the query below must run for the sender.
    makeSenderCurrent();
    // The recorder is shared by the desks and still holds the recipient's alert; without clearing,
    // the count below would be 1.
    m_messages->clear();
    Vell_ShowInstMessages(u"(%1)"_s.arg(id));
    QCOMPARE(m_messages->count(), 0);
}

void TestInstMessages::windowMessageShowsItsFormattedText()
{
    TSendMsgF *window = openSender();
    QVERIFY(window);
    tick(*window, {m_giorgos.userId()});
    QTextEdit &editor = *window->Memo1->rve;
    editor.clear();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor cursor(editor.document());
    cursor.insertText(u"Προσοχή: "_s, bold);
    // The plain format is given explicitly, as the cursor would otherwise go on in bold.
    cursor.insertText(u"η δικάσιμος μετατέθηκε."_s, QTextCharFormat());
    window->DoSendWind->trigger();
    const int id = lastMessageId();
    QVERIFY(!window->DoSendWind->isEnabled());
    QCOMPARE(m_office.query(u"select IMES_TYPE from T_IMESSAGES where IMES_ID = ?"_s, {id}).rows.at(0).at(0).toInt(),
             TSendMsgF::WindowType);

    QVERIFY(waitUntilHanded(m_giorgos, id));
    QCOMPARE(m_giorgos.windows.size(), 1);
    TAnRTF *shown = m_giorgos.windows.at(0);
    // The pointer stored by the hook is guarded, so this also tells that the window still exists.
    QVERIFY(shown);
    QCOMPARE(shown->BasCaption(), u"Μήνυμα! [%1]"_s.arg(id));
    QCOMPARE(shown->OxalFormKeyVariant.toInt(), id);
    QVERIFY(shown->Memo1->isReadOnly());
    QVERIFY(shown->Label1->text().startsWith(u"Αποστολέας: [Ελένη Δημητρίου]  "_s));
    QVERIFY(shown->Label1->text().endsWith(u"  (Σταθμός Εργασίας: PC-01)"_s));
    const QTextBlock first = shown->Memo1->document()->begin();
    QCOMPARE(first.text(), u"Προσοχή: η δικάσιμος μετατέθηκε."_s);
    // The ranges of the first paragraph show whether the formatting survived the way through the
    // database: bold at the start, not bold at the end.
    const QList<QTextLayout::FormatRange> formats = first.textFormats();
    QVERIFY(!formats.isEmpty());
    QCOMPARE(formats.first().format.fontWeight(), int(QFont::Bold));
    QVERIFY(formats.last().format.fontWeight() != int(QFont::Bold));
    QVERIFY(m_giorgos.alerts.isEmpty());
    // Esc closes it.
    m_giorgos.desk->makeCurrent();
    QPointer<TAnRTF> alive = shown;
    QTest::keyClick(shown->Memo1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing may delete the window or just hide it; either will do. The guarded pointer makes the
    // question possible after a deletion.
    QTRY_VERIFY(!alive || alive->isHidden());
}

void TestInstMessages::everyArrivalOpensItsOwnWindow()
{
    // The data is plain text here, not formatted, and must still appear with its line break.
    const int id = insertMessage(1, u",%1,"_s.arg(m_demo.userId()), u"Γραμμή 1\nΓραμμή 2"_s);
    m_demo.desk->makeCurrent();
    const QList<TAnRTF *> before = openMessageWindows(*m_main);
    // A minimized main form would keep the message out of sight, so an arrival must bring it back.
    m_main->showMinimized();
    Vell_ShowInstMessages(u"(%1)"_s.arg(id));
    QVERIFY(!m_main->isMinimized());
    // The same ID a second time opens a second window, unlike the sending window, which is opened
    // once and then brought forward.
    Vell_ShowInstMessages(u"(%1)"_s.arg(id));
    QList<TAnRTF *> opened;
    for (TAnRTF *window : openMessageWindows(*m_main))
        if (!before.contains(window))
            opened.append(window);
    QCOMPARE(opened.size(), 2);
    for (TAnRTF *window : opened) {
        QCOMPARE(window->BasCaption(), u"Μήνυμα! [%1]"_s.arg(id));
        QCOMPARE(window->Memo1->toPlainText(), u"Γραμμή 1\nΓραμμή 2"_s);
        QVERIFY(window->Label1->text().startsWith(u"Αποστολέας: [Γιώργος Αντωνίου]  "_s));
    }
}

void TestInstMessages::tickingEveryoneReachesALaterLogin()
{
    TSendMsgF *window = openSender();
    QVERIFY(window);
    // The ticks are set while two users are listed, before the third logs in. The list is not
    // refreshed afterwards, so at sending two of two are ticked and ALL is stored, which includes
    // the newcomer.
    window->DoSelectAllL->trigger();
    typeText(*window, u"Το γραφείο κλείνει στις 15:00."_s);
    TMessDesk sofia;
    addDesk(sofia, u"sofia"_s, u"PC-03"_s);
    // Logging in the third user may have changed the current desk, and the message has to go out
    // from the sender's.
    makeSenderCurrent();
    window->DoSendAlert->trigger();
    const int id = lastMessageId();
    QCOMPARE(m_office.query(u"select IMES_RECEIVERS from T_IMESSAGES where IMES_ID = ?"_s, {id}).rows.at(0).at(0)
                 .toString(),
             u"ALL"_s);
    QVERIFY(waitUntilHanded(sofia, id));
    QVERIFY(waitUntilHanded(m_giorgos, id));
    QCOMPARE(sofia.alerts.size(), 1);
    QVERIFY(sofia.alerts.at(0).endsWith(u"Το γραφείο κλείνει στις 15:00."_s));
    QCOMPARE(m_giorgos.alerts.size(), 1);
    // The hook refers to the local sofia, which ends with this function, so it is removed before
    // the desk is closed.
    sofia.desk->client.dm.NoticeHooks.InstMessages = nullptr;
    sofia.desk.reset();
    makeSenderCurrent();
}

void TestInstMessages::refusedWriteAnnouncesNothing()
{
    m_office.execute(u"create exception EXC_IMES_TEST 'Ο διακομιστής αρνήθηκε το μήνυμα'"_s);
    // The server now refuses each new message, which stands for a write that fails after the
    // window has accepted it.
    m_office.execute(u"create trigger TRG_IMES_TEST for T_IMESSAGES active before insert position 0 as "
                     "begin exception EXC_IMES_TEST; end"_s);
    TSendMsgF *window = openSender();
    QVERIFY(window);
    tick(*window, {m_giorgos.userId()});
    typeText(*window, u"Δεν θα φτάσει"_s);
    // Earlier tests have already announced messages to this desk, so what counts is the
    // difference.
    const int announced = announcedCount(m_giorgos);
    const int before = messageCount();
    // Called directly, not through the action, to get at its result: false when the message was
    // not written.
    QVERIFY(!window->Send_IMsg(TSendMsgF::AlertType));
    QVERIFY(m_messages->count() >= 1);
    QVERIFY(window->DoSendWind->isEnabled());
    // The trigger goes first because it uses the exception, which cannot be dropped while
    // something depends on it.
    m_office.execute(u"drop trigger TRG_IMES_TEST"_s);
    m_office.execute(u"drop exception EXC_IMES_TEST"_s);
    QCOMPARE(messageCount(), before);
    // A message sent afterwards is the next and only announcement.
    makeSenderCurrent();
    typeText(*window, u"Αυτό φτάνει"_s);
    QVERIFY(window->Send_IMsg(TSendMsgF::AlertType));
    QVERIFY(waitUntilHanded(m_giorgos, lastMessageId()));
    // The missing announcement cannot be waited for, so a second message is sent and awaited. Had
    // the refused one been announced, the count would have risen by 2.
    QCOMPARE(announcedCount(m_giorgos), announced + 1);
}

void TestInstMessages::senderWorkstationIsCutTo40()
{
    TSendMsgF *window = openSender();
    QVERIFY(window);
    tick(*window, {m_giorgos.userId()});
    typeText(*window, u"Από τον σταθμό της υποδοχής"_s);
    // A reference into the client's own data, so the assignment below changes what the window
    // sends as its workstation.
    QString &station = m_demo.desk->client.info.PCName;
    const QString own = station;
    // 43 characters, of which 40 must be kept: the final 0001 loses its last three digits and
    // leaves a single 0. The letters are Greek, so a limit counted in UTF-8 bytes would cut much
    // earlier.
    station = u"ΥΠΟΔΟΧΗ-ΙΣΟΓΕΙΟ-ΓΡΑΦΕΙΟ-ΑΘΗΝΑΣ-ΣΤΑΘΜΟΣ-0001"_s;
    const bool sent = window->Send_IMsg(TSendMsgF::AlertType);
    // Restored before the result is checked, since a failed check leaves the function and the
    // later tests use the same desk.
    station = own;
    QVERIFY(sent);
    QCOMPARE(m_office.query(u"select IMES_SENDER_PC from T_IMESSAGES where IMES_ID = ?"_s, {lastMessageId()})
                 .rows.at(0).at(0).toString(),
             u"ΥΠΟΔΟΧΗ-ΙΣΟΓΕΙΟ-ΓΡΑΦΕΙΟ-ΑΘΗΝΑΣ-ΣΤΑΘΜΟΣ-0"_s);
}

void TestInstMessages::clientsCannotChangeAMessage_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("change") << false;
    QTest::newRow("delete") << true;
}

void TestInstMessages::clientsCannotChangeAMessage()
{
    QFETCH(bool, deleting);
    const int id = insertMessage(TSendMsgF::AlertType, u"ALL"_s, u"Αρχικό κείμενο"_s);
    // insertMessage names this user as the sender, so the refusal holds even for someone's own
    // message.
    m_giorgos.desk->makeCurrent();
    TOxalKbmClientQuery query;
    m_giorgos.desk->client.dm.Assign_Queries({&query});
    query.setSQL(u"select * from T_IMESSAGES where IMES_ID=%1"_s.arg(id));
    // Table and key tell where a change to the record is to be written back; without them the
    // refusal below could have another cause.
    query.setTableName(u"T_IMESSAGES"_s);
    query.setKeyFields(u"IMES_ID"_s);
    QVERIFY(m_giorgos.desk->client.dm.GetMulti({&query}));
    // Both branches change the record held by the client; the server is asked when SmartResolve
    // sends the change.
    if (deleting) {
        query.deleteRecord();
    } else {
        query.edit();
        query.fieldByName(u"IMES_DATA"_s).setString(u"Αλλαγμένο"_s);
        query.post();
    }
    QVERIFY(!m_giorgos.desk->client.dm.SmartResolve({&query}));
    // Read through the office and not from the client's copy, which already holds the change.
    // Finding a row at all shows that the deletion failed too.
    QCOMPARE(m_office.query(u"select IMES_DATA from T_IMESSAGES where IMES_ID = ?"_s, {id}).rows.at(0).at(0)
                 .toString(),
             u"Αρχικό κείμενο"_s);
}

QTEST_MAIN(TestInstMessages)
#include "tst_InstMessages.moc"
