/*
 * Holds a running time in three counters and shows it as the label's text. Setters and ticks
 * change a counter, carry what overflows upward, then call display to rebuild the text. The hours
 * have no upper limit, so 24 does not wrap to 0.
 */
#include "OxalChrono.h"

namespace {

QString chronoTwoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

TOxalChrono::TOxalChrono(QWidget *parent) : QLabel(parent)
{
    setFont(QFont(QStringLiteral("Comic Sans MS"), 15));
    setAlignment(Qt::AlignCenter);
    display();
}

void TOxalChrono::carrySeconds()
{
    m_minutes += m_seconds / 60;
    m_seconds %= 60;
}

void TOxalChrono::carryMinutes()
{
    m_hours += m_minutes / 60;
    m_minutes %= 60;
}

void TOxalChrono::SetChrHour(int value)
{
    m_hours = value;
    display();
}

void TOxalChrono::SetChrMinute(int value)
{
    m_minutes = value;
    carryMinutes();
    display();
}

void TOxalChrono::SetChrSecond(int value)
{
    m_seconds = value;
    // Seconds carry first, since they may push the minutes past 59: from 0:00, 3725 gives 62
    // minutes and 5 seconds, then 1:02:05.
    carrySeconds();
    carryMinutes();
    display();
}

void TOxalChrono::SetChrShowSecs(bool value)
{
    m_showSecs = value;
    display();
}

void TOxalChrono::SetChrShowFrmHours(bool value)
{
    m_showFrmHours = value;
    display();
}

void TOxalChrono::newtime(QObject *)
{
    const int minutesBefore = m_minutes;
    if (Active) {
        m_seconds += ChrStepSecs;
        carrySeconds();
        carryMinutes();
    }
    display();
    // The handlers run after display, so they see the new time already shown.
    if (AfterNewTime)
        AfterNewTime(this);
    if (AfterChangeMin && m_minutes != minutesBefore)
        AfterChangeMin(this);
}

void TOxalChrono::display()
{
    const QString hours = m_showFrmHours && m_hours < 10 ? u'0' + QString::number(m_hours) : QString::number(m_hours);
    QString text = hours + u':' + chronoTwoDigits(m_minutes);
    if (m_showSecs)
        text += u':' + chronoTwoDigits(m_seconds);
    setText(text);
}
