/*
 * Runs TOxalFindFile over a small folder tree and checks which files it reports, in what order,
 * and how it stops. A search is set up by filling its public fields and callbacks; Execute then
 * calls those back as it goes, and each test collects the calls in a local list. The tree is built
 * once and only read afterwards, so all tests share it.
 */
#include "Oxal_FindFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// A tree of three folders: two declared ones and a subfolder of the first,
// each holding files with the names the cases look for.
class TestFindFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void matches_data();
    void matches();
    void abortEndsTheWholeSearch();
    void eventsComeInOrder();

private:
    // Cleaned, so that a path built here compares equal to the one the search reports.
    QString folder(const QString &name) const { return QDir::cleanPath(m_root.filePath(name)); }
    void touch(const QString &path) const;

    QTemporaryDir m_root;
};

// Creates an empty file whose parent folder must exist. A failing QVERIFY leaves only this helper,
// so the caller goes on, though the test is marked as failed.
void TestFindFile::touch(const QString &path) const
{
    QFile file(m_root.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFindFile::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir(m_root.path()).mkpath(u"docs/old"_s));
    QVERIFY(QDir(m_root.path()).mkpath(u"shared"_s));
    touch(u"docs/Αγωγή.doc"_s);
    touch(u"docs/old/Αγωγή.doc"_s);
    // The same name in capitals, accent included, so that a match depends on comparing Greek
    // letters without regard to case.
    touch(u"shared/ΑΓΩΓΉ.DOC"_s);
    touch(u"shared/notes.txt"_s);
}

void TestFindFile::matches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QStringList>("expected"); // folder/name, relative to the root

    // The result follows the order of Location, shared before docs, and not the alphabet. The copy
    // in docs/old is left out because subfolders are off.
    QTest::newRow("declared folders only, in their order, any letter case")
        << u"αγωγή.doc"_s << u"shared;docs"_s << false << QStringList{u"shared/ΑΓΩΓΉ.DOC"_s, u"docs/Αγωγή.doc"_s};
    QTest::newRow("subfolders after the folder's own files")
        << u"Αγωγή.doc"_s << u"docs"_s << true << QStringList{u"docs/Αγωγή.doc"_s, u"docs/old/Αγωγή.doc"_s};
    QTest::newRow("wildcards") << u"*.txt"_s << u"docs;shared"_s << true << QStringList{u"shared/notes.txt"_s};
    QTest::newRow("a missing folder is passed over")
        << u"notes.txt"_s << u"gone;shared"_s << false << QStringList{u"shared/notes.txt"_s};
    // An empty Location must find nothing; it does not fall back to the current folder.
    QTest::newRow("no folders, no matches") << u"notes.txt"_s << QString() << true << QStringList{};
    QTest::newRow("a name nowhere") << u"missing.doc"_s << u"docs;shared"_s << true << QStringList{};
}

void TestFindFile::matches()
{
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(bool, subfolders);
    QFETCH(QStringList, expected);

    QStringList folders;
    // Rows name folders relative to the root, and here they become full paths. Skipping empty
    // parts keeps an empty location an empty list, not the root itself.
    for (const QString &part : location.split(u';', Qt::SkipEmptyParts))
        folders << folder(part);
    TOxalFindFile search;
    search.FileName = name;
    search.Location = folders.join(u';');
    search.Subfolders = subfolders;
    QStringList found;
    search.OnFileMatch = [&](const QString &where, const QString &file) {
        // Made relative again, because the temporary root has a different path on each run.
        found << QDir(m_root.path()).relativeFilePath(where + u'/' + file);
    };
    search.Execute();
    QCOMPARE(found, expected);
}

void TestFindFile::abortEndsTheWholeSearch()
{
    TOxalFindFile search;
    search.FileName = u"Αγωγή.doc"_s;
    search.Location = folder(u"docs"_s) + u';' + folder(u"shared"_s);
    search.Subfolders = true;
    QStringList found;
    search.OnFileMatch = [&](const QString &where, const QString &) {
        found << where;
        // Called from inside the callback at the first match. Both docs/old and shared hold a
        // further match, so a single result proves that neither the subfolders nor the next
        // declared folder were searched.
        search.Abort();
    };
    search.Execute();
    QCOMPARE(found, QStringList{folder(u"docs"_s)});
    QVERIFY(search.Aborted());

    // The next search starts afresh.
    search.OnFileMatch = [&](const QString &where, const QString &) { found << where; };
    found.clear();
    search.Execute();
    // The matches are in docs, docs/old and shared. Reaching all three on the same object shows
    // that Execute clears the earlier abort.
    QCOMPARE(found.size(), 3);
}

void TestFindFile::eventsComeInOrder()
{
    TOxalFindFile search;
    search.FileName = u"notes.txt"_s;
    search.Location = folder(u"docs"_s) + u";nowhere;"_s + folder(u"shared"_s);
    search.Subfolders = true;
    QStringList events;
    search.OnSearchBegin = [&] { events << u"begin"_s; };
    search.OnFolderChange = [&](const QString &where) { events << QDir(m_root.path()).relativeFilePath(where); };
    search.OnFileMatch = [&](const QString &, const QString &file) { events << u"match "_s + file; };
    search.Execute();
    // A folder is announced before its matches, and a subfolder after its parent but before the
    // next declared folder. The missing "nowhere" gives no event.
    QCOMPARE(events, (QStringList{u"begin"_s, u"docs"_s, u"docs/old"_s, u"shared"_s, u"match notes.txt"_s}));
}

QTEST_GUILESS_MAIN(TestFindFile)
#include "tst_FindFile.moc"
