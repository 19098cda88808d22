// The customers' charges carried into the ledger, on the offscreen platform
// against a real server of the test office: the net debit line of each move
// in a new kind 7001 document, the second run that only updates and keeps a
// user's notes, the moves the selection leaves out, the parent type that
// takes its subtypes, the refusals, the current period's limits, the run
// lock between two clients, the line of a locked period left alone, a run
// stopped by the generator, and the posted document opened read-only.

#include <Oxal_Menus.h>
#include <Tavrion_DateTyping.h>
#include <Tavrion_LockHolderWatch.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_CreateCustDebitsF.h>
#include <Vell_GetLgTypeF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_LGDocF.h>
#include <Vell_LGDocOpener.h>
#include <Vell_SetupLedger.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int CdCustomer = 32001;      // has the ledger account CdAccount
constexpr int CdNoAccount = 32002;     // a customer without a ledger account
constexpr int CdSerialCustomer = 32003; // kind 512, shown by its serial number
constexpr int CdBailiffAccounted = 32004; // a customer on a bailiff's account
constexpr int CdCase = 32011;
constexpr int CdCaseNoAccount = 32012;
constexpr int CdCaseNoCustomer = 32013;
constexpr int CdCaseBailiffAccount = 32014;
constexpr int CdAccount = 32101;       // under "Πελάτες"
constexpr int CdCustomersRoot = 2;     // "Πελάτες"
constexpr int CdBailiffsRoot = 8;      // "Δικαστικοί Επιμελητές"
constexpr int CdBailiffAccount = 30;   // one under it
constexpr int CdPeriod = 2;            // "Χρήση 2026", no end date
constexpr int CdFeeType = 43;          // under "Αμοιβές" (42)
constexpr int CdAdvanceType = 46;      // under "Αμοιβές" too
constexpr int CdExpenseType = 51;
constexpr int CdPaymentType = 53;      // never a charge
const QString CdList = u"43,46,51"_s;
const QString CdRemark = u"Χρεώσεις Μαρτίου"_s;
const QString CdOutOfPeriod = u"Η Ημερομηνία που δώσατε είναι εκτός της τρέχουσας περιόδου!"_s;

struct TCdMove {
    int id;
    int caseId;
    int type;
    QDate date;
    double debit;
    double credit;
};

// Each move on a day of its own, so that a one-day range picks it alone.
const QList<TCdMove> &cdMoves()
{
    static const QList<TCdMove> moves{
        {32021, CdCase, CdFeeType, QDate(2026, 3, 2), 100, 30},
        {32022, CdCase, CdAdvanceType, QDate(2026, 3, 3), 30, 100},
        {32023, CdCase, CdExpenseType, QDate(2026, 3, 4), 0, 0},
        {32024, CdCaseNoAccount, CdFeeType, QDate(2026, 3, 5), 50, 0},
        {32025, CdCaseNoCustomer, CdFeeType, QDate(2026, 3, 6), 60, 0},
        {32026, CdCase, CdPaymentType, QDate(2026, 3, 7), 0, 20},
        {32027, CdCase, CdExpenseType, QDate(2026, 3, 8), 12.34, 0},
        {32028, CdCaseBailiffAccount, CdFeeType, QDate(2026, 3, 9), 40, 0},
    };
    return moves;
}

} // namespace

class TestCreateCustDebits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void routeOpensOneWindow();
    void netDebitLine_data();
    void netDebitLine();
    void secondRunOnlyUpdates();
    void selection_data();
    void selection();
    void accountModeTakesTheBranch_data();
    void accountModeTakesTheBranch();
    void refusals_data();
    void refusals();
    void customerButton_data();
    void customerButton();
    void periodLimits_data();
    void periodLimits();
    void typedChargeDate_data();
    void typedChargeDate();
    void otherRunHoldsTheLock();
    void lineOfLockedPeriodStays();
    void failedGeneratorKeepsEarlierPostings();
    void refusedPostingStopsAfterTheEarlierOnes();
    void manyMovesPostedInChunks_data();
    void manyMovesPostedInChunks();
    void postedDocumentIsReadOnly();
    void demoChargesAreAlreadyPosted();

