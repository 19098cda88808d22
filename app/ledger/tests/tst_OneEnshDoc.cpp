// The card of a stamp purchase on the offscreen platform against a real
// server of the demo office: a new purchase with its lines picked through the
// stamp-type picker and stored in one go, the checks that refuse a store,
// the deletion that takes the lines out of the stock, the secretary's lack
// of the delete right and the record lock while the card is edited.

#include <Tavrion_AmountTyping.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridSummary.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_Menus.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_LedgerKinds.h>
#include <Vell_OneEnshDoc.h>
#include <Vell_Routes.h>
#include <Vell_SelectEnshType.h>
#include <Vell_SetupDocuments.h>
#include <Vell_SetupLedger.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Both ids are set by initTestCase when it inserts the types, so the tests can name them without a
// lookup. They have to be free in the demo office, because the insert gives them explicitly.
constexpr int docTypeTenth = 95; // worth 0.10, not exact in binary
constexpr int docTypeStamp = 96; // worth 2.50

// The purchase card opened last, whatever its key.
TOneEnshDocF *newestPurchaseCard()
{
    // Searches by kind, since a new card has no stored key to be found under. The null result for
    // an empty list is also what ends the loop in cleanup.
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(VellKind_OneEnshmaDoc, cards);
    return cards.isEmpty() ? nullptr : qobject_cast<TOneEnshDocF *>(cards.constLast());
}

} // namespace

// The office and the desk live for the whole run, while the recorder of messages is renewed around
// each test. Purchases stored by one test stay in the database for the next, so the tests compare
// counts and stock before and after a step instead of expecting absolute numbers.
class TestOneEnshDoc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around each data row as well, so a row never meets the card of
    // the row before it.
    void init();
    void cleanup();

    void newPurchaseIsStoredInOneGo();
    void typedPiecesAreStoredAsShown_data();
    void typedPiecesAreStoredAsShown();
    void newPurchaseConcernsTheWholeOffice();
    void changedTypeTakesItsValue();
    void linesFollowTheRightOfTheirPurchase_data();
    void linesFollowTheRightOfTheirPurchase();
    void refusedStoreWritesNothing_data();
    void refusedStoreWritesNothing();
    void deletionTakesTheLinesOutOfTheStock();
    void secretaryOnlyBuys();
    void editedPurchaseIsLockedForOthers();

private:
    TOneEnshDocF *openNew();
    TOneEnshDocF *openStored(int id);
    // Appends a line of the type through the card's stamp-type picker.
    void pickLine(TOneEnshDocF *card, int type, int pieces);
    // The row is a zero-based position in the lines dataset, not a key.
    void setPieces(TOneEnshDocF *card, int row, int pieces);
    int purchases();
    int storedPurchase();
    int giorgos();

    // Declared before the desk, which is built on it, so that it is also destroyed after it.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestOneEnshDoc::initTestCase()
{
    // A failure here makes Qt Test skip all the tests, so none of them runs without a server.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The values travel as text and are cast by the server, so 0.10 reaches the numeric(15,2)
    // column as an exact decimal and not as the nearest double.
    for (auto [id, value] : {std::pair{docTypeTenth, u"0.10"_s}, std::pair{docTypeStamp, u"2.50"_s}})
        m_office.execute(u"insert into T_ENSHMA_TYPES (ENSHTY_ID, ENSHTY_CATEG, ENSHTY_DESCR, ENSHTY_VALUE) "
                         "values (?, 1, 'Δοκιμαστικό', cast(? as numeric(15,2)))"_s,
                         {id, value});
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The program's own level, which shows every column of the lines.
    m_desk->info.Appl_Level = 600;
    // This is the registry whose Ledger route openNew runs.
    Vell_SetupDocuments(*m_desk->info.Registry);
    Vell_SetupLedger(*m_desk->info.Registry);
}

void TestOneEnshDoc::cleanupTestCase()
{
    // Ends the desk while the office it was built on still exists.
    m_desk.reset();
}

