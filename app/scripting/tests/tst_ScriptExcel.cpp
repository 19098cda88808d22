// The script window's Excel page and Word report on the offscreen platform:
// workbooks made with libxlsxwriter (and turned into Excel 97-2003 files by
// LibreOffice Calc) loaded through the page, read and filled by scripts,
// saved and read again by LibreOffice; documents filled from RTF templates
// and handed to the desktop opener.

#include "ScriptEditorTestEnv.h"

#include <Ek_RTF.h>
#include <Oxal_Edit.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Menus.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptDate.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <Tavrion_TestTemplateFunctions.h>
#include <VellGlobals.h>
#include <Vell_ApplScriptFormF.h>
#include <Vell_EditorFrame.h>
#include <Vell_ScriptExcelPage.h>

#include <TavrionSpreadsheets.h>
#include <TavrionWorkbookFiles.h>

#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// Day number of 5 March 2017 counted from 30 December 1899, which comes to 42799. It is a double
// because it is written as a cell number and compared with the real number a script gets back.
const double march5th2017 = double(QDate(1899, 12, 30).daysTo(QDate(2017, 3, 5)));
// A time of day is stored as a fraction of a day: 14.5 hours of 24, about 0.604167.
const double halfPastTwo = 14.5 / 24;

// Sheet "Τιμές" down column A: 12.5, "Αθήνα", true, nothing, 5 March 2017
// as "dd/mm/yyyy", 14:30 as "hh:mm", the same number as "0.00"; sheet
// "Ποσά" with 7 in column 3, row 4; sheet "Σημειώσεις" with one text.
// `offset` is taken off the date: 1462 for a 1904 workbook.
void writeWorkbook(const QString &file, double offset = 0)
{
    // libxlsxwriter takes the path as bytes, so the Greek file name goes through encodeName. Its
    // rows and columns count from 0 with the row first, while the scripts count from 1 with the
    // column first: (1, 0) here is XLS_GetCell(1, 2) there.
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *values = workbook_add_worksheet(book, "Τιμές");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm");
    lxw_format *fixed = workbook_add_format(book);
    format_set_num_format(fixed, "0.00");
    worksheet_write_number(values, 0, 0, 12.5, nullptr);
    worksheet_write_string(values, 1, 0, "Αθήνα", nullptr);
    worksheet_write_boolean(values, 2, 0, 1, nullptr);
    // Row index 3 is left out on purpose, which makes XLS_GetCell(1, 4) the empty cell of the
    // tests. With an offset of 1462 the stored number is 42799 - 1462 = 41337.
    worksheet_write_number(values, 4, 0, march5th2017 - offset, date);
    worksheet_write_number(values, 5, 0, halfPastTwo, time);
    // The same number as the row above under another format: the tests expect a DateTime there and
    // a Double here, so only the cell's format can make the difference.
    worksheet_write_number(values, 6, 0, halfPastTwo, fixed);
    // Row index 3 and column index 2, which a script reads as XLS_GetCell(3, 4).
    worksheet_write_number(workbook_add_worksheet(book, "Ποσά"), 3, 2, 7, nullptr);
    worksheet_write_string(workbook_add_worksheet(book, "Σημειώσεις"), 0, 0, "σημείωση", nullptr);
    // The file is written only here, and the call also frees the book with its sheets and formats,
    // so none of the pointers above may be used afterwards.
    workbook_close(book);
}

// A Greek template: code page 1253.
const char rtfTemplate[] = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 %1 POSO=\\\\POSO\\\\\\par EOS=\\\\EOS\\\\\\par}";

} // namespace

// The workbooks are made once and shared, while each test gets its own environment, message
// recorder and window. A test usually calls open(), then load() for a workbook, then run() or
// valueOf(), and compares what the script variables, the grid, the memos or a saved file hold. The
// helpers below open() use m_form without checking it, so a test must have verified open() first.
class TestScriptExcel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void getCellGivesTheCellsValue_data();
    void getCellGivesTheCellsValue();
    void loadingShowsOneTabASheet();
    void selectPageChoosesTheSheet();
    void setCellIsSavedWithTheRest_data();
    void setCellIsSavedWithTheRest();
    void beforeAnyWorkbookTheNamesAnswerEmpty();
    void typedCellGoesIntoTheSheetAtTheTabChange();
    void unreadableWorkbookKeepsThePage();
    void wordReportFillsTheTemplate_data();
    void wordReportFillsTheTemplate();
    void wordReportVariablesFollowTheFieldType_data();
    void wordReportVariablesFollowTheFieldType();
    void wordReportWithoutTemplateFailsTheRun();
    void wordReportCallsTemplateFunctions();
    void settingsComeBackInTheNextWindow();

