// The interest worksheet against a real server of the test office: lines
// computed together from the rates of a kind, in euros and drachmas, the
// cells' forms, the ".TO2" and ".TOK" files, the line tools, and the Word
// and print outputs.

#include "InterestTestSupport.h"
#include "ReportTestSupport.h"

#include <Tavrion_AmountTyping.h>
#include <Tavrion_LayoutCheck.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <EkLibreOffice.h>
#include <Ek_CodePage.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Report.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Grid.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_MTokoiPlus.h>
#include <Vell_NewRatePanel.h>
#include <Vell_OpenRelatedFile.h>
#include <Vell_Registry.h>
#include <Vell_ReportHooks.h>
#include <Vell_ReportRun.h>
#include <Vell_SetupLedger.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// "N N 1000 - 2003-01-01 2003-12-31;...": per row the two flags, the debt,
// the payment ("-" for none) and the two dates; an empty entry leaves its
// row empty.
using WorksheetRows = QString;
// "1:1000.00/1000.00:100.00;...": line, euros/drachmas and euro interest of
// each MaT row.
using MaTRows = QString;
// "1.1:92:201.64;...": line.period, days and euro interest of each DeT row.
using DeTRows = QString;

// Gives an amount in the form of the expected texts, two decimals after a point: 380.410 becomes
// 380.41. QString::number follows the C locale whatever the default locale is, so the comparisons
// do not depend on the Greek comma set in initTestCase().
QString money(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

// One test office and one desk serve the whole run, while the recorder, the list of opened files
// and the worksheet window start afresh for each test. A test usually puts rates in the table and
// opens the window with open(), types its lines with fill(), computes with Ypologise() and
// compares the result tables as the short texts of maT() and deT().
class TestMTokoiPlus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void roundingHalvesToEven_data();
    void roundingHalvesToEven();
    void linesComputedTogether_data();
    void linesComputedTogether();
    void faultyRowStopsTheComputation_data();
    void faultyRowStopsTheComputation();
    void cellsAreNormalisedAndColoured();
    void typedAmountIsTakenAsShown_data();
    void typedAmountIsTakenAsShown();
    void savedFileHoldsTheRowsAndReadsBack();
    void filesAreRead_data();
    void filesAreRead();
    void longFileReadsTheFirstLines();
    void demoWorksheetOpens();
    void unreadableDayStopsTheReading_data();
    void unreadableDayStopsTheReading();
    void olderFileTakenAsItStandsIsValidated();
    void repeatedAmounts_data();
    void repeatedAmounts();
    void repeatedAmountsAskTheirDialog();
    void lineToolsMoveRows();
    void clearingEmptiesTheTotals();
    void wordDocumentListsThePeriods();
    void printHandsTheResultTables();
    void templatesFollowTheBoxes_data();
    void templatesFollowTheBoxes();
    void printWritesTheLinesAndTotals_data();
    void printWritesTheLinesAndTotals();
    void wordDocumentReadsBackInAWordProcessor_data();
    void wordDocumentReadsBackInAWordProcessor();
    void fileButtonDragsTheWindow();
    void dialogsAskForTheFiles();
    void ratesOfTheActiveKind();
    void windowOpensOnceAndAsksBeforeReading();
    void everythingShowsWhole();
    void mainWindowReachesItsRoute();
    void linkedWorksheetOpensInItsWindow();
    void unreadableLinkedWorksheetSaysWhy();

private:
    TMTokoiPlF *open(const QString &rates, int kind = 1);
    void fill(TMTokoiPlF *window, const WorksheetRows &rows);
    // A debt of 10,000 from 1/10/2024 and a payment of 2,000 from 1/1/2025,
    // both to 31/3/2025, over two rates; by date or not, with or without the
    // periods' details.
    TMTokoiPlF *openDebtAndPayment(bool byDate, bool details);
    QString maT(TMTokoiPlF *window) const;
    QString deT(TMTokoiPlF *window) const;
    QString writeFile(const QString &name, const QByteArray &bytes);

    // Declared before the desk, which is built on it: members are destroyed in reverse order, so
    // the office outlives the desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Takes the messages and questions of the windows and answers them from the queue a test fills
    // beforehand. Its count covers questions as well as plain messages, so a test that expects
    // silence compares it with 0.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Holds the templates, reports, temporary folder and files the tests write, and is removed
    // with the object. It is shared by all the tests, so a file name used again finds the older
    // file still there.
    QTemporaryDir m_dir;
    // Stands in for the programs of the desktop: it collects the files the windows open, so a
    // finished Word document can be read instead of being shown.
    TOpenedFiles m_opened;
};

void TestMTokoiPlus::initTestCase()
{
    // Must come before any window is made: the amounts in the cells are expected with the Greek
    // decimal comma, as in 1000,00, and the tests read them back through a default QLocale as
    // well.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The worksheet gets its own copies of the templates in the temporary folder, so the paths set
    // on the desk never lead into the source tree.
    const QString templates = m_dir.filePath(u"TemplatesRtf/"_s);
    QVERIFY(QDir().mkpath(templates + u"ApplDefined"_s));
    const QString shipped = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesRtf/ApplDefined/"_s;
    // A folder that does not exist gives an empty list, and the loop then passes without copying
    // anything. A wrong TAVRION_SOURCE_DIR therefore shows up only later, in the tests that need
    // the templates.
    for (const QString &name : QDir(shipped).entryList({u"Zeph_ComplexTokoi*.rtf"_s}))
        QVERIFY(QFile::copy(shipped + name, templates + u"ApplDefined/"_s + name));
    m_desk->info.FilesInfo->RtfTempl_Path = templates;
    m_desk->info.FilesInfo->Temp_Path = m_dir.filePath(u"Temp/"_s);
    QVERIFY(QDir().mkpath(m_desk->info.FilesInfo->Temp_Path));
    // From here each file address opened through QDesktopServices goes to the open slot of
    // m_opened, so no outside program starts during the run.
    QDesktopServices::setUrlHandler(u"file"_s, &m_opened, "open");
    const QString reports = m_dir.filePath(u"Reports/"_s);
    QVERIFY(QDir().mkpath(reports));
    const QString shippedReports = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/"_s;
    for (const QString &name : QDir(shippedReports).entryList({u"Zeph_ComplexTokoi*.fr3"_s}))
        QVERIFY(QFile::copy(shippedReports + name, reports + name));
    m_desk->info.FilesInfo->Report_path = reports;
}

void TestMTokoiPlus::cleanupTestCase()
{
    // The handler is dropped while m_opened still exists, and the desk goes before the office it
    // was built on.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    Oxal_SetFileDialogRunner({});
    m_desk.reset();
}

// Runs before each test and each data row. The window table, the recorder and the opened files
// start empty, so the counts in a test are its own. The rates in the office and the settings of
// the desk do carry over.
void TestMTokoiPlus::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_opened.files.clear();
}

void TestMTokoiPlus::cleanup()
{
    // The tests put lambdas here that hold references to their own local variables. The hook has
    // to be emptied after each test, also one that failed halfway, or a later print would call
    // into variables that are gone.
    m_desk->info.Holders_Info.ShowReport_Holder = nullptr;
    Test_DiscardWindowOfKind(TMTokoiPlF::WindowKind);
    m_messages.reset();
}

// Replaces the rates of one kind and opens the worksheet. A rate is written as percent@date, so
// "8@2024-01-01;7.25@2025-01-01" inserts two rows. Other kinds keep the rates they had. The answer
// is null when the window did not come up, so callers verify it before use.
TMTokoiPlF *TestMTokoiPlus::open(const QString &rates, int kind)
{
    // The old rates must go first: the office keeps its tables through the whole run, and a rate
    // left from an earlier test would add periods to the computation.
    m_office.execute(u"delete from Tokoi where kind = ?"_s, {kind});
    for (const QString &rate : rates.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = rate.split(u'@');
        m_office.execute(u"insert into Tokoi (kind, hmer, posos) values (?, ?, ?)"_s,
                         {kind, QDate::fromString(parts.at(1), Qt::ISODate), parts.at(0).toDouble()});
    }
    // The rates are in the table before the window opens, so it finds them from the start.
    Vell_ShowMTokoiPlus();
    return qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1));
}

TMTokoiPlF *TestMTokoiPlus::openDebtAndPayment(bool byDate, bool details)
{
    // The second rate starts on 1/1/2025, the day the payment starts. The debt thus falls into two
    // periods, 92 days at 8% and 90 days at 7.25%, and the payment into one of 90 days.
    TMTokoiPlF *window = open(u"8@2024-01-01;7.25@2025-01-01"_s);
    if (!window)
        return nullptr;
    fill(window, u"Ν Ν 10000 - 2024-10-01 2025-03-31;Ν Ν - 2000 2025-01-01 2025-03-31"_s);
    window->UseDecOn->setChecked(true);
    window->AutoCurrOn->setChecked(byDate);
    window->AnalB->setChecked(details);
    return window;
}

