/*
 * Implements the script's arrays, which keep their elements either as full TOxalScriptValue
 * objects in `items` or, for integer, real, Boolean and character elements, as bare 64-bit words
 * in `raw`. make() picks the storage from the element type, and the accessors ask `storage` which
 * of the two vectors to use. rawOf() and valueOf() are the two directions of the conversion and
 * must agree storage by storage. forHost() turns unboxed arrays, at any depth, back into arrays of
 * full values.
 */
#include "Oxal_ScriptError.h"
#include "Oxal_ScriptTypes.h"
#include "Oxal_ScriptValue.h"

#include <algorithm>
#include <bit>

namespace {

using Storage = TOxalScriptArray::Storage;
using Kind = TOxalScriptType::Kind;

// A missing element type and the kinds without a case here, such as strings, enumerations and
// nested arrays, fall back to full values. A kind that is to be stored unboxed needs a matching
// case in rawOf() and valueOf() as well.
Storage storageFor(const TOxalScriptType *element)
{
    if (!element)
        return Storage::Values;
    switch (element->kind) {
    case Kind::Integer: return Storage::Integers;
    case Kind::Double:
    case Kind::Currency: return Storage::Reals;
    case Kind::Boolean: return Storage::Flags;
    case Kind::Char: return Storage::Chars;
    default: return Storage::Values;
    }
}

// The bare bytes of a value for the storage; the value is of the element
// type, any other is converted as the Variant conversions do.
quint64 rawOf(Storage storage, const TOxalScriptValue &value)
{
    using VK = TOxalScriptValue::Kind;
    switch (storage) {
    case Storage::Integers:
        return quint64(value.kind() == VK::Integer ? value.integer() : value.toInteger());
    case Storage::Reals:
        // The bit pattern is kept, with no rounding to an integer: 1.0 is stored as
        // 0x3FF0000000000000, and valueOf() reads the same bits back as 1.0.
        return std::bit_cast<quint64>(value.kind() == VK::Double ? value.real() : value.toDouble());
    case Storage::Flags:
        return value.kind() == VK::Boolean ? value.flag() : value.toBoolean();
    case Storage::Chars:
        // A character is stored as its UTF-16 code unit, so 'A' becomes 65. An empty or longer
        // text has no single unit to store and raises EConvertError, as does a value of another
        // kind.
        if (value.kind() == VK::String && value.text().size() == 1)
            return value.text()[0].unicode();
        throw TOxalScriptRuntimeError(QStringLiteral("Incompatible types: 'Char' and '%1'").arg(value.typeName()),
                                      QStringLiteral("EConvertError"));
    case Storage::Values:
        break;
    }
    return 0;
}

TOxalScriptValue valueOf(Storage storage, quint64 raw)
{
    switch (storage) {
    case Storage::Integers: return TOxalScriptValue(qint64(raw));
    case Storage::Reals: return TOxalScriptValue(std::bit_cast<double>(raw));
    case Storage::Flags: return TOxalScriptValue(raw != 0);
    case Storage::Chars: return TOxalScriptValue(QString(QChar(char16_t(raw))));
    case Storage::Values: break;
    }
    return {};
}

} // namespace

std::shared_ptr<TOxalScriptArray> TOxalScriptArray::make(const TOxalScriptType *elementType, qint64 low)
{
    auto array = std::make_shared<TOxalScriptArray>();
    array->elementType = elementType;
    array->low = low;
    array->storage = storageFor(elementType);
    return array;
}

void TOxalScriptArray::outOfBounds(qint64 index)
{
    throw TOxalScriptRuntimeError(QStringLiteral("Array index out of bounds (%1)").arg(index), QStringLiteral("ERangeError"));
}

// `position` indexes the vector directly, from 0 and without a range check, so it must be below
// the array's size.
TOxalScriptValue TOxalScriptArray::at(size_t position) const
{
    return storage == Storage::Values ? items[position] : valueOf(storage, raw[position]);
}

