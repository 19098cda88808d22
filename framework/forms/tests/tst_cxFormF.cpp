/*
 * Checks how a form prepares the columns of a grid view: the texts, colours and marks of cells,
 * the comparing of values, the navigator and the order of columns. A typical test lets
 * TGridFormTestEnv build a view of one column from a field type, the name of an editor item and a
 * few values, and passes it to Init_cxViewColumns(), which attaches handlers according to the
 * item. The outcome is then read from the view, from the table's model or from the pixels of a
 * grabbed image. A few tests bind or call a handler of the form directly instead.
 */
#include "GridFormTestEnv.h"

#include "Oxal_Durations.h"
#include "Oxal_Grid.h"
#include "Oxal_GridDataController.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridStyleRepository.h"
#include "Oxal_cxFormF.h"

#include <QImage>
#include <QSet>
#include <QLocale>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Takes the rows in the order the view shows them, so sorting is visible in the result.
QStringList shownTexts(const TOxalGridTableView &view)
{
    QStringList texts;
    for (int row = 0; row < view.rowCount(); ++row)
        texts << view.displayText(row, 0);
    return texts;
}

// The style has to exist and to have a text colour, since both are used without a check.
QColor styleText(const TFormsTestEnv &env, const QString &style)
{
    return *env.main->BaseGridStyles->style(style)->textColor;
}

// The custom draw of the view's column for a cell of `row`, as the grid asks it.
TOxalGridCellDraw drawnCell(const TOxalGridTableView &view, int row, bool selected)
{
    // Starts with black text, so a handler that leaves the colour alone gives back black. The
    // column must already have a custom draw handler when this is called.
    TOxalGridCellDraw cell;
    cell.row = row;
    cell.value = view.value(row, 0);
    cell.selected = selected;
    cell.textColor = Qt::black;
    view.column(0)->onCustomDrawCell(*view.column(0), cell);
    return cell;
}

// Pixels of the colour, give or take what smoothing the glyphs' edges mixes in.
int pixelsOf(const QImage &image, const QRect &rect, const QColor &color, int tolerance = 0)
{
    // The tolerance applies to red, green and blue separately. For yellow (255, 255, 0) and 60, a
    // pixel matches with red and green of at least 195 and blue of at most 60.
    auto near = [&](const QColor &pixel) {
        return qAbs(pixel.red() - color.red()) <= tolerance && qAbs(pixel.green() - color.green()) <= tolerance
               && qAbs(pixel.blue() - color.blue()) <= tolerance;
    };
    int count = 0;
    // bottom() and right() of a QRect are the last pixels inside it, hence <=. A cell of one
    // colour therefore counts width times height.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += near(image.pixelColor(x, y));
    return count;
}

} // namespace

