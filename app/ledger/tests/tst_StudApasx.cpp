// The study of time spent on the offscreen platform against a real server of
// the test office: the minutes per handler and case over the three action
// tables, the free events and tasks left out, the customer-less case, the
// users' condition, an inactive handler, the chargeable time, the level of
// the categories' report, the outputs of each kind (the print, the shipped
// Word template read back by LibreOffice and the shipped workbook in hours),
// and the settings kept between openings.

#include "StudyTestSupport.h"

#include <EkLibreOffice.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestTemplateFunctions.h>
#include <Tavrion_TestWindows.h>

#include <Vell_Routes.h>
#include <Vell_SetupLedger.h>

#include <Ek_RTF.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <Vell_PrExTemplGrid.h>
#include <Vell_Lookups.h>
#include <Vell_ReportFunctions.h>
#include <Vell_StudApasx.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace StudyTest;

namespace {

// The ids used here are fixed, so the expected rows can be looked up by id. The inactive handler's
// number is the lower one, which the sort order in customerLimit depends on.
constexpr int TimeHandler = 99;   // active, with a price in his first number
constexpr int IdleHandler = 98;   // inactive
constexpr int TimeCustomer = 99701;
constexpr int TimeCase = 99711;
constexpr int NoCustomerTimeCase = 99712;

} // namespace

// One office, one desk and one set of actions serve every test, and the tests only read those
// rows, so an action added in initTestCase shifts the expected sums of several tests at once.
// QtTest runs init and cleanup around each test and each data row, so each starts with no study
// window left open by the one before.
class TestStudApasx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindowRouteOpensIt();
    void preparedAgainWhenOpen();
    void minutesPerHandlerAndCase();
    void usersCondition_data();
    void usersCondition();
    void inactiveHandlerCounts();
    void chargeableTime();
    void customerLimit();
    void periodLimit();
    void categoriesByLevel_data();
    void categoriesByLevel();
    void outputsOfTheKinds_data();
    void outputsOfTheKinds();
    void printFillsTheReport();
    void categoryPrintNamesEachCategory();
    void wordFromShippedTemplate();
    void workbookInHours();
    void settingsComeBack();

private:
    // Goes through the same function that shows the window in the program, so a window that is
    // already open comes back prepared again rather than a second one.
    TStudApasxF *open();
    void checkOnly(TStudApasxF *window, const QList<int> &users);
    // A window that prints the kind straight away, of the time handler only.
    TPrintedStudy<TStudApasxF> *printingWindow(int kind);
    // Gives -1 when the handler has no row for the case; the tests of left-out handlers rely on
    // that value.
    int rowOfCase(const TStudApasxF *window, int user, int caseId) const;

    // Declared before the desk, which is built on it: members are destroyed in reverse order, so
    // the desk goes first and the office last.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    QTemporaryDir m_dir;
};

