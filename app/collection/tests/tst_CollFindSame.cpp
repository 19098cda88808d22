/*
 * Exercises the finder window for records of the same debtor against a test database. A typical
 * test inserts persons with addDebtors, opens the window through its route with openOn, triggers
 * the linking command and compares the window's dataset, counter and batch lines with what the
 * tables then hold. The fixture supplies the server connection, the window desk, the message
 * recorder and the proxy that records requests, and init and cleanup run around the tests. The
 * tests keep to separate ID ranges and tax numbers, because a search would otherwise pick up the
 * records another test inserted.
 */
#include "CollectionTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_Protocol.h>
#include <Oxal_WindLib.h>
#include <Vell_CollFindSameF.h>
#include <Vell_OneAntiF.h>
#include <Vell_PersonCards.h>
#include <Vell_SetupPersons.h>

#include <QAction>
#include <QtTest>

using namespace Qt::StringLiterals;

// The same-debtor finder over the demo office of a real server: the search
// by tax number and identity card, the refusals of linking, and the link
// batch that moves the duplicates' cases to the main record all or nothing.

namespace {

// Person and case ranges lie 100 apart, and addDebtors turns one ID into the other by this
// distance. The tests write many of the resulting IDs out as literals, so moving either range
// means changing those too.
constexpr int FirstSamePerson = 45500;
constexpr int FirstSameCase = 45600;
// Some queries below write this kind as a literal 2 in SY_KIND and CRY_KIND, so the value must
// change in all places together.
constexpr int DebtorKind = 2;

// Gives the inside of an SQL "in (...)" list, for example 45500,45501. An empty list gives empty
// text, which is no valid list there, so the caller needs at least one ID.
QString idList(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

// Serves two ways: addDebtors stores the values, and openOn hands them to the window as the search
// terms. The two may differ for the same ID, which searchConditions uses to search for values the
// stored person does not have.
struct TSameRow
{
    int id;
    QString taxNumber;
    QString identity;
};

} // namespace

class TestCollFindSame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void searchConditions_data();
    void searchConditions();
    void linkRefusals_data();
    void linkRefusals();
    void threeDuplicatesLinkInOneBatch();
    void refusedLastLineChangesNothing();
    void personCardOpensTheFinder();
    void demoDebtorFindsHerOtherRecords();

private:
    // Persons of the debtor kind, each the main opponent of a case of its own.
    void addDebtors(const QList<TSameRow> &rows);
    TCollFindSameF *openOn(const TSameRow &person);
    QList<int> foundIDs(const TCollFindSameF &window) const;
    int value(const QString &sql, const QVariantList &parameters = {});

    TCollectionDesk m_fixture;
    // The references bind to members of m_fixture, so it must stay declared before them. They
    // refer to the smart pointers themselves and not to the objects behind them, and so see what
    // start puts there later.
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TRecordingProxy> &m_proxy = m_fixture.proxy;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
};

void TestCollFindSame::initTestCase()
{
    // When the start fails, QVERIFY2 leaves this function and QtTest runs none of the tests, so
    // they can rely on a filled desk.
    QVERIFY2(m_fixture.start(u"PC-45"_s), qPrintable(m_office.errorText()));
    // Needs the registry of the desk, which exists only after start.
    Vell_SetupPersons(*m_desk->info.Registry);
}

void TestCollFindSame::cleanupTestCase()
{
    // Destroys the desk while the application and the rest of the fixture still exist, not as a
    // part of the fixture's own destruction.
    m_desk.reset();
}

void TestCollFindSame::init()
{
    m_fixture.beginTest(FirstSameCase);
}

void TestCollFindSame::cleanup()
{
    // personCardOpensTheFinder leaves a person card open beside the finder. endTest is given the
    // finder's kind alone, so the cards are discarded here first.
    Test_DiscardWindowsOfKinds({TOneAntiF::WindowKind});
    m_fixture.endTest(TCollFindSameF::WindowKind);
}

