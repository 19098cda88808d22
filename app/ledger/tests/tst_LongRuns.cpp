// The ledger's long runs on the offscreen platform against a real server of
// the test office, behind a recording proxy: while each run goes, the user
// presses its command again and another command of the window, asks for the
// window again from the menu and tries to close it. Each run then did what
// one run does, once, and the window's commands are as they were.

#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_CreateCustDebitsF.h>
#include <Vell_SetupLedger.h>

#include <QAction>
#include <QRadioButton>
#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int LrCustomer = 33001;
constexpr int LrCase = 33011;
constexpr int LrAccount = 33101;
constexpr int LrFirstMove = 33021;
constexpr int LrMoves = 3;
constexpr int LrPeriod = 2;
constexpr int LrExpenseType = 51;
const QString LrQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;

enum class TLedgerRun { ChargesSearch, ChargesPosting };

// A run as the user meets it: its window, the command that starts it,
// another command of the window, the menu's way to the window, and what the
// run produced, told as text so that a difference reads plainly.
struct TRunUnderTest
{
    QPointer<QWidget> window;
    QAction *start = nullptr;
    QAction *other = nullptr;
    std::function<void()> showAgain;
    std::function<void()> prepare;
    std::function<QString()> produced;
};

} // namespace

Q_DECLARE_METATYPE(TLedgerRun)

class TestLedgerLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void inputMidRunIsDropped_data();
    void inputMidRunIsDropped();

private:
    TRunUnderTest charges(TLedgerRun run);
    int count(const QString &sql);

    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    int m_lastDoc = 0;
};

void TestLedgerLongRuns::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_office.execute(u"insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR) "
                     "values (?, 'Πελάτης Εργασιών', '300591000000', 1, '+', 0)"_s, {LrAccount});
    m_office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_LGACC) "
                     "values (?, 1, 'Μακράς', 'Εργασίας', ?)"_s, {LrCustomer, LrAccount});
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ARC1, YP_THEMA) values (?, ?, 'ΜΕ-1', 'Χρεώσεις')"_s,
                     {LrCase, LrCustomer});
    for (int move = LrFirstMove; move < LrFirstMove + LrMoves; ++move)
        m_office.execute(u"insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, "
                         "EN_STATUS, EN_MEMO, EN_DEBIT, EN_CREDIT, EN_CURRENCY, EN_LG) "
                         "values (?, 1, 1, ?, ?, 1, ?, '+', 'Κίνηση', 10, 0, 0, 0)"_s,
                         {move, LrExpenseType, LrCase, QDate(2026, 3, 2)});
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-33"_s);
    QVERIFY(m_desk->open(1366, 768));
    Vell_SetupLedger(*m_desk->info.Registry);
    m_lastDoc = count(u"select max(LD_ID) from T_LGDOCS"_s);
}

void TestLedgerLongRuns::cleanupTestCase()
{
    m_desk.reset();
}

void TestLedgerLongRuns::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_desk->info.LG_Info->LG_Curr_Period = LrPeriod;
    m_desk->info.LG_Info->EcoEnTypes_ForLG = QString::number(LrExpenseType);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// The documents go with their lines, which frees their moves.
void TestLedgerLongRuns::cleanup()
{
    Test_DiscardWindowsOfKinds({TCreateCustDebitsF::WindowKind});
    m_messages.reset();
    m_office.execute(u"delete from T_LGDOCS where LD_ID > ?"_s, {m_lastDoc});
}

int TestLedgerLongRuns::count(const QString &sql)
{
    const TOxalTableImage rows = m_office.query(sql);
    return rows.rows.isEmpty() ? -1 : rows.rows.first().first().toInt();
}

