/*
 * Drives a check box bound to a data set field with mouse and key events and checks both
 * directions of the binding: the state shown for a stored value, and the value written for a
 * state. The bound tests build a TBoxWindow, usually store a start value, wait for the window to
 * become active, act on the box, then post and read the field back. A change made in the box
 * reaches the field when the box loses the focus or when the data set is posted. The last tests
 * cover Set_CheckBoxFromField, which copies a field's state into a box that is not bound to it.
 */
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"
#include "Oxal_HTMLCtrlsUtils.h"
#include "Oxal_HTMLDbCheckBox.h"
#include "Oxal_StdCtrls.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One row: a one-character flag, a Boolean and a number, all NULL.
void fillFlags(TOxalDataSet &ds)
{
    // The size leaves room for texts longer than one character, such as "yes" and " +".
    ds.addField(u"FLAG"_s, TOxalFieldType::WideString, 5);
    ds.addField(u"ACTIVE"_s, TOxalFieldType::Boolean);
    ds.addField(u"NUM"_s, TOxalFieldType::Integer);
    ds.open();
    // Posting the row without setting a value leaves the three fields NULL and gives store() a
    // current row to edit.
    ds.append();
    ds.post();
}

// Changes the field through the data set, not through the box. The post closes the edit again, so
// an Edit state seen later comes from the box. The data set must be open and have a current row.
void store(TOxalDataSet &ds, const QString &field, const QVariant &value)
{
    ds.edit();
    ds.fieldByName(field).setValue(value);
    ds.post();
}

// A bound box in an active window, and a line edit to move the focus to.
struct TBoxWindow
{
    // The window owns both children and deletes them. Since their initialisers take its address,
    // the window has to stay declared before them.
    explicit TBoxWindow(const QString &field) : box(new TOxalHTMLDbCheckBox(&window)), other(new QLineEdit(&window))
    {
        fillFlags(ds);
        window.resize(300, 100);
        box->setGeometry(10, 10, 200, 20);
        other->setGeometry(10, 50, 100, 20);
        box->SetValueChecked(u"+"_s);
        box->SetValueUnchecked(u"-"_s);
        box->SetDataSource(&ds);
        box->SetDataField(field);
        window.show();
        window.activateWindow();
    }

    // Focus changes and key input depend on an active window, so tests that use them must check
    // this first. The long limit of 60 seconds is for slow machines; the wait ends as soon as the
    // window is active.
    bool active() { return QTest::qWaitForWindowActive(&window, 60000); }
    void click() { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 10)); }
    // Takes the focus from the box, which makes it write a pending change. Events are processed so
    // that anything queued by the focus change, such as the focus going back after a failed write,
    // is done before the caller looks.
    void leave()
    {
        other->setFocus();
        QCoreApplication::processEvents();
    }
    QVariant stored(const QString &field) const { return ds.fieldByName(field).value(); }

    // Declared before the window and so destroyed after it: the box is still bound to a living
    // data set while the window deletes it.
    TOxalDataSet ds;
    QWidget window;
    TOxalHTMLDbCheckBox *box;
    QLineEdit *other;
};

// Stands for a control of the window's own, derived from the HTML check box.
class TDerivedCheckBox : public TOxalHTMLCheckBox
{
public:
    using TOxalHTMLCheckBox::TOxalHTMLCheckBox;
};

} // namespace

// QTest runs each private slot as a test; one ending in _data supplies the rows for the slot it is
// named after.
class tst_HTMLDbCheckBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheTextsOfTrueAndFalse();
    void fieldTextGivesTheState_data();
    void fieldTextGivesTheState();
    void checkingAndPostingWritesTheCheckedText();
    void firstItemOfAListIsWritten();
    void valueMatchTrimsTheItemsButNotTheText();
    void nullBooleanShowsGrayedAndWritesNothingUntouched();
    void grayedStateOnATextField_data();
    void grayedStateOnATextField();
    void clickThatCannotEditChangesNothing_data();
    void clickThatCannotEditChangesNothing();
    void spaceEditsAndEscapeResets();
    void failingWriteOnLeavingKeepsTheFocus();
    void checkBoxFromField_data();
    void checkBoxFromField();
    void checkBoxFromFieldLeavesOthersAlone();
};

