/*
 * Adds buttons inside a date edit for clearing, validating and picking a date, and reserves the
 * text margin they need. The constructor makes the buttons for the current options and
 * optionsChanged adds or removes them later; both finish with layoutButtons, as does a resize. A
 * click runs the matching action of TOxalDateEditCore with the button as its argument. The clear
 * and validate pointers are null while their option is off, whereas the popup button stays and is
 * only enabled or disabled.
 */
#include "Oxal_DateEdit.h"

#include "Oxal_BitBtn.h"
#include "Oxal_DateGlyphs.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

TOxalCustomDateEdit::TOxalCustomDateEdit(QWidget *parent) : TOxalDateEditCore(parent)
{
    if (Options() & doCanClear)
        m_clearButton = makeButton(Oxal_ClearDateGlyph(), &TOxalDateEditCore::ClearDate);
    if (Options() & doCanValidate)
        m_validateButton = makeButton(Oxal_ValidateDateGlyph(), &TOxalDateEditCore::ValidateDate);
    m_popupButton = makeButton(Oxal_CalendarGlyph(), &TOxalDateEditCore::PopupCalendar);
    layoutButtons();
}

TOxalBitBtn *TOxalCustomDateEdit::makeButton(const QPixmap &glyph, void (TOxalDateEditCore::*action)(QObject *))
{
    auto *button = new TOxalBitBtn(this);
    button->SetRoundPixels(0);
    button->SetSpacing(0);
    button->SetGlyph(glyph);
    // The button would otherwise inherit the text cursor of the edit.
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy((Options() & doButtonTabStop) ? Qt::StrongFocus : Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, button, action] { (this->*action)(button); });
    // A child made while the edit is already visible stays hidden until shown.
    button->show();
    return button;
}

void TOxalCustomDateEdit::layoutButtons()
{
    const int frame = 2;
    const int clientHeight = height() - 2 * frame;
    // Buttons go from right to left: validate, popup, clear. An edit of 120 by 24 has clientHeight
    // 20 and starts at x 96; with all three, the buttons stand at 96, 74 and 53, x ends at 32 and
    // the margin is 96 - 32 + 2 = 66.
    int x = width() - frame - clientHeight - 2;
    const int right = x;
    if (m_validateButton) {
        m_validateButton->setGeometry(x, frame + 1, clientHeight + 2, clientHeight - 2);
        x -= m_validateButton->width();
    }
    if (m_popupButton) {
        m_popupButton->setGeometry(x, frame, clientHeight + 2, clientHeight);
        x -= m_popupButton->width();
    }
    if (m_clearButton) {
        m_clearButton->setGeometry(x + 1, frame, clientHeight, clientHeight);
        x -= clientHeight;
    }
    setTextMargins(0, 0, right - x + 2, 0);
}

void TOxalCustomDateEdit::optionsChanged(TDateOptions previous)
{
    const TDateOptions now = Options();
    // Exclusive or leaves just the options that differ, so unchanged buttons are not rebuilt.
    const TDateOptions changed = previous ^ now;
    auto rebuild = [&](TOxalBitBtn *&button, TDateOption option, const QPixmap &glyph,
                       void (TOxalDateEditCore::*action)(QObject *)) {
        if (!(changed & option))
            return;
        delete button;
        // makeButton reads Options for the focus policy, so the new options have to be in force
        // before this method runs.
        button = (now & option) ? makeButton(glyph, action) : nullptr;
    };
    rebuild(m_clearButton, doCanClear, Oxal_ClearDateGlyph(), &TOxalDateEditCore::ClearDate);
    rebuild(m_validateButton, doCanValidate, Oxal_ValidateDateGlyph(), &TOxalDateEditCore::ValidateDate);
    if (changed & doButtonTabStop)
        for (TOxalBitBtn *button : {m_clearButton, m_popupButton, m_validateButton})
            if (button)
                button->setFocusPolicy((now & doButtonTabStop) ? Qt::StrongFocus : Qt::NoFocus);
    if (changed & doCanPopup)
        m_popupButton->setEnabled(isEnabled() && (now & doCanPopup));
    layoutButtons();
}

void TOxalCustomDateEdit::SetAlignment(Qt::Alignment value)
{
    m_alignment = value;
    // While the edit has focus it stays left-aligned; focusOutEvent applies the stored value.
    if (!hasFocus())
        setAlignment(value);
}

void TOxalCustomDateEdit::SetButtonDateStyle(TDateBtnStyle value)
{
    m_buttonDateStyle = value;
    m_popupButton->SetGlyph(value == btsCalendar ? Oxal_CalendarGlyph() : Oxal_DropDownGlyph());
}

QSize TOxalCustomDateEdit::minimumSizeHint() const
{
    // Measured on the widest date text, not on the one currently shown.
    return QSize(widthForText(WidestDateText()), TOxalDateEditCore::minimumSizeHint().height());
}

QSize TOxalCustomDateEdit::sizeHint() const
{
    const QSize wanted = TOxalDateEditCore::sizeHint();
    return QSize(std::max(wanted.width(), minimumSizeHint().width()), wanted.height());
}

void TOxalCustomDateEdit::resizeEvent(QResizeEvent *event)
{
    TOxalDateEditCore::resizeEvent(event);
    layoutButtons();
}

void TOxalCustomDateEdit::focusInEvent(QFocusEvent *event)
{
    setAlignment(Qt::AlignLeft);
    TOxalDateEditCore::focusInEvent(event);
}

void TOxalCustomDateEdit::focusOutEvent(QFocusEvent *event)
{
    TOxalDateEditCore::focusOutEvent(event);
    setAlignment(m_alignment);
}

void TOxalCustomDateEdit::followEnabled()
{
    const bool enabled = isEnabled();
    if (m_clearButton)
        m_clearButton->setEnabled(enabled);
    if (m_validateButton)
        m_validateButton->setEnabled(enabled);
    // The popup button needs both an enabled edit and doCanPopup; optionsChanged applies the same
    // rule.
    m_popupButton->setEnabled(enabled && (Options() & doCanPopup));
}

void TOxalCustomDateEdit::changeEvent(QEvent *event)
{
    TOxalDateEditCore::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        followEnabled();
}

void TOxalCustomDateEdit::paintEvent(QPaintEvent *event)
{
    // The base paints first, so the flat border lies over what it drew.
    TOxalDateEditCore::paintEvent(event);
    if (FlatStyle())
        paintFlatBorder();
}

void TOxalCustomDateEdit::paintFlatBorder()
{
    // Sunken while the edit is in use (focus or mouse), otherwise a flat frame.
    QPainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QPalette &colours = palette();
    if (hasFocus() || underMouse()) {
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        painter.drawLine(outer.topRight(), outer.bottomRight());
        return;
    }
    painter.setPen(colours.color(QPalette::Button));
    // drawRect paints one pixel beyond the width and height it is given, which is why outer is one
    // smaller than the edit.
    painter.drawRect(outer);
    painter.setPen(colours.color(QPalette::Base));
    painter.drawRect(outer.adjusted(1, 1, -1, -1));
}

void TOxalCustomDateEdit::enterEvent(QEnterEvent *event)
{
    TOxalDateEditCore::enterEvent(event);
    // The flat border depends on underMouse, so entering and leaving both need a repaint.
    if (FlatStyle())
        update();
}

void TOxalCustomDateEdit::leaveEvent(QEvent *event)
{
    TOxalDateEditCore::leaveEvent(event);
    if (FlatStyle())
        update();
}

TOxalDateEdit::TOxalDateEdit(QWidget *parent) : TOxalCustomDateEdit(parent)
{
    SetMonthAndDays();
}
