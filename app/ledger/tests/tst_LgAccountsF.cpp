// The chart-of-accounts editor on the offscreen platform over the demo
// office, against a real server: the demo user adds, re-describes, deletes,
// moves and stores accounts; a second workstation (giorgos) reads the chart
// again, picker included, when the notice of table 27 reaches it; the
// secretary (sofia) may only look and print.

#include "LgAccountsTestDesk.h"

#include <Oxal_TableImage.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_ApplMessages.h>
#include <Oxal_Field.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_GetLgTypeF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_LgAccountsF.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int CashGroup = 4;       // 20 "Ταμείο και Τράπεζες"
constexpr int Cash = 1;            // 20 050, parent of the two cash boxes
constexpr int Bank = 7;            // 20 051, a leaf
constexpr int Customers = 2;       // 30
constexpr int Contacts = 11;       // 45, empty
constexpr int VatToPay = 13;       // reserved
constexpr int OfficeExpenses = 15; // 70, the group of the rent
constexpr int UsedCustomer = 20;   // has a ledger line here
const QString BankDescr = u"Τράπεζα Πειραιώς όψεως"_s;

} // namespace

class TestLgAccountsF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensTheChartWithDescriptionAndFlag();
    void newCodes_data();
    void newCodes();
    void descriptions_data();
    void descriptions();
    void newNodeLeftEmptyIsNotStored();
    void longStoredDescriptionIsCutOnEditing();
    void flagIsEditedInPlace();
    void deletions_data();
    void deletions();
    void movesToAnotherGroup_data();
    void movesToAnotherGroup();
    void informationBox();
    void queryOnlyUserMayNotChange();
    void storeWritesTheAccountsAndTellsTheOthers();
    void collidingCodeFailsTheStoreUntilRemoved();

private:
    TLgAccountsF *open();
    void useChart(const QStringList &codes);
    QLineEdit *addChild(TLgAccountsF *editor, int parentID);
    void editDescription(TLgAccountsF *editor, int ID, const QString &text);
    void dropOnto(TLgAccountsF *editor, QTreeWidgetItem *node, QTreeWidgetItem *target);
    int storedCount(const QString &condition, const QVariantList &values);

    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TTestDesk> m_other;
    std::unique_ptr<TTestDesk> m_sofia;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestLgAccountsF::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_office.execute(u"insert into T_LGMOVES (LM_ID, LM_ACCOUNT) values (1, ?)"_s, {UsedCustomer});
    m_other = std::make_unique<TTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_other->client.handNoticesSoon();
    // As the program does: a reloaded cache tells the open windows.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm, {},
                                  [](int kind) { Oxal_PostApplMessage(kind, 0, TVell_CategF::ReloadTreeMessage); });
    m_sofia = std::make_unique<TTestDesk>(m_office, u"PC-SOFIA"_s);
    QVERIFY(m_sofia->logIn(u"SOFIA"_s, TTestOffice::demoPassword()));
    m_demo = std::make_unique<TTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 800);
    for (TTestDesk *desk : {m_other.get(), m_sofia.get()})
        desk->client.info.MainForm = m_main.get();
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
}

void TestLgAccountsF::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
    m_sofia.reset();
    m_other.reset();
}

void TestLgAccountsF::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestLgAccountsF::cleanup()
{
    Test_DiscardWindowOfKind(TgetLgTypeF::WindowKind);
    Test_DiscardWindowOfKind(TLgAccountsF::WindowKind);
    m_messages.reset();
    m_demo->makeCurrent();
    Vell_ReLoad_LGAccounts(*m_demo->globals, m_demo->client.dm);
}

TLgAccountsF *TestLgAccountsF::open()
{
    Vell_ShowLGAccounts();
    auto *editor = qobject_cast<TLgAccountsF *>(Find_WindowForm(TLgAccountsF::WindowKind, 0));
    if (editor) {
        editor->MdiFrame()->resize(900, 700);
        editor->YpL->expandAll();
        if (!QTest::qWaitForWindowExposed(editor, 60000))
            return nullptr;
    }
    return editor;
}