class tst_cxFormF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateAndTimeCells_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // Day zero of a TDateTime. DatePlusEd shows it as empty, while DateEd writes it out like
        // any other date.
        const QDate zero(1899, 12, 30);
        // Day, month, minute and second have one digit, so the expected texts also check the
        // leading zeros. The seconds tell WhenEd, which drops them, from WhenSecEd.
        const QDateTime when(QDate(2026, 3, 5), QTime(14, 7, 9));
        // Taken from the current locale instead of being written out, so the test does not depend
        // on the language of the machine.
        const QString day = QLocale().dayName(when.date().dayOfWeek(), QLocale::ShortFormat);
        QTest::newRow("zero date plus") << int(TOxalFieldType::Date) << u"DatePlusEd"_s << QVariant(zero) << QString();
        QTest::newRow("zero date") << int(TOxalFieldType::Date) << u"DateEd"_s << QVariant(zero) << u"30.12.1899"_s;
        QTest::newRow("date plus") << int(TOxalFieldType::Date) << u"DatePlusEd"_s << QVariant(when.date()) << u"05.03.2026"_s;
        QTest::newRow("empty date") << int(TOxalFieldType::Date) << u"DateEd"_s << QVariant() << QString();
        QTest::newRow("when") << int(TOxalFieldType::DateTime) << u"WhenEd"_s << QVariant(when) << u"05.03.2026 14:07"_s;
        QTest::newRow("when with seconds") << int(TOxalFieldType::DateTime) << u"WhenSecEd"_s << QVariant(when)
                                           << u"05.03.2026 14:07:09"_s;
        QTest::newRow("day first") << int(TOxalFieldType::DateTime) << u"DetWhenEd"_s << QVariant(when)
                                   << day + u", 05.03.2026 14:07"_s;
        QTest::newRow("time") << int(TOxalFieldType::Time) << u"TimeEd"_s << QVariant(QTime(9, 5, 7)) << u"09:05"_s;
        QTest::newRow("time with seconds") << int(TOxalFieldType::Time) << u"TimeWSecEd"_s << QVariant(QTime(9, 5, 7))
                                           << u"09:05:07"_s;
    }
    void dateAndTimeCells()
    {
        QFETCH(int, type);
        QFETCH(QString, item);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        // Built before the form and destroyed after it, as in the other tests, because the form
        // works with the repository the environment holds.
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType(type), item, {value});
        form.Init_cxViewColumns(view);
        QVERIFY(showView(*view));
        QCOMPARE(view->displayText(0, 0), shown);
        // The table paints what its model returns, so the text is checked there as well as in the
        // view.
        QCOMPARE(view->table()->model()->index(0, 0).data().toString(), shown);
    }

    // The expected durations come from the framework's own functions. The rows therefore check
    // which format an item chooses, not how 125 minutes are spelled.
    void numberCells_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("shown");
        // Zero and a missing value both show as empty, and 12 shows as a plain number.
        QTest::newRow("whole number, zero empty") << u"IntNumNoZeroEd"_s << QVariantList{0, 12, QVariant()}
                                                  << QStringList{QString(), u"12"_s, QString()};
        QTest::newRow("duration") << u"DurationEd"_s << QVariantList{125, QVariant()}
                                  << QStringList{Get_FormDuration(false, 125), QString()};
        QTest::newRow("minutes and seconds") << u"DurMinSecEd"_s << QVariantList{2.5}
                                             << QStringList{Oxal_MinutesToMinSec(2.5)};
    }
    void numberCells()
    {
        QFETCH(QString, item);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, shown);
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // The field is a Float for all rows, including those with whole numbers, so one kind of
        // view serves all three items.
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Float, item, values);
        form.Init_cxViewColumns(view);
        QCOMPARE(shownTexts(*view), shown);
    }

    void wholeNumbersStandOutInGreenBold()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Integer, u"IntNumNoZeroEd"_s, {3});
        form.Init_cxViewColumns(view);
        // Reads the style through the model's roles, which is how the table gets its colour and
        // font.
        QCOMPARE(view->table()->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
                 styleText(env, u"GreenBoldStyle"_s));
        QVERIFY(view->table()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    }

    void userNamesInCellsFiltersAndData()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Integer, u"UserNameEd"_s, {1, 7, 2});
        TOxalGrid grid;
        // release() gives up the environment's ownership; otherwise the view would be deleted
        // twice. The raw pointer `view` stays usable as long as the grid exists.
        grid.addView(env.view.release()); // the grid owns its views
        form.Init_cxViewColumns(view);
        QCOMPARE(shownTexts(*view), (QStringList{u"Γιώργος"_s, u"???"_s, u"Άννα"_s}));
        QCOMPARE(view->filterDisplayText(2, 0), u"Άννα"_s);
        // The shown text has the name from the start, but the data text remains the ID until
        // Toggle_CxGridView_GetData() switches it. The last step checks that switching back
        // restores the ID.
        QCOMPARE(view->dataText(0, 0), u"1"_s);
        form.Toggle_CxGridView_GetData(&grid, true);
        QCOMPARE(view->dataText(0, 0), u"Γιώργος"_s);
        QCOMPARE(view->dataText(1, 0), u"???"_s);
        form.Toggle_CxGridView_GetData(&grid, false);
        QCOMPARE(view->dataText(0, 0), u"1"_s);
        QCOMPARE(view->column(0)->headerAlignment, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Sets and records without a category hold 0: no category, not an unknown one.
    void noCategoryIsEmptyAnUnknownOneIsMarked()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // 5 must not be the ID of a category in the test environment, or the second text would be
        // its name.
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Integer, u"TreeVarCategEd"_s, {0, 5});
        form.Init_cxViewColumns(view);
        QCOMPARE(shownTexts(*view), (QStringList{QString(), u"???"_s}));
    }

    void aBalanceOfZeroIsEmpty()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Float, u"EnBalanceEd"_s, {0.0, -5.0});
        form.Init_cxViewColumns(view);
        QCOMPARE(view->displayText(0, 0), QString());
        // Just checks that something is shown, so the number format can change without breaking
        // this test.
        QVERIFY(!view->displayText(1, 0).isEmpty());
    }

    // The two items differ on purpose in the expectations. EnBalanceEd turns a selected balance
    // yellow, whatever its sign, and leaves an empty one alone. LGBalanceEd keeps the debit and
    // credit colours under selection and treats an empty balance as a credit.
    void balanceColours_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("colour"); // a style's text colour, or a colour name
        QTest::newRow("selected debit") << u"EnBalanceEd"_s << QVariant(-5.0) << true << u"yellow"_s;
        QTest::newRow("debit") << u"EnBalanceEd"_s << QVariant(-5.0) << false << u"DebitStyle"_s;
        QTest::newRow("credit") << u"EnBalanceEd"_s << QVariant(5.0) << false << u"CreditStyle"_s;
        QTest::newRow("selected credit") << u"EnBalanceEd"_s << QVariant(5.0) << true << u"yellow"_s;
        // Black is what drawnCell() starts with, so it stands for a colour the handler did not
        // touch.
        QTest::newRow("empty as usual") << u"EnBalanceEd"_s << QVariant() << false << u"black"_s;
        QTest::newRow("ledger selected debit") << u"LGBalanceEd"_s << QVariant(-5.0) << true << u"DebitStyle"_s;
        QTest::newRow("ledger selected credit") << u"LGBalanceEd"_s << QVariant(5.0) << true << u"CreditStyle"_s;
        QTest::newRow("ledger empty") << u"LGBalanceEd"_s << QVariant() << false << u"CreditStyle"_s;
    }
    void balanceColours()
    {
        QFETCH(QString, item);
        QFETCH(QVariant, value);
        QFETCH(bool, selected);
        QFETCH(QString, colour);
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Float, item, {value});
        form.Init_cxViewColumns(view);
        // drawnCell() calls the handler without asking, so its presence is checked first.
        QVERIFY(view->column(0)->onCustomDrawCell);
        // A text that ends in "Style" is looked up in the repository; anything else is taken as a
        // colour name, such as "yellow".
        const QColor expected = colour.endsWith(u"Style") ? styleText(env, colour) : QColor(colour);
        QCOMPARE(drawnCell(*view, 0, selected).textColor, expected);
    }

    // The grid paints the focused negative balance's text in yellow.
    void aSelectedDebitIsPaintedYellow()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // Both rows hold the same amount, so a difference in colour can come from the focus alone.
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Float, u"EnBalanceEd"_s, {-1234.5, -1234.5});
        form.Init_cxViewColumns(view);
        QVERIFY(showView(*view));
        view->setFocusedRow(0);
        QTableView *table = view->table();
        table->setFocus();
        // visualRect() counts from the corner of the viewport, so the viewport is grabbed and not
        // the whole table with its headers.
        const QImage image = table->viewport()->grab().toImage();
        const QRect selected = table->visualRect(table->model()->index(0, 0));
        const QRect other = table->visualRect(table->model()->index(1, 0));
        // Smoothed glyph edges blend into the background, so one near match is enough here. The
        // other row must have none at all.
        QVERIFY(pixelsOf(image, selected, Qt::yellow, 60) > 0);
        QCOMPARE(pixelsOf(image, other, Qt::yellow, 60), 0);
        QVERIFY(pixelsOf(image, other, styleText(env, u"DebitStyle"_s), 40) > 0);
    }

    void aMarkIsDrawnForPositiveFlagsOnly()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Integer, u"IntLogicalNoZeroEd"_s, {1, 0});
        // Bound by hand, as this test does not call Init_cxViewColumns(). The binding keeps a
        // pointer to the form, which must exist while the view paints.
        view->column(0)->onCustomDrawCell = std::bind_front(&TOxalcxFormF::IntLogicalNoZeroEd_CustomDrawCell, &form);
        QVERIFY(showView(*view));
        // A selected or current cell would be painted with a highlight, and the two cells could no
        // longer be compared by their background.
        view->table()->clearSelection();
        view->table()->setCurrentIndex(QModelIndex());
        QTableView *table = view->table();
        const QImage image = table->viewport()->grab().toImage();
        const QRect marked = table->visualRect(table->model()->index(0, 0));
        const QRect empty = table->visualRect(table->model()->index(1, 0));
        // Two pixels in from the corner of the empty cell gives the background colour for both
        // checks.
        const QColor back = image.pixelColor(empty.topLeft() + QPoint(2, 2));
        // The cell with 0 has to be this one colour throughout, and the cell with 1 must have at
        // least one pixel of another.
        QCOMPARE(pixelsOf(image, empty, back), empty.width() * empty.height());
        QVERIFY(pixelsOf(image, marked, back) < marked.width() * marked.height());
    }

    // Without a value, group and footer both show 00:00. With one, the group puts the duration
    // between "[: " and "]" and the footer shows it bare.
    void durationSummaries_data()
    {
        QTest::addColumn<QVariant>("minutes");
        QTest::addColumn<bool>("inFooter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("group without durations") << QVariant() << false << u"00:00"_s;
        QTest::newRow("footer without durations") << QVariant() << true << u"00:00"_s;
        QTest::newRow("group of 125 minutes") << QVariant(125) << false << u"[: "_s + Get_FormDuration(false, 125) + u"]"_s;
        QTest::newRow("footer of 125 minutes") << QVariant(125.0) << true << Get_FormDuration(false, 125);
    }
    void durationSummaries()
    {
        QFETCH(QVariant, minutes);
        QFETCH(bool, inFooter);
        QFETCH(QString, shown);
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // Starts with another text, so a handler that returned without setting it would be
        // noticed.
        QString text = u"grid's own"_s;
        form.cxDurationEdSummary_TableView_GetDisplayText(minutes, inFooter, text);
        QCOMPARE(text, shown);
    }

    void textsFoldAndMixedValuesCompareOrdinarily()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // Sorted by character codes, Έδεσσα would come before Βόλος, because accented capitals
        // precede the plain ones in the Greek block. Folding the accents puts it after Βόλος.
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::WideString, u"TextEdLeft"_s,
                                                {u"Βόλος"_s, u"Άρτα"_s, u"Έδεσσα"_s, u"Αρτα"_s});
        form.Init_cxViewColumns(view);
        view->setSorting({{0, Qt::AscendingOrder}});
        const QStringList sorted = shownTexts(*view);
        // Άρτα and Αρτα are equal once folded, so their order is left open and the two are
        // compared as a set.
        QCOMPARE(QSet<QString>(sorted.begin(), sorted.begin() + 2), (QSet<QString>{u"Άρτα"_s, u"Αρτα"_s}));
        QCOMPARE(sorted.mid(2), (QStringList{u"Βόλος"_s, u"Έδεσσα"_s}));
        const QVariant text(u"abc"_s), number(5);
        // A text against a number is not folded but left to the ordinary comparison. The form's
        // method is tried both ways round, since sorting may pass the values in either order.
        QCOMPARE(view->dataController().compareValues(text, number), TOxalGridDataController::ordinaryCompare(text, number));
        QCOMPARE(form.cxView_DataCompare(text, number), TOxalGridDataController::ordinaryCompare(text, number));
        QCOMPARE(form.cxView_DataCompare(number, text), TOxalGridDataController::ordinaryCompare(number, text));
    }

    void fileNamesShowWithoutTheirFolder()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // One name has backslashes and the other slashes, so both separators have to work on the
        // platform the test runs on.
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::WideString, u"ClearFNameEd"_s,
                                                {u"C:\\Docs\\letter.rtf"_s, u"/home/office/notes.txt"_s});
        form.Init_cxViewColumns(view);
        // The hint handler is attached here by hand. It gives back the full name that the cell
        // itself no longer shows.
        view->column(0)->onGetCellHint = std::bind_front(&TOxalcxFormF::OnCustom_CellHint, &form);
        QCOMPARE(shownTexts(*view), (QStringList{u"letter.rtf"_s, u"notes.txt"_s}));
        QCOMPARE(view->table()->model()->index(0, 0).data(Qt::ToolTipRole).toString(), u"C:\\Docs\\letter.rtf"_s);
    }

    void aNewNavigatorShowsTheBrowsingButtonsOnly()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Integer, u"IntNumEd"_s, {1, 2});
        form.Init_cxViewColumns(view);
        QVERIFY(showView(*view));
        TOxalGridNavigator *navigator = view->navigator();
        QVERIFY(navigator->isVisible());
        QVERIFY(navigator->infoPanelVisible());
        // A button counts when the navigator lists it as visible and its widget is really on the
        // screen, which is why the view has to be shown first.
        QList<int> shown;
        for (int button = 0; button < TOxalGridNavigator::ButtonCount; ++button)
            if (navigator->isButtonVisible(button) && navigator->button(button)->isVisible())
                shown.append(button);
        using N = TOxalGridNavigator;
        QCOMPARE(shown, (QList<int>{N::First, N::Prior, N::PriorPage, N::Next, N::NextPage, N::Last, N::Filter}));
        // Refresh is missing from the visible buttons above, yet it gets its hint and image, ready
        // for when it is turned on.
        QCOMPARE(navigator->buttonHint(N::Refresh), form.rs_gridtools);
        QCOMPARE(navigator->buttonImageIndex(N::Refresh), 0);
        // With two rows, the button for the last one has to move the focus to row 1.
        QTest::mouseClick(navigator->button(N::Last), Qt::LeftButton);
        QCOMPARE(view->focusedRow(), 1);
    }

    void aVisibleNavigatorKeepsItsButtons()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Integer, u"IntNumEd"_s, {1});
        TOxalGridNavigator *navigator = view->navigator();
        // Has to come before Init_cxViewColumns(): a navigator that is already visible counts as
        // set up and keeps its buttons and its info panel as they are.
        navigator->setVisible(true);
        navigator->setButtonVisible(TOxalGridNavigator::Insert, true);
        navigator->setButtonVisible(TOxalGridNavigator::First, false);
        form.Init_cxViewColumns(view);
        QVERIFY(navigator->isButtonVisible(TOxalGridNavigator::Insert));
        QVERIFY(!navigator->isButtonVisible(TOxalGridNavigator::First));
        // Refresh stays visible here, while a navigator set up by the form has it hidden.
        QVERIFY(navigator->isButtonVisible(TOxalGridNavigator::Refresh));
        QVERIFY(!navigator->infoPanelVisible());
    }

    // C is the hidden column, and the names asked for are "c", "missing" and "b". Moving hidden
    // columns too gives C, B, A. With visible ones only, C is passed over and stays last, B comes
    // first and A follows.
    void columnsOrderedFromTheStart_data()
    {
        QTest::addColumn<bool>("visibleOnly");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("hidden column moves too") << false << QStringList{u"C"_s, u"B"_s, u"A"_s};
        QTest::newRow("hidden column keeps its place") << true << QStringList{u"B"_s, u"A"_s, u"C"_s};
    }
    void columnsOrderedFromTheStart()
    {
        QFETCH(bool, visibleOnly);
        QFETCH(QStringList, order);
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // Three columns are needed here, so the test builds its own data set and view. The data
        // set is declared first and so outlives the view that uses it.
        TOxalDataSet dataSet;
        TOxalGridDBTableView view;
        for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
            dataSet.addField(name, TOxalFieldType::Integer);
        dataSet.open();
        view.setDataSet(&dataSet);
        for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
            view.createColumn(name)->fieldName = name;
        view.column(2)->visible = false;
        view.columnsChanged();
        // "c" and "b" find the fields C and B whatever the case of the letters, and a name without
        // a column is skipped without using up a place.
        form.Oxal_cxSetColsOrder_fromStart(&view, {u"c"_s, u"missing"_s, u"b"_s}, visibleOnly);
        QStringList fields;
        for (int i = 0; i < view.columnCount(); ++i)
            fields << view.column(i)->fieldName;
        QCOMPARE(fields, order);
    }

    void aColumnWithoutAnEditorGetsNothing()
    {
        TGridFormTestEnv env;
        TOxalcxFormF form;
        // No display handler comes with this item, so 0 is shown as "0" and not left empty as with
        // IntNumNoZeroEd.
        TOxalGridDBTableView *view = env.viewOf(TOxalFieldType::Integer, u"none"_s, {0});
        form.Init_cxViewColumns(view);
        QVERIFY(!view->column(0)->onGetDisplayText);
        QCOMPARE(view->displayText(0, 0), u"0"_s);
        // Cell hints are switched on for the view as a whole, even when its column gets no
        // handler.
        QVERIFY(view->cellHintsEnabled());
    }
};

QTEST_MAIN(tst_cxFormF)
#include "tst_cxFormF.moc"
