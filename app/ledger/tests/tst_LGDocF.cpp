// The document opener and the general ledger document on the offscreen
// platform over the demo office on a real server: the kind read from the
// database, the VAT-account refusal until the settings window sets it, the
// window of each kind and an open document brought forward, the demo's
// documents, the kind chooser's choice; the period choice, lines entered
// through the account picker with their totals and balance footer, the
// store of a new document that turns it into the stored one in edit, the
// kinds' refusals, the customer charges' locked lines and delete refusal,
// the rights, and the case panel.

#include "LgAccountsTestDesk.h"

#include <Tavrion_AmountTyping.h>
#include <Tavrion_DateTyping.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridStyle.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_Comm1F.h>
#include <Vell_GetACaseF.h>
#include <Vell_GetLgTypeF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LGDocF.h>
#include <Vell_LGDocOpener.h>
#include <Vell_LGSettingsF.h>
#include <Vell_Lookups.h>
#include <Vell_SetupLedger.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>
#include <QScopeGuard>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The picker refuses a group and accepts a leaf, so the tests use this account only to provoke a
// refusal and post their lines to the two leaves below.
constexpr int DocCash = 1;          // "Ταμείο", a group of the two cash boxes
constexpr int DocBank = 7;          // "Τράπεζα Πειραιώς όψεως", a leaf
constexpr int DocCashBox = 5;       // "Ταμείο Ελένης Δημητρίου", a leaf
constexpr int DocVatAccount = 13;   // "Φ.Π.Α. προς Απόδοση"
constexpr int DocCurrPeriod = 2;    // "Χρήση 2026"
// The SEL_ID of the row in PermT whose USE_I_DELETE and USE_I_UPDATE flags rightsGateEditAndDelete
// switches off in turn.
constexpr int DocDeleteRight = 26;
// Rows above this id belong to the tests: init() deletes them, and the "LD_ID > ?" counts see only
// what the running test stored.
constexpr int DocLastDemo = 105;    // the demo office's documents are 101 to 105

} // namespace

// The office and desk are started once and shared by all tests, while the message recorder is
// renewed for each one. Tests may therefore change memory or tables only where init(), cleanup()
// or a guard of their own puts the state back.
class TestLGDocF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void demoDocumentsOpen_data();
    void demoDocumentsOpen();
    void kindsOpenTheirWindows_data();
    void kindsOpenTheirWindows();
    void vatKindsNeedTheVatAccount();
    void storedDocumentOpensByItsKindAndComesForward();
    void newDebitIsStoredAndHeldForEditing();
    void typedAmountIsStoredAsShown_data();
    void typedAmountIsStoredAsShown();
    void typedDateIsStoredOrRefused_data();
    void typedDateIsStoredOrRefused();
    void linesAreRefusedByTheKind_data();
    void linesAreRefusedByTheKind();
    void periodChoice_data();
    void periodChoice();
    void lineWithoutAccountIsNeverPosted_data();
    void lineWithoutAccountIsNeverPosted();
    void chooserOpensTheNewDocument_data();
    void chooserOpensTheNewDocument();
    void customerChargesStayAsTheyAre();
    void rightsGateEditAndDelete_data();
    void rightsGateEditAndDelete();
    void casePanelShowsTheChosenCase();

private:
    TLGDocF *openDoc(int id, int kind);
    TLGDocF *openNew(int kind);
    TgetLgTypeF *picker();
    bool chooseAccount(int account);
    void addLine(TLGDocF *window, int account, const QString &debit, const QString &credit);
    int storedDocument(int kind);
    int count(const QString &sql, const QVariantList &params = {});

    // Declared before the desk, which is built from it. Members are destroyed in reverse order, so
    // the office outlives the desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Holds the messages of the running test only, so a test can compare exact counts without
    // subtracting earlier ones.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Incremented before use, so the first stored document is 7001. It is not reset between tests,
    // and every id stays above DocLastDemo, which puts the rows within reach of the delete in
    // init().
    int m_nextDoc = 7000;
};

void TestLGDocF::initTestCase()
{
    // The expected texts use Greek number formatting, such as "-1.500,00". The default is set
    // before any window exists, because it applies only to QLocale objects made afterwards.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    // A failed check in initTestCase makes Qt Test skip all the test functions, so none of them
    // runs without an office.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 800));
    // Must come before any test that opens a document through the registry's Routes.Ledger, as
    // storedDocumentOpensByItsKindAndComesForward does.
    Vell_SetupLedger(*m_desk->info.Registry);
}

