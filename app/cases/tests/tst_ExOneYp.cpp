// The export of one case into a Word document and an Excel workbook, on the
// offscreen platform against a real server of the test office: the persons
// and handlers, the moves split by group under the fees right and a date
// range, the totals over every move, the demo template filled and read back
// by LibreOffice, the workbook read back with the workbook reader, the
// template buttons, and the window's choices kept between openings.

#include <Oxal_TableImage.h>
#include <TavrionProcessLocale.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestTemplateFunctions.h>
#include <Tavrion_TestWindows.h>

#include <EkLibreOffice.h>
#include <Ek_RTF.h>
#include <Ek_Types.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Workbook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_ExOneYpF.h>
#include <Vell_FeatureNotReady.h>
#include <Vell_PrExTemplGrid.h>
#include <Vell_TreeCodes.h>

#include <QHeaderView>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// These IDs tie the rows that initTestCase() inserts to the checks. cleanup() closes windows of
// CaseId and NoCustomerCase and of no other case, so a test that opens a third case has to close
// that window itself.
constexpr int CaseId = 99101;
constexpr int NoCustomerCase = 99102;
constexpr int MainCustomer = 99201;
constexpr int OtherCustomer = 99202;
constexpr int MainOpponent = 99203;
// This person gets no T_CROSSYP row and is joined to the case by YP_ADIK alone, while the other
// customer is joined by T_CROSSYP alone. Between them they cover both ways a person reaches the
// export.
constexpr int OpponentLawyer = 99204;

// The values come back as text in row order, so comparing the result with a list checks the number
// of rows and their order as well as the values. An empty table gives an empty list.
QStringList columnOf(const TOxalDataSet &table, const QString &field)
{
    QStringList values;
    const int index = table.fieldIndex(field);
    for (int row = 0; row < table.recordCount(); ++row)
        values << table.valueAt(row, index).toString();
    return values;
}

// Wraps a string as a text cell, which is how the placeholders get into the templates written
// below.
TOxalWorkbookCell textCell(const QString &text)
{
    return TOxalWorkbookCell::ofText(text);
}

// The case's code and the title, the period, one row per move, and the
// totals with the case's handlers below them.
bool writeCaseWorkbookTemplate(const QString &fileName, QString &error)
{
    // setCell() takes the column first and then the row, both counted from 1. Row 3 is the one
    // repeated for each move, so in the filled book the rows under it move down: with five moves
    // the totals of row 4 land in row 8 and the handlers of row 5 in row 9.
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    sheet.name = u"Υπόθεση"_s;
    sheet.setCell(1, 1, textCell(u"<#Yp.YP_ARC1>"_s));
    sheet.setCell(2, 1, textCell(u"Τίτλος: <#RepName>"_s));
    sheet.setCell(3, 1, textCell(u"<#Yp.YP_USER>"_s));
    sheet.setCell(1, 2, textCell(u"<#Time_Period>"_s));
    // workbookReadsBack() reads the date from column 1, the type's text from column 2 and the tree
    // code from column 4, so a change of this order has to be made there too.
    const QStringList fields = {u"EN_DATE"_s, u"ET_LEKT"_s, u"EN_CREDIT"_s, u"ET_TREECODE"_s};
    for (int column = 0; column < fields.size(); ++column)
        sheet.setCell(column + 1, 3, textCell(u"<#AllM."_s + fields.at(column) + u'>'));
    const QStringList totals = {u"Amoibes"_s, u"Exoda"_s, u"Tot_Time"_s, u"Total"_s};
    for (int column = 0; column < totals.size(); ++column)
        sheet.setCell(column + 1, 4, textCell(u"<#"_s + totals.at(column) + u'>'));
    sheet.setCell(1, 5, textCell(u"<#UserMT.Usr_main> <#UserMT.Usr_Name>"_s));
    book.sheets << sheet;
    return Oxal_WriteWorkbookXlsx(book, fileName, error);
}

// The template functions over the case, its moves and a users dataset of
// the window.
bool writeFunctionsWorkbookTemplate(const QString &fileName, QString &error)
{
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    sheet.name = u"Συναρτήσεις"_s;
    // The inner lists are sheet rows. The last cell of the first row passes one parameter where
    // the call beside it passes two, and the last cell of the third row names a dataset that does
    // not exist; templateFunctions() expects both to come out empty. UsersQ exists only after that
    // test has added it to the window.
    const QList<QStringList> rows = {
        {u"<#XGet_UserName(Yp;YP_USER)>"_s, u"<#XGet_UsrRecField(Yp;YP_ARC1)>"_s, u"<#XGet_UserName(Yp)>"_s},
        {u"<#XGet_ET_Descr(AllM;EN_CATEG)>"_s, u"<#XGet_UsrRecField(AllM;EN_MEMO)>"_s},
        {u"<#XGet_UsrRecField(UsersQ;USR_PASSW)>"_s, u"<#XGet_UsrRecField(UsersQ;usr_name)>"_s,
         u"<#XGet_SyRecFldValue(UsersQ;USR_ID;Yp;YP_USER;USR_NAME)>"_s,
         u"<#XGet_SyRecFldValue(UsersQ;USR_ID;Nowhere;YP_USER;USR_NAME)>"_s},
    };
    // The lists count from 0 and the sheet from 1, hence the added ones. Rows may differ in
    // length, so the inner limit is taken from the row itself.
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            sheet.setCell(column + 1, row + 1, textCell(rows[row][column]));
    book.sheets << sheet;
    return Oxal_WriteWorkbookXlsx(book, fileName, error);
}

} // namespace

// The files the window hands the desktop to open.
class TOpenedFiles : public QObject
{
    Q_OBJECT
public:
    QStringList files;
public Q_SLOTS:
    // QDesktopServices calls this slot by its name, "open", so renaming it means changing the
    // string in both setUrlHandler() calls as well.
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

// One office, desk and main window serve the whole run, while each test opens its own case window.
// QtTest runs initTestCase() once, and init() and cleanup() around every test function and every
// data row. The inserted rows are shared, so a test that changes them, the global definitions or
// the template folder must put them back, unless init() sets them again.
class TestExOneYp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneWindowPerCase();
    void zeroValuesOption_data();
    void zeroValuesOption();
    void personsAndHandlers();
    void caseWithoutMainCustomerHasNoMainCustomer();
    void userFieldsAsTheCaseCardShowsThem_data();
    void userFieldsAsTheCaseCardShowsThem();
    void feeRight_data();
    void feeRight();
    void groupsHoldTheirPrefixes();
    void dateRange_data();
    void dateRange();
    void demoTemplateReadsBack();
    void withheldFeesPrintToWord();
    void userCoverReadsBack();
    void choicesComeBackForAnotherCase();
    void workbookReadsBack_data();
    void workbookReadsBack();
    void excelTemplatesFollowTheKind();
    void templateGridsKeepTheirLayout();
    void templateChosenByKeys();
    void templateButtons_data();
    void templateButtons();
    void cellConversions_data();
    void cellConversions();
    void demoWorkbookReadsBack();
    void templateFunctions();
    void templatesComeAgainWithTheHelpTables();
    void failedWorkbookIsNotOpened_data();
    void failedWorkbookIsNotOpened();

private:
    TExOneYpF *open(int caseId);
    // Credit and debit reach the database only for T_ECONOM; for the other tables they are
    // ignored.
    void addMove(const QString &table, int id, int type, const QString &date, double duration, double credit = 0,
                 double debit = 0);
    int typeOf(const QString &prefix);
    QString demoTemplates() const;
    QString workbookTemplates() const;

