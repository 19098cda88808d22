/*
 * Runs a telephony client through its connection, calls and events with as few outside pieces as
 * possible: a test office, a recording proxy in front of it, and a telephony peer process that
 * reaches the office through that proxy. Requests go out through the hooks in the shared telephony
 * record. Events come back on a receiving thread that sets pending flags under EventLock, and the
 * next ClientDMTimerTimer call acts on them. Some tests provoke events from the peer, others hand
 * them straight to TheTransportMessage. The fixture is built once; init and cleanup reset the
 * client around every test and data row, and the timer is kept stopped so that each tick is
 * explicit.
 */
#include <Oxal_ApplMessages.h>
#include <Oxal_ClientTransport.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_TableImage.h>
#include <Tavrion_DemoOffice.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TelsimPeer.h>
#include <Tavrion_TestWindows.h>
#include <Vell_SetupCommunication.h>
#include <Vell_TelConnect.h>
#include <Vell_TelDataMod.h>
#include <Vell_TelInfo.h>
#include <Vell_TelSounds.h>

#include <QLabel>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The telephony client against the stand-in telephony server in front of a
// real server of the test office: the line, the calls and the events.

namespace {

// The peer's scenario gives outcomes only to AnsweredNumber and BusyNumber. Tests that need
// neither an answer nor a busy line dial other numbers.
const QString Line = u"201"_s;
const QString AnsweredNumber = u"2109990100"_s;
const QString BusyNumber = u"2109990200"_s;
constexpr int AnsweringPerson = 7;

// The window notices posted to the application, as the windows would get them.
class TPostedNotices : public QObject
{
public:
    // The filter sits on the application object from construction to destruction, so an instance
    // sees only what is delivered during its own life. init makes a new one for each test.
    TPostedNotices() { qApp->installEventFilter(this); }
    ~TPostedNotices() override { qApp->removeEventFilter(this); }
    struct Notice {
        int message;
        int kind;
        int record;
        // Equality over all three fields lets notices.contains() look for one exact notice,
        // whatever else was posted around it.
        bool operator==(const Notice &) const = default;
    };
    QList<Notice> notices;

protected:
    // The event type is checked before the cast, which makes the static_cast valid. Returning
    // false lets the event travel on, so recording does not change what the application does with
    // it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == TOxalApplMessageEvent::EventType()) {
            const auto *posted = static_cast<TOxalApplMessageEvent *>(event);
            notices.append({posted->message, posted->wParam, posted->lParam});
        }
        return false;
    }
};

// Builds a request of kind Wait to the telephony service, so that a second transport in a test can
// order the peer to offer a call or disconnect its clients.
TOxalRequest controlRequest(const QString &function, const QCborArray &args)
{
    TOxalRequest request;
    request.kind = OxalCallKind::Wait;
    request.service = OxalService::Telsim;
    request.function = function;
    request.args = args;
    return request;
}

// Puts the node directly after the prefix in the third part of the subject. Passing the current
// NodeID addresses the client as it is connected now; passing an earlier one gives an event for a
// connection that is gone.
TOxalMessage eventFor(const QString &node, const QCborArray &values)
{
    return {u"MSG.%1.%2%3.CALL"_s.arg(OxalTelMessage::Cluster, OxalTelMessage::NodePrefix, node), values};
}

} // namespace

class TestTelClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void callRefusals_data();
    void callRefusals();
    void throttleRefusesASecondRequestWithinASecond();
    void phoneRecordOfTheNumber_data();
    void phoneRecordOfTheNumber();
    void everyConnectionAnnouncesTheLineOnANewNode();
    void connectOnAnActiveTransportDoesNothingMore();
    void unreachableServerShowsTheRefusal();
    void connectionFailuresSayWhy_data();
    void connectionFailuresSayWhy();
    void failedCallBeepsAndEndsTheCallInProgress();
    void changedCallRecordRefreshes_data();
    void changedCallRecordRefreshes();
    void placedCallKeepsTheExchangeIdOfSuccessiveDialling_data();
    void placedCallKeepsTheExchangeIdOfSuccessiveDialling();
    void answeredCallShowsThePopupAndTheCard();
    void answeredCallWithoutIntegerCaseOrPerson();
    void popupClosesTenTicksAfterItOpened();
    void offeredCall_data();
    void offeredCall();
    void disconnectOrder();
    void announcedServerConnectsAtTheNextTick();
    void callStateText_data();
    void callStateText();

