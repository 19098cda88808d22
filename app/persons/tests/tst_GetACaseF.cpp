// The case picker on the offscreen platform against a real server of the
// demo office with a few cases of its own: the five keys, the customer
// chosen through the customer picker, hostile file codes, the pick handed
// to the caller found again by kind and key, a caller that closed, and the
// key kept for the next time.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_GetACaseF.h>
#include <Vell_GetPersF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QSet>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Callers are created under this kind with a key of their own. The kind must differ from those of
// the pickers, because windows are looked up by kind and key, and the test of the closed caller
// waits until kind 4242 with key 8 is gone.
constexpr int GcCallerKind = 4242;
constexpr int GcMainCustomer = 12401;   // Βλαχογιάννη Αργυρώ
constexpr int GcSecondCustomer = 12402; // Κουμανταράκης Λευτέρης, only a secondary customer
constexpr int GcOpponent = 12403;
// The codes are chosen to tell a match at the beginning from one elsewhere: "12" begins the first
// three, while "212-1" only contains it. "-00" occurs in the first two alone, which the star
// search relies on.
const QList<std::pair<int, QString>> GcCases = {
    {9201, u"12-001"_s}, {9202, u"12-002"_s}, {9203, u"123/2026"_s}, {9204, u"212-1"_s}};

// A window that asked for a case: the case it read from the picker in each call.
class TGcCaller : public TVell_FormF
{
public:
    // The picker closes after a pick, so its Yp_ID is read here, while the window surely exists. A
    // sender that is not a case picker is recorded as -1, which matches no case and fails the
    // comparison.
    void CallBack(TOxalFormF *W, int What, void *) override
    {
        auto *picker = qobject_cast<TGetACaseF *>(W);
        calls.append({What, picker ? picker->Yp_ID : -1});
    }
    QList<std::pair<int, int>> calls;
};

// Looks for the picker under key 0 and gives null when there is none, so a test must check the
// pointer before using it. The result of the wait for exposure is dropped on purpose: a slow
// window is still returned.
TGetACaseF *gcPicker()
{
    auto *picker = qobject_cast<TGetACaseF *>(Find_WindowForm(TGetACaseF::WindowKind, 0));
    if (picker)
        (void)QTest::qWaitForWindowExposed(picker, 60000);
    return picker;
}

// Reads the case IDs out of the result rows by field name. As a set, the result says nothing of
// row order and counts a repeated row once. Without a YP_ID field the loop does not run and the
// set stays empty.
QSet<int> gcFound(TGetACaseF *picker)
{
    QSet<int> ids;
    const int column = picker->CaseQ->fieldIndex(u"YP_ID"_s);
    for (int row = 0; column >= 0 && row < picker->CaseQ->recordCount(); ++row)
        ids.insert(picker->CaseQ->stringAt(row, column).toInt());
    return ids;
}

// Sends each character as a key event that carries its text under an unknown key code, so that
// Greek letters arrive as typed input. Unlike setText this passes through the field's own key
// handling, which the upper case check depends on.
void gcType(QWidget *widget, const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

// The server, the workstation, the globals and the main window are built once and shared by all
// tests, as are the cases, which no test changes. The message recorder and the callers belong to a
// single test; init and cleanup renew them, so message counts start afresh each time.
class TestGetACaseF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void keysFindTheirCases_data();
    void keysFindTheirCases();
    void demoCustomerByName_data();
    void demoCustomerByName();
    void emptyFileCodeIsRefused();
    void secondaryCustomerFindsTheCase();
    void pickCallsTheCallerOnce();
    void enterSearchesThenPicks();
    void closedCallerKeepsThePickerOpen();
    void secondOpeningKeepsTheFirstCaller();
    void keyIsKeptForNextTime();

private:
    TGetACaseF *open(TGcCaller *caller);
    TGcCaller *newCaller(int key);

    // Declared ahead of the station that is built on it. Members are destroyed in reverse order,
    // so the office outlives the station even if cleanupTestCase did not run to its end.
    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    // Guarded pointers, because the caller windows are not owned here: an entry turns null when
    // its window is deleted, whether the test or cleanup closed it.
    QList<QPointer<TGcCaller>> m_callers;
};

