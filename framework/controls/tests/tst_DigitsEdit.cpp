/*
 * Checks digit-by-digit entry of numbers and times on two levels: the bare rules, and the edits
 * that apply them. The rule tests pass characters or a deleting key to a rules object, which
 * changes a text and caret in place. The widget tests send keys, pasted text, composed text and
 * focus changes, then read text, value, view and signals. For these, init builds a window and
 * parks the focus in a second edit, so entering the edit under test is a real focus change; two
 * tests use windows of their own. Numbers are expected with a decimal comma unless a test switches
 * the locale.
 */
#include "ControlsTestSupport.h"
#include "Oxal_DigitsRules.h"
#include "Oxal_NumEdit.h"
#include "Oxal_TimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QInputMethodEvent>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

// Qt Test calls init and cleanup around each test, and around each row of a test that has data, so
// no window or focus carries over.
class TestDigitsEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void aSqueezedTimeEditStillShowsTheTime();

    void numberKeys_data();
    void numberKeys();
    void numberDeleteChar_data();
    void numberDeleteChar();
    void timeKeys_data();
    void timeKeys();

    void newNumberEditReadsZero();
    void typingOverZeroKeepsTheShape();
    void backspaceAtTheEndZeroesTheLastDecimal();
    void pointKeyReachesTheDecimalsWhateverTheSeparator_data();
    void pointKeyReachesTheDecimalsWhateverTheSeparator();
    void minusTogglesOnlyWhenAccepted();
    void decimalsAreBoundedAndReformatAtOnce();
    void thousandsShowInTheView();
    void pasteTypesThroughTheRules();
    void selectionIsReplacedByTheDigit();
    void invalidEntryOnlyOutsideTheRange();
    void readOnlyNumberStillFiresKeyDown();
    void specialKeyAlsoReachesKeyDown();
    void deleteKeyFollowsTheRules();
    void composedTextPassesTheRules();
    void escapeReachesTheDialog();

    void timeEditTypingAndColon();
    void timeEditEnteringWithBadHourFiresInvalidEntry_data();
    void timeEditEnteringWithBadHourFiresInvalidEntry();
    void timeEditResetsAnHourNoClockHas();
    void timeEditReadOnlyViewColours();

private:
    // Builds the starting point for a rule test. The defaults give an empty selection at the
    // caret.
    static TOxalEditText state(const QString &text, int caret, int selStart = -1, int selLength = 0);
    // Owns m_other and is the parent of the edits the tests put on the stack. Those go out of
    // scope before cleanup deletes the window, so none is deleted twice.
    QWidget *m_window = nullptr;
    QLineEdit *m_other = nullptr;
};

void TestDigitsEdit::initTestCase()
{
    pinGreekLocale();
}

void TestDigitsEdit::init()
{
    m_window = new QWidget;
    m_other = new QLineEdit(m_window);
    m_other->move(0, 80);
    QVERIFY(showAndActivate(*m_window));
    // Parking the focus here keeps the edit under test unfocused until the test enters it, which
    // the checks on entry signals rely on.
    focusWidget(m_other);
}

void TestDigitsEdit::cleanup()
{
    delete m_window;
    // One test changes the default locale. Restoring it here works even when that test stops early
    // at a failed check.
    pinGreekLocale();
}

TOxalEditText TestDigitsEdit::state(const QString &text, int caret, int selStart, int selLength)
{
    TOxalEditText result;
    result.text = text;
    result.caret = caret;
    // A negative start stands for the caret, so callers that have no selection need not repeat the
    // position.
    result.selStart = selStart < 0 ? caret : selStart;
    result.selLength = selLength;
    return result;
}

