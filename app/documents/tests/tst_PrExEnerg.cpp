// The print of actions against the test office, offscreen: the three
// tables of a set and their amounts, every sort, the latest action of each
// case, the groups and their captions in the shipped reports read back from
// PDF, the two exclusive options, the Word document with each case's
// customer read back by LibreOffice and the hooks cleared after it, the
// workbook functions, and the route with its second call.

#include "PrExTestSupport.h"
#include "ReportTestSupport.h"

#include <EkLibreOffice.h>
#include <TavrionProcessLocale.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Ek_RTF.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_SheetReport.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_PrExEnerg.h>
#include <Vell_Routes.h>
#include <Vell_SetupDocuments.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The file codes run against the IDs: 96201 has the later code and 96202 the earlier. An order by
// file code can therefore be told from an order by ID.
constexpr int FirstCase = 96201;  // file code "ΕΝΕ-Β"
constexpr int SecondCase = 96202; // file code "ΕΝΕ-Α"
constexpr int Customer = 96101;
constexpr int SecondCustomer = 96102;
constexpr int Opponent = 96103;
// The first two actions belong to FirstCase and the third to SecondCase, so one case has a history
// and the other has none.
constexpr int EarlyAction = 96301;
constexpr int LateAction = 96302;
constexpr int OtherCaseAction = 96303;
// The moves go to T_ECONOM and the linked file to T_RELFILES. No ID repeats across the three
// tables, so EN_ID alone finds a row in the joined result.
constexpr int ExpenseMove = 96311;
constexpr int FeeMove = 96312;
constexpr int LinkedFile = 96321;

// A print captured as PDF, its report values open to the test.
class TCapturedPrExEnerg : public TPrExEnergF
{
public:
    using TPrExEnergF::FRepGetValue;
    explicit TCapturedPrExEnerg(bool threadInfo) : TPrExEnergF(threadInfo) {}
    QString PdfFile;

protected:
    bool Print_Report(TOxalReport &report) override { return report.ExportToPdf(PdfFile, QString(), QString()); }
};

// Reads by row number and leaves the dataset's cursor alone. The values keep the rows' order, so a
// comparison with a list checks the sort too.
QList<int> column(const TOxalDataSet &rows, const QString &field)
{
    QList<int> values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values << rows.valueAt(row, rows.fieldIndex(field)).toInt();
    return values;
}

// The ID must be among the rows; indexOf gives -1 for one that isn't, which is no row number.
QVariant valueOf(const TOxalDataSet &rows, int id, const QString &field)
{
    const QList<int> ids = column(rows, u"EN_ID"_s);
    return rows.valueAt(int(ids.indexOf(id)), rows.fieldIndex(field));
}

} // namespace

class TestPrExEnerg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void routeAndSecondCall();
    void economicSetAndAmounts();
    void everySortRuns();
    void latestActionOfEachCase();
    void groupsOfTheSorts_data();
    void groupsOfTheSorts();
    void reportWithoutGroupHeaderKeepsItsOwn();
    void historyAndCaseDataExcludeEachOther();
    void restrictionMarker_data();
    void restrictionMarker();
    void wordShowsEachCasesCustomer();
    void hooksClearedWhenWordFails();
    void wordHistoryOfEachAction();
    void wordCounterCountsEveryScannedRecord();
    void settingsComeBack();
    void workbookFunctions();

private:
    TCapturedPrExEnerg *open(int setId);
    int makeSet(const QList<std::pair<int, int>> &rowsAndKinds);
    void addAction(const QString &table, int id, int caseId, int type, const QDate &date, double debit = 0,
                   double credit = 0);

    // The desk is built from the office, so the office is declared first and destroyed last.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
    // makeSet() raises it before use, so the first set is 96401 and later ones never reuse an ID.
    int m_nextSet = 96400;
    int m_expenses = 0;
    int m_fees = 0;
    int m_progress = 0;
    int m_user = 0;
    // The set with all six rows of the three tables. Tests that need fewer rows make their own
    // set, so this one stays unchanged.
    int m_set = 0;
};

