/*
 * Drives the window that computes collection statistics for check-marked case sets, against a real
 * server. initTestCase writes cases, actions, sets and members once, and init puts the settings
 * back before each test, so a test changes settings first and then opens the window. Most tests
 * then follow one path: openWindow lists the sets, checkSets marks some, proc_each_set computes,
 * and setValue reads the figures from the window's rows. One test instead compares the window with
 * figuresFromTheActions, which computes the same figures by separate SQL after every write. The
 * last tests work through mouse, keyboard and context menu.
 */
#include "CollectionTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Vell_CollActionLists.h>
#include <Vell_CollCaseSet_Disp.h>
#include <Vell_OneRecSet.h>
#include <Vell_UserRightsLoad.h>
#include <VellGlobals.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>

using namespace Qt::StringLiterals;

// The case sets with collection statistics over the demo office of a real
// server: the figures of the check-marked sets from their members' promises,
// payments, conversations and initial debts, the target and its mark, the
// settings lists that are empty or not numbers, and the list's filters.

namespace {

// Cases 47000 to 47005 carry the fixed actions and 47010 to 47013 those of
// figuresFollowEveryWrite. Sets start at 47050, the fixed actions at 47100 and the later ones at
// 47201, so the ranges stay apart.
constexpr int FirstStatCase = 47000;
constexpr int FiguresSet = 47050;  // three active members and one taken out
constexpr int NothingSet = 47051;  // a member with nothing to pay, target 40
constexpr int UncheckedSet = 47052;
constexpr int OthersPublicSet = 47053;
constexpr int EveryKindSet = 47054; // one member with actions of every kind
constexpr int FollowSet = 47055;    // its members' actions written test by test
constexpr int FirstFollowCase = FirstStatCase + 10;
// These four types must agree with the lists that restoreDemoSettings writes; a type changed here
// alone would drop out of its figure.
constexpr int StatPromiseType = 36007;
constexpr int StatPaymentType = 36008;
constexpr int StatConversationType = 36001;
constexpr int StatInitialDebtType = 36005;
const QString StatSection = u"COLL_SETTINGS"_s;

// One action to insert. The case is FirstStatCase plus caseOffset, and the date is counted from
// 2026-01-01, the start given to every test case. Credit and debit are written for T_ECONOM rows
// only.
struct TStatAction
{
    const char *table;
    int type;
    int caseOffset;
    int daysAfterStart;
    double credit;
    double debit;
};

// Case 0: three promises (12, 9 and 1 days after its start) and no payment.
// Case 1: a promise 9 days after and a payment. Case 2: a conversation and
// an initial debt of 1000 beside its debt field of 500. Case 3, taken out of
// the set, has a promise and a payment that must not count. Case 5, beside
// its debt field of 700, has two promises (12 and 2 days after), a payment,
// two initial debts and two conversations: each of its figures counts it
// once and each sum takes every action once, whatever the others.
const QList<TStatAction> &statActions()
{
    static const QList<TStatAction> actions{
        {"T_ECONOM", StatPromiseType, 0, 12, 100, 0},   {"T_ECONOM", StatPromiseType, 0, 9, 50, 0},
        {"T_ECONOM", StatPromiseType, 0, 1, 25, 0},     {"T_ECONOM", StatPromiseType, 1, 9, 200, 0},
        {"T_ECONOM", StatPaymentType, 1, 5, 300, 0},    {"T_ENERG", StatConversationType, 2, 3, 0, 0},
        {"T_ECONOM", StatInitialDebtType, 2, 0, 0, 1000}, {"T_ECONOM", StatPromiseType, 3, 20, 9999, 0},
        {"T_ECONOM", StatPaymentType, 3, 20, 9999, 0},  {"T_ECONOM", StatPromiseType, 5, 12, 80, 0},
        {"T_ECONOM", StatPromiseType, 5, 2, 40, 0},     {"T_ECONOM", StatPaymentType, 5, 4, 60, 0},
        {"T_ECONOM", StatInitialDebtType, 5, 0, 0, 300}, {"T_ECONOM", StatInitialDebtType, 5, 0, 0, 200},
        {"T_ENERG", StatConversationType, 5, 3, 0, 0},  {"T_ENERG", StatConversationType, 5, 6, 0, 0}};
    return actions;
}

} // namespace

// The tests share one office and its rows. Tests that write more keep to their own set: FollowSet
// and its cases for the step by step writes, DoomedSet for the deletion, so the expected figures
// of the other sets hold in whatever order the tests run.
class TestCollCaseSetDisp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensAsItsOwnKind();
    void figuresOfCheckedSets();
    void memberWithEveryKindCountsOnce();
    void initialDebts_data();
    void initialDebts();
    void nothingCheckedChangesNothing();
    void emptyPaymentsCountNothing();
    void listThatIsNoNumbersStopsTheRun();
    void debtFieldBeyondTheCaseFieldsStopsTheRun();
    void figuresFollowEveryWrite();
    void ownerAndDescriptionFilters();
    void demoSetsMeetAndMissTheirTargets();
    void doubleClickOpensTheSetsCard();
    void userMarksSetsAndComputesTheirFigures();
    void checkedSetsAreDeletedFromTheContextMenu();

private:
    QModelIndex markCell(TVell_CollCaseSetDispF &window, int setID);
    QMenu *openContextMenu(TVell_CollCaseSetDispF &window);
    void clickMenuItem(QMenu &menu, QAction *item);
    QList<int> markedSets(TVell_CollCaseSetDispF &window);
    TVell_CollCaseSetDispF *openWindow();
    void checkSets(TVell_CollCaseSetDispF &window, const QList<int> &ids);
    QVariant setValue(TVell_CollCaseSetDispF &window, int setID, const QString &field);
    QList<int> listedSets(TVell_CollCaseSetDispF &window);
    // Goes through the desk at each call, so it can be used only while the desk exists, that is
    // after initTestCase and before cleanupTestCase.
    TOxalDataSet &settings() { return *m_desk->globals->DbIniT; }
    QList<QVariant> figuresFromTheActions(int setID);
    void restoreDemoSettings();

    // Must stay the first data member: the references below bind to parts of it when the test
    // object is built.
    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
};