private:
    TApplScriptFormF *open();
    void load(const QString &file);
    // Runs the script; false when it failed.
    bool run(const QString &script);
    TOxalScriptValue valueOf(const QString &expression);
    // The RTF template folders below the test's folder, each with "Βεβαίωση.rtf".
    void useTemplateFolders();
    // The document's text as LibreOffice Writer reads it.
    QString documentText(const QString &document);

    // Lasts as long as the test object, so the workbooks stay for all tests; files a test saves
    // here are still present for the following ones.
    QTemporaryDir m_files;
    QString m_xlsx;
    QString m_xls;
    QString m_xlsx1904;
    // Made anew in init() and dropped last in cleanup(), because the window and the recorder are
    // used within it.
    std::unique_ptr<TScriptEditorTestEnv> m_env;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // A QPointer because a closed window is deleted by the event loop; it then turns null, which
    // settingsComeBackInTheNextWindow waits for.
    QPointer<TApplScriptFormF> m_form;
};

// Runs once before the tests and prepares three workbooks with the same contents: xlsx, xls and a
// 1904 xlsx. When the conversion by LibreOffice fails, no test runs, and its error text is shown.
void TestScriptExcel::initTestCase()
{
    // The workbooks lie in a subfolder so that the tests can tell the folder remembered after
    // loading, "x", from the root of the temporary folder.
    QDir().mkpath(m_files.filePath(u"x"_s));
    m_xlsx = m_files.filePath(u"x/Τιμές.xlsx"_s);
    writeWorkbook(m_xlsx);
    QString error;
    m_xls = TavrionSpreadsheets::convertWithLibreOffice(m_xlsx, u"xls:MS Excel 97"_s, m_files.filePath(u"x"_s), error);
    QVERIFY2(!m_xls.isEmpty(), qPrintable(error));
    m_xlsx1904 = m_files.filePath(u"x/Τιμές1904.xlsx"_s);
    // Taking off 1462 days and then marking the file as a 1904 workbook belong together: 41337
    // counted from 1904 is again 5 March 2017. With only one of the two the date would be about
    // four years off.
    writeWorkbook(m_xlsx1904, 1462);
    QVERIFY(TavrionWorkbookFiles::setDate1904(m_xlsx1904));
}

