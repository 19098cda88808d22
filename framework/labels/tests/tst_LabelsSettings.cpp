// The settings window of a label sheet.

#include "FormsTestEnv.h"
#include "LabelsTestSupport.h"

#include <Oxal_FileDialogs.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LabelsLib.h>
#include <Oxal_LabelsSettings.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Answers every file dialog with one file and keeps what it was asked.
class TDialogAnswer
{
public:
    // Puts its own runner in place of the current one for as long as the object lives. The runner
    // holds this pointer, so the object must stay where it is; the file name is held as a copy.
    explicit TDialogAnswer(const QString &file)
    {
        m_previous = Oxal_SetFileDialogRunner([this, file](TOxalFileDialog &dialog, QWidget *) {
            // Copied before the file name is filled in, so it shows the dialog just as the window
            // asked for it.
            asked = dialog;
            dialog.FileName = file;
            // Reports the dialog as accepted, so the window goes on with the file.
            return true;
        });
    }
    // Puts the earlier runner back; answers that are nested have to end in reverse order for that
    // to hold.
    ~TDialogAnswer() { Oxal_SetFileDialogRunner(m_previous); }
    TOxalFileDialog asked;

private:
    TOxalFileDialogRunner m_previous;
};

} // namespace

// Drives the settings window through its editors and actions and checks the label settings behind
// it. init() gives each test, and each data row, a new environment, a prepared run and owner
// settings; openWindow() then shows a window that works on m_run->labels itself, not on a copy.
// Get_Settings() moves the editors into LData, saving, updating or loading makes that state the
// stored one, and closing goes back to what was last stored.
class TestLabelsSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void openingFillsTheEditors();
    void groupsFollowTheTemplate_data();
    void groupsFollowTheTemplate();
    void closingDropsWhatWasNotStored_data();
    void closingDropsWhatWasNotStored();
    void saveAsWritesTheChosenFile();
    void updateWritesTheCurrentFile();
    void loadFillsTheEditorsFromTheChosenFile();
    void refusedEditors_data();
    void refusedEditors();
    void readySizes_data();
    void readySizes();
    void testPreviewShowsOneSheet();
    void placeIsKeptInTheOwnersSettings();
    void showRunsModallyAndDropsChanges();

private:
    TOxalLabelsSettF *openWindow();

    std::unique_ptr<TFormsTestEnv> m_env;
    std::unique_ptr<LabelsTest::TLabelRun> m_run;
    // Turns null by itself if the window is destroyed elsewhere, so cleanup() can delete it in any
    // case.
    QPointer<TOxalLabelsSettF> m_window;
};

void TestLabelsSettings::init()
{
    m_env = std::make_unique<TFormsTestEnv>();
    m_run = std::make_unique<LabelsTest::TLabelRun>(u"LabelsWithID.fr3"_s);
    TOxalLabels_Info &labels = m_run->labels;
    // The owner's ini file lies in the environment's own folder, so what a window stores about
    // itself ends with the test.
    labels.Sett_IniFileName = m_env->dir.filePath(u"Tavrion.ini"_s);
    labels.Sett_Section = u"PERSONS_LABELS"_s;
    labels.Sett_Caption = u"Ετικέτες Συναλλασομένων"_s;
    labels.Saving_Path = m_env->dir.path();
    labels.Sett_DefExt = u"lap"_s;
    labels.Set_Paths();
    // The template is loaded before any window opens, because the window shows its groups by what
    // the template holds.
    QVERIFY(m_run->prepare());
}

void TestLabelsSettings::cleanup()
{
    // The window works on the run's labels, so it goes first, and the environment with its folder
    // goes last. Deleting a null pointer is allowed, which covers tests that opened no window.
    delete m_window;
    m_run.reset();
    m_env.reset();
}

// Prepare() fills the window before it is shown. The window is kept in m_window for cleanup() to
// delete; callers must not delete it.
TOxalLabelsSettF *TestLabelsSettings::openWindow()
{
    m_window = TOxalFormF::CreateSDI<TOxalLabelsSettF>(TOxalLabelsSettF::WindowKind, 0, false, m_run->labels);
    m_window->Prepare();
    m_window->show();
    return m_window;
}