// Types the rows through SetCellText(), so they pass the same normalising as a user's entries.
// Entry n goes to line n, counted from 1. An entry that is not empty needs all six words, since
// the cells are taken by position.
void TestMTokoiPlus::fill(TMTokoiPlF *window, const WorksheetRows &rows)
{
    const QStringList lines = rows.split(u';');
    for (int line = 1; line <= lines.size(); ++line) {
        const QStringList cells = lines.at(line - 1).split(u' ', Qt::SkipEmptyParts);
        if (cells.isEmpty())
            continue;
        // The rows are written with ISO dates for the reader of the test, but the cells take
        // day/month/year: 2003-12-31 is entered as 31/12/2003.
        const auto date = [](const QString &iso) { return QDate::fromString(iso, Qt::ISODate).toString(u"dd/MM/yyyy"_s); };
        window->SetCellText(line, TMTokoiPlF::ColCounts, cells.at(0));
        window->SetCellText(line, TMTokoiPlF::ColBears, cells.at(1));
        window->SetCellText(line, TMTokoiPlF::ColDebt, cells.at(2) == u"-"_s ? QString() : cells.at(2));
        window->SetCellText(line, TMTokoiPlF::ColPayment, cells.at(3) == u"-"_s ? QString() : cells.at(3));
        window->SetCellText(line, TMTokoiPlF::ColStart, date(cells.at(4)));
        window->SetCellText(line, TMTokoiPlF::ColEnd, date(cells.at(5)));
    }
}

// Walks the table of lines from its first record and joins them in the form of MaTRows. Payments
// carry a minus sign, as in 2:-2000.00/-2000.00:-35.75. The walk moves the window's own cursor and
// leaves it at the end.
QString TestMTokoiPlus::maT(TMTokoiPlF *window) const
{
    QStringList rows;
    for (window->MaT->first(); !window->MaT->eof(); window->MaT->next()) {
        const TOxalDataSet &set = *window->MaT;
        rows << u"%1:%2/%3:%4"_s.arg(set.fieldByName(u"MID"_s).asInteger())
                    .arg(money(set.fieldByName(u"MPOSO"_s).asFloat()), money(set.fieldByName(u"MPOSO_DRX"_s).asFloat()),
                         money(set.fieldByName(u"mtokoi"_s).asFloat()));
    }
    return rows.join(u';');
}

QString TestMTokoiPlus::deT(TMTokoiPlF *window) const
{
    QStringList rows;
    for (window->DeT->first(); !window->DeT->eof(); window->DeT->next()) {
        const TOxalDataSet &set = *window->DeT;
        rows << u"%1.%2:%3:%4"_s.arg(set.fieldByName(u"MID"_s).asInteger())
                    .arg(set.fieldByName(u"DID"_s).asInteger())
                    .arg(set.fieldByName(u"ddays"_s).asInteger())
                    .arg(money(set.fieldByName(u"dtokoi"_s).asFloat()));
    }
    return rows.join(u';');
}

// Writes the bytes untouched, without the text mode, so the line ends in a test's text are the
// ones in the file. The file closes on return, before the caller reads it. An empty path means
// that it could not be written.
QString TestMTokoiPlus::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestMTokoiPlus::roundingHalvesToEven_data()
{
    QTest::addColumn<qint64>("dividend");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("halfEven");
    QTest::addColumn<qint64>("towardZero");
    // 25 / 10 is 2.5, as far from 2 as from 3, and the even 2 is chosen. The next row has 3.5,
    // which goes up to the even 4, so the pair tells this rounding from one that always goes up or
    // always down.
    QTest::newRow("half to the even below") << qint64(25) << qint64(10) << qint64(2) << qint64(2);
    QTest::newRow("half to the even above") << qint64(35) << qint64(10) << qint64(4) << qint64(3);
    QTest::newRow("more than half") << qint64(26) << qint64(10) << qint64(3) << qint64(2);
    // The sign must not change the choice: -2.5 goes to the even -2, -2.7 to the nearer -3, and 35
    // / -10 is -3.5 and goes to -4. Toward zero, the same three give -2, -2 and -3.
    QTest::newRow("negative half") << qint64(-25) << qint64(10) << qint64(-2) << qint64(-2);
    QTest::newRow("negative more than half") << qint64(-27) << qint64(10) << qint64(-3) << qint64(-2);
    QTest::newRow("negative divisor") << qint64(35) << qint64(-10) << qint64(-4) << qint64(-3);
}

void TestMTokoiPlus::roundingHalvesToEven()
{
    QFETCH(qint64, dividend);
    QFETCH(qint64, divisor);
    QFETCH(qint64, halfEven);
    QFETCH(qint64, towardZero);
    QCOMPARE(Vell_DivideRounded(dividend, divisor, TVell_Rounding::HalfEven), halfEven);
    QCOMPARE(Vell_DivideRounded(dividend, divisor, TVell_Rounding::TowardZero), towardZero);
}

// Each row gives rates, lines and the two boxes, then the expected lines, periods and totals. The
// interest of a period is amount × rate × days / 365, with both end dates counted as days.
void TestMTokoiPlus::linesComputedTogether_data()
{
    QTest::addColumn<QString>("rates");
    QTest::addColumn<WorksheetRows>("rows");
    QTest::addColumn<bool>("cents");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<MaTRows>("lines");
    QTest::addColumn<DeTRows>("periods");
    // Interest, owed and paid totals in euros.
    QTest::addColumn<QString>("totals");
    const QString ten = u"10@2000-01-01"_s;
    const QString twoRates = u"8@2024-01-01;7.25@2025-01-01"_s;
    const QString debt = u"Ν Ν 10000 - 2024-10-01 2025-03-31"_s;
    QTest::newRow("one rate, cents") << ten << u"Ν Ν 1000 - 2003-01-01 2003-12-31"_s << true << false
                                     << u"1:1000.00/1000.00:100.00"_s << u"1.1:365:100.00"_s << u"100.00/1100.00/0.00"_s;
    QTest::newRow("one rate, whole euros") << ten << u"Ν Ν 1000 - 2003-01-01 2003-12-31"_s << false << false
                                           << u"1:1000.00/1000.00:100.00"_s << u"1.1:365:100.00"_s
                                           << u"100.00/1100.00/0.00"_s;
    // 1/1 to 20/1 counts 20 days, and 1000 × 10% × 20 / 365 is 5.479. Without cents the line's
    // interest is the whole 5, and the owed total grows by that rounded figure to 1005.
    QTest::newRow("whole euros round") << ten << u"Ν Ν 1000 - 2003-01-01 2003-01-20"_s << false << false
                                       << u"1:1000.00/1000.00:5.00"_s << u"1.1:20:5.00"_s << u"5.00/1005.00/0.00"_s;
    // October to December has 92 days: 10000 × 8% × 92 / 365 = 201.64. January to March 2025 has
    // 90 days: 10000 × 7.25% × 90 / 365 = 178.77. Their sum is the line's 380.41.
    QTest::newRow("a change of rate") << twoRates << debt << true << false << u"1:10000.00/10000.00:380.41"_s
                                      << u"1.1:92:201.64;1.2:90:178.77"_s << u"380.41/10380.41/0.00"_s;
    // A payment bears negative interest from its own date: -2000 × 7.25% × 90 / 365 = -35.75. The
    // totals are 380.41 - 35.75 = 344.66 of interest and 10000 - 2000 + 344.66 = 8344.66 owed.
    QTest::newRow("a payment with interest")
        << twoRates << debt + u";Ν Ν - 2000 2025-01-01 2025-03-31"_s << true << false
        << u"1:10000.00/10000.00:380.41;2:-2000.00/-2000.00:-35.75"_s
        << u"1.1:92:201.64;1.2:90:178.77;2.1:90:-35.75"_s << u"344.66/8344.66/2000.00"_s;
    // 5% of 100.10 over a full year is 5.005, exactly half a cent. The even neighbour is 5.00, so
    // the owed total is 105.10 and not 105.11.
    QTest::newRow("half a cent to the even") << u"5@2000-01-01"_s << u"Ν Ν 100,10 - 2003-01-01 2003-12-31"_s << true
                                             << false << u"1:100.10/100.10:5.00"_s << u"1.1:365:5.00"_s
                                             << u"5.00/105.10/0.00"_s;
    // With the currency taken by date, the start date decides: 31/12/2001 makes the amount
    // drachmas, and 340750 / 340.75 = 1000 euros. The second flag is Ο, so the line has no
    // interest and no periods.
    QTest::newRow("drachmas before 2002") << ten << u"Ν Ο 340750 - 2001-12-31 2002-06-30"_s << true << true
                                          << u"1:1000.00/340750.00:0.00"_s << QString() << u"0.00/1000.00/0.00"_s;
    // The same sum from the other side: a start on 1/1/2002 makes the 1000 euros, and the drachma
    // column shows 1000 × 340.75 = 340750.
    QTest::newRow("euros from 2002") << ten << u"Ν Ο 1000 - 2002-01-01 2002-06-30"_s << true << true
                                     << u"1:1000.00/340750.00:0.00"_s << QString() << u"0.00/1000.00/0.00"_s;
    // The second flag stops only the interest. The payment still lowers what is owed: 1000 + 100 -
    // 300 = 800.
    QTest::newRow("a payment without interest") << ten << u"Ν Ν 1000 - 2003-01-01 2003-12-31;Ν Ο - 300 2003-06-01 2003-12-31"_s
                                                << true << false << u"1:1000.00/1000.00:100.00;2:-300.00/-300.00:0.00"_s
                                                << u"1.1:365:100.00"_s << u"100.00/800.00/300.00"_s;
    // An Ο in the first flag leaves the whole line out, so it has no record among the lines and
    // adds nothing to the totals.
    QTest::newRow("a line that does not count") << ten << u"Ν Ν 1000 - 2003-01-01 2003-12-31;Ο Ν 500 - 2003-01-01 2003-12-31"_s
                                                 << true << false << u"1:1000.00/1000.00:100.00"_s << u"1.1:365:100.00"_s
                                                 << u"100.00/1100.00/0.00"_s;
    // The 20% rate is replaced on the day it begins, so its period has 0 days and no interest but
    // keeps its number. The other two have 181 and 184 days at 10%, 49.59 + 50.41 = 100.00, the
    // same as one unbroken year.
    QTest::newRow("two rates of one date") << u"10@2000-01-01;20@2003-07-01;10@2003-07-01"_s
                                           << u"Ν Ν 1000 - 2003-01-01 2003-12-31"_s << true << false
                                           << u"1:1000.00/1000.00:100.00"_s
                                           << u"1.1:181:49.59;1.2:0:0.00;1.3:184:50.41"_s << u"100.00/1100.00/0.00"_s;
    QTest::newRow("an empty row between") << ten << u"Ν Ν 1000 - 2003-01-01 2003-12-31;;Ν Ν 500 - 2003-01-01 2003-12-31"_s
                                          << true << false << u"1:1000.00/1000.00:100.00;3:500.00/500.00:50.00"_s
                                          << u"1.1:365:100.00;3.1:365:50.00"_s << u"150.00/1650.00/0.00"_s;
}

