#pragma once

#include <QString>

#include <bit>
#include <memory>
#include <vector>

class TOxalScriptClass;
struct TOxalScriptType;
struct TOxalScriptFormatSettings;

// A script value: what variables hold, what expressions yield and what the
// host receives and returns. Numbers and flags live inline; texts share
// their storage (QString); arrays and script-owned objects are reference
// counted so that copying a value stays cheap.
class TOxalScriptValue
{
public:
    enum class Kind : quint8 {
        Unassigned, Null, Integer, Double, Boolean, String, DateTime,
        Object, Array, Set, Routine, Reference
    };

    TOxalScriptValue() = default;
    TOxalScriptValue(int value) : m_kind(Kind::Integer) { m_number.integer = value; }
    TOxalScriptValue(qint64 value) : m_kind(Kind::Integer) { m_number.integer = value; }
    TOxalScriptValue(double value) : m_kind(Kind::Double) { m_number.real = value; }
    TOxalScriptValue(bool value) : m_kind(Kind::Boolean) { m_number.flag = value; }
    TOxalScriptValue(const QString &value) : m_kind(Kind::String), m_text(value) {}
    TOxalScriptValue(QString &&value) : m_kind(Kind::String), m_text(std::move(value)) {}
    TOxalScriptValue(const char *value) : m_kind(Kind::String), m_text(QString::fromUtf8(value)) {}

    static TOxalScriptValue null();
    static TOxalScriptValue dateTime(double days);
    static TOxalScriptValue set(quint64 mask);
    // A host object; `owner` keeps a script-owned object alive while values refer to it.
    static TOxalScriptValue object(void *pointer, const TOxalScriptClass *cls,
                                   std::shared_ptr<void> owner = {});
    static TOxalScriptValue array(std::shared_ptr<struct TOxalScriptArray> items);
    static TOxalScriptValue routine(const void *routine);
    static TOxalScriptValue reference(TOxalScriptValue *target, std::shared_ptr<void> keepAlive);

