/*
 * Presses the navigator bar of a table view and checks what follows in the data set, in the view's
 * focus and in the bar's own texts and pictures. A press is made by mouse on a button, by key, by
 * the navigator's trigger() or by the view's navigatorButtonClicked(). Where a data set takes
 * part, it is filled with towns and bound before the bar is used, and it is declared before the
 * view so that it outlives it. Tests that send mouse or key events show the view first.
 */
#include "GridTestSupport.h"

#include "Oxal_GridEditRepository.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridTexts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Answers the next question box with `button` once it shows.
void answerNextQuestion(QMessageBox::StandardButton button, bool &asked)
{
    // The question box is modal, so the click that opens it doesn't return until it is closed. A
    // zero timer queued beforehand fires inside the box's own event loop. `asked` is captured by
    // reference and must live until then.
    QTimer::singleShot(0, [button, &asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box up, `asked` stays as it was, so a caller that began with false sees
        // that no question came.
        if (!box)
            return;
        // Read before the click, because the click ends the box. The box must offer `button`:
        // QMessageBox::button() returns null for one it was not given.
        asked = box->text() == Oxal_GridText(TOxalGridText::DeleteRecordQuestion);
        box->button(button)->click();
    });
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in `_data` supplies the rows for the
// slot it is named after. The class has no members, so nothing passes from one test to the next
// through it.
class TestGridNavigator : public QObject
{
    Q_OBJECT

private slots:
    void nextMovesTheDataSetsCurrentRow();
    void hiddenDeleteButtonsShortcutDeletesNothing();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void buttonsHaveHintsImagesAndTheirOwnHook();
    void counterShowsRecordIndexAndCount();
    void insertAppendAndPostWorkOnTheDataSet();
    void bookmarksReturnToTheSavedRow();
    void typingFindsTheNextRowBeginningWithIt();
    void typingOnACheckBoxColumnSearchesNothing();
};

void TestGridNavigator::nextMovesTheDataSetsCurrentRow()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Βόλος")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN")});
    view.navigator()->setVisible(true);
    QVERIFY(showView(view));
    // The moves below count from row 0: Next gives 1, Last gives 2, the last of three rows, and
    // First returns to 0.
    QCOMPARE(ds.position(), 0);
    QTest::mouseClick(view.navigator()->button(TOxalGridNavigator::Next), Qt::LeftButton);
    QCOMPARE(ds.position(), 1);
    QCOMPARE(view.focusedRow(), 1);
    QTest::mouseClick(view.navigator()->button(TOxalGridNavigator::Last), Qt::LeftButton);
    QCOMPARE(ds.position(), 2);
    QTest::mouseClick(view.navigator()->button(TOxalGridNavigator::Next), Qt::LeftButton);
    QCOMPARE(ds.position(), 2); // no row after the last
    QTest::mouseClick(view.navigator()->button(TOxalGridNavigator::First), Qt::LeftButton);
    QCOMPARE(ds.position(), 0);
    // Qt itself keeps a disabled button from reacting to the mouse, but trigger() is a direct call
    // and has to refuse by its own result. Position 0 afterwards covers both ways.
    view.navigator()->setButtonEnabled(TOxalGridNavigator::Next, false);
    QTest::mouseClick(view.navigator()->button(TOxalGridNavigator::Next), Qt::LeftButton);
    QVERIFY(!view.navigator()->trigger(TOxalGridNavigator::Next));
    QCOMPARE(ds.position(), 0);
}

