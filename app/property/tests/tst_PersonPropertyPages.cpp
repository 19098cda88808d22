// The property pages of the person card and the creditor's property records
// list, on the offscreen platform against a real server of the demo office:
// the pages the property set-up adds, read on first showing; the creditor
// grids by the debtor code with the master filter; attaching a property to a
// real estate by a drop; linking a property to a creditor record through the
// list; settlements stored with the card; the list's criteria, search and
// skip marks.

#include "PropertyCardDesk.h"

#include <Tavrion_LayoutCheck.h>
#include <Tavrion_RecordingProxy.h>

#include <Oxal_ApplLib.h>
#include <Oxal_CaptionBarButtons.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ProtocolNames.h>
#include <Vell_AReasF.h>
#include <Vell_AllCVRPF.h>
#include <Vell_OneAntiF.h>
#include <Vell_OneCustF.h>
#include <Vell_PersonCardPages.h>
#include <Vell_PropertyDrag.h>
#include <Vell_SyCvPropFr.h>
#include <Vell_SyOurPropFr.h>
#include <Vell_SySettlFr.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Opens person cards and the creditor's records list, runs their actions by direct calls, and
// compares the grids' datasets with what separate SQL finds in the database. The desk reaches the
// server through a recording proxy, so a test can also count the requests an action costs. The
// first test adds the property set-up to the registry, and the card tests after it rely on the
// pages this brings. All tests share one office, so rows that a test adds or moves are put back by
// SQL at its end. Questions to the user are answered from a queue filled before the action.
const QString TheodorosAfm = u"138805413"_s;
const QString MariaAfm = u"142903765"_s;
// Links a person to the creditor's records: it stands in SY_USRNUM6 of the person and in CVRP_3 of
// each of his records.
constexpr int TheodorosCode = 3710001;
constexpr int FlatRealEstate = 37001;
constexpr int PlotRealEstate = 37002;
// In the demo data the flat 37011 belongs to real estate 37001 and the plot 37013 to 37002; the
// filter and drop tests build on this pairing.
constexpr int TheodorosFlat = 37011;
constexpr int TheodorosPlot = 37013;

// Gives the first page of the wanted class, or null when the card has none, as with a card made
// before the property set-up. The std::as_const keeps the range loop from detaching the shared
// list.
template <class Page>
Page *pagePageOf(TVellCasesPersonF &card)
{
    for (TVell_PersonCardPage *page : std::as_const(card.CardPages))
        if (auto *wanted = qobject_cast<Page *>(page))
            return wanted;
    return nullptr;
}

// The view row whose column holds the value, -1 when none.
int pageRowOf(const TOxalGridDBTableView &view, const QString &field, const QVariant &value)
{
    // A row of the view is not a row of the dataset, so each one goes through sourceRow before its
    // value is read. Both sides are compared as text, so an integer constant and a string such as
    // "37001" find the same row.
    const TOxalDataSet &rows = *view.dataSet();
    for (int row = 0; row < view.rowCount(); ++row)
        if (rows.valueAt(view.dataController().sourceRow(row), rows.fieldIndex(field)).toString() == value.toString())
            return row;
    return -1;
}

// Gives a point in viewport coordinates, as a drop would report it. The data row is first turned
// into a row of the grid model, as the two may differ. A row that starts at 40 and is 20 high
// gives (2, 50).
QPoint pageRowCentre(const TOxalGridDBTableView &view, int row)
{
    const int modelRow = view.gridModel()->modelRowOfData(row);
    return {2, view.table()->rowViewportPosition(modelRow) + view.table()->rowHeight(modelRow) / 2};
}

// Sorts the IDs, so the tests compare which rows are there and do not depend on the order of the
// query or the grid. Expected lists must therefore be written in ascending order.
QList<int> pageShownIDs(const TOxalDataSet &rows, const QString &field)
{
    QList<int> ids;
    for (int position = 0; position < rows.recordCount(); ++position)
        ids.append(rows.valueAt(position, rows.fieldIndex(field)).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Each test opens its own card or list on the shared desk, and cleanup discards it, so no test
// starts with the edits of another.
class TestPersonPropertyPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration. This one must stay first, as it
    // needs a registry without the property set-up and then adds it for all that follow.
    void pagesComeWithThePropertySetUpAndReadOnFirstShowing();
    void captionShortcutShowsForPropertiesAndBringsTheirPageForward();
    void creditorGridsFollowTheDebtorCode();
    void masterFilterShowsTheFocusedRowsOwn_data();
    void masterFilterShowsTheFocusedRowsOwn();
    void droppedPropertyJoinsTheRealEstate();
    void dropOutsideARowChangesNothing();
    void escOnTheAddQuestionOpensANewRealEstate();
    void linkingTakesTheChosenCreditorRecord_data();
    void linkingTakesTheChosenCreditorRecord();
    void choiceForAPropertyNoLongerShownChangesNothing();
    void settlementAddedAndCancelledLeavesNoRow();
    void settlementStoredWithTheCard();
    void settlementDeletedAndSentDateClearedWithTheCard();
    void settlementStillEditedIsPostedByTheStore();
    void cardRefreshReadsTheShownPagesAgain();
    void listFromTheMenuStartsEmpty();
    void typedTextTicksItsCriterion_data();
    void typedTextTicksItsCriterion();
    void searchWithoutCriteriaListsEveryMatchedRecord();
    void criteriaCombineAndQuotesFindNothing();
    void skipMarksExactlyTheSelectedRecords();
    void protectedListClosesOnlyOnYes();

private:
    TOneAntiF *openOpponent(const QString &afm);
    int personID(const QString &afm);
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});
    TVell_AllCVRPF *openList();

    // The three members stand in the order they depend on each other: the proxy connects to the
    // office and the desk to the proxy. Destruction runs the other way round.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    TPropertyCardDesk m_desk;
};

