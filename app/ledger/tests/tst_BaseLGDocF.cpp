// The base ledger document card driven through a card with no screen of its
// own, over the demo office on a real server behind a recording proxy: the
// checks of the lines, the hidden VAT line, reading in one request and
// storing in one write-back with the IDs of one block, a failed ID draw and
// a refused write-back that leave nothing half stored, the period's date
// limits, the edit refusals and the lock between two clients, deleting with
// the database's triggers, the last-opened log and the history box.

#include "LGDocTestCard.h"

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_LangLib.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LedgerAmounts.h>

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// These are IDs of rows the demo office is expected to hold already; the tests use them as they
// are and do not create them.
constexpr int lgdCash = 1;        // "Ταμείο"
constexpr int lgdFees = 3;        // "Έσοδα αμοιβών"
constexpr int lgdCustomer = 20;   // "Παπαδόπουλος Νικόλαος"
constexpr int lgdBailiff = 30;    // "Λαμπρόπουλος Δημήτριος"
constexpr int lgdBailiff2 = 31;   // "Σταματοπούλου Ιωάννα"
constexpr int lgdVatAccount = 13; // "Φ.Π.Α. προς Απόδοση"
// The delete test writes the same number as a literal into EN_CATEG, so the two have to change
// together.
constexpr int lgdFeeType = 43;
constexpr int lgdPrevPeriod = 1;  // "Χρήση 2025", 2025-01-01 to 2025-12-31
constexpr int lgdCurrPeriod = 2;  // "Χρήση 2026", from 2026-01-01, no end

// Compared character by character with the card's message, including the \r breaks. Editing and
// deleting share this refusal.
const QString lgdTransferRefusal =
    u"Το παραστατικό δε μπορεί να μεταβληθεί γιατί αφορά\rποσά εις/από μεταφορά που υπολογίζονται αυτόματα απο "
    "το σύστημα\rβάσει των λοιπών παραστατικών!"_s;
const QString lgdOutOfPeriod = u"H ημερομηνία είναι εκτός των ορίων της Οικονομικής Περιόδου"_s;

} // namespace

// The tests open a card on a desk that reaches the server through the recording proxy, while rows
// are prepared and checked straight on the office, so that preparation never shows among the
// recorded requests. A second client competes for locks. init() puts documents, periods and ledger
// settings back to a known state and starts a new message recorder; cleanup() closes the cards. A
// test that changes periods by SQL must call reloadPeriods() if the client is to know of it.
class TestBaseLGDocF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void vatOfGross_data();
    void vatOfGross();
    void linesAreChecked_data();
    void linesAreChecked();
    void hiddenVatLineIsWrittenAndHidden_data();
    void hiddenVatLineIsWrittenAndHidden();
    void newDocumentStoresInOneWriteBack();
    void failedLineIDsWriteNothing();
    void refusedWriteBackStoresOnceWhenRepeated();
    void notesKeepTheirSearchCopy();
    void dateLimits_data();
    void dateLimits();
    void lockedPreviousPeriodIsNotChosen();
    void editRefusals_data();
    void editRefusals();
    void lockHeldElsewhereRefusesEdit();
    void deleteTakesLinesAndMoves();
    void newDocumentIsNotDeleted();
    void closedDocumentsAreNotDeleted_data();
    void closedDocumentsAreNotDeleted();
    void databaseRefusesDeletingClosedDocuments_data();
    void databaseRefusesDeletingClosedDocuments();
    void periodLockedWhileOpenKeepsTheDocument();
    void carryRebuildsOverALockedPeriod();
    void openAndStoreAreLogged();
    void reloadAsksBeforeLosingChanges_data();
    void reloadAsksBeforeLosingChanges();
    void lockLostWhileOpenIsReported();
    void historyNamesBothUsers();

private:
    TLGDocTestCard *openNew(int kind);
    TLGDocTestCard *openStored(int kind, int id);
    int storedDocument(int kind, int period, int userIns = 0, int userUpd = 0);
    void clickDelete(TLGDocTestCard *card);
    bool deletedByTheClient(int doc);
    int storedLine(int doc, int account, const QString &debit, const QString &credit);
    int caseID(const QString &code);
    int count(const QString &sql, const QVariantList &params = {});
    int userID(const QString &login);
    void reloadPeriods();

    // Members are destroyed in reverse order of declaration, so the desks go before the proxy and
    // the proxy before the office. Keep them in this order.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TTestDesk> m_other;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Shared by storedDocument() and storedLine() and raised before use, so the first row gets
    // 5001 and a line never has the ID of its document. It is not set back between tests.
    int m_nextDoc = 5000;
};

// The second client connects straight to the office, so its requests do not appear in the proxy's
// record; the desk under test is given the proxy's port instead.
void TestBaseLGDocF::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // A line whose notes say so is refused by the database, as any failing
    // row of a write-back would be.
    m_office.execute(u"create exception E_LGD_TEST_REFUSE 'refused line'"_s);
    // Triggers of one event fire in ascending position, so at 9 this one runs after those with
    // lower numbers. The marker is the exact text REFUSE in a line's notes, which lets a test
    // choose the line that fails.
    m_office.execute(u"create trigger TRG_LGD_TEST_REFUSE for T_LGMOVES active before insert position 9 as "
                     "begin if (new.LM_NOTES = 'REFUSE') then exception E_LGD_TEST_REFUSE; end"_s);
    // The right to raise the exception is given to the trigger itself, so it does not depend on
    // the user whose insert fires it.
    m_office.execute(u"grant usage on exception E_LGD_TEST_REFUSE to trigger TRG_LGD_TEST_REFUSE"_s);
    m_other = std::make_unique<TTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-DEMO"_s);
    QVERIFY(m_desk->open(1200, 800));
}

void TestBaseLGDocF::cleanupTestCase()
{
    // The desk still talks to the server through the proxy, so the proxy is the last to go.
    m_desk.reset();
    m_other.reset();
    m_proxy.reset();
}

