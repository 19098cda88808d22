/*
 * Exercises the window that divides a record set's cases among handlers. Its working sets live in
 * memory with negative IDs: SumMT has a row per set with handler and count, and each case has a
 * text list of its sets such as "|-1|-3|". Tests open the window on a fresh set, focus a working
 * set, add or remove cases, and then assign, store or rebuild. Adding and removing act on the
 * focused set, so the order of FocusSet and Add2Set matters. Assignments are checked in the period
 * table, while the proxy's log gives the number of requests.
 */
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_TableImage.h>
#include "CollectionTestSupport.h"

#include <Vell_CasesPart2Users.h>
#include <Oxal_DInput.h>
#include <Tavrion_WindowDriver.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <Oxal_GridNavigator.h>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// The distribution of a set's cases among handlers over the demo office of a
// real server, through a recording proxy: the working sets and their lists,
// the one-transaction assignment and the stored record sets.

namespace {

// The cases have the IDs 36301 to 36600, and tests address them by their offset from the first.
constexpr int FirstDistCase = 36301;
constexpr int DistCases = 300;

// Lets one test body run a different bulk action for each data row; the switch in
// bulkActionsHoldTheListsAndShowProgress maps each value to its call.
enum class TBulkAction { Add, Undo, TakeOut, Rebuild, Assign };

} // namespace

Q_DECLARE_METATYPE(TBulkAction)

class TestCasesPart2Users : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void openWindowOnlyComesForward();
    void caseKeepsItsSetsInOrder();
    void twelveSetsKeepTheWholeList();
    void secondSetRefusedWithoutSeveralSets();
    void removingOneSetKeepsTheOthers();
    void unassignedCaseRefusesTheAssignment();
    void pastDateAsksTodayDoesNot();
    void assignmentIsOneRequestAllOrNothingAndStable();
    void filledSetsBecomeRecordSets();
    void typedEntriesThatAreNoHandlersAreNamed_data();
    void typedEntriesThatAreNoHandlersAreNamed();
    void selectionSumsCountAndAdd();
    void storedAssignmentsRebuildTheSets();
    void casesTakenOutOfTheListLeaveTheirSets();
    void bulkActionsHoldTheListsAndShowProgress_data();
    void bulkActionsHoldTheListsAndShowProgress();
    void pickedUserBecomesTheHandler_data();
    void pickedUserBecomesTheHandler();
    void caseColumnsOrderedByTheValueMode_data();
    void caseColumnsOrderedByTheValueMode();

private:
    TVellCasesPartF *openOn(int caseCount);
    int makeSet(int caseCount);
    int count(const QString &sql, const QList<QVariant> &parameters = {});
    QList<int> cases(int first, int total) const;
    int userID(const char *shortName);

    // Has to come before the references below, which bind to its members.
    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TRecordingProxy> &m_proxy = m_fixture.proxy;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
    // Goes on counting through all tests, so each opened window gets a record set with an ID of
    // its own.
    int m_nextSet = 36801;
};

void TestCasesPart2Users::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-41"_s), qPrintable(m_office.errorText()));
    Test_MakeCollectionCases(m_office, FirstDistCase, DistCases, u"Δ-"_s);
}

void TestCasesPart2Users::cleanupTestCase()
{
    m_desk.reset();
}

void TestCasesPart2Users::init()
{
    m_fixture.beginTest(FirstDistCase);
}

void TestCasesPart2Users::cleanup()
{
    m_fixture.endTest(TVellCasesPartF::WindowKind);
}

// Builds a run of consecutive IDs from an offset: cases(150, 150) gives 36451 to 36600, the second
// half of the cases.
QList<int> TestCasesPart2Users::cases(int first, int total) const
{
    QList<int> ids;
    for (int i = 0; i < total; ++i)
        ids << FirstDistCase + first + i;
    return ids;
}

// Takes the first caseCount cases, so sets of different sizes overlap. The detail rows come from
// one insert over a half-open ID range: 3 gives 36301, 36302 and 36303. A number above DistCases
// would make the header counts larger than the rows.
int TestCasesPart2Users::makeSet(int caseCount)
{
    const int set = m_nextSet++;
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, RST_NUMOFRECS_ACT) "
                     "values (?, 'Προς επιμερισμό', 34, ?, ?)"_s,
                     {set, caseCount, caseCount});
    m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                     "select 0, ?, YP_ID, 34, 1 from T_YPOTHES where YP_ID >= ? and YP_ID < ?"_s,
                     {set, FirstDistCase, FirstDistCase + caseCount});
    return set;
}

