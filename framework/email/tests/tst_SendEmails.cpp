// The base window for sending one text to many and the e-mail settings
// dialog, on the offscreen platform: the dialog shows and applies a job's
// values (trimmed, the priority as the item's object minus 2) or leaves them
// on Esc; the window keeps its choices, files and texts per user; the
// preview shows plain text with its line breaks and answers no resource
// outside its letter's folder; the attachment buttons.

#include <Oxal_ApplLib.h>
#include <Oxal_EmailLib.h>
#include <Oxal_EmailPreview.h>
#include <Oxal_EmailSettings.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_SendEmails.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_BitBtn.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Tavrion_WindowDriver.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The section name and the local ini flag are set before Init_Form, so they are in place when the
// form initialises. The pair 99001 and 0 is how discardSendWindow finds the window again, so the
// two functions have to use the same numbers.
TOxalSendEmailF *sendWindow()
{
    auto *window = TOxalFormF::CreateSDI<TOxalSendEmailF>(99001, 0, false);
    window->IniSection = u"SendEmails"_s;
    window->bool_LocalIni = true;
    window->Init_Form();
    return window;
}

// Deleting a null pointer does nothing, so cleanup can call this whether or not the test opened a
// window.
void discardSendWindow()
{
    delete Find_WindowForm(99001, 0);
}

// QVERIFY returns from this helper alone; the test is marked as failed but runs on in its caller.
// The file is closed, and so written out, when the local QFile goes out of scope.
void writeText(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// All tests share one application info and one temporary home, set up once, while the settings
// file, the message recorder and the window are renewed for each test or data row. A test may
// therefore rely on missing settings and on a message count that starts at 0.
class TestSendEmails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void dialogAppliesTrimmedValues_data();
    void dialogAppliesTrimmedValues();
    void dialogEscLeavesTheJob();
    void choicesAndTextsKeptPerUser();
    void emptySettingsGiveTheDefaults();
    void plainPreviewKeepsLineBreaks();
    void previewAnswersOnlyItsFolder_data();
    void previewAnswersOnlyItsFolder();
    void attachmentButtons();

private:
    TOxal_ApplInfo m_info;
    QTemporaryDir m_home;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestSendEmails::initTestCase()
{
    Oxal_InitFrameworkTexts();
    m_info.Init_Info();
    // The path ends in a slash because file names are appended to it directly, as in Private_Path
    // + "EmailAsciiText.txt". The temporary directory exists already, but its Private folder has
    // to be made.
    m_info.FilesInfo->Private_Path = m_home.filePath(u"Private/"_s);
    m_info.FilesInfo->Local_IniFName = m_home.filePath(u"User_tavrion.ini"_s);
    QDir().mkpath(m_info.FilesInfo->Private_Path);
    // The global pointer is set after the paths are filled in, and to a member, so that it stays
    // valid for all the tests.
    Appl_Info = &m_info;
}

void TestSendEmails::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Without this the choices saved by one test would be read by the next, and the check of the
    // defaults would depend on the order of the tests. Text files in the private folder are not
    // removed here.
    QFile::remove(m_info.FilesInfo->Local_IniFName);
}

// The window goes first, so the recorder is still in place for any message raised while it is
// being destroyed.
void TestSendEmails::cleanup()
{
    discardSendWindow();
    m_messages.reset();
}

// The list holds the priorities -2 to 2 as objects 0 to 4, so choosing item 4 gives 4 - 2 = 2 and
// item 1 gives 1 - 2 = -1. In the other direction a job with -2 has to show object 0. The rows
// cover both ends and a value between.
void TestSendEmails::dialogAppliesTrimmedValues_data()
{
    QTest::addColumn<int>("shownPriority");
    QTest::addColumn<int>("chosenItem");
    QTest::addColumn<int>("priority");
    QTest::newRow("very low shown, very high chosen") << -2 << 4 << 2;
    QTest::newRow("normal shown, low chosen") << 0 << 1 << -1;
    QTest::newRow("very high shown, very low chosen") << 2 << 0 << -2;
}