private:
    // Valid only once initTestCase has created the desk, because the record belongs to the desk's
    // info.
    TTelephony_Info &tel() { return *m_desk->info.Tel_Info; }
    TVell_TelDM &dm() { return *Vell_TelDM(); }
    // Connects, with the timer stopped: the test ticks by itself.
    bool connectClient();
    // Waits until the receiving thread made `done` true.
    bool waitUntil(const std::function<bool()> &done);
    // The flag is captured by reference and read again at each poll under EventLock; a copy would
    // never see the change made by the other thread.
    bool waitForFlag(const bool &flag)
    {
        return waitUntil([&flag] { return flag; });
    }
    void dial(const QString &number, int callType = 2, int phone = 0, int person = 0);
    int linesAnnounced();
    int addPhone(const QString &number, const QString &type);

    // Members are destroyed in reverse order, so the peer goes before the proxy it talks to, and
    // the proxy before the office behind it. Keep this order when adding members.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    TTelsimProcess m_peer;
    QTemporaryDir m_dir;
    // Grows over the whole run, so counts taken from it are compared with an earlier count and not
    // with a fixed number.
    QString m_peerLog;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TPostedNotices> m_posted;
    QList<TVell_TelSound> m_sounds;
    QStringList m_settingsShown;
    QList<int> m_cardsOpened;
    QStringList m_statusHints;
    int m_offersShown = 0;
    int m_person = 0;
    // The module's clock for the pause between call requests.
    QDateTime m_now = QDateTime::currentDateTime();
};

// The steps depend on each other: the proxy needs the office's port, the peer needs the proxy's
// port and the finished scenario file, and the desk needs the running office. The hooks come last,
// because the module must exist before its clock can be replaced.
void TestTelClient::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    QString error;
    QVERIFY2(Tavrion_SetDemoTelephonyPassword(m_office.attachAsOwner(), Telsim_TestPassword, &error), qPrintable(error));
    const QString scenario = m_dir.filePath(u"calls.ini"_s);
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An answered call is picked up after 0.1 s, talks for 0.2 s and reports person 7 with case 0.
    // The text is written as UTF-8 because the name is Greek.
    file.write(QStringLiteral("[General]\nTimeOutSecs=1\n[answered]\nPattern=%1\nOutcome=Answer\nAfterSecs=0.1\n"
                              "TalkSecs=0.2\nPerson=%2\nName=Παπαδόπουλος\nCase=0\n[busy]\nPattern=%3\nOutcome=Busy\n"
                              "AfterSecs=0.1\n")
                   .arg(AnsweredNumber)
                   .arg(AnsweringPerson)
                   .arg(BusyNumber)
                   .toUtf8());
    // Closing flushes the text to disk before the peer process is started on that file.
    file.close();
    // The peer gets the proxy's port instead of the office's, so what it asks of the office can be
    // read back from requests().
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    QVERIFY2(m_peer.start(m_proxy->port(), scenario), qPrintable(m_peer.errors()));
    // Takes the lowest positive id, so that the phone records added later belong to a person who
    // exists in the office.
    m_person = m_office.query(u"select first 1 SY_ID from T_SYNALL where SY_ID > 0 order by SY_ID"_s).rows.at(0).at(0).toInt();
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1024, 700));
    Vell_SetupCommunication(*m_desk->info.Registry);
    QVERIFY(Vell_TelDM());
    // The module reads the time from m_now, which moves only when a test or cleanup moves it. The
    // pause between calls is thus tested without waiting.
    dm().Clock = [this] { return m_now; };
    Vell_TelSoundHook() = [this](const TVell_TelSound &sound) { m_sounds.append(sound); };
    m_desk->info.Holders_Info.ShowTelSettings_Holder = [this] { m_settingsShown.append(u"settings"_s); };
    m_desk->info.MainWindow_Hooks.Show_TelStatus_Holder = [this](const QString &hint, const QString &) {
        m_statusHints.append(hint);
    };
    // Records the first route argument, the person's id, each time a person card is asked for.
    Tavrion_RecordRoutes({&m_desk->info.Registry->Routes.Persons.Vell_OpenPersonCard},
                         [this](const QString &, const QVariantList &args) { m_cardsOpened.append(args.at(0).toInt()); });
}

void TestTelClient::cleanupTestCase()
{
    m_desk.reset();
}

