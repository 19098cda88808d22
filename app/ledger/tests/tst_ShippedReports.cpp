// The shipped templates of schema/demo/Reports printed by their own windows
// over the demo office, as a user prints them: the kind and the template
// picked in the window's lists and the print button pressed. What the report
// lays out must read as the user expects: mini-HTML shown as formatted text
// (never its tags), a collection action's tagged remarks by their plain
// text, names where the print names something, amounts in the Greek format
// with two decimals, the ledger's totals only when they are asked for. The
// registers and their pickers, the catalogues of tree codes, the holidays,
// the interest worksheet, the registered mail's list and labels, the
// cadastral declaration and its payment form, the labels of cases and
// persons and the administrator's prints of roles and users are read the
// same way, and the land registers' workbook too. The Word and Excel
// templates the demo office ships for the actions, the cases, the persons'
// lists, one case's, one customer's and one opponent's prints, the economic
// totals, the interest worksheets and the time study (its handlers by name)
// make documents that LibreOffice and the workbook reader read with the
// office's values, their amounts grouped by thousands.

#include "StudyTestSupport.h"

#include <EkLibreOffice.h>
#include <TavrionProcessLocale.h>

#include <PrExTestSupport.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Report.h>
#include <Oxal_ReportTemplate.h>
#include <Oxal_Workbook.h>
#include <Vell_AdminKinds.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_DikogEltaRep.h>
#include <Vell_EltaCode.h>
#include <Vell_ExOneYpF.h>
#include <Vell_HolCalendar.h>
#include <Vell_HolDef.h>
#include <Vell_KthmaPrintF.h>
#include <Vell_Lookups.h>
#include <Vell_MPlacesF.h>
#include <Vell_MTokoi.h>
#include <Vell_MTokoiPlus.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_PrExARoleF.h>
#include <Vell_PrExAUserF.h>
#include <Vell_PrTreeCodeF.h>
#include <Vell_ReportHooks.h>
#include <Vell_ReportRun.h>
#include <Vell_SetupPersons.h>
#include <Vell_PrExCases.h>
#include <Vell_PrExEnerg.h>
#include <Ek_RTF.h>
#include <Vell_PrExAPerson.h>
#include <Vell_PrExLgMovesF.h>
#include <Vell_PrExPersons.h>
#include <Vell_Routes.h>
#include <Vell_StudApasx.h>
#include <Vell_SetupDocuments.h>
#include <Vell_StudCustEco.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace ShippedReportsTest {

// One text of the laid-out pages as the reader sees it: a mini-HTML memo
// by its plain text.
struct TPrintedText
{
    // Name of the report object that printed the text; checkPrinted matches it against the memo
    // names a test row lists.
    QString object;
    QString text;
};

// Lays the report out and collects its texts in place of showing or printing it. Texts are
// appended in page order, so whoever reuses a sink must clear it first.
bool capturePrint(TOxalReport &report, QList<TPrintedText> &sink)
{
    // A failed layout leaves the sink as it was. The false goes back to the caller of the print,
    // and the test then sees no new texts.
    if (!report.PrepareReport())
        return false;
    // A barcode's text is what it encodes, never read as text.
    for (const TOxalPreparedPage &page : report.PreparedPages())
        for (const TOxalPreparedItem &item : page.items)
            if (item.object->kind != TOxalReportObjectKind::Barcode)
                sink << TPrintedText{item.object->name,
                                 item.object->html ? QTextDocumentFragment::fromHtml(item.text).toPlainText() : item.text};
    // True also when the pages hold no text at all; checkPrinted is what rejects an empty print.
    return true;
}

// A print window whose finished report ends in capturePrint. The inherited constructors let
// TOxalFormF::CreateMDI build it with the same arguments as the window itself, and the rest of the
// window's code runs unchanged.
template <class Window>
class TCapturedPrint : public Window
{
public:
    using Window::Window;
    // Not owned. It is null until create() points it at m_printed, and Print_Report dereferences
    // it unchecked, so it must be set before the print button is pressed.
    QList<TPrintedText> *Sink = nullptr;

protected:
    bool Print_Report(TOxalReport &report) override { return capturePrint(report, *Sink); }
};

// The windows that print labels too.
template <class Window>
class TCapturedLabels : public TCapturedPrint<Window>
{
public:
    using TCapturedPrint<Window>::TCapturedPrint;

protected:
    // Sink needs "this->" because the base class depends on the template parameter and its members
    // are not found by plain name.
    bool Show_Labels(TOxalReport &report) override { return capturePrint(report, *this->Sink); }
};

// Chooses the capturing class for a window. The general case overrides Print_Report alone, because
// an override of Show_Labels would not compile for a window that has no such virtual method.
template <class Window>
struct TCaptureOf
{
    using Type = TCapturedPrint<Window>;
};
// The specialisations must stand before the first create() for their window; a window used earlier
// would already have the general capture, and its labels would not reach the sink.
template <>
struct TCaptureOf<TprYpothF>
{
    using Type = TCapturedLabels<TprYpothF>;
};
template <>
struct TCaptureOf<TPEPersF>
{
    using Type = TCapturedLabels<TPEPersF>;
};

// Customers, Opponents and OtherPersons must stay next to each other in this order: open()
// subtracts Customers from the value to get the index of the tab it clicks.
enum class TPrintWindow { Actions, Cases, CustomerTotals, Ledger, LedgerWithTotals, WorkTimes, Customers, Opponents, OtherPersons, Opponent, Customer, Case, Role, Users };

// The windows that hand their print to the report hook, and the choice the
// user makes in them.
enum class THookPrint {
    // The variants of one print differ by a choice in the same window: Counted ticks a box,
    // Detailed and Summary answer a question, WithDetails and ByDate tick boxes of the interest
    // worksheet.
    ActionTypes, ActionTypesCounted, Categories, LedgerAccounts,
    CourtsDetailed, CourtsSummary, TaxOfficesDetailed, TaxOfficesSummary, LandRegistersDetailed, LandRegistersSummary,
    CourtPickerDetailed, CourtPickerSummary, TaxOfficePickerDetailed, TaxOfficePickerSummary,
    HolidayDefinitions, HolidayCalendar, EltaList, EltaLabels, PropertyDeclaration, PropertyPayment, Interest, InterestWithDetails, InterestByDate, InterestByDateWithDetails
};

// Given to the role window in open(), and part of the heading the 9101 row expects.
constexpr int SecretariesRole = 12;    // of the demo office
constexpr int DemoDeclaration = 51001; // the demo office's cadastral declaration

// The opponent whose cases have the most economic moves.
const QString BusiestOpponent = u"select first 1 YP_ANTI from T_YPOTHES join T_ECONOM on EN_YPOTH = YP_ID "
                                "where YP_ANTI > 0 group by YP_ANTI order by count(*) desc"_s;

// An opening or closing tag, of mini-HTML or of the tagged text a collection
// action keeps in its remarks.
const QRegularExpression RawTag(u"</?[A-Za-z][A-Za-z0-9_]*( [^<>]*)?>"_s);
// Anchored at both ends, so the whole memo must be one amount: "1.500,00" and "-12,50" match,
// while "1500,00", "1.500,0" and an empty text do not.
const QRegularExpression GreekAmount(u"^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"_s);
// An amount of thousands printed without their dots ("46317,00").
const QRegularExpression UngroupedAmount(u"(?<![\\d.,])\\d{4,},\\d{2}(?!\\d)"_s);
// A word, or an abbreviation of its initials ("Φ.Π.Α.").
const QRegularExpression Word(u"\\p{L}{3,}|(\\p{L}\\.){2,}"_s);

// Clicks the first row the test accepts. When no row fits nothing happens and nothing is reported,
// so callers wait afterwards for the selection they asked for.
void clickItem(QListWidget &list, const std::function<bool(int row)> &wanted)
{
    for (int row = 0; row < list.count(); ++row) {
        if (!wanted(row))
            continue;
        // Scrolling comes before the rectangle is read, because visualItemRect is in viewport
        // coordinates and a row outside the view would put the click off the widget.
        list.scrollToItem(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
        return;
    }
}

// Brings a box to the wanted state through the keyboard, so the window's own handlers run as they
// do for a user.
void setTicked(QCheckBox &box, bool ticked)
{
    // Space toggles, so a box already in the wanted state must be left alone or it would end up in
    // the opposite one.
    if (box.isChecked() == ticked)
        return;
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
}

// Where the shell would open a produced document, for as long as it lives.
class TOpenedDocuments : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name through the meta-object, so the string must match
    // the slot below and the class needs Q_OBJECT. From here on file URLs opened through
    // QDesktopServices arrive in this object.
    TOpenedDocuments() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    // The handler must go with the object, otherwise Qt would keep directing file URLs to
    // something already destroyed.
    ~TOpenedDocuments() override { QDesktopServices::unsetUrlHandler(u"file"_s); }
    // Paths in the order they were opened; the tests wait for the list to fill and read the first.
    QStringList files;

public Q_SLOTS:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

} // namespace ShippedReportsTest

// Lets the two enums travel through the columns of the test tables, where addColumn and QFETCH
// need a known metatype. The macro has to stand outside any namespace and before the first such
// use.
Q_DECLARE_METATYPE(ShippedReportsTest::TPrintWindow)
Q_DECLARE_METATYPE(ShippedReportsTest::THookPrint)

using namespace ShippedReportsTest;