// Builds the data in order of dependence: the office, the users, the desk with its globals, the
// type roots, then the customer, the cases and the actions. The expected numbers of the other
// tests are sums over the eight actions at the end.
void TestStudApasx::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The 50 is expected back as USR_USRNUM1 beside the minutes. The second number is not given,
    // and minutesPerHandlerAndCase expects it to be null.
    m_office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_ACT, USR_USRNUM1) values (?, 'Χειριστής Δοκιμής', '+', 50)"_s,
                     {TimeHandler});
    m_office.execute(u"insert into T_USERS (USR_ID, USR_NAME, USR_ACT) values (?, 'Ανενεργός Χειριστής', '-')"_s,
                     {IdleHandler});
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    Test_FillTemplateFunctions(*m_desk->globals);
    TDEP_FR4Functions::Register();
    Vell_InitEnTypeRoots();
    // The action types are found by tree code at run time, after the type roots are set up,
    // because their ids belong to the database. The expenses code 04004 is used again by the
    // category tests.
    const int progress = typeOf(m_office, Vell_EnTypeRoots().caseProgress);
    const int expenses = typeOf(m_office, u"04004"_s);
    const int related = typeOf(m_office, Vell_EnTypeRoots().relatedFiles);
    // Stops here if a type was not found; otherwise the actions would be written with a useless
    // type and the failure would show up only as wrong sums later.
    QVERIFY(progress > 0 && expenses > 0 && related > 0);
    addPerson(m_office, TimeCustomer, 1, u"Χρονόπουλος"_s);
    addCase(m_office, TimeCase, TimeCustomer, 0, u"ΧΡ-1"_s);
    // Customer 0 makes this the case without a customer: the reports per handler and case count
    // only its progress action, while the categories' report counts all three of its actions.
    addCase(m_office, NoCustomerTimeCase, 0, 0, u"ΧΡ-2"_s);
    const QDate march(2024, 3, 10);
    // Each entry gives table, id, case, type, handler, date, minutes and confirmed minutes. For
    // the time handler on the first case, 30 + 45 = 75 minutes count from two actions, with 30
    // confirmed; the related file has 0 minutes and drops out.
    const QList<TAction> actions = {
        {u"T_ENERG"_s, 99721, TimeCase, progress, TimeHandler, march, 30, 30},
        {u"T_ECONOM"_s, 99722, TimeCase, expenses, TimeHandler, march, 45, 0},
        {u"T_RELFILES"_s, 99723, TimeCase, related, TimeHandler, march, 0, 0},
        // A free event on the case never counts.
        {u"T_ENERG"_s, 99724, TimeCase, 981, TimeHandler, march, 50, 50},
        {u"T_ENERG"_s, 99725, NoCustomerTimeCase, progress, TimeHandler, QDate(2024, 5, 2), 20, 20},
        {u"T_ECONOM"_s, 99726, NoCustomerTimeCase, expenses, TimeHandler, march, 15, 15},
        {u"T_RELFILES"_s, 99727, NoCustomerTimeCase, related, TimeHandler, march, 25, 25},
        {u"T_ENERG"_s, 99728, TimeCase, progress, IdleHandler, march, 60, 0},
    };
    for (const TAction &action : actions)
        addAction(m_office, action);
}

void TestStudApasx::init()
{
    useDemoTemplates(*m_desk->globals, m_dir.path());
}

void TestStudApasx::cleanup()
{
    closeStudy<TStudApasxF>();
}

// The main window's action reaches the window through the ledger's route.
void TestStudApasx::mainWindowRouteOpensIt()
{
    // The route has to be registered before it can be run. The window is then looked up by its
    // kind, as the route hands nothing back.
    Vell_SetupLedger(*m_desk->info.Registry);
    Vell_Routes().Ledger.Vell_ShowStudyApasx.Run(QString());
    auto *window = qobject_cast<TStudApasxF *>(Find_WindowForm(TStudApasxF::WindowKind, 1));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // 1366 by 768 is the desk size opened in initTestCase; a window larger than that would not fit
    // the screen it is tested on.
    QVERIFY(window->width() <= 1366 && window->height() <= 768);
}

TStudApasxF *TestStudApasx::open()
{
    return openStudy<TStudApasxF>(&Vell_ShowStudyApasx);
}

// Sets every item, not only the wanted ones, so checks restored from an earlier opening are
// cleared too. An empty list leaves no user checked, which the study treats as no limit on users.
void TestStudApasx::checkOnly(TStudApasxF *window, const QList<int> &users)
{
    TOxalCheckedComboBox *combo = window->UsersCB;
    for (int i = 0; i < combo->ItemCount(); ++i)
        combo->SetChecked(i, users.contains(combo->ItemID(i)));
}

int TestStudApasx::rowOfCase(const TStudApasxF *window, int user, int caseId) const
{
    const TOxalDataSet &rows = *window->MT562;
    for (int row = 0; row < rows.recordCount(); ++row)
        if (valueOf(rows, row, u"EN_USER"_s).toInt() == user && valueOf(rows, row, u"EN_YPOTH"_s).toInt() == caseId)
            return row;
    return -1;
}

void TestStudApasx::preparedAgainWhenOpen()
{
    TStudApasxF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().trimmed(), u"Απασχόληση Χειριστών"_s);
    window->LB->setCurrentRow(2);
    // The second call has to return the same window and reset it: the report moves from row 2 back
    // to row 0, and the lists are filled anew without doubling, so they still hold 3 and 2
    // entries.
    QCOMPARE(open(), window);
    QCOMPARE(window->LB->count(), 3);
    QCOMPARE(window->LB->currentRow(), 0);
    QCOMPARE(window->LevelCB->count(), 2);
    QVERIFY(window->SetPanel->isHidden());
    // Every user above 0, an inactive one marked.
    QList<int> ids;
    for (int i = 0; i < window->UsersCB->ItemCount(); ++i)
        ids << window->UsersCB->ItemID(i);
    QVERIFY(!ids.contains(0));
    QVERIFY(ids.contains(TimeHandler));
    QCOMPARE(window->UsersCB->ItemCaption(int(ids.indexOf(IdleHandler))), u"* Ανενεργός Χειριστής"_s);
}