    // Members are destroyed in reverse order of declaration, so the main window and the desk go
    // before the office they work against. Keep the office first.
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_desk;
    std::unique_ptr<TOxalMainFormF> m_main;
    QTemporaryDir m_dir;
    // The user ID of the logged-in DEMO user. It is 0 until the login in initTestCase() has
    // succeeded.
    int m_handler = 0;
};

// Builds the data every test reads: four persons, two cases, the links between them, five moves
// and two workbook templates. If a check fails here, QtTest runs none of the test functions.
void TestExOneYp::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    Vell_InitEnTypeRoots();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-01"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_main = Test_ShowMainForm(1200, 900);
    // Read after the login, because the case and the cross table below store this ID as the
    // handler.
    m_handler = m_desk->client.user.User_id;
    Test_FillTemplateFunctions(*m_desk->globals);
    // The other customer has no tax office at all.
    for (const auto &[id, kind, doy] :
         {std::tuple{MainCustomer, 1, QVariant(0)}, std::tuple{OtherCustomer, 1, QVariant()},
          std::tuple{MainOpponent, 2, QVariant(0)}, std::tuple{OpponentLawyer, 8, QVariant(0)}})
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_DOY) values (?, ?, ?, ?, ?)"_s,
                         {id, kind, u"Πρόσωπο%1"_s.arg(id), u"Όνομα"_s, doy});
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ADIK, YP_USER, YP_ARC1, YP_ARC2, YP_THEMA) "
                     "values (?, ?, ?, ?, ?, 'Τ-77/2024', 'ΑΡΧ-5', 'Αγωγή αποζημίωσης')"_s,
                     {CaseId, MainCustomer, MainOpponent, OpponentLawyer, m_handler});
    // The second case has customer 0, no cross rows and no moves. It serves for the empty datasets
    // and as the other case in the window tests.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_ARC2) values (?, 0, 'Τ-78/2024', '')"_s,
                     {NoCustomerCase});
    // The counter is raised before use, so the four links get the IDs 99301 to 99304.
    int cross = 99300;
    // The sign tells the main person of a kind from the others: "+" brings a customer into MCust
    // and "-" into Cust. The last row links a user, not a person from T_SYNALL, and
    // personsAndHandlers() checks that it reaches UserMT and none of the person lists.
    for (const auto &[person, kind, main] : {std::tuple{MainCustomer, 1, "+"}, std::tuple{OtherCustomer, 1, "-"},
                                             std::tuple{MainOpponent, 2, "+"}, std::tuple{m_handler, 512, "+"}})
        m_office.execute(u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, ?, ?)"_s,
                         {++cross, CaseId, person, kind, QString::fromLatin1(main)});
    // Many checks rest on these five moves. The time is 1.5 + 0.5 + 0.25 + 0 + 0 = 2.25, the fees
    // under 04001 are 100 - 0 = 100, the expenses under 04004 are 30 - 10 = 20, and the total is
    // 120. Three dates fall in March 2024, one before it and one after it, which is what
    // dateRange() needs.
    addMove(u"T_ENERG"_s, 99401, typeOf(u"01"_s), u"2024-03-10"_s, 1.5);
    addMove(u"T_ENERG"_s, 99402, typeOf(u"10"_s), u"2024-04-02"_s, 0.5);
    addMove(u"T_ECONOM"_s, 99403, typeOf(u"04001"_s), u"2024-03-15"_s, 0.25, 100, 0);
    addMove(u"T_ECONOM"_s, 99404, typeOf(u"04004"_s), u"2024-02-20"_s, 0, 30, 10);
    addMove(u"T_RELFILES"_s, 99405, typeOf(u"08"_s), u"2024-03-20"_s, 0);
    // The templates lie in a subfolder of the temporary directory that also receives the finished
    // files, so a listing of *.xlsx in Temp_Path does not pick them up.
    const QString folder = workbookTemplates() + u"ApplDefined/"_s;
    QVERIFY(QDir().mkpath(folder));
    QString error;
    QVERIFY2(writeCaseWorkbookTemplate(folder + u"EA0111_CASE.xlsx"_s, error), qPrintable(error));
    QVERIFY2(writeFunctionsWorkbookTemplate(folder + u"EA0135_FUNCTIONS.xlsx"_s, error), qPrintable(error));
    // The catalogue gives the description shown beside a template in the grid. Its file object
    // closes at the end of this function, so the text is on disk before init() loads the
    // templates.
    QFile catalogue(folder + u"ApplTemplxls.ini"_s);
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(u"[Templates]\nEA0111_CASE=Η υπόθεση και οι κινήσεις της\n"_s.toUtf8());
}

QString TestExOneYp::workbookTemplates() const
{
    // The directory belongs to m_dir and is removed with it, so nothing written here outlives the
    // run.
    return m_dir.path() + u"/TemplatesXLS/"_s;
}

// Puts back what earlier tests may have changed: the folders, the templates in memory, the fee
// right and the saved choices. A test that wants other values sets them after this and before it
// opens its window.
void TestExOneYp::init()
{
    Test_BeginWindowTest(*m_desk, *m_main);
    Appl_Info->FilesInfo->Temp_Path = m_dir.path() + u'/';
    Appl_Info->FilesInfo->RtfTempl_Path = demoTemplates();
    Appl_Info->FilesInfo->NeedsTemplRTFFolders = true;
    Appl_Info->FilesInfo->XLSTempl_Path = workbookTemplates();
    Appl_Info->FilesInfo->NeedsTemplXLSFolders = true;
    // Comes after the paths because it loads from them. demoWorkbookReadsBack() points the Excel
    // folder elsewhere, and this reload brings the test templates back for the next test.
    m_desk->globals->Load_Templ_IntoMem();
    // Level 10 shows the fees. The tests that withhold them lower it, so it has to be raised again
    // here.
    m_desk->setQueryLevel(TExOneYpF::FeesRight, 10);
    // A window leaves its choices behind when it closes, and cleanup() closes windows too. Without
    // this removal a title or date range from one test would appear in the next, and the defaults
    // checked in choicesComeBackForAnotherCase() would not hold.
    QFile::remove(Appl_Info->FilesInfo->Local_IniFName);
}