void TestPersonPropertyPages::initTestCase()
{
    // The office has to run first, as the proxy is made with its port and the desk with the
    // proxy's port. A failure here keeps Qt Test from running any of the tests.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    // The desk is made by hand instead of with m_desk.open, so that it connects to the proxy and
    // its requests are recorded.
    m_desk.desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-07"_s);
    QVERIFY(m_desk.desk->open(1366, 768));
    // The level of the full program: every column of the grids is shown.
    m_desk.desk->info.Appl_Level = 600;
}

void TestPersonPropertyPages::cleanupTestCase()
{
    // The desk goes first, while the proxy that carries its connection is still there.
    m_desk.desk.reset();
    m_proxy.reset();
}

void TestPersonPropertyPages::init()
{
    m_desk.begin();
}

void TestPersonPropertyPages::cleanup()
{
    // Runs after each data row as well, so every row of a table opens a fresh card or list.
    // Windows of other kinds are not covered and are discarded by the test that opens them.
    Test_DiscardWindowsOfKinds({TOneAntiF::WindowKind, VellKind_AllCVRP});
    m_desk.end();
}

QVariant TestPersonPropertyPages::value(const QString &sql, const QList<QVariant> &parameters)
{
    // Asks the office itself and not the desk, so a check sees what is stored and not what a
    // window holds.
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

int TestPersonPropertyPages::personID(const QString &afm)
{
    return value(u"select SY_ID from T_SYNALL where SY_AFM = ?"_s, {afm}).toInt();
}

// Opens the card of an opponent and waits up to 60 seconds for it to show. The result of the wait
// is dropped, so a timeout is not reported here. The card can be null, which is why each caller
// verifies it first.
TOneAntiF *TestPersonPropertyPages::openOpponent(const QString &afm)
{
    TOneAntiF *card = TOneAntiF::CreatePersRec(TOneAntiF::WindowKind, true, TOneAntiF::KindOpponent, personID(afm));
    if (card)
        (void)QTest::qWaitForWindowExposed(card, 60000);
    return card;
}

// Opens the list through the registered route, without a debtor or a property to link. Null means
// that no list window was found.
TVell_AllCVRPF *TestPersonPropertyPages::openList()
{
    m_desk.desk->info.Registry->Routes.Property.Vell_ShowAllCVRP.Run(QString());
    return qobject_cast<TVell_AllCVRPF *>(Find_WindowForm(VellKind_AllCVRP, 0));
}

// Runs first: the card made before the set-up has none of the pages.
void TestPersonPropertyPages::pagesComeWithThePropertySetUpAndReadOnFirstShowing()
{
    TOneAntiF *before = openOpponent(TheodorosAfm);
    QVERIFY(before);
    QVERIFY(before->CardPages.isEmpty());
    QVERIFY(!before->CaptionButtons->ButtonByIndex(0)->Visible());
    // Counted on a card without property pages, so the difference of three further down is due to
    // the set-up alone.
    const int tabsBefore = before->PG->count();
    // Pages are put on a card when it is made, so the old card has to go and a new one be opened
    // after the set-up.
    Test_DiscardWindowsOfKinds({TOneAntiF::WindowKind});

    Vell_SetupProperty(*m_desk.desk->info.Registry);
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    QCOMPARE(card->CardPages.size(), 3);
    QCOMPARE(card->PG->count(), tabsBefore + 3);
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    auto *creditor = pagePageOf<TSyCvPropFr>(*card);
    auto *settlements = pagePageOf<TSySettlFr>(*card);
    QVERIFY(own && creditor && settlements);
    // The pages exist as tabs from the start but have read nothing; reading is left to the first
    // showing.
    for (TVell_PersonCardPage *page : std::as_const(card->CardPages))
        QVERIFY(!page->Initialised());
    QVERIFY(!own->DetailQ->isActive());

    // Forgets the requests made by opening the card, so the counts below belong to the change of
    // tab alone.
    m_proxy->clear();
    card->PG->setCurrentWidget(own);
    QVERIFY(own->Initialised());
    QVERIFY(!creditor->Initialised());
    // Both grids of the page are filled by one combined request, with no separate opening of a
    // query. A change that reads them one by one fails here.
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::QueryOpen).size(), 0);
    QCOMPARE(pageShownIDs(*own->DetailQ, u"PROP_ID"_s), QList<int>({TheodorosFlat, TheodorosPlot}));
    QCOMPARE(pageShownIDs(*own->MasterQ, u"REAS_ID"_s), QList<int>({FlatRealEstate, PlotRealEstate}));
    // The level set in initTestCase shows every column, so a missing column is one the page does
    // not have, not one that is hidden.
    QVERIFY(!own->DetailView->columnByFieldName(u"EDIK_ISFP"_s));
    card->PG->setCurrentWidget(settlements);
    QVERIFY(settlements->Initialised());
    QCOMPARE(settlements->SettlQ->recordCount(), 1);
    QVERIFY(!creditor->Initialised());
    // Brings each page forward in turn and looks for controls that are cut off; the names found go
    // into the failure message. This also reads the creditor page, so the checks that it is still
    // unread must come before.
    for (TVell_PersonCardPage *page : std::as_const(card->CardPages)) {
        card->PG->setCurrentWidget(page);
        const QStringList cut = Tavrion_CutControls(*card);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
    }
    // The smallest ID of a customer will do, as the check is that a customer's card gets the same
    // three pages as an opponent's.
    const int customer = value(u"select min(SY_ID) from T_SYNALL where SY_KIND = 1"_s).toInt();
    TOneCustF *customerCard = TOneCustF::CreatePersRec(TOneCustF::WindowKind, true, TOneCustF::KindCustomer, customer);
    QVERIFY(customerCard);
    QCOMPARE(customerCard->CardPages.size(), 3);
    // Discarded here because cleanup covers the opponent's card and the list, not the customer's
    // card.
    Test_DiscardWindowsOfKinds({TOneCustF::WindowKind});
}