void TestBaseLGDocF::init()
{
    m_office.execute(u"delete from T_LGDOCS"_s);
    // Moves tied to a ledger document or line are removed; demo moves with zeros in both columns
    // stay for the tests that need the case data.
    m_office.execute(u"delete from T_ECONOM where EN_INT1 <> 0 or EN_LG <> 0"_s);
    // Takes back what single tests change in the current period: the description, the end date and
    // the lock.
    m_office.execute(u"update T_LGPERIODS set LGP_DESCR = 'Χρήση 2026', LGP_ENDDATE = null, LGP_LOCKED = '-' "
                     "where LGP_ID = 2"_s);
    m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '-' where LGP_ID = 1"_s);
    Init_GlWindArray();
    m_desk->makeCurrent();
    // Must follow the updates above, because the client works from its own copy of the periods.
    reloadPeriods();
    // Tests overwrite these values: one zeroes the previous period, others the current period, the
    // VAT account or the percentage. They are therefore set anew each time and not just once at
    // the start.
    TVell_LGInfo &ledger = *m_desk->info.LG_Info;
    ledger.LG_Prev_Period = lgdPrevPeriod;
    ledger.LG_Curr_Period = lgdCurrPeriod;
    ledger.Vat_Update_Account = lgdVatAccount;
    ledger.Vat_PC_ForCalc = 24;
    // Leaves the user log at its defaults; the logging test switches on what it needs.
    m_desk->info.UserLogInfo = TUserLog_Info();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Comes last, so that a test's record starts without the requests made here.
    m_proxy->clear();
}

// Every card a test opened closes unasked, so that no lock outlives it.
void TestBaseLGDocF::cleanup()
{
    TOxalArrayOfForm cards;
    Get_OpenWindowsByKind(TLGDocTestCard::WindowKind, cards);
    for (TOxalFormF *card : cards) {
        card->immed_exit = true;
        card->CloseWindow();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The recorder is kept until the cards are closed, so that a message raised while closing is
    // still caught by it.
    m_messages.reset();
}

// The ID -1 asks the card for a new document instead of a stored one.
TLGDocTestCard *TestBaseLGDocF::openNew(int kind)
{
    return TLGDocTestCard::open(kind, -1);
}

TLGDocTestCard *TestBaseLGDocF::openStored(int kind, int id)
{
    return TLGDocTestCard::open(kind, id);
}

// Writes the row past the card and its checks, so that kinds the card refuses to edit can be
// prepared too. The date is 2025-06-01 even for a document of period 2; tests using it rely on
// LD_PERIOD, not on the date.
int TestBaseLGDocF::storedDocument(int kind, int period, int userIns, int userUpd)
{
    const int doc = ++m_nextDoc;
    m_office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD) "
                     "values (?, '2025-06-01', 'Αποθηκευμένη', ?, ?, ?, ?)"_s,
                     {doc, kind, period, userIns, userUpd});
    return doc;
}

// Clicks the toolbar's real button rather than triggering the action, so the button's presence on
// the toolbar is tested as well.
void TestBaseLGDocF::clickDelete(TLGDocTestCard *card)
{
    QWidget *button = card->LGDocToolBar->widgetForAction(card->DoDeleteL);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// True when the server deleted the document at the client's own request.
bool TestBaseLGDocF::deletedByTheClient(int doc)
{
    // The query belongs to the caller of NewQuery(), hence the unique_ptr that frees it on both
    // returns.
    TOxalKbmClientQuery *query = m_desk->client.dm.NewQuery();
    const std::unique_ptr<TOxalKbmClientQuery> owned(query);
    query->setSQL(u"delete from T_LGDOCS where LD_ID = %1"_s.arg(doc));
    try {
        query->ExecSQL();
    } catch (const EOxalServerError &) {
        return false;
    }
    return true;
}

// Amounts go in as text, so the server converts the decimals and no binary fraction comes between.
int TestBaseLGDocF::storedLine(int doc, int account, const QString &debit, const QString &credit)
{
    const int line = ++m_nextDoc;
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT) values (?, ?, ?, ?, ?)"_s,
                     {line, doc, account, debit, credit});
    return line;
}

int TestBaseLGDocF::caseID(const QString &code)
{
    return count(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {code});
}

// Reads the first column of the first row as an integer, whatever the query selects, so it serves
// for single values as well as for counts. No row gives -1, which is how caseID() and userID()
// report something not found; a null reads as 0.
int TestBaseLGDocF::count(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.at(0).at(0).toInt();
}

int TestBaseLGDocF::userID(const QString &login)
{
    // The login is stored in capitals, so "demo" is looked up as "DEMO".
    return count(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)});
}

// Brings the client's copy of the periods in line with the table. Tests that want the client to go
// on with an outdated copy leave this call out.
void TestBaseLGDocF::reloadPeriods()
{
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
}

void TestBaseLGDocF::vatOfGross_data()
{
    // Amounts are whole cents, and the VAT is the part contained in the gross: gross * percent /
    // (100 + percent).
    QTest::addColumn<qint64>("gross");
    QTest::addColumn<double>("percent");
    QTest::addColumn<qint64>("vat");
    // 12300 * 23 / 123 is exactly 2300.
    QTest::newRow("credit 123.00 at 23") << qint64(12300) << 23.0 << qint64(2300);
    // 5000 * 24 / 124 is 967.74, which rounds to 968.
    QTest::newRow("debit 50.00 at 24") << qint64(5000) << 24.0 << qint64(968);
    QTest::newRow("half cent goes up") << qint64(62) << 24.0 << qint64(12); // 11.9999
    // The mirror of the debit of 50.00: -967.74 becomes -968, so a reversed amount cancels the
    // original to the cent.
    QTest::newRow("negative rounds away from zero") << qint64(-5000) << 24.0 << qint64(-968);
    QTest::newRow("a fraction of a percent") << qint64(10650) << 6.5 << qint64(650);
    QTest::newRow("nothing") << qint64(0) << 24.0 << qint64(0);
    // Multiplied by 24 the gross passes 2^53, beyond which a double no longer holds every whole
    // number. The exact quotient is 193548387096774, so a lost cent would show.
    QTest::newRow("large amounts stay exact") << qint64(999999999999999) << 24.0 << qint64(193548387096774);
}

void TestBaseLGDocF::vatOfGross()
{
    QFETCH(qint64, gross);
    QFETCH(double, percent);
    QFETCH(qint64, vat);
    QCOMPARE(Vell_VatOfGross(gross, percent), vat);
}

