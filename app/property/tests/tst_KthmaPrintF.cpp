// The print of cadastral declarations and of their payment forms on the
// offscreen platform against a real server of the demo office, with the
// demo's templates and the reports written to PDF files read back with
// pdftotext: what a final print writes, what a preview closed without
// printing leaves, the batch of payment forms of a search, and a print that
// stops when the open card's store is refused.

#include "PropertyCardDesk.h"

#include <Tavrion_DateTyping.h>

#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_Report.h>
#include <Oxal_StdCtrls.h>
#include <VellGlobals.h>
#include <Vell_KthmaOneDeclF.h>
#include <Vell_KthmaPrintF.h>
#include <Vell_KthmaPrintValues.h>
#include <Vell_KthmaSelDeclF.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Null when no such window is open, so the tests use it both to reach the window and to prove that
// it has closed.
TKthmaPrintF *kthmaPrintWindow(int kind)
{
    return qobject_cast<TKthmaPrintF *>(Find_WindowForm(kind, 0));
}

// The file name "-" sends the text to standard output, and -layout keeps the blanks between
// columns, which matters when searching for spaced digits. If the tool cannot run, the text is
// empty and the searches for printed text fail.
QString kthmaPdfText(const QString &file)
{
    QProcess reader;
    reader.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

// Most tests insert a declaration under an id of their own, open the print window on it, replace
// its print or preview function, press the button and then compare the reports with the columns of
// T_KTHMA_DECL. m_printed and m_asked record what the replaced print function received and are
// emptied before each test or data row.
class TestKthmaPrintF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void taxNumberLaidOutForTheDigitBoxes_data();
    void taxNumberLaidOutForTheDigitBoxes();
    void spacedCodeAndOpponents();
    void finalPrintIssuesOnTheWindowsDate();
    void previewClosedWritesNothing();
    void demoDeclarationPrintsItsBoxes();
    void batchOfPaymentFormsAsksOnce();
    void declarationIdOnThePaymentForm_data();
    void declarationIdOnThePaymentForm();
    void refusedStoreStopsThePrintAndKeepsTheEdits_data();
    void refusedStoreStopsThePrintAndKeepsTheEdits();
    void typedPrintDate_data();
    void typedPrintDate();
    void enterRunsTheShownButton_data();
    void enterRunsTheShownButton();

private:
    QVariant value(const QString &sql, const QList<QVariant> &parameters = {});
    int demoCase();
    int insertDecl(int id, const QString &street);
    // Every report the window prints goes to a PDF file of its own.
    void printToPdf(TKthmaPrintF &window);

    // The server refuses every change of the declaration until the end.
    void refuseDeclarationStores(int id);

    TTestOffice m_office;
    TPropertyCardDesk m_desk;
    // Not reset by init: it must keep growing over the data rows of typedPrintDate, so that each
    // row gets a new declaration id.
    int m_typedDates = 0;
    // The folder and its PDF files are removed when the test object is destroyed.
    QTemporaryDir m_pdfs;
    // Its size is both the number of reports printed in the current test and the number in the
    // next file's name.
    QStringList m_printed;
    // One entry for each report, in print order: whether the window wanted the printer to be asked
    // for.
    QList<bool> m_asked;
};

void TestKthmaPrintF::initTestCase()
{
    QVERIFY2(m_desk.open(m_office), qPrintable(m_office.errorText()));
    // The templates are found from the source folder named in the environment, so
    // TAVRION_SOURCE_DIR must be set for the tests that print.
    Appl_Info->FilesInfo->Report_path = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/Reports/"_s;
}

void TestKthmaPrintF::cleanupTestCase()
{
    m_desk.desk.reset();
}

void TestKthmaPrintF::init()
{
    m_desk.begin();
    // init also runs before each data row, so the file names start again from print0.pdf and the
    // counts from zero.
    m_printed.clear();
    m_asked.clear();
}

void TestKthmaPrintF::cleanup()
{
    // The windows go before the desk's end. The print windows' functions also hold a pointer to
    // this object, so they should not outlive the test that set them.
    Test_DiscardWindowsOfKinds({VellKind_KthmaDeclPrint, VellKind_KthmaPayPrint, VellKind_KthmaSelDecl,
                                VellKind_KthmaFoundDecls, VellKind_KthmaDecl});
    m_desk.end();
}