// Checks the report of one handler without a period, so the action of May counts beside those of
// March. Two rows are expected, one per case: 75 minutes from 2 actions and 20 minutes from 1.
void TestStudApasx::minutesPerHandlerAndCase()
{
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    checkOnly(window, {TimeHandler});
    QVERIFY(window->Get_Data_562_3(false));
    const TOxalDataSet &rows = *window->MT562;
    QCOMPARE(rows.recordCount(), 2);
    const int row = rowOfCase(window, TimeHandler, TimeCase);
    QCOMPARE(valueOf(rows, row, u"APASX"_s).toDouble(), 75.0);
    QCOMPARE(valueOf(rows, row, u"TEM"_s).toInt(), 2);
    QCOMPARE(valueOf(rows, row, u"APASX_CONF"_s).toDouble(), 30.0);
    QCOMPARE(valueOf(rows, row, u"CUST_NAME"_s).toString(), u"Χρονόπουλος Όνομα"_s);
    QCOMPARE(valueOf(rows, row, u"YP_ARC1"_s).toString(), u"ΧΡ-1"_s);
    QCOMPARE(valueOf(rows, row, u"USR_USRNUM1"_s).toDouble(), 50.0);
    QVERIFY(valueOf(rows, row, u"USR_USRNUM2"_s).isNull());
    // Only the progress action of the case without a customer counts.
    const int none = rowOfCase(window, TimeHandler, NoCustomerTimeCase);
    QCOMPARE(valueOf(rows, none, u"APASX"_s).toDouble(), 20.0);
    QCOMPARE(valueOf(rows, none, u"TEM"_s).toInt(), 1);
    QCOMPARE(window->MT->recordCount(), 2);
}

void TestStudApasx::usersCondition_data()
{
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<bool>("condition");
    // No user checked and all users checked mean the same thing: no condition on the user, so the
    // inactive handler's row appears. Only a partial choice narrows the rows.
    QTest::newRow("none") << QList<int>{} << false;
    QTest::newRow("one") << QList<int>{TimeHandler} << true;
    // The list holding only -1 is a marker for checking everything, not a user id; usersCondition
    // turns it into SetCheckedAll.
    QTest::newRow("all") << QList<int>{-1} << false;
}

void TestStudApasx::usersCondition()
{
    QFETCH(QList<int>, checked);
    QFETCH(bool, condition);
    TStudApasxF *window = open();
    QVERIFY(window);
    if (checked == QList<int>{-1})
        window->UsersCB->SetCheckedAll();
    else
        checkOnly(window, checked);
    const QString where = window->Get_Where();
    QCOMPARE(where.contains(u"en_user in"_s), condition);
    // This condition always opens the clause, whatever the users, and it is what keeps the related
    // file of 0 minutes out of the rows and out of TEM.
    QVERIFY(where.startsWith(u"where en_duration>0"_s));
    window->LB->setCurrentRow(1);
    QVERIFY(window->Get_Data_562_3(false));
    QVERIFY(rowOfCase(window, TimeHandler, TimeCase) >= 0);
    QCOMPARE(rowOfCase(window, IdleHandler, TimeCase) >= 0, !condition);
}

// Being inactive marks a handler in the list but does not drop his time: his single action of 60
// minutes gives one row.
void TestStudApasx::inactiveHandlerCounts()
{
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    checkOnly(window, {IdleHandler});
    QVERIFY(window->Get_Data_562_3(false));
    QCOMPARE(window->MT562->recordCount(), 1);
    QCOMPARE(valueOf(*window->MT562, 0, u"APASX"_s).toDouble(), 60.0);
}

