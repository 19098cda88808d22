/*
 * Wraps a real database transaction and keeps its settings, so that they outlive the real one and
 * can be applied again to the next. Setting a connection registers this object with it, makes or
 * rebinds the real transaction and hands the connection on to the dependent queries. Starting and
 * ending then go through the real transaction, with optional events before a start and after a
 * successful end. Several setters switch an active transaction off first, which commits it.
 */
#include "Oxal_Transaction.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbCurrentStep.h"
#include "Oxal_DbObject.h"
#include "Oxal_DbRealConn.h"
#include "Oxal_DbRealTrans.h"

#include <Oxal_FbError.h>

namespace {

// Every wrapped transaction of the program gets a number of its own.
int transactionRealTransCounter = 0;

} // namespace

TOxalTransaction::TOxalTransaction(QObject *owner) : QObject(owner) {}

// Neither the connection nor a query keeps a reference to a destroyed transaction.
TOxalTransaction::~TOxalTransaction()
{
    OxalDb_Guarded(QStringLiteral("TOxalTransaction.destroy"), [this] {
        freeRealTrans();
        if (FConnection)
            FConnection->RemTransFromConnection(FConnection->FindTransaction(this));
        for (TOxalDbObject *query : FDepended.objects())
            query->TransactionFreed(this);
        FDepended.clear();
    });
}

void TOxalTransaction::freeRealTrans()
{
    FRealTrans.reset();
}

void TOxalTransaction::setConnection(TOxalDbConnection *connection)
{
    OxalDb_Guarded(QStringLiteral("TOxalTransaction.Set_Connection"), [&] {
        if (connection == FConnection)
            return;
        setActive(false);
        if (FConnection)
            FConnection->RemTransFromConnection(FConnection->FindTransaction(this));
        if (!connection) {
            freeRealTrans();
            FConnection = nullptr;
            return;
        }
        connection->AddTransToConnection(this);
        // A real transaction is kept when the new connection uses the same library; otherwise it
        // is dropped and makeRealTrans starts afresh.
        if (FRealTrans && FUsedLib != connection->UsedLib())
            freeRealTrans();
        if (FRealTrans)
            bindRealTrans(connection);
        else
            makeRealTrans(connection);
        for (TOxalDbObject *query : FDepended.objects())
            query->SetConnection(connection);
    });
}

// A connection of a library without transactions still counts as this
// transaction's connection, so that the transaction leaves its list when
// destroyed.
void TOxalTransaction::makeRealTrans(TOxalDbConnection *connection)
{
    if (!connection) {
        OxalDb_ShowMessage(QStringLiteral("Asked create FRealTrans in Nil Connection!"));
        return;
    }
    if (!FRealTrans) {
        // With the counter at 2, an object named Main gets the real name Main_Uni_3. The counter
        // also advances when the library gets no real transaction.
        ++transactionRealTransCounter;
        if (connection->UsedLib() == UniDAC)
            FRealTrans = std::make_unique<TOxalDbRealTrans>(
                objectName() + QStringLiteral("_Uni_%1").arg(transactionRealTransCounter));
        if (FRealTrans)
            applyIsolation();
    }
    // The library is remembered so that setConnection and setActive can notice when it no longer
    // matches the connection's.
    FUsedLib = connection->UsedLib();
    FConnection = connection;
    if (FRealTrans)
        bindRealTrans(connection);
}

void TOxalTransaction::bindRealTrans(TOxalDbConnection *connection)
{
    if (!FRealTrans) {
        OxalDb_ShowMessage(QStringLiteral("Redirect Nil FRealTrans!"));
        return;
    }
    FConnection = connection;
    FRealTrans->setCloseAction(FDefaultCloseAction);
    FRealTrans->setReadOnly(FReadOnly);
    applyIsolation();
}

// The level is set on a transaction that is not running, so an active one is committed first.
void TOxalTransaction::applyIsolation()
{
    setActive(false);
    if (FRealTrans)
        FRealTrans->setIsolation(FISolationLevel);
}

void TOxalTransaction::setIsolationLevel(TOxalIsolationlevel level)
{
    const bool unchanged = level == FISolationLevel;
    FISolationLevel = level;
    // An active transaction whose level stays the same is left alone, since applying it would
    // commit the open work.
    if (FRealTrans && !(Active() && unchanged))
        applyIsolation();
}

void TOxalTransaction::setReadOnly(bool readOnly)
{
    if (readOnly == FReadOnly)
        return;
    // Kept even without a real transaction; bindRealTrans passes it on later.
    FReadOnly = readOnly;
    if (!FRealTrans)
        return;
    setActive(false);
    FRealTrans->setReadOnly(readOnly);
}

