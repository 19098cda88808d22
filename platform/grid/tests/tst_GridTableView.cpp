/*
 * Checks a table view from the values it reads to the pixels it paints: texts, focus, update
 * brackets, column widths, styles and selection. A test typically fills a data set or an unbound
 * view, sets up the columns and calls columnsChanged(), then reads the outcome from the view, from
 * its table's model or from a grabbed picture of the viewport. View rows and data set rows are
 * numbered apart and differ once the view is sorted. Painting, focus and window activation arrive
 * through the event loop, so those tests wait for them before comparing.
 */
#include "GridTestSupport.h"

#include "Oxal_Grid.h"
#include "Oxal_GridEditItem.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridHeader.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_GridStyle.h"
#include "Oxal_GridUnboundTableView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    // The counter only watches the widget and doesn't own it. Qt drops an event filter by itself
    // when the filter object is destroyed, so a counter on the stack may go before its widget.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false passes the event on, so the widget still paints. Returning true would count
    // the paint and swallow it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The colour of a cell's text: of its pixels, the one farthest from the
// cell's background.
QColor inkOf(const QImage &image, const QRect &cell, const QColor &background)
{
    // Sums the differences of the three channels: 0 for equal colours, 765 for black against
    // white. Yellow (255, 255, 0) on navy (0, 0, 128) gives 255 + 255 + 128 = 638.
    auto distance = [&](const QColor &c) {
        return qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
               + qAbs(c.blue() - background.blue());
    };
    // Starting from the background means that a cell without text, or one too small for the loop
    // to enter, returns the background itself.
    QColor ink = background;
    // The inset keeps the cell's edges, where grid lines run, from being taken for text.
    for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y)
        for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
            if (distance(image.pixelColor(x, y)) > distance(ink))
                ink = image.pixelColor(x, y);
    return ink;
}

bool isNear(const QColor &colour, const QColor &expected)
{
    // Smoothed text seldom reaches its full colour, so each channel may be off by up to 59. An
    // expected 128 accepts 69 to 187, while navy and grey, 215 apart in red, can't be mistaken for
    // each other.
    return qAbs(colour.red() - expected.red()) < 60 && qAbs(colour.green() - expected.green()) < 60
           && qAbs(colour.blue() - expected.blue()) < 60;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a `_data` partner once for
// each of its rows. The class keeps no members: whatever a test needs is built inside it.
class TestGridTableView : public QObject
{
    Q_OBJECT

private slots:
    void columnShowsItsHooksTexts();
    void hiddenColumnOfferedInChooserIsNotDrawn();
    void customDrawMayPaintTheCellItself();
    void cellHintComesFromItsHook();
    void focusedRowAndDataSetRowFollowEachOther();
    void aDataSetGoingAwayMovesNoCurrentRow();
    void appendsInsideAnUpdateBracketRepaintOnce();
    void gridBracketHoldsEveryView();
    void unboundViewKeepsCellsWhenColumnsMove();
    void dateTimesShowOnlyThePartTheyHold_data();
    void dateTimesShowOnlyThePartTheyHold();
    void plainNumbersShowWholeOnesUngrouped_data();
    void plainNumbersShowWholeOnesUngrouped();
    void editingACellPostsToTheDataSet();
    void styleSheetGivesRowsTheirLook();
    void bestFitTakesTheWidestTextUpToItsMaximum();
    void rowsReadBeforeTheColumnsFocusTheCurrentRecord();
    void columnsMadeAfterTheDataAreTakenUp();
    void columnWidthsOutliveTheRowsBeingRead_data();
    void columnWidthsOutliveTheRowsBeingRead();
    void indicatorColumnsStartNarrow_data();
    void indicatorColumnsStartNarrow();
    void headingIsMeasuredInTheFontItIsDrawnIn();
    void rowsReachTheBodyOnlyWithColumns();
    void plainTextCellsLookAsTheStyleDrawsThem_data();
    void plainTextCellsLookAsTheStyleDrawsThem();
    void gridLinesAreDrawnInTheirColour();
    void selectionReadsWithAndWithoutTheFocus_data();
    void selectionReadsWithAndWithoutTheFocus();
};

void TestGridTableView::columnShowsItsHooksTexts()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("ID"));
    TOxalGridColumn *town = addColumn(view, QStringLiteral("TOWN"));
    // The hook is handed the view's row, counted from 0, and its text replaces the default one:
    // row 1 reads "1: ΠΆΤΡΑ". The data text has a hook of its own, so the two can differ for the
    // same cell.
    town->onGetDisplayText = [](const TOxalGridColumn &, int row, const QVariant &value, QString &text) {
        text = QStringLiteral("%1: %2").arg(row).arg(value.toString().toUpper());
    };
    town->onGetDataText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        text = QStringLiteral("data ") + value.toString();
    };
    // Columns added by hand are announced here, so the model can be asked straight away. Without
    // the call they are taken up only later, as columnsMadeAfterTheDataAreTakenUp() shows.
    view.columnsChanged();

    QAbstractItemModel *model = view.table()->model();
    QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("1: ΠΆΤΡΑ"));
    QCOMPARE(view.displayText(0, 1), QStringLiteral("0: ΑΘΉΝΑ"));
    QCOMPARE(view.dataText(1, 1), QStringLiteral("data Πάτρα"));
    QCOMPARE(view.dataText(1, 0), QStringLiteral("2")); // no hook: the value as it stands
    // The filter shows what the user sees, so it follows the display hook and not the data hook.
    QCOMPARE(view.filterDisplayText(1, 1), QStringLiteral("1: ΠΆΤΡΑ"));
}