void TestOneEnshDoc::init()
{
    Init_GlWindArray();
    // Two tests log in a second workstation, so each test begins by making the desk the current
    // one again.
    m_desk->makeCurrent();
    // A fresh recorder lets a test expect zero messages, or read message 0 as its own first one.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestOneEnshDoc::cleanup()
{
    // Also closes the cards of a test that failed, since a failed check returns early and leaves
    // its card open.
    while (TOxalFormF *open = newestPurchaseCard()) {
        open->immed_exit = true;
        open->CloseWindow();
        // No event loop is running here to carry out deferred deletions, so they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Released after the cards, so that a message raised while they close still finds the
    // recorder.
    m_messages.reset();
}

TOneEnshDocF *TestOneEnshDoc::openNew()
{
    // Goes through the registered route with -1 in the place of a key. The card can't be looked up
    // by id afterwards, hence the search for the newest one.
    m_desk->info.Registry->Routes.Ledger.Vell_ShowOneEnshmaDoc.Run(u"Νέα Αγορά"_s, -1);
    return newestPurchaseCard();
}

TOneEnshDocF *TestOneEnshDoc::openStored(int id)
{
    Vell_ShowOneEnshmaDoc(id);
    // Null when no window is registered under this key, which the tests check before they use the
    // card.
    return qobject_cast<TOneEnshDocF *>(Find_WindowForm(VellKind_OneEnshmaDoc, id));
}

// The checks in this helper return from the helper alone: after a failure the calling test is
// marked as failed but runs on.
void TestOneEnshDoc::pickLine(TOneEnshDocF *card, int type, int pieces)
{
    card->NewLineL->trigger();
    auto *picker = qobject_cast<TSelEnshTypeF *>(Find_WindowForm(TSelEnshTypeF::WindowKind, 0));
    QVERIFY(picker);
    QCOMPARE(picker->BasCaption(), u"Επιλογή Είδους Ενσήμου..."_s);
    // Puts the picker on the row of the wanted type, which is the row the selection then takes.
    QVERIFY(picker->VT->locate(u"ENSHTY_ID"_s, type));
    picker->DoSelectLExecute();
    // The picker must be gone before the next call, which looks for its own picker under the same
    // kind and key 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(TSelEnshTypeF::WindowKind, 0));
    // The picked line is appended at the end, so the last record is the new one.
    card->LinesQ->last();
    QCOMPARE(card->LinesQ->fieldByName(u"ENSHMOVE_ENSHTYPE"_s).asInteger(), type);
    // An unsaved line carries a negative provisional key. The keys checked after a store in
    // newPurchaseIsStoredInOneGo come from the range of the generator.
    QVERIFY(card->LinesQ->fieldByName(u"ENSHMOVE_ID"_s).asInteger() < 0);
    setPieces(card, card->LinesQ->recordCount() - 1, pieces);
}

void TestOneEnshDoc::setPieces(TOneEnshDocF *card, int row, int pieces)
{
    card->LinesQ->setPosition(row);
    // Writes through the dataset and not through the grid. AMOUNT is read by the tests after the
    // post, when it follows the new pieces.
    card->LinesQ->edit();
    card->LinesQ->fieldByName(u"ENSHMOVE_PIECES"_s).setInteger(pieces);
    QVERIFY(card->LinesQ->post());
}

int TestOneEnshDoc::purchases()
{
    return m_office.query(u"select count(*) from T_ENSH_DOCS"_s).rows.at(0).at(0).toInt();
}

int TestOneEnshDoc::giorgos()
{
    // An unknown user gives 0 through the defaults of value(), the same number a card holds when
    // no user is chosen.
    const TOxalTableImage user = m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {u"GIORGOS"_s});
    return user.rows.value(0).value(0).toInt();
}

// A purchase of 4 pieces at 2.50, stored through the card.
int TestOneEnshDoc::storedPurchase()
{
    TOneEnshDocF *card = openNew();
    // The checking macros expand to a plain return and can't be used in a function that returns
    // int, so failure is reported as -1 and the callers test for id > 0.
    if (!card)
        return -1;
    card->NumE->setText(u"7/2026"_s);
    card->DescrE->setText(u"Αγορά"_s);
    pickLine(card, docTypeStamp, 4);
    card->DoStoreRecLExecute();
    // Update_res is 1 after a successful store, and rec_id then holds the key the purchase was
    // given.
    const int id = card->Update_res == 1 ? card->rec_id.toInt() : -1;
    // A stored card stays open with its record locked. It is closed here so that openStored loads
    // the purchase anew and editedPurchaseIsLockedForOthers can take the lock from another
    // workstation.
    card->immed_exit = true;
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return id;
}

// A new purchase concerns the whole office until a user is chosen, and its
// button says so with the "Μ.Ο." its label promises.
void TestOneEnshDoc::newPurchaseConcernsTheWholeOffice()
{
    TOneEnshDocF *card = openNew();
    QVERIFY(card);
    QCOMPARE(card->UserB->IntValue, 0);
    QCOMPARE(card->UserB->text(), u"Μ.Ο."_s);
}

void TestOneEnshDoc::newPurchaseIsStoredInOneGo()
{
    TOneEnshDocF *card = openNew();
    QVERIFY(card);
    QVERIFY(card->isVisible());
    QCOMPARE(card->BasCaption(), u"Νέα Αγορά Ενσήμων"_s);
    // Focus arrives through the event loop, so the check retries instead of looking once.
    QTRY_COMPARE(QApplication::focusWidget(), card->DateE);
    QVERIFY(!card->DateE->isReadOnly());
    QVERIFY(card->NewLineL->isEnabled());
    QCOMPARE(card->LinesView->columnByFieldName(u"ENSHMOVE_PIECES"_s)->caption, u"Τεμ."_s);
    QCOMPARE(card->LinesView->columnByFieldName(u"AMOUNT"_s)->caption, u"Σύνολο"_s);
    QVERIFY2(Test_RawColumnHeadings(*card->LinesView).isEmpty(),
             qPrintable(Test_RawColumnHeadings(*card->LinesView).join(u", "_s)));
    QStringList formats;
    // Pairs each footer sum with its field, which catches a format that ended up on the wrong
    // column: pieces are whole, amounts have two decimals.
    for (const TOxalGridSummaryItem &item : card->LinesView->footerSummaryItems())
        formats << card->LinesView->column(item.column)->fieldName + u'|' + item.format;
    QCOMPARE(formats, (QStringList{u"ENSHMOVE_PIECES|###0"_s, u"AMOUNT|#,##0.00"_s}));
    // A column may be absent or merely invisible; both keep these internal fields from the user.
    for (const char *hidden : {"ENSHMOVE_DOC", "ENSHMOVE_ENID", "ENSHMOVE_ENTABLE", "ENSHMOVE_INOUT", "ENSHMOVE_USER"}) {
        const TOxalGridColumn *column = card->LinesView->columnByFieldName(QString::fromLatin1(hidden));
        QVERIFY2(!column || !column->visible, hidden);
    }
    // Collects the columns open to typing. The type and the pieces are entered, while the value
    // and the amount follow from them.
    QStringList editable;
    for (int i = 0; i < card->LinesView->columnCount(); ++i)
        if (card->LinesView->column(i)->editing)
            editable << card->LinesView->column(i)->fieldName;
    QCOMPARE(editable, (QStringList{u"ENSHMOVE_ENSHTYPE"_s, u"ENSHMOVE_PIECES"_s}));

    // The blanks around the number are intended: the caption and the stored row are both expected
    // to hold 15/2026 without them.
    card->NumE->setText(u" 15/2026 "_s);
    card->DescrE->setText(u"Γραμματεία"_s);
    // Stands in for the user picker: the id of the chosen user is put in Var_Arr[0] and the card
    // is told that the picker has answered. The same id is later expected in the purchase and in
    // both its lines.
    Appl_Info->Var_Arr[0] = giorgos();
    card->CallBack(nullptr, TOneEnshDocF::UserPickerAnswer, nullptr);
    pickLine(card, docTypeStamp, 10);
    pickLine(card, docTypeTenth, 3);
    const int second = card->LinesQ->position();
    QCOMPARE(card->LinesQ->fieldByName(u"AMOUNT"_s).asFloat(), 0.3);
    // Changes a line that was already posted, so the amount must be worked out again: 3 x 0.10 =
    // 0.30 becomes 7 x 0.10 = 0.70.
    setPieces(card, second, 7);
    QCOMPARE(card->LinesQ->fieldByName(u"AMOUNT"_s).asFloat(), 0.7);
    const int before = purchases();
    card->DoStoreRecLExecute();
    QCOMPARE(card->Update_res, 1);
    QCOMPARE(m_messages->count(), 0);
    const int id = card->rec_id.toInt();
    QVERIFY(id > 0);
    QCOMPARE(purchases(), before + 1);
    QCOMPARE(card->BasCaption(), u"[%1] Αγορά Ενσήμων Νο 15/2026"_s.arg(id));
    // The open card is now found under its real key, so opening this purchase by id would meet the
    // same window.
    QCOMPARE(Find_WindowForm(VellKind_OneEnshmaDoc, id), card);
    // The total is compared as text to see the exact decimal the server holds: 10 x 2.50 + 7 x
    // 0.10 = 25.70. The user the purchase concerns and the user who entered it are separate
    // columns and differ in source here.
    const TOxalTableImage doc = m_office.query(
        u"select cast(ENSHDOC_TOTAL as varchar(20)), ENSHDOC_NUM, ENSHDOC_USER, ENSHDOC_USER_INS from T_ENSH_DOCS "
        "where ENSHDOC_ID = ?"_s, {id});
    QCOMPARE(doc.rows.at(0), (QList<QVariant>{u"25.70"_s, u"15/2026"_s, giorgos(), User_Info->User_id}));
    // Purchased lines come in with ENSHMOVE_INOUT 1 and are tied to no action, hence the two
    // zeros. Ordering by key gives back the order in which they were picked.
    const TOxalTableImage lines = m_office.query(
        u"select ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, ENSHMOVE_INOUT, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_USER "
        "from T_ENSH_MOVES where ENSHMOVE_DOC = ? order by ENSHMOVE_ID"_s, {id});
    QCOMPARE(lines.rows, (QList<QList<QVariant>>{{docTypeStamp, 10, 1, 0, 0, giorgos()},
                                                 {docTypeTenth, 7, 1, 0, 0, giorgos()}}));
    // With two lines a difference of 1 means consecutive keys. gen_id with step 0 reads the
    // generator without advancing it; a key above its value would collide with a later draw.
    const TOxalTableImage keys = m_office.query(
        u"select max(ENSHMOVE_ID) - min(ENSHMOVE_ID), max(ENSHMOVE_ID) <= gen_id(GEN_ENSHMOVE_ID, 0) from T_ENSH_MOVES "
        "where ENSHMOVE_DOC = ?"_s, {id});
    QCOMPARE(keys.rows.at(0), (QList<QVariant>{1, true}));
    // Continued as the stored purchase, read back with its lines and locked
    // under its key.
    QCOMPARE(card->open_mode, int(TVell_OneRecF::ModeExisting));
    QVERIFY(card->LockWritten);
    // Without a lock row the value() defaults give an empty text, so the comparison fails cleanly
    // instead of indexing past the end.
    const TOxalTableImage lock = m_office.query(
        u"select LCK_DESCR from T_LOCK_RECS where LCK_TABLEID = ? and LCK_ROWID = ?"_s,
        {TOneEnshDocF::PurchasesTable, id});
    QCOMPARE(lock.rows.value(0).value(0).toString().trimmed(), u"Αγορά Ενσήμων με ID: %1"_s.arg(id));
    QCOMPARE(card->LinesQ->recordCount(), 2);
}

void TestOneEnshDoc::typedPiecesAreStoredAsShown_data()
{
    // The text as typed, the text the editor then shows, and the pieces expected in the database.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("pieces");
    QTest::newRow("a letter inside") << u"9a0"_s << u"90"_s << 90;
    QTest::newRow("a letter after the digits") << u"12x"_s << u"12"_s << 12;
    // The mark is dropped like any other refused character and the digits close up, so 7.5 becomes
    // 75, not 7.
    QTest::newRow("a decimal mark, pieces are whole") << u"7.5"_s << u"75"_s << 75;
}

// The pieces of a picked line are typed into their cell and the purchase
// stored from the toolbar: the line carries what the cell showed.
void TestOneEnshDoc::typedPiecesAreStoredAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, pieces);
    TOneEnshDocF *card = openNew();
    QVERIFY(card);
    card->NumE->setText(u"9/2026"_s);
    card->DescrE->setText(u"Αγορά %1"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
    // Starts with 1 piece, which no data row expects, so a typed value that never reached the line
    // can't pass.
    pickLine(card, docTypeStamp, 1);
    TOxalGridDBTableView *view = card->LinesView;
    // The cell to type in is the one where the focused row and the focused column meet, so both
    // are set before the editor is asked for.
    view->setFocusedRow(card->LinesQ->recordCount() - 1);
    view->setFocusedColumn(view->indexOfColumn(view->columnByFieldName(u"ENSHMOVE_PIECES"_s)));
    QLineEdit *editor = Test_TypeAmountInCell(view->table(), typed);
    QVERIFY(editor);
    QCOMPARE(editor->text(), shown);
    QTest::keyClick(editor, Qt::Key_Return);
    // Clicks the real button instead of calling the store directly, so the typed value has to
    // survive the path a user takes from the cell to the toolbar.
    QTest::mouseClick(card->RecToolBar->widgetForAction(card->DoStoreRecL), Qt::LeftButton);
    QTRY_COMPARE(card->Update_res, 1);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_office.query(u"select ENSHMOVE_PIECES from T_ENSH_MOVES where ENSHMOVE_DOC = ?"_s, {card->rec_id})
                 .rows.value(0).value(0).toInt(),
             pieces);
}

