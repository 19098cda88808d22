// The ledger's long runs on the offscreen platform against a real server of
// the test office, behind a recording proxy: while each run goes, the user
// presses its command again and another command of the window, asks for the
// window again from the menu and tries to close it. Each run then did what
// one run does, once, and the window's commands are as they were. The prints
// are kept by the report hook or the window's own print, the documents and
// workbooks counted in the temporary folder.

#include "InterestTestSupport.h"
#include "StudyTestSupport.h"

#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestTemplateFunctions.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AllLGMovesF.h>
#include <Vell_ApplInfo.h>
#include <Vell_CreateCustDebitsF.h>
#include <Vell_GetLGMovesF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_MTokoiPlus.h>
#include <Vell_PrExLgMovesF.h>
#include <Vell_ReportFunctions.h>
#include <Vell_ReportHooks.h>
#include <Vell_SetupLedger.h>
#include <Vell_StudApasx.h>
#include <Vell_StudCustEco.h>

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each data row becomes one TTestLongRun: a window, the command that starts its run, a rival
// command, a way to ask for the window again, a step that wipes the evidence and a function that
// sums it up as text. open() picks the builder, and inputMidRunIsDropped() hands the result with
// the expected text to Test_RunWithUserMidRun. The builders share the office, the desk, the proxy
// the desk connects through and the counters for reports and opened files. initTestCase() notes
// the highest document id before any row runs, because posted documents are later removed by
// comparing with it.
constexpr int LrCustomer = 33001;
constexpr int LrCase = 33011;
constexpr int LrAccount = 33101;
constexpr int LrFirstMove = 33021;
constexpr int LrMoves = 3;
constexpr int LrPeriod = 2;
// The seeded moves carry this category, and init() writes the same number into EcoEnTypes_ForLG.
// Change both through this constant, or the data and the setting no longer agree.
constexpr int LrExpenseType = 51;

// Two pairs of values share a builder, which swaps the starting and the rival command between
// them. A new value needs a case in open() and a row in the data function.
enum class TLedgerRun {
    ChargesSearch,
    ChargesPosting,
    WorksheetPrint,
    WorksheetWord,
    MovesList,
    LedgerPrint,
    CustomerStudyPrint,
    WorkStudyPrint
};


} // namespace

// QTest::addColumn and QFETCH need the type known to QMetaType. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TLedgerRun)

class TestLedgerLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void inputMidRunIsDropped_data();
    void inputMidRunIsDropped();

private:
    TTestLongRun open(TLedgerRun run);
    TTestLongRun charges(TLedgerRun run);
    TTestLongRun worksheet(TLedgerRun run);
    TTestLongRun movesList();
    TTestLongRun ledgerPrint();
    // Serves both study windows. Study must offer WindowKind, Prepare(), the list LB, the box
    // prevOn and the buttons PrintB and ExitB.
    template <class Study>
    TTestLongRun studyPrint(void (*show)(), int kindRow);
    int count(const QString &sql);
    QString requests() const;
    int temporaryFiles() const;

    // Declared ahead of the proxy and the desk, so it is destroyed after them: members go in
    // reverse order, and the desk talks to the proxy, which talks to the office.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Highest LD_ID before the first run; whatever lies above it was posted by a row of this test.
    // On an empty table max() gives one null row, which toInt() turns into 0, so all positive ids
    // count as posted.
    int m_lastDoc = 0;
    QTemporaryDir m_dir;
    TOpenedFiles m_opened;
    // Raised by the report holder that worksheet() installs, and set back to 0 by that run's
    // prepare step, so that it counts one run.
    int m_reports = 0;
};

