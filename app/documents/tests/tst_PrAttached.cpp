// Printing and checking the attached files of an action list against the
// test office: the related-file rows with a path are visited, each existing
// file goes to a recording stand-in of lp or LibreOffice with the chosen
// printer, a missing one is marked on the list, a failed print is counted
// apart, and the printer choice is kept between uses.

#include "AttachedTestSupport.h"
#include "LinkedFilesTestSupport.h"

#include <Tavrion_WindowDriver.h>

#include <Oxal_HTMLabel.h>
#include <Oxal_IniFiles.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_PrAttachedbyShell.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QComboBox>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using AttachedTest::TRow;
using TAttachedList = AttachedTest::TList;
constexpr int AttachedActions = AttachedTest::Actions;
constexpr int AttachedEconomic = AttachedTest::Economic;
constexpr int AttachedRelated = AttachedTest::Related;
// Handed to fillPrinters as the default printer, so a run that prints to it needs no printer name
// among its arguments. The other printer always has to be named.
const QString AttachedOffice = u"Γραφείο-1"_s;
const QString AttachedHall = u"Αίθουσα-2"_s;

// What the window showed of a run.
struct TAttachedRun
{
    // Read after the test's own step has run and before the window is told to exit, since the
    // labels go with the window.
    QString result;
    QString caption;
    bool printerPanelShown = false;
    QString defaultText;
};

} // namespace

class TestPrAttached : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void printRunSendsCountsAndMarks_data();
    void printRunSendsCountsAndMarks();
    void checkRunCountsAndMarksNothing();
    void listWithoutRelatedFilesSendsNothing();
    void programFileIsNotPrinted();
    void printerChoiceIsKept_data();
    void printerChoiceIsKept();
    void cancelAsksBeforeStopping_data();
    void cancelAsksBeforeStopping();

private:
    // Opens the mode's window over the list through its route, lets `inside`
    // act on it, and closes it.
    TAttachedRun run(TAttachedList &list, bool print, const std::function<void(TPrAttachedByShellF &)> &inside);
    QList<TRow> mixedRows() const;
    // The stand-in's calls, each its arguments.
    QList<QStringList> printed() const;
    void writeSetting(const QString &key, const QString &value) const;

    TTestOffice m_office;
    TLinkedFilesDesk m_desk;
    AttachedTest::TPrintStandIn m_standIn;
};

void TestPrAttached::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    QVERIFY(m_desk.open(m_office));
    QVERIFY(QDir().mkpath(m_desk.folder(u"bin"_s)));
    QVERIFY(m_standIn.make(m_desk.folder(u"bin"_s)));
    // docs/gone.pdf is left out on purpose: the rows that name it are the missing files of the
    // tests.
    for (const QString &name : {u"a.pdf"_s, u"b.docx"_s, u"fails.pdf"_s})
        m_desk.makeFile(u"docs/"_s + name);
}

void TestPrAttached::cleanupTestCase()
{
    m_desk.close();
}

void TestPrAttached::init()
{
    m_desk.begin();
    QFile::remove(m_desk.desk().info.FilesInfo->Local_IniFName);
    m_standIn.use(m_desk.desk().info.FilesInfo->Local_IniFName);
}

void TestPrAttached::cleanup()
{
    // run() closes its window itself; this covers a test that ended with one still open. Both
    // kinds are tried, as cleanup does not know which mode ran, and before the desk ends.
    Test_DiscardWindowOfKind(VellKind_PrAttachedPrint);
    Test_DiscardWindowOfKind(VellKind_PrAttachedCheck);
    m_desk.end();
}

void TestPrAttached::writeSetting(const QString &key, const QString &value) const
{
    // The section is the one printerChoiceIsKept reads back after the window has closed.
    TOxalIniFile ini(m_desk.desk().info.FilesInfo->Local_IniFName);
    ini.WriteString(u"PR_ATTACHED"_s, key, value);
}

QList<TRow> TestPrAttached::mixedRows() const
{
    // Rows 1 to 4 and 7 are related files, but 7 holds only blanks and is not visited. Row 2 has
    // two blanks before its path, which must be trimmed. Row 3 is missing, row 4 exists but its
    // print fails. Rows 5 and 6 are of other kinds and are passed over, although 6 names the same
    // missing file as 3. A print thus gives 2 sent, 1 missing and 1 failed; a check gives 3 found
    // and 1 missing.
    return {{AttachedRelated, 1, m_desk.folder(u"docs/a.pdf"_s)},
            {AttachedRelated, 2, u"  "_s + m_desk.folder(u"docs/b.docx"_s)},
            {AttachedRelated, 3, m_desk.folder(u"docs/gone.pdf"_s)},
            {AttachedRelated, 4, m_desk.folder(u"docs/fails.pdf"_s)},
            {AttachedEconomic, 5, m_desk.folder(u"docs/a.pdf"_s)},
            {AttachedActions, 6, m_desk.folder(u"docs/gone.pdf"_s)},
            {AttachedRelated, 7, u"   "_s}};
}