// Takes the first column of the first row and needs a query that returns a row, since at() does
// not accept a missing index. Counts and minimums give one in any case; the lookups by ID rely on
// the record having been inserted. A null reads as 0.
int TestCollFindSame::value(const QString &sql, const QVariantList &parameters)
{
    return m_office.query(sql, parameters).rows.at(0).at(0).toInt();
}

// The person is inserted first, because the case and the cross row carry its ID. All get the same
// last name and a first name made from the ID, which openOn rebuilds instead of reading it.
void TestCollFindSame::addDebtors(const QList<TSameRow> &rows)
{
    for (const TSameRow &row : rows) {
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_AFM, SY_TAYT) "
                         "values (?, ?, '+', 'Δοκιμαστική', ?, ?, ?)"_s,
                         {row.id, DebtorKind, u"Αρ.%1"_s.arg(row.id), row.taxNumber, row.identity});
        // Person 45521, for example, gets case 45521 - 45500 + 45600 = 45621.
        const int caseID = row.id - FirstSamePerson + FirstSameCase;
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_ARC1) "
                         "values (?, 0, ?, 'Είσπραξη', ?)"_s,
                         {caseID, row.id, u"Δ-%1"_s.arg(caseID)});
        // The opponent is stored twice, in YP_ANTI of the case and in this row marked as main.
        // Linking has to move both, and threeDuplicatesLinkInOneBatch checks both.
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) "
                         "values (gen_id(GEN_CRY_ID, 1), ?, ?, ?, '+')"_s,
                         {caseID, row.id, DebtorKind});
    }
}

// Opens the window the way the program does, through the registry's route, which takes the first
// name before the last name. The result can be null when no such window is shown, so callers
// verify it before use.
TCollFindSameF *TestCollFindSame::openOn(const TSameRow &person)
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollFindSames.Run(u"Εύρεση"_s, person.id, DebtorKind,
                                                                         person.taxNumber, u"Αρ.%1"_s.arg(person.id),
                                                                         u"Δοκιμαστική"_s, person.identity);
    return Test_ShownWindow<TCollFindSameF>();
}

