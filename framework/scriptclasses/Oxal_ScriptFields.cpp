// TField, TFields, TFieldDefs, TFieldDef and TParam.
#include "Oxal_ScriptData.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptDate.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptHost.h>

#include <QDateTime>
#include <QPointer>

namespace {

using TFieldsValue = TOxalScriptValue;

// What a script's TField points to. The generation of the dataset's field
// list tells whether the field still exists.
struct TFieldsReference
{
    QPointer<TOxalDataSet> dataSet;
    TOxalField *field = nullptr;
    quint64 generation = 0;
    QString name;
};

// What a script's TFields and TFieldDefs point to.
struct TFieldsOfDataSet
{
    QPointer<TOxalDataSet> dataSet;
};

// The Delphi order of TFieldType, of which the dataset's types take some.
const char *const fieldsTypeNames[] = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat", "ftCurrency", "ftBCD",
    "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
    "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
    "ftLargeint"};

int fieldsTypeOrdinal(TOxalFieldType type)
{
    switch (type) {
    case TOxalFieldType::SmallInt: return 2;
    case TOxalFieldType::Integer: return 3;
    case TOxalFieldType::LargeInt: return 25;
    case TOxalFieldType::Float: return 6;
    case TOxalFieldType::Decimal: return 8;
    case TOxalFieldType::String: return 1;
    case TOxalFieldType::WideString: return 24;
    case TOxalFieldType::FixedChar: return 23;
    case TOxalFieldType::Memo: return 16;
    case TOxalFieldType::Blob: return 15;
    case TOxalFieldType::Date: return 9;
    case TOxalFieldType::Time: return 10;
    case TOxalFieldType::DateTime: return 11;
    case TOxalFieldType::Boolean: return 5;
    }
    return 0;
}

TOxalField &fieldsLive(const TOxalScriptCall &call)
{
    const auto *reference = static_cast<const TFieldsReference *>(call.self);
    if (!reference || !reference->dataSet || reference->dataSet->fieldListGeneration() != reference->generation)
        throw TOxalScriptRuntimeError(
            QStringLiteral("Access violation: the field '%1' no longer exists (its dataset was freed or its fields "
                           "were rebuilt)")
                .arg(reference ? reference->name : QString()),
            QStringLiteral("EAccessViolation"));
    return *reference->field;
}

TOxalDataSet &fieldsDataSet(const TOxalScriptCall &call)
{
    const auto *fields = static_cast<const TFieldsOfDataSet *>(call.self);
    if (!fields || !fields->dataSet)
        throw TOxalScriptRuntimeError(QStringLiteral("Access violation: the dataset of these fields no longer exists"),
                                      QStringLiteral("EAccessViolation"));
    return *fields->dataSet;
}

int fieldsIndex(const TOxalScriptCall &call, int count)
{
    const qint64 index = call.arg(0).toInteger();
    if (index < 0 || index >= count)
        OxalScriptData::databaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return int(index);
}

// Writes through `write`, raising the dataset's refusal.
template <class Write>
TFieldsValue fieldsWrite(const TOxalScriptCall &call, Write write)
{
    TOxalField &field = fieldsLive(call);
    OxalScriptData::run([&] { OxalScriptData::check(field.dataSet(), write(field, call.arg(0))); });
    return TFieldsValue();
}

QDateTime fieldsDateTime(const TOxalScriptValue &value)
{
    return OxalScriptData::toVariant(TOxalScriptValue::dateTime(value.toDouble())).toDateTime();
}

TFieldsValue fieldsDays(const QDateTime &value)
{
    return TFieldsValue::dateTime(value.isValid() ? OxalScriptDate::fromQDateTime(value) : 0.0);
}

void declareFieldAccessors(TOxalScriptClass &cls)
{
    cls.addProperty(
           QStringLiteral("property AsString: string"),
           [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).asString()); },
           [](TOxalScriptCall &call) {
               return fieldsWrite(call, [](TOxalField &f, const TOxalScriptValue &v) { return f.setString(v.toString()); });
           })
        .addProperty(
            QStringLiteral("property AsInteger: Integer"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).asLargeInt()); },
            [](TOxalScriptCall &call) {
                return fieldsWrite(call, [](TOxalField &f, const TOxalScriptValue &v) { return f.setLargeInt(v.toInteger()); });
            })
        .addProperty(
            QStringLiteral("property AsFloat: Double"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).asFloat()); },
            [](TOxalScriptCall &call) {
                return fieldsWrite(call, [](TOxalField &f, const TOxalScriptValue &v) { return f.setFloat(v.toDouble()); });
            })
        .addProperty(
            QStringLiteral("property AsCurrency: Double"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).asFloat()); },
            [](TOxalScriptCall &call) {
                return fieldsWrite(call, [](TOxalField &f, const TOxalScriptValue &v) { return f.setFloat(v.toDouble()); });
            })
        .addProperty(
            QStringLiteral("property AsBoolean: Boolean"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).asBoolean()); },
            [](TOxalScriptCall &call) {
                return fieldsWrite(call, [](TOxalField &f, const TOxalScriptValue &v) { return f.setBoolean(v.toBoolean()); });
            })
        .addProperty(
            QStringLiteral("property AsDateTime: TDateTime"),
            [](TOxalScriptCall &call) { return fieldsDays(fieldsLive(call).asDateTime()); },
            [](TOxalScriptCall &call) {
                return fieldsWrite(call, [](TOxalField &f, const TOxalScriptValue &v) {
                    return f.setDateTime(fieldsDateTime(v));
                });
            });
    for (const char *name : {"Value", "AsVariant"})
        cls.addProperty(
            QStringLiteral("property %1: Variant").arg(QLatin1StringView(name)),
            [](TOxalScriptCall &call) { return OxalScriptData::fromVariant(fieldsLive(call).value()); },
            [](TOxalScriptCall &call) {
                return fieldsWrite(call, [](TOxalField &f, const TOxalScriptValue &v) {
                    const QVariant value = OxalScriptData::toVariant(v);
                    return value.isNull() ? f.clear() : f.setValue(value);
                });
            });
}