void TestLabelsSettings::openingFillsTheEditors()
{
    m_run->labels.LData.FontName = u"Καμία Τέτοια Γραμματοσειρά"_s;
    m_run->labels.Read_Settings_FromIni(m_env->dir.filePath(u"none.lap"_s));
    // The read above reset the whole record to the defaults, so the font that is not installed has
    // to be set after it.
    m_run->labels.LData.FontName = u"Καμία Τέτοια Γραμματοσειρά"_s;
    TOxalLabelsSettF *window = openWindow();
    QCOMPARE(window->BasCaption(), u"Ετικέτες Συναλλασομένων (Ορισμός)"_s);
    QCOMPARE(window->StatusBar->SimpleText(), m_run->labels.Current_INIFName);
    QCOMPARE(window->PageHEd->Value(), 29.7);
    QCOMPARE(window->SpaceColEd->Value(), 0.03);
    QCOMPARE(window->RowsEd->AsInteger(), 8);
    QCOMPARE(window->StartEd->AsInteger(), 1);
    // An unknown font selects the first entry instead of leaving the box without a choice.
    QCOMPARE(window->FontCB->currentIndex(), 0);
    QCOMPARE(window->IDPosCB->currentText(), u"Δεξιά"_s);
    QCOMPARE(window->BarCodeCB->currentText(), u"Code128A"_s);
    QCOMPARE(window->BarCodeCB->count(), 6);
    QCOMPARE(window->focusWidget(), window->PageWEd);
}

void TestLabelsSettings::groupsFollowTheTemplate_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<bool>("idShown");
    QTest::addColumn<bool>("barcodeShown");
    QTest::newRow("text only") << u"Labels.fr3"_s << false << false;
    QTest::newRow("identifier box") << u"LabelsWithID.fr3"_s << true << false;
    QTest::newRow("barcode") << u"LabelsWithBarCode.fr3"_s << false << true;
    QTest::newRow("both") << u"LabelsWithBoth.fr3"_s << true << true;
}

void TestLabelsSettings::groupsFollowTheTemplate()
{
    QFETCH(QString, templateName);
    QFETCH(bool, idShown);
    QFETCH(bool, barcodeShown);
    // init() prepared the run with another template, so the name is changed and prepare() called
    // again before the window opens.
    m_run->labels.ReportFName = LabelsTest::templateFile(templateName);
    QVERIFY(m_run->prepare());
    TOxalLabelsSettF *window = openWindow();
    // isVisible() is true for a group only while its window is shown as well, which openWindow()
    // sees to.
    QCOMPARE(window->IDGroup->isVisible(), idShown);
    QCOMPARE(window->BarCodeGroup->isVisible(), barcodeShown);
}

void TestLabelsSettings::closingDropsWhatWasNotStored_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Κλείσιμο") << false;
    QTest::newRow("Esc") << true;
}

void TestLabelsSettings::closingDropsWhatWasNotStored()
{
    QFETCH(bool, byEscape);
    const TInfoRec before = m_run->labels.LData;
    TOxalLabelsSettF *window = openWindow();
    window->TopEd->SetValue(2.5);
    // Undo fills the editors again from the settings, so the margin is back at 1.0 although
    // nothing was stored.
    window->UndoL->trigger();
    QCOMPARE(window->TopEd->Value(), 1.0);
    window->TopEd->SetValue(2.5);
    // The entries of the box stand in the order of the enum, so a position serves as its index.
    window->IDPosCB->setCurrentIndex(aiLabLeft);
    // Now the change is in LData too, but in no file; closing has to take it out again.
    QVERIFY(window->Get_Settings());
    QCOMPARE(m_run->labels.LData.TopMarg, 2.5);
    // Set by hand as a test preview would leave it, to see that closing switches it off.
    m_run->labels.Test_Display = true;
    if (byEscape)
        QTest::keyClick(window->PageWEd, Qt::Key_Escape);
    else
        window->CloseL->trigger();
    QCOMPARE(m_run->labels.LData, before);
    QVERIFY(!m_run->labels.Test_Display);
    // The modal result is checked for the close action alone.
    if (!byEscape)
        QCOMPARE(window->ModalResult, TOxalLabelsSettF::CancelResult);
}