void TestCollCaseSetDisp::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-47"_s), qPrintable(m_office.errorText()));
    Test_MakeCollectionCases(m_office, FirstStatCase, 6, u"ΣΤ-"_s);
    Test_MakeCollectionCases(m_office, FirstFollowCase, 4, u"ΣΤΑ-"_s);
    // One start date for all test cases makes daysAfterStart exact, and the emptied debt field
    // leaves only the two cases below with a debt of their own. The condition reaches the follow
    // cases as well.
    m_office.execute(u"update T_YPOTHES set YP_BEGDATE = date '2026-01-01', YP_USRNUM2 = null where YP_ID >= ?"_s,
                     {FirstStatCase});
    m_office.execute(u"update T_YPOTHES set YP_USRNUM2 = 500 where YP_ID = ?"_s, {FirstStatCase + 2});
    m_office.execute(u"update T_YPOTHES set YP_USRNUM2 = 700 where YP_ID = ?"_s, {FirstStatCase + 5});
    // The sixteen fixed actions take 47100 to 47115.
    int actionID = 47100;
    for (const TStatAction &a : statActions()) {
        // T_ENERG rows are inserted without amounts, so the two amount columns and their values
        // are added to the statement only for T_ECONOM. Both additions depend on the same flag,
        // which keeps columns and values equal in number.
        const bool economic = QLatin1StringView(a.table) == "T_ECONOM"_L1;
        m_office.execute(u"insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_MEMO%2) "
                         "values (?, ?, ?, dateadd(? day to timestamp '2026-01-01 00:00'), '-', 'Κίνηση'%3)"_s
                             .arg(QLatin1StringView(a.table), economic ? u", EN_CREDIT, EN_DEBIT"_s : QString(),
                                  economic ? u", %1, %2"_s.arg(a.credit).arg(a.debit) : QString()),
                         {actionID++, a.type, FirstStatCase + a.caseOffset, a.daysAfterStart});
    }
    const int me = m_desk->client.user.User_id;
    // The criterion text carries the target: <ΑΡ1>40</ΑΡ1> is read back as TARGET_PCENT1 40, and a
    // set without it has target 0. Owner me + 1000 makes one set somebody else's for the owner
    // filter.
    const QList<std::tuple<int, QString, QString, int>> sets{
        {FiguresSet, u"Στατιστικά μελών"_s, QString(), me},
        {NothingSet, u"Χωρίς οφειλές"_s, u"<ΑΡ1>40</ΑΡ1>"_s, me},
        {UncheckedSet, u"Χωρίς τσεκάρισμα"_s, u"<ΑΡ1>10</ΑΡ1>"_s, me},
        {OthersPublicSet, u"Άλλου χειριστή (PUBLIC)"_s, QString(), me + 1000},
        {EveryKindSet, u"Όλα τα είδη"_s, QString(), me},
        {FollowSet, u"Κινήσεις μελών"_s, QString(), me}};
    for (const auto &[id, descr, criteria, owner] : sets)
        m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_ATTR, RST_USER, RST_USER_INS, "
                         "RST_WHEN, RST_CRITERIO) values (?, ?, 34, 1, ?, ?, current_timestamp, ?)"_s,
                         {id, descr, owner, owner, criteria});
    // Set, case offset and RSD_ATTR, where 1 is an active member and 0 one taken out. Case 0 is in
    // two sets, so marking FiguresSet must leave UncheckedSet without figures. FollowSet starts
    // empty and is filled by its own test.
    const QList<std::tuple<int, int, int>> members{{FiguresSet, 0, 1}, {FiguresSet, 1, 1}, {FiguresSet, 2, 1},
                                                   {FiguresSet, 3, 0}, {NothingSet, 4, 1}, {UncheckedSet, 0, 1},
                                                   {EveryKindSet, 5, 1}};
    for (const auto &[set, offset, attr] : members)
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, 34, ?)"_s,
                         {set, FirstStatCase + offset, attr});
    m_desk->makeCurrent();
    Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, m_desk->client.user, false, false);
    // The demo office's lists are those of the cases above.
    QCOMPARE(DbReadString(settings(), StatSection, u"PAYMENTS"_s, QString()), u"36008"_s);
}

void TestCollCaseSetDisp::cleanupTestCase()
{
    // This resets the fixture's own desk, since m_desk is a reference to it; the office is still
    // held by the fixture at this point.
    m_desk.reset();
}

void TestCollCaseSetDisp::init()
{
    m_fixture.beginTest(FirstStatCase);
    // Restoring before the test rather than after it also covers a test that failed halfway and
    // left its settings changed.
    restoreDemoSettings();
}

void TestCollCaseSetDisp::cleanup()
{
    // Only windows of the list's kind are named here, so a test that opens another kind has to
    // discard it itself.
    m_fixture.endTest(TVell_CollCaseSetDispF::WindowKind);
}

void TestCollCaseSetDisp::restoreDemoSettings()
{
    DbWriteBool(settings(), StatSection, u"OFEILH_FIELD_USE"_s, true);
    // The last digit picks the numeric field of the case: 10202 is YP_USRNUM2, the column
    // initTestCase fills with 500 and 700, as 10206 is YP_USRNUM6 in the test of the field that
    // does not exist.
    DbWriteInteger(settings(), StatSection, u"OFEILH_FIELD"_s, 10202);
    const QList<std::pair<QString, QString>> lists{{u"PAYMENTS"_s, u"36008"_s}, {u"YPOSXESEIS"_s, u"36007"_s},
                                                   {u"COMM_WITH_SAME"_s, u"36001"_s}, {u"OFEILES"_s, u"36005"_s}};
    for (const auto &[key, value] : lists)
        DbWriteString(settings(), StatSection, key, value);
}

