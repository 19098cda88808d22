/*
 * Drives the program's main window under Qt Test, from its status bars and menus to closing and
 * restarting. init() builds a fresh environment and shows a new window before a test row, and
 * cleanup() drops them again. Questions and messages go to the recorder in the environment, so a
 * test queues its answer before it closes the window and afterwards reads the count and the last
 * text. Clicks on panels end in hooks and actions that write their names to m_calls. Tests of a
 * restart close, delete and rebuild the window, and what survives travels through the user's ini
 * file.
 */
#include "ShellTestEnv.h"

#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormF.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridEditRepository.h>
#include <OxalGlobals.h>
#include <Vell_BaseMain.h>
#include <VellGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_FolderMonitor.h>
#include <Vell_FeatureNotReady.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_HTMLabel.h>
#include <InstCtrl.h>
#include <OxalRxTimerLst.h>

#include <QAction>
#include <QMenu>
#include <QFile>
#include <QMdiArea>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QLocalSocket>
#include <QScreen>
#include <QScopeGuard>
#include <QToolTip>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// A record window that may refuse to close.
class TRefusingForm : public TOxalFormF
{
public:
    // Refuses by default. A test that wants the window to go must set mayClose first.
    void FormCloseQuery(bool &CanClose) override { CanClose = mayClose; }
    bool mayClose = false;
};

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the rows for the slot it
// is named after, and init() and cleanup() run around each row, not just around each test.
class TestBaseMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void templateListsFollowTheirFolders();
    void clickedPanel_data();
    void clickedPanel();
    void statusArea();
    void textItemsReadFromTheLeft();
    void communicationBall();
    void statusBarPanels_data();
    void statusBarPanels();
    void statusBarsKeepTheirWidths();
    void clickOnRealBar_data();
    void clickOnRealBar();
    void panelClickReachesItsHandler_data();
    void panelClickReachesItsHandler();
    void lastRecordsPanelOpensItsMenu();
    void panelWithoutItsFeatureSaysSo_data();
    void panelWithoutItsFeatureSaysSo();
    void reminderPanelClick();
    void rightClickOpensNothing();
    void telephonePanelWithoutTextOpensNothing();
    void userLabelAfterLogin_data();
    void userLabelAfterLogin();
    void firstStartFillsTheScreen();
    void geometryComesBackAfterRestart_data();
    void geometryComesBackAfterRestart();
    void neverLargerThanTheScreen();
    void reconnectIsInTheWorkstationMenu();
    void closeQuestion_data();
    void closeQuestion();
    void childRefusingKeepsTheWindow();
    void recycleWithOneChildDoesNothing();
    void recycleBringsTheLastForward();
    void reconnectNeedsAllWindowsClosed();
    void timersStartWhenTheWindowFirstShows();
    void laterStartIsToldTheProgramRuns();

private:
    TRefusingForm *openChild();
    // Takes 1 for the first bar; whatever other number it gets leads to the second.
    TOxalHTMLSBar *bar(int number) const { return number == 1 ? m_main->SBar1 : m_main->SBar2; }
    // Every hook and action a panel may open writes its name to m_calls.
    void recordPanelHandlers();
    void clickPanel(int barNumber, int panel, Qt::MouseButton button = Qt::LeftButton);

    // Grows in the order of the calls within one test, so comparing the whole list also proves
    // that nothing else was called. cleanup() empties it.
    QStringList m_calls;

    std::unique_ptr<TShellTestEnv> m_env;
    // A test that restarts the program deletes this window itself, and must then point both this
    // and Appl_Info->MainForm at the new one.
    TVell_BaseMainF *m_main = nullptr;
};

void TestBaseMain::timersStartWhenTheWindowFirstShows()
{
    // Closing asks whether to exit, so the answer has to be queued before close(); 2 is yes, as in
    // closeQuestion_data().
    m_env->recorder->queueAnswer(2);
    m_main->close();
    delete m_main;
    m_main = new TVell_BaseMainF;
    Appl_Info->MainForm = m_main;
    // Zero firings after the wait show that adding an event does not start the timer. Two firings
    // after show() prove that it runs and that the event repeats.
    int fired = 0;
    m_main->BasicTimer->Add(100, true, [&fired](TOxalRxTimerEvent *) { ++fired; });
    QTest::qWait(250);
    QCOMPARE(fired, 0);
    m_main->show();
    QVERIFY(m_main->BasicTimer->Active());
    QTRY_VERIFY(fired >= 2);
    // The tool tip palette belongs to the whole application, not to this window, hence the static
    // call.
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(Qt::yellow));
}

