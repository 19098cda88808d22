/*
 * Keeps an editable copy of a SELECT's rows in the object's own memory table. Open reads through
 * FReadQuery, copies the rows here, sets up the delta table from the same dataset and then closes
 * the read query and ends its transaction, so editing holds no read transaction. The delta lasts
 * until OxalCheckPoint empties it or Close closes it. SetConnection must come before Open, which
 * otherwise does nothing.
 */
#include "Oxal_QueryUpd.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbCurrentStep.h"
#include "Oxal_KeyValuesInfo.h"
#include "Oxal_MemTableFile.h"
#include "Oxal_Query.h"
#include "Oxal_Transaction.h"

#include <Oxal_Field.h>

namespace {

QString queryUpdReadTransactionName(const QString &ownName)
{
    return ownName + QStringLiteral("_RT");
}

// Clears the flag however the leaving ends.
class TQueryUpdLeaving
{
public:
    explicit TQueryUpdLeaving(bool &flag) : m_flag(flag) { m_flag = true; }
    ~TQueryUpdLeaving() { m_flag = false; }
    TQueryUpdLeaving(const TQueryUpdLeaving &) = delete;
    TQueryUpdLeaving &operator=(const TQueryUpdLeaving &) = delete;

private:
    bool &m_flag;
};

void queryUpdClearRequired(TOxalDataSet &table)
{
    for (int index = 0; index < table.fieldCount(); ++index)
        table.field(index)->setRequired(false);
}

} // namespace

// One empty key name and one null value match what setKeyFields makes of an empty text, so the two
// lists have equal length from the start.
TOxalQueryUpd::TOxalQueryUpd(QObject *owner)
    : TOxalMemTable(owner), FReadQuery(std::make_unique<TOxalQuery>()), FOxalDelta(std::make_unique<TOxalMemTable>()),
      FTransaction(std::make_unique<TOxalTransaction>()), FUpdQuery(std::make_unique<TOxalQuery>()),
      FKeyFields_Arr{QString()}, FKeyValues_Arr{QVariant()}
{
    // The delta is the record of the changes; the table keeps none of its own.
    setLogChanges(false);
    FOxalDelta->setLogChanges(false);
    FTransaction->setObjectName(queryUpdReadTransactionName(objectName()));
    FTransaction->setReadOnly(true);
    FTransaction->setDefaultCloseAction(TaRollback);
    FTransaction->setIsolationLevel(TOxalSnapShot);
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString &name) { FTransaction->setObjectName(queryUpdReadTransactionName(name)); });
    placeDeltaKeeper();
}

TOxalQueryUpd::~TOxalQueryUpd()
{
    if (FConnection) {
        // The flag makes SetConnection return at once should the connection call it while removing
        // this query.
        TQueryUpdLeaving leaving(FLeavingConnection);
        FConnection->Rem_QueryUpd_FromConnection(FConnection->Find_QueryUpd(this));
    }
    if (FTransaction->Active())
        FTransaction->setActive(false);
    FTransaction.reset();
    FReadQuery.reset();
    FOxalDelta->close();
    FOxalDelta.reset();
    FUpdQuery.reset();
}

void TOxalQueryUpd::SetConnection(TOxalDbConnection *connection)
{
    if (FLeavingConnection)
        return;
    const QString label = QStringLiteral("TOxalQueryUpd.Set_Connection");
    OxalDb_Guarded(label, [&] {
        if (FConnection) {
            TQueryUpdLeaving leaving(FLeavingConnection);
            FConnection->Rem_QueryUpd_FromConnection(FConnection->Find_QueryUpd(this));
        }
        FConnection = connection;
        FTransaction->setConnection(connection);
        if (connection)
            connection->Add_QueryUpd_ToConnection(this);
        // The read query takes its connection from the transaction, which must therefore have been
        // given it by now.
        FReadQuery->setTransaction(FTransaction.get());
        FUpdQuery->setConnection(connection);
        setKeyFields(FKeyFields);
    }, [&](const QString &message) { return label + u'\r' + message; });
}