// Each line is written as "debit/credit". A result of 1 lets the document through and 0 refuses
// it; an empty message means that no box may appear. Several rows break more than one rule at once
// and so fix the order in which the rules are checked.
void TestBaseLGDocF::linesAreChecked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("lines"); // "debit/credit"
    QTest::addColumn<bool>("vatAccountCleared");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    const QString pass;
    const QString both = u"Κάθε Λογαριασμός μπορεί ΜΟΝΟ να χρεώνεται ή μόνο να πιστώνεται"_s;
    const QString many = u"Μόνο ή χρέωση ή η πίστωση μπορεί να έχει άνω του ενός Λογαριασμούς!"_s;
    const QString zero = u"Πρόβλημα στα Ποσά!"_s;
    const QString onlyDebit = u"Επιτρέπονται μόνο κινήσεις Χρέωσης!"_s;
    const QString onlyCredit = u"Επιτρέπονται μόνο κινήσεις Πίστωσης!"_s;
    const QString noVat = u"Δεν έχει καθορισθεί ο Λογ/σμός ΦΠΑ π/Απόδοση!<br>(Καθορίστε τον μέσω των Ρυθμίσεων "
                          "Λογιστικής<br>στο μενού Επεκτάσεις)"_s;
    QTest::newRow("debit and credit of 100") << 9101 << QStringList{u"100/0"_s, u"0/100"_s} << false << 1 << pass;
    // These lines also have several accounts on both sides, totals that differ and a line of
    // nothing. The message about 5/5 must still win, although that line is not the first.
    QTest::newRow("a line with both before any other")
        << 9101 << QStringList{u"100/0"_s, u"0/100"_s, u"100/0"_s, u"0/50"_s, u"5/5"_s, u"0/0"_s} << false << 0 << both;
    // The totals agree at 100, so the refusal can only come from having two accounts on each side.
    // In the next case one side has a single account, and that passes.
    QTest::newRow("two debits and two credits")
        << 9101 << QStringList{u"50/0"_s, u"50/0"_s, u"0/50"_s, u"0/50"_s} << false << 0 << many;
    QTest::newRow("two debits and one credit")
        << 9101 << QStringList{u"60/0"_s, u"40/0"_s, u"0/100"_s} << false << 1 << pass;
    QTest::newRow("a line of nothing") << 9101 << QStringList{u"100/0"_s, u"0/100"_s, u"0/0"_s} << false << 0 << zero;
    QTest::newRow("1011 with a credit") << 1011 << QStringList{u"100/0"_s, u"0/100"_s} << false << 0 << onlyDebit;
    QTest::newRow("1012 with a debit") << 1012 << QStringList{u"0/100"_s, u"100/0"_s} << false << 0 << onlyCredit;
    QTest::newRow("1013 with a credit") << 1013 << QStringList{u"0/50"_s} << false << 0 << onlyDebit;
    QTest::newRow("1014 with a debit") << 1014 << QStringList{u"50/0"_s} << false << 0 << onlyCredit;
    // The debits add up to 130 with no credit against them, so this kind is exempt from the
    // balance that 9101 needs.
    QTest::newRow("1011 need not balance") << 1011 << QStringList{u"100/0"_s, u"30/0"_s} << false << 1 << pass;
    // The amounts appear with three decimals and a comma, as the Greek locale set in
    // initTestCase() writes them.
    QTest::newRow("9101 off by two cents")
        << 9101 << QStringList{u"100.00/0"_s, u"0/99.98"_s} << false << 0
        << u"Διαφορετική Χρέωση (100,000) και Πίστωση (99,980)!"_s;
    // A difference of 0.005 passes while the 0.02 of the case above does not.
    QTest::newRow("9101 with a typed half cent") << 9101 << QStringList{u"100.00/0"_s, u"0/99.995"_s} << false << 1
                                                 << pass;
    QTest::newRow("negative amounts keep their sides")
        << 9101 << QStringList{u"-100/0"_s, u"0/-100"_s} << false << 1 << pass;
    // A check for amounts above zero would overlook -20; the side counts as used as soon as its
    // amount is not zero.
    QTest::newRow("a negative credit is a credit") << 1011 << QStringList{u"0/-20"_s} << false << 0 << onlyDebit;
    // The second line is 0/0, yet the missing VAT account is what gets reported, so that check
    // comes before the one for empty amounts.
    QTest::newRow("VAT account cleared after opening")
        << 1013 << QStringList{u"50/0"_s, u"0/0"_s} << true << 0 << noVat;
    // A document without lines is refused silently: the result is 0 and no box is shown.
    QTest::newRow("no line") << 9101 << QStringList{} << false << 0 << pass;
}

void TestBaseLGDocF::linesAreChecked()
{
    QFETCH(int, kind);
    QFETCH(QStringList, lines);
    QFETCH(bool, vatAccountCleared);
    QFETCH(int, result);
    QFETCH(QString, message);
    TLGDocTestCard *card = openNew(kind);
    QVERIFY(card);
    int account = lgdCash;
    // Accounts count up from lgdCash, so each line has a different one: three lines use accounts
    // 1, 2 and 3.
    for (const QString &line : lines)
        card->addLine(account++, line.section(u'/', 0, 0), line.section(u'/', 1, 1));
    // Done after opening, because the case is about a setting that disappears while the card is
    // already on screen.
    if (vatAccountCleared)
        m_desk->info.LG_Info->Vat_Update_Account = 0;
    card->RDQ->first();
    // The check has to look at all the lines, and the user must find the same line current
    // afterwards.
    const TOxalBookmark current = card->RDQ->bookmark();
    QCOMPARE(card->Tsek_LGVar(), result);
    QVERIFY(card->RDQ->bookmark() == current);
    if (message.isEmpty()) {
        QCOMPARE(m_messages->count(), 0);
    } else {
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->last().text, message);
        QCOMPARE(m_messages->last().kind, int(mkWarning));
        QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    }
}

void TestBaseLGDocF::hiddenVatLineIsWrittenAndHidden_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("vatDebit");
    QTest::addColumn<QString>("vatCredit");
    // The VAT falls on the side of the visible line: 123.00 at 23 percent holds 23.00 of credit,
    // and 50.00 at 24 percent holds 9.68 of debit.
    QTest::newRow("1014 credit 123.00 at 23") << 1014 << u"0"_s << u"123.00"_s << 23.0 << u"0.00"_s << u"23.00"_s;
    QTest::newRow("1013 debit 50.00 at 24") << 1013 << u"50.00"_s << u"0"_s << 24.0 << u"9.68"_s << u"0.00"_s;
}