// What a second start of the program sends: its process and command line.
void TestBaseMain::laterStartIsToldTheProgramRuns()
{
    // The message checked at the end shows this name in bold.
    QApplication::setApplicationName(u"Tavrion"_s);
    m_main->Guard_OneInstance();
    QVERIFY(m_main->OneInstance->IsFirstInstance());
    QCOMPARE(m_main->OneInstance->MaxNewInstances(), 1);
    const QByteArray commandLine = "tavrion --open 12";
    // The header is 12 bytes, little-endian: the process number in bytes 0 to 7 and the length of
    // the command line in bytes 8 to 11. The length counts the closing zero byte, so the 17
    // characters here are announced as 18 and the whole message is 30 bytes long.
    QByteArray message(12, '\0');
    qToLittleEndian<qint64>(77, message.data());
    qToLittleEndian<quint32>(quint32(commandLine.size() + 1), message.data() + 8);
    QLocalSocket later;
    // The socket's path is derived from the path of the executable, so a client that passes the
    // same path reaches the guard set up above.
    later.connectToServer(TOneInstance::GuardSocketPath(QCoreApplication::applicationFilePath()));
    QVERIFY(later.waitForConnected());
    // The zero byte added here is the one already counted in the header's length.
    later.write(message + commandLine + '\0');
    // The guard reads the socket through the event loop, so the message comes some time after the
    // write.
    QTRY_COMPARE(m_env->recorder->count(), 1);
    QVERIFY(m_env->recorder->last().text.startsWith(u"Η εφαρμογή <b>Tavrion</b> εκτελείται ΗΔΗ.<br>"_s));
}

// The order matters: the application info must be installed before its fields are set, and the
// paths and the stored rectangle must be in place before the window is built and shown.
void TestBaseMain::init()
{
    m_env = std::make_unique<TShellTestEnv>();
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Appl_Info->Init_Info();
    Appl_Info->PCName = u"PC-12"_s;
    // The path ends in a slash because file names are appended to it directly, as closeQuestion()
    // does.
    Appl_Info->FilesInfo->Temp_Path = m_env->dir.filePath(u"Temp"_s) + u"/"_s;
    Appl_Info->FilesInfo->Local_IniFName = m_env->dir.filePath(u"User.ini"_s);
    QDir().mkpath(Appl_Info->FilesInfo->Temp_Path);
    // A workstation that has run before: its first start would open maximized.
    TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName).WriteString(u"MAINFORM"_s, u"WRECT"_s, u"20,20,900,600"_s);
    m_main = new TVell_BaseMainF;
    Appl_Info->MainForm = m_main;
    // Gives the tests one known size to start from.
    m_main->resize(900, 600);
    m_main->show();
}

// The environment goes first and takes the recorder with it; a test must not keep pointers to
// either beyond its own end.
void TestBaseMain::cleanup()
{
    m_calls.clear();
    m_env.reset();
    m_main = nullptr;
}