// Exchanges the type of a line of 4 pieces before any store: the value drops from 2.50 to 0.10 and
// the amount from 10.00 to 0.40, without a new pick.
void TestOneEnshDoc::changedTypeTakesItsValue()
{
    TOneEnshDocF *card = openNew();
    QVERIFY(card);
    pickLine(card, docTypeStamp, 4);
    QCOMPARE(card->LinesQ->fieldByName(u"AMOUNT"_s).asFloat(), 10.0);
    card->LinesQ->edit();
    card->LinesQ->fieldByName(u"ENSHMOVE_ENSHTYPE"_s).setInteger(docTypeTenth);
    QVERIFY(card->LinesQ->post());
    QCOMPARE(card->LinesQ->fieldByName(u"ENSHTY_VALUE"_s).asFloat(), 0.1);
    QCOMPARE(card->LinesQ->fieldByName(u"AMOUNT"_s).asFloat(), 0.4);
    QVERIFY(card->is_changed);
}

void TestOneEnshDoc::linesFollowTheRightOfTheirPurchase_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("canInsert");
    QTest::addColumn<bool>("canUpdate");
    QTest::addColumn<bool>("editable");
    // A role that may only buy makes the lines of its new purchase.
    QTest::newRow("new, insert only") << false << true << false << true;
    QTest::newRow("new, update only") << false << false << true << false;
    // The insert right covers a purchase while it is new. Once it is stored, its lines need the
    // update right.
    QTest::newRow("stored, insert only") << true << true << false << false;
    QTest::newRow("stored, update") << true << false << true << true;
}

