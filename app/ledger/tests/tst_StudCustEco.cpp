// The economic totals per customer and per opponent on the offscreen
// platform against a real server of the test office: the sums of a case's
// moves, the opponent-less row, the sorts and the non-zero switch, the fees
// right, the listed types with their subtypes and the period, the 50-type
// limit, the print, the shipped Word template read back by LibreOffice, the
// workbook, and the settings kept between openings.

#include "StudyTestSupport.h"

#include <EkLibreOffice.h>
#include <TavrionProcessLocale.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>

#include <Vell_Routes.h>
#include <Vell_SetupLedger.h>

#include <Ek_RTF.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Oxal_Workbook.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_StudCustEco.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace StudyTest;

namespace {

// The office has customers of its own as well, since sorts() expects more than three rows, so a
// check that needs one of these customers finds the row by its ID and not by its position.
constexpr int EcoCustomer = 99601;   // debit 100, credit 40 in March 2024
// The fee is a credit with no debit against it, so the balance is 5000, and it is this customer's
// only move. His row therefore stands or falls with the counting of fees.
constexpr int EcoRichCustomer = 99602; // a fee of 5000 paid in May 2024
constexpr int EcoEvenCustomer = 99603; // debit and credit of 50
constexpr int EcoOpponent = 99604;
constexpr int EcoCase = 99611;
constexpr int EcoRichCase = 99612;
constexpr int EcoEvenCase = 99613;

} // namespace

// The tests share one office, one desk and the rows stored by initTestCase(), which the tests read
// but do not change. What a test does change, such as the fees right or the open window, is dealt
// with by init() and cleanup() around it.
class TestStudCustEco : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void mainWindowRouteOpensIt();
    void sumsPerCustomer();
    void casesWithoutOpponentMakeOneRow();
    void sorts_data();
    void sorts();
    void onlyNonZero();
    void feesRight_data();
    void feesRight();
    void listedTypesAndPeriod();
    void parentTypeCountsSubtypes();
    void fiftyTypesAtMost();
    void pickerAddsAndRemoves();
    void printFillsTheReport();
    void wordFromShippedTemplate();
    void workbookHasThePeriod();
    void settingsComeBack();

private:
    TStudCustEcoF *open();
    void choose(TStudCustEcoF *window, int kind);

    // Declared before the desk, which is built from it. Members are destroyed in reverse order, so
    // the desk goes while the office still exists.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Base of the template paths set in init(). The folder and what the tests write into it are
    // deleted with this object.
    QTemporaryDir m_dir;
    // The type IDs are looked up by code when the tests start and are 0 until then, which the
    // check in initTestCase() would catch.
    int m_expenses = 0;
    int m_fees = 0;
};

// Starts the office, opens the desk on it and stores the persons, cases and moves that the
// expected totals are worked out from. A failed check here stops the whole run, so the tests may
// take these rows for granted.
void TestStudCustEco::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    // The roots have to be filled before the code of the fees is read from them two lines below.
    Vell_InitEnTypeRoots();
    m_expenses = typeOf(m_office, u"04004"_s);
    m_fees = typeOf(m_office, Vell_EnTypeRoots().fees);
    QVERIFY(m_expenses > 0 && m_fees > 0);
    addPerson(m_office, EcoCustomer, 1, u"Οικονομίδης"_s);
    addPerson(m_office, EcoRichCustomer, 1, u"Πλούσιος"_s);
    addPerson(m_office, EcoEvenCustomer, 1, u"Ισόποσος"_s);
    addPerson(m_office, EcoOpponent, 2, u"Αντίπαλος"_s);
    // The three cases differ in their opponent: a real one, the value 0 and a null. The last two
    // must end up in the same row of the totals per opponent.
    addCase(m_office, EcoCase, EcoCustomer, EcoOpponent, u"ΟΙΚ-1"_s);
    addCase(m_office, EcoRichCase, EcoRichCustomer, 0, u"ΟΙΚ-2"_s);
    addCase(m_office, EcoEvenCase, EcoEvenCustomer, QVariant(), u"ΟΙΚ-3"_s);
    // Stores one economic move with its debit and credit. The balance in the totals is credit
    // minus debit, so a debit pulls it below zero.
    const auto move = [this](int id, int caseId, int type, QDate date, double debit, double credit) {
        addAction(m_office, {.table = u"T_ECONOM"_s, .id = id, .caseId = caseId, .type = type,
                             .date = date, .debit = debit, .credit = credit});
    };
    // These two moves give the first customer 40 - 100 = -60 over two moves. The even customer's
    // two moves below give 50 - 50 = 0, which the non-zero switch must drop.
    move(99621, EcoCase, m_expenses, QDate(2024, 3, 10), 100, 0);
    move(99622, EcoCase, m_expenses, QDate(2024, 3, 20), 0, 40);
    move(99623, EcoRichCase, m_fees, QDate(2024, 5, 1), 0, 5000);
    move(99624, EcoEvenCase, m_expenses, QDate(2024, 6, 1), 50, 0);
    move(99625, EcoEvenCase, m_expenses, QDate(2024, 6, 2), 0, 50);
}