void TestMTokoiPlus::linesComputedTogether()
{
    QFETCH(QString, rates);
    QFETCH(WorksheetRows, rows);
    QFETCH(bool, cents);
    QFETCH(bool, byDate);
    QFETCH(MaTRows, lines);
    QFETCH(DeTRows, periods);
    QFETCH(QString, totals);
    TMTokoiPlF *window = open(rates);
    QVERIFY(window);
    // Goes before the cents box on purpose: ticking the currency by date ticks the cents box and
    // disables it. The rows with byDate set ask for cents too, so the two never disagree.
    window->AutoCurrOn->setChecked(byDate);
    window->UseDecOn->setChecked(cents);
    fill(window, rows);
    QVERIFY(window->Ypologise());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(maT(window), lines);
    QCOMPARE(deT(window), periods);
    // The sums of the window are whole cents, hence the division by 100, while the paid total is
    // read through ReportValue(), the way a report asks for it, and is in euros already.
    const TVell_WorksheetTotals &sums = window->Totals;
    QCOMPARE(u"%1/%2/%3"_s.arg(money(sums.tokoi.euro / 100.0), money(sums.ofeilhs.euro / 100.0),
                                money(window->ReportValue(u"R_SYN_KATABOLON"_s).toDouble())),
             totals);
}

void TestMTokoiPlus::faultyRowStopsTheComputation_data()
{
    QTest::addColumn<WorksheetRows>("rows");
    QTest::addColumn<QString>("message");
    QTest::newRow("both amounts") << u"Ν Ν 1000 200 2003-01-01 2003-12-31"_s
                                  << u"Σφάλμα στη γραμμή 1\rΣε κάθε γραμμή συμπληρώνετε\rΉ ποσό οφειλής  Ή ποσό "
                                     "πληρωμής. Όχι και τα δύο!"_s;
    // Equal dates are refused as well as reversed ones: the settlement must fall at least one day
    // after the start.
    QTest::newRow("start on settlement") << u"Ν Ν 1000 - 2003-01-01 2003-01-01"_s << u"Σφάλμα στη Γραμμή 1"_s;
    QTest::newRow("settlement first") << u"Ν Ν 1000 - 2003-01-02 2003-01-01"_s << u"Σφάλμα στη Γραμμή 1"_s;
    // The first row is good, yet the test expects no lines at all in the result, so one faulty row
    // stops the whole worksheet.
    QTest::newRow("second row") << u"Ν Ν 1000 - 2003-01-01 2003-12-31;Ν Ν 10 - 2004-01-01 2003-01-01"_s
                                << u"Σφάλμα στη Γραμμή 2"_s;
}

void TestMTokoiPlus::faultyRowStopsTheComputation()
{
    QFETCH(WorksheetRows, rows);
    QFETCH(QString, message);
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    fill(window, rows);
    QVERIFY(!window->Ypologise());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    // A refused computation must leave nothing behind that could be printed, neither lines nor an
    // owed total.
    QCOMPARE(window->MaT->recordCount(), 0);
    QCOMPARE(window->Totals.ofeilhs.euro, 0);
}

void TestMTokoiPlus::cellsAreNormalisedAndColoured()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    QCOMPARE(window->Grid->rowCount(), 300);
    QCOMPARE(window->CellText(300, TMTokoiPlF::ColLine), u"300"_s);
    QCOMPARE(window->CellText(7, TMTokoiPlF::ColCounts), u"Ν"_s);
    // Each pair is what is typed and what the cell then holds. The Latin o and O become the Greek
    // capital Ο, and anything else, an empty text included, becomes Ν, so a flag cell never stays
    // undecided.
    const QList<std::pair<QString, QString>> flags = {{u"o"_s, u"Ο"_s}, {u"O"_s, u"Ο"_s}, {u"x"_s, u"Ν"_s},
                                                      {QString(), u"Ν"_s}, {u"Ο"_s, u"Ο"_s}};
    for (const auto &[typed, shown] : flags) {
        window->SetCellText(1, TMTokoiPlF::ColBears, typed);
        QCOMPARE(window->CellText(1, TMTokoiPlF::ColBears), shown);
    }
    window->SetCellText(1, TMTokoiPlF::ColStart, u"1/2/2024"_s);
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColStart), u"01/02/2024"_s);
    window->SetCellText(1, TMTokoiPlF::ColEnd, u"no date"_s);
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColEnd), QString());
    window->SetCellText(1, TMTokoiPlF::ColDebt, u"abc"_s);
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), QString());
    window->SetCellText(1, TMTokoiPlF::ColDebt, u"1500,5"_s);
    QVERIFY(window->is_changed);
    // The tilde separates the fields in the worksheet files, so the notes drop it as it is typed
    // and a~b becomes ab.
    QTest::keyClicks(window->NotesMemo, u"a~b"_s);
    QCOMPARE(window->NotesMemo->toPlainText(), u"ab"_s);

    // The worksheet counts its lines from 1 and the grid its rows from 0, hence line - 1.
    const auto amountColour = [window](int line) { return window->Grid->item(line - 1, TMTokoiPlF::ColDebt)->background().color(); };
    QCOMPARE(amountColour(1), QColor(254, 237, 218));
    window->SetCellText(2, TMTokoiPlF::ColStart, u"31/12/2001"_s);
    QVERIFY(amountColour(2) != QColor(Qt::yellow));
    window->AutoCurrOn->setChecked(true);
    QCOMPARE(amountColour(2), QColor(Qt::yellow));
    // While the currency follows the date the cents box is held on and cannot be changed. It
    // becomes available again once the other box is cleared.
    QVERIFY(window->UseDecOn->isChecked() && !window->UseDecOn->isEnabled());
    // With the currency depending on the date, a start that is no real date leaves the amount's
    // currency open, and the amount cell is marked red.
    window->SetCellText(3, TMTokoiPlF::ColStart, u"45/45/2001"_s);
    QCOMPARE(amountColour(3), QColor(Qt::red));
    window->AutoCurrOn->setChecked(false);
    QVERIFY(window->UseDecOn->isEnabled());
    QCOMPARE(amountColour(2), window->Grid->item(1, TMTokoiPlF::ColLine)->background().color());

    // The debts follow "Χρήση 2 Δεκαδικών" of the last computation, the payments show two decimals.
    window->ClearAll();
    fill(window, u"Ν Ν 1500,5 - 2003-01-01 2003-12-31;Ν Ν - 20 2003-01-01 2003-12-31"_s);
    // CellText() gives the stored text and not what is painted, so the column's delegate is asked
    // for the display form of that text.
    const auto shown = [window](int line, int column) {
        return static_cast<QStyledItemDelegate *>(window->Grid->itemDelegateForColumn(column))->displayText(window->CellText(line, column), QLocale());
    };
    QCOMPARE(shown(1, TMTokoiPlF::ColDebt), u"1500,5"_s);
    // The box alone is not enough, the display changes with the computation that follows. Whole
    // euros show 1500,5 as 1501, where rounding halves to the even would give 1500. The payment
    // column shows 20,00 in both passes.
    for (bool cents : {false, true}) {
        window->UseDecOn->setChecked(cents);
        QVERIFY(window->Ypologise());
        QCOMPARE(shown(1, TMTokoiPlF::ColDebt), cents ? u"1500,50"_s : u"1501"_s);
        QCOMPARE(shown(2, TMTokoiPlF::ColPayment), u"20,00"_s);
    }
}