// The demo desk's copy of the chart holds only these codes, IDs from 1.
void TestLgAccountsF::useChart(const QStringList &codes)
{
    TOxalDataSet &accounts = *m_demo->globals->LGAccT;
    accounts.emptyTable();
    int ID = 0;
    for (const QString &code : codes) {
        accounts.append();
        accounts.fieldByName(u"LG_ID"_s).setInteger(++ID);
        accounts.fieldByName(u"LG_DESCR"_s).setString(u"Λογαριασμός %1"_s.arg(ID));
        accounts.fieldByName(u"LG_TREECODE"_s).setString(code);
        accounts.fieldByName(u"LG_CATEG"_s).setInteger(1);
        accounts.post();
    }
}

QLineEdit *TestLgAccountsF::addChild(TLgAccountsF *editor, int parentID)
{
    if (!Lga_Select(*editor, parentID) || !editor->AddChildL->isEnabled())
        return nullptr;
    QTest::keyClick(editor->YpL, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    return Lga_OpenEditor(*editor);
}

void TestLgAccountsF::editDescription(TLgAccountsF *editor, int ID, const QString &text)
{
    QVERIFY(Lga_Select(*editor, ID, TLgAccountsF::DESCR_COL));
    QTest::keyClick(editor->YpL, Qt::Key_F2);
    QLineEdit *line = Lga_OpenEditor(*editor);
    QVERIFY2(line, "no editor opened");
    Lga_Type(line, text);
}

void TestLgAccountsF::dropOnto(TLgAccountsF *editor, QTreeWidgetItem *node, QTreeWidgetItem *target)
{
    editor->YpL->scrollToItem(target);
    const QPoint pos = editor->YpL->visualItemRect(target).center();
    editor->YpL->setCurrentItem(node);
    TTestWindowDriver::dropInView(editor->YpL, pos);
}

int TestLgAccountsF::storedCount(const QString &condition, const QVariantList &values)
{
    return m_office.query(u"select count(*) from T_LGACCOUNTS where "_s + condition, values).rows.value(0).value(0).toInt();
}

void TestLgAccountsF::opensTheChartWithDescriptionAndFlag()
{
    TLgAccountsF *editor = open();
    QVERIFY(editor);
    QVERIFY(editor->windowTitle().contains(u"Ορισμός Λογαριασμών"_s));
    QCOMPARE(Lga_TopIDs(*editor), (std::set<int>{CashGroup, Customers, 8, 9, 10, Contacts, 12, 14, OfficeExpenses}));
    QStringList shown;
    for (int column = 0; column < editor->YpL->columnCount(); ++column)
        if (!editor->YpL->isColumnHidden(column))
            shown << editor->YpL->headerItem()->text(column);
    QCOMPARE(shown, (QStringList{u"Περιγραφή"_s, u"Μεταφορά Υπολοίπου"_s}));
    QCOMPARE(editor->FindNodeByID(Cash)->text(TLgAccountsF::FLAG_COL), u"+"_s);
    QCOMPARE(editor->FindNodeByID(Cash)->childCount(), 2);
    QCOMPARE(Lga_Status(*editor, Cash), int(TVell_CategF::RamLoaded));
    QVERIFY(editor->AddNodeL->isEnabled() && editor->AddChildL->isEnabled() && editor->DelNodeL->isEnabled());
    QCOMPARE(editor->SaveL->shortcut(), QKeySequence(Qt::Key_F12));
    QVERIFY(!editor->LockWritten);
    Vell_ShowLGAccounts();
    QCOMPARE(Find_WindowForm(TLgAccountsF::WindowKind, 0), editor);
}

void TestLgAccountsF::newCodes_data()
{
    QTest::addColumn<QStringList>("chart");
    QTest::addColumn<int>("parent"); // 0: a new first-level group
    QTest::addColumn<QString>("code");
    QTest::newRow("first under an empty group") << QStringList{u"200000000000"_s} << 1 << u"200500000000"_s;
    QTest::newRow("the next one") << QStringList{u"200000000000"_s, u"200500000000"_s} << 1 << u"200510000000"_s;
    QTest::newRow("first group of an empty chart") << QStringList() << 0 << u"1F0000000000"_s;
    QTest::newRow("level 4 counts in hexadecimal")
        << QStringList{u"200000000000"_s, u"200500000000"_s, u"200500100000"_s, u"200500100F00"_s} << 3
        << u"200500101000"_s;
}

void TestLgAccountsF::newCodes()
{
    QFETCH(QStringList, chart);
    QFETCH(int, parent);
    useChart(chart);
    TLgAccountsF *editor = open();
    QLineEdit *line = nullptr;
    if (parent) {
        line = addChild(editor, parent);
    } else {
        QTest::keyClick(editor->YpL, Qt::Key_Insert, Qt::ControlModifier);
        line = Lga_OpenEditor(*editor);
    }
    QVERIFY(line);
    QVERIFY(editor->LockWritten);
    QTreeWidgetItem *node = editor->YpL->currentItem();
    Lga_Type(line, u"Νέος λογαριασμός"_s);
    QTEST(TVell_CategF::NodeCode(node), "code");
    const int ID = TVell_CategF::NodeID(node);
    QVERIFY(ID < -1);
    QCOMPARE(Lga_Status(*editor, ID), int(TVell_CategF::RamNew));
    QTEST(Lga_Working(*editor, ID, u"LG_TREECODE"_s).toString(), "code");
    QCOMPARE(Lga_Working(*editor, ID, u"LG_CATEG"_s).toInt(), 1);
    QCOMPARE(Lga_Working(*editor, ID, u"LG_BALANCE_TRANSFER"_s).toString(), u"-"_s);
    QVERIFY(editor->SaveL->isVisible());
}

void TestLgAccountsF::descriptions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("quotes, backslash and blanks") << u"  Τράπεζα \"Πειραιώς\" \\ όψεως  "_s
                                                  << u"Τράπεζα Πειραιώς  όψεως"_s;
    QTest::newRow("fifty characters") << QString(50, u'Α') << QString(42, u'Α');
    QTest::newRow("emptied") << u"   "_s << BankDescr;
}