TVell_CollCaseSetDispF *TestCollCaseSetDisp::openWindow()
{
    // Opens the window through the registered route, as the program does. When the list is already
    // open the same window comes back, so a test may call this again to read the sets anew.
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollCaseSetDisp.Run(u"Set"_s);
    auto *window = Test_ShownWindow<TVell_CollCaseSetDispF>();
    if (!window)
        return nullptr;
    // The filters are widened before Get_Data, because the rows are read with the filters as they
    // stand at that moment. A filter left on could hide a test set, and its figures would then
    // read as empty values. The caller must check for a null window.
    window->lastOn->setChecked(false);
    window->SelectOwnerFilter(TVell_BaseSetSelectF::AllSets);
    window->DescrOn->setChecked(false);
    window->Get_Data();
    return window;
}

void TestCollCaseSetDisp::checkSets(TVell_CollCaseSetDispF &window, const QList<int> &ids)
{
    // The given numbers become the whole selection: every other listed set is unmarked, so an
    // empty list clears all marks. The marks are written straight into the rows; the tests of the
    // user's own marking go through the grid instead.
    TOxalDataSet &rows = *window.GYQ;
    for (rows.first(); !rows.eof(); rows.next()) {
        rows.edit();
        rows.fieldByName(u"TEMP_SEL"_s).setValue(ids.contains(rows.fieldByName(u"RST_ID"_s).asInteger()) ? 1 : 0);
        rows.post();
    }
    // Leaves the cursor on the first row instead of past the end, where the loop stops.
    rows.first();
}

QVariant TestCollCaseSetDisp::setValue(TVell_CollCaseSetDispF &window, int setID, const QString &field)
{
    // Reads by set number without relying on the current row. figuresOfCheckedSets checks the
    // window's focus after many of these calls, so the lookup must leave the cursor where it was.
    const QVariant value = window.GYQ->lookup(u"RST_ID"_s, {setID}, field);
    // The mark is trimmed so that padding in the column does not spoil the comparison with "*",
    // "+" or "-".
    return field == u"BALL"_s ? QVariant(value.toString().trimmed()) : value;
}

QList<int> TestCollCaseSetDisp::listedSets(TVell_CollCaseSetDispF &window)
{
    QList<int> ids;
    // Walks the rows in the window's order and leaves the cursor past the last one; a test that
    // checks the position must do so before calling this.
    TOxalDataSet &rows = *window.GYQ;
    for (rows.first(); !rows.eof(); rows.next())
        ids.append(rows.fieldByName(u"RST_ID"_s).asInteger());
    return ids;
}

void TestCollCaseSetDisp::opensAsItsOwnKind()
{
    auto *window = openWindow();
    QVERIFY(window);
    QCOMPARE(TVell_CollCaseSetDispF::WindowKind, 1312);
    QCOMPARE(window->BasCaption(), u"Κατάλογος Set Εγγραφών Υποθέσεων"_s);
    // The window must register under 1312 alone, so nothing may be found under 312.
    QVERIFY(!Find_WindowForm(312, 0));
    QCOMPARE(window->CB1->count(), 4);
    QVERIFY(!window->FindL->isEnabled());
    QVERIFY(window->DoReloadL->isEnabled());
    QVERIFY(window->DoGetMoreL->isEnabled());
    QVERIFY(window->DoGetMoreL->isVisible());
    // Before any computation every set waits at "*" and zeros.
    QCOMPARE(setValue(*window, FiguresSet, u"BALL"_s).toString(), u"*"_s);
    QCOMPARE(setValue(*window, FiguresSet, u"TOTAL_PAY"_s).toDouble(), 0.0);
    // Running the route a second time must find the open window again, not put another in its
    // place.
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollCaseSetDisp.Run(u"Set"_s);
    QCOMPARE(Find_WindowForm(TVell_CollCaseSetDispF::WindowKind, 0), window);
}

void TestCollCaseSetDisp::figuresOfCheckedSets()
{
    auto *window = openWindow();
    QVERIFY(window);
    checkSets(*window, {FiguresSet, NothingSet});
    // Opening and marking come first, so that only the computation's own requests are counted: 1 +
    // 2 × 2 = 5 for two marked sets.
    m_fixture.proxy->clear();
    QVERIFY(window->proc_each_set());
    // One request that the figures be kept for the settings, then the
    // target's read and the statistics: two requests for each set.
    QCOMPARE(m_fixture.proxy->requests().size(), 5);
    QCOMPARE(m_messages->count(), 0);
    // Promises are 100 + 50 + 25 of case 0 and 200 of case 1, which makes 375. To pay are the
    // debit of 1000 and the debt field of 500 of case 2, and 300 paid of 1500 is 20 percent. Only
    // case 0 has a promise more than 10 days after its start; the one at 9 days does not count.
    // Case 0 promised and paid nothing, while case 1 paid 300 for a promise of 200, so no payment
    // falls short. With target 0 the mark is "+".
    const QList<std::pair<QString, QVariant>> figures{
        {u"WITH_YPO"_s, 2},          {u"WITH_YPO_AFTER"_s, 1},     {u"WITH_SAME"_s, 1},
        {u"WITH_YPO_BUTNOPAY"_s, 1}, {u"WITH_YPO_BUTNOFULLPAY"_s, 0}, {u"TOTAL_YPO"_s, 375.0},
        {u"TOTAL_PAY"_s, 300.0},     {u"TOTAL_TOPAY"_s, 1500.0},   {u"PCENT1"_s, 20.0},
        {u"TARGET_PCENT1"_s, 0.0},   {u"BALL"_s, u"+"_s}};
    for (const auto &[field, expected] : figures)
        QVERIFY2(setValue(*window, FiguresSet, field) == expected,
                 qPrintable(field + u" = "_s + setValue(*window, FiguresSet, field).toString()));
    // With nothing to pay the percentage is 0 instead of a division by zero, and 0 against a
    // target of 40 gives "-".
    QCOMPARE(setValue(*window, NothingSet, u"TARGET_PCENT1"_s).toDouble(), 40.0);
    QCOMPARE(setValue(*window, NothingSet, u"PCENT1"_s).toDouble(), 0.0);
    QCOMPARE(setValue(*window, NothingSet, u"BALL"_s).toString(), u"-"_s);
    QCOMPARE(setValue(*window, UncheckedSet, u"BALL"_s).toString(), u"*"_s);
    // This set has a target of 10 in its criterion, yet shows 0: the target too is read only for
    // marked sets.
    QCOMPARE(setValue(*window, UncheckedSet, u"TARGET_PCENT1"_s).toDouble(), 0.0);
    QCOMPARE(setValue(*window, UncheckedSet, u"WITH_YPO"_s).toInt(), 0);
    // The focus goes to the set that falls short of its target.
    QCOMPARE(window->GYQ->fieldByName(u"RST_ID"_s).asInteger(), NothingSet);
    // The statistics' text went into the history of executed SQL.
    TOxalDataSet &history = m_desk->info.SQLDInfo->SQLCodeMT();
    // The history may hold other statements, so one row with a figure's column name in its text is
    // enough.
    bool logged = false;
    for (history.first(); !history.eof(); history.next())
        logged = logged || history.fieldByName(u"SQLCode"_s).asString().contains(u"WITH_YPO_BUTNOPAY"_s);
    QVERIFY(logged);
}

