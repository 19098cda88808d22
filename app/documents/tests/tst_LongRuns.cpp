// The long runs of the documents' windows against the test office,
// offscreen, through a recording proxy: while each run goes on, the user
// presses its command again, presses another command of the window, asks
// for the window again through its route, and tries to close it, answering
// "Άκυρο"; the attached-files run also loses the list it reads, or is
// stopped. Each output is made once, on the data it started with, and the
// window's commands come back as they were.

#include "AttachedTestSupport.h"
#include "EltaTestSupport.h"
#include "PrExTestSupport.h"

#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_ApplLib.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_Report.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DikogEltaRep.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_EltaCode.h>
#include <Vell_PrAttachedbyShell.h>
#include <Vell_PrExAPerson.h>
#include <Vell_PrExCases.h>
#include <Vell_PrExEnerg.h>
#include <Vell_PrExPersons.h>
#include <Vell_ReportHooks.h>
#include <Vell_Routes.h>
#include <Vell_SetupDocuments.h>

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Asked when a window of the print, export or postal tests is closed during its run. Those tests
// expect it as their only message, so a changed wording in the windows must be changed here too.
// The attached-files windows refuse with a text of their own.
const QString CloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;
// Expected only in the attached-files row that ends by Stop, after the refusal of the close.
const QString StopQuestion = u"Είσθε σίγουροι για την διακοπή της Διαδικασίας;"_s;
// The demo customer whose own print the one-person rows make.
const QString OnePersonSql = u"select SY_ID from T_SYNALL where SY_AFM = '045123787'"_s;

// The print and the labels captured as PDF and counted.
class TCountedPrExCases : public TprYpothF
{
public:
    // Must be set before the first print, since capture() writes there without checking; open()
    // does it.
    QString PdfFile;
    // Counts calls, not successes: it goes up before the export, so a print whose export fails is
    // still counted.
    int Printed = 0;

protected:
    // Prints and labels share one counter. That is enough because a row makes only one of the two,
    // and anything above 1 means an output was made again.
    bool Print_Report(TOxalReport &report) override { return capture(report); }
    bool Show_Labels(TOxalReport &report) override { return capture(report); }

private:
    // Stands in for both the printer and the label output, so nothing reaches a real device, and
    // returns the export's own result to the window as the result of the print.
    bool capture(TOxalReport &report)
    {
        ++Printed;
        return report.ExportToPdf(PdfFile, QString(), QString());
    }
};

// A print window whose prints are captured as PDF and counted.
template <class Window>
class TCountedPrints : public Window
{
public:
    using Window::Window;
    // Set by openPrEx() before the window is handed to a test.
    QString PdfFile;
    int Printed = 0;

protected:
    // Counted before the export, as in the cases window, so that a second attempt shows even if it
    // fails.
    bool Print_Report(TOxalReport &report) override
    {
        ++Printed;
        return report.ExportToPdf(PdfFile, QString(), QString());
    }
};

// Which output a row makes: the page it is on, its button and the other
// button the user presses meanwhile.
enum class TCasesOutput { Print, Word, Excel, Labels };

// The print and export windows of persons, of actions and of one person.
enum class TPrExWindow { Persons, Actions, OnePerson };

// How a row of the attached-files window ends its run: by itself, by the
// calling list going away, or by Stop.
enum class TAttachedEnd { Finishes, ListClosed, Stopped };

} // namespace

// The declarations let addColumn and QFETCH carry the enums as values of the test tables. They
// need complete types and stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(TCasesOutput)
Q_DECLARE_METATYPE(TPrExWindow)
Q_DECLARE_METATYPE(TAttachedEnd)

class TestLongRuns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once, init and cleanup around each data row, and a function named
    // with _data ahead of the test it feeds.
    void initTestCase();
    void init();
    void cleanup();
    void casesOutputs_data();
    void casesOutputs();
    void printExportOutputs_data();
    void printExportOutputs();
    void attachedFiles_data();
    void attachedFiles();
    void postalPrints_data();
    void postalPrints();

