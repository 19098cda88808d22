// The workbook hooks against the test office: the windows' hook opens the
// request's statements, fills the template and opens the workbook, or shows
// why it did not and leaves no file; the land-registry register exports its
// rows through the shipped template; a script's spreadsheet report writes
// its workbook, and one whose template is missing fails with a run-time
// error naming it. Outputs are read back with orcus-xlsx.

#include <Tavrion_TestWindows.h>

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_RTXlsRep.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_StdClasses.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <Tavrion_TestDesk.h>
#include <Vell_Lookups.h>
#include <Vell_MPlacesF.h>
#include <Vell_PlaceFamilies.h>
#include <Vell_ReportHooks.h>
#include <Vell_ScriptingSetup.h>
#include <Vell_SetupDocuments.h>
#include <Vell_SetupPersons.h>

#include <TavrionOrcus.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {
namespace sheetRunTest {

// The recorded message text that cleanup() refuses after each test and data row. It is compared
// with whole messages, so a longer text that merely contains it would not match.
const QString NotImplemented = u"not implemented in Zeph v.3 and 4!"_s;
// The column order matters: result columns 0 to 2 are compared with workbook columns A to C. The
// order by MPL_ID makes a row-by-row comparison possible.
const QString LandRegsSql = u"select MPL_NAME, MPL_EXTCODE1, MPL_CITY from T_MPL where MPL_KIND=4 order by MPL_ID"_s;

// A title, a band of places with a user's name from the product's
// functions, and the count of the places under it.
QString placesTemplate(const QString &file, const char *functionTag = "<#UserName(1)>")
{
    // libxlsxwriter counts rows and columns from 0, so the title goes to A1, the band to A2 and B2
    // and the count to A3. The formula covers just the band's one row. With five places filled in,
    // the tests expect it to have moved to A7 and to read COUNTA(A2:A6).
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Τόποι");
    worksheet_write_string(sheet, 0, 0, "<#Title>", nullptr);
    worksheet_write_string(sheet, 1, 0, "<#Places.MPL_NAME>", nullptr);
    worksheet_write_string(sheet, 1, 1, functionTag, nullptr);
    worksheet_write_formula(sheet, 2, 0, "=COUNTA(A2:A2)", nullptr);
    workbook_close(book);
    return file;
}

// A column past the end of a row gives an empty string, because value() falls back to a default
// QVariant.
QStringList namesOf(const TOxalTableImage &rows, int column = 0)
{
    QStringList names;
    for (const QList<QVariant> &row : rows.rows)
        names << row.value(column).toString();
    return names;
}

// The texts of one column of the first sheet from `firstRow` (from 1), as
// the workbook reader sees them.
QStringList columnFrom(const QString &file, int column, int firstRow, int count)
{
    TOxalWorkbook book;
    QString error;
    // A failed read comes back as a one-item list holding the error, so the caller's comparison
    // fails with the reason in its output.
    if (!Oxal_ReadWorkbook(file, book, error))
        return {error};
    QStringList texts;
    for (int row = firstRow; row < firstRow + count; ++row)
        texts << book.sheets.value(0).cell(column, row).text;
    return texts;
}

} // namespace sheetRunTest
} // namespace

// The files the hooks hand the desktop to open.
class TSheetOpenedFiles : public QObject
{
    Q_OBJECT
public:
    // In the order they were opened, as local paths. init() empties the list, so what a test finds
    // here is its own.
    QStringList files;
public Q_SLOTS:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

// Runs all tests on one office and one desk, started in initTestCase(), while messages and opened
// files begin afresh for each test and data row. Files in m_dir outlive a single test, so tests
// that reuse a name have to remove or overwrite what an earlier row left.
class TestSheetReportRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void holderFillsTheRequestsStatements();
    void holderFailuresAreShownAndWriteNothing_data();
    void holderFailuresAreShownAndWriteNothing();
    void landRegistryExportWritesTheDemoRegistries();
    void scriptsWriteTheirWorkbooks_data();
    void scriptsWriteTheirWorkbooks();

private:
    QStringList messageTexts() const;

    // Declared before the desk that is built on it, so that it is destroyed after the desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TSheetOpenedFiles m_opened;
    QTemporaryDir m_dir;
    QString m_temp;
};

