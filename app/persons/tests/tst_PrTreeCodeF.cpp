// The tree-catalogue print over the demo office's caches read from a real
// server: one window per table, the rows it hands to the report with their
// order and counts, the report values, and the report hook.

#include "Vell_CategTestStation.h"

#include <Tavrion_TestWindows.h>

#include <Oxal_Alert.h>
#include <Oxal_TableImage.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_ReportHooks.h>
#include <Vell_PrTreeCodeF.h>

#include <QCheckBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The test's six rows carry this list number in VC_CATEG. categoryOrder checks that SubCategoryOf
// maps the table number below to it, so the two constants must change together.
constexpr int PrTreeTestList = 111;
constexpr int PrTreeTestTable = 1011;

// The descriptions of the report's rows, in the order it reads them.
QStringList prTreeTestRows(const TVell_PrTreeCodeF &window)
{
    // Walks the report's own data set in the order PrepareData left it and ends past the last row,
    // so a caller that wants a certain row afterwards has to position the set again.
    QStringList rows;
    TOxalDataSet *set = window.FRSet();
    for (set->first(); !set->eof(); set->next())
        rows.append(set->fieldByName(window.DescrFld).asString());
    return rows;
}

} // namespace

// The server, the demo station and the main form are built once and shared, while init and cleanup
// run around each test function and data row, so every run starts with a new message recorder and
// no print window. A test opens its window through open, sets the check boxes, calls PrepareData
// and only then reads FRSet, because the options take effect when the rows are prepared.
class TestPrTreeCodeF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void oneWindowPerTable();
    void categoryOrder_data();
    void categoryOrder();
    void reportValues();
    void detailedActionTypesCountTheirOwnTable();
    void actionTypeGroups_data();
    void actionTypeGroups();
    void ledgerMoveCounts();
    void reportHook();

private:
    TVell_PrTreeCodeF *open(int table);

    // Declared first and therefore destroyed last: the station below is a client of this server.
    TTestOffice m_office;
    QTemporaryDir m_dir;
    std::unique_ptr<TCategTestStation> m_demo;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

// The database is changed before the station logs in, so that the caches it reads already hold the
// rows the tests expect.
void TestPrTreeCodeF::initTestCase()
{
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The twelve digits of a code split into levels of 2, 3, 3, 2 and 2 digits, with zeros for the
    // levels not reached. So 010010000000 is 01 001 000 00 00, the first child of 01, and
    // 020010010000 is a third-level row under 02 001. The descriptions are chosen so that sorting
    // by code and sorting by text give different orders among the roots and among the children of
    // 01.
    const std::pair<const char16_t *, const char16_t *> rows[] = {
        {u"Ζήτα", u"010000000000"}, {u"Βήτα", u"010010000000"}, {u"Άλφα υπό Ζήτα", u"010020000000"},
        {u"Άλφα", u"020000000000"}, {u"Γάμμα", u"020010000000"}, {u"ελληνικά πεζά", u"020010010000"}};
    // The demo office's own entries of the list make way for the test's.
    m_office.execute(u"delete from T_VARCATEG where VC_CATEG = ?"_s, {PrTreeTestList});
    for (const auto &[descr, code] : rows)
        m_office.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values "
                         "(gen_id(GEN_VC_ID, 1), ?, ?, ?, '+')"_s,
                         {QString::fromUtf16(descr), QString::fromUtf16(code), PrTreeTestList});
    // Actions of the advance collections kept where they belong and, wrongly,
    // in the general table: only the first count.
    const int caseID = m_office.query(u"select min(YP_ID) from T_YPOTHES"_s).rows.at(0).at(0).toInt();
    // Both rows have action type 46 but sit in T_ENERG. A count that took in this table as well
    // would come out two higher than the one detailedActionTypesCountTheirOwnTable reads from
    // T_ECONOM.
    for (int i = 0; i < 2; ++i)
        m_office.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH) values (gen_id(GEN_ENERG_ID, 1), 46, ?)"_s,
                         {caseID});
    // Two moves on account 1 are the chart's only ones: the demo documents go.
    m_office.execute(u"delete from T_LGDOCS"_s);
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_ACCOUNT) values (1, 1)"_s);
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_ACCOUNT) values (2, 1)"_s);
    m_demo = std::make_unique<TCategTestStation>(m_office.port(), u"PC-DEMO"_s, m_dir.filePath(u"demo"_s));
    QVERIFY(m_demo->logIn(u"DEMO"_s));
    m_main = std::make_unique<TOxalMainFormF>();
    m_main->resize(900, 700);
    m_main->show();
    // The station gets a plain pointer; m_main keeps the ownership, and the form has to stay alive
    // as long as tests open windows in it.
    m_demo->workstation.info.MainForm = m_main.get();
}

