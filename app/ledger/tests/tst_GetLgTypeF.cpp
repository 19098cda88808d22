// The ledger-account picker over the demo office's chart on the offscreen
// platform, against a real server: the branches it lists, what may be
// chosen and what it hands back, the "not defined" choice, its caption, one
// picker at a time, and the ledger buttons of the person cards.

#include "LgAccountsTestDesk.h"

#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_Menus.h>
#include <Oxal_TableImage.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_GetLgTypeF.h>
#include <Vell_LgAccountsF.h>
#include <Vell_Lookups.h>
#include <Vell_OneCustF.h>
#include <Vell_OneLspF.h>
#include <Vell_SetupLedger.h>
#include <Vell_TreeCodes.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// These are account ids in the chart, not codes; the code stands beside each. Below 20 lie four
// accounts: 20 050 with its boxes 5 and 6, and 20 051.
constexpr int PickCashGroup = 4;  // 20
constexpr int PickCash = 1;       // 20 050, parent of the cash boxes 5 and 6
constexpr int PickBank = 7;       // 20 051
constexpr int PickCustomers = 2;  // 30
constexpr int PickNotaries = 10;  // 43, with 34 and 35
// Person ids are a separate numbering: person 15 here and account 15 in branches_data() have
// nothing to do with each other, nor has person 1 with PickCash.
constexpr int PickNotary = 15;    // Χατζηδάκης, account 35
constexpr int PickCustomer = 1;   // Παπαδόπουλος, account 20
constexpr int PickCustomerCard = 401;
constexpr int PickLedgerDocument = 178;

} // namespace

// The picker comes from pick() or from the button of a person card. What it hands back to pick()'s
// caller is kept by m_caller and the messages by m_messages; both are made anew for each test, so
// their counts start from zero, while the office and the desk serve all tests.
class TestGetLgTypeF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void branches_data();
    void branches();
    void choosing_data();
    void choosing();
    void keys_data();
    void keys();
    void downMovesAtOpening();
    void notDefinedChoice_data();
    void notDefinedChoice();
    void captionAndOldValue();
    void secondCallOpensNothing();
    void editActionOpensTheEditor();
    void printsTheChart_data();
    void printsTheChart();
    void personCardButtons_data();
    void personCardButtons();

private:
    // Every account of the office's chart.
    int chartSize();
    TgetLgTypeF *pick(TLgaCaller *caller, const QStringList &branches, int reason, const QString &prompt = {},
                      int oldValue = 0);

    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TLgaCaller> m_caller;
};

void TestGetLgTypeF::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1200, 800));
    Vell_SetupLedger(*m_desk->info.Registry);
    Vell_RegisterOtherPersonCards();
    Vell_InitEnTypeRoots();
}

void TestGetLgTypeF::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_caller = std::make_unique<TLgaCaller>(PickLedgerDocument);
}

void TestGetLgTypeF::cleanup()
{
    for (int kind : {TgetLgTypeF::WindowKind, TLgAccountsF::WindowKind, PickCustomerCard, TOneLspF::WindowKind})
        Test_DiscardWindowOfKind(kind);
    // Person cards are found by kind and person id. The flags are set before CloseWindow(), since
    // personCardButtons() leaves its card in edit with a new account chosen.
    for (int person : {PickCustomer, PickNotary})
        for (int kind : {PickCustomerCard, TOneLspF::WindowKind})
            if (TOxalFormF *card = Find_WindowForm(kind, person)) {
                card->immed_exit = true;
                card->is_changed = false;
                card->CloseWindow();
            }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // pick() gave the pickers the bare pointer of this caller, so it is released only after their
    // deferred deletion has run.
    m_caller.reset();
    m_messages.reset();
}

void TestGetLgTypeF::cleanupTestCase()
{
    m_desk.reset();
}

TgetLgTypeF *TestGetLgTypeF::pick(TLgaCaller *caller, const QStringList &branches, int reason, const QString &prompt,
                                  int oldValue)
{
    // The picker is fetched from the shown windows. When one is already open this is the older
    // picker, as secondCallOpensNothing() expects.
    TGetLGAParams params;
    Vell_Set_GetLGAParams(params, branches, reason, caller, prompt, oldValue);
    Vell_GetLGAccount(params);
    return Test_ShownWindow<TgetLgTypeF>();
}