TOxalDbConnection *TOxalQueryUpd::Connection() const
{
    return FConnection;
}

TOxalTransaction *TOxalQueryUpd::UpdTransaction() const
{
    return FUpdTransaction;
}

// A newly set transaction also moves the write query to that transaction's connection; null leaves
// the connection as it is.
void TOxalQueryUpd::setUpdTransaction(TOxalTransaction *transaction)
{
    FUpdTransaction = transaction;
    FUpdQuery->setTransaction(transaction);
}

// Splits at ";" without trimming and keeps names and values the same length: "id;line_no" gives ID
// and LINE_NO with two null values.
void TOxalQueryUpd::setKeyFields(const QString &keyFields)
{
    FKeyFields = keyFields.toUpper();
    FKeyFields_Arr = FKeyFields.split(u';');
    FKeyValues_Arr = QVariantList(FKeyFields_Arr.size());
}

// Rows already loaded stay; the new text takes effect at the next Open.
void TOxalQueryUpd::setSQL(const QStringList &lines)
{
    FSQL = lines;
    FReadQuery->setSQL(lines);
}

void TOxalQueryUpd::setSQL_ReadOnlyFields(const QStringList &lines)
{
    FSQL_ReadOnlyFields.clear();
    for (const QString &line : lines)
        FSQL_ReadOnlyFields.append(line.toUpper());
}

void TOxalQueryUpd::setShowSQLCursor(bool show)
{
    FShowSQLCursor = show;
    FReadQuery->setShowSQLCursor(show);
    FUpdQuery->setShowSQLCursor(show);
}

void TOxalQueryUpd::setActive(bool active)
{
    if (active == FActive)
        return;
    if (active)
        Open();
    else
        Close();
}

// Without a connection there is nothing to read: the query stays closed.
void TOxalQueryUpd::Open()
{
    if (FActive || !FReadQuery->DataSet())
        return;
    FReadQuery->Close();
    // Equal text is no change for the read query, so parameter values set through ParamByName
    // survive.
    FReadQuery->setSQL(FSQL);
    FOxalDelta->close();
    FReadQuery->Open();
    // The rows and the delta's setup both come from the read query's dataset, so both steps must
    // run before it closes. A failure up to here leaves FActive false.
    OxalLoadFromDataSet(*FReadQuery->DataSet());
    FOxalDelta->OxalInitDeltaTable(*FReadQuery->DataSet());
    FActive = isActive();
    FReadQuery->Close();
    FTransaction->setActive(false);
}

// Runs its steps even when FActive is false, so it also clears up after an Open that failed
// midway. The key values become 0 here, not null as after setKeyFields.
void TOxalQueryUpd::Close()
{
    FOxalDelta->close();
    for (QVariant &value : FKeyValues_Arr)
        value = 0;
    if (FReadQuery->Active())
        FReadQuery->Close();
    if (FTransaction->Active())
        FTransaction->setActive(false);
    close();
    FActive = false;
}

TOxalDbParam *TOxalQueryUpd::ParamByName(const QString &name)
{
    return FReadQuery->ParamByName(name);
}

void TOxalQueryUpd::Remove_Required_Attr()
{
    queryUpdClearRequired(*this);
    DeltaRemove_Required_Attr();
}

void TOxalQueryUpd::DeltaRemove_Required_Attr()
{
    queryUpdClearRequired(*FOxalDelta);
}

void TOxalQueryUpd::OxalCheckPoint()
{
    if (FOxalDelta->isActive())
        FOxalDelta->emptyTable();
}

void TOxalQueryUpd::StoreToFile(const QString &fileName, const QObject *) const
{
    Oxal_StoreMemTableFile(*this, fileName);
}

// The delta is emptied after the rows are replaced, since its entries refer to the former rows.
void TOxalQueryUpd::RestoreFromFile(const QString &fileName, const QObject *)
{
    Oxal_RestoreMemTableFile(*this, fileName);
    OxalCheckPoint();
}

QString TOxalQueryUpd::KeyValues_Info() const
{
    return Oxal_KeyValuesInfo(FKeyValues_Arr);
}