QList<QStringList> TestPrAttached::printed() const
{
    return m_standIn.calls();
}

TAttachedRun TestPrAttached::run(TAttachedList &list, bool print,
                                 const std::function<void(TPrAttachedByShellF &)> &inside)
{
    TAttachedRun seen;
    // The answer is set up before the route runs, because the window is driven from within that
    // call. The callback holds references to seen and inside, which outlive the call.
    TTestWindowDriver::answer<TPrAttachedByShellF>(print ? VellKind_PrAttachedPrint : VellKind_PrAttachedCheck,
                                                   [&](TPrAttachedByShellF *window) {
        seen.caption = window->BasCaption();
        // isHidden tells whether the panel itself was hidden, whatever the state of the widgets
        // around it.
        seen.printerPanelShown = !window->OxalPanel1->isHidden();
        inside(*window);
        // Taken only after the step, which may be what fills the printers and starts the run.
        seen.defaultText = window->Pr->GetFullHTMLText();
        seen.result = window->ResultHTM->GetFullHTMLText();
        window->DoExitL->trigger();
        return false;
    });
    const TVell_DocumentsRoutes &routes = Vell_Routes().Documents;
    (print ? routes.Vell_ShowPrAttachedPrint : routes.Vell_ShowPrAttachedCheck).Run(u"Εκτύπωση"_s, &list.form);
    return seen;
}

void TestPrAttached::printRunSendsCountsAndMarks_data()
{
    // The two list columns are the printer arguments expected before the file: lp takes -d and a
    // name or nothing at all, LibreOffice takes --pt and a name or -p for the default printer.
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QStringList>("lpPrinter");
    QTest::addColumn<QStringList>("officePrinter");
    QTest::newRow("another printer") << AttachedHall << QStringList{u"-d"_s, AttachedHall}
                                     << QStringList{u"--pt"_s, AttachedHall};
    QTest::newRow("the default printer") << AttachedOffice << QStringList{} << QStringList{u"-p"_s};
}

void TestPrAttached::printRunSendsCountsAndMarks()
{
    QFETCH(QString, printer);
    QFETCH(QStringList, lpPrinter);
    QFETCH(QStringList, officePrinter);
    TAttachedList list(mixedRows());
    const TAttachedRun seen = run(list, true, [&](TPrAttachedByShellF &window) {
        // Fixed names keep the test independent of the printers installed on the machine. They are
        // filled in before the choice, since setCurrentText on a fixed list can only pick an entry
        // already there.
        window.fillPrinters({AttachedOffice, AttachedHall}, AttachedOffice);
        window.PrinterCB->setCurrentText(printer);
        window.DoPrintAttachedL->trigger();
    });
    QCOMPARE(seen.caption, u"Εκτύπωση Σώματος Συνημμένων Εγγράφων"_s);
    QVERIFY(seen.printerPanelShown);
    QCOMPARE(seen.defaultText, u"Default Εκτυπωτής: <b>%1</b>"_s.arg(AttachedOffice));
    QCOMPARE(seen.result, u" Στάλθηκαν για Εκτύπωση <b>2</b> αρχεία!"
                          "<br><FONT color=\"clRed\">Δεν βρέθηκαν <b>1</b> συνδεδεμένα αρχεία</FONT>"
                          "<br><FONT color=\"clRed\">Απέτυχε η αποστολή <b>1</b> αρχείων</FONT>"_s);
    // Only the missing related file is marked: not row 4, whose print failed, nor row 6, which
    // names the same missing file under another kind.
    QCOMPARE(list.marked(), QList<int>{3});
    // The calls come in list order. The failing file is among them, because it did reach lp and
    // only the outcome was bad. The path of b.docx has lost its leading blanks, and the "--"
    // before lp's file ends the options.
    QCOMPARE(printed(), (QList<QStringList>{lpPrinter + QStringList{u"--"_s, m_desk.folder(u"docs/a.pdf"_s)},
                                            QStringList{u"--headless"_s} + officePrinter
                                                + QStringList{m_desk.folder(u"docs/b.docx"_s)},
                                            lpPrinter + QStringList{u"--"_s, m_desk.folder(u"docs/fails.pdf"_s)}}));
}

