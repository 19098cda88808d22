/*
 * Checks that radio buttons with the same parent and group index exclude one another, and that a
 * click, Tab, Space or an accelerator checks a button. Most tests place their buttons with
 * radioIn; those that send input also show the window and wait until it is active, because focus
 * and keys depend on that. Signal spies are created after the starting state is set, so they count
 * the step under test alone. The last test compares grabbed images of the button.
 */
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_HTMLRadioButton.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Parent and group together decide which buttons exclude each other; y merely keeps them from
// overlapping. The parent owns the button, so the pointer is good for as long as the parent lives.
TOxalHTMLRadioButton *radioIn(QWidget *parent, quint8 group, int y)
{
    auto *radio = new TOxalHTMLRadioButton(parent);
    radio->SetGroupIndex(group);
    radio->setGeometry(5, y, 150, 20);
    return radio;
}

} // namespace

// Each test creates its own buttons, so no checked state or focus passes from one slot to the
// next.
class tst_HTMLRadioButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithClassicStyle();
    void checkingUnchecksOnlySameParentAndGroup();
    void uncheckingFiresNothing();
    void tabStopFollowsChecked();
    void clickOnUnfocusedButtonChecksOnce();
    void tabbingOntoButtonChecksIt();
    void spaceChecks();
    void acceleratorChecks();
    void everyGlyphStyleShowsTheCheck_data();
    void everyGlyphStyleShowsTheCheck();
};

void tst_HTMLRadioButton::startsWithClassicStyle()
{
    TOxalHTMLRadioButton radio;
    QCOMPARE(radio.ButtonType(), btClassic);
    // A new button carries its class name as its caption.
    QCOMPARE(radio.Caption(), QStringLiteral("TOxalHTMLRadioButton"));
    QVERIFY(!radio.Checked());
    QCOMPARE(radio.GroupIndex(), quint8(0));
}

void tst_HTMLRadioButton::checkingUnchecksOnlySameParentAndGroup()
{
    QWidget window;
    QWidget *first = new QWidget(&window);
    QWidget *second = new QWidget(&window);
    TOxalHTMLRadioButton *a = radioIn(first, 0, 0);
    TOxalHTMLRadioButton *b = radioIn(first, 0, 20);
    TOxalHTMLRadioButton *otherGroup = radioIn(first, 1, 40);
    TOxalHTMLRadioButton *otherParent = radioIn(second, 0, 0);
    // A check box of the same parent is no radio button.
    auto *box = new TOxalHTMLCheckBox(first);
    box->SetChecked(true);
    // With these calls a, otherGroup, otherParent and the check box are all checked together.
    // Checking b then has to clear a and leave the other three.
    a->SetChecked(true);
    otherGroup->SetChecked(true);
    otherParent->SetChecked(true);
    QSignalSpy clicksA(a, &TOxalHTMLRadioButton::OnClick);
    QSignalSpy clicksB(b, &TOxalHTMLRadioButton::OnClick);
    b->SetChecked(true);
    QVERIFY(!a->Checked());
    QVERIFY(b->Checked());
    QVERIFY(otherGroup->Checked());
    QVERIFY(otherParent->Checked());
    QVERIFY(box->Checked());
    QCOMPARE(clicksB.count(), 1);
    // The button that loses its check to another one stays silent; OnClick comes from the newly
    // checked button.
    QCOMPARE(clicksA.count(), 0);
    // Checking a button that is already checked is no change and raises no second OnClick.
    b->SetChecked(true);
    QCOMPARE(clicksB.count(), 1);
}

void tst_HTMLRadioButton::uncheckingFiresNothing()
{
    QWidget parent;
    TOxalHTMLRadioButton *a = radioIn(&parent, 0, 0);
    TOxalHTMLRadioButton *b = radioIn(&parent, 0, 20);
    a->SetChecked(true);
    QSignalSpy clicksA(a, &TOxalHTMLRadioButton::OnClick);
    QSignalSpy clicksB(b, &TOxalHTMLRadioButton::OnClick);
    // A group may end up with nothing checked: b is not chosen in place of a.
    a->SetChecked(false);
    QVERIFY(!a->Checked());
    QVERIFY(!b->Checked());
    QCOMPARE(clicksA.count() + clicksB.count(), 0);
}

