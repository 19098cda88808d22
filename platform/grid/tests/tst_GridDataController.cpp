/*
 * Checks how the data controller behind a grid view sorts, filters and selects rows while the
 * dataset keeps its own order and rows. Tests fill a small dataset of towns, bind a view over it,
 * set sort keys or filter conditions, and compare the texts shown in the view. Sort keys take
 * effect through setSorting, filter changes through applyFilter. Row numbers are of two kinds:
 * rows of the view change with sorting and filtering, source rows are positions in the dataset.
 */
#include "GridTestSupport.h"

#include <QHeaderView>

namespace {

// The order matters: amounts are matched to the towns by position, and rows that tie in a sort are
// expected in this order. Source row 0 is "Αθήνα" and source row 3 "Καλαμάτα".
const QStringList towns = {QStringLiteral("Αθήνα"), QStringLiteral("Πάτρα"), QStringLiteral("Πύργος"),
                           QStringLiteral("Καλαμάτα")};

// The towns with amounts 30, 10, 20, 10 and FLAG set on the first only.
void fillTownsWithAmounts(TOxalDataSet &ds)
{
    // "Πάτρα" and "Καλαμάτα" share the amount 10, which gives the sort tests a tie. FLAG stays
    // unset on three rows, which gives the filter tests their blanks.
    fillTowns(ds, towns);
    const QList<double> amounts = {30, 10, 20, 10};
    for (int i = 0; i < ds.recordCount(); ++i) {
        // A field writes to the current record, so the position is set before the edit, and each
        // row is posted before the next one.
        ds.setPosition(i);
        ds.edit();
        ds.fieldByName(QStringLiteral("AMOUNT")).setFloat(amounts[i]);
        if (i == 0)
            ds.fieldByName(QStringLiteral("FLAG")).setString(QStringLiteral("+"));
        ds.post();
    }
}

// Sort keys and filter conditions name columns by index, so this order gives the numbers in the
// tests their meaning: 0 is TOWN, 1 is AMOUNT, 2 is FLAG.
void setUpView(TOxalGridDBTableView &view, TOxalDataSet &ds)
{
    bindView(view, ds, {QStringLiteral("TOWN"), QStringLiteral("AMOUNT"), QStringLiteral("FLAG")});
}

// Returns 0 for "a" and "A", which leaves their order to the sort's handling of ties.
int caseless(const QVariant &first, const QVariant &second)
{
    return first.toString().compare(second.toString(), Qt::CaseInsensitive);
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row of that table.
class TestGridDataController : public QObject
{
    Q_OBJECT

private slots:
    void compareHookSortsTextsOnly();
    void sortColumns_data();
    void sortColumns();
    void headerClicksSortAndAdd();
    void columnSortedByItsText();
    void filter_data();
    void filter();
    void filterJoinsAndNegates();
    void otherWildcards();
    void multiSelectionKeepsSelectionOrder();
};

// A comparison hook replaces the ordinary one only where both values are texts.
void TestGridDataController::compareHookSortsTextsOnly()
{
    TOxalDataSet ds;
    fillTowns(ds, {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("A")});
    TOxalGridDBTableView view;
    setUpView(view, ds);
    view.setSorting({{0, Qt::AscendingOrder}});
    // Ordinary comparison goes by character code, so capitals come before small letters.
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a")}));

    int calls = 0;
    view.dataController().setCompare([&](const QVariant &a, const QVariant &b) {
        ++calls;
        return caseless(a, b);
    });
    // The same keys are set again so that the rows are sorted with the hook. "a" and "A" now tie
    // and keep their dataset order, rows 0 and 2, ahead of "B".
    view.setSorting({{0, Qt::AscendingOrder}});
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("B")}));
    QVERIFY(calls > 0);

    calls = 0;
    QVERIFY(view.dataController().compareValues(QStringLiteral("1"), 2) < 0); // a text and a number: ordinary
    // An empty value sorts below 0, again without asking the hook, as the count shows.
    QVERIFY(view.dataController().compareValues(QVariant(), 0) < 0);
    QCOMPARE(calls, 0);
}