// Serves for any statement whose first value is a number, such as a handler ID or a generator
// value; a statement without rows has no first row to read.
int TestCasesPart2Users::count(const QString &sql, const QList<QVariant> &parameters)
{
    return m_office.query(sql, parameters).rows.at(0).at(0).toInt();
}

// Goes from the short name to the full name and from there to the ID in the database, so no test
// depends on a fixed user ID. The short name has to be one of the three keys.
int TestCasesPart2Users::userID(const char *shortName)
{
    // The demo users by name: their login names are stored folded.
    static const QHash<QByteArray, QString> names{{"DEMO", u"Ελένη Δημητρίου"_s},
                                                  {"GIORGOS", u"Γιώργος Αντωνίου"_s},
                                                  {"SOFIA", u"Σοφία Νικολάου"_s}};
    return count(u"select USR_ID from T_USERS where USR_NAME = ?"_s, {names.value(shortName)});
}

// Opens the window on a new record set of caseCount cases and loads it. Null means that no window
// appeared or the set could not be displayed, so callers check for it first.
TVellCasesPartF *TestCasesPart2Users::openOn(int caseCount)
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCasesPart2Users.Run(u"Επιμερισμός"_s, makeSet(caseCount));
    auto *window = Test_ShownWindow<TVellCasesPartF>();
    if (!window)
        return nullptr;
    // The switch is kept in the settings between windows.
    window->MultiSetOn->setChecked(false);
    return window->DisplaySet() ? window : nullptr;
}

void TestCasesPart2Users::openWindowOnlyComesForward()
{
    const int first = makeSet(2);
    const int second = makeSet(3);
    TVell_CollectionRoutes &routes = m_desk->info.Registry->Routes.Collection;
    routes.Vell_ShowCasesPart2Users.Run(u"Επιμερισμός"_s, first);
    auto *window = Test_ShownWindow<TVellCasesPartF>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().trimmed(), u"Επιμερισμός Υποθέσεων σε Χειριστές Collection"_s);
    QCOMPARE(window->TheSet.SetID, first);
    const QString setInfo = window->SB->Panels().Items(0)->Text();
    QVERIFY2(setInfo.startsWith(u"Προς επιμερισμό #: 2 / 2"_s), qPrintable(setInfo));
    // A second run of the route with another set neither opens a second window nor changes the set
    // of the open one: even after loading again it has the 2 cases of the first set, not 3.
    routes.Vell_ShowCasesPart2Users.Run(u"Επιμερισμός"_s, second);
    QCOMPARE(Test_ShownWindow<TVellCasesPartF>(), window);
    QCOMPARE(window->TheSet.SetID, first);
    QVERIFY(window->DisplaySet());
    QCOMPARE(window->CaseQ->recordCount(), 2);
}

void TestCasesPart2Users::caseKeepsItsSetsInOrder()
{
    TVellCasesPartF *window = openOn(3);
    QVERIFY(window);
    window->MultiSetOn->setChecked(true);
    // Set IDs count downwards: Giorgos gets -1, the empty set added next is -2 and the one of DEMO
    // is -3.
    QVERIFY(window->AddHandlerSet(userID("GIORGOS")));
    window->AddSets(1);
    QVERIFY(window->AddHandlerSet(userID("DEMO")));
    // A handler can have only one set, so the repeated call returns false and the number of sets
    // stays at three.
    QVERIFY(!window->AddHandlerSet(userID("GIORGOS")));
    QCOMPARE(window->SumMT->recordCount(), 3);
    // A handler that a set already has is refused for another.
    window->FocusSet(-2);
    window->SetHandler(userID("DEMO"));
    QCOMPARE(window->SumMT->lookup(u"SUM_ID"_s, {-2}, u"SUM_USER"_s).toInt(), 0);
    window->FocusSet(-1);
    // The order of these calls is the subject of the test: the first case enters -1 and then -3,
    // the second enters -3 and then -2.
    window->Add2Set({FirstDistCase});
    window->FocusSet(-3);
    window->Add2Set({FirstDistCase, FirstDistCase + 1, FirstDistCase + 2});
    window->FocusSet(-2);
    window->Add2Set({FirstDistCase + 1, FirstDistCase + 2});
    QCOMPARE(window->SetListOf(FirstDistCase), u"|-1|-3|"_s);
    // The list follows the order of adding, not the numbers, so -3 stands before -2.
    QCOMPARE(window->SetListOf(FirstDistCase + 1), u"|-3|-2|"_s);
    QCOMPARE(window->SumMT->lookup(u"SUM_ID"_s, {-3}, u"SUM_CNT"_s).toInt(), 3);
    QVERIFY(window->AssignFrom(std::floor(Oxal_Today())));
    QCOMPARE(m_messages->last().text, u"Η ανάθεση πραγματοποιήθηκε!"_s);
    // The handler of the first set in the list receives the case: -1 belongs to Giorgos.
    QCOMPARE(count(u"select CCC_USER from T_CROSSCASE_COLL where CCC_CASE = ?"_s, {FirstDistCase}), userID("GIORGOS"));
    // Here -3 comes first, so DEMO gets the case, although it is also in -2, which has no handler.
    QCOMPARE(count(u"select CCC_USER from T_CROSSCASE_COLL where CCC_CASE = ?"_s, {FirstDistCase + 1}), userID("DEMO"));
}

