// The price-list window on the offscreen platform over the demo office,
// against a real server with two clients (demo and giorgos): nothing read
// until asked, the rows that the database makes for a new list and for a
// type that comes to carry prices, prices edited, stamped and stored and
// seen by the other client, copies from another list, renaming and
// deleting lists, the lock between the clients and the rights of a
// secretary.

#include <Tavrion_AmountTyping.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_DateTime.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_ListPriceF.h>
#include <Vell_Lookups.h>
#include <Vell_SelectPriceListF.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// IDs of action types in the demo office. The statements that put list 1 back spell these numbers
// out (1001 at 150, 1002 at 80, 1004 at 200), so an ID changed here has to change there too.
constexpr int priceHearing = 1001;
constexpr int priceFiling = 1002;
constexpr int priceServing = 1003; // carries no prices in the demo office
constexpr int priceAppearance = 1004;
constexpr int priceApplLevel = 600;

// Types the name into the next input dialog and accepts it.
std::unique_ptr<TTestModalStep<TSimpleInputForm>> priceTypeName(const QString &name)
{
    // The name is captured by value because the step runs after this function has returned. The
    // edit is cleared first, so that on renaming the typed text replaces whatever the dialog
    // starts with instead of joining it.
    return std::make_unique<TTestModalStep<TSimpleInputForm>>([name](TSimpleInputForm &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>();
        edit->clear();
        TTestWindowDriver::typeText(edit, name);
        dialog.OkBClick();
    });
}

// Picks the list of that ID in the next price-list picker.
std::unique_ptr<TTestModalStep<TZephSelectPriceListF>> pricePickList(int id)
{
    // The caller keeps the returned step until the picker has closed, then checks its seen flag.
    // An ID that no row carries is not reported here: the current row stays where it was and
    // Return is still sent, so the test has to check which list was taken.
    return std::make_unique<TTestModalStep<TZephSelectPriceListF>>([id](TZephSelectPriceListF &picker) {
        for (int row = 0; row < picker.ListBox->count(); ++row)
            if (picker.ListBox->item(row)->data(Qt::UserRole).toInt() == id)
                picker.ListBox->setCurrentRow(row);
        QTest::keyClick(picker.ListBox, Qt::Key_Return);
    });
}

} // namespace

// One server, one database and one main form serve the whole run, while each test gets a new
// window and a new message recorder. Tests that change the database put the demo values back
// themselves, because later ones count on three lists, three priced types and the prices 150, 80
// and 200 in list 1. Qt Test runs the slots in the order of their declaration.
class TestListPrices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rowLook_data();
    void rowLook();
    void newWindowReadsNothingUntilAsked();
    void byTypeShowsTheTypeInEveryList();
    void toolbarInOrderWithItsKeys();
    void settingsComeBackUnread();
    void rowsOfUnpricedTypesAreGrey();
    void newListGetsItsRowsAndGoesWithThem();
    void typeGivenPricesGetsARowInEveryList();
    void typeGivenPricesByAUserWithoutPriceRights();
    void editedPricesAreStampedStoredAndSeenElsewhere();
    void typedPriceIsStoredAsShown_data();
    void typedPriceIsStoredAsShown();
    void rereadAsksBeforeLosingEdits();
    void newListSettlesUnsavedEdits_data();
    void newListSettlesUnsavedEdits();
    void copyKeepsPricesTheSourceLacks();
    void listInUseIsNotDeleted();
    void nameIsStoredExactly();
    void lockHeldElsewhereChangesNothing();
    void secretaryOnlyReads();

private:
    TVell_ListPriceF *open();
    TVell_ListPriceF *openOnList(int id);
    double price(int list, int type);
    int rowsOfList(int list);
    // A failed check inside this helper returns from the helper only; the calling test is marked
    // as failed but carries on with its next line.
    void setPrice(TVell_ListPriceF *window, int type, double value);
    void reloadCaches();

    // Declared first and so destroyed last, after the desks and the proxy that talk to its server.
    TTestOffice m_office;
    // In front of demo's workstation: what its windows send.
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestDesk> m_demo;
    // Connects straight to the office, so its traffic is not among the requests that the proxy
    // records.
    std::unique_ptr<TTestDesk> m_other;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

// Builds the shared setting in order of dependence: the server, then the second client, then the
// proxy, then demo's client behind the proxy, and the main form last. A failed check here makes Qt
// Test skip the tests.
void TestListPrices::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The program's cluster, on which the window publishes its notice.
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    m_other = std::make_unique<TTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_other->client.handNoticesSoon();
    // Only the second client gets these hooks here. They let its cached price lists follow what
    // demo stores, which editedPricesAreStampedStoredAndSeenElsewhere() waits for.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm);
    // The proxy has to be listening before demo's desk is made, since the desk is given the
    // proxy's port instead of the server's.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_demo = std::make_unique<TTestDesk>(m_proxy->port(), u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    // The program's level: every column of the field dictionary is shown.
    m_demo->client.info.Appl_Level = priceApplLevel;
    m_main = Test_ShowMainForm(1200, 800);
}

// Takes things down against the order of building: the main form goes while its desk still exists,
// the current desk is forgotten before the desks are destroyed, and the proxy outlives the client
// that connects through it.
void TestListPrices::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
    m_other.reset();
    m_proxy.reset();
}

void TestListPrices::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    // A new recorder for each test, so messages().at(0) is the first message of that test and no
    // queued answer is left from the one before.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Runs after failed tests too, so it has to cope with a window in any state. The "cancel" row of