// Runs before each test, so a test that lowers the fees right does not affect the next one. The
// right has to be in place before a window opens, because the window keeps the one it found then.
void TestStudCustEco::init()
{
    useDemoTemplates(*m_desk->globals, m_dir.path(), m_dir.path() + u"/TemplatesXLS/"_s);
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TStudCustEcoF::FeesRight, 10);
}

// Runs after a failed test too, so a window left open by an early return does not stay for the
// next test.
void TestStudCustEco::cleanup()
{
    closeStudy<TStudCustEcoF>();
}

// The main window's action reaches the window through the ledger's route.
void TestStudCustEco::mainWindowRouteOpensIt()
{
    // The route is filled here and must be filled before it is run in the next line.
    Vell_SetupLedger(*m_desk->info.Registry);
    Vell_Routes().Ledger.Vell_ShowStudCustEco.Run(QString());
    // The route returns no window to the test, so the window is searched for by its kind.
    auto *window = qobject_cast<TStudCustEcoF *>(Find_WindowForm(TStudCustEcoF::WindowKind, 1));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The desk was opened at 1366 x 768, and the window must fit into it whole.
    QVERIFY(window->width() <= 1366 && window->height() <= 768);
}

TStudCustEcoF *TestStudCustEco::open()
{
    // Opens the window through the same function that the ledger's route is expected to lead to.
    // The result may be null, so each caller checks it first.
    return openStudy<TStudCustEcoF>(&Vell_ShowStudCustEco);
}

// Chooses the study by its row in the list: 551, the totals per customer, is row 0, and any other
// kind is taken as row 1, the totals per opponent.
void TestStudCustEco::choose(TStudCustEcoF *window, int kind)
{
    window->LB->setCurrentRow(kind == 551 ? 0 : 1);
}

void TestStudCustEco::sumsPerCustomer()
{
    TStudCustEcoF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().trimmed(), u"Οικονομικά Πελατών / Αντιδίκων"_s);
    QCOMPARE(window->LB->count(), 2);
    QVERIFY(window->SetPanel->isHidden());
    QVERIFY(Appl_Info->SQLDInfo);
    // The counter is noted before the data is fetched, because the check is that one Get_Data()
    // raises it by exactly one, whatever its value was.
    const int recent = Appl_Info->SQLDInfo->LastUsed();
    QVERIFY(window->Get_Data());
    QCOMPARE(Appl_Info->SQLDInfo->LastUsed(), recent + 1);
    const TOxalDataSet &rows = *window->VQ;
    const int row = rowOf(rows, u"YP_CUST"_s, EcoCustomer);
    QVERIFY(row >= 0);
    QCOMPARE(valueOf(rows, row, u"CUST_NAME"_s).toString(), u"Οικονομίδης Όνομα"_s);
    QCOMPARE(valueOf(rows, row, u"EN_DEBIT"_s).toDouble(), 100.0);
    QCOMPARE(valueOf(rows, row, u"EN_CREDIT"_s).toDouble(), 40.0);
    QCOMPARE(valueOf(rows, row, u"TEM"_s).toInt(), 2);
    // Credit minus debit: 40 - 100 = -60. A sign turned round would show here as 60.
    QCOMPARE(valueOf(rows, row, u"EN_BALANCE"_s).toDouble(), -60.0);
    // The position of the balance column is fixed as well as its value, so adding or moving a
    // column before it breaks this test.
    QCOMPARE(rows.fieldIndex(u"EN_BALANCE"_s), 5);
}