void TestCasesPart2Users::twelveSetsKeepTheWholeList()
{
    TVellCasesPartF *window = openOn(1);
    QVERIFY(window);
    window->MultiSetOn->setChecked(true);
    // Twelve sets bring in two-digit IDs. The full list from "|-1|" to "-12|" is 40 characters
    // long and has to come back uncut, in a single detail row for the case.
    window->AddSets(12);
    QString expected = u"|"_s;
    for (int set = -1; set >= -12; --set) {
        window->FocusSet(set);
        window->Add2Set({FirstDistCase});
        expected += QString::number(set) + u'|';
    }
    QCOMPARE(window->SetListOf(FirstDistCase), expected);
    QCOMPARE(window->DetMT->recordCount(), 1);
}

void TestCasesPart2Users::secondSetRefusedWithoutSeveralSets()
{
    TVellCasesPartF *window = openOn(2);
    QVERIFY(window);
    // MultiSetOn is off after openOn, so a case may be in one set only.
    window->AddSets(2);
    window->FocusSet(-1);
    window->Add2Set({FirstDistCase});
    window->FocusSet(-2);
    // One call with a case that is taken and one that is free: the taken one is left in -1 with a
    // warning in the remarks, and the free one still goes into -2, whose count is therefore 1.
    window->Add2Set({FirstDistCase, FirstDistCase + 1});
    QCOMPARE(window->SetListOf(FirstDistCase), u"|-1|"_s);
    QCOMPARE(window->SetListOf(FirstDistCase + 1), u"|-2|"_s);
    QCOMPARE(window->RemarksMemo->toPlainText(),
             u"Wrn> CaseID %1 ήταν ήδη Ανατεθειμένο στά Set |-1|!"_s.arg(FirstDistCase));
    QCOMPARE(window->SumMT->lookup(u"SUM_ID"_s, {-2}, u"SUM_CNT"_s).toInt(), 1);
}

void TestCasesPart2Users::removingOneSetKeepsTheOthers()
{
    TVellCasesPartF *window = openOn(2);
    QVERIFY(window);
    window->MultiSetOn->setChecked(true);
    // Eleven sets are needed to have both -1 and -11, since the text "-1" is also the beginning of
    // "-11". Taking out -1 must not damage the other entry.
    window->AddSets(11);
    window->FocusSet(-11);
    window->Add2Set({FirstDistCase, FirstDistCase + 1});
    window->FocusSet(-1);
    window->Add2Set({FirstDistCase});
    QCOMPARE(window->SetListOf(FirstDistCase), u"|-11|-1|"_s);
    // The focus is still on -1. The second case is only in -11, so it is noted as an error in the
    // remarks and its own list is not touched.
    window->RemoveFromSet({FirstDistCase, FirstDistCase + 1});
    QCOMPARE(window->SetListOf(FirstDistCase), u"|-11|"_s);
    QCOMPARE(window->RemarksMemo->toPlainText(), u"Err> CaseID %1 not found in Set: -1!"_s.arg(FirstDistCase + 1));
    QCOMPARE(window->SumMT->lookup(u"SUM_ID"_s, {-1}, u"SUM_CNT"_s).toInt(), 0);
    window->FocusSet(-11);
    window->UndoAdd({FirstDistCase});
    // A case that leaves its last set has the list "|", the same form as a case that was not yet
    // added.
    QCOMPARE(window->SetListOf(FirstDistCase), u"|"_s);
    QCOMPARE(window->SumMT->lookup(u"SUM_ID"_s, {-11}, u"SUM_CNT"_s).toInt(), 1);
}