void TestMTokoiPlus::typedAmountIsTakenAsShown_data()
{
    Test_AddTypedAmountColumns();
    Test_AddTypedAmountRows();
}

// A debt typed key by key into its cell is the amount the cell showed while
// it was typed, not an emptied cell.
void TestMTokoiPlus::typedAmountIsTakenAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cents);
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    window->Grid->setCurrentCell(0, TMTokoiPlF::ColDebt);
    QLineEdit *editor = Test_TypeAmountInCell(window->Grid, typed);
    QVERIFY(editor);
    QCOMPARE(editor->text(), shown);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor may hand over its text only once events run, so the cell is polled. Whole cents
    // are compared, because the cell may write the same amount in another form than the editor
    // showed.
    QTRY_COMPARE(qRound(QLocale().toDouble(window->CellText(1, TMTokoiPlF::ColDebt)) * 100), cents);
}

void TestMTokoiPlus::savedFileHoldsTheRowsAndReadsBack()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    fill(window, u"Ν Ν 1000 - 2002-01-01 2005-01-01;;Ν Ν - 250,50 2002-01-01 2005-01-01"_s);
    window->SetCellText(3, TMTokoiPlF::ColRemarks, u"Τιμολόγιο 12"_s);
    window->NotesMemo->setPlainText(u"Σημείωση"_s);
    const QString name = m_dir.filePath(u"saved.to2"_s);
    QVERIFY(window->Do_Saving(name));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const EkCodePage greek(1253);
    // The file is compared byte for byte in the Greek code page 1253. The notes come first, each
    // line after a tilde, then one line per row. Amounts are euros|cents, with 0|00 for none, and
    // dates are day counts: 37257 is 1/1/2002 and 38353 is 1/1/2005, 1096 days later.
    QCOMPARE(file.readAll(), greek.encode(u"FILEINFO=TOKOI_TXT_VER_2\r\nREM  ==== General Notes follow...\r\n~Σημείωση\r\n"
                                          "REM  ==== Now the lines themselves...\r\nΝ~Ν~1000|00~0|00~37257~38353~~\r\n"
                                          "Ν~Ν~0|00~250|50~37257~38353~Τιμολόγιο 12~\r\n"_s));
    QVERIFY(!window->is_changed);
    QCOMPARE(window->ConnectB_MTokoi->text(), QFileInfo(name).absoluteFilePath());

    // The answer is queued before the call, because the question comes up while it runs. Here 1
    // agrees to clear the table, and the file then takes the place of the rows.
    m_messages->queueAnswer(1);
    Vell_ShowMTokoiPlus(name, u"Υπόθεση 7"_s);
    QCOMPARE(m_messages->last().text, u"Πρόκειται να σβήσετε όλα τα δεδομένα του πίνακα!\rΕίσθε σίγουροι;"_s);
    // The amounts come back with two decimals, 1000 as 1000,00, since they are made anew from the
    // euros and cents of the file.
    const QStringList first = {u"Ν"_s, u"Ν"_s, u"1000,00"_s, QString(), u"01/01/2002"_s, u"01/01/2005"_s, QString()};
    const QStringList second = {u"Ν"_s, u"Ν"_s, QString(), u"250,50"_s, u"01/01/2002"_s, u"01/01/2005"_s,
                                u"Τιμολόγιο 12"_s};
    for (int column = TMTokoiPlF::ColCounts; column <= TMTokoiPlF::ColRemarks; ++column) {
        QCOMPARE(window->CellText(1, column), first.at(column - 1));
        QCOMPARE(window->CellText(2, column), second.at(column - 1));
        QCOMPARE(window->CellText(3, column), column <= TMTokoiPlF::ColBears ? u"Ν"_s : QString());
    }
    QCOMPARE(window->NotesMemo->toPlainText(), u"Σημείωση"_s);
    QCOMPARE(window->ConnectionText, u"Υπόθεση 7"_s);
    // Filling the cells from a file must not count as an edit, or an untouched worksheet would ask
    // before closing.
    QVERIFY(!window->is_changed);
}

void TestMTokoiPlus::filesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("notes");
    const QString row = u"Ν~Ο~12|50~0|00~37257~37622~x~\r\n"_s;
    // Remarks may stand before the header, and neither they nor the header depend on letter case.
    QTest::newRow("comments before the header") << u"a.TO2"_s
                                                << u"REM first\r\nrem second\r\nfileinfo=tokoi_txt_ver_2\r\n"_s + row
                                                << u"Ν|Ο|12,50||01/01/2002|01/01/2003|x"_s << QString() << QString();
    // Inside the notes a REM line is passed over, and a line longer than 255 characters is cut
    // there: of the 300 letters 255 stay. The bare tilde after the row adds neither a note nor a
    // line.
    QTest::newRow("notes") << u"n.TO2"_s
                           << u"FILEINFO=TOKOI_TXT_VER_2\r\n~first\r\nREM inside\r\n~"_s + QString(300, u'α')
                                  + u"\r\n"_s + row + u"~\r\n"_s
                           << u"Ν|Ο|12,50||01/01/2002|01/01/2003|x"_s << QString()
                           << u"first\n"_s + QString(255, u'α');
    // Without its header a .TO2 file is refused with a message, and the first line keeps the look
    // of an empty one.
    QTest::newRow("no header") << u"b.TO2"_s << row << u"Ν|Ν|||||"_s << u"Μη αποδεκτό αρχείο!"_s << QString();
    // The older layout has no header and holds plain texts. The amount keeps its point, 12.5,
    // while the dates are still brought to 01/01/2002. The field after the remarks is ignored.
    QTest::newRow("older layout") << u"c.TOK"_s << u"Ο~Ν~12.5~~1/1/2002~1/1/2003~παλιό~more\r\n"_s
                                  << u"Ο|Ν|12.5||01/01/2002|01/01/2003|παλιό"_s << QString() << QString();
}