void TestGridTableView::hiddenColumnOfferedInChooserIsNotDrawn()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("ID"));
    TOxalGridColumn *town = addColumn(view, QStringLiteral("TOWN"));
    town->caption = QStringLiteral("Πόλη");
    addColumn(view, QStringLiteral("AMOUNT"));
    town->visible = false;
    town->visibleForCustomization = true;
    view.columnsChanged();
    QVERIFY(showView(view));

    QVERIFY(town->offeredInChooser());
    // drawnColumns() holds the view's column numbers, while the model numbers only what is drawn.
    // With column 1 out, model section 1 is view column 2, the amount.
    QCOMPARE(view.drawnColumns(), (QList<int>{0, 2}));
    QAbstractItemModel *model = view.table()->model();
    QCOMPARE(model->columnCount(), 2);
    for (int section = 0; section < model->columnCount(); ++section)
        QVERIFY(model->headerData(section, Qt::Horizontal).toString() != QStringLiteral("Πόλη"));
    QCOMPARE(model->data(model->index(0, 1)).toString(), QString()); // the amount, not the town

    // `hidden` takes the column out of the chooser although visibleForCustomization is still true.
    // It doesn't stop the drawing: with `visible` set again and `hidden` left on, all three
    // columns are back.
    town->hidden = true;
    QVERIFY(!town->offeredInChooser());
    town->visible = true;
    view.columnsChanged();
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("Αθήνα"));
}

void TestGridTableView::customDrawMayPaintTheCellItself()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    TOxalGridColumn *town = addColumn(view, QStringLiteral("TOWN"));
    town->width = 120;
    int seenRows = 0;
    // The result says who paints: true means that the hook has done the whole cell, false that the
    // view goes on with whatever the hook changed in `cell`.
    town->onCustomDrawCell = [&](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
        ++seenRows;
        if (cell.row == 0) {
            cell.painter->fillRect(cell.rect, Qt::red);
            return true;
        }
        cell.background = Qt::blue; // the grid draws, with the colour given
        return false;
    };
    view.columnsChanged();
    QVERIFY(showView(view));
    const QImage image = view.table()->viewport()->grab().toImage();
    // visualRect() answers in the viewport's coordinates, the same ones the grabbed picture uses
    // at a scale factor of 1.
    const QRect first = view.table()->visualRect(view.table()->model()->index(0, 0));
    const QRect second = view.table()->visualRect(view.table()->model()->index(1, 0));
    // Counts calls, not different rows: a repaint raises it again, so only the lower bound is
    // fixed.
    QVERIFY(seenRows >= 2);
    QCOMPARE(image.pixelColor(first.center()), QColor(Qt::red));
    // Sampled near the corner, because the view still writes the town in this cell and its letters
    // may cover the centre. Row 0 is filled by the hook with no text, so there the centre will do.
    QCOMPARE(image.pixelColor(second.topLeft() + QPoint(2, 2)), QColor(Qt::blue));
}

void TestGridTableView::cellHintComesFromItsHook()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    TOxalGridColumn *town = addColumn(view, QStringLiteral("TOWN"));
    town->onGetCellHint = [](const TOxalGridColumn &, int, const QVariant &value) {
        return QStringLiteral("C:\\Έγγραφα\\") + value.toString();
    };
    view.columnsChanged();
    QAbstractItemModel *model = view.table()->model();
    QVERIFY(model->data(model->index(0, 0), Qt::ToolTipRole).isNull()); // hints off
    // The hook was in place before, so the null above comes from this switch being off until now.
    view.setCellHints(true);
    QCOMPARE(model->data(model->index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("C:\\Έγγραφα\\Αθήνα"));
}

void TestGridTableView::focusedRowAndDataSetRowFollowEachOther()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Γ"), QStringLiteral("Α"), QStringLiteral("Β")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("TOWN")});
    // The view now shows Α, Β, Γ, which are data set rows 1, 2 and 0. Focusing view row 0
    // therefore moves the data set to 1, and data set row 0 puts the focus on view row 2.
    view.setSorting({{0, Qt::AscendingOrder}});
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")}));

    view.setFocusedRow(0);
    QCOMPARE(ds.position(), 1); // "Α" is the dataset's second row
    ds.setPosition(0);
    QCOMPARE(view.focusedRow(), 2);
    QCOMPARE(ds.recordCount(), 3); // the sort reordered the view, not the dataset
    QCOMPARE(ds.valueAt(0, 1).toString(), QStringLiteral("Γ"));
}