void tst_HTMLDbCheckBox::startsWithTheTextsOfTrueAndFalse()
{
    TOxalHTMLDbCheckBox box;
    QCOMPARE(box.ValueChecked(), u"True"_s);
    QCOMPARE(box.ValueUnchecked(), u"False"_s);
    QCOMPARE(box.ValueGray(), u"null"_s);
    QCOMPARE(box.State(), cbUnchecked);
    // Without a field the state is unchecked, unlike a NULL field, which gives grayed.
    QCOMPARE(box.GetFieldState(), cbUnchecked); // no field
}

void tst_HTMLDbCheckBox::fieldTextGivesTheState_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("state");
    QTest::newRow("+") << QVariant(u"+"_s) << int(cbChecked);
    QTest::newRow("-") << QVariant(u"-"_s) << int(cbUnchecked);
    // A field text is compared as it stands, so the leading blank makes this neither the checked
    // nor the unchecked text.
    QTest::newRow("blank and +") << QVariant(u" +"_s) << int(cbGrayed);
    QTest::newRow("other") << QVariant(u"x"_s) << int(cbGrayed);
    QTest::newRow("NULL") << QVariant() << int(cbGrayed);
}

void tst_HTMLDbCheckBox::fieldTextGivesTheState()
{
    QFETCH(QVariant, value);
    QFETCH(int, state);
    TBoxWindow w(u"FLAG"_s);
    // The bound box follows the post by itself, without focus, so this test need not wait for an
    // active window.
    store(w.ds, u"FLAG"_s, value);
    QCOMPARE(int(w.box->State()), state);
    QCOMPARE(w.box->Checked(), state == cbChecked);
}

void tst_HTMLDbCheckBox::checkingAndPostingWritesTheCheckedText()
{
    TBoxWindow w(u"FLAG"_s);
    // The start value matters: with the field still NULL the box would be grayed, not unchecked.
    store(w.ds, u"FLAG"_s, u"-"_s);
    QVERIFY(w.active());
    // The click has to put the data set into Edit by itself, as nothing here calls edit().
    w.click();
    QVERIFY(w.box->Checked());
    QCOMPARE(w.ds.state(), TOxalDataSetState::Edit);
    QVERIFY(w.ds.post()); // the box still has the focus
    QCOMPARE(w.stored(u"FLAG"_s), QVariant(u"+"_s));
}

void tst_HTMLDbCheckBox::firstItemOfAListIsWritten()
{
    TBoxWindow w(u"FLAG"_s);
    w.box->SetValueChecked(u"Y;Yes;1"_s);
    w.box->SetValueUnchecked(u"N; No ;0"_s);
    // Any item of the list counts when reading, and case is ignored: "yes" matches the second item
    // of "Y;Yes;1". Writing uses the first item, so the field ends as "Y", not as "yes".
    store(w.ds, u"FLAG"_s, u"yes"_s);
    QVERIFY(w.box->Checked());
    QVERIFY(w.active());
    w.click();
    QCOMPARE(w.box->State(), cbUnchecked);
    // Here the write comes from losing the focus before the post; the second round below posts
    // with the box still focused, so both ways are covered.
    w.leave();
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"FLAG"_s), QVariant(u"N"_s));
    w.click();
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"FLAG"_s), QVariant(u"Y"_s));
}

void tst_HTMLDbCheckBox::valueMatchTrimsTheItemsButNotTheText()
{
    QVERIFY(TOxalHTMLDbCheckBox::ValueMatch(u" a ; b"_s, u"a"_s));
    QVERIFY(TOxalHTMLDbCheckBox::ValueMatch(u"a;b"_s, u"B"_s));
    // Case is ignored beyond the Latin letters too.
    QVERIFY(TOxalHTMLDbCheckBox::ValueMatch(u"Ναι;Όχι"_s, u"ΝΑΙ"_s));
    // Blanks are cut from the list's items but not from the text sought. The next line shows that
    // a text must equal one whole item.
    QVERIFY(!TOxalHTMLDbCheckBox::ValueMatch(u"a;b"_s, u" a"_s));
    QVERIFY(!TOxalHTMLDbCheckBox::ValueMatch(u"a;b"_s, u"ab"_s));
}

