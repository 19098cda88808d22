/*
 * Checks how a banded grid view places, draws, resizes and reorders its bands, and how the
 * customization window brings hidden bands and columns back. The tests act as a user would,
 * through the header, the mouse and a drop, and then read the result from the view. Band and
 * column settings are plain members, so a test changes them first and then calls bandsChanged or
 * columnsChanged. The view has to be on screen before positions are measured or clicks are sent.
 */
#include "GridTestSupport.h"

#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridCustomization.h"
#include "Oxal_GridStyle.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Band "Στοιχεία" holds ID and TOWN, band "Ποσά" holds AMOUNT.
void bindBanded(TOxalGridDBBandedTableView &view, TOxalDataSet &ds)
{
    // Columns start in band 0, so only AMOUNT needs its band set. The bandColIndex of 1 puts TOWN
    // after ID, and bandsChanged comes last so that the view lays itself out from the finished
    // settings.
    view.setDataSet(&ds);
    view.createBand(QStringLiteral("Στοιχεία"))->width = 200;
    view.createBand(QStringLiteral("Ποσά"))->width = 120;
    for (const QString &field : {QStringLiteral("ID"), QStringLiteral("TOWN"), QStringLiteral("AMOUNT")})
        addColumn(view, field);
    view.column(1)->bandColIndex = 1;
    view.column(2)->band = 1;
    view.bandsChanged();
}

// The dataset is declared before the view, which holds a pointer to it, so that it is destroyed
// after the view.
struct OneTownBanded
{
    TOxalDataSet ds;
    TOxalGridDBBandedTableView view;

    OneTownBanded()
    {
        fillTowns(ds, {QStringLiteral("Αθήνα")});
        bindBanded(view, ds);
    }
};

