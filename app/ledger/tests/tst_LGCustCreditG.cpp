// A customer's payment spread over the customer's cases, on the offscreen
// platform over the demo office on a real server behind a recording proxy:
// the two credit lines, the case credits through the input dialog and the
// remainder they leave, the case list's balances, the refusals, the held
// actions while the list shows, a stored payment read back, and the credits
// dropped when the customer changes.

#include <Tavrion_AmountTyping.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_WindowDriver.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DInput.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LGCustCreditG.h>
#include <Vell_LGDocOpener.h>
#include <Vell_Lookups.h>

#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int ccCash = 1;      // "Ταμείο"
constexpr int ccCustomer = 20; // "Παπαδόπουλος Νικόλαος"
constexpr int ccOtherCustomer = 21;
// The two types under which a case credit is booked: 53 for expenses, 46 for fees. init() sets
// them in LG_Info, and the stored moves must carry them in EN_CATEG.
constexpr int ccExpensesPay = 53;
constexpr int ccFeesPay = 46;
const QString ccCase = u"Α-101/2026"_s;
const QDate ccDate(2026, 12, 15);

} // namespace

// The card's requests pass through m_proxy, so a test can count what the card asks of the server,
// while m_office reads and writes the database directly and leaves no trace in the proxy.
// readyPayment() gives a card complete enough to store, and credit() then spreads its amount over
// a case. init() clears the ledger documents, so a test finds its own by category alone.
class TestLGCustCreditG : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void paymentWithoutCreditsStoresTwoCreditLines();
    void spreadPaymentStoresItsMovesInOneWriteBack();
    void typedAmountIsStoredAsShown_data();
    void typedAmountIsStoredAsShown();
    void remainderFollowsTheCredits_data();
    void remainderFollowsTheCredits();
    void caseListSumsTheCasesOfEveryPersonOfTheAccount();
    void refusals_data();
    void refusals();
    void caseListHoldsTheMainActions();
    void storedPaymentShowsItsAccounts_data();
    void storedPaymentShowsItsAccounts();
    void otherCustomerDropsTheCredits();
    void storedCreditsChangeThroughTheirCase();
    void openerMakesThePaymentWindow();
    void untouchedNewPaymentClosesWithoutAsking();

private:
    TLGCustCreditG *openNew();
    void pickAccount(TLGCustCreditG *card, TOxalBitBtn *button, int account);
    TLGCustCreditG *readyPayment(double amount);
    void credit(TLGCustCreditG *card, int caseID, double expenses, double fees);
    void answerCredit(double expenses, double fees, QList<double> *shown = nullptr);
    int storedPayment(const QList<int> &accounts);
    int value(const QString &sql, const QVariantList &params = {});

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_caseID = 0;
    // The text of the last input dialog, left by answerCredit() for credit() to check; it is empty
    // until a dialog has been answered.
    QString m_prompt;
};

void TestLGCustCreditG::initTestCase()
{
    // The Greek locale gives the decimal comma that the tests compare, as in 50,00.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    // The desk is given the proxy's port in place of the office's. The proxy is therefore built
    // before the desk and released after it.
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-DEMO"_s);
    QVERIFY(m_desk->open(1366, 768));
    m_caseID = value(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {ccCase});
    QVERIFY(m_caseID > 0);
}

void TestLGCustCreditG::cleanupTestCase()
{
    m_desk.reset();
    m_proxy.reset();
}

void TestLGCustCreditG::init()
{
    // Leftover documents of an earlier test would make a query by category ambiguous and break the
    // checks that nothing was stored.
    m_office.execute(u"delete from T_LGDOCS"_s);
    Init_GlWindArray();
    m_desk->makeCurrent();
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    // Each test starts from the same periods and move types. refusals() sets the fees type to 0,
    // and without this reset the later tests would be refused the case list.
    m_desk->info.LG_Info->LG_Curr_Period = 2;
    m_desk->info.LG_Info->LG_Prev_Period = 1;
    m_desk->info.LG_Info->Typical_ExodaPay_EnType = ccExpensesPay;
    m_desk->info.LG_Info->Typical_AmoibesPay_EnType = ccFeesPay;
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Drops the requests made by the setup, so the counts start with the test's own.
    m_proxy->clear();
}

