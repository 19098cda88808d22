// The action-type picker on the offscreen platform over the demo office's
// action types, cached from a real server as the demo user: the branches it
// offers, the choice handed to the calling window, the refusal of a general
// category, the search, the settings and the one-at-a-time rule.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_CategTree.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_HelpTablesLoad.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The window that asked: keeps what the picker handed it at each call.
class TGetEnTypeTestCaller : public TVell_FormF
{
public:
    // The choice arrives through the shared Appl_Info->Var_Arr, id in slot 0 and code in slot 1,
    // so both are copied out at once; the next choice reuses the same slots. The four lists grow
    // together, so index n in each of them describes the same call.
    void CallBack(TOxalFormF *W, int What, void *) override
    {
        pickers.append(W);
        kinds.append(What);
        ids.append(Appl_Info->Var_Arr[0].toInt());
        codes.append(Appl_Info->Var_Arr[1].toString());
    }
    QList<TOxalFormF *> pickers;
    QList<int> kinds;
    QList<int> ids;
    QStringList codes;
};

// Visits every node at every depth, collapsed ones included, so nothing has to be expanded first.
// An id shown twice would be listed twice, which lets branches() compare the list's size with a
// record count.
QList<int> getEnTypeTestOffered(const TGetEnTypeF &picker)
{
    QList<int> ids;
    for (QTreeWidgetItemIterator it(picker.YpL); *it; ++it)
        ids.append(TVell_CategF::NodeID(*it));
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestGetEnTypeF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a _data slot with the slot of the same name and runs the latter once per row,
    // with init() and cleanup() around each row.
    void branches_data();
    void branches();
    void belowABranchStartsOneLevelDown();
    void choiceCallsTheCallerBack();
    void reasonThreeRefusesAGeneralCategory_data();
    void reasonThreeRefusesAGeneralCategory();
    void openingAgainKeepsTheFirstParameters();
    void captionActionsAndSettings();
    void showAllPossible_data();
    void showAllPossible();
    void searchByDescriptionAndID();
    void idInformation();
    void duplicateExpandsAll();
    void descriptionsShowWhole_data();
    void descriptionsShowWhole();

private:
    TGetEnTypeF *open(const QStringList &branches, int reason, int oldValue = 0, const QString &prompt = {});

    // Declared before the workstation that is built on it, so it is also destroyed after it.
    TTestOffice m_server;
    std::unique_ptr<TTestWorkstation> m_client;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TGetEnTypeTestCaller> m_caller;
    // One directory serves the whole run, so settings that a picker stores in one test are still
    // there for the next. A test that depends on them has to put them back or remove them first.
    QTemporaryDir m_dir;
};

// The steps depend on each other: the workstation needs a started server, the tables need a
// logged-in workstation and the global pointers, and the pickers need the main window. When a
// check fails here, Qt Test runs none of the test functions.
void TestGetEnTypeF::initTestCase()
{
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_client = std::make_unique<TTestWorkstation>(m_server);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_client->logIn(u"DEMO"_s, TTestOffice::demoPassword())));
    m_globals = std::make_unique<TVellGlobF>();
    // The globals point into objects owned by m_client and m_globals, so both must live as long as
    // any window that reads them.
    Appl_Info = &m_client->info;
    User_Info = &m_client->user;
    Appl_Info->Appl_DataModule = &m_client->dm;
    Appl_Info->Appl_GlobalsForm = m_globals.get();
    Appl_Info->Appl_DisplayLang = 1;
    // The trailing slash matters, because file names are appended directly to Private_Path, as in
    // Private_Path + "GetEnTypes_TreeMode.ini".
    Appl_Info->FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    Appl_Info->FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    QDir().mkpath(m_dir.filePath(u"Private"_s));
    Vell_Load_HelpTables(*m_globals, m_client->dm, 255, u"04.107"_s);
    // Guards against a cache that loaded empty or only in part, in which case checks that an id is
    // not offered would pass for the wrong reason.
    QVERIFY(m_globals->ETypesT->recordCount() > 30);
    m_main = Test_ShowMainForm(1000, 800);
}