private:
    TCreateCustDebitsF *open(const QString &list = CdList);
    void chooseCustomer(TCreateCustDebitsF *window, int id, int kind = 1, int serial = 0);
    void limitDates(TCreateCustDebitsF *window, QDate from, QDate to);
    QList<int> found(TCreateCustDebitsF *window);
    QList<QVariant> lineOf(int move);
    int count(const QString &sql, const QVariantList &params = {});
    void setPeriod(const QString &descr, const QVariant &end);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_lastDoc = 0;
    int m_demoPeriod = 0; // the demo office's current period, as a login reads it
};

void TestCreateCustDebits::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_office.execute(u"insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR) "
                     "values (?, 'Δοκιμαστικός Πελάτης', '300590000000', 1, '+', 0)"_s, {CdAccount});
    const auto person = [this](int id, int kind, const QVariant &account) {
        m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_LGACC) "
                         "values (?, ?, 'Χρεωστικός', 'Πελάτης', ?)"_s, {id, kind, account});
    };
    person(CdCustomer, 1, CdAccount);
    person(CdNoAccount, 1, 0);
    person(CdSerialCustomer, 512, CdAccount);
    person(CdBailiffAccounted, 1, CdBailiffAccount);
    for (const auto &[id, customer] : {std::pair{CdCase, CdCustomer}, std::pair{CdCaseNoAccount, CdNoAccount},
                                       std::pair{CdCaseNoCustomer, 0}, std::pair{CdCaseBailiffAccount, CdBailiffAccounted}})
        m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_THEMA) values (?, ?, ?, 'Χρεώσεις')"_s,
                         {id, customer, u"ΧΡ-%1"_s.arg(id)});
    for (const TCdMove &move : cdMoves())
        m_office.execute(u"insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, "
                         "EN_STATUS, EN_MEMO, EN_DEBIT, EN_CREDIT, EN_CURRENCY, EN_LG) "
                         "values (?, 1, 1, ?, ?, 1, ?, '+', 'Κίνηση', ?, ?, 0, 0)"_s,
                         {move.id, move.type, move.caseId, move.date, move.debit, move.credit});
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_demoPeriod = Vell_Read_LedgerPeriodCodes(m_desk->client.dm).currLedgerPeriod.value_or(0);
    Vell_SetupLedger(*m_desk->info.Registry);
    m_lastDoc = count(u"select max(LD_ID) from T_LGDOCS"_s);
}

void TestCreateCustDebits::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_desk->info.LG_Info->LG_Curr_Period = CdPeriod;
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// The tests' documents go with their lines, which frees their moves.
void TestCreateCustDebits::cleanup()
{
    Test_DiscardWindowsOfKinds({TCreateCustDebitsF::WindowKind, TgetLgTypeF::WindowKind, int(VellKind_LGDoc)});
    m_messages.reset();
    m_office.execute(u"delete from T_LGDOCS where LD_ID > ?"_s, {m_lastDoc});
    m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '-' where LGP_ID = ?"_s, {CdPeriod});
}

TCreateCustDebitsF *TestCreateCustDebits::open(const QString &list)
{
    m_desk->info.LG_Info->EcoEnTypes_ForLG = list;
    Vell_ShowCreateCustDebits();
    auto *window = qobject_cast<TCreateCustDebitsF *>(Find_WindowForm(TCreateCustDebitsF::WindowKind, 0));
    if (window)
        window->RemarkEd->setText(CdRemark);
    return window;
}

// As the customer picker answers.
void TestCreateCustDebits::chooseCustomer(TCreateCustDebitsF *window, int id, int kind, int serial)
{
    TVarArr_Type &slot = Appl_Info->Var_Arr;
    slot[0] = id;
    slot[1] = u"Χρεωστικός Πελάτης"_s;
    slot[2] = kind;
    slot[5] = serial;
    window->CallBack(nullptr, TCreateCustDebitsF::CustomerPickerKind, nullptr);
}

void TestCreateCustDebits::limitDates(TCreateCustDebitsF *window, QDate from, QDate to)
{
    window->DateRange->SetDateFrom(Oxal_FromQDate(from));
    window->DateRange->SetDateTo(Oxal_FromQDate(to));
    window->DateRange->SetHowUseRange(oxalptBetween);
}

