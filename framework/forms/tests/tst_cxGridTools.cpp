/*
 * Exercises the tools of a grid list window: switching columns editable, navigator buttons, row
 * check-marks, lists of checked ids and menu texts. Each test builds a fixture that fills a
 * dataset, shows it in one view and gives the form that view and its key field. Calls on the form
 * then change the view or the TEMP_SEL field of the dataset, and the tests read the outcome back
 * from there. Refusals and notices are read from a message recorder that lives as long as the
 * fixture.
 */
#include "GridFormTestEnv.h"

#include "Oxal_Grid.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridDataController.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_MessageRecorder.h"
#include "OxalcxGridForm.h"

#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A list window whose view shows rows of cases (YP_ID) and persons (SY_ID)
// with their check-marks, and counts the detail switches.
class TToolsForm : public TOxalcxGridFormF
{
public:
    // One entry for each call, in order. A walk over the rows is expected to leave false followed
    // by true.
    QList<bool> details;
    void TempSel_Enable_Details(bool Enabled) override { details.append(Enabled); }
};

// Member order matters. The environment is built first and destroyed last, and the dataset
// outlives the form that works on it. The grid is created with the form as its parent, and the
// view is handed to the grid.
struct GridToolsFixture
{
    TGridFormTestEnv env;
    TOxalDataSet ds;
    TToolsForm form;
    TOxalGrid *grid = new TOxalGrid(&form);
    TOxalGridDBTableView *view = new TOxalGridDBTableView;
    TOxalMessageRecorder messages;

    // Rows of (case, person, mark).
    explicit GridToolsFixture(const QList<QList<int>> &rows)
    {
        for (const char16_t *name : {u"YP_ID", u"SY_ID", u"TEMP_SEL"})
            ds.addField(QString::fromUtf16(name), TOxalFieldType::Integer);
        // No row sets YP_USER_INS, and TEMP_SEL gets no column below. The view therefore starts
        // with four columns, and a fifth can only be the check-mark column.
        ds.addField(u"NAME"_s, TOxalFieldType::WideString, 20);
        ds.addField(u"YP_USER_INS"_s, TOxalFieldType::Integer);
        ds.open();
        for (const QList<int> &row : rows) {
            ds.append();
            ds.fieldByName(u"YP_ID"_s).setInteger(row[0]);
            ds.fieldByName(u"SY_ID"_s).setInteger(row[1]);
            ds.fieldByName(u"TEMP_SEL"_s).setInteger(row[2]);
            ds.fieldByName(u"NAME"_s).setValue(u"Όνομα %1"_s.arg(row[1]));
            ds.post();
        }
        ds.first();
        grid->addView(view);
        view->setDataSet(&ds);
        // Tests address columns by this order: 0 is YP_ID, 1 is SY_ID, 2 is NAME and 3 is
        // YP_USER_INS.
        for (const char16_t *name : {u"YP_ID", u"SY_ID", u"NAME", u"YP_USER_INS"}) {
            TOxalGridColumn *column = view->createColumn(u"Col"_s + QString::fromUtf16(name));
            column->fieldName = QString::fromUtf16(name);
        }
        view->columnsChanged();
        // The selection tools reached through the form's actions are given no arguments, so view
        // and key have to be in place before one is triggered.
        form.Temp_Selection_View = view;
        form.Temp_Selection_PK = u"YP_ID"_s;
        form.resize(600, 400);
        grid->resize(600, 400);
    }

    // Reads TEMP_SEL from the first row to the last, then returns to the bookmarked row, so
    // looking at the marks does not disturb a cursor position under test.
    QList<int> marks()
    {
        QList<int> result;
        const TOxalBookmark mark = ds.bookmark();
        for (ds.first(); !ds.eof(); ds.next())
            result.append(ds.fieldByName(u"TEMP_SEL"_s).asInteger());
        ds.gotoBookmark(mark);
        return result;
    }

    // Lists field names in column order, so expected lists must follow the view's order and not
    // the order of the request.
    QStringList editable() const
    {
        QStringList names;
        for (int i = 0; i < view->columnCount(); ++i)
            if (view->column(i)->editing)
                names.append(view->column(i)->fieldName);
        return names;
    }
};

// All rows are checked, with persons numbered from 101: a count of 2 gives {1, 101, 1} and {2,
// 102, 1}. A count of 0 gives no rows.
QList<QList<int>> idRows(int count)
{
    QList<QList<int>> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, 100 + i, 1});
    return rows;
}

} // namespace

