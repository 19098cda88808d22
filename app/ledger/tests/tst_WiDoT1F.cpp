// The step-by-step ledger document of third parties' claims and
// collaborators' payments on the offscreen platform, over the demo office on
// a real server behind a recording proxy: the person pickers' accounts, the
// case amount taken from the person's, the checks in order, one line and one
// move stored in one write-back, the confirmation page, a stored document
// reopened and changed, and the moves between steps.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Vell_GetACaseF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_Lookups.h>
#include <Vell_SetupCases.h>
#include <Vell_SetupPersons.h>
#include <Vell_WiDoT1F.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The kind of document decides the checks: a claim needs a person, a payment does not. See
// checksInOrder_data().
constexpr int wdNotaryClaim = 3002;
constexpr int wdPayment = 4000;
constexpr int wdNotary = 14;          // "Πετροπούλου Αναστασία"
// The account expected for the notary. pickNotary() reads it from her card in the database, so the
// test fails if the demo office gives her another.
constexpr int wdNotaryAccount = 34;
// The type that a notary's claim gives its move: it is shown on the card and stored in EN_CATEG.
constexpr int wdNotaryMoveType = 55;
const QString wdCase = u"Α-101/2026"_s;

} // namespace

// The office, the proxy and the desk serve all the tests, while the message recorder is new for
// each. The desk talks to the server through the proxy, which is how a test can count the requests
// of one click.
class TestWiDoT1F : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void notaryBringsHerAccount();
    void payerBringsHisAccount();
    void personAmountFillsAnEmptyCaseAmount_data();
    void personAmountFillsAnEmptyCaseAmount();
    void checksInOrder_data();
    void checksInOrder();
    void oneZeroAmountIsAsked();
    void storedClaimHasOneLineAndOneMove_data();
    void storedClaimHasOneLineAndOneMove();
    void confirmationShowsTheChoices();
    void storedDocumentReopensReadOnlyAndChanges();
    void stepsMoveAndOfferTheStore();

private:
    TWiDoT1F *openNew(int kind);
    void pickNotary(TWiDoT1F *card);
    void pickCase(TWiDoT1F *card);
    void setAmounts(TWiDoT1F *card, double person, double onCase);
    TWiDoT1F *readyClaim(bool withCase = true);
    // Gives the first cell as a number, or -1 when there is no row. A null cell gives 0, so
    // callers that need a real ID check for more than 0.
    int value(const QString &sql, const QVariantList &params = {});

    // The order follows the dependence: the proxy needs the office's port and the desk needs the
    // proxy's.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_caseID = 0;
};

void TestWiDoT1F::initTestCase()
{
    // The Greek locale is set before any window exists, as the amounts are expected in its form,
    // for example 1.234,50.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    // The desk gets the port of the proxy and not that of the office. With the office's port
    // everything would work, but no request would be recorded.
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-DEMO"_s);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupPersons(*m_desk->info.Registry);
    Vell_SetupCases(*m_desk->info.Registry);
    m_caseID = value(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {wdCase});
    // Without the demo case the value is -1, and the run stops here and not in some later test.
    QVERIFY(m_caseID > 0);
}

void TestWiDoT1F::cleanupTestCase()
{
    // The desk goes first, because its connection runs through the proxy.
    m_desk.reset();
    m_proxy.reset();
}

// Every test starts without stored documents, so a count of 0 or 1 and a query without a condition
// on T_LGDOCS speak only of what the test itself stored.
void TestWiDoT1F::init()
{
    m_office.execute(u"delete from T_LGDOCS"_s);
    Init_GlWindArray();
    m_desk->makeCurrent();
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
    m_desk->info.LG_Info->LG_Curr_Period = 2;
    m_desk->info.LG_Info->LG_Prev_Period = 1;
    // A new recorder starts with no messages, which checksInOrder() needs when it asks whether any
    // message came at all.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Comes last, so that requests made by the preparation above are not counted for the test.
    m_proxy->clear();
}