void TestBaseLGDocF::hiddenVatLineIsWrittenAndHidden()
{
    QFETCH(int, kind);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(double, percent);
    QFETCH(QString, vatDebit);
    QFETCH(QString, vatCredit);
    // Set before the card opens, replacing the 24 that init() puts there.
    m_desk->info.LG_Info->Vat_PC_ForCalc = percent;
    TLGDocTestCard *card = openNew(kind);
    card->addLine(lgdCustomer, debit, credit);
    QVERIFY(card->Store_LGDoc());
    const int doc = card->rec_id;
    // The amounts are cast to text on the server, so "9.68" is compared digit by digit, with its
    // two decimals.
    const TOxalTableImage vat = m_office.query(u"select cast(LM_DEBIT as varchar(20)), cast(LM_CREDIT as varchar(20)), "
                                               "LM_YPOTH, LM_CURRENCY from T_LGMOVES where LM_DOC = ? and LM_ACCOUNT = ?"_s,
                                               {doc, lgdVatAccount});
    QCOMPARE(vat.rows.size(), 1);
    QCOMPARE(vat.rows.at(0).at(0).toString(), vatDebit);
    QCOMPARE(vat.rows.at(0).at(1).toString(), vatCredit);
    QCOMPARE(vat.rows.at(0).at(2).toInt(), 0);
    QCOMPARE(vat.rows.at(0).at(3).toInt(), 0);
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TLGDocTestCard *read = openStored(kind, doc);
    // Read back, the two stored lines are split: the customer's stays in RDQ, which the user sees,
    // and the VAT line goes to RDQ2. Without the split it would show up as an ordinary line.
    QCOMPARE(read->RDQ->recordCount(), 1);
    QCOMPARE(read->RDQ->fieldByName(u"LM_ACCOUNT"_s).asInteger(), lgdCustomer);
    QCOMPARE(read->RDQ2->recordCount(), 1);
    QCOMPARE(read->RDQ2->fieldByName(u"LM_ACCOUNT"_s).asInteger(), lgdVatAccount);
}

void TestBaseLGDocF::newDocumentStoresInOneWriteBack()
{
    const int caseA = caseID(u"Α-101/2026"_s);
    QVERIFY(caseA > 0);
    TLGDocTestCard *card = openNew(3001);
    // One debit of 100 stands against credits of 60 and 40, so the document balances with several
    // accounts on one side only.
    card->addLine(lgdCustomer, u"100"_s, u"0"_s, u"χρέωση υπόθεσης"_s, caseA);
    card->addLine(lgdBailiff, u"0"_s, u"60"_s, {}, caseA);
    card->addLine(lgdBailiff2, u"0"_s, u"40"_s, {}, caseA);
    card->addMove(caseA, lgdFeeType, u"60"_s);
    card->addMove(caseA, lgdFeeType, u"40"_s);
    // Opening the card and adding lines may have sent requests of their own; from here the record
    // holds just those of the store.
    m_proxy->clear();
    QVERIFY(card->Store_LGDoc());
    // Three requests in all: the new keys, the write-back and the lock that
    // holds the stored document for editing.
    const QList<TOxalRequest> sent = m_proxy->requests();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(0).function, OxalFunction::NewIds);
    // One request draws the keys of all three tables: one document, three lines and two moves.
    // Drawing them row by row would take six.
    QCOMPARE(sent.at(0).args, (QCborArray{QCborArray{QCborArray{u"GEN_LD_ID"_s, 1}, QCborArray{u"GEN_LM_ID"_s, 3},
                                                     QCborArray{u"GEN_ECONOM_ID"_s, 2}}}));
    QCOMPARE(sent.at(1).function, OxalFunction::Resolve);
    QCOMPARE(sent.at(2).function, OxalFunction::RequestLock);
    const int doc = card->rec_id;
    QVERIFY(doc > 0);
    QCOMPARE(card->open_mode, int(TBaseLGDocF::ModeExisting));
    QVERIFY(card->LockWritten);

    const TOxalTableImage lines =
        m_office.query(u"select LM_ID, LM_ACCOUNT from T_LGMOVES where LM_DOC = ? order by LM_ID"_s, {doc});
    QCOMPARE(lines.rows.size(), 3);
    // The line IDs must be consecutive and follow the order of entry: if the customer's line has
    // 900, the bailiffs' lines have 901 and 902.
    const int first = lines.rows.at(0).at(0).toInt();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines.rows.at(i).at(0).toInt(), first + i);
    QCOMPARE(lines.rows.at(0).at(1).toInt(), lgdCustomer);
    QCOMPARE(lines.rows.at(1).at(1).toInt(), lgdBailiff);
    QCOMPARE(lines.rows.at(2).at(1).toInt(), lgdBailiff2);
    const TOxalTableImage moves = m_office.query(
        u"select EN_INT1, EN_INT2, EN_INT3, EN_INT4, EN_THREAD, EN_LG from T_ECONOM where EN_INT1 = ? order by EN_ID"_s,
        {doc});
    QCOMPARE(moves.rows.size(), 2);
    // A move points to its document through EN_INT1 alone; the other link columns, EN_LG included,
    // stay zero.
    for (const QList<QVariant> &move : moves.rows)
        QCOMPARE(move, (QList<QVariant>{doc, 0, 0, 0, 0, 0}));
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The second opening is measured on its own: lines, moves and case data must all arrive with a
    // single MultiSql request.
    m_proxy->clear();
    TLGDocTestCard *read = openStored(3001, doc);
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QCOMPARE(m_proxy->requests().size(), 1);
    QCOMPARE(read->RDQ->recordCount(), 3);
    QCOMPARE(read->RECQ->recordCount(), 2);
    QCOMPARE(read->EcoMT->recordCount(), 2);
    QCOMPARE(read->Yp_ID, caseA);
    QCOMPARE(read->yp_arc1, u"Α-101/2026"_s);
    QVERIFY(!read->cust_name.trimmed().isEmpty());
    // A first reading leaves filled at 1; the reload test sees it go to 2. Filling the card must
    // not mark it as changed either.
    QCOMPARE(read->filled, 1);
    QVERIFY(!read->is_changed);
}

