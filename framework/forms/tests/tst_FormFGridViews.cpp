// The base form's operations on a grid view's columns and groups.
#include "FormsTestEnv.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridEditRepository.h"
#include "Oxal_GridStyleRepository.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A shown view of columns A, B and C over rows of two towns.
struct TGridViewsFixture
{
    // Builds the rows Πάτρα, Αθήνα, Πάτρα, filling field A alone, so grouping by A gives two
    // groups over three records. The columns are bound to their fields by plain assignments, and
    // columnsChanged() then tells the view about them before it is sized and shown.
    TGridViewsFixture()
    {
        for (const QString &field : {u"A"_s, u"B"_s, u"C"_s})
            dataSet.addField(field, TOxalFieldType::String, 20);
        dataSet.open();
        for (const QString &town : {u"Πάτρα"_s, u"Αθήνα"_s, u"Πάτρα"_s}) {
            dataSet.append();
            dataSet.field(0)->setString(town);
            dataSet.post();
        }
        dataSet.first();
        view.setDataSet(&dataSet);
        for (const QString &field : {u"A"_s, u"B"_s, u"C"_s}) {
            TOxalGridColumn *column = view.createColumn(u"col"_s + field);
            column->fieldName = field;
            column->width = 100;
        }
        view.columnsChanged();
        view.resize(500, 300);
        view.show();
    }
    // The field must belong to one of the fixture's columns, because the lookup result is
    // dereferenced straight away.
    TOxalGridColumn &column(const QString &field) { return *view.columnByFieldName(field); }

    // Declared before the view, so it is destroyed after it: the view holds a pointer to this data
    // set.
    TOxalDataSet dataSet;
    TOxalGridDBTableView view;
};

} // namespace

