/*
 * Checks the edit items that decide how grid cells show their values and how they are edited. A
 * repository makes the items and finds them by name, columns point to them, and several columns,
 * even in different views, may share one. The tests set up the dataset, the items and the columns,
 * call columnsChanged, and then read the table's model or click and type in the table. An edit
 * travels from the cell through the item to the dataset's current record, where most results are
 * read. Some tests ask an item directly, without a view.
 */
#include "GridTestSupport.h"

#include "Oxal_GridEditRepository.h"

#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

// Tests that type look for the editor as the focused widget, so they need the window shown and the
// table focused first.
class TestGridEditors : public QObject
{
    Q_OBJECT

private slots:
    void checkBoxShowsGrayedAndAClickWritesChecked();
    void checkBoxStates_data();
    void checkBoxStates();
    void checkBoxToggleAsksTheEditingHook_data();
    void checkBoxToggleAsksTheEditingHook();
    void amountMaskChangeReachesEveryColumn();
    void readOnlyItemRefusesEdits();
    void typingIntoACellStartsItsEditorOnlyWhereItMayEdit();
    void numberCellsTakeOnlyNumbers_data();
    void numberCellsTakeOnlyNumbers();
    void aLargeAmountOpensWithAllItsDigits();
    void imageComboShowsDescriptionsAndPictures();
    void dateItemsShowTheirForm();
    void repositoryFindsItemsByName();
};

// The click takes "*" to "+" and the next one "+" to "-": the grayed state can be shown, but a
// click does not lead back to it unless the item allows that.
void TestGridEditors::checkBoxShowsGrayedAndAClickWritesChecked()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    ds.edit();
    ds.fieldByName(QStringLiteral("FLAG")).setString(QStringLiteral("*"));
    ds.post();
    TOxalGridEditRepository repository;
    TOxalGridEditItem *logical = repository.addItem(TOxalGridEditItem::CheckBox, QStringLiteral("LogicalEd"));
    // The three values stand for checked, unchecked and grayed, in that order, and so do the texts
    // below.
    logical->setCheckValues(QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"));
    logical->setCheckTexts(QStringLiteral("Ναί"), QStringLiteral("Όχι"), QStringLiteral("Κενό"));
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("TOWN"));
    addColumn(view, QStringLiteral("FLAG"))->repositoryItem = logical;
    view.columnsChanged();
    QVERIFY(showView(view));

    QAbstractItemModel *model = view.table()->model();
    const QModelIndex cell = model->index(0, 1);
    QCOMPARE(model->data(cell, Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    // The cell itself has no text, just the box; the words for the states come from the item.
    QCOMPARE(model->data(cell).toString(), QString());
    QCOMPARE(logical->checkText(Qt::PartiallyChecked), QStringLiteral("Κενό"));

    QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, {}, view.table()->visualRect(cell).center());
    QCOMPARE(ds.fieldByName(QStringLiteral("FLAG")).asString(), QStringLiteral("+"));
    // The click posts its change at once, so the dataset is back in Browse with no edit left open.
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    QCOMPARE(model->data(cell, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, {}, view.table()->visualRect(cell).center());
    QCOMPARE(ds.fieldByName(QStringLiteral("FLAG")).asString(), QStringLiteral("-"));

    // With editing off in the view, a click on the box must leave the value alone.
    view.setEditing(false);
    QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, {}, view.table()->visualRect(cell).center());
    QCOMPARE(ds.fieldByName(QStringLiteral("FLAG")).asString(), QStringLiteral("-"));
}

// The box starts at "-", so a toggle that goes through gives "+" and a refused one leaves "-". The
// mouse and the space bar are separate paths to the toggle, and both have to ask.
void TestGridEditors::checkBoxToggleAsksTheEditingHook_data()
{
    QTest::addColumn<bool>("bySpace");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("after");
    QTest::newRow("click, refused") << false << false << QStringLiteral("-");
    QTest::newRow("click, allowed") << false << true << QStringLiteral("+");
    QTest::newRow("space, refused") << true << false << QStringLiteral("-");
    QTest::newRow("space, allowed") << true << true << QStringLiteral("+");
}