TRunUnderTest TestLedgerLongRuns::charges(TLedgerRun run)
{
    Vell_ShowCreateCustDebits();
    auto *window = Test_ShownWindow<TCreateCustDebitsF>();
    if (!window)
        return {};
    // The test's own customer, as the customer picker leaves him.
    window->CustomerID = LrCustomer;
    window->CustomerRB->setChecked(true);
    window->RemarkEd->setText(u"Χρεώσεις"_s);
    window->ChargeDateEd->SetDate(Oxal_FromQDate(window->PeriodStart));
    TRunUnderTest test;
    test.window = window;
    test.showAgain = [] { Vell_ShowCreateCustDebits(); };
    const QString lines = u"select count(*) from T_LGMOVES where LM_YPOTH = %1"_s.arg(LrCase);
    if (run == TLedgerRun::ChargesSearch) {
        test.start = window->SearchL;
        test.other = window->CreateL;
        test.prepare = [this] { m_proxy->clear(); };
        test.produced = [this, window] {
            return u"reads %1, found %2"_s.arg(m_proxy->requests(OxalFunction::QueryOpen).size())
                .arg(window->SelQ->recordCount());
        };
        return test;
    }
    test.start = window->CreateL;
    test.other = window->SearchL;
    test.prepare = [this, window] {
        m_office.execute(u"delete from T_LGDOCS where LD_ID > ?"_s, {m_lastDoc});
        TTestLongRunProbe::pressCommand(window, window->SearchL);
        m_proxy->clear();
    };
    test.produced = [this, window, lines] {
        return u"writes %1, lines %2, inserted %3, updated %4"_s.arg(m_proxy->requests(OxalFunction::Resolve).size())
            .arg(count(lines))
            .arg(window->Inserted)
            .arg(window->Updated);
    };
    return test;
}

void TestLedgerLongRuns::inputMidRunIsDropped_data()
{
    QTest::addColumn<TLedgerRun>("run");
    QTest::addColumn<QString>("oneRun");
    QTest::newRow("customer charges: the search") << TLedgerRun::ChargesSearch << u"reads 1, found 3"_s;
    QTest::newRow("customer charges: the posting") << TLedgerRun::ChargesPosting
                                                   << u"writes 1, lines 3, inserted 3, updated 0"_s;
}

void TestLedgerLongRuns::inputMidRunIsDropped()
{
    QFETCH(TLedgerRun, run);
    QFETCH(QString, oneRun);
    TRunUnderTest test = charges(run);
    QVERIFY(test.window);
    test.prepare();
    TTestLongRunProbe::pressCommand(test.window, test.start);
    QCOMPARE(test.produced(), oneRun);

    test.prepare();
    const TTestCommandStates before(test.window);
    m_messages->queueAnswer(1);
    const int messagesBefore = m_messages->count();
    TTestLongRunProbe probe(test.window, {{u"start again"_s, [&] { TTestLongRunProbe::pressCommand(test.window, test.start); }},
                                          {u"another command"_s, [&] { TTestLongRunProbe::pressCommand(test.window, test.other); }},
                                          {u"the menu"_s, test.showAgain},
                                          {u"close"_s, [&] { test.window->close(); }}});
    TTestLongRunProbe::pressCommand(test.window, test.start);
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    QCOMPARE(test.produced(), oneRun);
    QVERIFY(test.window);
    QVERIFY(test.window->isVisible());
    QCOMPARE(m_messages->count(), messagesBefore + 1);
    QCOMPARE(m_messages->last().text, LrQuestion);
    QVERIFY(!TOxalLongRun::AnyRunning());
    // The posting's own rule: its command waits for the next search.
    const QStringList expected = run == TLedgerRun::ChargesPosting
        ? QStringList{u"CreateL (QAction): enabled shown -> disabled shown"_s,
                      u"Καταγραφή Αλλαγών (QToolButton): enabled shown -> disabled shown"_s}
        : QStringList{};
    QCOMPARE(before.changedIn(test.window), expected);
}

QTEST_MAIN(TestLedgerLongRuns)
#include "tst_LongRuns.moc"
