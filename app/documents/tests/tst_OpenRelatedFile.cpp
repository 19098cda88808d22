// Opening linked files against the test office with temporary declared
// folders: a file in its place opens, a missing one or one whose folder is
// gone asks whether to look for it, the first synonym or all of them are
// offered in the picker, nothing found is told, a remote client is refused
// by the list windows' entry, and a program file is never opened.

#include "LinkedFilesTestSupport.h"

#include <Tavrion_WindowDriver.h>

#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>
#include <Vell_DesktopOpener.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_OpenRelatedFile.h>
#include <Vell_Routes.h>
#include <Vell_SelectFromFound.h>

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The values are the 1-based positions of the buttons in the missing-file question: cancel stands
// first, then the first synonym, then all synonyms. missingFileAsksToSearch checks that order, so
// moving a button there means renumbering here.
enum TAnswer { AnswerCancel = 1, AnswerFirst = 2, AnswerAll = 3 };

const QString OneFoundCaption = u"Ενημέρωση για το πού βρέθηκε το αναζητούμενο αρχείο..."_s;
const QString SynonymsCaption = u"Επιλογή Αναζητούμενου Αρχείου μεταξύ Συνωνύμων σε διαφορετικούς φακέλους"_s;

// Fills a message template the way the tests expect the program to: the first value takes the
// first "%s", the second the next one. The template must hold at least one placeholder per value.
// `format` is a copy, so the shared text passed in stays unchanged.
QString filledIn(QString format, const QStringList &values)
{
    // Each search starts again from the beginning of the text, so a value that itself contained
    // "%s" would swallow the value after it.
    for (const QString &value : values)
        format.replace(format.indexOf(u"%s"_s), 2, value);
    return format;
}

// What the picker showed when it came, and the folder the test chose.
struct TPickerSeen
{
    QString caption;
    QStringList folders;
    QString info;
    bool multiShown = false;
    // Read after the row is selected, so it shows the path built for that row and not the picker's
    // state on opening.
    QString fullName;
    QString section;
};

} // namespace

// The tests that reach the picker share one order: declare the folders, queue the answer to the
// question, arm the picker with answerPicker, and only then open the file. The answers have to be
// in place beforehand because the opening call runs through the question and the picker before the
// checks that follow it.
class TestOpenRelatedFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fileInItsPlaceOpens_data();
    void fileInItsPlaceOpens();
    void missingFileAsksToSearch_data();
    void missingFileAsksToSearch();
    void firstSynonymShowsOnlyTheFirstFolder();
    void allSynonymsLetTheUserLookAndChoose();
    void nothingFoundIsTold_data();
    void nothingFoundIsTold();
    void pickerCancelledOpensNothing();
    void interestWorksheetGoesToItsWindow();
    void remoteClientIsRefusedByTheListsEntry();
    void programFileIsRefused_data();
    void programFileIsRefused();
    void demoNotesAreFoundInTheDocumentsFolder();
    void searchLogsItsCourseOnlyWhenAsked_data();
    void searchLogsItsCourseOnlyWhenAsked();

private:
    // Answers the picker when it shows: selects `row`, does `meanwhile`,
    // then presses the button.
    void answerPicker(TPickerSeen &seen, int row, const QString &button,
                      std::function<void(TSelectFromFoundF &)> meanwhile = {});
    // The order counts: "one" comes first, so it is what a first-synonym search must return, and
    // picker rows 0 and 1 stand for "one" and "two". The docs folder is left out, so files there
    // are reached only by their full path.
    void declareBoth() { m_desk.desk().info.PathsList = {m_desk.folder(u"one"_s), m_desk.folder(u"two"_s)}; }

    TTestOffice m_office;
    TLinkedFilesDesk m_desk;
};

void TestOpenRelatedFile::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    QVERIFY(m_desk.open(m_office));
    // The same name in both folders makes a.pdf a synonym. It is not created in docs, which lets
    // docs/a.pdf serve as a file gone from a folder that still exists.
    for (const QString &where : {u"one"_s, u"two"_s})
        m_desk.makeFile(where + u"/a.pdf"_s);
    m_desk.makeFile(u"docs/b.pdf"_s);
    m_desk.makeFile(u"docs/x.to2"_s);
}

void TestOpenRelatedFile::cleanupTestCase()
{
    m_desk.close();
}

void TestOpenRelatedFile::init()
{
    // Qt Test calls this before every data row too, not just once per test. The row without
    // declared folders relies on starting with an empty path list, and the checks on opened files
    // and message counts rely on starting from nothing.
    m_desk.begin();
}

