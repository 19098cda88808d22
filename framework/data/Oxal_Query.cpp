/*
 * Runs SQL statements through a wrapped query, FRealQuery, which SetConnection makes for a
 * connection of the UniDAC library. Text, flags and handlers are also kept in the object itself,
 * so they can be set earlier and still reach the wrapped query. Open and ExecSQL pass readyToRun,
 * which connects on demand, and then run on the connection's attachment, using the transaction's
 * own wrapped transaction only when FTransactionHanded is set. Without a wrapped query many calls
 * do nothing or answer null, 0 or false.
 */
#include "Oxal_Query.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbCurrentStep.h"
#include "Oxal_DbRealConn.h"
#include "Oxal_DbRealQuery.h"
#include "Oxal_SqlCursor.h"
#include "Oxal_Transaction.h"

#include <Oxal_FbError.h>
#include <Oxal_Field.h>

namespace {

// Captures the handler member by reference, so the wrapper sees whatever the member holds when the
// event is raised. The member must therefore outlive the dataset, which it does because the query
// owns the wrapped query and frees it in its destructor.
TOxalDataSet::Event queryForwardEvent(const TOxalDataSet::Event &handler)
{
    return [&handler](TOxalDataSet &dataSet) {
        if (handler)
            handler(dataSet);
    };
}

// An unset guard answers true, so without a handler the step goes ahead.
TOxalDataSet::Guard queryForwardGuard(const TOxalDataSet::Guard &handler)
{
    return [&handler](TOxalDataSet &dataSet) { return !handler || handler(dataSet); };
}

void queryRaise(const TOxalDataSet::Event &handler, TOxalDataSet &dataSet)
{
    if (handler)
        handler(dataSet);
}

} // namespace

TOxalQuery::TOxalQuery(QObject *owner) : TOxalDbObject(owner) {}

// Neither the transaction nor the connection keeps a reference to a destroyed query.
TOxalQuery::~TOxalQuery()
{
    if (FTransaction)
        FTransaction->RemDependedFromTrans(FTransaction->FindDependedFromTrans(this));
    freeRealQuery();
}

// Close runs while the old wrapped query still exists, so the close events are raised before it is
// freed. A connection of the same library keeps the wrapped query; null or another library frees
// it. Null also drops the transaction first.
void TOxalQuery::SetConnection(TOxalDbConnection *connection)
{
    const QString label = QStringLiteral("TOxalQuery.Set_Connection");
    OxalDb_Guarded(label, [&] {
        if (!connection)
            SetTransaction(nullptr);
        if (connection == FConnection)
            return;
        Close();
        if (!connection || connection->UsedLib() != FUsedLib)
            freeRealQuery();
        FConnection = connection;
        if (!connection)
            return;
        FUsedLib = connection->UsedLib();
        if (FUsedLib == UniDAC)
            makeRealQuery();
        passSql();
    }, [&](const QString &message) { return label + u'\r' + message; });
}

void TOxalQuery::makeRealQuery()
{
    if (!FRealQuery) {
        FRealQuery = std::make_unique<TOxalDbRealQuery>(objectName() + QStringLiteral("_Uni"));
        FRealQuery->setParamCheck(FParamCheck);
        FRealQuery->dataSet().setReadOnly(FReadOnly);
        placeEvents();
    }
    FRealQuery->addProviderOption(QStringLiteral("Interbase.FetchAll=True"));
}

void TOxalQuery::freeRealQuery()
{
    const QString label = QStringLiteral("Free_PreExisting_RealQuery");
    OxalDb_Guarded(label, [&] {
        FRealQuery.reset();
        FTransactionHanded = false;
        FUsedLib = UnDefined;
    }, [&](const QString &message) { return label + u'\r' + message; });
}

// The open, close and refresh handlers are not placed here, since openRows, Close and Refresh
// raise them directly.
void TOxalQuery::placeEvents()
{
    TOxalDataSet &dataSet = FRealQuery->dataSet();
    dataSet.beforeInsert = queryForwardGuard(BeforeInsert);
    dataSet.beforeEdit = queryForwardGuard(BeforeEdit);
    dataSet.beforePost = queryForwardGuard(BeforePost);
    dataSet.beforeCancel = queryForwardGuard(BeforeCancel);
    dataSet.beforeDelete = queryForwardGuard(BeforeDelete);
    dataSet.afterInsert = queryForwardEvent(AfterInsert);
    dataSet.afterEdit = queryForwardEvent(AfterEdit);
    dataSet.afterPost = queryForwardEvent(AfterPost);
    dataSet.afterCancel = queryForwardEvent(AfterCancel);
    dataSet.afterDelete = queryForwardEvent(AfterDelete);
    dataSet.afterScroll = queryForwardEvent(AfterScroll);
    dataSet.onCalcFields = queryForwardEvent(OnCalcFields);
    dataSet.onNewRecord = queryForwardEvent(OnNewRecord);
    // Without OnFilterRecord every row passes, even with filtering switched on.
    dataSet.setFilter([this](const TOxalDataSet &rows) { return !OnFilterRecord || OnFilterRecord(rows); });
    dataSet.setFiltered(FFiltered);
}

