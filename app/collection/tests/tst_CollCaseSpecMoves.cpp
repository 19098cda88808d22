/*
 * Seeds a small fixed office in the database once, then drives the special moves window as a user
 * would and checks its datasets, lists, drawing and messages. The window is reached through the
 * desk's registry route, and pickers and file opening are replaced by functions filled into other
 * routes. Most tests start from openOnSet, which gives a set, a date range and two empty type
 * lists; types must be added before DisplayLExecute, and GYQ (cases) and GAllEnQ (actions) are
 * read after it. The expected counts and ranks depend on the seeded rows, so a change to the seed
 * has to be carried into the tests.
 */
#include "CollectionTestSupport.h"

#include <OxalStrHlder.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_StdCtrls.h>
#include <Vell_CollCaseSpecMovesF.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

// The cases with special moves over the demo office of a real server: each
// case of a set with its most important action of the period, the actions
// of the current case, the limits and settings of the type lists and the
// refusal of a protected document.

namespace {

// The three cases take the consecutive IDs 45700 to 45702, and tests name a case by its offset 0,
// 1 or 2. The actions start at 45711, so there is little room for more cases before the two ranges
// meet.
constexpr int FirstMovesCase = 45700;
constexpr int MovesSetID = 45750;
// The importanceMoves rows spell these two type IDs out as text, so a change here has to be made
// there too.
constexpr int PromiseType = 36007;
constexpr int PaymentType = 36008;
constexpr int ProtectedType = 90;

struct TMovesAction
{
    // Put into the SQL text itself, since a table name cannot be a bound parameter.
    const char *table;
    int id;
    int type;
    // Added to FirstMovesCase: offset 1 gives case 45701.
    int caseOffset;
    // Written for T_ECONOM rows only. The three amounts there differ, so a credit alone tells
    // which action a case shows.
    double credit;
};

// Two promises and a payment on the first case, a letter on the second,
// nothing on the third.
const QList<TMovesAction> &movesActions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<TMovesAction> actions{{"T_ECONOM", 45711, PromiseType, 0, 100},
                                             {"T_ECONOM", 45712, PromiseType, 0, 200},
                                             {"T_ECONOM", 45713, PaymentType, 0, 50},
                                             {"T_ENERG", 45714, 1007, 1, 0}};
    return actions;
}

} // namespace

class TestCollCaseSpecMoves : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void setPanelAndNoSet();
    void pickedSetIsShownInTheEdit();
    void rankingByImportance_data();
    void rankingByImportance();
    void masterDetailFollowsTheCase();
    void fiftyFirstTypeRefused_data();
    void fiftyFirstTypeRefused();
    void settingsSkipNonPositiveTypes();
    void pickedTypeJoinsTheListBeingEdited();
    void importanceMoves_data();
    void importanceMoves();
    void protectedDocumentRefused();

private:
    // Returns null when the window did not appear. QVERIFY returns without a value and cannot be
    // used in here, so each caller checks the pointer itself.
    TCollCaseSpecMovesF *openOnSet();
    // The case's row values after the display.
    QVariant caseValue(TCollCaseSpecMovesF &window, int caseOffset, const QString &field);
    bool caseIsBold(TCollCaseSpecMovesF &window, int caseOffset);

    // Must stay the first of these members: the references below bind to its parts, and members
    // are initialised in the order they are declared.
    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    // Refers to the fixture's smart pointer, not to the object in it, so it stays right when the
    // fixture fills or replaces the desk later.
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    std::unique_ptr<TOxalMessageRecorder> &m_messages = m_fixture.messages;
};