// A window's row handlers read its dataset: while the dataset is being
// destroyed, the grid emptying itself must not tell of the current row's move.
void TestGridTableView::aDataSetGoingAwayMovesNoCurrentRow()
{
    // Held by pointer so that it can be destroyed while the view still lives.
    auto ds = std::make_unique<TOxalDataSet>();
    fillTowns(*ds, {QStringLiteral("Αθήνα"), QStringLiteral("Λάρισα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    bindView(view, *ds, {QStringLiteral("TOWN")});
    QVERIFY(showView(view));
    view.setFocusedRow(1);
    QCOMPARE(ds->position(), 1);
    // Created after setFocusedRow(1), whose own signal would otherwise be counted.
    QSignalSpy moves(&view, &TOxalGridTableView::focusedRowChanged);
    // The view has to let go of the data set and empty itself here, without a signal on the way
    // from row 1 to no rows.
    ds.reset();
    QCOMPARE(moves.count(), 0);
    QCOMPARE(view.rowCount(), 0);
}

void TestGridTableView::appendsInsideAnUpdateBracketRepaintOnce()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    QVERIFY(showView(view));
    // Lets the paints left over from showing the window pass before the counter is attached;
    // otherwise they would count as paints of the bracket.
    QCoreApplication::processEvents();
    PaintCounter paints(view.table()->viewport());

    // Each of the 10000 posts changes the data set. Events are let through ten times, at i = 0,
    // 1000 and so on up to 9000, so a repaint asked for inside the bracket would get its chance to
    // show.
    view.beginUpdate();
    for (int i = 0; i < 10000; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("TOWN")).setString(QStringLiteral("Πόλη %1").arg(i));
        ds.post();
        if (i % 1000 == 0)
            QCoreApplication::processEvents(); // what a long loop may do: still nothing is drawn
    }
    QCOMPARE(paints.count, 0);
    QCOMPARE(view.rowCount(), 1); // the view caught up on nothing yet
    view.endUpdate();
    // The paint comes through the event loop, so the first check waits for it. The pause after it
    // gives a second one time to arrive, and the count must still be 1.
    QTRY_COMPARE(paints.count, 1);
    QTest::qWait(50);
    QCOMPARE(paints.count, 1);
    // One row from the start plus the 10000 appended, in the view and in the table's model alike.
    QCOMPARE(view.rowCount(), 10001);
    QCOMPARE(view.table()->model()->rowCount(), 10001);
}

void TestGridTableView::gridBracketHoldsEveryView()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGrid grid;
    auto *first = new TOxalGridDBTableView;
    auto *second = new TOxalGridDBTableView;
    grid.addView(first);
    grid.addView(second);
    // The view added first becomes the active one without being asked for; adding a second doesn't
    // change that.
    QCOMPARE(grid.activeView(), first);
    grid.setActiveView(second);
    QCOMPARE(grid.activeView(), second);
    first->setDataSet(&ds);
    second->setDataSet(&ds);
    grid.beginUpdate();
    // Brackets nest, so each beginUpdate() needs its own endUpdate(). After the first end both
    // views are still locked and show 1 row, although the data set already holds 2; the second end
    // brings them to 2.
    grid.beginUpdate();
    QVERIFY(first->isLocked() && second->isLocked());
    // A second fill adds to the records already there, so the data set goes from 1 to 2.
    fillTowns(ds, {QStringLiteral("Πάτρα")});
    grid.endUpdate();
    QVERIFY(second->isLocked());
    QCOMPARE(second->rowCount(), 1);
    grid.endUpdate();
    QVERIFY(!first->isLocked() && !second->isLocked());
    QCOMPARE(first->rowCount(), 2);
    QCOMPARE(second->rowCount(), 2);
}

void TestGridTableView::unboundViewKeepsCellsWhenColumnsMove()
{
    TOxalGridUnboundTableView view;
    view.createColumn(QStringLiteral("colName"))->caption = QStringLiteral("Όνομα");
    view.createColumn(QStringLiteral("colAge"))->caption = QStringLiteral("Ηλικία");
    view.columnsChanged();
    view.setRecordCount(2);
    QVERIFY(view.setCellValue(0, 0, QStringLiteral("Ελένη")));
    QVERIFY(view.setCellValue(0, 1, 40));
    QVERIFY(view.setCellValue(1, 0, QStringLiteral("Άννα")));
    // The cells travel with their column and not with its number: the ages move to column 0, so 40
    // is read there and the name "Ελένη" in column 1.
    view.moveColumn(1, 0);
    QCOMPARE(view.column(0)->name, QStringLiteral("colAge"));
    QCOMPARE(view.displayText(0, 0), QStringLiteral("40"));
    QCOMPARE(view.displayText(0, 1), QStringLiteral("Ελένη"));
    QVERIFY(!view.setCellValue(5, 0, 1)); // no such row

    view.setSorting({{1, Qt::AscendingOrder}});
    QCOMPARE(shownColumn(view, 1), (QStringList{QStringLiteral("Άννα"), QStringLiteral("Ελένη")}));
    view.setDeletingConfirmation(false);
    // Sorted by name, view row 0 is "Άννα", which is record 1. Deleting has to go through the
    // view's order: taking record 0 instead would remove "Ελένη", the one expected to stay.
    view.setFocusedRow(0);
    QVERIFY(view.navigatorButtonClicked(TOxalGridNavigator::Delete));
    QCOMPARE(view.recordCount(), 1);
    QCOMPARE(shownColumn(view, 1), (QStringList{QStringLiteral("Ελένη")}));
}

void TestGridTableView::dateTimesShowOnlyThePartTheyHold_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("shown");
    const QLocale greek(QLocale::Greek, QLocale::Greece);
    // 30 December 1899 is day zero of OLE Automation date-times, so a value on that day counts as
    // a time with no date.
    const QDateTime timeOfDay(QDate(1899, 12, 30), QTime(9, 30));
    // Midnight counts as no time, so only the date is shown.
    const QDateTime bareDate(QDate(2026, 12, 21), QTime(0, 0));
    const QDateTime both(QDate(2026, 12, 21), QTime(9, 30));
    const QString date = greek.dateFormat(QLocale::ShortFormat);
    const QString time = greek.timeFormat(QLocale::ShortFormat);
    QTest::newRow("a time of day") << timeOfDay << greek.toString(timeOfDay.time(), time);
    QTest::newRow("a bare date") << bareDate << greek.toString(bareDate.date(), date);
    // Built from the locale's own short formats, so it follows the Qt in use. The row after it
    // spells the same value out instead, which catches a wrong mark that both sides of this one
    // would share.
    QTest::newRow("a date and time") << both << greek.toString(both, date + u' ' + time);
    // The morning's mark is the locale's, never the English "AM".
    QTest::newRow("a morning's mark") << both << QStringLiteral("21/12/26 9:30 ") + greek.amText().toUpper();
}

