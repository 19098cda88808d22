#include "Oxal_DataSet.h"
#include "Oxal_DataSetModel.h"
#include "Oxal_Field.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace {

// ID, KIND and NAME rows: ID i has KIND i % 2.
void attachFillTable(TOxalDataSet &table, int rows)
{
    table.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
    table.addField(QStringLiteral("KIND"), TOxalFieldType::Integer);
    table.addField(QStringLiteral("NAME"), TOxalFieldType::WideString, 30);
    table.addIndex(QStringLiteral("BY_ID"), QStringLiteral("ID"));
    table.open();
    for (int id = 1; id <= rows; ++id) {
        table.append();
        table.fieldByName(QStringLiteral("ID")).setInteger(id);
        table.fieldByName(QStringLiteral("KIND")).setInteger(id % 2);
        table.fieldByName(QStringLiteral("NAME")).setString(QStringLiteral("γραμμή %1").arg(id));
        table.post();
    }
    table.clearChangeLog();
}

QString attachNameOf(TOxalDataSet &ds, int id)
{
    return ds.lookup(QStringLiteral("ID"), {id}, QStringLiteral("NAME")).toString();
}

bool attachRename(TOxalDataSet &ds, int id, const QString &name)
{
    return ds.locate(QStringLiteral("ID"), id) && ds.edit()
        && ds.fieldByName(QStringLiteral("NAME")).setString(name) && ds.post();
}

} // namespace

class TestDataSetAttach : public QObject
{
    Q_OBJECT

private slots:
    void editsShowInEveryCursorAndModel();
    void eachCursorKeepsItsOwnPlaceFilterAndOrder();
    void rowsAndRowStatesAreShared();
    void closingTheTableClosesItsCursors();
    void detachedOrOrphanedCursorIsEmpty();
    void refusedAttachments();
};