private:
    TCountedPrExCases *open(int setId);
    int makeSet();
    // What an output left in the temporary folder or printed.
    int produced(const TCountedPrExCases &window, TCasesOutput output) const;
    // Meaningful for Word and Excel only; the other outputs are counted by the window.
    int filesMade(TCasesOutput output) const;
    // The print and export window of the row, open on a set of its own, and
    // the number of prints it captured.
    TVell_PrExF *openPrEx(TPrExWindow kind, std::function<int()> &printed);
    int firstIds(const QString &sql);
    // The pokes every row makes: its command again, another command, the
    // window asked for again, a close.
    QList<TTestLongRunProbe::Poke> usualPokes(QWidget *window, const std::function<void()> &startAgain,
                                              const std::function<void()> &another,
                                              const std::function<void()> &showAgain) const;

    // Members are destroyed in reverse order: the desk goes before the proxy it talks through, and
    // the proxy before the office behind it. Keep this order when adding members.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Replaced by init() for each row; assigning the new folder deletes the previous one with its
    // files.
    std::unique_ptr<QTemporaryDir> m_outputs;
    QTemporaryDir m_dir;
    // Raised before use, so the first set asks for 97801. It is not reset between rows, so no two
    // sets of a run ask for the same number.
    int m_nextSet = 97800;
    // Stays 0 until initTestCase finds the demo case; the sets and postal documents of the tests
    // are built on it.
    int m_demoCase = 0;
};

// The order matters: the proxy needs the port of a started office, and the desk is given the
// proxy's port, not the office's, so that the windows' requests are recorded. A failure here makes
// Qt Test skip the tests.
void TestLongRuns::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-01"_s);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupDocuments(*m_desk->info.Registry);
    m_demoCase = PrExTest::demoCase(m_office, u"Α-101/2026"_s);
    QVERIFY(m_demoCase > 0);
}

void TestLongRuns::init()
{
    // A folder of its own for each row's outputs, to count them.
    m_outputs = std::make_unique<QTemporaryDir>();
    // Must follow the new folder, since the outputs are directed to its path.
    PrExTest::useShippedTemplates(*m_desk->globals, m_outputs->path());
    m_proxy->clear();
}

// Runs after failed rows too. The windows are discarded because several are looked up by kind and
// id 0, and one left over from a failed row would be found by the next.
void TestLongRuns::cleanup()
{
    Test_DiscardWindowsOfKinds({TprYpothF::WindowKind, TPEPersF::WindowKind, TPrExEnergF::WindowKind,
                                TVellPrExAPersonF::WindowKind, VellKind_PrAttachedPrint, VellKind_PrAttachedCheck,
                                TDikogEltaRepF::WindowKind});
    Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder = nullptr;
    Vell_SetupDocuments(*m_desk->info.Registry);
}

// Makes a new set holding just the demo case, for the logged-in user. It is made directly at the
// office, so it does not appear among the requests the proxy records.
int TestLongRuns::makeSet()
{
    return PrExTest::makeCaseSet(m_office, ++m_nextSet, {m_demoCase}, User_Info->User_id);
}

// Opens the counting window in place of the usual one, under the usual kind, so that the route and
// Find_WindowForm meet this same window. Returns null if it can't be created.
TCountedPrExCases *TestLongRuns::open(int setId)
{
    auto *window = TOxalFormF::CreateMDI<TCountedPrExCases>(TprYpothF::WindowKind, 0, true, false);
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    // The PDF lies in the folder where the files are counted, but its extension matches neither
    // pattern of filesMade().
    window->PdfFile = m_outputs->filePath(u"cases.pdf"_s);
    window->Apply_Set(setId, nullptr);
    window->prevOn->setChecked(false);
    window->CurrentDataOn->setChecked(true);
    return window;
}

int TestLongRuns::filesMade(TCasesOutput output) const
{
    // Anything but Word is taken as a workbook, so callers must pass only Word or Excel. The
    // pattern for Word matches names ending in .doc and leaves out .docx.
    const QString pattern = output == TCasesOutput::Word ? u"*.doc"_s : u"*.xlsx"_s;
    return int(QDir(m_outputs->path()).entryList({pattern}, QDir::Files).size());
}

int TestLongRuns::produced(const TCountedPrExCases &window, TCasesOutput output) const
{
    // The cases are listed without a default, so that a compiler can warn when an output is added
    // to the enum and not handled here.
    switch (output) {
    case TCasesOutput::Word:
    case TCasesOutput::Excel:
        return filesMade(output);
    case TCasesOutput::Print:
    case TCasesOutput::Labels:
        break;
    }
    return window.Printed;
}