// The monitors watch the template folders themselves, not their
// sub-folders: a change there reads both lists again, with what the
// sub-folders of the templates then hold.
void TestBaseMain::templateListsFollowTheirFolders()
{
    TVellGlobF globals;
    Appl_Info->Appl_GlobalsForm = &globals;
    // A failing QVERIFY returns from the test at once, so a guard clears the global pointer on
    // every way out. It is declared after globals and therefore runs before globals is destroyed.
    const auto restore = qScopeGuard([] { Appl_Info->Appl_GlobalsForm = nullptr; });
    TFiles_Info &files = *Appl_Info->FilesInfo;
    files.RtfTempl_Path = m_env->dir.filePath(u"TemplatesRtf"_s) + u'/';
    files.XLSTempl_Path = m_env->dir.filePath(u"TemplatesXLS"_s) + u'/';
    for (const QString &folder : {files.RtfTempl_Path, files.XLSTempl_Path})
        QVERIFY(QDir().mkpath(folder + u"ApplDefined"_s));
    files.NeedsTemplRTFFolders = files.NeedsTemplXLSFolders = true;
    files.AutoRefresh_Templates_Rtf = files.AutoRefresh_Templates_Xls = true;
    // The first load finds the ApplDefined folders empty. After it both monitors must be running.
    globals.Load_Templ_IntoMem();
    QVERIFY(m_main->RtfFoldMon->Active());
    QVERIFY(m_main->XLSFoldMon->Active());

    const QString letter = files.RtfTempl_Path + u"ApplDefined/WA0101_LETTER.rtf"_s;
    const QString workbook = files.XLSTempl_Path + u"ApplDefined/EA0111_CASE.xlsx"_s;
    // The files stay empty, as being found in the folder is enough to be listed.
    for (const QString &name : {letter, workbook}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Both files lie one level below the watched folders, so the list still holds what the first
    // load read.
    QCOMPARE(globals.TemplT->recordCount(), 0);
    // A new folder directly inside the watched workbook folder is the change that counts. The
    // letter turns up as well, although nothing changed in its own watched folder, which shows
    // that one monitor reads both lists again.
    QVERIFY(QDir().mkpath(files.XLSTempl_Path + u"UserDefined"_s));
    QTRY_COMPARE(globals.TemplT->recordCount(), 1);
    QCOMPARE(globals.ExTemplT->recordCount(), 1);
    // The stored name has neither folder nor extension: EA0111_CASE.xlsx becomes EA0111_CASE.
    QCOMPARE(globals.ExTemplT->fieldByName(u"TE_BNAME"_s).asString(), u"EA0111_CASE"_s);
    // Removing the letter happens in a sub-folder too. It is the folder made next, directly under
    // the watched one, that brings the list back to 0.
    QVERIFY(QFile::remove(letter));
    QVERIFY(QDir().mkpath(files.RtfTempl_Path + u"UserDefined"_s));
    QTRY_COMPARE(globals.TemplT->recordCount(), 0);
    QCOMPARE(globals.ExTemplT->recordCount(), 1);
}

TRefusingForm *TestBaseMain::openChild()
{
    auto *form = TOxalFormF::CreateMDI<TRefusingForm>(5000, 0, false, false);
    form->show();
    return form;
}

// Borders belong to no panel: with the first panel ending at 50, x = 50 gives -1 and x = 51 is
// already panel 1. The left edge at 0 and a click beyond the last panel give -1 as well.
void TestBaseMain::clickedPanel_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("panel");
    QTest::newRow("inside the first") << 10 << 0;
    QTest::newRow("on the border") << 50 << -1;
    QTest::newRow("inside the second") << 51 << 1;
    QTest::newRow("left edge") << 0 << -1;
    QTest::newRow("past the last") << 200 << -1;
}

void TestBaseMain::clickedPanel()
{
    QFETCH(int, x);
    QFETCH(int, panel);
    QCOMPARE(Vell_Get_Clicked_Panel({50, 80}, x), panel);
}

