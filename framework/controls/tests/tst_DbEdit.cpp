/*
 * Drives data-bound edits, button edits and combo boxes with key, mouse and focus events, then
 * compares what they show with what a small two-row dataset holds. The path under test runs from
 * field to control when a row or binding changes, and back from control to field: typing puts the
 * dataset in Edit state, the text goes into the row being edited, and post ends the edit. Tests
 * build their own controls and data, so no state passes between them. Where keys are sent or focus
 * moves, the window is shown and activated first, because Qt gives keyboard focus only inside an
 * active window.
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ButDbEdit.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_DataSet.h"
#include "Oxal_DbComboBox.h"
#include "Oxal_DbEdit.h"
#include "Oxal_Field.h"
#include "Oxal_ShortCut.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Two clients: the first with a name, the second without one.
void fillClients(TOxalDataSet &ds)
{
    // The size of 10 is what the edit later reports as its maxLength. AMOUNT is not set in either
    // row, so the amount test starts from an empty field.
    ds.addField(u"NAME"_s, TOxalFieldType::WideString, 10);
    ds.addField(u"AGE"_s, TOxalFieldType::Integer);
    ds.addField(u"AMOUNT"_s, TOxalFieldType::Float);
    ds.addField(u"KIND"_s, TOxalFieldType::WideString, 10);
    ds.open();
    ds.append();
    ds.fieldByName(u"NAME"_s).setString(u"Άννα"_s);
    ds.fieldByName(u"AGE"_s).setInteger(30);
    ds.fieldByName(u"KIND"_s).setString(u"Α"_s);
    ds.post();
    ds.append();
    ds.fieldByName(u"AGE"_s).setInteger(40);
    ds.post();
    // Appending leaves the dataset on the newest row. Without this step the tests would begin on
    // the nameless client of 40 instead of Άννα.
    ds.first();
}

// A window with a bound edit and a plain edit to move the focus to.
struct TEditWindow
{
    // The members are built in declaration order, so window already exists when the two edits take
    // it as their parent. The rows are filled before binding, so the edit has a current row to
    // show as soon as its field is set.
    explicit TEditWindow(const QString &field) : edit(new TOxalDbEdit(&window)), other(new QLineEdit(&window))
    {
        fillClients(ds);
        edit->setGeometry(0, 0, 120, 24);
        other->setGeometry(0, 30, 120, 24);
        edit->SetDataSource(&ds);
        edit->SetDataField(field);
    }

    // Reads the field in the current row, including a value that has been written but not yet
    // posted.
    QString stored(const QString &field) const { return ds.fieldByName(field).asString(); }

    // Declared before window so that it is destroyed after it: the window deletes the bound edit
    // while the dataset is still there.
    TOxalDataSet ds;
    QWidget window;
    TOxalDbEdit *edit;
    QLineEdit *other;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name, and initTestCase runs once before all of them.
class TestDbEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void showsTheFieldOfTheCurrentRow();
    void typedAndPostedWithoutLeavingIsStored();
    void leavingWritesTheText();
    void escapeBringsTheStoredValueBack();
    void readOnlyRefusesTyping_data();
    void readOnlyRefusesTyping();
    void numericFieldTakesOnlyItsCharacters();
    void amountTakesOnlyANumberInTheMaking_data();
    void amountTakesOnlyANumberInTheMaking();
    void readOnlyEditIgnoresItsSpecialKey();
    void readOnlyEditShowsButtonFaceAfterFocus();
    void noFocusColourKeepsTheColour();
    void enterMovesToTheNextControl();
    void buttonEditButtonIsAtLeast16();
    void codeEditWidthAndGapAreBounded();
    void zeroShowsEmptyInTheCodeEdit_data();
    void zeroShowsEmptyInTheCodeEdit();
    void buttonEditBindsItsEdit();
    void comboChoiceIsPosted();
    void readOnlyComboKeepsItsValue();
};

void TestDbEdit::initTestCase()
{
    pinGreekLocale();
}

void TestDbEdit::showsTheFieldOfTheCurrentRow()
{
    TEditWindow w(u"NAME"_s);
    QCOMPARE(w.edit->text(), u"Άννα"_s);
    QCOMPARE(w.edit->maxLength(), 10); // the field's size
    w.ds.next();
    QCOMPARE(w.edit->text(), QString()); // NULL
    // Showing rows, NULL ones included, must not start an edit.
    QCOMPARE(w.ds.state(), TOxalDataSetState::Browse);
    // Rebinding reads from the current row, which is now the second, hence 40 and not 30.
    w.edit->SetDataField(u"AGE"_s);
    QCOMPARE(w.edit->text(), u"40"_s);
}

void TestDbEdit::typedAndPostedWithoutLeavingIsStored()
{
    TEditWindow w(u"NAME"_s);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    // The edit is entered with its text selected, so typing replaces Άννα instead of adding to it.
    typeText(w.edit, u"Μαρία"_s);
    QCOMPARE(w.ds.state(), TOxalDataSetState::Edit);
    QCOMPARE(w.edit->text(), u"Μαρία"_s);
    QVERIFY(w.edit->hasFocus());
    // The focus is still in the edit, so no leaving has handed the text over. It must be in the
    // row by the time post is done.
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"NAME"_s), u"Μαρία"_s);
    QCOMPARE(w.ds.state(), TOxalDataSetState::Browse);
}

void TestDbEdit::leavingWritesTheText()
{
    TEditWindow w(u"NAME"_s);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    // End drops the selection made on entry, so the two letters are added to the name instead of
    // replacing it.
    QTest::keyClick(w.edit, Qt::Key_End);
    typeText(w.edit, u"κα"_s);
    focusWidget(w.other);
    QCOMPARE(w.stored(u"NAME"_s), u"Άννακα"_s); // written into the row being edited
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"NAME"_s), u"Άννακα"_s);
    // Emptied and left: no value at all.
    focusWidget(w.edit);
    // One Backspace empties the edit because entering it has selected the whole text again.
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    focusWidget(w.other);
    QVERIFY(w.ds.post());
    QVERIFY(w.ds.fieldByName(u"NAME"_s).isNull());
}

void TestDbEdit::escapeBringsTheStoredValueBack()
{
    TEditWindow w(u"NAME"_s);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    typeText(w.edit, u"Λάθος"_s);
    QTest::keyClick(w.edit, Qt::Key_Escape);
    QCOMPARE(w.edit->text(), u"Άννα"_s);
    // Leaving normally writes the text, so this step shows that the cancelled word is not written
    // after all.
    focusWidget(w.other);
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"NAME"_s), u"Άννα"_s);
}

void TestDbEdit::readOnlyRefusesTyping_data()
{
    // The bar can sit at three levels, and one is enough to keep the text as it is.
    QTest::addColumn<QString>("what");
    QTest::newRow("field") << u"field"_s;
    QTest::newRow("edit") << u"edit"_s;
    QTest::newRow("dataset") << u"dataset"_s;
}

void TestDbEdit::readOnlyRefusesTyping()
{
    QFETCH(QString, what);
    TEditWindow w(u"NAME"_s);
    // The bar is set after the edit has been bound, so it must act on a binding that already
    // exists.
    if (what == u"field")
        w.ds.fieldByName(u"NAME"_s).setReadOnly(true);
    else if (what == u"edit")
        w.edit->SetReadOnly(true);
    else
        w.ds.setReadOnly(true);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    typeText(w.edit, u"Μαρία"_s);
    // Erasing keys are tried as well as letters, since they change the text without typing a
    // character. A refused key must also leave the dataset in Browse, or merely touching a
    // read-only edit would open the row.
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QCOMPARE(w.edit->text(), u"Άννα"_s);
    QCOMPARE(w.ds.state(), TOxalDataSetState::Browse);
    focusWidget(w.other);
    QCOMPARE(w.stored(u"NAME"_s), u"Άννα"_s);
}

void TestDbEdit::numericFieldTakesOnlyItsCharacters()
{
    TEditWindow w(u"AGE"_s);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    // The 4 replaces the selected 30, the x is dropped and the 5 follows, giving 45.
    QTest::keyClicks(w.edit, u"4x5"_s);
    QCOMPARE(w.edit->text(), u"45"_s);
    QVERIFY(w.ds.post());
    QCOMPARE(w.ds.fieldByName(u"AGE"_s).asInteger(), 45);
}

void TestDbEdit::amountTakesOnlyANumberInTheMaking_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    // A key is judged by the text it would produce. In 1.2.3 the second point is dropped, leaving
    // 1.23; in 1e3 the letter is dropped, so the result is 13 and not 1000; a minus counts only in
    // front, so 7-1 becomes 71.
    QTest::newRow("a letter inside") << u"9a0"_s << u"90"_s << 90.0;
    QTest::newRow("a second separator") << u"1.2.3"_s << u"1.23"_s << 1.23;
    QTest::newRow("an exponent") << u"1e3"_s << u"13"_s << 13.0;
    QTest::newRow("a sign inside") << u"7-1"_s << u"71"_s << 71.0;
    QTest::newRow("a sign in front") << u"-12.5"_s << u"-12.5"_s << -12.5;
}

void TestDbEdit::amountTakesOnlyANumberInTheMaking()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    TEditWindow w(u"AMOUNT"_s);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClicks(w.edit, typed);
    QCOMPARE(w.edit->text(), shown);
    // Tab leaves the edit, which writes the text before post. QCOMPARE allows a small tolerance
    // for doubles, so 1.23 need not match to the last bit.
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QVERIFY(w.ds.post());
    QCOMPARE(w.ds.fieldByName(u"AMOUNT"_s).asFloat(), stored);
}

void TestDbEdit::readOnlyEditIgnoresItsSpecialKey()
{
    TEditWindow w(u"NAME"_s);
    w.edit->SetEdOptions(eoOxalSpecialKey);
    w.edit->SetSpecialKey(Oxal_CtrlEnter);
    QSignalSpy special(w.edit, &TOxalCustomEdit::OnSpecialKey);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClick(w.edit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(special.count(), 1); // in browse state too
    w.edit->SetReadOnly(true);
    QTest::keyClick(w.edit, Qt::Key_Return, Qt::ControlModifier);
    // The count stays at 1, so the second press, made while read-only, fired nothing.
    QCOMPARE(special.count(), 1);
}

void TestDbEdit::readOnlyEditShowsButtonFaceAfterFocus()
{
    TEditWindow w(u"NAME"_s);
    QCOMPARE(w.edit->Color(), TColor(0xE8FFFF));
    w.edit->SetReadOnly(true);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    // A read-only edit still takes the focus colour while it has the focus; the button face comes
    // only on leaving.
    QCOMPARE(w.edit->Color(), TColor(0x80FFFF));
    focusWidget(w.other);
    QCOMPARE(w.edit->Color(), clBtnFace);
    // Color() is the control's own property, while the palette is what Qt paints with, so both
    // have to agree.
    QCOMPARE(w.edit->palette().color(QPalette::Base), Oxal_ToQColor(clBtnFace));
}

void TestDbEdit::noFocusColourKeepsTheColour()
{
    TEditWindow w(u"NAME"_s);
    QVERIFY(showAndActivate(w.window));
    // With clNone, entering leaves the colour alone, but leaving still restores the saved one. The
    // colour set on the next line is therefore lost when the focus goes.
    w.edit->SetFocusColor(clNone);
    w.edit->SetColor(0x0000FF);
    focusWidget(w.edit);
    QCOMPARE(w.edit->Color(), TColor(0x0000FF));
    focusWidget(w.other);
    QCOMPARE(w.edit->Color(), TColor(0xE8FFFF)); // saved at creation
    // The colour shown when focus last brought FocusColor is the one restored.
    w.edit->SetFocusColor(0x80FFFF);
    // This colour is saved on the next entry, because a focus colour is set again. The later entry
    // under clNone saves nothing, so the last check finds 0x00FF00 and not 0xFF0000.
    w.edit->SetColor(0x00FF00);
    focusWidget(w.edit);
    focusWidget(w.other);
    w.edit->SetFocusColor(clNone);
    w.edit->SetColor(0xFF0000);
    focusWidget(w.edit);
    QCOMPARE(w.edit->Color(), TColor(0xFF0000));
    focusWidget(w.other);
    QCOMPARE(w.edit->Color(), TColor(0x00FF00));
}

void TestDbEdit::enterMovesToTheNextControl()
{
    TEditWindow w(u"NAME"_s);
    w.edit->SetEdOptions(eoOxalEnterAsTab);
    w.edit->SetReadOnly(true);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    // Qt's tab order follows creation, so the plain edit comes next. Being read-only must not stop
    // the move.
    QTest::keyClick(w.edit, Qt::Key_Return);
    QVERIFY(w.other->hasFocus());
}

void TestDbEdit::buttonEditButtonIsAtLeast16()
{
    TOxalButDbEdit edit;
    QCOMPARE(edit.BtnWidth(), 20);
    edit.SetBtnWidth(10);
    QCOMPARE(edit.BtnWidth(), 16);
    QCOMPARE(edit.Button()->width(), 16);
    QCOMPARE(edit.Button()->height(), edit.height()); // the full height of the panel
    // The edit takes exactly the width the button leaves, so raising the button from 10 to 16
    // narrows the edit too.
    QCOMPARE(edit.Edit()->geometry(), QRect(0, 0, edit.width() - 16, edit.height()));
}

void TestDbEdit::codeEditWidthAndGapAreBounded()
{
    TOxalKodButDbEdit edit;
    QCOMPARE(edit.width(), 200);
    QCOMPARE(edit.Gap(), 0);
    // The edit is 100 wide and the button 20, so the description starts at 119 and shares one
    // pixel with the button.
    QCOMPARE(edit.DescrEdit()->x(), 100 + 20 - 1); // over the button's last pixel
    edit.SetEditWidth(180);
    QCOMPARE(edit.EditWidth(), 150);
    QCOMPARE(edit.Edit()->width(), 150);
    // The gap is capped at 15. The description then starts at 150 + 20 + 15 - 1 = 184, and its
    // width is 200 - 184 - 15 = 1, so at both limits it still keeps one pixel.
    edit.SetGap(20);
    QCOMPARE(edit.Gap(), 15);
    QCOMPARE(edit.DescrEdit()->x(), 150 + 20 + 15 - 1);
    QCOMPARE(edit.DescrEdit()->width(), 200 - (150 + 20 + 15 - 1) - 15);
    edit.SetGap(-3);
    QCOMPARE(edit.Gap(), 0);
    edit.SetDescrColor(0x00FF00);
    QCOMPARE(edit.DescrColor(), TColor(0x00FF00));
    // The focus colour follows the description colour, so entering the field does not change how
    // it looks.
    QCOMPARE(edit.DescrEdit()->FocusColor(), TColor(0x00FF00));
    QVERIFY(edit.DescrEdit()->isReadOnly());
}

void TestDbEdit::zeroShowsEmptyInTheCodeEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Only the exact text 0 is shown as empty. 00 and a 0 followed by a blank stay, so the text is
    // compared and not its numeric value.
    QTest::newRow("0") << u"0"_s << QString();
    QTest::newRow("00") << u"00"_s << u"00"_s;
    QTest::newRow("0 blank") << u"0 "_s << u"0 "_s;
}

void TestDbEdit::zeroShowsEmptyInTheCodeEdit()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TOxalKodButDbEdit code;
    QVERIFY(!code.DisplayZero);
    code.SetText(text);
    QCOMPARE(code.Text(), shown);
    // The plain button edit shows all three texts unchanged; blanking belongs to the code edit.
    TOxalButDbEdit plain;
    plain.SetText(text);
    QCOMPARE(plain.Text(), text);
}

void TestDbEdit::buttonEditBindsItsEdit()
{
    TOxalDataSet ds;
    fillClients(ds);
    QWidget window;
    auto *edit = new TOxalKodButDbEdit(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    // Source and field are set on the panel, which passes them on to the edit inside it.
    edit->SetDataSource(&ds);
    edit->SetDataField(u"AGE"_s);
    QCOMPARE(edit->Text(), u"30"_s);
    QSignalSpy clicked(edit, &TOxalButEditPanel::OnBtnClick);
    QVERIFY(showAndActivate(window));
    edit->SetFocus();
    // The keys go to the inner edit, since the panel's SetFocus is expected to have put the focus
    // there. 31 replaces the selected 30.
    QTest::keyClicks(edit->Edit(), u"31"_s);
    focusWidget(other);
    QVERIFY(ds.post());
    QCOMPARE(ds.fieldByName(u"AGE"_s).asInteger(), 31);
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestDbEdit::comboChoiceIsPosted()
{
    TOxalDataSet ds;
    fillClients(ds);
    QWidget window;
    auto *combo = new TOxalDbComboBox(&window);
    combo->setEditable(false);
    combo->addItems({u"Α"_s, u"Β"_s, u"Γ"_s});
    combo->SetDataSource(&ds);
    combo->SetDataField(u"KIND"_s);
    QCOMPARE(combo->currentText(), u"Α"_s);
    QVERIFY(showAndActivate(window));
    focusWidget(combo);
    // On a combo that is not editable, Down picks the next item without opening the list. That
    // choice alone must put the dataset in Edit state.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), u"Β"_s);
    QCOMPARE(ds.state(), TOxalDataSetState::Edit);
    QVERIFY(ds.post());
    QCOMPARE(ds.fieldByName(u"KIND"_s).asString(), u"Β"_s);
    QTest::keyClick(combo, Qt::Key_Down);
    // Down has moved on to Γ; Escape returns to Β, the value posted above, and not to the Α the
    // row began with.
    QTest::keyClick(combo, Qt::Key_Escape);
    QCOMPARE(combo->currentText(), u"Β"_s);
    ds.next();
    // NULL selects no item at all, so it cannot be mistaken for the first one.
    QCOMPARE(combo->currentIndex(), -1); // NULL
}

void TestDbEdit::readOnlyComboKeepsItsValue()
{
    TOxalDataSet ds;
    fillClients(ds);
    QWidget window;
    auto *combo = new TOxalDbComboBox(&window);
    combo->addItems({u"Α"_s, u"Β"_s});
    combo->SetDataSource(&ds);
    combo->SetDataField(u"KIND"_s);
    combo->SetReadOnly(true);
    QVERIFY(showAndActivate(window));
    focusWidget(combo);
    // Both ways of changing the value are tried, stepping through the list and typing, and neither
    // may open the row for editing.
    QTest::keyClick(combo, Qt::Key_Down);
    typeText(combo, u"Ω"_s);
    QCOMPARE(combo->currentText(), u"Α"_s);
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
}

// QTEST_MAIN creates the application object and runs the slots. The moc output is included by hand
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDbEdit)
#include "tst_DbEdit.moc"