void TestCasesPart2Users::unassignedCaseRefusesTheAssignment()
{
    TVellCasesPartF *window = openOn(3);
    QVERIFY(window);
    window->AddHandlerSet(userID("GIORGOS"));
    window->Add2Set({FirstDistCase, FirstDistCase + 1});
    // Empties the log, so the check at the end sees only what the assignment attempt sends.
    m_proxy->clear();
    // Two of three cases are in a set. The remaining one stops the whole assignment before a
    // request goes out.
    QVERIFY(!window->AssignFrom(std::floor(Oxal_Today())));
    QCOMPARE(m_messages->last().text,
             u"Υπάρχουν 1 μη ανατεθειμένες υποθέσεις!<br>Η ενέργεια δεν μπορεί να προχωρήσει!"_s);
    QVERIFY(m_proxy->requests(OxalFunction::QueryExecute).isEmpty());
}

void TestCasesPart2Users::pastDateAsksTodayDoesNot()
{
    TVellCasesPartF *window = openOn(1);
    QVERIFY(window);
    // A TDateTime counts days with the time as a fraction, so floor leaves the bare day and
    // subtracting 3 gives the day three days earlier.
    const TDateTime today = std::floor(Oxal_Today());
    QVERIFY2(m_messages->count() == 0, qPrintable(m_messages->count() ? m_messages->last().text : QString()));
    QVERIFY(window->ConfirmDate(today));
    QCOMPARE(m_messages->count(), 0);
    // Answer 1 declines the earlier date and answer 2 accepts it; for today there is no question,
    // so nothing is queued above.
    m_messages->queueAnswer(1);
    QVERIFY(!window->ConfirmDate(today - 3));
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Ορίσατε σαν Ημερομηνία Ανάθεσης Προγενέστερη Ημερομηνία"_s));
    m_messages->queueAnswer(2);
    QVERIFY(window->ConfirmDate(today - 3));
}

// A check of this test refuses the third case's period: no case has a new
// period and the sets stay; the same division assigned twice changes no row.
void TestCasesPart2Users::assignmentIsOneRequestAllOrNothingAndStable()
{
    TVellCasesPartF *window = openOn(DistCases);
    QVERIFY(window);
    QCOMPARE(window->CaseQ->recordCount(), DistCases);
    window->AddHandlerSet(userID("GIORGOS"));
    window->Add2Set(cases(0, 150));
    window->AddHandlerSet(userID("DEMO"));
    window->Add2Set(cases(150, 150));
    // Refuses any period for the third case, ID 36303, while the others would be accepted.
    m_office.execute(u"alter table T_CROSSCASE_COLL add constraint CHK_TEST_DIST check (CCC_CASE <> %1)"_s.arg(
        FirstDistCase + 2));
    m_proxy->clear();
    // The result is stored and checked later, because a failing QVERIFY would return and leave the
    // constraint on the table.
    const bool assigned = window->AssignFrom(std::floor(Oxal_Today()));
    m_office.execute(u"alter table T_CROSSCASE_COLL drop constraint CHK_TEST_DIST"_s);
    QVERIFY(!assigned);
    // All 300 cases travel in a single request, which is what lets the server accept or refuse
    // them together.
    QCOMPARE(m_proxy->requests(OxalFunction::QueryExecute).size(), 1);
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE >= ?"_s, {FirstDistCase}), 0);
    QCOMPARE(window->SumMT->recordCount(), 2);
    // 150 are the cases of the second set, the one in focus, and not all 300 that were
    // distributed.
    QCOMPARE(window->DetMT->recordCount(), 150);
    // After a failure the window has to be usable again: controls enabled, busy mark cleared and
    // the grid attached to its query.
    QVERIFY(window->Tools->isEnabled() && window->Grid1->isEnabled());
    QVERIFY(!window->Form_Is_Busy);
    QCOMPARE(window->View1->dataSet(), window->CaseQ);

    QVERIFY(window->AssignFrom(std::floor(Oxal_Today())));
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE >= ? and CCC_ENDDATE is null"_s,
                   {FirstDistCase}),
             DistCases);
    // ID and update stamp are read along with the handler, so rows that were deleted and written
    // again, or updated with the same values, would not pass as unchanged.
    const QString rows = u"select CCC_ID, CCC_USER, CCC_BEGDATE, CCC_WHEN_UPD from T_CROSSCASE_COLL "
                         "where CCC_CASE >= ? order by CCC_ID"_s;
    const auto before = m_office.query(rows, {FirstDistCase}).rows;
    QVERIFY(window->AssignFrom(std::floor(Oxal_Today())));
    QCOMPARE(m_office.query(rows, {FirstDistCase}).rows, before);
}