// The debit and credit count just for T_ECONOM; for the other two tables they are ignored, as the
// statement has no columns for them.
void TestPrExEnerg::addAction(const QString &table, int id, int caseId, int type, const QDate &date, double debit,
                              double credit)
{
    // Columns, marks and values are three parallel lists: whatever is added to one must be added
    // to the others in the same place.
    QString columns = u"EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_MEMO"_s;
    QString marks = u"?, ?, ?, ?, ?, ?"_s;
    // The memo carries the action's ID, for example "Ενέργεια 96302", and the Word tests find the
    // actions by it.
    QVariantList values = {id, caseId, type, m_user, date, u"Ενέργεια %1"_s.arg(id)};
    if (table == u"T_ECONOM"_s) {
        columns += u", EN_DEBIT, EN_CREDIT"_s;
        marks += u", ?, ?"_s;
        values << debit << credit;
    }
    // Table and column names go into the text because SQL parameters can stand for values alone;
    // the values themselves are bound.
    m_office.execute(u"insert into %1 (%2) values (%3)"_s.arg(table, columns, marks), values);
}

void TestPrExEnerg::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // This user becomes the handler of both cases and of every action added here, so a sort by
    // handler gives a single group.
    m_user = User_Info->User_id;
    Vell_SetupDocuments(*m_desk->info.Registry);
    // Has to come before the roots are read for m_fees below.
    Vell_InitEnTypeRoots();
    // Takes the type with the highest code under the prefix, or 0 when there is none, which the
    // check after the three calls turns into a failure.
    const auto typeOf = [this](const QString &prefix) {
        const TOxalTableImage rows = m_office.query(
            u"select first 1 ET_ID from T_ENTYPES where ET_KODID starting with ? order by ET_KODID desc"_s, {prefix});
        return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
    };
    m_expenses = typeOf(u"04004"_s);
    m_fees = typeOf(Vell_EnTypeRoots().fees);
    m_progress = typeOf(u"01"_s);
    QVERIFY(m_expenses > 0 && m_fees > 0 && m_progress > 0);
    // The opponent gets kind 2 and the customers kind 1. The tax number is the person's ID as
    // text, which is what workbookFunctions() expects to read back.
    for (const auto &[id, name] : {std::pair{Customer, u"Πελάτης Πρώτος"_s}, std::pair{SecondCustomer, u"Πελάτης Δεύτερος"_s},
                                   std::pair{Opponent, u"Αντίδικος Ενεργειών"_s}})
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_AFM) values (?, ?, ?, 'Όνομα', ?)"_s,
                         {id, id == Opponent ? 2 : 1, name, QString::number(id)});
    for (const auto &[id, customer, code] : {std::tuple{FirstCase, Customer, u"ΕΝΕ-Β"_s},
                                             std::tuple{SecondCase, SecondCustomer, u"ΕΝΕ-Α"_s}}) {
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_THEMA) values (?, ?, ?, ?, 'Θέμα')"_s,
                         {id, customer, Opponent, code});
        // Links each case to its customer (1), its opponent (2) and the user (512). The row's own
        // ID comes from the generator, so it can't clash with rows already there.
        for (const auto &[person, kind] : {std::pair{customer, 1}, std::pair{Opponent, 2}, std::pair{m_user, 512}})
            m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND) "
                             "values (gen_id(GEN_CRY_ID, 1), ?, ?, ?)"_s,
                             {id, person, kind});
    }
    // The dates cross the cases: FirstCase has 10 January and 10 March, and SecondCase's 10
    // February falls between them.
    addAction(u"T_ENERG"_s, EarlyAction, FirstCase, m_progress, QDate(2025, 1, 10));
    addAction(u"T_ENERG"_s, LateAction, FirstCase, m_progress, QDate(2025, 3, 10));
    addAction(u"T_ENERG"_s, OtherCaseAction, SecondCase, m_progress, QDate(2025, 2, 10));
    // Debit 120 and credit 20, so the balance expected later is 20 - 120 = -100. The fee below has
    // no credit and gives -300.
    addAction(u"T_ECONOM"_s, ExpenseMove, FirstCase, m_expenses, QDate(2025, 2, 1), 120, 20);
    addAction(u"T_ECONOM"_s, FeeMove, SecondCase, m_fees, QDate(2025, 2, 2), 300, 0);
    addAction(u"T_RELFILES"_s, LinkedFile, SecondCase, m_progress, QDate(2025, 2, 3));
    // Each action is paired with the number of its table: 1024 for T_ENERG, 2048 for T_ECONOM,
    // 4096 for T_RELFILES.
    m_set = makeSet({{EarlyAction, 1024}, {LateAction, 1024}, {OtherCaseAction, 1024}, {ExpenseMove, 2048},
                     {FeeMove, 2048}, {LinkedFile, 4096}});
}