void TestLGCustCreditG::cleanup()
{
    Test_DiscardWindowsOfKinds({TLGCustCreditG::WindowKind, TLGCustCreditG::AccountAnswer});
    m_messages.reset();
}

int TestLGCustCreditG::value(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

TLGCustCreditG *TestLGCustCreditG::openNew()
{
    TLGCustCreditG *card =
        TLGCustCreditG::CreateLGDoc(nullptr, TLGCustCreditG::PaymentKind, TLGCustCreditG::WindowKind, -1);
    // The date is fixed and not today's, because the memo of the stored moves quotes it as
    // 15.12.2026.
    if (card)
        card->DateE->SetDate(Oxal_FromQDate(ccDate));
    return card;
}

// The account picker answers the button that opened it.
void TestLGCustCreditG::pickAccount(TLGCustCreditG *card, TOxalBitBtn *button, int account)
{
    // The button opens a real picker, but the choice is made by hand: the account is put in
    // Var_Arr[0] and then CallBack() is called with the picker. The account must be there before
    // the call.
    button->click();
    TOxalArrayOfForm pickers;
    QCOMPARE(Get_OpenWindowsByKind(TLGCustCreditG::AccountAnswer, pickers), 1);
    Appl_Info->Var_Arr[0] = account;
    card->CallBack(pickers.first(), TLGCustCreditG::AccountAnswer, nullptr);
    pickers.first()->immed_exit = true;
    pickers.first()->CloseWindow();
    // Without this the closed picker could still be counted, and the next pickAccount(), which
    // expects exactly one, would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TLGCustCreditG *TestLGCustCreditG::readyPayment(double amount)
{
    TLGCustCreditG *card = openNew();
    if (!card)
        return nullptr;
    // The store is refused without the accounts or with an amount of 0, as refusals() shows, so
    // both accounts are picked here. The number 17 and the two notes come back in the stored rows.
    pickAccount(card, card->CashB, ccCash);
    pickAccount(card, card->CustB, ccCustomer);
    card->StrNumE->setText(u"17"_s);
    card->CashNotesE->setText(u"Μετρητά"_s);
    card->CustNotesE->setText(u"Έναντι υποθέσεων"_s);
    card->AmountE->SetValue(amount);
    // The value was set from code, so the card's edit handler is called by hand to let it take in
    // the amount.
    card->Field_Edited(card->AmountE);
    return card;
}

// The list's credit action on the case, answered in the input dialog.
void TestLGCustCreditG::credit(TLGCustCreditG *card, int caseID, double expenses, double fees)
{
    card->ShowCasesB->click();
    QCOMPARE(card->Pages->currentWidget(), card->CasesPage);
    // The credit action works on the current row of the case query, so the wanted case is made
    // current first; the prompt checked below proves that the dialog was for this id.
    QVERIFY(card->PaidCasesQ->locate(u"YP_ID"_s, caseID));
    // The answer is laid ready before the click, because the click opens the dialog and the
    // amounts must be in by the time it returns.
    answerCredit(expenses, fees);
    card->CreditCaseB->click();
    QVERIFY(m_prompt.contains(u"Ορίστε τα Ποσά Πίστωσης για την Υπόθεση με ID: %1"_s.arg(caseID)));
    card->CloseCasesB->click();
}

// The next input dialog gets the two amounts; `shown` takes what it offered.
void TestLGCustCreditG::answerCredit(double expenses, double fees, QList<double> *shown)
{
    m_prompt.clear();
    // The lambda keeps copies of the amounts and of the pointer to the list, since it runs after
    // this function has returned; the list itself must live until the dialog has been answered.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [=, this](TSimpleInputForm *dialog) {
        // The two amounts are the fields 1 and 2 of the dialog: expenses first, then fees. If
        // either is not a number field, nothing is typed and m_prompt stays empty, so the check in
        // credit() fails.
        auto *first = qobject_cast<TOxalNumEdit *>(dialog->co[1].input);
        auto *second = qobject_cast<TOxalNumEdit *>(dialog->co[2].input);
        if (!first || !second)
            return true;
        m_prompt = dialog->PromptLabel->GetFullHTMLText();
        // The offered amounts are read before they are overwritten;
        // storedCreditsChangeThroughTheirCase() uses them to see the stored 300 and 200 offered
        // again.
        if (shown)
            *shown = {first->Value(), second->Value()};
        first->SetValue(expenses);
        second->SetValue(fees);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}

void TestLGCustCreditG::paymentWithoutCreditsStoresTwoCreditLines()
{
    // The QPointer turns null when the card is deleted, which is how the test sees that a
    // successful store closes the window.
    QPointer<TLGCustCreditG> card = readyPayment(500);
    QVERIFY(card);
    QVERIFY(!card->RestInfoL->isVisible());
    card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!card);
    const int docID = value(u"select LD_ID from T_LGDOCS where LD_CATEG = 10001"_s);
    QVERIFY(docID > 0);
    const TOxalTableImage lines = m_office.query(
        u"select LM_ACCOUNT, LM_NOTES, LM_CREDIT, LM_DEBIT from T_LGMOVES where LM_DOC = ? order by LM_ID"_s, {docID});
    QCOMPARE(lines.rows.size(), 2);
    // Both lines are credits of the full 500 with no debit, the cash line first because the rows
    // are ordered by LM_ID.
    const QList<QVariantList> expected{{ccCash, u"Μετρητά"_s, 500.0, 0.0},
                                       {ccCustomer, u"Έναντι υποθέσεων"_s, 500.0, 0.0}};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(lines.rows[i][0].toInt(), expected[i][0].toInt());
        QCOMPARE(lines.rows[i][1].toString(), expected[i][1].toString());
        QCOMPARE(lines.rows[i][2].toDouble(), expected[i][2].toDouble());
        QCOMPARE(lines.rows[i][3].toDouble(), expected[i][3].toDouble());
    }
    // EN_INT1 of a case move holds the id of its payment; without credits there are no such moves.
    QCOMPARE(value(u"select count(*) from T_ECONOM where EN_INT1 = ?"_s, {docID}), 0);
}

