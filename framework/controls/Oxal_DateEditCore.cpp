/*
 * Turns the text typed into a date edit into a date and shows the date again as text. Text and
 * held date are separate: typed and composed characters are filtered as they arrive, and DoDate
 * completes and reads the text when the focus leaves, the calendar is about to open or a caller
 * asks. A readable text ends in SetDate, an unreadable one in failReading, which leaves the held
 * date alone. The drop-down calendar is created with the edit, holds the calendar settings itself
 * and reports back through popupClosed.
 */
#include "Oxal_DateEditCore.h"

#include "Oxal_Calendar.h"
#include "Oxal_DateTime.h"
#include "Oxal_DtCalPop.h"

#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaMethod>

#include <cmath>

// The calendar's callback goes through Today() each time, so a source given later by
// SetTodayFunction counts without a new connection.
TOxalDateEditCore::TOxalDateEditCore(QWidget *parent)
    : TOxalCustomEditWBtn(parent),
      m_colorCalendar(new TCalendarColors(this)),
      m_dayNames(new TDayName(this)),
      m_monthNames(new TMonthName(this)),
      m_popup(new TOxalDtCalPop(this))
{
    TOxalCalendar *calendar = m_popup->Calendar();
    calendar->SetShowToday(m_options & doShowToday);
    calendar->SetShowCancel(m_options & doShowCancel);
    calendar->SetKeyRepeat(100);
    calendar->SetTodayFunction([this] { return Today(); });
    connect(m_dayNames, &TDayName::Changed, this, [this] { m_popup->Calendar()->DayNames()->Assign(*m_dayNames); });
    connect(m_monthNames, &TMonthName::Changed, this, [this] { m_popup->Calendar()->MonthNames()->Assign(*m_monthNames); });
    connect(calendar, &TOxalCalendar::BeforeNewMonth, this, &TOxalDateEditCore::BeforeNewMonth);
    connect(calendar, &TOxalCalendar::AfterNewMonth, this, &TOxalDateEditCore::AfterNewMonth);
    connect(calendar, &TOxalCalendar::OnDrawTrack, this, &TOxalDateEditCore::OnDrawTrack);
    connect(m_popup, &TOxalDtCalPop::Closed, this, &TOxalDateEditCore::popupClosed);
    SetDate(0);
    setModified(false);
}

TOxalDateEditCore::~TOxalDateEditCore() = default;

void TOxalDateEditCore::SetTodayFunction(TOxalTodayFunction today)
{
    m_today = std::move(today);
}

void TOxalDateEditCore::SetMonthAndDays()
{
    m_dayNames->SetLanguageNames();
    m_monthNames->SetLanguageNames();
}

void TOxalDateEditCore::Dynamic_InitFormCalendar()
{
    TOxalCalendar *calendar = m_popup->Calendar();
    m_popup->setFont(font());
    calendar->setFont(font());
    m_popup->Set_DateEditControl(this);
    calendar->SetColors(*m_colorCalendar);
    calendar->DayNames()->Assign(*m_dayNames);
    calendar->MonthNames()->Assign(*m_monthNames);
    m_popup->hide();
}

void TOxalDateEditCore::showDate()
{
    const QDate date = m_date == 0 ? QDate() : Oxal_ToQDate(std::floor(m_date));
    setText(Oxal_DateDisplayText(date, m_dateFormat, Today(), m_formats));
}