// The caption shortcut shows for an opponent with properties and a click on
// it brings his properties page forward; an opponent with none has no shortcut.
void TestPersonPropertyPages::captionShortcutShowsForPropertiesAndBringsTheirPageForward()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    TmxCaptionButton *shortcut = card->CaptionButtons->ButtonByIndex(0);
    QVERIFY(shortcut);
    QCOMPARE(shortcut->Caption(), u"Περιουσιακά Στοιχεία"_s);
    QCOMPARE(shortcut->Width(), 100);
    QVERIFY(shortcut->Visible());
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    QVERIFY(own);
    QCOMPARE(card->PropertiesPage, own);
    // Must hold before the click; with the page already in front the test would pass without the
    // shortcut doing anything.
    QVERIFY(card->PG->currentWidget() != own);
    // The rectangle stays empty until the caption is laid out, and the centre of an empty
    // rectangle is no place to click, so the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(!shortcut->ButtonRect().isEmpty(), 60000);
    QTest::mouseClick(card->CaptionButtons->CaptionFrame(), Qt::LeftButton, {}, shortcut->ButtonRect().center());
    QTRY_COMPARE_WITH_TIMEOUT(card->PG->currentWidget(), own, 60000);
    Test_DiscardWindowsOfKinds({TOneAntiF::WindowKind});

    // The query takes the smallest opponent without any property. With no such person min gives
    // null, which toInt turns into 0, and the check below stops the test instead of opening card
    // 0.
    const int without = value(u"select min(SY_ID) from T_SYNALL where SY_KIND = 2 and not exists "
                              "(select 1 from T_PROPERTIES where PROP_SYNALL = SY_ID)"_s)
                            .toInt();
    QVERIFY(without > 0);
    TOneAntiF *bare = TOneAntiF::CreatePersRec(TOneAntiF::WindowKind, true, TOneAntiF::KindOpponent, without);
    QVERIFY(bare);
    QVERIFY(QTest::qWaitForWindowExposed(bare, 60000));
    QVERIFY(!bare->CaptionButtons->ButtonByIndex(0)->Visible());
}

void TestPersonPropertyPages::creditorGridsFollowTheDebtorCode()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *creditor = pagePageOf<TSyCvPropFr>(*card);
    card->PG->setCurrentWidget(creditor);
    QCOMPARE(pageShownIDs(*creditor->MasterQ, u"CVRP_ID"_s), QList<int>({37041, 37043}));
    QCOMPARE(pageShownIDs(*creditor->DetailQ, u"CVRL_ID"_s), QList<int>({37051, 37053}));

    // The coalesce treats a missing code like 0, so either kind of person without a debtor code
    // qualifies.
    const int stranger = value(u"select min(SY_ID) from T_SYNALL where SY_KIND = 2 and coalesce(SY_USRNUM6, 0) = 0"_s).toInt();
    QVERIFY(stranger > 0);
    TOneAntiF *uncoded = TOneAntiF::CreatePersRec(TOneAntiF::WindowKind, true, TOneAntiF::KindOpponent, stranger);
    QVERIFY(uncoded);
    auto *empty = pagePageOf<TSyCvPropFr>(*uncoded);
    uncoded->PG->setCurrentWidget(empty);
    // An active query with no rows shows that the page did read and found nothing; an inactive one
    // would also look empty in the grid.
    QVERIFY(empty->MasterQ->isActive());
    QCOMPARE(empty->MasterQ->recordCount(), 0);
    QCOMPARE(empty->DetailQ->recordCount(), 0);
}

// With the filter on, the lower grid holds the rows of the focused upper
// row only; off, all of them.
void TestPersonPropertyPages::masterFilterShowsTheFocusedRowsOwn_data()
{
    QTest::addColumn<bool>("creditor");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QList<int>>("shown");
    // Lien 37051 belongs to record 37041 and lien 37053 to record 37043, so a filtered row expects
    // one ID and an unfiltered one both. The flat and plot rows repeat this for the properties
    // page.
    QTest::newRow("record with one lien") << true << u"37041"_s << true << QList<int>{37051};
    QTest::newRow("other record") << true << u"37043"_s << true << QList<int>{37053};
    QTest::newRow("liens unfiltered") << true << u"37041"_s << false << QList<int>{37051, 37053};
    QTest::newRow("flat's property") << false << u"37001"_s << true << QList<int>{TheodorosFlat};
    QTest::newRow("plot's property") << false << u"37002"_s << true << QList<int>{TheodorosPlot};
    QTest::newRow("properties unfiltered") << false << u"37002"_s << false << QList<int>{TheodorosFlat, TheodorosPlot};
}

