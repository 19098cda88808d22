/*
 * Groups, sums, edits and exports a small set of towns and compares the group rows, footers, focus
 * and row order with fixed expected values. Most cases start from SevenRows, which fills a dataset
 * and binds a view with count and sum summaries over it; the case then groups by column index and
 * reads the result through the view, its table model or the export functions. Three numberings run
 * side by side: dataset rows, the view's data rows in display order, and shown rows, which also
 * count group rows and group footers. The cases convert between them with rowOfSource, sourceRow,
 * shownRowOfData and shownRowOfGroup, and mixing them up reads the wrong row. Changes made through
 * the dataset are expected in the view as soon as they are posted.
 */
#include "GridTestSupport.h"

#include "Oxal_GridCellDelegate.h"
#include "Oxal_GridExport.h"
#include "Oxal_GridFooter.h"
#include "Oxal_GridGroupByBox.h"
#include "Oxal_GridModel.h"
#include "Oxal_GridSummary.h"

#include <QHeaderView>
#include <QMimeData>

#include <cmath>

namespace {

struct Town
{
    QString town;
    QString flag;
    double amount;
};

// Seven rows over three cities, in no order.
const QList<Town> sevenRows = {
    {QStringLiteral("Πάτρα"), QStringLiteral("+"), 5},  {QStringLiteral("Αθήνα"), QStringLiteral("+"), 10},
    {QStringLiteral("Βόλος"), QStringLiteral("-"), 7},  {QStringLiteral("Αθήνα"), QStringLiteral("-"), 20},
    {QStringLiteral("Πάτρα"), QStringLiteral("-"), 15}, {QStringLiteral("Αθήνα"), QStringLiteral("+"), 30},
    {QStringLiteral("Βόλος"), QStringLiteral("+"), 3},
};

// fillTowns makes the records first, in the order of the list, so position i is the record of
// rows[i]; flag and amount are then put in by one edit and post per record. Ends on the first
// record. For sevenRows the amounts come to Αθήνα 60, Βόλος 10, Πάτρα 20, together 90, the numbers
// most cases below start from.
void fillRows(TOxalDataSet &ds, const QList<Town> &rows)
{
    QStringList towns;
    for (const Town &row : rows)
        towns << row.town;
    fillTowns(ds, towns);
    for (int i = 0; i < rows.size(); ++i) {
        ds.setPosition(i);
        ds.edit();
        ds.fieldByName(QStringLiteral("FLAG")).setString(rows[i].flag);
        ds.fieldByName(QStringLiteral("AMOUNT")).setFloat(rows[i].amount);
        ds.post();
    }
    ds.first();
}

TOxalGridSummaryItem summary(int column, TOxalGridSummaryKind kind, TOxalGridSummaryPosition position,
                             const QString &format)
{
    TOxalGridSummaryItem item;
    item.column = column;
    item.kind = kind;
    item.position = position;
    item.format = format;
    return item;
}

// ID 0, TOWN 1, FLAG 2, AMOUNT 3; counts and sums of the amount in the
// group rows and the footer.
void bindSummedView(TOxalGridDBTableView &view, TOxalDataSet &ds)
{
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN"), QStringLiteral("FLAG"), QStringLiteral("AMOUNT")});
    // Both group items sit on column 3 and appear in one bracket of the group row in list order,
    // as in "(Εγγ: 3, 60,00)". The lists are changed in place through references, so
    // summariesChanged has to follow to make the view take them up.
    view.defaultGroupSummaryItems() = {
        summary(3, TOxalGridSummaryKind::Count, TOxalGridSummaryPosition::Group, QStringLiteral("Εγγ: #,##0")),
        summary(3, TOxalGridSummaryKind::Sum, TOxalGridSummaryPosition::Group, QStringLiteral("#,##0.00"))};
    view.footerSummaryItems() = {summary(3, TOxalGridSummaryKind::Sum, TOxalGridSummaryPosition::Footer,
                                         QStringLiteral("#,##0.00"))};
    view.summariesChanged();
    view.setFooterVisible(true);
    // Set before any grouping exists, so the groupBy calls of the cases already compare with it
    // and no rebuild is needed here.
    view.dataController().setCompare(foldedCompare);
}

// The seven rows and the summed view over them.
struct SevenRows
{
    // The dataset is declared before the view, so it is built first and destroyed last; the view
    // never outlives the data it is bound to.
    TOxalDataSet ds;
    TOxalGridDBTableView view;

