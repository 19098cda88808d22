// Runs of many items that reach the disk once at their end: a write that
// fails inside a run leaves every earlier file whole, and the items of a
// marker are found through the folder's index however the index stands.

#include "Oxal_CalendarItems.h"
#include "Oxal_ItemError.h"
#include "Oxal_ItemIndex.h"
#include "Oxal_ItemRestriction.h"
#include "Oxal_ItemRun.h"
#include "Oxal_ItemStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString ExportA = u"EXPORT_A"_s;
const QString ExportB = u"EXPORT_B"_s;

// The item comes back unsaved, so the caller decides whether Save happens inside a run, outside
// one, or where it must fail.
std::unique_ptr<TOxalAppointment> hearing(TOxalItemStore &store, const QString &marker, const QString &subject)
{
    std::unique_ptr<TOxalAppointment> item(static_cast<TOxalAppointment *>(store.Add(TOxalItemKind::Appointment).release()));
    item->BillingInformation = marker;
    item->Subject = subject;
    item->Location = u"Πρωτοδικείο Αθηνών"_s;
    // The zone is named outright, so the start does not depend on the time zone of the machine
    // that runs the test.
    item->Start = QDateTime(QDate(2024, 3, 5), QTime(10, 15), QTimeZone("Europe/Athens"));
    item->Duration = 45;
    return item;
}

// A file that cannot be opened reads as empty bytes, the same as a file with nothing in it.
QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The QVERIFY and QCOMPARE here mark the test as failed but return from this helper alone; the
// caller goes on. An existing file is truncated and refilled under its name, not replaced by
// another file.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Searches by marker and then checks the marker of each item found. A wrong one puts an extra text
// into the set, so the caller's comparison fails and names the file. Being a set, the result
// ignores order.
QSet<QString> foundUids(TOxalItemFolder &folder, const QString &marker)
{
    const TOxalItemRestriction found(folder, u"[BillingInformation]='%1'"_s.arg(marker));
    QSet<QString> uids;
    for (int i = 0; i < found.Count(); ++i) {
        uids.insert(found.Item(i).EntryID());
        if (found.Item(i).BillingInformation != marker)
            uids.insert(u"wrong marker in "_s + found.FileName(i));
    }
    return uids;
}

// Two items of the marker A and one of B, written in one run.
struct Folder
{
    // The order of these members matters: the store needs the root's path and the calendar needs
    // the store. Destruction runs backwards, so the store is gone before the directory is removed.
    QTemporaryDir root;
    TOxalItemStore store{root.path()};
    TOxalItemFolder &calendar = *store.DefaultFolder(9);
    QStringList a, b;

    Folder()
    {
        // The run spans all three saves and is committed last. The items of the loop are destroyed
        // before that, so what the run writes must not depend on them still being alive.
        TOxalItemRun run;
        for (const QString subject : {u"πρώτη"_s, u"δεύτερη"_s}) {
            auto item = hearing(store, ExportA, subject);
            item->Save();
            a << item->EntryID();
        }
        auto item = hearing(store, ExportB, u"τρίτη"_s);
        item->Save();
        b << item->EntryID();
        run.Commit();
    }
    // An item's file is its EntryID plus .ics, which lets the tests reach a file without asking
    // the store.
    QString fileOf(const QString &uid) const { return calendar.Directory() + u'/' + uid + u".ics"_s; }
    QString indexFile() const { return calendar.Directory() + u'/' + TOxalItemIndex::FileName; }
};

using Change = std::function<void(Folder &)>;

} // namespace

// The tests share the Folder fixture, built afresh each time: it writes its three items in a
// committed run, a test then disturbs the files or opens another run, and foundUids shows what the
// folder's index now leads to.
class TestItemRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedWriteLeavesEarlierFilesWhole();
    void markerFoundWhateverTheIndex_data();
    void markerFoundWhateverTheIndex();
    void removalRunForgetsItsFiles();
};

void TestItemRun::failedWriteLeavesEarlierFilesWhole()
{
    Folder folder;
    // Taken before the run starts, to prove byte for byte that the failure leaves an uninvolved
    // file alone.
    const QByteArray earlierA = contents(folder.fileOf(folder.a[0]));
    QStringList written;
    bool failed = false;
    {
        // Commit is not called here: the run ends with its scope. The checks after it expect the
        // saves that succeeded to be on disk all the same. Being declared first, the run is
        // destroyed after the items used in it.
        TOxalItemRun run;
        const TOxalItemRestriction earlier(folder.calendar, u"[BillingInformation]='%1'"_s.arg(ExportB));
        // Rewrites an item that already has a file, so the run holds both a replaced file and a
        // new one when the failure comes.
        auto &rewritten = static_cast<TOxalAppointment &>(earlier.Item(0));
        rewritten.Subject = u"ξαναγραμμένη"_s;
        rewritten.Save();
        auto first = hearing(folder.store, ExportA, u"τέταρτη"_s);
        first->Save();
        written << first->EntryID();
        // A directory where the next item's file goes makes its write fail.
        auto blocked = hearing(folder.store, ExportA, u"πέμπτη"_s);
        QVERIFY(QDir().mkpath(blocked->FileName()));
        try {
            blocked->Save();
        } catch (const EOxalItemError &error) {
            // Stays false if Save succeeds or the error carries no text, so the check below covers
            // both.
            failed = !error.Text().isEmpty();
        }
    }
    QVERIFY(failed);
    QCOMPARE(contents(folder.fileOf(folder.a[0])), earlierA);
    QVERIFY(contents(folder.fileOf(folder.b[0])).contains("SUMMARY:ξαναγραμμένη"));
    // Files ending in .part must not remain once the run is over, not even for the write that
    // failed.
    const QStringList leftovers = QDir(folder.calendar.Directory()).entryList({u"*.part"_s}, QDir::Files);
    QCOMPARE(leftovers, QStringList());
    // Three items of marker A are expected: the two from the fixture and the one saved before the
    // failure. The blocked one must not be found.
    QCOMPARE(foundUids(folder.calendar, ExportA), QSet<QString>(folder.a.cbegin(), folder.a.cend()) + QSet<QString>(written.cbegin(), written.cend()));
    QCOMPARE(foundUids(folder.calendar, ExportB), QSet<QString>{folder.b[0]});
}