// The element is boxed first and then converted, so that an array of another storage can answer as
// an integer too.
qint64 TOxalScriptArray::convertedInteger(size_t position) const
{
    return at(position).toInteger();
}

double TOxalScriptArray::convertedReal(size_t position) const
{
    return at(position).toDouble();
}

bool TOxalScriptArray::convertedFlag(size_t position) const
{
    const TOxalScriptValue value = at(position);
    return value.kind() == TOxalScriptValue::Kind::Boolean ? value.flag() : value.toBoolean();
}

void TOxalScriptArray::put(size_t position, const TOxalScriptValue &value)
{
    if (storage == Storage::Values)
        items[position] = value;
    else
        raw[position] = rawOf(storage, value);
}

// put() converts once more, to the array's own storage: the integer 3 put into a Reals array is
// stored as the bits of 3.0.
void TOxalScriptArray::putConverted(size_t position, qint64 value)
{
    put(position, TOxalScriptValue(value));
}

void TOxalScriptArray::putConverted(size_t position, double value)
{
    put(position, TOxalScriptValue(value));
}

void TOxalScriptArray::putConverted(size_t position, bool value)
{
    put(position, TOxalScriptValue(value));
}

void TOxalScriptArray::append(const TOxalScriptValue &value)
{
    if (storage == Storage::Values)
        items.push_back(value);
    else
        raw.push_back(rawOf(storage, value));
}

// Shrinking drops the tail, growing fills it with the empty value of `element`. In the boxed case
// the new elements come from separate initialValue() calls, not from copies of one value, which
// matters when the elements are arrays held through shared pointers.
void TOxalScriptArray::resize(size_t size, const TOxalScriptType *element)
{
    if (storage != Storage::Values) {
        raw.resize(size, rawOf(storage, OxalScriptTypes::initialValue(element)));
        return;
    }
    items.reserve(size);
    while (items.size() < size)
        items.push_back(OxalScriptTypes::initialValue(element));
    items.resize(size);
}

// The range is half open: from 1 to 3 copies the positions 1 and 2. The caller must keep from <=
// to <= size. `low` is not carried over, so the copy has the lower bound a new array starts with.
std::shared_ptr<TOxalScriptArray> TOxalScriptArray::slice(size_t from, size_t to) const
{
    auto copy = std::make_shared<TOxalScriptArray>();
    copy->elementType = elementType;
    copy->storage = storage;
    if (storage == Storage::Values)
        copy->items.assign(items.begin() + qsizetype(from), items.begin() + qsizetype(to));
    else
        copy->raw.assign(raw.begin() + qsizetype(from), raw.begin() + qsizetype(to));
    return copy;
}

namespace OxalScriptArrays {

namespace {

// An array of full values may still hold unboxed arrays further down, hence the recursion into its
// elements.
bool holdsUnboxed(const TOxalScriptArray &array)
{
    if (array.isUnboxed())
        return true;
    return std::any_of(array.items.begin(), array.items.end(), [](const TOxalScriptValue &item) {
        const TOxalScriptArray *nested = item.arrayData();
        return nested && holdsUnboxed(*nested);
    });
}

} // namespace

// A value that is no array, or an array boxed at all depths, is returned as it came, without a
// copy. Otherwise a new array with the same `low` and element type is built, and the script's own
// array keeps its unboxed storage.
TOxalScriptValue forHost(const TOxalScriptValue &value)
{
    const TOxalScriptArray *array = value.arrayData();
    if (!array || !holdsUnboxed(*array))
        return value;
    auto boxed = std::make_shared<TOxalScriptArray>();
    boxed->low = array->low;
    boxed->elementType = array->elementType;
    boxed->items.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i)
        boxed->items.push_back(forHost(array->at(i)));
    return TOxalScriptValue::array(std::move(boxed));
}

} // namespace OxalScriptArrays
