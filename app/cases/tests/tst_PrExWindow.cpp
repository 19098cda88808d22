// The print window as a derived window sees it, on the offscreen platform
// against the test office: the record set it prints and the picker of
// another, the print of a report file with the common and the window's own
// variables, the stored page and printer, the English captions, and the
// workbook functions over the window's cases.

#include <Oxal_TableImage.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Report.h>
#include <Oxal_Workbook.h>
#include <Vell_ApplInfo.h>
#include <Vell_PrExF.h>
#include <Vell_PrExSelectedDelegate.h>
#include <Vell_Registry.h>
#include <Vell_ReportHooks.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The starting record set, stored with 20 records of which 12 are active. The fixed ID lets the
// setup delete a row left by an earlier run before it inserts its own.
constexpr int TwelveOfTwentySet = 99140;

// A print window of the actions: one kind, a record set, and the print of
// its rows, whose prepared report is kept instead of reaching a printer.
class TActionsPrintWindow : public TVell_PrExF
{
public:
    // The order matters: the page flags come before Init_Form, which sets up the pages, and the
    // ini section comes before the default printer is read from it. The kind is in the list before
    // LBClick, so its reports are listed when the constructor ends.
    explicit TActionsPrintWindow(int setID, bool labels = false)
    {
        Hasreport = true;
        HasXReport = true;
        HasLabels = labels;
        PrExSection = u"PREXP_TEST_ACTIONS"_s;
        Init_Form();
        IniRead_Defaultprinter();
        RecSet_InitUse(true);
        Apply_Coming_SetID(setID);
        LB->addItem(u"[0401] - Τυπική Εκτύπωση Ενεργειών (Εξέλιξης & Λοιπών)"_s);
        PrRecSet_KindS = u"1024"_s;
        LBClick();
        // The report files name this data set in their band, so the object name has to be the same
        // or the band would find no rows.
        Rows.setObjectName(u"FrEnerg"_s);
        Rows.addField(u"EN_ID"_s, TOxalFieldType::Integer);
        Rows.open();
        // A single record makes the band print once, which gives exactly three printed texts.
        Rows.append();
        Rows.fieldByName(u"EN_ID"_s).setInteger(1);
        Rows.post();
        Rows.first();
    }

    // The rows are run through the report only after the base class has accepted the click; if it
    // refuses, nothing is printed and the result is false.
    bool PrintBClick() override { return TVell_PrExF::PrintBClick() && Run_Report({&Rows}); }

    TOxalDataSet Rows;
    // These three are filled by Print_Report alone, so they stay empty when a report goes to the
    // preview.
    QString PrintedName;
    QString PrintedOn;
    QStringList PrintedTexts;

protected:
    // Answers the window's own variable and gives an invalid value for other names. The common
    // ones, such as REPORT_END, still get their values, so they are resolved outside this
    // override.
    QVariant FRepGetValue(const QString &name) override
    {
        return name == u"WINDOW_VAR"_s ? QVariant(u"Του παραθύρου"_s) : QVariant();
    }

    bool Print_Report(TOxalReport &report) override
    {
        // The pages exist only once the report has been prepared, so a failed preparation ends the
        // print before anything is recorded.
        if (!report.PrepareReport())
            return false;
        PrintedName = report.Name();
        PrintedOn = report.PrinterName();
        for (const TOxalPreparedPage &page : report.PreparedPages())
            for (const TOxalPreparedItem &item : page.items)
                PrintedTexts << item.text.trimmed();
        // The result is written to a PDF in the temporary folder, so no printer is needed, and the
        // success of that export is the success of the print.
        return report.ExportToPdf(QDir::temp().filePath(u"tavrion_prex_window.pdf"_s), u"Tavrion"_s, u"test"_s);
    }
};

void writeActionsReport(const QString &fileName, const QString &name)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString memos;
    const QStringList texts = {u"[RepIni_Section]"_s, u"[REPORT_END]"_s, u"[WINDOW_VAR]"_s};
    // Every variable gets its own memo of height 20, at 0, 20 and 40, which together fill the
    // band's height of 60.
    for (int index = 0; index < texts.size(); ++index)
        memos += uR"(<memo name="Memo%1" left="0" top="%2" width="700" height="20">%3</memo>)"_s.arg(index)
                     .arg(index * 20)
                     .arg(texts.at(index));
    // The raw string starts right at the XML declaration, because a declaration is valid only at
    // the very beginning of a document.
    file.write(uR"(<?xml version="1.0" encoding="utf-8"?>
<report name="%1"><page name="Page1">
<band kind="masterdata" name="MasterData1" dataset="FrEnerg" height="60">%2</band>
</page></report>
)"_s.arg(name, memos).toUtf8());
}

