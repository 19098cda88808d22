#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QTest>

namespace {

void notificationsTable(TOxalDataSet &ds, int rows)
{
    ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
    ds.open();
    for (int id = 1; id <= rows; ++id) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID")).setInteger(id);
        ds.post();
    }
    ds.first();
}

} // namespace

class TestDataSetNotifications : public QObject
{
    Q_OBJECT

private slots:
    void openAndCloseRunInOrder()
    {
        TOxalDataSet ds;
        ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
        QStringList log;
        ds.beforeOpen = [&](TOxalDataSet &d) {
            log << QStringLiteral("beforeOpen %1").arg(d.isActive());
            return true;
        };
        ds.afterOpen = [&](TOxalDataSet &d) { log << QStringLiteral("afterOpen %1").arg(d.isActive()); };
        ds.beforeClose = [&](TOxalDataSet &d) {
            log << QStringLiteral("beforeClose %1").arg(d.isActive());
            return true;
        };
        ds.afterClose = [&](TOxalDataSet &d) { log << QStringLiteral("afterClose %1").arg(d.isActive()); };
        ds.open();
        ds.open();
        ds.close();
        ds.close();
        QCOMPARE(log, QStringList({"beforeOpen 0", "afterOpen 1", "beforeClose 1", "afterClose 0"}));
    }

    void refusedOpenOrCloseChangesNothing()
    {
        TOxalDataSet ds;
        notificationsTable(ds, 2);
        ds.beforeClose = [](TOxalDataSet &) { return false; };
        ds.close();
        QVERIFY(ds.isActive());
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.lastError(), QStringLiteral("close stopped"));
        // Fields of an open dataset stay where they are.
        ds.clearFields();
        QCOMPARE(ds.fieldCount(), 1);
        ds.beforeClose = {};
        ds.close();
        ds.beforeOpen = [](TOxalDataSet &) { return false; };
        ds.open();
        QVERIFY(!ds.isActive());
    }

    void refusedScrollKeepsTheRow_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("next") << "next";
        QTest::newRow("last") << "last";
        QTest::newRow("position") << "position";
        QTest::newRow("locate") << "locate";
        QTest::newRow("bookmark") << "bookmark";
    }

    void refusedScrollKeepsTheRow()
    {
        QFETCH(QString, move);
        TOxalDataSet ds;
        notificationsTable(ds, 3);
        ds.last();
        const TOxalBookmark third = ds.bookmark();
        ds.first();
        int asked = 0;
        int scrolled = 0;
        ds.beforeScroll = [&](TOxalDataSet &) {
            ++asked;
            return false;
        };
        ds.afterScroll = [&](TOxalDataSet &) { ++scrolled; };
        bool moved = true;
        if (move == QLatin1String("next"))
            ds.next();
        else if (move == QLatin1String("last"))
            ds.last();
        else if (move == QLatin1String("position"))
            moved = ds.setPosition(2);
        else if (move == QLatin1String("locate"))
            moved = ds.locate(QStringLiteral("ID"), 3);
        else
            moved = ds.gotoBookmark(third);
        QCOMPARE(asked, 1);
        QCOMPARE(scrolled, 0);
        QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 1);
        if (move == QLatin1String("position") || move == QLatin1String("locate") || move == QLatin1String("bookmark"))
            QVERIFY(!moved);
        ds.beforeScroll = [](TOxalDataSet &) { return true; };
        ds.next();
        QCOMPARE(ds.fieldByName(QStringLiteral("ID")).asInteger(), 2);
        QCOMPARE(scrolled, 1);
    }

    void fieldListGenerationFollowsTheFields()
    {
        TOxalDataSet ds;
        const quint64 empty = ds.fieldListGeneration();
        ds.addField(QStringLiteral("ID"), TOxalFieldType::Integer);
        const quint64 one = ds.fieldListGeneration();
        QVERIFY(one != empty);
        ds.open();
        ds.close();
        QCOMPARE(ds.fieldListGeneration(), one);
        ds.clearFields();
        QVERIFY(ds.fieldListGeneration() != one);
    }
};

QTEST_MAIN(TestDataSetNotifications)
#include "tst_DataSetNotifications.moc"
