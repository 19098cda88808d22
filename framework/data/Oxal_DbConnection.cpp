/*
 * Keeps the settings of a direct SQL connection, opens and closes the wrapped Firebird connection
 * with them, and registers the transactions and queries bound to it. The setters store values on
 * this object, and Apply_Parameters hands them to the wrapped connection shortly before it opens.
 * Closing ends the running transactions first, because they live on the attachment. Taking an
 * object out of a register empties its slot and then tells it to drop its connection, so the slot
 * indexes of the others stay valid.
 */
#include "Oxal_DbConnection.h"

#include "Oxal_DbCurrentStep.h"
#include "Oxal_DbObject.h"
#include "Oxal_DbRealConn.h"
#include "Oxal_DbRealTrans.h"
#include "Oxal_Transaction.h"

namespace {

constexpr int dbConnectionDefaultPort = 3050;

QString dbConnectionLibText(TOxalDataBaseLib lib)
{
    switch (lib) {
    case MsAccess: return QStringLiteral("ADO_ACC");
    case UniDAC: return QStringLiteral("UNIDAC");
    default: return QStringLiteral("NONE");
    }
}

// The index starts at -1 and is written inside the guard, so a search that fails reads the same as
// an object that is not listed.
template <typename T>
int dbConnectionFind(const TOxalDbHoleList<T> &list, const T *object, const QString &label)
{
    int index = -1;
    OxalDb_Guarded(label, [&] { index = list.find(object); });
    return index;
}

// The slot is emptied before `detach` runs, so an object that looks itself up again while being
// let go is no longer found. An empty slot or an index out of range gives nullptr and nothing
// happens.
template <typename T, typename Detach>
void dbConnectionRemove(TOxalDbHoleList<T> &list, int index, const QString &label, Detach detach)
{
    OxalDb_Guarded(label, [&] {
        if (T *object = list.take(index))
            detach(object);
    });
}

// Removal leaves the slot count as it is, so counting up reaches each slot: with A, an empty slot
// and C, index 1 does nothing and C still goes at index 2. The final clear drops the emptied
// slots, and the next add starts at index 0 again.
template <typename T, typename RemoveSlot>
void dbConnectionRemoveAll(TOxalDbHoleList<T> &list, const QString &label, RemoveSlot removeSlot)
{
    OxalDb_Guarded(label, [&] {
        for (int index = 0; index < list.slotCount(); ++index)
            removeSlot(index);
        list.clear();
    });
}

} // namespace

TOxalDbConnection::TOxalDbConnection(QObject *owner) : QObject(owner) {}

TOxalDbConnection::~TOxalDbConnection()
{
    // Closing comes first because it needs the register still filled to find the transactions it
    // must end; only then are queries and transactions let go.
    OxalDb_Guarded(QStringLiteral("TOxalDbConnection.destroy"), [this] {
        setConnected(false);
        RemAll_QueryUpd_FromConnection();
        RemAllTransFromConnection();
        freeRealConn();
    });
}

// A connection never goes back to `UnDefined`. `MsAccess` has no engine
// here, so like `Ibx` it makes no wrapped connection.
void TOxalDbConnection::setUsedLib(TOxalDataBaseLib lib)
{
    if (lib == FUsedLib || lib == UnDefined)
        return;
    // The old wrapped connection is closed before it is freed, so that its transactions end by
    // their close action and the disconnect events still run.
    setConnected(false);
    freeRealConn();
    if (lib == UniDAC)
        FRealConn = std::make_unique<TOxalDbRealConn>(objectName() + QStringLiteral("_Uni"));
    FUsedLib = lib;
    Apply_Parameters();
}

// Closes even when the new value equals the old one: writing port 3050 twice disconnects twice if
// the connection was opened in between.
template <typename T>
void TOxalDbConnection::storeClosed(T &field, const T &value)
{
    setConnected(false);
    field = value;
}

void TOxalDbConnection::freeRealConn()
{
    OxalDb_Guarded(QStringLiteral("TOxalDbConnection.Free_PreExisting_RealConn"), [this] { FRealConn.reset(); });
}

void TOxalDbConnection::setDbFile(const QString &file)
{
    storeClosed(FDbFile, file);
}

void TOxalDbConnection::setDbPort(int port)
{
    storeClosed(FDbPort, port);
}

void TOxalDbConnection::setDbUserName(const QString &user)
{
    storeClosed(FDbUserName, user);
}

void TOxalDbConnection::setDbPassword(const QString &password)
{
    storeClosed(FDbPassword, password);
}

void TOxalDbConnection::setDbCharSet(const QString &charSet)
{
    storeClosed(FDbCharSet, charSet);
}

void TOxalDbConnection::setDbClientLib(const QString &clientLib)
{
    storeClosed(FDbClientLib, clientLib);
}

void TOxalDbConnection::setUseUnicode(bool useUnicode)
{
    storeClosed(FUseUnicode, useUnicode);
}

