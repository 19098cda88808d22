/*
 * Exercises the window that follows what was collected after cases were assigned. initTestCase
 * inserts one set of cases, payments and a record set that the tests share, and init writes the
 * settings that tell which entries count as debts and payments. A test then opens the window, sets
 * criteria, runs DoFindL and reads three datasets: DatesM with a row per assignment, MainMT with
 * the facts and DetMT with the payment steps, tied together by AnaID. The expected sums follow
 * from the two arrays at the top, so a change there reaches most of the tests.
 */
#include "CollectionTestSupport.h"

#include <OxalGlobals.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_DbIni.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_NumEdit.h>
#include <Oxal_RecSetInfo.h>
#include <Oxal_Workbook.h>
#include <Tavrion_DemoCriteria.h>
#include <Tavrion_LongRunProbe.h>
#include <Tavrion_TestWindows.h>
#include <Vell_CollProcess.h>
#include <Vell_Routes.h>
#include <Vell_UserRightsLoad.h>
#include <VellGlobals.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The collection progress over the demo office of a real server: the
// assignments of the cases the criteria choose, their payments day by day
// within the days before and after, the settings lists, the parameter files
// and the workbook.

namespace {

// The five cases take 48000 to 48004 in the order of progressCases. The set and the creditors have
// numbers above them, and the payments start at 48100.
constexpr int FirstProgressCase = 48000;
constexpr int ProgressSetID = 48050;
constexpr int CreditorA = 48012;
constexpr int CreditorB = 48040;
constexpr int OtherCreditor = 48099;
// The arrays below compute their dates from these two while they are initialised, so the dates
// must stay above them.
const QDate BatchDate(2026, 3, 2);
const QDate LaterBatchDate(2026, 3, 10);
const QString ProgressSection = u"COLL_SETTINGS"_s;

// The subject is a plain UTF-16 pointer, turned into a QString only on insertion. A debt of 0 is
// stored as null, not as zero.
struct TProgressCase
{
    int customer;
    QDate start;
    const char16_t *subject;
    double debt;
};
// Two subjects in the first batch, the second batch of the other creditor
// without a debt, and a case of a creditor no criterion asks for.
const TProgressCase progressCases[] = {{CreditorA, BatchDate, u"Κάρτα", 1000},
                                       {CreditorA, BatchDate, u"Κάρτα", 500},
                                       {CreditorA, BatchDate, u"Δάνειο", 500},
                                       {CreditorB, LaterBatchDate, u"Κάρτα", 0},
                                       {OtherCreditor, BatchDate, u"Κάρτα", 700}};

// caseOffset is the index into progressCases: offset 2 means case 48002. Whether a type counts as
// payment or as initial debt is not fixed here but by the settings init writes, 36008 for payments
// and 36005 for debts.
struct TProgressMove
{
    int type;
    int caseOffset;
    QDate date;
    double credit;
    double debit;
};
// Payments five and six days before the batch, one, two and forty days
// after it, an initial debt of the first case, and a payment of the later batch.
const TProgressMove progressMoves[] = {{36008, 0, BatchDate.addDays(-5), 100, 0}, {36008, 0, BatchDate.addDays(-6), 50, 0},
                                       {36008, 1, BatchDate.addDays(1), 50, 0},   {36008, 2, BatchDate.addDays(2), 25, 0},
                                       {36008, 0, BatchDate.addDays(40), 10, 0},  {36005, 0, BatchDate, 0, 400},
                                       {36008, 3, LaterBatchDate.addDays(1), 30, 0}, {36008, 4, BatchDate, 999, 0}};

} // namespace

class TestCollProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void assignmentsByDateOrSubject();
    void daysBeforeAndAfter_data();
    void daysBeforeAndAfter();
    void nothingAssignedGivesNoPercentages();
    void setCombinesWithTheOtherCriteria();
    void settingsWithoutDebtsOrPayments();
    void customerIDs_data();
    void customerIDs();
    void parameterFileRoundTrip();
    void missingParameterFileGivesDefaults();
    void workbookOfTheResult();
    void demoParameterFileSplitsTheBatchesBySubject();
    void pickersAnswerThroughCallBack_data();
    void pickersAnswerThroughCallBack();
    void clickedAssignmentShowsItsFactsAndSteps();

private:
    TVellCollProcessF *openWindow();
    void selectCreditorA(TVellCollProcessF &window);
    // The facts' values of the assignment, by description.
    QHash<QString, QString> facts(TVellCollProcessF &window, int assignment);
    QList<double> steps(TVellCollProcessF &window, int assignment, const QString &field);
    // A function and not a reference member, because the desk and its globals exist only once the
    // fixture has started.
    TOxalDataSet &settings() { return *m_desk->globals->DbIniT; }

    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
    // Receives the parameter files and the workbook, and is deleted together with the test object.
    QTemporaryDir m_dir;
};

// The records are inserted once for all tests, so a test must leave them as they are; one that
// changed a payment would shift the sums expected by the others.
void TestCollProcess::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-48"_s), qPrintable(m_office.errorText()));
    int id = FirstProgressCase;
    for (const TProgressCase &c : progressCases) {
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1, YP_BEGDATE, YP_USRNUM2) "
                         "values (?, ?, ?, ?, ?, ?)"_s,
                         {id, c.customer, QString::fromUtf16(c.subject), u"ΕΞ-%1"_s.arg(id), c.start,
                          c.debt > 0 ? QVariant(c.debt) : QVariant()});
        ++id;
    }
    int move = 48100;
    // The eight entries get the IDs 48100 to 48107. Their dates are stored with a time of
    // midnight.
    for (const TProgressMove &m : progressMoves)
        m_office.execute(u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) "
                         "values (?, ?, ?, ?, '-', ?, ?)"_s,
                         {move++, m.type, FirstProgressCase + m.caseOffset, QDateTime(m.date, QTime(0, 0)), m.credit,
                          m.debit});
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_ATTR) "
                     "values (?, 'Πρόοδος', 34, 1)"_s,
                     {ProgressSetID});
    // The members are 48000 and 48002 of creditor A and 48003 of creditor B. Case 48001 is left
    // out on purpose of the sums in setCombinesWithTheOtherCriteria.
    for (int offset : {0, 2, 3})
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, 34, 1)"_s,
                         {ProgressSetID, FirstProgressCase + offset});
    m_desk->makeCurrent();
    Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, m_desk->client.user, false, false);
}

void TestCollProcess::cleanupTestCase()
{
    m_desk.reset();
}

// Written anew before each test, because settingsWithoutDebtsOrPayments clears all three values
// and would otherwise change the results of the tests after it.
void TestCollProcess::init()
{
    m_fixture.beginTest(FirstProgressCase);
    DbWriteInteger(settings(), ProgressSection, u"OFEILH_FIELD"_s, 10202);
    DbWriteString(settings(), ProgressSection, u"OFEILES"_s, u"36005"_s);
    DbWriteString(settings(), ProgressSection, u"PAYMENTS"_s, u"36008"_s);
}

void TestCollProcess::cleanup()
{
    m_fixture.endTest(TVellCollProcessF::WindowKind);
}

// The window starts with the values of the default parameter file, so a test only sets what
// differs from them. The result may be null and is verified by the callers.
TVellCollProcessF *TestCollProcess::openWindow()
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollProcess.Run(u"Εξέλιξη"_s);
    return Test_ShownWindow<TVellCollProcessF>();
}

// Sets the two things a search by creditor needs, the ID kept in the button and the option that
// makes it count. The picker's answer sets the same pair.
void TestCollProcess::selectCreditorA(TVellCollProcessF &window)
{
    window.CustB->IntValue = CreditorA;
    window.CustOn->SetChecked(true);
}