// Windows go first, then the tables, and the workstation last, since Appl_Info and User_Info point
// into it.
void TestGetEnTypeF::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_globals.reset();
    m_client.reset();
}

// A new recorder and caller for each row make every count start at zero, so a test can compare
// exact totals.
void TestGetEnTypeF::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_caller = std::make_unique<TGetEnTypeTestCaller>();
}

// Runs after a failed check too, so a picker left open can't be handed to the next open(). The
// window closes before the caller is destroyed, because its parameters hold a pointer to that
// caller.
void TestGetEnTypeF::cleanup()
{
    Test_CloseWindowOfKind(TGetEnTypeF::WindowKind);
    m_caller.reset();
    m_messages.reset();
}

// Every picker reports to m_caller. A non-zero oldValue names the type that has the focus at the
// start, and an empty prompt leaves the default caption. If a picker is already open, that one
// comes back with its own parameters unchanged.
TGetEnTypeF *TestGetEnTypeF::open(const QStringList &branches, int reason, int oldValue, const QString &prompt)
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, branches, reason, m_caller.get(), prompt, oldValue);
    return Vell_ShowEnTypePicker(params);
}

void TestGetEnTypeF::branches_data()
{
    // The two id lists are samples, not the full content of a branch. A leading + leaves out the
    // branch's own root: 41 is offered for "04" but not for "+04".
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<QList<int>>("notOffered");
    QTest::newRow("+04: the economic types, not the root")
        << QStringList{u"+04"_s} << QList<int>{42, 43, 44, 46, 50, 51, 52, 53, 54, 55, 56, 65, 1004, 1005}
        << QList<int>{41, 1, 71, 1001, 900};
    QTest::newRow("04: the root too") << QStringList{u"04"_s} << QList<int>{41, 42, 1004} << QList<int>{1, 71};
    QTest::newRow("-08: the sign is ignored") << QStringList{u"-08"_s} << QList<int>{71, 72, 1006} << QList<int>{41};
    QTest::newRow("two branches") << QStringList{u"01"_s, u"10"_s} << QList<int>{1, 1001, 81, 1007}
                                  << QList<int>{41, 71};
    QTest::newRow("the whole tree, never the free types")
        << QStringList{} << QList<int>{1, 41, 71, 81, 1001, 1007} << QList<int>{900, 981, 982};
    QTest::newRow("a free branch offers nothing") << QStringList{u"90"_s} << QList<int>{} << QList<int>{900, 981};
}

void TestGetEnTypeF::branches()
{
    QFETCH(QStringList, branches);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, notOffered);
    TGetEnTypeF *picker = open(branches, 1);
    QVERIFY(picker);
    const QList<int> shown = getEnTypeTestOffered(*picker);
    for (int id : offered)
        QVERIFY2(shown.contains(id), qPrintable(QString::number(id)));
    for (int id : notOffered)
        QVERIFY2(!shown.contains(id), qPrintable(QString::number(id)));
    // Equal counts show that no loaded record was left without a node, which the sampled ids alone
    // could not tell.
    QCOMPARE(shown.size(), picker->RamT->recordCount());
}

void TestGetEnTypeF::belowABranchStartsOneLevelDown()
{
    TGetEnTypeF *picker = open({u"+04"_s}, 1);
    // With the root of 04 left out, its children become the top-level nodes, so the entry level is
    // 2.
    QCOMPARE(picker->EntryLevel, 2);
    QStringList top;
    for (int i = 0; i < picker->YpL->topLevelItemCount(); ++i)
        top.append(picker->YpL->topLevelItem(i)->text(TGetEnTypeF::DESCR_COL));
    QCOMPARE(top, (QStringList{u"Αμοιβές"_s, u"Έξοδα"_s, u"Λοιπά Οικ/κά"_s}));
    QTreeWidgetItem *fee = picker->FindNodeByID(1004);
    // This column holds the description in capitals without accents: "Αμοιβή παράστασης" becomes
    // "ΑΜΟΙΒΗ ΠΑΡΑΣΤΑΣΗΣ".
    QCOMPARE(fee->text(TGetEnTypeF::UDESCR_COL), u"ΑΜΟΙΒΗ ΠΑΡΑΣΤΑΣΗΣ"_s);
    QCOMPARE(picker->FindNodeByID(1001), nullptr);
    // Still three: looking up 1001, which belongs to branch 01, gave null and added nothing to the
    // tree.
    QCOMPARE(picker->YpL->topLevelItemCount(), 3);
}