void TestBaseMain::textItemsReadFromTheLeft()
{
    for (const QString &name : {u"UserNameEd"_s, u"EnTypeEd"_s, u"TreeKod2ndLevelEd"_s})
        QCOMPARE(m_main->BaseEditStyle->item(name)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // Spoils the alignment on purpose. Hiding and showing must put it right again, so it is set
    // whenever the window is shown and not just when it is built.
    m_main->BaseEditStyle->item(u"UserNameEd"_s)->setAlignment(Qt::AlignRight);
    m_main->hide();
    m_main->show();
    QCOMPARE(m_main->BaseEditStyle->item(u"UserNameEd"_s)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
}

void TestBaseMain::statusArea()
{
    // The name comes from Appl_Info->PCName, which init() sets before it builds the window. The
    // label carries it as HTML, its tool tip as plain text without the tags.
    QCOMPARE(m_main->MSB_PCNAME->HTMLText().join(QString()), u" Τερματικό: <b>PC-12</b>"_s);
    QCOMPARE(m_main->MSB_PCNAME->toolTip(), u" Τερματικό: PC-12"_s);
    QVERIFY(m_main->MSB_DATE->HTMLText().join(QString()).endsWith(Oxal_FormatDateTime(u"dd.mm.yyyy"_s, Oxal_Today())));
    QVERIFY(m_main->MSB_TRAFFIC->Filled());
    QCOMPARE(m_main->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::StartColor);
    QCOMPARE(m_main->DoFreeSQLL->text(), Oxal_Texts.admin.freeSqlQueries);
    QCOMPARE(m_main->DoRecycleWindowsL->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
}

void TestBaseMain::communicationBall()
{
    m_main->Inform_Communication_Ball(TVell_BaseMainF::ReadingColor);
    QCOMPARE(m_main->MSB_TRAFFIC->FillColor(), TVell_BaseMainF::ReadingColor);
    // With false the ball loses its fill, even though a colour is passed along.
    m_main->Set_Communication_ball(false, TVell_BaseMainF::IdleColor);
    QVERIFY(!m_main->MSB_TRAFFIC->Filled());
}

void TestBaseMain::recordPanelHandlers()
{
    // The closure holds its own copy of the name, because the hooks are called long after the
    // arguments here are gone.
    const auto record = [this](const QString &name) { return [this, name] { m_calls << name; }; };
    // A reference, so the assignments below change the application's own hooks and not a copy.
    TVell_HoldersInfo &hooks = Vell_ApplInfo->Holders_Info;
    hooks.ShowLovedRecs_Holder = record(u"LovedRecs"_s);
    hooks.ShowCalcDateLimits_Holder = record(u"CalcDateLimits"_s);
    hooks.ShowSendInstMsg_Holder = record(u"SendInstMsg"_s);
    hooks.ShowTelSettings_Holder = record(u"TelSettings"_s);
    hooks.ShowIEmails_Holder = [this](int folder) { m_calls << u"IEmails %1"_s.arg(folder); };
    // These two panels go through actions instead of hooks. The object name and the main window as
    // parent are all that ties the new actions to their panels.
    for (const QString &name : {u"DispExtensionsParamsL"_s, u"DoChronoL"_s}) {
        auto *action = new QAction(m_main);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, record(name));
    }
    // Gives the menu of the first panel an entry. Without one, a click there reports a missing
    // feature instead of opening the menu, as panelWithoutItsFeatureSaysSo() shows.
    m_main->LastPM->addAction(u"Συναλλασσόμενοι"_s);
}

void TestBaseMain::clickPanel(int barNumber, int panel, Qt::MouseButton button)
{
    // Aims at the middle of the panel, since a click on its border counts as no panel.
    QTest::mouseClick(bar(barNumber), button, {}, bar(barNumber)->PanelRect(panel).center());
}

void TestBaseMain::statusBarPanels_data()
{
    QTest::addColumn<int>("barNumber");
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<QString>("hint");
    QTest::newRow("1.0 last records") << 1 << 0 << 22 << int(psImage) << true << u"Τελευταίες Εγγραφές που Ανοίξατε"_s;
    QTest::newRow("1.1 favourites") << 1 << 1 << 22 << int(psImage) << true << u"Εγγραφές 1ης Ζήτησης"_s;
    QTest::newRow("1.2 deadlines") << 1 << 2 << 22 << int(psImage) << true << u"Υπολογισμός Προθεσμιών"_s;
    QTest::newRow("1.3 instant message") << 1 << 3 << 22 << int(psImage) << true << u"Αποστολή Άμεσου Μηνύματος"_s;
    QTest::newRow("1.4 no action") << 1 << 4 << 22 << int(psImage) << false << QString();
    QTest::newRow("1.5 telephone") << 1 << 5 << 50 << int(psHTML) << false << QString();
    QTest::newRow("2.0 module settings") << 2 << 0 << 20 << int(psImage) << true << u"Παράμετροι Διαφόρων Επεκτάσεων, Modules κλπ"_s;
    QTest::newRow("2.1 work timers") << 2 << 1 << 20 << int(psImage) << true << u"Χρονομετρητές"_s;
    QTest::newRow("2.2 internal e-mail") << 2 << 2 << 24 << int(psImage) << true << u"Email Εφαρμογής"_s;
}

void TestBaseMain::statusBarPanels()
{
    QFETCH(int, barNumber);
    QFETCH(int, panel);
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(bool, hasImage);
    QFETCH(QString, hint);
    QCOMPARE(bar(1)->Panels().Count(), 6);
    QCOMPARE(bar(2)->Panels().Count(), 3);
    const TOxalHTMLStatusPanel *shown = bar(barNumber)->Panels().Items(panel);
    QCOMPARE(shown->Width(), width);
    QCOMPARE(int(shown->Style()), style);
    QCOMPARE(shown->Hint(), hint);
    // The telephone panel starts empty too; tests that need it to react give it a text first.
    QVERIFY(shown->Text().isEmpty());
    // A negative index means that the panel has no picture. Any other must lie within the image
    // list, which the check below makes sure of.
    QCOMPARE(shown->ImageIndex() >= 0, hasImage);
    if (hasImage)
        QVERIFY(shown->ImageIndex() < m_main->SBList->Count());
    QVERIFY(bar(barNumber)->isVisible());
}

// The last panel is compared like the others, so it may not stretch to fill the rest of the bar.
void TestBaseMain::statusBarsKeepTheirWidths()
{
    for (int barNumber : {1, 2}) {
        const TOxalHTMLStatusPanels &panels = bar(barNumber)->Panels();
        for (int index = 0; index < panels.Count(); ++index)
            QCOMPARE(bar(barNumber)->PanelRect(index).width(), panels.Items(index)->Width());
    }
}

// Offsets count from the left edge of the named panel. The first is 22 wide, so 22 is its right
// border and 23 the gap behind it, both -1. Offset 0 of the second is still border, and 1 is
// inside it.
void TestBaseMain::clickOnRealBar_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("clicked");
    QTest::newRow("inside the first") << 0 << 10 << 0;
    QTest::newRow("left edge of the second") << 1 << 0 << -1;
    QTest::newRow("right border of the first") << 0 << 22 << -1;
    QTest::newRow("gap after the first") << 0 << 23 << -1;
    QTest::newRow("just inside the second") << 1 << 1 << 1;
    QTest::newRow("inside the telephone") << 5 << 25 << 5;
}

void TestBaseMain::clickOnRealBar()
{
    QFETCH(int, panel);
    QFETCH(int, offset);
    QFETCH(int, clicked);
    // The same x is tried three ways: through the free function, through the window's method and
    // by a real mouse click. All three must agree.
    const int x = m_main->SBar1->PanelRect(panel).left() + offset;
    QCOMPARE(Vell_Get_Clicked_Panel(*m_main->SBar1, x), clicked);
    QCOMPARE(m_main->Get_Clicked_Panel(x, 5), clicked);
    recordPanelHandlers();
    // A telephone panel without text ignores clicks, which would fail the row that clicks on it.
    m_main->SBar1->Panels().Items(TVell_BaseMainF::TelephonePanel)->SetText(u"("_s);
    QTest::mouseClick(m_main->SBar1, Qt::LeftButton, {}, QPoint(x, 8));
    // Panel 0 opens a menu and records no call, while the others record a call and open no menu.
    // Either sign therefore counts as a reaction, and for -1 both must be missing.
    QCOMPARE(m_calls.isEmpty() && !m_main->LastPM->isVisible(), clicked < 0);
    // Closes the menu that the row for the first panel leaves open.
    m_main->LastPM->hide();
}

// Panel 1.0 has no row because it opens a menu, which has its own test. The -1 in the last row is
// the folder number the hook receives for all folders.
void TestBaseMain::panelClickReachesItsHandler_data()
{
    QTest::addColumn<int>("barNumber");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("1.1 favourites") << 1 << 1 << QStringList{u"LovedRecs"_s};
    QTest::newRow("1.2 deadlines") << 1 << 2 << QStringList{u"CalcDateLimits"_s};
    QTest::newRow("1.3 instant message") << 1 << 3 << QStringList{u"SendInstMsg"_s};
    QTest::newRow("1.4 no action") << 1 << 4 << QStringList();
    QTest::newRow("1.5 telephone with its state") << 1 << 5 << QStringList{u"TelSettings"_s};
    QTest::newRow("2.0 module settings") << 2 << 0 << QStringList{u"DispExtensionsParamsL"_s};
    QTest::newRow("2.1 work timers") << 2 << 1 << QStringList{u"DoChronoL"_s};
    QTest::newRow("2.2 internal e-mail, all folders") << 2 << 2 << QStringList{u"IEmails -1"_s};
}

void TestBaseMain::panelClickReachesItsHandler()
{
    QFETCH(int, barNumber);
    QFETCH(int, panel);
    QFETCH(QStringList, calls);
    recordPanelHandlers();
    m_main->SBar1->Panels().Items(TVell_BaseMainF::TelephonePanel)->SetText(u"<FONT face=\"Wingdings\">(</FONT>"_s);
    clickPanel(barNumber, panel);
    // Compares the complete list, so a second handler answering the same click would fail the row.
    QCOMPARE(m_calls, calls);
    QVERIFY(!m_main->LastPM->isVisible());
}

void TestBaseMain::lastRecordsPanelOpensItsMenu()
{
    recordPanelHandlers();
    clickPanel(1, TVell_BaseMainF::LastRecsPanel);
    QVERIFY(m_main->LastPM->isVisible());
    QVERIFY(m_calls.isEmpty());
    // The click returns with the menu still open. Its first entry comes from the window itself,
    // ahead of the one recordPanelHandlers() added.
    QCOMPARE(m_main->LastPM->actions().first()->text(), u"Τελευτ.Εμφανισθείσες Εγγραφές"_s);
    m_main->LastPM->hide();
}

// An empty feature name stands for a panel that stays silent. The other names equal the hints of
// their panels in statusBarPanels_data().
void TestBaseMain::panelWithoutItsFeatureSaysSo_data()
{
    QTest::addColumn<int>("barNumber");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("feature");
    QTest::newRow("1.0 last records") << 1 << 0 << u"Τελευταίες Εγγραφές που Ανοίξατε"_s;
    QTest::newRow("1.1 favourites") << 1 << 1 << u"Εγγραφές 1ης Ζήτησης"_s;
    QTest::newRow("1.2 deadlines") << 1 << 2 << u"Υπολογισμός Προθεσμιών"_s;
    QTest::newRow("1.3 instant message") << 1 << 3 << u"Αποστολή Άμεσου Μηνύματος"_s;
    QTest::newRow("1.4 no action") << 1 << 4 << QString();
    QTest::newRow("2.0 module settings") << 2 << 0 << u"Παράμετροι Διαφόρων Επεκτάσεων, Modules κλπ"_s;
    QTest::newRow("2.1 work timers") << 2 << 1 << u"Χρονομετρητές"_s;
    QTest::newRow("2.2 internal e-mail") << 2 << 2 << u"Email Εφαρμογής"_s;
}

void TestBaseMain::panelWithoutItsFeatureSaysSo()
{
    QFETCH(int, barNumber);
    QFETCH(int, panel);
    QFETCH(QString, feature);
    // No handlers are recorded here, so the click meets empty hooks, missing actions and an empty
    // menu.
    clickPanel(barNumber, panel);
    QCOMPARE(m_env->recorder->count(), feature.isEmpty() ? 0 : 1);
    if (!feature.isEmpty())
        QCOMPARE(m_env->recorder->last().text, Vell_FeatureNotReadyText(feature));
    QVERIFY(!m_main->LastPM->isVisible());
}

void TestBaseMain::reminderPanelClick()
{
    // A click on either reminder button hides both, whichever of them was used.
    m_main->AlarmNewB->show();
    m_main->AlarmOldB->show();
    QTest::mouseClick(m_main->AlarmNewB, Qt::LeftButton);
    QVERIFY(!m_main->AlarmNewB->isVisible());
    QVERIFY(!m_main->AlarmOldB->isVisible());
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, Vell_FeatureNotReadyText(u"Υπενθυμίσεις"_s));
    m_calls.clear();
    // Once the hook is set, the click calls it.
    Vell_ApplInfo->Holders_Info.ShowAlarmList_Holder = [this] { m_calls << u"AlarmList"_s; };
    m_main->AlarmOldB->show();
    QTest::mouseClick(m_main->AlarmOldB, Qt::LeftButton);
    QCOMPARE(m_calls, QStringList{u"AlarmList"_s});
}