void TestPersonPropertyPages::masterFilterShowsTheFocusedRowsOwn()
{
    QFETCH(bool, creditor);
    QFETCH(QString, focused);
    QFETCH(bool, filtered);
    QFETCH(QList<int>, shown);
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    // The two lookups give pointers to different classes, so one side is cast to the common base
    // for the conditional expression to have a type.
    TVell_SyTwoGridsFr *page = creditor ? static_cast<TVell_SyTwoGridsFr *>(pagePageOf<TSyCvPropFr>(*card))
                                        : pagePageOf<TSyOurPropFr>(*card);
    card->PG->setCurrentWidget(page);
    // Set in both cases, so the test does not depend on the state the page starts with.
    page->MasterFilterL->setChecked(filtered);
    const QString key = creditor ? u"CVRP_ID"_s : u"REAS_ID"_s;
    // Moving the current row of the upper dataset stands for the user's focus. The lower rows are
    // read straight afterwards, without a wait, so the filter has to follow at once.
    QVERIFY(page->MasterQ->locate(key, focused));
    // Read from DetailCopy, whose rows follow the filter.
    QCOMPARE(pageShownIDs(*page->DetailCopy, creditor ? u"CVRL_ID"_s : u"PROP_ID"_s), shown);
}

// The plot's property moves to the flat's real estate; its own real estate
// stays listed and, with the filter on, shows no property any more.
void TestPersonPropertyPages::droppedPropertyJoinsTheRealEstate()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    card->PG->setCurrentWidget(own);
    // The target row is looked up by its ID, as its place in the grid depends on the sorting.
    const int row = pageRowOf(*own->MasterView, u"REAS_ID"_s, FlatRealEstate);
    QVERIFY(row >= 0);
    // No drag takes over the data here, so the test owns it and frees it itself.
    std::unique_ptr<QMimeData> data(Vell_PropertyDragData(TheodorosPlot));
    // The question comes up inside the drop call, so the answer must be queued before it. Button 2
    // links the property without changing its address.
    m_desk.messages->queueAnswer(2);
    QVERIFY(own->DropOnRealEstate(*data, pageRowCentre(*own->MasterView, row)));
    // The question must name both sides, the property 37013 and the real estate 37001, so the user
    // can see what is being joined.
    QVERIFY(m_desk.messages->last().text.contains(u"ID:<b>37013</b>"_s));
    QVERIFY(m_desk.messages->last().text.contains(u"ID:<b>37001</b>"_s));
    QCOMPARE(value(u"select PROP_REAS from T_PROPERTIES where PROP_ID = ?"_s, {TheodorosPlot}).toInt(),
             FlatRealEstate);
    // The user asked for the link alone: the plot keeps its own building.
    QCOMPARE(value(u"select PROP_STREET from T_PROPERTIES where PROP_ID = ?"_s, {TheodorosPlot}).toString(),
             u"Γιάννουλη"_s);
    own->MasterFilterL->setChecked(true);
    QVERIFY(own->MasterQ->locate(u"REAS_ID"_s, PlotRealEstate));
    QCOMPARE(own->DetailCopy->recordCount(), 0);
    // Gives the plot its own real estate back; the next test expects to find it there.
    m_office.execute(u"update T_PROPERTIES set PROP_REAS = ? where PROP_ID = ?"_s, {PlotRealEstate, TheodorosPlot});
}

void TestPersonPropertyPages::dropOutsideARowChangesNothing()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    card->PG->setCurrentWidget(own);
    std::unique_ptr<QMimeData> data(Vell_PropertyDragData(TheodorosPlot));
    const QRect area = own->MasterView->table()->viewport()->rect();
    // The point lies two pixels above the lower edge of the grid, below its few rows. The data is
    // valid, so the refusal is due to the place alone.
    QVERIFY(!own->DropOnRealEstate(*data, QPoint(area.width() / 2, area.height() - 2)));
    QMimeData none;
    // The opposite case: a real row, but data that carries no property.
    QVERIFY(!own->DropOnRealEstate(none, pageRowCentre(*own->MasterView, 0)));
    // A refused drop must be turned down before the question, not after it.
    QCOMPARE(m_desk.messages->count(), 0);
    QCOMPARE(value(u"select PROP_REAS from T_PROPERTIES where PROP_ID = ?"_s, {TheodorosPlot}).toInt(),
             PlotRealEstate);
}

void TestPersonPropertyPages::escOnTheAddQuestionOpensANewRealEstate()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    card->PG->setCurrentWidget(own);
    // No answer is queued, so the question ends with its Esc button.
    own->AddRealEstateLExecute();
    // Buttons are numbered from 1 but listed from 0, so Esc button 3 is the entry at index 2, the
    // new real estate.
    QCOMPARE(m_desk.messages->last().escButton, 3);
    QCOMPARE(m_desk.messages->last().buttons.value(2), u"Νέο Ακίνητο"_s);
    TOxalArrayOfForm cards;
    QCOMPARE(Get_OpenWindowsByKind(VellKind_AReas, cards), 1);
    auto *reas = qobject_cast<TVell_AReasF *>(cards.constFirst());
    QVERIFY(reas);
    // A negative ID marks a record that is not stored yet, and the source property 0 shows that
    // none was handed over to the new card.
    QVERIFY(reas->rec_id.toInt() < 0);
    QCOMPARE(reas->SourceProperty(), 0);
}

// The choice from the list of the debtor's records: the property takes the
// record and its property ID and code, its real estate (when it has one in
// the frame) the record's real-estate ID and code, in one write-back.
void TestPersonPropertyPages::linkingTakesTheChosenCreditorRecord_data()
{
    QTest::addColumn<int>("realEstate");
    QTest::newRow("with its real estate") << PlotRealEstate;
    QTest::newRow("without a real estate") << 0;
}