void TestLGCustCreditG::spreadPaymentStoresItsMovesInOneWriteBack()
{
    QPointer<TLGCustCreditG> card = readyPayment(500);
    QVERIFY(card);
    credit(card, m_caseID, 300, 200);
    // 300 + 200 equals the 500 paid, so nothing remains, and the case row shows 500 as newly paid.
    QCOMPARE(card->RestInfoL->GetFullHTMLText(), u"Πλήρης Αντιστοίχιση"_s);
    QCOMPARE(card->PaidCasesQ->lookup(u"YP_ID"_s, {m_caseID}, u"TOTAL_NEWPAID"_s).toDouble(), 500.0);
    // The earlier requests are dropped, so the counts are those of the store alone: everything
    // goes in one Resolve, and the new ids come from one NewIds request instead of a NewId for
    // each row.
    m_proxy->clear();
    card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::NewIds).size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::NewId).size(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!card);
    const int docID = value(u"select LD_ID from T_LGDOCS where LD_CATEG = 10001"_s);
    const TOxalTableImage moves = m_office.query(
        u"select EN_CATEG, EN_CREDIT, EN_DEBIT, EN_MEMO, EN_YPOTH, EN_ID from T_ECONOM where EN_INT1 = ? "
        "order by EN_CATEG desc"_s, {docID});
    QCOMPARE(moves.rows.size(), 2);
    // Descending type order puts 53 before 46, so the 300 for expenses comes before the 200 for
    // fees.
    const QList<std::pair<int, double>> expected{{ccExpensesPay, 300.0}, {ccFeesPay, 200.0}};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(moves.rows[i][0].toInt(), expected[i].first);
        QCOMPARE(moves.rows[i][1].toDouble(), expected[i].second);
        QCOMPARE(moves.rows[i][2].toDouble(), 0.0);
        QCOMPARE(moves.rows[i][3].toString(), u"Πληρωμή Πελάτη Νο: 17 από 15.12.2026"_s);
        QCOMPARE(moves.rows[i][4].toInt(), m_caseID);
        QVERIFY(moves.rows[i][5].toInt() > 0);
    }
}

