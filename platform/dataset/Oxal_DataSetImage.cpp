#include "Oxal_DataSetImage.h"

#include "Oxal_DataColumn.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_ImageBytes.h"
#include "Oxal_TableImage.h"

#include <QStringList>

#include <vector>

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

QList<int> targetFieldsOf(const TOxalDataSet &dataSet, const QList<TOxalImageField> &fields)
{
    QList<int> targets;
    targets.reserve(fields.size());
    for (const TOxalImageField &f : fields) {
        const int index = dataSet.fieldIndex(f.name);
        const bool writable = index >= 0 && dataSet.field(index)->kind() != TOxalFieldKind::Lookup;
        targets.append(writable ? index : -1);
    }
    return targets;
}

// The dataset's fields replaced by those of an image, and the dataset opened.
bool takeFields(TOxalDataSet &dataSet, const QList<TOxalImageField> &fields, QString *error)
{
    dataSet.clearFields();
    for (const TOxalImageField &f : fields) {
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
    return true;
}

} // namespace

// A streamed image written straight into the dataset's columns, each value
// assigned as appendStoredRows assigns it, without a row of QVariants.
class TOxalDataSetImageLoad::Receiver final : public TOxalImageReceiver
{
public:
    explicit Receiver(TOxalDataSet &dataSet) : m_dataSet(dataSet) {}

    bool fields(const QList<TOxalImageField> &fields, QString *error) override
    {
        if (!takeFields(m_dataSet, fields, error))
            return false;
        m_fields.clear();
        for (int field : targetFieldsOf(m_dataSet, fields))
            m_fields.push_back(field < 0 ? nullptr : m_dataSet.field(field));
        m_loading = true;
        return true;
    }
    void beginRow() override { m_slot = m_dataSet.startStoredRow(); }
    void null(int column) override
    {
        if (TOxalField *field = m_fields[std::size_t(column)])
            field->column().setNull(m_slot);
    }
    void integer(int column, qint64 value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignLargeInt(m_slot, value); });
    }
    void number(int column, double value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignNumber(m_slot, value); });
    }
    void text(int column, QString &&value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignString(m_slot, value); });
    }
    void bytes(int column, QByteArray &&value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignVariant(m_slot, QVariant(std::move(value))); });
    }
    void boolean(int column, bool value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignBoolean(m_slot, value); });
    }
    void date(int column, QDate value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignDate(m_slot, value); });
    }
    void time(int column, QTime value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignTime(m_slot, value); });
    }
    void dateTime(int column, QDate date, QTime time) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignDateTime(m_slot, date, time); });
    }
    void variant(int column, QVariant &&value) override
    {
        put(column, [&](TOxalDataColumn &cells) { return cells.assignVariant(m_slot, value); });
    }
    void endRow() override
    {
        m_dataSet.endStoredRow(m_slot);
        m_slot = -1;
    }

    // Ends the load, whatever was read; false, with the first value that did
    // not fit, when one did not.
    bool finish(QString *error)
    {
        if (m_slot >= 0) // a row cut short by a bad value: kept, as its values so far
            m_dataSet.endStoredRow(m_slot);
        if (m_loading)
            m_dataSet.finishStoredRows();
        if (m_misfit.isEmpty())
            return true;
        return report(error, QStringLiteral("a value of field '%1' does not fit its type").arg(m_misfit));
    }

private:
    template <typename Assign> void put(int column, Assign assign)
    {
        TOxalField *field = m_fields[std::size_t(column)];
        if (!field || assign(field->column()))
            return;
        field->column().setNull(m_slot);
        if (m_misfit.isEmpty())
            m_misfit = field->name();
    }

    TOxalDataSet &m_dataSet;
    std::vector<TOxalField *> m_fields; // of each image column; nullptr when skipped
    QString m_misfit;
    int m_slot = -1;
    bool m_loading = false;
};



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
    return takeFields(dataSet, image.fields, error) && Oxal_AppendImageRows(dataSet, image, error);
}

TOxalDataSetImageLoad::TOxalDataSetImageLoad(TOxalDataSet &dataSet)
    : m_dataSet(dataSet)
    , m_receiver(std::make_unique<Receiver>(dataSet))
{
}

TOxalDataSetImageLoad::~TOxalDataSetImageLoad()
{
    if (!m_ended)
        abandon();
}

TOxalImageReceiver &TOxalDataSetImageLoad::receiver()
{
    return *m_receiver;
}

bool TOxalDataSetImageLoad::finish(QString *error)
{
    m_ended = true;
    return m_receiver->finish(error);
}

void TOxalDataSetImageLoad::abandon()
{
    m_ended = true;
    m_receiver->finish(nullptr);
    m_dataSet.close(); // nothing of a broken image is kept
}

bool Oxal_LoadDataSetFromBytes(TOxalDataSet &dataSet, QByteArrayView image, QString *error)
{
    TOxalDataSetImageLoad load(dataSet);
    if (!Oxal_ReadTableImageBytes(image, load.receiver(), error)) {
        load.abandon();
        return false;
    }
    return load.finish(error);
}

bool Oxal_AppendImageRows(TOxalDataSet &dataSet, const TOxalTableImage &image, QString *error)
{
    if (!dataSet.appendStoredRows(image.rows, targetFieldsOf(dataSet, image.fields)))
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