QList<int> TestCreateCustDebits::found(TCreateCustDebitsF *window)
{
    QList<int> moves;
    if (!window->SelQ->isActive())
        return moves;
    for (int row = 0; row < window->SelQ->recordCount(); ++row)
        moves << window->SelQ->valueAt(row, window->SelQ->fieldIndex(u"EN_ID"_s)).toInt();
    std::sort(moves.begin(), moves.end());
    return moves;
}

// The move's line: debit, credit, account, customer, case, notes, its
// document's kind, period, description and program time.
QList<QVariant> TestCreateCustDebits::lineOf(int move)
{
    const TOxalTableImage rows = m_office.query(
        u"select M.LM_DEBIT, M.LM_CREDIT, M.LM_ACCOUNT, M.LM_SYNALL, M.LM_YPOTH, M.LM_NOTES, D.LD_CATEG, "
        "D.LD_PERIOD, D.LD_DOCDESCR, D.LD_WHEN_LUPD from T_ECONOM E join T_LGMOVES M on M.LM_ID = E.EN_LG "
        "join T_LGDOCS D on D.LD_ID = M.LM_DOC where E.EN_ID = ?"_s, {move});
    return rows.rows.isEmpty() ? QList<QVariant>() : rows.rows.first();
}

int TestCreateCustDebits::count(const QString &sql, const QVariantList &params)
{
    const TOxalTableImage rows = m_office.query(sql, params);
    return rows.rows.isEmpty() ? -1 : rows.rows.first().first().toInt();
}

void TestCreateCustDebits::setPeriod(const QString &descr, const QVariant &end)
{
    m_office.execute(u"update T_LGPERIODS set LGP_DESCR = ?, LGP_ENDDATE = ? where LGP_ID = ?"_s, {descr, end, CdPeriod});
    Vell_ReLoad_LGPeriods(*m_desk->globals, m_desk->client.dm);
}

void TestCreateCustDebits::routeOpensOneWindow()
{
    TCreateCustDebitsF *window = open();
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Δημιουργία Λογιστικών Χρεώσεων Πελατών"_s);
    QVERIFY(window->CustomerRB->isChecked());
    QVERIFY(!window->CreateL->isEnabled());
    QCOMPARE(window->CreateL->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(window->CreateL->toolTip(), u"Δημιουργία Χρεώσεων"_s);
    QCOMPARE(Oxal_ToQDate(window->ChargeDateEd->Date()), QDate::currentDate());
    QCOMPARE(window->ChargeTypes, (QList<int>{43, 46, 51}));
    m_desk->info.Registry->Routes.Ledger.Vell_ShowCreateCustDebits.Run(QString());
    TOxalArrayOfForm windows;
    QCOMPARE(Get_OpenWindowsByKind(TCreateCustDebitsF::WindowKind, windows), 1);
}

void TestCreateCustDebits::netDebitLine_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("debit");
    QTest::newRow("debit 100, credit 30") << 32021 << u"70.00"_s;
    QTest::newRow("debit 30, credit 100") << 32022 << u"-70.00"_s;
    QTest::newRow("zero") << 32023 << u"0.00"_s;
    QTest::newRow("cents kept") << 32027 << u"12.34"_s;
}

void TestCreateCustDebits::netDebitLine()
{
    QFETCH(int, move);
    QFETCH(QString, debit);
    const TCdMove &row = *std::find_if(cdMoves().cbegin(), cdMoves().cend(), [&](const TCdMove &m) { return m.id == move; });
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, row.date, row.date);
    QVERIFY(window->Search());
    QVERIFY(window->CreateL->isEnabled());
    window->CreateL->trigger();
    QVERIFY(!window->CreateL->isEnabled());
    QVERIFY(window->ResultMemo->toPlainText().contains(u"Εισήχθησαν   1 Λογ.Κινήσεις"_s));
    QVERIFY(window->ResultMemo->toPlainText().contains(u"Ενημερώθηκαν 0 Λογ.Κινήσεις"_s));
    const QList<QVariant> line = lineOf(move);
    QCOMPARE(line.size(), 10);
    QCOMPARE(QString::number(line.at(0).toDouble(), 'f', 2), debit);
    QCOMPARE(line.at(1).toDouble(), 0.0);
    QCOMPARE(line.at(2).toInt(), CdAccount);
    QCOMPARE(line.at(3).toInt(), CdCustomer);
    QCOMPARE(line.at(4).toInt(), CdCase);
    QCOMPARE(line.at(5).toString(), CdRemark);
    QCOMPARE(line.at(6).toInt(), TCreateCustDebitsF::ChargesKind);
    QCOMPARE(line.at(7).toInt(), CdPeriod);
    QCOMPARE(line.at(8).toString(), CdRemark);
    QCOMPARE(line.at(9).toDateTime().date(), QDate(1920, 1, 1));
}