void TOxalQuery::passSql()
{
    if (FRealQuery)
        FRealQuery->setSql(FSQL.join(u'\n'));
}

// Extends the shared progress text that SetTransaction returns as its error message, so a failure
// shows the last step reached. For a query named Q1 the first two tags add ".Q1.001.Q1.002".
void TOxalQuery::checkpoint(const char *tag)
{
    OxalDb_CurrentStep += u'.' + objectName() + QLatin1StringView(tag);
}

// The transaction's own wrapped transaction reaches the statements only
// when the query already had a connection of the transaction's library.
void TOxalQuery::SetTransaction(TOxalTransaction *transaction)
{
    OxalDb_Guarded(QStringLiteral("TOxalQuery.Set_OxalTrans"), [&] {
        // Setting the same transaction again only closes the rows; the connection and the
        // dependent entry stay.
        if (transaction == FTransaction) {
            if (transaction)
                setActive(false);
            return;
        }
        checkpoint(".001");
        if (FTransaction)
            FTransaction->RemDependedFromTrans(FTransaction->FindDependedFromTrans(this));
        checkpoint(".002");
        if (!transaction) {
            setActive(false);
            FTransactionHanded = false;
            FTransaction = nullptr;
            return;
        }
        checkpoint(".002.b");
        setActive(false);
        // Compared before SetConnection, so FUsedLib still describes the connection held until
        // now. If SetConnection then frees the wrapped query, the flag is cleared with it.
        if (transaction->UsedLib() == FUsedLib) {
            checkpoint(".002.c.bef");
            FTransactionHanded = FRealQuery && FUsedLib == UniDAC && transaction->RealTrans();
            checkpoint(".002.c.after");
        }
        checkpoint(".002.d");
        SetConnection(transaction->Connection());
        checkpoint(".002.e");
        // Stored after SetConnection, because a null connection there calls
        // SetTransaction(nullptr), which would clear the pointer again.
        FTransaction = transaction;
        transaction->AddDependedToTrans(this);
    }, [](const QString &) { return OxalDb_CurrentStep; });
}

// Forgets the pointer without touching the transaction itself, unlike SetTransaction(nullptr),
// which also closes the rows and removes the dependent entry. A transaction other than the current
// one is ignored.
void TOxalQuery::TransactionFreed(TOxalTransaction *transaction)
{
    if (transaction != FTransaction)
        return;
    FTransaction = nullptr;
    FTransactionHanded = false;
}

// Compares the joined text, so a different split into lines is no change: one line holding A, a
// newline and B equals the two lines A and B. Unchanged text leaves the rows open.
void TOxalQuery::setSQL(const QStringList &lines)
{
    if (lines.join(u'\n') == FSQL.join(u'\n'))
        return;
    Close();
    FSQL = lines;
    passSql();
}

QList<TOxalDbParam> TOxalQuery::Params() const
{
    return FRealQuery ? FRealQuery->params() : QList<TOxalDbParam>();
}

// Names the statement lacks are skipped, whereas ParamByName throws for them. Own parameters not
// in the list keep their values.
void TOxalQuery::setParams(const QList<TOxalDbParam> &params)
{
    if (!FRealQuery)
        return;
    for (const TOxalDbParam &given : params)
        if (TOxalDbParam *own = FRealQuery->findParam(given.Name()))
            own->setValue(given.Value());
}

TOxalDbParam *TOxalQuery::ParamByName(const QString &name)
{
    if (!FRealQuery)
        return nullptr;
    if (TOxalDbParam *param = FRealQuery->findParam(name))
        return param;
    throw EOxalFbError(QStringLiteral("Parameter '%1' not found").arg(name));
}

int TOxalQuery::ParamCount() const
{
    return FRealQuery ? int(FRealQuery->params().size()) : 0;
}

bool TOxalQuery::Active() const
{
    return FRealQuery && FRealQuery->dataSet().isActive();
}

