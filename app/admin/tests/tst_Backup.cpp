/*
 * Drives the backup window by clicks and compares the names, message boxes and files that result.
 * One office server and one logged-in desk serve the whole run, while init gives each test a fresh
 * message recorder and cleanup discards its window. Tests that need the window get it from
 * openWindow, which pins its clock, then fill the edits and press start. The click handler itself
 * waits for the reply, so whatever must happen during that wait is armed beforehand with a probe.
 * Outcomes are read from the recorder and from the office's backup folder on disk.
 */
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WireForms.h>
#include <Tavrion_LongRunProbe.h>
#include <Tavrion_TestWindows.h>
#include <Vell_Backup.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the current time in every window from openWindow, so generated names are
// predictable. The single-digit month, day and minute also show the zero padding: 2024_03_05 and
// 14_07.
const QDateTime fifthOfMarch(QDate(2024, 3, 5), QTime(14, 7));

// The expected text of a failure box. Only the description is escaped, since the heading carries
// its own markup.
QString failureBox(const QString &description)
{
    // The run of spaces before the closing tag belongs to the expected text, because the tests
    // compare the whole string exactly.
    return u"<b>Η Λήψη Αντιγράφου ΑΠΕΤΥΧΕ!        </b><br>Ακολουθεί Μήνυμα Λάθους:<br>"_s + OxalHTMLEscape(description);
}

} // namespace

// The backup window against a real server of the test office: the name it
// asks for, the server's folder it shows, and the boxes of each reply.
class TestBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void generatedName_data();
    void generatedName();
    void baseNameByLevel_data();
    void baseNameByLevel();
    void openingShowsTheServer_data();
    void openingShowsTheServer();
    void replyBoxes_data();
    void replyBoxes();
    void backupIntoTheServersFolder();
    void freeNameWithAFolderIsRefused();
    void userWithoutTheRightIsRefused();
    void settingsKeptOverClosing();
    void closingMidWaitAsksAndDropsTheReply();

private:
    TbackupF *openWindow();
    // Presses start, which waits for the reply; whether its box came.
    bool startAndAwaitTheBox(TbackupF &window);

    // A workstation of the office with the product's data module, logged in
    // as `user`; null when the login failed.
    std::unique_ptr<TTestProductDesk> loggedIn(const QString &user, const QString &station);

    // Declared before the desk, so that it is destroyed after it: a desk holds a connection to
    // this server's port.
    TTestOffice m_office;
    std::unique_ptr<TTestProductDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

// A failure here makes Qt Test skip the test functions, so they can rely on a running server and a
// logged-in m_desk.
void TestBackup::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The program's cluster, whose replies the data module subscribes to.
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    m_desk = loggedIn(u"DEMO"_s, u"PC-BACKUP"_s);
    QVERIFY(m_desk);
    m_desk->main = Test_ShowMainForm(1366, 768);
    TDateTime now = 0;
    QVERIFY(m_desk->dm->Get_AS_Info(QVariant(), now));
}

// Builds a desk on its own station name, connects it and then logs in. A failed connection returns
// before any login is tried, and a refused login shows as a result that IsUserID rejects.
std::unique_ptr<TTestProductDesk> TestBackup::loggedIn(const QString &user, const QString &station)
{
    auto desk = std::make_unique<TTestProductDesk>(m_office.port(), station);
    QDir().mkpath(desk->dir.filePath(u"Private"_s));
    if (!desk->dm->Apply_Settings_and_LowLevelConnect())
        return nullptr;
    desk->user.User_id = desk->dm->Try_Login(user, TTestOffice::demoPassword());
    // The move has to be written out: inside a conditional expression desk is not moved
    // implicitly, and a unique_ptr cannot be copied.
    return TOxal_ClientKbm_DM::IsUserID(desk->user.User_id) ? std::move(desk) : nullptr;
}

