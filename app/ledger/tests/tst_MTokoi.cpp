// The interest on one amount against a real server of the test office: the
// periods at each change of rate, exact to the cent, the grid's and label's
// Greek forms, the rates kept through the window, and the Word document.

#include "InterestTestSupport.h"

#include <Tavrion_AmountTyping.h>
#include <Tavrion_DateTyping.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <EkLibreOffice.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_MTokoi.h>
#include <Vell_NewRatePanel.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// "8.00@2024-01-01;7.00@2024-03-10": rates and the dates they start on.
using Rates = QString;
// "47:51.50;45:46.23": days and interest of each period shown.
using Periods = QString;

} // namespace

// Each test seeds the rate table through open(), which then brings up a fresh window on it, fills
// the fields, clicks a button and reads the result from the window's datasets, its grid and label,
// the server or the written file. Server, desk and temporary folder are made once in
// initTestCase() and shared by the tests. The message recorder, the list of opened files and the
// window are renewed around each row of test data, so counts of messages and files start at zero.
// The worked figures rest on a 365-day year, with both end days counted and each period cut, not
// rounded.
class TestMTokoi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots by name: the Case pair runs once around the whole run, init() and
    // cleanup() around each test and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data supplies the rows for the test of the same name. Renaming one without
    // the other leaves that test without its rows.
    void periodsAtEachChangeOfRate_data();
    void periodsAtEachChangeOfRate();
    void gridAndLabelShowGreekForms();
    void newRateIsCheckedStoredAndDeleted();
    void typedEndDate_data();
    void typedEndDate();
    void typedRateDate_data();
    void typedRateDate();
    void typedRateIsStoredAsShown_data();
    void typedRateIsStoredAsShown();
    void wordDocumentHoldsThePeriods();
    void missingTemplateWritesNothing();
    void documentWithoutProgramIsNamed();
    void windowIsOneAndReachedByItsRoute();
    void tabGoesFromFieldToField();

private:
    TMTokoiF *open(const Rates &rates);
    void compute(TMTokoiF *window, double amount, const QDate &from, const QDate &to, bool cents);
    QString gridRow(TMTokoiF *window, int row) const;

    // Declared before the desk that is built on it, so it is also destroyed after it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Holds the copied template and the written documents, and is removed from disk with the test
    // object.
    QTemporaryDir m_dir;
    // Receives the file links that would otherwise go to the desktop's own programs.
    TOpenedFiles m_opened;
};

void TestMTokoi::initTestCase()
{
    // The expected texts have a decimal comma and a dot for thousands, as in 1.001,84. This sets
    // what a default-constructed QLocale gives from here on, so it comes before the desk and its
    // windows.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 900));
    const QString templates = m_dir.filePath(u"TemplatesRtf/"_s);
    // QFile::copy makes no folders, so the target folder has to exist before the template is
    // copied.
    QVERIFY(QDir().mkpath(templates + u"ApplDefined"_s));
    // The template is taken from the source tree named by TAVRION_SOURCE_DIR. Without that
    // variable the path starts at /schema, and a failed copy stops the whole run here.
    QVERIFY(QFile::copy(qEnvironmentVariable("TAVRION_SOURCE_DIR")
                            + u"/schema/demo/TemplatesRtf/ApplDefined/Zeph_SingleAmountInterests.rtf"_s,
                        templates + u"ApplDefined/Zeph_SingleAmountInterests.rtf"_s));
    // Both folder paths keep their trailing slash: names are appended to them directly, and the
    // Word test compares Temp_Path with the slash on.
    m_desk->info.FilesInfo->RtfTempl_Path = templates;
    m_desk->info.FilesInfo->Temp_Path = m_dir.filePath(u"Temp/"_s);
    QVERIFY(QDir().mkpath(m_desk->info.FilesInfo->Temp_Path));
    // From here QDesktopServices hands file links to the open slot of m_opened, so a test can
    // count and read the documents without a program starting.
    QDesktopServices::setUrlHandler(u"file"_s, &m_opened, "open");
}

void TestMTokoi::cleanupTestCase()
{
    // The handler is a member of this object, so it is unregistered before the object goes away.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    // Closed by hand while the office it was built on is still there.
    m_desk.reset();
}