// Builds the desk from the bottom up: server, login, application info, globals, main window, then
// the rights and help tables, which are loaded into the globals. The test's own persons, cases and
// links come last and are written straight to the database of the office.
void TestGetACaseF::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_station = std::make_unique<TTestWorkstation>(m_office, u"PC-12"_s);
    QVERIFY(m_station->logInDrainingByHand(u"GIORGOS"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    m_info.Appl_Level = 600;
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    QDir().mkpath(m_info.FilesInfo->Private_Path);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    // The global pointers refer to members of this object and of the station, so they must be
    // cleared before those go; cleanupTestCase does that.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    m_main = Test_ShowMainForm(1200, 900);
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    const QList<std::tuple<int, int, QString, QString>> persons = {
        {GcMainCustomer, 1, u"Βλαχογιάννη"_s, u"Αργυρώ"_s},
        {GcSecondCustomer, 1, u"Κουμανταράκης"_s, u"Λευτέρης"_s},
        {GcOpponent, 2, u"Σαρρής"_s, u"Θεόδωρος"_s}};
    for (const auto &[id, kind, surname, name] : persons) {
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME) values (?, ?, '+', ?, ?)"_s,
                         {id, kind, surname, name});
        // The search form is computed by the database from the stored surname, a space and the
        // first name. That is why "κουμανταρακης λ" can reach past the surname into Λευτέρης. It
        // needs a second statement, since it reads the columns the insert has just filled.
        m_office.execute(u"update T_SYNALL set SY_SNAME = F_SEARCH_FORM(SY_LNAME || ' ' || SY_FNAME) where SY_ID = ?"_s,
                         {id});
    }
    // All four cases name the same customer and opponent in their own row. The second file code is
    // the first one behind "Β-", so 9204 carries "212-1" and "Β-212-1", and the search for "β-212"
    // finds it alone.
    for (const auto &[caseId, fileCode] : GcCases)
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_ARC1, YP_ARC2) "
                         "values (?, ?, ?, 'Διαταγή πληρωμής', ?, ?)"_s,
                         {caseId, GcMainCustomer, GcOpponent, fileCode, u"Β-"_s + fileCode});
    // Only case 9201 gets link rows, with the IDs 92011 to 92013. The name searches expect 9201
    // alone although the other three cases have the same YP_CUST, so these links decide the
    // result. Kind 1 marks a customer and 2 an opponent; "-" marks the secondary customer.
    const QList<std::tuple<int, int, int, QString>> links = {{1, GcMainCustomer, 1, u"+"_s},
                                                             {2, GcSecondCustomer, 1, u"-"_s},
                                                             {3, GcOpponent, 2, u"+"_s}};
    for (const auto &[n, person, kind, main] : links)
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, ?, ?)"_s,
                         {92010 + n, 9201, person, kind, main});
}