// Also runs after a failed check, when the card or the case picker may still be open. The open
// windows are gathered by kind first and closed afterwards.
void TestWiDoT1F::cleanup()
{
    for (int kind : {TWiDoT1F::WindowKind, TGetACaseF::WindowKind}) {
        TOxalArrayOfForm open;
        Get_OpenWindowsByKind(kind, open);
        for (TOxalFormF *window : open) {
            window->immed_exit = true;
            window->CloseWindow();
        }
    }
    // The closed windows are deleted while the recorder still exists, so a message from their
    // destruction would not reach the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

int TestWiDoT1F::value(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

// An ID of -1 asks for a new document, and a stored one is opened with its own ID. The fixed date
// keeps the tests independent of the day they run.
TWiDoT1F *TestWiDoT1F::openNew(int kind)
{
    TWiDoT1F *card = TWiDoT1F::CreateWiDocT1(nullptr, kind, TWiDoT1F::WindowKind, -1);
    if (card)
        card->DateE->SetDate(Oxal_FromQDate(QDate(2026, 3, 15)));
    return card;
}

// The notary picker hands her ID, name and ledger account as it would.
void TestWiDoT1F::pickNotary(TWiDoT1F *card)
{
    card->PersonB->click();
    TOxalArrayOfForm pickers;
    // A check that fails in a helper returns from the helper only. The test is marked as failed,
    // but its function goes on with the card as it is.
    QCOMPARE(Get_OpenWindowsByKind(TWiDoT1F::NotaryAnswer, pickers), 1);
    Appl_Info->Var_Arr[0] = wdNotary;
    Appl_Info->Var_Arr[1] = u"Πετροπούλου Αναστασία"_s;
    // Slot 0 is the ID, slot 1 the name and slot 3 the ledger account. The account is read from
    // the notary's record, as the picker would hand it over.
    Appl_Info->Var_Arr[3] = value(u"select SY_LGACC from T_SYNALL where SY_ID = ?"_s, {wdNotary});
    card->CallBack(pickers.first(), TWiDoT1F::NotaryAnswer, nullptr);
    pickers.first()->immed_exit = true;
    pickers.first()->CloseWindow();
}

// Here the real picker does the work: it searches by the file code, makes its list and hands over
// the case itself, so no slots are filled by hand.
void TestWiDoT1F::pickCase(TWiDoT1F *card)
{
    card->CaseB->click();
    TOxalArrayOfForm pickers;
    QCOMPARE(Get_OpenWindowsByKind(TGetACaseF::WindowKind, pickers), 1);
    auto *picker = qobject_cast<TGetACaseF *>(pickers.first());
    QVERIFY(picker);
    picker->ChooseKey(TGetACaseF::KeyFileCodeA);
    picker->ED1->setText(wdCase);
    QVERIFY(picker->Make_CaseList());
    picker->DoSelect();
}

void TestWiDoT1F::setAmounts(TWiDoT1F *card, double person, double onCase)
{
    card->PersonAmountE->SetValue(person);
    card->CaseAmountE->SetValue(onCase);
    // Setting a value in code is followed by the call that an edit by the user would cause. It
    // must not fill in the case amount: oneZeroAmountIsAsked() passes 80 and 0 and needs the 0 to
    // stay.
    card->Field_Edited(card->PersonAmountE);
}

// Builds a claim that passes the checks before storing: date, person with account and amounts,
// with the case left out on request. It returns null if the card could not be opened.
TWiDoT1F *TestWiDoT1F::readyClaim(bool withCase)
{
    TWiDoT1F *card = openNew(wdNotaryClaim);
    if (!card)
        return nullptr;
    pickNotary(card);
    if (withCase)
        pickCase(card);
    // Typed in small letters on purpose, as the stored number is expected in capitals.
    card->PaperE->setText(u"σ-12"_s);
    setAmounts(card, 80, 80);
    return card;
}

void TestWiDoT1F::notaryBringsHerAccount()
{
    TWiDoT1F *card = openNew(wdNotaryClaim);
    QVERIFY(card);
    pickNotary(card);
    QCOMPARE(card->symb_id, wdNotary);
    QCOMPARE(card->PersonB->text(), u"Πετροπούλου Αναστασία"_s);
    QCOMPARE(card->account_id, wdNotaryAccount);
    QCOMPARE(card->AccountB->text(), Get_LGA_Descr(wdNotaryAccount));
    TOxalArrayOfForm accountPickers;
    // The notary brought an account of her own, so the card must not ask for one with the account
    // picker.
    QCOMPARE(Get_OpenWindowsByKind(TWiDoT1F::AccountAnswer, accountPickers), 0);
    QVERIFY(card->is_changed);
}

// The user picker answers the user and his name; his account is his card's.
void TestWiDoT1F::payerBringsHisAccount()
{
    // The name is turned into capitals first, as the column is searched for it in that form.
    const int giorgos = value(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(u"giorgos")});
    // The modal picker is replaced by a function that answers at once, since a real one would wait
    // for a user. The registry belongs to the desk, so the replacement stays for the tests that
    // follow.
    auto &route = m_desk->info.Registry->Routes.Persons.Vell_SelectUserModal;
    route.Fill([giorgos](TOxalFormF *, const QString &) {
        Appl_Info->Var_Arr[0] = giorgos;
        Appl_Info->Var_Arr[1] = u"Γιώργος Αντωνίου"_s;
        // A card that took slot 3 for the account, as it does with the notary, would end up with 0
        // and fail the last check.
        Appl_Info->Var_Arr[3] = 0; // the picker's slots 2 and 3 are the role and group
        return 1;
    });
    TWiDoT1F *card = openNew(wdPayment);
    QVERIFY(card);
    card->PersonB->click();
    QCOMPARE(card->user_id, giorgos);
    QCOMPARE(card->PersonB->text(), u"Γιώργος Αντωνίου"_s);
    QCOMPARE(card->account_id, value(u"select USR_LGACC from T_USERS where USR_ID = ?"_s, {giorgos}));
    // The comparison above would also hold for two equal failures, such as 0 for an account that
    // is not set, so a real account is asked for too.
    QVERIFY(card->account_id > 0);
}

// With a case amount of 0, the 80 of the person is copied to it. A 30 typed earlier stays 30.
void TestWiDoT1F::personAmountFillsAnEmptyCaseAmount_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("expected");
    QTest::newRow("case amount 0") << 0.0 << 80.0;
    QTest::newRow("case amount typed") << 30.0 << 30.0;
}