// The two number lists run in step: the n-th entry of "descending" is 1 when the n-th sort column
// runs downwards. The first column is the main key, later ones decide ties.
void TestGridDataController::sortColumns_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("descending");
    QTest::addColumn<QStringList>("expected");
    // With no second key the two towns at 10 stay in dataset order, "Πάτρα" at row 1 before
    // "Καλαμάτα" at row 3.
    QTest::newRow("amount") << QList<int>{1} << QList<int>{0}
                            << QStringList{QStringLiteral("Πάτρα"), QStringLiteral("Καλαμάτα"), QStringLiteral("Πύργος"), QStringLiteral("Αθήνα")};
    // The town now decides the tie at 10, so "Καλαμάτα" moves ahead of "Πάτρα"; the next row turns
    // just that pair round.
    QTest::newRow("amount, town orders ties") << QList<int>{1, 0} << QList<int>{0, 0}
                            << QStringList{QStringLiteral("Καλαμάτα"), QStringLiteral("Πάτρα"), QStringLiteral("Πύργος"), QStringLiteral("Αθήνα")};
    QTest::newRow("amount, town descending") << QList<int>{1, 0} << QList<int>{0, 1}
                            << QStringList{QStringLiteral("Πάτρα"), QStringLiteral("Καλαμάτα"), QStringLiteral("Πύργος"), QStringLiteral("Αθήνα")};
    QTest::newRow("town descending reverses") << QList<int>{0} << QList<int>{1}
                            << QStringList{QStringLiteral("Πύργος"), QStringLiteral("Πάτρα"), QStringLiteral("Καλαμάτα"), QStringLiteral("Αθήνα")};
    // Each key has its own direction: amounts run 30, 20, 10, while the towns inside the tie still
    // run upwards.
    QTest::newRow("amount descending, town") << QList<int>{1, 0} << QList<int>{1, 0}
                            << QStringList{QStringLiteral("Αθήνα"), QStringLiteral("Πύργος"), QStringLiteral("Καλαμάτα"), QStringLiteral("Πάτρα")};
}

void TestGridDataController::sortColumns()
{
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, descending);
    QFETCH(QStringList, expected);
    TOxalDataSet ds;
    fillTownsWithAmounts(ds);
    TOxalGridDBTableView view;
    setUpView(view, ds);
    QList<TOxalGridDataController::SortKey> keys;
    // Joins the two lists into keys by index, so a table row must give them the same length.
    for (int i = 0; i < columns.size(); ++i)
        keys.append({columns[i], descending[i] ? Qt::DescendingOrder : Qt::AscendingOrder});
    view.setSorting(keys);
    QCOMPARE(shownColumn(view, 0), expected);
}

// A code column shows a text for each code; marked so, it sorts by the text
// and keeps that order when a row's code changes.
void TestGridDataController::columnSortedByItsText()
{
    TOxalDataSet ds;
    fillTowns(ds, towns);
    for (int i = 0; i < ds.recordCount(); ++i) {
        ds.setPosition(i);
        ds.edit();
        // Codes 1 to 4 in dataset order, so that the code less one is an index into the names
        // below.
        ds.fieldByName(QStringLiteral("ID")).setInteger(i + 1);
        ds.post();
    }
    TOxalGridDBTableView view;
    bindView(view, ds, {QStringLiteral("ID")});
    TOxalGridColumn &codes = *view.column(0);
    const QStringList names = {QStringLiteral("Γ"), QStringLiteral("Α"), QStringLiteral("Δ"), QStringLiteral("Β")};
    // QStringList::value gives an empty text for an index outside the list, so an unknown code
    // would show as blank.
    codes.onGetDisplayText = [&names](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        text = names.value(value.toInt() - 1);
    };
    // Without the mark the codes themselves are sorted, 1 to 4, and their texts appear unordered.
    view.setSorting({{0, Qt::AscendingOrder}});
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Γ"), QStringLiteral("Α"), QStringLiteral("Δ"), QStringLiteral("Β")}));
    codes.sortByDisplayText = true;
    // The keys are set again after the mark changes, so the rows are sorted anew by their texts.
    view.setSorting({{0, Qt::AscendingOrder}});
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ"), QStringLiteral("Δ")}));
    view.setSorting({{0, Qt::DescendingOrder}});
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Δ"), QStringLiteral("Γ"), QStringLiteral("Β"), QStringLiteral("Α")}));
    // The row showing "Δ" gets the code of "Α" and moves to the end.
    view.setSorting({{0, Qt::AscendingOrder}});
    // Position 2 counts dataset rows, not rows of the view: it is the record with code 3, shown as
    // "Δ". Code 2 turns its text into "Α", so two rows of "Α" lead the list. No sorting is asked
    // for after the post; the view reorders by itself.
    ds.setPosition(2);
    ds.edit();
    ds.fieldByName(QStringLiteral("ID")).setInteger(2);
    ds.post();
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Α"), QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")}));
}