void TestCollCaseSetDisp::memberWithEveryKindCountsOnce()
{
    auto *window = openWindow();
    QVERIFY(window);
    checkSets(*window, {EveryKindSet});
    QVERIFY(window->proc_each_set());
    QCOMPARE(m_messages->count(), 0);
    // Promises are 80 + 40, and to pay are 700 + 300 + 200 = 1200, of which 60 is 5 percent.
    // Joining all the actions in one query would give 2 × 1 × 2 × 2 = 8 rows for this case and a
    // payment total of 480, so each sum has to be taken apart from the others.
    const QList<std::pair<QString, QVariant>> figures{
        {u"WITH_YPO"_s, 1},          {u"WITH_YPO_AFTER"_s, 1}, {u"WITH_SAME"_s, 1},
        {u"WITH_YPO_BUTNOPAY"_s, 0}, {u"TOTAL_YPO"_s, 120.0},  {u"TOTAL_PAY"_s, 60.0},
        {u"TOTAL_TOPAY"_s, 1200.0},  {u"PCENT1"_s, 5.0},       {u"BALL"_s, u"+"_s}};
    for (const auto &[field, expected] : figures)
        QVERIFY2(setValue(*window, EveryKindSet, field) == expected,
                 qPrintable(field + u" = "_s + setValue(*window, EveryKindSet, field).toString()));
}

void TestCollCaseSetDisp::initialDebts_data()
{
    QTest::addColumn<bool>("fieldOn");
    QTest::addColumn<QString>("debtTypes");
    QTest::addColumn<double>("toPay");
    QTest::addColumn<double>("percent");
    // The payment stays 300 in every row and only the debt changes: 300 of 1500 is 20 percent, 300
    // of the field's 500 is 60, and 300 of the action's 1000 is 30. With neither source there is
    // nothing to divide by, and the percentage must be 0.
    QTest::newRow("field and types") << true << u"36005"_s << 1500.0 << 20.0;
    QTest::newRow("field only") << true << QString() << 500.0 << 60.0;
    QTest::newRow("types only") << false << u"36005"_s << 1000.0 << 30.0;
    QTest::newRow("neither") << false << QString() << 0.0 << 0.0;
}

void TestCollCaseSetDisp::initialDebts()
{
    QFETCH(bool, fieldOn);
    QFETCH(QString, debtTypes);
    QFETCH(double, toPay);
    QFETCH(double, percent);
    // Settings are written before the window opens and the figures are computed; init puts them
    // back for the next row.
    DbWriteBool(settings(), StatSection, u"OFEILH_FIELD_USE"_s, fieldOn);
    DbWriteString(settings(), StatSection, u"OFEILES"_s, debtTypes);
    auto *window = openWindow();
    QVERIFY(window);
    checkSets(*window, {FiguresSet});
    QVERIFY(window->proc_each_set());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(setValue(*window, FiguresSet, u"TOTAL_TOPAY"_s).toDouble(), toPay);
    QCOMPARE(setValue(*window, FiguresSet, u"PCENT1"_s).toDouble(), percent);
}

void TestCollCaseSetDisp::nothingCheckedChangesNothing()
{
    auto *window = openWindow();
    QVERIFY(window);
    checkSets(*window, {});
    // Starts from the last row, so that position 0 below shows that the run itself went back to
    // the first.
    window->GYQ->last();
    m_fixture.proxy->clear();
    // Nothing to compute counts as success, and it must not cost a request.
    QVERIFY(window->proc_each_set());
    QCOMPARE(m_fixture.proxy->requests().size(), 0);
    QCOMPARE(window->GYQ->position(), 0);
    for (int id : listedSets(*window))
        QCOMPARE(setValue(*window, id, u"BALL"_s).toString(), u"*"_s);
}

void TestCollCaseSetDisp::emptyPaymentsCountNothing()
{
    // An empty list has to become a condition that matches no action, since SQL does not accept an
    // empty "in ()". The absence of messages shows that the statement was accepted.
    DbWriteString(settings(), StatSection, u"PAYMENTS"_s, QString());
    auto *window = openWindow();
    QVERIFY(window);
    checkSets(*window, {FiguresSet});
    QVERIFY(window->proc_each_set());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(setValue(*window, FiguresSet, u"TOTAL_PAY"_s).toDouble(), 0.0);
    // Without payment types every promise counts as one without payment.
    QCOMPARE(setValue(*window, FiguresSet, u"WITH_YPO_BUTNOPAY"_s).toInt(), 2);
    QCOMPARE(setValue(*window, FiguresSet, u"TOTAL_YPO"_s).toDouble(), 375.0);
}