void TestLGCustCreditG::typedAmountIsStoredAsShown_data()
{
    Test_AddTypedAmountColumns();
    Test_AddTypedAmountRowsOfFixedShape(2);
}

// The paid amount is typed over the ready payment's and the payment stored
// from the toolbar: both credit lines carry what the edit showed.
void TestLGCustCreditG::typedAmountIsStoredAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cents);
    QPointer<TLGCustCreditG> card = readyPayment(0);
    QVERIFY(card);
    QVERIFY(Test_TypeAmount(card->AmountE, typed));
    QCOMPARE(card->AmountE->text(), shown);
    QTest::keyClick(card->AmountE, Qt::Key_Tab);
    QTest::mouseClick(card->LGDocToolBar->widgetForAction(card->DoStoreRecL), Qt::LeftButton);
    QTRY_VERIFY(!card);
    QCOMPARE(m_messages->count(), 0);
    const int docID = value(u"select LD_ID from T_LGDOCS where LD_CATEG = 10001"_s);
    // Comparing whole cents on the server avoids comparing binary fractions; 2 means that the cash
    // line and the customer line both match.
    QCOMPARE(value(u"select count(*) from T_LGMOVES where LM_DOC = ? and cast(LM_CREDIT * 100 as integer) = ?"_s,
                   {docID, cents}),
             2);
}

void TestLGCustCreditG::remainderFollowsTheCredits_data()
{
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("fees");
    QTest::addColumn<QString>("remainder");
    QTest::addColumn<int>("moves");
    // Against 500 paid, 300 + 150 leaves 50 and 300 + 250 is 50 too much. In the last row 0.004
    // counts as no fees, so 500 - 300 leaves 200 and only the expenses move exists.
    QTest::newRow("short") << 300.0 << 150.0 << u"Υπολοίπονται: <b>50,00</b>"_s << 2;
    QTest::newRow("over") << 300.0 << 250.0 << u"Υπέρβαση κατά <b>50,00</b>"_s << 2;
    QTest::newRow("a fees credit below a cent is none") << 300.0 << 0.004 << u"Υπολοίπονται: <b>200,00</b>"_s << 1;
}

// Any difference refuses the store; nothing is written.
void TestLGCustCreditG::remainderFollowsTheCredits()
{
    QFETCH(double, expenses);
    QFETCH(double, fees);
    TLGCustCreditG *card = readyPayment(500);
    QVERIFY(card);
    // The case is first credited in full and then credited again. The second answer replaces the
    // first: added up, the short row would stand at 950 and not at 450, and the last row would
    // still hold a fees move.
    credit(card, m_caseID, 300, 200);
    credit(card, m_caseID, expenses, fees);
    QTEST(card->RestInfoL->GetFullHTMLText(), "remainder");
    QTEST(card->EcoMT->recordCount(), "moves");
    card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->last().text,
             u"Το ποσό των Πιστώσεων σε Υποθέσεις διαφέρει από το Ποσό Καταβολής του Πελάτη!"_s);
    QCOMPARE(value(u"select count(*) from T_LGDOCS"_s), 0);
    QVERIFY(card->isVisible());
}