// MainMT holds the facts of all assignments and its filter shows one at a time. The filter is
// lifted to read them all and set again afterwards, since the window's grid depends on it.
QHash<QString, QString> TestCollProcess::facts(TVellCollProcessF &window, int assignment)
{
    QHash<QString, QString> values;
    TOxalDataSet &rows = *window.MainMT;
    rows.setFiltered(false);
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(u"AnaID"_s).asInteger() == assignment)
            values.insert(rows.fieldByName(u"Descr"_s).asString(), rows.fieldByName(u"StringV"_s).asString());
    rows.setFiltered(true);
    return values;
}

// Works like facts on DetMT, but keeps the order of the rows, because the running sums are
// compared day by day.
QList<double> TestCollProcess::steps(TVellCollProcessF &window, int assignment, const QString &field)
{
    QList<double> values;
    TOxalDataSet &rows = *window.DetMT;
    rows.setFiltered(false);
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(u"AnaID"_s).asInteger() == assignment)
            values.append(rows.fieldByName(field).asFloat());
    rows.setFiltered(true);
    return values;
}

void TestCollProcess::assignmentsByDateOrSubject()
{
    auto *window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Εξέλιξη Είσπραξης Υποθέσεων"_s);
    selectCreditorA(*window);
    QVERIFY(window->DoFindL());
    // Creditor A's three cases carry the same date, so without the split by subject they form one
    // assignment.
    QCOMPARE(window->DatesM->recordCount(), 1);
    QCOMPARE(window->DatesM->fieldByName(u"ADATE_THEMA"_s).asString(), u"(Ανεξάρτητα)"_s);
    QCOMPARE(window->DatesM->fieldByName(u"ADATE_CNT"_s).asInteger(), 3);
    // The debt field's 2,000 and the initial debt of 400.
    QCOMPARE(window->DatesM->fieldByName(u"ADATE_OFEILES"_s).asFloat(), 2400.0);
    // The same window searches a second time. The two rows expected next also show that the new
    // result replaces the first one instead of being added to it.
    window->GroupByThemaOn->SetChecked(true);
    QVERIFY(window->DoFindL());
    QCOMPARE(window->DatesM->recordCount(), 2);
    QList<int> counts;
    for (window->DatesM->first(); !window->DatesM->eof(); window->DatesM->next())
        counts << window->DatesM->fieldByName(u"ADATE_CNT"_s).asInteger();
    // One subject has two cases and the other has one; sorting frees the check from the order of
    // the assignments.
    std::sort(counts.begin(), counts.end());
    QCOMPARE(counts, (QList<int>{1, 2}));
    QVERIFY(facts(*window, 1).contains(u"Θέμα"_s));
}

void TestCollProcess::daysBeforeAndAfter_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QList<double>>("running");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("earlier");
    // Creditor A was paid 100 five days before the batch, 50 six days before, then 50, 25 and 10
    // after it. Five days back take in the 100, giving 100, 150, 175 and 185, and the 50 of the
    // sixth day counts as earlier. Zero days after means no limit.
    QTest::newRow("5 before, no limit") << 5 << 0 << QList<double>{100, 150, 175, 185} << u"185,00"_s << u"50,00"_s;
    // The payment of 10 on day 40 lies past the limit and gets no step, yet the paid total still
    // includes it: 185 and not 175.
    QTest::newRow("5 before, 30 after") << 5 << 30 << QList<double>{100, 150, 175} << u"185,00"_s << u"50,00"_s;
    // With no days before, both early payments are earlier ones, 100 + 50 = 150, and the steps
    // start with the 50 of the day after the batch.
    QTest::newRow("none before") << 0 << 0 << QList<double>{50, 75, 85} << u"85,00"_s << u"150,00"_s;
}