void TestOneEnshDoc::linesFollowTheRightOfTheirPurchase()
{
    QFETCH(bool, stored);
    QFETCH(bool, canInsert);
    QFETCH(bool, canUpdate);
    QFETCH(bool, editable);
    // The stored purchase brings one line with it and the new one has none, a difference the check
    // on the delete action relies on.
    TOneEnshDocF *card = stored ? openStored(storedPurchase()) : openNew();
    QVERIFY(card);
    // The rights are overridden on the open card, so LockFields has to run again before the
    // actions and the grid reflect them.
    card->CanInsert = canInsert;
    card->CanUpdate = canUpdate;
    card->LockFields(false);
    QCOMPARE(card->NewLineL->isEnabled(), editable);
    // Deleting needs a line to delete, so on a new, still empty purchase it stays off even when
    // lines may be added.
    QCOMPARE(card->DelLineL->isEnabled(), editable && stored);
    QCOMPARE(card->LinesView->editing(), editable);
}

void TestOneEnshDoc::refusedStoreWritesNothing_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("dated");
    // One entry per line to pick; the expected messages are listed in the order they must appear.
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<QStringList>("said");
    const QString zeroLine = u"Μη αποδεκτή γραμμή: Έχει Νο τεμαχίων ΜΗΔΕΝ!!!"_s;
    // When no line has pieces the purchase is worth nothing, and that is said once instead of once
    // per line.
    QTest::newRow("every line without pieces") << u"1"_s << true << QList<int>{0, 0}
                                               << QStringList{u"Δεν είναι Αποδεκτή Αγορά Μηδενικής Αξίας!"_s};
    QTest::newRow("no lines") << u"1"_s << true << QList<int>{}
                              << QStringList{u"Δεν είναι Αποδεκτή Αγορά Μηδενικής Αξίας!"_s};
    // The line of 5 gives the purchase a value, so the complaint moves to the lines: two zeros,
    // two messages.
    QTest::newRow("two lines without pieces among others") << u"1"_s << true << QList<int>{0, 5, 0}
                                                           << QStringList{zeroLine, zeroLine};
    // The line of 5 pieces keeps the zero-value check out of the way, so the blank number is the
    // sole reason for the refusal.
    QTest::newRow("a number of blanks") << u"   "_s << true << QList<int>{5}
                                        << QStringList{u"Συμπληρώστε τα πεδία Νο καί Περιγραφή!"_s};
    // The line also has zero pieces, yet the date alone is reported, which shows that the date
    // check comes first and ends the store.
    QTest::newRow("no date") << u"1"_s << false << QList<int>{0} << QStringList{u"Ασυμπλήρωτη Ημερομηνία!"_s};
}