void TestMTokoi::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A new recorder for each row: the tests compare exact message counts, which would otherwise
    // carry over from the row before.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_opened.files.clear();
}

void TestMTokoi::cleanup()
{
    // Runs after a failed check too, as Qt Test calls cleanup() either way. The next open() looks
    // for window 1 of this kind and must not find the old one. The recorder is dropped only after
    // the window.
    Test_DiscardWindowOfKind(TMTokoiF::WindowKind);
    m_messages.reset();
}

// Replaces the rates of kind 1, then shows the window, so the window opens on exactly these rates.
// Other kinds stay untouched. Gives null when no such window is found, which is why callers check
// the result first.
TMTokoiF *TestMTokoi::open(const Rates &rates)
{
    m_office.execute(u"delete from Tokoi where kind = 1"_s);
    // An empty text must give no entries. Without SkipEmptyParts it would give one empty entry,
    // and parts.at(1) would be out of range.
    for (const QString &rate : rates.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = rate.split(u'@');
        // The rate stands before the @ and the date after it: 8.00@2024-01-01 is stored as hmer
        // 2024-01-01 and posos 8.0. Rows go in as written, which matters to the cases with two
        // rates on one day.
        m_office.execute(u"insert into Tokoi (kind, hmer, posos) values (1, ?, ?)"_s,
                         {QDate::fromString(parts.at(1), Qt::ISODate), parts.at(0).toDouble()});
    }
    Vell_ShowMTokoi();
    return qobject_cast<TMTokoiF *>(Find_WindowForm(TMTokoiF::WindowKind, 1));
}

// Sets the values through the controls and clicks Calc as a user would. Nothing is returned:
// callers read DeT, TotTok, the grid or the label afterwards.
void TestMTokoi::compute(TMTokoiF *window, double amount, const QDate &from, const QDate &to, bool cents)
{
    window->Oldvalue->SetValue(amount);
    window->FromDate->SetDate(Oxal_FromQDate(from));
    window->UpDate->SetDate(Oxal_FromQDate(to));
    // Set on each call, since the window opens with the box ticked.
    window->UseDecOn->setChecked(cents);
    QTest::mouseClick(window->Calc, Qt::LeftButton);
}

QString TestMTokoi::gridRow(TMTokoiF *window, int row) const
{
    QStringList cells;
    // The row must exist and have an item in each column, because item() gives null for an empty
    // cell.
    for (int column = 0; column < window->ResultGrid->columnCount(); ++column)
        cells << window->ResultGrid->item(row, column)->text();
    return cells.join(u'|');
}