TOxalWorkbookCell workbookText(const QString &text)
{
    return TOxalWorkbookCell::ofText(text);
}

} // namespace

// One office and one desk serve all the tests, while the message recorder, the paths and the
// display language are set anew before each. A test builds a window, calls its actions directly or
// through the mouse and keyboard, and reads the window's public state. Whatever a test hooks into
// the desk has to be taken out again in cleanup, since the desk lives on.
class TestPrExWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void windowWithoutSetHasZeroEntries();
    void pickedSetBecomesTheStartingSet();
    void revertShowsTheStartingSet();
    void setHintCarriesCountsAndOwner();
    void printFillsTheChosenReport();
    void previewWhenTicked();
    void designerGetsThePrintedData();
    void chosenEntryInItsOwnColour_data();
    void chosenEntryInItsOwnColour();
    void escapeCloses();
    void storedPage_data();
    void storedPage();
    void missingPrinterLeavesNoneAndStoresEmpty();
    void englishCaptions();
    void workbookFunctions_data();
    void workbookFunctions();

private:
    void answerPicker(const TRecSet_InfoType &picked);
    QString fillWorkbook(const QString &tag, QString *error = nullptr);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
    // The file number of the demo case carried over from case 7001.
    QString m_carriedArc1;
};

void TestPrExWindow::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 900));
    m_office.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {TwelveOfTwentySet});
    // The type 1024 is the kind of set that the test window asks for. The counts 20 and 12 and the
    // time of 5 March 2026, 09:07, come back in the hint test, so they change together with it.
    m_office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT, RST_WHEN) values (?, 'Ενέργειες μήνα', 1024, ?, ?, 1, 20, 12, "
                     "'2026-03-05 09:07:00')"_s,
                     {TwelveOfTwentySet, User_Info->User_id, User_Info->User_id});
    const QList<QVariantList> carried =
        m_office.query(u"select first 1 YP_ID, YP_ARC1 from T_YPOTHES where YP_ARC1 is not null order by YP_ID"_s).rows;
    // Without a case that has a file number the following first() would fail, so the setup stops
    // here.
    QVERIFY(!carried.isEmpty());
    m_carriedArc1 = carried.first().at(1).toString();
    // The link to the earlier case is stored as its negative ID: -7001 ties this case to 7001, and
    // the workbook function is later expected to find the file number from 7001.
    m_office.execute(u"update T_YPOTHES set YP_NEWCORVANECASE_ID = -7001 where YP_ID = ?"_s, {carried.first().at(0)});
    const QString reports = m_dir.path() + u"/Reports/"_s;
    QVERIFY(QDir().mkpath(reports));
    // The two files differ in number and name but not in content. The first is the report chosen
    // when a window opens, and the print test picks the second.
    writeActionsReport(reports + u"Vell_0401_01_ACTIONS.fr3"_s, u"Ενέργειες Πλήρεις"_s);
    writeActionsReport(reports + u"Vell_0401_02_SHORT.fr3"_s, u"Ενέργειες Σύντομες"_s);
}

void TestPrExWindow::cleanupTestCase()
{
    // The desk is released here, while the office it was built on still exists.
    m_desk.reset();
}

void TestPrExWindow::init()
{
    // A fresh recorder for each test keeps messages of one test from being read as those of
    // another.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    TFiles_Info &files = *Appl_Info->FilesInfo;
    files.Report_path = m_dir.path() + u"/Reports/"_s;
    files.CustomReport_Path = files.Report_path + u"Custom/"_s;
    files.Temp_Path = m_dir.path() + u'/';
    // Puts the Greek captions back after the test that switches the language to 2.
    Appl_Info->Appl_DisplayLang = 1;
}

void TestPrExWindow::cleanup()
{
    // The picker and the hook belong to the desk, which outlives the test. If they stayed filled,
    // the workbook row that expects no hook would find one.
    m_desk->info.Registry->Routes.Records.Vell_PickRecSet.Clear();
    m_desk->info.Holders_Info.GetCaseUsers_Holder = nullptr;
    m_messages.reset();
}

