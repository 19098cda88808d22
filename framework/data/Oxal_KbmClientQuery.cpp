/*
 * Implements a dataset that is filled from the application server and sends its edits back as a
 * delta. OxalOpen streams a reply into the columns, while LoadImage and LoadImageFromBytes take an
 * image that has already arrived; all of them leave an empty change log, so that later edits alone
 * count as changes. The SetOrigins methods differ only in the test they hand to SetOriginsWhere.
 * WriteDelta reads the origins and the change log, so origins must be set after opening and before
 * a write-back that goes by origin.
 */
#include "Oxal_KbmClientQuery.h"

#include "Oxal_ClientKbm_DM.h"
#include "Oxal_ServerError.h"

#include <Oxal_DataSetImage.h>
#include <Oxal_DateTime.h>
#include <Oxal_ErrorOut.h>
#include <Oxal_Field.h>
#include <Oxal_ImagesFeed.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

#include <QCborStreamWriter>
#include <QElapsedTimer>

namespace {

QList<int> dataFieldIndexes(const TOxalDataSet &dataSet)
{
    QList<int> indexes;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (dataSet.field(i)->kind() == TOxalFieldKind::Data)
            indexes.append(i);
    return indexes;
}

// Copies the required flag and origin as they stand now, so calls to SetAllFieldsAsNoRequired or
// SetOrigins made before WriteDelta show up in the delta.
TOxalImageField imageField(const TOxalField &field)
{
    TOxalImageField result;
    result.name = field.name();
    result.type = Oxal_FieldTypeToImage(field.type());
    result.size = field.size();
    result.scale = field.scale();
    result.required = field.isRequired();
    result.table = field.tableName();
    result.origin = field.origin();
    return result;
}

} // namespace

TOxalKbmClientQuery::TOxalKbmClientQuery(QObject *parent)
    : TOxalDataSet(parent)
{
}

TOxalKbmClientQuery::~TOxalKbmClientQuery() = default;

void TOxalKbmClientQuery::OxalOpen()
{
    if (!m_client)
        throw EOxalServerError(QStringLiteral("%1 is not bound to a data module").arg(objectName()));
    close();
    QElapsedTimer timer;
    timer.start();
    // The rows go into the dataset's columns as the reply's pieces arrive,
    // while the server still reads the rest.
    TOxalDataSetImageLoad load(*this);
    // Only the first image of the reply has a receiver; for any later index the feed is given
    // null. The feed refers to `load`, which is declared first and therefore outlives it.
    TOxalImagesFeed feed([&load](int index) { return index == 0 ? &load.receiver() : nullptr; });
    QString error;
    const TOxalReply reply = m_client->RequestInPieces(m_service, OxalFunction::QueryOpen,
                                                       {SqlText(), Oxal_ParamsToCbor(m_params)},
                                                       [&](const QByteArray &piece) { return feed.add(piece, &error); });
    // An error from the feed takes precedence: when a piece could not be read, that reason is
    // reported further down instead of the reply's own error.
    if (reply.isError() && error.isEmpty())
        throw EOxalServerError(reply.error);
    // finish runs only if no piece failed. A reply that ends properly but holds no image is an
    // error too, not an empty result.
    if (error.isEmpty() && feed.finish(&error) && feed.imageCount() == 0)
        error = QStringLiteral("reply carries no table image");
    if (!error.isEmpty()) {
        load.abandon();
        throw EOxalServerError(QStringLiteral("%1: %2").arg(objectName(), error));
    }
    const bool loaded = load.finish(&error);
    clearChangeLog();
    // Milliseconds become a fraction of a day: 4320 ms / 86400000 = 0.00005.
    m_duration = double(timer.elapsed()) / Oxal_MSecsPerDay;
    if (!loaded)
        throw EOxalServerError(QStringLiteral("%1: %2").arg(objectName(), error));
}

qint64 TOxalKbmClientQuery::ExecSQL()
{
    if (!m_client)
        throw EOxalServerError(QStringLiteral("%1 is not bound to a data module").arg(objectName()));
    // Uses the same service, text and parameters as OxalOpen, but the rows already in the dataset
    // are not touched.
    const TOxalReply reply = m_client->Request(m_service, OxalFunction::QueryExecute,
                                               {SqlText(), Oxal_ParamsToCbor(m_params)});
    if (reply.isError())
        throw EOxalServerError(reply.error);
    return reply.value.toInteger();
}

void TOxalKbmClientQuery::SetAllFieldsAsNoRequired()
{
    for (int i = 0; i < fieldCount(); ++i)
        field(i)->setRequired(false);
}

void TOxalKbmClientQuery::SetOrigins(const QString &TblName, const TOxalArrayOfString &ExclFlds)
{
    SetOriginsWhere(defaultTable(TblName), [&](const QString &name) { return !ExclFlds.contains(name); });
}