void TestWiDoT1F::personAmountFillsAnEmptyCaseAmount()
{
    QFETCH(double, typed);
    TWiDoT1F *card = openNew(wdNotaryClaim);
    QVERIFY(card);
    card->CaseAmountE->SetValue(typed);
    card->SelectPage(1);
    card->PersonAmountE->SetValue(80);
    // The amount is set in code, so the end of editing has to be signalled by hand. This is the
    // moment when the case amount is filled in.
    Q_EMIT card->PersonAmountE->editingFinished();
    QTEST(card->CaseAmountE->Value(), "expected");
}

// The first four rows leave out one thing each and expect the message for just that. All of them
// end with nothing stored and the card still open on its last step.
void TestWiDoT1F::checksInOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("person");
    QTest::addColumn<bool>("account");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("message");
    QTest::newRow("no date") << wdNotaryClaim << true << true << 80.0 << false << u"Μη Ορισθείσα Ημερομηνία"_s;
    QTest::newRow("no person") << wdNotaryClaim << false << true << 80.0 << true << u"Δεν έχετε επιλέξει Άτομο!"_s;
    QTest::newRow("no account") << wdNotaryClaim << true << false << 80.0 << true
                                << u"Δεν έχετε επιλέξει Λογ/σμό Λογιστικής!"_s;
    QTest::newRow("no amounts") << wdNotaryClaim << true << true << 0.0 << true << u"Μη ορισθέντα ποσά!"_s;
    // Both the person and the amounts are missing. The message is about the amounts, so a payment
    // is not stopped for the person.
    QTest::newRow("a payment needs no person") << wdPayment << false << true << 0.0 << true
                                               << u"Μη ορισθέντα ποσά!"_s;
    QTest::newRow("a payment needs an account") << wdPayment << false << false << 80.0 << true
                                                << u"Δεν έχετε επιλέξει Λογ/σμό Λογιστικής!"_s;
}