void TestLgAccountsF::descriptions()
{
    TLgAccountsF *editor = open();
    QFETCH(QString, typed);
    editDescription(editor, Bank, typed);
    QTEST(editor->FindNodeByID(Bank)->text(TLgAccountsF::DESCR_COL), "kept");
    QTEST(Lga_Working(*editor, Bank, u"LG_DESCR"_s).toString(), "kept");
    QCOMPARE(Lga_Status(*editor, Bank), int(TVell_CategF::RamChanged));
    QCOMPARE(m_messages->count(), 0);
}

void TestLgAccountsF::newNodeLeftEmptyIsNotStored()
{
    TLgAccountsF *editor = open();
    editor->RamT->setFiltered(false);
    const int rows = editor->RamT->recordCount();
    editor->RamT->setFiltered(true);
    QLineEdit *line = addChild(editor, Contacts);
    QVERIFY(line);
    Lga_Type(line, u" \"\\ "_s);
    QTRY_VERIFY(!editor->FindNodeByID(-1));
    QCOMPARE(editor->FindNodeByID(Contacts)->childCount(), 0);
    editor->RamT->setFiltered(false);
    QCOMPARE(editor->RamT->recordCount(), rows);
    editor->RamT->setFiltered(true);
    QVERIFY(!editor->windowTitle().contains(u"[*]"_s));
    QTest::keyClick(editor->YpL, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Find_WindowForm(TLgAccountsF::WindowKind, 0), 60000);
    QCOMPARE(m_messages->count(), 0);
}