void TestPrExEnerg::init()
{
    PrExTest::useShippedTemplates(*m_desk->globals, m_dir.path());
}

void TestPrExEnerg::cleanup()
{
    // Closes what a test left open, also after a failed check, when the function returned before
    // its end.
    if (TOxalFormF *window = Find_WindowForm(TPrExEnergF::WindowKind, 0))
        window->CloseWindow();
    // No event loop runs between tests, so posted deletions are delivered here; the next search by
    // window kind then doesn't meet the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives a window already on the set, or null, which the callers check. It doesn't touch the sort
// or the options that settingsComeBack() looks at, so those stay as the window restored them.
TCapturedPrExEnerg *TestPrExEnerg::open(int setId)
{
    auto *window = TOxalFormF::CreateMDI<TCapturedPrExEnerg>(TPrExEnergF::WindowKind, 0, true, false, true);
    if (!window)
        return nullptr;
    window->OpenDocument = false;
    window->PdfFile = m_dir.filePath(u"actions.pdf"_s);
    window->Apply_Set(setId);
    window->prevOn->setChecked(false);
    return window;
}

int TestPrExEnerg::makeSet(const QList<std::pair<int, int>> &rowsAndKinds)
{
    const int id = ++m_nextSet;
    // The set's own type is 7168 = 1024 + 2048 + 4096, the three tables together, even when its
    // rows come from one table.
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER) values (?, 'Ενέργειες', 7168, ?)"_s,
                     {id, m_user});
    // The set's header is inserted before its details, and each detail carries the number of its
    // own table, since the action's ID alone doesn't tell where it is stored.
    for (const auto &[action, kind] : rowsAndKinds)
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (gen_id(GEN_RSD_ID, 1), ?, ?, ?, 1)"_s,
                         {id, action, kind});
    return id;
}

// The setup entry fills the route (at the start of the test case).
void TestPrExEnerg::routeAndSecondCall()
{
    // A different set, so that the second call's effect can be seen in the window.
    const int other = makeSet({{FeeMove, 2048}});
    Vell_Routes().Documents.Vell_ShowPrExEnerg.Run(QString(), m_set, true);
    // qobject_cast gives null for a window of another class, so the check below covers both a
    // missing and a wrong window.
    auto *window = qobject_cast<TPrExEnergF *>(Find_WindowForm(TPrExEnergF::WindowKind, 0));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->width() <= 1366 && window->height() <= 768);
    // Room for the main window's menu, tool and status bars on a 1366x768 screen.
    QVERIFY2(window->minimumSizeHint().height() <= 620, qPrintable(QString::number(window->minimumSizeHint().height())));
    QCOMPARE(window->SetArr[2].SetID, m_set);
    // The three tables' numbers and their sums: 3072 = 1024 + 2048, 6144 = 2048 + 4096, 7168 is
    // all three and 5120 = 1024 + 4096.
    QCOMPARE(window->PrRecSet_KindS, u"1024,2048,4096,3072,6144,7168,5120"_s);
    QCOMPARE(window->LB->count(), 4);
    // The tests below choose sorts by index (3, 17, 19, 22), so a sort inserted or removed in the
    // list means revising them as well.
    QCOMPARE(window->CBSort->count(), 24);
    Vell_Routes().Documents.Vell_ShowPrExEnerg.Run(QString(), other, false);
    // The second call must reuse the open window: the same pointer, now holding the other set.
    QCOMPARE(Find_WindowForm(TPrExEnergF::WindowKind, 0), window);
    QCOMPARE(window->SetArr[2].SetID, other);
    // Still true after the second call, although that one passed false.
    QVERIFY(window->WeWant_ThreadInfo);
}

