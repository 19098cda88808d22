/*
 * Loads report variables, component settings and datasets from JSON and passes them on to a
 * report. load reads the bytes and leaves the rest to loadJson, which keeps the root object in
 * m_settings and builds the datasets at once, checking each value against its field's type. The
 * first value that does not fit ends the load with an error. Settings and variables stay as raw
 * JSON until applyTo reads them, so loadJson has to succeed before applyTo and dataSets have
 * anything of the file to give.
 */
#include "Ek_DataFile.h"

#include "Ek_RTF.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>
#include <optional>

// The parsed root outlives loadJson because applyTo reads options, settings and variables from it
// later.
struct EkDataFile::Settings {
    QJsonObject root;
};

namespace {

// Spellings accepted in the "options" array, matched with case. applyTo passes over a name that is
// not listed here.
const std::pair<const char *, TEkRTFOption> optionNames[] = {
    {"eoGraphicsWmfCompatible", eoGraphicsWmfCompatible}, {"eoGraphicsBinary", eoGraphicsBinary},
    {"eoClearMissedFields", eoClearMissedFields}, {"eoDotAsColon", eoDotAsColon},
    {"eoNumericFormatClearZero", eoNumericFormatClearZero}, {"eoKeepFrtfPar", eoKeepFrtfPar},
    {"eoProcessFormFields", eoProcessFormFields},
};

// Read in both directions: typeOf turns the file's spelling into a type, typeName turns a type
// back into the word shown in an error.
const std::pair<const char *, TOxalFieldType> typeNames[] = {
    {"smallint", TOxalFieldType::SmallInt}, {"integer", TOxalFieldType::Integer}, {"largeint", TOxalFieldType::LargeInt},
    {"float", TOxalFieldType::Float}, {"decimal", TOxalFieldType::Decimal}, {"string", TOxalFieldType::String},
    {"memo", TOxalFieldType::Memo}, {"blob", TOxalFieldType::Blob}, {"date", TOxalFieldType::Date},
    {"time", TOxalFieldType::Time}, {"datetime", TOxalFieldType::DateTime}, {"boolean", TOxalFieldType::Boolean},
};

std::optional<TOxalFieldType> typeOf(const QString &name)
{
    for (const auto &[text, type] : typeNames)
        if (name == QLatin1String(text))
            return type;
    return std::nullopt;
}

QString typeName(TOxalFieldType type)
{
    for (const auto &[text, known] : typeNames)
        if (known == type)
            return QLatin1String(text);
    return QStringLiteral("string");
}

// A number, or a text spelling one as JSON does ("1.5", not "1,5").
std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number = value.isString() ? value.toString().toDouble(&ok) : 0;
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Beyond 2^53 a JSON number no longer holds every whole number.
const qint64 kExactInJson = qint64(1) << 53;

std::optional<qint64> wholeNumberOf(const QJsonValue &value, qint64 low, qint64 high)
{
    const std::optional<double> number = numberOf(value);
    // Both bounds are inclusive. The range is tested before the cast because casting a double
    // outside the range of qint64 is undefined. So 12 and "12.0" give 12, while 12.5 gives
    // nothing.
    if (!number || *number != std::trunc(*number) || *number < double(low) || *number > double(high))
        return std::nullopt;
    return qint64(*number);
}

// The three integer types share setLargeInt, so the bounds passed in carry the limits of the
// narrower ones: 40000 for a smallint is refused before the field is touched.
bool setWhole(TOxalField &field, const QJsonValue &value, qint64 low, qint64 high)
{
    const std::optional<qint64> number = wholeNumberOf(value, low, high);
    return number && field.setLargeInt(*number);
}

bool setText(TOxalField &field, const QJsonValue &value, bool (TOxalField::*set)(const QString &))
{
    return value.isString() && (field.*set)(value.toString());
}

template<class T>
bool setParsed(TOxalField &field, const QJsonValue &value, bool (TOxalField::*set)(const T &))
{
    // A value that is not a string reads as empty text here, which parses to an invalid date or
    // time and is refused below. "2017-10-05" is a valid date, "05.10.2017" is not.
    const T parsed = T::fromString(value.toString(), Qt::ISODate);
    return value.isString() && parsed.isValid() && (field.*set)(parsed);
}

// False when the value does not fit the field's type: wrong data is refused,
// never stored as a zero, an empty date or the false text.
bool setCell(TOxalField &field, const QJsonValue &value)
{
    // Handled ahead of the type switch, so null clears a field of any type.
    if (value.isNull())
        return field.clear();
    switch (field.type()) {
    case TOxalFieldType::SmallInt: return setWhole(field, value, -32768, 32767);
    case TOxalFieldType::Integer: return setWhole(field, value, -2147483648LL, 2147483647LL);
    case TOxalFieldType::LargeInt: return setWhole(field, value, -kExactInJson, kExactInJson);
    case TOxalFieldType::Float: return numberOf(value) && field.setFloat(*numberOf(value));
    case TOxalFieldType::Decimal: return numberOf(value) && field.setValue(*numberOf(value));
    case TOxalFieldType::Boolean: return value.isBool() && field.setBoolean(value.toBool());
    case TOxalFieldType::Date: return setParsed<QDate>(field, value, &TOxalField::setDate);
    case TOxalFieldType::Time: return setParsed<QTime>(field, value, &TOxalField::setTime);
    case TOxalFieldType::DateTime: return setParsed<QDateTime>(field, value, &TOxalField::setDateTime);
    case TOxalFieldType::Blob: {
        // Malformed Base64 makes the result false and the value is refused. The isString test is
        // still needed: a number would become empty text, which decodes without error to empty
        // bytes.
        const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return value.isString() && decoded && field.setBytes(*decoded);
    }
    // Texts are not converted from other JSON types: the number 5 in a string field is an error,
    // not "5".
    default: return setText(field, value, &TOxalField::setString);
    }
}

QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    // Seventeen significant digits tell any two doubles apart, so the message shows the exact
    // value refused; 0.1 appears as 0.10000000000000001.
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    default: return QStringLiteral("null");
    }
}