void TestBaseLGDocF::failedLineIDsWriteNothing()
{
    // A step of 0 reads the generator without moving it.
    const int saved = count(u"select gen_id(GEN_LM_ID, 0) from RDB$DATABASE"_s);
    TLGDocTestCard *card = openNew(9101);
    card->addLine(lgdCash, u"100"_s, u"0"_s);
    card->addLine(lgdCustomer, u"0"_s, u"100"_s);
    // The next ID no longer fits a key.
    m_office.execute(u"set generator GEN_LM_ID to 2147483647"_s);
    QVERIFY(!card->Store_LGDoc());
    // Put back for the second attempt below and for the tests after this one. Generators stand
    // outside transactions, so nothing else would undo the change.
    m_office.execute(u"set generator GEN_LM_ID to %1"_s.arg(saved));
    QCOMPARE(m_messages->last().text, u"Σφάλμα στο Νέο ID: GEN_LM_ID"_s);
    QCOMPARE(count(u"select count(*) from T_LGDOCS"_s), 0);
    QCOMPARE(count(u"select count(*) from T_LGMOVES"_s), 0);
    QVERIFY(card->is_changed);
    QCOMPARE(card->open_mode, int(TBaseLGDocF::ModeNew));
    card->RDQ->first();
    // New lines carry negative provisional IDs until a store succeeds. They must still be there
    // after the failure, or the second attempt would mix drawn and provisional keys.
    QVERIFY(card->RDQ->fieldByName(u"LM_ID"_s).asInteger() < 0);

    // The same card stores without anything being typed again.
    QVERIFY(card->Store_LGDoc());
    QCOMPARE(count(u"select count(*) from T_LGDOCS"_s), 1);
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC = ?"_s, {card->rec_id}), 2);
}

void TestBaseLGDocF::refusedWriteBackStoresOnceWhenRepeated()
{
    TLGDocTestCard *card = openNew(9101);
    // The note sets off the trigger made in initTestCase(). Its failure must take back the whole
    // write-back, including the document and the other line.
    card->addLine(lgdCash, u"100"_s, u"0"_s, u"REFUSE"_s);
    card->addLine(lgdCustomer, u"0"_s, u"100"_s);
    QVERIFY(!card->Store_LGDoc());
    QCOMPARE(count(u"select count(*) from T_LGDOCS"_s), 0);
    QCOMPARE(count(u"select count(*) from T_LGMOVES"_s), 0);
    QVERIFY(card->is_changed);
    QCOMPARE(card->open_mode, int(TBaseLGDocF::ModeNew));
    // The ID drawn for the failed attempt. The repeated store draws a new one, so rec_id must
    // differ from it and be the only document in the table.
    const int firstTry = card->NewWritten_ID;

    card->RDQ->first();
    card->RDQ->edit();
    card->RDQ->fieldByName(u"LM_NOTES"_s).setString(u"ταμείο"_s);
    card->RDQ->post();
    QVERIFY(card->Store_LGDoc());
    QVERIFY(card->rec_id != firstTry);
    QCOMPARE(count(u"select count(*) from T_LGDOCS"_s), 1);
    QCOMPARE(count(u"select LD_ID from T_LGDOCS"_s), card->rec_id);
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC = ?"_s, {card->rec_id}), 2);
}

// The move search compares the notes' upper-case copy.
void TestBaseLGDocF::notesKeepTheirSearchCopy()
{
    TLGDocTestCard *card = openNew(9101);
    card->addLine(lgdCash, u"100"_s, u"0"_s, u"ταμείο"_s);
    card->addLine(lgdCustomer, u"0"_s, u"100"_s);
    QVERIFY(card->Store_LGDoc());
    // Asks the server afresh at each call, with the rec_id the card has at that moment. A missing
    // row gives an empty text, which fails the comparison.
    const auto folded = [this, card] {
        return m_office.query(u"select LM_UNOTES from T_LGMOVES where LM_DOC = ? and LM_ACCOUNT = ?"_s,
                              {card->rec_id, lgdCash}).rows.value(0).value(0).toString();
    };
    // The copy loses its accents as well as its small letters: "ταμείο" becomes "ΤΑΜΕΙΟ".
    QCOMPARE(folded(), u"ΤΑΜΕΙΟ"_s);
    card->RDQ->first();
    card->RDQ->edit();
    card->RDQ->fieldByName(u"LM_NOTES"_s).setString(u"κλειστό"_s);
    card->RDQ->post();
    // This store updates an existing line, where the first inserted one; the copy has to follow in
    // both cases.
    QVERIFY(card->Store_LGDoc());
    QCOMPARE(folded(), u"ΚΛΕΙΣΤΟ"_s);
}

void TestBaseLGDocF::dateLimits_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("current");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("accepted");
    const QString plain = u"Χρήση 2026"_s;
    const QString marked = u"Χρήση 2026 (NOCHECK)"_s;
    const QString leading = u"(NOCHECK) Χρήση 2026"_s;
    // The period has no end date, so a new document may be dated up to the end of the year in
    // which the period starts, 2026-12-31.
    QTest::newRow("last day of the year") << plain << lgdCurrPeriod << QDate(2026, 12, 31) << true;
    QTest::newRow("after the year") << plain << lgdCurrPeriod << QDate(2027, 1, 1) << false;
    QTest::newRow("before the start") << plain << lgdCurrPeriod << QDate(2025, 12, 31) << false;
    // With the marker the limit moves seven years on, from 2026 to the last day of 2033; the next
    // day is refused.
    QTest::newRow("marked: seventh year on") << marked << lgdCurrPeriod << QDate(2033, 12, 31) << true;
    QTest::newRow("marked: after the seventh") << marked << lgdCurrPeriod << QDate(2034, 1, 1) << false;
    // A marker at the very start of the description is not honoured, so the limits are those of
    // the plain case.
    QTest::newRow("marker first: the year only") << leading << lgdCurrPeriod << QDate(2027, 1, 1) << false;
    QTest::newRow("marker first: in the year") << leading << lgdCurrPeriod << QDate(2026, 6, 1) << true;
    QTest::newRow("no current period") << plain << 0 << QDate(2026, 6, 1) << false;
    QTest::newRow("no date") << plain << lgdCurrPeriod << QDate() << false;
}

