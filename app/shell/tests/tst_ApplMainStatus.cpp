/*
 * Drives a real main window through its public handles, hooks and widgets, and checks what it
 * shows, runs and stores. A test calls startWindow(), which sets up the program's global state,
 * shows the window and leaves it in m_main; the test then fires timers, clicks labels or paints by
 * hand. Replaced hooks, routes and the reminder state write short words into the shared m_calls
 * list, so comparing that list checks both which features ran and in what order. Tests of call
 * offers must also run the customisation holder before offerCall(), because that is what installs
 * the telephony callback.
 */
#include "ShellTestEnv.h"

#include <Tavrion_RouteRecorder.h>
#include <Oxal_Background.h>
#include <Oxal_ControlColors.h>
#include <Oxal_DatePeriods.h>
#include <Oxal_FrameworkTexts.h>
#include <OxalGlobals.h>
#include <OxalRxTimerLst.h>
#include <Vell_ApplMain.h>
#include <Vell_MainWindowHooks.h>
#include <Vell_RuqMain.h>
#include <Vell_TelInfo.h>

#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_HTMLabel.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// A reminder state that notes what the window asks of it.
class TRecordingAlarmState : public TVell_AlarmState
{
public:
    // Keeps a reference to the caller's list, not a copy, so the list has to outlive every window
    // that holds this state.
    explicit TRecordingAlarmState(QStringList &calls, qint64 period) : m_calls(calls), m_period(period) {}
    // The window takes the interval of its reminder timer from here; fourTimers() passes 300000
    // and expects the same value back from the timer.
    qint64 TimerDt_Msecs() const override { return m_period; }
    bool Alarm_IsEnabled() const override { return true; }
    void When_AlarmTimer_IsCalled() override { m_calls << u"check"_s; }
    void StoreToIni() override { m_calls << u"store"_s; }
    void RestoreFromIni() override { m_calls << u"restore"_s; }

private:
    QStringList &m_calls;
    qint64 m_period;
};

// Red sits in the lowest byte of a TOxalColor, so 0x0000FF is pure red and not blue as it would be
// in web notation.
constexpr TOxalColor statusRed = 0x0000FF;

} // namespace

// The main window's own behaviour besides its menus: timers, the work-timer
// action, the call offer on the user label, the reminder panels, the period
// menu, the background and what it keeps between runs.
class TestApplMainStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so every row starts with a new environment and no window.
    void init();
    void cleanup();
    void fourTimers_data();
    void fourTimers();
    void timersReachTheirFeatures();
    void featuresSwitchTheirTimers();
    void telephonyStateShowsInItsPanel();
    void chronoActionType_data();
    void chronoActionType();
    void callOffer_data();
    void callOffer();
    void offerGoesAfterFiftyOneTicks();
    void userLabelClicks_data();
    void userLabelClicks();
    void reminderPanels_data();
    void reminderPanels();
    void datesPopupPeriods();
    void looksFromCreation();
    void backgroundBands_data();
    void backgroundBands();
    void workstationColourBehindTheWindows_data();
    void workstationColourBehindTheWindows();
    void closingKeepsPlaceAndReminders();

private:
    // The program's main window made afresh, with a reminder state when asked.
    void startWindow(qint64 alarmPeriod = 0);
    void offerCall(int personID, int kind, const QString &number);
    void record(const QString &routine);
    // Joins the label's HTML lines without a separator, so expected texts are written as one
    // unbroken string.
    QString userText() const { return m_main->MSB_USERNAME->HTMLText().join(QString()); }

    std::unique_ptr<TShellTestEnv> m_env;
    // Not owned here: cleanup() only forgets the pointer. It stays null until startWindow() has
    // run.
    TVellApplMainF *m_main = nullptr;
    // Shared by the reminder state, the recorded routes and the replaced hooks. startWindow() does
    // not empty it, so tests with a reminder state clear it before the step they measure.
    QStringList m_calls;
    // Taken in startWindow() between creation and show(), the only moment at which it can be seen
    // that the timer list runs before the window is visible.
    bool m_timersBeforeShow = false;
};

