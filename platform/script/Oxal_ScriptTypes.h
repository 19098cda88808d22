#pragma once

#include "Oxal_ScriptValue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TOxalScriptClass;

// The static type of a variable, parameter, result or expression.
struct TOxalScriptType
{
    enum class Kind : quint8 {
        Void, Variant, Integer, Double, Currency, Boolean, String, Char, DateTime,
        Enum, Set, StaticArray, DynamicArray, Class, Procedural, Nil
    };
    Kind kind = Kind::Variant;
    QString name;
    int bits = 64;                 // Integer: width in bits
    bool isUnsigned = false;       // Integer
    qint64 low = 0;                // StaticArray bounds
    qint64 high = -1;
    const TOxalScriptType *element = nullptr; // arrays; the base type of a set
    const TOxalScriptClass *cls = nullptr;    // Class
    std::shared_ptr<const struct TOxalScriptSignature> signature; // Procedural
    QStringList enumNames;         // Enum
    bool isOpenArray = false;      // a parameter "array of T": the callee gets its own copy

    bool isOrdinal() const { return kind == Kind::Integer || kind == Kind::Enum || kind == Kind::Boolean || kind == Kind::Char; }
    bool isNumeric() const { return kind == Kind::Integer || kind == Kind::Double || kind == Kind::Currency || kind == Kind::DateTime; }
    bool isReal() const { return kind == Kind::Double || kind == Kind::Currency || kind == Kind::DateTime; }
    bool isText() const { return kind == Kind::String || kind == Kind::Char; }
    bool isArray() const { return kind == Kind::StaticArray || kind == Kind::DynamicArray; }
    bool isVariant() const { return kind == Kind::Variant; }
};

struct TOxalScriptParam
{
    enum class Mode : quint8 { Value, Var, Const, Out };
    QString name;
    Mode mode = Mode::Value;
    const TOxalScriptType *type = nullptr;
    bool hasDefault = false;
    TOxalScriptValue defaultValue;

    bool byReference() const { return mode == Mode::Var || mode == Mode::Out; }
};

// A routine's heading: name, parameters and result (null for procedures).
struct TOxalScriptSignature
{
    QString name;
    std::vector<TOxalScriptParam> params;
    const TOxalScriptType *result = nullptr;
    bool isConstructor = false;

    int requiredCount() const;
};

// The predeclared types, shared by every script.
namespace OxalScriptTypes {

// The most elements one array may hold: a script asking for more fails with
// an error instead of exhausting the machine's memory.
constexpr qint64 kMaxArrayElements = qint64(1) << 22;
// The same for the characters of one text.
constexpr qint64 kMaxTextLength = qint64(1) << 26;
// Raises the catchable "String too long" error (ERangeError) when a text of
// `length` characters would pass the limit; every routine that grows a text
// asks before it builds.
void checkTextLength(qint64 length);
// 32 or 64 for an integer type, by its declared width; 0 for any other type.
int declaredIntegerBits(const TOxalScriptType *type);
// All elements of a static array type, nested arrays included.
qint64 elementCount(const TOxalScriptType *type);

const TOxalScriptType *variant();
const TOxalScriptType *integer();
const TOxalScriptType *int64();
const TOxalScriptType *real();
const TOxalScriptType *boolean();
const TOxalScriptType *string();
const TOxalScriptType *character();
const TOxalScriptType *dateTime();
const TOxalScriptType *nil();
const TOxalScriptType *voidType();
const TOxalScriptType *anySet();
const TOxalScriptType *variantArray();
// Integer, Int64, Byte, Word, Cardinal, Double, Real, Extended, Currency,
// String, Char, Boolean, TDateTime, TDate, TTime, Variant… by upper-case name.
const TOxalScriptType *predeclared(const QString &upperName);

// Whether a value of static type `source` may be stored where `target` is declared.
bool assignable(const TOxalScriptType *target, const TOxalScriptType *source);
// The value a variable of the type holds before the script sets it.
TOxalScriptValue initialValue(const TOxalScriptType *type);

} // namespace OxalScriptTypes