void TestStudApasx::chargeableTime()
{
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    checkOnly(window, {TimeHandler, IdleHandler});
    window->ModeCB->setCurrentIndex(TStudApasxF::ChargeableTime);
    QVERIFY(window->Get_Data_562_3(false));
    // His 60 minutes have 0 confirmed and vanish in this mode. The time handler keeps 75, so the
    // 45 minutes of the T_ECONOM action count although their confirmed minutes are 0 as well.
    QCOMPARE(rowOfCase(window, IdleHandler, TimeCase), -1);
    QCOMPARE(valueOf(*window->MT562, rowOfCase(window, TimeHandler, TimeCase), u"APASX"_s).toDouble(), 75.0);
}

void TestStudApasx::customerLimit()
{
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(2);
    // Stands in for the customer picker: the chosen id and name are left in the shared Var_Arr,
    // and CallBack takes them from there, so both must be set before the call.
    Appl_Info->Var_Arr[0] = TimeCustomer;
    Appl_Info->Var_Arr[1] = u"Χρονόπουλος Όνομα"_s;
    window->CallBack(nullptr, TStudApasxF::CustomerPickerKind, nullptr);
    QCOMPARE(window->CustB->text(), u"Χρονόπουλος Όνομα"_s);
    // Picking a customer does not limit the rows by itself in this test; the box is ticked as a
    // separate step before the data is read.
    window->CustOn->setChecked(true);
    QVERIFY(window->Get_Data_562_3(false));
    QCOMPARE(window->MT562->recordCount(), 2);
    for (const QVariant &caseId : columnOf(*window->MT562, u"EN_YPOTH"_s))
        QCOMPARE(caseId.toInt(), TimeCase);
    // Ordered by the customer's name, the case and the user.
    QCOMPARE(columnOf(*window->MT562, u"EN_USER"_s), (QVariantList{IdleHandler, TimeHandler}));
}

void TestStudApasx::periodLimit()
{
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    checkOnly(window, {TimeHandler});
    window->PeriodRB->setChecked(true);
    window->DateRange->SetValues({Oxal_FromQDate(QDate(2024, 3, 1)), Oxal_FromQDate(QDate(2024, 3, 31)), oxalptBetween});
    QVERIFY(window->Get_Data_562_3(false));
    // March holds the counted actions of the first case only. The customer-less case has its
    // counted progress action on 2 May, and its two actions of March do not count in this report,
    // so its row disappears.
    QCOMPARE(window->MT562->recordCount(), 1);
    QCOMPARE(window->DateText, window->DateRange->Description());
    // Going back to the general choice has to lift the limit and also empty DateText, or the
    // output would still name a period that no longer applies.
    window->GeneralRB->setChecked(true);
    QVERIFY(window->Get_Data_562_3(false));
    QCOMPARE(window->MT562->recordCount(), 2);
    QVERIFY(window->DateText.isEmpty());
}

void TestStudApasx::categoriesByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("length");
    // The level decides how many characters of the tree code the rows are grouped by: 04004
    // becomes 04 at the shorter level and stays whole at the detailed one.
    QTest::newRow("shorter") << 0 << 2;
    QTest::newRow("more detailed") << 1 << 5;
}

void TestStudApasx::categoriesByLevel()
{
    QFETCH(int, level);
    QFETCH(int, length);
    TStudApasxF *window = open();
    QVERIFY(window);
    checkOnly(window, {TimeHandler});
    window->LevelCB->setCurrentIndex(level);
    QCOMPARE(window->LB->currentRow(), 0);
    QVERIFY(window->Get_Data_561());
    const TOxalDataSet &rows = *window->MT561;
    double total = 0;
    int count = 0;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QCOMPARE(valueOf(rows, row, u"ET_TREECODE"_s).toString().size(), length);
        total += valueOf(rows, row, u"APASX"_s).toDouble();
        count += valueOf(rows, row, u"TEM"_s).toInt();
    }
    // Every table, customer or not; the free event and the empty file left out.
    QCOMPARE(total, 30.0 + 45 + 20 + 15 + 25);
    QCOMPARE(count, 5);
    // The code is cut to the length of the level, so one lookup serves both data rows. The
    // expenses are 45 + 15 = 60 minutes, one action from each case.
    const int expenses = rowOf(rows, u"ET_TREECODE"_s, u"04004"_s.left(length));
    QCOMPARE(valueOf(rows, expenses, u"APASX"_s).toDouble(), 60.0);
    QCOMPARE(valueOf(rows, expenses, u"USR_USRNUM1"_s).toDouble(), 50.0);
}