void TestGridNavigator::hiddenDeleteButtonsShortcutDeletesNothing()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN")});
    // With no question to wait for, a deletion would happen at once, so a count still at 2 means
    // that the shortcut did nothing.
    view.setDeletingConfirmation(false);
    view.navigator()->setVisible(true);
    view.navigator()->setButtonVisible(TOxalGridNavigator::Delete, false);
    QVERIFY(showView(view));
    view.table()->setFocus();
    QTest::keyClick(view.table(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(ds.recordCount(), 2);

    // Only the button's visibility changes here, so the drop from 2 to 1 ties Ctrl+Delete to it.
    // Below, the button stays visible and setDeleting(false) alone stops the key.
    view.navigator()->setButtonVisible(TOxalGridNavigator::Delete, true);
    QTest::keyClick(view.table(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(ds.recordCount(), 1);
    view.setDeleting(false);
    QTest::keyClick(view.table(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(ds.recordCount(), 1);
}

void TestGridNavigator::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsLeft");
    // The test starts with two rows: No leaves both, Yes leaves one. The button travels as an int
    // and is cast back there.
    QTest::newRow("no keeps the row") << int(QMessageBox::No) << 2;
    QTest::newRow("yes deletes it") << int(QMessageBox::Yes) << 1;
}

void TestGridNavigator::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, rowsLeft);
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN")});
    view.navigator()->setVisible(true);
    QVERIFY(showView(view));
    QVERIFY(view.deletingConfirmation());
    // Row 1 is the one to go, so "Αθήνα" must stand in row 0 after either answer. Deleting the
    // wrong row would pass the count but not that last comparison.
    view.setFocusedRow(1);
    bool asked = false;
    // Has to be queued before the click, which is blocked while the question is open.
    answerNextQuestion(QMessageBox::StandardButton(answer), asked);
    QTest::mouseClick(view.navigator()->button(TOxalGridNavigator::Delete), Qt::LeftButton);
    QVERIFY(asked);
    QCOMPARE(ds.recordCount(), rowsLeft);
    QCOMPARE(ds.valueAt(0, 1).toString(), QStringLiteral("Αθήνα"));
}

void TestGridNavigator::buttonsHaveHintsImagesAndTheirOwnHook()
{
    TOxalGridDBTableView view;
    TOxalGridNavigator *navigator = view.navigator();
    QCOMPARE(navigator->buttonHint(TOxalGridNavigator::First), QStringLiteral("First record"));
    QCOMPARE(navigator->button(TOxalGridNavigator::Filter)->toolTip(), QStringLiteral("Filter data"));
    QVERIFY(navigator->buttonHint(TOxalGridNavigator::CustomActions).isEmpty());
    navigator->setButtonHint(TOxalGridNavigator::Refresh, QStringLiteral("Εργαλεία/Ρυθμίσεις Grid"));
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    // The list holds one picture, at index 0. Refresh is pointed at it and Next is given no index,
    // so Next stays without an icon although the list isn't empty.
    navigator->setImages({QIcon(picture)});
    navigator->setButtonImageIndex(TOxalGridNavigator::Refresh, 0);
    QVERIFY(!navigator->button(TOxalGridNavigator::Refresh)->icon().isNull());
    QVERIFY(navigator->button(TOxalGridNavigator::Next)->icon().isNull());
    // Turning hints off empties the tool tip but not the stored hint, which buttonHint() still
    // returns.
    navigator->setHintsVisible(false);
    QVERIFY(navigator->button(TOxalGridNavigator::Refresh)->toolTip().isEmpty());
    QCOMPARE(navigator->buttonHint(TOxalGridNavigator::Refresh), QStringLiteral("Εργαλεία/Ρυθμίσεις Grid"));

    QList<int> pressed;
    // The hook returns true for CustomActions and false for Refresh, yet trigger() answers true
    // for both. `pressed` keeps the calls in order; the hidden button adds none, so two entries
    // remain.
    view.onNavigatorButtonClick = [&](int button) {
        pressed << button;
        return button == TOxalGridNavigator::CustomActions;
    };
    QVERIFY(navigator->trigger(TOxalGridNavigator::CustomActions));
    QVERIFY(navigator->trigger(TOxalGridNavigator::Refresh));
    navigator->setButtonVisible(TOxalGridNavigator::CustomActions, false);
    QVERIFY(!navigator->trigger(TOxalGridNavigator::CustomActions));
    QCOMPARE(pressed, (QList<int>{TOxalGridNavigator::CustomActions, TOxalGridNavigator::Refresh}));
    // Pins the number itself, so renumbering the buttons fails here.
    QCOMPARE(int(TOxalGridNavigator::CustomActions), 16);
}

void TestGridNavigator::counterShowsRecordIndexAndCount()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Βόλος")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN")});
    view.navigator()->setInfoPanelVisible(true);
    // Positions count from 0 and the counter from 1: position 1 of three rows reads "2 of 3".
    ds.setPosition(1);
    QCOMPARE(view.navigator()->infoText(), QStringLiteral("2 of 3"));
    // The text is shared by the whole program, so it is kept here and put back at the end for the
    // tests that follow.
    const QString english = Oxal_GridText(TOxalGridText::NavigatorRecordCounter);
    Oxal_SetGridText(TOxalGridText::NavigatorRecordCounter, QStringLiteral("[RecordIndex] α/ [RecordCount]"));
    ds.last();
    QCOMPARE(view.navigator()->infoText(), QStringLiteral("3 α/ 3"));
    Oxal_SetGridText(TOxalGridText::NavigatorRecordCounter, english);
}