// Prints a user would start are set off in real windows over the demo office, and their texts or
// documents are read back. Fixed-layout reports reach m_printed either through a window's Sink or
// through the report hook set in init(); Word and Excel documents are read from the file they
// leave on disk. Rows share the office, the desk and the two record sets, while init() empties the
// captured state and cleanup() discards the windows.
class TestShippedReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around each data row, and initTestCase and cleanupTestCase
    // once for the whole class.
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the test of the same name, so the two must be
    // renamed together.
    void printsNamesAndGreekAmounts_data();
    void printsNamesAndGreekAmounts();
    void labelsReadAsExpected_data();
    void labelsReadAsExpected();
    void hookPrintsReadAsExpected_data();
    void hookPrintsReadAsExpected();
    void documentTemplatesFillWithTheOfficeData_data();
    void documentTemplatesFillWithTheOfficeData();
    void interestDocumentsFillWithTheWorksheet_data();
    void interestDocumentsFillWithTheWorksheet();
    void singleAmountInterestFillsItsDocument();
    void landRegistersWorkbookListsTheOffices();

private:
    // Opens the window and prints as the user asks for it, answering the
    // window's question.
    void printThroughHook(THookPrint print, TOxalMessageRecorder &messages);
    // No markup anywhere; the memos named in `amounts` print Greek amounts,
    // those in `names` words; `shown` are in the print, `absent` are not.
    void checkPrinted(const QStringList &amounts, const QStringList &names, const QStringList &shown,
                      const QStringList &absent);
    // Null when the window could not be made; the caller checks it. Ownership does not pass to the
    // caller, as cleanup() discards windows by their kind.
    TVell_PrExF *open(TPrintWindow kind);
    // The window open on its kind of that code, as the user clicks it.
    TVell_PrExF *openOnKind(TPrintWindow window, const QString &kind);
    // When the file cannot be read the reader's error is returned as the text, so the heading
    // check that follows fails and shows the reason.
    static QString documentText(TVell_PrExF &print, bool workbook);
    // The document's heading and the office's value are in it; no field is
    // left unfilled and no amount of thousands is printed without its dots.
    static void checkDocumentText(const QString &text, const QString &heading, const QString &value);
    // Null when the worksheet is not found. The two flags together choose one of four templates.
    static TMTokoiPlF *openInterestWorksheet(bool byDate, bool details);
    template <class Window, class... Args>
    typename TCaptureOf<Window>::Type *create(int windowKind, const QVariant &key, bool keyed, Args &&...args);

    // Declared before the desk that is built from it, so it outlives the desk in destruction too.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Its path is handed to useDemoTemplates before each row, and the folder is removed with the
    // test object.
    QTemporaryDir m_dir;
    // The single sink of captured texts. The tests wait for it to become non-empty, so it must be
    // empty when a row begins.
    QList<TPrintedText> m_printed;
    QString m_hookedFile; // the template of the hook's last print
    // Id of the record set holding the actions and economic moves of the office, given to the
    // actions window.
    int m_actionSet = 0;
    // Id of the record set holding the cases of the office, given to the cases window.
    int m_caseSet = 0;
    int m_opponent = 0; // the opponent of the most economic moves
    int m_case = 0;     // Α-101/2026
    int m_customer = 0; // its customer
};

// Prepares what the rows share: the office and its desk, a set of cases, a set of actions, and the
// persons and the case whose own prints are made. A failure here makes Qt Test skip the test
// functions.
void TestShippedReports::initTestCase()
{
    // A default-constructed QLocale now writes dots between thousands and a comma before decimals,
    // the format GreekAmount demands.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
    Vell_SetupPersons(*m_desk->info.Registry);
    Vell_SetupDocuments(*m_desk->info.Registry);
    Vell_InitEnTypeRoots();
    const int user = User_Info->User_id;
    QList<int> cases;
    // Every case goes into the set, so a test may expect any case of the office in a print of the
    // set.
    for (const QVariantList &row : m_office.query(u"select YP_ID from T_YPOTHES"_s).rows)
        cases << row.at(0).toInt();
    m_caseSet = PrExTest::makeCaseSet(m_office, 97501, cases, user);
    // The set's own record goes in first, under the id that the detail rows inserted next refer
    // to.
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER) values (97502, 'Ενέργειες', 7168, ?)"_s,
                     {user});
    // One insert per table adds a detail row for each of its records. The kind, 1024 or 2048, is
    // stored beside the id because both tables number their records in EN_ID and the id alone
    // would not say which table is meant.
    for (const auto &[table, kind] : {std::pair{u"T_ENERG"_s, 1024}, std::pair{u"T_ECONOM"_s, 2048}})
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "select gen_id(GEN_RSD_ID, 1), 97502, EN_ID, %1, 1 from %2"_s.arg(kind).arg(table));
    m_actionSet = 97502;
    // An opponent with many moves gives the single-opponent prints rows to show. The document
    // tests use the same query for their expected values, so window and expectation speak of the
    // same person.
    const TOxalTableImage busiest = m_office.query(BusiestOpponent);
    QVERIFY(!busiest.rows.isEmpty());
    m_opponent = busiest.rows.at(0).at(0).toInt();
    // Case and customer are read together so that the prints of one case and of one customer
    // belong to each other; many expected texts name this file code.
    const TOxalTableImage firstCase = m_office.query(u"select YP_ID, YP_CUST from T_YPOTHES where YP_ARC1 = 'Α-101/2026'"_s);
    QVERIFY(!firstCase.rows.isEmpty());
    m_case = firstCase.rows.at(0).at(0).toInt();
    m_customer = firstCase.rows.at(0).at(1).toInt();
}

void TestShippedReports::cleanupTestCase()
{
    // The desk is released here, while the office it was built from still exists.
    m_desk.reset();
}

// Gives each row the same starting point, whatever the row before it printed or changed.
void TestShippedReports::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    StudyTest::useDemoTemplates(*m_desk->globals, m_dir.path());
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TStudCustEcoF::FeesRight, 10);
    // Texts left from an earlier row would end the next wait at once and be checked as if they
    // were the new print.
    m_printed.clear();
    m_hookedFile.clear();
    // Windows that do not print by themselves hand a request to this holder. The replacement still
    // runs the real report, so data and template are exercised, but the laid-out result goes to
    // m_printed.
    m_desk->info.Holders_Info.ShowReport_Holder = [this](const TVell_ReportRequest &request) {
        // Stored before the run, so the template a window chose is known even when its report
        // fails to lay out.
        m_hookedFile = request.ReportFile;
        Vell_RunReport(request, [this](TOxalReport &report) { return capturePrint(report, m_printed); });
    };
}

// Discards the windows a row may have opened. The tests look windows up by kind and key, so one
// left behind could be found in place of the one the next row opens.
void TestShippedReports::cleanup()
{
    // A test that opens a new kind of window must add the kind here.
    Test_DiscardWindowsOfKinds({TPrExEnergF::WindowKind, TprYpothF::WindowKind, TStudCustEcoF::WindowKind,
                                TPrExLgMovesF::WindowKind, TStudApasxF::WindowKind, TPEPersF::WindowKind,
                                TVellPrExAPersonF::WindowKind, TExOneYpF::WindowKind, VellKind_RolePrint, VellKind_UserPrint,
                                Vell_CourtsFamily().RegisterKind, Vell_TaxOfficesFamily().RegisterKind,
                                Vell_LandRegsFamily().RegisterKind, Vell_CourtsFamily().PickerKind,
                                Vell_TaxOfficesFamily().PickerKind, THolDefF::WindowKind, THolCalF::WindowKind,
                                TMTokoiPlF::WindowKind, TMTokoiF::WindowKind, TDikogEltaRepF::WindowKind, TKthmaPrintF::DeclKind, TKthmaPrintF::PayKind});
    // The tree code windows have the table number plus 25000 as their kind: table 907 gives 25907
    // and table 27 gives 25027. These are the three tables printThroughHook opens.
    for (const int table : {TVell_PrTreeCodeF::EnTypesTable, 907, 27})
        Test_DiscardWindowOfKind(table + 25000);
}

// Builds the capturing form of a window and connects it to m_printed. The arguments after keyed go
// on to CreateMDI, which is how the actions window gets its additional true.
template <class Window, class... Args>
typename TCaptureOf<Window>::Type *TestShippedReports::create(int windowKind, const QVariant &key, bool keyed,
                                                              Args &&...args)
{
    auto *window = TOxalFormF::CreateMDI<typename TCaptureOf<Window>::Type>(windowKind, key, keyed, false,
                                                                            std::forward<Args>(args)...);
    // A null result is passed on, so that each case of open() can return it to the test.
    if (window) {
        window->Sink = &m_printed;
        // Switched off for captured windows; the document tests take the produced file from
        // wrep->OutFile() or ExOutFile.
        window->OpenDocument = false;
    }
    return window;
}