void TestDigitsEdit::numberKeys_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("negatives");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    // A digit typed at a lone zero replaces it, giving 5,00 and not 50,00.
    QTest::newRow("5 over zero") << 2 << true << u"0,00"_s << 0 << u"5"_s << u"5,00"_s << 1;
    // The 5 gives 5,00 with the caret at 1, the comma only moves the caret to 2, and the 7
    // overwrites the first decimal: 5,70 with the caret at 3.
    QTest::newRow("5 comma 7") << 2 << true << u"0,00"_s << 0 << u"5,7"_s << u"5,70"_s << 3;
    // The point is accepted as the separator although these rules are built with a comma.
    QTest::newRow("point is the separator") << 2 << true << u"0,00"_s << 0 << u"5.7"_s << u"5,70"_s << 3;
    // A zero here would make 05,00, so it is refused and the caret stays.
    QTest::newRow("zero at start refused") << 2 << true << u"5,00"_s << 0 << u"0"_s << u"5,00"_s << 0;
    QTest::newRow("digit inserted in whole") << 2 << true << u"5,00"_s << 0 << u"3"_s << u"35,00"_s << 1;
    // The whole part can grow, so a digit is inserted there. The decimals have a fixed count, so
    // the next row overwrites the 3 of 12,34, and at the very end there is nothing left to
    // overwrite.
    QTest::newRow("digit before separator") << 2 << true << u"5,00"_s << 1 << u"3"_s << u"53,00"_s << 2;
    QTest::newRow("digit overwrites decimals") << 2 << true << u"12,34"_s << 3 << u"9"_s << u"12,94"_s << 4;
    QTest::newRow("digit at end refused") << 2 << true << u"12,34"_s << 5 << u"9"_s << u"12,34"_s << 5;
    QTest::newRow("letter refused") << 2 << true << u"12,34"_s << 1 << u"a"_s << u"12,34"_s << 1;
    // The caret keeps its place among the digits: adding the sign moves it from 3 to 4, and
    // removing the sign moves it from 3 to 2.
    QTest::newRow("minus adds sign") << 2 << true << u"12,34"_s << 3 << u"-"_s << u"-12,34"_s << 4;
    QTest::newRow("minus at end adds sign") << 2 << true << u"12,34"_s << 5 << u"-"_s << u"-12,34"_s << 6;
    QTest::newRow("minus removes sign") << 2 << true << u"-12,34"_s << 3 << u"-"_s << u"12,34"_s << 2;
    QTest::newRow("minus refused") << 2 << false << u"12,34"_s << 3 << u"-"_s << u"12,34"_s << 3;
    // The caret stands before the sign, yet the digit replaces the zero behind it, so the minus
    // stays in front and the caret ends at 2.
    QTest::newRow("negative zero takes digit") << 2 << true << u"-0,00"_s << 0 << u"5"_s << u"-5,00"_s << 2;
    // The 5 replaces the zero although the caret is behind it, giving -5; the 3 is then added,
    // giving -53.
    QTest::newRow("no decimals: -0 then 5 3") << 0 << true << u"-0"_s << 2 << u"53"_s << u"-53"_s << 3;
    QTest::newRow("no decimals: separator refused") << 0 << true << u"12"_s << 2 << u","_s << u"12"_s << 2;
    QTest::newRow("no decimals: 0 replaced") << 0 << true << u"0"_s << 1 << u"7"_s << u"7"_s << 1;
    // Backspace steps over the separator without removing it, so the number keeps its shape.
    QTest::newRow("backspace after separator") << 2 << true << u"12,34"_s << 3 << u"\b"_s << u"12,34"_s << 2;
    // The last whole digit turns into a zero instead of vanishing, since ,00 alone would have no
    // whole part.
    QTest::newRow("backspace one whole digit") << 2 << true << u"5,00"_s << 1 << u"\b"_s << u"0,00"_s << 1;
    QTest::newRow("backspace negative one digit") << 2 << true << u"-5,00"_s << 2 << u"\b"_s << u"-0,00"_s << 1;
}

void TestDigitsEdit::numberKeys()
{
    QFETCH(int, decimals);
    QFETCH(bool, negatives);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    // The separator is passed in, so these rows do not depend on the locale.
    const TOxalNumRules rules(decimals, negatives, u',');
    // Text and caret live here and not in the rules object. Each key works on what the previous
    // one left, which the rows with several keys need.
    TOxalEditText s = state(text, caret);
    for (const QChar key : keys)
        rules.KeyPress(s, key);
    QCOMPARE(s.text, expected);
    QCOMPARE(s.caret, expectedCaret);
}

void TestDigitsEdit::numberDeleteChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("deleteKey");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    // Erasing a decimal keeps their count: the 4 becomes 0 and the caret steps back to 4.
    QTest::newRow("backspace at end") << u"12,34"_s << 5 << false << u"12,30"_s << 4;
    // Delete pulls the later decimals left and fills up with a zero: 12,34 loses its 3 and reads
    // 12,40. The caret does not move.
    QTest::newRow("delete first decimal") << u"12,34"_s << 3 << true << u"12,40"_s << 3;
    // On the separator Delete only steps to the right, the mirror of Backspace behind it.
    QTest::newRow("delete on separator") << u"12,34"_s << 2 << true << u"12,34"_s << 3;
    // Whole digits are really removed as long as another one remains: 12,34 becomes 1,34.
    QTest::newRow("backspace whole digit") << u"12,34"_s << 2 << false << u"1,34"_s << 1;
    QTest::newRow("backspace at start") << u"12,34"_s << 0 << false << u"12,34"_s << 0;
    QTest::newRow("delete at end") << u"12,34"_s << 5 << true << u"12,34"_s << 5;
}