// Runs after a failed test as well, so a window left open by an early return is still closed.
void TestExOneYp::cleanup()
{
    for (int id : {CaseId, NoCustomerCase})
        if (TOxalFormF *form = Find_WindowForm(TExOneYpF::WindowKind, id))
            form->CloseWindow();
    // Objects given to deleteLater() are normally destroyed on the way back to the event loop.
    // Sending the pending deletions now keeps a closed window from living on into the next test,
    // where a search by case ID might meet it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// TAVRION_SOURCE_DIR must point at the source tree. When it is unset the path starts at /schema
// and the demo templates are not found there.
QString TestExOneYp::demoTemplates() const
{
    return qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesRtf/"_s;
}

// Finds the type with the lowest ID whose code begins with the prefix, either the group itself or
// something below it. For "01" that can be a longer code, which is why the tests compare
// beginnings and not whole codes. The result is 0 when nothing matches, and addMove() refuses
// that.
int TestExOneYp::typeOf(const QString &prefix)
{
    const TOxalTableImage rows =
        m_office.query(u"select first 1 ET_ID from T_ENTYPES where ET_KODID starting with ? order by ET_ID"_s, {prefix});
    return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
}

void TestExOneYp::addMove(const QString &table, int id, int type, const QString &date, double duration, double credit,
                          double debit)
{
    // A failed check returns from this helper only. initTestCase() goes on with its next step, but
    // the failure is recorded and the tests do not run.
    QVERIFY(type > 0);
    // T_ECONOM has two more columns than the other tables. The column list, the question marks and
    // the value list are chosen by the same flag and have to keep the same number and order.
    const bool economic = table == u"T_ECONOM"_s;
    m_office.execute(u"insert into "_s + table
                         + (economic ? u" (EN_ID, EN_YPOTH, EN_CATEG, EN_DATE, EN_DURATION, EN_MEMO, EN_CREDIT, EN_DEBIT) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?)"_s
                                     : u" (EN_ID, EN_YPOTH, EN_CATEG, EN_DATE, EN_DURATION, EN_MEMO) "
                                       "values (?, ?, ?, ?, ?, ?)"_s),
                     economic ? QList<QVariant>{id, CaseId, type, QDate::fromString(date, Qt::ISODate), duration,
                                                u"Κίνηση %1"_s.arg(id), credit, debit}
                              : QList<QVariant>{id, CaseId, type, QDate::fromString(date, Qt::ISODate), duration,
                                                u"Κίνηση %1"_s.arg(id)});
}

// Shows the export window of a case, or returns null when there is none, so callers check the
// result first. A window already open for the case is returned again.
TExOneYpF *TestExOneYp::open(int caseId)
{
    TExOneYpF *window = Vell_ShowExOneCase(caseId);
    if (window) {
        // Keeps the finished file from being handed to the desktop during a test.
        // failedWorkbookIsNotOpened() switches it on again, because there the absence of that call
        // is what is checked.
        window->OpenDocument = false;
        window->show();
    }
    return window;
}

void TestExOneYp::oneWindowPerCase()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QCOMPARE(window->Ypoth_ID, CaseId);
    // Asking again for the same case has to give the same window, compared here by pointer; a
    // second case gets its own, and opening it must not disturb the search for the first.
    QCOMPARE(Vell_ShowExOneCase(CaseId), window);
    TExOneYpF *other = open(NoCustomerCase);
    QVERIFY(other);
    QVERIFY(other != window);
    QCOMPARE(Find_WindowForm(TExOneYpF::WindowKind, CaseId), window);
}

void TestExOneYp::zeroValuesOption_data()
{
    QTest::addColumn<bool>("showZeros");
    // The option works in reverse of the check box: the flag that blanks zeros is set when showing
    // them is off.
    QTest::addColumn<bool>("clearZero");
    QTest::newRow("zeros printed") << true << false;
    QTest::newRow("zeros blank") << false << true;
}

void TestExOneYp::zeroValuesOption()
{
    QFETCH(bool, showZeros);
    QFETCH(bool, clearZero);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    window->ShowZerosOn->setChecked(showZeros);
    // The qualified name calls the base class's version directly, even if TExOneYpF overrides it.
    // The checks that follow look at the report's options and file names, not at the contents of a
    // document.
    QVERIFY(window->TVell_PrExF::WordBClick());
    QCOMPARE(bool(window->wrep->Options() & eoNumericFormatClearZero), clearZero);
    // No template was picked, so this is also the check that the case template is the one chosen
    // at the start.
    QVERIFY(window->wrep->InFile().endsWith(u"/ApplDefined/WA0111_CASE.rtf"_s));
    QVERIFY(window->wrep->OutFile().startsWith(Appl_Info->FilesInfo->Temp_Path + u"Made_by_"_s));
    QVERIFY(window->wrep->OutFile().endsWith(u".doc"_s));
}

void TestExOneYp::personsAndHandlers()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    // The datasets are read after this call in every test that does not print. The tests that do
    // print leave the gathering to the button's own path.
    QVERIFY(window->Gather_Data());
    QCOMPARE(columnOf(*window->MCust, u"SY_ID"_s), QStringList{QString::number(MainCustomer)});
    QCOMPARE(columnOf(*window->Cust, u"SY_ID"_s), QStringList{QString::number(OtherCustomer)});
    QCOMPARE(columnOf(*window->MAnti, u"SY_ID"_s), QStringList{QString::number(MainOpponent)});
    // The only opponent is marked as main, so he stands in MAnti and the list of further opponents
    // stays empty.
    QVERIFY(window->Anti->isEmpty());
    QCOMPARE(columnOf(*window->Adik, u"SY_ID"_s), QStringList{QString::number(OpponentLawyer)});
    // The name is the last name, a space and the first name, as inserted by initTestCase().
    QCOMPARE(columnOf(*window->MCust, u"SY_NAME"_s), QStringList{u"Πρόσωπο%1 Όνομα"_s.arg(MainCustomer)});
    QCOMPARE(columnOf(*window->UserMT, u"Usr_id"_s), QStringList{QString::number(m_handler)});
    QCOMPARE(columnOf(*window->UserMT, u"Usr_main"_s), QStringList{u"+"_s});
    for (TOxalDataSet *persons : {window->MCust, window->Cust, window->MAnti, window->Anti, window->Adik, window->Edik})
        QVERIFY(!columnOf(*persons, u"SY_ID"_s).contains(QString::number(m_handler)));
}

void TestExOneYp::caseWithoutMainCustomerHasNoMainCustomer()
{
    TExOneYpF *window = open(NoCustomerCase);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    QVERIFY(window->MCust->isEmpty());
    // All five moves belong to CaseId, so a row here would mean that the query is not limited to
    // the window's case.
    QVERIFY(window->AllM->isEmpty());
}

void TestExOneYp::userFieldsAsTheCaseCardShowsThem_data()
{
    QTest::addColumn<bool>("restrictionsApply");
    // The value goes into both the show and the edit permission of the definition. The third row
    // keeps it at 0, so there the field can appear only because restrictions are switched off.
    QTest::addColumn<int>("mayShow");
    QTest::addColumn<bool>("exported");
    QTest::newRow("restricted and hidden from the user") << true << 0 << false;
    QTest::newRow("restricted, the user may see it") << true << 1 << true;
    QTest::newRow("restrictions not applied") << false << 0 << true;
}