// Opens a window with its data set or person already chosen, leaving the report kind to
// openOnKind. Most windows come from create(); the single person and single case windows come from
// the program's own entry points, so they have no Sink and serve the document tests.
TVell_PrExF *TestShippedReports::open(TPrintWindow kind)
{
    switch (kind) {
    case TPrintWindow::Actions:
        if (auto *window = create<TPrExEnergF>(TPrExEnergF::WindowKind, 0, true, true)) {
            // The set holds the actions and the economic moves of the whole office, so an expected
            // text may come from any of them.
            window->Apply_Set(m_actionSet);
            return window;
        }
        return nullptr;
    case TPrintWindow::Cases:
        if (auto *window = create<TprYpothF>(TprYpothF::WindowKind, 0, true)) {
            window->Apply_Set(m_caseSet, nullptr);
            return window;
        }
        return nullptr;
    case TPrintWindow::CustomerTotals:
        if (auto *window = create<TStudCustEcoF>(TStudCustEcoF::WindowKind, 1, false)) {
            window->Prepare();
            return window;
        }
        return nullptr;
    case TPrintWindow::Ledger:
    case TPrintWindow::LedgerWithTotals:
        if (auto *window = create<TPrExLgMovesF>(TPrExLgMovesF::WindowKind, 0, false)) {
            window->Prepare();
            // Both ledger variants set the box, so the print without totals does not depend on the
            // state the window starts in.
            setTicked(*window->TotalsOn, kind == TPrintWindow::LedgerWithTotals);
            return window;
        }
        return nullptr;
    case TPrintWindow::Customers:
    case TPrintWindow::Opponents:
    case TPrintWindow::OtherPersons:
        if (auto *window = create<TPEPersF>(TPEPersF::WindowKind, 0, true)) {
            window->Apply_KindAndSet(-1, -1);
            // The window is shown before the tab is clicked, since the click position comes from
            // the laid-out tab bar.
            window->show();
            // The distance from Customers is the tab index: Customers gives 0, Opponents 1 and
            // OtherPersons 2. It holds while the enum and the tabs keep the same order.
            const int page = int(kind) - int(TPrintWindow::Customers);
            QTest::mouseClick(window->PG->tabBar(), Qt::LeftButton, {}, window->PG->tabBar()->tabRect(page).center());
            return window;
        }
        return nullptr;
    case TPrintWindow::Opponent:
    case TPrintWindow::Customer: {
        // Both kinds share one window class; the person's id is what tells them apart.
        const int person = kind == TPrintWindow::Opponent ? m_opponent : m_customer;
        Vell_Routes().Documents.Vell_ShowPrExAPerson.Run(QString(), person);
        // The route returns no window to the test, so it is looked up by its kind and the person's
        // id, which serves as its key.
        if (auto *window = qobject_cast<TVellPrExAPersonF *>(Find_WindowForm(TVellPrExAPersonF::WindowKind, person))) {
            window->OpenDocument = false;
            return window;
        }
        return nullptr;
    }
    case TPrintWindow::Case:
        // This entry point returns the window itself, so no lookup is needed.
        if (TExOneYpF *window = Vell_ShowExOneCase(m_case)) {
            window->OpenDocument = false;
            return window;
        }
        return nullptr;
    case TPrintWindow::Role:
        if (auto *window = create<TVell_PrExARoleF>(VellKind_RolePrint, 0, true)) {
            // The name passed here differs from the one in the heading the 9101 row expects,
            // "Ρόλος: 12 - Γραμματεία", so that heading cannot be a copy of this argument.
            window->Apply_Role(SecretariesRole, u"Γραμματείς"_s);
            return window;
        }
        return nullptr;
    case TPrintWindow::Users:
        if (auto *window = create<TVell_PrExAUserF>(VellKind_UserPrint, 0, true)) {
            // The condition is a piece of SQL that lets through the users with a positive id.
            window->Apply_Condition(u" USR_ID>0"_s, u"Εκτύπωση"_s);
            return window;
        }
        return nullptr;
    case TPrintWindow::WorkTimes:
        if (auto *window = create<TStudApasxF>(TStudApasxF::WindowKind, 1, false)) {
            window->Prepare();
            return window;
        }
        return nullptr;
    }
    // Every case above returns, so this is reached only with a value outside the enum.
    return nullptr;
}

// Opens the window and clicks the report kind in its list. The result is null when the window
// cannot be made or shown, but not when the kind is missing from the list, so the tests wait for
// the selection themselves.
TVell_PrExF *TestShippedReports::openOnKind(TPrintWindow window, const QString &kind)
{
    TVell_PrExF *print = open(window);
    if (!print)
        return nullptr;
    print->show();
    // The click needs a window that is on screen with its list laid out, so exposure is awaited
    // first.
    if (!QTest::qWaitForWindowExposed(print))
        return nullptr;
    // List entries begin with the code in brackets, as in "[0401]"; including the closing bracket
    // keeps a longer code from matching.
    clickItem(*print->LB, [&](int row) { return print->LB->item(row)->text().startsWith(u'[' + kind + u']'); });
    return print;
}

// One row for each template to print: the window and kind that lead to it, and what its texts must
// or must not say. Memo names are those of the objects inside the template, so renaming one there
// fails its row here.
void TestShippedReports::printsNamesAndGreekAmounts_data()
{
    QTest::addColumn<TPrintWindow>("window");
    QTest::addColumn<QString>("kind");
    // The bare file name; the test compares it with the end of the full path the window lists.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("amounts");  // memos that print amounts
    QTest::addColumn<QStringList>("names");    // memos that print a name, never a bare number
    QTest::addColumn<QStringList>("shown");    // texts some memo prints
    QTest::addColumn<QStringList>("absent");   // texts no memo prints

    const QStringList none;
    // The collection call of the demo office, whose remarks carry the bank's contact block.
    const QString contactRemark = u"Θα επανέλθει μετά την καταβολή της σύνταξης για ρύθμιση σε δόσεις"_s;
    // The contact remark must appear as one unbroken piece of plain text, which fails if the tags
    // of the stored remark are printed with it.
    QTest::newRow("0401 actions") << TPrintWindow::Actions << u"0401"_s << u"Vell_0401_01.fr3"_s << none << none
                                  << QStringList{u"(Χειρ: "_s, contactRemark} << none;
    // The three named cells must hold an amount wherever they are printed, so an empty cell fails
    // as well.
    QTest::newRow("0402 actions with amounts")
        << TPrintWindow::Actions << u"0402"_s << u"Vell_0402_01.fr3"_s
        << QStringList{u"Cell4"_s, u"Cell5"_s, u"Cell6"_s} << none << QStringList{u"(Χειρ: "_s} << none;
    QTest::newRow("0403 actions") << TPrintWindow::Actions << u"0403"_s << u"Vell_0403_01.fr3"_s << none << none
                                  << QStringList{u"(Χειρ: "_s} << none;
    QTest::newRow("0409 actions") << TPrintWindow::Actions << u"0409"_s << u"Vell_0409_01.fr3"_s << none << none
                                  << QStringList{u"Υπόθεση Α-101/2026 "_s, contactRemark} << none;
    // These rows expect no particular text, yet checkPrinted still requires a print with some text
    // and no tags in it. They are named by file because kind 0205 appears with two templates.
    for (const auto &[window, kind, file] :
         {std::tuple{TPrintWindow::Cases, u"0205"_s, u"Vell_0205_01.fr3"_s},
          std::tuple{TPrintWindow::Cases, u"0205"_s, u"Vell_0205_CustomNolvar.fr3"_s},
          std::tuple{TPrintWindow::Customers, u"0501"_s, u"Vell_0501_01.fr3"_s},
          std::tuple{TPrintWindow::Opponents, u"0511"_s, u"Vell_0511_01.fr3"_s},
          std::tuple{TPrintWindow::Opponents, u"0581"_s, u"Vell_0581_01.fr3"_s},
          std::tuple{TPrintWindow::OtherPersons, u"0521"_s, u"Vell_0521_01.fr3"_s},
          std::tuple{TPrintWindow::WorkTimes, u"0561"_s, u"Vell_0561_01_CATEG.fr3"_s},
          std::tuple{TPrintWindow::WorkTimes, u"0562"_s, u"Vell_0562_01_WORKTIMES.fr3"_s},
          std::tuple{TPrintWindow::WorkTimes, u"0563"_s, u"Vell_0563_01_CUSTCASES.fr3"_s}})
        QTest::newRow(qPrintable(file)) << window << kind << file << none << none << none << none;
    // The names listed here must be printed as words; an empty one is accepted, as long as the
    // memo itself appears.
    QTest::newRow("9101 role") << TPrintWindow::Role << u"9101"_s << u"Vell_9101_01.fr3"_s << none
                               << QStringList{u"TablesDescr"_s, u"SecDescr"_s, u"FuncDescr"_s, u"EnTypePath"_s,
                                              u"EnTypeIns"_s, u"MaxDescr"_s}
                               << QStringList{u"Ρόλος: 12 - Γραμματεία"_s} << none;
    QTest::newRow("9111 users") << TPrintWindow::Users << u"9111"_s << u"Vell_9111_01.fr3"_s << none
                                << QStringList{u"UserName"_s, u"UserRole"_s} << none << none;
    QTest::newRow("9112 users") << TPrintWindow::Users << u"9112"_s << u"Vell_9112_01.fr3"_s << none
                                << QStringList{u"RightDescr"_s, u"EnTypeRow"_s} << QStringList{u"Ρόλος: ADMIN"_s}
                                << none;
    QTest::newRow("0201 cases") << TPrintWindow::Cases << u"0201"_s << u"Vell_0201_01.fr3"_s << none
                                << QStringList{u"CustMemo"_s}
                                << QStringList{u"Αντικείμενο: Αγωγή αποζημίωσης από τροχαίο"_s} << none;
    // Cell1 must print a customer's name, so a row that shows a bare id in its place fails.
    QTest::newRow("0551 totals by customer")
        << TPrintWindow::CustomerTotals << u"0551"_s << u"Vell_0551_01_CUSTECO.fr3"_s
        << QStringList{u"Cell2"_s, u"Cell3"_s, u"Cell5"_s} << QStringList{u"Cell1"_s} << none << none;
    QTest::newRow("0552 totals by opponent")
        << TPrintWindow::CustomerTotals << u"0552"_s << u"Vell_0552_01_ANTIECO.fr3"_s
        << QStringList{u"Cell2"_s, u"Cell3"_s, u"Cell5"_s} << none << none << none;
    // The amount memos of the 8001 template, shared by its prints with and without totals.
    const QStringList ledgerAmounts{u"MasterData14"_s, u"MasterData15"_s, u"MasterData16"_s};
    // With the box cleared neither the account's nor the general totals may appear. The expected
    // 1.500,00 shows the grouping of thousands in a ledger amount.
    QTest::newRow("8001 moves of accounts")
        << TPrintWindow::Ledger << u"8001"_s << u"Vell_8001_01.fr3"_s << ledgerAmounts
        << none << QStringList{u"Λογαριασμός 1 - Ταμείο"_s, u"1.500,00"_s}
        << QStringList{u"Σύνολα Ταμείο"_s, u"Γενικά Σύνολα"_s};
    // The same template with the box ticked: the six total memos must now be printed, with Greek
    // amounts, and the headings that were forbidden in the row above become required.
    QTest::newRow("8001 with totals")
        << TPrintWindow::LedgerWithTotals << u"8001"_s << u"Vell_8001_01.fr3"_s
        << ledgerAmounts + QStringList{u"AccountDebitMemo"_s, u"AccountCreditMemo"_s, u"AccountBalanceMemo"_s,
                                       u"AllDebitMemo"_s, u"AllCreditMemo"_s, u"AllBalanceMemo"_s}
        << none << QStringList{u"Σύνολα Ταμείο"_s, u"Γενικά Σύνολα"_s} << none;
    QTest::newRow("8011 journal of entries")
        << TPrintWindow::Ledger << u"8011"_s << u"Vell_8011_01.fr3"_s
        << QStringList{u"LinesData1"_s, u"LinesData2"_s} << QStringList{u"LinesAccountName"_s, u"KindMemo"_s}
        << QStringList{u"Ταμείο"_s, u"Χρέωση (Γενικά)"_s} << none;
}