void TestLedgerLongRuns::initTestCase()
{
    // Default-constructed QLocale objects use Greek formats from here on, whatever the settings of
    // the machine that runs the test.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // Account, customer, case and moves go in by this order, since each row names the one before:
    // SY_LGACC the account, YP_CUST the customer, EN_YPOTH the case.
    m_office.execute(u"insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR) "
                     "values (?, 'Πελάτης Εργασιών', '300591000000', 1, '+', 0)"_s, {LrAccount});
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_LGACC) "
                     "values (?, 1, 'Μακράς', 'Εργασίας', ?)"_s, {LrCustomer, LrAccount});
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_THEMA) values (?, ?, 'ΜΕ-1', 'Χρεώσεις')"_s,
                     {LrCase, LrCustomer});
    for (int move = LrFirstMove; move < LrFirstMove + LrMoves; ++move)
        m_office.execute(u"insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, "
                         "EN_STATUS, EN_MEMO, EN_DEBIT, EN_CREDIT, EN_CURRENCY, EN_LG) "
                         "values (?, 1, 1, ?, ?, 1, ?, '+', 'Κίνηση', 10, 0, 0, 0)"_s,
                         {move, LrExpenseType, LrCase, QDate(2026, 3, 2)});
    // The desk gets the proxy's port and not the office's, so what its windows ask for is
    // recorded. The rows above are inserted before the proxy exists and leave no trace in it.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-33"_s);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupLedger(*m_desk->info.Registry);
    m_lastDoc = count(u"select max(LD_ID) from T_LGDOCS"_s);
    // Leaves a single rate of kind 1, dated 1 January 2024. The worksheet's debt starts later, on
    // 1 October 2024, so no change of rate falls inside it.
    m_office.execute(u"delete from Tokoi where kind = 1"_s);
    m_office.execute(u"insert into Tokoi (kind, hmer, posos) values (1, '2024-01-01', 8)"_s);
    // File links that the program opens arrive at m_opened and no outside application starts. The
    // worksheet's run counts them as "opened".
    QDesktopServices::setUrlHandler(u"file"_s, &m_opened, "open");
    // The functions the studies' reports call.
    Test_FillTemplateFunctions(*m_desk->globals);
    TDEP_FR4Functions::Register();
}

void TestLedgerLongRuns::cleanupTestCase()
{
    // Qt keeps a plain pointer to m_opened, which dies with the test object, so the handler is
    // taken off first.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    m_desk.reset();
}

// Runs before each data row. Period, move types and templates are set afresh, and a new recorder
// starts empty, so a row does not see the messages of the row before.
void TestLedgerLongRuns::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_desk->info.LG_Info->LG_Curr_Period = LrPeriod;
    m_desk->info.LG_Info->EcoEnTypes_ForLG = QString::number(LrExpenseType);
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    StudyTest::useDemoTemplates(*m_desk->globals, m_dir.path());
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// The documents go with their lines, which frees their moves.
void TestLedgerLongRuns::cleanup()
{
    // The holder captures this test and would go on counting in the rows that follow.
    m_desk->info.Holders_Info.ShowReport_Holder = nullptr;
    // The windows go while the recorder still stands, so a message raised on their way out is
    // recorded too.
    Test_DiscardWindowsOfKinds({TCreateCustDebitsF::WindowKind, TMTokoiPlF::WindowKind, TGetLGMovesF::WindowKind,
                                TAll_LGMovesF::WindowKind, TPrExLgMovesF::WindowKind, TStudCustEcoF::WindowKind,
                                TStudApasxF::WindowKind});
    m_messages.reset();
    m_office.execute(u"delete from T_LGDOCS where LD_ID > ?"_s, {m_lastDoc});
}

// Reads the first column of the first row. A result without rows gives -1, which cannot be
// mistaken for a real count of 0.
int TestLedgerLongRuns::count(const QString &sql)
{
    const TOxalTableImage rows = m_office.query(sql);
    return rows.rows.isEmpty() ? -1 : rows.rows.first().first().toInt();
}

// Counts requests of all kinds since the last clear() of the proxy; the charges runs ask the proxy
// for one kind instead.
QString TestLedgerLongRuns::requests() const
{
    return u"requests %1"_s.arg(m_proxy->requests().size());
}