void TestOneEnshDoc::refusedStoreWritesNothing()
{
    QFETCH(QString, number);
    QFETCH(bool, dated);
    QFETCH(QList<int>, pieces);
    QFETCH(QStringList, said);
    TOneEnshDocF *card = openNew();
    QVERIFY(card);
    card->NumE->setText(number);
    card->DescrE->setText(u"Αγορά"_s);
    // A new card already has a date, as the other rows store or fail without setting one. It is
    // emptied here to reach the date check.
    if (!dated)
        card->DateE->SetDate(0);
    for (int count : std::as_const(pieces))
        pickLine(card, docTypeStamp, count);
    const int before = purchases();
    // Both tables are counted, so a purchase written without its lines, or lines without their
    // purchase, would be noticed.
    const int moves = m_office.query(u"select count(*) from T_ENSH_MOVES"_s).rows.at(0).at(0).toInt();
    card->DoStoreRecLExecute();
    QVERIFY(card->Update_res != 1);
    QStringList shown;
    for (const TOxalMessageRequest &message : m_messages->messages())
        shown << message.text;
    QCOMPARE(shown, said);
    QCOMPARE(purchases(), before);
    QCOMPARE(m_office.query(u"select count(*) from T_ENSH_MOVES"_s).rows.at(0).at(0).toInt(), moves);
    // The card is still a new purchase, so it can be corrected and stored again.
    QCOMPARE(card->open_mode, int(TVell_OneRecF::ModeNew));
}