// A plain click makes a column the only sort key, a click with Ctrl adds one, and a further click
// on a sorted column turns its direction.
void TestGridDataController::headerClicksSortAndAdd()
{
    TOxalDataSet ds;
    fillTownsWithAmounts(ds);
    TOxalGridDBTableView view;
    setUpView(view, ds);
    QVERIFY(showView(view));
    QHeaderView *header = view.table()->horizontalHeader();
    auto clickSection = [&](int section, Qt::KeyboardModifiers modifiers = {}) {
        // The header's viewport takes the mouse events, so the point is in its coordinates, just
        // inside the section.
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    };
    clickSection(1);
    QCOMPARE(view.dataController().sortKeys().size(), 1);
    // Ascending by amount, the 30 of "Αθήνα" is in the last row.
    QCOMPARE(view.displayText(3, 0), QStringLiteral("Αθήνα"));
    // Town becomes the second key and orders the tie at 10; the next click with Ctrl reverses town
    // alone, which brings "Πάτρα" to the top.
    clickSection(0, Qt::ControlModifier);
    QCOMPARE(shownColumn(view, 0).first(), QStringLiteral("Καλαμάτα"));
    clickSection(0, Qt::ControlModifier);
    QCOMPARE(shownColumn(view, 0).first(), QStringLiteral("Πάτρα"));
    clickSection(1);
    QCOMPARE(view.dataController().sortKeys().size(), 1);
    // The plain click dropped the town key but still turned the amount round, as that column was
    // sorted upwards before it.
    QCOMPARE(view.dataController().sortKeys().first().order, Qt::DescendingOrder);
    QCOMPARE(view.displayText(0, 0), QStringLiteral("Αθήνα"));

    view.column(0)->sorting = false;
    clickSection(0);
    // The click on a column that may not be sorted leaves the earlier key in place.
    QCOMPARE(view.dataController().sortKeys().first().column, 1);
}

// Expected towns stand in dataset order, as no sorting is set.
void TestGridDataController::filter_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<TOxalGridFilterOperator>("op");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("expected");
    using Op = TOxalGridFilterOperator;
    QTest::newRow("like Αθ*") << 0 << Op::Like << QVariantList{QStringLiteral("Αθ*")} << QStringList{QStringLiteral("Αθήνα")};
    QTest::newRow("like Π?τρα") << 0 << Op::Like << QVariantList{QStringLiteral("Π?τρα")} << QStringList{QStringLiteral("Πάτρα")};
    // The pattern is a small "π", the towns begin with a capital, so the match has to ignore case.
    QTest::newRow("like, no case") << 0 << Op::Like << QVariantList{QStringLiteral("π*")}
                                   << QStringList{QStringLiteral("Πάτρα"), QStringLiteral("Πύργος")};
    // Without a wildcard the pattern must cover the entire text, and "Πάτ" is only the start of
    // "Πάτρα".
    QTest::newRow("like matches the whole text") << 0 << Op::Like << QVariantList{QStringLiteral("Πάτ")} << QStringList{};
    // Guards against the pattern being read as a regular expression, where it would match both
    // towns with "Π".
    QTest::newRow("a dot is no wildcard") << 0 << Op::Like << QVariantList{QStringLiteral("Π.*")} << QStringList{};
    QTest::newRow("not like") << 0 << Op::NotLike << QVariantList{QStringLiteral("*α")} << QStringList{QStringLiteral("Πύργος")};
    QTest::newRow("equals") << 0 << Op::Equal << QVariantList{QStringLiteral("Πάτρα")} << QStringList{QStringLiteral("Πάτρα")};
    QTest::newRow("greater") << 1 << Op::Greater << QVariantList{10} << QStringList{QStringLiteral("Αθήνα"), QStringLiteral("Πύργος")};
    // The upper bound belongs to the range: 30 is kept along with 20, and the two rows of 10 fall
    // out.
    QTest::newRow("between") << 1 << Op::Between << QVariantList{15, 30} << QStringList{QStringLiteral("Αθήνα"), QStringLiteral("Πύργος")};
    QTest::newRow("not between") << 1 << Op::NotBetween << QVariantList{15, 30}
                                 << QStringList{QStringLiteral("Πάτρα"), QStringLiteral("Καλαμάτα")};
    // The rows keep the dataset's order, not the order of the values in the list.
    QTest::newRow("in") << 0 << Op::InList << QVariantList{QStringLiteral("Πύργος"), QStringLiteral("Αθήνα")}
                        << QStringList{QStringLiteral("Αθήνα"), QStringLiteral("Πύργος")};
    // The tests for blanks take no values; an unset field counts as blank.
    QTest::newRow("blanks") << 2 << Op::Blanks << QVariantList{} << QStringList{QStringLiteral("Πάτρα"), QStringLiteral("Πύργος"), QStringLiteral("Καλαμάτα")};
    QTest::newRow("non-blanks") << 2 << Op::NonBlanks << QVariantList{} << QStringList{QStringLiteral("Αθήνα")};
}