void TestCollCaseSpecMoves::initTestCase()
{
    // A failure here makes QtTest skip all the test functions, so none runs against an office that
    // did not start.
    QVERIFY2(m_fixture.start(u"PC-46"_s), qPrintable(m_office.errorText()));
    // The customer that the seeded cases belong to. The first row is taken without a check, so the
    // office must already hold this customer.
    const int bank = m_office.query(u"select SY_ID from T_SYNALL where SY_AFM = '099887768'"_s).rows.at(0).at(0).toInt();
    for (int i = 0; i < 3; ++i)
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_ARC1) values (?, ?, 'Είσπραξη', ?)"_s,
                         {FirstMovesCase + i, bank, u"Κ-%1"_s.arg(i)});
    // Only the table name goes in through %1; the values are bound. The rows are dated with the
    // server's current date, which the range set in openOnSet has to cover.
    for (const TMovesAction &a : movesActions())
        m_office.execute(u"insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_MEMO) "
                         "values (?, ?, ?, current_date, '-', 'Κίνηση δοκιμής')"_s.arg(QLatin1StringView(a.table)),
                         {a.id, a.type, FirstMovesCase + a.caseOffset});
    // The shared insert above leaves the credit out, so it is filled in afterwards for the
    // T_ECONOM rows.
    for (const TMovesAction &a : movesActions())
        if (QLatin1StringView(a.table) == "T_ECONOM"_L1)
            m_office.execute(u"update T_ECONOM set EN_CREDIT = ? where EN_ID = ?"_s, {a.credit, a.id});
    // A fifth action, the second one of case 45701. With the list above the cases have 3, 2 and 0
    // actions, the numbers masterDetailFollowsTheCase expects.
    m_office.execute(u"insert into T_RELFILES (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_MEMO, EN_FNAME) "
                     "values (45715, ?, ?, current_date, '-', 'Προστατευμένο', '/tmp/προστατευμένο.doc')"_s,
                     {ProtectedType, FirstMovesCase + 1});
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, RST_NUMOFRECS_ACT) "
                     "values (?, 'Ειδικές κινήσεις', 34, 3, 3)"_s,
                     {MovesSetID});
    // Reads the cases just inserted, so it has to follow them. The range includes both ends and
    // takes in 45702, the case without actions.
    m_office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                     "select 0, ?, YP_ID, 34, 1 from T_YPOTHES where YP_ID between ? and ?"_s,
                     {MovesSetID, FirstMovesCase, FirstMovesCase + 2});
}

void TestCollCaseSpecMoves::cleanupTestCase()
{
    m_desk.reset();
}

void TestCollCaseSpecMoves::init()
{
    // QtTest calls this before each test function and again for each data row, so no row inherits
    // the window of another.
    m_fixture.beginTest(FirstMovesCase);
}

void TestCollCaseSpecMoves::cleanup()
{
    m_fixture.endTest(TCollCaseSpecMovesF::WindowKind);
}

// Opens without a set (-1), so the dates and lists can be settled before ApplySet. It does not
// call DisplayLExecute: a test that needs the data adds its types first and then displays.
TCollCaseSpecMovesF *TestCollCaseSpecMoves::openOnSet()
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollCasesSpecMoves.Run(u"Κινήσεις"_s, -1);
    auto *window = Test_ShownWindow<TCollCaseSpecMovesF>();
    if (!window)
        return nullptr;
    // Drops the time of day. A day of margin on each side keeps the seeded rows in range even if
    // the server and this machine are on different dates around midnight.
    const TDateTime today = std::floor(Oxal_Today());
    window->DateEd->SetDateFrom(today - 1);
    window->DateEd->SetDateTo(today + 1);
    window->DateKindCB->setCurrentIndex(TCollCaseSpecMovesF::InsertedDate);
    // Removes whatever types the window opened with. An empty look-for list lets actions of any
    // type through, and the tests that fill a list count from zero.
    window->RemoveAllTypes(TCollCaseSpecMovesF::LookForList);
    window->RemoveAllTypes(TCollCaseSpecMovesF::ImportanceList);
    TRecSet_InfoType set;
    set.SetID = MovesSetID;
    set.Descr = u"Ειδικές κινήσεις"_s;
    window->ApplySet(set);
    return window;
}

// Moves GYQ to the case, which stays the current one afterwards. A case that is not found gives a
// text instead of null, so the isNull checks cannot pass for a missing row.
QVariant TestCollCaseSpecMoves::caseValue(TCollCaseSpecMovesF &window, int caseOffset, const QString &field)
{
    if (!window.GYQ->locate(u"YP_ID"_s, FirstMovesCase + caseOffset))
        return QStringLiteral("no case");
    return window.GYQ->fieldByName(field).value();
}

