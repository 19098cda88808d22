/*
 * Tests the two date edits, TOxalDateEdit and TOxalNDateEdit, mostly by typing into them and
 * moving the focus away, because leaving the edit is what turns typed text into a date. Before
 * each test init() builds a window with a second line edit that takes the focus, and cleanup()
 * deletes it with everything inside. Edits come from makeEdit(), which fixes today's date so that
 * completed dates do not depend on the clock. The other tests cover the calendar drop-down, the
 * options that govern buttons and keys, the SQL text and the width in a narrow layout.
 */
#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_Calendar.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateTime.h"
#include "Oxal_DtCalPop.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_NDateEdit.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// Stands in for today. Missing parts are filled from it, so a typed 15/6 becomes 15 June 2017, and
// an empty edit opens its calendar on 20 June.
QDate june2017()
{
    return QDate(2017, 6, 20);
}

} // namespace

class TestDateEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every test, and around every row of a test with a
    // table, so no edit is carried over from one to the next.
    void init();
    void cleanup();

    void typedTextIsCompletedOnLeaving_data();
    void typedTextIsCompletedOnLeaving();
    void gridEditCompletesTheSameWay_data();
    void gridEditCompletesTheSameWay();
    void invalidTextShowsInRedAndKeepsTheDate();
    void thirtyFirstOfFebruaryIsInvalid();
    void twoInvalidEditsDoNotFightForTheFocus();
    void emptiedTextGivesNoDateOrTheLastOne();
    void lettersCannotBeTyped();
    void lettersCannotBeComposed();
    void thirdSeparatorMovesToTheNextPart();
    void clickSelectsThePartUnderTheCaret();
    void compactModeReadsDigits_data();
    void compactModeReadsDigits();
    void ctrlDeleteClearsOnlyWithAClearButton();
    void readOnlyEditNeitherClearsNorOpens();
    void dropDownOpensOnTheDateAndTakesTheChosenDay();
    void dropDownEscapeKeepsTheDate();
    void sqlDateLimits();
    void buttonsFollowTheOptions();
    void gridEditButtonsFollowTheOptions();
    void namesComeFromTheLanguage();
    void enterMovesOnAndCompletesTheDate();
    void gridEditWithoutClearKeepsTheRoomOfTheCalendarButton();
    void squeezedEditStillShowsTheWholeDate_data();
    void squeezedEditStillShowsTheWholeDate();

private:
    template <class Edit>
    Edit *makeEdit();
    void leave();
    QWidget *m_window = nullptr;
    QLineEdit *m_other = nullptr;
};

void TestDateEdit::initTestCase()
{
    // The month and day names are expected in Greek, so the locale is pinned before the framework
    // texts are set up.
    pinGreekLocale();
    Oxal_InitFrameworkTexts();
}

void TestDateEdit::init()
{
    m_window = new QWidget;
    m_window->resize(400, 200);
    m_other = new QLineEdit(m_window);
    m_other->move(0, 150);
    QVERIFY(showAndActivate(*m_window));
    // Starts every test with the focus outside the date edit. Entering the edit is then a real
    // change of focus, and hasFocus() proves something when an edit pulls the focus to itself.
    focusWidget(m_other);
}

void TestDateEdit::cleanup()
{
    // Also deletes the edits made during the test, since they are children of the window. Tests
    // therefore never delete an edit themselves.
    delete m_window;
}

template <class Edit>
Edit *TestDateEdit::makeEdit()
{
    auto *edit = new Edit(m_window);
    // Every edit gets the same place, so a test with two of them has to move one.
    edit->setGeometry(10, 10, 140, 24);
    edit->SetTodayFunction(june2017);
    // The window is already visible, and a child added to a visible parent stays hidden until it
    // is shown. A hidden edit could not take the focus.
    edit->show();
    return edit;
}

void TestDateEdit::leave()
{
    // Completion and checking happen on the loss of focus, so this is the step that makes a typed
    // text count.
    focusWidget(m_other);
}