// Walks the print window as a user does: kind, template, print button. Each step waits for its
// effect before the next one, because a click made too early would act on the list of the previous
// choice.
void TestShippedReports::printsNamesAndGreekAmounts()
{
    QFETCH(TPrintWindow, window);
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);

    // Made before the window, so a message that appears while it opens is recorded too.
    TOxalMessageRecorder messages;
    TVell_PrExF *print = openOnKind(window, kind);
    QVERIFY(print);
    // RepKod follows the clicked kind. Waiting for it keeps the template list from being searched
    // before the choice has taken effect.
    QTRY_COMPARE_WITH_TIMEOUT(print->RepKod, kind, 60000);
    // The list row and the entry of FR4_Array share one index. The slash before the file name
    // makes the whole name match, so a template whose name merely ends the same way is not taken.
    clickItem(*print->LBPr, [&](int row) { return print->FR4_Array.value(row).FName.endsWith(u'/' + file); });
    // Confirms that the wanted template is the current one. If no row matched, clickItem did
    // nothing and the test stops here instead of printing another template.
    QTRY_VERIFY_WITH_TIMEOUT(print->LBPr->currentRow() >= 0
                                 && print->FR4_Array.value(print->LBPr->currentRow()).FName.endsWith(u'/' + file),
                             60000);
    // Set explicitly, so the row does not depend on how the window remembers or starts this box.
    setTicked(*print->prevOn, false);
    QTest::mouseClick(print->PrintB, Qt::LeftButton);
    // Ends at the first captured text or the first message. A refusal by the window therefore
    // fails at once with its wording instead of running into the time limit.
    QTRY_VERIFY_WITH_TIMEOUT(!m_printed.isEmpty() || !messages.messages().isEmpty(), 60000);
    // A message of whatever kind counts as a failure. count() is asked first so that last() is not
    // taken from an empty recorder.
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));

    checkPrinted(amounts, names, shown, absent);
}

// Checks the contents of m_printed after a print. A failing check returns from this function
// alone, so the tests call it as their last step.
void TestShippedReports::checkPrinted(const QStringList &amounts, const QStringList &names, const QStringList &shown,
                                      const QStringList &absent)
{
    // With nothing captured the loop below would have nothing to reject, so an empty print is
    // failed here.
    QVERIFY(!m_printed.isEmpty());
    QStringList texts;
    for (const TPrintedText &printed : std::as_const(m_printed)) {
        texts << printed.text;
        // Applies to each captured text, whether its memo is mini-HTML or not. "<b>" fails, while
        // a comparison such as "a < b" passes because a letter must directly follow the bracket.
        QVERIFY2(!RawTag.match(printed.text).hasMatch(), qPrintable(printed.object + u": "_s + printed.text));
        // Each printing of a listed memo is tested, not just the first, so one wrong row in a long
        // list is enough to fail.
        if (amounts.contains(printed.object))
            QVERIFY2(GreekAmount.match(printed.text).hasMatch(), qPrintable(printed.object + u": "_s + printed.text));
        // An empty name is allowed, since a record may lack it, but a bare "12" is not: three
        // letters in a row or dotted initials are needed.
        if (names.contains(printed.object) && !printed.text.isEmpty())
            QVERIFY2(Word.match(printed.text).hasMatch(), qPrintable(printed.object + u": "_s + printed.text));
    }
    // The texts are joined with line breaks, so an expected text is found inside one memo, or
    // across memos only where it contains the break itself.
    const QString all = texts.join(u'\n');
    // Each listed memo must occur at least once. Without this a memo renamed or dropped from a
    // template would pass, as the checks in the loop would simply not apply to it.
    for (const QString &object : amounts + names)
        QVERIFY2(std::any_of(m_printed.cbegin(), m_printed.cend(),
                             [&](const TPrintedText &printed) { return printed.object == object; }),
                 qPrintable(object + u" never printed"_s));
    for (const QString &text : shown)
        QVERIFY2(all.contains(text), qPrintable(text + u" not in\n"_s + all));
    // Absence is tested on the joined text, so a forbidden word fails the print in whichever memo
    // it stands.
    for (const QString &text : absent)
        QVERIFY2(!all.contains(text), qPrintable(text));
}