void TestLGDocF::init()
{
    // The demo office's documents stay; the tests' own go with their lines.
    m_office.execute(u"delete from T_LGDOCS where LD_ID > ?"_s, {DocLastDemo});
    Init_GlWindArray();
    m_desk->makeCurrent();
    // These settings live in memory and outlast a test. vatKindsNeedTheVatAccount sets the VAT
    // account to 0, and without this reset the VAT kinds would stay refused in whatever runs next.
    TVell_LGInfo &ledger = *m_desk->info.LG_Info;
    ledger.LG_Prev_Period = 1;
    ledger.LG_Curr_Period = DocCurrPeriod;
    ledger.Vat_Update_Account = DocVatAccount;
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Every window a test opened closes unasked, so that no lock outlives it.
void TestLGDocF::cleanup()
{
    // Windows go before the recorder, so it is still in place while they close. openDoc() also
    // relies on no document window being left over from the previous test.
    Test_DiscardWindowsOfKinds({TgetLgTypeF::WindowKind, TGetACaseF::WindowKind, TComm1F::WindowKind, TLGSettingsF::WindowKind, int(VellKind_LGDoc), int(VellKind_LGDocCase)});
    m_messages.reset();
}

// Returns the last window in the combined list, with the case windows placed after the plain ones.
// A null result means that no document window is open at all, so a refusal can be tested this way
// only while no other document is open. An id of -1 asks for a new document, and a kind of -1
// leaves the kind to the stored row.
TLGDocF *TestLGDocF::openDoc(int id, int kind)
{
    Vell_OpenLGDoc(nullptr, id, kind);
    TOxalArrayOfForm open;
    for (int windowKind : {int(VellKind_LGDoc), int(VellKind_LGDocCase)}) {
        TOxalArrayOfForm ofKind;
        Get_OpenWindowsByKind(windowKind, ofKind);
        open += ofKind;
    }
    return open.isEmpty() ? nullptr : qobject_cast<TLGDocF *>(open.last());
}

// A new document dated inside the current period, whenever the test runs.
TLGDocF *TestLGDocF::openNew(int kind)
{
    // The opener dates a new document today, which would fall outside "Χρήση 2026" in another
    // year. Tests that check the opener's own date must call openDoc() instead.
    TLGDocF *window = openDoc(-1, kind);
    if (window)
        window->DateE->SetDate(Oxal_FromQDate(QDate(2026, 3, 15)));
    return window;
}

TgetLgTypeF *TestLGDocF::picker()
{
    return qobject_cast<TgetLgTypeF *>(Find_WindowForm(TgetLgTypeF::WindowKind, 0));
}

// True means that the account was found in the tree and the choice was made, not that the picker
// accepted it. For the group DocCash it returns true although the picker shows a message and stays
// open.
bool TestLGDocF::chooseAccount(int account)
{
    TgetLgTypeF *open = picker();
    if (!open)
        return false;
    open->YpL->expandAll();
    if (!Lga_Select(*open, account))
        return false;
    open->WhenSelectNode();
    return true;
}

// As the user does: a new line, its account from the picker, the amounts typed.
void TestLGDocF::addLine(TLGDocF *window, int account, const QString &debit, const QString &credit)
{
    window->NewLineL->trigger();
    QVERIFY(chooseAccount(account));
    // Choosing the account already posts the line, so the dataset is back in browse state and must
    // enter editing again before the amounts can be set.
    QVERIFY(window->RDQ->edit());
    window->RDQ->fieldByName(u"LM_DEBIT"_s).setString(debit);
    window->RDQ->fieldByName(u"LM_CREDIT"_s).setString(credit);
    QVERIFY(window->RDQ->post());
}

// Writes a document and its one line straight into the tables, past the window and its checks, and
// returns the id. The line reuses the document's id as its own and debits DocBank with 20, which a
// window shows as a DebitTotal of 2000 cents.
int TestLGDocF::storedDocument(int kind)
{
    const int doc = ++m_nextDoc;
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_CATEG, LD_PERIOD) "
                     "values (?, '2026-02-01', 'Αποθηκευμένη', ?, ?)"_s,
                     {doc, kind, DocCurrPeriod});
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT) values (?, ?, ?, 20, 0)"_s,
                     {doc, doc, DocBank});
    return doc;
}

