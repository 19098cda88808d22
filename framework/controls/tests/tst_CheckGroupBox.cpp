/*
 * Tests a group box whose title is a check box that switches the widgets inside it on and off. Two
 * things decide whether the contents are enabled: the tick, read directly or inverted by the
 * CheckedEnables setting, and the enabled state of the box itself. The tests change one or both
 * and look at an edit, a label, a nested panel and a date range inside. The rest check the size
 * and place of the check box against font metrics, so they hold for different fonts.
 */
#include "ControlsTestSupport.h"
#include "Oxal_CheckGroupBox.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"

#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

class TestCheckGroupBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clickingTheBoxSwitchesTheContents_data();
    void clickingTheBoxSwitchesTheContents();
    void dateRangeSwitchesItsEdits();
    void captionTakenOnlyWhenItFits();
    void writingCheckedRunsTheSwitch_data();
    void writingCheckedRunsTheSwitch();
    void checkedEnablesSwitchesAtOnce();
    void disablingTheBoxWithContentsOn();
    void disablingTheBoxWithContentsOff();
    void nestedPanelFollowsTheBox();
    void fontSetsTheCheckBoxHeight();
    void boxAlignmentPutsTheBoxBesideTheText();
};

namespace {

// A shown window holding one check group box with an edit and a label inside.
struct CheckGroupWindow {
    // The window is held by value and the other widgets are its descendants, so they are deleted
    // with it and the raw pointers need no cleanup.
    QWidget window;
    TOxalCheckGroupBox *box;
    QLineEdit *edit;
    QLabel *label;

    // The window is built but not shown, so a test can add widgets or change settings first and
    // show everything together.
    CheckGroupWindow()
    {
        window.resize(320, 200);
        box = new TOxalCheckGroupBox(&window);
        box->setGeometry(10, 10, 300, 150);
        edit = new QLineEdit(box);
        edit->setGeometry(10, 30, 120, 24);
        label = new QLabel(u"Ημέρες"_s, box);
        label->move(140, 30);
    }

    void clickCheckBox()
    {
        // The click goes to x = 8, on the box mark itself. With an empty caption the check box is
        // just 18 pixels wide, and a QCheckBox ignores clicks that miss its mark and text.
        QTest::mouseClick(box->CheckBox(), Qt::LeftButton, {}, QPoint(8, box->CheckBox()->height() / 2));
    }
};

} // namespace

void TestCheckGroupBox::clickingTheBoxSwitchesTheContents_data()
{
    QTest::addColumn<bool>("checkedEnables");
    QTest::newRow("ticked enables") << true;
    QTest::newRow("ticked disables") << false;
}

void TestCheckGroupBox::clickingTheBoxSwitchesTheContents()
{
    QFETCH(bool, checkedEnables);
    CheckGroupWindow w;
    // Set before the spy exists, because this call runs the switch itself and would be counted.
    w.box->SetCheckedEnables(checkedEnables);
    QVERIFY(showAndActivate(w.window));
    QCOMPARE(w.edit->isEnabled(), checkedEnables);
    QSignalSpy switched(w.box, &TOxalCheckCustomGroupBox::OnCheckBoxClick);

    // The box starts ticked, so the first click takes the tick away and the contents turn to the
    // opposite state. The check box must stay enabled, or the user could not switch them back.
    w.clickCheckBox();
    QVERIFY(!w.box->Checked());
    QCOMPARE(w.edit->isEnabled(), !checkedEnables);
    QCOMPARE(w.label->isEnabled(), !checkedEnables);
    QVERIFY(w.box->CheckBox()->isEnabled());
    QCOMPARE(switched.count(), 1);

    w.clickCheckBox();
    QVERIFY(w.box->Checked());
    QCOMPARE(w.edit->isEnabled(), checkedEnables);
    QCOMPARE(w.label->isEnabled(), checkedEnables);
    QCOMPARE(switched.count(), 2);
}