// Starts the prints that end in the report hook or in a preview callback. The QVERIFY checks
// inside the lambdas return from the lambda only, so the caller must look at
// QTest::currentTestFailed() afterwards.
void TestShippedReports::printThroughHook(THookPrint print, TOxalMessageRecorder &messages)
{
    const auto treeCodes = [](int table, bool counted) {
        TVell_PrTreeCodeF *window = Vell_ShowPrTreeCode(table);
        QVERIFY(window);
        setTicked(*window->PreviewCB, false);
        // This box decides between two templates for the action types: cleared gives
        // Vell_9151_01.fr3, ticked gives Vell_9151_02.fr3.
        setTicked(*window->FullCB, counted);
        QTest::mouseClick(window->OKB, Qt::LeftButton);
    };
    // The register asks for its page: "Αναλυτική" (2) or "Συνοπτική" (3).
    const auto register_ = [&messages](const std::function<void()> &show, int windowKind, bool detailed) {
        // The answer must be waiting before the print starts, because the question is asked and
        // answered while trigger() runs. The trailing underscore in the lambda's name avoids the
        // C++ keyword.
        messages.queueAnswer(detailed ? 2 : 3);
        show();
        // Registers and pickers share this base class, so one lookup by kind serves both.
        auto *window = qobject_cast<TVell_MPlacesF *>(Find_WindowForm(windowKind, 0));
        QVERIFY(window);
        window->PrintL->trigger();
        // Exactly one message is expected, the question itself; a second would be an error or an
        // unforeseen question.
        QVERIFY2(messages.count() == 1, qPrintable(messages.last().text));
        QVERIFY(messages.last().text.startsWith(u"Επιλέγξτε Συνοπτική ή Αναλυτική Εκτύπωση"_s));
        // The question has to be removed from the record, because hookPrintsReadAsExpected takes a
        // recorded message as a failure.
        messages.clear();
    };
    // The boxes ticked in the worksheet select the template, and the hook records which one was
    // asked for.
    const auto interest = [](bool byDate, bool details) {
        TMTokoiPlF *window = openInterestWorksheet(byDate, details);
        QVERIFY(window);
        window->PrintL->trigger();
    };
    // The draft of the demo declaration: the preview the window asks for is
    // caught, and nothing is issued.
    const auto property = [this](bool payment) {
        (payment ? Vell_ShowKthmaPayPrint : Vell_ShowKthmaDeclPrint)(TKthmaPrintF::ModePreview, DemoDeclaration, nullptr);
        auto *window = qobject_cast<TKthmaPrintF *>(
            Find_WindowForm(payment ? TKthmaPrintF::PayKind : TKthmaPrintF::DeclKind, 0));
        QVERIFY(window);
        // This window previews through its own callback and not through ShowReport_Holder, so the
        // callback does both jobs of the hook: it captures the texts and sets the file name that
        // the test compares.
        window->PreviewReport = [this, window, payment](TOxalReport &report, bool) {
            m_hookedFile = payment ? u"/OneKthmaPay.fr3"_s : u"/OneKthmaDecl.fr3"_s;
            return capturePrint(report, m_printed);
        };
        QTest::mouseClick(window->PrintB, Qt::LeftButton);
    };
    const auto courtPicker = [] { Vell_SelectCourt(u"Επιλογή Δικαστηρίου"_s, nullptr); };
    const auto taxOfficePicker = [] { Vell_SelectTaxOffice(u"Επιλογή Δ.Ο.Υ."_s, nullptr); };
    const int courts = Vell_CourtsFamily().RegisterKind;
    const int taxOffices = Vell_TaxOfficesFamily().RegisterKind;
    const int landRegisters = Vell_LandRegsFamily().RegisterKind;
    switch (print) {
    case THookPrint::EltaList:
    case THookPrint::EltaLabels: {
        Vell_Routes().Documents.Vell_ShowEltaReports.Run(u"Αναφορές ΕΛΤΑ"_s);
        auto *window = Test_ShownWindow<TDikogEltaRepF>();
        QVERIFY(window);
        // The demo's registered mail: handed to the post two days ago, its
        // labels in the office's stock from serial 1000 to 1005.
        const bool labels = print == THookPrint::EltaLabels;
        // The two boxes are set opposite to each other: the list is chosen by posting date and the
        // labels by the range of serials.
        window->BarCodeOn->setChecked(labels);
        window->EltaDateOn->setChecked(!labels);
        window->TheDateEd->SetDate(Oxal_FromQDate(QDate::currentDate().addDays(-2)));
        // Elta_MakeCode builds the full code from prefix and serial. The expected texts use the
        // same function, with serials 1000, 1002 and 1003, which lie inside this range.
        window->FromEd->setText(Elta_MakeCode(u"RE"_s, 1000));
        window->UpToEd->setText(Elta_MakeCode(u"RE"_s, 1005));
        (labels ? window->PrintLabelsL : window->PrintListL)->trigger();
        return;
    }
    case THookPrint::PropertyDeclaration: return property(false);
    case THookPrint::PropertyPayment: return property(true);
    case THookPrint::Interest: return interest(false, false);
    case THookPrint::InterestWithDetails: return interest(false, true);
    case THookPrint::InterestByDate: return interest(true, false);
    case THookPrint::InterestByDateWithDetails: return interest(true, true);
    case THookPrint::ActionTypes: return treeCodes(TVell_PrTreeCodeF::EnTypesTable, false);
    case THookPrint::ActionTypesCounted: return treeCodes(TVell_PrTreeCodeF::EnTypesTable, true);
    case THookPrint::Categories: return treeCodes(907, false);
    case THookPrint::LedgerAccounts: return treeCodes(27, false);
    case THookPrint::CourtsDetailed: return register_(&Vell_ShowCourts, courts, true);
    case THookPrint::CourtsSummary: return register_(&Vell_ShowCourts, courts, false);
    case THookPrint::TaxOfficesDetailed: return register_(&Vell_ShowTaxOffices, taxOffices, true);
    case THookPrint::TaxOfficesSummary: return register_(&Vell_ShowTaxOffices, taxOffices, false);
    case THookPrint::LandRegistersDetailed: return register_(&Vell_ShowLandRegs, landRegisters, true);
    case THookPrint::LandRegistersSummary: return register_(&Vell_ShowLandRegs, landRegisters, false);
    case THookPrint::CourtPickerDetailed: return register_(courtPicker, Vell_CourtsFamily().PickerKind, true);
    case THookPrint::CourtPickerSummary: return register_(courtPicker, Vell_CourtsFamily().PickerKind, false);
    case THookPrint::TaxOfficePickerDetailed: return register_(taxOfficePicker, Vell_TaxOfficesFamily().PickerKind, true);
    case THookPrint::TaxOfficePickerSummary:
        return register_(taxOfficePicker, Vell_TaxOfficesFamily().PickerKind, false);
    case THookPrint::HolidayDefinitions: {
        Vell_ShowHolDef();
        auto *window = Test_ShownWindow<THolDefF>();
        QVERIFY(window);
        window->PrintL->trigger();
        return;
    }
    case THookPrint::HolidayCalendar: {
        Vell_ShowHolCalendar();
        auto *window = Test_ShownWindow<THolCalF>();
        QVERIFY(window);
        // The calendar is refreshed before its print is triggered, so what is printed is the
        // refreshed state.
        window->RefreshL->trigger();
        window->PrintL->trigger();
        return;
    }
    }
}

// One row for each print that goes through printThroughHook, with the template it must choose and
// what that template must show.
void TestShippedReports::hookPrintsReadAsExpected_data()
{
    QTest::addColumn<THookPrint>("print");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    const QStringList none;
    QTest::newRow("9151_01 action types") << THookPrint::ActionTypes << u"Vell_9151_01.fr3"_s << none
                                          << QStringList{u"DescrMemo"_s} << none << none;
    // PathMemo is required here and not in the uncounted print, in addition to the check on the
    // file name.
    QTest::newRow("9151_02 action types counted") << THookPrint::ActionTypesCounted << u"Vell_9151_02.fr3"_s << none
                                                  << QStringList{u"DescrMemo"_s, u"PathMemo"_s} << none << none;
    QTest::newRow("9161_01 categories") << THookPrint::Categories << u"Vell_9161_01.fr3"_s << none
                                        << QStringList{u"DescrMemo"_s} << none << none;
    QTest::newRow("9165_01 ledger accounts") << THookPrint::LedgerAccounts << u"Vell_9165_01.fr3"_s << none
                                             << QStringList{u"DescrMemo"_s} << none << none;
    // Each register and picker on its detailed page or on its summary page, never both.
    for (const auto &[detailed, summary, file, place] :
         {std::tuple{THookPrint::CourtsDetailed, THookPrint::CourtsSummary, u"Zeph_Courts.fr3"_s, u"Άρειος Πάγος"_s},
          std::tuple{THookPrint::CourtPickerDetailed, THookPrint::CourtPickerSummary, u"Vell_Courts.fr3"_s,
                     u"Άρειος Πάγος"_s},
          std::tuple{THookPrint::TaxOfficePickerDetailed, THookPrint::TaxOfficePickerSummary, u"Vell_TaxOff.fr3"_s,
                     u"Δ.Ο.Υ. Α Πατρών"_s},
          std::tuple{THookPrint::TaxOfficesDetailed, THookPrint::TaxOfficesSummary, u"Zeph_TaxOff.fr3"_s,
                     u"Δ.Ο.Υ. Α Πατρών"_s},
          std::tuple{THookPrint::LandRegistersDetailed, THookPrint::LandRegistersSummary, u"Vell_LandReg.fr3"_s,
                     u"Κτηματολογικό Γραφείο Αθηνών"_s}}) {
        // Both pages live in one template file, so the file name cannot tell them apart. The
        // detailed page is recognised by AnalCell0 and by its "Α/Α" column heading.
        QTest::newRow(qPrintable(file + u" detailed"_s)) << detailed << file << none << QStringList{u"AnalCell0"_s}
                                                         << QStringList{place, u"Α/Α"_s} << none;
        // The summary must print SimpleName and must not contain "Α/Α"; finding that heading would
        // mean the detailed page was laid out as well.
        QTest::newRow(qPrintable(file + u" summary"_s)) << summary << file << none << QStringList{u"SimpleName"_s}
                                                        << QStringList{place} << QStringList{u"Α/Α"_s};
    }
    // The second expected text checks that a movable holiday is printed with its distance from
    // Easter in words.
    QTest::newRow("holiday definitions") << THookPrint::HolidayDefinitions << u"Vell_HolDef.fr3"_s << none
                                         << QStringList{u"DescrMemo"_s}
                                         << QStringList{u"Δευτέρα του Πάσχα"_s, u"1 μέρα μετά το Πάσχα"_s} << none;
    // The totals of the worksheet, and the periods of the detailed prints.
    const QStringList interestTotals{u"TokizMemo"_s, u"MhTokizMemo"_s, u"TokoiMemo"_s, u"OfeilhsMemo"_s,
                                     u"KatabolonMemo"_s};
    // Required only in the prints with details; in the others these memo names are not looked for.
    const QStringList periods{u"PeriodAmountMemo"_s, u"PeriodInterestMemo"_s};
    // The expected amounts are the debt of 10000 and the payment of 2000 that
    // openInterestWorksheet enters, in Greek format.
    QTest::newRow("Zeph_ComplexTokoi") << THookPrint::Interest << u"Zeph_ComplexTokoi.fr3"_s << interestTotals << none
                                       << QStringList{u"10.000,00"_s, u"2.000,00"_s} << none;
    QTest::newRow("Zeph_ComplexTokoi_w_Details")
        << THookPrint::InterestWithDetails << u"Zeph_ComplexTokoi_w_Details.fr3"_s << interestTotals + periods << none
        << QStringList{u"10.000,00"_s} << none;
    QTest::newRow("Zeph_ComplexTokoi_Auto") << THookPrint::InterestByDate << u"Zeph_ComplexTokoi_Auto.fr3"_s
                                            << interestTotals << none << QStringList{u"10.000,00"_s} << none;
    QTest::newRow("Zeph_ComplexTokoi_Auto_w_Details")
        << THookPrint::InterestByDateWithDetails << u"Zeph_ComplexTokoi_Auto_w_Details.fr3"_s
        << interestTotals + periods << none << QStringList{u"10.000,00"_s} << none;
    // The list must show a posted item's code, its recipient and a place in words.
    QTest::newRow("Zeph_ELTA_List") << THookPrint::EltaList << u"Zeph_ELTA_List.fr3"_s << none
                                    << QStringList{u"ListName"_s, u"ListPlace"_s}
                                    << QStringList{Elta_MakeCode(u"RE"_s, 1000), u"Παναγιώτη Σταυρόπουλου"_s} << none;
    // capturePrint skips barcode objects, so these codes must also be printed as readable text on
    // the labels.
    QTest::newRow("Zeph_ELTA_Labels") << THookPrint::EltaLabels << u"Zeph_ELTA_Labels.fr3"_s << none << none
                                      << QStringList{Elta_MakeCode(u"RE"_s, 1002), Elta_MakeCode(u"RE"_s, 1003)}
                                      << none;
    QTest::newRow("OneKthmaDecl") << THookPrint::PropertyDeclaration << u"OneKthmaDecl.fr3"_s << none << none
                                  << QStringList{u"ΠΑΠΑΝΑΣΤΑΣΙΟΥ"_s} << none;
    // The fee must be a Greek amount with two decimals and the owners must be printed by name.
    QTest::newRow("OneKthmaPay") << THookPrint::PropertyPayment << u"OneKthmaPay.fr3"_s
                                 << QStringList{u"FeeValue"_s} << QStringList{u"OwnersValue"_s}
                                 << QStringList{u"4 1 2 2 1"_s, u"Αναστασίου Μαρία"_s} << none;
    QTest::newRow("holiday calendar") << THookPrint::HolidayCalendar << u"Vell_HolCalendar.fr3"_s << none
                                      << QStringList{u"DescrMemo"_s, u"DateMemo"_s} << QStringList{u"Πρωτοχρονιά"_s}
                                      << none;
}