void TestBackup::init()
{
    Init_GlWindArray();
    // A test may have built a second desk, so the shared one is made current again before each
    // test.
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// The window goes first, while the recorder is still there to take a box that its discarding might
// raise.
void TestBackup::cleanup()
{
    Test_DiscardWindowOfKind(TbackupF::WindowKind);
    m_messages.reset();
}

// Released here, while the office's server is still up, and not left to the destructor.
void TestBackup::cleanupTestCase()
{
    m_desk.reset();
}

// Null when no backup window is shown afterwards. The clock is replaced only once the window is
// open, so a name worked out during opening does not use the fixed time.
TbackupF *TestBackup::openWindow()
{
    Vell_ShowBackup();
    auto *window = Test_ShownWindow<TbackupF>();
    if (window)
        window->Clock = [] { return fifthOfMarch; };
    return window;
}

// Counts every box since init, so the answer means something only if the test has raised no box
// before the click.
bool TestBackup::startAndAwaitTheBox(TbackupF &window)
{
    QTest::mouseClick(window.StartB, Qt::LeftButton);
    return m_messages->count() > 0;
}

// Each part brings its own double underscore, with single ones inside it: Office, then
// __2024_03_05, then __14_07, then .fbk. A part that is switched off leaves no separator behind.
void TestBackup::generatedName_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("name");
    QTest::newRow("date and time") << u"Office"_s << true << true << u"Office__2024_03_05__14_07.fbk"_s;
    QTest::newRow("neither") << u"Office"_s << false << false << u"Office.fbk"_s;
    QTest::newRow("the date alone") << u"Office"_s << true << false << u"Office__2024_03_05.fbk"_s;
    QTest::newRow("the time alone") << u"Office"_s << false << true << u"Office__14_07.fbk"_s;
    QTest::newRow("spaces trimmed") << u"  Office "_s << false << false << u"Office.fbk"_s;
}

void TestBackup::generatedName()
{
    QFETCH(QString, baseName);
    QFETCH(bool, date);
    QFETCH(bool, time);
    QFETCH(QString, name);
    TbackupF *window = openWindow();
    QVERIFY(window);
    window->BaseNameEd->setText(baseName);
    window->DateCB->setChecked(date);
    window->TimeCB->setChecked(time);
    // Called before the two edits are compared: by then the generated name must stand in its edit
    // and the base name must be trimmed in place, so "  Office " has become "Office".
    QCOMPARE(window->Calc_AutoBackname(), name);
    QCOMPARE(window->AutoNameEd->text(), name);
    QCOMPARE(window->BaseNameEd->text(), baseName.trimmed());
}

// The rows pin both ends of two closed ranges, 200 to 600 and 900 to 1200. Levels 199, 700 and
// 1201 fall outside them and give an empty name; QString compares null and empty as equal.
void TestBackup::baseNameByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("below") << 199 << QString();
    QTest::newRow("200") << 200 << u"Ruq_backup"_s;
    QTest::newRow("600") << 600 << u"Ruq_backup"_s;
    QTest::newRow("between") << 700 << QString();
    QTest::newRow("900") << 900 << u"Varesh_backup"_s;
    QTest::newRow("1200") << 1200 << u"Varesh_backup"_s;
    QTest::newRow("above") << 1201 << QString();
}

void TestBackup::baseNameByLevel()
{
    QFETCH(int, level);
    QFETCH(QString, baseName);
    QCOMPARE(TbackupF::BaseNameOfLevel(level), baseName);
}

// A port of 0 counts as not given, and the slash appears only when both host and port are there.
// An empty expected text means that the line is missing altogether. The host "db&co" checks the
// escaping.
void TestBackup::openingShowsTheServer_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the server's own file") << QString() << 0 << QString();
    QTest::newRow("host and port") << u"db.office.lan"_s << 3050 << u"db.office.lan / 3050"_s;
    QTest::newRow("host alone") << u"db&co"_s << 0 << u"db&amp;co"_s;
    QTest::newRow("port alone") << QString() << 3051 << u"3051"_s;
}

void TestBackup::openingShowsTheServer()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, shown);
    TApplSrvInfo_Rec &server = Appl_Info->A_S_Info;
    // A copy, while server is a reference into the shared record that the window reads on opening.
    const TApplSrvInfo_Rec reported = server;
    server.AS_SQLHost = host;
    server.AS_SQLPort = port;
    TbackupF *window = openWindow();
    // Put back before the first check, because a failing QVERIFY leaves the function at once and
    // the invented host would stay for later tests. It also means that the database file compared
    // below is the reported one.
    server = reported;
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Λήψη Αντιγράφων Ασφαλείας"_s);
    QCOMPARE(window->PosEd->text(), m_office.backupFolder());
    QVERIFY(window->PosEd->isReadOnly());
    const QString info = window->InfoL->GetFullHTMLText();
    if (shown.isEmpty())
        QVERIFY2(!info.contains(u"SQLServer/Θύρα:"_s), qPrintable(info));
    else
        QVERIFY2(info.contains(u"SQLServer/Θύρα: <b><IND x=\"120\">%1</b>"_s.arg(shown)), qPrintable(info));
    QVERIFY2(info.contains(u"<br>Βάση: <b><IND x=\"120\">%1</b>"_s.arg(OxalHTMLEscape(Appl_Info->A_S_Info.AS_SQLFile))),
             qPrintable(info));
    QCOMPARE(window->StartB->toolTip(), u"Έναρξη Διαδικασίας Λήψης Αντιγράφων"_s);
    QVERIFY(window->StartB->isEnabled());
}