class tst_cxGridTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A star asks for all columns but the key, a leading exclamation mark for all but the names
    // after it, and plain names for just those. YP_USER_INS appears in none of the star or
    // exclamation results, although no request excludes it by name.
    void editableColumns_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("fieldNames");
        QTest::addColumn<QStringList>("editable");
        QTest::newRow("all but the key") << u"YP_ID"_s << QStringList{u"*"_s} << QStringList{u"SY_ID"_s, u"NAME"_s};
        // A key made of two fields holds neither of them back, so YP_ID becomes editable here,
        // unlike in the row above.
        QTest::newRow("two-field key protects none")
            << u"YP_ID;SY_ID"_s << QStringList{u"*"_s} << QStringList{u"YP_ID"_s, u"SY_ID"_s, u"NAME"_s};
        QTest::newRow("all but the named") << u"YP_ID"_s << QStringList{u"!"_s, u"NAME"_s} << QStringList{u"SY_ID"_s};
        QTest::newRow("every other") << u"YP_ID"_s << QStringList{u"!"_s} << QStringList{u"SY_ID"_s, u"NAME"_s};
        QTest::newRow("only the named") << u"YP_ID"_s << QStringList{u"NAME"_s} << QStringList{u"NAME"_s};
    }

    void editableColumns()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, fieldNames);
        QFETCH(QStringList, editable);
        GridToolsFixture fx({{1, 11, 0}});
        // Set before the switch, since the columns left out depend on the view's key.
        fx.view->dataController().setKeyFieldNames(key);
        fx.form.Oxal_MakeAView_Editable(fx.view, true, true, true, false, fieldNames);
        QCOMPARE(fx.editable(), editable);
        QVERIFY(fx.view->cellSelection() && fx.view->editing() && fx.view->appending() && !fx.view->deleting());
        QVERIFY(fx.view->navigator()->isButtonVisible(TOxalGridNavigator::Append));
        QVERIFY(!fx.view->navigator()->isButtonVisible(TOxalGridNavigator::Delete));
        // The same switch again changes nothing, whatever else it asks.
        fx.form.Oxal_MakeAView_Editable(fx.view, true, false, false, true, {u"YP_USER_INS"_s});
        QCOMPARE(fx.editable(), editable);
        QVERIFY(!fx.view->deleting());
        // Switching off wins over the column list: a star makes nothing editable here.
        fx.form.Oxal_MakeAView_Editable(fx.view, false, false, false, false, {u"*"_s});
        QVERIFY(!fx.view->cellSelection() && !fx.view->editing() && !fx.view->appending());
    }

    void navigatorAndBrackets()
    {
        GridToolsFixture fx({{1, 11, 0}});
        using N = TOxalGridNavigator;
        // The first list shows buttons and the second hides them. The view's own options follow,
        // so showing Edit and Append also allows editing and appending, and hiding Delete forbids
        // deleting.
        fx.form.Oxal_CxNavBtns_ShowHide({fx.view}, {1, 3, 9}, {2});
        QVERIFY(fx.view->navigator()->isButtonVisible(N::Edit) && fx.view->editing());
        QVERIFY(fx.view->navigator()->isButtonVisible(N::Append) && fx.view->appending());
        QVERIFY(!fx.view->navigator()->isButtonVisible(N::Delete) && !fx.view->deleting());
        // Semi-editable leaves no column open to typing, yet cells can take the focus. Post stays
        // visible while Append goes.
        fx.form.Oxal_MakeAView_SemiEditable(fx.view, true, false, true, true);
        QCOMPARE(fx.editable(), QStringList());
        QVERIFY(fx.view->column(0)->focusing && !fx.view->appending() && fx.view->deleting());
        QVERIFY(!fx.view->navigator()->isButtonVisible(N::Append) && fx.view->navigator()->isButtonVisible(N::Post));

        // An empty list in the next calls stands for the form's own ViewArr, so that has to be
        // filled first. Each begin needs its matching end, or the view stays locked.
        fx.form.ViewArr = {fx.view};
        fx.form.Oxal_cxViews_BeginEndUpdate({}, true);
        QVERIFY(fx.view->isLocked());
        fx.form.Oxal_cxViews_BeginEndUpdate({}, false);
        QVERIFY(!fx.view->isLocked());

        fx.form.Init_Language();
        fx.form.Activate_View_SpecialActions(fx.view);
        QVERIFY(fx.view->navigator()->isButtonVisible(N::CustomActions));
        QCOMPARE(fx.view->navigator()->buttonHint(N::CustomActions), u"Πρόσθετες Λειτουργίες Grid"_s);
        // The notice shows the view's object name, so it is given one here.
        fx.view->setObjectName(u"CasesView"_s);
        bool done = false;
        // The filter button must pass without a notice. The count of 1 after both clicks shows
        // that only the custom button produced one.
        fx.form.Click_OnView_SpecialActions(fx.view, N::Filter, done);
        fx.form.Click_OnView_SpecialActions(fx.view, N::CustomActions, done);
        QCOMPARE(fx.messages.count(), 1);
        QCOMPARE(fx.messages.last().text, u"CasesView"_s);
    }

    // A case row and a person row are found by both keys together.
    void checkSelectedByTwoKeysAndFlatView()
    {
        GridToolsFixture fx({{5, 1, 0}, {5, 2, 0}, {6, 1, 0}});
        fx.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.form, 60000));
        QTableView *table = fx.view->table();
        // Clicking focuses data row 1, which is case 5 with person 2. The data row is translated
        // to a shown row first, as the two can differ.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(fx.view->shownRowOfData(1), 2)).center());
        fx.form.TempSel_Check_Selected(fx.view, u"YP_ID;SY_ID"_s);
        // Only the row matching both keys is marked. Matching on case 5 alone would give 1, 1, 0.
        QCOMPARE(fx.marks(), (QList<int>{0, 1, 0}));
        // A key naming a column the view lacks must neither throw nor mark further rows.
        fx.form.TempSel_Check_Selected(fx.view, u"YP_ID;NO_COLUMN"_s);
        QCOMPARE(fx.marks(), (QList<int>{0, 1, 0}));

        fx.view->groupBy(0);
        fx.view->groupBy(1);
        // Flattening has to clear both grouping levels and leave the two columns visible.
        fx.form.Oxal_MakeView_Flat(fx.view);
        QCOMPARE(fx.view->groupedColumns(), QList<int>());
        QVERIFY(fx.view->column(0)->visible && fx.view->column(1)->visible);
    }

    void refreshRefusesBandedViews()
    {
        GridToolsFixture fx({{1, 11, 0}, {2, 12, 0}, {3, 13, 0}});
        auto *banded = new TOxalGridDBBandedTableView;
        banded->setDataSet(&fx.ds);
        fx.grid->addView(banded);
        // The refresh is handed the grid and not a view, so the banded view is made the active one
        // beforehand.
        fx.grid->setActiveView(banded);
        fx.form.cxGrid_SimpleRefresh_wLocate(fx.grid);
        QCOMPARE(fx.messages.count(), 1);
        QCOMPARE(fx.messages.last().text, u"Unsupported grid!"_s);
        // The refusal must leave the dataset with its three rows.
        QCOMPARE(fx.ds.recordCount(), 3);
    }

    void idLists_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << 0 << QStringList();
        // A line holds ten ids and opens with the position of its first one. Each id is padded to
        // six characters after a one-character separator: a space before the very first, a comma
        // before the rest. The eleventh id thus starts line two with a comma, and the lines joined
        // together read as one list.
        QTest::newRow("eleven") << 11
                                << QStringList{u"/*     1 */      1,     2,     3,     4,     5,     6,     7,     8,     9,    10"_s,
                                               u"/*    11 */,    11"_s};
    }

    void idLists()
    {
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        GridToolsFixture fx(idRows(count));
        // The counts and lists start with stale values, so the test also proves that the call
        // overwrites them. With no rows, -1 must become 0 and "old" must vanish.
        int noted = -1, unnoted = -1;
        QStringList notedIds{u"old"_s}, unnotedIds{u"old"_s};
        fx.form.TempSel_Get_Checked_UnChecked(fx.view, u"YP_ID"_s, noted, unnoted, &notedIds, &unnotedIds);
        QCOMPARE(noted, count);
        QCOMPARE(unnoted, 0);
        QCOMPARE(notedIds, lines);
        QCOMPARE(unnotedIds, QStringList());
    }

    void twoCheckedIds()
    {
        GridToolsFixture fx({{7, 1, 1}, {9, 2, 0}, {12, 3, 1}});
        int noted = 0, unnoted = 0;
        QStringList notedIds;
        // A null list is accepted for the side not wanted, and its count is still returned: ids 7
        // and 12 are listed, and 9 counts as unchecked.
        fx.form.TempSel_Get_Checked_UnChecked(fx.view, u"YP_ID"_s, noted, unnoted, &notedIds, nullptr);
        QCOMPARE(notedIds, QStringList{u"/*     1 */      7,    12"_s});
        QCOMPARE(unnoted, 1);
    }

    void casesCountOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("noted");
        QTest::addColumn<int>("unnoted");
        // With both keys the three cases give 1 and 1, so one case counts on neither side. With
        // one key each of the four rows counts: marks 1 and 2 as checked, the two zeros as
        // unchecked.
        QTest::newRow("cases") << u"YP_ID;SY_ID"_s << 1 << 1;
        QTest::newRow("one key") << u"YP_ID"_s << 2 << 2;
    }

    // Case 5 has a checked and an unchecked person; case 6 a mark of 2.
    void casesCountOnce()
    {
        QFETCH(QString, key);
        QFETCH(int, noted);
        QFETCH(int, unnoted);
        GridToolsFixture fx({{5, 1, 1}, {5, 2, 0}, {6, 3, 2}, {8, 4, 0}});
        int checked = 0, unchecked = 0;
        fx.form.TempSel_Get_Checked_UnChecked(fx.view, key, checked, unchecked, nullptr, nullptr);
        QCOMPARE(checked, noted);
        QCOMPARE(unchecked, unnoted);
    }

    void invertTwiceAndFailingWalk()
    {
        GridToolsFixture fx({{1, 1, 1}, {2, 2, 0}, {3, 3, 2}});
        fx.form.TempSel_CreateColumn(fx.view);
        fx.form.ReverseNotedL->trigger();
        // Any mark other than 0 turns into 0, and 0 turns into 1, so 1, 0, 2 becomes 0, 1, 0.
        // Inverting again gives 1, 0, 1: the mark of 2 does not come back.
        QCOMPARE(fx.marks(), (QList<int>{0, 1, 0}));
        fx.form.ReverseNotedL->trigger();
        QCOMPARE(fx.marks(), (QList<int>{1, 0, 1}));

        fx.ds.setPosition(2);
        // Drops the switches noted during the inversions, leaving only those of the failing walk.
        fx.form.details.clear();
        int checked = 0;
        // The unknown field makes the walk throw. The cursor must still return to row 2 and the
        // details be switched on again, so the clean-up has to run on the exception path too.
        QVERIFY_THROWS_EXCEPTION(std::exception, fx.form.TempSel_Get_Checked(fx.view, u"YP_ID"_s, u"NO_SUCH"_s, checked,
                                                                            nullptr, nullptr));
        QCOMPARE(fx.ds.position(), 2);
        QCOMPARE(fx.form.details, (QList<bool>{false, true}));
    }

    void keysAndColumn()
    {
        GridToolsFixture fx({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
        fx.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.form, 60000));
        // Multiple selection is turned on first, so that the click with Ctrl adds row 2 to row 0
        // instead of replacing it.
        fx.form.MultiSelectL->trigger();
        QTableView *table = fx.view->table();
        auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
            const QRect cell = table->visualRect(table->model()->index(fx.view->shownRowOfData(row), 1));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        click(0, Qt::NoModifier);
        click(2, Qt::ControlModifier);
        // The key goes to the form and not to the table, and it marks the two selected rows. The
        // check-mark column also appears at the front, though nothing here asked for it.
        QTest::keyClick(&fx.form, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(fx.marks(), (QList<int>{1, 0, 1}));
        QCOMPARE(fx.view->column(0), fx.form.Temp_Selection_Column);
        QCOMPARE(fx.view->column(0)->caption, u"Τσεκάρισμα"_s);
        QVERIFY(fx.form.DisplaySelectBoxL->isChecked());

        fx.form.DisplaySelectBoxL->trigger();
        // Removing the column must also clear the form's pointer to it, as later code tests that
        // pointer.
        QVERIFY(!fx.form.Temp_Selection_Column);
        QCOMPARE(fx.view->columnCount(), 4);
        // Brings YP_USER_INS to the front, to show that the returning check-mark column still
        // takes index 0 after the user has reordered the others.
        fx.view->moveColumn(3, 0);
        fx.form.DisplaySelectBoxL->trigger();
        QVERIFY(fx.form.Temp_Selection_Column);
        QCOMPARE(fx.view->column(0), fx.form.Temp_Selection_Column);
        QCOMPARE(fx.view->columnCount(), 5);
    }

    void languageTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("noteAll");
        QTest::addColumn<QString>("displayBox");
        QTest::newRow("Greek") << 1 << u"Τσεκάρισμα Όλων"_s << u"Εμφάνιση Check Επιλογής"_s;
        QTest::newRow("English") << 2 << u"Check All"_s << u"Dsiplay Check Option"_s;
    }

    void languageTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, noteAll);
        QFETCH(QString, displayBox);
        GridToolsFixture fx({});
        // Set before Init_Language, which picks the texts by this value.
        Appl_Info->Appl_DisplayLang = language;
        fx.form.Init_Language();
        QCOMPARE(fx.form.NoteAllL->text(), noteAll);
        QCOMPARE(fx.form.DisplaySelectBoxL->text(), displayBox);
        // These two expectations are the same for both languages.
        QCOMPARE(fx.form.NoteSelectedL->shortcuts().size(), 2);
        QCOMPARE(fx.form.PMTS_N16->IntValue, 2048);
    }
};

QTEST_MAIN(tst_cxGridTools)
#include "tst_cxGridTools.moc"