    Kind kind() const { return m_kind; }
    // Stores an integer; a value that holds only plain bytes is overwritten
    // in place, without building a temporary.
    void setInteger(qint64 value)
    {
        dropStorage();
        m_kind = Kind::Integer;
        m_number.integer = value;
    }
    // The same for a Double and a flag.
    void setReal(double value)
    {
        dropStorage();
        m_kind = Kind::Double;
        m_number.real = value;
    }
    void setFlag(bool value)
    {
        dropStorage();
        m_kind = Kind::Boolean;
        m_number.mask = 0;
        m_number.flag = value;
    }
    // Takes the kind and number of `plain`, a value that holds only plain
    // bytes, into a value that holds only plain bytes itself, as a free
    // slot of the frame stack does: nothing to let go of first. The same
    // for a number and a flag.
    void overwritePlain(const TOxalScriptValue &plain)
    {
        m_kind = plain.m_kind;
        m_number = plain.m_number;
    }
    void overwriteInteger(qint64 value)
    {
        m_kind = Kind::Integer;
        m_number.integer = value;
    }
    void overwriteReal(double value)
    {
        m_kind = Kind::Double;
        m_number.real = value;
    }
    void overwriteFlag(bool value)
    {
        m_kind = Kind::Boolean;
        m_number.mask = 0;
        m_number.flag = value;
    }
    // Kinds that keep no text, shared storage or meta pointer.
    bool holdsPlainBytes() const
    {
        return m_kind <= Kind::Boolean || m_kind == Kind::DateTime || m_kind == Kind::Set;
    }
    // Back to Unassigned, as cheaply as setInteger.
    void clear()
    {
        dropStorage();
        m_kind = Kind::Unassigned;
        m_number.mask = 0;
    }
    bool isUnassigned() const { return m_kind == Kind::Unassigned; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNumeric() const { return m_kind == Kind::Integer || m_kind == Kind::Double || m_kind == Kind::DateTime; }
    bool isString() const { return m_kind == Kind::String; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isNil() const { return m_kind == Kind::Object && !m_number.pointer; }

    // Raw access: only valid for the matching kind.
    qint64 integer() const { return m_number.integer; }
    double real() const { return m_number.real; }
    bool flag() const { return m_number.flag; }
    quint64 mask() const { return m_number.mask; }
    const QString &text() const { return m_text; }
    QString &text() { return m_text; }
    void *objectPointer() const { return m_kind == Kind::Object ? m_number.pointer : nullptr; }
    const TOxalScriptClass *objectClass() const { return m_kind == Kind::Object ? static_cast<const TOxalScriptClass *>(m_meta) : nullptr; }
    template<class T> T *ownedObject() const { return static_cast<T *>(m_shared.get()); }
    const std::shared_ptr<void> &shared() const { return m_shared; }
    // Inline: every element access of a loop asks it.
    struct TOxalScriptArray *arrayData() const
    {
        return m_kind == Kind::Array ? static_cast<struct TOxalScriptArray *>(m_shared.get()) : nullptr;
    }
    const void *routinePointer() const { return m_meta; }
    TOxalScriptValue *target() const { return static_cast<TOxalScriptValue *>(m_number.pointer); }

    // Conversions as Pascal's Variant does them; a value that cannot be
    // converted raises a script error (TOxalScriptRuntimeError).
    qint64 toInteger() const;
    double toDouble() const;
    bool toBoolean() const;
    QString toString() const;
    QString toString(const TOxalScriptFormatSettings &settings) const;

    // The name Pascal's VarType family gives the value's kind, for messages.
    QString typeName() const;
    // Raises the Variant conversion error (EVariantError) for the type named.
    [[noreturn]] void cannotConvertTo(const char *target) const;

private:
    // Lets go of text, shared storage and meta pointer, leaving plain bytes;
    // out of line, so that the stores above stay small.
    Q_ALWAYS_INLINE void dropStorage()
    {
        if (!holdsPlainBytes()) [[unlikely]]
            releaseStorage();
    }
    void releaseStorage();

    Kind m_kind = Kind::Unassigned;
    union {
        qint64 integer;
        double real;
        bool flag;
        quint64 mask;
        void *pointer;
    } m_number {};
    const void *m_meta = nullptr;
    QString m_text;
    std::shared_ptr<void> m_shared;
};

// The elements of a static or dynamic array, indexed from `low`. An array
// the script makes of Booleans, integers, Doubles, Currencies or Chars keeps
// each element as its bare 8 bytes in `raw`; any other array, and every
// array a host makes, keeps script values in `items`. Hosts are only ever
// given arrays of script values (OxalScriptArrays::forHost).
struct TOxalScriptArray
{
    enum class Storage : quint8 { Values, Integers, Reals, Flags, Chars };

    std::vector<TOxalScriptValue> items; // Storage::Values
    std::vector<quint64> raw;            // the other storages
    qint64 low = 0;
    const TOxalScriptType *elementType = nullptr;
    // An "array of const" built from brackets: each integer item's declared
    // width (32 or 64; 0 for other items), as Delphi's open array keeps it.
    std::vector<quint8> integerBits;
    Storage storage = Storage::Values;

    // An empty array of the element type, unboxed where the type allows.
    static std::shared_ptr<TOxalScriptArray> make(const TOxalScriptType *elementType, qint64 low = 0);

    size_t size() const { return storage == Storage::Values ? items.size() : raw.size(); }
    bool isUnboxed() const { return storage != Storage::Values; }
    // The position of element `index` (counted from `low`); raises the
    // range error outside the bounds.
    size_t position(qint64 index) const
    {
        const quint64 at = quint64(index - low);
        if (at >= size()) [[unlikely]]
            outOfBounds(index);
        return size_t(at);
    }
    [[noreturn]] static void outOfBounds(qint64 index);

    TOxalScriptValue at(size_t position) const;
    // The reads and stores of a value of the element's type: inline for the
    // storage that keeps that type bare, the conversions out of line.
    qint64 integerAt(size_t position) const
    {
        return storage == Storage::Integers ? qint64(raw[position]) : convertedInteger(position);
    }
    double realAt(size_t position) const
    {
        return storage == Storage::Reals ? std::bit_cast<double>(raw[position]) : convertedReal(position);
    }
    bool flagAt(size_t position) const
    {
        return storage == Storage::Flags ? raw[position] != 0 : convertedFlag(position);
    }
    // Stores a value already converted to the element type.
    void put(size_t position, const TOxalScriptValue &value);
    void putInteger(size_t position, qint64 value)
    {
        if (storage == Storage::Integers)
            raw[position] = quint64(value);
        else
            putConverted(position, value);
    }
    void putReal(size_t position, double value)
    {
        if (storage == Storage::Reals)
            raw[position] = std::bit_cast<quint64>(value);
        else
            putConverted(position, value);
    }
    void putFlag(size_t position, bool value)
    {
        if (storage == Storage::Flags)
            raw[position] = value;
        else
            putConverted(position, value);
    }
    void append(const TOxalScriptValue &value);
    // Grows with the initial value of `element`, the element type, or shrinks.
    void resize(size_t size, const TOxalScriptType *element);
    // Elements [from, to) as an array of their own.
    std::shared_ptr<TOxalScriptArray> slice(size_t from, size_t to) const;

private:
    qint64 convertedInteger(size_t position) const;
    double convertedReal(size_t position) const;
    bool convertedFlag(size_t position) const;
    // Out of line, so that the stores above build no value where they inline.
    void putConverted(size_t position, qint64 value);
    void putConverted(size_t position, double value);
    void putConverted(size_t position, bool value);
};

namespace OxalScriptArrays {
// The value with every array in it, nested ones too, as script values.
TOxalScriptValue forHost(const TOxalScriptValue &value);
} // namespace OxalScriptArrays
