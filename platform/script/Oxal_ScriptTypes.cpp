/*
 * Holds the one shared set of predeclared types and answers what may be stored in a type and what
 * a fresh variable of it contains. The accessors and the lookup by name go through a single
 * instance built on first use, so their pointers stay valid and can be compared for identity. The
 * assignment check starts with that identity, then decides by the target's kind, and recurses
 * through element types for arrays. It judges static types only; converting the value itself is a
 * separate step that can still raise an error.
 */
#include "Oxal_ScriptTypes.h"

#include "Oxal_ScriptError.h"
#include "Oxal_ScriptHost.h"

#include <QHash>

namespace {

using Kind = TOxalScriptType::Kind;

TOxalScriptType make(Kind kind, const char *name, int bits = 64, bool isUnsigned = false)
{
    TOxalScriptType type;
    type.kind = kind;
    type.name = QString::fromLatin1(name);
    type.bits = bits;
    type.isUnsigned = isUnsigned;
    return type;
}

// The name table and variantArray point at members of this same object, so it must stay where it
// was built: a copy would still point into the original.
struct Predeclared
{
    TOxalScriptType variant = make(Kind::Variant, "Variant");
    TOxalScriptType integer = make(Kind::Integer, "Integer", 32);
    TOxalScriptType int64 = make(Kind::Integer, "Int64", 64);
    TOxalScriptType cardinal = make(Kind::Integer, "Cardinal", 32, true);
    TOxalScriptType smallint = make(Kind::Integer, "SmallInt", 16);
    TOxalScriptType word = make(Kind::Integer, "Word", 16, true);
    TOxalScriptType shortint = make(Kind::Integer, "ShortInt", 8);
    TOxalScriptType byte = make(Kind::Integer, "Byte", 8, true);
    TOxalScriptType real = make(Kind::Double, "Double");
    TOxalScriptType currency = make(Kind::Currency, "Currency");
    TOxalScriptType boolean = make(Kind::Boolean, "Boolean");
    TOxalScriptType string = make(Kind::String, "String");
    TOxalScriptType character = make(Kind::Char, "Char");
    TOxalScriptType dateTime = make(Kind::DateTime, "TDateTime");
    TOxalScriptType nil = make(Kind::Nil, "nil");
    TOxalScriptType voidType = make(Kind::Void, "procedure");
    TOxalScriptType anySet = make(Kind::Set, "set");
    TOxalScriptType variantArray = make(Kind::DynamicArray, "array of Variant");
    QHash<QString, const TOxalScriptType *> byName;

    Predeclared()
    {
        variantArray.element = &variant;
        // Synonyms share one type object, so LONGINT and INTEGER are the same pointer and pass the
        // identity test in assignable(). The types of nil, procedures, sets and Variant arrays
        // have no entry and are reached through their accessors.
        const std::pair<const char *, const TOxalScriptType *> names[] = {
            {"VARIANT", &variant}, {"OLEVARIANT", &variant},
            {"INTEGER", &integer}, {"LONGINT", &integer}, {"INT64", &int64}, {"CARDINAL", &cardinal},
            {"LONGWORD", &cardinal}, {"SMALLINT", &smallint}, {"WORD", &word}, {"SHORTINT", &shortint},
            {"BYTE", &byte}, {"DOUBLE", &real}, {"REAL", &real}, {"EXTENDED", &real}, {"SINGLE", &real},
            {"CURRENCY", &currency}, {"BOOLEAN", &boolean}, {"STRING", &string}, {"ANSISTRING", &string},
            {"WIDESTRING", &string}, {"UNICODESTRING", &string}, {"CHAR", &character},
            {"WIDECHAR", &character}, {"ANSICHAR", &character}, {"TDATETIME", &dateTime},
            {"TDATE", &dateTime}, {"TTIME", &dateTime},
        };
        for (const auto &[name, type] : names)
            byName.insert(QString::fromLatin1(name), type);
    }
};

const Predeclared &types()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together.
    static const Predeclared instance;
    return instance;
}

// Bounds and the static or dynamic kind are not compared. An unknown element type on either side,
// or a Variant target element, accepts any array; otherwise the element types decide, level by
// level for nested arrays.
bool arraysAssignable(const TOxalScriptType *target, const TOxalScriptType *source)
{
    if (!source->isArray())
        return false;
    return !target->element || !source->element || target->element->isVariant()
        || OxalScriptTypes::assignable(target->element, source->element);
}

} // namespace

int TOxalScriptSignature::requiredCount() const
{
    int count = 0;
    for (const auto &param : params) {
        // Counting ends at the first default, so (a; b = 1) requires one argument.
        if (param.hasDefault)
            break;
        ++count;
    }
    return count;
}