    SevenRows()
    {
        fillRows(ds, sevenRows);
        bindSummedView(view, ds);
    }
};

QStringList groupTexts(const TOxalGridTableView &view)
{
    QStringList texts;
    for (int g = 0; g < view.groupCount(); ++g)
        texts << view.groupRowText(g);
    return texts;
}

// Gives the dataset row, not the view row, of a town, passing over the first skip matches, or -1
// when there are too few. skip is counted down only on a match, because && stops at a town that
// differs: for Πάτρα with skip 1, row 0 uses up the skip and row 4 is returned.
int sourceRowOfTown(TOxalDataSet &ds, const QString &town, int skip = 0)
{
    for (int row = 0; row < ds.recordCount(); ++row)
        if (ds.valueAt(row, ds.fieldIndex(QStringLiteral("TOWN"))).toString() == town && skip-- == 0)
            return row;
    return -1;
}

// Drops the group rows and keeps the export's order. The numbers are data rows of the view, fit
// for dataText and comparable with groupRows.
QList<int> dataRowsOf(const QList<TOxalGridExportRow> &rows)
{
    QList<int> data;
    for (const auto &row : rows)
        if (!row.group)
            data << row.index;
    return data;
}

// Takes over the mime data made by columnDrag and deletes it once the drop has been delivered, so
// a caller must not use it again.
void dropOn(QWidget *target, QMimeData *data, const QPoint &at)
{
    dropData(target, data, at);
    delete data;
}

} // namespace

class TestGridGrouping : public QObject
{
    Q_OBJECT

private slots:
    void groupRowsCountAndSumTheirCity();
    void groupsFollowTheCompareHook();
    void editingAnAmountMovesItsGroupAndTheFooter();
    void deletingAGroupsLastRowRemovesItsGroupRow();
    void appendedRowsCountInTheFooter();
    void summaryTexts_data();
    void summaryTexts();
    void countOfManyRowsUsesGreekSeparators();
    void twoColumnsNestAndCollapseAndExpandAll();
    void removingAllGroupingShowsTheSortOrder();
    void groupRowsOpenAndCloseByKeys();
    void dataSetRowAndFocusStayInStepAcrossGroups();
    void headersDragInAndOutOfTheGroupByBox();
    void groupFootersShowPerColumnSums();
    void summariesFollowTheirColumns();
    void exportIteration_data();
    void exportIteration();
    void exportOfSelectedRowsKeepsTheDisplayOrder();
};

void TestGridGrouping::groupRowsCountAndSumTheirCity()
{
    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(1);
    QVERIFY(showView(view));

    QCOMPARE(groupTexts(view), (QStringList{QStringLiteral("TOWN : Αθήνα (Εγγ: 3, 60,00)"),
                                            QStringLiteral("TOWN : Βόλος (Εγγ: 2, 10,00)"),
                                            QStringLiteral("TOWN : Πάτρα (Εγγ: 2, 20,00)")}));
    QCOMPARE(view.footerText(3), QStringLiteral("90,00"));
    // What the body shows: a group row over each city's rows; the town column left the header.
    QAbstractItemModel *model = view.table()->model();
    // Three group rows and seven data rows. Αθήνα's group row is at 0 with its rows at 1 to 3,
    // which puts the group row of Βόλος at 4.
    QCOMPARE(model->rowCount(), 10);
    QCOMPARE(model->data(model->index(0, 0)).toString(), view.groupRowText(0));
    QCOMPARE(model->data(model->index(4, 0)).toString(), view.groupRowText(1));
    QCOMPARE(view.drawnColumns(), (QList<int>{0, 2, 3}));
    // The footer widget counts drawn sections: with TOWN gone, the amount, column 3, is section 2.
    // footerText above takes the column index instead.
    QCOMPARE(view.footer()->sectionText(2), QStringLiteral("90,00"));
}