// Two persons on one account bring both their cases; the balances are the
// cases' moves under the expenses and the fees roots.
void TestLGCustCreditG::caseListSumsTheCasesOfEveryPersonOfTheAccount()
{
    const TOxalTableImage other =
        m_office.query(u"select first 1 YP_ID, YP_CUST from T_YPOTHES where YP_CUST <> "
                       "(select YP_CUST from T_YPOTHES where YP_ID = ?) order by YP_ID"_s, {m_caseID});
    QCOMPARE(other.rows.size(), 1);
    const int otherCase = other.rows[0][0].toInt();
    m_office.execute(u"update T_SYNALL set SY_LGACC = ? where SY_ID = ?"_s, {ccCustomer, other.rows[0][1]});
    // The balances below are to come from the three inserted moves alone, so the moves the case
    // already has go first.
    m_office.execute(u"delete from T_ECONOM where EN_YPOTH = ?"_s, {otherCase});
    const QString move = u"insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, "
                         "EN_STATUS, EN_DEBIT, EN_CREDIT, EN_SYMB, EN_DEP, EN_EDIK, EN_INT1) values "
                         "(gen_id(GEN_ECONOM_ID, 1), 1, 1, ?, ?, 0, '2026-03-01', '*', ?, ?, 0, 0, 0, 0)"_s;
    // Expenses are 120 debit less 20 credit, which is 100. Fees are 500 debit with no credit. The
    // case then owes 100 + 500 = 600, as the shown texts say.
    m_office.execute(move, {52, otherCase, 120, 0});
    m_office.execute(move, {53, otherCase, 0, 20});
    m_office.execute(move, {42, otherCase, 500, 0});
    TLGCustCreditG *card = readyPayment(100);
    QVERIFY(card);
    card->ShowCasesB->click();
    QSet<int> listed;
    for (card->PaidCasesQ->first(); !card->PaidCasesQ->eof(); card->PaidCasesQ->next())
        listed << card->PaidCasesQ->fieldByName(u"YP_ID"_s).asInteger();
    // The expected cases come from a query of their own and are compared as a set, so the order of
    // the list does not matter.
    QSet<int> expected;
    for (const QVariantList &row :
         m_office.query(u"select YP_ID from T_YPOTHES join T_SYNALL on SY_ID = YP_CUST where SY_LGACC = ?"_s, {ccCustomer})
             .rows)
        expected << row.at(0).toInt();
    QCOMPARE(listed, expected);
    QVERIFY(listed.contains(otherCase) && listed.contains(m_caseID));
    TOxalGridDBTableView *view = card->View1;
    const auto columnOf = [view](const QString &name) { return view->indexOfColumn(view->columnByName(name)); };
    int row = 0;
    while (row < view->rowCount() && view->value(row, columnOf(u"YP_ID"_s)).toInt() != otherCase)
        ++row;
    QStringList shown;
    for (const QString &money : {u"EXODA_BAL"_s, u"AMOIBES_BAL"_s, u"YP_BALANCE"_s})
        shown << view->displayText(row, columnOf(money));
    QCOMPARE(shown, (QStringList{u"100,00"_s, u"500,00"_s, u"600,00"_s}));
    QCOMPARE(card->View1->columnByName(u"YP_BALANCE"_s)->caption, u"Σύν.Οφειλής"_s);
    // The last entry of the SQL history is the case list's query. The account must reach the
    // server as a parameter: it is absent from the text and present in Params().
    TOxalDataSet &history = Appl_Info->SQLDInfo->SQLCodeMT();
    history.last();
    const QString sql = history.fieldByName(u"SQLCode"_s).asString();
    QVERIFY2(sql.startsWith(u"execute block (LGACC int = ?)"_s), qPrintable(sql));
    QVERIFY(sql.contains(u"sy_lgAcc=:LGACC"_s));
    QVERIFY(sql.contains(u"starting with '%1'"_s.arg(Get_ET_RootSQLTreeCodeByID(50))));
    QVERIFY(!sql.contains(u"=%1"_s.arg(ccCustomer)));
    QCOMPARE(card->PaidCasesQ->Params(), QVariantList{ccCustomer});
}