void TestGridTableView::dateTimesShowOnlyThePartTheyHold()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, shown);
    TOxalGridUnboundTableView view;
    // Fixed here so that the texts don't depend on the locale of the machine running the test.
    view.setLocale(QLocale(QLocale::Greek, QLocale::Greece));
    view.createColumn(QStringLiteral("colWhen"));
    view.columnsChanged();
    view.setRecordCount(1);
    QVERIFY(view.setCellValue(0, 0, value));
    QCOMPARE(view.displayText(0, 0), shown);
}

void TestGridTableView::plainNumbersShowWholeOnesUngrouped_data()
{
    // A QVariant column keeps the number's own type, int, 64-bit or double, on its way to the
    // cell.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an ID") << QVariant(1001) << QStringLiteral("1001");
    QTest::newRow("a large 64-bit ID") << QVariant(qlonglong(1234567)) << QStringLiteral("1234567");
    QTest::newRow("a negative whole number") << QVariant(-2500) << QStringLiteral("-2500");
    // Greek groups with a point and has a decimal comma, so 1234.5 reads "1.234,5". The whole
    // numbers above get no point, whatever their size or sign.
    QTest::newRow("a fraction keeps the locale's grouping") << QVariant(1234.5) << QStringLiteral("1.234,5");
}

void TestGridTableView::plainNumbersShowWholeOnesUngrouped()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    TOxalGridUnboundTableView view;
    view.setLocale(QLocale(QLocale::Greek, QLocale::Greece));
    view.createColumn(QStringLiteral("colNumber"));
    view.columnsChanged();
    view.setRecordCount(1);
    QVERIFY(view.setCellValue(0, 0, value));
    QCOMPARE(view.displayText(0, 0), shown);
}

void TestGridTableView::editingACellPostsToTheDataSet()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    TOxalGridColumn *town = addColumn(view, QStringLiteral("TOWN"));
    view.columnsChanged();
    QVERIFY(showView(view));
    QAbstractItemModel *model = view.table()->model();
    // One setData() call runs the whole edit: the new town is in the data set and its state is
    // back to Browse, with nothing left waiting for a post.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("Λάρισα")));
    QCOMPARE(ds.valueAt(0, 1).toString(), QStringLiteral("Λάρισα"));
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);

    town->editing = false;
    QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("Βόλος")));
    // The column is opened again first, so the missing editable flag can only come from the view's
    // own setting.
    town->editing = true;
    view.setEditing(false);
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(ds.valueAt(0, 1).toString(), QStringLiteral("Λάρισα"));
}

void TestGridTableView::styleSheetGivesRowsTheirLook()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("ID"));
    TOxalGridColumn *town = addColumn(view, QStringLiteral("TOWN"));
    view.columnsChanged();
    // The values are the name, the background, the text colour and the font. An empty {} leaves
    // one unset, so that another style may supply it.
    const TOxalGridStyle even{QStringLiteral("RowEvenStyle"), QColor(254, 252, 241), {}, {}};
    const TOxalGridStyle odd{QStringLiteral("RowOddStyle"), QColor(253, 249, 223), {}, {}};
    QFont bold;
    bold.setBold(true);
    const TOxalGridStyle header{QStringLiteral("HeaderStyle"), QColor(218, 218, 218), QColor(128, 0, 64), bold};
    const TOxalGridStyle debit{QStringLiteral("DebitStyle"), {}, QColor(Qt::darkRed), {}};
    TOxalGridStyleSheet sheet;
    sheet.name = QStringLiteral("Normal_1");
    // Rows count from 0, so the first row shown is an even one.
    sheet.contentEven = &even;
    sheet.contentOdd = &odd;
    sheet.header = &header;
    view.setViewStyleSheet(&sheet);
    // Set after the sheet and with no columnsChanged() following, and still expected to count when
    // the model is next asked.
    town->contentStyle = &debit;

    QAbstractItemModel *model = view.table()->model();
    auto brush = [&](int row, int column, int role) { return model->data(model->index(row, column), role).value<QBrush>(); };
    QCOMPARE(brush(0, 0, Qt::BackgroundRole).color(), QColor(254, 252, 241));
    QCOMPARE(brush(1, 0, Qt::BackgroundRole).color(), QColor(253, 249, 223));
    QCOMPARE(brush(1, 1, Qt::ForegroundRole).color(), QColor(Qt::darkRed)); // the column's own style wins
    QCOMPARE(brush(1, 1, Qt::BackgroundRole).color(), QColor(253, 249, 223)); // what it leaves unset, the sheet gives
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), true);
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 0, 64));

    view.setRowHeight(30);
    view.setGridLines(false);
    // Comes after the height on purpose: the section size must still be 30, so the separator's 2
    // pixels are not added to it.
    view.setRowSeparator(2, Qt::white);
    view.setCellSelection(true);
    QCOMPARE(view.table()->verticalHeader()->defaultSectionSize(), 30);
    QVERIFY(!view.table()->showGrid());
    QCOMPARE(view.table()->selectionBehavior(), QAbstractItemView::SelectItems);
}

// A list that reads its rows first and builds its columns from them after
// still has the data set's current record focused, so Enter opens that row.
void TestGridTableView::rowsReadBeforeTheColumnsFocusTheCurrentRecord()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Άρτα"), QStringLiteral("Βόλος"), QStringLiteral("Χανιά")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    QVERIFY(showView(view));
    // Without columns no row has the focus, although the data set already has a current record.
    QCOMPARE(view.focusedRow(), -1);
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    QCOMPARE(view.focusedRow(), 0);
    QCOMPARE(view.displayText(view.focusedRow(), 1), QStringLiteral("Άρτα"));
}