// Tries one day in each month of this year and keeps the widest text in the edit's font. Day 28
// has two digits and exists in every month, so each date tried is valid.
QString TOxalDateEditCore::WidestDateText() const
{
    const QFontMetrics metrics = fontMetrics();
    QString widest;
    for (int month = 1; month <= 12; ++month) {
        const QString text
            = Oxal_DateDisplayText(QDate(Today().year(), month, 28), m_dateFormat, Today(), m_formats);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// The order matters: showDate renders m_date, so that is set first, and QLineEdit::setText clears
// the modified flag, so setModified comes after it.
void TOxalDateEditCore::SetDate(TDateTime value)
{
    m_date = value;
    showDate();
    SetDateCorrect(true);
    setModified(true);
}

void TOxalDateEditCore::SetDateCorrect(bool value)
{
    m_dateCorrect = value;
    setTextColor(value ? m_correctTextColor : m_errorTextColor);
}

void TOxalDateEditCore::SetDateFormat(TDateFormat value)
{
    m_dateFormat = value;
    showDate();
}

void TOxalDateEditCore::SetFlatStyle(bool value)
{
    m_flatStyle = value;
    update();
}

// The exclusive-or leaves only the bits that changed, so the calendar hears of real changes alone.
// m_options is stored before optionsChanged, which therefore finds the new set there and the old
// one in its argument.
void TOxalDateEditCore::SetOptions(TDateOptions value)
{
    const TDateOptions previous = m_options;
    TOxalCalendar *calendar = m_popup->Calendar();
    if ((previous ^ value) & doShowCancel)
        calendar->SetShowCancel(value & doShowCancel);
    if ((previous ^ value) & doShowNumWeek)
        calendar->SetShowNumWeek(value & doShowNumWeek);
    if ((previous ^ value) & doShowToday)
        calendar->SetShowToday(value & doShowToday);
    m_options = value;
    optionsChanged(previous);
}

int TOxalDateEditCore::KeyRepeat() const { return m_popup->Calendar()->KeyRepeat(); }
void TOxalDateEditCore::SetKeyRepeat(int value) { m_popup->Calendar()->SetKeyRepeat(value); }
bool TOxalDateEditCore::OnlyMonth() const { return m_popup->Calendar()->OnlyMonth(); }
void TOxalDateEditCore::SetOnlyMonth(bool value) { m_popup->Calendar()->SetOnlyMonth(value); }
bool TOxalDateEditCore::OnlyValidDates() const { return m_popup->Calendar()->OnlyValidDates(); }
void TOxalDateEditCore::SetOnlyValidDates(bool value) { m_popup->Calendar()->SetOnlyValidDates(value); }
int TOxalDateEditCore::StartOfWeek() const { return m_popup->Calendar()->StartOfWeek(); }
void TOxalDateEditCore::SetStartOfWeek(int value) { m_popup->Calendar()->SetStartOfWeek(value); }
int TOxalDateEditCore::StartOfWeekend() const { return m_popup->Calendar()->StartOfWeekEnd(); }
void TOxalDateEditCore::SetStartOfWeekend(int value) { m_popup->Calendar()->SetStartOfWeekEnd(value); }
int TOxalDateEditCore::WeekEndDays() const { return m_popup->Calendar()->WeekEndDays(); }
void TOxalDateEditCore::SetWeekEndDays(int value) { m_popup->Calendar()->SetWeekEndDays(value); }
int TOxalDateEditCore::TrackStyle() const { return m_popup->Calendar()->TrackStyle(); }
void TOxalDateEditCore::SetTrackStyle(int value)
{
    m_popup->Calendar()->SetTrackStyle(TOxalCalendar::TTrackStyle(value));
}
const QList<QDate> &TOxalDateEditCore::ValidDates() const { return m_popup->Calendar()->ValidDates(); }
bool TOxalDateEditCore::DateInList(const QDate &date) const { return m_popup->Calendar()->DateInList(date); }
void TOxalDateEditCore::AddValidDate(const QDate &date) { m_popup->Calendar()->AddValidDate(date); }
void TOxalDateEditCore::ClearValidDates() { m_popup->Calendar()->ClearValidDates(); }

namespace {

// Set while an edit takes the focus back. Another invalid edit that loses the
// focus meanwhile keeps its error colour without taking the focus itself, so
// two invalid edits do not pull the focus between them without end.
bool takingFocusBack = false;

} // namespace

// The text stays for correction and m_date keeps its earlier value. The flag is up only around
// setFocus, because another edit's focusOutEvent, and with it that edit's DoDate, can run inside
// this call.
void TOxalDateEditCore::failReading()
{
    SetDateCorrect(false);
    if (!(m_options & doFocusOnError) || takingFocusBack)
        return;
    takingFocusBack = true;
    setFocus(Qt::OtherFocusReason);
    takingFocusBack = false;
}

// The completion is written back before it is judged, so it is visible even when the reading
// fails. Only a valid date reaches SetDate, which then rewrites the text in the display format.
void TOxalDateEditCore::DoDate()
{
    if (text().isEmpty()) {
        SetDate((m_options & doEmptyAsToday) ? m_date : 0);
        return;
    }
    const TOxalCompletionRules rules{bool(m_options & doIsMasked), m_useThreshold, m_centuryThreshold};
    bool yearIsNumber = true;
    QString completed = Oxal_CompleteDateText(text(), rules, Today(), m_formats, &yearIsNumber);
    setText(completed);
    if (!yearIsNumber) {
        failReading();
        return;
    }
    // In masked mode no separator can be typed, so digits entered in a row get theirs here before
    // the reading.
    if (m_options & doIsMasked)
        completed = Oxal_SeparateCompactDate(completed, m_formats);
    const QDate date = Oxal_ReadDateText(completed, Today(), m_formats);
    if (!date.isValid()) {
        failReading();
        return;
    }
    SetDate(Oxal_FromQDate(date));
}

// On Unreadable the caller's variable is left untouched. The call is not passive: DoDate may
// rewrite the text and, with doFocusOnError, take the focus.
TDateReading TOxalDateEditCore::ReadDate(TDateTime &date)
{
    DoDate();
    if (!m_dateCorrect)
        return TDateReading::Unreadable;
    date = m_date;
    return m_date == 0 ? TDateReading::Empty : TDateReading::Read;
}

QString TOxalDateEditCore::SqlDate()
{
    DoDate();
    if (!m_dateCorrect)
        return {};
    QDate date = m_date == 0 ? (SqlDateLimit == daUpLimit ? QDate(2200, 1, 1) : QDate(1900, 1, 1))
                             : Oxal_ToQDate(std::floor(m_date));
    // When the field also holds a time, the upper limit moves to the next day, so a strict
    // comparison below it takes in the whole last day: 2017/10/15 gives 2017/10/16.
    if (HasTimeAlso && SqlDateLimit == daUpLimit)
        date = date.addDays(1);
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

void TOxalDateEditCore::AfterClick(QObject *)
{
    Q_EMIT OnAfterClick();
}

void TOxalDateEditCore::PopupCalendar(QObject *sender)
{
    if (isReadOnly())
        return;
    Q_EMIT OnClick();
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    AfterClick(sender);
    DoDate();
    TOxalCalendar *calendar = m_popup->Calendar();
    // An unreadable text starts the calendar on today, since m_date would then be an earlier date
    // that the edit no longer shows.
    const bool onToday = text().isEmpty() || (m_options & doPopupToday) || !m_dateCorrect || m_date == 0;
    calendar->SetDate(onToday ? Oxal_FromQDate(Today()) : m_date);
    if (m_options & doIsModal)
        m_popup->PopupModal();
    else
        m_popup->Popup();
}

// Cancelling leaves date and text alone, but both ways of closing end in ValidateDate. The popup
// goes along as sender, so a listener can tell a closing from a pressed button.
void TOxalDateEditCore::popupClosed()
{
    if (!m_popup->Cancelled())
        SetDate(m_popup->Calendar()->Date());
    ValidateDate(m_popup);
}

// A read-only edit ignores the call and sends no signal. The focus is taken last because
// ValidateDate may have moved it elsewhere.
void TOxalDateEditCore::ClearDate(QObject *sender)
{
    if (isReadOnly())
        return;
    Q_EMIT OnClick();
    SetDate(0);
    ValidateDate(sender);
    SetDateCorrect(true);
    setFocus(Qt::OtherFocusReason);
}

// A connected listener replaces the default step to the next control: the edit then only emits,
// and the listener decides about the focus.
void TOxalDateEditCore::ValidateDate(QObject *sender)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TOxalDateEditCore::OnValidateClick)))
        Q_EMIT OnValidateClick(sender);
    else
        focusNextChild();
}