void TestBackup::replyBoxes_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    // Available here because Qt Test runs initTestCase, which starts the office, before any data
    // function.
    const QString folder = m_office.backupFolder();
    // The duration is in seconds: 3725 is 1 hour (3600), 2 minutes (120) and 5 seconds, shown as
    // 1h:02:05.
    QTest::newRow("done") << u"RES_INT=0\nRES_DESCR=\nDURATION=3725"_s << int(mkInformation) << u"&ΟΚ"_s
                          << u"Η Λήψη Αντιγράφου Aσφαλείας φαίνεται να ολοκληρώθηκε κανονικά!<br>Το Αντίγραφο "
                             "δημιουργήθηκε στον <b>Server</b><br>στη θέση: <b>%1</b><br>με Όνομα:<b>Office.fbk</b><br>"
                             "(Διάρκεια: <b>1h:02:05</b>)."_s.arg(OxalHTMLEscape(folder));
    QTest::newRow("failed") << u"RES_INT=-1\nRES_DESCR=disk full\nDURATION=2"_s << int(mkStop) << u"&ΟΚ"_s
                            << failureBox(u"disk full"_s);
    // A missing duration is enough to make the reply unrecognisable even though the result is 0;
    // the next row gets the same box for a result that does not parse.
    QTest::newRow("no duration") << u"RES_INT=0\nRES_DESCR="_s << int(mkStop) << u"&ΟΚ"_s
                                 << failureBox(u"Μη αναγνωρίσιμη απάντηση του εξυπηρετητή"_s);
    QTest::newRow("a result that is no number") << u"RES_INT=x\nDURATION=1"_s << int(mkStop) << u"&ΟΚ"_s
                                                << failureBox(u"Μη αναγνωρίσιμη απάντηση του εξυπηρετητή"_s);
}

void TestBackup::replyBoxes()
{
    QFETCH(QString, lines);
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(QString, text);
    TbackupF *window = openWindow();
    QVERIFY(window);
    window->BaseNameEd->setText(u"Office"_s);
    window->DateCB->setChecked(false);
    window->TimeCB->setChecked(false);
    // The request goes out, and while the window waits its own reply is
    // overtaken by the one of the row.
    bool startWaited = false;
    // Set up before the click, since the click does not return until the wait is over. The lambda
    // only stores whether start was disabled: a QVERIFY inside it would leave the lambda and not
    // the test.
    const TTestLongRunProbe probe(window, {{u"the row's reply"_s, [&] {
                                                startWaited = !window->StartB->isEnabled();
                                                window->Receive_ASyncReply(TOxalReply::success(1, lines));
                                            }}});
    QTest::mouseClick(window->StartB, Qt::LeftButton);
    QVERIFY(probe.foundRunning());
    QVERIFY(startWaited);
    // Exactly one box: the row's reply raises it, and the window's own reply must not add a
    // second.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().kind, kind);
    QCOMPARE(m_messages->last().buttons, QStringList{button});
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY2(m_messages->last().text == text, qPrintable(m_messages->last().text));
    QVERIFY(window->StartB->isEnabled());
}

void TestBackup::backupIntoTheServersFolder()
{
    TbackupF *window = openWindow();
    QVERIFY(window);
    window->BaseNameEd->setText(u"Office"_s);
    window->AutoBckNameRB->setChecked(true);
    window->DateCB->setChecked(true);
    window->TimeCB->setChecked(true);
    const QString file = u"Office__2024_03_05__14_07.fbk"_s;
    // The result is kept and checked only after the file has appeared. A missing box would
    // otherwise end the test while the server might still be writing the backup.
    const bool boxed = startAndAwaitTheBox(*window);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(QDir(m_office.backupFolder()).filePath(file)).size() > 0, 60000);
    QVERIFY(boxed);
    QCOMPARE(m_messages->last().kind, int(mkInformation));
    QVERIFY2(m_messages->last().text.contains(u"στη θέση: <b>%1</b><br>με Όνομα:<b>%2</b>"_s.arg(
                 OxalHTMLEscape(m_office.backupFolder()), file)),
             qPrintable(m_messages->last().text));
    QVERIFY(QFileInfo(QDir(m_office.backupFolder()).filePath(file)).size() > 0);
    QVERIFY(window->StartB->isEnabled());
}