void TestWiDoT1F::checksInOrder()
{
    QFETCH(int, kind);
    QFETCH(bool, person);
    QFETCH(bool, account);
    QFETCH(double, amount);
    QFETCH(bool, dated);
    TWiDoT1F *card = openNew(kind);
    QVERIFY(card);
    if (person)
        pickNotary(card);
    // Without a person nobody brings an account, so it is given as the account picker's answer.
    if (account && !person) {
        Appl_Info->Var_Arr[0] = wdNotaryAccount;
        card->CallBack(nullptr, TWiDoT1F::AccountAnswer, nullptr);
    }
    // The notary has brought her account by now. The answer 0 takes it away again, which leaves a
    // person without an account.
    if (!account && person) {
        Appl_Info->Var_Arr[0] = 0;
        card->CallBack(nullptr, TWiDoT1F::AccountAnswer, nullptr);
    }
    if (!dated)
        card->DateE->setText(QString());
    setAmounts(card, amount, amount);
    card->SelectPage(4);
    card->StoreB->click();
    QVERIFY(m_messages->count() > 0);
    QTEST(m_messages->last().text, "message");
    // Apart from the message about the date, a message with a single button must offer only the
    // cancel button.
    if (m_messages->last().buttons.size() == 1 && dated)
        QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(value(u"select count(*) from T_LGDOCS"_s), 0);
    QVERIFY(card->isVisible());
    QCOMPARE(card->CurrentStep(), 4);
}

