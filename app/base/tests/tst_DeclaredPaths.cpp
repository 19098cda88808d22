// Which files lie inside the office's declared document folders, on a real
// folder tree with sibling folders, "..", and links that lead in and out.

#include <Vell_ApplInfo.h>
#include <Vell_DeclaredPaths.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The folder tree is built once, in initTestCase, and shared by the tests, so a new test should
// not change it. QTemporaryDir removes it when the test object is destroyed.
class TestDeclaredPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void inFolders_data();
    void inFolders();
    void expandedName_data();
    void expandedName();
    void declaredFoldersOfTheInstallation();

private:
    QString path(const QString &relative) const { return m_root.filePath(relative); }

    QTemporaryDir m_root;
};

// docs/{a.pdf, sub/b.doc, out -> ../outside/secret.txt, outdir -> ../outside},
// docs2/x.pdf, outside/secret.txt, alias -> docs.
void TestDeclaredPaths::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions, so none runs on a half-built
    // tree.
    QVERIFY(m_root.isValid());
    for (const char *folder : {"docs/sub", "docs2", "outside"})
        QVERIFY(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
    for (const char *file : {"docs/a.pdf", "docs/sub/b.doc", "docs2/x.pdf", "outside/secret.txt"}) {
        // Opening for writing is enough to create an empty file, and the destructor closes it; the
        // tests need names, not contents.
        QFile made(path(QString::fromLatin1(file)));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    // The first argument is the target and the second the name of the link.
    QVERIFY(QFile::link(path(u"outside/secret.txt"_s), path(u"docs/out"_s)));
    QVERIFY(QFile::link(path(u"outside"_s), path(u"docs/outdir"_s)));
    QVERIFY(QFile::link(path(u"docs"_s), path(u"alias"_s)));
}

void TestDeclaredPaths::inFolders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("inside");
    const QStringList docs{path(u"docs"_s)};
    QTest::newRow("in the folder") << path(u"docs/a.pdf"_s) << docs << true;
    QTest::newRow("in a subfolder") << path(u"docs/sub/b.doc"_s) << docs << true;
    // "docs2" begins with the text "docs", so a plain comparison of beginnings, without the
    // separator, would let this file in.
    QTest::newRow("sibling with the same start") << path(u"docs2/x.pdf"_s) << docs << false;
    // The name begins with the declared folder, yet leads out of it, so ".." must be resolved
    // before comparing.
    QTest::newRow("out through ..") << path(u"docs/../outside/secret.txt"_s) << docs << false;
    QTest::newRow("in through ..") << path(u"outside/../docs/a.pdf"_s) << docs << true;
    // What counts is where a link leads, not where it lies; the same holds for a linked folder in
    // the middle of the path.
    QTest::newRow("link to a file outside") << path(u"docs/out"_s) << docs << false;
    QTest::newRow("through a linked folder outside") << path(u"docs/outdir/secret.txt"_s) << docs << false;
    QTest::newRow("through a link to the folder") << path(u"alias/a.pdf"_s) << docs << true;
    // The declared folder has to be resolved as well: the file's real path contains "docs" and no
    // "alias".
    QTest::newRow("folder declared by a link") << path(u"docs/a.pdf"_s) << QStringList{path(u"alias"_s)} << true;
    QTest::newRow("folder with a separator and blanks") << path(u"docs/a.pdf"_s)
                                                        << QStringList{u"  "_s + path(u"docs/"_s) + u" "_s} << true;
    QTest::newRow("second of two folders") << path(u"docs2/x.pdf"_s) << QStringList{path(u"docs"_s), path(u"docs2"_s)}
                                           << true;
    // The file itself need not exist, as when a new document is about to be saved, but its folder
    // must: the next row fails because "gone" is missing.
    QTest::newRow("a file not made yet") << path(u"docs/new.doc"_s) << docs << true;
    QTest::newRow("in a folder that is missing") << path(u"docs/gone/new.doc"_s) << docs << false;
    // A folder does not lie inside itself.
    QTest::newRow("the folder itself") << path(u"docs"_s) << docs << false;
    QTest::newRow("a declared folder that is missing") << path(u"docs/a.pdf"_s)
                                                       << QStringList{path(u"docs/missing"_s)} << false;
    // An empty entry must match nothing; taken as the root folder it would let every file in.
    QTest::newRow("an empty declared folder") << path(u"docs/a.pdf"_s) << QStringList{QString()} << false;
    QTest::newRow("no declared folders") << path(u"docs/a.pdf"_s) << QStringList{} << false;
    QTest::newRow("blank name") << u"   "_s << docs << false;
}

void TestDeclaredPaths::inFolders()
{
    QFETCH(QString, file);
    QFETCH(QStringList, folders);
    QFETCH(bool, inside);
    QCOMPARE(Vell_IsInFolders(file, folders), inside);
}

void TestDeclaredPaths::expandedName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // Expected names start from the real path of "docs", because the system's temporary folder may
    // itself be reached through a link.
    const QString docs = QFileInfo(path(u"docs"_s)).canonicalFilePath();
    QTest::newRow("plain") << path(u"docs/a.pdf"_s) << docs + u"/a.pdf"_s;
    QTest::newRow("blanks around") << u" "_s + path(u"docs/a.pdf"_s) + u" "_s << docs + u"/a.pdf"_s;
    QTest::newRow("dots") << path(u"docs/sub/./../a.pdf"_s) << docs + u"/a.pdf"_s;
    QTest::newRow("link") << path(u"alias/sub/b.doc"_s) << docs + u"/sub/b.doc"_s;
    // The name of a missing file is kept, while its folder is still followed through the link:
    // alias/new.doc gives docs/new.doc.
    QTest::newRow("not made yet") << path(u"alias/new.doc"_s) << docs + u"/new.doc"_s;
    // An empty text is the answer for a name that can't be resolved, so callers have to test for
    // it.
    QTest::newRow("missing folder") << path(u"gone/new.doc"_s) << QString();
    QTest::newRow("blank") << u" "_s << QString();
}

void TestDeclaredPaths::expandedName()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QCOMPARE(Vell_ExpandFileName(file), expected);
}

void TestDeclaredPaths::declaredFoldersOfTheInstallation()
{
    TVell_ApplInfo info;
    info.Init_Info();
    Appl_Info = &info;
    // The file tested first lies in the second folder of the list, so the search must go on after
    // a folder that doesn't match.
    info.PathsList = {path(u"docs2"_s), path(u"docs"_s)};
    QVERIFY(Vell_IsInDeclaredPaths(path(u"docs/sub/b.doc"_s)));
    QVERIFY(!Vell_IsInDeclaredPaths(path(u"outside/secret.txt"_s)));
    QVERIFY(!Vell_IsInDeclaredPaths(QString()));
    info.PathsList.clear();
    // An empty list means that no file is inside, not that all are.
    QVERIFY(!Vell_IsInDeclaredPaths(path(u"docs/sub/b.doc"_s)));
    // The information is a local object, so the global must not keep its address after the test.
    // The last check shows that without an application information the answer is false.
    Appl_Info = nullptr;
    QVERIFY(!Vell_IsInDeclaredPaths(path(u"docs/sub/b.doc"_s)));
}

QTEST_MAIN(TestDeclaredPaths)
#include "tst_DeclaredPaths.moc"