// newListSettlesUnsavedEdits(), for one, arrives here with unsaved edits; immed_exit is therefore
// set before the window is closed.
void TestListPrices::cleanup()
{
    if (TOxalFormF *window = Find_WindowForm(TVell_ListPriceF::WindowKind, 1)) {
        window->immed_exit = true;
        window->CloseWindow();
    }
    // A deferred delete is only a posted event. It is delivered here so that the old window is
    // really gone before the next test opens one and looks it up by kind and number.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

// Opens the window by the program's own function and then finds it as number 1 of its kind. The
// result is null if no such window exists or if it is of another class.
TVell_ListPriceF *TestListPrices::open()
{
    Vell_ShowListPrices();
    return qobject_cast<TVell_ListPriceF *>(Find_WindowForm(TVell_ListPriceF::WindowKind, 1));
}

// Sets the kind of display and the list before reading, in that order. Both are set explicitly
// because a new window comes back with the kind and list of the last one, as
// settingsComeBackUnread() shows. An id of 0 means that no list is chosen.
TVell_ListPriceF *TestListPrices::openOnList(int id)
{
    TVell_ListPriceF *window = open();
    window->ApplyDispKind(TVell_ListPriceF::ByList);
    window->ShowList(id);
    window->Get_Data();
    return window;
}

// Asks the database itself and not the window or a client's cache, so it tells what is stored. It
// gives -1 unless there is exactly one row, which keeps a missing or doubled row apart from the
// price 0 that the rows of a new list start with.
double TestListPrices::price(int list, int type)
{
    const TOxalTableImage rows = m_office.query(
        u"select PRILIDET_VALUE from T_PRICELISTS_DET where PRILIDET_PRICELIST = ? and PRILIDET_ENTYPE = ?"_s,
        {list, type});
    return rows.rows.size() == 1 ? rows.rows.at(0).at(0).toDouble() : -1;
}

int TestListPrices::rowsOfList(int list)
{
    // A count(*) without grouping returns one row even when nothing matches, so the first cell can
    // be read without a check.
    return m_office.query(u"select count(*) from T_PRICELISTS_DET where PRILIDET_PRICELIST = ?"_s, {list})
        .rows.at(0)
        .at(0)
        .toInt();
}

// Types the price into the grid's cell of the type, as the user would.
void TestListPrices::setPrice(TVell_ListPriceF *window, int type, double value)
{
    // Columns are found by field name because their places differ with the kind of display. The
    // value is set through the view without an editor; typing by key is covered by
    // typedPriceIsStoredAsShown().
    TOxalGridDBTableView *view = window->View1;
    const int typeColumn = view->indexOfColumn(view->columnByFieldName(u"PRILIDET_ENTYPE"_s));
    const int priceColumn = view->indexOfColumn(view->columnByFieldName(u"PRILIDET_VALUE"_s));
    for (int row = 0; row < view->rowCount(); ++row)
        if (view->value(row, typeColumn).toInt() == type) {
            // Both checks matter: the cell has to be open for editing, which needs the list to be
            // in edit, and the view has to accept the value.
            QVERIFY(view->canEdit(row, priceColumn));
            QVERIFY(view->setValue(row, priceColumn, value));
            return;
        }
    QFAIL("no row of the type");
}

void TestListPrices::typedPriceIsStoredAsShown_data()
{
    // The columns and rows come from the shared amount-typing helpers; the test fetches typed,
    // shown and cents from them by name.
    Test_AddTypedAmountColumns();
    Test_AddTypedAmountRows();
}

// The price of a type is typed into its cell of the edited list and the list
// stored from the toolbar.
void TestListPrices::typedPriceIsStoredAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cents);
    // Kept so that the price can be put back after each data row, whatever was typed.
    const double before = price(1, priceHearing);
    TVell_ListPriceF *window = openOnList(1);
    // Clicks the button that the toolbar made for the action, instead of triggering the action, so
    // the path from the mouse is tested as well.
    QTest::mouseClick(window->Tools->widgetForAction(window->EditL), Qt::LeftButton);
    QTRY_VERIFY(window->View1->editing());
    TOxalGridDBTableView *view = window->View1;
    const int typeColumn = view->indexOfColumn(view->columnByFieldName(u"PRILIDET_ENTYPE"_s));
    int row = 0;
    while (row < view->rowCount() && view->value(row, typeColumn).toInt() != priceHearing)
        ++row;
    // The loop above stops at rowCount() when no row has the type; without this check the focus
    // would be set on a row that does not exist.
    QVERIFY(row < view->rowCount());
    view->setFocusedRow(row);
    view->setFocusedColumn(view->indexOfColumn(view->columnByFieldName(u"PRILIDET_VALUE"_s)));
    QLineEdit *editor = Test_TypeAmountInCell(view->table(), typed);
    QVERIFY(editor);
    // The editor's text is checked before Return, because Return ends the editing of the cell.
    QCOMPARE(editor->text(), shown);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(window->StoreL->isVisible());
    QTest::mouseClick(window->Tools->widgetForAction(window->StoreL), Qt::LeftButton);
    QTRY_VERIFY(!window->is_changed);
    // The stored price is read first, the old one is then written back, and only after that is the
    // result compared. A wrong amount thus fails its own data row without leaving its price to the
    // next.
    const double stored = price(1, priceHearing);
    m_office.execute(u"update T_PRICELISTS_DET set PRILIDET_VALUE = ? where PRILIDET_PRICELIST = 1 and PRILIDET_ENTYPE = ?"_s,
                     {before, priceHearing});
    // Compared in whole cents, because a decimal fraction such as 12.35 has no exact double: times
    // 100 and rounded it is 1235 whichever way the last bit falls.
    QCOMPARE(qRound(stored * 100), cents);
}