void TestOneEnshDoc::deletionTakesTheLinesOutOfTheStock()
{
    const int id = storedPurchase();
    QVERIFY(id > 0);
    // Any existing action will do; the smallest id is simply easy to ask for.
    const int action = m_office.query(u"select min(EN_ID) from T_ENERG"_s).rows.at(0).at(0).toInt();
    // A movement of the same stamp type that belongs to an action and to no purchase (ENSHMOVE_DOC
    // 0). The deletion must leave it alone, which the last check confirms.
    m_office.execute(u"insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_DOC, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, "
                     "ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES) values (0, 0, ?, 1024, ?, 1)"_s,
                     {action, docTypeStamp});
    // Pieces count with the sign of their direction. Lines left by other tests are included, so
    // the result is useful as a difference only.
    const auto stock = [this] {
        return m_office.query(u"select sum(ENSHMOVE_PIECES * ENSHMOVE_INOUT) from T_ENSH_MOVES "
                              "where ENSHMOVE_ENSHTYPE = ?"_s, {docTypeStamp}).rows.at(0).at(0).toInt();
    };
    const int before = stock();
    TOneEnshDocF *card = openStored(id);
    QVERIFY(card);
    // A stored purchase opens read-only, yet it can be deleted without entering edit first.
    QVERIFY(card->NumE->isReadOnly());
    QVERIFY(!card->NewLineL->isEnabled());
    QCOMPARE(card->BasCaption(), u"[%1] Αγορά Ενσήμων Νο 7/2026"_s.arg(id));
    QVERIFY(card->DoDeleteL->isEnabled());
    // The question is asked inside trigger, so its answer has to be waiting beforehand. Answer 2
    // is the one that lets the deletion go ahead.
    m_messages->queueAnswer(2);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->messages().at(0).text, u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου παραστατικού;"_s);
    QCOMPARE(m_messages->last().text, u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
    QCOMPARE(m_office.query(u"select count(*) from T_ENSH_DOCS where ENSHDOC_ID = ?"_s, {id}).rows.at(0).at(0).toInt(), 0);
    QCOMPARE(m_office.query(u"select count(*) from T_ENSH_MOVES where ENSHMOVE_DOC = ?"_s, {id}).rows.at(0).at(0).toInt(),
             0);
    // The purchase had brought in 4 pieces, so exactly these leave the stock.
    QCOMPARE(stock(), before - 4);
    QCOMPARE(m_office.query(u"select count(*) from T_ENSH_MOVES where ENSHMOVE_ENID = ? and ENSHMOVE_ENSHTYPE = ?"_s,
                            {action, docTypeStamp}).rows.at(0).at(0).toInt(), 1);
}

// The secretaries may buy stamps but neither change nor delete a purchase:
// the server refuses her, whatever the client would send.
void TestOneEnshDoc::secretaryOnlyBuys()
{
    const int id = storedPurchase();
    QVERIFY(id > 0);
    TTestWorkstation sofia(m_office, u"PC-SOFIA"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(sofia.logIn(u"SOFIA"_s, TTestOffice::demoPassword())));
    // Her card offers neither changes nor deletion.
    TOxal_UserInfo &desk = m_desk->client.user;
    // Hands the program's globals to her connection and user, so the card opened next works with
    // her rights. The call after the card's checks gives them back to the desk.
    Vell_ReLoad_CurrUser(*m_desk->globals, sofia.dm, sofia.user, false, false);
    m_desk->makeCurrent();
    TOneEnshDocF *card = openStored(id);
    QVERIFY(card);
    // The outcome is kept and checked after the desk has its own user back, so a failure on it
    // doesn't leave later tests running as the secretary.
    const bool offered = card->DoDeleteL->isEnabled() || card->DoEnterEditL->isEnabled();
    Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, desk, false, false);
    QVERIFY(!offered);
    TOxalKbmClientQuery statement;
    // Binds the statement to her own connection, so it reaches the server under her login and
    // bypasses the card.
    sofia.dm.Assign_Queries({&statement});
    for (const QString &refused : {u"delete from T_ENSH_DOCS where ENSHDOC_ID=%1"_s,
                                   u"update T_ENSH_DOCS set ENSHDOC_DESCR='Άλλη' where ENSHDOC_ID=%1"_s}) {
        statement.setSQL(refused.arg(id));
        QVERIFY_THROWS_EXCEPTION(EOxalServerError, statement.ExecSQL());
    }
    // Confirms that the row is still there with its old description, beyond the fact that the
    // statements raised errors.
    QCOMPARE(m_office.query(u"select ENSHDOC_DESCR from T_ENSH_DOCS where ENSHDOC_ID = ?"_s, {id}).rows.value(0),
             (QList<QVariant>{u"Αγορά"_s}));
    statement.setSQL(u"insert into T_ENSH_DOCS (ENSHDOC_ID, ENSHDOC_NUM) values (gen_id(GEN_ENSHDOC_ID, 1), 'Σ')"_s);
    QCOMPARE(statement.ExecSQL(), 1);
    // Removed through the office, since she may not delete it herself.
    m_office.execute(u"delete from T_ENSH_DOCS where ENSHDOC_NUM = 'Σ'"_s);
}