// A window that takes its lock before the first edit must hear of a toggle
// too, and a refusal leaves the value as it was.
void TestGridEditors::checkBoxToggleAsksTheEditingHook()
{
    QFETCH(bool, bySpace);
    QFETCH(bool, allowed);
    QFETCH(QString, after);
    // The box of a row that is not the current one: the first click on it
    // is no edit trigger of the view's own.
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    // Sets "-" on the second record and then goes back to the first, so the box under test is not
    // in the current row.
    ds.last();
    ds.edit();
    ds.fieldByName(QStringLiteral("FLAG")).setString(QStringLiteral("-"));
    ds.post();
    ds.first();
    TOxalGridEditRepository repository;
    TOxalGridEditItem *logical = repository.addItem(TOxalGridEditItem::CheckBox, QStringLiteral("LogicalEd"));
    logical->setCheckValues(QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"));
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("TOWN"));
    addColumn(view, QStringLiteral("FLAG"))->repositoryItem = logical;
    view.columnsChanged();
    int asked = 0;
    // Counts the questions as well as answering them, so the test can tell a refusal from a hook
    // that was never called.
    view.onEditing = [&asked, allowed](int, int) {
        ++asked;
        return allowed;
    };
    QVERIFY(showView(view));
    const QModelIndex cell = view.table()->model()->index(1, 1);
    if (bySpace) {
        // The space bar acts on the current cell, so that is set first. Keys are sent to the
        // table, mouse clicks to its viewport.
        view.table()->setCurrentIndex(cell);
        QTest::keyClick(view.table(), Qt::Key_Space);
    } else {
        QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, {}, view.table()->visualRect(cell).center());
    }
    // More than one question per toggle is accepted; what matters is that the hook was asked at
    // all.
    QVERIFY(asked > 0);
    // Fields read the current record, so this goes to the second one wherever the toggle left the
    // dataset.
    ds.last();
    QCOMPARE(ds.fieldByName(QStringLiteral("FLAG")).asString(), after);
}

// A click turns unchecked or grayed into checked. From checked it leads to unchecked, or to grayed
// where the item allows that state.
void TestGridEditors::checkBoxStates_data()
{
    QTest::addColumn<bool>("allowGrayed");
    QTest::addColumn<bool>("nullAsUnchecked");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("state");
    QTest::addColumn<QVariant>("afterClick");
    const QVariant plus(QStringLiteral("+")), minus(QStringLiteral("-")), star(QStringLiteral("*"));
    QTest::newRow("checked") << false << false << plus << int(Qt::Checked) << minus;
    QTest::newRow("unchecked") << false << false << minus << int(Qt::Unchecked) << plus;
    QTest::newRow("grayed to checked") << false << false << star << int(Qt::PartiallyChecked) << plus;
    QTest::newRow("checked to grayed when allowed") << true << false << plus << int(Qt::Checked) << star;
    QTest::newRow("empty is grayed") << false << false << QVariant() << int(Qt::PartiallyChecked) << plus;
    // With nullAsUnchecked an empty value shows as unchecked instead of grayed.
    QTest::newRow("empty as unchecked") << false << true << QVariant() << int(Qt::Unchecked) << plus;
    // The option covers empty values only: "x", which is none of the three, still shows as grayed.
    QTest::newRow("other value is grayed") << false << true << QVariant(QStringLiteral("x")) << int(Qt::PartiallyChecked) << plus;
}

