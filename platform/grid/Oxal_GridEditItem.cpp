#include "Oxal_GridEditItem.h"

#include "Oxal_GridDateTimeText.h"

#include <QDateTime>

namespace {

QString plainText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString dateTimeText(const QVariant &value, const QString &format, TOxalGridEditItem::Kind kind)
{
    if (value.isNull())
        return QString();
    if (kind == TOxalGridEditItem::Date) {
        const QDate date = value.toDate();
        return format.isEmpty() ? date.toString(QStringLiteral("dd/MM/yyyy")) : date.toString(format);
    }
    if (kind == TOxalGridEditItem::Time) {
        const QTime time = value.toTime();
        return format.isEmpty() ? time.toString(QStringLiteral("HH:mm")) : time.toString(format);
    }
    const QDateTime when = value.toDateTime();
    return format.isEmpty() ? Oxal_GridDateTimeText(when, QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm"))
                            : when.toString(format);
}

} // namespace

TOxalGridEditItem::TOxalGridEditItem(Kind kind, const QString &name, QObject *parent)
    : QObject(parent), m_kind(kind)
{
    setObjectName(name);
    if (kind == CheckBox)
        m_alignment = Qt::AlignCenter;
    if (kind == Amount)
        m_alignment = Qt::AlignRight | Qt::AlignVCenter;
}

template <typename T> void TOxalGridEditItem::update(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
}

void TOxalGridEditItem::setAlignment(Qt::Alignment alignment) { update(m_alignment, alignment); }
void TOxalGridEditItem::setReadOnly(bool readOnly) { update(m_readOnly, readOnly); }
void TOxalGridEditItem::setAllowGrayed(bool allow) { update(m_allowGrayed, allow); }
void TOxalGridEditItem::setNullAsUnchecked(bool on) { update(m_nullAsUnchecked, on); }
void TOxalGridEditItem::setShowDescriptions(bool show) { update(m_showDescriptions, show); }
void TOxalGridEditItem::setImmediatePost(bool post) { update(m_immediatePost, post); }
void TOxalGridEditItem::setDateTimeFormat(const QString &format) { update(m_dateTimeFormat, format); }
void TOxalGridEditItem::setButtonCount(int count) { update(m_buttonCount, count); }
void TOxalGridEditItem::setMaxLength(int length) { update(m_maxLength, length); }
void TOxalGridEditItem::setPopupWidth(int width) { update(m_popupWidth, width); }

void TOxalGridEditItem::setDisplayFormat(const QString &mask)
{
    if (mask == m_displayMask.mask())
        return;
    m_displayMask = TOxalFloatMask(mask);
    emit changed();
}

void TOxalGridEditItem::setSeparators(const TOxalNumberSeparators &separators)
{
    m_separators = separators;
    emit changed();
}

void TOxalGridEditItem::setCheckValues(const QVariant &checked, const QVariant &unchecked, const QVariant &grayed)
{
    m_checkValues[0] = checked;
    m_checkValues[1] = unchecked;
    m_checkValues[2] = grayed;
    emit changed();
}

void TOxalGridEditItem::setCheckTexts(const QString &checked, const QString &unchecked, const QString &grayed)
{
    m_checkTexts[0] = checked;
    m_checkTexts[1] = unchecked;
    m_checkTexts[2] = grayed;
    emit changed();
}

QString TOxalGridEditItem::checkText(Qt::CheckState state) const
{
    switch (state) {
    case Qt::Checked:
        return m_checkTexts[0];
    case Qt::Unchecked:
        return m_checkTexts[1];
    default:
        return m_checkTexts[2];
    }
}

Qt::CheckState TOxalGridEditItem::checkState(const QVariant &value) const
{
    if (value.isNull() || value.toString().isEmpty())
        return m_nullAsUnchecked ? Qt::Unchecked : Qt::PartiallyChecked;
    if (value.toString() == m_checkValues[0].toString())
        return Qt::Checked;
    if (value.toString() == m_checkValues[1].toString())
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

QVariant TOxalGridEditItem::valueAfterClick(const QVariant &value) const
{
    if (checkState(value) != Qt::Checked)
        return m_checkValues[0];
    return m_allowGrayed ? m_checkValues[2] : m_checkValues[1];
}

void TOxalGridEditItem::setEntries(const QList<ImageComboEntry> &entries)
{
    m_entries = entries;
    emit changed();
}

int TOxalGridEditItem::entryOf(const QVariant &value) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].value.toString() == value.toString())
            return i;
    return -1;
}

QString TOxalGridEditItem::description(const QVariant &value) const
{
    const int entry = entryOf(value);
    return entry < 0 ? QString() : m_entries[entry].description;
}

void TOxalGridEditItem::setImages(const QList<QIcon> &images)
{
    m_images = images;
    emit changed();
}

QString TOxalGridEditItem::displayText(const QVariant &value) const
{
    switch (m_kind) {
    case CheckBox:
        return QString();
    case ImageCombo:
        return m_showDescriptions ? description(value) : QString();
    case Amount: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (value.isNull() || !ok)
            return plainText(value);
        return m_displayMask.format(number, m_separators);
    }
    case Date:
    case DateTime:
    case Time:
        return dateTimeText(value, m_dateTimeFormat, m_kind);
    default:
        return plainText(value);
    }
}