void TestPersonPropertyPages::linkingTakesTheChosenCreditorRecord()
{
    QFETCH(int, realEstate);
    const int theodoros = personID(TheodorosAfm);
    // Advances the generator and adds 39000, so each data row gets a fresh key: a generator value
    // of 12 gives 39012. The table rdb$database has exactly one row, which makes the select return
    // one value.
    const int property = value(u"select gen_id(GEN_PROP_ID, 1) + 39000 from rdb$database"_s).toInt();
    m_office.execute(u"insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE) values (?, ?, "
                     "?, current_date, ?)"_s,
                     {property, theodoros, realEstate, TPropertyCardDesk::kindOf(m_office, 15, u"Οικόπεδο"_s)});
    // The data rows run one after the other, and the first writes its codes to this real estate.
    // Without clearing them, the second could not show that the real estate stayed untouched.
    m_office.execute(u"update T_REAL_ESTATE set REAS_CV_ID = null, REAS_CV_CODE = null where REAS_ID = ?"_s,
                     {PlotRealEstate});
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    card->PG->setCurrentWidget(own);
    // The assign action works on the current row of the lower grid, so the new property is made
    // current first.
    QVERIFY(own->DetailCopy->locate(u"PROP_ID"_s, property));
    own->DoAssignCVRPLExecute();
    auto *list = qobject_cast<TVell_AllCVRPF *>(Find_WindowForm(VellKind_AllCVRP, 0));
    QVERIFY(list);
    // Opened for a choice, the list hides its criteria and offers the choose action; opened from
    // the menu it does the reverse, as listFromTheMenuStartsEmpty checks.
    QVERIFY(!list->SettPanel->isVisibleTo(list));
    QVERIFY(list->ChooseL->isVisible());
    QCOMPARE(list->BasCaption(), u"Σχετικές Ιδιοκτησίες από Corvane"_s);
    // Just the two records with the debtor's code are offered, already read without a search.
    QCOMPARE(pageShownIDs(*list->GQ, u"CVRP_ID"_s), QList<int>({37041, 37043}));
    QVERIFY(list->GQ->locate(u"CVRP_ID"_s, 37043));
    list->ChooseLExecute();
    // The list closes itself after the choice, but its window may go a little later, so the test
    // waits before it reads the database.
    QTRY_VERIFY(!Find_WindowForm(VellKind_AllCVRP, 0));
    const QString row = u"select PROP_CV_ID, PROP_CV_CODE, PROP_CVRP from T_PROPERTIES where PROP_ID = ?"_s;
    // value(0) gives an empty list when no row came back, so the comparison fails cleanly instead
    // of reading past the end.
    const QList<QVariant> linked = m_office.query(row, {property}).rows.value(0);
    QCOMPARE(linked, QList<QVariant>({u"P-66003"_s, u"CV-P-66003"_s, 37043}));
    const QList<QVariant> building =
        m_office.query(u"select REAS_CV_ID, REAS_CV_CODE from T_REAL_ESTATE where REAS_ID = ?"_s, {PlotRealEstate})
            .rows.value(0);
    // The property inserted with PROP_REAS 0 has no real estate to pass the codes on to, so both
    // columns of the plot's real estate must still be null.
    if (realEstate > 0)
        QCOMPARE(building, QList<QVariant>({u"RE-55002"_s, u"CV-RE-55002"_s}));
    else
        QCOMPARE(building, QList<QVariant>({QVariant(), QVariant()}));
    m_office.execute(u"delete from T_PROPERTIES where PROP_ID = ?"_s, {property});
}

void TestPersonPropertyPages::choiceForAPropertyNoLongerShownChangesNothing()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    card->PG->setCurrentWidget(own);
    // An ID that no row of the page has, as if the property had gone while the list was open.
    own->LinkPropertyID = 999999;
    // Plays the part of the list: the record ID goes into slot 0 and the property code into slot
    // 7, then the card is called back with the kind the page uses for this choice.
    Appl_Info->Var_Arr[0] = 37043;
    Appl_Info->Var_Arr[7] = u"P-66003"_s;
    card->CallBack(nullptr, TSyOurPropFr::CreditorRecordsKind, nullptr);
    QCOMPARE(value(u"select count(*) from T_PROPERTIES where PROP_CVRP = 37043"_s).toInt(), 0);
    // An ignored choice must not mark the card as changed either, or closing it would treat it as
    // edited.
    QVERIFY(!card->is_changed);
}

void TestPersonPropertyPages::settlementAddedAndCancelledLeavesNoRow()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *page = pagePageOf<TSySettlFr>(*card);
    card->PG->setCurrentWidget(page);
    // The settlement actions appear once the card itself is being edited, which the next call
    // starts.
    QVERIFY(!page->InsertSettlL->isVisible());
    card->DoEnterEditLExecute();
    QVERIFY(page->InsertSettlL->isEnabled());
    page->InsertSettlLExecute();
    QVERIFY(page->Editing());
    // While a settlement is edited the grid is locked, so the current row cannot change under the
    // open fields.
    QVERIFY(!page->SettlGrid->isEnabled());
    QVERIFY(page->PostSettlL->isVisible());
    page->CancelSettlLExecute();
    QVERIFY(!page->Editing());
    // isHidden looks at the panel's own flag, so the result does not depend on whether its parents
    // are visible.
    QVERIFY(page->EditPanel->isHidden());
    QCOMPARE(page->SettlQ->recordCount(), 1);
    // The row count alone would not show a pending change; with none left, a later store has
    // nothing to write for the cancelled row.
    QVERIFY(!page->SettlQ->hasChanges());
}