void TestDateEdit::typedTextIsCompletedOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("15/6") << u"15/6"_s << QDate(2017, 6, 15);
    QTest::newRow("15/6/") << u"15/6/"_s << QDate(2017, 6, 15);
    // A single digit is taken within the current decade: 3 becomes 2013 with today in 2017.
    QTest::newRow("1/2/3") << u"1/2/3"_s << QDate(2013, 2, 1);
    // Two digits are split between the centuries: 50 still means 2050, while 51 means 1951. The
    // two rows hold both sides of that limit.
    QTest::newRow("1/2/51") << u"1/2/51"_s << QDate(1951, 2, 1);
    QTest::newRow("1/2/50") << u"1/2/50"_s << QDate(2050, 2, 1);
    // Three digits are taken as an offset from 2000, so 017 gives 2017 and not the year 17.
    QTest::newRow("1/2/017") << u"1/2/017"_s << QDate(2017, 2, 1);
}

void TestDateEdit::typedTextIsCompletedOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    auto *edit = makeEdit<TOxalDateEdit>();
    focusWidget(edit);
    QTest::keyClicks(edit, typed);
    leave();
    QVERIFY(edit->DateCorrect());
    QCOMPARE(Oxal_ToQDate(edit->Date()), expected);
    // The text is rewritten in full with leading zeros, so 1/2/3 is shown as 01/02/2013.
    QCOMPARE(edit->text(), expected.toString(u"dd/MM/yyyy"_s));
}

void TestDateEdit::gridEditCompletesTheSameWay_data()
{
    // Both classes share one table, so a new row is at once required of the grid edit too.
    typedTextIsCompletedOnLeaving_data();
}

void TestDateEdit::gridEditCompletesTheSameWay()
{
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    auto *edit = makeEdit<TOxalNDateEdit>();
    focusWidget(edit);
    QTest::keyClicks(edit, typed);
    leave();
    QCOMPARE(Oxal_ToQDate(edit->Date()), expected);
}

void TestDateEdit::invalidTextShowsInRedAndKeepsTheDate()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    // Without this option gone the edit would take the focus back as soon as it is left with a bad
    // text, and the test could not look at it from outside.
    edit->SetOptions(TOxalDateEdit::DefaultOptions & ~TDateOptions(doFocusOnError));
    edit->SetDate(Oxal_EncodeDate(2017, 1, 5));
    focusWidget(edit);
    edit->selectAll();
    // A day alone is not a date in the normal mode, although compactModeReadsDigits() accepts it.
    // The text stays as typed, in red, and Date() keeps its last valid value.
    QTest::keyClicks(edit, u"15"_s);
    leave();
    QVERIFY(!edit->DateCorrect());
    QCOMPARE(edit->text(), u"15"_s);
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(Oxal_ToQDate(edit->Date()), QDate(2017, 1, 5));
    focusWidget(edit);
    edit->selectAll();
    QTest::keyClicks(edit, u"16/1"_s);
    // A valid text must also undo the error state, both the flag and the red colour.
    leave();
    QVERIFY(edit->DateCorrect());
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestDateEdit::thirtyFirstOfFebruaryIsInvalid()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetDate(Oxal_EncodeDate(2017, 1, 5));
    edit->setText(u"31/2/2017"_s);
    edit->DoDate();
    QVERIFY(!edit->DateCorrect());
    // The text is padded to its full form even though the date does not exist, while Date() stays
    // at 5 January. After a failed check the text and the date may thus differ, and DateCorrect()
    // tells so.
    QCOMPARE(edit->text(), u"31/02/2017"_s);
    QCOMPARE(Oxal_ToQDate(edit->Date()), QDate(2017, 1, 5));
    // The focus was on the other line edit until DoDate() ran, so the edit has fetched it because
    // of its bad text.
    QVERIFY(edit->hasFocus()); // doFocusOnError
}