void TestScriptExcel::init()
{
    m_env = std::make_unique<TScriptEditorTestEnv>();
    m_env->main->show();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Runs after failed tests too, so each step has to cope with what a test left half done. The order
// is the reverse of init(): the window goes first, then the recorder, then the environment.
void TestScriptExcel::cleanup()
{
    // The runner and the opener set by tests hold references to their local variables, which are
    // gone by now; they are taken out before closing the window could call them.
    Oxal_SetFileDialogRunner({});
    Oxal_SetLinkOpener({});
    if (m_form) {
        m_form->immed_exit = true;
        m_form->CloseWindow();
    }
    // If closing has already deleted the window, the QPointer is null and the delete does nothing;
    // otherwise it must go before the environment does.
    delete m_form;
    m_messages.reset();
    m_env.reset();
}

// Opens the window with attribute 255, the one that shows the script editor, and looks it up by
// its kind. The result is null when no such window is found, so callers wrap the call in QVERIFY.
TApplScriptFormF *TestScriptExcel::open()
{
    Vell_ShowApplScript(255);
    m_form = qobject_cast<TApplScriptFormF *>(Find_WindowForm(TApplScriptFormF::WindowKind, 0));
    return m_form;
}

void TestScriptExcel::load(const QString &file)
{
    // The path is put in quotes with a blank on either side, as pasted text may be.
    // loadingShowsOneTabASheet expects the bare path in the field afterwards, so each load also
    // tests the trimming.
    m_form->ExcelPage->XLSEd->Edit()->setText(u" \""_s + file + u"\" "_s);
    m_form->PageControl->setCurrentWidget(m_form->ExcelTab);
    m_form->DoLoadCharXLSL->trigger();
}

// Judges a run by the two memos alone: the error memo must not have changed its length, and the
// last result line must be the closing one, such as "05.03.2017 14:30:00 FINISH SCRIPT <...>". A
// run that broke off has no such line even if it left no error text.
bool TestScriptExcel::run(const QString &script)
{
    m_form->CurrentFrame()->setPlainText(script);
    // The length is taken before the run, so only a change counts as an error, not the mere
    // presence of text.
    const qsizetype errors = m_form->EMemo->toPlainText().size();
    m_form->DoRunLExecute();
    return m_form->EMemo->toPlainText().size() == errors && !m_form->ResMemo->toPlainText().isEmpty()
        && m_form->ResMemo->toPlainText().trimmed().endsWith(u">"_s)
        && m_form->ResMemo->toPlainText().split(u'\n').last().contains(u"FINISH"_s);
}

// Assigns the expression to a Variant, so that the variable takes on the kind of the value and
// tests can compare kinds as well. A failed run gives the text "<failed>", which then shows up in
// the comparison that fails.
TOxalScriptValue TestScriptExcel::valueOf(const QString &expression)
{
    if (!run(u"var V: Variant;\nbegin\n  V := %1;\nend."_s.arg(expression)))
        return TOxalScriptValue(u"<failed>"_s);
    // The variables of the finished script stay readable until the next run replaces it.
    return m_form->TheScript().variable(u"V"_s);
}

// Each case is checked against both file formats. The third argument of XLS_GetCell is the answer
// for an empty cell or one outside the sheet, for example -1 for column 9, row 99; without it an
// empty cell gives an empty string.
void TestScriptExcel::getCellGivesTheCellsValue_data()
{
    using K = TOxalScriptValue::Kind;
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    for (const QString &xls : {u"xlsx"_s, u"xls"_s}) {
        // Returns a pointer because a plain auto return would try to copy the QTestData. The row's
        // name may come from a temporary, as newRow keeps its own copy. Numbers are written with
        // 17 digits, enough to give back the same double.
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(u"%1: %2"_s.arg(xls, QLatin1String(name)))); };
        *row("number") << xls << u"XLS_GetCell(1, 1)"_s << int(K::Double) << u"12.5"_s;
        *row("text") << xls << u"XLS_GetCell(1, 2)"_s << int(K::String) << u"Αθήνα"_s;
        *row("empty with 0") << xls << u"XLS_GetCell(1, 4, 0)"_s << int(K::Integer) << u"0"_s;
        *row("empty") << xls << u"XLS_GetCell(1, 4)"_s << int(K::String) << QString();
        *row("outside the sheet") << xls << u"XLS_GetCell(9, 99, -1)"_s << int(K::Integer) << u"-1"_s;
        *row("date") << xls << u"XLS_GetCell(1, 5)"_s << int(K::DateTime) << QString::number(march5th2017, 'g', 17);
        *row("time") << xls << u"XLS_GetCell(1, 6)"_s << int(K::DateTime) << QString::number(halfPastTwo, 'g', 17);
        *row("time's number as 0.00") << xls << u"XLS_GetCell(1, 7)"_s << int(K::Double) << QString::number(halfPastTwo, 'g', 17);
        *row("boolean") << xls << u"XLS_GetCell(1, 3)"_s << int(K::Boolean) << u"true"_s;
    }
    // The file holds 41337, yet the script must get 42799 as from the other workbooks: the page
    // answers in one day count whatever the file uses.
    QTest::newRow("1904 xlsx: date") << u"1904"_s << u"XLS_GetCell(1, 5)"_s << int(K::DateTime)
                                     << QString::number(march5th2017, 'g', 17);
    // A number without a date format must not be shifted by the 1462 days.
    QTest::newRow("1904 xlsx: number") << u"1904"_s << u"XLS_GetCell(1, 1)"_s << int(K::Double) << u"12.5"_s;
}