void TestMTokoi::periodsAtEachChangeOfRate_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<Rates>("rates");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("cents");
    QTest::addColumn<Periods>("periods");
    QTest::addColumn<double>("total");
    const QDate march1(2024, 3, 1), march10(2024, 3, 10);
    const Rates one = u"6.75@2020-01-01"_s;
    // Both 1 and 10 March count, so 10 days: 1000 x 6.75 % x 10 / 365 = 1.849, cut to 1.84.
    // Rounding would give 1.85.
    QTest::newRow("one rate, cents") << 1000.0 << one << march1 << march10 << true << u"10:1.84"_s << 1.84;
    // The same 1.849 cut to whole units is 1, where rounding would give 2.
    QTest::newRow("one rate, whole units") << 1000.0 << one << march1 << march10 << false << u"10:1"_s << 1.0;
    // 15 May to 30 June is 47 days: 400 x 47 / 365 = 51.506, cut to 51.50. 1 July to 14 August is
    // 45 days: 375 x 45 / 365 = 46.23. The total adds the cut amounts.
    QTest::newRow("a change in between") << 5000.0 << u"8.00@2024-01-01;7.50@2024-07-01"_s << QDate(2024, 5, 15)
                                         << QDate(2024, 8, 14) << true << u"47:51.50;45:46.23"_s << 97.73;
    // The day of the change already belongs to the new rate, so the old one has 9 days and the new
    // one a period of a single day, 70 / 365 = 0.19.
    QTest::newRow("a change on the last day") << 1000.0 << u"8.00@2024-01-01;7.00@2024-03-10"_s << march1 << march10
                                              << true << u"9:1.97;1:0.19"_s << 2.16;
    // A double gives 2.18: the product is exactly 2.19.
    QTest::newRow("exact to the cent") << 365.0 << u"10.95@2020-01-01"_s << march1 << QDate(2024, 3, 20) << true
                                       << u"20:2.19"_s << 2.19;
    // Cut towards zero: -1.849 becomes -1.84, not -1.85.
    QTest::newRow("negative amount") << -1000.0 << one << march1 << march10 << true << u"10:-1.84"_s << -1.84;
    // Days before the earliest rate are charged at that earliest rate, 6.75, not left without
    // interest.
    QTest::newRow("before every rate") << 1000.0 << one << QDate(2019, 5, 1) << QDate(2019, 5, 10) << true
                                       << u"10:1.84"_s << 1.84;
    // Equal dates give no period at all, although a one-day period can arise from a change of
    // rate, as in the case above.
    QTest::newRow("one day is no period") << 1000.0 << one << march10 << march10 << true << QString() << 0.0;
    QTest::newRow("end before start") << 1000.0 << one << march10 << march1 << true << QString() << 0.0;
    // A rate starting on the first day replaces the earlier one at once, with no empty period for
    // the 8.00.
    QTest::newRow("a rate from the first day") << 1000.0 << u"8.00@2024-01-01;6.75@2024-03-01"_s << march1 << march10
                                               << true << u"10:1.84"_s << 1.84;
    // Of two rates with the same date, the one inserted second is expected to count: 6.75 gives
    // 1.84, while 8.00 would give 2.19.
    QTest::newRow("two rates of one first day") << 1000.0 << u"8.00@2024-03-01;6.75@2024-03-01"_s << march1
                                                << march10 << true << u"10:1.84"_s << 1.84;
    // Here too the second of the pair counts: 80 x 6 / 365 = 1.315, cut to 1.31. The total is 0.73
    // + 1.31 = 2.04; cutting only the sum of the uncut amounts, 2.054, would give 2.05.
    QTest::newRow("two rates of one later day") << 1000.0 << u"6.75@2020-01-01;9.00@2024-03-05;8.00@2024-03-05"_s
                                                << march1 << march10 << true << u"4:0.73;6:1.31"_s << 2.04;
    QTest::newRow("no rates") << 1000.0 << Rates() << march1 << march10 << true << QString() << 0.0;
}

void TestMTokoi::periodsAtEachChangeOfRate()
{
    QFETCH(double, amount);
    QFETCH(Rates, rates);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, cents);
    QFETCH(Periods, periods);
    QFETCH(double, total);
    TMTokoiF *window = open(rates);
    QVERIFY(window);
    compute(window, amount, from, to, cents);
    QStringList shown;
    // Builds the same days:interest text as the periods column. Formatting rounds, so an uncut
    // 1.849 in the dataset would show as 1.85 and fail: the stored amount itself has to be cut.
    for (window->DeT->first(); !window->DeT->eof(); window->DeT->next())
        shown << u"%1:%2"_s.arg(window->DeT->fieldByName(u"Days"_s).asInteger())
                     .arg(window->DeT->fieldByName(u"IntAmount"_s).asFloat(), 0, 'f', cents ? 2 : 0);
    QCOMPARE(shown.join(u';'), periods);
    // The grid must show one row for each period in the dataset, and none when there are no
    // periods.
    QCOMPARE(window->ResultGrid->rowCount(), window->DeT->recordCount());
    // QCOMPARE compares doubles with a small tolerance, so a sum such as 51.50 + 46.23 need not
    // match 97.73 to the last bit.
    QCOMPARE(window->TotTok, total);
}