// With the folding comparison "Άρτα" and "Αρτα" are one group, placed by
// the folded text before "Βόλος"; by code points they would be apart.
void TestGridGrouping::groupsFollowTheCompareHook()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("Βόλος"), QStringLiteral("Άρτα"), QStringLiteral("Έδεσσα"), QStringLiteral("Αρτα")});
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    view.groupBy(1);
    // Without the hook each of the four spellings is a group of its own.
    QCOMPARE(view.groupCount(), 4);
    view.dataController().setCompare(foldedCompare);
    // The grouping already stands when the hook is set, so the rows have to be grouped again for
    // it to take effect.
    view.rebuildKeepingFocus();
    QCOMPARE(view.groupCount(), 3);
    QCOMPARE(view.groupRows(0).size(), 2);
    // Checks just the shared letters, so the test does not depend on which of the two spellings
    // names the group.
    QVERIFY(view.groupRowText(0).contains(QStringLiteral("ρτα")));
    QCOMPARE(view.groupRowText(1), QStringLiteral("TOWN : Βόλος"));
}

void TestGridGrouping::editingAnAmountMovesItsGroupAndTheFooter()
{
    SevenRows fixture;
    TOxalDataSet &ds = fixture.ds;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(1);
    QVERIFY(showView(view));

    // The first Βόλος record holds 7; with 107 the group has 107 + 3 = 110 and the footer 90 + 100
    // = 190. Αθήνα must keep its 60.
    ds.setPosition(sourceRowOfTown(ds, QStringLiteral("Βόλος")));
    ds.edit();
    ds.fieldByName(QStringLiteral("AMOUNT")).setFloat(107); // 7 -> 107
    QVERIFY(ds.post());
    QCOMPARE(view.groupRowText(1), QStringLiteral("TOWN : Βόλος (Εγγ: 2, 110,00)"));
    QCOMPARE(view.groupRowText(0), QStringLiteral("TOWN : Αθήνα (Εγγ: 3, 60,00)"));
    QCOMPARE(view.footerText(3), QStringLiteral("190,00"));

    // In the grid: the new amount is typed into the focused cell.
    const int row = view.dataController().rowOfSource(sourceRowOfTown(ds, QStringLiteral("Αθήνα")));
    QVERIFY(view.setValue(row, 3, 1000.0));
    QVERIFY(ds.post());
    QCOMPARE(view.footerText(3), QStringLiteral("1.180,00"));
    QVERIFY(view.groupRowText(0).endsWith(QStringLiteral("1.050,00)")));
}

void TestGridGrouping::deletingAGroupsLastRowRemovesItsGroupRow()
{
    SevenRows fixture;
    TOxalDataSet &ds = fixture.ds;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(1);
    QVERIFY(showView(view));

    ds.setPosition(sourceRowOfTown(ds, QStringLiteral("Βόλος")));
    QVERIFY(ds.deleteRecord());
    QCOMPARE(view.groupRowText(1), QStringLiteral("TOWN : Βόλος (Εγγ: 1, 3,00)"));
    // Looked up again because the first delete moved the later records up: the other Βόλος record
    // was row 6 and is now row 5.
    ds.setPosition(sourceRowOfTown(ds, QStringLiteral("Βόλος")));
    QVERIFY(ds.deleteRecord());
    QCOMPARE(groupTexts(view), (QStringList{QStringLiteral("TOWN : Αθήνα (Εγγ: 3, 60,00)"),
                                            QStringLiteral("TOWN : Πάτρα (Εγγ: 2, 20,00)")}));
    // Two group rows and five data rows; the amounts 7 and 3 have left the footer, 90 - 10 = 80.
    QCOMPARE(view.table()->model()->rowCount(), 7);
    QCOMPARE(view.footerText(3), QStringLiteral("80,00"));
}

// Without grouping the view follows the dataset's order, and the footer
// follows inserts and deletes by themselves.
void TestGridGrouping::appendedRowsCountInTheFooter()
{
    SevenRows fixture;
    TOxalDataSet &ds = fixture.ds;
    TOxalGridDBTableView &view = fixture.view;
    // Identity means that view rows and dataset rows have the same numbers. It is checked again at
    // the end, since neither the append nor the delete may bring in a mapping.
    QVERIFY(view.dataController().isIdentity());
    ds.append();
    ds.fieldByName(QStringLiteral("AMOUNT")).setFloat(0.5);
    QVERIFY(ds.post());
    QCOMPARE(view.footerText(3), QStringLiteral("90,50"));
    ds.setPosition(0); // Πάτρα, 5
    QVERIFY(ds.deleteRecord());
    QCOMPARE(view.footerText(3), QStringLiteral("85,50"));
    QVERIFY(view.dataController().isIdentity());
}