void TestOpenRelatedFile::cleanup()
{
    // A test that fails midway could leave its picker behind, and missingFileAsksToSearch would
    // then find a window it expects not to exist.
    Test_DiscardWindowOfKind(TSelectFromFoundF::WindowKind);
    m_desk.end();
}

// Only arms the answer; the lambda runs later, when the picker shows. It holds `seen` by
// reference, so that variable must outlive the opening call, while the row, button name and
// callback are copied. The callback runs after the row is selected and before the final button,
// when the picker is still open.
void TestOpenRelatedFile::answerPicker(TPickerSeen &seen, int row, const QString &button,
                                       std::function<void(TSelectFromFoundF &)> meanwhile)
{
    TTestWindowDriver::answer<TSelectFromFoundF>(TSelectFromFoundF::WindowKind, [&seen, row, button,
                                                                                 meanwhile](TSelectFromFoundF *picker) {
        seen.caption = picker->BasCaption();
        for (int i = 0; i < picker->LB1->count(); ++i)
            seen.folders << picker->LB1->item(i)->text();
        seen.info = picker->InfoLab->text();
        // isHidden reports whether the label itself was hidden, regardless of the state of its
        // parent window, which isVisible would mix in.
        seen.multiShown = !picker->MultiLab->isHidden();
        seen.section = picker->IniSection;
        picker->LB1->setCurrentRow(row);
        // Setting the current row from code emits no click signal, so the click handler is called
        // by hand to bring the path field up to date.
        picker->LB1Click();
        seen.fullName = picker->FullFNameEd->toPlainText();
        // Calling an empty std::function throws, and the parameter is empty by default.
        if (meanwhile)
            meanwhile(*picker);
        // The button is looked up by object name, not by caption. A name that matches no button
        // yields null and crashes here, so renaming a button in the picker means changing the
        // tests as well.
        picker->findChild<QPushButton *>(button)->click();
        return false;
    });
}

// The path replaces %1 in the stored text, so the first row becomes the path with two blanks on
// each side. In both rows the desktop must receive the clean path with forward slashes.
void TestOpenRelatedFile::fileInItsPlaceOpens_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("backslashes");
    QTest::newRow("blanks around it") << u"  %1  "_s << false;
    QTest::newRow("stored with backslashes") << u"%1"_s << true;
}

void TestOpenRelatedFile::fileInItsPlaceOpens()
{
    QFETCH(QString, stored);
    QFETCH(bool, backslashes);
    const QString path = m_desk.folder(u"docs/b.pdf"_s);
    // The replacement works on a copy because QString::replace changes the string in place, and
    // the untouched path is needed for the comparison.
    const QString text = stored.arg(backslashes ? QString(path).replace(u'/', u'\\') : path);
    Vell_Routes().Documents.Vell_OpenRelatedFile.Run(u"Άνοιγμα"_s, text, QString());
    QCOMPARE(m_desk.opened, QStringList{path});
    QCOMPARE(m_desk.messages->count(), 0);
}

// Each row leads to a different wording: the file's name with its folder, the folder alone, or the
// name alone. The folder is shown with its trailing slash, hence the added '/'. Qt Test runs this
// function before init, so the folders are declared in the test body and not here.
void TestOpenRelatedFile::missingFileAsksToSearch_data()
{
    const TOxalMissingFileTexts &texts = Oxal_Texts.missingFile;
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("question");
    const QString docs = m_desk.folder(u"docs"_s) + u'/';
    QTest::newRow("file gone from its folder")
        << docs + u"a.pdf"_s << filledIn(texts.fileNotAtExpectedPlace, {u"a.pdf"_s, docs});
    QTest::newRow("folder gone") << m_desk.folder(u"old"_s) + u"/a.pdf"_s
                                 << filledIn(texts.declaredFolderMissing, {m_desk.folder(u"old"_s) + u'/'});
    QTest::newRow("bare name") << u"a.pdf"_s << filledIn(texts.onlyFileNameStored, {u"a.pdf"_s});
}

