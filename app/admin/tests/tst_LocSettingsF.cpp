// The workstation settings window on the offscreen platform, in the main
// window of the demo office with a temporary private folder: the office
// versions and the format lists, the reminders' types, period and timer, a
// default court picked and found again by a new case after a restart, the
// colour dialog, the folders named on the page of local files, the save
// offered by every control and asked for on closing, and the office-wide
// summary.

#include <Tavrion_LayoutCheck.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_ColorDialog.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Vell_Alarm.h>
#include <Vell_LocSettingsF.h>
#include <Vell_SetupAdmin.h>
#include <Vell_YpRec.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Opens the workstation settings window through the same route as the application, works its
// controls, saves, and then looks at the settings in memory, the reminder object and the settings
// file. The main window's part is played by m_state, which four hooks read and fill. A picker's
// answer is imitated: the test puts it in Var_Arr and calls the window's CallBack with the
// picker's number. The window reads its settings when it opens, so a test sets them before open(),
// and restart() loads them from the file again as a new start would.
constexpr int LsCourtAthens = 1; // "Πρωτοδικείο Αθηνών"
// The number serves twice: as the window kind to look for or discard, and as the sender in
// CallBack.
constexpr int LsEnTypePicker = 293;

// The main window's reminder timer and counters, as the hook leaves them.
struct TLsMainWindowState
{
    bool timerRunning = false;
    // Starts as true, so that switching the reminders off has to change it.
    bool countersShown = true;
    qint64 period = 0;
};

} // namespace

class TestLocSettingsF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void officeVersionSetsTheFormats_data();
    void officeVersionSetsTheFormats();
    void reminderTypesStopAtTwenty();
    void removingAllTypesAsksFirst();
    void reminderPeriodIsKeptInMilliseconds();
    void savingSwitchesTheReminderTimer_data();
    void savingSwitchesTheReminderTimer();
    void courtOfNewCasesSurvivesARestart();
    void pickersFillTheirDefaults_data();
    void pickersFillTheirDefaults();
    void everyControlOffersTheSave_data();
    void everyControlOffersTheSave();
    void closingWithChangesAsks();
    void localFilesNameTheirFolders();
    void colourChosenIsSaved();
    void summaryShowsTheOfficeSettings_data();
    void summaryShowsTheOfficeSettings();
    void everyPageShowsWhole();

private:
    TLocSettingsF *open();
    void pickType(TLocSettingsF *window, int typeID);
    // The settings read afresh from the file, as the next start reads them.
    void restart();

    // First of the members, so it outlives the desk that is built on it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // A new one for each test; cleanup discards the windows before it goes, because they save into
    // it.
    std::unique_ptr<TAlarm_Info> m_alarm;
    TLsMainWindowState m_state;
};

// The Greek locale is set before anything is opened. Vell_SetupAdmin has to run before the first
// test, since open() goes through a route of this registry.
void TestLocSettingsF::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupAdmin(*m_desk->info.Registry);
}

void TestLocSettingsF::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // Set for every test, because the summary test lowers the level on the desk they all share.
    m_desk->info.Appl_Level = 900;
    QFile::remove(m_desk->info.FilesInfo->Local_IniFName);
    // A missing key takes the value in memory: each test starts from none.
    m_desk->info.DefUV = TDefValues();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_alarm = std::make_unique<TAlarm_Info>();
    m_state = TLsMainWindowState();
    // The functions keep hold of this test object and not of a single state, so m_state can be
    // replaced for each test without setting them anew.
    TVell_MainWindowHooks &hooks = m_desk->info.MainWindow_Hooks;
    hooks.Is_AlarmTimerEnabled_Holder = [this] { return m_state.timerRunning; };
    hooks.Enable_AlarmTimer_Holder = [this](bool enabled) { m_state.timerRunning = enabled; };
    hooks.Show_AlarmCounters_Holder = [this](bool shown) { m_state.countersShown = shown; };
    hooks.Set_AlarmTimerPeriod_Holder = [this](qint64 msecs) { m_state.period = msecs; };
    // Comes last: the file is gone and DefUV is empty by now, so this load writes a fresh file of
    // defaults.
    m_desk->info.HoldersInfo->Load_User_IniSettings_Holder(0xFFFF);
}