namespace OxalScriptTypes {

int declaredIntegerBits(const TOxalScriptType *type)
{
    if (!type || type->kind != TOxalScriptType::Kind::Integer)
        return 0;
    // Narrow types count as 32 bits: Byte and SmallInt give 32, Int64 gives 64.
    return type->bits <= 32 ? 32 : 64;
}

void checkTextLength(qint64 length)
{
    // A text of exactly kMaxTextLength characters still passes.
    if (length > kMaxTextLength)
        throw TOxalScriptRuntimeError(QStringLiteral("String too long (%1 characters)").arg(length),
                                      QStringLiteral("ERangeError"));
}

// Multiplies the spans of nested static arrays: [1..3] of [0..4] of Integer gives 3 * 5 * 1 = 15.
// A dynamic array inside counts as one element, whatever it holds at run time. A static array must
// have its element type set, since the recursion reads it.
qint64 elementCount(const TOxalScriptType *type)
{
    if (type->kind != Kind::StaticArray)
        return 1;
    return (type->high - type->low + 1) * elementCount(type->element);
}

const TOxalScriptType *variant() { return &types().variant; }
const TOxalScriptType *integer() { return &types().integer; }
const TOxalScriptType *int64() { return &types().int64; }
const TOxalScriptType *real() { return &types().real; }
const TOxalScriptType *boolean() { return &types().boolean; }
const TOxalScriptType *string() { return &types().string; }
const TOxalScriptType *character() { return &types().character; }
const TOxalScriptType *dateTime() { return &types().dateTime; }
const TOxalScriptType *nil() { return &types().nil; }
const TOxalScriptType *voidType() { return &types().voidType; }
const TOxalScriptType *anySet() { return &types().anySet; }
const TOxalScriptType *variantArray() { return &types().variantArray; }

// The lookup is case-sensitive, so the caller must upper-case the name first; an unknown name
// gives null.
const TOxalScriptType *predeclared(const QString &upperName)
{
    return types().byName.value(upperName);
}

bool assignable(const TOxalScriptType *target, const TOxalScriptType *source)
{
    // A Variant on either side passes here, which leaves the outcome to the conversion at run
    // time. Neither pointer may be null.
    if (target == source || target->isVariant() || source->isVariant())
        return true;
    switch (target->kind) {
    case Kind::Integer:
        // Width and sign play no part: an Int64 is accepted where a Byte is declared.
        return source->kind == Kind::Integer;
    case Kind::Double:
    case Kind::Currency:
    case Kind::DateTime:
        // Integers widen to the real kinds, but a real is refused by the Integer case above.
        return source->isNumeric();
    case Kind::Boolean:
        return source->kind == Kind::Boolean;
    case Kind::String:
        // A Char fits a String, while the Char case below refuses a String.
        return source->isText();
    case Kind::Char:
        return source->kind == Kind::Char;
    case Kind::Enum:
        // Enumerations match by type name, so two separate type objects of the same name are
        // compatible.
        return source->kind == Kind::Enum && source->name == target->name;
    case Kind::Set:
        return source->kind == Kind::Set || source->kind == Kind::Integer;
    case Kind::StaticArray:
    case Kind::DynamicArray:
        return arraysAssignable(target, source) || source->kind == Kind::Nil;
    // Where both sides name a class, the source must inherit from the target; if either names
    // none, that test is skipped.
    case Kind::Class:
        // Hosts hand objects around as integer references (HOSTFORM_ADDR).
        return source->kind == Kind::Nil || source->kind == Kind::Integer
            || (source->kind == Kind::Class && (!target->cls || !source->cls || source->cls->inheritsFrom(target->cls)));
    case Kind::Procedural:
        return source->kind == Kind::Nil || source->kind == Kind::Procedural;
    default:
        return false;
    }
}

TOxalScriptValue initialValue(const TOxalScriptType *type)
{
    switch (type->kind) {
    case Kind::Integer:
    case Kind::Enum:
        return TOxalScriptValue(qint64(0));
    case Kind::Double:
    case Kind::Currency:
        return TOxalScriptValue(0.0);
    case Kind::DateTime:
        return TOxalScriptValue::dateTime(0);
    case Kind::Boolean:
        return TOxalScriptValue(false);
    case Kind::String:
        return TOxalScriptValue(QString());
    case Kind::Char:
        // A Char starts as a text of length one holding code 0, not as an empty text.
        return TOxalScriptValue(QString(QChar(0)));
    case Kind::Set:
        return TOxalScriptValue::set(0);
    case Kind::StaticArray: {
        auto items = TOxalScriptArray::make(type->element, type->low);
        // The clamp matters for an empty range: bounds 5..3 give -1, which would become a huge
        // count as size_t. Bounds 1..3 give three elements, the first at index 1.
        items->resize(size_t(std::max<qint64>(0, type->high - type->low + 1)), type->element);
        return TOxalScriptValue::array(std::move(items));
    }
    case Kind::DynamicArray:
        return TOxalScriptValue::array(TOxalScriptArray::make(type->element));
    case Kind::Class:
        return TOxalScriptValue::object(nullptr, type->cls);
    case Kind::Procedural:
        return TOxalScriptValue::routine(nullptr);
    default:
        // A Variant starts Unassigned.
        return {};
    }
}

} // namespace OxalScriptTypes