void TestBaseLGDocF::dateLimits()
{
    QFETCH(QString, description);
    QFETCH(int, current);
    QFETCH(QDate, date);
    QFETCH(bool, accepted);
    m_office.execute(u"update T_LGPERIODS set LGP_DESCR = ? where LGP_ID = 2"_s, {description});
    // The client's periods and the current period are both set before the card opens, since the
    // card works out its limits from them.
    reloadPeriods();
    m_desk->info.LG_Info->LG_Curr_Period = current;
    TLGDocTestCard *card = openNew(1011);
    QCOMPARE(card->Tsek_DocDate(date), accepted);
    // A missing date has a message of its own; all the other refusals speak of the period's
    // limits.
    if (!accepted)
        QCOMPARE(m_messages->last().text, date.isValid() ? lgdOutOfPeriod : u"Μη Ορισθείσα Ημερομηνία"_s);
}

// A stored document of the current period, which has an end date but no
// marker, may take any date up to that end; a new one stops at the year's.
void TestBaseLGDocF::lockedPreviousPeriodIsNotChosen()
{
    m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = 1"_s);
    m_office.execute(u"update T_LGPERIODS set LGP_ENDDATE = '2028-06-30' where LGP_ID = 2"_s);
    reloadPeriods();
    TLGDocTestCard *card = openNew(1011);
    // Entry 1 of DateLimits is the previous period. It is listed even when locked, but choosing it
    // is refused.
    QCOMPARE(card->DateLimits[1].Descr, u"Χρήση 2025"_s);
    QVERIFY(card->DateLimits[1].Locked);
    QVERIFY(!card->Choose_Period(1));
    QCOMPARE(m_messages->last().text, u"Η προηγούμενη περίοδος έχει οριστικοποιηθεί!"_s);
    // The refused choice leaves the current period in use. For a new document its limit is the end
    // of 2026, although the period itself now runs to 2028-06-30.
    QCOMPARE(card->UseDateLimits.PID, lgdCurrPeriod);
    QCOMPARE(card->UseDateLimits.MaxDate, QDate(2026, 12, 31));
    QCOMPARE(TBaseLGDocF::PeriodChoiceColor(1), QColor(Qt::red));
    QCOMPARE(TBaseLGDocF::PeriodChoiceColor(0), QColor(Qt::darkGreen));

    // With no previous period, entry 1 is a placeholder with dashes and ID 0 instead of being left
    // out.
    m_desk->info.LG_Info->LG_Prev_Period = 0;
    TLGDocTestCard *alone = openNew(1011);
    QCOMPARE(alone->DateLimits[1].Descr, u"----"_s);
    QCOMPARE(alone->DateLimits[1].PID, 0);
    QCOMPARE(alone->DateLimits[1].MinDate, QDate(1899, 12, 31));

    const int doc = storedDocument(1011, lgdCurrPeriod);
    TLGDocTestCard *stored = openStored(1011, doc);
    // A stored document is held to the period's own end date: 30 June 2028 is accepted and 1 July
    // is not.
    QVERIFY(stored->Tsek_DocDate(QDate(2028, 6, 30)));
    QVERIFY(!stored->Tsek_DocDate(QDate(2028, 7, 1)));
}

void TestBaseLGDocF::editRefusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lockedPeriod");
    QTest::addColumn<QString>("message");
    // The two transfers are refused by their kind, with the period open; kind 1011 is refused only
    // because its period is locked.
    QTest::newRow("opening transfer") << 1002 << false << lgdTransferRefusal;
    QTest::newRow("closing transfer") << 1003 << false << lgdTransferRefusal;
    QTest::newRow("locked period")
        << 1011 << true << u"Το παραστατικό δε μπορεί να μεταβληθεί γιατί ανήκει σε οριστικοποιημένη περίοδο!"_s;
}

void TestBaseLGDocF::editRefusals()
{
    QFETCH(int, kind);
    QFETCH(bool, lockedPeriod);
    QFETCH(QString, message);
    if (lockedPeriod) {
        // Locked before the card opens and reloaded, so the card already knows of the lock when
        // editing is asked for.
        m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = 1"_s);
        reloadPeriods();
    }
    TLGDocTestCard *card = openStored(kind, storedDocument(kind, lgdPrevPeriod));
    card->DoEnterEditL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(!card->LockWritten);
    QVERIFY(card->locked);
    QVERIFY(!card->Can_Do_Edit);
    // The first refusal is remembered in Can_Do_Edit, so a second try is refused without another
    // box and the count stays at 1.
    card->DoEnterEditL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(!card->LockWritten);
}

void TestBaseLGDocF::lockHeldElsewhereRefusesEdit()
{
    const int doc = storedDocument(1011, lgdCurrPeriod);
    // A return of 1 means the other client now holds the lock on this document.
    QCOMPARE(m_other->client.dm.Lock_OneRec(TBaseLGDocF::LedgerDocsTable, doc, u"Πράξη"_s), 1);
    m_desk->makeCurrent();
    TLGDocTestCard *card = openStored(1011, doc);
    // The holder's window is modal and would block the trigger below, so the step that closes it
    // must be waiting beforehand.
    TTestModalStep<TOxalOneLockF> holder([](TOxalOneLockF &shown) { shown.CloseWindow(); });
    card->DoEnterEditL->trigger();
    QTRY_VERIFY(holder.seen);
    QVERIFY(!card->LockWritten);
    QVERIFY(card->locked);
    // Unlike the refusals by kind or period, this one may pass, so Can_Do_Edit stays true and the
    // same card can try again once the lock is released.
    QVERIFY(card->Can_Do_Edit);
    QCOMPARE(m_other->client.dm.Release_OneLock(TBaseLGDocF::LedgerDocsTable, doc), 1);
    m_desk->makeCurrent();
    card->DoEnterEditL->trigger();
    QVERIFY(card->LockWritten);
    QVERIFY(!card->locked);
}