void TestPrTreeCodeF::cleanupTestCase()
{
    // The main form goes first, with any window still in it, while the station whose caches those
    // windows show is still there.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
}

void TestPrTreeCodeF::init()
{
    Init_GlWindArray();
    m_demo->use();
    // A new recorder for each run lets reportHook compare the message count with exact numbers.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestPrTreeCodeF::cleanup()
{
    // subWindowList returns a copy, so closing windows inside the loop does not disturb the
    // iteration.
    for (QMdiSubWindow *frame : m_main->MdiArea()->subWindowList())
        if (auto *window = qobject_cast<TVell_PrTreeCodeF *>(frame->widget()))
            window->CloseWindow();
    // Windows deleted with deleteLater would otherwise wait for the event loop; delivering the
    // deferred deletes here keeps an old window from being found by the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

TVell_PrTreeCodeF *TestPrTreeCodeF::open(int table)
{
    // Returns null when no window came up, which callers can check. Preview is ticked here, so
    // reportHook has to untick it to see the other value reach the request.
    TVell_PrTreeCodeF *window = Vell_ShowPrTreeCode(table);
    if (window)
        window->PreviewCB->setChecked(true);
    return window;
}

void TestPrTreeCodeF::oneWindowPerTable()
{
    TVell_PrTreeCodeF *window = open(907);
    QVERIFY(window);
    // The window kind carries the table number, 25907 for table 907, and this is the key under
    // which Find_WindowForm looks for the window at the end of the test.
    QCOMPARE(window->internWindKind, 25907);
    QCOMPARE(window->BasCaption(), u"Εκτύπωση: Τμήματα"_s);
    QCOMPARE(window->RepTitle, u"Εκτύπωση: Τμήματα"_s);
    // isVisibleTo asks whether the widget would show if the window did, so the answer does not
    // depend on the state of the main form.
    QVERIFY(window->HintL->isVisibleTo(window));
    QVERIFY(!window->GroupsCL->isVisibleTo(window));
    // A second request for the same table has to give back the same window, not add another one to
    // the MDI area.
    QCOMPARE(Vell_ShowPrTreeCode(907), window);
    QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(25907, 0));
}

void TestPrTreeCodeF::categoryOrder_data()
{
    QTest::addColumn<bool>("alphabetical");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("by code") << false
                             << QStringList{u"Ζήτα"_s, u"Βήτα"_s, u"Άλφα υπό Ζήτα"_s, u"Άλφα"_s, u"Γάμμα"_s,
                                            u"ελληνικά πεζά"_s};
    // Sorting by text works among siblings only: Άλφα (02) moves before Ζήτα (01) and takes its
    // whole branch along, and under Ζήτα the child 01 002 comes before 01 001.
    QTest::newRow("by description under each parent")
        << true
        << QStringList{u"Άλφα"_s, u"Γάμμα"_s, u"ελληνικά πεζά"_s, u"Ζήτα"_s, u"Άλφα υπό Ζήτα"_s, u"Βήτα"_s};
}

void TestPrTreeCodeF::categoryOrder()
{
    QFETCH(bool, alphabetical);
    QFETCH(QStringList, rows);
    TVell_PrTreeCodeF *window = open(PrTreeTestTable);
    QVERIFY(window);
    QCOMPARE(TVell_PrTreeCodeF::SubCategoryOf(PrTreeTestTable), PrTreeTestList);
    window->AlphaSortCB->setChecked(alphabetical);
    const TOxalDataSet &cache = *m_demo->globals.VCategT;
    // The cache is shared by the whole station, so PrepareData must leave its index as it was and
    // set no filter on it; both are checked after the rows are read.
    const QString cacheIndex = cache.indexName();
    window->PrepareData();
    QCOMPARE(prTreeTestRows(*window), rows);
    QCOMPARE(cache.indexName(), cacheIndex);
    QVERIFY(!cache.isFiltered());
}

void TestPrTreeCodeF::reportValues()
{
    TVell_PrTreeCodeF *window = open(PrTreeTestTable);
    window->AlphaSortCB->setChecked(false);
    window->PrepareData();
    QCOMPARE(window->TemplateName(), u"Vell_9161_01.fr3"_s);
    // By code the second row is Βήτα, stored as 010010000000. That gives level 2 and the spaced
    // code expected below.
    window->FRSet()->first();
    window->FRSet()->next();
    const std::pair<const char *, QVariant> expected[] = {
        {"REP_INFO", u"9161_01"_s}, {"REP_TITLE", u"Εκτύπωση: Αιτίες Κτήσης"_s}, {"TC_LEVEL", 2},
        {"TC_DESCR", u"Βήτα"_s}, {"TC_TREECODE", u"01 001 000 00 00"_s}};
    for (const auto &[name, value] : expected) {
        QVariant answered;
        QVERIFY(window->FRepGetValue(QString::fromLatin1(name), answered));
        // Compared as text, since the answer may hold a number in another type than the literal
        // here.
        QCOMPARE(answered.toString(), value.toString());
    }
    QVariant id;
    // VC_ID comes from a generator, so the expected value is read from the current row.
    QVERIFY(window->FRepGetValue(u"TC_ID"_s, id));
    QCOMPARE(id.toString(), window->FRSet()->fieldByName(u"VC_ID"_s).asString());
    QVariant other;
    // A name the window does not know is refused with false.
    QVERIFY(!window->FRepGetValue(u"COMPANY_NAME"_s, other));
}

void TestPrTreeCodeF::detailedActionTypesCountTheirOwnTable()
{
    TVell_PrTreeCodeF *window = open(TVell_PrTreeCodeF::EnTypesTable);
    QVERIFY(window);
    QCOMPARE(window->GroupsCL->count(), 4);
    QCOMPARE(window->GroupsCL->item(1)->text(), u"Οικονομικά"_s);
    QVERIFY(!window->FullCB->isChecked());
    // The full print is a different template, and its NUM_RECS column is what the test is after.
    window->FullCB->setChecked(true);
    window->PrepareData();
    QCOMPARE(window->TemplateName(), u"Vell_9151_02.fr3"_s);
    const int economic = m_office.query(u"select count(*) from T_ECONOM where EN_CATEG = 46"_s).rows.at(0).at(0).toInt();
    QVERIFY(window->FRSet()->locate(u"ET_ID"_s, 46));
    QCOMPARE(window->FRSet()->fieldByName(u"NUM_RECS"_s).asInteger(), economic);
}

void TestPrTreeCodeF::actionTypeGroups_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("roots");
    // With no group ticked the report gets no rows at all, not all of them.
    QTest::newRow("none") << QList<int>{} << QStringList{};
    QTest::newRow("economic and other") << QList<int>{1, 3} << QStringList{u"04"_s, u"10"_s};
}