void tst_HTMLDbCheckBox::nullBooleanShowsGrayedAndWritesNothingUntouched()
{
    TBoxWindow w(u"ACTIVE"_s);
    QCOMPARE(w.box->State(), cbGrayed);
    QVERIFY(w.active());
    // Entering and leaving without a click must not count as a change. The edit and post that
    // follow would otherwise store a value for the grayed state, and the field would no longer be
    // NULL.
    w.box->setFocus();
    w.leave();
    w.ds.edit();
    QVERIFY(w.ds.post());
    QVERIFY(w.ds.fieldByName(u"ACTIVE"_s).isNull());
    w.click();
    QVERIFY(w.box->Checked());
    QVERIFY(w.ds.post());
    // A Boolean field receives true, although the checked text of this box is "+".
    QCOMPARE(w.stored(u"ACTIVE"_s), QVariant(true));
}

void tst_HTMLDbCheckBox::grayedStateOnATextField_data()
{
    QTest::addColumn<bool>("allowGrayed");
    QTest::addColumn<QString>("written");
    // When the user may not choose grayed, a grayed box writes the first unchecked text instead of
    // the first gray text.
    QTest::newRow("grayed not allowed") << false << u"N"_s;
    QTest::newRow("grayed allowed") << true << u"?"_s;
}

void tst_HTMLDbCheckBox::grayedStateOnATextField()
{
    QFETCH(bool, allowGrayed);
    QFETCH(QString, written);
    TBoxWindow w(u"FLAG"_s);
    w.box->SetValueUnchecked(u"N;No"_s);
    // The first item is written without its blanks, so " ? ;null" gives "?".
    w.box->SetValueGray(u" ? ;null"_s);
    w.box->SetAllowGrayed(allowGrayed);
    store(w.ds, u"FLAG"_s, u"+"_s);
    QVERIFY(w.active());
    w.click(); // a change the link will write
    // The click has made a change pending, and the post writes the state the box has by then,
    // which is now grayed.
    w.box->SetState(cbGrayed);
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"FLAG"_s), QVariant(written));
}

void tst_HTMLDbCheckBox::clickThatCannotEditChangesNothing_data()
{
    QTest::addColumn<bool>("readOnlyBox");
    QTest::newRow("ReadOnly") << true;
    QTest::newRow("read-only dataset") << false;
}

void tst_HTMLDbCheckBox::clickThatCannotEditChangesNothing()
{
    QFETCH(bool, readOnlyBox);
    TBoxWindow w(u"FLAG"_s);
    store(w.ds, u"FLAG"_s, u"-"_s);
    // Set after store(), which has to edit the same data set.
    if (readOnlyBox)
        w.box->SetReadOnly(true);
    else
        w.ds.setReadOnly(true);
    QSignalSpy clicked(w.box, &TOxalHTMLGlyphButton::OnClick);
    QVERIFY(w.active());
    w.click();
    QTest::keyClick(w.box, Qt::Key_Space);
    // One from the mouse and one from the space key: OnClick is still raised although the state
    // stays as it was.
    QCOMPARE(clicked.count(), 2); // the click still reaches the window
    QCOMPARE(w.box->State(), cbUnchecked);
    w.leave();
    // Browse shows that neither the click, the key nor leaving the box began an edit.
    QCOMPARE(w.ds.state(), TOxalDataSetState::Browse);
    QCOMPARE(w.stored(u"FLAG"_s), QVariant(u"-"_s));
}

void tst_HTMLDbCheckBox::spaceEditsAndEscapeResets()
{
    TBoxWindow w(u"FLAG"_s);
    store(w.ds, u"FLAG"_s, u"-"_s);
    QVERIFY(w.active());
    w.box->setFocus();
    QTest::keyClick(w.box, Qt::Key_Space);
    QVERIFY(w.box->Checked());
    QCOMPARE(w.ds.state(), TOxalDataSetState::Edit);
    // Escape takes the state from the field again and drops the pending change, so the post leaves
    // "-" in place.
    QTest::keyClick(w.box, Qt::Key_Escape);
    QCOMPARE(w.box->State(), cbUnchecked);
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"FLAG"_s), QVariant(u"-"_s));
}