// Statements run through m_office bypass both clients, and each client keeps its price lists in
// its own globals, so both have to read them again after such a change.
void TestListPrices::reloadCaches()
{
    Vell_ReLoad_PriceLists(*m_demo->globals, m_demo->client.dm);
    Vell_ReLoad_PriceLists(*m_other->globals, m_other->client.dm);
}

void TestListPrices::rowLook_data()
{
    QTest::addColumn<bool>("priced");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    // An invalid QColor() as background means that the row asks for none of its own.
    QTest::newRow("priced") << true << false << true << QColor(Qt::black) << QColor();
    QTest::newRow("unpriced") << false << false << true << QColor(Qt::gray) << QColor();
    // Selection turns the colours round: the colour that the text had, black or gray, becomes the
    // background, and the text turns white. Unpriced rows so stay recognisable while selected.
    QTest::newRow("priced selected") << true << true << true << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("unpriced selected") << false << true << true << QColor(Qt::white) << QColor(Qt::gray);
    // In an inactive window the selected row gets black text on light gray instead of the white on
    // black of the active one.
    QTest::newRow("selected, window inactive") << true << true << false << QColor(Qt::black) << QColor(226, 226, 226);
}

void TestListPrices::rowLook()
{
    QFETCH(bool, priced);
    QFETCH(bool, selected);
    QFETCH(bool, active);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    const TVell_PriceRowLook look = Vell_PriceRowLook(priced, selected, active);
    QCOMPARE(look.text, text);
    QCOMPARE(look.background, background);
}

void TestListPrices::newWindowReadsNothingUntilAsked()
{
    TVell_ListPriceF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().trimmed(), u"Διαχείριση Τιμοκαταλόγων"_s);
    QVERIFY(!window->ListQ->isActive());
    QCOMPARE(window->View1->rowCount(), 0);
    QVERIFY(!window->StoreL->isVisible());
    QVERIFY(!window->DeleteListL->isEnabled());
    QVERIFY(window->NewListL->isEnabled());
    // Reading with no list chosen still opens the query: it brings no rows, but adds exactly one
    // entry to the SQL history.
    const qint32 historyBefore = Appl_Info->SQLDInfo->LastUsed();
    window->ReadL->trigger();
    QVERIFY(window->ListQ->isActive());
    QCOMPARE(window->View1->rowCount(), 0);
    QCOMPARE(Appl_Info->SQLDInfo->LastUsed(), historyBefore + 1);

    // The step has to exist before the click, because the picker is dealt with during the click;
    // the very next line already expects it to have been seen.
    auto step = pricePickList(1);
    QTest::mouseClick(window->ChoiceB, Qt::LeftButton);
    QVERIFY(step->seen);
    QCOMPARE(window->ShownPriceList(), 1);
    QCOMPARE(window->ChoiceB->text(), u"Τιμοκατάλογος ιδιωτών"_s);
    // One row for each priced type: 1001, 1002 and 1004. Type 1003 carries no prices and has no
    // row.
    QCOMPARE(window->View1->rowCount(), 3);
    QVERIFY(window->DeleteListL->isEnabled());
    QVERIFY(window->RenameListL->isEnabled());
    QVERIFY2(window->ListQ->SqlText().contains(u"and (PRILIDET_PRICELIST=1)"_s), qPrintable(window->ListQ->SqlText()));
    // With a single list shown, the list's column would say the same in every row, so it is left
    // out; the row's own ID is not made into a column either. byTypeShowsTheTypeInEveryList()
    // expects the list column to be there.
    QVERIFY(!window->View1->columnByFieldName(u"PRILIDET_PRICELIST"_s));
    QVERIFY(!window->View1->columnByFieldName(u"PRILIDET_ID"_s));
    QVERIFY2(Test_RawColumnHeadings(*window->View1).isEmpty(),
             qPrintable(Test_RawColumnHeadings(*window->View1).join(u", "_s)));
    TOxalGridColumn *full = window->View1->columnByFieldName(u"ENTYPEFULLDESCR"_s);
    QVERIFY(full);
    QCOMPARE(full->caption, u"Πλήρης Περιγραφή"_s);
    TOxalGridColumn *category = window->View1->columnByFieldName(u"LEV2CATEG"_s);
    QVERIFY(category);
    QCOMPARE(category->caption, u"Κατηγορία"_s);
    QVERIFY(category->sortByDisplayText);
    QString categoryText;
    // The field holds a code, while the cell shows its description. The expected text is taken
    // from the lookup itself, so the test does not depend on the wording.
    Get_ET_2ndLevelDescr(u"010070000000"_s, categoryText);
    const int categoryColumn = window->View1->indexOfColumn(category);
    QStringList shownCategories;
    for (int row = 0; row < 3; ++row)
        shownCategories << window->View1->displayText(row, categoryColumn);
    QVERIFY2(shownCategories.contains(categoryText), qPrintable(shownCategories.join(u'|')));
    TOxalGridColumn *priced = window->View1->columnByFieldName(u"HAS_PRLIST"_s);
    // The field stays in the view as data, but is neither shown nor offered to the user in the
    // column chooser.
    QVERIFY(priced && !priced->visible && !priced->offeredInChooser());
    const int fullColumn = window->View1->indexOfColumn(full);
    const int typeColumn = window->View1->indexOfColumn(window->View1->columnByFieldName(u"ID"_s));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(window->View1->displayText(row, fullColumn),
                 Get_ET_FullDescr(window->View1->value(row, typeColumn).toInt()));
}