void TestDateEdit::twoInvalidEditsDoNotFightForTheFocus()
{
    auto *first = makeEdit<TOxalDateEdit>();
    auto *second = makeEdit<TOxalDateEdit>();
    second->move(10, 60);
    // Both texts are incomplete. When the first edit fetches the focus back, the second one loses
    // it with a bad text of its own and must not fetch it in turn, or the focus would keep jumping
    // between them.
    second->setText(u"16"_s);
    focusWidget(first);
    QTest::keyClicks(first, u"15"_s);
    second->setFocus(Qt::MouseFocusReason);
    // Lets focus changes that are still waiting take place, so that the checks see the final
    // state.
    QCoreApplication::processEvents();
    QVERIFY(first->hasFocus());
    QVERIFY(!first->DateCorrect());
    QVERIFY(!second->hasFocus());
}

void TestDateEdit::emptiedTextGivesNoDateOrTheLastOne()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetDate(Oxal_EncodeDate(2017, 1, 5));
    edit->setText(QString());
    edit->DoDate();
    // No date is stored as 0.0, and an empty text is correct rather than an error.
    QCOMPARE(edit->Date(), 0.0);
    QVERIFY(edit->DateCorrect());
    edit->SetDate(Oxal_EncodeDate(2017, 1, 5));
    edit->SetOptions(edit->Options() | doEmptyAsToday);
    edit->setText(QString());
    edit->DoDate();
    // With doEmptyAsToday the edit returns to its last date, 5 January, and not to the fixed
    // today, 20 June.
    QCOMPARE(edit->text(), u"05/01/2017"_s);
}

void TestDateEdit::lettersCannotBeTyped()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    focusWidget(edit);
    // Letters, the hyphen and the full stop are dropped one by one, and the digits and the slash
    // around them are kept.
    QTest::keyClicks(edit, u"1a5-/x6."_s);
    QCOMPARE(edit->text(), u"15/6"_s);
}

void TestDateEdit::lettersCannotBeComposed()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    focusWidget(edit);
    QInputMethodEvent composed;
    // An input method delivers its text in one event without key presses, so a filter on keys
    // alone would let the accented letter through.
    composed.setCommitString(u"1ά5/6"_s);
    QCoreApplication::sendEvent(edit, &composed);
    QCOMPARE(edit->text(), u"15/6"_s);
}

void TestDateEdit::thirdSeparatorMovesToTheNextPart()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetDate(Oxal_EncodeDate(2017, 6, 15));
    focusWidget(edit);
    edit->setCursorPosition(0);
    // The text already holds two separators, so another slash is not inserted but selects a part.
    // From a plain caret at the start it selects the day, and the next ones go on to month and
    // year.
    QTest::keyClick(edit, Qt::Key_Slash, {}, 10);
    QCOMPARE(edit->text(), u"15/06/2017"_s);
    QCOMPARE(edit->SelectedPart(), 1);
    QCOMPARE(edit->selectedText(), u"15"_s);
    QTest::keyClick(edit, Qt::Key_Slash);
    QCOMPARE(edit->selectedText(), u"06"_s);
    QTest::keyClick(edit, Qt::Key_Slash);
    QCOMPARE(edit->selectedText(), u"2017"_s);
    QTest::keyClick(edit, Qt::Key_Slash);
    // At the last part a further slash stays there and does not wrap round to the day.
    QCOMPARE(edit->SelectedPart(), 3);
}

void TestDateEdit::clickSelectsThePartUnderTheCaret()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetDate(Oxal_EncodeDate(2017, 6, 15));
    focusWidget(edit);
    // Just after the first digit of the month.
    const int x = 4 + edit->fontMetrics().horizontalAdvance(u"15/0"_s);
    // The caret lands inside the month, between its two digits, and the whole part has to be
    // selected from there.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    QCOMPARE(edit->SelectedPart(), 2);
    QCOMPARE(edit->selectedText(), u"06"_s);
}