void TestDigitsEdit::numberDeleteChar()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, deleteKey);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    TOxalEditText s = state(text, caret);
    TOxalNumRules(2, true, u',').DeleteChar(s, deleteKey ? Oxal_DeleteKey : Oxal_BackspaceKey);
    QCOMPARE(s.text, expected);
    QCOMPARE(s.caret, expectedCaret);
}

void TestDigitsEdit::timeKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    // A time always has five characters, so digits overwrite and nothing is inserted.
    QTest::newRow("0 at start") << u"12:34"_s << 0 << u"0"_s << u"02:34"_s << 1;
    // No hour starts with 3, so the key is refused and the caret stays.
    QTest::newRow("3 at start refused") << u"12:34"_s << 0 << u"3"_s << u"12:34"_s << 0;
    // The second hour digit depends on the first: after a 2 it may be at most 3, after a 1 it may
    // be 9, as the next two rows show.
    QTest::newRow("4 after 2 refused") << u"22:34"_s << 1 << u"4"_s << u"22:34"_s << 1;
    QTest::newRow("3 after 2") << u"22:34"_s << 1 << u"3"_s << u"23:34"_s << 2;
    QTest::newRow("9 after 1") << u"12:34"_s << 1 << u"9"_s << u"19:34"_s << 2;
    QTest::newRow("colon jumps to minutes") << u"12:34"_s << 0 << u":"_s << u"12:34"_s << 3;
    QTest::newRow("point jumps too") << u"12:34"_s << 0 << u"."_s << u"12:34"_s << 3;
    // The tens of minutes stop at 5.
    QTest::newRow("7 at minutes refused") << u"12:34"_s << 3 << u"7"_s << u"12:34"_s << 3;
    // With the caret on the colon the digit goes to the next place, the tens of minutes: 12:34
    // becomes 12:54 and the caret ends at 4.
    QTest::newRow("caret at colon moves on") << u"12:34"_s << 2 << u"5"_s << u"12:54"_s << 4;
    // The text passes through 10:00, 17:00, 17:40 and 17:45. No colon has to be typed, because the
    // 4 finds the caret on it and moves past.
    QTest::newRow("typing a whole time") << u"00:00"_s << 0 << u"1745"_s << u"17:45"_s << 5;
    QTest::newRow("digit at end refused") << u"12:34"_s << 5 << u"1"_s << u"12:34"_s << 5;
    // The digit becomes 0 but the caret stays at 5, whereas in a number it would step back.
    QTest::newRow("backspace zeroes digit") << u"12:34"_s << 5 << u"\b"_s << u"12:30"_s << 5;
    // Behind the colon nothing changes, not even the caret, whereas in a number the caret steps
    // over the separator.
    QTest::newRow("backspace after colon") << u"12:34"_s << 3 << u"\b"_s << u"12:34"_s << 3;
    QTest::newRow("letter refused") << u"12:34"_s << 0 << u"x"_s << u"12:34"_s << 0;
}

void TestDigitsEdit::timeKeys()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    // Each key gets a newly built rules object, so nothing but this state can carry over from one
    // key to the next.
    TOxalEditText s = state(text, caret);
    for (const QChar key : keys)
        TOxalTimeRules().KeyPress(s, key);
    QCOMPARE(s.text, expected);
    QCOMPARE(s.caret, expectedCaret);
}