// Works on the item alone, since both the state and the next value are worked out from the value
// given.
void TestGridEditors::checkBoxStates()
{
    QFETCH(bool, allowGrayed);
    QFETCH(bool, nullAsUnchecked);
    QFETCH(QVariant, value);
    QFETCH(int, state);
    QFETCH(QVariant, afterClick);
    TOxalGridEditItem item(TOxalGridEditItem::CheckBox, QStringLiteral("LogicalEdNullAsUncheckedEd"));
    item.setCheckValues(QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"));
    item.setAllowGrayed(allowGrayed);
    item.setNullAsUnchecked(nullAsUnchecked);
    QCOMPARE(int(item.checkState(value)), state);
    QCOMPARE(item.valueAfterClick(value), afterClick);
}

// Three columns in two views share one item, so one change of its format has to reach them all
// without columnsChanged being called again.
void TestGridEditors::amountMaskChangeReachesEveryColumn()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    ds.edit();
    ds.fieldByName(QStringLiteral("AMOUNT")).setFloat(-1234.5);
    ds.fieldByName(QStringLiteral("ID")).setInteger(7);
    ds.post();
    TOxalGridEditRepository repository;
    TOxalGridEditItem *poso = repository.addItem(TOxalGridEditItem::Amount, QStringLiteral("PosoEd"));
    // The part after the semicolon is the form for negative numbers. The mask writes "," for
    // grouping and "." for decimals, but the cell shows the separators the other way round:
    // -1234.5 appears as "-1.234,50".
    poso->setDisplayFormat(QStringLiteral(",###,##0.00;-,###,##0.00"));
    TOxalGridDBTableView first;
    first.setDataSet(&ds);
    addColumn(first, QStringLiteral("AMOUNT"))->repositoryItem = poso;
    addColumn(first, QStringLiteral("ID"))->repositoryItem = poso;
    first.columnsChanged();
    TOxalGridDBTableView second;
    second.setDataSet(&ds);
    addColumn(second, QStringLiteral("AMOUNT"))->repositoryItem = poso;
    second.columnsChanged();
    QCOMPARE(first.displayText(0, 0), QStringLiteral("-1.234,50"));
    // A whole number takes the same mask, so 7 is shown with two decimals.
    QCOMPARE(first.displayText(0, 1), QStringLiteral("7,00"));
    // An amount item also sets the alignment of its cells, to the right.
    QCOMPARE(first.table()->model()->data(first.table()->model()->index(0, 0), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));

    // The spies start after the first checks, so they count only what the format changes below
    // cause.
    QSignalSpy firstChanged(first.table()->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy secondChanged(second.table()->model(), &QAbstractItemModel::dataChanged);
    // This mask has no grouping and no negative part, so the thousands run together and the minus
    // sign is simply put in front.
    poso->setDisplayFormat(QStringLiteral("0.0"));
    QCOMPARE(first.displayText(0, 0), QStringLiteral("-1234,5"));
    QCOMPARE(first.displayText(0, 1), QStringLiteral("7,0"));
    QCOMPARE(second.displayText(0, 0), QStringLiteral("-1234,5"));
    QCOMPARE(firstChanged.count(), 2); // both of its columns are redrawn
    QCOMPARE(secondChanged.count(), 1);
    poso->setDisplayFormat(QStringLiteral("0.0"));
    QCOMPARE(secondChanged.count(), 1); // no change, nothing redrawn
}

// The item's read-only mark governs both the cell's flags and writing through the model. It is
// read at the time of use, so taking it off makes the same cell writable with no call to
// columnsChanged.
void TestGridEditors::readOnlyItemRefusesEdits()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridEditRepository repository;
    TOxalGridEditItem *balance = repository.addItem(TOxalGridEditItem::Amount, QStringLiteral("EnBalanceEd"));
    balance->setReadOnly(true);
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("AMOUNT"))->repositoryItem = balance;
    view.columnsChanged();
    QAbstractItemModel *model = view.table()->model();
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(model->index(0, 0), 5.0));
    // The refused write must not leave a value behind; the field is still unset.
    QVERIFY(ds.fieldByName(QStringLiteral("AMOUNT")).isNull());
    balance->setReadOnly(false);
    QVERIFY(model->setData(model->index(0, 0), 5.0));
    QCOMPARE(ds.fieldByName(QStringLiteral("AMOUNT")).asFloat(), 5.0);
}