void TestBaseMain::rightClickOpensNothing()
{
    // The handlers are installed so that a wrong reaction would leave a trace in m_calls.
    recordPanelHandlers();
    for (int panel = 0; panel < m_main->SBar1->Panels().Count(); ++panel)
        clickPanel(1, panel, Qt::RightButton);
    for (int panel = 0; panel < m_main->SBar2->Panels().Count(); ++panel)
        clickPanel(2, panel, Qt::RightButton);
    QVERIFY(m_calls.isEmpty());
    QVERIFY(!m_main->LastPM->isVisible());
}

void TestBaseMain::telephonePanelWithoutTextOpensNothing()
{
    recordPanelHandlers();
    clickPanel(1, TVell_BaseMainF::TelephonePanel);
    QVERIFY(m_calls.isEmpty());
}

void TestBaseMain::userLabelAfterLogin_data()
{
    QTest::addColumn<int>("department");
    QTest::newRow("in a department") << 7;
    QTest::newRow("in none") << 0;
}

void TestBaseMain::userLabelAfterLogin()
{
    QFETCH(int, department);
    // The name holds characters that mean something in HTML. The label must show A&amp;B
    // &lt;i&gt;, while the plain tool tip keeps A&B <i>.
    User_Info->User_Name = u"A&B <i>"_s;
    User_Info->User_DeptID = department;
    // What the login runs once the user is known.
    Appl_Info->HoldersInfo->CustomizeAppl_ByAttr_Holder();
    QString expected = u" Χειριστής: <b>A&amp;B &lt;i&gt; </b>"_s;
    // A department number above 0 adds its description in brackets; 0 adds nothing, not even the
    // brackets.
    if (department > 0)
        expected += u"("_s + Oxal_Get_VC_Descr(department) + u")"_s;
    QCOMPARE(m_main->MSB_USERNAME->HTMLText().join(QString()), expected);
    // With a department the label takes whatever description the lookup returns, so the question
    // marks are ruled out only for the row without one.
    QVERIFY(!m_main->MSB_USERNAME->HTMLText().join(QString()).contains(u"???"_s) || department > 0);
    QCOMPARE(m_main->MSB_USERNAME->toolTip(), u"Χειριστής: A&B <i>"_s);
}