// The windows go first, while the hooks and the reminder object they may use are still in place.
void TestLocSettingsF::cleanup()
{
    Test_DiscardWindowsOfKinds({TLocSettingsF::WindowKind, LsEnTypePicker, TBaseYpRecF::WindowKind});
    m_desk->info.MainWindow_Hooks = TVell_MainWindowHooks();
    m_alarm.reset();
    m_messages.reset();
    // The colour test's function refers to a local variable of that test, so it is dropped here
    // even when the test stopped at a failed check.
    Oxal_SetColorDialogRunner({});
}

// Runs the registered route with an empty argument, then looks for the window that came up. The
// tests check the pointer before using it.
TLocSettingsF *TestLocSettingsF::open()
{
    m_desk->info.Registry->Routes.Administration.Vell_ShowLocSettings.Run(QString());
    return Test_ShownWindow<TLocSettingsF>();
}

// As the action-type picker answers.
void TestLocSettingsF::pickType(TLocSettingsF *window, int typeID)
{
    // The answer has to be in place before CallBack, which takes it from there.
    m_desk->info.Var_Arr[0] = typeID;
    window->CallBack(nullptr, LsEnTypePicker, nullptr);
}

// Clears the defaults and the field colour first, so that what a test finds afterwards was read
// from the file. An open window keeps its old values, so tests discard it before they call this.
void TestLocSettingsF::restart()
{
    m_desk->info.DefUV = TDefValues();
    m_desk->info.NormEdColor = 0;
    m_desk->info.HoldersInfo->Load_User_IniSettings_Holder(0xFFFF);
    m_alarm->RestoreFromIni();
}

// The two flags are separate: the older offices show the formats but fix them, the 2007 row shows
// them and lets the user choose, and Open Office hides them.
void TestLocSettingsF::officeVersionSetsTheFormats_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("choosable");
    QTest::newRow("Office 95") << int(TLocSettingsF::Office95) << true << false;
    QTest::newRow("Office 97") << int(TLocSettingsF::Office97) << true << false;
    QTest::newRow("Office 2000-2003") << int(TLocSettingsF::Office2000) << true << false;
    QTest::newRow("Office 2007-2013") << int(TLocSettingsF::Office2007) << true << true;
    QTest::newRow("Open Office") << int(TLocSettingsF::OpenOffice) << false << false;
}

// The window starts from the newer formats, under Office 2007; the older
// offices write only DOC and XLS.
void TestLocSettingsF::officeVersionSetsTheFormats()
{
    QFETCH(int, version);
    QFETCH(bool, shown);
    QFETCH(bool, choosable);
    // Has to be set before open(), and it decides the last check too: the save is offered only
    // when the version picked differs from this one.
    m_desk->info.ZephFilesInfo->Offversion = TLocSettingsF::Office2007;
    TLocSettingsF *window = open();
    QVERIFY(window);
    QCOMPARE(window->DocTypeCB->currentText(), u"DOCX"_s);
    QVERIFY(!window->SaveL->isVisible());
    // The buttons stand in the order of officeVersions(), so a version's place in that list finds
    // its button.
    window->OfficeRbs.at(TLocSettingsF::officeVersions().indexOf(version))->SetChecked(true);
    QCOMPARE(window->OfficeVersion(), version);
    // isHidden asks for the panel's own state, whichever page is in front; isVisible would also be
    // false on a page that is not shown.
    QCOMPARE(!window->FormatsPanel->isHidden(), shown);
    QCOMPARE(window->DocTypeCB->isEnabled(), choosable);
    QCOMPARE(window->XlsTypeCB->isEnabled(), choosable);
    // With Open Office the panel is hidden, so the texts of its lists are not compared.
    if (shown) {
        QCOMPARE(window->DocTypeCB->currentText(), choosable ? u"DOCX"_s : u"DOC"_s);
        QCOMPARE(window->XlsTypeCB->currentText(), choosable ? u"XLSX"_s : u"XLS"_s);
    }
    QCOMPARE(window->SaveL->isVisible(), version != TLocSettingsF::Office2007);
}