int TestGetLgTypeF::chartSize()
{
    return m_office.query(u"select count(*) from T_LGACCOUNTS"_s).rows.value(0).value(0).toInt();
}

void TestGetLgTypeF::branches_data()
{
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<std::set<int>>("tops");
    QTest::addColumn<int>("count");
    // A leading plus leaves the named account out and lists what lies below it: 20 050 and 20 051
    // on top, which with boxes 5 and 6 makes 4.
    QTest::newRow("below 20") << QStringList{u"+20"_s} << std::set<int>{PickCash, PickBank} << 4;
    // Without the sign the account itself is the top, so the count is 4 + 1 = 5. The minus in the
    // next row changes nothing.
    QTest::newRow("20 itself") << QStringList{u"20"_s} << std::set<int>{PickCashGroup} << 5;
    QTest::newRow("minus is plain") << QStringList{u"-20"_s} << std::set<int>{PickCashGroup} << 5;
    QTest::newRow("a full code") << QStringList{u"430000000000"_s} << std::set<int>{PickNotaries} << 3;
    // No branches means no limit. chartSize() can ask the server here because Qt Test runs the
    // data functions after initTestCase().
    QTest::newRow("the whole chart") << QStringList()
                                     << std::set<int>{PickCashGroup, PickCustomers, 8, 9, PickNotaries, 11, 12, 14, 15}
                                     << chartSize();
}

void TestGetLgTypeF::branches()
{
    QFETCH(QStringList, branches);
    TgetLgTypeF *picker = pick(m_caller.get(), branches, 1);
    QVERIFY(picker);
    QTEST(Lga_TopIDs(*picker), "tops");
    QTEST(int(Lga_NodeIDs(*picker).size()), "count");
}

void TestGetLgTypeF::choosing_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("account");
    QTest::addColumn<QVariantList>("handed"); // empty: refused, the picker stays
    // Reason 1 accepts only accounts with nothing below them: a group and a parent such as 20 050
    // are refused. Reason 2 accepts a group as well. What is handed back is the id, the
    // twelve-digit code and the description.
    QTest::newRow("a group, reason 1") << 1 << PickCustomers << QVariantList();
    QTest::newRow("a parent, reason 1") << 1 << PickCash << QVariantList();
    QTest::newRow("a leaf, reason 1") << 1 << PickBank
                                      << QVariantList{PickBank, u"200510000000"_s, u"Τράπεζα Πειραιώς όψεως"_s};
    QTest::newRow("a group, reason 2") << 2 << PickCustomers
                                       << QVariantList{PickCustomers, u"300000000000"_s, u"Πελάτες"_s};
}

void TestGetLgTypeF::choosing()
{
    QFETCH(int, reason);
    QFETCH(int, account);
    QFETCH(QVariantList, handed);
    TgetLgTypeF *picker = pick(m_caller.get(), {}, reason);
    QVERIFY(picker);
    picker->YpL->expandAll();
    QTreeWidgetItem *node = Lga_Select(*picker, account);
    QVERIFY(node);
    picker->GetL->trigger();
    if (handed.isEmpty()) {
        // A refused choice shows one message, hands nothing back and leaves the picker open, so
        // the checks for an accepted choice do not apply.
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->last().text,
                 u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας ή Κατηγορίας που έχει περαιτέρω ανάλυση!"_s);
        QVERIFY(m_caller->reasons.isEmpty());
        QVERIFY(Find_WindowForm(TgetLgTypeF::WindowKind, 0));
        return;
    }
    QCOMPARE(m_messages->count(), 0);
    // The caller is told the picker's window kind, not the reason 1 or 2 that pick() was given.
    QCOMPARE(m_caller->reasons, QList<int>{TgetLgTypeF::WindowKind});
    QCOMPARE(m_caller->chosen, handed);
    QTRY_VERIFY(!Find_WindowForm(TgetLgTypeF::WindowKind, 0));
}