// Puts the window list and the global pointers back to a known state before each test, so that no
// test depends on what the one before it left there.
void TestGetACaseF::init()
{
    Init_GlWindArray();
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_info.MainForm = m_main.get();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestGetACaseF::cleanup()
{
    // The pickers close before the callers they may still call back. A kind with no open window is
    // an ordinary case here, since many tests end with the picker already closed or never open a
    // customer picker.
    for (int kind : {TGetACaseF::WindowKind, TGetCustF::WindowKind, TGetAntiF::WindowKind})
        Test_CloseWindowOfKind(kind);
    for (const QPointer<TGcCaller> &caller : std::as_const(m_callers))
        if (caller)
            caller->CloseWindow();
    // A closed window may be deleted only once the event loop runs, so this keeps the loop going
    // until each guarded pointer is null. Clearing the list earlier would lose track of windows
    // that could reach into the next test.
    QTRY_VERIFY(std::all_of(m_callers.cbegin(), m_callers.cend(), [](const auto &caller) { return caller.isNull(); }));
    m_callers.clear();
    m_messages.reset();
}

// Takes things down in the reverse order of their building: the main window and the globals go
// while the station with its data module and user still exists.
void TestGetACaseF::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

TGcCaller *TestGetACaseF::newCaller(int key)
{
    auto *caller = TOxalFormF::CreateMDI<TGcCaller>(GcCallerKind, key, true, false);
    caller->show();
    m_callers.append(caller);
    return caller;
}

// The word handed over ends up in the caption of the picker, "Επιλογή Υπόθεσης Παραστατικού". If a
// picker is already open, the same window comes back.
TGetACaseF *TestGetACaseF::open(TGcCaller *caller)
{
    Vell_SelectACase(caller, u"Παραστατικού"_s);
    return gcPicker();
}

void TestGetACaseF::keysFindTheirCases_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("found");
    // A plain code matches from the beginning only: "12" finds 12-001, 12-002 and 123/2026 but not
    // 212-1. A leading star lifts that, so "*-00" finds the codes that hold "-00" further on.
    QTest::newRow("file code A, beginning") << int(TGetACaseF::KeyFileCodeA) << u"12"_s
                                            << QList<int>{9201, 9202, 9203};
    QTest::newRow("file code A, star") << int(TGetACaseF::KeyFileCodeA) << u"*-00"_s << QList<int>{9201, 9202};
    QTest::newRow("file code B, lower case") << int(TGetACaseF::KeyFileCodeB) << u"β-212"_s << QList<int>{9204};
    QTest::newRow("file code, hostile") << int(TGetACaseF::KeyFileCodeA) << u"x' or '1'='1"_s << QList<int>{};
    QTest::newRow("ID") << int(TGetACaseF::KeyID) << u"9203"_s << QList<int>{9203};
    // The whole text has to be a number. Taking just the leading digits would find 9203, and
    // passing the text on as a condition would find every case; the expected result is none.
    QTest::newRow("ID that is no number") << int(TGetACaseF::KeyID) << u"9203 or 1=1"_s << QList<int>{};
    // Names as the quick case search compares them: the beginning, without
    // regard to accents or case, any customer or opponent link of the case.
    QTest::newRow("customer, beginning") << int(TGetACaseF::KeyCustomer) << u"Βλαχογ"_s << QList<int>{9201};
    QTest::newRow("customer, secondary, accented") << int(TGetACaseF::KeyCustomer) << u"Κουμανταράκης"_s
                                                   << QList<int>{9201};
    QTest::newRow("customer, no accents") << int(TGetACaseF::KeyCustomer) << u"κουμανταρακης λ"_s << QList<int>{9201};
    QTest::newRow("customer, an opponent's name") << int(TGetACaseF::KeyCustomer) << u"Σαρρ"_s << QList<int>{};
    QTest::newRow("customer, hostile") << int(TGetACaseF::KeyCustomer) << u"x' or '1'='1"_s << QList<int>{};
    QTest::newRow("opponent, beginning") << int(TGetACaseF::KeyOpponent) << u"σαρρής"_s << QList<int>{9201};
}

void TestGetACaseF::keysFindTheirCases()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QList<int>, found);
    TGetACaseF *picker = open(newCaller(1));
    QVERIFY(picker);
    QCOMPARE(picker->BasCaption(), u"Επιλογή Υπόθεσης Παραστατικού"_s);
    QVERIFY(!picker->Gr1->isEnabled());
    // The key's number is added to the digit 1, so the key with value 0 is Alt+1 and the following
    // ones take the next digits. The enum order is therefore also the order of the shortcuts.
    QTest::keyClick(picker, Qt::Key(Qt::Key_1 + key), Qt::AltModifier);
    QCOMPARE(int(picker->CurrentKey()), key);
    picker->ED1->setFocus();
    gcType(picker->ED1, text);
    QCOMPARE(picker->ED1->text(), text.toUpper());
    QTest::keyClick(picker->ED1, Qt::Key_Return);
    // An empty result is no error: the rows that expect no case also demand no message, an active
    // query and an enabled list.
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(picker->CaseQ->isActive());
    QCOMPARE(gcFound(picker), QSet<int>(found.cbegin(), found.cend()));
    QVERIFY(picker->Gr1->isEnabled());
}

void TestGetACaseF::demoCustomerByName_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("beginning") << u"Παπαδ"_s;
    QTest::newRow("surname") << u"Παπαδόπουλος"_s;
    QTest::newRow("lower case, no accents, first name") << u"παπαδοπουλος νικ"_s;
}