void TestScriptExcel::getCellGivesTheCellsValue()
{
    QFETCH(QString, form);
    QFETCH(QString, call);
    QFETCH(int, kind);
    QFETCH(QString, value);
    QVERIFY(open());
    // Any form other than "xls" and "1904" falls to the plain xlsx, so a new form needs its own
    // branch here.
    load(form == u"xls" ? m_xls : form == u"1904" ? m_xlsx1904 : m_xlsx);
    const TOxalScriptValue got = valueOf(call);
    // The kind is compared first and ends the test if it differs; the switch can therefore read
    // the value by its actual kind.
    QCOMPARE(int(got.kind()), kind);
    switch (got.kind()) {
    case TOxalScriptValue::Kind::Double:
    case TOxalScriptValue::Kind::DateTime:
        // A tolerance, as the number has been through a file and perhaps a conversion; 1e-9 of a
        // day is less than a tenth of a millisecond.
        QVERIFY2(qAbs(got.real() - value.toDouble()) < 1e-9, qPrintable(QString::number(got.real(), 'g', 17)));
        break;
    case TOxalScriptValue::Kind::Boolean:
        QCOMPARE(got.flag(), value == u"true");
        break;
    default:
        // Strings and integers are compared as text, so -1 is expected as "-1".
        QCOMPARE(got.toString(), value);
    }
}

void TestScriptExcel::loadingShowsOneTabASheet()
{
    QVERIFY(open());
    load(m_xlsx);
    TScriptExcelPage *page = m_form->ExcelPage;
    QCOMPARE(m_form->DoLoadCharXLSL->text(), u"Φόρτωση XLS"_s);
    QCOMPARE(m_form->DoLoadCharXLSL->shortcut(), QKeySequence(u"Ctrl+L"_s));
    for (QAction *action : {m_form->DoLoadCharXLSL, m_form->DoSaveCharXLSL, m_form->FillGridL, m_form->AutoFillGridL})
        QVERIFY(page->ExcelToolBar->actions().contains(action));
    // load() put quotes and blanks around the path; they are gone from the field.
    QCOMPARE(page->XLSEd->Edit()->text(), m_xlsx);
    QCOMPARE(page->SheetTabs->count(), 3);
    QCOMPARE(page->SheetTabs->tabText(0), u"Τιμές"_s);
    QCOMPARE(page->SheetTabs->tabText(1), u"Ποσά"_s);
    QCOMPARE(page->SheetTabs->tabText(2), u"Σημειώσεις"_s);
    QCOMPARE(page->SheetTabs->currentIndex(), 0);
    // Seven rows, since the empty fourth one counts: the last filled cell is at row index 6.
    QCOMPARE(page->Grid->rowCount(), 7);
    QCOMPARE(page->Grid->item(1, 0)->text(), u"Αθήνα"_s);
    // The grid shows the date as its cell format "dd/mm/yyyy" writes it, not as 42799.
    QCOMPARE(page->Grid->item(4, 0)->text(), u"05/03/2017"_s);
    QCOMPARE(valueOf(u"XLS_MAXROW"_s).toInteger(), 7);
    QCOMPARE(valueOf(u"XLS_MAXCOL"_s).toInteger(), 1);
    // The remembered folder has neither the file name nor a closing slash.
    QCOMPARE(m_form->LastXLSPath, m_files.filePath(u"x"_s));
}

// Scripts count sheets from 1, so XLS_SelectPage(2) shows the tab with index 1. The limits and
// cells that follow belong to that sheet: 7 lies in column 3, row 4, hence 4 rows and 3 columns.
void TestScriptExcel::selectPageChoosesTheSheet()
{
    QVERIFY(open());
    load(m_xlsx);
    QVERIFY(run(u"var R, C: Integer; V: Variant;\nbegin\n  XLS_SelectPage(2);\n"
                "  R := XLS_MAXROW; C := XLS_MAXCOL; V := XLS_GetCell(3, 4);\nend."_s));
    QCOMPARE(m_form->TheScript().variable(u"R"_s).toInteger(), 4);
    QCOMPARE(m_form->TheScript().variable(u"C"_s).toInteger(), 3);
    QCOMPARE(m_form->TheScript().variable(u"V"_s).toDouble(), 7.0);
    QCOMPARE(m_form->ExcelPage->SheetTabs->currentIndex(), 1);

    QVERIFY(!run(u"begin\n  XLS_SelectPage(1);\n  XLS_SelectPage(4);\n  ResMemo.Lines.Add('μετά');\nend."_s));
    QCOMPARE(m_form->TheScript().error().line, 3);
    QVERIFY(m_form->EMemo->toPlainText().contains(u"Δεν υπάρχει το φύλλο 4"_s));
    QVERIFY(!m_form->ResMemo->toPlainText().contains(u"μετά"_s));
}