void TestMTokoiPlus::filesAreRead()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, firstRow);
    QFETCH(QString, message);
    QFETCH(QString, notes);
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    const QString path = writeFile(name, EkCodePage(1253).encode(text));
    window->Read_TokoiFile(path);
    QStringList cells;
    for (int column = TMTokoiPlF::ColCounts; column <= TMTokoiPlF::ColRemarks; ++column)
        cells << window->CellText(1, column);
    QCOMPARE(cells.join(u'|'), firstRow);
    QCOMPARE(window->NotesMemo->toPlainText(), notes);
    // The button shows the file's full path in every row, also in the one whose header is missing.
    QCOMPARE(window->ConnectB_MTokoi->text(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(m_messages->count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
}

void TestMTokoiPlus::longFileReadsTheFirstLines()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    QString text = u"FILEINFO=TOKOI_TXT_VER_2\r\n"_s;
    for (int row = 1; row <= 305; ++row)
        text += u"Ν~Ν~%1|00~0|00~37257~37622~~\r\n"_s.arg(row);
    window->Read_TokoiFile(writeFile(u"long.TO2"_s, text.toLatin1()));
    QCOMPARE(window->CellText(300, TMTokoiPlF::ColDebt), u"300,00"_s);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY2(m_messages->last().text.contains(u"5 γραμμές δεν διαβάστηκαν"_s), qPrintable(m_messages->last().text));
}

void TestMTokoiPlus::unreadableDayStopsTheReading_data()
{
    QTest::addColumn<QByteArray>("day");
    QTest::newRow("a word") << QByteArray("later");
    // A number far too large for any day count. Turning such a double into an integer is undefined
    // in C++, so the reader has to check the range before it converts.
    QTest::newRow("beyond every count of days") << QByteArray("1e300");
    QTest::newRow("before every count of days") << QByteArray("-1e300");
    // Every ordering comparison with a NaN is false, so a check that only looks for values that
    // are too small or too large would let it pass.
    QTest::newRow("not a number") << QByteArray("nan");
    QTest::newRow("infinity") << QByteArray("inf");
    // Day 2958465 is 31/12/9999, so this is the first day beyond the last accepted year. The next
    // row is the counterpart at the other end, the day before 1/1/0001, which is -693593.
    QTest::newRow("after the year 9999") << QByteArray("2958466");
    QTest::newRow("before the year 1") << QByteArray("-693594");
}

void TestMTokoiPlus::unreadableDayStopsTheReading()
{
    QFETCH(QByteArray, day);
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    // A good file is read first so that the button has a name to keep when the bad one fails.
    const QString good = writeFile(u"good.TO2"_s, "FILEINFO=TOKOI_TXT_VER_2\r\n");
    window->Read_TokoiFile(good);
    const QString bad = writeFile(u"bad.TO2"_s, "FILEINFO=TOKOI_TXT_VER_2\r\nN~N~5|00~0|00~37257~37622~~\r\n"
                                                "N~N~6|00~0|00~37257~" + day + "~~\r\n");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, window->Read_TokoiFile(bad));
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), u"5,00"_s);
    QCOMPARE(window->CellText(2, TMTokoiPlF::ColDebt), QString());
    QCOMPARE(window->ConnectB_MTokoi->text(), QFileInfo(good).absoluteFilePath());
}

// An older file's texts go in unconverted: an amount that is no number is
// refused when the lines are computed.
void TestMTokoiPlus::olderFileTakenAsItStandsIsValidated()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    // In the older layout the amount is text, here a Greek word for a thousand. It stands in the
    // cell as written, although the same kind of text put in with SetCellText() empties the cell.
    window->Read_TokoiFile(writeFile(u"old.TOK"_s, EkCodePage(1253).encode(u"Ν~Ν~χίλια~~01/01/2003~31/12/2003~\r\n"_s)));
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), u"χίλια"_s);
    QVERIFY(!window->Ypologise());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Σφάλμα στη Γραμμή 1"_s);
}

void TestMTokoiPlus::demoWorksheetOpens()
{
    TMTokoiPlF *window = open(u"8@2019-01-01"_s);
    QVERIFY(window);
    // Set before the file is read and left on, so the computation below keeps the cents.
    window->UseDecOn->setChecked(true);
    window->Read_TokoiFile(qEnvironmentVariable("TAVRION_SOURCE_DIR")
                           + u"/schema/demo/documents/Δοκιμαστικός_Υπολογισμός.TO2"_s);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(window->NotesMemo->toPlainText().startsWith(u"Υπολογισμός τόκων"_s));
    QVERIFY(window->Ypologise());
    // The figures belong to the demo file itself: four lines that count and payments of 1200
    // euros. A change to that file has to be followed here.
    QCOMPARE(window->MaT->recordCount(), 4);
    QCOMPARE(money(window->ReportValue(u"R_SYN_KATABOLON"_s).toDouble()), u"1200.00"_s);
    // The name as the file system has it, which names the file where letter
    // case tells names apart.
    QVERIFY(window->ConnectB_MTokoi->text().endsWith(u"/Δοκιμαστικός_Υπολογισμός.TO2"_s));
    QVERIFY(QFileInfo::exists(window->ConnectB_MTokoi->text()));
}

void TestMTokoiPlus::repeatedAmounts_data()
{
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("dates");
    // Each date is counted from the first one and not from the one before it. From 31/1 the second
    // falls on 29/2, the last day of that month, but the third is again 31/3, where a chain from
    // 29/2 would give 29/3.
    QTest::newRow("monthly from the 31st") << 3 << 2 << 1 << QString() << u"31/01/2024;29/02/2024;31/03/2024"_s;
    QTest::newRow("every year") << 3 << 2 << 12 << QString() << u"31/01/2024;31/01/2025;31/01/2026"_s;
    // Two repetitions are refused and three are accepted in the rows above, so three is the lowest
    // number allowed. A refused call writes no dates, hence the empty list.
    QTest::newRow("two repetitions") << 2 << 2 << 1 << u"Μη αποδεκτός αριθμός επαναλήψεων!"_s << u";;"_s;
    QTest::newRow("no step") << 3 << 2 << 0 << u"Μη αποδεκτό βήμα (σε # μηνών)!"_s << u";;"_s;
    QTest::newRow("row 0") << 3 << 0 << 1 << u"Μη αποδεκτός αριθμός γραμμής!"_s << u";;"_s;
    QTest::newRow("past row 199") << 10 << 190 << 1 << QString() << u";;"_s;
}

void TestMTokoiPlus::repeatedAmounts()
{
    QFETCH(int, repetitions);
    QFETCH(int, firstRow);
    QFETCH(int, months);
    QFETCH(QString, message);
    QFETCH(QString, dates);
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    const bool written = window->FillRepeated(QDate(2024, 1, 31), repetitions, firstRow, months, 150);
    QCOMPARE(written, message.isEmpty());
    QCOMPARE(m_messages->count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
    const int row = qMax(firstRow, 1);
    QStringList shown;
    for (int line = row; line < row + 3; ++line)
        shown << window->CellText(line, TMTokoiPlF::ColStart);
    QCOMPARE(shown.join(u';'), dates);
    if (!dates.startsWith(u';'))
        QCOMPARE(window->CellText(row, TMTokoiPlF::ColDebt), u"150,00"_s);
}

void TestMTokoiPlus::repeatedAmountsAskTheirDialog()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    QStringList asked;
    // The answer is prepared before the action runs, as the dialog opens inside it. The inputs are
    // filled in the dialog's order: date, repetitions, first line, months between, amount.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&asked](TSimpleInputForm *dialog) {
        asked << dialog->windowTitle().trimmed() << QString::number(dialog->num_pedia);
        qobject_cast<TOxalDateEdit *>(dialog->co[1].input)->SetDate(Oxal_FromQDate(QDate(2024, 1, 31)));
        const QList<double> numbers = {3, 4, 2, 99.5};
        for (int row = 2; row <= 5; ++row)
            qobject_cast<TOxalNumEdit *>(dialog->co[row].input)->SetValue(numbers.at(row - 2));
        dialog->OkBClick();
        return false;
    });
    window->SetMultiL->trigger();
    QCOMPARE(asked, QStringList({u"Επαναλαμβανόμενα Ποσά"_s, u"5"_s}));
    QStringList rows;
    for (int line = 4; line <= 6; ++line)
        rows << window->CellText(line, TMTokoiPlF::ColStart) + u' ' + window->CellText(line, TMTokoiPlF::ColDebt);
    QCOMPARE(rows, QStringList({u"31/01/2024 99,50"_s, u"31/03/2024 99,50"_s, u"31/05/2024 99,50"_s}));
    QCOMPARE(window->CellText(3, TMTokoiPlF::ColStart), QString());
}

void TestMTokoiPlus::lineToolsMoveRows()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    // Every line carries its own number as remark, so after a removal the remark tells which line
    // moved where.
    for (int line = 1; line <= 300; ++line)
        window->SetCellText(line, TMTokoiPlF::ColRemarks, QString::number(line));
    window->Grid->setCurrentCell(4, TMTokoiPlF::ColDebt);
    m_messages->queueAnswer(1);
    window->DelOneLExecute();
    QCOMPARE(m_messages->last().text,
             u"Πρόκειται να σβήσετε την επιλεγμένη γραμμή του πίνακα (# 5)!\rΕίσθε σίγουροι;"_s);
    QCOMPARE(window->CellText(4, TMTokoiPlF::ColRemarks), u"4"_s);
    QCOMPARE(window->CellText(5, TMTokoiPlF::ColRemarks), u"6"_s);
    // The lines below move up by one and the last one becomes empty, so there are still 300. The
    // line number column does not move with them, and the cursor stays on the same row.
    QCOMPARE(window->CellText(299, TMTokoiPlF::ColRemarks), u"300"_s);
    QCOMPARE(window->CellText(300, TMTokoiPlF::ColRemarks), QString());
    QCOMPARE(window->CellText(300, TMTokoiPlF::ColLine), u"300"_s);
    QCOMPARE(window->Grid->currentRow(), 4);

    m_messages->queueAnswer(1);
    window->ClearLExecute();
    QCOMPARE(window->CellText(5, TMTokoiPlF::ColRemarks), QString());
    // The lines are sorted by start date. The debts 300, 100 and 200 start in May, January and
    // March and come out as 100, 200, 300, while the empty line keeps its second place.
    fill(window, u"Ν Ν 300 - 2003-05-01 2003-12-31;;Ν Ν 100 - 2003-01-01 2004-06-30;Ν Ν 200 - 2003-03-01 2003-10-31"_s);
    window->SortLExecute();
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), u"100"_s);
    QCOMPARE(window->CellText(2, TMTokoiPlF::ColDebt), QString());
    QCOMPARE(window->CellText(3, TMTokoiPlF::ColDebt), u"200"_s);
    QCOMPARE(window->CellText(4, TMTokoiPlF::ColDebt), u"300"_s);
    // The end date has moved along with its debt, so the sort carries more than the column it
    // compares.
    QCOMPARE(window->CellText(4, TMTokoiPlF::ColEnd), u"31/12/2003"_s);
    window->DoSameDateLExecute();
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColEnd), u"30/06/2004"_s);
    // The count of dated rows stops at the empty row 2.
    QCOMPARE(window->CellText(3, TMTokoiPlF::ColEnd), u"31/10/2003"_s);
}