// A null list gives no texts, the same as an empty one.
QStringList listed(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// Qt Test runs the private slots as separate tests in this order. They build their own dataset and
// view, so no test depends on what an earlier one left behind.
class TestGridBandedView : public QObject
{
    Q_OBJECT

private slots:
    void columnMovedToTheSecondLineOfAnotherBand();
    void recordDrawsItsColumnsInTheirLines();
    void userSizesAndMovesBands();
    void hiddenBandComesBackFromTheChooser();
    void chooserListsOnlyOfferedColumns();
    void cornerButtonOpensTheChooser();
};

void TestGridBandedView::columnMovedToTheSecondLineOfAnotherBand()
{
    OneTownBanded fixture;
    TOxalGridDBBandedTableView &view = fixture.view;
    QVERIFY(showView(view));
    QCOMPARE(view.lineCount(), 1);
    QCOMPARE(view.table()->horizontalHeader()->count(), 2);

    view.moveColumnToBand(1, 1, 1, 0);
    QCOMPARE(view.column(1)->band, 1);
    QCOMPARE(view.lineCount(), 2);
    QCOMPARE(view.lineColumns(1, 0), (QList<int>{2}));
    QCOMPARE(view.lineColumns(1, 1), (QList<int>{1}));
    QCOMPARE(view.lineColumns(0, 0), (QList<int>{0}));
    const int line = view.lineHeight();
    // The cell of the whole band is 120 wide and two lines high. AMOUNT gets the upper half and
    // TOWN the lower, each over the full width, as it is alone in its line.
    const QRect bandCell(0, 0, 120, 2 * line);
    QCOMPARE(view.cellRect(1, bandCell), QRect(0, line, 120, line));
    QCOMPARE(view.cellRect(2, bandCell), QRect(0, 0, 120, line));
    QCOMPARE(view.table()->verticalHeader()->defaultSectionSize(), 2 * line);
    // The drawing order goes band by band and, inside a band, line by line: ID, then AMOUNT, then
    // TOWN.
    QCOMPARE(view.drawnColumns(), (QList<int>{0, 2, 1}));
}

// Looks at the painted pixels, as correct rectangles alone do not prove that the columns are drawn
// in them.
void TestGridBandedView::recordDrawsItsColumnsInTheirLines()
{
    OneTownBanded fixture;
    TOxalGridDBBandedTableView &view = fixture.view;
    TOxalGridStyle red{QStringLiteral("red"), QColor(Qt::red), std::nullopt, std::nullopt};
    TOxalGridStyle blue{QStringLiteral("blue"), QColor(Qt::blue), std::nullopt, std::nullopt};
    view.column(1)->contentStyle = &red;
    view.column(2)->contentStyle = &blue;
    view.moveColumnToBand(1, 1, 1, 0);
    QVERIFY(showView(view));
    // A selected or current cell could be painted in the highlight colour and hide the style
    // colours sampled below.
    view.table()->clearSelection();
    view.table()->setCurrentIndex(QModelIndex());

    const QImage image = view.table()->viewport()->grab().toImage();
    const QRect record = view.table()->visualRect(view.table()->model()->index(0, 1));
    const int line = view.lineHeight();
    // The band is 120 wide, so 60 is its middle. Half a line down lies in AMOUNT's line, one and a
    // half lines down in TOWN's.
    QCOMPARE(image.pixelColor(record.left() + 60, record.top() + line / 2), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(record.left() + 60, record.top() + line + line / 2), QColor(Qt::red));
}

void TestGridBandedView::userSizesAndMovesBands()
{
    OneTownBanded fixture;
    TOxalGridDBBandedTableView &view = fixture.view;
    QVERIFY(showView(view));
    QHeaderView *header = view.table()->horizontalHeader();
    header->resizeSection(1, 180);
    QCOMPARE(view.band(1)->width, 180);

    // The view answers the move later, from the event loop, hence the retrying comparisons. It
    // reorders its bands and puts the header sections back in their natural order, so section 0
    // now stands for "Ποσά" and carries the width of 180 given above.
    header->moveSection(1, 0); // "Ποσά" first
    QTRY_COMPARE(view.shownBands(), (QList<int>{1, 0}));
    QTRY_COMPARE(header->visualIndex(0), 0); // sections and bands in one order again
    QCOMPARE(header->sectionSize(0), 180);
    QCOMPARE(view.drawnColumns(), (QList<int>{2, 0, 1}));
}

// Two bands are hidden, but one of them is also withheld from the chooser, so the list offers
// "Ποσά" alone.
void TestGridBandedView::hiddenBandComesBackFromTheChooser()
{
    OneTownBanded fixture;
    TOxalGridDBBandedTableView &view = fixture.view;
    view.band(1)->visible = false;
    view.createBand(QStringLiteral("Κρυφή"))->visible = false;
    view.band(2)->visibleForCustomization = false;
    view.bandsChanged();
    QVERIFY(showView(view));
    QCOMPARE(view.shownBands(), (QList<int>{0}));

    view.showCustomization();
    auto *chooser = qobject_cast<TOxalGridCustomization *>(view.customization());
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Customization"));
    QCOMPARE(listed(chooser->bandList()), QStringList{QStringLiteral("Ποσά")});
    QListWidget *bands = chooser->bandList();
    // The list must be on the current tab and on screen, or its item has no usable position to
    // click.
    chooser->tabs()->setCurrentWidget(bands);
    QVERIFY(QTest::qWaitForWindowExposed(chooser, 60000));
    const QRect item = bands->visualItemRect(bands->item(0));
    QTest::mouseClick(bands->viewport(), Qt::LeftButton, Qt::NoModifier, item.center()); // a double click's first press
    QTest::mouseDClick(bands->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    QVERIFY(view.band(1)->visible);
    QCOMPARE(view.shownBands(), (QList<int>{0, 1}));
    // A band that is shown again leaves the list.
    QCOMPARE(bands->count(), 0);
}

// Uses a view without bands, where the chooser has no band list at all. Of the three columns not
// shown, only the one that is neither withheld nor hidden is listed.
void TestGridBandedView::chooserListsOnlyOfferedColumns()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN"), QStringLiteral("FLAG"), QStringLiteral("AMOUNT")});
    view.column(1)->visible = false;                  // offered
    view.column(2)->visible = false;
    view.column(2)->visibleForCustomization = false;  // not offered
    view.column(3)->visible = false;
    view.column(3)->hidden = true;                    // kept out altogether
    view.columnsChanged();
    QVERIFY(showView(view));

    view.showCustomization();
    auto *chooser = qobject_cast<TOxalGridCustomization *>(view.customization());
    QCOMPARE(chooser->bandList(), nullptr);
    QCOMPARE(listed(chooser->columnList()), QStringList{QStringLiteral("TOWN")});
    // Dragged back into the header, before ID.
    QHeaderView *header = view.table()->horizontalHeader();
    // The mime data comes from the list's own model, so the drop carries what a real drag would.
    // The caller owns it and may delete it only after the events that point to it have been
    // delivered.
    QMimeData *data = chooser->columnList()->model()->mimeData({chooser->columnList()->model()->index(0, 0)});
    QVERIFY(dropData(header->viewport(), data, QPoint(header->sectionViewportPosition(0) + 2, 5)));
    delete data;
    // The drop both shows the column and moves it: released two pixels into the first section,
    // TOWN takes index 0 and ID follows it.
    QCOMPARE(view.column(0)->name, QStringLiteral("TOWN"));
    QVERIFY(view.column(0)->visible);
    QCOMPARE(listed(chooser->columnList()), QStringList());
}

// The button in the table's corner opens the chooser in a view of either kind; its hint speaks of
// bands or of columns to suit the view.
void TestGridBandedView::cornerButtonOpensTheChooser()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Αθήνα")});
    TOxalGridDBBandedTableView banded;
    bindBanded(banded, ds);
    QVERIFY(showView(banded));
    auto *button = banded.table()->findChild<QToolButton *>();
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Click here to show/hide/move bands"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(banded.customization() && banded.customization()->isVisible());

    TOxalGridDBTableView plain;
    bindView(plain, ds, {QStringLiteral("ID")});
    QVERIFY(showView(plain));
    QCOMPARE(plain.table()->findChild<QToolButton *>()->toolTip(), QStringLiteral("Click here to show/hide/move columns"));
}

// Creates the QApplication the widgets need and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestGridBandedView)
#include "tst_GridBandedView.moc"