void TestBaseMain::firstStartFillsTheScreen()
{
    // The rectangle that init() stored keeps this first window from opening maximized.
    QVERIFY(!m_main->isMaximized());
    m_env->recorder->queueAnswer(2);
    QVERIFY(m_main->close());
    delete m_main;
    // The ini file may go only after the window has closed, because closing stores the geometry in
    // it. Removed earlier, it would be written again and the next start would not count as a first
    // one.
    QFile::remove(Appl_Info->FilesInfo->Local_IniFName);

    m_main = new TVell_BaseMainF;
    Appl_Info->MainForm = m_main;
    m_main->show();
    QTRY_VERIFY(m_main->isMaximized());
}

void TestBaseMain::geometryComesBackAfterRestart_data()
{
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("moved and resized") << QRect(40, 30, 640, 420) << false;
    QTest::newRow("maximized") << QRect(60, 50, 500, 400) << true;
}

void TestBaseMain::geometryComesBackAfterRestart()
{
    QFETCH(QRect, placed);
    QFETCH(bool, maximized);
    Appl_Info->FilesInfo->IniFName = m_env->applIniName();
    m_main->showNormal();
    // The normal rectangle is set before maximizing, so the window has a size to go back to, and
    // that size must survive the restart as well.
    m_main->setGeometry(placed);
    if (maximized)
        m_main->showMaximized();
    // The window system may change the state with a delay, so this waits before closing stores it.
    QTRY_COMPARE(m_main->isMaximized(), maximized);
    m_env->recorder->queueAnswer(2);
    QVERIFY(m_main->close());
    delete m_main;

    m_main = new TVell_BaseMainF;
    Appl_Info->MainForm = m_main;
    m_main->show();
    QTRY_COMPARE(m_main->isMaximized(), maximized);
    // A maximized window reports the screen's size as its geometry, so there the normal geometry
    // is compared with the stored rectangle.
    QCOMPARE(maximized ? m_main->normalGeometry() : m_main->geometry(), placed);
    TOxalIniFile appl(m_env->applIniName());
    // The application's own ini file, named above through IniFName, must by now record a good run
    // together with the build that made it.
    QVERIFY(appl.ValueExists(u"INSTALL_INFO"_s, u"LastOkRun"_s));
    QCOMPARE(appl.ReadString(u"INSTALL_INFO"_s, u"LastOkRun_Build"_s, QString()), Appl_Info->BuildStr);
}

