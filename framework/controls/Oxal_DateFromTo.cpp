/*
 * Lets the user pick a range of dates and turns it into an SQL condition, a caption or a string to
 * store. Two date edits hold the limits, and settings made on the range are handed to both. The
 * mode (between, outside or empty) decides the bar's colour, which children are visible and which
 * condition is built; a press on the bar moves it on. The period button opens a menu that may be
 * shared with other ranges, and a chosen period is written into both edits. Changes that affect
 * sizes end in doLayout, which places all the children again.
 */
#include "Oxal_DateFromTo.h"

#include "Oxal_Calendar.h"
#include "Oxal_Colors.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DatePeriods.h"
#include "Oxal_DateTime.h"
#include "Oxal_DtCalPop.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_SqlDateCondition.h"
#include "Oxal_Shape.h"
#include "Oxal_StoredForms.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace {

constexpr int ModeBarWidth = 6;
constexpr int PeriodButtonWidth = 10;
constexpr int EditWidth = 100;
constexpr TColor ModeGreen = 0x008000;

// The next control in the window's tab order after the one with the focus.
void focusNextControl(QWidget *window)
{
    // The focus chain is a ring, so the walk ends when it is back at its start, and the focus
    // stays put if no control qualifies. Without a focused control it starts from the window
    // itself.
    QWidget *from = window->focusWidget() ? window->focusWidget() : window;
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// For example "From" and "start" give "From|start", the single argument that Description passes on
// for each edge.
QString rightEdgeWords(const QString &label, const QString &alternative)
{
    return label + u'|' + alternative;
}

} // namespace

// The edits are made, already holding a date, before textChanged is connected, so building the
// range sends no OnChangeFrom or OnChangeTo. SetHowUseRange comes late because it colours, shows
// and places the children, which must all exist by then.
TOxalDateFromTo::TOxalDateFromTo(QWidget *parent)
    : QFrame(parent),
      m_fromEdit(makeEdit()),
      m_toEdit(makeEdit()),
      m_fromLabel(makeLabel()),
      m_toLabel(makeLabel()),
      m_emptyLabel(makeLabel()),
      m_modeBar(new TOxalShape(this)),
      m_periodButton(new TOxalShape(this)),
      m_colorCalendar(new TCalendarColors(this)),
      m_dayNames(new TDayName(this)),
      m_monthNames(new TMonthName(this))
{
    QFont bold = m_emptyLabel->font();
    bold.setBold(true);
    m_emptyLabel->setFont(bold);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setText(Oxal_Texts.dateControls.searchModeCaptions[0]);
    m_modeBar->setCursor(Qt::WhatsThisCursor);
    m_modeBar->setToolTip(ModeBarHint().replace(u'\r', u'\n'));
    m_periodButton->SetBrushColor(0x808080);
    m_periodButton->SetPenColor(0x808080);
    m_periodButton->setCursor(Qt::PointingHandCursor);
    connect(m_modeBar, &TOxalShape::Pressed, this, &TOxalDateFromTo::SwitchHowUseRange);
    // QMenu::popup takes screen coordinates, so the point of the press is mapped from the button
    // to the screen.
    connect(m_periodButton, &TOxalShape::Pressed, this, [this](Qt::MouseButton, const QPoint &at) {
        openPeriodMenu(m_periodButton->mapToGlobal(at));
    });
    connect(m_fromEdit, &QLineEdit::textChanged, this, &TOxalDateFromTo::OnChangeFrom);
    connect(m_toEdit, &QLineEdit::textChanged, this, &TOxalDateFromTo::OnChangeTo);
    connect(m_fromEdit, &TOxalDateEditCore::OnExit, this, &TOxalDateFromTo::OnExitFrom);
    connect(m_toEdit, &TOxalDateEditCore::OnExit, this, &TOxalDateFromTo::OnExitTo);
    // The range keeps one set of names and one of colours, and copies them into both edits when
    // they change.
    connect(m_dayNames, &TDayName::Changed, this, [this] {
        forBothEdits([this](TOxalDateEdit *edit) { edit->DayNames()->Assign(*m_dayNames); });
    });
    connect(m_monthNames, &TMonthName::Changed, this, [this] {
        forBothEdits([this](TOxalDateEdit *edit) { edit->MonthNames()->Assign(*m_monthNames); });
    });
    connect(m_colorCalendar, &TCalendarColors::Changed, this, [this] {
        forBothEdits([this](TOxalDateEdit *edit) { edit->ColorCalendar()->Assign(*m_colorCalendar); });
    });
    SetHowUseRange(oxalptBetween);
    forBothEdits([](TOxalDateEdit *edit) { edit->Dynamic_InitFormCalendar(); });
}