void TestSendEmails::dialogAppliesTrimmedValues()
{
    QFETCH(int, shownPriority);
    QFETCH(int, chosenItem);
    QFETCH(int, priority);
    TOxalEmailInfo job;
    job.Host = u"smtp.office.gr"_s;
    job.Port = 587;
    job.BlockSize = 15;
    job.Priority = shownPriority;
    job.AskReadConf = true;
    job.WeWantTLS = true;
    TOxalSendEmailF *window = sendWindow();
    bool shownRight = false;
    bool applyAtStart = true;
    TTestWindowDriver::answer<TEmailSettF>(TEmailSettF::WindowKind, [&](TEmailSettF *dialog) {
        // The checks are gathered into one flag, because a QCOMPARE in the handler would leave the
        // handler and not the test. shownRight starts as false and applyAtStart as true, so both
        // checks fail if the dialog never opens.
        shownRight = dialog->HostEd->text() == job.Host && dialog->PortEd->value() == 587
                     && dialog->BlockSizeEd->value() == 15 && dialog->AskReadConfOn->isChecked()
                     && dialog->PriorityCB->ObjSelectedAsInt() == shownPriority + 2
                     && dialog->UserPasswEd->echoMode() == QLineEdit::Password
                     && dialog->BasCaption() == u"Ρυθμίσεις Email"_s && dialog->HelpContext == 1000001;
        applyAtStart = dialog->DoApplyL->isEnabled();
        // Apply is disabled until something has been changed. The typed text has to enable it
        // before the click further down, since a disabled button ignores the mouse.
        TTestWindowDriver::typeText(dialog->OurSendNameEd, u"  Γραφείο Δημητρίου  "_s);
        dialog->UserPasswEd->setText(u" μυστικό "_s);
        dialog->SendEmailTestEd->setText(u" dokimi@example.com "_s);
        dialog->PriorityCB->setCurrentIndex(chosenItem);
        dialog->WeWantTLSOn->setChecked(false);
        QTest::mouseClick(dialog->DoApplyL, Qt::LeftButton);
        return false;
    });
    QVERIFY(window->Edit_EmailSettings(job, u"Ρυθμίσεις Email"_s));
    QVERIFY(shownRight);
    QVERIFY(!applyAtStart);
    // Blanks are cut at both ends while the one inside the name stays. The password is trimmed in
    // the same way, so one that begins or ends with a blank can't be entered here.
    QCOMPARE(job.OurSendName, u"Γραφείο Δημητρίου"_s);
    QCOMPARE(job.Password, u"μυστικό"_s);
    QCOMPARE(job.SendEmailTest, u"dokimi@example.com"_s);
    QCOMPARE(job.Priority, priority);
    QCOMPARE(job.WeWantTLS, false);
    QCOMPARE(job.Host, u"smtp.office.gr"_s);
}

void TestSendEmails::dialogEscLeavesTheJob()
{
    TOxalEmailInfo job;
    job.Host = u"smtp.office.gr"_s;
    TOxalSendEmailF *window = sendWindow();
    QString caption;
    TTestWindowDriver::answer<TEmailSettF>(TEmailSettF::WindowKind, [&caption](TEmailSettF *dialog) {
        caption = dialog->BasCaption();
        // A real edit is made before Esc, so the unchanged host proves that the dialog works on
        // its own fields and writes to the job on Apply. The edit is dropped without a question,
        // as the message count of 0 shows.
        TTestWindowDriver::typeText(dialog->HostEd, u"x"_s);
        QTest::keyClick(dialog->HostEd, Qt::Key_Escape);
        return false;
    });
    // An empty caption makes the dialog use its default title, which the next line checks.
    QVERIFY(!window->Edit_EmailSettings(job, QString()));
    QCOMPARE(caption, u"Ρυθμίσεις Αποστολής Email"_s);
    QCOMPARE(job.Host, u"smtp.office.gr"_s);
    QCOMPARE(m_messages->count(), 0);
}

