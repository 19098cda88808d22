// The print of persons against the test office, offscreen: who start mode
// prints under each access level, the refusal of typed IDs, set mode with
// and without contacts, the sort and its pages and line numbers, the case
// statuses, the label sheets, the debtors' phones and addresses in the Word
// document read back by LibreOffice, the workbook's category descriptions,
// the contacts export and the refused closing, all through the shipped
// reports and templates, the prints captured as PDF and read back.

#include "PrExTestSupport.h"
#include "ReportTestSupport.h"

#include <EkLibreOffice.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Ek_RTF.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LabelsSettings.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_FeatureKinds.h>
#include <Vell_Lookups.h>
#include <Vell_PrExPersons.h>
#include <Vell_Routes.h>
#include <Vell_SetupDocuments.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// The IDs are fixed and grouped by purpose: 97101 to 97104 customers, 97111 to 97113 contacts,
// 97121 and 97122 debtors, 97201 and 97202 cases. A test can therefore compare a whole result with
// a set of known IDs.
constexpr int Handler = 97001; // a user of no demo case
constexpr int Handled = 97101;  // a customer of the handler's case
constexpr int Entered = 97102;  // entered by the handler
constexpr int Public = 97103;   // marked public
constexpr int Hidden = 97104;   // none of these
constexpr int HandledContact = 97111;
constexpr int HiddenContact = 97112;
constexpr int EnteredContact = 97113;
constexpr int FirstDebtor = 97121;
constexpr int SecondDebtor = 97122;
// What parts the two cases is the handler's own row, which initTestCase() adds for this one alone.
// A test about access needs customers on both sides of that line.
constexpr int HandledCase = 97201;
constexpr int HiddenCase = 97202;
constexpr int CustomersLevelRight = 150101;

using TIds = std::set<int>;

// A print captured as PDF instead of reaching a printer or a preview.
class TCapturedPEPers : public TPEPersF
{
public:
    // Set by open() to the same name in the shared temporary folder, so each print of a window
    // overwrites the one before it.
    QString PdfFile;
    // Counts the attempts to print, list or labels alike, and rises before the export is tried.
    // Zero therefore proves that the window never got as far as printing.
    int Printed = 0;
    // The texts of the last report's pages, as drawn.
    QStringList ItemTexts;

protected:
    // Both ways out of the window end in capture(), so the tests read a list and a label sheet by
    // the same means.
    bool Print_Report(TOxalReport &report) override { return capture(report); }
    bool Show_Labels(TOxalReport &report) override { return capture(report); }

private:
    // Returns the outcome of the export to the window as if it were that of the printer. The drawn
    // texts are collected after the export, when the report has its prepared pages; a failed
    // export leaves the texts of the previous print in place.
    bool capture(TOxalReport &report)
    {
        ++Printed;
        if (!report.ExportToPdf(PdfFile, QString(), QString()))
            return false;
        ItemTexts.clear();
        for (const TOxalPreparedPage &page : report.PreparedPages())
            for (const TOxalPreparedItem &item : page.items)
                ItemTexts << item.text;
        return true;
    }
};

// The result is a set, so it tells neither the order of the rows nor a person listed twice. Tests
// of the sort look at the first row, the pages or the position of names in the text instead.
TIds idsOf(const TOxalDataSet &rows)
{
    TIds ids;
    const int field = rows.fieldIndex(u"SY_ID"_s);
    for (int row = 0; row < rows.recordCount(); ++row)
        ids.insert(rows.valueAt(row, field).toInt());
    return ids;
}

// Pages are counted from 1 and joined with nothing between them, so a position in the result can
// be compared across pages, as the debtors' tests do.
QString pdfText(const QString &pdf)
{
    QString text;
    for (int page = 1; page <= ReportTest::pdfPageCount(pdf); ++page)
        text += ReportTest::pdfPageText(pdf, page);
    return text;
}

} // namespace

// One office and one desk serve all the tests: initTestCase() fills them once, and init() and
// cleanup() run around every test and every row of its data. Sets made by a test stay in the
// office, but the window, the current user and the access settings are put back each time. Qt Test
// calls the private slots in the order of their declaration and feeds a test from the slot of the
// same name ending in _data.
class TestPrExPersons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void routeOpensOneWindow();
    void setModeOfEachKind_data();
    void setModeOfEachKind();
    void restrictedStartMode_data();
    void restrictedStartMode();
    void restrictedContactsOfThePrinted();
    void restrictedContacts_data();
    void restrictedContacts();
    void typedIdsRefusedUnderRestriction();
    void setModeTakesActiveRows_data();
    void setModeTakesActiveRows();
    void sortedByNamePagePerLetter_data();
    void sortedByNamePagePerLetter();
    void sortedByIdNumbersTheLines();
    void addressLeavesOutMissingParts_data();
    void addressLeavesOutMissingParts();
    void caseStatuses();
    void labelsOrderAndText_data();
    void labelsOrderAndText();
    void labelsStartAtTheFifth();
    void labelWithIDCarriesItsBarcode();
    void labelSettingsLiveInTheApplicationSettings();
    void debtorsDocumentShowsOwnDetails_data();
    void debtorsDocumentShowsOwnDetails();
    void debtorsReportShowsOwnDetails();
    void customerListReadsBack();
    void workbookDescribesCategories();
    void contactsExportAndRefusedClose();
    void settingsComeBack();

private:
    TCapturedPEPers *open(int kind, int setId);
    int makeSet(const QList<std::pair<int, int>> &rowsAndAttrs);
    void restrict(int level);
    void addPerson(int id, int kind, const QString &surname, const QString &extra = {}, const QString &values = {});

    // Declared before the desk, which is built on it: members are destroyed in reverse order, so
    // the desk goes first while its office still exists.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
    // The user the desk starts with. restrict() puts the handler in his place and cleanup() brings
    // him back from here.
    int m_userId = 0;
    // Raised before use, so the first set of the run is 97301.
    int m_nextSet = 97300;
    int m_status = 0;
    int m_country = 0;
    int m_profession = 0;
};

