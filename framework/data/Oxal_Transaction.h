#pragma once

#include "Oxal_DbHoleList.h"
#include "Oxal_DbTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TOxalDbConnection;
class TOxalDbObject;
class TOxalDbRealTrans;

// A transaction of the direct SQL layer on one connection, with the queries
// that depend on it. On the Firebird road it wraps a database transaction of
// the chosen isolation (`TOxalCustom` runs read committed), optionally read
// only. Isolation, read-only and the close action set before the connection
// take effect when it comes. Failures of the database (start, commit) throw
// EOxalFbError; `CommitOk` turns a refused commit into false.
class TOxalTransaction : public QObject
{
    Q_OBJECT

public:
    using Event = std::function<void(TOxalTransaction *)>;

    explicit TOxalTransaction(QObject *owner = nullptr);
    ~TOxalTransaction() override;

    TOxalDbConnection *Connection() const { return FConnection; }
    void setConnection(TOxalDbConnection *connection);

    // Kept for the callers; nothing reads them.
    QStringList Params;

    TOxalIsolationlevel IsolationLevel() const { return FISolationLevel; }
    void setIsolationLevel(TOxalIsolationlevel level);
    bool ReadOnly() const { return FReadOnly; }
    void setReadOnly(bool readOnly);
    TOxalTransactionAction DefaultCloseAction() const { return FDefaultCloseAction; }
    void setDefaultCloseAction(TOxalTransactionAction action);

    // Writing false commits an open transaction, true starts one.
    bool Active() const;
    void setActive(bool active);

    void StartTransaction();
    void Commit();
    void RollBack();
    bool CommitOk();
    const QString &CommitErrDescr() const { return FCommitErrDescr; }
    bool InTransaction() const;

    TOxalDbRealTrans *RealTrans() const { return FRealTrans.get(); }
    TOxalDataBaseLib UsedLib() const { return FUsedLib; }

    int AddDependedToTrans(TOxalDbObject *query);
    int FindDependedFromTrans(TOxalDbObject *query);
    void RemDependedFromTrans(int index);
    void RemAllDependedFromTrans();
    int DependedCount() const { return FDepended.count(); }

    QString TransInfo() const;

    Event OnBeforeStart, OnAfterCommit, OnAfterRollBack;

private:
    void freeRealTrans();
    void makeRealTrans(TOxalDbConnection *connection);
    void bindRealTrans(TOxalDbConnection *connection);
    void applyIsolation();
    bool hasRealTrans() const;
    void finish(void (TOxalDbRealTrans::*end)(), const Event &after);

    QPointer<TOxalDbConnection> FConnection;
    TOxalDataBaseLib FUsedLib = UnDefined;
    TOxalTransactionAction FDefaultCloseAction = TaRollback;
    std::unique_ptr<TOxalDbRealTrans> FRealTrans;
    TOxalDbHoleList<TOxalDbObject> FDepended;
    TOxalIsolationlevel FISolationLevel = TOxalSnapShot;
    bool FReadOnly = false;
    QString FCommitErrDescr;
};
