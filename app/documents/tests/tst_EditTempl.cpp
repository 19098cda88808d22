// The template catalogue editor on the offscreen platform, opened from a
// print window of the test office: one editor at a time, the question before
// unsaved text is left, the catalogue stored as typed, a catalogue that
// cannot be read, and the print window's lists after the reload message.

#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <Vell_DocumentsKinds.h>
#include <Vell_EditTempl.h>
#include <Vell_MarginTextEdit.h>
#include <Vell_PrExF.h>
#include <Vell_PrExTemplGrid.h>
#include <Vell_SetupDocuments.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An ini section with one line per template, its name before the equals sign and its description
// after it. The texts are kept as bytes because the tests compare files and editor contents
// exactly, including the final line break.
const QByteArray WordCatalogueText = "[Templates]\nWU0401_LIST=Κατάλογος ενεργειών\n";
const QByteArray ExcelCatalogueText = "[Templates]\nEU0401_SHEET=Φύλλο ενεργειών\n";

// A print window of one kind with the Word and Excel pages, as the
// derived print windows open.
class TCataloguePrintWindow : public TVell_PrExF
{
public:
    TCataloguePrintWindow()
    {
        // Set ahead of Init_Form, so that the form is built with the flag already in place.
        HasXReport = true;
        Init_Form();
        // The number in brackets is the one in the template names of the catalogues above,
        // WU0401_LIST and EU0401_SHEET. LBClick is called by hand, as adding an item is no click.
        LB->addItem(u"[0401] - Τυπική Εκτύπωση Ενεργειών (Εξέλιξης & Λοιπών)"_s);
        LBClick();
    }
};

// Makes the folder first, since opening a file for writing doesn't create one. A QVERIFY that
// fails here marks the test as failed but leaves just this helper, so the calling test still goes
// on.
void writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that is missing or can't be opened gives empty bytes, the same as an empty file.
QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Works on catalogue files in one temporary folder that lives for the whole run; init rewrites
// both files before each test. The tests reach the editor through the buttons of a print window,
// mostly by openEditor, then compare its text, its current tab and the file on disk. Questions and
// errors land in the message recorder, where answers must be queued before the step that asks.
class TestEditTempl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void secondOpeningBringsTheOpenEditor();
    void tabChangeAsksBeforeDroppingEdits();
    void storingWritesTheTextAsTyped();
    void unreadableCatalogueKeepsTheText();
    void missingCatalogueIsMadeWhenStored_data();
    void missingCatalogueIsMadeWhenStored();
    void printWindowShowsTheNewDescription();

private:
    TOxalEditTemplF *openEditor(int catalogue);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
};

void TestEditTempl::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 900));
    Vell_SetupDocuments(*m_desk->info.Registry);
}

void TestEditTempl::cleanupTestCase()
{
    m_desk.reset();
}

void TestEditTempl::init()
{
    m_messages = std::make_unique<TOxalMessageRecorder>();
    TFiles_Info &files = *Appl_Info->FilesInfo;
    // The paths come before the first use of Vell_TemplateCatalogue, whose result lies under them;
    // the storing test finds the Excel one at TemplatesXLS/UserDefined/UserTemplxls.ini.
    files.RtfTempl_Path = m_dir.filePath(u"TemplatesRtf/"_s);
    files.XLSTempl_Path = m_dir.filePath(u"TemplatesXLS/"_s);
    // Reset each time, because one data row of the missing-catalogue test sets a user's folder.
    files.Templ_UserSubFolder = QString();
    files.NeedsTemplRTFFolders = true;
    files.NeedsTemplXLSFolders = true;
    writeBytes(Vell_TemplateCatalogue(TOxalEditTemplF::WordCatalogue), WordCatalogueText);
    writeBytes(Vell_TemplateCatalogue(TOxalEditTemplF::ExcelCatalogue), ExcelCatalogueText);
}