// Reads the first cell of the first row as an integer, so it serves for a min or max as well as a
// count. No rows give -1, which cannot be mistaken for a count of zero.
int TestLGDocF::count(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

void TestLGDocF::demoDocumentsOpen_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("balance");
    // The footer shows credit minus debit, so documents with a net debit, such as this one and the
    // rent, are negative, while the fee is positive.
    QTest::newRow("opening transfer") << 101 << 1001 << 1 << u"Υπόλοιπο: ( -1.500,00)"_s;
    QTest::newRow("rent") << 102 << 1011 << 1 << u"Υπόλοιπο: ( -600,00)"_s;
    // The VAT line is hidden: the fee's gross amount is shown alone.
    QTest::newRow("fee with VAT") << 104 << 1014 << 1 << u"Υπόλοιπο: ( 124,00)"_s;
    // Two visible lines cancel out: a balanced kind ends at zero.
    QTest::newRow("withdrawal") << 105 << 9101 << 2 << u"Υπόλοιπο: ( 0,00)"_s;
}

void TestLGDocF::demoDocumentsOpen()
{
    QFETCH(int, doc);
    QFETCH(int, kind);
    QFETCH(int, lines);
    QFETCH(QString, balance);
    // With -1 as the kind, the ld_categ checked below can only have come from the document's row.
    TLGDocF *window = openDoc(doc, -1);
    QVERIFY(window);
    QCOMPARE(window->ld_categ, kind);
    QCOMPARE(window->RDQ->recordCount(), lines);
    QCOMPARE(window->BalanceFooterText(), balance);
    QCOMPARE(window->PeriodLab->text(), u"Χρήση 2026"_s);
}

void TestLGDocF::kindsOpenTheirWindows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("windowKind"); // 0: no window
    QTest::addColumn<bool>("casePanel");
    QTest::newRow("opening transfer") << 1001 << int(VellKind_LGDoc) << false;
    QTest::newRow("general debit") << 1011 << int(VellKind_LGDoc) << false;
    QTest::newRow("balanced") << 9101 << int(VellKind_LGDoc) << false;
    QTest::newRow("with a case") << 9201 << int(VellKind_LGDocCase) << true;
    // For these last two kinds the opener must leave no window behind, which the test sees as a
    // null result from openDoc().
    QTest::newRow("a heading") << 1000 << 0 << false;
    QTest::newRow("only balanced, never shown") << 5000 << 0 << false;
}

void TestLGDocF::kindsOpenTheirWindows()
{
    QFETCH(int, kind);
    QFETCH(int, windowKind);
    QFETCH(bool, casePanel);
    // Not openNew(), which would overwrite the date that is compared with today further down.
    TLGDocF *window = openDoc(-1, kind);
    // One comparison covers both outcomes: a window where one is expected, and none where the row
    // says 0. The rows without a window end just after it.
    QCOMPARE(window != nullptr, windowKind != 0);
    if (!window)
        return;
    QCOMPARE(window->WindKind, windowKind);
    QCOMPARE(window->CasePanel->isVisible(), casePanel);
    QCOMPARE(window->BasCaption(), u"Νέα Πράξη"_s);
    QCOMPARE(window->DescrE->text(), Get_CU_Descr(kind));
    QCOMPARE(window->KindLab->HTMLText().join(QString()),
             u"  <P align=\"right\">Είδος Πράξης: [ %1 ]  %2    </P>"_s.arg(kind).arg(Get_CU_Descr(kind)));
    QCOMPARE(Oxal_ToQDate(window->DateE->Date()), QDate::currentDate());
    QVERIFY(window->PeriodCB->isVisible());
    // The current period and the previous one; periodChoice shows that the previous one is at
    // index 1.
    QCOMPARE(window->PeriodCB->count(), 2);
    QVERIFY(window->DoStoreRecL->isVisible());
    QVERIFY(window->HeaderPanel->isEnabled());
    // A second new document is a window of its own.
    QVERIFY(openDoc(-1, kind) != window);
}

void TestLGDocF::vatKindsNeedTheVatAccount()
{
    // Zero stands for no account set. Only the value in memory is cleared, and init() restores it
    // for the next test.
    m_desk->info.LG_Info->Vat_Update_Account = 0;
    for (int kind : {1013, 1014}) {
        QVERIFY(!openDoc(-1, kind));
        QCOMPARE(m_messages->last().text, u"Δεν έχει καθορισθεί ο Λογ/σμός ΦΠΑ π/Απόδοση!<br>(Καθορίστε τον μέσω "
                                          "των Ρυθμίσεων Λογιστικής<br>στο μενού Επεκτάσεις)"_s);
    }
    // One message for each refused kind. The same count is compared again at the end, which proves
    // that 1013 then opens without a further message.
    QCOMPARE(m_messages->count(), 2);
    // Set in the settings window, the account takes effect in this client at once.
    TLGSettingsF *settings = Vell_OpenLGSettings(m_desk->client.dm, *m_desk->globals);
    QVERIFY(settings);
    settings->VatAccountBtn->click();
    // The settings window uses the same account picker as the document lines, so the same helper
    // answers it.
    QVERIFY(chooseAccount(DocVatAccount));
    settings->DoSaveL->trigger();
    QCOMPARE(m_desk->info.LG_Info->Vat_Update_Account, DocVatAccount);
    QVERIFY(openDoc(-1, 1013));
    QCOMPARE(m_messages->count(), 2);
}