TOxalDateEdit *TOxalDateFromTo::makeEdit()
{
    auto *edit = new TOxalDateEdit(this);
    // At least as wide as the edit needs for a whole date in its font.
    edit->resize(std::max(EditWidth, edit->minimumSizeHint().width()), edit->sizeHint().height());
    // No today function can have been given yet, so both edits start at Oxal_Today(). A later
    // SetTodayFunction does not change the dates they hold.
    edit->SetDate(Oxal_Today());
    connect(edit, &TOxalDateEditCore::OnValidateClick, this, &TOxalDateFromTo::moveOnAfterValidation);
    connect(edit, &TOxalDateEditCore::OnDrawTrack, this, &TOxalDateFromTo::OnDrawTrack);
    return edit;
}

QLabel *TOxalDateFromTo::makeLabel()
{
    auto *label = new QLabel(this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void TOxalDateFromTo::forBothEdits(const std::function<void(TOxalDateEdit *)> &change)
{
    change(m_fromEdit);
    change(m_toEdit);
}

void TOxalDateFromTo::SetTodayFunction(TOxalTodayFunction today)
{
    m_today = today;
    forBothEdits([&today](TOxalDateEdit *edit) { edit->SetTodayFunction(today); });
}

TDateTime TOxalDateFromTo::DateFrom() const { return m_fromEdit->Date(); }
TDateTime TOxalDateFromTo::DateTo() const { return m_toEdit->Date(); }

// There is no early return, so both edits are read and each bad text gets its error colour; if
// both are bad, the from edit is returned. Null means that both could be read. Reading may
// complete the texts and move the focus.
TOxalDateEdit *TOxalDateFromTo::UnreadableEdit()
{
    TOxalDateEdit *unreadable = nullptr;
    for (TOxalDateEdit *edit : {m_fromEdit, m_toEdit}) {
        TDateTime date = 0;
        if (edit->ReadDate(date) == TDateReading::Unreadable && !unreadable)
            unreadable = edit;
    }
    return unreadable;
}

void TOxalDateFromTo::SetDateFrom(TDateTime value)
{
    m_fromEdit->SetDate(value);
    update();
}

void TOxalDateFromTo::SetDateTo(TDateTime value)
{
    m_toEdit->SetDate(value);
    update();
}

// The colour words are stored as red, green, black but listed as green, red, black, hence the
// indexes 1, 0, 2. The captions begin with the empty mode, so they are taken as 1, 2, 0 to match.
QString TOxalDateFromTo::ModeBarHint()
{
    const TOxalDateControlTexts &texts = Oxal_Texts.dateControls;
    const auto &colours = texts.rangeModeColourWords;  // red, green, black
    const auto &captions = texts.searchModeCaptions;   // empty, between, outside
    return colours[1] + QStringLiteral(" :") + captions[1] + u'\r' + colours[0] + QStringLiteral(": ") + captions[2]
           + u'\r' + colours[2] + QStringLiteral(": ") + captions[0] + u'\r' + texts.toggleByClick;
}

// The empty mode hides edits and labels and shows the bold caption instead. A value outside the
// three modes returns early and leaves colour and visibility as they were.
void TOxalDateFromTo::showMode()
{
    TColor colour = m_modeBar->BrushColor();
    switch (m_howUseRange) {
    case oxalptBetween: colour = ModeGreen; break;
    case oxalptNotBetween: colour = clRed; break;
    case oxalptIsNull: colour = clBlack; break;
    default: return;
    }
    m_modeBar->SetBrushColor(colour);
    m_modeBar->SetPenColor(colour);
    const bool limits = m_howUseRange != oxalptIsNull;
    for (QWidget *part : {static_cast<QWidget *>(m_fromEdit), static_cast<QWidget *>(m_toEdit),
                          static_cast<QWidget *>(m_fromLabel), static_cast<QWidget *>(m_toLabel)})
        part->setVisible(limits);
    m_emptyLabel->setVisible(!limits);
}

void TOxalDateFromTo::SetHowUseRange(THowUseRange value)
{
    m_howUseRange = value;
    showMode();
    doLayout();
}

void TOxalDateFromTo::SwitchHowUseRange()
{
    switch (m_howUseRange) {
    case oxalptBetween: SetHowUseRange(oxalptNotBetween); break;
    case oxalptNotBetween: SetHowUseRange(oxalptIsNull); break;
    default: SetHowUseRange(oxalptBetween); break;
    }
}

void TOxalDateFromTo::SetShowHowUseRange(bool value)
{
    m_showHowUseRange = value;
    doLayout();
}

void TOxalDateFromTo::SetShowPopupRange(bool value)
{
    m_showPopupRange = value;
    doLayout();
}

void TOxalDateFromTo::SetPanelOrientation(TOrientation value)
{
    m_orientation = value;
    doLayout();
}

QString TOxalDateFromTo::TextFrom() const { return m_fromLabel->text(); }
QString TOxalDateFromTo::TextTo() const { return m_toLabel->text(); }

void TOxalDateFromTo::SetTextFrom(const QString &value)
{
    m_fromLabel->setText(value);
    doLayout();
}

void TOxalDateFromTo::SetTextTo(const QString &value)
{
    m_toLabel->setText(value);
    doLayout();
}

void TOxalDateFromTo::SetPopupHint(const QString &hint)
{
    m_periodButton->setToolTip(hint);
}

// QRect::right() is left + width - 1, hence each + 1. With labelLeft 16, a label 30 wide, gap 8
// and an edit 100 wide, the edit starts at 54 and the second label at 162.
void TOxalDateFromTo::layoutRow(int top, int gap, int labelLeft)
{
    const int height = m_fromEdit->height();
    m_fromLabel->setGeometry(labelLeft, top, m_fromLabel->sizeHint().width(), height);
    m_fromEdit->move(m_fromLabel->geometry().right() + 1 + gap, top);
    m_toLabel->setGeometry(m_fromEdit->geometry().right() + 1 + gap, top, m_toLabel->sizeHint().width(), height);
    m_toEdit->move(m_toLabel->geometry().right() + 1 + gap, top);
}

// Unlike labelLeft, editLeft comes without extra room for the mode bar: at 16 or 8 the edits
// already start beyond the bar's last pixel, 6.
void TOxalDateFromTo::layoutColumn(int gap, int labelLeft, int editLeft)
{
    m_fromLabel->setGeometry(labelLeft, gap, m_fromLabel->sizeHint().width(), m_fromLabel->sizeHint().height());
    m_fromEdit->move(editLeft, m_fromLabel->geometry().bottom() + 1 + gap);
    m_toLabel->setGeometry(labelLeft, m_fromEdit->geometry().bottom() + 1 + gap, m_toLabel->sizeHint().width(),
                           m_toLabel->sizeHint().height());
    m_toEdit->move(editLeft, m_toLabel->geometry().bottom() + 1 + gap);
}

// The steps build on each other: the edits are placed first, the to edit's rectangle then gives
// the button and the panel size, and the bar and the empty caption follow. Hidden edits are placed
// too, so the empty mode keeps the panel's size.
void TOxalDateFromTo::doLayout()
{
    const int a = m_showHowUseRange ? 8 : 0;
    const int b = m_showPopupRange ? PeriodButtonWidth : 0;
    const bool horizontal = m_orientation == oHorizNarrow || m_orientation == oHorizontal;
    switch (m_orientation) {
    case oHorizNarrow: layoutRow(1, 4, a + 4); break;
    case oHorizontal: layoutRow(8, 8, a + 8); break;
    case oVertical: layoutColumn(8, a + 8, 16); break;
    case oVertNarrow: layoutColumn(2, a + 2, 8); break;
    }
    // If the to edit ends at pixel 299 with bar and button shown, the width is 299 + 1 + 8 + 10 +
    // 2 = 320. Without the bar that sum is 312, but the button ends at 313 and needs 315, so the
    // larger value is taken.
    const QRect to = m_toEdit->geometry();
    m_periodButton->setGeometry(to.right() + 1 + 4, to.top(), PeriodButtonWidth, m_fromEdit->height());
    m_periodButton->setVisible(m_showPopupRange);
    // The panel holds the to edit, the bar and the button, whatever the layout.
    const int width = qMax(to.right() + 1 + a + b + 2, m_showPopupRange ? m_periodButton->geometry().right() + 2 : 0);
    const int height = to.bottom() + 1 + 2;
    // updateGeometry makes a surrounding layout compute again, so it is called only when the size
    // really changed.
    if (m_naturalSize != QSize(width, height)) {
        m_naturalSize = QSize(width, height);
        updateGeometry();
    }
    resize(width, height);
    if (horizontal)
        m_modeBar->setGeometry(1, m_fromEdit->y(), ModeBarWidth, m_fromEdit->height());
    else
        m_modeBar->setGeometry(1, 0, ModeBarWidth, height);
    m_modeBar->setVisible(m_showHowUseRange);
    m_emptyLabel->setGeometry(a + 2, to.top(), width - (a + 3), to.height());
}

// The from edit answers for both, as SetOptions gives them the same set.
TDateOptions TOxalDateFromTo::Options() const
{
    return m_fromEdit->Options();
}

void TOxalDateFromTo::SetOptions(TDateOptions value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetOptions(value); });
}