// Sets a configuration in which a call is allowed and every display option is on; a test then
// changes only the setting it is about. Multi_Rec is cleared because some tests leave InMultiCall
// set.
void TestTelClient::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    TTelephony_Info &t = tel();
    t.Host = u"127.0.0.1"_s;
    t.Port = m_peer.port();
    t.LineID = Line;
    t.TelZephApplID = 1;
    t.Answer_NoiseKind = 1;
    t.LocalWaveFn.clear();
    t.Display_Offer_Calls = true;
    t.DisplayConnectedMsg = true;
    t.AutoRefresh_SyCard = true;
    t.AutoRefresh_YpColl = true;
    t.Multi_Rec = {};
    t.LastPersonTelCalls->ZeroData();
    t.Call_Offer_Holder = [this] { ++m_offersShown; };
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_posted = std::make_unique<TPostedNotices>();
    m_sounds.clear();
    m_settingsShown.clear();
    m_cardsOpened.clear();
    m_statusHints.clear();
    m_offersShown = 0;
}

// Disconnecting comes first so that the closing tick works on what is already pending. That tick
// must run before the recorders are dropped and the popup discarded, or a left-over flag would act
// inside the next test.
void TestTelClient::cleanup()
{
    dm().Vell_Tel_DisconnectServer();
    dm().ClientDMTimer()->stop();
    // What the last test left pending goes with it.
    dm().ClientDMTimerTimer();
    Test_DiscardWindowOfKind(TTelConnectF::WindowKind);
    m_now = m_now.addMSecs(1100); // past the throttle of the next test's first call
    m_posted.reset();
    m_messages.reset();
}

bool TestTelClient::connectClient()
{
    const bool connected = dm().Vell_Tel_Connect_toTelServer();
    dm().ClientDMTimer()->stop();
    return connected;
}

// Checks at least once, then about every 20 ms for up to 60 s. The inner block releases EventLock
// before the wait; holding it there would keep the receiving thread from setting the very value
// awaited. The wait also runs the event loop.
bool TestTelClient::waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    do {
        {
            QMutexLocker lock(&tel().EventLock);
            if (done())
                return true;
        }
        QTest::qWait(20);
    } while (clock.elapsed() < 60000);
    return false;
}

// Calls the same hook the windows use. m_now stands still within a test, so a second dial meets
// the throttle unless the test advances the clock or is in a multi call.
void TestTelClient::dial(const QString &number, int callType, int phone, int person)
{
    tel().Make_A_Call_Holder(phone, person, 25, QString(), u"Δοκιμή"_s, number, false, callType);
}

// The announcements of our line that the peer logged so far.
int TestTelClient::linesAnnounced()
{
    // Gives the peer process 200 ms to write its log line before the output is collected.
    QTest::qWait(200);
    m_peerLog += m_peer.errors();
    return int(m_peerLog.count(u"line %1 of user"_s.arg(Line)));
}

int TestTelClient::addPhone(const QString &number, const QString &type)
{
    m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR) "
                     "values (gen_id(GEN_CTE_ID, 1), ?, ?, ?)"_s,
                     {m_person, number, type});
    // The highest id is the record just inserted, even when the number already has others, as in
    // the row with two records.
    return m_office.query(u"select max(CTE_ID) from T_COLL_TELS where CTE_TEL = ?"_s, {number}).rows.at(0).at(0).toInt();
}

void TestTelClient::callRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("noise");
    QTest::addColumn<QString>("text");
    // An empty number is refused in silence, with no message and no settings window. The other
    // rows expect both.
    QTest::newRow("empty number") << QString() << Line << u"127.0.0.1"_s << 0 << QString();
    // Blanks alone count as a missing line number.
    QTest::newRow("no line") << BusyNumber << u"  "_s << u"127.0.0.1"_s << 0
                             << u"Δεν έχετε συμπληρώσει το νούμερο της τηλεφωνικής συσκευής σας <br>στο τηλεφωνικό κέντρο!"_s;
    QTest::newRow("no host") << BusyNumber << Line << QString() << 0
                             << u"Δεν έχετε συμπληρώσει τις Ρυθμίσεις επικοινωνίας<br>με το τηλεφωνικό κέντρο!"_s;
    // Noise kind 2 wants a wave file, and init has cleared LocalWaveFn, so the call is refused
    // before any connection is tried.
    QTest::newRow("wave without its file")
        << BusyNumber << Line << u"127.0.0.1"_s << 2
        << u"Δεν έχετε ορίσει το αρχείο ηχητικής ένδειξης<br>για την απάντηση της καλούμενης γραμμής!"_s;
}