// Fills one row; an error naming the dataset, the row (from 1) and the field when a value does not fit.
QString appendRow(TOxalDataSet &dataSet, const QJsonValue &rowValue, int rowNumber)
{
    const QString where = QStringLiteral("Dataset %1, row %2").arg(dataSet.objectName()).arg(rowNumber);
    if (!rowValue.isArray())
        return where + QStringLiteral(": not an array of values");
    const QJsonArray row = rowValue.toArray();
    // A shorter row is accepted, and its remaining fields are left as append() made them. A longer
    // one has to stop here, since the loop below asks for a field at each position of the row.
    if (row.size() > dataSet.fieldCount())
        return where + QStringLiteral(": %1 values for %2 fields").arg(row.size()).arg(dataSet.fieldCount());
    // The cells are written into the record opened here and post() completes it. After a misfit
    // the record stays unposted, and loadJson then discards the whole dataset.
    dataSet.append();
    for (int i = 0; i < row.size(); ++i) {
        TOxalField &field = *dataSet.field(i);
        if (!setCell(field, row.at(i)))
            return where + QStringLiteral(", field %1: %2 does not fit its type (%3)")
                               .arg(field.name(), valueText(row.at(i)), typeName(field.type()));
    }
    dataSet.post();
    return QString();
}

} // namespace

EkDataFile::EkDataFile() : m_settings(std::make_unique<Settings>()) {}
// Defined where Settings and TOxalDataSet are complete types, because unique_ptr cannot delete an
// incomplete one.
EkDataFile::~EkDataFile() = default;

bool EkDataFile::load(const QString &fileName, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Can't read data file ") + fileName;
        return false;
    }
    return loadJson(file.readAll(), error);
}

