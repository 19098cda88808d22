// The store's tree: the default store an empty root gets, the tree read back,
// the names refused, the folders outside the root passed over, and a root
// that cannot be made.

#include "Oxal_ItemError.h"
#include "Oxal_ItemStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Opens the store on temporary roots and checks the folder tree that results, both fresh and read
// back from disk. Tests of reading back let the first store go out of scope before opening another
// on the same root, so nothing but the directories links the two. Refusals are expected as
// EOxalItemError, while directories that merely do not belong are passed over and the store still
// opens.
class TestItemStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyRootGetsDefaultStore();
    void treeReadBack();
    void findFolder_data();
    void findFolder();
    void unsafeNameRefused_data();
    void unsafeNameRefused();
    void foldersOutsideRootPassedOver();
    void unreachableRootRaises();
    void addUsesDefaultFolderOfKind_data();
    void addUsesDefaultFolderOfKind();
};

void TestItemStore::emptyRootGetsDefaultStore()
{
    QTemporaryDir root;
    // Constructing the store is enough to make the default tree; even a const store has it.
    const TOxalItemStore store(root.path());
    QCOMPARE(store.Stores().size(), 1);
    TOxalItemFolder *personal = store.Stores().first();
    QCOMPARE(personal->Name(), u"Προσωπικοί Φάκελοι"_s);
    // A store is itself a folder at the top of its tree, so it has no parent.
    QCOMPARE(personal->Parent(), nullptr);
    QCOMPARE(personal->Folders().size(), 10);
    // Pairs a default folder's number with the kind of item it holds. Five numbers share the kind
    // Mail, so the kind alone does not identify a folder.
    const QList<std::pair<int, TOxalItemKind>> defaults{
        {3, TOxalItemKind::Mail},         {4, TOxalItemKind::Mail},     {5, TOxalItemKind::Mail},
        {6, TOxalItemKind::Mail},         {16, TOxalItemKind::Mail},    {9, TOxalItemKind::Appointment},
        {10, TOxalItemKind::Contact},     {11, TOxalItemKind::Journal}, {12, TOxalItemKind::Note},
        {13, TOxalItemKind::Task}};
    for (const auto &[number, kind] : defaults) {
        TOxalItemFolder *folder = store.DefaultFolder(number);
        // Stops at a missing folder and names its number, before the pointer is used below.
        QVERIFY2(folder, qPrintable(QString::number(number)));
        QCOMPARE(folder->DefaultItemType(), kind);
        QCOMPARE(folder->Class(), 2);
        QCOMPARE(folder->Parent(), personal);
    }
    // A path is two backslashes, the store's name, then a backslash before each folder; the C++
    // literal doubles them all.
    QCOMPARE(store.DefaultFolder(9)->FolderPath(), u"\\\\Προσωπικοί Φάκελοι\\Ημερολόγιο"_s);
    QCOMPARE(store.DefaultFolder(16)->FolderPath(), u"\\\\Προσωπικοί Φάκελοι\\Πρόχειρα"_s);
    // A number without a default folder gives a null pointer, not an error, so callers have to
    // check.
    QCOMPARE(store.DefaultFolder(7), nullptr);
}

void TestItemStore::treeReadBack()
{
    QTemporaryDir root;
    {
        TOxalItemStore store(root.path());
        TOxalItemFolder &office = store.CreateStore(u"Αρχείο Γραφείου"_s);
        office.CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment)
            .CreateFolder(u"Εφετείο"_s, TOxalItemKind::Appointment);
        // Renaming must not cost the folder its role: after reopening, number 10 still has to lead
        // to it under the new name.
        store.DefaultFolder(10)->Rename(u"Παλιές Επαφές"_s);
    }
    // The first store has left its scope by now, so this one can know the tree only from disk.
    const TOxalItemStore store(root.path());
    QCOMPARE(store.Stores().size(), 2);
    QVERIFY(store.Errors().isEmpty());
    // The office store comes first although the default store was made before it, so the order
    // read back is not that of creation.
    TOxalItemFolder *office = store.Stores().first();
    QCOMPARE(office->Name(), u"Αρχείο Γραφείου"_s);
    TOxalItemFolder *appeal = office->Folders().first()->Folders().first();
    QCOMPARE(appeal->FolderPath(), u"\\\\Αρχείο Γραφείου\\Δικάσιμοι\\Εφετείο"_s);
    QCOMPARE(appeal->DefaultItemType(), TOxalItemKind::Appointment);
    // Store() gives the top of the tree, here two levels up, and not the direct parent.
    QCOMPARE(appeal->Store(), office);
    QCOMPARE(store.DefaultFolder(10)->FolderPath(), u"\\\\Προσωπικοί Φάκελοι\\Παλιές Επαφές"_s);
}

