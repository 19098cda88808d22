/*
 * Builds the kinds of value that have no constructor of their own and converts values between
 * kinds. Each factory fills only the fields its kind uses, and the accessors in the header read
 * those same fields back. The conversions switch on the kind, and text is parsed with the Greek
 * format settings. A kind without a conversion leaves the switch and ends in cannotConvertTo(),
 * which throws. Unassigned converts to zero, false or an empty text, whereas Null raises the
 * error.
 */
#include "Oxal_ScriptValue.h"

#include "Oxal_ScriptError.h"
#include "Oxal_ScriptFormat.h"

#include <cmath>

namespace {

qint64 roundToInteger(double value, const TOxalScriptValue &source)
{
    if (!std::isfinite(value) || std::fabs(value) > 9.2e18)
        source.cannotConvertTo("Integer");
    return qint64(std::nearbyint(value)); // Variant conversion rounds to even, as Delphi does
}

} // namespace

TOxalScriptValue TOxalScriptValue::null()
{
    TOxalScriptValue value;
    value.m_kind = Kind::Null;
    return value;
}

TOxalScriptValue TOxalScriptValue::dateTime(double days)
{
    TOxalScriptValue value;
    value.m_kind = Kind::DateTime;
    value.m_number.real = days;
    return value;
}

TOxalScriptValue TOxalScriptValue::set(quint64 mask)
{
    TOxalScriptValue value;
    value.m_kind = Kind::Set;
    value.m_number.mask = mask;
    return value;
}

TOxalScriptValue TOxalScriptValue::object(void *pointer, const TOxalScriptClass *cls, std::shared_ptr<void> owner)
{
    TOxalScriptValue value;
    value.m_kind = Kind::Object;
    value.m_number.pointer = pointer;
    // A nil carries no class, even when the caller passes one, so objectClass() gives null for it.
    value.m_meta = pointer ? cls : nullptr;
    value.m_shared = std::move(owner);
    return value;
}

// Copies of the value share these elements; a store through one is seen through the others.
TOxalScriptValue TOxalScriptValue::array(std::shared_ptr<TOxalScriptArray> items)
{
    TOxalScriptValue value;
    value.m_kind = Kind::Array;
    value.m_shared = std::move(items);
    return value;
}

// The pointer goes into m_meta rather than the number, which is why a Routine is not among the
// plain-byte kinds. Null stands for an unset routine.
TOxalScriptValue TOxalScriptValue::routine(const void *routine)
{
    TOxalScriptValue value;
    value.m_kind = Kind::Routine;
    value.m_meta = routine;
    return value;
}

// The target is held as a bare pointer, so `keepAlive` must own the storage it lies in; if it is
// empty, the caller has to make sure the target outlives the reference.
TOxalScriptValue TOxalScriptValue::reference(TOxalScriptValue *target, std::shared_ptr<void> keepAlive)
{
    TOxalScriptValue value;
    value.m_kind = Kind::Reference;
    value.m_number.pointer = target;
    value.m_shared = std::move(keepAlive);
    return value;
}

// Assigning a fresh value lets go of text, shared storage and meta pointer together and leaves the
// kind Unassigned, so the setters must write their kind and number after this call. The overwrite
// functions skip it and therefore need a slot that is already plain.
void TOxalScriptValue::releaseStorage()
{
    *this = TOxalScriptValue();
}

void TOxalScriptValue::cannotConvertTo(const char *target) const
{
    throw TOxalScriptRuntimeError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                      .arg(typeName(), QLatin1String(target)),
                                  QStringLiteral("EVariantError"));
}

qint64 TOxalScriptValue::toInteger() const
{
    switch (m_kind) {
    case Kind::Integer:
        return m_number.integer;
    case Kind::Double:
    case Kind::DateTime:
        return roundToInteger(m_number.real, *this);
    case Kind::Boolean:
        return m_number.flag ? 1 : 0;
    case Kind::Unassigned:
        return 0;
    case Kind::String: {
        qint64 value = 0;
        // Whole numbers are tried first because a detour through double keeps only 53 bits:
        // 9007199254740993 would come back as 9007199254740992.
        if (OxalScriptFormat::tryStrToInt(m_text, value))
            return value;
        double real = 0;
        if (OxalScriptFormat::tryStrToFloat(m_text, real, TOxalScriptFormatSettings::greek()))
            return roundToInteger(real, *this);
        break;
    }
    case Kind::Set:
        // The mask's bits are kept as they are, so a set containing member 63 becomes a negative
        // integer.
        return qint64(m_number.mask);
    default:
        break;
    }
    cannotConvertTo("Integer");
}

double TOxalScriptValue::toDouble() const
{
    switch (m_kind) {
    case Kind::Integer:
        return double(m_number.integer);
    case Kind::Double:
    case Kind::DateTime:
        return m_number.real;
    case Kind::Boolean:
        return m_number.flag ? 1 : 0;
    case Kind::Unassigned:
        return 0;
    case Kind::String: {
        double value = 0;
        if (OxalScriptFormat::tryStrToFloat(m_text, value, TOxalScriptFormatSettings::greek()))
            return value;
        break;
    }
    // A set ends here too: it converts to an integer but not to a Double.
    default:
        break;
    }
    cannotConvertTo("Double");
}

bool TOxalScriptValue::toBoolean() const
{
    switch (m_kind) {
    case Kind::Boolean:
        return m_number.flag;
    case Kind::Integer:
        return m_number.integer != 0;
    case Kind::Double:
    case Kind::DateTime:
        return m_number.real != 0;
    case Kind::Unassigned:
        return false;
    case Kind::String:
        if (m_text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (m_text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        {
            double value = 0;
            // Text other than the two words counts as a number, zero being false; if it does not
            // parse, the conversion fails.
            if (OxalScriptFormat::tryStrToFloat(m_text, value, TOxalScriptFormatSettings::greek()))
                return value != 0;
        }
        break;
    default:
        break;
    }
    cannotConvertTo("Boolean");
}

QString TOxalScriptValue::toString() const
{
    return toString(TOxalScriptFormatSettings::greek());
}

QString TOxalScriptValue::toString(const TOxalScriptFormatSettings &settings) const
{
    switch (m_kind) {
    case Kind::String:
        return m_text;
    case Kind::Integer:
        return QString::number(m_number.integer);
    case Kind::Double:
        return OxalScriptFormat::floatToStr(m_number.real, settings);
    case Kind::DateTime:
        return OxalScriptFormat::formatDateTime(QStringLiteral("c"), m_number.real, settings);
    case Kind::Boolean:
        // toBoolean() reads both words back, as it ignores case.
        return m_number.flag ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Unassigned:
        return {};
    default:
        break;
    }
    cannotConvertTo("String");
}

QString TOxalScriptValue::typeName() const
{
    // These names appear in conversion errors and differ from the enumerators in places:
    // Unassigned reads "Empty" and DateTime reads "Date".
    switch (m_kind) {
    case Kind::Unassigned: return QStringLiteral("Empty");
    case Kind::Null: return QStringLiteral("Null");
    case Kind::Integer: return QStringLiteral("Integer");
    case Kind::Double: return QStringLiteral("Double");
    case Kind::Boolean: return QStringLiteral("Boolean");
    case Kind::String: return QStringLiteral("String");
    case Kind::DateTime: return QStringLiteral("Date");
    case Kind::Object: return QStringLiteral("Object");
    case Kind::Array: return QStringLiteral("Array");
    case Kind::Set: return QStringLiteral("Set");
    case Kind::Routine: return QStringLiteral("Procedure");
    case Kind::Reference: return QStringLiteral("Reference");
    }
    return {};
}