// Builds the four pokes in a fixed order, with the close last. The window is held as a plain
// pointer and must outlive the probe that runs them.
QList<TTestLongRunProbe::Poke> TestLongRuns::usualPokes(QWidget *window, const std::function<void()> &startAgain,
                                                       const std::function<void()> &another,
                                                       const std::function<void()> &showAgain) const
{
    return {{u"start again"_s, startAgain},
            {u"another command"_s, another},
            {u"the window asked for again"_s, showAgain},
            {u"close"_s, [window] { window->close(); }}};
}

void TestLongRuns::casesOutputs_data()
{
    // Each row pairs an output with the tab page that holds its button and with the one request
    // whose count shows a repeated fetch.
    QTest::addColumn<TCasesOutput>("output");
    QTest::addColumn<int>("page");
    // The request that fetches the output's cases: all details in one
    // request, the labels' cases alone.
    QTest::addColumn<QString>("fetch");
    QTest::newRow("print") << TCasesOutput::Print << int(TVell_PrExF::PagePrinter) << OxalFunction::MultiSql;
    QTest::newRow("Word document") << TCasesOutput::Word << int(TVell_PrExF::PageWord) << OxalFunction::MultiSql;
    QTest::newRow("workbook") << TCasesOutput::Excel << int(TVell_PrExF::PageExcel) << OxalFunction::MultiSql;
    QTest::newRow("labels") << TCasesOutput::Labels << int(TVell_PrExF::PageLabels) << OxalFunction::QueryOpen;
}

void TestLongRuns::casesOutputs()
{
    QFETCH(TCasesOutput, output);
    QFETCH(int, page);
    QFETCH(QString, fetch);
    const int set = makeSet();
    TCountedPrExCases *window = open(set);
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WA0201_CASES"_s));
    QVERIFY(window->SelectExcelTemplate(u"EA0201_CASES"_s));
    window->PGType->setCurrentIndex(page);
    const QMap<TCasesOutput, QPushButton *> buttons = {{TCasesOutput::Print, window->PrintB},
                                                       {TCasesOutput::Word, window->WordB},
                                                       {TCasesOutput::Excel, window->ExcelB},
                                                       {TCasesOutput::Labels, window->PrintEtikB}};
    QPushButton *start = buttons.value(output);
    // The other button must differ from the started one: Word's row presses Excel, and the print,
    // workbook and label rows press Word.
    QPushButton *other = output == TCasesOutput::Word ? window->ExcelB : window->WordB;
    // Taken before the start, with the page already chosen, so that the comparison at the end sees
    // only what the run left changed.
    const TTestCommandStates before(window);
    // A second set, so that a request for the window that took effect would show: if this row is
    // the first to run, the window holds the set asked for as 97801 and the route brings 97802.
    const int otherSet = makeSet();
    TOxalMessageRecorder messages;
    // One answer, for the one question expected from the close; it lets the run go on.
    messages.queueAnswer(1);
    // The probe must exist before the button is pressed, since it acts while the run is in
    // progress.
    TTestLongRunProbe probe(window, {
        {u"start again"_s, [start] { TTestLongRunProbe::pressButton(start); }},
        {u"another output"_s, [other] { TTestLongRunProbe::pressButton(other); }},
        {u"the window asked for again"_s,
         [otherSet] { Vell_Routes().Documents.Vell_ShowPrExCases.Run(QString(), otherSet, nullptr); }},
        {u"close"_s, [window] { window->close(); }},
    });
    // Drops the requests made while the window was opened and its templates chosen, so that the
    // count below belongs to the run alone.
    m_proxy->clear();
    TTestLongRunProbe::pressButton(start);
    // The press may return before the run is over, so the results are read only once the window is
    // no longer held.
    QTRY_VERIFY(!TOxalLongRun::Holds(window));
    // Without this and the count of pokes, a run that ended before anyone could disturb it would
    // pass without testing anything.
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    // The route must lead back to the same window, not put another in its place.
    QCOMPARE(Find_WindowForm(TprYpothF::WindowKind, 0), window);
    QVERIFY(window->isVisible());
    QCOMPARE(produced(*window, output), 1);
    QCOMPARE(m_proxy->requests(fetch).size(), 1);
    // Still the set from before the run: the route's other set was not taken over.
    QCOMPARE(window->SetArr[2].SetID, set);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, CloseQuestion);
    // An empty list means that no command differs from the state noted before the start.
    QCOMPARE(before.changedIn(window), QStringList());
}