// Bold is not stored anywhere; the column's draw handler decides it. The handler is called
// directly with a cell that knows just its row, and the font it leaves behind is read, so nothing
// has to be painted.
bool TestCollCaseSpecMoves::caseIsBold(TCollCaseSpecMovesF &window, int caseOffset)
{
    TOxalGridDBTableView *view = window.CaseView;
    const int idColumn = view->indexOfColumn(view->columnByFieldName(u"YP_ID"_s));
    for (int row = 0; row < view->rowCount(); ++row)
        if (view->value(row, idColumn).toInt() == FirstMovesCase + caseOffset) {
            TOxalGridCellDraw cell;
            cell.row = row;
            view->column(idColumn)->onCustomDrawCell(*view->column(idColumn), cell);
            return cell.font.bold();
        }
    // Also the answer when the view has no row for the case.
    return false;
}

// Opened from the main window the set panel shows, empty; without a set
// nothing is read.
void TestCollCaseSpecMoves::setPanelAndNoSet()
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollCasesSpecMoves.Run(u"Κινήσεις"_s, -1);
    auto *window = Test_ShownWindow<TCollCaseSpecMovesF>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().contains(u"Έλεγχος Κινήσεων Υποθέσεων Collection"_s), true);
    QVERIFY(window->SetPanel->isVisible());
    QVERIFY(window->SetEdit->text().isEmpty());
    QVERIFY(!window->DisplayL->isEnabled());
    // Called directly, past the disabled action, to reach the method's own check for a missing
    // set.
    window->DisplayLExecute();
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει Set!"_s);
    QVERIFY(!window->GYQ->isActive());
    // A set given shows it at once, without the panel.
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollCasesSpecMoves.Run(u"Κινήσεις"_s, MovesSetID);
    // Still the pointer from the first opening: the second run of the route has to reuse the open
    // window.
    QVERIFY(!window->SetPanel->isVisible());
    // No DisplayLExecute was called, so the route itself displayed the set. The case without
    // actions is counted too.
    QCOMPARE(window->GYQ->recordCount(), 3);
}

void TestCollCaseSpecMoves::pickedSetIsShownInTheEdit()
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollCasesSpecMoves.Run(u"Κινήσεις"_s, -1);
    auto *window = Test_ShownWindow<TCollCaseSpecMovesF>();
    QVERIFY(window);
    QString kinds;
    auto &picker = m_desk->info.Registry->Routes.Records.Vell_PickRecSet;
    // Stands in for the picker dialog: it notes the record kinds asked for, fills in the set and
    // returns true as if the user had confirmed.
    picker.Fill([&kinds](const QString &, const QString &setKinds, TRecSet_InfoType &set) {
        kinds = setKinds;
        set = TRecSet_InfoType{};
        set.SetID = MovesSetID;
        // The two counts differ so that the text shows their order: Recs_Act comes first, giving
        // "2/3".
        set.Recs = 3;
        set.Recs_Act = 2;
        set.Descr = u"Ειδικές κινήσεις"_s;
        return true;
    });
    // Empties the route even when a failed check leaves the function early. Otherwise later tests
    // would meet a function holding a reference to a dead local.
    const auto forget = qScopeGuard([&picker] { picker.Clear(); });
    window->SetEditButton->click();
    QCOMPARE(kinds, u"34"_s);
    QCOMPARE(window->SetEdit->text(), u"[%1] [# 2/3] Ειδικές κινήσεις "_s.arg(MovesSetID));
    QVERIFY(window->SetEdit->toolTip().startsWith(u"ID: %1 Κάτοχος: "_s.arg(MovesSetID)));
    QVERIFY(window->DisplayL->isEnabled());
    QCOMPARE(window->SelectedSet.SetID, MovesSetID);
}