// Reports the first missing piece with a message and answers false. Callers rely on true meaning
// that FRealQuery, FConnection and its RealConn can be dereferenced.
bool TOxalQuery::readyToRun()
{
    if (!FRealQuery) {
        OxalDb_ShowMessage(QStringLiteral("FRealQuery is nil!"));
        return false;
    }
    if (!FConnection) {
        OxalDb_ShowMessage(QStringLiteral("Connection is nil!"));
        return false;
    }
    if (!FConnection->RealConn()) {
        OxalDb_ShowMessage(QStringLiteral("FRealConn is nil!"));
        return false;
    }
    if (!FConnection->Connected())
        FConnection->setConnected(true);
    return true;
}

void TOxalQuery::setActive(bool active)
{
    if (!active) {
        Close();
        return;
    }
    if (!Active() && readyToRun())
        openRows();
}

// Stays silent without a wrapped query, where setActive(true) would show a message.
void TOxalQuery::Open()
{
    if (FRealQuery)
        setActive(true);
}

void TOxalQuery::openRows()
{
    TOxalDataSet &dataSet = FRealQuery->dataSet();
    queryRaise(BeforeOpen, dataSet);
    {
        // The inner block ends the cursor object before AfterOpen is raised, so the handler does
        // not run under it.
        TOxalSqlCursor cursor(FShowSQLCursor);
        TOxalDbRealTrans *transaction = FTransactionHanded && FTransaction ? FTransaction->RealTrans() : nullptr;
        FRealQuery->open(FConnection->RealConn()->attachment(), transaction);
    }
    dataSet.setReadOnly(FReadOnly);
    queryRaise(AfterOpen, dataSet);
}

// An inactive query returns at once, so the close events are not raised twice and SetConnection
// and setSQL can call this without checking.
void TOxalQuery::Close()
{
    if (!Active())
        return;
    TOxalDataSet &dataSet = FRealQuery->dataSet();
    queryRaise(BeforeClose, dataSet);
    dataSet.close();
    queryRaise(AfterClose, dataSet);
}

void TOxalQuery::ReFireSQL()
{
    Close();
    Open();
}

void TOxalQuery::execute()
{
    TOxalSqlCursor cursor(FShowSQLCursor);
    TOxalDbRealTrans *transaction = FTransactionHanded && FTransaction ? FTransaction->RealTrans() : nullptr;
    FRealQuery->execute(FConnection->RealConn()->attachment(), transaction);
}

void TOxalQuery::ExecSQL()
{
    if (FRealQuery && readyToRun())
        execute();
}

// A transaction that is already active is ended before the new one starts, so the final Commit
// covers only what begins here.
void TOxalQuery::ExecSQLTransaction()
{
    if (!FRealQuery || !FTransaction || !readyToRun())
        return;
    if (FTransaction->Active())
        FTransaction->setActive(false);
    FTransaction->StartTransaction();
    try {
        execute();
    } catch (const std::exception &) {
        if (FTransaction && FTransaction->Active())
            FTransaction->RollBack();
        throw;
    }
    FTransaction->Commit();
}

// Reopens without calling Close, so BeforeOpen and AfterOpen are raised between the refresh events
// but the close events are not. The current row is restored by position, not by key.
void TOxalQuery::Refresh()
{
    if (!Active())
        return;
    TOxalDataSet &dataSet = FRealQuery->dataSet();
    const int position = dataSet.position();
    queryRaise(BeforeRefresh, dataSet);
    openRows();
    // Clamps to the last row: position 7 with 5 rows left becomes min(7, 4) = 4, and an empty
    // result gives -1.
    dataSet.setPosition(qMin(position, dataSet.recordCount() - 1));
    queryRaise(AfterRefresh, dataSet);
}

void TOxalQuery::RefreshFiltered()
{
    if (FRealQuery)
        FRealQuery->dataSet().refreshFilter();
}

qint64 TOxalQuery::RowsAffected() const
{
    return FRealQuery ? FRealQuery->rowsAffected() : 0;
}

TOxalDataSet *TOxalQuery::DataSet() const
{
    return FRealQuery ? &FRealQuery->dataSet() : nullptr;
}

QList<TOxalField *> TOxalQuery::Fields() const
{
    QList<TOxalField *> fields;
    for (int index = 0; index < FieldCount(); ++index)
        fields.append(FRealQuery->dataSet().field(index));
    return fields;
}

TOxalField *TOxalQuery::FieldByName(const QString &name) const
{
    return FRealQuery ? &FRealQuery->dataSet().fieldByName(name) : nullptr;
}