void TestStudApasx::outputsOfTheKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("documents");
    QTest::newRow("561") << 0 << false;
    QTest::newRow("562") << 1 << true;
    QTest::newRow("563") << 2 << true;
}

void TestStudApasx::outputsOfTheKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, documents);
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(kind);
    QCOMPARE(window->WordB->isEnabled(), documents);
    QCOMPARE(window->ExcelB->isEnabled(), documents);
    QCOMPARE(window->TemplLB->isEnabled(), documents);
    QCOMPARE(window->LBPr->count(), 1);
    // The categories' report has no documents, so besides the disabled buttons the handlers
    // themselves must refuse when called directly and leave no output file behind.
    if (!documents) {
        QVERIFY(!window->WordBClick());
        QVERIFY(!window->ExcelBClick());
        QVERIFY(window->ExOutFile.isEmpty());
    }
}

// Creates the printing subclass under the study's own window kind instead of calling open, so
// Prepare has to be called by hand before the controls are set. Returns null if the window could
// not be created, and the callers check for it.
TPrintedStudy<TStudApasxF> *TestStudApasx::printingWindow(int kind)
{
    auto *window = TOxalFormF::CreateMDI<TPrintedStudy<TStudApasxF>>(TStudApasxF::WindowKind, 1, false, false);
    if (!window)
        return nullptr;
    window->Prepare();
    window->prevOn->setChecked(false);
    window->LB->setCurrentRow(kind);
    checkOnly(window, {TimeHandler});
    return window;
}

void TestStudApasx::printFillsTheReport()
{
    auto *window = printingWindow(1);
    QVERIFY(window);
    // Must exist before the print starts, so that any message raised meanwhile is recorded. The
    // messages are checked before the result, so a failure shows the message's text and not just a
    // false.
    TOxalMessageRecorder messages;
    const bool printedIt = window->PrintBClick();
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    QVERIFY(printedIt);
    const QString printed = window->PrintedTexts.join(u'\n');
    QVERIFY2(printed.contains(u"Χειριστής Δοκιμής"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"Χρονόπουλος Όνομα"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"75"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"[ {0562} Απασχόληση κατά Χειριστή  ]"_s), qPrintable(printed));
}

// The shipped print of 561 names each category, not only its code.
void TestStudApasx::categoryPrintNamesEachCategory()
{
    auto *window = printingWindow(0);
    QVERIFY(window);
    // The detailed level is needed because the test looks for the full code 04004 in the print;
    // the shorter level would give only 04.
    window->LevelCB->setCurrentIndex(1);
    TOxalMessageRecorder messages;
    QTest::mouseClick(window->PrintB, Qt::LeftButton);
    // The click returns no result to test, so the check is repeated for a while until the printed
    // texts arrive.
    QTRY_VERIFY(!window->PrintedTexts.isEmpty());
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    const QString printed = window->PrintedTexts.join(u'\n');
    const QString expenses = Get_ET_Descr_ByTreeCode(u"04004"_s);
    // With an empty description the last check would look for the code alone and pass without
    // proving that the category is named.
    QVERIFY(!expenses.isEmpty());
    QVERIFY2(printed.contains(u"04004 "_s + expenses), qPrintable(printed));
}

void TestStudApasx::wordFromShippedTemplate()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    QVERIFY(window->SelectTemplate(u"WA0562_WORKTIMES"_s));
    checkOnly(window, {TimeHandler});
    window->PeriodRB->setChecked(true);
    // The whole year takes in both the March actions and the one of 2 May, so two numbered lines
    // are expected, one per case, and no third.
    window->DateRange->SetValues({Oxal_FromQDate(QDate(2024, 1, 1)), Oxal_FromQDate(QDate(2024, 12, 31)), oxalptBetween});
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    // Whitespace is collapsed, so the comparisons do not depend on how LibreOffice breaks lines or
    // spaces the text.
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error).simplified();
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    QVERIFY2(text.contains(u"Περίοδος: 01.01.2024 - 31.12.2024"_s), qPrintable(text));
    QVERIFY2(text.contains(u"1. Χειριστής Δοκιμής - ΧΡ-1 - Χρονόπουλος Όνομα: Λεπτά 75"_s), qPrintable(text));
    QVERIFY2(text.contains(u"2. Χειριστής Δοκιμής - ΧΡ-2"_s), qPrintable(text));
    QVERIFY2(!text.contains(u"3. "_s), qPrintable(text));
}

