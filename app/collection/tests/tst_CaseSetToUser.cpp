/*
 * Checks how handler periods change when collection cases are handed over, at three levels: direct
 * calls of the procedures, the window driven as a user would, and a second login with fewer
 * rights. Tests write periods and record sets straight into the tables, run an assignment, then
 * read the periods back and compare them as whole lists. The fixture is started once, and its
 * begin and end calls surround each test. Questions of the window are answered from a queue, so an
 * answer has to be queued before the action that asks. The proxy's request log shows whether the
 * server was called, and how often.
 */
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include "CollectionTestSupport.h"

#include <Tavrion_DateTyping.h>

#include <Vell_CaseSetToUserF.h>

#include <QAction>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The dated handler periods of collection cases as the two procedures keep
// them, on a real database, and the window that gives a whole set to one
// handler through a recording proxy in front of a real server.

namespace {

// One period: handler, first day, last day as entered (null: open).
struct TPeriod
{
    int user;
    QDate begin;
    QDate end;
    // The memberwise comparison lets QCOMPARE check whole lists; an open period equals only
    // another open one, since a null QDate equals only a null QDate.
    bool operator==(const TPeriod &other) const = default;
};
using TPeriods = QList<TPeriod>;

// The year is fixed, so the data rows name month and day alone: day(4, 1) is 1 April 2026.
QDate day(int month, int dayOfMonth)
{
    return QDate(2026, month, dayOfMonth);
}

// QtTest releases the returned text with delete[], which is why it comes from qstrdup. A closed
// and an open period read "5:2026-01-01-2026-03-31, 7:2026-04-01-", with nothing after the last
// dash for the open end.
char *periodsText(const TPeriods &periods)
{
    QStringList parts;
    for (const TPeriod &p : periods)
        parts << u"%1:%2-%3"_s.arg(p.user).arg(p.begin.toString(Qt::ISODate), p.end.toString(Qt::ISODate));
    return qstrdup(qPrintable(parts.join(u", "_s)));
}

// Tests address their cases as FirstCase + i, with i up to 999, so the IDs in use run from 36101
// to 37100.
constexpr int FirstCase = 36101;

} // namespace

namespace QTest {
// Has to stand before the first QCOMPARE of two TPeriods, which would otherwise instantiate the
// general template, and a failure would not show the periods.
template <> inline char *toString(const TPeriods &periods)
{
    return periodsText(periods);
}
} // namespace QTest

Q_DECLARE_METATYPE(TPeriod)

class TestCaseSetToUser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void assignmentKeepsThePeriodsApart_data();
    void assignmentKeepsThePeriodsApart();
    void periodEndingBeforeItBeginsIsRefused();
    void demoSetWarnsOfItsHandlers();
    void reportWarnsAndChangesNothing();
    void windowOffersTodayAndAsksForDateAndHandler();
    void typedAssignmentDate_data();
    void typedAssignmentDate();
    void windowWithoutASetAsksForSetZero();
    void warnedCasesAreAskedAboutFirst();
    void wholeSetIsOneCallAndAllOrNothing();
    void laterPeriodOfARefusedUserStays();

private:
    void setPeriods(int caseID, const TPeriods &periods);
    TPeriods periodsOf(int caseID);
    int makeSet(const QList<int> &cases);
    TCaseSetToUserF *open();
    int count(const QString &sql, const QList<QVariant> &parameters = {});

    TCollectionDesk m_fixture;
    // These are references to the fixture's own members, so objects the fixture creates or
    // replaces later are seen through them. The fixture has to stay declared above them, because
    // members are initialised in order of declaration.
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TRecordingProxy> &m_proxy = m_fixture.proxy;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
    // Counts up over the whole run and is not reset between tests, so a new set does not collide
    // with the ID of an earlier one.
    int m_nextSet = 36001;
};

// Runs once. If the fixture does not start, QVERIFY2 returns with the office's error text and the
// thousand cases are not made.
void TestCaseSetToUser::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-21"_s), qPrintable(m_office.errorText()));
    Test_MakeCollectionCases(m_office, FirstCase, 1000, u"Τ-"_s);
}

// Releases the desk while the office and the proxy of the fixture still exist, instead of leaving
// it to the destruction of the test object.
void TestCaseSetToUser::cleanupTestCase()
{
    m_desk.reset();
}