void tst_HTMLRadioButton::tabStopFollowsChecked()
{
    TOxalHTMLRadioButton radio;
    // An unchecked button is no tab stop, so Tab passes it by; checking and unchecking switch this
    // along.
    QVERIFY(!radio.TabStop());
    radio.SetChecked(true);
    QVERIFY(radio.TabStop());
    radio.SetChecked(false);
    QVERIFY(!radio.TabStop());
}

void tst_HTMLRadioButton::clickOnUnfocusedButtonChecksOnce()
{
    QWidget window;
    TOxalHTMLRadioButton *a = radioIn(&window, 0, 0);
    TOxalHTMLRadioButton *b = radioIn(&window, 0, 20);
    a->SetChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
    QSignalSpy clicks(b, &TOxalHTMLRadioButton::OnClick);
    // The press gives b the focus, and gaining the focus can itself check a button, as the Tab
    // test shows. The count of one proves that focus and click together still raise a single
    // OnClick.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, 10));
    QVERIFY(b->Checked());
    QVERIFY(!a->Checked());
    QCOMPARE(clicks.count(), 1);
}

void tst_HTMLRadioButton::tabbingOntoButtonChecksIt()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    TOxalHTMLRadioButton *radio = radioIn(&window, 0, 30);
    // The button is unchecked and would be skipped by Tab, so it is made a tab stop by hand.
    radio->SetTabStop(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
    // The focus is placed before the spy exists; Tab then moves it from the edit to the button,
    // which was created next.
    edit->setFocus();
    QSignalSpy clicks(radio, &TOxalHTMLRadioButton::OnClick);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(radio->hasFocus());
    QVERIFY(radio->Checked());
    QCOMPARE(clicks.count(), 1);
}

void tst_HTMLRadioButton::spaceChecks()
{
    QWidget window;
    TOxalHTMLRadioButton *radio = radioIn(&window, 0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
    radio->setFocus();
    // Gaining the focus may have checked the button already. It is cleared again because Space on
    // a checked button would change nothing and leave the count at zero.
    radio->SetChecked(false);
    QSignalSpy clicks(radio, &TOxalHTMLRadioButton::OnClick);
    QTest::keyClick(radio, Qt::Key_Space);
    QVERIFY(radio->Checked());
    QCOMPARE(clicks.count(), 1);
}

void tst_HTMLRadioButton::acceleratorChecks()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    TOxalHTMLRadioButton *radio = radioIn(&window, 0, 30);
    // The ampersand makes Y the accelerator, reached with Alt+Y.
    radio->SetCaption(QStringLiteral("&Yes"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, 60000));
    edit->setFocus();
    // The key goes to the window while the edit has the focus, so the button can only react
    // through its accelerator.
    QTest::keyClick(&window, Qt::Key_Y, Qt::AltModifier);
    QVERIFY(radio->Checked());
    // Checked, the button became a tab stop and took the focus.
    QVERIFY(radio->hasFocus());
}

void tst_HTMLRadioButton::everyGlyphStyleShowsTheCheck_data()
{
    QTest::addColumn<int>("style");
    // Rows are named after the number of the style, so a failing row can be traced to its
    // enumerator.
    for (const TButtonType type : {btClassic, btBorland, btFlat, btVorn, btWinXP, btOxal, btTheme})
        QTest::newRow(qPrintable(QString::number(int(type)))) << int(type);
}

void tst_HTMLRadioButton::everyGlyphStyleShowsTheCheck()
{
    QFETCH(int, style);
    TOxalHTMLRadioButton radio;
    // Without a caption, a difference between the two images must come from the glyph.
    radio.SetCaption(QString());
    radio.SetButtonType(TButtonType(style));
    // grab() paints the button off screen, so it need not be shown.
    const QImage unchecked = radio.grab().toImage();
    radio.SetChecked(true);
    const QImage checked = radio.grab().toImage();
    QVERIFY(checked != unchecked);
    // The glyph keeps to its strip.
    QCOMPARE(checked.copy(20, 0, 78, 20), unchecked.copy(20, 0, 78, 20));
}

// The generated moc code has to be included after the class it describes.
QTEST_MAIN(tst_HTMLRadioButton)
#include "tst_HTMLRadioButton.moc"