void TestStudCustEco::casesWithoutOpponentMakeOneRow()
{
    TStudCustEcoF *window = open();
    QVERIFY(window);
    choose(window, 552);
    QVERIFY(window->Get_Data());
    const TOxalDataSet &rows = *window->VQ;
    QCOMPARE(rows.fieldIndex(u"YP_ANTI"_s), 0);
    const QVariantList opponents = columnOf(rows, u"YP_ANTI"_s);
    // Exactly one row may carry the opponent 0. A null opponent grouped apart from 0 would either
    // add a row or leave this one short of moves, which the count below would show.
    QCOMPARE(opponents.count(QVariant(0)), 1);
    const int none = rowOf(rows, u"YP_ANTI"_s, 0);
    QCOMPARE(valueOf(rows, none, u"ANTI_NAME"_s).toString(), QString());
    // The case with an empty opponent and the one with none are both in it.
    QVERIFY(valueOf(rows, none, u"TEM"_s).toInt() >= 3);
    // The opponent has the first customer's case as his only one here, so his balance is that
    // customer's -60.
    const int opponent = rowOf(rows, u"YP_ANTI"_s, EcoOpponent);
    QCOMPARE(valueOf(rows, opponent, u"EN_BALANCE"_s).toDouble(), -60.0);
}

// Each row pairs an entry of the sort box with the column it orders by and its direction. The enum
// values are used directly as indexes of the box, so the two must keep the same order.
void TestStudCustEco::sorts_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("descending");
    QTest::newRow("balance ascending") << int(TStudCustEcoF::BalanceAscending) << u"EN_BALANCE"_s << false;
    QTest::newRow("balance descending") << int(TStudCustEcoF::BalanceDescending) << u"EN_BALANCE"_s << true;
    QTest::newRow("name") << int(TStudCustEcoF::ByName) << u"CUST_NAME"_s << false;
    QTest::newRow("ID") << int(TStudCustEcoF::ByID) << u"YP_CUST"_s << false;
}

void TestStudCustEco::sorts()
{
    QFETCH(int, sort);
    QFETCH(QString, field);
    QFETCH(bool, descending);
    TStudCustEcoF *window = open();
    QVERIFY(window);
    window->SortCB->setCurrentIndex(sort);
    QVERIFY(window->Get_Data());
    const QVariantList values = columnOf(*window->VQ, field);
    // The test's own customers are three. Asking for more makes sure that the order is checked
    // over the office's rows too.
    QVERIFY(values.size() > 3);
    for (int row = 1; row < values.size(); ++row) {
        // Each value is compared with the one before it, and only the wrong direction fails. Equal
        // neighbours pass, as two customers may well have the same balance.
        const QPartialOrdering order = QVariant::compare(values.at(row - 1), values.at(row));
        QVERIFY2(descending ? order != QPartialOrdering::Less : order != QPartialOrdering::Greater,
                 qPrintable(values.at(row - 1).toString() + u" / "_s + values.at(row).toString()));
    }
    // With 5000 the rich customer has the highest balance of the office, so he must come first.
    // This ties the order to a known row and not just to neighbouring values.
    if (sort == TStudCustEcoF::BalanceDescending)
        QCOMPARE(valueOf(*window->VQ, 0, u"YP_CUST"_s).toInt(), EcoRichCustomer);
}