void TestEditTempl::cleanup()
{
    // At most one editor can be open, so discarding one window is enough.
    Test_DiscardWindowOfKind(VellKind_EditTempl);
    // The folder the unreadable-catalogue case leaves in the catalogue's place.
    QDir(Vell_TemplateCatalogue(TOxalEditTemplF::ExcelCatalogue)).removeRecursively();
    m_messages.reset();
}

// Through the description buttons of a print window, as the user opens it.
TOxalEditTemplF *TestEditTempl::openEditor(int catalogue)
{
    // A local print window, gone when this method returns. The editor is looked up under the
    // desk's main window and outlives it.
    TCataloguePrintWindow window;
    (catalogue == TOxalEditTemplF::ExcelCatalogue ? window.TemplExEditB : window.TemplEditB2)->click();
    // A negative slot means that no editor is open; callers then get null, which they check.
    const int slot = FindOpenWindow(VellKind_EditTempl, 0);
    return slot < 0 ? nullptr : m_desk->main->findChild<TOxalEditTemplF *>();
}

void TestEditTempl::secondOpeningBringsTheOpenEditor()
{
    TOxalEditTemplF *editor = openEditor(TOxalEditTemplF::WordCatalogue);
    QVERIFY(editor);
    QCOMPARE(editor->BasCaption(), u"Επεξεργασία Περιγραφής Προτύπων"_s);
    QCOMPARE(editor->IniSection, u"TEMPLATE_EDIT"_s);
    QCOMPARE(editor->PM1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(editor->PM1->MarginColumn(), 70);
    QCOMPARE(editor->PM1->toPlainText().toUtf8(), WordCatalogueText);
    QCOMPARE(editor->SB->SimpleText(), u"   "_s + Vell_TemplateCatalogue(TOxalEditTemplF::WordCatalogue));
    // The store button stays hidden until the text is edited, so its visibility serves the tests
    // as the sign of unsaved changes.
    QVERIFY(editor->OkB->isHidden());
    // Asks for the Excel catalogue while the Word one is open. The same editor must come back,
    // still on the Word tab and with its text, not switched over.
    QCOMPARE(openEditor(TOxalEditTemplF::ExcelCatalogue), editor);
    QCOMPARE(m_desk->main->findChildren<TOxalEditTemplF *>().size(), 1);
    QCOMPARE(editor->TB->currentIndex(), TOxalEditTemplF::WordCatalogue);
    QCOMPARE(editor->PM1->toPlainText().toUtf8(), WordCatalogueText);
}

void TestEditTempl::tabChangeAsksBeforeDroppingEdits()
{
    TOxalEditTemplF *editor = openEditor(TOxalEditTemplF::WordCatalogue);
    QVERIFY(editor);
    editor->PM1->appendPlainText(u"WU0401_NEW=Νέο"_s);
    QVERIFY(!editor->OkB->isHidden());
    const QString edited = editor->PM1->toPlainText();
    // Answers count from 1, so with Yes and Cancel 2 is Cancel: the tab must return to Word and
    // the edited text stay.
    m_messages->queueAnswer(2);
    editor->TB->setCurrentIndex(TOxalEditTemplF::ExcelCatalogue);
    QCOMPARE(m_messages->last().text,
             u"Πιθανόν έχετε προβεί σε αλλαγές!\rΑν κλείσετε το παράθυρο δεν θα καταγραφούν!"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{OxalCap_Yes, OxalCap_Cancel}));
    QCOMPARE(editor->TB->currentIndex(), TOxalEditTemplF::WordCatalogue);
    QCOMPARE(editor->PM1->toPlainText(), edited);
    // The answer Yes gives the edits up; the Excel catalogue is loaded and the store button hides
    // again.
    m_messages->queueAnswer(1);
    editor->TB->setCurrentIndex(TOxalEditTemplF::ExcelCatalogue);
    QCOMPARE(editor->TB->currentIndex(), TOxalEditTemplF::ExcelCatalogue);
    QCOMPARE(editor->PM1->toPlainText().toUtf8(), ExcelCatalogueText);
    QVERIFY(editor->OkB->isHidden());
    // Without edits the tab changes at once.
    const int asked = m_messages->count();
    editor->TB->setCurrentIndex(TOxalEditTemplF::WordCatalogue);
    // An unchanged message count shows that no question was asked.
    QCOMPARE(m_messages->count(), asked);
    QCOMPARE(editor->PM1->toPlainText().toUtf8(), WordCatalogueText);
}

