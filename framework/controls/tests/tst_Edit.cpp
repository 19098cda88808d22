/*
 * Drives the edit control and its variant with glyph buttons through real focus changes, key
 * clicks and mouse clicks, then reads back colours, focus, margins and signal counts. Before each
 * test init() builds an active window with three fields: a plain line edit that holds the focus,
 * the edit under test and a second edit for the focus to go to. The button tests add an edit of
 * their own to that window and look at its left and right buttons. cleanup() deletes the window
 * with its fields, so no widget passes from one test to the next.
 */
#include "ControlsTestSupport.h"
#include "Oxal_Colors.h"
#include "Oxal_Edit.h"
#include "Oxal_EditWBtn.h"
#include "Oxal_ImageList.h"

#include <QMenu>
#include <QSignalSpy>

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test and around each row of a data-driven one.
class TestEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsWithTheFrameworkColours();
    void focusShowsTheFocusColourAndBack();
    void focusColourNoneKeepsTheColour();
    void readOnlyEditShowsTheColourLastSet();
    void setColorWhileFocusedIsRestoredOnFocusLoss();
    void enterMovesOnOnlyWithTheOption();
    void specialKeyFiresOnceAndNotKeyDown();
    void specialKeyRuleIsOffWithoutKeyOrHandler_data();
    void specialKeyRuleIsOffWithoutKeyOrHandler();
    void readOnlyEditFiresNoKeyEventsButStillMovesOnEnter();
    void buttonsWithoutImageListHaveNoSize();
    void buttonsTakeTheImageSizeAndMargins();
    void rightButtonClickReportsTheEdit();
    void glyphShowsTheImageOfItsState();
    void buttonWithMenuOpensIt();

private:
    static int countOf(const QSignalSpy &spy, int key);
    QWidget *m_window = nullptr;
    // Both edits are children of m_window and die with it, so never delete them on their own
    // account in a test's tear-down.
    TOxalEdit *m_edit = nullptr;
    TOxalEdit *m_next = nullptr;
};

void TestEdit::initTestCase()
{
    pinGreekLocale();
}

void TestEdit::init()
{
    m_window = new QWidget;
    // This plain field takes the focus at the end of init(), so m_edit starts unfocused and a
    // later focusWidget(m_edit) is a true focus-in. Creation order is also Qt's default tab order,
    // which makes m_next the field after m_edit.
    auto *first = new QLineEdit(m_window);
    first->move(0, 80);
    m_edit = new TOxalEdit(m_window);
    m_next = new TOxalEdit(m_window);
    m_next->move(0, 40);
    QVERIFY(showAndActivate(*m_window));
    focusWidget(first);
}

void TestEdit::cleanup()
{
    delete m_window;
}

// Counts only the emissions whose first argument is the given key. QTest sends a press of Control
// itself before a Ctrl+Return click, so a bare spy count could include that press as well.
int TestEdit::countOf(const QSignalSpy &spy, int key)
{
    int count = 0;
    for (const QList<QVariant> &arguments : spy)
        count += arguments.at(0).toInt() == key ? 1 : 0;
    return count;
}

void TestEdit::startsWithTheFrameworkColours()
{
    QCOMPARE(m_edit->CurrentColor(), TColor(0xE8FFFF));
    QCOMPARE(m_edit->FocusColor(), TColor(0x80FFFF));
    QCOMPARE(m_edit->ReadOnlyColor(), clBtnFace);
    // A TColor holds blue in the high byte and red in the low one: 0xE8FFFF is red 255, green 255,
    // blue 0xE8 = 232.
    QCOMPARE(m_edit->palette().color(QPalette::Base), QColor(255, 255, 232));
}

void TestEdit::focusShowsTheFocusColourAndBack()
{
    focusWidget(m_edit);
    QCOMPARE(m_edit->CurrentColor(), TColor(0x80FFFF));
    QCOMPARE(m_edit->palette().color(QPalette::Base), QColor(255, 255, 128));
    focusWidget(m_next);
    QCOMPARE(m_edit->CurrentColor(), TColor(0xE8FFFF));
}

void TestEdit::focusColourNoneKeepsTheColour()
{
    // With clNone there is no focus colour to show, so the edit must look the same before, during
    // and after focus.
    m_edit->SetFocusColor(clNone);
    focusWidget(m_edit);
    QCOMPARE(m_edit->CurrentColor(), TColor(0xE8FFFF));
    focusWidget(m_next);
    QCOMPARE(m_edit->CurrentColor(), TColor(0xE8FFFF));
}