bool EkDataFile::loadJson(const QByteArray &json, QString &error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (!document.isObject()) {
        error = QStringLiteral("Data file is not a JSON object: ") + parse.errorString();
        return false;
    }
    m_settings->root = document.object();
    // Destroys the datasets of an earlier load, so pointers taken from dataSets() before this call
    // are dangling after it.
    m_dataSets.clear();
    for (const QJsonValue &entry : m_settings->root.value(QLatin1String("datasets")).toArray()) {
        const QJsonObject object = entry.toObject();
        auto dataSet = std::make_unique<TOxalDataSet>();
        dataSet->setObjectName(object.value(QLatin1String("name")).toString());
        for (const QJsonValue &fieldValue : object.value(QLatin1String("fields")).toArray()) {
            const QJsonObject f = fieldValue.toObject();
            // A field without a "type" is a string. An unlisted word ends the load.
            const auto type = typeOf(f.value(QLatin1String("type")).toString(QStringLiteral("string")));
            if (!type) {
                error = QStringLiteral("Unknown field type ") + f.value(QLatin1String("type")).toString();
                return false;
            }
            TOxalFieldDef def;
            def.name = f.value(QLatin1String("name")).toString();
            def.type = *type;
            // Defaults for what the file leaves out: 255 characters for a string, two decimals for
            // a decimal, 0 for other types.
            def.size = f.value(QLatin1String("size")).toInt(*type == TOxalFieldType::String ? 255 : 0);
            def.scale = f.value(QLatin1String("scale")).toInt(*type == TOxalFieldType::Decimal ? 2 : 0);
            dataSet->addField(def);
        }
        dataSet->open();
        int rowNumber = 0;
        for (const QJsonValue &rowValue : object.value(QLatin1String("rows")).toArray()) {
            // Empty text means the row was stored. Rows are counted from 1 for the message.
            error = appendRow(*dataSet, rowValue, ++rowNumber);
            if (!error.isEmpty())
                return false;
        }
        dataSet->first();
        // Ownership passes to the list after all rows are in, so a dataset that failed halfway is
        // not in it.
        m_dataSets.push_back(std::move(dataSet));
    }
    return true;
}

void EkDataFile::applyTo(TEkRTF &report) const
{
    const QJsonObject &root = m_settings->root;
    // The listed options replace the report's whole set: an empty array clears them, while a
    // missing key leaves them alone.
    if (root.contains(QLatin1String("options"))) {
        TEkRTFOptions options = 0;
        for (const QJsonValue &name : root.value(QLatin1String("options")).toArray())
            for (const auto &[text, option] : optionNames)
                if (name.toString() == QLatin1String(text))
                    options |= option;
        report.SetOptions(options);
    }
    if (root.contains(QLatin1String("trueValue")))
        report.SetTrueValue(root.value(QLatin1String("trueValue")).toString());
    if (root.contains(QLatin1String("falseValue")))
        report.SetFalseValue(root.value(QLatin1String("falseValue")).toString());
    // The report's current value is the default in this line and the next two, so a missing key
    // writes back what was already there.
    report.SetLang(quint16(root.value(QLatin1String("lang")).toInt(report.Lang())));
    report.SetUnicodeByDefault(root.value(QLatin1String("unicodeByDefault")).toBool(report.UnicodeByDefault()));
    report.setCodePage(root.value(QLatin1String("codePage")).toInt(report.codePage().number()));
    const QJsonObject variables = root.value(QLatin1String("variables")).toObject();
    for (auto it = variables.begin(); it != variables.end(); ++it) {
        // The JSON type picks the kind of variable. Text stays text even when it looks like a
        // date; a date has to come as an object, and {"date": ...} is set to midnight. Null and
        // arrays end in the last branch as empty text.
        const QJsonValue value = it.value();
        if (value.isBool())
            report.CreateVar(it.key(), value.toBool());
        else if (value.isDouble())
            report.CreateVar(it.key(), value.toDouble());
        else if (value.isObject() && value.toObject().contains(QLatin1String("date")))
            report.CreateVar(it.key(), QDateTime(QDate::fromString(value.toObject().value(QLatin1String("date")).toString(), Qt::ISODate), QTime(0, 0)), true);
        else if (value.isObject() && value.toObject().contains(QLatin1String("datetime")))
            report.CreateVar(it.key(), QDateTime::fromString(value.toObject().value(QLatin1String("datetime")).toString(), Qt::ISODate), false);
        else
            report.CreateVar(it.key(), value.toString());
    }
}

// The pointers are in file order and stay owned by this object, valid until the next load or its
// destruction.
QList<TOxalDataSet *> EkDataFile::dataSets() const
{
    QList<TOxalDataSet *> list;
    for (const auto &dataSet : m_dataSets)
        list.append(dataSet.get());
    return list;
}