// A stored size from a larger or less scaled screen never opens the window
// beyond the screen it is on.
void TestBaseMain::neverLargerThanTheScreen()
{
    TOxalIniFile user(Appl_Info->FilesInfo->Local_IniFName);
    user.WriteString(u"MAINFORM"_s, u"WRECT"_s, u"100,80,5000,4000"_s);
    m_env->recorder->queueAnswer(2);
    m_main->close();
    delete m_main;
    m_main = new TVell_BaseMainF;
    Appl_Info->MainForm = m_main;
    m_main->show();
    const QRect screen = m_main->screen()->availableGeometry();
    // The frame includes the title bar and borders, so these must fit in the free screen area too,
    // not just the contents. The text on failure gives position and size.
    QVERIFY2(screen.contains(m_main->frameGeometry()), qPrintable(u"%1,%2 %3x%4"_s.arg(m_main->x()).arg(m_main->y())
                                                                      .arg(m_main->width()).arg(m_main->height())));
}

void TestBaseMain::reconnectIsInTheWorkstationMenu()
{
    const QList<QAction *> menus = m_main->menuBar()->actions();
    // The menu bar holds a single menu at this point. Its items are checked for presence, not for
    // order.
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->text(), u"Θέση Εργασίας"_s);
    const QList<QAction *> items = menus.first()->menu()->actions();
    QVERIFY(items.contains(m_main->DoReconnectL));
    QVERIFY(items.contains(m_main->DoChangePasswL));
    QVERIFY(items.contains(m_main->DoAboutL));
}