void TestTelClient::callRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, line);
    QFETCH(QString, host);
    QFETCH(int, noise);
    QFETCH(QString, text);
    tel().LineID = line;
    tel().Host = host;
    tel().Answer_NoiseKind = noise;
    dial(number);
    QVERIFY(!dm().IsActive());
    if (text.isEmpty()) {
        QCOMPARE(m_messages->count(), 0);
        QVERIFY(m_settingsShown.isEmpty());
        return;
    }
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, text);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QCOMPARE(m_settingsShown.size(), 1);
}

// The second call comes 500 ms after the first and is refused, so person 1 remains the last one
// called. The third comes at the same instant but with InMultiCall set and call type 4, and passes
// without a new message.
void TestTelClient::throttleRefusesASecondRequestWithinASecond()
{
    QVERIFY(connectClient());
    dial(u"2109990301"_s, 2, 0, 1);
    m_now = m_now.addMSecs(500);
    dial(u"2109990302"_s, 2, 0, 2);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Μεταξύ κάθε κλήσης πρέπει να μεσολαβεί τουλάχιστον 1\".\rΞαναδοκιμάστε!"_s);
    QVERIFY(m_settingsShown.isEmpty());
    QCOMPARE(tel().LastPersonTelCalls->LastCalledPersonID(), 1);
    tel().Multi_Rec.InMultiCall = true;
    dial(u"2109990303"_s, 4, 0, 3);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(tel().LastPersonTelCalls->LastCalledPersonID(), 3);
}

void TestTelClient::phoneRecordOfTheNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("records");
    QTest::newRow("one record") << u"2109990211"_s << 1;
    QTest::newRow("no record") << u"2109990212"_s << 0;
    QTest::newRow("two records") << u"2109990213"_s << 2;
}