// The two text arguments are pasted into the statement, one as column names and the other as SQL
// values. Both must begin with a comma and hold the same number of entries in the same order. ID,
// kind and surname are bound instead. Everyone gets the first name Όνομα, which is why the prints
// are searched for texts such as "Αβραμίδης Όνομα".
void TestPrExPersons::addPerson(int id, int kind, const QString &surname, const QString &extra, const QString &values)
{
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_SNAME%1) values (?, ?, ?, 'Όνομα', ?%2)"_s
                         .arg(extra, values),
                     {id, kind, surname, surname.toUpper()});
}

// Builds the persons, contacts, cases, phones and addresses the tests share. The rows are chosen
// so that one person differs from the next in a single respect, which lets a wrong condition in a
// query show up as one ID too many or too few.
void TestPrExPersons::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    // The same screen size that routeOpensOneWindow() holds the window against.
    QVERIFY(m_desk->open(1366, 768));
    m_userId = User_Info->User_id;
    // Gives 0 for a list without entries, which the check on m_status below turns into a failure
    // of the whole run instead of a filter test that proves nothing.
    const auto firstCategory = [this](int list) {
        const TOxalTableImage rows = m_office.query(
            u"select first 1 VC_ID from T_VARCATEG where VC_CATEG=? and VC_ID>0 order by VC_ID"_s, {list});
        return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
    };
    m_status = firstCategory(8);
    QVERIFY(m_status > 0);
    // Two different entries, so that a workbook that swaps country and profession can be told from
    // a right one. List 8 is left out because the case statuses come from it.
    const TOxalTableImage categories =
        m_office.query(u"select first 2 VC_ID from T_VARCATEG where VC_ID>0 and VC_CATEG<>8 order by VC_ID"_s);
    // Guards the two reads that follow, which would run past the end if fewer rows came back.
    QCOMPARE(categories.rows.size(), 2);
    m_country = categories.rows.at(0).at(0).toInt();
    m_profession = categories.rows.at(1).at(0).toInt();
    // The one customer with a full home address, and without a label text of his own. His label
    // postal code is the highest of the three, though his surname and ID come first: the codes run
    // 30000, 20000, 10000 against Α, Β, Γ, so the label test can tell which of the two orders was
    // used.
    addPerson(Handled, 1, u"Αβραμίδης"_s, u", SY_ADDR1, SY_ZIP1, SY_CITY1, SY_POST_ZIP, SY_COUNTRY, SY_EPAGID"_s,
              u", 'Ερμού 10', '10563', 'Αθήνα', '30000', %1, %2"_s.arg(m_country).arg(m_profession));
    // The reverse case: a label text in two lines but no home address. The line break is a real
    // one inside the SQL string.
    addPerson(Entered, 1, u"Βλάχος"_s, u", SY_USER_INS, SY_POST, SY_POST_ZIP"_s,
              u", %1, 'Βλάχος Γιάννης\nΤ.Θ. 12', '20000'"_s.arg(Handler));
    addPerson(Public, 1, u"Γαλάνης"_s, u", SY_PRIVATE, SY_POST_ZIP"_s, u", '+', '10000'"_s);
    // Gets neither an entering user nor the public mark, and his case has no row for the handler,
    // so no access bit used here reaches him.
    addPerson(Hidden, 1, u"Δημάκης"_s);
    addPerson(HandledContact, 1024, u"Επαφή Πρώτη"_s);
    addPerson(HiddenContact, 1024, u"Επαφή Δεύτερη"_s);
    addPerson(EnteredContact, 1024, u"Επαφή Τρίτη"_s, u", SY_USER_INS"_s, u", %1"_s.arg(Handler));
    addPerson(FirstDebtor, 2, u"Οφειλέτης Α"_s);
    addPerson(SecondDebtor, 2, u"Οφειλέτης Β"_s);
    // Ties a contact to its person. Each of the three customers linked below has one contact, so a
    // contact in a result points back to the person who brought it in.
    const auto link = [this](int master, int contact) {
        m_office.execute(u"insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE) "
                         "values (gen_id(GEN_SYCR_ID, 1), ?, ?)"_s,
                         {master, contact});
    };
    link(Handled, HandledContact);
    link(Hidden, HiddenContact);
    link(Entered, EnteredContact);
    // A case needs more than its own row: customer and opponent are also entered in T_CROSSYP,
    // with kind 1 and 2. The loop keeps the two tables in agreement.
    const auto addCase = [this](int id, int customer, int opponent) {
        // Only the handled case gets the status the filter is tested with; the other gets 0.
        // Ticking m_status must therefore keep 97101 and drop 97104.
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_STATUS, YP_THEMA) "
                         "values (?, ?, ?, ?, 'Υπόθεση')"_s,
                         {id, customer, opponent, id == HandledCase ? m_status : 0});
        for (const auto &[person, kind] : {std::pair{customer, 1}, std::pair{opponent, 2}})
            m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) "
                             "values (gen_id(GEN_CRY_ID, 1), ?, ?, ?)"_s,
                             {id, person, kind});
    };
    addCase(HandledCase, Handled, FirstDebtor);
    addCase(HiddenCase, Hidden, SecondDebtor);
    // This row, kind 512, makes Handler a person of the handled case. Without it level 1 would
    // have no customer to show, since nothing else ties him to Αβραμίδης.
    m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) "
                     "values (gen_id(GEN_CRY_ID, 1), ?, ?, 512)"_s,
                     {HandledCase, Handler});
    // One phone may carry several kinds, each closed by a comma, as in "ΚΙΝ,ΕΡΓ,".
    const auto phone = [this](int id, int debtor, const QString &number, const QString &kinds) {
        m_office.execute(u"insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR) values (?, ?, ?, ?)"_s,
                         {id, debtor, number, kinds});
    };
    // Two phones of different kinds for the first debtor: a filter on ΚΙΝ must keep 6900000001 and
    // drop 2100000001. The second debtor's single phone has ΚΙΝ among its kinds and so passes both
    // with and without the filter.
    phone(97401, FirstDebtor, u"6900000001"_s, u"ΚΙΝ,"_s);
    phone(97402, FirstDebtor, u"2100000001"_s, u"ΟΙΚ,"_s);
    phone(97403, SecondDebtor, u"6900000002"_s, u"ΚΙΝ,ΕΡΓ,"_s);
    // Each debtor gets a street of his own, so that an address printed under the wrong debtor is
    // noticed.
    const auto address = [this](int debtor, const QString &street, const QString &kind) {
        m_office.execute(u"insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_YEAR) "
                         "values (gen_id(GEN_SCO_ID, 1), ?, 21, ?, ?, 2025)"_s,
                         {debtor, kind, street});
    };
    address(FirstDebtor, u"Πρώτη Οδός 1"_s, u"Δ1"_s);
    address(SecondDebtor, u"Δεύτερη Οδός 2"_s, u"Δ2"_s);
}