void TestLgAccountsF::longStoredDescriptionIsCutOnEditing()
{
    TOxalDataSet &accounts = *m_demo->globals->LGAccT;
    QVERIFY(accounts.locate(u"LG_ID"_s, Bank));
    accounts.edit();
    accounts.fieldByName(u"LG_DESCR"_s).setString(QString(50, u'Β'));
    accounts.post();
    TLgAccountsF *editor = open();
    QVERIFY(Lga_Select(*editor, Bank, TLgAccountsF::DESCR_COL));
    QTest::keyClick(editor->YpL, Qt::Key_F2);
    QLineEdit *line = Lga_OpenEditor(*editor);
    QVERIFY(line);
    QCOMPARE(line->text(), QString(42, u'Β'));
    QCOMPARE(Lga_Working(*editor, Bank, u"LG_DESCR"_s).toString(), QString(42, u'Β'));
    QVERIFY(editor->RamT->isFiltered());
    QTest::keyClick(line, Qt::Key_Escape);
}

void TestLgAccountsF::flagIsEditedInPlace()
{
    TLgAccountsF *editor = open();
    QVERIFY(Lga_Select(*editor, OfficeExpenses, TLgAccountsF::FLAG_COL));
    QTest::keyClick(editor->YpL, Qt::Key_F2);
    auto *box = editor->YpL->viewport()->findChild<QComboBox *>();
    QVERIFY(box);
    box->setCurrentText(u"+"_s);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(Lga_Working(*editor, OfficeExpenses, u"LG_BALANCE_TRANSFER"_s).toString(), u"+"_s);
    QCOMPARE(Lga_Status(*editor, OfficeExpenses), int(TVell_CategF::RamChanged));
    QCOMPARE(Lga_Working(*editor, OfficeExpenses, u"LG_DESCR"_s).toString(), u"Έξοδα Γραφείου"_s);
}

void TestLgAccountsF::deletions_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("with ledger lines") << UsedCustomer
                                       << u"Δεν επιτρέπεται η διαγραφή του συγκ/νου Λογαριασμού!<br>Υπάρχουν "
                                          "καταχωρημένες κινήσεις του λογαριασμού αυτού!"_s
                                       << false;
    QTest::newRow("reserved") << VatToPay
                              << u"Η συγκεκριμένη εγγραφή ανήκει στις δεσμευμένες απο την εφαρμογή!\rΔεν "
                                 "επιτρέπεται η διαγραφή!"_s
                              << false;
    QTest::newRow("a parent") << Cash << u"Δεν μπορείτε να διαγράψετε Κόμβο «Πατέρα»!"_s << false;
    QTest::newRow("unused") << Contacts << u"Είσθε σίγουροι για τη Διαγραφή\rτου επιλεγμένου κόμβου;"_s
                            << true;
}