// A set of economic moves only still runs all three selects; the moves
// carry their balance, the other tables zeros.
void TestPrExEnerg::economicSetAndAmounts()
{
    TCapturedPrExEnerg *window = open(makeSet({{ExpenseMove, 2048}, {FeeMove, 2048}}));
    QVERIFY(window);
    QVERIFY(window->Get_Data());
    QCOMPARE(column(*window->VQ, u"EN_ID"_s), (QList<int>{ExpenseMove, FeeMove}));
    for (const QString &table : {u"from T_ENERG"_s, u"from T_ECONOM"_s, u"from T_RELFILES"_s})
        QVERIFY(window->LastSQL().contains(table));
    // Credit less debit: 20 - 120.
    QCOMPARE(valueOf(*window->VQ, ExpenseMove, u"EN_BALANCE"_s).toDouble(), -100.0);
    // The same window takes a new set and reads again, so nothing of the two-row result may remain
    // among the six rows.
    window->Apply_Set(m_set);
    QVERIFY(window->Get_Data());
    QCOMPARE(window->VQ->recordCount(), 6);
    // The action comes from T_ENERG, where addAction() writes no amounts.
    for (const QString &amount : {u"EN_CREDIT"_s, u"EN_DEBIT"_s, u"EN_BALANCE"_s})
        QCOMPARE(valueOf(*window->VQ, EarlyAction, amount).toDouble(), 0.0);
    QCOMPARE(valueOf(*window->VQ, FeeMove, u"EN_DEBIT"_s).toDouble(), 300.0);
}

void TestPrExEnerg::everySortRuns()
{
    TCapturedPrExEnerg *window = open(m_set);
    QVERIFY(window);
    TOxalMessageRecorder messages;
    // Six rows under each sort: the sort may neither drop an action whose sort value is missing
    // nor repeat one through its joins.
    for (int sort = 0; sort < window->CBSort->count(); ++sort) {
        window->CBSort->setCurrentIndex(sort);
        QVERIFY2(window->Get_Data(), qPrintable(QString::number(sort)));
        QCOMPARE(window->VQ->recordCount(), 6);
    }
    // Checked once after the loop, so a message raised under any of the sorts fails the test.
    QCOMPARE(messages.count(), 0);
}

// The statement has no order; each case keeps its latest action, then the
// rows follow the file code of the chosen sort.
void TestPrExEnerg::latestActionOfEachCase()
{
    // Two actions of FirstCase, of 10 January and 10 March, and one of SecondCase, so exactly one
    // row has to go.
    const int set = makeSet({{EarlyAction, 1024}, {LateAction, 1024}, {OtherCaseAction, 1024}});
    TCapturedPrExEnerg *window = open(set);
    QVERIFY(window);
    window->OnlyLastOn->setChecked(true);
    window->CBSort->setCurrentIndex(17);
    QVERIFY(window->Get_Data());
    // Without an order in the statement, both the choice of the latest action and the final order
    // have to be made on the rows after they are read.
    QVERIFY(!window->LastSQL().contains(u"order by"_s, Qt::CaseInsensitive));
    // FirstCase keeps the action of 10 March. SecondCase comes first because its code ΕΝΕ-Α sorts
    // before ΕΝΕ-Β, though its ID is higher.
    QCOMPARE(column(*window->VQ, u"EN_ID"_s), (QList<int>{OtherCaseAction, LateAction}));
}