void TestDateEdit::compactModeReadsDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    // The number of digits decides: two are the day, four add the month, six a short year and
    // eight the full year. What is missing comes from today.
    QTest::newRow("15") << u"15"_s << QDate(2017, 6, 15);
    QTest::newRow("1506") << u"1506"_s << QDate(2017, 6, 15);
    QTest::newRow("150698") << u"150698"_s << QDate(1998, 6, 15);
    QTest::newRow("15062017") << u"15062017"_s << QDate(2017, 6, 15);
}

void TestDateEdit::compactModeReadsDigits()
{
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetOptions(edit->Options() | doIsMasked);
    focusWidget(edit);
    // The slash at the end has to be ignored, as this mode takes digits alone.
    QTest::keyClicks(edit, typed + u"/"_s);
    leave();
    QCOMPARE(Oxal_ToQDate(edit->Date()), expected);
    focusWidget(edit);
    // On return the edit shows the date as plain digits again, for example 15062017, so that it
    // can be edited in the form in which it was typed.
    QCOMPARE(edit->text(), expected.toString(u"ddMMyyyy"_s));
}

void TestDateEdit::ctrlDeleteClearsOnlyWithAClearButton()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetDate(Oxal_EncodeDate(2017, 6, 15));
    focusWidget(edit);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    // The shortcut clears at once. There is no need to leave the edit for the date to become 0.0.
    QCOMPARE(edit->Date(), 0.0);
    QCOMPARE(edit->text(), QString());
    edit->SetOptions(edit->Options() & ~TDateOptions(doCanClear));
    QVERIFY(!edit->ClearButton());
    edit->SetDate(Oxal_EncodeDate(2017, 6, 15));
    focusWidget(edit);
    // Position 10 is the end of 15/06/2017. Nothing lies to the right of the caret, so the key in
    // its ordinary meaning of deleting forwards cannot change the text either.
    edit->setCursorPosition(10);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Oxal_ToQDate(edit->Date()), QDate(2017, 6, 15));
}

void TestDateEdit::readOnlyEditNeitherClearsNorOpens()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetDate(Oxal_EncodeDate(2017, 6, 15));
    edit->setReadOnly(true);
    edit->ClearDate();
    // Read-only is respected by the methods themselves, not just by keys and buttons, so program
    // code cannot clear the date this way either.
    QCOMPARE(Oxal_ToQDate(edit->Date()), QDate(2017, 6, 15));
    edit->PopupCalendar();
    QVERIFY(!edit->PopupForm()->isVisible());
}

void TestDateEdit::dropDownOpensOnTheDateAndTakesTheChosenDay()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    edit->SetDate(Oxal_EncodeDate(2017, 6, 15));
    QSignalSpy afterClick(edit, &TOxalDateEditCore::OnAfterClick);
    focusWidget(edit);
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
    TOxalDtCalPop *popup = edit->PopupForm();
    QVERIFY(popup->isVisible());
    QCOMPARE(afterClick.count(), 1);
    TOxalCalendar *calendar = popup->Calendar();
    QCOMPARE(calendar->SelectedDate(), QDate(2017, 6, 15));
    // Three cells after the selected 15th is the 18th, still in June. One click takes the day,
    // closes the calendar and writes both date and text.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->CellRect(calendar->CurrentCell() + 3).center());
    QVERIFY(!popup->isVisible());
    QCOMPARE(Oxal_ToQDate(edit->Date()), QDate(2017, 6, 18));
    QCOMPARE(edit->text(), u"18/06/2017"_s);
}

void TestDateEdit::dropDownEscapeKeepsTheDate()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    focusWidget(edit);
    edit->PopupCalendar();
    TOxalCalendar *calendar = edit->PopupForm()->Calendar();
    QCOMPARE(calendar->SelectedDate(), june2017()); // an empty edit opens on today
    // Moving in the calendar changes its own selection alone. The edit takes nothing over until a
    // day is chosen, so after Esc it is still without a date.
    QTest::keyClick(calendar, Qt::Key_Right);
    QTest::keyClick(calendar, Qt::Key_Escape);
    QCOMPARE(edit->Date(), 0.0);
}