void TestLgAccountsF::deletions()
{
    QFETCH(int, account);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    TLgAccountsF *editor = open();
    QVERIFY(Lga_Select(*editor, account));
    m_messages->queueAnswer(2);
    QTest::keyClick(editor->YpL, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_messages->count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
    QCOMPARE(!editor->FindNodeByID(account), deleted);
    QCOMPARE(Lga_Status(*editor, account), int(deleted ? TVell_CategF::RamDeleted : TVell_CategF::RamLoaded));
    QCOMPARE(editor->LockWritten, deleted);
}

void TestLgAccountsF::movesToAnotherGroup_data()
{
    QTest::addColumn<bool>("groupMover");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("code");
    QTest::newRow("any other user") << false << 1
                                    << u"Δεν επιτρέπεται η μετακίνηση\rμεταξύ τελείως διαφορετικών Ομάδων"_s
                                    << u"200510000000"_s;
    const QString question =
        u"Η μετακίνηση ενός κόμβου σε τελείως Διαφορετική Ομάδα είναι οριακά αποδεκτή ενέργεια<br>και πιθανόν "
        "επικίνδυνη γιά την ορθή λειτουργία της εφαρμογής!...<br>Προχωρείστε μόνο αν είσθε σίγουροι για το "
        "απαραίτητο και το ορθό τής επιλογής σας..."_s;
    QTest::newRow("user -1 cancels") << true << 1 << question << u"200510000000"_s;
    QTest::newRow("user -1 moves it") << true << 2 << question << u"300570000000"_s;
}

void TestLgAccountsF::movesToAnotherGroup()
{
    QFETCH(bool, groupMover);
    QFETCH(int, answer);
    QFETCH(QString, code);
    const int ownID = User_Info->User_id;
    const auto restore = qScopeGuard([ownID] { User_Info->User_id = ownID; });
    if (groupMover)
        User_Info->User_id = TLgAccountsF::GroupMoverID;
    TLgAccountsF *editor = open();
    QTreeWidgetItem *bank = editor->FindNodeByID(Bank);
    m_messages->queueAnswer(answer);
    dropOnto(editor, bank, editor->FindNodeByID(Customers));
    QCOMPARE(m_messages->count(), 1);
    QTEST(m_messages->last().text, "message");
    if (groupMover)
        QCOMPARE(m_messages->last().buttons, (QStringList{u"^Ά&κυρο"_s, u"Να γίνει η μετακίνηση"_s}));
    QTEST(TVell_CategF::NodeCode(bank), "code");
    QTEST(Lga_Working(*editor, Bank, u"LG_TREECODE"_s).toString(), "code");
    const bool moved = answer == 2;
    QCOMPARE(bank->parent(), editor->FindNodeByID(moved ? Customers : CashGroup));
    QCOMPARE(Lga_Status(*editor, Bank), int(moved ? TVell_CategF::RamChanged : TVell_CategF::RamLoaded));
}

void TestLgAccountsF::informationBox()
{
    TLgAccountsF *editor = open();
    QVERIFY(Lga_Select(*editor, Cash));
    editor->IDInfoL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"Κωδικός <IND x=\"80\">: <b>20 050 000 00 00</b>"_s));
    QVERIFY(m_messages->last().text.contains(u"ID Πληροφορίας <IND x=\"80\">: <b>1</b>"_s));
    QLineEdit *line = addChild(editor, Contacts);
    QVERIFY(line);
    Lga_Type(line, u"Νέα επαφή"_s);
    editor->IDInfoL->trigger();
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text,
             u"Η εγγραφή δεν έχει ακόμη καταχωρηθεί<br>ή έχει καταχωρηθεί αλλά δεν έχει ανανεωθεί απο την βάση!"_s);
}

void TestLgAccountsF::queryOnlyUserMayNotChange()
{
    Test_BeginWindowTest(*m_sofia, *m_main);
    TLgAccountsF *editor = open();
    QVERIFY(editor);
    QVERIFY(editor->PrintL->isEnabled());
    QVERIFY(!editor->AddNodeL->isEnabled());
    QVERIFY(!editor->AddChildL->isEnabled());
    QVERIFY(!editor->DelNodeL->isEnabled());
    QVERIFY(Lga_Select(*editor, Bank, TLgAccountsF::DESCR_COL));
    QTest::keyClick(editor->YpL, Qt::Key_F2);
    QVERIFY(!Lga_OpenEditor(*editor));
    QTest::keyClick(editor->YpL, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!Lga_OpenEditor(*editor));
    QCOMPARE(editor->FindNodeByID(Bank)->childCount(), 0);
    dropOnto(editor, editor->FindNodeByID(Bank), editor->FindNodeByID(Customers));
    QCOMPARE(TVell_CategF::NodeCode(editor->FindNodeByID(Bank)), u"200510000000"_s);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!editor->LockWritten);
    QVERIFY(!editor->is_changed);
}