// The new row takes its generator key and the user when posted, its notes
// as one line of at most 250, and reaches the database with the card.
void TestPersonPropertyPages::settlementStoredWithTheCard()
{
    const int maria = personID(MariaAfm);
    TOneAntiF *card = openOpponent(MariaAfm);
    QVERIFY(card);
    auto *page = pagePageOf<TSySettlFr>(*card);
    card->PG->setCurrentWidget(page);
    card->DoEnterEditLExecute();
    // A step of 0 reads the generator without moving it. If it stands at 40, the row posted below
    // must get 41.
    const int before = value(u"select gen_id(GEN_AGRESE_ID, 0) from rdb$database"_s).toInt();
    page->InsertSettlLExecute();
    page->SettlQ->fieldByName(u"AGRESE_12"_s).setString(TSySettlFr::SettlementKinds().at(1));
    // Made too long and broken into two lines on purpose. With the line break turned into one
    // blank, the words take 21 characters, so 229 of the 300 x remain within the limit of 250.
    page->SettlQ->fieldByName(u"AGRESE_NOTES"_s).setString(u"Πρώτη γραμμή\r\nδεύτερη "_s + QString(300, u'x'));
    page->PostSettlLExecute();
    QVERIFY(!page->Editing());
    const int id = page->SettlQ->fieldByName(u"AGRESE_ID"_s).asInteger();
    QCOMPARE(id, before + 1);
    QVERIFY(card->is_changed);
    // Posting ends the editing of the row and gives it its key, but nothing is in the database
    // until the card is stored.
    QCOMPARE(value(u"select count(*) from T_AGREK_SETTL where AGRESE_ID = ?"_s, {id}).toInt(), 0);
    m_proxy->clear();
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    // The settlement travels with the card in a single write-back; a second request would mean
    // that the two can be stored apart.
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    const QList<QVariant> stored =
        m_office.query(u"select AGRESE_ANTI, AGRESE_USER_INS, AGRESE_12, AGRESE_NOTES from T_AGREK_SETTL where "
                       "AGRESE_ID = ?"_s,
                       {id})
            .rows.value(0);
    // The owner and the user were not filled in by the test, so these two checks show that the
    // page or the store sets them.
    QCOMPARE(stored.value(0).toInt(), maria);
    QCOMPARE(stored.value(1).toInt(), m_desk.desk->client.dm.LoggedInUserID());
    QCOMPARE(stored.value(2).toString(), TSySettlFr::SettlementKinds().at(1));
    const QString notes = stored.value(3).toString();
    QCOMPARE(notes.size(), TSySettlFr::NotesLength);
    QVERIFY(notes.startsWith(u"Πρώτη γραμμή δεύτερη x"_s));
    m_office.execute(u"delete from T_AGREK_SETTL where AGRESE_ID = ?"_s, {id});
}