void TestPrTreeCodeF::actionTypeGroups()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, roots);
    TVell_PrTreeCodeF *window = open(TVell_PrTreeCodeF::EnTypesTable);
    // Each row is set one way or the other, so the window's initial ticks have no influence.
    for (int row = 0; row < window->GroupsCL->count(); ++row)
        window->GroupsCL->item(row)->setCheckState(ticked.contains(row) ? Qt::Checked : Qt::Unchecked);
    window->PrepareData();
    QSet<QString> seen;
    TOxalDataSet *set = window->FRSet();
    // The first two digits are the root of the tree code. The set drops repeats and order, so the
    // order of the groups is checked on GroupPrefixes instead.
    for (set->first(); !set->eof(); set->next())
        seen.insert(set->fieldByName(u"ET_TREECODE"_s).asString().left(2));
    QCOMPARE(seen, QSet<QString>(roots.begin(), roots.end()));
    QCOMPARE(window->GroupPrefixes, roots);
}

void TestPrTreeCodeF::ledgerMoveCounts()
{
    TVell_PrTreeCodeF *window = open(TVell_PrTreeCodeF::LGAccountsTable);
    window->PrepareData();
    QCOMPARE(window->TemplateName(), u"Vell_9165_01.fr3"_s);
    TOxalDataSet *set = window->FRSet();
    // The two lines of this test and the demo documents' own.
    QHash<int, int> lines;
    for (const QVariantList &row :
         m_office.query(u"select LM_ACCOUNT, count(*) from T_LGMOVES group by LM_ACCOUNT"_s).rows)
        lines.insert(row.at(0).toInt(), row.at(1).toInt());
    // Makes sure the comparison below meets at least one account with moves.
    QVERIFY(lines.value(1) >= 2);
    for (set->first(); !set->eof(); set->next()) {
        const int account = set->fieldByName(u"LG_ID"_s).asInteger();
        const TOxalField &moves = set->fieldByName(u"LG_MOVE_CNT"_s);
        // The grouped query gives no line for an account without moves, and the report must then
        // hold null, not zero.
        if (lines.contains(account))
            QCOMPARE(moves.asInteger(), lines.value(account));
        else
            QVERIFY2(moves.isNull(), qPrintable(QString::number(account)));
    }
}