void TestCreateCustDebits::secondRunOnlyUpdates()
{
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 3));
    QVERIFY(window->Search());
    QVERIFY(window->CreateCharges());
    const int documents = count(u"select count(*) from T_LGDOCS"_s);
    // A user's own notes on one line; the other's emptied.
    m_office.execute(u"update T_LGMOVES set LM_NOTES = 'Δικές μου' where LM_ID = (select EN_LG from T_ECONOM where EN_ID = 32021)"_s);
    m_office.execute(u"update T_LGMOVES set LM_NOTES = '' where LM_ID = (select EN_LG from T_ECONOM where EN_ID = 32022)"_s);
    m_office.execute(u"update T_ECONOM set EN_DEBIT = 150 where EN_ID = 32021"_s);
    window->RemarkEd->setText(u"Νέα παρατήρηση"_s);
    QVERIFY(window->Search());
    QVERIFY(window->CreateCharges());
    m_office.execute(u"update T_ECONOM set EN_DEBIT = 100 where EN_ID = 32021"_s);
    const QString memo = window->ResultMemo->toPlainText();
    QVERIFY(memo.contains(u"Εισήχθησαν   0 Λογ.Κινήσεις"_s));
    QVERIFY(memo.contains(u"Ενημερώθηκαν 2 Λογ.Κινήσεις"_s));
    QVERIFY(!memo.contains(u"οριστικοποιημένη"_s));
    QCOMPARE(count(u"select count(*) from T_LGDOCS"_s), documents);
    QCOMPARE(lineOf(32021).at(0).toDouble(), 120.0);
    QCOMPARE(lineOf(32021).at(5).toString(), u"Δικές μου"_s);
    QCOMPARE(lineOf(32022).at(5).toString(), u"Νέα παρατήρηση"_s);
    // The document keeps the first run's description.
    QCOMPARE(lineOf(32022).at(8).toString(), CdRemark);
}

void TestCreateCustDebits::selection_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("customer");
    QTest::addColumn<QList<int>>("moves");
    QTest::newRow("listed types") << CdList << CdCustomer << QList<int>{32021, 32022, 32023, 32027};
    QTest::newRow("parent type takes its subtypes") << u"42"_s << CdCustomer << QList<int>{32021, 32022};
    QTest::newRow("one type") << u"51"_s << CdCustomer << QList<int>{32023, 32027};
    QTest::newRow("type gone from the tree") << u"51,999999"_s << CdCustomer << QList<int>{32023, 32027};
    QTest::newRow("customer without account") << CdList << CdNoAccount << QList<int>{};
    // Every customer in the fixture's days: the case without one is left out.
    QTest::newRow("any customer") << CdList << 0 << QList<int>{32021, 32022, 32023, 32027};
}

void TestCreateCustDebits::selection()
{
    QFETCH(QString, list);
    QFETCH(int, customer);
    QFETCH(QList<int>, moves);
    TCreateCustDebitsF *window = open(list);
    if (customer > 0)
        chooseCustomer(window, customer);
    else
        window->SetMode(TCreateCustDebitsF::AnyMode);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 8));
    QCOMPARE(window->Search(), !moves.isEmpty());
    QCOMPARE(found(window), moves);
    QCOMPARE(window->CreateL->isEnabled(), !moves.isEmpty());
}

void TestCreateCustDebits::accountModeTakesTheBranch_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QList<int>>("moves");
    QTest::newRow("the customers' node") << CdCustomersRoot << QList<int>{32021, 32022, 32023, 32027};
    QTest::newRow("one customer's account") << CdAccount << QList<int>{32021, 32022, 32023, 32027};
    QTest::newRow("the bailiffs' node") << CdBailiffsRoot << QList<int>{32028};
    QTest::newRow("another customer's account") << 20 << QList<int>{};
}