void tst_HTMLDbCheckBox::failingWriteOnLeavingKeepsTheFocus()
{
    TBoxWindow w(u"NUM"_s);
    w.box->SetValueChecked(u"ja"_s); // no number: the write fails
    w.box->SetValueUnchecked(u"0"_s);
    store(w.ds, u"NUM"_s, 0);
    QSignalSpy failed(w.box->DataLink(), &TOxalDataSetLink::writeFailed);
    QVERIFY(w.active());
    w.click();
    QVERIFY(w.box->Checked());
    // Leaving tries to write "ja" to the Integer field. The write fails, the link reports it once,
    // and the focus returns to the box so that the user can correct the entry.
    w.leave();
    QVERIFY(w.box->hasFocus());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(w.stored(u"NUM"_s), QVariant(0));
    // The change is still pending and still cannot be written, so the post is refused as well.
    QVERIFY(!w.ds.post());
    // A new checked text makes the box read the field again: 0 matches the unchecked text. The
    // next click therefore checks it, and leaving writes 1 without trouble.
    w.box->SetValueChecked(u"1"_s); // the field's state again: unchecked
    QCOMPARE(w.box->State(), cbUnchecked);
    w.click();
    w.leave();
    QVERIFY(w.other->hasFocus());
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(u"NUM"_s), QVariant(1));
}

void tst_HTMLDbCheckBox::checkBoxFromField_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("state");
    QTest::newRow("+") << QVariant(u"+"_s) << int(cbChecked);
    QTest::newRow("-") << QVariant(u"-"_s) << int(cbUnchecked);
    QTest::newRow("x") << QVariant(u"x"_s) << int(cbGrayed);
    QTest::newRow("NULL") << QVariant() << int(cbGrayed);
}

void tst_HTMLDbCheckBox::checkBoxFromField()
{
    QFETCH(QVariant, value);
    QFETCH(int, state);
    TOxalDataSet ds;
    fillFlags(ds);
    store(ds, u"FLAG"_s, value);
    TOxalHTMLCheckBox box;
    // Starts from a different state than the expected one, so a call that did nothing would fail:
    // the "+" row begins unchecked, the others checked.
    box.SetChecked(state != cbChecked);
    Set_CheckBoxFromField(&box, &ds.fieldByName(u"FLAG"_s));
    QCOMPARE(int(box.State()), state);
    // The same call serves a plain check box, where grayed becomes Qt::PartiallyChecked.
    TOxalCheckBox plainBox;
    Set_CheckBoxFromField(&plainBox, &ds.fieldByName(u"FLAG"_s));
    QCOMPARE(int(plainBox.checkState()), state == cbChecked ? Qt::Checked
                                         : state == cbGrayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
}

void tst_HTMLDbCheckBox::checkBoxFromFieldLeavesOthersAlone()
{
    TOxalDataSet ds;
    fillFlags(ds);
    // This text would turn a plain TOxalHTMLCheckBox grayed, so a box that stays unchecked was
    // left alone.
    store(ds, u"FLAG"_s, u"x"_s);
    // A derived class is passed over, even one that adds nothing to its base.
    TDerivedCheckBox derived;
    Set_CheckBoxFromField(&derived, &ds.fieldByName(u"FLAG"_s));
    QCOMPARE(derived.State(), cbUnchecked);
    TOxalHTMLDbCheckBox bound;
    Set_CheckBoxFromField(&bound, &ds.fieldByName(u"FLAG"_s));
    QCOMPARE(bound.State(), cbUnchecked);
    TOxalHTMLCheckBox box;
    // A null field is accepted and leaves the box as it is.
    Set_CheckBoxFromField(&box, nullptr);
    QCOMPARE(box.State(), cbUnchecked);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_HTMLDbCheckBox)
#include "tst_HTMLDbCheckBox.moc"