void TestGetEnTypeF::choiceCallsTheCallerBack()
{
    TGetEnTypeF *picker = open({}, 1, 1004);
    QCOMPARE(TVell_CategF::NodeID(picker->FocusedNode()), 1004);
    picker->YpL->setFocus();
    QTest::keyClick(picker->YpL, Qt::Key_Return);
    QCOMPARE(m_caller->kinds, QList<int>{293});
    QCOMPARE(m_caller->ids, QList<int>{1004});
    // The code is handed over as twelve plain digits; the information message shows the same one
    // grouped, as 04 001 001 00 00.
    QCOMPARE(m_caller->codes, QStringList{u"040010010000"_s});
    QCOMPARE(m_caller->pickers.value(0), picker);
    // The picker stays open after a choice, so a second one can follow from the same window.
    QCOMPARE(Find_WindowForm(TGetEnTypeF::WindowKind, 0), picker);

    picker->ShowNodeByID(1007);
    picker->getB->trigger();
    // value(1) reads the second call and gives a default instead of asserting if that call never
    // came, so the comparison fails cleanly.
    QCOMPARE(m_caller->ids.value(1), 1007);
    QCOMPARE(m_caller->codes.value(1), u"100010000000"_s);
    QCOMPARE(m_messages->count(), 0);
}

void TestGetEnTypeF::reasonThreeRefusesAGeneralCategory_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("typeID");
    QTest::addColumn<bool>("handed");
    // Only reason 3 together with a first-level node is refused. The other rows change one
    // condition at a time: 42 lies below 41, and reasons 0 and 4 accept first-level nodes.
    QTest::newRow("reason 3, a first-level node") << 3 << 41 << false;
    QTest::newRow("reason 3, a deeper node") << 3 << 42 << true;
    QTest::newRow("reason 0, a first-level node") << 0 << 41 << true;
    QTest::newRow("reason 4, a first-level node") << 4 << 1 << true;
}

void TestGetEnTypeF::reasonThreeRefusesAGeneralCategory()
{
    QFETCH(int, reason);
    QFETCH(int, typeID);
    QFETCH(bool, handed);
    // The type goes in as the old value, which puts the focus on it, so the action applies to it
    // without any navigation.
    TGetEnTypeF *picker = open({}, reason, typeID);
    picker->getB->trigger();
    // Exactly one of the two happens: either the caller is called or a message is shown, never
    // both.
    QCOMPARE(m_caller->ids.size(), handed ? 1 : 0);
    QCOMPARE(m_messages->count(), handed ? 0 : 1);
    if (!handed) {
        QCOMPARE(m_messages->last().text, u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s);
        QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
        QCOMPARE(m_messages->last().kind, int(mkInformation));
    }
}

void TestGetEnTypeF::openingAgainKeepsTheFirstParameters()
{
    TGetEnTypeF *first = open({u"04"_s}, 1, 0, u"Νέα ενέργεια"_s);
    TGetEnTypeF *again = open({u"08"_s}, 3, 0, u"Αλλαγή είδους"_s);
    QCOMPARE(again, first);
    // The caption is the prompt with a space in front.
    QCOMPARE(first->Caption(), u" Νέα ενέργεια"_s);
    QCOMPARE(first->Params.Branches, QStringList{u"04"_s});
    QCOMPARE(first->Params.Reason, 1);
    // Node 41 present and 71 absent show that the tree was not reloaded for branch 08 either.
    QVERIFY(first->FindNodeByID(41));
    QVERIFY(!first->FindNodeByID(71));
    QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
}