void TestLabelsSettings::saveAsWritesTheChosenFile()
{
    const QString chosen = m_env->dir.filePath(u"Άλλες Ετικέτες.lap"_s);
    // Has to exist before the save action runs, which asks for the file at once.
    TDialogAnswer answer(chosen);
    TOxalLabelsSettF *window = openWindow();
    window->LeftEd->SetValue(1.5);
    window->SaveL->trigger();
    QCOMPARE(answer.asked.Title, u"Ετικέτες Συναλλασομένων (Αποθήκευση)"_s);
    QCOMPARE(answer.asked.InitialDir, m_env->dir.path());
    QCOMPARE(m_run->labels.Current_INIFName, chosen);
    QCOMPARE(window->StatusBar->SimpleText(), chosen);
    // Read as raw text to see the neutral decimal form, 1.5 as 1_5.
    QCOMPARE(TOxalIniFile(chosen).ReadString(u"DIMENSIONS"_s, u"LeftMargin"_s, QString()), u"1_5"_s);
    window->CloseL->trigger();
    // Saving made 1.5 the stored value, so closing keeps it.
    QCOMPARE(m_run->labels.LData.LeftMarg, 1.5);
}

void TestLabelsSettings::updateWritesTheCurrentFile()
{
    const QString current = m_env->dir.filePath(u"PersonLabels_Default.lap"_s);
    // The file does not exist yet; the read gives the defaults and makes it the current file, to
    // which the update then writes without asking for a name.
    m_run->labels.Read_Settings_FromIni(current);
    TOxalLabelsSettF *window = openWindow();
    window->ColsEd->SetAsInteger(2);
    window->SetL->trigger();
    // The fallback of 0 keeps a key that was not written apart from the expected 2.
    QCOMPARE(TOxalIniFile(current).ReadInteger(u"DIMENSIONS"_s, u"Columns"_s, 0), 2);
    QCOMPARE(m_run->labels.Current_INIFName, current);
}

void TestLabelsSettings::loadFillsTheEditorsFromTheChosenFile()
{
    const QString other = m_env->dir.filePath(u"other.lap"_s);
    // A separate run, so the settings in the file differ from those the window opens with. It
    // needs no prepare(), as no report is involved.
    LabelsTest::TLabelRun source(u"Labels.fr3"_s);
    source.labels.LData.PageW = 10.5;
    source.labels.LData.Rows = 12;
    source.labels.LData.ID_Info.Position = ailabBottom;
    source.labels.Write_Settings_ToIni(other);
    TDialogAnswer answer(other);
    TOxalLabelsSettF *window = openWindow();
    window->LoadL->trigger();
    QCOMPARE(answer.asked.Title, u"Ετικέτες Συναλλασομένων (Ανάκτηση)"_s);
    QCOMPARE(window->PageWEd->Value(), 10.5);
    QCOMPARE(window->RowsEd->AsInteger(), 12);
    QCOMPARE(window->IDPosCB->currentText(), u"Κάτω"_s);
    QCOMPARE(window->StatusBar->SimpleText(), other);
    window->CloseL->trigger();
    QCOMPARE(m_run->labels.LData.PageW, 10.5); // loaded settings count as stored
}

void TestLabelsSettings::refusedEditors_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A count of 0 is a valid number but below the smallest one allowed, while the emptied margin
    // is no number at all; the two give different messages.
    QTest::newRow("no rows") << u"RowsEd"_s << u"0"_s << u"τουλάχιστον 1"_s;
    QTest::newRow("no columns") << u"ColsEd"_s << u"0"_s << u"τουλάχιστον 1"_s;
    QTest::newRow("an emptied margin") << u"TopEd"_s << QString() << u"με αριθμούς"_s;
}