// Runs before each data row too, so a test can count on the shipped templates whatever ran before
// it.
void TestPrExPersons::init()
{
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
}

// Qt Test calls this after a failed test as well, so the tests may return at a failed check and
// leave their window and settings as they are.
void TestPrExPersons::cleanup()
{
    if (TOxalFormF *window = Find_WindowForm(TPEPersF::WindowKind, 0)) {
        TOxalMessageRecorder quiet;
        window->CloseWindow();
    }
    if (TOxalFormF *outlook = Find_WindowForm(VellKind_PersonsToOutlook, 0))
        outlook->CloseWindow();
    // Objects waiting for deferred deletion are normally destroyed by the event loop. Sending
    // those events here makes it happen now, so that the next test does not meet a window that is
    // already closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Undoes restrict() and the levels restrictedContacts() sets by hand. Left in place, they
    // would cut down the results of later tests that expect every customer.
    Vell_ApplInfo->Vell_DeptAccessSettings = {};
    User_Info->User_id = m_userId;
    // contactsExportAndRefusedClose() fills this route with a function that holds references to
    // its local variables. Those are gone by now, so the route must not keep it.
    m_desk->info.Registry->Routes.Communication.Vell_ShowPersonsToOutlookQ.Clear();
}

// Opens the window in start mode for -1, -1 and otherwise on the given set. It gives null if no
// window could be made, so callers check the result first. Access levels have to be set before the
// call, as the restricted tests do.
TCapturedPEPers *TestPrExPersons::open(int kind, int setId)
{
    auto *window = TOxalFormF::CreateMDI<TCapturedPEPers>(TPEPersF::WindowKind, 0, true, false);
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    window->PdfFile = m_dir.filePath(u"print.pdf"_s);
    // The file name is shared by all tests, so an earlier print has to go. Otherwise a test that
    // expects no print would find the old file, and one that expects a print could read it.
    QFile::remove(window->PdfFile);
    window->Apply_KindAndSet(kind, setId);
    window->prevOn->setChecked(false);
    return window;
}

// Stores a set of persons and returns its ID. The second number of each pair is the row's mark: 1
// for active, 0 for inactive. The set's own type is 1 in every case, and the tests also hand such
// sets to windows for opponents, bailiffs or contacts, where just the window's mode matters.
int TestPrExPersons::makeSet(const QList<std::pair<int, int>> &rowsAndAttrs)
{
    const int id = ++m_nextSet;
    // The owner is the starting user, even if restrict() has already changed the current one. The
    // stored count includes inactive rows: 3 for a set of two active persons and one inactive.
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_NUMOFRECS) "
                     "values (?, 'Σύνολο', 1, ?, ?)"_s,
                     {id, m_userId, int(rowsAndAttrs.size())});
    for (const auto &[person, attr] : rowsAndAttrs)
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_ATTR) "
                         "values (gen_id(GEN_RSD_ID, 1), ?, ?, ?)"_s,
                         {id, person, attr});
    return id;
}

// Switches the access control on and makes the handler the current user. The level is a sum of
// bits, so 5 stands for 1 and 4 together. cleanup() takes it all back.
void TestPrExPersons::restrict(int level)
{
    Vell_ApplInfo->Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    Vell_ApplInfo->Vell_DeptAccessSettings.Customers = level;
    User_Info->User_id = Handler;
}

// The setup entry fills the route; a second call brings the one window
// forward in the mode of its own arguments.
void TestPrExPersons::routeOpensOneWindow()
{
    // Has to come before the first Run(), which would otherwise find the route unfilled.
    Vell_SetupDocuments(*m_desk->info.Registry);
    const int set = makeSet({{Handled, 1}});
    // The two -1 ask for start mode: the user picks the persons on the pages, which are therefore
    // visible.
    Vell_Routes().Documents.Vell_ShowPrExPersons.Run(QString(), -1, -1);
    auto *window = qobject_cast<TPEPersF *>(Find_WindowForm(TPEPersF::WindowKind, 0));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->width() <= 1366 && window->height() <= 768);
    // Room for the main window's menu, tool and status bars on a 1366x768 screen.
    QVERIFY2(window->minimumSizeHint().height() <= 620, qPrintable(QString::number(window->minimumSizeHint().height())));
    QVERIFY(window->ByStart);
    QVERIFY(!window->PG->isHidden());
    QCOMPARE(window->BasCaption(), u"Εκτύπωση Προσώπων / Εταιρειών"_s);
    QCOMPARE(window->LSPList->currentRow(), 1);
    Vell_Routes().Documents.Vell_ShowPrExPersons.Run(QString(), 2, set);
    // The same pointer shows that the second call reused the window. The checks after it show that
    // the window also changed over from start mode to the opponents' set.
    QCOMPARE(Find_WindowForm(TPEPersF::WindowKind, 0), window);
    QVERIFY(!window->ByStart);
    QVERIFY(window->PG->isHidden());
    QCOMPARE(window->BasCaption(), u"Εκτύπωση Αντιδίκων"_s);
    QCOMPARE(window->PrRecSet_KindS, u"3"_s);
    // Opponents have two reports. The debtors' list is at row 1, the row that the debtors' tests
    // select by number.
    QCOMPARE(window->LB->count(), 2);
    QCOMPARE(window->LB->item(1)->text(), u"[0581] Κατάλογος Οφειλετών"_s);
}