void TestLGCustCreditG::refusals_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("customer");
    QTest::addColumn<bool>("types");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("cases without a customer") << u"cases"_s << false << true << 100.0
                                              << u"Δεν έχετε επιλέξει Λογ/σμό πελάτη!"_s;
    QTest::newRow("cases without the payment types")
        << u"cases"_s << true << false << 100.0
        << u"Δεν έχετε ορίσει ποιά Είδη Οικονομικών Κινήσεων Υπόθέσεων <br>θα χρησιμοποιούνται για την Πίστωση "
           "Έναντι οφειλόμενων Εξόδων <br>καί τήν Πίστωση έναντι οφειλόμενων Αμοιβών!<br>(ο Ορισμός γίνεται μέσω "
           "της Φόρμας Παράμετροι Λογιστικής»!"_s;
    // The cash account is missing here too, since the test picks only the customer; the message
    // about the zero amount shows that the amount is checked before the accounts.
    QTest::newRow("store of nothing") << u"store"_s << true << true << 0.0
                                      << u"Δεν έχει Νόημα η καταχώρηση Μηδενικού ποσού!"_s;
    QTest::newRow("store without accounts") << u"store"_s << false << true << 100.0
                                            << u"Δεν έχετε συμπληρώσει τους Λογ/σμούς Λογιστικής!"_s;
}

void TestLGCustCreditG::refusals()
{
    QFETCH(QString, action);
    QFETCH(bool, customer);
    QFETCH(bool, types);
    QFETCH(double, amount);
    // Clearing one of the two payment types is enough for the refusal; init() sets it again for
    // the next row.
    if (!types)
        m_desk->info.LG_Info->Typical_AmoibesPay_EnType = 0;
    TLGCustCreditG *card = openNew();
    QVERIFY(card);
    if (customer)
        pickAccount(card, card->CustB, ccCustomer);
    card->AmountE->SetValue(amount);
    if (action == u"cases"_s)
        card->ShowCasesB->click();
    else
        card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QTEST(m_messages->last().text, "message");
    if (action == u"cases"_s)
        QCOMPARE(m_messages->last().escButton, 0);
    // A refusal has no effect besides its message: the card stays on the payment page and no
    // document is written.
    QCOMPARE(card->Pages->currentWidget(), card->PaymentPage);
    QCOMPARE(value(u"select count(*) from T_LGDOCS"_s), 0);
}

// The list is read once: a second showing asks the server nothing.
void TestLGCustCreditG::caseListHoldsTheMainActions()
{
    TLGCustCreditG *card = readyPayment(100);
    QVERIFY(card);
    const QList<QAction *> held{card->DoRefreshL, card->DoDeleteL, card->DoEnterEditL, card->DoStoreRecL,
                                card->DoExitL};
    // One action is disabled beforehand, so that the remembered states hold at least one false.
    // Closing the list must bring back those states; a card that simply enabled all five would
    // fail.
    card->DoDeleteL->setEnabled(false);
    QList<bool> before;
    for (QAction *action : held)
        before << action->isEnabled();
    card->ShowCasesB->click();
    QCOMPARE(card->Pages->currentWidget(), card->CasesPage);
    for (QAction *action : held)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    card->CloseCasesB->click();
    QCOMPARE(card->Pages->currentWidget(), card->PaymentPage);
    QList<bool> after;
    for (QAction *action : held)
        after << action->isEnabled();
    QCOMPARE(after, before);
    m_proxy->clear();
    card->ShowCasesB->click();
    QCOMPARE(card->Pages->currentWidget(), card->CasesPage);
    QCOMPARE(m_proxy->requests(OxalFunction::QueryOpen).size(), 0);
}

