// The quick case search and the find-cases entry on the offscreen platform
// against a real server of the test office: the key checks and their
// messages, what one hit or several open (the real case card and actions
// window), the remembered choices, a name with an apostrophe, the
// department restriction, and the find-cases settings read once per run and
// written back with the main window's.

#include <Tavrion_TestOffice.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_GetYpothSimpleF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Registry.h>
#include <Vell_SelectCasesSettings.h>
#include <Vell_SetupCases.h>
#include <Vell_SetupRecords.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Window kinds passed to Find_WindowForm together with a case ID, so a test can tell which of the
// two windows was opened for which case.
constexpr int qsCaseCardKind = 300;
constexpr int qsCaseActionsKind = 301;
// Fixed IDs of the rows seeded in initTestCase. The tests compare the members of a found set and
// the keys of opened windows with them, so a changed value must stay unique in its table.
constexpr int qsObrien = 9701, qsOther = 9702;
constexpr int qsObrienCase = 9711, qsTwinA = 9712, qsTwinB = 9713, qsSingle = 9714;
constexpr int qsDeptOne = 9731, qsDeptTwo = 9732;

// Sends one key event per character with the character as its text and no key code. Greek letters
// have no Latin key code to map to, so the text is what reaches the edit field.
void qsType(QWidget *widget, const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

// All tests share one server, one login and one main window, built once in initTestCase. What a
// single test may change is put back by init, which Qt Test also runs before each data row.
class TestGetYpothSimpleF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void refusedAndEmptyKeys_data();
    void refusedAndEmptyKeys();
    void headingIsNoCriterion();
    void singleHitOpens_data();
    void singleHitOpens();
    void severalHitsOpenTheList();
    void rememberedKindAndChoice();
    void apostropheInANameIsOneCharacter();
    void departmentRestriction();
    void keyListShowsTheOfficeFields();
    void findCasesEntryFollowsTheMode_data();
    void findCasesEntryFollowsTheMode();
    void findCasesSettingsReadOnceAndStored();
    void switchToTheComplexSearch_data();
    void switchToTheComplexSearch();

private:
    TVell_getYpothSimpleF *openSearch();
    void search(TVell_getYpothSimpleF *window, int kindKey, const QString &key);
    QList<int> members(int setID);
    void writeLocalIni(const QString &section, const QString &key, int value);
    void closeAll();

    TTestOffice m_server;
    TVell_ApplInfo m_info;
    TOxal_UserInfo m_user;
    std::unique_ptr<TVell_DM> m_dm;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    // Lives from init to cleanup, so its count starts at zero for each test.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
    // Set IDs handed to the cases list, in the order of the calls. Tests compare the whole list,
    // so a second, unwanted call fails them too.
    QList<int> m_listedSets;
    // Raised by the small function that tests put in SelectCaseComplex_Holder, in place of a real
    // complex search window.
    int m_complexRuns = 0;
};