// The kind travels as an int and is cast back in summaryTexts. The first rows share the values 1,
// 2 and 4, so the sum is 7 and the average 7 / 3, shown as 2,33. The rows with an empty cell show
// where kinds differ: for 1, empty, 3 the count is 3, yet the average is 4 / 2 = 2,0. With no
// number at all the minimum is empty text, not 0.
void TestGridGrouping::summaryTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");

    const QVariantList values = {1.0, 2.0, 4.0};
    QTest::newRow("average, two decimals") << int(TOxalGridSummaryKind::Average) << "#,##0.00" << values << "2,33";
    QTest::newRow("sum with a caption") << int(TOxalGridSummaryKind::Sum) << "ΜΟ: #,##0.00" << values << "ΜΟ: 7,00";
    QTest::newRow("text after the mask") << int(TOxalGridSummaryKind::Sum) << "[Σύνολο: ###,###,##0.00]" << values
                                         << "[Σύνολο: 7,00]";
    QTest::newRow("a Latin caption is no exponent") << int(TOxalGridSummaryKind::Max) << "Max E: 0" << values << "Max E: 4";
    QTest::newRow("minimum") << int(TOxalGridSummaryKind::Min) << "#,##0" << values << "1";
    QTest::newRow("count of empty cells too") << int(TOxalGridSummaryKind::Count) << "#,##0"
                                              << QVariantList{1.0, QVariant(), 3.0} << "3";
    QTest::newRow("average skips empty cells") << int(TOxalGridSummaryKind::Average) << "#,##0.0"
                                               << QVariantList{1.0, QVariant(), 3.0} << "2,0";
    QTest::newRow("no numbers: no minimum") << int(TOxalGridSummaryKind::Min) << "#,##0" << QVariantList{QVariant()}
                                            << "";
}

void TestGridGrouping::summaryTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, format);
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);

    TOxalGridSummaryTotal total;
    // An empty cell is handed over as NaN rather than skipped or passed as 0, so the total can
    // count it and still leave it out of the average and the minimum.
    for (const QVariant &value : values)
        total.add(value.isNull() ? std::nan("") : value.toDouble());
    TOxalGridSummaryItem item;
    item.kind = TOxalGridSummaryKind(kind);
    item.format = format;
    QCOMPARE(Oxal_GridSummaryText(item, total.value(item.kind)), expected);
}

void TestGridGrouping::countOfManyRowsUsesGreekSeparators()
{
    TOxalDataSet ds;
    TOxalGridDBTableView view;
    QStringList towns;
    for (int i = 0; i < 1234; ++i)
        towns << QStringLiteral("Πόλη %1").arg(i % 10);
    // The update bracket spans both the filling and the binding of the 1234 records; the summary
    // is set after endUpdate.
    view.beginUpdate();
    fillTowns(ds, towns);
    bindView(view, ds, {QStringLiteral("ID"), QStringLiteral("TOWN")});
    view.endUpdate();
    TOxalGridSummaryItem count = summary(0, TOxalGridSummaryKind::Count, TOxalGridSummaryPosition::Footer,
                                         QStringLiteral("Εγγ: #,##0"));
    view.footerSummaryItems() = {count};
    view.summariesChanged();
    QCOMPARE(view.footerText(0), QStringLiteral("Εγγ: 1.234"));

    // The hook's text replaces the summary's.
    view.footerSummaryItems()[0].onGetText = [](const TOxalGridSummaryItem &item, const QVariant &value, QString &text) {
        if (item.position == TOxalGridSummaryPosition::Footer)
            text = QStringLiteral("%1 εγγραφές").arg(value.toInt());
    };
    QCOMPARE(view.footerText(0), QStringLiteral("1234 εγγραφές"));
}

void TestGridGrouping::twoColumnsNestAndCollapseAndExpandAll()
{
    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(1);
    view.groupBy(2);
    QVERIFY(showView(view));

    // Αθήνα: + and -; Βόλος: + and -; Πάτρα: + and -.
    QCOMPARE(view.groupCount(), 9);
    QCOMPARE(view.groupLevel(0), 0);
    QCOMPARE(view.groupLevel(1), 1);
    QCOMPARE(view.groupRowText(1), QStringLiteral("FLAG : + (Εγγ: 2, 40,00)"));
    QCOMPARE(view.groupRowText(2), QStringLiteral("FLAG : - (Εγγ: 1, 20,00)"));
    QCOMPARE(view.shownRowCount(), 9 + 7);

    // Closes the inner groups as well as the towns, which is why opening Αθήνα alone adds two rows
    // and not five.
    view.fullCollapse();
    QCOMPARE(view.shownRowCount(), 3);
    view.setGroupExpanded(0, true);
    QCOMPARE(view.shownRowCount(), 5); // its two flag groups, still closed
    view.fullExpand();
    QCOMPARE(view.shownRowCount(), 16);
    // With everything open, each data row must have a shown row; a negative number would mean it
    // is hidden.
    for (int row = 0; row < view.rowCount(); ++row)
        QVERIFY(view.shownRowOfData(row) >= 0);
}