void TestGetEnTypeF::captionActionsAndSettings()
{
    TGetEnTypeF *picker = open({}, 0);
    QCOMPARE(picker->Caption(), u" Επιλογή Είδους Ενέργειας"_s);
    QVERIFY(!picker->Get_MOL->isVisible());
    QVERIFY(!picker->ShowAllPossibleL->isVisible());
    QVERIFY(picker->getB->isVisible());
    QCOMPARE(picker->KeyCB->currentIndex(), 0);
    picker->KeyCB->setCurrentIndex(1);
    picker->YpL->setColumnWidth(TGetEnTypeF::DESCR_COL, 321);
    QVERIFY(picker->CloseWindow());
    // Deferred deletes wait for the event loop, which this test does not return to here.
    // Delivering them by hand lets the closed window be gone before the next open().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const TOxalIniFile settings(Appl_Info->FilesInfo->Local_IniFName);
    // The default of -1 tells a missing key apart from a stored 0.
    QCOMPARE(settings.ReadInteger(u"SELECT_ENTYPE"_s, u"KeyKind"_s, -1), 1);
    QVERIFY(QFile::exists(Appl_Info->FilesInfo->Private_Path + u"GetEnTypes_TreeMode.ini"_s));

    TGetEnTypeF *again = open({}, 3);
    QCOMPARE(again->KeyCB->currentIndex(), 1);
    QCOMPARE(again->YpL->columnWidth(TGetEnTypeF::DESCR_COL), 321);
    QVERIFY(again->ShowAllPossibleL->isVisible());
    // The key kind outlives the window in the settings file, so it goes back to 0 for the tests
    // that follow.
    again->KeyCB->setCurrentIndex(0);
}

void TestGetEnTypeF::showAllPossible_data()
{
    QTest::addColumn<int>("oldValue");
    QTest::addColumn<QStringList>("branches");
    // The old value's branch decides what is shown. Types from 01 and from 10 both lead to the
    // pair 01 and 10, while 1004 widens "+04" to "04", root included. The free type 981 changes
    // nothing.
    QTest::newRow("case progress") << 1001 << QStringList{u"01"_s, u"10"_s};
    QTest::newRow("other actions") << 1007 << QStringList{u"01"_s, u"10"_s};
    QTest::newRow("economic") << 1004 << QStringList{u"04"_s};
    QTest::newRow("related files") << 1006 << QStringList{u"08"_s};
    QTest::newRow("a free type keeps the branches") << 981 << QStringList{u"+04"_s};
}

void TestGetEnTypeF::showAllPossible()
{
    QFETCH(int, oldValue);
    QFETCH(QStringList, branches);
    TGetEnTypeF *picker = open({u"+04"_s}, 3, oldValue);
    picker->ShowAllPossibleL->trigger();
    QCOMPARE(picker->Params.Branches, branches);
    // Node 41 is the root of 04, so it may appear only in the row that ends with "04". This checks
    // the reloaded tree and not just the stored parameters.
    QCOMPARE(picker->FindNodeByID(41) != nullptr, branches == QStringList{u"04"_s});
}

void TestGetEnTypeF::searchByDescriptionAndID()
{
    TGetEnTypeF *picker = open({}, 1);
    picker->KeyCB->setCurrentIndex(TGetEnTypeF::ByDescription);
    // A lower-case fragment matches inside the descriptions; the right button moves to the next
    // match and the left one back, here 42, 1004, 42.
    picker->KeyEd->setText(u"αμοιβ"_s);
    picker->KeyEdRightB->click();
    QCOMPARE(TVell_CategF::NodeID(picker->FocusedNode()), 42);
    picker->KeyEdRightB->click();
    QCOMPARE(TVell_CategF::NodeID(picker->FocusedNode()), 1004);
    picker->KeyEdLeftB->click();
    QCOMPARE(TVell_CategF::NodeID(picker->FocusedNode()), 42);

    picker->KeyCB->setCurrentIndex(TGetEnTypeF::ByID);
    picker->KeyEd->setText(u"12a"_s);
    picker->KeyEdRightB->click();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Το κλειδί αναζήτησης δεν είναι αριθμός ώς όφειλε!"_s);
    QCOMPARE(TVell_CategF::NodeID(picker->FocusedNode()), 42);
    // 100 is the beginning of 1004 and 1007, yet the focus stays on 42: an id has to match as a
    // whole.
    picker->KeyEd->setText(u"100"_s);
    picker->KeyEdRightB->click();
    QCOMPARE(TVell_CategF::NodeID(picker->FocusedNode()), 42);
    picker->KeyEd->setText(u"1007"_s);
    picker->KeyEdRightB->click();
    QCOMPARE(TVell_CategF::NodeID(picker->FocusedNode()), 1007);
}