void TestApplMainStatus::init()
{
    m_env = std::make_unique<TShellTestEnv>();
}

void TestApplMainStatus::cleanup()
{
    m_main = nullptr;
    m_calls.clear();
    m_env.reset();
}

// The order matters: the reminder hook is set before the setup, after which the main form already
// exists, and the file names and user name are replaced before show(), so that the first show
// works with the test's own folder.
void TestApplMainStatus::startWindow(qint64 alarmPeriod)
{
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    // With a period of 0 the hook is left alone and the program supplies its own reminder engine.
    if (alarmPeriod > 0)
        Vell_ApplInfo->MainWindow_Hooks.Create_AlarmInfo_Holder = [this, alarmPeriod] {
            return std::make_unique<TRecordingAlarmState>(m_calls, alarmPeriod);
        };
    Vell_Setup_ApplInfo();
    // The same User.ini path that workstationColourBehindTheWindows() writes to before it calls
    // startWindow(); the two must stay equal or the stored colour is not found.
    Appl_Info->FilesInfo->Local_IniFName = m_env->dir.filePath(u"User.ini"_s);
    Appl_Info->FilesInfo->IniFName = m_env->applIniName();
    User_Info->User_Name = u"Ελένη Δημητρίου"_s;
    // The first start's word about the new settings folders.
    m_env->recorder->clear();
    m_main = qobject_cast<TVellApplMainF *>(Appl_Info->MainForm);
    QVERIFY(m_main);
    m_timersBeforeShow = m_main->BasicTimer->Active();
    m_main->show();
}

// Puts a recorder in place of a registered routine. A call is noted as the name and its arguments
// joined by spaces, so opening the card of person 41 becomes "Vell_OpenPersonCard 41". An unknown
// name fails with that name as the message.
void TestApplMainStatus::record(const QString &routine)
{
    TVell_RouteSlot *route = Tavrion_RouteNamed(Vell_ApplInfo->Registry->Routes, routine);
    QVERIFY2(route, qPrintable(routine));
    route->FillWithRecorder([this](const QString &name, const QVariantList &args) {
        QStringList texts{name};
        for (const QVariant &arg : args)
            texts << arg.toString();
        m_calls << texts.join(u' ');
    });
}

// Periods are in milliseconds: without a recording state the window is expected to use 600000,
// that is 10 minutes, and otherwise the state's own 300000.
void TestApplMainStatus::fourTimers_data()
{
    QTest::addColumn<qint64>("alarmPeriod");
    QTest::addColumn<qint64>("expectedAlarmPeriod");
    QTest::newRow("without reminders") << qint64(0) << qint64(600000);
    QTest::newRow("reminders every 5 minutes") << qint64(300000) << qint64(300000);
}

void TestApplMainStatus::fourTimers()
{
    QFETCH(qint64, alarmPeriod);
    QFETCH(qint64, expectedAlarmPeriod);
    startWindow(alarmPeriod);
    const TOxalRxTimerList &timers = *m_main->BasicTimer;
    QCOMPARE(timers.Count(), 4);
    QVERIFY(m_timersBeforeShow);
    QVERIFY(timers.Active());
    // Handle, interval and initial switch of each timer. The save and reminder timers are expected
    // to be off after the start, even though the recording state answers true to
    // Alarm_IsEnabled(); they are switched on through hooks, as featuresSwitchTheirTimers() shows.
    const std::tuple<int, qint64, bool> expected[] = {{m_main->SetChrono_Handle, 1000, true},
                                                      {m_main->SaveChrono_handle, 60000, false},
                                                      {m_main->UpdCriteria_Handle, 2500, true},
                                                      {m_main->Alarm_handle, expectedAlarmPeriod, false}};
    for (const auto &[handle, interval, enabled] : expected) {
        const TOxalRxTimerEvent *event = timers.ItemByHandle(handle);
        QVERIFY(event);
        QCOMPARE(event->Interval(), interval);
        QCOMPARE(event->Enabled(), enabled);
        QVERIFY(event->Cycled());
    }
}