// Gives the first column of the first row as a number, and 0 when the query finds nothing. It asks
// the office directly, so the proxy does not record it.
int TestLongRuns::firstIds(const QString &sql)
{
    const TOxalTableImage rows = m_office.query(sql);
    return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
}

// Persons and actions open as counting windows on a fresh set of one row; the one-person window
// opens through its route, as the user would open it. The counter is handed back as a function
// because the window types share no counting base.
TVell_PrExF *TestLongRuns::openPrEx(TPrExWindow kind, std::function<int()> &printed)
{
    const QString pdf = m_outputs->filePath(u"print.pdf"_s);
    const int user = User_Info->User_id;
    switch (kind) {
    case TPrExWindow::Persons: {
        auto *window = TOxalFormF::CreateMDI<TCountedPrints<TPEPersF>>(TPEPersF::WindowKind, 0, true, false);
        const int customer = firstIds(u"select first 1 SY_ID from T_SYNALL where SY_KIND = 1 order by SY_ID"_s);
        window->PdfFile = pdf;
        window->OpenDocument = false;
        window->Apply_KindAndSet(1, PrExTest::makeSet(m_office, ++m_nextSet, {customer}, user, 1, 1));
        window->prevOn->setChecked(false);
        // The guarded pointer gives -1 if the window has been destroyed, so the comparison with 1
        // fails instead of reading a dead object.
        printed = [window = QPointer(window)] { return window ? window->Printed : -1; };
        return window;
    }
    case TPrExWindow::Actions: {
        auto *window =
            TOxalFormF::CreateMDI<TCountedPrints<TPrExEnergF>>(TPrExEnergF::WindowKind, 0, true, false, true);
        const int action = firstIds(u"select first 1 EN_ID from T_ENERG order by EN_ID"_s);
        window->PdfFile = pdf;
        window->OpenDocument = false;
        window->Apply_Set(PrExTest::makeSet(m_office, ++m_nextSet, {action}, user, 7168, 1024));
        window->prevOn->setChecked(false);
        printed = [window = QPointer(window)] { return window ? window->Printed : -1; };
        return window;
    }
    // Handled below the switch, because this window is reached by its route and has no counting
    // subclass.
    case TPrExWindow::OnePerson:
        break;
    }
    const int customer = firstIds(OnePersonSql);
    Vell_Routes().Documents.Vell_ShowPrExAPerson.Run(QString(), customer);
    // This window is looked up by the customer's id, not by 0. The cast gives null if it did not
    // open, and the caller checks for that.
    auto *window = qobject_cast<TVellPrExAPersonF *>(Find_WindowForm(TVellPrExAPersonF::WindowKind, customer));
    if (window)
        window->OpenDocument = false;
    // No row prints from this window, so the counter has nothing to report.
    printed = [] { return 0; };
    return window;
}

void TestLongRuns::printExportOutputs_data()
{
    // The print rows leave the template empty, since only Word and Excel choose one.
    QTest::addColumn<TPrExWindow>("kind");
    QTest::addColumn<TCasesOutput>("output");
    QTest::addColumn<QString>("templ");
    QTest::newRow("persons' print") << TPrExWindow::Persons << TCasesOutput::Print << QString();
    QTest::newRow("persons' Word document") << TPrExWindow::Persons << TCasesOutput::Word << u"WA0501_LIST"_s;
    QTest::newRow("persons' workbook") << TPrExWindow::Persons << TCasesOutput::Excel << u"EA0501_LIST"_s;
    QTest::newRow("actions' print") << TPrExWindow::Actions << TCasesOutput::Print << QString();
    QTest::newRow("actions' Word document") << TPrExWindow::Actions << TCasesOutput::Word << u"WA0401_ENERG"_s;
    QTest::newRow("actions' workbook") << TPrExWindow::Actions << TCasesOutput::Excel << u"EA0401_ENERG"_s;
    QTest::newRow("one person's Word document") << TPrExWindow::OnePerson << TCasesOutput::Word
                                                << u"WA0311_PERSON"_s;
}