void TestDateEdit::sqlDateLimits()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    // An edit without a date gives a limit instead of an empty string. By default this is the
    // upper one, and with HasTimeAlso it lies one day later.
    QCOMPARE(edit->SqlDate(), u"2200/01/01"_s);
    edit->HasTimeAlso = true;
    QCOMPARE(edit->SqlDate(), u"2200/01/02"_s);
    edit->SqlDateLimit = daDownLimit;
    // HasTimeAlso is still set here, but the lower limit is not shifted by a day.
    QCOMPARE(edit->SqlDate(), u"1900/01/01"_s);
    edit->SetDate(Oxal_EncodeDate(2017, 10, 15));
    QCOMPARE(edit->SqlDate(), u"2017/10/15"_s);
    edit->setText(u"15"_s);
    // The text has been changed without being completed, so the result is empty instead of the old
    // date of 15 October. A caller has to be ready for an empty string.
    QCOMPARE(edit->SqlDate(), QString());
}

void TestDateEdit::buttonsFollowTheOptions()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    QVERIFY(edit->ClearButton());
    QVERIFY(edit->PopupButton());
    QVERIFY(!edit->ValidateButton());
    edit->SetOptions(edit->Options() | doCanValidate);
    QVERIFY(edit->ValidateButton());
    // The order from left to right is clear, calendar, validate.
    QVERIFY(edit->ValidateButton()->x() > edit->PopupButton()->x());
    QVERIFY(edit->PopupButton()->x() > edit->ClearButton()->x());
    edit->SetOptions(edit->Options() & ~TDateOptions(doCanPopup));
    // Without doCanPopup the calendar button remains but is disabled, whereas an edit without
    // doCanClear returns no clear button at all.
    QVERIFY(!edit->PopupButton()->isEnabled());
    edit->setEnabled(false);
    QVERIFY(!edit->ClearButton()->isEnabled());
    edit->setEnabled(true);
    QVERIFY(edit->ClearButton()->isEnabled());
    // Enabling the edit as a whole must not switch on a button that its options forbid.
    QVERIFY(!edit->PopupButton()->isEnabled());
    QSignalSpy validate(edit, &TOxalDateEditCore::OnValidateClick);
    QTest::mouseClick(edit->ValidateButton(), Qt::LeftButton);
    QCOMPARE(validate.count(), 1);
    // The first argument of the signal is the button itself, passed as a QObject pointer.
    QCOMPARE(validate.at(0).at(0).value<QObject *>(), edit->ValidateButton());
}

void TestDateEdit::gridEditButtonsFollowTheOptions()
{
    auto *edit = makeEdit<TOxalNDateEdit>();
    QVERIFY(edit->LeftButton()->Visible());
    QVERIFY(edit->RightButton()->Visible());
    QCOMPARE(edit->RightButton()->Glyph()->size(), QSize(0, 0));
    edit->SetOptions(edit->Options() & ~TDateOptions(doCanPopup));
    // The grid edit hides its calendar button where TOxalDateEdit disables it. The shortcut
    // follows the same option, so Ctrl+Down opens nothing until doCanPopup is back.
    QVERIFY(!edit->RightButton()->Visible());
    focusWidget(edit);
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(!edit->PopupForm()->isVisible());
    edit->SetOptions(edit->Options() | doCanPopup);
    QVERIFY(edit->RightButton()->Visible());
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(edit->PopupForm()->isVisible());
    edit->PopupForm()->Cancel();
}

void TestDateEdit::namesComeFromTheLanguage()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    QCOMPARE(edit->MonthNames()->Name(1), u"Ιανουάριος"_s);
    QCOMPARE(edit->PopupForm()->Calendar()->MonthNames()->Name(12), u"Δεκέμβριος"_s);
    // Months are counted from 1 to 12, while index 6 of the day names is Sunday.
    QCOMPARE(edit->DayNames()->Name(6), u"Κυ"_s);
}