void TestCollProcess::daysBeforeAndAfter()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QList<double>, running);
    QFETCH(QString, paid);
    QFETCH(QString, earlier);
    auto *window = openWindow();
    QVERIFY(window);
    selectCreditorA(*window);
    window->PrevDaysEd->SetAsInteger(before);
    window->ProcDaysEd->SetAsInteger(after);
    // Leaves out the requests made by opening the window, so that the count below covers the
    // search alone.
    m_fixture.proxy->clear();
    QVERIFY(window->DoFindL());
    // The assignments, the initial debts, and one request for the assignment.
    QCOMPARE(m_fixture.proxy->requests().size(), 3);
    QCOMPARE(steps(*window, 1, u"AccPaid"_s), running);
    const QHash<QString, QString> values = facts(*window, 1);
    QCOMPARE(values.value(u"Πληρωμές ΟΚ"_s), paid);
    QCOMPARE(values.value(u"Προγενέστ.Πληρ."_s), earlier);
    QCOMPARE(values.value(u"Ημερ. Ανάθεσης"_s), u"02.03.2026"_s);
    QCOMPARE(values.value(u"# Υποθέσεων"_s), u"3"_s);
    const QList<double> percents = steps(*window, 1, u"AccPaidPC"_s);
    // Percentages are taken of the whole debt of 2,400, the initial debt included: a first step of
    // 100 gives about 4.17.
    QCOMPARE(percents.first(), running.first() * 100 / 2400);
}

// Creditor B's only case has no debt, so a percentage would mean dividing by zero. The payment of
// 30 must still appear as a step, with 0 for both percentages.
void TestCollProcess::nothingAssignedGivesNoPercentages()
{
    auto *window = openWindow();
    QVERIFY(window);
    window->CustB->IntValue = CreditorB;
    window->CustOn->SetChecked(true);
    QVERIFY(window->DoFindL());
    QCOMPARE(window->DatesM->recordCount(), 1);
    QCOMPARE(window->DatesM->fieldByName(u"ADATE_OFEILES"_s).asFloat(), 0.0);
    QCOMPARE(steps(*window, 1, u"Paid"_s), QList<double>{30});
    QCOMPARE(steps(*window, 1, u"PaidPC"_s), QList<double>{0});
    QCOMPARE(steps(*window, 1, u"AccPaidPC"_s), QList<double>{0});
}

void TestCollProcess::setCombinesWithTheOtherCriteria()
{
    auto *window = openWindow();
    QVERIFY(window);
    TRecSet_InfoType set;
    set.SetID = ProgressSetID;
    set.Descr = u"Πρόοδος"_s;
    set.Recs = set.Recs_Act = 3;
    // Shows the set on its button and switches its option on, as the next two checks confirm. The
    // caption gives the ID, the two record counts and the description.
    window->ShowCaseSet(set);
    QVERIFY(window->CaseSetOn->Checked());
    QCOMPARE(window->CaseSetB->text(), u"[48050] [# 3/3] Πρόοδος "_s);
    window->DateOn->SetChecked(true);
    // The same day at both ends means that single day. It keeps 48000 and 48002 of the set and
    // drops 48003, which is dated 10 March.
    window->Date1->SetDateFrom(Oxal_FromQDate(BatchDate));
    window->Date1->SetDateTo(Oxal_FromQDate(BatchDate));
    QVERIFY(window->DoFindL());
    QCOMPARE(m_messages->count(), 0);
    // The set's later case falls outside the dates; the other creditor's is no member.
    QCOMPARE(window->DatesM->recordCount(), 1);
    QCOMPARE(window->DatesM->fieldByName(u"ADATE_CNT"_s).asInteger(), 2);
    // Only the payments of 48000 and 48002 count: 100, then 25 and then 10, with the default of
    // five days before. The 50 of case 48001 would show here if the set were ignored.
    QCOMPARE(steps(*window, 1, u"AccPaid"_s), (QList<double>{100, 125, 135}));
}