void TestStudCustEco::onlyNonZero()
{
    TStudCustEcoF *window = open();
    QVERIFY(window);
    QVERIFY(window->Get_Data());
    // First the even customer has to be in the totals with 50 - 50 = 0. Without this, his absence
    // after the switch would prove nothing.
    QCOMPARE(valueOf(*window->VQ, rowOf(*window->VQ, u"YP_CUST"_s, EcoEvenCustomer), u"EN_BALANCE"_s).toDouble(), 0.0);
    window->NonZeroOn->setChecked(true);
    QVERIFY(window->Get_Data());
    // rowOf() answers -1 when no row has the ID.
    QCOMPARE(rowOf(*window->VQ, u"YP_CUST"_s, EcoEvenCustomer), -1);
    QVERIFY(!columnOf(*window->VQ, u"EN_BALANCE"_s).contains(QVariant(0.0)));
    // The switch drops balances of 0 only: a negative one, here -60, stays.
    QVERIFY(rowOf(*window->VQ, u"YP_CUST"_s, EcoCustomer) >= 0);
}

// Level 10 sees the fees, while 3 and 0 do not. The listed column tells whether the fees are also
// asked for by name, which must not get round a missing right.
void TestStudCustEco::feesRight_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("seen");
    QTest::newRow("sees all") << 10 << false << true;
    QTest::newRow("sees all, fees listed") << 10 << true << true;
    QTest::newRow("hidden amounts") << 3 << false << false;
    QTest::newRow("no right, fees listed") << 0 << true << false;
}

void TestStudCustEco::feesRight()
{
    QFETCH(int, level);
    QFETCH(bool, listed);
    QFETCH(bool, seen);
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TStudCustEcoF::FeesRight, level);
    TStudCustEcoF *window = open();
    QVERIFY(window);
    QCOMPARE(window->See_Fees, seen);
    // The expenses are listed along with the fees, so the list still has a type that may be
    // counted when the fees are left out.
    if (listed) {
        window->AddType(m_fees);
        window->AddType(m_expenses);
    }
    QVERIFY(window->Get_Data());
    // The rich customer's only move is a fee, so his row is there exactly when fees are counted.
    QCOMPARE(rowOf(*window->VQ, u"YP_CUST"_s, EcoRichCustomer) >= 0, seen);
    // The right is the one of the opening.
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TStudCustEcoF::FeesRight, seen ? 0 : 10);
    // The cached right has just been turned to its opposite, yet the second fetch must give the
    // same answer as the first.
    QVERIFY(window->Get_Data());
    QCOMPARE(rowOf(*window->VQ, u"YP_CUST"_s, EcoRichCustomer) >= 0, seen);
}

void TestStudCustEco::listedTypesAndPeriod()
{
    TStudCustEcoF *window = open();
    QVERIFY(window);
    window->AddType(m_expenses);
    window->AddType(m_fees);
    window->PeriodOn->setChecked(true);
    // March 2024 holds only the first customer's moves of the 10th and the 20th. The fee of May
    // and the even customer's moves of June fall outside, so one row with two moves remains
    // although both types are listed.
    window->DateRange->SetValues({Oxal_FromQDate(QDate(2024, 3, 1)), Oxal_FromQDate(QDate(2024, 3, 31)), oxalptBetween});
    QVERIFY(window->Get_Data());
    // The reference is read again after the second Get_Data(), so the test counts on the window
    // refilling the same data set object.
    const TOxalDataSet &rows = *window->VQ;
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(valueOf(rows, 0, u"YP_CUST"_s).toInt(), EcoCustomer);
    QCOMPARE(valueOf(rows, 0, u"TEM"_s).toInt(), 2);
    QCOMPARE(window->DateText, window->DateRange->Description());
    window->PeriodOn->setChecked(false);
    QVERIFY(window->Get_Data());
    // Without a period the text is one space and not an empty string.
    QCOMPARE(window->DateText, u" "_s);
    QVERIFY(rowOf(rows, u"YP_CUST"_s, EcoRichCustomer) >= 0);
    QVERIFY(rowOf(rows, u"YP_CUST"_s, EcoEvenCustomer) >= 0);
}