// Each timer's event runs its own handler: fired by hand, as the list fires it.
void TestApplMainStatus::timersReachTheirFeatures()
{
    startWindow(300000);
    TVell_MainWindowHooks &hooks = Vell_ApplInfo->MainWindow_Hooks;
    // Builds a hook that notes one word. The word is captured by value because the hook is called
    // long after the expression that made it has ended.
    const auto note = [this](const QString &what) { return [this, what] { m_calls << what; }; };
    // The hooks are replaced when the window already exists, so this also requires the timer
    // handlers to look the hook up at each tick and not keep an earlier one.
    hooks.Chronos_Tick_Holder = note(u"chronos"_s);
    hooks.Coll_MultiCall_Tick_Holder = note(u"multicall"_s);
    hooks.SaveCurrentChronos_Holder = note(u"save chronos"_s);
    hooks.GetEnergAll_DisplayActivated_Holder = note(u"actions criteria"_s);
    hooks.GetYpoth_DisplayActivated_Holder = note(u"cases criteria"_s);
    const std::pair<int, QStringList> cases[] = {
        {m_main->SetChrono_Handle, {u"multicall"_s, u"chronos"_s}},
        {m_main->SaveChrono_handle, {u"save chronos"_s}},
        {m_main->UpdCriteria_Handle, {u"actions criteria"_s, u"cases criteria"_s}},
        {m_main->Alarm_handle, {u"check"_s}},
    };
    for (const auto &[handle, calls] : cases) {
        // Drops what the previous case noted and, for the first case, whatever the window's start
        // wrote through the reminder state.
        m_calls.clear();
        TOxalRxTimerEvent *event = m_main->BasicTimer->ItemByHandle(handle);
        // Calling the handler directly needs neither the interval to pass nor the timer to be
        // enabled, which lets the two timers that start switched off be tested as well.
        event->OnTimer(event);
        QCOMPARE(m_calls, calls);
    }
}

// Here the hooks are called as the started program left them, not replaced, so the test covers the
// link from each hook to its timer. Both directions are checked.
void TestApplMainStatus::featuresSwitchTheirTimers()
{
    startWindow(300000);
    TVell_MainWindowHooks &hooks = Vell_ApplInfo->MainWindow_Hooks;
    hooks.Enable_AlarmTimer_Holder(true);
    hooks.Enable_SaveChronoTimer_Holder(true);
    QVERIFY(m_main->BasicTimer->ItemByHandle(m_main->Alarm_handle)->Enabled());
    QVERIFY(hooks.Is_AlarmTimerEnabled_Holder());
    hooks.Enable_AlarmTimer_Holder(false);
    QVERIFY(!hooks.Is_AlarmTimerEnabled_Holder());
    QVERIFY(m_main->BasicTimer->ItemByHandle(m_main->SaveChrono_handle)->Enabled());
    hooks.Enable_SaveChronoTimer_Holder(false);
    QVERIFY(!m_main->BasicTimer->ItemByHandle(m_main->SaveChrono_handle)->Enabled());
    // The one-second timer must remain on: switching one feature's timer may not touch the others.
    QVERIFY(m_main->BasicTimer->ItemByHandle(m_main->SetChrono_Handle)->Enabled());
}

void TestApplMainStatus::telephonyStateShowsInItsPanel()
{
    startWindow(0);
    const TOxalHTMLStatusPanel *panel = m_main->SBar1->Panels().Items(TVell_BaseMainF::TelephonePanel);
    QVERIFY(panel->Text().isEmpty());
    // The first argument ends up as the panel's hint and the second as its HTML text.
    Vell_ApplInfo->MainWindow_Hooks.Show_TelStatus_Holder(u"Συνδεδεμένο"_s, u"<font color=\"clgreen\">x</font>"_s);
    QCOMPARE(panel->Hint(), u"Συνδεδεμένο"_s);
    QCOMPARE(panel->Text(), u"<font color=\"clgreen\">x</font>"_s);
}

