// The quick action-type picker on the offscreen platform over the demo
// office's types, read through a real server: what it lists, the narrowing
// by a typed code, the quick Enter, the refusal of a top group and the
// picks it hands back while it stays open.

#include "FieldsTestDesk.h"

#include <Tavrion_TestWindows.h>

#include <Oxal_GridDBTableView.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_GetCatEnQ1F.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A case window that asked for types: the type of each call back.
class TQuickCaller : public TVell_FormF
{
public:
    // The picked type does not come as an argument but in the first slot of the application-wide
    // Var_Arr. It is copied during the call, so each entry keeps its own value whatever is put in
    // the slot later.
    void CallBack(TOxalFormF *W, int What, void *) override
    {
        kinds.append(What);
        picked.append(Appl_Info->Var_Arr[0].toInt());
        senders.append(W);
    }
    QList<int> kinds;
    QList<int> picked;
    QList<TOxalFormF *> senders;
};

// Types the text as keys, letter by letter, as a Greek keyboard sends them.
void quickType(QWidget *widget, const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// Keeps the order of the rows, so comparing with a list checks the sorting as well as the content.
// Rows hidden by a typed code are not counted in RamT and do not appear.
QStringList quickCodes(TGetCatEnQ1F *picker)
{
    QStringList codes;
    const int column = picker->RamT->fieldIndex(u"Code"_s);
    for (int row = 0; row < picker->RamT->recordCount(); ++row)
        codes << picker->RamT->stringAt(row, column);
    return codes;
}

} // namespace

class TestGetCatEnQ1F : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsOnlyCodedTypesWithTheirGroup();
    void typedCodeNarrows_data();
    void typedCodeNarrows();
    void quickEnter_data();
    void quickEnter();
    void topGroupOnlyForPurposeTwo_data();
    void topGroupOnlyForPurposeTwo();
    void reopeningKeepsTheListAndTakesTheNewCaller();
    // Qt Test runs the slots in the order of declaration. This one deletes a type from the desk's
    // cache, so it stands after the tests that expect all ten codes.
    void typeGoneFromTheCacheIsPassedOver();

private:
    TGetCatEnQ1F *open(int purpose = 0);

    TTestOffice m_office;
    std::unique_ptr<TFieldsTestDesk> m_demo;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Owned by the test and not by the window system, so the picker can be left holding a pointer
    // to it. The picker has to be closed before this is reset.
    std::unique_ptr<TQuickCaller> m_caller;
};

void TestGetCatEnQ1F::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The other actions' group takes a code, as an office may give one.
    m_office.execute(u"update T_ENTYPES set ET_CODE = 'ΛΟΙ' where ET_ID = 81"_s);
    // The desk is created after the group got its code, so the types it reads already include ΛΟΙ.
    m_demo = std::make_unique<TFieldsTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1000, 700);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
}

void TestGetCatEnQ1F::cleanupTestCase()
{
    m_main.reset();
    // The global pointers to the desk are dropped between the main window and the desk itself, so
    // nothing global refers to the desk when it is destroyed.
    Test_ForgetCurrentDesk();
    m_demo.reset();
}

void TestGetCatEnQ1F::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_caller = std::make_unique<TQuickCaller>();
}

void TestGetCatEnQ1F::cleanup()
{
    // The picker stays open after a pick, so it is closed here, ahead of the caller it would call
    // back.
    Test_CloseWindowOfKind(TGetCatEnQ1F::WindowKind);
    m_caller.reset();
    m_messages.reset();
}

// Gives null if no picker came up. A second call while one is open returns that same window with
// its new title and caller.
TGetCatEnQ1F *TestGetCatEnQ1F::open(int purpose)
{
    Vell_QuickSelectEnType(u"Πρόσθεση Ενέργειας (ΑΑ Υπόθ: 1)"_s, m_caller.get(), purpose);
    return qobject_cast<TGetCatEnQ1F *>(Find_WindowForm(TGetCatEnQ1F::WindowKind, 0));
}

