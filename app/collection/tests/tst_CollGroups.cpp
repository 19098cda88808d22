/*
 * Checks how the stored text of a group's action types is read and how a group's number decides
 * its class. Both tests are driven by tables: the _data function supplies the rows and the test of
 * the same name runs once for each. Neither needs a database or a window.
 */
#include <Vell_CollGroups.h>

#include <QtTest>

using namespace Qt::StringLiterals;

// The aggregate groups' classes and their stored lists of action types.

class TestCollGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedListsGiveTheLeadingIds_data();
    void storedListsGiveTheLeadingIds();
    void groupClasses_data();
    void groupClasses();
};

void TestCollGroups::storedListsGiveTheLeadingIds_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("types");
    QList<int> eighty;
    QStringList eightyFive;
    // The text holds 101 to 185, the expected list only 101 to 180. Entries past the eightieth are
    // dropped without rejecting the others.
    for (int id = 1; id <= 85; ++id) {
        eightyFive.append(QString::number(id + 100));
        if (id <= 80)
            eighty.append(id + 100);
    }
    QTest::newRow("in order") << u"12,40,7"_s << QList<int>{12, 40, 7};
    QTest::newRow("trimmed") << u" 5,6 "_s << QList<int>{5, 6};
    QTest::newRow("empty") << QString() << QList<int>{};
    // A zero ends the list instead of being skipped, so the 4 behind it is lost. A negative number
    // and a text that is no number act the same way.
    QTest::newRow("zero ends") << u"3,0,4"_s << QList<int>{3};
    QTest::newRow("negative ends") << u"3,-2,4"_s << QList<int>{3};
    QTest::newRow("no number ends") << u"3,x,4"_s << QList<int>{3};
    QTest::newRow("eighty of 85") << eightyFive.join(u',') << eighty;
}

void TestCollGroups::storedListsGiveTheLeadingIds()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, types);
    QCOMPARE(Vell_CollGroupTypes(stored), types);
    // Starts from the parsed list and not from the stored text, because blanks, stop values and
    // surplus entries do not come back when the list is written again.
    QCOMPARE(Vell_CollGroupTypes(Vell_CollGroupTypesText(types)), types);
}

void TestCollGroups::groupClasses_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("economic");
    QTest::addColumn<bool>("derived");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QString>("info");
    const QString fixed = u"Προκαθορισμένο Σύνολο"_s;
    QTest::newRow("1") << 1 << false << false << false << fixed;
    // Derived groups share the text of the other fixed ones; only the free groups have texts that
    // depend on being economic.
    QTest::newRow("3") << 3 << false << true << false << fixed;
    QTest::newRow("6") << 6 << false << true << false << fixed;
    QTest::newRow("7") << 7 << true << false << false << fixed;
    QTest::newRow("10") << 10 << true << false << false << fixed;
    QTest::newRow("21") << 21 << false << false << true << u"Πρόσθετο Σύνολο Κιν.Εξέλιξης και Λοιπών"_s;
    QTest::newRow("23") << 23 << false << false << true << u"Πρόσθετο Σύνολο Κιν.Εξέλιξης και Λοιπών"_s;
    QTest::newRow("31") << 31 << true << false << true << u"Πρόσθετο Σύνολο Κιν.Οικονομικών"_s;
    QTest::newRow("32") << 32 << true << false << true << u"Πρόσθετο Σύνολο Κιν.Οικονομικών"_s;
}

void TestCollGroups::groupClasses()
{
    QFETCH(int, group);
    QFETCH(bool, economic);
    QFETCH(bool, derived);
    QFETCH(bool, free);
    QFETCH(QString, info);
    QCOMPARE(Vell_CollGroupIsEconomic(group), economic);
    QCOMPARE(Vell_CollGroupIsDerived(group), derived);
    QCOMPARE(Vell_CollGroupIsFree(group), free);
    QCOMPARE(Vell_CollGroupInfo(group), info);
    // The derivation text must be there exactly for the derived groups and empty for the rest.
    QCOMPARE(Vell_CollDerivedInfo(group).isEmpty(), !derived);
}

QTEST_MAIN(TestCollGroups)
#include "tst_CollGroups.moc"
