/*
 * Edits a number whose only store is the text: Value() parses it and FormatValue() writes it, both
 * with the locale's decimal separator. Keys and deletions go to a TOxalNumRules built for each
 * call, so a changed number of decimals applies at once. ViewText() adds the thousand separators
 * for display only, since Value() does not strip them. The range is checked after the fact and
 * reported by signals; the text stays as typed.
 */
#include "Oxal_NumEdit.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_DigitsRules.h"

#include <QLocale>

#include <cmath>

namespace {

QString groupedWholePart(const QString &digits, QChar thousands)
{
    QString result;
    const int count = int(digits.size());
    for (int i = 0; i < count; ++i) {
        // Counts from the right: with seven digits the separators go before indexes 1 and 4, so
        // 1234567 becomes 1.234.567.
        if (i > 0 && (count - i) % 3 == 0)
            result.append(thousands);
        result.append(digits.at(i));
    }
    return result;
}

} // namespace

TOxalNumEdit::TOxalNumEdit(QWidget *parent) : TOxalCustomDigitsEdit(parent)
{
    resize(70, height());
    SetAlignment(Qt::AlignRight);
    setTextQuietly(FormatValue(0));
}

QString TOxalNumEdit::FormatValue(double value) const
{
    // Half a unit of the last place is the limit: with 2 decimals, -0.004 is under 0.005 in size
    // and becomes plain 0.
    if (std::abs(value) < 0.5 * std::pow(10.0, -m_decimals))
        value = 0; // no "-0,00"
    QString text = QString::number(value, 'f', m_decimals);
    return text.replace(u'.', Oxal_LocaleDecimalSeparator());
}

QString TOxalNumEdit::ViewText() const
{
    QString edited;
    try {
        edited = FormatValue(Value());
    } catch (const EOxalConvertError &) {
        return text();
    }
    if (!m_thousands)
        return edited;
    const bool negative = edited.startsWith(u'-');
    QString digits = negative ? edited.mid(1) : edited;
    // Only the whole part is grouped; without decimals there is no separator to look for and all
    // digits belong to it.
    const int separatorAt = m_decimals > 0 ? int(digits.indexOf(Oxal_LocaleDecimalSeparator())) : -1;
    const QString whole = separatorAt < 0 ? digits : digits.left(separatorAt);
    const QString rest = separatorAt < 0 ? QString() : digits.mid(separatorAt);
    return (negative ? QStringLiteral("-") : QString()) + groupedWholePart(whole, Oxal_LocaleThousandSeparator()) + rest;
}

double TOxalNumEdit::Value() const
{
    QString plain = text().trimmed();
    plain.replace(Oxal_LocaleDecimalSeparator(), u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok)
        throw EOxalConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text()));
    return value;
}

void TOxalNumEdit::SetValue(double value)
{
    // Text that would come out the same is not written again, unlike in SetAsFloat.
    const QString formatted = FormatValue(value);
    if (formatted != text())
        setText(formatted);
}

void TOxalNumEdit::SetAsFloat(double value)
{
    setText(FormatValue(value));
}

qint64 TOxalNumEdit::AsInteger() const
{
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    return qint64(std::trunc(Value()));
}

void TOxalNumEdit::SetAsInteger(qint64 value)
{
    setText(FormatValue(double(value)));
}

qint64 TOxalNumEdit::AsCurrency() const
{
    // Rounds rather than cuts, since a product such as 12.34 * 10000 may land just below 123400.
    return qint64(std::llround(Value() * 10000.0));
}

void TOxalNumEdit::SetAsCurrency(qint64 tenThousandths)
{
    setText(FormatValue(double(tenThousandths) / 10000.0));
}

void TOxalNumEdit::SetDecimals(int value)
{
    value = qBound(0, value, 9);
    if (value == m_decimals)
        return;
    m_decimals = value;
    applyFormat();
}

void TOxalNumEdit::SetThousands(bool value)
{
    if (value == m_thousands)
        return;
    m_thousands = value;
    applyFormat();
}

void TOxalNumEdit::applyFormat()
{
    // A text that does not parse is replaced by zero in the new format.
    double value = 0;
    try {
        value = Value();
    } catch (const EOxalConvertError &) {
    }
    setTextQuietly(FormatValue(value));
    update();
}

bool TOxalNumEdit::applyKey(TOxalEditText &state, QChar key) const
{
    return TOxalNumRules(m_decimals, m_acceptNegatives, Oxal_LocaleDecimalSeparator()).KeyPress(state, key);
}

void TOxalNumEdit::applyDeleteChar(TOxalEditText &state, QChar key) const
{
    TOxalNumRules(m_decimals, m_acceptNegatives, Oxal_LocaleDecimalSeparator()).DeleteChar(state, key);
}

void TOxalNumEdit::applyDeleteSelection(TOxalEditText &state) const
{
    TOxalNumRules(m_decimals, m_acceptNegatives, Oxal_LocaleDecimalSeparator()).DeleteSelection(state);
}

bool TOxalNumEdit::inRange(double value) const
{
    return m_minValue <= value && value <= m_maxValue;
}

void TOxalNumEdit::checkOnEnter()
{
    // Equal bounds, as in a new control, mean here that no range is set.
    if (m_minValue == m_maxValue)
        return;
    try {
        if (!inRange(Value()))
            Q_EMIT OnInvalidEntry();
    } catch (const EOxalConvertError &) {
        Q_EMIT OnInvalidEntry();
    }
}

void TOxalNumEdit::afterChange()
{
    try {
        if (inRange(Value()))
            Q_EMIT OnValidChange();
    } catch (const EOxalConvertError &) {
    }
}