void TestMTokoi::gridAndLabelShowGreekForms()
{
    TMTokoiF *window = open(u"6.75@2020-01-01"_s);
    QVERIFY(window);
    compute(window, 1000, QDate(2024, 3, 1), QDate(2024, 3, 10), true);
    QCOMPARE(gridRow(window, 0), u"01.03.2024-10.03.2024|10|6,75%|1,84"_s);
    QCOMPARE(window->DeT->fieldByName(u"Period"_s).asString(), u"01.03.2024-10.03.2024"_s);
    // The second line is the amount plus its interest, 1000 + 1.84, with the dot for thousands.
    QCOMPARE(window->ResultLabel->HTMLText(),
             QStringList({u"Τόκοι : <IND x=\"50\"><b>1,84</b><br>"_s, u"Συν.Οφειλή: <IND x=\"75\">1.001,84"_s}));

    // The total and the amount with it also when there is no interest.
    compute(window, 2500, QDate(2024, 3, 10), QDate(2024, 3, 10), true);
    // The row of the first calculation must be gone, not left standing beside the new label.
    QCOMPARE(window->ResultGrid->rowCount(), 0);
    QCOMPARE(window->ResultLabel->HTMLText(),
             QStringList({u"Τόκοι : <IND x=\"50\"><b>0,00</b><br>"_s, u"Συν.Οφειλή: <IND x=\"75\">2.500,00"_s}));
}

void TestMTokoi::newRateIsCheckedStoredAndDeleted()
{
    TMTokoiF *window = open(u"8.00@2024-01-01"_s);
    QVERIFY(window);
    const QString refused = u"Δεν έχετε συμπληρώσει σωστά τα πεδία Ημερομηνίας & Επιτοκίου!"_s;
    QTest::mouseClick(window->AddNew, Qt::LeftButton);
    // While the panel for a new rate is open, adding and deleting are both out of reach.
    QVERIFY(!window->NewPanel->isHidden() && window->AddNew->isHidden() && window->DelOld->isHidden());
    // The panel starts at 0.001, the value that is refused further down as a rate not filled in.
    QCOMPARE(window->NewRate->Value(), 0.001);

    // No date, then the starting rate: refused, nothing stored.
    window->NewRate->SetValue(5);
    // The rate is good here but the date is missing; the second click below has the date but only
    // the starting rate.
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    window->NewDate->SetDate(Oxal_FromQDate(QDate(2023, 6, 1)));
    window->NewRate->SetValue(0.001);
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text, refused);
    QCOMPARE(m_office.query(u"select count(*) from Tokoi where kind = 1"_s).rows.at(0).at(0).toInt(), 1);
    // A refusal leaves the panel open with its entries, so the date set above still holds for the
    // next click and only the rate needs changing.
    QVERIFY(!window->NewPanel->isHidden());

    window->NewRate->SetValue(9.25);
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    QVERIFY(window->NewPanel->isHidden() && !window->AddNew->isHidden());
    QCOMPARE(window->MT->recordCount(), 2);
    // The rates stand in order of date: the 2023 one comes first although it was added last. This
    // also makes it the current record, the one DelOld asks about next.
    window->MT->first();
    QCOMPARE(window->MT->fieldByName(u"Hmer"_s).asDate(), QDate(2023, 6, 1));
    QCOMPARE(window->MT->fieldByName(u"Posos"_s).asFloat(), 9.25);
    QVERIFY(window->MT->fieldByName(u"TokID"_s).asInteger() > 0);

    // Deleting asks first; No keeps the rate, Yes takes it away.
    m_messages->queueAnswer(2);
    // The answer is queued before the click because the question is asked and answered during it.
    // 2 stands for No, 1 for Yes.
    QTest::mouseClick(window->DelOld, Qt::LeftButton);
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την διαγραφή\rτου επιτοκίου:\r[Υπερημερίας]  9,25 % από: 01/06/2023"_s);
    QCOMPARE(window->MT->recordCount(), 2);
    // Back to the 2023 rate, so that Yes deletes this one and not the rate the test opened with.
    window->MT->first();
    m_messages->queueAnswer(1);
    QTest::mouseClick(window->DelOld, Qt::LeftButton);
    QCOMPARE(window->MT->recordCount(), 1);
    // Asked of the server as well, since the window's dataset alone would not prove that the row
    // is gone from the table.
    QCOMPARE(m_office.query(u"select count(*) from Tokoi where kind = 1 and hmer = '2023-06-01'"_s).rows.at(0).at(0).toInt(), 0);
}