// QtTest calls this before each data row too. The tests count on cases without periods from
// FirstCase up: one of them counts all rows from that ID on and expects exactly its own.
void TestCaseSetToUser::init()
{
    m_fixture.beginTest(FirstCase);
}

void TestCaseSetToUser::cleanup()
{
    m_fixture.endTest(TCaseSetToUserF::WindowKind);
}

// Inserts directly, without the assignment procedures, to build the starting state they have to
// deal with. An invalid end date is sent as null, the open period. A row the database refuses ends
// in an exception, on which periodEndingBeforeItBeginsIsRefused relies.
void TestCaseSetToUser::setPeriods(int caseID, const TPeriods &periods)
{
    for (const TPeriod &p : periods)
        m_office.execute(u"insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE) "
                         "values (0, ?, ?, ?, ?)"_s,
                         {caseID, p.user, p.begin, p.end.isValid() ? QVariant(p.end) : QVariant()});
}

// Sorting by first day makes the result independent of the order of insertion. A null end date
// comes back as an invalid QDate and so equals the {} of the expected lists.
TPeriods TestCaseSetToUser::periodsOf(int caseID)
{
    TPeriods periods;
    for (const auto &row : m_office.query(u"select CCC_USER, CCC_BEGDATE, CCC_ENDDATE from T_CROSSCASE_COLL "
                                          "where CCC_CASE = ? order by CCC_BEGDATE"_s,
                                          {caseID})
                               .rows)
        periods << TPeriod{row.at(0).toInt(), row.at(1).toDate(), row.at(2).toDate()};
    return periods;
}

// Writes the header with both record counts and then one detail row per case, all with type 34,
// and returns the new set's ID for ShowSet or a procedure call.
int TestCaseSetToUser::makeSet(const QList<int> &cases)
{
    const int set = m_nextSet++;
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, RST_NUMOFRECS_ACT) "
                     "values (?, 'Ανάθεση', 34, ?, ?)"_s,
                     {set, cases.size(), cases.size()});
    for (int caseID : cases)
        m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, 34, 1)"_s,
                         {set, caseID});
    return set;
}

// Reads the first column of the first row, so the statement has to yield at least one row, as
// select count(*) does.
int TestCaseSetToUser::count(const QString &sql, const QList<QVariant> &parameters)
{
    return m_office.query(sql, parameters).rows.at(0).at(0).toInt();
}

// Opens the window by its registered route, as the program's own callers can, and not by
// constructing it. Callers check the result before use, since a window that did not appear leaves
// them nothing to work on.
TCaseSetToUserF *TestCaseSetToUser::open()
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCaseSetToUser.Run(u"Ανάθεση Set Υποθέσεων σέ Χειριστή"_s);
    return Test_ShownWindow<TCaseSetToUserF>();
}