void TestEditTempl::storingWritesTheTextAsTyped()
{
    TOxalEditTemplF *editor = openEditor(TOxalEditTemplF::ExcelCatalogue);
    QVERIFY(editor);
    // Not ini syntax: it is stored all the same.
    const QString typed = u"[Templates]\nEU0401_SHEET=Φύλλο με νέα περιγραφή\nχωρίς ίσον  \n"_s;
    // The last line has no equals sign and ends in two spaces. Both must reach the file, so the
    // text has to be written whole and not taken apart into keys.
    editor->PM1->setPlainText(typed);
    QTest::mouseClick(editor->OkB, Qt::LeftButton);
    // Read by its spelled-out path rather than through Vell_TemplateCatalogue, which also pins
    // down where the catalogue lies.
    QCOMPARE(readBytes(m_dir.filePath(u"TemplatesXLS/UserDefined/UserTemplxls.ini"_s)), typed.toUtf8());
    QVERIFY(editor->OkB->isHidden());
    QVERIFY(!editor->is_changed);
}

void TestEditTempl::unreadableCatalogueKeepsTheText()
{
    TOxalEditTemplF *editor = openEditor(TOxalEditTemplF::WordCatalogue);
    QVERIFY(editor);
    // A folder in the catalogue's place: there, but not readable as a file.
    QFile::remove(Vell_TemplateCatalogue(TOxalEditTemplF::ExcelCatalogue));
    // The file had to be removed first, as a folder can't be made under a name that a file holds.
    QVERIFY(QDir().mkpath(Vell_TemplateCatalogue(TOxalEditTemplF::ExcelCatalogue)));
    // Called directly first, to see the failure without the tab's part in it: a message names the
    // file, while the text and the file name stay those of the Word catalogue.
    QVERIFY(!editor->Load_Ini(TOxalEditTemplF::ExcelCatalogue));
    QVERIFY(m_messages->last().text.contains(u"UserTemplxls.ini"_s));
    QCOMPARE(editor->PM1->toPlainText().toUtf8(), WordCatalogueText);
    QCOMPARE(editor->ifile, Vell_TemplateCatalogue(TOxalEditTemplF::WordCatalogue));
    // Through the tab the tab goes back to the loaded catalogue.
    editor->TB->setCurrentIndex(TOxalEditTemplF::ExcelCatalogue);
    QCOMPARE(editor->TB->currentIndex(), TOxalEditTemplF::WordCatalogue);
}

void TestEditTempl::missingCatalogueIsMadeWhenStored_data()
{
    QTest::addColumn<QString>("userFolder");
    QTest::newRow("the office's catalogue") << QString();
    QTest::newRow("in a user's own folder, not made yet") << u"maria"_s;
}