// The shared rows fill the columns typed, leave and date. An invalid date marks a typing that must
// be refused.
void TestMTokoi::typedEndDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The end date typed over 10/03/2026: the interest runs to it, or there is
// none, only the message and the focus back on the date.
void TestMTokoi::typedEndDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TMTokoiF *window = open(u"6.75@2020-01-01"_s);
    QVERIFY(window);
    window->Oldvalue->SetValue(1000);
    window->FromDate->SetDate(Oxal_FromQDate(QDate(2026, 3, 1)));
    // A valid end already stands in the field, so a calculation that ignored the typing would show
    // 10 days instead of 20 or of a refusal.
    window->UpDate->SetDate(Oxal_FromQDate(QDate(2026, 3, 10)));
    QVERIFY(Test_TypeDate(window->UpDate, typed, leave));
    QTest::mouseClick(window->Calc, Qt::LeftButton);
    if (date.isValid()) {
        // The QTRY checks keep handling events and try again until the value arrives or time runs
        // out, so the result need not be there when the click returns.
        QTRY_COMPARE(window->DeT->recordCount(), 1);
        // From 1 March 2026, 20 days end on 20 March, so the shared rows must hold that date
        // wherever they hold a valid one. The interest is 67.5 x 20 / 365 = 3.698, cut to 3.69.
        QCOMPARE(window->DeT->fieldByName(u"Days"_s).asInteger(), 20);
        QCOMPARE(window->TotTok, 3.69);
        QCOMPARE(m_messages->count(), 0);
        return;
    }
    QTRY_COMPARE(m_messages->count(), 1);
    // An empty field and an unreadable date have different messages.
    QCOMPARE(m_messages->last().text, typed.isEmpty() ? u"Μη Ορισθείσα Ημερομηνία"_s : u"Μη αποδεκτή ημερομηνία"_s);
    QCOMPARE(window->DeT->recordCount(), 0);
    QCOMPARE(window->TotTok, 0.0);
    QTRY_VERIFY(window->UpDate->hasFocus());
    // The refused text stays as typed, so the user can correct it instead of starting over.
    QCOMPARE(window->UpDate->text(), typed);
}

void TestMTokoi::typedRateDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The start of a new rate typed over 01/06/2023: the rate starts on it, or
// is refused with the panel's message and the focus back on its date.
void TestMTokoi::typedRateDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TMTokoiF *window = open(u"8.00@2024-01-01"_s);
    QVERIFY(window);
    QTest::mouseClick(window->AddNew, Qt::LeftButton);
    // A good date and rate are set first, so whatever is refused below is refused for the typed
    // date alone.
    window->NewDate->SetDate(Oxal_FromQDate(QDate(2023, 6, 1)));
    window->NewRate->SetValue(9.25);
    QVERIFY(Test_TypeDate(window->NewDate, typed, leave));
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    // A function and not a stored number, because QTRY_COMPARE evaluates it again on each try and
    // needs a fresh count from the server.
    const auto rates = [this] {
        return m_office.query(u"select count(*) from Tokoi where kind = 1"_s).rows.at(0).at(0).toInt();
    };
    if (date.isValid()) {
        QTRY_COMPARE(rates(), 2);
        // The count of 2 only shows that a row was added; this shows that it starts on the typed
        // date and not on the 1 June it replaced.
        QCOMPARE(m_office.query(u"select count(*) from Tokoi where kind = 1 and hmer = ?"_s, {date}).rows.at(0).at(0).toInt(), 1);
        return;
    }
    QTRY_COMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε συμπληρώσει σωστά τα πεδία Ημερομηνίας & Επιτοκίου!"_s);
    // Only the rate from open() is left, so the refused one never reached the table.
    QCOMPARE(rates(), 1);
    QTRY_VERIFY(window->NewDate->hasFocus());
    QCOMPARE(window->NewDate->text(), typed);
}

void TestMTokoi::typedRateIsStoredAsShown_data()
{
    Test_AddTypedAmountColumns();
    Test_AddTypedAmountRowsOfFixedShape(4);
}