void TestListPrices::byTypeShowsTheTypeInEveryList()
{
    TVell_ListPriceF *window = open();
    window->KindCB->setCurrentIndex(1);
    // Setting a combo box from code does not emit activated(), which Qt keeps for choices made by
    // the user, so the signal is emitted by hand.
    window->KindCB->activated(1);
    QCOMPARE(window->DispKind(), int(TVell_ListPriceF::ByType));
    QVERIFY(!window->NewListL->isEnabled());
    QVERIFY(!window->ListQ->isActive());
    // The chosen type is handed over in Var_Arr[0], which has to be filled before CallBack() is
    // called. The window then shows that type and reads at once, without ReadL.
    Appl_Info->Var_Arr[0] = priceHearing;
    window->CallBack(nullptr, 293, nullptr);
    QCOMPARE(window->ShownEnType(), priceHearing);
    QCOMPARE(window->ChoiceB->text(), Get_ET_FullDescr(priceHearing));
    // One row for each of the three price lists, as the display is now turned round: one type,
    // many lists.
    QCOMPARE(window->View1->rowCount(), 3);
    QVERIFY(window->View1->columnByFieldName(u"PRILIDET_PRICELIST"_s));
    QVERIFY2(Test_RawColumnHeadings(*window->View1).isEmpty(),
             qPrintable(Test_RawColumnHeadings(*window->View1).join(u", "_s)));
    QVERIFY(!window->View1->columnByFieldName(u"ENTYPEFULLDESCR"_s));
    QVERIFY(!window->View1->columnByFieldName(u"LEV2CATEG"_s));
}