// Each output once, on the set the window had when it started: a second
// run would print again, write its document again or fetch its data again.
void TestLongRuns::printExportOutputs()
{
    QFETCH(TPrExWindow, kind);
    QFETCH(TCasesOutput, output);
    QFETCH(QString, templ);
    std::function<int()> printed;
    TVell_PrExF *window = openPrEx(kind, printed);
    QVERIFY(window);
    // Read before the run and compared after it, to show that the window kept its set although
    // another was asked for meanwhile.
    const QString setShown = window->SetEd->text();
    if (output == TCasesOutput::Word)
        QVERIFY(window->SelectTemplate(templ));
    if (output == TCasesOutput::Excel)
        QVERIFY(window->SelectExcelTemplate(templ));
    const QMap<TCasesOutput, QPushButton *> buttons = {
        {TCasesOutput::Print, window->PrintB}, {TCasesOutput::Word, window->WordB}, {TCasesOutput::Excel, window->ExcelB}};
    window->PGType->setCurrentIndex(output == TCasesOutput::Print  ? int(TVell_PrExF::PagePrinter)
                                    : output == TCasesOutput::Word ? int(TVell_PrExF::PageWord)
                                                                   : int(TVell_PrExF::PageExcel));
    QPushButton *start = buttons.value(output);
    QPushButton *other = output == TCasesOutput::Word ? window->ExcelB : window->WordB;
    const TTestCommandStates before(window);
    // Made before the proxy is cleared and directly at the office, so it can't disturb the count
    // of requests.
    const int otherSet = makeSet();
    TOxalMessageRecorder messages;
    messages.queueAnswer(1);
    const int onePerson = firstIds(OnePersonSql);
    // For persons it passes 2 where the window was opened with 1, and another set; for actions,
    // another set. For one person it passes the same customer, since another id would mean another
    // window.
    const auto showAgain = [kind, otherSet, onePerson] {
        const TVell_DocumentsRoutes &routes = Vell_Routes().Documents;
        if (kind == TPrExWindow::Persons)
            routes.Vell_ShowPrExPersons.Run(QString(), 2, otherSet);
        else if (kind == TPrExWindow::Actions)
            routes.Vell_ShowPrExEnerg.Run(QString(), otherSet, false);
        else
            routes.Vell_ShowPrExAPerson.Run(QString(), onePerson);
    };
    TTestLongRunProbe probe(window, usualPokes(
                                        window, [start] { TTestLongRunProbe::pressButton(start); },
                                        [other] { TTestLongRunProbe::pressButton(other); }, showAgain));
    m_proxy->clear();
    TTestLongRunProbe::pressButton(start);
    QTRY_VERIFY(!TOxalLongRun::Holds(window));
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    QVERIFY(window->isVisible());
    // A print is counted by the window and a document by the files in the row's folder; either way
    // a second run would give 2.
    QCOMPARE(output == TCasesOutput::Print ? printed() : filesMade(output), 1);
    // Here every output fetches its data with one QueryOpen, unlike the cases window, where only
    // the labels do.
    QCOMPARE(m_proxy->requests(OxalFunction::QueryOpen).size(), 1);
    QCOMPARE(window->SetEd->text(), setShown);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, CloseQuestion);
    QCOMPARE(before.changedIn(window), QStringList());
}

void TestLongRuns::attachedFiles_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<TAttachedEnd>("end");
    // The files the stand-in was asked to print.
    QTest::addColumn<int>("printed");
    QTest::addColumn<QString>("result");
    QTest::newRow("print to its end") << true << TAttachedEnd::Finishes << 3
                                      << u" Στάλθηκαν για Εκτύπωση <b>2</b> αρχεία!"
                                         "<br><FONT color=\"clRed\">Απέτυχε η αποστολή <b>1</b> αρχείων</FONT>"_s;
    QTest::newRow("print, list closed") << true << TAttachedEnd::ListClosed << 0
                                        << u" Στάλθηκαν για Εκτύπωση <b>0</b> αρχεία!"_s;
    QTest::newRow("print, stopped") << true << TAttachedEnd::Stopped << 0
                                    << u" Στάλθηκαν για Εκτύπωση <b>0</b> αρχεία!"_s;
    QTest::newRow("check, list closed") << false << TAttachedEnd::ListClosed << 0 << u" Ελέγθηκαν <b>0</b> αρχεία!"_s;
}