// Only plain files at the top of the folder count; a subfolder and what it holds do not.
int TestLedgerLongRuns::temporaryFiles() const
{
    return int(QDir(m_dir.path()).entryList(QDir::Files).size());
}

TTestLongRun TestLedgerLongRuns::open(TLedgerRun run)
{
    switch (run) {
    case TLedgerRun::ChargesSearch:
    case TLedgerRun::ChargesPosting: return charges(run);
    case TLedgerRun::WorksheetPrint:
    case TLedgerRun::WorksheetWord: return worksheet(run);
    case TLedgerRun::MovesList: return movesList();
    case TLedgerRun::LedgerPrint: return ledgerPrint();
    case TLedgerRun::CustomerStudyPrint: return studyPrint<TStudCustEcoF>(&Vell_ShowStudCustEco, 0);
    case TLedgerRun::WorkStudyPrint: return studyPrint<TStudApasxF>(&Vell_ShowStudyApasx, 1);
    }
    // Reached only by a value outside the enumeration. The builders give the same empty record
    // when their window did not open.
    return {};
}

// Both charges rows use one window with SearchL and CreateL exchanged: the command that starts one
// run is the rival of the other.
TTestLongRun TestLedgerLongRuns::charges(TLedgerRun run)
{
    Vell_ShowCreateCustDebits();
    auto *window = Test_ShownWindow<TCreateCustDebitsF>();
    if (!window)
        return {};
    // The test's own customer, as the customer picker leaves him.
    window->CustomerID = LrCustomer;
    window->CustomerRB->setChecked(true);
    window->RemarkEd->setText(u"Χρεώσεις"_s);
    window->ChargeDateEd->SetDate(Oxal_FromQDate(window->PeriodStart));
    TTestLongRun test;
    test.window = window;
    test.showAgain = [] { Vell_ShowCreateCustDebits(); };
    // The lines are counted in the database by case, apart from the window's own tally, so lines
    // posted twice would show as more than 3.
    const QString lines = u"select count(*) from T_LGMOVES where LM_YPOTH = %1"_s.arg(LrCase);
    if (run == TLedgerRun::ChargesSearch) {
        test.start = window->SearchL;
        test.other = window->CreateL;
        test.prepare = [this] { m_proxy->clear(); };
        // A second search would still find 3 moves, so the count alone proves nothing; the number
        // of opened queries would rise from 1 to 2.
        test.produced = [this, window] {
            return u"reads %1, found %2"_s.arg(m_proxy->requests(OxalFunction::QueryOpen).size())
                .arg(window->SelQ->recordCount());
        };
        return test;
    }
    test.start = window->CreateL;
    test.other = window->SearchL;
    // The order matters. Documents of an earlier posting are deleted first, which frees the three
    // moves; the search then brings them into the window; the proxy is cleared last, so that the
    // search is not counted with the posting.
    test.prepare = [this, window] {
        m_office.execute(u"delete from T_LGDOCS where LD_ID > ?"_s, {m_lastDoc});
        TTestLongRunProbe::pressCommand(window, window->SearchL);
        m_proxy->clear();
    };
    test.produced = [this, window, lines] {
        return u"writes %1, lines %2, inserted %3, updated %4"_s.arg(m_proxy->requests(OxalFunction::Resolve).size())
            .arg(count(lines))
            .arg(window->Inserted)
            .arg(window->Updated);
    };
    return test;
}