void TestApplMainStatus::chronoActionType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("caption");
    QTest::newRow("hidden") << 0 << false << QString();
    // The fifth letter is a Latin o, as the program has always shown it.
    QTest::newRow("list of timers") << 1 << true << u"Χρον\u006Fμετρητές"_s;
    QTest::newRow("new timer") << 2 << true << u"Νέος Χρονομετρητής"_s;
}

// Visibility, enabled state and the width of the timer panel have to change together: type 0 hides
// the action and shrinks its panel to no width.
void TestApplMainStatus::chronoActionType()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    QFETCH(QString, caption);
    startWindow();
    QAction *chrono = m_main->Action(u"DoChronoL"_s);
    m_main->SetChronoActionType(type);
    QCOMPARE(chrono->isVisible(), shown);
    QCOMPARE(chrono->isEnabled(), shown);
    if (shown)
        QCOMPARE(chrono->text(), caption);
    QCOMPARE(m_main->SBar2->PanelRect(TVell_BaseMainF::ChronoPanel).width() > 0, shown);
    // The mail panel keeps its place at the bar's right end.
    const QRect mail = m_main->SBar2->PanelRect(TVell_BaseMainF::IEmailsPanel);
    // Left plus width is used because QRect::right() returns one less than the true edge.
    QCOMPARE(mail.left() + mail.width(), m_main->SBar2->width());
}

// Fills the offer record as a telephony client would and then raises the callback. A personID of 0
// stands for a caller nobody knows, with no ids and no name; kind 1 is an incoming call and 2 a
// connected one. CustomizeAppl_ByAttr_Holder must have run first.
void TestApplMainStatus::offerCall(int personID, int kind, const QString &number)
{
    TOfferCall_RecInfo &offer = Vell_ApplInfo->Tel_Info->Offer_Rec;
    offer.PhoneNr = number;
    offer.Found_CTEID = personID > 0 ? 77 : 0;
    offer.Found_SyID = personID;
    // The ampersand in the name is there on purpose: the label is HTML, so the expected texts
    // contain it as &amp;.
    offer.Found_SyName = personID > 0 ? u"Παπαδόπουλος & Σια"_s : QString();
    offer.Offer_1_Connected_2 = kind;
    // What the telephony client calls; the customisation after login set it.
    Vell_ApplInfo->Tel_Info->Call_Offer_Holder();
}

// An empty label means that the user label must stay as it was. That is expected for a connected
// call from an unknown 6-digit number, while the same number incoming, or a connected unknown
// number of 10 digits, is shown.
void TestApplMainStatus::callOffer_data()
{
    QTest::addColumn<int>("personID");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("label");
    QTest::newRow("incoming, nobody, 6 digits") << 0 << 1 << u"210555"_s
        << u"<P align=\"center\"><FONT color=\"CLYELLOW\">Εισερχόμενη Κλήση από: 210555</FONT></P>"_s;
    QTest::newRow("connected, nobody, 6 digits") << 0 << 2 << u"210555"_s << QString();
    QTest::newRow("connected, nobody, 10 digits") << 0 << 2 << u"2105551234"_s
        << u"<P align=\"center\"><FONT color=\"CLYELLOW\">Εισερχόμενη Κλήση από: 2105551234</FONT></P>"_s;
    QTest::newRow("incoming, a person") << 41 << 1 << u"2105551234"_s
        << u"<P align=\"center\"><FONT color=\"CLYELLOW\">Κλήση από: 2105551234 (<b>Παπαδόπουλος &amp; Σια</b>)</FONT></P>"_s;
    QTest::newRow("connected, a person") << 41 << 2 << u"2105551234"_s
        << u"<P align=\"center\"><FONT color=\"CLYELLOW\">Συνδεθήκατε με: 2105551234 (<b>Παπαδόπουλος &amp; Σια</b>)</FONT></P>"_s;
}