void declareFieldDescription(TOxalScriptClass &cls)
{
    cls.addProperty(QStringLiteral("property FieldName: string"),
                    [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).name()); })
        .addProperty(QStringLiteral("property DataType: TFieldType"),
                     [](TOxalScriptCall &call) { return TFieldsValue(fieldsTypeOrdinal(fieldsLive(call).type())); })
        .addProperty(QStringLiteral("property Size: Integer"),
                     [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).size()); })
        .addProperty(QStringLiteral("property IsNull: Boolean"),
                     [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).isNull()); })
        .addProperty(
            QStringLiteral("property Required: Boolean"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).isRequired()); },
            [](TOxalScriptCall &call) {
                fieldsLive(call).setRequired(call.arg(0).toBoolean());
                return TFieldsValue();
            })
        .addProperty(
            QStringLiteral("property ReadOnly: Boolean"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).isReadOnly()); },
            [](TOxalScriptCall &call) {
                fieldsLive(call).setReadOnly(call.arg(0).toBoolean());
                return TFieldsValue();
            })
        .addProperty(
            QStringLiteral("property DisplayLabel: string"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).displayLabel()); },
            [](TOxalScriptCall &call) {
                fieldsLive(call).setDisplayLabel(call.arg(0).toString());
                return TFieldsValue();
            })
        .addProperty(
            QStringLiteral("property Origin: string"),
            [](TOxalScriptCall &call) { return TFieldsValue(fieldsLive(call).origin()); },
            [](TOxalScriptCall &call) {
                fieldsLive(call).setOrigin(call.arg(0).toString());
                return TFieldsValue();
            })
        .addMethod(QStringLiteral("procedure Clear"), [](TOxalScriptCall &call) {
            TOxalField &field = fieldsLive(call);
            OxalScriptData::run([&] { OxalScriptData::check(field.dataSet(), field.clear()); });
            return TFieldsValue();
        });
}

void declareFieldLists(TOxalScript &script)
{
    script.addClass(QStringLiteral("TFields"))
        .addProperty(QStringLiteral("property Count: Integer"),
                     [](TOxalScriptCall &call) { return TFieldsValue(fieldsDataSet(call).fieldCount()); })
        .addProperty(QStringLiteral("property Fields[Index: Integer]: TField; default"), [](TOxalScriptCall &call) {
            TOxalDataSet &dataSet = fieldsDataSet(call);
            return OxalScriptData::fieldValue(*call.script, dataSet, dataSet.field(fieldsIndex(call, dataSet.fieldCount())));
        });
    const auto defOf = [](const TOxalScriptCall &call) -> const TOxalFieldDef & {
        return *static_cast<const TOxalFieldDef *>(call.self);
    };
    TOxalScriptClass &def = script.addClass(QStringLiteral("TFieldDef"));
    def.addProperty(QStringLiteral("property Name: string"), [defOf](TOxalScriptCall &call) { return TFieldsValue(defOf(call).name); })
        .addProperty(QStringLiteral("property DataType: TFieldType"),
                     [defOf](TOxalScriptCall &call) { return TFieldsValue(fieldsTypeOrdinal(defOf(call).type)); })
        .addProperty(QStringLiteral("property Size: Integer"), [defOf](TOxalScriptCall &call) { return TFieldsValue(defOf(call).size); })
        .addProperty(QStringLiteral("property Required: Boolean"),
                     [defOf](TOxalScriptCall &call) { return TFieldsValue(defOf(call).required); });
    const TOxalScriptClass *defClass = &def;
    script.addClass(QStringLiteral("TFieldDefs"))
        .addProperty(QStringLiteral("property Count: Integer"),
                     [](TOxalScriptCall &call) { return TFieldsValue(fieldsDataSet(call).fieldCount()); })
        .addProperty(QStringLiteral("property Items[Index: Integer]: TFieldDef; default"),
                     [defClass](TOxalScriptCall &call) {
                         TOxalDataSet &dataSet = fieldsDataSet(call);
                         auto def = std::make_shared<TOxalFieldDef>(dataSet.field(fieldsIndex(call, dataSet.fieldCount()))->def());
                         void *pointer = def.get();
                         return TFieldsValue::object(pointer, defClass, std::move(def));
                     })
        .addMethod(QStringLiteral("function IndexOf(Name: string): Integer"), [](TOxalScriptCall &call) {
            return TFieldsValue(fieldsDataSet(call).fieldIndex(call.arg(0).toString()));
        });
}

