// The chooser of an action's characterisation on the offscreen platform: the
// fixed list of creditor 142 and the record's own sub-types for the others,
// the preselection from the user text, the height rule, the keys and the
// answer with its description left for the caller.

#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_MainFormF.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_OneEnClass.h>
#include <Tavrion_WindowDriver.h>
#include <Vell_SelSubMenuF.h>

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sends the press and the release straight to the list LB, so the tests drive the chooser through
// the handling that a key meets while the list has the focus.
void pressKey(TSelSubMenuF &chooser, Qt::Key key)
{
    QTest::keyClick(chooser.LB, key);
}

} // namespace

// The tests share one pattern. action() builds a record by hand, a TTestModalStep holding the step
// is created, and only then is Vell_SelectSubEnType called, because that call returns after the
// chooser has closed. The step reads what it needs from the open chooser and ends with the Enter
// or Escape that closes it. The outcome is then read from the returned code and from Inp_Arr[1].
class TestSelSubMenuF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void captions_data();
    void captions();
    void preselection_data();
    void preselection();
    void enterWithNothingSelectedCancels();
    void enterAnswersTheCodeAndLeavesTheDescription();
    void clientHeight_data();
    void clientHeight();
    void enterOnAnEmptyListCancels();
    void escapeCancels();
    void upAndDownWrapAround();

private:
    // An action of a case of the creditor, with that many own sub-types.
    std::unique_ptr<TOneEnClass> action(int creditor, int subTypes = 0, const QString &userText = {});

    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    TVell_ApplInfo m_info;
};

// The application's global pointers are aimed at m_info and at the station's user. Both live as
// long as the test object keeps them, so the pointers stay good across the tests until
// cleanupTestCase sets them back to null.
void TestSelSubMenuF::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    // Nothing here talks to a server.
    m_station = std::make_unique<TTestWorkstation>(quint16(1));
    m_info.Init_Info();
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    // This is the address of a member of the station, so it must be cleared when m_station goes.
    User_Info = &m_station->user;
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->show();
}

void TestSelSubMenuF::init()
{
    Init_GlWindArray();
    // The chooser leaves its description in this slot, and the cancel tests expect it null. Tests
    // run in the order of their declaration, so without the reset the text from
    // enterAnswersTheCodeAndLeavesTheDescription could still be here for
    // enterOnAnEmptyListCancels.
    m_info.Inp_Arr[1] = QVariant();
}

// The forms go before the station, the reverse of their creation, and the global pointers are
// nulled last because they would otherwise name destroyed objects or outlive their use.
void TestSelSubMenuF::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

std::unique_ptr<TOneEnClass> TestSelSubMenuF::action(int creditor, int subTypes, const QString &userText)
{
    auto record = std::make_unique<TOneEnClass>(m_station->dm);
    record->Subrec.Already_Examined = true;
    record->Subrec.CCE_ExtCust = creditor;
    // Codes start at 501, so three sub-types are 501, 502 and 503 in rows 0 to 2. With subTypes at
    // 0 the loop does not run and the record has no sub-types of its own.
    for (int i = 1; i <= subTypes; ++i)
        record->Subrec.CustSubEnTypes.append({QString::number(500 + i), QString(), QString(), u"Κωδικός %1"_s.arg(i)});
    // The chooser looks in this text for a code between {{ and }} to decide which row starts
    // selected.
    record->EData.En_UsrStr1 = userText;
    return record;
}

// A positive creditor with no caption of its own, such as 160, gets the general caption, while
// zero and negative numbers get an empty one. For 150 the portfolio is added in parentheses, and
// the parentheses disappear with it when it is empty.
void TestSelSubMenuF::captions_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<QString>("portfolio");
    QTest::addColumn<QString>("caption");
    QTest::newRow("140") << 140 << QString() << u"Χαρ/σμός Κίνησης TARNWELL"_s;
    QTest::newRow("142") << 142 << QString() << u"Χαρ/σμός Κίνησης OSGAR"_s;
    QTest::newRow("145") << 145 << QString() << u"Χαρ/σμός Κίνησης Fenmark (Εκκ)"_s;
    QTest::newRow("170") << 170 << QString() << u"Χαρ/σμός Κίνησης Dunmere"_s;
    QTest::newRow("150 with its portfolio") << 150 << u"ΧΑΡΤ-Α"_s << u"Χαρ/σμός Κίνησης Dunmere (ΧΑΡΤ-Α)"_s;
    QTest::newRow("150 without one") << 150 << QString() << u"Χαρ/σμός Κίνησης Dunmere"_s;
    QTest::newRow("another creditor") << 160 << QString() << u"Χαρακτηρισμός Κίνησης"_s;
    QTest::newRow("none") << 0 << QString() << QString();
    QTest::newRow("negative") << -4 << QString() << QString();
}

