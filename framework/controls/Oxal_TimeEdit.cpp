#include "Oxal_TimeEdit.h"

#include "Oxal_DateTime.h"
#include "Oxal_DigitsRules.h"

#include <QTime>

#include <cmath>

namespace {

bool parseTime(const QString &text, TDateTime &value)
{
    const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
    if (!time.isValid())
        return false;
    value = Oxal_FromQTime(time);
    return true;
}

} // namespace

TOxalTimeEdit::TOxalTimeEdit(QWidget *parent) : TOxalCustomDigitsEdit(parent)
{
    resize(60, height());
    SetAlignment(Qt::AlignHCenter);
    setTextQuietly(FormatTime(0));
}

QSize TOxalTimeEdit::minimumSizeHint() const
{
    return QSize(widthForText(QStringLiteral("00:00")), TOxalCustomDigitsEdit::minimumSizeHint().height());
}

QString TOxalTimeEdit::FormatTime(TDateTime value)
{
    const double fraction = value - std::floor(value);
    const int minutes = int(std::floor(fraction * 1440.0 + 1e-6)) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString TOxalTimeEdit::ViewText() const
{
    TDateTime value = 0;
    return parseTime(text(), value) ? FormatTime(value) : FormatTime(0);
}

TDateTime TOxalTimeEdit::Value()
{
    TDateTime value = 0;
    if (parseTime(text(), value))
        return value;
    SetValue(0);
    return 0;
}

void TOxalTimeEdit::SetValue(TDateTime value)
{
    m_value = value;
    const QString formatted = FormatTime(value);
    if (formatted != text())
        setText(formatted);
}

bool TOxalTimeEdit::applyKey(TOxalEditText &state, QChar key) const
{
    return TOxalTimeRules().KeyPress(state, key);
}

void TOxalTimeEdit::applyDeleteChar(TOxalEditText &state, QChar key) const
{
    if (key == Oxal_DeleteKey)
        TOxalTimeRules().ClearNextDigit(state);
    else
        TOxalTimeRules().DeleteChar(state, key);
}

void TOxalTimeEdit::applyDeleteSelection(TOxalEditText &state) const
{
    TOxalTimeRules().DeleteSelection(state);
}

void TOxalTimeEdit::checkOnEnter()
{
    bool ok = false;
    const int hours = text().left(2).toInt(&ok);
    if (ok && hours < 24)
        m_value = Value();
    else
        Q_EMIT OnInvalidEntry();
}

void TOxalTimeEdit::afterChange()
{
    Value();
    Q_EMIT OnValidChange();
}