// Reads by row number instead of stepping through the dataset, so that searchConditions can check
// afterwards which record the window stands on. The sorting makes the comparison independent of
// the grid's order.
QList<int> TestCollFindSame::foundIDs(const TCollFindSameF &window) const
{
    QList<int> ids;
    for (int row = 0; row < window.SameT->recordCount(); ++row)
        ids << window.SameT->valueAt(row, window.SameT->fieldIndex(u"SY_ID"_s)).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Tax number and identity card each find only when they identify anyone;
// the one valid alone gives its condition without "or".
void TestCollFindSame::searchConditions_data()
{
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QList<int>>("found"); // empty: every person of the kind
    QTest::addColumn<bool>("joined");
    // Neither value identifies anyone, so no condition limits the search beyond the kind.
    QTest::newRow("neither valid") << u"000000000"_s << u"NONE"_s << QList<int>{} << false;
    // 45500 and 45501 share this tax number; 45502 has another one and stays out.
    QTest::newRow("tax number alone") << u"901000001"_s << u"NONE"_s << QList<int>{45500, 45501} << false;
    QTest::newRow("identity alone") << u""_s << u"ΑΚ 900001"_s << QList<int>{45500, 45502} << false;
    // The conditions widen the result: 45501 matches by tax number, 45502 by identity card, and
    // 45500 by both yet is expected once.
    QTest::newRow("both") << u"901000001"_s << u"ΑΚ 900001"_s << QList<int>{45500, 45501, 45502} << true;
}

void TestCollFindSame::searchConditions()
{
    QFETCH(QString, taxNumber);
    QFETCH(QString, identity);
    QFETCH(QList<int>, found);
    QFETCH(bool, joined);
    // The function runs once per data row with the same three IDs, so the records of the previous
    // run must go first. Rows that refer to a person are deleted before the person.
    m_office.execute(u"delete from T_CROSSYP where CRY_PERSON between 45500 and 45502"_s);
    m_office.execute(u"delete from T_YPOTHES where YP_ID between 45600 and 45602"_s);
    m_office.execute(u"delete from T_SYNALL where SY_ID between 45500 and 45502"_s);
    addDebtors({{45500, u"901000001"_s, u"ΑΚ 900001"_s},
                {45501, u"901000001"_s, u"ΑΚ 900002"_s},
                {45502, u"901000002"_s, u"ΑΚ 900001"_s}});
    // The window gets person 45500 each time, but the search terms come from the data row and not
    // from the stored record.
    TCollFindSameF *window = openOn({45500, taxNumber, identity});
    QVERIFY(window);
    QCOMPARE(window->RQ1->SqlText().contains(u"\nor "_s), joined);
    // With no condition the demo office's own debtors come up too, so the expected number is
    // counted in the table instead of being written here.
    if (found.isEmpty())
        QCOMPARE(window->SameT->recordCount(), value(u"select count(*) from T_SYNALL where SY_KIND = ?"_s, {DebtorKind}));
    else
        QCOMPARE(foundIDs(*window), found);
    QCOMPARE(window->SameT->fieldByName(u"SY_ID"_s).asInteger(), 45500);
    // The given person's row stands out, the others do not.
    for (int row = 0; row < window->View1->rowCount(); ++row) {
        // The draw handler is called directly with a fresh cell for each row. A background still
        // equal to QColor() means the handler left the row uncoloured.
        TOxalGridCellDraw cell;
        cell.row = row;
        window->View1->column(0)->onCustomDrawCell(*window->View1->column(0), cell);
        const bool given = window->View1->value(row, window->View1->indexOfColumn(window->View1->columnByFieldName(
                               u"SY_ID"_s))) == 45500;
        QCOMPARE(cell.background, given ? QColor(0xFA, 0xA3, 0xAF) : QColor());
    }
    // Unlinked means having no T_COLL_SAME row as CS_SYNALL. A record that others point to through
    // CS_SYNALL_TO still counts as unlinked.
    QCOMPARE(window->UnLinked_Cnt,
             value(u"select count(*) from T_SYNALL where SY_KIND = ? and SY_ID in (%1) and not exists "
                   "(select 1 from T_COLL_SAME where CS_SYNALL = SY_ID)"_s.arg(idList(foundIDs(*window))),
                   {DebtorKind}));
}

void TestCollFindSame::linkRefusals_data()
{
    QTest::addColumn<bool>("mainLinked");
    QTest::addColumn<QString>("message");
    QTest::newRow("one unlinked row") << false << u"Δεν υπάρχει 2η ασύνδετη εγγραφή!"_s;
    QTest::newRow("main itself linked")
        << true << u"Δεν μπορείτε να παραπέμψετε μία Εγγραφή σε Εγγραφή που παραπέμπει ΗΔΗ σε άλλη!"_s;
}

void TestCollFindSame::linkRefusals()
{
    QFETCH(bool, mainLinked);
    QFETCH(QString, message);
    // The two data rows use different persons, and the tax number ends in the last two digits of
    // the ID: 45510 gets 902000010 and 45511 gets 902000011. The first run's record is therefore
    // not found by the second.
    const int id = mainLinked ? 45511 : 45510;
    const QString tax = u"9020000%1"_s.arg(id % 100);
    addDebtors({{id, tax, u"NONE"_s}});
    if (mainLinked) {
        // Two further unlinked records rule out the other refusal, so the message can only come
        // from the main record being linked itself.
        addDebtors({{45512, tax, u"NONE"_s}, {45513, tax, u"NONE"_s}});
        m_office.execute(u"insert into T_COLL_SAME (CS_ID, CS_SYNALL, CS_SYNALL_TO) values (0, ?, 45512)"_s, {id});
    }
    TCollFindSameF *window = openOn({id, tax, u"NONE"_s});
    QVERIFY(window);
    // Drops the requests of the search, so that the last check sees only what the command sent. A
    // refusal has to come before anything is executed on the server.
    m_proxy->clear();
    window->LinkL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(m_proxy->requests(OxalFunction::QueryExecute).isEmpty());
}

// The main record, three unlinked duplicates and one already linked
// elsewhere: one request links the three, each case of theirs names the
// main record, and the linked one stays as it was.
void TestCollFindSame::threeDuplicatesLinkInOneBatch()
{
    const QString tax = u"903000001"_s;
    // The duplicates match in different ways: 45521, 45523 and 45524 by tax number, 45522 by the
    // identity card alone.
    addDebtors({{45520, tax, u"ΑΚ 903001"_s},
                {45521, tax, u"NONE"_s},
                {45522, u"903000002"_s, u"ΑΚ 903001"_s},
                {45523, tax, u"ΑΚ 903002"_s},
                {45524, tax, u"NONE"_s}});
    m_office.execute(u"insert into T_COLL_SAME (CS_ID, CS_SYNALL, CS_SYNALL_TO) values (0, 45524, 45500)"_s);
    TCollFindSameF *window = openOn({45520, tax, u"ΑΚ 903001"_s});
    QVERIFY(window);
    // The main record and the three free duplicates; 45524 is found as well but already linked.
    QCOMPARE(window->UnLinked_Cnt, 4);
    m_proxy->clear();
    window->LinkL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_proxy->requests(OxalFunction::QueryExecute).size(), 1);
    QStringList keys;
    // Cuts the key out of the batch line: the text after the second opening parenthesis, up to its
    // first comma. The temporary keys count down from -100, one for each linked duplicate.
    for (const QString &line : window->SH)
        if (line.startsWith(u"!Insert into T_COLL_SAME"_s))
            keys << line.section(u'(', 2, 2).section(u',', 0, 0);
    QCOMPARE(keys, (QStringList{u"-100"_s, u"-101"_s, u"-102"_s}));
    // CS_ID > 0 shows that the negative keys of the batch were replaced by real ones when the
    // lines were stored.
    QCOMPARE(value(u"select count(*) from T_COLL_SAME where CS_SYNALL_TO = 45520 and CS_ID > 0 "
                   "and CS_SYNALL in (45521, 45522, 45523)"_s),
             3);
    for (int duplicate : {45521, 45522, 45523}) {
        const int caseID = duplicate - FirstSamePerson + FirstSameCase;
        QCOMPARE(value(u"select YP_ANTI from T_YPOTHES where YP_ID = ?"_s, {caseID}), 45520);
        QCOMPARE(value(u"select CRY_PERSON from T_CROSSYP where CRY_YP = ? and CRY_KIND = 2"_s, {caseID}), 45520);
        QCOMPARE(value(u"select SY_SYSXID from T_SYNALL where SY_ID = ?"_s, {duplicate}), 45520);
    }
    // Case 45624 belongs to 45524, the duplicate linked elsewhere, and must keep its own opponent.
    QCOMPARE(value(u"select YP_ANTI from T_YPOTHES where YP_ID = 45624"_s), 45524);
    QCOMPARE(value(u"select coalesce(SY_SYSXID, 0) from T_SYNALL where SY_ID = 45524"_s), 0);
    QCOMPARE(value(u"select CS_SYNALL_TO from T_COLL_SAME where CS_SYNALL = 45524"_s), 45500);
    // The search ran again: every row is linked now but the main one.
    QCOMPARE(window->UnLinked_Cnt, 1);
}