// Both rows load the xlsx workbook, so the second also covers saving under the other extension
// than the one loaded. The names differ to keep the saved files apart.
void TestScriptExcel::setCellIsSavedWithTheRest_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("xlsx") << u"Αποτελέσματα.xlsx"_s;
    QTest::newRow("xls") << u"Αποτελέσματα97.xls"_s;
}

void TestScriptExcel::setCellIsSavedWithTheRest()
{
    QFETCH(QString, name);
    QVERIFY(open());
    load(m_xlsx);
    QVERIFY(run(u"begin XLS_SetCell(2, 3, 42); end."_s));
    // Column 2, row 3 of the script is item(2, 1) of the grid, which takes the row first and
    // counts from 0.
    QCOMPARE(m_form->ExcelPage->Grid->item(2, 1)->text(), u"42"_s);
    // Leaving the sheet and coming back fills the grid anew, so the 42 must have reached the sheet
    // and not just the grid.
    m_form->ExcelPage->SheetTabs->setCurrentIndex(2);
    m_form->ExcelPage->SheetTabs->setCurrentIndex(0);
    QCOMPARE(m_form->ExcelPage->Grid->item(2, 1)->text(), u"42"_s);

    const QString saved = m_files.filePath(name);
    QList<TOxalFileDialog> asked;
    Oxal_SetFileDialogRunner([&](TOxalFileDialog &dialog, QWidget *) {
        // The dialog is copied before the file name is set, so `asked` holds what the page asked
        // for. Returning true stands for the user accepting.
        asked.append(dialog);
        dialog.FileName = saved;
        return true;
    });
    m_form->DoSaveCharXLSL->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].Title, u"Καταγραφή Αρχείου με Αποτελέσματα"_s);
    QCOMPARE(asked[0].Filter, u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx"_s);
    QCOMPARE(asked[0].DefaultExt, u"xls"_s);
    QVERIFY(asked[0].Options & ofOverwritePrompt);

    QHash<QString, QList<QStringList>> tables;
    QString error;
    // The saved file is read back through LibreOffice, a reader independent of the page's own
    // code. value() is used on the rows because it gives an empty string where a row is shorter.
    QVERIFY2(TavrionSpreadsheets::readAsCalc({saved}, tables, error), qPrintable(error));
    const QList<QStringList> rows = tables.value(saved);
    QVERIFY2(rows.size() >= 7, qPrintable(QString::number(rows.size())));
    QCOMPARE(rows[2].value(1), u"42"_s);
    QCOMPARE(rows[0].value(0), u"12.5"_s);
    QCOMPARE(rows[1].value(0), u"Αθήνα"_s);
    QCOMPARE(rows[3].value(0), QString());
    // This is still 5 March: the table read back has the month first, unlike the grid's
    // 05/03/2017.
    QCOMPARE(rows[4].value(0), u"03/05/2017"_s);
    // Every sheet is saved under its name.
    TOxalWorkbook book;
    QVERIFY2(Oxal_ReadWorkbook(saved, book, error), qPrintable(error));
    QCOMPARE(book.sheets.size(), 3);
    QCOMPARE(book.sheets[1].name, u"Ποσά"_s);
    // cell() takes the column first and counts from 1, as the scripts do.
    QCOMPARE(book.sheets[1].cell(3, 4).number, 7.0);
    QCOMPARE(book.sheets[2].cell(1, 1).text, u"σημείωση"_s);
}

