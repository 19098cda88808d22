/*
 * Shows a calendar in a popup next to a date edit and emits Closed when it goes away. Accept,
 * Cancel and a lost focus end in hide, and hideEvent does the closing work from m_open and
 * m_cancelled. The chosen date stays in the calendar; a cancel puts back the one it had on
 * opening.
 */
#include "Oxal_DtCalPop.h"

#include "Oxal_Calendar.h"

#include <QEventLoop>
#include <QMenu>
#include <QScreen>

TOxalDtCalPop::TOxalDtCalPop(QWidget *dateEdit)
    : QWidget(dateEdit, Qt::Popup | Qt::FramelessWindowHint), m_calendar(new TOxalCalendar(this)), m_dateEdit(dateEdit)
{
    m_calendar->SetShowCancel(true);
    m_calendar->move(0, 0);
    connect(m_calendar, &TOxalCalendar::OnKeyEnter, this, &TOxalDtCalPop::Accept);
    connect(m_calendar, &TOxalCalendar::OnDateClick, this, &TOxalDtCalPop::Accept);
    connect(m_calendar, &TOxalCalendar::OnKeyCancel, this, &TOxalDtCalPop::Cancel);
    connect(m_calendar, &TOxalCalendar::OnKillFocus, this, [this] {
        // The month menu takes the focus too, and the popup must stay open under it.
        if (isVisible() && !m_calendar->MonthMenu()->isVisible())
            hide();
    });
}

QPoint TOxalDtCalPop::PlacementFor(QSize popupSize) const
{
    if (!m_dateEdit)
        return pos();
    const QRect edit(m_dateEdit->mapToGlobal(QPoint(0, 0)), m_dateEdit->size());
    const QScreen *screen = m_dateEdit->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    int left = edit.left() + 1;
    if (left + popupSize.width() > available.right())
        left = available.right() - popupSize.width() - 1;
    int top = edit.bottom() + 1;
    // Flips above the edit when there is no room below: with the edit's top at 1000 and a popup
    // 180 high, top becomes 820.
    if (top + popupSize.height() > available.bottom())
        top = edit.top() - popupSize.height();
    return QPoint(left, top);
}

void TOxalDtCalPop::prepareToShow()
{
    m_calendar->SetIdealSize();
    resize(m_calendar->size());
    move(PlacementFor(size()));
    m_cancelled = false;
    m_shownDate = m_calendar->Date();
}

void TOxalDtCalPop::Popup()
{
    prepareToShow();
    m_open = true;
    show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TOxalDtCalPop::PopupModal()
{
    QEventLoop loop;
    connect(this, &TOxalDtCalPop::Closed, &loop, &QEventLoop::quit);
    Popup();
    // If Closed has already fired, its quit came before exec and is lost, so the loop would wait
    // for nothing.
    if (m_open)
        loop.exec();
}

void TOxalDtCalPop::Accept()
{
    m_cancelled = false;
    hide();
}

void TOxalDtCalPop::Cancel()
{
    m_cancelled = true;
    hide();
}

void TOxalDtCalPop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TOxalDtCalPop::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_open)
        return;
    // Cleared before Closed goes out, so a slot may open the popup again.
    m_open = false;
    if (m_cancelled)
        m_calendar->SetDate(m_shownDate);
    Q_EMIT Closed();
}