void TestSendEmails::choicesAndTextsKeptPerUser()
{
    QTemporaryDir letters;
    const QString html = letters.filePath(u"Ενημέρωση.html"_s);
    writeText(html, "<p>Καλημέρα</p>");
    TOxalSendEmailF *first = sendWindow();
    // The values differ from the defaults on purpose: 1, 2 and 2 here, against 2, 3 and 1 when
    // there are no settings. A window that loaded nothing could not pass the checks below.
    first->BlockCB->SelectByObjAsInt(1, false);
    first->BlockKindCB->SelectByObjAsInt(2, false);
    first->TextCB->SelectByObjAsInt(2, false);
    first->SubjectEd->setText(u"Ενημέρωση πελατών"_s);
    first->Textmemo->setPlainText(u"Αγαπητέ πελάτη,\nσας ενημερώνουμε."_s);
    first->Load_HTMLFiles(html);
    first->LB->ListBox()->addItems({u"/tmp/Αγωγή.pdf"_s, u"/tmp/Εξώδικο.pdf"_s});
    first->Save2LocalIni();
    QVERIFY(QFile::exists(m_info.FilesInfo->Private_Path + u"EmailAsciiText.txt"_s));
    // The first window has to be gone before the second is made, since both use the same pair of
    // numbers. What the second one shows can then come only from the saved files.
    discardSendWindow();

    TOxalSendEmailF *second = sendWindow();
    second->LoadFromLocalIni();
    QCOMPARE(second->BlockCB->ObjSelectedAsInt(), 1);
    QCOMPARE(second->BlockKindCB->ObjSelectedAsInt(), 2);
    // The block kind is restored even though its box is disabled while BlockCB stands at 1. With
    // the default of 2 the box is enabled.
    QVERIFY(!second->BlockKindCB->isEnabled());
    QCOMPARE(second->TextCB->ObjSelectedAsInt(), 2);
    QCOMPARE(second->SubjectEd->text(), u"Ενημέρωση πελατών"_s);
    QCOMPARE(second->Textmemo->toPlainText(), u"Αγαπητέ πελάτη,\nσας ενημερώνουμε."_s);
    QCOMPARE(second->LoadedHTMLFN, html);
    QCOMPARE(second->HTMLMemo->toPlainText(), u"<p>Καλημέρα</p>"_s);
    QCOMPARE(second->LB->ListBox()->count(), 2);
    QCOMPARE(second->LB->ListBox()->item(1)->text(), u"/tmp/Εξώδικο.pdf"_s);

    // A missing file leaves its memo empty.
    QFile::remove(html);
    // Both texts are read from their files on loading: the plain one from the private folder, the
    // HTML one from the path that was remembered. Loading again into the filled window has to
    // empty the memos and not leave the earlier text standing.
    QFile::remove(m_info.FilesInfo->Private_Path + u"EmailAsciiText.txt"_s);
    second->LoadFromLocalIni();
    QCOMPARE(second->Textmemo->toPlainText(), QString());
    QCOMPARE(second->HTMLMemo->toPlainText(), QString());
}

void TestSendEmails::emptySettingsGiveTheDefaults()
{
    TOxalSendEmailF *window = sendWindow();
    QVERIFY(!window->DoBreakL->isVisible() && !window->DoBreakL->isEnabled());
    QVERIFY(!window->DoSaveL->isVisible() && !window->DoSaveL->isEnabled());
    QVERIFY(!window->DoSend2OL->isEnabled());
    QCOMPARE(window->TextCB->itemText(0), u"Απλό Κείμενο"_s);
    // init has removed the settings file, so this load finds nothing and has to supply the
    // defaults itself.
    window->LoadFromLocalIni();
    QCOMPARE(window->BlockKindCB->ObjSelectedAsInt(), 3);
    QCOMPARE(window->BlockCB->ObjSelectedAsInt(), 2);
    QVERIFY(window->BlockKindCB->isEnabled());
    QCOMPARE(window->TextCB->ObjSelectedAsInt(), 1);
    // ASCIITextFN is a bare file name; PlainTextFileName puts the private folder in front of it.
    window->ASCIITextFN = u"Κείμενο Πελατών.txt"_s;
    QCOMPARE(window->PlainTextFileName(), m_info.FilesInfo->Private_Path + u"Κείμενο Πελατών.txt"_s);
}