void TestCheckGroupBox::dateRangeSwitchesItsEdits()
{
    CheckGroupWindow w;
    auto *range = new TOxalDateFromTo(w.box);
    range->move(10, 70);
    QVERIFY(showAndActivate(w.window));

    w.clickCheckBox();
    // The date range as a whole stays enabled and just its two edits are switched. This differs
    // from disabling the group box, which disables the range too.
    QVERIFY(range->isEnabled());
    QVERIFY(!range->FromEdit()->isEnabled());
    QVERIFY(!range->ToEdit()->isEnabled());

    w.clickCheckBox();
    QVERIFY(range->isEnabled());
    QVERIFY(range->FromEdit()->isEnabled());
    QVERIFY(range->ToEdit()->isEnabled());
}

void TestCheckGroupBox::captionTakenOnlyWhenItFits()
{
    TOxalCheckGroupBox box;
    box.resize(200, 100);
    const QFontMetrics metrics(box.font());
    box.SetCaption(u"Υπενθύμιση"_s);
    QCOMPARE(box.Caption(), u"Υπενθύμιση"_s);
    // The check box is as wide as its caption plus 21 pixels for the mark and the space around it.
    QCOMPARE(box.CheckBox()->width(), metrics.horizontalAdvance(u"Υπενθύμιση"_s) + 21);
    QCOMPARE(box.title(), u"Υπενθύμιση"_s);

    QString wide = u"Χρήση αναθέσεων χειριστών"_s;
    // Grows the text until its width plus 6 and 19 reaches the box width of 200, so the caption is
    // too wide whatever the font. The setter then refuses it and the old caption stays.
    while (metrics.horizontalAdvance(wide) + 6 + 19 < 200)
        wide += u" και βαθμολογιών"_s;
    box.SetCaption(wide);
    QCOMPARE(box.Caption(), u"Υπενθύμιση"_s);

    // Exactly at the limit the caption is still too wide.
    box.resize(metrics.horizontalAdvance(u"Barcode"_s) + 6 + 19, 100);
    box.SetCaption(u"Barcode"_s);
    QCOMPARE(box.Caption(), u"Υπενθύμιση"_s);
    // The caption needs its width plus 25 to be below the box width. One pixel more than the limit
    // is therefore enough for it to be taken.
    box.resize(box.width() + 1, 100);
    box.SetCaption(u"Barcode"_s);
    QCOMPARE(box.Caption(), u"Barcode"_s);
}

// The box starts ticked, so writing true changes nothing and still runs the switch once. Writing
// false changes the tick and runs it twice, so handlers of these signals must bear being called
// again with the same state.
void TestCheckGroupBox::writingCheckedRunsTheSwitch_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<int>("switches");
    QTest::newRow("same value") << true << 1;
    QTest::newRow("other value") << false << 2;
}

void TestCheckGroupBox::writingCheckedRunsTheSwitch()
{
    QFETCH(bool, value);
    QFETCH(int, switches);
    CheckGroupWindow w;
    QSignalSpy switched(w.box, &TOxalCheckCustomGroupBox::OnCheckBoxClick);
    QSignalSpy clicks(w.box, &TOxalCheckCustomGroupBox::OnClick);
    w.box->SetChecked(value);
    QCOMPARE(switched.count(), switches);
    QCOMPARE(clicks.count(), switches);
    QCOMPARE(w.box->Checked(), value);
    QCOMPARE(w.edit->isEnabled(), value);
}

void TestCheckGroupBox::checkedEnablesSwitchesAtOnce()
{
    CheckGroupWindow w;
    QSignalSpy switched(w.box, &TOxalCheckCustomGroupBox::OnCheckBoxClick);
    // Inverting the setting while the box is ticked disables the contents at once and raises the
    // signal, without a click.
    w.box->SetCheckedEnables(false);
    QCOMPARE(switched.count(), 1);
    QVERIFY(!w.edit->isEnabled());

    // A disabled box only keeps the setting.
    w.box->setEnabled(false);
    w.box->SetCheckedEnables(true);
    QCOMPARE(switched.count(), 1);
    // The tick is on and now means enabled, so the answer is true although the box itself is
    // disabled.
    QVERIFY(w.box->GetEnable());
}