// Each row pairs a kind of person with what the window must derive from it: caption, kinds of set
// it accepts, report offered and whether contacts can be added.
void TestPrExPersons::setModeOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("setKinds");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("contacts");
    QTest::newRow("customers") << 1 << u"Εκτύπωση Πελατών"_s << u"1,2"_s << u"[0501] Κατάλογος Πελατών"_s << true;
    QTest::newRow("bailiffs") << 64 << u"Εκτύπωση Δικαστικών Επιμελητών"_s << u"7"_s
                              << u"[0521] Κατάλογος Λοιπών Καταχωρημένων"_s << true;
    QTest::newRow("contacts") << 1024 << u"Εκτύπωση Επαφών"_s << u"9"_s << u"[0521] Κατάλογος Λοιπών Καταχωρημένων"_s
                              << false;
}

// The set holds a contact whatever the kind, because nothing is printed here: the test looks at
// how the window sets itself up, not at the rows.
void TestPrExPersons::setModeOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, setKinds);
    QFETCH(QString, report);
    QFETCH(bool, contacts);
    TCapturedPEPers *window = open(kind, makeSet({{HandledContact, 1}}));
    QVERIFY(window);
    QCOMPARE(window->PersonKind, kind);
    QCOMPARE(window->BasCaption(), caption);
    QCOMPARE(window->PrRecSet_KindS, setKinds);
    QCOMPARE(window->LB->count(), 1);
    QCOMPARE(window->LB->item(0)->text(), report);
    // Contacts are the one kind here that cannot bring contacts of their own, so the box is
    // disabled for them.
    QCOMPARE(window->AlsoContactOn->isEnabled(), contacts);
    QCOMPARE(window->LBPr->count(), 1);
}

// The levels are sums of bits: 5 is 1 + 4, 9 is 1 + 8 and 12 is 4 + 8. Level 12 lacks bit 1, yet
// the customer of the handled case is expected there as well.
void TestPrExPersons::restrictedStartMode_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("notShown");
    QTest::newRow("handled cases only") << 1 << QList<int>{Handled} << QList<int>{Entered, Public, Hidden};
    QTest::newRow("and entered") << 5 << QList<int>{Handled, Entered} << QList<int>{Public, Hidden};
    QTest::newRow("and public") << 9 << QList<int>{Handled, Public} << QList<int>{Entered, Hidden};
    QTest::newRow("entered or public") << 12 << QList<int>{Handled, Entered, Public} << QList<int>{Hidden};
}

// Level 1 prints exactly the customers of the handler's cases; bits 4 and
// 8 add the entered and the public ones; the print shows them.
void TestPrExPersons::restrictedStartMode()
{
    QFETCH(int, level);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, notShown);
    restrict(level);
    TCapturedPEPers *window = open(-1, -1);
    QVERIFY(window);
    // Contacts would add their own IDs to the result and break the exact comparison for level 1.
    window->AlsoContactOn->setChecked(false);
    QVERIFY(window->RestrShape->isVisibleTo(window));
    QVERIFY(window->PrintBClick());
    const TIds ids = idsOf(*window->SyQ);
    // An exact match is asked for level 1 alone. The other levels are checked person by person, so
    // further customers of the office that qualify do no harm.
    if (level == 1)
        QCOMPARE(ids, TIds{Handled});
    for (int id : shown)
        QVERIFY2(ids.count(id), qPrintable(QString::number(id)));
    for (int id : notShown)
        QVERIFY2(!ids.count(id), qPrintable(QString::number(id)));
    // These checks hold for each row of the data: Αβραμίδης is shown at every level and Δημάκης at
    // none.
    const QString text = pdfText(window->PdfFile);
    QVERIFY2(text.contains(u"Αβραμίδης Όνομα"_s), qPrintable(text));
    QVERIFY(!text.contains(u"Δημάκης"_s));
    QVERIFY2(text.contains(u"Κατάλογος Πελατών (Πελάτες)"_s), qPrintable(text));
}

// With contacts, the restricted print adds the contacts of the persons it
// prints and of no one else.
void TestPrExPersons::restrictedContactsOfThePrinted()
{
    restrict(5);
    TCapturedPEPers *window = open(-1, -1);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(true);
    QVERIFY(window->Get_Data());
    // Level 5 lets through the handled and the entered customer, 97101 and 97102, and each brings
    // its contact, 97111 and 97113. Contact 97112 belongs to the hidden customer and must stay
    // out, as must 97103, who is merely public.
    QCOMPARE(idsOf(*window->SyQ), (TIds{Handled, Entered, HandledContact, EnteredContact}));
}

// At level 2 the opponent of the handled case counts, and he has no contact linked to him. That
// row can therefore only name contacts that must be missing.
void TestPrExPersons::restrictedContacts_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("notShown");
    QTest::newRow("of the handler's customers") << 1 << QList<int>{HandledContact}
                                                << QList<int>{HiddenContact, EnteredContact};
    QTest::newRow("of the handler's opponents") << 2 << QList<int>{} << QList<int>{HandledContact, HiddenContact};
    QTest::newRow("and entered") << 5 << QList<int>{HandledContact, EnteredContact} << QList<int>{HiddenContact};
}