void TestCreateCustDebits::accountModeTakesTheBranch()
{
    QFETCH(int, account);
    QFETCH(QList<int>, moves);
    TCreateCustDebitsF *window = open();
    window->SetMode(TCreateCustDebitsF::AnyMode);
    Appl_Info->Var_Arr[0] = account;
    window->CallBack(nullptr, TgetLgTypeF::WindowKind, nullptr);
    QVERIFY(window->AccountRB->isChecked());
    QCOMPARE(window->AccountBtn->IntValue, account);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 9));
    QCOMPARE(window->Search(), !moves.isEmpty());
    QCOMPARE(found(window), moves);
}

void TestCreateCustDebits::refusals_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");
    const QString noAccount = u"Δεν έχετε συμπληρώσει Λογ/σμό Λογιστικής"_s;
    QTest::newRow("empty list") << QString() << int(TCreateCustDebitsF::AnyMode)
                                << u"Δεν έχετε ορίσει Ποιά Είδη Οικονομικών Κινήσεων<br>θα δημιουργήσουν Λογιστικές "
                                   "Χρεώσεις (Επεκτάσεις/Παράμετροι Λογιστικής)"_s;
    QTest::newRow("list of zeros") << u"0,0"_s << int(TCreateCustDebitsF::AnyMode)
                                   << u"Δεν έχετε ορίσει Ποιά Είδη Οικονομικών Κινήσεων<br>θα δημιουργήσουν Λογιστικές "
                                      "Χρεώσεις (Επεκτάσεις/Παράμετροι Λογιστικής)"_s;
    QTest::newRow("account mode without account") << CdList << int(TCreateCustDebitsF::AccountMode) << noAccount;
    QTest::newRow("customer mode without customer") << CdList << int(TCreateCustDebitsF::CustomerMode) << noAccount;
}

void TestCreateCustDebits::refusals()
{
    QFETCH(QString, list);
    QFETCH(int, mode);
    QFETCH(QString, message);
    TCreateCustDebitsF *window = open(list);
    window->SetMode(TCreateCustDebitsF::TMode(mode));
    QVERIFY(!window->Search());
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(!window->SelQ->isActive());
    QVERIFY(!window->CreateL->isEnabled());
}

void TestCreateCustDebits::customerButton_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("a customer: the ID") << CdCustomer << 1 << u"[32001] Χρεωστικός Πελάτης"_s;
    QTest::newRow("kind 512: the serial number") << CdSerialCustomer << 512 << u"[77] Χρεωστικός Πελάτης"_s;
}

void TestCreateCustDebits::customerButton()
{
    QFETCH(int, customer);
    QFETCH(int, kind);
    QFETCH(QString, text);
    TCreateCustDebitsF *window = open();
    window->SetMode(TCreateCustDebitsF::AnyMode);
    chooseCustomer(window, customer, kind, 77);
    QCOMPARE(window->CustomerBtn->text(), text);
    QVERIFY(window->CustomerRB->isChecked());
    QCOMPARE(window->CustomerID, customer);
}

void TestCreateCustDebits::periodLimits_data()
{
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<QDate>("last");
    QTest::newRow("plain: its first year") << u"Χρήση 2026"_s << QVariant() << QDate(2026, 12, 31);
    QTest::newRow("plain: its end date ignored") << u"Χρήση 2026"_s << QVariant(QDate(2028, 6, 30)) << QDate(2026, 12, 31);
    QTest::newRow("marked: its end date") << u"Χρήση 2026 (NOCHECK)"_s << QVariant(QDate(2028, 6, 30)) << QDate(2028, 6, 30);
    QTest::newRow("marked, no end: five years on") << u"Χρήση 2026 (nocheck)"_s << QVariant() << QDate(2031, 12, 31);
    QTest::newRow("marker first: its first year") << u"(nocheck) Χρήση"_s << QVariant() << QDate(2026, 12, 31);
}