QVariant TestKthmaPrintF::value(const QString &sql, const QList<QVariant> &parameters)
{
    return TPropertyCardDesk::value(m_office, sql, parameters);
}

int TestKthmaPrintF::demoCase()
{
    return value(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'"_s).toInt();
}

// Writes a row in each of the two tables under the same id and returns that id, so a caller can
// insert and keep it in one step. The issue columns are left out; the tests that print nothing
// expect to find KDE_IS_FINAL_ISSUED as '-' and the dates as null.
int TestKthmaPrintF::insertDecl(int id, const QString &street)
{
    m_office.execute(u"insert into T_KTHMA_DECL (KDE_ID, KDE_CASE, KDE_ISREADY, KDE_B_62, KDE_OTA_CODE) "
                     "values (?, ?, '+', ?, '41221')"_s,
                     {id, demoCase(), street});
    m_office.execute(u"insert into T_KTHMA_DECL2 (KDE2_ID) values (?)"_s, {id});
    return id;
}

void TestKthmaPrintF::printToPdf(TKthmaPrintF &window)
{
    // With the preview ticked the button would go to PreviewReport, and the function set below
    // would not be reached.
    window.previewOn->setChecked(false);
    window.PrintReport = [this](TOxalReport &report, bool askPrinter) {
        m_asked << askPrinter;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The name is made before the list grows, so the first report goes to print0.pdf and the
        // second to print1.pdf.
        m_printed << m_pdfs.filePath(u"print%1.pdf"_s.arg(m_printed.size()));
        printer.setOutputFileName(m_printed.last());
        // The window gets the real result of the print, so it goes on as it would after a printer.
        return report.Print(printer);
    };
}

void TestKthmaPrintF::taxNumberLaidOutForTheDigitBoxes_data()
{
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QString>("laidOut");
    // The number is filled with zeros on the left up to nine digits, and each digit takes three
    // characters, two blanks and itself: 12345 becomes 000012345 and then 27 characters.
    QTest::newRow("five digits") << u"12345"_s << u"  0  0  0  0  1  2  3  4  5"_s;
    // A number of blanks alone counts as empty and gives no zeros.
    QTest::newRow("empty") << u"  "_s << QString();
    // Nine is the least length, not a limit: ten characters are kept whole and give 30.
    QTest::newRow("ten characters") << u"1234567890"_s << u"  1  2  3  4  5  6  7  8  9  0"_s;
}

void TestKthmaPrintF::taxNumberLaidOutForTheDigitBoxes()
{
    QFETCH(QString, taxNumber);
    QFETCH(QString, laidOut);
    QCOMPARE(Vell_KthmaTaxDigits(taxNumber), laidOut);
}

void TestKthmaPrintF::spacedCodeAndOpponents()
{
    // Here the blanks stand between the characters alone, with none in front, unlike the tax
    // number's layout.
    QCOMPARE(Vell_KthmaSpacedCode(u"ABCDE"_s), u"A B C D E"_s);
    QCOMPARE(Vell_KthmaOpponentsMemo(demoCase()),
             u"Αναστασίου Θεόδωρος\r\nΑναστασίου Μαρία"_s);
    // A case id that matches nothing gives an empty text.
    QCOMPARE(Vell_KthmaOpponentsMemo(-5), QString());
}

void TestKthmaPrintF::finalPrintIssuesOnTheWindowsDate()
{
    const int id = insertDecl(59601, u"ΑΘΗΝΑΣ"_s);
    Vell_ShowKthmaDeclPrint(TKthmaPrintF::ModeFinal, id, nullptr);
    TKthmaPrintF *window = kthmaPrintWindow(VellKind_KthmaDeclPrint);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Τελική Εκτύπωση Δηλώσεως Κτηματολογίου"_s);
    // isVisibleTo asks about the button relative to its window, so the answer does not depend on
    // the window itself being on screen.
    QVERIFY(window->PrintB->isVisibleTo(window) && !window->PreviewB->isVisibleTo(window));
    QCOMPARE(window->PlaceEd->text(), u"ΑΘΗΝΑ"_s);
    printToPdf(*window);
    // A date well away from today, so the stored issue date can only have come from the window.
    window->DateEd->SetDate(Oxal_EncodeDate(2024, 3, 2));
    window->PrintBClick();
    QCOMPARE(m_printed.size(), 1);
    QCOMPARE(value(u"select KDE_ISSUE_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toDate(), QDate(2024, 3, 2));
    QCOMPARE(value(u"select KDE_IS_FINAL_ISSUED from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toString(), u"+"_s);
    // Nothing returns to the event loop here, so the pending deletions are carried out by hand;
    // until then the lookup could still find the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kthmaPrintWindow(VellKind_KthmaDeclPrint));
    // Opened again on the issued declaration, the window must start from the stored issue date and
    // not from today.
    Vell_ShowKthmaDeclPrint(TKthmaPrintF::ModePreview, id, nullptr);
    window = kthmaPrintWindow(VellKind_KthmaDeclPrint);
    QVERIFY(window);
    QCOMPARE(window->DateEd->Date(), Oxal_EncodeDate(2024, 3, 2));
    QCOMPARE(window->BasCaption(), u"Προεπισκόπηση Δηλώσεως Κτηματολογίου"_s);
}

void TestKthmaPrintF::previewClosedWritesNothing()
{
    const int id = insertDecl(59602, u"ΕΡΜΟΥ"_s);
    Vell_ShowKthmaDeclPrint(TKthmaPrintF::ModeFinal, id, nullptr);
    TKthmaPrintF *window = kthmaPrintWindow(VellKind_KthmaDeclPrint);
    QVERIFY(window);
    window->previewOn->setChecked(true);
    int previews = 0;
    // Takes the place of the real preview and counts its calls. Its result also depends on the
    // report having a name and on canPrint being false, the value expected here.
    window->PreviewReport = [&previews](TOxalReport &report, bool canPrint) {
        ++previews;
        return !report.Name().isEmpty() && !canPrint;
    };
    window->PrintBClick();
    QCOMPARE(previews, 1);
    QVERIFY(value(u"select KDE_ISSUE_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).isNull());
    QCOMPARE(value(u"select KDE_IS_FINAL_ISSUED from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toString(), u"-"_s);
    // Unlike after a real final print, the window stays open, so the user can still print.
    QVERIFY(kthmaPrintWindow(VellKind_KthmaDeclPrint));
}

// The demo's ready declaration on the demo's form, its data in black.
void TestKthmaPrintF::demoDeclarationPrintsItsBoxes()
{
    Vell_ShowKthmaDeclPrint(TKthmaPrintF::ModeFinal, 51001, nullptr);
    TKthmaPrintF *window = kthmaPrintWindow(VellKind_KthmaDeclPrint);
    QVERIFY(window);
    printToPdf(*window);
    TOxalReport draft;
    // The same form is prepared twice to compare the two styles: with false the data object is
    // dark red (0x80, 0, 0) and its label black; with true the data turns black and bold while the
    // label stays plain.
    QVERIFY(window->Prepare_fpa(draft, false, QDate(2026, 3, 20)));
    QCOMPARE(draft.FindObject(u"PageBV0"_s)->font.color, QColor(0x80, 0, 0));
    QCOMPARE(draft.FindObject(u"PageBL0"_s)->font.color, QColor(Qt::black));
    TOxalReport report;
    QVERIFY(window->Prepare_fpa(report, true, QDate(2026, 3, 20)));
    QCOMPARE(report.Name(), u"Τελική Εκτύπωση Δήλωσης Κτημ/γίου (ID:51001)"_s);
    const TOxalReportObject *data = report.FindObject(u"PageBV0"_s);
    const TOxalReportObject *label = report.FindObject(u"PageBL0"_s);
    QVERIFY(data && label);
    QCOMPARE(data->font.color, QColor(Qt::black));
    QVERIFY(data->font.bold);
    QVERIFY(!label->font.bold);
    window->PrintBClick();
    QCOMPARE(m_printed.size(), 1);
    const QString text = kthmaPdfText(m_printed.first());
    QVERIFY2(text.contains(u"ΠΑΠΑΝΑΣΤΑΣΙΟΥ"_s), qPrintable(text.left(400)));
    // pdftotext gives the blanks before each digit as one.
    QVERIFY(text.simplified().contains(u"0 9 9 7 7 1 2 0 1"_s));
    QCOMPARE(value(u"select KDE_IS_FINAL_ISSUED from T_KTHMA_DECL where KDE_ID = 51001"_s).toString(), u"+"_s);
    // Declaration 51001 belongs to the demo data and was not inserted here, so both columns that
    // the print changed are put back.
    m_office.execute(u"update T_KTHMA_DECL set KDE_IS_FINAL_ISSUED = '-', KDE_ISSUE_DATE = null where KDE_ID = 51001"_s);
}

void TestKthmaPrintF::batchOfPaymentFormsAsksOnce()
{
    // Five declarations, 59611 to 59615, share a street that the search below can pick out.
    for (int id = 59611; id <= 59615; ++id)
        insertDecl(id, u"ΠΛΗΡΩΜΗΣ"_s);
    Vell_ShowKthmaSelDecl();
    auto *search = qobject_cast<TKthmaSelDeclF *>(Find_WindowForm(VellKind_KthmaSelDecl, 0));
    QVERIFY(search);
    // Cleared first, so that the street is the one condition in force. It is typed in lower case
    // while the rows hold capitals, and the search must still find all five.
    search->ClearAllLExecute();
    search->Check(u"OdosOn"_s)->SetChecked(true);
    search->Input<TOxalEdit>(u"OdosEd"_s)->setText(u"πληρωμης"_s);
    search->PayPrintLExecute();
    TKthmaPrintF *window = kthmaPrintWindow(VellKind_KthmaPayPrint);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Τελική Εκτύπωση Εντύπων Πληρωμής"_s);
    printToPdf(*window);
    window->PrintBClick();
    // One entry for each form: the first asks for the printer and the other four follow without
    // asking.
    QCOMPARE(m_asked, (QList<bool>{true, false, false, false, false}));
    QCOMPARE(value(u"select count(*) from T_KTHMA_DECL where KDE_ID between 59611 and 59615 "
                   "and KDE_ENTYPO_DATE = current_date"_s)
                 .toInt(),
             5);
    // After a batch the window stays open, while the print of a single payment form closes it, as
    // declarationIdOnThePaymentForm checks.
    QVERIFY(kthmaPrintWindow(VellKind_KthmaPayPrint));
    // The search is run again with a street that matches nothing; pressing print then adds no
    // report, so the count stays at five.
    search->Input<TOxalEdit>(u"OdosEd"_s)->setText(u"καμία τέτοια"_s);
    search->PayPrintLExecute();
    window->PrintBClick();
    QCOMPARE(m_asked.size(), 5);
}

void TestKthmaPrintF::declarationIdOnThePaymentForm_data()
{
    QTest::addColumn<bool>("withId");
    QTest::newRow("ticked") << true;
    QTest::newRow("unticked") << false;
}

void TestKthmaPrintF::declarationIdOnThePaymentForm()
{
    QFETCH(bool, withId);
    // Each data row has a declaration of its own, so the dates written for one cannot satisfy the
    // checks of the other.
    const int id = withId ? 59621 : 59622;
    insertDecl(id, u"ΚΟΡΑΗ"_s);
    // A whole number on purpose: the form must show 35 as 35,00, with a decimal comma and two
    // places.
    m_office.execute(u"update T_KTHMA_DECL set KDE_ENTYPO_VALUE = 35 where KDE_ID = ?"_s, {id});
    Vell_ShowKthmaPayPrint(TKthmaPrintF::ModeFinal, id, nullptr);
    TKthmaPrintF *window = kthmaPrintWindow(VellKind_KthmaPayPrint);
    QVERIFY(window);
    printToPdf(*window);
    window->DeclIDOn->setChecked(withId);
    window->PrintBClick();
    QCOMPARE(m_printed.size(), 1);
    const QString text = kthmaPdfText(m_printed.first());
    // The code 41221 that insertDecl stored, printed with a blank between its digits.
    QVERIFY2(text.contains(u"4 1 2 2 1"_s), qPrintable(text));
    QVERIFY(text.contains(u"Αναστασίου Μαρία"_s));
    QVERIFY2(text.contains(u"35,00"_s), qPrintable(text));
    // Comparing with withId covers both rows: the id must be on the form when ticked and absent
    // when not.
    QCOMPARE(text.contains(u"Δήλωση: %1"_s.arg(id)), withId);
    QCOMPARE(value(u"select KDE_ENTYPO_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toDate(), QDate::currentDate());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kthmaPrintWindow(VellKind_KthmaPayPrint));
}


// Works through a trigger that raises an exception before an update of this one declaration;
// inserts and other declarations pass. The caller must drop both objects afterwards, since they
// belong to the database and not to the test.
void TestKthmaPrintF::refuseDeclarationStores(int id)
{
    m_office.execute(u"create exception E_TEST_DECL 'Η δήλωση δεν γράφεται'"_s);
    // The id is written into the text because a statement that creates a trigger takes no
    // parameters. Firebird fires triggers in order of position, so this one runs after those with
    // a lower number.
    m_office.execute(u"create trigger TRG_TEST_DECL for T_KTHMA_DECL active before update position 9 as "
                     "begin if (new.KDE_ID = %1) then exception E_TEST_DECL; end"_s.arg(id));
    // The trigger needs this right to raise the exception itself.
    m_office.execute(u"grant usage on exception E_TEST_DECL to trigger TRG_TEST_DECL"_s);
}

void TestKthmaPrintF::refusedStoreStopsThePrintAndKeepsTheEdits_data()
{
    QTest::addColumn<bool>("payment");
    QTest::newRow("final print of the declaration") << false;
    QTest::newRow("payment form") << true;
}

void TestKthmaPrintF::refusedStoreStopsThePrintAndKeepsTheEdits()
{
    QFETCH(bool, payment);
    const int id = insertDecl(payment ? 59632 : 59631, u"ΚΑΡΤΑΣ"_s);
    Vell_ShowKthmaDecl(id);
    auto *card = qobject_cast<TKthmaOneDeclF *>(Find_WindowForm(TKthmaOneDeclF::WindowKind, id));
    QVERIFY(card);
    QVERIFY(card->EnterEditMode());
    QLineEdit *street = card->TextBox(u"A_35_ED"_s);
    street->setFocus();
    // With the old text selected, the typed keys replace it instead of being added to it.
    street->selectAll();
    QTest::keyClicks(street, u"odos"_s);
    QVERIFY(card->is_changed);
    // Created once the card is open and changed, so that the refusal meets the store the print
    // asks for and nothing earlier.
    refuseDeclarationStores(id);
    // A failed check returns from the function at once, so the drops sit in a guard that runs on
    // each way out. The trigger goes first, because it depends on the exception.
    const auto drop = qScopeGuard([this] {
        m_office.execute(u"drop trigger TRG_TEST_DECL"_s);
        m_office.execute(u"drop exception E_TEST_DECL"_s);
    });
    const int kind = payment ? VellKind_KthmaPayPrint : VellKind_KthmaDeclPrint;
    payment ? Vell_ShowKthmaPayPrint(TKthmaPrintF::ModeFinal, id, nullptr)
            : Vell_ShowKthmaDeclPrint(TKthmaPrintF::ModeFinal, id, nullptr);
    TKthmaPrintF *window = kthmaPrintWindow(kind);
    QVERIFY(window);
    printToPdf(*window);
    QTest::mouseClick(window->PrintB, Qt::LeftButton);
    // The print stores the open card before it prints, so a refused store must leave no report at
    // all.
    QCOMPARE(m_printed.size(), 0);
    // Carries out pending deletions first: a card or window that had been closed would now be
    // gone, and the lookups below would show it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Find_WindowForm(TKthmaOneDeclF::WindowKind, id), card);
    QVERIFY(card->is_changed);
    // Still in lower case, exactly as typed: the failed store must not have reloaded or rewritten
    // the box.
    QCOMPARE(street->text(), u"odos"_s);
    QVERIFY(kthmaPrintWindow(kind));
    QCOMPARE(value(u"select KDE_IS_FINAL_ISSUED from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toString(), u"-"_s);
    QVERIFY(value(u"select KDE_ENTYPO_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).isNull());
    // The card still holds unsaved edits when cleanup discards it.
    card->immed_exit = true;
}

void TestKthmaPrintF::typedPrintDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The date typed into the final print window, with the declaration's card
// open and changed: printed and issued on it, or refused with the message and
// the focus back before the card is stored, the form printed or the
// declaration marked issued.
void TestKthmaPrintF::typedPrintDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    // The first data row gets 59641, the next 59642, and so on. Ids from 59670 up are used by
    // enterRunsTheShownButton, so there is room for 29 rows.
    const int id = insertDecl(59641 + m_typedDates++, u"ΚΑΡΤΑΣ"_s);
    Vell_ShowKthmaDecl(id);
    // A QPointer, because the card may be deleted before the test ends; the guard below then finds
    // null and leaves it alone.
    QPointer<TKthmaOneDeclF> card = qobject_cast<TKthmaOneDeclF *>(Find_WindowForm(TKthmaOneDeclF::WindowKind, id));
    QVERIFY(card);
    const auto closeQuietly = qScopeGuard([card] {
        if (card)
            card->immed_exit = true;
    });
    QVERIFY(card->EnterEditMode());
    QLineEdit *street = card->TextBox(u"A_35_ED"_s);
    street->setFocus();
    street->selectAll();
    QTest::keyClicks(street, u"odos"_s);
    Vell_ShowKthmaDeclPrint(TKthmaPrintF::ModeFinal, id, nullptr);
    TKthmaPrintF *window = kthmaPrintWindow(VellKind_KthmaDeclPrint);
    QVERIFY(window);
    printToPdf(*window);
    // A known date is in place before the typing, so a print that ignored the typed text would
    // show up as 2 March 2024.
    window->DateEd->SetDate(Oxal_EncodeDate(2024, 3, 2));
    // Emptied here, so that the counts below concern the typed date and nothing shown while the
    // windows were opening.
    m_desk.messages->clear();
    QVERIFY(Test_TypeDate(window->DateEd, typed, leave));
    QTest::mouseClick(window->PrintB, Qt::LeftButton);
    // A function and not a stored value, because QTRY_COMPARE evaluates it again and again until
    // the row changes.
    const auto issued = [this, id] {
        return value(u"select KDE_IS_FINAL_ISSUED from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toString();
    };
    // A valid date in the data row means that the text must be accepted; an invalid one marks a
    // text to be refused, checked after this block.
    if (date.isValid()) {
        QTRY_COMPARE(issued(), u"+"_s);
        QCOMPARE(m_printed.size(), 1);
        QCOMPARE(value(u"select KDE_ISSUE_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toDate(), date);
        QCOMPARE(m_desk.messages->count(), 0);
        return;
    }
    QTRY_COMPARE(m_desk.messages->count(), 1);
    // Two refusals are told apart: an empty box is reported as a date not set, other text as a
    // date not acceptable.
    QCOMPARE(m_desk.messages->last().text, typed.isEmpty() ? u"Μη Ορισθείσα Ημερομηνία"_s : u"Μη αποδεκτή ημερομηνία"_s);
    QCOMPARE(m_printed.size(), 0);
    QCOMPARE(issued(), u"-"_s);
    QVERIFY(value(u"select KDE_ISSUE_DATE from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).isNull());
    // The street typed in the card is not in the table, which shows that the date is checked
    // before the card is stored.
    QCOMPARE(value(u"select KDE_A_35 from T_KTHMA_DECL where KDE_ID = ?"_s, {id}).toString(), QString());
    QVERIFY(card->is_changed);
    // The focus may come back only after further events, so the check waits for it. The refused
    // text must still be in the box for the user to correct.
    QTRY_VERIFY(window->DateEd->hasFocus());
    QCOMPARE(window->DateEd->text(), typed);
}

void TestKthmaPrintF::enterRunsTheShownButton_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::newRow("preview, Return") << int(TKthmaPrintF::ModePreview) << int(Qt::Key_Return);
    QTest::newRow("preview, keypad Enter") << int(TKthmaPrintF::ModePreview) << int(Qt::Key_Enter);
    QTest::newRow("final print, Return") << int(TKthmaPrintF::ModeFinal) << int(Qt::Key_Return);
}

// The window opens on its one action button: Enter runs it.
void TestKthmaPrintF::enterRunsTheShownButton()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    // Gives each combination its own id: Key_Enter is one above Key_Return, so the key adds 0 or
    // 1, and the mode moves the id in steps of two.
    const int id = insertDecl(59670 + mode * 2 + (key - Qt::Key_Return), u"ΠΛΗΚΤΡΟΥ"_s);
    Vell_ShowKthmaDeclPrint(mode, id, nullptr);
    TKthmaPrintF *window = kthmaPrintWindow(VellKind_KthmaDeclPrint);
    QVERIFY(window);
    // With the preview ticked, PrintB in final mode also ends in PreviewReport, so one counter
    // serves both modes and nothing is printed.
    window->previewOn->setChecked(true);
    int previews = 0;
    window->PreviewReport = [&previews](TOxalReport &, bool) {
        ++previews;
        return false;
    };
    // The key goes to whichever widget has the focus, not to a named button, so the test also
    // proves where the focus lies when the window opens. The long wait allows for a slow start.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), 60000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_COMPARE_WITH_TIMEOUT(previews, 1, 60000);
}

QTEST_MAIN(TestKthmaPrintF)
#include "tst_KthmaPrintF.moc"