void TOxalDateFromTo::SetDateFormat(TDateFormat value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetDateFormat(value); });
}

void TOxalDateFromTo::SetReadOnly(bool value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->setReadOnly(value); });
}

void TOxalDateFromTo::SetEdOptions(TOxalEditOptions value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetEdOptions(value); });
}

void TOxalDateFromTo::SetSpecialKey(TShortCut value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetSpecialKey(value); });
}

void TOxalDateFromTo::SetFocusColor(TColor value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetFocusColor(value); });
}

void TOxalDateFromTo::SetColor(TColor value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetColor(value); });
}

void TOxalDateFromTo::SetErrorTextColor(TColor value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetErrorTextColor(value); });
    doLayout();
}

void TOxalDateFromTo::SetShortCuts(const TButtonsShortCut &value)
{
    forBothEdits([&value](TOxalDateEdit *edit) { edit->ShortCuts = value; });
}

void TOxalDateFromTo::SetStartOfWeek(int value)
{
    forBothEdits([value](TOxalDateEdit *edit) { edit->SetStartOfWeek(value); });
}

// The edits are reached through the Changed connections made in the constructor. The captions are
// replaced only on request, so a window can keep its own.
void TOxalDateFromTo::SetMonthAndDays(bool alsoLabels)
{
    m_dayNames->SetLanguageNames();
    m_monthNames->SetLanguageNames();
    if (alsoLabels) {
        SetTextFrom(Oxal_Texts.dateControls.fromCaption);
        SetTextTo(Oxal_Texts.dateControls.toCaption);
    }
}