void TestCaseSetToUser::assignmentKeepsThePeriodsApart_data()
{
    QTest::addColumn<TPeriods>("before");
    QTest::addColumn<int>("user");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<TPeriods>("after");
    QTest::newRow("no periods") << TPeriods{} << 7 << day(4, 1) << TPeriods{{7, day(4, 1), {}}};
    // A user who already has the case on that day causes no change: his period is not split at 1
    // April.
    QTest::newRow("already his") << TPeriods{{7, day(1, 1), {}}} << 7 << day(4, 1) << TPeriods{{7, day(1, 1), {}}};
    QTest::newRow("covering open period")
        << TPeriods{{5, day(1, 1), {}}} << 7 << day(4, 1) << TPeriods{{5, day(1, 1), day(3, 31)}, {7, day(4, 1), {}}};
    // 15 February falls into the first period, which is cut to end on the 14th. The periods of 6
    // and 8 begin after that day and are deleted, so the new one can stay open.
    QTest::newRow("past date deletes later periods")
        << TPeriods{{5, day(1, 1), day(2, 28)}, {6, day(3, 1), day(5, 31)}, {8, day(6, 1), {}}} << 7 << day(2, 15)
        << TPeriods{{5, day(1, 1), day(2, 14)}, {7, day(2, 15), {}}};
    // The period of 6 would have no day left before 1 April, so it is replaced and not cut; the
    // one of 5 already ends the day before and stays.
    QTest::newRow("on a period's first day")
        << TPeriods{{5, day(1, 1), day(3, 31)}, {6, day(4, 1), {}}} << 7 << day(4, 1)
        << TPeriods{{5, day(1, 1), day(3, 31)}, {7, day(4, 1), {}}};
    // 10 February lies between the two periods. The earlier one keeps its end of 31 January and is
    // not stretched to the 9th, while the later one is deleted.
    QTest::newRow("in a gap") << TPeriods{{5, day(1, 1), day(1, 31)}, {6, day(3, 1), {}}} << 7 << day(2, 10)
                              << TPeriods{{5, day(1, 1), day(1, 31)}, {7, day(2, 10), {}}};
    // User 0 gets a period of its own: the old one is closed and an open one with handler 0 is
    // written, so the case does not simply run out of periods.
    QTest::newRow("to no handler") << TPeriods{{5, day(1, 1), {}}} << 0 << day(4, 1)
                                   << TPeriods{{5, day(1, 1), day(3, 31)}, {0, day(4, 1), {}}};
    // The last day belongs to its period, so 31 March is still covered by 5 and that period has to
    // shrink to the 30th.
    QTest::newRow("on the last day of a closed one")
        << TPeriods{{5, day(1, 1), day(3, 31)}} << 7 << day(3, 31)
        << TPeriods{{5, day(1, 1), day(3, 30)}, {7, day(3, 31), {}}};
}

void TestCaseSetToUser::assignmentKeepsThePeriodsApart()
{
    QFETCH(TPeriods, before);
    QFETCH(int, user);
    QFETCH(QDate, from);
    QFETCH(TPeriods, after);
    setPeriods(FirstCase, before);
    m_office.execute(u"execute procedure PR_CASE_TO_CCC_USER (?, ?, ?, 1, 1)"_s, {FirstCase, user, from});
    const TPeriods now = periodsOf(FirstCase);
    QCOMPARE(now, after);
    // The same rules for each result: a period may last a single day, only the last one may be
    // open, and the next begins strictly after the previous end, as both border days count.
    for (int i = 0; i < now.size(); ++i) {
        QVERIFY(!now.at(i).end.isValid() || now.at(i).begin <= now.at(i).end);
        if (i + 1 < now.size())
            QVERIFY(now.at(i).end.isValid() && now.at(i).end < now.at(i + 1).begin);
    }
    // Only the report-free call writes.
    m_office.execute(u"execute procedure PR_CASE_TO_CCC_USER (?, 99, ?, 1, 0)"_s, {FirstCase, from});
    // User 99 occurs in none of the rows, so a write by the second call would show in each of
    // them.
    QCOMPARE(periodsOf(FirstCase), after);
}

// The refusal has to come from the table itself, since setPeriods does not go through a procedure.
// The flag is checked after the try block, so an insert that is accepted fails the test.
void TestCaseSetToUser::periodEndingBeforeItBeginsIsRefused()
{
    bool refused = false;
    try {
        setPeriods(FirstCase, {{5, day(3, 1), day(2, 1)}});
    } catch (const std::exception &) {
        refused = true;
    }
    QVERIFY(refused);
    QVERIFY(periodsOf(FirstCase).isEmpty());
}

// The collection department's set of the demo office, given to Sofia from
// today: each case has a current handler, Ε-303 its hand-over entered too.
void TestCaseSetToUser::demoSetWarnsOfItsHandlers()
{
    const auto rows = m_office.query(u"select y.YP_ARC1, r.R_CODE from T_RECSETS s "
                                     "cross join PR_CASESET_TO_CCC_USER(0, s.RST_ID, current_date, "
                                     "(select USR_ID from T_USERS where upper(USR_DIAKR) = 'SOFIA'), 1) r "
                                     "join T_YPOTHES y on y.YP_ID = r.CASE_ID "
                                     "where s.RST_DESCR = 'Υποθέσεις εισπρακτικού τμήματος' and r.R_CODE > 0 "
                                     "order by y.YP_ARC1"_s)
                          .rows;
    // Three cases are checked by name and the other twenty in the loop. Code 4 stands at cases
    // with just a current handler, 12 at the one that has a later period as well.
    QCOMPARE(rows.size(), 23);
    QCOMPARE(rows.at(0), (QList<QVariant>{u"Ε-301/2026"_s, 4}));
    QCOMPARE(rows.at(1), (QList<QVariant>{u"Ε-302/2026"_s, 4}));
    QCOMPARE(rows.at(2), (QList<QVariant>{u"Ε-303/2026"_s, 12}));
    // The workbench's cases, each Giorgos's since it came in.
    for (const auto &row : rows.mid(3))
        QCOMPARE(row.at(1).toInt(), 4);
}