void TestBaseLGDocF::deleteTakesLinesAndMoves()
{
    const int caseA = caseID(u"Α-101/2026"_s);
    const int doc = storedDocument(3001, lgdCurrPeriod);
    storedLine(doc, lgdCustomer, u"100"_s, u"0"_s);
    const int line = storedLine(doc, lgdBailiff, u"0"_s, u"100"_s);
    const QString move = u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_INT1, EN_LG, EN_DEBIT, EN_CREDIT) "
                         "values (gen_id(GEN_ECONOM_ID, 1), 43, ?, ?, ?, 10, 0)"_s;
    // The two moves differ in how they are tied. The first names the document in EN_INT1 and must
    // go with it; the second names only a line in EN_LG and must survive with that link set to 0.
    m_office.execute(move, {caseA, doc, 0});
    m_office.execute(move, {caseA, 0, line}); // another document's move that names the line
    // The highest ID is that of the move just inserted, since the generator counts upwards.
    const int marked = count(u"select max(EN_ID) from T_ECONOM"_s);
    // A secretary who may delete ledger documents but no case moves.
    m_office.execute(u"update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_DELETE = 1 where RSE_SEL_ID = 26 "
                     "and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία')"_s);
    // Makes sure of the premise: if the role could delete case moves itself, the test would not
    // show that they go without that right.
    QCOMPARE(count(u"select RSE_I_DELETE from T_ROLE_SELECTIONS join T_ROLES on ROLE_ID = RSE_ROLE_ID "
                   "where ROLE_NAME = 'Γραμματεία' and RSE_SEL_ID = 9"_s),
             0);
    {
        // A second desk with the secretary's rights, limited to this block so that it is gone
        // before the main desk is made current again.
        TTestWindowDesk sofia(m_office);
        QVERIFY(sofia.open(1200, 800));
        *sofia.info.LG_Info = *m_desk->info.LG_Info;
        // QPointer turns null when the card is destroyed, which is how the test sees that a
        // successful delete closed it.
        const QPointer<TLGDocTestCard> card = openStored(3001, doc);
        m_messages->queueAnswer(1); // "&Ναί"
        card->DoDeleteL->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_messages->last().text, u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s);
        QVERIFY(!card);
    }
    m_desk->makeCurrent();
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID = ?"_s, {doc}), 0);
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC = ?"_s, {doc}), 0);
    QCOMPARE(count(u"select count(*) from T_ECONOM where EN_INT1 = ?"_s, {doc}), 0);
    QCOMPARE(count(u"select EN_LG from T_ECONOM where EN_ID = ?"_s, {marked}), 0);
    // init() does not touch the role's rights, so they are set back here.
    m_office.execute(u"update T_ROLE_SELECTIONS set RSE_I_QUERY = 0, RSE_I_DELETE = 0 where RSE_SEL_ID = 26 "
                     "and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία')"_s);
}

void TestBaseLGDocF::newDocumentIsNotDeleted()
{
    const QPointer<TLGDocTestCard> card = openNew(1011);
    card->DoDeleteL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A single message means that the user was told straight away and not first asked to confirm.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχει νόημα η Διαγραφή Νέας Εγγραφής"_s);
    QVERIFY(card);
}

// The documents the edit refuses, with the same refusals.
void TestBaseLGDocF::closedDocumentsAreNotDeleted_data()
{
    editRefusals_data();
}

// The card refuses before it asks the server, with the edit's own refusal,
// and stays open on the document.
void TestBaseLGDocF::closedDocumentsAreNotDeleted()
{
    QFETCH(int, kind);
    QFETCH(bool, lockedPeriod);
    QFETCH(QString, message);
    if (lockedPeriod) {
        m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = 1"_s);
        reloadPeriods();
    }
    const int doc = storedDocument(kind, lgdPrevPeriod);
    storedLine(doc, lgdCash, u"100"_s, u"0"_s);
    const QPointer<TLGDocTestCard> card = openStored(kind, doc);
    m_messages->queueAnswer(1); // "&Ναί"
    // Cleared after the opening, so that the check for QueryExecute below covers the delete alone.
    m_proxy->clear();
    clickDelete(card);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first message is the question that was answered with yes, the second the refusal.
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(card);
    QVERIFY(!card->LockWritten);
    QVERIFY(m_proxy->requests(OxalFunction::QueryExecute).isEmpty());
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID = ?"_s, {doc}), 1);
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC = ?"_s, {doc}), 1);
}

void TestBaseLGDocF::databaseRefusesDeletingClosedDocuments_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lockedPeriod");
    QTest::addColumn<bool>("refused");
    QTest::newRow("opening transfer") << 1002 << false << true;
    QTest::newRow("closing transfer") << 1003 << false << true;
    QTest::newRow("locked period") << 1011 << true << true;
    // The counterpart of the case above: the same kind in an open period is deleted, so it is the
    // lock that makes the difference.
    QTest::newRow("open period") << 1011 << false << false;
}

// Another client, or a card whose period was locked after it opened, asks
// the server itself.
void TestBaseLGDocF::databaseRefusesDeletingClosedDocuments()
{
    QFETCH(int, kind);
    QFETCH(bool, lockedPeriod);
    QFETCH(bool, refused);
    // The client's periods are not reloaded: the delete goes straight to the server, which has to
    // decide by its own data.
    if (lockedPeriod)
        m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = 1"_s);
    const int doc = storedDocument(kind, lgdPrevPeriod);
    storedLine(doc, lgdCash, u"100"_s, u"0"_s);
    QCOMPARE(deletedByTheClient(doc), !refused);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID = ?"_s, {doc}), refused ? 1 : 0);
    // The lines share the document's fate: they stay with a refused delete and go with one that
    // succeeds.
    QCOMPARE(count(u"select count(*) from T_LGMOVES where LM_DOC = ?"_s, {doc}), refused ? 1 : 0);
}

void TestBaseLGDocF::periodLockedWhileOpenKeepsTheDocument()
{
    const int doc = storedDocument(1011, lgdPrevPeriod);
    const QPointer<TLGDocTestCard> card = openStored(1011, doc);
    // The lock is set behind the card's back and not reloaded, so the card's own check lets the
    // delete through and the server refuses it. The answer must then carry the server's reason.
    m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = 1"_s);
    m_messages->queueAnswer(1); // "&Ναί"
    clickDelete(card);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Message 0 is the confirmation and message 1 the failure; more may follow, so the second is
    // picked by its position and not as the last.
    QVERIFY(m_messages->count() >= 2);
    QCOMPARE(m_messages->messages().at(1).text,
             u"Η διαγραφή της Εγγραφής απέτυχε!<br>Το παραστατικό δε μπορεί να μεταβληθεί γιατί ανήκει σε "
             "οριστικοποιημένη περίοδο!"_s);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID = ?"_s, {doc}), 1);
}