// As the action card of an economic move runs it: the move's document, kind -1.
void TestLGDocF::storedDocumentOpensByItsKindAndComesForward()
{
    const int doc = storedDocument(1011);
    m_desk->info.Registry->Routes.Ledger.Vell_OpenLGDoc.Run(u"Πράξη"_s, nullptr, doc, -1);
    auto *window = qobject_cast<TLGDocF *>(Find_WindowForm(VellKind_LGDoc, doc));
    QVERIFY(window);
    QCOMPARE(window->ld_categ, 1011);
    QCOMPARE(window->BasCaption(), u"Κάρτα Πράξης [ID: %1]"_s.arg(doc));
    QCOMPARE(window->DescrE->text(), u"Αποθηκευμένη"_s);
    // A stored document opens for reading: header disabled and lines not editable until
    // DoEnterEditL is triggered.
    QVERIFY(!window->HeaderPanel->isEnabled());
    QVERIFY(!window->LinesView->editing());
    QVERIFY(window->PeriodLab->isVisible());
    QCOMPARE(window->PeriodLab->text(), u"Χρήση 2026"_s);
    // Totals are kept in whole cents, so the stored debit of 20 reads as 2000.
    QCOMPARE(window->DebitTotal, 2000);
    m_desk->info.Registry->Routes.Ledger.Vell_OpenLGDoc.Run(u"Πράξη"_s, nullptr, doc, -1);
    TOxalArrayOfForm open;
    // The second run of the route must find the window already showing this id, so the count stays
    // at one.
    QCOMPARE(Get_OpenWindowsByKind(VellKind_LGDoc, open), 1);
    // Editing unlocks the lines and gives the date the focus.
    window->DoEnterEditL->trigger();
    QVERIFY(window->LockWritten);
    QVERIFY(window->HeaderPanel->isEnabled());
    QVERIFY(window->LinesView->editing());
    // A change shows the store, which writes the document row again.
    QVERIFY(!window->DoStoreRecL->isVisible());
    // The text is typed at the end on purpose: the expected description is the stored one followed
    // by " 2", wherever the cursor stood before.
    window->DescrE->setCursorPosition(window->DescrE->text().size());
    QTest::keyClicks(window->DescrE, u" 2"_s);
    QVERIFY(window->DoStoreRecL->isVisible());
    window->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    const TOxalTableImage row = m_office.query(
        u"select LD_DOCDESCR, LD_UDOCDESCR, LD_USER_UPD, LD_WHEN_LUPD from T_LGDOCS where LD_ID = ?"_s, {doc});
    // The first three columns are compared by value: the description, its upper-case copy and the
    // user who stored it. The time of the update cannot be predicted, so the next line only
    // requires it to be set.
    QCOMPARE(row.rows.at(0).mid(0, 3), (QVariantList{u"Αποθηκευμένη 2"_s, u"ΑΠΟΘΗΚΕΥΜΕΝΗ 2"_s, m_desk->client.user.User_id}));
    QVERIFY(!row.rows.at(0).at(3).isNull());
    QVERIFY(!window->DoStoreRecL->isVisible());
}