void TestListPrices::toolbarInOrderWithItsKeys()
{
    TVell_ListPriceF *window = open();
    QStringList captions;
    for (const QAction *action : window->Tools->actions())
        captions << action->text();
    const QStringList expected = {u"Ανάγνωση Δεδομένων"_s,
                                  u"Διαγραφή Τιμοκαταλόγου"_s,
                                  u"Δημιουργία Νέου Τιμοκαταλόγου"_s,
                                  u"Μεταβολή Ονόματος Τιμοκαταλόγου"_s,
                                  u"Αντιγραφή των τιμών από Άλλο Τιμοκατάλογο"_s,
                                  u"Μεταβολή"_s,
                                  u"Καταχώρηση στην Βάση"_s,
                                  u"Κατάργηση Ομαδοποιήσεων"_s,
                                  u"Ανάπτυξη Όλων"_s,
                                  u"Σύμπτυξη Όλων"_s};
    QCOMPARE(captions.mid(0, expected.size()), expected);
    QCOMPARE(captions.last(), u"Έξοδος"_s);
    // Ten expected captions and two more make twelve actions: the export at index 10 and the exit,
    // checked above as the last, at index 11.
    QCOMPARE(captions.size(), expected.size() + 2); // and the grid export
    QCOMPARE(window->ReadL->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(window->StoreL->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(window->FlatL->shortcuts().size(), 2);
    QCOMPARE(window->ExitL->shortcut(), QKeySequence(Qt::Key_Escape));
}

void TestListPrices::settingsComeBackUnread()
{
    TVell_ListPriceF *window = openOnList(2);
    // Each kind of display keeps its grid settings in a file of its own, with 1 for lists and 2
    // for types, since the two show different columns.
    QVERIFY2(window->TheGridIniName.endsWith(u"PriceLists_1.dat"_s), qPrintable(window->TheGridIniName));
    window->CloseWindow();
    // The first window has to be gone before open() is called again, or the lookup could find the
    // old one and nothing would be shown about restored settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = open();
    QCOMPARE(window->DispKind(), int(TVell_ListPriceF::ByList));
    QCOMPARE(window->ShownPriceList(), 2);
    QCOMPARE(window->ChoiceB->text(), u"Τιμοκατάλογος εταιρειών"_s);
    // The list and its name are restored, but not its rows: reading still waits for the user.
    QVERIFY(!window->ListQ->isActive());
    window->ApplyDispKind(TVell_ListPriceF::ByType);
    QVERIFY2(window->TheGridIniName.endsWith(u"PriceLists_2.dat"_s), qPrintable(window->TheGridIniName));
}

void TestListPrices::rowsOfUnpricedTypesAreGrey()
{
    // Taking prices away from a type leaves its rows in the lists, so type 1002 is still read, now
    // as unpriced. The attribute is put back right after reading and before any check; the window
    // keeps the rows that it has read.
    m_office.execute(u"update T_ENTYPES set ET_NEWATTR = 0 where ET_ID = ?"_s, {priceFiling});
    TVell_ListPriceF *window = openOnList(1);
    m_office.execute(u"update T_ENTYPES set ET_NEWATTR = 2 where ET_ID = ?"_s, {priceFiling});
    TOxalGridDBTableView *view = window->View1;
    const int typeColumn = view->indexOfColumn(view->columnByFieldName(u"PRILIDET_ENTYPE"_s));
    TOxalGridColumn *priceColumn = view->columnByFieldName(u"PRILIDET_VALUE"_s);
    QVERIFY(priceColumn->onCustomDrawCell);
    for (int row = 0; row < view->rowCount(); ++row) {
        TOxalGridCellDraw cell;
        cell.row = row;
        // The handler must return false even though it has set the text colour: it changes how the
        // cell looks, and the answer is the same for gray and black rows.
        QVERIFY(!priceColumn->onCustomDrawCell(*priceColumn, cell));
        const bool filing = view->value(row, typeColumn).toInt() == priceFiling;
        QCOMPARE(cell.textColor, filing ? QColor(Qt::gray) : QColor(Qt::black));
    }
}

void TestListPrices::newListGetsItsRowsAndGoesWithThem()
{
    // gen_id with a step of 0 reads the generator without moving it. The new list is then expected
    // to get the next number, so nothing else may draw from this generator in between.
    const int generator =
        m_office.query(u"select gen_id(GEN_PRILI_ID, 0) from RDB$DATABASE"_s).rows.at(0).at(0).toInt();
    TVell_ListPriceF *window = openOnList(0);
    // Answers are queued before the action is triggered, because the message is answered while
    // trigger() is still running.
    m_messages->queueAnswer(2); // edit the new list
    auto typed = priceTypeName(u"Δοκιμαστικός"_s);
    window->NewListL->trigger();
    QVERIFY(typed->seen);
    const int id = generator + 1;
    QCOMPARE(m_messages->last().text, u"Θέλετε να επεξεργασθείτε τον νεοδημιουργηθέντα τιμοκατάλογο;"_s);
    QVERIFY(window->LockWritten);
    const TOxalTableImage list = m_office.query(
        u"select PRILI_DESCR, PRILI_USER_INS, PRILI_WHEN_LUPD from T_PRICELISTS where PRILI_ID = ?"_s, {id});
    QCOMPARE(list.rows.size(), 1);
    QCOMPARE(list.rows.at(0).at(0).toString(), u"Δοκιμαστικός"_s);
    QCOMPARE(list.rows.at(0).at(1).toInt(), User_Info->User_id);
    QCOMPARE(list.rows.at(0).at(2).toDateTime().date(), QDate(1900, 10, 1));
    QCOMPARE(rowsOfList(id), 3);
    // Zero here proves that the row exists, since price() gives -1 for a missing one. No client
    // inserted these rows; the test expects them from the database.
    for (const int type : {priceHearing, priceFiling, priceAppearance})
        QCOMPARE(price(id, type), 0.0);
    QCOMPARE(Get_PRILI_Descr(id), u"Δοκιμαστικός"_s);
    QCOMPARE(window->ShownPriceList(), id);
    QCOMPARE(window->View1->rowCount(), 3);

    m_messages->queueAnswer(2); // yes, delete it
    window->DeleteListL->trigger();
    QCOMPARE(m_messages->last().text, u"Η διαγραφή ολοκληρώθηκε κανονικά!"_s);
    QCOMPARE(m_office.query(u"select count(*) from T_PRICELISTS where PRILI_ID = ?"_s, {id}).rows.at(0).at(0).toInt(),
             0);
    QCOMPARE(rowsOfList(id), 0);
    QCOMPARE(window->ShownPriceList(), 0);
    QCOMPARE(window->View1->rowCount(), 0);
    // The picker no longer offers it.
    QStringList offered;
    // Collects the names on offer and leaves with Escape, so the pick below has to come back as
    // -1, the value for nothing chosen.
    TTestModalStep<TZephSelectPriceListF> step([&offered](TZephSelectPriceListF &picker) {
        for (int row = 0; row < picker.ListBox->count(); ++row)
            offered << picker.ListBox->item(row)->text();
        QTest::keyClick(picker.ListBox, Qt::Key_Escape);
    });
    QCOMPARE(Vell_PickPriceList(QPoint(10, 10), 0), -1);
    QCOMPARE(offered.size(), 3);
    QVERIFY(!offered.join(u'|').contains(u"Δοκιμαστικός"_s));
    window->immed_exit = true;
    window->CloseWindow();
    reloadCaches();
}

void TestListPrices::typeGivenPricesGetsARowInEveryList()
{
    // Only lists with an ID above 0 are counted, as these are the ones expected to get a row for
    // the type.
    const int lists = m_office.query(u"select count(*) from T_PRICELISTS where PRILI_ID > 0"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"update T_ENTYPES set ET_NEWATTR = 2 where ET_ID = ?"_s, {priceServing});
    const int rows = m_office.query(u"select count(*) from T_PRICELISTS_DET where PRILIDET_ENTYPE = ?"_s,
                                    {priceServing}).rows.at(0).at(0).toInt();
    // Set again, it makes no second row.
    m_office.execute(u"update T_ENTYPES set ET_NEWATTR = 2, ET_LEKT = ET_LEKT where ET_ID = ?"_s, {priceServing});
    const int again = m_office.query(u"select count(*) from T_PRICELISTS_DET where PRILIDET_ENTYPE = ?"_s,
                                     {priceServing}).rows.at(0).at(0).toInt();
    // The type is made unpriced again and its rows are deleted before anything is compared, so a
    // failed comparison does not leave a fourth priced type to the other tests.
    m_office.execute(u"update T_ENTYPES set ET_NEWATTR = 0 where ET_ID = ?"_s, {priceServing});
    m_office.execute(u"delete from T_PRICELISTS_DET where PRILIDET_ENTYPE = ?"_s, {priceServing});
    QCOMPARE(rows, lists);
    QCOMPARE(again, lists);
}

// A secretary who may edit the action types but not the price lists still
// gets the rows made: the trigger holds the rights it needs.
void TestListPrices::typeGivenPricesByAUserWithoutPriceRights()
{
    constexpr int actionTypesSelection = 16;
    int sofiaID = 0;
    {
        TTestDesk sofia(m_office, u"PC-SOFIA"_s);
        QVERIFY(sofia.logIn(u"SOFIA"_s, TTestOffice::demoPassword()));
        sofiaID = sofia.client.user.User_id;
        // Demo becomes the current desk again before this one is destroyed at the end of the
        // block, so that the current desk is never one that no longer exists.
        m_demo->makeCurrent();
    }
    // Grants query and update on this selection but neither insert nor delete, and adds nothing
    // for the price lists.
    m_office.execute(u"insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, "
                     u"USE_I_UPDATE, USE_I_DELETE) values (gen_id(GEN_USE_ID, 1), ?, ?, 1, 0, 1, 0)"_s,
                     {sofiaID, actionTypesSelection});
    bool updated = false;
    {
        TTestDesk sofia(m_office, u"PC-SOFIA"_s);
        QVERIFY(sofia.logIn(u"SOFIA"_s, TTestOffice::demoPassword()));
        // Declared after the desk and so destroyed before it, as the statement works over that
        // desk's connection.
        TOxalKbmClientQuery statement;
        sofia.client.dm.Assign_Queries({&statement});
        statement.setSQL(u"update T_ENTYPES set ET_NEWATTR = 2 where ET_ID = ?"_s);
        statement.setParams({priceServing});
        // A refusal by the server is not allowed to leave the test here: updated stays false, the
        // rows and the right are cleaned up first, and the check after that reports it.
        try {
            updated = statement.ExecSQL() == 1;
        } catch (const std::exception &) {
        }
        m_demo->makeCurrent();
    }
    const int rows = m_office.query(u"select count(*) from T_PRICELISTS_DET where PRILIDET_ENTYPE = ?"_s,
                                    {priceServing}).rows.at(0).at(0).toInt();
    m_office.execute(u"update T_ENTYPES set ET_NEWATTR = 0 where ET_ID = ?"_s, {priceServing});
    m_office.execute(u"delete from T_PRICELISTS_DET where PRILIDET_ENTYPE = ?"_s, {priceServing});
    m_office.execute(u"delete from T_USER_SELECTIONS where USE_USER_ID = ? and USE_SEL_ID = ?"_s,
                     {sofiaID, actionTypesSelection});
    QVERIFY(updated);
    QCOMPARE(rows, 3);
}

void TestListPrices::editedPricesAreStampedStoredAndSeenElsewhere()
{
    TVell_ListPriceF *window = openOnList(1);
    QVERIFY(!window->View1->editing());
    window->EditL->trigger();
    QVERIFY(window->LockWritten);
    QVERIFY(!window->EditL->isEnabled());
    QVERIFY(window->View1->editing());
    const int typeColumn = window->View1->indexOfColumn(window->View1->columnByFieldName(u"PRILIDET_ENTYPE"_s));
    QVERIFY(!window->View1->canEdit(0, typeColumn));
    setPrice(window, priceHearing, 175);
    setPrice(window, priceFiling, 95.5);
    setPrice(window, priceAppearance, 210);
    QVERIFY(window->is_changed);
    QVERIFY(window->StoreL->isVisible());
    // Edits live in the window until they are stored; the database still has the old price.
    QCOMPARE(price(1, priceHearing), 150.0);
    // Forgets the requests of reading and locking, so that the counts below cover the storing
    // alone. Three changed prices have to travel in a single Resolve request.
    m_proxy->clear();
    window->StoreL->trigger();
    QCOMPARE(m_proxy->requests().size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    QVERIFY(!window->is_changed);
    QVERIFY(!window->StoreL->isVisible());
    const TOxalTableImage stored = m_office.query(
        u"select PRILIDET_ENTYPE, PRILIDET_VALUE, PRILIDET_USER_UPD, PRILIDET_WHEN_LUPD from T_PRICELISTS_DET "
        u"where PRILIDET_PRICELIST = 1 order by PRILIDET_ENTYPE"_s);
    QCOMPARE(stored.rows.size(), 3);
    // In the order of the query above, by type: 1001 at 175, 1002 at 95.5 and 1004 at 210.
    const QList<double> prices = {175, 95.5, 210};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(stored.rows.at(row).at(1).toDouble(), prices.at(row));
        QCOMPARE(stored.rows.at(row).at(2).toInt(), User_Info->User_id);
        QCOMPARE(stored.rows.at(row).at(3).toDateTime(), QDateTime(QDate(1900, 10, 1), QTime(0, 0)));
    }

    // Counted after storing and before closing, so the message waited for below is one that
    // arrives from here on.
    const int before = m_other->client.dm.messageSubjects().size();
    window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TVell_ListPriceF::WindowKind, 1));
    // Getting the lock again shows that closing the window has let it go. It is released at once,
    // because a later test needs it free for the other client.
    QCOMPARE(m_demo->client.dm.Lock_OneLogicTable(TVell_ListPriceF::LogicTable), 1);
    m_demo->client.dm.Release_OneLogicTable(TVell_ListPriceF::LogicTable);
    QVERIFY(m_other->client.dm.waitForMessages(before + 1));
    m_other->makeCurrent();
    // The lookup answers for the current desk, hence the switch before it. The message having
    // arrived does not mean that the cache is already reloaded, so the value is polled for up to a
    // minute.
    QTRY_COMPARE_WITH_TIMEOUT(Get_CustomerPriceListValue(1, priceHearing), 175.0, 60000);
    QCOMPARE(Get_CustomerPriceListValue(1, priceFiling), 95.5);
    m_demo->makeCurrent();
    m_office.execute(u"update T_PRICELISTS_DET set PRILIDET_VALUE = "
                     u"decode(PRILIDET_ENTYPE, 1001, 150, 1002, 80, 1004, 200) where PRILIDET_PRICELIST = 1"_s);
    reloadCaches();
}