void TestSheetReportRun::initTestCase()
{
    // Fixes the default locale, so that results do not depend on the language of the machine
    // running the tests.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 900));
    // The land-registry export is expected to print this name in A1. The check that it is not
    // empty keeps that comparison from passing on a blank cell.
    m_desk->info.CompanyName = DbReadString(*m_desk->globals->DbIniT, u"APPL_OFFICE_INFO"_s, u"OfficeName"_s, {});
    QVERIFY(!m_desk->info.CompanyName.isEmpty());
    // The setups have to run before any test calls a hook or opens a window. The check after them
    // makes a missing spreadsheet hook fail here, not as a puzzling result in each test.
    Vell_ScriptingSetup(*m_desk->info.Registry);
    Vell_SetupPersons(*m_desk->info.Registry);
    Vell_SetupDocuments(*m_desk->info.Registry);
    QVERIFY(m_desk->info.Holders_Info.MakeSheetReport_Holder);
    // The trailing slash is needed, because the tests build their paths by plain concatenation
    // with m_temp.
    m_temp = m_dir.filePath(u"Temp/"_s);
    QVERIFY(QDir().mkpath(m_temp));
    m_desk->info.FilesInfo->Temp_Path = m_temp;
    m_desk->info.FilesInfo->XLSTempl_Path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesXLS/"_s;
    // Sends file URLs to the recorder, so that opening a workbook adds to a list and starts no
    // desktop program. Qt finds the slot by its name, so renaming it must be matched in this
    // string.
    QDesktopServices::setUrlHandler(u"file"_s, &m_opened, "open");
}

void TestSheetReportRun::cleanupTestCase()
{
    // The handler is taken away while m_opened still exists, so that Qt does not keep a pointer to
    // a destroyed receiver.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    m_desk.reset();
}

void TestSheetReportRun::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    // A new recorder for each test or data row lets the tests compare the complete list of
    // messages, not just look for one among older ones.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_opened.files.clear();
}

void TestSheetReportRun::cleanup()
{
    Test_DiscardWindowOfKind(VellKind_LandRegsRegister);
    // The messages are read before the recorder is released, since messageTexts() uses m_messages
    // without a null check.
    QVERIFY(!messageTexts().contains(sheetRunTest::NotImplemented));
    m_messages.reset();
}

QStringList TestSheetReportRun::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts << message.text;
    return texts;
}

void TestSheetReportRun::holderFillsTheRequestsStatements()
{
    using namespace sheetRunTest;
    TVell_SheetReportRequest request;
    request.Template = placesTemplate(m_dir.filePath(u"EA9999_PLACES.xlsx"_s));
    request.OutputFile = m_temp + u"Made_by_Places.xlsx"_s;
    request.Tables.insert(u"Places"_s, u"select MPL_NAME from T_MPL where MPL_KIND=4 order by MPL_ID"_s);
    request.Values.insert(u"Title"_s, u"Υποθηκοφυλακεία"_s);
    // An older file at the output path shows that the hook replaces what is there. Its content is
    // no workbook, so reading it back would fail if it were left in place.
    QFile older(request.OutputFile);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("an older workbook");
    older.close();
    Vell_MakeSheetReport(request);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(m_opened.files, QStringList{request.OutputFile});
    // The same statement, in the same order, is run directly on the database, so the expected
    // names follow the demo data. At least three places are required, so that the band must really
    // grow.
    const QStringList places = namesOf(m_office.query(u"select MPL_NAME from T_MPL where MPL_KIND=4 order by MPL_ID"_s));
    QVERIFY(places.size() > 2);
    QCOMPARE(columnFrom(request.OutputFile, 1, 1, 1), QStringList{u"Υποθηκοφυλακεία"_s});
    QCOMPARE(columnFrom(request.OutputFile, 1, 2, int(places.size())), places);
    // The function tag stands in the band's second column, so its result is looked for in B2,
    // beside the first place.
    QCOMPARE(columnFrom(request.OutputFile, 2, 2, 1), QStringList{Get_UserName(1)});
    QString error;
    const QStringList cells = TavrionOrcus::checkLines(request.OutputFile, error);
    // The line gives sheet, row and column from 0, then the formula and its result. With five
    // places it reads row 6, COUNTA(A2:A6) and 5: the band fills rows 2 to 6 and the count follows
    // in row 7. A single arg() fills both places marked %1.
    const QString count = u"Τόποι/%1/0:formula:COUNTA(A2:A%1):%2"_s.arg(places.size() + 1).arg(places.size());
    QVERIFY2(cells.contains(count), qPrintable(count + u"\n"_s + cells.join(u'\n') + error));
}