void TestStudApasx::workbookInHours()
{
    TStudApasxF *window = open();
    QVERIFY(window);
    window->LB->setCurrentRow(1);
    QVERIFY(window->SelectExcelTemplate(u"EA0562_WORKTIMES"_s));
    checkOnly(window, {TimeHandler});
    QVERIFY(window->ExcelBClick());
    TOxalWorkbook book;
    QString error;
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, book, error), qPrintable(error));
    const TOxalWorkbookSheet &sheet = book.sheets.at(0);
    int found = 0;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        // A cell still holding the opening of a template tag means that the tag was not filled in.
        for (int column = 1; column <= sheet.lastColumn(); ++column)
            QVERIFY2(!sheet.cell(column, row).text.contains(u"<#"_s), qPrintable(sheet.cell(column, row).text));
        if (sheet.cell(2, row).text == u"ΧΡ-1"_s) {
            QCOMPARE(sheet.cell(1, row).text, u"Χειριστής Δοκιμής"_s);
            // The workbook shows hours: 75 minutes / 60 = 1.25.
            QCOMPARE(sheet.cell(5, row).number, 1.25);
            QCOMPARE(sheet.cell(7, row).number, 2.0);
            ++found;
        }
    }
    // Without this count the test would pass even if the case never appeared in the sheet, since
    // the checks inside the loop would not run.
    QCOMPARE(found, 1);
    // Print and Word keep minutes.
    QVERIFY(window->Get_Data_562_3(false));
    QCOMPARE(valueOf(*window->MT562, rowOfCase(window, TimeHandler, TimeCase), u"APASX"_s).toDouble(), 75.0);
}

void TestStudApasx::settingsComeBack()
{
    TStudApasxF *first = open();
    QVERIFY(first);
    // Starts from the general choice, so finding the period checked in the second window proves
    // that it was stored and is not simply the default.
    QVERIFY(first->GeneralRB->isChecked());
    checkOnly(first, {TimeHandler, IdleHandler});
    first->PeriodRB->setChecked(true);
    first->DateRange->SetValues({Oxal_FromQDate(QDate(2024, 3, 1)), Oxal_FromQDate(QDate(2024, 3, 31)), oxalptBetween});
    Appl_Info->Var_Arr[0] = TimeCustomer;
    Appl_Info->Var_Arr[1] = u"Χρονόπουλος Όνομα"_s;
    first->CallBack(nullptr, TStudApasxF::CustomerPickerKind, nullptr);
    first->CustOn->setChecked(true);
    first->ModeCB->setCurrentIndex(TStudApasxF::ChargeableTime);
    first->LevelCB->setCurrentIndex(1);
    first->prevOn->setChecked(false);
    QVERIFY(first->CloseWindow());
    // Closing may leave the window waiting for deferred deletion. Sending those events now
    // destroys it, so the second opening builds a new window and reads the stored settings instead
    // of meeting the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TStudApasxF *second = open();
    QVERIFY(second);
    QList<int> checked;
    for (int i = 0; i < second->UsersCB->ItemCount(); ++i)
        if (second->UsersCB->IsChecked(i))
            checked << second->UsersCB->ItemID(i);
    // Sorted by id because the list's own order is not part of what is tested; the expected list
    // therefore starts with 98.
    std::sort(checked.begin(), checked.end());
    QCOMPARE(checked, (QList<int>{IdleHandler, TimeHandler}));
    QVERIFY(second->PeriodRB->isChecked());
    QCOMPARE(Oxal_ToQDate(second->DateRange->DateFrom()), QDate(2024, 3, 1));
    QCOMPARE(Oxal_ToQDate(second->DateRange->DateTo()), QDate(2024, 3, 31));
    QVERIFY(second->CustOn->isChecked());
    // The id is checked as well as the caption: the id is what identifies the customer, and a
    // restored name alone would not show that it came back.
    QCOMPARE(second->CustID, TimeCustomer);
    QCOMPARE(second->CustB->text(), u"Χρονόπουλος Όνομα"_s);
    QCOMPARE(second->ModeCB->currentIndex(), int(TStudApasxF::ChargeableTime));
    QCOMPARE(second->LevelCB->currentIndex(), 1);
    QVERIFY(!second->prevOn->isChecked());
}

QTEST_MAIN(TestStudApasx)
#include "tst_StudApasx.moc"