bool TOxalDateEditCore::buttonShortCut(const QKeyEvent *event)
{
    const TShortCut pressed = Oxal_ShortCutOf(event);
    // Without this test a key that yields 0 would match a button whose own shortcut is 0.
    if (pressed == 0)
        return false;
    if (pressed == ShortCuts.BtnClear && hasClearButton()) {
        ClearDate(this);
        return true;
    }
    if (pressed == ShortCuts.BtnPopup && hasPopupButton()) {
        PopupCalendar(this);
        return true;
    }
    if (pressed == ShortCuts.BtnValidate && hasValidateButton()) {
        ValidateDate(this);
        return true;
    }
    return false;
}

bool TOxalDateEditCore::keyDown(QKeyEvent *event)
{
    // One key, one action: a button's key does not also reach the edit.
    if (buttonShortCut(event))
        return true;
    return TOxalCustomEditWBtn::keyDown(event);
}

// Positions count from 1, and 0 means not found. With '/' as separator, "15/10/2017" gives 3 and
// 6, which are also the zero-based starts of month and year.
void TOxalDateEditCore::separatorPositions(int &first, int &second) const
{
    first = int(text().indexOf(m_formats.separator)) + 1;
    second = first > 0 ? int(text().indexOf(m_formats.separator, first)) + 1 : 0;
}