// With exactly one record for the number, its id and type replace what the caller gave, here phone
// 0 and the card's text. With none or two the match is not clear, and the caller's own phone id
// and type are kept.
void TestTelClient::phoneRecordOfTheNumber()
{
    QFETCH(QString, number);
    QFETCH(int, records);
    int own = 0;
    for (int i = 0; i < records; ++i)
        own = addPhone(number, u"ΣΤΑΘΕΡΟ %1"_s.arg(i));
    // This record has a different number, so it is never counted among the records of the dialled
    // one. A new one is added for each row, which is why exactly one recorded call is expected
    // under its id.
    const int callers = addPhone(u"2109990299"_s, u"ΚΙΝΗΤΟ"_s);
    QVERIFY(connectClient());
    tel().Make_A_Call_Holder(records == 1 ? 0 : callers, m_person, 25, u"ΑΠΟ ΤΗΝ ΚΑΡΤΑ"_s, u"Δοκιμή"_s, number, false, 2);
    const TToAPersonCall call = tel().LastPersonTelCalls->Calls().constLast();
    QCOMPARE(call.CTE_ID, records == 1 ? own : callers);
    QCOMPARE(call.CTE_TYPESTR, records == 1 ? u"ΣΤΑΘΕΡΟ 0"_s : u"ΑΠΟ ΤΗΝ ΚΑΡΤΑ"_s);
    if (records == 2) {
        // The peer recorded the call under the record the request carried.
        const auto recorded = [this, callers] {
            return m_office.query(u"select count(*) from T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s, {callers}).rows.at(0).at(0).toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(recorded(), 1, 60000);
    }
}

void TestTelClient::everyConnectionAnnouncesTheLineOnANewNode()
{
    // The log also holds announcements from earlier tests, so the test checks growth by one per
    // connection.
    const int before = linesAnnounced();
    QVERIFY(connectClient());
    const QString first = dm().NodeID();
    QVERIFY(!dm().TelServer_NodeID().isEmpty());
    QCOMPARE(linesAnnounced(), before + 1);
    dm().Vell_Tel_DisconnectServer();
    QVERIFY(connectClient());
    QVERIFY(dm().NodeID() != first);
    QCOMPARE(linesAnnounced(), before + 2);
    // An event for the old node does not arrive.
    TOxalClientTransport other;
    QVERIFY(other.connectToServer(u"127.0.0.1"_s, m_peer.port(), 5000).ok());
    // An offer made for the line through the peer must reach the client's new node, which shows
    // that the second connection really receives events.
    QVERIFY(!other.call(controlRequest(OxalFunction::OfferCall, {Telsim_TestControlKey, Line, u"2101112223"_s, 1}), 5000).isError());
    QVERIFY(waitForFlag(tel().Offer_Rec.DisplayOffer_IsPending));
    QCOMPARE(tel().Offer_Rec.PhoneNr, u"2101112223"_s);
    // This tick consumes the real offer and clears its flag. Without it the check after the old
    // node's event would see the first offer.
    dm().ClientDMTimerTimer();
    dm().TheTransportMessage(eventFor(first, {OxalTelEvent::CallOffered, u"2104445556"_s, 0, 0, QString(), 0, 1, 1}));
    QVERIFY(!tel().Offer_Rec.DisplayOffer_IsPending);
}

void TestTelClient::connectOnAnActiveTransportDoesNothingMore()
{
    QVERIFY(connectClient());
    const int announced = linesAnnounced();
    // Counts the recorded requests whose arguments mention T_NEW_CALLS, at most one per request.
    // The proxy's list covers the whole run, so only the difference after the second connect
    // matters.
    const auto warmUps = [this] {
        int count = 0;
        for (const TOxalRequest &request : m_proxy->requests())
            count += request.args.toCborValue().toDiagnosticNotation().contains(u"T_NEW_CALLS"_s);
        return count;
    };
    QVERIFY(warmUps() >= 1);
    const int warmed = warmUps();
    // Connecting again reports success, yet adds neither an announcement nor a warm-up.
    QVERIFY(tel().Connect_toTelServer_Holder());
    QCOMPARE(linesAnnounced(), announced);
    QCOMPARE(warmUps(), warmed);
}

void TestTelClient::connectionFailuresSayWhy_data()
{
    using E = TOxalClientTransport::ConnectError;
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("text");
    // A blank host outranks the error code: the result says Refused, but the text speaks of the
    // missing address.
    QTest::newRow("no host") << int(E::Refused) << u" "_s << u"Undefined Host Addr for Telephony Server..."_s;
    QTest::newRow("refused") << int(E::Refused) << u"pbx"_s
                             << u"Σφάλμα 10061: Ο Server ( στη Διεύθυνση: <b>pbx</b> καί Θύρα: <b>5038</b> ) δεν "
                                "ανταποκρίνεται!<br>(Πιθανές Ερμηνείες:<br>Είτε οι παραπάνω παράμετροι σύνδεσης είναι "
                                "εσφαλμένες,<br>είτε ο Appl.Server δεν είναι προσβάσιμος ή σε λειτουργία!)"_s;
    QTest::newRow("timed out") << int(E::TimedOut) << u"pbx"_s << u"Σφάλμα 10060: Εξάντληση Χρονικών ορίων Αναμονής!"_s;
    QTest::newRow("unknown host") << int(E::HostNotFound) << u"pbx"_s
                                  << u"Σφάλμα 10049: Δεν βρέθηκε ο αναζητούμενος κεντρικός υπολογιστής (<b>pbx</b>)!"_s;
    // Other errors show the transport's own text, with its angle brackets escaped because the
    // messages are rich text.
    QTest::newRow("anything else") << int(E::Other) << u"pbx"_s << u"Network &lt;down&gt;"_s;
}

void TestTelClient::connectionFailuresSayWhy()
{
    QFETCH(int, error);
    QFETCH(QString, host);
    QFETCH(QString, text);
    const TOxalClientTransport::ConnectResult result{TOxalClientTransport::ConnectError(error), u"Network <down>"_s};
    QCOMPARE(Vell_TelConnectErrorText(result, host, 5038), text);
}

void TestTelClient::unreachableServerShowsTheRefusal()
{
    // Listening and closing again yields a local port number on which nothing listens any more, so
    // the connection is refused at once instead of timing out.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    tel().Port = port;
    QVERIFY(!tel().Connect_toTelServer_Holder());
    QCOMPARE(m_messages->count(), 1);
    QVERIFY2(m_messages->last().text.startsWith(
                 u"Σφάλμα 10061: Ο Server ( στη Διεύθυνση: <b>127.0.0.1</b> καί Θύρα: <b>%1</b> ) δεν ανταποκρίνεται!<br>"_s.arg(port)),
             qPrintable(m_messages->last().text));
    QVERIFY(m_messages->last().text.endsWith(u"δεν είναι προσβάσιμος ή σε λειτουργία!)"_s));
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(!dm().IsActive());
    // The marker for a running attempt must be down again after a failure as well as after a
    // success.
    QVERIFY(!dm().InsideTry2Connect());
}

void TestTelClient::failedCallBeepsAndEndsTheCallInProgress()
{
    QVERIFY(connectClient());
    dial(BusyNumber);
    QVERIFY(waitForFlag(tel().ErrorBeep_IsPending));
    // The notice travels through the event queue and can arrive after the flag is set, so it is
    // polled for. The beep waits for the tick that follows.
    QTRY_VERIFY(m_posted->notices.contains(TPostedNotices::Notice{33188, 0, 0}));
    dm().ClientDMTimerTimer();
    QCOMPARE(m_sounds.size(), 1);
    QCOMPARE(m_sounds.at(0).BeepPattern, TVell_TelSound::ErrorBeep);
    QVERIFY(m_sounds.at(0).WaveFile.isEmpty());
    // A result other than busy, unanswered or cancelled changes nothing.
    m_posted->notices.clear();
    // Result -5 is injected after the list is emptied. The short wait then gives a wrongly posted
    // notice time to arrive, so that its absence means something.
    dm().TheTransportMessage(eventFor(dm().NodeID(), {OxalTelEvent::CallFailed, -5, QString(), QString()}));
    QTest::qWait(50);
    QVERIFY(!tel().ErrorBeep_IsPending);
    QVERIFY(!m_posted->notices.contains(TPostedNotices::Notice{33188, 0, 0}));
}

void TestTelClient::changedCallRecordRefreshes_data()
{
    QTest::addColumn<bool>("card");
    QTest::addColumn<bool>("workbench");
    QTest::addColumn<QString>("number");
    QTest::newRow("card only") << true << false << u"2109990401"_s;
    QTest::newRow("workbench only") << false << true << u"2109990402"_s;
}

// The call is dialled with phone 0, so the phone id in TCD_Rec comes from the record found by
// number. The card's notice carries kind 402 and the person, the workbench's kind 314 and 0; each
// row switches on one and expects the other to stay away.
void TestTelClient::changedCallRecordRefreshes()
{
    QFETCH(bool, card);
    QFETCH(bool, workbench);
    QFETCH(QString, number);
    tel().AutoRefresh_SyCard = card;
    tel().AutoRefresh_YpColl = workbench;
    const int phone = addPhone(number, u"ΣΤΑΘΕΡΟ"_s);
    QVERIFY(connectClient());
    dial(number, 2, 0, m_person);
    QVERIFY(waitUntil([this, phone] { return tel().TCD_Rec.RE_CTE_ID == phone; }));
    // The record is filled before the notices are delivered; the pause lets them reach the filter,
    // which matters most for the one expected to be missing.
    QTest::qWait(50);
    QCOMPARE(tel().TCD_Rec.RE_CTE_ID, phone);
    QCOMPARE(tel().TCD_Rec.RE_CTE_SYNALL, m_person);
    QCOMPARE(m_posted->notices.contains(TPostedNotices::Notice{33189, 402, m_person}), card);
    QCOMPARE(m_posted->notices.contains(TPostedNotices::Notice{33189, 314, 0}), workbench);
}

void TestTelClient::placedCallKeepsTheExchangeIdOfSuccessiveDialling_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("kept");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("successive dialling") << 4 << true;
}

void TestTelClient::placedCallKeepsTheExchangeIdOfSuccessiveDialling()
{
    QFETCH(int, kind);
    QFETCH(bool, kept);
    QVERIFY(connectClient());
    dm().TheTransportMessage(eventFor(dm().NodeID(), {OxalTelEvent::CallPlaced, kind, 4711}));
    // Only kind 4 stores the id 4711. After kinds 0 and 1 the field still reads -1.
    QCOMPARE(tel().Multi_Rec.Last_PBXCallID, kept ? 4711 : -1);
}

void TestTelClient::answeredCallShowsThePopupAndTheCard()
{
    QVERIFY(connectClient());
    // Together with call type 4 this makes the call part of a multi call, which an answer has to
    // break off exactly once.
    tel().Multi_Rec.InMultiCall = true;
    int breaks = 0;
    tel().MultiCall_Break_Holder = [&breaks] { ++breaks; };
    dial(AnsweredNumber, 4, 0, AnsweringPerson);
    QVERIFY(waitForFlag(tel().Connected_Rec.Display_Connected_IsPending));
    QTRY_COMPARE(breaks, 1);
    // The hook refers to the local counter, so it is removed before the function ends; a later
    // answer would otherwise write to a dead variable.
    tel().MultiCall_Break_Holder = nullptr;
    dm().ClientDMTimerTimer();
    QCOMPARE(m_sounds.size(), 1);
    QCOMPARE(m_sounds.at(0).BeepPattern, TVell_TelSound::AnswerBeep);
    TTelConnectF *popup = Vell_TelConnectedPopup();
    QVERIFY(popup);
    // Name and person come from the scenario file by way of the peer; the dial itself passed
    // another name.
    QCOMPARE(popup->InfoL->text(), u"Παπαδόπουλος  (%1)"_s.arg(AnsweredNumber));
    QCOMPARE(popup->BasCaption(), u"ΑΠΑΝΤΗΣΗ ΚΛΗΣΗΣ..."_s);
    QCOMPARE(popup->size(), QSize(768, 27));
    QCOMPARE(popup->pos(), QPoint(5, 2));
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(m_cardsOpened, QList<int>{AnsweringPerson});
}

void TestTelClient::answeredCallWithoutIntegerCaseOrPerson()
{
    QVERIFY(connectClient());
    // Starting from 9 shows that the text "x" in place of a case number is stored as 0 and does
    // not leave the old value standing.
    tel().Connected_Rec.Case_ID = 9;
    // With noise kind 2 and LocalWaveFn empty, the general wave file is the one played.
    tel().Answer_NoiseKind = 2;
    tel().GenWaveFn = u"/sounds/general.wav"_s;
    dm().TheTransportMessage(eventFor(dm().NodeID(), {OxalTelEvent::CallConnected, u"2101"_s, 0, 0, u"Άγνωστος"_s, u"x"_s}));
    QCOMPARE(tel().Connected_Rec.Case_ID, 0);
    dm().ClientDMTimerTimer();
    QVERIFY(m_cardsOpened.isEmpty());
    QVERIFY(Vell_TelConnectedPopup());
    QCOMPARE(m_sounds.size(), 1);
    QCOMPARE(m_sounds.at(0).WaveFile, u"/sounds/general.wav"_s);
}

// The first answer opens the popup in its own tick, and ten more follow. The second answer arrives
// with the sixth, reuses the same window and changes its text, but does not restart the count: the
// window still stands after the ninth tick and is gone after the tenth.
void TestTelClient::popupClosesTenTicksAfterItOpened()
{
    QVERIFY(connectClient());
    tel().Answer_NoiseKind = 0;
    const auto answered = [this](const QString &name) {
        dm().TheTransportMessage(eventFor(dm().NodeID(), {OxalTelEvent::CallConnected, u"2101"_s, 0, 0, name, 0}));
        dm().ClientDMTimerTimer();
    };
    answered(u"Πρώτος"_s);
    QPointer<TTelConnectF> popup = Vell_TelConnectedPopup();
    QVERIFY(popup);
    for (int tick = 1; tick <= 5; ++tick)
        dm().ClientDMTimerTimer();
    answered(u"Δεύτερος"_s); // the sixth tick
    QCOMPARE(Vell_TelConnectedPopup(), popup.data());
    QVERIFY(popup->InfoL->text().startsWith(u"Δεύτερος  ("_s));
    for (int tick = 7; tick <= 9; ++tick)
        dm().ClientDMTimerTimer();
    // Deferred deletion needs the event loop, which does not run between these calls, so it is
    // forced here. Without it the QPointer would look alive whether or not the popup had closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(popup);
    dm().ClientDMTimerTimer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!popup);
    QVERIFY(m_sounds.isEmpty());
}