void TestMTokoiPlus::clearingEmptiesTheTotals()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    window->UseDecOn->setChecked(true);
    fill(window, u"Ν Ν 1000 - 2002-01-01 2003-01-01"_s);
    QVERIFY(window->Ypologise());
    // The total has to be there before the clearing, otherwise the check that it is gone
    // afterwards would prove nothing.
    QVERIFY(window->TotalsLabel->HTMLText().join(QString()).contains(u"<b>1.000,00</b>"_s));
    m_messages->queueAnswer(1);
    QTest::mouseClick(window->ToolBar->widgetForAction(window->ClearL), Qt::LeftButton);
    // The click on the tool bar is handled through the event loop, so the cell is polled, with a
    // generous limit for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(window->CellText(1, TMTokoiPlF::ColDebt), QString(), 60000);
    const QString totals = window->TotalsLabel->HTMLText().join(QString());
    QVERIFY2(!totals.contains(u"1.000,00"_s) && !totals.contains(u"100,00"_s), qPrintable(totals));
    QCOMPARE(totals.count(u"<b>0,00</b>"_s), 5);
}

void TestMTokoiPlus::wordDocumentListsThePeriods()
{
    TMTokoiPlF *window = open(u"8@2024-01-01;7.25@2025-01-01"_s);
    QVERIFY(window);
    fill(window, u"Ν Ν 10000 - 2024-10-01 2025-03-31;Ν Ν - 2000 2025-01-01 2025-03-31"_s);
    window->UseDecOn->setChecked(true);
    window->AnalB->setChecked(true);
    window->ToWordLExecute();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_opened.files.size(), 1);
    // The document marks text as Greek with a language word, 1032, which can stand in the middle
    // of a phrase. It is removed so that whole phrases can be searched for.
    const QString text = Test_DecodedRtf(m_opened.files.first()).remove(u"\\lang1032 "_s);
    const qsizetype line1 = text.indexOf(u"Γραμμή 1"_s);
    const qsizetype line2 = text.indexOf(u"Γραμμή 2"_s);
    QVERIFY2(line1 >= 0 && line2 > line1, qPrintable(text));
    const qsizetype firstPeriod = text.indexOf(u"01.10.2024 - 31.12.2024"_s);
    const qsizetype paymentPeriod = text.indexOf(u"01.01.2025 - 31.03.2025"_s, line2);
    QVERIFY2(firstPeriod > line1 && firstPeriod < line2, qPrintable(text));
    QVERIFY2(paymentPeriod > line2, qPrintable(text));
    for (const QString &expected : {u"201,64"_s, u"178,77"_s, u"-35,75"_s, u"344,66"_s, u"8.344,66"_s,
                                    u"Σύνθετος Υπολογισμός Τόκων [  Υπερημερίας    ]"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u"\n"_s + text));
}

void TestMTokoiPlus::printHandsTheResultTables()
{
    TMTokoiPlF *window = open(u"8@2024-01-01;7.25@2025-01-01"_s);
    QVERIFY(window);
    fill(window, u"Ν Ν 10000 - 2024-10-01 2025-03-31;Ν Ν - 2000 2025-01-01 2025-03-31"_s);
    window->UseDecOn->setChecked(true);
    window->AnalB->setChecked(true);
    // Until the report layer fills its hook, the print says so.
    window->PrintLExecute();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"not implemented in Zeph v.3 and 4!"_s);
    QStringList handed;
    // The report layer's place is taken by a lambda that notes what it was handed. It writes to a
    // local list by reference, so it is valid only until this test ends, and cleanup() removes it.
    m_desk->info.Holders_Info.ShowReport_Holder = [&handed](const TVell_ReportRequest &request) {
        handed << QFileInfo(request.ReportFile).fileName() << request.Title << request.DataSetName
               << request.MoreRows.value(0).first << QString::number(request.Rows->recordCount())
               << money(request.GetValue(u"R_SYN_KATABOLON"_s).toDouble())
               << money(request.GetValue(u"R_SYN_OFEILHS"_s).toDouble());
        // The report moves to a line and then asks for GET_DETAILS, which narrows the table of
        // periods to that line. The last line is the payment with one period, so the count is 1
        // and not the 3 of both lines together.
        request.Rows->last();
        request.GetValue(u"GET_DETAILS"_s);
        handed << QString::number(request.MoreRows.value(0).second->recordCount());
    };
    window->PrintLExecute();
    QCOMPARE(handed, QStringList({u"Zeph_ComplexTokoi_w_Details.fr3"_s, u"Σύνθετος Υπολογισμός Τόκων [  Υπερημερίας    ]"_s,
                                  u"MaT"_s, u"DeT"_s, u"2"_s, u"2000.00"_s, u"8344.66"_s, u"1"_s}));
}

void TestMTokoiPlus::templatesFollowTheBoxes_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << false << false << u"Zeph_ComplexTokoi"_s;
    QTest::newRow("details") << false << true << u"Zeph_ComplexTokoi_w_Details"_s;
    QTest::newRow("by date") << true << false << u"Zeph_ComplexTokoi_Auto"_s;
    QTest::newRow("by date, details") << true << true << u"Zeph_ComplexTokoi_Auto_w_Details"_s;
}

void TestMTokoiPlus::templatesFollowTheBoxes()
{
    QFETCH(bool, byDate);
    QFETCH(bool, details);
    QFETCH(QString, name);
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    // One amount serves both readings. By date it is drachmas, 1000 euros, and a year at 10% gives
    // 34.075 drachmas. Otherwise it is 340750 euros and the interest is 34.075,00.
    fill(window, u"Ν Ν 340750 - 2001-01-01 2001-12-31"_s);
    window->AutoCurrOn->setChecked(byDate);
    window->AnalB->setChecked(details);
    QString printed;
    m_desk->info.Holders_Info.ShowReport_Holder = [&printed](const TVell_ReportRequest &request) {
        printed = QFileInfo(request.ReportFile).fileName();
    };
    window->PrintLExecute();
    QCOMPARE(printed, name + u".fr3"_s);
    // The report can print the name of its own template, so that value has to follow the boxes
    // too.
    QCOMPARE(window->ReportValue(u"EKTYP_INFO"_s).toString(), name + u".fr3"_s);
    window->ToWordLExecute();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_opened.files.size(), 1);
    const QString text = Test_DecodedRtf(m_opened.files.first()).remove(u"\\lang1032 "_s);
    QVERIFY2(text.contains(byDate ? u"34.075"_s : u"34.075,00"_s), qPrintable(text));
    // The 365 days appear only in the templates with details, and the drachma sign only in those
    // by date, so the two checks together tell which of the four Word templates was used.
    QCOMPARE(text.contains(u"365 ημέρες"_s), details);
    QCOMPARE(text.contains(u"δρχ."_s), byDate);
}

void TestMTokoiPlus::printWritesTheLinesAndTotals_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("details");
    // Texts every variant prints: the two lines' amounts, interest and owed
    // sums, then the totals.
    const QStringList euros = {u"10.000,00"_s, u"380,41"_s, u"10.380,41"_s, u"-2.000,00"_s, u"-35,75"_s,
                               u"-2.035,75"_s, u"8.000,00"_s, u"344,66"_s, u"8.344,66"_s, u"2.000,00"_s};
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("plain") << false << false << euros;
    QTest::newRow("details") << false << true << euros;
    // 10000 and 2000 euros at 340.75, and the first period's interest on
    // the drachmas: 92 days at 8% of 3,407,500.
    const QStringList drachmas = {u"3.407.500 δρχ."_s, u"-681.500 δρχ."_s, u"2.726.000 δρχ."_s};
    QTest::newRow("by date") << true << false << euros + drachmas;
    // 3,407,500 × 8% × 92 / 365 is 68,710.14, shown as 68.710 since drachmas have no decimals
    // here. It is the interest of a single period, so only the template with details prints it.
    QTest::newRow("by date, details") << true << true << euros + drachmas + QStringList{u"68.710 δρχ."_s};
}