void TestGridDataController::filter()
{
    QFETCH(int, column);
    QFETCH(TOxalGridFilterOperator, op);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, expected);
    TOxalDataSet ds;
    fillTownsWithAmounts(ds);
    TOxalGridDBTableView view;
    setUpView(view, ds);
    // Adding a condition does not filter yet; applyFilter does.
    view.dataController().filter().addCondition(column, op, values);
    view.applyFilter();
    QCOMPARE(shownColumn(view, 0), expected);
    QCOMPARE(ds.recordCount(), 4); // the dataset keeps its rows

    // Switching the filter off brings the four rows back without removing its condition.
    view.dataController().filter().setActive(false);
    view.applyFilter();
    QCOMPARE(view.rowCount(), 4);
}

// "Π*" matches "Πάτρα" and "Πύργος", the amount 10 matches "Πάτρα" and "Καλαμάτα". Joined by And,
// which is the default, they leave one town, by Or three. Negation applies to the joined result,
// so it leaves the one town that meets neither condition.
void TestGridDataController::filterJoinsAndNegates()
{
    TOxalDataSet ds;
    fillTownsWithAmounts(ds);
    TOxalGridDBTableView view;
    setUpView(view, ds);
    // A reference, so the changes below reach the controller's own filter and not a copy.
    TOxalGridFilter &filter = view.dataController().filter();
    filter.addCondition(0, TOxalGridFilterOperator::Like, {QStringLiteral("Π*")});
    filter.addCondition(1, TOxalGridFilterOperator::Equal, {10});
    view.applyFilter();
    QCOMPARE(shownColumn(view, 0), QStringList{QStringLiteral("Πάτρα")});
    filter.setJoin(TOxalGridFilter::Or);
    view.applyFilter();
    QCOMPARE(shownColumn(view, 0), (QStringList{QStringLiteral("Πάτρα"), QStringLiteral("Πύργος"), QStringLiteral("Καλαμάτα")}));
    filter.setNegated(true);
    view.applyFilter();
    QCOMPARE(shownColumn(view, 0), QStringList{QStringLiteral("Αθήνα")});
}

void TestGridDataController::otherWildcards()
{
    TOxalDataSet ds;
    fillTownsWithAmounts(ds);
    TOxalGridDBTableView view;
    setUpView(view, ds);
    TOxalGridFilter &filter = view.dataController().filter();
    filter.addCondition(0, TOxalGridFilterOperator::Like, {QStringLiteral("Αθ*")});
    // Set after the condition was added and still obeyed, so patterns are read with the wildcards
    // in force when the filter is applied.
    filter.setWildcards(QLatin1Char('%'), QLatin1Char('_'));
    view.applyFilter();
    QCOMPARE(view.rowCount(), 0); // "*" is a plain character now
    filter.clear();
    // Clearing removed the conditions but kept the wildcards: "_" stands for "ά" and "%" for the
    // final "α".
    filter.addCondition(0, TOxalGridFilterOperator::Like, {QStringLiteral("Π_τρ%")});
    view.applyFilter();
    QCOMPARE(shownColumn(view, 0), QStringList{QStringLiteral("Πάτρα")});
}

// Selected rows are reported as source rows in the order they were clicked, neither in the view's
// order nor the dataset's.
void TestGridDataController::multiSelectionKeepsSelectionOrder()
{
    TOxalDataSet ds;
    fillTownsWithAmounts(ds);
    TOxalGridDBTableView view;
    setUpView(view, ds);
    view.setMultiSelect(true);
    view.setSorting({{0, Qt::AscendingOrder}}); // Αθήνα 0, Καλαμάτα 3, Πάτρα 1, Πύργος 2
    view.dataController().setKeyFieldNames(QStringLiteral("ID"));
    QVERIFY(showView(view));
    auto clickRow = [&](int row) {
        const QRect rect = view.table()->visualRect(view.table()->model()->index(row, 0));
        // Ctrl adds a row to the selection or takes it out again without touching the others.
        QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    };
    clickRow(3);
    clickRow(0);
    clickRow(2);
    // View rows 3, 0 and 2 are "Πύργος", "Αθήνα" and "Πάτρα", hence source rows 2, 0 and 1.
    QCOMPARE(view.selectedSourceRows(), (QList<int>{2, 0, 1}));
    clickRow(0);
    // A second click on "Αθήνα" takes it out, and the other two keep their order.
    QCOMPARE(view.selectedSourceRows(), (QList<int>{2, 1}));
    QCOMPARE(view.dataController().keyFieldNames(), QStringLiteral("ID"));
}

QTEST_MAIN(TestGridDataController)
#include "tst_GridDataController.moc"
