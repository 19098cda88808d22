#pragma once

#include "Oxal_DbConnection.h"
#include "Oxal_DbTypes.h"

#include <QObject>
#include <QPointer>

#include <functional>

class TOxalTransaction;

// What a connection or transaction tells the objects bound to it: the
// connection they now work on (none when it lets them go).
class TOxalDbConnectionUser
{
public:
    virtual void SetConnection(TOxalDbConnection *connection) = 0;

protected:
    ~TOxalDbConnectionUser() = default;
};

// The base of the direct query: its connection, its transaction and the
// library of its wrapped query. The references are guarded, so that an
// object destroyed first is seen as gone rather than dangling.
class TOxalDbObject : public QObject, public TOxalDbConnectionUser
{
    Q_OBJECT

public:
    explicit TOxalDbObject(QObject *owner = nullptr) : QObject(owner) {}

    TOxalDataBaseLib UsedLib() const { return FUsedLib; }
    TOxalDbConnection *Connection() const { return FConnection; }
    TOxalTransaction *Transaction() const { return GetTransaction(); }
    void setTransaction(TOxalTransaction *transaction) { SetTransaction(transaction); }

    virtual void SetTransaction(TOxalTransaction *transaction) = 0;
    virtual TOxalTransaction *GetTransaction() const = 0;
    // Called by a transaction that is being destroyed, so that nothing keeps
    // a reference to it.
    virtual void TransactionFreed(TOxalTransaction *transaction) = 0;

    std::function<void(QObject *)> OnTransactionFree; // kept for the callers; never raised

protected:
    QPointer<TOxalDbConnection> FConnection;
    QPointer<TOxalTransaction> FTransaction;
    TOxalDataBaseLib FUsedLib = UnDefined;
};