void TestDataSetAttach::editsShowInEveryCursorAndModel()
{
    TOxalDataSet table;
    attachFillTable(table, 4);
    TOxalDataSet first, second;
    QVERIFY(first.attachTo(table));
    QVERIFY(second.attachTo(table));
    first.open();
    second.open();
    QVERIFY(first.isActive() && first.isAttached());
    QCOMPARE(first.attachedSource(), &table);
    QCOMPARE(second.recordCount(), 4);
    TOxalDataSetModel tableModel(table), secondModel(second);
    QAbstractItemModelTester tester(&secondModel, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(attachRename(first, 3, QStringLiteral("αλλαγμένη")));
    QCOMPARE(attachNameOf(table, 3), QStringLiteral("αλλαγμένη"));
    QCOMPARE(attachNameOf(second, 3), QStringLiteral("αλλαγμένη"));
    QCOMPARE(secondModel.data(secondModel.index(2, 2)).toString(), QStringLiteral("αλλαγμένη"));
    QCOMPARE(tableModel.data(tableModel.index(2, 2)).toString(), QStringLiteral("αλλαγμένη"));

    // and the other way round, through the table
    QVERIFY(attachRename(table, 1, QStringLiteral("από τον πίνακα")));
    QCOMPARE(first.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("αλλαγμένη")); // still on ID 3
    QCOMPARE(attachNameOf(first, 1), QStringLiteral("από τον πίνακα"));
    QCOMPARE(secondModel.data(secondModel.index(0, 2)).toString(), QStringLiteral("από τον πίνακα"));
}

void TestDataSetAttach::eachCursorKeepsItsOwnPlaceFilterAndOrder()
{
    TOxalDataSet table;
    attachFillTable(table, 6);
    TOxalDataSet cursor;
    QVERIFY(cursor.attachTo(table));
    QVERIFY(cursor.indexNames().contains(QStringLiteral("BY_ID")));
    cursor.open();
    cursor.setFilter([](const TOxalDataSet &ds) { return ds.fieldByName(QStringLiteral("KIND")).asInteger() == 0; });
    cursor.setFiltered(true);
    QCOMPARE(cursor.recordCount(), 3);
    QCOMPARE(table.recordCount(), 6);

    QVERIFY(cursor.sortOn(QStringLiteral("ID"), TOxalIndexOption::Descending));
    cursor.first();
    QCOMPARE(cursor.fieldByName(QStringLiteral("ID")).asInteger(), 6);
    table.first();
    QCOMPARE(table.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    QVERIFY(table.indexName().isEmpty());

    QVERIFY(cursor.setIndexName(QStringLiteral("BY_ID")));
    QVERIFY(cursor.setRange({2}, {4}));
    QCOMPARE(cursor.recordCount(), 2); // 2 and 4: the range and the filter together
    QCOMPARE(table.recordCount(), 6);

    // A row that the table's edit moves into the range and the filter joins the cursor.
    QVERIFY(table.locate(QStringLiteral("ID"), 3) && table.edit());
    table.fieldByName(QStringLiteral("KIND")).setInteger(0);
    QVERIFY(table.post());
    QCOMPARE(cursor.recordCount(), 3);
}

void TestDataSetAttach::rowsAndRowStatesAreShared()
{
    TOxalDataSet table;
    attachFillTable(table, 3);
    TOxalDataSet cursor;
    QVERIFY(cursor.attachTo(table));
    cursor.open();
    TOxalDataSetModel cursorModel(cursor);
    QAbstractItemModelTester tester(&cursorModel, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(cursor.append());
    cursor.fieldByName(QStringLiteral("ID")).setInteger(10);
    cursor.fieldByName(QStringLiteral("NAME")).setString(QStringLiteral("νέα"));
    QVERIFY(cursor.post());
    QCOMPARE(table.recordCount(), 4);
    QVERIFY(table.locate(QStringLiteral("ID"), 10));
    QCOMPARE(table.rowState(), TOxalRowState::New);

    QVERIFY(table.locate(QStringLiteral("ID"), 2));
    QVERIFY(table.deleteRecord());
    QCOMPARE(cursor.recordCount(), 3);
    QCOMPARE(cursorModel.rowCount(), 3);
    QVERIFY(!cursor.locate(QStringLiteral("ID"), 2));

    const QList<TOxalChange> changes = cursor.changes();
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[0].kind, TOxalChangeKind::Inserted);
    QCOMPARE(changes[1].kind, TOxalChangeKind::Deleted);
    QCOMPARE(changes[1].originals[0].toInt(), 2);
    table.clearChangeLog();
    QVERIFY(!cursor.hasChanges());
}

void TestDataSetAttach::closingTheTableClosesItsCursors()
{
    TOxalDataSet table;
    attachFillTable(table, 3);
    TOxalDataSet cursor;
    QVERIFY(cursor.attachTo(table));
    cursor.open();
    QVERIFY(cursor.locate(QStringLiteral("ID"), 2) && cursor.edit());
    table.close();
    QVERIFY(!cursor.isActive());
    cursor.open();
    QVERIFY(!cursor.isActive()); // not while its table is closed
    QVERIFY(cursor.isAttached());

    table.open();
    table.append();
    table.fieldByName(QStringLiteral("ID")).setInteger(7);
    QVERIFY(table.post());
    cursor.open();
    QCOMPARE(cursor.recordCount(), 1);
    QCOMPARE(cursor.fieldByName(QStringLiteral("ID")).asInteger(), 7);

    // emptyTable closes and opens the table: the cursor has to be opened again
    table.emptyTable();
    QVERIFY(!cursor.isActive());
}

void TestDataSetAttach::detachedOrOrphanedCursorIsEmpty()
{
    auto table = std::make_unique<TOxalDataSet>();
    attachFillTable(*table, 3);
    TOxalDataSet cursor, other;
    QVERIFY(cursor.attachTo(*table));
    QVERIFY(other.attachTo(*table));
    cursor.open();
    other.open();
    cursor.detach();
    QVERIFY(!cursor.isActive() && !cursor.isAttached());
    QCOMPARE(cursor.fieldCount(), 0);
    QCOMPARE(table->recordCount(), 3);
    QCOMPARE(other.recordCount(), 3);

    // a detached dataset is a table of its own again
    attachFillTable(cursor, 2);
    QCOMPARE(cursor.recordCount(), 2);
    QCOMPARE(table->recordCount(), 3);

    table.reset();
    QVERIFY(!other.isAttached() && !other.isActive());
    QCOMPARE(other.attachedSource(), nullptr);
}

void TestDataSetAttach::refusedAttachments()
{
    TOxalDataSet table;
    attachFillTable(table, 2);
    QVERIFY(!table.attachTo(table));
    TOxalDataSet cursor;
    QVERIFY(cursor.attachTo(table));
    QVERIFY(!cursor.attachTo(table));
    QVERIFY(!cursor.addField(QStringLiteral("MORE"), TOxalFieldType::Integer));
    TOxalDataSet other;
    QVERIFY(other.attachTo(cursor)); // a cursor of a cursor shows the same table
    QCOMPARE(other.attachedSource(), &table);
    QVERIFY(!table.attachTo(other)); // the table has cursors of its own
    QCOMPARE(table.fieldCount(), 3);
}

QTEST_MAIN(TestDataSetAttach)
#include "tst_DataSetAttach.moc"