// Makes the server refuse just the final statement of the batch. The lines before it are
// acceptable on their own, so their effect would remain if the batch were not undone as a whole.
void TestCollFindSame::refusedLastLineChangesNothing()
{
    const QString tax = u"904000001"_s;
    addDebtors({{45530, tax, u"NONE"_s}, {45531, tax, u"NONE"_s}, {45532, tax, u"NONE"_s}});
    TCollFindSameF *window = openOn({45530, tax, u"NONE"_s});
    QVERIFY(window);
    // The last line of the batch points the last duplicate in grid order to the main record.
    const int idColumn = window->View1->indexOfColumn(window->View1->columnByFieldName(u"SY_ID"_s));
    // Each pass overwrites the value, so the last row that is not the main record wins. The order
    // comes from the grid because the batch follows it, not the order of the IDs.
    int last = 0;
    for (int row = 0; row < window->View1->rowCount(); ++row)
        if (const int id = window->View1->value(row, idColumn).toInt(); id != 45530)
            last = id;
    // Rows with another ID pass by the first half. The chosen row passes while SY_SYSXID is null,
    // since null is distinct from 45530, and fails only once the batch points it to the main
    // record.
    m_office.execute(u"alter table T_SYNALL add constraint CHK_TEST_SAME check (SY_ID <> %1 or SY_SYSXID is "
                     "distinct from 45530)"_s.arg(last));
    window->LinkL->trigger();
    // Dropped before any check, since a failing check leaves the function and the constraint would
    // stay in the table for later tests.
    m_office.execute(u"alter table T_SYNALL drop constraint CHK_TEST_SAME"_s);
    // Confirms the premise of the test: the refused statement really is the last one of the batch.
    QVERIFY(window->SH.last().contains(u"where SY_ID=%1 "_s.arg(last)));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    QCOMPARE(value(u"select count(*) from T_COLL_SAME where CS_SYNALL_TO = 45530"_s), 0);
    // The one case left is the main record's own; none of the duplicates' cases has moved to it.
    QCOMPARE(value(u"select count(*) from T_YPOTHES where YP_ANTI = 45530"_s), 1);
    QCOMPARE(value(u"select count(*) from T_CROSSYP where CRY_PERSON = 45530"_s), 1);
    // The search is not repeated: the window still counts the rows unlinked.
    QCOMPARE(window->UnLinked_Cnt, 3);
}