// The deletion asks first; the sent mark goes on its own action; both reach
// the database with the card's store.
void TestPersonPropertyPages::settlementDeletedAndSentDateClearedWithTheCard()
{
    const int maria = personID(MariaAfm);
    // Inserted before the card is opened, so that the page finds the row on its first reading.
    m_office.execute(u"insert into T_AGREK_SETTL (AGRESE_ID, AGRESE_ANTI, AGRESE_NOTES, AGRESE_SENTDATE) values (39921, ?, "
                     "'Προς διαγραφή', current_date)"_s,
                     {maria});
    TOneAntiF *card = openOpponent(MariaAfm);
    QVERIFY(card);
    auto *page = pagePageOf<TSySettlFr>(*card);
    card->PG->setCurrentWidget(page);
    card->DoEnterEditLExecute();
    QVERIFY(page->SettlQ->locate(u"AGRESE_ID"_s, 39921));
    // Nothing is queued for this first question, so it ends with Esc and the row must still be
    // there. The second attempt, answered with button 2, removes it.
    page->DeleteSettlLExecute();
    QCOMPARE(m_desk.messages->last().text, u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου Settlement; "_s);
    QVERIFY(page->SettlQ->locate(u"AGRESE_ID"_s, 39921));
    m_desk.messages->queueAnswer(2);
    page->DeleteSettlLExecute();
    QVERIFY(!page->SettlQ->locate(u"AGRESE_ID"_s, 39921));
    // After the deletion the remaining settlement is made current, as the action below clears the
    // date of the current row.
    QVERIFY(page->SettlQ->locate(u"AGRESE_ID"_s, 37032));
    page->ClearSentDateLExecute();
    QVERIFY(page->SettlQ->fieldByName(u"AGRESE_SENTDATE"_s).isNull());
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(value(u"select count(*) from T_AGREK_SETTL where AGRESE_ID = 39921"_s).toInt(), 0);
    QVERIFY(value(u"select AGRESE_SENTDATE from T_AGREK_SETTL where AGRESE_ID = 37032"_s).isNull());
    // Gives the settlement a sent date again, counted from today, so later tests do not find it
    // cleared.
    m_office.execute(u"update T_AGREK_SETTL set AGRESE_SENTDATE = current_date - 5 where AGRESE_ID = 37032"_s);
}

void TestPersonPropertyPages::settlementStillEditedIsPostedByTheStore()
{
    TOneAntiF *card = openOpponent(MariaAfm);
    QVERIFY(card);
    auto *page = pagePageOf<TSySettlFr>(*card);
    card->PG->setCurrentWidget(page);
    card->DoEnterEditLExecute();
    page->InsertSettlLExecute();
    // The row is left open without a call to post it; storing the card has to do that first, or
    // the text would be lost.
    page->SettlQ->fieldByName(u"AGRESE_NOTES"_s).setString(u"Αποθηκεύεται με την κάρτα"_s);
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    QVERIFY(!page->Editing());
    // The key is given during the store, so the row is looked up by its text.
    QCOMPARE(value(u"select count(*) from T_AGREK_SETTL where AGRESE_NOTES = 'Αποθηκεύεται με την κάρτα'"_s).toInt(),
             1);
    m_office.execute(u"delete from T_AGREK_SETTL where AGRESE_NOTES = 'Αποθηκεύεται με την κάρτα'"_s);
}

void TestPersonPropertyPages::cardRefreshReadsTheShownPagesAgain()
{
    TOneAntiF *card = openOpponent(TheodorosAfm);
    QVERIFY(card);
    auto *own = pagePageOf<TSyOurPropFr>(*card);
    auto *creditor = pagePageOf<TSyCvPropFr>(*card);
    card->PG->setCurrentWidget(own);
    // Written behind the back of the open card, whose page has already been read, so the new
    // property can appear there just through the refresh.
    m_office.execute(u"insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE) values (39931, ?, "
                     "?, current_date, ?)"_s,
                     {personID(TheodorosAfm), PlotRealEstate, TPropertyCardDesk::kindOf(m_office, 15, u"Οικόπεδο"_s)});
    card->DorefreshLExecute();
    QCOMPARE(pageShownIDs(*own->DetailQ, u"PROP_ID"_s), QList<int>({TheodorosFlat, TheodorosPlot, 39931}));
    // The refresh reads again what has been shown; a page that was not opened yet stays unread and
    // costs no request.
    QVERIFY(!creditor->Initialised());
    m_office.execute(u"delete from T_PROPERTIES where PROP_ID = 39931"_s);
}

void TestPersonPropertyPages::listFromTheMenuStartsEmpty()
{
    TVell_AllCVRPF *list = openList();
    QVERIFY(list);
    QVERIFY(list->SettPanel->isVisibleTo(list));
    QVERIFY(!list->ChooseL->isVisible());
    QCOMPARE(list->BasCaption(), u"Κατάλογος Ιδιοκτησιών Corvane"_s);
    for (QCheckBox *box : {list->NameCB, list->AddrCB, list->CifCB, list->CodeCB})
        QVERIFY(!box->isChecked());
    QVERIFY(list->NameE->text().isEmpty());
    // No query has run yet, so the dataset is inactive and the grid has no columns; both come with
    // the first search.
    QVERIFY(!list->GQ->isActive());
    QCOMPARE(list->View1->columnCount(), 0);
    const QStringList cut = Tavrion_CutControls(*list);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

void TestPersonPropertyPages::typedTextTicksItsCriterion_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ticked");
    // A text counts from two characters on, without the blanks around it: "  Γ " is four
    // characters long but counts as one. The code is a number, where 0 means that none was given.
    QTest::newRow("one character of a name") << u"NameE"_s << u"Α"_s << false;
    QTest::newRow("two characters of a name") << u"NameE"_s << u"ΑΝ"_s << true;
    QTest::newRow("blanks around one character") << u"AddrE"_s << u"  Γ "_s << false;
    QTest::newRow("an address") << u"AddrE"_s << u"Γιάν"_s << true;
    QTest::newRow("a CIF") << u"CifE"_s << u"44*"_s << true;
    QTest::newRow("a code") << u"CodeE"_s << u"3710001"_s << true;
    QTest::newRow("code zero") << u"CodeE"_s << u"0"_s << false;
}

void TestPersonPropertyPages::typedTextTicksItsCriterion()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(bool, ticked);
    TVell_AllCVRPF *list = openList();
    QVERIFY(list);
    // The line is found by its object name, so the names in the data table must match those of the
    // widgets in the list.
    auto *line = list->findChild<QLineEdit *>(edit);
    QVERIFY(line);
    line->setFocus();
    // insert adds the text at the cursor, so whatever the line held before is removed first.
    line->clear();
    line->insert(typed);
    const QList<std::pair<QString, QCheckBox *>> boxes{
        {u"NameE"_s, list->NameCB}, {u"AddrE"_s, list->AddrCB}, {u"CifE"_s, list->CifCB}, {u"CodeE"_s, list->CodeCB}};
    // All four boxes are checked each time: for an address just AddrCB may be ticked, and when the
    // text is too short none of them.
    for (const auto &[name, box] : boxes)
        QCOMPARE(box->isChecked(), name == edit && ticked);
}