void TestCreateCustDebits::periodLimits()
{
    QFETCH(QString, descr);
    QFETCH(QVariant, end);
    QFETCH(QDate, last);
    setPeriod(descr, end);
    const auto restore = qScopeGuard([this] { setPeriod(u"Χρήση 2026"_s, QVariant()); });
    TCreateCustDebitsF *window = open();
    QCOMPARE(window->PeriodStart, QDate(2026, 1, 1));
    QCOMPARE(window->PeriodEnd, last);
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 2));
    window->ChargeDateEd->SetDate(Oxal_FromQDate(last.addDays(1)));
    QVERIFY(window->Search());
    const int before = m_messages->count();
    QVERIFY(!window->CreateCharges());
    QCOMPARE(m_messages->count(), before + 1);
    QCOMPARE(m_messages->last().text, CdOutOfPeriod);
    QCOMPARE(m_messages->last().buttons, QStringList{OxalCap_Cancel});
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(lineOf(32021).isEmpty());
    window->ChargeDateEd->SetDate(Oxal_FromQDate(last));
    QVERIFY(window->CreateCharges());
    QVERIFY(!lineOf(32021).isEmpty());
}

void TestCreateCustDebits::typedChargeDate_data()
{
    Test_AddTypedDateColumns();
    Test_AddTypedDateRows();
}

// The charge date typed over today's before the create command: the
// document takes it, or nothing is posted and the message names what is
// wrong with the date, the focus back on it.
void TestCreateCustDebits::typedChargeDate()
{
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    QFETCH(QDate, date);
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 2));
    QVERIFY(window->Search());
    m_messages->clear();
    QVERIFY(Test_TypeDate(window->ChargeDateEd, typed, leave));
    QTest::mouseClick(window->ToolBar->widgetForAction(window->CreateL), Qt::LeftButton);
    if (date.isValid()) {
        QTRY_VERIFY(!lineOf(32021).isEmpty());
        QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ? and LD_DATE = ?"_s, {m_lastDoc, date}), 1);
        return;
    }
    QTRY_COMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, typed.isEmpty() ? u"Μη Ορισθείσα Ημερομηνία"_s : u"Μη αποδεκτή ημερομηνία"_s);
    QVERIFY(lineOf(32021).isEmpty());
    QTRY_VERIFY(window->ChargeDateEd->hasFocus());
    QCOMPARE(window->ChargeDateEd->text(), typed);
}

// The other client's run holds the lock: this one is shown the holder and
// posts nothing; once it is gone, this one posts.
void TestCreateCustDebits::otherRunHoldsTheLock()
{
    TTestWorkstation other(m_office, u"PC-02"_s);
    QVERIFY(other.logInDrainingByHand(u"giorgos"_s, TTestOffice::demoPassword()));
    m_desk->makeCurrent();
    QCOMPARE(other.dm.Lock_OneRec(TCreateCustDebitsF::RunLockTable, TCreateCustDebitsF::RunLockRow, u"Δημιουργία"_s), 1);
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 2));
    QVERIFY(window->Search());
    const TTestLockHolderWatch holder;
    QVERIFY(!window->CreateCharges());
    QVERIFY(holder.text().contains(u"PC-02"_s));
    QVERIFY(lineOf(32021).isEmpty());
    QCOMPARE(other.dm.Release_OneLock(TCreateCustDebitsF::RunLockTable, TCreateCustDebitsF::RunLockRow), 1);
    QVERIFY(window->CreateCharges());
    QVERIFY(!lineOf(32021).isEmpty());
    // The run let its lock go.
    QCOMPARE(other.dm.Lock_OneRec(TCreateCustDebitsF::RunLockTable, TCreateCustDebitsF::RunLockRow, u"Δημιουργία"_s), 1);
    QCOMPARE(other.dm.Release_OneLock(TCreateCustDebitsF::RunLockTable, TCreateCustDebitsF::RunLockRow), 1);
}