// The export carries a user-defined field exactly when the case card shows
// it: a restricted field the user may not see reaches no dataset, and a
// field without a definition is in none either.
void TestExOneYp::userFieldsAsTheCaseCardShowsThem()
{
    QFETCH(bool, restrictionsApply);
    QFETCH(int, mayShow);
    QFETCH(bool, exported);
    // This is the shared table of definitions, not a copy, hence the saved contents and the guard
    // below.
    TOxalDataSet &definitions = *m_desk->globals->UCaseT;
    TOxalDataSet saved;
    saved.copyFrom(definitions);
    // The global pointer refers to this local object, so it has to be cleared before the function
    // ends.
    TVell_ApplInfo product;
    Vell_ApplInfo = &product;
    // The guard also runs when a failed check returns early. It is declared after the saved table
    // and the product object, so it is destroyed before them and can still use both. The window
    // lives longer: cleanup() closes it when the pointer is already null.
    const auto restore = qScopeGuard([&] {
        definitions.copyFrom(saved);
        Vell_ApplInfo = nullptr;
        m_office.execute(u"update T_YPOTHES set YP_USRSTR2 = null where YP_ID = ?"_s, {CaseId});
    });
    // With the table emptied, the single definition added below is the one that can bring in
    // YP_USRSTR2, and YP_USRSTR1 is certain to have none.
    definitions.emptyTable();
    definitions.append();
    definitions.fieldByName(u"UL_ID"_s).setInteger(10002);
    definitions.fieldByName(u"UL_DESCR"_s).setString(u"Αμοιβή επιτυχίας"_s);
    definitions.fieldByName(u"UL_RESTRICTED"_s).setInteger(1);
    definitions.fieldByName(u"UL_PERMIT_SHOW"_s).setInteger(mayShow);
    definitions.fieldByName(u"UL_PERMIT_EDIT"_s).setInteger(mayShow);
    definitions.fieldByName(u"UL_PERMIT_REQ"_s).setInteger(0);
    definitions.post();
    // Set before the window is opened, as are the definitions and the stored value, so the window
    // and its queries see the final state.
    product.Apply_Restriction_ForUsrDefFields = restrictionsApply;
    m_office.execute(u"update T_YPOTHES set YP_USRSTR2 = '15% επί του επιδίκου' where YP_ID = ?"_s, {CaseId});
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    // The cast gives the list one element type: Yp is declared with another pointer type than the
    // move datasets, and a braced list in a for loop needs them all alike. The moves are checked
    // too, because a case field could slip out through them.
    for (TOxalDataSet *data : {static_cast<TOxalDataSet *>(window->Yp), window->AllM, window->ExeM}) {
        QCOMPARE(data->fieldIndex(u"YP_USRSTR2"_s) >= 0, exported);
        QVERIFY(data->fieldIndex(u"YP_USRSTR1"_s) < 0);
    }
    // An ordinary case field has to remain in all three rows, which shows that only the
    // user-defined one is dropped.
    QVERIFY(window->Yp->fieldIndex(u"YP_ARC1"_s) >= 0);
    if (exported)
        QCOMPARE(window->Yp->fieldByName(u"YP_USRSTR2"_s).asString(), u"15% επί του επιδίκου"_s);
}

void TestExOneYp::feeRight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("amoibes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("feeMoves");
    // Level 3 is a right of some kind and still hides the fees, so a check for anything above 0
    // would not pass.
    QTest::newRow("sees fees") << 10 << u"100"_s << u"120"_s << 1;
    QTest::newRow("fees hidden") << 3 << u"@@@"_s << u"@@@"_s << 0;
    QTest::newRow("no right") << 0 << u"@@@"_s << u"@@@"_s << 0;
}

void TestExOneYp::feeRight()
{
    QFETCH(int, level);
    QFETCH(QString, amoibes);
    QFETCH(QString, total);
    QFETCH(int, feeMoves);
    m_desk->setQueryLevel(TExOneYpF::FeesRight, level);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    QCOMPARE(window->VarText(u"Amoibes"_s), amoibes);
    QCOMPARE(window->VarText(u"Total"_s), total);
    // The total is withheld along with the fees, since the fees could be worked out from it: 120
    // less the visible 20 of expenses gives 100.
    if (level != 10)
        for (const QString &name : {u"Am_Credit"_s, u"Am_Debit"_s, u"Tot_Credit"_s, u"Tot_Debit"_s})
            QCOMPARE(window->VarText(name), u"@@@"_s);
    // Expenses and time do not depend on the right. The 2.25 includes the 0.25 spent on the hidden
    // fee move, so the time has to be summed over all moves and not over the rows shown.
    QCOMPARE(window->VarText(u"Ex_Credit"_s).toDouble(), 30.0);
    QCOMPARE(window->VarText(u"Ex_Debit"_s).toDouble(), 10.0);
    QCOMPARE(window->VarText(u"Exoda"_s).toDouble(), 20.0);
    QCOMPARE(window->VarText(u"Tot_Time"_s).toDouble(), 2.25);
    QCOMPARE(window->EcoAmM->recordCount(), feeMoves);
    // From index 8 on, the report's list has to hold the datasets of moves, which have an
    // ET_TREECODE. A dataset inserted before them shifts this start. The fee move may appear in
    // AllM, EcoM and EcoAmM, and in none of them when the fees are hidden; the rest must never
    // have it.
    for (TOxalDataSet *moves : window->ReportDataSets().mid(8)) {
        const QStringList codes = columnOf(*moves, u"ET_TREECODE"_s);
        QCOMPARE(int(std::count_if(codes.cbegin(), codes.cend(), [](const QString &code) {
                     return code.startsWith(u"04001"_s);
                 })),
                 moves == window->AllM || moves == window->EcoM || moves == window->EcoAmM ? feeMoves : 0);
    }
}

void TestExOneYp::groupsHoldTheirPrefixes()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->Gather_Data());
    // The four main groups add up to this number: 1 + 2 + 1 + 1 = 5. EcoExM and EcoAmM repeat the
    // two moves of EcoM, so they are not added.
    QCOMPARE(window->AllM->recordCount(), 5);
    const QList<std::pair<TOxalDataSet *, QString>> groups = {
        {window->ExeM, u"01"_s},    {window->EcoM, u"04"_s},      {window->RelM, u"08"_s},
        {window->LoipaM, u"10"_s},  {window->EcoExM, u"04004"_s}, {window->EcoAmM, u"04001"_s},
    };
    // Matched with the groups by position. The size is checked before the prefixes, because an
    // empty dataset would pass the prefix loop without a single comparison.
    const QList<int> sizes = {1, 2, 1, 1, 1, 1};
    for (int group = 0; group < groups.size(); ++group) {
        const QStringList codes = columnOf(*groups[group].first, u"ET_TREECODE"_s);
        QCOMPARE(codes.size(), sizes[group]);
        for (const QString &code : codes)
            QVERIFY2(code.startsWith(groups[group].second), qPrintable(code));
    }
}

void TestExOneYp::dateRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("period");
    // The moves of 20 February and 2 April lie outside the range on either side and must drop out.
    QTest::newRow("March 2024") << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                << QStringList{u"2024-03-10"_s, u"2024-03-15"_s, u"2024-03-20"_s}
                                << u"Χρονικό Διάστημα: 01.03.2024 - 31.03.2024"_s;
    // The start of 12 March leaves out the move of the 10th. With no end date the period is
    // printed up to 01.01.2200, and the move of 2 April stays in.
    QTest::newRow("empty end") << QDate(2024, 3, 12) << QDate()
                               << QStringList{u"2024-03-15"_s, u"2024-03-20"_s, u"2024-04-02"_s}
                               << u"Χρονικό Διάστημα: 12.03.2024 - 01.01.2200"_s;
}

void TestExOneYp::dateRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, dates);
    QFETCH(QString, period);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    // Set here because the range is off in a new window with no saved choices, where all the moves
    // would be shown.
    window->DateRangeOn->setChecked(true);
    window->FromDE->SetDate(Oxal_FromQDate(from));
    // An invalid date in the data row stands for an empty field, which the date edit takes as 0.
    window->ToDE->SetDate(to.isValid() ? Oxal_FromQDate(to) : 0);
    QVERIFY(window->Gather_Data());
    QStringList shown;
    // The first ten characters are the date, even if the value carries a time after it.
    for (const QString &value : columnOf(*window->AllM, u"EN_DATE"_s))
        shown << value.left(10);
    // The order of the moves is not under test here. Dates written year first sort correctly as
    // text, so both lists can be compared directly.
    shown.sort();
    QCOMPARE(shown, dates);
    QCOMPARE(window->VarText(u"Time_Period"_s), period);
    // The totals cover every move whatever the range.
    QCOMPARE(window->VarText(u"Tot_Time"_s).toDouble(), 2.25);
    QCOMPARE(window->VarText(u"Exoda"_s).toDouble(), 20.0);
}