// A new rate typed over the panel's and stored with its OK: the rate
// written is the one the edit showed.
void TestMTokoi::typedRateIsStoredAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cents);
    TMTokoiF *window = open(u"8.00@2024-01-01"_s);
    QVERIFY(window);
    QTest::mouseClick(window->AddNew, Qt::LeftButton);
    window->NewDate->SetDate(Oxal_FromQDate(QDate(2023, 6, 1)));
    QVERIFY(Test_TypeAmount(window->NewRate, typed));
    // Checked before OK, so a failure tells a wrong display from a wrong stored value.
    QCOMPARE(window->NewRate->text(), shown);
    QTest::mouseClick(window->OkB, Qt::LeftButton);
    // Reads the rate in hundredths, so 9.25 comes back as 925 and is compared as an integer. While
    // there is no row yet it gives -1, and the check below can go on trying.
    const auto stored = [this] {
        return m_office.query(u"select cast(posos * 100 as integer) from Tokoi where kind = 1 and hmer = '2023-06-01'"_s)
            .rows.value(0).value(0, -1).toInt();
    };
    QTRY_COMPARE(stored(), cents);
    QCOMPARE(m_messages->count(), 0);
}

void TestMTokoi::wordDocumentHoldsThePeriods()
{
    TMTokoiF *window = open(u"8.00@2024-01-01;7.50@2024-07-01"_s);
    QVERIFY(window);
    window->Oldvalue->SetValue(5000);
    window->FromDate->SetDate(Oxal_FromQDate(QDate(2024, 5, 15)));
    window->UpDate->SetDate(Oxal_FromQDate(QDate(2024, 8, 14)));
    // Calc is not clicked before this: the button for the document has to work out the periods
    // itself. The input is that of the case with a change in between, hence the 97,73.
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 0);
    // The document was handed over for opening exactly once, through the handler set in
    // initTestCase().
    QCOMPARE(m_opened.files.size(), 1);
    const QFileInfo written(m_opened.files.first());
    // The name ends in six groups of two digits before .doc. The application name is escaped, as
    // it may hold characters that mean something in a pattern.
    static const QRegularExpression made(u"^Made_by_%1_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}\\.doc$"_s.arg(
        QRegularExpression::escape(QCoreApplication::applicationName())));
    QVERIFY2(made.match(written.fileName()).hasMatch(), qPrintable(written.fileName()));
    // absolutePath() has no trailing slash while Temp_Path has one, so it is added before
    // comparing.
    QCOMPARE(written.absolutePath() + u'/', QFileInfo(m_desk->info.FilesInfo->Temp_Path).absoluteFilePath());
    // RTF writes Greek letters as escapes, so the text is decoded first; a search in the raw file
    // would not find them.
    const QString text = Test_DecodedRtf(written.filePath());
    const QStringList expected{u"15.05.2024-30.06.2024"_s, u"01.07.2024-14.08.2024"_s, u"97,73"_s,
                               u"Υπολογισμός Τόκων Yπερημερίας Μεμονωμένου Ποσού"_s};
    for (const QString &value : expected)
        QVERIFY2(text.contains(value), qPrintable(value + u"\n"_s + text));
    // A word processor reads the same.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        return;
    // Reached only where soffice is installed. Elsewhere the test has already passed on the
    // decoded text alone.
    QString error;
    const QString printed = textAsLibreOfficeReadsIt(written.filePath(), &error);
    // A result that starts with < stands for a failed reading, and the error text says why.
    QVERIFY2(!printed.startsWith(u'<'), qPrintable(error));
    for (const QString &value : expected)
        QVERIFY2(printed.contains(value), qPrintable(value + u"\n"_s + printed));
}