void TestSelSubMenuF::captions()
{
    QFETCH(int, creditor);
    QFETCH(QString, portfolio);
    QFETCH(QString, caption);
    QCOMPARE(Vell_SubEnTypeCaption(creditor, portfolio), caption);
}

// Row -1 stands for nothing selected. A complete pair of markers whose content is no code of the
// list selects nothing, whereas a text without a complete pair falls back to row 0. That is why
// "{{0}}" expects -1 but the unclosed "{{121" expects 0.
void TestSelSubMenuF::preselection_data()
{
    QTest::addColumn<QString>("userText");
    QTest::addColumn<int>("row");
    QTest::newRow("a code between the markers") << u"ΑΠΟΤ {{121}} ΚΛΠ"_s << 1;
    QTest::newRow("letters between the markers") << u"{{ΑΒΓ}}"_s << -1;
    QTest::newRow("a code not in the list") << u"{{999}}"_s << -1;
    QTest::newRow("zero") << u"{{0}}"_s << -1;
    QTest::newRow("no markers") << u"ΧΩΡΙΣ ΚΩΔΙΚΟ"_s << 0;
    QTest::newRow("only the opening marker") << u"{{121"_s << 0;
}

void TestSelSubMenuF::preselection()
{
    QFETCH(QString, userText);
    QFETCH(int, row);
    auto record = action(142, 0, userText);
    // Neither expected outcome is -2, so a step that never ran cannot pass for "nothing selected".
    int current = -2;
    QString text;
    QString caption;
    TTestModalStep<TSelSubMenuF> driver([&](TSelSubMenuF &chooser) {
        // The selection is read rather than the current row, because a Qt list can have a current
        // row with nothing selected.
        const QList<QListWidgetItem *> selected = chooser.LB->selectedItems();
        current = selected.isEmpty() ? -1 : chooser.LB->row(selected.constFirst());
        text = selected.isEmpty() ? QString() : selected.constFirst()->text();
        caption = chooser.BasCaption();
        pressKey(chooser, Qt::Key_Escape);
    });
    // Escape closed the chooser, so the answer is empty whatever row was preselected.
    QCOMPARE(Vell_SelectSubEnType(QPoint(40, 40), *record), QString());
    // An empty answer would also come back if the chooser had never opened, so the step itself
    // must be shown to have run.
    QVERIFY(driver.seen);
    QCOMPARE(caption, u"Χαρ/σμός Κίνησης OSGAR"_s);
    QCOMPARE(current, row);
    if (row == 1)
        QCOMPARE(text, u"   121  Υπόσχεση Πληρωμής"_s);
}

// With nothing selected Enter chooses nothing.
void TestSelSubMenuF::enterWithNothingSelectedCancels()
{
    // The letters between the markers leave the list without a selection, as the preselection rows
    // establish, so Enter has no row to take.
    auto record = action(142, 0, u"{{ΑΒΓ}}"_s);
    TTestModalStep<TSelSubMenuF> driver([](TSelSubMenuF &chooser) { pressKey(chooser, Qt::Key_Return); });
    QCOMPARE(Vell_SelectSubEnType(QPoint(40, 40), *record), QString());
    QVERIFY(driver.seen);
    QVERIFY(m_info.Inp_Arr[1].isNull());
}

