#include "Oxal_DataSet.h"
#include "Oxal_DataSetModel.h"
#include "Oxal_Field.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

void fill(TOxalDataSet &ds, const QList<int> &ids)
{
    if (!ds.isActive()) {
        ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
        ds.addField(QStringLiteral("NAME"), TOxalFieldType::WideString, 20)->setDisplayLabel(QStringLiteral("Όνομα"));
        ds.addField(QStringLiteral("HIDDEN"), TOxalFieldType::Integer)->setVisible(false);
        ds.addField(TOxalFieldDef{QStringLiteral("CALC"), TOxalFieldType::Integer, 0, 0, false, TOxalFieldKind::Calculated});
        ds.open();
    }
    for (int id : ids) {
        ds.append();
        ds.field(0)->setInteger(id);
        ds.field(1)->setString(QStringLiteral("όνομα %1").arg(id));
        ds.post();
    }
}

} // namespace

class TestDataSetModel : public QObject
{
    Q_OBJECT

private slots:
    void showsVisibleFieldsWithLabels();
    void followsEveryKindOfChangeUnderTheTester();
    void editingACellPostsOrCancels();
    void disabledControlsCatchUpAtTheEnd();
    void newStructureResetsTheColumns();
};

void TestDataSetModel::showsVisibleFieldsWithLabels()
{
    TOxalDataSet ds;
    fill(ds, {5, 6});
    TOxalDataSetModel model(ds);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Όνομα"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("CALC"));
    QCOMPARE(model.headerData(1, Qt::Vertical).toInt(), 2);
    QCOMPARE(model.data(model.index(1, 0)).toInt(), 6);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("όνομα 5"));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, 2)) & Qt::ItemIsEditable));
    QCOMPARE(model.fieldIndexOfColumn(2), 3);
}

void TestDataSetModel::followsEveryKindOfChangeUnderTheTester()
{
    TOxalDataSet ds;
    fill(ds, {3, 1, 2});
    TOxalDataSetModel model(ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    fill(ds, {4});                       // append
    ds.setPosition(1);
    ds.insert();                         // insert in the middle
    ds.field(0)->setInteger(9);
    ds.post();
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.data(model.index(1, 0)).toInt(), 9);
    ds.deleteRecord();                   // delete in the middle
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.data(model.index(1, 0)).toInt(), 1);

    ds.addIndex(QStringLiteral("BY_ID"), QStringLiteral("ID"));
    ds.setIndexName(QStringLiteral("BY_ID")); // reorder
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 1);
    fill(ds, {0});                       // insert into the sorted order
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 0);
    ds.first();
    ds.edit();
    ds.field(0)->setInteger(10);         // moves to the end
    ds.post();
    QCOMPARE(model.data(model.index(4, 0)).toInt(), 10);
    ds.setFilter([](const TOxalDataSet &d) { return d.field(0)->asInteger() % 2 == 0; });
    ds.setFiltered(true);
    QCOMPARE(model.rowCount(), 3);
    fill(ds, {7});                       // filtered out at once
    QCOMPARE(model.rowCount(), 3);
    ds.emptyTable();
    QCOMPARE(model.rowCount(), 0);
}

void TestDataSetModel::editingACellPostsOrCancels()
{
    TOxalDataSet ds;
    fill(ds, {1, 2});
    ds.addIndex(QStringLiteral("PK"), QStringLiteral("ID"), TOxalIndexOption::Unique);
    TOxalDataSetModel model(ds);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("νέο")));
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("νέο"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.setData(model.index(1, 0), 1)); // duplicate key
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    QCOMPARE(model.data(model.index(1, 0)).toInt(), 2);
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("όχι αριθμός")));
    QVERIFY(!model.setData(model.index(0, 2), 5)); // calculated
}

void TestDataSetModel::disabledControlsCatchUpAtTheEnd()
{
    TOxalDataSet ds;
    fill(ds, {1});
    TOxalDataSetModel model(ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ds.disableControls();
    fill(ds, {2, 3, 4});
    ds.first();
    ds.deleteRecord();
    QCOMPARE(model.rowCount(), 1); // not yet following
    QVERIFY(!model.data(model.index(0, 0)).isNull());
    ds.enableControls();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 3);
}

void TestDataSetModel::newStructureResetsTheColumns()
{
    TOxalDataSet ds;
    fill(ds, {1});
    TOxalDataSetModel model(ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ds.clearFields();
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.rowCount(), 0);
    ds.addField(QStringLiteral("A"), TOxalFieldType::Integer);
    ds.open();
    QCOMPARE(model.columnCount(), 1);
}

QTEST_GUILESS_MAIN(TestDataSetModel)
#include "tst_DataSetModel.moc"