// The order matters: the port is known once the server runs, the login needs the connection, the
// user rights and help tables are loaded after the login, and the registry is built on the
// connected data module.
void TestGetYpothSimpleF::initTestCase()
{
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // The IDs of these two rows are what the case rows below carry in YP_PLACE, the column that
    // sets the twin cases apart by department.
    m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_CATEG, VC_KOD, VC_PERIG) values (?, 7, 'F70000000000', 'Αστικό')"_s,
                     {qsDeptOne});
    m_server.execute(u"insert into T_VARCATEG (VC_ID, VC_CATEG, VC_KOD, VC_PERIG) values (?, 7, 'F80000000000', 'Ποινικό')"_s,
                     {qsDeptTwo});
    // The last value goes through F_SEARCH_FORM on the server, so the search name is stored in the
    // form the database itself produces and not as typed here.
    const QString person = u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) "
                           "values (?, 1, '+', ?, ?, F_SEARCH_FORM(?))"_s;
    m_server.execute(person, {qsObrien, u"O'Brien"_s, u"Patrick"_s, u"O'Brien Patrick"_s});
    m_server.execute(person, {qsOther, u"Ζαχαρίου"_s, u"Ελένη"_s, u"Ζαχαρίου Ελένη"_s});
    // Six values are bound: ID, title, file code A, file code B, customer and department. Status
    // and start date are the same for all rows.
    const QString caseRow = u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_ARC1, YP_ARC2, YP_STATUS, YP_CUST, YP_PLACE, "
                            "YP_BEGDATE) values (?, ?, ?, ?, 1910, ?, ?, current_date)"_s;
    m_server.execute(caseRow, {qsObrienCase, u"Αγωγή O'Brien"_s, u"ΙΡΛ-11"_s, u"ΙΡ-1"_s, qsObrien, qsDeptOne});
    // The twins share both file codes, so a search by either code finds two cases. They differ in
    // department, so a restriction to one department must leave exactly one.
    m_server.execute(caseRow, {qsTwinA, u"Πρώτη δίδυμη"_s, u"ΔΙΔ-77"_s, u"ΤΜΗ-55"_s, qsOther, qsDeptOne});
    m_server.execute(caseRow, {qsTwinB, u"Δεύτερη δίδυμη"_s, u"ΔΙΔ-77"_s, u"ΤΜΗ-55"_s, qsOther, qsDeptTwo});
    m_server.execute(caseRow, {qsSingle, u"Μοναδική"_s, u"ΜΟΝ-01"_s, u"ΜΟ-1"_s, qsOther, qsDeptOne});
    // Links each case to the same person as its YP_CUST, as the main person of kind 1.
    const QString link = u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, 1, '+')"_s;
    m_server.execute(link, {9721, qsObrienCase, qsObrien});
    m_server.execute(link, {9722, qsTwinA, qsOther});
    m_server.execute(link, {9723, qsTwinB, qsOther});
    m_server.execute(link, {9724, qsSingle, qsOther});

    m_info.Init_Info();
    m_info.HostName = u"127.0.0.1"_s;
    m_info.Port = m_server.port();
    m_info.PCName = u"PC-62"_s;
    m_info.LockApplIDStr = u"VARESHv4_CLIENT"_s;
    m_info.Appl_DisplayLang = 1;
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    // The trailing slash is needed: file names such as Select_Cases.dat are appended to this path
    // by plain concatenation.
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    // The global pointers refer to members of this object, so cleanupTestCase has to clear them
    // before the object goes away.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_user;
    m_dm = std::make_unique<TVell_DM>(m_info, m_user);
    m_info.Appl_DataModule = m_dm.get();
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    QVERIFY(m_dm->Apply_Settings_and_LowLevelConnect());
    m_user.User_id = m_dm->Try_Login(u"DEMO"_s, TTestOffice::demoPassword());
    // Stops the run here if the login gave no valid user, before the user's rights are loaded with
    // that ID.
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_user.User_id));
    Vell_ReLoad_CurrUser(*m_globals, *m_dm, m_user, false, false);
    Vell_Load_HelpTables(*m_globals, *m_dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
    // Waits up to one minute, as openSearch later relies on the main window being shown when it
    // makes it the active one.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get(), 60000));
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_dm);
    // Both setup calls come before the list route is filled below, so that the handler of this
    // test is the last one given to that route.
    Vell_SetupCases(*m_info.Registry);
    Vell_SetupRecords(*m_info.Registry);
    // The cases list of a set is a later window: what it was asked to show.
    m_info.Registry->Routes.Records.Vell_ShowCaseListOfSet.Fill([this](int setID) { m_listedSets.append(setID); });
}

void TestGetYpothSimpleF::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_listedSets.clear();
    m_complexRuns = 0;
    // Default values mean no department restriction. departmentRestriction changes them and the
    // user's department, so both are reset here.
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    // This also drops the mark that the find-cases settings were already loaded. Without it, the
    // first test to load them would fix the mode and criteria for all later ones.
    m_info.OnTheFly = TVell_OnTheFly();
    m_info.SelectCaseComplex_Holder = nullptr;
    m_user.User_DeptID = 0;
    // The local ini is closed before its file is removed, so that no open ini object still stands
    // for the deleted file. Kind, choice and mode then start from their defaults.
    m_info.CloseLocalIni();
    QFile::remove(m_info.FilesInfo->Local_IniFName);
    QFile::remove(m_info.FilesInfo->Private_Path + u"Select_Cases.dat"_s);
}

// Windows are closed while the recorder still exists, so a message raised during closing still
// meets it.
void TestGetYpothSimpleF::cleanup()
{
    closeAll();
    m_messages.reset();
}