// The choice comes back in two parts: the code as the return value and the description in
// Inp_Arr[1].
void TestSelSubMenuF::enterAnswersTheCodeAndLeavesTheDescription()
{
    auto record = action(142, 0, u"{{121}}"_s);
    TTestModalStep<TSelSubMenuF> driver([](TSelSubMenuF &chooser) { pressKey(chooser, Qt::Key_Return); });
    QCOMPARE(Vell_SelectSubEnType(QPoint(40, 40), *record), u"121"_s);
    // The row reads "   121  Υπόσχεση Πληρωμής". The returned code loses its padding, but the
    // description is what follows the code, so it keeps the two spaces in front.
    QCOMPARE(m_info.Inp_Arr[1].toString(), u"  Υπόσχεση Πληρωμής"_s);
    QCOMPARE(Vell_Creditor142SubEnTypes().size(), 37);
}

// Three items fall below the minimum height and get MinClientHeight. Twenty are enough for the
// height to follow the list: twenty times ItemHeight plus LabelHeight.
void TestSelSubMenuF::clientHeight_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("height");
    QTest::newRow("three items") << 3 << TSelSubMenuF::MinClientHeight;
    QTest::newRow("twenty items") << 20 << 20 * TSelSubMenuF::ItemHeight + TSelSubMenuF::LabelHeight;
}

void TestSelSubMenuF::clientHeight()
{
    QFETCH(int, items);
    QFETCH(int, height);
    auto record = action(145, items);
    int shown = 0;
    int count = 0;
    TTestModalStep<TSelSubMenuF> driver([&](TSelSubMenuF &chooser) {
        shown = chooser.height();
        count = chooser.LB->count();
        pressKey(chooser, Qt::Key_Escape);
    });
    Vell_SelectSubEnType(QPoint(0, 0), *record);
    // The count starts at 0 and both data rows expect more, so this also fails if the chooser
    // never opened.
    QCOMPARE(count, items);
    QCOMPARE(shown, height);
}

void TestSelSubMenuF::enterOnAnEmptyListCancels()
{
    auto record = action(145);
    int result = -1;
    TTestModalStep<TSelSubMenuF> driver([&](TSelSubMenuF &chooser) {
        QCOMPARE(chooser.LB->count(), 0);
        // The result is taken from the signal sent at closing, since the step's reference to the
        // chooser is not used once the modal call is over.
        QObject::connect(&chooser, &TOxalFormF::closedForModal, &chooser, [&] { result = chooser.ModalResult; });
        pressKey(chooser, Qt::Key_Return);
    });
    QCOMPARE(Vell_SelectSubEnType(QPoint(0, 0), *record), QString());
    QVERIFY(driver.seen);
    QCOMPARE(result, 2);
    QVERIFY(m_info.Inp_Arr[1].isNull());
}

// With no markers in the user text the first of the three rows starts selected, so Escape has to
// win over an existing selection.
void TestSelSubMenuF::escapeCancels()
{
    auto record = action(145, 3);
    TTestModalStep<TSelSubMenuF> driver([](TSelSubMenuF &chooser) { pressKey(chooser, Qt::Key_Escape); });
    QCOMPARE(Vell_SelectSubEnType(QPoint(0, 0), *record), QString());
    QVERIFY(m_info.Inp_Arr[1].isNull());
}

// Row 0 is the start. Up wraps to row 2, Down wraps back to 0 and Up returns to 2, where Enter
// answers the third code, 503.
void TestSelSubMenuF::upAndDownWrapAround()
{
    auto record = action(145, 3);
    QList<int> rows;
    TTestModalStep<TSelSubMenuF> driver([&](TSelSubMenuF &chooser) {
        rows << chooser.LB->currentRow();
        pressKey(chooser, Qt::Key_Up);
        rows << chooser.LB->currentRow();
        pressKey(chooser, Qt::Key_Down);
        rows << chooser.LB->currentRow();
        pressKey(chooser, Qt::Key_Up);
        rows << chooser.LB->currentRow();
        pressKey(chooser, Qt::Key_Return);
    });
    QCOMPARE(Vell_SelectSubEnType(QPoint(0, 0), *record), u"503"_s);
    QCOMPARE(rows, (QList<int>{0, 2, 0, 2}));
}

// Supplies main() with a QApplication. The moc include that follows is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestSelSubMenuF)
#include "tst_SelSubMenuF.moc"