void TestSheetReportRun::holderFailuresAreShownAndWriteNothing_data()
{
    // The first column selects which part of the request is spoiled, and the second is a fragment
    // that the shown message must contain.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing template") << u"template"_s << u"δεν βρέθηκε"_s;
    QTest::newRow("refused statement") << u"statement"_s << u"T_NOWHERE"_s;
    QTest::newRow("bad parameter count") << u"parameters"_s << u"Bad parameter count."_s;
    QTest::newRow("output over the template") << u"output"_s << u"πάνω στο πρότυπό του"_s;
}

void TestSheetReportRun::holderFailuresAreShownAndWriteNothing()
{
    using namespace sheetRunTest;
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    TVell_SheetReportRequest request;
    // The parameter case passes two arguments to UserName in place of one. The other cases get a
    // valid function tag, so that each row has a single cause of failure.
    request.Template = placesTemplate(m_dir.filePath(u"EA9999_FAILING.xlsx"_s),
                                      failure == u"parameters"_s ? "<#UserName(3;4)>" : "<#UserName(1)>");
    // The QFile keeps the path it was built with, so the comparison at the end still reads this
    // file after the missing-template case points the request elsewhere.
    QFile templateFile(request.Template);
    QVERIFY(templateFile.open(QIODevice::ReadOnly));
    const QByteArray templateBytes = templateFile.readAll();
    templateFile.close();
    request.OutputFile = m_temp + u"Made_by_Failing.xlsx"_s;
    request.Tables.insert(u"Places"_s, failure == u"statement"_s ? u"select MPL_NAME from T_NOWHERE"_s
                                                                  : u"select MPL_NAME from T_MPL"_s);
    if (failure == u"template"_s)
        request.Template = m_dir.filePath(u"EA9999_NONE.xlsx"_s);
    if (failure == u"output"_s)
        request.OutputFile = request.Template;
    // In most rows this puts an old workbook at the output path, which the failed run is expected
    // to remove. In the row that writes over the template the file already exists and must stay as
    // it is.
    QFile older(request.OutputFile);
    if (!older.exists()) {
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("an older workbook");
        older.close();
    }
    Vell_MakeSheetReport(request);
    const QStringList texts = messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.at(0).startsWith(u"Δεν δημιουργήθηκε το λογιστικό φύλλο<br><b>"_s), qPrintable(texts.at(0)));
    QVERIFY2(texts.at(0).contains(reason), qPrintable(texts.at(0)));
    QVERIFY(m_opened.files.isEmpty());
    // The path is spelled out because request.OutputFile is the template in the last row, and that
    // file has to survive.
    QCOMPARE(QFile::exists(m_temp + u"Made_by_Failing.xlsx"_s), false);
    QVERIFY(templateFile.open(QIODevice::ReadOnly));
    QCOMPARE(templateFile.readAll(), templateBytes);
}

void TestSheetReportRun::landRegistryExportWritesTheDemoRegistries()
{
    using namespace sheetRunTest;
    Vell_ShowLandRegs();
    auto *list = qobject_cast<TMLandRegF *>(Find_WindowForm(VellKind_LandRegsRegister, 0));
    QVERIFY(list);
    list->ExpExcelL->trigger();
    QCOMPARE(messageTexts(), QStringList());
    // The export chooses its own file name, so the test takes the path from the recorded opening
    // and checks only the folder and the start of the name.
    QCOMPARE(m_opened.files.size(), 1);
    const QString workbook = m_opened.files.at(0);
    QVERIFY2(workbook.startsWith(m_temp + u"Made_by_"_s), qPrintable(workbook));
    const TOxalTableImage registries = m_office.query(LandRegsSql);
    const int count = int(registries.rows.size());
    QVERIFY(count > 2);
    QCOMPARE(columnFrom(workbook, 1, 1, 2),
             (QStringList{m_desk->info.CompanyName, u"Αναφορά Υποθηκοφυλακείων / Κτηματολογικών Γραφείων"_s}));
    // The data begin in sheet row 6, below the headings. Workbook columns count from 1 and the
    // query's columns from 0, hence the minus one.
    for (int column = 1; column <= 3; ++column)
        QCOMPARE(columnFrom(workbook, column, 6, count), namesOf(registries, column - 1));
    QString error;
    const QStringList cells = TavrionOrcus::checkLines(workbook, error);
    // With three registries the data fill rows 6 to 8, so the total is expected at row index 8,
    // which is sheet row 9, in column B, as COUNTA(A6:A8) with the result 3.
    const QString total = u"Υποθηκοφυλακεία/%1/1:formula:COUNTA(A6:A%2):%3"_s.arg(5 + count).arg(5 + count).arg(count);
    QVERIFY2(cells.contains(total), qPrintable(total + u"\n"_s + cells.join(u'\n') + error));
    QVERIFY(cells.contains(u"Υποθηκοφυλακεία/0/0:merge-width:3"_s));
}