// The demo's customer Παπαδόπουλος has two cases and his duplicate record
// one, which the quick case search finds by the name.
void TestGetACaseF::demoCustomerByName()
{
    QFETCH(QString, text);
    QSet<int> cases;
    // The demo's own case IDs are looked up by file code instead of being written down. The count
    // of three that follows makes sure a changed demo office fails here and not as a puzzling
    // search result.
    for (const QList<QVariant> &row :
         m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 in ('Α-101/2026', 'Π-201/2026', 'Α-440/2026')"_s).rows)
        cases.insert(row.at(0).toInt());
    QCOMPARE(cases.size(), 3);
    TGetACaseF *picker = open(newCaller(1));
    QVERIFY(picker);
    picker->ChooseKey(TGetACaseF::KeyCustomer);
    picker->ED1->setFocus();
    gcType(picker->ED1, text);
    QTest::keyClick(picker->ED1, Qt::Key_Return);
    // A typed name is searched directly; the customer picker must not come up in between.
    QVERIFY(!Find_WindowForm(TGetCustF::WindowKind, 0));
    QCOMPARE(gcFound(picker), cases);
}

void TestGetACaseF::emptyFileCodeIsRefused()
{
    TGetACaseF *picker = open(newCaller(1));
    QVERIFY(picker);
    picker->ChooseKey(TGetACaseF::KeyFileCodeA);
    picker->ED1->setText(u"12-00"_s);
    QVERIFY(picker->Make_CaseList());
    picker->ED1->setText(u"  "_s);
    // Two blanks count as an empty code. The refusal returns false with one message and leaves the
    // earlier result alone, so the list still holds 9201 and 9202 from the search for "12-00".
    QVERIFY(!picker->Make_CaseList());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε συμπληρώσει κανένα ψηφίο του Κωδικού Φακέλου!"_s);
    QCOMPARE(gcFound(picker), (QSet<int>{9201, 9202}));
}

// The customer comes from the customer picker; a secondary link finds the case.
void TestGetACaseF::secondaryCustomerFindsTheCase()
{
    TGetACaseF *picker = open(newCaller(1));
    QVERIFY(picker);
    picker->ChooseKey(TGetACaseF::KeyCustomer);
    // Choosing the customer key moves the focus to the name button, not to the text field. Tests
    // that type a name therefore focus ED1 themselves.
    QVERIFY(picker->AntiNameB->hasFocus());
    QTest::keyClick(picker->AntiNameB, Qt::Key_Return);
    auto *customers = qobject_cast<TGetPersF *>(Find_WindowForm(TGetCustF::WindowKind, 0));
    QVERIFY(customers);
    QCOMPARE(customers->BasCaption(), u"Επιλογή Πελάτου και εν συνεχεία Υπόθεσης"_s);
    QVERIFY(customers->SelectB->isVisible());
    gcType(customers->ASKLEKT, u"κουμανταρ"_s);
    QTest::keyClick(customers->ASKLEKT, Qt::Key_Return);
    // One Enter both searches and picks here, as "κουμανταρ" leads to a single customer; the
    // customer picker then closes and the case search runs without another key.
    QTRY_VERIFY(!Find_WindowForm(TGetCustF::WindowKind, 0));
    QCOMPARE(picker->Cust_Id, GcSecondCustomer);
    QCOMPARE(picker->AntiNameB->text(), u" [ %1 ] Κουμανταράκης Λευτέρης "_s.arg(GcSecondCustomer));
    QCOMPARE(gcFound(picker), QSet<int>{9201});
    // The label shows the main customer of the case found, though the search went by the secondary
    // one.
    QCOMPARE(picker->CustLabel->text(), u"Βλαχογιάννη Αργυρώ [%1]"_s.arg(GcMainCustomer));
}

void TestGetACaseF::pickCallsTheCallerOnce()
{
    TGcCaller *caller = newCaller(7);
    TGetACaseF *picker = open(caller);
    QVERIFY(picker);
    // With no search made there is no case to hand over, so a pick at this point must not call the
    // caller.
    picker->DoSelect();
    QVERIFY(caller->calls.isEmpty());
    picker->ChooseKey(TGetACaseF::KeyID);
    picker->ED1->setText(u"9202"_s);
    QVERIFY(picker->Make_CaseList());
    QTest::keyClick(picker->View1->table(), Qt::Key_Return);
    // The number 285 is written out, where the next test uses WindowKind for the same argument, so
    // a changed constant shows up here.
    QCOMPARE(caller->calls, (QList<std::pair<int, int>>{{285, 9202}}));
    QTRY_VERIFY(!Find_WindowForm(TGetACaseF::WindowKind, 0));
}

// In an active window the search focuses the list: the Enter that searched
// picks nothing, the next one picks.
void TestGetACaseF::enterSearchesThenPicks()
{
    TGcCaller *caller = newCaller(1);
    TGetACaseF *picker = open(caller);
    QVERIFY(picker);
    picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker, 60000));
    picker->ChooseKey(TGetACaseF::KeyID);
    QTRY_VERIFY(picker->ED1->hasFocus());
    gcType(picker->ED1, u"9203"_s);
    QTest::keyClick(picker->ED1, Qt::Key_Return);
    QTRY_VERIFY(picker->View1->table()->hasFocus());
    QCOMPARE(gcFound(picker), QSet<int>{9203});
    QVERIFY(caller->calls.isEmpty());
    QTest::keyClick(picker->View1->table(), Qt::Key_Return);
    QCOMPARE(caller->calls, (QList<std::pair<int, int>>{{TGetACaseF::WindowKind, 9203}}));
}