void TestLGDocF::newDebitIsStoredAndHeldForEditing()
{
    TLGDocF *window = openNew(1011);
    QVERIFY(window);
    window->NewLineL->trigger();
    QVERIFY(picker());
    QCOMPARE(picker()->Params.Reason, TLGDocF::LineAccountReason);
    QVERIFY(picker()->Params.Branches.isEmpty());
    // A group is refused by the picker, which stays open.
    QVERIFY(chooseAccount(DocCash));
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(chooseAccount(DocBank));
    QCOMPARE(window->RDQ->fieldByName(u"LM_ACCOUNT"_s).asInteger(), DocBank);
    QCOMPARE(window->RDQ->fieldByName(u"LM_CREDIT"_s).asInteger(), 0);
    // The chosen line is posted at once, shown, and its debit cell takes the amount.
    QCOMPARE(window->RDQ->state(), TOxalDataSetState::Browse);
    QCOMPARE(window->LinesView->rowCount(), 1);
    const int debit = window->LinesView->indexOfColumn(window->LinesView->columnByName(u"LM_DEBIT"_s));
    QCOMPARE(window->LinesView->focusedColumn(), debit);
    QVERIFY(window->RDQ->edit());
    window->RDQ->fieldByName(u"LM_DEBIT"_s).setString(u"50"_s);
    QVERIFY(window->RDQ->post());
    // A line that is not yet stored carries a negative id, so it cannot collide with a row of
    // T_LGMOVES.
    QVERIFY(window->RDQ->fieldByName(u"LM_ID"_s).asInteger() < 0);
    // Credit minus debit in cents: 0 - 5000 for a debit of 50, shown in the footer as -50,00.
    QCOMPARE(window->Balance, -5000);
    const int notes = window->LinesView->indexOfColumn(window->LinesView->columnByName(u"LM_NOTES"_s));
    QCOMPARE(window->LinesView->footerText(notes), u"Υπόλοιπο: ( -50,00)"_s);
    QCOMPARE(window->LinesView->column(notes)->footerStyle->textColor, std::optional<QColor>(QColor(128, 0, 0)));
    QCOMPARE(window->LinesView->displayText(0, window->LinesView->indexOfColumn(
                                                   window->LinesView->columnByName(u"LM_DESCR"_s))),
             Get_LGA_FullDescr(DocBank));
    window->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 1);
    const TOxalTableImage docs =
        m_office.query(u"select LD_ID, LD_CATEG, LD_PERIOD, LD_DOCDESCR, LD_UDOCDESCR from T_LGDOCS where LD_ID > ?"_s,
                       {DocLastDemo});
    QCOMPARE(docs.rows.size(), 1);
    const int doc = docs.rows.at(0).at(0).toInt();
    QCOMPARE(docs.rows.at(0).mid(1), (QVariantList{1011, DocCurrPeriod, u"Χρέωση (Γενικά)"_s, u"ΧΡΕΩΣΗ (ΓΕΝΙΚΑ)"_s}));
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC = ? and LM_ACCOUNT = ? and LM_DEBIT = 50 "
                   "and LM_CREDIT = 0"_s,
                   {doc, DocBank}),
             1);
    // Counts the lines of all the tests' documents, not just this one, so a line stored twice or
    // under another document would show up.
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC > ?"_s, {DocLastDemo}), 1);
    QCOMPARE(window->BasCaption(), u"Κάρτα Πράξης [ID: %1]"_s.arg(doc));
    QVERIFY(window->LockWritten);
    QVERIFY(window->IsInEdit);
    QVERIFY(window->HeaderPanel->isEnabled());
    QVERIFY(!window->DoStoreRecL->isVisible());
    QVERIFY(window->PeriodLab->isVisible());
    // The window opened without an id is now found under the stored one, so opening this document
    // again can bring it forward instead of making a second window.
    QCOMPARE(Find_WindowForm(VellKind_LGDoc, doc), window);
    // Closing keeps the lines' layout for the next document.
    const QString layout = window->LayoutFile();
    QFile::remove(layout);
    window->DoExitL->trigger();
    // Runs deletions requested with deleteLater() at once, as the test does not return to the
    // event loop here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Find_WindowForm(VellKind_LGDoc, doc));
    QVERIFY(QFile::exists(layout));
}

void TestLGDocF::typedAmountIsStoredAsShown_data()
{
    Test_AddTypedAmountColumns();
    Test_AddTypedAmountRows();
}

// The amount is typed into the debit cell of a new line, as a user types it,
// and the document stored from the toolbar.
void TestLGDocF::typedAmountIsStoredAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cents);
    TLGDocF *window = openNew(1011);
    QVERIFY(window);
    window->NewLineL->trigger();
    QVERIFY(chooseAccount(DocBank));
    QTableView *cells = window->LinesView->table();
    cells->window()->activateWindow();
    // QApplication::focusWidget() finds the cell editor only while its window is the active one,
    // so typing must wait for that.
    QVERIFY(QTest::qWaitForWindowActive(cells->window(), 60000));
    cells->setFocus();
    // The first character goes to the grid and opens the editor, which then takes the focus. The
    // rest must be sent to that editor, as the grid is no longer the focused widget.
    TTestWindowDriver::typeText(cells, typed.left(1));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    TTestWindowDriver::typeText(editor, typed.mid(1));
    QCOMPARE(editor->text(), shown);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the editor's value to reach the line and the totals, so the store is not clicked
    // on a line without its amount.
    QTRY_COMPARE(window->DebitTotal, cents);
    QTest::mouseClick(window->LGDocToolBar->widgetForAction(window->DoStoreRecL), Qt::LeftButton);
    QTRY_COMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ?"_s, {DocLastDemo}), 1);
    // The amount is read back in cents, so the screen, the total and the table are all checked
    // against the same integer.
    QCOMPARE(count(u"select cast(LM_DEBIT * 100 as integer) from T_LGMOVES where LM_DOC > ?"_s, {DocLastDemo}), cents);
}