void TestEdit::readOnlyEditShowsTheColourLastSet()
{
    m_edit->setReadOnly(true);
    // Set after setReadOnly(), so it has to win over the read-only colour and also survive a focus
    // round trip.
    m_edit->SetColor(0x123456);
    focusWidget(m_edit);
    focusWidget(m_next);
    QCOMPARE(m_edit->CurrentColor(), TColor(0x123456));
}

void TestEdit::setColorWhileFocusedIsRestoredOnFocusLoss()
{
    focusWidget(m_edit);
    // A colour set during focus shows at once and also replaces the one kept for focus loss;
    // otherwise leaving would bring back 0xE8FFFF.
    m_edit->SetColor(0x00FF00);
    QCOMPARE(m_edit->CurrentColor(), TColor(0x00FF00));
    focusWidget(m_next);
    QCOMPARE(m_edit->CurrentColor(), TColor(0x00FF00));
}

void TestEdit::enterMovesOnOnlyWithTheOption()
{
    focusWidget(m_edit);
    QTest::keyClick(m_edit, Qt::Key_Return);
    QVERIFY(m_edit->hasFocus());
    m_edit->SetEdOptions(eoOxalEnterAsTab);
    QTest::keyClick(m_edit, Qt::Key_Return);
    QVERIFY(m_next->hasFocus());
}