// The shipped templates through the report hook's own run, written to PDF.
void TestMTokoiPlus::printWritesTheLinesAndTotals()
{
    QFETCH(bool, byDate);
    QFETCH(bool, details);
    QFETCH(QStringList, printed);
    TMTokoiPlF *window = openDebtAndPayment(byDate, details);
    QVERIFY(window);
    window->NotesMemo->setPlainText(u"Κατά την αγωγή της 12/3/2025"_s);
    window->ConnectionText = u"Υπόθεση ΑΒ-17"_s;
    window->SetCellText(2, TMTokoiPlF::ColRemarks, u"Έναντι"_s);
    const QString pdf = m_dir.filePath(u"worksheet.pdf"_s);
    // All the data rows write to the same name. Without the removal a print that wrote nothing
    // would be judged by the document of the row before.
    QFile::remove(pdf);
    m_desk->info.Holders_Info.ShowReport_Holder = [&pdf](const TVell_ReportRequest &request) {
        Vell_RunReport(request, [&pdf](TOxalReport &report) { return report.ExportToPdf(pdf, u"Tavrion"_s, u"test"_s); });
    };
    window->PrintLExecute();
    QVERIFY2(m_messages->count() == 0, qPrintable(m_messages->count() ? m_messages->last().text : QString()));
    QCOMPARE(ReportTest::pdfPageCount(pdf), 1);
    const QString text = ReportTest::pdfPageText(pdf, 1);
    for (const QString &expected : printed + QStringList{u"Υπερημερίας"_s, u"Κατά την αγωγή της 12/3/2025"_s,
                                                         u"Υπόθεση ΑΒ-17"_s, u"Έναντι"_s, u"01/10/2024"_s, u"31/03/2025"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u"\n"_s + text));
    // Each line lists its own periods only: the debt both rates, the payment
    // the later one.
    QCOMPARE(text.count(u"8,00%"_s), details ? 1 : 0);
    QCOMPARE(text.count(u"7,25%"_s), details ? 2 : 0);
    if (details) {
        // The rate of 7,25% must stand once before the payment's amount and once after it, that is
        // under each of the two lines. The count alone would also pass if both stood under the
        // debt.
        QVERIFY2(text.indexOf(u"7,25%"_s) < text.indexOf(u"-2.000,00"_s), qPrintable(text));
        QVERIFY2(text.lastIndexOf(u"7,25%"_s) > text.indexOf(u"-2.000,00"_s), qPrintable(text));
        QVERIFY2(text.contains(u"01/01/2025"_s) && text.contains(u"31/12/2024"_s), qPrintable(text));
    }
}

void TestMTokoiPlus::wordDocumentReadsBackInAWordProcessor_data()
{
    // Both outputs print the same worksheet, so they share the same rows and expected texts.
    printWritesTheLinesAndTotals_data();
}

// Each shipped Word template, made through the toolbar and opened in a word
// processor: the amounts in the office's forms, the dates, and the typed
// Greek texts, also those with characters beyond the Greek code page.
void TestMTokoiPlus::wordDocumentReadsBackInAWordProcessor()
{
    QFETCH(bool, byDate);
    QFETCH(bool, details);
    QFETCH(QStringList, printed);
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
    TMTokoiPlF *window = openDebtAndPayment(byDate, details);
    QVERIFY(window);
    // The é is not in code page 1253, so it survives only if the document writes it as Unicode.
    // The other signs check the usual Greek typing.
    const QString notes = u"Κατά την αγωγή — Café «Ωμέγα» 5 €"_s;
    const QString secondNote = u"Δεύτερη γραμμή"_s;
    TTestWindowDriver::typeText(window->NotesMemo, notes);
    QTest::keyClick(window->NotesMemo, Qt::Key_Return);
    TTestWindowDriver::typeText(window->NotesMemo, secondNote);
    QCOMPARE(window->NotesMemo->toPlainText(), notes + u'\n' + secondNote);
    window->ConnectionText = u"Υπόθεση ΑΒ-17 Ζαΐρη"_s;
    window->SetCellText(2, TMTokoiPlF::ColRemarks, u"Έναντι"_s);
    QTest::mouseClick(window->ToolBar->widgetForAction(window->ToWordL), Qt::LeftButton);
    // The document is made after the click, so the test waits for the file to be handed over, for
    // up to a minute.
    QTRY_COMPARE_WITH_TIMEOUT(m_opened.files.size(), 1, 60000);
    QVERIFY2(m_messages->count() == 0, qPrintable(m_messages->count() ? m_messages->last().text : QString()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(m_opened.files.first(), &error);
    // A text that begins with < counts as a failed conversion, and the reason from the helper is
    // shown in its place.
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error));
    QStringList expected = printed;
    expected << u"Γραμμή 1: 01.10.2024 - 31.03.2025"_s << u"Γραμμή 2: 01.01.2025 - 31.03.2025"_s
             << u"Παρατηρήσεις: "_s + notes + u'\n' + secondNote + u'\n' << window->ConnectionText << u"Έναντι"_s
             << u"Σύνθετος Υπολογισμός Τόκων [  Υπερημερίας    ]"_s << u"Συνολική οφειλή: 8.344,66"_s;
    if (details)
        expected << u"01.10.2024 - 31.12.2024"_s << u"επιτόκιο 7,25%"_s;
    // Every text contains an empty one, so without a company name this check would say nothing.
    if (!m_desk->info.CompanyName.isEmpty())
        expected << m_desk->info.CompanyName;
    for (const QString &value : std::as_const(expected))
        QVERIFY2(text.contains(value), qPrintable(value + u"\n"_s + text));
}

void TestMTokoiPlus::fileButtonDragsTheWindow()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    // FileDragData() hands over ownership, and nothing is dragged here, so the test has to delete
    // the data itself.
    std::unique_ptr<QMimeData> data(window->FileDragData());
    QCOMPARE(QString::fromUtf8(data->data(Vell_WorksheetDragFormat())), u"ConnectB_MTokoi\n504\n1"_s);
    const QString declared = m_dir.filePath(u"declared"_s);
    QVERIFY(QDir().mkpath(declared));
    // With one declared folder, a worksheet saved elsewhere is warned about and one saved inside
    // it is not. The desk is shared by all the tests, so the list is emptied again further down.
    m_desk->info.PathsList = {declared};
    fill(window, u"Ν Ν 1000 - 2003-01-01 2003-12-31"_s);
    QVERIFY(window->Do_Saving(m_dir.filePath(u"outside.TO2"_s)));
    QVERIFY(window->WarnOutsideDeclaredFolders());
    QCOMPARE(m_messages->last().text,
             u"Το αρχείο\r%1\rδεν βρίσκεται σε αποδεκτό κατάλογο!"_s.arg(window->WorksheetFile));
    QVERIFY(window->Do_Saving(declared + u"/inside.TO2"_s));
    QVERIFY(!window->WarnOutsideDeclaredFolders());
    m_desk->info.PathsList.clear();
    // Only the file outside gave a message, the one inside passed silently.
    QCOMPARE(m_messages->count(), 1);
    // The case card's hand-over leaves the worksheet as it was.
    window->is_changed = false;
    Vell_MTokoiConnectToYpothes({TMTokoiPlF::WindowKind, 1, 12, 3, nullptr, u"B"_s, u"A"_s, u"Αντίδικος"_s, 4,
                                 u"Πελάτης"_s, u"Θέμα"_s});
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), u"1000"_s);
    QVERIFY(!window->is_changed);
}