TOxalScriptParam &paramOf(const TOxalScriptCall &call)
{
    return *static_cast<TOxalScriptParam *>(call.self);
}

template <class Convert>
void declareParamAccessor(TOxalScriptClass &cls, const char *declaration, Convert convert)
{
    cls.addProperty(
        QLatin1StringView(declaration),
        [convert](TOxalScriptCall &call) {
            const QVariant &value = paramOf(call).value;
            return value.isNull() ? convert(TFieldsValue::null()) : convert(OxalScriptData::fromVariant(value));
        },
        [](TOxalScriptCall &call) {
            paramOf(call).value = OxalScriptData::toVariant(call.arg(0));
            return TFieldsValue();
        });
}

void declareParam(TOxalScript &script)
{
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TParam"));
    cls.addProperty(QStringLiteral("property Name: string"), [](TOxalScriptCall &call) { return TFieldsValue(paramOf(call).name); })
        .addProperty(QStringLiteral("property IsNull: Boolean"),
                     [](TOxalScriptCall &call) { return TFieldsValue(paramOf(call).value.isNull()); })
        .addMethod(QStringLiteral("procedure Clear"), [](TOxalScriptCall &call) {
            paramOf(call).value = QVariant();
            return TFieldsValue();
        });
    const auto same = [](const TFieldsValue &v) { return v; };
    declareParamAccessor(cls, "property Value: Variant", same);
    declareParamAccessor(cls, "property AsVariant: Variant", same);
    declareParamAccessor(cls, "property AsString: string",
                         [](const TFieldsValue &v) { return TFieldsValue(v.isNull() ? QString() : v.toString()); });
    declareParamAccessor(cls, "property AsInteger: Integer",
                         [](const TFieldsValue &v) { return TFieldsValue(v.isNull() ? 0 : v.toInteger()); });
    declareParamAccessor(cls, "property AsFloat: Double",
                         [](const TFieldsValue &v) { return TFieldsValue(v.isNull() ? 0.0 : v.toDouble()); });
    declareParamAccessor(cls, "property AsBoolean: Boolean",
                         [](const TFieldsValue &v) { return TFieldsValue(!v.isNull() && v.toBoolean()); });
    declareParamAccessor(cls, "property AsDateTime: TDateTime",
                         [](const TFieldsValue &v) { return TFieldsValue::dateTime(v.isNull() ? 0.0 : v.toDouble()); });
}

} // namespace

namespace OxalScriptData {

void declareFields(TOxalScript &script)
{
    QString typeDeclaration = QStringLiteral("TFieldType = (");
    for (const char *name : fieldsTypeNames)
        typeDeclaration += QLatin1StringView(name) + QStringLiteral(", ");
    typeDeclaration.chop(2);
    script.addType(typeDeclaration + QLatin1Char(')'));
    TOxalScriptClass &field = script.addClass(QStringLiteral("TField"), QStringLiteral("TComponent"));
    declareFieldDescription(field);
    declareFieldAccessors(field);
    declareFieldLists(script);
    declareParam(script);
}

TOxalScriptValue fieldValue(const TOxalScript &script, TOxalDataSet &dataSet, TOxalField *field)
{
    if (!field)
        return TFieldsValue::object(nullptr, script.findClass(QStringLiteral("TField")));
    auto reference = std::make_shared<TFieldsReference>();
    reference->dataSet = &dataSet;
    reference->field = field;
    reference->generation = dataSet.fieldListGeneration();
    reference->name = field->name();
    void *pointer = reference.get();
    return TFieldsValue::object(pointer, script.findClass(QStringLiteral("TField")), std::move(reference));
}

TOxalScriptValue fieldsOf(const TOxalScript &script, TOxalDataSet &dataSet, const char *className)
{
    auto fields = std::make_shared<TFieldsOfDataSet>();
    fields->dataSet = &dataSet;
    void *pointer = fields.get();
    return TFieldsValue::object(pointer, script.findClass(QLatin1StringView(className)), std::move(fields));
}

TOxalScriptValue paramValue(const TOxalScript &script, const std::shared_ptr<TOxalScriptParam> &param)
{
    return TFieldsValue::object(param.get(), script.findClass(QStringLiteral("TParam")), param);
}

} // namespace OxalScriptData