void TestGetLgTypeF::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("reasons");
    QTest::newRow("Enter chooses") << int(Qt::Key_Return) << QList<int>{TgetLgTypeF::WindowKind};
    QTest::newRow("Esc leaves") << int(Qt::Key_Escape) << QList<int>();
}

void TestGetLgTypeF::keys()
{
    QFETCH(int, key);
    // The old value makes the bank account current. It is a leaf, so Enter is a choice that reason
    // 1 accepts; Esc must close the same picker without a callback.
    TgetLgTypeF *picker = pick(m_caller.get(), {u"+20"_s}, 1, {}, PickBank);
    QVERIFY(picker);
    QCOMPARE(QApplication::focusWidget(), picker->YpL);
    QTest::keyClick(picker->YpL, Qt::Key(key));
    QTEST(m_caller->reasons, "reasons");
    QTRY_VERIFY(!Find_WindowForm(TgetLgTypeF::WindowKind, 0));
}

// The user opens the picker and walks the list at once, without a click.
void TestGetLgTypeF::downMovesAtOpening()
{
    TgetLgTypeF *picker = pick(m_caller.get(), {u"+20"_s}, 1);
    QVERIFY(picker);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), picker->YpL, 60000);
    QTreeWidgetItem *first = picker->YpL->currentItem();
    QVERIFY(first);
    // itemBelow() gives the next visible row and null at the end, so the check needs a list of two
    // or more rows, which +20 gives.
    QTreeWidgetItem *below = picker->YpL->itemBelow(first);
    QVERIFY(below);
    // The key goes to whatever widget has the focus, as a user's would, and not to the tree by
    // name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(picker->YpL->currentItem(), below);
    QVERIFY(below->isSelected());
}

void TestGetLgTypeF::notDefinedChoice_data()
{
    QTest::addColumn<int>("callerKind");
    QTest::addColumn<bool>("offered");
    // The kind of window that asks decides whether "not defined" is offered: a customer card may
    // go without an account, a ledger document may not.
    QTest::newRow("customer card") << PickCustomerCard << true;
    QTest::newRow("ledger document") << PickLedgerDocument << false;
}

void TestGetLgTypeF::notDefinedChoice()
{
    QFETCH(int, callerKind);
    QFETCH(bool, offered);
    TLgaCaller caller(callerKind);
    TgetLgTypeF *picker = pick(&caller, {}, 2, {}, PickBank);
    QVERIFY(picker);
    QCOMPARE(picker->Get_MOL->isVisible(), offered);
    if (!offered)
        return;
    picker->Get_MOL->trigger();
    QCOMPARE(caller.reasons, QList<int>{TgetLgTypeF::WindowKind});
    // The "not defined" choice still calls back, with 0 as the account.
    QCOMPARE(caller.chosen.value(0).toInt(), 0);
}

void TestGetLgTypeF::captionAndOldValue()
{
    TgetLgTypeF *picker = pick(m_caller.get(), {}, 1, {}, PickBank);
    QVERIFY(picker);
    QVERIFY(picker->windowTitle().contains(u"Επιλογή Λογ/σμού Λογιστικής"_s));
    QCOMPARE(TVell_CategF::NodeID(picker->YpL->currentItem()), PickBank);
    QCOMPARE(picker->IniSection, u"SELECT_LGMOVE_TYPE"_s);
    // Only one picker can be open, so the first has to go before pick() can open another with a
    // new prompt.
    Test_DiscardWindowOfKind(TgetLgTypeF::WindowKind);
    // 4242 is not among the accounts below 43, so no row can be restored and the first top row
    // becomes current.
    picker = pick(m_caller.get(), {u"+43"_s}, 1, u"Επιλογή Συμβολαιογράφου"_s, 4242);
    QVERIFY(picker);
    QVERIFY(picker->windowTitle().contains(u"Επιλογή Συμβολαιογράφου"_s));
    QCOMPARE(picker->YpL->currentItem(), picker->YpL->topLevelItem(0));
}