// A debt and a payment in the years of the demo office's rates.
TMTokoiPlF *TestShippedReports::openInterestWorksheet(bool byDate, bool details)
{
    // Fills two lines and sets the boxes that choose the template: byDate selects the Auto
    // templates and details those with the periods of each line.
    Vell_ShowMTokoiPlus();
    // The worksheet is looked up under key 1, unlike the registers, whose key is 0.
    auto *window = qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1));
    if (!window)
        return nullptr;
    for (const auto &[line, debt, payment, start] : {std::tuple{1, u"10000"_s, QString(), u"01/10/2024"_s},
                                                     std::tuple{2, QString(), u"2000"_s, u"01/01/2025"_s}}) {
        window->SetCellText(line, TMTokoiPlF::ColCounts, u"Ν"_s);
        window->SetCellText(line, TMTokoiPlF::ColBears, u"Ν"_s);
        window->SetCellText(line, TMTokoiPlF::ColDebt, debt);
        window->SetCellText(line, TMTokoiPlF::ColPayment, payment);
        window->SetCellText(line, TMTokoiPlF::ColStart, start);
        window->SetCellText(line, TMTokoiPlF::ColEnd, u"31/03/2025"_s);
    }
    // The three boxes are set in both directions, so a row does not inherit the state the
    // worksheet opens with.
    setTicked(*window->UseDecOn, true);
    setTicked(*window->AutoCurrOn, byDate);
    setTicked(*window->AnalB, details);
    return window;
}

// Four label templates: the two windows, each with and without its additional box.
void TestShippedReports::labelsReadAsExpected_data()
{
    QTest::addColumn<TPrintWindow>("window");
    QTest::addColumn<bool>("extra"); // the barcode of a case, the ID of a person
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    const QString customer = u"Πελ: (1) Παπαδόπουλος Νικόλαος"_s;
    // The line breaks belong to the expectation: name, street and postal code with city must
    // follow one another in this order.
    const QString address = u"Παπαδόπουλος Νικόλαος\nΠατησίων 112\n11257 Αθήνα"_s;
    // Ticking the box changes the template but not the text expected of it, so both rows of a
    // window share one value.
    QTest::newRow("CaseLabels") << TPrintWindow::Cases << false << u"CaseLabels.fr3"_s << customer;
    QTest::newRow("CaseLabelswithBarCode") << TPrintWindow::Cases << true << u"CaseLabelswithBarCode.fr3"_s
                                           << customer;
    QTest::newRow("PersonLabels") << TPrintWindow::Customers << false << u"PersonLabels.fr3"_s << address;
    QTest::newRow("PersonLabelswithID") << TPrintWindow::Customers << true << u"PersonLabelswithID.fr3"_s
                                        << address;
}