void TestItemStore::findFolder_data()
{
    // An empty "found" means that no folder may be returned. In these rows calendar and contact
    // folders are found, while a store's root and a mail folder are not.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found");
    const QString calendar = u"\\\\Προσωπικοί Φάκελοι\\Ημερολόγιο"_s;
    const QString hearings = u"\\\\Αρχείο Γραφείου\\Δικάσιμοι\\Εφετείο"_s;
    const QString clients = u"\\\\Αρχείο Γραφείου\\Πελάτες Γραφείου"_s;
    // The folder above holds mail and would not be found itself, but a calendar below it must be.
    const QString underMail = u"\\\\Προσωπικοί Φάκελοι\\Εισερχόμενα\\Προθεσμίες"_s;
    QTest::newRow("a store's root") << u"\\\\Προσωπικοί Φάκελοι"_s << QString();
    QTest::newRow("calendar under it") << calendar << calendar;
    QTest::newRow("subfolder of the second store") << hearings << hearings;
    QTest::newRow("top folder of the second store") << clients << clients;
    QTest::newRow("calendar under a mail folder") << underMail << underMail;
    QTest::newRow("mail folder") << u"\\\\Προσωπικοί Φάκελοι\\Πρόχειρα"_s << QString();
    // After the rename in the test the old name must lead nowhere and the new one to the folder.
    QTest::newRow("renamed folder") << u"\\\\Προσωπικοί Φάκελοι\\Επαφές"_s << QString();
    QTest::newRow("its new name") << u"\\\\Προσωπικοί Φάκελοι\\Οι Επαφές"_s
                                  << u"\\\\Προσωπικοί Φάκελοι\\Οι Επαφές"_s;
    // Paths are compared with their case: the same path in capitals finds nothing.
    QTest::newRow("other case") << calendar.toUpper() << QString();
    QTest::newRow("path of a file") << u"../Προσωπικοί Φάκελοι/Ημερολόγιο"_s << QString();
}

void TestItemStore::findFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, found);
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    TOxalItemFolder &office = store.CreateStore(u"Αρχείο Γραφείου"_s);
    office.CreateFolder(u"Δικάσιμοι"_s, TOxalItemKind::Appointment)
        .CreateFolder(u"Εφετείο"_s, TOxalItemKind::Appointment);
    office.CreateFolder(u"Πελάτες Γραφείου"_s, TOxalItemKind::Contact);
    store.DefaultFolder(6)->CreateFolder(u"Προθεσμίες"_s, TOxalItemKind::Appointment);
    store.DefaultFolder(10)->Rename(u"Οι Επαφές"_s);
    TOxalItemFolder *folder = store.FindFolder(path);
    // A null pointer is turned into an empty string, so that "not found" compares equal to an
    // empty expected path.
    QCOMPARE(folder ? folder->FolderPath() : QString(), found);
}

void TestItemStore::unsafeNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << u"  "_s;
    QTest::newRow("slash") << u"a/b"_s;
    QTest::newRow("backslash") << u"a\\b"_s;
    QTest::newRow("dots") << u".."_s;
    // Two dots are refused even in the middle of a name, not just as a whole name.
    QTest::newRow("dots inside") << u"a..b"_s;
    QTest::newRow("line break") << u"a\nb"_s;
    QTest::newRow("tab") << u"a\tb"_s;
}