void TestPrTreeCodeF::reportHook()
{
    TVell_PrTreeCodeF *window = open(PrTreeTestTable);
    QTest::mouseClick(window->OKB, Qt::LeftButton);
    // No report holder is installed yet, so the click ends in a message and no report.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"not implemented in Zeph v.3 and 4!"_s);

    TVell_ApplInfo product;
    product.Appl_DataModule = &m_demo->workstation.dm;
    product.Appl_GlobalsForm = &m_demo->globals;
    product.FilesInfo = std::make_unique<TFiles_Info>();
    product.FilesInfo->Report_path = m_dir.filePath(u"Reports/"_s);
    QString templateFile;
    int rows = 0;
    QVariant info;
    // Starts as true, so that the false expected below can only come from the request.
    bool preview = true;
    // The lambda writes to locals of this test, so the holder must not be called after the test
    // returns; what is needed from the request is copied out during the call.
    product.Holders_Info.ShowReport_Holder = [&](const TVell_ReportRequest &request) {
        templateFile = request.ReportFile;
        rows = request.Rows ? request.Rows->recordCount() : 0;
        info = request.GetValue(u"REP_INFO"_s);
        preview = request.Preview;
    };
    // Both global pointers now lead to a local object. They are put back before the first check,
    // because a failing QCOMPARE returns at once and would leave them pointing at a dead object.
    TVell_ApplInfo *const programInfo = Vell_ApplInfo;
    Appl_Info = &product;
    Vell_ApplInfo = &product;
    window->PreviewCB->setChecked(false);
    QTest::mouseClick(window->OKB, Qt::LeftButton);
    Vell_ApplInfo = programInfo;
    m_demo->use();
    // The request names the template in the report folder, as the other
    // windows' requests do.
    QCOMPARE(templateFile, m_dir.filePath(u"Reports/Vell_9161_01.fr3"_s));
    QCOMPARE(rows, 6);
    QCOMPARE(info.toString(), u"9161_01"_s);
    QVERIFY(!preview);
    // Still the one message of the first click: with a holder installed, the second click reports
    // nothing.
    QCOMPARE(m_messages->count(), 1);
}

QTEST_MAIN(TestPrTreeCodeF)
#include "tst_PrTreeCodeF.moc"