// Clears the debt field and both type lists. The search must still succeed, with no debt, no steps
// and a paid total of 0,00, even though there are payments in the table.
void TestCollProcess::settingsWithoutDebtsOrPayments()
{
    DbWriteInteger(settings(), ProgressSection, u"OFEILH_FIELD"_s, 0);
    DbWriteString(settings(), ProgressSection, u"OFEILES"_s, QString());
    DbWriteString(settings(), ProgressSection, u"PAYMENTS"_s, QString());
    auto *window = openWindow();
    QVERIFY(window);
    selectCreditorA(*window);
    m_fixture.proxy->clear();
    QVERIFY(window->DoFindL());
    QCOMPARE(m_messages->count(), 0);
    // No initial debts to read: the assignments and one request for the assignment.
    QCOMPARE(m_fixture.proxy->requests().size(), 2);
    QCOMPARE(window->DatesM->fieldByName(u"ADATE_OFEILES"_s).asFloat(), 0.0);
    QCOMPARE(steps(*window, 1, u"Paid"_s), QList<double>{});
    QCOMPARE(facts(*window, 1).value(u"Πληρωμές ΟΚ"_s), u"0,00"_s);
}

void TestCollProcess::customerIDs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("assignments");
    // Minus one marks a text the search has to refuse; the other rows give the number of
    // assignments expected.
    QTest::newRow("not numbers") << u"1, 2,x"_s << -1;
    QTest::newRow("two creditors") << u"%1,%2"_s.arg(CreditorA).arg(CreditorB) << 2;
    // Blanks around the number and the empty entry after the comma are ignored, so one creditor
    // remains.
    QTest::newRow("with blanks") << u" %1 , "_s.arg(CreditorB) << 1;
}

void TestCollProcess::customerIDs()
{
    QFETCH(QString, typed);
    QFETCH(int, assignments);
    auto *window = openWindow();
    QVERIFY(window);
    window->CustIDOn->SetChecked(true);
    window->CustIDED->setText(typed);
    m_fixture.proxy->clear();
    QCOMPARE(window->DoFindL(), assignments >= 0);
    // A refused text must stop the search before anything is sent, with a single message that
    // names the entry at fault.
    if (assignments < 0) {
        QCOMPARE(m_fixture.proxy->requests().size(), 0);
        QCOMPARE(m_messages->count(), 1);
        QVERIFY(m_messages->last().text.contains(u"'x'"_s));
        return;
    }
    QCOMPARE(window->DatesM->recordCount(), assignments);
}