void TestLocSettingsF::reminderTypesStopAtTwenty()
{
    TLocSettingsF *window = open();
    QVERIFY(window);
    // Types 1 to 20 fill the list to its limit, each one arriving as a picker's answer.
    for (int type = 1; type <= TLocSettingsF::MaxAlarmTypes; ++type)
        pickType(window, type);
    QCOMPARE(window->AlarmTypes().size(), 20);
    QVERIFY(window->AlarmTypesL->ListBox()->item(0)->text().contains(u"Εξέλιξη Υπόθεσης"_s));
    // Button 1 adds a type. With the list full it must give the message and not open the picker at
    // all.
    window->AlarmTypesButtonClicked(1);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    QVERIFY(!Find_WindowForm(LsEnTypePicker, 0));
    QCOMPARE(window->AlarmTypes().size(), 20);
    QVERIFY(window->DoSaveL());
    QCOMPARE(m_alarm->ChosenTypes().size(), 20);
}

void TestLocSettingsF::removingAllTypesAsksFirst()
{
    TLocSettingsF *window = open();
    QVERIFY(window);
    pickType(window, 1);
    pickType(window, 2);
    // Saving first brings is_changed back to false, so the checks below show what the clearing
    // alone does.
    QVERIFY(window->DoSaveL());
    // Answer 1 keeps the list and leaves the window unchanged; answer 2, queued further down,
    // empties it and offers the save.
    m_messages->queueAnswer(1);
    window->AlarmTypesButtonClicked(3);
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s);
    QCOMPARE(window->AlarmTypes(), QList<int>({1, 2}));
    QVERIFY(!window->is_changed);
    m_messages->queueAnswer(2);
    window->AlarmTypesButtonClicked(3);
    QVERIFY(window->AlarmTypes().isEmpty());
    QVERIFY(window->is_changed);
    QVERIFY(window->SaveL->isVisible());
}

void TestLocSettingsF::reminderPeriodIsKeptInMilliseconds()
{
    TLocSettingsF *window = open();
    QVERIFY(window);
    // The entries carry their minutes as data, so the period is found by its value and not by its
    // place or text.
    window->AlarmPeriodCB->setCurrentIndex(window->AlarmPeriodCB->findData(45));
    window->AlarmBeforeCB->setCurrentIndex(0);
    QVERIFY(window->DoSaveL());
    // 45 minutes times 60 seconds times 1000 make 2,700,000 milliseconds; the main window's timer
    // gets the same number through the hook.
    QCOMPARE(m_alarm->TimerDt_Msecs(), qint64(2700000));
    QCOMPARE(m_alarm->HowMuchBeforeMin, 0);
    QCOMPARE(m_state.period, qint64(2700000));
    // The old window is discarded before the restart, so the texts checked below come from a
    // window that read the stored values.
    Test_DiscardWindowOfKind(TLocSettingsF::WindowKind);
    restart();
    window = open();
    QCOMPARE(window->AlarmPeriodCB->currentText(), u"45 λεπτά"_s);
    QCOMPARE(window->AlarmBeforeCB->currentText(), u"ακριβώς στην ώρα"_s);
}

// A check at once is expected in one case only, when the reminders go on while the timer stands
// still; a running timer is left to its own rhythm.
void TestLocSettingsF::savingSwitchesTheReminderTimer_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("wasRunning");
    QTest::addColumn<bool>("checkedAtOnce");
    QTest::newRow("switched off") << false << true << false;
    QTest::newRow("switched on while stopped") << true << false << true;
    QTest::newRow("kept on while running") << true << true << false;
}

void TestLocSettingsF::savingSwitchesTheReminderTimer()
{
    QFETCH(bool, enabled);
    QFETCH(bool, wasRunning);
    QFETCH(bool, checkedAtOnce);
    // Starts from the opposite state, so that setting the box is a real change: a check box sends
    // no signal when it already has the value.
    m_alarm->SetAlarm_IsEnabled(!enabled);
    m_state.timerRunning = wasRunning;
    TLocSettingsF *window = open();
    QVERIFY(window);
    window->AlarmEnabledCh->setChecked(enabled);
    QVERIFY(window->SaveL->isVisible());
    // A known starting state: if CheckRunning is found after the save, the save began that check.
    m_alarm->Async_Alarm_Request_res = TAlarm_Info::ReplyTaken;
    QVERIFY(window->DoSaveL());
    QCOMPARE(m_state.timerRunning, enabled);
    QCOMPARE(m_state.countersShown, enabled);
    QCOMPARE(m_alarm->Async_Alarm_Request_res == TAlarm_Info::CheckRunning, checkedAtOnce);
    const TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    // The default is the opposite of the expected value, so a missing key fails the check.
    QCOMPARE(ini.ReadBool(u"ALARM_INFO"_s, u"Enabled"_s, !enabled), enabled);
    QVERIFY(!window->SaveL->isVisible());
}