void TestWiDoT1F::oneZeroAmountIsAsked()
{
    TWiDoT1F *card = readyClaim();
    QVERIFY(card);
    setAmounts(card, 80, 0);
    card->SelectPage(4);
    // The first button is cancel, and it is also what Esc stands for. It must leave the database
    // without a document and the card open for another try.
    m_messages->queueAnswer(1);
    card->StoreB->click();
    QCOMPARE(m_messages->last().text,
             u"Ένα ποσό είναι μηδενικό!\rΓια να προχωρήσετε στη καταχώρηση επιλέγξτε Οκ αλλοιώς Άκυρο."_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&ΟΚ"_s}));
    QCOMPARE(m_messages->last().escButton, 1);
    QCOMPARE(value(u"select count(*) from T_LGDOCS"_s), 0);
    QVERIFY(card->isVisible());

    // The same question answered with the second button stores the document, and its move keeps
    // the debit of 0.
    m_messages->queueAnswer(2);
    card->StoreB->click();
    QCOMPARE(value(u"select count(*) from T_LGDOCS"_s), 1);
    QCOMPARE(m_office.query(u"select EN_DEBIT from T_ECONOM where EN_INT1 > 0"_s).rows.value(0).value(0).toDouble(),
             0.0);
}

void TestWiDoT1F::storedClaimHasOneLineAndOneMove_data()
{
    QTest::addColumn<bool>("withCase");
    QTest::newRow("on a case") << true;
    QTest::newRow("without a case") << false;
}

void TestWiDoT1F::storedClaimHasOneLineAndOneMove()
{
    QFETCH(bool, withCase);
    // Storing closes the card, which is then deleted. A QPointer turns null at that moment, so the
    // test can see it happen and does not hold a dangling pointer.
    QPointer<TWiDoT1F> card = readyClaim(withCase);
    QVERIFY(card);
    // Read now, because the card no longer exists when the line's notes are compared with it.
    const QString customer = withCase ? card->cust_name : QString();
    card->SelectPage(4);
    // Drops the requests made while the card was filled in, so that only those of the store are
    // counted.
    m_proxy->clear();
    card->StoreB->click();
    // One Resolve means that the document, its line and its move go to the server together. Their
    // IDs come from one NewIds request, with no single NewId.
    QCOMPARE(m_proxy->requests(OxalFunction::Resolve).size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::NewIds).size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::NewId).size(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!card);

    // A claim without a case is stored with the case ID 0, both in the line and in the move.
    const int caseID = withCase ? m_caseID : 0;
    const TOxalTableImage doc = m_office.query(u"select LD_ID, LD_CATEG, LD_STRNUM from T_LGDOCS"_s);
    QCOMPARE(doc.rows.size(), 1);
    const int docID = doc.rows[0][0].toInt();
    QVERIFY(docID > 0);
    QCOMPARE(doc.rows[0][1].toInt(), wdNotaryClaim);
    QCOMPARE(doc.rows[0][2].toString(), u"Σ-12"_s);
    const TOxalTableImage lines = m_office.query(
        u"select LM_ID, LM_DEBIT, LM_CREDIT, LM_YPOTH, LM_ACCOUNT, LM_NOTES from T_LGMOVES where LM_DOC = ?"_s, {docID});
    QCOMPARE(lines.rows.size(), 1);
    QVERIFY(lines.rows[0][0].toInt() > 0);
    QCOMPARE(lines.rows[0][1].toDouble(), 80.0);
    QCOMPARE(lines.rows[0][2].toDouble(), 0.0);
    QCOMPARE(lines.rows[0][3].toInt(), caseID);
    QCOMPARE(lines.rows[0][4].toInt(), wdNotaryAccount);
    // The notes hold the customer's name, cut to 50 characters, and are empty when there is no
    // case.
    QCOMPARE(lines.rows[0][5].toString(), customer.left(50));
    // The move is tied to its document by EN_INT1, which holds the document's ID.
    const TOxalTableImage moves = m_office.query(
        u"select EN_ID, EN_DEBIT, EN_CREDIT, EN_CATEG, EN_SYMB, EN_DEP, EN_EDIK, EN_STATUS, EN_USRSTR1, EN_YPOTH "
        "from T_ECONOM where EN_INT1 = ?"_s, {docID});
    QCOMPARE(moves.rows.size(), 1);
    const QList<QVariant> &move = moves.rows[0];
    QVERIFY(move[0].toInt() > 0);
    QCOMPARE(move[1].toDouble(), 80.0);
    QCOMPARE(move[2].toDouble(), 0.0);
    QCOMPARE(move[3].toInt(), wdNotaryMoveType);
    QCOMPARE(move[4].toInt(), wdNotary);
    QCOMPARE(move[5].toInt(), 0);
    QCOMPARE(move[6].toInt(), 0);
    QCOMPARE(move[7].toString(), u"*"_s);
    QCOMPARE(move[8].toString(), u"Σ-12"_s);
    QCOMPARE(move[9].toInt(), caseID);
}

void TestWiDoT1F::confirmationShowsTheChoices()
{
    TWiDoT1F *card = readyClaim();
    QVERIFY(card);
    // Two different amounts show which one the page puts where, and 1234.5 also shows the
    // thousands separator and the two decimals.
    setAmounts(card, 1234.5, 80);
    card->SelectPage(4);
    const QString text = card->ConfirmL->GetFullHTMLText();
    QVERIFY2(text.contains(u"Η Υπόθεση με ID:%1 ( Κωδ.Φακ.Α: <b>%2</b> )"_s.arg(m_caseID).arg(wdCase)), qPrintable(text));
    QVERIFY2(text.contains(u"<b>1.234,50</b> €"_s), qPrintable(text));
    QVERIFY2(text.contains(u"<b><IND x=\"10\">80,00</b> €"_s), qPrintable(text));
    QVERIFY2(text.contains(Get_ET_FullDescr(wdNotaryMoveType)), qPrintable(text));
    QVERIFY2(text.contains(u"Κίνηση Λογ/σμού: <b>"_s), qPrintable(text));
}