void TestPrAttached::checkRunCountsAndMarksNothing()
{
    TAttachedList list(mixedRows());
    const TAttachedRun seen = run(list, false, [](TPrAttachedByShellF &window) {
        // Inside the callback a failed QVERIFY leaves only the callback: the check is then not
        // triggered, but run() still closes the window and the test goes on to its comparisons.
        QVERIFY(!window.DoPrintAttachedL->isVisible());
        window.CheckAttachedL->trigger();
    });
    QCOMPARE(seen.caption, u"Έλεγχος Συνημμένων Εγγράφων"_s);
    QVERIFY(!seen.printerPanelShown);
    // The three are a.pdf, b.docx and fails.pdf: a check only looks for the file, so the one that
    // cannot be printed counts as found.
    QCOMPARE(seen.result, u" Ελέγθηκαν <b>3</b> αρχεία!"
                          "<br><FONT color=\"clRed\">Δεν βρέθηκαν <b>1</b> συνδεδεμένα αρχεία</FONT>"_s);
    QVERIFY(list.marked().isEmpty());
    QVERIFY(printed().isEmpty());
}

void TestPrAttached::listWithoutRelatedFilesSendsNothing()
{
    // The second row names a missing file, yet no line about missing files may appear, as rows of
    // other kinds are not looked up. The count of sent files is still written when it is 0.
    TAttachedList list({{AttachedActions, 1, m_desk.folder(u"docs/a.pdf"_s)},
                        {AttachedEconomic, 2, m_desk.folder(u"docs/gone.pdf"_s)}});
    const TAttachedRun seen = run(list, true, [](TPrAttachedByShellF &window) { window.DoPrintAttachedL->trigger(); });
    QCOMPARE(seen.result, u" Στάλθηκαν για Εκτύπωση <b>0</b> αρχεία!"_s);
    QVERIFY(printed().isEmpty());
}

void TestPrAttached::programFileIsNotPrinted()
{
    const QString program = m_desk.makeFile(u"docs/run.pdf"_s);
    // The file keeps its pdf name and gains the owner's execute bit, which alone must be enough to
    // refuse it. It counts as a failed print, and the empty call list shows that it was refused
    // before lp was started.
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    TAttachedList list({{AttachedRelated, 1, program}});
    const TAttachedRun seen = run(list, true, [](TPrAttachedByShellF &window) { window.DoPrintAttachedL->trigger(); });
    QCOMPARE(seen.result, u" Στάλθηκαν για Εκτύπωση <b>0</b> αρχεία!"
                          "<br><FONT color=\"clRed\">Απέτυχε η αποστολή <b>1</b> αρχείων</FONT>"_s);
    QVERIFY(printed().isEmpty());
}

void TestPrAttached::printerChoiceIsKept_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::newRow("still installed") << AttachedHall << AttachedHall;
    // The stored name is not among the printers given to fillPrinters, so the choice falls back to
    // the default, and the default replaces the old name in the ini file.
    QTest::newRow("no longer installed") << u"Παλαιός"_s << AttachedOffice;
}

void TestPrAttached::printerChoiceIsKept()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    // Written before the window opens, so that it stands as the choice of an earlier use.
    writeSetting(u"PrinterName"_s, stored);
    TAttachedList list({});
    QString shown;
    run(list, true, [&](TPrAttachedByShellF &window) {
        window.fillPrinters({AttachedOffice, AttachedHall}, AttachedOffice);
        shown = window.PrinterCB->currentText();
    });
    QCOMPARE(shown, selected);
    // Opened only after run() has returned, to read what the window left behind. The empty
    // fallback makes a missing entry fail the comparison.
    const TOxalIniFile ini(m_desk.desk().info.FilesInfo->Local_IniFName);
    QCOMPARE(ini.ReadString(u"PR_ATTACHED"_s, u"PrinterName"_s, QString()), selected);
}

void TestPrAttached::cancelAsksBeforeStopping_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    // The answers are counted from 1 in the order of the buttons checked below: 1 is the refusal,
    // 2 the consent.
    QTest::newRow("Άκυρο") << 1 << true;
    QTest::newRow("Ναί") << 2 << false;
}

void TestPrAttached::cancelAsksBeforeStopping()
{
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    TAttachedList list({});
    bool continues = false;
    // Queued ahead, because the question is asked and answered within the trigger call.
    m_desk.messages->queueAnswer(answer);
    run(list, true, [&](TPrAttachedByShellF &window) {
        // No print is under way with an empty list, so the flag is raised by hand. Only consent
        // may lower it, and it is read before the window closes.
        window.DoCont = true;
        window.DoCancelL->trigger();
        continues = window.DoCont;
    });
    QCOMPARE(continues, goesOn);
    QCOMPARE(m_desk.messageTexts(), QStringList{u"Είσθε σίγουροι για την διακοπή της Διαδικασίας;"_s});
    QCOMPARE(m_desk.messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    // Escape stands for the first button, so leaving the question that way does not stop the run.
    QCOMPARE(m_desk.messages->last().escButton, 1);
}

QTEST_MAIN(TestPrAttached)
#include "tst_PrAttached.moc"