void TestExOneYp::demoTemplateReadsBack()
{
    // The check needs LibreOffice's soffice on the path; without it the test is skipped and not
    // failed.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->LB->currentItem()->text().startsWith(u"[0111]"_s));
    QVERIFY(window->SelectTemplate(u"WA0111_CASE"_s));
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    // A text that begins with "<" is taken as a conversion that went wrong, and it is printed
    // together with the error.
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    QVERIFY2(text.contains(u"Τ-77/2024"_s), qPrintable(text));
    for (const QString &date : {u"10.03.2024"_s, u"02.04.2024"_s, u"15.03.2024"_s, u"20.02.2024"_s, u"20.03.2024"_s})
        QVERIFY2(text.contains(date), qPrintable(date + u'\n' + text));
    // The types are read from the dataset that filled the document, so the check holds whichever
    // types typeOf() picked from the table.
    const TOxalDataSet &moves = *window->AllM;
    for (const QString &type : columnOf(moves, u"ET_LEKT"_s))
        QVERIFY2(text.contains(type), qPrintable(type + u'\n' + text));
    // The moves are numbered by the top-level scan.
    for (const QString &number : {u"\n1. "_s, u"\n5. "_s})
        QVERIFY2(text.contains(number), qPrintable(text));
    // The two balances are the fees, 100 - 0, and the expenses, 30 - 10.
    QVERIFY2(text.contains(u"Υπόλοιπο 100"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Υπόλοιπο 20"_s), qPrintable(text));
    // Matches the beginning of the figure only, so the way the decimals of 2.25 are printed does
    // not matter.
    QVERIFY2(text.contains(u"Χρόνος: 2"_s), qPrintable(text));
    // The template functions: the handler's name, the private flag, the
    // balance in words and the case's barcode.
    QVERIFY2(text.contains(u"Χειριστής: "_s + Get_UserName(m_handler)), qPrintable(text));
    QVERIFY2(text.contains(u"Ιδιωτική: Όχι"_s), qPrintable(text));
    QVERIFY2(text.contains(u"ολογράφως: εκατό"_s), qPrintable(text));
    // A picture leaves no trace in the text LibreOffice gives back, so the file itself is
    // searched. One picture group is expected, and adding another image to the demo template
    // changes this number.
    QFile written(window->wrep->OutFile());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().count("{\\pict"), 1);
}

// A user without the fee right prints the case to Word as to Excel: the
// fee totals, in figures and in words, stand as "@@@"; the values are
// marked Greek.
void TestExOneYp::withheldFeesPrintToWord()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
    m_desk->setQueryLevel(TExOneYpF::FeesRight, 0);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WA0111_CASE"_s));
    // A real click goes the way the user does, but it returns nothing, so success is asked from
    // the report afterwards.
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QVERIFY2(window->wrep->ExecuteSuccessful(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    QVERIFY2(text.contains(u"ολογράφως: @@@"_s), qPrintable(text));
    // The count covers the whole document, the amount in words included. It has to follow the
    // template: printing one more withheld total there makes it eight.
    QCOMPARE(text.count(u"@@@"_s), 7);
    // A text field of the case still has to be printed, so withholding the fees does not empty the
    // rest of the document.
    QVERIFY2(text.contains(u"Αγωγή αποζημίωσης"_s), qPrintable(text));
    QFile written(window->wrep->OutFile());
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray rtf = written.readAll();
    // In RTF the language code 1032 is Greek, and the space ends the control word, so a longer
    // number beginning the same way would not match.
    QVERIFY(rtf.contains("\\lang1032 "));
    QVERIFY(!rtf.contains("\\lang1048"));
}

// The office's own cover template, opened in a word processor under the
// Greek regional settings: the case's code and subject, the office and the
// day it was made.
void TestExOneYp::userCoverReadsBack()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: scripts/deps installs it");
    // A named object, so that it lasts to the end of the test. The report is filled under it, and
    // the expected day further down is formatted through QLocale(), so the weekday's short name
    // has to come from the same settings.
    const TavrionOfficeLocale office;
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WU0111_COVER"_s));
    QTest::mouseClick(window->WordB, Qt::LeftButton);
    QVERIFY2(window->wrep->ExecuteSuccessful(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    for (const QString &line : {Appl_Info->CompanyName, u"Φάκελος Τ-77/2024"_s, u"Αγωγή αποζημίωσης"_s,
                                QLocale().toString(QDate::currentDate(), u"ddd, dd.MM.yyyy"_s)})
        QVERIFY2(text.contains(line), qPrintable(line + u'\n' + text));
}

void TestExOneYp::choicesComeBackForAnotherCase()
{
    TExOneYpF *first = open(CaseId);
    QVERIFY(first);
    QCOMPARE(first->windowTitle().trimmed(), u"Εξαγωγή σε Κείμενο Υπόθ.[%1]  Κωδ.Φακ: [Τ-77/2024] [ΑΡΧ-5]"_s.arg(CaseId));
    // These three are the defaults of a window without saved choices, which init() ensures by
    // removing the file. The test then turns each of them round, so a choice that is not restored
    // shows up as its default.
    QVERIFY(first->PreviewOn->isChecked());
    QVERIFY(!first->ShowZerosOn->isChecked());
    QVERIFY(!first->DateRangeOn->isChecked());
    QTest::keyClicks(first->TitleEd, u"Client file 77"_s);
    // The click is placed near the corner because a QCheckBox reacts on its box and label only,
    // while the default spot, the middle of the widget, can lie to the right of a short label.
    QTest::mouseClick(first->ShowZerosOn, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(first->DateRangeOn, Qt::LeftButton, {}, QPoint(4, 4));
    first->PreviewOn->setChecked(false);
    first->FromDE->SetDate(Oxal_FromQDate(QDate(2024, 3, 1)));
    first->ToDE->SetDate(Oxal_FromQDate(QDate(2024, 3, 31)));
    // The first window is closed and destroyed before the second is made, so the choices can only
    // come from what was stored and not from a window still alive.
    QVERIFY(first->CloseWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Another case is opened on purpose: the choices belong to the window and not to the case,
    // while the title still follows the case.
    TExOneYpF *second = open(NoCustomerCase);
    QVERIFY(second);
    QVERIFY(second->windowTitle().trimmed().startsWith(u"Εξαγωγή σε Κείμενο Υπόθ.[%1]"_s.arg(NoCustomerCase)));
    QCOMPARE(second->TitleEd->text(), u"Client file 77"_s);
    QVERIFY(second->ShowZerosOn->isChecked());
    QVERIFY(second->DateRangeOn->isChecked());
    QVERIFY(!second->PreviewOn->isChecked());
    QCOMPARE(Oxal_ToQDate(second->FromDE->Date()), QDate(2024, 3, 1));
    QCOMPARE(Oxal_ToQDate(second->ToDE->Date()), QDate(2024, 3, 31));
}

void TestExOneYp::workbookReadsBack_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("codes");
    // The expected value is a number when the fees are shown and a text when they are withheld,
    // and the check below picks the cell's number or text by that type.
    QTest::addColumn<QVariant>("amoibes");
    QTest::newRow("sees fees") << 10 << QStringList{u"01"_s, u"04001"_s, u"04004"_s, u"08"_s, u"10"_s} << QVariant(100.0);
    // One code fewer, because the fee move gets no row at all. The totals therefore stand one row
    // higher than in the first case.
    QTest::newRow("fees hidden") << 0 << QStringList{u"01"_s, u"04004"_s, u"08"_s, u"10"_s} << QVariant(u"@@@"_s);
}

void TestExOneYp::workbookReadsBack()
{
    QFETCH(int, level);
    QFETCH(QStringList, codes);
    QFETCH(QVariant, amoibes);
    m_desk->setQueryLevel(TExOneYpF::FeesRight, level);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    window->PGType->setCurrentIndex(TVell_PrExF::PageExcel);
    Test_ClickGridRow(*window->ExTemplLB, 0);
    QCOMPARE(window->ChosenExcelTemplateBaseName(), u"EA0111_CASE"_s);
    window->TitleEd->setText(u"Φάκελος 77"_s);
    window->PGType->setCurrentIndex(TVell_PrExF::PageExcel);
    // Catches the messages the window would show. None is expected, and if there is one its text
    // becomes the failure message.
    TOxalMessageRecorder messages;
    QTest::mouseClick(window->ExcelB, Qt::LeftButton);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    QVERIFY(window->is_excelRep && !window->is_wordrep);
    QVERIFY(window->ExOutFile.startsWith(Appl_Info->FilesInfo->Temp_Path + u"Made_by_"_s));
    QVERIFY(window->ExOutFile.endsWith(u".xlsx"_s));
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    QCOMPARE(sheet.cell(1, 1).text, u"Τ-77/2024"_s);
    QCOMPARE(sheet.cell(2, 1).text, u"Τίτλος: Φάκελος 77"_s);
    // The handler's ID reaches the sheet as the handler's name.
    QCOMPARE(sheet.cell(3, 1).text, Get_UserName(m_handler));
    QVERIFY(!sheet.cell(3, 1).text.isEmpty());
    QStringList shownCodes;
    QStringList dates;
    // The moves start in row 3, where the template has their row, and take as many rows as there
    // are codes.
    for (int row = 3; row < 3 + codes.size(); ++row) {
        const QString code = sheet.cell(4, row).text;
        // Types may lie deeper than the group, so the code is cut to the length of the expected
        // prefix: five characters under 04, where fees and expenses differ, and two elsewhere.
        shownCodes << code.left(code.startsWith(u"04"_s) ? 5 : 2);
        QVERIFY(book.isDateTimeFormat(sheet.cell(1, row).format));
        // A spreadsheet keeps a date as the number of days since 30 December 1899, so 45361
        // becomes 2024-03-10. The cast drops the time of day.
        dates << QDate(1899, 12, 30).addDays(qint64(sheet.cell(1, row).number)).toString(Qt::ISODate);
        QVERIFY(!sheet.cell(2, row).text.isEmpty());
    }
    shownCodes.sort();
    QCOMPARE(shownCodes, codes);
    QVERIFY(dates.contains(u"2024-03-10"_s));
    QVERIFY(dates.contains(u"2024-02-20"_s));
    // The row after the last move: 3 + 5 = 8 with the fees shown and 3 + 4 = 7 without them. The
    // handlers follow one row lower.
    const int totals = 3 + int(codes.size());
    if (amoibes.typeId() == QMetaType::Double)
        QCOMPARE(sheet.cell(1, totals).number, amoibes.toDouble());
    else
        QCOMPARE(sheet.cell(1, totals).text, amoibes.toString());
    QCOMPARE(sheet.cell(2, totals).number, 20.0);
    QCOMPARE(sheet.cell(3, totals).number, 2.25);
    // The plus sign is Usr_main of the main handler, printed before the name as the template has
    // it.
    QCOMPARE(sheet.cell(1, totals + 1).text, u"+ "_s + Get_UserName(m_handler));
}

void TestExOneYp::templateGridsKeepTheirLayout()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    const QStringList captions{u"Φόρμα"_s, u"Περιγραφή"_s};
    for (const TOxalGridTableView *grid : {static_cast<TOxalGridTableView *>(window->TemplLB),
                                           static_cast<TOxalGridTableView *>(window->ExTemplLB)}) {
        QStringList shown;
        // Goes through the columns actually drawn, so a hidden column that becomes visible fails
        // the test.
        for (int column : grid->drawnColumns())
            shown << grid->column(column)->caption;
        QCOMPARE(shown, captions);
    }
    window->PGType->setCurrentIndex(TVell_PrExF::PageExcel);
    QHeaderView *header = window->ExTemplLB->table()->horizontalHeader();
    // Header sections and grid columns are numbered separately, so the section has to be looked
    // up. The result is -1 when the column is not drawn, and the check below stops before it is
    // used.
    const int section = int(window->ExTemplLB->sectionColumns().indexOf(TVell_PrExTemplGrid::DescrColumn));
    QVERIFY(section >= 0);
    // Adding to the present width guarantees a value different from the default, whatever that is
    // on the platform used.
    const int wider = header->sectionSize(section) + 77;
    header->resizeSection(section, wider);
    window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TExOneYpF *next = open(CaseId);
    QVERIFY(next);
    QCOMPARE(next->ExTemplLB->column(TVell_PrExTemplGrid::DescrColumn)->width, wider);
}

void TestExOneYp::templateChosenByKeys()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    window->PGType->setCurrentIndex(TVell_PrExF::PageWord);
    TVell_PrExTemplGrid *grid = window->TemplLB;
    // The two are the case template and the office's cover. The test depends on there being
    // exactly two Word templates of this kind in the demo folder.
    QCOMPARE(grid->rowCount(), 2);
    Test_ClickGridRow(*grid, 0);
    const QString first = window->ChosenTemplateBaseName();
    QTest::keyClick(grid->table(), Qt::Key_Down);
    // The choice may follow the key with a delay, so the check is repeated until it holds, for up
    // to a minute.
    QTRY_VERIFY_WITH_TIMEOUT(window->ChosenTemplateBaseName() != first, 60000);
    // The order of the two rows is left open: one of the names has to be the cover, no matter
    // which.
    QCOMPARE(QStringList({first, window->ChosenTemplateBaseName()}).filter(u"WU0111_COVER"_s).size(), 1);
    QTest::keyClick(grid->table(), Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(window->ChosenTemplateBaseName(), first, 60000);
}

void TestExOneYp::excelTemplatesFollowTheKind()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->PGType->isTabVisible(TVell_PrExF::PageExcel));
    QVERIFY(window->PGType->isTabVisible(TVell_PrExF::PageWord));
    QVERIFY(!window->PGType->isTabVisible(TVell_PrExF::PagePrinter));
    // The functions template belongs to another kind, so it must not be listed here even though it
    // is in the same folder.
    QCOMPARE(window->ExTemplLB->rowCount(), 1);
    QCOMPARE(window->ChosenExcelTemplateBaseName(), u"EA0111_CASE"_s);
    QCOMPARE(window->ExTemplLB->displayText(0, TVell_PrExTemplGrid::DescrColumn), u"Η υπόθεση και οι κινήσεις της"_s);
    // The next kind has no Excel template, so the grid empties and nothing remains chosen for the
    // button to use.
    window->LB->setCurrentRow(1);
    QCOMPARE(window->Local_XRep_KInd, u"E?0112_"_s);
    QCOMPARE(window->ExTemplLB->rowCount(), 0);
    window->PGType->setCurrentIndex(TVell_PrExF::PageExcel);
    // Earlier tests leave finished workbooks in the same folder. The listing is therefore taken
    // before the click and compared afterwards, instead of expecting an empty folder.
    const QStringList written = QDir(Appl_Info->FilesInfo->Temp_Path).entryList({u"*.xlsx"_s});
    TOxalMessageRecorder messages;
    QTest::mouseClick(window->ExcelB, Qt::LeftButton);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν έχει επιλεγεί Πρότυπο Λογιστικού Φύλλου."_s);
    QVERIFY(window->ExOutFile.isEmpty());
    QCOMPARE(QDir(Appl_Info->FilesInfo->Temp_Path).entryList({u"*.xlsx"_s}), written);
}

void TestExOneYp::templateButtons_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shown");
    QTest::newRow("may edit templates") << 1 << true;
    QTest::newRow("may not") << 0 << false;
}