void TestOpenRelatedFile::missingFileAsksToSearch()
{
    QFETCH(QString, stored);
    QFETCH(QString, question);
    declareBoth();
    m_desk.messages->queueAnswer(AnswerCancel);
    Vell_OpenRelatedFile(stored, QString());
    QCOMPARE(m_desk.messageTexts(), QStringList{question + Oxal_Texts.missingFile.synonymChoicesExplanation});
    const TOxalMessageRequest &asked = m_desk.messages->last();
    QCOMPARE(asked.kind, int(mkWarning));
    QCOMPARE(asked.buttons,
             (QStringList{u"Ά&κυρο"_s, u"Επιλογή 1ου Συνωνύμου"_s, u"^Εμφάνιση Όλων των Συνωνύμων"_s}));
    // The Escape button is also a 1-based position, so 1 is the same choice as AnswerCancel.
    QCOMPARE(asked.escButton, 1);
    QVERIFY(m_desk.opened.isEmpty());
    QVERIFY(!Find_WindowForm(TSelectFromFoundF::WindowKind, 0));
}

// a.pdf lies in "two" as well, so a single listed folder proves that the search stopped at the
// first match. The picker still appears and the file opens only after it is confirmed.
void TestOpenRelatedFile::firstSynonymShowsOnlyTheFirstFolder()
{
    declareBoth();
    m_desk.messages->queueAnswer(AnswerFirst);
    TPickerSeen seen;
    answerPicker(seen, 0, u"OKB"_s);
    Vell_OpenRelatedFile(m_desk.folder(u"old"_s) + u"/a.pdf"_s, QString());
    QCOMPARE(seen.caption, OneFoundCaption);
    QCOMPARE(seen.folders, QStringList{m_desk.folder(u"one"_s)});
    QCOMPARE(seen.info, u"O Κατάλογος όπου βρέθηκε αρχείο με το αναζητούμενο όνομα"_s);
    QCOMPARE(seen.section, u"SHOW_FILE_FOUND"_s);
    QVERIFY(!seen.multiShown);
    QCOMPARE(seen.fullName, m_desk.folder(u"one/a.pdf"_s));
    QCOMPARE(m_desk.opened, QStringList{m_desk.folder(u"one/a.pdf"_s)});
    QCOMPARE(Vell_GlobalsForm()->LastFoundFolder, m_desk.folder(u"one"_s));
}

// The name is stored in single quotes, which must be dropped before the search. Row 1 is the
// second declared folder, so every path expected from here on lies in "two".
void TestOpenRelatedFile::allSynonymsLetTheUserLookAndChoose()
{
    declareBoth();
    m_desk.messages->queueAnswer(AnswerAll);
    QStringList openedWhileShown;
    bool stayedOpen = false;
    TPickerSeen seen;
    // The results are taken inside the callback, because pressing OKB afterwards adds another
    // opened entry and ends the picker's turn.
    answerPicker(seen, 1, u"OKB"_s, [&](TSelectFromFoundF &picker) {
        picker.ShowB->click();
        picker.OxalBitBtn2->click();
        openedWhileShown = m_desk.opened;
        stayedOpen = picker.isVisible();
    });
    Vell_OpenRelatedFile(u"'a.pdf'"_s, u"ΥΠΟΘΕΣΗ"_s);
    const QString two = m_desk.folder(u"two"_s);
    QCOMPARE(seen.caption, SynonymsCaption);
    QCOMPARE(seen.section, u"SELECT_FROM_MULTIFOUND"_s);
    QVERIFY(seen.multiShown);
    QCOMPARE(seen.info, u"Οι κατάλογοι όπου βρέθηκαν αρχεία συνώνυμα με το αναζητούμενο:"_s);
    QCOMPARE(seen.folders, (QStringList{m_desk.folder(u"one"_s), two}));
    QCOMPARE(seen.fullName, two + u"/a.pdf"_s);
    QVERIFY(stayedOpen);
    QCOMPARE(openedWhileShown, (QStringList{two + u"/a.pdf"_s, two}));
    // Three entries in order: the file from ShowB, its folder from OxalBitBtn2, and the file again
    // from OKB. Looking at a file beforehand does not replace the final opening.
    QCOMPARE(m_desk.opened, (QStringList{two + u"/a.pdf"_s, two, two + u"/a.pdf"_s}));
    QCOMPARE(Vell_GlobalsForm()->FilesSH.Strings(), (QStringList{m_desk.folder(u"one"_s), two}));
}

// The last column marks the one combination with its own message, a bare name searched for its
// first synonym. The last row uses a.pdf, which does exist in "one" and "two", to show that
// undeclared folders are not searched.
void TestOpenRelatedFile::nothingFoundIsTold_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("declared");
    QTest::addColumn<bool>("firstOfBareName");
    const QString gone = m_desk.folder(u"docs"_s) + u"/c.pdf"_s;
    QTest::newRow("with its folder, first") << gone << int(AnswerFirst) << true << false;
    QTest::newRow("with its folder, all") << gone << int(AnswerAll) << true << false;
    QTest::newRow("bare name, all") << u"c.pdf"_s << int(AnswerAll) << true << false;
    QTest::newRow("bare name, first") << u"c.pdf"_s << int(AnswerFirst) << true << true;
    QTest::newRow("no declared folders") << u"a.pdf"_s << int(AnswerAll) << false << false;
}