int TOxalQuery::FieldCount() const
{
    return FRealQuery ? FRealQuery->dataSet().fieldCount() : 0;
}

int TOxalQuery::RecordCount() const
{
    return FRealQuery ? FRealQuery->dataSet().recordCount() : -1;
}

void TOxalQuery::moveOnRows(void (TOxalDataSet::*move)())
{
    if (FRealQuery)
        (FRealQuery->dataSet().*move)();
}

void TOxalQuery::First()
{
    moveOnRows(&TOxalDataSet::first);
}

void TOxalQuery::Next()
{
    moveOnRows(&TOxalDataSet::next);
}

void TOxalQuery::Prior()
{
    moveOnRows(&TOxalDataSet::prior);
}

void TOxalQuery::last()
{
    moveOnRows(&TOxalDataSet::last);
}

bool TOxalQuery::Eof() const
{
    return !FRealQuery || FRealQuery->dataSet().eof();
}

bool TOxalQuery::bof() const
{
    return !FRealQuery || FRealQuery->dataSet().bof();
}

TOxalDataSetState TOxalQuery::State() const
{
    return FRealQuery ? FRealQuery->dataSet().state() : TOxalDataSetState::Inactive;
}

// The step has already run when this is entered, as its result is the argument, so lastError
// belongs to that step. Callers test FRealQuery first, because it is dereferenced here unchecked.
bool TOxalQuery::reportRefusal(bool done, const ErrorEvent &handler)
{
    if (!done && handler)
        handler(FRealQuery->dataSet(), FRealQuery->dataSet().lastError());
    return done;
}

bool TOxalQuery::Edit()
{
    return FRealQuery && reportRefusal(FRealQuery->dataSet().edit(), OnEditError);
}

bool TOxalQuery::Post()
{
    return FRealQuery && reportRefusal(FRealQuery->dataSet().post(), OnPostError);
}

bool TOxalQuery::Append()
{
    return FRealQuery && FRealQuery->dataSet().append();
}

bool TOxalQuery::Insert()
{
    return FRealQuery && FRealQuery->dataSet().insert();
}

void TOxalQuery::Cancel()
{
    if (FRealQuery)
        FRealQuery->dataSet().cancel();
}

bool TOxalQuery::Delete()
{
    return FRealQuery && reportRefusal(FRealQuery->dataSet().deleteRecord(), OnDeleteError);
}

bool TOxalQuery::Locate(const QString &keyFields, const QVariantList &keyValues, TOxalLocateOptions options)
{
    if (!FRealQuery) {
        OxalDb_ShowMessage(QStringLiteral("Nil RealQuery in Locate Function!"));
        return false;
    }
    return FRealQuery->dataSet().locate(keyFields, keyValues, options);
}

void TOxalQuery::setFiltered(bool filtered)
{
    FFiltered = filtered;
    if (FRealQuery)
        FRealQuery->dataSet().setFiltered(filtered);
}

// The dataset's own flag counts once there is a wrapped query; FReadOnly answers until then and is
// put back on the dataset after each opening.
bool TOxalQuery::ReadOnly() const
{
    return FRealQuery ? FRealQuery->dataSet().isReadOnly() : FReadOnly;
}

void TOxalQuery::setReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    if (FRealQuery)
        FRealQuery->dataSet().setReadOnly(readOnly);
}

bool TOxalQuery::ParamCheck() const
{
    return FRealQuery ? FRealQuery->paramCheck() : FParamCheck;
}

void TOxalQuery::setParamCheck(bool check)
{
    FParamCheck = check;
    if (FRealQuery)
        FRealQuery->setParamCheck(check);
}

// Tells two nil cases apart: " (Nil FReadTr)" means no transaction is set, " (Nil Tr)" one that
// has no wrapped transaction. A UniDAC query without a transaction gives "UniDAC", the
// connection's info, then " (Nil FReadTr)".
QString TOxalQuery::Qinfo() const
{
    QString info = FUsedLib == MsAccess ? QStringLiteral("ADO_ACC")
                   : FUsedLib == UniDAC ? QStringLiteral("UniDAC") : QStringLiteral("NONE");
    info += TOxalDbConnection::InfoOf(FConnection);
    if (!FTransaction)
        return info + QStringLiteral(" (Nil FReadTr)");
    return info + (FTransaction->RealTrans() ? QStringLiteral(" (UniDAC Tr)") : QStringLiteral(" (Nil Tr)"));
}