void TestGridGrouping::removingAllGroupingShowsTheSortOrder()
{
    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    // The amount order set first stays in force inside the groups. Αθήνα's "+" gives 30 and 10,
    // its "-" gives 20, so data row 3 is the 3 of Βόλος's "+".
    view.setSorting({{3, Qt::DescendingOrder}});
    view.groupBy(1);
    view.groupBy(2);
    QVERIFY(showView(view));
    QCOMPARE(view.displayText(0, 3), QStringLiteral("30"));
    QCOMPARE(view.displayText(3, 3), QStringLiteral("3")); // Βόλος's "+" group, after Αθήνα's three

    view.removeAllGrouping();
    QCOMPARE(view.groupCount(), 0);
    QCOMPARE(view.shownRowCount(), 7);
    // Once the grouping is gone the amount order alone decides, across all towns, and both grouped
    // columns are drawn again.
    QCOMPARE(shownColumn(view, 3), (QStringList{"30", "20", "15", "10", "7", "5", "3"}));
    QCOMPARE(view.drawnColumns(), (QList<int>{0, 1, 2, 3}));
}

void TestGridGrouping::groupRowsOpenAndCloseByKeys()
{
    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(1);
    QVERIFY(showView(view));
    // Group 1 is Βόλος with two rows, so Left takes the shown rows from 10 to 8 and Right brings
    // them back.
    view.setFocusedGroup(1);
    view.table()->setFocus();

    QTest::keyClick(view.table(), Qt::Key_Left);
    QVERIFY(!view.isGroupExpanded(1));
    QCOMPARE(view.shownRowCount(), 8);
    QTest::keyClick(view.table(), Qt::Key_Right);
    QVERIFY(view.isGroupExpanded(1));
    QCOMPARE(view.shownRowCount(), 10);

    // A double click on a group row closes it; a click on its mark opens it.
    const QModelIndex groupCell = view.table()->model()->index(view.shownRowOfGroup(2), 1);
    const QRect cell = view.table()->visualRect(groupCell);
    QTest::mouseDClick(view.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QVERIFY(!view.isGroupExpanded(2));
    // The mark is placed from the rectangle of section 0 at level 0, while the double click above
    // went to the middle of section 1.
    QRect row = view.table()->visualRect(view.table()->model()->index(view.shownRowOfGroup(2), 0));
    QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      TOxalGridCellDelegate::expandMarkRect(row, 0).center());
    QVERIFY(view.isGroupExpanded(2));
}

void TestGridGrouping::dataSetRowAndFocusStayInStepAcrossGroups()
{
    SevenRows fixture;
    TOxalDataSet &ds = fixture.ds;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(1);
    QVERIFY(showView(view));

    // The dataset moves into a closed group: the group opens and the focus follows.
    view.fullCollapse();
    // The skip of 1 picks the second Πάτρα record, dataset row 4, so the focus must reach a row
    // that is not the group's first.
    const int patra = sourceRowOfTown(ds, QStringLiteral("Πάτρα"), 1);
    ds.setPosition(patra);
    QCOMPARE(view.dataController().sourceRow(view.focusedRow()), patra);
    QVERIFY(view.isGroupExpanded(2));

    // Up from the group's first row lands on its group row: the dataset
    // stands on the group's first row.
    view.fullExpand();
    view.setFocusedRow(view.groupRows(2).first());
    view.table()->setFocus();
    QTest::keyClick(view.table(), Qt::Key_Up);
    QCOMPARE(view.focusedGroup(), 2);
    // On a group row no data row has the focus, so focusedRow is -1 while the dataset still stands
    // on a real record.
    QCOMPARE(view.focusedRow(), -1);
    QCOMPARE(ds.position(), view.dataController().sourceRow(view.groupRows(2).first()));
    QTest::keyClick(view.table(), Qt::Key_Up); // onto Βόλος's last row
    QCOMPARE(ds.position(), view.dataController().sourceRow(view.groupRows(1).last()));
    QCOMPARE(ds.fieldByName(QStringLiteral("TOWN")).asString(), QStringLiteral("Βόλος"));
}