void TestOpenRelatedFile::nothingFoundIsTold()
{
    QFETCH(QString, stored);
    QFETCH(int, answer);
    QFETCH(bool, declared);
    QFETCH(bool, firstOfBareName);
    if (declared)
        declareBoth();
    m_desk.messages->queueAnswer(answer);
    Vell_OpenRelatedFile(stored, QString());
    // For a bare name lastIndexOf gives -1, so mid starts at 0 and keeps the whole text; for a
    // full path it keeps what follows the last slash.
    const QString name = stored.mid(stored.lastIndexOf(u'/') + 1);
    const QString told = firstOfBareName
        ? u"Το Αρχείο: <b>"_s + name
            + u"</b><br>δεν βρέθηκε σε καμμία απο τις καταχωρημένες περιοχές του δίσκου!<br>Αυτό μπορεί να "
              "οφείλεται α) σε αλλαγη του ονόματος του αρχείου ή και διαγραφή του, απευθείας απο τα Windows εκτός "
              "της εφαρμογής<Br>β) σε μετακίνηση του σε κατάλογο εκτός των δηλωμένων στην εφαρμογή"_s
        : filledIn(Oxal_Texts.missingFile.fileNotInDeclaredFolders, {name});
    // The first message is the question whether to search, the second the report that nothing was
    // found.
    QCOMPARE(m_desk.messages->count(), 2);
    QCOMPARE(m_desk.messages->last().text, told);
    QCOMPARE(m_desk.messages->last().kind, int(mkStop));
    QCOMPARE(m_desk.messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(m_desk.opened.isEmpty());
    QVERIFY(Vell_GlobalsForm()->FilesSH.Strings().isEmpty());
    // An override cursor set for the search must also be restored when the search fails; null
    // means that none is left in force.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TestOpenRelatedFile::pickerCancelledOpensNothing()
{
    declareBoth();
    m_desk.messages->queueAnswer(AnswerAll);
    const QString two = m_desk.folder(u"gone-two"_s);
    // Appended after "one" and "two", so the new folder is row 2 in the picker. The file is
    // created before the search, otherwise the folder would not be listed at all.
    m_desk.desk().info.PathsList << two;
    m_desk.makeFile(u"gone-two/a.pdf"_s);
    QString missingFolderTold;
    TPickerSeen seen;
    answerPicker(seen, 2, u"OxalBitBtn1"_s, [&](TSelectFromFoundF &picker) {
        // The folder disappears between the search and the button press, so the picker has to
        // check it again at that moment and report it instead of opening it.
        QDir(two).removeRecursively();
        picker.OxalBitBtn2->click();
        missingFolderTold = m_desk.messages->last().text;
    });
    Vell_OpenRelatedFile(u"a.pdf"_s, QString());
    QCOMPARE(missingFolderTold, u"Ο φάκελος <b>%1</b><br>δεν υπάρχει!!!"_s.arg(two));
    QVERIFY(m_desk.opened.isEmpty());
}

// An interest worksheet goes to the ledger's worksheet window, never to the
// desktop; without the ledger, the user reads that the window is not there.
void TestOpenRelatedFile::interestWorksheetGoesToItsWindow()
{
    // The worksheet exists in docs, so the single message expected below cannot be the
    // missing-file question.
    Vell_OpenRelatedFile(m_desk.folder(u"docs/x.to2"_s), u"ΥΠΟΘΕΣΗ"_s);
    QVERIFY(m_desk.opened.isEmpty());
    QCOMPARE(m_desk.messages->count(), 1);
    QCOMPARE(m_desk.messages->last().text, Vell_FeatureNotReadyText(u"Σύνθετος Υπολογισμός Τόκων"_s));
}

void TestOpenRelatedFile::remoteClientIsRefusedByTheListsEntry()
{
    m_desk.desk().info.IsRemote = true;
    const QString path = m_desk.folder(u"docs/b.pdf"_s);
    Vell_Routes().Documents.Vell_OpenRelatedFileLocal.Run(u"Άνοιγμα"_s, path, QString());
    QCOMPARE(m_desk.messageTexts(), QStringList{u"Not implemented yet in v.4!"_s});
    QVERIFY(m_desk.opened.isEmpty());
    // The same path through the general entry still opens for a remote client, so the refusal
    // belongs to the local entry alone.
    Vell_Routes().Documents.Vell_OpenRelatedFile.Run(u"Άνοιγμα"_s, path, QString());
    QCOMPARE(m_desk.opened, QStringList{path});
}

// The two rows separate the two grounds for refusal: a harmless extension with the execute bit
// set, and a launcher extension without it. The capitals in DESKTOP check that the extension is
// matched regardless of case.
void TestOpenRelatedFile::programFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::newRow("execute permission") << u"docs/run.pdf"_s << true;
    QTest::newRow("desktop launcher") << u"docs/open.DESKTOP"_s << false;
}

void TestOpenRelatedFile::programFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, executable);
    const QString path = m_desk.makeFile(name);
    // The owner's execute bit is added to the existing permissions; setting it alone would take
    // away the right to read the file.
    if (executable)
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
    QVERIFY(Vell_IsProgramFile(path));
    Vell_OpenRelatedFile(path, QString());
    QCOMPARE(m_desk.messageTexts(),
             QStringList{u"Το αρχείο <b>%1</b><br>είναι εκτελέσιμο και δεν ανοίγει από την εφαρμογή!"_s.arg(path)});
    QVERIFY(m_desk.opened.isEmpty());
}