// One debt over two quarters, its prints kept by the report hook, its
// documents written to the temporary folder from the shipped templates.
TTestLongRun TestLedgerLongRuns::worksheet(TLedgerRun run)
{
    // The test needs TAVRION_SOURCE_DIR. Unset, it reads as empty and the paths below begin at
    // /schema/demo/.
    const QString shipped = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/"_s;
    TFiles_Info &files = *m_desk->info.FilesInfo;
    files.RtfTempl_Path = shipped + u"TemplatesRtf/"_s;
    files.Report_path = shipped + u"Reports/"_s;
    // The request is counted and nothing else is done with it, which is why the print row expects
    // no documents and no opened files.
    m_desk->info.Holders_Info.ShowReport_Holder = [this](const TVell_ReportRequest &) { ++m_reports; };
    Vell_ShowMTokoiPlus();
    auto *window = qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1));
    if (!window)
        return {};
    const QList<std::pair<int, QString>> line{{TMTokoiPlF::ColCounts, u"Ν"_s},
                                              {TMTokoiPlF::ColBears, u"Ν"_s},
                                              {TMTokoiPlF::ColDebt, u"10000"_s},
                                              {TMTokoiPlF::ColStart, u"01/10/2024"_s},
                                              {TMTokoiPlF::ColEnd, u"31/03/2025"_s}};
    for (const auto &[column, text] : line)
        window->SetCellText(1, column, text);
    const bool print = run == TLedgerRun::WorksheetPrint;
    TTestLongRun test;
    test.window = window;
    test.start = print ? window->PrintL : window->ToWordL;
    test.other = print ? window->ToWordL : window->PrintL;
    // Another worksheet's file asked for: a worksheet mid-run keeps its lines.
    test.showAgain = [] { Vell_ShowMTokoiPlus(u"Άλλο.TO2"_s, u"Υπόθεση"_s); };
    // Files of an earlier run would be counted again, so the folder, the list of opened files and
    // the report counter all start empty. The worksheet's line stays.
    test.prepare = [this] {
        for (const QString &file : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(file));
        m_opened.files.clear();
        m_reports = 0;
    };
    // The line count is read after the run: 1 shows that asking for the other file did not replace
    // the worksheet's content.
    test.produced = [this, window] {
        return u"printed %1, documents %2, opened %3, lines %4"_s.arg(m_reports)
            .arg(temporaryFiles())
            .arg(m_opened.files.size())
            .arg(window->MaT->recordCount());
    };
    return test;
}

// The list of a search of every move: each search is pressed on the
// criteria, and loads the list once.
TTestLongRun TestLedgerLongRuns::movesList()
{
    Vell_ShowGetLGMoves();
    auto *criteria = qobject_cast<TGetLGMovesF *>(Find_WindowForm(TGetLGMovesF::WindowKind, 0));
    if (!criteria)
        return {};
    // The boxes are found by type and not by name, so a check box added to the criteria later is
    // cleared as well.
    for (QCheckBox *box : criteria->findChildren<QCheckBox *>())
        box->setChecked(false);
    // This first search brings up the list window that the run is watched on. Its requests are
    // wiped later by the prepare step.
    TTestLongRunProbe::pressButton(criteria->SearchB);
    auto *list = qobject_cast<TAll_LGMovesF *>(Find_WindowForm(TAll_LGMovesF::WindowKind, 0));
    if (!list)
        return {};
    TTestLongRun test;
    // The watched window is the list, while the starting button stands on the criteria window,
    // which therefore has to stay open.
    test.window = list;
    test.start = criteria->SearchB;
    test.other = list->DoReloadL;
    test.showAgain = [] { Vell_ShowAllLGMoves(); };
    test.prepare = [this] { m_proxy->clear(); };
    test.produced = [this, list] { return requests() + u", moves %1"_s.arg(list->VQ->recordCount()); };
    return test;
}

