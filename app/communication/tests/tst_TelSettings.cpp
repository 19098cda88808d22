/*
 * Drives the telephony settings window as a user would and checks where a save lands: in the
 * desk's memory behind tel(), in the local settings file, or in the database rows that dbValue()
 * reads back. The office, the proxy and the desk are built once and shared by the tests, so
 * whatever one test saves in the database is still there for the next. init() puts the right, the
 * line ID, the local file and the recorders back to a known start, and cleanup() discards the
 * window. Message boxes and the type picker are recorded, which lets a test queue an answer or
 * play the picker's part itself.
 */
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Protocol.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TableImage.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestRights.h>
#include <Tavrion_TestWindows.h>
#include <Vell_SetupCommunication.h>
#include <Vell_TelInfo.h>
#include <Vell_TelLocalSettings.h>
#include <Vell_TelSettings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The telephony settings: the workstation's keys in the user's settings
// file, the office's in T_DBINI through a recording proxy in front of a real
// server of the test office, and the window's buttons.

class TestTelSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Stays ahead of the tests that save: Qt Test runs the slots in the order of their
    // declaration, and the values expected here are those of an untouched office.
    void demoOfficeNamesTheStandIn();
    void missingSectionGivesTheDefaults();
    void savedWorkstationKeysAreTrimmedAndUnquoted();
    void workstationOptionAloneWritesNothingToTheDatabase();
    void officeSettingsSaveAndReachTheDatabase();
    void withoutTheRightOnlyTheSoundFileSaves();
    void listsTakeAtMostFiftyTypes();
    void removeAllAsksFirst();
    void connectionTestUsesTheStoredAddress();
    void testCallPassesTheTypedNumber();
    void portIsAWholeNumberAndTypingItMarksTheWindow();
    void closingWithChangesAsks();

private:
    TTelSettF *open();
    // What a start reads of the workstation's telephony keys.
    void loadWorkstationKeys();
    void setSettingsRight(bool granted);
    // Counts the Resolve requests that the proxy has recorded since its last clear().
    int resolves() const;
    QString dbValue(const QString &var);
    TTelephony_Info &tel() { return *m_desk->info.Tel_Info; }

    // The order of these members matters: the proxy needs the office's port and the desk needs the
    // proxy's, and destruction in reverse order takes the clients down before their server.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // One entry for each request to show the type picker, holding the arguments of that request.
    QList<QVariantList> m_pickers;
};

void TestTelSettings::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The proxy can only be built once the office has started, because it takes the office's port;
    // the desk then connects to the proxy and not to the office, so that its requests can be
    // counted.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-21"_s);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupCommunication(*m_desk->info.Registry);
    // The handler only notes that the picker was asked for. No type gets chosen by it, so a test
    // that needs a choice calls the window's CallBack itself.
    Tavrion_RecordRoutes({&m_desk->info.Registry->Routes.Cases.Vell_ShowEnTypePicker},
                         [this](const QString &, const QVariantList &args) { m_pickers.append(args); });
}

void TestTelSettings::cleanupTestCase()
{
    // Ends the desk while the proxy and the office behind it are still standing.
    m_desk.reset();
}

void TestTelSettings::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_pickers.clear();
    // Granted again before each test, since withoutTheRightOnlyTheSoundFileSaves takes the right
    // away on the shared desk.
    setSettingsRight(true);
    tel().LineID.clear();
    // Without this, keys saved by an earlier test would be found by the next one, and
    // missingSectionGivesTheDefaults would have no missing section to load.
    QFile::remove(m_desk->info.FilesInfo->Local_IniFName);
    m_proxy->clear();
}

void TestTelSettings::cleanup()
{
    // Runs after a failed test as well, so a window left open halfway does not reach the next
    // test. The recorder goes last and is still there while the window is discarded.
    Test_DiscardWindowOfKind(TTelSettF::WindowKind);
    m_messages.reset();
}

// Opens the window through the same holder that the application calls. The result can be null, so
// callers verify it before use.
TTelSettF *TestTelSettings::open()
{
    m_desk->info.Holders_Info.ShowTelSettings_Holder();
    return Test_ShownWindow<TTelSettF>();
}

void TestTelSettings::setSettingsRight(bool granted)
{
    Test_SetFunctionRight(*m_desk->globals->PermT, TTelSettF::SettingsRight, granted);
}

int TestTelSettings::resolves() const
{
    return int(m_proxy->requests(OxalFunction::Resolve).size());
}

// Asks the office directly instead of looking at tel(), so it shows what was really stored. A
// missing row gives a null string, which compares equal to an empty one.
QString TestTelSettings::dbValue(const QString &var)
{
    const auto rows = m_office.query(u"select INI_VALUE from T_DBINI where INI_SECTION = 'TEL_SETTINGS_V4' and INI_VAR = ?"_s,
                                     {var})
                          .rows;
    return rows.isEmpty() ? QString() : rows.at(0).at(0).toString();
}

