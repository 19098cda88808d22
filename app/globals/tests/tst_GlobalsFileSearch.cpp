// The globals form's file search as the openers of linked files use it: the
// folders of the matches, the first-match and find-all modes, the folder log,
// and the interest rates in words.

#include <Oxal_ApplLib.h>
#include <VellGlobals.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Runs the globals form's FindFileC over three folders, a, b and c, where just a and c hold the
// file, and reads the outcome from FilesSH, LastFoundFolder and the fails log. One form and one
// application info serve all the tests, so each test calls search() itself and takes nothing from
// the search before it.
class TestGlobalsFileSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void modes_data();
    void modes();
    void everySearchStartsWithAnEmptyList();
    void foldersAreLoggedOnlyWhenAsked();
    void interestRateInWords();

private:
    QString folder(const QString &name) const { return QDir::cleanPath(m_root.filePath(name)); }
    void search(int tag, const QString &name = u"Εξώδικο.doc"_s);

    QTemporaryDir m_root;
    std::unique_ptr<TOxal_ApplInfo> m_info;
    std::unique_ptr<TVellGlobF> m_form;
};

void TestGlobalsFileSearch::initTestCase()
{
    QVERIFY(m_root.isValid());
    for (const QString &where : {u"a"_s, u"b"_s, u"c"_s}) {
        QVERIFY(QDir(m_root.path()).mkpath(where));
        // Folder b stays empty between two folders with the file, so find-all has to go on past a
        // folder without a match.
        if (where != u"b")
            QVERIFY(QFile(m_root.filePath(where + u"/Εξώδικο.doc"_s)).open(QIODevice::WriteOnly));
    }
    m_info = std::make_unique<TOxal_ApplInfo>();
    m_info->FilesInfo = std::make_unique<TFiles_Info>();
    m_info->FilesInfo->FailsLogFName = m_root.filePath(u"fails.log"_s);
    // The global is a plain pointer while m_info keeps ownership, so cleanupTestCase() has to
    // clear it before this object is destroyed.
    Appl_Info = m_info.get();
    m_form = std::make_unique<TVellGlobF>();
}

void TestGlobalsFileSearch::cleanupTestCase()
{
    // The form goes first, while Appl_Info still points at a live object.
    m_form.reset();
    Appl_Info = nullptr;
}

void TestGlobalsFileSearch::search(int tag, const QString &name)
{
    TOxalFindFile &finder = m_form->FindFileC;
    // Tag carries the mode as flags: 0 stops at the first match and logs nothing.
    finder.Tag = tag;
    finder.FileName = name;
    finder.Location = QStringList{folder(u"a"_s), folder(u"b"_s), folder(u"c"_s)}.join(u';');
    finder.Execute();
}

void TestGlobalsFileSearch::modes_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("the first match ends the search") << 0 << QStringList{u"a"_s};
    QTest::newRow("find-all reads every folder") << int(TVellGlobF::FindFileAllMatches) << QStringList{u"a"_s, u"c"_s};
}

void TestGlobalsFileSearch::modes()
{
    QFETCH(int, tag);
    QFETCH(QStringList, found);
    search(tag);
    QStringList expected;
    for (const QString &where : found)
        expected << folder(where);
    QCOMPARE(m_form->FilesSH.Strings(), expected);
    // The last folder added is a in the first row and c in the find-all row.
    QCOMPARE(m_form->LastFoundFolder, expected.last());
}

void TestGlobalsFileSearch::everySearchStartsWithAnEmptyList()
{
    search(TVellGlobF::FindFileAllMatches);
    QCOMPARE(m_form->FilesSH.Strings().size(), 2);
    // No folder holds this name, so results kept from the search above would leave the size at 2.
    search(TVellGlobF::FindFileAllMatches, u"Άλλο.doc"_s);
    QCOMPARE(m_form->FilesSH.Strings().size(), 0);
}

void TestGlobalsFileSearch::foldersAreLoggedOnlyWhenAsked()
{
    QFile log(m_info->FilesInfo->FailsLogFName);
    log.remove();
    search(0);
    QVERIFY(!log.exists());

    // Find-all is needed for the count below: a first-match search would end at a, before b and c
    // are logged.
    search(TVellGlobF::FindFileLogFolders | TVellGlobF::FindFileAllMatches);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QCOMPARE(text.count(u"Φάκελος"_s), 3);
    for (const QString &where : {u"a"_s, u"b"_s, u"c"_s})
        QVERIFY2(text.contains(folder(where)), qPrintable(text));
}

void TestGlobalsFileSearch::interestRateInWords()
{
    TOxalNumVerbal &verbal = m_form->EpitokioVerbal;
    QCOMPARE(verbal.ptosi(), aptOnomastiki);
    QCOMPARE(verbal.gender(), ageNetral);
    QVERIFY(verbal.displayTypeOn());
    verbal.setValueNumber(0);
    QCOMPARE(verbal.valueString(), u"ΜΗΔΕΝ"_s);
    // 6.75 is spelled as six and seventy-five hundredths.
    verbal.setValueNumber(6.75);
    QCOMPARE(verbal.valueString(), u"ΕΞΙ ΚΑΙ ΕΒΔΟΜΗΝΤΑ ΠΕΝΤΕ ΕΚΑΤΟΣΤΑ"_s);
    // The documents' own numbers keep their words.
    QCOMPARE(m_form->EuroVerbal.zero(), QString());
}

QTEST_MAIN(TestGlobalsFileSearch)
#include "tst_GlobalsFileSearch.moc"