void TestPrExEnerg::groupsOfTheSorts_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("condition");
    // False means that the sort gives no group caption, so GROUPDESCR has to be null.
    QTest::addColumn<bool>("caption");
    QTest::newRow("handler") << 3 << u"FrEnerg.\"EN_USER\""_s << true;
    QTest::newRow("file code") << 17 << u"FrEnerg.\"YP_ARC1\""_s << true;
    // This row and the next expect the condition on EN_DATE that the template brings, not one made
    // from the sort.
    QTest::newRow("customer and type keep the template's") << 19 << u"FrEnerg.\"EN_DATE\""_s << false;
    QTest::newRow("court's region keeps the template's") << 22 << u"FrEnerg.\"EN_DATE\""_s << false;
}

void TestPrExEnerg::groupsOfTheSorts()
{
    QFETCH(int, sort);
    QFETCH(QString, condition);
    QFETCH(bool, caption);
    TCapturedPrExEnerg *window = open(m_set);
    QVERIFY(window);
    window->CBSort->setCurrentIndex(sort);
    QVERIFY(window->PrintBClick());
    QCOMPARE(window->FR4Rep->FindBand(u"GROUP_HEADER"_s)->conditionSource, condition);
    const QVariant groupCaption = window->FRepGetValue(u"GROUPDESCR"_s);
    QCOMPARE(groupCaption.isNull(), !caption);
    const QString text = ReportTest::pdfPageText(window->PdfFile, 1);
    // All six actions have the same handler. The name belongs in the group's caption, and the
    // rows' own field turns blank, so the page shows it once.
    if (sort == 3) {
        QCOMPARE(groupCaption.toString(), Get_UserName(m_user));
        QCOMPARE(window->FRepGetValue(u"SD_EN_USERNAME"_s).toString(), QString());
        QCOMPARE(text.count(Get_UserName(m_user)), 1);
    }
    if (sort == 17) {
        QVERIFY2(text.indexOf(u"ΕΝΕ-Α"_s) < text.indexOf(u"ΕΝΕ-Β"_s), qPrintable(text));
        // The three rows of SecondCase are OtherCaseAction, the fee and the linked file, one from
        // each table.
        QCOMPARE(text.count(u"ΕΝΕ-Α"_s), 4); // the group's caption and its three rows
    }
}

void TestPrExEnerg::reportWithoutGroupHeaderKeepsItsOwn()
{
    TCapturedPrExEnerg *window = open(m_set);
    QVERIFY(window);
    // The last of the four reports. Its group band is called CaseGroup, not GROUP_HEADER, so the
    // condition of the chosen sort has no band to go to.
    window->LB->setCurrentRow(3);
    window->CBSort->setCurrentIndex(3);
    QVERIFY(window->PrintBClick());
    // Sort 3 would group by handler; the report must go on grouping by case.
    QCOMPARE(window->FR4Rep->FindBand(u"CaseGroup"_s)->conditionSource, u"FrEnerg.\"EN_YPOTH\""_s);
    const QString text = ReportTest::pdfPageText(window->PdfFile, 1);
    // Each case's own header names it by its file code.
    QVERIFY2(text.contains(u"Υπόθεση ΕΝΕ-Β"_s) && text.contains(u"Υπόθεση ΕΝΕ-Α"_s), qPrintable(text));
}

void TestPrExEnerg::historyAndCaseDataExcludeEachOther()
{
    TCapturedPrExEnerg *window = open(m_set);
    QVERIFY(window);
    window->CasesAlsoOn->setChecked(true);
    window->MoreOn->setChecked(true);
    QVERIFY(!window->CasesAlsoOn->isChecked());
    // The other direction: the option ticked last wins, whichever of the two it is.
    window->CasesAlsoOn->setChecked(true);
    QVERIFY(!window->MoreOn->isChecked());
}