// The same key press means different things: in an editable cell it opens the editor with that
// character, in a read-only cell it searches the column.
void TestGridEditors::typingIntoACellStartsItsEditorOnlyWhereItMayEdit()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    TOxalGridEditRepository repository;
    TOxalGridEditItem *town = repository.addItem(TOxalGridEditItem::Text, QStringLiteral("TownEd"));
    town->setReadOnly(true);
    TOxalGridEditItem *amount = repository.addItem(TOxalGridEditItem::Amount, QStringLiteral("AmountEd"));
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("TOWN"))->repositoryItem = town;
    addColumn(view, QStringLiteral("AMOUNT"))->repositoryItem = amount;
    view.columnsChanged();
    QVERIFY(showView(view));
    QTableView *table = view.table();
    table->setFocus();
    view.setFocusedRow(0);

    view.setFocusedColumn(0);
    // "Π" is looked up among the towns and moves the focus from row 0 to "Πάτρα" in row 1, while
    // the keyboard focus stays in the table.
    typeText(table, QStringLiteral("Π"));
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(view.focusedRow(), 1); // the read-only cell searched instead

    view.setFocusedColumn(1);
    typeText(table, QStringLiteral("7"));
    // The first key is not lost when the editor opens: "7" is already in it, and the "5" sent to
    // the editor makes 75. The row is still row 1, where the search left it.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("7"));
    typeText(editor, QStringLiteral("5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(ds.fieldByName(QStringLiteral("AMOUNT")).asFloat(), 75.0); // the delegate commits queued

    // With editing off in the view, not even the editable amount column opens an editor.
    view.setEditing(false);
    view.setFocusedRow(0);
    typeText(table, QStringLiteral("3"));
    QCOMPARE(QApplication::focusWidget(), table);
}

// The columns "typed" and "shown" differ by the keys that were refused or replaced, and "stored"
// is the number left when Return is pressed.
void TestGridEditors::numberCellsTakeOnlyNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("amountItem");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("letter inside an amount") << u"AMOUNT"_s << true << u"9a0"_s << u"90"_s << QVariant(90.0);
    QTest::newRow("letter after the decimals") << u"AMOUNT"_s << true << u"12,5x"_s << u"12,5"_s << QVariant(12.5);
    // The point is not refused but turned into the comma, the decimal separator of the locale set
    // in the test.
    QTest::newRow("keypad point is the separator") << u"AMOUNT"_s << true << u"1.5"_s << u"1,5"_s << QVariant(1.5);
    // The first comma is kept and the second refused, so the digits after it join the decimals:
    // 3,45.
    QTest::newRow("a second separator") << u"AMOUNT"_s << true << u"3,4,5"_s << u"3,45"_s << QVariant(3.45);
    // "9e2" would be 900 to a number parser; with the "e" refused, it is 92.
    QTest::newRow("exponent") << u"AMOUNT"_s << true << u"9e2"_s << u"92"_s << QVariant(92.0);
    // A minus is accepted only as the first character, so here it drops out and leaves 71.
    QTest::newRow("sign only in front") << u"AMOUNT"_s << true << u"7-1"_s << u"71"_s << QVariant(71.0);
    QTest::newRow("negative amount") << u"AMOUNT"_s << true << u"-7b"_s << u"-7"_s << QVariant(-7.0);
    // With no edit item, the field's type sets the rule: a float column takes a separator, a
    // whole-number column refuses it, so "4,5z" ends as 45.
    QTest::newRow("plain float column") << u"AMOUNT"_s << false << u"9a0,25"_s << u"90,25"_s << QVariant(90.25);
    QTest::newRow("plain whole column") << u"ID"_s << false << u"4,5z"_s << u"45"_s << QVariant(45);
}

// What is not a number never reaches the cell: the key is refused while
// typing, so the cell keeps what the user sees.
void TestGridEditors::numberCellsTakeOnlyNumbers()
{
    QFETCH(QString, field);
    QFETCH(bool, amountItem);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QVariant, stored);
    TOxalDataSet ds;
    fillTowns(ds, {u"Αθήνα"_s});
    TOxalGridEditRepository repository;
    TOxalGridEditItem *amount = repository.addItem(TOxalGridEditItem::Amount, u"PosoEd"_s);
    amount->setDisplayFormat(u",###,##0.00;-,###,##0.00"_s);
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    // Fixes the decimal comma for the test, so the expected texts do not depend on the machine's
    // settings.
    view.setLocale(QLocale(QLocale::Greek, QLocale::Greece));
    // A null item leaves the column to the plain editor for its field.
    addColumn(view, field)->repositoryItem = amountItem ? amount : nullptr;
    view.columnsChanged();
    QVERIFY(showView(view));
    QTableView *table = view.table();
    table->setFocus();
    view.setFocusedRow(0);
    view.setFocusedColumn(0);
    // The first character goes to the table and opens the editor; the rest must go to the editor,
    // which has the focus by then. So the first character of a table row has to be one that a
    // number may begin with.
    typeText(table, typed.left(1));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    typeText(editor, typed.mid(1));
    QCOMPARE(editor->text(), shown);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(ds.fieldByName(field).value(), stored); // the delegate commits queued
}