void TestGetCatEnQ1F::listsOnlyCodedTypesWithTheirGroup()
{
    TGetCatEnQ1F *picker = open();
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle(), u" Πρόσθεση Ενέργειας (ΑΑ Υπόθ: 1)"_s);
    QVERIFY(!picker->Get_MOL->isVisible());
    // The codes come in alphabetical order, and types without a code are left out. ΛΟΙ, the top
    // group 81, is listed only because initTestCase gave it a code.
    QCOMPARE(quickCodes(picker), (QStringList{u"ΑΜΒ"_s, u"ΓΕΓ"_s, u"ΔΕΝ"_s, u"ΔΙΚ"_s, u"ΕΠΙ"_s, u"ΕΡΓ"_s,
                                              u"ΚΑΤ"_s, u"ΛΟΙ"_s, u"ΤΗΛ"_s, u"ΥΠΜ"_s}));
    QVERIFY(picker->RamT->locate(u"Code"_s, u"ΔΙΚ"_s));
    QCOMPARE(picker->RamT->fieldByName(u"Descr"_s).asString(), u"Δικάσιμος"_s);
    QCOMPARE(picker->RamT->fieldByName(u"SecondLev"_s).asString(), u"Συζητήσεις"_s);
    QCOMPARE(picker->View1->rowCount(), 10);
}

void TestGetCatEnQ1F::typedCodeNarrows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("one letter") << u"δ"_s << QStringList{u"ΔΕΝ"_s, u"ΔΙΚ"_s};
    // Neither case nor accent counts: "δ" leaves ΔΕΝ and ΔΙΚ, and the accented "ί" then narrows
    // that to ΔΙΚ.
    QTest::newRow("lower case with an accent") << u"δί"_s << QStringList{u"ΔΙΚ"_s};
    QTest::newRow("nothing begins so") << u"Ω"_s << QStringList();
}

void TestGetCatEnQ1F::typedCodeNarrows()
{
    TGetCatEnQ1F *picker = open();
    QFETCH(QString, typed);
    quickType(picker->KeyEd, typed);
    QTEST(quickCodes(picker), "codes");
    picker->KeyEd->clear();
    QCOMPARE(picker->ShownRows(), 10);
}