// Reads both texts first, so a date still being typed counts. An unreadable text leaves its edit
// at the earlier date, and that date goes into the condition; UnreadableEdit() tells a caller
// beforehand.
QString TOxalDateFromTo::condition(bool subQuery)
{
    forBothEdits([](TOxalDateEdit *edit) { edit->DoDate(); });
    const int kind = HasTimeAlso ? sdkDateTimeByDay : sdkDate;
    switch (m_howUseRange) {
    case oxalptBetween:
    case oxalptNotBetween:
        return SqlDateCondition(SQLDialect, SQLField, m_howUseRange == oxalptBetween, kind, DateFrom(), DateTo(), subQuery);
    case oxalptIsNull:
        // With SQLField "ORDERDATE" this gives "(ORDERDATE is null)" for both scripts, as subQuery
        // plays no part here.
        return u'(' + SQLField + QStringLiteral(" is null)");
    }
    return QStringLiteral(" ");
}

QString TOxalDateFromTo::SQLScript()
{
    return condition(false);
}

QString TOxalDateFromTo::SQLScript_ForExist()
{
    return condition(true);
}

// Takes the dates as last read, without reading the texts again, and does not tell the mode.
QString TOxalDateFromTo::Description() const
{
    const TOxalDateControlTexts &texts = Oxal_Texts.dateControls;
    return Oxal_DateRangeCaption(rightEdgeWords(TextFrom(), texts.fromStart), rightEdgeWords(TextTo(), texts.toEnd),
                                 PrintDateFormat, DateFrom(), DateTo());
}

