// The user's guide that ships with the program: every link inside it leads
// to a page and a place on it that exist, the help map names existing pages
// and places only, and every window kind of the program has its page.
#include "HelpDocsCopy.h"

#include <Oxal_HelpMap.h>
#include <Vell_SetupEntries.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the guide's source files without starting the program. Each HTML page is read as plain
// text, its links are resolved against its own address, and brokenLink decides whether the target
// file and the place in it exist. The same check runs over the pages that the help map names for
// its topics and contexts. The last test goes the other way, from the program's list of window
// kinds to the map. Faults are gathered first, so one failure lists them all.
class TestHelpDocs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyLinkOfAPageResolves_data();
    void everyLinkOfAPageResolves();
    void theMapNamesExistingPlaces();
    void everyWindowKindHasItsPage();

private:
    // What is wrong with a link to `target` (empty when it resolves).
    static QString brokenLink(const QUrl &target);
    static QString pageText(const QString &path);
};

// A file that cannot be opened and an empty one both give an empty text, which brokenLink reports
// as no page.
QString TestHelpDocs::pageText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString TestHelpDocs::brokenLink(const QUrl &target)
{
    // Web addresses fail too: the guide may link only to local files.
    if (!target.isLocalFile())
        return u"%1 leaves the guide"_s.arg(target.toString());
    const QString page = pageText(target.toLocalFile());
    if (page.isEmpty())
        return u"%1 is no page"_s.arg(target.fileName());
    // A place counts only when written as name="..." with double quotes, so #contents needs
    // name="contents" in the page; an id attribute is not enough.
    if (!target.fragment().isEmpty()
        && !page.contains(u"name=\"%1\""_s.arg(target.fragment())))
        return u"%1 has no place #%2"_s.arg(target.fileName(), target.fragment());
    return {};
}

void TestHelpDocs::everyLinkOfAPageResolves_data()
{
    QTest::addColumn<QString>("page");
    const QStringList pages = QDir(HelpDocs_SourceFolder()).entryList({u"*.html"_s}, QDir::Files);
    // A wrong or empty folder would otherwise give no rows and so nothing to check.
    QVERIFY(pages.size() >= 11);
    for (const QString &page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

void TestHelpDocs::everyLinkOfAPageResolves()
{
    QFETCH(QString, page);
    const QDir folder(HelpDocs_SourceFolder());
    const QString text = pageText(folder.filePath(page));
    // pageText decodes the pages as UTF-8, and each page must declare that same encoding.
    QVERIFY(text.contains(u"<meta charset=\"utf-8\">"_s));
    // Sees only links in double quotes, and captures what lies between them.
    static const QRegularExpression href(u"href=\"([^\"]*)\""_s);
    QStringList broken;
    int links = 0;
    for (const QRegularExpressionMatch &link : href.globalMatch(text)) {
        ++links;
        // Resolved as a browser does: from ledger.html, "index.html#contents" leads to index.html
        // in the same folder, while a bare "#place" stays on the page.
        const QUrl target = QUrl::fromLocalFile(folder.filePath(page)).resolved(QUrl(link.captured(1)));
        if (const QString wrong = brokenLink(target); !wrong.isEmpty())
            broken << wrong;
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u"; "_s)));
    // Only index.html may have no link at all.
    QVERIFY2(links > 0 || page == u"index.html"_s, "a page of the guide links back to its contents");
}

void TestHelpDocs::theMapNamesExistingPlaces()
{
    const TOxalHelpMap map(HelpDocs_SourceFolder());
    QVERIFY(map.IsFound());
    // An exact count: adding or removing a topic in the map means changing this number as well.
    QCOMPARE(map.Contents().size(), 11);
    QVERIFY(map.Maps(TOxalHelpMap::MainContext));
    QStringList broken;
    for (const TOxalHelpTopic &topic : map.Contents())
        if (const QString wrong = brokenLink(topic.page); !wrong.isEmpty())
            broken << topic.title + u": "_s + wrong;
    // Contexts are checked apart from the topics, as a context can lead to a place within a page
    // that no topic names.
    for (int context : map.Contexts())
        if (const QString wrong = brokenLink(map.PageOf(context)); !wrong.isEmpty())
            broken << QString::number(context) + u": "_s + wrong;
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u"; "_s)));
}

void TestHelpDocs::everyWindowKindHasItsPage()
{
    const TOxalHelpMap map(HelpDocs_SourceFolder());
    QStringList unmapped;
    // The number of a window kind is looked up as a help context, so a new kind fails here until
    // the map has an entry for it.
    for (const TOxalWindowKind &kind : Vell_AllWindowKinds())
        if (!map.Maps(kind.number))
            unmapped << u"%1 (%2)"_s.arg(QString::fromLatin1(kind.name)).arg(kind.number);
    QVERIFY2(unmapped.isEmpty(), qPrintable(u"no help page for "_s + unmapped.join(u", "_s)));
}

QTEST_MAIN(TestHelpDocs)
#include "tst_HelpDocs.moc"