// Start mode on the contacts: those of the handler's cases by the bits 1
// and 2, the entered or public ones by 4 and 8.
void TestPrExPersons::restrictedContacts()
{
    QFETCH(int, level);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, notShown);
    // Written out because restrict() sets the level of the customers, while this test needs that
    // of the contacts.
    Vell_ApplInfo->Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    Vell_ApplInfo->Vell_DeptAccessSettings.Contacts = level;
    User_Info->User_id = Handler;
    TCapturedPEPers *window = open(-1, -1);
    QVERIFY(window);
    // Page and row are picked by number; the check on PersonKind right after shows that they still
    // lead to the contacts.
    window->PG->setCurrentIndex(2);
    window->LSPList->setCurrentRow(4);
    QCOMPARE(window->PersonKind, 1024);
    QVERIFY(!window->AlsoContactOn->isEnabled());
    // The return value is not checked, since at level 2 none of the contacts made here qualifies.
    // The rows decide.
    window->Get_Data();
    const TIds ids = idsOf(*window->SyQ);
    for (int id : shown)
        QVERIFY2(ids.count(id), qPrintable(QString::number(id)));
    for (int id : notShown)
        QVERIFY2(!ids.count(id), qPrintable(QString::number(id)));
    if (level == 1)
        QCOMPARE(ids, TIds{HandledContact});
}

// An ID typed by hand would get round the choice of persons by access level, so the window refuses
// it under a restriction, for labels and for the list.
void TestPrExPersons::typedIdsRefusedUnderRestriction()
{
    restrict(1);
    TCapturedPEPers *window = open(-1, -1);
    QVERIFY(window);
    window->GivenIdOn->setChecked(true);
    // The range 97101-97104 starts with a customer the handler may see and ends with one he may
    // not. The request is refused whole, not cut down to the permitted part.
    window->IDEd->setPlainText(u"%1-%2"_s.arg(Handled).arg(Hidden));
    // Must exist before the click, as it is what receives the message.
    TOxalMessageRecorder messages;
    window->PrintEtikBClick();
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(u"Τα δικαιώματα πρόσβασης σας στο σύστημα<br>"_s));
    QCOMPARE(messages.last().escButton, 0);
    QVERIFY(!window->PrintBClick());
    // Covers both attempts, since labels and lists raise the same counter.
    QCOMPARE(window->Printed, 0);
    // Meaningful because open() removed the print of any earlier test.
    QVERIFY(!QFile::exists(window->PdfFile));
}

// The second row expects the contacts of the two active persons and not 97113, which hangs on the
// inactive one.
void TestPrExPersons::setModeTakesActiveRows_data()
{
    QTest::addColumn<bool>("contacts");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("persons") << false << QList<int>{Handled, Hidden};
    QTest::newRow("with contacts") << true << QList<int>{Handled, Hidden, HandledContact, HiddenContact};
}

// The inactive row of the set and its contact are left out.
void TestPrExPersons::setModeTakesActiveRows()
{
    QFETCH(bool, contacts);
    QFETCH(QList<int>, expected);
    // The 0 makes Entered inactive. He lies between the two active rows, so skipping him must not
    // end the reading of the set.
    const int set = makeSet({{Handled, 1}, {Entered, 0}, {Hidden, 1}});
    TCapturedPEPers *window = open(1, set);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(contacts);
    QVERIFY(window->Get_Data());
    QCOMPARE(idsOf(*window->SyQ), TIds(expected.cbegin(), expected.cend()));
}

// The three surnames start with Α, Β and Γ, so a page per letter gives three pages and no break
// gives one.
void TestPrExPersons::sortedByNamePagePerLetter_data()
{
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<int>("pages");
    QTest::newRow("page per letter") << true << 3;
    QTest::newRow("one page") << false << 1;
}

void TestPrExPersons::sortedByNamePagePerLetter()
{
    QFETCH(bool, newPage);
    QFETCH(int, pages);
    // The set lists Γ, Α, Β, an order that is neither by name nor by ID, so the result cannot come
    // out right just by following the set.
    const int set = makeSet({{Public, 1}, {Handled, 1}, {Entered, 1}});
    TCapturedPEPers *window = open(1, set);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(false);
    window->CBSort->setCurrentIndex(TPEPersF::SortByName);
    window->NewpageOn->setChecked(newPage);
    QVERIFY(window->PrintBClick());
    QCOMPARE(ReportTest::pdfPageCount(window->PdfFile), pages);
    if (newPage) {
        QVERIFY(ReportTest::pdfPageText(window->PdfFile, 1).contains(u"Αβραμίδης"_s));
        QVERIFY(ReportTest::pdfPageText(window->PdfFile, 3).contains(u"Γαλάνης"_s));
    }
    // Line numbers belong to the sort by ID; sorted by name the list has none.
    QVERIFY(!pdfText(window->PdfFile).contains(u"1)"_s));
}

// The counterpart of the test above on the same three persons: sorted by ID, the lines are
// numbered from 1) and stop at 3).
void TestPrExPersons::sortedByIdNumbersTheLines()
{
    const int set = makeSet({{Public, 1}, {Handled, 1}, {Entered, 1}});
    TCapturedPEPers *window = open(1, set);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(false);
    window->CBSort->setCurrentIndex(TPEPersF::SortByID);
    QVERIFY(window->PrintBClick());
    const QString text = pdfText(window->PdfFile);
    QCOMPARE(ReportTest::pdfPageCount(window->PdfFile), 1);
    for (const QString &line : {u"1)"_s, u"2)"_s, u"3)"_s})
        QVERIFY2(text.contains(line), qPrintable(text));
    QVERIFY(!text.contains(u"4)"_s));
    // IDs 97101 and 97103: the lower one must stand first although the set names the other before
    // it.
    QVERIFY(text.indexOf(u"Αβραμίδης"_s) < text.indexOf(u"Γαλάνης"_s));
}

// The address and the phones read as one line of what the person has: no
// gaps where a part is missing.
void TestPrExPersons::addressLeavesOutMissingParts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("code");
    QTest::newRow("0501 customers") << 1 << 0 << u"0501"_s;
    QTest::newRow("0511 opponents") << 2 << 0 << u"0511"_s;
    QTest::newRow("0581 debtors") << 2 << 1 << u"0581"_s;
    QTest::newRow("0521 bailiffs") << 64 << 0 << u"0521"_s;
}