void TestItemRun::markerFoundWhateverTheIndex_data()
{
    // A row carries a function, since the rows are made before the test builds its folder. For the
    // same reason the items are named by place: their identifiers do not exist yet.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expectedA");
    QTest::addColumn<QStringList>("expectedB");
    // The expected lists name items by their place: a0, a1, b0, and new for
    // an item made outside the run.
    QTest::newRow("index as the run left it") << Change([](Folder &) {}) << QStringList{u"a0"_s, u"a1"_s}
                                              << QStringList{u"b0"_s};
    QTest::newRow("index missing") << Change([](Folder &f) { QVERIFY(QFile::remove(f.indexFile())); })
                                   << QStringList{u"a0"_s, u"a1"_s} << QStringList{u"b0"_s};
    // The bytes FF and FE never occur in UTF-8, so the file is broken as text as well as in its
    // columns.
    QTest::newRow("index unreadable")
        << Change([](Folder &f) { writeFile(f.indexFile(), "\t\tnot\tan index\n\xff\xfe\n"); })
        << QStringList{u"a0"_s, u"a1"_s} << QStringList{u"b0"_s};
    // Puts a different file under the same name. The new marker is as long as the old one, so the
    // size stays equal and cannot reveal the change. The old file is removed first because
    // QFile::rename does not overwrite.
    QTest::newRow("item replaced outside with another marker") << Change([](Folder &f) {
        const QString name = f.fileOf(f.b[0]);
        writeFile(name + u".new"_s, contents(name).replace("EXPORT_B", "EXPORT_A"));
        QVERIFY(QFile::remove(name));
        QVERIFY(QFile::rename(name + u".new"_s, name));
    }) << QStringList{u"a0"_s, u"a1"_s, u"b0"_s} << QStringList{};
    // Keeps the file and changes its bytes. EXPORT_BB begins with EXPORT_B, so the item must drop
    // out of A without turning up under B, which a match by prefix would allow.
    QTest::newRow("item rewritten in place with another marker") << Change([](Folder &f) {
        const QString name = f.fileOf(f.a[1]);
        writeFile(name, contents(name).replace("EXPORT_A", "EXPORT_BB"));
    }) << QStringList{u"a0"_s} << QStringList{u"b0"_s};
    // Appends the new identifier to the fixture's list, where the test finds it as the last entry.
    QTest::newRow("item saved outside a run") << Change([](Folder &f) {
        auto item = hearing(f.store, ExportA, u"έξω"_s);
        item->Save();
        f.a << item->EntryID();
    }) << QStringList{u"a0"_s, u"a1"_s, u"new"_s} << QStringList{u"b0"_s};
    QTest::newRow("item removed outside") << Change([](Folder &f) { QVERIFY(QFile::remove(f.fileOf(f.a[0]))); })
                                          << QStringList{u"a1"_s} << QStringList{u"b0"_s};
}

void TestItemRun::markerFoundWhateverTheIndex()
{
    QFETCH(Change, change);
    QFETCH(QStringList, expectedA);
    QFETCH(QStringList, expectedB);
    Folder folder;
    // Copied before the change runs, as a change may add to the fixture's lists.
    const QHash<QString, QString> uids{
        {u"a0"_s, folder.a[0]}, {u"a1"_s, folder.a[1]}, {u"b0"_s, folder.b[0]}};
    change(folder);
    // Called after the change, so "new" means the item it appended. A misspelt place would give an
    // empty identifier and fail the comparison.
    auto uidsOf = [&](const QStringList &places) {
        QSet<QString> set;
        for (const QString &place : places)
            set.insert(place == u"new"_s ? folder.a.last() : uids.value(place));
        return set;
    };
    // Twice: the first finding brings the index up to date, the second reads it.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(foundUids(folder.calendar, ExportA), uidsOf(expectedA));
        QCOMPARE(foundUids(folder.calendar, ExportB), uidsOf(expectedB));
    }
}

void TestItemRun::removalRunForgetsItsFiles()
{
    Folder folder;
    {
        // Found before the run begins, and it outlives the run, so its positions can be used for
        // the deletions.
        const TOxalItemRestriction found(folder.calendar, u"[BillingInformation]='%1'"_s.arg(ExportA));
        QCOMPARE(found.Count(), 2);
        TOxalItemRun run;
        // Deleting must not shift the positions or lower the count while the loop runs: if it did,
        // the second item would be skipped and still be found below.
        for (int i = 0; i < found.Count(); ++i)
            found.Delete(i);
        run.Commit();
    }
    QVERIFY(!QFileInfo::exists(folder.fileOf(folder.a[0])));
    // Looks into the index file itself, since a search could hide a stale entry whose file is
    // gone.
    QVERIFY(!contents(folder.indexFile()).contains(folder.a[0].toUtf8()));
    QCOMPARE(foundUids(folder.calendar, ExportA), QSet<QString>());
    QCOMPARE(foundUids(folder.calendar, ExportB), QSet<QString>{folder.b[0]});
}

// Each of these test files has a main() of its own and so builds as a separate program.
QTEST_GUILESS_MAIN(TestItemRun)
#include "tst_ItemRun.moc"