void TestPrExWindow::answerPicker(const TRecSet_InfoType &picked)
{
    // The record is captured by value, so the route stays usable after the caller's own record is
    // gone. Returning true stands for a user who chose a set and confirmed it.
    m_desk->info.Registry->Routes.Records.Vell_PickRecSet.Fill(
        [picked](const QString &, const QString &, TRecSet_InfoType &set) {
            set = picked;
            return true;
        });
}

void TestPrExWindow::windowWithoutSetHasZeroEntries()
{
    TActionsPrintWindow window(0);
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false in both
    // cases, because this window is never shown.
    QVERIFY(!window.SetPanel->isHidden());
    for (const TRecSet_InfoType &set : window.SetArr) {
        QCOMPARE(set.SetID, 0);
        QCOMPARE(set.Recs, 0);
        QCOMPARE(set.Recs_Act, 0);
    }
    QCOMPARE(window.SetEd->text(), QString::fromUtf16(TVell_PrExF::StartingSetText));
    QVERIFY(window.RevertB->text().isEmpty());
    QCOMPARE(window.RevertB->width(), 25);
    window.RecSet_InitUse(false);
    QVERIFY(window.SetPanel->isHidden());
}

void TestPrExWindow::pickedSetBecomesTheStartingSet()
{
    TActionsPrintWindow window(0);
    TRecSet_InfoType picked;
    picked.SetID = 512;
    picked.Descr = u"Ενέργειες εισπράξεων"_s;
    answerPicker(picked);
    // The picker opens from the action inside the edit field, so the test goes the way a user's
    // click would.
    window.SetEd->actions().first()->trigger();
    // The window came without a set, so the picked one fills every entry and the field goes on
    // showing the text for the starting set.
    for (const TRecSet_InfoType &set : window.SetArr)
        QCOMPARE(set.SetID, 512);
    QCOMPARE(window.SetEd->text(), QString::fromUtf16(TVell_PrExF::StartingSetText));
}

void TestPrExWindow::revertShowsTheStartingSet()
{
    TActionsPrintWindow window(TwelveOfTwentySet);
    TRecSet_InfoType picked;
    picked.SetID = 513;
    picked.Descr = u"Άλλες ενέργειες"_s;
    answerPicker(picked);
    window.DoSelectSeLExecute();
    // Unlike a window that came without a set, this one keeps its starting set in entry 0 while
    // the picked one goes into entry 2. Bold red text tells the user that another set is in use.
    QCOMPARE(window.SetArr[0].SetID, TwelveOfTwentySet);
    QCOMPARE(window.SetArr[2].SetID, 513);
    QCOMPARE(window.SetEd->text(), u"Άλλες ενέργειες"_s);
    QVERIFY(window.SetEd->font().bold());
    QCOMPARE(window.SetEd->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::mouseClick(window.RevertB, Qt::LeftButton);
    // Going back copies the starting set over the picked one, and the text, weight and colour
    // return with it.
    QCOMPARE(window.SetArr[1].SetID, TwelveOfTwentySet);
    QCOMPARE(window.SetArr[2].SetID, TwelveOfTwentySet);
    QCOMPARE(window.SetEd->text(), QString::fromUtf16(TVell_PrExF::StartingSetText));
    QVERIFY(!window.SetEd->font().bold());
    QCOMPARE(window.SetEd->palette().color(QPalette::Text), window.palette().color(QPalette::Text));
}

void TestPrExWindow::setHintCarriesCountsAndOwner()
{
    TActionsPrintWindow window(TwelveOfTwentySet);
    const TRecSet_InfoType &set = window.SetArr[1];
    // The constructor was given nothing but the ID, so the counts and the owner must have been
    // read from the stored row.
    QCOMPARE(set.Recs, 20);
    QCOMPARE(set.Recs_Act, 12);
    const QString owner = Get_UserName(User_Info->User_id);
    QVERIFY(!owner.isEmpty());
    QCOMPARE(set.OwnerName, owner);
    const QString hint = window.SetEd->toolTip();
    // The lines of the hint are separated by a carriage return, not a line feed.
    QVERIFY2(hint.startsWith(u"ID: %1\r"_s.arg(TwelveOfTwentySet)), qPrintable(hint));
    QVERIFY2(hint.contains(u"Ενεργείς: 12 Σύνολο: 20"_s), qPrintable(hint));
    QVERIFY2(hint.contains(u"05.03.2026 09:07"_s), qPrintable(hint));
    QVERIFY2(hint.endsWith(u"Κάτοχος: "_s + owner), qPrintable(hint));
}

void TestPrExWindow::printFillsTheChosenReport()
{
    TActionsPrintWindow window(0);
    // The preview has to be off, otherwise the print would open a modal dialog instead of calling
    // Print_Report.
    window.prevOn->setChecked(false);
    QCOMPARE(window.LBPr->count(), 2);
    window.LBPr->setCurrentRow(1);
    QVERIFY(window.PrintBClick());
    QCOMPARE(window.PrintedName, u"Ενέργειες Σύντομες"_s);
    QCOMPARE(window.PrintedOn, window.PrinterCB->currentText());
    // The texts follow the order of the memos: the settings section, which is the report's name in
    // upper case, then the common variable, then the window's own.
    QCOMPARE(window.PrintedTexts,
             (QStringList{Uni_UpperCase(u"Ενέργειες Σύντομες"), u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s, u"Του παραθύρου"_s}));
    QCOMPARE(window.cnt, 0);
}

void TestPrExWindow::previewWhenTicked()
{
    TActionsPrintWindow window(0);
    QVERIFY(window.prevOn->isChecked());
    QString opened;
    // Queued before the click because the preview blocks it: the timer fires inside the dialog's
    // own event loop, notes the title and closes it. The local variable may be captured by
    // reference, since the click returns only afterwards.
    QTimer::singleShot(0, this, [&opened] {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            opened = preview->windowTitle();
            preview->reject();
        }
    });
    // Closing the preview without printing still counts as a successful print.
    QVERIFY(window.PrintBClick());
    QCOMPARE(opened, u"Ενέργειες Πλήρεις"_s);
    QVERIFY(window.PrintedName.isEmpty());
}