void TestStudCustEco::parentTypeCountsSubtypes()
{
    // Among the codes that start with the root, the shortest sorts first, so the query gives the
    // topmost type. The moves are stored under types further down, and they count only if the
    // subtypes are taken in.
    const QString root = Vell_EnTypeRoots().economic;
    const TOxalTableImage parents = m_office.query(
        u"select first 1 ET_ID from T_ENTYPES where ET_KODID starting with ? order by ET_KODID"_s, {root});
    QVERIFY(!parents.rows.isEmpty());
    TStudCustEcoF *window = open();
    QVERIFY(window);
    window->AddType(parents.rows.at(0).at(0).toInt());
    QVERIFY(window->Get_Data());
    const int row = rowOf(*window->VQ, u"YP_CUST"_s, EcoCustomer);
    QVERIFY(row >= 0);
    QCOMPARE(valueOf(*window->VQ, row, u"TEM"_s).toInt(), 2);
    // The fee is found through the same parent type, so one listed type covers both the expenses
    // and the fees.
    QVERIFY(rowOf(*window->VQ, u"YP_CUST"_s, EcoRichCustomer) >= 0);
}

void TestStudCustEco::fiftyTypesAtMost()
{
    TStudCustEcoF *window = open();
    QVERIFY(window);
    // The same type is added each time, which is enough to reach the limit because duplicates are
    // kept and counted.
    for (int i = 0; i < TStudCustEcoF::MaxTypes; ++i)
        window->AddType(m_expenses);
    QCOMPARE(window->TypeIDs().size(), 50);
    // The recorder has to exist before the button is pressed, as it takes the message that the
    // window would otherwise show.
    TOxalMessageRecorder messages;
    // Button 1 adds a type. With the list full it must answer with the message and leave the 50
    // entries as they are.
    window->TypeListButton(1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    QCOMPARE(messages.last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(window->TypeIDs().size(), 50);
}

void TestStudCustEco::pickerAddsAndRemoves()
{
    TStudCustEcoF *window = open();
    QVERIFY(window);
    // Plays the type picker's answer: the chosen type goes into slot 0 and the window is called
    // back with the picker's kind. No picker is opened.
    for (int type : {m_fees, m_expenses, m_fees}) {
        Appl_Info->Var_Arr[0] = type;
        window->CallBack(nullptr, TGetEnTypeF::WindowKind, nullptr);
    }
    // Duplicates are kept; the one added last is current and shown first next time.
    QCOMPARE(window->TypeIDs(), (TOxalIntegerArray{m_fees, m_expenses, m_fees}));
    QCOMPARE(window->TypesL->ListBox()->currentRow(), 2);
    QCOMPARE(window->LastType, m_fees);
    window->TypesL->ListBox()->setCurrentRow(1);
    window->TypeListButton(2);
    QCOMPARE(window->TypeIDs(), (TOxalIntegerArray{m_fees, m_fees}));
    TOxalMessageRecorder messages;
    // Button 3 asks before it clears the list. Answer 2 keeps the two entries, and answer 1
    // further down empties it.
    messages.queueAnswer(2);
    window->TypeListButton(3);
    QCOMPARE(messages.last().text, u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s);
    QCOMPARE(window->TypeIDs().size(), 2);
    messages.queueAnswer(1);
    window->TypeListButton(3);
    QVERIFY(window->TypeIDs().isEmpty());
}

void TestStudCustEco::printFillsTheReport()
{
    // The window is created here and not by open(), because TPrintedStudy has to wrap the class to
    // collect the printed texts. Prepare() is therefore called by hand.
    auto *window = TOxalFormF::CreateMDI<TPrintedStudy<TStudCustEcoF>>(TStudCustEcoF::WindowKind, 1, false, false);
    QVERIFY(window);
    window->Prepare();
    window->prevOn->setChecked(false);
    window->TitleEd->setText(u"Πελάτες 2024"_s);
    QCOMPARE(window->LBPr->count(), 1);
    TOxalMessageRecorder messages;
    QVERIFY(window->PrintBClick());
    // A message during printing fails the test. The count is looked at before last(), as there is
    // no last message in the good case.
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.count() ? messages.last().text : QString()));
    const QString printed = window->PrintedTexts.join(u'\n');
    QVERIFY2(printed.contains(u"Οικονομίδης Όνομα"_s), qPrintable(printed));
    QVERIFY2(printed.contains(u"Πελάτες 2024 [ {0551} Συγκεντρωτικά κατά Πελάτη   ]"_s), qPrintable(printed));
}