void TestDigitsEdit::newNumberEditReadsZero()
{
    TOxalNumEdit edit(m_window);
    QCOMPARE(edit.text(), u"0,00"_s);
    QCOMPARE(edit.ViewText(), u"0,00"_s);
    QCOMPARE(edit.Value(), 0.0);
    // alignment() also holds vertical flags; the mask leaves only the horizontal part to compare.
    QCOMPARE(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TestDigitsEdit::typingOverZeroKeepsTheShape()
{
    TOxalNumEdit edit(m_window);
    edit.show();
    focusWidget(&edit);
    // Set after the focus, since entering a line edit can change its caret and selection.
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_5);
    QCOMPARE(edit.text(), u"5,00"_s);
    QCOMPARE(edit.cursorPosition(), 1);
    // The empty braces mean no modifiers and the 5 is a delay in milliseconds, not a digit to
    // type.
    QTest::keyClick(&edit, Qt::Key_Comma, {}, 5);
    QCOMPARE(edit.cursorPosition(), 2);
    QTest::keyClick(&edit, Qt::Key_7);
    QCOMPARE(edit.text(), u"5,70"_s);
    QCOMPARE(edit.Value(), 5.7);
}

void TestDigitsEdit::backspaceAtTheEndZeroesTheLastDecimal()
{
    TOxalNumEdit edit(m_window);
    edit.show();
    edit.SetValue(12.34);
    focusWidget(&edit);
    edit.setCursorPosition(5);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), u"12,30"_s);
    QCOMPARE(edit.cursorPosition(), 4);
    // The caret is now just behind the comma, so Backspace moves it to 2 and leaves the text
    // alone.
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), u"12,30"_s);
    QCOMPARE(edit.cursorPosition(), 2);
}

void TestDigitsEdit::pointKeyReachesTheDecimalsWhateverTheSeparator_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Greek") << QLocale(QLocale::Greek, QLocale::Greece) << u"5,70"_s;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << u"5.70"_s;
}

void TestDigitsEdit::pointKeyReachesTheDecimalsWhateverTheSeparator()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // Changed before the edit is built, so that it starts out with this locale's separator;
    // cleanup puts the Greek one back.
    QLocale::setDefault(locale);
    TOxalNumEdit edit(m_window);
    edit.show();
    focusWidget(&edit);
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, u"5.7"_s);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.Value(), 5.7);
}

void TestDigitsEdit::minusTogglesOnlyWhenAccepted()
{
    TOxalNumEdit edit(m_window);
    edit.show();
    edit.SetValue(3);
    focusWidget(&edit);
    // The caret is at the end of 3,00, where a digit would be refused; the minus works from there
    // as well.
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Minus, {}, 10);
    QCOMPARE(edit.text(), u"-3,00"_s);
    QTest::keyClick(&edit, Qt::Key_Minus);
    QCOMPARE(edit.text(), u"3,00"_s);
    // The number is positive at this point, so an accepted minus would show as -3,00.
    edit.SetAcceptNegatives(false);
    QTest::keyClick(&edit, Qt::Key_Minus);
    QCOMPARE(edit.text(), u"3,00"_s);
}

void TestDigitsEdit::decimalsAreBoundedAndReformatAtOnce()
{
    TOxalNumEdit edit(m_window);
    edit.SetValue(2.5);
    edit.SetDecimals(12);
    QCOMPARE(edit.Decimals(), 9);
    QCOMPARE(edit.text(), u"2,500000000"_s);
    // Decimals are kept from 0 to 9, so -3 becomes 0. The text then changes from 2,5 to 3: the
    // half is rounded up, not to the even 2.
    edit.SetDecimals(-3);
    QCOMPARE(edit.Decimals(), 0);
    QCOMPARE(edit.text(), u"3"_s);
}

void TestDigitsEdit::thousandsShowInTheView()
{
    TOxalNumEdit edit(m_window);
    edit.SetThousands(true);
    edit.SetValue(1234.5);
    // The text being edited carries no thousands points; they appear only in the view. The sign is
    // not counted as a digit when the groups are formed.
    QCOMPARE(edit.text(), u"1234,50"_s);
    QCOMPARE(edit.ViewText(), u"1.234,50"_s);
    edit.SetValue(-1234567);
    QCOMPARE(edit.ViewText(), u"-1.234.567,00"_s);
}

void TestDigitsEdit::pasteTypesThroughTheRules()
{
    TOxalNumEdit edit(m_window);
    edit.SetDecimals(0);
    edit.show();
    focusWidget(&edit);
    // The caret is behind the lone 0. The pasted 1 replaces it, the 2 is added, the a is refused
    // and the 3 is added: 123.
    edit.setCursorPosition(1);
    QApplication::clipboard()->setText(u"12a3"_s);
    QSignalSpy changed(&edit, &TOxalCustomDigitsEdit::OnChange);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), u"123"_s);
    // The number of signals a paste fires is left open. The spy is cleared next, so that a single
    // Backspace can be checked for exactly one.
    QVERIFY(changed.count() > 0);
    changed.clear();
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(changed.count(), 1);
}