void TestLGDocF::typedDateIsStoredOrRefused_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// A new document dated 15/03/2026 gets another date typed over it and is
// stored from the toolbar: with that date, or not at all with the message
// of a date not set and the focus back on the date as the user typed it.
void TestLGDocF::typedDateIsStoredOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TLGDocF *window = openNew(1011);
    QVERIFY(window);
    addLine(window, DocBank, u"50"_s, u"0"_s);
    // Drops whatever was recorded while the line was entered, so the counts below belong to the
    // date and the store alone.
    m_messages->clear();
    QVERIFY(Test_TypeDate(window->DateE, typed, leave));
    QTest::mouseClick(window->LGDocToolBar->widgetForAction(window->DoStoreRecL), Qt::LeftButton);
    // An invalid QDate in the data row marks an input that must be refused; a valid one is the
    // date expected in the stored row.
    if (date.isValid()) {
        QTRY_COMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ? and LD_DATE = ?"_s, {DocLastDemo, date}), 1);
        QCOMPARE(m_messages->count(), 0);
        return;
    }
    QTRY_COMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Μη Ορισθείσα Ημερομηνία"_s);
    QCOMPARE(m_messages->last().kind, int(mkInformation));
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ?"_s, {DocLastDemo}), 0);
    QTRY_VERIFY(window->DateE->hasFocus());
    QCOMPARE(window->DateE->text(), typed);
    // The refused document still counts as changed, so the user's work can be corrected and stored
    // again.
    QVERIFY(window->is_changed);
}

void TestLGDocF::linesAreRefusedByTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("amounts"); // debit, credit of each line
    QTest::addColumn<QString>("message");
    QTest::newRow("a credit on a debit")
        << 1011 << QStringList{u"0"_s, u"30"_s} << u"Επιτρέπονται μόνο κινήσεις Χρέωσης!"_s;
    // The amounts are read in pairs: the first line debits DocBank with 100, the second credits
    // DocCashBox with 90, and the message names both sums.
    QTest::newRow("unbalanced") << 9101 << QStringList{u"100"_s, u"0"_s, u"0"_s, u"90"_s}
                                << u"Διαφορετική Χρέωση (100,000) και Πίστωση (90,000)!"_s;
}

void TestLGDocF::linesAreRefusedByTheKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, amounts);
    QFETCH(QString, message);
    TLGDocF *window = openNew(kind);
    QVERIFY(window);
    for (int i = 0; i < amounts.size(); i += 2)
        addLine(window, i == 0 ? DocBank : DocCashBox, amounts.at(i), amounts.at(i + 1));
    window->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ?"_s, {DocLastDemo}), 0);
    // After a refusal the window must still hold a new document, since no row was written for it
    // to stand for.
    QCOMPARE(window->open_mode, int(TBaseLGDocF::ModeNew));
    QVERIFY(window->is_changed);
}

void TestLGDocF::periodChoice_data()
{
    QTest::addColumn<bool>("previousLocked");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message"); // empty: stored without one
    QTest::addColumn<int>("period");      // the document's, 0 when none is stored
    // The date lies in 2025, so choosing that period stores the document with period 1 and no
    // message.
    QTest::newRow("the previous period") << false << QDate(2025, 6, 1) << QString() << 1;
    QTest::newRow("a date of the current one")
        << false << QDate(2026, 3, 15) << u"H ημερομηνία είναι εκτός των ορίων της Οικονομικής Περιόδου"_s << 0;
    // Here the message answers the attempt to choose the locked period. The choice stays on the
    // current one, whose limits the date fits, so the store succeeds with period 2.
    QTest::newRow("the previous period locked")
        << true << QDate(2026, 3, 15) << u"Η προηγούμενη περίοδος έχει οριστικοποιηθεί!"_s << DocCurrPeriod;
}