void TestListPrices::rereadAsksBeforeLosingEdits()
{
    TVell_ListPriceF *window = openOnList(1);
    window->EditL->trigger();
    setPrice(window, priceHearing, 999);
    // Answers count the buttons from 1, while the recorder's list of buttons starts at 0: answer 2
    // is the button at(1). The first answer keeps the edits, the second lets them go and reads
    // again.
    m_messages->queueAnswer(1); // Άκυρο
    window->ReadL->trigger();
    QVERIFY(m_messages->last().text.startsWith(u"Έχετε προβεί σε αλλαγές στην Βάση"_s));
    QCOMPARE(m_messages->last().buttons.at(1), u"Ναι, Θέλω την ακύρωση των αλλαγών!"_s);
    QVERIFY(window->is_changed);
    m_messages->queueAnswer(2);
    window->ReadL->trigger();
    QVERIFY(!window->is_changed);
    QVERIFY(!window->StoreL->isVisible());
    const int typeColumn = window->View1->indexOfColumn(window->View1->columnByFieldName(u"PRILIDET_ENTYPE"_s));
    const int priceColumn = window->View1->indexOfColumn(window->View1->columnByFieldName(u"PRILIDET_VALUE"_s));
    for (int row = 0; row < window->View1->rowCount(); ++row)
        if (window->View1->value(row, typeColumn).toInt() == priceHearing)
            QCOMPARE(window->View1->value(row, priceColumn).toDouble(), 150.0);
    QCOMPARE(price(1, priceHearing), 150.0);
}