void TestPrExPersons::addressLeavesOutMissingParts()
{
    QFETCH(int, kind);
    QFETCH(int, report);
    QFETCH(QString, code);
    // One customer with a complete address and one with none, so both a full line and an empty one
    // pass through the report.
    const int set = makeSet({{Public, 1}, {Handled, 1}});
    TCapturedPEPers *window = open(kind, set);
    QVERIFY(window);
    window->LB->setCurrentRow(report);
    window->AlsoContactOn->setChecked(false);
    // Presses the real button instead of calling its handler, and so also proves that the two are
    // connected. The print is then waited for.
    QTest::mouseClick(window->PrintB, Qt::LeftButton);
    QTRY_COMPARE(window->Printed, 1);
    QVERIFY(window->ItemTexts.join(u'|').contains(u"[ "_s + code));
    // Asks for a drawn item that equals the whole address, not one that merely contains it, so a
    // doubled or missing blank makes it fail.
    QVERIFY2(window->ItemTexts.contains(u"Ερμού 10 10563 Αθήνα"_s), qPrintable(window->ItemTexts.join(u'|')));
    // A missing part typically leaves its separator behind. No item may begin with a blank or end
    // with two; a single blank at the end is let through.
    for (const QString &text : std::as_const(window->ItemTexts))
        QVERIFY2(!text.startsWith(u' ') && !text.endsWith(u"  "_s), qPrintable(u'"' + text + u'"'));
}

// A ticked status keeps the customers of cases in it; none ticked warns
// and prints every customer.
void TestPrExPersons::caseStatuses()
{
    TCapturedPEPers *window = open(-1, -1);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(false);
    // Taken with no status filter, this is the full result that the warning case below must
    // repeat.
    QVERIFY(window->Get_Data());
    const TIds all = idsOf(*window->SyQ);
    QVERIFY(all.count(Handled) && all.count(Hidden));
    window->CustSomeB->setChecked(true);
    TOxalMessageRecorder messages;
    QVERIFY(window->Get_Data());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text,
             u"Δεν έχετε επιλέξει καμμία κατάσταση υπόθεσης!!!\rΘα επιλεγούν όλοι ανεξαιρέτως..."_s);
    // Choosing the filter without ticking a status must not empty the print: after the warning the
    // same customers come back.
    QCOMPARE(idsOf(*window->SyQ), all);
    // The list's entries carry the ID of their status as user data, so the right one is found
    // without relying on its text or position.
    for (int i = 0; i < window->CustLb->count(); ++i)
        if (window->CustLb->item(i)->data(Qt::UserRole).toInt() == m_status)
            window->CustLb->item(i)->setCheckState(Qt::Checked);
    QVERIFY(window->Get_Data());
    const TIds filtered = idsOf(*window->SyQ);
    QVERIFY(filtered.count(Handled));
    QVERIFY(!filtered.count(Hidden));
    // Still the one warning from before: with a status ticked, no second message may appear.
    QCOMPARE(messages.count(), 1);
}

void TestPrExPersons::labelsOrderAndText_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QStringList>("order");
    // By the label's postal code: Γαλάνης 10000, Βλάχος 20000, Αβραμίδης 30000.
    QTest::newRow("label text by its postal code") << false << QStringList{u"Βλάχος Γιάννης"_s, u"Τ.Θ. 12"_s};
    QTest::newRow("filled from the home address") << true
                                                  << QStringList{u"Αβραμίδης Όνομα"_s, u"Ερμού 10"_s,
                                                                 u"10563 Αθήνα"_s, u"Βλάχος Γιάννης"_s,
                                                                 u"Τ.Θ. 12"_s, u"Γαλάνης Όνομα"_s};
}

// Without the fill the persons without a label text get an empty label;
// with it a person without a home address gets just the name.
void TestPrExPersons::labelsOrderAndText()
{
    QFETCH(bool, fill);
    QFETCH(QStringList, order);
    const int set = makeSet({{Handled, 1}, {Entered, 1}, {Public, 1}});
    TCapturedPEPers *window = open(1, set);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(false);
    // The sort by name is chosen in both rows, but without the fill the label's postal code must
    // win over it.
    window->CBSort->setCurrentIndex(TPEPersF::SortByName);
    window->FillLabelOn->setChecked(fill);
    window->PrintEtikBClick();
    QCOMPARE(window->Printed, 1);
    // Blank labels leave no text in the PDF, so the count of rows is what shows that all three
    // persons were taken.
    QCOMPARE(idsOf(*window->SyQ).size(), size_t(3));
    // Γαλάνης has the lowest code, 10000, and must come first, although by name he would be last.
    if (!fill)
        QCOMPARE(window->SyQ->valueAt(0, window->SyQ->fieldIndex(u"SY_ID"_s)).toInt(), Public);
    // Runs of blanks and line breaks shrink to one blank, which lets the text of the sheet be
    // compared as a single line whatever the layout.
    const QString text = pdfText(window->PdfFile).simplified();
    QCOMPARE(text, order.join(u' '));
}

// Label 5 of a three-column sheet is the second of the second row.
void TestPrExPersons::labelsStartAtTheFifth()
{
    const int set = makeSet({{Handled, 1}});
    TCapturedPEPers *window = open(1, set);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(false);
    window->FillLabelOn->setChecked(true);
    // Labels count from 1 along the rows. For 5, (5 - 1) / 3 gives row index 1 and the remainder 1
    // gives column index 1.
    window->StartEd->setValue(5);
    window->PrintEtikBClick();
    QCOMPARE(window->Printed, 1);
    const QRectF box = ReportTest::pdfWordBox(window->PdfFile, u"Αβραμίδης"_s);
    // In millimetres, from a 21.0 x 29.7 cm page: a column is 19.8 / 3 = 6.6 cm, so 66, and a row
    // 27.1 / 8 cm, so 33.875. With the margins of 6 and 13, the name must start between 72 and 138
    // from the left and between about 43.5 and 77.4 from the top. The band for the row begins a
    // tenth of a row early.
    const double column = (21.0 - 1.2) / 3 * 10;
    const double row = (29.7 - 2.6) / 8 * 10;
    QVERIFY2(box.left() > 6 + column && box.left() < 6 + 2 * column, qPrintable(QString::number(box.left())));
    QVERIFY2(box.top() > 13 + 0.9 * row && box.top() < 13 + 1.9 * row, qPrintable(QString::number(box.top())));
}