void TestLGDocF::periodChoice()
{
    QFETCH(bool, previousLocked);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    QFETCH(int, period);
    // The windows work from the loaded list of periods, so the table is updated first and the list
    // reloaded after it; the table alone would not be enough.
    const auto lockPrevious = [this](bool locked) {
        m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = ? where LGP_ID = 1"_s, {locked ? u"+"_s : u"-"_s});
        Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    };
    lockPrevious(previousLocked);
    // init() does not touch T_LGPERIODS, so a lock left behind would reach later tests. The guard
    // also runs when a QVERIFY ends the test early.
    const auto unlock = qScopeGuard([&] { lockPrevious(false); });
    TLGDocF *window = openNew(1011);
    QVERIFY(window);
    QCOMPARE(window->PeriodCB->itemText(1), u"Χρήση 2025"_s);
    window->PeriodCB->setFocus();
    QTest::keyClick(window->PeriodCB, Qt::Key_Down);
    QCOMPARE(window->PeriodCB->currentIndex(), previousLocked ? 0 : 1);
    window->DateE->SetDate(Oxal_FromQDate(date));
    addLine(window, DocBank, u"10"_s, u"0"_s);
    window->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
    // The coalesce turns "no document" into 0, so one comparison checks both the refusal and the
    // period of a stored document.
    QCOMPARE(count(u"select coalesce(max(LD_PERIOD), 0) from T_LGDOCS where LD_ID > ?"_s, {DocLastDemo}), period);
}

void TestLGDocF::lineWithoutAccountIsNeverPosted_data()
{
    QTest::addColumn<bool>("cancelled"); // else the account column's button gives it an account
    QTest::addColumn<int>("stored");
    QTest::newRow("then an account") << false << 2;
    QTest::newRow("then cancelled") << true << 0;
}

void TestLGDocF::lineWithoutAccountIsNeverPosted()
{
    QFETCH(bool, cancelled);
    QFETCH(int, stored);
    TLGDocF *window = openNew(9101);
    QVERIFY(window);
    window->NewLineL->trigger();
    // Closing the picker without a choice leaves the new line in the grid with no account.
    picker()->CloseWindow();
    // A cell of the grid posts its line first: refused, the line stays in editing.
    const int debit = window->LinesView->indexOfColumn(window->LinesView->columnByName(u"LM_DEBIT"_s));
    QVERIFY(!window->LinesView->setValue(0, debit, 10));
    QCOMPARE(window->RDQ->state(), TOxalDataSetState::Insert);
    window->RDQ->fieldByName(u"LM_DEBIT"_s).setString(u"10"_s);
    QVERIFY(!window->RDQ->post());
    // The store first has to post the open line, which is refused, so nothing is written, and the
    // line stays open without a message.
    window->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ?"_s, {DocLastDemo}), 0);
    QCOMPARE(window->RDQ->state(), TOxalDataSetState::Insert);
    if (cancelled) {
        window->RDQ->cancel();
    } else {
        window->PickLineAccount();
        QVERIFY(chooseAccount(DocBank));
        // The first line still holds the debit of 10 typed before its account was chosen. This
        // credit of 10 balances it, as kind 9101 requires, and two lines are stored.
        addLine(window, DocCashBox, u"0"_s, u"10"_s);
    }
    window->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC > ?"_s, {DocLastDemo}), stored);
    QCOMPARE(window->RDQ->recordCount(), stored);
}

// The chooser's choice opens the new document; the chooser stays.
void TestLGDocF::chooserOpensTheNewDocument_data()
{
    QTest::addColumn<int>("key"); // 0: Enter on the kind
    QTest::addColumn<int>("kind");
    QTest::newRow("Enter on a general debit") << 0 << 1011;
    QTest::newRow("the key 8") << int(Qt::Key_8) << 9101;
}

void TestLGDocF::chooserOpensTheNewDocument()
{
    QFETCH(int, key);
    QFETCH(int, kind);
    TComm1F *chooser = Vell_ShowNewLGDoc();
    QVERIFY(chooser);
    if (key == 0) {
        // The two branches reach the same result by the chooser's two routes: a selected node
        // confirmed, or a single key that names the kind.
        chooser->KindsTree->setCurrentItem(chooser->NodeOfKind(kind));
        chooser->ChooseSelected();
    } else {
        QVERIFY(chooser->ChooseByKey(key));
    }
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(VellKind_LGDoc, open), 1);
    auto *window = qobject_cast<TLGDocF *>(open.first());
    QVERIFY(window);
    QCOMPARE(window->ld_categ, kind);
    QCOMPARE(window->open_mode, int(TBaseLGDocF::ModeNew));
    // The chooser must still be registered after its choice, so that another document can be
    // opened from it.
    QCOMPARE(Find_WindowForm(TComm1F::WindowKind, 0), chooser);
}