void TestListPrices::newListSettlesUnsavedEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("stored");
    // The three answers and what each leaves behind. Cancelling stops before the name dialog and
    // keeps the edit in the window; the other two go on to the dialog with nothing unsaved, and
    // only the last one changes the stored price to 321.
    QTest::newRow("cancel") << 1 << false << true << 150.0;
    QTest::newRow("let them go") << 2 << true << false << 150.0;
    QTest::newRow("store them") << 3 << true << false << 321.0;
}

// The name dialog, cancelled here, comes only after the edits are settled.
void TestListPrices::newListSettlesUnsavedEdits()
{
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, changed);
    QFETCH(double, stored);
    TVell_ListPriceF *window = openOnList(1);
    window->EditL->trigger();
    setPrice(window, priceHearing, 321);
    m_messages->queueAnswer(answer);
    // Closes the name dialog without giving a name, so no list may be made; the count further down
    // has to stay at three.
    TTestModalStep<TSimpleInputForm> dialog([](TSimpleInputForm &shown) { shown.CloseWindow(); });
    window->NewListL->trigger();
    QCOMPARE(m_messages->messages().at(0).buttons,
             QStringList({u"Ά&κυρο"_s, u"Ας χαθούν!"_s, u"Να καταγραφούν"_s}));
    QCOMPARE(dialog.seen, asked);
    QCOMPARE(window->is_changed, changed);
    QCOMPARE(price(1, priceHearing), stored);
    QCOMPARE(m_office.query(u"select count(*) from T_PRICELISTS"_s).rows.at(0).at(0).toInt(), 3);
    // Needed after the row that stores 321, and without effect after the other two.
    m_office.execute(u"update T_PRICELISTS_DET set PRILIDET_VALUE = 150 where PRILIDET_PRICELIST = 1 "
                     u"and PRILIDET_ENTYPE = ?"_s, {priceHearing});
}

void TestListPrices::copyKeepsPricesTheSourceLacks()
{
    // Gives the source list prices that are easy to tell apart: 1001 - 1000 = 1 and 1002 - 1000 =
    // 2. The row of type 1004 is then removed, so the source has no price at all for it.
    m_office.execute(u"update T_PRICELISTS_DET set PRILIDET_VALUE = PRILIDET_ENTYPE - 1000 where PRILIDET_PRICELIST = 3"_s);
    m_office.execute(u"delete from T_PRICELISTS_DET where PRILIDET_PRICELIST = 3 and PRILIDET_ENTYPE = ?"_s,
                     {priceAppearance});
    TVell_ListPriceF *window = openOnList(1);
    QVERIFY(!window->IsInEdit);
    auto step = pricePickList(3);
    // Started on a list that is not in edit: the copy itself has to put the window in edit and
    // mark it as changed.
    window->CopyPricesL->trigger();
    QVERIFY(step->seen);
    QVERIFY(window->IsInEdit);
    QVERIFY(window->is_changed);
    QVERIFY(window->StoreL->isVisible());
    QCOMPARE(price(1, priceHearing), 150.0);
    window->StoreL->trigger();
    // Types 1001 and 1002 take the 1 and 2 of the source. Type 1004 keeps its own 200, because a
    // row missing in the source must not be copied as zero.
    QCOMPARE(price(1, priceHearing), 1.0);
    QCOMPARE(price(1, priceFiling), 2.0);
    QCOMPARE(price(1, priceAppearance), 200.0);
    QCOMPARE(m_office.query(u"select PRILIDET_USER_UPD from T_PRICELISTS_DET where PRILIDET_PRICELIST = 1 "
                            u"and PRILIDET_ENTYPE = ?"_s, {priceHearing}).rows.at(0).at(0).toInt(),
             User_Info->User_id);
    m_office.execute(u"update T_PRICELISTS_DET set PRILIDET_VALUE = "
                     u"decode(PRILIDET_ENTYPE, 1001, 150, 1002, 80, 1004, 200) where PRILIDET_PRICELIST = 1"_s);
    m_office.execute(u"update T_PRICELISTS_DET set PRILIDET_VALUE = 0 where PRILIDET_PRICELIST = 3"_s);
    // The row deleted at the start is made anew with the next ID of the generator, so list 3 again
    // has a row for each priced type.
    m_office.execute(u"insert into T_PRICELISTS_DET (PRILIDET_ID, PRILIDET_PRICELIST, PRILIDET_ENTYPE, PRILIDET_VALUE) "
                     u"values (gen_id(GEN_PRILIDET_ID, 1), 3, ?, 0)"_s, {priceAppearance});
}