// A window that binds the data first and makes its columns after, without
// announcing them, still shows them with their rows once it is done.
void TestGridTableView::columnsMadeAfterTheDataAreTakenUp()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Άρτα"), QStringLiteral("Βόλος")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    QVERIFY(showView(view));
    addColumn(view, QStringLiteral("ID"));
    addColumn(view, QStringLiteral("TOWN"))->caption = QStringLiteral("Πόλη");
    // Taken before the columns arrive, so the table has to keep this same model while it takes
    // them up.
    const QAbstractItemModel &shown = *view.table()->model();
    // Nothing calls columnsChanged() here; the wait runs the event loop until the view has found
    // the two columns by itself. Their rows and headings must be there at that same moment.
    QTRY_COMPARE(shown.columnCount(), 2);
    QCOMPARE(shown.rowCount(), 2);
    QCOMPARE(shown.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Πόλη"));
    QCOMPARE(shown.data(shown.index(1, 1)).toString(), QStringLiteral("Βόλος"));
}

// A data set read again, closed and opened or refreshed, resets the rows;
// the widths the window gave its columns, or the user dragged, stay.
void TestGridTableView::columnWidthsOutliveTheRowsBeingRead_data()
{
    QTest::addColumn<bool>("draggedByTheUser");
    QTest::newRow("width set by the window") << false;
    QTest::newRow("width dragged by the user") << true;
}

void TestGridTableView::columnWidthsOutliveTheRowsBeingRead()
{
    QFETCH(bool, draggedByTheUser);
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Άρτα"), QStringLiteral("Βόλος")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    addColumn(view, QStringLiteral("ID"))->width = 40;
    addColumn(view, QStringLiteral("TOWN"))->width = 230;
    view.columnsChanged();
    QVERIFY(showView(view));
    int wanted = 230;
    if (draggedByTheUser) {
        wanted = 170;
        // Stands in for the user's drag. The new width also has to reach the column's own `width`,
        // because that is what the last comparison reads.
        view.table()->horizontalHeader()->resizeSection(1, wanted);
    }
    // Closing drops the old rows and the fill brings in a new one, so the table's rows are reset.
    // The untouched ID column must keep its 40, just as the other keeps 230 or 170.
    ds.close();
    fillTowns(ds, {QStringLiteral("Χανιά")});
    QCOMPARE(view.table()->columnWidth(0), 40);
    QCOMPARE(view.table()->columnWidth(1), wanted);
    QCOMPARE(view.column(1)->width, wanted);
}

// A column shows its heading whole, unless the window keeps it narrow: its
// width fixed, or its cells a picture alone. Such a heading is cut to the
// column and shown whole as its hint.
void TestGridTableView::indicatorColumnsStartNarrow_data()
{
    QTest::addColumn<bool>("picturesOnly");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bestFitMax");
    QTest::addColumn<bool>("userSizing");
    QTest::addColumn<int>("starts"); // 0: as wide as its heading
    // The given 64 is not used: a column of pictures alone starts at 24.
    QTest::newRow("pictures only") << true << 64 << 0 << true << 24;
    QTest::newRow("width and best fit fixed") << false << 25 << 25 << false << 25;
    // The smaller number wins: a best fit limit of 24 under a width of 64 starts the column at 24.
    QTest::newRow("best fit below the width, no sizing") << false << 64 << 24 << false << 24;
    // The user may size this one, yet a best fit limit no greater than the width is enough to keep
    // it narrow.
    QTest::newRow("best fit at the width, sizing") << false << 24 << 24 << true << 24;
    QTest::newRow("fixed width, no best fit") << false << 40 << 0 << false << 40;
    // The limit of 90 lies above the width of 68, so the column may still grow and isn't held
    // narrow, even with sizing off. Its heading is shown whole, hence the 0.
    QTest::newRow("fixed width that best fit may grow (a date)") << false << 68 << 90 << false << 0;
    QTest::newRow("plain narrow column") << false << 30 << 0 << true << 0;
}