void TestCasesPart2Users::filledSetsBecomeRecordSets()
{
    TVellCasesPartF *window = openOn(10);
    QVERIFY(window);
    window->AddHandlerSet(userID("GIORGOS"));
    window->Add2Set(cases(0, 5));
    // An empty set between two filled ones; it must not become a record set, so two are expected
    // and not three.
    window->AddSets(1);
    window->AddHandlerSet(userID("SOFIA"));
    window->Add2Set(cases(5, 5));
    // A step of 0 reads the generator without advancing it, so the new sets are expected at
    // exactly this value plus 1 and plus 2.
    const int before = count(u"select gen_id(GEN_RST_ID, 0) from RDB$DATABASE"_s);
    QVERIFY(window->StoreSets(u"Χειριστές"_s, true, true, false));
    QCOMPARE(m_messages->last().text, u"Τά Set δημιουργήθηκαν με επιτυχία"_s);
    const auto sets = m_office.query(u"select RST_ID, RST_DESCR, RST_USER, RST_RECTYPE, RST_NUMOFRECS, "
                                     "(select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1) "
                                     "from T_RECSETS where RST_ID > ? and RST_DESCR starting with 'Χειριστές' order by RST_ID"_s,
                                     {before})
                          .rows;
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets.at(0).at(0).toInt(), before + 1);
    QCOMPARE(sets.at(1).at(0).toInt(), before + 2);
    QVERIFY(sets.at(0).at(1).toString().startsWith(u"Χειριστές "_s));
    // Something has to follow the given description and its space, so the stored name is longer
    // than that prefix.
    QVERIFY(sets.at(0).at(1).toString().size() > QStringLiteral("Χειριστές ").size());
    QCOMPARE(sets.at(0).at(2).toInt(), userID("GIORGOS"));
    QCOMPARE(sets.at(1).at(2).toInt(), userID("SOFIA"));
    for (const auto &set : sets) {
        QCOMPARE(set.at(3).toInt(), 34);
        // The count in the header and the number of marked detail rows both have to be the 5 cases
        // put into the set.
        QCOMPARE(set.at(4).toInt(), 5);
        QCOMPARE(set.at(5).toInt(), 5);
    }
}

void TestCasesPart2Users::typedEntriesThatAreNoHandlersAreNamed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("handlers");
    QTest::addColumn<QString>("told");
    // The unknown ID is typed with a space behind it and reported without one, so entries are
    // trimmed before they are judged.
    QTest::newRow("a word and an unknown ID among handlers")
        << u"GIORGOS, abc,999999 ,SOFIA"_s << QStringList{u"GIORGOS"_s, u"SOFIA"_s}
        << u"Δεν αντιστοιχούν σε Χειριστή: <b>abc, 999999</b>"_s;
    // The repeated name is reported as already having a set, which is a different message from the
    // one for entries that are no handlers.
    QTest::newRow("a handler twice") << u"GIORGOS,GIORGOS"_s << QStringList{u"GIORGOS"_s}
                                     << u"Έχουν ήδη Set: <b>GIORGOS</b>"_s;
    // The comma at the end produces no entry and no message.
    QTest::newRow("only handlers") << u"SOFIA,GIORGOS,"_s << QStringList{u"SOFIA"_s, u"GIORGOS"_s} << QString();
    // Zero and negative numbers are no handlers either. The typed tag comes back escaped, because
    // the message is rich text and would otherwise swallow it.
    QTest::newRow("no handler at all") << u"0,-4,<b>"_s << QStringList{}
                                       << u"Δεν αντιστοιχούν σε Χειριστή: <b>0, -4, &lt;b&gt;</b>"_s;
}