void TestCollCaseSetDisp::listThatIsNoNumbersStopsTheRun()
{
    // The first entry is a number and the second is not, so the whole list must be refused, not
    // cut down to its valid part.
    DbWriteString(settings(), StatSection, u"YPOSXESEIS"_s, u"12,x"_s);
    auto *window = openWindow();
    QVERIFY(window);
    checkSets(*window, {FiguresSet});
    m_fixture.proxy->clear();
    QVERIFY(!window->proc_each_set());
    // The lists are read before anything is sent, so a bad one costs no request and leaves every
    // figure as it was.
    QCOMPARE(m_fixture.proxy->requests().size(), 0);
    QCOMPARE(m_messages->count(), 1);
    // The message has to name both the wrong entry and the setting it stands in, for the user to
    // find it.
    QVERIFY2(m_messages->last().text.contains(u"'x'"_s), qPrintable(m_messages->last().text));
    QVERIFY(m_messages->last().text.contains(u"YPOSXESEIS"_s));
    QCOMPARE(setValue(*window, FiguresSet, u"BALL"_s).toString(), u"*"_s);
}

// A debt field past the case's five numeric fields names no column: the
// database refuses to keep figures for it and nothing is computed.
void TestCollCaseSetDisp::debtFieldBeyondTheCaseFieldsStopsTheRun()
{
    DbWriteInteger(settings(), StatSection, u"OFEILH_FIELD"_s, 10206);
    auto *window = openWindow();
    QVERIFY(window);
    checkSets(*window, {FiguresSet});
    // Unlike a list that is not numbers, this setting is a proper number, so it is the kept
    // figures' column that fails and the message carries the column's name.
    QVERIFY(!window->proc_each_set());
    QCOMPARE(m_messages->count(), 1);
    QVERIFY2(m_messages->last().text.contains(u"YP_USRNUM6"_s), qPrintable(m_messages->last().text));
    QCOMPARE(setValue(*window, FiguresSet, u"BALL"_s).toString(), u"*"_s);
}

// The figures as the settings define them, straight from the set's members,
// their cases and their actions: one sub-select per figure, each member and
// each action once.
QList<QVariant> TestCollCaseSetDisp::figuresFromTheActions(int setID)
{
    // The settings are read with the shared list reader, so this computation checks sums and
    // counts, not the reading of the lists. With the debt field switched off, DebtColumn comes
    // back empty.
    const TVell_CollActionLists lists = Vell_ReadCollActionLists(settings(), TVell_DebtFieldRule::WhenSwitchedOn);
    // Used only with "in", which makes a case that is twice in the set count once. Members with
    // another RSD_ATTR than 1 are left out.
    const QString members = u"(select RSD_REC from T_RECSET_DET where RSD_RECSET = %1 and RSD_ATTR = 1)"_s.arg(setID);
    // A sum over no rows is null in SQL; coalesce turns it into 0, so that the addition of debt
    // field and debits below still gives a number.
    const auto sum = [&](const QString &column, const QList<int> &types) {
        return u"(select coalesce(sum(%1), 0) from T_ECONOM where EN_YPOTH in %2 and %3)"_s.arg(
            column, members, Vell_InListCondition(u"EN_CATEG"_s, types));
    };
    // The exists test holds once for a case however many actions match, which is what turns the
    // counts into counts of cases. The extra condition may refer to the aliases A and Y, and so
    // works only inside the count below.
    const auto has = [](const QString &table, const QList<int> &types, const QString &more = {}) {
        return u"exists (select 1 from %1 A where A.EN_YPOTH = Y.YP_ID and %2%3)"_s.arg(
            table, Vell_InListCondition(u"A.EN_CATEG"_s, types), more);
    };
    const auto count = [&](const QString &test) {
        return u"(select count(*) from T_YPOTHES Y where Y.YP_ID in %1 and %2)"_s.arg(members, test);
    };
    // Without a debt column a plain 0 takes the place of the sub-select and the statement keeps
    // its shape.
    const QString field = lists.DebtColumn.isEmpty()
                              ? u"0"_s
                              : u"(select coalesce(sum(%1), 0) from T_YPOTHES where YP_ID in %2)"_s.arg(
                                    lists.DebtColumn, members);
    const QString promise = has(u"T_ECONOM"_s, lists.Promises);
    // The column order is a contract with the list of names in figuresFollowEveryWrite, which
    // pairs the two by index. RDB$DATABASE has a single row, so all the figures come back in one
    // row.
    const QString sql = QStringList{
        u"select "_s + sum(u"EN_CREDIT"_s, lists.Promises), sum(u"EN_CREDIT"_s, lists.Payments),
        field + u" + "_s + sum(u"EN_DEBIT"_s, lists.InitialDebts), count(promise),
        count(has(u"T_ECONOM"_s, lists.Promises, u" and A.EN_DATE > Y.YP_BEGDATE + 10"_s)),
        count(promise + u" and not "_s + has(u"T_ECONOM"_s, lists.Payments)),
        count(has(u"T_ENERG"_s, lists.Conversations)) + u" from RDB$DATABASE"_s}.join(u", "_s);
    QList<QVariant> figures;
    for (const QVariant &value : m_office.query(sql).rows.value(0))
        figures << value.toDouble();
    return figures;
}