// Before any test saves: the demo's rows as the start-up read them.
void TestTelSettings::demoOfficeNamesTheStandIn()
{
    QCOMPARE(tel().Host, u"127.0.0.1"_s);
    QCOMPARE(tel().Port, 10900);
    QCOMPARE(tel().TelSuccRootID_Arr, QList<qint32>{1007});
    QCOMPARE(tel().TelFailRootID_Arr, QList<qint32>{1007});
}

void TestTelSettings::loadWorkstationKeys()
{
    TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    m_desk->info.Holders_Info.LoadTelLocalSettings_Holder(ini);
}

void TestTelSettings::missingSectionGivesTheDefaults()
{
    // Each field first gets a value other than its default, so a load that merely left the fields
    // alone would fail the checks below.
    tel().LineID = u"999"_s;
    tel().Display_Offer_Calls = false;
    tel().AutoRefresh_YpColl = false;
    tel().AutoRefresh_SyCard = true;
    tel().Answer_NoiseKind = 2;
    loadWorkstationKeys();
    QVERIFY(tel().LineID.isEmpty());
    QVERIFY(tel().Display_Offer_Calls);
    QVERIFY(tel().AutoRefresh_YpColl);
    QVERIFY(!tel().AutoRefresh_SyCard);
    QCOMPARE(tel().Answer_NoiseKind, 0);
}

void TestTelSettings::savedWorkstationKeysAreTrimmedAndUnquoted()
{
    TTelSettF *window = open();
    QVERIFY(window);
    QVERIFY(!window->DoSaveB->isVisible());
    QTest::keyClicks(window->ED_LINEID, u" 204 "_s);
    QVERIFY(window->DoSaveB->isVisible());
    // Only the enclosing quotes may go: the space inside the file name has to survive the save.
    window->ED_LOCALWAVEFN->SetText(u"\"/sounds/ring one.wav\""_s);
    window->NoiseCB->setCurrentIndex(2);
    QTest::keyClicks(window->HideMobEd, u" 1831 "_s);
    window->DoSaveBClick();
    QVERIFY(!window->DoSaveB->isVisible());
    TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    const QString section = QString::fromUtf16(Vell_TelSettingsSection);
    QCOMPARE(ini.ReadString(section, u"LINE_ID"_s, {}), u"204"_s);
    QCOMPARE(ini.ReadString(section, u"LocalWaveFn"_s, {}), u"/sounds/ring one.wav"_s);
    // The fallback of -1 tells a missing key from a stored 0.
    QCOMPARE(ini.ReadInteger(section, u"ANSWER_NOISE_KIND"_s, -1), 2);
    QCOMPARE(ini.ReadString(section, u"LocPre_Hide_Mob"_s, {}), u"1831"_s);
    const QStringList keys = ini.ReadSection(section);
    // Pins the order of the keys too: ANSWER_NOISE_KIND has to come directly after LINE_ID.
    QCOMPARE(keys.mid(keys.indexOf(u"LINE_ID"_s), 2), (QStringList{u"LINE_ID"_s, u"ANSWER_NOISE_KIND"_s}));
    // What was stored is what the next login reads.
    tel().LineID.clear();
    loadWorkstationKeys();
    QCOMPARE(tel().LineID, u"204"_s);
}

void TestTelSettings::workstationOptionAloneWritesNothingToTheDatabase()
{
    TTelSettF *window = open();
    QVERIFY(window);
    window->HistoryOn->click();
    QVERIFY(window->DoSaveB->isVisible());
    QVERIFY(!window->Globals_Changed);
    // Cleared after the window is open, so that requests made while opening it are not counted
    // against the save.
    m_proxy->clear();
    window->DoSaveBClick();
    QCOMPARE(resolves(), 0);
    TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    // The click toggles the box from whatever state it had, so the file is compared with the value
    // in memory and not with a fixed true or false.
    QCOMPARE(ini.ReadBool(QString::fromUtf16(Vell_TelSettingsSection), u"DisplayCallHistory"_s, false),
             tel().DisplayCallHistory);
}