void TestGridTableView::indicatorColumnsStartNarrow()
{
    QFETCH(bool, picturesOnly);
    QFETCH(int, width);
    QFETCH(int, bestFitMax);
    QFETCH(bool, userSizing);
    QFETCH(int, starts);
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("*")});
    TOxalGridEditRepository repository;
    TOxalGridEditItem *status = repository.addItem(TOxalGridEditItem::ImageCombo, QStringLiteral("EnStatusEd"));
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    status->setImages({QIcon(picture), QIcon(picture)});
    // Each entry gives the stored value, its description and the index of its picture. There are
    // two pictures, at 0 and 1, and -1 gives "*" none.
    status->setEntries({{QStringLiteral("-"), QStringLiteral("Εκκρεμμεί"), 0},
                        {QStringLiteral("+"), QStringLiteral("Δεν Εκκρεμμεί"), 1},
                        {QStringLiteral("*"), QStringLiteral("<->"), -1}});
    status->setShowDescriptions(!picturesOnly);
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    TOxalGridColumn *column = addColumn(view, QStringLiteral("TOWN"));
    column->caption = QStringLiteral("Εκκρεμεί ή Όχι");
    column->repositoryItem = status;
    column->width = width;
    column->bestFitMaxWidth = bestFitMax;
    column->userSizing = userSizing;
    addColumn(view, QStringLiteral("ID"));
    view.columnsChanged();
    QVERIFY(showView(view));
    QHeaderView *header = view.table()->horizontalHeader();
    const QAbstractItemModel *model = view.table()->model();
    // What the whole heading needs: the caption in the header's font plus the style's margin on
    // both sides.
    const int heading = header->fontMetrics().horizontalAdvance(column->caption)
                        + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const bool compact = starts > 0;
    if (compact)
        QCOMPARE(header->sectionSize(0), starts);
    else
        QVERIFY2(header->sectionSize(0) >= heading, qPrintable(QString::number(header->sectionSize(0))));
    QCOMPARE(model->headerData(0, Qt::Horizontal, Oxal_GridCompactHeadingRole).toBool(), compact);
    // The hint repeats the caption only where the heading is cut; a heading shown whole gets an
    // empty one.
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), compact ? column->caption : QString());
    QVERIFY(!model->headerData(1, Qt::Horizontal, Oxal_GridCompactHeadingRole).toBool());

    // A picture alone is read by its description: as the cell's hint, in the
    // filter's list and in an export.
    const QString hint = picturesOnly ? QStringLiteral("Εκκρεμμεί") : QString();
    QCOMPARE(model->data(model->index(0, 0), Qt::ToolTipRole).toString(), hint);
    QCOMPARE(view.filterDisplayText(0, 0), QStringLiteral("Εκκρεμμεί"));
    QCOMPARE(view.filterDisplayText(2, 0), QStringLiteral("<->"));
    view.groupBy(0);
    QVERIFY(view.groupRowText(0).startsWith(column->caption + QStringLiteral(" : ")));
    // Row 0 is whichever group sorts first. "Δεν Εκκρεμμεί" also ends in "Εκκρεμμεί", so the two
    // endings cover the three descriptions, while a bare stored value such as "-" matches neither.
    QVERIFY2(view.groupRowText(0).endsWith(QStringLiteral("Εκκρεμμεί")) || view.groupRowText(0).endsWith(QStringLiteral("<->")),
             qPrintable(view.groupRowText(0)));
}

// The header style's font is often bold and larger than the header's own:
// a heading measured in the header's font would be cut when drawn.
void TestGridTableView::headingIsMeasuredInTheFontItIsDrawnIn()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Άρτα")});
    QFont bold;
    // Both larger and bold, so that a heading measured in the header's plain font comes out
    // clearly too narrow.
    bold.setPointSize(bold.pointSize() + 4);
    bold.setBold(true);
    const TOxalGridStyle heading{QStringLiteral("HeaderStyle"), {}, {}, bold};
    TOxalGridStyleSheet sheet;
    sheet.header = &heading;
    TOxalGridDBTableView view;
    view.setViewStyleSheet(&sheet);
    bindView(view, ds, {QStringLiteral("TOWN")});
    view.column(0)->caption = QStringLiteral("Διαθεσιμότητα για Εξωτ.Τιμολόγηση");
    // Far below what the caption needs. With no best fit limit set, the column must widen to its
    // heading, and the width it reaches shows which font was measured.
    view.column(0)->width = 30;
    view.columnsChanged();
    QVERIFY(showView(view));
    QHeaderView *header = view.table()->horizontalHeader();
    // resolve() fills in what `bold` leaves unset from the header's own font, giving the font the
    // heading is drawn in.
    const int needs = QFontMetrics(bold.resolve(header->font())).horizontalAdvance(view.column(0)->caption)
                      + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QVERIFY2(header->sectionSize(0) >= needs, qPrintable(QStringLiteral("%1 < %2").arg(header->sectionSize(0)).arg(needs)));
}