// The carry rebuilds its own documents, also those of a period since locked.
void TestBaseLGDocF::carryRebuildsOverALockedPeriod()
{
    const int closing = storedDocument(1003, lgdPrevPeriod);
    const int opening = storedDocument(1002, lgdCurrPeriod);
    // Locked after the two documents are stored. The same client may not delete such documents
    // directly, as the test above shows, but the procedure it runs here may.
    m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = 1"_s);
    m_office.execute(u"update T_VARKODS set INT1 = ?, INT2 = ? where ID = 201"_s, {lgdPrevPeriod, lgdCurrPeriod});
    TOxalKbmClientQuery *query = m_desk->client.dm.NewQuery();
    const std::unique_ptr<TOxalKbmClientQuery> owned(query);
    query->setSQL(u"execute procedure PR_RECALC_BALANCES(1)"_s);
    query->ExecSQL();
    // Only the old IDs are looked for, so documents the procedure might write under new ones do
    // not matter.
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID in (?, ?)"_s, {closing, opening}), 0);
}

void TestBaseLGDocF::openAndStoreAreLogged()
{
    // init() leaves the log at its defaults, so both flags are set before the card opens.
    m_desk->info.UserLogInfo.User_DbLog_Enabled = true;
    m_desk->info.UserLogInfo.Last_LGDocsLog = true;
    const int doc = storedDocument(1011, lgdCurrPeriod);
    storedLine(doc, lgdCash, u"30"_s, u"0"_s);
    const int demo = userID(u"demo"_s);
    const QString logged = u"select count(*) from T_LAST_ACCESSED where LASTACC_USER = ? and LASTACC_TABLE = 26 "
                           "and LASTACC_REC = ? and LASTACC_UPDATED = ?"_s;
    TLGDocTestCard *card = openStored(1011, doc);
    // The entry may be written after the opening has returned, so the count is retried.
    // LASTACC_UPDATED is 0 for a document opened and 1 for one stored.
    QTRY_COMPARE(count(logged, {demo, doc, 0}), 1);
    card->DoEnterEditL->trigger();
    QVERIFY(card->LockWritten);
    card->RDQ->first();
    card->RDQ->edit();
    card->RDQ->fieldByName(u"LM_DEBIT"_s).setString(u"35"_s);
    card->RDQ->post();
    QVERIFY(card->Store_LGDoc());
    QCOMPARE(count(u"select cast(LM_DEBIT as integer) from T_LGMOVES where LM_DOC = ?"_s, {doc}), 35);
    card->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(count(logged, {demo, doc, 1}), 1);
    // Closing the card must also remove the lock that editing took.
    QCOMPARE(count(u"select count(*) from T_LOCK_RECS where LCK_ROWID = ?"_s, {doc}), 0);
}

void TestBaseLGDocF::reloadAsksBeforeLosingChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("debit");
    // Answer 1 is yes and drops the typed 45 for the stored 30.00; answer 2 is no and keeps 45.00.
    QTest::newRow("yes reads the stored line again") << 1 << u"30.00"_s;
    QTest::newRow("no keeps the change") << 2 << u"45.00"_s;
}

void TestBaseLGDocF::reloadAsksBeforeLosingChanges()
{
    QFETCH(int, answer);
    QFETCH(QString, debit);
    const int doc = storedDocument(1011, lgdCurrPeriod);
    storedLine(doc, lgdCash, u"30"_s, u"0"_s);
    TLGDocTestCard *card = openStored(1011, doc);
    card->RDQ->first();
    card->RDQ->edit();
    card->RDQ->fieldByName(u"LM_DEBIT"_s).setString(u"45"_s);
    card->RDQ->post();
    // The line was changed through the dataset and not through an editor, so the card is told of
    // the edit by hand.
    card->Field_Edited(nullptr);
    QVERIFY(card->is_changed);
    m_messages->queueAnswer(answer);
    card->DoRefreshL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Πιθανώς έχετε προβεί σε αλλαγές της κάρτας.\rΑν την ενημερώσετε εκ νέου απο τη "
                                      "βάση οι αλλαγές θα χαθούν!\rΘέλετε την ανανέωση;"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"&Ναί"_s, u"Όχ&ι"_s}));
    card->RDQ->first();
    QCOMPARE(card->RDQ->fieldByName(u"LM_DEBIT"_s).asString(), debit);
    QCOMPARE(card->is_changed, answer == 2);
    // The counter tells a real second reading, which makes it 2, from a refusal that leaves it at
    // 1.
    QCOMPARE(card->filled, answer == 1 ? 2 : 1);
}

// The server no longer holds the card's lock (its row went): closing says so.
void TestBaseLGDocF::lockLostWhileOpenIsReported()
{
    const int doc = storedDocument(1011, lgdCurrPeriod);
    TLGDocTestCard *card = openStored(1011, doc);
    card->DoEnterEditL->trigger();
    QVERIFY(card->LockWritten);
    // Removes the lock's row behind the card's back, while LockWritten still says that the card
    // holds it. The release on closing then finds nothing to delete and must report it.
    m_office.execute(u"delete from T_LOCK_RECS where LCK_ROWID = ?"_s, {doc});
    card->DoExitL->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_messages->last().text, u"Η προστασία εγγραφής δεν διεγράφη!!!"_s);
}

void TestBaseLGDocF::historyNamesBothUsers()
{
    // A document not yet stored has no history, so the box explains that instead of showing an
    // empty one.
    TLGDocTestCard *fresh = openNew(1011);
    fresh->DorecInfoL->trigger();
    QCOMPARE(m_messages->last().text,
             u"Η εγγραφή δεν έχει ακόμη καταχωρηθεί<br>ή έχει καταχωρηθεί αλλά δεν έχει ανανεωθεί απο την βάση!"_s);
    // The inserting and the updating user differ, so the text can hold both full names only if
    // each ID was looked up separately.
    const int doc = storedDocument(1011, lgdCurrPeriod, userID(u"giorgos"_s), userID(u"demo"_s));
    TLGDocTestCard *card = openStored(1011, doc);
    card->DorecInfoL->trigger();
    const QString text = m_messages->last().text;
    QVERIFY2(text.startsWith(u"ID Εγγραφής: %1<hr><br>"_s.arg(doc)), qPrintable(text));
    QVERIFY2(text.contains(u"Γιώργος Αντωνίου"_s), qPrintable(text));
    QVERIFY2(text.contains(u"Ελένη Δημητρίου"_s), qPrintable(text));
    QCOMPARE(m_messages->last().escButton, 0);
}

// Starts the application and runs the slots in the order of their declaration, with init() and
// cleanup() around each test and each of its data rows.
QTEST_MAIN(TestBaseLGDocF)
#include "tst_BaseLGDocF.moc"