// The main window goes first and the data module last, after the registry and globals that were
// set up with it. The global pointers stay set until these objects are destroyed.
void TestGetYpothSimpleF::cleanupTestCase()
{
    m_main.reset();
    m_info.Registry.reset();
    m_globals.reset();
    m_dm.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

void TestGetYpothSimpleF::closeAll()
{
    // Only the windows listed here are closed. A test that opens another kind, or the card of
    // another case, has to add its pair, or the window stays open into the next test.
    const QList<QPair<int, int>> windows{{TVell_getYpothSimpleF::WindowKind, 0}, {qsCaseCardKind, qsObrienCase},
                                         {qsCaseCardKind, qsSingle}, {qsCaseActionsKind, qsSingle}};
    for (const auto &[kind, key] : windows)
        if (TOxalFormF *form = Find_WindowForm(kind, key)) {
            // Set before CloseWindow, so that the form already sees it while closing.
            form->immed_exit = true;
            form->CloseWindow();
        }
    // Runs pending deleteLater calls at once, as Qt otherwise leaves them to the event loop. A
    // closed form is then gone before the next Find_WindowForm, which departmentRestriction needs
    // when it reopens the search in the same test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Init_GlWindArray();
}

// Returns null if no search window was opened. Callers check this themselves, because QVERIFY
// leaves a function with a plain return and cannot be used in one that returns a value.
TVell_getYpothSimpleF *TestGetYpothSimpleF::openSearch()
{
    Vell_ShowQuickCaseSearch();
    auto *window = qobject_cast<TVell_getYpothSimpleF *>(Find_WindowForm(TVell_getYpothSimpleF::WindowKind, 0));
    if (window) {
        (void)QTest::qWaitForWindowExposed(window, 60000);
        // Qt gives keyboard focus only within the active window, so the main window is activated
        // before the key field asks for focus.
        QApplication::setActiveWindow(m_main.get());
        window->KeyEd->setFocus();
    }
    return window;
}

// Chooses the key kind with its Alt key, types the key and presses Enter.
void TestGetYpothSimpleF::search(TVell_getYpothSimpleF *window, int kindKey, const QString &key)
{
    // Alt with a digit picks the kind of the same number: Alt+3 gives kind 3, file code B. The
    // field is cleared next because the window keeps the last key after a search, and a second
    // search would add to it.
    QTest::keyClick(window->KeyEd, Qt::Key(kindKey), Qt::AltModifier);
    window->KeyEd->clear();
    qsType(window->KeyEd, key);
    QTest::keyClick(window->KeyEd, Qt::Key_Return);
}

// Reads the set from the database and not from the window, so the tests check what was really
// stored. Sorting by ID makes the comparison independent of the order in which rows were found.
QList<int> TestGetYpothSimpleF::members(int setID)
{
    QList<int> found;
    for (const QList<QVariant> &row :
         m_server.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ? order by 1"_s, {setID}).rows)
        found.append(row.at(0).toInt());
    return found;
}

// Writes through an ini object of its own that ends with the call. The tests count on the value
// being in the file when this returns.
void TestGetYpothSimpleF::writeLocalIni(const QString &section, const QString &key, int value)
{
    TOxalIniFile ini(m_info.FilesInfo->Local_IniFName);
    ini.WriteInteger(section, key, value);
}

// The column "searched" tells a refused key from one that was searched without a hit. File codes
// need three characters and names five; a case ID has no minimum length.
void TestGetYpothSimpleF::refusedAndEmptyKeys_data()
{
    QTest::addColumn<int>("kindKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("searched");
    const QString none = u"Δεν βρέθηκε καμμία Εγγραφή!"_s;
    // The key is not cut to 12: it becomes -1, which no case has, and the search runs and finds
    // nothing.
    QTest::newRow("case ID with a letter") << int(Qt::Key_1) << u"12a"_s << none << true;
    QTest::newRow("unknown case ID") << int(Qt::Key_1) << u"987654"_s << none << true;
    QTest::newRow("two-character file code A") << int(Qt::Key_2) << u"ΙΡ"_s
                                               << u"Απαιτούνται τουλάχιστον 3 χαρακτήρες!"_s << false;
    // Six characters are typed but only two count, since outer blanks are dropped before the
    // length check.
    QTest::newRow("two characters and blanks, file code B") << int(Qt::Key_3) << u"  ΙΡ  "_s
                                                            << u"Απαιτούνται τουλάχιστον 3 χαρακτήρες!"_s << false;
    QTest::newRow("three-character file code B, none") << int(Qt::Key_3) << u"ΧΧΧ"_s << none << true;
    // A customer whose name starts with these letters exists, so the message can only come from
    // the length check and not from a lack of hits.
    QTest::newRow("four-letter customer") << int(Qt::Key_4) << u"Ζαχα"_s << u"Απαιτούνται τουλάχιστον 5 χαρακτήρες!"_s
                                          << false;
    QTest::newRow("four-letter opponent") << int(Qt::Key_5) << u"Παπα"_s << u"Απαιτούνται τουλάχιστον 5 χαρακτήρες!"_s
                                          << false;
}

void TestGetYpothSimpleF::refusedAndEmptyKeys()
{
    QFETCH(int, kindKey);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(bool, searched);
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    // A marker value that no search assigns. If it is still there after Enter, the key was refused
    // before any set was made.
    window->RecSetID = -5;
    search(window, kindKey, key);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(window->RecSetID != -5, searched);
    if (kindKey == Qt::Key_1 && key == u"12a"_s)
        QCOMPARE(window->KeyInt, -1);
    if (searched)
        QCOMPARE(window->RecSetCount, 0);
    QVERIFY(m_listedSets.isEmpty());
    QVERIFY(!Find_WindowForm(qsCaseCardKind, -1));
    // The key stays as typed, outer blanks included, so the user can correct it.
    QCOMPARE(window->KeyEd->text(), key);
}

// The key would find a case by file code A, so the refusal is due to the heading alone. The helper
// search is not used, because its Alt key would move the choice to a real kind.
void TestGetYpothSimpleF::headingIsNoCriterion()
{
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    // Headings cannot be selected by the user, so the row is made current from code.
    window->KeyLB->setCurrentRow(0);
    qsType(window->KeyEd, u"ΙΡΛ-11"_s);
    window->RecSetID = -5;
    QTest::keyClick(window->KeyEd, Qt::Key_Return);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Η Επιλογή σας δεν μπορεί να χρησιμοποιηθεί ως Κριτήριο Αναζήτησης!"_s);
    QCOMPARE(window->RecSetID, -5);
}

// Alt+E chooses the actions and Alt+K the card. The first row presses both, which shows that K
// takes back E, since the card is also the default. An opened kind of 0 means that neither window
// is expected.
void TestGetYpothSimpleF::singleHitOpens_data()
{
    QTest::addColumn<int>("kindKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("whatKeys");
    QTest::addColumn<int>("openedKind");
    QTest::addColumn<bool>("listed");
    const QString single = QString::number(qsSingle);
    QTest::newRow("ID, the card") << int(Qt::Key_1) << single << QList<int>{Qt::Key_E, Qt::Key_K} << qsCaseCardKind << false;
    QTest::newRow("ID with blanks, the actions") << int(Qt::Key_1) << u" "_s + single + u" "_s << QList<int>{Qt::Key_E}
                                                 << qsCaseActionsKind << false;
    // One hit by file code still goes to the list, whatever was chosen to open. Only a search by
    // case ID opens the case directly.
    QTest::newRow("file code A, the list") << int(Qt::Key_2) << u"ΜΟΝ-01"_s << QList<int>{Qt::Key_K} << 0 << true;
    QTest::newRow("file code B, the list") << int(Qt::Key_3) << u"ΜΟ-1"_s << QList<int>{Qt::Key_E} << 0 << true;
}

void TestGetYpothSimpleF::singleHitOpens()
{
    QFETCH(int, kindKey);
    QFETCH(QString, key);
    QFETCH(QList<int>, whatKeys);
    QFETCH(int, openedKind);
    QFETCH(bool, listed);
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    // The choice is made before the search, because Enter acts on it at once.
    for (int whatKey : whatKeys)
        QTest::keyClick(window->KeyEd, Qt::Key(whatKey), Qt::AltModifier);
    search(window, kindKey, key);
    QCOMPARE(window->RecSetCount, 1);
    QCOMPARE(members(window->RecSetID), QList<int>{qsSingle});
    QCOMPARE(m_listedSets, listed ? QList<int>{window->RecSetID} : QList<int>{});
    QCOMPARE(Find_WindowForm(qsCaseCardKind, qsSingle) != nullptr, openedKind == qsCaseCardKind);
    QCOMPARE(Find_WindowForm(qsCaseActionsKind, qsSingle) != nullptr, openedKind == qsCaseActionsKind);
    // value(0) gives an empty row if the set has no header, so the comparisons below fail in the
    // normal way instead of reading past the end.
    const QList<QVariant> header =
        m_server.query(u"select RST_RECTYPE, RST_DESCR from T_RECSETS where RST_ID = ?"_s, {window->RecSetID}).rows.value(0);
    QCOMPARE(header.value(0).toInt(), TVell_getYpothSimpleF::CaseSetType);
    QCOMPARE(header.value(1).toString(), u"-"_s);
}

// Both twins carry file code A ΔΙΔ-77, so the set holds 9712 and 9713 and goes to the list once,
// with no message.
void TestGetYpothSimpleF::severalHitsOpenTheList()
{
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    search(window, Qt::Key_2, u"ΔΙΔ-77"_s);
    QCOMPARE(window->RecSetCount, 2);
    QCOMPARE(members(window->RecSetID), (QList<int>{qsTwinA, qsTwinB}));
    QCOMPARE(m_listedSets, QList<int>{window->RecSetID});
    QCOMPARE(m_messages->count(), 0);
}

void TestGetYpothSimpleF::rememberedKindAndChoice()
{
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    // init removed the ini file, so these are the defaults of a first use: search by case ID, open
    // the card.
    QCOMPARE(window->SelectedKeyKind(), int(TVell_getYpothSimpleF::KindCaseID));
    QCOMPARE(window->SelectedWhatOpen(), int(TVell_getYpothSimpleF::OpenCaseCard));
    QTest::keyClick(window->KeyEd, Qt::Key_3, Qt::AltModifier);
    QTest::keyClick(window->KeyEd, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(window->KeyEd, Qt::Key_Escape);
    // The window may go only after further events, so this keeps processing them until it is gone.
    // The ini file is read after that.
    QTRY_VERIFY(!Find_WindowForm(TVell_getYpothSimpleF::WindowKind, 0));
    TOxalIniFile ini(m_info.FilesInfo->Local_IniFName);
    // The fallback 0 differs from both expected values, so a missing entry cannot pass as a stored
    // one.
    QCOMPARE(ini.ReadInteger(u"SIMPLE_CASES_SELECT"_s, u"KeyUsed"_s, 0), 3);
    QCOMPARE(ini.ReadInteger(u"SIMPLE_CASES_SELECT"_s, u"WhatOpen"_s, 0), 1);
    window = openSearch();
    QVERIFY(window);
    QCOMPARE(window->SelectedKeyKind(), int(TVell_getYpothSimpleF::KindArc2));
    QCOMPARE(window->SelectedWhatOpen(), int(TVell_getYpothSimpleF::OpenCaseActions));
}

// A typed apostrophe is left out of the pattern; "?" stands for the one in
// the name.
void TestGetYpothSimpleF::apostropheInANameIsOneCharacter()
{
    // Taken before the searches, to show at the end that a key holding SQL text left the table as
    // it was.
    const int casesBefore = m_server.query(u"select count(*) from T_YPOTHES"_s).rows.at(0).at(0).toInt();
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    // Without its apostrophe the key becomes OBrien, which does not match the stored O'Brien. In
    // the next search "?" takes the place of exactly that character and the case is found.
    search(window, Qt::Key_4, u"O'Brien"_s);
    QCOMPARE(window->RecSetCount, 0);
    search(window, Qt::Key_4, u"O?Brien"_s);
    QCOMPARE(window->RecSetCount, 1);
    QCOMPARE(members(window->RecSetID), QList<int>{qsObrienCase});
    // The list holds one ID after two searches, so the search without a hit opened nothing.
    QCOMPARE(m_listedSets, QList<int>{window->RecSetID});
    search(window, Qt::Key_4, u"O'Brien' or 1=1 --"_s);
    // The search ran and got a set of its own, which is merely empty: the quote and what follows
    // it were taken as part of the name.
    QVERIFY(window->RecSetID >= 0);
    QCOMPARE(window->RecSetCount, 0);
    QCOMPARE(m_server.query(u"select count(*) from T_YPOTHES"_s).rows.at(0).at(0).toInt(), casesBefore);
}

void TestGetYpothSimpleF::departmentRestriction()
{
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    QVERIFY(!window->DeptMarker->isVisible());
    search(window, Qt::Key_3, u"ΤΜΗ-55"_s);
    QCOMPARE(window->RecSetCount, 2);
    // The restriction is expected on a newly opened window, so the first one has to go before the
    // settings change.
    closeAll();

    // Two settings and the user's own department together switch the restriction on. Of the twins,
    // 9712 lies in department 9731 and stays, while 9713 lies in 9732 and drops out.
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    m_info.Vell_DeptAccessSettings.CasesByDept = 1;
    m_user.User_DeptID = qsDeptOne;
    window = openSearch();
    QVERIFY(window);
    QVERIFY(window->Criterio_Dept);
    QVERIFY(window->DeptMarker->isVisible());
    QVERIFY(window->DeptMarker->toolTip().startsWith(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\n"_s));
    search(window, Qt::Key_3, u"ΤΜΗ-55"_s);
    QCOMPARE(window->RecSetCount, 1);
    QCOMPARE(members(window->RecSetID), QList<int>{qsTwinA});
}

// Walks the rows in order and tells headings from fields by the kind kept under Qt::UserRole. The
// first five kinds must be 1 to 5; what follows has to be a user-defined text or number field, and
// there may be none.
void TestGetYpothSimpleF::keyListShowsTheOfficeFields()
{
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    QStringList headings;
    QList<int> kinds;
    for (int row = 0; row < window->KeyLB->count(); ++row) {
        const int kind = window->KeyLB->item(row)->data(Qt::UserRole).toInt();
        if (kind == TVell_getYpothSimpleF::KindHeading) {
            headings << window->KeyLB->item(row)->text();
            QVERIFY(!(window->KeyLB->item(row)->flags() & Qt::ItemIsSelectable));
        } else {
            kinds << kind;
        }
    }
    QCOMPARE(headings, (QStringList{u"Βασικά Πεδία"_s, u"Οριζόμενα Αλφαριθμητικά"_s, u"Οριζόμενα Αριθμητικά"_s}));
    QCOMPARE(kinds.mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
    for (int kind : kinds.mid(5))
        QVERIFY2(TVell_getYpothSimpleF::IsUserTextKind(kind) || TVell_getYpothSimpleF::IsUserNumberKind(kind),
                 qPrintable(QString::number(kind)));
}

// Mode 1 asks for the complex search and 0 for the quick one. The middle row covers the fallback:
// with no complex search installed, mode 1 opens the quick window.
void TestGetYpothSimpleF::findCasesEntryFollowsTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hookSet");
    QTest::addColumn<bool>("complexOpened");
    QTest::newRow("complex mode, complex search installed") << 1 << true << true;
    QTest::newRow("complex mode, no complex search") << 1 << false << false;
    QTest::newRow("quick mode") << 0 << true << false;
}

void TestGetYpothSimpleF::findCasesEntryFollowsTheMode()
{
    QFETCH(int, mode);
    QFETCH(bool, hookSet);
    QFETCH(bool, complexOpened);
    // Written before the route runs, because the mode is read from the file on the first use after
    // init.
    writeLocalIni(u"CURRENT_SELECT_WAYS"_s, u"Select_Cases"_s, mode);
    if (hookSet)
        m_info.SelectCaseComplex_Holder = [this] { ++m_complexRuns; };
    // Goes through the registered route and not the function itself, so the registration is tested
    // as well.
    const TVell_Route<void()> &findCases = m_info.Registry->Routes.Records.Vell_SelectCases;
    QVERIFY(findCases.IsFilled());
    findCases.Run(findCases.Name());
    QCOMPARE(m_complexRuns, complexOpened ? 1 : 0);
    QCOMPARE(Find_WindowForm(TVell_getYpothSimpleF::WindowKind, 0) != nullptr, !complexOpened);
    // Whichever search was opened, the MDI area must be left painting again, or the main window
    // would look frozen.
    QVERIFY(m_main->MdiArea()->updatesEnabled());
}

void TestGetYpothSimpleF::findCasesSettingsReadOnceAndStored()
{
    const QString criteriaFile = m_info.FilesInfo->Private_Path + u"Select_Cases.dat"_s;
    {
        // The inner block closes the file at its end, so the text is on disk before the settings
        // are read.
        QFile file(criteriaFile);
        // The criteria files are kept in the Greek Windows code page.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QStringEncoder greek("windows-1253");
        file.write(greek(u"YP_ARC1=Α-101\r\nCUST__NAME=Παπαδόπουλος\r\n"_s));
    }
    writeLocalIni(u"CURRENT_SELECT_WAYS"_s, u"Select_Cases"_s, 0);
    // Installed although the mode is 0, so that a second reading of the file, which then says 1,
    // would show up as a run of the complex search.
    m_info.SelectCaseComplex_Holder = [this] { ++m_complexRuns; };
    Vell_SelectCases();
    QVERIFY(m_info.OnTheFly.SelectCases_Mode_Loaded);
    QCOMPARE(m_info.OnTheFly.GetYpothCriteria, (QStringList{u"YP_ARC1=Α-101"_s, u"CUST__NAME=Παπαδόπουλος"_s}));
    // Closes the window of the first call, so the one found after the second call must be new.
    closeAll();
    // Later changes of the file reach this run no more.
    writeLocalIni(u"CURRENT_SELECT_WAYS"_s, u"Select_Cases"_s, 1);
    QVERIFY(QFile::remove(criteriaFile));
    Vell_SelectCases();
    QCOMPARE(m_complexRuns, 0);
    QCOMPARE(m_info.OnTheFly.GetYpothCriteria.size(), 2);
    QVERIFY(Find_WindowForm(TVell_getYpothSimpleF::WindowKind, 0));

    // From here the other direction is tested: the values in memory are changed and the main
    // window's hook has to write them to both files.
    m_info.OnTheFly.SelectCases_Mode = 1;
    m_info.OnTheFly.GetYpothCriteria << u"YP_ID=5"_s;
    QVERIFY(m_info.MainWindow_Hooks.StoreSelectCasesSettings_Holder);
    m_info.MainWindow_Hooks.StoreSelectCasesSettings_Holder();
    TOxalIniFile ini(m_info.FilesInfo->Local_IniFName);
    QCOMPARE(ini.ReadInteger(u"CURRENT_SELECT_WAYS"_s, u"Select_Cases"_s, -1), 1);
    QFile file(criteriaFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringDecoder greek("windows-1253");
    // Each criterion ends with CR LF, the last one too, and the added line follows the two that
    // were loaded at the start.
    QCOMPARE(QString(greek(file.readAll())), u"YP_ARC1=Α-101\r\nCUST__NAME=Παπαδόπουλος\r\nYP_ID=5\r\n"_s);
}

void TestGetYpothSimpleF::switchToTheComplexSearch_data()
{
    QTest::addColumn<bool>("hookSet");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("installed, main keyboard") << true << int(Qt::AltModifier);
    // The plus key of the number pad arrives with an extra modifier flag, so a plain comparison
    // with Alt would miss it.
    QTest::newRow("installed, number pad") << true << int(Qt::AltModifier | Qt::KeypadModifier);
    QTest::newRow("not installed") << false << int(Qt::AltModifier);
}

void TestGetYpothSimpleF::switchToTheComplexSearch()
{
    QFETCH(bool, hookSet);
    QFETCH(int, modifiers);
    // Set directly in memory, so the final check can tell a switch to 1 from a mode left alone.
    m_info.OnTheFly.SelectCases_Mode = 0;
    if (hookSet)
        m_info.SelectCaseComplex_Holder = [this] { ++m_complexRuns; };
    TVell_getYpothSimpleF *window = openSearch();
    QVERIFY(window);
    QTest::keyClick(window->KeyEd, Qt::Key_Plus, Qt::KeyboardModifiers(modifiers));
    // The quick window closes in all three rows, even where there is no complex search to take
    // over. Only an installed one is run, once, and changes the mode to 1.
    QTRY_VERIFY(!Find_WindowForm(TVell_getYpothSimpleF::WindowKind, 0));
    QCOMPARE(m_complexRuns, hookSet ? 1 : 0);
    QCOMPARE(m_info.OnTheFly.SelectCases_Mode, hookSet ? 1 : 0);
}

// Supplies main with a QApplication and runs the slots above. The moc include after it is needed
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestGetYpothSimpleF)
#include "tst_GetYpothSimpleF.moc"