void TestExOneYp::templateButtons()
{
    QFETCH(int, level);
    QFETCH(bool, shown);
    // Set before open(), so the window is built with the right already in place.
    m_desk->setQueryLevel(TVell_PrExF::TemplateEditRight, level);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    for (QToolButton *button : {window->PrDesignB, window->TemplEditB, window->TemplEditB2, window->ExcelEditB,
                                window->TemplExEditB})
        QCOMPARE(!button->isHidden(), shown);
    if (!shown)
        return;
    TOpenedFiles opened;
    // From here on file addresses go to the local recorder instead of the desktop.
    QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
    window->PGType->setCurrentIndex(TVell_PrExF::PageWord);
    QTest::mouseClick(window->TemplEditB, Qt::LeftButton);
    window->PGType->setCurrentIndex(TVell_PrExF::PageExcel);
    QTest::mouseClick(window->ExcelEditB, Qt::LeftButton);
    // Taken off before the checks, since a failed check returns at once and would leave the
    // handler pointing at a destroyed object.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QCOMPARE(opened.files.size(), 2);
    QVERIFY(opened.files.at(0).endsWith(u"/ApplDefined/WA0111_CASE.rtf"_s));
    QVERIFY(opened.files.at(1).endsWith(u"/ApplDefined/EA0111_CASE.xlsx"_s));
    // The catalogue editor is another window's; without it the user is told.
    TOxalMessageRecorder messages;
    QTest::mouseClick(window->TemplExEditB, Qt::LeftButton);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, Vell_FeatureNotReadyText(u"Επεξεργασία Περιγραφής Προτύπων"_s));
}