void TestDigitsEdit::selectionIsReplacedByTheDigit()
{
    TOxalNumEdit edit(m_window);
    edit.show();
    edit.SetValue(12.34);
    focusWidget(&edit);
    // The selection covers both decimals. They fall back to zeros before the 9 lands on the first
    // one, hence 12,90 and not 12,94.
    edit.setSelection(3, 2);
    QTest::keyClick(&edit, Qt::Key_9);
    QCOMPARE(edit.text(), u"12,90"_s);
}

void TestDigitsEdit::invalidEntryOnlyOutsideTheRange()
{
    TOxalNumEdit edit(m_window);
    edit.show();
    edit.SetMinValue(1);
    edit.SetMaxValue(10);
    QSignalSpy invalid(&edit, &TOxalCustomDigitsEdit::OnInvalidEntry);
    QSignalSpy valid(&edit, &TOxalCustomDigitsEdit::OnValidChange);
    // A value out of range set from code is kept but does not fire OnValidChange. OnInvalidEntry
    // comes only when the edit is entered.
    edit.SetValue(20);
    QCOMPARE(valid.count(), 0);
    focusWidget(&edit);
    QCOMPARE(invalid.count(), 1);
    // The focus has to leave first, or the second focusWidget would not count as an entry.
    focusWidget(m_other);
    edit.SetValue(5);
    QCOMPARE(valid.count(), 1);
    focusWidget(&edit);
    QCOMPARE(invalid.count(), 1);
}

void TestDigitsEdit::readOnlyNumberStillFiresKeyDown()
{
    TOxalNumEdit edit(m_window);
    edit.show();
    edit.setReadOnly(true);
    QSignalSpy keyDown(&edit, &TOxalCustomEdit::OnKeyDown);
    focusWidget(&edit);
    QTest::keyClick(&edit, Qt::Key_5);
    QCOMPARE(keyDown.count(), 1);
    QCOMPARE(edit.text(), u"0,00"_s);
    // The read-only colours of the view are checked once the edit has lost the focus.
    focusWidget(m_other);
    QCOMPARE(edit.ViewTextColor(), TOxalCustomEdit::DefaultReadOnlyTextColor);
    QCOMPARE(edit.ViewBackgroundColor(), edit.CurrentColor());
}

void TestDigitsEdit::specialKeyAlsoReachesKeyDown()
{
    TOxalNumEdit edit(m_window);
    edit.show();
    edit.SetEdOptions(eoOxalSpecialKey);
    edit.SetSpecialKey(Oxal_CtrlEnter);
    QSignalSpy special(&edit, &TOxalCustomEdit::OnSpecialKey);
    QSignalSpy keyDown(&edit, &TOxalCustomEdit::OnKeyDown);
    focusWidget(&edit);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(special.count(), 1);
    // With a modifier, QTest also sends a press of the Control key itself, so the test looks for
    // Return among the recorded keys instead of expecting a fixed count.
    QVERIFY(std::any_of(keyDown.begin(), keyDown.end(),
                        [](const QList<QVariant> &arguments) { return arguments.at(0).toInt() == Qt::Key_Return; }));
}

void TestDigitsEdit::deleteKeyFollowsTheRules()
{
    TOxalNumEdit number(m_window);
    number.show();
    number.SetValue(12.34);
    focusWidget(&number);
    number.setCursorPosition(3);
    QTest::keyClick(&number, Qt::Key_Delete);
    QCOMPARE(number.text(), u"12,40"_s);
    // Deleting the whole selection leaves a zero in full shape, not an empty text.
    number.setSelection(0, 5);
    QTest::keyClick(&number, Qt::Key_Delete);
    QCOMPARE(number.text(), u"0,00"_s);

    TOxalTimeEdit time(m_window);
    time.show();
    // A time value is a fraction of a day, so 12.5 / 24 is 12:30.
    time.SetValue(12.5 / 24);
    focusWidget(&time);
    time.setCursorPosition(1);
    // The 2 turns into 0 in place. Nothing is pulled left as in a number, because each position of
    // a time has its own meaning.
    QTest::keyClick(&time, Qt::Key_Delete);
    QCOMPARE(time.text(), u"10:30"_s);
    QCOMPARE(time.cursorPosition(), 1);
    time.setSelection(0, 5);
    QTest::keyClick(&time, Qt::Key_Delete);
    QCOMPARE(time.text(), u"00:00"_s);
}