// A new account and a changed one in one store; the other client, with a
// picker open, lists the new account once the notice reaches it.
void TestLgAccountsF::storeWritesTheAccountsAndTellsTheOthers()
{
    m_other->makeCurrent();
    TGetLGAParams params;
    Vell_GetLGAccount(params);
    auto *picker = qobject_cast<TgetLgTypeF *>(Find_WindowForm(TgetLgTypeF::WindowKind, 0));
    QVERIFY(picker);
    m_demo->makeCurrent();

    TLgAccountsF *editor = open();
    QLineEdit *line = addChild(editor, Contacts);
    QVERIFY(line);
    QTreeWidgetItem *added = editor->YpL->currentItem();
    Lga_Type(line, u"Κωστοπούλου Ελένη"_s);
    editDescription(editor, OfficeExpenses, u"Γενικά έξοδα γραφείου"_s);
    const int notices = m_other->client.dm.messageSubjects().size();
    const int nextID = m_office.query(u"select gen_id(GEN_LG_ID, 0) from rdb$database"_s).rows.at(0).at(0).toInt() + 1;

    QVERIFY(editor->UpdateLExecute());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(TVell_CategF::NodeID(added), nextID);
    const TOxalTableImage row = m_office.query(
        u"select LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_USED from T_LGACCOUNTS where LG_ID = ?"_s,
        {nextID});
    QCOMPARE(row.rows.value(0), (QList<QVariant>{u"Κωστοπούλου Ελένη"_s, u"450500000000"_s, 1, u"-"_s, 0, u"-"_s}));
    QCOMPARE(storedCount(u"LG_ID = ? and LG_DESCR = ?"_s, {OfficeExpenses, u"Γενικά έξοδα γραφείου"_s}), 1);
    QCOMPARE(m_demo->globals->LGAccT->lookup(u"LG_ID"_s, {nextID}, u"LG_TREECODE"_s).toString(), u"450500000000"_s);
    QCOMPARE(Lga_Status(*editor, nextID), int(TVell_CategF::RamLoaded));
    QCOMPARE(Lga_Status(*editor, OfficeExpenses), int(TVell_CategF::RamLoaded));
    QVERIFY(!editor->is_changed);
    QVERIFY(!editor->SaveL->isVisible());

    m_other->makeCurrent();
    QVERIFY(m_other->client.dm.waitForMessages(notices + 1));
    QTRY_VERIFY_WITH_TIMEOUT(picker->FindNodeByID(nextID), 60000);
    QCOMPARE(m_other->globals->LGAccT->lookup(u"LG_ID"_s, {nextID}, u"LG_DESCR"_s).toString(), u"Κωστοπούλου Ελένη"_s);
    m_demo->makeCurrent();
}

// An account given the new account's code behind the window's back: the
// store fails and changes nothing anywhere; without it a second store writes
// the account once.
void TestLgAccountsF::collidingCodeFailsTheStoreUntilRemoved()
{
    TLgAccountsF *editor = open();
    QVERIFY(editor->FindNodeByID(CashGroup));
    QVERIFY(editor->AddChildL->isEnabled());
    QLineEdit *line = addChild(editor, CashGroup);
    QVERIFY(line);
    QTreeWidgetItem *added = editor->YpL->currentItem();
    Lga_Type(line, u"Τράπεζα Αιγαίου όψεως"_s);
    const QString code = TVell_CategF::NodeCode(added);
    m_office.execute(u"insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT) values (9000, 'Ξένος', ?, 1)"_s,
                     {code});
    const int notices = m_other->client.dm.messageSubjects().size();
    const int accounts = m_demo->globals->LGAccT->recordCount();

    QVERIFY(!editor->UpdateLExecute());
    QVERIFY(m_messages->count() >= 1);
    QVERIFY(editor->is_changed);
    QVERIFY(editor->SaveL->isVisible());
    QCOMPARE(Lga_Status(*editor, TVell_CategF::NodeID(added)), int(TVell_CategF::RamNew));
    QCOMPARE(m_demo->globals->LGAccT->recordCount(), accounts);
    QCOMPARE(storedCount(u"LG_DESCR = ?"_s, {u"Τράπεζα Αιγαίου όψεως"_s}), 0);
    QTest::qWait(300);
    QCOMPARE(m_other->client.dm.messageSubjects().size(), notices);

    m_office.execute(u"delete from T_LGACCOUNTS where LG_ID = 9000"_s);
    m_messages->clear();
    QVERIFY(editor->UpdateLExecute());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(storedCount(u"LG_DESCR = ? and LG_TREEKOD = ?"_s, {u"Τράπεζα Αιγαίου όψεως"_s, code}), 1);
    QCOMPARE(m_demo->globals->LGAccT->recordCount(), accounts + 1);
    QVERIFY(!editor->is_changed);
}

QTEST_MAIN(TestLgAccountsF)
#include "tst_LgAccountsF.moc"
