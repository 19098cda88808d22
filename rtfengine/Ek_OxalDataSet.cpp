/*
 * Presents a dataset of the dataset layer through the engine's EkDataSet interface. The
 * constructor wraps the source's fields once, in source order, and navigation is forwarded, so the
 * adapter keeps no cursor of its own: after a move, the same field objects read the new row. Field
 * texts are formatted with the shared settings, while the typed reads pass values through almost
 * unchanged. Dataset, fields and settings are held by reference and must outlive the adapter.
 */
#include "Ek_OxalDataSet.h"

#include "Ek_FormatSettings.h"
#include "Ek_ValueText.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

namespace {

EkFieldKind kindOf(TOxalFieldType type)
{
    // There is no default label; a type without a case leaves the switch and becomes Other, whose
    // text is the source's own string.
    switch (type) {
    case TOxalFieldType::SmallInt: return EkFieldKind::SmallInt;
    case TOxalFieldType::Integer: return EkFieldKind::Integer;
    case TOxalFieldType::LargeInt: return EkFieldKind::LargeInt;
    case TOxalFieldType::Float: return EkFieldKind::Float;
    case TOxalFieldType::Decimal: return EkFieldKind::Bcd;
    case TOxalFieldType::String: return EkFieldKind::String;
    case TOxalFieldType::WideString: return EkFieldKind::WideString;
    case TOxalFieldType::FixedChar: return EkFieldKind::FixedString;
    case TOxalFieldType::Memo: return EkFieldKind::Memo;
    case TOxalFieldType::Blob: return EkFieldKind::Blob;
    case TOxalFieldType::Date: return EkFieldKind::Date;
    case TOxalFieldType::Time: return EkFieldKind::Time;
    case TOxalFieldType::DateTime: return EkFieldKind::DateTime;
    case TOxalFieldType::Boolean: return EkFieldKind::Boolean;
    }
    return EkFieldKind::Other;
}

// A field read at its dataset's current row; texts in the user's locale, as
// a document shows them.
class OxalField : public EkField {
public:
    // The kind is worked out once here and steers both asString and asDateTime, so a later change
    // of the source field's type would not be noticed.
    OxalField(EkOxalDataSet &owner, TOxalField &field) : m_owner(owner), m_field(field), m_kind(kindOf(field.type())) {}

    EkDataSet *dataSet() const override { return &m_owner; }
    QString name() const override { return m_field.name(); }
    EkFieldKind kind() const override { return m_kind; }
    bool isNull() const override { return m_field.isNull(); }
    QString asString() const override
    {
        // Null is settled before any typed read, so an empty field prints as nothing instead of as
        // a formatted number or date.
        if (m_field.isNull())
            return QString();
        const EkFormatSettings &settings = m_owner.settings();
        switch (m_kind) {
        case EkFieldKind::Float:
        case EkFieldKind::Bcd: {
            // A Float is formatted from its double, but a Bcd starts from the source's text, which
            // avoids a detour through binary rounding. Only its point is then exchanged: with a
            // comma as separator, 12.50 becomes 12,50 and keeps its trailing zero.
            QString text = m_kind == EkFieldKind::Float ? settings.generalFloatText(m_field.asFloat()) : m_field.asString();
            if (m_kind == EkFieldKind::Bcd)
                text.replace(QLatin1Char('.'), settings.decimalSeparator);
            return text;
        }
        case EkFieldKind::Date: return settings.dateText(m_field.asDate());
        case EkFieldKind::Time: return settings.timeText(m_field.asTime());
        case EkFieldKind::DateTime: {
            const QDateTime value = m_field.asDateTime();
            // Both parts are written even at midnight, joined by one space.
            return settings.dateText(value.date()) + QLatin1Char(' ') + settings.timeText(value.time());
        }
        case EkFieldKind::String:
        case EkFieldKind::WideString:
        case EkFieldKind::FixedString:
        case EkFieldKind::Memo: return EkValueText::withCarriageReturns(m_field.asString());
        // Integers, booleans, blobs and Other take the source's text as it is, without line-break
        // handling.
        default: return m_field.asString();
        }
    }
    double asFloat() const override { return m_field.asFloat(); }
    // Read at 64 bits for each integer kind, so LargeInt values are not cut down.
    qint64 asInteger() const override { return m_field.asLargeInt(); }
    bool asBoolean() const override { return m_field.asBoolean(); }
    QDateTime asDateTime() const override
    {
        // A date without a time is placed at midnight of that day.
        if (m_kind == EkFieldKind::Date)
            return QDateTime(m_field.asDate(), QTime(0, 0));
        // 30 December 1899 is day zero of the Delphi and OLE date count, so a time alone has no
        // day part: 06:00 corresponds to 0.25 there.
        if (m_kind == EkFieldKind::Time)
            return QDateTime(QDate(1899, 12, 30), m_field.asTime());
        return m_field.asDateTime();
    }
    QByteArray asBytes() const override { return m_field.asBytes(); }

private:
    EkOxalDataSet &m_owner;
    TOxalField &m_field;
    EkFieldKind m_kind;
};

} // namespace

EkOxalDataSet::EkOxalDataSet(TOxalDataSet &dataSet, const EkFormatSettings &settings)
    : m_dataSet(dataSet), m_settings(settings)
{
    // The field list is a snapshot: fields added to the source later do not appear, and those
    // wrapped here must stay alive as long as this object.
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        m_fields.push_back(std::make_unique<OxalField>(*this, *dataSet.field(i)));
}

EkOxalDataSet::~EkOxalDataSet() = default;

QString EkOxalDataSet::name() const { return m_dataSet.objectName(); }
int EkOxalDataSet::fieldCount() const { return int(m_fields.size()); }
// The adapter keeps ownership of the returned field. A bad index throws std::out_of_range; a
// negative one does too, since the cast turns it into a huge number.
EkField *EkOxalDataSet::field(int index) { return m_fields.at(size_t(index)).get(); }
void EkOxalDataSet::first() { m_dataSet.first(); }
void EkOxalDataSet::next() { m_dataSet.next(); }
void EkOxalDataSet::prior() { m_dataSet.prior(); }
void EkOxalDataSet::last() { m_dataSet.last(); }
bool EkOxalDataSet::eof() const { return m_dataSet.eof(); }
bool EkOxalDataSet::bof() const { return m_dataSet.bof(); }
int EkOxalDataSet::recordIndex() const { return m_dataSet.position(); }
void EkOxalDataSet::gotoRecordIndex(int index) { m_dataSet.setPosition(index); }
bool EkOxalDataSet::controlsDisabled() const { return m_dataSet.controlsDisabled(); }
void EkOxalDataSet::disableControls() { m_dataSet.disableControls(); }
void EkOxalDataSet::enableControls() { m_dataSet.enableControls(); }