// A payment written by hand: its lines in the order given.
int TestLGCustCreditG::storedPayment(const QList<int> &accounts)
{
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, "
                     "LD_USER_INS, LD_USER_UPD) values (31001, '2026-12-01', 'Πληρωμή', '5', 10001, 2, 1, 1)"_s);
    // Line ids rise in the order of the given accounts, which lets the data rows put either
    // account first.
    int line = 31001;
    for (int account : accounts)
        m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) "
                         "values (?, 31001, ?, 0, 250, ?)"_s,
                         {line++, account, u"σημ. %1"_s.arg(account)});
    return 31001;
}

void TestLGCustCreditG::storedPaymentShowsItsAccounts_data()
{
    QTest::addColumn<QList<int>>("accounts");
    QTest::addColumn<int>("cash");
    QTest::addColumn<int>("customer");
    QTest::addColumn<QString>("message");
    QTest::newRow("cash first") << QList<int>{ccCash, ccCustomer} << ccCash << ccCustomer << QString();
    // Both orders of the lines must give the same cash and customer accounts. A third line fits no
    // payment: one error message is shown and both accounts stay 0.
    QTest::newRow("customer first") << QList<int>{ccCustomer, ccCash} << ccCash << ccCustomer << QString();
    QTest::newRow("three lines") << QList<int>{ccCash, ccCustomer, ccOtherCustomer} << 0 << 0
                                 << u"Σοβαρό Σφάλμα!. ΕΠικοινωνείστε με την Brenvale!"_s;
}

void TestLGCustCreditG::storedPaymentShowsItsAccounts()
{
    QFETCH(QList<int>, accounts);
    QFETCH(int, cash);
    QFETCH(int, customer);
    QFETCH(QString, message);
    const int docID = storedPayment(accounts);
    TLGCustCreditG *card =
        TLGCustCreditG::CreateLGDoc(nullptr, TLGCustCreditG::PaymentKind, TLGCustCreditG::WindowKind, docID);
    QVERIFY(card);
    QCOMPARE(m_messages->count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
    QCOMPARE(card->cash_account, cash);
    QCOMPARE(card->cust_account, customer);
    if (cash != 0) {
        QCOMPARE(card->CashB->text(), Get_LGA_Descr(ccCash));
        QCOMPARE(card->CashNotesE->text(), u"σημ. %1"_s.arg(ccCash));
        // Amount() counts in cents: the 250 credited on each line is 25000.
        QCOMPARE(card->Amount(), 25000);
    }
    QCOMPARE(card->BasCaption(), u"Κάρτα Πράξης [ID: %1]"_s.arg(docID));
    // A stored payment opens for reading only; storedCreditsChangeThroughTheirCase() sees the
    // credits panel enabled once edit has been entered.
    QVERIFY(!card->CashB->isEnabled());
    QVERIFY(!card->CreditsPanel->isEnabled());
}

// The credits named the former customer's cases: they go, and the list is
// read again for the new one.
void TestLGCustCreditG::otherCustomerDropsTheCredits()
{
    TLGCustCreditG *card = readyPayment(500);
    QVERIFY(card);
    credit(card, m_caseID, 300, 200);
    QCOMPARE(card->EcoMT->recordCount(), 2);
    pickAccount(card, card->CustB, ccOtherCustomer);
    QCOMPARE(card->EcoMT->recordCount(), 0);
    QCOMPARE(card->RestInfoL->GetFullHTMLText(), u"Οι πιστώσεις υποθέσεων αφαιρέθηκαν: άλλαξε ο πελάτης."_s);
    QVERIFY(card->RestInfoL->isVisible());
    // The list was already read for the first customer, and a repeated showing for the same one
    // asks the server nothing; after the change it must hold the new customer's cases.
    card->ShowCasesB->click();
    const int expected = value(u"select count(*) from T_YPOTHES join T_SYNALL on SY_ID = YP_CUST where SY_LGACC = ?"_s,
                               {ccOtherCustomer});
    QCOMPARE(card->PaidCasesQ->recordCount(), expected);
    QVERIFY(!card->PaidCasesQ->locate(u"YP_ID"_s, m_caseID));
}

// A stored spread shows its credits; in edit the credit's own case takes new
// amounts, and the store rewrites lines and moves in place.
void TestLGCustCreditG::storedCreditsChangeThroughTheirCase()
{
    QPointer<TLGCustCreditG> card = readyPayment(500);
    QVERIFY(card);
    credit(card, m_caseID, 300, 200);
    card->DoStoreRecL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int docID = value(u"select LD_ID from T_LGDOCS where LD_CATEG = 10001"_s);
    card = TLGCustCreditG::CreateLGDoc(nullptr, TLGCustCreditG::PaymentKind, TLGCustCreditG::WindowKind, docID);
    QVERIFY(card);
    QCOMPARE(card->EcoMT->recordCount(), 2);
    QCOMPARE(card->RestInfoL->GetFullHTMLText(), u"Πλήρης Αντιστοίχιση"_s);
    QCOMPARE(card->View2->displayText(0, 1), ccCase);
    card->DoEnterEditL->trigger();
    QVERIFY(card->LockWritten);
    QCOMPARE(card->LockRec_Descr, u"Λογ.Πράξη (ID: %1)"_s.arg(docID));
    QVERIFY(card->CreditsPanel->isEnabled());
    QList<double> offered;
    answerCredit(250, 250, &offered);
    // The credit is changed from its own row, without opening the case list. The dialog offers the
    // stored 300 and 200; 250 + 250 is again 500, so the store is not refused.
    card->EditCreditB->click();
    QCOMPARE(offered, (QList<double>{300, 200}));
    QCOMPARE(card->RestInfoL->GetFullHTMLText(), u"Πλήρης Αντιστοίχιση"_s);
    card->DoStoreRecL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!card);
    // Exactly two moves with the new amounts, and below still two lines: the store left no old
    // rows beside the new ones.
    QCOMPARE(m_office.query(u"select EN_CREDIT from T_ECONOM where EN_INT1 = ? order by EN_CATEG"_s, {docID}).rows,
             (QList<QList<QVariant>>{{250.0}, {250.0}}));
    QCOMPARE(value(u"select count(*) from T_LGMOVES where LM_DOC = ?"_s, {docID}), 2);
}