void TOxalKbmClientQuery::SetOrigins_ByPrefix(const QString &TblName, const QString &WantedPrefix)
{
    const QString prefix = WantedPrefix.toUpper();
    // Both sides are upper-cased, so the prefix matches in any case; an empty prefix matches every
    // name.
    SetOriginsWhere(defaultTable(TblName), [&](const QString &name) { return name.toUpper().startsWith(prefix); });
}

void TOxalKbmClientQuery::SetOrigins_ByPrefixPlus(const QString &TblName, const QString &WantedPrefix,
                                                  const TOxalArrayOfString &ExclFlds)
{
    const QString prefix = WantedPrefix.toUpper();
    SetOriginsWhere(defaultTable(TblName), [&](const QString &name) {
        return name.toUpper().startsWith(prefix) && !ExclFlds.contains(name);
    });
}

void TOxalKbmClientQuery::SetOrigins_ByPrefix_Complex(const QString &TblName, const QString &WantedPrefix,
                                                      const TOxalArrayOfString &ExclFlds,
                                                      const TOxalArrayOfString &MoreFlds)
{
    const QString prefix = WantedPrefix.toUpper();
    SetOriginsWhere(TblName.toUpper(), [&](const QString &name) {
        // A name with the prefix is decided here, so an exclusion wins over MoreFlds: with prefix
        // "CU_", a CU_NAME found in both lists gets no origin.
        if (name.toUpper().startsWith(prefix))
            return !ExclFlds.contains(name);
        return MoreFlds.contains(name, Qt::CaseInsensitive);
    });
}

void TOxalKbmClientQuery::SetOriginsWhere(const QString &table, const std::function<bool(const QString &)> &wanted)
{
    if (!isActive())
        return;
    for (int i : dataFieldIndexes(*this)) {
        TOxalField &f = *field(i);
        // Table "ORDERS" and field "ID" give "ORDERS.ID". A field that is not wanted loses the
        // origin it had, so a second call replaces the first one's choice and does not add to it.
        f.setOrigin(wanted(f.name()) ? table + QLatin1Char('.') + f.name() : QString());
    }
}

void TOxalKbmClientQuery::LoadImage(const TOxalTableImage &image, double duration)
{
    QString error;
    if (!Oxal_LoadDataSetFromImage(*this, image, &error))
        throw EOxalServerError(QStringLiteral("%1: %2").arg(objectName(), error));
    clearChangeLog();
    m_duration = duration;
}

bool TOxalKbmClientQuery::LoadImageFromBytes(QByteArrayView image, double duration, QString *error)
{
    const bool loaded = Oxal_LoadDataSetFromBytes(*this, image, error);
    if (!loaded && error)
        *error = QStringLiteral("%1: %2").arg(objectName(), *error);
    // The log is cleared and the duration stored even after a failed load, so the caller has to go
    // by the result.
    clearChangeLog();
    m_duration = duration;
    return loaded;
}

void TOxalKbmClientQuery::WriteDelta(QCborStreamWriter &writer, bool OnlyWithOrigin) const
{
    TOxalResolveDelta delta;
    delta.name = objectName();
    delta.table = m_tableName;
    // "ID; LINE" becomes the two keys "ID" and "LINE"; the loop below removes the blanks around
    // each name.
    delta.keyFields = m_keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &key : delta.keyFields)
        key = key.trimmed();
    if (m_operation == TTransactionOperation::Execute) {
        delta.executeSql = SqlText();
        delta.executeParameters = m_params;
    }
    // A closed query has no rows to send, so the delta goes out with just its names and, for
    // Execute, the statement and parameters.
    if (!isActive())
        return delta.write(writer);
    QList<int> indexes = dataFieldIndexes(*this);
    if (OnlyWithOrigin)
        indexes.removeIf([this](int index) { return field(index)->origin().isEmpty(); });
    for (int index : indexes)
        delta.after.fields.append(imageField(*field(index)));
    // Both row images share one field list, and the cells below are written in the order of
    // `indexes`, so the lists must stay in step.
    delta.before.fields = delta.after.fields;
    const QList<TOxalChangeSlots> changes = changeSlots();
    for (const TOxalChangeSlots &change : changes)
        delta.kinds.append(int(change.kind));
    // A deleted row goes as it was read; an inserted one has no row before.
    delta.write(writer, [&](QCborStreamWriter &out, qsizetype at, bool before) {
        const TOxalChangeSlots &change = changes.at(at);
        // An edited row with originalSlot 3 and slot 8 sends slot 3 as its before row and slot 8
        // as its after row. A deleted row takes originalSlot for both.
        const int slot = change.kind == TOxalChangeKind::Deleted || before ? change.originalSlot : change.slot;
        out.startArray(quint64(indexes.size()));
        for (int index : indexes) {
            // A row without a slot still writes one null per field, because the array was opened
            // with a fixed length that must be met.
            if (slot < 0)
                out.appendNull();
            else
                field(index)->column().writeImageValue(out, slot);
        }
        out.endArray();
    });
}

QString TOxalKbmClientQuery::defaultTable(const QString &table) const
{
    return (table.isEmpty() ? m_tableName : table).toUpper();
}