QString TOxalDbConnection::ServerText() const
{
    return QStringLiteral("%1/%2").arg(FDbHost).arg(FDbPort == 0 ? dbConnectionDefaultPort : FDbPort);
}

int TOxalDbConnection::Apply_Parameters()
{
    if (!FRealConn)
        return -1;
    FRealConn->setDatabase(FDbFile);
    // The test for an empty host matters: ServerText would answer "/3050" for it, and attachText
    // takes only an empty server as the embedded engine.
    FRealConn->setServer(FDbHost.isEmpty() ? QString() : ServerText());
    TOxalFbLogin login;
    // Without a user name the login keeps the user a new TOxalFbLogin starts with, while the
    // password is passed on even when empty.
    if (!FDbUserName.isEmpty())
        login.user = FDbUserName;
    login.password = FDbPassword;
    FRealConn->setLogin(login);
    return 0;
}

bool TOxalDbConnection::Connected() const
{
    return FRealConn && FRealConn->isConnected();
}

void TOxalDbConnection::setConnected(bool connected)
{
    if (connected == Connected())
        return;
    if (connected) {
        // The parameters are applied before BeforeConnect runs, so a value the handler stores
        // misses this connect unless the handler calls Apply_Parameters itself. If `open` throws,
        // AfterConnect is not called.
        if (Apply_Parameters() < 0)
            return;
        if (BeforeConnect)
            BeforeConnect(this);
        FRealConn->open();
        if (AfterConnect)
            AfterConnect(this);
        return;
    }
    if (BeforeDisconnect)
        BeforeDisconnect(this);
    // Must come before `close`, while the attachment can still take a commit or rollback.
    finishTransactionsForClose();
    FRealConn->close();
    if (AfterDisconnect)
        AfterDisconnect(this);
}

void TOxalDbConnection::finishTransactionsForClose()
{
    for (TOxalTransaction *transaction : FTransactions.objects())
        if (TOxalDbRealTrans *real = transaction->RealTrans())
            real->finishForClose();
}

QString TOxalDbConnection::DbInfo() const
{
    // One open library with one transaction and no queries reads "UNIDAC UniDac Comp {Tr: 1} [QU:
    // 0]". Emptied slots are not counted.
    return dbConnectionLibText(FUsedLib) + (FRealConn ? QStringLiteral(" UniDac Comp") : QStringLiteral(" Nil"))
           + QStringLiteral(" {Tr: %1} [QU: %2]").arg(FTransactions.count()).arg(FQueriesUpd.count());
}

QString TOxalDbConnection::InfoOf(const TOxalDbConnection *connection)
{
    if (!connection)
        return QStringLiteral(" (NIL CONNECTION)");
    return connection->RealConn() ? QStringLiteral(" (UniDAC DB)") : QStringLiteral(" (Nil DB)");
}

int TOxalDbConnection::AddTransToConnection(TOxalTransaction *transaction)
{
    return FTransactions.add(transaction);
}

int TOxalDbConnection::FindTransaction(TOxalTransaction *transaction)
{
    const int index = dbConnectionFind(FTransactions, transaction, QStringLiteral("TOxalDbConnection.FindTransaction"));
    // Cleared after a failed search too, so "-@@-" does not stay behind as the current step.
    OxalDb_CurrentStep.clear();
    return index;
}

// A removed transaction is let go: it keeps no connection.
void TOxalDbConnection::RemTransFromConnection(int index)
{
    dbConnectionRemove(FTransactions, index, QStringLiteral("TOxalDbConnection.RemTransFromConnection"),
                       [](TOxalTransaction *transaction) { transaction->setConnection(nullptr); });
}

void TOxalDbConnection::RemAllTransFromConnection()
{
    dbConnectionRemoveAll(FTransactions, QStringLiteral("TOxalDbConnection.RemAllTransFromConnection"),
                          [this](int index) { RemTransFromConnection(index); });
}

int TOxalDbConnection::Add_QueryUpd_ToConnection(TOxalDbConnectionUser *query)
{
    return Find_QueryUpd(query) >= 0 ? -1 : FQueriesUpd.add(query);
}

int TOxalDbConnection::Find_QueryUpd(TOxalDbConnectionUser *query)
{
    return dbConnectionFind(FQueriesUpd, query, QStringLiteral("TOxalDbConnection.Find_QueryUpd"));
}

void TOxalDbConnection::Rem_QueryUpd_FromConnection(int index)
{
    dbConnectionRemove(FQueriesUpd, index, QStringLiteral("TOxalDbConnection.Rem_FindQueryUpd_FromConnection"),
                       [](TOxalDbConnectionUser *query) { query->SetConnection(nullptr); });
}

void TOxalDbConnection::RemAll_QueryUpd_FromConnection()
{
    dbConnectionRemoveAll(FQueriesUpd, QStringLiteral("TOxalDbConnection.RemAll_FindQueryUpd_FromConnection"),
                          [this](int index) { Rem_QueryUpd_FromConnection(index); });
}