QString TOxalDateFromTo::GetAsString() const
{
    return Oxal_DateRangeToStr(Values());
}

// Going through the setters keeps the shown text, the bar's colour and the layout in step with the
// values.
void TOxalDateFromTo::SetValues(const TOxalDateRangeValues &values)
{
    SetDateFrom(values.DateFrom);
    SetDateTo(values.DateTo);
    SetHowUseRange(values.HowUseRange);
}

void TOxalDateFromTo::SetFromString(const QString &text, THowUseRange defaultMode, TDateTime defaultFrom,
                                    TDateTime defaultTo)
{
    SetValues(Oxal_StrToDateRange(text, defaultFrom, defaultTo, defaultMode));
}

// Each edit takes the focus after clearing, so with both visible and writable the to edit has it
// in the end. A read-only edit keeps its date.
void TOxalDateFromTo::ClearDate(QObject *sender)
{
    m_fromEdit->ClearDate(sender);
    m_toEdit->ClearDate(sender);
}

// An item whose tag yields no period leaves both dates alone. The mode is not touched in either
// case.
void TOxalDateFromTo::Select_Period_By_Menu(QAction *item)
{
    QDate from, to;
    if (!Oxal_PeriodDates(Oxal_MenuItemTag(item), Oxal_TodayFrom(m_today), from, to))
        return;
    SetDateFrom(Oxal_FromQDate(from));
    SetDateTo(Oxal_FromQDate(to));
}

void TOxalDateFromTo::periodChosen(QAction *item)
{
    // Only the menu's own items choose a period, not those of its sub-menus.
    if (m_popupMenu && m_popupMenu->actions().contains(item))
        Select_Period_By_Menu(item);
}

void TOxalDateFromTo::openPeriodMenu(const QPoint &at)
{
    if (!m_popupMenu)
        return;
    // The menu is shared by the window's ranges: the range pressed last owns it.
    static constexpr const char *OwnerProperty = "oxalPeriodMenuOwner";
    // Without this, a range pressed earlier would take the chosen period as well.
    if (auto *previous = m_popupMenu->property(OwnerProperty).value<QObject *>(); previous && previous != this)
        disconnect(m_popupMenu, &QMenu::triggered, previous, nullptr);
    // The unique connection matters when the same range is pressed again: a second one would apply
    // the chosen period twice.
    connect(m_popupMenu, &QMenu::triggered, this, &TOxalDateFromTo::periodChosen, Qt::UniqueConnection);
    m_popupMenu->setProperty(OwnerProperty, QVariant::fromValue<QObject *>(this));
    m_popupMenu->popup(at);
}

// Since makeEdit connects this to OnValidateClick, the edits skip their own step to the next
// control and the focus moves on here. A shortcut passes the edit itself as sender and moves on
// too; a null sender does not.
void TOxalDateFromTo::moveOnAfterValidation(QObject *sender)
{
    // A clicked button of an edit moves on; a closing drop-down does not.
    auto *widget = qobject_cast<QWidget *>(sender);
    if (!widget || qobject_cast<TOxalDtCalPop *>(widget) || !widget->parentWidget())
        return;
    focusNextControl(window());
}