void TestExOneYp::cellConversions_data()
{
    QTest::addColumn<QString>("field");
    // The ID and the text it becomes; "user" for the handler's name, empty
    // for a value left as it is.
    QTest::addColumn<QString>("source");
    // The value the function is to return, which is separate from whether the cell changed: a
    // user's name replaces the ID and the result is still false.
    QTest::addColumn<bool>("final");
    // Each of the three queries gives the ID in the first column and the expected text in the
    // second, and cellConversions() relies on that order.
    const QString category = u"select first 1 VC_ID, VC_PERIG from T_VARCATEG where VC_PERIG > '' order by VC_ID"_s;
    const QString place = u"select first 1 MPL_ID, MPL_NAME from T_MPL where MPL_NAME > '' order by MPL_ID"_s;
    const QString type = u"select first 1 ET_ID, ET_LEKT from T_ENTYPES where ET_LEKT > '' order by ET_ID"_s;
    QTest::newRow("handler") << u"YPQ##YP_USER"_s << u"user"_s << false;
    QTest::newRow("who stored it") << u"AllM##EN_USER_INS"_s << u"user"_s << false;
    // Written in lower case to check that dataset and field names are matched without regard to
    // case.
    QTest::newRow("who changed it") << u"allm##en_user_upd"_s << u"user"_s << false;
    QTest::newRow("user category") << u"YPQ##YP_USRCAT3"_s << category << true;
    QTest::newRow("case status") << u"Yp##YP_STATUS"_s << category << true;
    // No dataset stands before the field here, so the conversion has to work from the field name
    // alone.
    QTest::newRow("status of no dataset") << u"YP_STATUS"_s << category << true;
    QTest::newRow("capacity") << u"AllM##EN_CUSTST"_s << category << true;
    QTest::newRow("country") << u"MCust##SY_COUNTRY"_s << category << true;
    QTest::newRow("customer's profession") << u"YPQ##CUST_EPAGID"_s << category << true;
    QTest::newRow("opponent's country") << u"YPQ##ANTI_COUNTRY"_s << category << true;
    QTest::newRow("court") << u"AllM##EN_DIKAST"_s << place << true;
    QTest::newRow("tax office") << u"Cust##SY_DOY"_s << place << true;
    QTest::newRow("action type") << u"AllM##EN_CATEG"_s << type << true;
    // The name resembles the user fields above, yet the value must stay as it is.
    QTest::newRow("user name field") << u"AllM##EN_USERNAME"_s << QString() << false;
    QTest::newRow("memo") << u"AllM##EN_MEMO"_s << QString() << false;
}

void TestExOneYp::cellConversions()
{
    QFETCH(QString, field);
    QFETCH(QString, source);
    QFETCH(bool, final);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    // Starts as the handler case; the branches below change the expected text, or both the ID and
    // the text.
    QVariant id = m_handler;
    QString expected = Get_UserName(m_handler);
    if (source.isEmpty()) {
        // For a field without conversion the handler's ID serves as a sample number and must come
        // back unchanged.
        expected = QString::number(m_handler);
    } else if (source != u"user"_s) {
        const TOxalTableImage rows = m_office.query(source, {});
        QVERIFY2(!rows.rows.isEmpty(), qPrintable(source));
        id = rows.rows.at(0).at(0);
        expected = rows.rows.at(0).at(1).toString();
    }
    // The function replaces the value in place, so it gets a variable of its own.
    QVariant value = id;
    QCOMPARE(window->Call_Excel_Function(field, value), final);
    QCOMPARE(value.toString(), expected);
}

void TestExOneYp::demoWorkbookReadsBack()
{
    // Takes the templates shipped with the demo instead of those written by initTestCase(). The
    // path alone is not enough: they have to be loaded again before the window is opened. init()
    // sets both back.
    Appl_Info->FilesInfo->XLSTempl_Path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/TemplatesXLS/"_s;
    m_desk->globals->Load_Templ_IntoMem();
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    QVERIFY(window->SelectExcelTemplate(u"EA0111_CASE"_s));
    QVERIFY(window->ExcelBClick());
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    QStringList texts;
    QStringList dates;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= sheet.lastColumn(); ++column) {
            const TOxalWorkbookCell &cell = sheet.cell(column, row);
            // A placeholder still standing in any cell means that a field was not filled.
            QVERIFY2(!cell.text.contains(u"<#"_s), qPrintable(cell.text));
            texts << cell.text;
            // A date is a plain number that only its format marks as a date, so both are checked.
            if (cell.kind == TOxalWorkbookCell::Number && book.isDateTimeFormat(cell.format))
                dates << QDate(1899, 12, 30).addDays(qint64(cell.number)).toString(Qt::ISODate);
        }
    }
    QVERIFY(texts.contains(u"Υπόθεση: Τ-77/2024  ΑΡΧ-5"_s));
    QVERIFY(texts.contains(u"Πελάτης: Πρόσωπο%1 Όνομα"_s.arg(MainCustomer)));
    dates.sort();
    // The list has to match exactly, so any other date cell added to the demo template would also
    // have to be added here.
    QCOMPARE(dates, (QStringList{u"2024-02-20"_s, u"2024-03-10"_s, u"2024-03-15"_s, u"2024-03-20"_s, u"2024-04-02"_s}));
    for (const QString &type : columnOf(*window->AllM, u"ET_LEKT"_s))
        QVERIFY2(texts.contains(type), qPrintable(type));
    // The totals stand beside their captions.
    const auto numberBeside = [&sheet](const QString &caption, int column) {
        for (int row = 1; row <= sheet.lastRow(); ++row)
            if (sheet.cell(4, row).text == caption)
                return sheet.cell(column, row).number;
        return -1.0;
    };
    QCOMPARE(numberBeside(u"Αμοιβές (πιστ. - χρέ.)"_s, 6), 100.0);
    QCOMPARE(numberBeside(u"Έξοδα (πιστ. - χρέ.)"_s, 6), 20.0);
    QCOMPARE(numberBeside(u"Υπόλοιπο"_s, 6), 120.0);
    QCOMPARE(numberBeside(u"Χρόνος απασχόλησης (λεπτά)"_s, 7), 2.25);
}

