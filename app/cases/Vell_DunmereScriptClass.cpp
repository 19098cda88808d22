/*
 * Makes TDunmereClassIntext usable from scripts by name. Create hands a new TDunmereScriptObject
 * to the shared registry, and later calls reach its block through blockOf. The methods are
 * declared one by one, while the values come from the Properties() table, with typeName,
 * scriptValue and hostValue each switching on the same Type. A new Type therefore needs its place
 * in all three.
 */
#include "Vell_DunmereScriptClass.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_Types.h>

#include <QVariant>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
namespace dunmereScript {

using TProperty = TDunmereClassIntext::Property;

TDunmereClassIntext &blockOf(const TOxalScriptCall &call)
{
    return OxalScriptObjects::target<TDunmereScriptObject>(call)->block;
}

QString typeName(TProperty::Type type)
{
    switch (type) {
    case TProperty::Integer: return u"Integer"_s;
    case TProperty::DateTime: return u"TDateTime"_s;
    case TProperty::Float: return u"Double"_s;
    case TProperty::Text: break;
    }
    return u"string"_s;
}

// A date and a float are both a double in the block, so only `property.type` can tell them apart.
// Without the dateTime wrapping, a script would get a date as a plain number.
TOxalScriptValue scriptValue(const TProperty &property, const QVariant &value)
{
    switch (property.type) {
    case TProperty::Integer: return value.toInt();
    case TProperty::DateTime: return TOxalScriptValue::dateTime(value.toDouble());
    case TProperty::Float: return value.toDouble();
    case TProperty::Text: break;
    }
    return value.toString();
}

// The way back from scriptValue. Dates and floats share a case because both end in a double
// member; an integer is narrowed to the 32 bits of its member.
QVariant hostValue(const TProperty &property, const TOxalScriptValue &value)
{
    switch (property.type) {
    case TProperty::Integer: return qint32(value.toInteger());
    case TProperty::DateTime:
    case TProperty::Float: return value.toDouble();
    case TProperty::Text: break;
    }
    return value.toString();
}

void declareProperties(TOxalScriptClass &cls)
{
    for (const TProperty &property : TDunmereClassIntext::Properties()) {
        const QString declaration =
            u"property %1: %2"_s.arg(QLatin1String(property.name), typeName(property.type));
        // Both lambdas hold a reference to the table's entry, not a copy, so the table behind
        // Properties() must outlive the script class.
        cls.addProperty(
            declaration,
            [&property](TOxalScriptCall &call) { return scriptValue(property, blockOf(call).value(property.member)); },
            [&property](TOxalScriptCall &call) {
                // The assigned value is the last argument of a property write.
                blockOf(call).setValue(property.member, hostValue(property, call.arg(call.count() - 1)));
                return TOxalScriptValue();
            });
    }
}

// A tag whose text does not read as its kind reaches the script as the
// conversion error it can catch.
TOxalScriptValue readFromText(TOxalScriptCall &call)
{
    try {
        blockOf(call).ReadFromText(call.arg(0).toString(), call.arg(1).toBoolean());
    } catch (const EOxalConvertError &failure) {
        throw TOxalScriptRuntimeError::convertError(failure.message());
    }
    return {};
}

void declareMethods(TOxalScriptClass &cls, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    cls.addMethod(u"constructor Create;"_s,
                  [objects](TOxalScriptCall &) { return objects->adopt(new TDunmereScriptObject, true); })
        .addMethod(u"procedure Free;"_s,
                   [objects](TOxalScriptCall &call) {
                       // The result is dropped; the line is there for the lookup itself, which
                       // must come before the object is freed.
                       OxalScriptObjects::target<TDunmereScriptObject>(call);
                       objects->free(OxalScriptObjects::guardOf(call), OxalScriptObjects::memberName(call));
                       return TOxalScriptValue();
                   })
        .addMethod(u"procedure EnCodeToText(AddCrBef:Boolean=False);"_s,
                   [](TOxalScriptCall &call) {
                       blockOf(call).EncodeTotext(call.arg(0).toBoolean());
                       return TOxalScriptValue();
                   })
        .addMethod(u"procedure ReadFromText(S:string; AlsoRestText:Boolean=False);"_s, readFromText)
        // Scripts know no bank code, so the checks that depend on one don't apply.
        .addMethod(u"function  IsOk:Boolean;"_s, [](TOxalScriptCall &call) { return TOxalScriptValue(blockOf(call).IsOk()); });
}

} // namespace dunmereScript
} // namespace

void Vell_DeclareDunmereClass(TOxalScript &script)
{
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(script);
    objects->mapClass(&TDunmereScriptObject::staticMetaObject, u"TDunmereClassIntext"_s);
    // The base is declared before the class that names it as parent. It gets no members here: the
    // inherited texts are declared on the derived class, from Properties().
    script.addClass(u"TOxalClassInText"_s, u"TObject"_s);
    TOxalScriptClass &cls = script.addClass(u"TDunmereClassIntext"_s, u"TOxalClassInText"_s);
    dunmereScript::declareMethods(cls, objects);
    dunmereScript::declareProperties(cls);
}