void TestApplMainStatus::callOffer()
{
    QFETCH(int, personID);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, label);
    startWindow();
    Appl_Info->HoldersInfo->CustomizeAppl_ByAttr_Holder();
    // Read after the customisation, so that an offer which is not shown is compared with the label
    // as it looked just before the call.
    const QString userLabel = userText();
    offerCall(personID, kind, number);
    const bool shown = !label.isEmpty();
    QCOMPARE(userText(), shown ? label : userLabel);
    QCOMPARE(Vell_ApplInfo->Tel_Info->Offer_Rec.DisplayOfferIsOn, shown);
    QCOMPARE(m_main->MSB_USERNAME->ColorTo(), shown ? statusRed : TOxalColor(0xE4A163));
    // Only the start of the tooltip is compared, since the details of the caller or the call time
    // follow it. The 41 in the text is the personID of the data rows.
    if (shown && personID > 0)
        QVERIFY(m_main->MSB_USERNAME->toolTip().startsWith(u"Στοιχεία Καλούντος:<br>[41] Ονομ/μο Καλούντος: "_s));
    if (shown && personID == 0)
        QVERIFY(m_main->MSB_USERNAME->toolTip().startsWith(u"Στοιχεία Καλούντος: "_s + number + u"<br>Χρόνος Κλήσης: "_s));
}

// Counts ticks of the one-second timer, not real time: after 50 the offer is still on the label,
// and the 51st brings back the user's name and colour and sets the counter to 0 for the next
// offer.
void TestApplMainStatus::offerGoesAfterFiftyOneTicks()
{
    startWindow();
    Appl_Info->HoldersInfo->CustomizeAppl_ByAttr_Holder();
    offerCall(0, 1, u"210555"_s);
    TOxalRxTimerEvent *tick = m_main->BasicTimer->ItemByHandle(m_main->SetChrono_Handle);
    for (int second = 0; second < 50; ++second)
        tick->OnTimer(tick);
    QVERIFY(userText().contains(u"Εισερχόμενη Κλήση"_s));
    tick->OnTimer(tick);
    QVERIFY(userText().startsWith(u" Χειριστής: <b>Ελένη Δημητρίου </b>"_s));
    QCOMPARE(m_main->MSB_USERNAME->ColorTo(), TOxalColor(0xE4A163));
    QCOMPARE(m_main->Passed_From_Here, 0);
}

// A left click ends the offer whether or not the caller is known, but opens a card only for a
// known one. A right click looks the number up and leaves the offer on the label. Without an offer
// a click does nothing, whatever personID the row holds.
void TestApplMainStatus::userLabelClicks_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("personID");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("restored");
    QTest::newRow("left on a known caller") << true << 41 << int(Qt::LeftButton)
                                            << QStringList{u"Vell_OpenPersonCard 41"_s} << true;
    QTest::newRow("left on an unknown caller") << true << 0 << int(Qt::LeftButton) << QStringList() << true;
    QTest::newRow("right: look-up by number") << true << 41 << int(Qt::RightButton)
                                              << QStringList{u"Vell_ShowCustCaseTelInfo 1 2105551234"_s} << false;
    QTest::newRow("no call offered") << false << 41 << int(Qt::LeftButton) << QStringList() << true;
}