void TestOneEnshDoc::editedPurchaseIsLockedForOthers()
{
    const int id = storedPurchase();
    QVERIFY(id > 0);
    TTestWorkstation other(m_office, u"PC-02"_s);
    QVERIFY(other.logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    // The card opened below has to belong to the desk, not to the workstation that has just logged
    // in.
    m_desk->makeCurrent();
    QCOMPARE(other.dm.Lock_OneRec(TOneEnshDocF::PurchasesTable, id, u"Αγορά"_s), 1);
    TOneEnshDocF *card = openStored(id);
    QVERIFY(card);
    QString holderText;
    QTimer watch;
    // Entering edit on a locked record shows a modal dialog, and trigger doesn't return until it
    // closes. The timer is therefore started first and fires inside the dialog's event loop, where
    // it reads the text and closes the dialog. If no dialog appears, holderText stays empty and
    // the check below fails.
    QObject::connect(&watch, &QTimer::timeout, &watch, [&watch, &holderText] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        if (!holder || !holder->isVisible())
            return;
        // Stopped before the dialog is closed, so the text is taken once.
        watch.stop();
        holderText = holder->HTMLabel1->HTMLText().join(u' ');
        holder->CloseWindow();
    });
    watch.start(10);
    card->DoEnterEditL->trigger();
    QVERIFY(holderText.contains(u"PC-02"_s));
    QVERIFY(!card->LockWritten);
    // A refused lock leaves the card as it was: read-only, with no lock of its own and no new
    // lines.
    QVERIFY(card->NumE->isReadOnly());
    QVERIFY(!card->NewLineL->isEnabled());
    QCOMPARE(other.dm.Release_OneLock(TOneEnshDocF::PurchasesTable, id), 1);
    // With the other lock released, the same action now succeeds on the card that was refused,
    // without reopening it.
    card->DoEnterEditL->trigger();
    QVERIFY(card->LockWritten);
    QVERIFY(!card->NumE->isReadOnly());
    QVERIFY(card->NewLineL->isEnabled());
    // The other workstation had described its lock as plain Αγορά, so this longer text shows that
    // the row now comes from the card.
    const TOxalTableImage lock = m_office.query(
        u"select LCK_DESCR from T_LOCK_RECS where LCK_TABLEID = ? and LCK_ROWID = ?"_s,
        {TOneEnshDocF::PurchasesTable, id});
    QCOMPARE(lock.rows.value(0).value(0).toString().trimmed(), u"Αγορά Ενσήμων με ID: %1"_s.arg(id));
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included here, after the class, for the program to link.
QTEST_MAIN(TestOneEnshDoc)
#include "tst_OneEnshDoc.moc"
