#include "Oxal_DataSetImage.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_TableImage.h"

namespace {

struct TypeName
{
    TOxalFieldType type;
    const char16_t *name;
};

// The first entry of a type is the one written; "varchar" is read as wide
// text because database texts carry the database's character set.
constexpr TypeName TypeNames[] = {
    {TOxalFieldType::SmallInt, u"smallint"},   {TOxalFieldType::Integer, u"integer"},
    {TOxalFieldType::LargeInt, u"bigint"},     {TOxalFieldType::Float, u"float"},
    {TOxalFieldType::Decimal, u"numeric"},     {TOxalFieldType::FixedChar, u"char"},
    {TOxalFieldType::WideString, u"varchar"},  {TOxalFieldType::String, u"varchar"},
    {TOxalFieldType::Memo, u"memo"},           {TOxalFieldType::Blob, u"blob"},
    {TOxalFieldType::Date, u"date"},           {TOxalFieldType::Time, u"time"},
    {TOxalFieldType::DateTime, u"timestamp"},  {TOxalFieldType::Boolean, u"boolean"},
};

bool report(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QList<int> targetFieldsOf(const TOxalDataSet &dataSet, const TOxalTableImage &image)
{
    QList<int> targets;
    targets.reserve(image.fields.size());
    for (const TOxalImageField &f : image.fields) {
        const int index = dataSet.fieldIndex(f.name);
        const bool writable = index >= 0 && dataSet.field(index)->kind() != TOxalFieldKind::Lookup;
        targets.append(writable ? index : -1);
    }
    return targets;
}

} // namespace

bool Oxal_FieldTypeFromImage(const QString &imageType, TOxalFieldType &type)
{
    for (const TypeName &entry : TypeNames) {
        if (imageType == QStringView(entry.name)) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

QString Oxal_FieldTypeToImage(TOxalFieldType type)
{
    for (const TypeName &entry : TypeNames)
        if (entry.type == type)
            return QString::fromUtf16(entry.name);
    return QString();
}

bool Oxal_LoadDataSetFromImage(TOxalDataSet &dataSet, const TOxalTableImage &image, QString *error)
{
    dataSet.clearFields();
    for (const TOxalImageField &f : image.fields) {
        TOxalFieldDef def;
        def.name = f.name;
        def.size = f.size;
        def.scale = f.scale;
        def.required = f.required;
        if (!Oxal_FieldTypeFromImage(f.type, def.type)) {
            dataSet.clearFields();
            return report(error, QStringLiteral("unknown field type '%1' of field '%2'").arg(f.type, f.name));
        }
        TOxalField *field = dataSet.addField(def);
        if (!field) {
            const QString why = dataSet.lastError();
            dataSet.clearFields();
            return report(error, why);
        }
        field->setTableName(f.table);
        field->setOrigin(f.origin);
    }
    dataSet.open();
    return Oxal_AppendImageRows(dataSet, image, error);
}

bool Oxal_AppendImageRows(TOxalDataSet &dataSet, const TOxalTableImage &image, QString *error)
{
    if (!dataSet.appendStoredRows(image.rows, targetFieldsOf(dataSet, image)))
        return report(error, dataSet.lastError());
    return true;
}

TOxalTableImage Oxal_DataSetToImage(const TOxalDataSet &dataSet)
{
    TOxalTableImage image;
    QList<int> exported;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const TOxalField *f = dataSet.field(i);
        if (f->kind() != TOxalFieldKind::Data)
            continue;
        TOxalImageField imageField;
        imageField.name = f->name();
        imageField.type = Oxal_FieldTypeToImage(f->type());
        imageField.size = f->size();
        imageField.scale = f->scale();
        imageField.required = f->isRequired();
        imageField.table = f->tableName();
        imageField.origin = f->origin();
        image.fields.append(imageField);
        exported.append(i);
    }
    const int count = dataSet.recordCount();
    image.rows.reserve(count);
    for (int position = 0; position < count; ++position) {
        QList<QVariant> row;
        row.reserve(exported.size());
        for (int i : exported)
            row.append(dataSet.imageValueAt(position, i));
        image.rows.append(row);
    }
    return image;
}