void TestDateEdit::enterMovesOnAndCompletesTheDate()
{
    auto *edit = makeEdit<TOxalDateEdit>();
    // Both options are needed: one makes Enter move the focus on, the other lets the key set below
    // reach OnSpecialKey.
    edit->SetEdOptions(eoOxalEnterAsTab | eoOxalSpecialKey);
    edit->SetSpecialKey(Oxal_CtrlEnter);
    QSignalSpy special(edit, &TOxalCustomEdit::OnSpecialKey);
    focusWidget(edit);
    QTest::keyClicks(edit, u"3/4"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!edit->hasFocus());
    // Enter completes the date simply because the focus leaves the edit. The day comes first, so
    // 3/4 is 3 April.
    QCOMPARE(Oxal_ToQDate(edit->Date()), QDate(2017, 4, 3));
    focusWidget(edit);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(special.count(), 1);
}

void TestDateEdit::gridEditWithoutClearKeepsTheRoomOfTheCalendarButton()
{
    TOxalImageList images(QSize(16, 16));
    auto *edit = makeEdit<TOxalNDateEdit>();
    edit->SetImages(&images);
    edit->InitAndLink_Calendar();
    edit->SetOptions(edit->Options() & ~TDateOptions(doCanClear | doFocusOnError));
    QVERIFY(!edit->LeftButton()->Visible());
    // The hidden clear button takes no room on the left, while the right margin still keeps the
    // text clear of the calendar button.
    QCOMPARE(edit->textMargins(), QMargins(0, 0, 18, 0));
    edit->SetDate(Oxal_EncodeDate(2017, 6, 15));
    focusWidget(edit);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Oxal_ToQDate(edit->Date()), QDate(2017, 6, 15));
}

// The main function needs just the class declaration above, so test bodies may follow it.
QTEST_MAIN(TestDateEdit)
// A layout gives a date edit no less than its minimum: beside a wide
// neighbour in a narrow window the date and its buttons must still fit.
void TestDateEdit::squeezedEditStillShowsTheWholeDate_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("format");
    QTest::newRow("clear and calendar") << int(TOxalDateEditCore::DefaultOptions) << int(dtfShort);
    // The option stands alone here, so the clear button and its room are gone too.
    QTest::newRow("calendar only") << int(doCanPopup) << int(dtfShort);
    QTest::newRow("with validate") << int(TOxalDateEditCore::DefaultOptions | doCanValidate) << int(dtfShort);
    QTest::newRow("long format") << int(TOxalDateEditCore::DefaultOptions) << int(dtfLong);
}

void TestDateEdit::squeezedEditStillShowsTheWholeDate()
{
    QFETCH(int, options);
    QFETCH(int, format);
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *edit = new TOxalDateEdit;
    edit->SetTodayFunction(june2017);
    edit->SetOptions(TDateOptions(options));
    edit->SetDateFormat(TDateFormat(format));
    auto *neighbour = new QLineEdit;
    neighbour->setMinimumWidth(300);
    layout->addWidget(edit, 1);
    layout->addWidget(neighbour, 10);
    // The neighbour alone claims 300 of the 320 pixels, so the edit is pressed down to its minimum
    // width. That minimum is what the test measures.
    row.resize(320, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row, 60000));
    // The date is set after the window is laid out, so the minimum width must already allow for a
    // full date while the edit is still empty.
    edit->SetDate(Oxal_FromQDate(QDate(2031, 12, 28)));
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    // What is left for the text after the frame, the margins kept for the buttons and the 2 pixels
    // that QLineEdit leaves free on either side.
    const QRect textArea = edit->contentsRect().marginsRemoved(edit->textMargins()).adjusted(frame + 2, 0, -frame - 2, 0);
    QVERIFY2(textArea.width() >= edit->fontMetrics().horizontalAdvance(edit->text()),
             qPrintable(u"%1 in %2 px"_s.arg(edit->text()).arg(textArea.width())));
    // The button must begin where the text area ends, or it would cover the last digits even
    // though the width is enough.
    QVERIFY(edit->PopupButton()->x() >= textArea.right());
}

#include "tst_DateEdit.moc"
