// The long runs of the print of cases against the test office, offscreen,
// through a recording proxy: while each output is being made, the user
// presses its button again, presses another output's button, asks for the
// window again through its route with another set, and tries to close it,
// answering "Άκυρο". Each output is made once, with one fetch of its data,
// on the set it started with, and the window's commands come back as they
// were.

#include "PrExTestSupport.h"

#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_ApplLib.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_Report.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_PrExCases.h>
#include <Vell_Routes.h>
#include <Vell_SetupDocuments.h>

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString CloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;

// The print and the labels captured as PDF and counted.
class TCountedPrExCases : public TprYpothF
{
public:
    QString PdfFile;
    int Printed = 0;

protected:
    bool Print_Report(TOxalReport &report) override { return capture(report); }
    bool Show_Labels(TOxalReport &report) override { return capture(report); }

private:
    bool capture(TOxalReport &report)
    {
        ++Printed;
        return report.ExportToPdf(PdfFile, QString(), QString());
    }
};

// Which output a row makes: the page it is on, its button and the other
// button the user presses meanwhile.
enum class TCasesOutput { Print, Word, Excel, Labels };

} // namespace

Q_DECLARE_METATYPE(TCasesOutput)

class TestLongRuns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void casesOutputs_data();
    void casesOutputs();

private:
    TCountedPrExCases *open(int setId);
    int makeSet();
    // What an output left in the temporary folder or printed.
    int produced(const TCountedPrExCases &window, TCasesOutput output) const;

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
    int m_nextSet = 97800;
    int m_demoCase = 0;
};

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
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
    m_proxy->clear();
}

void TestLongRuns::cleanup()
{
    Test_DiscardWindowsOfKinds({TprYpothF::WindowKind});
    Vell_ApplInfo->Holders_Info.GetCaseUsers_Holder = nullptr;
}

int TestLongRuns::makeSet()
{
    return PrExTest::makeCaseSet(m_office, ++m_nextSet, {m_demoCase}, User_Info->User_id);
}

TCountedPrExCases *TestLongRuns::open(int setId)
{
    auto *window = TOxalFormF::CreateMDI<TCountedPrExCases>(TprYpothF::WindowKind, 0, true, false);
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    window->PdfFile = m_dir.filePath(u"cases.pdf"_s);
    window->Apply_Set(setId, nullptr);
    window->prevOn->setChecked(false);
    window->CurrentDataOn->setChecked(true);
    return window;
}

int TestLongRuns::produced(const TCountedPrExCases &window, TCasesOutput output) const
{
    switch (output) {
    case TCasesOutput::Word:
        return int(QDir(m_dir.path()).entryList({u"*.doc"_s}, QDir::Files).size());
    case TCasesOutput::Excel:
        return int(QDir(m_dir.path()).entryList({u"*.xlsx"_s}, QDir::Files).size());
    case TCasesOutput::Print:
    case TCasesOutput::Labels:
        break;
    }
    return window.Printed;
}

void TestLongRuns::casesOutputs_data()
{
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
    QPushButton *other = output == TCasesOutput::Word ? window->ExcelB : window->WordB;
    const TTestCommandStates before(window);
    const int otherSet = makeSet();
    TOxalMessageRecorder messages;
    messages.queueAnswer(1);
    TTestLongRunProbe probe(window, {
        {u"start again"_s, [start] { TTestLongRunProbe::pressButton(start); }},
        {u"another output"_s, [other] { TTestLongRunProbe::pressButton(other); }},
        {u"the window asked for again"_s,
         [otherSet] { Vell_Routes().Documents.Vell_ShowPrExCases.Run(QString(), otherSet, nullptr); }},
        {u"close"_s, [window] { window->close(); }},
    });
    m_proxy->clear();
    TTestLongRunProbe::pressButton(start);
    QTRY_VERIFY(!TOxalLongRun::Holds(window));
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    QCOMPARE(Find_WindowForm(TprYpothF::WindowKind, 0), window);
    QVERIFY(window->isVisible());
    QCOMPARE(produced(*window, output), 1);
    QCOMPARE(m_proxy->requests(fetch).size(), 1);
    QCOMPARE(window->SetArr[2].SetID, set);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, CloseQuestion);
    QCOMPARE(before.changedIn(window), QStringList());
}

QTEST_MAIN(TestLongRuns)
#include "tst_LongRuns.moc"