void TestLabelsSettings::refusedEditors()
{
    QFETCH(QString, editor);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString current = m_env->dir.filePath(u"refused.lap"_s);
    m_run->labels.Read_Settings_FromIni(current);
    const TInfoRec before = m_run->labels.LData;
    TOxalMessageRecorder messages;
    TOxalLabelsSettF *window = openWindow();
    // A valid change beside the refused one: it must not reach LData either, as the editors are
    // taken over all together or not at all.
    window->LeftEd->SetValue(3);
    auto *edit = window->findChild<TOxalNumEdit *>(editor);
    QVERIFY(edit);
    // Sets the raw text as typing would, since an empty editor cannot be had through a number.
    edit->setText(text);
    window->SetL->trigger();
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(message));
    // The read at the start did not create the file, so if it existed now the refused update would
    // have written it.
    QVERIFY(!QFile::exists(current));
    QCOMPARE(m_run->labels.LData, before);
}

void TestLabelsSettings::readySizes_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // The ready A4 width is 20.9 cm, a millimetre less than the 21 cm of the default settings.
    QTest::newRow("A4") << u"A4"_s << 20.9 << 29.7;
    QTest::newRow("A5") << u"A5"_s << 14.85 << 20.9;
}

void TestLabelsSettings::readySizes()
{
    QFETCH(QString, size);
    QFETCH(double, width);
    QFETCH(double, height);
    TOxalLabelsSettF *window = openWindow();
    // A width that is none of the ready sizes, so the value below must come from the menu item.
    window->PageWEd->SetValue(1);
    QAction *item = size == u"A4"_s ? window->A4Item : window->A5Item;
    QVERIFY(window->SizesB->menu()->actions().contains(item));
    // Triggering the action does its work without opening the menu.
    item->trigger();
    QCOMPARE(window->PageWEd->Value(), width);
    QCOMPARE(window->PageHEd->Value(), height);
}

void TestLabelsSettings::testPreviewShowsOneSheet()
{
    TOxalLabelsSettF *window = openWindow();
    window->StartEd->SetAsInteger(3);
    bool previewed = false;
    int pages = 0;
    // Queued before the preview opens, because the action below blocks until the preview closes;
    // the timer fires inside the preview's own event loop and ends it with reject().
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        // Read while the preview is still open, since the flag matters during that time.
        previewed = m_run->labels.Test_Display;
        pages = int(m_run->report.PreparedPages().size());
        preview->reject();
    });
    window->PreviewL->trigger();
    QVERIFY(previewed);
    // The 30 addresses need more than one sheet of 24 labels, so a single page shows that the run
    // stopped as a test sheet does.
    QCOMPARE(pages, 1);
    QCOMPARE(m_run->labels.StartLabel, 3);
    QVERIFY(m_run->report.FindObject(u"LABELAREA"_s)->visible);
}

void TestLabelsSettings::placeIsKeptInTheOwnersSettings()
{
    TOxalLabelsSettF *window = openWindow();
    window->resize(700, 480);
    // Closing stores the window's place under the owner's section, as the key WRECT.
    window->CloseL->trigger();
    const TOxalIniFile ini(m_run->labels.Sett_IniFileName);
    QVERIFY(ini.ValueExists(u"PERSONS_LABELS"_s, u"WRECT"_s));
    m_window = TOxalFormF::CreateSDI<TOxalLabelsSettF>(TOxalLabelsSettF::WindowKind, 0, false, m_run->labels);
    // Prepared but not shown: the stored width of 700 must be back before the window appears.
    m_window->Prepare();
    QCOMPARE(m_window->width(), 700);
}

void TestLabelsSettings::showRunsModallyAndDropsChanges()
{
    const TInfoRec before = m_run->labels.LData;
    QString caption;
    // Queued first, as the call below does not return until the window is closed. That call makes
    // its own window, so it is found as the active modal one and m_window stays null.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TOxalLabelsSettF *>(QApplication::activeModalWidget());
        QVERIFY(window);
        caption = window->BasCaption();
        window->PageHEd->SetValue(20);
        // Puts the height of 20 into LData, so the equality at the end shows that closing took it
        // out again.
        QVERIFY(window->Get_Settings());
        window->CloseL->trigger();
    });
    Oxal_ShowLabelsSettings(m_run->labels);
    QCOMPARE(caption, u"Ετικέτες Συναλλασομένων (Ορισμός)"_s);
    QCOMPARE(m_run->labels.LData, before);
}

QTEST_MAIN(TestLabelsSettings)
#include "tst_LabelsSettings.moc"