// "Προσθήκη πολλών Χειριστών": every typed ID of a user gets its set, and
// whatever else was typed is named in one message.
void TestCasesPart2Users::typedEntriesThatAreNoHandlersAreNamed()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, handlers);
    QFETCH(QString, told);
    QString ids = typed;
    // The rows hold names, as the real IDs are known only at run time; they are replaced in both
    // the typed text and the expected message.
    for (const char *name : {"GIORGOS", "SOFIA"})
        ids.replace(QString::fromLatin1(name), QString::number(userID(name)));
    for (const char *name : {"GIORGOS", "SOFIA"})
        told.replace(QString::fromLatin1(name), QString::number(userID(name)));
    TVellCasesPartF *window = openOn(1);
    QVERIFY(window);
    // The answer is registered before the action is triggered, because the trigger opens the input
    // dialog and waits for it.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [ids](TSimpleInputForm *dialog) {
        auto *edit = qobject_cast<QLineEdit *>(dialog->co[1].input);
        if (edit) {
            edit->setFocus();
            QTest::keyClicks(edit, ids);
        }
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
    window->AddUsersL->trigger();
    QList<int> added;
    // Walks the sets in the order of the table, so the comparison also checks that they were made
    // in the order typed.
    for (window->SumMT->first(); !window->SumMT->eof(); window->SumMT->next())
        added.append(window->SumMT->fieldByName(u"SUM_USER"_s).asInteger());
    QList<int> expected;
    for (const QString &handler : handlers)
        expected.append(userID(handler.toLatin1().constData()));
    QCOMPARE(added, expected);
    QCOMPARE(m_messages->count(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        QCOMPARE(m_messages->last().text, told);
        QCOMPARE(m_messages->last().kind, int(mkWarning));
    }
}

// Cases 0 and 1 with Giorgos, case 2 with no handler, case 3 with Sofia
// only later: read for today, two sets and case 3 in none.
void TestCasesPart2Users::storedAssignmentsRebuildTheSets()
{
    const QDate today = QDate::currentDate();
    const QString period = u"insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) "
                           "values (0, ?, ?, ?, ?)"_s;
    m_office.execute(period, {FirstDistCase, userID("GIORGOS"), today.addDays(-5), QVariant()});
    // Ends today and still counts for today, since the last day belongs to the period; Giorgos
    // therefore has two cases.
    m_office.execute(period, {FirstDistCase + 1, userID("GIORGOS"), today.addDays(-5), today});
    m_office.execute(period, {FirstDistCase + 2, 0, today.addDays(-5), QVariant()});
    m_office.execute(period, {FirstDistCase + 3, userID("SOFIA"), today.addDays(5), QVariant()});
    TVellCasesPartF *window = openOn(4);
    QVERIFY(window);
    // Three empty sets that the rebuild has to discard: afterwards there are two sets, not five.
    window->AddSets(3);
    window->RecoverFrom(Oxal_FromQDate(today));
    QCOMPARE(window->SumMT->recordCount(), 2);
    // The stored handler 0 gets a set of its own and does not leave its case without one.
    QCOMPARE(window->SumMT->lookup(u"SUM_USER"_s, {0}, u"SUM_CNT"_s).toInt(), 1);
    QCOMPARE(window->SumMT->lookup(u"SUM_USER"_s, {userID("GIORGOS")}, u"SUM_CNT"_s).toInt(), 2);
    QCOMPARE(window->SetListOf(FirstDistCase), window->SetListOf(FirstDistCase + 1));
    QVERIFY(window->SetListOf(FirstDistCase) != u"|"_s);
    QCOMPARE(window->SetListOf(FirstDistCase + 3), u"|"_s);
    // No assignment valid on the day: no sets, every case in none.
    window->RecoverFrom(Oxal_FromQDate(today.addYears(-3)));
    QCOMPARE(window->SumMT->recordCount(), 0);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(window->SetListOf(FirstDistCase + i), u"|"_s);
}

void TestCasesPart2Users::casesTakenOutOfTheListLeaveTheirSets()
{
    TVellCasesPartF *window = openOn(3);
    QVERIFY(window);
    window->MultiSetOn->setChecked(true);
    window->AddSets(2);
    window->FocusSet(-1);
    window->Add2Set({FirstDistCase, FirstDistCase + 1});
    window->FocusSet(-2);
    window->Add2Set({FirstDistCase});
    // Takes the case out of the list and out of both its sets, not just the focused one: the
    // counts go from 2 to 1 and from 1 to 0.
    window->MasterSetRemove({FirstDistCase});
    QCOMPARE(window->CaseQ->recordCount(), 2);
    QCOMPARE(window->SumMT->lookup(u"SUM_ID"_s, {-1}, u"SUM_CNT"_s).toInt(), 1);
    QCOMPARE(window->SumMT->lookup(u"SUM_ID"_s, {-2}, u"SUM_CNT"_s).toInt(), 0);
    // Every remaining case in a set: the assignment goes ahead without it.
    window->FocusSet(-2);
    window->Add2Set({FirstDistCase + 2});
    QVERIFY(window->AssignFrom(std::floor(Oxal_Today())));
    // The removed case gets no period, although it was in two sets before.
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE = ?"_s, {FirstDistCase}), 0);
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE = ?"_s, {FirstDistCase + 1}), 1);
}