// Saves a filled window, moves it to another state by loading a file that does not exist, and
// loads the saved file back. Without the step between, the last checks would pass even if loading
// did nothing.
void TestCollProcess::parameterFileRoundTrip()
{
    auto *window = openWindow();
    QVERIFY(window);
    const QString file = m_dir.filePath(u"Αιγαίου.pro"_s);
    window->DescrEd->setText(u"Αιγαίου"_s);
    window->CustIDOn->SetChecked(true);
    window->CustIDED->setText(u"12,40"_s);
    window->ThemaOn->SetChecked(true);
    // The apostrophe tests two things: that the file gives it back unchanged, and that the search
    // further down copes with it inside an SQL literal.
    window->ThemaEd->setText(u"Ο'Νιλ"_s);
    window->GroupByThemaOn->SetChecked(true);
    window->PrevDaysEd->SetAsInteger(7);
    window->ProcDaysEd->SetAsInteger(30);
    TRecSet_InfoType set;
    set.SetID = ProgressSetID;
    set.Descr = u"Πρόοδος"_s;
    set.OwnerName = u"Γιώργος"_s;
    window->ShowCaseSet(set);
    // Chosen again after the set was shown, so that the typed IDs are the choice that gets saved
    // whatever ShowCaseSet switched.
    window->CustIDOn->SetChecked(true);
    const QString caption = window->CaseSetB->text();
    const QString hint = window->CaseSetB->toolTip();
    QVERIFY(window->SaveParams(file));
    QVERIFY(!window->is_changed);
    // A file that cannot be opened gives empty text, which the next check then reports as a
    // failure.
    const QString saved = [&file] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }();
    QVERIFY2(saved.contains(u"PAR$$$DescrEd="_s), qPrintable(saved));
    // A second window state, then the file back.
    window->LoadParams(m_dir.filePath(u"missing.pro"_s));
    QCOMPARE(window->ThemaEd->text(), QString());
    // The path is passed in double quotes. They must be taken off, because LoadedFile and the
    // status panel are expected to hold the bare path.
    window->LoadParams(u"\""_s + file + u"\""_s);
    QCOMPARE(window->DescrEd->text(), u"Αιγαίου"_s);
    QVERIFY(window->CustIDOn->Checked());
    QVERIFY(!window->CustOn->Checked());
    QCOMPARE(window->CustIDED->text(), u"12,40"_s);
    QVERIFY(window->ThemaOn->Checked());
    QCOMPARE(window->ThemaEd->text(), u"Ο'Νιλ"_s);
    QVERIFY(window->GroupByThemaOn->Checked());
    QCOMPARE(window->PrevDaysEd->AsInteger(), 7);
    QCOMPARE(window->ProcDaysEd->AsInteger(), 30);
    QCOMPARE(window->CaseSetB->IntValue, ProgressSetID);
    QCOMPARE(window->CaseSetB->text(), caption);
    QCOMPARE(window->CaseSetB->toolTip(), hint);
    QCOMPARE(window->LoadedFile, file);
    QCOMPARE(window->StatusPanel0->text(), file);
    // Loading sets many controls, and none of that may count as a change by the user.
    QVERIFY(!window->is_changed);
    // The quote of the subject stays inside its literal.
    QVERIFY(window->DoFindL());
    QCOMPARE(m_messages->count(), 0);
    // Saving over the file asks first; "Ά&κυρο" keeps it as it was.
    m_messages->queueAnswer(1);
    window->ThemaEd->setText(u"Άλλο"_s);
    QVERIFY(!window->SaveParamsAs(file));
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"&ΟΚ"_s}));
    // Reading the file again brings back the old subject, which shows that the refused saving
    // wrote nothing.
    window->LoadParams(file);
    QCOMPARE(window->ThemaEd->text(), u"Ο'Νιλ"_s);
}

void TestCollProcess::missingParameterFileGivesDefaults()
{
    auto *window = openWindow();
    QVERIFY(window);
    // The default file exists now, empty, and gave the defaults.
    QVERIFY(QFile::exists(m_desk->info.FilesInfo->Private_Path + u"Default_CollProcess_Params.ini"_s));
    // The option for one creditor is on, but none is picked yet, which the button shows as a dash.
    QVERIFY(window->CustOn->Checked());
    QCOMPARE(window->CustB->text(), u"-"_s);
    QCOMPARE(window->CustIDED->text(), u"0"_s);
    QCOMPARE(window->PrevDaysEd->AsInteger(), 5);
    QCOMPARE(window->ProcDaysEd->AsInteger(), 0);
    // Days are whole: they show without decimals.
    QCOMPARE(window->PrevDaysEd->ViewText(), u"5"_s);
    QCOMPARE(window->ProcDaysEd->ViewText(), u"0"_s);
    QVERIFY(!window->DateOn->Checked());
    QVERIFY(!window->GroupByThemaOn->Checked());
}