class tst_FormFGridViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Full hiding also withdraws a column from the chooser, while semi-hiding leaves it on offer
    // there. Showing a column again by either routine makes it both visible and offered.
    void hidingColumns_data()
    {
        QTest::addColumn<bool>("semi");
        QTest::addColumn<bool>("beHidden");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("offered");
        QTest::newRow("hidden") << false << true << false << false;
        QTest::newRow("shown again") << false << false << true << true;
        QTest::newRow("semi-hidden, still offered") << true << true << false << true;
        QTest::newRow("semi-hidden shown again") << true << false << true << true;
    }
    void hidingColumns()
    {
        QFETCH(bool, semi);
        QFETCH(bool, beHidden);
        QFETCH(bool, visible);
        QFETCH(bool, offered);
        TFormsTestEnv env;
        TGridViewsFixture fixture;
        TOxalFormF form;
        // Both columns start fully hidden and so not offered. The "shown again" rows therefore
        // have something to undo, and the semi-hidden row must bring the offer back while the
        // column stays invisible.
        form.SetHidden_cxView_Fields(&fixture.view, {u"A"_s, u"B"_s}, true);
        // The lower-case "a" has to reach column A, and "missing" matches no column and must not
        // stop B, which comes after it, from being handled.
        const QStringList fields{u"a"_s, u"missing"_s, u"B"_s};
        if (semi)
            form.SetSemiHidden_cxView_Fields(&fixture.view, fields, beHidden);
        else
            form.SetHidden_cxView_Fields(&fixture.view, fields, beHidden);
        for (const QString &field : {u"A"_s, u"B"_s}) {
            QCOMPARE(fixture.column(field).visible, visible);
            QCOMPARE(fixture.column(field).offeredInChooser(), offered);
        }
        QVERIFY(fixture.column(u"C"_s).visible);
        // C is in neither list, so it alone is drawn while A and B are hidden.
        QCOMPARE(fixture.view.drawnColumns().size(), visible ? 3 : 1);
    }

    void oneColumnHiddenAndReadOnlyColumns()
    {
        TFormsTestEnv env;
        TGridViewsFixture fixture;
        TOxalFormF form;
        // With the last argument left out the routine hides the column.
        form.SetHidden_cxView_Field(&fixture.view, u"C"_s);
        QVERIFY(!fixture.column(u"C"_s).visible);
        QVERIFY(fixture.column(u"C"_s).hidden);
        form.SetReadOnly_cxView_Fields(&fixture.view, {u"A"_s, u"nothing"_s});
        // The second argument is the column: A at 0 became read-only, B at 1 did not, and the
        // unknown name in the list changed nothing.
        QVERIFY(!fixture.view.canEdit(0, 0));
        QVERIFY(fixture.view.canEdit(0, 1));
    }

    void columnAttributes()
    {
        TFormsTestEnv env;
        TGridViewsFixture fixture;
        TOxalFormF form;
        TOxalGridEditItem *item = env.main->BaseEditStyle->item(u"TextEdLeft"_s);
        const TOxalGridStyle *style = env.main->BaseGridStyles->style(u"GreenTextStyle"_s);
        form.SetColAttr_cxView_Field(&fixture.view, u"B"_s, u"Πόλη"_s, item, 120, true, style);
        // A reference, so the checks after the second call read the column as that call left it.
        const TOxalGridColumn &b = fixture.column(u"B"_s);
        QCOMPARE(b.caption, u"Πόλη"_s);
        QCOMPARE(b.repositoryItem.data(), item);
        QCOMPARE(b.width, 120);
        QCOMPARE(b.bestFitMaxWidth, 120);
        QVERIFY(!b.userSizing);
        QCOMPARE(b.contentStyle, style);
        // An empty caption, a zero width and a null style mean "leave as it is". The flag is
        // applied in both directions, so false gives the user back the sizing that true took away.
        form.SetColAttr_cxView_Field(&fixture.view, u"B"_s, QString(), nullptr, 0, false, nullptr);
        QCOMPARE(b.caption, u"Πόλη"_s);
        QCOMPARE(b.width, 120);
        QVERIFY(b.userSizing);
        QCOMPARE(b.contentStyle, style);
        // Section 1 is column B; the header itself must allow dragging again, not just the
        // column's own flag.
        QCOMPARE(fixture.view.table()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    }

    void captionsByFieldName()
    {
        TFormsTestEnv env;
        TGridViewsFixture fixture;
        TOxalFormF form;
        // Captions pair with fields by position. "GONE" has no column, so its caption is dropped,
        // and the third caption still lands on C instead of moving up.
        form.SetCaption_byFieldName(&fixture.view, {u"A"_s, u"GONE"_s, u"C"_s}, {u"Πόλη"_s, u"Χ"_s, u"Σημ."_s});
        QCOMPARE(fixture.column(u"A"_s).caption, u"Πόλη"_s);
        QCOMPARE(fixture.column(u"C"_s).caption, u"Σημ."_s);
        QCOMPARE(fixture.view.table()->model()->headerData(2, Qt::Horizontal).toString(), u"Σημ."_s);
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("result");
        // The fixture's columns are 100 wide, so a relative -20 gives 80 and a relative 15 gives
        // 115, while an absolute 60 replaces the width.
        QTest::newRow("narrower by 20") << -20 << true << 80;
        QTest::newRow("wider by 15") << 15 << true << 115;
        QTest::newRow("set") << 60 << false << 60;
    }
    void columnWidths()
    {
        QFETCH(int, width);
        QFETCH(bool, relative);
        QFETCH(int, result);
        TFormsTestEnv env;
        TGridViewsFixture fixture;
        TOxalFormF form;
        form.SetColWidth_cxView_Field(&fixture.view, u"B"_s, width, relative);
        QCOMPARE(fixture.column(u"B"_s).width, result);
        // The header on screen must follow the column's stored width.
        QCOMPARE(fixture.view.table()->horizontalHeader()->sectionSize(1), result);
    }

    void groupsCollapseExpandAndFlatten()
    {
        TFormsTestEnv env;
        TGridViewsFixture fixture;
        TOxalFormF form;
        // Groups by column A, which has two distinct towns.
        fixture.view.groupBy(0);
        form.FullCollapse_cxView(&fixture.view);
        QCOMPARE(fixture.view.shownRowCount(), 2);
        form.FullExpand_cxView(&fixture.view);
        // Two group rows and three records make five; collapsed, the two group rows remain, and
        // once the grouping is gone the three records do.
        QCOMPARE(fixture.view.shownRowCount(), 5);
        form.DoFlat_cxView(&fixture.view);
        QVERIFY(fixture.view.groupedColumns().isEmpty());
        QCOMPARE(fixture.view.shownRowCount(), 3);
    }
};

QTEST_MAIN(tst_FormFGridViews)
#include "tst_FormFGridViews.moc"