void TestCasesPart2Users::selectionSumsCountAndAdd()
{
    TOxalDataSet data;
    data.addFields({{u"YP_VALUE"_s, TOxalFieldType::Float}});
    data.open();
    for (double value : {1200.5, 34.25, 10.0}) {
        data.append();
        data.fieldByName(u"YP_VALUE"_s).setFloat(value);
        data.post();
    }
    // 1200.5 and 34.25 make 1234.75, written with a point for thousands and a decimal comma.
    QCOMPARE(TVellCasesPartF::SumsText(data, {0, 1}, u"YP_VALUE"_s), u"# 2 Αξία: 1.234,75"_s);
    // Without a field name there is nothing to add up, but the records are still counted.
    QCOMPARE(TVellCasesPartF::SumsText(data, {0, 2}, QString()), u"# 2 Αξία: 0,00"_s);
    TVellCasesPartF *window = openOn(2);
    QVERIFY(window);
    window->View1->table()->selectAll();
    QCOMPARE(window->SB->Panels().Items(1)->Text(), u"# 2 Αξία: 0,00"_s);
    // The selected cases are what the action adds to the focused set.
    window->AddSets(1);
    // The action works on the grid's selection, so both rows selected above go into the new set
    // without being named.
    window->Add2SetL->trigger();
    QCOMPARE(window->SumMT->fieldByName(u"SUM_CNT"_s).asInteger(), 2);
    QCOMPARE(window->SetListOf(FirstDistCase + 1), u"|-1|"_s);
}

void TestCasesPart2Users::bulkActionsHoldTheListsAndShowProgress_data()
{
    QTest::addColumn<TBulkAction>("action");
    QTest::addColumn<QString>("progress");
    QTest::newRow("adding") << TBulkAction::Add << u"Προσθήκη"_s;
    QTest::newRow("undoing") << TBulkAction::Undo << u"Αναίρεση"_s;
    QTest::newRow("taking out of the list") << TBulkAction::TakeOut << u"Αφαίρεση"_s;
    QTest::newRow("rebuilding") << TBulkAction::Rebuild << u"Αρχικοποίηση"_s;
    QTest::newRow("assigning") << TBulkAction::Assign << u"Ανάθεση σε Χειριστή"_s;
}

// What a bulk action shows and holds is looked at from inside it: the
// progress lets pending timers run.
void TestCasesPart2Users::bulkActionsHoldTheListsAndShowProgress()
{
    QFETCH(TBulkAction, action);
    QFETCH(QString, progress);
    TVellCasesPartF *window = openOn(12);
    QVERIFY(window);
    window->AddHandlerSet(userID("GIORGOS"));
    // The other actions need cases that are already in the set; assigning would even be refused
    // with a case left over. Adding has to start from an empty set.
    if (action != TBulkAction::Add)
        window->Add2Set(cases(0, 12));
    struct
    {
        QString text;
        // The starting values are the opposite of what is expected during the action, so a timer
        // that did not run in time fails the test.
        bool toolsEnabled = true, gridEnabled = true, busy = false, detached = false;
    } seen;
    // Armed only after the preparing Add2Set, whose own progress could otherwise let it fire too
    // early. It runs when the action below lets events through, and so records the state in the
    // middle of it.
    QTimer::singleShot(0, window, [&] {
        seen = {window->SB->Panels().Items(3)->Text(), window->Tools->isEnabled(), window->Grid1->isEnabled(),
                window->Form_Is_Busy, window->View1->dataSet() == nullptr};
    });
    switch (action) {
    case TBulkAction::Add: window->Add2Set(cases(0, 12)); break;
    case TBulkAction::Undo: window->UndoAdd(cases(0, 6)); break;
    case TBulkAction::TakeOut: window->MasterSetRemove(cases(0, 6)); break;
    case TBulkAction::Rebuild: window->RecoverFrom(std::floor(Oxal_Today())); break;
    case TBulkAction::Assign: QVERIFY(window->AssignFrom(std::floor(Oxal_Today()))); break;
    }
    QVERIFY2(seen.text.contains(progress), qPrintable(seen.text));
    QVERIFY(!seen.toolsEnabled && !seen.gridEnabled && seen.busy && seen.detached);
    // Once the action is over, the progress text is gone and the lists are attached and enabled
    // again.
    QCOMPARE(window->SB->Panels().Items(3)->Text(), QString());
    QVERIFY(window->Tools->isEnabled() && window->Grid1->isEnabled() && window->Pages->isEnabled());
    QVERIFY(!window->Form_Is_Busy);
    QCOMPARE(window->View1->dataSet(), window->CaseQ);
}