void TestGetLgTypeF::secondCallOpensNothing()
{
    TgetLgTypeF *picker = pick(m_caller.get(), {u"20"_s}, 1, u"Πρώτη"_s);
    QVERIFY(picker);
    TLgaCaller other(PickCustomerCard);
    // The second call differs in caller, branch, reason and prompt, and none of them takes: the
    // same window comes back with the first title, the top account 20 and no "not defined" action,
    // which a customer card would be offered.
    QCOMPARE(pick(&other, {u"30"_s}, 2, u"Δεύτερη"_s), picker);
    QVERIFY(picker->windowTitle().contains(u"Πρώτη"_s));
    QCOMPARE(Lga_TopIDs(*picker), std::set<int>{PickCashGroup});
    QVERIFY(!picker->Get_MOL->isVisible());
}

void TestGetLgTypeF::editActionOpensTheEditor()
{
    TgetLgTypeF *picker = pick(m_caller.get(), {}, 1);
    QVERIFY(picker);
    QVERIFY(picker->EditL->isVisible());
    picker->EditL->trigger();
    QVERIFY(Test_ShownWindow<TLgAccountsF>());
}

void TestGetLgTypeF::printsTheChart_data()
{
    QTest::addColumn<bool>("fromEditor");
    QTest::newRow("the editor") << true;
    QTest::newRow("the picker") << false;
}

void TestGetLgTypeF::printsTheChart()
{
    QFETCH(bool, fromEditor);
    QList<QVariantList> printed;
    // The recorder takes the calls of the print route and adds one argument list for each, so the
    // comparison at the end also proves that there was just one call.
    Tavrion_RecordRoutes({&m_desk->info.Registry->Routes.Persons.Vell_ShowPrTreeCode},
                         [&printed](const QString &, const QVariantList &args) { printed.append(args); });
    TVell_CategF *window = nullptr;
    if (fromEditor) {
        Vell_ShowLGAccounts();
        window = Test_ShownWindow<TLgAccountsF>();
    } else {
        window = pick(m_caller.get(), {}, 1);
    }
    QVERIFY(window);
    QVERIFY(window->PrintL->isVisible());
    window->PrintL->trigger();
    QCOMPARE(printed, QList<QVariantList>{{TLgAccountTreeF::AccountsTable}});
}

void TestGetLgTypeF::personCardButtons_data()
{
    QTest::addColumn<int>("cardKind");
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("personKind");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("chosen");
    // The notary's picker lists 43 itself with 34 and 35, 3 nodes; the customer's lists as many
    // nodes as the chart has accounts.
    QTest::newRow("notary: only under 43") << int(TOneLspF::WindowKind) << PickNotary << 32 << 3 << 34;
    QTest::newRow("customer: the whole chart") << PickCustomerCard << PickCustomer << 1 << chartSize() << 24;
}

void TestGetLgTypeF::personCardButtons()
{
    QFETCH(int, cardKind);
    QFETCH(int, person);
    QFETCH(int, personKind);
    QFETCH(int, chosen);
    TVellPersonF *card = cardKind == PickCustomerCard
                             ? static_cast<TVellPersonF *>(TOneCustF::CreatePersRec(cardKind, true, personKind, person))
                             : TOneLspF::CreateLSPRec(cardKind, true, personKind, person);
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    card->DoEnterEditL->trigger();
    QVERIFY(card->IsInEdit);
    QPushButton *button = card->Layout().LgB;
    QVERIFY(button);
    button->click();
    auto *picker = Test_ShownWindow<TgetLgTypeF>();
    QVERIFY(picker);
    QTEST(int(Lga_NodeIDs(*picker).size()), "listed");
    QVERIFY(picker->Get_MOL->isVisible());
    picker->YpL->expandAll();
    QVERIFY(Lga_Select(*picker, chosen));
    picker->GetL->trigger();
    // The button takes the short description and its tooltip the full one, which must hold a
    // backslash.
    QCOMPARE(button->text(), Get_LGA_Descr(chosen));
    QCOMPARE(button->toolTip(), Get_LGA_FullDescr(chosen));
    QVERIFY(button->toolTip().contains(u"\\"_s));
}

QTEST_MAIN(TestGetLgTypeF)
#include "tst_GetLgTypeF.moc"