void TestStudCustEco::wordFromShippedTemplate()
{
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
        QSKIP("LibreOffice is not installed");
    // The office works under the Greek regional settings.
    const TavrionOfficeLocale office;
    TStudCustEcoF *window = open();
    QVERIFY(window);
    QVERIFY(window->SelectTemplate(u"WA0551_CUSTECO"_s));
    // Listing only the expenses leaves out the rich customer, whose fee of May lies inside the
    // period. The two other customers remain, which is why the text must have the numbers 1 and 2
    // but no 3.
    window->AddType(m_expenses);
    window->PeriodOn->setChecked(true);
    window->DateRange->SetValues({Oxal_FromQDate(QDate(2024, 3, 1)), Oxal_FromQDate(QDate(2024, 6, 30)), oxalptBetween});
    // The even customer's balance of 0 prints only when zeros are asked for.
    window->ShowZerosOn->setChecked(true);
    QVERIFY2(window->WordBClick(), qPrintable(window->wrep->LastErrMsg()));
    QString error;
    // The document is judged by the text LibreOffice reads from it. A text starting with an angle
    // bracket is taken as a failed conversion, and the error is shown with it.
    const QString text = textAsLibreOfficeReadsIt(window->wrep->OutFile(), &error);
    QVERIFY2(!text.startsWith(u'<'), qPrintable(error + text));
    // The period's spaces are kept, some of them unbreakable.
    QVERIFY2(text.simplified().contains(u"Περίοδος: 01.03.2024 - 30.06.2024"_s), qPrintable(text));
    QVERIFY2(text.contains(u"1. "_s), qPrintable(text));
    QVERIFY2(text.contains(u"2. "_s), qPrintable(text));
    QVERIFY2(!text.contains(u"3. "_s), qPrintable(text));
    QVERIFY2(text.contains(u"Οικονομίδης Όνομα (%1)"_s.arg(EcoCustomer)), qPrintable(text));
    QVERIFY2(text.contains(u"Ισόποσος Όνομα (%1)"_s.arg(EcoEvenCustomer)), qPrintable(text));
    // The amounts in the office's forms.
    QVERIFY2(text.contains(u"(%1): Χρέωση 100,00 / Πίστωση 40,00 / Κινήσεις 2 / Υπόλοιπο -60,00"_s.arg(EcoCustomer)),
             qPrintable(text));
    QVERIFY2(text.contains(u"(%1): Χρέωση 50,00 / Πίστωση 50,00 / Κινήσεις 2 / Υπόλοιπο 0,00"_s.arg(EcoEvenCustomer)),
             qPrintable(text));
}