// The test functions that follow are declared as slots in the class above, so moc knows them
// although their bodies stand after this line.
QTEST_MAIN(TestCasesPart2Users)
#include "tst_CasesPart2Users.moc"

void TestCasesPart2Users::pickedUserBecomesTheHandler_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("taken");
    // The first number is the modal result of the picker; only 1 means that a user was chosen.
    QTest::newRow("picked") << 1 << true;
    QTest::newRow("picker left") << 2 << false;
}

// The picker answers its modal result and leaves the user in the first
// slot: the result itself (1) is no user.
void TestCasesPart2Users::pickedUserBecomesTheHandler()
{
    QFETCH(int, answer);
    QFETCH(bool, taken);
    const int giorgos = userID("GIORGOS");
    const int demo = userID("DEMO");
    int picked = giorgos;
    m_desk->info.Registry->Routes.Persons.Vell_SelectUserModal.Fill([&picked, answer](TOxalFormF *, const QString &) {
        Appl_Info->Var_Arr[0] = picked;
        return answer;
    });
    TVellCasesPartF *window = openOn(2);
    QVERIFY(window);
    window->AddUserL->trigger();
    QCOMPARE(window->SumMT->recordCount(), taken ? 1 : 0);
    // With the picker left, no set may have been added, and there is no handler to change.
    if (!taken)
        return;
    QCOMPARE(window->SumMT->fieldByName(u"SUM_USER"_s).asInteger(), giorgos);
    picked = demo; // the sets grid's edit changes the focused set's handler
    // Sends the table's own signal for the first cell, which opens the picker for the focused set;
    // the number of sets is not meant to grow.
    Q_EMIT window->View2->table()->doubleClicked(window->View2->table()->model()->index(0, 0));
    QCOMPARE(window->SumMT->fieldByName(u"SUM_USER"_s).asInteger(), demo);
    // So does the Edit button of its navigator, which says what it does.
    picked = giorgos;
    TOxalGridNavigator *navigator = window->View2->navigator();
    QCOMPARE(navigator->buttonHint(TOxalGridNavigator::Edit), u"Ορισμός/Αλλαγή Χειριστή"_s);
    QToolButton *edit = navigator->button(TOxalGridNavigator::Edit);
    QVERIFY(edit && edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    // The click is a real mouse event and its effect is awaited, for up to a minute instead of the
    // default few seconds.
    QTRY_COMPARE_WITH_TIMEOUT(window->SumMT->fieldByName(u"SUM_USER"_s).asInteger(), giorgos, 60000);
}

void TestCasesPart2Users::caseColumnsOrderedByTheValueMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<bool>("valueShown");
    // The value column is not among the first visible ones in this mode and has to be hidden
    // altogether.
    QTest::newRow("no value") << int(TVellCasesPartF::ValueNone) << QStringList{u"YP_ID"_s, u"TEMP_SET"_s} << false;
    QTest::newRow("an action's value") << int(TVellCasesPartF::ValueAction)
                                       << QStringList{u"YP_ID"_s, u"TEMP_SET"_s, u"YP_VALUE"_s} << true;
}

void TestCasesPart2Users::caseColumnsOrderedByTheValueMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, first);
    QFETCH(bool, valueShown);
    TVellCasesPartF *window = openOn(2);
    QVERIFY(window);
    // The entry is found by the mode stored with it, so the test does not depend on the order in
    // the box.
    window->CaseValueCB->setCurrentIndex(window->CaseValueCB->findData(mode));
    // Loading again applies the chosen mode to the columns.
    QVERIFY(window->DisplaySet());
    QStringList shown;
    // Hidden columns are passed over and the walk stops once as many visible ones are collected as
    // the row expects, so later columns are free to change.
    for (int i = 0; i < window->View1->columnCount() && shown.size() < first.size(); ++i)
        if (window->View1->column(i)->visible)
            shown << window->View1->column(i)->fieldName;
    QCOMPARE(shown, first);
    QCOMPARE(window->View1->columnByFieldName(u"YP_VALUE"_s)->visible, valueShown);
}