void TestSheetReportRun::scriptsWriteTheirWorkbooks_data()
{
    QTest::addColumn<bool>("templateThere");
    QTest::newRow("writes the workbook") << true;
    QTest::newRow("missing template is a run-time error") << false;
}

// The title, then one row for each row of the script's data set.
void TestSheetReportRun::scriptsWriteTheirWorkbooks()
{
    QFETCH(bool, templateThere);
    const QString templ = m_dir.filePath(templateThere ? u"Templ.xlsx"_s : u"Λείπει.xlsx"_s);
    const QString workbook = m_dir.filePath(u"Κατάσταση.xlsx"_s);
    // Both data rows use the same workbook name. Without this, the file written by the first row
    // would still be there when the second checks that none was made.
    QFile::remove(workbook);
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    sheet.setCell(1, 1, TOxalWorkbookCell::ofText(u"<#Τίτλος>"_s));
    sheet.setCell(1, 2, TOxalWorkbookCell::ofText(u"<#CASES.YP_ARC1>"_s));
    book.sheets << sheet;
    QString error;
    if (templateThere)
        QVERIFY2(Oxal_WriteWorkbookXlsx(book, templ, error), qPrintable(error));
    // Declared before the script, which is given a pointer to it, so the data set is destroyed
    // after the script.
    TOxalDataSet cases;
    cases.addFields({{u"YP_ARC1"_s, TOxalFieldType::String, 20}});
    cases.open();
    for (const QString &code : {u"Α-101/2026"_s, u"Α-102/2026"_s}) {
        cases.append();
        cases.fieldByName(u"YP_ARC1"_s).setString(code);
        QVERIFY(cases.post());
    }
    TOxalScript script;
    Oxal_AddRegisteredModules(script);
    script.addVariable(u"Out"_s, u"string"_s);
    script.addVariable(u"Ctl"_s, u"TObject"_s);
    script.addVariable(u"Templ"_s, u"string"_s, templ);
    script.addVariable(u"Workbook"_s, u"string"_s, workbook);
    script.setVariable(u"Ctl"_s, Oxal_ScriptObject(script, &cases));
    script.setSource(u"var R: TOxalRT_XlsRep;\nbegin\n"
                     "  R := TOxalRT_XlsRep.Create;\n"
                     "  R.SetValue('Τίτλος', 'Εκκρεμείς υποθέσεις');\n"
                     "  R.AddTable('CASES', TDataSet(Ctl));\n"
                     "  R.Run(Templ, Workbook);\n"
                     "  R.Free;\n"
                     "  Out := 'ok';\nend."_s);
    QVERIFY2(script.compile(), qPrintable(script.error().text()));
    const bool done = script.execute();
    // Checked for both rows: even the missing template must be reported through the script's error
    // and not in a message.
    QCOMPARE(messageTexts(), QStringList());
    if (!templateThere) {
        QVERIFY(!done);
        QVERIFY2(script.error().text().contains(templ), qPrintable(script.error().text()));
        QVERIFY(!QFile::exists(workbook));
        return;
    }
    QVERIFY2(done, qPrintable(script.error().text()));
    QCOMPARE(script.variable(u"Out"_s).toString(), u"ok"_s);
    QCOMPARE(sheetRunTest::columnFrom(workbook, 1, 1, 3),
             (QStringList{u"Εκκρεμείς υποθέσεις"_s, u"Α-101/2026"_s, u"Α-102/2026"_s}));
}

// QTEST_MAIN supplies main() and the application object. The moc output is included after it
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestSheetReportRun)
#include "tst_SheetReportRun.moc"