// The window refuses to close while it works; its run reads the calling
// list's rows and ends before the next row once that list is gone.
void TestLongRuns::attachedFiles()
{
    QFETCH(bool, print);
    QFETCH(TAttachedEnd, end);
    QFETCH(int, printed);
    QFETCH(QString, result);
    AttachedTest::TPrintStandIn standIn;
    QVERIFY(standIn.make(m_outputs->path()));
    standIn.use(Appl_Info->FilesInfo->Local_IniFName);
    QList<AttachedTest::TRow> rows;
    // Real files with a few bytes each, listed in this order with the numbers 1, 2 and 3.
    for (const QString &name : {u"a.pdf"_s, u"b.docx"_s, u"fails.pdf"_s}) {
        const QString path = m_outputs->filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Tavrion");
        rows.append({AttachedTest::Related, int(rows.size()) + 1, path});
    }
    // Held by a pointer so that a poke can destroy the list in the middle of the run.
    auto list = std::make_unique<AttachedTest::TList>(rows);
    const int kind = print ? VellKind_PrAttachedPrint : VellKind_PrAttachedCheck;
    TOxalMessageRecorder messages;
    // The refused close's message, then the question of Stop: "Ναί".
    messages.queueAnswer(1);
    messages.queueAnswer(2);
    // The window exists only while the handler runs, so what it shows is copied into these
    // variables and checked after the route returns.
    bool ran = false;
    bool inside = false;
    QStringList changed;
    QString shown;
    QString refusal;
    QStringList done;
    TTestWindowDriver::answer<TPrAttachedByShellF>(kind, [&](TPrAttachedByShellF *window) {
        // The driver's timer fires again at the run's steps.
        if (inside)
            return true;
        // Set before anything that handles events; otherwise the timer could start a second run
        // from within the first.
        inside = true;
        // Taken from the window itself, so the expected message follows its text.
        refusal = window->mess_FormCantBeClosed;
        QAction *start = print ? window->DoPrintAttachedL : window->CheckAttachedL;
        const TTestCommandStates before(window);
        // The other command here is the exit button. Only one refusal is expected in the end, the
        // one of the close, so the press on this button must add no message.
        QList<TTestLongRunProbe::Poke> pokes = usualPokes(
            window, [window, start] { TTestLongRunProbe::pressCommand(window, start); },
            [window] {
                for (QToolButton *button : window->findChildren<QToolButton *>())
                    if (button->defaultAction() == window->DoExitL)
                        TTestLongRunProbe::pressButton(button);
            },
            [print, &list] {
                const TVell_DocumentsRoutes &routes = Vell_Routes().Documents;
                (print ? routes.Vell_ShowPrAttachedPrint : routes.Vell_ShowPrAttachedCheck).Run(QString(), &list->form);
            });
        // Must come after the usual pokes: the one that asks for the window again reads the list's
        // form, which is gone once this has run.
        if (end == TAttachedEnd::ListClosed)
            pokes.append({u"the list closed"_s, [&list] { list.reset(); }});
        if (end == TAttachedEnd::Stopped)
            pokes.append({u"stop"_s, [window] { TTestLongRunProbe::pressCommand(window, window->DoCancelL); }});
        TTestLongRunProbe probe(window, pokes);
        TTestLongRunProbe::pressCommand(window, start);
        // Unlike the other tests there is no waiting here: the press must return only when the run
        // is over, or this is false.
        ran = probe.foundRunning() && !TOxalLongRun::Holds(window);
        done = probe.done;
        // The tool bar lays its buttons out again at its next events.
        (void)QTest::qWaitFor([&] { return before.changedIn(window).isEmpty(); });
        // Read after the wait, so that whatever has still not come back is named in the failure
        // message.
        changed = before.changedIn(window);
        shown = window->ResultHTM->GetFullHTMLText();
        // Ends the window once everything is copied, which lets the route call below return.
        window->DoExitL->trigger();
        return false;
    });
    const TVell_DocumentsRoutes &routes = Vell_Routes().Documents;
    (print ? routes.Vell_ShowPrAttachedPrint : routes.Vell_ShowPrAttachedCheck).Run(QString(), &list->form);
    QVERIFY(ran);
    // The four usual pokes, plus the closing of the list or the Stop in the rows that have one.
    QCOMPARE(done.size(), end == TAttachedEnd::Finishes ? 4 : 5);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    QStringList texts;
    for (const TOxalMessageRequest &message : messages.messages())
        texts << message.text;
    // The order counts: the close is refused first, and the question of Stop follows because its
    // poke is appended last.
    const QStringList expected =
        end == TAttachedEnd::Stopped ? QStringList{refusal, StopQuestion} : QStringList{refusal};
    QVERIFY2(texts == expected, qPrintable(texts.join(u" | "_s)));
    QCOMPARE(shown, result);
    QCOMPARE(int(standIn.calls().size()), printed);
}