void TestTelClient::offeredCall_data()
{
    QTest::addColumn<bool>("displayed");
    QTest::addColumn<int>("application");
    QTest::addColumn<bool>("shown");
    QTest::newRow("ours") << true << 1 << true;
    QTest::newRow("another application") << true << 2 << false;
    QTest::newRow("offers not displayed") << false << 1 << false;
}

void TestTelClient::offeredCall()
{
    QFETCH(bool, displayed);
    QFETCH(int, application);
    QFETCH(bool, shown);
    tel().Display_Offer_Calls = displayed;
    // init does not clear this record, so an offer from an earlier test or row could pass for this
    // one.
    tel().Offer_Rec = {};
    QVERIFY(connectClient());
    // Application 1 matches the TelZephApplID set by init, while 2 does not. An offer for another
    // application, or one with display switched off, must leave the record empty as well as show
    // nothing.
    dm().TheTransportMessage(eventFor(dm().NodeID(), {OxalTelEvent::CallOffered, u"2107778889"_s, 12, 34, u"Νίκος"_s, 56, 2,
                                                      application}));
    dm().ClientDMTimerTimer();
    QCOMPARE(m_offersShown, shown ? 1 : 0);
    QCOMPARE(tel().Offer_Rec.PhoneNr, shown ? u"2107778889"_s : QString());
    if (shown) {
        QCOMPARE(tel().Offer_Rec.Found_CTEID, 12);
        QCOMPARE(tel().Offer_Rec.Found_SyID, 34);
        QCOMPARE(tel().Offer_Rec.Found_SyName, u"Νίκος"_s);
        QCOMPARE(tel().Offer_Rec.Found_CaseID, 56);
        QCOMPARE(tel().Offer_Rec.Offer_1_Connected_2, 2);
    }
}