// The label variant with the ID also prints the person's tagged ID as a
// barcode that reads back from the page.
void TestPrExPersons::labelWithIDCarriesItsBarcode()
{
    TCapturedPEPers *window = open(1, makeSet({{Handled, 1}}));
    QVERIFY(window);
    window->AlsoContactOn->setChecked(false);
    window->StartEd->setValue(1);
    QTest::mouseClick(window->IDAlsoOn, Qt::LeftButton);
    // A click toggles the box, so this catches the case of a box that was already ticked and has
    // just been cleared.
    QVERIFY(window->IDAlsoOn->isChecked());
    QTest::mouseClick(window->PrintEtikB, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window->Printed, 1, 60000);
    const QImage page = ReportTest::pdfPagePicture(window->PdfFile, 1, 300, true);
    // Exactly one barcode may be on the page, here with the text <CaseID>97101.
    QCOMPARE(ReportTest::readBarcodes(page), QStringList{u"<CaseID>%1"_s.arg(Handled)});
}

// The label sheet is the office's, like the cases' labels: its adjusting
// window keeps its place in the application's settings file.
void TestPrExPersons::labelSettingsLiveInTheApplicationSettings()
{
    TFiles_Info &files = *Appl_Info->FilesInfo;
    // The settings file is exchanged for one in the temporary folder, so the test writes nothing
    // to the real one and starts from a file without the section it looks for.
    const QString applSettings = std::exchange(files.IniFName, m_dir.filePath(u"Tavrion.ini"_s));
    TCapturedPEPers *window = open(1, makeSet({{Handled, 1}}));
    QVERIFY(window);
    bool adjusted = false;
    // Prepared before the click, since the window to be answered appears as a result of it. The
    // answer notes that the window came up and closes it by its own action.
    TTestWindowDriver::answer<TOxalLabelsSettF>(TOxalLabelsSettF::WindowKind, [&adjusted](TOxalLabelsSettF *settings) {
        adjusted = true;
        settings->CloseL->trigger();
        return false;
    });
    QTest::mouseClick(window->LabelEditB, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(adjusted, 60000);
    // The result is read first and checked after the old file name is back: a failed QVERIFY
    // leaves the function at once and would skip the restoring.
    const bool inTheApplications = TOxalIniFile(files.IniFName).ValueExists(u"PERSONS_LABELS"_s, u"WRECT"_s);
    files.IniFName = applSettings;
    QVERIFY(inTheApplications);
    QVERIFY(!TOxalIniFile(files.Local_IniFName).SectionExists(u"PERSONS_LABELS"_s));
}

// The filter is typed in small letters while the phones are stored with ΚΙΝ, so the second row
// also shows that case does not matter.
void TestPrExPersons::debtorsDocumentShowsOwnDetails_data()
{
    QTest::addColumn<QString>("phoneKinds");
    QTest::addColumn<QStringList>("firstDebtor");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("every phone") << QString() << QStringList{u"6900000001"_s, u"2100000001"_s, u"Πρώτη Οδός 1"_s}
                                 << QStringList{};
    QTest::newRow("mobiles only") << u"κιν"_s << QStringList{u"6900000001"_s, u"Πρώτη Οδός 1"_s}
                                  << QStringList{u"2100000001"_s};
}

void TestPrExPersons::debtorsDocumentShowsOwnDetails()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    QFETCH(QString, phoneKinds);
    QFETCH(QStringList, firstDebtor);
    QFETCH(QStringList, absent);
    const int set = makeSet({{FirstDebtor, 1}, {SecondDebtor, 1}});
    TCapturedPEPers *window = open(2, set);
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    // By ID the first debtor, 97121, precedes the second, 97122. The test depends on that order,
    // because it cuts the text at the second one's name.
    window->CBSort->setCurrentIndex(TPEPersF::SortByID);
    // An empty kind leaves the filter off, so the first data row expects both phones.
    window->ThisTelOn->setChecked(!phoneKinds.isEmpty());
    window->TelKindEd->setText(phoneKinds);
    QVERIFY(window->SelectTemplate(u"WA0581_DEBTORS"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    const qsizetype second = text.indexOf(u"Οφειλέτης Β"_s);
    // Also fails when the name is not found, where the position is -1, and then prints the error
    // of the conversion with the text.
    QVERIFY2(second > 0, qPrintable(error + text));
    const QString first = text.left(second);
    const QString rest = text.mid(second);
    // Each detail must stand in the first debtor's part and not in the second's. A document that
    // listed the details of both under each debtor would fail here.
    for (const QString &detail : firstDebtor)
        QVERIFY2(first.contains(detail) && !rest.contains(detail), qPrintable(text));
    for (const QString &detail : absent)
        QVERIFY2(!text.contains(detail), qPrintable(text));
    QVERIFY2(rest.contains(u"6900000002"_s) && rest.contains(u"Δεύτερη Οδός 2"_s), qPrintable(text));
}

// The same separation as in the Word document, checked on the printed report, which needs no
// LibreOffice. No filter on phone kinds is set here, so both phones of the first debtor are
// expected.
void TestPrExPersons::debtorsReportShowsOwnDetails()
{
    const int set = makeSet({{FirstDebtor, 1}, {SecondDebtor, 1}});
    TCapturedPEPers *window = open(2, set);
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    window->CBSort->setCurrentIndex(TPEPersF::SortByID);
    QVERIFY(window->PrintBClick());
    const QString text = pdfText(window->PdfFile);
    const qsizetype second = text.indexOf(u"Οφειλέτης Β"_s);
    QVERIFY2(second > 0, qPrintable(text));
    const QString first = text.left(second);
    for (const QString &detail : {u"6900000001"_s, u"2100000001"_s, u"Πρώτη Οδός 1"_s})
        QVERIFY2(first.contains(detail), qPrintable(text));
    QVERIFY2(!first.contains(u"6900000002"_s) && !first.contains(u"Δεύτερη Οδός 2"_s), qPrintable(text));
    QVERIFY2(text.mid(second).contains(u"6900000002"_s), qPrintable(text));
}

// The demo list of customers, opened in a word processor: each customer's
// line with its code, address and town as the office keeps them.
void TestPrExPersons::customerListReadsBack()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
    TCapturedPEPers *window = open(1, makeSet({{Handled, 1}, {Public, 1}}));
    QVERIFY(window);
    window->LB->setCurrentRow(0);
    window->AlsoContactOn->setChecked(false);
    QVERIFY(window->SelectTemplate(u"WA0501_LIST"_s));
    // The outcome is checked straight after the click, without waiting, so the export has to be
    // finished when the click returns.
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QVERIFY2(window->wrep->ExecuteSuccessful(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    // The customer with an address is checked up to the start of his phones; the one without is
    // checked by name and code alone.
    for (const QString &line : {Appl_Info->CompanyName, u"Κατάλογος Συναλλασσομένων"_s,
                                u"Αβραμίδης Όνομα (Κωδ. %1) - Ερμού 10 10563 Αθήνα - Τηλ."_s.arg(Handled),
                                u"Γαλάνης Όνομα (Κωδ. %1)"_s.arg(Public)})
        QVERIFY2(text.contains(line), qPrintable(line + u'\n' + text));
}

void TestPrExPersons::workbookDescribesCategories()
{
    // Handled is the one person given a country and a profession in initTestCase().
    const int set = makeSet({{Handled, 1}});
    TCapturedPEPers *window = open(1, set);
    QVERIFY(window);
    window->AlsoContactOn->setChecked(false);
    QVERIFY(window->SelectExcelTemplate(u"EA0501_LIST"_s));
    QVERIFY(window->ExcelBClick());
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    // The second index stays at 6, the place of the set's only person, while the first one picks
    // the field.
    QCOMPARE(sheet.cell(1, 6).number, double(Handled));
    QCOMPARE(sheet.cell(2, 6).text, u"Αβραμίδης"_s);
    // The table holds IDs for country and profession, but the sheet must show their descriptions.
    // The expected texts come from the lookup itself, so the test does not depend on the wording
    // in the office.
    QCOMPARE(sheet.cell(8, 6).text, Get_VC_Descr(m_country));
    QCOMPARE(sheet.cell(9, 6).text, Get_VC_Descr(m_profession));
}

// The opponents' page hands the persons with its own caption; the window
// stays open while the export window is.
void TestPrExPersons::contactsExportAndRefusedClose()
{
    QString caption;
    TOxalDataSet *handed = nullptr;
    // Takes the place of the export window and keeps what it is handed. It refers to local
    // variables, so cleanup() empties the route again.
    m_desk->info.Registry->Routes.Communication.Vell_ShowPersonsToOutlookQ.Fill([&](const QString &text, TOxalDataSet *query) {
        caption = text;
        handed = query;
    });
    const int set = makeSet({{FirstDebtor, 1}});
    TCapturedPEPers *window = open(2, set);
    QVERIFY(window);
    window->OLBClick();
    QCOMPARE(caption, u"Μεταφορά Αντιδίκων στο OutLook!"_s);
    // The export gets the window's own query, not a copy. That query lives with the window, which
    // is why the window may not close while the export is open.
    QCOMPARE(handed, window->SyQ);
    QCOMPARE(idsOf(*window->SyQ), TIds{FirstDebtor});
    // A plain form under the export window's kind is enough, since the refusal depends on a window
    // of that kind being open.
    QVERIFY(TOxalFormF::CreateMDI<TOxalFormF>(VellKind_PersonsToOutlook, 0, true, false));
    TOxalMessageRecorder messages;
    window->CloseWindow();
    // Had the window accepted the close, it would be destroyed here, so finding it afterwards
    // proves the refusal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Find_WindowForm(TPEPersF::WindowKind, 0), window);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(u"ενόσω έχετε ανοικτό το παράθυρο μεταφοράς στο OutLook!"_s));
}

// Changes one setting of each sort, closes the window and opens a new one: a list choice, a
// cleared box, ticked boxes and typed texts must all return.
void TestPrExPersons::settingsComeBack()
{
    TCapturedPEPers *first = open(-1, -1);
    QVERIFY(first);
    QVERIFY(first->NewpageOn->isChecked() && first->AlsoContactOn->isChecked());
    QVERIFY(first->CurrentSynallON->isChecked());
    first->CBSort->setCurrentIndex(TPEPersF::SortByHomeZip);
    first->NewpageOn->setChecked(false);
    first->GivenIdOn->setChecked(true);
    // The text has two lines on purpose, as a line break is easily lost when a value goes through
    // a settings file; the same goes for the comma in the address kinds below.
    first->IDEd->setPlainText(u"1-5\n9"_s);
    first->ThisAddrOn->setChecked(true);
    first->AddrKindEd->setText(u"Δ1,Δ3"_s);
    first->CloseWindow();
    // The first window must really be gone, so that the next call builds a new one and the values
    // seen there come from what was stored.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TCapturedPEPers *again = open(-1, -1);
    QVERIFY(again);
    QCOMPARE(again->CBSort->currentIndex(), int(TPEPersF::SortByHomeZip));
    QVERIFY(!again->NewpageOn->isChecked());
    QVERIFY(again->GivenIdOn->isChecked());
    QCOMPARE(again->IDEd->toPlainText(), u"1-5\n9"_s);
    QVERIFY(again->ThisAddrOn->isChecked());
    QCOMPARE(again->AddrKindEd->text(), u"Δ1,Δ3"_s);
}

// Supplies main() with the application object and the run of the test class. The moc file is
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPrExPersons)
#include "tst_PrExPersons.moc"
