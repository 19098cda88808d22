/*
 * Tests how the storage turns data set rows into scheduler events, and how the resource list
 * follows its own data set. Each test writes rows through the fixture's data sets and then looks
 * at the storage, which is never written directly. A change reaches the storage when the row is
 * posted or deleted or the data set is closed, and the tests check both the resulting events and
 * the IDs that the change signal carries.
 */
#include "SchedulerTestSupport.h"

class TestSchedulerStorage : public QObject
{
    Q_OBJECT

private slots:
    void mappedAndCustomFieldsAreRead();
    void rowsWithoutIdOrStartAreNoEvents();
    void changingARowsIdReplacesItsEvent();
    void closingTheDataSetEmptiesTheStorage();
    void resourcesFollowTheirDataSetInRowOrder();
};

void TestSchedulerStorage::mappedAndCustomFieldsAreRead()
{
    SchedulerFixture f;
    f.addEvent(7, 20, f.at(9, 0), f.at(9, 45), QStringLiteral("Κατάθεση"));
    QVERIFY(f.events.locate(QStringLiteral("DI_ID"), 7));
    QVERIFY(f.events.edit());
    // These fields are filled by a second edit, so the test also covers an event being read again
    // after its first post.
    f.events.fieldByName(QStringLiteral("DI_COLOR")).setInteger(16704459);
    f.events.fieldByName(QStringLiteral("EN_CATEG")).setInteger(981);
    QVERIFY(f.events.post());
    const TOxalSchedulerEvent *event = f.storage.findEvent(7);
    // Ends the test on a null pointer, before the lines below dereference it.
    QVERIFY(event);
    QCOMPARE(event->caption, QStringLiteral("Κατάθεση"));
    QCOMPARE(event->start, f.at(9, 0));
    QCOMPARE(event->finish, f.at(9, 45));
    QCOMPARE(event->resourceId, qint64(20));
    QCOMPARE(event->labelColor, 16704459);
    QCOMPARE(event->message, QStringLiteral("Σημείωμα 7"));
    // The name is given in lower case although the field is EN_CATEG: custom values are found
    // regardless of case, and an unknown name gives a null value.
    QCOMPARE(event->customValue(QStringLiteral("en_categ")).toInt(), 981);
    QVERIFY(event->customValue(QStringLiteral("NO_SUCH")).isNull());
}

void TestSchedulerStorage::rowsWithoutIdOrStartAreNoEvents()
{
    SchedulerFixture f;
    f.addEvent(1, 10, f.at(9, 0), f.at(9, 30));
    f.events.append();
    f.events.fieldByName(QStringLiteral("DI_START")).setDateTime(f.at(10, 0));
    QVERIFY(f.events.post()); // no ID
    f.events.append();
    f.events.fieldByName(QStringLiteral("DI_ID")).setInteger(2);
    QVERIFY(f.events.post()); // no start
    QCOMPARE(f.storage.eventCount(), 1);
    // A finish before the start is taken as the start: the event is never drawn upside down.
    f.addEvent(3, 10, f.at(12, 0), f.at(11, 0));
    QCOMPARE(f.storage.findEvent(3)->finish, f.at(12, 0));
    QVERIFY(f.events.locate(QStringLiteral("DI_ID"), 3));
    QVERIFY(f.events.deleteRecord());
    // This row has no ID, so its start is the only way to find it.
    QVERIFY(f.events.locate(QStringLiteral("DI_START"), f.at(10, 0)));
    QVERIFY(f.events.deleteRecord()); // the row without an event goes without a trace
    QCOMPARE(f.storage.eventCount(), 1);
    QVERIFY(f.storage.findEvent(1));
}

void TestSchedulerStorage::changingARowsIdReplacesItsEvent()
{
    SchedulerFixture f;
    f.addEvent(1, 10, f.at(9, 0), f.at(9, 30));
    QList<qint64> changed;
    QObject::connect(&f.storage, &TOxalSchedulerStorage::eventsChanged,
                     [&](const QList<qint64> &ids, bool) { changed = ids; });
    // No locate is needed: the row just added is still the current one.
    QVERIFY(f.events.edit());
    f.events.fieldByName(QStringLiteral("DI_ID")).setInteger(5);
    QVERIFY(f.events.post());
    // One signal names both the old and the new ID, so a listener can drop event 1 and take in
    // event 5.
    QCOMPARE(changed, (QList<qint64>{1, 5}));
    QVERIFY(!f.storage.findEvent(1));
    QVERIFY(f.storage.findEvent(5));
}

void TestSchedulerStorage::closingTheDataSetEmptiesTheStorage()
{
    SchedulerFixture f;
    f.addThreeEvents();
    QList<qint64> changed;
    QObject::connect(&f.storage, &TOxalSchedulerStorage::eventsChanged, [&](const QList<qint64> &ids, bool batch) {
        QVERIFY(batch);
        // IDs are gathered over all signals, as the test does not fix how many of them closing
        // sends.
        changed += ids;
    });
    f.events.close();
    QCOMPARE(f.storage.eventCount(), 0);
    // std::unique drops only neighbouring repeats, so the list is sorted first.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    QCOMPARE(changed, (QList<qint64>{1, 2, 3}));
}

void TestSchedulerStorage::resourcesFollowTheirDataSetInRowOrder()
{
    SchedulerFixture f;
    int changes = 0;
    QObject::connect(&f.resources, &TOxalSchedulerResources::changed, [&] { ++changes; });
    f.addUser(5, QStringLiteral("Αλεξίου"));
    QCOMPARE(changes, 1);
    // The fixture starts with users 10 and 20, so the added user 5 is the third.
    QCOMPARE(f.resources.count(), 3);
    QCOMPARE(f.resources.items().back().id, qint64(5)); // row order, not ID order
    QCOMPARE(f.resources.items().back().name, QStringLiteral("Αλεξίου"));
    QCOMPARE(f.resources.indexOf(20), 1);
    QVERIFY(f.users.locate(QStringLiteral("USR_ID"), 10));
    QVERIFY(f.users.deleteRecord());
    // A missing resource has index -1; users 20 and 5 remain.
    QCOMPARE(f.resources.indexOf(10), -1);
    QCOMPARE(f.resources.count(), 2);
}

QTEST_MAIN(TestSchedulerStorage)
#include "tst_SchedulerStorage.moc"