void TestGridGrouping::headersDragInAndOutOfTheGroupByBox()
{
    SevenRows fixture;
    TOxalDataSet &ds = fixture.ds;
    TOxalGridDBTableView &view = fixture.view;
    view.setGroupByBoxVisible(true);
    QVERIFY(showView(view));
    TOxalGridGroupByBox *box = view.groupByBox();

    // The box is empty at this point, so the position does not matter and TOWN becomes the only
    // grouping column.
    dropOn(box, TOxalGridGroupByBox::columnDrag(view, 1), QPoint(5, 5));
    QCOMPARE(view.groupedColumns(), (QList<int>{1}));
    QCOMPARE(view.groupCount(), 3);
    // The second goes before the first when dropped at its left.
    dropOn(box, TOxalGridGroupByBox::columnDrag(view, 2), box->itemRect(0).topLeft() + QPoint(1, 1));
    QCOMPARE(view.groupedColumns(), (QList<int>{2, 1}));
    // Another view's drag is refused.
    TOxalGridDBTableView other;
    bindView(other, ds, {QStringLiteral("ID")});
    dropOn(box, TOxalGridGroupByBox::columnDrag(other, 0), QPoint(400, 5));
    QCOMPARE(view.groupedColumns(), (QList<int>{2, 1}));

    // Out of the box onto the header: it stops grouping and shows where it fell.
    QHeaderView *header = view.table()->horizontalHeader();
    // Three pixels into section 0, the left part of ID, so that the column lands before ID.
    const QPoint onId(header->sectionViewportPosition(0) + 3, header->height() / 2);
    dropOn(header->viewport(), TOxalGridGroupByBox::columnDrag(view, 1), onId);
    QCOMPARE(view.groupedColumns(), (QList<int>{2}));
    // TOWN moves from index 1 to 0 and ID from 0 to 1. FLAG lies behind both, so the grouping
    // still names it by 2.
    QCOMPARE(view.column(0)->name, QStringLiteral("TOWN"));
    QVERIFY(view.column(0)->visible);
    QCOMPARE(view.groupedColumns(), (QList<int>{2})); // FLAG kept its index
}

void TestGridGrouping::groupFootersShowPerColumnSums()
{
    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    // Added to the default items before groupBy, next to the count and sum. Its GroupFooter
    // position sends it to the row under the group instead of the group row's text.
    view.defaultGroupSummaryItems().append(
        summary(3, TOxalGridSummaryKind::Max, TOxalGridSummaryPosition::GroupFooter, QStringLiteral("Μέγ: #,##0")));
    view.summariesChanged();
    view.setGroupFooters(true);
    view.groupBy(1);
    QVERIFY(showView(view));

    QCOMPARE(view.shownRowCount(), 3 + 7 + 3);
    QAbstractItemModel *model = view.table()->model();
    // Group row 0, data rows 1 to 3, footer 4, and Βόλος's group row at 5. The section is looked
    // up because the model counts drawn columns, where TOWN is missing.
    const int footerRow = view.shownRowOfGroup(1) - 1; // Αθήνα's footer just before Βόλος
    const int amountSection = int(view.drawnColumns().indexOf(3));
    QCOMPARE(model->data(model->index(footerRow, amountSection)).toString(), QStringLiteral("Μέγ: 30"));
    QCOMPARE(model->data(model->index(footerRow, 0)).toString(), QString());
    QCOMPARE(view.groupFooterText(2, 3), QStringLiteral("Μέγ: 15"));
    view.setGroupExpanded(0, false);
    // Closing Αθήνα hides its three rows and its footer: 13 - 4 = 9.
    QCOMPARE(view.shownRowCount(), 3 + 4 + 2); // a closed group shows no footer
}