void TestTelSettings::officeSettingsSaveAndReachTheDatabase()
{
    // The second workstation logs in before the save, and its message count is taken first, so the
    // wait at the end is for a message that arrives after this point.
    TTestWorkstation other(m_office, u"PC-22"_s);
    QVERIFY(other.logInAsAdmin());
    const int before = other.dm.messageSubjects().size();
    TTelSettF *window = open();
    QVERIFY(window);
    QVERIFY(window->ED_TELSERVER->isReadOnly());
    window->EditTelInfoOn->click();
    QVERIFY(!window->ED_TELSERVER->isReadOnly());
    // The text is typed into a field that may already hold an address, which is why the stored
    // value is checked with endsWith further down. The trailing space must be trimmed.
    QTest::keyClicks(window->ED_TELSERVER, u"tel.office.lan "_s);
    QVERIFY(window->Globals_Changed);
    window->ED_GenWaveFN->SetText(u"\"/sounds/general.wav\""_s);
    // Plays the picker's part: the chosen type ID waits in Var_Arr[0], and the CallBack below
    // makes the window add type 17 to the list whose add button was pressed.
    m_desk->info.Var_Arr[0] = 17;
    const int listed = window->SuccLB->ListBox()->count();
    window->SuccLB->BtnAdd()->click();
    QCOMPARE(m_pickers.size(), 1);
    window->CallBack(nullptr, 293, nullptr);
    QCOMPARE(window->SuccLB->ListBox()->count(), listed + 1);
    QCOMPARE(window->LastEncateg, 17);
    window->DoSaveBClick();
    QVERIFY(!window->Globals_Changed);
    QVERIFY(!window->DoSaveB->isVisible());
    QVERIFY(dbValue(u"TEL_SERVER"_s).endsWith(u"tel.office.lan"_s));
    QCOMPARE(dbValue(u"GENWAVEFN"_s), u"/sounds/general.wav"_s);
    QVERIFY(tel().TelSuccRootID_Arr.contains(17));
    // Each listed type has a row of its own in a separate section, with the list's name and the ID
    // joined by a bar. Exactly one such row may exist after the save.
    QCOMPARE(m_office.query(u"select count(*) from T_DBINI where INI_SECTION = 'TEL_SETTINGS_V4_ENTYPES' and INI_VALUE = 'SUCC|17'"_s)
                 .rows.at(0).at(0).toInt(),
             1);
    // The other workstations hear which section changed.
    QVERIFY(other.dm.waitForMessages(before + 1));
}

void TestTelSettings::withoutTheRightOnlyTheSoundFileSaves()
{
    setSettingsRight(false);
    // Earlier tests may have changed the address, so the value before the save is the reference,
    // not the demo's.
    const QString host = dbValue(u"TEL_SERVER"_s);
    TTelSettF *window = open();
    QVERIFY(window);
    QVERIFY(!window->EditTelInfoOn->isEnabled());
    QVERIFY(!window->SuccLB->isEnabled());
    QVERIFY(!window->FailLB->isEnabled());
    QVERIFY(window->ED_TELSERVER->isReadOnly());
    // The sound file is an office setting that saves without the right, while the line ID below
    // belongs to the workstation; both must be kept and no message may appear.
    window->ED_GenWaveFN->SetText(u"/sounds/mine.wav"_s);
    QTest::keyClicks(window->ED_LINEID, u"205"_s);
    window->DoSaveBClick();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(dbValue(u"GENWAVEFN"_s), u"/sounds/mine.wav"_s);
    QCOMPARE(dbValue(u"TEL_SERVER"_s), host);
    QCOMPARE(tel().LineID, u"205"_s);
}

void TestTelSettings::listsTakeAtMostFiftyTypes()
{
    TTelSettF *window = open();
    QVERIFY(window);
    // Fills up from what the list already holds: with 2 types listed, the IDs run from 3 to
    // MaxListTypes, which leaves the list exactly full.
    for (int id = window->SuccLB->ListBox()->count() + 1; id <= TTelSettF::MaxListTypes; ++id)
        window->SuccLB->ListBox()->AddItem(u"Είδος %1"_s.arg(id), id);
    window->SuccLB->BtnAdd()->click();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    // The refusal comes before the picker is asked for. The limit holds for each list by itself,
    // so the other list still opens the picker.
    QVERIFY(m_pickers.isEmpty());
    window->FailLB->BtnAdd()->click();
    QCOMPARE(m_pickers.size(), 1);
    QCOMPARE(window->LastListBox, window->FailLB);
}

void TestTelSettings::removeAllAsksFirst()
{
    TTelSettF *window = open();
    QVERIFY(window);
    // Guarantees at least one entry to remove. Adding it straight to the list box does not mark
    // the window as changed, which the check after the cancelled removal depends on.
    window->FailLB->ListBox()->AddItem(u"Α"_s, 3);
    const int listed = window->FailLB->ListBox()->count();
    m_messages->queueAnswer(2); // cancel
    window->FailLB->BtnRemAll()->click();
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s);
    QCOMPARE(window->FailLB->ListBox()->count(), listed);
    QVERIFY(!window->Globals_Changed);
    m_messages->queueAnswer(1);
    window->FailLB->BtnRemAll()->click();
    QCOMPARE(window->FailLB->ListBox()->count(), 0);
    QVERIFY(window->Globals_Changed);
}