void TestApplMainStatus::userLabelClicks()
{
    QFETCH(bool, offered);
    QFETCH(int, personID);
    QFETCH(int, button);
    QFETCH(QStringList, calls);
    QFETCH(bool, restored);
    startWindow();
    // Both routines are replaced before the click, so that no real card or look-up window opens
    // and the calls can be compared.
    record(u"Vell_OpenPersonCard"_s);
    record(u"Vell_ShowCustCaseTelInfo"_s);
    Appl_Info->HoldersInfo->CustomizeAppl_ByAttr_Holder();
    if (offered)
        offerCall(personID, 1, u"2105551234"_s);
    QTest::mouseClick(m_main->MSB_USERNAME, Qt::MouseButton(button));
    QCOMPARE(m_calls, calls);
    QCOMPARE(userText().startsWith(u" Χειριστής: <b>"_s), restored);
}

void TestApplMainStatus::reminderPanels_data()
{
    QTest::addColumn<bool>("withReminders");
    QTest::addColumn<bool>("fromNewPanel");
    QTest::newRow("new, with reminders") << true << true;
    QTest::newRow("old, with reminders") << true << false;
    // Without a state of the test's own the diary's engine is taken.
    QTest::newRow("new, the diary's reminders") << false << true;
}

void TestApplMainStatus::reminderPanels()
{
    QFETCH(bool, withReminders);
    QFETCH(bool, fromNewPanel);
    startWindow(withReminders ? 600000 : 0);
    Vell_ApplInfo->Holders_Info.ShowAlarmList_Holder = [this] { m_calls << u"due list"_s; };
    // The recording state may have noted its restore during the start; only what the click causes
    // should count.
    m_calls.clear();
    // Both panels are shown by hand, so the checks after the click prove that clicking either one
    // hides both.
    m_main->AlarmNewB->show();
    m_main->AlarmOldB->show();
    QTest::mouseClick(fromNewPanel ? m_main->AlarmNewB : m_main->AlarmOldB, Qt::LeftButton);
    QVERIFY(!m_main->AlarmNewB->isVisible());
    QVERIFY(!m_main->AlarmOldB->isVisible());
    QVERIFY(m_main->AlarmInfo());
    QCOMPARE(m_calls, QStringList{u"due list"_s});
    // No message may have appeared on the way; startWindow() already emptied the recorder of the
    // start's own message.
    QCOMPARE(m_env->recorder->count(), 0);
}

// Compares the codes of the menu items in order, skipping separators, and checks each caption
// against the text belonging to its code.
void TestApplMainStatus::datesPopupPeriods()
{
    startWindow();
    QList<int> tags;
    for (QAction *item : m_main->DatesPopup->actions()) {
        if (item->isSeparator())
            continue;
        tags << Oxal_MenuItemTag(item);
        QCOMPARE(item->text(), Oxal_PeriodMenuCaption(tags.last()));
    }
    QList<int> expected{21, 22, 23, 24, 41, 51, 61, 62};
    // Adds three runs of seven consecutive codes: 101 to 107, 201 to 207 and 301 to 307.
    for (int first : {101, 201, 301})
        for (int code = first; code < first + 7; ++code)
            expected << code;
    // Each insert goes directly before 201. The first puts 151 at index 15 and moves 201 to 16;
    // the second then puts 152 at 16, so the order becomes 107, 151, 152, 201.
    expected.insert(expected.indexOf(201), 151);
    expected.insert(expected.indexOf(201), 152);
    QCOMPARE(tags, expected);
}