void TestCollProcess::workbookOfTheResult()
{
    // The templates are looked up under the source folder named by this environment variable, so
    // it must be set when the test runs. Both paths end in a slash, because file names are
    // appended to them directly.
    m_desk->info.FilesInfo->XLSTempl_Path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesXLS/"_s;
    m_desk->info.FilesInfo->Temp_Path = m_dir.path() + u'/';
    QString opened;
    // The opening routine, replaced here: it receives the file.
    m_desk->info.Registry->Routes.Documents.Vell_OpenRelatedFileLocal.Fill(
        [&opened](const QString &file, const QString &) { opened = file; });
    auto *window = openWindow();
    QVERIFY(window);
    window->CustIDOn->SetChecked(true);
    window->CustIDED->setText(u"%1,%2"_s.arg(CreditorA).arg(CreditorB));
    QVERIFY(window->DoFindL());
    // Counted from the datasets: four payments of creditor A and one of creditor B fall within the
    // default days.
    const int stepCount = int(steps(*window, 1, u"Paid"_s).size() + steps(*window, 2, u"Paid"_s).size());
    const bool written = window->ExpToXLSL();
    QVERIFY2(written, qPrintable(m_messages->count() ? m_messages->last().text : QString()));
    QVERIFY(!opened.isEmpty());
    // Six groups of two digits must follow the prefix; the part between them and the prefix may be
    // anything.
    static const QRegularExpression pattern(u"Made_by_.*_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.xlsx$"_s);
    QVERIFY2(pattern.match(QFileInfo(opened).fileName()).hasMatch(), qPrintable(opened));
    // Both sides are made absolute paths, so the slash at the end of Temp_Path makes no
    // difference.
    QCOMPARE(QFileInfo(opened).absolutePath(), QDir(m_dir.path()).absolutePath());
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(opened, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.first();
    QVERIFY(!m_desk->info.CompanyName.isEmpty());
    QCOMPARE(sheet.cell(1, 1).text, m_desk->info.CompanyName);
    // Rows whose first cell is a number: assignments, facts and steps.
    int numbered = 0;
    for (int row = 1; row <= sheet.lastRow(); ++row)
        if (sheet.cell(1, row).kind == TOxalWorkbookCell::Number)
            ++numbered;
    QCOMPARE(numbered, window->DatesM->recordCount() + int(facts(*window, 1).size() + facts(*window, 2).size()) +
                           stepCount);
}

void TestCollProcess::demoParameterFileSplitsTheBatchesBySubject()
{
    const QString settingsFile = m_dir.filePath(u"demo/User_tavrion.ini"_s);
    QString error;
    // The parameter file is written into the folder of the settings file given here, which is why
    // the window loads it from demo.
    QVERIFY2(Tavrion_AddDemoCollProgressParams(settingsFile, &error), qPrintable(error));
    auto *window = openWindow();
    QVERIFY(window);
    window->LoadParams(m_dir.filePath(u"demo/Αιγαίου ανά θέμα.pro"_s));
    QVERIFY(window->NoCustOn->Checked());
    QVERIFY(window->GroupByThemaOn->Checked());
    QCOMPARE(window->DescrEd->text(), u"Αιγαίου ανά θέμα"_s);
    QVERIFY(window->DoFindL());
    // Today's batch: a card and a loan, each with its initial debt.
    QList<double> today;
    // With no creditor chosen the search also finds the batches inserted by initTestCase, so only
    // the assignments dated today are compared.
    for (window->DatesM->first(); !window->DatesM->eof(); window->DatesM->next())
        if (window->DatesM->fieldByName(u"ADATE"_s).value().toDate() == QDate::currentDate())
            today << window->DatesM->fieldByName(u"ADATE_OFEILES"_s).asFloat();
    std::sort(today.begin(), today.end());
    QCOMPARE(today, (QList<double>{2400, 8000}));
}

// Each row names the answer, the button that keeps the picked ID and the option that must switch
// on. The controls are found by these object names, so renaming one in the window breaks the test.
void TestCollProcess::pickersAnswerThroughCallBack_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("option");
    QTest::newRow("customer") << int(TVellCollProcessF::CustomerPicked) << u"CustB"_s << u"CustOn"_s;
    QTest::newRow("department") << int(TVellCollProcessF::DepartmentPicked) << u"DeptB"_s << u"DeptOn"_s;
    QTest::newRow("basic category") << int(TVellCollProcessF::BasicCategoryPicked) << u"BasicCategB"_s
                                    << u"BasicCategOn"_s;
}