void TestCaseSetToUser::reportWarnsAndChangesNothing()
{
    // Both forms of conflict on 1 April: a period starting that very day with another after it
    // gives code 10, an open one begun earlier gives 4. The third case has no period and is not
    // reported.
    setPeriods(FirstCase, {{5, day(4, 1), day(4, 30)}, {6, day(5, 1), {}}});
    setPeriods(FirstCase + 1, {{5, day(1, 1), {}}});
    const int set = makeSet({FirstCase, FirstCase + 1, FirstCase + 2});
    // A first argument of 0 makes the set procedure report only; laterPeriodOfARefusedUserStays
    // passes 1 there to assign.
    const auto rows = m_office.query(u"select CASE_ID, R_CODE, PREV_USER, PREV_BEGDATE, PREV_ENDATE "
                                     "from PR_CASESET_TO_CCC_USER(0, ?, ?, 7, 1) where R_CODE > 0 order by CASE_ID"_s,
                                     {set, day(4, 1)})
                          .rows;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), (QList<QVariant>{FirstCase, 10, 5, day(4, 1), day(4, 30)}));
    QCOMPARE(rows.at(1).mid(0, 4), (QList<QVariant>{FirstCase + 1, 4, 5, day(1, 1)}));
    QVERIFY(rows.at(1).at(4).isNull());
    QCOMPARE(periodsOf(FirstCase).size(), 2);
    QCOMPARE(periodsOf(FirstCase + 1), (TPeriods{{5, day(1, 1), {}}}));
    QVERIFY(periodsOf(FirstCase + 2).isEmpty());
}

void TestCaseSetToUser::windowOffersTodayAndAsksForDateAndHandler()
{
    TCaseSetToUserF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().trimmed(), u"Ανάθεση Set Υποθέσεων σέ Χειριστή"_s);
    QCOMPARE(window->DateEd->Date(), Oxal_Today());
    QCOMPARE(window->SelUserB->text(), u"-"_s);
    window->ShowSet({.SetID = makeSet({FirstCase})});
    // Zero empties the date field. The date is checked before the handler, so the first message is
    // about the date although no handler is chosen either.
    window->DateEd->SetDate(0);
    QVERIFY(!window->DoSetLExecute());
    QCOMPARE(m_messages->last().text, u"Κενή Ημερομηνία Ανάθεσης!"_s);
    window->DateEd->SetDate(Oxal_Today());
    QVERIFY(!window->DoSetLExecute());
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει Χειριστή!"_s);
    QCOMPARE(m_messages->count(), 2);
    // Both refusals happen before the server is asked: no procedure ran and the report query was
    // not even opened.
    QVERIFY(m_proxy->requests(OxalFunction::StoredProc).isEmpty());
    QVERIFY(!window->ReportQ->isActive());
}