// The importance list by type IDs, and what each case shows: the type of
// its chosen action, the rank, and the amount that tells the two promises
// apart (0 for none: the first promise returned among the two is expected).
void TestCollCaseSpecMoves::rankingByImportance_data()
{
    QTest::addColumn<QList<int>>("importance");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("firstRank");
    QTest::addColumn<int>("secondRank");
    // -999 is the rank of a case that has actions, none of them of a listed type. A firstType of 0
    // means that any type is accepted.
    QTest::newRow("no importance") << QList<int>{} << 0 << -999 << -999;
    QTest::newRow("promises first") << QList<int>{PromiseType, PaymentType} << PromiseType << 0 << -999;
    QTest::newRow("payment first") << QList<int>{PaymentType, PromiseType} << PaymentType << 0 << -999;
    // The rank is the negated position in the list. The first case has no 1007, so its promise at
    // position 1 gives -1; the second case has its letter at position 0 and gets 0.
    QTest::newRow("promises second") << QList<int>{1007, PromiseType} << PromiseType << -1 << 0;
}

void TestCollCaseSpecMoves::rankingByImportance()
{
    QFETCH(QList<int>, importance);
    QFETCH(int, firstType);
    QFETCH(int, firstRank);
    QFETCH(int, secondRank);
    TCollCaseSpecMovesF *window = openOnSet();
    QVERIFY(window);
    // The order of adding is the order of importance.
    for (int type : importance)
        window->AddTypeToList(TCollCaseSpecMovesF::ImportanceList, type);
    window->DisplayLExecute();
    QCOMPARE(m_messages->count(), 0);
    // The action the first case is expected to show: the first returned of
    // the expected type, or of any type when nothing ranks.
    double expectedCredit = -1;
    int expectedType = 0;
    // Two promises rank alike, so the expected one is taken from the order in which this dataset
    // returned them: 100 or 200, whichever comes first. The dataset holds the actions of the whole
    // set here, hence the check on the case.
    for (window->GAllEnQ->first(); !window->GAllEnQ->eof(); window->GAllEnQ->next()) {
        const int type = window->GAllEnQ->fieldByName(u"EN_CATEG"_s).asInteger();
        if (window->GAllEnQ->fieldByName(u"EN_YPOTH"_s).asInteger() == FirstMovesCase
            && (firstType == 0 || type == firstType)) {
            expectedCredit = window->GAllEnQ->fieldByName(u"EN_CREDIT"_s).asFloat();
            expectedType = type;
            break;
        }
    }
    // Stops the test if no action matched, before the starting values -1 and 0 are compared as if
    // they were expected ones.
    QVERIFY(expectedType > 0);
    QCOMPARE(caseValue(*window, 0, u"YP_ENAXIA"_s).toInt(), firstRank);
    QCOMPARE(caseValue(*window, 0, u"EN_CATEG"_s).toInt(), expectedType);
    QCOMPARE(caseValue(*window, 0, u"EN_CREDIT"_s).toDouble(), expectedCredit);
    QCOMPARE(caseValue(*window, 1, u"YP_ENAXIA"_s).toInt(), secondRank);
    // Bold marks a case with actions whatever its rank, so it holds at -999 too.
    QVERIFY(caseIsBold(*window, 0));
    QVERIFY(caseIsBold(*window, 1));
    QCOMPARE(caseValue(*window, 2, u"YP_ENAXIA"_s).toInt(), TCollCaseSpecMovesF::NoAction);
    // The case without actions keeps its row, with the action's fields null.
    QVERIFY(caseValue(*window, 2, u"EN_CATEG"_s).isNull());
    QVERIFY(caseValue(*window, 2, u"LEV2CATEG"_s).isNull());
    QVERIFY(!caseIsBold(*window, 2));
}

void TestCollCaseSpecMoves::masterDetailFollowsTheCase()
{
    TCollCaseSpecMovesF *window = openOnSet();
    QVERIFY(window);
    window->MasterDetailL->setChecked(true);
    window->DisplayLExecute();
    // Returns to the first case at the end, to see that its three actions come back after a case
    // that shows none.
    for (const auto &[offset, count] : {std::pair{0, 3}, std::pair{1, 2}, std::pair{2, 0}, std::pair{0, 3}}) {
        QVERIFY(window->GYQ->locate(u"YP_ID"_s, FirstMovesCase + offset));
        QCOMPARE(window->GAllEnQ->recordCount(), count);
        for (window->GAllEnQ->first(); !window->GAllEnQ->eof(); window->GAllEnQ->next())
            QCOMPARE(window->GAllEnQ->fieldByName(u"EN_YPOTH"_s).asInteger(), FirstMovesCase + offset);
    }
    // Lifting the restriction takes effect without a new display: 3 + 2 + 0 = 5 actions.
    window->MasterDetailL->setChecked(false);
    QCOMPARE(window->GAllEnQ->recordCount(), 5);
}