void TestTelSettings::connectionTestUsesTheStoredAddress()
{
    tel().Host = u"stored.host"_s;
    QStringList calls;
    // The hooks belong to the shared desk, and the replacements refer to a local list, so the
    // originals are kept here and put back before the comparison, which leaves the test at once
    // when it fails.
    const auto connectHook = tel().Connect_toTelServer_Holder;
    const auto disconnectHook = tel().Disconnect_FromTelServer_Holder;
    tel().Connect_toTelServer_Holder = [this, &calls] {
        calls << u"connect "_s + tel().Host + u' ' + tel().LineID;
        return false;
    };
    tel().Disconnect_FromTelServer_Holder = [&calls] { calls << u"disconnect"_s; };
    TTelSettF *window = open();
    QVERIFY(window);
    window->EditTelInfoOn->click();
    window->ED_TELSERVER->setText(u"typed.host"_s);
    window->ED_LINEID->setText(u"206"_s);
    window->OxalBitBtn1->click();
    window->OxalBitBtn2->click();
    tel().Connect_toTelServer_Holder = connectHook;
    tel().Disconnect_FromTelServer_Holder = disconnectHook;
    // The first button disconnects and then connects, the second only disconnects. The address is
    // the stored one although another was typed, while the line ID is the one just typed.
    QCOMPARE(calls, (QStringList{u"disconnect"_s, u"connect stored.host 206"_s, u"disconnect"_s}));
}

void TestTelSettings::testCallPassesTheTypedNumber()
{
    QVariantList call;
    int cancels = 0;
    const auto makeHook = tel().Make_A_Call_Holder;
    const auto cancelHook = tel().Cancel_A_Call_Holder;
    tel().Make_A_Call_Holder = [&call](qint32 phone, qint32 person, qint32 timeOut, const QString &type,
                                       const QString &name, const QString &number, bool hide, qint32 way) {
        call = {phone, person, timeOut, type, name, number, hide, way};
    };
    tel().Cancel_A_Call_Holder = [&cancels] { ++cancels; };
    TTelSettF *window = open();
    QVERIFY(window);
    window->TestEd->setText(u" 2104172290 "_s);
    window->HideOn->setChecked(true);
    window->TestCallB->click();
    window->CancelCallB->click();
    tel().Make_A_Call_Holder = makeHook;
    tel().Cancel_A_Call_Holder = cancelHook;
    // The values follow the hook's parameters: no phone or person ID, a time-out of 25, an empty
    // type, the fixed name, the number without its spaces, the state of HideOn and way 2.
    QCOMPARE(call, (QVariantList{0, 0, 25, QString(), u"Test Phone Call"_s, u"2104172290"_s, true, 2}));
    QCOMPARE(cancels, 1);
}

void TestTelSettings::portIsAWholeNumberAndTypingItMarksTheWindow()
{
    TTelSettF *window = open();
    QVERIFY(window);
    QCOMPARE(window->ED_TELPORT->text(), QString::number(tel().Port));
    QTest::mouseClick(window->EditTelInfoOn, Qt::LeftButton);
    QVERIFY(!window->ED_TELPORT->isReadOnly());
    window->ED_TELPORT->setFocus();
    QTest::keyClick(window->ED_TELPORT, Qt::Key_End);
    QTest::keyClick(window->ED_TELPORT, Qt::Key_Backspace);
    QTest::keyClicks(window->ED_TELPORT, u"7"_s);
    // Integer division drops the last digit before the 7 is added, as the Backspace did in the
    // field: 10900 becomes 1090, then 10900 and finally 10907. tel().Port itself is unchanged
    // because nothing has been saved.
    QCOMPARE(window->ED_TELPORT->Value(), double(tel().Port / 10 * 10 + 7));
    QVERIFY(window->Globals_Changed);
    QVERIFY(window->is_changed);
    QVERIFY(window->DoSaveB->isVisible());
}

void TestTelSettings::closingWithChangesAsks()
{
    TTelSettF *window = open();
    QVERIFY(window);
    window->ED_LINEID->setFocus();
    QTest::keyClicks(window->ED_LINEID, u"31"_s);
    // Answer 1 keeps the window open with its changes, so the same window can be saved and then
    // closed without a second question.
    m_messages->queueAnswer(1);
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"Ρυθμίσεις Τηλεφωνικών Κλήσεων"_s));
    QVERIFY(Find_WindowForm(TTelSettF::WindowKind, 0));
    QTest::mouseClick(window->DoSaveB, Qt::LeftButton);
    QCOMPARE(tel().LineID, u"31"_s);
    QTest::keyClick(window, Qt::Key_Escape);
    // Deletions posted with deleteLater() wait for the event loop; delivering them here lets the
    // lookup below run after they are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(!Find_WindowForm(TTelSettF::WindowKind, 0));
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(TestTelSettings)
#include "tst_TelSettings.moc"