// The XLS names must exist without a workbook: the limits are 0 and XLS_GetCell gives its third
// argument, whereas choosing a sheet ends the run with an error.
void TestScriptExcel::beforeAnyWorkbookTheNamesAnswerEmpty()
{
    QVERIFY(open());
    QCOMPARE(valueOf(u"XLS_MAXROW"_s).toInteger(), 0);
    QCOMPARE(valueOf(u"XLS_MAXCOL"_s).toInteger(), 0);
    QCOMPARE(valueOf(u"XLS_GetCell(1, 1, -1)"_s).toInteger(), -1);
    QVERIFY(!run(u"begin\n  XLS_SelectPage(1);\nend."_s));
    QCOMPARE(m_form->TheScript().error().line, 2);
    // Nothing to save: no dialog, a message.
    int dialogs = 0;
    // Counts the call and answers as if cancelled; a dialog that did appear would fail the
    // comparison below without saving anything.
    Oxal_SetFileDialogRunner([&dialogs](TOxalFileDialog &, QWidget *) { return ++dialogs, false; });
    m_form->DoSaveCharXLSL->trigger();
    QCOMPARE(dialogs, 0);
    QVERIFY(!m_messages->messages().isEmpty());
    QCOMPARE(m_messages->messages().last().text, u"Δεν έχει φορτωθεί αρχείο XLS."_s);
}

void TestScriptExcel::typedCellGoesIntoTheSheetAtTheTabChange()
{
    QVERIFY(open());
    load(m_xlsx);
    QTableWidget *grid = m_form->ExcelPage->Grid;
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // F2 opens the cell's editor, a line edit below the grid's viewport. It holds the old text,
    // which is selected so that the typing replaces it.
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Patra");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->item(0, 0)->text(), u"Patra"_s);
    // Until the tab changes the sheet holds what was loaded.
    QCOMPARE(valueOf(u"XLS_GetCell(1, 1)"_s).toDouble(), 12.5);
    // Leaving the tab is what moves the typed text into the sheet; running a script, as above,
    // does not.
    m_form->ExcelPage->SheetTabs->setCurrentIndex(1);
    m_form->ExcelPage->SheetTabs->setCurrentIndex(0);
    QCOMPARE(valueOf(u"XLS_GetCell(1, 1)"_s).toString(), u"Patra"_s);
    // The grid holds only the text "05/03/2017" for this cell, yet an untouched cell must keep its
    // date through the tab change.
    QCOMPARE(valueOf(u"XLS_GetCell(1, 5)"_s).kind(), TOxalScriptValue::Kind::DateTime);
}

void TestScriptExcel::unreadableWorkbookKeepsThePage()
{
    QVERIFY(open());
    load(m_xlsx);
    // The file lies in the root folder and not in "x", so LastXLSPath at the end shows whether a
    // failed load changed the remembered folder.
    const QString broken = m_files.filePath(u"Χαλασμένο.xlsx"_s);
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("όχι βιβλίο εργασίας");
    file.close();
    load(broken);
    QVERIFY(!m_messages->messages().isEmpty());
    QVERIFY(m_messages->messages().last().text.contains(broken));
    // The sheets and values of the workbook loaded before are still there, and scripts go on
    // reading them.
    QCOMPARE(m_form->ExcelPage->SheetTabs->count(), 3);
    QCOMPARE(valueOf(u"XLS_GetCell(1, 2)"_s).toString(), u"Αθήνα"_s);
    QCOMPARE(m_form->LastXLSPath, m_files.filePath(u"x"_s));
}

// The second argument of WRep_SetTemplateFName picks the folder: 1 the application's, 2 the user's
// with his subfolder.
void TestScriptExcel::wordReportFillsTheTemplate_data()
{
    QTest::addColumn<int>("basePath");
    QTest::addColumn<QString>("folder");
    QTest::newRow("application's templates") << 1 << u"ApplDefined/"_s;
    QTest::newRow("user's templates") << 2 << u"UserDefined/Γραφείο/"_s;
}