void TestLGDocF::customerChargesStayAsTheyAre()
{
    const int doc = storedDocument(TLGDocF::CustomerChargesKind);
    TLGDocF *window = openDoc(doc, -1);
    QVERIFY(window);
    window->DoEnterEditL->trigger();
    QVERIFY(window->LockWritten);
    // Only the lines are locked for this kind; the header opens for editing as for any other
    // document.
    QVERIFY(window->HeaderPanel->isEnabled());
    QVERIFY(!window->LinesView->editing());
    QVERIFY(!window->LinesView->appending());
    QVERIFY(!window->LinesView->deleting());
    QVERIFY(window->LinesView->cellSelection());
    QVERIFY(!window->NewLineL->isEnabled());
    // An answer is queued before the delete is triggered, and the document must still be there
    // afterwards: the kind decides, not the reply.
    m_messages->queueAnswer(1);
    window->DoDeleteL->trigger();
    QCOMPARE(m_messages->last().text, u"Δεν επιτρέπεται η Διαγραφή Πράξεων που έχουν δημιουργηθεί αυτόματα!"_s);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID = ?"_s, {doc}), 1);
}

void TestLGDocF::rightsGateEditAndDelete_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    QTest::newRow("the lawyers") << QString() << true << true;
    // As the secretaries (sofia), who write documents but delete none.
    QTest::newRow("without delete") << u"USE_I_DELETE"_s << true << false;
    QTest::newRow("without update") << u"USE_I_UPDATE"_s << false << true;
}

void TestLGDocF::rightsGateEditAndDelete()
{
    QFETCH(QString, right);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    TOxalDataSet &rights = *m_desk->globals->PermT;
    // Places the cursor on the row that is read and changed next; the field access below works on
    // the current row.
    QVERIFY(rights.locate(u"SEL_ID"_s, DocDeleteRight));
    QVariant before;
    if (!right.isEmpty()) {
        before = rights.fieldByName(right).value();
        rights.edit();
        rights.fieldByName(right).setInteger(0);
        rights.post();
    }
    // The permissions table is shared by all tests, so the old value is put back on every way out.
    // The row is located again because opening the window may have moved the cursor.
    const auto restore = qScopeGuard([&] {
        if (right.isEmpty() || !rights.locate(u"SEL_ID"_s, DocDeleteRight))
            return;
        rights.edit();
        rights.fieldByName(right).setValue(before);
        rights.post();
    });
    TLGDocF *window = openDoc(storedDocument(1011), -1);
    QVERIFY(window);
    QCOMPARE(window->DoEnterEditL->isEnabled(), edit);
    QCOMPARE(window->DoDeleteL->isEnabled(), remove);
}

void TestLGDocF::casePanelShowsTheChosenCase()
{
    TLGDocF *window = openNew(9201);
    QVERIFY(window);
    window->SelectCaseB->click();
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(TGetACaseF::WindowKind, open), 1);
    auto *cases = qobject_cast<TGetACaseF *>(open.first());
    QVERIFY(cases);
    // Takes the lowest positive case id in the office, so the test does not depend on a fixed
    // number.
    const int caseID = count(u"select min(YP_ID) from T_YPOTHES where YP_ID > 0"_s);
    const QString code = m_office.query(u"select YP_ARC1 from T_YPOTHES where YP_ID = ?"_s, {caseID})
                             .rows.at(0).at(0).toString();
    cases->ChooseKey(TGetACaseF::KeyID);
    cases->ED1->setText(QString::number(caseID));
    QVERIFY(cases->Make_CaseList());
    cases->DoSelect();
    QCOMPARE(window->Yp_ID, caseID);
    const QString summary = window->CaseInfoLab->HTMLText().join(QString());
    QVERIFY2(summary.contains(u"Κ.Φακ.Α:"_s) && summary.contains(code), qPrintable(summary));
    QVERIFY(summary.contains(u"Βασ.Πελάτης:"_s));
    // Equal debit and credit keep the document balanced, so the store can go through without a
    // message.
    addLine(window, DocBank, u"5"_s, u"0"_s);
    addLine(window, DocCashBox, u"0"_s, u"5"_s);
    window->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    // The chosen case must not end up in LM_YPOTH. The query has no document filter, so it covers
    // the demo's lines as well as the two just stored.
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_YPOTH <> 0"_s), 0);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_CATEG = 9201"_s), 1);
}

QTEST_MAIN(TestLGDocF)
#include "tst_LGDocF.moc"