void TestTelClient::disconnectOrder()
{
    // While disconnected the order finds nothing to drop.
    dm().TheTransportMessage({u"MSG.PELT_CLUSTER.TEL_ALL.ORDER"_s, {OxalTelEvent::Disconnect}});
    dm().ClientDMTimerTimer();
    QVERIFY(m_statusHints.isEmpty());
    QVERIFY(connectClient());
    dm().ClientDMTimerTimer();
    // Connecting alone changes no status hint; it is the first tick afterwards that reports it.
    QCOMPARE(m_statusHints, QStringList{u"Σύστημα συνδεδεμένο στον Telephony Server!"_s});
    TOxalClientTransport other;
    QVERIFY(other.connectToServer(u"127.0.0.1"_s, m_peer.port(), 5000).ok());
    QVERIFY(!other.call(controlRequest(OxalFunction::DisconnectAll, {Telsim_TestControlKey}), 5000).isError());
    QVERIFY(waitForFlag(tel().DisConnect_from_TelServer_IsPending));
    // connectClient stopped the timer, so finding it active shows that the order itself restarted
    // it. The connection is dropped only at the tick, outside the receiving thread.
    QTRY_VERIFY(dm().ClientDMTimer()->isActive());
    dm().ClientDMTimerTimer();
    QVERIFY(!dm().IsActive());
    QCOMPARE(m_statusHints.constLast(), u"Σύστημα αποσυνδεδεμένο από τον Telephony Server!"_s);
}