void TestLongRuns::postalPrints_data()
{
    QTest::addColumn<bool>("labels");
    QTest::newRow("labels") << true;
    QTest::newRow("dispatch list") << false;
}

// Each print once: a second run would hand the report layer a second report.
void TestLongRuns::postalPrints()
{
    QFETCH(bool, labels);
    // The highest ids before the test, so that whatever is above them can be removed afterwards,
    // documents and actions alike.
    const int lastDocument = EltaTest::lastId(m_office, u"T_AUTODOCS"_s, u"ADOC_ID"_s);
    const int lastAction = EltaTest::lastId(m_office, u"T_ENERG"_s, u"EN_ID"_s);
    // The guard also runs when a check fails and returns early, so the added rows do not stay for
    // later tests.
    const auto removeRows = qScopeGuard([&] { EltaTest::removeAddedRows(m_office, lastDocument, lastAction); });
    // Two documents of the demo case, at the two ends of the code range entered below, so the
    // range takes in both.
    for (const int serial : {96010, 96011})
        EltaTest::addDocument(m_office, Elta_MakeCode(u"RE"_s, serial), m_demoCase);
    int reports = 0;
    // Counts the reports handed over instead of showing them.
    m_desk->info.Holders_Info.ShowReport_Holder = [&reports](const TVell_ReportRequest &) { ++reports; };
    Vell_Routes().Documents.Vell_ShowEltaReports.Run(QString());
    auto *window = Test_ShownWindow<TDikogEltaRepF>();
    QVERIFY(window);
    window->BarCodeOn->setChecked(true);
    window->FromEd->setText(Elta_MakeCode(u"RE"_s, 96010));
    window->UpToEd->setText(Elta_MakeCode(u"RE"_s, 96011));
    window->EltaDateOn->setChecked(false);
    // Relies on the form's naming: a button is called like its command with a B added. After a
    // renaming findChild gives null, and the check below stops the test.
    const auto button = [window](const QAction *command) {
        return window->findChild<QPushButton *>(command->objectName() + u"B"_s);
    };
    QPushButton *start = button(labels ? window->PrintLabelsL : window->PrintListL);
    QPushButton *other = button(labels ? window->PrintListL : window->PrintLabelsL);
    QVERIFY(start && other);
    const TTestCommandStates before(window);
    TOxalMessageRecorder messages;
    messages.queueAnswer(1);
    TTestLongRunProbe probe(window, usualPokes(
                                        window, [start] { TTestLongRunProbe::pressButton(start); },
                                        [other] { TTestLongRunProbe::pressButton(other); },
                                        [] { Vell_Routes().Documents.Vell_ShowEltaReports.Run(QString()); }));
    TTestLongRunProbe::pressButton(start);
    QTRY_VERIFY(!TOxalLongRun::Holds(window));
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    QCOMPARE(Find_WindowForm(TDikogEltaRepF::WindowKind, 0), window);
    // The pressed command again, or the other print, would each hand over a report and make this
    // 2.
    QCOMPARE(reports, 1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, CloseQuestion);
    QCOMPARE(before.changedIn(window), QStringList());
}

// The class is declared in this source file, so its generated moc code has to be included here,
// after the class.
QTEST_MAIN(TestLongRuns)
#include "tst_LongRuns.moc"