void TestWiDoT1F::storedDocumentReopensReadOnlyAndChanges()
{
    TWiDoT1F *card = readyClaim();
    QVERIFY(card);
    card->SelectPage(4);
    card->StoreB->click();
    // The only document in the table is the one just stored, as init() emptied it.
    const int docID = value(u"select LD_ID from T_LGDOCS"_s);
    QVERIFY(docID > 0);

    card = TWiDoT1F::CreateWiDocT1(nullptr, wdNotaryClaim, TWiDoT1F::WindowKind, docID);
    QVERIFY(card);
    QCOMPARE(card->open_mode, int(TBaseLGDocF::ModeExisting));
    // A stored document opens for reading, with its pages disabled until editing is asked for
    // below.
    QVERIFY(!card->PersonPage->isEnabled());
    QCOMPARE(card->PersonB->text(), u"Πετροπούλου Αναστασία"_s);
    QCOMPARE(card->PersonAmountE->Value(), 80.0);
    QCOMPARE(card->symb_id, wdNotary);
    card->DoEnterEditL->trigger();
    // Entering the editing writes the lock first, then moves to step 1 and enables the pages.
    QVERIFY(card->LockWritten);
    QCOMPARE(card->CurrentStep(), 1);
    QVERIFY(card->PersonPage->isEnabled());
    // The new amounts differ, so the checks below can tell them apart: the line takes the person's
    // 90 and the move the case's 85.
    setAmounts(card, 90, 85);
    card->SelectPage(4);
    QVERIFY(card->StoreB->isEnabled());
    card->StoreB->click();
    // The change must update the stored rows. A second document, line or move would mean that they
    // were added anew.
    QCOMPARE(value(u"select count(*) from T_LGDOCS"_s), 1);
    QCOMPARE(m_office.query(u"select LM_DEBIT from T_LGMOVES where LM_DOC = ?"_s, {docID}).rows.size(), 1);
    QCOMPARE(m_office.query(u"select LM_DEBIT from T_LGMOVES where LM_DOC = ?"_s, {docID}).rows[0][0].toDouble(), 90.0);
    const TOxalTableImage moves = m_office.query(u"select EN_DEBIT from T_ECONOM where EN_INT1 = ?"_s, {docID});
    QCOMPARE(moves.rows.size(), 1);
    QCOMPARE(moves.rows[0][0].toDouble(), 85.0);
}

void TestWiDoT1F::stepsMoveAndOfferTheStore()
{
    TWiDoT1F *card = openNew(wdNotaryClaim);
    QVERIFY(card);
    // The checks on visible buttons need the window on the screen, so the test waits for it, for a
    // minute at most.
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    QCOMPARE(card->CurrentStep(), 0);
    QCOMPARE(card->StepsLB->count(), 5);
    QCOMPARE(card->StepsLB->item(1)->text(), u"Συμβολαιογράφος"_s);
    QCOMPARE(card->WiHeaderL->text(), u"Βασικά Στοιχεία της Πράξης"_s);
    QVERIFY(!card->PrevB->isVisible());
    QVERIFY(card->NextB->isVisible());
    QVERIFY(!card->StoreB->isVisible());
    QCOMPARE(card->PersonL->text(), u"Συμβολαιογράφος:"_s);
    QCOMPARE(card->MoveKindB->text(), Get_ET_Descr(wdNotaryMoveType));
    card->NextB->click();
    QCOMPARE(card->CurrentStep(), 1);
    QVERIFY(card->PrevB->isVisible());
    // There are five steps, 0 to 4, so a page of 9 ends at the last one.
    card->SelectPage(9);
    QCOMPARE(card->CurrentStep(), 4);
    QCOMPARE(card->StepsLB->currentRow(), 4);
    QVERIFY(!card->NextB->isVisible());
    QVERIFY(card->StoreB->isVisible());
    // On the last step the store button is shown, but it stays disabled while nothing on the card
    // has been changed.
    QVERIFY(!card->StoreB->isEnabled());
    card->PrevB->click();
    QCOMPARE(card->CurrentStep(), 3);
    // Typing counts as a change, so the store button is enabled when the last step is reached
    // again, this time through the list.
    QTest::keyClicks(card->MemoE, u"memo"_s);
    card->StepsLB->setCurrentRow(4);
    QCOMPARE(card->CurrentStep(), 4);
    QVERIFY(card->StoreB->isEnabled());
}

QTEST_MAIN(TestWiDoT1F)
#include "tst_WiDoT1F.moc"