void TestTelClient::announcedServerConnectsAtTheNextTick()
{
    TTestWorkstation announcer(m_office, u"PC-99"_s);
    QVERIFY(announcer.logInAsAdmin());
    m_desk->client.info.Appl_Kind = 10101;
    tel().AutoConnect_2_TelServer = true;
    // The subject count is taken before publishing, so the wait ends on the new message and not on
    // one received earlier.
    const int before = m_desk->client.dm.messageSubjects().size();
    QVERIFY(announcer.dm.Publish_NeedUpdMsg_ATable(999));
    QVERIFY(m_desk->client.dm.waitForMessages(before + 1));
    m_desk->client.dm.drain();
    QVERIFY(tel().Connect_2_TelServer_IsPending);
    QVERIFY(dm().ClientDMTimer()->isActive());
    // The announcement only raises the pending flag and starts the timer; the connection itself is
    // left to the tick.
    QVERIFY(!dm().IsActive());
    dm().ClientDMTimerTimer();
    QVERIFY(dm().IsActive());
    QVERIFY(!tel().Connect_2_TelServer_IsPending);
    // The main window's closing runs the disconnect hook.
    tel().Disconnect_FromTelServer_Holder();
    QVERIFY(!dm().IsActive());
    // init does not reset this option, so it is switched off again here for the tests that follow.
    tel().AutoConnect_2_TelServer = false;
}

void TestTelClient::callStateText_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0x1 << QString();
    // Names are joined in order of rising bits: 0x102 is 0x2 plus 0x100, giving the incoming and
    // the connected text.
    QTest::newRow("offering, connected") << 0x102 << u"Εισερχόμενη, Σύνδεση"_s;
    // 0x8003 is 0x8000, 0x2 and 0x1. The lowest bit has no text of its own, so two names appear
    // and not three.
    QTest::newRow("first and last") << 0x8003 << u"Εισερχόμενη, Άγνωστη"_s;
    QTest::newRow("dialling run") << (0x10 | 0x20 | 0x4000) << u"Κλήση, Κουδούνισμα, Τερματισμός"_s;
}

void TestTelClient::callStateText()
{
    QFETCH(int, bits);
    QFETCH(QString, text);
    QCOMPARE(Vell_TelCallStateText(bits), text);
}

QTEST_MAIN(TestTelClient)
#include "tst_TelClient.moc"