void TestCheckGroupBox::disablingTheBoxWithContentsOn()
{
    CheckGroupWindow w;
    QVERIFY(showAndActivate(w.window));
    // Disabling the group box also covers its own check box, unlike taking the tick away. Enabling
    // it again restores everything, since the tick is still on.
    w.box->setEnabled(false);
    QVERIFY(!w.box->CheckBox()->isEnabled());
    QVERIFY(!w.edit->isEnabled());
    QVERIFY(!w.label->isEnabled());

    w.box->setEnabled(true);
    QVERIFY(w.box->CheckBox()->isEnabled());
    QVERIFY(w.edit->isEnabled());
    QVERIFY(w.label->isEnabled());
}

void TestCheckGroupBox::disablingTheBoxWithContentsOff()
{
    CheckGroupWindow w;
    QVERIFY(showAndActivate(w.window));
    w.clickCheckBox();
    w.box->setEnabled(false);
    QVERIFY(!w.box->CheckBox()->isEnabled());
    QVERIFY(!w.edit->isEnabled());

    // Enabling the group box frees the check box but must not enable the contents, because the
    // tick is off. They come back with the next click.
    w.box->setEnabled(true);
    QVERIFY(w.box->CheckBox()->isEnabled());
    QVERIFY(!w.edit->isEnabled());
    QVERIFY(!w.label->isEnabled());

    w.clickCheckBox();
    QVERIFY(w.edit->isEnabled());
}

void TestCheckGroupBox::nestedPanelFollowsTheBox()
{
    CheckGroupWindow w;
    // The panel and the range are added before the window is shown. The inner edit has the panel
    // as its parent, so the state has to reach it through one more level.
    auto *panel = new TOxalPanel(w.box);
    panel->setGeometry(10, 60, 200, 60);
    auto *inner = new QLineEdit(panel);
    auto *range = new TOxalDateFromTo(w.box);
    range->move(10, 100);
    QVERIFY(showAndActivate(w.window));

    w.box->setEnabled(false);
    QVERIFY(!inner->isEnabled());
    // Here the range itself is disabled, and afterwards both of its edits must be usable again.
    QVERIFY(!range->isEnabled());
    w.box->setEnabled(true);
    QVERIFY(inner->isEnabled());
    QVERIFY(range->FromEdit()->isEnabled());
    QVERIFY(range->ToEdit()->isEnabled());
}

void TestCheckGroupBox::fontSetsTheCheckBoxHeight()
{
    TOxalCheckGroupBox box;
    box.resize(300, 100);
    box.SetCaption(u"Κωδικός"_s);
    QFont bigger = box.font();
    bigger.setPointSize(bigger.pointSize() + 8);
    // The font is changed after the caption is set, so the check box has to measure the same text
    // again: its height becomes the font height and its width the new text width plus 21. The box
    // is 300 wide to leave room for the larger text.
    box.setFont(bigger);
    const QFontMetrics metrics(bigger);
    QCOMPARE(box.CheckBox()->height(), metrics.height());
    QCOMPARE(box.CheckBox()->y(), 0);
    QCOMPARE(box.CheckBox()->width(), metrics.horizontalAdvance(u"Κωδικός"_s) + 21);
}

void TestCheckGroupBox::boxAlignmentPutsTheBoxBesideTheText()
{
    TOxalCheckGroupBox box;
    QCOMPARE(box.BoxAlignment(), TOxalCheckCustomGroupBox::taRightJustify);
    // With no caption the width is 18 and not 0 + 21, so the empty title has a width of its own.
    QCOMPARE(box.CheckBox()->geometry(), QRect(6, 0, 18, box.CheckBox()->height()));
    QVERIFY(box.Checked());
    QVERIFY(box.Caption().isEmpty());
    box.SetBoxAlignment(TOxalCheckCustomGroupBox::taLeftJustify);
    QCOMPARE(box.BoxAlignment(), TOxalCheckCustomGroupBox::taLeftJustify);
    // Left alignment is done by turning the layout direction round, which puts the mark to the
    // right of the text.
    QCOMPARE(box.CheckBox()->layoutDirection(), Qt::RightToLeft);
}

QTEST_MAIN(TestCheckGroupBox)
#include "tst_CheckGroupBox.moc"