void TOxalTransaction::setDefaultCloseAction(TOxalTransactionAction action)
{
    // Unlike the isolation level and read-only, this is passed on without ending an active
    // transaction.
    FDefaultCloseAction = action;
    if (FRealTrans)
        FRealTrans->setCloseAction(action);
}

bool TOxalTransaction::Active() const
{
    return FRealTrans && FRealTrans->isActive();
}

// Switching off means Commit, not RollBack. Asking for the state it already has, or asking without
// a connection, does nothing.
void TOxalTransaction::setActive(bool active)
{
    if (!FConnection || active == Active())
        return;
    if (FConnection->UsedLib() != FUsedLib) {
        freeRealTrans();
        makeRealTrans(FConnection);
    }
    if (active) {
        StartTransaction();
        return;
    }
    Commit();
}

void TOxalTransaction::StartTransaction()
{
    if (Active()) {
        OxalDb_ShowMessage(QStringLiteral("ENERGH!"));
        return;
    }
    if (!hasRealTrans())
        return;
    // The connection is opened on demand, because the start below needs its attachment.
    // OnBeforeStart therefore runs with the connection already set up.
    if (!FConnection->Connected()) {
        FConnection->Apply_Parameters();
        FConnection->setConnected(true);
    }
    if (OnBeforeStart)
        OnBeforeStart(this);
    FRealTrans->start(FConnection->RealConn()->attachment());
}

// Start, commit and rollback all ask here first; without a real transaction or connection the user
// sees a message and the caller returns without throwing.
bool TOxalTransaction::hasRealTrans() const
{
    if (FRealTrans && FConnection && FConnection->RealConn())
        return true;
    OxalDb_ShowMessage(QStringLiteral("Uncreated transaction cannot start!"));
    return false;
}

void TOxalTransaction::Commit()
{
    finish(&TOxalDbRealTrans::commit, OnAfterCommit);
}

void TOxalTransaction::RollBack()
{
    finish(&TOxalDbRealTrans::rollback, OnAfterRollBack);
}

// The member pointer selects commit or rollback. If that call throws, the event is not fired.
void TOxalTransaction::finish(void (TOxalDbRealTrans::*end)(), const Event &after)
{
    if (!hasRealTrans())
        return;
    (FRealTrans.get()->*end)();
    if (after)
        after(this);
}

// Only an EOxalFbError becomes false; other exceptions pass through. The error text is stored
// before the rollback, so it is kept even if RollBack throws, and a later successful commit clears
// it.
bool TOxalTransaction::CommitOk()
{
    try {
        Commit();
    } catch (const EOxalFbError &error) {
        FCommitErrDescr = error.message();
        RollBack();
        return false;
    }
    FCommitErrDescr.clear();
    return true;
}

bool TOxalTransaction::InTransaction() const
{
    return Active();
}

// Gives -1 for a query that is already listed, so adding it twice leaves one entry.
int TOxalTransaction::AddDependedToTrans(TOxalDbObject *query)
{
    return FindDependedFromTrans(query) >= 0 ? -1 : FDepended.add(query);
}

int TOxalTransaction::FindDependedFromTrans(TOxalDbObject *query)
{
    const QString label = QStringLiteral("TOxalTransaction.FindDependedFromTrans.");
    if (!query)
        OxalDb_ShowMessage(QStringLiteral("TR is Nil"));
    int index = -1;
    OxalDb_Guarded(label, [&] { index = FDepended.find(query); },
                   [&](const QString &message) { return label + u'.' + objectName() + u'\r' + message; });
    return index;
}

void TOxalTransaction::RemDependedFromTrans(int index)
{
    OxalDb_Guarded(QStringLiteral("TOxalTransaction.RemDependedFromTrans"), [&] { FDepended.take(index); });
}

void TOxalTransaction::RemAllDependedFromTrans()
{
    OxalDb_Guarded(QStringLiteral("TOxalTransaction.RemAllDependedFromTrans"), [&] { FDepended.clear(); });
}

QString TOxalTransaction::TransInfo() const
{
    // With two dependent queries on UniDAC the text starts with UNIDAC, goes on with the
    // connection's info and ends with " (UniDAC Tr){2}".
    QString info = FUsedLib == Ibx ? QStringLiteral("IBX")
                   : FUsedLib == UniDAC ? QStringLiteral("UNIDAC") : QStringLiteral("NONE");
    info += TOxalDbConnection::InfoOf(FConnection);
    info += FRealTrans ? QStringLiteral(" (UniDAC Tr)") : QStringLiteral(" (Nil Tr)");
    return info + QStringLiteral("{%1}").arg(DependedCount());
}