void TestListPrices::listInUseIsNotDeleted()
{
    // Inserted straight into the table, and still the list has its three rows further down: they
    // come from the database and not from the window.
    m_office.execute(u"insert into T_PRICELISTS (PRILI_ID, PRILI_DESCR) values (50, 'Χρησιμοποιούμενος')"_s);
    // Remembers which lists the three customers had, to give each one its own back.
    const TOxalTableImage kept = m_office.query(u"select SY_ID, SY_PRICELIST from T_SYNALL where SY_ID in (1, 2, 5)"_s);
    m_office.execute(u"update T_SYNALL set SY_PRICELIST = 50 where SY_ID in (1, 2, 5)"_s);
    reloadCaches();
    TVell_ListPriceF *window = openOnList(50);
    m_messages->queueAnswer(2);
    window->DeleteListL->trigger();
    // Two messages come for one queued answer: the question, which is the first, and the refusal,
    // which is the last and names the number of customers using the list.
    QCOMPARE(m_messages->messages().at(0).text,
             u"Πρόκειται να διαγράψετε τον τιμοκατάλογο:<br><b>Χρησιμοποιούμενος</b><br>Είσθε σίγουροι;"_s);
    QCOMPARE(m_messages->last().text, u"Αδύνατη η διαγραφή: Ο τιμοκατάλογος χρησιμοποιείται από 3 πελάτες!"_s);
    QCOMPARE(m_messages->last().escButton, 0);
    QCOMPARE(rowsOfList(50), 3);
    QCOMPARE(window->ShownPriceList(), 50);
    QCOMPARE(Get_PRILI_Descr(50), u"Χρησιμοποιούμενος"_s);
    // The customers get their old lists back before list 50 is deleted, so that none of them still
    // points to it.
    for (const QList<QVariant> &row : kept.rows)
        m_office.execute(u"update T_SYNALL set SY_PRICELIST = ? where SY_ID = ?"_s, {row.at(1), row.at(0)});
    m_office.execute(u"delete from T_PRICELISTS where PRILI_ID = 50"_s);
    reloadCaches();
}

void TestListPrices::nameIsStoredExactly()
{
    // The apostrophe and the semicolon would end the text or the statement if the name were pasted
    // into the SQL, so the name shows whether it is passed on unchanged.
    const QString name = u"Ο'Νιλ; Α.Ε."_s;
    TVell_ListPriceF *window = openOnList(3);
    auto typed = priceTypeName(name);
    window->RenameListL->trigger();
    QVERIFY(typed->seen);
    QCOMPARE(m_office.query(u"select PRILI_DESCR from T_PRICELISTS where PRILI_ID = 3"_s).rows.at(0).at(0).toString(),
             name);
    QCOMPARE(Get_PRILI_Descr(3), name);
    QCOMPARE(window->ChoiceB->text(), name);
    m_office.execute(u"update T_PRICELISTS set PRILI_DESCR = 'Ειδικός τιμοκατάλογος' where PRILI_ID = 3"_s);
    reloadCaches();
}

void TestListPrices::lockHeldElsewhereChangesNothing()
{
    TVell_ListPriceF *window = openOnList(1);
    // The lock is taken as the other client, and demo is made current again before the window
    // acts, so that the window asks for it as demo.
    m_other->makeCurrent();
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TVell_ListPriceF::LogicTable), 1);
    m_demo->makeCurrent();
    Appl_Info->MainForm = m_main.get();
    QString text;
    // Reads the labels while the dialog is open, since they are gone once it is closed, and then
    // closes it so that the test can go on.
    TTestModalStep<TOxalOneLockF> holder([&text](TOxalOneLockF &shown) {
        for (const QLabel *label : shown.findChildren<QLabel *>())
            text += label->text() + u'\n';
        shown.CloseWindow();
    });
    window->EditL->trigger();
    QTRY_VERIFY(holder.seen);
    QVERIFY2(text.contains(u"Η επεξεργασία ξεκίνησε"_s), qPrintable(text));
    // A refused lock has to leave the window as it was: not in edit, and with EditL still enabled
    // for another try.
    QVERIFY(!window->LockWritten);
    QVERIFY(!window->IsInEdit);
    QVERIFY(window->EditL->isEnabled());
    QVERIFY(!window->View1->editing());
    // Released by the client that took it, and demo is made current again for the tests that
    // follow.
    m_other->makeCurrent();
    m_other->client.dm.Release_OneLogicTable(TVell_ListPriceF::LogicTable);
    m_demo->makeCurrent();
}

void TestListPrices::secretaryOnlyReads()
{
    TTestDesk sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(sofia.logIn(u"SOFIA"_s, TTestOffice::demoPassword()));
    sofia.client.info.Appl_Level = priceApplLevel;
    // init() has prepared the main form for demo; this prepares it again for the secretary, so the
    // window opened next works with her rights.
    Test_BeginWindowTest(sofia, *m_main);
    TVell_ListPriceF *window = openOnList(1);
    QCOMPARE(window->View1->rowCount(), 3);
    for (QAction *action : {window->EditL, window->NewListL, window->RenameListL, window->CopyPricesL,
                            window->DeleteListL})
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    // The window is closed and deleted here and not left to cleanup(), because the desk that it
    // works on is destroyed when this function returns. Demo is made current for the same reason.
    window->immed_exit = true;
    window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_demo->makeCurrent();
}

// Makes the application object and runs the slots. The moc output is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestListPrices)
#include "tst_ListPrices.moc"