void TestCreateCustDebits::lineOfLockedPeriodStays()
{
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 4));
    QVERIFY(window->Search());
    QVERIFY(window->CreateCharges());
    const QList<QVariant> before = lineOf(32021);
    m_office.execute(u"update T_LGPERIODS set LGP_LOCKED = '+' where LGP_ID = ?"_s, {CdPeriod});
    m_office.execute(u"update T_ECONOM set EN_DEBIT = 500 where EN_ID = 32021"_s);
    const auto restore = qScopeGuard([this] { m_office.execute(u"update T_ECONOM set EN_DEBIT = 100 where EN_ID = 32021"_s); });
    QVERIFY(window->Search());
    QVERIFY(window->CreateCharges());
    QCOMPARE(lineOf(32021), before);
    const QString memo = window->ResultMemo->toPlainText();
    QVERIFY(memo.contains(u"Ενημερώθηκαν 0 Λογ.Κινήσεις"_s));
    QVERIFY(memo.contains(u"Δεν ενημερώθηκαν 3 Λογ.Κινήσεις (οριστικοποιημένη περίοδος)"_s));
}

void TestCreateCustDebits::failedGeneratorKeepsEarlierPostings()
{
    const int saved = count(u"select gen_id(GEN_LM_ID, 0) from RDB$DATABASE"_s);
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 8));
    QVERIFY(window->Search());
    QCOMPARE(window->SelQ->recordCount(), 4);
    // Two more IDs fit a key; the third does not.
    m_office.execute(u"set generator GEN_LM_ID to 2147483645"_s);
    const auto restore = qScopeGuard([&] { m_office.execute(u"set generator GEN_LM_ID to %1"_s.arg(saved)); });
    QVERIFY(!window->CreateCharges());
    QCOMPARE(m_messages->last().text, u"Σφάλμα στο Νέο ID: GEN_LM_ID"_s);
    QVERIFY(window->ResultMemo->toPlainText().contains(u"Εισήχθησαν   2 Λογ.Κινήσεις"_s));
    QCOMPARE(count(u"select count(*) from T_ECONOM where EN_ID between 32021 and 32027 and EN_LG > 0"_s), 2);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ?"_s, {m_lastDoc}),
             count(u"select count(*) from T_LGMOVES where LM_ID > 2147483640"_s));
    QVERIFY(!window->CreateL->isEnabled());
}

// The moves are posted together; the database's refusal of the third
// (a zero line) is found move by move and shown once.
void TestCreateCustDebits::refusedPostingStopsAfterTheEarlierOnes()
{
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 8));
    QVERIFY(window->Search());
    m_office.execute(u"alter table T_LGMOVES add constraint CHK_TEST_CHARGES check (LM_DEBIT <> 0)"_s);
    const auto restore =
        qScopeGuard([&] { m_office.execute(u"alter table T_LGMOVES drop constraint CHK_TEST_CHARGES"_s); });
    const int shownBefore = m_messages->count();
    QVERIFY(!window->CreateCharges());
    QCOMPARE(m_messages->count(), shownBefore + 1);
    QVERIFY(window->ResultMemo->toPlainText().contains(u"Εισήχθησαν   2 Λογ.Κινήσεις"_s));
    QCOMPARE(count(u"select count(*) from T_ECONOM where EN_ID in (32021, 32022) and EN_LG > 0"_s), 2);
    QCOMPARE(count(u"select count(*) from T_ECONOM where EN_ID in (32023, 32027) and EN_LG > 0"_s), 0);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID > ?"_s, {m_lastDoc}), 2);
}

void TestCreateCustDebits::manyMovesPostedInChunks_data()
{
    QTest::addColumn<int>("spacing");
    QTest::newRow("moves next to each other") << 1;
    QTest::newRow("moves far apart") << 9;
}