void TestCaseSetToUser::typedAssignmentDate_data()
{
    // The shared helpers supply the columns "typed", "leave" and "date" that the test fetches;
    // columns have to exist before rows are added.
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The assignment's day typed over another and given from the toolbar: the
// case's period begins on the typed day, or the window says why with the
// focus back on the day and asks the server nothing.
void TestCaseSetToUser::typedAssignmentDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TCaseSetToUserF *window = open();
    QVERIFY(window);
    window->ShowSet({.SetID = makeSet({FirstCase})});
    window->ShowUser(1);
    // A known day different from today stands in the field first, so the result shows whether the
    // typed text or the old value was used.
    window->DateEd->SetDate(Oxal_EncodeDate(2026, 3, 1));
    // Cleared here so that the count of one message further down covers only the typed date and
    // the click.
    m_messages->clear();
    QVERIFY(Test_TypeDate(window->DateEd, typed, leave));
    auto *tools = window->findChild<QToolBar *>();
    QVERIFY(tools);
    // Clicks the real toolbar button instead of calling DoSetLExecute, so a text still being
    // edited passes through the same steps as with a user.
    QTest::mouseClick(tools->widgetForAction(window->DoSetL), Qt::LeftButton);
    if (date.isValid()) {
        QTRY_COMPARE(m_messages->last().text, u"Η ανάθεση πραγματοποιήθηκε!"_s);
        QCOMPARE(periodsOf(FirstCase), (TPeriods{{1, date, {}}}));
        return;
    }
    QTRY_COMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, typed.isEmpty() ? u"Κενή Ημερομηνία Ανάθεσης!"_s : u"Μη αποδεκτή ημερομηνία"_s);
    QVERIFY(m_proxy->requests(OxalFunction::StoredProc).isEmpty());
    QVERIFY(periodsOf(FirstCase).isEmpty());
    QTRY_VERIFY(window->DateEd->hasFocus());
    // The refused text stays in the field for correction and is not replaced by the earlier day.
    QCOMPARE(window->DateEd->text(), typed);
}

void TestCaseSetToUser::windowWithoutASetAsksForSetZero()
{
    TCaseSetToUserF *window = open();
    QVERIFY(window);
    window->ShowUser(1);
    QVERIFY(window->SelUserB->text() != u"-"_s);
    QVERIFY(window->DoSetLExecute());
    // Without ShowSet the set ID is 0 in both places: written into the report's SQL and passed as
    // the second parameter of the assignment, which still reports success.
    QVERIFY(window->ReportQ->SqlText().contains(u"pr_caseset_TO_ccc_user(?,0,?,1,"_s));
    QCOMPARE(window->AssignSP->Params().at(1).toInt(), 0);
    QCOMPARE(m_messages->last().text, u"Η ανάθεση πραγματοποιήθηκε!"_s);
}

void TestCaseSetToUser::warnedCasesAreAskedAboutFirst()
{
    for (int i = 0; i < 3; ++i)
        setPeriods(FirstCase + i, {{5, day(1, 1), {}}, {6, QDate::currentDate().addDays(10), {}}});
    // Closes the period of 5 on the day before 6 begins. If today were 10 May, 5 would end on 19
    // May and 6 begin on the 20th, so today has both a current and a later handler.
    m_office.execute(u"update T_CROSSCASE_COLL set CCC_ENDDATE = ? where CCC_CASE in (?, ?, ?) and CCC_USER = 5"_s,
                     {QDate::currentDate().addDays(9), FirstCase, FirstCase + 1, FirstCase + 2});
    // The fourth case has no period, which is why the question speaks of 3 cases and not of 4.
    const int set = makeSet({FirstCase, FirstCase + 1, FirstCase + 2, FirstCase + 3});
    TCaseSetToUserF *window = open();
    QVERIFY(window);
    window->ShowSet({.SetID = set});
    window->ShowUser(1);
    // Answer 1 is the first button, the cancelling one; the window then returns false and leaves
    // the report open on the warned cases.
    m_messages->queueAnswer(1);
    QVERIFY(!window->DoSetLExecute());
    QVERIFY(m_messages->last().text.startsWith(u"Σε <b>3</b> υποθέσεις"_s));
    QCOMPARE(m_messages->last().buttons.first(), u"^Ακυρο για να το ψάξω"_s);
    QCOMPARE(window->ReportQ->recordCount(), 3);
    QCOMPARE(window->ReportQ->fieldByName(u"R_CODE"_s).asInteger(), 12);
    QCOMPARE(window->ReportQ->fieldByName(u"PREV_USER"_s).asInteger(), 5);
    QCOMPARE(periodsOf(FirstCase).size(), 2);
    QVERIFY(periodsOf(FirstCase + 3).isEmpty());

    m_messages->queueAnswer(2);
    QVERIFY(window->DoSetLExecute());
    QCOMPARE(m_messages->last().text, u"Η ανάθεση πραγματοποιήθηκε!"_s);
    // The last period by first day is the new one from today, so the period of 6 that was to begin
    // in ten days is gone.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(periodsOf(FirstCase + i).last(), (TPeriod{1, QDate::currentDate(), {}}));
}