// Answer 1 is cancel and 2 is yes.
void TestBaseMain::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("autoDelete");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel, files deleted") << 1 << true << false;
    QTest::newRow("yes, files deleted") << 2 << true << true;
    QTest::newRow("yes, files kept") << 2 << false << true;
}

void TestBaseMain::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, autoDelete);
    QFETCH(bool, closes);
    const QString tempFile = Appl_Info->FilesInfo->Temp_Path + u"report.tmp"_s;
    QFile file(tempFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Appl_Info->FilesInfo->AutoTempDelete = autoDelete;
    m_env->recorder->queueAnswer(answer);
    m_main->close();
    QCOMPARE(m_env->recorder->count(), 1);
    QCOMPARE(m_env->recorder->last().text, Oxal_Texts.common.confirmExit);
    // Escape must count as answer 1, so that it never closes the program.
    QCOMPARE(m_env->recorder->last().escButton, 1);
    QCOMPARE(m_main->isVisible(), !closes);
    // In the cancel row the file is gone although the window stays: deletion depends on
    // AutoTempDelete alone and does not wait for a yes.
    QCOMPARE(QFile::exists(tempFile), !autoDelete);
}

void TestBaseMain::childRefusingKeepsTheWindow()
{
    openChild();
    // The user's yes is not enough. The child still refuses in FormCloseQuery, and that keeps the
    // main window and the child open.
    m_env->recorder->queueAnswer(2);
    m_main->close();
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
}

void TestBaseMain::recycleWithOneChildDoesNothing()
{
    TRefusingForm *only = openChild();
    // With a single child there is no other to bring forward, so it must stay the active one.
    m_main->MdiArea()->setActiveSubWindow(only->MdiFrame());
    m_main->DoRecycleWindowsL->trigger();
    QCOMPARE(m_main->MdiArea()->activeSubWindow(), only->MdiFrame());
}

void TestBaseMain::recycleBringsTheLastForward()
{
    TRefusingForm *first = openChild();
    TRefusingForm *second = openChild();
    // The second child is made active explicitly, so that the step to the first is a real change.
    m_main->MdiArea()->setActiveSubWindow(second->MdiFrame());
    // By its key, from inside the child: no MDI frame takes Ctrl+W too.
    QApplication::setActiveWindow(m_main);
    second->setFocus();
    // Focus arrives through the event loop, and the key must not be sent before the child has it.
    QTRY_VERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(m_main->MdiArea()->activeSubWindow(), first->MdiFrame());
    // Lets both children agree to any later close.
    for (TRefusingForm *form : {first, second})
        form->mayClose = true;
}

void TestBaseMain::reconnectNeedsAllWindowsClosed()
{
    openChild();
    m_main->DoReconnectL->trigger();
    // Kind 103 is the login window. It may not appear while the refusing child is open.
    QVERIFY2(!Find_WindowForm(103, 0), "no login while a window stays open");
    QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
}

// Supplies main() with a QApplication, which the widgets need. The test class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestBaseMain)
#include "tst_BaseMain.moc"