void TestItemStore::unsafeNameRefused()
{
    QFETCH(QString, name);
    QTemporaryDir root;
    TOxalItemStore store(root.path());
    // The same name is tried in the three places that take one: a new store, a new folder and a
    // rename.
    QVERIFY_THROWS_EXCEPTION(EOxalItemError, store.CreateStore(name));
    QVERIFY_THROWS_EXCEPTION(EOxalItemError,
                             store.Stores().first()->CreateFolder(name, TOxalItemKind::Appointment));
    QVERIFY_THROWS_EXCEPTION(EOxalItemError, store.DefaultFolder(9)->Rename(name));
    // A refused rename must leave the folder with the name it had.
    QCOMPARE(store.DefaultFolder(9)->Name(), u"Ημερολόγιο"_s);
}

void TestItemStore::foldersOutsideRootPassedOver()
{
    QTemporaryDir root;
    QTemporaryDir outside;
    {
        // Made and dropped at once, just to have a complete tree on disk outside the root.
        TOxalItemStore elsewhere(outside.path());
    }
    {
        TOxalItemStore made(root.path());
    }
    const QString personal = root.filePath(u"Προσωπικοί Φάκελοι"_s);
    // The link leads to a valid store, and the next one to a valid calendar, so their place
    // outside the root is the reason left for passing them over.
    QVERIFY(QFile::link(outside.filePath(u"Προσωπικοί Φάκελοι"_s), root.filePath(u"Ξένος"_s)));
    QVERIFY(QFile::link(outside.filePath(u"Προσωπικοί Φάκελοι/Ημερολόγιο"_s), personal + u"/Ξένο"_s));
    // A plain directory without what the store writes for a folder; it must be listed in Errors()
    // while the store still opens.
    QVERIFY(QDir().mkpath(personal + u"/Χωρίς Στοιχεία"_s));
    const TOxalItemStore store(root.path());
    QCOMPARE(store.Stores().size(), 1);
    // Ten as in a fresh store: neither the linked calendar nor the bare directory counts as a
    // folder.
    QCOMPARE(store.Stores().first()->Folders().size(), 10);
    QVERIFY(store.Errors().contains(personal + u"/Χωρίς Στοιχεία"_s));
}

void TestItemStore::unreachableRootRaises()
{
    QTemporaryDir parent;
    QFile plain(parent.filePath(u"file"_s));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A directory cannot be made beneath a regular file, whatever rights the user has, so this
    // fails even for an administrator, unlike a root that is merely write-protected.
    QVERIFY_THROWS_EXCEPTION(EOxalItemError, TOxalItemStore(plain.fileName() + u"/root"_s));
}

void TestItemStore::addUsesDefaultFolderOfKind_data()
{
    // The kind is a plain number that the test casts to TOxalItemKind, so the rows depend on the
    // order of that enumeration: 0 is mail, 3 a task, 5 a note.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("extension");
    QTest::newRow("mail") << 0 << u"Πρόχειρα"_s << u".eml"_s;
    QTest::newRow("appointment") << 1 << u"Ημερολόγιο"_s << u".ics"_s;
    QTest::newRow("contact") << 2 << u"Επαφές"_s << u".vcf"_s;
    QTest::newRow("task") << 3 << u"Εργασίες"_s << u".ics"_s;
    // An empty folder name marks a kind for which Add must throw, although default folders for
    // journal and note exist.
    QTest::newRow("journal has no item") << 4 << QString() << QString();
    QTest::newRow("note has no item") << 5 << QString() << QString();
}

void TestItemStore::addUsesDefaultFolderOfKind()
{
    QFETCH(int, kind);
    QFETCH(QString, folder);
    QFETCH(QString, extension);
    QTemporaryDir root;
    const TOxalItemStore store(root.path());
    if (folder.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(EOxalItemError, store.Add(TOxalItemKind(kind)));
        return;
    }
    const auto item = store.Add(TOxalItemKind(kind));
    // Of the five default folders that hold mail, a new message must land in the one with number
    // 16.
    QCOMPARE(item->Folder()->Name(), folder);
    QVERIFY(item->FileName().endsWith(extension));
}

QTEST_GUILESS_MAIN(TestItemStore)
#include "tst_ItemStore.moc"