void TestSendEmails::plainPreviewKeepsLineBreaks()
{
    TOxalSendEmailF *window = sendWindow();
    window->Textmemo->setPlainText(u"Πρώτη γραμμή\nΔεύτερη γραμμή"_s);
    window->TextCB->SelectByObjAsInt(2, false);
    // After value 2, plain text, the change handler is called by hand; for value 1, HTML, the
    // selection alone has to refresh the preview.
    window->TextCBChange();
    // U+2028 is the line separator QTextDocument uses for a break within a paragraph; a new
    // paragraph would give U+2029. toRawText keeps that difference, whereas toPlainText turns both
    // into a newline.
    QCOMPARE(window->HV1->document()->toRawText(), u"Πρώτη γραμμή\u2028Δεύτερη γραμμή"_s);
    window->HTMLMemo->setPlainText(u"<p>Επιστολή</p>"_s);
    window->TextCB->SelectByObjAsInt(1, false);
    QCOMPARE(window->HV1->document()->toPlainText(), u"Επιστολή"_s);
}

void TestSendEmails::previewAnswersOnlyItsFolder_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("answered");
    QTest::newRow("a picture beside the letter") << u"logo.png"_s << true;
    QTest::newRow("a picture in a subfolder") << u"images/logo.png"_s << true;
    QTest::newRow("a file above the folder") << u"../secret.txt"_s << false;
    // ABS: is a marker of this test, not a URL scheme. The temporary folder's path is known only
    // at run time, so the row gives the part below it and the test builds the absolute file URL.
    QTest::newRow("the same file by its absolute path") << u"ABS:../secret.txt"_s << false;
    QTest::newRow("a web address") << u"http://127.0.0.1:9/track.png"_s << false;
    QTest::newRow("a host without scheme") << u"//127.0.0.1/track.png"_s << false;
}

void TestSendEmails::previewAnswersOnlyItsFolder()
{
    QFETCH(QString, source);
    QFETCH(bool, answered);
    QTemporaryDir root;
    QDir().mkpath(root.filePath(u"letter/images"_s));
    // The files really exist, the secret one included, so a refusal can't be explained by a
    // missing file. Their content is no real picture, which is enough because only the validity of
    // the answer is checked.
    writeText(root.filePath(u"letter/logo.png"_s), "PNG");
    writeText(root.filePath(u"letter/images/logo.png"_s), "PNG");
    writeText(root.filePath(u"secret.txt"_s), "secret");
    TOxalEmailPreview preview;
    preview.SetLetterFolder(root.filePath(u"letter"_s));
    const QUrl url = source.startsWith(u"ABS:"_s)
                         ? QUrl::fromLocalFile(QDir(root.filePath(u"letter"_s)).filePath(source.mid(4)))
                         : QUrl(source);
    const QVariant resource = preview.loadResource(QTextDocument::ImageResource, url);
    QCOMPARE(resource.isValid(), answered);
}

void TestSendEmails::attachmentButtons()
{
    TOxalSendEmailF *window = sendWindow();
    QString filter;
    // The runner replaces the file dialog: it notes the filter, supplies a file name and returns
    // true as if the user had confirmed. The earlier runner is kept so that it can be put back.
    const TOxalFileDialogRunner previous = Oxal_SetFileDialogRunner([&filter](TOxalFileDialog &dialog, QWidget *) {
        filter = dialog.Filter;
        dialog.FileName = u"/tmp/Αγωγή Κωνσταντίνου.pdf"_s;
        return true;
    });
    QTest::mouseClick(window->LB->BtnAdd(), Qt::LeftButton);
    // The same file is added a second time and gives a second entry; the list doesn't drop
    // duplicates.
    QTest::mouseClick(window->LB->BtnAdd(), Qt::LeftButton);
    // Put back before the first comparison, because a failing QCOMPARE returns at once and the
    // runner holds a reference to the local filter.
    Oxal_SetFileDialogRunner(previous);
    QCOMPARE(filter, u"Όλα τα Αρχεία|*.*"_s);
    QCOMPARE(window->LB->ListBox()->count(), 2);
    // The remove button works on the current row, so one has to be set first. It takes away that
    // single entry, and the other one with the same name remains.
    window->LB->ListBox()->setCurrentRow(0);
    QTest::mouseClick(window->LB->BtnRem(), Qt::LeftButton);
    QCOMPARE(window->LB->ListBox()->count(), 1);
    QTest::mouseClick(window->LB->BtnRemAll(), Qt::LeftButton);
    QCOMPARE(window->LB->ListBox()->count(), 0);
}

QTEST_MAIN(TestSendEmails)
#include "tst_SendEmails.moc"
