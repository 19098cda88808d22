// The document folders' helpers: one trailing separator off, the canonical
// form, and "under a listed folder" by whole path components.
#include <Vell_DocFolders.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestDocFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void trailingSeparator_data();
    void trailingSeparator();
    void underListed_data();
    void underListed();
    void canonicalForm();
    void dialogStartWithoutNetwork();

private:
    QString path(const QString &relative) const { return m_root.path() + u'/' + relative; }

    QTemporaryDir m_root;
};

void TestDocFolders::initTestCase()
{
    QVERIFY(m_root.isValid());
    for (const char *name : {"Docs/2024", "Docs2", "Archive"})
        QVERIFY(QDir().mkpath(path(QString::fromLatin1(name))));
    QVERIFY(QFile::link(path(u"Archive"_s), path(u"Docs/archive-link"_s)));
}

void TestDocFolders::trailingSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash") << u"/srv/docs/"_s << u"/srv/docs"_s;
    QTest::newRow("only one of two") << u"/srv/docs//"_s << u"/srv/docs/"_s;
    QTest::newRow("backslash") << u"\\\\server\\docs\\"_s << u"\\\\server\\docs"_s;
    QTest::newRow("none") << u"/srv/docs"_s << u"/srv/docs"_s;
    QTest::newRow("the root stays") << u"/"_s << u"/"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestDocFolders::trailingSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(Vell_WithoutTrailingSeparator(folder), expected);
}

void TestDocFolders::underListed_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("under");
    const QStringList docs = {u"Archive-none"_s, u"Docs"_s};
    QTest::newRow("the listed one") << u"Docs"_s << docs << true;
    QTest::newRow("below") << u"Docs/2024"_s << docs << true;
    QTest::newRow("listed with a trailing slash") << u"Docs/2024"_s << QStringList{u"Docs/"_s} << true;
    QTest::newRow("same beginning, other folder") << u"Docs2"_s << docs << false;
    QTest::newRow("other case") << u"DOCS/2024"_s << docs << false;
    QTest::newRow("link that leads out") << u"Docs/archive-link"_s << docs << false;
    QTest::newRow("dots that lead in") << u"Archive/../Docs/2024"_s << docs << true;
    QTest::newRow("nothing listed") << u"Docs"_s << QStringList() << false;
    QTest::newRow("blank listed") << u"Docs"_s << QStringList{u" "_s} << false;
}

void TestDocFolders::underListed()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, listed);
    QFETCH(bool, under);
    QStringList absolute;
    for (const QString &one : listed)
        absolute.append(one.trimmed().isEmpty() ? one : path(one));
    QCOMPARE(Vell_FolderIsUnderListed(path(folder), absolute), under);
}

void TestDocFolders::canonicalForm()
{
    QCOMPARE(Vell_CanonicalFolder(path(u"Docs/archive-link"_s)), QFileInfo(path(u"Archive"_s)).canonicalFilePath());
    QCOMPARE(Vell_CanonicalFolder(u"/srv/none/../later/"_s), u"/srv/later"_s);
    QVERIFY(Vell_CanonicalFolder(u"  "_s).isEmpty());
}

void TestDocFolders::dialogStartWithoutNetwork()
{
    QCOMPARE(Vell_FolderDialogStart(true), QDir::rootPath());
    QVERIFY(QFileInfo(Vell_FolderDialogStart(false)).isDir());
}

QTEST_MAIN(TestDocFolders)
#include "tst_DocFolders.moc"
