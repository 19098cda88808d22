// Appointments and tasks written as iCalendar files that another parser
// reads, read back by the store, found by their marker, moved and removed.

#include "Oxal_CalendarItems.h"
#include "Oxal_ItemError.h"
#include "Oxal_ItemRestriction.h"
#include "Oxal_ItemStore.h"

#include <TavrionProcessLocale.h>
#include <Tavrion_CalendarRead.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A day in winter time, when Athens is at +02:00; the offset expected from the other parser
// depends on it.
const QDateTime HearingStart(QDate(2024, 3, 5), QTime(10, 15), QTimeZone("Europe/Athens"));

// Adds a saved appointment with every field set that the tests compare. The caller owns the object
// and may change it and save again; the file stays when the object goes.
std::unique_ptr<TOxalAppointment> addHearing(TOxalItemStore &store, const QString &marker)
{
    // Add returns the base type; the cast holds because the Appointment kind makes a
    // TOxalAppointment. release hands the object straight to the new owner.
    std::unique_ptr<TOxalAppointment> item(static_cast<TOxalAppointment *>(store.Add(TOxalItemKind::Appointment).release()));
    item->BillingInformation = marker;
    item->Subject = u"[Συζήτηση][Πελ: Παπαδόπουλος]"_s;
    // The commas and the semicolon are characters that iCalendar text must escape, so this body
    // also tests the escaping in both directions.
    item->Body = u"Αίθουσα 5, πρώτη, δεύτερη; τρίτη"_s;
    item->Categories = u"Συζήτηση"_s;
    item->Location = u"Πρωτοδικείο Αθηνών"_s;
    item->Start = HearingStart;
    item->Duration = 45;
    item->ReminderSet = true;
    item->ReminderMinutesBeforeStart = 30;
    item->Save();
    return item;
}

} // namespace

// Each test works in a temporary root of its own, so items and indexes of one test cannot reach
// another. Qt Test runs a slot ending in _data first, to supply the rows for the slot of the same
// name.
class TestCalendarItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appointmentReadByOtherParser();
    void taskReadByOtherParser();
    void itemsReadBack();
    void timesKeptUnderTheWorkstationLocale_data();
    void timesKeptUnderTheWorkstationLocale();
    void restrictFindsOneMarker();
    void restrictRefusesOtherFilters_data();
    void restrictRefusesOtherFilters();
    void moveLeavesFileInOtherFolderOnly();
};