// The demo's notes of case Α-103/2026 were stored under a folder that has
// since gone; the search finds them in the demo's documents folder.
void TestOpenRelatedFile::demoNotesAreFoundInTheDocumentsFolder()
{
    const auto rows = m_office.query(u"select EN_FNAME from T_RELFILES join T_YPOTHES on YP_ID = EN_YPOTH where "
                                     "YP_ARC1 = 'Α-103/2026' and EN_FNAME starting with '/'"_s).rows;
    // A failed comparison leaves the test function, which keeps rows.at(0) below from reading an
    // empty result.
    QCOMPARE(rows.size(), 1);
    const QString stored = rows.at(0).at(0).toString();
    // Needs TAVRION_SOURCE_DIR in the environment. The path is cleaned because it is later
    // compared as text with the folder in the picker and with the opened file.
    const QString documents = QDir::cleanPath(qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/documents"_s);
    m_desk.desk().info.PathsList = {documents};
    m_desk.messages->queueAnswer(AnswerFirst);
    TPickerSeen seen;
    answerPicker(seen, 0, u"OKB"_s);
    Vell_OpenRelatedFile(stored, QString());
    // value(0) gives an empty string when no message came, so the comparison fails normally where
    // at(0) would be out of range.
    QCOMPARE(m_desk.messageTexts().value(0),
             filledIn(Oxal_Texts.missingFile.declaredFolderMissing, {u"/srv/tavrion/old-documents/"_s})
                 + Oxal_Texts.missingFile.synonymChoicesExplanation);
    QCOMPARE(seen.folders, QStringList{documents});
    QCOMPARE(m_desk.opened, QStringList{documents + u"/Α-103-2026 Σημειώσεις.txt"_s});
}

void TestOpenRelatedFile::searchLogsItsCourseOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("log");
    QTest::newRow("asked") << true;
    QTest::newRow("not asked") << false;
}

void TestOpenRelatedFile::searchLogsItsCourseOnlyWhenAsked()
{
    QFETCH(bool, log);
    declareBoth();
    const QString logFile = m_desk.folder(u"fails.log"_s);
    // Without this, the text logged by the "asked" row would still be there for the "not asked"
    // row, which expects none of it.
    QFile::remove(logFile);
    m_desk.desk().info.FilesInfo->FailsLogFName = logFile;
    // Although a.pdf is in both folders, the search called with just these two arguments returns
    // the first one only, whether or not it logs.
    QCOMPARE(Vell_FindInDeclaredPaths(u"a.pdf"_s, log), QStringList{m_desk.folder(u"one"_s)});
    QFile written(logFile);
    // A log that was never created fails to open and counts as empty text. Comparing each
    // contains() with `log` then checks both rows: the words must be present when asked for and
    // absent otherwise.
    const QString text = written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
    QCOMPARE(text.contains(u"Αναζήτηση"_s), log);
    QCOMPARE(text.contains(m_desk.desk().info.PathsList.join(u';')), log);
    QCOMPARE(text.contains(u"Φάκελος"_s), log);
}

// Supplies main and runs the test slots. The .moc file has to be included after the class because
// a Q_OBJECT class declared in a .cpp file has no header for its generated code to include.
QTEST_MAIN(TestOpenRelatedFile)
#include "tst_OpenRelatedFile.moc"