// Opening and confirming an amount must not cost it digits. Formatted with the usual six
// significant digits, 1234567.89 would open as 1,23457e+06 and be stored back rounded.
void TestGridEditors::aLargeAmountOpensWithAllItsDigits()
{
    TOxalDataSet ds;
    fillTowns(ds, {u"Αθήνα"_s});
    ds.edit();
    ds.fieldByName(u"AMOUNT"_s).setFloat(1234567.89);
    ds.post();
    TOxalGridEditRepository repository;
    TOxalGridEditItem *amount = repository.addItem(TOxalGridEditItem::Amount, u"PosoEd"_s);
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, u"AMOUNT"_s)->repositoryItem = amount;
    view.columnsChanged();
    QVERIFY(showView(view));
    QTableView *table = view.table();
    table->setFocus();
    view.setFocusedRow(0);
    view.setFocusedColumn(0);
    // F2 opens the editor on the stored value, where a typed digit would begin a new one.
    QTest::keyClick(table, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // The editor shows no grouping, just the digits and the decimal comma.
    QCOMPARE(editor->text(), u"1234567,89"_s);
    // Puts the caret behind the last digit, so that the "1" is added to the number instead of
    // replacing text selected on opening.
    QTest::keyClick(editor, Qt::Key_End);
    typeText(editor, u"1"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(ds.fieldByName(u"AMOUNT"_s).asFloat(), 1234567.891);
}

// The TOWN field serves here as a code column. Codes are matched whole, so "1" and "11" find
// different entries, and "5", which has none, shows an empty text.
void TestGridEditors::imageComboShowsDescriptionsAndPictures()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("5")});
    TOxalGridEditRepository repository;
    TOxalGridEditItem *sex = repository.addItem(TOxalGridEditItem::ImageCombo, QStringLiteral("SexEd"));
    QPixmap picture(8, 8);
    picture.fill(Qt::green);
    sex->setImages({QIcon(picture)});
    // An entry is a value, its description and an index into the images; -1 means no picture, so
    // "11" shows its text alone.
    sex->setEntries({{QStringLiteral("0"), QStringLiteral("-"), -1}, {QStringLiteral("1"), QStringLiteral("Ανδρας"), 0},
                     {QStringLiteral("11"), QStringLiteral("Νομ.Πρόσωπο"), -1}});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("TOWN"))->repositoryItem = sex;
    view.columnsChanged();
    QAbstractItemModel *model = view.table()->model();
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Ανδρας"), QStringLiteral("Νομ.Πρόσωπο"), QString()}));
    QVERIFY(!model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(model->data(model->index(1, 0), Qt::DecorationRole).isNull());
    // The description then disappears from the cell's text even for a value that has an entry.
    sex->setShowDescriptions(false); // pictures only
    QCOMPARE(view.displayText(0, 0), QString());
}

// Without a format of its own an item uses the form of its kind, and an empty value gives an empty
// text.
void TestGridEditors::dateItemsShowTheirForm()
{
    TOxalGridEditItem date(TOxalGridEditItem::Date, QStringLiteral("DateEd"));
    QCOMPARE(date.displayText(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    QCOMPARE(date.displayText(QVariant()), QString());
    date.setDateTimeFormat(QStringLiteral("d.M.yy"));
    QCOMPARE(date.displayText(QDate(2026, 3, 5)), QStringLiteral("5.3.26"));
    TOxalGridEditItem when(TOxalGridEditItem::DateTime, QStringLiteral("WhenEd"));
    QCOMPARE(when.displayText(QDateTime(QDate(2026, 3, 5), QTime(9, 7))), QStringLiteral("05/03/2026 09:07"));
    // The day 30/12/1899 is day zero in the Delphi and OLE way of counting dates, so a value on it
    // is taken as a time alone.
    QCOMPARE(when.displayText(QDateTime(QDate(1899, 12, 30), QTime(9, 7))), QStringLiteral("09:07"));
    // In the same way a time of midnight counts as no time, and only the date is shown.
    QCOMPARE(when.displayText(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2026"));
    TOxalGridEditItem time(TOxalGridEditItem::Time, QStringLiteral("TimeEd"));
    QCOMPARE(time.displayText(QTime(9, 7)), QStringLiteral("09:07"));
}

// The lookup returns the very item that addItem made, so settings made through either pointer are
// the same. A name that was not added gives null, which a caller has to expect.
void TestGridEditors::repositoryFindsItemsByName()
{
    TOxalGridEditRepository repository;
    TOxalGridEditItem *memo = repository.addItem(TOxalGridEditItem::Memo, QStringLiteral("BaseVMemoEd"));
    memo->setMaxLength(4096);
    memo->setPopupWidth(400);
    repository.addItem(TOxalGridEditItem::Text, QStringLiteral("TextEdLeft"));
    QCOMPARE(repository.item(QStringLiteral("BaseVMemoEd")), memo);
    QCOMPARE(repository.item(QStringLiteral("Nothing")), nullptr);
    QCOMPARE(repository.items().size(), 2);
    QCOMPARE(memo->maxLength(), 4096);
}

// Provides the application object whose focus widget and event delivery the typing tests rely on.
QTEST_MAIN(TestGridEditors)
#include "tst_GridEditors.moc"
