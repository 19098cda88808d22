/*
 * Reads numbers and dates from typed text and from variants, giving 0 where nothing usable is
 * found. The variant functions deal with null first, hand strings to the text functions and
 * convert numeric types themselves. Oxal_Safe_StrToFloat throws on bad text, which
 * Oxal_SafeVarToFloat turns into 0. Since 0 is also a valid number, a caller cannot tell it from a
 * failed reading.
 */
#include "Oxal_SafeConvert.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_DateTime.h"
#include "Oxal_TextClean.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int DateTextLength = 10;

bool readInt(const QString &text, int &value)
{
    qint32 read = 0;
    if (!Oxal_TryStrToInt(text, read))
        return false;
    value = read;
    return true;
}

// Day, month and year in either order: a four-character first part is the year.
bool readDateParts(QStringList parts, TDateTime &date)
{
    if (parts.size() != 3)
        return false;
    // 2017.10.05 is reordered to 05.10.2017, so that the day comes first below.
    if (parts.first().size() == 4)
        parts.swapItemsAt(0, 2);
    int day = 0, month = 0, year = 0;
    if (!readInt(parts[0], day) || !readInt(parts[1], month) || !readInt(parts[2], year))
        return false;
    // 17 becomes 2017 and 99 becomes 2099; a year of 100 or more stays as typed.
    if (year < 100)
        year += 2000;
    return Oxal_TryEncodeDate(year, month, day, date);
}

bool isNumericVariant(const QVariant &value)
{
    // Bool counts as a number, so true reads as 1.
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    }
    return false;
}

} // namespace

TDateTime Oxal_Safe_StrToDate(const QString &text)
{
    // Ten characters hold a full date, so 05.10.2017 14:30 loses its time here.
    QString unified = Oxal_TrimBlanks(text).left(DateTextLength).toString();
    if (unified.isEmpty())
        return 0;
    for (QChar separator : {u'/', u'-', u'_'})
        unified.replace(separator, u'.');
    TDateTime date = 0;
    return readDateParts(unified.split(u'.'), date) ? date : 0;
}

double Oxal_Safe_StrToFloat(const QString &text)
{
    QString number = Oxal_TrimBlanks(text).toString();
    if (number.isEmpty())
        return 0;
    const QChar decimalMark = Oxal_LocaleDecimalSeparator();
    const QChar thousands = Oxal_LocaleThousandSeparator();
    // With Greek marks, 1.234,5 loses its point and reads as 1234.5, while 1.234 alone becomes
    // 1,234, a little over one.
    if (number.contains(thousands)) {
        if (number.contains(decimalMark))
            number.remove(thousands);
        else
            number.replace(thousands, decimalMark);
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(number, &ok);
    if (!ok)
        throw EOxalConvertError(u"'%1' is not a valid floating point value"_s.arg(text));
    return value;
}

qint32 Oxal_Safe_StrToInt(const QString &text)
{
    qint32 value = 0;
    return Oxal_TryStrToInt(Oxal_TrimBlanks(text).toString(), value) ? value : 0;
}

double Oxal_SafeVarToFloat(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        try {
            return Oxal_Safe_StrToFloat(value.toString());
        } catch (const EOxalConvertError &) {
            return 0;
        }
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A double variant may hold NaN or infinity; both give 0.
    return ok && std::isfinite(number) ? number : 0;
}

TDateTime Oxal_SafeVarToDate(const QVariant &value)
{
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::QDateTime: return Oxal_FromQDateTime(value.toDateTime());
    case QMetaType::QDate: return Oxal_FromQDate(value.toDate());
    case QMetaType::QTime: return Oxal_FromQTime(value.toTime());
    case QMetaType::QString: return Oxal_Safe_StrToDate(value.toString());
    }
    // A number is taken as a TDateTime value as it stands, with its fraction.
    return isNumericVariant(value) ? Oxal_SafeVarToFloat(value) : 0;
}

qint32 Oxal_SafeVarToInt(const QVariant &value)
{
    if (value.isNull())
        return 0;
    // A string has to be a whole number: "2.5" gives 0, while a double of 2.5 rounds to 2 below.
    if (value.typeId() == QMetaType::QString)
        return Oxal_Safe_StrToInt(value.toString());
    if (!isNumericVariant(value))
        return 0;
    // Fractions round to the even neighbour, as variant conversions do.
    const double rounded = std::nearbyint(value.toDouble());
    // The negated test also catches NaN, for which both comparisons are false. Converting NaN or
    // an out-of-range double to qint32 would be undefined behaviour.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(rounded);
}

int Oxal_YearOf(TDateTime date)
{
    int year = 0, month = 0, day = 0;
    Oxal_DecodeDate(date, year, month, day);
    return year;
}