// A case whose insert the database refuses (a check of this test) keeps every
// case of the set as it was.
void TestCaseSetToUser::wholeSetIsOneCallAndAllOrNothing()
{
    QList<int> cases;
    for (int i = 0; i < 1000; ++i)
        cases << FirstCase + i;
    const int set = makeSet(cases);
    // One case with a current handler makes the window ask, hence the queued answers, and gives a
    // period that a half-done assignment would have cut.
    setPeriods(FirstCase, {{5, day(1, 1), {}}});
    // Refuses handler 1 for the 500th case only, ID 36600, so the failure comes in the middle of
    // the set.
    m_office.execute(u"alter table T_CROSSCASE_COLL add constraint CHK_TEST_500 check (CCC_CASE <> %1 or CCC_USER <> 1)"_s
                         .arg(FirstCase + 499));
    TCaseSetToUserF *window = open();
    QVERIFY(window);
    window->ShowSet({.SetID = set});
    window->ShowUser(1);
    window->DateEd->SetDate(Oxal_EncodeDate(2026, 4, 1));
    m_messages->queueAnswer(2);
    // The outcome is kept in a flag because a failing QVERIFY returns at once: the constraint has
    // to be dropped before anything is checked, or it would stay for the following tests.
    bool failed = false;
    try {
        window->DoSetLExecute();
    } catch (const EOxalServerError &) {
        failed = true;
    }
    m_office.execute(u"alter table T_CROSSCASE_COLL drop constraint CHK_TEST_500"_s);
    QVERIFY(failed);
    QCOMPARE(m_proxy->requests(OxalFunction::StoredProc).size(), 1);
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE >= ?"_s, {FirstCase}), 1);
    QCOMPARE(periodsOf(FirstCase), (TPeriods{{5, day(1, 1), {}}}));

    m_messages->queueAnswer(2);
    QVERIFY(window->DoSetLExecute());
    // Two in all: one request for the failed attempt and one for the repeat, each for the whole
    // thousand cases.
    QCOMPARE(m_proxy->requests(OxalFunction::StoredProc).size(), 2);
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE >= ? and CCC_USER = 1 "
                   "and CCC_ENDDATE is null"_s,
                   {FirstCase}),
             1000);
}

// Sofia's role may change but not delete periods: an assignment before a
// later period is refused whole.
void TestCaseSetToUser::laterPeriodOfARefusedUserStays()
{
    // The first case could be assigned on its own, but it shares the set with one that has a later
    // period. Its unchanged period shows that the refusal covers the whole set.
    setPeriods(FirstCase, {{5, day(1, 1), {}}});
    setPeriods(FirstCase + 1, {{5, day(1, 1), day(5, 31)}, {6, day(6, 1), {}}});
    const int set = makeSet({FirstCase, FirstCase + 1});
    TTestWorkstation sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(sofia.logIn(u"sofia"_s, TTestOffice::demoPassword())));
    TOxalKbmClientSP assign;
    // Ties the procedure call to Sofia's data module, so it runs with her login and not with that
    // of the test's desk.
    sofia.dm.Assign_SP({&assign});
    assign.setProcedureName(u"PR_CASESET_TO_CCC_USER"_s);
    assign.setParams({1, set, day(4, 1), 1, sofia.user.User_id});
    // Only a server error counts as a refusal; another exception passes through and fails the
    // test.
    const auto runs = [&assign] {
        try {
            assign.ExecProc();
        } catch (const EOxalServerError &) {
            return false;
        }
        return true;
    };
    QVERIFY(!runs());
    QCOMPARE(periodsOf(FirstCase), (TPeriods{{5, day(1, 1), {}}}));
    QCOMPARE(periodsOf(FirstCase + 1).size(), 2);
    // Without a later period to delete, her assignment goes through.
    assign.setParams({1, makeSet({FirstCase}), day(4, 1), 1, sofia.user.User_id});
    QVERIFY(runs());
    m_desk->makeCurrent();
    QCOMPARE(periodsOf(FirstCase), (TPeriods{{5, day(1, 1), day(3, 31)}, {1, day(4, 1), {}}}));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the declaration.
QTEST_MAIN(TestCaseSetToUser)
#include "tst_CaseSetToUser.moc"