// The marker says that the cases shown were chosen by the user's access to
// cases; a restriction of the actions alone doesn't raise it.
void TestPrExEnerg::restrictionMarker_data()
{
    QTest::addColumn<int>("byDept");
    QTest::addColumn<int>("byCaseUser");
    QTest::addColumn<int>("byStatus");
    QTest::addColumn<int>("actionsLevel");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cases by department") << 1 << 0 << 0 << 0 << true;
    QTest::newRow("cases by their handlers") << 0 << 1 << 0 << 0 << true;
    QTest::newRow("cases by their status") << 0 << 0 << 1 << 0 << true;
    QTest::newRow("restricted actions only") << 0 << 0 << 0 << 1 << false;
    QTest::newRow("no restriction") << 0 << 0 << 0 << 0 << false;
}

void TestPrExEnerg::restrictionMarker()
{
    QFETCH(int, byDept);
    QFETCH(int, byCaseUser);
    QFETCH(int, byStatus);
    QFETCH(int, actionsLevel);
    QFETCH(bool, shown);
    TVell_DeptAccessSettings &access = Vell_ApplInfo->Vell_DeptAccessSettings;
    // A copy of the whole structure, because the reference above changes the settings that the
    // entire process shares.
    const TVell_DeptAccessSettings saved = access;
    // On in every data row, including the two where the marker must stay hidden, so this switch by
    // itself may not raise it.
    access.CTL_ACCESS_DEPT = 1;
    access.CasesByDept = byDept;
    access.CasesByCaseUser = byCaseUser;
    access.CasesByStatus = byStatus;
    access.Actions = actionsLevel;
    TCapturedPrExEnerg *window = open(m_set);
    // Put back before the first check, since a failing check returns at once and would hand the
    // changed settings to the next row. The marker therefore has to be decided while the window
    // opens.
    access = saved;
    QVERIFY(window);
    // isVisibleTo asks whether the marker would show if its window did, so the answer doesn't
    // depend on the window being on screen.
    QCOMPARE(window->Shape1->isVisibleTo(window), shown);
    QVERIFY(window->Shape1->toolTip().endsWith(u"Επίσης το αν έχετε πρόσβαση στις Κινήσεις Αμοιβών"_s));
}

