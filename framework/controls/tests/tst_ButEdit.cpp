/*
 * Exercises two composite fields, each an edit with a button at its right, one of them with a
 * read-only description after the button. Most tests set a property on the composite and then read
 * the inner edit or button, which shows that the value was passed on and the children were laid
 * out again. Geometry is compared with exact pixels, so defaults such as the button width of 20
 * are part of what is checked. The last test sends mouse and key events to the inner widgets and
 * counts the signals that come out.
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ButEdit.h"
#include "Oxal_Edit.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

class TestButEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void zeroShowsOnlyInThePlainEdit_data();
    void zeroShowsOnlyInThePlainEdit();
    void buttonWidthIsAtLeast16();
    void buttonStandsRightOfTheEdit();
    void codeEditWidthAndGapAreBounded();
    void descriptionStartsAfterTheButton();
    void enabledActsOnBothReadOnlyOnlyOnTheEdit();
    void fontChangeRecomputesTheHeight();
    void buttonClickAndKeysOfThePicker();
};

void TestButEdit::initTestCase()
{
    pinGreekLocale();
}

// The code field blanks a text of exactly "0". The comparison is by text and not by number, since
// "00" stays as written.
void TestButEdit::zeroShowsOnlyInThePlainEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("code");
    QTest::newRow("0") << u"0"_s << u"0"_s << QString();
    QTest::newRow("00") << u"00"_s << u"00"_s << u"00"_s;
    QTest::newRow("12") << u"12"_s << u"12"_s << u"12"_s;
}

void TestButEdit::zeroShowsOnlyInThePlainEdit()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(QString, code);
    TOxalButEdit butEdit;
    TOxalKodButEdit kodEdit;
    butEdit.SetText(text);
    kodEdit.SetText(text);
    QCOMPARE(butEdit.Text(), plain);
    QCOMPARE(kodEdit.Text(), code);
}

// A width below 16 is raised to 16, and the inner button is resized at once, without being shown.
void TestButEdit::buttonWidthIsAtLeast16()
{
    TOxalButEdit edit;
    QCOMPARE(edit.BtnWidth(), 20);
    edit.SetBtnWidth(10);
    QCOMPARE(edit.BtnWidth(), 16);
    QCOMPARE(edit.Button()->width(), 16);
}

void TestButEdit::buttonStandsRightOfTheEdit()
{
    TOxalButEdit edit;
    edit.show();
    edit.resize(150, edit.height());
    QCoreApplication::processEvents();
    // The edit takes what the button leaves, 150 - 20 = 130, and the button starts there. The
    // button is 2 pixels lower in height than the edit.
    QCOMPARE(edit.Edit()->geometry(), QRect(0, 0, 130, edit.height()));
    QCOMPARE(edit.Button()->geometry(), QRect(130, 0, 20, edit.height() - 2));
}

void TestButEdit::codeEditWidthAndGapAreBounded()
{
    TOxalKodButEdit edit;
    QCOMPARE(edit.width(), 200);
    // An edit width of 180 is cut to 150, although the whole field is 200 wide. The gap is held
    // between 0 and 15.
    edit.SetEditWidth(180);
    QCOMPARE(edit.EditWidth(), 150);
    edit.SetGap(40);
    QCOMPARE(edit.Gap(), 15);
    edit.SetGap(-1);
    QCOMPARE(edit.Gap(), 0);
}

void TestButEdit::descriptionStartsAfterTheButton()
{
    TOxalKodButEdit edit;
    QCOMPARE(edit.DescrEdit()->x(), 119);
    // The description fills the rest of the field, 200 - 119 = 81 pixels. It takes no focus, so
    // Tab and clicks pass it by.
    QCOMPARE(edit.DescrEdit()->width(), 200 - 119);
    QVERIFY(edit.DescrEdit()->isReadOnly());
    QCOMPARE(edit.DescrEdit()->focusPolicy(), Qt::NoFocus);
    edit.SetDescr(u"Πρωτοδικείο"_s);
    QCOMPARE(edit.Descr(), u"Πρωτοδικείο"_s);
}

void TestButEdit::enabledActsOnBothReadOnlyOnlyOnTheEdit()
{
    TOxalButEdit edit;
    edit.SetReadOnly(true);
    // A read-only edit still lets the user pick through the button, whereas disabling the
    // composite switches the button off too.
    QVERIFY(edit.Button()->isEnabled());
    edit.SetEnabled(false);
    QVERIFY(!edit.Enabled());
    QVERIFY(!edit.Button()->isEnabled());
}

void TestButEdit::fontChangeRecomputesTheHeight()
{
    TOxalButEdit edit;
    const int before = edit.height();
    QFont big = edit.font();
    big.setPointSize(big.pointSize() * 3);
    edit.setFont(big);
    QVERIFY(edit.height() > before);
    // The height is the font height plus 8, and the inner edit must fill it after the change.
    QCOMPARE(edit.height(), QFontMetrics(big).height() + 8);
    QCOMPARE(edit.Edit()->height(), edit.height());
}

void TestButEdit::buttonClickAndKeysOfThePicker()
{
    QWidget window;
    auto *edit = new TOxalButEdit(&window);
    QVERIFY(showAndActivate(window));
    QSignalSpy clicked(edit, &TOxalButEdit::OnBtnClick);
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // Both the option and the key are set before the key press. SetFocus is called on the
    // composite, and Ctrl+Return then goes to the inner edit, which raises the signal.
    edit->SetEdOptions(eoOxalSpecialKey);
    edit->SetSpecialKey(Oxal_CtrlEnter);
    QSignalSpy special(edit->Edit(), &TOxalCustomEdit::OnSpecialKey);
    edit->SetFocus();
    QVERIFY(edit->Focused());
    QTest::keyClick(edit->Edit(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(special.count(), 1);
    edit->SetIntValue(42);
    edit->SetStrValue(u"A"_s);
    // The integer written to the composite is readable on its button.
    QCOMPARE(edit->Button()->IntValue, 42);
    QCOMPARE(edit->StrValue(), u"A"_s);
}

QTEST_MAIN(TestButEdit)
#include "tst_ButEdit.moc"
