#include "Ek_DataFile.h"

#include "Ek_RTF.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <optional>

struct EkDataFile::Settings {
    QJsonObject root;
};

namespace {

const std::pair<const char *, TEkRTFOption> optionNames[] = {
    {"eoGraphicsWmfCompatible", eoGraphicsWmfCompatible}, {"eoGraphicsBinary", eoGraphicsBinary},
    {"eoClearMissedFields", eoClearMissedFields}, {"eoDotAsColon", eoDotAsColon},
    {"eoNumericFormatClearZero", eoNumericFormatClearZero}, {"eoKeepFrtfPar", eoKeepFrtfPar},
    {"eoProcessFormFields", eoProcessFormFields},
};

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

bool setCell(TOxalField &field, const QJsonValue &value)
{
    if (value.isNull())
        return field.clear();
    switch (field.type()) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer:
    case TOxalFieldType::LargeInt: return field.setLargeInt(qint64(value.toDouble()));
    case TOxalFieldType::Float: return field.setFloat(value.toDouble());
    case TOxalFieldType::Decimal: return field.setValue(value.toDouble());
    case TOxalFieldType::Boolean: return field.setBoolean(value.toBool());
    case TOxalFieldType::Date: return field.setDate(QDate::fromString(value.toString(), Qt::ISODate));
    case TOxalFieldType::Time: return field.setTime(QTime::fromString(value.toString(), Qt::ISODate));
    case TOxalFieldType::DateTime: return field.setDateTime(QDateTime::fromString(value.toString(), Qt::ISODate));
    case TOxalFieldType::Blob: return field.setBytes(QByteArray::fromBase64(value.toString().toLatin1()));
    default: return field.setString(value.toString());
    }
}

} // namespace

EkDataFile::EkDataFile() : m_settings(std::make_unique<Settings>()) {}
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
    m_dataSets.clear();
    for (const QJsonValue &entry : m_settings->root.value(QLatin1String("datasets")).toArray()) {
        const QJsonObject object = entry.toObject();
        auto dataSet = std::make_unique<TOxalDataSet>();
        dataSet->setObjectName(object.value(QLatin1String("name")).toString());
        for (const QJsonValue &fieldValue : object.value(QLatin1String("fields")).toArray()) {
            const QJsonObject f = fieldValue.toObject();
            const auto type = typeOf(f.value(QLatin1String("type")).toString(QStringLiteral("string")));
            if (!type) {
                error = QStringLiteral("Unknown field type ") + f.value(QLatin1String("type")).toString();
                return false;
            }
            TOxalFieldDef def;
            def.name = f.value(QLatin1String("name")).toString();
            def.type = *type;
            def.size = f.value(QLatin1String("size")).toInt(*type == TOxalFieldType::String ? 255 : 0);
            def.scale = f.value(QLatin1String("scale")).toInt(*type == TOxalFieldType::Decimal ? 2 : 0);
            dataSet->addField(def);
        }
        dataSet->open();
        for (const QJsonValue &rowValue : object.value(QLatin1String("rows")).toArray()) {
            const QJsonArray row = rowValue.toArray();
            dataSet->append();
            for (int i = 0; i < row.size() && i < dataSet->fieldCount(); ++i) {
                if (!setCell(*dataSet->field(i), row.at(i))) {
                    error = QStringLiteral("Value %1 does not fit field %2").arg(row.at(i).toVariant().toString(), dataSet->field(i)->name());
                    return false;
                }
            }
            dataSet->post();
        }
        dataSet->first();
        m_dataSets.push_back(std::move(dataSet));
    }
    return true;
}

void EkDataFile::applyTo(TEkRTF &report) const
{
    const QJsonObject &root = m_settings->root;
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
    report.SetLang(quint16(root.value(QLatin1String("lang")).toInt(report.Lang())));
    report.SetUnicodeByDefault(root.value(QLatin1String("unicodeByDefault")).toBool(report.UnicodeByDefault()));
    report.setCodePage(root.value(QLatin1String("codePage")).toInt(report.codePage().number()));
    const QJsonObject variables = root.value(QLatin1String("variables")).toObject();
    for (auto it = variables.begin(); it != variables.end(); ++it) {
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

QList<TOxalDataSet *> EkDataFile::dataSets() const
{
    QList<TOxalDataSet *> list;
    for (const auto &dataSet : m_dataSets)
        list.append(dataSet.get());
    return list;
}