void TestLGCustCreditG::openerMakesThePaymentWindow()
{
    // Id -1 asks for a new document, and kind 10001 leads the general opener to this card.
    Vell_OpenLGDoc(nullptr, -1, TLGCustCreditG::PaymentKind);
    TOxalArrayOfForm open;
    QCOMPARE(Get_OpenWindowsByKind(TLGCustCreditG::WindowKind, open), 1);
    auto *card = qobject_cast<TLGCustCreditG *>(open.first());
    QVERIFY(card);
    QCOMPARE(card->BasCaption(), u"Νέα Πράξη"_s);
    QVERIFY(card->KindLab->GetFullHTMLText().contains(u"Είδος Πράξης: [ 10001 ]"_s));
    QVERIFY(card->DoStoreRecL->isVisible());
}

void TestLGCustCreditG::untouchedNewPaymentClosesWithoutAsking()
{
    // The card is made directly, because openNew() also sets the date, and an untouched card is
    // what this test needs.
    TLGCustCreditG *card =
        TLGCustCreditG::CreateLGDoc(nullptr, TLGCustCreditG::PaymentKind, TLGCustCreditG::WindowKind, -1);
    QVERIFY(card);
    QVERIFY(!card->is_changed);
    QVERIFY(!card->windowTitle().contains(u"[*]"_s));
    TOxalMessageRecorder messages;
    QVERIFY(card->close());
    QCOMPARE(messages.count(), 0);
}

QTEST_MAIN(TestLGCustCreditG)
#include "tst_LGCustCreditG.moc"