// Summaries name their column by its place: moving columns carries them
// along, and deleting the columns drops them.
void TestGridGrouping::summariesFollowTheirColumns()
{
    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(1);
    view.removeAllGrouping();
    view.moveColumn(3, 0);
    QCOMPARE(view.footerText(0), QStringLiteral("90,00"));
    // After the move the order is AMOUNT, ID, TOWN, FLAG. Index 3 is now FLAG, which has no
    // summary, so an item left behind would show here.
    QCOMPARE(view.footerText(3), QString());
    SevenRows unsorted;
    // This time the order becomes ID, AMOUNT, TOWN, FLAG, so TOWN is grouped by index 2 below. The
    // group items must have followed AMOUNT to index 1 for Αθήνα to show 60,00.
    unsorted.view.moveColumn(3, 1);
    QCOMPARE(unsorted.view.footerText(1), QStringLiteral("90,00"));
    unsorted.view.groupBy(2);
    QCOMPARE(groupTexts(unsorted.view).value(0), QStringLiteral("TOWN : Αθήνα (Εγγ: 3, 60,00)"));
    unsorted.view.deleteAllColumns();
    QVERIFY(unsorted.view.footerSummaryItems().isEmpty());
    QVERIFY(unsorted.view.defaultGroupSummaryItems().isEmpty());
}

void TestGridGrouping::exportIteration_data()
{
    QTest::addColumn<bool>("alsoCollapsed");
    QTest::addColumn<QStringList>("towns");

    QTest::newRow("with collapsed groups") << true
                                           << QStringList{"Αθήνα", "Αθήνα", "Αθήνα", "Βόλος", "Βόλος", "Πάτρα", "Πάτρα"};
    QTest::newRow("shown rows only") << false << QStringList{"Αθήνα", "Αθήνα", "Αθήνα", "Πάτρα", "Πάτρα"};
}

void TestGridGrouping::exportIteration()
{
    QFETCH(bool, alsoCollapsed);
    QFETCH(QStringList, towns);

    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    view.groupBy(2);
    // The second argument is the place among the grouping columns; 0 puts TOWN ahead of FLAG,
    // which was grouped first. Βόλος is then group 3, after Αθήνα and its two flag groups.
    view.groupBy(1, 0); // by town, then flag
    view.setGroupExpanded(3, false); // Βόλος
    QCOMPARE(view.groupRowText(3).left(13), QStringLiteral("TOWN : Βόλος "));

    // The first option decides whether rows in closed groups come along, the second whether
    // unselected rows do. Nothing is selected in this case, so the second has to be true.
    const QList<TOxalGridExportRow> rows = Oxal_GridExportRows(view, {alsoCollapsed, true});
    QStringList exported;
    for (int row : dataRowsOf(rows))
        exported << view.dataText(row, 1);
    QCOMPARE(exported, towns);
    QCOMPARE(Oxal_GridExportColumns(view), (QList<int>{0, 3}));
    // Group rows come before their rows, one level deeper each.
    QVERIFY(rows.first().group);
    // The list opens with Αθήνα's group row at level 0, its "+" group at level 1 and that group's
    // first data row at level 2.
    QCOMPARE(rows[1].level, 1);
    QCOMPARE(rows[2].group, false);
    QCOMPARE(rows[2].level, 2);
}

void TestGridGrouping::exportOfSelectedRowsKeepsTheDisplayOrder()
{
    SevenRows fixture;
    TOxalGridDBTableView &view = fixture.view;
    view.setMultiSelect(true);
    view.groupBy(1);
    QVERIFY(showView(view));

    // Πάτρα's last row, then Αθήνα's first, by Ctrl+click.
    QTableView *table = view.table();
    // Clicks the middle of section 1 in the shown row of a data row. The place is worked out at
    // each click, so the view must already be on screen.
    auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = table->visualRect(table->model()->index(view.shownRowOfData(row), 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    // Clicked against the display order on purpose: data row 6 first, then row 0. The export must
    // still give 0 before 6.
    click(view.groupRows(2).last(), Qt::NoModifier);
    click(view.groupRows(0).first(), Qt::ControlModifier);
    QCOMPARE(view.selectedSourceRows().size(), 2);

    const QList<TOxalGridExportRow> rows = Oxal_GridExportRows(view, {true, false});
    QCOMPARE(dataRowsOf(rows), (QList<int>{view.groupRows(0).first(), view.groupRows(2).last()}));
    // The order is group, data, group, data, which puts the group rows at 0 and 2.
    QCOMPARE(rows.size(), 4); // each with its group row, Βόλος left out
    QVERIFY(rows[0].group && rows[2].group);
}

// The class with Q_OBJECT stands in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestGridGrouping)
#include "tst_GridGrouping.moc"