void TestCollCaseSpecMoves::fiftyFirstTypeRefused_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("refused");
    for (const auto &[name, list] : {std::pair{"types to look for", TCollCaseSpecMovesF::LookForList},
                                     std::pair{"importance", TCollCaseSpecMovesF::ImportanceList}}) {
        // The limit is 50: with 49 held one more may be picked, with 50 the request is refused.
        // The list travels as an int and is turned back into its enum in the test.
        QTest::addRow("%s at 49", name) << int(list) << 49 << false;
        QTest::addRow("%s at 50", name) << int(list) << 50 << true;
    }
}

void TestCollCaseSpecMoves::fiftyFirstTypeRefused()
{
    QFETCH(int, list);
    QFETCH(int, held);
    QFETCH(bool, refused);
    TCollCaseSpecMovesF *window = openOnSet();
    QVERIFY(window);
    const auto which = TCollCaseSpecMovesF::TTypeList(list);
    // One type repeated is enough, since duplicates are kept and count towards the limit.
    for (int i = 0; i < held; ++i)
        window->AddTypeToList(which, PromiseType);
    int pickers = 0;
    auto &picker = m_desk->info.Registry->Routes.Cases.Vell_ShowEnTypePicker;
    picker.FillWithRecorder([&pickers](const QString &, const QVariantList &) { ++pickers; });
    const auto forget = qScopeGuard([&picker] { picker.Clear(); });
    window->AddType(which);
    // A refusal has to come before the picker opens, so exactly one of the two happens: a picker
    // or a message.
    QCOMPARE(pickers, refused ? 0 : 1);
    QCOMPARE(m_messages->count(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
}

void TestCollCaseSpecMoves::settingsSkipNonPositiveTypes()
{
    TCollCaseSpecMovesF *window = openOnSet();
    QVERIFY(window);
    TOxalStrHolder settings;
    settings.Section = u"EN_TYPE_IDS"_s;
    // Zero and negative IDs stand before and after the valid ones across the two lists, so
    // skipping is checked in both places.
    settings.SHWriteIntArray(settings.Section, {0, -3, PromiseType});
    settings.Section = u"SORT_IDS"_s;
    settings.SHWriteIntArray(settings.Section, {-3, PaymentType, 0});
    const QString fileName = m_desk->dir.filePath(u"Coll_Cases_SpecMoves_test.ini"_s);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings.Strings().join(u'\n').toUtf8());
    // Closing writes the buffered text out before the window opens the file by its name.
    file.close();
    window->Read_Settings(fileName);
    QCOMPARE(window->LB1->count(), 1);
    QCOMPARE(window->LB1->ItemObject(0), PromiseType);
    QCOMPARE(window->LB2->count(), 1);
    QCOMPARE(window->LB2->ItemObject(0), PaymentType);
    // What the window writes it reads back alike.
    window->AddTypeToList(TCollCaseSpecMovesF::ImportanceList, PromiseType);
    window->write_Settings(fileName);
    // Emptied first, so that what is found afterwards can only come from the file. The order must
    // survive as well, because it decides the ranks.
    window->RemoveAllTypes(TCollCaseSpecMovesF::ImportanceList);
    window->Read_Settings(fileName);
    QCOMPARE(window->LB2->Get_Objects_IDS(), u"%1,%2"_s.arg(PaymentType).arg(PromiseType));
}

void TestCollCaseSpecMoves::pickedTypeJoinsTheListBeingEdited()
{
    TCollCaseSpecMovesF *window = openOnSet();
    QVERIFY(window);
    auto &picker = m_desk->info.Registry->Routes.Cases.Vell_ShowEnTypePicker;
    // The picker does nothing here, as its answer does not come through the route but through the
    // callback below.
    picker.FillWithRecorder([](const QString &, const QVariantList &) {});
    const auto forget = qScopeGuard([&picker] { picker.Clear(); });
    // Has to come before the callback: it tells the window which list the picked type will join.
    window->AddType(TCollCaseSpecMovesF::ImportanceList);
    // The window takes the picked type from this shared slot, so it must be set before CallBack is
    // called.
    Appl_Info->Var_Arr[0] = PaymentType;
    window->CallBack(nullptr, 293, nullptr);
    QCOMPARE(window->LB1->count(), 0);
    QCOMPARE(window->LB2->Get_Objects_IDS(), QString::number(PaymentType));
    QVERIFY(window->LB2->item(0)->text().contains(u"Καταβολή οφειλέτη"_s));
    QCOMPARE(window->LastEnType, PaymentType);
}

// Ctrl+Up and Ctrl+Down swap the selected importance entry with its
// neighbour while the settings page is shown; nothing at the ends.
void TestCollCaseSpecMoves::importanceMoves_data()
{
    QTest::addColumn<bool>("settingsShown");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("selectedAfter");
    // Each row starts from 36007,36008,1007. With 36008 selected at 1, up swaps it with 36007 and
    // the selection follows it to 0; down swaps it with 1007 and the selection ends at 2.
    QTest::newRow("up") << true << 1 << int(Qt::Key_Up) << u"36008,36007,1007"_s << 0;
    QTest::newRow("down") << true << 1 << int(Qt::Key_Down) << u"36007,1007,36008"_s << 2;
    QTest::newRow("up at the top") << true << 0 << int(Qt::Key_Up) << u"36007,36008,1007"_s << 0;
    QTest::newRow("down at the end") << true << 2 << int(Qt::Key_Down) << u"36007,36008,1007"_s << 2;
    // With the cases page shown the same key must change neither the order nor the selection.
    QTest::newRow("cases shown") << false << 1 << int(Qt::Key_Up) << u"36007,36008,1007"_s << 1;
}

void TestCollCaseSpecMoves::importanceMoves()
{
    QFETCH(bool, settingsShown);
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(QString, order);
    QFETCH(int, selectedAfter);
    TCollCaseSpecMovesF *window = openOnSet();
    QVERIFY(window);
    for (int type : {PromiseType, PaymentType, 1007})
        window->AddTypeToList(TCollCaseSpecMovesF::ImportanceList, type);
    window->Pages->setCurrentIndex(settingsShown ? 1 : 0);
    window->LB2->setCurrentRow(selected);
    // A widget receives focus only inside the active window, so this precedes setFocus.
    QApplication::setActiveWindow(window->window());
    window->LB2->setFocus();
    QTest::keyClick(window->LB2, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(window->LB2->Get_Objects_IDS(), order);
    QCOMPARE(window->LB2->currentRow(), selectedAfter);
}

void TestCollCaseSpecMoves::protectedDocumentRefused()
{
    TCollCaseSpecMovesF *window = openOnSet();
    QVERIFY(window);
    window->DisplayLExecute();
    // Makes the protected document the current action, which is the one OpenEggrL works on.
    QVERIFY(window->GAllEnQ->locate(u"EN_ID;RSD_RECTYPE"_s, {45715, 4096}));
    bool opened = false;
    auto &openFile = m_desk->info.Registry->Routes.Documents.Vell_OpenRelatedFileLocal;
    // Notes the call instead of opening anything, so the file named in the seed need not exist.
    openFile.FillWithRecorder([&opened](const QString &, const QVariantList &) { opened = true; });
    const auto forget = qScopeGuard([&openFile] { openFile.Clear(); });
    window->Perm_OpenProtected = false;
    window->OpenEggrL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text,
             u"Δεν επιτρέπεται η πρόσβαση στο συνδεδεμένο αρχείο:\rΠρόκειται για «Προστατευόμενο Έγγραφο»!"_s);
    QVERIFY(!opened);
    // The permission is looked up at each trigger: the same row, without a new display, now goes
    // through.
    window->Perm_OpenProtected = true;
    window->OpenEggrL->trigger();
    QVERIFY(opened);
}

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it has to be
// included after it.
QTEST_MAIN(TestCollCaseSpecMoves)
#include "tst_CollCaseSpecMoves.moc"