// Covers the way from the card to the finder: the card's command must pass on the ID, the tax
// number and the identity card it shows, and the search then runs with them.
void TestCollFindSame::personCardOpensTheFinder()
{
    addDebtors({{45540, u"905000001"_s, u"ΑΚ 905001"_s}, {45541, u"905000001"_s, u"NONE"_s}});
    Vell_OpenPersonCard(45540);
    auto *card = qobject_cast<TOneAntiF *>(Find_WindowForm(TOneAntiF::WindowKind, 45540));
    QVERIFY(card);
    QVERIFY(card->FindSameL->isEnabled());
    card->FindSameL->trigger();
    auto *window = Test_ShownWindow<TCollFindSameF>();
    QVERIFY(window);
    QCOMPARE(window->Person.ID, 45540);
    QCOMPARE(window->Person.TaxNumber, u"905000001"_s);
    QCOMPARE(window->Person.IdentityNumber, u"ΑΚ 905001"_s);
    QCOMPARE(foundIDs(*window), (QList<int>{45540, 45541}));
    QVERIFY(window->bas_caption.startsWith(u"Έύρεση Τυχόν 2πλών εγγραφών γιά [ 45540 ] Δοκιμαστική Αρ.45540"_s));
}

// The demo's debtor, entered again under her tax number and once by her
// identity card alone: all three records come up, none linked yet.
void TestCollFindSame::demoDebtorFindsHerOtherRecords()
{
    // The same tax number is stored more than once, so the lowest ID picks the debtor's first
    // record.
    const int debtor = value(u"select min(SY_ID) from T_SYNALL where SY_AFM = '145236982' and SY_KIND = 2"_s);
    // Calls the route directly, because openOn would pass the made-up names that addDebtors gives
    // its persons.
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollFindSames.Run(u"Εύρεση"_s, debtor, DebtorKind, u"145236982"_s,
                                                                         u"Σταματία"_s, u"Μιχαηλίδου"_s, u"ΑΚ 123456"_s);
    auto *window = Test_ShownWindow<TCollFindSameF>();
    QVERIFY(window);
    QCOMPARE(window->SameT->recordCount(), 3);
    QCOMPARE(window->UnLinked_Cnt, 3);
    QCOMPARE(window->SameT->fieldByName(u"SY_ID"_s).asInteger(), debtor);
    QCOMPARE(window->SameT->fieldByName(u"Cases_CNT"_s).asInteger(), 2);
}

QTEST_MAIN(TestCollFindSame)
#include "tst_CollFindSame.moc"