void TestEditTempl::missingCatalogueIsMadeWhenStored()
{
    QFETCH(QString, userFolder);
    // Set before any path is asked for, since the catalogue's place may depend on it.
    Appl_Info->FilesInfo->Templ_UserSubFolder = userFolder;
    const QString excel = Vell_TemplateCatalogue(TOxalEditTemplF::ExcelCatalogue);
    QFile::remove(excel);
    // Written again because init wrote it without a user's folder; for the second data row the
    // path can be another one.
    writeBytes(Vell_TemplateCatalogue(TOxalEditTemplF::WordCatalogue), WordCatalogueText);
    TOxalEditTemplF *editor = openEditor(TOxalEditTemplF::WordCatalogue);
    QVERIFY(editor);
    editor->show();
    // The clicks below are aimed at positions on the tab bar, so the window has to be on screen
    // and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QTest::mouseClick(editor->TB, Qt::LeftButton, {}, editor->TB->tabRect(TOxalEditTemplF::ExcelCatalogue).center());
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->count() > 0, 60000);
    QVERIFY2(m_messages->last().text.contains(u"UserTemplxls.ini"_s), qPrintable(m_messages->last().text));
    // Unlike an unreadable catalogue, a missing one lets the tab change: the message names the
    // file, and the editor goes on with an empty text under the new path.
    QCOMPARE(editor->TB->currentIndex(), TOxalEditTemplF::ExcelCatalogue);
    QCOMPARE(editor->PM1->toPlainText(), QString());
    QCOMPARE(editor->ifile, excel);
    QCOMPARE(editor->SB->SimpleText(), u"   "_s + excel);
    editor->PM1->setFocus();
    TTestWindowDriver::typeText(editor->PM1, u"[Templates]"_s);
    QTest::keyClick(editor->PM1, Qt::Key_Return);
    TTestWindowDriver::typeText(editor->PM1, u"EU0401_SHEET=Φύλλο ενεργειών"_s);
    // Waits for the typing to show the store button, as a click before that would go to a hidden
    // button.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->OkB->isHidden(), 60000);
    QTest::mouseClick(editor->OkB, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor->OkB->isHidden(), 60000);
    // No line break at the end, because none was typed after the last line. For the user's own
    // folder this also shows that storing made the folder.
    QCOMPARE(QString::fromUtf8(readBytes(excel)), u"[Templates]\nEU0401_SHEET=Φύλλο ενεργειών"_s);
}

void TestEditTempl::printWindowShowsTheNewDescription()
{
    // The file's base name is the key in the Excel catalogue, which is how the grid's row gets its
    // description.
    const QString sheet = m_dir.filePath(u"TemplatesXLS/UserDefined/EU0401_SHEET.xlsx"_s);
    TOxalWorkbook book;
    book.sheets << TOxalWorkbookSheet{};
    book.sheets.first().name = u"Φύλλο"_s;
    QString error;
    QVERIFY2(Oxal_WriteWorkbookXlsx(book, sheet, error), qPrintable(error));
    // Needed after the sheet is written and before the print window opens, so that the templates
    // in memory include the new file.
    m_desk->globals->Load_Templ_IntoMem();
    TCataloguePrintWindow window;
    // The demo office's lawyers hold the right to edit the descriptions.
    QVERIFY(!window.TemplExEditB->isHidden());
    QCOMPARE(window.ExTemplLB->rowCount(), 1);
    QCOMPARE(window.ExTemplLB->displayText(0, TVell_PrExTemplGrid::NameColumn), u"EU0401_SHEET"_s);
    QCOMPARE(window.ExTemplLB->displayText(0, TVell_PrExTemplGrid::DescrColumn), u"Φύλλο ενεργειών"_s);
    // This print window stays open beside the editor, unlike the one in openEditor, since its list
    // has to change afterwards.
    window.TemplExEditB->click();
    auto *editor = m_desk->main->findChild<TOxalEditTemplF *>();
    QVERIFY(editor);
    editor->PM1->setPlainText(u"[Templates]\nEU0401_SHEET=Φύλλο ανά υπόθεση\n"_s);
    editor->OkBClick();
    // The store changes the file; this brings the new description into memory. It must precede the
    // message, on which the window fills its list again.
    m_desk->globals->Load_Templ_IntoMem();
    bool handled = false;
    // Delivered by hand instead of waiting for a real notice; handled must come back true.
    window.DoAcceptMsg(TVell_PrExF::HelpTablesReloadedMessage, 0, handled);
    QVERIFY(handled);
    QCOMPARE(window.ExTemplLB->displayText(0, TVell_PrExTemplGrid::NameColumn), u"EU0401_SHEET"_s);
    QCOMPARE(window.ExTemplLB->displayText(0, TVell_PrExTemplGrid::DescrColumn), u"Φύλλο ανά υπόθεση"_s);
    // The temporary folder serves the whole run, so the sheet is taken out again.
    QFile::remove(sheet);
}

QTEST_MAIN(TestEditTempl)
#include "tst_EditTempl.moc"