// Every write that moves a figure: actions added, changed, moved to another
// case and deleted, members added, taken out, made active and added twice,
// the cases' start dates and debt fields, and the settings themselves. After
// each the window's figures are those computed from the actions.
void TestCollCaseSetDisp::figuresFollowEveryWrite()
{
    // Cases 47010 to 47013. The first three start as active members and the fourth as one taken
    // out.
    const int a = FirstFollowCase, b = a + 1, c = a + 2, d = a + 3;
    const auto member = [](int caseID, int attr) {
        return u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) values (0, %1, %2, 34, %3)"_s
            .arg(FollowSet)
            .arg(caseID)
            .arg(attr);
    };
    // The days are counted from 2026-01-01 even after a case's own start date has been moved.
    const auto economic = [](int id, int type, int caseID, int days, double credit, double debit) {
        return u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_CREDIT, EN_DEBIT) values "
               "(%1, %2, %3, dateadd(%4 day to timestamp '2026-01-01 00:00'), '-', %5, %6)"_s
            .arg(id)
            .arg(type)
            .arg(caseID)
            .arg(days)
            .arg(credit)
            .arg(debit);
    };
    // The steps build on each other and their order matters. The first promise, 12 days after the
    // start, counts as late, stops doing so when dated 3 January, and is late again, by 33 days,
    // once its case starts on 1 December. The promise of 70 changes nothing until its member is
    // made active. After the debt field becomes 250 the set has 3 × 100 + 250 = 550 to pay, then
    // 1150 with the initial debt, and 300 when that member is taken out.
    const QList<std::pair<const char *, QStringList>> steps{
        {"members, no actions",
         {u"update T_YPOTHES set YP_BEGDATE = date '2026-01-01', YP_USRNUM2 = 100 where YP_ID between %1 and %2"_s.arg(a).arg(d),
          member(a, 1), member(b, 1), member(c, 1), member(d, 0)}},
        {"a late promise", {economic(47201, StatPromiseType, a, 12, 100, 0)}},
        {"a payment", {economic(47202, StatPaymentType, a, 13, 40, 0)}},
        {"a promise of an inactive member", {economic(47203, StatPromiseType, d, 1, 70, 0)}},
        {"the member made active", {u"update T_RECSET_DET set RSD_ATTR = 1 where RSD_RECSET = %1 and RSD_REC = %2"_s.arg(FollowSet).arg(d)}},
        {"a conversation", {u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS) values "
                            "(47204, %1, %2, timestamp '2026-01-05 00:00', '-')"_s.arg(StatConversationType).arg(b)}},
        {"the conversation made another type", {u"update T_ENERG set EN_CATEG = 36002 where EN_ID = 47204"_s}},
        {"the promise moved to another case", {u"update T_ECONOM set EN_YPOTH = %1 where EN_ID = 47201"_s.arg(c)}},
        {"the promise dated earlier", {u"update T_ECONOM set EN_DATE = timestamp '2026-01-03 00:00' where EN_ID = 47201"_s}},
        {"the case started earlier", {u"update T_YPOTHES set YP_BEGDATE = date '2025-12-01' where YP_ID = %1"_s.arg(c)}},
        {"the promise's amount", {u"update T_ECONOM set EN_CREDIT = 120 where EN_ID = 47201"_s}},
        {"the debt field", {u"update T_YPOTHES set YP_USRNUM2 = 250 where YP_ID = %1"_s.arg(b)}},
        {"an initial debt", {economic(47205, StatInitialDebtType, b, 0, 0, 600)}},
        {"the payment deleted", {u"delete from T_ECONOM where EN_ID = 47202"_s}},
        {"a member taken out", {u"delete from T_RECSET_DET where RSD_RECSET = %1 and RSD_REC = %2"_s.arg(FollowSet).arg(b)}},
        {"a case twice in the set", {member(a, 1), economic(47206, StatPromiseType, a, 20, 30, 0)}},
        {"one of its two rows taken out", {u"delete from T_RECSET_DET where RSD_ID = (select max(RSD_ID) from T_RECSET_DET "
                                           "where RSD_RECSET = %1 and RSD_REC = %2)"_s.arg(FollowSet).arg(a)}},
    };
    // Same order as the columns of figuresFromTheActions. The percentage and WITH_YPO_BUTNOFULLPAY
    // are not among them and are checked by the tests with fixed figures.
    const QStringList figures{u"TOTAL_YPO"_s,      u"TOTAL_PAY"_s,          u"TOTAL_TOPAY"_s, u"WITH_YPO"_s,
                              u"WITH_YPO_AFTER"_s, u"WITH_YPO_BUTNOPAY"_s, u"WITH_SAME"_s};
    const auto compareFigures = [&](const QString &step) {
        auto *window = openWindow();
        QVERIFY(window);
        // The rows were read anew, so the set is marked again before each computation.
        checkSets(*window, {FollowSet});
        QVERIFY(window->proc_each_set());
        QCOMPARE(m_messages->count(), 0);
        const QList<QVariant> expected = figuresFromTheActions(FollowSet);
        // The step's name goes into the failure text, because the same check runs after every
        // write.
        for (int i = 0; i < figures.size(); ++i)
            QVERIFY2(setValue(*window, FollowSet, figures.at(i)).toDouble() == expected.at(i).toDouble(),
                     qPrintable(step + u": "_s + figures.at(i) + u" = "_s + setValue(*window, FollowSet, figures.at(i)).toString()
                                + u", from the actions "_s + expected.at(i).toString()));
    };
    for (const auto &[step, writes] : steps) {
        for (const QString &write : writes)
            m_office.execute(write);
        compareFigures(QString::fromLatin1(step));
        // A failed check inside the lambda returns only from the lambda. Without this test the
        // loop would go on with later writes and report failures that follow from the first.
        if (QTest::currentTestFailed())
            return;
    }
    // A lawyer, who may only read the figures, writes an action: the
    // database keeps them for him and refuses his own writing of them.
    TTestWorkstation giorgos(m_office, u"PC-GIORGOS"_s);
    // This workstation logs in to the same office with a session of its own, so the statements
    // below run with the lawyer's rights and not with the desk's.
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(giorgos.logIn(u"giorgos"_s, TTestOffice::demoPassword())));
    QVERIFY(Test_CollStatementRuns(giorgos, economic(47207, StatPaymentType, c, 14, 55, 0)));
    QVERIFY(!Test_CollStatementRuns(giorgos, u"update T_RECSET_COLLFIG set RCF_PAY = 0"_s));
    // The window works in the desk's session, so the desk is made current again before the next
    // comparison.
    m_desk->makeCurrent();
    compareFigures(u"a payment the lawyer wrote"_s);
    // The earlier payment of 40 was deleted in the steps, so the lawyer's 55 is the whole total.
    // The fixed number also guards against both computations missing the action alike.
    QCOMPARE(figuresFromTheActions(FollowSet).value(1).toDouble(), 55.0);
    // The settings: a payment type that is also a promise, the debt field off.
    DbWriteString(settings(), StatSection, u"YPOSXESEIS"_s, u"36007,36008"_s);
    compareFigures(u"the settings' promise types"_s);
    DbWriteBool(settings(), StatSection, u"OFEILH_FIELD_USE"_s, false);
    compareFigures(u"the debt field switched off"_s);
    // The promises left are 120 + 70 + 30 = 220, and the lawyer's payment of 55 now counts as a
    // promise too, which makes 275. Switching the debt field off does not touch this sum.
    QCOMPARE(figuresFromTheActions(FollowSet).value(0).toDouble(), 275.0);
}