void TestMTokoi::missingTemplateWritesNothing()
{
    // The folder belongs to the desk that the tests share, so it is kept here to be put back.
    const QString folder = m_desk->info.FilesInfo->RtfTempl_Path;
    m_desk->info.FilesInfo->RtfTempl_Path = m_dir.filePath(u"nowhere/"_s);
    TMTokoiF *window = open(u"6.75@2020-01-01"_s);
    QVERIFY(window);
    window->FromDate->SetDate(Oxal_FromQDate(QDate(2024, 3, 1)));
    window->UpDate->SetDate(Oxal_FromQDate(QDate(2024, 3, 10)));
    // Documents of earlier tests may still lie in this folder, so the number before and after is
    // compared, not checked against zero.
    const int written = QDir(m_desk->info.FilesInfo->Temp_Path).entryList(QDir::Files).size();
    // Called directly and not by a click, because its return value is what tells that no document
    // was made.
    QVERIFY(!window->WordBClick());
    // Put back before the checks that follow, as a failing one leaves the method at once and later
    // tests need the template.
    m_desk->info.FilesInfo->RtfTempl_Path = folder;
    QCOMPARE(m_messages->count(), 1);
    // The message has to name the full path looked for, so the user can see which file is absent.
    QVERIFY(m_messages->last().text.contains(u"nowhere/ApplDefined/Zeph_SingleAmountInterests.rtf"_s));
    QCOMPARE(QDir(m_desk->info.FilesInfo->Temp_Path).entryList(QDir::Files).size(), written);
    QVERIFY(m_opened.files.isEmpty());
}

// A desktop without a program for the document: the user learns where it
// was made, in Greek, and no request is blamed.
void TestMTokoi::documentWithoutProgramIsNamed()
{
    QStringList offered;
    // Stands in for the program that opens links: it notes the file and returns false, as when no
    // program takes it. The earlier opener is kept in before.
    const TOxalCheckedLinkOpener before = Oxal_SetCheckedLinkOpener([&offered](const QUrl &url) {
        offered << url.toLocalFile();
        return false;
    });
    // Restores the opener on each way out, failed checks included. The guard is declared after
    // offered and before, so it runs while both still exist, and no opener is left holding a
    // reference to a dead list.
    const auto restore = qScopeGuard([&before] { Oxal_SetCheckedLinkOpener(before); });
    TMTokoiF *window = open(u"8.00@2024-01-01"_s);
    QVERIFY(window);
    window->Oldvalue->SetValue(5000);
    window->FromDate->SetDate(Oxal_FromQDate(QDate(2024, 5, 15)));
    window->UpDate->SetDate(Oxal_FromQDate(QDate(2024, 8, 14)));
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QTRY_COMPARE(offered.size(), 1);
    // The file must stay on disk although nothing opened it, since the message sends the user to
    // it.
    QVERIFY(QFileInfo::exists(offered.first()));
    QTRY_COMPARE(m_messages->count(), 1);
    // The path is shown with the separators of the platform, so the expected text is converted in
    // the same way.
    QCOMPARE(m_messages->last().text, u"Το έγγραφο δημιουργήθηκε: %1. Δεν βρέθηκε πρόγραμμα για το άνοιγμά του."_s.arg(
                                          QDir::toNativeSeparators(offered.first())));
}

void TestMTokoi::windowIsOneAndReachedByItsRoute()
{
    TMTokoiF *first = open(u"6.75@2020-01-01"_s);
    QVERIFY(first);
    QCOMPARE(first->Caption().trimmed(), u"Υπολογισμός Τόκων Υπερημερίας [Ένα ποσό]"_s);
    // Interest to the cent is the setting a new window opens with.
    QVERIFY(first->UseDecOn->isChecked());
    QCOMPARE(first->MT->recordCount(), 1);
    // A second call while the window is open must bring up the same object, not make another. The
    // pointers are compared for that.
    Vell_ShowMTokoi();
    QCOMPARE(qobject_cast<TMTokoiF *>(Find_WindowForm(TMTokoiF::WindowKind, 1)), first);
}

void TestMTokoi::tabGoesFromFieldToField()
{
    TMTokoiF *window = open(u"6.75@2020-01-01"_s);
    QVERIFY(window);
    // Widgets take keyboard focus only in an active window, which a test run does not give by
    // itself.
    QApplication::setActiveWindow(window->window());
    window->Oldvalue->setFocus();
    // A field may pass the focus to an inner editor, so a child counts as the field too. No focus
    // at all counts as a miss.
    const auto within = [](QWidget *field) {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == field || field->isAncestorOf(focus));
    };
    // The key goes to the widget that really has the focus, which can be a child of the field and
    // not the field itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(within(window->FromDate));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab must be enough to leave the first date, without stopping at a part inside it.
    QVERIFY(within(window->UpDate));
}

// Supplies main() with the application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMTokoi)
#include "tst_MTokoi.moc"