// The journal of three days, printed through the window's own print.
TTestLongRun TestLedgerLongRuns::ledgerPrint()
{
    using TPrinted = StudyTest::TPrintedStudy<TPrExLgMovesF>;
    // TPrinted carries the Prints counter read below. The window is created under the ordinary
    // WindowKind, which cleanup() also uses to discard it.
    auto *window = TOxalFormF::CreateMDI<TPrinted>(TPrExLgMovesF::WindowKind, 0, false, false);
    if (!window)
        return {};
    // Prepare() comes ahead of the settings below, so nothing it fills in can replace them.
    window->Prepare();
    window->show();
    window->prevOn->setChecked(false);
    window->LB->setCurrentRow(1);
    window->LogDateKindCB->setCurrentIndex(TPrExLgMovesF::LogDocumentDate);
    window->LogE->SetValues({Oxal_FromQDate(QDate(2026, 3, 10)), Oxal_FromQDate(QDate(2026, 3, 12)), oxalptBetween});
    TTestLongRun test;
    test.window = window;
    test.start = window->PrintB;
    // The rival command is the exit button: if its press got through, the window would be asked to
    // close in the middle of its print.
    test.other = window->ExitB;
    test.showAgain = [] { Vell_ShowPrExLGMoves(); };
    test.prepare = [this, window] {
        window->Prints = 0;
        m_proxy->clear();
    };
    test.produced = [this, window] { return u"printed %1, "_s.arg(window->Prints) + requests(); };
    return test;
}

// A study of the report kind in the list's row, printed through the window's
// own print.
template <class Study>
TTestLongRun TestLedgerLongRuns::studyPrint(void (*show)(), int kindRow)
{
    using TPrinted = StudyTest::TPrintedStudy<Study>;
    auto *window = TOxalFormF::CreateMDI<TPrinted>(Study::WindowKind, 1, false, false);
    if (!window)
        return {};
    window->Prepare();
    window->show();
    window->prevOn->setChecked(false);
    // open() passes row 0 for the customers' economics and row 1 for the work study.
    window->LB->setCurrentRow(kindRow);
    TTestLongRun test;
    test.window = window;
    test.start = window->PrintB;
    test.other = window->ExitB;
    test.showAgain = show;
    test.prepare = [this, window] {
        window->Prints = 0;
        m_proxy->clear();
    };
    test.produced = [this, window] { return u"printed %1, "_s.arg(window->Prints) + requests(); };
    return test;
}

void TestLedgerLongRuns::inputMidRunIsDropped_data()
{
    QTest::addColumn<TLedgerRun>("run");
    // The text follows the format in the matching builder's produced function, so wording, order
    // of numbers and builder change together.
    QTest::addColumn<QString>("oneRun");
    QTest::newRow("customer charges: the search") << TLedgerRun::ChargesSearch << u"reads 1, found 3"_s;
    QTest::newRow("customer charges: the posting") << TLedgerRun::ChargesPosting
                                                   << u"writes 1, lines 3, inserted 3, updated 0"_s;
    QTest::newRow("interest worksheet: the print") << TLedgerRun::WorksheetPrint
        << u"printed 1, documents 0, opened 0, lines 1"_s;
    QTest::newRow("interest worksheet: the Word document") << TLedgerRun::WorksheetWord
        << u"printed 0, documents 1, opened 1, lines 1"_s;
    // The 26 depends on the data in the test office. Documents posted by the charges row do not
    // add to it, because cleanup() deletes them after that row.
    QTest::newRow("ledger moves: the list's load") << TLedgerRun::MovesList
        << u"requests 1, moves 26"_s;
    QTest::newRow("ledger prints: the journal") << TLedgerRun::LedgerPrint
        << u"printed 1, requests 3"_s;
    QTest::newRow("customers' economics: the print") << TLedgerRun::CustomerStudyPrint
        << u"printed 1, requests 1"_s;
    QTest::newRow("work study: the print") << TLedgerRun::WorkStudyPrint
        << u"printed 1, requests 1"_s;
}

void TestLedgerLongRuns::inputMidRunIsDropped()
{
    QFETCH(TLedgerRun, run);
    QFETCH(QString, oneRun);
    TTestLongRun test = open(run);
    // The posting's own rule: its command waits for the next search.
    if (run == TLedgerRun::ChargesPosting)
        test.changedByRule = {u"CreateL (QAction): enabled shown -> disabled shown"_s,
                              u"Καταγραφή Αλλαγών (QToolButton): enabled shown -> disabled shown"_s};
    Test_RunWithUserMidRun(test, *m_messages, oneRun);
}

QTEST_MAIN(TestLedgerLongRuns)
#include "tst_LongRuns.moc"