void TestCollProcess::pickersAnswerThroughCallBack()
{
    QFETCH(int, what);
    QFETCH(QString, button);
    QFETCH(QString, option);
    auto *window = openWindow();
    QVERIFY(window);
    // Starts from the opposite choice and an unchanged window, so that the checks below can only
    // be met by what CallBack does.
    window->NoCustOn->SetChecked(true);
    window->is_changed = false;
    // One existing entry serves for the department and the basic category alike. value() gives 0
    // instead of failing when the query returns no row.
    const int picked = m_office.query(u"select first 1 VC_ID from T_VARCATEG where VC_CATEG = 7"_s).rows.value(0).value(0).toInt();
    // The picked ID travels through the first element of Var_Arr, so it must be there before
    // CallBack runs; the call itself only says which picker answered.
    m_desk->info.Var_Arr[0] = what == TVellCollProcessF::CustomerPicked ? CreditorA : picked;
    window->CallBack(nullptr, what, nullptr);
    auto *target = window->findChild<TOxalBitBtn *>(button);
    QVERIFY(target);
    // The creditor options are radio buttons, so choosing one has to release NoCustOn. The
    // department and the category have check boxes of their own.
    if (what == TVellCollProcessF::CustomerPicked) {
        QCOMPARE(target->IntValue, CreditorA);
        QVERIFY(window->findChild<TOxalHTMLRadioButton *>(option)->Checked());
        QVERIFY(!window->NoCustOn->Checked());
    } else {
        QCOMPARE(target->IntValue, picked);
        QVERIFY(window->findChild<TOxalHTMLCheckBox *>(option)->Checked());
    }
    QVERIFY(window->is_changed);
}

// What the user sees: the search from its command, then a click on each
// assignment shows that assignment's facts and payment steps in their grids.
void TestCollProcess::clickedAssignmentShowsItsFactsAndSteps()
{
    auto *window = openWindow();
    QVERIFY(window);
    selectCreditorA(*window);
    window->GroupByThemaOn->SetChecked(true);
    TTestLongRunProbe::pressCommand(window, window->DoFindLAction);
    // Waits while events are processed, because the grid need not be filled yet when the command
    // returns.
    QTRY_COMPARE(window->DatesView->table()->model()->rowCount(), 2);
    for (int assignment = 1; assignment <= 2; ++assignment) {
        // Grid rows count from 0 and AnaID from 1, so the first row must belong to assignment 1.
        Test_ClickGridRow(*window->DatesView, assignment - 1);
        QCOMPARE(window->DatesM->fieldByName(u"AnaID"_s).asInteger(), assignment);
        const QAbstractItemModel &shownFacts = *window->FactsView->table()->model();
        // The grid has a column for the description and one for the value; waiting for both lets
        // it settle before its rows are compared.
        QTRY_COMPARE(shownFacts.columnCount(), 2);
        // The expected values come from the dataset and the shown ones from the grid's model.
        // Equal sizes also show that no description occurs twice in an assignment, as facts would
        // keep only the last.
        const QHash<QString, QString> expected = facts(*window, assignment);
        QCOMPARE(shownFacts.rowCount(), expected.size());
        for (int row = 0; row < shownFacts.rowCount(); ++row) {
            const QString description = shownFacts.data(shownFacts.index(row, 0)).toString();
            QCOMPARE(shownFacts.data(shownFacts.index(row, 1)).toString(), expected.value(description));
        }
        QCOMPARE(window->StepsView->table()->model()->rowCount(), steps(*window, assignment, u"Paid"_s).size());
    }
}

QTEST_MAIN(TestCollProcess)
#include "tst_CollProcess.moc"