void TestGridNavigator::insertAppendAndPostWorkOnTheDataSet()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN")});
    TOxalGridNavigator *navigator = view.navigator();
    // The data set stays in Insert until Post, which makes the second record and leaves the view
    // focused on it.
    QVERIFY(view.navigatorButtonClicked(TOxalGridNavigator::Append));
    QCOMPARE(ds.state(), TOxalDataSetState::Insert);
    ds.fieldByName(QStringLiteral("TOWN")).setString(QStringLiteral("Πάτρα"));
    QVERIFY(navigator->trigger(TOxalGridNavigator::Post));
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(view.rowCount(), 2);
    QCOMPARE(view.displayText(view.focusedRow(), 0), QStringLiteral("Πάτρα"));
    QVERIFY(navigator->trigger(TOxalGridNavigator::Edit));
    QCOMPARE(ds.state(), TOxalDataSetState::Edit);
    navigator->trigger(TOxalGridNavigator::Cancel);
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    view.setInserting(false);
    QVERIFY(!view.navigatorButtonClicked(TOxalGridNavigator::Insert));
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
}

void TestGridNavigator::bookmarksReturnToTheSavedRow()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Βόλος")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN")});
    // Saved at row 1 and left for row 2, so only the bookmark can bring the focus back to 1.
    view.setFocusedRow(1);
    QVERIFY(view.navigatorButtonClicked(TOxalGridNavigator::SaveBookmark));
    view.setFocusedRow(2);
    QVERIFY(view.navigatorButtonClicked(TOxalGridNavigator::GotoBookmark));
    QCOMPARE(ds.position(), 1);
    QCOMPARE(view.focusedRow(), 1);
}

void TestGridNavigator::typingFindsTheNextRowBeginningWithIt()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πειραιάς"), QStringLiteral("Πάτρα"), QStringLiteral("Πάτρα"),
                   QStringLiteral("Καλαμάτα")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    view.setEditing(false); // a list: in an editable cell the keys start its editor
    view.dataController().setCompare(foldedCompare);
    QVERIFY(showView(view));
    view.table()->setFocus();
    view.setFocusedRow(0);
    view.setFocusedColumn(1);
    // Row 1, "Πειραιάς", shares only the first letter and is passed over. Rows 2 and 3 hold the
    // same town, and the nearer one takes the focus.
    typeText(view.table(), QStringLiteral("Πα"));
    QCOMPARE(view.focusedRow(), 2);
    QCOMPARE(ds.position(), 2);
    QCOMPARE(view.incrementalSearchText(), QStringLiteral("Πα"));
    typeText(view.table(), QStringLiteral("Χ")); // nothing begins with "ΠαΧ": the focus stays
    QCOMPARE(view.focusedRow(), 2);
    QCOMPARE(view.incrementalSearchText(), QStringLiteral("Πα"));

    view.setIncrementalSearch(false);
    view.setFocusedRow(0);
    // Qt's item views join keys typed within this interval into one word. Without the wait "Κ"
    // could count as the end of "ΠαΚ" and find nothing even with the search on; alone it would
    // lead to row 4.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    typeText(view.table(), QStringLiteral("Κ"));
    QCOMPARE(view.focusedRow(), 0);
}

void TestGridNavigator::typingOnACheckBoxColumnSearchesNothing()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    // The column is given the item's address, so the item is declared before the view and outlives
    // it.
    TOxalGridEditItem logical(TOxalGridEditItem::CheckBox, QStringLiteral("LogicalEd"));
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("TOWN"))->repositoryItem = &logical;
    view.columnsChanged();
    QVERIFY(showView(view));
    view.table()->setFocus();
    view.setFocusedRow(0);
    // "Π" does begin the town in row 1, so a focus still on row 0 shows that the check box item
    // keeps the search out.
    typeText(view.table(), QStringLiteral("Π"));
    QCOMPARE(view.focusedRow(), 0);
}

QTEST_MAIN(TestGridNavigator)
#include "tst_GridNavigator.moc"