// More moves than one chunk holds, read by a key range or by a key list.
void TestCreateCustDebits::manyMovesPostedInChunks()
{
    QFETCH(int, spacing);
    constexpr int Moves = 260;
    constexpr int FirstMove = 33000;
    m_office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                     "insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, "
                     "EN_MEMO, EN_DEBIT, EN_CREDIT, EN_CURRENCY, EN_LG) values (%2 + :i * %3, 1, 1, %4, %5, 1, "
                     "'2026-04-10', '+', 'Κίνηση', 10 + :i, 0, 0, 0); i = i + 1; end end"_s.arg(Moves)
                         .arg(FirstMove)
                         .arg(spacing)
                         .arg(CdFeeType)
                         .arg(CdCase));
    const auto drop = qScopeGuard([&] { m_office.execute(u"delete from T_ECONOM where EN_ID >= ?"_s, {FirstMove}); });
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 4, 10), QDate(2026, 4, 10));
    QVERIFY(window->Search());
    QCOMPARE(window->SelQ->recordCount(), Moves);
    QVERIFY(window->CreateCharges());
    QCOMPARE(window->Inserted, Moves);
    const QString posted = u"select count(*), sum(M.LM_DEBIT) from T_ECONOM E join T_LGMOVES M on M.LM_ID = E.EN_LG "
                           "where E.EN_ID >= ? and M.LM_YPOTH = ? and M.LM_ACCOUNT = ?"_s;
    const TOxalTableImage rows = m_office.query(posted, {FirstMove, CdCase, CdAccount});
    QCOMPARE(rows.rows.first().at(0).toInt(), Moves);
    QCOMPARE(rows.rows.first().at(1).toDouble(), Moves * 10.0 + Moves * (Moves - 1) / 2.0);
    QVERIFY(window->Search());
    QVERIFY(window->CreateCharges());
    QCOMPARE(window->Inserted, 0);
    QCOMPARE(window->Updated, Moves);
}

void TestCreateCustDebits::postedDocumentIsReadOnly()
{
    TCreateCustDebitsF *window = open();
    chooseCustomer(window, CdCustomer);
    limitDates(window, QDate(2026, 3, 2), QDate(2026, 3, 2));
    QVERIFY(window->Search());
    QVERIFY(window->CreateCharges());
    const int doc = count(u"select M.LM_DOC from T_ECONOM E join T_LGMOVES M on M.LM_ID = E.EN_LG where E.EN_ID = 32021"_s);
    Vell_OpenLGDoc(nullptr, doc, -1);
    auto *card = qobject_cast<TLGDocF *>(Find_WindowForm(VellKind_LGDoc, doc));
    QVERIFY(card);
    QCOMPARE(card->ld_categ, TCreateCustDebitsF::ChargesKind);
    card->DoEnterEditL->trigger();
    QVERIFY(!card->LinesView->editing());
    m_messages->queueAnswer(1);
    card->DoDeleteL->trigger();
    QCOMPARE(m_messages->last().text, u"Δεν επιτρέπεται η Διαγραφή Πράξεων που έχουν δημιουργηθεί αυτόματα!"_s);
    QCOMPARE(count(u"select count(*) from T_LGDOCS where LD_ID = ?"_s, {doc}), 1);
}

// The demo office's charges of its current period's year: a run over them
// only updates, and each line is the move's net amount on its customer.
void TestCreateCustDebits::demoChargesAreAlreadyPosted()
{
    const int customer = count(u"select SY_ID from T_SYNALL where SY_LGACC = 20"_s);
    m_desk->info.LG_Info->LG_Curr_Period = m_demoPeriod;
    TCreateCustDebitsF *window = open(u"43,51,52"_s);
    QVERIFY(window);
    QVERIFY2(window->PeriodStart.isValid(), qPrintable(u"the demo's current period %1 has no start"_s.arg(m_demoPeriod)));
    chooseCustomer(window, customer);
    limitDates(window, window->PeriodStart, window->PeriodEnd);
    QVERIFY2(window->Search(), "the demo office has no charges in its current period");
    const int moves = window->SelQ->recordCount();
    QCOMPARE(count(u"select count(*) from T_ECONOM E join T_LGMOVES M on M.LM_ID = E.EN_LG "
                   "join T_LGDOCS D on D.LD_ID = M.LM_DOC join T_YPOTHES Y on Y.YP_ID = E.EN_YPOTH "
                   "where Y.YP_CUST = ? and D.LD_CATEG = 7001 and M.LM_ACCOUNT = 20 and M.LM_SYNALL = ? "
                   "and M.LM_DEBIT = coalesce(E.EN_DEBIT, 0) - coalesce(E.EN_CREDIT, 0)"_s, {customer, customer}),
             moves);
    QVERIFY(window->CreateCharges());
    QCOMPARE(window->Inserted, 0);
    QCOMPARE(window->Updated, moves);
}

QTEST_MAIN(TestCreateCustDebits)
#include "tst_CreateCustDebits.moc"