void TestPrExEnerg::wordShowsEachCasesCustomer()
{
    // The window makes the document itself, but reading it back needs LibreOffice, so the test is
    // skipped where it isn't installed.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    // The office works under the Greek regional settings.
    const TavrionOfficeLocale office;
    TCapturedPrExEnerg *window = open(makeSet({{LateAction, 1024}, {OtherCaseAction, 1024}}));
    QVERIFY(window);
    window->CasesAlsoOn->setChecked(true);
    QVERIFY(window->SelectTemplate(u"WA0401_ENERG"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    const qsizetype second = text.indexOf(u"ΕΝΕ-Α"_s);
    const qsizetype first = text.indexOf(u"ΕΝΕ-Β"_s);
    QVERIFY2(first >= 0 && second >= 0, qPrintable(error + text));
    // From the file code to the end of its line. Looking for the customer there, and not in the
    // whole text, catches a document that repeats one customer for both cases.
    const QString firstLine = text.mid(first, text.indexOf(u'\n', first) - first);
    const QString secondLine = text.mid(second, text.indexOf(u'\n', second) - second);
    QVERIFY2(firstLine.contains(u"Πελάτης Πρώτος"_s), qPrintable(text));
    QVERIFY2(secondLine.contains(u"Πελάτης Δεύτερος"_s), qPrintable(text));
    // Each action's date in the office's short form, before its case.
    QVERIFY2(text.contains(u"10/3/2025 ΕΝΕ-Β"_s) && text.contains(u"10/2/2025 ΕΝΕ-Α"_s), qPrintable(text));
    // The hooks are set in information shared by the application. Left there, they would still be
    // called after this window is gone.
    QVERIFY(!Vell_ApplInfo->Holders_Info.LocateCase_ByID_Holder);
    QVERIFY(!Vell_ApplInfo->Holders_Info.Vell_RepPersonsTable);
}

void TestPrExEnerg::hooksClearedWhenWordFails()
{
    TCapturedPrExEnerg *window = open(m_set);
    QVERIFY(window);
    window->CasesAlsoOn->setChecked(true);
    QVERIFY(window->SelectTemplate(u"WA0401_ENERG"_s));
    // A folder that doesn't exist, so the document can't be written and WordBClick() takes its
    // failing path.
    Appl_Info->FilesInfo->Temp_Path = m_dir.filePath(u"missing/folder/"_s);
    TOxalMessageRecorder messages;
    QVERIFY(!window->WordBClick());
    // One message for the failure, no more, and the hooks below must be cleared just as after a
    // success.
    QCOMPARE(messages.count(), 1);
    QVERIFY(!Vell_ApplInfo->Holders_Info.LocateCase_ByID_Holder);
    QVERIFY(!Vell_ApplInfo->Holders_Info.Vell_RepPersonsTable);
}

// Under each action the case's other progress actions, never itself.
void TestPrExEnerg::wordHistoryOfEachAction()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    // EarlyAction is left out of the set on purpose: the history has to come from the case, not
    // from the set's rows.
    TCapturedPrExEnerg *window = open(makeSet({{LateAction, 1024}, {OtherCaseAction, 1024}}));
    QVERIFY(window);
    window->MoreOn->setChecked(true);
    // By file code SecondCase comes first, so the text between the two positions found below is
    // all that stands under its action.
    window->CBSort->setCurrentIndex(17);
    QVERIFY(window->SelectTemplate(u"WA0401_HISTORY"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    const qsizetype late = text.indexOf(u"- Ενέργεια %1"_s.arg(LateAction));
    const qsizetype other = text.indexOf(u"- Ενέργεια %1"_s.arg(OtherCaseAction));
    QVERIFY2(other >= 0 && late > other, qPrintable(error + text));
    // The one memo is the action's own. SecondCase also has a fee and a linked file, and neither
    // may show up as history.
    QCOMPARE(text.mid(other, late - other).count(u"Ενέργεια"_s), 1);
    const QString underLate = text.mid(late);
    QVERIFY2(underLate.contains(u"Ενέργεια %1"_s.arg(EarlyAction)), qPrintable(text));
    // Once as the action itself; a second time would mean that the action is listed in its own
    // history.
    QCOMPARE(underLate.count(u"Ενέργεια %1"_s.arg(LateAction)), 1);
}

// The template's counter goes on through the history under each action, as
// the office's templates number what they print.
void TestPrExEnerg::wordCounterCountsEveryScannedRecord()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    // Both actions belong to FirstCase, so each has the other as its history.
    TCapturedPrExEnerg *window = open(makeSet({{LateAction, 1024}, {EarlyAction, 1024}}));
    QVERIFY(window);
    window->MoreOn->setChecked(true);
    window->CBSort->setCurrentIndex(17);
    QVERIFY(window->SelectTemplate(u"WA0401_HISTORY"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    // The count runs 1 for the January action, 2 for its history, 3 for the March action and 4 for
    // the history of that one. The March action is therefore printed as number 3.
    const qsizetype second = text.indexOf(u"3. 10 Mar 2025"_s);
    QVERIFY2(text.indexOf(u"1. 10 Jan 2025"_s) >= 0 && second >= 0, qPrintable(error + text));
    // A counter that went up just for the set's own actions would print 2 here.
    QVERIFY2(!text.contains(u"2. 10 Mar 2025"_s), qPrintable(text));
    QCOMPARE(window->cnt, 4);
}

void TestPrExEnerg::settingsComeBack()
{
    TCapturedPrExEnerg *first = open(m_set);
    QVERIFY(first);
    first->CBSort->setCurrentIndex(17);
    first->OnlyLastOn->setChecked(true);
    // MoreOn and CasesAlsoOn exclude each other, so one of them is ticked and the other is
    // expected to come back off.
    first->MoreOn->setChecked(true);
    first->PagebrOn->setChecked(true);
    first->CloseWindow();
    // Lets the closed window go before the next one opens, so the values checked below come from
    // the kept settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TCapturedPrExEnerg *again = open(m_set);
    QVERIFY(again);
    QCOMPARE(again->CBSort->currentIndex(), 17);
    QVERIFY(again->OnlyLastOn->isChecked() && again->MoreOn->isChecked() && again->PagebrOn->isChecked());
    QVERIFY(!again->CasesAlsoOn->isChecked());
}

// The tax number of a person of the cases, the debtor message for one
// outside them, and the expenses and fees of the shipped workbook.
void TestPrExEnerg::workbookFunctions()
{
    TCapturedPrExEnerg *window = open(m_set);
    QVERIFY(window);
    window->CasesAlsoOn->setChecked(true);
    window->CBSort->setCurrentIndex(0);
    QVERIFY(window->Get_Data());
    // The name given here is the one the formulas in the cells use as their first argument.
    window->Ex->setDataSet(u"VQ"_s, window->VQ);
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    // The column comes before the row, so the three formulas stand side by side in the first row.
    sheet.setCell(1, 1, TOxalWorkbookCell::ofText(u"<#XGet_TaxID(VQ;YP_CUST)>"_s));
    sheet.setCell(2, 1, TOxalWorkbookCell::ofText(u"<#XGet_TaxID(VQ;EN_USER)>"_s));
    sheet.setCell(3, 1, TOxalWorkbookCell::ofText(u"<#XGet_PersonFld(VQ;YP_ANTI;SY_LNAME)>"_s));
    book.sheets << sheet;
    QString error;
    QVERIFY2(window->Ex->fill(book, error), qPrintable(error));
    // The tax number was stored as the person's ID, and the earliest row, of 10 January, belongs
    // to FirstCase and so to this customer.
    QCOMPARE(book.sheets.at(0).cell(1, 1).text, QString::number(Customer));
    QCOMPARE(book.sheets.at(0).cell(2, 1).text, u"ΔΕΝ ΒΡΕΘΗΚΕ ο ΟΦΕΙΛΕΤΗΣ!!!"_s);
    QCOMPARE(book.sheets.at(0).cell(3, 1).text, u"Αντίδικος Ενεργειών"_s);
    QVERIFY(window->SelectExcelTemplate(u"EA0401_ENERG"_s));
    QVERIFY(window->ExcelBClick());
    TOxalWorkbook made;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, made, error), qPrintable(error));
    const TOxalWorkbookSheet &rows = made.sheets.at(0);
    // By date: the expense on 1 February, the fee on 2 February.
    int expenseRow = 0;
    // Finds the expense by its balance in column 8: -100 occurs once, as the fee's balance is
    // -300. A result of 0 means that no such row was found.
    for (int row = 6; row <= rows.lastRow(); ++row)
        if (rows.cell(8, row).number == -100)
            expenseRow = row;
    QVERIFY(expenseRow > 0);
    // Column 9 takes expenses and column 10 fees. The expense's 120 must appear in the first of
    // them, with the other left empty.
    QCOMPARE(rows.cell(9, expenseRow).number, 120.0);
    QVERIFY(rows.cell(10, expenseRow).text.isEmpty() && rows.cell(10, expenseRow).number == 0);
    // The fee is one day later, so it stands on the next row, with its 300 in column 10 and
    // nothing in column 9.
    QCOMPARE(rows.cell(10, expenseRow + 1).number, 300.0);
    QVERIFY(rows.cell(9, expenseRow + 1).number == 0);
}

QTEST_MAIN(TestPrExEnerg)
#include "tst_PrExEnerg.moc"