void TestApplMainStatus::looksFromCreation()
{
    startWindow();
    // The two tooltips differ in one word: the new panel counts reminders found after the
    // program's start, the old one those found during it.
    QCOMPARE(m_main->AlarmNewB->toolTip(),
             u"Ο αριθμός των ειδοποιήσεων (μέ ώρα) που ανιχνεύθηκαν\rμετά την έναρξη της εφαρμογής"_s);
    QCOMPARE(m_main->AlarmOldB->toolTip(),
             u"Ο αριθμός των ειδοποιήσεων (μέ ώρα) που ανιχνεύθηκαν\rκατά την έναρξη της εφαρμογής"_s);
    QCOMPARE(Oxal_ToQColor(Appl_Info->MenuSectionColor), QColor(205, 223, 252));
    QCOMPARE(Oxal_ToQColor(Appl_Info->MenuSectionFontColor), QColor(0, 0, 128));
    QCOMPARE(m_main->SBar1->Panels().Items(TVell_BaseMainF::CalcDatesPanel)->Hint(),
             m_main->Action(u"DoCalcLimDatesL"_s)->toolTip());
    // What the window paints behind the record windows.
    const QImage shown = m_main->MdiArea()->viewport()->grab().toImage();
    // A point 5 pixels in from the bottom right corner lies away from the centred picture and its
    // bands, so it shows the plain background colour.
    QCOMPARE(shown.pixelColor(shown.width() - 5, shown.height() - 5), QColor(254, 255, 225));
}

void TestApplMainStatus::backgroundBands_data()
{
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("installation");
    QTest::addColumn<bool>("picture");
    QTest::newRow("plain") << QString() << QString() << true;
    QTest::newRow("server identity and installation") << u"ΔΟΚΙΜΑΣΤΙΚΟΣ"_s << u"Γραφείο Αθηνών"_s << true;
    QTest::newRow("no picture: no caption floats") << u"ΔΟΚΙΜΑΣΤΙΚΟΣ"_s << u"Γραφείο Αθηνών"_s << false;
}

// Paints onto an image of known size, which makes the positions of picture and captions exact. The
// silver band under the picture is expected even when identity and installation are empty.
void TestApplMainStatus::backgroundBands()
{
    QFETCH(QString, identity);
    QFETCH(QString, installation);
    QFETCH(bool, picture);
    startWindow();
    Appl_Info->A_S_Info.AS_DispIdentity = identity;
    Appl_Info->InstallIDDescr = installation;
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::green);
    m_main->MainImag = picture ? pixmap : QPixmap();
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        m_main->SBagPaint(painter);
    }
    // The picture is centred and then raised by 10: (600 - 100) / 2 - 10 = 240 is its top, and 100
    // more gives 340, the first row below it. Horizontally its 200 pixels begin at 300, so the
    // silver band is probed at 303 and the gap beside it at 301. The installation band lies 15
    // rows lower.
    const int bandTop = (600 - 100) / 2 - 10 + 100;
    if (picture) {
        QCOMPARE(image.pixelColor(400, bandTop - 50), QColor(Qt::green));
        QCOMPARE(image.pixelColor(303, bandTop + 7), QColor(192, 192, 192));
        QCOMPARE(image.pixelColor(301, bandTop + 7), QColor(Qt::white));
        QCOMPARE(image.pixelColor(303, bandTop + 15 + 7),
                 installation.isEmpty() ? QColor(Qt::white) : QColor(0, 0, 128));
    } else {
        // The scan begins at row 40 because the identity is still painted in the top left corner
        // without a picture. Every seventh column is enough to meet a band and keeps the loop
        // short.
        for (int y = 40; y < 600; ++y)
            for (int x = 0; x < 800; x += 7)
                QVERIFY2(image.pixelColor(x, y) == QColor(Qt::white), qPrintable(u"%1,%2"_s.arg(x).arg(y)));
        // Nor in the workspace the user looks at.
        const QImage shown = m_main->MdiArea()->viewport()->grab().toImage();
        // Only silver is ruled out here, because the workspace has its own background colour and
        // is not white like the test image.
        for (int y = 40; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); x += 7)
                QVERIFY2(shown.pixelColor(x, y) != QColor(192, 192, 192), qPrintable(u"%1,%2"_s.arg(x).arg(y)));
    }
    // The identity's red does not depend on the picture, so this holds for every row.
    QCOMPARE(image.pixelColor(12, 12), identity.isEmpty() ? QColor(Qt::white) : QColor(Qt::red));
    m_main->MainImag = QPixmap();
}