// The part is remembered even when missing separators leave nothing to select. In "15/10/2017"
// with '/', part 2 selects 2 characters from 3 and part 3 selects 4 from 6.
void TOxalDateEditCore::selectPart(int part)
{
    m_selectedPart = part;
    int first = 0, second = 0;
    separatorPositions(first, second);
    const int length = int(text().size());
    if (part == 1 && first > 0)
        setSelection(0, first - 1);
    else if (part == 2 && first > 0 && second > first)
        setSelection(first, second - first - 1);
    else if (part == 3 && second > 0)
        setSelection(second, length - second);
}

bool TOxalDateEditCore::admitted(QChar c) const
{
    return (c >= u'0' && c <= u'9') || (c == m_formats.separator && !(m_options & doIsMasked));
}

// True means the key is used up. The clipboard and undo keys must be let through first, as Ctrl+C
// carries a control character that the filter below would refuse. Pasted text is not filtered
// here; DoDate judges it later.
bool TOxalDateEditCore::keyPress(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Undo))
        return false;
    const QString typed = event->text();
    if (typed.isEmpty())
        return false; // navigation keys
    const QChar key = typed.at(0);
    const bool control = key == QChar(8) || key == QChar(13) || key == QChar(27) || key == QChar(127)
                         || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Return
                         || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
    if (!control && !admitted(key))
        return true;
    // With two separators in place a further one is not inserted but moves the selection on, from
    // day to month to year, and stays on the year.
    if (key == m_formats.separator && text().count(m_formats.separator) >= 2) {
        if (m_selectedPart < 3)
            selectPart(m_selectedPart + 1);
        return true;
    }
    return TOxalCustomEditWBtn::keyPress(event);
}

// The compact text is set before selectAll, so the selection covers what the user will overtype.
// Focus returning from a popup neither selects nor emits OnEnter, matching focusOutEvent.
void TOxalDateEditCore::focusInEvent(QFocusEvent *event)
{
    if ((m_options & doIsMasked) && text().contains(m_formats.separator) && m_date != 0)
        setText(Oxal_ToQDate(std::floor(m_date)).toString(Oxal_CompactDateFormat(m_formats)));
    TOxalCustomEditWBtn::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        selectAll();
        Q_EMIT OnEnter();
    }
}

void TOxalDateEditCore::focusOutEvent(QFocusEvent *event)
{
    TOxalCustomEditWBtn::focusOutEvent(event);
    // The drop-down opening takes the focus only for a moment: the text was read
    // just before, and the edit only paints as unfocused.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // The reading comes before OnExit, so listeners find Date() and DateCorrect() up to date.
    // OnExit also follows an unreadable text.
    DoDate();
    Q_EMIT OnExit();
}

// A click selects the whole part it falls in. For a dragged selection its end counts, whichever
// way the mouse moved.
void TOxalDateEditCore::mouseReleaseEvent(QMouseEvent *event)
{
    TOxalCustomEditWBtn::mouseReleaseEvent(event);
    int first = 0, second = 0;
    separatorPositions(first, second);
    const int caret = hasSelectedText() ? selectionEnd() : cursorPosition();
    selectPart(caret <= first ? 1 : caret <= second ? 2 : 3);
}

// Only the committed text is filtered; the text still being composed passes as it is. The base
// class sees a copy, so the original event is accepted separately.
void TOxalDateEditCore::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed text keeps to the characters a date is typed with.
    QString commit;
    for (const QChar c : event->commitString())
        if (admitted(c))
            commit.append(c);
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(commit, event->replacementStart(), event->replacementLength());
    TOxalCustomEditWBtn::inputMethodEvent(&filtered);
    event->accept();
}