void TestCalendarItems::appointmentReadByOtherParser()
{
    QTemporaryDir root;
    // The root is empty, so the store makes its default folders and DefaultFolder(9) has an
    // answer.
    TOxalItemStore store(root.path());
    const auto hearing = addHearing(store, u"BRENVALE_ZEPH_APPL"_s);
    const TOxalAppointment &item = *hearing;
    QCOMPARE(QFileInfo(item.FileName()).dir().path(), store.DefaultFolder(9)->Directory());
    const QString read = Tavrion_ReadCalendarFile(item.FileName(), u"vevent"_s);
    QVERIFY2(read.contains(u"SUMMARY=[Συζήτηση][Πελ: Παπαδόπουλος]\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"DESCRIPTION=Αίθουσα 5, πρώτη, δεύτερη; τρίτη\n"_s), qPrintable(read));
    // The other parser resolves the zone's name to the offset of that day.
    QVERIFY2(read.contains(u"DTSTART=2024-03-05 10:15:00+02:00\n"_s), qPrintable(read));
    // The raw bytes are checked too, because the other parser shows an offset where the file has
    // the zone's name.
    QFile file(item.FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.contains("DTSTART;TZID=Europe/Athens:20240305T101500\r\n"));
    // The zone's rules travel with the file, under the name the times give.
    QVERIFY2(written.contains("BEGIN:VTIMEZONE\r\nTZID:Europe/Athens\r\n"), written.constData());
    // Both offsets must be present: +03:00 for summer time and +02:00 for winter time.
    QVERIFY(written.contains("TZOFFSETTO:+0300\r\n") && written.contains("TZOFFSETTO:+0200\r\n"));
    QVERIFY2(read.contains(u"DURATION=0:45:00\n"_s), qPrintable(read));
    // The parser prints a negative span as whole days plus a positive rest: -1 day and 23:30 is 30
    // minutes before the start.
    QVERIFY2(read.contains(u"TRIGGER=-1 day, 23:30:00\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"X-BILLING-INFORMATION=BRENVALE_ZEPH_APPL\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"UID="_s + item.EntryID() + u'\n'), qPrintable(read));
}

void TestCalendarItems::taskReadByOtherParser()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    std::unique_ptr<TOxalItem> added = store.Add(TOxalItemKind::Task);
    auto &task = static_cast<TOxalTask &>(*added);
    task.BillingInformation = u"BRENVALE_ZEPH_APPL"_s;
    task.Subject = u"Κατάθεση προτάσεων"_s;
    // A date without a time, so the parser must show DTSTART with no hour and no offset.
    task.StartDate = QDate(2024, 4, 2);
    task.Complete = true;
    // A task's reminder is a moment of its own, so the expected trigger is a full UTC time and not
    // a span before the start.
    task.ReminderTime = QDateTime(QDate(2024, 3, 31), QTime(9, 0), QTimeZone::utc());
    task.Save();
    QCOMPARE(QFileInfo(task.FileName()).dir().path(), store.DefaultFolder(13)->Directory());
    const QString read = Tavrion_ReadCalendarFile(task.FileName(), u"vtodo"_s);
    QVERIFY2(read.contains(u"DTSTART=2024-04-02\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"STATUS=COMPLETED\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"TRIGGER=2024-03-31 09:00:00+00:00\n"_s), qPrintable(read));
    QVERIFY2(read.contains(u"X-BILLING-INFORMATION=BRENVALE_ZEPH_APPL\n"_s), qPrintable(read));
}

void TestCalendarItems::itemsReadBack()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    const auto hearing = addHearing(store, u"M"_s);
    const TOxalAppointment &written = *hearing;
    const TOxalItemRestriction found(*store.DefaultFolder(9), u"[BillingInformation]='M'"_s);
    QCOMPARE(found.Count(), 1);
    // Item reads the file at this point. The cast to a reference throws if the folder gave back
    // another kind of item, which fails the test.
    const auto &read = dynamic_cast<const TOxalAppointment &>(found.Item(0));
    QCOMPARE(read.EntryID(), written.EntryID());
    QCOMPARE(read.Subject, written.Subject);
    QCOMPARE(read.Body, written.Body);
    QCOMPARE(read.Categories, written.Categories);
    QCOMPARE(read.Location, written.Location);
    // QDateTime compares moments, so this proves the instant and not the zone's name, which the
    // raw text in appointmentReadByOtherParser covers.
    QCOMPARE(read.Start, HearingStart);
    QCOMPARE(read.Duration, 45);
    QVERIFY(read.ReminderSet);
    QCOMPARE(read.ReminderMinutesBeforeStart, 30);
}

void TestCalendarItems::timesKeptUnderTheWorkstationLocale_data()
{
    TavrionProcessLocale::addRows();
}

// The workstation's C library locale must not reach the file's times.
void TestCalendarItems::timesKeptUnderTheWorkstationLocale()
{
    QFETCH(QByteArray, locale);
    // Set up before the store and kept to the end of the test, so that both the writing and the
    // reading happen under this locale.
    const TavrionProcessLocale workstation(locale.constData());
    // Without this check a row whose locale did not take effect would pass and prove nothing.
    QVERIFY2(workstation.active(), locale.constData());
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    // The odd 42 seconds show that seconds survive as well; the date still lies in winter time,
    // hence +02:00 below.
    const QDateTime start(QDate(2026, 3, 14), QTime(11, 15, 42), QTimeZone("Europe/Athens"));
    {
        const auto hearing = addHearing(store, u"LOCALE"_s);
        hearing->Start = start;
        // The second save of the same item. The count of 1 further down also shows that it left no
        // second file with the marker.
        hearing->Save();
        const QString read = Tavrion_ReadCalendarFile(hearing->FileName(), u"vevent"_s);
        QVERIFY2(read.contains(u"DTSTART=2026-03-14 11:15:42+02:00\n"_s), qPrintable(read));
        QVERIFY2(read.contains(u"DURATION=0:45:00\n"_s), qPrintable(read));
    }
    const TOxalItemRestriction found(*store.DefaultFolder(9), u"[BillingInformation]='LOCALE'"_s);
    QCOMPARE(found.Count(), 1);
    const auto &read = dynamic_cast<const TOxalAppointment &>(found.Item(0));
    QCOMPARE(read.Start, start);
    QCOMPARE(read.Duration, 45);
}