void TestGetCatEnQ1F::quickEnter_data()
{
    QTest::addColumn<bool>("quick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("picked");
    // Enter picks only when quick pick is on and exactly one row is left. "τη" leaves ΤΗΛ, type
    // 1007, while "δ" leaves two rows and picks nothing; with quick pick off even the single row
    // is not picked.
    QTest::newRow("one row shown") << true << u"τη"_s << QList<int>{1007};
    QTest::newRow("two rows shown") << true << u"δ"_s << QList<int>();
    QTest::newRow("quick pick off") << false << u"τη"_s << QList<int>();
}

void TestGetCatEnQ1F::quickEnter()
{
    QFETCH(bool, quick);
    QFETCH(QString, typed);
    TGetCatEnQ1F *picker = open();
    picker->QuickCh->setChecked(quick);
    quickType(picker->KeyEd, typed);
    QTest::keyClick(picker->KeyEd, Qt::Key_Return);
    QTEST(m_caller->picked, "picked");
    for (int kind : m_caller->kinds)
        QCOMPARE(kind, int(TGetCatEnQ1F::WindowKind));
    // Whether or not Enter picked something, the same window must still be open.
    QCOMPARE(Find_WindowForm(TGetCatEnQ1F::WindowKind, 0), picker);
}

void TestGetCatEnQ1F::topGroupOnlyForPurposeTwo_data()
{
    QTest::addColumn<int>("purpose");
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<int>("messages");
    // Both rows type "λοι", which leaves only the top group. Purpose 1 refuses it with one message
    // and no call back; purpose 2 hands back 81 without a message.
    QTest::newRow("a new action") << 1 << QList<int>() << 1;
    QTest::newRow("purpose 2") << 2 << QList<int>{81} << 0;
}

void TestGetCatEnQ1F::topGroupOnlyForPurposeTwo()
{
    QFETCH(int, purpose);
    TGetCatEnQ1F *picker = open(purpose);
    picker->QuickCh->setChecked(true);
    quickType(picker->KeyEd, u"λοι"_s);
    QCOMPARE(picker->ShownRows(), 1);
    QTest::keyClick(picker->KeyEd, Qt::Key_Return);
    QTEST(m_caller->picked, "picked");
    QTEST(m_messages->count(), "messages");
    if (m_messages->count())
        QCOMPARE(m_messages->last().text, u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s);
}

void TestGetCatEnQ1F::reopeningKeepsTheListAndTakesTheNewCaller()
{
    TGetCatEnQ1F *picker = open();
    quickType(picker->KeyEd, u"ΕΠ"_s);
    // Picks the current row directly, without the Enter key and its quick pick condition.
    picker->GetLExecute();
    QCOMPARE(m_caller->picked, QList<int>{1003});
    QCOMPARE(m_caller->senders.value(0), picker);
    TQuickCaller second;
    Vell_QuickSelectEnType(u"Πρόσθεση Ενέργειας (ΑΑ Υπόθ: 2)"_s, &second, 0);
    QCOMPARE(Find_WindowForm(TGetCatEnQ1F::WindowKind, 0), picker);
    QCOMPARE(picker->windowTitle(), u" Πρόσθεση Ενέργειας (ΑΑ Υπόθ: 2)"_s);
    // The code typed for the first caller still narrows the list after the second request; only
    // the title and the receiver of the picks have changed.
    QCOMPARE(quickCodes(picker), QStringList{u"ΕΠΙ"_s});
    QTableView *table = picker->View1->table();
    const QPoint cell = table->visualRect(table->model()->index(0, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
    // The click and the double click together must give a single pick, and it goes to the second
    // caller alone: the first one's list stays at one entry.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(second.picked, QList<int>{1003});
    QCOMPARE(m_caller->picked.size(), 1);
    // The second caller is a local object that ends with this function, while the picker lives on
    // until cleanup. Without this line the picker would keep a pointer to a destroyed object.
    picker->CallBackWind = nullptr;
}

void TestGetCatEnQ1F::typeGoneFromTheCacheIsPassedOver()
{
    TGetCatEnQ1F *picker = open();
    picker->QuickCh->setChecked(true);
    quickType(picker->KeyEd, u"ΥΠ"_s);
    TOxalDataSet &cache = *m_demo->globals->ETypesT;
    QVERIFY(cache.locate(u"ET_ID"_s, 1006));
    // The type goes from the cache after the picker has filled its list, so the row ΥΠΜ is still
    // shown and Enter reaches it. With type 1006 no longer in the cache the pick is dropped
    // quietly, with neither a call back nor a message.
    QVERIFY(cache.deleteRecord());
    QTest::keyClick(picker->KeyEd, Qt::Key_Return);
    QVERIFY(m_caller->picked.isEmpty());
    QCOMPARE(m_messages->count(), 0);
    QTest::mouseClick(picker->findChild<QLineEdit *>(u"KeyEd"_s), Qt::LeftButton);
    // Refreshing empties the code field and rebuilds the list from the cache, so only now does ΥΠΜ
    // disappear. The empty field matters to the last check: a code still typed could hide the row
    // by itself.
    picker->RefreshL->trigger();
    QVERIFY(picker->KeyEd->text().isEmpty());
    QVERIFY(!quickCodes(picker).contains(u"ΥΠΜ"_s));
}

QTEST_MAIN(TestGetCatEnQ1F)
#include "tst_GetCatEnQ1F.moc"