void TestLocSettingsF::courtOfNewCasesSurvivesARestart()
{
    TLocSettingsF *window = open();
    QVERIFY(window);
    QCOMPARE(window->CourtB->text(), u"Μ.Ο."_s);
    QCOMPARE(window->UserB->text(), u"Μ.Ο."_s);
    // For a court only the id is handed over; the window finds the name for it by itself.
    m_desk->info.Var_Arr[0] = LsCourtAthens;
    window->CallBack(nullptr, 604, nullptr);
    QCOMPARE(window->CourtB->text(), u"Πρωτοδικείο Αθηνών"_s);
    QVERIFY(window->is_changed);
    QVERIFY(window->SaveL->isVisible());
    QVERIFY(window->DoSaveL());
    QVERIFY(!window->is_changed);
    {
        // The reader lives in its own block and is gone before restart() loads the same file.
        const TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
        QCOMPARE(ini.ReadInteger(u"USER_SETTINGS"_s, u"NewCase_dikast_id"_s, 0), LsCourtAthens);
    }
    Test_DiscardWindowOfKind(TLocSettingsF::WindowKind);
    restart();
    QCOMPARE(m_desk->info.DefUV.dikast_id, LsCourtAthens);
    window = open();
    QCOMPARE(window->CourtB->IntValue, LsCourtAthens);
    QCOMPARE(window->CourtB->text(), u"Πρωτοδικείο Αθηνών"_s);
    // The new case's card gets its court from the defaults just read, which closes the circle from
    // the picker through the file to the card.
    Vell_ShowCaseCard(TVell_OneRecF::NewRecordID);
    // The cast gives null for a window of another class as well as for none, so one check covers
    // both.
    auto *card = qobject_cast<TYpRecF *>(Find_WindowForm(TBaseYpRecF::WindowKind, TVell_OneRecF::NewRecordID));
    QVERIFY(card);
    QCOMPARE(card->Court_ID, LsCourtAthens);
    QCOMPARE(card->CourtB->text(), u"Πρωτοδικείο Αθηνών"_s);
}

void TestLocSettingsF::pickersFillTheirDefaults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("handler") << 111 << u"NewCase_dikuser_id"_s;
    QTest::newRow("customer") << 150 << u"NewCase_DefCust_id"_s;
}

// Each picker's answer lands on its own button and in its own key.
void TestLocSettingsF::pickersFillTheirDefaults()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    TLocSettingsF *window = open();
    QVERIFY(window);
    // The demo user's id serves both rows. For the customer it is simply a number, since the name
    // comes along in Var_Arr[1].
    const int id = m_desk->client.user.User_id;
    const QString name = kind == 111 ? m_desk->client.user.User_Name : u"Παπαδόπουλος Γεώργιος"_s;
    m_desk->info.Var_Arr[0] = id;
    m_desk->info.Var_Arr[1] = name;
    window->CallBack(nullptr, kind, nullptr);
    TOxalBitBtn *button = kind == 111 ? window->UserB : window->CustB;
    QCOMPARE(button->IntValue, id);
    QCOMPARE(button->text(), name);
    // The court, and further down the other default, must still be 0: this is how an answer
    // landing in the wrong place would show.
    QCOMPARE(window->CourtB->IntValue, 0);
    QVERIFY(window->DoSaveL());
    const TDefValues &defaults = m_desk->info.DefUV;
    QCOMPARE(kind == 111 ? defaults.dikuser_id : defaults.DefCust_id, id);
    QCOMPARE(kind == 111 ? defaults.DefCust_id : defaults.dikuser_id, 0);
    const TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    QCOMPARE(ini.ReadInteger(u"USER_SETTINGS"_s, key, 0), id);
}