void TestCalendarItems::restrictFindsOneMarker()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    QStringList ours;
    for (int i = 0; i < 3; ++i)
        ours << addHearing(store, u"BRENVALE_ZEPH_APPL"_s)->EntryID();
    addHearing(store, u"RUQ_ZEPH_INFO_SYSTEM"_s);
    addHearing(store, QString());
    // Written past the store, so the folder's index does not know the file and the search has to
    // try reading it.
    const QString broken = store.DefaultFolder(9)->Directory() + u"/broken.ics"_s;
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a calendar");
    // Closed before the search, so that the buffered bytes are in the file by then.
    file.close();

    const TOxalItemRestriction found(*store.DefaultFolder(9), u"[BillingInformation]='BRENVALE_ZEPH_APPL'"_s);
    QCOMPARE(found.Count(), 3);
    QStringList uids;
    for (int i = 0; i < found.Count(); ++i)
        uids << found.Item(i).EntryID();
    // Both lists are sorted because the test does not rely on the order in which items are found.
    uids.sort();
    ours.sort();
    QCOMPARE(uids, ours);
    // The items with another marker or none are simply not found; only the unreadable file counts
    // as an error.
    QCOMPARE(found.Errors(), QStringList{broken});

    // Count comes from the list made by the constructor and does not shrink as files go, so
    // counting upwards reaches all three items.
    for (int i = 0; i < found.Count(); ++i)
        found.Item(i).Delete();
    // A new search is needed to see the removal; the next line shows that the item of the other
    // marker was left alone.
    QCOMPARE(TOxalItemRestriction(*store.DefaultFolder(9), u"[BillingInformation]='BRENVALE_ZEPH_APPL'"_s).Count(), 0);
    QCOMPARE(TOxalItemRestriction(*store.DefaultFolder(9), u"[BillingInformation]='RUQ_ZEPH_INFO_SYSTEM'"_s).Count(), 1);
}

void TestCalendarItems::restrictRefusesOtherFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("other property") << u"[Subject]='x'"_s;
    QTest::newRow("no quotes") << u"[BillingInformation]=x"_s;
    // This one begins and ends just like the accepted form, so a check of only the two ends would
    // let it through.
    QTest::newRow("two terms") << u"[BillingInformation]='x' or [Subject]='y'"_s;
}

void TestCalendarItems::restrictRefusesOtherFilters()
{
    QFETCH(QString, filter);
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    try {
        // The object is made only for its constructor, which must refuse the filter; QFAIL is
        // reached when it does not.
        TOxalItemRestriction(*store.DefaultFolder(9), filter);
        QFAIL("the filter was taken");
    } catch (const EOxalItemError &error) {
        QVERIFY2(error.Text().contains(filter), qPrintable(error.Text()));
    }
}

void TestCalendarItems::moveLeavesFileInOtherFolderOnly()
{
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    // Of the appointment kind, like the item; the last move in this test shows that a contact
    // folder is refused.
    TOxalItemFolder &hearings = store.Stores().first()->CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment);
    const auto hearing = addHearing(store, u"M"_s);
    TOxalAppointment &item = *hearing;
    // Kept from before the move, because afterwards FileName gives the path in the new folder.
    const QString before = item.FileName();
    item.Move(hearings);
    QVERIFY(!QFile::exists(before));
    QVERIFY(QFile::exists(item.FileName()));
    QCOMPARE(hearings.ItemFiles(), QStringList{item.FileName()});
    QVERIFY(store.DefaultFolder(9)->ItemFiles().isEmpty());
    // Searches by marker in the new folder, so the item must be found there and not merely have
    // its file present.
    QCOMPARE(TOxalItemRestriction(hearings, u"[BillingInformation]='M'"_s).Count(), 1);
    QVERIFY_THROWS_EXCEPTION(EOxalItemError, item.Move(*store.DefaultFolder(10)));
    // A refused move must leave the item as it was, with its name still leading to an existing
    // file.
    QVERIFY(QFile::exists(item.FileName()));
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestCalendarItems)
#include "tst_CalendarItems.moc"