void TestGetACaseF::closedCallerKeepsThePickerOpen()
{
    TGcCaller *caller = newCaller(8);
    TGetACaseF *picker = open(caller);
    QVERIFY(picker);
    picker->ChooseKey(TGetACaseF::KeyID);
    picker->ED1->setText(u"9201"_s);
    QVERIFY(picker->Make_CaseList());
    // The caller goes after the search but before the pick. The wait matters: the picker can
    // notice the loss only once the window is no longer found under its kind and key.
    caller->CloseWindow();
    QTRY_VERIFY(!Find_WindowForm(GcCallerKind, 8));
    QTest::mouseClick(picker->OkB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να συνεχίσετε!\rΗ πατρική φόρμα έχει κλείσει!"_s);
    QVERIFY(Find_WindowForm(TGetACaseF::WindowKind, 0));
}

void TestGetACaseF::secondOpeningKeepsTheFirstCaller()
{
    TGcCaller *first = newCaller(1);
    TGcCaller *second = newCaller(2);
    TGetACaseF *picker = open(first);
    QVERIFY(picker);
    // The second request gets the window that is already open, and the pick still goes to the
    // first caller.
    QCOMPARE(open(second), picker);
    picker->ChooseKey(TGetACaseF::KeyID);
    picker->ED1->setText(u"9204"_s);
    QVERIFY(picker->Make_CaseList());
    picker->DoSelect();
    QCOMPARE(first->calls.size(), 1);
    QVERIFY(second->calls.isEmpty());
}

void TestGetACaseF::keyIsKeptForNextTime()
{
    for (TGetACaseF::TKey key : {TGetACaseF::KeyFileCodeB, TGetACaseF::KeyCustomer, TGetACaseF::KeyID}) {
        // Earlier callers stay open until cleanup, so the offsets 1 and 10 give each opening a
        // caller key of its own. No search is run: choosing a key and closing the window is enough
        // for the key to be kept.
        TGetACaseF *picker = open(newCaller(int(key) + 1));
        QVERIFY(picker);
        picker->ChooseKey(key);
        Test_CloseWindowOfKind(TGetACaseF::WindowKind);
        picker = open(newCaller(int(key) + 10));
        QVERIFY(picker);
        QCOMPARE(picker->CurrentKey(), key);
        QCOMPARE(picker->CustOn->Checked(), key == TGetACaseF::KeyCustomer);
        Test_CloseWindowOfKind(TGetACaseF::WindowKind);
    }
}

QTEST_MAIN(TestGetACaseF)
#include "tst_GetACaseF.moc"