void TestMTokoiPlus::dialogsAskForTheFiles()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    fill(window, u"Ν Ν 1000 - 2003-01-01 2003-12-31"_s);
    const QString name = m_dir.filePath(u"asked.TO2"_s);
    QList<TOxalFileDialog> asked;
    // Takes the place of the file dialogs: it notes each one as the window prepared it, before the
    // name is filled in, and answers as if the user had accepted. It refers to a local list, so it
    // must be taken out again before the test ends.
    Oxal_SetFileDialogRunner([&asked, name](TOxalFileDialog &dialog, QWidget *) {
        asked << dialog;
        dialog.FileName = name;
        return true;
    });
    window->SaveLExecute();
    QVERIFY(QFile::exists(name));
    // The answer 2 declines the clearing. The typed 1000 would read 1000,00 if the file had been
    // read, so the form of the amount tells the two cases apart.
    m_messages->queueAnswer(2);
    window->LoadLExecute();
    // Declining the clearing question reads nothing.
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), u"1000"_s);
    m_messages->queueAnswer(1);
    window->LoadLExecute();
    Oxal_SetFileDialogRunner({});
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), u"1000,00"_s);
    // One save and two loads. The declined load is among them, so the window asks for the file
    // before it asks whether to clear the lines.
    QCOMPARE(asked.size(), 3);
    const QString privateFolder = m_desk->info.FilesInfo->Private_Path;
    QCOMPARE(asked.at(0).Kind, dkSave);
    QCOMPARE(asked.at(0).Title, u"Αποθήκευση Σέτ Τόκων"_s);
    QCOMPARE(asked.at(0).Filter, u"Αρχεία Σετ Τόκων έκδ.2 (*.TO2)|*.TO2"_s);
    QVERIFY(asked.at(0).Options.testFlag(ofOverwritePrompt));
    QCOMPARE(asked.at(0).InitialDir, privateFolder);
    QCOMPARE(asked.at(1).Kind, dkOpen);
    QCOMPARE(asked.at(1).Title, u"Ανάκτηση Σέτ Τόκων"_s);
    QCOMPARE(asked.at(1).Filter, u"Αρχεία Σετ Τόκων (*.TOK; *.TO2)|*.TOK;*.TO2"_s);
    QCOMPARE(asked.at(1).InitialDir, privateFolder);
}

void TestMTokoiPlus::ratesOfTheActiveKind()
{
    TMTokoiPlF *window = open(u"6@2019-01-01"_s, 3);
    QVERIFY(window);
    // The tabs count from 0 and the kinds from 1, so tab 2 shows the rates of kind 3, the ones
    // open() has just put in.
    window->KindTabs->setCurrentIndex(2);
    QCOMPARE(window->MT->recordCount(), 1);
    QTest::mouseClick(window->AddNew, Qt::LeftButton);
    window->NewDate->SetDate(Oxal_FromQDate(QDate(2024, 1, 1)));
    window->NewRate->SetValue(7.5);
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    QVERIFY(window->NewPanel->isHidden());
    // Asked of the office directly, to show that the new rate was stored in the table and not only
    // added to the window's list.
    QCOMPARE(m_office.query(u"select count(*) from Tokoi where kind = 3"_s).rows.at(0).at(0).toInt(), 2);
    QCOMPARE(window->MT->recordCount(), 2);
    // Moves to the rate of 2024, the newer of the two, and the question must then name exactly
    // that one, with its kind, its percent and its date.
    window->MT->last();
    m_messages->queueAnswer(1);
    QTest::mouseClick(window->DelOld, Qt::LeftButton);
    QCOMPARE(m_messages->last().text,
             u"Είσθε σίγουροι για την διαγραφή\rτου επιτοκίου:\r[ Άλλοι Α'  ]  7,50 % από: 01/01/2024"_s);
    QCOMPARE(window->MT->recordCount(), 1);
    // Ctrl+Del in the rates grid deletes nothing.
    QTest::keyClick(window->RatesGrid->focusWidget() ? window->RatesGrid->focusWidget() : window->RatesGrid,
                    Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(window->MT->recordCount(), 1);
}

void TestMTokoiPlus::windowOpensOnceAndAsksBeforeReading()
{
    TMTokoiPlF *first = open(u"6@2019-01-01"_s, 2);
    QVERIFY(first);
    QCOMPARE(first->Caption().trimmed(), u"Σύνθετος Υπολογισμός Τόκων"_s);
    QCOMPARE(first->ConnectionText, u" -"_s);
    QVERIFY(!first->AnalB->isChecked() && !first->AutoCurrOn->isChecked() && !first->UseDecOn->isChecked());
    first->KindTabs->setCurrentIndex(1);
    QCOMPARE(first->ActiveKind(), 2);
    QCOMPARE(first->MT->recordCount(), 1);
    // The lines must hold something, so that there is a reason to ask before another file takes
    // their place.
    first->SetCellText(1, TMTokoiPlF::ColDebt, u"5"_s);
    // A second call with a file asks first; Cancel keeps the lines.
    m_messages->queueAnswer(2);
    Vell_ShowMTokoiPlus(u"/nowhere.TO2"_s);
    QCOMPARE(qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1)), first);
    // The file does not exist, so an attempt to read it would not have passed unnoticed. The
    // clearing question is the only message.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(first->CellText(1, TMTokoiPlF::ColDebt), u"5"_s);

    // An edited worksheet asks before it closes.
    bool canClose = true;
    m_messages->queueAnswer(1);
    first->FormCloseQuery(canClose);
    QVERIFY(!canClose);
    QVERIFY(m_messages->last().text.endsWith(
        u"Κλείνοντας το παράθυρο τα στοιχεία υπολογισμού των τόκων θα χαθούν!"_s));
}

// On a 1366×768 screen every control, the tool bar's included, is seen whole.
void TestMTokoiPlus::everythingShowsWhole()
{
    TMTokoiPlF *window = open(u"10@2000-01-01"_s);
    QVERIFY(window);
    QVERIFY(window->window()->width() <= 1366 && window->window()->height() <= 768);
    // Compared with an empty list instead of counted, so a failure prints which controls are cut.
    QCOMPARE(Tavrion_CutControls(*window), QStringList());
    for (QCheckBox *box : {window->AnalB, window->AutoCurrOn, window->UseDecOn})
        QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
    // The panel for a new rate takes its room only when it is opened, so the controls are checked
    // a second time with it on show.
    QTest::mouseClick(window->AddNew, Qt::LeftButton);
    QCOMPARE(Tavrion_CutControls(*window), QStringList());
}

// The main window's action runs the route with an empty file name.
void TestMTokoiPlus::mainWindowReachesItsRoute()
{
    TVell_Registry &registry = *m_desk->info.Registry;
    // The routes and the window are entered in the registry here, so this must come before
    // anything is looked up or run through it.
    Vell_SetupLedger(registry);
    QVERIFY(registry.HasWindow(TMTokoiPlF::WindowKind));
    registry.Routes.Ledger.Vell_ShowMTokoiPlus.Run(u"Σύνθετος Υπολογισμός Τόκων"_s, QString(), QString());
    auto *window = qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1));
    QVERIFY(window);
    // An empty file name only opens the window: there is nothing to read, so nothing is asked.
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(registry.Routes.Ledger.Vell_MTokoiConnectToYpothes.IsFilled());
}

// A worksheet linked to a case, opened through the entry every window opens
// its linked files with, comes up in the worksheet window with its lines and
// the link's text.
void TestMTokoiPlus::linkedWorksheetOpensInItsWindow()
{
    Vell_SetupLedger(*m_desk->info.Registry);
    // Used only to put the rates in place. Its window is discarded at once, so the linked file
    // opens a new one and no question about clearing the lines comes up.
    QVERIFY(open(u"10@2000-01-01"_s));
    Test_DiscardWindowOfKind(TMTokoiPlF::WindowKind);
    const QString name = writeFile(u"linked.TO2"_s, "FILEINFO=TOKOI_TXT_VER_2\r\nN~N~1000|00~0|00~37257~38353~~\r\n");
    Vell_OpenRelatedFile(name, u"Υπόθεση 7"_s);
    auto *window = qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1));
    QVERIFY(window);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), u"1000,00"_s);
    QCOMPARE(window->ConnectB_MTokoi->text(), QFileInfo(name).absoluteFilePath());
    QCOMPARE(window->ConnectionText, u"Υπόθεση 7"_s);
}

void TestMTokoiPlus::unreadableLinkedWorksheetSaysWhy()
{
    Vell_SetupLedger(*m_desk->info.Registry);
    QVERIFY(open(u"10@2000-01-01"_s));
    Test_DiscardWindowOfKind(TMTokoiPlF::WindowKind);
    const QString name = writeFile(u"broken.TO2"_s, "FILEINFO=TOKOI_TXT_VER_2\r\nN~N~6|00~0|00~37257~later~~\r\n");
    Vell_OpenRelatedFile(name, u"Υπόθεση 7"_s);
    // Read_TokoiFile() throws on such a day, but a linked file is opened from any window, so here
    // the failure has to arrive as one message that names the unreadable text. The window stays
    // open with its first line empty.
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"later"_s));
    auto *window = qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1));
    QVERIFY(window);
    QCOMPARE(window->CellText(1, TMTokoiPlF::ColDebt), QString());
}

// Supplies main() with an application object that windows need, then runs the slots in the order
// of their declaration. The moc output is included after it because the class is declared in a
// source file and not in a header.
QTEST_MAIN(TestMTokoiPlus)
#include "tst_MTokoiPlus.moc"