void TestEdit::specialKeyFiresOnceAndNotKeyDown()
{
    m_edit->SetEdOptions(eoOxalSpecialKey);
    // 16397 is the key value that a Ctrl+Return click matches in these tests.
    m_edit->SetSpecialKey(16397);
    // The spy does two jobs: it counts, and it is the connected handler without which the special
    // key rule stays off.
    QSignalSpy special(m_edit, &TOxalCustomEdit::OnSpecialKey);
    QSignalSpy keyDown(m_edit, &TOxalCustomEdit::OnKeyDown);
    focusWidget(m_edit);
    QTest::keyClick(m_edit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(special.count(), 1);
    QCOMPARE(countOf(keyDown, Qt::Key_Return), 0);
    QTest::keyClick(m_edit, Qt::Key_A);
    QCOMPARE(countOf(keyDown, Qt::Key_A), 1);
}

void TestEdit::specialKeyRuleIsOffWithoutKeyOrHandler_data()
{
    QTest::addColumn<quint16>("specialKey");
    QTest::addColumn<bool>("connectHandler");
    QTest::addColumn<bool>("optionOn");
    QTest::newRow("no key") << quint16(0) << true << true;
    QTest::newRow("no handler") << quint16(16397) << false << true;
    QTest::newRow("option off") << quint16(16397) << true << false;
}

void TestEdit::specialKeyRuleIsOffWithoutKeyOrHandler()
{
    QFETCH(quint16, specialKey);
    QFETCH(bool, connectHandler);
    QFETCH(bool, optionOn);
    // Each row takes away one of the three conditions: key, handler or option. The key press must
    // then arrive as an ordinary OnKeyDown.
    m_edit->SetEdOptions(optionOn ? TOxalEditOptions(eoOxalSpecialKey) : TOxalEditOptions());
    m_edit->SetSpecialKey(specialKey);
    int specialCount = 0;
    // A plain counter stands in for a QSignalSpy here, since a spy would itself be a connected
    // handler and spoil the "no handler" row.
    if (connectHandler)
        connect(m_edit, &TOxalCustomEdit::OnSpecialKey, this, [&] { ++specialCount; });
    QSignalSpy keyDown(m_edit, &TOxalCustomEdit::OnKeyDown);
    focusWidget(m_edit);
    QTest::keyClick(m_edit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(specialCount, 0);
    QCOMPARE(countOf(keyDown, Qt::Key_Return), 1);
}

void TestEdit::readOnlyEditFiresNoKeyEventsButStillMovesOnEnter()
{
    m_edit->setReadOnly(true);
    m_edit->SetEdOptions(eoOxalSpecialKey | eoOxalEnterAsTab);
    m_edit->SetSpecialKey(16397);
    QSignalSpy special(m_edit, &TOxalCustomEdit::OnSpecialKey);
    QSignalSpy keyDown(m_edit, &TOxalCustomEdit::OnKeyDown);
    focusWidget(m_edit);
    QTest::keyClick(m_edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(m_edit, Qt::Key_A);
    // Checked before the last Return: a read-only edit reports neither the special key nor
    // ordinary keys, yet Enter still moves the focus on.
    QCOMPARE(special.count(), 0);
    QCOMPARE(keyDown.count(), 0);
    QTest::keyClick(m_edit, Qt::Key_Return);
    QVERIFY(m_next->hasFocus());
}

void TestEdit::buttonsWithoutImageListHaveNoSize()
{
    // A stack object with a parent is fine here: it is destroyed at the end of the test, before
    // cleanup(), and takes itself off the window's child list.
    TOxalEditWBtn edit(m_window);
    edit.LeftButton()->SetVisible(true);
    edit.RightButton()->SetVisible(true);
    QCOMPARE(edit.LeftButton()->Glyph()->size(), QSize(0, 0));
    QCOMPARE(edit.RightButton()->Glyph()->size(), QSize(0, 0));
    QCOMPARE(edit.textMargins(), QMargins(0, 0, 0, 0));
}

void TestEdit::buttonsTakeTheImageSizeAndMargins()
{
    // Declared before the edit so that it is destroyed after it, as the edit is handed its
    // address.
    TOxalImageList images(QSize(16, 16));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    TOxalEditWBtn edit(m_window);
    edit.resize(120, 24);
    edit.SetImages(&images);
    edit.RightButton()->SetVisible(true);
    edit.LeftButton()->SetVisible(true);
    // The glyph is 16 wide and ends 5 short of the right edge: x = 120 - 16 - 5 = 99. Each visible
    // button takes a text margin of 18, and hiding one gives its margin back.
    QCOMPARE(edit.RightButton()->Glyph()->geometry(), QRect(120 - 16 - 5, 1, 16, 16));
    QCOMPARE(edit.textMargins(), QMargins(18, 0, 18, 0));
    edit.LeftButton()->SetVisible(false);
    QCOMPARE(edit.textMargins().left(), 0);
}

void TestEdit::rightButtonClickReportsTheEdit()
{
    TOxalImageList images(QSize(16, 16));
    TOxalEditWBtn edit(m_window);
    edit.resize(120, 24);
    edit.SetImages(&images);
    edit.RightButton()->SetVisible(true);
    edit.show();
    QObject *sender = nullptr;
    // QObject::sender() works inside the lambda because the test object is the connection's
    // context. It must name the edit, not the glyph widget that was clicked.
    connect(&edit, &TOxalCustomEditWBtn::OnRightButtonClick, this, [&] { sender = QObject::sender(); });
    QTest::mouseClick(edit.RightButton()->Glyph(), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(sender, &edit);
}

void TestEdit::glyphShowsTheImageOfItsState()
{
    TOxalEditWBtn edit(m_window);
    TOxalEditButton *button = edit.RightButton();
    button->SetImageIndex(0);
    button->SetHotImageIndex(1);
    button->SetDisabledImageIndex(2);
    QCOMPARE(button->CurrentImageIndex(), 0);
    button->SetEnabled(false);
    QCOMPARE(button->CurrentImageIndex(), 2);
    button->SetEnabled(true);
    button->SetVisible(true);
    edit.show();
    // Without an image list the glyph has no size, so no real pointer could enter it; the event is
    // sent to it directly. The index follows the state even with no pictures to draw.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(button->Glyph(), &enter);
    QCOMPARE(button->State(), TOxalEditButton::bsHot);
    QCOMPARE(button->CurrentImageIndex(), 1);
    button->SetPressedImageIndex(3);
    // A press without release, so that the button is still held down when the index is read.
    QTest::mousePress(button->Glyph(), Qt::LeftButton);
    QCOMPARE(button->CurrentImageIndex(), 3);
}

void TestEdit::buttonWithMenuOpensIt()
{
    TOxalImageList images(QSize(16, 16));
    TOxalEditWBtn edit(m_window);
    edit.resize(120, 24);
    edit.SetImages(&images);
    edit.RightButton()->SetVisible(true);
    edit.show();
    QMenu menu;
    menu.addAction(u"Α"_qs);
    edit.RightButton()->SetDropDownMenu(&menu);
    int clicks = 0;
    // A button with a menu opens it in place of reporting the click, hence the count of 0 below.
    connect(&edit, &TOxalCustomEditWBtn::OnRightButtonClick, this, [&] { ++clicks; });
    QTest::mouseClick(edit.RightButton()->Glyph(), Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(clicks, 0);
    menu.hide();
}

// The Q_OBJECT class is defined in this .cpp, so the generated moc code has to be included after
// it.
QTEST_MAIN(TestEdit)
#include "tst_Edit.moc"