void TestCollCaseSetDisp::ownerAndDescriptionFilters()
{
    auto *window = openWindow();
    QVERIFY(window);
    QVERIFY(listedSets(*window).contains(OthersPublicSet));
    // The returned value tells whether the choice could be made; the list itself changes only with
    // the next Get_Data.
    QVERIFY(window->SelectOwnerFilter(TVell_BaseSetSelectF::HeldByMe));
    QCOMPARE(window->CB1->currentText(), u"Μόνο όσα Set  είμαι ο Κάτοχος"_s);
    window->Get_Data();
    const QList<int> mine = listedSets(*window);
    // An empty list would pass both the check below and the loop, so it is ruled out first.
    QVERIFY(!mine.isEmpty());
    QVERIFY(!mine.contains(OthersPublicSet));
    for (int id : mine)
        QCOMPARE(setValue(*window, id, u"RST_USER"_s).toInt(), m_desk->client.user.User_id);
    window->SelectOwnerFilter(TVell_BaseSetSelectF::AllSets);
    // The quotes belong to the searched text. Taken as part of the SQL condition they would either
    // list every set or raise an error; here the list is empty and no message appears.
    window->NameKeyEd->setText(u"x' or '1'='1"_s);
    window->Get_Data();
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(listedSets(*window).isEmpty());
    // Digits in the same box also find a set by its number, which none of the test descriptions
    // contains.
    window->NameKeyEd->setText(QString::number(NothingSet));
    window->Get_Data();
    QCOMPARE(listedSets(*window), QList<int>{NothingSet});
}

void TestCollCaseSetDisp::demoSetsMeetAndMissTheirTargets()
{
    auto *window = openWindow();
    QVERIFY(window);
    const auto setOf = [this](const QString &descr) {
        // The demo sets are known by description, not by number. A description that is not found
        // gives 0, which the check below catches before any set is marked.
        return m_office.query(u"select RST_ID from T_RECSETS where RST_DESCR = ?"_s, {descr}).rows.value(0).value(0).toInt();
    };
    const int january = setOf(u"Αιγαίου – Ιανουάριος"_s);
    const int february = setOf(u"Αιγαίου – Φεβρουάριος"_s);
    QVERIFY(january > 0 && february > 0);
    // Targets of 30 and 60 cover both outcomes on the demo office's own data: the first set
    // reaches its target and the second falls short.
    checkSets(*window, {january, february});
    QVERIFY(window->proc_each_set());
    QCOMPARE(setValue(*window, january, u"TARGET_PCENT1"_s).toDouble(), 30.0);
    QCOMPARE(setValue(*window, january, u"BALL"_s).toString(), u"+"_s);
    QCOMPARE(setValue(*window, february, u"TARGET_PCENT1"_s).toDouble(), 60.0);
    QCOMPARE(setValue(*window, february, u"BALL"_s).toString(), u"-"_s);
}

void TestCollCaseSetDisp::doubleClickOpensTheSetsCard()
{
    auto *window = openWindow();
    QVERIFY(window);
    QVERIFY(window->GYQ->locate(u"RST_ID"_s, NothingSet));
    // Calls what a double click on the row leads to, for the row that locate has made current.
    window->SelectARow();
    QVERIFY(Find_WindowForm(TVell_OneRecSetF::WindowKind, NothingSet));
    // The list stays open: the card comes beside it.
    QCOMPARE(Find_WindowForm(TVell_CollCaseSetDispF::WindowKind, 0), window);
    // The cleanup names only the list's own kind, so the card is discarded here and does not stay
    // for the next test.
    Test_DiscardWindowsOfKinds({TVell_OneRecSetF::WindowKind});
}

// The check-mark cell of the set's row as the grid shows it.
QModelIndex TestCollCaseSetDisp::markCell(TVell_CollCaseSetDispF &window, int setID)
{
    TOxalGridDBTableView &view = *window.View1;
    TOxalGridColumn *mark = view.columnByFieldName(u"TEMP_SEL"_s);
    // An invalid index tells the caller that the column or the set is not there. Finding the set
    // moves the window's cursor, which the row number below depends on.
    if (!mark || !window.GYQ->locate(u"RST_ID"_s, setID))
        return {};
    TOxalGridModel &model = *view.gridModel();
    // Positions in the data and columns of the view are translated into the model's own, since the
    // grid may number its rows and columns differently.
    return model.index(model.modelRowOfData(window.GYQ->position()), model.modelColumn(view.indexOfColumn(mark)));
}