void TestDigitsEdit::composedTextPassesTheRules()
{
    TOxalNumEdit edit(m_window);
    edit.SetDecimals(0);
    edit.show();
    focusWidget(&edit);
    edit.setCursorPosition(1);
    // Composed text arrives in one event without key presses, so it needs its own way through the
    // rules. The 4 replaces the 0, the x is refused and the 2 is added.
    QInputMethodEvent composed;
    composed.setCommitString(u"4x2"_s);
    QCoreApplication::sendEvent(&edit, &composed);
    QCOMPARE(edit.text(), u"42"_s);
}

void TestDigitsEdit::escapeReachesTheDialog()
{
    QDialog dialog;
    auto *edit = new TOxalTimeEdit(&dialog);
    QVERIFY(showAndActivate(dialog));
    focusWidget(edit);
    // QDialog rejects and hides itself on Escape, but only if the focused edit lets the key
    // through to its parent.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestDigitsEdit::timeEditTypingAndColon()
{
    TOxalTimeEdit edit(m_window);
    QCOMPARE(edit.text(), u"00:00"_s);
    edit.show();
    focusWidget(&edit);
    edit.setCursorPosition(0);
    // The 9 is refused as the first digit and the caret stays at 0, so the 1 typed next lands
    // there. It gives 10:00, the colon jumps to the minutes and the 3 makes 10:30.
    QTest::keyClicks(&edit, u"9"_s);
    QCOMPARE(edit.text(), u"00:00"_s);
    QTest::keyClicks(&edit, u"1:3"_s);
    QCOMPARE(edit.text(), u"10:30"_s);
    QCOMPARE(edit.Value(), 10.5 / 24);
}

void TestDigitsEdit::timeEditEnteringWithBadHourFiresInvalidEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("invalidCount");
    QTest::newRow("25:00") << u"25:00"_s << 1;
    // Only the hour is judged on entry: 75 minutes fire nothing, while an hour of 25 or one that
    // is not a number does.
    QTest::newRow("23:75") << u"23:75"_s << 0;
    QTest::newRow("xx:00") << u"xx:00"_s << 1;
}

void TestDigitsEdit::timeEditEnteringWithBadHourFiresInvalidEntry()
{
    QFETCH(QString, text);
    QFETCH(int, invalidCount);
    TOxalTimeEdit edit(m_window);
    edit.show();
    QSignalSpy invalid(&edit, &TOxalCustomDigitsEdit::OnInvalidEntry);
    {
        // Puts the text in silently. The block has to end before the focus moves, because blocked
        // signals would not reach the spy either.
        const QSignalBlocker blocker(edit);
        edit.setText(text);
    }
    focusWidget(&edit);
    QCOMPARE(invalid.count(), invalidCount);
}

void TestDigitsEdit::timeEditResetsAnHourNoClockHas()
{
    TOxalTimeEdit edit(m_window);
    edit.show();
    edit.SetValue(19.0 / 24);
    focusWidget(&edit);
    edit.setCursorPosition(0);
    // A 2 is allowed as the first digit, but over 19:00 it makes 29:00. As there is no such hour,
    // the whole time falls back to 00:00.
    QTest::keyClick(&edit, Qt::Key_2);
    QCOMPARE(edit.text(), u"00:00"_s);
}

void TestDigitsEdit::timeEditReadOnlyViewColours()
{
    TOxalTimeEdit edit(m_window);
    edit.setReadOnly(true);
    // The time edit uses its read-only colour as background here, whereas the read-only number
    // edit above is compared with its current colour.
    QCOMPARE(edit.ViewBackgroundColor(), edit.ReadOnlyColor());
    QCOMPARE(edit.ViewTextColor(), edit.ReadOnlyTextColor());
    QCOMPARE(edit.ViewText(), u"00:00"_s);
}

// A form row beside long labels in a narrow window: the layout may take the
// edit no narrower than a whole time.
void TestDigitsEdit::aSqueezedTimeEditStillShowsTheTime()
{
    QWidget window;
    auto *form = new QFormLayout(&window);
    auto *edit = new TOxalTimeEdit(&window);
    form->addRow(u"Ώρα Έναρξης λοιπών Ενεργειών χωρίς ώρα:"_s, edit);
    // Far narrower than the row needs, so the width the edit gets comes down to the minimum it
    // asks of the layout.
    window.resize(50, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    // Measured in the edit's own font, so the check holds for whatever font the platform picks.
    QVERIFY(edit->width() > edit->fontMetrics().horizontalAdvance(u"09:00"_s) + edit->textMargins().left());
}

QTEST_MAIN(TestDigitsEdit)
#include "tst_DigitsEdit.moc"