// Prints the labels of a window from its label page. The report kind is not chosen here, so open()
// is enough and openOnKind is not needed.
void TestShippedReports::labelsReadAsExpected()
{
    QFETCH(TPrintWindow, window);
    QFETCH(bool, extra);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    TOxalMessageRecorder messages;
    TVell_PrExF *print = open(window);
    QVERIFY(print);
    print->show();
    QVERIFY(QTest::qWaitForWindowExposed(print));
    // The page is found by its widget and not by a fixed number, so a change in the order of the
    // tabs does not disturb the test.
    QTest::mouseClick(print->PGType->tabBar(), Qt::LeftButton, {},
                      print->PGType->tabBar()->tabRect(print->PGType->indexOf(print->PageLab)).center());
    // The additional box has another object name in each window, so it is looked up by name inside
    // the label page.
    auto *extraBox = print->PageLab->findChild<QCheckBox *>(window == TPrintWindow::Cases ? u"BarCodeAlsoOn"_s
                                                                                          : u"IDAlsoOn"_s);
    auto *printButton = print->PageLab->findChild<QPushButton *>(u"PrintEtikB"_s);
    QVERIFY(extraBox && printButton);
    // The button belongs to a page that has just been selected; it must be visible before it can
    // be clicked.
    QTRY_VERIFY_WITH_TIMEOUT(printButton->isVisible(), 60000);
    setTicked(*extraBox, extra);
    // The cases of the set; a person without a label text by name and address.
    QString labels;
    // Only one of the two casts can succeed, as the window is either the cases' or the persons'.
    // The label file name is read after the boxes are set, since they decide it.
    if (auto *cases = qobject_cast<TprYpothF *>(print)) {
        QTest::mouseClick(cases->CurrentDataOn, Qt::LeftButton, {}, QPoint(4, cases->CurrentDataOn->height() / 2));
        labels = cases->CaseLabel.ReportFName;
    }
    if (auto *persons = qobject_cast<TPEPersF *>(print)) {
        setTicked(*persons->FillLabelOn, true);
        labels = persons->PersLabel.ReportFName;
    }
    // Stops a print of the wrong template before it starts. The name is still empty if neither
    // cast succeeded, and that fails here too.
    QVERIFY2(labels.endsWith(u'/' + file), qPrintable(labels));
    QTest::mouseClick(printButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_printed.isEmpty() || !messages.messages().isEmpty(), 60000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    // MAINMEMO is listed as a name, so it must appear at least once and must hold words wherever
    // it is not empty.
    checkPrinted({}, {u"MAINMEMO"_s}, {shown}, {});
}

// Runs one print through the hook, then checks in turn that it ended without a message, that the
// right template was chosen and that its texts are as expected.
void TestShippedReports::hookPrintsReadAsExpected()
{
    QFETCH(THookPrint, print);
    QFETCH(QString, file);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    TOxalMessageRecorder messages;
    printThroughHook(print, messages);
    // A check that failed inside printThroughHook returned from there alone. Without this test the
    // row would go on and wait a full minute for a print that is not coming.
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!m_printed.isEmpty() || !messages.messages().isEmpty(), 60000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    // The choices made in the window show here: the boxes of the interest worksheet or the counted
    // print lead to different files.
    QVERIFY2(m_hookedFile.endsWith(u'/' + file), qPrintable(m_hookedFile));
    checkPrinted(amounts, names, shown, absent);
}

// Builds one row for each document template. The expected value is kept as a query and run in the
// test, so it follows the demo office's data instead of repeating it.
void TestShippedReports::documentTemplatesFillWithTheOfficeData_data()
{
    QTest::addColumn<TPrintWindow>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("workbook");
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("valueSql"); // one value of the office the document shows
    QTest::addColumn<QString>("option");   // the window's check box the template needs ticked

    // Returns the file code itself, and no row if the case is missing, so the test notices a
    // changed demo office.
    const QString fileCode = u"select YP_ARC1 from T_YPOTHES where YP_ARC1 = 'Α-101/2026'"_s;
    // Joined to the economic moves so that the person has something to total. There is no order in
    // the query, so whichever opponent it gives must be in the document.
    const QString opponent =
        u"select first 1 SY_LNAME from T_SYNALL join T_YPOTHES on YP_ANTI = SY_ID join T_ECONOM on EN_YPOTH = YP_ID"_s;
    const QString customer =
        u"select first 1 SY_LNAME from T_SYNALL join T_YPOTHES on YP_CUST = SY_ID join T_ECONOM on EN_YPOTH = YP_ID"_s;
    // Restricted to actions with a duration, because the time study documents are expected to show
    // a case on which time was recorded.
    const QString timedCase = u"select first 1 YP_ARC1 from T_YPOTHES join T_ENERG on EN_YPOTH = YP_ID where EN_DURATION > 0"_s;
    const QString timedHandler = u"select first 1 USR_NAME from T_USERS join T_ENERG on EN_USER = USR_ID where EN_DURATION > 0"_s;
    // The query that chose m_opponent is nested here, so the expected name is that of the person
    // whose window is open.
    const QString opponentsName = u"select SY_LNAME from T_SYNALL where SY_ID = (%1)"_s.arg(BusiestOpponent);
    const QString opponentsCase =
        u"select first 1 YP_ARC1 from T_YPOTHES join T_ECONOM on EN_YPOTH = YP_ID where YP_ANTI = (%1)"_s.arg(BusiestOpponent);
    // A line describes a Word template, an Excel template or both. They share window, kind,
    // heading and value, and an empty name means there is no such template in that line.
    const struct
    {
        TPrintWindow window;
        QString kind;
        QString word;
        QString workbook;
        QString heading;
        QString valueSql;
        // Defaults to empty, so that lines whose template needs no box ticked can leave it out.
        QString option = {};
    } kinds[] = {
        {TPrintWindow::Actions, u"0402"_s, u"WA0402_AMOUNTS"_s, u"EA0402_AMOUNTS"_s, u"ενεργειών με ποσά"_s, fileCode},
        {TPrintWindow::Actions, u"0403"_s, u"WA0403_DOCUMENTS"_s, u"EA0403_DOCUMENTS"_s,
         u"ενεργειών με τα έγγραφά τους"_s, fileCode},
        {TPrintWindow::Actions, u"0409"_s, u"WA0409_BYCASE"_s, u"EA0409_BYCASE"_s, u"Ενέργειες ανά υπόθεση"_s, fileCode},
        {TPrintWindow::Actions, u"0401"_s, QString(), u"EU0401_WEEK"_s, u"Οι ενέργειες της εβδομάδας"_s, fileCode},
        // The customers of the cases, and the history, come with the window's options.
        {TPrintWindow::Actions, u"0401"_s, u"WA0401_ENERG"_s, QString(), u"Κατάλογος Ενεργειών"_s, customer,
         u"CasesAlsoOn"_s},
        {TPrintWindow::Actions, u"0401"_s, QString(), u"EA0401_ENERG"_s, u"Κατάλογος ενεργειών"_s, fileCode},
        {TPrintWindow::Actions, u"0401"_s, u"WA0401_HISTORY"_s, QString(),
         u"Ενέργειες με το Ιστορικό της Υπόθεσής τους"_s, fileCode, u"MoreOn"_s},
        {TPrintWindow::Cases, u"0201"_s, u"WA0201_CASES"_s, QString(), u"Κατάλογος Υποθέσεων"_s, fileCode},
        {TPrintWindow::Cases, u"0201"_s, QString(), u"EA0201_CASES"_s, u"Κατάλογος υποθέσεων"_s, fileCode},
        {TPrintWindow::Cases, u"0205"_s, u"WA0205_CASES"_s, QString(), u"Υποθέσεις και Ενέργειες"_s, fileCode},
        {TPrintWindow::Cases, u"0205"_s, QString(), u"EA0205_CASEACTIONS"_s, u"Υποθέσεις με τις ενέργειές τους"_s,
         fileCode},
        {TPrintWindow::Customers, u"0501"_s, u"WA0501_LIST"_s, QString(), u"Κατάλογος Συναλλασσομένων"_s, customer},
        {TPrintWindow::Customers, u"0501"_s, QString(), u"EA0501_LIST"_s, u"Κατάλογος συναλλασσομένων"_s, customer},
        {TPrintWindow::CustomerTotals, u"0551"_s, u"WA0551_CUSTECO"_s, QString(), u"Οικονομικά στοιχεία κατά πελάτη"_s,
         customer},
        {TPrintWindow::Opponents, u"0581"_s, u"WA0581_DEBTORS"_s, QString(), u"Κατάλογος Οφειλετών"_s,
         u"select first 1 SY_LNAME from T_SYNALL where SY_KIND = 2 order by SY_ID"_s},
        {TPrintWindow::Customer, u"0311"_s, u"WA0311_PERSON"_s, QString(), u"Καρτέλα Συναλλασσομένου"_s,
         u"select SY_LNAME from T_SYNALL join T_YPOTHES on YP_CUST = SY_ID where YP_ARC1 = 'Α-101/2026'"_s},
        {TPrintWindow::Customer, u"0312"_s, u"WA0312_MOVES"_s, QString(), u"Οικονομικές Κινήσεις Πελάτη κατά Υπόθεση"_s,
         fileCode},
        {TPrintWindow::Customer, u"0313"_s, u"WA0313_MOVES"_s, QString(),
         u"Οικονομικές Κινήσεις Πελάτη κατά Ημερομηνία"_s, fileCode},
        {TPrintWindow::Customer, u"0324"_s, u"WA0324_CASES"_s, QString(), u"Υποθέσεις Πελάτη"_s, fileCode},
        {TPrintWindow::Case, u"0111"_s, u"WA0111_CASE"_s, QString(), u"Καρτέλα Υπόθεσης"_s, fileCode},
        {TPrintWindow::Case, u"0111"_s, QString(), u"EA0111_CASE"_s, u"Θέμα: Αγωγή αποζημίωσης από τροχαίο"_s, fileCode},
        {TPrintWindow::Case, u"0111"_s, u"WU0111_COVER"_s, QString(), u"Φάκελος Α-101/2026"_s, fileCode},
        {TPrintWindow::Opponent, u"0342"_s, u"WA0342_MOVES"_s, QString(), u"Οικονομικές Κινήσεις Αντιδίκου κατά Υπόθεση"_s,
         opponentsCase},
        {TPrintWindow::CustomerTotals, u"0551"_s, QString(), u"EA0551_CUSTECO"_s,
         u"Οικονομικά στοιχεία κατά πελάτη"_s, customer},
        {TPrintWindow::CustomerTotals, u"0552"_s, u"WA0552_ANTIECO"_s, u"EA0552_ANTIECO"_s,
         u"Οικονομικά στοιχεία κατά αντίδικο"_s, opponent},
        {TPrintWindow::Opponent, u"0341"_s, u"WA0341_PERSON"_s, QString(), u"Καρτέλα Αντιδίκου"_s, opponentsName},
        {TPrintWindow::Opponent, u"0343"_s, u"WA0343_MOVES"_s, QString(), u"Οικονομικές Κινήσεις Αντιδίκου"_s,
         opponentsCase},
        {TPrintWindow::Opponent, u"0354"_s, u"WA0354_CASES"_s, QString(), u"Υποθέσεις Αντιδίκου"_s, opponentsCase},
        {TPrintWindow::Opponents, u"0511"_s, u"WA0511_OPPONENTS"_s, u"EA0511_OPPONENTS"_s,
         u"Κατάλογος αντιδίκων"_s, u"select first 1 SY_LNAME from T_SYNALL where SY_KIND = 2 order by SY_ID"_s},
        {TPrintWindow::Opponents, u"0581"_s, QString(), u"EA0581_DEBTORS"_s, u"Κατάλογος οφειλετών"_s,
         u"select first 1 SY_LNAME from T_SYNALL where SY_KIND = 2 order by SY_ID"_s},
        {TPrintWindow::OtherPersons, u"0521"_s, u"WA0521_OTHERS"_s, u"EA0521_OTHERS"_s,
         u"Κατάλογος λοιπών καταχωρημένων"_s,
         u"select first 1 SY_LNAME from T_SYNALL where SY_KIND = 8 order by SY_ID"_s},
        {TPrintWindow::WorkTimes, u"0562"_s, u"WA0562_WORKTIMES"_s, u"EA0562_WORKTIMES"_s,
         u"Απασχόληση χειριστών κατά πελάτη και υπόθεση"_s, timedHandler},
        {TPrintWindow::WorkTimes, u"0563"_s, u"WA0563_CUSTCASES"_s, u"EA0563_CUSTCASES"_s,
         u"Απασχόληση κατά πελάτη και υπόθεση"_s, timedCase},
    };
    // Each line becomes one or two rows: the one for kind 0402 gives WA0402_AMOUNTS and
    // EA0402_AMOUNTS, while a line with one name gives a single row.
    for (const auto &entry : kinds) {
        for (const bool workbook : {false, true}) {
            const QString templ = workbook ? entry.workbook : entry.word;
            if (!templ.isEmpty())
                QTest::newRow(qPrintable(templ)) << entry.window << entry.kind << workbook << templ << entry.heading
                                                 << entry.valueSql << entry.option;
        }
    }
}

// Every text of the document as its reader gives it: LibreOffice for Word,
// the workbook reader for Excel.
QString TestShippedReports::documentText(TVell_PrExF &print, bool workbook)
{
    // The Word file is read through LibreOffice, so the text is what another program makes of the
    // document and not what the writer put in.
    if (!workbook) {
        QString error;
        const QString text = textAsLibreOfficeReadsIt(print.wrep->OutFile(), &error);
        return error.isEmpty() ? text : error;
    }
    TOxalWorkbook book;
    QString error;
    if (!Oxal_ReadWorkbook(print.ExOutFile, book, error))
        return error;
    QStringList texts;
    // Rows and columns count from 1 and the last ones are included; cell() takes the column before
    // the row.
    for (const TOxalWorkbookSheet &sheet : std::as_const(book.sheets))
        for (int row = 1; row <= sheet.lastRow(); ++row)
            for (int column = 1; column <= sheet.lastColumn(); ++column)
                texts << sheet.cell(column, row).text;
    return texts.join(u'\n');
}

// Chooses kind, page and template in the window, makes the document and reads it back from disk.
// The same steps serve Word and Excel, with page, button and output path chosen by the workbook
// flag.
void TestShippedReports::documentTemplatesFillWithTheOfficeData()
{
    QFETCH(TPrintWindow, window);
    QFETCH(QString, kind);
    QFETCH(bool, workbook);
    QFETCH(QString, templ);
    QFETCH(QString, heading);
    QFETCH(QString, valueSql);
    QFETCH(QString, option);
    // Only the Word rows need LibreOffice; the Excel rows run without it.
    if (!workbook && QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    const TavrionOfficeLocale office;
    TOxalMessageRecorder messages;
    TVell_PrExF *print = openOnKind(window, kind);
    QVERIFY(print);
    // Windows without a report page keep no report code: the chosen kind is the list's.
    QTRY_VERIFY_WITH_TIMEOUT(print->LB->currentItem() && print->LB->currentItem()->text().startsWith(u'[' + kind + u']'),
                             60000);
    // Page and button must belong together, as the button is visible only while its own page is
    // selected.
    QWidget *page = workbook ? print->PageEx : print->PageDoc;
    QPushButton *make = workbook ? print->ExcelB : print->WordB;
    QTest::mouseClick(print->PGType->tabBar(), Qt::LeftButton, {},
                      print->PGType->tabBar()->tabRect(print->PGType->indexOf(page)).center());
    QTRY_VERIFY_WITH_TIMEOUT(make->isVisible(), 60000);
    // The template is selected by name after its page is open, and a template the window does not
    // offer fails here under its own name.
    QVERIFY2(workbook ? print->SelectExcelTemplate(templ) : print->SelectTemplate(templ), qPrintable(templ));
    if (!option.isEmpty()) {
        // The box is searched in the whole window by object name, so a renamed box fails with the
        // name that was looked for.
        auto *box = print->findChild<QCheckBox *>(option);
        QVERIFY2(box, qPrintable(option));
        setTicked(*box, true);
    }
    QTest::mouseClick(make, Qt::LeftButton);
    // Read anew at each call, because the window learns the path only when the document is made.
    const auto made = [&] { return workbook ? print->ExOutFile : print->wrep->OutFile(); };
    // A path alone is not enough: the file must also exist before it can be read. A message ends
    // the wait as well.
    QTRY_VERIFY_WITH_TIMEOUT((!made().isEmpty() && QFile::exists(made())) || !messages.messages().isEmpty(), 60000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    const TOxalTableImage value = m_office.query(valueSql);
    // Without a row there is no value to look for, so a query that finds nothing fails the test
    // before the document is compared.
    QVERIFY(!value.rows.isEmpty());
    checkDocumentText(documentText(*print, workbook), heading, value.rows.at(0).at(0).toString());
}

// The checks common to the Word and Excel documents. As with checkPrinted, a failure returns from
// here alone.
void TestShippedReports::checkDocumentText(const QString &text, const QString &heading, const QString &value)
{
    QVERIFY2(text.contains(heading), qPrintable(text));
    // A backslash or "<#" anywhere in the text counts as a field left unfilled, so a value of the
    // office that contains one of them would fail the document too.
    for (const QString &marker : {u"\\"_s, u"<#"_s})
        QVERIFY2(!text.contains(marker), qPrintable(text));
    // "46317,00" is caught, while "46.317,00" passes because the digits after the dot are too few
    // to match. A year such as 2024 passes when no comma and two decimals follow it.
    QVERIFY2(!UngroupedAmount.match(text).hasMatch(), qPrintable(UngroupedAmount.match(text).captured() + u" in\n"_s + text));
    // An empty value is contained in any text and would prove nothing, so the queries should pick
    // fields that are filled.
    QVERIFY2(text.contains(value), qPrintable(value + u" not in\n"_s + text));
}

// The absent texts tell the four templates apart: "επιτόκιο" belongs to the detailed ones and
// "δρχ." to those by date.
void TestShippedReports::interestDocumentsFillWithTheWorksheet_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("absent");
    // The details give each line's periods with their rates, the templates by
    // date the amounts in drachmas too.
    QTest::newRow("Zeph_ComplexTokoi") << false << false << u"Τοκιζόμενα ποσά: 8.000,00"_s
                                       << QStringList{u"επιτόκιο"_s, u"δρχ."_s};
    // The first period runs from 1 October to 31 December 2024, 92 days: 10.000 × 12,25% × 92 /
    // 365 = 308,767, printed as 308,77. A year of 366 days would give 307,92.
    QTest::newRow("Zeph_ComplexTokoi_w_Details") << false << true << u"επιτόκιο 12,25%: 308,77"_s
                                                 << QStringList{u"δρχ."_s};
    // The fixed rate of 340,75 drachmas to the euro gives 10.000 × 340,75 = 3.407.500.
    QTest::newRow("Zeph_ComplexTokoi_Auto") << true << false << u"ποσό 10.000,00 € (3.407.500 δρχ.)"_s
                                            << QStringList{u"επιτόκιο"_s};
    // The drachmas come from the interest before rounding: 308,7671 × 340,75 is 105.212, whereas
    // the printed 308,77 would give 105.213.
    QTest::newRow("Zeph_ComplexTokoi_Auto_w_Details") << true << true << u"308,77 (105.212 δρχ.)"_s << QStringList();
}

// The worksheet's Word document, caught where the shell would open it.
void TestShippedReports::interestDocumentsFillWithTheWorksheet()
{
    QFETCH(bool, byDate);
    QFETCH(bool, details);
    QFETCH(QString, shown);
    QFETCH(QStringList, absent);
    // Each interest document is a Word file, so the whole row is skipped without LibreOffice.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    const TavrionOfficeLocale office;
    TOxalMessageRecorder messages;
    // Must exist before the document is requested, otherwise the file URL would go to the
    // desktop's own program and the test would wait in vain.
    TOpenedDocuments opened;
    TMTokoiPlF *window = openInterestWorksheet(byDate, details);
    QVERIFY(window);
    window->ToWordL->trigger();
    // The document reaches the test through the URL handler, so the list of opened files is what
    // shows that it is ready.
    QTRY_VERIFY_WITH_TIMEOUT(!opened.files.isEmpty() || !messages.messages().isEmpty(), 60000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(opened.files.first(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    checkDocumentText(text, u"Σύνθετος Υπολογισμός Τόκων"_s, u"10.000,00"_s);
    QVERIFY2(text.contains(shown), qPrintable(text));
    for (const QString &other : absent)
        QVERIFY2(!text.contains(other), qPrintable(other + u" in\n"_s + text));
}

// One amount over the demo office's rates, its periods in the document.
void TestShippedReports::singleAmountInterestFillsItsDocument()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    const TavrionOfficeLocale office;
    TOxalMessageRecorder messages;
    TOpenedDocuments opened;
    // This is the window for one amount, a different class from the worksheet with many lines used
    // above.
    Vell_ShowMTokoi();
    auto *window = qobject_cast<TMTokoiF *>(Find_WindowForm(TMTokoiF::WindowKind, 1));
    QVERIFY(window);
    // Expected in the document as "15.000,00", checked at the end.
    window->Oldvalue->SetValue(15000);
    // The dates span the turn of the year so that the interest falls into more than one period;
    // the first, 01.10.2024-31.12.2024, is looked for in the document.
    window->FromDate->SetDate(Oxal_FromQDate(QDate(2024, 10, 1)));
    window->UpDate->SetDate(Oxal_FromQDate(QDate(2025, 3, 31)));
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!opened.files.isEmpty() || !messages.messages().isEmpty(), 60000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(opened.files.first(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    checkDocumentText(text, u"Υπολογισμός Τόκων Yπερημερίας Μεμονωμένου Ποσού"_s, u"01.10.2024-31.12.2024"_s);
    QVERIFY2(text.contains(u"15.000,00"_s), qPrintable(text));
}

// The register's workbook through the shipped Vell_LandReg.xlsx: the
// offices by name, code and city.
void TestShippedReports::landRegistersWorkbookListsTheOffices()
{
    TOxalMessageRecorder messages;
    TOpenedDocuments opened;
    // Opens the register itself, not a picker; cleanup() discards it by the family's RegisterKind.
    Vell_ShowLandRegs();
    auto *window = qobject_cast<TMLandRegF *>(Find_WindowForm(Vell_LandRegsFamily().RegisterKind, 0));
    QVERIFY(window);
    window->ExpExcelL->trigger();
    // As with the Word documents, the workbook is caught where the shell would have opened it.
    QTRY_VERIFY_WITH_TIMEOUT(!opened.files.isEmpty() || !messages.messages().isEmpty(), 60000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(opened.files.first(), book, error), qPrintable(error));
    // The cells are kept as separate strings, so contains() below asks for a cell with exactly
    // that text and not for a piece of one, which is stricter than checkDocumentText.
    QStringList texts;
    for (const TOxalWorkbookSheet &sheet : std::as_const(book.sheets))
        for (int row = 1; row <= sheet.lastRow(); ++row)
            for (int column = 1; column <= sheet.lastColumn(); ++column)
                texts << sheet.cell(column, row).text;
    QVERIFY2(texts.contains(u"Αναφορά Υποθηκοφυλακείων / Κτηματολογικών Γραφείων"_s), qPrintable(texts.join(u'\n')));
    // Only offices with a code and a city qualify, so the three expected values are filled. The
    // order by id makes the first row the same on each run.
    const TOxalTableImage offices =
        m_office.query(u"select MPL_NAME, MPL_EXTCODE1, MPL_CITY from T_MPL where MPL_KIND = 4 and MPL_EXTCODE1 > '' and MPL_CITY > '' order by MPL_ID"_s);
    QVERIFY(!offices.rows.isEmpty());
    // Only the first office is compared, by its name, code and city. The values are trimmed
    // because a stored space at either end would spoil the comparison with a whole cell.
    for (const QVariant &value : offices.rows.at(0))
        QVERIFY2(texts.contains(value.toString().trimmed()), qPrintable(value.toString() + u" not in\n"_s + texts.join(u'\n')));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestShippedReports)
#include "tst_ShippedReports.moc"