// The name points one level above the backup folder. The test wants both a stop box and no file at
// that place.
void TestBackup::freeNameWithAFolderIsRefused()
{
    TbackupF *window = openWindow();
    QVERIFY(window);
    window->FreeNameRB->setChecked(true);
    window->FreeNameEd->setText(u"../x.fbk"_s);
    const bool boxed = startAndAwaitTheBox(*window);
    QVERIFY(!QFileInfo::exists(QDir(m_office.backupFolder()).filePath(u"../x.fbk"_s)));
    QVERIFY(boxed);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QVERIFY2(m_messages->last().text.contains(u"δεν είναι όνομα αρχείου μέσα στον φάκελο αντιγράφων ασφαλείας"_s),
             qPrintable(m_messages->last().text));
    QVERIFY(!QFileInfo::exists(QDir(m_office.backupFolder()).filePath(u"../x.fbk"_s)));
}

void TestBackup::userWithoutTheRightIsRefused()
{
    std::unique_ptr<TTestProductDesk> sofia = loggedIn(u"SOFIA"_s, u"PC-SOFIA"_s);
    QVERIFY(sofia);
    m_desk->makeCurrent();
    // Only the data module is swapped: the window opens on the first desk's main form, but its
    // request goes out under SOFIA's login.
    m_desk->info.Appl_DataModule = sofia->dm.get();
    // Runs on every way out, failed checks included. Being declared after sofia, it runs before
    // her desk is destroyed, so the shared desk is current again by then.
    const auto back = qScopeGuard([this] { m_desk->makeCurrent(); });
    TbackupF *window = openWindow();
    QVERIFY(window);
    window->BaseNameEd->setText(u"Sofia"_s);
    window->DateCB->setChecked(true);
    window->TimeCB->setChecked(true);
    const bool boxed = startAndAwaitTheBox(*window);
    QVERIFY(!QFileInfo::exists(QDir(m_office.backupFolder()).filePath(u"Sofia__2024_03_05__14_07.fbk"_s)));
    // Discarded here because sofia and her data module end with this function, before cleanup
    // would get to the window.
    Test_DiscardWindowOfKind(TbackupF::WindowKind);
    QVERIFY(boxed);
    QCOMPARE(m_messages->last().text, failureBox(u"Δεν έχετε δικαίωμα λήψης αντιγράφων ασφαλείας."_s));
}

void TestBackup::settingsKeptOverClosing()
{
    TbackupF *window = openWindow();
    QVERIFY(window);
    window->BaseNameEd->setText(u"Kept"_s);
    // Date on and time off, so that swapping the two on saving or loading would show.
    window->DateCB->setChecked(true);
    window->TimeCB->setChecked(false);
    window->FreeNameRB->setChecked(true);
    window->FreeNameEd->setText(u"free.fbk"_s);
    Test_CloseWindowOfKind(TbackupF::WindowKind);
    window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->BaseNameEd->text(), u"Kept"_s);
    QVERIFY(window->DateCB->isChecked());
    QVERIFY(!window->TimeCB->isChecked());
    QVERIFY(window->FreeNameRB->isChecked());
    QVERIFY(!window->AutoBckNameRB->isChecked());
    QCOMPARE(window->FreeNameEd->text(), u"free.fbk"_s);
}

// Closing the window while it waits asks first; a yes closes it, and the
// reply, once the backup ended, goes to no window.
void TestBackup::closingMidWaitAsksAndDropsTheReply()
{
    TbackupF *window = openWindow();
    QVERIFY(window);
    window->BaseNameEd->setText(u"Late"_s);
    window->AutoBckNameRB->setChecked(true);
    window->DateCB->setChecked(true);
    window->TimeCB->setChecked(true);
    // Queued before the click, because the question comes up while the click is still being
    // handled. Answer 2 is the yes.
    m_messages->queueAnswer(2);
    // Turns null if closing deletes the window, so the check below accepts both a deleted and a
    // hidden one without touching a dangling pointer.
    const QPointer<TbackupF> closing(window);
    const TTestLongRunProbe probe(window, {{u"close"_s, [window] { window->close(); }}});
    QTest::mouseClick(window->StartB, Qt::LeftButton);
    QVERIFY(probe.foundRunning());
    QTRY_VERIFY(!closing || !closing->isVisible());
    const QString file = QDir(m_office.backupFolder()).filePath(u"Late__2024_03_05__14_07.fbk"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, 60000);
    // The count of boxes is final only when no reply is outstanding. The one box is then the
    // question, which shows that the late reply raised none.
    QTRY_VERIFY_WITH_TIMEOUT(!m_desk->dm->AwaitsAsyncReplies(), 60000);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s);
}

QTEST_MAIN(TestBackup)
#include "tst_Backup.moc"