// Must come before the scripts run, as it sets the paths the report uses. They end in a slash
// because file names are simply appended. A QVERIFY failing in here leaves only this helper,
// though the test is marked as failed.
void TestScriptExcel::useTemplateFolders()
{
    const QString root = m_env->dir.filePath(u"Rtf"_s) + u'/';
    Appl_Info->FilesInfo->RtfTempl_Path = root;
    Appl_Info->FilesInfo->Templ_UserSubFolder = u"Γραφείο"_s;
    Appl_Info->FilesInfo->Temp_Path = m_env->dir.filePath(u"Temp"_s) + u'/';
    QDir().mkpath(Appl_Info->FilesInfo->Temp_Path);
    for (const QString &sub : {u"ApplDefined/"_s, u"UserDefined/Γραφείο/"_s}) {
        QDir().mkpath(root + sub);
        QFile file(root + sub + u"Βεβαίωση.rtf"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString::fromLatin1(rtfTemplate).arg(sub.startsWith(u"Appl"_s) ? u"APPL"_s : u"USER"_s).toLatin1());
    }
}

QString TestScriptExcel::documentText(const QString &document)
{
    QString error;
    const QString text = TavrionSpreadsheets::convertWithLibreOffice(document, u"txt:Text (encoded):UTF8"_s,
                                                                     m_env->dir.filePath(u"text"_s), error);
    // An error comes back in angle brackets instead of a text, so the check on the text fails and
    // prints the reason.
    return text.isEmpty() ? u"<"_s + error + u">"_s : TScriptEditorTestEnv::read(text);
}

void TestScriptExcel::wordReportFillsTheTemplate()
{
    QFETCH(int, basePath);
    QFETCH(QString, folder);
    useTemplateFolders();
    QList<QUrl> opened;
    // Takes the place of the desktop opener, so no program starts and the address can be compared.
    Oxal_SetLinkOpener([&opened](const QUrl &url) { opened << url; });
    QVERIFY(open());
    QCOMPARE(m_form->wrep->OutFile(), u"outfile.doc"_s);
    QCOMPARE(m_form->wrep->TrueValue(), u"ΝΑΙ"_s);
    QCOMPARE(m_form->wrep->FalseValue(), u"ΟΧΙ"_s);
    QCOMPARE(m_form->wrep->Lang(), quint16(1032));
    // With only a name given, the output goes to the temporary folder; the other tests pass 0 as a
    // second argument to use a full path as it is.
    QVERIFY(run(u"begin\n  WRep_SetTemplateFName('Βεβαίωση.rtf', %1);\n  WRep_SetOutFname('out.rtf');\n"
                "  WRep_SetVarByName('POSO', ftFloat, 1234.5);\n"
                "  WRep_SetVarByName('EOS', ftDate, EncodeDate(2017, 3, 5));\n"
                "  WRep_CreateAndOpen([]);\nend."_s.arg(basePath)));
    QCOMPARE(m_form->wrep->InFile(), Appl_Info->FilesInfo->RtfTempl_Path + folder + u"Βεβαίωση.rtf"_s);
    const QString out = Appl_Info->FilesInfo->Temp_Path + u"out.rtf"_s;
    // Exactly one document is opened, and it is the one just written.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(out)});
    const QString written = documentText(out);
    QVERIFY2(written.contains(basePath == 1 ? u"APPL"_s : u"USER"_s), qPrintable(written));
    QVERIFY2(written.contains(u"POSO=1234.5"_s), qPrintable(written));
    QVERIFY2(written.contains(u"EOS=5 Mar 2017"_s), qPrintable(written));
}

// `setting` is put into the call as its last two arguments, the field type and the value; the type
// decides how the value is written, as with True, which becomes ΝΑΙ.
void TestScriptExcel::wordReportVariablesFollowTheFieldType_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("shown");
    QTest::newRow("integer") << u"ftInteger, 42"_s << u"POSO=42"_s;
    // The number does not fit in 32 bits, so narrowing on the way would show.
    QTest::newRow("large integer") << u"ftLargeint, 1234567890123"_s << u"POSO=1234567890123"_s;
    QTest::newRow("boolean true") << u"ftBoolean, True"_s << u"POSO=ΝΑΙ"_s;
    QTest::newRow("boolean false") << u"ftBoolean, False"_s << u"POSO=ΟΧΙ"_s;
    QTest::newRow("BCD") << u"ftBCD, 0.25"_s << u"POSO=0.25"_s;
    QTest::newRow("memo") << u"ftMemo, 'Αγωγή'"_s << u"POSO=Αγωγή"_s;
    // The template is in code page 1253, which has no é, so the text cannot simply be written in
    // the template's own bytes.
    QTest::newRow("text beyond the Greek code page")
        << u"ftString, 'Ϊάκωβος — Café 5 €'"_s << u"POSO=Ϊάκωβος — Café 5 €"_s;
    // The type is a string, so the leading zeros must stay.
    QTest::newRow("string of digits") << u"ftString, '007'"_s << u"POSO=007"_s;
}