void TestPersonPropertyPages::searchWithoutCriteriaListsEveryMatchedRecord()
{
    // No person has the code 9999999, so this record must be left out although no criterion is
    // set.
    m_office.execute(u"insert into T_CV_RP (CVRP_ID, CVRP_3, CVRP_12) values (39901, 9999999, 'Κανενός')"_s);
    TVell_AllCVRPF *list = openList();
    QVERIFY(list);
    list->SearchLExecute();
    // The expected IDs come from a join on the debtor code written here in plain SQL, independent
    // of the query the list builds.
    const QList<int> matched = [this] {
        QList<int> ids;
        for (const QList<QVariant> &row :
             m_office.query(u"select CVRP_ID from T_CV_RP join T_SYNALL on SY_USRNUM6 = CVRP_3"_s).rows)
            ids.append(row.value(0).toInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }();
    QCOMPARE(pageShownIDs(*list->GQ, u"CVRP_ID"_s), matched);
    QVERIFY(!matched.contains(39901));
    QVERIFY(!list->View1->columnByFieldName(u"TEMP_SEL"_s));
    QVERIFY(list->View1->columnByFieldName(u"SY_NAME"_s));
    QVERIFY(list->RefreshL->isEnabled());
    m_office.execute(u"delete from T_CV_RP where CVRP_ID = 39901"_s);
}

// The ticked criteria all hold at once; nothing typed can widen the search:
// a quote in the name or the CIF is part of the text, and the rows shown
// stay when nothing is found.
void TestPersonPropertyPages::criteriaCombineAndQuotesFindNothing()
{
    TVell_AllCVRPF *list = openList();
    QVERIFY(list);
    list->AddrE->setText(u"παπαναστ"_s);
    list->SearchLExecute();
    QCOMPARE(pageShownIDs(*list->GQ, u"CVRP_ID"_s), QList<int>({37041, 37042}));
    // Emptying the address takes that criterion out again, so the next search depends on the name
    // alone.
    list->AddrE->clear();
    // Pasted into the SQL as it stands, this text would make the condition true for every row. The
    // message and the two unchanged records show that it was looked for as a name.
    list->NameE->setText(u"x' or '1'='1"_s);
    list->SearchLExecute();
    QCOMPARE(m_desk.messages->last().text, u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
    QCOMPARE(pageShownIDs(*list->GQ, u"CVRP_ID"_s), QList<int>({37041, 37042}));
    list->NameE->setText(u"αναστασίου θ"_s);
    list->SearchLExecute();
    QCOMPARE(pageShownIDs(*list->GQ, u"CVRP_ID"_s), QList<int>({37041, 37043}));
    // Three criteria at once, with * and % both used as wildcards. The name alone would also allow
    // 37041, which falls away through the other two.
    list->NameE->setText(u"αναστασίου*"_s);
    list->AddrE->setText(u"γιάν"_s);
    list->CifE->setText(u"44%"_s);
    list->SearchLExecute();
    QCOMPARE(pageShownIDs(*list->GQ, u"CVRP_ID"_s), QList<int>({37043}));
    // The same check for the CIF, with the name and address still set; the single row of the last
    // search stays.
    list->CifE->setText(u"4410287' or ''='"_s);
    list->SearchLExecute();
    QCOMPARE(m_desk.messages->last().text, u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
    QCOMPARE(pageShownIDs(*list->GQ, u"CVRP_ID"_s), QList<int>({37043}));
}

void TestPersonPropertyPages::skipMarksExactlyTheSelectedRecords()
{
    // Four unmarked records are added to the debtor's own 37041 and 37043, which makes the six
    // rows expected after the search.
    for (int id = 39911; id <= 39914; ++id)
        m_office.execute(u"insert into T_CV_RP (CVRP_ID, CVRP_3, CVRP_SKIP) values (?, ?, '-')"_s, {id, TheodorosCode});
    TVell_AllCVRPF *list = openList();
    QVERIFY(list);
    list->CodeE->SetValue(TheodorosCode);
    list->SearchLExecute();
    QCOMPARE(list->GQ->recordCount(), 6);
    list->MultiSelectL->setChecked(true);
    // A mix of old and new records, not in order and not next to each other, so marking a whole
    // range or the first three rows would fail.
    const QList<int> chosen{39912, 37043, 39914};
    QTableView *table = list->View1->table();
    for (const int id : chosen) {
        const int row = pageRowOf(*list->View1, u"CVRP_ID"_s, id);
        QVERIFY(row >= 0);
        // The selection works on rows of the grid model, so the data row is converted first. Any
        // column will do, since the Rows flag widens the selection to the whole row.
        const QModelIndex index = table->model()->index(list->View1->gridModel()->modelRowOfData(row), 0);
        // Select without a clearing flag adds to what is already selected; otherwise just the last
        // of the three would remain.
        table->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(list->View1->selectedSourceRows().size(), 3);
    list->Update_Skips(true);
    // Looks at the whole table and not just at the debtor's records, so a mark set on someone
    // else's record shows up too.
    const QList<QVariant> skipped = [this] {
        QList<QVariant> ids;
        for (const QList<QVariant> &row :
             m_office.query(u"select CVRP_ID from T_CV_RP where CVRP_SKIP = '+' order by CVRP_ID"_s).rows)
            ids.append(row.value(0));
        return ids;
    }();
    QCOMPARE(skipped, QList<QVariant>({37043, 39912, 39914}));
    // The rows on the screen must carry the new marks as well, + for the three chosen and - for
    // the other three, without a new search.
    for (int position = 0; position < list->GQ->recordCount(); ++position) {
        const int id = list->GQ->valueAt(position, list->GQ->fieldIndex(u"CVRP_ID"_s)).toInt();
        const QString mark = list->GQ->valueAt(position, list->GQ->fieldIndex(u"CVRP_SKIP"_s)).toString();
        QCOMPARE(mark, chosen.contains(id) ? u"+"_s : u"-"_s);
    }
    m_office.execute(u"update T_CV_RP set CVRP_SKIP = '-' where CVRP_ID = 37043"_s);
    m_office.execute(u"delete from T_CV_RP where CVRP_ID between 39911 and 39914"_s);
}

void TestPersonPropertyPages::protectedListClosesOnlyOnYes()
{
    TVell_AllCVRPF *list = openList();
    QVERIFY(list);
    list->LockWindL->setChecked(true);
    list->CloseWindow();
    // Delivers any pending deletion first, so that a window which closed in spite of the question
    // would really be gone when it is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_desk.messages->last().text, u"Θέλετε όντως να κλείσει ο Κατάλογος;"_s);
    // Esc is button 2, so a question left unanswered keeps the list open; the second attempt
    // answers with button 1.
    QCOMPARE(m_desk.messages->last().escButton, 2);
    QVERIFY(Find_WindowForm(VellKind_AllCVRP, 0));
    m_desk.messages->queueAnswer(1);
    list->CloseWindow();
    QTRY_VERIFY(!Find_WindowForm(VellKind_AllCVRP, 0));
}

// Creates a full QApplication, which the widgets of the cards and the list need before any of them
// is made.
QTEST_MAIN(TestPersonPropertyPages)
#include "tst_PersonPropertyPages.moc"