// A stored value of -1 means that no colour is written at all. The others hold blue, green and red
// from high to low byte: 0x00C08000 has C0 = 192 blue, 80 = 128 green and 00 red, which gives
// QColor(0, 128, 192).
void TestApplMainStatus::workstationColourBehindTheWindows_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("none stored: the default") << qint64(-1) << QString() << QColor(254, 255, 225);
    QTest::newRow("chosen colour") << qint64(0x00C08000) << QString() << QColor(0, 128, 192);
    QTest::newRow("chosen colour, no picture") << qint64(0x000080FF) << u"clear"_s << QColor(255, 128, 0);
}

// The colour the workstation settings saved is what the first show paints
// behind the record windows, around the bands.
void TestApplMainStatus::workstationColourBehindTheWindows()
{
    QFETCH(qint64, stored);
    QFETCH(QString, picture);
    QFETCH(QColor, expected);
    {
        // Written before startWindow(), since the colour has to be there at the first show. The
        // block ends the ini object before the window starts.
        TOxalIniFile ini(m_env->dir.filePath(u"User.ini"_s));
        if (stored >= 0)
            ini.WriteInteger(u"USER_SETTINGS"_s, u"WallPaper_Color"_s, qint32(stored));
        ini.WriteString(u"USER_SETTINGS"_s, u"WallPaper_FName"_s, picture);
    }
    startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(m_main->isVisible(), 60000);
    const QImage shown = m_main->MdiArea()->viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.width() - 5, shown.height() - 5), expected);
    QCOMPARE(shown.pixelColor(5, shown.height() - 5), expected);
}

// First closes a window and checks what it saved, then creates a second one in the same
// environment to check that place and reminders come back.
void TestApplMainStatus::closingKeepsPlaceAndReminders()
{
    startWindow(600000);
    Vell_ApplInfo->MainWindow_Hooks.StoreSelectCasesSettings_Holder = [this] { m_calls << u"case search"_s; };
    Vell_ApplInfo->MainWindow_Hooks.Close_AlarmList_Holder = [this] { m_calls << u"close due list"_s; };
    // A maximised window would not keep the rectangle given next, so the normal state comes first.
    m_main->showNormal();
    const QRect placed(50, 40, 700, 460);
    m_main->setGeometry(placed);
    m_calls.clear();
    // The answer is queued before close(), which would otherwise find none waiting.
    m_env->recorder->queueAnswer(2);
    QVERIFY(m_main->close());
    // The order is part of the check: the reminders are stored first, then the list of due ones is
    // closed, and the case search settings come last.
    QCOMPARE(m_calls, (QStringList{u"store"_s, u"close due list"_s, u"case search"_s}));
    QVERIFY(!m_main->AlarmInfo());
    TOxalIniFile appl(m_env->applIniName());
    QCOMPARE(appl.ReadString(u"INSTALL_INFO"_s, u"LastOkRun_Build"_s, QString()), Appl_Info->BuildStr);
    QVERIFY(TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName).ValueExists(u"MAINFORM"_s, u"WRECT"_s));

    // The first window goes before the list is cleared, so nothing it may note while being
    // destroyed is counted for the second.
    delete m_main;
    m_calls.clear();
    // The diary's setup gives the real engine now; the second window records again.
    Vell_ApplInfo->MainWindow_Hooks.Create_AlarmInfo_Holder = [this] {
        return std::make_unique<TRecordingAlarmState>(m_calls, 600000);
    };
    // Created directly and not through the setup, so MainForm has to be pointed at it by hand, and
    // the reminder hook above must already be set.
    m_main = new TRuqMainF;
    Appl_Info->MainForm = m_main;
    m_main->show();
    QCOMPARE(m_main->geometry(), placed);
    // Exactly one restore and no store or check: opening the window only reads the reminders.
    QCOMPARE(m_calls, QStringList{u"restore"_s});
}

QTEST_MAIN(TestApplMainStatus)
#include "tst_ApplMainStatus.moc"
