/*
 * Reads and writes typed values as "name=value" lines. Readers look the name up with Find and
 * convert the text with the stored-form helpers; writers format the value and pass a whole line to
 * the owner's appender through Write. The methods are const because the object itself does not
 * change: the lines belong to the owner. Readers differ in how they treat empty and malformed
 * values, so check that before replacing one by another.
 */
#include "Oxal_NamedValues.h"

#include "Oxal_Colors.h"
#include "Oxal_StoredForms.h"

// Only a reference to the lines is kept, so the list must outlive this object, and a temporary
// list must not be passed.
TOxalNamedValues::TOxalNamedValues(const QStringList &lines, Options options, Appender append)
    : m_lines(lines), m_options(std::move(options)), m_append(std::move(append))
{
}

std::optional<QString> TOxalNamedValues::Find(const QString &name) const
{
    const QString fullName = m_options.namePrefix + name;
    for (const QString &line : m_lines) {
        // The first "=" ends the name, so a value may contain more of them: "a=b=c" has the name
        // "a" and the value "b=c". Lines without one are skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (QStringView(line).left(equals).compare(fullName, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

std::optional<QString> TOxalNamedValues::findFilled(const QString &name) const
{
    std::optional<QString> value = Find(name);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

void TOxalNamedValues::Write(const QString &name, const QString &value) const
{
    Q_ASSERT_X(m_append, "TOxalNamedValues::Write", "a reader never writes");
    // An object built without an appender is a reader: the assertion stops a debug build, and a
    // release build drops the line.
    if (m_append)
        m_append(m_options.namePrefix + name + QLatin1Char('=') + value);
}

QString TOxalNamedValues::ReadString(const QString &name, const QString &def) const
{
    return Find(name).value_or(def);
}

QString TOxalNamedValues::ReadDefString(const QString &name, const QString &def) const
{
    // Uses Find and not findFilled, so a stored empty string counts as a value and is returned
    // without appending the default.
    if (std::optional<QString> value = Find(name))
        return *value;
    Write(name, def);
    return def;
}

void TOxalNamedValues::WriteInteger(const QString &name, qint32 value) const
{
    Write(name, QString::number(value));
}

qint32 TOxalNamedValues::ReadInteger(const QString &name, qint32 def) const
{
    const std::optional<QString> value = findFilled(name);
    if (!value)
        return def;
    qint32 number = 0;
    return Oxal_TryStrToInt(*value, number) ? number : 0;
}

qint32 TOxalNamedValues::ReadDefInteger(const QString &name, qint32 def) const
{
    // The mark shows that the value is missing or empty. A line that stores this very number
    // therefore counts as absent too.
    const qint32 value = ReadInteger(name, Oxal_AbsentIntegerMark);
    if (value != Oxal_AbsentIntegerMark)
        return value;
    WriteInteger(name, def);
    return def;
}

void TOxalNamedValues::WriteBool(const QString &name, bool value) const
{
    Write(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TOxalNamedValues::ReadBool(const QString &name, bool def) const
{
    const std::optional<QString> value = findFilled(name);
    if (!value)
        return def;
    qint32 number = 0;
    // A filled value other than the number 1 is false, whatever def says: "2" and "true" both read
    // as false.
    return Oxal_TryStrToInt(*value, number) && number == 1;
}

bool TOxalNamedValues::ReadDefboolean(const QString &name, bool def) const
{
    // Tests only for presence. A filled but malformed value reads as false and does not cause the
    // default to be written.
    if (findFilled(name))
        return ReadBool(name, def);
    WriteBool(name, def);
    return def;
}

void TOxalNamedValues::WriteFloat(const QString &name, double value) const
{
    Write(name, Oxal_FloatToOxalDecStr(value));
}

double TOxalNamedValues::ReadFloat(const QString &name, double def) const
{
    // A missing name sends def through its stored form and back, so it keeps the precision of that
    // form. An empty value is not filtered out and reaches the converter as it is.
    QString value = ReadString(name, Oxal_FloatToOxalDecStr(def));
    // Only the "_" mark counts unless the owner reads the grave accent too.
    if (!m_options.floatAcceptsGrave && !value.contains(QLatin1Char('_')) && value.contains(QLatin1Char('`')))
        return def;
    try {
        return Oxal_OxalDecStrToFloat(value, m_options.decimalSeparator);
    } catch (const EOxalConvertError &) {
        return def;
    }
}

void TOxalNamedValues::WriteDate(const QString &name, TDateTime value) const
{
    Write(name, Oxal_DateToStr(value));
}

TDateTime TOxalNamedValues::ReadDate(const QString &name, TDateTime def) const
{
    const std::optional<QString> value = findFilled(name);
    // No catch here: a conversion error goes on to the caller, unlike in ReadDateTime.
    return value ? Oxal_StrToDate(*value) : def;
}

TDateTime TOxalNamedValues::ReadDefDate(const QString &name, TDateTime def) const
{
    if (const std::optional<QString> value = findFilled(name))
        return Oxal_StrToDate(*value);
    // The default has a formatter of its own, separate from the one WriteDate uses.
    Write(name, Oxal_DefaultDateToStr(def));
    return def;
}

void TOxalNamedValues::WriteDateTime(const QString &name, TDateTime value) const
{
    Write(name, Oxal_DateTimeToStr(value));
}

TDateTime TOxalNamedValues::ReadDateTime(const QString &name, TDateTime def) const
{
    const std::optional<QString> value = findFilled(name);
    if (!value)
        return def;
    try {
        return Oxal_StrToDateTime(*value);
    } catch (const EOxalConvertError &) {
        return def;
    }
}

TDateTime TOxalNamedValues::ReadDefDateTime(const QString &name, TDateTime def) const
{
    if (const std::optional<QString> value = findFilled(name))
        return Oxal_StrToDateTime(*value);
    Write(name, Oxal_DefaultDateTimeToStr(def));
    return def;
}

void TOxalNamedValues::WriteTime(const QString &name, TDateTime value) const
{
    // Zero is stored as an empty value, which ReadTime takes as absent: after writing 0, reading
    // gives its def and not 0.
    Write(name, value == 0 ? QString() : Oxal_TimeToStr(value));
}

TDateTime TOxalNamedValues::ReadTime(const QString &name, TDateTime def) const
{
    const std::optional<QString> value = findFilled(name);
    return value ? Oxal_StrToTime(*value) : def;
}

void TOxalNamedValues::WriteDatePair(const QString &name, TDateTime first, TDateTime second) const
{
    Write(name, Oxal_DatePairToStr(first, second));
}

void TOxalNamedValues::ReadDatePair(const QString &name, TDateTime firstDefault, TDateTime secondDefault,
                                    TDateTime &first, TDateTime &second) const
{
    // A missing name becomes an empty text, so the parser handles missing and empty alike and
    // receives both defaults.
    Oxal_StrToDatePair(ReadString(name, QString()), firstDefault, secondDefault, first, second);
}

void TOxalNamedValues::WriteDateFromTo(const QString &name, const TOxalDateRangeValues &range) const
{
    Write(name, Oxal_DateRangeToStr(range));
}

TOxalDateRangeValues TOxalNamedValues::ReadDateFromTo(const QString &name, TDateTime defaultFrom, TDateTime defaultTo,
                                                      THowUseRange defaultMode) const
{
    // As with the date pair, a missing name reaches the parser as an empty text, together with the
    // default dates and mode.
    return Oxal_StrToDateRange(ReadString(name, QString()), defaultFrom, defaultTo, defaultMode);
}

void TOxalNamedValues::WriteColor(const QString &name, TColor value) const
{
    Write(name, Oxal_ColorToStr(value));
}

TColor TOxalNamedValues::ReadColor(const QString &name, TColor def) const
{
    try {
        // A missing name converts def to text and back inside the try, so a conversion error on
        // that way also ends in def.
        return Oxal_StrToColor(ReadString(name, Oxal_ColorToStr(def)));
    } catch (const EOxalConvertError &) {
        return def;
    }
}

void TOxalNamedValues::WriteFont(const QString &name, const TOxalFont &font) const
{
    Write(name, Oxal_FontToStr(font));
}

void TOxalNamedValues::ReadFont(const QString &name, TOxalFont &font) const
{
    try {
        // The font passed in serves as its own default: with no stored line its current stored
        // form is parsed back into it.
        Oxal_StrToFont(ReadString(name, Oxal_FontToStr(font)), font);
    } catch (const EOxalConvertError &) {
        // Oxal_StrToFont changes nothing when it fails.
    }
}

void TOxalNamedValues::WriteRectPosSize(const QString &name, int t, int l, int cw, int ch) const
{
    // The parameters start with top and left, but the initialiser starts with left and top; keep
    // the swap.
    Write(name, Oxal_WinPosToStr(TOxalWinPos{l, t, cw, ch}));
}

void TOxalNamedValues::ReadRectPosSizeIntoVars(const QString &name, const QString &def, int &t, int &l, int &cw,
                                               int &ch) const
{
    // def is used twice, for a missing name and for malformed stored text. The four outputs are
    // assigned only after parsing, so an exception leaves them as they were.
    const TOxalWinPos pos = Oxal_StrToWinPosOr(ReadString(name, def), def);
    l = pos.Left;
    t = pos.Top;
    cw = pos.ClientWidth;
    ch = pos.ClientHeight;
}