void TestStudCustEco::workbookHasThePeriod()
{
    // The path set in init() ends with a slash, so the subfolder's name can simply be appended.
    const QString folder = Appl_Info->FilesInfo->XLSTempl_Path + u"ApplDefined/"_s;
    QVERIFY(QDir().mkpath(folder));
    TOxalWorkbook book;
    TOxalWorkbookSheet sheet;
    // A small template is built in code: the period in one cell, and the ID and the balance of a
    // row of VQ in two others. The results are read back at the same coordinates.
    sheet.setCell(1, 1, TOxalWorkbookCell::ofText(u"<#Time_Period>"_s));
    sheet.setCell(1, 2, TOxalWorkbookCell::ofText(u"<#VQ.YP_CUST>"_s));
    sheet.setCell(2, 2, TOxalWorkbookCell::ofText(u"<#VQ.EN_BALANCE>"_s));
    book.sheets << sheet;
    QString error;
    QVERIFY2(Oxal_WriteWorkbookXlsx(book, folder + u"EA0551_TEST.xlsx"_s, error), qPrintable(error));
    // The templates are read into memory again after the file is written, so that the new one can
    // be selected by name.
    m_desk->globals->Load_Templ_IntoMem();
    TStudCustEcoF *window = open();
    QVERIFY(window);
    QVERIFY(window->SelectExcelTemplate(u"EA0551_TEST"_s));
    window->AddType(m_expenses);
    window->PeriodOn->setChecked(true);
    window->DateRange->SetValues({Oxal_FromQDate(QDate(2024, 3, 1)), Oxal_FromQDate(QDate(2024, 3, 31)), oxalptBetween});
    // The qualified name calls the function of TVell_PrExF directly, without virtual dispatch. The
    // unqualified call further down goes the usual way.
    QVERIFY(window->TVell_PrExF::ExcelBClick());
    // An old file of the same name gives way to the new one.
    QFile old(window->ExOutFile);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The three bytes written above are no workbook, so reading the result can succeed only if the
    // file was really replaced.
    QVERIFY(window->ExcelBClick());
    QVERIFY2(Oxal_ReadWorkbook(window->ExOutFile, book, error), qPrintable(error));
    QCOMPARE(book.sheets.at(0).cell(1, 1).text, window->DateRange->Description());
    QCOMPARE(book.sheets.at(0).cell(1, 2).number, double(EcoCustomer));
    QCOMPARE(book.sheets.at(0).cell(2, 2).number, -60.0);
    // The template is removed and the list read again, so it is not offered to the tests that
    // follow.
    QFile::remove(folder + u"EA0551_TEST.xlsx"_s);
    m_desk->globals->Load_Templ_IntoMem();
}

void TestStudCustEco::settingsComeBack()
{
    TStudCustEcoF *first = open();
    QVERIFY(first);
    // The starting values are checked first. Earlier tests turned the period on and prevOn off, so
    // nothing of that may have been kept when this window opens.
    QVERIFY(!first->PeriodOn->isChecked());
    QVERIFY(first->prevOn->isChecked());
    QCOMPARE(Oxal_ToQDate(first->DateRange->DateFrom()), QDate::currentDate());
    first->AddType(m_expenses);
    first->AddType(m_fees);
    first->PeriodOn->setChecked(true);
    first->NonZeroOn->setChecked(true);
    first->ShowZerosOn->setChecked(true);
    first->prevOn->setChecked(false);
    first->SortCB->setCurrentIndex(TStudCustEcoF::ByName);
    first->DateRange->SetValues({Oxal_FromQDate(QDate(2024, 3, 1)), Oxal_FromQDate(QDate(2024, 3, 31)), oxalptBetween});
    QVERIFY(first->CloseWindow());
    // Closing only schedules the deletion. Running it now makes sure that the first window is
    // gone, and that the second is a new one reading the stored settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TStudCustEcoF *second = open();
    QVERIFY(second);
    QCOMPARE(second->TypeIDs(), (TOxalIntegerArray{m_expenses, m_fees}));
    // Only IDs were given to the list, so the text must have been looked up again for the type.
    QCOMPARE(second->TypesL->ListBox()->item(0)->text(), Get_ET_FullDescr(m_expenses));
    QVERIFY(second->PeriodOn->isChecked());
    QVERIFY(second->NonZeroOn->isChecked());
    QVERIFY(second->ShowZerosOn->isChecked());
    QVERIFY(!second->prevOn->isChecked());
    QCOMPARE(second->SortCB->currentIndex(), int(TStudCustEcoF::ByName));
    QCOMPARE(Oxal_ToQDate(second->DateRange->DateFrom()), QDate(2024, 3, 1));
    QCOMPARE(Oxal_ToQDate(second->DateRange->DateTo()), QDate(2024, 3, 31));
}

QTEST_MAIN(TestStudCustEco)
#include "tst_StudCustEco.moc"