// These are object names for findChild. A control added here must be of a kind the test knows how
// to change.
void TestLocSettingsF::everyControlOffersTheSave_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name : {"NoWallPicB", "DefaultWallB", "MaxLocalFileSizeEd", "MaxLocalFileNumEd",
                             "WarnRemoteFilesCh", "AutoTempDeleteCh", "AutoSelectCh", "DispEkkrCh",
                             "CaseUserRb", "ConnUserRb", "AlarmUserCB"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The controls that change a saved value without a word of their own make
// the save available like the others, so closing never drops them unasked.
void TestLocSettingsF::everyControlOffersTheSave()
{
    QFETCH(QString, control);
    TLocSettingsF *window = open();
    QVERIFY(window);
    QWidget *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    // Each kind of control is changed in its own way, and always to a new value, because setting
    // the same one again would be no change. The list jumps to the entry mirrored from its end,
    // count - 1 - current: with two entries 0 becomes 1.
    if (auto *button = qobject_cast<TOxalBitBtn *>(widget))
        button->click();
    else if (auto *number = qobject_cast<TOxalNumEdit *>(widget))
        number->SetAsInteger(number->AsInteger() + 50);
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        check->toggle();
    else if (auto *htmlCheck = qobject_cast<TOxalHTMLCheckBox *>(widget)) {
        htmlCheck->SetChecked(!htmlCheck->Checked());
        // Sent by hand after SetChecked, so the window hears of the change as it would of a user's
        // click.
        emit htmlCheck->OnClick();
    } else if (auto *radio = qobject_cast<TOxalHTMLRadioButton *>(widget)) {
        // Both buttons are cleared first, so choosing one is a change whichever of them was set
        // when the window opened.
        window->CaseUserRb->SetChecked(false);
        window->ConnUserRb->SetChecked(false);
        radio->SetChecked(true);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(combo->count() - 1 - combo->currentIndex());
    QVERIFY(window->is_changed);
    QVERIFY(window->SaveL->isVisible());
    QVERIFY(window->SaveL->isEnabled());
}

void TestLocSettingsF::closingWithChangesAsks()
{
    TLocSettingsF *window = open();
    QVERIFY(window);
    // The action and its button on the toolbar are checked separately, since a user sees only the
    // button.
    QWidget *saveButton = window->Tools->widgetForAction(window->SaveL);
    QVERIFY(!saveButton->isVisible());
    window->MaxLocalFileNumEd->setFocus();
    // The save must be offered while the user is still typing, before the field loses the focus.
    QTest::keyClicks(window->MaxLocalFileNumEd, u"12"_s);
    QVERIFY(window->SaveL->isVisible());
    QVERIFY(saveButton->isVisible());
    // Answer 1 keeps the window open with its changes, so F12 can still save the 12 that was
    // typed.
    m_messages->queueAnswer(1);
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(m_messages->last().text.contains(u"Ρυθμίσεις Θέσης Εργασίας"_s));
    QVERIFY(Find_WindowForm(TLocSettingsF::WindowKind, 0));
    QTest::keyClick(window, Qt::Key_F12);
    QCOMPARE(m_desk->info.ZephFilesInfo->MaxLocalFileNum, 12);
    QVERIFY(!window->SaveL->isVisible());
    QVERIFY(!saveButton->isVisible());
    // The count before the second Esc; with everything saved, closing must not add a question to
    // it.
    const int asked = m_messages->count();
    QTest::keyClick(window, Qt::Key_Escape);
    // The closed window is deleted only when deferred deletes are handled, and the test does not
    // return to the event loop before it looks for the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_messages->count(), asked);
    QVERIFY(!Find_WindowForm(TLocSettingsF::WindowKind, 0));
}

void TestLocSettingsF::localFilesNameTheirFolders()
{
    // The desk's settings are shared by all the tests, so the real folder is kept here and put
    // back at the end.
    const QString temporary = m_desk->info.FilesInfo->Temp_Path;
    // Set before open(), because the window puts the folders into its captions then.
    m_desk->info.FilesInfo->Temp_Path = u"/home/demo/Tavrion/Temp/"_s;
    m_desk->info.ZephFilesInfo->RemoteFiles_Path = u"/home/demo/Tavrion/RemoteFiles/"_s;
    TLocSettingsF *window = open();
    QVERIFY(window);
    QVERIFY(window->AutoTempDeleteCh->Caption().contains(u"( στο <B>/home/demo/Tavrion/Temp/</B> )"_s));
    QVERIFY(window->WarnRemoteFilesCh->Caption().contains(u"(στο <B>/home/demo/Tavrion/RemoteFiles/</B> )"_s));
    // Filling in the folder names must not count as a change by the user.
    QVERIFY(!window->is_changed);
    m_desk->info.FilesInfo->Temp_Path = temporary;
}

void TestLocSettingsF::colourChosenIsSaved()
{
    TLocSettingsF *window = open();
    QVERIFY(window);
    TColor offered = 0;
    // Takes the place of the dialog: it notes the colour it was offered, puts in another and
    // returns true, as when the user accepts.
    Oxal_SetColorDialogRunner([&offered](TColor &color, QWidget *) {
        offered = color;
        color = 15269887;
        return true;
    });
    m_desk->info.NormEdColor = 0x00FF0000;
    // The colour is read when the window opens, so the window is opened anew after the setting
    // changed.
    Test_DiscardWindowOfKind(TLocSettingsF::WindowKind);
    window = open();
    window->EditColorB->click();
    QCOMPARE(offered, TColor(0x00FF0000));
    QVERIFY(window->DoSaveL());
    QCOMPARE(m_desk->info.NormEdColor, TColor(15269887));
    const TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    // The file keeps the colour as a decimal number, hence the comparison as text.
    QCOMPARE(ini.ReadString(u"USER_SETTINGS"_s, u"EditColor"_s, QString()), u"15269887"_s);
}

void TestLocSettingsF::summaryShowsTheOfficeSettings_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("departments");
    QTest::newRow("level 600") << 600 << false;
    QTest::newRow("level 900") << 900 << true;
}

void TestLocSettingsF::summaryShowsTheOfficeSettings()
{
    QFETCH(int, level);
    QFETCH(bool, departments);
    m_desk->info.Appl_Level = level;
    m_desk->info.ZephFilesInfo->OnlyCapsFName = false;
    // Kept aside so that the summary can be seen with an empty folder.
    const QString folder = m_desk->info.ZephFilesInfo->NewTokPath;
    m_desk->info.ZephFilesInfo->NewTokPath.clear();
    TLocSettingsF *window = open();
    QVERIFY(window);
    QCOMPARE(window->DeptB->isHidden(), level < TLocSettingsF::DeptButtonLevel);
    // Choosing the node in the tree is what brings up the page, as a user's click would.
    window->OptionsTree->setCurrentItem(window->PageNodes.at(TLocSettingsF::SummaryPage));
    // Put back at once: the page is already built, and the checks below read the lines it holds.
    m_desk->info.ZephFilesInfo->NewTokPath = folder;
    QCOMPARE(window->ShownPage(), int(TLocSettingsF::SummaryPage));
    QCOMPARE(window->HeaderL->text(), u"  Βασική Εφαρμογή"_s);
    const QString html = window->SummaryLines.join(u'\n');
    QVERIFY(html.contains(u"Χρήση ΜΟΝΟ κεφαλαίων χαρακτήρων στην Ονοματοδοσία των Εγγράφων:  <b>ΟΧΙ</b>"_s));
    QVERIFY(html.contains(u"<p class=\"MyStyle\" style=\"margin-left: 30px\">Κατάλογος για Αρχεία Τόκων:  "
                          "<b>&lt;Κενό&gt;</b></p>"_s));
    // The viewer shows the two blanks after the colon as one.
    QVERIFY(window->SummaryViewer->toPlainText().contains(u"Κατάλογος για Αρχεία Τόκων: <Κενό>"_s));
    QVERIFY(html.contains(u"Υποθέσεις (Γενικός Κατάλογος):  <b>"_s));
    // The line on access by department belongs to level 900 and must be missing at 600, so the
    // comparison works in both directions.
    QCOMPARE(html.contains(u"Έλεγχος Πρόσβασης Βάσει Τμημάτων"_s), departments);
}

// Each node of the tree shows its own page, with nothing on it cut.
void TestLocSettingsF::everyPageShowsWhole()
{
    TLocSettingsF *window = open();
    QVERIFY(window);
    QCOMPARE(window->ShownPage(), int(TLocSettingsF::DeskPage));
    // PageNodes is ordered by page number, so a node and the page it opens share one index.
    for (int page = 0; page < TLocSettingsF::PageCount; ++page) {
        window->OptionsTree->setCurrentItem(window->PageNodes.at(page));
        QCOMPARE(window->ShownPage(), page);
        QCOMPARE(window->HeaderL->text(), u"  "_s + window->PageNodes.at(page)->text(0));
        // Gives the controls that are cut off; an empty list means the page shows whole.
        QCOMPARE(Tavrion_CutControls(*window), QStringList());
    }
    // Walking through all the pages is no change, so it must not lead to a question on closing.
    QVERIFY(!window->is_changed);
}

QTEST_MAIN(TestLocSettingsF)
#include "tst_LocSettingsF.moc"