void TestGridTableView::bestFitTakesTheWidestTextUpToItsMaximum()
{
    TOxalDataSet ds;
    const QString longest = QStringLiteral("Θεσσαλονίκη Κεντρικής Μακεδονίας");
    fillTowns(ds, {QStringLiteral("Άρτα"), longest, QStringLiteral("Βόλος")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    QVERIFY(showView(view));
    // The widest of the three towns in the table's own font, plus 8 pixels.
    const int wanted = view.table()->fontMetrics().horizontalAdvance(longest) + 8;

    // A double click on the section's right edge, as the user does it.
    QHeaderView *header = view.table()->horizontalHeader();
    // The last pixel of section 1, halfway down, in the coordinates of the header's viewport.
    // QHeaderView takes a double click there as one on the resize handle and not on the section.
    const QPoint edge(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    QCOMPARE(view.column(1)->width, wanted);
    QCOMPARE(view.table()->columnWidth(1), wanted);

    // The same text now needs more than the limit, so the fit stops at exactly 90 and the town is
    // cut.
    view.column(1)->bestFitMaxWidth = 90;
    view.applyBestFit(1);
    QCOMPARE(view.table()->columnWidth(1), 90);
}

// A view over many rows learns of them once, with its columns, instead of
// laying out every row's header section first for a body with nothing to draw.
void TestGridTableView::rowsReachTheBodyOnlyWithColumns()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα")});
    TOxalGridDBTableView view;
    view.setDataSet(&ds);
    QHeaderView *rowHeader = view.table()->verticalHeader();
    // The view already knows both rows while the table's row header has none: without columns the
    // body isn't told of them.
    QCOMPARE(view.rowCount(), 2);
    QCOMPARE(rowHeader->count(), 0);

    ds.append(); // rows come and go meanwhile
    ds.fieldByName(QStringLiteral("TOWN")).setString(QStringLiteral("Βόλος"));
    ds.post();
    ds.first();
    // One row came and the first went, so the count is 2 again but the rows differ: "Πάτρα" and
    // "Βόλος", as the last comparison of this part shows.
    ds.deleteRecord();
    QCOMPARE(view.rowCount(), 2);
    QCOMPARE(rowHeader->count(), 0);

    // Attached only now, so the single reset it counts is the one in which the rows and the column
    // arrive together.
    QSignalSpy resets(view.table()->model(), &QAbstractItemModel::modelReset);
    addColumn(view, QStringLiteral("TOWN"));
    view.columnsChanged();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(rowHeader->count(), 2);
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Πάτρα"), QStringLiteral("Βόλος")}));

    // Hiding the only column has the same effect as having none, so the rows leave the body again.
    view.column(0)->visible = false;
    view.columnsChanged();
    QCOMPARE(rowHeader->count(), 0);
    // Added while nothing is drawn, this row must still turn up once the column is back: 2 + 1 =
    // 3, with the new one last, at index 2.
    ds.append();
    ds.fieldByName(QStringLiteral("TOWN")).setString(QStringLiteral("Άρτα"));
    ds.post();
    view.column(0)->visible = true;
    view.columnsChanged();
    QCOMPARE(rowHeader->count(), 3);
    QCOMPARE(view.table()->model()->index(2, 0).data().toString(), QStringLiteral("Άρτα"));
}

void TestGridTableView::plainTextCellsLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QString>("town");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("rowStyles");
    QTest::newRow("greek text") << QStringLiteral("Αθήνα") << 120 << false << false;
    QTest::newRow("elided") << QStringLiteral("Θεσσαλονίκη Κεντρικής Μακεδονίας") << 80 << false << false;
    QTest::newRow("selected, with the focus") << QStringLiteral("Πάτρα") << 120 << true << false;
    QTest::newRow("row styles") << QStringLiteral("Λάρισα") << 120 << false << true;
    // At 4 pixels no room is left for the text once its margins are taken, and both ways of
    // drawing must still agree.
    QTest::newRow("narrower than its margins") << QStringLiteral("Βόλος") << 4 << true << true;
}

// The body draws a plain text cell itself; a style sheet that reaches the
// cells hands them back to the style. Both must look alike, pixel for pixel.
void TestGridTableView::plainTextCellsLookAsTheStyleDrawsThem()
{
    QFETCH(QString, town);
    QFETCH(int, width);
    QFETCH(bool, focused);
    QFETCH(bool, rowStyles);
    TOxalDataSet ds;
    fillTowns(ds, {town, QStringLiteral("Κέρκυρα")});
    for (int row = 0; row < ds.recordCount(); ++row) {
        // A field can be written only in a record that is being edited, so each row is made
        // current, edited and posted in turn. The amounts are -1234.5 and -2469, which use the
        // format's negative half.
        ds.setPosition(row);
        ds.edit();
        ds.fieldByName(QStringLiteral("AMOUNT")).setFloat(-1234.5 * (row + 1));
        ds.post();
    }
    TOxalGridEditRepository repository;
    TOxalGridEditItem *amount = repository.addItem(TOxalGridEditItem::Amount, QStringLiteral("PosoEd"));
    amount->setDisplayFormat(QStringLiteral("#,##0.00;-#,##0.00"));
    // The view sits inside a parent window so that a style sheet set on the window is passed down
    // to it.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new TOxalGridDBTableView;
    layout->addWidget(view);
    bindView(*view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN"), QStringLiteral("AMOUNT")});
    view->column(1)->width = width;
    view->column(2)->repositoryItem = amount;
    view->columnsChanged();
    view->setGridLineColor(QColor(210, 240, 255));
    const TOxalGridStyle even{QStringLiteral("RowEvenStyle"), QColor(254, 252, 241), QColor(Qt::darkBlue), {}};
    const TOxalGridStyle odd{QStringLiteral("RowOddStyle"), QColor(253, 249, 223), {}, {}};
    TOxalGridStyleSheet sheet;
    sheet.contentEven = &even;
    sheet.contentOdd = &odd;
    if (rowStyles)
        view->setViewStyleSheet(&sheet);
    QVERIFY(showView(window));
    window.activateWindow();
    // The window system decides when a window becomes active, hence the long limit. The wait ends
    // as soon as it happens.
    QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
    if (focused) {
        view->table()->setFocus();
        view->setFocusedRow(0);
        QTRY_VERIFY(view->table()->hasFocus());
    } else {
        // Clears the current cell as well as the selection, so neither a highlight nor a focus
        // frame is in the picture.
        view->table()->selectionModel()->clear();
    }
    // Taken while no style sheet is set, so this is the body's own drawing. The order matters:
    // once the sheet below is on the window, the cells go to the style.
    const QImage plain = view->table()->viewport()->grab().toImage();
    window.setStyleSheet(QStringLiteral("QLabel { color: red; }")); // reaches the cells, changes nothing of theirs
    QCoreApplication::processEvents();
    const QImage styled = view->table()->viewport()->grab().toImage();
    // Compared first, so that a viewport resized by the style sheet is reported as such and not
    // merely as two unequal pictures.
    QCOMPARE(plain.size(), styled.size());
    QVERIFY(plain == styled);
}

// The line between the first two columns of the first row, in the colour
// set, and again after the colour changes.
void TestGridTableView::gridLinesAreDrawnInTheirColour()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Χανιά"), QStringLiteral("Ρέθυμνο")});
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new TOxalGridDBTableView;
    layout->addWidget(view);
    bindView(*view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    view->setGridLines(true);
    QVERIFY(showView(window));
    QTableView *body = view->table();
    // The grid line takes the last pixel of the column: a column at 0 that is 50 wide has it at x
    // = 49. Halfway down the row keeps the point off the horizontal line.
    const QPoint line(body->columnViewportPosition(0) + body->columnWidth(0) - 1, body->rowHeight(0) / 2);
    // The second colour is set while the view is already on screen, so the change has to lead to a
    // repaint. Grabbing inside QTRY_COMPARE takes a new picture at every attempt.
    for (const QColor &colour : {QColor(210, 240, 255), QColor(200, 0, 0)}) {
        view->setGridLineColor(colour);
        QCOMPARE(view->gridLineColor(), colour);
        QTRY_COMPARE(body->viewport()->grab().toImage().pixelColor(line), colour);
    }
    QVERIFY(body->styleSheet().isEmpty()); // the cells are the body's own to draw
}

void TestGridTableView::selectionReadsWithAndWithoutTheFocus_data()
{
    // `focused` is true only where the view is also enabled and its window active. The expected
    // colours rely on this, as they look at `focused` before anything else.
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<bool>("customBackground");
    QTest::newRow("focused") << true << true << true << false;
    QTest::newRow("focus elsewhere") << false << true << true << false;
    QTest::newRow("disabled") << false << false << true << false;
    QTest::newRow("window inactive") << false << true << false << false;
    QTest::newRow("disabled, window inactive") << false << false << false << false;
    QTest::newRow("drawn by its column, focused") << true << true << true << true;
    QTest::newRow("drawn by its column, focus elsewhere") << false << true << true << true;
    QTest::newRow("drawn by its column, disabled") << false << false << true << true;
}

// With the focus the selected row is yellow on navy; without it (focus in
// another control, the grid locked, the window behind another) it is the
// rows' own text on grey. A column that draws the selected cell its own
// colours gets them whatever the focus.
void TestGridTableView::selectionReadsWithAndWithoutTheFocus()
{
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(bool, windowActive);
    QFETCH(bool, customBackground);
    const QColor navy(0, 0, 128);
    const QColor grey(215, 215, 215);
    const QColor yellow(255, 255, 0);
    const QColor green(0, 255, 0);
    const TOxalGridStyle even{QStringLiteral("RowEvenStyle"), QColor(254, 252, 241), {}, {}};
    const TOxalGridStyle odd{QStringLiteral("RowOddStyle"), QColor(253, 249, 223), {}, {}};
    // Sets only the background, so the text colour is left to the palette. The selection style
    // below sets both.
    const TOxalGridStyle inactive{QStringLiteral("RowInactiveStyle"), grey, {}, {}};
    const TOxalGridStyle selection{QStringLiteral("RowSelectStyle"), navy, yellow, {}};
    TOxalGridStyleSheet sheet;
    sheet.contentEven = &even;
    sheet.contentOdd = &odd;
    sheet.inactiveSelection = &inactive;
    sheet.selection = &selection;
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("ΗΡΑΚΛΕΙΟ ΜΗΛΟΣ"), QStringLiteral("ΚΕΡΚΥΡΑ")});
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new TOxalGridDBTableView;
    auto *other = new QLineEdit;
    layout->addWidget(view);
    layout->addWidget(other);
    bindView(*view, ds, {QStringLiteral("TOWN")});
    view->column(0)->width = 200;
    if (customBackground)
        view->column(0)->onCustomDrawCell = [&](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            // Changes the colours of the selected cell only and returns false, so the view still
            // writes the text, in the colours given.
            if (cell.selected) {
                cell.textColor = yellow;
                cell.background = green;
            }
            return false;
        };
    view->columnsChanged();
    view->setViewStyleSheet(&sheet);
    QVERIFY(showView(window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
    QTableView *body = view->table();
    const QRect cell = body->visualRect(body->model()->index(0, 0));
    // Selects row 0 and gives the body the focus. The click on the line edit below takes the focus
    // away but must leave the selection.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, cell.center());
    if (!focused)
        QTest::mouseClick(other, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(body->hasFocus() == focused, 60000);
    // Comes after the clicks, because a disabled view would ignore the one that selects the row.
    view->setEnabled(enabled);
    // Declared outside the block so that it stays open, and in front, until the picture has been
    // taken.
    QWidget front;
    if (!windowActive) {
        front.resize(100, 100);
        front.show();
        front.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&front, 60000));
        // Waits for the other half as well: the first window must have stopped being active before
        // the grab, or it would still be drawn in its active colours.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isActiveWindow(), 60000);
    }
    QVERIFY(body->selectionModel()->isRowSelected(0, QModelIndex()));
    const QImage image = body->viewport()->grab().toImage();
    // Near the right edge at mid height: the column is 200 wide, so the town's letters end well
    // before this point and the pixel is plain background.
    const QColor background = image.pixelColor(cell.right() - 4, cell.center().y());
    const QColor ink = inkOf(image, cell, background);
    // Disabled comes before the window's state, as in Qt's own palettes: a disabled view in an
    // inactive window uses the Disabled colours.
    const QPalette::ColorGroup group = !enabled       ? QPalette::Disabled
                                       : windowActive ? QPalette::Active
                                                      : QPalette::Inactive;
    const QColor rowsText = body->palette().color(group, QPalette::Text);
    // The column's own colours come first, then the focus, and grey is what remains. The text
    // follows the same order, with yellow shared by the first two.
    const QColor expectedBackground = customBackground ? green : focused ? navy : grey;
    const QColor expectedInk = customBackground || focused ? yellow : rowsText;
    // Names both colours found, for instance "#ffff00 on #000080", so a failure shows what was
    // painted.
    const QString drawn = QStringLiteral("%1 on %2").arg(ink.name(), background.name());
    QVERIFY2(isNear(background, expectedBackground), qPrintable(drawn));
    QVERIFY2(isNear(ink, expectedInk), qPrintable(drawn));
}

// Makes the QApplication that widgets need and runs the slots. The moc output is included after it
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestGridTableView)
#include "tst_GridTableView.moc"