void TestScriptExcel::wordReportVariablesFollowTheFieldType()
{
    QFETCH(QString, setting);
    QFETCH(QString, shown);
    useTemplateFolders();
    Oxal_SetLinkOpener([](const QUrl &) {});
    QVERIFY(open());
    const QString out = m_env->dir.filePath(u"Τύποι.rtf"_s);
    // Both values go in with one arg() call; a percent sign in the path cannot then be taken for
    // the second marker. EOS is left unset, as only POSO is looked at.
    QVERIFY(run(u"begin\n  WRep_SetTemplateFName('Βεβαίωση.rtf', 1);\n  WRep_SetOutFname('%1', 0);\n"
                "  WRep_SetVarByName('POSO', %2);\n  WRep_CreateAndOpen([]);\nend."_s.arg(out, setting)));
    const QString written = documentText(out);
    QVERIFY2(written.contains(shown), qPrintable(written));
}

// The report reaches the program's template functions through the globals form.
void TestScriptExcel::wordReportCallsTemplateFunctions()
{
    useTemplateFolders();
    Oxal_SetLinkOpener([](const QUrl &) {});
    TVellGlobF globals;
    Appl_Info->Appl_GlobalsForm = &globals;
    // Declared after `globals` and so run before it is destroyed: the program's pointer never
    // outlives the object, even when a check leaves the test early.
    const auto forget = qScopeGuard([] { Appl_Info->Appl_GlobalsForm = nullptr; });
    Test_FillTemplateFunctions(globals);
    // The folder exists because useTemplateFolders() has made it.
    QFile file(Appl_Info->FilesInfo->RtfTempl_Path + u"ApplDefined/Categories.rtf"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A call stands between the backslashes where the other templates have a variable's name.
    file.write("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 STATUS=\\\\GET_VC_DESCR(0)\\\\\\par}");
    file.close();
    QVERIFY(open());
    const QString out = m_env->dir.filePath(u"Categories.rtf"_s);
    QVERIFY(run(u"begin\n  WRep_SetTemplateFName('Categories.rtf', 1);\n  WRep_SetOutFname('%1', 0);\n"
                "  WRep_CreateAndOpen([]);\nend."_s.arg(out)));
    const QString written = documentText(out);
    QVERIFY2(written.contains(u"STATUS=Μ.Ο."_s), qPrintable(written));
}

void TestScriptExcel::wordReportWithoutTemplateFailsTheRun()
{
    useTemplateFolders();
    QList<QUrl> opened;
    Oxal_SetLinkOpener([&opened](const QUrl &url) { opened << url; });
    QVERIFY(open());
    QVERIFY(!run(u"begin\n  WRep_SetTemplateFName('Λείπει.rtf', 1);\n  WRep_CreateAndOpen([]);\nend."_s));
    QCOMPARE(m_form->TheScript().error().line, 3);
    QVERIFY2(m_form->EMemo->toPlainText().contains(u"Λείπει.rtf"_s), qPrintable(m_form->EMemo->toPlainText()));
    QVERIFY(opened.isEmpty());
}

void TestScriptExcel::settingsComeBackInTheNextWindow()
{
    QVERIFY(open());
    load(m_xlsx);
    QVERIFY(m_form->CloseWindow());
    // The closed window is deleted through the event loop. Waiting for it makes sure that the next
    // open() finds a new window, which can have the path only from the saved settings.
    QTRY_VERIFY(!m_form);
    QVERIFY(open());
    QCOMPARE(m_form->ExcelPage->XLSEd->Edit()->text(), m_xlsx);
    QCOMPARE(m_form->LastXLSPath, m_files.filePath(u"x"_s));
    QCOMPARE(m_form->ExcelPage->XLSEd->Dialog().InitialDir, m_files.filePath(u"x"_s));
}

QTEST_MAIN(TestScriptExcel)
#include "tst_ScriptExcel.moc"