void TestExOneYp::templateFunctions()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    // The window owns the dataset and destroys it. The template functions find it by its object
    // name, which has to be the UsersQ written in the template.
    auto *users = new TOxalDataSet(window);
    users->setObjectName(u"UsersQ"_s);
    users->addFields({{u"USR_ID"_s, TOxalFieldType::Integer},
                      {u"USR_NAME"_s, TOxalFieldType::String, 40},
                      {u"USR_PASSW"_s, TOxalFieldType::String, 40}});
    users->open();
    users->append();
    // The ID equals the case's YP_USER, so the lookup from the case to this dataset finds this
    // row.
    users->fieldByName(u"USR_ID"_s).setInteger(m_handler);
    users->fieldByName(u"USR_NAME"_s).setString(u"Μαρία Κ."_s);
    users->fieldByName(u"USR_PASSW"_s).setString(u"μυστικό"_s);
    users->post();
    // The functions template is listed under the kind in this row of the list, so the kind is
    // chosen before the template.
    window->LB->setCurrentRow(8);
    QVERIFY(window->SelectExcelTemplate(u"EA0135_FUNCTIONS"_s));
    QVERIFY(window->ExcelBClick());
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    QCOMPARE(sheet.cell(1, 1).text, Get_UserName(m_handler));
    QCOMPARE(sheet.cell(2, 1).text, u"Τ-77/2024"_s);
    // The wrong number of parameters gives nothing.
    QVERIFY(sheet.cell(3, 1).text.isEmpty());
    // The moves' row is their band, each row with its own move's values.
    const TOxalDataSet &moves = *window->AllM;
    QCOMPARE(moves.recordCount(), 5);
    for (int row = 0; row < moves.recordCount(); ++row) {
        // The five moves fill rows 2 to 6, which pushes the template's third row down to row 7,
        // where the user functions are read below.
        QCOMPARE(sheet.cell(1, 2 + row).text, moves.valueAt(row, moves.fieldIndex(u"ET_LEKT"_s)).toString());
        QCOMPARE(sheet.cell(2, 2 + row).text, moves.valueAt(row, moves.fieldIndex(u"EN_MEMO"_s)).toString());
    }
    // A stored password never leaves the dataset.
    QVERIFY(sheet.cell(1, 7).text.isEmpty());
    // The template writes this field in lower case, so it also checks that the case of a field
    // name does not matter.
    QCOMPARE(sheet.cell(2, 7).text, u"Μαρία Κ."_s);
    QCOMPARE(sheet.cell(3, 7).text, u"Μαρία Κ."_s);
    // An unknown dataset leaves the cell empty and does not stop the export, unlike an unknown
    // field in a plain placeholder.
    QCOMPARE(sheet.cell(4, 7).kind, TOxalWorkbookCell::Empty);
}

void TestExOneYp::templatesComeAgainWithTheHelpTables()
{
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    window->LB->setCurrentRow(9);
    // The kind starts without templates. The file is added while the window is open, so the new
    // row can come only from the reload message.
    QCOMPARE(window->ExTemplLB->rowCount(), 0);
    const QString added = workbookTemplates() + u"ApplDefined/EA0140_COVER.xlsx"_s;
    QString error;
    QVERIFY2(writeCaseWorkbookTemplate(added, error), qPrintable(error));
    m_desk->globals->Load_Templ_IntoMem();
    // Another window's message changes nothing; the reload's brings the new template.
    bool handled = false;
    // The templates in memory are already the new ones at this point, so an empty grid shows that
    // the window waits for the right message.
    window->DoAcceptMsg(TVell_PrExF::HelpTablesReloadedMessage + 1, 0, handled);
    QCOMPARE(window->ExTemplLB->rowCount(), 0);
    window->DoAcceptMsg(TVell_PrExF::HelpTablesReloadedMessage, 0, handled);
    QVERIFY(handled);
    // The file is removed and the memory reloaded before the last check, so a failure there does
    // not leave the extra template to other tests. The window still names it, because its list was
    // filled when the message came.
    QFile::remove(added);
    m_desk->globals->Load_Templ_IntoMem();
    QCOMPARE(window->ChosenExcelTemplateBaseName(), u"EA0140_COVER"_s);
}

void TestExOneYp::failedWorkbookIsNotOpened_data()
{
    QTest::addColumn<bool>("fileKept");
    QTest::addColumn<QString>("message");
    QTest::newRow("template gone") << false << u"Το αρχείο δεν βρέθηκε"_s;
    QTest::newRow("unknown field") << true << u"Το πεδίο NO_SUCH δεν υπάρχει στον πίνακα Yp"_s;
}

void TestExOneYp::failedWorkbookIsNotOpened()
{
    QFETCH(bool, fileKept);
    QFETCH(QString, message);
    const QString broken = workbookTemplates() + u"ApplDefined/EA0118_BROKEN.xlsx"_s;
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    sheet.setCell(1, 1, textCell(u"<#Yp.NO_SUCH>"_s));
    book.sheets << sheet;
    QString error;
    QVERIFY2(Oxal_WriteWorkbookXlsx(book, broken, error), qPrintable(error));
    // Loaded while the file still exists, so the window offers the template in both rows. Deleting
    // it afterwards gives the case of a template that vanished after it was listed.
    m_desk->globals->Load_Templ_IntoMem();
    if (!fileKept)
        QFile::remove(broken);
    TExOneYpF *window = open(CaseId);
    QVERIFY(window);
    // Opening is switched on here, otherwise an empty list of opened files would prove nothing.
    window->OpenDocument = true;
    window->LB->setCurrentRow(7);
    QCOMPARE(window->ChosenExcelTemplateBaseName(), u"EA0118_BROKEN"_s);
    TOpenedFiles opened;
    QDesktopServices::setUrlHandler(u"file"_s, &opened, "open");
    TOxalMessageRecorder messages;
    // The result is kept and checked only after the handler, the file and the templates in memory
    // have been put back, because a failed check would skip those steps.
    const bool made = window->ExcelBClick();
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QFile::remove(broken);
    m_desk->globals->Load_Templ_IntoMem();
    QVERIFY(!made);
    QCOMPARE(messages.count(), 1);
    // Only the beginning is compared, as the message may go on with details such as the file's
    // name.
    QVERIFY2(messages.last().text.startsWith(message), qPrintable(messages.last().text));
    QVERIFY(opened.files.isEmpty());
    QVERIFY(!QFile::exists(window->ExOutFile));
}

// Provides main() with an application object fit for widgets. The moc file included after it is
// needed because the two Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TestExOneYp)
#include "tst_ExOneYp.moc"