void TestGetEnTypeF::idInformation()
{
    TGetEnTypeF *picker = open({}, 1, 1004);
    picker->GetID_InfoL->trigger();
    QCOMPARE(m_messages->count(), 1);
    const TOxalMessageRequest &shown = m_messages->last();
    // Only the opening and the closing part are compared; the explanatory text between them is
    // left open.
    QVERIFY(shown.text.startsWith(u"Το ID είναι ο εσωτερικός κωδικός της εφαρμογής για την πληροφορία,<br>"_s));
    QVERIFY(shown.text.endsWith(u"Περιγραφή <IND x=\"80\">: <b>Αμοιβή παράστασης</b><br>ID Πληροφορίας "
                                "<IND x=\"80\">: <b>1004</b><br>Κωδικός <IND x=\"80\">: <b>04 001 001 00 00</b>"_s));
    QCOMPARE(shown.buttons, QStringList{u"&ΟΚ"_s});
    QCOMPARE(shown.kind, int(mkNoIcon));
}

void TestGetEnTypeF::duplicateExpandsAll()
{
    TGetEnTypeF *picker = open({}, 4, 1005);
    QVERIFY(picker->FindNodeByID(50)->isExpanded());
    QVERIFY(picker->FindNodeByID(51)->isExpanded());
}

void TestGetEnTypeF::descriptionsShowWhole_data()
{
    QTest::addColumn<bool>("narrowLayoutStored");
    QTest::addRow("no stored layout") << false;
    QTest::addRow("a layout of narrow columns stored") << true;
}

// Every description reads whole once its branch is opened, at its depth,
// whether or not a layout of narrower columns was stored before.
void TestGetEnTypeF::descriptionsShowWhole()
{
    QFETCH(bool, narrowLayoutStored);
    const QString layout = Appl_Info->FilesInfo->Private_Path + u"GetEnTypes_TreeMode.ini"_s;
    // Pickers of earlier tests store their layout in this same file, so it is removed to give both
    // rows a known start.
    QFile::remove(layout);
    if (narrowLayoutStored) {
        // The file object ends with this block, before the picker opens and reads the layout.
        TOxalIniFile file(layout);
        for (int column = 0; column < 7; ++column)
            file.WriteInteger(u"TREELIST_LAYOUT"_s, u"COL_%1_WIDTH"_s.arg(column), 100);
    }
    TGetEnTypeF *picker = open({}, 1, 0);
    // Returns as soon as the window is exposed; the 60000 ms are only the upper limit for a slow
    // machine.
    QVERIFY(QTest::qWaitForWindowExposed(picker, 60000));
    QTreeWidget *tree = picker->YpL;
    const QFontMetrics metrics(tree->font());
    const int column = picker->DescrColIdx;
    QTreeWidgetItemIterator each(tree);
    int measured = 0;
    for (; *each; ++each) {
        int depth = 0;
        for (QTreeWidgetItem *up = (*each)->parent(); up; up = up->parent())
            ++depth;
        const QString text = (*each)->text(column);
        // Each ancestor shifts the text right by one indentation. With an indentation of 20, a
        // text 150 wide at depth 2 needs 190.
        const int needs = metrics.horizontalAdvance(text) + tree->indentation() * depth;
        if (needs > 400)
            continue; // beyond the starting cap: such a text may stay cut
        QVERIFY2(tree->columnWidth(column) >= needs, qPrintable(text));
        ++measured;
    }
    // Without this the loop would also pass on an empty tree, or if every text were skipped as too
    // wide.
    QVERIFY(measured > 10);
}

QTEST_MAIN(TestGetEnTypeF)
#include "tst_GetEnTypeF.moc"