void TestPrExWindow::designerGetsThePrintedData()
{
    TActionsPrintWindow window(0);
    window.prevOn->setChecked(false);
    QVERIFY(window.PrintBClick());
    TVell_ReportRequest asked;
    // The hook writes into a local variable by reference, so it is removed right after the call
    // and before the first check that could end the test early.
    m_desk->info.Holders_Info.DesignReport_Holder = [&asked](const TVell_ReportRequest &request) {
        asked = request;
    };
    window.DoDesignReportLExecute();
    m_desk->info.Holders_Info.DesignReport_Holder = nullptr;
    QCOMPARE(asked.ReportFile, window.FR4_Array.at(0).FName);
    // The designer gets the address of the window's own data set, so it works on the same rows and
    // not on a copy.
    QCOMPARE(asked.Rows, &window.Rows);
    QCOMPARE(asked.DataSetName, u"FrEnerg"_s);
    QVERIFY(asked.GetValue);
    // The function handed over answers the window's variable as well as the common one, just as in
    // a print.
    QCOMPARE(asked.GetValue(u"WINDOW_VAR"_s), QVariant(u"Του παραθύρου"_s));
    QCOMPARE(asked.GetValue(u"REPORT_END"_s), QVariant(u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"_s));
}

void TestPrExWindow::chosenEntryInItsOwnColour_data()
{
    QTest::addColumn<QColor>("own");
    QTest::newRow("application") << QColor(0, 0, 128);
    QTest::newRow("user") << QColor(128, 0, 0);
}

void TestPrExWindow::chosenEntryInItsOwnColour()
{
    QFETCH(QColor, own);
    QListWidget list;
    auto *item = new QListWidgetItem(u"WU0401_LIST - Κατάλογος"_s, &list);
    // The foreground is the colour the entry has in the list, and the delegate is expected to turn
    // it into the background of the selection.
    item->setForeground(own);
    TVell_PrExSelectedDelegate delegate;
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled;
    delegate.initStyleOption(&option, list.model()->index(0, 0));
    // An entry that is not selected keeps the normal highlight colour; the change depends on the
    // selected state set next.
    QVERIFY(option.palette.color(QPalette::Highlight) != own);
    option.state |= QStyle::State_Selected;
    delegate.initStyleOption(&option, list.model()->index(0, 0));
    QCOMPARE(option.palette.color(QPalette::Active, QPalette::Highlight), own);
    QCOMPARE(option.palette.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::yellow));
}

void TestPrExWindow::escapeCloses()
{
    // Made with new because closing deletes it. A window on the stack would be destroyed twice.
    auto *window = new TActionsPrintWindow(0);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TActionsPrintWindow> alive(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    QCOMPARE(window->ExitB->toolTip(), u"Έξοδος"_s);
    // The key goes to the list, which is where the focus may be, and still has to close the whole
    // window.
    QTest::keyClick(window->LB, Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

void TestPrExWindow::storedPage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("page");
    // The stored word OTHER means the labels page where the window has one and the print page
    // where it has not, as the next row shows.
    QTest::newRow("other with labels") << u"OTHER"_s << true << int(TVell_PrExF::PageExcel)
                                       << int(TVell_PrExF::PageLabels);
    QTest::newRow("other without labels") << u"OTHER"_s << false << int(TVell_PrExF::PageExcel)
                                          << int(TVell_PrExF::PagePrinter);
    QTest::newRow("excel") << u"XLS"_s << false << int(TVell_PrExF::PagePrinter) << int(TVell_PrExF::PageExcel);
    // The Word page is not offered by this window: the page stays.
    QTest::newRow("hidden page") << u"RTF"_s << false << int(TVell_PrExF::PageExcel)
                                 << int(TVell_PrExF::PageExcel);
}

void TestPrExWindow::storedPage()
{
    QFETCH(QString, stored);
    QFETCH(bool, labels);
    QFETCH(int, from);
    QFETCH(int, page);
    TActionsPrintWindow window(0, labels);
    // The Word page is switched off and Init_Form runs a second time, so that the page is hidden
    // before the stored one is read.
    window.HasWReport = false;
    window.Init_Form();
    window.PGType->setCurrentIndex(from);
    // The temporary settings object is destroyed at the end of this statement, before the window
    // reads the same file.
    TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName).WriteString(window.PrExSection, u"Def_Page"_s, stored);
    window.IniRead_DefPage();
    QCOMPARE(window.PGType->currentIndex(), page);
}

void TestPrExWindow::missingPrinterLeavesNoneAndStoresEmpty()
{
    TOxalIniFile settings(Appl_Info->FilesInfo->Local_IniFName);
    // Written before the window is built, because its constructor already reads the default
    // printer.
    settings.WriteString(u"PREXP_TEST_ACTIONS"_s, u"Printer"_s, u"Εκτυπωτής που έφυγε"_s);
    TActionsPrintWindow window(0);
    QCOMPARE(window.PrinterCB->currentIndex(), -1);
    window.IniWrite_Defaultprinter();
    // The default "-" tells a stored empty value from a key that is not there at all: a missing
    // key would give the dash.
    QCOMPARE(TOxalIniFile(Appl_Info->FilesInfo->Local_IniFName)
                 .ReadString(u"PREXP_TEST_ACTIONS"_s, u"Printer"_s, u"-"_s),
             QString());
}

void TestPrExWindow::englishCaptions()
{
    // Set before the window is built, since the captions are expected right after construction.
    Appl_Info->Appl_DisplayLang = 2;
    TActionsPrintWindow window(0);
    QCOMPARE(window.WordB->text(), u"Export to Word"_s);
    QCOMPARE(window.ExcelB->text(), u"Export to Excel"_s);
    QCOMPARE(window.SetLabel->text(), u"What will be Printed/Exported"_s);
    QCOMPARE(window.PGType->tabText(TVell_PrExF::PagePrinter), u"Print"_s);
    QVERIFY(window.rs_RecSetHintFormat.startsWith(u"ID: %d\rDescription: "_s));
}

// One cell of a workbook made from a template holding `tag`, over the
// window's cases; the run's error in `error`.
QString TestPrExWindow::fillWorkbook(const QString &tag, QString *error)
{
    TActionsPrintWindow window(0);
    // Keeps the run from opening the finished workbook in another program.
    window.OpenDocument = false;
    TOxalDataSet cases;
    // The name YpQ is what the tags in the template refer to.
    cases.setObjectName(u"YpQ"_s);
    // The window becomes the owner for the run. Declared after the window, the data set is
    // destroyed first and leaves its parent, so it is not deleted twice, even on the early return.
    cases.setParent(&window);
    cases.addField(u"YP_ID"_s, TOxalFieldType::Integer);
    cases.addField(u"YP_INTERNMEMO"_s, TOxalFieldType::Memo);
    cases.open();
    cases.append();
    cases.fieldByName(u"YP_ID"_s).setInteger(7001);
    // The remarks hold one entry per line, ended by a carriage return. The amount test asks for
    // the ΠΟΣΟ line whose label begins with Κεφ and takes what follows the colon, 1500.5.
    cases.fieldByName(u"YP_INTERNMEMO"_s).setString(u"ΣΧΟΛΙΑ\rΠΟΣΟ Κεφάλαιο οφειλής: 1500.5\r"_s);
    cases.post();
    cases.append();
    cases.fieldByName(u"YP_ID"_s).setInteger(7002);
    cases.post();
    // The window knows only the first case.
    TOxalDataSet known;
    known.copyFrom(cases);
    known.last();
    known.deleteRecord();
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    sheet.name = u"Υποθέσεις"_s;
    // The first index is the column and the second the row: the case ID goes into column 1 and the
    // tag into column 2 of a single template row.
    sheet.setCell(1, 1, workbookText(u"<#YpQ.YP_ID>"_s));
    sheet.setCell(2, 1, workbookText(tag));
    book.sheets << sheet;
    QString written;
    window.ERepName = m_dir.filePath(u"EA0401_FUNCTIONS.xlsx"_s);
    // A failed write is returned as if it were the cell's text, so the comparison in the test
    // shows the reason.
    if (!Oxal_WriteWorkbookXlsx(book, window.ERepName, written))
        return written;
    window.ExOutFile = m_dir.filePath(u"Functions_out.xlsx"_s);
    // The run names the window's cases for the case functions.
    const bool made = window.Run_ExcelReport({&cases}, &known);
    cases.setParent(nullptr);
    if (error)
        *error = made ? QString() : m_messages->last().text;
    // A failed run gives no cells, and its message has already been handed over in the error text.
    if (!made)
        return {};
    TOxalWorkbook result;
    QString readError;
    if (!Oxal_ReadWorkbook(window.ExOutFile, result, readError))
        return readError;
    const TOxalWorkbookSheet &filled = result.sheets.at(0);
    QStringList cells;
    // The template row is repeated for each of the two cases, so the results stand in column 2 of
    // rows 1 and 2.
    for (int row = 1; row <= 2; ++row) {
        const TOxalWorkbookCell &cell = filled.cell(2, row);
        // Number cells are turned into text so that one string column can describe both kinds:
        // 1500.5 stored as a number compares as "1500.5".
        cells << (cell.kind == TOxalWorkbookCell::Number ? QString::number(cell.number) : cell.text);
    }
    return cells.join(u'|');
}

void TestPrExWindow::workbookFunctions_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("hook");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("error");
    // The parameters are the data set, its ID field, the kind and the delimiter, separated by
    // semicolons.
    const QString users = u"<#XGet_CaseUsers(YpQ;YP_ID;1;-)>"_s;
    const QString notDefined = u"Not Defined Vell_Info.Holders_Info.GetCaseUsers_Holder"_s;
    QTest::newRow("case users without a hook") << users << false << notDefined + u'|' + notDefined << QString();
    // The hook is asked for both cases, including 7002, which the window does not know. The
    // functions that read the known cases leave that cell empty.
    QTest::newRow("case users through the hook") << users << true << u"7001:1:-|7002:1:-"_s << QString();
    // The second case is not among the window's cases: its cell stays empty.
    QTest::newRow("memo amount") << u"<#XGet_CaseIntMemo_Data(YpQ;YP_ID;ΠΟΣΟ;Κεφ;:;FLOAT)>"_s << false
                                 << u"1500.5|"_s << QString();
    QTest::newRow("earlier case's file number") << u"<#XGet_OldOmbrel_Arc1(YpQ;YP_ID)>"_s << false
                                                << m_carriedArc1 + u'|' << QString();
    // The user ID is fixed in the tag, so both rows show the same name whatever case they belong
    // to.
    QTest::newRow("user by ID") << u"<#UserName(1)>"_s << false
                                << Get_UserName(1) + u'|' + Get_UserName(1) << QString();
    // A wrong number of parameters fails the whole run, so no cells come back and the reason is in
    // the message.
    QTest::newRow("two parameters") << u"<#UserName(3;4)>"_s << false << QString() << u"Bad parameter count."_s;
}

void TestPrExWindow::workbookFunctions()
{
    QFETCH(QString, tag);
    QFETCH(bool, hook);
    QFETCH(QString, cells);
    QFETCH(QString, error);
    // The hook returns its own arguments, so the cell shows exactly which case, kind and delimiter
    // reached it.
    if (hook)
        m_desk->info.Holders_Info.GetCaseUsers_Holder = [](qint32 caseID, int kind, const QString &delimiter) {
            return u"%1:%2:%3"_s.arg(caseID).arg(kind).arg(delimiter);
        };
    QString failure;
    QCOMPARE(fillWorkbook(tag, &failure), cells);
    QVERIFY2(failure.contains(error), qPrintable(failure));
}

QTEST_MAIN(TestPrExWindow)
#include "tst_PrExWindow.moc"