// A right click on the list's rows, and the menu it brings up.
QMenu *TestCollCaseSetDisp::openContextMenu(TVell_CollCaseSetDispF &window)
{
    QWidget *rows = window.View1->table()->viewport();
    // Close to the top edge, so that the point lies on the rows even when the list is short.
    const QPoint inside(rows->width() / 2, 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, rows->mapToGlobal(inside));
    QApplication::sendEvent(rows, &click);
    // The menu may come up after the event has been handled, so it is awaited. Null means that no
    // menu appeared within a minute.
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 60000))
        return nullptr;
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void TestCollCaseSetDisp::clickMenuItem(QMenu &menu, QAction *item)
{
    // A real click on the item's place, so the menu must already be shown and laid out.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
}

QList<int> TestCollCaseSetDisp::markedSets(TVell_CollCaseSetDispF &window)
{
    QList<int> ids;
    // Reads the marks from the rows, not from the grid, and so shows whether a click has reached
    // the data. The cursor ends past the last row.
    TOxalDataSet &rows = *window.GYQ;
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(u"TEMP_SEL"_s).asInteger() == 1)
            ids.append(rows.fieldByName(u"RST_ID"_s).asInteger());
    return ids;
}

// A click on one set's check-mark and the space bar on another's mark them;
// the computation's button then fills in their figures alone, and the
// context menu takes every mark off again.
void TestCollCaseSetDisp::userMarksSetsAndComputesTheirFigures()
{
    auto *window = openWindow();
    QVERIFY(window);
    QTableView *table = window->View1->table();
    const QModelIndex figures = markCell(*window, FiguresSet);
    QVERIFY2(figures.isValid(), "the list has no check-mark column");
    // The cell has to be in view before its rectangle is taken, or the click would land outside
    // the visible rows.
    table->scrollTo(figures);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(figures).center());
    // Asked for only after the click, since finding the second set moves the cursor away from the
    // first.
    const QModelIndex nothing = markCell(*window, NothingSet);
    // The key goes to the table's current cell, so focus and current index are set before it is
    // pressed.
    table->setFocus();
    table->setCurrentIndex(nothing);
    QTest::keyClick(table, Qt::Key_Space);
    // Marks arrive through events, so the rows are read again until both are there. The two checks
    // below then make sure that they are the right ones.
    QTRY_COMPARE_WITH_TIMEOUT(markedSets(*window).size(), 2, 60000);
    QVERIFY(markedSets(*window).contains(FiguresSet));
    QVERIFY(markedSets(*window).contains(NothingSet));
    // Clicks the button that the toolbar made for the action instead of triggering the action, so
    // a missing or disabled button would fail the test.
    QTest::mouseClick(window->ToolBar->widgetForAction(window->DoGetMoreL), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(setValue(*window, NothingSet, u"BALL"_s).toString(), u"-"_s, 60000);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(setValue(*window, FiguresSet, u"BALL"_s).toString(), u"+"_s);
    QCOMPARE(setValue(*window, FiguresSet, u"TOTAL_PAY"_s).toDouble(), 300.0);
    QCOMPARE(setValue(*window, FiguresSet, u"WITH_YPO"_s).toInt(), 2);
    QCOMPARE(setValue(*window, UncheckedSet, u"BALL"_s).toString(), u"*"_s);
    QMenu *menu = openContextMenu(*window);
    QVERIFY(menu);
    // The deletion's item is only looked for here; checkedSetsAreDeletedFromTheContextMenu uses it
    // on a set of its own.
    QVERIFY(menu->actions().contains(window->RemoveNotedL));
    clickMenuItem(*menu, window->UnNoteAllL);
    QTRY_VERIFY_WITH_TIMEOUT(markedSets(*window).isEmpty(), 60000);
}

// The context menu's "Διαγραφή Ολων των Τσεκαρισμένων Set" deletes the
// marked sets from the office and no other.
void TestCollCaseSetDisp::checkedSetsAreDeletedFromTheContextMenu()
{
    // A set made for this test alone, so that the sets other tests need stay in the office.
    constexpr int DoomedSet = 47059;
    const int me = m_desk->client.user.User_id;
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_ATTR, RST_USER, RST_USER_INS, "
                     "RST_WHEN) values (?, 'Προς διαγραφή', 34, 1, ?, ?, current_timestamp)"_s,
                     {DoomedSet, me, me});
    auto *window = openWindow();
    QVERIFY(window);
    QTableView *table = window->View1->table();
    const QModelIndex doomed = markCell(*window, DoomedSet);
    QVERIFY2(doomed.isValid(), "the list has no check-mark column");
    table->setFocus();
    table->setCurrentIndex(doomed);
    QTest::keyClick(table, Qt::Key_Space);
    // The selection must be exactly this set before the deletion starts, since everything marked
    // would go with it.
    QTRY_COMPARE_WITH_TIMEOUT(markedSets(*window), QList<int>{DoomedSet}, 60000);
    QMenu *menu = openContextMenu(*window);
    QVERIFY(menu);
    // The answer is queued before the click, because the question comes up while the click is
    // handled. The checks below show that this answer lets the deletion go ahead.
    m_messages->queueAnswer(2);
    clickMenuItem(*menu, window->RemoveNotedL);
    QTRY_VERIFY_WITH_TIMEOUT(!listedSets(*window).contains(DoomedSet), 60000);
    // The list could lose the row without the office losing the set, so the table is asked as
    // well, and an unmarked set must still be there.
    QCOMPARE(m_office.query(u"select count(*) from T_RECSETS where RST_ID = ?"_s, {DoomedSet}).rows.value(0).value(0).toInt(), 0);
    QCOMPARE(m_office.query(u"select count(*) from T_RECSETS where RST_ID = ?"_s, {FiguresSet}).rows.value(0).value(0).toInt(), 1);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included at the end, after the class is complete.
QTEST_MAIN(TestCollCaseSetDisp)
#include "tst_CollCaseSetDisp.moc"
